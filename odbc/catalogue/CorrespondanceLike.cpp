// The catalogue's LIKE matcher: a greedy walk over the pattern's tokens that
// remembers only the last "%" seen. Because "%" is the only token of
// variable length, going back to the last one and letting it take one more
// character of the name is enough to find a match when there is one, and
// each character of the name is visited at most once per "%": the work is
// bounded by the product of the two lengths.
#include "odbc/catalogue/CorrespondanceLike.h"

#include <cwchar>

namespace {

// The token of the pattern at p: an escaped character (two characters of
// pattern), "_" (any one character) or a plain character. Answers the
// token's length and whether it matches c.
int nJetonCorrespond(const wchar_t* pszMotif, const wchar_t* pszMotifFin, const wchar_t* p, wchar_t c,
                     bool& bCorrespond) {
    if (*p == L'\\' && p + 1 < pszMotifFin && (p[1] == L'_' || p[1] == L'%' || p[1] == L'\\')) {
        bCorrespond = p[1] == c;
        return 2;
    }
    bCorrespond = *p == L'_' || *p == c;
    return 1;
}

}  // namespace

eNQOLIKE NQO_eMatchTextLike(const wchar_t* pszTexte, const wchar_t* pszTexteFin, const wchar_t* pszMotif,
                            const wchar_t* pszMotifFin, uint64_t* pnEtapes) {
    if (!pszTexte || pszTexteFin < pszTexte) pszTexte = pszTexteFin = nullptr;
    if (!pszMotif || pszMotifFin < pszMotif) pszMotif = pszMotifFin = nullptr;
    const wchar_t* t = pszTexte;
    const wchar_t* p = pszMotif;
    // Where the walk goes back to: the pattern after the last "%" and the
    // character of the name that "%" stopped before.
    const wchar_t* pEtoile = nullptr;
    const wchar_t* tEtoile = nullptr;
    uint64_t nEtapes = 0;
    eNQOLIKE eResultat = NQOLIKE_NON;
    for (;;) {
        ++nEtapes;
        if (p < pszMotifFin && *p == L'%') {
            while (p < pszMotifFin && *p == L'%') ++p;
            if (p == pszMotifFin) {
                eResultat = NQOLIKE_OUI;
                break;
            }
            pEtoile = p;
            tEtoile = t;
            continue;
        }
        if (t == pszTexteFin) {
            // The name is used up: what is left of the pattern is not empty
            // (trailing "%" were taken above).
            eResultat = p == pszMotifFin ? NQOLIKE_OUI : NQOLIKE_EPUISE;
            break;
        }
        if (p < pszMotifFin) {
            bool bCorrespond = false;
            const int n = nJetonCorrespond(pszMotif, pszMotifFin, p, *t, bCorrespond);
            if (bCorrespond) {
                p += n;
                ++t;
                continue;
            }
        }
        if (!pEtoile) {
            eResultat = NQOLIKE_NON;
            break;
        }
        // The last "%" takes one more character of the name.
        t = ++tEtoile;
        p = pEtoile;
    }
    if (pnEtapes) *pnEtapes = nEtapes;
    return eResultat;
}

bool NQO_bLike(const wchar_t* pszTexte, const wchar_t* pszMotif) {
    const wchar_t* t = pszTexte ? pszTexte : L"";
    const wchar_t* p = pszMotif ? pszMotif : L"";
    return NQO_eMatchTextLike(t, t + wcslen(t), p, p + wcslen(p)) == NQOLIKE_OUI;
}
