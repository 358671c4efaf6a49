// The format of the compatible store's data: six data files of the database
// engine (users, user configurations, configurations, configuration
// elements, elements, connection log) tied by four links, each name in a
// French and an English set (CGroupware::ms_bVersionUS picks the English
// one), and the AS/400 variant: the extended-information texts of every file
// and item, and the CREATE TABLE and CREATE INDEX statements the store runs
// itself on that provider. The store describes the files to the engine from
// these tables at every start; a file created under one set is not found
// under the other.
#pragma once
#include <string>

// The six files, in the order the store describes them.
enum eFichierGPU : int {
    GPU_FIC_UTILISATEUR,
    GPU_FIC_UTILISATEURCONFIGURATION,
    GPU_FIC_CONFIGURATION,
    GPU_FIC_CONFIGURATIONELEMENT,
    GPU_FIC_ELEMENT,
    GPU_FIC_LOGCONNEXION,
    GPU_NB_FICHIER
};

// The key kind of an item.
enum eCleGPU : int { GPU_CLE_AUCUNE, GPU_CLE_UNIQUE, GPU_CLE_DOUBLON, GPU_CLE_IDENTIFIANT };

// The engine's item type codes the store passes.
constexpr int GPU_TYPE_TEXTE_UNICODE = 29;
constexpr int GPU_TYPE_BOOLEEN = 27;
constexpr int GPU_TYPE_ENTIER4 = 5;
constexpr int GPU_TYPE_IDENTIFIANT = 1;
constexpr int GPU_TYPE_DATE = 14;
constexpr int GPU_TYPE_HEURE = 11;
constexpr int GPU_TYPE_COMPOSEE = 0;  // a composite key: an item of its own, by its components

// One item of a file. A composite key has type GPU_TYPE_COMPOSEE and its
// components ("Login+Configuration"); eCleAncienne is its kind in the older
// structure of the user-configurations file (the same as eCle elsewhere).
struct STRubriqueGPU {
    const wchar_t* pszNomFR;
    const wchar_t* pszNomUS;
    int nType;
    int nTaille;  // characters of a text item, 0 otherwise
    eCleGPU eCle;
    eCleGPU eCleAncienne;
    const wchar_t* pszComposantesFR;  // null unless a composite key
    const wchar_t* pszComposantesUS;
    int nDefaut;  // a boolean's default (0 or 1), -1 when none
    // AS/400: column (null for a composite key), native type, logical file (null when none)
    const wchar_t* pszColonne;
    int nTypeNatif;
    const wchar_t* pszFichierLogique;

    const wchar_t* pszNom(bool bUS) const { return bUS ? pszNomUS : pszNomFR; }
    const wchar_t* pszComposantes(bool bUS) const { return bUS ? pszComposantesUS : pszComposantesFR; }
};

struct STFichierGPU {
    const wchar_t* pszNomFR;
    const wchar_t* pszNomUS;
    const wchar_t* pszTable;  // the AS/400 table
    const STRubriqueGPU* pstRubriques;
    int nRubriques;

    const wchar_t* pszNom(bool bUS) const { return bUS ? pszNomUS : pszNomFR; }
    // The item of that name in the set (case ignored), null when none.
    const STRubriqueGPU* pstRubrique(const wchar_t* pszNom, bool bUS) const;
};

// A link from a source file to a linked file over one item of each.
struct STLiaisonGPU {
    const wchar_t* pszNomFR;
    const wchar_t* pszNomUS;
    eFichierGPU eSource;
    eFichierGPU eLie;
    const wchar_t* pszRubriqueSource;  // the same in both sets
    const wchar_t* pszRubriqueLiee;
    int nSecond;  // the second of the six settings

    const wchar_t* pszNom(bool bUS) const { return bUS ? pszNomUS : pszNomFR; }
    // The six settings in the order of the link description's operations.
    void Reglages(int tab[6]) const;
};

constexpr int GPU_NB_LIAISON = 4;
// The four file settings every file description receives after its name.
constexpr int GPU_REGLAGES_FICHIER[4] = {1, 31, 31, 31};

const STFichierGPU& GPU_stFichier(eFichierGPU e);
const STLiaisonGPU& GPU_stLiaison(int i);

