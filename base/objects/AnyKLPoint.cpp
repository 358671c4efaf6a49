#include "base/objects/AnyKLPoint.h"

#include <cstring>

#include "base/values/Any.h"

bool CAny_KLPOINT::s_bGetDirect(CObjetPoint& clPoint, const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLPOINT) return false;
    std::memcpy(static_cast<tagPOINT*>(&clPoint), clValeur.pbyGetValeur(), sizeof(tagPOINT));
    return true;
}

bool CAny_KLRECTANGLE::s_bGetDirect(CObjetRectangle& clRectangle, const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLRECTANGLE) return false;
    std::memcpy(static_cast<tagRECT*>(&clRectangle), clValeur.pbyGetValeur(), sizeof(tagRECT));
    return true;
}
