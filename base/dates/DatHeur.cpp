/*
 * Checks, converts and compares dates and times held as wide digit strings. Validation is layered:
 * bDateVerif and bHeureVerif parse and check the text, bNbJour and bNbCentieme turn the accepted
 * parts into numbers, and the difference functions subtract those numbers. Date-times are first
 * cut in two by bExtraitDateHeure and then follow the same two paths. The two format functions
 * walk the format with bToken and do not check the calendar. The static year buffer of
 * bChaineVersDate is the one piece of state kept between calls.
 */
#include "base/dates/DatHeur.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "base/dates/CnvChNb.h"
#include "base/dates/DateTimeBase.h"

namespace {

// 24 hours of 360,000 hundredths each.
constexpr int64_t kCentiemesParJour = 8640000;

// The value of two digits (the caller checked them).
int nDeuxChiffres(const wchar_t* p) { return (p[0] - L'0') * 10 + (p[1] - L'0'); }

// The format token at pszFormat, compared without regard to case (the
// tokens are upper-case ASCII letters).
bool bToken(const wchar_t* pszFormat, const char* pszToken) {
    // A format shorter than the token fails at its terminator, which matches no letter, so nothing
    // is read past its end.
    for (; *pszToken; pszToken++, pszFormat++) {
        const wchar_t c = *pszFormat;
        if (c != wchar_t(*pszToken) && c != wchar_t(*pszToken + ('a' - 'A'))) return false;
    }
    return true;
}

// Exactly 8 digits; the parts are read when they are.
bool bLitDate(const wchar_t* psz, int& nAnnee, int& nMois, int& nJour) {
    // The ninth character is looked at once the first eight are accepted; it must be the
    // terminator, so a date-time is refused here.
    if (!psz || !bChaineNumerique(psz, 8, 0) || psz[8] != 0) return false;
    nAnnee = nDeuxChiffres(psz) * 100 + nDeuxChiffres(psz + 2);
    nMois = nDeuxChiffres(psz + 4);
    nJour = nDeuxChiffres(psz + 6);
    return true;
}

}  // namespace

// The calendar rules and the day numbers are those of CDateTimeBase: one
// continuous count, Julian years up to 1582 and Gregorian ones after.
int nBissextille(int nAnnee) { return CDateTimeBase::s_bBissextile(nAnnee) ? 1 : 0; }

int nNombreDeJourDansLeMois(int nMois, int nAnnee) { return CDateTimeBase::s_nGetNbJourMois(nMois, nAnnee); }

bool bDateVerif(const wchar_t* pszDate, int* pnAnnee, int* pnMois, int* pnJour) {
    int a, m, j;
    if (!bLitDate(pszDate, a, m, j)) return false;
    // The parts go out before the range checks, so a caller can see what was refused: "20240231"
    // answers false but stores 2024, 2 and 31.
    if (pnAnnee) *pnAnnee = a;
    if (pnMois) *pnMois = m;
    if (pnJour) *pnJour = j;
    // The month is tested before its length is asked for, and year 0 is refused although four
    // digits can spell it.
    if (a <= 0 || m < 1 || m > 12 || j < 1 || j > nNombreDeJourDansLeMois(m, a)) return false;
    // The days the Gregorian reform removed.
    return !(a == 1582 && m == 10 && j >= 5 && j <= 14);
}

bool bDateValide(const wchar_t* pszDate) { return bDateVerif(pszDate, nullptr, nullptr, nullptr); }

// Years beyond 9999 are refused as CDateTimeBase refuses them (its day
// numbers end with 31 December 9999).
bool bJourGregorien(int nJour, int nMois, int nAnnee, int* pnNumeroJour) {
    // The ten days removed in October 1582 are not refused here; that test belongs to bDateVerif.
    // pnNumeroJour is written on both outcomes and must not be null.
    if (nAnnee <= 0 || nAnnee > 9999 || nMois < 1 || nMois > 12 || nJour < 1 ||
        nJour > nNombreDeJourDansLeMois(nMois, nAnnee)) {
        *pnNumeroJour = 0;
        return false;
    }
    *pnNumeroJour = CDateTimeBase::s_nDateVersEntierSansControle(nJour, nMois, nAnnee);
    return true;
}

