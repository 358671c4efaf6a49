#include "gui/champ/IndexCadresChamps.h"

#include <algorithm>

#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"

CIndexCadresChamps::CIndexCadresChamps(const CConteneurChamp& clConteneur) {
    const int n = clConteneur.nGetNbChamp();
    m_tabCadres.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CChamp* p = clConteneur.pclGetChamp(i);
        if (!p) continue;
        const int x = p->nGetPosX(), y = p->nGetPosY(), w = p->nGetLargeur(), h = p->nGetHauteur();
        const int64_t wMax = std::max<int64_t>({0, w, p->nGetLargeurInitialeAPI()});
        const int64_t hMax = std::max<int64_t>({0, h, p->nGetHauteurInitialeAPI()});
        m_tabCadres.push_back(STCadre{p, static_cast<int>(m_tabCadres.size()), p->dwGetId(), x, y, w, h, x,
                                      int64_t{x} + wMax, y, int64_t{y} + hMax});
    }
    _TrieAxe(false);
    _TrieAxe(true);
}

void CIndexCadresChamps::_TrieAxe(bool bEnY) {
    STAxe& a = m_aAxes[bEnY ? 1 : 0];
    a.tabParDebut.resize(m_tabCadres.size());
    for (size_t i = 0; i < a.tabParDebut.size(); ++i) {
        a.tabParDebut[i] = static_cast<int>(i);
        const STCadre& e = m_tabCadres[i];
        a.nEtendueMax = std::max(a.nEtendueMax, bEnY ? e.nFinY - e.nDebutY : e.nFinX - e.nDebutX);
    }
    std::stable_sort(a.tabParDebut.begin(), a.tabParDebut.end(), [&](int i, int j) {
        const STCadre &ei = m_tabCadres[static_cast<size_t>(i)], &ej = m_tabCadres[static_cast<size_t>(j)];
        return (bEnY ? ei.nDebutY : ei.nDebutX) < (bEnY ? ej.nDebutY : ej.nDebutX);
    });
}

size_t CIndexCadresChamps::_nPremierDansBande(bool bEnY, int nDebut) const {
    return nPremierDebutDes(bEnY, int64_t{nDebut} - m_aAxes[bEnY ? 1 : 0].nEtendueMax);
}

size_t CIndexCadresChamps::nPremierDebutDes(bool bEnY, int64_t nPremier) const {
    const STAxe& a = m_aAxes[bEnY ? 1 : 0];
    const auto it = std::lower_bound(a.tabParDebut.begin(), a.tabParDebut.end(), nPremier, [&](int i, int64_t v) {
        const STCadre& e = m_tabCadres[static_cast<size_t>(i)];
        return (bEnY ? e.nDebutY : e.nDebutX) < v;
    });
    return static_cast<size_t>(it - a.tabParDebut.begin());
}

void CIndexCadresChamps::Candidats(bool bEnY, int nDebut, int nFin, std::vector<CChamp*>& tabSortie,
                                   uint32_t nIdSauf1, uint32_t nIdSauf2) const {
    tabSortie.clear();
    // Marked in a bit per child, then read in creation order: no sort.
    m_tabMarques.assign((m_tabCadres.size() + 63) / 64, 0);
    PourChaqueDansBande(bEnY, nDebut, nFin, [&](const STCadre& e) {
        if ((nIdSauf1 && e.nId == nIdSauf1) || (nIdSauf2 && e.nId == nIdSauf2)) return;
        m_tabMarques[static_cast<size_t>(e.nOrdre) / 64] |= uint64_t{1} << (e.nOrdre % 64);
    });
    for (size_t w = 0; w < m_tabMarques.size(); ++w)
        for (uint64_t m = m_tabMarques[w]; m; m &= m - 1)
            tabSortie.push_back(m_tabCadres[w * 64 + static_cast<size_t>(__builtin_ctzll(m))].pcl);
}
