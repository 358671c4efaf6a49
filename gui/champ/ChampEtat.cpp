// The control's state as its container, parent control, window, plane and
// pane make it: visibility, enabling, greying and read-only, the Grise,
// EnSaisie, Plan, Volet, Option, TabOrder and ToucheRaccourci properties,
// how the control takes the focus, and how its entry, exit and mouse
// codes run.
#include <QtWidgets/QWidget>
#include <climits>

#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace champ_etat {

// Event codes the control base runs.
constexpr eID_FEN_TRAITEMENT ETAT_EVE_ENTREE = 15;
constexpr eID_FEN_TRAITEMENT ETAT_EVE_SORTIE = 16;
constexpr eID_FEN_TRAITEMENT ETAT_EVE_CLIC = 18;
constexpr eID_FEN_TRAITEMENT ETAT_EVE_SURVOL_ENTREE = 152;
constexpr eID_FEN_TRAITEMENT ETAT_EVE_SURVOL_SORTIE = 153;

// Run-time warnings about a control.
constexpr int ETAT_WRN_BOUTON_DOUBLE_CLIC_ABSENT = 10602;
constexpr int ETAT_WRN_ENTREE_CHAMP_INVISIBLE = 10634;
constexpr int ETAT_WRN_ENTREE_CHAMP_GRISE = 10635;

// Type ids the rules below name.
constexpr uint32_t ETAT_ID_LIBELLE = 3;
constexpr uint32_t ETAT_ID_SAISIE = 5;
constexpr uint32_t ETAT_ID_TABLE = 9;
constexpr uint32_t ETAT_ID_ZONE_REPETEE = 30;
constexpr uint32_t ETAT_ID_FENETRE_INTERNE = 31;

bool bEtatGriseEtat(CFenCommun::FEN_ETAT e) { return e == CFenCommun::FEN_GRISE || e == CFenCommun::FEN_GRISE_4; }

// The super control whose container part holds the control, as a control.
CChamp* pclSuperChampConteneurEtat(CConteneurChamp* pclConteneur) {
    if (!pclConteneur || !pclConteneur->vpclCastToSuperChamp()) return nullptr;
    CFenCommun* pclFen = pclConteneur->pclGetFenCommunForThis();
    return pclFen ? pclFen->vpclGetChamp() : nullptr;
}

// Language numbers shifted by one without wrapping at the 32-bit limits.
int nMoinsUnEtat(int n) { return n == INT_MIN ? n : n - 1; }
int nPlusUnEtat(int n) { return n == INT_MAX ? n : n + 1; }

// One reference held on a control for the length of a block.
class CRefChampEtat {
public:
    explicit CRefChampEtat(CChamp* pcl) : m_pcl(pcl) {
        if (m_pcl) m_pcl->AddRef();
    }
    ~CRefChampEtat() {
        if (m_pcl) m_pcl->nRelease();
    }
    CRefChampEtat(const CRefChampEtat&) = delete;
    CRefChampEtat& operator=(const CRefChampEtat&) = delete;

private:
    CChamp* m_pcl;
};

}  // namespace champ_etat

using namespace champ_etat;

// ---------------------------------------------------------------------------
// Visibility

bool CChamp::_bEstDansUnPlanVisible() {
    if (m_pclChampParent && vbEstChampColTable(nullptr)) return m_pclChampParent->_bEstDansUnPlanVisible();
    if (!bDansUnPlan(PLAN_PROPRE)) return true;
    if (!m_pclFenPrincipale) return false;
    if (m_pclChampParent && m_pclChampParent->vpclCastToTable()) return m_pclChampParent->_bEstDansUnPlanVisible();
    int nPlanCourant = m_pclFenPrincipale->nGetPlanCourant();
    if (CChamp* pclSuper = pclSuperChampConteneurEtat(m_pclConteneur)) {
        if (!pclSuper->_bEstDansUnPlanVisible()) return false;
        // At run time the controls of an internal window are in the planes
        // of the inner window: its current plane is its Plan property.
        if (pclSuper->vpclCastToFenetreInterne() && !m_pclFenPrincipale->bModeEdition()) {
            CAny clPlan;
            pclSuper->xGet_PropPlan(&clPlan, nullptr);
            nPlanCourant = nGetINTFromCAnyValDefaut(clPlan, nPlanCourant);
        }
    }
    return m_clPlans.bEstVisibleDansPlan(nPlanCourant);
}

