// Win32-style code-page services on Linux: conversions between wide text and
// Windows code pages (0 and 1252 by the library's own table, 65001 by its own
// UTF-8 codec, every other page through iconv), locale set-up, the platform
// tests that answer for Linux, product language numbers and 32-bit time.
#pragma once

struct tm;

// Flag of MultiByteToWideChar and MultiByteToMultiByte: fail on an invalid
// sequence instead of skipping it.
constexpr unsigned int MB_KV_ERR_INVALID_CHARS = 0x8;

// Wide text to code page. count -1 means the whole text with its terminator.
// Code pages 0 and 1252 convert by table (without an output buffer the result
// is count), 65001 by the UTF-8 encoder (without one, the UTF-8 length); any
// other page through iconv, where a character the page cannot hold becomes
// pszDefault (a text) or "?" and sets *pbUsedDefault to 1. *pbUsedDefault
// (null allowed) is cleared first. Returns the bytes written, or with a null
// out (or size 0) the bytes needed; a full output stops the conversion and
// the bytes that fit are counted. 0 on failure (iconv unavailable, bad
// arguments).
int WideCharToMultiByte(unsigned int nCodePage, unsigned int nFlags, const wchar_t* pszWide, int nCount,
                        char* pOut, int nSize, const char* pszDefault, int* pbUsedDefault);

// Code page to wide text. count -1 means the whole text with its terminator.
// 0 and 1252 by table (without an output buffer the result is count), 65001
// by the lenient UTF-8 decoder (without one, the characters it produces); any
// other page through iconv, where invalid sequences are skipped unless
// MB_KV_ERR_INVALID_CHARS asks for a failure. Returns the characters written
// (nSize counts characters), or the number needed without an output buffer;
// 0 on failure.
int MultiByteToWideChar(unsigned int nCodePage, unsigned int nFlags, const char* pszText, int nCount,
                        wchar_t* pOut, int nSize);

// The n UTF-8 bytes of pszSource as wide text into pszCible, which holds at
// least n + 1 characters; the characters converted are followed by zeros up
// to and including position n, so the text is always terminated within the
// bound whatever the input (a multi-byte sequence gives fewer characters
// than bytes). Returns the characters converted.
int STRG_NCpy0FromUTF8(wchar_t* pszCible, const char* pszSource, int n);

// Code page to code page through iconv (count -1: the whole text with its
// terminator). Invalid sequences and characters the target lacks are skipped
// unless nFlags has MB_KV_ERR_INVALID_CHARS. Returns the bytes written, or
// the bytes needed without an output buffer; 0 on failure.
int MultiByteToMultiByte(unsigned int nFromPage, const char* pszText, int nCount, unsigned int nToPage, char* pOut,
                         int nSize, unsigned int nFlags);

// UTF-8 length of a wide text, terminator included (0 for null).
int nGetUTF8Len(const wchar_t* pszText);

// iconv name of a Windows code page ("CP1252" for any page not in the table).
const char* CodePageToIConv(unsigned int nCodePage);

// Sets the process's character-type locale to the environment's, or failing a
// UTF-8 one, to the first that can be set of fr_FR.UTF-8, fr_FR.utf8,
// en_US.UTF-8, en_US.utf8, C.UTF-8 and C.utf8. Returns the locale name kept,
// null when none could be set. This changes the locale of the whole process.
const char* SetLocaleUTF8();
// Sets one locale category to "C".
void UnsetLocale(int nCategory);

// Windows version tests: all false on this platform.
bool bWindowsNT(int nMajor, int nMinor);
bool bWindowsNT();
bool bWindows2000();
bool bWindowsXP();
bool bWindows2003();
bool bWindowsVista();
bool bWindowsSeven();
bool bWindows8();
bool bWindows10();
bool bWindows10_WithCreatorsUpdate();
bool bWindowsSmartphone();
bool bWindowsSmartphone_SansCache();
bool bWindowsCE2002();
bool bIsWindows64();

// Languages of the product.
enum _ELangueProduit : int {
    ELP_FRANCAIS = 0,
    ELP_ANGLAIS = 1,
    ELP_CHINOIS = 2,
    ELP_ESPAGNOL = 3,
};

// Windows primary language id (12 French, 9 English, 4 Chinese, 10 Spanish)
// to product language: anything unknown is English.
_ELangueProduit LANG_To_ELangueProduit(int nLang);
// The reverse; anything unknown gives 9 (English).
int ELangueProduit_To_LANG(int nLangue);

// The current time when it fits in 31 bits, else -1; also stored through
// pnOut when given.
int _time32(int* pnOut);
// Local time of a 32-bit time, in a per-thread record; null for a null
// argument or a time the platform cannot convert.
struct tm* _localtime32(const int* pnTime);
// ctime text of a 32-bit time ("Wed Jan  1 00:00:00 2020\n"), in a
// per-thread buffer; null on failure.
char* _ctime32(const int* pnTime);
