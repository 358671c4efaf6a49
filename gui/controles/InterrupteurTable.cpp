// The check box of a table column: its check mark aligned in a cell.
#include "gui/controles/InterrupteurTable.h"

#include <algorithm>

#include "gui/controles/ControleurChampInterrupteurTable_QT.h"
#include "gui/controles/Option.h"
#include "gui/controles/VueChampInterrupteurTable.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/style/StyleInterrupteur.h"

// Places one check mark in a cell rectangle and leaves the drawing to option 0 of the base check
// box. GetRectAlign serves both UpdateGeometry and RedrawCaseRect, so the rectangle given to the
// option and the painted mark follow the same alignment. The background colour is not stored here:
// it lives in the style's caption frame and is reachable only while a style exists.
int32_t CInterrupteurTable::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CInterrupteurTable>(ppObjet); }

int CInterrupteurTable::hResInit() {
    // Any negative result from the base is reported as the single code E_FAIL, and any other as 0.
    if (CInterrupteur::hResInit() < 0) return static_cast<int>(0x80004005u);
    return 0;
}

void CInterrupteurTable::SetCouleurFond(CCouleur cl) {
    // Without a style the colour is dropped, not kept for later.
    if (CStyleInterrupteur* p = pclGetStyleInterrupteur()) p->clGetCadreLibelle().SetCouleurFond(cl);
}

CCouleur CInterrupteurTable::clGetCouleurFond() const {
    CStyleInterrupteur* p = pclGetStyleInterrupteur();
    if (!p) return CCouleur(0xFFFFFFFFu);
    CCouleur clClair, clFonce, clFond;
    p->clGetCadreLibelle().GetCouleurs(&clClair, &clFonce, &clFond);
    return clFond;
}

uint32_t CInterrupteurTable::_vclGetBackGroundColor() {
    // The base forces a transparent background: its answer is then transparent.
    if (bForceFondTransparent()) return 0xFF000000u;
    return clGetCouleurFond().nGetValeur();
}

int CInterrupteurTable::nTailleBitmapOption() {
    if (pclGetUserImageCoche()) return nGetTailleBitmapPerso(1);
    return nConvertKVVersAPI(13);
}

void CInterrupteurTable::GetRectAlign(const tagRECT& rCellule, tagRECT* pr) {
    const int n = nTailleBitmapOption();
    // The one size n serves as both width and height.
    CalculeRectAligne(rCellule, m_eHAlign, m_eVAlign, n, n, pr);
    // A cell narrower or lower than the mark: the mark starts at its edge.
    pr->left = std::max(pr->left, rCellule.left);
    // Only left and top are clamped: a mark centred at -3 to 13 in a cell 0 to 10 becomes 0 to 13.
    pr->top = std::max(pr->top, rCellule.top);
}

void CInterrupteurTable::UpdateGeometry(int, int) {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    COption* p = pclGetOption(0);
    if (!pclStyle || !p) return;
    tagRECT r{0, 0, 0, 0};
    // The whole control is the cell, taken from its current size, so the two deltas are not
    // needed.
    GetRectAlign(tagRECT{0, 0, nGetLargeur(), nGetHauteur()}, &r);
    CInfoDessinPourCalcTaille_Cache clDessin(this);
    p->UpdateOptionRect(clDessin, r.left, r.top, r.right, r.bottom, *pclStyle, 0);
}

void CInterrupteurTable::RedrawCaseRect(CInfoDessin& clDessin, const tagRECT& rCellule, bool bGrise) {
    IImagePNT* piUtilisateur = pclGetUserImageCoche();
    // UpdateColor gets one chance to supply the system image, which is tested again before
    // drawing.
    if (!piGetImageCocheSysteme()) UpdateColor();
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    COption* p = pclGetOption(0);
    if (!piGetImageCocheSysteme() || !pclStyle || !p) return;
    tagRECT r{0, 0, 0, 0};
    GetRectAlign(rCellule, &r);
    if (piUtilisateur)
        p->DrawCaseACocherRect(clDessin, r, piUtilisateur, pclStyle->eGetStyleCoche(), bGrise,
                               pclGetStyleImageCocheUtilisateur(), true);
    else
        p->DrawCaseACocherRect(clDessin, r, piGetImageCocheSysteme(), pclStyle->eGetStyleCoche(), bGrise,
                               pclGetStyleImageEtatCoche(), false);
}

CVueChampInterrupteurTable* CInterrupteurTable::pclGetVueInterrupteurTable() {
    if (!bVivant()) _CreeVueEtControleur();
    // The cast gives null when there is no view or one of another class.
    return dynamic_cast<CVueChampInterrupteurTable*>(pclGetVue());
}

CVueBase* CInterrupteurTable::vpclCreateVue(int nType) {
    return nType == 1 || nType == 3 || nType == 5 ? new CVueChampInterrupteurTable(this) : nullptr;
}

CControleurBase* CInterrupteurTable::vpclCreateControleur(int nType) {
    // View types 1 and 5 get no controller here.
    return nType == 3 ? new CControleurChampInterrupteurTable_QT(this) : nullptr;
}
