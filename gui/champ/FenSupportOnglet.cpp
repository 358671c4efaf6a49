/*
 * Passes a pane window's questions about its main window, container and transparency to the tab
 * control that holds the pane. That control is looked up again at each question through
 * _pclOngletCourant, so a pane that changes tab control needs no update here. When none is found,
 * the answers are null or false.
 */
#include "gui/champ/FenSupportOnglet.h"

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/VueFenSupportOnglet_QT.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleOnglet.h"

CFenSupportOnglet::~CFenSupportOnglet() { _LibereVueEtControleur(); }

CChamp* CFenSupportOnglet::_pclOngletCourant() const {
    // A pane moved to another tab control answers for the new one.
    if (m_pclVolet)
        if (CChamp* pcl = m_pclVolet->pclGetChampAVoletParent()) return pcl;
    // Reached without a pane, or with a pane that names no parent; null once DetacheDuVolet has
    // run.
    return m_pclOnglet;
}

QWidget* CFenSupportOnglet::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                                 CVueBase_QT* pclVue) {
    auto* pWidget = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    pWidget->setAttribute(Qt::WA_NoSystemBackground);
    pWidget->setAutoFillBackground(false);
    return pWidget;
}

CFenPrincipale* CFenSupportOnglet::pclGetFenPrincipale() {
    CChamp* pclOnglet = _pclOngletCourant();
    return pclOnglet ? pclOnglet->pclGetFenPrincipale() : nullptr;
}

CConteneurChamp* CFenSupportOnglet::pclGetConteneur() {
    CChamp* pclOnglet = _pclOngletCourant();
    return pclOnglet ? pclOnglet->pclGetConteneur() : nullptr;
}

bool CFenSupportOnglet::bIsVisible() {
    if (m_pclVolet && !m_pclVolet->bIsVisible()) return false;
    return CFenCommunQT::bIsVisible();
}

bool CFenSupportOnglet::vbClientTransparent() {
    CChamp* pclOnglet = _pclOngletCourant();
    // The cast gives null for a style that is not a tab style, and the window then counts as not
    // transparent.
    auto* pclStyle = pclOnglet ? dynamic_cast<CStyleOnglet*>(pclOnglet->pclGetStyle()) : nullptr;
    return pclStyle && pclStyle->clGetCadreBas().bPartieTransparente();
}

CControleurBase* CFenSupportOnglet::vpclCreateControleur(int nType) {
    // A kind other than 3 gives null, here and in vpclCreateVue, so the two must accept the same
    // kinds.
    return nType == 3 ? new CControleurBase_QT(this) : nullptr;
}

CVueBase* CFenSupportOnglet::vpclCreateVue(int nType) {
    return nType == 3 ? new CVueFenSupportOnglet_QT(this) : nullptr;
}
