// Text conversions at buffer level between the four forms text takes in the
// system: 8-bit text in a Windows code page, UTF-8, UTF-16 (16-bit units, in
// files, resources and data from other platforms) and the system's own wide
// text (UTF-32 in 32-bit wchar_t). The serialisation buffer, the file readers
// and the string library build on these; the counted strings add their
// conversion members on top (kldstrConversion.h).
//
// UTF-8 is read leniently: the lead byte's top bits give the sequence length,
// five- and six-byte forms included; a stray continuation byte reads as '?';
// a zero byte ends a truncated sequence early; a sequence cut by the end of a
// counted input reads as '?'. Overlong forms, surrogates and values above
// 0x10FFFF are kept as read. UTF8FirstChar and UTF8Valide are the strict
// readers. Every encoder writes a value above 0x10FFFF as the single unit '?'.
//
// Lengths of -1 mean up to the terminating zero; the routines that take -1
// then convert (and count) the terminator as well, unless a comment says
// otherwise. Code page -1 is the current one of the host's locale service.
#pragma once
#include <cstddef>

// ---- UTF-8 sequences ----

// Position after the sequence that starts at p: the lead byte and the
// continuation bytes that actually follow it, up to the length the lead byte
// gives. A stray continuation byte is stepped over with up to five more.
char* UTF8next(char* p);
const char* UTF8next(const char* p);
// Byte length of that sequence.
int UTF8Len(const char* p);
// Decodes one character and moves the cursor past it (lenient rules above).
wchar_t UTF8_GetNext(const char** pp);
// The same within *pnLeft bytes, which it decreases by the bytes consumed. A
// sequence longer than the bytes left gives '?', sets *pnLeft to 0 and leaves
// the cursor where it was.
wchar_t UTF8_GetNext(const char** pp, unsigned long* pnLeft);
// First character of a text.
wchar_t UTF8ToUTF32(const char* p);
// Strict decoding of the first character within n bytes (n: bytes available
// on entry, bytes used on return). Fails with 0xFFFFFFFF and n = 0 on a null
// text, n <= 0, a missing or non-continuation byte, or a lead of 0xF8 or more.
unsigned int UTF8FirstChar(const char* p, int& n);
// True when the n bytes of s (-1: up to the zero; a zero byte also ends the
// test) are well-formed lead and continuation bytes of 1- to 4-byte
// sequences. Overlong forms and surrogates are not tested. A null s is valid
// only for n = 0; n below 1 is valid.
bool UTF8Valide(const char* s, long n);

// ---- UTF-8 counters ----

// Characters (bytes that are not continuation bytes) up to the zero.
size_t StrLenUTF8(const char* s);
// The same within n bytes, stopping at a zero.
int StrNLenUTF8(const char* s, int n);
// The same over exactly n bytes, zeros included.
int NbCharUTF8(const char* s, int n);
// UTF8next steps up to the zero / over n bytes.
int UTF8ToWideLen(const char* s);
unsigned long UTF8ToWideLenTotal(const char* s, unsigned long n);
// Bytes of the UTF-8 form of a zero-terminated wide text, without terminator.
int UTF8ByteLen(const wchar_t* s);
// Bytes of the first n characters; when a zero comes first, the bytes before
// it plus 1 for the terminator. 0 for n below 1.
int UTF8ByteLenTotal(const wchar_t* s, int n);

// ---- UTF-8 and wide text ----

// Decodes until the zero or until nOut - 1 characters are written, and
// terminates (nOut >= 1). Returns the characters written, terminator excluded.
int UTF8ToWide(wchar_t* out, unsigned long nOut, const char* s);
// Decodes n bytes (-1: with the terminator) into at most nOut characters;
// returns the characters written.
int nUTF8ToWide(wchar_t* out, int nOut, const char* s, int n);
// Decodes one character within nLeft bytes into *out and advances; returns 1.
int nUTF8CharToWide(wchar_t* out, const char*& p, unsigned long& nLeft);
// Encodes a zero-terminated wide text and terminates; the caller sizes out
// (UTF8ByteLen + 1). Returns the bytes written, terminator excluded.
int WideToUTF8(char* out, const wchar_t* s);
// The same within nOut bytes (nOut >= 1): only whole sequences that leave
// room for the terminator are written.
int WideToUTF8(char* out, unsigned long nOut, const wchar_t* s);
// Encodes n characters (-1: with the terminator), whole sequences only, at
// most nOut bytes; returns the bytes written.
int nWideToUTF8(char* out, int nOut, const wchar_t* s, int n);
// Encodes one character followed by a zero (out holds 5 bytes); returns its
// byte count.
int UTF32ToUTF8(wchar_t c, char* out);

// ---- UTF-16 ----

