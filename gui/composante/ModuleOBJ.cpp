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

// The application object (gui/application), the drawing context's
// statics (gui/draw: the font cache table, the scratch painter, the cached
// library shop) and the Qt side's widget table (gui/fenetre): these areas
// build on this one, so their start and stop are named here rather than
// included.
bool OBJ_bCreeExe();
void OBJ_LibereExe();
void OBJ_DemarreDessin();
void OBJ_TermineDessin();
void OBJ_DemarreFenetresQT(void* hModule);
void OBJ_TermineFenetresQT();

// The first start: the application object, the Qt side's widget table, the
// message factory, the language library and the resource strings. A step
// that fails undoes the steps before
// it, so that the module is as before the call and the next start tries
// again.
bool _bInitOnProcessAttach(void* hModule) {
    ghModuleOBJ = hModule;
    int nFait = 0;
    bool bRessources = false;
    if (bEtapeOBJ(1, OBJ_bCreeExe())) {
        nFait = 1;
        OBJ_DemarreFenetresQT(hModule);
        gpclFabriqueMessagesOBJ = bEtapeOBJ(2, true) ? new (std::nothrow) CErrorMessage(hModule) : nullptr;
        if (gpclFabriqueMessagesOBJ) {
            nFait = 2;
            if (bEtapeOBJ(3, CKLLibrary::bInit(hModule) != 0)) {
                nFait = 3;
                bRessources = DLLRES_bInit(hModule, 0) != 0;
                if (bEtapeOBJ(4, bRessources)) {
                    OBJ_DemarreDessin();
                    return true;
                }
            }
        }
    }
    if (bRessources) DLLRES_Term();
    if (nFait >= 3) CKLLibrary::Term();
    if (nFait >= 2) {
        delete gpclFabriqueMessagesOBJ;
        gpclFabriqueMessagesOBJ = nullptr;
    }
    // A simulated failure of the first step may leave an object made.
    OBJ_TermineFenetresQT();
    OBJ_LibereExe();
    ghModuleOBJ = nullptr;
    return false;
}

// The last stop: the drawing context's painter, shop and font table, the execution
// object, the application object, the resource strings and the language
// library, the message factory, the widget table, then the Qt application.
bool _bTermOnProcessDetach(void*) {
    OBJ_TermineDessin();
    CBaseExecutionDLL::s_TermineDLL();
    OBJ_LibereExe();
    DLLRES_Term();
    CKLLibrary::Term();
    delete gpclFabriqueMessagesOBJ;
    gpclFabriqueMessagesOBJ = nullptr;
    OBJ_TermineFenetresQT();
    CComposanteOBJ::DetruitApplicationQT();
    ghModuleOBJ = nullptr;
    return true;
}

// Proxy 18: a new object gate (gui/gate, which builds on this area, so its
// maker is named here rather than included); no other proxy.
class IObjGate;
IObjGate* OBJ_piCreeObjGate();
void* KLL_pQueryOtherProxy(int nProxy) { return nProxy == 18 ? OBJ_piCreeObjGate() : nullptr; }