bool CChamp::bIsVisible() {
    if (!bIsVisible_IgnoreConteneur()) return false;
    if (!m_pclConteneur) return true;
    return m_pclConteneur->bIsVisible() && !m_pclConteneur->vbVoletInactif();
}

bool CChamp::bIsVisible_IgnoreConteneur() { return m_bVisible != 0 && _bEstDansUnPlanVisible(); }

bool CChamp::bIsVisible_IgnoreOnglet() {
    if (!bIsVisible_IgnoreConteneur()) return false;
    if (!m_pclConteneur) return true;
    if (CChamp* pclSuper = pclSuperChampConteneurEtat(m_pclConteneur)) return pclSuper->bIsVisible_IgnoreOnglet();
    if (m_pclConteneur->vpclGetVoletBase() || m_pclConteneur->vpclCastToFenPrincipale()) return true;
    return m_pclConteneur->vbIsVisiblePourChangePlan();
}

bool CChamp::bEstVisibleDansPlan(int nPlan, unsigned nFlags) {
    if (vbEstChampColTable(nullptr) && m_pclChampParent) return m_pclChampParent->bEstVisibleDansPlan(nPlan, nFlags);
    if (!(nFlags & 0x1)) {
        CChamp* pclSuper = pclSuperChampConteneurEtat(m_pclConteneur);
        if (pclSuper && pclSuper->dwGetId() != ETAT_ID_FENETRE_INTERNE && !pclSuper->bEstVisibleDansPlan(nPlan, nFlags))
            return false;
    }
    if (m_pclChampParent && m_pclChampParent->vpclCastToTable())
        return m_pclChampParent->bEstVisibleDansPlan(nPlan, nFlags);
    return m_clPlans.bEstVisibleDansPlan(nPlan);
}

bool CChamp::bDansUnPlan(EOptionPlan eOption) {
    bool bDans = m_clPlans.bDansUnPlan();
    // A control of a table or looper that has planes of its own is in a
    // plane only through planes that differ from those.
    CChamp* pclParent = m_pclChampParent;
    if (bDans && pclParent && (pclParent->vpclCastToTable() || pclParent->dwGetId() == ETAT_ID_ZONE_REPETEE) &&
        pclParent->m_clPlans.bDansUnPlan())
        bDans = !m_clPlans.bMemePlan(pclParent->m_clPlans);
    if (!bDans && eOption == PLAN_AVEC_ONGLET && m_pclConteneur) {
        CVoletBase* pclVolet = m_pclConteneur->vpclGetVoletBase();
        CChampAVoletBase* pclOnglet = pclVolet ? pclVolet->pclGetChampAVoletParent() : nullptr;
        if (pclOnglet && pclOnglet != this) return pclOnglet->bDansUnPlan(eOption);
    }
    return bDans;
}

bool CChamp::bChampDansPlanDifferent(CChamp* pclAutre) {
    if (!pclAutre) return false;
    CChamp* pclZR = pclGetZoneRepeteeParent();
    if (pclZR && pclZR == pclAutre->pclGetZoneRepeteeParent()) return false;
    return m_clPlans.bAucunPlanEnCommun(pclAutre->m_clPlans);
}

// ---------------------------------------------------------------------------
// State

bool CChamp::bIsEnabled() {
    if (m_pclConteneur && !m_pclConteneur->bIsEnabled()) return false;
    if (m_pclChampParent && !m_pclChampParent->bIsEnabled() && m_pclChampParent->vbDesactiveFilsSiInactif(this))
        return false;
    // A control of the window itself has asked its window already, as its
    // container (one function answers both).
    const bool bFenDemandee = m_pclConteneur && m_pclConteneur == static_cast<CConteneurChamp*>(m_pclFenPrincipale);
    if (m_pclFenPrincipale && (!_bEstDansUnPlanVisible() || (!bFenDemandee && !m_pclFenPrincipale->bIsEnabled())))
        return false;
    return m_eEtat == FEN_ACTIF;
}

bool CChamp::bIsGrayed() {
    if (bEtatGriseEtat(m_eEtat)) return true;
    if (m_pclConteneur && m_pclConteneur->bIsGrayed()) return true;
    if (m_pclChampParent && m_pclChampParent->bIsGrayed()) return true;
    return m_pclFenPrincipale && m_pclFenPrincipale->bIsGrayed();
}

