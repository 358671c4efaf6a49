// A hash table keyed by the standard form of a name (CTHashTableNomStandard):
// the container of controls looks its controls up by name through two of
// them. Keys are compared exactly; the bucket of a key is the sum, over its
// characters, of the upper-case unaccented Latin-1 value of each
// character's low byte, so a key spreads the same whatever case or accents
// its characters carry. The table keeps its own copy of each key: an entry
// never depends on the life of the name it was made from. An empty key is
// never stored and never found. The values are not owned.
#pragma once
#include <cstdint>
#include <cwchar>

#include "base/containers/HashBase.h"

namespace kvchamp {
// The upper-case unaccented Latin-1 value of a byte (letters with accents
// folded to their base letter; other bytes as they are).
uint8_t byMajusculeSansAccentLatin1(uint8_t by);
// The bucket hash of a key: the sum of that value over its characters' low bytes.
uint32_t dwHashNomStandard(const wchar_t* psz);
}  // namespace kvchamp

class CHashTableNomStandardBase : public CHashBase {
public:
    explicit CHashTableNomStandardBase(int nNbBucket) : CHashBase(nNbBucket) {}
    ~CHashTableNomStandardBase() override;

    uint32_t dwVHashVal(const void* pCle) const override {
        return kvchamp::dwHashNomStandard(static_cast<const wchar_t*>(pCle));
    }
    bool bCleEgales(const void* pCleStockee, const void* pCle) const override {
        return std::wcscmp(static_cast<const wchar_t*>(pCleStockee), static_cast<const wchar_t*>(pCle)) == 0;
    }

    // Adds the pair (a copy of the key) without looking for an equal key;
    // nothing for an empty key.
    void Ajoute(const wchar_t* pszCle, void* pValeur);
    // The value of the key (and the stored key), false when absent.
    bool bRechercheConst(const wchar_t* pszCle, const wchar_t** ppszCle, void** ppValeur) const;
    // Removes the entry of the key; false when absent.
    bool bSupprime(const wchar_t* pszCle);
    void SupprimeTout();

private:
    // Names that differ only by their digits share a bucket (the bucket
    // hash is a sum), so a window of many such controls would search long
    // chains: while every key is stored once, the entries lie in an index
    // by exact key alone (open addressing, no allocation per entry), made
    // with the first entry, and the buckets stay empty. A key added twice
    // moves every entry into the buckets, in the order they were added, and
    // drops the index until the table is emptied (the buckets then decide
    // which entry answers, as if every entry had gone there when added).
    struct CIndex;
    CIndex* m_pIndex = nullptr;
    bool m_bSansIndex = false;
    void _AbandonneIndex();
    void _PasseAuxBuckets();
    // The keys' copies, end to end in blocks the table owns (one allocation
    // for many keys). A removed key's room is counted and taken back, every
    // key copied again, once the removed ones outweigh the others: a stored
    // key given by bRechercheConst holds until the table's next removal.
    struct CCles;
    CCles* m_pCles = nullptr;
    const wchar_t* _pszCopieCle(const wchar_t* pszCle, size_t n);
    void _CompacteCles();
    // The base's other entry points would pass the index by.
    using CHashBase::AjouteDYN;
    using CHashBase::bRecherche;
    using CHashBase::bSupprimeDYN;
    using CHashBase::SupprimeCourant;
};

template <typename T>
class CTHashTableNomStandard final : public CHashTableNomStandardBase {
    static_assert(sizeof(T) == sizeof(void*), "the values are pointers");

public:
    explicit CTHashTableNomStandard(int nNbBucket) : CHashTableNomStandardBase(nNbBucket) {}

    void Ajoute(const wchar_t* pszCle, T valeur) {
        CHashTableNomStandardBase::Ajoute(pszCle, const_cast<void*>(static_cast<const void*>(valeur)));
    }
    bool bRechercheConst(const wchar_t* pszCle, const wchar_t** ppszCle, T* pValeur) const {
        void* p = nullptr;
        if (!CHashTableNomStandardBase::bRechercheConst(pszCle, ppszCle, &p)) return false;
        if (pValeur) *pValeur = static_cast<T>(p);
        return true;
    }
    // The value of the key, or null.
    T Cherche(const wchar_t* pszCle) const {
        T v = nullptr;
        return bRechercheConst(pszCle, nullptr, &v) ? v : nullptr;
    }
};
