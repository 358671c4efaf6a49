#include "gui/controles/ControleurChampSelecteur_QT.h"

#include "gui/controles/Selecteur.h"

CControleurChampSelecteur_QT::CControleurChampSelecteur_QT(CSelecteur* pclSelecteur)
    : CControleurChampInterrupteur_QT(pclSelecteur), m_pclSelecteur(pclSelecteur) {}

int CControleurChampSelecteur_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CSelecteur* p = m_pclSelecteur;
    if (!p || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    if (!p->SelectionneOption(p->nGetOptionFromPos(clInfo.m_nX, clInfo.m_nY), 1)) return 0;
    // A looper row or a table cell is drawn from the control: draw it now.
    if (p->bDansZROuColonne()) {
        p->Invalidate(nullptr, 64);
        p->UpdateWindow();
    }
    return 0;
}

int CControleurChampSelecteur_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    CSelecteur* p = m_pclSelecteur;
    if (!p || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    return p->bOnToucheSelecteur(clInfo) ? 0 : 1;
}

int CControleurChampSelecteur_QT::veQuandRecoitFocus(const CInfoEveFocus& clInfo) {
    CControleurChamp_QT::veQuandRecoitFocus(clInfo);
    CSelecteur* p = m_pclSelecteur;
    if (!p || !p->bFocusSurOptions()) return 1;
    const int nCourante = p->nGetOptionCourante();
    if (p->bOptionValide(nCourante) && p->bOptionFocus(nCourante)) return 1;
    // The selected option, or the next active one when it is not active;
    // the first active one when none is selected.
    const int nSelection = p->nGetOptionSelectionnee();
    int nOption = -1;
    if (nSelection < 0)
        nOption = p->nGetPremiereOptionActive();
    else if (p->bOptionActive(nSelection))
        nOption = nSelection;
    else
        nOption = p->nGetOptionActiveSuivante(nSelection);
    if (nOption < 0) return 1;
    p->CliqueSurOption(nOption, 1, 0);
    p->SelectionneOption(nOption, 0);
    return 1;
}