bool CChamp::bIsReadOnly() {
    if (!_bEstDansUnPlanVisible()) return false;
    if (m_pclConteneur && m_pclConteneur->bIsReadOnly()) return true;
    if (m_pclChampParent && m_pclChampParent->bIsReadOnly() && m_pclChampParent->vbDesactiveFilsSiInactif(this))
        return false;
    return m_eEtat == FEN_LECTURE_SEULE || m_eEtat == FEN_GRISE || m_eEtat == static_cast<FEN_ETAT>(5);
}

// Greying keeps the display-only side of the state: 1 and 3 go to 3 or 1,
// every other state to 4 or 0.
void CChamp::xSet_PropGrise(const CAny& clValeur, const STProp*) {
    const bool bGrise = bGetBOOLFromCAny(clValeur);
    const FEN_ETAT eAvant = eGetState();
    FEN_ETAT eApres;
    if (eAvant == FEN_LECTURE_SEULE || eAvant == FEN_GRISE) eApres = bGrise ? FEN_GRISE : FEN_LECTURE_SEULE;
    else eApres = bGrise ? FEN_GRISE_4 : FEN_ACTIF;
    if (eApres != eAvant) SetState(eApres);
}

void CChamp::xGet_PropGrise(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, bEtatGriseEtat(eGetState())); }

// Input keeps the greyed side of the state: 3 and 4 go to 4 or 3, every
// other state to 0 or 1.
void CChamp::xSet_PropEnSaisie(const CAny& clValeur, const STProp*) {
    const bool bSaisie = bGetBOOLFromCAny(clValeur);
    const FEN_ETAT eAvant = eGetState();
    if (bEtatGriseEtat(eAvant)) SetState(bSaisie ? FEN_GRISE_4 : FEN_GRISE);
    else SetState(bSaisie ? FEN_ACTIF : FEN_LECTURE_SEULE);
}

void CChamp::xGet_PropEnSaisie(CAny* pclResultat, const STProp*) {
    const FEN_ETAT e = eGetState();
    SetCAnyBooleen(pclResultat, e == FEN_ACTIF || e == FEN_GRISE_4);
}

// ---------------------------------------------------------------------------
// Planes and panes

void CChamp::SetPlanVisibleSelonParent(const CAny& clValeur) {
    CPlanDuChamp clAvant;
    clAvant.CopieFrom(m_clPlans);
    const bool bVisibleAvant = _bEstDansUnPlanVisible();
    m_clPlans.SetPropPlan(clValeur);
    s_EtatModifie();
    if (!bVivant() || m_clPlans.bMemePlan(clAvant)) return;
    const bool bVisibleApres = _bEstDansUnPlanVisible();
    if (bVisibleApres == bVisibleAvant) return;
    const int nPlan = m_pclFenPrincipale ? m_pclFenPrincipale->nGetPlanCourant() : 0;
    onChangePlanFenetre(nPlan, nPlan, bVisibleAvant ? 18u : 2u, nullptr);
    if (bVisibleApres && bIsVisible()) ShowWindow(5);
    else if (bVisibleAvant) ShowWindow(0);
}

void CChamp::xSet_PropPlan(const CAny& clValeur, const STProp*) { SetPlanVisibleSelonParent(clValeur); }
void CChamp::xGet_PropPlan(CAny* pclResultat, const STProp*) { m_clPlans.GetPropPlan(pclResultat); }

void CChamp::xSet_PropVolet(const CAny& clValeur, const STProp*) {
    _CXErrorModule<1> clErreur;
    if (!m_clVolets.bSetPropVolet(this, clValeur, &clErreur) && !bModeEdition()) throw clErreur;
}

void CChamp::xGet_PropVolet(CAny* pclResultat, const STProp*) { m_clVolets.GetPropVolet(pclResultat); }

bool CChamp::bEstVisibleDansVolet(int nVolet) { return m_clVolets.bEstVisibleDansVolet(nVolet); }

void CChamp::ChangeVoletSiVisibleDans(int nVolet) {
    if (m_clVolets.bEstVisibleDansVolet(nVolet)) m_clVolets._ChangeVolet(this, nVolet);
}

void CChamp::vOnChangeVoletActif(int bAffiche) {
    if (!bAffiche || !bVivant()) return;
    if (!pGetFenetre()->isVisible() && bIsVisible()) ShowWindow(5);
}

