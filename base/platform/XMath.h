// Number and text helpers named after their Windows run-time namesakes
// (itoa family, wcsset ...), plus two numeric helpers of the library's own
// (prime test, rounding to a number of decimals).
#pragma once
#include <cstddef>
#include <cstdint>

class CXMath {
public:
    // Prime test by trial division; 1 counts as prime, 0 does not.
    static bool bEstPremier(unsigned long n);
    // x rounded to `digits` decimals (none for digits <= 0), halves away from
    // zero. Values too large to carry a fraction at that scale come back
    // unchanged; NaN stays NaN.
    static double dRound(double x, int digits);
};

// Decimal digits of n (1 for 0, 10 at most).
int nNbDigitInNumber(unsigned n);

// Integer to text in `base` (2 to 36, digits above 9 in lower case), a '-'
// before the magnitude of a negative signed value. `out` must hold
// ITOA_BUFFER_SIZE characters: the longest text (a 64-bit value in base 2
// with its sign and terminator) never needs more, and nothing past the
// terminator is written. A base outside 2-36 writes an empty text. A null
// `out` writes nothing and is returned as it is.
constexpr int ITOA_BUFFER_SIZE = 66;

void ultoa(unsigned long value, char* out, int base);
char* ltoa(long value, char* out, int base);
char* itoa(int value, char* out, int base);
void ui64toa(uint64_t value, char* out, int base);
char* i64toa(int64_t value, char* out, int base);
wchar_t* ultow(unsigned long value, wchar_t* out, int base);
wchar_t* ltow(long value, wchar_t* out, int base);
wchar_t* itow(int value, wchar_t* out, int base);
wchar_t* ui64tow(uint64_t value, wchar_t* out, int base);
wchar_t* i64tow(int64_t value, wchar_t* out, int base);

// Reads hexadecimal digits (either case) from the start of the text; `count`
// receives the number of digits read. More than 8 digits keep the low 32
// bits. A null text reads nothing.
int nGetEntierHexa(const char* text, int& count);
int nGetEntierHexa(const wchar_t* text, int& count);
// The value of exactly four hexadecimal characters; -1 when one of them (the
// terminator included) is not a hexadecimal digit.
int nGetEntierHexa4(const wchar_t* text);

// First occurrence of the needle in the haystack; null when either is empty
// or the haystack is shorter.
void* xmemmem(const void* haystack, size_t nLength, const void* needle, size_t nNeedleLength);
// Length of the text, n at most.
size_t xstrnlen(const char* text, size_t n);
size_t xwcsnlen(const wchar_t* text, size_t n);

// In-place case changes; return the text. The 8-bit forms use the platform's
// tolower/toupper on each byte, the wide forms towlower/towupper.
char* my_strlwrA(char* text);
char* my_struprA(char* text);
wchar_t* my_strlwrW(wchar_t* text);
wchar_t* my_struprW(wchar_t* text);

// Sets every character up to the terminator to c; returns the text.
wchar_t* wcsset(wchar_t* text, wchar_t c);
// Sets the first n characters to c, whether or not the text is that long.
wchar_t* wcsnset(wchar_t* text, wchar_t c, size_t n);
