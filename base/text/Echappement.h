// Quote and escape helpers of SQL string literals and LIKE patterns: doubling
// or removing quotes, and adding, removing or changing the escape character
// before the wildcards % and _. Each helper exists for 8-bit and wide text
// with the same rules; the Purge helpers work in place.
#pragma once
#include <cstddef>

// Copies pszSource into pszDest (room for 2 x length + 1 characters),
// escaping as the flags ask; q is the quote written before a quote, e the
// escape character.
void Escape(const char* pszSource, char* pszDest, int bQuotes, int bBackslashes, int bEscapes, int bPercents,
            int bUnderscores, int bEscapedPercent, int bEscapedUnderscore, int bEscapedEscape, char q, char e);
void Escape(const wchar_t* pszSource, wchar_t* pszDest, int bQuotes, int bBackslashes, int bEscapes, int bPercents,
            int bUnderscores, int bEscapedPercent, int bEscapedUnderscore, int bEscapedEscape, wchar_t q, wchar_t e);
// The same into a new heap text (delete[] by the caller).
char* pszEscape(const char* pszSource, int bQuotes, int bBackslashes, int bEscapes, int bPercents, int bUnderscores,
                int bEscapedPercent, int bEscapedUnderscore, int bEscapedEscape, char q, char e);
wchar_t* pszEscape(const wchar_t* pszSource, int bQuotes, int bBackslashes, int bEscapes, int bPercents,
                   int bUnderscores, int bEscapedPercent, int bEscapedUnderscore, int bEscapedEscape, wchar_t q,
                   wchar_t e);

// '' (and \' when bBackslash is set) become ', walking from the end.
void PurgeQuote(char* psz, int bBackslash);
void PurgeQuote(wchar_t* psz, int bBackslash);
// "" become ".
void PurgeDoubleQuote(char* psz);
void PurgeDoubleQuote(wchar_t* psz);
// e before e, _ or % is removed.
void PurgeEscape(char* psz, char e);
void PurgeEscape(wchar_t* psz, wchar_t e);
// The n characters at p, in place, with each e just before _ removed: an
// ODBC search pattern's escaped underscore made a plain one, as the ODBC
// driver takes a table name (e before anything else stays; a terminator
// among the n is a character like another). Answers the new length.
size_t nPurgeEscapeUnderscore(char* p, size_t n, char e);
size_t nPurgeEscapeUnderscore(wchar_t* p, size_t n, wchar_t e);
// Each pair ee becomes e.
void PurgeEscapeEscape(char* psz, char e);
void PurgeEscapeEscape(wchar_t* psz, wchar_t e);
// \\ becomes \, then '' and \' become ': the text of a string literal.
void PurgeEscapeBackSlash(char* psz);
void PurgeEscapeBackSlash(wchar_t* psz);

// Rewrites a pattern for another escaping scheme: e% becomes
// before-percent + percent + after-percent, e_ likewise, ee one e.
void ChangeEscape(const char* pszSource, char* pszDest, const char* pszPourcent, const char* pszAvantPourcent,
                  const char* pszApresPourcent, const char* pszSouligne, const char* pszAvantSouligne,
                  const char* pszApresSouligne, char e);
void ChangeEscape(const wchar_t* pszSource, wchar_t* pszDest, const wchar_t* pszPourcent,
                  const wchar_t* pszAvantPourcent, const wchar_t* pszApresPourcent, const wchar_t* pszSouligne,
                  const wchar_t* pszAvantSouligne, const wchar_t* pszApresSouligne, wchar_t e);
char* pszChangeEscape(const char* pszSource, const char* pszPourcent, const char* pszAvantPourcent,
                      const char* pszApresPourcent, const char* pszSouligne, const char* pszAvantSouligne,
                      const char* pszApresSouligne, char e);
wchar_t* pszChangeEscape(const wchar_t* pszSource, const wchar_t* pszPourcent, const wchar_t* pszAvantPourcent,
                         const wchar_t* pszApresPourcent, const wchar_t* pszSouligne,
                         const wchar_t* pszAvantSouligne, const wchar_t* pszApresSouligne, wchar_t e);
