// Wide printf with the Windows meaning of the conversions, on top of the
// platform's wide formatting: "%s", "%ls" and "%ws" take a wide text, "%S"
// and "%hs" an 8-bit text; "%c", "%lc" and "%wc" a wide character, "%C" and
// "%hc" an 8-bit character; the size prefixes "I64", "I", "ll", "l", "q",
// "j", "z", "Z" and "t" give 64-bit integers, "I32", "h" and "hh" 32-bit
// ones (narrowed by h and hh); a floating conversion reads a long double
// with "L" and a double with any other prefix; positional arguments ("%1$d")
// are allowed. The conversions are read by the library's one reader
// (ConversionFormat.h): a size prefix or conversion outside its table, and "%n",
// which the Windows runtime disables, fail the call. 8-bit texts and
// characters are decoded in the process's multibyte encoding (LC_CTYPE); a
// byte that does not decode there is read as code page 1252. The family also
// holds the bounded and allocating forms built on it, the 8-bit bounded form
// on the platform's vsnprintf, and the rewriting of a Windows-style format
// for the platform's own wide printf.
#pragma once
#include <cstdarg>
#include <cstddef>

// Formats into buf, which holds count characters with the terminator.
// Returns the length written (terminator excluded), or -1 when the text does
// not fit (buf then holds the pieces that fit, terminated), when count is 0,
// or when the format is malformed or refused (a lone '%' at the end, a size
// prefix or conversion outside the reader's table, "%n", positional and
// plain arguments mixed, an argument read with two types or by nothing,
// more than 128 arguments). On success errno is left as it was; on failure it tells why:
// EOVERFLOW the text does not fit, EINVAL a malformed format or a null or
// empty buffer, ENOMEM, or the platform's own errno (EILSEQ ...).
int vswprintfWin(wchar_t* buf, size_t count, const wchar_t* format, va_list args);
int swprintfWin(wchar_t* buf, size_t count, const wchar_t* format, ...);

// vswprintfWin with errno cleared first (so "%m" prints the text of 0 and a
// successful call leaves errno 0). -1 when the text does not fit (errno
// EOVERFLOW) or cannot be formatted.
int vsnwprintfWin(wchar_t* buf, size_t size, const wchar_t* format, va_list args);
int snwprintfWin(wchar_t* buf, size_t size, const wchar_t* format, ...);

// Write at most n characters and always a terminator at buf[n] (buf holds
// n + 1 characters): the length, or -1 when the text was cut to n characters
// (or could not be formatted). Windows conventions; the forms with and
// without "Win" are the same function.
int vsznwprintf(wchar_t* buf, size_t n, const wchar_t* format, va_list args);
int sznwprintf(wchar_t* buf, size_t n, const wchar_t* format, ...);
int vsznwprintfWin(wchar_t* buf, size_t n, const wchar_t* format, va_list args);
int sznwprintfWin(wchar_t* buf, size_t n, const wchar_t* format, ...);

// The 8-bit equivalents, with the platform's printf conventions (vsnprintf);
// a format with "%n" is refused (-1, errno EINVAL).
int vsznprintf(char* buf, size_t n, const char* format, va_list args);
int sznprintf(char* buf, size_t n, const char* format, ...);

// Formats into a block from malloc that it sizes itself; *out receives it
// (the caller frees it) and the result is the length. When the formatting
// fails on a character that cannot be converted (EILSEQ), *out is a copy of
// the format and the result its length. On any other failure (malformed
// format, memory) the result is -1 and *out is null. args is not consumed.
int vaswprintf(wchar_t** out, const wchar_t* format, va_list args);

// Rewrites a Windows-style wide format for the platform's wide printf, so
// that the platform reads each argument as vswprintfWin does: "%s" and "%ws"
// become "%ls", "%S", "%hs" and "%hS" become "%s", "%lS" becomes "%ls", and
// likewise for "%c" and "%C"; 64-bit integer sizes become "ll" ("%I64d"
// gives "%lld"), "I32" goes, and floating conversions keep only "L"; flags,
// width, precision and positions ("%1$s") are kept; "%%", "%m" and what the
// reader does not know are copied as they stand. Writes into out (size
// characters with the terminator); returns the length written, or -1 when
// out is null or too small, or the format holds "%n" (out then holds an
// empty text when size > 0).
int _ConvertFormatWindowsToUnix(const wchar_t* format, wchar_t* out, size_t size);
// The size _ConvertFormatWindowsToUnix needs for format, terminator
// included (1 for a null format).
size_t _nCalculeTailleChaineFormattageUnix(const wchar_t* format);
