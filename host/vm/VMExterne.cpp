// The stand-in's external-language entry points (rules in VMExterne.h),
// and bInitLibrary / TermLibrary, which the link calls around loading.
// Built again for the tests: without KLETerm (KVVM_SANS_KLETERM), a library
// that the binding must refuse, and with only the two mandatory entry points
// (KVVM_OBLIGATOIRES_SEULS), bound but lacking everything else.
#include "host/vm/VMExterne.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <algorithm>
#include <type_traits>

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/abi/KLExterne.h"
#include "base/runtime/MyModuleInfo.h"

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
    // ---- Procedures by path, properties of named elements ----
    // Keys lowered (ASCII) by sCle.
    std::map<STKLEContexte*, std::vector<kvhost::CArgumentKLE>> pilesTypees;  // beside PilesKLE
    std::map<std::wstring, kvhost::FnProcedureKLE> procedures;
    std::set<std::wstring> bibliothequesEmulees;
    std::set<std::wstring> bibliothequesOuvertes;
    std::map<std::wstring, kvhost::CValeurKLE> proprietes;
    std::map<STKLEContexte*, void*> parents;
};

CEtatKLE& EtatBrutKLE() {
    static CEtatKLE etat;
    return etat;
}
// Made (empty) when the library is loaded: it then outlives the globals of
// the programs and modules that load it, whose destructors may still end
// their calls (KLETerm) at exit.
[[maybe_unused]] const bool gbEtat = (EtatBrutKLE(), true);

// The emulated libraries' installers (AjouteInstalleurKLE), constant
// initialised.
constexpr int NB_INSTALLEURS_MAX = 8;
std::atomic<int> gnInstalleurs{0};
void (*gtabInstalleurs[NB_INSTALLEURS_MAX])() = {};

// The state, with the emulated libraries' procedures registered: done at
// the first use rather than when the library is loaded, which spares every
// process that never calls one (a kvsql run per text) building some three
// hundred named handlers. Their registration itself goes through
// EtatBrutKLE.
// An installer added after the first use runs at the next one.
std::atomic<int> gnInstalles{0};
CEtatKLE& EtatKLE() {
    if (gnInstalles.load(std::memory_order_acquire) < std::min(gnInstalleurs.load(), NB_INSTALLEURS_MAX)) {
        static std::mutex mutexInstallation;
        std::lock_guard<std::mutex> verrou(mutexInstallation);
        for (int n = gnInstalles.load(); n < std::min(gnInstalleurs.load(), NB_INSTALLEURS_MAX); ++n) {
            gtabInstalleurs[n]();
            gnInstalles.store(n + 1, std::memory_order_release);
        }
    }
    return EtatBrutKLE();
}

