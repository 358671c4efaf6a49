#include "gui/champ/HashTableNomStandard.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <cwchar>
#include <memory>
#include <vector>

namespace kvchamp {

uint8_t byMajusculeSansAccentLatin1(uint8_t by) {
    if (by >= 'a' && by <= 'z') return static_cast<uint8_t>(by - ('a' - 'A'));
    if (by < 0xC0) return by;
    // 0xC0 to 0xFF: accented letters to their base letter, both cases.
    static const char s_acBase[] =
        "AAAAAAACEEEEIIII"  // C0-CF
        "DNOOOOO\xD7OUUUUY\xDE\xDF"  // D0-DF
        "AAAAAAACEEEEIIII"  // E0-EF
        "DNOOOOO\xF7OUUUUY\xDEY";  // F0-FF
    return static_cast<uint8_t>(s_acBase[by - 0xC0]);
}

uint32_t dwHashNomStandard(const wchar_t* psz) {
    uint32_t h = 0;
    if (psz)
        for (; *psz; ++psz) h += byMajusculeSansAccentLatin1(static_cast<uint8_t>(static_cast<uint32_t>(*psz) & 0xFFu));
    return h;
}

}  // namespace kvchamp

// ---- The index by exact key ----
// Linear probing over a power-of-two array kept at most half full; a
// removal moves the entries that follow back (no tombstones).
struct CHashTableNomStandardBase::CIndex {
    struct STCase {
        const wchar_t* psz = nullptr;  // null: a free place
        uint32_t nLongueur = 0;
        uint32_t nHache = 0;
        void* pValeur = nullptr;
        uint64_t nOrdre = 0;  // the order of the additions
    };
    std::vector<STCase> tab;
    size_t nNb = 0;
    uint64_t nOrdreSuivant = 0;

    static uint32_t s_nHache(const wchar_t* psz, size_t n) {
        uint32_t h = 2166136261u;
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint32_t>(psz[i])) * 16777619u;
        return h;
    }
    size_t nMasque() const { return tab.size() - 1; }
    // The place of the key, or the free place that ends its probe.
    size_t nPlace(const wchar_t* psz, size_t n, uint32_t h) const {
        size_t i = h & nMasque();
        for (;; i = (i + 1) & nMasque()) {
            const STCase& c = tab[i];
            if (!c.psz) return i;
            if (c.nHache == h && c.nLongueur == n && std::wmemcmp(c.psz, psz, n) == 0) return i;
        }
    }
    const STCase* pclCherche(const wchar_t* psz, size_t n) const {
        if (tab.empty()) return nullptr;
        const STCase& c = tab[nPlace(psz, n, s_nHache(psz, n))];
        return c.psz ? &c : nullptr;
    }
    void _Agrandit() {
        std::vector<STCase> ancien(tab.empty() ? 64 : tab.size() * 2);
        ancien.swap(tab);
        for (const STCase& c : ancien)
            if (c.psz) tab[nPlace(c.psz, c.nLongueur, c.nHache)] = c;
    }
    // False when the key is there already (nothing changes).
    bool bAjoute(const wchar_t* psz, size_t n, void* pValeur) {
        if ((nNb + 1) * 2 > tab.size()) _Agrandit();
        const uint32_t h = s_nHache(psz, n);
        STCase& c = tab[nPlace(psz, n, h)];
        if (c.psz) return false;
        c = STCase{psz, static_cast<uint32_t>(n), h, pValeur, nOrdreSuivant++};
        ++nNb;
        return true;
    }
    void Supprime(const wchar_t* psz, size_t n) {
        if (tab.empty()) return;
        size_t i = nPlace(psz, n, s_nHache(psz, n));
        if (!tab[i].psz) return;
        tab[i] = STCase{};
        --nNb;
        // The entries after it in the run move back when their own place
        // is not between the freed one and theirs.
        for (size_t j = (i + 1) & nMasque(); tab[j].psz; j = (j + 1) & nMasque()) {
            const size_t k = tab[j].nHache & nMasque();
            if ((j > i && (k <= i || k > j)) || (j < i && k <= i && k > j)) {
                tab[i] = tab[j];
                tab[j] = STCase{};
                i = j;
            }
        }
    }
    void Vide() {
        for (STCase& c : tab) c = STCase{};
        nNb = 0;
    }
    // The entries in the order they were added.
    std::vector<const STCase*> tabDansLOrdre() const {
        std::vector<const STCase*> t;
        t.reserve(nNb);
        for (const STCase& c : tab)
            if (c.psz) t.push_back(&c);
        std::sort(t.begin(), t.end(), [](const STCase* a, const STCase* b) { return a->nOrdre < b->nOrdre; });
        return t;
    }
};

// ---- The keys' copies ----
struct CHashTableNomStandardBase::CCles {
    static constexpr size_t TAILLE_BLOC = 2048;  // in characters
    std::vector<std::unique_ptr<wchar_t[]>> blocs;   // of TAILLE_BLOC characters
    std::vector<std::unique_ptr<wchar_t[]>> grands;  // a long key's own block
    size_t nLibre = 0;    // room left in the last block
    size_t nVivants = 0;  // characters of the stored keys
    size_t nRetires = 0;  // characters of the removed ones