// When bDateVerif refuses the text, *pnNumeroJour is left untouched, unlike the 0 that
// bJourGregorien writes.
bool bNbJour(const wchar_t* pszDate, int* pnNumeroJour) {
    int a, m, j;
    if (!bDateVerif(pszDate, &a, &m, &j)) return false;
    return bJourGregorien(j, m, a, pnNumeroJour);
}

bool bDateDifference(const wchar_t* pszDate1, const wchar_t* pszDate2, int* pnJours) {
    int n1, n2;
    // Nothing is stored unless both dates convert. From "20240228" to "20240301" the result is 2,
    // as 2024 has a 29 February.
    if (!bNbJour(pszDate1, &n1) || !bNbJour(pszDate2, &n2)) return false;
    *pnJours = n2 - n1;
    return true;
}

bool bHeureVerif(const wchar_t* pszHeure, int* pnHeure, int* pnMinute, int* pnSeconde, int* pnCentieme) {
    if (!pszHeure) return false;
    const size_t n = wcsnlen(pszHeure, 8);
    if (!bChaineNumerique(pszHeure, unsigned(n), 0)) return false;
    wchar_t sz[8];
    // Zeros are added on the right, so a lone digit is the tens of the hour: "1" reads as 10:00
    // and "9" as hour 90, which is refused.
    for (size_t i = 0; i < 8; i++) sz[i] = i < n ? pszHeure[i] : L'0';
    const int h = nDeuxChiffres(sz), m = nDeuxChiffres(sz + 2), s = nDeuxChiffres(sz + 4);
    // The hundredths need no test, since two digits cannot exceed 99.
    if (h >= 24 || m >= 60 || s >= 60) return false;
    if (pnHeure) *pnHeure = h;
    if (pnMinute) *pnMinute = m;
    if (pnSeconde) *pnSeconde = s;
    if (pnCentieme) *pnCentieme = nDeuxChiffres(sz + 6);
    return true;
}

bool bHeureValide(const wchar_t* pszHeure) { return bHeureVerif(pszHeure, nullptr, nullptr, nullptr, nullptr); }

// "12345678" gives 4,320,000 + 204,000 + 5,600 + 78 = 4,529,678. The largest result is 8,639,999,
// one less than a day.
bool bNbCentieme(const wchar_t* pszHeure, int* pnCentiemes) {
    int h, m, s, c;
    if (!bHeureVerif(pszHeure, &h, &m, &s, &c)) return false;
    *pnCentiemes = h * 360000 + m * 6000 + s * 100 + c;
    return true;
}

// The result is negative when the second time is the earlier one; no passage of midnight is
// assumed.
bool bHeureDifference(const wchar_t* pszHeure1, const wchar_t* pszHeure2, int* pnCentiemes) {
    int c1, c2;
    if (!bNbCentieme(pszHeure1, &c1) || !bNbCentieme(pszHeure2, &c2)) return false;
    *pnCentiemes = c2 - c1;
    return true;
}

bool bExtraitDateHeure(const wchar_t* psz, wchar_t* pszDate, wchar_t* pszHeure) {
    if (!psz) return false;
    // The count stops at 16, which bounds the time part to 8 characters and lets 9-character
    // buffers suffice. A text of exactly 8 gives an empty time part.
    const size_t n = wcsnlen(psz, 16);
    if (n < 8) return false;
    wmemcpy(pszDate, psz, 8);
    pszDate[8] = 0;
    wmemcpy(pszHeure, psz + 8, n - 8);
    pszHeure[n - 8] = 0;
    return true;
}

bool bDateHeureValide(const wchar_t* psz) {
    wchar_t szDate[9], szHeure[9];
    return bExtraitDateHeure(psz, szDate, szHeure) && bDateValide(szDate) && bHeureValide(szHeure);
}

