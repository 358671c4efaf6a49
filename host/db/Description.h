// The descriptions of a database: tables, items, keys and links, read from
// the schema text that the fixture loader takes and that the catalogue
// keeps, and the conversions between values and their texts and stored
// forms.
//
// Schema text, one statement a line ('#' starts a comment):
//   table <name>
//   item <name> <type> [<size>] [default=<value>] [notnull]
//   item <name> <type> [<size>] = <expression>   (a computed item)
//   key <name> [<item>[-]+<item>[-]...] [unique] [desc] [ci] [ai] [pi]
//   link <table>.<item> <table>.<item> <min1> <max1> <min2> <max2>
//   fulltext <name> <item>[+<item>...]   (a full-text index on text items)
// A computed item's expression (the rest of the line) reads the record's
// other items: numbers, 'texts' ('' for a quote), NULL, item names, unary
// + and -, * / + - ||, parentheses (|| binds tightest, as in SQLite). Its
// value is computed whenever the record is written (kept like any other
// item's, so reads and older readers of the records find it); NULL when an
// operand is NULL, on division by zero, or when the result does not fit the
// item. It names stored items only, has no default, NOT NULL, key or
// full-text index.
// A key without an item list is the key of the item of that name; '-'
// after a component (or "desc" for a simple key) makes it descending. A
// cardinality is a number or "n" (many, -1). Names are at most 256
// characters of letters, digits and '_'.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/FormeCle.h"
#include "host/db/TypesDB.h"

namespace kvdb {

constexpr size_t LONGUEUR_MAX_NOM = 256;

struct SRubrique {
    std::wstring sNom;
    int nType = 0;
    uint32_t nTaille = 0;  // characters or bytes, 0: the type's own
    bool bDefaut = false;
    SValeur vDefaut;
    bool bNonNull = false;  // NOT NULL: a record never holds NULL there
    std::wstring sCalcul;   // a computed item's expression (empty: stored as given)
};

struct SCle {
    std::wstring sNom;
    std::vector<int> tabRubriques;  // item indexes
    std::vector<bool> tabDescendant;
    uint32_t dwPliage = 0;
    bool bUnique = false;
};

// A full-text index: the words of its text items, folded (case and
// accents), with their count in each record.
struct SIndexTexte {
    std::wstring sNom;
    std::vector<int> tabRubriques;
};

struct STable {
    std::wstring sNom;
    std::vector<SRubrique> tabRubriques;
    std::vector<SCle> tabCles;
    std::vector<SIndexTexte> tabIndexTexte;

    // Names are read where they lie (a pointer or a string), not copied.
    int nRubrique(std::wstring_view sNom) const;
    int nCle(std::wstring_view sNom) const;
    std::vector<SComposanteCle> Composantes(const SCle& cle) const;
};

struct SLien {
    std::wstring sTable1, sRubrique1, sTable2, sRubrique2;
    int nMin1 = 0, nMax1 = 0, nMin2 = 0, nMax2 = 0;  // -1: many
};

// Stable storage for the tables of a schema: open accesses keep references
// to their table while tables are added at run time, so an element never
// moves once added (chunks of fixed size under a fixed array of chunk
// pointers). One thread adds (the database's writer, under its schema
// mutex); others may index any element below size() at the same time. A
// table dropped or replaced by a new layout stays in place, marked no longer
// current: its index stays valid for the accesses that hold it, and name
// lookups skip it.
class CTablesStables {
public:
    static constexpr size_t TAILLE_BLOC = 64;
    static constexpr size_t NB_BLOCS = 256;  // 16384 tables in all

    CTablesStables() = default;
    CTablesStables(CTablesStables&& o) noexcept { *this = std::move(o); }
    CTablesStables& operator=(CTablesStables&& o) noexcept;
    ~CTablesStables();
    CTablesStables(const CTablesStables&) = delete;
    CTablesStables& operator=(const CTablesStables&) = delete;

    size_t size() const { return m_nTaille.load(std::memory_order_acquire); }
    bool empty() const { return size() == 0; }
    STable& operator[](size_t i) const { return m_apBlocs[i / TAILLE_BLOC].load(std::memory_order_acquire)[i % TAILLE_BLOC].t; }
    STable& back() const { return (*this)[size() - 1]; }
    // False when the storage is full. A table added not current stays out
    // of name lookups until Rend.
    bool push_back(STable t, bool bCourante = true);
    bool bCourante(size_t i) const {
        return m_apBlocs[i / TAILLE_BLOC].load(std::memory_order_acquire)[i % TAILLE_BLOC].bCourante.load();
    }
    void Retire(size_t i) const {
        m_apBlocs[i / TAILLE_BLOC].load(std::memory_order_acquire)[i % TAILLE_BLOC].bCourante.store(false);
    }
    void Rend(size_t i) const {
        m_apBlocs[i / TAILLE_BLOC].load(std::memory_order_acquire)[i % TAILLE_BLOC].bCourante.store(true);
    }

