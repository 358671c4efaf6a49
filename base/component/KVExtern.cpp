/*
 * Binds the module to the conversion and calculation functions exported by the virtual machine,
 * and passes that binding on to other modules. Each function is reached through a global pointer
 * that first targets a local function answering KVSTATUS_NON_LIE, so a call made before binding
 * returns a status. Binding checks the version numbers, looks the names up with dlsym, then
 * records the handle and versions. The forwarding functions at the end reuse those recorded
 * values, so this module has to be bound before it binds another.
 */
#include "base/component/KVExtern.h"

#include <dlfcn.h>

#include "base/component/KLLComposante.h"
#include "base/platform/PolitiqueModule.h"

namespace {
// These default targets match the signatures of the pointers below and ignore their arguments;
// outputs are left unwritten, so a caller must test the status before reading a result.
int ConvNonLiee(const void*, uint8_t, void*, uint16_t, uint32_t, const STOCAW*) { return KVSTATUS_NON_LIE; }
int FinNonLiee(void*, int) { return KVSTATUS_NON_LIE; }
int PredicatNonLie(const void*, uint16_t, const void*, uint16_t, int*, uint32_t, void*) { return KVSTATUS_NON_LIE; }
int UnaireNonLie(const void*, uint16_t, int*, uint32_t, void*) { return KVSTATUS_NON_LIE; }
int ArithNonLiee(const void*, uint8_t, const void*, uint8_t, void*, uint16_t*, uint32_t, void*) {
    return KVSTATUS_NON_LIE;
}
int NegationNonLiee(const void*, uint8_t, void*, uint16_t*, uint32_t, void*) { return KVSTATUS_NON_LIE; }

template <typename T>
bool bLie(void* h, const char* name, T& slot) {
    void* p = dlsym(h, name);
    // On a missing name the slot keeps its previous target, which lets callers bind straight into
    // the global pointers. The type comes from the slot alone: dlsym cannot check that the symbol
    // has that signature.
    if (!p) return false;
    slot = reinterpret_cast<T>(p);
    return true;
}
}  // namespace

// Function addresses are constant initialisers, so the pointers can be called even from static
// constructors.
PFN_ConvDepExt gpfnConvDepExt = ConvNonLiee;
PFN_FinConv gpfnFinConv = FinNonLiee;
void* ghConvVM = nullptr;
int gnVersionConvVM = 0;
int gnVersionCompatConvVM = 0;
IVMFactory* gpiVMFactory = nullptr;

PFN_OpPredicat gpfnCompareEx = PredicatNonLie;
PFN_OpArithmetique gpfnGetTypeAjouteEx = ArithNonLiee, gpfnGetTypeSoustraitEx = ArithNonLiee,
                   gpfnGetTypeMultiplieEx = ArithNonLiee, gpfnGetTypeDiviseEx = ArithNonLiee,
                   gpfnGetTypeModuloEx = ArithNonLiee;
PFN_OpPredicat gpfnComparaisonEx = PredicatNonLie, gpfnEgaliteEx = PredicatNonLie, gpfnSuperieurEx = PredicatNonLie,
               gpfnInferieurEx = PredicatNonLie, gpfnPresqueEgalEx = PredicatNonLie,
               gpfnSoupleEgalEx = PredicatNonLie, gpfnCommenceParEx = PredicatNonLie,
               gpfnCommenceParSoupleEx = PredicatNonLie, gpfnCommenceParTresSoupleEx = PredicatNonLie,
               gpfnContientEx = PredicatNonLie, gpfnContientSoupleEx = PredicatNonLie,
               gpfnContientTresSoupleEx = PredicatNonLie, gpfnTermineParEx = PredicatNonLie,
               gpfnTermineParSoupleEx = PredicatNonLie, gpfnTermineParTresSoupleEx = PredicatNonLie,
               gpfnETLogiqueEx = PredicatNonLie, gpfnOULogiqueEx = PredicatNonLie;
PFN_OpUnaire gpfnNONLogiqueEx = UnaireNonLie;
PFN_OpNegation gpfnNegationEx = NegationNonLiee;
PFN_OpArithmetique gpfnAdditionEx = ArithNonLiee, gpfnSoustractionEx = ArithNonLiee,
                   gpfnMultiplicationEx = ArithNonLiee, gpfnDivisionEx = ArithNonLiee, gpfnModuloEx = ArithNonLiee;
void* ghCalcVM = nullptr;
int gnVersionCalcVM = 0;
int gnVersionCompatCalcVM = 0;

bool bInitFactory(void* hVM) {
    using PFN_QueryProxy = void* (*)(int);
    PFN_QueryProxy pfn = nullptr;
    if (!bLie(hVM, "pQueryProxy", pfn)) return false;
    // The answer for 102 is stored as received; true only means that the export was found.
    gpiVMFactory = static_cast<IVMFactory*>(pfn(102));
    return true;
}

