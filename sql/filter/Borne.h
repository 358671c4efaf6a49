// A bound (CBorne): the restriction one search condition places on one
// column of one table inside one range of key values -- a low value with its
// operator, a high value with its operator, or both. Ranges of the key and
// range selector are conjunctions of bounds; composite-key conditions and
// the record filter's key intervals read the bounds' values in key form
// through ConvertBorne. STDoubleAny holds the two key forms of one bound.
#pragma once
#include <cstdint>

#include "base/values/Any.h"
#include "sql/expressions/TabCaracOp.h"

class CContext;
class CHashTableBounce;
class COpColonne;
class COpExpression;
class ICopyContextInfo;
class IDataAccess;
class IItem;
class IOpFullText;
class ITableDesc;
class CTableHints;

// The low and the high key value of one bound; both empty (type 0) until
// ConvertBorne fills them.
struct STDoubleAny {
    CAny clInf;
    CAny clSup;
    bool bVide() const { return clInf.nGetTypeCode() == 0 && clSup.nGetTypeCode() == 0; }
};

class CBorne final {
public:
    // The flag bits.
    static constexpr uint8_t FLAG_CONSTANTE = 0x01;        // values known when the search is prepared
    static constexpr uint8_t FLAG_JOINTURE = 0x02;         // the value side is a column of another table
    static constexpr uint8_t FLAG_VALINF_PREPAREE = 0x04;  // read the low value from its prepared holder
    static constexpr uint8_t FLAG_VALSUP_PREPAREE = 0x08;  // the same for the high value
    static constexpr uint8_t FLAG_STAT_CALCULEE = 0x10;    // m_llNbEnr holds the estimate
    static constexpr uint8_t FLAG_SUR_CLE = 0x20;          // the column is a usable key

    // A bound on a column (one reference taken; null for a full-text bound):
    // both sides without bound (operator NULL), estimate 0, range 0, only
    // FLAG_CONSTANTE set.
    explicit CBorne(COpColonne* pclColonne = nullptr);
    // Releases the column node and both value expressions.
    ~CBorne();
    CBorne(const CBorne&) = delete;
    CBorne& operator=(const CBorne&) = delete;

