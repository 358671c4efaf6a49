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
#include "base/abi/IContenuJSON.h"
#include "base/abi/IJSON.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "host/tests/partage/ComposanteTest.h"
#include "host/tests/partage/TestContenuJSON.h"

#include <algorithm>
#include <string>

namespace {

// Serves both in the signature table and as the type given with the stored result, so the two stay
// in step.
constexpr uint32_t kEntier = 0x08;

// The module's instance, made on the heap by the factory below. Release deletes the object itself,
// so it must come from new, and nobody may touch it once Release has returned.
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
    // Hands back the context that was in place, so that a caller can restore it after a nested
    // call. The pointer is only kept, not owned.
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
    // The doubling is done unsigned because signed overflow is undefined. -3 gives -6 as usual,
    // while 0x40000000 wraps to 0x80000000, the lowest int.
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

// Registration happens while the module's statics are built. Within one source they are built in
// order of definition, so this object must stay below the descriptor whose address it takes.
CEnregistreComposante gclEnregistre(&__KLL_COMPOSANTE98);

class CDllExecutionTS2 final : public CBaseExecutionDLL {};

// Error definitions: the base library's, then the module's own.
const STErrorDef gstErrorDef98[] = {
    KLL_ERRORDEF_BASE,
    {98001, 9801, 98001, 2},  // a name
};

// ---- JSON read through the XML module, as the connectors module does ----

// The content service, asked once and kept for the module's life.
IContenuJSON* gpiContenuJSON = nullptr;
// Counts the requests made to the shop, not the reads: two reads that share the kept service leave
// it at 1. A request that yields null counts too, and TermineJSON does not reset it.
int gnDemandesJSON = 0;

// The pointer returned is borrowed: callers must not release it, TermineJSON does. A null answer
// is not remembered, so the next call asks again. Without a shop nothing is asked or counted.
IContenuJSON* piContenuJSON(CXError* pclErreur) {
    if (!gpiContenuJSON && CInformationDLL::ms_piLibShop) {
        ++gnDemandesJSON;
        gpiContenuJSON =
            static_cast<IContenuJSON*>(CInformationDLL::ms_piLibShop->pQueryProxy(563, 4, L"ContenuJSON", pclErreur));
    }
    return gpiContenuJSON;
}

// Writes what it visits; enters objects and arrays itself so that it can
// close them.
class CVisiteurTest final : public IVisiteurJSON {
public:
    int vnGetVersionIVisiteurJSON() override { return 1; }
    // Appends the type number, a colon and the value. Null is tested first, then text, then
    // integer; a value that none of these can read leaves just the type and colon.
    int veVisiteValeur(CAny& clValeur) override {
        m_s += std::to_wstring(clValeur.wGetType()) + L":";
        const uint8_t n = clValeur.nGetTypeCode();
        int64_t ll = 0;
        const wchar_t* psz = nullptr;
        if (clValeur.bIsNull()) {
            m_s += L"null";
        } else if (n == 16 && clValeur.nGetPCWSTR(&psz) == 0 && psz) {
            m_s += psz;
        } else if (clValeur.nGetINT_64(&ll) == 0) {
            m_s += std::to_wstring(ll);
        }
        return 1;
    }
    // The bracket is closed even when the walk fails, so the text stays balanced, and the walk's
    // result goes up unchanged. With T for the type number, {"a":[1,2]} becomes {a=[T:1,T:2,],}:
    // each member and element leaves a comma, the last one too.
    int veVisiteObjet(IObjetJSON& clObjet) override {
        m_s += L"{";
        const int e = clObjet.veParcourtMembre(*this);
        m_s += L"}";
        return e == 1 ? 1 : e;
    }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON& clValeur) override {
        m_s += clNom.pszGetNom();
        m_s += L"=";
        const int e = clValeur.veParcourt(*this);
        m_s += L",";
        return e == 1 ? 1 : e;
    }
    int veVisiteTableau(ITableauJSON& clTableau) override {
        m_s += L"[";
        const int e = clTableau.veParcourtElement(*this);
        m_s += L"]";
        return e == 1 ? 1 : e;
    }
    int veVisiteElement(IElementJSON& clElement) override {
        const int e = clElement.veParcourt(*this);
        m_s += L",";
        return e == 1 ? 1 : e;
    }
    std::wstring m_s;
};

// Returns -2 without the service and -1 when the text cannot be analysed, the one case that sets
// *pnErreur; otherwise the result of the walk, 1 when it went through. The output buffer is
// written only after a walk.
int nLitJSON(const char* pszTexte, wchar_t* pszSortie, int nCapacite, unsigned* pnErreur) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    IContenuJSON* pi = piContenuJSON(&clErreur);
    if (!pi) return -2;
    IElementJSON* piRacine = pi->vpiAnalyse(pszTexte, &clErreur);
    if (!piRacine) {
        *pnErreur = clErreur.nGetUserErrorCode();
        return -1;
    }
    CVisiteurTest clVisiteur;
    const int e = piRacine->veParcourt(clVisiteur);
    // The tree can go before the copy below, since the visitor holds its own text.
    piRacine->vRelease();
    if (nCapacite > 0) {
        // One place is kept for the terminator, which wstring::copy does not write. A capacity of
        // 5 takes at most four characters, and the return value does not tell that text was cut.
        const size_t n = std::min(clVisiteur.m_s.size(), static_cast<size_t>(nCapacite - 1));
        clVisiteur.m_s.copy(pszSortie, n);
        pszSortie[n] = 0;
    }
    return e;
}

int nNbDemandesJSON() { return gnDemandesJSON; }

// Clearing the pointer makes a second call do nothing, which matters because both the test table
// and the detach function call this. A later read asks the shop anew.
void TermineJSON() {
    if (gpiContenuJSON) gpiContenuJSON->Release();
    gpiContenuJSON = nullptr;
}

const STTestJSON gstTestJSON = {nLitJSON, nNbDemandesJSON, TermineJSON};

}  // namespace

KLL_DECLARE_EXECUTION(CDllExecutionTS2)

// The module's own proxy: the JSON reading service.
void* KV_pQueryProxyPropre(int nProxy) {
    // The cast only fits the void* return type: the table is constant and must not be written
    // through it.
    return nProxy == KV_PROXY_TEST_JSON ? const_cast<STTestJSON*>(&gstTestJSON) : nullptr;
}

extern const STMessageTable gstMessageTable98;
bool bGetResAnsi98(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable98, pstRes); }

// A const at namespace scope is private to its source by default; declaring it extern first gives
// the definition external linkage.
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
// nLitJSON builds its error object from this record, which carries this module's own error
// definitions.
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo98; }

bool _bInitOnProcessAttach(void* hModule) { return DLLRES_bInit(hModule, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    // The JSON service is let go first, before the module's runtime is ended; the resources,
    // opened at attach, go last.
    TermineJSON();
    CBaseExecutionDLL::s_TermineDLL();
    DLLRES_Term();
    return true;
}

KLL_DEFINE_COMPONENT_EXPORTS()
