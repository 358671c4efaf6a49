#include "host/services/HostServices.h"

#include "host/services/HostComposantes.h"

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <cwchar>

#include "host/services/HostErreur.h"
#include "host/services/HostImages.h"
#include "host/services/HostObjets.h"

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
    void* hGetLibrairie(int nComposante) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_librairies.find(nComposante);
        return it == m_librairies.end() ? nullptr : it->second;
    }
    void SetLibrairie(int nComposante, void* h) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (h) m_librairies[nComposante] = h;
        else m_librairies.erase(nComposante);
    }

private:
    std::mutex m_mutex;
    std::map<int, void*> m_librairies;
};

class CHostGlobalFactory final : public IGlobalFactory {
public:
    int nGetVersion() override { return Settings().nVersionFactory; }
    void* piGetTypeParReference(const wchar_t*, CXError*) override { return nullptr; }
    void RemplitErreur(CXError* pclErreur, int nGenre, int a, int b) override {
        RemplitErreurVM(pclErreur, nGenre, a, b);
    }
    IKLObjetComposante* piCreeKLObjetComposante(IObjetComposante* piObjet) override { return piCreeCompagnon(piObjet); }
    ILiaisonCible* piCreeLiaisonCible(IObjetCible* piCible) override { return piCreeLiaisonCibleHote(piCible); }
    ILiaisonSource* piCreeLiaisonSource(IObjetSource* piSource) override { return piCreeLiaisonSourceHote(piSource); }
    int nRenommeLiaisonSource(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB,
                              const wchar_t* pszC) override {
        Objets().Note(L"factory.Renomme");
        return nRenommeTexte(pszResultat, nCapacite, pszA, pszB, pszC);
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
static CHostLibShop& LibShopHote() {
    static CHostLibShop s;
    return s;
}
ILibShop* LibShop() { return &LibShopHote(); }
void SetLibrairie(int nComposante, void* hLibrairie) { LibShopHote().SetLibrairie(nComposante, hLibrairie); }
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

unsigned char* pCreeOctets(const std::string& s, bool bZeroFinal) {
    if (s.empty()) return nullptr;
    unsigned char* p = nullptr;
    if (StrMemAlloc().nAllocStrMem(&p, s.size() + 1, 0) != 0) return nullptr;
    std::memcpy(p, s.data(), s.size());
    if (bZeroFinal) p[s.size()] = 0;
    pEntete(p)->nLength = static_cast<int>(s.size());
    return p;
}

std::string sLitOctets(const unsigned char* pData) {
    if (!pData) return std::string();
    return std::string(reinterpret_cast<const char*>(pData), static_cast<size_t>(pEntete(pData)->nLength));
}

void LibereChaine(unsigned char* pData) {
    if (!pData) return;
    if (__atomic_fetch_sub(&pEntete(pData)->nRefCount, 1, __ATOMIC_ACQ_REL) == 1) StrMemAlloc().ReleaseStrMem(pData);
}

}  // namespace kvhost
