#include "host/services/HostBoutique.h"
#include "host/services/HostComposantes.h"
#include "host/services/HostGeoPosition.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <string>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "base/abi/VMServices.h"
#include "base/abi/IFormulaireHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IInterfaceOpenSSL.h"
#include "base/abi/IMainIMG.h"
#include "base/abi/IMainModel.h"
#include "base/abi/IVMData.h"
#include "base/abi/IObjGate.h"
#include "base/abi/IPersistance.h"
#include "host/services/HostDigest.h"
#include "host/services/HostErreur.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostInfoPays.h"
#include "host/services/HostOpenSSL.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostImages.h"
#include "host/services/HostMainModel.h"
#include "host/services/HostObjGate.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostObjetImage.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVMData.h"
#include "host/services/HostMoteurVM.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"

namespace kvhost {
namespace {

// The modules that ask for the persistence service: the GUI objects (1), the
// charts (6) and the connectors (60).
bool bComposantePersistance(int nComposante) {
    return nComposante == PERSISTANCE_COMPOSANTE || nComposante == 6 || nComposante == 60;
}

// The painter library kv250pnt64.so, looked for in the directory of this
// library (kv250vm64.so) and never anywhere else; loaded once and kept
// (it holds the process's Qt application). Null when it cannot be loaded.
void* pBibliothequePeintre() {
    static void* s_h = nullptr;
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        Dl_info info;
        if (!dladdr(reinterpret_cast<void*>(&pBibliothequePeintre), &info) || !info.dli_fname) return;
        std::string sChemin = info.dli_fname;
        const size_t n = sChemin.rfind('/');
        sChemin = (n == std::string::npos ? std::string(".") : sChemin.substr(0, n)) + "/kv250pnt64.so";
        s_h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    });
    return s_h;
}

// An export of the painter library called for its object, or null.
template <class T>
T* piDepuisBibliothequePeintre(const char* pszExport) {
    void* h = pBibliothequePeintre();
    auto pfn = h ? reinterpret_cast<T* (*)()>(dlsym(h, pszExport)) : nullptr;
    return pfn ? pfn() : nullptr;
}

IMainPnt* piMainPntBibliotheque() { return piDepuisBibliothequePeintre<IMainPnt>("KVPNT_piGetMainPnt"); }

// The modules the shop loads itself, from the directory of this library, the
// first time a component of theirs is asked for and none is registered: the
// SQL module (28), whose query manager the ODBC driver and the engine's table
// manager ask for, and the XML module (4), whose XML manager the SQL module
// writes the plan of an EXPLAIN with. Loaded with its whole lifecycle
// (kvhost::CModule) and registered as bChargeModuleBoutique registers a
// module; a failed load is not tried again.
constexpr struct {
    int nComposante;
    const char* pszFichier;
} kastModulesAuto[] = {{28, "kv250sql64.so"}, {4, "kv250xml64.so"}};

// True when the module of nComposante was loaded now. A module being loaded
// that asks the shop again is not loaded twice.
bool bChargeModuleAuto(int nComposante) {
    static std::recursive_mutex s_mutex;
    static std::map<int, bool> s_echecs;
    static thread_local bool s_bEnCours = false;
    for (const auto& st : kastModulesAuto) {
        if (st.nComposante != nComposante) continue;
        std::lock_guard<std::recursive_mutex> lock(s_mutex);
        if (s_bEnCours || s_echecs[nComposante]) return false;
        if (ModuleBoutique(nComposante)) return true;
        s_bEnCours = true;
        std::string sErreur;
        const bool b = bChargeModuleBoutique(nComposante, kvhost::sRepertoireVM() + "/" + st.pszFichier, sErreur);
        s_bEnCours = false;
        if (!b) {
            s_echecs[nComposante] = true;
            std::fprintf(stderr, "kv250vm64: module %d (%s) not loaded: %s\n", nComposante, st.pszFichier,
                         sErreur.c_str());
        }
        return b;
    }
    return false;
}

