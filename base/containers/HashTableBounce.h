// Untyped hash table keeping all its entries in one pooled array linked by
// 32-bit element numbers (from 1; 0 means none), with prime bucket counts
// from a fixed table. Walks (bParseTable) may delete the element just
// walked, and deletions never shrink the table while a walk is under way.
#pragma once
#include <cstdint>

// The bucket counts of the successive levels; a level L table has a pool of
// g__ToutPretToutChaud[L] / 2 elements.
extern const uint32_t g__ToutPretToutChaud[29];

class CHashTableBounce {
public:
    // Returns 0 when the two keys are equal.
    using PFNCMP = int (*)(const void* pCle1, const void* pCle2);
    using PFNHASHVAL = uint32_t (*)(const void* pCle);

    struct _stELEMENT {
        const void* pCle;
        void* pValeur;
        uint32_t dwPrecedent;  // 0xFFFFFFFF marks a free element
        uint32_t dwSuivant;    // in a free element: the next free one
    };
    static constexpr uint32_t kLIBRE = 0xFFFFFFFFu;

    // Keys are wide texts (wcscmp, dwHashValT) until SetCmp / SetHashVal.
    explicit CHashTableBounce(uint32_t nNbAttendu = 0);
    CHashTableBounce(const CHashTableBounce&) = delete;
    CHashTableBounce& operator=(const CHashTableBounce&) = delete;
    virtual ~CHashTableBounce();

    virtual void SetCmp(PFNCMP pf) { m_pfCmp = pf; }
    virtual void SetHashVal(PFNHASHVAL pf) { m_pfHashVal = pf; }
    virtual uint32_t dwGetNumElement() const { return m_nNbElement; }
    // Adds the pair without looking for an equal key.
    virtual void xAddElement(const void* pCle, void* pValeur);
    // The same reporting exhausted memory by false, the table unchanged.
    bool bAddElement(const void* pCle, void* pValeur);
    virtual bool xbDeleteElement(const void* pCle, void** ppValeur, const void** ppCle);
    virtual bool bGetElement(const void* pCle, void** ppValeur, const void** ppCle) const;
    // *pnPosition 0 starts a walk; false at its end (the walk is then over).
    virtual bool bParseTable(uint32_t* pnPosition, bool bSupprime, void** ppValeur, const void** ppCle);
    // Ends a walk abandoned before its end.
    virtual void StopParsing();
    // The stored value of the key, for reading or replacing; null when absent.
    virtual void** pGetElement(const void* pCle) const;
    virtual void __xGrow();
    virtual void __xReduce();
    virtual void __RehashElement();
    virtual void __Compact(uint32_t nNouvelleTaille);
    virtual PFNCMP pfGetCmp() const { return m_pfCmp; }
    virtual PFNHASHVAL pfGetHashVal() const { return m_pfHashVal; }
    virtual void xDeleteAll(uint32_t n);
    // With the position bParseTable returned: replace that element's value /
    // key (the key without rehashing).
    virtual bool bParseSetElement(uint32_t nPosition, void* pValeur, void** ppAncien);
    virtual bool bParseSetKey(uint32_t nPosition, const void* pCle, const void** ppAncien);

    // The forms that report exhausted memory instead of throwing (same
    // algorithms). __bGrow: false, the table keeping its arrays.
    // __bReduce: false when a block could not shrink (the table is still
    // whole, in the larger block). DeleteAll: false when the emptied table
    // got no storage (it is then empty without arrays; an add makes them).
    // bDeleteElement: false for an absent key, or when the shrink after the
    // removal was refused (the element is removed).
    bool __bGrow();
    bool __bReduce();
    bool DeleteAll(uint32_t n);
    bool bDeleteElement(const void* pCle, void** ppValeur, const void** ppCle);

    // Keys that are logical names (wide texts equal without regard to case
    // and accents), for SetCmp and SetHashVal: the comparison is
    // STR_nCompareW with flags 3 (0 when equal); the hash is that of
    // CHashCompStringFlags<const wchar_t*, 3>, so two keys that compare
    // equal hash alike. A null key counts as the empty text.
    static int nStringLogiqueCompare(const void* pCle1, const void* pCle2);
    static uint32_t dwStringLogiqueHashVal(const void* pCle);

    uint32_t nGetNbBucket() const { return m_nNbBucket; }
    uint32_t nGetTaillePool() const { return m_nTaillePool; }
    uint32_t nGetNiveau() const { return m_nNiveau; }
    uint32_t nGetProfondeurParcours() const { return m_nProfondeur; }

protected:
    void __xInit(uint32_t n, bool bReset);
    // The pool (null, nothing allocated, when memory runs out; after a
    // reset the table is then empty without arrays).
    _stELEMENT* __Init(uint32_t n, bool bReset);
    uint32_t __dwTrouve(const void* pCle) const;
    void __DeleteFromHash(uint32_t nElement);
    void __ChaineLibres(uint32_t nDe, uint32_t nA);
    _stELEMENT& _El(uint32_t n) const { return m_pPool[n - 1]; }

    _stELEMENT* m_pPool = nullptr;
    uint32_t m_nTaillePool = 0;
    uint32_t m_nPremierLibre = 0;
    uint32_t* m_pBuckets = nullptr;
    uint32_t m_nNbBucket = 0;
    uint32_t m_nNbElement = 0;
    uint32_t m_nProfondeur = 0;
    PFNCMP m_pfCmp;
    PFNHASHVAL m_pfHashVal;
    uint32_t m_nNiveau = 0;
};

// The hash of a wide text in its mapped form (STR_nMapStringEx with the
// mapping flags nFlags; 3: upper case without accents): from 5381, h * 33 + c
// over the mapped characters. A null or empty text gives 5381; without a
// locale service the text is hashed as it stands.
uint32_t __dwHashStringFlags(const wchar_t* psz, unsigned int nFlags);

template <typename T, unsigned int nFlags>
struct CHashCompStringFlags;

template <unsigned int nFlags>
struct CHashCompStringFlags<const wchar_t*, nFlags> {
    uint32_t operator()(const wchar_t* psz) const { return __dwHashStringFlags(psz, nFlags); }
};
