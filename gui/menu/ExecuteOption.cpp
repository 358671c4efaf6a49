// Running a menu option: the contextual control's automatic options, the
// checks before anything runs, the focus hand-over, the procedure attached
// at run time or the option's selection code in the chosen code context,
// the menu handler when the option has no code, and the focus control's
// re-entry afterwards.
//
// Every path that runs code holds the object the menu was opened on: the
// code may close the window, and nothing is then done on that object.
#include <atomic>

#include "base/abi/IVM.h"
#include "base/abi/ITestFactory.h"
#include "gui/application/Exe.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"

namespace {
// The pointer to the table is kept, not a copy, so the table must stay in place as long as it is
// installed. It is null until then, and readers test both the table and the function they want
// before calling.
std::atomic<const COptionMenu::STCrochetsExecution*> gpstCrochetsExecution{nullptr};

// Focus-free predefined actions of the selection code: the focus control is
// not asked to let the focus go.
bool bActionSansFocus(int nAction) { return nAction == 9 || nAction == 10 || nAction == 11; }

// The focus control re-enters with this cause after the option ran.
constexpr int nCAUSE_APRES_OPTION = 7;

// Object type of a control template.
constexpr int nID_MODELE_DE_CHAMP = 43;

ITestFactory* piTestFactory() { return gpclExe ? gpclExe->piGetTestFactory() : nullptr; }

// Goes through the application's table of windows; null when the window is null or the table gives
// no object for it.
CFenCommun* pclFenCommunDe(CFenPrincipale* pclFen) {
    CObjetAPCodeOBJ* pcl = pclFen ? CExe::s_Fenetres().pclGetObjet(pclFen) : nullptr;
    return pcl ? pcl->pclGetFenCommunBase() : nullptr;
}

IVM* piVMDeFenetre(CFenPrincipale* pclFen) { return pclFen ? CExe::s_Fenetres().piGetVM(pclFen) : nullptr; }

// Ends the measurement whatever path the run takes.
class CMesureOption {
public:
    explicit CMesureOption(COptionMenu* pclOption) { m_clTelemetrie.DebutEveEtTrt(pclOption, 2, 0, 32); }
    // Not copyable: a second instance would end the same measurement twice.
    CMesureOption(const CMesureOption&) = delete;
    CMesureOption& operator=(const CMesureOption&) = delete;
    ~CMesureOption() { m_clTelemetrie.Fin(); }

private:
    CTelemetrieObj m_clTelemetrie;
};
}  // namespace

void COptionMenu::s_SetCrochetsExecution(const STCrochetsExecution* pst) { gpstCrochetsExecution.store(pst); }
const COptionMenu::STCrochetsExecution* COptionMenu::s_pstGetCrochetsExecution() {
    return gpstCrochetsExecution.load();
}

void COptionMenu::SetMethodeDynamique(IAppelMethode* piMethode) { m_clMethode.Set(piMethode); }

// The value is copied, so the caller may drop its own afterwards. Null removes the parameter, and
// the procedure is then called with the option alone.
void COptionMenu::SetParamMethodeDynamique(const CAny* pclValeur) {
    m_pclParamMethode = pclValeur ? std::make_unique<CAny>(*pclValeur) : nullptr;
}

// The target's previous procedure and parameter are replaced even when this option has none, in
// which case the target ends up with none either.
void COptionMenu::vCopieTo_MethodeDynamique(COptionMenu* pclCible) {
    if (!pclCible || pclCible == this) return;
    pclCible->SetMethodeDynamique(m_clMethode.get());
    pclCible->SetParamMethodeDynamique(m_pclParamMethode.get());
}