// The day number may already be stored when the time part is refused, so the outputs count only
// after a true answer.
bool bJourCentieme(const wchar_t* psz, int* pnNumeroJour, int* pnCentiemes) {
    wchar_t szDate[9], szHeure[9];
    return bExtraitDateHeure(psz, szDate, szHeure) && bNbJour(szDate, pnNumeroJour) &&
           bNbCentieme(szHeure, pnCentiemes);
}

bool bDateHeureDifference(const wchar_t* pszDateHeure1, const wchar_t* pszDateHeure2, wchar_t* pszResultat) {
    int j1, c1, j2, c2;
    if (!bJourCentieme(pszDateHeure1, &j1, &c1) || !bJourCentieme(pszDateHeure2, &j2, &c2)) return false;
    // Days and hundredths are merged into one number before subtracting, so a later date with an
    // earlier time borrows from the days by itself.
    const double d = (double(j2) * double(kCentiemesParJour) + c2) - (double(j1) * double(kCentiemesParJour) + c1);
    // Whole hundredths: exact in a double at these magnitudes.
    int64_t n = int64_t(d < 0 ? -d : d);
    // The sign was set aside, so each part is positive. From "2024010123000000" to
    // "2024010201300000" there are 900,000 hundredths, written "+000000002300000".
    const int nJours = int(n / kCentiemesParJour);
    n %= kCentiemesParJour;
    const int nHeures = int(n / 360000), nMinutes = int(n / 6000 % 60), nSecondes = int(n / 100 % 60);
    const int nCentiemes = int(n % 100);
    // The widths go into the format from its template.
    char szFormat[64];
    // The doubled percent signs survive as single ones, which gives "%s%07d%02d%02d%02d%02d".
    snprintf(szFormat, sizeof szFormat, "%%s%%0%dd%%0%dd%%0%dd%%0%dd%%0%dd", 7, 2, 2, 2, 2);
    wchar_t szFormatW[64];
    size_t i = 0;
    for (; szFormat[i]; i++) szFormatW[i] = wchar_t(szFormat[i]);
    szFormatW[i] = 0;
    // Day counts stay below 10^7 (31 December 9999 is day 2,994,988): 16
    // characters and the terminator.
    return swprintf(pszResultat, 17, szFormatW, d < 0 ? "-" : "+", nJours, nHeures, nMinutes, nSecondes,
                    nCentiemes) == 16;
}

bool bDateVersChaine(const wchar_t* pszDate, const wchar_t* pszFormat, wchar_t* pszResultat, size_t nTaille) {
    if (!pszResultat || nTaille == 0) return false;
    // Emptied before the other checks, so that a refused date or format leaves a terminated text.
    pszResultat[0] = 0;
    if (!pszDate || !pszFormat || wcsnlen(pszDate, 8) < 8) return false;
    size_t n = 0;
    bool bTient = true;
    auto Ecrit = [&](const wchar_t* p, size_t nb) {
        for (size_t i = 0; i < nb; i++) {
            // One place is kept for the terminator. "JJ/MM/AAAA" needs nTaille of 11; with 10 the
            // text stops at "15/03/202" and the answer is false.
            if (n + 1 >= nTaille) {
                bTient = false;
                return;
            }
            pszResultat[n++] = p[i];
        }
    };
    for (const wchar_t* f = pszFormat; *f && bTient;) {
        // The four-letter tokens must be tried before the two-letter ones, otherwise "AAAA" would
        // match "AA" twice and write "2424" for 2024.
        if (bToken(f, "AAAA") || bToken(f, "YYYY")) {
            Ecrit(pszDate, 4);
            f += 4;
        } else if (bToken(f, "AA") || bToken(f, "YY")) {
            Ecrit(pszDate + 2, 2);
            f += 2;
        } else if (bToken(f, "MM")) {
            Ecrit(pszDate + 4, 2);
            f += 2;
        } else if (bToken(f, "JJ") || bToken(f, "DD")) {
            Ecrit(pszDate + 6, 2);
            f += 2;
        } else {
            Ecrit(f, 1);
            f++;
        }
    }
    pszResultat[n] = 0;
    return bTient;
}

