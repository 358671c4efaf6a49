#include "gui/saisie/ControleurChampSaisie_QT.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include "base/objects/Tenue.h"

#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TableSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"

namespace {
// Named, so that the unity build's other files keep their own helpers.
namespace touches_saisie {

bool bShift(const CInfoEveEntreeUtilisateur& cl) {
    return cl.m_nModifieur == MODIFIEUR_SHIFT || (cl.m_nModifieursCombines & MODIFIEUR_SHIFT) != 0;
}
bool bControl(const CInfoEveEntreeUtilisateur& cl) {
    return cl.m_nModifieur == MODIFIEUR_CONTROL || (cl.m_nModifieursCombines & MODIFIEUR_CONTROL) != 0;
}

// A reference held on a control while a handler runs code that may take
// it out of its window (the controller lives as long as the control).
using CTientChamp = CTenue<CChamp>;

}  // namespace touches_saisie
}  // namespace

CControleurChampSaisie_QT::CControleurChampSaisie_QT(CSaisie* pclSaisie)
    : CControleurChamp_QT(pclSaisie), m_pclSaisie(pclSaisie) {}

bool CControleurChampSaisie_QT::_bSourceEstEditeur(const CInfoEvenement& clInfo) const {
    CVueChampSaisie_QT* pclVue = m_pclSaisie ? m_pclSaisie->pclGetVueSaisie() : nullptr;
    if (!pclVue || !clInfo.m_pclSource) return false;
    QWidget* pLigne = pclVue->pclGetLineEdit();
    QWidget* pTexte = pclVue->pclGetTextEdit();
    return (pLigne && clInfo.m_pclSource == pLigne) || (pTexte && clInfo.m_pclSource == pTexte);
}

bool CControleurChampSaisie_QT::_bSourceHorsEditeur(const CInfoEvenement& clInfo) const {
    CVueChampSaisie_QT* pclVue = m_pclSaisie ? m_pclSaisie->pclGetVueSaisie() : nullptr;
    return pclVue && (pclVue->pclGetLineEdit() || pclVue->pclGetTextEdit()) && !_bSourceEstEditeur(clInfo);
}

CControleurBase_OBJ* CControleurChampSaisie_QT::_pclGetControleurCombo() const {
    if (!m_pclSaisie || !m_pclSaisie->vbEstSaisieDeCombo()) return nullptr;
    CChamp* pclCombo = m_pclSaisie->pclGetComboParent();
    return pclCombo ? pclGetControleur_OBJ(pclCombo->pclGetControleur()) : nullptr;
}

void CControleurChampSaisie_QT::vTraiteInitialisation() {
    if (!m_pclSaisie || !m_pclSaisie->bPassword()) return;
    CVueChampSaisie_QT* pclVue = m_pclSaisie->pclGetVueSaisie();
    if (pclVue && pclVue->pclGetLineEdit()) pclVue->pclGetLineEdit()->setEchoMode(QLineEdit::Password);
}

int CControleurChampSaisie_QT::veQuandRecoitFocus(const CInfoEveFocus& clInfo) {
    CSaisie* p = m_pclSaisie;
    if (!p || !p->pGetWidget()) return 1;
    touches_saisie::CTientChamp clTient(p);
    if (CVueChampSaisie_QT* pclVue = p->pclGetVueSaisie()) pclVue->AppelleFocusInChampSysteme(clInfo);
    p->onPriseFocusMvc();
    // A table column's edit gets its focus from the table's own click: that
    // click is not held back.
    if (!p->bEstSaisieColTable(nullptr) && !p->vbEstChampColTable()) m_bPremierClicFait = 0;
    // A focus move made by the program ran the entry code already; one
    // through the window system, once the control accepts it, makes it the
    // window's focus control.
    if (p->bVivant() && !CChamp::sbFocusDonneParProgramme() && p->_vbAccepteEntree(2) && p->bVivant() &&
        p->pGetWidget() && p->pGetWidget()->isAncestorOf(QApplication::focusWidget()))
        p->NoteFocusSysteme();
    return 1;
}