// Entries are paired by position, so they are handled only when the target is another menu with
// the same number of entries: from three entries to two, just the menu's own procedure is copied.
// Submenus repeat the same test at their level through the virtual call.
void CMenu::vCopieTo_MethodeDynamique(COptionMenu* pclCible) {
    CMenu* pclMenuCible = pclCible ? pclCible->vpclGetMenu() : nullptr;
    if (pclMenuCible && pclMenuCible != this && pclMenuCible->nGetNbOption() == nGetNbOption()) {
        for (int i = 0; i < nGetNbOption(); ++i) {
            COptionMenu* pclSource = pclGetOption(i);
            if (pclSource) pclSource->vCopieTo_MethodeDynamique(pclMenuCible->pclGetOption(i));
        }
    }
    COptionMenu::vCopieTo_MethodeDynamique(pclCible);
}

// In a contextual menu opened from an internal window, that window's machine comes first if it is
// alive and has one. Otherwise the option's window decides, and its answer is returned even when
// null; the application's machine serves options without a window.
IVM* COptionMenu::piGetVM() {
    if (bDansMenuContextuel() && m_pclFenInterneSource) {
        CFenCommun* pclSource = m_pclFenInterneSource->pclGetFenCommunBase();
        if (pclSource && pclSource->bVivant()) {
            if (IVM* piVM = pclSource->piGetVM()) return piVM;
        }
    }
    if (m_pclFenetre) return piVMDeFenetre(m_pclFenetre);
    return gpclExe ? gpclExe->piGetVM() : nullptr;
}

// Returns 1 when the contextual control has dealt with the option or when the option is greyed,
// and 0 in the other cases, including after its code has run: 0 does not mean failure.
int COptionMenu::ExecuteOption() {
    CFenPrincipale* pclFen = m_pclFenetre;
    if (!pclFen) return 0;
    const STCrochetsExecution* pst = gpstCrochetsExecution.load();
    CFenCommun* pclChampCtx =
        pst && pst->pfnPrendChampContextuel ? pst->pfnPrendChampContextuel(pclFen) : nullptr;
    if (pclChampCtx && pclChampCtx->vbGestionMenuCtxAuto(m_wID)) return 1;
    // Tested again because the contextual control's treatment has run in between and the option
    // may have lost its window.
    if (!m_pclFenetre) return 0;
    if (vbEstGrise()) return 1;
    if (!m_bVisible) return 0;
    if (ITestFactory* pi = piTestFactory()) pi->OptionChoisie(m_wID, pszGetName());
    // The contextual control found at the start is the object of the run; without one it is the
    // window's own object.
    CFenCommun* pclObjet = pclChampCtx ? pclChampCtx : pclFenCommunDe(m_pclFenetre);
    if (pclObjet) ExecuteCodeMenu(pclObjet);
    return 0;
}