bool bChaineVersDate(const wchar_t* pszTexte, const wchar_t* pszFormat, wchar_t* pszResultat) {
    // The completed two-digit year (century and digits): one buffer for the
    // process, as the date masks expect of this GUI-thread function.
    static wchar_t s_szAnnee[5];
    if (!pszFormat || !pszTexte) return false;
    const wchar_t* pszAnnee = nullptr;
    const wchar_t* pszMois = nullptr;
    const wchar_t* pszJour = nullptr;
    const wchar_t* t = pszTexte;
    const wchar_t* f = pszFormat;
    // A token takes its characters only when the text still has them.
    auto bReste = [&](size_t nb) { return wcsnlen(t, nb) == nb; };
    // Text and format advance together: a recognised token moves both by its width, anything else
    // moves both by one without comparing the literals. "15/03/24" read with "JJ/MM/AA" gives
    // "20240315".
    while (*f && *t) {
        if ((bToken(f, "AAAA") || bToken(f, "YYYY")) && bReste(4)) {
            pszAnnee = t;
            t += 4;
            f += 4;
            continue;
        }
        if (bToken(f, "AA") || bToken(f, "YY")) {
            if (bToken(f, "AAA")) {
                t++;
                f++;
                if (!*t || !*f) break;
            } else {
                bool bPris = bReste(2);
                // The value test is skipped when the month follows the year directly, as in
                // "AAMMJJ", where the year has no separator after it. Elsewhere the number must be
                // below 100, and a value of 0 counts only if the text starts with "0".
                if (bPris && !bToken(f + 2, "MM")) {
                    int nValeur = 0;
                    if (!bChaineVersEntier(t, &nValeur, 0)) nValeur = 0;
                    bPris = nValeur < 100 && (nValeur != 0 || *t == L'0');
                }
                if (bPris) {
                    wchar_t szDeux[3] = {t[0], t[1], 0};
                    int nDeux = 0;
                    bChaineVersEntier(szDeux, &nDeux, 0);
                    // The pivot is strict: "51" becomes 1951 and "50" becomes 2050.
                    s_szAnnee[0] = nDeux > 50 ? L'1' : L'2';
                    s_szAnnee[1] = nDeux > 50 ? L'9' : L'0';
                    s_szAnnee[2] = t[0];
                    s_szAnnee[3] = t[1];
                    s_szAnnee[4] = 0;
                    pszAnnee = s_szAnnee;
                    t += 2;
                    f += 2;
                    continue;
                }
            }
        }
        if (bToken(f, "MM") && bReste(2)) {
            pszMois = t;
            t += 2;
            f += 2;
            continue;
        }
        if ((bToken(f, "JJ") || bToken(f, "DD")) && bReste(2)) {
            int nValeur = 0;
            // A day that does not convert or is 0 is not taken; both texts then move on by one
            // character.
            if (bChaineVersEntier(t, &nValeur, 0) && nValeur != 0) {
                pszJour = t;
                t += 2;
                f += 2;
                continue;
            }
        }
        t++;
        f++;
    }
    if (!pszAnnee || !pszMois || !pszJour) return false;
    // The month and day are still pointers into the typed text, so pszResultat must not overlap
    // it.
    wmemcpy(pszResultat, pszAnnee, 4);
    wmemcpy(pszResultat + 4, pszMois, 2);
    wmemcpy(pszResultat + 6, pszJour, 2);
    pszResultat[8] = 0;
    return true;
}

bool bChaineVersDateFormatDefaut(const wchar_t* pszTexte, wchar_t* pszResultat) {
    if (!pszTexte || wcsnlen(pszTexte, 10) < 10) return false;
    // The year is at index 6, the month at 3 and the day at 0, as in "15/03/2024".
    wmemcpy(pszResultat, pszTexte + 6, 4);
    wmemcpy(pszResultat + 4, pszTexte + 3, 2);
    wmemcpy(pszResultat + 6, pszTexte, 2);
    return true;
}
