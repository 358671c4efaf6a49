// The groupware's embedded libraries as the stand-in virtual machine runs
// them: "KVGPU" (desktop), "KVGPU_TK" (web site) and "KVGPU_KM" (mobile),
// each with its procedures under their French and English names
// ("KVGPU.COL_GPU.GPU_nVerifLogin", "KVGPU.SET_GPU.GPU_nCheckLogin"), in
// the collections main ("COL_GPU" / "SET_GPU"), newer web main
// ("COL_GPU_TK" / "SET_GPU_TK", web library only), pages ("COL_GPU_Pages" /
// "SET_GPU_Pages") and export ("COL_GPU_Export" / "SET_GPU_Export"), and the
// last-error variable "gsDerniereErreur" / "gsLastError" of each collection.
//
// Their data is a small store file (CMagasinGPU), read at every procedure
// and written, after a change, to a temporary file renamed over it. The
// procedures answer through the external-language entry points
// (VMExterne.h); a library answers only once opened (the module's
// placeholder block, or OuvreBibliothequeKLE).
//
// Answers of the checks: 0 accepted, 5 accepted for a user whose
// administration is to be opened, 10 unknown login, 11 deactivated user,
// 12 wrong password, 13 unknown activation key. A refusal also leaves its
// reason in the last-error variable. Stored passwords: 80 bytes (16 bytes
// of salt, then PBKDF2-HMAC-SHA-512 of the UTF-8 password and its closing
// zero, 10000 rounds, 64 bytes) when the store hashes its passwords, else
// the password as typed (UTF-8); a hashed form of any other length never
// matches, and an empty plain one matches nothing.
//
// Knobs (ReglagesGPU): the library version, a missing "COL_GPU_TK"
// collection, a text left in the last-error variable, procedures that
// raise an error or answer nothing, the action code of the current request,
// the page names and group names that give no id.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kvhost {

inline constexpr int nGPU_ACCEPTE = 0;
inline constexpr int nGPU_ADMINISTRATION = 5;
inline constexpr int nGPU_INCONNU = 10;
inline constexpr int nGPU_INACTIF = 11;
inline constexpr int nGPU_MOTPASSE = 12;
inline constexpr int nGPU_CLE = 13;

struct CInfoUtilisateurGPU {
    bool bNumerique = false;  // answered as an integer, else as a text
    std::wstring sValeur;
};

struct CUtilisateurGPU {
    int nId = 0;
    std::wstring sLogin;
    bool bActif = true;
    bool bAdministration = false;  // the login check answers 5
    std::string sMotPasse;         // 80-byte hashed form, or the UTF-8 password
    std::vector<int> groupes;      // ids of its direct groups
    std::wstring sCleActivation;   // pending activation key (empty: none)
    std::map<int, CInfoUtilisateurGPU> infos;  // information by type
};

struct CGroupeGPU {
    int nId = 0;
    std::wstring sNom;
    int nParent = 0;
};

// One element state of a configuration for a user or a group.
struct CEtatGPU {
    std::wstring sConfiguration;
    bool bFenetre = false;  // the configuration is named after a window or page
    bool bGroupe = false;
    int nId = 0;
    std::wstring sElement;
    int nEtat = 1;
};

struct CLogGPU {
    std::wstring sLogin, sProjet, sDate, sHeure, sAdresse;
};

struct CActionGPU {
    std::wstring sLogin;
    std::wstring sGenre;  // "motpasse": a forgotten password was declared
};

struct CAuthGPU {
    int nGenre = 0;
    std::wstring sA, sB;
};

struct CMagasinGPU {
    bool bMotsDePasseCryptes = true;
    bool bInscription = false;
    std::vector<CUtilisateurGPU> utilisateurs;
    std::vector<CGroupeGPU> groupes;
    std::vector<CEtatGPU> etats;
    std::vector<CLogGPU> logs;
    std::vector<CActionGPU> actions;
    std::vector<CAuthGPU> auths;
    std::vector<std::wstring> elementsRGPD;
    std::vector<std::wstring> exports;  // logins whose security was exported

    CUtilisateurGPU* pUtilisateur(const std::wstring& sLogin);  // without regard to case
    CUtilisateurGPU* pUtilisateur(int nId);
    CGroupeGPU* pGroupe(const std::wstring& sNom);
    CGroupeGPU* pGroupe(int nId);
};

// The store file; false when it cannot be read or is not a store (a line
// that cannot be read is skipped).
bool bLitMagasinGPU(const std::string& sFichier, CMagasinGPU& magasin);
// Writes it to sFichier + ".tmp", then renames it over sFichier.
bool bEcritMagasinGPU(const std::string& sFichier, const CMagasinGPU& magasin);
// The hashed form of a password with a 16-byte salt (empty when the
// cryptography is not available or the salt is not 16 bytes).
std::string sHacheMotPasseGPU(const std::wstring& sMotPasse, const std::string& sSel);

// Whether two names are equal ignoring the case of ASCII and Latin-1 letters,
// whatever the process's locale (the libraries' own comparison of names).
bool bEgalSansCasseGPU(const std::wstring& a, const std::wstring& b);

// Whether the password matches the user's stored form, by the store's kind
// (the rule above); for the backend library's logins too.
bool bMotPasseValideGPU(const CMagasinGPU& magasin, const CUtilisateurGPU& utilisateur, const std::wstring& sMotPasse);

struct CReglagesGPU {
    std::string sFichier;              // the store file; empty: the procedures raise an error
    int nVersion = 8;                  // answer of "GPU_nVersion"
    bool bSansCollectionTK = false;    // "COL_GPU_TK" / "SET_GPU_TK" missing
    std::wstring sDerniereErreur;      // left in the last-error variables at each call when not empty
    std::set<std::wstring> enErreur;   // procedure names (either language) that raise an error
    std::set<std::wstring> muettes;    // procedure names that answer nothing
    std::wstring sCodeAction;          // action code of the current request ("GPU_bExecuteCodeAction")
    std::map<int, std::wstring> pages; // answers of "GPU_sDonneNomPageDepuisValeur" (default "PAGE_GPU_<n>")
    std::set<std::wstring> groupesSansId; // group names (any case) "GPU_nRecupIdGroupe" answers 0 for
    // Counts of the calls that change nothing in the store.
    int nInit = 0, nInitInscription = 0, nSecurite = 0, nVideCache = 0, nInitWeb = 0, nInitIntegre = 0;
    int nAjoutsOuModifications = 0;
};
CReglagesGPU& ReglagesGPU();
// The knobs back to their defaults, the last-error variables emptied.
void RAZBibliothequesGPU();
// Registers the procedures of the three libraries (done once, at the first
// use of the emulated libraries' state; later calls do nothing).
void InstalleBibliothequesGPU();

}  // namespace kvhost
