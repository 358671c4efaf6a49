// The combo box's drop-down list opened and closed (its list part shown as a
// top-level widget under the combo), its size and place on the screen that
// holds the combo, and the combo's keys. The list part is a list whose
// drop-down reports the user's choice and closes through the combo.
#include <algorithm>
#include <cstdint>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/habillage/Cadre.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCombo.h"

namespace {
namespace clavier_combo {

// The keys the combo answers (virtual-key codes).
constexpr int TOUCHE_ENTREE = 13;
constexpr int TOUCHE_ECHAP = 27;
constexpr int TOUCHE_PAGE_HAUT = 33;
constexpr int TOUCHE_PAGE_BAS = 34;
constexpr int TOUCHE_FIN = 35;
constexpr int TOUCHE_DEBUT = 36;
constexpr int TOUCHE_HAUT = 38;
constexpr int TOUCHE_BAS = 40;
constexpr int TOUCHE_F4 = 115;
// A line chosen with a click that closed the list.
constexpr int MODIF_PAR_CLIC = 2;
// A line chosen from the keyboard.
constexpr int MODIF_PAR_TOUCHE = 1;

bool bModifieur(const CInfoEveEntreeUtilisateur& cl, int32_t nBit) {
    return (cl.m_nModifieur & nBit) != 0 || (cl.m_nModifieursCombines & nBit) != 0 || cl.m_nModifieur == nBit;
}

// The combo's list part: its drop-down tells the combo of the user's choice
// and closes through the combo's own closing (its reasons and code).
class CListeDeCombo : public CChampListe {
public:
    void _vSignaleModifProprietaireDD(int nCause) override {
        CChampCombo* pclCombo = nullptr;
        if (bEstDDCombo(&pclCombo) && pclCombo)
            pclCombo->onModifListeByUser(this, nCause);
        else
            CChampListe::_vSignaleModifProprietaireDD(nCause);
    }
    // A size the combo gives its list is not the user's.
    void SetTailleUserDD(int nLargeur, int nHauteur) override {
        CChampCombo* pclCombo = nullptr;
        if (bEstDDCombo(&pclCombo) && pclCombo && pclCombo->bRedimParProgramme()) return;
        CChampListe::SetTailleUserDD(nLargeur, nHauteur);
    }
    void _vFermeProprietaireDD(int nRaison) override {
        CChampCombo* pclCombo = nullptr;
        if (bEstDDCombo(&pclCombo) && pclCombo)
            pclCombo->FermeCombo(nRaison);
        else
            CChampListe::_vFermeProprietaireDD(nRaison);
    }
};

// The combo frame's rectangle in the control's coordinates (the whole
// control while the frame has not been placed).
tagRECT rcCadre(CChamp* pclChamp) {
    tagRECT rc{0, 0, pclChamp->nGetLargeur(), pclChamp->nGetHauteur()};
    if (auto* pclCombo = dynamic_cast<CChampCombo*>(pclChamp))
        if (CStyleCombo* pclStyle = pclCombo->pclGetStyleCombo()) {
            const CRectangle& r = pclStyle->clGetCadreSaisie().stGetRect();
            if (r.right > r.left && r.bottom > r.top) rc = tagRECT{r.left, r.top, r.right, r.bottom};
        }
    return rc;
}

}  // namespace clavier_combo
}  // namespace

CChampListe* CChampCombo::_vCreeListe() { return new clavier_combo::CListeDeCombo(); }

// ---------------------------------------------------------------------------
// Focus, widgets and event tables

bool CChampCombo::bIHaveFocus() {
    if (bInDessinZR()) return false;
    if (CChamp::bIHaveFocus()) return true;
    CSaisie* pclSaisie = pclGetPartieSaisie();
    return pclSaisie && pclSaisie->bIHaveFocus();
}

bool CChampCombo::vbOwnHwnd(QWidget* pWidget) {
    if (CChamp::vbOwnHwnd(pWidget)) return true;
    if (!pWidget) return false;
    if (CChampListe* pcl = pclGetListeCombo(); pcl && pcl->vbOwnHwnd(pWidget)) return true;
    CSaisie* pclSaisie = pclGetPartieSaisie();
    return pclSaisie && pclSaisie->vbOwnHwnd(pWidget);
}

const int32_t* CChampCombo::pclGetTablePcodeUtilise() {
    static constexpr int32_t TABLE[] = {14, EVE_INIT_FICHIER, 15, 16, EVE_MODIFICATION, EVE_SELECTION_LIGNE, -1};
    return TABLE;
}

const int32_t* CChampCombo::_vpclGetTablePcodeOptionnelUtilise() {
    static constexpr int32_t TABLE[] = {EVE_OUVERTURE_COMBO, EVE_FERMETURE_COMBO, 152, 153, EVE_NOUVELLE_VALEUR, -1};
    return TABLE;
}