bool CChamp::bDansVoletMaisExterneEffectif() {
    return m_bDansVoletMaisExterne != 0 && m_pclConteneur && m_pclConteneur->vpclGetVoletBase();
}

// ---------------------------------------------------------------------------
// Tab order and options

bool CChamp::vbTabStop(int /*nMode*/) { return m_bTabStop != 0 && bIsVisible() && bIsEnabled(); }

uint8_t CChamp::_nNoteTabStop(const CConteneurChamp* pclConteneur) {
    // A control placed directly in its window, in no plane and owned by no
    // other control: bIsVisible and bIsEnabled read its visible flag and
    // state, then ask the window (visible, in no inactive pane, enabled).
    if (!_vbTabStopSelonEtat() || m_pclChampParent || m_pclConteneur != pclConteneur ||
        static_cast<const CConteneurChamp*>(m_pclFenPrincipale) != pclConteneur || m_clPlans.bDansUnPlan())
        return 1;
    return (m_bTabStop != 0 && m_bVisible != 0 && m_eEtat == FEN_ACTIF) ? 2 : 3;
}

void CChamp::SetTabStop(int bTabStop) {
    // A static text never takes part in the tab order.
    const int32_t n = (bTabStop && dwGetId() != ETAT_ID_LIBELLE) ? 1 : 0;
    if (n == m_bTabStop) return;
    s_EtatModifie();
    // Which children the container numbers changes with it.
    CConteneurChamp::s_OrdreTabModifie();
    if (!m_pclConteneur) {
        m_bTabStop = n;
        return;
    }
    // The container numbers only tab-stop controls: the flag is on while
    // it places the control and still on while it takes it out.
    if (n) {
        m_bTabStop = 1;
        m_pclConteneur->AddToTabOrder(this);
    } else {
        m_pclConteneur->RemoveFromTabOrder(this);
        m_bTabStop = 0;
    }
}

void CChamp::SetTabOrderAndValidate(int nRang) {
    if (!m_pclFenPrincipale || !m_pclConteneur) {
        _SetTabOrder(nRang);
        return;
    }
    const int nMax = m_pclConteneur->_nGetMaxTabOrder();
    if (nRang > nMax) nRang = nMax;
    if (nRang < 0) nRang = 0;
    if (nRang == m_nTabOrder) return;
    m_pclConteneur->RemoveFromTabOrder(this);
    _SetTabOrder(nRang);
    m_pclConteneur->AddToTabOrder(this);
    m_pclConteneur->MAJOrdreTabulationQT();
}

void CChamp::xSet_PropOption(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    SetTabStop(n & 0x1);
    m_bPrendFocus = (n & 0x2) ? 1 : 0;
}

void CChamp::xGet_PropOption(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, (m_bTabStop ? 1 : 0) + 2 * (m_bPrendFocus ? 1 : 0));
}

void CChamp::xSet_PropTabOrder(const CAny& clValeur, const STProp*) {
    const int nRang = nMoinsUnEtat(nGetINTFromCAnyValDefaut(clValeur, 0));
    if (m_bTabStop) {
        if (!m_pclFenPrincipale || bModeEdition()) _SetTabOrder(nRang);
        else SetTabOrderAndValidate(nRang);
        return;
    }
    if (bModeEdition() && (pclCastToChampConteneurChamp() || vpclCastToChampAVoletBase()))
        SetTabOrderAndValidate(nRang);
}

void CChamp::xGet_PropTabOrder(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bTabStop ? nPlusUnEtat(m_nTabOrder) : -1);
}

void CChamp::vExecActionLettreAppel(unsigned /*nOptions*/) {
    if (!bIHaveFocus()) bSetFocus(1, nullptr);
}

void CChamp::xSet_PropToucheRaccourci(const CAny& clValeur, const STProp*) {
    m_dwLettreAppel = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0));
}

void CChamp::xGet_PropToucheRaccourci(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_dwLettreAppel));
}

// ---------------------------------------------------------------------------
// Focus

bool CChamp::bPrendFocus() {
    if (gpclExe && (gpclExe->m_dwOptionFocus & 0x1)) return false;
    if (bIsGrayed()) return false;
    if (m_pclFenPrincipale && m_pclFenPrincipale->nGetGardePremierAffichage() != 0) return false;
    return m_bPrendFocus != 0;
}

