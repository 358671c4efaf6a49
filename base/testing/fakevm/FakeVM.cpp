// A minimal virtual machine library for the base library's own tests: it
// answers the lifecycle requests, records their order, and exports the value
// routines. Built in variants that leave out one export each, to check how
// the module reacts to a virtual machine that lacks it.
#include <cstdint>
#include <cstring>

#include "base/abi/VMServices.h"
#include "base/abi/VMValueServices.h"

#define FAKEVM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int gaJournal[256];
int gnJournal = 0;
[[maybe_unused]] int gnLangue = 10;
[[maybe_unused]] int gbMultithread = 1;
[[maybe_unused]] const wchar_t gszNom[] = L"FAUXVM";

class CFauxFactory final : public IVMFactory {
public:
    IDecimalVM* piCreeDecimal(int) override { return nullptr; }
    void LibereDecimal(IDecimalVM*) override {}
} gclFactory;

class CFauxGlobalFactory final : public IGlobalFactory {
public:
    int nGetVersion() override { return gnVersionFactory; }
    void* piGetTypeParReference(const wchar_t*, CXError*) override { return nullptr; }
    void RemplitErreur(CXError*, int, int, int) override {}
    IKLObjetComposante* piCreeKLObjetComposante(IObjetComposante*) override { return nullptr; }
    ILiaisonCible* piCreeLiaisonCible(IObjetCible*) override { return nullptr; }
    ILiaisonSource* piCreeLiaisonSource(IObjetSource*) override { return nullptr; }
    int nRenommeLiaisonSource(wchar_t*, int, const wchar_t*, const wchar_t*, const wchar_t*) override { return -1; }
    int gnVersionFactory = 2;
} gclGlobalFactory;
}  // namespace

// Test controls.
FAKEVM_EXPORT int FakeVM_nJournal(const int** pp) {
    *pp = gaJournal;
    return gnJournal;
}
FAKEVM_EXPORT void FakeVM_Efface() { gnJournal = 0; }
FAKEVM_EXPORT void FakeVM_SetVersionFactory(int n) { gclGlobalFactory.gnVersionFactory = n; }
FAKEVM_EXPORT int* FakeVM_pnLangue() { return &gnLangue; }

#ifndef FAKEVM_SANS_EXECUTION
FAKEVM_EXPORT intptr_t Execution(int nCode, intptr_t nArg) {
    if (gnJournal < 256) gaJournal[gnJournal++] = nCode == VMEXEC_REQUEST ? static_cast<int>(nArg) : nCode;
    if (nCode != VMEXEC_REQUEST) return nCode == VMEXEC_PILE_C ? 1 : 0;
    switch (nArg) {
        case VMREQ_CODE_PRODUIT_EXECUTION: return 7;
        case VMREQ_LANGUE_FRAMEWORK: return 9;
        case VMREQ_NOM_PRODUIT: return reinterpret_cast<intptr_t>(gszNom);
        case VMREQ_OPTIONS: return 0x55;
        case VMREQ_CODE_PRODUIT_REEL: return 8;
        case VMREQ_LIBSHOP: return 0x5000;  // never dereferenced by the tests
        case VMREQ_VERSION_ACTIVE: return 26;
        case VMREQ_GLOBAL_FACTORY: return reinterpret_cast<intptr_t>(static_cast<IGlobalFactory*>(&gclGlobalFactory));
        case VMREQ_MULTITHREAD: return reinterpret_cast<intptr_t>(&gbMultithread);
        case VMREQ_THREAD_PRINCIPAL: return 1234;
        case VMREQ_PLANGUE_FRAMEWORK: return reinterpret_cast<intptr_t>(&gnLangue);
        default: return 0;
    }
}
#endif

#ifndef FAKEVM_SANS_QUERYPROXY
FAKEVM_EXPORT void* pQueryProxy(int n) { return n == 102 ? static_cast<IVMFactory*>(&gclFactory) : nullptr; }
#endif

FAKEVM_EXPORT int nConversionDepassementExt(const void*, uint8_t, void*, uint16_t, uint32_t, const STOCAW*) { return 1; }
#ifndef FAKEVM_SANS_FINCONV
FAKEVM_EXPORT int FinConversion(void*, int) { return 0; }
#endif

#define FAKEVM_PRED(name) \
    FAKEVM_EXPORT int name(const void*, uint16_t, const void*, uint16_t, int* r, uint32_t, void*) { *r = 1; return 0; }
#define FAKEVM_ARITH(name) \
    FAKEVM_EXPORT int name(const void*, uint8_t, const void*, uint8_t, void*, uint16_t* t, uint32_t, void*) { *t = 8; return 0; }
FAKEVM_PRED(bCanCompareEx)
FAKEVM_ARITH(wAjouteEx) FAKEVM_ARITH(wSoustraitEx) FAKEVM_ARITH(wMultiplieEx) FAKEVM_ARITH(wDiviseEx)
FAKEVM_ARITH(wModuloEx)
FAKEVM_PRED(nComparaisonEx) FAKEVM_PRED(nEgaliteEx) FAKEVM_PRED(nSuperieurEx) FAKEVM_PRED(nInferieurEx)
FAKEVM_PRED(nPresqueEgalEx) FAKEVM_PRED(nSoupleEgalEx) FAKEVM_PRED(nCommenceParEx) FAKEVM_PRED(nCommenceParSoupleEx)
FAKEVM_PRED(nCommenceParTresSoupleEx) FAKEVM_PRED(nContientEx) FAKEVM_PRED(nContientSoupleEx)
FAKEVM_PRED(nContientTresSoupleEx) FAKEVM_PRED(nTermineParEx) FAKEVM_PRED(nTermineParSoupleEx)
FAKEVM_PRED(nTermineParTresSoupleEx) FAKEVM_PRED(nETLogiqueEx) FAKEVM_PRED(nOULogiqueEx)
FAKEVM_EXPORT int nNONLogiqueEx(const void*, uint16_t, int* r, uint32_t, void*) { *r = 0; return 0; }
FAKEVM_EXPORT int nNegationEx(const void*, uint8_t, void*, uint16_t* t, uint32_t, void*) { *t = 8; return 0; }
FAKEVM_ARITH(nAdditionEx) FAKEVM_ARITH(nSoustractionEx) FAKEVM_ARITH(nMultiplicationEx) FAKEVM_ARITH(nDivisionEx)
#ifndef FAKEVM_SANS_MODULO
FAKEVM_ARITH(nModuloEx)
#endif