struct CService {
    std::wstring sNom;
    int nVersion = 1;
    FournisseurService fournisseur;
    bool bRetire = false;
};

class CHostBoutique final : public ILibShop {
public:
    CHostBoutique() {
        // The painter's main object: the painter library's, or the in-memory
        // stand-in's while tests chose it and it says it is there.
        m_services[{false, PROXY_MAINPNT, MODULE_PEINTRE}] = {NOM_MAINPNT, 1, []() -> void* {
            if (!MainPnt().bActif) return piMainPntBibliotheque();
            return MainPnt().bDisponible ? static_cast<void*>(static_cast<IMainPnt*>(&MainPnt())) : nullptr;
        }};
        // The image module's stand-in, in the painter library, in both forms
        // of query (tests withdraw it to reach the paths without it).
        for (bool bVersionne : {false, true})
            m_services[{bVersionne, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE}] = {
                IMainIMG::kNOM, IMainIMG::kVERSION,
                [] { return static_cast<void*>(piDepuisBibliothequePeintre<IMainIMG>("KVPNT_piGetMainImg")); }};
        // The HTTP service: a service of its own for each query.
        m_services[{true, 105, 10}] = {L"HTTP", 5, [] { return static_cast<void*>(piCreeServiceHTTP()); }};
        // The same asked by name alone (the replication client), and the
        // multipart forms of its form request: a new one for each query.
        m_services[{false, 105, 10}] = {L"HTTP", 5, [] { return static_cast<void*>(piCreeServiceHTTP()); }};
        m_services[{false, IFormulaireHTTP::kPROXY, IFormulaireHTTP::kCOMPOSANTE}] = {
            IFormulaireHTTP::kNOM, 1, [] { return static_cast<void*>(piCreeFormulaireHTTP()); }};
        // The cryptography service: an interface of its own for each query.
        m_services[{true, IInterfaceOpenSSL::kNUMERO, IInterfaceOpenSSL::kCOMPOSANTE}] = {
            L"InterfaceOpenSSL", IInterfaceOpenSSL::kVERSION,
            [] { return static_cast<void*>(piCreeInterfaceOpenSSL()); }};
        // Header blocks of HTTP answers read into header sets: one service.
        m_services[{false, 1012, 10}] = {L"InterfaceCOM", 1,
                                         [] { return static_cast<void*>(piServiceInterfaceCOM()); }};
        // The message digests (MD5, SHA-1): an object of its own per query.
        for (int n : {PROXY_DIGEST_MD5, PROXY_DIGEST_SHA1})
            m_services[{true, n, 10}] = {L"MessageDigest", 1, [n] { return static_cast<void*>(piCreeDigest(n)); }};
        // The model module's gate, beside the logging stand-in module 70
        // (HostMainModel.h; absent while a test says so).
        m_services[{false, IMainModel::kPROXY, IMainModel::kCOMPOSANTE}] = {
            IMainModel::kNOM, 1, [] { return static_cast<void*>(piMainModelHote()); }};
        // The country service (HostInfoPays.h): the same one for each query.
        m_services[{true, IInfoPays::kINTERFACE, IInfoPays::kCOMPOSANTE}] = {
            IInfoPays::kNOM, IInfoPays::kVERSION, [] {
                InfoPaysHote().Compte();
                return static_cast<void*>(static_cast<IInfoPays*>(&InfoPaysHote()));
            }};
        // The data service: one for the process.
        m_services[{false, 1, 0}] = {L"VMData", 1, [] { return static_cast<void*>(piVMData()); }};
        // The GUI objects module's gate: the module's own when the GUI
        // module is loaded (in the shop, or by the driver), else its
        // stand-in, unless a test says there is no GUI module.
        m_services[{false, OBJGATE_PROXY, OBJGATE_COMPOSANTE}] = {OBJGATE_NOM, 1, [this]() -> void* {
            if (m_bSansModuleOBJ) return nullptr;
            QueryModule module;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                auto it = m_modules.find(OBJGATE_COMPOSANTE);
                if (it != m_modules.end()) module = it->second;
            }
            if (module) return module(OBJGATE_PROXY);
            bool bCharge = false;
            if (void* p = pQueryProxyComposante(OBJGATE_COMPOSANTE, OBJGATE_PROXY, bCharge); bCharge) return p;
            return static_cast<IObjGate*>(&ObjGateHote());
        }};
        // The virtual machine's main object (HostPasserellesExe.h): one for the process.
        m_services[{true, MAINVM_PROXY, MAINVM_COMPOSANTE}] = {
            MAINVM_NOM, MAINVM_VERSION, []() -> void* { return static_cast<IMainVM*>(&MainVMHote()); }};
        // The web pages module's gate: its stand-in.
        m_services[{false, PAGEGATE_PROXY, PAGEGATE_COMPOSANTE}] = {
            PAGEGATE_NOM, 1, []() -> void* { return static_cast<IPageGate*>(&PageGateHote()); }};
    }

    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 0; }

    void* pQueryProxy(int nProxy, int nComposante, const wchar_t* pszNom, CXError* pclErreur) override {
        CRequeteBoutique r;
        r.nProxy = nProxy;
        r.nComposante = nComposante;
        r.sNom = pszNom ? pszNom : L"";
        // A component whose module is reported missing.
        if (bModuleAbsent(nComposante, pclErreur, pszNom)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requetes.push_back(std::move(r));
            return nullptr;
        }
        return pRepond(r, nullptr, pszNom);
    }

    void* pQueryInterface(int nProxy, int nComposante, int nVersion, int nCompatSince, const wchar_t* pszNom,
                          int nModuleAppelant, CXError* pclErreur) override {
        CRequeteBoutique r;
        r.bVersionnee = true;
        r.nProxy = nProxy;
        r.nComposante = nComposante;
        r.nVersion = nVersion;
        r.nCompatSince = nCompatSince;
        r.nModuleAppelant = nModuleAppelant;
        r.sNom = pszNom ? pszNom : L"";
        return pRepond(r, pclErreur, pszNom);
    }

    void* pQueryParCle(intptr_t nCle, int nComposante, int nVersion, int nCompatSince, const wchar_t* pszNom,
                       CXError* pclErreur) override {
        CRequeteBoutique r;
        r.bParCle = true;
        r.nCle = nCle;
        r.nComposante = nComposante;
        r.nVersion = nVersion;
        r.nCompatSince = nCompatSince;
        r.sNom = pszNom ? pszNom : L"";
        void* p = nullptr;
        if (nCle == CLE_SERVICES_VM && bComposantePersistance(nComposante) && r.sNom == PERSISTANCE_NOM &&
            bPersistanceDisponible()) {
            IPersistance* pi = piPersistanceHote();
            pi->nAddRef();
            p = pi;
        } else {
            RemplitErreurVM(pclErreur, ERR_SERVICE_PERSISTANCE, nComposante, nVersion);
        }
        r.bRepondue = p != nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requetes.push_back(std::move(r));
        return p;
    }

    void* hGetLibrairie(int nComposante) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_librairies.find(nComposante);
        return it == m_librairies.end() ? nullptr : it->second;
    }

    int nGetTexteModule(int nComposante, wchar_t* pszTexte, int nCapacite) override {
        if (!pszTexte || nCapacite <= 0) return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_textes.find(nComposante);
        const std::wstring s = it == m_textes.end() ? std::wstring() : it->second;
        const size_t n = s.size() < static_cast<size_t>(nCapacite - 1) ? s.size() : static_cast<size_t>(nCapacite - 1);
        wmemcpy(pszTexte, s.data(), n);
        pszTexte[n] = 0;
        return static_cast<int>(n);
    }

    static inline std::atomic<bool> m_bSansModuleOBJ{false};
    std::mutex m_mutex;
    std::map<int, std::wstring> m_textes;
    std::map<std::tuple<bool, int, int>, CService> m_services;
    std::map<int, QueryModule> m_modules;
    // Components whose module is reported missing.
    std::map<int, bool> m_absents;
    std::map<int, void*> m_librairies;
    std::vector<CRequeteBoutique> m_requetes;
    std::map<std::wstring, void*> m_types;

