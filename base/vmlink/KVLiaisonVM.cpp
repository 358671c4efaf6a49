// Loading and binding the virtual machine's library, the call contexts, and
// the readers of the return values and errors a context holds.
#include "base/vmlink/KVLiaisonVM.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <string>

#include "base/vmlink/detail/EtatLiaison.h"

void* ghKVVM = nullptr;
STPointsKLE gstKLE = {};
STKLEContexte* gpstKLECtx = nullptr;

namespace {

bool gbChargeIci = false;          // this code loaded the library (and unloads it)
uint32_t gnOptions = 0;            // option word handed to initialisation
STKLEContexte gstKLELocalCtx = {};
STKLEValeurRetour gastLocalRetours[KLECTX_NB_ENTREES] = {};
STKLEErreur gstLocalErreur = {};
std::atomic<PFN_nKLEOPMT> gpfnOPMT{nullptr};
std::string gsCheminVM;            // explicit path for nKVInit, empty: default

constexpr const char* NOM_BIBLIOTHEQUE = "kv250vm64.so";

// Fills the fixed fields of a context: size, return-value area, capacity,
// error record.
void PrepareContexte(STKLEContexte* pCtx, STKLEValeurRetour* pRetours, STKLEErreur* pErreur) {
    KLEEcrit<uint16_t>(pCtx, KLECTX_TAILLE, KLECTX_VALEUR_TAILLE);
    KLEEcrit<void*>(pCtx, KLECTX_RETOURS, pRetours);
    KLEEcrit<void*>(pCtx, KLECTX_ERREUR, pErreur);
    KLEEcrit<uint32_t>(pCtx, KLECTX_CAPACITE, KLECTX_NB_ENTREES);
}

int nAppelleInitEx(STKLEContexte* pCtx, uint32_t nValeur, uint32_t nOptions) {
    STKLEInit stInit = {};
    KLEEcrit<uint32_t>(&stInit, KLEINIT_TAILLE, 16);
    KLEEcrit<uint32_t>(&stInit, KLEINIT_VERSION, 76);
    KLEEcrit<uint32_t>(&stInit, KLEINIT_ZERO, 0);
    KLEEcrit<uint32_t>(&stInit, KLEINIT_VALEUR, nValeur);
    KLEEcrit<uint32_t>(&stInit, KLEINIT_OPTIONS, nOptions);
    KLEEcrit<uint64_t>(&stInit, KLEINIT_RESERVE1, 0);
    KLEEcrit<uint64_t>(&stInit, KLEINIT_RESERVE2, 0);
    return gstKLE.nKLEInitEx(pCtx, &stInit);
}

// Initialisation after binding: the local context becomes current and is
// handed to the virtual machine.
int nInitialise(uint32_t nValeur, uint32_t nOptions) {
    PrepareContexte(&gstKLELocalCtx, gastLocalRetours, &gstLocalErreur);
    gpstKLECtx = &gstKLELocalCtx;
    return nAppelleInitEx(&gstKLELocalCtx, nValeur, nOptions);
}

// Loads the library at pszChemin, checks its bInitLibrary, binds and
// initialises.
int nChargeEtInitialise(const char* pszChemin, uint32_t nValeur) {
    if (ghKVVM) return 0;
    if (!pszChemin || !*pszChemin) return KV_CHARGEMENT;
    void* h = dlopen(pszChemin, RTLD_NOW);
    if (!h) return KV_CHARGEMENT;
    auto pfnInit = reinterpret_cast<PFN_bInitLibrary>(dlsym(h, "bInitLibrary"));
    if (!pfnInit || !pfnInit(h)) {
        // Nothing will ever use a library that refused: it goes at once.
        dlclose(h);
        return KV_CHARGEMENT;
    }
    gbChargeIci = true;
    int n = __nKVInitLiaisonVM(h);
    if (n != 0) return n;
    return nInitialise(nValeur, gnOptions);
}

int nLieInstance(void* hVM, uint32_t nValeur, uint32_t nOptions) {
    if (ghKVVM) return 0;
    int n = __nKVInitLiaisonVM(hVM);
    if (n != 0) return n;
    gbChargeIci = false;
    return nInitialise(nValeur, nOptions);
}

// The directory of the executable or shared module that holds this code,
// with its final '/'; empty when it cannot be told for certain.
std::string sRepertoireModule() {
    Dl_info info;
    link_map* pLien = nullptr;
    static const int nAncre = 0;
    if (!dladdr1(&nAncre, &info, reinterpret_cast<void**>(&pLien), RTLD_DL_LINKMAP) || !pLien) return {};
    std::string sChemin;
    if (!pLien->l_name || !*pLien->l_name) {
        // The main program: its file, not argv[0] (which may be relative).
        char sz[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", sz, sizeof sz - 1);
        if (n <= 0) return {};
        sChemin.assign(sz, static_cast<size_t>(n));
    } else {
        sChemin = pLien->l_name;
    }
    // A relative name would be read against the current directory.
    if (sChemin.empty() || sChemin[0] != '/') return {};
    return sChemin.substr(0, sChemin.rfind('/') + 1);
}

}  // namespace

// ---- Loading and binding

void KVSetCheminVM(const char* pszChemin) { gsCheminVM = pszChemin ? pszChemin : ""; }

int nKVInit(uint32_t nValeur) {
    if (ghKVVM) return 0;
    std::string sChemin = gsCheminVM;
    if (sChemin.empty()) {
        std::string sRepertoire = sRepertoireModule();
        if (sRepertoire.empty()) return KV_CHARGEMENT;
        sChemin = sRepertoire + NOM_BIBLIOTHEQUE;
    }
    return nChargeEtInitialise(sChemin.c_str(), nValeur);
}

int nKVInitFromNameA(const char* pszChemin, uint32_t nValeur) { return nChargeEtInitialise(pszChemin, nValeur); }

int nKVInitFromNameW(const wchar_t* pszChemin, uint32_t nValeur) {
    if (ghKVVM) return 0;
    if (!pszChemin) return KV_CHARGEMENT;
    size_t nCars = wcslen(pszChemin);
    std::string s(nCars * 6 + 1, '\0');
    s.resize(static_cast<size_t>(WideCharToUTF8(pszChemin, s.data())));
    return nChargeEtInitialise(s.c_str(), nValeur);
}

int nKVInitFromInstance(void* hVM, uint32_t nValeur) { return nLieInstance(hVM, nValeur, gnOptions); }
int nKVInitFromInstanceEx(void* hVM, uint32_t nValeur, uint32_t nOptions) {
    return nLieInstance(hVM, nValeur, nOptions);
}
int nKVInitFromInstanceNameA(void* hVM, const char*, uint32_t nValeur) {
    return nLieInstance(hVM, nValeur, gnOptions);
}
int nKVInitFromInstanceNameW(void* hVM, const wchar_t*, uint32_t nValeur) {
    return nLieInstance(hVM, nValeur, gnOptions);
}
int nKVInitFromInstanceNameExA(void* hVM, const char*, uint32_t nValeur, uint32_t nOptions) {
    return nLieInstance(hVM, nValeur, nOptions);
}
int nKVInitFromInstanceNameExW(void* hVM, const wchar_t*, uint32_t nValeur, uint32_t nOptions) {
    return nLieInstance(hVM, nValeur, nOptions);
}

int nKVInitDirect(void* hVM) {
    if (ghKVVM) return 0;
    int n = __nKVInitLiaisonVM(hVM);
    if (n == 0) gbChargeIci = false;
    return n;
}

int nKVInitFromInstanceCtx(STKLEContexte* pCtx, uint32_t nValeur, uint32_t nOptions) {
    if (!ghKVVM) return KV_NON_LIE;
    gpstKLECtx = pCtx;
    return nAppelleInitEx(pCtx, nValeur, nOptions);
}

int __nKVInitLiaisonVM(void* hVM) {
    if (!hVM) return KV_POINT_OBLIGATOIRE;
    STPointsKLE st = {};
#define KLE_LIE(r, nom, params) st.nom = reinterpret_cast<PFN_##nom>(dlsym(hVM, #nom));
    KLE_POINTS_OBLIGATOIRES(KLE_LIE)
    if (!st.nKLEInitEx || !st.KLETerm) return KV_POINT_OBLIGATOIRE;
    KLE_POINTS_OPTIONNELS(KLE_LIE)
#undef KLE_LIE
    gstKLE = st;
    gpfnOPMT.store(nullptr);
    ghKVVM = hVM;
    return 0;
}

void KVTerm() {
    if (!ghKVVM) return;
    gstKLE.KLETerm(&gstKLELocalCtx);
    void* h = ghKVVM;
    ghKVVM = nullptr;
    gstKLE = {};
    gpfnOPMT.store(nullptr);
    if (gbChargeIci) {
        if (auto pfnTerm = reinterpret_cast<PFN_TermLibrary>(dlsym(h, "TermLibrary"))) pfnTerm();
        dlclose(h);
        gbChargeIci = false;
    }
}

void KVActiveOption(uint32_t nBits) { gnOptions |= nBits; }

void KVSetModuleA(const char* pszModule) {
    KLEEcrit<const void*>(&gstKLELocalCtx, KLECTX_MODULE_A, pszModule);
    KLEEcrit<const void*>(&gstKLELocalCtx, KLECTX_MODULE_W, nullptr);
}
void KVSetModuleW(const wchar_t* pszModule) {
    KLEEcrit<const void*>(&gstKLELocalCtx, KLECTX_MODULE_W, pszModule);
    KLEEcrit<const void*>(&gstKLELocalCtx, KLECTX_MODULE_A, nullptr);
}

void* hKVGetVM() { return ghKVVM; }

int WideCharToUTF8(const wchar_t* pszSource, char* pszSortie) {
    unsigned char* p = reinterpret_cast<unsigned char*>(pszSortie);
    for (; *pszSource; ++pszSource) {
        // wchar_t is signed here: values above 0x7FFFFFFF read as negative.
        if (*pszSource < 0) {
            *p++ = '?';
            continue;
        }
        uint32_t c = static_cast<uint32_t>(*pszSource);
        if (c < 0x80) {
            *p++ = static_cast<unsigned char>(c);
            continue;
        }
        int nSuite;
        unsigned char byTete;
        if (c < 0x800) nSuite = 1, byTete = 0xC0;
        else if (c < 0x10000) nSuite = 2, byTete = 0xE0;
        else if (c < 0x200000) nSuite = 3, byTete = 0xF0;
        else if (c < 0x4000000) nSuite = 4, byTete = 0xF8;
        else nSuite = 5, byTete = 0xFC;
        *p++ = static_cast<unsigned char>(byTete | (c >> (6 * nSuite)));
        for (int i = nSuite - 1; i >= 0; --i) *p++ = static_cast<unsigned char>(0x80 | ((c >> (6 * i)) & 0x3F));
    }
    *p = 0;
    return static_cast<int>(p - reinterpret_cast<unsigned char*>(pszSortie));
}

// ---- Contexts

STKLEContexte* pKVGetContexte() { return gpstKLECtx; }

STKLEContexte* pKVSetContexte(STKLEContexte* pCtx) {
    STKLEContexte* pAvant = gpstKLECtx;
    gpstKLECtx = pCtx ? pCtx : &gstKLELocalCtx;
    return pAvant;
}

STKLEContexte* pKVInitContexte() {
    auto* pCtx = static_cast<STKLEContexte*>(calloc(1, sizeof(STKLEContexte)));
    auto* pRetours = static_cast<STKLEValeurRetour*>(calloc(KLECTX_NB_ENTREES, sizeof(STKLEValeurRetour)));
    auto* pErreur = static_cast<STKLEErreur*>(calloc(1, sizeof(STKLEErreur)));
    if (!pCtx || !pRetours || !pErreur) {
        free(pCtx);
        free(pRetours);
        free(pErreur);
        return nullptr;
    }
    PrepareContexte(pCtx, pRetours, pErreur);
    KLEEcrit(pCtx, KLECTX_MODULE_W, KLELit<void*>(&gstKLELocalCtx, KLECTX_MODULE_W));
    KLEEcrit(pCtx, KLECTX_MODULE_A, KLELit<void*>(&gstKLELocalCtx, KLECTX_MODULE_A));
    return pCtx;
}

namespace {

// nKLEOPMT, looked up on first use; 2 when the library lacks it.
int nOPMT(STKLEContexte* pCtx, uint32_t nOperation) {
    PFN_nKLEOPMT pfn = gpfnOPMT.load();
    if (!pfn && ghKVVM) {
        pfn = reinterpret_cast<PFN_nKLEOPMT>(dlsym(ghKVVM, "nKLEOPMT"));
        gpfnOPMT.store(pfn);
    }
    return pfn ? pfn(pCtx, nOperation) : 2;
}

void LibereContexte(STKLEContexte* pCtx) {
    free(KLELit<void*>(pCtx, KLECTX_ERREUR));
    free(KLELit<void*>(pCtx, KLECTX_RETOURS));
    free(pCtx);
}

}  // namespace

STKLEContexte* pKVMTInitThread() {
    STKLEContexte* pCtx = pKVInitContexte();
    if (!pCtx) return nullptr;
    if (nOPMT(pCtx, KLEOPMT_DEBUT) != 0) {
        LibereContexte(pCtx);
        return nullptr;
    }
    return pCtx;
}

void KVMTTermThread(STKLEContexte* pCtx) {
    if (!pCtx) return;
    nOPMT(pCtx, KLEOPMT_FIN);
    LibereContexte(pCtx);
}

void KVTermCtx(STKLEContexte* pCtx) { KVAppelPoint(gstKLE.KLETerm, pCtx); }

// ---- Return values and errors

namespace {

// Entry nIndice of the context's return-value area; null when the context
// has no area or the index is outside its capacity.
const STKLEValeurRetour* pEntree(STKLEContexte* pCtx, int nIndice) {
    pCtx = pKVCtxOuCourant(pCtx);
    if (!pCtx || nIndice < 0) return nullptr;
    void* pZone = KLELit<void*>(pCtx, KLECTX_RETOURS);
    if (!pZone || static_cast<uint32_t>(nIndice) >= KLELit<uint32_t>(pCtx, KLECTX_CAPACITE)) return nullptr;
    return KLEEntree(pZone, static_cast<uint32_t>(nIndice));
}

template <typename T>
T tChamp(STKLEContexte* pCtx, int nIndice, size_t nOffset) {
    const STKLEValeurRetour* p = pEntree(pCtx, nIndice);
    return p ? KLELit<T>(p, nOffset) : T{};
}

const STKLEErreur* pErreur(STKLEContexte* pCtx) {
    pCtx = pKVCtxOuCourant(pCtx);
    return pCtx ? KLELit<const STKLEErreur*>(pCtx, KLECTX_ERREUR) : nullptr;
}

template <typename T>
T tErreur(STKLEContexte* pCtx, size_t nOffset) {
    const STKLEErreur* p = pErreur(pCtx);
    return p ? KLELit<T>(p, nOffset) : T{};
}

bool bChaine(uint16_t w) { return w == KLETYPE_CHAINE_A || w == KLETYPE_CHAINE_W; }

// Asks the virtual machine to convert a value (operation, arguments), then
// reads it; null when nothing is bound, nKLEOperation is missing or fails.
const wchar_t* pszConvertie(STKLEContexte* pCtx, int nOperation, intptr_t n1, intptr_t n2, int nIndice) {
    pCtx = pKVCtxOuCourant(pCtx);
    if (!ghKVVM || !gstKLE.nKLEOperation) return nullptr;
    if (gstKLE.nKLEOperation(pCtx, nOperation, n1, n2) != 0) return nullptr;
    if (nIndice < 0) return tErreur<const wchar_t*>(pCtx, KLEERR_MESSAGE_W);
    return tChamp<const wchar_t*>(pCtx, nIndice, KLEVAL_CHAINE_W);
}

}  // namespace

int nKVMTGetNombreValeurRetour(STKLEContexte* pCtx) {
    pCtx = pKVCtxOuCourant(pCtx);
    return pCtx ? static_cast<int>(KLELit<uint32_t>(pCtx, KLECTX_NB_RETOURS)) : 0;
}
uint16_t wKVMTGetTypeValeurRetourMulti(STKLEContexte* pCtx, int i) { return tChamp<uint16_t>(pCtx, i, KLEVAL_TYPE); }
bool bKVMTValeurRetourMultiChaine(STKLEContexte* pCtx, int i) { return bChaine(wKVMTGetTypeValeurRetourMulti(pCtx, i)); }
bool bKVMTValeurRetourMultiNULL(STKLEContexte* pCtx, int i) { return tChamp<uint32_t>(pCtx, i, KLEVAL_NULL) != 0; }
bool bKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int i) { return tChamp<uint32_t>(pCtx, i, KLEVAL_ENTIER) != 0; }
int nKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int i) {
    return static_cast<int>(tChamp<uint32_t>(pCtx, i, KLEVAL_ENTIER));
}
uint32_t nKVMTLongueurValeurRetourMulti(STKLEContexte* pCtx, int i) { return tChamp<uint32_t>(pCtx, i, KLEVAL_ENTIER); }
int64_t i64KVMTGetValeurRetourMulti(STKLEContexte* pCtx, int i) { return tChamp<int64_t>(pCtx, i, KLEVAL_I64); }
double dKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int i) { return tChamp<double>(pCtx, i, KLEVAL_REEL); }
const char* pszKVMTGetValeurRetourMultiA(STKLEContexte* pCtx, int i) {
    return tChamp<const char*>(pCtx, i, KLEVAL_CHAINE_A);
}
const wchar_t* pszKVMTGetValeurRetourMultiW(STKLEContexte* pCtx, int i) {
    return tChamp<const wchar_t*>(pCtx, i, KLEVAL_CHAINE_W);
}
const uint8_t* pbyKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int i) {
    return tChamp<const uint8_t*>(pCtx, i, KLEVAL_BUFFER);
}
const wchar_t* pszKVMTGetValeurRetour(STKLEContexte* pCtx) { return pszConvertie(pCtx, 5, 8, 0, 0); }
const wchar_t* pszKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int i) {
    if (i < 0) return nullptr;
    return pszConvertie(pCtx, 7, i, 8, i);
}
int nKVMTGetLastError(STKLEContexte* pCtx) { return static_cast<int>(tErreur<uint32_t>(pCtx, KLEERR_CODE)); }
const char* pszKVMTGetLastErrorA(STKLEContexte* pCtx) { return tErreur<const char*>(pCtx, KLEERR_MESSAGE_A); }
const wchar_t* pszKVMTGetLastErrorW(STKLEContexte* pCtx) { return tErreur<const wchar_t*>(pCtx, KLEERR_MESSAGE_W); }
const wchar_t* pszKVMTGetLastError(STKLEContexte* pCtx) { return pszConvertie(pCtx, 6, 8, 0, -1); }

