/*
 * Holds the fixed schema of the groupware's files as constant tables, and builds from them the
 * texts that the AS/400 provider needs. One group of tables gives the files, items and links with
 * their French and English names, which the describer walks to inform the engine. A second group
 * gives the AS/400 tables and indexes, from which the CREATE statements are assembled. The two
 * groups meet through the short column and index names, which have to be spelled the same in both.
 * Nothing here changes at run time, so pointers into the tables stay valid for the whole program.
 */
#include "groupware/store/FichiersGPU.h"

#include <cwctype>

namespace {

// Short names that keep each item on one or two lines below. D is a date, and DB in the next group
// is the key that accepts duplicates.
constexpr int T = GPU_TYPE_TEXTE_UNICODE, B = GPU_TYPE_BOOLEEN, E4 = GPU_TYPE_ENTIER4, ID = GPU_TYPE_IDENTIFIANT,
              D = GPU_TYPE_DATE, H = GPU_TYPE_HEURE, C = GPU_TYPE_COMPOSEE;
constexpr eCleGPU N = GPU_CLE_AUCUNE, U = GPU_CLE_UNIQUE, DB = GPU_CLE_DOUBLON, I = GPU_CLE_IDENTIFIANT;

// name FR, name US, type, size, key, key in the older structure, components FR / US, default,
// AS/400 column, native type, logical file
const STRubriqueGPU g_tabUtilisateur[] = {
    {L"Login", L"Login", T, 255, U, U, nullptr, nullptr, -1, L"LOGIN", 0, L"GPWLOGIN07"},
    {L"Nom", L"Name", T, 255, N, N, nullptr, nullptr, -1, L"NOM", 0, nullptr},
    {L"Prenom", L"FirstName", T, 255, N, N, nullptr, nullptr, -1, L"PRENOM", 0, nullptr},
    {L"MotPasse", L"Password", T, 50, N, N, nullptr, nullptr, -1, L"MOTPASSE", 0, nullptr},
    {L"Superviseur", L"Supervisor", B, 0, N, N, nullptr, nullptr, 0, L"SUPERVIS01", 6, nullptr},
    {L"MotPasseASaisir", L"PasswordToEnter", B, 0, N, N, nullptr, nullptr, 1, L"MOTPASSE01", 6, nullptr},
};
// "Login_Configuration" is the only item of the six files whose current and older keys differ.
// With the older unique key a user could have a given configuration once; now the same pair may be
// repeated for several applications. "Login_Application" stays unique, so a user has at most one
// configuration for an application.
const STRubriqueGPU g_tabUtilisateurConfiguration[] = {
    {L"Configuration", L"Configuration", T, 255, DB, DB, nullptr, nullptr, -1, L"CONFIGUR01", 0, L"GPWGPWCO01"},
    {L"Login", L"Login", T, 255, DB, DB, nullptr, nullptr, -1, L"LOGIN", 0, L"GPWLOGIN01"},
    {L"Application", L"Application", T, 255, DB, DB, nullptr, nullptr, -1, L"APPLICAT01", 0, L"GPWAPPLI01"},
    {L"Login_Configuration", L"Login_Configuration", C, 0, DB, U, L"Login+Configuration", L"Login+Configuration", -1,
     nullptr, 0, L"GPWLOGIN03"},
    {L"Login_Application", L"Login_Application", C, 0, U, U, L"Login+Application", L"Login+Application", -1, nullptr,
     0, L"GPWLOGIN02"},
    {L"Application_Configuration", L"Application_Configuration", C, 0, DB, DB, L"Application+Configuration",
     L"Application+Configuration", -1, nullptr, 0, L"GPWAPPLI02"},
};
// The English name of "Groupe" is "Group_", with the underscore, and the English component list
// has to repeat it exactly: "Group_+Configuration". "Configuration" is unique by itself, which
// lets the links use it as their source item.
const STRubriqueGPU g_tabConfiguration[] = {
    {L"Configuration", L"Configuration", T, 255, U, U, nullptr, nullptr, -1, L"CONFIGUR01", 0, L"GPWGPWGP01"},
    {L"Application", L"Application", T, 255, DB, DB, nullptr, nullptr, -1, L"APPLICAT01", 0, L"GPWAPPLI03"},
    {L"Groupe", L"Group_", B, 0, N, N, nullptr, nullptr, -1, L"GROUPE", 6, nullptr},
    {L"Groupe_Configuration", L"Group_Configuration", C, 0, U, U, L"Groupe+Configuration", L"Group_+Configuration", -1,
     nullptr, 0, L"GPWGROUP01"},
    {L"Application_Configuration", L"Application_Configuration", C, 0, DB, DB, L"Application+Configuration",
     L"Application+Configuration", -1, nullptr, 0, L"GPWAPPLI04"},
};
// One record gives the state of one element in one configuration: each of the two items accepts
// duplicates alone, but the pair "Configuration_Element" is unique.
const STRubriqueGPU g_tabConfigurationElement[] = {
    {L"Configuration", L"Configuration", T, 255, DB, DB, nullptr, nullptr, -1, L"CONFIGUR01", 0, L"GPWGPWGP02"},
    {L"Element", L"Element", T, 255, DB, DB, nullptr, nullptr, -1, L"ELEMENT", 0, L"GPWELEME01"},
    {L"Etat", L"Status", E4, 0, N, N, nullptr, nullptr, -1, L"ETAT", 6, nullptr},
    {L"Configuration_Element", L"Configuration_Element", C, 0, U, U, L"Configuration+Element",
     L"Configuration+Element", -1, nullptr, 0, L"GPWGPWGP03"},
};
const STRubriqueGPU g_tabElement[] = {
    {L"Element", L"Element", T, 255, U, U, nullptr, nullptr, -1, L"ELEMENT", 0, L"GPWELEME02"},
    {L"Type", L"Type", E4, 0, DB, DB, nullptr, nullptr, -1, L"TYPE", 6, L"GPWTYPE01"},
};
// Component lists name items of their own naming set. The date item is "DateConnexion" in French
// and "ConnectionDate" in English, so the keys containing it need two different lists; renaming an
// item means changing each list that mentions it.
const STRubriqueGPU g_tabLogConnexion[] = {
    {L"IDLogConnexion", L"IDConnectionLog", ID, 0, I, I, nullptr, nullptr, -1, L"IDLOGCON01", 6, L"GPWIDLOG01"},
    {L"Application", L"Application", T, 255, DB, DB, nullptr, nullptr, -1, L"APPLICAT01", 0, L"GPWAPPLI05"},
    {L"Login", L"Login", T, 255, DB, DB, nullptr, nullptr, -1, L"LOGIN", 0, L"GPWLOGIN04"},
    {L"DateConnexion", L"ConnectionDate", D, 0, DB, DB, nullptr, nullptr, -1, L"DATECONN01", 8, L"GPWDATEC01"},
    {L"HeureConnexion", L"ConnectionTime", H, 0, DB, DB, nullptr, nullptr, -1, L"HEURECON01", 9, L"GPWHEURE01"},
    {L"AdresseIP", L"IPAddress", T, 39, DB, DB, nullptr, nullptr, -1, L"ADRESSEIP", 0, L"GPWADRES01"},
    {L"Login_Application_Date", L"Login_Application_Date", C, 0, DB, DB, L"Login+Application+DateConnexion",
     L"Login+Application+ConnectionDate", -1, nullptr, 0, L"GPWLOGIN05"},
    {L"Login_Date", L"Login_Date", C, 0, DB, DB, L"Login+DateConnexion", L"Login+ConnectionDate", -1, nullptr, 0,
     L"GPWLOGIN06"},
    {L"Application_Date", L"Application_Date", C, 0, DB, DB, L"Application+DateConnexion",
     L"Application+ConnectionDate", -1, nullptr, 0, L"GPWAPPLI06"},
};

// Takes the number of rows from the array's type at compile time, so a row added to an item table
// is counted without any other change. A plain pointer would not compile.
template <size_t n>
constexpr int nNb(const STRubriqueGPU (&)[n]) {
    return static_cast<int>(n);
}

// The rows follow the order of eFichierGPU, because GPU_stFichier uses the enumeration value
// directly as the index. A row inserted elsewhere would give files the items of their neighbours.
const STFichierGPU g_tabFichiers[GPU_NB_FICHIER] = {
    {sNOMFIC_UTILISATEUR_FR, sNOMFIC_UTILISATEUR_US, L"GPWUTILISA", g_tabUtilisateur, nNb(g_tabUtilisateur)},
    {sNOMFIC_UTILISATEURCONFIGURATION_FR, sNOMFIC_UTILISATEURCONFIGURATION_US, L"GPWUTILI01",
     g_tabUtilisateurConfiguration, nNb(g_tabUtilisateurConfiguration)},
    {sNOMFIC_CONFIGURATION_FR, sNOMFIC_CONFIGURATION_US, L"GPWCONFIGU", g_tabConfiguration, nNb(g_tabConfiguration)},
    {sNOMFIC_CONFIGURATIONELEMENT_FR, sNOMFIC_CONFIGURATIONELEMENT_US, L"GPWCONFI01", g_tabConfigurationElement,
     nNb(g_tabConfigurationElement)},
    {sNOMFIC_ELEMENT_FR, sNOMFIC_ELEMENT_US, L"GPWELEMENT", g_tabElement, nNb(g_tabElement)},
    {sNOMFIC_LOGCONNEXION_FR, sNOMFIC_LOGCONNEXION_US, L"GPWHISTORI", g_tabLogConnexion, nNb(g_tabLogConnexion)},
};

// Each source file holds the linking item as a unique key, and the linked file holds it as a key
// with duplicates. A link's name does not tell its direction:
// "UTILISATEURCONFIGURATION_CONFIGURATION" has the configurations file as its source. The last
// value is the setting that varies from link to link, placed by Reglages.
const STLiaisonGPU g_tabLiaisons[GPU_NB_LIAISON] = {
    {sNOMLIAISON_UTILISATEUR_UTILISATEURCONFIGURATION_FR, sNOMLIAISON_UTILISATEUR_UTILISATEURCONFIGURATION_US,
     GPU_FIC_UTILISATEUR, GPU_FIC_UTILISATEURCONFIGURATION, L"Login", L"Login", 0},
    {L"UTILISATEURCONFIGURATION_CONFIGURATION", L"USERCONFIGURATION_CONFIGURATION", GPU_FIC_CONFIGURATION,
     GPU_FIC_UTILISATEURCONFIGURATION, L"Configuration", L"Configuration", 0},
    {L"CONFIGURATION_CONFIGURATIONELEMENT", L"CONFIGURATION_ELEMENTCONFIGURATION", GPU_FIC_CONFIGURATION,
     GPU_FIC_CONFIGURATIONELEMENT, L"Configuration", L"Configuration", 1},
    {L"CONFIGURATIONELEMENT_ELEMENT", L"ELEMENTCONFIGURATION_ELEMENT", GPU_FIC_ELEMENT, GPU_FIC_CONFIGURATIONELEMENT,
     L"Element", L"Element", 1},
};

// The files' extended-information formats, French and English, in file order.
constexpr const wchar_t* sINFO_UTILISATEUR_FR = L"<EASYCOM>\r\nMAIN=%sGPWUTILISA\r\n</EASYCOM>";
// The English formats carry the library prefix twice, on the long name and on the short system
// name, where the French ones carry it once on the short name. GPU_sInfoEtendueFichier accepts
// either count.
constexpr const wchar_t* sINFO_UTILISATEUR_US =
    L"<EASYCOM>\r\nMAIN=%sGPWUTILISATEUR\r\nPFSYSNAME=%sGPWUTILISA\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_UTILISATEURCONFIGURATION_FR = L"<EASYCOM>\r\nMAIN=%sGPWUTILI01\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_UTILISATEURCONFIGURATION_US =
    L"<EASYCOM>\r\nMAIN=%sGPWUTILISATEURCONFIGURATION\r\nPFSYSNAME=%sGPWUTILI01\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_CONFIGURATION_FR = L"<EASYCOM>\r\nMAIN=%sGPWCONFIGU\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_CONFIGURATION_US =
    L"<EASYCOM>\r\nMAIN=%sGPWCONFIGURATION\r\nPFSYSNAME=%sGPWCONFIGU\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_CONFIGURATIONELEMENT_FR = L"<EASYCOM>\r\nMAIN=%sGPWCONFI01\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_CONFIGURATIONELEMENT_US =
    L"<EASYCOM>\r\nMAIN=%sGPWCONFIGURATIONELEMENT\r\nPFSYSNAME=%sGPWCONFI01\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_ELEMENT_FR = L"<EASYCOM>\r\nMAIN=%sGPWELEMENT\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_ELEMENT_US = L"<EASYCOM>\r\nMAIN=%sGPWELEMENT\r\nPFSYSNAME=%sGPWELEMENT\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_LOGCONNEXION_FR = L"<EASYCOM>\r\nMAIN=%sGPWHISTORI\r\n</EASYCOM>";
constexpr const wchar_t* sINFO_LOGCONNEXION_US =
    L"<EASYCOM>\r\nMAIN=%sGPWHISTORIQUECONNEXION\r\nPFSYSNAME=%sGPWHISTORI\r\n</EASYCOM>";
// Indexed by eFichierGPU, then by 0 for French and 1 for English, so the rows keep the order of
// g_tabFichiers.
const wchar_t* const g_tabInfos[GPU_NB_FICHIER][2] = {
    {sINFO_UTILISATEUR_FR, sINFO_UTILISATEUR_US},
    {sINFO_UTILISATEURCONFIGURATION_FR, sINFO_UTILISATEURCONFIGURATION_US},
    {sINFO_CONFIGURATION_FR, sINFO_CONFIGURATION_US},
    {sINFO_CONFIGURATIONELEMENT_FR, sINFO_CONFIGURATIONELEMENT_US},
    {sINFO_ELEMENT_FR, sINFO_ELEMENT_US},
    {sINFO_LOGCONNEXION_FR, sINFO_LOGCONNEXION_US},
};

// ---- The AS/400 tables ----
enum eContrainte { NN, NN_UNIQUE, CLE_PRIMAIRE };
// pszColonne is the short name, present in both sets. The types may differ between the sets: ETAT
// is SMALLINT in the English one and INTEGER in the French one.
struct STColonneAS400 {
    const wchar_t* pszColonne;
    const wchar_t* pszNomLong;  // French set: "<long name> FOR COLUMN <column>"; null when none
    const wchar_t* pszTypeUS;
    const wchar_t* pszTypeFR;
    eContrainte eC;
};
// GPWLOGIN05 fills all three columns and so has no null after the last; a reader has to stop at
// three as well as at a null.
struct STIndexAS400 {
    const wchar_t* pszNom;
    const wchar_t* tabColonnes[3];  // null after the last
};
// Slots not listed in a row are null by aggregate initialization, and this marks the end. The
// arrays are just large enough: GPWHISTORI uses all six columns and all nine indexes, so loops
// must also stop at the array's bound, and a seventh column or tenth index needs a larger array.
struct STTableAS400 {
    const wchar_t* pszTable;
    STColonneAS400 tabColonnes[6];  // pszColonne null after the last
    STIndexAS400 tabIndex[9];       // pszNom null after the last
};

// The order is not that of eFichierGPU: entry 0 here is GPWCONFIGU, while file 0 is described by
// GPWUTILISA. A table number must therefore not be used as a file number. Each index listed is
// also named as a logical file by an item above.
const STTableAS400 g_tabTables[GPU_NB_TABLE_AS400] = {
    {L"GPWCONFIGU",
     {{L"CONFIGUR01", L"CONFIGURATION", L"NVARCHAR(255)", L"NVARCHAR(255)", NN_UNIQUE},
      {L"APPLICAT01", L"APPLICATION", L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"GROUPE", nullptr, L"SMALLINT", L"SMALLINT", NN}},
     {{L"GPWAPPLI03", {L"APPLICAT01"}},
      {L"GPWGROUP01", {L"GROUPE", L"CONFIGUR01"}},
      {L"GPWAPPLI04", {L"APPLICAT01", L"CONFIGUR01"}}}},
    {L"GPWCONFI01",
     {{L"CONFIGUR01", L"CONFIGURATION", L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"ETAT", nullptr, L"SMALLINT", L"INTEGER", NN},
      {L"ELEMENT", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN}},
     {{L"GPWGPWGP02", {L"CONFIGUR01"}},
      {L"GPWGPWGP03", {L"CONFIGUR01", L"ELEMENT"}},
      {L"GPWELEME01", {L"ELEMENT"}}}},
    {L"GPWELEMENT",
     {{L"ELEMENT", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN_UNIQUE},
      {L"TYPE", nullptr, L"SMALLINT", L"INTEGER", NN}},
     {{L"GPWELEME02", {L"ELEMENT"}}, {L"GPWTYPE01", {L"TYPE"}}}},
    {L"GPWHISTORI",
     {{L"IDLOGCON01", L"IDLOGCONNEXION", L"INTEGER", L"BIGINT", CLE_PRIMAIRE},
      {L"APPLICAT01", L"APPLICATION", L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"LOGIN", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"DATECONN01", L"DATECONNEXION", L"DATE", L"DATE", NN},
      {L"HEURECON01", L"HEURECONNEXION", L"TIME", L"TIME", NN},
      {L"ADRESSEIP", nullptr, L"NVARCHAR(39)", L"NVARCHAR(39)", NN}},
     {{L"GPWIDLOG01", {L"IDLOGCON01"}},
      {L"GPWAPPLI05", {L"APPLICAT01"}},
      {L"GPWLOGIN04", {L"LOGIN"}},
      {L"GPWDATEC01", {L"DATECONN01"}},
      {L"GPWHEURE01", {L"HEURECON01"}},
      {L"GPWADRES01", {L"ADRESSEIP"}},
      {L"GPWLOGIN05", {L"LOGIN", L"APPLICAT01", L"DATECONN01"}},
      {L"GPWAPPLI06", {L"APPLICAT01", L"DATECONN01"}},
      {L"GPWLOGIN06", {L"LOGIN", L"DATECONN01"}}}},
    {L"GPWUTILISA",
     {{L"LOGIN", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN_UNIQUE},
      {L"NOM", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"PRENOM", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"MOTPASSE", nullptr, L"NVARCHAR(50)", L"NVARCHAR(50)", NN},
      {L"SUPERVIS01", L"SUPERVISEUR", L"SMALLINT", L"SMALLINT", NN},
      {L"MOTPASSE01", L"MOTPASSEASAISIR", L"SMALLINT", L"SMALLINT", NN}},
     {{L"GPWLOGIN07", {L"LOGIN"}}}},
    {L"GPWUTILI01",
     {{L"CONFIGUR01", L"CONFIGURATION", L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"LOGIN", nullptr, L"NVARCHAR(255)", L"NVARCHAR(255)", NN},
      {L"APPLICAT01", L"APPLICATION", L"NVARCHAR(255)", L"NVARCHAR(255)", NN}},
     {{L"GPWGPWCO01", {L"CONFIGUR01"}},
      {L"GPWLOGIN01", {L"LOGIN"}},
      {L"GPWAPPLI01", {L"APPLICAT01"}},
      {L"GPWLOGIN03", {L"LOGIN", L"CONFIGUR01"}},
      {L"GPWAPPLI02", {L"APPLICAT01", L"CONFIGUR01"}},
      {L"GPWLOGIN02", {L"LOGIN", L"APPLICAT01"}}}},
};

// Guards the table numbers received by the GPU_ functions below, which answer an empty text or 0
// outside the range instead of reading past the table.
bool bTableValide(int i) { return i >= 0 && i < GPU_NB_TABLE_AS400; }

// A column as an index names it: its long name in the French set, else the column.
std::wstring sColonneIndex(const STTableAS400& t, const wchar_t* pszColonne, bool bUS) {
    // The name has to be one that GPU_sCreateTable gave to the column. In the French set
    // CONFIGUR01 becomes CONFIGURATION, while LOGIN, which has no long name, stays LOGIN. The
    // English tables are created without long names, so the short one is returned there.
    if (!bUS)
        for (const STColonneAS400& c : t.tabColonnes)
            if (c.pszColonne && std::wstring(c.pszColonne) == pszColonne && c.pszNomLong) return c.pszNomLong;
    return pszColonne;
}

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    // The loop stops at the end of the shorter text, and this test accepts only if both ended
    // together: "Login" against "Login_Date" compares the terminator with "_" and gives false.
    return *a == *b;
}

}  // namespace

