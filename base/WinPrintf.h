// Wide printf with the Windows meaning of the conversions, on top of the
// platform's wide formatting: "%s" and "%ls" take a wide text, "%S" and "%hs"
// an 8-bit text; "%c" and "%lc" a wide character, "%C" and "%hc" an 8-bit
// character; every other conversion, flag and size prefix is the platform's
// (positional arguments "%1$d" included). 8-bit texts and characters are read
// as code page 1252 by the library itself, so the result does not depend on
// the process's character-type locale.
#pragma once
#include <cstdarg>
#include <cstddef>

// Formats into buf, which holds count characters with the terminator.
// Returns the length written (terminator excluded), or -1 when the text does
// not fit (buf then holds the pieces that fit, terminated), when count is 0,
// or when the format is malformed (a lone '%' at the end, positional and
// plain arguments mixed, an argument whose type is unknown, more than 128
// arguments).
int vswprintfWin(wchar_t* buf, size_t count, const wchar_t* format, va_list args);
int swprintfWin(wchar_t* buf, size_t count, const wchar_t* format, ...);
