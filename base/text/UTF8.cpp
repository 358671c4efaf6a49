#include "base/text/UTF8.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {
int LongueurEncodee(wchar_t c) {
    uint32_t v = static_cast<uint32_t>(c);
    if (v < 0x80) return 1;
    if (v < 0x800) return 2;
    if (v < 0x10000) return 3;
    if (v <= 0x10FFFF) return 4;
    return 1;  // written as '?'
}

// Resolves a -1 count to the length with the terminator; false when the
// arguments give nothing to convert.
template <typename T>
bool bCompte(const T* s, int& n) {
    if (!s || n == 0 || n < -1) return false;
    if (n == -1) {
        size_t len;
        if constexpr (sizeof(T) == 1) len = std::strlen(s);
        else len = std::wcslen(s);
        if (len >= INT_MAX) return false;
        n = static_cast<int>(len) + 1;
    }
    return true;
}

// Reads one character at s[i] with n bytes in all; advances i. Returns false
// when a sequence is cut by the end of the input: c is then '?' and i is n.
bool bLitCaractere(const unsigned char* s, int n, int& i, wchar_t& c) {
    int k = UTF8_nDecodeChar(reinterpret_cast<const char*>(s + i), static_cast<size_t>(n - i), c);
    if (k == 0) {
        i = n;
        return false;
    }
    i += k;
    return true;
}
}  // namespace

int UTF8_nSequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    if (b < 0xFC) return 5;
    return 6;
}

int UTF8_nDecodeChar(const char* s, size_t nLeft, wchar_t& c) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    unsigned char b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b < 0xC0) {  // stray continuation byte
        c = L'?';
        return 1;
    }
    size_t len = static_cast<size_t>(UTF8_nSequenceLength(b));
    if (len > nLeft) {
        c = L'?';
        return 0;
    }
    static constexpr unsigned char kMasque[7] = {0, 0, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    uint32_t v = b & kMasque[len];
    size_t j = 1;
    for (; j < len; ++j) {
        unsigned char nb = p[j];
        if (nb == 0) break;  // the zero stays to be read as a character
        v = (v << 6) | (nb & 0x3F);
    }
    c = static_cast<wchar_t>(v);
    return static_cast<int>(j);
}

int UTF8_nEncodeChar(wchar_t c, char* out) {
    uint32_t v = static_cast<uint32_t>(c);
    if (v < 0x80) {
        out[0] = static_cast<char>(v);
        return 1;
    }
    if (v < 0x800) {
        out[0] = static_cast<char>(0xC0 | (v >> 6));
        out[1] = static_cast<char>(0x80 | (v & 0x3F));
        return 2;
    }
    if (v < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (v >> 12));
        out[1] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (v & 0x3F));
        return 3;
    }
    if (v <= 0x10FFFF) {
        out[0] = static_cast<char>(0xF0 | (v >> 18));
        out[1] = static_cast<char>(0x80 | ((v >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (v & 0x3F));
        return 4;
    }
    out[0] = '?';
    return 1;
}

int UTF8_nEncodedLength(const wchar_t* s, int n) {
    if (!bCompte(s, n)) return 0;
    long long total = 0;
    for (int i = 0; i < n; ++i) total += LongueurEncodee(s[i]);
    return total > INT_MAX ? 0 : static_cast<int>(total);
}

int UTF8_nEncode(const wchar_t* s, int n, char* out, int cap) {
    if (!out || cap == 0) return UTF8_nEncodedLength(s, n);
    if (cap < 0 || !bCompte(s, n)) return 0;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (LongueurEncodee(s[i]) > cap - k) break;  // whole sequences only
        k += UTF8_nEncodeChar(s[i], out + k);
    }
    return k;
}

int UTF8_nDecodedLength(const char* s, int n) {
    if (!bCompte(s, n)) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    int k = 0;
    for (int i = 0; i < n;) {
        wchar_t c;
        bLitCaractere(p, n, i, c);
        ++k;
    }
    return k;
}

int UTF8_nDecode(const char* s, int n, wchar_t* out, int cap) {
    if (!out || cap == 0) return UTF8_nDecodedLength(s, n);
    if (cap < 0 || !bCompte(s, n)) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    int k = 0;
    for (int i = 0; i < n && k < cap;) {
        wchar_t c;
        bLitCaractere(p, n, i, c);
        out[k++] = c;
    }
    return k;
}
