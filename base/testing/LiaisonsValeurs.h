// A snapshot of every module-wide binding of the value services (conversion
// and operator routines, factory, handles and versions), for tests that bind
// them to a virtual machine and must leave them as they found them.
#pragma once
#include "base/component/KVExtern.h"

// Every module-wide binding of the value services, saved and put back.
struct CLiaisonsValeurs {
    PFN_ConvDepExt pfnConv = gpfnConvDepExt;
    PFN_FinConv pfnFin = gpfnFinConv;
    void* hConv = ghConvVM;
    int nVersionConv = gnVersionConvVM, nCompatConv = gnVersionCompatConvVM;
    IVMFactory* piFactory = gpiVMFactory;
    PFN_OpPredicat apfnPredicats[18] = {
        gpfnCompareEx, gpfnComparaisonEx, gpfnEgaliteEx, gpfnSuperieurEx, gpfnInferieurEx, gpfnPresqueEgalEx,
        gpfnSoupleEgalEx, gpfnCommenceParEx, gpfnCommenceParSoupleEx, gpfnCommenceParTresSoupleEx, gpfnContientEx,
        gpfnContientSoupleEx, gpfnContientTresSoupleEx, gpfnTermineParEx, gpfnTermineParSoupleEx,
        gpfnTermineParTresSoupleEx, gpfnETLogiqueEx, gpfnOULogiqueEx,
    };
    PFN_OpArithmetique apfnArith[10] = {
        gpfnGetTypeAjouteEx, gpfnGetTypeSoustraitEx, gpfnGetTypeMultiplieEx, gpfnGetTypeDiviseEx,
        gpfnGetTypeModuloEx, gpfnAdditionEx, gpfnSoustractionEx, gpfnMultiplicationEx, gpfnDivisionEx, gpfnModuloEx,
    };
    PFN_OpUnaire pfnNon = gpfnNONLogiqueEx;
    PFN_OpNegation pfnNegation = gpfnNegationEx;
    void* hCalc = ghCalcVM;
    int nVersionCalc = gnVersionCalcVM, nCompatCalc = gnVersionCompatCalcVM;

    void Restaure() const {
        gpfnConvDepExt = pfnConv;
        gpfnFinConv = pfnFin;
        ghConvVM = hConv;
        gnVersionConvVM = nVersionConv;
        gnVersionCompatConvVM = nCompatConv;
        gpiVMFactory = piFactory;
        PFN_OpPredicat* const apPredicats[18] = {
            &gpfnCompareEx, &gpfnComparaisonEx, &gpfnEgaliteEx, &gpfnSuperieurEx, &gpfnInferieurEx,
            &gpfnPresqueEgalEx, &gpfnSoupleEgalEx, &gpfnCommenceParEx, &gpfnCommenceParSoupleEx,
            &gpfnCommenceParTresSoupleEx, &gpfnContientEx, &gpfnContientSoupleEx, &gpfnContientTresSoupleEx,
            &gpfnTermineParEx, &gpfnTermineParSoupleEx, &gpfnTermineParTresSoupleEx, &gpfnETLogiqueEx,
            &gpfnOULogiqueEx,
        };
        for (int i = 0; i < 18; ++i) *apPredicats[i] = apfnPredicats[i];
        PFN_OpArithmetique* const apArith[10] = {
            &gpfnGetTypeAjouteEx, &gpfnGetTypeSoustraitEx, &gpfnGetTypeMultiplieEx, &gpfnGetTypeDiviseEx,
            &gpfnGetTypeModuloEx, &gpfnAdditionEx, &gpfnSoustractionEx, &gpfnMultiplicationEx,
            &gpfnDivisionEx, &gpfnModuloEx,
        };
        for (int i = 0; i < 10; ++i) *apArith[i] = apfnArith[i];
        gpfnNONLogiqueEx = pfnNon;
        gpfnNegationEx = pfnNegation;
        ghCalcVM = hCalc;
        gnVersionCalcVM = nVersionCalc;
        gnVersionCompatCalcVM = nCompatCalc;
    }
};
