// What the document area's objects share: the conversions between the wide
// texts of the language and libxml2's UTF-8, and the module's errors.
#pragma once
#include <string>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "xml/document/TexteLarge.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// The UTF-8 form of a wide text; null gives the empty text.
inline std::string sUTF8(const wchar_t* psz) {
    if (!psz || !*psz) return {};
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return s;
}

// The wide text of nLongueur bytes of UTF-8 (-1: up to the terminator); null
// gives the empty text.
inline CXYString<wchar_t> sLarge(const char* psz, int nLongueur = -1) {
    if (!psz || nLongueur == 0 || (nLongueur < 0 && !*psz)) return {};
    if (nLongueur < 0) return sLargeDepuisUTF8(psz);
    const std::string sCopie(psz, static_cast<size_t>(nLongueur));
    return sLargeDepuisUTF8(sCopie.c_str());
}
// A text of libxml2 (xmlChar).
inline CXYString<wchar_t> sLarge(const unsigned char* psz) { return sLarge(reinterpret_cast<const char*>(psz)); }

// The module's error nCode, without arguments.
inline void Erreur(CXError* pclErreur, unsigned nCode) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode);
}
