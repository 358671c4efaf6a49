// The language's operators on values, through the virtual machine's operator
// routines bound in KVExtern.cpp. The routines read the operands' raw
// storages and write raw results; this file deals with the Null flag, with
// who owns what the result holds, and with operands that are also the result.
#include "base/values/AnyCalc.h"

#include <cstring>

#include "base/component/KVExtern.h"
#include "base/values/Any.h"
#include "base/values/detail/AnyStockage.h"

using any_detail::CZoneResultat;

namespace {

// ---- Arithmetic ----

int nArithmetique(PFN_OpArithmetique pfn, const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    // The flags are read first: the result may be one of the operands.
    const bool bNull = a.bIsNull() || b.bIsNull();
    CZoneResultat zone;
    uint16_t nType = 0;
    const int nStatus = pfn(a.pbyGetValeur(), a.nGetTypeCode(), b.pbyGetValeur(), b.nGetTypeCode(), zone.aby, &nType,
                            nOptions, nullptr);
    if (nStatus >= 100) return nStatus;
    pResultat->__TransfertValeurInterne(nType, zone.aby);
    if (bNull) pResultat->SetNull();
    return nStatus;
}

// Stepping keeps the value's own holder for the new value (a decimal takes
// the value of the routine's decimal, which goes back to the factory); any
// other result is taken over with what it holds, so that nothing the routine
// made is left without an owner.
int nPasNumerique(PFN_OpArithmetique pfn, CAny* pValeur, const CAny& pas) {
    const bool bNull = pValeur->bIsNull() || pas.bIsNull();
    CZoneResultat zone;
    uint16_t nType = 0;
    const int nStatus = pfn(pValeur->pbyGetValeur(), pValeur->nGetTypeCode(), pas.pbyGetValeur(), pas.nGetTypeCode(),
                            zone.aby, &nType, 0, nullptr);
    if (nStatus >= 100) return nStatus;
    if ((nType & 0xFF) == ANYTYPE_KLDECIMAL) {
        IDecimalVM* piDecimal;
        std::memcpy(&piDecimal, zone.aby, sizeof piDecimal);
        pValeur->__SetType(nType, 0);
        pValeur->SetValue(piDecimal);
        if (piDecimal && gpiVMFactory) gpiVMFactory->LibereDecimal(piDecimal);
    } else {
        pValeur->__TransfertValeurInterne(nType, zone.aby);
    }
    pValeur->EffaceFlags();
    if (bNull) pValeur->SetNull();
    return nStatus;
}

// ---- Predicates ----

// The inverted predicates (different, greater or equal, less or equal)
// negate the routine's answer only when the routine succeeded: a failure
// must not turn into a "true".
int nPredicatInt(PFN_OpPredicat pfn, bool bInverse, const CAny& a, const CAny& b, int* pnReponse, uint32_t nOptions) {
    if (a.bIsNull() || b.bIsNull()) return KVSTATUS_NULL;
    const int nStatus = pfn(a.pbyGetValeur(), a.wGetType(), b.pbyGetValeur(), b.wGetType(), pnReponse, nOptions, nullptr);
    if (bInverse && nStatus < 100) *pnReponse = *pnReponse == 0 ? 1 : 0;
    return nStatus;
}

void PoseEntier(CAny* pResultat, uint16_t nType, int n) {
    const int32_t v = n;
    pResultat->__SetType(nType, 0);
    pResultat->SetValue(&v);
}

int nPredicatAny(PFN_OpPredicat pfn, bool bInverse, const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    if (a.bIsNull() || b.bIsNull()) return KVSTATUS_NULL;
    int nReponse = 0;
    const int nStatus = nPredicatInt(pfn, bInverse, a, b, &nReponse, nOptions);
    PoseEntier(pResultat, ANYTYPE_KLBOOL, nReponse);
    return nStatus;
}

}  // namespace

