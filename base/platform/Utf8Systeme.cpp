#include "base/platform/detail/Utf8Systeme.h"

#include <cstdint>

namespace kvsys {

std::string sVersUTF8(const wchar_t* psz) {
    std::string s;
    if (psz == nullptr) return s;
    for (; *psz != 0; ++psz) {
        uint32_t c = static_cast<uint32_t>(*psz);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

std::wstring sDepuisUTF8(const char* psz, size_t n) {
    std::wstring s;
    const auto* p = reinterpret_cast<const unsigned char*>(psz);
    size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        int nSuite = 0;
        uint32_t c = b;
        uint32_t nMin = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            nSuite = 1, c = b & 0x1F, nMin = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            nSuite = 2, c = b & 0x0F, nMin = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            nSuite = 3, c = b & 0x07, nMin = 0x10000;
        }
        // The sequence's last byte must lie inside the text.
        bool bValide = nSuite > 0 && i + static_cast<size_t>(nSuite) < n;
        for (int k = 1; bValide && k <= nSuite; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) bValide = false;
            else c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (bValide && (c < nMin || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) bValide = false;
        if (nSuite > 0 && bValide) {
            s += static_cast<wchar_t>(c);
            i += static_cast<size_t>(nSuite) + 1;
        } else {
            s += static_cast<wchar_t>(b);
            ++i;
        }
    }
    return s;
}

}  // namespace kvsys
