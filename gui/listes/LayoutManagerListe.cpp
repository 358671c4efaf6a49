#include "gui/listes/LayoutManagerListe.h"

#include <algorithm>
#include <cmath>

#include "gui/listes/CacheHauteurListe.h"

int CLayoutManager_Base::vnComparePositionDansRect(const STPointD& pt, const STRectD& rc) {
    const bool bY = vbAxeDataY();
    const double dP = bY ? pt.y : pt.x, dS = bY ? pt.x : pt.y;
    const double dDebP = bY ? rc.y : rc.x, dTailleP = bY ? rc.cy : rc.cx;
    const double dDebS = bY ? rc.x : rc.y, dTailleS = bY ? rc.cx : rc.cy;
    if (dP < dDebP) return -1;
    if (dP >= dDebP + dTailleP) return 1;
    if (dS < dDebS) return -1;
    if (dS >= dDebS + dTailleS) return 1;
    return 0;
}

void CLayoutManager_Base::vVisitePlage(int64_t llDebut, int64_t llFin, IVisiteurPlageLayout& clVisiteur) {
    for (int64_t l = std::max<int64_t>(llDebut, 0); l < llFin; ++l)
        if (!clVisiteur.vbVisite(l, vclGetRectFromLigne(l, 0))) return;
}

STTailleD CLayoutManager_Base::vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) {
    STTailleD st{static_cast<double>(m_piFournisseur->vnGetLargeurLigneLayout()), 0};
    if (pclCache && pclCache->bEstValide()) {
        st.cy = pclCache->nGetHauteur();
        return st;
    }
    const int64_t n = m_piFournisseur->vllGetNbLigneLayout();
    STTailleD stLigne;
    if (m_piFournisseur->vbToutLigneMemeTailleLayout(&stLigne)) {
        st.cy = stLigne.cy * static_cast<double>(n);
        return st;
    }
    for (int64_t l = 0; l < n; ++l) st.cy += m_piFournisseur->vnGetHauteurLigneLayout(l);
    return st;
}

int64_t CLayoutManager_Base::vnGetLigneFromPos(const STPointD& pt, unsigned nFlags) {
    return nGetNumLigneFromPosData(vbAxeDataY() ? pt.y : pt.x, nFlags);
}

int64_t CLayoutManager_Base::vnGetSuivantAxeData(int64_t llLigne) {
    const int64_t llDebut = vnModuloAxeData(llLigne);
    return llDebut < 0 ? 0 : llDebut + std::max(1, m_piFournisseur->vnGetNbLigneFixeLayout());
}

int64_t CLayoutManager_Base::vnGetPrecedentAxeData(int64_t llLigne) {
    const int64_t llDebut = vnModuloAxeData(llLigne);
    return llDebut <= 0 ? -1 : vnModuloAxeData(llDebut - 1);
}

int64_t CLayoutManager_Base::vnGetNumLigneMinAtPosData(const STPointD& pt) {
    return nGetNumLigneFromPosData(vbAxeDataY() ? pt.y : pt.x, 0);
}

int64_t CLayoutManager_Base::nGetNumLigneFromPosData(double dPosition, unsigned nFlags) {
    const int64_t n = m_piFournisseur->vllGetNbLigneLayout();
    if (n <= 0) return -1;
    if (dPosition < 0) dPosition = 0;
    const int64_t nParLigne = std::max(1, m_piFournisseur->vnGetNbLigneFixeLayout());
    STTailleD stLigne;
    int64_t llLigne = -1;
    if (m_piFournisseur->vbToutLigneMemeTailleLayout(&stLigne)) {
        const double dTaille = vbAxeDataY() ? stLigne.cy : stLigne.cx;
        llLigne = dTaille > 0 ? static_cast<int64_t>(std::floor(dPosition / dTaille)) * nParLigne : 0;
    } else {
        double dSomme = 0;
        for (int64_t l = 0; l < n; l += nParLigne) {
            dSomme += m_piFournisseur->vnGetHauteurLigneLayout(l);
            if (dPosition < dSomme) {
                llLigne = l;
                break;
            }
        }
        if (llLigne < 0) llLigne = n;
    }
    if (llLigne >= n) return (nFlags & 8) ? vnModuloAxeData(n - 1) : -1;
    return llLigne;
}

double CLayoutManager_Base::dGetPosFromNumLigne(int64_t llLigne) { return _dPos(vclGetRectFromLigne(llLigne, 0)); }

