// Identity of the transactions module kv250trs64 (module 14): its number,
// file name and version, its information record and message locator, its
// error numbers, the proxy declaration records it hands the virtual machine,
// and its counted start and stop.
#pragma once
#include <cstdint>

struct _stMyModuleInfo;
struct STRessourceModule;

constexpr int TRS_MODULE = 14;
constexpr const wchar_t* TRS_NOM_FICHIER = L"kv250trs64.so";
constexpr const wchar_t* TRS_VERSION = L"25.0.215.0";
// The tag of the module in internal-error reports and load errors.
constexpr const wchar_t* TRS_TAG = L"KVTRS";
// The proxy of the transaction object, its version and oldest compatible
// version.
constexpr int TRS_PROXY_TRANSACTION = 141;
constexpr int TRS_VERSION_TRANSACTION = 4;
// The database engine's component number in the library shop.
constexpr int TRS_COMPOSANTE_MOTEUR = 7;

extern const _stMyModuleInfo gstMyModuleInfo14;
// Finds a message of module 14 in the block of the requested language.
bool bGetResAnsi14(STRessourceModule* pstRes);

// Error numbers of the module: module number x 10000 + n.
enum : unsigned {
    TRSERR_CHARGEMENT = 140001,          // another module cannot be loaded (2436)
    TRSERR_GESTION_INACTIVE = 140002,    // begin refused: management off or object busy (2438)
    TRSERR_AUCUNE_TRANSACTION = 140003,  // end or cancel without a transaction (2439)
    TRSERR_LECTURE_DIFFEREE = 140004,    // deferred end cannot read the records (2452)
    TRSERR_ANNULATION = 140005,          // log record or undo failed during a rollback (2510)
    TRSERR_CONTEXTE = 140006,            // no context, no value file or no saved value (2511)
    TRSERR_DEBUT = 140007,               // start record cannot be written (2512)
    TRSERR_OPERATION = 140008,           // operation object cannot be made (2486)
    TRSERR_OUVERTURE_JOURNAL = 140009,   // operation log cannot be opened (2513)
    TRSERR_LISTE_FICHIERS = 140010,      // a managed file refused by the engine (3131)
    TRSERR_BLOCAGE_ANNULATION = 140011,  // undo blocked by a lock; can be tried again (2510)
    TRSERR_FICHIER_ABSENT = 140012,      // the data file of a logged operation is gone (4350)
    TRSERR_POINT_SAUVEGARDE = 140013,    // savepoint record cannot be written (4830)
    TRSERR_FICHIER_VERROU = 140014,      // a lock file cannot be opened (4843)
    TRSERR_NOM_8BITS = 140015,           // a name an 8-bit item cannot hold faithfully (7152)
};

// Proxy declaration records read by the virtual machine through DeclareProxy.
struct STProxyExport {
    uint32_t nProxy;
    uint32_t nVersion;
    uint32_t nCompatSince;
};
static_assert(sizeof(STProxyExport) == 12);
#pragma pack(push, 1)
struct STProxyImport {
    uint32_t nComposante;
    uint32_t nProxy;
    uint16_t wValeur1;
    uint16_t wValeur2;
};
#pragma pack(pop)
static_assert(sizeof(STProxyImport) == 12);
extern const STProxyExport gstProxyExport;
extern const STProxyImport gstProxyImport;

// DeclareProxy: the export record and its count 1, the import record and
// its count 1.
int TRS_nDeclareProxy(uint64_t* pnExport, uint16_t* pnNbExport, uint64_t* pnImport, uint16_t* pnNbImport);
