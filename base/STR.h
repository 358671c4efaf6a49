// Zero-terminated string functions of the base library, and the thin layer
// over the virtual machine's locale service (IInfoLocale) through which every
// module folds case and accents and compares text, so that all of them agree
// with the virtual machine. The locale service pointer is read at each call
// (CInformationDLL::ms_piInfoLocale) and must be set before these functions
// are used; only STR_nGetCurrentCodePage tolerates its absence.
#pragma once

class IInfoLocale;

// Flag of the mapping and comparison functions that selects the service's
// current locale identifier instead of the function's default one; it is not
// passed on to the service.
constexpr unsigned int STR_FLAG_LOCALE_COURANTE = 0x10000000;

// The current ANSI code page of the locale service, 0 without a service.
int STR_nGetCurrentCodePage();

// The service object to use for a run of calls (a sort, a search): fetch it
// once and hand it to the STRG_ functions.
IInfoLocale& STRG_riPrepareInfoLocalePourAppelsMultiples();

// One character each, ignoring case and accents (flags 0x003): under 0x0400
// for wide characters, 0x040C for 8-bit ones. Exactly -1, 0 or 1.
int STRG_nCompareCharSouple(IInfoLocale& locale, wchar_t a, wchar_t b);
int STRG_nCompareCharSouple(IInfoLocale& locale, char a, char b);

// Maps n characters of src (-1: up to the terminator) into dst (cap
// characters) with the mapping flags (0x001 upper case, 0x002 accents
// removed, 0x004 white space and punctuation dropped, 0x100 lower case),
// under 0x040C, or under the current locale identifier with flag 0x10000000
// (cleared before the call). Returns the service's count: the characters
// written, or with a null dst (cap 0) the number needed; no terminator is
// written. dst may be src for an in-place mapping. 0 without a locale service.
int STR_nMapStringEx(unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nMapStringEx(unsigned int flags, char* dst, int cap, const char* src, int n);
