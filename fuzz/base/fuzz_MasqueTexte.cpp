// Fuzzes the predefined text masks on typed and pasted text: the first byte
// picks the kind, the second the code page and the caret, the third the
// typed character; the rest is the holder's text in UTF-8. Every operation
// must answer without fault, and a keystroke the mask handles itself must
// leave the selection inside its text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/masks/MasqueTextePredefini.h"
#include "base/text/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 3 || nTaille > 600) return 0;
    static const unsigned s_anPages[] = {0, 1252, 65001, 1251};
    const int nType = pbyDonnees[0] % 84;
    const uint8_t bySelecteur = pbyDonnees[1];
    const int nCaractere = pbyDonnees[2] < 0xF0 ? pbyDonnees[2] : 0xFF00 + pbyDonnees[2];
    const char* p = reinterpret_cast<const char*>(pbyDonnees + 3);
    const int n = static_cast<int>(nTaille - 3);
    std::wstring sTexte(static_cast<size_t>(n), L'\0');
    if (n > 0) sTexte.resize(static_cast<size_t>(MultiByteToWideChar(65001, 0, p, n, sTexte.data(), n)));
    // The holder's text never holds a terminator.
    sTexte = sTexte.c_str();

    std::unique_ptr<CMasqueTextePredefini> m(CMasque::pclGetNewMasqueTexte(static_cast<EMASQUETEXTE>(nType)));
    m->vSetInfoLangueMasque(nullptr, 4, s_anPages[bySelecteur % 4]);
    m->bEstValideEnSaisie(sTexte.c_str());
    m->bEstValide(sTexte.c_str());
    CTString s;
    m->Formate(sTexte.c_str(), &s, nullptr);
    m->FormateEnSaisie(sTexte.c_str(), &s);
    CTString sCourant(sTexte.c_str());
    m->vbReformatePourColler(sTexte.c_str(), &s, sCourant, 0);

    CTString t(sTexte.c_str());
    const unsigned nLongueur = static_cast<unsigned>(sTexte.size());
    unsigned nDebut = (bySelecteur & 0x10) ? nLongueur / 2 : nLongueur;
    unsigned nFin = (bySelecteur & 0x20) ? nLongueur : nDebut;
    int nCar = nCaractere, bGere = 0;
    if (m->vbAccepteSaisie(&nCar, &nDebut, &nFin, &t, &bGere, nullptr) && bGere) {
        const unsigned nApres = static_cast<unsigned>(t.nTaille());
        if (nDebut > nFin || nFin > nApres) abort();
    }
    return 0;
}
