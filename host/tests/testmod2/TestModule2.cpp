// A second test module: the smallest descriptor (one language function),
// its own messages and error definitions. Beside the first test module it
// stands for two modules of one process that hand error objects to each
// other (TestErreurProxy.h).
#include "base/abi/IKLLibrary.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/accesdllres.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "host/tests/partage/ComposanteTest.h"

namespace {

constexpr uint32_t kEntier = 0x08;

class CComposanteTS2 final : public IKLLibrary {
public:
    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return KV_MODULE_NUMBER; }
    int Release() override {
        delete this;
        return 0;
    }
    void* pQueryProxy(int) override { return nullptr; }
    CXError* pclGetError() override { return nullptr; }
    int bFinInitKLL() override { return 1; }
    void TermKLL() override {}
    unsigned long dwActionGenerique(unsigned, unsigned long) override { return 0; }
    STKLAppel* ChangeContexteAppel(STKLAppel* p) override {
        STKLAppel* old = m_pstAppel;
        m_pstAppel = p;
        return old;
    }
    void* pRecupereAdresseVariable(STKLAppel*) override { return nullptr; }
    int bSignaleEcritureVariable(STKLAppel*) override { return 1; }
    void DumpMemoireInstance(IDumpMemoire*) override {}
    void vAvantTerminaisonThread(IVM*) override {}

private:
    STKLAppel* m_pstAppel = nullptr;
};

// Double: int (int).
extern "C" int KLL_Double_0(STKLAppel* a, IKLLibrary*, void** args) {
    int r = static_cast<int>(2u * static_cast<unsigned>(*static_cast<int*>(args[0])));
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kEntier);
    return 0;
}

const uint32_t gabySignatures[] = {kEntier, kEntier};
const STKLSyntaxe gstDouble98[] = {{KLL_Double_0, 0, &gabySignatures[0], 1, 0}, {}};
const STKLFonction __gstTabFonction98[] = {{1, 0, 0, 0, 0, 0, 1, 1, 0, gstDouble98}};
const wchar_t* const gapszTexte98[] = {L"", nullptr};
const char gbyBlocNom_98[] = "F1:Double";

IKLLibrary* __KLL_COMPOSANTE_FACTORY_98() { return new CComposanteTS2(); }

STKLComposante __KLL_COMPOSANTE98 =
    stComposanteTest(gapszTexte98, __gstTabFonction98, gbyBlocNom_98, __KLL_COMPOSANTE_FACTORY_98);

CEnregistreComposante gclEnregistre(&__KLL_COMPOSANTE98);

class CDllExecutionTS2 final : public CBaseExecutionDLL {};

// Error definitions: the base library's, then the module's own.
const STErrorDef gstErrorDef98[] = {
    KLL_ERRORDEF_BASE,
    {98001, 9801, 98001, 2},  // a name
};

}  // namespace

KLL_DECLARE_EXECUTION(CDllExecutionTS2)

extern const STMessageTable gstMessageTable98;
bool bGetResAnsi98(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable98, pstRes); }

extern const _stMyModuleInfo gstMyModuleInfo98;
const _stMyModuleInfo gstMyModuleInfo98 = {
    bGetResAnsi98,
    nullptr,
    0,
    gstErrorDef98,
    sizeof(gstErrorDef98) / sizeof(gstErrorDef98[0]),
    KV_MODULE_NUMBER,
    L"kv250ts264.so",
    pszGetVersionVI(),
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo98; }

bool _bInitOnProcessAttach(void* hModule) { return DLLRES_bInit(hModule, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    CBaseExecutionDLL::s_TermineDLL();
    DLLRES_Term();
    return true;
}

KLL_DEFINE_COMPONENT_EXPORTS()
