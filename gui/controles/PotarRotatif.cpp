#include "gui/controles/PotarRotatif.h"

#include <cmath>
#include <numbers>

#include "gui/controles/ControleurChampPotentiometreRotatif.h"

int32_t CPotarRotatif::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CPotarRotatif>(ppObjet); }

CControleurBase* CPotarRotatif::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampPotentiometreRotatif(this) : nullptr;
}

double CPotarRotatif::fGetAngleForPos(int nX, int nY) {
    int nLargeur = 0, nHauteur = 0;
    GetTailleZoneClient(&nLargeur, &nHauteur);
    const double fDx = nX - nLargeur / 2.0;
    const double fDy = nY - nHauteur / 2.0;
    if (fDx == 0 && fDy == 0) return 0;
    // atan2(dx, -dy): 0 upward, a quarter turn to the right at 90.
    double fAngle = std::atan2(fDx, -fDy) * 180.0 / std::numbers::pi;
    if (fAngle < 0) fAngle += 360.0;
    return fAngle >= 360.0 ? 0.0 : fAngle;
}

int CPotarRotatif::nGetValFromAngle(double fAngle) {
    if (!std::isfinite(fAngle) || fAngle < 0) fAngle = 0;
    if (fAngle > 360.0) fAngle = 360.0;
    const double fEtendue = static_cast<double>(m_nMax) - m_nMin;
    return nBorne(static_cast<int64_t>(std::llround(m_nMin + fAngle * fEtendue / 360.0)));
}

int CPotarRotatif::nGetAngleForValue(long nValeur) {
    const double fEtendue = static_cast<double>(m_nMax) - m_nMin;
    if (fEtendue == 0) return 0;
    return static_cast<int>(std::lround((static_cast<double>(nValeur) - m_nMin) * 360.0 / fEtendue));
}
