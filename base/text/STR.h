// Zero-terminated string functions of the base library: heap copies and
// concatenations, copies into fixed-size buffers that never overflow them,
// searches, trimming and padding, character classes, code page 1252 and 7-bit
// conversions, conversions between any code page and wide text, and the
// upper-bound estimate of a printf result. They keep no state and never
// consult the locale service; the locale-aware comparisons and case mapping
// are in STRLocale.h, included here so that one header gives the whole
// string library.
//
// Widths: a name ending in A takes 8-bit texts, one ending in W or without an
// ending takes wide texts (4-byte code points). Lengths and capacities count
// characters (bytes for 8-bit texts); a capacity includes the terminator's
// place. Heap results come from malloc and are freed with STR_Delete,
// STR_DeleteA or STR_DeleteW (or free). Names beginning with STR_x allocate
// through the throwing allocator (std::bad_alloc); the others answer null
// (or false) when memory runs out and leave their inputs untouched.
#pragma once
#include <cstdarg>

#include "base/text/STRCP1252.h"
#include "base/text/STRLocale.h"

// ---------------------------------------------------------------------------
// Heap texts

// A block for n characters and the terminator, not initialised.
wchar_t* STR_xpszCreate(int n);
wchar_t* STR_pszCreate(int n);
wchar_t* STR_pszCreateW(int n);
char* STR_pszCreateA(int n);
template <typename T>
T* STRG_pszCreate(int n);

// Copies of s. A null s gives a null result.
wchar_t* STR_xpszCreate(const wchar_t* s);
char* STR_xpszCreateA(const char* s);
wchar_t* STR_pszCreate(const wchar_t* s);
wchar_t* STR_pszCreateW(const wchar_t* s);
char* STR_pszCreateA(const char* s);
// Copy of a wide text that may lie at an address not aligned to 4 bytes
// (texts inside packed records).
wchar_t* STR_pszCreateW_UNALIGNED(const void* s);

// The first n characters of s, the block zero-filled after s when s is
// shorter (nothing past its terminator is read), terminated after n
// characters. A null s counts as empty; a negative n as 0.
wchar_t* STR_xpszCreate(int n, const wchar_t* s);
wchar_t* STR_pszCreate(int n, const wchar_t* s);
wchar_t* STR_pszCreateW(int n, const wchar_t* s);
char* STR_pszCreateA(int n, const char* s);
wchar_t* STR_pszCreateW_UNALIGNED(int n, const void* s);

// a followed by b (a null text counts as empty).
wchar_t* STR_xpszCreate(const wchar_t* a, const wchar_t* b);
wchar_t* STR_pszCreateW(const wchar_t* a, const wchar_t* b);
char* STR_pszCreateA(const char* a, const char* b);
// a, b and c in that order; a, "." and b.
wchar_t* STR_xpszConcat(const wchar_t* a, const wchar_t* b, const wchar_t* c);
wchar_t* STR_pszConcat(const wchar_t* a, const wchar_t* b, const wchar_t* c);
wchar_t* STR_xpszConcatPoint(const wchar_t* a, const wchar_t* b);
wchar_t* STR_pszConcatPoint(const wchar_t* a, const wchar_t* b);

// Resizes the block *p to n characters (n includes the terminator's place;
// at least one is kept). STR_xResize returns and stores the new block; the
// STR_b forms return false and leave *p unchanged on failure.
wchar_t* STR_xResize(wchar_t** p, int n);
bool STR_bResizeW(wchar_t** p, int n);
bool STR_bResizeA(char** p, int n);

// Stores a new copy of s in *p and frees the old block (s may point into it:
// the copy is made first). A null s leaves *p null. STR_bRedefine returns
// false, *p unchanged, when the copy cannot be made.
void STR_xRedefine(wchar_t** p, const wchar_t* s);
bool STR_bRedefine(wchar_t** p, const wchar_t* s);

// Free a block; null is allowed.
void STR_Delete(void* p);
void STR_DeleteW(wchar_t* p);
void STR_DeleteA(char* p);

// ---------------------------------------------------------------------------
// Bounded copies into a caller's buffer of cap characters (terminator
// included). A null src counts as empty; a cap of 0 or below writes nothing.

