// The input record of the generated scanners (SQL statements, JSON paths):
// the text they read and where they stand in it, handed to flex in blocks.
#pragma once
#include <cstddef>
#include <cstring>

// What a scanner reads: the text from pbyDebut to pbyFin, from nPosition.
struct STEntreeScanner {
    const char* pbyDebut;
    const char* pbyFin;
    size_t nPosition;
};

// The next block of the text, at most nMax bytes, copied to pBuf; the
// count copied, 0 at the end (flex's LexerInput contract).
inline int nLitEntreeScanner(STEntreeScanner* pst, char* pBuf, int nMax) {
    if (!pst || nMax <= 0) return 0;
    const size_t nTotal = static_cast<size_t>(pst->pbyFin - pst->pbyDebut);
    if (pst->nPosition >= nTotal) return 0;
    size_t n = nTotal - pst->nPosition;
    if (n > static_cast<size_t>(nMax)) n = static_cast<size_t>(nMax);
    std::memcpy(pBuf, pst->pbyDebut + pst->nPosition, n);
    pst->nPosition += n;
    return static_cast<int>(n);
}