    // Copies the bound into another statement context: the new bound is
    // registered in the copy table first; operators, estimate and flags
    // 0, 2, 3 and 4 are copied (the join and key marks start clear); the
    // column node and the value expressions are the table's copies, made
    // when missing. The full-text operator is not carried over.
    virtual CBorne* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                     unsigned nOptions);

    // ---- Fields ----
    COpColonne* pclGetColonne() const { return m_pclColonne; }
    IOpFullText* piGetOpFullText() const { return m_piOpFullText; }
    void SetOpFullText(IOpFullText* pi) { m_piOpFullText = pi; }
    COpExpression* pclGetExpInf() const { return m_pclValInf; }
    COpExpression* pclGetExpSup() const { return m_pclValSup; }
    eOPEXPRESSION eGetOpInf() const { return m_eOpInf; }
    eOPEXPRESSION eGetOpSup() const { return m_eOpSup; }
    // Sets one side (a reference is taken on the expression; null: no value).
    void SetInf(eOPEXPRESSION eOp, COpExpression* pclValeur);
    void SetSup(eOPEXPRESSION eOp, COpExpression* pclValeur);
    int64_t llGetNbEnr() const { return m_llNbEnr; }
    void SetNbEnr(int64_t ll) {
        m_llNbEnr = ll;
        m_nFlags |= FLAG_STAT_CALCULEE;
    }
    int nGetPlage() const { return m_nPlage; }
    void SetPlage(int n) { m_nPlage = n; }
    bool bFlag(uint8_t n) const { return (m_nFlags & n) != 0; }
    void SetFlag(uint8_t n, bool b) { m_nFlags = static_cast<uint8_t>(b ? (m_nFlags | n) : (m_nFlags & ~n)); }
    uint8_t nGetFlags() const { return m_nFlags; }

    // ---- Values ----
    // The side's value: the prepared holder when the side's prepared bit is
    // set, else the expression's value; null (infinite) without expression.
    CAny* pclGetValInf() const;
    CAny* pclGetValSup() const;
    // Whether a comes before b. Each value has its end marker: a null value
    // is minus infinity with marker 0 and plus infinity with marker 1. Two
    // values are compared by the column node (its collation for Unicode
    // texts); bStrict asks for a strict test.
    bool __bInferieur(CAny* a, int nFinA, CAny* b, int nFinB, int bStrict) const;
    // The key forms of the low and high values (a side without value leaves
    // its output untouched). Through the column's item data when the node
    // is bound (mode 1 for the upper end of a LIKE range -- on the low side
    // only when bSupLikeInf --, 0x20 under the comparison-cast mark, else
    // 0); otherwise the values are copied as they are.
    void ConvertBorne(IDataAccess* piAcces, CAny* pclInf, CAny* pclSup, int bSupLikeInf) const {
        ConvertBorne(piAcces, pclInf, pclSup, bSupLikeInf, nullptr, nullptr);
    }
    // The same, telling which ends had a value (each value is read once:
    // both ends of one node not prepared apart are one read).
    // pclValInfLue: the low value the caller has just read as
    // pclGetValInf() would (null: read here).
    void ConvertBorne(IDataAccess* piAcces, CAny* pclInf, CAny* pclSup, int bSupLikeInf, bool* pbInf,
                      bool* pbSup, CAny* pclValInfLue = nullptr) const;
    // Merges cl into this bound when both are constant bounds on equal
    // columns whose intervals meet: this bound becomes their hull. Text
    // columns are compared on key forms kept in the two STDoubleAny (each
    // filled once). False, nothing changed, otherwise.
    bool bUnion(CBorne& cl, STDoubleAny& stThis, STDoubleAny& stAutre);

    // ---- Names ----
    // The column's name; the full-text operator's name without column.
    const wchar_t* pszGetNomColonne() const;
    // Same column name (case ignored), or the same full-text operator.
    bool bCompareNomColonne(const CBorne* pcl) const;
    // Hash of the folded name; without column, the operator's address folded
    // to 32 bits.
    uint32_t dwGetHashNomColonne() const;
    // The same item of the data access when both nodes are bound, else
    // equal column nodes; false without column.
    bool bSameColonne(const CBorne* pcl) const;
    // The column reads that item (by item, else by name).
    bool bUseColonne(IItem* piItem) const;

    // ---- IN lists (low operator IN, the IN node as low value) ----
    // The number of sub-bounds: the list's values, one more for NOT IN.
    int nGetNbSousBorneIn() const;
    // Makes pclBorne sub-bound k (from 0), on this bound's column when it
    // has none: IN, equal to value k; NOT IN, over the sorted values, the
    // gap before value 1, between values k and k + 1, or after the last,
    // ends excluded. Its values are then prepared for trailing spaces.
    void RempliSousBorneIn(CBorne* pclBorne, long k) const;
    // A new bound on this bound's column filled as sub-bound k.
    CBorne* pclGetSousBorneIn(long k) const;

    // The record filter's trailing-space preparation of a bound's values:
    // the prepared bits are cleared; for a column stored with trailing
    // spaces the values of the =, <, <=, > and >= sides are filled with
    // spaces up to the largest size, for a column stored without them
    // compared with a value that has them the values lose their trailing
    // spaces; a changed value goes into the value node's prepared holder
    // (as an 8-bit text) and the side's prepared bit is set.
    static void PrepareBorneAvecEspace(CBorne* pclBorne);

    // ---- Keys and estimates ----
    // Whether the column is a usable key (its item a key, allowed by the
    // hints when given): the item bound to the column, else the table
    // description's item of its name. The answer is kept (FLAG_SUR_CLE),
    // which later calls answer at once.
    bool bOnKey(CTableHints* pclHints, ITableDesc* piTableDesc);
    // A quick estimate of the records of the bound, asking nothing about
    // ranges: the kept estimate; a full-text search's own; 1 for "=" on a
    // unique usable key, duplicates / (records - duplicates) for "=" on
    // another usable key; else the records of the column's data access.
    // -1 when nothing can be asked.
    int64_t llGetHeuristiqueStat(CTableHints* pclHints) const;

    // ---- Other ----
    // Minus to plus infinity: operators >= and <= without values, constant.
    void SetInifini();
    // A new bound with every field and flag copied (references added).
    CBorne* pclGetClone() const;

    // The hash of a name folded with flags 3 (h = h * 33 + c from 5381); an
    // empty or null name gives 5381.
    static uint32_t s_dwHashNom(const wchar_t* psz);

private:
    CAny* _pclValeur(COpExpression* pcl, uint8_t nFlagPrepare) const;
    void _ConvertitCote(COpExpression* pclExp, CAny* pclValeur, CAny* pclSortie, bool bSupLikePermis) const;

    COpColonne* m_pclColonne = nullptr;
    IOpFullText* m_piOpFullText = nullptr;
    COpExpression* m_pclValInf = nullptr;
    COpExpression* m_pclValSup = nullptr;
    eOPEXPRESSION m_eOpInf;
    eOPEXPRESSION m_eOpSup;
    int64_t m_llNbEnr = 0;
    int32_t m_nPlage = 0;
    uint8_t m_nFlags = FLAG_CONSTANTE;
};
