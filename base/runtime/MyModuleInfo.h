// The module information record: one static, read-only record per module
// (`gstMyModuleInfo<module number>`) that tells the base library's shared code
// which module it serves: where the module's messages are found, its embedded
// resources, its table of error definitions and its identity. Resource
// strings (accesdllres.h) and the error object read it; every module
// compiled from the same base library agrees on its layout, because the
// embedded-resource export receives records from other modules.
#pragma once
#include <cstddef>
#include <cstdint>

struct STRessourceModule;

// Finds a message by number and language and fills the request (the module's
// `bGetResAnsi<module number>`, RessourceModule.h).
typedef bool (*PFN_GETRESANSI)(STRessourceModule* pstRes);

// One embedded resource (an image, a compiled library...), found by type and
// name with DLLRES_pLoadResourceModule.
struct STRessourceEmbarquee {
    int32_t nType;          // resource type
    const wchar_t* pszNom;  // resource name
    const void* pData;      // the bytes
    int32_t nTaille;        // bytes at pData
};
static_assert(offsetof(STRessourceEmbarquee, nType) == 0);
static_assert(offsetof(STRessourceEmbarquee, pszNom) == 8);
static_assert(offsetof(STRessourceEmbarquee, pData) == 16);
static_assert(offsetof(STRessourceEmbarquee, nTaille) == 24);
static_assert(sizeof(STRessourceEmbarquee) == 32);
// The type of the resources of type "BIN" (raw files, such as bitmap files).
inline constexpr int32_t nTYPE_RESSOURCE_BIN = 0x4E4942;

// One entry of a module's table of error definitions (unsorted).
struct STErrorDef {
    uint32_t nCode;       // user error code
    uint32_t nMessage;    // number of its message in the module's messages
    uint32_t nDetailId;   // detail id
    uint32_t nNiveau;     // error level
};
static_assert(sizeof(STErrorDef) == 16);

struct _stMyModuleInfo {
    PFN_GETRESANSI pfnGetResAnsi;            // message locator
    const STRessourceEmbarquee* pstRessource;  // embedded resources, null when none
    int32_t nNbRessource;                    // entries at pstRessource
    const STErrorDef* pstErrorDef;           // error definitions
    int64_t nNbErrorDef;                     // entries at pstErrorDef
    uint32_t nModule;                        // module number
    const wchar_t* pszNomModule;             // the module's file name ("kv250obj64.so")
    const wchar_t* pszVersion;               // the module's version text
};
static_assert(offsetof(_stMyModuleInfo, pfnGetResAnsi) == 0);
static_assert(offsetof(_stMyModuleInfo, pstRessource) == 8);
static_assert(offsetof(_stMyModuleInfo, nNbRessource) == 16);
static_assert(offsetof(_stMyModuleInfo, pstErrorDef) == 24);
static_assert(offsetof(_stMyModuleInfo, nNbErrorDef) == 32);
static_assert(offsetof(_stMyModuleInfo, nModule) == 40);
static_assert(offsetof(_stMyModuleInfo, pszNomModule) == 48);
static_assert(offsetof(_stMyModuleInfo, pszVersion) == 56);
static_assert(sizeof(_stMyModuleInfo) == 64);

// The record of the module this code is compiled into. Each module (and each
// test binary standing for one) provides it, beside its first-initialisation
// routine.
const _stMyModuleInfo* KLL_pstGetMyModuleInfo();