// The single-entry forms read entry 0.
uint16_t wKVMTGetTypeValeurRetour(STKLEContexte* pCtx) { return wKVMTGetTypeValeurRetourMulti(pCtx, 0); }
bool bKVMTValeurRetourChaine(STKLEContexte* pCtx) { return bKVMTValeurRetourMultiChaine(pCtx, 0); }
bool bKVMTValeurRetourNULL(STKLEContexte* pCtx) { return bKVMTValeurRetourMultiNULL(pCtx, 0); }
bool bKVMTGetValeurRetour(STKLEContexte* pCtx) { return bKVMTGetValeurRetourMulti(pCtx, 0); }
int nKVMTGetValeurRetour(STKLEContexte* pCtx) { return nKVMTGetValeurRetourMulti(pCtx, 0); }
uint32_t nKVMTLongueurValeurRetour(STKLEContexte* pCtx) { return nKVMTLongueurValeurRetourMulti(pCtx, 0); }
int64_t i64KVMTGetValeurRetour(STKLEContexte* pCtx) { return i64KVMTGetValeurRetourMulti(pCtx, 0); }
double dKVMTGetValeurRetour(STKLEContexte* pCtx) { return dKVMTGetValeurRetourMulti(pCtx, 0); }
const char* pszKVMTGetValeurRetourA(STKLEContexte* pCtx) { return pszKVMTGetValeurRetourMultiA(pCtx, 0); }
const wchar_t* pszKVMTGetValeurRetourW(STKLEContexte* pCtx) { return pszKVMTGetValeurRetourMultiW(pCtx, 0); }
const uint8_t* pbyKVMTGetValeurRetour(STKLEContexte* pCtx) { return pbyKVMTGetValeurRetourMulti(pCtx, 0); }

