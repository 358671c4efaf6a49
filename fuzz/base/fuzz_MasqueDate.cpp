// Fuzzes the date and time masks: byte 0 selects the kind (bit 0 time, bit
// 1 a full date-time stored format, bit 2 the years bounded 500-3500); the
// rest is a mask, a text, a stored format and keystrokes separated by the
// byte 1 (each byte one character; among the keystrokes 2 is Backspace, 3
// Delete, 4 selects everything). The mask formats the text as a stored
// value in both modes, reads it back, then the keystrokes are typed into the
// input template, checking that the selection stays inside the text. The
// relative date mask formats the text with the mask as every phrase.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IInfoLangue.h"
#include "fuzz/FuzzTexte.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDateHeureRelatif.h"
#include "base/strings/Tstring.h"

namespace {

class CInfoLangueFuzz final : public IInfoLangue {
public:
    int AddRef() override { return 1; }
    int nRelease() override { return 1; }
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return m_psz; }
    const wchar_t* m_psz = L"";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const int nSelecteur = pbyDonnees[0];
    std::wstring asPartie[4];
    FuzzParties(pbyDonnees + 1, nTaille - 1, asPartie, 4);
    const std::wstring& sMasque = asPartie[0];
    const std::wstring& sTexte = asPartie[1];
    const wchar_t* pszFormat = asPartie[2].empty() ? nullptr : asPartie[2].c_str();
    if (nSelecteur & 2) pszFormat = L"AAAAMMJJHHmmSSCCC";

    CMasqueDateHeure cl(sMasque.c_str(), (nSelecteur & 1) ? 0 : 1, pszFormat);
    if (nSelecteur & 4) cl.SetAnneeMinMax(500, 3500);
    CTString s;
    cl.Formate(sTexte.c_str(), &s, nullptr);
    cl.bFormateEx(sTexte.c_str(), &s, CMasqueDateHeure::FMT_VALIDE | CMasqueDateHeure::FMT_NORMALISE);
    cl.FormateEnSaisie(sTexte.c_str(), &s);
    cl.DeformateDateHeure(sTexte.c_str(), &s, 0, nullptr);
    cl.DeformateDateHeure(sTexte.c_str(), &s, 1, nullptr);
    if (s.nTaille() > 32) std::abort();

    CTString sSaisie;
    cl.GetSaisieVide(&sSaisie);
    unsigned nDebut = 0, nFin = 0;
    for (wchar_t c : asPartie[3]) {
        bool bOk;
        if (c == 4) {
            nDebut = 0;
            nFin = static_cast<unsigned>(sSaisie.nTaille());
            continue;
        }
        CTString sAvant(sSaisie);
        if (c == 2 || c == 3) {
            bOk = cl.bGestionSaisieDEL(c == 2, &nDebut, &nFin, &sSaisie);
        } else {
            int nCar = c, bGere = 0;
            bOk = cl.vbAccepteSaisie(&nCar, &nDebut, &nFin, &sSaisie, &bGere, nullptr);
        }
        if (!bOk) {
            sSaisie = sAvant;
            continue;
        }
        const unsigned n = static_cast<unsigned>(sSaisie.nTaille());
        if (nDebut > n || nFin > n || nDebut > nFin) std::abort();
    }

    CInfoLangueFuzz clLangue;
    clLangue.m_psz = sMasque.c_str();
    CMasqueDateHeureRelatif clRelatif(L"", pszFormat);
    clRelatif.vSetInfoLangueMasque(&clLangue, 4, 1252);
    clRelatif.Formate(sTexte.c_str(), &s, nullptr);
    return 0;
}
