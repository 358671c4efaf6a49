#include "charts/drawing/BarresEtroites.h"

#include <algorithm>
#include <limits>

#include "charts/model/Graphe.h"

namespace {

// Beyond that many pixel lines (coordinates far outside any picture) the
// bars are painted whole.
constexpr int64_t kMAX_LIGNES = int64_t{1} << 16;

}  // namespace

void CBarresEtroites::Ajoute(int nGauche, int nHaut, int nDroite, int nBas, uint32_t crCouleur) {
    m_aBarres.push_back({nGauche, nHaut, nDroite, nBas, crCouleur, false});
}

void CBarresEtroites::_Decoupe(STBarre& st, bool bColonnes, std::vector<STCouvert>& aCouvert, int64_t nPremiere) {
    // The bar's lines, and its span on each of them.
    const int64_t nL1 = bColonnes ? st.l : st.t, nL2 = bColonnes ? st.r : st.b;
    const int64_t a = bColonnes ? st.t : st.l, z = bColonnes ? st.b : st.r;
    int64_t nPremiereVue = std::numeric_limits<int64_t>::max(), nDerniereVue = 0;
    int64_t nDebutVu = std::numeric_limits<int64_t>::max(), nFinVue = std::numeric_limits<int64_t>::min();
    for (int64_t k = nL1; k <= nL2; ++k) {
        STCouvert& c = aCouvert[static_cast<size_t>(k - nPremiere)];
        const bool bCouvert = c.nDebut <= c.nFin;
        // What shows of the span past the covered interval: all of it, one
        // end, nothing, or both ends around it (kept whole).
        int64_t v1 = a, v2 = z;
        if (bCouvert && z >= c.nDebut && a <= c.nFin) {
            if (c.nDebut <= a && z <= c.nFin)
                v1 = 1, v2 = 0;
            else if (c.nDebut <= a)
                v1 = c.nFin + 1;
            else if (z <= c.nFin)
                v2 = c.nDebut - 1;
        }
        if (v1 <= v2) {
            nPremiereVue = std::min(nPremiereVue, k);
            nDerniereVue = k;
            nDebutVu = std::min(nDebutVu, v1);
            nFinVue = std::max(nFinVue, v2);
        }
        // The span joins the covered pixels when they touch; apart from
        // them, the longer of the two is kept.
        if (!bCouvert)
            c = {a, z};
        else if (a <= c.nFin + 1 && c.nDebut <= z + 1)
            c = {std::min(c.nDebut, a), std::max(c.nFin, z)};
        else if (z - a > c.nFin - c.nDebut)
            c = {a, z};
    }
    if (nPremiereVue > nDerniereVue) {
        st.bCache = true;
        return;
    }
    // What shows, as one rectangle within the bar: where it paints more
    // than shows, a later bar paints over it.
    const auto n = [](int64_t v) { return static_cast<int32_t>(v); };
    if (bColonnes)
        st.l = n(nPremiereVue), st.r = n(nDerniereVue), st.t = n(nDebutVu), st.b = n(nFinVue);
    else
        st.t = n(nPremiereVue), st.b = n(nDerniereVue), st.l = n(nDebutVu), st.r = n(nFinVue);
}

void CBarresEtroites::Peint(Graphe& clGraphe) {
    if (m_aBarres.empty()) return;
    // Bars at most two pixels across lie on columns, the others on rows.
    const auto bColonne = [](const STBarre& st) { return int64_t{st.r} - st.l <= 1; };
    int64_t nMinC = std::numeric_limits<int64_t>::max(), nMaxC = std::numeric_limits<int64_t>::min();
    int64_t nMinL = nMinC, nMaxL = nMaxC;
    for (const STBarre& st : m_aBarres) {
        if (bColonne(st)) {
            nMinC = std::min<int64_t>(nMinC, st.l), nMaxC = std::max<int64_t>(nMaxC, st.r);
        } else {
            nMinL = std::min<int64_t>(nMinL, st.t), nMaxL = std::max<int64_t>(nMaxL, st.b);
        }
    }
    const bool bColonnes = nMinC <= nMaxC && nMaxC - nMinC < kMAX_LIGNES;
    const bool bLignes = nMinL <= nMaxL && nMaxL - nMinL < kMAX_LIGNES;
    if (bColonnes) m_aColonnes.assign(static_cast<size_t>(nMaxC - nMinC + 1), STCouvert{1, 0});
    if (bLignes) m_aLignes.assign(static_cast<size_t>(nMaxL - nMinL + 1), STCouvert{1, 0});
    // From the last bar painted back to the first.
    for (size_t i = m_aBarres.size(); i-- > 0;) {
        STBarre& st = m_aBarres[i];
        if (bColonne(st)) {
            if (bColonnes) _Decoupe(st, true, m_aColonnes, nMinC);
        } else if (bLignes) {
            _Decoupe(st, false, m_aLignes, nMinL);
        }
    }
    for (const STBarre& st : m_aBarres)
        if (!st.bCache) clGraphe.RemplitToutEnContour(st.l, st.t, st.r, st.b, CCouleur(st.cr));
    m_aBarres.clear();
}