// A text widened: decoded when it is valid multi-byte UTF-8, else byte by
// byte.
std::wstring sLarge(const std::string& s) {
    std::wstring w;
    bool bUTF8 = false;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (n == 9 || (n && i + n >= s.size())) return std::wstring(s.begin(), s.end());
        uint32_t u = n == 0 ? c : c & (0x3F >> n);
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return std::wstring(s.begin(), s.end());
            u = (u << 6) | (d & 0x3F);
        }
        if (n) bUTF8 = true;
        w += static_cast<wchar_t>(u);
        i += n + 1;
    }
    return bUTF8 ? w : std::wstring(s.begin(), s.end());
}
// A wide text as UTF-8.
std::string sUTF8KLE(const std::wstring& w) {
    std::string s;
    for (wchar_t wc : w) {
        auto u = static_cast<uint32_t>(wc);
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (u < 0x800) {
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            s += static_cast<char>(0xE0 | (u >> 12));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (u >> 18));
            s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return s;
}
// Names compared without regard to ASCII case.
std::wstring sCleKLE(std::wstring w) {
    for (wchar_t& c : w)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return w;
}
std::wstring sCleKLE(const char* psz) { return sCleKLE(psz ? sLarge(psz) : std::wstring()); }
std::wstring sCleKLE(const wchar_t* psz) { return sCleKLE(std::wstring(psz ? psz : L"")); }
// The library part of a path or element name ("KVGPU" of "KVGPU.COL_GPU.X").
std::wstring sBibliothequeKLE(const std::wstring& sCleChemin) { return sCleChemin.substr(0, sCleChemin.find(L'.')); }
bool bEmuleeKLE(const CEtatKLE& e, const std::wstring& sCleChemin) {
    return sCleChemin.find(L'.') != std::wstring::npos && e.bibliothequesEmulees.count(sBibliothequeKLE(sCleChemin));
}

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

// ---- A procedure call takes its arguments from the pushed values ----
std::map<STKLEContexte*, std::vector<std::string>>& PilesKLE();

// A procedure run by path on the last nNombre pushed values; those values
// (without their kind) come back as its return values. More asked than
// pushed, or a negative count: 2, nothing taken.
// The typed values of the last nNombre pushed on pCtx, taken off its typed
// stack (which PilesKLE mirrors).
std::vector<kvhost::CArgumentKLE> PrendTypes(CEtatKLE& e, STKLEContexte* pCtx, size_t nNombre) {
    std::vector<kvhost::CArgumentKLE>& pile = e.pilesTypees[pCtx];
    nNombre = std::min(nNombre, pile.size());
    std::vector<kvhost::CArgumentKLE> pris(pile.end() - static_cast<std::ptrdiff_t>(nNombre), pile.end());
    pile.resize(pile.size() - nNombre);
    return pris;
}

// Runs the emulated procedure of the path (sCleChemin lowered) on the
// arguments; the handler runs without the lock.
int nExecuteEmulee(std::unique_lock<std::mutex>& verrou, CEtatKLE& e, STKLEContexte* pCtx,
                   const std::wstring& sCleChemin, const std::vector<kvhost::CArgumentKLE>& arguments);

template <typename T>
int nProcedure(const char* pszNom, STKLEContexte* pCtx, const T* pszProcedure, int nNombre, int nOptions) {
    CEtatKLE& e = EtatKLE();
    std::unique_lock<std::mutex> garde(e.mutex);
    std::string sArgs = sArguments(pszProcedure, nNombre, nOptions);
    std::vector<std::string>& pile = PilesKLE()[pCtx];
    if (nNombre < 0 || static_cast<size_t>(nNombre) > pile.size()) {
        e.journal.push_back({pszNom, sArgs, pCtx, {}});
        nRemplit(e, pCtx, true, "arguments", {});
        return 2;
    }
    std::vector<std::string> pris(pile.end() - nNombre, pile.end());
    pile.resize(pile.size() - static_cast<size_t>(nNombre));
    e.journal.push_back({pszNom, sArgs, pCtx, pris});
    const std::vector<kvhost::CArgumentKLE> types = PrendTypes(e, pCtx, static_cast<size_t>(nNombre));
    const std::wstring sCleChemin = sCleKLE(pszProcedure);
    if (bEmuleeKLE(e, sCleChemin)) return nExecuteEmulee(garde, e, pCtx, sCleChemin, types);
    std::vector<std::string> asRetours;
    for (const std::string& v : pris) asRetours.push_back(v.substr(v.find(':') + 1));
    std::string sNom;
    if (pszProcedure) Rend(sNom, pszProcedure);
    bool bRefus = !sNom.empty() && sNom[0] == '!';
    return nRemplit(e, pCtx, bRefus, sNom, asRetours);
}

// ---- Pushed arguments, answers by number ----
// The values pushed on each context and not yet taken, as the journal
// writes them (under EtatKLE().mutex).
std::map<STKLEContexte*, std::vector<std::string>>& PilesKLE() {
    static std::map<STKLEContexte*, std::vector<std::string>> piles;
    return piles;
}

// Sets the error record of pCtx to nCode with the 8-bit message sMessage
// (cleared for code 0).
void EcritErreur(CEtatKLE& e, STKLEContexte* pCtx, int nCode, const std::string& sMessage) {
    if (!pCtx) return;
    auto* pErreur = KLELit<STKLEErreur*>(pCtx, KLECTX_ERREUR);
    if (!pErreur) return;
    std::memset(pErreur, 0, sizeof *pErreur);
    if (nCode == 0) return;
    CStockageKLE& st = e.stockages[pCtx];
    st.sErreurA = sMessage;
    st.sErreurW = sLarge(sMessage);
    KLEEcrit<uint32_t>(pErreur, KLEERR_CODE, static_cast<uint32_t>(nCode));
    KLEEcrit<const char*>(pErreur, KLEERR_MESSAGE_A, st.sErreurA.c_str());
}

// Writes typed return values into pCtx (up to its capacity).
void RemplitValeurs(CEtatKLE& e, STKLEContexte* pCtx, const std::vector<kvhost::CValeurKLE>& valeurs) {
    if (!pCtx) return;
    CStockageKLE& st = e.stockages[pCtx];
    auto* pZone = KLELit<STKLEValeurRetour*>(pCtx, KLECTX_RETOURS);
    const uint32_t nCapacite = KLELit<uint32_t>(pCtx, KLECTX_CAPACITE);
    uint32_t n = 0;
    if (pZone) {
        st.asA.clear();
        st.asW.clear();
        for (const auto& v : valeurs) {
            st.asA.push_back(v.sTexte);
            st.asW.push_back(sLarge(v.sTexte));
        }
        for (; n < valeurs.size() && n < nCapacite; ++n) {
            const kvhost::CValeurKLE& v = valeurs[n];
            STKLEValeurRetour* p = KLEEntree(pZone, n);
            std::memset(p, 0, sizeof *p);
            KLEEcrit<uint16_t>(p, KLEVAL_TYPE, v.nType);
            switch (v.nType) {
                case 1:
                case 2:
                    KLEEcrit<uint32_t>(p, KLEVAL_ENTIER, static_cast<uint32_t>(v.nEntier));
                    if (v.nType == 2) KLEEcrit<int64_t>(p, KLEVAL_I64, v.nEntier);
                    break;
                case 3: KLEEcrit<int64_t>(p, KLEVAL_I64, v.nEntier); break;
                case 4: KLEEcrit<double>(p, KLEVAL_REEL, v.dReel); break;
                case KLETYPE_CHAINE_A:
                case KLETYPE_CHAINE_W:
                    KLEEcrit<uint32_t>(p, KLEVAL_ENTIER, static_cast<uint32_t>(st.asA[n].size()));
                    KLEEcrit<const char*>(p, KLEVAL_CHAINE_A, st.asA[n].c_str());
                    KLEEcrit<const wchar_t*>(p, KLEVAL_CHAINE_W, st.asW[n].c_str());
                    break;
                case 6:
                    KLEEcrit<uint32_t>(p, KLEVAL_ENTIER, static_cast<uint32_t>(st.asA[n].size()));
                    KLEEcrit<const uint8_t*>(p, KLEVAL_BUFFER, reinterpret_cast<const uint8_t*>(st.asA[n].data()));
                    break;
                default:
                    KLEEcrit<uint32_t>(p, KLEVAL_ENTIER, static_cast<uint32_t>(v.nEntier));
                    KLEEcrit<int64_t>(p, KLEVAL_I64, v.nEntier);
                    break;
            }
            KLEEcrit<uint32_t>(p, KLEVAL_NULL, v.bNull ? 1u : 0u);
        }
    }
    KLEEcrit<uint32_t>(pCtx, KLECTX_NB_RETOURS, n);
}

int nExecuteEmulee(std::unique_lock<std::mutex>& verrou, CEtatKLE& e, STKLEContexte* pCtx,
                   const std::wstring& sCleChemin, const std::vector<kvhost::CArgumentKLE>& arguments) {
    auto sansValeur = [&] {
        if (!pCtx) return;
        KLEEcrit<uint32_t>(pCtx, KLECTX_NB_RETOURS, 0);
        // The readers look at entry 0 whatever the count: nothing stale there.
        auto* pZone = KLELit<STKLEValeurRetour*>(pCtx, KLECTX_RETOURS);
        if (pZone && KLELit<uint32_t>(pCtx, KLECTX_CAPACITE) > 0) std::memset(KLEEntree(pZone, 0), 0, 90);
    };
    const std::wstring sBiblio = sBibliothequeKLE(sCleChemin);
    if (!e.bibliothequesOuvertes.count(sBiblio)) {
        EcritErreur(e, pCtx, 3, "library not open: " + sUTF8KLE(sBiblio));
        sansValeur();
        return 3;
    }
    const auto it = e.procedures.find(sCleChemin);
    if (it == e.procedures.end()) {
        EcritErreur(e, pCtx, 4, "unknown procedure: " + sUTF8KLE(sCleChemin));
        sansValeur();
        return 4;
    }
    const kvhost::FnProcedureKLE fn = it->second;
    verrou.unlock();
    kvhost::CResultatKLE r;
    try {
        r = fn(arguments);
    } catch (const std::exception& x) {
        r = kvhost::CResultatKLE::Erreur(5, std::string("exception: ") + x.what());
    } catch (...) {
        r = kvhost::CResultatKLE::Erreur(5, "exception");
    }
    verrou.lock();
    if (r.nErreur != 0) {
        EcritErreur(e, pCtx, r.nErreur, r.sErreur.empty() ? "error " + std::to_string(r.nErreur) : r.sErreur);
        sansValeur();
        return r.nErreur;
    }
    EcritErreur(e, pCtx, 0, {});
    if (r.valeurs.empty()) {
        sansValeur();
    } else {
        RemplitValeurs(e, pCtx, r.valeurs);
    }
    return 0;
}

// A property value (-1) of a named element that the stand-in keeps: set by
// a test or a writer, or in an emulated library (empty text when unset).
// False: the element is not one of them.
bool bLitProprieteGardee(CEtatKLE& e, STKLEContexte* pCtx, const std::wstring& sCleElement) {
    const auto it = e.proprietes.find(sCleElement);
    if (it == e.proprietes.end() && !bEmuleeKLE(e, sCleElement)) return false;
    EcritErreur(e, pCtx, 0, {});
    RemplitValeurs(e, pCtx, {it == e.proprietes.end() ? kvhost::CValeurKLE::Texte({}) : it->second});
    return true;
}

// A pushed value as a property value.
kvhost::CValeurKLE ValeurDepuis(const kvhost::CArgumentKLE& a) {
    switch (a.nKind) {
        case KLEARG_BOOLEEN: return kvhost::CValeurKLE::Booleen(a.nEntier != 0);
        case KLEARG_ENTIER: return kvhost::CValeurKLE::Entier(static_cast<int>(a.nEntier));
        case KLEARG_ENTIER64: return kvhost::CValeurKLE::Entier64(a.nEntier);
        case KLEARG_REEL: return kvhost::CValeurKLE::Reel(a.dReel);
        case KLEARG_BUFFER: return kvhost::CValeurKLE::Buffer(a.sOctets);
        default: return kvhost::CValeurKLE::Texte(sUTF8KLE(a.sTexte));
    }
}

// nKLEEmpile / nKLEEmpileEx: the value is copied as text at once (the
// caller's value may be a temporary).
[[maybe_unused]] int nEmpile(const char* pszNom, STKLEContexte* pCtx, const void* pValeur, uint32_t nTaille,
                             int nKind, bool bAvecTaille) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    std::string sValeur = kvhost::sValeurEmpileeKLE(nKind, pValeur, nTaille);
    std::string sArgs = bAvecTaille ? sArguments(pValeur, nTaille, nKind) : sArguments(pValeur, nKind);
    e.journal.push_back({pszNom, sArgs, pCtx, {sValeur}});
    PilesKLE()[pCtx].push_back(std::move(sValeur));
    kvhost::CArgumentKLE a;
    a.nKind = nKind;
    a.pValeur = pValeur;
    if (pValeur) {
        switch (nKind) {
            case KLEARG_BOOLEEN:
            case KLEARG_ENTIER: a.nEntier = KLELit<int32_t>(pValeur, 0); break;
            case KLEARG_ENTIER64: a.nEntier = KLELit<int64_t>(pValeur, 0); break;
            case KLEARG_REEL: a.dReel = KLELit<double>(pValeur, 0); break;
            case KLEARG_TEXTE_A: {
                const std::string s8(static_cast<const char*>(pValeur));
                a.sTexte.assign(s8.begin(), s8.end());
                break;
            }
            case KLEARG_TEXTE_W: a.sTexte = static_cast<const wchar_t*>(pValeur); break;
            case KLEARG_BUFFER: a.sOctets.assign(static_cast<const char*>(pValeur), nTaille); break;
            default: break;
        }
    }
    e.pilesTypees[pCtx].push_back(std::move(a));
    return 0;
}