// Copies min(length of src, n, cap-1) characters and terminates; n = -1 means
// the whole of src, any other n below 1 copies nothing (dst becomes empty).
// Returns the number copied.
int STR_nCopyW(wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nCopy(wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nCopyA(char* dst, int cap, const char* src, int n);
// The same copy at the end of dst's current text, with the capacity that
// remains; returns the number appended (0 when dst already fills cap).
int STR_nCatW(wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nCat(wchar_t* dst, int cap, const wchar_t* src, int n);
int STR_nCatA(char* dst, int cap, const char* src, int n);
// Copies src whole when it fits and returns its length; otherwise copies
// cap-1 characters, terminates and returns cap-1.
int STR_nCut(wchar_t* dst, int cap, const wchar_t* src);
int STR_nCut(char* dst, int cap, const char* src);
int STR_nCatCut(wchar_t* dst, int cap, const wchar_t* src);
// Length of s counted up to max at most; 0 for a null s or max below 1.
int STR_nLenW(const wchar_t* s, int max);
int STR_nLen(const wchar_t* s, int max);
int STR_nLenA(const char* s, int max);

// ---------------------------------------------------------------------------
// Searches: the result points into the searched text; null means not found.

// First occurrence of p starting within the first n-len(p)+1 positions of s
// (n characters of s must be readable; terminators are not special); s when
// p is null or empty.
wchar_t* STR_pszStrnstr(const wchar_t* s, const wchar_t* p, int n);
// First occurrence of p lying wholly within the first n bytes of s and before
// its terminator; s when p is empty. The i form ignores ASCII case.
char* STR_strnstrA(const char* s, const char* p, int n);
char* STR_strnistrA(const char* s, const char* p, int n);
// First occurrence of p ignoring case as wcsncasecmp does; s when p is empty.
wchar_t* STR_StrIStr(const wchar_t* s, const wchar_t* p);
// Last character of s that belongs to set; null when set is empty.
wchar_t* STRRPBRK(const wchar_t* s, const wchar_t* set);
// Last occurrence of p starting at or before index last, searching backwards;
// null when last is negative. An index past the end of s counts as its end.
char* STRRSTRA(const char* s, int last, const char* p);
wchar_t* STRRSTRW(const wchar_t* s, int last, const wchar_t* p);
wchar_t* STRRSTR(const wchar_t* s, int last, const wchar_t* p);
// Last occurrence of c at or before index last; null when last is negative.
char* strrchr(const char* s, int last, char c);
wchar_t* wcsrchr(const wchar_t* s, int last, wchar_t c);
// True when s contains a space (U+0020); false for null or empty.
bool STR_bContainSpace(const wchar_t* s);

// ---------------------------------------------------------------------------
// Trimming, padding and shortening, in place (a null text is left alone).
// White space is the platform's isspace (byte taken unsigned) or iswspace.

void STR_SuppressRightSpaces(char* s);
void STR_SuppressRightSpaces(wchar_t* s);
void STR_SuppressLeftSpaces(char* s);
void STR_SuppressLeftSpaces(wchar_t* s);
void STR_SuppressSideSpaces(char* s);
void STR_SuppressSideSpaces(wchar_t* s);
void STR_SuppressAllSpacesA(char* s);
void STR_SuppressAllSpacesW(wchar_t* s);
// Remove the run of c at the end, at the start, or both (trailing first).
void STR_SuppressRightCar(char* s, char c);
void STR_SuppressRightCar(wchar_t* s, wchar_t c);
void STR_SuppressLeftCar(char* s, char c);
void STR_SuppressLeftCar(wchar_t* s, wchar_t c);
void STR_SuppressSideCar(wchar_t* s, wchar_t c);
// Pads s with c, or cuts it, so that it holds exactly cap-1 characters (cap:
// the buffer's capacity; nothing happens below 1).
void STR_Complete(char* s, int cap, char c);
void STR_Complete(wchar_t* s, int cap, wchar_t c);

// Where STR_Ellipsis puts the "..." of a shortened text.
enum eELLIPSISPOSITION : int {
    ELLIPSIS_FIN = 0,
    ELLIPSIS_MILIEU = 1,
    ELLIPSIS_DEBUT = 2,
};
// Writes src into dst (room for max+1 characters), shortened to max
// characters with "..." (three full stops) at the end, in the middle or at
// the start. Nothing is written when max is below 3 or pos is unknown.
void STR_Ellipsis(wchar_t* dst, const wchar_t* src, int max, eELLIPSISPOSITION pos);

// A new text (throwing allocator) in which every occurrence of p in s, found
// left to right without overlap, is replaced by r (null counts as empty);
// null when s or p is null or empty.
wchar_t* STR_RemplaceW(const wchar_t* s, const wchar_t* p, const wchar_t* r);

// ---------------------------------------------------------------------------
// Character classes

bool bEstUnChiffreA(char c);
bool bEstUnChiffreW(wchar_t c);
// Every character is '0'-'9' (an empty or null text counts as true).
bool bEstUnNombreEntierNaturel(const wchar_t* s);
// The value of the character is above 127 (an 8-bit char counts unsigned).
bool bExtendedASCII(unsigned int c);
bool bMajusculeA(char c);
bool bMajusculeW(wchar_t c);
bool bMinusculeA(char c);
bool bMinusculeW(wchar_t c);
// Below 32 (an 8-bit char counts unsigned).
bool bUnprintable(unsigned int c);
// ASCII 33-47, 58-64 or 91-95 ('`', '{', '|', '}' and '~' are not).
bool bPonctuation(unsigned int c);
// Nothing but tab, line feed, carriage return and space (an empty or null
// text counts as true; vertical tab and form feed are readable).
bool STR_bNeContientRienDeLisibleA(const char* s);
bool STR_bNeContientRienDeLisibleW(const wchar_t* s);
// Non-null and begins, ignoring ASCII case, with "{\rtf1" or "{\rtf{".
bool bEstDuTexteRTF(const char* s);
bool bEstDuTexteRTF(const wchar_t* s);
bool bEstDuTexteRTFW(const wchar_t* s);
// Every byte (of the first n) is below 0x80; null counts as empty.
bool STR_bIsANSI7(const char* s);
bool STR_bIsANSI7(const char* s, int n);
bool STR_bIsANSI7(char c);
// c minus '0', unchecked.
int nGetChiffre(wchar_t c);

// ---------------------------------------------------------------------------
// 7-bit conversions and UTF-8 lead bytes (code page 1252: STRCP1252.h)

// c when it is at most 127, else dflt; b when it is below 0x80, else dflt.
char STR_ToAnsi7(wchar_t c, char dflt);
wchar_t STR_FromAnsi7(char b, wchar_t dflt);
// Length of the UTF-8 sequence that lead byte b starts: 1 below 0x80, 2 below
// 0xE0 (continuation bytes included), 3 below 0xF0, 4 below 0xF8, 5 below
// 0xFC, 6 below 0xFE, 1 for 0xFE and 0xFF.
int STR_nGetNbByteUTF8(unsigned char b);

// ---------------------------------------------------------------------------
// Conversions through the code-page services (MultiByteToWideChar and
// WideCharToMultiByte; pages 0 and 1252 by table, 65001 UTF-8, -1 the locale
// service's current page). n = -1 means the whole source with its terminator.
// Results come from the throwing allocator and are freed with free.

// n bytes of src from code page cp into a new wide text, terminated after the
// converted characters; *len receives the number converted. False (*out null,
// *len 0) when src is null or the service refuses the conversion; n = 0 gives
// an empty text.
bool __STR_CharToWChar(const char* src, int n, int cp, wchar_t** out, int* len, unsigned int flags);
// The reverse, into a new 8-bit text in code page cp (flags 0, no default).
bool __STR_WCharToChar(const wchar_t* src, int n, char** out, int* len, int cp);
// The whole of src from code page 1252 (flags 9).
bool STR_CharToWChar(wchar_t** out, const char* src);
// __STR_CharToWChar with flag 1 added unless cp is 65001.
bool STR_CharToWChar_AnyCodepage(const char* src, int n, int cp, wchar_t** out, int* len, unsigned int flags);
bool STR_WCharToChar_AnyCodepage(const wchar_t* src, int n, char** out, int* len, int cp);
// Equal pages: a plain copy of n bytes (-1: the length of src) zero-terminated,
// *len = n. Otherwise through wide text (then *len counts a terminator
// converted with n = -1).
bool STR_CharToChar_AnyCodepage(const char* src, int n, int cpFrom, char** out, int* len, int cpTo);
// One character; '?' when it does not convert.
wchar_t STR_CharToWChar(char b, unsigned int flags, int cp);
char STR_WCharToAChar(wchar_t c, unsigned int flags, int cp);
// True when s survives a round trip through code page cp unchanged (null or
// empty s is compatible).
bool bAnsiCompatible(const wchar_t* s, int cp);
bool bLatin1(const wchar_t* s);

// ---------------------------------------------------------------------------
// An estimate of the characters that format produces with args, used to size
// a result before formatting. It consumes args. Wide formats are read in the
// Windows conventions of vswprintfWin, 8-bit ones in the platform's, by the
// library's one conversion reader (ConversionFormat.h), and every argument is
// consumed with the type the formatter reads. -1 for what it cannot follow:
// a size prefix or conversion outside the reader's table, "%n", positional
// arguments. A conversion cut by the end of the format adds nothing.
// Floating values longer than it counts exist, so callers still format with
// the real buffer size and grow on failure, never trusting it alone.
template <typename T>
int STRG_nCalculeLongueurPrintf(const T* format, va_list args);
