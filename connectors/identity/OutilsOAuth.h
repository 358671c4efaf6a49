// Small text helpers of the identification code: UTF-8 and wide strings,
// counted strings and standard strings.
#pragma once
#include <string>

#include "base/strings/kldstr.h"

namespace ggloauth {
std::string sVersUTF8(const std::wstring& s);
std::wstring sDepuisUTF8(const std::string& s);
inline std::wstring sLarge(const CXYString<wchar_t>& s) { return std::wstring(s.pszGet()); }
inline CXYString<wchar_t> sXY(const std::wstring& s) { return CXYString<wchar_t>(s.c_str()); }
// Loose comparison of a member name: surrounding spaces ignored, case and
// accents too.
bool bNomEgalSouple(const wchar_t* pszNom, const wchar_t* pszCherche);
}  // namespace ggloauth
