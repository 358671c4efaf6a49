// Internal to the filters (Filter.cpp, PreFilter.cpp): the comparison of
// table and column names.
#pragma once
#include <cwchar>

#include "base/text/STRLocale.h"

namespace filter_detail {

// Two names equal the way the data layer compares them; a null name equals
// none. The same text (often the same shared name) is settled without the
// locale's comparison.
inline bool bMemeNom(const wchar_t* a, const wchar_t* b) {
    return a && b && (a == b || std::wcscmp(a, b) == 0 || STR_nCompareW(a, b, 3) == 0);
}

}  // namespace filter_detail
