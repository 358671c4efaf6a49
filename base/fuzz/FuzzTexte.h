// Texts the fuzz targets take from their input: wide characters as 16-bit
// little-endian units, up to the first zero unit (an odd last byte is left).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline std::wstring sFuzzLarge(const uint8_t* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i + 1 < n; i += 2) {
        const wchar_t c = static_cast<wchar_t>(p[i] | p[i + 1] << 8);
        if (c == 0) break;
        s += c;
    }
    return s;
}