// nKLEAppelle / nKLEAppelleEx (nFlags < 0: without flags).
[[maybe_unused]] int nAppelle(const char* pszNom, STKLEContexte* pCtx, int nComposante, int nFonction,
                              int nSyntaxe, int nNombre, int64_t nFlags) {
    CEtatKLE& e = EtatKLE();
    std::unique_lock<std::mutex> garde(e.mutex);
    std::string sArgs = nFlags < 0 ? sArguments(nComposante, nFonction, nSyntaxe, nNombre)
                                   : sArguments(nComposante, nFonction, nSyntaxe, nNombre, static_cast<int>(nFlags));
    std::vector<std::string>& pile = PilesKLE()[pCtx];
    if (nNombre < 0 || static_cast<size_t>(nNombre) > pile.size()) {
        e.journal.push_back({pszNom, sArgs, pCtx, {}});
        EcritErreur(e, pCtx, 2, "arguments: " + std::to_string(pile.size()) + " pushed, " + std::to_string(nNombre) +
                                    " taken");
        if (pCtx) KLEEcrit<uint32_t>(pCtx, KLECTX_NB_RETOURS, 0);
        return 2;
    }
    std::vector<std::string> pris(pile.end() - nNombre, pile.end());
    pile.resize(pile.size() - static_cast<size_t>(nNombre));
    e.journal.push_back({pszNom, sArgs, pCtx, pris});
    std::vector<kvhost::CArgumentKLE> types = PrendTypes(e, pCtx, static_cast<size_t>(nNombre));
    // A procedure by path: the path, the marker 10, then its arguments.
    if (types.size() >= 2 && (types[0].nKind == KLEARG_TEXTE_W || types[0].nKind == KLEARG_TEXTE_A) &&
        types[1].nKind == KLEARG_ENTIER && types[1].nEntier == 10) {
        const std::wstring sCleChemin = sCleKLE(types[0].sTexte);
        if (bEmuleeKLE(e, sCleChemin)) {
            types.erase(types.begin(), types.begin() + 2);
            return nExecuteEmulee(garde, e, pCtx, sCleChemin, types);
        }
    }
    for (const std::string& a : pris) {
        if (a.rfind("5:", 0) != 0 && a.rfind("8:", 0) != 0) continue;
        if (a.size() > 2 && a[2] == '!') return nRemplit(e, pCtx, true, a.substr(2), {});
        break;
    }
    const auto it = e.reglages.reponses.find({nComposante, nFonction, nSyntaxe});
    if (it == e.reglages.reponses.end()) return nRemplit(e, pCtx, false, {}, {std::string(pszNom) + "(" + sArgs + ")"});
    const kvhost::CReponseKLE& r = it->second;
    EcritErreur(e, pCtx, r.nCode,
                "code " + std::to_string(r.nCode) + " of " + std::to_string(nComposante) + "," +
                    std::to_string(nFonction) + "," + std::to_string(nSyntaxe));
    RemplitValeurs(e, pCtx, r.valeurs);
    return r.nCode;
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
    PilesKLE().clear();
    EtatKLE().pilesTypees.clear();
}
CReglagesKLE& ReglagesKLE() { return EtatKLE().reglages; }