bool CChamp::vbPrendClicDansZR() { return bIsEnabled() && bIsVisible() && !vbIgnoreSouris(); }

void CChamp::NoteChampFocusFenetre() {
    if (!m_pclFenPrincipale) return;
    const bool bParent = m_pclChampParent && m_pclChampParent->pclGetFenPrincipale() == m_pclFenPrincipale;
    m_pclFenPrincipale->SetChampFocusEnCours(bParent ? m_pclChampParent : this);
}

void CChamp::NoteFocusSysteme() {
    if (!m_pclFenPrincipale) return;
    NoteChampFocusFenetre();
    if (gpclExe && CExe::s_Fenetres().bVivant(m_pclFenPrincipale)) gpclExe->SetFenActive(m_pclFenPrincipale);
}

void CChamp::SetFocus() {
    NoteChampFocusFenetre();
    OBJ_pDonneFocus(vpclGetWidgetPourTabulation());
}

namespace {
bool gbFocusDonneParProgramme = false;
}  // namespace

void CChamp::SetFocusApresCodes() {
    const bool bAvant = gbFocusDonneParProgramme;
    gbFocusDonneParProgramme = true;
    SetFocus();
    gbFocusDonneParProgramme = bAvant;
}

bool CChamp::sbFocusDonneParProgramme() { return gbFocusDonneParProgramme; }

bool CChamp::bSetFocus(int nCause, CChamp** ppclPrecedent) {
    if (ppclPrecedent) *ppclPrecedent = nullptr;
    if (!bVivant()) return false;
    CRefChampEtat clRefMoi(this);
    CFenPrincipale* pclFen = m_pclFenPrincipale;
    if (!pclFen) return false;
    CChamp* pclFocus = pclFen->pclGetChampFocus();
    CRefChampEtat clRefFocus(pclFocus);

    // The focus is on the control that owns this one, or on its owner.
    if (pclFocus && pclFocus == m_pclChampParent) {
        if (m_pclChampParent->dwGetId() != ETAT_ID_ZONE_REPETEE && nCause != 3) OBJ_pDonneFocus(pclFen->hGetHwnd());
        return true;
    }
    if (pclFocus && m_pclChampParent && pclFocus == m_pclChampParent->pclGetChampParent()) {
        if (nCause != 3) OBJ_pDonneFocus(pclFen->hGetHwnd());
        return true;
    }

    // The exit code of the control that has the focus and the entry code
    // of this one run through the generic focus change.
    CChamp* pclAncien = (pclFocus && pclFocus->bVivant()) ? pclFocus : nullptr;
    const bool bOk = bSetFocusObjet(nCause, vpclGetWidgetPourTabulation(), pclAncien, nullptr);
    if (pclAncien && !pclAncien->bVivant()) pclAncien = nullptr;

    if (bVivant() && m_pclFenPrincipale) {
        if (bOk && (m_pclFenPrincipale->pclGetChampFocusDirect() == pclAncien || dwGetId() == ETAT_ID_TABLE)) {
            const bool bParent = m_pclChampParent && m_pclChampParent->dwGetId() != ETAT_ID_ZONE_REPETEE;
            m_pclFenPrincipale->SetChampFocusEnCours(bParent ? m_pclChampParent : this);
        }
        if (ppclPrecedent) *ppclPrecedent = pclAncien;
        if (pclAncien && pclAncien != this) pclAncien->vOnPostPerteFocus();
        if (nCause != 3) vOnPostGainFocus();
    }
    return bOk;
}

// ---------------------------------------------------------------------------
// Entry and exit

bool CChamp::_vbAccepteEntree(int nCause) {
    if (!vbEstChampColTable(nullptr) && !bIsVisible()) {
        LeveWarningExecChamp(PORTEE_WARNING_OBJET, ETAT_WRN_ENTREE_CHAMP_INVISIBLE, pszGetName() ? pszGetName() : L"");
        return false;
    }
    if (bIsGrayed()) {
        LeveWarningExecChamp(PORTEE_WARNING_OBJET, ETAT_WRN_ENTREE_CHAMP_GRISE, pszGetName() ? pszGetName() : L"");
        return false;
    }
    m_byStatut3 |= STATUT3_EN_ACCEPTE_ENTREE;
    const bool bAccepte = bVivant();
    if (bAccepte) {
        _vAfficheMessageAide();
        if (nCause != 9) ScrollIntoView(nCause);
    }
    m_byStatut3 &= static_cast<uint8_t>(~STATUT3_EN_ACCEPTE_ENTREE);
    return bAccepte;
}

