// Internal to the filters (Filter.cpp, PreFilter.cpp): the comparison of
// table and column names.
#pragma once
#include "base/text/STRLocale.h"

namespace filter_detail {

// Two names equal the way the data layer compares them; a null name equals
// none.
inline bool bMemeNom(const wchar_t* a, const wchar_t* b) { return a && b && STR_nCompareW(a, b, 3) == 0; }

}  // namespace filter_detail
