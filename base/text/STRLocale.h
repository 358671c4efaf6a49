// The layer over the virtual machine's locale service (IInfoLocale) through
// which every module folds case and accents and compares text, so that all
// of them agree with the virtual machine for the application's language. The
// functions pick the locale identifier and flags and hand the work to the
// service; the library's own algorithms are the numeric-aware comparison,
// the option-driven comparison of the language and the Latin-1 fast compare.
// The service pointer (CInformationDLL::ms_piInfoLocale) is read at each
// call and must be set first; only STR_nGetCurrentCodePage tolerates its
// absence. Included by STR.h.
#pragma once

class IInfoLocale;

// Flag of the mapping and comparison functions that selects the service's
// current locale identifier instead of the function's default one; it is not
// passed on to the service.
constexpr unsigned int STR_FLAG_LOCALE_COURANTE = 0x10000000;
// Added by every lexicographic comparison.
constexpr unsigned int STR_FLAG_LEXICO = 0x20000000;
// Added by STR_nCompareA to every 8-bit comparison.
constexpr unsigned int STR_FLAG_ANSI = 0x40000000;

// Options of the language's comparisons (STR_PrepareChaine*, *ChaineCompare*).
enum : int {
    STR_OPT_SANS_ESPACES_COTES = 0x001,  // trim white space at both ends
    STR_OPT_SANS_PONCTUATION = 0x002,    // ignore white space and punctuation
    STR_OPT_SANS_ACCENT = 0x004,         // ignore accents
    STR_OPT_ORDRE_LOCALE = 0x008,        // the locale's order, not the codes
    STR_OPT_SANS_CASSE = 0x010,          // ignore case (fold to upper case)
    STR_OPT_SANS_CASSE2 = 0x020,         // the same
    STR_OPT_MINUSCULE = 0x040,           // ignore case by folding to lower case
    STR_OPT_NUMERIQUE = 0x080,           // runs of digits compare by value
    STR_OPT_SANS_ESPACES_INTERNES = 0x100,  // drop white space inside the text
};

// ---------------------------------------------------------------------------
// Access to the service

IInfoLocale* STR_piGetInfoLocale();
// The current ANSI code page, 0 without a locale service.
int STR_nGetCurrentCodePage();
unsigned int STR_nGetCurrentLCID();
unsigned int STR_nGetSafeCurrentLCID();
// The character-set change mode, 127 reported as 0; the Interne form as it is.
int STR_nGetCurrentChangeCharset();
int STR_nGetCurrentChangeCharsetInterne();
// The service object to use for a run of calls (a sort, a search): fetch it
// once and hand it to the STRG_ functions.
IInfoLocale& STRG_riPrepareInfoLocalePourAppelsMultiples();

// ---------------------------------------------------------------------------
// Case mapping, in place, character by character. The Buff forms take
// exactly n characters, zeros included. The 8-bit forms map under 0x0400,
// the wide ones under the service's own locale. Return s.
char* STR_ToUpper(char* s);
wchar_t* STR_ToUpper(wchar_t* s);
char* STR_ToUpperBuff(char* s, int n);
wchar_t* STR_ToUpperBuff(wchar_t* s, int n);
char* STR_ToLower(char* s);
wchar_t* STR_ToLower(wchar_t* s);
char* STR_ToLowerBuff(char* s, int n);
wchar_t* STR_ToLowerBuff(wchar_t* s, int n);

