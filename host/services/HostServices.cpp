/*
 * Holds the host's single service objects and answers a module's numbered requests with settings
 * or with pointers to those objects. Most services are function-local statics, built at first use,
 * so no start-up order has to be kept. The factory keeps no state and forwards to the host's other
 * services. The string functions at the end build and read counted buffers from the same allocator
 * that modules receive, so either side's buffers share one header layout.
 */
#include "host/services/HostServices.h"
#include "host/services/HostObjetAny.h"

#include "host/services/HostComposantes.h"

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <cwchar>

#include "host/services/HostBoutique.h"
#include "host/services/HostErreur.h"
#include "host/services/HostImages.h"
#include "host/services/HostObjets.h"
#include "host/services/detail/EnteteChaine.h"

namespace kvhost {
namespace {

// Atomic, so that threads can announce their start and end without a lock.
std::atomic<int> gnDebutThread{0};
std::atomic<int> gnFinThread{0};

class CHostGlobalFactory final : public IGlobalFactory {
public:
    // Read at each call, so a changed setting takes effect at the next one.
    int nGetVersion() override { return Settings().nVersionFactory; }
    // Types by reference text (HostBoutique.h); null for an unknown one.
    void* piGetTypeParReference(const wchar_t* pszTypeRef, CXError*) override { return pTypeGlobal(pszTypeRef); }
    void RemplitErreur(CXError* pclErreur, int nGenre, int a, int b) override {
        RemplitErreurVM(pclErreur, nGenre, a, b);
    }
    IKLObjetComposante* piCreeKLObjetComposante(IObjetComposante* piObjet) override { return piCreeCompagnon(piObjet); }
    ILiaisonCible* piCreeLiaisonCible(IObjetCible* piCible) override { return piCreeLiaisonCibleHote(piCible); }
    ILiaisonSource* piCreeLiaisonSource(IObjetSource* piSource) override { return piCreeLiaisonSourceHote(piSource); }
    int nRenommeLiaisonSource(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB,
                              const wchar_t* pszC) override {
        // Leaves a trace of the call before the renaming is done.
        Objets().Note(L"factory.Renomme");
        return nRenommeTexte(pszResultat, nCapacite, pszA, pszB, pszC);
    }
    IObjetAny* piCreeObjetAny(CXError*) override { return CHostObjetAny::pCree(); }
};

}  // namespace

// Returned by reference: a change made through it shows in the next answer of nRepondRequete.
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
    // Held by a pointer that is never deleted here, so no static destructor ends it at process
    // exit, unlike the services above.
    static CHostInfoLangue* const p = new CHostInfoLangue();
    return *p;
}
CHostVM& VM() {
    static CHostVM s;
    return s;
}
ILibShop* LibShop() { return Boutique(); }
void SetLibrairie(int nComposante, void* hLibrairie) { SetLibrairieBoutique(nComposante, hLibrairie); }
IGlobalFactory* GlobalFactory() {
    static CHostGlobalFactory s;
    return &s;
}

// Numbers and addresses travel in the same integer type, so the caller must know from the request
// code which one it gets.
intptr_t nRepondRequete(int nRequest) {
    CHostSettings& s = Settings();
    switch (nRequest) {
        case VMREQ_CODE_PRODUIT_EXECUTION: return s.nCodeProduitExecution;
        case VMREQ_LANGUE_FRAMEWORK: return s.nLangueFramework;
        // Points into the string's own buffer: the address holds only until sNomProduit is
        // changed.
        case VMREQ_NOM_PRODUIT: return reinterpret_cast<intptr_t>(s.sNomProduit.c_str());
        case VMREQ_OPTIONS: return s.dwOptions;
        case VMREQ_CODE_PRODUIT_REEL: return s.nCodeProduitReel;
        case VMREQ_UTILISE_NET: return s.bUtiliseNET;
        case VMREQ_LIBSHOP: return reinterpret_cast<intptr_t>(LibShop());
        case VMREQ_VERSION_ACTIVE: return s.dwVersionActive;
        case VMREQ_GLOBAL_FACTORY: return reinterpret_cast<intptr_t>(GlobalFactory());
        case VMREQ_COLLECTEUR_TOPO: return 0;
        case VMREQ_MODE_SMARTPHONE: return s.nModeSmartphone;
        // The cast to the interface comes first because the integer carries no type: the receiver
        // will read the address as that interface, whose place in the object may differ from the
        // object's start.
        case VMREQ_INFO_LOCALE: return reinterpret_cast<intptr_t>(static_cast<IInfoLocale*>(&InfoLocale()));
        case VMREQ_STRMEMALLOC: return reinterpret_cast<intptr_t>(static_cast<IStrMemAlloc*>(&StrMemAlloc()));
        // The address, not the value: the receiver sees later changes of the setting.
        case VMREQ_MULTITHREAD: return reinterpret_cast<intptr_t>(&s.bMultithread);
        case VMREQ_INFO_COMPOSANTE: return reinterpret_cast<intptr_t>(InformationComposante());
        case VMREQ_THREAD_PRINCIPAL: {
            // Fixed by the first thread that makes this request; later callers get the same
            // identity whatever their thread. The main thread must therefore ask first.
            static const uint64_t principal = static_cast<uint64_t>(pthread_self());
            return static_cast<intptr_t>(principal);
        }
        case VMREQ_PLANGUE_FRAMEWORK:
            return s.bDonnePointeurLangue ? reinterpret_cast<intptr_t>(&s.nLangueVM) : 0;
        case VMREQ_INFO_LANGUE: {
            if (!s.bDonneInfoLangue) return 0;
            IInfoLangue* pi = &InfoLangue();
            // Each answer adds a reference for the receiver, which the locale and allocator
            // answers do not.
            pi->AddRef();
            return reinterpret_cast<intptr_t>(pi);
        }
        // An unknown code looks the same as a genuine answer of 0.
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
    // A failed allocation also gives null, which sLitChaineW reads back as an empty string.
    if (StrMemAlloc().nAllocStrMem(&p, bytes, 0) != 0) return nullptr;
    std::memcpy(p, s.data(), bytes);
    // The terminator lies past the bytes asked for, in the 4 spare bytes the allocator adds after
    // the capacity. With 16 bytes of text the capacity is exactly 16 and the zero fills offsets 16
    // to 19.
    std::memset(p + bytes, 0, sizeof(wchar_t));
    // The length is in bytes, not characters, and leaves out the terminator.
    pEntete(p)->nLength = static_cast<int>(bytes);
    return p;
}

std::wstring sLitChaineW(const unsigned char* pData) {
    if (!pData) return std::wstring();
    int bytes = pEntete(pData)->nLength;
    // The length comes from the header, not from a search for a zero, so embedded zeros survive.
    return std::wstring(reinterpret_cast<const wchar_t*>(pData), static_cast<size_t>(bytes) / sizeof(wchar_t));
}

unsigned char* pCreeOctets(const std::string& s, bool bZeroFinal) {
    if (s.empty()) return nullptr;
    unsigned char* p = nullptr;
    // One byte more is requested for the final zero, but nLength leaves it out: "abc" asks for 4
    // bytes and records 3.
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
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes the other holders' writes visible before the buffer is
    // freed.
    if (__atomic_fetch_sub(&pEntete(pData)->nRefCount, 1, __ATOMIC_ACQ_REL) == 1) StrMemAlloc().ReleaseStrMem(pData);
}

}  // namespace kvhost