// There is no range check here or in GPU_stLiaison: callers pass values from 0 to GPU_NB_FICHIER -
// 1 and to GPU_NB_LIAISON - 1.
const STFichierGPU& GPU_stFichier(eFichierGPU e) { return g_tabFichiers[e]; }
const STLiaisonGPU& GPU_stLiaison(int i) { return g_tabLiaisons[i]; }

// Searches one naming set only, without regard to case: "nom" finds the second item of the users
// file in French, but nothing in English, where it is "Name". A null or unknown name gives null,
// which the caller has to test.
const STRubriqueGPU* STFichierGPU::pstRubrique(const wchar_t* pszNomCherche, bool bUS) const {
    if (!pszNomCherche) return nullptr;
    for (int i = 0; i < nRubriques; ++i)
        if (bEgalSansCasse(pstRubriques[i].pszNom(bUS), pszNomCherche)) return &pstRubriques[i];
    return nullptr;
}

// Only the second setting depends on the link. With nSecond at 1 the array becomes 0, 1, -1, 1,
// 2022, 2022. The caller provides room for six values.
void STLiaisonGPU::Reglages(int tab[6]) const {
    const int tabReglages[6] = {0, nSecond, -1, 1, 2022, 2022};
    for (int i = 0; i < 6; ++i) tab[i] = tabReglages[i];
}

