// Fuzzes the date and time string functions with typed texts and formats:
// byte 0 gives the result size for the date writer, the rest is a text and
// a format separated by the byte 1 (each byte one character). Every result
// goes into a heap buffer of exactly the size the functions promise, so the
// sanitizer sees any write beyond it; readers must not go past the texts.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "base/dates/CnvChNb.h"
#include "base/dates/DatHeur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const size_t nTailleResultat = pbyDonnees[0];
    std::wstring sTexte, sFormat;
    bool bFormat = false;
    for (size_t i = 1; i < nTaille; i++) {
        const wchar_t c = pbyDonnees[i];
        if (c == 1 && !bFormat) {
            bFormat = true;
            continue;
        }
        (bFormat ? sFormat : sTexte) += c;
    }
    // Exactly-sized copies: reading past their terminator is caught.
    const size_t nTexte = wcslen(sTexte.c_str()) + 1, nFormat = wcslen(sFormat.c_str()) + 1;
    std::unique_ptr<wchar_t[]> pszTexte(new wchar_t[nTexte]), pszFormat(new wchar_t[nFormat]);
    wmemcpy(pszTexte.get(), sTexte.c_str(), nTexte);
    wmemcpy(pszFormat.get(), sFormat.c_str(), nFormat);
    const wchar_t* t = pszTexte.get();
    const wchar_t* f = pszFormat.get();

    std::unique_ptr<wchar_t[]> pszDate(new wchar_t[9]);
    if (bChaineVersDate(t, f, pszDate.get()) && wcslen(pszDate.get()) != 8) abort();
    bChaineVersDateFormatDefaut(t, pszDate.get());

    std::unique_ptr<wchar_t[]> pszResultat(new wchar_t[nTailleResultat ? nTailleResultat : 1]);
    bDateVersChaine(t, f, pszResultat.get(), nTailleResultat);
    if (nTailleResultat && wcslen(pszResultat.get()) >= nTailleResultat) abort();

    std::unique_ptr<wchar_t[]> pszHeure(new wchar_t[9]);
    bExtraitDateHeure(t, pszDate.get(), pszHeure.get());
    int a, b, c, d;
    bDateVerif(t, &a, &b, &c);
    bHeureVerif(t, &a, &b, &c, &d);
    bDateHeureValide(t);
    bChaineVersEntier(t, &a, 1);
    std::unique_ptr<wchar_t[]> pszDifference(new wchar_t[17]);
    if (bDateHeureDifference(t, f, pszDifference.get()) && wcslen(pszDifference.get()) != 16) abort();
    return 0;
}
