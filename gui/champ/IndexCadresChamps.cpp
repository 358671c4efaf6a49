/*
 * Keeps the extents of a container's children sorted by start on each axis, so that those touching
 * a range are found without testing them all. The constructor reads each non-null child into
 * m_tabCadres, files it by id in one group or none, then orders each group along x and y.
 * Candidats queries the lists group through nPremierDebutDes, which can search either group. Later
 * moves aren't followed: bToujoursValide rereads the container to tell whether the copy still
 * matches.
 */
#include "gui/champ/IndexCadresChamps.h"

#include <algorithm>

#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"

namespace {
constexpr uint32_t kID_SPLITTER = 28;
constexpr uint32_t kID_HORS_LISTES = 22;
}  // namespace

CIndexCadresChamps::STCadre CIndexCadresChamps::s_stLit(CChamp* p, int nOrdre) {
    const int x = p->nGetPosX(), y = p->nGetPosY(), w = p->nGetLargeur(), h = p->nGetHauteur();
    // An extent uses the larger of the current and initial sizes, at least 0, and is added in 64
    // bits so the sum can't overflow. With x 10, width 50 and initial width 80, nFinX is 90.
    const int64_t wMax = std::max<int64_t>({0, w, p->nGetLargeurInitialeAPI()});
    const int64_t hMax = std::max<int64_t>({0, h, p->nGetHauteurInitialeAPI()});
    return STCadre{p, nOrdre, p->dwGetId(), x, y, w, h, x, int64_t{x} + wMax, y, int64_t{y} + hMax};
}

CIndexCadresChamps::CIndexCadresChamps(const CConteneurChamp& clConteneur) {
    static uint64_t s_nSeries = 0;
    m_nSerie = ++s_nSeries;
    const int n = clConteneur.nGetNbChamp();
    m_tabCadres.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CChamp* p = clConteneur.pclGetChamp(i);
        if (!p) continue;
        // nOrdre is the place in m_tabCadres, not the container's index, since null children leave
        // no gap. A kID_HORS_LISTES child is stored for bToujoursValide but joins no group.
        m_tabCadres.push_back(s_stLit(p, static_cast<int>(m_tabCadres.size())));
        const uint32_t nId = m_tabCadres.back().nId;
        const int nOrdre = m_tabCadres.back().nOrdre;
        if (nId == kID_SPLITTER)
            m_aGroupes[GROUPE_SPLITTERS].tabMembres.push_back(nOrdre);
        else if (nId != kID_HORS_LISTES)
            m_aGroupes[GROUPE_LISTES].tabMembres.push_back(nOrdre);
    }
    for (STGroupe& g : m_aGroupes) {
        _TrieAxe(g, false);
        _TrieAxe(g, true);
    }
}

bool CIndexCadresChamps::bToujoursValide(const CConteneurChamp& clConteneur) const {
    const int n = clConteneur.nGetNbChamp();
    size_t k = 0;
    for (int i = 0; i < n; ++i) {
        CChamp* p = clConteneur.pclGetChamp(i);
        if (!p) continue;
        if (k >= m_tabCadres.size()) return false;
        const STCadre& a = m_tabCadres[k];
        const STCadre b = s_stLit(p, static_cast<int>(k));
        // The stored pointer is compared, not dereferenced: that child may have been destroyed
        // since the build.
        if (a.pcl != b.pcl || a.nId != b.nId || a.x != b.x || a.y != b.y || a.nLargeur != b.nLargeur ||
            a.nHauteur != b.nHauteur || a.nFinX != b.nFinX || a.nFinY != b.nFinY)
            return false;
        ++k;
    }
    return k == m_tabCadres.size();
}

void CIndexCadresChamps::_TrieAxe(STGroupe& g, bool bEnY) {
    STAxe& a = g.aAxes[bEnY ? 1 : 0];
    std::vector<int> tab = g.tabMembres;
    for (int i : tab) {
        const STCadre& e = m_tabCadres[static_cast<size_t>(i)];
        a.nEtendueMax = std::max(a.nEtendueMax, bEnY ? e.nFinY - e.nDebutY : e.nFinX - e.nDebutX);
    }
    // Only starts are compared; the stable sort keeps ties in creation order.
    const auto bAvant = [&](int i, int j) {
        const STCadre &ei = m_tabCadres[static_cast<size_t>(i)], &ej = m_tabCadres[static_cast<size_t>(j)];
        return (bEnY ? ei.nDebutY : ei.nDebutX) < (bEnY ? ej.nDebutY : ej.nDebutX);
    };
    // Controls made row after row are already in order on one axis.
    if (!std::is_sorted(tab.begin(), tab.end(), bAvant)) std::stable_sort(tab.begin(), tab.end(), bAvant);
    a.tabParDebut.reserve(tab.size());
    a.tabDebuts.reserve(tab.size());
    for (int i : tab) {
        const STCadre& e = m_tabCadres[static_cast<size_t>(i)];
        a.tabParDebut.push_back(e);
        a.tabDebuts.push_back(bEnY ? e.nDebutY : e.nDebutX);
    }
}

size_t CIndexCadresChamps::nPremierDebutDes(EGroupe eGroupe, bool bEnY, int64_t nPremier) const {
    const STAxe& a = m_aGroupes[eGroupe].aAxes[bEnY ? 1 : 0];
    return static_cast<size_t>(std::lower_bound(a.tabDebuts.begin(), a.tabDebuts.end(), nPremier) -
                               a.tabDebuts.begin());
}

void CIndexCadresChamps::Candidats(bool bEnY, int nDebut, int nFin, std::vector<CChamp*>& tabSortie) const {
    tabSortie.clear();
    const STAxe& a = m_aGroupes[GROUPE_LISTES].aAxes[bEnY ? 1 : 0];
    if (a.tabParDebut.empty()) return;
    // Marked in a bit per child, then read in creation order: no sort. An
    // extent ends at most the largest extent after its start.
    m_tabMarques.assign((m_tabCadres.size() + 63) / 64, 0);
    // With nDebut 100 and a largest extent of 30, the scan begins at the first start of 70 or
    // more, since anything earlier ends before 100. Both bounds are inclusive.
    for (size_t i = nPremierDebutDes(GROUPE_LISTES, bEnY, int64_t{nDebut} - a.nEtendueMax); i < a.tabParDebut.size();
         ++i) {
        if (a.tabDebuts[i] > nFin) break;
        const STCadre& e = a.tabParDebut[i];
        if ((bEnY ? e.nFinY : e.nFinX) >= nDebut)
            m_tabMarques[static_cast<size_t>(e.nOrdre) / 64] |= uint64_t{1} << (e.nOrdre % 64);
    }
    for (size_t w = 0; w < m_tabMarques.size(); ++w)
        for (uint64_t m = m_tabMarques[w]; m; m &= m - 1)
            tabSortie.push_back(m_tabCadres[w * 64 + static_cast<size_t>(__builtin_ctzll(m))].pcl);
}