// ---- Names ----
constexpr const wchar_t* sNOMFIC_UTILISATEUR_FR = L"GPWUTILISATEUR";
constexpr const wchar_t* sNOMFIC_UTILISATEUR_US = L"GPWUSER";
constexpr const wchar_t* sNOMFIC_UTILISATEURCONFIGURATION_FR = L"GPWUTILISATEURCONFIGURATION";
constexpr const wchar_t* sNOMFIC_UTILISATEURCONFIGURATION_US = L"GPWUSERCONFIGURATION";
constexpr const wchar_t* sNOMFIC_CONFIGURATION_FR = L"GPWCONFIGURATION";
constexpr const wchar_t* sNOMFIC_CONFIGURATION_US = L"GPWCONFIGURATION";
constexpr const wchar_t* sNOMFIC_CONFIGURATIONELEMENT_FR = L"GPWCONFIGURATIONELEMENT";
constexpr const wchar_t* sNOMFIC_CONFIGURATIONELEMENT_US = L"GPWELEMENTCONFIGURATION";
constexpr const wchar_t* sNOMFIC_ELEMENT_FR = L"GPWELEMENT";
constexpr const wchar_t* sNOMFIC_ELEMENT_US = L"GPWELEMENT";
constexpr const wchar_t* sNOMFIC_LOGCONNEXION_FR = L"GPWHISTORIQUECONNEXION";
constexpr const wchar_t* sNOMFIC_LOGCONNEXION_US = L"GPWCONNECTIONHISTORY";
// The alias an older user-configurations file is read under during the update.
constexpr const wchar_t* sNOMFIC_UTILISATEURCONFIGURATION_OLD_FR = L"GPWUTILISATEURCONFIGURATION_OLD";
constexpr const wchar_t* sNOMFIC_UTILISATEURCONFIGURATION_OLD_US = L"GPWUSERCONFIGURATION_OLD";

constexpr const wchar_t* sNOMRUB_LOGIN_FR = L"Login";
constexpr const wchar_t* sNOMRUB_LOGIN_US = L"Login";
constexpr const wchar_t* sCLECOMP_LOGIN_CONFIGURATION_FR = L"Login_Configuration";
constexpr const wchar_t* sCLECOMP_LOGIN_CONFIGURATION_US = L"Login_Configuration";
constexpr const wchar_t* sCLECOMP_LOGIN_APPLICATION_FR = L"Login_Application";
constexpr const wchar_t* sCLECOMP_LOGIN_APPLICATION_US = L"Login_Application";

constexpr const wchar_t* sNOMLIAISON_UTILISATEUR_UTILISATEURCONFIGURATION_FR = L"UTILISATEUR_UTILISATEURCONFIGURATION";
constexpr const wchar_t* sNOMLIAISON_UTILISATEUR_UTILISATEURCONFIGURATION_US = L"USER_USERCONFIGURATION";

// Physical files: the directory, a slash, the file name and the extension,
// the name and extension in lower case as the engine writes its files on
// this system (the data file .fic, its index .ndx when the engine keeps one
// apart, and the copies the structure update keeps).
constexpr const wchar_t* sFORMAT_FIC = L"%s/%s.fic";
constexpr const wchar_t* sFORMAT_NDX = L"%s/%s.ndx";
constexpr const wchar_t* sFORMAT_FIC_OLD = L"%s/%s_old.fic";
constexpr const wchar_t* sFORMAT_NDX_OLD = L"%s/%s_old.ndx";

// ---- AS/400 ----
constexpr const wchar_t* GPU_FOURNISSEUR_AS400 = L"KorvanAS400";

// The extended information of an item ("<EASYCOM>\r\nSYSNAME=...").
std::wstring GPU_sInfoEtendueRubrique(const STRubriqueGPU& r);
// The file's extended-information format of the set in force ("%s" where
// the library prefix goes): the sINFO_... texts.
const wchar_t* GPU_pszFormatInfoFichier(eFichierGPU e, bool bUS);
// The format with each "%s" replaced by the library prefix: the database
// name and "/" (nothing when the connection names no database). The prefix
// is inserted as it stands, never read as a format.
std::wstring GPU_sInfoEtendueFichier(const wchar_t* pszFormat, const wchar_t* pszBase);

// The AS/400 tables in the order they are created, and their statements.
constexpr int GPU_NB_TABLE_AS400 = 6;
const wchar_t* GPU_pszTableAS400(int i);
std::wstring GPU_sCreateTable(int iTable, bool bUS);
int GPU_nNbIndexAS400(int iTable);
std::wstring GPU_sCreateIndex(int iTable, int iIndex, bool bUS);