void CChampCombo::InitApresPCodeInit() {
    CChamp::InitApresPCodeInit();
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl) return;
    pcl->InitApresPCodeInit();
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && pclFen->bVivant() && pcl->eGetModeAccesDonnees() == TAD_ACCES_DIRECT)
        _bExecuteCodeTenu(EVE_INIT_FICHIER);
}

// ---------------------------------------------------------------------------
// Size and place

void CChampCombo::GetRectPourFenPopUp(tagRECT* prc) {
    if (!prc) return;
    const tagRECT rc = clavier_combo::rcCadre(this);
    QPoint pt(rc.left, rc.top);
    if (QWidget* pw = pGetWidget()) pt = pw->mapToGlobal(pt);
    *prc = tagRECT{pt.x(), pt.y(), pt.x() + (rc.right - rc.left), pt.y() + (rc.bottom - rc.top)};
}

void CChampCombo::sCalcPosOuvertureDD(CChamp* pclChamp, int /*w*/, int* ph, int* px, int* py, const tagPOINT* pptPoint,
                                      int* pbDessus) {
    if (pbDessus) *pbDessus = 0;
    if (!pclChamp || !ph) return;
    QWidget* pw = pclChamp->pGetWidget();
    const tagRECT rc = clavier_combo::rcCadre(pclChamp);
    QPoint ptOrigine = pptPoint ? QPoint(pptPoint->x, pptPoint->y) : (pw ? pw->mapToGlobal(QPoint(0, 0)) : QPoint());
    const int x = ptOrigine.x() + rc.left;
    const int y = ptOrigine.y() + (pptPoint ? 0 : rc.bottom);
    QScreen* pclEcran = pw ? pw->screen() : nullptr;
    if (!pclEcran) pclEcran = QGuiApplication::primaryScreen();
    if (pclEcran) {
        const QRect r = pclEcran->geometry();
        const tagRECT rcEcran{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        *ph = snAjusteHauteurDD(rcEcran, ptOrigine.y() + rc.top, y, *ph);
    }
    if (px) *px = x;
    if (py) *py = y;
}

void CChampCombo::UpdateChampListe() {
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl) return;
    int w = nGetLargeurListeDD();
    int h = _nCalcHauteurElemListe();
    tagSIZE stPreferee{0, 0};
    if ((!m_bTailleUserConnue || m_bDDRedimParUser) && pcl->bGetSizeDDPrefUser(&stPreferee)) {
        w = stPreferee.cx;
        h = stPreferee.cy;
    }
    int x = 0, y = 0, bDessus = 0;
    _CalcPosOuvertureDD(w, &h, &x, &y, &bDessus);
    m_bRedimParProgramme = 1;
    pcl->SetSize(w, h);
    m_bRedimParProgramme = 0;
    pcl->SetModeDessusComboDD(bDessus);
}

// ---------------------------------------------------------------------------
// Showing and hiding

void CChampCombo::SetDropDownCliqued(int b) {
    m_bDropDownClique = b ? 1 : 0;
    vRedrawNC();
}

