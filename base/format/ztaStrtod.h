// The library's number readers. Stored texts, XML values and answers from
// peers always write the decimal point as '.', so the numbers are read as
// the C locale reads them, whatever locale the process has set (a GUI
// application sets the user's). Two differences from the C library's
// readers that stored texts rely on: a Fortran-style 'd' or 'D' exponent is
// read as 'e' ("1.5d3" is 1500), and words (infinity, not-a-number) and
// hexadecimal forms are not numbers.
#pragma once

namespace zta {

// Reads a floating-point number after optional white space (the C locale's:
// tab, line feed, vertical tab, form feed, carriage return, space) and one
// sign. When there is no number (a letter or the end after the sign, or
// "0x"), the result is 0 and *ppEnd (null allowed) is the start of the text;
// otherwise *ppEnd points just after the number in the caller's text.
double wcstod(const wchar_t* s, wchar_t** ppEnd);
double strtod(const char* s, char** ppEnd);

}  // namespace zta
