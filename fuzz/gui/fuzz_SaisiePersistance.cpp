// Fuzzes what an edit control reads back from the user's configuration, on
// arbitrary text (the rest of the input as 16-bit characters). First byte:
// bit 1 selects the drop-down size entry ("TailleDD"), else the kept form of
// a password, bit 0 then asking for its 8-bit form (code page 1252, or UTF-8
// with bit 2). A password form that is accepted (8-bit: only bytes that are
// a text of the code page) is enciphered again into the same form and reads
// back to the same text; an accepted size is above 0 on both sides and its
// written form reads back the same.
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/Tstring.h"
#include "gui/saisie/ChampSaisie.h"

namespace {

std::wstring sDe(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sTexte = sFuzzLarge(pbyDonnees + 1, nTaille - 1);
    if (pbyDonnees[0] & 2) {
        int nLargeur = 0, nHauteur = 0;
        if (!CSaisie::s_bLitTailleDD(sTexte.c_str(), &nLargeur, &nHauteur)) return 0;
        VerifieFuzz(nLargeur > 0 && nHauteur > 0);
        wchar_t sz[32];
        std::swprintf(sz, 32, L"%d,%d", nLargeur, nHauteur);
        int nL2 = 0, nH2 = 0;
        VerifieFuzz(CSaisie::s_bLitTailleDD(sz, &nL2, &nH2) && nL2 == nLargeur && nH2 == nHauteur);
        return 0;
    }
    const bool bAnsi = (pbyDonnees[0] & 1) != 0;
    const unsigned nCodePage = (pbyDonnees[0] & 4) ? 65001u : 1252u;
    CTString sClair;
    if (!CSaisie::s_bDechiffreTextePersistance(sTexte.c_str(), bAnsi, nCodePage, &sClair)) return 0;
    CTString sForme, sRelu;
    CSaisie::s_ChiffreTextePersistance(sClair.pszGet(), bAnsi, nCodePage, &sForme);
    VerifieFuzz(sDe(sForme) == sTexte);
    VerifieFuzz(CSaisie::s_bDechiffreTextePersistance(sForme.pszGet(), bAnsi, nCodePage, &sRelu));
    VerifieFuzz(sDe(sRelu) == sDe(sClair));
    return 0;
}
