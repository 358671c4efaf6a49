// The windows of an application as a tree: parents, children and sisters;
// the message loop each open window belongs to and its transfer; the count
// of modal windows open below a window; the cascade of a second instance
// opened at the same place; the code a parent runs when a child closes; the
// application activation codes; popups; and the current plane.
#include <QtWidgets/QWidget>

#include <cwchar>
#include <vector>

#include "base/abi/IVM.h"
#include "base/objects/Tenue.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/CIFenPrincipale.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IFenPrincipale.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/MaFenetreFille.h"
#include "gui/objet/IObjetAPCode.h"

namespace {

constexpr eID_FEN_TRAITEMENT FILLES_EVE_FERMETURE_FILLE = static_cast<eID_FEN_TRAITEMENT>(177);
constexpr eID_FEN_TRAITEMENT FILLES_EVE_ACTIVATION_APPLI = static_cast<eID_FEN_TRAITEMENT>(220);
constexpr eID_FEN_TRAITEMENT FILLES_EVE_DESACTIVATION_APPLI = static_cast<eID_FEN_TRAITEMENT>(221);
// The cascade step of a second instance, in design units.
constexpr int FILLES_PAS_CASCADE = 26;
// No parent chain is longer than this (SetParent refuses direct loops; a
// longer loop would be a caller's fault that must not hang the walk).
constexpr int FILLES_PROFONDEUR_MAX = 4096;

std::vector<CFenPrincipale*> tabFillesOuvertes(CFenPrincipale* pclSauf) {
    std::vector<CFenPrincipale*> tab;
    if (gpclExe) gpclExe->GetListeFenetreOuverte(tab, pclSauf);
    return tab;
}

}  // namespace

CFenPrincipale::STFilles::~STFilles() {
    if (bRefBoucle && pclBoucle) pclBoucle->nRelease();
}

// ---------------------------------------------------------------------------
// The tree

CFenPrincipale* CFenPrincipale::pclFind1stSoeurModale() {
    for (CFenPrincipale* pcl : tabFillesOuvertes(this))
        if (pcl->m_stFilles.pclBoucle == m_stFilles.pclBoucle) return pcl;
    return nullptr;
}

CFenPrincipale* CFenPrincipale::pclFind1stSoeur() {
    if (!m_pclFenParente) return nullptr;
    for (CFenPrincipale* pcl : tabFillesOuvertes(this))
        if (pcl->m_pclFenParente == m_pclFenParente) return pcl;
    return nullptr;
}

CFenPrincipale* CFenPrincipale::pclFind1stFille() {
    for (CFenPrincipale* pcl : tabFillesOuvertes(this))
        if (pcl->m_pclFenParente == this) return pcl;
    return nullptr;
}

void CFenPrincipale::SetParent(CFenPrincipale* pclParent) {
    if (pclParent == m_pclFenParente || pclParent == this) return;
    if (pclParent && pclParent->pclGetFenParente() == this) return;
    m_pclFenParente = pclParent;
}

void CFenPrincipale::SetParent(IFenPrincipale* piParent) {
    SetParent(piParent ? piParent->pclGetFenPrincipale() : nullptr);
}

void* CFenPrincipale::__hGetHwndParentOuvre() { return gpclExe ? gpclExe->hGetHandleParentSuivant() : nullptr; }

void CFenPrincipale::FermeToutesLesFilles() {
    if (gpclExe) gpclExe->FermeToutesLesFillesDe(this);
}

void CFenPrincipale::FermeFen() { Ferme(nullptr); }

CFenPrincipale* CFenPrincipale::spclGetFenetreFromHwnd(QWidget* pWidget) {
    CFenQT* pcl = pWidget ? CFenQT::pclGetWindowFromWidget(pWidget) : nullptr;
    auto* pclCommun = dynamic_cast<CFenCommun*>(pcl);
    if (!pclCommun || pclCommun->nGetIDObjet() != 1) return nullptr;
    return dynamic_cast<CFenPrincipale*>(pclCommun);
}

// ---------------------------------------------------------------------------
// Message loops and modal descendants