private:
    // A component whose module is reported missing.
    // The error names the component and the service asked for, as a shop
    // that cannot load the module does.
    bool bModuleAbsent(int nComposante, CXError* pclErreur, const wchar_t* pszNom) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_absents.count(nComposante)) return false;
        }
        wchar_t sz[160];
        std::swprintf(sz, 160, L"Le module %d n'est pas disponible : le service \"%ls\" ne peut pas être fourni.",
                      nComposante, pszNom ? pszNom : L"");
        RemplitErreurTexte(pclErreur, 3, static_cast<uint32_t>(ERR_MODULE_ABSENT), sz);
        return true;
    }

    // The service registered under the numbers (its name matching), else the
    // module of that number asked by proxy number. Providers and modules are
    // called outside the lock: they may query the shop themselves.
    void* pRepond(CRequeteBoutique r, CXError* pclErreur, const wchar_t* pszNom) {
        FournisseurService fournisseur;
        QueryModule module;
        bool bTropAncien = false;
        int nVersionService = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_services.find({r.bVersionnee, r.nProxy, r.nComposante});
            if (it != m_services.end()) {
                const CService& s = it->second;
                const bool bNom = s.sNom.empty() || (pszNom && s.sNom == pszNom);
                if (!s.bRetire && bNom) {
                    if (r.bVersionnee && s.nVersion < r.nCompatSince) {
                        bTropAncien = true;
                        nVersionService = s.nVersion;
                    } else {
                        fournisseur = s.fournisseur;
                    }
                }
            } else {
                auto m = m_modules.find(r.nComposante);
                if (m != m_modules.end()) module = m->second;
            }
        }
        if (!fournisseur && !module && !bTropAncien && bChargeModuleAuto(r.nComposante)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto m = m_modules.find(r.nComposante);
            if (m != m_modules.end()) module = m->second;
        }
        void* p = nullptr;
        if (fournisseur) p = fournisseur();
        else if (module) p = module(r.nProxy);
        if (bTropAncien) RemplitErreurVM(pclErreur, ERR_VM_VERSION_SERVICE, nVersionService, r.nCompatSince);
        r.bRepondue = p != nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requetes.push_back(std::move(r));
        return p;
    }
};