int KLL_bInitKLConvFromVM(void* hVM, int nVersion, int nCompat) {
    // Needs a version of at least 2 and a compatibility number of at most 2: (2, 2) passes, (1, 2)
    // and (3, 3) are refused before any pointer changes.
    if (nVersion <= 1 || nCompat > 2) return 0;
    if (!bLie(hVM, "nConversionDepassementExt", gpfnConvDepExt)) return 0;
    if (!bLie(hVM, "FinConversion", gpfnFinConv)) return 0;
    // Recorded only once both functions are bound, since bInitKLConvFromServeur_AVERIFIER hands
    // these three values to other modules.
    ghConvVM = hVM;
    gnVersionConvVM = nVersion;
    gnVersionCompatConvVM = nCompat;
    // A module without a factory stops here.
    if (KV_stGetPolitiqueModule().bConversionSansFactory) return 1;
    // A failure here returns 0 although the conversion functions stay bound and recorded.
    return bInitFactory(hVM) ? 1 : 0;
}

int KLL_bInitKLCalcFromVM(void* hVM, int nVersion, int nCompat) {
    if (nVersion < 2 || nCompat > 2) return 0;
    // Bound in this order; the first missing name stops the binding.
    void** const slots[30] = {
        reinterpret_cast<void**>(&gpfnCompareEx),          reinterpret_cast<void**>(&gpfnGetTypeAjouteEx),
        reinterpret_cast<void**>(&gpfnGetTypeSoustraitEx), reinterpret_cast<void**>(&gpfnGetTypeMultiplieEx),
        reinterpret_cast<void**>(&gpfnGetTypeDiviseEx),    reinterpret_cast<void**>(&gpfnGetTypeModuloEx),
        reinterpret_cast<void**>(&gpfnComparaisonEx),      reinterpret_cast<void**>(&gpfnEgaliteEx),
        reinterpret_cast<void**>(&gpfnSuperieurEx),        reinterpret_cast<void**>(&gpfnInferieurEx),
        reinterpret_cast<void**>(&gpfnPresqueEgalEx),      reinterpret_cast<void**>(&gpfnSoupleEgalEx),
        reinterpret_cast<void**>(&gpfnCommenceParEx),      reinterpret_cast<void**>(&gpfnCommenceParSoupleEx),
        reinterpret_cast<void**>(&gpfnCommenceParTresSoupleEx), reinterpret_cast<void**>(&gpfnContientEx),
        reinterpret_cast<void**>(&gpfnContientSoupleEx),   reinterpret_cast<void**>(&gpfnContientTresSoupleEx),
        reinterpret_cast<void**>(&gpfnTermineParEx),       reinterpret_cast<void**>(&gpfnTermineParSoupleEx),
        reinterpret_cast<void**>(&gpfnTermineParTresSoupleEx), reinterpret_cast<void**>(&gpfnETLogiqueEx),
        reinterpret_cast<void**>(&gpfnOULogiqueEx),        reinterpret_cast<void**>(&gpfnNONLogiqueEx),
        reinterpret_cast<void**>(&gpfnNegationEx),         reinterpret_cast<void**>(&gpfnAdditionEx),
        reinterpret_cast<void**>(&gpfnSoustractionEx),     reinterpret_cast<void**>(&gpfnMultiplicationEx),
        reinterpret_cast<void**>(&gpfnDivisionEx),         reinterpret_cast<void**>(&gpfnModuloEx),
    };
    // Slot i takes the name at gapszOperateursVM[i], so both lists must keep the same order and
    // length; for instance, slot 23 is gpfnNONLogiqueEx and slot 24 gpfnNegationEx. The casts to
    // void** hide the signatures, so the compiler would accept two swapped entries.
    for (int i = 0; i < 30; ++i) {
        void* p = dlsym(hVM, gapszOperateursVM[i]);
        // Slots before i stay bound, those from i on keep their earlier targets, and the handle
        // and versions below are not recorded.
        if (!p) return 0;
        *slots[i] = p;
    }
    ghCalcVM = hVM;
    gnVersionCalcVM = nVersion;
    gnVersionCompatCalcVM = nCompat;
    return 1;
}

bool bInitKLConvFromServeur_AVERIFIER(void* hModule) {
    using PFN = int (*)(void*, int, int);
    PFN pfn = nullptr;
    // A module without this export has nothing to bind, which counts as success. False therefore
    // means that the export exists and refused.
    if (!bLie(hModule, "bInitKLConvFromVM", pfn)) return true;
    // Before this module is bound the values passed are null, 0 and 0; a module answering with
    // KLL_bInitKLConvFromVM refuses them because version 0 is too low.
    return pfn(ghConvVM, gnVersionConvVM, gnVersionCompatConvVM) != 0;
}

bool bInitKLCalcFromServeur(void* hModule) {
    using PFN = int (*)(void*, int, int);
    PFN pfn = nullptr;
    if (!bLie(hModule, "bInitKLCalcFromVM", pfn)) return true;
    // Passes on the calculation binding, which is recorded separately from the conversion one:
    // KLL_bInitKLCalcFromVM must have succeeded here first.
    return pfn(ghCalcVM, gnVersionCalcVM, gnVersionCompatCalcVM) != 0;
}