void CFenPrincipale::ChangeMessageLoop(CFenPrincipale* pclAncien, CFenPrincipale* pclNouveau) {
    if (!pclAncien || !pclNouveau || pclAncien == pclNouveau) return;
    // Every reference is taken on the new loop before any is given back on
    // the old one: the last release may destroy the old window.
    std::vector<CFenPrincipale*> tab;
    for (CFenPrincipale* pcl : tabFillesOuvertes(nullptr))
        if (pcl->m_stFilles.pclBoucle == pclAncien) tab.push_back(pcl);
    int nARelacher = 0;
    for (CFenPrincipale* pcl : tab) {
        STFilles& st = pcl->m_stFilles;
        if (st.bRefBoucle) ++nARelacher;
        st.pclBoucle = pclNouveau;
        st.bRefBoucle = pcl != pclNouveau ? 1 : 0;
        if (st.bRefBoucle) pclNouveau->AddRef();
    }
    pclNouveau->m_stFilles.nPossessionBoucle = pclAncien->m_stFilles.nPossessionBoucle;
    pclAncien->m_stFilles.nPossessionBoucle = 0;
    while (nARelacher-- > 0) pclAncien->nRelease();
}

void CFenPrincipale::Dispatch_NewFenPrinpale() {
    if (bChargementSpecial()) return;
    STFilles& st = m_stFilles;
    if (!st.pclBoucle) return;
    if (st.pclBoucle != this && !st.bRefBoucle) {
        st.pclBoucle->AddRef();
        st.bRefBoucle = 1;
    }
    ++st.pclBoucle->m_stFilles.nPossessionBoucle;
}

void CFenPrincipale::IncrementeNbFilleModale() {
    ++m_stFilles.nModaleSoiMeme;
    int n = 0;
    for (CFenPrincipale* pcl = this; pcl && n < FILLES_PROFONDEUR_MAX; pcl = pcl->m_pclFenParente, ++n)
        ++pcl->m_stFilles.nNbFilleModale;
}

void CFenPrincipale::DecrementeNbFilleModale() {
    --m_stFilles.nModaleSoiMeme;
    int n = 0;
    for (CFenPrincipale* pcl = this; pcl && n < FILLES_PROFONDEUR_MAX; pcl = pcl->m_pclFenParente, ++n)
        --pcl->m_stFilles.nNbFilleModale;
}

bool CFenPrincipale::bFilleDirecteModaleOuverte() {
    if (m_stFilles.nNbFilleModale <= 0) return false;
    // What each child counts below itself: a modal child counts itself too,
    // and that window is open directly below this one.
    int nFilles = 0;
    for (CFenPrincipale* pcl : tabFillesOuvertes(this))
        if (pcl->m_pclFenParente == this)
            nFilles += pcl->m_stFilles.nNbFilleModale - pcl->m_stFilles.nModaleSoiMeme;
    return m_stFilles.nNbFilleModale > nFilles;
}

// ---------------------------------------------------------------------------
// Opening over another window

void CFenPrincipale::_GetListeSoeurDeMemeNom(std::vector<CFenPrincipale*>* ptab) {
    if (!ptab) return;
    const wchar_t* pszNom = pszGetName() ? pszGetName() : L"";
    for (CFenPrincipale* pcl : tabFillesOuvertes(this)) {
        if (pcl->m_stFilles.pclBoucle != m_stFilles.pclBoucle || !pcl->bIsVisible()) continue;
        const wchar_t* pszAutre = pcl->pszGetName() ? pcl->pszGetName() : L"";
        if (std::wcscmp(pszNom, pszAutre) == 0) ptab->push_back(pcl);
    }
}

bool CFenPrincipale::_bFenetreExistAtPos(const std::vector<CFenPrincipale*>& tab, const tagRECT& rc) {
    for (CFenPrincipale* pcl : tab) {
        tagRECT rcFen{0, 0, 0, 0};
        pcl->GetCadreExterne(&rcFen);
        if (rcFen.left == rc.left && rcFen.top == rc.top) return true;
    }
    return false;
}

bool CFenPrincipale::_bDecaleRectOuverture2emeInstance(tagRECT* prc, unsigned nOptions) {
    if (!prc || bEstPopup()) return false;
    std::vector<CFenPrincipale*> tab;
    if (nOptions & 1) {
        if (eGetModeOuverture() != eOuvreDefaut) return false;
        _GetListeSoeurDeMemeNom(&tab);
    } else {
        tab = tabFillesOuvertes(this);
    }
    if (!_bFenetreExistAtPos(tab, *prc)) return false;
    int nPas = nConvertKVVersAPI(FILLES_PAS_CASCADE);
    if (nOptions & 4) nPas = -nPas;
    // Each step lands on a new corner: the listed windows can hold at most
    // as many corners as there are windows.
    for (size_t i = 0; i <= tab.size(); ++i) {
        prc->left += nPas, prc->right += nPas;
        prc->top += nPas, prc->bottom += nPas;
        if (!_bFenetreExistAtPos(tab, *prc)) break;
    }
    return true;
}

