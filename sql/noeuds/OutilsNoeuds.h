// Small helpers shared by the typing, evaluation and simplification of the
// expression nodes.
#pragma once
#include <cstdint>

#include "sql/types/TypesNQ.h"

class CAny;
class CDateTime;
class COpExpression;

// The language type the virtual machine gives to an addition, subtraction,
// multiplication or division (kinds 0, 2, 4, 5) of two language types; 0
// when the pair has none.
uint16_t wTypeOperationVM(int eOp, uint16_t a, uint16_t b);
// Whether the node is NULL on every row and has no type of its own: the
// NULL literal (a parameter bound to NULL is replaced by one), a sign over
// it, or arithmetic over it that found no type either (NULL + NULL). Such a
// side of an operator takes the other side's type.
bool bNullSansType(COpExpression* pcl);
// The item type of a language type; 0 for 0.
eNQTYPES eTypeNQDepuisKL(uint16_t wKL);
// Reads a date written year, month, day ("20240131", "2024-01-31",
// "2024/01/31"), optionally followed by a time after a blank or a T; false
// when the text holds no valid date.
bool bLitDateAAAAMMJJ(const wchar_t* psz, CDateTime& dt);
// A boolean value (language type 1 holding 0 or 1).
void SetBooleen(CAny* pcl, bool b);
// The value read as a truth value (any non-zero integer is true); false
// when it cannot be read.
bool bLitBooleen(const CAny& cl, int* pn);
// A boolean above 1 made true (1), as a comparison reads its sides.
void NormaliseBooleen(CAny* pcl);
// Whether a wide text value compared by the key form of the 8-bit language
// type wKL is given to the key form as it is: under code page 1252 (or
// none) the form of its 8-bit copy is the form of the wide text itself, so
// each row is not copied to 8 bits.
bool bTexteLargeEnForme8(uint16_t wKL, const CAny& cl);
// Whether the node is a column of a text item stored with trailing spaces
// up to a fixed length, and that length.
bool bRecupTypeRubriqueEspace(const COpExpression* pcl, int* pnLongueur);
