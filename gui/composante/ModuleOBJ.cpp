#include "gui/composante/ModuleOBJ.h"

#include <cwchar>
#include <new>

#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {
// The message factory: it holds the module handle and the value 1.
class CErrorMessage {
public:
    explicit CErrorMessage(void* hModule) : m_hModule(hModule) {}
    virtual ~CErrorMessage() = default;

private:
    [[maybe_unused]] void* m_hModule;
    [[maybe_unused]] int m_nUn = 1;
};

void* ghModuleOBJ = nullptr;
CErrorMessage* gpclFabriqueMessagesOBJ = nullptr;
int gnEchecSimuleOBJ = 0;

struct STVersionMinOBJ {
    const wchar_t* pszModule;
    const wchar_t* pszVersion;
};
constexpr STVersionMinOBJ kastVersionsMinOBJ[] = {
    {L"KVFEN64.dll", L"10.00Ad"},
    {L"kv250vm64.so", L"10.00Ak"},
    {L"BRELUNE64.dll", L"9.00Ce"},
};

bool bEtapeOBJ(int nEtape, bool bReussite) { return bReussite && gnEchecSimuleOBJ != nEtape; }
}  // namespace

void OBJ_SimuleEchecDemarrage(int nEtape) { gnEchecSimuleOBJ = nEtape; }

const wchar_t* pszGetMinVersion(const wchar_t* pszModule) {
    if (!pszModule) return nullptr;
    for (const auto& st : kastVersionsMinOBJ)
        if (std::wcscmp(st.pszModule, pszModule) == 0) return st.pszVersion;
    return nullptr;
}

ILibShop* gpiGetILibShop() { return CInformationDLL::ms_piLibShop; }
void ObjectCreated() {}
void ObjectDestroyed() {}
void* gpfnGetAlphaBlend(void*) { return nullptr; }
void* ghGetModuleOBJ() { return ghModuleOBJ; }
bool bFabriqueMessagesOBJ() { return gpclFabriqueMessagesOBJ != nullptr; }

// The first start. The application object and the Qt side's window list
// come with the window code; until then the start is the message factory,
// the language library and the resource strings. A step that fails undoes
// the steps before it, so that the module is as before the call and the
// next start tries again.
bool _bInitOnProcessAttach(void* hModule) {
    ghModuleOBJ = hModule;
    gpclFabriqueMessagesOBJ = bEtapeOBJ(1, true) ? new (std::nothrow) CErrorMessage(hModule) : nullptr;
    if (!gpclFabriqueMessagesOBJ) {
        ghModuleOBJ = nullptr;
        return false;
    }
    if (!bEtapeOBJ(2, CKLLibrary::bInit(hModule) != 0)) {
        delete gpclFabriqueMessagesOBJ;
        gpclFabriqueMessagesOBJ = nullptr;
        ghModuleOBJ = nullptr;
        return false;
    }
    const bool bRessources = DLLRES_bInit(hModule, 0) != 0;
    if (!bEtapeOBJ(3, bRessources)) {
        if (bRessources) DLLRES_Term();
        CKLLibrary::Term();
        delete gpclFabriqueMessagesOBJ;
        gpclFabriqueMessagesOBJ = nullptr;
        ghModuleOBJ = nullptr;
        return false;
    }
    return true;
}

// The last stop: the execution object, the resource strings and the
// language library, the message factory, then the Qt application.
bool _bTermOnProcessDetach(void*) {
    CBaseExecutionDLL::s_TermineDLL();
    DLLRES_Term();
    CKLLibrary::Term();
    delete gpclFabriqueMessagesOBJ;
    gpclFabriqueMessagesOBJ = nullptr;
    CComposanteOBJ::DetruitApplicationQT();
    ghModuleOBJ = nullptr;
    return true;
}

// Proxy 18: a new object gate (gui/gate, which builds on this area, so its
// maker is named here rather than included); no other proxy.
class IObjGate;
IObjGate* OBJ_piCreeObjGate();
void* KLL_pQueryOtherProxy(int nProxy) { return nProxy == 18 ? OBJ_piCreeObjGate() : nullptr; }