// "Login" of the users file gives SYSNAME=LOGIN, NATIVETYPE=0 and LF=GPWLOGIN07, each on its own
// line between the tags. An item without a key, such as "Nom", has no LF line.
std::wstring GPU_sInfoEtendueRubrique(const STRubriqueGPU& r) {
    std::wstring s = L"<EASYCOM>\r\n";
    // A composite key has no column of its own, so it skips both SYSNAME and NATIVETYPE and keeps
    // just its logical file.
    if (r.pszColonne) {
        s += L"SYSNAME=";
        s += r.pszColonne;
        s += L"\r\nNATIVETYPE=" + std::to_wstring(r.nTypeNatif) + L"\r\n";
    }
    if (r.pszFichierLogique) {
        s += L"LF=";
        s += r.pszFichierLogique;
        s += L"\r\n";
    }
    return s + L"</EASYCOM>";
}

const wchar_t* GPU_pszFormatInfoFichier(eFichierGPU e, bool bUS) { return g_tabInfos[e][bUS ? 1 : 0]; }

// Replaces each "%s" by the same prefix without a printf call, so one or two occurrences both work
// with a single argument, and a percent sign in the library name is copied as it is. With the
// library "LIB", "MAIN=%sGPWUTILISA" becomes "MAIN=LIB/GPWUTILISA"; with a null or empty one the
// slash is left out too, giving "MAIN=GPWUTILISA". A null format gives an empty text.
std::wstring GPU_sInfoEtendueFichier(const wchar_t* pszFormat, const wchar_t* pszBase) {
    std::wstring sPrefixe;
    if (pszBase && *pszBase) sPrefixe = std::wstring(pszBase) + L"/";
    std::wstring s;
    for (const wchar_t* p = pszFormat ? pszFormat : L""; *p; ++p) {
        // Reading p[1] stays within the text: on the last character it is the terminator.
        if (p[0] == L'%' && p[1] == L's') {
            s += sPrefixe;
            // Steps onto the "s"; the loop's own increment then passes it.
            ++p;
        } else {
            s += *p;
        }
    }
    return s;
}

