// Identity of the groupware module (module 2): its number, file name and
// version, its information record and message locator, the codes of its
// errors and the embedded libraries it holds for the virtual machine.
#pragma once
#include <cstdint>

struct _stMyModuleInfo;
struct STRessourceModule;

constexpr int GPU_MODULE = 2;
constexpr const wchar_t* GPU_NOM_FICHIER = L"kv250gpu64.so";
constexpr const wchar_t* GPU_VERSION = L"25.0.336.0";
// The module tag of load errors and internal-error reports.
constexpr const wchar_t* GPU_TAG = L"KVGPU";

extern const _stMyModuleInfo gstMyModuleInfo2;
// Finds a message of module 2 in the buffer of the requested language (10
// Spanish, 12 French, any other English); false when absent.
bool bGetResAnsi2(STRessourceModule* pstRes);

// The module's user errors, 20001 to 20013.
enum : unsigned {
    GPUERR_PREMIER = 20001,
    GPUERR_CHARGEMENT = 20002,       // a library could not be loaded
    GPUERR_SOUS_ELEMENT = 20004,     // a page has no sub-element of that name
    GPUERR_ENUMERATION = 20005,      // no enumeration in progress for that name
    GPUERR_CONNEXION = 20007,        // the store's database connection failed
    GPUERR_SANS_CONFIGURATION = 20009,  // a user operation without a configuration
    GPUERR_NON_DISPONIBLE = 20011,   // the operation is not available in this store
    GPUERR_PAS_UNE_PAGE = 20012,     // a walked element is no page
    GPUERR_PAS_UNE_PAGE_WEB = 20013, // the same, in the web-server product
    GPUERR_DERNIER = 20013,
};
// The level the error table gives a code (2 or 3); 0 for a code not in it.
unsigned GPU_nNiveauErreur(unsigned nCode);

// Messages the module's own code names.
constexpr unsigned GPUMSG_NOM_OPTION = 4935;     // option of the help menu
constexpr unsigned GPUMSG_BIBLIOTHEQUE_ANCIENNE = 9215;  // library too old to add or modify users
constexpr unsigned GPUMSG_NOM_SESSION = 7534;    // the session element, in errors
constexpr unsigned GPUMSG_LDAP_INDISPONIBLE = 28867;  // LDAP directory not available in this build
constexpr unsigned GPUMSG_VERSION_INCONNUE = 28407;   // the library does not answer a known version

// Backend-service mode: the execution options given at initialisation have
// bit 0x1000 or 0x80. Read afresh at every call.
constexpr uint32_t GPU_MASQUE_SERVICE_BACKEND = 0x1080;
bool GPU_bModeServiceBackend();
// The module runs inside the web-server product (product code 30).
bool GPU_bProduitWeb();

// The module handle given to the first bExternalInitLibrary.
extern void* ghInstanceDll2;