void CChamp::ScrollIntoView(int nCause) {
    if (nCause == 2 && dwGetId() == ETAT_ID_SAISIE) return;
    if (pclGetZoneRepeteeParent()) return;
    // The super control that owns the control scrolls to it; none scrolls yet.
}

bool CChamp::_vbAccepteSortie() {
    m_byStatut1 |= STATUT1_EN_ACCEPTE_SORTIE;
    m_byStatut1 &= static_cast<uint8_t>(~STATUT1_EN_ACCEPTE_SORTIE);
    return true;
}

bool CChamp::_bExecuteCodeEntree() {
    if (!bVivant() || (m_byStatut1 & STATUT1_EN_CODE_ENTREE)) return true;
    IEnvironnementObjet& env = s_Environnement();
    m_byStatut1 |= STATUT1_EN_CODE_ENTREE;
    const STSauvePRS stSauve = _stRazLastParamRepriseSaisie();
    // The code may destroy the control: it is held meanwhile.
    AddRef();
    if (!vbEstChampColTable(nullptr)) ExecutePCode(ETAT_EVE_ENTREE);
    if (nRelease() == 0) return false;
    m_byStatut1 &= static_cast<uint8_t>(~STATUT1_EN_CODE_ENTREE);
    if (env.stGetRepriseSaisie().pclObjet) return false;
    _RestaureLastParamRepriseSaisie(stSauve);
    return true;
}

bool CChamp::_bExecuteCodeSortie() {
    IEnvironnementObjet& env = s_Environnement();
    const STSauvePRS stSauve = _stRazLastParamRepriseSaisie();
    m_byStatut1 |= STATUT1_EN_CODE_SORTIE;
    AddRef();
    if (!vbEstChampColTable(nullptr)) ExecutePCode(ETAT_EVE_SORTIE);
    if (nRelease() == 0) return false;
    m_byStatut1 &= static_cast<uint8_t>(~STATUT1_EN_CODE_SORTIE);
    const STSauvePRS stCode = env.stGetRepriseSaisie();
    if (stCode.pclObjet) {
        if (bIsVisible()) return false;
        return stCode.nCommande != 1;
    }
    _RestaureLastParamRepriseSaisie(stSauve);
    return true;
}

void CChamp::_AvantExecCodeModif() {
    // A looper or column container that drives the control is told first;
    // none drives one yet.
}

// ---------------------------------------------------------------------------
// Mouse

void CChamp::vOnMouseOver() { ExecutePCode(ETAT_EVE_SURVOL_ENTREE); }

void CChamp::vOnMouseLeave() {
    CRefChampEtat clRef(this);
    ExecutePCode(ETAT_EVE_SURVOL_SORTIE);
}

bool CChamp::vbPossedePCodeEntreOuSortieSurvol() {
    return bPCodeEstUtilise(ETAT_EVE_SURVOL_ENTREE) || bPCodeEstUtilise(ETAT_EVE_SURVOL_SORTIE);
}

bool CChamp::bMouseOver() {
    if (m_byStatut1 & STATUT1_DESSIN_ZR) return false;
    return (m_byStatut1 & STATUT1_SOURIS_DESSUS) != 0;
}

bool CChamp::bDessinChangeAuSurvol() { return (bIsEnabled() || bIHaveFocus()) && _vbStyleChangeAuSurvol(); }

// ---------------------------------------------------------------------------
// Double click

void CChamp::_ExecCodeBoutonDoubleClic() {
    const CSTRStandard& clNom = clGetNomDoubleClic();
    if (clNom.bEstVide() || !m_pclFenPrincipale) return;
    CObjetAPCodeOBJ* pclBouton = m_pclFenPrincipale->vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
    if (!pclBouton) {
        LeveWarningExecChamp(PORTEE_WARNING_OBJET, ETAT_WRN_BOUTON_DOUBLE_CLIC_ABSENT, clNom.pszGet());
        return;
    }
    CFenCommun* pclFenBouton = pclBouton->pclGetFenCommunBase();
    if (!pclFenBouton || pclFenBouton->bIsGrayed()) return;
    pclFenBouton->ExecutePCode(ETAT_EVE_CLIC);
}