// ---- Procedures by path ----
void AjouteInstalleurKLE(void (*pfnInstalle)()) {
    const int n = gnInstalleurs.fetch_add(1);
    if (n < NB_INSTALLEURS_MAX) gtabInstalleurs[n] = pfnInstalle;
}
void EnregistreProcedureKLE(const std::wstring& sChemin, FnProcedureKLE fn) {
    CEtatKLE& e = EtatBrutKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    const std::wstring sCleChemin = sCleKLE(sChemin);
    e.bibliothequesEmulees.insert(sBibliothequeKLE(sCleChemin));
    e.procedures[sCleChemin] = std::move(fn);
}
void OuvreBibliothequeKLE(const std::wstring& sBibliotheque) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().bibliothequesOuvertes.insert(sCleKLE(sBibliotheque));
}
void FermeBibliothequeKLE(const std::wstring& sBibliotheque) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().bibliothequesOuvertes.erase(sCleKLE(sBibliotheque));
}
bool bBibliothequeOuverteKLE(const std::wstring& sBibliotheque) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    return EtatKLE().bibliothequesOuvertes.count(sCleKLE(sBibliotheque)) != 0;
}
void FermeBibliothequesKLE() {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().bibliothequesOuvertes.clear();
}
// ---- Properties of named elements ----
void SetProprieteKLE(const std::wstring& sElement, const CValeurKLE& valeur) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().proprietes[sCleKLE(sElement)] = valeur;
}
bool bProprieteKLE(const std::wstring& sElement, CValeurKLE* pValeur) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    const auto it = EtatKLE().proprietes.find(sCleKLE(sElement));
    if (it == EtatKLE().proprietes.end()) return false;
    if (pValeur) *pValeur = it->second;
    return true;
}
void EffaceProprietesKLE() {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().proprietes.clear();
}
void* ParentKLE(STKLEContexte* pCtx) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    const auto it = EtatKLE().parents.find(pCtx);
    return it == EtatKLE().parents.end() ? nullptr : it->second;
}
std::string sPointeurKLE(const void* p) {
    return p ? "@" + std::to_string(reinterpret_cast<uintptr_t>(p)) : std::string("null");
}
// ---- Pushed arguments ----
std::string sValeurEmpileeKLE(int nKind, const void* pValeur, uint32_t nTaille) {
    std::string s = std::to_string(nKind) + ":";
    if (!pValeur) return s + "null";
    switch (nKind) {
        case KLEARG_BOOLEEN:
        case KLEARG_ENTIER: return s + std::to_string(KLELit<int32_t>(pValeur, 0));
        case KLEARG_ENTIER64: return s + std::to_string(KLELit<int64_t>(pValeur, 0));
        case KLEARG_REEL: {
            char sz[40];
            snprintf(sz, sizeof sz, "%.17g", KLELit<double>(pValeur, 0));
            return s + sz;
        }
        case KLEARG_TEXTE_A: Rend(s, static_cast<const char*>(pValeur)); return s;
        case KLEARG_TEXTE_W: Rend(s, static_cast<const wchar_t*>(pValeur)); return s;
        case KLEARG_BUFFER: {
            const auto* p = static_cast<const uint8_t*>(pValeur);
            static const char kHex[] = "0123456789abcdef";
            for (uint32_t i = 0; i < nTaille; ++i) {
                s += kHex[p[i] >> 4];
                s += kHex[p[i] & 15];
            }
            return s;
        }
        default: return s + sPointeurKLE(pValeur);
    }
}
std::vector<std::string> EmpilesEnAttenteKLE(STKLEContexte* pCtx) {
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    const auto it = PilesKLE().find(pCtx);
    return it == PilesKLE().end() ? std::vector<std::string>{} : it->second;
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

// ---- The module-library entry points ----
// Looked up apart by the wrapper of module libraries (absent in the build
// with only the mandatory entry points). The 44-byte request of
// nKLEOuvreKVLExMyModule: u64 size, two u64 zeros, u64 module handle, u32
// resource number, u32 options, i32 -1.
// ---- The groupware's placeholder blocks ----
// Whether resource nNumero of the module is one of the groupware's
// libraries; then *pnCode is the opening's answer: 0 with its library open,
// or 3 (refused) with the reason in the error record.
bool bOuvreBlocGPU(STKLEContexte* c, const void* pInfoModule, int nNumero, int nResultat, int* pnCode) {
    const auto* pInfo = static_cast<const _stMyModuleInfo*>(pInfoModule);
    if (!pDescriptionBlocGPU(nNumero)) return false;
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    const STDescriptionBlocGPU* pBloc = nullptr;
    const std::wstring sNom = std::to_wstring(nNumero);
    for (int32_t i = 0; pInfo && pInfo->pstRessource && i < pInfo->nNbRessource && !pBloc; ++i) {
        const STRessourceEmbarquee& st = pInfo->pstRessource[i];
        if (st.nType != nTYPE_RESSOURCE_KVL || !st.pszNom || sNom != st.pszNom || st.nTaille < 0) continue;
        pBloc = pLitBlocBibliothequeGPU(st.pData, static_cast<size_t>(st.nTaille), nNumero);
    }
    if (!pBloc) {
        EcritErreur(e, c, 3, "library refused: resource " + std::to_string(nNumero) +
                                 " of the module is not a library this machine knows");
        *pnCode = 3;
        return true;
    }
    *pnCode = nResultat;
    if (nResultat != 0) return true;
    EcritErreur(e, c, 0, {});
    const std::wstring sBiblio = sCleKLE(pBloc->pszBibliotheque);
    e.bibliothequesOuvertes.insert(sBiblio);
    // The mobile runtimes run the desktop library under their own name.
    if (pBloc->nSaveur == 0) e.bibliothequesOuvertes.insert(L"kvgpu_km");
    return true;
}

void FermeBlocGPU(const void* pInfoModule, int nNumero) {
    const STDescriptionBlocGPU* p = pDescriptionBlocGPU(nNumero);
    if (!p) return;
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    e.bibliothequesOuvertes.erase(sCleKLE(p->pszBibliotheque));
    if (p->nSaveur == 0) e.bibliothequesOuvertes.erase(L"kvgpu_km");
}

KVVM_EXPORT int nKLEOuvreKVLResMyModule(STKLEContexte* c, const void* pInfoModule, int nNumero) {
    if (EtatKLE().reglages.bSansOuvreKVLResMyModule) return 1;
    const int n = nAppel("nKLEOuvreKVLResMyModule", c, pInfoModule, nNumero);
    int nCode = 0;
    if (bOuvreBlocGPU(c, pInfoModule, nNumero, n ? n : EtatKLE().reglages.nResultatOuvreMyModule, &nCode))
        return nCode;
    return n ? n : EtatKLE().reglages.nResultatOuvreMyModule;
}
KVVM_EXPORT int nKLEOuvreKVLExMyModule(STKLEContexte* c, const void* pInfoModule, const void* pRequete) {
    if (EtatKLE().reglages.bSansOuvreKVLExMyModule) return 1;
    int n;
    if (!pRequete) {
        n = nAppel("nKLEOuvreKVLExMyModule", c, pInfoModule, CP(nullptr));
    } else {
        n = nAppel("nKLEOuvreKVLExMyModule", c, pInfoModule, static_cast<intptr_t>(KLELit<uint64_t>(pRequete, 0)),
                   static_cast<intptr_t>(KLELit<uint64_t>(pRequete, 8)),
                   static_cast<intptr_t>(KLELit<uint64_t>(pRequete, 16)),
                   static_cast<intptr_t>(KLELit<uint64_t>(pRequete, 24)), KLELit<uint32_t>(pRequete, 32),
                   KLELit<uint32_t>(pRequete, 36), static_cast<int>(KLELit<int32_t>(pRequete, 40)));
    }
    int nCode = 0;
    if (pRequete && bOuvreBlocGPU(c, pInfoModule, KLELit<int32_t>(pRequete, 32),
                                  n ? n : EtatKLE().reglages.nResultatOuvreMyModule, &nCode))
        return nCode;
    return n ? n : EtatKLE().reglages.nResultatOuvreMyModule;
}
KVVM_EXPORT void KLEFermeKVLResMyModule(STKLEContexte* c, const void* pInfoModule, int nNumero) {
    if (EtatKLE().reglages.bSansFermeKVLResMyModule) return;
    nAppel("KLEFermeKVLResMyModule", c, pInfoModule, nNumero);
    FermeBlocGPU(pInfoModule, nNumero);
}

KLE_SIMPLE(int, nKLEInitProjet, (STKLEContexte * c, const void* p), c, p)
KLE_SIMPLE(int, nKLESetCallbackA, (STKLEContexte * c, const char* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCallback, (STKLEContexte * c, const wchar_t* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCompatibleA, (STKLEContexte * c, const char* n, void* f), c, n, CP(f))
KLE_SIMPLE(int, nKLESetCompatible, (STKLEContexte * c, const wchar_t* n, void* f), c, n, CP(f))
KVVM_EXPORT int nKLESetParent(STKLEContexte* c, void* h) {
    nAppel("nKLESetParent", c, CP(h));
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EtatKLE().parents[c] = h;
    return 0;
}
KLE_SIMPLE(int, nKLEExecuteA, (STKLEContexte * c, const char* s, int n), c, s, n)
KLE_SIMPLE(int, nKLEExecute, (STKLEContexte * c, const wchar_t* s, int n), c, s, n)
KLE_SIMPLE(int, nKLEEvalueA, (STKLEContexte * c, const char* s), c, s)
KLE_SIMPLE(int, nKLEEvalue, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SIMPLE(int, nKLECompileA, (STKLEContexte * c, const char* s), c, s)
KLE_SIMPLE(int, nKLECompile, (STKLEContexte * c, const wchar_t* s), c, s)
// ---- Argument lists of the pushes and numbered calls ----
KVVM_EXPORT int nKLEEmpile(STKLEContexte* c, const void* p, int k) { return nEmpile("nKLEEmpile", c, p, 0, k, false); }
KVVM_EXPORT int nKLEEmpileEx(STKLEContexte* c, const void* p, uint32_t n, int k) {
    return nEmpile("nKLEEmpileEx", c, p, n, k, true);
}
KVVM_EXPORT int nKLEAppelle(STKLEContexte* c, int co, int f, int s, int n) {
    return nAppelle("nKLEAppelle", c, co, f, s, n, -1);
}
KVVM_EXPORT int nKLEAppelleEx(STKLEContexte* c, int co, int f, int s, int n, int fl) {
    return nAppelle("nKLEAppelleEx", c, co, f, s, n, static_cast<uint32_t>(fl));
}
KLE_SIMPLE(int, nKLEExecuteTraitementA, (STKLEContexte * c, const char* s, int t), c, s, t)
KLE_SIMPLE(int, nKLEExecuteTraitement, (STKLEContexte * c, const wchar_t* s, int t), c, s, t)
KVVM_EXPORT int nKLEExecuteProcedureA(STKLEContexte* c, const char* s, int n, int o) {
    return nProcedure("nKLEExecuteProcedureA", c, s, n, o);
}
KVVM_EXPORT int nKLEExecuteProcedure(STKLEContexte* c, const wchar_t* s, int n, int o) {
    return nProcedure("nKLEExecuteProcedure", c, s, n, o);
}
// Parameters as CAny records (56 bytes apart), handed to an emulated
// procedure as kind 7 with their addresses.
template <typename T>
int nProcedureAny(const char* pszNom, STKLEContexte* pCtx, const T* pszProcedure, int nNombre, const void* pValeurs) {
    {
        CEtatKLE& e = EtatKLE();
        std::unique_lock<std::mutex> garde(e.mutex);
        const std::wstring sCleChemin = sCleKLE(pszProcedure);
        if (bEmuleeKLE(e, sCleChemin)) {
            e.journal.push_back({pszNom, sArguments(pszProcedure, nNombre, pValeurs), pCtx});
            std::vector<kvhost::CArgumentKLE> arguments;
            for (int i = 0; pValeurs && i < nNombre; ++i) {
                kvhost::CArgumentKLE a;
                a.nKind = KLEARG_ANY;
                a.pValeur = static_cast<const uint8_t*>(pValeurs) + size_t(i) * 56;
                arguments.push_back(a);
            }
            return nExecuteEmulee(garde, e, pCtx, sCleChemin, arguments);
        }
    }
    return nAppel(pszNom, pCtx, pszProcedure, nNombre, pValeurs);
}
KVVM_EXPORT int nKLEExecuteProcedureAnyA(STKLEContexte* c, const char* s, int n, const void* p) {
    return nProcedureAny("nKLEExecuteProcedureAnyA", c, s, n, p);
}
KVVM_EXPORT int nKLEExecuteProcedureAny(STKLEContexte* c, const wchar_t* s, int n, const void* p) {
    return nProcedureAny("nKLEExecuteProcedureAny", c, s, n, p);
}
KLE_SIMPLE(int, nKLELitVariableKL, (STKLEContexte * c, const wchar_t* s), c, s)
KLE_SIMPLE(int, nKLEEcritVariableKL, (STKLEContexte * c, const wchar_t* s, const wchar_t* v), c, s, v)

// ---- Properties by number; a writer takes the value pushed before it ----
template <typename... A>
int nEcritPropriete(const char* pszNom, STKLEContexte* pCtx, A... a) {
    CEtatKLE& e = EtatKLE();
    std::lock_guard<std::mutex> garde(e.mutex);
    std::string sArgs = sArguments(a...);
    std::vector<std::string>& pile = PilesKLE()[pCtx];
    std::vector<std::string> pris;
    if (!pile.empty()) {
        pris.push_back(pile.back());
        pile.pop_back();
    }
    e.journal.push_back({pszNom, sArgs, pCtx, pris});
    const std::vector<kvhost::CArgumentKLE> types = PrendTypes(e, pCtx, pris.size());
    // The value of an element the stand-in keeps (nKLEEcritPropElem, -1).
    if constexpr (sizeof...(A) == 2) {
        const auto t = std::make_tuple(a...);
        const std::wstring sCleElement = sCleKLE(std::get<0>(t));
        if (std::get<1>(t) == -1 && (e.proprietes.count(sCleElement) || bEmuleeKLE(e, sCleElement))) {
            e.proprietes[sCleElement] = types.empty() ? kvhost::CValeurKLE::Texte({}) : ValeurDepuis(types[0]);
            EcritErreur(e, pCtx, 0, {});
            KLEEcrit<uint32_t>(pCtx, KLECTX_NB_RETOURS, 0);
            return 0;
        }
    }
    std::string sTexte = sPremierTexte(a...);
    bool bRefus = !sTexte.empty() && sTexte[0] == '!';
    return nRemplit(e, pCtx, bRefus, sTexte, {std::string(pszNom) + "(" + sArgs + ")"});
}
template <typename T>
int nLitPropriete(const char* pszNom, STKLEContexte* pCtx, const T* pszElement, int nPropriete) {
    {
        CEtatKLE& e = EtatKLE();
        std::lock_guard<std::mutex> garde(e.mutex);
        if (nPropriete == -1 && pCtx) {
            const std::wstring sCleElement = sCleKLE(pszElement);
            if (e.proprietes.count(sCleElement) || bEmuleeKLE(e, sCleElement)) {
                e.journal.push_back({pszNom, sArguments(pszElement, nPropriete), pCtx});
                bLitProprieteGardee(e, pCtx, sCleElement);
                return 0;
            }
        }
    }
    return nAppel(pszNom, pCtx, pszElement, nPropriete);
}
#define KLE_PROPRIETES(S, T)                                                                                  \
    KVVM_EXPORT int nKLELitPropElem##S(STKLEContexte* c, const T* e, int p) { return nLitPropriete("nKLELitPropElem" #S, c, e, p); }                            \
    KVVM_EXPORT int nKLELitPropElemAny##S(STKLEContexte* c, const T* e, int p, void* a) { return nAppel("nKLELitPropElemAny" #S, c, e, p, CP(a)); }             \
    KVVM_EXPORT int nKLELitPropElemInd##S(STKLEContexte* c, const T* e, int p, int i) { return nAppel("nKLELitPropElemInd" #S, c, e, p, i); }                   \
    KVVM_EXPORT int nKLELitPropElemCle##S(STKLEContexte* c, const T* e, int p, const T* k) { return nAppel("nKLELitPropElemCle" #S, c, e, p, k); }              \
    KVVM_EXPORT int nKLELitPropElemAnyInd##S(STKLEContexte* c, const T* e, int p, int i, void* a) { return nAppel("nKLELitPropElemAnyInd" #S, c, e, p, i, CP(a)); }\
    KVVM_EXPORT int nKLELitPropElemInd2##S(STKLEContexte* c, const T* e, int p, int i, int j) { return nAppel("nKLELitPropElemInd2" #S, c, e, p, i, j); }       \
    KVVM_EXPORT int nKLELitPropElemAnyInd2##S(STKLEContexte* c, const T* e, int p, int i, int j, void* a) { return nAppel("nKLELitPropElemAnyInd2" #S, c, e, p, i, j, CP(a)); }\
    KVVM_EXPORT int nKLEEcritPropElem##S(STKLEContexte* c, const T* e, int p) { return nEcritPropriete("nKLEEcritPropElem" #S, c, e, p); }                      \
    KVVM_EXPORT int nKLEEcritPropElemInd##S(STKLEContexte* c, const T* e, int p, int i) { return nEcritPropriete("nKLEEcritPropElemInd" #S, c, e, p, i); }      \
    KVVM_EXPORT int nKLEEcritPropElemCle##S(STKLEContexte* c, const T* e, int p, const T* k) { return nEcritPropriete("nKLEEcritPropElemCle" #S, c, e, p, k); } \
    KVVM_EXPORT int nKLEEcritPropElemInd2##S(STKLEContexte* c, const T* e, int p, int i, int j) { return nEcritPropriete("nKLEEcritPropElemInd2" #S, c, e, p, i, j); }\
    KVVM_EXPORT int nKLELitPropSousElem##S(STKLEContexte* c, const T* e, int n, const T* s, int p) { return nAppel("nKLELitPropSousElem" #S, c, e, n, s, p); }  \
    KVVM_EXPORT int nKLEEcritPropSousElem##S(STKLEContexte* c, const T* e, int n, const T* s, int p) { return nEcritPropriete("nKLEEcritPropSousElem" #S, c, e, n, s, p); }\
    KVVM_EXPORT int nKLELitPropSousElemInd##S(STKLEContexte* c, const T* e, int n, const T* s, int p, int i) { return nAppel("nKLELitPropSousElemInd" #S, c, e, n, s, p, i); }\
    KVVM_EXPORT int nKLEEcritPropSousElemInd##S(STKLEContexte* c, const T* e, int n, const T* s, int p, int i) { return nEcritPropriete("nKLEEcritPropSousElemInd" #S, c, e, n, s, p, i); }
KLE_PROPRIETES(, wchar_t)
KLE_PROPRIETES(A, char)

KLE_SIMPLE(int, nKLEChampExisteA, (STKLEContexte * c, const char* s), c, s)
KLE_SIMPLE(int, nKLEChampExiste, (STKLEContexte * c, const wchar_t* s), c, s)
// ---- KLEReprise clears the context's error record ----
KVVM_EXPORT int KLEReprise(STKLEContexte* c, int n) {
    nAppel("KLEReprise", c, n);
    std::lock_guard<std::mutex> garde(EtatKLE().mutex);
    EcritErreur(EtatKLE(), c, 0, {});
    return EtatKLE().reglages.nResultatReprise;
}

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
