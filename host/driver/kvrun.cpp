// kvrun: loads a module as the virtual machine does.
//   kvrun <module.so>                      prints the component descriptor
//   kvrun <module.so> <function> [args...] calls a language function; an
//                                          integer argument (decimal, or 0x hex)
//                                          must fit its parameter's type
//   kvrun <module.so> --script <file>      runs one call per line (Script.h);
//                                          the script may also say clic,
//                                          tape, texte and photo (lines on
//                                          the GUI module's windows,
//                                          CommandesQt.h), and dump: the
//                                          module's memory dump (Execution
//                                          5238), one line per report
//   kvrun <module.so> --proxy <n>          asks the module for proxy n as the
//                                          database engine asks for 141: prints
//                                          the versioned object's answers and
//                                          gives it back (Release, slot 6)
// KVRUN_BOUTIQUE="<component>=<module.so>[;...]" loads modules into the
// library shop first (as "4=.../kv250xml64.so" for a module that asks the
// XML module's services).
// KVRUN_OPTIONS=<word> gives the execution options the virtual machine hands
// the module at its start (as 0x1000 for the groupware's backend-service
// mode).
// KVRUN_BASE="<logical name>=<data file>[;...]" gives the virtual machine a
// database context of the engine stand-in with those data files declared
// (a data file not there yet is written as the header of the table of that
// name in the ".kvdb" database of its folder, as kvdbload makes them), and
// has the library shop give new contexts of the stand-in as
// "NQContextExtended" (proxy 72 of component 7), and the stand-in's
// description objects of files, items and links (74, 75, 77 of component 7).
// KVRUN_GROUPWARE="<key>=<value>[;...]" starts the groupware module's
// session as the runtimes do when an application with a groupware starts:
// its interface (proxy 31) initialised with a configuration record made of
// the keys (mode=compatible for the store over the groupware's own data
// files, else procedures; type=<groupware type, 1 by default>;
// motdepasse=<data files' password>; log=1 for the connection log), its
// directories the runtime's "Gpw_" of the working directory (made when
// missing), on the machine's database context (KVRUN_BASE's, or an empty
// one). The engine's SQL queries then run through the library shop's
// SQL module (KVRUN_BOUTIQUE="28=.../kv250sql64.so"). The keys
// serveur=<host>, port=<n>, utilisateur=<user> and base=<database> put the
// files on a database server instead (the record's access mode 2, as a
// project whose analysis is on a server gives it; the session then keeps
// them in its fixed directories there); KVRUN_SERVEURS="<host:port>=
// <folder>[;...]" has the engine stand-in serve those database servers
// from those folders.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/abi/IDumpMemoire.h"
#include "base/abi/IGpwUtilisateur.h"
#include "base/abi/IKLLibrary.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "groupware/session/ConfigurationGPU.h"
#include "host/kvsql/ExecuteurRequetesSQL.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/KLLClasse.h"
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/LiaisonDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostProgrammeModule.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "host/driver/CommandesQt.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostServices.h"

using namespace kvhost;

