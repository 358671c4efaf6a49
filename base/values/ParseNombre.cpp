#include "base/values/ParseNombre.h"

#include <cerrno>
#include <cstdint>
#include <cwchar>

#include "base/abi/VMValueServices.h"
#include "base/component/KVExtern.h"
#include "base/dates/Money.h"
#include "base/format/ztaStrtod.h"
#include "base/values/Any.h"

namespace {

// The 18-byte data form of a decimal (VMValueServices.h) of an optional sign,
// digits and an optional point followed by digits. False when the text has
// another form or more than 38 digits (the magnitude must stay below 10^38).
bool bTexteVersDecimal(const wchar_t* psz, uint8_t abyDecimal[18]) {
    bool bNegatif = false;
    if (*psz == L'-' || *psz == L'+') bNegatif = *psz++ == L'-';
    unsigned __int128 uMagnitude = 0;
    int nChiffres = 0;
    int nEchelle = 0;
    bool bPoint = false;
    for (; *psz; ++psz) {
        if (*psz == L'.' && !bPoint) {
            bPoint = true;
            continue;
        }
        if (*psz < L'0' || *psz > L'9') return false;
        // Leading zeros take no place in the magnitude.
        if (uMagnitude != 0 || *psz != L'0') ++nChiffres;
        if (nChiffres > 38) return false;
        uMagnitude = uMagnitude * 10 + static_cast<unsigned>(*psz - L'0');
        if (bPoint) ++nEchelle;
    }
    if (nEchelle > 38) return false;
    for (int i = 0; i < 16; ++i) abyDecimal[i] = static_cast<uint8_t>(uMagnitude >> (8 * i));
    abyDecimal[16] = static_cast<uint8_t>(nEchelle);
    abyDecimal[17] = (bNegatif && uMagnitude != 0) ? 0x80 : 0;
    return true;
}

template <typename T>
void Affecte(CAny& clValeur, uint8_t nType, const T& x) {
    clValeur.__SetType(nType);
    clValeur.SetValue(&x);
    clValeur.EffaceFlags();
}

}  // namespace

int ParseForceReel(CAny& clValeur, const wchar_t* pszTexte) {
    const double d = zta::wcstod(pszTexte, nullptr);
    Affecte(clValeur, ANYTYPE_KLR8, d);
    return ANYTYPE_KLR8;
}

int ParseForceMonetaire(CAny& clValeur, const wchar_t* pszTexte) {
    CMoney stMonetaire{};
    if (!pstChaineVersMonetaire(&stMonetaire, pszTexte)) return 0;
    Affecte(clValeur, ANYTYPE_KLCY, stMonetaire);
    return ANYTYPE_KLCY;
}

int ParseForceDecimal(CAny& clValeur, const wchar_t* pszTexte) {
    uint8_t abyDecimal[18];
    if (!gpiVMFactory || !bTexteVersDecimal(pszTexte, abyDecimal)) return ParseForceReel(clValeur, pszTexte);
    IDecimalVM* piDecimal = gpiVMFactory->piCreeDecimal(0);
    if (!piDecimal) return ParseForceReel(clValeur, pszTexte);
    piDecimal->SetOctets(abyDecimal, sizeof abyDecimal);
    // The value makes its own decimal object and copies this one into it.
    clValeur.__SetType(ANYTYPE_KLDECIMAL);
    clValeur.SetValue(piDecimal);
    clValeur.EffaceFlags();
    gpiVMFactory->LibereDecimal(piDecimal);
    return ANYTYPE_KLDECIMAL;
}

int ParseEntier(CAny& clValeur, const wchar_t* pszTexte) {
    const size_t n = std::wcslen(pszTexte);
    if (n >= 20) return ParseForceDecimal(clValeur, pszTexte);
    errno = 0;
    const long long ll = std::wcstoll(pszTexte, nullptr, 10);
    if (n >= 10) {
        // A 19-digit number beyond the 64-bit range is not clamped to its
        // bound: it is a decimal, as longer numbers are.
        if (errno == ERANGE) return ParseForceDecimal(clValeur, pszTexte);
        const int64_t ll64 = ll;
        Affecte(clValeur, ANYTYPE_KLI8, ll64);
        return ANYTYPE_KLI8;
    }
    const int32_t n32 = static_cast<int32_t>(ll);
    Affecte(clValeur, ANYTYPE_KLI4, n32);
    return ANYTYPE_KLI4;
}

int ParseReel(CAny& clValeur, const wchar_t* pszTexte) {
    const size_t n = std::wcslen(pszTexte);
    const wchar_t* pszPoint = std::wcschr(pszTexte, L'.');
    if (n > 10 && pszPoint && std::wcslen(pszPoint) <= 7) {
        if (ParseForceMonetaire(clValeur, pszTexte) == ANYTYPE_KLCY) return ANYTYPE_KLCY;
    }
    return ParseForceReel(clValeur, pszTexte);
}
