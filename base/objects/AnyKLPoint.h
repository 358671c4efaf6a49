// Direct readers of the language's point and rectangle values: a value of
// type 150 holds an 8-byte point, one of type 151 a 16-byte rectangle, in
// place in the value's storage.
#pragma once
#include <cstddef>

#include "base/platform/WinGDI.h"

class CAny;

// The point and rectangle as the language stores them.
class CObjetPoint : public tagPOINT {};
class CObjetRectangle : public tagRECT {};
static_assert(sizeof(CObjetPoint) == 8);
static_assert(sizeof(CObjetRectangle) == 16);

class CAny_KLPOINT {
public:
    // Copies the point of a value of type 150 and answers true; any other
    // type answers false and leaves clPoint unchanged.
    static bool s_bGetDirect(CObjetPoint& clPoint, const CAny& clValeur);
};

class CAny_KLRECTANGLE {
public:
    // Likewise for the rectangle of a value of type 151.
    static bool s_bGetDirect(CObjetRectangle& clRectangle, const CAny& clValeur);
};
