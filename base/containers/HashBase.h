// Untyped hash tables mapping a key pointer to a value pointer, and the four
// string hashes that go with them. The hashes are plain sums of the
// character codes: short ASCII keys take only a few hundred values, so
// callers that care about spread pass their own hash (SetHashVal).
#pragma once
#include <cstdint>

#include "base/containers/ListeDeBuffer.h"

// Sum of the character codes (modulo 2^32); a null text hashes to 0.
uint32_t dwHashValT(const wchar_t* s);
// Sum of the bytes taken as signed (bytes from 0x80 count as negative).
uint32_t dwHashValTA(const char* s);
// Sum of the upper-case form of each character. The folding does not follow
// the process locale: it is the same whenever the table is filled.
uint32_t dwHashValTi(const wchar_t* s);
// Sum of the upper-case form of each byte (code page 1252), taken as signed.
uint32_t dwHashValTiA(const char* s);

// Buckets of chained entries (one CListeDeBuffer of 16-byte {key, value}
// entries per bucket), resized to prime counts on demand. Derived classes
// supply the hash and the key comparison.
class CHashBase {
public:
    explicit CHashBase(int nNbBucket);
    CHashBase(const CHashBase&) = delete;
    CHashBase& operator=(const CHashBase&) = delete;
    virtual ~CHashBase();

    virtual uint32_t dwVHashVal(const void* pCle) const = 0;
    virtual bool bCleEgales(const void* pCleStockee, const void* pCle) const = 0;

    void SetNiveau(int nHaut, int nBas) {
        m_nFacteurHaut = nHaut;
        m_nFacteurBas = nBas;
    }

    // Adds the pair without looking for an equal key.
    void Ajoute(const void* pCle, void* pValeur);
    // Grows the table first when the load reaches the upper factor.
    void AjouteDYN(const void* pCle, void* pValeur);
    // Finds the key; either output may be null. bRecherche leaves the
    // bucket's cursor on the entry found.
    bool bRecherche(const void* pCle, void** ppValeur, const void** ppCle);
    bool bRechercheConst(const void* pCle, void** ppValeur, const void** ppCle) const;
    bool bSupprime(const void* pCle);
    // Shrinks the table afterwards when the load falls below the lower factor.
    bool bSupprimeDYN(const void* pCle);
    void SupprimeTout();
    // Takes out the first entry of the first non-empty bucket at or after
    // *pnBucket (updated); *ppValeur becomes null when the table is empty.
    void SupprimeCourant(int* pnBucket, void** ppValeur, const void** ppCle);
    void RedimensionneTable(int n);

    int nGetNbElement() const { return m_nNbElement; }
    int nGetNbBucket() const { return m_nNbBucket; }

protected:
    struct STEntree {
        const void* pCle;
        void* pValeur;
    };
    void _RedimentionneTablePlus();
    void _RedimentionneTableMoins();
    static CListeDeBuffer* _pxCreeBuckets(int n);
    static void _LibereBuckets(CListeDeBuffer* p, int n);

    int m_nFacteurHaut = 3;
    int m_nFacteurBas = 1;
    int m_nNbBucket = 0;
    CListeDeBuffer* m_pBuckets = nullptr;
    int m_nNbElement = 0;
};
