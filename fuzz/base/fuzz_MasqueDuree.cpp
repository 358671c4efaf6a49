// Fuzzes the duration masks: byte 0 selects input mode (bit 0), bytes 1-8
// are a duration in milliseconds (little-endian), the rest is a mask, a typed
// text and a stored format separated by the byte 1 (each byte one
// character). The mask formats the duration, the typed text is read back,
// and the text is read as a stored value in the format and shown.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dates/DureeBase.h"
#include "base/masks/MasqueDuree.h"
#include "base/strings/Tstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 9 || nTaille > 4096) return 0;
    const bool bSaisie = (pbyDonnees[0] & 1) != 0;
    int64_t llDuree;
    std::memcpy(&llDuree, pbyDonnees + 1, 8);
    std::wstring asPartie[3];
    int nPartie = 0;
    for (size_t i = 9; i < nTaille; i++) {
        const wchar_t c = pbyDonnees[i];
        if (c == 1 && nPartie < 2) {
            ++nPartie;
            continue;
        }
        if (c != 0) asPartie[nPartie] += c;
    }
    const std::wstring& sMasque = asPartie[0];
    const std::wstring& sTexte = asPartie[1];
    const std::wstring& sFormat = asPartie[2];

    CTString s;
    CMasqueDuree::_FormateDateForMask(sMasque.c_str(), CDureeBase{llDuree}, &s, bSaisie);

    // What DeformateDuree writes is a stored form that reads back.
    CMasqueDuree clMasque(sMasque.c_str(), sFormat.c_str());
    CTString sStocke(L"x");
    clMasque.DeformateDuree(sTexte.c_str(), &sStocke);
    if (!(sStocke == L"x")) {
        CDureeBase clLu{0};
        if (clLu.nDepuisChaine(sStocke.pszGet()) != 0) std::abort();
    }

    clMasque.Formate(sTexte.c_str(), &s, nullptr);
    clMasque.FormateEnSaisie(sTexte.c_str(), &s);
    return 0;
}
