#include "charts/format/FormatValeur.h"

#include <cfloat>
#include <charconv>
#include <string>

#include "base/masks/MasqueNumerique.h"
#include "base/strings/Tstring.h"

namespace {
// Digits before the point of the largest double, a sign, the point, the
// bounded decimals and a spare: the longest text FormateDouble can make.
constexpr int TAILLE_TEXTE_MAX = DBL_MAX_10_EXP + 1 + 2 + GRF_DECIMALES_MAX + 8;
}  // namespace

void FormateDouble(double dValeur, CTString* psSortie, int nDecimales) {
    if (psSortie == nullptr) return;
    // "%f" is six decimals; a count from the application is bounded to what
    // a double carries (a count above 15 only adds noise digits).
    int nPrecision = 6;
    if (nDecimales != -1) nPrecision = nDecimales < 0 ? 0 : (nDecimales > GRF_DECIMALES_MAX ? GRF_DECIMALES_MAX : nDecimales);
    char sz[TAILLE_TEXTE_MAX];
    // to_chars never reads the process locale: the separator is always '.'.
    const std::to_chars_result r = std::to_chars(sz, sz + sizeof sz, dValeur, std::chars_format::fixed, nPrecision);
    std::string s = r.ec == std::errc() ? std::string(sz, r.ptr) : std::string("0");
    // Useless zeros go whenever there are decimals (the six of "%f"
    // included: 2.5 gives "2.5", 36 gives "36"), then the separator if it is
    // left last. Only a text with a separator has any (not "inf" or "nan").
    if (nPrecision > 0 && s.find('.') != std::string::npos) {
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.size() > 1 && (s.back() < '0' || s.back() > '9')) s.pop_back();
    }
    psSortie->Set(std::wstring(s.begin(), s.end()).c_str());
}

void MasqueValeur(double dValeur, CTString* psSortie, const CMasqueNumerique* pclMasque) {
    if (psSortie == nullptr) return;
    if (pclMasque == nullptr) {
        FormateDouble(dValeur, psSortie, -1);
        return;
    }
    CTString sTexte;
    const int nDecimales = pclMasque->nDecimalesMasque(false, true);
    if (pclMasque->bEstMasquePourcentage(false))
        FormateDouble(dValeur / 100, &sTexte, nDecimales < 0 ? -1 : nDecimales + 2);
    else
        FormateDouble(dValeur, &sTexte, nDecimales);
    pclMasque->Formate(sTexte.pszGet(), psSortie, nullptr);
}
