/*
 * Each handler forwards a window event to the control once the pointer has been tested for null,
 * and the int it returns tells the caller whether Qt's own handling still runs.
 */
#include "gui/champ/ControleurChamp_QT.h"

#include "gui/champ/Champ.h"

CControleurChamp_QT::CControleurChamp_QT(CChamp* pclChamp) : CControleurBase_QT(pclChamp), m_pclChamp(pclChamp) {}

int CControleurChamp_QT::veQuandRecoitFocus(const CInfoEveFocus&) {
    // A focus move made by the program is left out here: only one coming from the window system is
    // noted.
    if (m_pclChamp && m_pclChamp->bVivant() && !CChamp::sbFocusDonneParProgramme()) m_pclChamp->NoteFocusSysteme();
    return 1;
}

int CControleurChamp_QT::veQuandRedimensionne(const CInfoEveDimension& clInfo) {
    if (m_pclChamp) m_pclChamp->TraiteOnSize(clInfo.m_nLargeur, clInfo.m_nHauteur);
    return 1;
}

int CControleurChamp_QT::veQuandDoubleClicBoutonGauche(const CInfoEveSouris&) {
    if (m_pclChamp && (m_pclChamp->bIsEnabled() || m_pclChamp->bIsReadOnly())) m_pclChamp->vGestionCodeDoublelClik();
    return 0;
}

void CControleurChamp_QT::vOnChangePlanFenetre(int nAncienPlan, int nNouveauPlan, unsigned nFlags) {
    if (!m_pclChamp || !m_pclChamp->pGetWidget()) return;
    // Only bit 2 is tested, so nFlags 3 passes as 2 does, even for a control in no plane.
    if (!m_pclChamp->bDansUnPlan(CChamp::PLAN_AVEC_ONGLET) && !(nFlags & 0x2u)) return;
    // Visible in both planes, the control fails this test and may be shown again below; visible in
    // neither, it is left untouched.
    if (m_pclChamp->bEstVisibleDansPlan(nAncienPlan, nFlags) && !m_pclChamp->bEstVisibleDansPlan(nNouveauPlan, nFlags))
        m_pclChamp->ShowWindow(0);
    else if (m_pclChamp->bEstVisibleDansPlan(nNouveauPlan, nFlags) && m_pclChamp->bIsVisible_IgnoreOnglet())
        m_pclChamp->ShowWindow(5);
}