bool CFenPrincipale::_bMaximiseOuverture() {
    if (!m_piVMFenetre) return false;
    if (m_stFilles.eMaximiseOuverture == 2) return false;
    return m_stFilles.eMaximiseOuverture == 1 || eGetModeOuverture() == 4;
}

// ---------------------------------------------------------------------------
// Codes run for other windows and for the application

bool CFenPrincipale::_bExecutePcodeFermetureFenFilleDansParent() {
    CFenPrincipale* pclParent = m_pclFenParente;
    // 1. A modal child answers its parent through its return value instead.
    if (!m_stFilles.bNotifieParent || bOuvertModal() || !pclParent || !pclParent->bVivant() ||
        pclParent->m_stFilles.bInCodeFermetureFille || !pclParent->piGetVMFenetre())
        return true;
    // 2.
    CTenue<CFenPrincipale> clTenue(this);
    CTenue<CFenPrincipale> clTenueParent(pclParent);
    // 3. The object through which the parent's code sees the closing child.
    auto* pclFille = new CMaFenetreFille(this);
    void* piFille = pclFille->PIGetInterface();
    IObjetAPCode* piCible = piFille ? dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(piFille)) : nullptr;
    // 4. The machine is the parent's for the whole call: its code may end
    // the parent's context.
    IVM* piVM = pclParent->piGetVMFenetre();
    piVM->nPrendVM();
    piVM->DebutCadreAppel();
    piVM->SetFenetreFilleCourante(pclFille, piCible);
    pclParent->m_stFilles.bInCodeFermetureFille = 1;
    pclParent->ExecutePCode(FILLES_EVE_FERMETURE_FILLE);
    pclParent->m_stFilles.bInCodeFermetureFille = 0;
    piVM->SetFenetreFilleCourante(nullptr, nullptr);
    piVM->FinCadreAppel();
    piVM->nRelacheVM();
    if (piFille) static_cast<CIObjetAPCodeOBJ*>(piFille)->vRelease();
    pclFille->nRelease();
    // 5. A parent that went during the code is forgotten.
    if (!pclParent->bVivant()) m_pclFenParente = nullptr;
    return bVivant();
}

void CFenPrincipale::ExecuteCodeActivationAppli() {
    CTenue<CFenPrincipale> clTenue(this);
    ExecutePCode(FILLES_EVE_ACTIVATION_APPLI);
}

void CFenPrincipale::ExecuteCodeDesactivationAppli() {
    CTenue<CFenPrincipale> clTenue(this);
    ExecutePCode(FILLES_EVE_DESACTIVATION_APPLI);
}

// ---------------------------------------------------------------------------
// Popups

void CFenPrincipale::SetAsPopup(CObjetAPCodeOBJ* pclSource, unsigned nOptions, CObjetAPCodeOBJ* pclAncre) {
    m_stFilles.pclSourcePopup = pclSource;
    m_stFilles.nOptionsPopup = nOptions;
    SetPopup(true);
    m_stFilles.pclAncrePopup = pclAncre ? pclAncre : pclSource;
}

IObjetAPCodeOBJ* CFenPrincipale::pIGetChampPopUp(int) {
    CObjetAPCodeOBJ* pcl = m_stFilles.pclAncrePopup ? m_stFilles.pclAncrePopup : m_stFilles.pclSourcePopup;
    void* pi = pcl ? pcl->PIGetInterface() : nullptr;
    return pi ? static_cast<IObjetAPCodeOBJ*>(static_cast<CIObjetAPCodeOBJ*>(pi)) : nullptr;
}

// ---------------------------------------------------------------------------
// Planes

void CFenPrincipale::ChangePlanActif(int nPlan) {
    const int nAvant = nGetPlanCourant();
    if (nPlan == nAvant) return;
    // The drawing is locked while the controls follow, and given back as it
    // was: a lock left on would freeze every later repaint of the window.
    const bool bVerrouAvant = bGetLockWindowUpdate();
    SetLockWindowUpdate(1, 0);
    SetPlanCourant(nPlan);
    {
        const CChampsTenus clChamps(*this);
        for (CChamp* pcl : clChamps)
            if (pcl->bVivant() && pcl->bDansUnPlan(CChamp::PLAN_AVEC_ONGLET))
                pcl->onChangePlanFenetre(nAvant, nPlan, 1, nullptr);
    }
    if (!bVerrouAvant && bVivant()) SetLockWindowUpdate(0, 0);
}

CPlan* CFenPrincipale::pclGetPlanFromName(const CNomStandard& clNom) {
    return m_pclPlans ? m_pclPlans->pclGetObjetPlanFromName(clNom.pszGetNom()) : nullptr;
}
