#include "gui/listes/ControleurChampCombo_QT.h"

#include <QtWidgets/QWidget>

#include "base/objects/Tenue.h"

#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"

namespace {
namespace combo_qt {

// A reference held on the combo while its event code runs: the code may
// take the combo out of its window (and close the window).
using CTientCombo = CTenue<CChampCombo>;

}  // namespace combo_qt
}  // namespace

CControleurChampCombo_QT::CControleurChampCombo_QT(CChampCombo* pclCombo)
    : CControleurChamp_QT(pclCombo), m_pclCombo(pclCombo) {}

void CControleurChampCombo_QT::SetComboOuverte(int bOuverte) {
    if (m_pclCombo) m_pclCombo->SetComboOuverte(bOuverte);
}

void CControleurChampCombo_QT::vTraiteInitialisation() {
    CChampCombo* p = m_pclCombo;
    if (!p || !p->pGetWidget()) return;
    // The drop-down list: a popup over the combo's widget, not shown.
    if (CChampListe* pclListe = p->pclGetListeCombo()) {
        pclListe->vSetChampParent(p);
        pclListe->SetComboParent(p);
        CInfoCreationFen clInfo(p->pGetWidget());
        clInfo.m_nFlag = 1;
        pclListe->vbCreeALEcranGenerique(clInfo, 0, nullptr, nullptr);
    }
    // The edit part, shown over the combo.
    if (p->bAvecSaisie()) {
        if (CSaisie* pclSaisie = p->CreeChampDeSaisie()) {
            pclSaisie->SetComboParent(p);
            pclSaisie->vSetChampParent(p);
            pclSaisie->vbCreeALEcranGenerique(CInfoCreationFen(p->pGetWidget()), 1, nullptr, nullptr);
        }
    }
    p->vbResetValue(0);
    p->_GestionCreationFenetreDD();
    if (p->bAvecSaisie()) p->UpdateChampSaisie();
}

int CControleurChampCombo_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris&) {
    CChampCombo* p = m_pclCombo;
    if (!p) return 1;
    if (p->bIsEnabled() && !p->vbPopupFilleOuverte()) p->DerouleCombo(2);
    return 0;
}

int CControleurChampCombo_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    if (!m_pclCombo) return 1;
    m_pclCombo->OnKeyDownMVC_Cb(clInfo);
    return 0;
}

int CControleurChampCombo_QT::veQuandMouvementMolette(const CInfoEveMolette& clInfo) {
    CChampCombo* p = m_pclCombo;
    if (!p) return 1;
    const int nLignes = clInfo.m_nLignes;
    if (nLignes == 0) return 0;
    // Away from the user: the previous row; toward the user: the next one.
    const int nIndice = p->nComboSelect() + (nLignes > 0 ? -1 : 1);
    if (!p->vbIsValidIndice(nIndice, 1)) return 0;
    combo_qt::CTientCombo clTient(p);
    p->ComboSelect(nIndice);
    // The selection code may take the combo or its window away: nothing of
    // either (nor of this controller) is touched afterwards.
    p->ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_SELECTION));
    return 0;
}

int CControleurChampCombo_QT::veQuandRedimensionne(const CInfoEveDimension& clInfo) {
    if (!m_pclCombo) return 1;
    CControleurChamp_QT::veQuandRedimensionne(clInfo);
    if (m_pclCombo->bAvecSaisie()) m_pclCombo->UpdateChampSaisie();
    return 1;
}

CControleurBase* CChampCombo::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampCombo_QT(this) : nullptr;
}
