// Internal to the statements and the areas above them (requetes, operandes,
// correcteurs): the comparison of table, column and alias names.
#pragma once
#include <cwchar>

namespace requetes_detail {

// Two names equal without regard to case; a null name is the empty one.
inline bool bEgal(const wchar_t* a, const wchar_t* b) { return ::wcscasecmp(a ? a : L"", b ? b : L"") == 0; }

}  // namespace requetes_detail