long CChampCombo::_lShowDropDown(int bAfficher) {
    CChampListe* pcl = pclGetListeCombo();
    QWidget* pListe = pcl ? pcl->pGetWidget() : nullptr;
    if (bAfficher) {
        if (!bInDessinZR() && m_bOuverte) return 0;
        if (pListe) {
            QWidget* pCombo = pGetWidget();
            // Under the combo, on the screen.
            const QPoint pt = pCombo ? pCombo->mapToGlobal(QPoint(0, pCombo->height())) : QPoint();
            // The resize reaches the list's controller at the latest when
            // shown: it is the combo's, not the user's.
            m_bRedimParProgramme = 1;
            pListe->setGeometry(QRect(pt, QSize(std::max(pcl->nGetLargeur(), 1), std::max(pcl->nGetHauteur(), 1))));
            pListe->show();
            m_bRedimParProgramme = 0;
        }
        m_bOuverte = 1;
        if (pcl) {
            pcl->UpdateGeometryAscenceurV();
            pcl->UpdateGeometryAscenceurH();
            if (pListe) pListe->update();
        }
        return 0;
    }
    if (bInDessinZR() || !m_bOuverte) return 0;
    if (pListe) pListe->hide();
    m_bOuverte = 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Opening and closing

void CChampCombo::DerouleCombo(int nRaison) {
    if (!bIsEnabled() || !bIsVisible()) return;
    CTientChamp clTient(this);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    const bool bFocus = bIHaveFocus() || (pclFen && pclFen->pclGetChampFocusDirect() == this);
    if (!bFocus && (!bSetFocus(nRaison, nullptr) || !clTient.bVivant())) return;
    if (nRaison != OUVRE_PROGRAMME) {
        m_bPopupOuverteEnOuverture = 0;
        if (!_bExecuteCodeOuvertureCombo() || !clTient.bVivant()) return;
    }
    if (m_sNomFenetreDD.nTaille() != 0) {
        // A window named in place of the list: the list shows as it is.
        if (m_bPopupOuverteEnOuverture) return;
        SauveValSaisie();
        _lShowDropDown(1);
        return;
    }
    SauveValSaisie();
    // The widest line is measured once, at the first opening.
    if (m_bLargeurLigneAFaire) {
        m_bLargeurLigneAFaire = 0;
        if (CChampListe* pcl = pclGetListeCombo()) pcl->MAJCompleteLargeurMaxLigne();
    }
    _SortListeDuModeOptimise();
    // A list still read in the background counts the lines that fill the
    // drop-down first, so that it is sized on them: the user's height when
    // known, else half the screen.
    if (CChampListe* pcl = pclGetListeCombo()) {
        pcl->FiniCalculOccurrenceMaxHauteur(m_bTailleUserConnue ? m_nHauteurUser : snGetHauteurEcranPourChp(this) / 2);
        if (!clTient.bVivant()) return;
    }
    UpdateChampListe();
    _lShowDropDown(1);
}

void CChampCombo::FermeCombo(int nRaison) {
    if (!bVivant() || !bComboOuverte()) return;
    CTientChamp clTient(this);
    m_bFermetureEnCours = 1;
    _lShowDropDown(0);
    CChampListe* pcl = pclGetListeCombo();
    // Closed without choosing: the list goes back to the combo's selection.
    if (pcl && m_sNomFenetreDD.nTaille() == 0 && nRaison != clavier_combo::MODIF_PAR_CLIC && nRaison != FERME_ENTREE)
        pcl->SetValeurPosition(static_cast<long>(m_llSelection));
    SetDropDownCliqued(0);
    m_bFermetureEnCours = 0;
    QWidget* pListe = pcl ? pcl->pGetWidget() : nullptr;
    m_bOuverte = pListe && pListe->isVisible() ? 1 : 0;
    if (!m_bOuverte) _bExecuteCodeFermetureCombo(nRaison);
}

bool CChampCombo::vbFermeSiComboOuverte(int nRaison) {
    if (!bComboOuverte()) return false;
    FermeCombo(nRaison);
    return true;
}

// ---------------------------------------------------------------------------
// Keys

void CChampCombo::_NavigueListe(const CInfoEveClavier& clInfo) {
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl) return;
    _SortListeDuModeOptimise();
    if (bInDessinZR() || !bComboOuverte()) UpdateChampListe();
    if (bAvecSaisie() && !m_bValSaisieSauvee) SauveValSaisie();
    if (m_llSelection >= 0) pcl->SetValeurPosition(static_cast<long>(m_llSelection));
    pcl->_MontreLigneFocus();
    pcl->vOnKeyDownMVC(clInfo);
}

void CChampCombo::OnKeyDownMVC_Cb(const CInfoEveClavier& clInfo) {
    using namespace clavier_combo;
    if (!bIsEnabled()) return;
    _SortListeDuModeOptimise();
    CChampListe* pcl = pclGetListeCombo();
    const bool bAlt = bModifieur(clInfo, MODIFIEUR_ALT);
    switch (clInfo.m_nCharCode) {
        case TOUCHE_ENTREE: {
            CTientChamp clTient(this);
            if (bComboOuverte()) {
                FermeCombo(FERME_ENTREE);
                if (clTient.bVivant() && pcl) onModifListeByUser(pcl, MODIF_PAR_TOUCHE);
            } else if (bAvecSaisie()) {
                if (!_bExecuteCodeTenu(EVE_SELECTION_LIGNE) || !clTient.bVivant()) return;
                if (CSaisie* pclSaisie = pclGetPartieSaisie()) pclSaisie->SelectionneTout(1);
            }
            return;
        }
        case TOUCHE_ECHAP: {
            CTientChamp clTient(this);
            if (bComboOuverte()) {
                // The line chosen with the arrows is not kept: the value
                // becomes empty.
                try {
                    xSet_PropValeur(CAny(), nullptr);
                } catch (const CXError&) {
                }
                FermeCombo(FERME_ECHAP);
                if (!clTient.bVivant()) return;
            }
            if (pcl) pcl->vOnKeyDownMVC(clInfo);
            return;
        }
        case TOUCHE_DEBUT:
        case TOUCHE_FIN: {
            CSaisie* pclSaisie = pclGetPartieSaisie();
            if ((pclSaisie && pclSaisie->bIHaveFocus()) || bModifieur(clInfo, MODIFIEUR_SHIFT)) return;
            [[fallthrough]];
        }
        case TOUCHE_BAS:
            if (bAlt) {
                DerouleCombo(OUVRE_CLAVIER);
                return;
            }
            _NavigueListe(clInfo);
            return;
        case TOUCHE_HAUT:
        case TOUCHE_PAGE_HAUT:
        case TOUCHE_PAGE_BAS: _NavigueListe(clInfo); return;
        case TOUCHE_F4: DerouleCombo(OUVRE_CLAVIER); return;
        default: return;
    }
}
