#include "base/runtime/DLLExecution.h"

#include <dlfcn.h>

#include <cstdlib>

// ---- Memory recyclers ----
CRecycleurMemoire* CRecycleurMemoire::ms_pclListeRecycleur = nullptr;

CRecycleurMemoire::CRecycleurMemoire(int limit)
    : nLimite(limit), nNbBloc(0), pPremierBloc(nullptr), pclSuivant(ms_pclListeRecycleur) {
    ms_pclListeRecycleur = this;
}

void CRecycleurMemoire::Rend(void* pBloc) {
    if (!pBloc) return;
    if (nNbBloc >= nLimite) {
        std::free(pBloc);
        return;
    }
    *static_cast<void**>(pBloc) = pPremierBloc;
    pPremierBloc = pBloc;
    ++nNbBloc;
}

void* CRecycleurMemoire::pPrend() {
    if (nNbBloc <= 0) return nullptr;
    void* p = pPremierBloc;
    pPremierBloc = *static_cast<void**>(p);
    --nNbBloc;
    return p;
}

void CRecycleurMemoire::s_LibereTout() {
    for (CRecycleurMemoire* r = ms_pclListeRecycleur; r; r = r->pclSuivant) {
        while (r->nNbBloc > 0) std::free(r->pPrend());
    }
}

// ---- Execution object ----
CBaseExecutionDLL* CBaseExecutionDLL::ms_pclExecution = nullptr;
int CBaseExecutionDLL::ms_nNbInitialisation = 0;

CBaseExecutionDLL::CBaseExecutionDLL() : m_hVM(nullptr), m_pfnExecution(nullptr) {}

CBaseExecutionDLL::~CBaseExecutionDLL() { CRecycleurMemoire::s_LibereTout(); }

void CBaseExecutionDLL::s_Detruit() {
    CBaseExecutionDLL* p = ms_pclExecution;
    ms_pclExecution = nullptr;
    if (p) KLL_DetruitExecution(p);  // the destructor frees the recyclers' blocks
    else CRecycleurMemoire::s_LibereTout();
}

intptr_t CBaseExecutionDLL::s_nDemandeVM(int nRequest) {
    if (!ms_pclExecution || !ms_pclExecution->m_pfnExecution) return 0;
    return ms_pclExecution->m_pfnExecution(VMEXEC_REQUEST, nRequest);
}

int CBaseExecutionDLL::_s_InitialiseCommun(void* hVM) {
    m_hVM = hVM;
    m_pfnExecution = reinterpret_cast<PFN_VMExecution>(dlsym(hVM, "Execution"));
    if (!m_pfnExecution) return 0;
    ms_piGlobalFactory = reinterpret_cast<IGlobalFactory*>(s_nDemandeVM(VMREQ_GLOBAL_FACTORY));
    ms_piCollecteurTopo = reinterpret_cast<void*>(s_nDemandeVM(VMREQ_COLLECTEUR_TOPO));
    ms_piInfoLocale = reinterpret_cast<IInfoLocale*>(s_nDemandeVM(VMREQ_INFO_LOCALE));
    ms_piStrMemAlloc = reinterpret_cast<IStrMemAlloc*>(s_nDemandeVM(VMREQ_STRMEMALLOC));
    ms_nLangueFramework = static_cast<int>(s_nDemandeVM(VMREQ_LANGUE_FRAMEWORK));
    if (int* pn = reinterpret_cast<int*>(s_nDemandeVM(VMREQ_PLANGUE_FRAMEWORK))) ms_pnLangueFramework = pn;
    ms_piInformationComposante = reinterpret_cast<IInformationComposante*>(s_nDemandeVM(VMREQ_INFO_COMPOSANTE));
    ms_pbMultithread = reinterpret_cast<int*>(s_nDemandeVM(VMREQ_MULTITHREAD));
    ms_IDThreadPrincipal = static_cast<uint64_t>(s_nDemandeVM(VMREQ_THREAD_PRINCIPAL));
    return 1;
}

int CBaseExecutionDLL::__bInitialiseInterne__INTERNE__(void* hVM, ILibShop* piLibShop) {
    if (hVM) {
        if (!_s_InitialiseCommun(hVM)) return 0;
        ms_piLibShop = piLibShop ? piLibShop : reinterpret_cast<ILibShop*>(s_nDemandeVM(VMREQ_LIBSHOP));
        ms_nCodeProduitExecution = static_cast<int>(s_nDemandeVM(VMREQ_CODE_PRODUIT_EXECUTION));
        ms_nCodeProduitReel = static_cast<int>(s_nDemandeVM(VMREQ_CODE_PRODUIT_REEL));
        ms_pszNomProduit = reinterpret_cast<const wchar_t*>(s_nDemandeVM(VMREQ_NOM_PRODUIT));
        ms_dwOptions = static_cast<uint32_t>(s_nDemandeVM(VMREQ_OPTIONS));
        uint32_t active = static_cast<uint32_t>(s_nDemandeVM(VMREQ_VERSION_ACTIVE));
        if (active > ms_dwVersionActive) ms_dwVersionActive = active;
    }
    return vbInitialiseDLL() ? 1 : 0;
}

