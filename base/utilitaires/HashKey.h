// Short-prefix hash keys of texts: the sum of the codes of the first three
// characters after a locale mapping, so that texts equal under the mapping
// (and texts that differ only further on) share a key.
#pragma once

// flags: the mapping flags of STR_nMapStringEx (STRLocale.h); nLength -1:
// up to the terminator. 0 for an empty or null text and when the mapping
// fails.
int nGetStringHashKey(const wchar_t* pszTexte, unsigned int nFlags, int nLength);
// nGetStringHashKey(psz, 3, -1): upper case without accents.
int GetHashKey(const wchar_t* pszTexte);
