// The stand-in's external-language entry points (rules in VMExterne.h),
// and bInitLibrary / TermLibrary, which the link calls around loading.
// Built again for the tests: without KLETerm (KVVM_SANS_KLETERM), a library
// that the binding must refuse, and with only the two mandatory entry points
// (KVVM_OBLIGATOIRES_SEULS), bound but lacking everything else.
#include "host/vm/VMExterne.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <type_traits>

#include "base/abi/KLExterne.h"

#define KVVM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The texts one context's entries and error record point at.
struct CStockageKLE {
    std::vector<std::string> asA;
    std::vector<std::wstring> asW;
    std::string sErreurA;
    std::wstring sErreurW;
};

struct CEtatKLE {
    std::mutex mutex;
    std::vector<kvhost::CAppelKLE> journal;
    std::map<STKLEContexte*, CStockageKLE> stockages;
    kvhost::CReglagesKLE reglages;
};

CEtatKLE& EtatKLE() {
    static CEtatKLE etat;
    return etat;
}

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Arguments as the journal writes them.
void Rend(std::string& s, const char* psz) { s += psz ? psz : "null"; }
void Rend(std::string& s, const wchar_t* psz) {
    if (!psz) {
        s += "null";
        return;
    }
    for (; *psz; ++psz) {
        if (*psz > 0 && *psz < 0x80) {
            s += static_cast<char>(*psz);
        } else {
            char sz[16];
            snprintf(sz, sizeof sz, "\\u{%X}", static_cast<unsigned>(*psz));
            s += sz;
        }
    }
}
void Rend(std::string& s, int n) { s += std::to_string(n); }
void Rend(std::string& s, uint32_t n) { s += std::to_string(n); }
void Rend(std::string& s, intptr_t n) { s += std::to_string(n); }
void Rend(std::string& s, const void* p) { s += kvhost::sPointeurKLE(p); }

// The first text argument of a call, narrowed as the journal writes it;
// false when the call has none.
template <typename T>
bool bTexte(T, std::string&) {
    return false;
}
bool bTexte(const char* psz, std::string& s) {
    if (!psz) return false;
    s = psz;
    return true;
}
bool bTexte(const wchar_t* psz, std::string& s) {
    if (!psz) return false;
    s.clear();
    Rend(s, psz);
    return true;
}
template <typename... A>
std::string sPremierTexte(A... a) {
    std::string s;
    bool bTrouve = false;
    auto un = [&](auto x) {
        if (!bTrouve) bTrouve = bTexte(x, s);
    };
    (un(a), ...);
    (void)un;  // a call without arguments
    return s;
}

template <typename... A>
std::string sArguments(A... a) {
    std::string s;
    bool bPremier = true;
    auto un = [&](auto x) {
        if (!bPremier) s += ',';
        bPremier = false;
        Rend(s, x);
    };
    (un(a), ...);
    (void)un;  // a call without arguments
    return s;
}

// Writes the error record and the return values of a call into pCtx.
int nRemplit(CEtatKLE& e, STKLEContexte* pCtx, bool bRefus, const std::string& sTexteRefus,
             const std::vector<std::string>& asRetours) {
    if (!pCtx) return bRefus ? 3 : 0;
    CStockageKLE& st = e.stockages[pCtx];
    auto* pErreur = KLELit<STKLEErreur*>(pCtx, KLECTX_ERREUR);
    if (pErreur) {
        std::memset(pErreur, 0, sizeof *pErreur);
        if (bRefus) {
            st.sErreurA = "refus: " + sTexteRefus;
            st.sErreurW = sLarge(st.sErreurA);
            KLEEcrit<uint32_t>(pErreur, KLEERR_CODE, 3);
            KLEEcrit<const char*>(pErreur, KLEERR_MESSAGE_A, st.sErreurA.c_str());
        }
    }
    auto* pZone = KLELit<STKLEValeurRetour*>(pCtx, KLECTX_RETOURS);
    uint32_t nCapacite = KLELit<uint32_t>(pCtx, KLECTX_CAPACITE);
    uint32_t n = 0;
    if (pZone) {
        st.asA.assign(asRetours.begin(), asRetours.end());
        st.asW.clear();
        for (const std::string& s : st.asA) st.asW.push_back(sLarge(s));
        for (; n < asRetours.size() && n < nCapacite; ++n) {
            STKLEValeurRetour* p = KLEEntree(pZone, n);
            std::memset(p, 0, sizeof *p);
            KLEEcrit<uint16_t>(p, KLEVAL_TYPE, KLETYPE_CHAINE_W);
            KLEEcrit<uint32_t>(p, KLEVAL_ENTIER, static_cast<uint32_t>(st.asA[n].size()));
            KLEEcrit<const char*>(p, KLEVAL_CHAINE_A, st.asA[n].c_str());
        }
    }
    KLEEcrit<uint32_t>(pCtx, KLECTX_NB_RETOURS, n);
    return bRefus ? 3 : 0;
}

