// A chained hash table keeping its entries in one pooled array linked by
// 1-based entry numbers (0: none), with prime bucket counts from the base
// library's level table (g__ToutPretToutChaud: 17, 53, 97, 193, ...). A
// level-L table has g__ToutPretToutChaud[L] buckets and a pool of half as
// many entries; the level is -1 while the table has never held anything.
//
// - Insert takes the first free entry, growing the table by one level when
//   there is none, and puts the entry at the front of its bucket's chain.
// - Delete unlinks the entry and puts it at the front of the free list; then,
//   unless a walk is under way (the iteration counter is above 0), shrinks
//   when the entries have fallen below a quarter of the previous level's
//   prime, to the lowest level whose pool still holds them.
// - A growth or shrink that cannot get memory fails the operation and leaves
//   the table as it was.
//
// THash gives a 32-bit hash of a key, TEgal compares two keys exactly. The
// table owns its keys; values are stored as they are (the owner destroys
// what they point to).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "base/containers/HashTableBounce.h"

template <class TCle, class TValeur, class THash, class TEgal>
class CTemplateHashTableChaine {
public:
    // The level table's length: the deepest level a table can reach.
    static constexpr int kNIVEAU_MAX = 28;

    CTemplateHashTableChaine() = default;
    CTemplateHashTableChaine(const CTemplateHashTableChaine&) = delete;
    CTemplateHashTableChaine& operator=(const CTemplateHashTableChaine&) = delete;
    ~CTemplateHashTableChaine() { Libere(); }

    // Adds the pair without looking for an equal key; false when the table
    // needed to grow and could not (nothing added).
    bool bInsere(const TCle& clCle, const TValeur& clValeur) {
        if (m_nPremierLibre == 0 && !_bGrandit()) return false;
        const uint32_t n = m_nPremierLibre;
        STEntree& e = _E(n);
        m_nPremierLibre = e.nSuivant;
        e.clCle = clCle;
        e.clValeur = clValeur;
        _Chaine(n, _nBucket(clCle));
        ++m_nNbEntrees;
        return true;
    }

    // The stored value of the key (for reading or replacing), null when the
    // key is not there.
    TValeur* pTrouve(const TCle& clCle) {
        const uint32_t n = _nTrouve(clCle);
        return n ? &_E(n).clValeur : nullptr;
    }

    // Removes the key's entry, handing its value to *pclValeur; false when
    // the key is not there.
    bool bSupprime(const TCle& clCle, TValeur* pclValeur) {
        const uint32_t n = _nTrouve(clCle);
        if (n == 0) return false;
        STEntree& e = _E(n);
        if (pclValeur) *pclValeur = e.clValeur;
        _Dechaine(n);
        e.clCle = TCle();
        e.clValeur = TValeur();
        e.nPrecedent = kLIBRE;
        e.nSuivant = m_nPremierLibre;
        m_nPremierLibre = n;
        --m_nNbEntrees;
        if (m_nParcours == 0) _Retrecit();
        return true;
    }

    // A walk over the pool: while the counter is raised the table does not
    // shrink. The last end of walk lets it shrink again, now if it should.
    void DebutParcours() { ++m_nParcours; }
    void FinParcours() {
        if (m_nParcours > 0 && --m_nParcours == 0) _Retrecit();
    }
    // Entry n (1 to nGetTaillePool()): whether it is free (or outside the
    // pool), its key and its value (null for a free entry or outside).
    bool bEstLibre(uint32_t n) const { return n == 0 || n > m_nTaillePool || _E(n).nPrecedent == kLIBRE; }
    const TCle* pclGetCle(uint32_t n) const { return bEstLibre(n) ? nullptr : &_E(n).clCle; }
    TValeur* pclGetValeur(uint32_t n) { return bEstLibre(n) ? nullptr : &_E(n).clValeur; }

    // Empties the table and gives its arrays back (level -1 again).
    void Libere() {
        delete[] m_pEntrees;
        std::free(m_pBuckets);
        m_pEntrees = nullptr;
        m_pBuckets = nullptr;
        m_nTaillePool = m_nPremierLibre = m_nNbBuckets = m_nNbEntrees = 0;
        m_nNiveau = -1;
    }

    uint32_t nGetNbEntrees() const { return m_nNbEntrees; }
    uint32_t nGetTaillePool() const { return m_nTaillePool; }
    uint32_t nGetNbBuckets() const { return m_nNbBuckets; }
    int nGetNiveau() const { return m_nNiveau; }
    int nGetParcours() const { return m_nParcours; }

