// Fuzzes the hexadecimal, user and pattern text masks made from arbitrary
// mask texts: byte 0 picks the factory (0 hexadecimal, 1 user text, 2
// pattern) and, in bits 4-7, where the caret starts; the rest is a mask
// text, a return format, a value and keystrokes separated by the byte 1
// (each byte one character; among the keystrokes 2 is Backspace, 3 Delete).
// The mask formats the value for display and input, then the keystrokes are
// typed as an edit control types them. A hexadecimal text the mask accepts
// reads back to a value whose digits are that text; a user mask never
// grows the text past its mask nor leaves the caret outside the text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzTexte.h"
#include "base/masks/MasqueHexadecimal.h"
#include "base/masks/MasqueTexteUser.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// A typed text the hexadecimal mask accepts goes back and forth unchanged,
// but for its case and leading zeros.
void VerifieHexa(CMasqueHexadecimal& m, const std::wstring& sTape) {
    CTString sDecimal, sHexa;
    m.GetChaineDecimale(sTape.c_str(), &sDecimal);
    Verifie(std::wcscmp(sDecimal.pszGet(), L"ERROR") != 0);
    CMasqueHexadecimal::GetChaineHexadecimale(sDecimal.pszGet(), &sHexa);
    std::wstring sAttendu;
    for (wchar_t c : sTape) {
        if (sAttendu.empty() && c == L'0') continue;
        sAttendu += (c >= L'a' && c <= L'f') ? static_cast<wchar_t>(c - 32) : c;
    }
    if (sAttendu.empty()) sAttendu = L"0";
    Verifie(sAttendu == sHexa.pszGet());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 2048) return 0;
    const int nGenre = pbyDonnees[0] % 3;
    std::wstring asPartie[4];
    FuzzParties(pbyDonnees + 1, nTaille - 1, asPartie, 4);
    const std::wstring& sMasque = asPartie[0];
    const std::wstring& sFormat = asPartie[1];
    const std::wstring& sValeur = asPartie[2];
    const std::wstring& sTouches = asPartie[3];

    std::unique_ptr<CMasqueTextePredefini> m;
    CMasqueHexadecimal* pclHexa = nullptr;
    if (nGenre == 0) {
        pclHexa = CMasque::pclGetNewMasqueHexadecimal(sMasque.c_str(), sFormat.empty() ? nullptr : sFormat.c_str());
        m.reset(pclHexa);
    } else if (nGenre == 1) {
        m.reset(CMasque::pclGetNewMasqueTexte(sMasque.c_str()));
    } else {
        CXError clErreur(KLL_pstGetMyModuleInfo());
        m.reset(CMasque::pclGetNewMasqueUserRegExp(sMasque.c_str(), &clErreur));
        if (!m) {
            Verifie(clErreur.bEstErreur());
            return 0;
        }
    }

    CTString s;
    m->Formate(sValeur.c_str(), &s, nullptr);
    m->FormateEnSaisie(sValeur.c_str(), &s);
    m->ReFormateLaSaisie(sValeur.c_str(), &s);
    m->bEstValideEnSaisie(sValeur.c_str());
    m->bEstValide(sValeur.c_str());
    if (pclHexa != nullptr) pclHexa->GetChaineDecimale(sValeur.c_str(), &s);

    // Typing, from the value's input form.
    CTString sDepart;
    m->FormateEnSaisie(sValeur.c_str(), &sDepart);
    std::wstring sTexte = sDepart.pszGet();
    if (nGenre != 1 && !m->bEstValideEnSaisie(sTexte.c_str())) sTexte.clear();
    const long nMax = m->nGetMaxInputChar();
    if (nGenre == 1) Verifie(static_cast<long>(sTexte.size()) <= nMax || nMax == CMasque::MAX_INPUT_CHAR_ILLIMITE);
    unsigned nCaret = static_cast<unsigned>(sTexte.size()) * (pbyDonnees[0] >> 4) / 15;
    for (wchar_t cTouche : sTouches) {
        unsigned d = nCaret > sTexte.size() ? static_cast<unsigned>(sTexte.size()) : nCaret, f = d;
        CTString t(sTexte.c_str());
        if (cTouche == 2 || cTouche == 3) {
            if (m->bWantGestionSaisieDEL() && m->bGestionSaisieDEL(cTouche == 2, &d, &f, &t)) {
                sTexte = t.pszGet();
                nCaret = d;
            }
            continue;
        }
        int nCar = cTouche, bGere = 0;
        if (!m->vbAccepteSaisie(&nCar, &d, &f, &t, &bGere, nullptr)) continue;
        if (bGere) {
            sTexte = t.pszGet();
            Verifie(d <= f && f <= sTexte.size());
            if (nGenre == 1) Verifie(static_cast<long>(sTexte.size()) <= nMax);
            nCaret = d;
            continue;
        }
        if (nCar <= 31) continue;
        std::wstring sEssai = sTexte;
        sEssai.insert(d, 1, static_cast<wchar_t>(nCar));
        if (static_cast<long>(sEssai.size()) > nMax || !m->bEstValideEnSaisie(sEssai.c_str())) continue;
        sTexte = sEssai;
        nCaret = d + 1;
    }
    if (pclHexa != nullptr && pclHexa->nGetNbChiffre() > 0 && static_cast<long>(sTexte.size()) <= nMax &&
        m->bEstValideEnSaisie(sTexte.c_str()))
        VerifieHexa(*pclHexa, sTexte);
    return 0;
}
