// The packed JSON node tree of the SQL/JSON query functions and the JSON
// path executor. Nodes are byte-packed records (kind, next sibling, then the
// fields of the kind) carved from a caller-owned block allocator and never
// freed alone. Strings and real numbers point into the source text, raw:
// string bodies keep their escapes and are decoded only on demand. An
// object's members are member records (key pointer, key length, then the
// value node inline), chained through their value nodes' next links.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/kldstr.h"
#include "sql/json/BlockAllocator.h"

class CAny;
class CXError;

using CJsonAllocateur = CBlockAllocator<4096, 1, CMallocAllocator>;

enum EJSON_NODE_TYPE : uint8_t {
    JSON_NODE_OBJECT = 0,
    JSON_NODE_ARRAY = 1,
    JSON_NODE_NULL = 2,
    JSON_NODE_STRING = 3,
    JSON_NODE_BOOLEAN = 4,
    JSON_NODE_INT8 = 5,
    JSON_NODE_INT16 = 6,
    JSON_NODE_INT32 = 7,
    JSON_NODE_INT64 = 8,
    JSON_NODE_UINT8 = 9,
    JSON_NODE_UINT16 = 10,
    JSON_NODE_UINT32 = 11,
    JSON_NODE_UINT64 = 12,
    JSON_NODE_REAL = 13,
    JSON_NODE_DATETIME = 14,
};

#pragma pack(push, 1)
struct CJsonNodeBase {
    uint8_t m_eType;
    CJsonNodeBase* m_pclSuivant;

    EJSON_NODE_TYPE eGetType() const { return static_cast<EJSON_NODE_TYPE>(m_eType); }
    // The record's size in bytes (0 for an unknown kind).
    size_t getStorageSize() const;
    // Appends the JSON text of the node and its subtree.
    void Dump(CXYString<char>& s) const;
    // A scalar as a language value: null sets the NULL mark alone; a
    // string its decoded wide text; integers their own width; a read real
    // its source text (8-bit string), a computed one its double; a
    // date-time its value. Objects and arrays leave the value untouched.
    void getValue(CAny& clValeur) const;
};

struct CJsonNodeObject : CJsonNodeBase {
    // The value node of the first member, null when empty.
    CJsonNodeBase* m_pclPremier;

    // The value of the first member whose key (escapes resolved) is the
    // zero-terminated UTF-8 name; null when none.
    CJsonNodeBase* findMemberValue(const char* pszNom) const;
};

struct CJsonNodeArray : CJsonNodeBase {
    CJsonNodeBase* m_pclPremier;
    int64_t m_nNombre;

    // Appends an unlinked node at the end.
    void AddElement(CJsonNodeBase* pcl);
};

struct CJsonNodeNULL : CJsonNodeBase {};

struct CJsonNodeString : CJsonNodeBase {
    // The raw body between the quotation marks, not zero-terminated.
    const char* m_pszTexte;
    int32_t m_nLongueur;

    CXYString<wchar_t> csGetDecodedStringW() const;
};

struct CJsonNodeBoolean : CJsonNodeBase {
    uint8_t m_bValeur;
};

// The integer kinds (their record ends after the integer of their width)
// and the real kind (double, then its source text or null, and its length).
struct CJsonNodeNumber : CJsonNodeBase {
    union {
        int8_t i8;
        int16_t i16;
        int32_t i32;
        int64_t i64;
        uint8_t u8;
        uint16_t u16;
        uint32_t u32;
        uint64_t u64;
        double d;
    } m_v;
    const char* m_pszTexte;
    int32_t m_nLongueur;

    // The integer kinds as getValue; every real as its double.
    void getAny(CAny& clValeur) const;
    // The number's text and length for a read real; null and 0 otherwise.
    const char* getDoubleAsString(int& nLongueur) const;
};

// A member record: the value node starts SizeWithoutValue bytes in.
struct CJsonNodeMember {
    static constexpr size_t SizeWithoutValue = 12;
    const char* m_pszCle;
    int32_t m_nCle;

    CJsonNodeBase* pclValeur() { return reinterpret_cast<CJsonNodeBase*>(reinterpret_cast<char*>(this) + SizeWithoutValue); }
    // The member record holding an object's value node.
    static CJsonNodeMember* pclDe(const CJsonNodeBase* pclValeur) {
        return reinterpret_cast<CJsonNodeMember*>(const_cast<char*>(reinterpret_cast<const char*>(pclValeur)) -
                                                  SizeWithoutValue);
    }
};
#pragma pack(pop)

static_assert(sizeof(CJsonNodeBase) == 9 && sizeof(CJsonNodeObject) == 17 && sizeof(CJsonNodeArray) == 25);
static_assert(sizeof(CJsonNodeString) == 21 && sizeof(CJsonNodeBoolean) == 10 && sizeof(CJsonNodeNumber) == 29);
static_assert(sizeof(CJsonNodeMember) == CJsonNodeMember::SizeWithoutValue);

// Room for any scalar node, made from a language value and then used as a
// node (its next link is never followed). The texts of strings and decimal
// numbers are kept here as UTF-8.
class CJsonNodeStorage {
public:
    CJsonNodeStorage() { m_clNoeud.m_eType = JSON_NODE_NULL; }
    CJsonNodeStorage(const CJsonNodeStorage&) = delete;
    CJsonNodeStorage& operator=(const CJsonNodeStorage&) = delete;

    // Booleans, integers of each width, reals (a currency or decimal value
    // as a double with its text), date-times; any other type as a string of
    // its UTF-8 text, unescaped. A NULL value gives its kind with zero.
    void setAny(CAny& clValeur);
    CJsonNodeBase* pclGetNoeud() { return &m_clNoeud; }

private:
    CJsonNodeNumber m_clNoeud{};  // the largest scalar record
    CXYString<char> m_sTexte;
};

// Reads zero-terminated UTF-8 text into a tree; null with the reader's
// error (message, then line and column) copied into clErreur on failure.
CJsonNodeBase* JsonNodeParse(const char* pszTexte, CXError& clErreur, CJsonAllocateur& clAllocateur);
// A new array, with pcl as its only element when given.
CJsonNodeArray* JsonCreateArray(CJsonNodeBase* pcl, CJsonAllocateur& clAllocateur);
// A new member with a byte copy of the value, linked before the member
// pclSuivant (or unlinked).
CJsonNodeMember* JsonCreateMember(const char* pszCle, int32_t nCle, const CJsonNodeBase* pclValeur,
                                  CJsonNodeMember* pclSuivant, CJsonAllocateur& clAllocateur);
// An unlinked copy. Not deep, or a scalar: a byte copy (a container copy
// shares its children). A deep object copies its member records, their
// container values shared; a deep array copies its elements deep.
CJsonNodeBase* JsonClone(const CJsonNodeBase* pcl, bool bProfond, CJsonAllocateur& clAllocateur);