    class iterator {
    public:
        iterator(const CTablesStables* p, size_t i) : m_p(p), m_i(i) {}
        STable& operator*() const { return (*m_p)[m_i]; }
        iterator& operator++() { ++m_i; return *this; }
        bool operator!=(const iterator& o) const { return m_i != o.m_i; }
    private:
        const CTablesStables* m_p;
        size_t m_i;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

private:
    void Libere();
    struct SElement {
        STable t;
        std::atomic<bool> bCourante{true};
    };
    std::array<std::atomic<SElement*>, NB_BLOCS> m_apBlocs{};
    std::atomic<size_t> m_nTaille{0};
};

struct SSchema {
    CTablesStables tabTables;
    std::vector<SLien> tabLiens;

    // The current table of that name (dropped and replaced ones skipped),
    // read where it lies: every statement asks for each of its tables by
    // name several times (its check, its opening, its views).
    int nTable(std::wstring_view sNom) const;
};

// Names compare without regard to ASCII case (views: a name given as a
// pointer is compared where it lies, not copied first).
bool bMemeNom(std::wstring_view a, std::wstring_view b);
// Whether a name is acceptable (letters, digits, '_', 1 to 256 characters).
bool bNomValide(std::wstring_view s, std::string* psErreur);

// The folded words of a text for full-text indexes (runs of letters and
// digits, folded for case and accents).
std::vector<std::wstring> tabMotsTexte(const std::wstring& s);

// The schema text of the current tables and of the links between them (as
// bAnalyseSchema reads it back); false when a default value's text cannot
// stand in it (blanks or '#').
// nRetiree and nAjoutee: a table taken as not current and one taken as
// current (a change not yet committed), -1 when none.
bool bTexteSchema(const SSchema& schema, std::string* psTexte, std::string* psErreur, int nRetiree = -1,
                  int nAjoutee = -1);
// Reads a schema text (UTF-8). False with "line N: ..." in the error.
bool bAnalyseSchema(const std::string& sTexte, SSchema* pSchema, std::string* psErreur);

// A value of an item type from its text (CSV and defaults): integers and
// reals in C syntax, decimals, fixed digits, texts, bytes and binary memos
// as hexadecimal, UUIDs as 32 or 64 hexadecimal digits (dashes allowed).
bool bValeurDepuisTexte(const SRubrique& r, const std::string& sTexte, SValeur* pv, std::string* psErreur);
// The text of a value (UTF-8), as bValeurDepuisTexte reads it back.
std::string sTexteValeur(const SValeur& v);

// A computed item's expression checked against its table (item nRubrique):
// false with the reason.
bool bVerifieCalcul(const STable& t, int nRubrique, std::string* psErreur);
// The item type a computed expression gives over a table: 39 for a text,
// 7 for a real, 25 for an integer; 0 (with the reason) when it is not valid.
int nTypeCalcul(const STable& t, const std::wstring& sExpression, std::string* psErreur);
// The value of computed item nRubrique over the record's values.
SValeur ValeurCalculee(const STable& t, int nRubrique, std::span<const SValeur> tabValeurs);

// The stored form of a record's inline values (computed items computed); memo items hold a marker
// and their content goes to the memo store.
std::string sEncodeEnregistrement(const STable& t, std::span<const SValeur> tabValeurs);
// The same appended to s.
void EncodeEnregistrement(std::string& s, const STable& t, std::span<const SValeur> tabValeurs);
bool bDecodeEnregistrement(const STable& t, const void* p, size_t n, std::vector<SValeur>* ptabValeurs,
                           std::vector<bool>* ptabMemo);
// The marker of a memo item in a stored record.
constexpr uint8_t MARQUE_VALEUR_MEMO = 0xFE;
// The stored form of one value and back (memos use it too); bSauteValeur
// steps over one without decoding it.
void EncodeValeur(std::string& s, const SValeur& v);
bool bDecodeValeur(const uint8_t*& p, const uint8_t* pFin, SValeur* pv);
// The same into *pv's own buffers (reused from one value to the next): on
// failure *pv holds no meaningful value; its other fields keep what they
// held (read only those of its kind).
bool bDecodeValeurDans(const uint8_t*& p, const uint8_t* pFin, SValeur* pv);
bool bSauteValeur(const uint8_t*& p, const uint8_t* pFin);
// A stored text (varint length, then UTF-8 with units beyond U+10FFFF as
// 0xF8 and 4 bytes) decoded into *ps, its buffer reused; false when
// malformed (*ps then holds no meaningful text).
bool bLitTexteDans(const uint8_t*& p, const uint8_t* pFin, std::wstring* ps);
// One character of a stored text's UTF-8 (q before qFin) into *pc, q moved
// past it; false when malformed.
inline bool bLitCaractereStocke(const uint8_t*& q, const uint8_t* qFin, uint32_t* pc) {
    const uint8_t b = *q++;
    if (b < 0x80) {
        *pc = b;
        return true;
    }
    uint32_t c;
    int k;
    if (b == 0xF8) { c = 0; k = -4; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; k = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; k = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; k = 3; }
    else return false;
    if (k < 0) {
        if (qFin - q < 4) return false;
        for (int i = 0; i < 4; ++i) c = (c << 8) | *q++;
    } else {
        if (qFin - q < k) return false;
        for (int i = 0; i < k; ++i) {
            if ((*q & 0xC0) != 0x80) return false;
            c = (c << 6) | (*q++ & 0x3F);
        }
    }
    *pc = c;
    return true;
}

}  // namespace kvdb
