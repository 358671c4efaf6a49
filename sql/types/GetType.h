// Conversions between database item types and the application language's
// type codes, and the longest text of a value of an item type.
#pragma once
#include <cstdint>

#include "sql/types/TypesNQ.h"

class CGetType {
public:
    // The item type of a value of language type wTypeKL (5 for any code the
    // table does not list).
    static eNQTYPES klGetNQTypeFromKLType(uint16_t wTypeKL);
    // The language type of a value of an item type, from the catalogue's
    // table; 0 for a code outside it.
    static uint16_t wGetKLTypeFromNQType(eNQTYPES eType);
    // The longest ANSI text of a value of the type, -1 when unbounded or
    // outside 3 to 47.
    static int nGetSizeMaxAfterStringAConversion(eNQTYPES eType);
};
