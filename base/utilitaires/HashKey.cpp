/*
 * Maps at most the first three characters of a text into a stack buffer and adds up the resulting
 * codes, so that texts equal under the mapping get one integer key.
 */
#include "base/utilitaires/HashKey.h"

#include <cwchar>

#include "base/text/STRLocale.h"

namespace {
constexpr int kNbCaractereCle = 3;
// Room for what a mapping may make of three characters.
constexpr int kTailleMappe = 16;
}  // namespace

int nGetStringHashKey(const wchar_t* pszTexte, unsigned int nFlags, int nLength) {
    if (!pszTexte) return 0;
    if (nLength < 0) nLength = static_cast<int>(std::wcslen(pszTexte));
    if (nLength == 0) return 0;
    const int nNb = nLength < kNbCaractereCle ? nLength : kNbCaractereCle;
    wchar_t szMappe[kTailleMappe];
    const int n = STR_nMapStringEx(nFlags, szMappe, kTailleMappe, pszTexte, nNb);
    // A count above the buffer size would send the loop past szMappe, so it gives 0.
    if (n <= 0 || n > kTailleMappe) return 0;
    int nCle = 0;
    for (int i = 0; i < n; ++i) nCle += static_cast<int>(szMappe[i]);
    return nCle;
}

int GetHashKey(const wchar_t* pszTexte) { return nGetStringHashKey(pszTexte, 3, -1); }
