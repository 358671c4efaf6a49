// Internal to the operands (ColonneAgregat.cpp, TableauSelect.cpp): numbers
// written as wide digits into a caller's buffer, as the wide printf
// writes them ("%u", "%p"), without its formatting machinery: the generated
// names of a statement's columns are made on each parse.
#pragma once
#include <cstdint>

#include "base/format/detail/ConversionPrintf.h"

namespace operandes_detail {

// The decimal digits of u at p (at most 10); answers the end, not terminated.
inline wchar_t* pszEcritDecimal(wchar_t* p, unsigned u) {
    printf_detail::AjouteNombre(p, u);
    return p;
}

// The address as "%p" writes it at p (at most 18 characters): "0x" and its
// lower-case hexadecimal digits, "(nil)" for null; answers the end, not
// terminated.
inline wchar_t* pszEcritAdresse(wchar_t* p, const void* pv) {
    uintptr_t u = reinterpret_cast<uintptr_t>(pv);
    if (!u) {
        for (const wchar_t* q = L"(nil)"; *q; ++q) *p++ = *q;
        return p;
    }
    *p++ = L'0';
    *p++ = L'x';
    wchar_t sz[2 * sizeof u];
    int k = 0;
    for (; u; u >>= 4) sz[k++] = L"0123456789abcdef"[u & 15];
    while (k) *p++ = sz[--k];
    return p;
}

}  // namespace operandes_detail
