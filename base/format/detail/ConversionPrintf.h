// Internal to the wide formatters (WinPrintf.cpp, FormatMessage.cpp): the
// end of a one-conversion format they write out for the platform's printf.
#pragma once

namespace printf_detail {

// Writes the decimal digits of n from p and moves p past them (the
// formatter's widths and precisions, and other modules' generated names).
inline void AjouteNombre(wchar_t*& p, unsigned long long n) {
    wchar_t tmp[20];
    int t = 0;
    do {
        tmp[t++] = static_cast<wchar_t>(L'0' + n % 10);
        n /= 10;
    } while (n);
    while (t) *p++ = tmp[--t];
}

// Writes from q, after the '%' and the flags: the width and ".precision"
// (each when >= 0), the size prefix, the conversion character and a
// terminator.
inline void TermineSpec(wchar_t* q, int nLargeur, int nPrecision, const wchar_t* pszTaille, wchar_t cConv) {
    if (nLargeur >= 0) AjouteNombre(q, nLargeur);
    if (nPrecision >= 0) {
        *q++ = L'.';
        AjouteNombre(q, nPrecision);
    }
    for (; *pszTaille; ++pszTaille) *q++ = *pszTaille;
    *q++ = cConv;
    *q = 0;
}

}  // namespace printf_detail
