// The groupware's backend-service library "KVGPU_BAAS" as the stand-in
// virtual machine runs it: its procedures "KVGPU_BAAS.COL_BAAS.<name>" over
// the same kind of store file as the embedded libraries (CMagasinGPU,
// BibliothequeGPU.h), with no network. The library must be open
// (OuvreBibliothequeKLE) for its procedures to answer.
//
// The service: "SetParametre" initialises it (the settings are kept for the
// tests); until then every other procedure fails with the last error
// nBAAS_NON_INITIALISE. Logins by password ("bufLoginConnecte": the store's
// users and password forms), by token ("bufTokenConnecte": a token an
// earlier login answered; a new one replaces it) and by an OAuth provider
// ("bufAuthLogin" answers a request "AUTH<TAB>type<TAB>client id",
// "bufAuthConnecte" logs in the login of the store's auth line whose kind is
// the provider's identifier); each answers a token "JETON-<n>". Then the
// logged-in user's information ("RecupInfoUtilisateur"), groups
// ("bAjouteUtilisateurDansGroupe"), rights ("bAutoriseElement": allowed
// unless a state other than 1 and 3 is recorded for the element in the
// configuration; "sEnumereDroit"(window, configuration): one line
// "element<TAB>state" per call from the user's states, then an empty line,
// after which it starts again), password resets (a pending action
// "motpasse"), the providers (the knob's lines, from 1) and the biometric
// flag. Each procedure but "nGetLastError" / "sGetLastError" first empties
// the last error; a refusal leaves its code and message there.
//
// Knobs (ReglagesBaaS): the store file, a service that stays uninitialised,
// a last error forced whatever happened (code 0 with a message among
// others), the provider lines, rights lines answered instead of the store's,
// procedures that raise or answer nothing.
#pragma once
#include <set>
#include <string>
#include <vector>

namespace kvhost {

inline constexpr int nBAAS_NON_INITIALISE = 1;
inline constexpr int nBAAS_INCONNU = 10;
inline constexpr int nBAAS_INACTIF = 11;
inline constexpr int nBAAS_MOTPASSE = 12;
inline constexpr int nBAAS_JETON = 14;
inline constexpr int nBAAS_GROUPE = 15;
inline constexpr int nBAAS_FOURNISSEUR = 16;
inline constexpr int nBAAS_NON_CONNECTE = 17;
inline constexpr int nBAAS_ARGUMENT = 18;

struct CReglagesBaaS {
    std::string sFichier;               // the store file; empty: a service without users
    bool bNonInitialise = false;        // "SetParametre" does not initialise the service
    bool bErreurForcee = false;         // the last error reads as this one, whatever happened:
    int nErreurForcee = 0;
    std::wstring sErreurForcee;
    std::vector<std::wstring> fournisseurs;  // the lines of "sGetInfoProvider"(1...)
    std::vector<std::wstring> droits;        // when not empty, the lines of "sEnumereDroit"
    std::set<std::wstring> enErreur;         // procedures that raise an error
    std::set<std::wstring> muettes;          // procedures that answer nothing
    // What the service was given.
    int nParametres = 0;                     // "SetParametre" calls
    std::vector<std::string> parametres;     // the last settings, as the journal writes them
    int nAjouts = 0;                         // "nAjouteUtilisateur" with a user object
    int nOuvreLogin = 0;                     // "nOuvreLogin" with a procedure
    int nObjetsUtilisateur = 0;              // login calls that were given a user object
};
CReglagesBaaS& ReglagesBaaS();
// The knobs back to their defaults and the service to its first state
// (uninitialised, nobody logged in, no token).
void RAZBibliothequeBaaS();
// The login of the user logged in to the service (empty: none).
std::wstring sConnecteBaaS();
// Registers the procedures (done once, at the first use of the emulated
// libraries' state; later calls do nothing).
void InstalleBibliothequeBaaS();

}  // namespace kvhost
