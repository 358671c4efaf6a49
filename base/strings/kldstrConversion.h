// Converted counted strings: UTF-8, wide text and 8-bit text in a code page
// turned into one another, each function building its result string. A null
// source gives the empty string, and so does a conversion that fails (the
// allocator's out-of-memory still throws std::bad_alloc). Code page -1 is
// the current one; 65001 is UTF-8. The conversion members themselves are
// declared with CXYString (kldstr.h).
#pragma once

template <typename T>
class CXYString;

// UTF-8 form of a zero-terminated wide text, of n characters, of a string.
CXYString<char> PCWSTR_To_UTF8(const wchar_t* s);
CXYString<char> PCWSTR_N_To_UTF8(const wchar_t* s, int n);
CXYString<char> CWString_To_UTF8(const CXYString<wchar_t>& s);
// Wide text (n: -1 up to the zero) in a code page.
CXYString<char> PCWSTR_To_CAString(const wchar_t* s, int nCodePage, int n = -1);
// Wide text from UTF-8 (n: -1 up to the zero).
CXYString<wchar_t> UTF8_To_CWString(const char* s);
CXYString<wchar_t> UTF8_To_CWString(const char* s, int n);
// Wide text from 8-bit text in a code page.
CXYString<wchar_t> PCASTR_To_CWString(const char* s, int nCodePage, int n = -1);
// UTF-8 from 8-bit text in a code page: 65001 copies, otherwise through wide
// text.
CXYString<char> PCASTR_To_UTF8(const char* s, int nCodePage);
CXYString<char> PCASTR_N_To_UTF8(const char* s, int n, int nCodePage);
// 8-bit text in a code page from UTF-8: 65001 copies, otherwise through wide
// text.
CXYString<char> UTF8_To_CAString(const char* s, int nCodePage);
CXYString<char> UTF8_To_CAString(const char* s, int n, int nCodePage);
// UTF-8 from an 8-bit string: 65001 shares the source's buffer; otherwise
// through wide text, a flagged end marker carried over on the first step.
CXYString<char> CAString_To_UTF8(const CXYString<char>& s, int nCodePage);
