#include "base/objgui/LiaisonOBJ.h"

#include <atomic>
#include <cwchar>
#include <mutex>

#include "base/abi/IObjGate.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/platform/WinApi.h"
#include "base/runtime/DLLExecution.h"

namespace {
std::mutex gmutexOBJ;
int gnNbInitOBJ = 0;
IObjGate* gpiGate = nullptr;
void* ghModuleOBJ = nullptr;

// A text of a fixed-size field, terminated within it.
const wchar_t* pszChamp(wchar_t* psz, size_t n) {
    psz[n - 1] = 0;
    return psz;
}
}  // namespace

bool _OBJ_PostInit(ILibShop* piLibShop, CXError* pclErreur, void* hModuleOBJ, const STModuleOBJ& st) {
    ghModuleOBJ = hModuleOBJ;
    IObjGate* piGate = gpiGate;
    if (!piGate) return false;
    const bool bAccepte = piGate->bCheckVersion(st.pszFichier, st.pszVersion) != 0;
    if (bAccepte) {
        const wchar_t* pszVersionOBJ = piGate->pszGetModuleVersion();
        if (nCompareVersionModule(pszVersionOBJ ? pszVersionOBJ : L"", st.pszVersionMin) >= 0) {
            piGate->GivLibShop(piLibShop);
            return true;
        }
    }
    // What the message needs: the gate's record for this module, the
    // executable's path and the shop's text about the GUI module.
    STVersionDLL stVersion{};
    piGate->GetInfoVersion(st.pszFichier, &stVersion);
    static thread_local wchar_t szExe[4096];
    static thread_local wchar_t szBoutique[4096];
    szExe[0] = szBoutique[0] = 0;
    GetModuleFileNameW(nullptr, szExe, 4096);
    szExe[4095] = 0;
    if (piLibShop) piLibShop->nGetTexteModule(OBJGATE_COMPOSANTE, szBoutique, 4096);
    szBoutique[4095] = 0;
    const wchar_t* pszVersionOBJ = pszChamp(stVersion.szVersionObj, 18);
    const wchar_t* pszRequise = pszChamp(stVersion.szVersionRequise, 18);
    if (pclErreur) {
        if (bAccepte)
            pclErreur->AddUserMessage(st.pstInfo, OBJMSG_VERSION_OBJ, st.pszFichier, st.pszFichierOBJ,
                                      st.pszVersionMin, szExe, st.pszVersion, pszVersionOBJ, szBoutique);
        else
            pclErreur->AddUserMessage(st.pstInfo, OBJMSG_REFUSE, st.pszFichier, st.pszFichierOBJ, pszRequise, szExe,
                                      st.pszVersionMin, st.pszVersion, pszVersionOBJ, szBoutique);
        pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    }
    return false;
}

bool OBJ_bInit(ILibShop* piLibShop, CXError* pclErreur, const STModuleOBJ& st) {
    std::lock_guard<std::mutex> lock(gmutexOBJ);
    if (gnNbInitOBJ++ > 0) return gpiGate != nullptr;
    // A product that runs without the GUI module.
    const int nProduit = CInformationDLL::ms_nCodeProduitExecution;
    if (nProduit != 0 && nProduit != 6 && nProduit != 20 && !(CInformationDLL::ms_dwOptions & 1)) return false;
    if (!piLibShop) return false;
    gpiGate = static_cast<IObjGate*>(
        piLibShop->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, pclErreur));
    if (!gpiGate) return false;
    return _OBJ_PostInit(piLibShop, pclErreur, piLibShop->hGetLibrairie(OBJGATE_COMPOSANTE), st);
}

void OBJ_Term() {
    std::lock_guard<std::mutex> lock(gmutexOBJ);
    if (gnNbInitOBJ <= 0) return;
    if (--gnNbInitOBJ == 0) {
        // Each query of the gate gives a gate of its own: the last user frees it.
        if (gpiGate) gpiGate->Release();
        gpiGate = nullptr;
        ghModuleOBJ = nullptr;
    }
}

IObjGate* OBJ_piGetGate() { return gpiGate; }
void* OBJ_hGetModuleOBJ() { return ghModuleOBJ; }

bool bInitialiseOBJ(ILibShop* piLibShop, CXError* pclErreur, const STModuleOBJ& st, IObjetApplicationOBJ** ppObjet) {
    if (!ppObjet) return false;
    if (*ppObjet) return true;
    if (!OBJ_bInit(piLibShop, pclErreur, st)) return false;
    IObjGate* piGate = gpiGate;
    void* p = nullptr;
    if (!piGate || !piGate->bCree(0, &p, pclErreur) || !p) return false;
    *ppObjet = static_cast<IObjetApplicationOBJ*>(p);
    return true;
}