    const wchar_t* pszCopie(const wchar_t* psz, size_t n) {
        const size_t nTaille = n + 1;
        wchar_t* p;
        if (nTaille > TAILLE_BLOC / 8) {
            grands.push_back(std::make_unique_for_overwrite<wchar_t[]>(nTaille));
            p = grands.back().get();
        } else {
            if (blocs.empty() || nLibre < nTaille) {
                blocs.push_back(std::make_unique_for_overwrite<wchar_t[]>(TAILLE_BLOC));
                nLibre = TAILLE_BLOC;
            }
            p = blocs.back().get() + (TAILLE_BLOC - nLibre);
            nLibre -= nTaille;
        }
        std::wmemcpy(p, psz, n);
        p[n] = 0;
        nVivants += nTaille;
        return p;
    }
    // No key stored any more: one block stays for the next keys.
    void Vide() {
        grands.clear();
        if (blocs.size() > 1) blocs.erase(blocs.begin() + 1, blocs.end());
        nLibre = blocs.empty() ? 0 : TAILLE_BLOC;
        nVivants = nRetires = 0;
    }
};

CHashTableNomStandardBase::~CHashTableNomStandardBase() {
    SupprimeTout();
    delete m_pIndex;
    delete m_pCles;
}

void CHashTableNomStandardBase::_AbandonneIndex() {
    delete m_pIndex;
    m_pIndex = nullptr;
    m_bSansIndex = true;
}

void CHashTableNomStandardBase::_PasseAuxBuckets() {
    // The buckets get the index's entries in the order they were added, as
    // if each had gone there when added; on failure they are emptied again
    // and the index stays.
    m_nNbElement = 0;  // counted again by the buckets
    try {
        if (m_pIndex)
            for (const CIndex::STCase* pc : m_pIndex->tabDansLOrdre()) CHashBase::Ajoute(pc->psz, pc->pValeur);
    } catch (...) {
        CHashBase::SupprimeTout();
        if (m_pIndex) m_nNbElement = static_cast<int>(m_pIndex->nNb);
        throw;
    }
    _AbandonneIndex();
}

const wchar_t* CHashTableNomStandardBase::_pszCopieCle(const wchar_t* pszCle, size_t n) {
    if (!m_pCles) m_pCles = new CCles;
    return m_pCles->pszCopie(pszCle, n);
}

void CHashTableNomStandardBase::_CompacteCles() {
    // Every stored key copied into new blocks, the index's or the buckets'
    // entries pointed at the copies.
    auto pNouvelles = std::make_unique<CCles>();
    if (m_pIndex) {
        for (CIndex::STCase& c : m_pIndex->tab)
            if (c.psz) c.psz = pNouvelles->pszCopie(c.psz, c.nLongueur);
    } else {
        for (int i = 0; i < m_nNbBucket; ++i)
            for (auto* pNoeud = m_pBuckets[i].pclGetPremier(); pNoeud; pNoeud = pNoeud->pSuivant) {
                auto* e = reinterpret_cast<STEntree*>(pNoeud->pElement());
                const auto* psz = static_cast<const wchar_t*>(e->pCle);
                e->pCle = pNouvelles->pszCopie(psz, std::wcslen(psz));
            }
    }
    delete m_pCles;
    m_pCles = pNouvelles.release();
}

void CHashTableNomStandardBase::Ajoute(const wchar_t* pszCle, void* pValeur) {
    if (!pszCle || !*pszCle) return;
    const size_t n = std::wcslen(pszCle);
    const wchar_t* pszCopie = _pszCopieCle(pszCle, n);
    const auto Annule = [&] {
        m_pCles->nVivants -= n + 1;
        m_pCles->nRetires += n + 1;
    };
    try {
        if (!m_bSansIndex) {
            bool bAjoute = false;
            try {
                if (!m_pIndex) m_pIndex = new CIndex;
                bAjoute = m_pIndex->bAjoute(pszCopie, n, pValeur);
            } catch (const std::bad_alloc&) {
                bAjoute = false;  // the buckets take it, as a doubled key
            }
            if (bAjoute) {
                ++m_nNbElement;
                return;
            }
            // A key added twice: the buckets answer from now on.
            _PasseAuxBuckets();
        }
        CHashBase::Ajoute(pszCopie, pValeur);
    } catch (...) {
        Annule();
        throw;
    }
}

bool CHashTableNomStandardBase::bRechercheConst(const wchar_t* pszCle, const wchar_t** ppszCle, void** ppValeur) const {
    if (!pszCle || !*pszCle) return false;
    if (!m_bSansIndex) {
        if (!m_pIndex) return false;
        const CIndex::STCase* pc = m_pIndex->pclCherche(pszCle, std::wcslen(pszCle));
        if (!pc) return false;
        if (ppValeur) *ppValeur = pc->pValeur;
        if (ppszCle) *ppszCle = pc->psz;
        return true;
    }
    const void* pCle = nullptr;
    if (!CHashBase::bRechercheConst(pszCle, ppValeur, &pCle)) return false;
    if (ppszCle) *ppszCle = static_cast<const wchar_t*>(pCle);
    return true;
}

bool CHashTableNomStandardBase::bSupprime(const wchar_t* pszCle) {
    if (!pszCle || !*pszCle) return false;
    const size_t n = std::wcslen(pszCle);
    if (!m_bSansIndex) {
        if (!m_pIndex || !m_pIndex->pclCherche(pszCle, n)) return false;
        m_pIndex->Supprime(pszCle, n);
        --m_nNbElement;
    } else if (!CHashBase::bSupprime(pszCle)) {
        return false;
    }
    m_pCles->nVivants -= n + 1;
    m_pCles->nRetires += n + 1;
    // Emptied entry by entry: a key can no longer be doubled.
    if (m_nNbElement == 0) {
        m_bSansIndex = false;
        m_pCles->Vide();
    } else if (m_pCles->nRetires > CCles::TAILLE_BLOC && m_pCles->nRetires > m_pCles->nVivants) {
        _CompacteCles();
    }
    return true;
}

void CHashTableNomStandardBase::SupprimeTout() {
    if (m_pIndex) m_pIndex->Vide();
    m_bSansIndex = false;
    CHashBase::SupprimeTout();
    if (m_pCles) m_pCles->Vide();
}
