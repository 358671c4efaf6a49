// The component interface that every module exports to the virtual machine:
// version check, counted initialisation, the component descriptor, the module
// object and the lifecycle channel. The generic work is here; each module
// supplies its descriptor and its first-initialisation and last-termination
// routines, then expands KLL_DEFINE_COMPONENT_EXPORTS() once.
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"

// ---- Provided by each module ----
// Besides these, the module's information record (KLL_pstGetMyModuleInfo,
// MyModuleInfo.h). The first-initialisation routine calls DLLRES_bInit and
// the last-termination routine DLLRES_Term (accesdllres.h).
bool _bInitOnProcessAttach(void* hModule);
bool _bTermOnProcessDetach(void* hModule);
void* KLL_pQueryOtherProxy(int nProxy);

// ---- Generic work behind the exports ----
// Head of this module's descriptor list; InfoComposante answers from it.
extern STKLComposante* gpstListeComposante;
// Links a descriptor in front of the list (run by the module's static initialiser).
void KLL_EnregistreComposante(STKLComposante* pstDescripteur);

int KLL_nCheckVersion();
int KLL_bExternalInitLibrary(void* hModule);
void KLL_ExternalTermLibrary();
int KLL_nNbInitLibrary();
void* KLL_pQueryProxy(int nProxy);
int KLL_nDeclareProxy(uint64_t* p1, uint16_t* p2, uint64_t* p3, uint16_t* p4);
int KLL_bInitKLConvFromVM(void* hVM, int nVersion, int nCompat);
int KLL_bInitKLCalcFromVM(void* hVM, int nVersion, int nCompat);

#define KLL_EXPORT extern "C" __attribute__((visibility("default")))

// The exports every module answers the same way; a module adds the ones
// it answers otherwise (start and stop, proxy declarations, calculation
// link).
#define KLL_DEFINE_COMMON_EXPORTS()                                                                 \
    KLL_EXPORT int CheckVersion() { return KLL_nCheckVersion(); }                                  \
    KLL_EXPORT int64_t InfoComposante(unsigned t, int i) {                                         \
        return KLL_nInfoComposante(gpstListeComposante, t, i);                                     \
    }                                                                                               \
    KLL_EXPORT void* pQueryProxy(int n) { return KLL_pQueryProxy(n); }                             \
    KLL_EXPORT int Execution(int code, void* info, ...) { return CBaseExecutionDLL::s_nExecution(code, info); } \
    KLL_EXPORT int CommandeComposante(int t, intptr_t a) { return KLL_nCommandeComposante(t, a); }      \
    KLL_EXPORT const void* DLLRES_pLoadResourceModule(const _stMyModuleInfo* i, int t, const wchar_t* n, int* s) { \
        return KLL_pLoadResourceModule(i, t, n, s);                                                 \
    }                                                                                               \
    KLL_EXPORT int bInitKLConvFromVM(void* h, int v, int c) { return KLL_bInitKLConvFromVM(h, v, c); }

#define KLL_DEFINE_COMPONENT_EXPORTS()                                                              \
    KLL_DEFINE_COMMON_EXPORTS()                                                                     \
    KLL_EXPORT int bExternalInitLibrary(void* h) { return KLL_bExternalInitLibrary(h); }           \
    KLL_EXPORT void ExternalTermLibrary() { KLL_ExternalTermLibrary(); }                           \
    KLL_EXPORT int DeclareProxy(uint64_t* a, uint16_t* b, uint64_t* c, uint16_t* d) {              \
        return KLL_nDeclareProxy(a, b, c, d);                                                      \
    }                                                                                               \
    KLL_EXPORT int bInitKLCalcFromVM(void* h, int v, int c) { return KLL_bInitKLCalcFromVM(h, v, c); }