namespace {

// The memory dump the virtual machine hands to a module: each report as a
// line "<kind> <label> <size>", a report of kind 0 as "  of <label>" (the
// owner of the element before it).
class CDumpTexte final : public IDumpMemoire {
public:
    void vRapporte(int nGenre, const wchar_t* pszLibelle, uint64_t nTaille, const void*) override {
        std::string sLibelle;
        for (const wchar_t* p = pszLibelle ? pszLibelle : L""; *p; ++p)
            sLibelle += *p >= 0x20 && *p < 0x7F ? static_cast<char>(*p) : '?';
        m_s += "\n  " + (nGenre == 0 ? "  of " + sLibelle
                                      : std::to_string(nGenre) + " " + sLibelle + " " + std::to_string(nTaille));
    }
    std::string m_s;
};

void Decrit(const CModule& m) {
    const STKLComposante* d = m.Descripteur();
    if (!d) {
        std::printf("no component descriptor\n");
        return;
    }
    std::printf("module %d: %d functions, %d constants, %d variables, %d properties, %d control types, "
                "%d type references, %d classes, %d callbacks\n",
                d->nModule, d->nNbFonction, d->nNbConstante, d->nNbVariable, d->nNbPropriete, d->nNbChamp,
                d->nNbTypeRef, d->nNbClasse, d->nNbCallback);
    for (const CFonctionInfo& f : m.Fonctions()) {
        for (size_t s = 0; s < f.syntaxes.size(); ++s) {
            const CSyntaxeInfo& sx = f.syntaxes[s];
            std::printf("  function %u %s, syntax %zu:", f.nElement, f.sNom.c_str(), s);
            for (size_t k = 1; k < sx.signature.size(); ++k) std::printf(" 0x%X", sx.signature[k]);
            std::printf(" -> 0x%X%s\n", sx.signature.empty() ? 0 : sx.signature[0],
                        (sx.nMot & KLL_SYNTAXE_METHODE) ? " (method)" : "");
        }
    }
    std::vector<CElementInfo> noms = LitBlocNom(d);
    auto nom = [&](char genre, uint32_t element) {
        for (const CElementInfo& e : noms)
            if (e.cGenre == genre && e.nElement == element) return e.sNom;
        return std::string("?");
    };
    for (int i = 0; i < d->nNbConstante; ++i) {
        const STKLConstante& c = d->pstConstantes[i];
        // A real or a text constant by its value, an integer signed.
        const unsigned nType = (c.nTypeWord >> 8) & 0xFF;
        std::string sValeur;
        if (nType == 0x0C && c.nValeur) {
            char sz[40];
            std::snprintf(sz, sizeof sz, "%.17g", *reinterpret_cast<const double*>(c.nValeur));
            sValeur = sz;
        } else if (nType == 0x7A && c.nValeur) {
            sValeur = "\"";
            for (const wchar_t* p = reinterpret_cast<const wchar_t*>(c.nValeur); *p; ++p)
                sValeur += *p >= 0x20 && *p < 0x7F ? static_cast<char>(*p) : '?';
            sValeur += "\"";
        } else {
            sValeur = std::to_string(static_cast<long long>(c.nValeur));
        }
        std::printf("  constant %u %s = %s (type 0x%X)\n", c.nElement, nom('C', c.nElement).c_str(), sValeur.c_str(),
                    nType);
    }
    // The properties of the control types, with their access per control type.
    for (int i = 0; i < d->nNbPropriete && d->pstProprietes; ++i) {
        const STKLPropriete& p = d->pstProprietes[i];
        std::printf("  property %u %s type 0x%X index %u", p.nElement, nom('P', p.nElement).c_str(), p.nType,
                    p.nIndiceAccesseur);
        if (d->pbyAccesPropriete && d->nNbChamp > 0) {
            // One byte per control type; for many types, the non-zero cells as
            // <control type>:<bits>.
            const size_t nLigne = static_cast<size_t>(i) * static_cast<size_t>(d->nNbChamp);
            const uint8_t* pby = d->pbyAccesPropriete + nLigne;
            if (d->nNbChamp <= 8) {
                std::printf(" access");
                for (int k = 0; k < d->nNbChamp; ++k) std::printf(" 0x%X", pby[k]);
            } else {
                int n = 0;
                for (int k = 0; k < d->nNbChamp; ++k) n += pby[k] != 0;
                std::printf(" access in %d control type(s)", n);
                for (int k = 0; k < d->nNbChamp; ++k)
                    if (pby[k]) std::printf(" %d:0x%X", k, pby[k]);
            }
        }
        std::printf("\n");
    }
    for (int i = 0; i < d->nNbChamp && d->ppstChamps; ++i) {
        const STKLChamp* c = d->ppstChamps[i];
        if (c) std::printf("  control type %d: 0x%X, %u method(s)\n", i, c->nGenere, c->nNbMethode);
    }
    for (int i = 0; i < d->nNbTypeRef && d->ppszTypeRef; ++i)
        std::printf("  type reference %d %s\n", i + 1, d->ppszTypeRef[i] ? d->ppszTypeRef[i] : "(null)");
    for (int i = 0; i < d->nNbClasse && d->ppstClasses; ++i) {
        const STKLOClasse* c = d->ppstClasses[i];
        if (!c) continue;
        // Names of types and members, when the names block has them ('T' type,
        // 'M' method, 'O' property, 'A' array).
        auto sNomMembre = [&](char genre, uint64_t element) {
            const std::string s = nom(genre, static_cast<uint32_t>(element));
            return s == "?" ? std::string() : " " + s;
        };
        std::printf("  class %d: %u%s %s, %u method(s), %u propert(ies), %u array(s)\n", i, c->nElement,
                    sNomMembre('T', c->nElement).c_str(), c->pszTypeRef ? c->pszTypeRef : "(null)",
                    c->nNbAliasMethode, c->nNbPropriete, c->nNbEnumerateur);
        auto methodes = static_cast<const STKLMethodeClasse* const*>(c->pAliasMethodes);
        for (uint32_t k = 0; methodes && k < c->nNbAliasMethode; ++k) {
            const STKLMethodeClasse* pm = methodes[k];
            std::string sFonction = "?";
            for (const CFonctionInfo& f : m.Fonctions())
                if (static_cast<uint32_t>(f.nIndice) == (pm->nFonction & 0xFFFFu)) sFonction = f.sNom;
            std::printf("    method %llu%s -> module %u function %u %s\n", static_cast<unsigned long long>(pm->nElement),
                        sNomMembre('M', pm->nElement).c_str(), (pm->nFonction >> 16), (pm->nFonction & 0xFFFFu),
                        sFonction.c_str());
        }
        for (uint32_t k = 0; c->pstProprietes && k < c->nNbPropriete; ++k) {
            const STKLProprieteClasse& p = c->pstProprietes[k];
            std::printf("    property %u%s hash 0x%08X type 0x%llX%s%s%s%s\n", p.nElement,
                        sNomMembre('O', p.nElement).c_str(), p.nHashNom,
                        static_cast<unsigned long long>(p.nType), p.pfnGetter1 ? " get" : "",
                        p.pfnGetter2 ? " get-object" : "", p.pfnSetter ? " set" : "",
                        p.pfnSetterDirect ? " set-direct" : "");
        }
        auto tableaux = static_cast<const STKLTableauClasse*>(c->pEnumerateurs);
        for (uint32_t k = 0; tableaux && k < c->nNbEnumerateur; ++k)
            std::printf("    array %llu%s hash 0x%08X elements 0x%X\n",
                        static_cast<unsigned long long>(tableaux[k].nElement),
                        sNomMembre('A', tableaux[k].nElement).c_str(), tableaux[k].nHashNom, tableaux[k].nType);
    }
    for (int i = 0; i < d->nNbVariable; ++i) {
        const STKLVariable& v = d->pstVariables[i];
        std::printf("  variable %u %s (type 0x%X)\n", v.nElement, nom('V', v.nElement).c_str(), v.nType);
    }
}

void Affiche(const CHostResultat& r) {
    switch (r.nCode & 0xFFFF) {
        case 0: std::printf("(no result)\n"); break;
        case 1: std::printf("%s\n", r.nEntier ? "Vrai" : "Faux"); break;
        case 12: std::printf("%.17g\n", r.dReel); break;
        case 121:
        case 130: std::printf("%s\n", sVersUTF8(r.sTexte).c_str()); break;
        default: std::printf("%lld\n", static_cast<long long>(r.nEntier)); break;
    }
}

// Proxy n of the module: a versioned service object (IStdVersion first,
// Release at slot 6), or none.
int nDemandeProxy(const CModule& m, const char* pszNombre) {
    char* pszFin = nullptr;
    const long n = std::strtol(pszNombre, &pszFin, 10);
    if (!*pszNombre || *pszFin || n < INT32_MIN || n > INT32_MAX) {
        std::fprintf(stderr, "not a proxy number: %s\n", pszNombre);
        return 2;
    }
    void* pi = m.pQueryProxy(static_cast<int>(n));
    if (!pi) {
        std::printf("proxy %ld: none\n", n);
        return 0;
    }
    using PFN_Entier = int (*)(void*);
    using PFN_Release = void (*)(void*);
    void** vt = *static_cast<void***>(pi);
    std::printf("proxy %ld: version %d, compatible since %d, module %d\n", n, reinterpret_cast<PFN_Entier>(vt[0])(pi),
                reinterpret_cast<PFN_Entier>(vt[1])(pi), reinterpret_cast<PFN_Entier>(vt[2])(pi));
    reinterpret_cast<PFN_Release>(vt[6])(pi);
    return 0;
}

}  // namespace