int CBaseExecutionDLL::s_nExecution(int nCode, void* pInfo) {
    switch (nCode) {
        case EXEC_INITIALISE: {
            // The handle and the two use counts are always read; the shop at
            // 24 only when the size field says 16 or more, else the virtual
            // machine is asked for it (request 7). No record reads as zeros.
            const auto* info = static_cast<const STInfoExecution*>(pInfo);
            if (!ms_pclExecution) {
                ms_pclExecution = KLL_pclCreeExecution();
                void* hVM = info ? info->hVM : nullptr;
                ILibShop* shop = info && info->nTaille >= 16 ? info->piLibShop : nullptr;
                if (!ms_pclExecution->__bInitialiseInterne__INTERNE__(hVM, shop)) return 0;
            }
            ms_pclExecution->vSetUtilisation(info ? info->nUtilisation1 : 0, info ? info->nUtilisation2 : 0);
            ++ms_nNbInitialisation;
            return 1;
        }
        case EXEC_TERMINE:
            if (ms_nNbInitialisation != 0) {
                --ms_nNbInitialisation;
                if (ms_nNbInitialisation > 0) return 1;
            }
            if (ms_pclExecution) {
                ms_pclExecution->vTermineDLL();
                s_Detruit();
            }
            return 1;
        case EXEC_CHANGE_LOCALE:
            ms_piInfoLocale = static_cast<IInfoLocale*>(pInfo);
            return 1;
        case EXEC_CHANGE_LANGUE:
            if (ms_pclExecution) ms_pclExecution->vChangeLangue();
            return 1;
        case EXEC_INIT_TYPE_MOSA:
            if (ms_piGlobalFactory && ms_piGlobalFactory->nGetVersion() > 1) {
                if (!ms_pclExecution || !ms_pclExecution->vbInitialiseTypeMOSA(static_cast<CXError*>(pInfo))) return 2;
            }
            return 1;
        case EXEC_DUMP_MEMOIRE:
            return ms_pclExecution && ms_pclExecution->vbDumpMemoire(static_cast<IDumpMemoire*>(pInfo)) ? 1 : 0;
        case EXEC_DESACTIVE:
            if (ms_pclExecution) ms_pclExecution->vDesactiveApplication();
            return 1;
        case EXEC_REACTIVE:
            if (ms_pclExecution) ms_pclExecution->vReactiveApplication();
            return 1;
        default:
            return 0;
    }
}

int CBaseExecutionDLL::s_bInitialiseMoiMeme(void* hVM) {
    if (ms_pclExecution) return 1;
    ms_pclExecution = KLL_pclCreeExecution();
    if (hVM) ms_pclExecution->_s_InitialiseCommun(hVM);
    return ms_pclExecution->vbInitialiseDLL() ? 1 : 0;
}

void CBaseExecutionDLL::s_InitLibShopMoiMeme() {
    if (!ms_piLibShop) ms_piLibShop = reinterpret_cast<ILibShop*>(s_nDemandeVM(VMREQ_LIBSHOP));
}

void CBaseExecutionDLL::s_TermineMoiMeme() { s_Detruit(); }
void CBaseExecutionDLL::s_TermineDLL() { s_Detruit(); }

void* CBaseExecutionDLL::s_hGetHinstanceVM() { return ms_pclExecution ? ms_pclExecution->m_hVM : nullptr; }

int CBaseExecutionDLL::s_bRemplitPileC(STRemplitPileC* pstPile) {
    if (!ms_pclExecution || !ms_pclExecution->m_pfnExecution) return 0;
    return ms_pclExecution->m_pfnExecution(VMEXEC_PILE_C, reinterpret_cast<intptr_t>(pstPile)) ? 1 : 0;
}

void CBaseExecutionDLL::s_DebutThread() {
    if (ms_pclExecution && ms_pclExecution->m_pfnExecution) ms_pclExecution->m_pfnExecution(VMEXEC_DEBUT_THREAD, 0);
}

void CBaseExecutionDLL::s_FinThread() {
    if (ms_pclExecution && ms_pclExecution->m_pfnExecution) ms_pclExecution->m_pfnExecution(VMEXEC_FIN_THREAD, 0);
}

int CBaseExecutionDLL::_bUtiliseNET() { return s_nDemandeVM(VMREQ_UTILISE_NET) ? 1 : 0; }
int CBaseExecutionDLL::s_eGetModeSmartphone() { return static_cast<int>(s_nDemandeVM(VMREQ_MODE_SMARTPHONE)); }
