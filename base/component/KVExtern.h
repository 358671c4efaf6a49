// Binding of the virtual machine's value services: the conversion routines,
// the 30 operator routines and the value factory, looked up by name in the
// virtual machine's handle. Until bound, every routine points at a stand-in
// that fails with status 100 or more, so that a module that never bound them
// reports a failure instead of calling through null.
#pragma once
#include "base/abi/VMValueServices.h"

extern PFN_ConvDepExt gpfnConvDepExt;
extern PFN_FinConv gpfnFinConv;
extern void* ghConvVM;
extern int gnVersionConvVM;
extern int gnVersionCompatConvVM;
extern IVMFactory* gpiVMFactory;

extern PFN_OpPredicat gpfnCompareEx;  // bCanCompareEx: bound, not called
extern PFN_OpArithmetique gpfnGetTypeAjouteEx, gpfnGetTypeSoustraitEx, gpfnGetTypeMultiplieEx,
    gpfnGetTypeDiviseEx, gpfnGetTypeModuloEx;  // bound, not called
extern PFN_OpPredicat gpfnComparaisonEx, gpfnEgaliteEx, gpfnSuperieurEx, gpfnInferieurEx,
    gpfnPresqueEgalEx, gpfnSoupleEgalEx, gpfnCommenceParEx, gpfnCommenceParSoupleEx,
    gpfnCommenceParTresSoupleEx, gpfnContientEx, gpfnContientSoupleEx, gpfnContientTresSoupleEx,
    gpfnTermineParEx, gpfnTermineParSoupleEx, gpfnTermineParTresSoupleEx, gpfnETLogiqueEx, gpfnOULogiqueEx;
extern PFN_OpUnaire gpfnNONLogiqueEx;
extern PFN_OpNegation gpfnNegationEx;
extern PFN_OpArithmetique gpfnAdditionEx, gpfnSoustractionEx, gpfnMultiplicationEx, gpfnDivisionEx,
    gpfnModuloEx;
extern void* ghCalcVM;
extern int gnVersionCalcVM;
extern int gnVersionCompatCalcVM;

// Status answered by a routine that was never bound.
constexpr int KVSTATUS_NON_LIE = 105;

// Stores the virtual machine's factory (its pQueryProxy answer to 102);
// false when the handle has no "pQueryProxy" export.
bool bInitFactory(void* hVM);

// Hands this module's recorded bindings on to another loaded module through
// its own exports; true when that module lacks the export.
bool bInitKLConvFromServeur_AVERIFIER(void* hModule);
bool bInitKLCalcFromServeur(void* hModule);