template <typename... A>
int nAppel(const char* pszNom, STKLEContexte* pCtx, A... a) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    std::string sArgs = sArguments(a...);
    e.journal.push_back({pszNom, sArgs, pCtx});
    std::string sTexte = sPremierTexte(a...);
    bool bRefus = !sTexte.empty() && sTexte[0] == '!';
    return nRemplit(e, pCtx, bRefus, sTexte, {std::string(pszNom) + "(" + sArgs + ")"});
}

// A procedure call: its parameters come back as its return values.
template <typename T>
int nProcedure(const char* pszNom, STKLEContexte* pCtx, const T* pszProcedure, int nParametres,
               const T* const* ppsz) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    std::string sArgs = sArguments(pszProcedure, nParametres);
    std::vector<std::string> asRetours;
    for (int i = 0; ppsz && i < nParametres; ++i) {
        std::string s;
        Rend(s, ppsz[i]);
        sArgs += "," + s;
        asRetours.push_back(s);
    }
    e.journal.push_back({pszNom, sArgs, pCtx});
    std::string sNom;
    if (pszProcedure) Rend(sNom, pszProcedure);
    bool bRefus = !sNom.empty() && sNom[0] == '!';
    return nRemplit(e, pCtx, bRefus, sNom, asRetours);
}

// Distinct addresses for the services, and the current context element.
[[maybe_unused]] char gcNQContext, gcVMData, gcLibShop, gcIEXE, gcVM;
[[maybe_unused]] std::atomic<void*> gpElementCourant{nullptr};

}  // namespace

namespace kvhost {

std::vector<CAppelKLE> JournalKLE() {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    return EtatKLE().journal;
}
void VideJournalKLE() {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().journal.clear();
}
CReglagesKLE& ReglagesKLE() { return EtatKLE().reglages; }
std::string sPointeurKLE(const void* p) {
    return p ? "@" + std::to_string(reinterpret_cast<uintptr_t>(p)) : std::string("null");
}

}  // namespace kvhost

// ---- Lifecycle

KVVM_EXPORT bool bInitLibrary(void* hLibrary) {
    nAppel("bInitLibrary", nullptr, static_cast<const void*>(hLibrary));
    return EtatKLE().reglages.bInitLibrary;
}
KVVM_EXPORT void TermLibrary() { nAppel("TermLibrary", nullptr); }

KVVM_EXPORT int nKLEInitEx(STKLEContexte* pCtx, const STKLEInit* pstInit) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    std::string s;
    if (pstInit) {
        for (size_t o : {KLEINIT_TAILLE, KLEINIT_VERSION, KLEINIT_ZERO, KLEINIT_VALEUR, KLEINIT_OPTIONS})
            s += std::to_string(KLELit<uint32_t>(pstInit, o)) + ",";
        s += std::to_string(KLELit<uint64_t>(pstInit, KLEINIT_RESERVE1)) + ",";
        s += std::to_string(KLELit<uint64_t>(pstInit, KLEINIT_RESERVE2));
    }
    e.journal.push_back({"nKLEInitEx", s, pCtx});
    return e.reglages.nResultatInit;
}

#ifndef KVVM_SANS_KLETERM
KVVM_EXPORT void KLETerm(STKLEContexte* pCtx) {
    nAppel("KLETerm", nullptr);
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().journal.back().pCtx = pCtx;
    EtatKLE().stockages.erase(pCtx);
}
#endif

// Left out of the build that has only the mandatory entry points.
#ifndef KVVM_OBLIGATOIRES_SEULS
KVVM_EXPORT int nKLEOPMT(STKLEContexte* pCtx, uint32_t nOperation) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    e.journal.push_back({"nKLEOPMT", std::to_string(nOperation), pCtx});
    if (nOperation == KLEOPMT_FIN) {
        e.stockages.erase(pCtx);
        return 0;
    }
    return e.reglages.nRefusOPMT;
}

