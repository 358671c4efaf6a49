/*
 * Stateless chart helpers: they shift a colour's brightness, map signed series or category numbers
 * onto array slots, reduce and compare angles in radians, and turn a font description into a GDI
 * LOGFONTW.
 */
#include "charts/model/OutilsGraphe.h"

#include <cmath>
#include <cstring>

#include "base/gdi/DescPolice.h"
#include "base/platform/WinGDI.h"
#include "charts/model/BornesGraphe.h"

namespace {
constexpr double DEUX_PI = 6.28318530718;
}

// Each of the three low bytes rises by 64 and stops at 255, so 100 gives 164 and 200 gives 255;
// the top byte comes back as 0.
unsigned int crPlusClair(unsigned int nCouleur) {
    unsigned int nResultat = 0;
    for (int nDecalage = 0; nDecalage < 24; nDecalage += 8) {
        unsigned int c = (nCouleur >> nDecalage) & 0xFF;
        c = c < 192 ? c + 64 : 255;
        nResultat |= c << nDecalage;
    }
    return nResultat;
}

unsigned int crPlusFonce(unsigned int nCouleur) {
    unsigned int nResultat = 0;
    for (int nDecalage = 0; nDecalage < 24; nDecalage += 8) {
        unsigned int c = (nCouleur >> nDecalage) & 0xFF;
        c = c > 64 ? c - 64 : 0;
        nResultat |= c << nDecalage;
    }
    return nResultat;
}

// Folds signed numbers onto slots without collision: 0, 1, 2 take 0, 2, 4 and -1, -2 take 1, 3.
// The 64-bit result holds even INT_MIN.
int64_t nIndice(int i) { return i >= 0 ? 2 * int64_t{i} : -2 * int64_t{i} - 1; }

bool bIndiceDansBorne(int64_t nIndiceSlot) { return nIndiceSlot >= 0 && nIndiceSlot < kvgrf::nBorneSlots(); }

double dModulo2PI(double x) {
    if (!std::isfinite(x)) return x;
    // Whole turns first (the exact remainder), so that a large angle does
    // not loop for long; the two loops then settle the last turn.
    if (x < -DEUX_PI || x >= 2 * DEUX_PI) x = std::fmod(x, DEUX_PI);
    while (x < 0) x += DEUX_PI;
    while (x >= DEUX_PI) x -= DEUX_PI;
    // Now in [0, DEUX_PI); a NaN or infinity was returned unchanged.
    return x;
}

// True when a and b fall in different turns counted from dDebut, in either order: with dDebut 1,
// the pair 0.5 and 1.5 gives turns -1 and 0.
bool bAngleEntre(double dDebut, double a, double b) {
    return std::floor((a - dDebut) / DEUX_PI) != std::floor((b - dDebut) / DEUX_PI);
}

void GetLogFont(const CDescPolice* pclPolice, tagLOGFONTW* pstLogFont) {
    if (!pstLogFont) return;
    std::memset(pstLogFont, 0, sizeof(*pstLogFont));
    // A null font leaves the structure all zero.
    if (!pclPolice) return;
    int i = 0;
    for (; i < LF_FACESIZE - 1 && i < CDescPolice::nTAILLE_NOM && pclPolice->m_szNom[i]; ++i)
        pstLogFont->lfFaceName[i] = pclPolice->m_szNom[i];
    pstLogFont->lfFaceName[i] = 0;
    // |size| x 96 / 72 as a multiply-divide rounds: half away from zero, in
    // 64 bits (the largest size does not overflow).
    int64_t nTaille = pclPolice->m_nTaille;
    if (nTaille < 0) nTaille = -nTaille;
    // Size 11 gives 1092 / 72 = 15.
    int64_t nHauteur = (nTaille * 96 + 36) / 72;
    pstLogFont->lfHeight = nHauteur > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nHauteur);
    uint32_t dwStyle = pclPolice->m_dwStyle;
    pstLogFont->lfWeight = (dwStyle & CDescPolice::POLICE_GRAS) ? 700 : 400;
    pstLogFont->lfItalic = (dwStyle & CDescPolice::POLICE_ITALIQUE) ? 1 : 0;
    pstLogFont->lfUnderline = (dwStyle & CDescPolice::POLICE_SOULIGNE) ? 1 : 0;
    pstLogFont->lfStrikeOut = (dwStyle & CDescPolice::POLICE_BARRE) ? 1 : 0;
}