namespace {

// The program's own base library (the engine stand-in's values): its module
// information, no messages, the host's allocator and locale.
constinit const _stMyModuleInfo gstMyModuleInfoKvrun = stInformationProgramme(L"kvrun");
const bool gbServicesKvrun = bInstalleServicesProgramme();

std::wstring sLargeUTF8(const std::string& s) {
    std::wstring w(s.size() + 1, L'\0');
    const int n = UTF8_nDecode(s.data(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return w;
}

std::string sUTF8Court(const wchar_t* psz) {
    std::string s;
    for (const wchar_t* p = psz; p && *p; ++p) s += *p >= 0x20 && *p < 0x7F ? static_cast<char>(*p) : '?';
    return s;
}

// The entries "<key>=<value>" of a list separated by ';' (empty entries
// skipped); false, naming the entry, when one has no '='.
bool bEntrees(const std::string& sListe, std::vector<std::pair<std::string, std::string>>* ptab,
              std::string& sErreur) {
    for (size_t i = 0; i < sListe.size();) {
        size_t f = sListe.find(';', i);
        if (f == std::string::npos) f = sListe.size();
        const std::string sEntree = sListe.substr(i, f - i);
        i = f + 1;
        if (sEntree.empty()) continue;
        const size_t e = sEntree.find('=');
        if (e == std::string::npos) {
            sErreur = "no \"=\" in " + sEntree;
            return false;
        }
        ptab->emplace_back(sEntree.substr(0, e), sEntree.substr(e + 1));
    }
    return true;
}

// KVRUN_BASE: the machine's database context, kept for the process.
bool bInstalleBase(const std::string& sListe, std::string& sErreur) {
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    kvdb::CContexteDB::SetFabriqueErreur(&kvhosttest::gstFabriqueErreurModule);
    static kvdb::CContexteDB* pContexte = kvdb::CContexteDB::pNouveauContexteLibre();
    std::vector<std::pair<std::string, std::string>> tab;
    if (!bEntrees(sListe, &tab, sErreur)) return false;
    for (const auto& [sNom, sChemin] : tab) {
        const std::string sEntree = sNom + "=" + sChemin;
        const std::wstring wNom(sNom.begin(), sNom.end()), wChemin(sChemin.begin(), sChemin.end());
        if (!std::ifstream(sChemin)) std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(wNom);
        if (!pContexte->vbHDeclareFichier(wNom.c_str(), wChemin.c_str(), L"") ||
            !pContexte->bSetClientServeur(wNom.c_str())) {
            sErreur = sEntree + ": " + pContexte->sDerniereErreur();
            return false;
        }
    }
    kvhost::VM().SetContexteBase(pContexte);
    // The engine's description objects of files, items and links, for the
    // modules that describe their own files to the engine.
    kvhost::AjouteService(kvhost::EFormeService::Interface, 74, NQMANAGER_COMPOSANTE, L"NQDataSourceDescription",
                          0x130001, [] { return static_cast<void*>(kvdb::pNouvelleDescriptionFichierDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 75, NQMANAGER_COMPOSANTE, L"NQItemDescription", 0x1B0001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionRubriqueDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 77, NQMANAGER_COMPOSANTE, L"NQLinkDescription", 0x20001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionLiaisonDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE, L"NQContextExtended", 0,
                          [] {
                              return static_cast<void*>(
                                  static_cast<INQContextExtended*>(kvdb::CContexteDB::pNouveauContexteLibre()));
                          });
    return true;
}

// KVRUN_GROUPWARE: the groupware session started through the module's
// interface, as the runtimes start it.
constexpr int GPU_PROXY_INTERFACE = 31;

bool bLanceGroupware(CModule& m, const std::string& sListe, bool bBaseDonnee, std::string& sErreur) {
    STGroupwareUtilisateur st;
    st.eType = 1;
    std::vector<std::pair<std::string, std::string>> tab;
    if (!bEntrees(sListe, &tab, sErreur)) return false;
    for (const auto& [sCle, sValeur] : tab) {
        const std::wstring wValeur = sLargeUTF8(sValeur);
        if (sCle == "mode") {
            if (sValeur != "compatible" && sValeur != "procedures") {
                sErreur = "mode must be compatible or procedures, not " + sValeur;
                return false;
            }
            st.bModeCompatible = sValeur == "compatible";
        } else if (sCle == "type") {
            st.eType = std::atoi(sValeur.c_str());
        } else if (sCle == "motdepasse") {
            st.sMotPasseFichier = wValeur.c_str();
        } else if (sCle == "log") {
            st.bLogConnexion = sValeur == "1";
        } else if (sCle == "serveur" || sCle == "port" || sCle == "utilisateur" || sCle == "base") {
            st.nModeAcces = 2;
            if (sCle == "serveur") st.sServeur = wValeur.c_str();
            if (sCle == "port") st.nPort = std::atoi(sValeur.c_str());
            if (sCle == "utilisateur") st.sUtilisateur = wValeur.c_str();
            if (sCle == "base") st.sBase = wValeur.c_str();
        } else {
            sErreur = "unknown key " + sCle;
            return false;
        }
    }
    // The runtime's data directory of the groupware, "Gpw_" in the working
    // directory (the session adds the project's name, none here), made as
    // the runtime's installation makes it.
    // On a database server the session chooses the directories there.
    const bool bServeur = st.nModeAcces == 2;
    if (!bServeur && ::mkdir("Gpw_", 0777) != 0 && errno != EEXIST) {
        sErreur = std::string("cannot make the directory Gpw_: ") + std::strerror(errno);
        return false;
    }
    const std::wstring sRepertoire = bServeur ? std::wstring() : std::wstring(L".\\Gpw_");
    if (!bBaseDonnee && !bInstalleBase(std::string(), sErreur)) return false;
    // The engine's SQL queries through the library shop's SQL module.
    static kvhost::CExecuteurRequetesBases s_clExecuteur;
    kvdb::CContexteDB::SetExecuteurRequetesParDefaut(&s_clExecuteur);
    // The end of the module's initialisation, as the machine tells it once
    // every module is loaded: the module object binds the interface.
    if (!m.Objet() || !m.Objet()->bFinInitKLL()) {
        sErreur = "the module's object did not finish its initialisation";
        return false;
    }
    auto* pi = static_cast<IGpwUtilisateur*>(m.pQueryProxy(GPU_PROXY_INTERFACE));
    if (!pi) {
        sErreur = "the module has no groupware interface (proxy 31)";
        return false;
    }
    // The module object keeps its own reference for the run.
    struct SRelache {
        IGpwUtilisateur* pi;
        ~SRelache() { pi->Release(); }
    } clRelache{pi};
    CXError clErreur(nullptr);
    const int b = pi->vbInit(&kvhost::VM(), kvhost::Boutique(), kvhost::VM().piGetContexteBase(nullptr), &clErreur,
                             L"", st, sRepertoire.c_str(), sRepertoire.c_str(), L"", st.bLogConnexion, 0);
    if (!b) {
        const wchar_t* psz = clErreur.pszGetUserMessage();
        sErreur = "the groupware's initialisation failed" + (psz ? ": " + sUTF8Court(psz) : std::string());
        return false;
    }
    return true;
}

}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoKvrun; }

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s <module.so>                         prints the descriptor\n"
                     "       %s <module.so> <function> [arguments...]  calls a language function\n"
                     "       %s <module.so> --proxy <n>               asks for proxy n (a versioned object)\n"
                     "       %s <module.so> --script <file>           runs one call per line:\n"
                     "  Function(arg, ...) | new Type | $n.Method(arg, ...) | $n.Property\n"
                     "  | $n.Property = arg | $n.Property := arg (direct setter)\n"
                     "  | $n.Array[] (count) | $n.Array[i] | $n.Array[*] (every element)\n"
                     "  | copy $n $m | reset $n | gate $n #p [= arg] | serve \"folder\"\n"
                     "  | code FULL.NAME <event> ... end (event code as script lines);\n"
                     "  | clic \"Caption\" | clic \"FEN.CONTROL\" [x y] | tape \"text {Key} {Ctrl+A}\" | texte\n"
                     "  | photo \"FEN[.CONTROL]\" \"file.png\" (on the GUI module's windows);\n"
                     "  a leading ! expects an error, # a comment.\n"
                     "  Arguments: 12, -3, 0x1F, 2.5, Vrai, Faux, \"wide text\", a\"8-bit text\",\n"
                     "  x\"00ff\" (binary), NULL, $n (the result of line n).\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    // Without a display the GUI module draws offscreen (Qt reads this when
    // the module first makes its application).
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string erreur;
    if (const char* psz = std::getenv("KVRUN_OPTIONS"); psz && *psz)
        kvhost::Settings().dwOptions = static_cast<uint32_t>(std::strtoul(psz, nullptr, 0));
    if (const char* psz = std::getenv("KVRUN_BOUTIQUE"); psz && *psz) {
        std::string sListe = psz;
        for (size_t i = 0; i < sListe.size();) {
            size_t f = sListe.find(';', i);
            if (f == std::string::npos) f = sListe.size();
            const std::string sEntree = sListe.substr(i, f - i);
            const size_t e = sEntree.find('=');
            if (e == std::string::npos || !kvhost::bChargeModuleBoutique(std::atoi(sEntree.substr(0, e).c_str()),
                                                                          sEntree.substr(e + 1), erreur)) {
                std::fprintf(stderr, "cannot load %s into the library shop: %s\n", sEntree.c_str(), erreur.c_str());
                return 1;
            }
            i = f + 1;
        }
    }
    const char* pszBase = std::getenv("KVRUN_BASE");
    if (pszBase && *pszBase && !bInstalleBase(pszBase, erreur)) {
        std::fprintf(stderr, "cannot give the machine its database: %s\n", erreur.c_str());
        return 1;
    }
    std::unique_ptr<CModule> m = CModule::Charge(argv[1], erreur);
    if (!m) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], erreur.c_str());
        return 1;
    }
    // The database servers the engine stand-in serves.
    if (const char* psz = std::getenv("KVRUN_SERVEURS"); psz && *psz) {
        std::vector<std::pair<std::string, std::string>> tab;
        if (!bEntrees(psz, &tab, erreur)) {
            std::fprintf(stderr, "KVRUN_SERVEURS (<host:port>=<folder>): %s\n", erreur.c_str());
            return 1;
        }
        for (const auto& [sServeur, sDossier] : tab) kvdb::CContexteDB::DeclareServeur(sLargeUTF8(sServeur), sDossier);
    }
    if (const char* psz = std::getenv("KVRUN_GROUPWARE");
        psz && *psz && !bLanceGroupware(*m, psz, pszBase && *pszBase, erreur)) {
        std::fprintf(stderr, "cannot start the groupware: %s\n", erreur.c_str());
        return 1;
    }
    if (argc == 2) {
        Decrit(*m);
        return 0;
    }
    if (std::string(argv[2]) == "--proxy") {
        if (argc != 4) {
            std::fprintf(stderr, "usage: %s <module.so> --proxy <n>\n", argv[0]);
            return 2;
        }
        return nDemandeProxy(*m, argv[3]);
    }
    if (std::string(argv[2]) == "--script") {
        if (argc != 4) {
            std::fprintf(stderr, "usage: %s <module.so> --script <file>\n", argv[0]);
            return 2;
        }
        std::ifstream in(argv[3]);
        if (!in) {
            std::fprintf(stderr, "cannot open %s\n", argv[3]);
            return 1;
        }
        CPilote pilote(*m);
        CScript script(pilote);
        CCommandesQt commandes(pilote);
        commandes.Installe(script);
        script.AjouteCommande("dump", [&m](const std::string& a, std::string& r, std::string& e) {
            if (!a.empty()) return e = "expected dump alone", false;
            CDumpTexte clDump;
            r = "dump answered " + std::to_string(m->nExecution(5238, &clDump)) + clDump.m_s;
            return true;
        });
        const bool bOk = script.bExecute(in, std::cout);
        CCommandesQt::SupprimeDifferes();
        // What the lines posted and that failed when it ran, or never ran.
        return commandes.bFin(std::cout) && bOk ? 0 : 1;
    }
    std::vector<std::string> args(argv + 3, argv + argc);
    CHostResultat r;
    if (!m->bAppelle(argv[2], args, r, erreur)) {
        std::fprintf(stderr, "%s\n", erreur.c_str());
        return 1;
    }
    Affiche(r);
    return 0;
}
