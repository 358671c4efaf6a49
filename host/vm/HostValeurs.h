// The stand-in virtual machine's value rules: what its conversion routine and
// its operator routines do with raw values (a 40-byte storage and a type
// code, as the modules' CAny holds them). The real virtual machine has rules
// of its own; these are deliberately simple, and enough for the modules'
// tests to see real results.
//
// Types understood: the boolean (1); integers (2-9 and 14; 15 is read as 9);
// reals (11, 12); texts: counted strings (16, 148, 149 wide; 19 8-bit),
// zero-terminated strings (110 wide, 18 8-bit) and characters (81 wide, 17
// 8-bit, read only). Anything else answers 105.
//
// 8-bit texts are in the conversion options' code page (STOCAW), or the
// locale service's current one without options or with -1; 0 and 1252 are
// code page 1252, 65001 UTF-8; other pages answer 105. A character that the
// page lacks becomes '?'.
//
// Conversions (nConversionDepassementExt):
// - to an integer type: integers when they fit; reals truncated toward zero
//   when finite and in range, with the remark 1 when a fraction was dropped;
//   texts that read as a number (blanks around allowed, "." as the decimal
//   separator, a blank text reads as 0), then as a number. Out of range or not
//   finite: 106; a text that is no number: 104.
// - to a boolean: a number is true when not 0; a text reads as a number, or
//   is "vrai"/"true" or "faux"/"false" in any case; otherwise 104.
// - to a real: numbers and texts as above; a 4-byte real beyond its range:
//   106.
// - to a text: integers in decimal, a boolean as "1" or "0", reals in their
//   shortest form that reads back exactly ("1.5", "0.1", "1e+20"), texts as
//   they are, converted between 8-bit and wide.
// Counted strings come from the host's string allocator (an empty text is a
// null handle); zero-terminated strings from malloc. "FinConversion" drops
// the result's string reference or frees its text.
//
// Comparisons take texts by code point. A number and a text compare as
// numbers when the text reads as one (else 104). Integers compare exactly;
// with a real, in extended precision; NaN compares with nothing (105).
// "nComparaisonEx" answers exactly -1, 0 or 1.
// - "Souple" (loose) forms ignore case and accents, "TresSouple" forms also
//   white space and punctuation, both through the locale service's mapping.
//   Starts/contains/ends-with read both operands as texts (numbers as their
//   text form); an empty text is found everywhere.
// - "nSoupleEgalEx": texts loosely equal; other operands as "nEgaliteEx".
// - "nPresqueEgalEx": texts as "nSoupleEgalEx"; numbers with a real among them
//   equal within 1e-6 of the larger magnitude (at least 1); two integers
//   exactly.
// - Logic ("nETLogiqueEx", "nOULogiqueEx", "nNONLogiqueEx"): operands read as
//   booleans, as for a conversion to a boolean.
// - A type word carrying the Null flag answers 103 (the modules never pass
//   one); the database NULL flag is ignored.
// - "bCanCompareEx" answers 1 when the two values compare, else 0.
//
// Arithmetic (+ - * / modulo):
// - two integers (booleans count as 0 and 1) give a 4-byte integer (8), or an
//   8-byte integer (9) when either operand is 8 bytes wide; a result beyond
//   that type's range: 106.
// - with a real, and always for "/", the result is an 8-byte real (12); a
//   finite computation that overflows: 106.
// - a divisor of 0 (division or modulo): 107. Modulo keeps the dividend's
//   sign.
// - "+" of two texts concatenates them: a wide string (16) when either is
//   wide, else an 8-bit string (19). Other operations on texts, and a text
//   with a number: 105.
// - "wAjouteEx" ... "wModuloEx" give only the type the operation would give.
// Negation: signed integers and reals keep their type, unsigned integers
// give an 8-byte integer (9); a result out of range: 106; booleans and texts:
// 105.
#pragma once
#include <cstdint>

struct STOCAW;

namespace kvhost {

// Statuses of the stand-in's value routines beyond 0.
enum : int {
    KVHOST_REMARQUE_FRACTION = 1,   // success: a real lost its fraction on its way to an integer
    KVHOST_NOMEMORY = 100,
    KVHOST_NULL = 103,
    KVHOST_NON_CONVERTIBLE = 104,   // a text that is not a number or a truth value
    KVHOST_NON_APPLICABLE = 105,
    KVHOST_DEPASSEMENT = 106,       // out of the result type's range, or not finite
    KVHOST_DIVISION_PAR_ZERO = 107,
};

enum EPredicatHote : int {
    PRED_PEUT_COMPARER,
    PRED_COMPARAISON,
    PRED_EGALITE,
    PRED_SUPERIEUR,
    PRED_INFERIEUR,
    PRED_PRESQUE_EGAL,
    PRED_SOUPLE_EGAL,
    PRED_COMMENCE_PAR,
    PRED_COMMENCE_PAR_SOUPLE,
    PRED_COMMENCE_PAR_TRES_SOUPLE,
    PRED_CONTIENT,
    PRED_CONTIENT_SOUPLE,
    PRED_CONTIENT_TRES_SOUPLE,
    PRED_TERMINE_PAR,
    PRED_TERMINE_PAR_SOUPLE,
    PRED_TERMINE_PAR_TRES_SOUPLE,
    PRED_ET,
    PRED_OU,
};

enum EOperationHote : int {
    OP_ADDITION,
    OP_SOUSTRACTION,
    OP_MULTIPLICATION,
    OP_DIVISION,
    OP_MODULO,
};

int nConversionHote(const void* pSource, uint8_t nTypeSource, void* pResultat, uint16_t nTypeCible,
                    const STOCAW* pstOptions);
int nFinConversionHote(void* pResultat, int nType);
int nPredicatHote(EPredicatHote ePredicat, const void* pGauche, uint16_t wTypeGauche, const void* pDroite,
                  uint16_t wTypeDroite, int* pnReponse);
int nNonLogiqueHote(const void* pValeur, uint16_t wType, int* pnReponse);
int nNegationHote(const void* pValeur, uint8_t nType, void* pResultat, uint16_t* pnTypeResultat);
// With bTypeSeul only *pnTypeResultat is written.
int nArithmetiqueHote(EOperationHote eOperation, const void* pGauche, uint8_t nTypeGauche, const void* pDroite,
                      uint8_t nTypeDroite, void* pResultat, uint16_t* pnTypeResultat, bool bTypeSeul);

}  // namespace kvhost