void COptionMenu::ExecuteCodeMenu(CFenCommun* pclObjet) {
    CFenPrincipale* pclFen = pclObjet ? pclObjet->pclGetFenPrincipale() : nullptr;
    if (!pclFen) return;
    // Noted before any code runs, so that _PostExecActionMenu can tell whether the active window
    // has changed.
    CFenPrincipale* pclFenActive = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    // The option itself may be released by its code (a menu rebuilt): it
    // is held for the run.
    AddRef();
    // Declared before the measurement so that it is destroyed after it: the measurement, which was
    // given the option, ends before the option's reference is dropped, on every return.
    struct CTientOption {
        COptionMenu* p;
        ~CTientOption() { p->nRelease(); }
    } clTientOption{this};
    CMesureOption clMesure(this);
    if (ITestFactory* pi = piTestFactory()) pi->OptionChoisie(m_wID, pszGetName());

    const STCrochetsExecution* pst = gpstCrochetsExecution.load();
    CFenCommun* pclFocus = pst && pst->pfnGetChampFocus ? pst->pfnGetChampFocus(pclFen) : nullptr;
    // With no focus control kept, it is neither asked to let the focus go here nor re-entered
    // after the run.
    if (bActionSansFocus(eGetActionPredefiniSurPCode(nEVE_SELECTION))) {
        pclFocus = nullptr;
    } else if (pclFocus && pclFocus->bVivant() && !pclFocus->_vbAccepteSortie()) {
        return;
    }

    // The new reference is taken before the old object is released: both may be the same object,
    // which could otherwise be freed in between. m_pclObjetExecution owns this reference until
    // _LibereObjetExecution.
    pclObjet->AddRef();
    _LibereObjetExecution();
    m_pclObjetExecution = pclObjet;
    pclObjet->vOnPreExecActionOptionMenu();

    // A procedure attached at run time replaces both the selection code and the menu handler.
    if (m_clMethode.get()) {
        _ExecuteMethodeDynamique();
        _PostExecActionMenu(pclFenActive, pclFocus, pclFen);
        return;
    }

    IVM* piVM = _piGetVMExecCodeOption(pclFen, pclObjet);
    if (!piVM) {
        // Nothing runs: the option does not keep the object past the run.
        _LibereObjetExecution();
        return;
    }
    // A second reference, local to this call: the one in m_pclObjetExecution is dropped early if
    // the code runs this same option again. When it is not taken, the object is not touched after
    // the code.
    const bool bTenu = pclObjet->nGetRefFen() != 0;
    if (bTenu) pclObjet->AddRef();
    piVM->nPrendVM();
    ::ExecutePCode(CExecutionPCode(piVM), nEVE_SELECTION, this, 0, nullptr, nullptr);

    if (bTenu && pclObjet->bVivant()) {
        // Asked of the machine that ran the option: the handler is called when that machine has no
        // selection code for it.
        if (!piVM->bCodeExiste(qwGetID(), nEVE_SELECTION, vpiGetTraitementChamp())) {
            CTString sChemin;
            GetPathShortcut55(sChemin);
            void* piInterface = PIGetInterface();
            // The void pointer is first cast back to its interface type, since dynamic_cast cannot
            // start from void. The reference obtained with it is given back after the handler.
            IObjetAPCode* piOption =
                piInterface ? dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(piInterface)) : nullptr;
            piVM->bExecuteGestionnaireMenu(piOption, L"*M*", sChemin.pszGet(), m_wID);
            if (piInterface) static_cast<CIObjetAPCodeOBJ*>(piInterface)->vRelease();
        }
        if (!pclObjet->bVivant()) {
            // Closed by the menu handler: nothing more on it.
            piVM->nRelacheVM();
            _LibereObjetExecution();
        } else {
            // The focus control is re-entered before the machine is let go, so whatever that entry
            // runs still has it taken.
            _PostExecActionMenu(pclFenActive, pclFocus, pclFen);
            piVM->nRelacheVM();
        }
    } else {
        piVM->nRelacheVM();
        _LibereObjetExecution();
    }
    if (bTenu) pclObjet->nRelease();
}

void COptionMenu::_ExecuteMethodeDynamique() {
    IAppelMethode* piMethode = m_clMethode.get();
    IVM* piVM = piMethode ? piMethode->piGetVMPourAppel(nullptr) : nullptr;
    // Nothing has been pushed or held yet, so there is nothing to undo; the caller still goes
    // through its closing steps.
    if (!piVM) return;
    // The procedure may detach itself: it is held for the call.
    piMethode->nAddRef();
    void* piInterface = PIGetInterface();
    IObjetAPCode* piOption =
        piInterface ? dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(piInterface)) : nullptr;
    // Must match what is pushed: the option alone gives 1, the option followed by the stored value
    // gives 2.
    int nParametres = 1;
    piVM->bEmpileChamp(piOption, nullptr);
    if (m_pclParamMethode) {
        piVM->bEmpileAny(m_pclParamMethode.get(), nullptr);
        ++nParametres;
    }
    piVM->nPrendVM();
    piMethode->bAppelle(nParametres, nullptr);
    piVM->nRelacheVM();
    piVM->LibereVMPourAppel();
    if (piInterface) static_cast<CIObjetAPCodeOBJ*>(piInterface)->vRelease();
    piMethode->nRelease();
}

