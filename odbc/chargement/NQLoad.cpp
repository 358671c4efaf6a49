#include "odbc/chargement/NQLoad.h"

#include <dlfcn.h>

#include <cwchar>
#include <iterator>

#include "base/abi/IMainVM.h"
#include "base/abi/INQContext.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVMData.h"
#include "base/abi/VMServices.h"
#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/runtime/DLLExecution.h"
#include "odbc/chargement/LanceurVM.h"
#include "odbc/chargement/ModuleNQO.h"

CNQLoad* gpclNQLoad = nullptr;

namespace {
constexpr int SQLANALYSE_PROXY = 5;
constexpr int SQLANALYSE_COMPOSANTE = 28;
constexpr int VMDATA_PROXY = 1;
constexpr int VMDATA_COMPOSANTE = 0;
using PFN_bDLLCompatible = int (*)(unsigned, unsigned, unsigned*);

void Copie(wchar_t* pszDestination, size_t nCapacite, const wchar_t* pszSource) {
    if (!pszSource) pszSource = L"";
    const size_t n = std::wcslen(pszSource) < nCapacite - 1 ? std::wcslen(pszSource) : nCapacite - 1;
    std::wmemcpy(pszDestination, pszSource, n);
    pszDestination[n] = 0;
}
}  // namespace

CNQLoad::CNQLoad(void* hModule, uint32_t nModule, uint32_t nVersion, uint32_t nNiveauMinimum)
    : m_hModule(hModule), m_nModule(nModule), m_nVersion(nVersion), m_nNiveauMinimum(nNiveauMinimum) {
    m_clProxyVM.Vide();
}

CNQLoad::~CNQLoad() {
    if (m_piLibShop) Term();
    m_clProxyVM.Unload();
}

void CNQLoad::s_InitNQLoad(void* hModule, uint32_t nModule, uint32_t nVersion, uint32_t nNiveauMinimum) {
    if (!gpclNQLoad) gpclNQLoad = new CNQLoad(hModule, nModule, nVersion, nNiveauMinimum);
}

void CNQLoad::s_TermNQLoad() {
    delete gpclNQLoad;
    gpclNQLoad = nullptr;
}

void CNQLoad::SetDLLPath(const wchar_t* pszRepertoire) {
    Copie(m_szRepertoire, nTAILLE_REPERTOIRE + 1, pszRepertoire);
    m_szRepertoire[nTAILLE_REPERTOIRE] = 0;
}

void CNQLoad::NoteErreurChargement(const wchar_t* pszChemin, const wchar_t* pszSysteme) {
    Copie(m_szCheminErreur, sizeof(m_szCheminErreur) / sizeof(wchar_t), pszChemin);
    std::swprintf(m_szErreurChargement, nTAILLE_ERREUR, L"%ls: %ls", pszChemin ? pszChemin : L"",
                  pszSysteme && *pszSysteme ? pszSysteme : L"cannot be loaded");
}

void CNQLoad::RemplitErreurChargement(CXError* pclErreur) const {
    if (!pclErreur || !m_szErreurChargement[0]) return;
    pclErreur->SetUserError(&gstMyModuleInfo401, NQOERR_CHARGEMENT, m_szCheminErreur);
    pclErreur->SetSystemErrorMessage(m_szErreurChargement);
    pclErreur->AddDebugMessagePrintf(L"DLL qui provoque le chargement : %s", NQO_TAG);
}

void CNQLoad::Decharge() {
    TermVM(0);
    m_clProxyVM.Unload();
    m_piLibShop = nullptr;
    m_piMainVM = nullptr;
}

bool CNQLoad::bLoadCommun(CXError* pclErreur) {
    if (m_piLibShop) return true;
    if (!m_szRepertoire[0]) {
        wchar_t sz[CProxyDll::TAILLE_CHEMIN] = {};
        GetModuleFileNameW(m_hModule, sz, CProxyDll::TAILLE_CHEMIN);
        for (wchar_t* p = sz; *p; ++p)
            if (*p == L'\\') *p = L'/';
        if (wchar_t* p = std::wcsrchr(sz, L'/')) *p = 0;
        else sz[0] = 0;
        SetDLLPath(sz);
    }
    // The machine's library from the driver's directory, never from the
    // system's search path.
    wchar_t szChemin[nTAILLE_REPERTOIRE + 32];
    std::swprintf(szChemin, sizeof(szChemin) / sizeof(wchar_t), L"%ls/%ls", m_szRepertoire, NQO_NOM_VM);
    if (!m_szRepertoire[0]) {
        NoteErreurChargement(NQO_NOM_VM, L"the driver's directory is unknown");
        RemplitErreurChargement(pclErreur);
        return false;
    }
    {
        CXError clErreur(&gstMyModuleInfo401);
        if (!m_clProxyVM.bLoad(NQO_NOM_VM, &clErreur, m_szRepertoire, nullptr)) {
            NoteErreurChargement(szChemin, clErreur.pszGetSystemErrorMessage());
            m_clProxyVM.Unload();
            RemplitErreurChargement(pclErreur);
            return false;
        }
    }
    void* hVM = m_clProxyVM.hGetLibrairie();
    bInitVM(hVM);
    m_piLibShop = piInitDLL(m_szRepertoire);
    if (!m_piLibShop) {
        NoteErreurChargement(szChemin, L"the virtual machine gives no library shop (KL_CheminDLL_W, KL_SetParam)");
        Decharge();
        RemplitErreurChargement(pclErreur);
        return false;
    }
    if (!KLL_bInitKLConvFromVM(hVM, 2, 1) || !KLL_bInitKLCalcFromVM(hVM, 2, 1) || !bInitFactory(hVM)) {
        NoteErreurChargement(szChemin, L"the virtual machine's value routines cannot be bound");
        Decharge();
        RemplitErreurChargement(pclErreur);
        return false;
    }
    m_piMainVM = static_cast<IMainVM*>(m_piLibShop->pQueryInterface(MAINVM_PROXY, MAINVM_COMPOSANTE, MAINVM_VERSION,
                                                                     1, MAINVM_NOM, static_cast<int>(m_nModule),
                                                                     nullptr));
    STDemarrageVM st = {};
    st.nTaille = sizeof(STDemarrageVM);
    if (!m_piMainVM || !m_piMainVM->bDemarre(&st)) {
        NoteErreurChargement(szChemin, L"the virtual machine cannot be started (MainVM)");
        Decharge();
        RemplitErreurChargement(pclErreur);
        return false;
    }
    CBaseExecutionDLL::s_bInitialiseMoiMeme(hVM);
    CBaseExecutionDLL::s_InitLibShopMoiMeme();
    m_szErreurChargement[0] = 0;
    m_szCheminErreur[0] = 0;
    return m_piMainVM->bEnregistreModule(NQO_MODULE, NQO_NOM_FICHIER, 1, m_hModule) != 0;
}

