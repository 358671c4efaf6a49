// The module's version stamp: a wide text that tools find by its marker and
// may patch in place; its product letter selects the framework language.
// Beside it, small text helpers of the same origin: comparison of module
// version texts (numbers by value), integer and floating-point texts written
// into the caller's buffer, and heap copies between 8-bit and wide texts.
#pragma once

// "VersionVI: " + 10-character code + zero + "x  " + zero.
extern wchar_t gszVersionVI[26];

// The version code (the stamp after its marker), read-only or writable.
const wchar_t* pszGetVersionVI();
wchar_t* pszGetVersionVIModifiable();
// The character at nIndex of the version code (0 to 9; 10 is its zero).
wchar_t cGetDansVersionVI(long nIndex);
// The whole stamp, marker included.
const wchar_t* pszGetMarqueEtVersionVI();

// Compares two version texts, embedded numbers by value ('9.00A' < '10.0'),
// the other characters in the locale's order; a null text counts as empty.
// Below 0, 0 or above 0.
int nCompareVersionModule(const wchar_t* a, const wchar_t* b);
int nCompareVersionModuleA(const char* a, const char* b);

// x with nDigits significant digits as the platform's gcvt writes it in the
// C locale (at most 17 digits are used; the decimal point is always '.',
// whatever locale the process has set), widened through code page 1252 into
// pszOut, which must hold 32 characters. Returns pszOut.
wchar_t* _wgcvt(double x, int nDigits, wchar_t* pszOut);

// n in base nBase (2 to 36; digits '0'-'9' then 'a'-'z'), a '-' before the
// magnitude of a negative signed value; 0 gives "0". pszOut must hold 66
// characters (ITOA_BUFFER_SIZE). A base outside 2-36 writes an empty text.
// Return pszOut.
wchar_t* _ui64towZta(unsigned long n, wchar_t* pszOut, int nBase);
char* _ui64toaZta(unsigned long n, char* pszOut, int nBase);
wchar_t* _i64towZta(long n, wchar_t* pszOut, int nBase);
char* _i64toaZta(long n, char* pszOut, int nBase);

// A new zero-filled 8-bit block (free) of n+1 bytes (n = -1: the length of s)
// holding s converted to code page 1252 (nothing past the terminator of s is
// read). Null when memory runs out.
char* pszXSTR2CSTR(const wchar_t* s, int n);
// A new wide text (STR_Delete) holding n bytes of s (-1: up to the
// terminator) converted from nCodePage; a null or empty s, or a conversion
// that fails, gives an empty text. Null only when memory runs out.
wchar_t* pszCSTR2XSTR(const char* s, int n, int nCodePage);
// New wide copies of s: the whole text when n <= 0, else its first n
// characters. Null for a null s or when memory runs out.
wchar_t* pszXSTR2WSTR(const wchar_t* s, long n);
wchar_t* pszWSTR2XSTR(const wchar_t* s, long n, int);