// The member is cleared before the release, so a call that comes back here during the release
// finds nothing to release twice.
void COptionMenu::_LibereObjetExecution() {
    CFenCommun* pcl = m_pclObjetExecution;
    m_pclObjetExecution = nullptr;
    if (pcl) pcl->nRelease();
}

void COptionMenu::_PostExecActionMenu(CFenPrincipale* pclFenActive, CFenCommun* pclFocus, CFenPrincipale* pclFen) {
    _LibereObjetExecution();
    // The focus control is not held during the run and may be gone. Its pointer is therefore
    // compared with the current focus, in an unchanged active window, before it is called.
    if (!pclFocus || !gpclExe || gpclExe->pclGetFenActive() != pclFenActive) return;
    const STCrochetsExecution* pst = gpstCrochetsExecution.load();
    if (!pst || !pst->pfnGetChampFocus || pst->pfnGetChampFocus(pclFen) != pclFocus) return;
    pclFocus->_vbAccepteEntree(nCAUSE_APRES_OPTION);
}

// Starts from the window's machine and lets each later test replace the choice, so the order of
// the tests is their priority, the internal window having the last word. Null comes back when the
// window has no machine, whatever the other objects have.
IVM* COptionMenu::_piGetVMExecCodeOption(CFenPrincipale* pclFen, CFenCommun* pclObjet) {
    IVM* piVMFen = piVMDeFenetre(pclFen);
    if (!piVMFen) return nullptr;
    if (!bDansMenuContextuel()) return piVMFen;

    IVM* piVM = piVMFen;
    CObjetAPCodeOBJ* pclCtx = gpclExe ? gpclExe->pclGetChampContextuel() : nullptr;
    const bool bAvecObjetCtx = pclCtx != nullptr;
    if (pclCtx) {
        if (IVM* pi = pclCtx->piGetVM()) piVM = pi;
    } else if (gpclExe && gpclExe->sGetNomChampContextuel().nTaille() > 0) {
        IObjetAPCode* piNomme = piVMFen->piGetObjetParNomComplet(gpclExe->sGetNomChampContextuel().pszGet());
        CObjetAPCodeOBJ* pclNomme = piNomme ? piNomme->vpclGetObjetAPCodeOBJ() : nullptr;
        if (IVM* pi = pclNomme ? pclNomme->piGetVM() : nullptr) piVM = pi;
    }
    // A contextual object's machine without code for this option gives way to the window's.
    if (!piVM->bCodeExiste(qwGetID(), nEVE_SELECTION, vpiGetTraitementChamp())) piVM = piVMFen;

    IVM* piVMOption = piVMDeFenetre(m_pclFenetre);
    const STCrochetsExecution* pst = gpstCrochetsExecution.load();
    const bool bSupportSource = pst && pst->pfnEstSupportSource && pst->pfnEstSupportSource(m_pclFenetre);
    // The option belongs to a window other than the one whose machine was chosen: the choice goes
    // back to the running window, or to the object's own machine when it is, or lies in, a control
    // template.
    if (m_pclFenetre && piVMOption != piVM && m_nMode == MODE_LECTURE && !bSupportSource) {
        piVM = piVMFen;
        if (pclObjet->vbEstDansModeleDeChamp() || pclObjet->nGetIDObjet() == nID_MODELE_DE_CHAMP) {
            if (IVM* pi = pclObjet->piGetVM()) piVM = pi;
        }
    }
    CChampFenetreInterne* pclFI = nullptr;
    if (pclObjet->bDansFenetreInterne(0, &pclFI)) {
        const bool bDansTdb = pclFI && pst && pst->pfnFenInterneDansTdb && pst->pfnFenInterneDansTdb(pclFI);
        // With a contextual object, the internal window changes the choice just when the hook
        // recognises it; without one, being inside an internal window is enough.
        if (bDansTdb || !bAvecObjetCtx) {
            if (IVM* pi = pclObjet->piGetVM()) piVM = pi;
        }
    }
    return piVM;
}
