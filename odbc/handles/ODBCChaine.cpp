/*
 * Converts between callers' wide buffers and std::wstring, counting in characters rather than
 * bytes and testing for negative lengths before any cast to an unsigned type.
 */
#include "odbc/handles/ODBCChaine.h"

#include <cwchar>

namespace odbcchaine {

bool bArgument(const wchar_t* psz, int64_t nLongueur, std::wstring* ps, bool* pbNul) {
    ps->clear();
    if (pbNul) *pbNul = psz == nullptr;
    if (!psz) return nLongueur >= 0 || nLongueur == nNTS;
    if (nLongueur == nNTS) {
        ps->assign(psz);
        return true;
    }
    if (nLongueur < 0) return false;
    size_t n = 0;
    while (n < static_cast<size_t>(nLongueur) && psz[n]) ++n;
    ps->assign(psz, n);
    return true;
}

bool bCopieSortie(const std::wstring& s, wchar_t* pszBuffer, int64_t nCapacite, int64_t* pnLongueur) {
    if (pnLongueur) *pnLongueur = static_cast<int64_t>(s.size());
    if (!pszBuffer) return false;
    if (nCapacite <= 0) return !s.empty();
    // For "ABCDE" and a capacity of 4, n is 3 and the last cell takes the terminator.
    const size_t n = static_cast<uint64_t>(nCapacite - 1) < s.size() ? static_cast<size_t>(nCapacite - 1) : s.size();
    std::wmemcpy(pszBuffer, s.data(), n);
    pszBuffer[n] = 0;
    return n < s.size();
}

}  // namespace odbcchaine