double CLayoutManager_Base::dGetTailleFromNumLigne(int64_t llLigne) {
    return _dTaille(vclGetRectFromLigne(llLigne, 0));
}

double CLayoutManager_Base::ForcePosSurDebutLigne(double dPosition) {
    const int64_t llLigne = nGetNumLigneFromPosData(dPosition, 8);
    return llLigne < 0 ? 0 : dGetPosFromNumLigne(llLigne);
}

// ---------------------------------------------------------------------------

STRectD CLayoutManager_SimpleVertical::vclGetRectFromLigne(int64_t llLigne, unsigned) {
    if (llLigne < 0) return {};
    STRectD rc;
    rc.cx = m_piFournisseur->vnGetLargeurLigneLayout();
    STTailleD stLigne;
    if (m_piFournisseur->vbToutLigneMemeTailleLayout(&stLigne)) {
        rc.y = stLigne.cy * static_cast<double>(llLigne);
        rc.cy = stLigne.cy;
        return rc;
    }
    for (int64_t l = 0; l < llLigne; ++l) rc.y += m_piFournisseur->vnGetHauteurLigneLayout(l);
    rc.cy = m_piFournisseur->vnGetHauteurLigneLayout(llLigne);
    return rc;
}

int64_t CLayoutManager_SimpleVertical::vnGetLigneFromPos(const STPointD& pt, unsigned nFlags) {
    if (pt.x < 0 || pt.x >= m_piFournisseur->vnGetLargeurLigneLayout()) return -1;
    return CLayoutManager_Base::vnGetLigneFromPos(pt, nFlags);
}

// ---------------------------------------------------------------------------

int64_t CLayoutManager_MultiColHorizontal::_nParColonne() {
    return std::max(1, m_piFournisseur->vnGetNbLigneFixeLayout());
}

STRectD CLayoutManager_MultiColHorizontal::vclGetRectFromLigne(int64_t llLigne, unsigned) {
    if (llLigne < 0) return {};
    STTailleD st;
    m_piFournisseur->vbToutLigneMemeTailleLayout(&st);
    const int64_t n = _nParColonne();
    return {st.cx * static_cast<double>(llLigne / n), st.cy * static_cast<double>(llLigne % n), st.cx, st.cy};
}

STTailleD CLayoutManager_MultiColHorizontal::vclGetTailleTouteLigne(CCacheHauteurListe*) {
    STTailleD st;
    m_piFournisseur->vbToutLigneMemeTailleLayout(&st);
    const int64_t n = m_piFournisseur->vllGetNbLigneLayout(), nPar = _nParColonne();
    const int64_t nColonnes = (n + nPar - 1) / nPar;
    return {st.cx * static_cast<double>(nColonnes), st.cy * static_cast<double>(std::min(n, nPar))};
}

int64_t CLayoutManager_MultiColHorizontal::vnGetLigneFromPos(const STPointD& pt, unsigned nFlags) {
    const int64_t llColonne = CLayoutManager_Base::vnGetLigneFromPos(pt, nFlags);
    if (llColonne < 0) return llColonne;
    STTailleD st;
    m_piFournisseur->vbToutLigneMemeTailleLayout(&st);
    const int64_t n = m_piFournisseur->vllGetNbLigneLayout(), nPar = _nParColonne();
    const int64_t llRang = st.cy > 0 && pt.y > 0 ? static_cast<int64_t>(std::floor(pt.y / st.cy)) : 0;
    if (llRang >= nPar) return (nFlags & 8) ? std::min(n - 1, llColonne + nPar - 1) : -1;
    const int64_t llLigne = llColonne + llRang;
    if (llLigne < n) return llLigne;
    return (nFlags & 8) ? n - 1 : -1;
}

int64_t CLayoutManager_MultiColHorizontal::vnModuloAxeData(int64_t llLigne) {
    return llLigne < 0 ? -1 : llLigne - llLigne % _nParColonne();
}

int64_t CLayoutManager_MultiColHorizontal::vnGetSuivantAxeData(int64_t llLigne) {
    return llLigne < 0 ? 0 : vnModuloAxeData(llLigne) + _nParColonne();
}

int64_t CLayoutManager_MultiColHorizontal::vnGetPrecedentAxeData(int64_t llLigne) {
    const int64_t llDebut = vnModuloAxeData(llLigne);
    return llDebut <= 0 ? -1 : llDebut - _nParColonne();
}
