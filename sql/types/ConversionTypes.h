// Small helpers every expression node uses to reason about item types and
// to convert values: type predicates, value sizes before and after a
// conversion, the SQL text of a type, the cast of a large-object value to
// binary, the 64-bit integer of any value, the bounds of a UUID prefix and
// the current user's name.
#pragma once
#include <cstdint>

#include "sql/types/TypesNQ.h"

class CAny;
template <typename T>
class CXYString;

bool bIsTypeMemo(eNQTYPES e);                       // 15, 16, 18, 29, 30, 40
bool bIsNQTypeTexte(eNQTYPES e);                    // 2, 15, 16, 29, 39, 40
bool bIsNQTypeTextOrDateTime(eNQTYPES e);           // text, 11, 14, 34
bool bIsNQTypeInteger(eNQTYPES e);                  // 3, 4, 5, 9, 25, 26, 27, 36
bool bIsNQTypeSignedInteger(eNQTYPES e);            // 3, 4, 5, 25
bool bIsNQTypeIntegerOrBool(eNQTYPES e);            // integers and 37
bool bIsNQTypeNumeric(eNQTYPES e);                  // integers, reals, 13, 17, 24, 37, 38, 41
bool bIsNQTypeEnumerationCombinaison(eNQTYPES e);   // 42, 43

// The fixed value size of a type; -1 when variable or outside 3 to 47.
int nNQTypeToSize(eNQTYPES e);
// The size of a value of type eSource and size nTaille once converted to
// eCible; bExtra asks for one more character in a text form. A source
// without a longest text keeps its size.
int nGetSizeAfterConversion(eNQTYPES eCible, eNQTYPES eSource, unsigned nTaille, int bExtra);
// Appends the SQL text of a type: the declared length fills the placeholder
// of 2, 28 and 39; the precision and scale those of 41; a type without SQL
// text appends nothing.
void TypeVersChaine(CXYString<wchar_t>* ps, eNQTYPES e, int nLongueur, int nEchelle);

// Converts a value to a language type. A large-object value (type 30) asked
// as binary (28 or 29) becomes a binary value (28) of its content: 0, 103
// when it is NULL, 105 with another state flag or no content, 114 when its
// source fails to read, 999 when its image does not save. Anything else is
// the library's cast and its code. On failure the value is unchanged.
// A wide text asked as an 8-bit text (17, 18, 19) whose characters the current
// code page cannot all hold answers 104 (not convertible) and stays wide: a
// character is never turned into '?', so that the item it is written to can
// refuse it by name.
int nSQLCastAny(CAny& clValeur, uint16_t wTypeKL);

// Whether converting the value to the language type would lose characters: a
// wide text towards an 8-bit text type (17, 18, 19) holding a character the
// current code page (1252 when none is set) has no byte for.
bool bCastTexte8Perd(const CAny& clValeur, uint16_t wTypeKL);

// Whether converting a number (integer, currency, real or decimal) to the
// integer language type wTypeKL (2 to 9) would give another value: a
// fraction (42.5 would read as 42) or a value past the type's range (300
// would wrap in 8 bits). Such a number equals none of the type's values.
// False for a NULL, any other value or any other type.
bool bCastNombrePerd(const CAny& clValeur, uint16_t wTypeKL);

// The value as a signed 64-bit integer; -1 when NULL or not convertible.
int64_t nGetInterger64FromAny(const CAny& clValeur);

// The lowest (bInferieure) or highest UUID text that starts with the prefix
// ps holds, for the UUID types 44 to 47: the 16-byte forms get their four
// dashes, the 32-byte forms 64 characters. False (text unchanged) for any
// other type.
bool bBorneUUIDPrefixe(CXYString<wchar_t>& s, eNQTYPES eType, bool bInferieure);

// The current user's name as a Unicode text (flags cleared): the name a
// connection gives when it gives one, otherwise the name of the process's
// effective user, otherwise an empty text.
void GetUserNameDepuis(const wchar_t* pszUtilisateurConnexion, CAny* pclResultat);
