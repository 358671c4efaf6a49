// One item of a compiled JSON path: a plain record carved from its path's
// block allocator and never freed alone. Path steps form accessor chains
// through m_pclSuivant ($.a[1].b is the root item, then the member a, the
// subscript [1] and the member b); compound expressions hold their operands,
// each the first item of a chain, in the two argument fields.
#pragma once
#include <cstdint>

class CJsonPathItem {
public:
    enum ETYPE : int32_t {
        ABS = 0,             // .abs()
        ADD = 1,             // a + b
        AND = 2,             // p && q
        ANYARRAY = 3,        // [*]
        ANYKEY = 4,          // .*
        ARRAY = 5,           // [ e ], [] (argument null)
        ARRAYSUBSCRIPTS = 6, // [i, j to k]: count, array of (from, to or null) pairs
        SUBSCRIPT = 7,       // i or i to j, while parsing only
        BOOL = 8,            // true, false
        CEILING = 9,         // .ceiling()
        CURRENT = 10,        // @
        DATETIME = 11,       // .datetime(), .datetime("template")
        DIV = 12,            // a / b
        DOUBLE = 13,         // .double()
        DECIMAL = 14,        // 1.5, 2e3
        EQUAL = 15,          // a == b
        EXISTS = 16,         // exists ( e )
        FILTER = 17,         // ? ( p )
        FLOOR = 18,          // .floor()
        GREATER = 19,        // a > b
        GREATEREQUAL = 20,   // a >= b
        INTEGER = 21,        // 42
        ISUNKNOWN = 22,      // ( p ) is unknown
        KEY = 23,            // .name, ."name"
        KEYVALUE = 24,       // .keyvalue()
        LAST = 25,           // last
        LESS = 26,           // a < b
        LESSEQUAL = 27,      // a <= b
        LIKEREGEX = 28,      // e like_regex "pattern" flag "flags"
        MINUS = 29,          // - e
        MOD = 30,            // a % b
        MUL = 31,            // a * b
        NOT = 32,            // ! ( p )
        NOTEQUAL = 33,       // a != b, a <> b
        NULLVALUE = 34,      // null
        OBJECT = 35,         // { k : e, ... }: count, array of field items
        OBJECTFIELD = 36,    // k : e: name, value expression
        OR = 37,             // p || q
        PLUS = 38,           // + e
        ROOT = 39,           // $
        SEQUENCE = 40,       // e1, e2, ...: count, array of items
        SIZE = 41,           // .size()
        STARTSWITH = 42,     // e starts with "text"
        STRING = 43,         // "text", 'text'
        SUB = 44,            // a - b
        TYPE = 45,           // .type()
        VARIABLE = 46,       // $name, $"name"
    };

    // The flags of like_regex, by letter of its flag string.
    static constexpr uint32_t FLAG_I = 1;
    static constexpr uint32_t FLAG_N = 2;
    static constexpr uint32_t FLAG_M = 4;

    // The kind and no next; the arguments are left as they are.
    explicit CJsonPathItem(ETYPE e) : m_eType(e) {}
    explicit CJsonPathItem(bool b) : m_eType(BOOL) {
        m_arg1.nValeur = 0;
        m_arg1.bValeur = b;
    }
    explicit CJsonPathItem(double d) : m_eType(DECIMAL) { m_arg1.dValeur = d; }
    explicit CJsonPathItem(long n) : m_eType(INTEGER) { m_arg1.nValeur = n; }
    CJsonPathItem(ETYPE e, const char* psz) : m_eType(e) { m_arg1.pszTexte = psz; }
    CJsonPathItem(ETYPE e, CJsonPathItem* pcl) : m_eType(e) { m_arg1.pclItem = pcl; }
    CJsonPathItem(ETYPE e, CJsonPathItem* pcl1, CJsonPathItem* pcl2) : m_eType(e) {
        m_arg1.pclItem = pcl1;
        m_arg2.pclItem = pcl2;
    }

    // The operand at position i, i left after it; null when there is none
    // (i starts at 0). Text arguments are not operands.
    CJsonPathItem* pclGetArg(int& i) const;

    union UArg1 {
        CJsonPathItem* pclItem;
        const char* pszTexte;
        double dValeur;
        int64_t nValeur;
        bool bValeur;
        int64_t nNombre;   // ARRAYSUBSCRIPTS
        int32_t nNombre32; // OBJECT, SEQUENCE
    };
    union UArg2 {
        CJsonPathItem* pclItem;
        CJsonPathItem** ppclTableau;
        const char* pszTexte;
    };

    ETYPE m_eType;
    CJsonPathItem* m_pclSuivant = nullptr;
    UArg1 m_arg1;
    UArg2 m_arg2;
    uint32_t m_nFlags = 0;
};
