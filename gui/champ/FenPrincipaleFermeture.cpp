// Closing a main window: the closing codes of its child windows, of its
// controls and of the window itself, any of which may refuse; the return
// value handed to an asynchronous caller; then, once accepted, the
// teardown of the window's state.
//
// The user's closing and the program's (Ferme) both reach onCloseFermeture
// through the dialog's closing event (the window controller's
// veQuandFermeture), so every step runs once whichever side closes.
#include <QtWidgets/QWidget>

#include <vector>

#include "base/abi/IKLThreadManager.h"
#include "base/abi/ITestFactory.h"
#include "base/abi/IVM.h"
#include "base/abi/INQContext.h"
#include "base/objects/Tenue.h"
#include "gui/application/Exe.h"
#include "gui/application/ThreadPrincipalAsync.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ControleurFenPrincipale_QT.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {

constexpr eID_FEN_TRAITEMENT FERM_EVE_FERMETURE = static_cast<eID_FEN_TRAITEMENT>(2);

// The return value on its way to an asynchronous caller: its own copies of
// the function and of the value, so that it may run after the window went.
class CLocal final : public IKLThreadCallback {
public:
    CLocal(CFenPrincipale::PFNCallbackFermeture pfn, const CAny& clValeur)
        : m_pfn(std::move(pfn)), m_clValeur(clValeur) {}
    int vAddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
    int vRelease() override {
        const int n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) delete this;
        return n;
    }
    void vExecute() override {
        if (!m_pfn) return;
        const CAny clCopie(m_clValeur);
        m_pfn(clCopie);
    }

private:
    ~CLocal() = default;
    int32_t m_nRef = 1;
    CFenPrincipale::PFNCallbackFermeture m_pfn;
    CAny m_clValeur;
};

// The main window of an object with code, null when none.
CFenPrincipale* pclFenDe(CObjetAPCodeOBJ* pclObjet) {
    CFenCommun* pclCommun = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    return pclCommun ? pclCommun->pclGetFenPrincipale() : nullptr;
}

}  // namespace

void CFenPrincipale::onCloseFermeture(int* pbRefus) {
    if (m_bEnFermeture) return;
    m_bEnFermeture = 1;
    CTenue<CFenPrincipale> clTenue(this);
    vOnDebutFermeture();
    vResetChampContextuelEnFermeture();
    const int bOk = bExecuteCodeFermeture(0);
    if (gpclExe && !bSansTestFactory())
        if (ITestFactory* piTest = gpclExe->piGetTestFactory()) {
            void* piFenetre = PIGetInterface();
            piTest->FenetreFermee(piFenetre);
            if (piFenetre) nRelease();
        }
    // A window that went during its closing code has nothing more to do.
    if (!bVivant()) return;
    if (!bOk) {
        m_bEnFermeture = 0;
        if (pbRefus) *pbRefus = 1;
        return;
    }
    m_stFermeture.bFermee = 1;
    // Overlap lists still waiting are never made for a closed window.
    OublieListesEnAttente();
    std::vector<CFenPrincipale*> tabFilles;
    if (gpclExe) gpclExe->GetListeFenFilles(this, tabFilles);
    // The placements are saved while every context still exists.
    SauveParamEnFermeture();
    for (CFenPrincipale* pcl : tabFilles) pcl->SauveParamEnFermeture();
    _PreDestroyChamp();
    _LibereContexteNQPossede();
    _TelemetrieOnFerme();
    _TermVMFenetre();
    // No further event code of the window runs.
    m_bCodeInitExecute = 0;
    if (gpclExe) {
        if (gpclExe->pclGetFenActive() == this) gpclExe->SetFenActive(nullptr);
        if (CObjetAPCodeOBJ* pcl = gpclExe->pclGetObjetFocusParCode(); pcl && pclFenDe(pcl) == this)
            gpclExe->SetObjetFocusParCode(nullptr);
    }
    _RetireDeLaListeDesFenetreOuverte();
    // The child windows outlive their parent's object: they forget it.
    for (CFenPrincipale* pcl : tabFilles) pcl->SetFenParente(nullptr);
    // The dialog goes once the closing event is over; its destruction gives
    // back the reference it holds on the window.
    if (m_pWidget) m_pWidget->deleteLater();
}

