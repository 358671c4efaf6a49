#include "host/services/HostServices.h"

#include "host/services/HostComposantes.h"

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <cwchar>

#include "host/services/HostErreur.h"
#include "host/services/HostImages.h"

namespace kvhost {
namespace {

std::atomic<int> gnDebutThread{0};
std::atomic<int> gnFinThread{0};

// The library shop: of the other modules, only the painter's main object
// ("MainPnt", proxy 47 of module 61) is registered; every other query
// answers null.
class CHostLibShop final : public ILibShop {
public:
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 0; }
    void* pQueryProxy(int nProxy, int nComposante, const wchar_t* pszNom, CXError*) override {
        if (nProxy == PROXY_MAINPNT && nComposante == MODULE_PEINTRE && pszNom && std::wcscmp(pszNom, NOM_MAINPNT) == 0 &&
            MainPnt().bDisponible)
            return static_cast<IMainPnt*>(&MainPnt());
        return nullptr;
    }
    void* pQueryInterface(int, int, int, int, const wchar_t*, int, CXError*) override { return nullptr; }
};

class CHostGlobalFactory final : public IGlobalFactory {
public:
    int nGetVersion() override { return Settings().nVersionFactory; }
    void* piGetTypeParReference(const wchar_t*, CXError*) override { return nullptr; }
    void RemplitErreur(CXError* pclErreur, int nGenre, int a, int b) override {
        RemplitErreurVM(pclErreur, nGenre, a, b);
    }
};

STStrMemHeader* pEntete(const unsigned char* p) {
    return reinterpret_cast<STStrMemHeader*>(const_cast<unsigned char*>(p) - sizeof(STStrMemHeader));
}

}  // namespace

CHostSettings& Settings() {
    static CHostSettings s;
    return s;
}
CHostStrMemAlloc& StrMemAlloc() { return CHostStrMemAlloc::s_Instance(); }
CHostInfoLocale& InfoLocale() {
    static CHostInfoLocale s;
    return s;
}
CHostInfoLangue& InfoLangue() {
    static CHostInfoLangue* const p = new CHostInfoLangue();
    return *p;
}
CHostVM& VM() {
    static CHostVM s;
    return s;
}
ILibShop* LibShop() {
    static CHostLibShop s;
    return &s;
}
IGlobalFactory* GlobalFactory() {
    static CHostGlobalFactory s;
    return &s;
}

intptr_t nRepondRequete(int nRequest) {
    CHostSettings& s = Settings();
    switch (nRequest) {
        case VMREQ_CODE_PRODUIT_EXECUTION: return s.nCodeProduitExecution;
        case VMREQ_LANGUE_FRAMEWORK: return s.nLangueFramework;
        case VMREQ_NOM_PRODUIT: return reinterpret_cast<intptr_t>(s.sNomProduit.c_str());
        case VMREQ_OPTIONS: return s.dwOptions;
        case VMREQ_CODE_PRODUIT_REEL: return s.nCodeProduitReel;
        case VMREQ_UTILISE_NET: return s.bUtiliseNET;
        case VMREQ_LIBSHOP: return reinterpret_cast<intptr_t>(LibShop());
        case VMREQ_VERSION_ACTIVE: return s.dwVersionActive;
        case VMREQ_GLOBAL_FACTORY: return reinterpret_cast<intptr_t>(GlobalFactory());
        case VMREQ_COLLECTEUR_TOPO: return 0;
        case VMREQ_MODE_SMARTPHONE: return s.nModeSmartphone;
        case VMREQ_INFO_LOCALE: return reinterpret_cast<intptr_t>(static_cast<IInfoLocale*>(&InfoLocale()));
        case VMREQ_STRMEMALLOC: return reinterpret_cast<intptr_t>(static_cast<IStrMemAlloc*>(&StrMemAlloc()));
        case VMREQ_MULTITHREAD: return reinterpret_cast<intptr_t>(&s.bMultithread);
        case VMREQ_INFO_COMPOSANTE: return reinterpret_cast<intptr_t>(InformationComposante());
        case VMREQ_THREAD_PRINCIPAL: {
            static const uint64_t principal = static_cast<uint64_t>(pthread_self());
            return static_cast<intptr_t>(principal);
        }
        case VMREQ_PLANGUE_FRAMEWORK:
            return s.bDonnePointeurLangue ? reinterpret_cast<intptr_t>(&s.nLangueVM) : 0;
        case VMREQ_INFO_LANGUE: {
            if (!s.bDonneInfoLangue) return 0;
            IInfoLangue* pi = &InfoLangue();
            pi->AddRef();
            return reinterpret_cast<intptr_t>(pi);
        }
        default: return 0;
    }
}

void NoteDebutThread() { ++gnDebutThread; }
void NoteFinThread() { ++gnFinThread; }
int nGetNbDebutThread() { return gnDebutThread.load(); }
int nGetNbFinThread() { return gnFinThread.load(); }

// ---- Results of language calls ----
int CHostVM::nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) {
    CHostResultat r;
    r.nCode = nCode;
    switch (nCode & 0xFFFF) {
        case 1:
        case 8: r.nEntier = *static_cast<const int32_t*>(pValeur); break;
        case 9:
        case 14: r.nEntier = *static_cast<const int64_t*>(pValeur); break;
        case 12: r.dReel = *static_cast<const double*>(pValeur); break;
        case 121:
        case 130:
            // A counted wide string object: one pointer to its characters.
            r.sTexte = sLitChaineW(*static_cast<unsigned char* const*>(pValeur));
            break;
        default: return 105;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resultats[nSlot] = std::move(r);
    return 0;
}

intptr_t CHostVM::nGetInfo(int, int, IVM*) { return 0; }

bool CHostVM::bGetResultat(uint32_t nSlot, CHostResultat& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_resultats.find(nSlot);
    if (it == m_resultats.end()) return false;
    out = it->second;
    return true;
}

void CHostVM::Efface() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resultats.clear();
}

// ---- Host-side counted strings ----
unsigned char* pCreeChaineW(const std::wstring& s) {
    if (s.empty()) return nullptr;
    unsigned char* p = nullptr;
    unsigned long bytes = s.size() * sizeof(wchar_t);
    if (StrMemAlloc().nAllocStrMem(&p, bytes, 0) != 0) return nullptr;
    std::memcpy(p, s.data(), bytes);
    std::memset(p + bytes, 0, sizeof(wchar_t));
    pEntete(p)->nLength = static_cast<int>(bytes);
    return p;
}

std::wstring sLitChaineW(const unsigned char* pData) {
    if (!pData) return std::wstring();
    int bytes = pEntete(pData)->nLength;
    return std::wstring(reinterpret_cast<const wchar_t*>(pData), static_cast<size_t>(bytes) / sizeof(wchar_t));
}

void LibereChaine(unsigned char* pData) {
    if (!pData) return;
    if (__atomic_fetch_sub(&pEntete(pData)->nRefCount, 1, __ATOMIC_ACQ_REL) == 1) StrMemAlloc().ReleaseStrMem(pData);
}

}  // namespace kvhost
