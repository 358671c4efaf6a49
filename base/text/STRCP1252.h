// Windows code page 1252 by table, without iconv: the conversion behind code
// pages 0 and 1252 of the code-page services, and the "is it Latin-1" tests.
// Bytes 0x00-0x7F and 0xA0-0xFF are the code point of the same value; 0x80-0x9F
// follow the Windows-1252 table.
#pragma once

// Wide character of byte b. The five bytes the Windows table leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the code point of the same value.
wchar_t STR_FromCP1252(unsigned char b);

// Byte of c, or dflt when c has none, in which case *pUsed is set to 1
// (pUsed may be null; it is left alone when c converts).
char STR_ToCP1252(wchar_t c, char dflt, int* pUsed);

// Converts n bytes of src (-1: up to and including its terminator) into dst,
// stopping when dst (cap characters) is full; returns the characters written.
// With a null dst or cap 0, returns the number needed (n, or the length plus
// one for -1). A null src, n of 0 or below -1, or a negative cap give 0.
int STR_CP1252ToWideChar(const char* src, int n, wchar_t* dst, int cap);

// The reverse: n characters of src (-1: up to and including the terminator)
// into dst bytes. A character without a byte becomes *pDefault, or '?' when
// pDefault is null, and sets *pUsed to 1; *pUsed is cleared first (pUsed may
// be null). Sizes as in STR_CP1252ToWideChar.
int STR_WideCharToCP1252(const wchar_t* src, int n, char* dst, int cap, const char* pDefault, int* pUsed);

// True when c has a byte in code page 1252 (U+0080-U+009F do not, the five
// undefined bytes included); the second form also stores the byte when pByte
// is non-null; the third tests every character of a text (null counts as
// empty and passes).
bool STR_bIsCp1252(wchar_t c);
bool STR_bIsCp1252(wchar_t c, unsigned char* pByte);
bool STR_bIsCp1252(const wchar_t* s);
