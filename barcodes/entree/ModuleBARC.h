// Identity of the bar-code module (module 40): its number, file name and
// version, its information record and message locator, its error numbers and
// the numbers of the messages its entry code uses.
#pragma once

struct _stMyModuleInfo;
struct STRessourceModule;

constexpr int BARC_MODULE = 40;
constexpr const wchar_t* BARC_NOM_FICHIER = L"kv250barc64.so";
constexpr const wchar_t* BARC_VERSION = L"25.0.214.0";
// The identity written into internal-error reports.
constexpr const wchar_t* BARC_NOM_ERREUR_INTERNE = L"KVBarC";
// The GUI objects module: its file and the lowest version this module accepts.
constexpr const wchar_t* BARC_FICHIER_OBJ = L"kv250obj64.so";
constexpr const wchar_t* BARC_VERSION_OBJ_MIN = L"9.00A";

extern const _stMyModuleInfo gstMyModuleInfo40;
// Finds a message of module 40 in the block of the requested language.
bool bGetResAnsi40(STRessourceModule* pstRes);

// Error numbers of the module (0 success). Those with an entry in the error
// table are raised through it; the rest are result codes of its operations.
enum : unsigned {
    BARCERR_TYPE_INCONNU = 1,        // unknown or unavailable type (28261)
    BARCERR_CARACTERE = 2,           // a character that cannot be encoded (28262, 25000)
    BARCERR_PLACE = 8,               // no room (28269)
    BARCERR_NON_GENERE = 10,         // no symbol generated (28271)
    BARCERR_POLICE = 22,             // the text font cannot be created (28321)
    BARCERR_TAILLE_MATRICE = 23,     // no matrix of that total (28995)
    BARCERR_RELECTURE = 29,          // read-back not supported (25007)
    BARCERR_NON_DISPONIBLE = 32,     // a language function not available (6717)
    BARCERR_MEMOIRE = 100,           // memory exhausted
};

// Messages.
enum : unsigned {
    BARCMSG_PEINTRE = 6198,
    BARCMSG_NON_DISPONIBLE = 6717,
    BARCMSG_RELECTURE = 25007,
    BARCMSG_REFUSE_OBJ = 28117,
    BARCMSG_TYPE_INCONNU = 28261,
    BARCMSG_CARACTERE = 28262,
    BARCMSG_VERSION_OBJ = 28567,
};