const wchar_t* GPU_pszTableAS400(int i) { return bTableValide(i) ? g_tabTables[i].pszTable : L""; }

// For GPWELEMENT in the English set the columns become "ELEMENT NVARCHAR(255) NOT NULL  UNIQUE
// ,TYPE SMALLINT  NOT NULL". An invalid table number gives an empty text, which the caller must
// not run as a statement.
std::wstring GPU_sCreateTable(int iTable, bool bUS) {
    if (!bTableValide(iTable)) return std::wstring();
    const STTableAS400& t = g_tabTables[iTable];
    std::wstring s = L"CREATE TABLE " + std::wstring(t.pszTable) + L" (";
    bool bPremiere = true;
    for (const STColonneAS400& c : t.tabColonnes) {
        if (!c.pszColonne) break;
        if (!bPremiere) s += L" ,";
        bPremiere = false;
        // In the French set a column gets both names, as in "CONFIGURATION FOR COLUMN CONFIGUR01".
        // The short name must remain, since the items' SYSNAME refers to it.
        if (!bUS && c.pszNomLong) s += std::wstring(c.pszNomLong) + L" FOR COLUMN ";
        s += c.pszColonne;
        s += L" ";
        const std::wstring sType = bUS ? c.pszTypeUS : c.pszTypeFR;
        s += sType;
        // A text type carries its length in parentheses; the bare types are
        // followed by one more space before their constraint.
        s += sType.find(L'(') == std::wstring::npos ? L"  " : L" ";
        // The primary key is written without NOT NULL, which it already implies.
        s += c.eC == CLE_PRIMAIRE ? L"PRIMARY KEY" : c.eC == NN_UNIQUE ? L"NOT NULL  UNIQUE" : L"NOT NULL";
    }
    return s + L" );";
}

