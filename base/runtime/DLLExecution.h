// The module's execution object and the information it gathers from the
// virtual machine at start: string allocator, locale, factory, library shop,
// product identity. `Execution` (the module export) drives it; the module
// asks the virtual machine for its services through the virtual machine's own
// `Execution` export with request codes.
#pragma once
#include <cstdint>
#include <type_traits>

#include "base/abi/VMServices.h"

class CInformationModule {
public:
    static int ms_nLangueFramework;
    static int* ms_pnLangueFramework;
    static IStrMemAlloc* ms_piStrMemAlloc;

    static int s_nGetLangueFramework() { return *ms_pnLangueFramework; }
};

class CInformationDLL : public CInformationModule {
public:
    static IGlobalFactory* ms_piGlobalFactory;
    static void* ms_piCollecteurTopo;
    static IInfoLocale* ms_piInfoLocale;
    static IInformationComposante* ms_piInformationComposante;
    static int* ms_pbMultithread;
    static uint64_t ms_IDThreadPrincipal;
    static ILibShop* ms_piLibShop;
    static int ms_nCodeProduitExecution;
    static int ms_nCodeProduitReel;
    static const wchar_t* ms_pszNomProduit;
    static uint32_t ms_dwOptions;
    static uint32_t ms_dwVersionActive;
};

// A free list of fixed blocks kept between uses; the execution object's end
// gives the blocks back to the system.
struct CRecycleurMemoire {
    int nLimite;                  // blocks to keep at most
    int nNbBloc;                  // blocks kept
    void* pPremierBloc;           // each block's first word links the next
    CRecycleurMemoire* pclSuivant;

    explicit CRecycleurMemoire(int limit);
    // Keeps the block when under the limit, else frees it.
    void Rend(void* pBloc);
    // A kept block, or null.
    void* pPrend();

    static CRecycleurMemoire* ms_pclListeRecycleur;
    static void s_LibereTout();
};

// Base of each module's execution object. There is deliberately no virtual
// destructor (the slot order below is the whole table): the object is always
// deleted through its concrete type, which must be final; it is
// deleted by the function that the module declares
// with KLL_DECLARE_EXECUTION.
class CBaseExecutionDLL : public CInformationDLL {
public:
    CBaseExecutionDLL();
    ~CBaseExecutionDLL();

    virtual int vbInitialiseDLL() { return 1; }
    virtual void vSetUtilisation(unsigned, unsigned) {}
    virtual void vTermineDLL() {}
    virtual void vChangeLangue() {}
    virtual void vDesactiveApplication() {}
    virtual void vReactiveApplication() {}
    virtual int vbInitialiseTypeMOSA(CXError*) { return 1; }
    virtual int vbDumpMemoire(IDumpMemoire*) { return 0; }

    // The module export's work.
    static int s_nExecution(int nCode, void* pInfo);

    static int s_bInitialiseMoiMeme(void* hVM);
    static void s_InitLibShopMoiMeme();
    static void s_TermineMoiMeme();
    static void s_TermineDLL();
    static void* s_hGetHinstanceVM();
    static CBaseExecutionDLL* s_pclGet() { return ms_pclExecution; }

    // Requests to the virtual machine; 0 without an execution object or entry point.
    static intptr_t s_nDemandeVM(int nRequest);
    static int s_bRemplitPileC(STRemplitPileC* pstPile);
    static void s_DebutThread();
    static void s_FinThread();
    static int _bUtiliseNET();
    static int s_eGetModeSmartphone();

    static int ms_nNbInitialisation;

private:
    int __bInitialiseInterne__INTERNE__(void* hVM, ILibShop* piLibShop);
    int _s_InitialiseCommun(void* hVM);
    static void s_Detruit();

    void* m_hVM;
    PFN_VMExecution m_pfnExecution;

    static CBaseExecutionDLL* ms_pclExecution;
};

// Each module provides these two (see KLL_DECLARE_EXECUTION).
CBaseExecutionDLL* KLL_pclCreeExecution();
void KLL_DetruitExecution(CBaseExecutionDLL* pcl);

// The base has no virtual destructor: the object is deleted as CLASS, which
// must therefore be final (nothing derived from it can be lost).
#define KLL_DECLARE_EXECUTION(CLASS)                                                        \
    static_assert(std::is_final_v<CLASS>, "a module's execution class must be final");     \
    CBaseExecutionDLL* KLL_pclCreeExecution() { return new CLASS(); }                       \
    void KLL_DetruitExecution(CBaseExecutionDLL* pcl) { delete static_cast<CLASS*>(pcl); }

// Framework language selected by the version marker's product letter
// (A..E give 9, 12, 4, 12, 10; anything else 12).
int KLL_nLangueDepuisVersion(const wchar_t* pszVersion);