int CFenPrincipale::bExecuteCodeFermeture(int nValeur) {
    if (!m_piVMFenetre) return 1;
    if (!_bExecuteCodeFermetureFilles()) return 0;
    if (!bCodesFermetureActifs()) return 1;
    {
        const CChampsTenus clChamps(*this);
        for (CChamp* pcl : clChamps)
            if (!pcl->vbExecuteCodeFermeture()) return 0;
    }
    if (vbRazRepriseSaisieEnFermeture() && gpclExe) gpclExe->SetLastParamRepriseSaisie(nullptr, 0);

    // The closing code's return value lands in this cell.
    CAny clCellule;
    IVM* piVM = m_piVMFenetre;
    piVM->SetResultatAppel(&clCellule);
    CTenue<CFenPrincipale> clTenue(this);
    // The module object that asked for the closing calls through the
    // application's machine.
    IVM* piVMModule = m_pclModuleFermeture && gpclExe ? gpclExe->piGetVM() : nullptr;
    if (piVMModule) piVMModule->DebutAppel();
    ExecutePCode(FERM_EVE_FERMETURE);
    if (piVMModule) piVMModule->FinAppel();
    // The cell must not stay registered past the code (a context the code
    // ended is gone).
    if (m_piVMFenetre == piVM) piVM->SetResultatAppel(nullptr);
    if (!bVivant()) return nValeur;
    if (clCellule.nGetTypeCode() != ANYTYPE_VIDE) m_stProprietes.clValeurRenvoyee = clCellule;

    // The code asked for input on one of the window's controls again: the
    // window stays open.
    if (gpclExe)
        if (CObjetAPCodeOBJ* pcl = gpclExe->pclGetLastObjetRepriseSaisie(); pcl && pclFenDe(pcl) == this) return 0;

    // The asynchronous caller gets the value once, later, on the GUI thread.
    if (m_stFermeture.pfnCallback) {
        auto* pclLocal = new CLocal(std::move(m_stFermeture.pfnCallback), m_stProprietes.clValeurRenvoyee);
        m_stFermeture.pfnCallback = nullptr;
        _ExecuteLambdaThreadPrincipalAsync(pclLocal);
        pclLocal->vRelease();
    }
    if (!bVivant()) return nValeur;
    return _bExecutePcodeFermetureFenFilleDansParent() ? 1 : 0;
}

bool CFenPrincipale::_bExecuteCodeFermetureFilles() {
    if (!gpclExe) return true;
    std::vector<CFenPrincipale*> tabFilles;
    gpclExe->GetListeFenFilles(this, tabFilles);
    for (CFenPrincipale* pcl : tabFilles) pcl->AddRef();
    bool bOk = true;
    for (CFenPrincipale* pcl : tabFilles) {
        if (pcl->bEnFermeture()) continue;
        if (!pcl->bExecuteCodeFermeture(1)) {
            bOk = false;
            break;
        }
    }
    for (CFenPrincipale* pcl : tabFilles) pcl->nRelease();
    return bOk;
}

// _bExecutePcodeFermetureFenFilleDansParent: FenPrincipaleFilles.cpp.

void CFenPrincipale::vResetChampContextuelEnFermeture() {
    if (gpclExe) gpclExe->SetChampContextuelExe(L"", nullptr);
}

// _PreDestroyChamp: FenPrincipaleChamps.cpp.

void CFenPrincipale::_LibereContexteNQPossede() {
    if (m_bContexteNQPartage && m_piContexteNQ) m_piContexteNQ->vDetache(m_piVMFenetre);
    m_piContexteNQ = nullptr;
    m_bContexteNQPartage = 0;
}

// ---- The controller ----

CControleurBase* CFenPrincipale::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurFenPrincipale_QT(this) : nullptr;
}

CControleurFenPrincipale_QT* CFenPrincipale::pclGetControleurFenPrincipale() {
    return dynamic_cast<CControleurFenPrincipale_QT*>(pclGetControleur());
}

bool CFenPrincipale::bInResizeFen() {
    CControleurFenPrincipale_QT* pcl = pclGetControleurFenPrincipale();
    return pcl && pcl->bInResize();
}

bool CFenPrincipale::bInContextHelp() {
    CControleurFenPrincipale_QT* pcl = pclGetControleurFenPrincipale();
    return pcl && pcl->bInContextHelp();
}
