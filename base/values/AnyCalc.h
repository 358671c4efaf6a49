// The operators of the application language on values: arithmetic, numeric
// stepping, comparisons, text matching and logic. The rules of each operator
// (which types combine, the result type, overflow, loose comparison of
// texts) belong to the virtual machine's operator routines (KVExtern.h);
// these functions apply the language's Null rules, hand the raw values over
// and put the answer into an int or a result value.
//
// Null rules: a predicate, a comparison or a negation of a truth value with a
// Null operand answers 103 without asking the virtual machine and leaves its
// answer alone; arithmetic computes and marks its result Null. The database
// NULL flag is not looked at here.
//
// Every function returns a status: below 100 success (1-99 a remark of the
// virtual machine), 100 or more the routine's failure, passed on unchanged.
#pragma once
#include <cstdint>

class CAny;

// ---- Arithmetic: *pResultat takes the routine's raw result (what it held
// is released); untouched when the routine fails. pResultat may be a or b.
int nAjoute(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);
int nAjouteEx(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);
int nSoustrait(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);
int nMultiplie(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);
int nDivise(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);
int nModulo(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);

// ---- Unary ----
// *pResultat becomes a copy of a (nothing when it is a). 0.
int nPositif(const CAny& a, CAny* pResultat, uint32_t nOptions);
// *pResultat becomes -a with a's Null flag. When the routine fails it is left
// holding a's type, freshly initialised (a itself, as pResultat, is left
// unchanged).
int nNegatif(const CAny& a, CAny* pResultat, uint32_t nOptions);

// ---- Numeric stepping: *pValeur += / -= pas, in the routine's result type;
// Null when either carried the Null flag. Unchanged when the routine fails.
int nIncrementeNumerique(CAny* pValeur, const CAny& pas);
int nDecrementeNumerique(CAny* pValeur, const CAny& pas);

// ---- Predicates. The int form writes the answer (0 or 1) into *pnReponse;
// the value form makes *pResultat a boolean (type 1) holding it, also when
// the routine fails (false then). With a Null operand both answer 103 and
// leave their output alone.
#define KV_ANYCALC_PREDICAT(nom)                                                          \
    int nom(const CAny& a, const CAny& b, int* pnReponse, uint32_t nOptions);             \
    int nom(const CAny& a, const CAny& b, CAny* pResultat, uint32_t nOptions);
KV_ANYCALC_PREDICAT(nEgalite)
KV_ANYCALC_PREDICAT(nDifferent)
KV_ANYCALC_PREDICAT(nSuperieur)
KV_ANYCALC_PREDICAT(nSupEgal)
KV_ANYCALC_PREDICAT(nInferieur)
KV_ANYCALC_PREDICAT(nInfEgal)
KV_ANYCALC_PREDICAT(nPresqueEgal)
KV_ANYCALC_PREDICAT(nSoupleEgal)
KV_ANYCALC_PREDICAT(nCommencePar)
KV_ANYCALC_PREDICAT(nCommenceParSouple)
KV_ANYCALC_PREDICAT(nCommenceParTresSouple)
KV_ANYCALC_PREDICAT(nContient)
KV_ANYCALC_PREDICAT(nContientSouple)
KV_ANYCALC_PREDICAT(nContientTresSouple)
KV_ANYCALC_PREDICAT(nTerminePar)
KV_ANYCALC_PREDICAT(nTermineParSouple)
KV_ANYCALC_PREDICAT(nTermineParTresSouple)
KV_ANYCALC_PREDICAT(nAnd)
KV_ANYCALC_PREDICAT(nOr)
#undef KV_ANYCALC_PREDICAT

// ---- Comparison: the sign of a - b (-1, 0 or 1) into *pnSigne, or into
// *pResultat as a 4-byte integer (type 8, options 0). Null: 103.
int nCompare(const CAny& a, const CAny& b, int* pnSigne, uint32_t nOptions);
int nCompare(const CAny& a, const CAny& b, CAny* pResultat);

// ---- Negation of a truth value. Null: 103.
int nNot(const CAny& a, int* pnReponse, uint32_t nOptions);
int nNot(const CAny& a, CAny* pResultat, uint32_t nOptions);