    // The bucket counts and pool sizes of the levels.
    static uint32_t s_nBuckets(int nNiveau) { return g__ToutPretToutChaud[nNiveau]; }
    static uint32_t s_nPool(int nNiveau) { return g__ToutPretToutChaud[nNiveau] / 2; }

private:
    static constexpr uint32_t kLIBRE = 0xFFFFFFFFu;

    struct STEntree {
        uint32_t nPrecedent = kLIBRE;  // previous entry of the bucket; kLIBRE: a free entry
        uint32_t nSuivant = 0;         // next entry of the bucket, or of the free list
        TCle clCle{};
        TValeur clValeur{};
    };

    STEntree& _E(uint32_t n) const { return m_pEntrees[n - 1]; }
    uint32_t _nBucket(const TCle& clCle) const { return THash()(clCle) % m_nNbBuckets; }

    uint32_t _nTrouve(const TCle& clCle) const {
        if (m_nNbEntrees == 0 || m_nNbBuckets == 0) return 0;
        for (uint32_t n = m_pBuckets[_nBucket(clCle)]; n != 0; n = _E(n).nSuivant)
            if (TEgal()(_E(n).clCle, clCle)) return n;
        return 0;
    }

    // Entry n goes to the front of bucket b's chain.
    void _Chaine(uint32_t n, uint32_t b) {
        STEntree& e = _E(n);
        e.nPrecedent = 0;
        e.nSuivant = m_pBuckets[b];
        if (e.nSuivant) _E(e.nSuivant).nPrecedent = n;
        m_pBuckets[b] = n;
    }

    void _Dechaine(uint32_t n) {
        STEntree& e = _E(n);
        if (e.nPrecedent) _E(e.nPrecedent).nSuivant = e.nSuivant;
        else m_pBuckets[_nBucket(e.clCle)] = e.nSuivant;
        if (e.nSuivant) _E(e.nSuivant).nPrecedent = e.nPrecedent;
    }

    // Makes the arrays of level nNiveau with the used entries moved to the
    // front of the new pool in index order, the rest chained free, every
    // entry in its new bucket. False, the table unchanged, without memory.
    bool _bRefait(int nNiveau) {
        const uint32_t nPool = s_nPool(nNiveau);
        const uint32_t nBuckets = s_nBuckets(nNiveau);
        STEntree* pEntrees = new (std::nothrow) STEntree[nPool];
        auto* pBuckets = static_cast<uint32_t*>(std::calloc(nBuckets, sizeof(uint32_t)));
        if (!pEntrees || !pBuckets) {
            delete[] pEntrees;
            std::free(pBuckets);
            return false;
        }
        uint32_t nUtilises = 0;
        for (uint32_t n = 1; n <= m_nTaillePool; ++n) {
            STEntree& e = _E(n);
            if (e.nPrecedent == kLIBRE) continue;
            STEntree& d = pEntrees[nUtilises++];
            d.clCle = std::move(e.clCle);
            d.clValeur = std::move(e.clValeur);
        }
        delete[] m_pEntrees;
        std::free(m_pBuckets);
        m_pEntrees = pEntrees;
        m_pBuckets = pBuckets;
        m_nTaillePool = nPool;
        m_nNbBuckets = nBuckets;
        m_nNiveau = nNiveau;
        for (uint32_t n = 1; n <= nUtilises; ++n) _Chaine(n, _nBucket(_E(n).clCle));
        // The free list in index order after the used entries.
        m_nPremierLibre = 0;
        for (uint32_t n = nPool; n > nUtilises; --n) {
            _E(n).nPrecedent = kLIBRE;
            _E(n).nSuivant = m_nPremierLibre;
            m_nPremierLibre = n;
        }
        return true;
    }

    bool _bGrandit() {
        if (m_nNiveau >= kNIVEAU_MAX) return false;
        return _bRefait(m_nNiveau + 1);
    }

    void _Retrecit() {
        if (m_nNiveau <= 0 || m_nNbEntrees >= s_nBuckets(m_nNiveau - 1) / 4) return;
        int nNiveau = 0;
        while (s_nPool(nNiveau) < m_nNbEntrees) ++nNiveau;
        // Without memory for the smaller arrays the table keeps its size.
        (void)_bRefait(nNiveau);
    }

    STEntree* m_pEntrees = nullptr;
    uint32_t* m_pBuckets = nullptr;
    uint32_t m_nTaillePool = 0;
    uint32_t m_nPremierLibre = 0;
    uint32_t m_nNbBuckets = 0;
    uint32_t m_nNbEntrees = 0;
    int m_nParcours = 0;
    int m_nNiveau = -1;
};
