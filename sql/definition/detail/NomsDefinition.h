// Internal to the table definition statements (RequeteAlterTable.cpp,
// RequeteCreateTable.cpp, RequeteDrop.cpp): names as the statements compare
// and pass them.
#pragma once
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"

namespace definition_detail {

// Two names equal the way the data layer compares them; a null name is the
// empty one.
inline bool bMemeNom(const wchar_t* a, const wchar_t* b) { return STR_nCompareW(a ? a : L"", b ? b : L"", 3) == 0; }

// The text of a name; never null.
inline const wchar_t* psz(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

}  // namespace definition_detail
