// The backend-service library of the stand-in (rules in BibliothequeBaaS.h).
#include "host/vm/BibliothequeBaaS.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "base/abi/KLExterne.h"
#include "base/values/Any.h"
#include "host/services/HostTexte.h"
#include "host/vm/BibliothequeGPU.h"
#include "host/vm/VMExterne.h"

namespace kvhost {
// Own names: the stand-in's sources are compiled in batches.
namespace baas {
namespace {

using Arguments = std::vector<CArgumentKLE>;

// The service between two calls.
struct CEtatBaaS {
    bool bInitialise = false;
    std::wstring sConnecte;
    int nErreur = 0;
    std::wstring sErreur;
    std::map<std::string, std::wstring> jetons;  // token -> login
    int nJetons = 0;
    bool bBiometrie = false;
    // The rights enumeration in progress.
    std::wstring sFenetre, sConfiguration;
    std::vector<std::wstring> lignes;
    size_t nPosition = 0;
    bool bEnCours = false;
};

std::mutex& MutexBaaS() {
    static std::mutex m;
    return m;
}
CEtatBaaS& Etat() {
    static CEtatBaaS e;
    return e;
}


// ---- Pushed values ----
const CArgumentKLE* pArg(const Arguments& a, size_t i) { return i < a.size() ? &a[i] : nullptr; }
std::wstring T(const Arguments& a, size_t i) { return i < a.size() ? a[i].sTexte : std::wstring(); }
int64_t N(const Arguments& a, size_t i) { return i < a.size() ? a[i].nEntier : 0; }
// A value of any type pushed (kind 7) of the given type code, or null.
const CAny* pAny(const Arguments& a, size_t i, uint8_t nType) {
    const CArgumentKLE* p = pArg(a, i);
    if (!p || p->nKind != KLEARG_ANY || !p->pValeur) return nullptr;
    const auto* pcl = static_cast<const CAny*>(p->pValeur);
    return pcl->nGetTypeCode() == nType ? pcl : nullptr;
}
// The bytes of a binary value (type 28), read through the value's own holder.
bool bOctets(const Arguments& a, size_t i, std::string& s) {
    const CAny* pcl = pAny(a, i, ANYTYPE_KLBIN);
    if (!pcl) return false;
    TAILLEANY n = 0;
    const void* pv = nullptr;
    s.clear();
    if (pcl->nGetDataSize(&n) < 100 && pcl->nGetDataAdr(&pv) < 100 && pv && n > 0)
        s.assign(static_cast<const char*>(pv), static_cast<size_t>(n));
    return true;
}
// Whether a user object (type 111, not null) was given.
bool bObjet(const Arguments& a, size_t i) {
    const CAny* pcl = pAny(a, i, ANYTYPE_KLMOSA);
    if (!pcl) return false;
    void* pv = nullptr;
    std::memcpy(&pv, reinterpret_cast<const unsigned char*>(pcl) + CAny::OFFSET_VALEUR, sizeof pv);
    return pv != nullptr;
}

// ---- Answers ----
CResultatKLE Entier(int n) { return CResultatKLE::Valeur(CValeurKLE::Entier(n)); }
CResultatKLE Booleen(bool b) { return CResultatKLE::Valeur(CValeurKLE::Booleen(b)); }
CResultatKLE Texte(const std::wstring& s) { return CResultatKLE::Valeur(CValeurKLE::Texte(sVersUTF8(s))); }
CResultatKLE Octets(const std::string& s) { return CResultatKLE::Valeur(CValeurKLE::Buffer(s)); }
CResultatKLE Rien() { return {}; }

// What a procedure answers when it refuses, by its kind.
enum EGenre { GENRE_RIEN, GENRE_ENTIER, GENRE_BOOLEEN, GENRE_TEXTE, GENRE_OCTETS };
CResultatKLE Defaut(EGenre e, int nCode) {
    switch (e) {
    case GENRE_ENTIER: return Entier(nCode);
    case GENRE_BOOLEEN: return Booleen(false);
    case GENRE_TEXTE: return Texte({});
    case GENRE_OCTETS: return Octets({});
    default: return Rien();
    }
}

// What a procedure works on.
struct CAppelBaaS {
    const Arguments& a;
    CEtatBaaS& e;
    EGenre eGenre;
    CMagasinGPU m;
    bool bMagasin = false;  // the store could be read
    bool bModifie = false;
    CResultatKLE Refus(int nCode, const std::wstring& sMessage) {
        e.nErreur = nCode;
        e.sErreur = sMessage;
        return Defaut(eGenre, nCode);
    }
    CUtilisateurGPU* pConnecte() { return e.sConnecte.empty() || !bMagasin ? nullptr : m.pUtilisateur(e.sConnecte); }
    std::string sNouveauJeton(const std::wstring& sLogin) {
        const std::string s = "JETON-" + std::to_string(++e.nJetons);
        e.jetons[s] = sLogin;
        e.sConnecte = sLogin;
        return s;
    }
};
using FnBaaS = std::function<CResultatKLE(CAppelBaaS&)>;

struct SProcedureBaaS {
    const wchar_t* pszNom;
    EGenre eGenre;
    bool bAvantInit;  // answers before the service is initialised
    FnBaaS fn;
};

std::vector<std::wstring> LignesDroits(CAppelBaaS& c, const std::wstring& sFenetre, const std::wstring& sConfiguration) {
    if (!ReglagesBaaS().droits.empty()) return ReglagesBaaS().droits;
    std::vector<std::wstring> v;
    const CUtilisateurGPU* u = c.pConnecte();
    if (!u) return v;
    for (const CEtatGPU& s : c.m.etats) {
        if (s.bGroupe || s.nId != u->nId || !bEgalSansCasseGPU(s.sConfiguration, sConfiguration)) continue;
        const size_t n = s.sElement.find(L'.');
        if (!sFenetre.empty() && n != std::wstring::npos && !bEgalSansCasseGPU(s.sElement.substr(0, n), sFenetre)) continue;
        v.push_back(s.sElement + L"\t" + std::to_wstring(s.nEtat));
    }
    return v;
}

std::vector<SProcedureBaaS> Procedures() {
    std::vector<SProcedureBaaS> v;
    auto ajoute = [&v](const wchar_t* psz, EGenre e, bool bAvantInit, FnBaaS fn) {
        v.push_back({psz, e, bAvantInit, std::move(fn)});
    };
    ajoute(L"SetParametre", GENRE_RIEN, true, [](CAppelBaaS& c) {
        CReglagesBaaS& r = ReglagesBaaS();
        ++r.nParametres;
        r.parametres.clear();
        for (const CArgumentKLE& x : c.a)
            r.parametres.push_back(std::to_string(x.nKind) + ":" +
                                   (x.nKind == KLEARG_TEXTE_W ? sVersUTF8(x.sTexte) : std::to_string(x.nEntier)));
        c.e.bInitialise = !r.bNonInitialise;
        return Rien();
    });
    ajoute(L"RecupInfoUtilisateur", GENRE_TEXTE, false, [](CAppelBaaS& c) {
        const CUtilisateurGPU* u = c.pConnecte();
        if (!u) return c.Refus(nBAAS_NON_CONNECTE, L"Aucun utilisateur connecté");
        const auto it = u->infos.find(static_cast<int>(N(c.a, 0)));
        if (it == u->infos.end()) return Texte({});
        if (it->second.bNumerique) return Entier(static_cast<int>(std::wcstol(it->second.sValeur.c_str(), nullptr, 10)));
        return Texte(it->second.sValeur);
    });
    ajoute(L"DeconnecteUtilisateur", GENRE_RIEN, false, [](CAppelBaaS& c) {
        c.e.sConnecte.clear();
        return Rien();
    });
    ajoute(L"bActiveVerifBiometrique", GENRE_BOOLEEN, false, [](CAppelBaaS& c) {
        c.e.bBiometrie = N(c.a, 0) != 0;
        return Booleen(true);
    });
    ajoute(L"bVerifBiometriqueActive", GENRE_BOOLEEN, false, [](CAppelBaaS& c) { return Booleen(c.e.bBiometrie); });
    ajoute(L"bufAuthLogin", GENRE_OCTETS, false, [](CAppelBaaS& c) {
        if (T(c.a, 0).empty()) return c.Refus(nBAAS_FOURNISSEUR, L"Fournisseur sans identifiant client");
        return Octets("AUTH\t" + std::to_string(N(c.a, 1)) + "\t" + sVersUTF8(T(c.a, 0)));
    });
    ajoute(L"nAjouteUtilisateur", GENRE_ENTIER, false, [](CAppelBaaS& c) {
        if (!bObjet(c.a, 0)) return c.Refus(nBAAS_ARGUMENT, L"Utilisateur absent");
        ++ReglagesBaaS().nAjouts;
        return Entier(0);
    });
    ajoute(L"bufAuthConnecte", GENRE_OCTETS, false, [](CAppelBaaS& c) {
        std::string sDemande;
        if (!bOctets(c.a, 1, sDemande) || sDemande.rfind("AUTH\t", 0) != 0)
            return c.Refus(nBAAS_ARGUMENT, L"Demande d'authentification invalide");
        if (bObjet(c.a, 2)) ++ReglagesBaaS().nObjetsUtilisateur;
        for (const CAuthGPU& x : c.m.auths) {
            if (x.nGenre != N(c.a, 0)) continue;
            const CUtilisateurGPU* u = c.m.pUtilisateur(x.sA);
            if (!u) break;
            return Octets(c.sNouveauJeton(u->sLogin));
        }
        return c.Refus(nBAAS_FOURNISSEUR, L"Fournisseur inconnu : " + std::to_wstring(N(c.a, 0)));
    });
    ajoute(L"bufLoginConnecte", GENRE_OCTETS, false, [](CAppelBaaS& c) {
        if (bObjet(c.a, 2)) ++ReglagesBaaS().nObjetsUtilisateur;
        const CUtilisateurGPU* u = c.bMagasin ? c.m.pUtilisateur(T(c.a, 0)) : nullptr;
        if (!u) return c.Refus(nBAAS_INCONNU, L"Utilisateur inconnu : " + T(c.a, 0));
        if (!u->bActif) return c.Refus(nBAAS_INACTIF, L"Utilisateur désactivé : " + u->sLogin);
        if (!bMotPasseValideGPU(c.m, *u, T(c.a, 1))) return c.Refus(nBAAS_MOTPASSE, L"Mot de passe incorrect");
        return Octets(c.sNouveauJeton(u->sLogin));
    });
    ajoute(L"bufTokenConnecte", GENRE_OCTETS, false, [](CAppelBaaS& c) {
        if (bObjet(c.a, 1)) ++ReglagesBaaS().nObjetsUtilisateur;
        std::string sJeton;
        const auto it = bOctets(c.a, 0, sJeton) ? c.e.jetons.find(sJeton) : c.e.jetons.end();
        if (it == c.e.jetons.end()) return c.Refus(nBAAS_JETON, L"Jeton inconnu");
        const std::wstring sLogin = it->second;
        c.e.jetons.erase(it);
        return Octets(c.sNouveauJeton(sLogin));
    });
    ajoute(L"nReinitialisationMotDePasse", GENRE_ENTIER, false, [](CAppelBaaS& c) {
        const CUtilisateurGPU* u = c.bMagasin ? c.m.pUtilisateur(T(c.a, 0)) : nullptr;
        if (!u) return c.Refus(nBAAS_INCONNU, L"Utilisateur inconnu : " + T(c.a, 0));
        c.m.actions.push_back({u->sLogin, L"motpasse"});
        c.bModifie = true;
        return Entier(0);
    });
    ajoute(L"nOuvreLogin", GENRE_ENTIER, false, [](CAppelBaaS& c) {
        const CArgumentKLE* p = pArg(c.a, 0);
        if (!p || p->nKind != KLEARG_APPEL || !p->pValeur) return c.Refus(nBAAS_ARGUMENT, L"Procédure absente");
        ++ReglagesBaaS().nOuvreLogin;
        return Entier(0);
    });
    ajoute(L"bAjouteUtilisateurDansGroupe", GENRE_BOOLEEN, false, [](CAppelBaaS& c) {
        CUtilisateurGPU* u = c.pConnecte();
        if (!u) return c.Refus(nBAAS_NON_CONNECTE, L"Aucun utilisateur connecté");
        const CGroupeGPU* g = c.m.pGroupe(T(c.a, 0));
        if (!g) return c.Refus(nBAAS_GROUPE, L"Groupe inconnu : " + T(c.a, 0));
        std::vector<int>& gr = u->groupes;
        const bool bMembre = std::find(gr.begin(), gr.end(), g->nId) != gr.end();
        if (N(c.a, 1) && !bMembre) gr.push_back(g->nId);
        if (!N(c.a, 1) && bMembre) gr.erase(std::find(gr.begin(), gr.end(), g->nId));
        c.bModifie = true;
        return Booleen(true);
    });
    ajoute(L"bAutoriseElement", GENRE_BOOLEEN, false, [](CAppelBaaS& c) {
        const CUtilisateurGPU* u = c.pConnecte();
        if (!u) return Booleen(false);
        for (const CEtatGPU& s : c.m.etats)
            if (!s.bGroupe && s.nId == u->nId && bEgalSansCasseGPU(s.sConfiguration, T(c.a, 1)) &&
                bEgalSansCasseGPU(s.sElement, T(c.a, 0)))
                return Booleen(s.nEtat == 1 || s.nEtat == 3);
        return Booleen(true);
    });
    ajoute(L"sEnumereDroit", GENRE_TEXTE, false, [](CAppelBaaS& c) {
        CEtatBaaS& e = c.e;
        if (!e.bEnCours || e.sFenetre != T(c.a, 0) || e.sConfiguration != T(c.a, 1)) {
            e.sFenetre = T(c.a, 0);
            e.sConfiguration = T(c.a, 1);
            e.lignes = LignesDroits(c, e.sFenetre, e.sConfiguration);
            e.nPosition = 0;
            e.bEnCours = true;
        }
        if (e.nPosition >= e.lignes.size()) {
            e.bEnCours = false;
            return Texte({});
        }
        return Texte(e.lignes[e.nPosition++]);
    });
    ajoute(L"nInitParcoursProvider", GENRE_ENTIER, false,
           [](CAppelBaaS&) { return Entier(static_cast<int>(ReglagesBaaS().fournisseurs.size())); });
    ajoute(L"sGetInfoProvider", GENRE_TEXTE, false, [](CAppelBaaS& c) {
        const std::vector<std::wstring>& f = ReglagesBaaS().fournisseurs;
        const int64_t i = N(c.a, 0);
        if (i < 1 || i > static_cast<int64_t>(f.size())) return Texte({});
        return Texte(f[static_cast<size_t>(i - 1)]);
    });
    return v;
}

// The handler of one procedure: the last error emptied, the knobs, the
// store read before and written after.
FnProcedureKLE Enveloppe(const SProcedureBaaS& p) {
    return [p](const Arguments& a) -> CResultatKLE {
        std::lock_guard<std::mutex> verrou(MutexBaaS());
        CReglagesBaaS& r = ReglagesBaaS();
        CEtatBaaS& e = Etat();
        e.nErreur = 0;
        e.sErreur.clear();
        CAppelBaaS c{a, e, p.eGenre, {}};
        CResultatKLE res;
        if (r.enErreur.count(p.pszNom)) {
            res = CResultatKLE::Erreur(7, "error raised in " + sVersUTF8(p.pszNom));
        } else if (!p.bAvantInit && !e.bInitialise) {
            res = c.Refus(nBAAS_NON_INITIALISE, L"Service non initialisé");
        } else {
            c.bMagasin = !r.sFichier.empty() && bLitMagasinGPU(r.sFichier, c.m);
            res = p.fn(c);
            if (c.bModifie && !bEcritMagasinGPU(r.sFichier, c.m)) res = CResultatKLE::Erreur(6, "the store cannot be written");
        }
        if (r.muettes.count(p.pszNom)) res.valeurs.clear();
        return res;
    };
}

// Its procedures are registered at the first use of the emulated libraries.
[[maybe_unused]] const bool gbInstalleur = (AjouteInstalleurKLE(&InstalleBibliothequeBaaS), true);

}  // namespace
}  // namespace baas

CReglagesBaaS& ReglagesBaaS() {
    static CReglagesBaaS r;
    return r;
}

void RAZBibliothequeBaaS() {
    std::lock_guard<std::mutex> verrou(baas::MutexBaaS());
    ReglagesBaaS() = CReglagesBaaS();
    baas::Etat() = baas::CEtatBaaS();
}

std::wstring sConnecteBaaS() {
    std::lock_guard<std::mutex> verrou(baas::MutexBaaS());
    return baas::Etat().sConnecte;
}

void InstalleBibliothequeBaaS() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const baas::SProcedureBaaS& p : baas::Procedures())
            EnregistreProcedureKLE(std::wstring(L"KVGPU_BAAS.COL_BAAS.") + p.pszNom, baas::Enveloppe(p));
        // The last-error pair reads the service's state as it is.
        EnregistreProcedureKLE(L"KVGPU_BAAS.COL_BAAS.nGetLastError", [](const baas::Arguments&) {
            std::lock_guard<std::mutex> verrou(baas::MutexBaaS());
            const CReglagesBaaS& r = ReglagesBaaS();
            return baas::Entier(r.bErreurForcee ? r.nErreurForcee : baas::Etat().nErreur);
        });
        EnregistreProcedureKLE(L"KVGPU_BAAS.COL_BAAS.sGetLastError", [](const baas::Arguments&) {
            std::lock_guard<std::mutex> verrou(baas::MutexBaaS());
            const CReglagesBaaS& r = ReglagesBaaS();
            return baas::Texte(r.bErreurForcee ? r.sErreurForcee : baas::Etat().sErreur);
        });
    });
}

}  // namespace kvhost
