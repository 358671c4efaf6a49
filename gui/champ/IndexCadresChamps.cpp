#include "gui/champ/IndexCadresChamps.h"

#include <algorithm>

#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"

CIndexCadresChamps::CIndexCadresChamps(const CConteneurChamp& clConteneur) {
    const int n = clConteneur.nGetNbChamp();
    m_tabChamps.reserve(static_cast<size_t>(n));
    m_tabEntrees.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CChamp* p = clConteneur.pclGetChamp(i);
        if (!p) continue;
        const int64_t x = p->nGetPosX(), y = p->nGetPosY();
        const int64_t w = std::max<int64_t>({0, p->nGetLargeur(), p->nGetLargeurInitialeAPI()});
        const int64_t h = std::max<int64_t>({0, p->nGetHauteur(), p->nGetHauteurInitialeAPI()});
        m_tabChamps.push_back(p);
        m_tabEntrees.push_back(STEntree{x, x + w, y, y + h});
    }
    _TrieAxe(false);
    _TrieAxe(true);
}

void CIndexCadresChamps::_TrieAxe(bool bEnY) {
    STAxe& a = m_aAxes[bEnY ? 1 : 0];
    a.tabParDebut.resize(m_tabEntrees.size());
    for (size_t i = 0; i < a.tabParDebut.size(); ++i) {
        a.tabParDebut[i] = static_cast<int>(i);
        const STEntree& e = m_tabEntrees[i];
        a.nEtendueMax = std::max(a.nEtendueMax, bEnY ? e.nFinY - e.nDebutY : e.nFinX - e.nDebutX);
    }
    std::sort(a.tabParDebut.begin(), a.tabParDebut.end(), [&](int i, int j) {
        const STEntree &ei = m_tabEntrees[static_cast<size_t>(i)], &ej = m_tabEntrees[static_cast<size_t>(j)];
        return (bEnY ? ei.nDebutY : ei.nDebutX) < (bEnY ? ej.nDebutY : ej.nDebutX);
    });
}

void CIndexCadresChamps::Candidats(bool bEnY, int nDebut, int nFin, std::vector<CChamp*>& tabSortie) const {
    tabSortie.clear();
    const STAxe& a = m_aAxes[bEnY ? 1 : 0];
    const auto debut = [&](int i) {
        const STEntree& e = m_tabEntrees[static_cast<size_t>(i)];
        return bEnY ? e.nDebutY : e.nDebutX;
    };
    // A child meets the band when it starts no later than its end and ends
    // no sooner than its start; it ends at most the largest extent after
    // its start. Touching counts: the callers' own tests decide.
    const int64_t nPremier = int64_t{nDebut} - a.nEtendueMax;
    auto it = std::lower_bound(a.tabParDebut.begin(), a.tabParDebut.end(), nPremier,
                               [&](int i, int64_t v) { return debut(i) < v; });
    std::vector<int> tabIndices;
    for (; it != a.tabParDebut.end() && debut(*it) <= nFin; ++it) {
        const STEntree& e = m_tabEntrees[static_cast<size_t>(*it)];
        if ((bEnY ? e.nFinY : e.nFinX) >= nDebut) tabIndices.push_back(*it);
    }
    std::sort(tabIndices.begin(), tabIndices.end());
    tabSortie.reserve(tabIndices.size());
    for (int i : tabIndices) tabSortie.push_back(m_tabChamps[static_cast<size_t>(i)]);
}