// ---- Entry points

#define KLE_SIMPLE(r, nom, params, ...) \
    KVVM_EXPORT r nom params { return nAppel(#nom, __VA_ARGS__); }
#define KLE_SANS_RESULTAT(nom, params, ...) \
    KVVM_EXPORT void nom params { nAppel(#nom, __VA_ARGS__); }
using CP = const void*;

KLE_SIMPLE(int, nKLEOuvreKVLA, (STKLEContexte * c, const char* n), c, n)
KLE_SIMPLE(int, nKLEOuvreKVL, (STKLEContexte * c, const wchar_t* n), c, n)
KLE_SIMPLE(int, nKLEOuvreKVLNumA, (STKLEContexte * c, const char* n, int* pn), c, n, CP(pn))
KLE_SIMPLE(int, nKLEOuvreKVLNum, (STKLEContexte * c, const wchar_t* n, int* pn), c, n, CP(pn))
KLE_SANS_RESULTAT(KLEFermeKVLNum, (STKLEContexte * c, int n), c, n)
KLE_SIMPLE(int, nKLEOuvreKVLRes, (STKLEContexte * c, const void* p, uint32_t n), c, p, n)
KLE_SANS_RESULTAT(KLEFermeKVLRes, (STKLEContexte * c, const void* p), c, p)

KVVM_EXPORT int nKLEOuvreKVLEx(STKLEContexte* c, STKLEOuvreKVL* p) {
    if (!p) return nAppel("nKLEOuvreKVLEx", c, CP(nullptr));
    int n = nAppel("nKLEOuvreKVLEx", c, static_cast<intptr_t>(KLELit<uint64_t>(p, KLEKVL_TAILLE)),
                   KLELit<const wchar_t*>(p, KLEKVL_NOM_W), KLELit<const char*>(p, KLEKVL_NOM_A),
                   KLELit<const void*>(p, KLEKVL_DONNEES), KLELit<uint32_t>(p, KLEKVL_TAILLE_DONNEES),
                   KLELit<uint32_t>(p, KLEKVL_OPTIONS), static_cast<int>(KLELit<int32_t>(p, KLEKVL_NUMERO)));
    if (n == 0) KLEEcrit<int32_t>(p, KLEKVL_NUMERO, 7);
    return n;
}

KLE_SIMPLE(int, nKLEInitProjet, (STKLEContexte * c, const void* p), c, p)
KLE_SIMPLE(int, nKLESetCallbackA, (STKLEContexte * c, const char* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCallback, (STKLEContexte * c, const wchar_t* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCompatibleA, (STKLEContexte * c, const char* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCompatible, (STKLEContexte * c, const wchar_t* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetParent, (STKLEContexte * c, void* h), c, CP(h))
KLE_SIMPLE(int, nKLEExecuteA, (STKLEContexte * c, const char* s, int n), c, s, n)
KLE_SIMPLE(int, nKLEExecute, (STKLEContexte * c, const wchar_t* s, int n), c, s, n)
KLE_SIMPLE(int, nKLEEvalueA, (STKLEContexte * c, const char* s), c, s)
KLE_SIMPLE(int, nKLEEvalue, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SIMPLE(int, nKLECompileA, (STKLEContexte * c, const char* s), c, s)
KLE_SIMPLE(int, nKLECompile, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SIMPLE(int, nKLEEmpile, (STKLEContexte * c, int t, const void* p), c, t, p)
KLE_SIMPLE(int, nKLEEmpileEx, (STKLEContexte * c, int t, const void* p, uint32_t n), c, t, p, n)
KLE_SIMPLE(int, nKLEAppelle, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SIMPLE(int, nKLEAppelleEx, (STKLEContexte * c, const wchar_t* s, int o), c, s, o)
KLE_SIMPLE(int, nKLEExecuteTraitementA, (STKLEContexte * c, const char* s, int t), c, s, t)
KLE_SIMPLE(int, nKLEExecuteTraitement, (STKLEContexte * c, const wchar_t* s, int t), c, s, t)
KVVM_EXPORT int nKLEExecuteProcedureA(STKLEContexte* c, const char* s, int n, const char* const* pp) {
    return nProcedure("nKLEExecuteProcedureA", c, s, n, pp);
}
KVVM_EXPORT int nKLEExecuteProcedure(STKLEContexte* c, const wchar_t* s, int n, const wchar_t* const* pp) {
    return nProcedure("nKLEExecuteProcedure", c, s, n, pp);
}
KLE_SIMPLE(int, nKLEExecuteProcedureAnyA, (STKLEContexte * c, const char* s, int n, const void* p), c, s, n, p)
KLE_SIMPLE(int, nKLEExecuteProcedureAny, (STKLEContexte * c, const wchar_t* s, int n, const void* p), c, s, n, p)
KLE_SIMPLE(int, nKLELitVariableKL, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SIMPLE(int, nKLEEcritVariableKL, (STKLEContexte * c, const wchar_t* s, const wchar_t* v), c, s, v)

#define KLE_PROPRIETES(S, T)                                                                                     \
    KLE_SIMPLE(int, nKLELitPropElem##S, (STKLEContexte * c, const T* e, const T* p), c, e, p)                    \
    KLE_SIMPLE(int, nKLELitPropElemAny##S, (STKLEContexte * c, const T* e, const T* p), c, e, p)                 \
    KLE_SIMPLE(int, nKLELitPropElemInd##S, (STKLEContexte * c, const T* e, const T* p, int i), c, e, p, i)       \
    KLE_SIMPLE(int, nKLELitPropElemCle##S, (STKLEContexte * c, const T* e, const T* p, const T* k), c, e, p, k)  \
    KLE_SIMPLE(int, nKLELitPropElemAnyInd##S, (STKLEContexte * c, const T* e, const T* p, int i), c, e, p, i)    \
    KLE_SIMPLE(int, nKLELitPropElemInd2##S, (STKLEContexte * c, const T* e, const T* p, int i, int j), c, e, p, \
               i, j)                                                                                             \
    KLE_SIMPLE(int, nKLELitPropElemAnyInd2##S, (STKLEContexte * c, const T* e, const T* p, int i, int j), c, e, \
               p, i, j)                                                                                          \
    KLE_SIMPLE(int, nKLEEcritPropElem##S, (STKLEContexte * c, const T* e, const T* p, const T* v), c, e, p, v)   \
    KLE_SIMPLE(int, nKLEEcritPropElemInd##S, (STKLEContexte * c, const T* e, const T* p, int i, const T* v), c,  \
               e, p, i, v)                                                                                       \
    KLE_SIMPLE(int, nKLEEcritPropElemCle##S,                                                                     \
               (STKLEContexte * c, const T* e, const T* p, const T* k, const T* v), c, e, p, k, v)               \
    KLE_SIMPLE(int, nKLEEcritPropElemInd2##S,                                                                    \
               (STKLEContexte * c, const T* e, const T* p, int i, int j, const T* v), c, e, p, i, j, v)          \
    KLE_SIMPLE(int, nKLELitPropSousElem##S, (STKLEContexte * c, const T* e, const T* s, const T* p), c, e, s, p) \
    KLE_SIMPLE(int, nKLEEcritPropSousElem##S,                                                                    \
               (STKLEContexte * c, const T* e, const T* s, const T* p, const T* v), c, e, s, p, v)               \
    KLE_SIMPLE(int, nKLELitPropSousElemInd##S, (STKLEContexte * c, const T* e, const T* s, const T* p, int i),   \
               c, e, s, p, i)                                                                                    \
    KLE_SIMPLE(int, nKLEEcritPropSousElemInd##S,                                                                 \
               (STKLEContexte * c, const T* e, const T* s, const T* p, int i, const T* v), c, e, s, p, i, v)
KLE_PROPRIETES(, wchar_t)
KLE_PROPRIETES(A, char)

KLE_SIMPLE(int, nKLEChampExisteA, (STKLEContexte * c, const char* s), c, s)
KLE_SIMPLE(int, nKLEChampExiste, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SANS_RESULTAT(KLEReprise, (STKLEContexte * c, int n), c, n)

#define KLE_SERVICE(nom, adresse)                      \
    KVVM_EXPORT int nom(STKLEContexte* c, void** pp) { \
        int n = nAppel(#nom, c, CP(pp));               \
        if (pp) *pp = &adresse;                        \
        return n;                                      \
    }
KLE_SERVICE(nKLEGetNQContext, gcNQContext)
KLE_SERVICE(nKLEGetVMData, gcVMData)
KLE_SERVICE(nKLEGetLibShop, gcLibShop)
KLE_SERVICE(nKLEGetIEXE, gcIEXE)
KLE_SERVICE(nKLEGetVM, gcVM)

KLE_SIMPLE(int, nKLESetNQContext, (STKLEContexte * c, void* p), c, CP(p))
KLE_SIMPLE(int, nKLESetCallbackModuleA, (STKLEContexte * c, const char* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCallbackModule, (STKLEContexte * c, const wchar_t* n, void* f), c, n, CP(f))

// Context elements: one current element; Modifie and Restaure answer the
// element they replace.
KVVM_EXPORT void* pKLEGetContexteElement(STKLEContexte* c) {
    nAppel("pKLEGetContexteElement", c);
    return gpElementCourant;
}
KVVM_EXPORT void* pKLEChercheContexteElementA(STKLEContexte* c, const char* s) {
    nAppel("pKLEChercheContexteElementA", c, s);
    return s && *s ? &gcVMData : nullptr;
}
KVVM_EXPORT void* pKLEChercheContexteElement(STKLEContexte* c, const wchar_t* s) {
    nAppel("pKLEChercheContexteElement", c, s);
    return s && *s ? &gcVMData : nullptr;
}
KVVM_EXPORT void* pKLEModifieContexteElement(STKLEContexte* c, void* p) {
    nAppel("pKLEModifieContexteElement", c, CP(p));
    return gpElementCourant.exchange(p);
}
KVVM_EXPORT void* pKLERestaureContexteElement(STKLEContexte* c, void* p) {
    nAppel("pKLERestaureContexteElement", c, CP(p));
    return gpElementCourant.exchange(p);
}

KLE_SIMPLE(int, nKLESetPECallbackA, (STKLEContexte * c, const char* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetPECallback, (STKLEContexte * c, const wchar_t* n, void* f), c, n, CP(f))

// Operations 5 and 7 put a wide text in the entry (0, or the index), 6 in
// the error record; the others are only recorded.
KVVM_EXPORT int nKLEOperation(STKLEContexte* c, int nOperation, intptr_t n1, intptr_t n2) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    e.journal.push_back({"nKLEOperation", sArguments(nOperation, n1, n2), c});
    if (!c || (nOperation != 5 && nOperation != 6 && nOperation != 7)) return 0;
    CStockageKLE& st = e.stockages[c];
    if (nOperation == 6) {
        auto* pErreur = KLELit<STKLEErreur*>(c, KLECTX_ERREUR);
        if (!pErreur || st.sErreurA.empty()) return 4;
        KLEEcrit<const wchar_t*>(pErreur, KLEERR_MESSAGE_W, st.sErreurW.c_str());
        return 0;
    }
    size_t i = nOperation == 5 ? 0 : static_cast<size_t>(n1);
    auto* pZone = KLELit<STKLEValeurRetour*>(c, KLECTX_RETOURS);
    if (!pZone || i >= st.asW.size() || i >= KLELit<uint32_t>(c, KLECTX_NB_RETOURS)) return 4;
    KLEEcrit<const wchar_t*>(KLEEntree(pZone, static_cast<uint32_t>(i)), KLEVAL_CHAINE_W, st.asW[i].c_str());
    return 0;
}

#undef KLE_SIMPLE
KVVM_EXPORT void* pKLESetCallbackElementA(STKLEContexte* c, const char* n, void* f) {
    nAppel("pKLESetCallbackElementA", c, n, CP(f));
    return f;
}
KVVM_EXPORT void* pKLESetCallbackElement(STKLEContexte* c, const wchar_t* n, void* f) {
    nAppel("pKLESetCallbackElement", c, n, CP(f));
    return f;
}

// Every entry point has the shared signature.
#define KLE_VERIFIE(r, nom, params) static_assert(std::is_same_v<decltype(&nom), PFN_##nom>, #nom);
KLE_POINTS_OPTIONNELS(KLE_VERIFIE)
static_assert(std::is_same_v<decltype(&nKLEOPMT), PFN_nKLEOPMT>);
#endif  // KVVM_OBLIGATOIRES_SEULS
static_assert(std::is_same_v<decltype(&nKLEInitEx), PFN_nKLEInitEx>);
#ifndef KVVM_SANS_KLETERM
static_assert(std::is_same_v<decltype(&KLETerm), PFN_KLETerm>);
#endif