// The indexes of a table are listed from the first slot without gaps, so the count is also the
// bound for iIndex in GPU_sCreateIndex: 1 for GPWUTILISA, 9 for GPWHISTORI.
int GPU_nNbIndexAS400(int iTable) {
    if (!bTableValide(iTable)) return 0;
    int n = 0;
    for (const STIndexAS400& x : g_tabTables[iTable].tabIndex)
        if (x.pszNom) ++n;
    return n;
}

std::wstring GPU_sCreateIndex(int iTable, int iIndex, bool bUS) {
    // An invalid table has a count of 0, so this one test rejects it as well and the tables are
    // read only with valid numbers.
    if (iIndex < 0 || iIndex >= GPU_nNbIndexAS400(iTable)) return std::wstring();
    const STTableAS400& t = g_tabTables[iTable];
    const STIndexAS400& x = t.tabIndex[iIndex];
    std::wstring s = L"CREATE INDEX " + std::wstring(x.pszNom) + L" ON " + t.pszTable + L" (";
    // The order of the columns is that of the composite key. GPWGROUP01 gives
    // "(GROUPE,CONFIGURATION)" in French and "(GROUPE,CONFIGUR01)" in English. The bound is tested
    // before the slot is read, which matters for an index with three columns.
    for (int i = 0; i < 3 && x.tabColonnes[i]; ++i) {
        if (i) s += L",";
        s += sColonneIndex(t, x.tabColonnes[i], bUS);
    }
    return s + L");";
}
