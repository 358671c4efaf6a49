/*
 * Paints the background and the bands behind a looper row's controls. The view fills the client
 * area with the support colour and then draws the selection band, while Redraw goes through
 * _RedrawSupport and draws a band without filling. Both take the row from the looper's
 * nGetLigneEnCoursDessin, so the looper must have set its current row before either runs. Once the
 * looper has let the window go, the fill is white and no band is drawn.
 */
#include "gui/table/FenSupportChampZR.h"

#include <QtWidgets/QWidget>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/champ/ControleurFenPrincipale_QT.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/VueChampTable.h"

namespace {

constexpr uint32_t kBLANC_SUPPORT = 0xFFFFFFu;

// Two values stand for no colour and send the caller on to the window's background.
bool bCouleurReelle(uint32_t n) { return n != 0xFFFFFFFFu && n != CChampZoneRepeteeObj::COULEUR_AUCUNE; }

}  // namespace

CFenSupportChampZR::CFenSupportChampZR(CChampZoneRepeteeObj* pclZR) : CFenSupportBase(pclZR) {}

CFenSupportChampZR::~CFenSupportChampZR() {
    // The widget was created with pointers to the controller and the view, so it has to go before
    // they are freed.
    Destroy();
    _LibereVueEtControleur();
}

CChampZoneRepeteeObj* CFenSupportChampZR::pclGetZRParent() {
    return m_pclChamp ? dynamic_cast<CChampZoneRepeteeObj*>(m_pclChamp) : nullptr;
}

CConteneurChamp* CFenSupportChampZR::pclGetConteneur() {
    CChampZoneRepeteeObj* pclZR = pclGetZRParent();
    return pclZR ? pclZR->pclGetConteneurZR() : nullptr;
}

uint32_t CFenSupportChampZR::_vclGetBackGroundColor() {
    CChampZoneRepeteeObj* pclZR = pclGetZRParent();
    if (pclZR) {
        // Row -1 takes the looper's general support colour, another row its own.
        const long nLigne = vnGetLigneDansZR();
        const uint32_t n = nLigne == -1 ? pclZR->clGetCoulFondFenSupport() : pclZR->clGetCoulFondFenSupportAt(nLigne, 0);
        if (bCouleurReelle(n)) return n;
    }
    CFenPrincipale* pclFen = pclZR ? pclZR->pclGetFenPrincipale() : nullptr;
    return pclFen ? pclFen->_vclGetBackGroundColor() : kBLANC_SUPPORT;
}

CVueBase* CFenSupportChampZR::vpclCreateVue(int nType) {
    return nType == CVueBase::TYPE_QT ? new CVueFenSupportChampZR_QT(this) : nullptr;
}

CControleurBase* CFenSupportChampZR::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurFenSupportChampZR_QT(this) : nullptr;
}

QWidget* CFenSupportChampZR::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                                  CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

// Passes option 0, so this path draws the selection band and not the hover one.
void CFenSupportChampZR::Redraw(CInfoDessin& clDessin, int nA, int) { _RedrawSupport(clDessin, nA, 0); }

void CFenSupportChampZR::_RedrawSupport(CInfoDessin& clDessin, int, int nOption) {
    CChampZoneRepeteeObj* pclZR = pclGetZRParent();
    if (!pclZR) return;
    const long nLigne = pclZR->nGetLigneEnCoursDessin();
    // With breaks the band starts above the window by the row's break header: a header of height
    // 24 gives -24.
    const int nDebut = pclZR->vbAvecRupture() ? -pclZR->_nGetHauteurRuptureHaut(nLigne) : 0;
    tagRECT rc{0, 0, 0, 0};
    GetRectClient(&rc);
    // In a rotated looper the row's height runs along the window's width: a 300 by 80 client area
    // gives 300.
    const int nHauteur = pclZR->vbModeRotation90() ? rc.right - rc.left : rc.bottom - rc.top;
    CVueChampTable* pclVue = pclZR->pclGetVueZR();
    if (!pclVue) return;
    // The hover band is drawn whether or not the row is selected.
    if (nOption == OPTION_SURVOL)
        pclVue->_bAfficheBandeauSurvol9Images(nLigne, clDessin, 0, nDebut, nHauteur, 0);
    else if (pclZR->bIsSelectedForPaint(nLigne))
        pclVue->bAfficheBandeauSelection9Images(nLigne, clDessin, 0, nDebut, nHauteur, 0, 0);
}

// ---------------------------------------------------------------------------
// The support window's view

CVueFenSupportChampZR_QT::CVueFenSupportChampZR_QT(CFenSupportChampZR* pclFenetre) : CVueBase_QT(pclFenetre) {}

void CVueFenSupportChampZR_QT::vDessinClientAt(const CInfoDessin& clDessinConst) {
    auto* pclFen = dynamic_cast<CFenSupportChampZR*>(m_pclModele);
    if (!pclFen) return;
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clDessinConst);
    IPeintre* piPeintre = clDessin.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    tagRECT rc{0, 0, pclFen->nGetLargeur(), pclFen->nGetHauteur()};
    clDessin.AppliqueOffset(&rc);
    const CBrosse clBrosse(CCouleur(pclFen->_vclGetBackGroundColor()));
    piPeintre->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(rc));

    CChampZoneRepeteeObj* pclZR = pclFen->pclGetZRParent();
    CVueChampTable* pclVue = pclZR ? pclZR->pclGetVueZR() : nullptr;
    if (!pclVue) return;
    const long nLigne = pclZR->nGetLigneEnCoursDessin();
    const int nDecalage = pclZR->vbAvecRupture() ? -pclZR->_nGetHauteurRuptureHaut(nLigne) : 0;
    pclVue->bAfficheBandeauSelection9Images(nLigne, clDessin, 0, nDecalage, pclFen->nGetHauteur(), 0, 0);
}
