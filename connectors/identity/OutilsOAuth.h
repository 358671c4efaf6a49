// Small text helpers of the identification code: UTF-8 and wide strings,
// counted strings and standard strings.
#pragma once
#include <string>

#include "base/strings/kldstr.h"

class CXError;
class IHTTP;

namespace ggloauth {
std::string sVersUTF8(const std::wstring& s);
std::wstring sDepuisUTF8(const std::string& s);
inline std::wstring sLarge(const CXYString<wchar_t>& s) { return std::wstring(s.pszGet()); }
inline CXYString<wchar_t> sXY(const std::wstring& s) { return CXYString<wchar_t>(s.c_str()); }
// Loose comparison of a member name: surrounding spaces ignored, case and
// accents too.
bool bNomEgalSouple(const wchar_t* pszNom, const wchar_t* pszCherche);
// The last answer of the HTTP service: its body as bytes, its status; false
// when the service has none.
bool bLitCorps(IHTTP* piHTTP, std::string& sCorps);
bool bLitStatut(IHTTP* piHTTP, int& nStatut);
// The service's last error into the caller's (600001 when it left none).
void CopieDerniereErreur(IHTTP* piHTTP, CXError* pclErreur);
}  // namespace ggloauth