int nAjoute(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    return nArithmetique(gpfnAdditionEx, a, b, pResultat, nOptions);
}
int nAjouteEx(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    return nArithmetique(gpfnAdditionEx, a, b, pResultat, nOptions);
}
int nSoustrait(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    return nArithmetique(gpfnSoustractionEx, a, b, pResultat, nOptions);
}
int nMultiplie(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    return nArithmetique(gpfnMultiplicationEx, a, b, pResultat, nOptions);
}
int nDivise(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    return nArithmetique(gpfnDivisionEx, a, b, pResultat, nOptions);
}
int nModulo(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {
    return nArithmetique(gpfnModuloEx, a, b, pResultat, nOptions);
}

int nPositif(const CAny& a, CAny* pResultat, uint32_t) {
    if (pResultat != &a) *pResultat = a;
    return 0;
}

// The routine writes into a scratch area rather than into the result's own
// storage: the result's freshly initialised value (a decimal object, say) is
// then released by the hand-over instead of being overwritten, and a result
// that is a itself is read before anything of it changes.
int nNegatif(const CAny& a, CAny* pResultat, uint32_t nOptions) {
    const bool bNull = a.bIsNull();
    const bool bMemeValeur = pResultat == &a;
    if (!bMemeValeur) pResultat->__SetType(a.nGetTypeCode(), 0);
    CZoneResultat zone;
    uint16_t nType = 0;
    const int nStatus = gpfnNegationEx(a.pbyGetValeur(), a.nGetTypeCode(), zone.aby, &nType, nOptions, nullptr);
    if (nStatus >= 100) return nStatus;
    pResultat->__TransfertValeurInterne(nType, zone.aby);
    if (bNull) pResultat->SetNull();
    return nStatus;
}

int nIncrementeNumerique(CAny* pValeur, const CAny& pas) { return nPasNumerique(gpfnAdditionEx, pValeur, pas); }
int nDecrementeNumerique(CAny* pValeur, const CAny& pas) { return nPasNumerique(gpfnSoustractionEx, pValeur, pas); }

#define KV_ANYCALC_PREDICAT(nom, routine, inverse)                                          \
    int nom(const CAny& a, const CAny& b, int* pnReponse, uint32_t nOptions) {              \
        return nPredicatInt(routine, inverse, a, b, pnReponse, nOptions);                   \
    }                                                                                       \
    int nom(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions) {             \
        return nPredicatAny(routine, inverse, a, b, pResultat, nOptions);                   \
    }
KV_ANYCALC_PREDICAT(nEgalite, gpfnEgaliteEx, false)
KV_ANYCALC_PREDICAT(nDifferent, gpfnEgaliteEx, true)
KV_ANYCALC_PREDICAT(nSuperieur, gpfnSuperieurEx, false)
KV_ANYCALC_PREDICAT(nSupEgal, gpfnInferieurEx, true)
KV_ANYCALC_PREDICAT(nInferieur, gpfnInferieurEx, false)
KV_ANYCALC_PREDICAT(nInfEgal, gpfnSuperieurEx, true)
KV_ANYCALC_PREDICAT(nPresqueEgal, gpfnPresqueEgalEx, false)
KV_ANYCALC_PREDICAT(nSoupleEgal, gpfnSoupleEgalEx, false)
KV_ANYCALC_PREDICAT(nCommencePar, gpfnCommenceParEx, false)
KV_ANYCALC_PREDICAT(nCommenceParSouple, gpfnCommenceParSoupleEx, false)
KV_ANYCALC_PREDICAT(nCommenceParTresSouple, gpfnCommenceParTresSoupleEx, false)
KV_ANYCALC_PREDICAT(nContient, gpfnContientEx, false)
KV_ANYCALC_PREDICAT(nContientSouple, gpfnContientSoupleEx, false)
KV_ANYCALC_PREDICAT(nContientTresSouple, gpfnContientTresSoupleEx, false)
KV_ANYCALC_PREDICAT(nTerminePar, gpfnTermineParEx, false)
KV_ANYCALC_PREDICAT(nTermineParSouple, gpfnTermineParSoupleEx, false)
KV_ANYCALC_PREDICAT(nTermineParTresSouple, gpfnTermineParTresSoupleEx, false)
KV_ANYCALC_PREDICAT(nAnd, gpfnETLogiqueEx, false)
KV_ANYCALC_PREDICAT(nOr, gpfnOULogiqueEx, false)
#undef KV_ANYCALC_PREDICAT

int nCompare(const CAny& a, const CAny& b, int* pnSigne, uint32_t nOptions) {
    return nPredicatInt(gpfnComparaisonEx, false, a, b, pnSigne, nOptions);
}

int nCompare(const CAny& a, const CAny& b, CAny* pResultat) {
    if (a.bIsNull() || b.bIsNull()) return KVSTATUS_NULL;
    int nSigne = 0;
    const int nStatus = nPredicatInt(gpfnComparaisonEx, false, a, b, &nSigne, 0);
    PoseEntier(pResultat, ANYTYPE_KLI4, nSigne);
    return nStatus;
}

int nNot(const CAny& a, int* pnReponse, uint32_t nOptions) {
    if (a.bIsNull()) return KVSTATUS_NULL;
    return gpfnNONLogiqueEx(a.pbyGetValeur(), a.wGetType(), pnReponse, nOptions, nullptr);
}

int nNot(const CAny& a, CAny* pResultat, uint32_t nOptions) {
    if (a.bIsNull()) return KVSTATUS_NULL;
    int nReponse = 0;
    const int nStatus = nNot(a, &nReponse, nOptions);
    PoseEntier(pResultat, ANYTYPE_KLBOOL, nReponse);
    return nStatus;
}
