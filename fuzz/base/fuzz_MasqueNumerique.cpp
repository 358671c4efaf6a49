// Fuzzes the numeric masks: byte 0 selects input mode (bit 0) and a disk-size
// unit (bits 1-3), bytes 1-8 are a double (little-endian) shown as a disk
// size, the rest is a mask, a value and a typed text separated by the byte 1
// (each byte one character). The mask formats the value in both modes,
// checks the typed text, reads it back (the result is a plain decimal
// string), offers it as a paste and answers the holders' questions; the
// value is also multiplied and divided by 100.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/masks/MasqueNumerique.h"
#include "base/strings/Tstring.h"

namespace {

const wchar_t* pszErreur(eCHAINEERREUR e) { return e == eCHAINEERREUR_DEPASSEMENT ? L"+++++" : L""; }

// Digits, at most one point, and an optional leading "-".
bool bChaineDecimale(const wchar_t* psz) {
    if (*psz == L'-') ++psz;
    bool bPoint = false;
    for (; *psz != 0; ++psz) {
        if (*psz == L'.') {
            if (bPoint) return false;
            bPoint = true;
        } else if (*psz < L'0' || *psz > L'9') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 9 || nTaille > 4096) return 0;
    const bool bSaisie = (pbyDonnees[0] & 1) != 0;
    const int nUnite = (pbyDonnees[0] >> 1) & 7;
    double dOctets;
    std::memcpy(&dOctets, pbyDonnees + 1, 8);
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
    CMasqueNumerique clMasque(asPartie[0].c_str(), pszErreur);
    CTString s;
    clMasque.MetAuFormat(asPartie[1].c_str(), &s, bSaisie, nullptr);
    clMasque.Formate(asPartie[1].c_str(), &s, nullptr);
    clMasque.bMatchFormat(asPartie[2].c_str());
    clMasque.DeformateNum(asPartie[2].c_str(), &s, bSaisie);
    if (!clMasque.bEstMasquePourcentage(bSaisie) && !bChaineDecimale(s.pszGet())) std::abort();
    CTString sCourant(asPartie[1].c_str());
    clMasque.vbReformatePourColler(asPartie[2].c_str(), &s, sCourant, 0);
    clMasque.bFinDeSaisie(asPartie[2].c_str(), static_cast<int>(asPartie[2].size()));
    clMasque.nNbMaxCharEnSaisie();
    clMasque.wGetTypeFromMasque();
    clMasque.dwGetCouleurPourValeur(asPartie[1].c_str(), bSaisie);
    clMasque.GetMasqueAvecNChiffres(&s, 15, bSaisie);
    clMasque.GetMasqueCompatibleYQ9VI30(&s);
    clMasque.MetAuFormatTailleDisque(dOctets, &s, nUnite);
    CMasqueNumerique::_MultipleStrPar100(asPartie[1].c_str(), &s);
    CMasqueNumerique::_DiviseStrPar100(asPartie[1].c_str(), &s);
    return 0;
}