bool CNQLoad::__bNQCompatible(CXError*) {
    if (m_nModule == 0) return true;
    void* h = m_piLibShop ? m_piLibShop->hGetLibrairie(NQMANAGER_COMPOSANTE) : nullptr;
    if (!h) return false;
    auto pfn = reinterpret_cast<PFN_bDLLCompatible>(dlsym(h, "bDLLCompatible"));
    if (!pfn) return false;
    unsigned nNiveau = 0;
    if (!pfn(m_nModule, m_nVersion, &nNiveau)) return false;
    return nNiveau >= m_nNiveauMinimum;
}

bool CNQLoad::__bLoadNQSQL(CXError* pclErreur) {
    if (m_bNQSQLCharge) return true;
    if (!bLoadCommun(pclErreur)) return false;
    if (m_nModule != 0 && !__bNQCompatible(pclErreur)) {
        // The shop's text about the engine names its library when the
        // machine could not load it.
        wchar_t szTexte[nTAILLE_ERREUR - 128] = {};
        m_piLibShop->nGetTexteModule(NQMANAGER_COMPOSANTE, szTexte, static_cast<int>(std::size(szTexte)));
        NoteErreurChargement(L"database engine (component 7)",
                             szTexte[0] ? szTexte
                                        : L"the database engine is missing or does not accept this driver "
                                          L"(bDLLCompatible)");
        RemplitErreurChargement(pclErreur);
        return false;
    }
    m_bNQSQLCharge = 1;
    return true;
}

INQManager* CNQLoad::piGetNQManager(CXError* pclErreur) {
    if (m_piNQManager) return m_piNQManager;
    if (!__bLoadNQSQL(pclErreur)) return m_piNQManager;
    m_piNQManager = static_cast<INQManager*>(
        m_piLibShop->pQueryProxy(NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", pclErreur));
    m_piVMData = static_cast<IVMData*>(m_piLibShop->pQueryProxy(VMDATA_PROXY, VMDATA_COMPOSANTE, L"VMData", nullptr));
    if (m_piNQManager && m_piVMData) m_piNQManager->vSetVMData(m_piVMData);
    return m_piNQManager;
}

void* CNQLoad::piGetSQLAnalyse(CXError* pclErreur) {
    if (m_piSQLAnalyse) return m_piSQLAnalyse;
    if (!__bLoadNQSQL(pclErreur)) return nullptr;
    m_piSQLAnalyse = m_piLibShop->pQueryProxy(SQLANALYSE_PROXY, SQLANALYSE_COMPOSANTE, L"SqlAnalyse", pclErreur);
    return m_piSQLAnalyse;
}

INQContextExtended* CNQLoad::piGetNQContext(CXError* pclErreur) {
    if (!__bLoadNQSQL(pclErreur)) return nullptr;
    return static_cast<INQContextExtended*>(
        m_piLibShop->pQueryProxy(NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE, L"NQContextExtended", pclErreur));
}

IVM* CNQLoad::piGetIVM(CXError* pclErreur) {
    if (!bLoadCommun(pclErreur) || !m_piMainVM) return nullptr;
    return m_piMainVM->piGetIVM(0, 2);
}

ITelemetrieVM* CNQLoad::piGetTelemetry() {
    if (!m_piTelemetrie && m_piMainVM) m_piTelemetrie = m_piMainVM->piGetTelemetrie();
    return m_piTelemetrie;
}

void CNQLoad::CloseInterface() {
    if (!m_piLibShop) return;
    // The analysis object is a service of the SQL module that the shop
    // keeps; it is only forgotten here.
    m_piSQLAnalyse = nullptr;
    if (m_piNQManager) {
        m_piNQManager->vSetVMData(nullptr);
        m_piNQManager->Release();
        m_piNQManager = nullptr;
    }
    m_piVMData = nullptr;
    m_piTelemetrie = nullptr;
    m_piLibShop = nullptr;
    m_bNQSQLCharge = 0;
}

void CNQLoad::Term() {
    if (!m_piLibShop) return;
    CloseInterface();
    CBaseExecutionDLL::s_TermineMoiMeme();
    m_piMainVM = nullptr;
    TermVM(0);
    m_clProxyVM.Unload();
}