CHostBoutique& BoutiqueHote() {
    static CHostBoutique s;
    return s;
}

}  // namespace

void AjouteService(EFormeService eForme, int nNumero, int nComposante, const std::wstring& sNom, int nVersion,
                   FournisseurService fournisseur) {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    b.m_services[{eForme == EFormeService::Interface, nNumero, nComposante}] = {sNom, nVersion, std::move(fournisseur), false};
}

void RetireService(EFormeService eForme, int nNumero, int nComposante, bool bRetire) {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    auto it = b.m_services.find({eForme == EFormeService::Interface, nNumero, nComposante});
    if (it != b.m_services.end()) it->second.bRetire = bRetire;
}

void SupprimeService(EFormeService eForme, int nNumero, int nComposante) {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    b.m_services.erase({eForme == EFormeService::Interface, nNumero, nComposante});
}

// ---- A component whose module is reported missing ----
void SetModuleAbsentBoutique(int nComposante, bool bAbsent) {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    if (bAbsent)
        b.m_absents[nComposante] = true;
    else
        b.m_absents.erase(nComposante);
}

void AjouteModuleBoutique(int nComposante, QueryModule query) {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    if (query) b.m_modules[nComposante] = std::move(query);
    else b.m_modules.erase(nComposante);
}

std::vector<CRequeteBoutique> RequetesBoutique() {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    return b.m_requetes;
}

