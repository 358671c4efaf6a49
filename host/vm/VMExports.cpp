// Exports of the stand-in virtual machine library, found by name by the
// modules in the handle they are given: the lifecycle channel `Execution`,
// the factory behind `pQueryProxy(102)`, and the value conversion and
// operator routines, whose rules are in HostValeurs.h.
#include "base/abi/VMValueServices.h"
#include "host/services/HostMoteurVM.h"
#include "host/services/HostServices.h"
#include "host/vm/HostDecimal.h"
#include "host/vm/HostValeurs.h"

#define KVVM_EXPORT extern "C" __attribute__((visibility("default")))

KVVM_EXPORT intptr_t Execution(int nCode, intptr_t nArg) {
    switch (nCode) {
        case VMEXEC_REQUEST: return kvhost::nRepondRequete(static_cast<int>(nArg));
        case VMEXEC_DEBUT_THREAD: kvhost::NoteDebutThread(); return 0;
        case VMEXEC_FIN_THREAD: kvhost::NoteFinThread(); return 0;
        case VMEXEC_PILE_C: return 0;  // no native stack description
        default: return 0;
    }
}

KVVM_EXPORT void* pQueryProxy(int nProxy) { return nProxy == 102 ? &kvhost::FabriqueDecimaux() : nullptr; }

// The conversion and operator options are not used by the stand-in's rules.
KVVM_EXPORT int nConversionDepassementExt(const void* pSource, uint8_t nTypeSource, void* pResultat,
                                          uint16_t nTypeCible, uint32_t, const STOCAW* pstOptions) {
    return kvhost::nConversionHote(pSource, nTypeSource, pResultat, nTypeCible, pstOptions);
}
KVVM_EXPORT int FinConversion(void* pResultat, int nType) { return kvhost::nFinConversionHote(pResultat, nType); }

#define KVVM_PREDICAT(name, predicat)                                                                        \
    KVVM_EXPORT int name(const void* pGauche, uint16_t wGauche, const void* pDroite, uint16_t wDroite, int* pn, \
                         uint32_t, void*) {                                                                  \
        return kvhost::nPredicatHote(kvhost::predicat, pGauche, wGauche, pDroite, wDroite, pn);              \
    }
#define KVVM_ARITH(name, operation, typeSeul)                                                             \
    KVVM_EXPORT int name(const void* pGauche, uint8_t nGauche, const void* pDroite, uint8_t nDroite,        \
                         void* pResultat, uint16_t* pnType, uint32_t, void*) {                             \
        return kvhost::nArithmetiqueHote(kvhost::operation, pGauche, nGauche, pDroite, nDroite, pResultat, \
                                         pnType, typeSeul);                                                \
    }

KVVM_PREDICAT(bCanCompareEx, PRED_PEUT_COMPARER)
KVVM_ARITH(wAjouteEx, OP_ADDITION, true)
KVVM_ARITH(wSoustraitEx, OP_SOUSTRACTION, true)
KVVM_ARITH(wMultiplieEx, OP_MULTIPLICATION, true)
KVVM_ARITH(wDiviseEx, OP_DIVISION, true)
KVVM_ARITH(wModuloEx, OP_MODULO, true)
KVVM_PREDICAT(nComparaisonEx, PRED_COMPARAISON)
KVVM_PREDICAT(nEgaliteEx, PRED_EGALITE)
KVVM_PREDICAT(nSuperieurEx, PRED_SUPERIEUR)
KVVM_PREDICAT(nInferieurEx, PRED_INFERIEUR)
KVVM_PREDICAT(nPresqueEgalEx, PRED_PRESQUE_EGAL)
KVVM_PREDICAT(nSoupleEgalEx, PRED_SOUPLE_EGAL)
KVVM_PREDICAT(nCommenceParEx, PRED_COMMENCE_PAR)
KVVM_PREDICAT(nCommenceParSoupleEx, PRED_COMMENCE_PAR_SOUPLE)
KVVM_PREDICAT(nCommenceParTresSoupleEx, PRED_COMMENCE_PAR_TRES_SOUPLE)
KVVM_PREDICAT(nContientEx, PRED_CONTIENT)
KVVM_PREDICAT(nContientSoupleEx, PRED_CONTIENT_SOUPLE)
KVVM_PREDICAT(nContientTresSoupleEx, PRED_CONTIENT_TRES_SOUPLE)
KVVM_PREDICAT(nTermineParEx, PRED_TERMINE_PAR)
KVVM_PREDICAT(nTermineParSoupleEx, PRED_TERMINE_PAR_SOUPLE)
KVVM_PREDICAT(nTermineParTresSoupleEx, PRED_TERMINE_PAR_TRES_SOUPLE)
KVVM_PREDICAT(nETLogiqueEx, PRED_ET)
KVVM_PREDICAT(nOULogiqueEx, PRED_OU)
KVVM_EXPORT int nNONLogiqueEx(const void* pValeur, uint16_t wType, int* pn, uint32_t, void*) {
    return kvhost::nNonLogiqueHote(pValeur, wType, pn);
}
KVVM_EXPORT int nNegationEx(const void* pValeur, uint8_t nType, void* pResultat, uint16_t* pnType, uint32_t, void*) {
    return kvhost::nNegationHote(pValeur, nType, pResultat, pnType);
}
KVVM_ARITH(nAdditionEx, OP_ADDITION, false)
KVVM_ARITH(nSoustractionEx, OP_SOUSTRACTION, false)
KVVM_ARITH(nMultiplicationEx, OP_MULTIPLICATION, false)
KVVM_ARITH(nDivisionEx, OP_DIVISION, false)
KVVM_ARITH(nModuloEx, OP_MODULO, false)

// The counted initialisation a program that loads the machine as a module
// runs (CProxyDll: CheckVersion 25, then this); the machine needs none.
KVVM_EXPORT int CheckVersion() { return 25; }
KVVM_EXPORT int bExternalInitLibrary(void*) { return 1; }

// ---- The launcher entry points a program that loads the machine itself
// binds (the ODBC driver); the others stay absent ----
// The directory of the program's libraries, kept; 1.
KVVM_EXPORT int KL_CheminDLL_W(const wchar_t* pszRepertoire) {
    kvhost::SetCheminDLLVM(pszRepertoire ? pszRepertoire : L"");
    return 1;
}
// 1007 the library shop, 1040 the locale information, 1012 the end of what
// the machine's start loaded (0); every other code answers 0.
KVVM_EXPORT intptr_t KL_SetParam(int nCode, intptr_t) {
    switch (nCode) {
        case 1007: return reinterpret_cast<intptr_t>(kvhost::LibShop());
        case 1040: return reinterpret_cast<intptr_t>(static_cast<IInfoLocale*>(&kvhost::InfoLocale()));
        case 1012: kvhost::TermineMoteurVM(); return 0;
        default: return 0;
    }
}