int CControleurChampSaisie_QT::veQuandPerdFocus(const CInfoEveFocus&) {
    CSaisie* p = m_pclSaisie;
    if (!p) return 1;
    touches_saisie::CTientChamp clTient(p);
    p->onPerteFocusMvc();
    // The exit code may have taken the edit out of its window.
    // A focus move made by the program ran the exit code already.
    if (p->bVivant() && !CChamp::sbFocusDonneParProgramme()) p->_vbAccepteSortie();
    return 1;
}

int CControleurChampSaisie_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclSaisie) return 1;
    // A press on the side button, beside the editor in the control's own
    // widget: the delete button empties the control, the calendar button
    // opens its calendar.
    if (_bSourceHorsEditeur(clInfo)) {
        if (clInfo.m_bHorsZoneClient && m_pclSaisie->bAvecBoutonFaaADroite()) {
            tagRECT rc{};
            m_pclSaisie->_GetRectNcBoutonCalendrierOuCalc(&rc);
            if (clInfo.m_nX >= rc.left && clInfo.m_nX < rc.right && clInfo.m_nY >= rc.top && clInfo.m_nY < rc.bottom) {
                if (m_pclSaisie->bAvecBtnCalendrier())
                    m_pclSaisie->_onClicBtnOuvreCalendrier();
                else
                    m_pclSaisie->_onClicBoutonSupprimer();
            }
        }
        return 1;
    }
    if (m_bPremierClicFait) {
        m_pclSaisie->onClicGauche(clInfo);
        return 1;
    }
    // The first click after the focus came is kept from Qt, so that the
    // selection made by the entry handling survives it.
    m_bPremierClicFait = 1;
    return 0;
}

int CControleurChampSaisie_QT::veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) {
    if (_bSourceHorsEditeur(clInfo)) return 1;
    return CControleurChamp_QT::veQuandDoubleClicBoutonGauche(clInfo);
}

int CControleurChampSaisie_QT::veQuandMouvementMolette(const CInfoEveMolette& clInfo) {
    if (!_bSourceEstEditeur(clInfo)) return 1;
    CControleurBase_OBJ* pclCombo = _pclGetControleurCombo();
    if (!pclCombo) return 1;
    // The combo's selection code may take the combo and its edit away.
    touches_saisie::CTientChamp clTient(m_pclSaisie);
    pclCombo->veQuandMouvementMolette(clInfo);
    return 0;
}

int CControleurChampSaisie_QT::veQuandRedimensionne(const CInfoEveDimension& clInfo) {
    if (_bSourceEstEditeur(clInfo)) return 1;
    CControleurChamp_QT::veQuandRedimensionne(clInfo);
    if (CVueChampSaisie_QT* pclVue = m_pclSaisie ? m_pclSaisie->pclGetVueSaisie() : nullptr) pclVue->PlaceEditeur();
    return 1;
}

int CControleurChampSaisie_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    CSaisie* p = m_pclSaisie;
    if (!p) return 1;
    if (p->bIsReadOnly() || !p->bIsEnabled()) return 0;
    CVueChampSaisie_QT* pclVue = p->pclGetVueSaisie();
    if (!pclVue) return 1;
    if (_bSourceHorsEditeur(clInfo)) return 1;

    touches_saisie::CTientChamp clTient(p);
    CInfoEveClavierSaisie clSaisie(clInfo.m_pclSource, clInfo);
    ITableSaisie* piTable = nullptr;
    if (p->bEstSaisieColTable(&piTable) && piTable && __bTraiteToucheTable(piTable, clInfo, clSaisie)) return 0;
    // The table's moves and the filter's code may have taken the edit away.
    if (!p->bVivant()) return 0;

    // The combo box sees the key first; the edit goes on in any case,
    // unless the combo's code took the edit or its window away.
    if (CControleurBase_OBJ* pclCombo = _pclGetControleurCombo()) {
        touches_saisie::CTientChamp clTientCombo(p->pclGetComboParent());
        pclCombo->veQuandPresseBoutonClavier(clInfo);
        if (!p->bVivant()) return 0;
    }

    if (clInfo.m_bVirtualKey && p->nGereKeyDown(clSaisie) == 0) return 0;
    if (!p->bVivant()) return 0;
    return p->nGereChar(clSaisie) != 0 ? 1 : 0;
}

