// The window's controls at run time: the list of every control of the
// window at any depth, the walks and broadcasts over it, deleting a control
// created at run time, and the last pass over the controls before the
// window is destroyed.
#include <algorithm>
#include <deque>
#include <vector>

#include "base/abi/IVM.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/menu/Menu.h"
#include "gui/objet/IObjetAPCode.h"

namespace {

// The end notice told to the machine when the object whose code runs goes.
constexpr int nFIN_OBJET_SUPPRIME = 12;
// The cause of a focus moved off a deleted control.
constexpr int nCAUSE_FOCUS_SUPPRESSION = 6;


// Controls held (one reference each) for the life of the object, so that a
// walk stays valid while controls leave the window.
class CChampsRetenus {
public:
    template <typename TListe>
    explicit CChampsRetenus(const TListe& tab) : m_tab(tab.begin(), tab.end()) {
        for (CChamp* pcl : m_tab) pcl->AddRef();
    }
    ~CChampsRetenus() {
        for (CChamp* pcl : m_tab) pcl->nRelease();
    }
    CChampsRetenus(const CChampsRetenus&) = delete;
    CChampsRetenus& operator=(const CChampsRetenus&) = delete;
    std::vector<CChamp*>::const_iterator begin() const { return m_tab.begin(); }
    std::vector<CChamp*>::const_iterator end() const { return m_tab.end(); }

private:
    std::vector<CChamp*> m_tab;
};

// Hands each option of a menu to the window's internal visitor.
class CVisiteurOptionVersObjet final : public COptionMenu::IVisiteurOption {
public:
    explicit CVisiteurOptionVersObjet(CFenPrincipale::IVisiteurObjInterne* piVisiteur) : m_piVisiteur(piVisiteur) {}
    void vVisite(COptionMenu* pclOption) override {
        if (pclOption) m_piVisiteur->vVisite(pclOption);
    }

private:
    CFenPrincipale::IVisiteurObjInterne* m_piVisiteur;
};

// Every object of the window gets the member function with its integers.
class CVisiteurAllObjFen final : public CFenPrincipale::IVisiteurObjInterne {
public:
    CVisiteurAllObjFen(void (CObjetAPCodeOBJ::*pfn)(int, int), int n1, int n2) : m_pfn(pfn), m_n1(n1), m_n2(n2) {}
    void vVisite(CObjetAPCodeOBJ* pclObjet) override { (pclObjet->*m_pfn)(m_n1, m_n2); }

private:
    void (CObjetAPCodeOBJ::*m_pfn)(int, int);
    int m_n1, m_n2;
};

// Every visited object handed to an outside visitor as its interface.
class CVisiteurObjPourIExport final : public CFenPrincipale::IVisiteurObjInterne {
public:
    explicit CVisiteurObjPourIExport(CFenPrincipale::IVisiteurObjetAPcode* piVisiteur) : m_piVisiteur(piVisiteur) {}
    void vVisite(CObjetAPCodeOBJ* pclObjet) override {
        if (IObjetAPCodeOBJ* pi = pclObjet->PIGetObjetAPCodeOBJ()) m_piVisiteur->veVisiteObj(pi);
    }

private:
    CFenPrincipale::IVisiteurObjetAPcode* m_piVisiteur;
};

}  // namespace

// ---------------------------------------------------------------------------
// The list of all controls

void CFenPrincipale::DeclareChamp(CChamp* pclChamp, unsigned /*nFlags*/) {
    if (!pclChamp || bChampDeclare(pclChamp)) return;
    m_tabDeclares.push_back(pclChamp);
    m_ensDeclares.bAjoute(pclChamp);
}

void CFenPrincipale::UnDeclareChamp(CChamp* pclChamp) {
    if (m_pclChampFocus == pclChamp) m_pclChampFocus = nullptr;
    if (pclChamp && m_pclObjetSuivant == static_cast<CObjetAPCodeOBJ*>(pclChamp)) m_pclObjetSuivant = nullptr;
    // The focus records never point at a control that has left.
    if (m_pclChampFocusPrecedent == pclChamp) m_pclChampFocusPrecedent = nullptr;
    if (m_pclChampMenuContextuel == pclChamp) m_pclChampMenuContextuel = nullptr;
    UnDeclareChampEnDestructrionChamp(pclChamp);
}

void CFenPrincipale::UnDeclareChampEnDestructrionChamp(CChamp* pclChamp) {
    if (!bChampDeclare(pclChamp)) return;
    // The ends first: a window's controls leave in the order they came (or
    // the last one made goes), found and taken out without moving others.
    if (m_tabDeclares.front() == pclChamp) {
        m_tabDeclares.pop_front();
    } else if (m_tabDeclares.back() == pclChamp) {
        m_tabDeclares.pop_back();
    } else {
        const auto it = std::find(m_tabDeclares.begin(), m_tabDeclares.end(), pclChamp);
        if (it != m_tabDeclares.end()) m_tabDeclares.erase(it);
    }
    m_ensDeclares.Supprime(pclChamp);
}

