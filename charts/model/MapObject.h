// A chained hash map over a key type K (taken as KA) and a value type V
// (taken as VA), used by the chart parameters (number to text), the
// module's chart registry (name to chart) and its font table (number to
// font). Buckets are made on first insertion (17 unless changed before);
// nodes come from blocks of 10 kept on a free list. Integer keys hash as
// key / 16 modulo the bucket count; text keys (CTStringI) the sum of the
// codes of their first three characters mapped to upper case without
// accents, modulo the bucket count. Text keys compare without case.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "base/strings/Tstring.h"
#include "base/utilitaires/HashKey.h"

// A text key compared without regard to letter case.
class CTStringI : public CTString {
public:
    CTStringI() = default;
    CTStringI(const wchar_t* psz) : CTString(psz) {}
    CTStringI& operator=(const wchar_t* psz) {
        Set(psz);
        return *this;
    }
};

// Raw hash of a key; its bucket is this value modulo the bucket count.
inline uint32_t MapObject_nHash(unsigned int nCle) { return nCle / 16u; }
inline uint32_t MapObject_nHash(int nCle) { return static_cast<unsigned int>(nCle) / 16u; }
// The sum of the codes of the first three characters after the locale
// mapping upper case without accents; 0 for an empty text.
inline uint32_t MapObject_nHash(const wchar_t* psz) {
    return static_cast<uint32_t>(nGetStringHashKey(psz, 3, -1));
}

// Key equality: integers exactly, texts without case.
inline bool MapObject_bEgal(unsigned int a, unsigned int b) { return a == b; }
inline bool MapObject_bEgal(int a, int b) { return a == b; }
inline bool MapObject_bEgal(const CTStringI& a, const wchar_t* b) { return a.bEstEgalI(b ? b : L""); }

template <typename K, typename KA, typename V, typename VA>
class CMapObject {
public:
    static constexpr uint32_t NB_SEAU_DEFAUT = 17;
    static constexpr int NB_NOEUD_BLOC = 10;

    explicit CMapObject(uint32_t nNbSeau = NB_SEAU_DEFAUT) : m_nNbSeau(nNbSeau ? nNbSeau : NB_SEAU_DEFAUT) {}
    CMapObject(const CMapObject&) = delete;
    CMapObject& operator=(const CMapObject&) = delete;
    ~CMapObject() { SupprimeTout(); }

    int nGetNbElement() const { return m_nNb; }
    uint32_t nGetNbSeau() const { return m_nNbSeau; }
    // Only before the first insertion.
    void SetNbSeau(uint32_t n) {
        if (!m_ppSeaux && n) m_nNbSeau = n;
    }
    // The bucket a key falls in.
    uint32_t nGetSeau(KA cle) const { return MapObject_nHash(cle) % m_nNbSeau; }

    // The value of a key, an empty entry being created when absent.
    V& operator[](KA cle) {
        uint32_t nHash = 0;
        if (Noeud* p = _pTrouve(cle, &nHash)) return p->valeur;
        if (!m_ppSeaux) {
            m_ppSeaux = new Noeud*[m_nNbSeau]();
        }
        Noeud* p = _pNouveauNoeud();
        p->nHash = nHash;
        try {
            p->cle = cle;
        } catch (...) {
            _LibereNoeud(p);  // out of memory copying the key: the map stays as it was
            throw;
        }
        uint32_t s = nHash % m_nNbSeau;
        p->pSuivant = m_ppSeaux[s];
        m_ppSeaux[s] = p;
        ++m_nNb;
        return p->valeur;
    }
    // Finds without creating.
    bool bRecherche(KA cle, V* pValeur = nullptr) const {
        uint32_t nHash = 0;
        Noeud* p = _pTrouve(cle, &nHash);
        if (!p) return false;
        if (pValeur) *pValeur = p->valeur;
        return true;
    }
    V* pRecherche(KA cle) const {
        uint32_t nHash = 0;
        Noeud* p = _pTrouve(cle, &nHash);
        return p ? &p->valeur : nullptr;
    }
    // Removes a key; when the map becomes empty everything is freed.
    bool bSupprimeCle(KA cle) {
        if (!m_ppSeaux) return false;
        uint32_t nHash = _nHashCle(cle);
        Noeud** pp = &m_ppSeaux[nHash % m_nNbSeau];
        for (; *pp; pp = &(*pp)->pSuivant) {
            if ((*pp)->nHash == nHash && MapObject_bEgal((*pp)->cle, cle)) {
                Noeud* p = *pp;
                *pp = p->pSuivant;
                _LibereNoeud(p);
                if (--m_nNb == 0) SupprimeTout();
                return true;
            }
        }
        return false;
    }
    // Destroys all entries and frees buckets and blocks.
    void SupprimeTout() {
        if (m_ppSeaux) {
            for (uint32_t s = 0; s < m_nNbSeau; ++s)
                for (Noeud* p = m_ppSeaux[s]; p;) {
                    Noeud* n = p->pSuivant;
                    p->~Noeud();
                    p = n;
                }
            delete[] m_ppSeaux;
            m_ppSeaux = nullptr;
        }
        while (m_pBlocs) {
            Bloc* b = m_pBlocs;
            m_pBlocs = b->pSuivant;
            ::operator delete(b);
        }
        m_pLibre = nullptr;
        m_nNb = 0;
    }
    // Calls f(key, value) for every entry (bucket order).
    template <typename F>
    void PourChaque(F&& f) const {
        if (!m_ppSeaux) return;
        for (uint32_t s = 0; s < m_nNbSeau; ++s)
            for (Noeud* p = m_ppSeaux[s]; p; p = p->pSuivant) f(p->cle, p->valeur);
    }

private:
    struct Noeud {
        Noeud* pSuivant = nullptr;
        uint32_t nHash = 0;
        K cle{};
        V valeur{};
    };
    struct Bloc {
        Bloc* pSuivant;
        alignas(Noeud) unsigned char aOctets[sizeof(Noeud) * NB_NOEUD_BLOC];
    };

    static uint32_t _nHashCle(KA cle) { return MapObject_nHash(cle); }
    Noeud* _pTrouve(KA cle, uint32_t* pnHash) const {
        uint32_t nHash = _nHashCle(cle);
        *pnHash = nHash;
        if (!m_ppSeaux) return nullptr;
        for (Noeud* p = m_ppSeaux[nHash % m_nNbSeau]; p; p = p->pSuivant)
            if (p->nHash == nHash && MapObject_bEgal(p->cle, cle)) return p;
        return nullptr;
    }
    Noeud* _pNouveauNoeud() {
        if (!m_pLibre) {
            Bloc* b = static_cast<Bloc*>(::operator new(sizeof(Bloc)));
            b->pSuivant = m_pBlocs;
            m_pBlocs = b;
            for (int i = NB_NOEUD_BLOC - 1; i >= 0; --i) {
                auto* p = reinterpret_cast<Noeud**>(b->aOctets + i * sizeof(Noeud));
                *p = m_pLibre;
                m_pLibre = reinterpret_cast<Noeud*>(p);
            }
        }
        void* pPlace = m_pLibre;
        m_pLibre = *static_cast<Noeud**>(pPlace);
        return new (pPlace) Noeud();
    }
    void _LibereNoeud(Noeud* p) {
        p->~Noeud();
        *reinterpret_cast<Noeud**>(p) = m_pLibre;
        m_pLibre = p;
    }

    uint32_t m_nNbSeau;
    int m_nNb = 0;
    Noeud** m_ppSeaux = nullptr;
    Bloc* m_pBlocs = nullptr;
    Noeud* m_pLibre = nullptr;
};
