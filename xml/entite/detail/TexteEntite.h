// The conversions of the XSD entities between the language's wide texts and
// the UTF-8 of the schemas.
#pragma once
#include <cstring>
#include <string>

#include "base/platform/UTF8.h"

// The UTF-8 form of a wide text; null gives the empty text.
inline std::string Utf8(const wchar_t* psz) {
    if (!psz) return {};
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    s.resize(n > 0 ? static_cast<size_t>(n) : 0);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// The wide text of all the bytes of a UTF-8 text.
inline std::wstring Large(const std::string& s) {
    std::wstring w(static_cast<size_t>(UTF8_nDecodedLength(s.c_str(), static_cast<int>(s.size()))), L'\0');
    const int n = UTF8_nDecode(s.c_str(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return w;
}

// The wide text of a UTF-8 text up to its terminator; null gives the empty
// text.
inline std::wstring Large(const char* psz) {
    if (!psz || !*psz) return {};
    const int nLong = static_cast<int>(std::strlen(psz));
    std::wstring w(static_cast<size_t>(UTF8_nDecodedLength(psz, nLong)), L'\0');
    const int n = UTF8_nDecode(psz, nLong, w.data(), static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return w;
}