bool CFenPrincipale::bChampDeclare(CChamp* pclChamp) const {
    // The list is emptied as a whole when the window is read again.
    if (m_ensDeclares.size() != m_tabDeclares.size())
        m_ensDeclares.Refait(m_tabDeclares.begin(), m_tabDeclares.end());
    return m_ensDeclares.bContient(pclChamp);
}

CChamp* CFenPrincipale::pclGetChampDeclare(int i) const {
    return i >= 0 && i < nGetNbChampDeclare() ? m_tabDeclares[static_cast<size_t>(i)] : nullptr;
}

void CFenPrincipale::ChangePositionChamp(CChamp* pclChamp, int nPosition, int eOrdre) {
    if (!pclChamp) return;
    if (eOrdre == ORDRE_ZORDER) {
        CChamp::sRegleSuperpositions();
        pclChamp->_SetZOrderInternal(nPosition, 1);
        return;
    }
    // The creation order: nothing when the control already holds that place.
    CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
    (pclConteneur ? pclConteneur : this)->ChangeOrdreCreation(pclChamp, nPosition);
}

// ---------------------------------------------------------------------------
// Walks and broadcasts

void CFenPrincipale::DoSurToutLesChamp(void (CChamp::*pfn)()) {
    if (!pfn) return;
    for (CChamp* pcl : CChampsRetenus(m_tabDeclares)) (pcl->*pfn)();
}

void CFenPrincipale::DoSurToutLesObjetAPCode1I4I4(void (CObjetAPCodeOBJ::*pfn)(int, int), int n1, int n2) {
    if (!pfn) return;
    CVisiteurAllObjFen clVisiteur(pfn, n1, n2);
    VisiteToutInterne(&clVisiteur, VISITE_TOUT);
}

void CFenPrincipale::VisiteToutInterne(IVisiteurObjInterne* piVisiteur, int eMode) {
    if (!piVisiteur) return;
    if (eMode != VISITE_CHAMPS_ET_OPTIONS) {
        piVisiteur->vVisite(static_cast<CFenCommun*>(this));
        if (eMode == VISITE_FEN_ET_MENU) {
            if (m_clMenus.pclPrincipal) piVisiteur->vVisite(m_clMenus.pclPrincipal);
            return;
        }
    }
    for (CChamp* pcl : CChampsRetenus(m_tabDeclares)) piVisiteur->vVisite(pcl);
    CVisiteurOptionVersObjet clOptions(piVisiteur);
    if (m_clMenus.pclPrincipal) m_clMenus.pclPrincipal->VisiteTout(&clOptions, eMode != VISITE_CHAMPS_ET_OPTIONS);
    // A copy: a visitor may add or delete context menus.
    const std::vector<CMenu*> tabMenus = m_clMenus.tabContextuels;
    for (CMenu* pclMenu : tabMenus) pclMenu->vAddRef();
    for (CMenu* pclMenu : tabMenus) pclMenu->VisiteTout(&clOptions, true);
    for (CMenu* pclMenu : tabMenus) pclMenu->vRelease();
}

int CFenPrincipale::VisiteTout(void* piVisiteur, int eMode) {
    if (!piVisiteur) return 0;
    CVisiteurObjPourIExport clVisiteur(static_cast<IVisiteurObjetAPcode*>(piVisiteur));
    VisiteToutInterne(&clVisiteur, eMode);
    return 1;
}

void CFenPrincipale::ResetValueAllChamp(unsigned nOptions) {
    // A control hosted by a looper or a table column takes its value from
    // its host's row: the host resets it.
    for (CChamp* pcl : CChampsRetenus(m_tabDeclares))
        if (!pcl->piGetZROuColConteneurParentNoRef()) pcl->vbResetValue(static_cast<int>(nOptions));
}

void CFenPrincipale::UpdateWindowAllChamp() { DoSurToutLesChamp(&CChamp::UpdateWindow); }

void CFenPrincipale::vResetLienNQ() {
    for (CChamp* pcl : CChampsRetenus(m_tabDeclares)) pcl->vResetLienNQ();
}

void CFenPrincipale::onModifDeviseAffParDefaut() { DoSurToutLesChamp(&CChamp::vonModifDeviseAffParDefaut); }

void CFenPrincipale::SignaleModifChamp(CChamp* /*pclChamp*/) { SetModifie(1); }

