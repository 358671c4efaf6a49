/*
 * Converts between UTF-8 bytes and wide text with bit operations, without the locale. Each code
 * point takes one wchar_t; surrogate pairs are neither made nor joined.
 */
#include "host/services/HostTexte.h"

#include <cstdint>

namespace kvhost {

std::wstring sVersLarge(const std::string& s) {
    // Invalid or truncated sequences give '?' and decoding resumes at the next byte.
    std::wstring out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n counts the continuation bytes the lead byte announces, -1 for a byte that cannot lead.
        // For C3 A9, n is 1, cp starts at 3 and ends at 3 << 6 | 0x29 = 0xE9.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t cp = n <= 0 ? c : (c & (0x3F >> n));
        // Keeps s[i + k] inside the text.
        bool ok = n >= 0 && i + n < s.size() + 0;
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += L'?';
            // Only one byte is skipped: a text cut after E2 82 gives two '?'.
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += n + 1;
    }
    return out;
}

std::string sVersUTF8(const std::wstring& s) {
    std::string out;
    for (wchar_t wc : s) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) { out += static_cast<char>(0xC0 | (c >> 6)); out += static_cast<char>(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) {
            // 0x20AC gives E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else out += '?';
    }
    return out;
}

}  // namespace kvhost