// The current-context forms: the KVMT form with a null context.
#define KV_FORME_COURANTE_0(r, nom, nomMT) \
    r nom() { return nomMT(nullptr); }
#define KV_FORME_COURANTE_1(r, nom, nomMT) \
    r nom(int nIndice) { return nomMT(nullptr, nIndice); }
KV_FORME_COURANTE_0(int, nKVGetNombreValeurRetour, nKVMTGetNombreValeurRetour)
KV_FORME_COURANTE_0(uint16_t, wKVGetTypeValeurRetour, wKVMTGetTypeValeurRetour)
KV_FORME_COURANTE_1(uint16_t, wKVGetTypeValeurRetourMulti, wKVMTGetTypeValeurRetourMulti)
KV_FORME_COURANTE_0(bool, bKVValeurRetourChaine, bKVMTValeurRetourChaine)
KV_FORME_COURANTE_1(bool, bKVValeurRetourMultiChaine, bKVMTValeurRetourMultiChaine)
KV_FORME_COURANTE_0(bool, bKVValeurRetourNULL, bKVMTValeurRetourNULL)
KV_FORME_COURANTE_1(bool, bKVValeurRetourMultiNULL, bKVMTValeurRetourMultiNULL)
KV_FORME_COURANTE_0(bool, bKVGetValeurRetour, bKVMTGetValeurRetour)
KV_FORME_COURANTE_1(bool, bKVGetValeurRetourMulti, bKVMTGetValeurRetourMulti)
KV_FORME_COURANTE_0(int, nKVGetValeurRetour, nKVMTGetValeurRetour)
KV_FORME_COURANTE_1(int, nKVGetValeurRetourMulti, nKVMTGetValeurRetourMulti)
KV_FORME_COURANTE_0(uint32_t, nKVLongueurValeurRetour, nKVMTLongueurValeurRetour)
KV_FORME_COURANTE_1(uint32_t, nKVLongueurValeurRetourMulti, nKVMTLongueurValeurRetourMulti)
KV_FORME_COURANTE_0(int64_t, i64KVGetValeurRetour, i64KVMTGetValeurRetour)
KV_FORME_COURANTE_1(int64_t, i64KVGetValeurRetourMulti, i64KVMTGetValeurRetourMulti)
KV_FORME_COURANTE_0(double, dKVGetValeurRetour, dKVMTGetValeurRetour)
KV_FORME_COURANTE_1(double, dKVGetValeurRetourMulti, dKVMTGetValeurRetourMulti)
KV_FORME_COURANTE_0(const char*, pszKVGetValeurRetourA, pszKVMTGetValeurRetourA)
KV_FORME_COURANTE_1(const char*, pszKVGetValeurRetourMultiA, pszKVMTGetValeurRetourMultiA)
KV_FORME_COURANTE_0(const wchar_t*, pszKVGetValeurRetourW, pszKVMTGetValeurRetourW)
KV_FORME_COURANTE_1(const wchar_t*, pszKVGetValeurRetourMultiW, pszKVMTGetValeurRetourMultiW)
KV_FORME_COURANTE_0(const uint8_t*, pbyKVGetValeurRetour, pbyKVMTGetValeurRetour)
KV_FORME_COURANTE_1(const uint8_t*, pbyKVGetValeurRetourMulti, pbyKVMTGetValeurRetourMulti)
KV_FORME_COURANTE_0(const wchar_t*, pszKVGetValeurRetour, pszKVMTGetValeurRetour)
KV_FORME_COURANTE_1(const wchar_t*, pszKVGetValeurRetourMulti, pszKVMTGetValeurRetourMulti)
KV_FORME_COURANTE_0(int, nKVGetLastError, nKVMTGetLastError)
KV_FORME_COURANTE_0(const char*, pszKVGetLastErrorA, pszKVMTGetLastErrorA)
KV_FORME_COURANTE_0(const wchar_t*, pszKVGetLastErrorW, pszKVMTGetLastErrorW)
KV_FORME_COURANTE_0(const wchar_t*, pszKVGetLastError, pszKVMTGetLastError)
#undef KV_FORME_COURANTE_0
#undef KV_FORME_COURANTE_1

int KVRepriseErreur(int nReprise) { return nKVAppelPoint(gstKLE.KLEReprise, 9, gpstKLECtx, nReprise); }
int KLEReprise(STKLEContexte* pCtx, int nReprise) {
    return nKVAppelPoint(gstKLE.KLEReprise, 9, pKVCtxOuCourant(pCtx), nReprise);
}
