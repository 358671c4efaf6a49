// Internal to the filters (Filter.cpp, PreFilter.cpp): the comparison of
// table and column names.
#pragma once
#include <cwchar>

#include "base/text/STRLocale.h"

namespace filter_detail {

// An ASCII letter, digit or underscore: no comparison that ignores case and
// accents makes two of them apart equal, nor one of them equal to nothing.
inline bool bLettreAscii(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// Two names equal the way the data layer compares them (without regard to
// case and accents); a null name equals none. The same text (often the same
// shared name), and two names first apart by ASCII letters or digits, are
// settled without the locale's comparison.
inline bool bMemeNom(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return false;
    if (a == b) return true;
    for (const wchar_t *x = a, *y = b;; ++x, ++y) {
        if (*x == *y) {
            if (!*x) return true;
            continue;
        }
        if ((*x | 0x20) == (*y | 0x20) && (*x | 0x20) >= L'a' && (*x | 0x20) <= L'z') continue;
        const bool bLettreX = bLettreAscii(*x), bLettreY = bLettreAscii(*y);
        if ((bLettreX || !*x) && (bLettreY || !*y)) return false;
        break;
    }
    return STR_nCompareW(a, b, 3) == 0;
}

}  // namespace filter_detail