bool CControleurChampSaisie_QT::bGardeTabulation() const {
    ITableSaisie* piTable = nullptr;
    return m_pclSaisie && m_pclSaisie->bEstSaisieColTable(&piTable) && piTable && piTable->vbEnSaisie();
}

bool CControleurChampSaisie_QT::__bTraiteToucheTable(ITableSaisie* piTable, const CInfoEveClavier& clInfo,
                                                     const CInfoEveClavierSaisie& clSaisie) {
    if (!piTable->vbEnSaisie()) return false;
    const bool bCtrl = touches_saisie::bControl(clInfo);
    const bool bMaj = touches_saisie::bShift(clInfo);
    const int nCode = clInfo.m_nCharCode;
    CSaisie* p = m_pclSaisie;

    if (nCode != VK_ENTREE) {
        const bool bOffre = (piTable->bModeCompat55() && nCode != VK_TAB) ||
                            (nCode == VK_ECHAP && piTable->eActionUser() == 5);
        CFenPrincipale* pclFen = p->pclGetFenPrincipale();
        if (bOffre && pclFen && pclFen->bFiltrageKeyDown(nCode, 0, 0)) return true;
        if (!p->bVivant()) return true;
    }
    if (p->vbFaaSauveSaisieDansListe() && p->bListeDDFaaSauveSaisieEstOuverte()) return false;

    const bool bMulti = p->bMultiligne();
    switch (nCode) {
        case VK_TAB:
            if (bMaj)
                piTable->SaisieVaGauche();
            else if (!bCtrl && p->bGardeToucheTab())
                p->nGereKeyDown(clSaisie);
            else
                piTable->SaisieVaDroite(0);
            return true;
        case VK_ENTREE: return piTable->__ValideSaisieEtVaDroite(bCtrl, piTable->nGetNumColFromChamp(p));
        case VK_ECHAP: {
            const bool bPris = piTable->__ValideSaisieEtSort(p, 1);
            piTable->_vOnAnnuleSaisie();
            return bPris;
        }
        case VK_PAGE_HAUT: return (!bMulti || p->bPremiereLigne()) && piTable->SaisieVaPageUp(1);
        case VK_PAGE_BAS: return (!bMulti || p->bDerniereLigne()) && piTable->SaisieVaPageDown(1);
        case VK_FIN: return bCtrl && piTable->SaisieVaDernier();
        case VK_DEBUT: return bCtrl && piTable->SaisieVaPremier();
        case VK_GAUCHE: {
            if (bCtrl && piTable->_vbAscenceurHReallyNeeded()) {
                piTable->_SimuleOperationHScroll(0);
                return false;
            }
            unsigned nDebut = 1, nFin = 1;
            p->GetSelection(&nDebut, &nFin);
            return nDebut == 0 && nFin == 0 && piTable->SaisieVaGauche();
        }
        case VK_HAUT: return (!bMulti || p->bPremiereLigne()) && piTable->SaisieVaLignePrec();
        case VK_DROITE:
            if (bCtrl && piTable->_vbAscenceurHReallyNeeded()) piTable->_SimuleOperationHScroll(1);
            return p->bCaretEstALaFin() && piTable->SaisieVaDroite(1);
        case VK_BAS:
            return (!bMulti || p->bDerniereLigne()) && !piTable->bDerniereLigne(piTable->nGetElementCourant()) &&
                   piTable->SaisieVaLigneSuiv();
        default: return false;
    }
}