// Maps n characters of src (-1: up to the terminator) into dst (cap
// characters) with the mapping flags (0x001 upper case, 0x002 accents
// removed, 0x004 white space and punctuation dropped, 0x100 lower case),
// under 0x040C, or under the current locale identifier with flag 0x10000000
// (cleared before the call). Returns the service's count: the characters
// written, or with a null dst (cap 0) the number needed; no terminator is
// written. dst may be src for an in-place mapping. 0 without a locale service.
int STR_nMapStringEx(unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nMapStringEx(unsigned int flags, char* dst, int cap, const char* src, int n);
// The same under the given locale identifier, or under the language of a
// Windows character set; flags are passed as given.
int STR_nMapStringEx_LCID(unsigned int lcid, unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nMapStringEx_LCID(unsigned int lcid, unsigned int flags, char* dst, int cap, const char* src, int n);
int STR_nMapStringEx_Charset(int charset, unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nMapStringEx_Charset(int charset, unsigned int flags, char* dst, int cap, const char* src, int n);
// The count the mapping needs under 0x040C, plus 1 for the terminator.
int STR_nGetMapStringLenEx(unsigned int flags, const wchar_t* src, int n);
int STR_nGetMapStringLenEx(unsigned int flags, const char* src, int n);
// A new malloc block holding the mapping of the whole of src, terminated.
// Returns the characters written; 0 with *out null when memory runs out
// (*out is a valid empty text when the mapping is empty).
int STR_nCreateMapString(unsigned int flags, wchar_t** out, const wchar_t* src);
int STR_nCreateMapString(unsigned int flags, char** out, const char* src);
// The standard form of s (upper case without accents, flags 0x003) in a new
// block; null for a null s. The x form throws std::bad_alloc, the other
// answers null when memory runs out.
wchar_t* STR_xpszCreateStandard(const wchar_t* s);
wchar_t* STR_pszCreateStandard(const wchar_t* s);
// One character under 0x040C (or the current locale with 0x10000000). Stores
// the mapped character when out is non-null; returns the count (0: the
// character maps to nothing).
int STR_nMapCharEx(unsigned int flags, wchar_t* out, wchar_t c);
int STR_nMapCharEx(unsigned int flags, char* out, char c);
int STR_nMapCharExANSI(unsigned int flags, char* out, char c);
int STR_nMapCharIgnoreCaseAccent(wchar_t* out, wchar_t c);
// Sort key of an 8-bit text under 0x040C, or the current locale when
// bCurrent is non-zero, or the language of a character set.
int STR_MapStringSortEx(char* dst, int cap, const char* src, int n, int bCurrent);
int STR_MapStringSortEx_Charset(int charset, char* dst, int cap, const char* src, int n);
// True when c is white space or punctuation (maps to nothing with flags
// 0x004): 8-bit under 0x040C, wide under 0x0400.
bool STRG_bWhiteCharOrPunct(IInfoLocale& locale, char c);
bool STRG_bWhiteCharOrPunct(IInfoLocale& locale, wchar_t c);

// ---------------------------------------------------------------------------
// Comparisons: below 0, 0 or above 0 unless stated.

// Whole texts: with 0x10000000 under the current language (bit cleared),
// otherwise under 0x0400. The 8-bit form always adds 0x40000000.
int STR_nCompareW(const wchar_t* a, const wchar_t* b, unsigned int flags);
int STR_nCompareA(const char* a, const char* b, unsigned int flags);
// With case ignored (0x001 added); with accents ignored (0x002 added).
int STR_nUpCompareW(const wchar_t* a, const wchar_t* b, unsigned int flags);
int STR_nUpCompareA(const char* a, const char* b, unsigned int flags);
int STR_nAcCompare(const wchar_t* a, const wchar_t* b, unsigned int flags);
// Two nulls are equal, a null orders before any text.
int STR_nNullCompare(const wchar_t* a, const wchar_t* b, unsigned int flags);
// A null counts as the empty text.
int STR_nEmptyNullCompare(const wchar_t* a, const wchar_t* b, unsigned int flags);
// The first n characters of each (a null text counts as empty) under 0x040C,
// or the current locale with 0x10000000. Exactly -1, 0 or 1.
template <typename T>
int STR_nNCompare(const T* a, const T* b, int n, unsigned int flags);
int STR_nNullNCompare(const wchar_t* a, const wchar_t* b, int n, unsigned int flags);
// Under 0x040C with explicit lengths (-1: up to the terminator): 1 less,
// 2 equal, 3 greater.
template <typename T>
int __STR_CompareStringEx(unsigned int flags, const T* a, int la, const T* b, int lb);
// True when s begins with prefix, case and accents ignored.
bool STR_bDebut(const wchar_t* prefix, const wchar_t* s);
// First position of s where p matches with every character mapped to upper
// case; s when p is empty; null when p is longer than s.
wchar_t* STR_pszUpStrstr(const wchar_t* s, const wchar_t* p);

// One character each (or texts of explicit lengths) in the locale's order:
// under 0x0400, or the current locale with 0x10000000 (cleared); 0x20000000
// is added.
int STRG_nCompareCharLexico(IInfoLocale& locale, char a, char b, unsigned int flags);
int STRG_nCompareCharLexico(IInfoLocale& locale, wchar_t a, wchar_t b, unsigned int flags);
int STRG_nCompareStringLexico(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb,
                              unsigned int flags);
// Case and accents ignored (flags 0x003): under 0x0400 for wide characters,
// 0x040C for 8-bit ones. The character forms give exactly -1, 0 or 1.
int STRG_nCompareCharSouple(IInfoLocale& locale, wchar_t a, wchar_t b);
int STRG_nCompareCharSouple(IInfoLocale& locale, char a, char b);
int STRG_nCompareStringSouple(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb);
int STRG_nCompareStringSouple(IInfoLocale& locale, const char* a, int la, const char* b, int lb);

// Code page 1252 byte to its unaccented upper-case byte.
extern const unsigned char pToNoAccentUpper_Latin1[256];
// 8-bit texts through pToNoAccentUpper_Latin1, without the service; exactly
// -1, 0 or 1.
int STR_nCmpLogiqueAnsiFast(const char* a, const char* b);

// Runs of digits compare by numeric value ('file9' < 'file10'; with equal
// values, the text with more leading zeros first: '007' < '7'). With flag
// 0x20000000 the other characters compare in the locale's order (with these
// flags), otherwise by code. Lengths -1: up to the terminator.
int STRG_nCompareRespecteNumerique(IInfoLocale& locale, const char* a, int la, const char* b, int lb,
                                   unsigned int flags);
int STRG_nCompareRespecteNumerique(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb,
                                   unsigned int flags);

// The mapping flags that the language options select.
unsigned int OptionKL2FlagSTR(int options);
// Writes the prepared form of n characters of src (-1: up to the terminator)
// into dst (cap characters, terminator included): trimmed, mapped, with
// inner white space removed, as the options say. Returns its length.
int STR_PrepareChaineA(int options, const char* src, int n, char* dst, int cap);
int STR_PrepareChaineW(int options, const wchar_t* src, int n, wchar_t* dst, int cap);
// The language's option-driven comparison (lengths -1: up to the terminator).
int STRG_nChaineCompare(IInfoLocale& locale, const char* a, int la, const char* b, int lb, int options);
int STRG_nChaineCompare(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb, int options);
int STR_ChaineCompareA(const char* a, int la, const char* b, int lb, int options);
int STR_ChaineCompareW(const wchar_t* a, int la, const wchar_t* b, int lb, int options);

// ---------------------------------------------------------------------------
// Conversions that use the current code page (results freed with free).

// n bytes of src (-1: with the terminator); a null src gives a null out and true.
bool STR_CharToWChar_CurrentCharset(wchar_t** out, const char* src, unsigned int flags, int n);
wchar_t STR_CharToWChar_CurrentCharset(char b, unsigned int flags);
bool STR_WCharToChar_CurrentCharset(char** out, const wchar_t* src, int n);