// Units needed for n bytes of UTF-8: 1 per character, 2 for 0x10000-0x10FFFF.
unsigned long UTF8ToUTF16Len(const char* s, unsigned long n);
// Decodes n bytes of UTF-8 and writes units while room remains (a surrogate
// pair only when both units fit, otherwise the conversion stops). No
// terminator. Returns the units written.
unsigned long UTF8ToUTF16(unsigned short* out, unsigned long nOut, const char* s, unsigned long n);
// Encodes n units (-1: with the terminator) in UTF-8, joining surrogate
// pairs; a lone surrogate becomes a 3-byte sequence. With a null out or
// nOut 0 returns the bytes needed; otherwise writes whole sequences while
// they fit and returns the bytes written.
int UTF16ToUtf8(const unsigned short* s, int n, char* out, int nOut);
// Wide text to UTF-16 (n: -1 with the terminator). nOut 0: the units needed;
// otherwise writes whole characters while they fit and returns the units
// written.
int WideCharToUTF16(const wchar_t* s, int n, unsigned short* out, int nOut);
// UTF-16 to wide text: a high surrogate followed by a low one is joined,
// every other unit (lone surrogates included) is copied. nOut 0 returns the
// unit count (an upper bound); otherwise the characters written.
int UTF16ToWideChar(const unsigned short* s, int n, wchar_t* out, int nOut);
// Copies (wide text is UTF-32): n -1 includes the terminator; nOut 0 returns
// n; otherwise copies and returns the smaller of n and nOut.
int WideCharToUTF32(const wchar_t* s, int n, wchar_t* out, int nOut);
int UTF32ToWideChar(const wchar_t* s, int n, wchar_t* out, int nOut);
// Code page to UTF-16 and back through wide text; nOut 0 gives the size
// needed; 0 on failure.
int MultiByteToUTF16(unsigned nCodePage, unsigned nFlags, const char* s, int n, unsigned short* out, int nOut);
int UTF16ToMultiByte(unsigned nCodePage, unsigned nFlags, const unsigned short* s, int n, char* out, int nOut,
                     const char* pszDefault, int* pbDefaultUsed);
int MultiByteToUTF16_CurrentCharset(const char* s, long n, unsigned short* out, long nOut, unsigned nFlags);

// Units before the zero unit.
size_t XALIGN_utf16len(const unsigned short* s);
// The same, at most n (0 for n below 1).
int utf16nlen(const unsigned short* s, int n);
// Copies units until a zero unit or n units; writes no terminator.
unsigned short* utf16ncpy(unsigned short* out, const unsigned short* s, unsigned long n);
// Compares at most n units after wide lower-casing; stops after a pair of
// zeros; returns the difference of the first unequal pair.
int utf16nicmp(const unsigned short* a, const unsigned short* b, unsigned long n);
// Case-insensitive search of f within the first n units of s (and before its
// zero unit); an empty f gives s; null when absent.
unsigned short* utf16niutf16(unsigned short* s, const unsigned short* f, unsigned long n);

// ---- Code page and UTF-8 ----

// UTF-8 to a code page. 65001 copies (n below nOut: the n bytes, the rest of
// out zero-filled; otherwise nOut - 1 bytes and a zero). Otherwise bytes
// below 0x80 are copied and runs of other bytes converted, the rest of out
// zero-filled. Returns the bytes written; 0 when a run converts to nothing
// (out then partly written). A run that does not fit ends the conversion.
// Pages whose bytes below 0x80 are not ASCII characters of their own
// (double-byte pages with low second bytes, ISO-2022, EBCDIC) convert the
// whole input as one run.
int UTF8ToMultiByte(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                    unsigned nFlags, const char* pszDefault, int* pbDefaultUsed);
// One run, through a temporary wide text. nOut 0: the bytes needed.
namespace detail {
// UTF8ToMultiByte that also tells whether the whole input was converted
// (false when the output filled up first, even with nothing written), for
// callers that size their output and try again. A failure is complete.
int nUTF8ToMultiByte(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                     unsigned nFlags, const char* pszDefault, int* pbDefaultUsed, bool& bComplet);
}  // namespace detail
int _UTF8ToMultiByte(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                     unsigned nFlags, const char* pszDefault, int* pbDefaultUsed);
int UTF8ToMultiByte_CurrentCharset(const char* s, unsigned long n, char* out, unsigned long nOut, unsigned nFlags);
// A code page to UTF-8, the mirror of UTF8ToMultiByte. 65001 copies at most
// nOut - 1 bytes, zero-fills the rest and returns the zero-terminated length
// of the copy.
int MultiByteToUTF8(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                    unsigned nFlags);
int _MultiByteToUTF8(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                     unsigned nFlags);
int MultiByteToUTF8_CurrentCharset(const char* s, unsigned long n, char* out, unsigned long nOut, unsigned nFlags);

// Keeps the low byte of each character: at most nOut - 1 and a zero.
void WideCharToANSI(char* out, int nOut, const wchar_t* s);
// Widens each byte as a signed value: at most nOut - 1 and a zero.
void ANSIToWideChar(wchar_t* out, int nOut, const char* s);

// ---- Wide text at any address (texts inside packed records) ----

// Characters before the zero character.
size_t __UNALIGNED__UNICODE__STRLEN__(const char* p);
// Copies up to and including the zero character; returns out.
char* __UNALIGNED__UNICODE__STRCPY__(char* out, const char* s);
// Copies at most n characters and fills the rest of the n with zeros.
char* __UNALIGNED__UNICODE__STRNCPY__(char* out, const char* s, int n);
