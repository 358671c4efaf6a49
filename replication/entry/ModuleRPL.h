// Identity of the replication module (module 18): its number, file name and
// version, its information record and message locator, and the codes of its
// errors. Every replication error is a user error of module 18 with an entry
// in the module's error table (gstErrorDef18) and a message.
#pragma once

struct _stMyModuleInfo;
struct STRessourceModule;

constexpr int RPL_MODULE = 18;
constexpr const wchar_t* RPL_NOM_FICHIER = L"kv250rpl64.so";
constexpr const wchar_t* RPL_VERSION = L"25.0.231.0";
// The identity written into internal-error reports.
constexpr const wchar_t* RPL_NOM_ERREUR_INTERNE = L"KVRPL";
// The GUI objects module: its file and the lowest version this module accepts.
constexpr const wchar_t* RPL_FICHIER_OBJ = L"kv250obj64.so";
constexpr const wchar_t* RPL_VERSION_OBJ_MIN = L"9.00A";

extern const _stMyModuleInfo gstMyModuleInfo18;
// Finds a message of module 18 in the table of the requested language
// (12 French, 10 Spanish, any other English); false when absent.
bool bGetResAnsi18(STRessourceModule* pstRes);

// The module's error codes: 180002 to 180072 without a gap, 180320 to
// 180324. The codes the module's own code names are given names here.
enum : unsigned {
    RPLERR_PREMIER = 180002,
    RPLERR_GENERIQUE = 180003,         // a failure with no message of its own
    RPLERR_MEMOIRE = 180004,           // memory exhausted
    RPLERR_SENS = 180008,              // a direction other than 1, 2 (or 3 where accepted)
    RPLERR_REPERTOIRE_COURANT = 180009,  // no current directory (nor the machine's for universal replications)
    RPLERR_ECRITURE_REPLICA = 180010,  // a replica file could not be written
    RPLERR_ABONNE_INCONNU = 180015,    // no subscriber of the master has this identifier
    RPLERR_FICHIER_INCONNU = 180016,   // the name is not a data file
    RPLERR_PAS_JOURNAL = 180021,       // not a journal file (.rpa)
    RPLERR_IDENTIFIANT = 180022,       // an invalid subscriber identifier
    RPLERR_FICHIER_NON_OUVERT = 180023,  // a replication file is not open or its directory is missing
    RPLERR_LECTURE = 180034,           // a replication file could not be read as announced
    RPLERR_MODE = 180038,              // universal replication is not enabled
    RPLERR_RUBRIQUE_INCONNUE = 180040,  // the item is not in its data file
    RPLERR_BLOC = 180041,              // a block of a chunked file is missing or out of the file
    RPLERR_LISTE_FICHIERS = 180043,    // the list of replicated files cannot be read
    RPLERR_MODE_RECREE = 180046,       // universal replication is not enabled (recreation)
    RPLERR_TAILLE = 180069,            // a length read from a file is beyond the data
    RPLERR_DERNIER = 180072,
    RPLERR_SERVEUR_PREMIER = 180320,
    RPLERR_SERVEUR_DERNIER = 180324,
    // A language function this build does not carry yet (the shared "not
    // available" stub); not a code of the replication functions themselves.
    RPLERR_NON_DISPONIBLE = 180999,
};

// The class (error level) that the error table gives a code: 2 or 3; 0 for
// a code that is not in the table.
unsigned RPL_nClasseErreur(unsigned nCode);
