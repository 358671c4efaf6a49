// The stand-in virtual machine's value rules: what its conversion routine and
// its operator routines do with raw values (a 40-byte storage and a type
// code, as the modules' CAny holds them). The real virtual machine has rules
// of its own; these are deliberately simple, and enough for the modules'
// tests to see real results.
//
// Types understood: the boolean (1); integers (2-9 and 14; 15 is read as 9);
// reals (11, 12); texts: counted strings (16, 148, 149 wide; 19 8-bit),
// zero-terminated strings (110 wide, 18 8-bit) and characters (81 wide, 17
// 8-bit, read only); the currency (10, CMoney); decimals (13, see
// HostDecimal.h); dates (24 wide, 128 8-bit: "YYYYMMDD", empty for no date)
// and times (25 wide, 129 8-bit: "HHMMSSmmm"), which are texts in every
// rule below unless named; date-times (26, CDateTimeBase); durations (27,
// milliseconds). Anything else (binary values, objects...) answers 105.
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
// - currency and decimals count as numbers above: to an integer they are
//   truncated toward zero (remark 1 when decimals were dropped), to a real
//   the nearest one, to a boolean true when not 0, to a text the currency's
//   text ("-12.5") or the decimal's (the same form, up to 38 decimals).
// - to a currency: integers and reals through CMoney's conversions (a real
//   through its text with six decimals); a decimal rounded half away from
//   zero to six decimals; a text in decimal form without exponent, read as
//   CMoney reads it (decimals beyond the sixth dropped). Beyond ±2^79
//   millionths: 106; a text that is no decimal number: 104.
// - to a decimal: integers and currency exactly; a real through its
//   shortest text (as it converts to a text); a text as a number, exponent
//   allowed. Rounded half away from zero to 38 significant digits and 38
//   decimals; an integer part of more than 38 digits: 106. The result area
//   holds a new decimal object.
// - to a date: a text (or an integer, by its text) of 8 digits that is a
//   valid date of years 1-9999, or a blank text (no date). To a time: a text
//   of up to 9 digits read as HH, HHMM, HHMMSS, then tenths, hundredths
//   (HHMMSSCC) or milliseconds (HHMMSSmmm), written as HHMMSSmmm (a blank
//   text is midnight). To a date-time: a blank text (the empty date-time),
//   or a date followed by up to 9 characters of time (a date's text gives
//   midnight). Otherwise 104. A date-time gives its date or its time part;
//   its text is its 17-digit form. Dates, times and date-times convert to
//   nothing else (105).
// - to a duration: a text in the stored form (a sign, then at least ten
//   digits: days, HH, MM, SS, mmm; 104 otherwise, 106 when the days
//   overflow), a blank text (0) or an integer (milliseconds). A duration
//   gives its stored text or its milliseconds as an integer; nothing else.
// Counted strings come from the host's string allocator (an empty text is a
// null handle); zero-terminated strings from malloc. "FinConversion" drops
// the result's string reference, frees its text, or gives its decimal
// object back to the factory.
//
// Comparisons take texts by code point (dates and times among them). A
// number and a text compare as numbers when the text reads as one (else
// 104). Integers compare exactly; with a real, in extended precision; NaN
// compares with nothing (105). Currency and decimals compare exactly with
// each other, integers, texts (read as decimals) and reals (read as their
// shortest text, so that 0.1 equals the currency 0.1).
// A date-time compares with a date-time, and with a text over the shorter
// of the two texts (the year "2024" equals every date-time of 2024); a
// duration with a duration or a text in its stored form (else 104); with
// anything else both answer 105. "nComparaisonEx" answers exactly -1, 0 or 1.
// - "Souple" (loose) forms ignore case and accents, "TresSouple" forms also
//   white space and punctuation, both through the locale service's mapping.
//   Starts/contains/ends-with read both operands as texts (numbers as their
//   text form); an empty text is found everywhere.
// - "nSoupleEgalEx": texts loosely equal; other operands as "nEgaliteEx".
// - "nPresqueEgalEx": texts as "nSoupleEgalEx"; numbers with a real among them
//   equal within 1e-6 of the larger magnitude (at least 1); other numbers,
//   date-times and durations exactly.
// - Logic ("nETLogiqueEx", "nOULogiqueEx", "nNONLogiqueEx"): operands read as
//   booleans, as for a conversion to a boolean (date-times and durations:
//   105).
// - A type word carrying the Null flag answers 103 (the modules never pass
//   one); the database NULL flag is ignored.
// - Two binary values (28) compare byte by byte, a prefix before a longer
//   value (the key forms of a database engine compare so); a binary value
//   compares with nothing else (105).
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
// - currency with currency or an integer: + - * / through CMoney (products
//   and quotients rounded half away from zero to six decimals), a currency
//   (10); with a decimal, a decimal (13); with a real, a real (12). Decimals
//   with decimals, currency or integers: + - * / give a decimal (rounded as
//   a conversion to a decimal rounds, quotients to 18 decimals). Out of
//   range: 106; a divisor of 0: 107; modulo and texts: 105.
// - a date plus or minus an integer of days, or days plus a date: a date of
//   the same type; a date minus a date: the days between them (8). A date-time
//   plus or minus a duration, or a duration plus a date-time: a date-time; a
//   date-time minus a date-time: a duration. Durations plus or minus
//   durations; a duration times a number (either side) or divided by a
//   number: a duration, rounded half away from zero to the millisecond; a
//   duration divided by a duration: a real. An operand that holds no valid
//   date (the empty date, say): 104; a result outside 1 January 1 to
//   31 December 9999 or beyond 64 bits: 106; a divisor of 0: 107. Any other
//   operation with a date-time, a duration or a time: 105 ("+" of a date
//   and a text concatenates the two texts).
// - "wAjouteEx" ... "wModuloEx" give only the type the operation would give.
// Negation: signed integers and reals keep their type, unsigned integers
// give an 8-byte integer (9), currency, decimals and durations keep their
// type; a result out of range: 106; booleans, texts and dates: 105. A
// decimal's negation is written into the decimal object already in the
// result storage (the module switches the result to the operand's type
// first), or into a new one when the storage holds none.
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
