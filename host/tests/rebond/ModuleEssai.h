// What the stand-in modules of the host's tests (host/tests/rebond,
// host/tests/testmod) define beside their tables, written once: the entry
// points the loader calls on load and unload, and for a module with the
// base library's errors only, its module information and execution class.
// Each macro is used once, at file scope, in one source of the module.
#pragma once

#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"

// _bInitOnProcessAttach / _bTermOnProcessDetach: the library and its
// resources are set up on load; the execution contexts, the resources and
// the library are released on unload.
#define KV_ESSAI_CHARGEMENT_MODULE()                                                                              \
    bool _bInitOnProcessAttach(void* hModule) { return CKLLibrary::bInit(hModule) && DLLRES_bInit(hModule, 0) != 0; } \
    bool _bTermOnProcessDetach(void*) {                                                                           \
        CBaseExecutionDLL::s_TermineDLL();                                                                        \
        DLLRES_Term();                                                                                            \
        CKLLibrary::Term();                                                                                       \
        return true;                                                                                              \
    }

// A module with no resources of its own and the base library's errors only:
// its module information <info> (messages from the message table <table>,
// the file name <fichier>), returned by KLL_pstGetMyModuleInfo; its
// execution class; no proxy for other modules; and the entry points above.
#define KV_ESSAI_MODULE_SIMPLE(info, table, fichier)                                                           \
    namespace {                                                                                                \
    bool info##_bGetResAnsi(STRessourceModule* pstRes) { return bGetResAnsi(&(table), pstRes); }              \
    const STErrorDef info##_gstErrorDef[] = {KLL_ERRORDEF_BASE};                                               \
    class info##_CDllExecution final : public CBaseExecutionDLL {};                                            \
    }                                                                                                          \
    extern const _stMyModuleInfo info;                                                                         \
    const _stMyModuleInfo info = {                                                                             \
        info##_bGetResAnsi,                                                                                    \
        nullptr,                                                                                               \
        0,                                                                                                     \
        info##_gstErrorDef,                                                                                    \
        sizeof(info##_gstErrorDef) / sizeof(info##_gstErrorDef[0]),                                            \
        KV_MODULE_NUMBER,                                                                                      \
        fichier,                                                                                               \
        pszGetVersionVI(),                                                                                     \
    };                                                                                                         \
    const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &info; }                                          \
    KLL_DECLARE_EXECUTION(info##_CDllExecution)                                                                \
    void* KLL_pQueryOtherProxy(int) { return nullptr; }                                                        \
    KV_ESSAI_CHARGEMENT_MODULE()
