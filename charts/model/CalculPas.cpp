// The graduation step rule of the charts with axes: the smallest step of
// the form 1, 2 or 5 times a power of ten that keeps at least the minimum
// spacing in pixels between two graduations.
#include <cfloat>
#include <cmath>

#include "base/masks/MasqueNumerique.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/model/GrapheTypes.h"

namespace {
const wchar_t* pszTexteErreurMasque(eCHAINEERREUR e) { return pszGetChaineErreur6(e); }

// Rounded up to a whole number when whole steps are asked for.
double __s_dGetValeurEntiereSiBesoin(double dPas, bool bEntier) { return bEntier ? std::ceil(dPas) : dPas; }
}  // namespace

double CGraphe2DAvecAxe::s_dCalcPas(double dPlage, int nMinPixels, int nLongueurPixels, int bPasEntiers,
                                    int bAutoriseDix, const wchar_t* pszMasque) {
    if (dPlage == 0) return 1;
    return s_dCalcPas2(nLongueurPixels / dPlage, nMinPixels, bPasEntiers, bAutoriseDix, pszMasque);
}

double CGraphe2DAvecAxe::s_dCalcPas2(double dEchelle, double dMinPixels, int bPasEntiers, int bAutoriseDix,
                                     const wchar_t* pszMasque) {
    bool bEntier = bPasEntiers != 0;
    if (pszMasque && *pszMasque) {
        CMasqueNumerique clMasque(pszMasque, pszTexteErreurMasque);
        if (clMasque.nDecimalesMasque(false, false) == 0) bEntier = true;
    }
    // A reversed range gives a negative scale: its step is that of the
    // same range the right way round. A scale or spacing that is zero or
    // not a finite number gives no step to compute: 1.
    dEchelle = std::fabs(dEchelle);
    if (!(dEchelle > 0) || !std::isfinite(dEchelle) || !(dMinPixels > 0) || !std::isfinite(dMinPixels))
        return __s_dGetValeurEntiereSiBesoin(1, bEntier);
    const double p = std::pow(10.0, std::ceil(std::log10(dMinPixels / (5 * dEchelle))));
    double dPas;
    if (dEchelle * p > dMinPixels)
        dPas = p;
    else if (dEchelle * 2 * p > dMinPixels)
        dPas = 2 * p;
    else if (bAutoriseDix && !(dEchelle * 5 * p > dMinPixels))
        dPas = 10 * p;
    else
        dPas = 5 * p;
    // A scale so small that the power of ten passes the largest double: the
    // largest step there is, never an infinite one.
    if (!std::isfinite(dPas)) dPas = DBL_MAX;
    return __s_dGetValeurEntiereSiBesoin(dPas, bEntier);
}
