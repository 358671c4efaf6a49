// Texts the fuzz targets take from their input: wide characters as 16-bit
// little-endian units, up to the first zero unit (an odd last byte is left).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::wstring sFuzzLarge(const uint8_t* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i + 1 < n; i += 2) {
        const wchar_t c = static_cast<wchar_t>(p[i] | p[i + 1] << 8);
        if (c == 0) break;
        s += c;
    }
    return s;
}

// The text of an input whose first byte chooses its form: bit 0 set, wide
// characters (sFuzzLarge) from the second byte; clear, one byte a character
// from the second byte up to the first zero byte.
inline std::wstring sFuzzTexteSelonPremierOctet(const uint8_t* p, size_t n) {
    if (n == 0) return {};
    if (p[0] & 1) return sFuzzLarge(p + 1, n - 1);
    std::wstring s;
    for (size_t i = 1; i < n && p[i]; ++i) s += static_cast<wchar_t>(p[i]);
    return s;
}

// Texts of one byte a character (zero bytes left out) separated by the
// byte 1, into asPartie[0] to asPartie[nParties - 1]; the last takes the
// rest, separators included.
inline void FuzzParties(const uint8_t* p, size_t n, std::wstring* asPartie, int nParties) {
    int nPartie = 0;
    for (size_t i = 0; i < n; i++) {
        const wchar_t c = p[i];
        if (c == 1 && nPartie < nParties - 1) {
            ++nPartie;
            continue;
        }
        if (c != 0) asPartie[nPartie] += c;
    }
}

// A text cut at each separator (every separator makes one more part, so an
// empty text gives one empty part).
inline std::vector<std::wstring> tabFuzzDecoupe(const std::wstring& s, wchar_t cSeparateur) {
    std::vector<std::wstring> tab(1);
    for (wchar_t c : s)
        if (c == cSeparateur)
            tab.emplace_back();
        else
            tab.back() += c;
    return tab;
}
