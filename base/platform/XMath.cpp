#include "base/platform/XMath.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <cwctype>

bool CXMath::bEstPremier(unsigned long n) {
    if (n == 2) return true;
    if (n % 2 == 0) return false;
    if (n < 9) return true;
    for (unsigned long d = 3; d <= n / d; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

double CXMath::dRound(double x, int digits) {
    if (std::isnan(x)) return x;
    double factor = digits > 0 ? std::pow(10.0, digits) : 1.0;
    double scaled = x * factor;
    // From 2^52 on, a double holds no fraction: the value is already rounded
    // at this scale (and the scaling may have overflowed to infinity).
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return x;
    // Same rule as the historical 32-bit form (add a half away from zero,
    // then truncate), carried out in double so that no range is lost.
    double r = std::trunc(scaled + (x < 0 ? -0.5 : 0.5));
    return r / factor;
}

int nNbDigitInNumber(unsigned n) {
    int k = 1;
    while (n >= 10) {
        n /= 10;
        ++k;
    }
    return k;
}

namespace {
// Writes the digits of the magnitude (with a sign when asked) into out,
// which holds ITOA_BUFFER_SIZE characters.
template <typename T>
T* Ecrit(uint64_t magnitude, bool bNegatif, T* out, int base) {
    if (!out) return out;
    if (base < 2 || base > 36) {
        out[0] = 0;
        return out;
    }
    T tmp[ITOA_BUFFER_SIZE];
    int n = 0;
    do {
        unsigned d = static_cast<unsigned>(magnitude % static_cast<unsigned>(base));
        tmp[n++] = static_cast<T>(d < 10 ? '0' + d : 'a' + (d - 10));
        magnitude /= static_cast<unsigned>(base);
    } while (magnitude != 0);
    int k = 0;
    if (bNegatif) out[k++] = '-';
    while (n > 0) out[k++] = tmp[--n];
    out[k] = 0;
    return out;
}

template <typename T>
T* EcritSigne(int64_t value, T* out, int base) {
    // The magnitude of the smallest value does not fit its own type.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return Ecrit(magnitude, value < 0, out, base);
}

int HexDigit(unsigned c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

template <typename T>
int LitHexa(const T* text, int& count) {
    count = 0;
    if (!text) return 0;
    unsigned value = 0;
    for (;; ++count) {
        int d = HexDigit(static_cast<unsigned>(text[count]));
        if (d < 0) break;
        value = (value << 4) | static_cast<unsigned>(d);
    }
    return static_cast<int>(value);
}
}  // namespace

void ultoa(unsigned long value, char* out, int base) { Ecrit(value, false, out, base); }
char* ltoa(long value, char* out, int base) { return EcritSigne(value, out, base); }
char* itoa(int value, char* out, int base) { return EcritSigne(value, out, base); }
void ui64toa(uint64_t value, char* out, int base) { Ecrit(value, false, out, base); }
char* i64toa(int64_t value, char* out, int base) { return EcritSigne(value, out, base); }
wchar_t* ultow(unsigned long value, wchar_t* out, int base) { return Ecrit(value, false, out, base); }
wchar_t* ltow(long value, wchar_t* out, int base) { return EcritSigne(value, out, base); }
wchar_t* itow(int value, wchar_t* out, int base) { return EcritSigne(value, out, base); }
wchar_t* ui64tow(uint64_t value, wchar_t* out, int base) { return Ecrit(value, false, out, base); }
wchar_t* i64tow(int64_t value, wchar_t* out, int base) { return EcritSigne(value, out, base); }

int nGetEntierHexa(const char* text, int& count) { return LitHexa(text, count); }
int nGetEntierHexa(const wchar_t* text, int& count) { return LitHexa(text, count); }

int nGetEntierHexa4(const wchar_t* text) {
    if (!text) return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        int d = HexDigit(static_cast<unsigned>(text[i]));
        if (d < 0) return -1;  // also stops at a terminator: nothing is read past it
        value = (value << 4) | d;
    }
    return value;
}

void* xmemmem(const void* haystack, size_t nLength, const void* needle, size_t nNeedleLength) {
    if (nNeedleLength == 0 || nLength == 0 || nLength < nNeedleLength) return nullptr;
    const unsigned char* h = static_cast<const unsigned char*>(haystack);
    const unsigned char* p = static_cast<const unsigned char*>(needle);
    if (nNeedleLength == 1) return const_cast<void*>(std::memchr(h, p[0], nLength));
    // Each candidate is tested on the needle's second byte first. When the
    // needle's first two bytes are equal, a mismatch there also rules out the
    // next position; when they differ, a match there rules it out.
    const bool bPaire = p[0] == p[1];
    const size_t nDernier = nLength - nNeedleLength;
    size_t i = 0;
    while (i <= nDernier) {
        if (h[i + 1] != p[1]) {
            i += bPaire ? 2 : 1;
            continue;
        }
        if (std::memcmp(h + i + 2, p + 2, nNeedleLength - 2) == 0 && h[i] == p[0])
            return const_cast<unsigned char*>(h + i);
        i += bPaire ? 1 : 2;
    }
    return nullptr;
}

size_t xstrnlen(const char* text, size_t n) {
    size_t k = 0;
    while (k < n && text[k]) ++k;
    return k;
}

size_t xwcsnlen(const wchar_t* text, size_t n) {
    size_t k = 0;
    while (k < n && text[k]) ++k;
    return k;
}

char* my_strlwrA(char* text) {
    for (char* p = text; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}

char* my_struprA(char* text) {
    for (char* p = text; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

wchar_t* my_strlwrW(wchar_t* text) {
    for (wchar_t* p = text; *p; ++p) *p = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p)));
    return text;
}

wchar_t* my_struprW(wchar_t* text) {
    for (wchar_t* p = text; *p; ++p) *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
    return text;
}

wchar_t* wcsset(wchar_t* text, wchar_t c) {
    for (wchar_t* p = text; *p; ++p) *p = c;
    return text;
}

wchar_t* wcsnset(wchar_t* text, wchar_t c, size_t n) {
    for (size_t i = 0; i < n; ++i) text[i] = c;
    return text;
}