void EffaceRequetesBoutique() {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    b.m_requetes.clear();
}

ILibShop* Boutique() { return &BoutiqueHote(); }

void SetLibrairieBoutique(int nComposante, void* hLibrairie) {
    CHostBoutique& b = BoutiqueHote();
    std::lock_guard<std::mutex> lock(b.m_mutex);
    if (hLibrairie) b.m_librairies[nComposante] = hLibrairie;
    else b.m_librairies.erase(nComposante);
}

CTypeHote* TypeHTTPRequete() {
    static CTypeHote s{L"+:010:30:COM:httpRequête"};
    return &s;
}

namespace {
std::map<std::wstring, void*>& Types() {
    static std::map<std::wstring, void*>& m = [] () -> std::map<std::wstring, void*>& {
        auto& t = BoutiqueHote().m_types;
        t[TypeHTTPRequete()->sReference] = TypeHTTPRequete();
        t[TypeImagePNT()->sReference] = TypeImagePNT();
        t[TypeGeoPosition()->sReference] = TypeGeoPosition();
        t[TypeTraitPNT()->sReference] = TypeTraitPNT();  // the painter's line and corner types
        t[TypeCoinPNT()->sReference] = TypeCoinPNT();
        return t;
    }();
    return m;
}
}  // namespace

void AjouteTypeGlobal(const std::wstring& sReference, void* pType) {
    std::lock_guard<std::mutex> lock(BoutiqueHote().m_mutex);
    Types()[sReference] = pType;
}

void RetireTypeGlobal(const std::wstring& sReference) {
    std::lock_guard<std::mutex> lock(BoutiqueHote().m_mutex);
    Types().erase(sReference);
}

namespace {
// The spelling the modules' tables store for a name with accents: its UTF-8
// bytes read as Latin-1 and encoded in UTF-8 again. Read as wide text, each
// character is one byte of the plain name's UTF-8; empty when the text is
// not such a spelling.
std::wstring sSimpleEncodage(const std::wstring& s) {
    std::string octets;
    for (wchar_t c : s) {
        if (c > 0xFF) return std::wstring();
        octets += static_cast<char>(c);
    }
    std::wstring r;
    for (size_t i = 0; i < octets.size();) {
        const unsigned char c = static_cast<unsigned char>(octets[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + n >= octets.size() + (n ? 0 : 1)) return std::wstring();
        uint32_t u = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(octets[i + k]);
            if ((d & 0xC0) != 0x80) return std::wstring();
            u = (u << 6) | (d & 0x3F);
        }
        r += static_cast<wchar_t>(u);
        i += n + 1;
    }
    return r == s ? std::wstring() : r;
}
}  // namespace

void* pTypeGlobal(const wchar_t* pszReference) {
    if (!pszReference) return nullptr;
    std::lock_guard<std::mutex> lock(BoutiqueHote().m_mutex);
    auto it = Types().find(pszReference);
    if (it != Types().end()) return it->second;
    // The stored spelling of a name with accents reaches the same type.
    const std::wstring sSimple = sSimpleEncodage(pszReference);
    if (sSimple.empty()) return nullptr;
    it = Types().find(sSimple);
    return it == Types().end() ? nullptr : it->second;
}

}  // namespace kvhost

namespace kvhost {
void SetTexteModuleBoutique(int nComposante, const std::wstring& sTexte) {
    std::lock_guard<std::mutex> lock(BoutiqueHote().m_mutex);
    BoutiqueHote().m_textes[nComposante] = sTexte;
}
void SetSansModuleOBJ(bool bSans) { CHostBoutique::m_bSansModuleOBJ = bSans; }
}  // namespace kvhost
