// Language values made in one call, for tests and fuzz targets: integers,
// reals, booleans, texts and the null mark. Needs nothing but the value
// class.
#pragma once
#include <cstdint>

#include "base/values/Any.h"

template <typename T>
inline CAny AnyDe(uint8_t nType, T v) {
    CAny a;
    a.__SetType(nType, 0);
    a.SetValue(&v);
    return a;
}
inline CAny AnyI4(int32_t n) { return AnyDe<int32_t>(ANYTYPE_KLI4, n); }
inline CAny AnyI8(int64_t n) { return AnyDe<int64_t>(ANYTYPE_KLI8, n); }
inline CAny AnyR8(double d) { return AnyDe<double>(ANYTYPE_KLR8, d); }
inline CAny AnyBool(bool b) { return AnyDe<int32_t>(ANYTYPE_KLBOOL, b ? 1 : 0); }
// A wide counted string (type 16, or 148/149 through nType).
inline CAny AnyW(const wchar_t* psz, uint8_t nType = ANYTYPE_KLDSTRW) {
    CAny a;
    a.__SetType(nType, 0);
    a.SetValueFromUNICODE(psz);
    return a;
}
// An 8-bit counted string (type 19) of these bytes.
inline CAny AnyA(const char* psz) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRA, 0);
    a.SetValueFromANSI(psz);
    return a;
}
inline CAny AnyNull(CAny a, uint16_t wFlag = ANY_FLAG_NULL) {
    a.AjouteFlags(wFlag);
    return a;
}