CObjetAPCodeOBJ* CFenPrincipale::pclGetObjetFenFromNomCompletWithVM(const wchar_t* pszNom, IVM* piVM) {
    // The machine resolves full names (the window's own when none is given).
    if (!piVM) piVM = piGetVMFenetre();
    if (!piVM || !pszNom || !*pszNom) return nullptr;
    IObjetAPCode* piObjet = piVM->piGetObjetParNomComplet(pszNom);
    return piObjet ? piObjet->vpclGetObjetAPCodeOBJ() : nullptr;
}

CChamp* CFenPrincipale::pclGetChampRuban() {
    for (CChamp* pcl : m_tabDeclares)
        if (pcl->vpclCastToChampRuban()) return pcl;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Deleting a control created at run time

void CFenPrincipale::DelChampExec(CChamp* pclChamp) {
    if (!pclChamp) return;
    // 1. Nothing is freed while the deletion runs: the control, and for an
    //    internal window control every control inside it.
    pclChamp->AddRef();
    const bool bFI = pclChamp->bEstFenetreInterne();
    std::vector<CChamp*> tabFils;
    if (bFI) {
        CTTableauPtr<CChamp> tab;
        pclChamp->vGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i)
            if (tab[i] && tab[i] != pclChamp) tabFils.push_back(tab[i]);
    }
    {
        CChampsRetenus clFils(tabFils);
        // 2. The machine hears first that the object whose code runs goes.
        if (OBJ_pclGetObjetCodeEnCours() == static_cast<CObjetAPCodeOBJ*>(pclChamp)) {
            IVM* piVM = m_piVMFenetre ? m_piVMFenetre : pclChamp->piGetVM();
            if (piVM) piVM->NotifieFin(nFIN_OBJET_SUPPRIME);
        }
        // 3. The context menus the inner window brought go back.
        if (bFI) SupprimeMenuContextuelDeFenInterne(pclChamp);
        // 4. The focus leaves it.
        CChamp* pclFocus = m_pclChampFocus;
        if (pclFocus && (pclFocus == pclChamp || pclChamp->bPossedeChampProfondeur(pclFocus)))
            m_pclChampFocus = nullptr;
        // 5. Its own run-time children.
        pclChamp->vDeleteAllChildExec();
        // 6. What points at it.
        SupprimeRefOnDelChampExec(pclChamp, pclFocus, 0);
        // 7. Out of its container with every control inside it, unless it is
        //    a model that only draws a view.
        CConteneurChamp* pclConteneurFils = pclChamp->vpclGetConteneurFils();
        if (!(pclConteneurFils && pclConteneurFils->vbEstPourDessinVue())) {
            CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
            (pclConteneur ? pclConteneur : this)->DelChampRecursif(pclChamp);
        }
        // 8. Its widget.
        if (pclChamp->bVivant()) static_cast<CFenQT*>(pclChamp)->Destroy();
        // 9. The references of step 1.
    }
    pclChamp->nRelease();
}

void CFenPrincipale::SupprimeRefOnDelChampExec(CChamp* pclChamp, CChamp* pclFocus, int /*nOptions*/) {
    if (!pclChamp) return;
    if (pclFocus && (pclFocus == pclChamp || pclChamp->bPossedeChampProfondeur(pclFocus))) {
        // The next control after the one that goes takes the focus.
        CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
        (pclConteneur ? pclConteneur : this)->DonneFocusSuivantCause(pclChamp, nCAUSE_FOCUS_SUPPRESSION);
    }
    if (m_pclChampFocus == pclChamp) m_pclChampFocus = nullptr;
    if (m_pclChampFocusPrecedent == pclChamp) m_pclChampFocusPrecedent = nullptr;
    if (m_pclObjetSuivant == static_cast<CObjetAPCodeOBJ*>(pclChamp)) m_pclObjetSuivant = nullptr;
    if (gpclExe) {
        if (gpclExe->pclGetChampContextuel() == static_cast<CObjetAPCodeOBJ*>(pclChamp))
            gpclExe->SetChampContextuelExe(L"", nullptr);
        if (gpclExe->pclGetObjetFocusParCode() == static_cast<CObjetAPCodeOBJ*>(pclChamp))
            gpclExe->SetObjetFocusParCode(nullptr);
    }
    VideChacheVM();
}

// ---------------------------------------------------------------------------
// The pass before the window is destroyed

void CFenPrincipale::_PreDestroyChamp() {
    m_bEnPreDestruction = 1;
    {
        // A copy, each held: a control that leaves during the pass is still
        // called once and freed only after the pass.
        CChampsRetenus clChamps(m_tabDeclares);
        for (CChamp* pcl : clChamps) pcl->vPreDestroy();
    }
    m_bEnPreDestruction = 0;
}
