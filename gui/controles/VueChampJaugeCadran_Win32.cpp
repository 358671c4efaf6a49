/*
 * Paints a circular gauge from the control's range, value and angles and from its style. Geometry
 * comes first: the radius follows from the client rectangle, the centre and the angles, and the
 * style's ratios of that radius place graduations, numbers, segments and the centre disc. Values
 * become angles through the control, angles become pixels around the centre, and the painter's
 * offset is added last. Painting goes from back to front, so later layers cover earlier ones. The
 * client rectangle kept in the view is refreshed by the radius calculation, and the background
 * relies on that order.
 */
#include "gui/controles/VueChampJaugeCadran_Win32.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IMainIMG.h"
#include "base/abi/IPeintre.h"
#include "base/abi/VMServices.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "gui/controles/ChampJauge.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr double kPI = 3.14159265358979323846;
// Compared with u only, at the start of a pair, so a shape must hold whole (u, v) pairs before
// this value.
constexpr double kFIN = CVueChampJaugeCadran_Win32::FIN_FORME;

// The needle shapes in needle units: u along (0 the centre, 1 the tip,
// negative towards the tail), v across in needle widths.
const double gadForme1[] = {0, -0.5, 1, 0, 0, 0.5, kFIN};
const double gadForme2[] = {0, -0.5, 0.95, -0.5, 1, 0, 0.95, 0.5, 0, 0.5, kFIN};
const double gadForme3[] = {0, -0.5, 0.85, -0.5, 1, 0, 0.85, 0.5, 0, 0.5, kFIN};
const double gadForme4[] = {0, -0.5, 1, 0, 0, 0.5, -0.25, 0, kFIN};
const double gadFormeRectangle[] = {0, -0.5, 1, -0.5, 1, 0.5, 0, 0.5, kFIN};
// Room for the longest shape above, which has five points; _nPointsForme stops at this limit even
// if it has not met the end mark.
constexpr int kPOINTS_MAX = 8;

double dRadians(double dDegres) { return dDegres * kPI / 180.0; }

// The integer part, kept within the integers (values from a record may be
// anything).
int nTronque(double d) {
    // Converting a NaN or an out-of-range double to int is undefined in C++, hence the tests
    // before the cast. The cast itself drops the fraction towards zero: -2.7 gives -2.
    if (std::isnan(d)) return 0;
    if (d >= double(INT_MAX)) return INT_MAX;
    if (d <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

// Halves go upwards, for negative numbers too: 2.5 gives 3 and -2.5 gives -2.
int nArrondi(double d) { return nTronque(std::floor(d + 0.5)); }

// Turns a point in control coordinates into a painter point. The point is taken by value, so the
// caller's own copy stays unshifted and can be used again.
CPoint2D ptPeintre(const CInfoDessin& clInfo, tagPOINT pt) {
    clInfo.AppliqueOffset(&pt);
    return CPoint2D(pt.x, pt.y);
}

bool bMemePoint(const tagPOINT& a, const tagPOINT& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

CVueChampJaugeCadran_Win32::CVueChampJaugeCadran_Win32(CChampJauge* pclJauge) : CVueChampJaugeBarre_Win32(pclJauge) {}

// Dereferences both the gauge and its style untested. bValeurMemeRendu and vDessinClientAt check
// the two pointers before they reach it; a new entry point that needs the geometry must do the
// same.
CStyleJauge& CVueChampJaugeCadran_Win32::_clStyle() const { return *_pclGetJauge()->pclGetStyleJauge(); }

// Recomputes the rectangle on each call and returns a reference to the member, so a caller that
// wants a stable value copies it, as _dGetRayonMax does.
const tagRECT& CVueChampJaugeCadran_Win32::_rCalculeRectClient() {
    _clStyle().clGetCadreJauge().GetInternalRect(&m_rClient);
    return m_rClient;
}

// A number outside 1 to 4 falls back to the plain rectangle. The result points to static data and
// must not be freed.
const double* CVueChampJaugeCadran_Win32::s_pdGetFormeAiguille(int nForme) {
    switch (nForme) {
        case 1: return gadForme1;
        case 2: return gadForme2;
        case 3: return gadForme3;
        case 4: return gadForme4;
        default: return gadFormeRectangle;
    }
}

// ---------------------------------------------------------------------------
// Geometry

tagPOINT CVueChampJaugeCadran_Win32::_stGetPointFromAngle(double dAngle, double dRayon) {
    // Screen y grows downwards, so adding the sine makes angles turn clockwise. With the centre at
    // (100, 100) and a radius of 50, 90 degrees gives (100, 150) and -90 gives (100, 50).
    const tagPOINT c = _pclGetJauge()->GetCentreJaugeCadran();
    const double a = dRadians(dAngle);
    return tagPOINT{c.x + nArrondi(dRayon * std::cos(a)), c.y + nArrondi(dRayon * std::sin(a))};
}

// Starts from the smaller client side, then lowers it for the diagonals at -135, -45, 45 and 135
// degrees that fall between the two limit angles. A half dial from -180 to 0 tests only the two
// upper diagonals: in a 200 by 100 client area with the centre at (100, 100), the radius stays 100
// although no room is left below the centre.
double CVueChampJaugeCadran_Win32::_dGetRayonMax() {
    CChampJauge* pclJauge = _pclGetJauge();
    const tagRECT r = _rCalculeRectClient();
    const tagPOINT c = pclJauge->GetCentreJaugeCadran();
    const double a0 = pclJauge->dAngleMin(), a1 = pclJauge->dAngleMax();
    int nRayon = std::min(r.right - r.left, r.bottom - r.top);
    // The room towards each diagonal (up-left, up-right, down-right,
    // down-left) that lies on the dial, the angles taken as they are.
    const int anPlace[4] = {std::min(c.x - r.left, c.y - r.top), std::min(r.right - c.x, c.y - r.top),
                            std::min(r.right - c.x, r.bottom - c.y), std::min(c.x - r.left, r.bottom - c.y)};
    for (int k = 0; k < 4; ++k) {
        const double dDiagonale = k * 90.0 - 135.0;
        if (a0 <= dDiagonale && dDiagonale <= a1) nRayon = std::min(nRayon, anPlace[k]);
    }
    return nRayon;
}

// Takes a power of ten u from the range, then divides it when few such steps would fit. A range of
// 100 gives u = 10 and ten steps, so 10; 150 gives u = 100 and two steps, so 20; 300 gives three
// steps of 100, so 50; 700 keeps 100. When u is 1, as for a range of 5, the step stays 1 and is
// not divided.
double CVueChampJaugeCadran_Win32::dGetPasPrincipal() {
    CChampJauge* pclJauge = _pclGetJauge();
    // Written as a negated comparison so that a NaN range is caught as well as a zero or negative
    // one.
    const double dEtendue = pclJauge->dGetMax() - pclJauge->dGetMin();
    // Equal, crossed or unbounded ranges never reach the logarithm.
    if (!(dEtendue > 0) || !std::isfinite(dEtendue)) return 1;
    const double u = std::pow(10.0, std::ceil(std::log10(dEtendue))) / 10.0;
    if (u == 1) return 1;
    const double n = std::trunc(std::ceil(dEtendue / u));
    if (n <= 2) return u / 5;
    if (n <= 4) return u / 2;
    return u;
}

// For a main step of 10 and a width of 200 the step starts at 2 and is halved twice, for 64 and
// 128, which gives 0.5.
double CVueChampJaugeCadran_Win32::dGetPasLCD() {
    double dPas = dGetPasPrincipal() / 5;
    const int nLargeur = _pclGetJauge()->nGetLargeur();
    for (int nSeuil : {64, 128, 256})
        if (nLargeur > nSeuil) dPas /= 2;
    return dPas;
}

// One and a half font heights as a share of the radius: a height of 12 on a radius of 90 gives
// 0.2. The absolute value keeps the share positive whatever the sign of the height, and a zero
// radius gives 0 instead of a division by zero.
double CVueChampJaugeCadran_Win32::_dCoefTexte(double dRayon) {
    if (dRayon == 0) return 0;
    return std::fabs(s_nHauteurPolice(_clStyle().clGetLibelleGraduation()) * 1.5) / dRayon;
}

// Numbers placed outside need a ring of their own, so the graduations move inwards by the text
// share: a style ratio of 1 with a text share of 0.2 puts them at 0.8 of the radius.
double CVueChampJaugeCadran_Win32::_dCoefGraduation(double dRayon) {
    const double g = _clStyle().dGetCoefRayonGraduation();
    return (_clStyle().nGetFlagsGraduation() & GRAD_NOMBRES_EXTERIEURS) ? g - _dCoefTexte(dRayon) : g;
}

// Seven hundredths of the radius, cut to whole pixels: a radius of 90 gives 6. On a very small
// dial this reaches 0, whereas the fixed length stays at 2.
int CVueChampJaugeCadran_Win32::_nLongueurBase(double dRayon) {
    return (_clStyle().nGetFlagsGraduation() & GRAD_LONGUEUR_FIXE) ? 2 : nTronque(dRayon * 0.07);
}

int CVueChampJaugeCadran_Win32::_nLongueurPrincipale(double dRayon) {
    const int nBase = _nLongueurBase(dRayon);
    return (_clStyle().nGetFlagsGraduation() & GRAD_PRINCIPALES_LONGUES) ? 2 * nBase : nBase;
}

// Gives the number's distance from the centre as a share of the radius. Inside, it goes past the
// main graduation and one text share: 1 - 6/90 - 0.2 is about 0.73. Outside, it takes the middle
// of the ring left free by _dCoefGraduation, pushed out slightly: 1 - 0.1 + 0.02 = 0.92.
double CVueChampJaugeCadran_Win32::_dCoefRayonNombre(double dRayon, int nHauteur) {
    const uint32_t nFlags = _clStyle().nGetFlagsGraduation();
    const double g = _clStyle().dGetCoefRayonGraduation();
    const double t = _dCoefTexte(dRayon);
    if (!(nFlags & GRAD_NOMBRES_EXTERIEURS)) return dRayon == 0 ? g - t : g - _nLongueurPrincipale(dRayon) / dRayon - t;
    double dCoef = g - t * 0.5 + 0.02;
    if ((nFlags & GRAD_NOMBRES_TOURNES) && dRayon != 0) {
        // Turned numbers outside stay within the space above the centre.
        const int nPlace = _pclGetJauge()->GetCentreJaugeCadran().y - nHauteur;
        if (dRayon * dCoef > nPlace) dCoef = nPlace / dRayon;
    }
    return dCoef;
}

// Compares the two points on the circle of the full radius, after rounding to pixels. Without a
// gauge or a style nothing would be painted, so the answer is true.
bool CVueChampJaugeCadran_Win32::bValeurMemeRendu(double dValeur1, double dValeur2) {
    if (dValeur1 == dValeur2) return true;
    CChampJauge* pclJauge = _pclGetJauge();
    if (!pclJauge || !pclJauge->pclGetStyleJauge()) return true;
    const double dRayon = _dGetRayonMax();
    return bMemePoint(_stGetPointFromAngle(pclJauge->dGetAngleJaugeCadranFromValeur(dValeur1), dRayon),
                      _stGetPointFromAngle(pclJauge->dGetAngleJaugeCadranFromValeur(dValeur2), dRayon));
}

// ---------------------------------------------------------------------------
// Paint

void CVueChampJaugeCadran_Win32::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampJauge* pclJauge = _pclGetJauge();
    if (!pclJauge || !pclJauge->pclGetStyleJauge()) return;
    // The caller's context: only its painter may be made here.
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    // The drawing methods called from here use the painter without testing it, so none of them may
    // run before this check has passed.
    if (!clInfo.piGetPeintreNoRef(nullptr)) return;
    // LCD mode ignores both needle settings. The segments go before the graduations so that the
    // marks and numbers stay visible on top of them.
    if (pclJauge->bGetModeLCD()) {
        _DessineCadre(clInfo);
        _DrawBitmapFond(clInfo);
        _DrawLCD(clInfo);
        _DrawGraduation(clInfo);
        return;
    }
    if (!m_bQueAiguille) {
        _DessineCadre(clInfo);
        _DrawBitmapFond(clInfo);
        _DrawGraduation(clInfo);
        // Read only when the full dial is drawn: if both settings are on, the needle-only one wins
        // and the needle is still painted.
        if (m_bSansAiguille) return;
    }
    _DrawAiguilleJauge(clInfo);
}

// ---------------------------------------------------------------------------
// Graduations

void CVueChampJaugeCadran_Win32::_DrawUneGraduation(CInfoDessin& clInfo, double dAngle, int nLargeur, int nLongueur,
                                                    uint32_t nCouleur, double dRayon) {
    // The mark starts on the graduation circle and runs inwards by nLongueur, so marks of
    // different lengths share the same outer edge.
    const double r = dRayon * _dCoefGraduation(dRayon);
    const CStylo clStylo(STYLO_PLEIN, nLargeur, CCouleur(nCouleur));
    clInfo.piGetPeintreNoRef(nullptr)->DessineLigne(&clStylo, ptPeintre(clInfo, _stGetPointFromAngle(dAngle, r)),
                                                    ptPeintre(clInfo, _stGetPointFromAngle(dAngle, r - nLongueur)));
}

void CVueChampJaugeCadran_Win32::_DrawArc(CInfoDessin& clInfo, double dRayonArc, double dAngleDe, double dAngleA,
                                          uint32_t nCouleur) {
    const tagPOINT a = _stGetPointFromAngle(dAngleDe, dRayonArc), b = _stGetPointFromAngle(dAngleA, dRayonArc);
    const int nRayon = nArrondi(dRayonArc);
    // Ends that round to the same pixel give the painter no direction to follow, so nothing is
    // drawn. This happens for very short arcs, and also for a full turn, whose two ends coincide.
    if (bMemePoint(a, b) || nRayon <= 0) return;
    const tagPOINT c = _pclGetJauge()->GetCentreJaugeCadran();
    const CStylo clStylo(STYLO_PLEIN, 1, CCouleur(nCouleur));
    clInfo.piGetPeintreNoRef(nullptr)->DessineArc(
        &clStylo, s_rPeintre(clInfo, tagRECT{c.x - nRayon, c.y - nRayon, c.x + nRayon, c.y + nRayon}),
        ptPeintre(clInfo, a), ptPeintre(clInfo, b));
}

void CVueChampJaugeCadran_Win32::_DrawGraduation(CInfoDessin& clInfo) {
    CChampJauge* pclJauge = _pclGetJauge();
    CStyleJauge& clStyle = _clStyle();
    const uint32_t nFlags = clStyle.nGetFlagsGraduation();
    const double dMin = pclJauge->dGetMin(), dMax = pclJauge->dGetMax();
    const double a0 = pclJauge->dGetAngleJaugeCadranFromValeur(dMin);
    const double a1 = pclJauge->dGetAngleJaugeCadranFromValeur(dMax);
    const double dRayon = _dGetRayonMax();
    const double s = dGetPasPrincipal(), s2 = s / 5;
    const int nBase = _nLongueurBase(dRayon), nPrincipale = _nLongueurPrincipale(dRayon);
    const uint32_t nCouleur = clStyle.clGetCouleurGraduation().nGetValeur();
    const uint32_t nCouleur2 = clStyle.clGetCouleurGraduationSecondaire().nGetValeur();
    const bool bPrincipales = (nFlags & GRAD_PRINCIPALES) != 0;

    if ((nFlags & GRAD_ARCS) && (nFlags & (GRAD_PRINCIPALES | GRAD_SECONDAIRES))) {
        const double r = dRayon * _dCoefGraduation(dRayon);
        // The maximum's angle goes first, the same order in which _DrawLCD passes its two angles;
        // keep both places alike, since the painter receives the points in that order.
        _DrawArc(clInfo, r, a1, a0, nCouleur2);
        _DrawArc(clInfo, r - nBase, a1, a0, nCouleur2);
    }
    if (bPrincipales) {
        const int nLargeur = (nFlags & GRAD_PRINCIPALES_FINES) ? 1 : 3;
        // Both ends of the range are marked here, before the loop, with a wider line of 3 unless
        // the fine flag is set. The loop below then leaves out the minimum and stops before the
        // maximum.
        _DrawUneGraduation(clInfo, a0, nLargeur, nPrincipale, nCouleur, dRayon);
        _DrawUneGraduation(clInfo, a1, nLargeur, nPrincipale, nCouleur, dRayon);
    }
    // The fine flag takes precedence over the wide one; with neither, the inner main marks are 2
    // pixels wide.
    const int nLargeurPrincipale = (nFlags & GRAD_PRINCIPALES_FINES) ? 1 : (nFlags & GRAD_PRINCIPALES_LARGES) ? 3 : 2;
    // Each loop stops too when its step no longer moves it (bounds far from
    // zero against a small range).
    for (double t = dMin; t < dMax && t + s != t; t += s) {
        if (bPrincipales && t > dMin)
            _DrawUneGraduation(clInfo, pclJauge->dGetAngleJaugeCadranFromValeur(t), nLargeurPrincipale, nPrincipale,
                               nCouleur, dRayon);
        if (!(nFlags & GRAD_SECONDAIRES) || !(s2 > 0)) continue;
        for (double w = t; w < t + s && w + s2 != w; w += s2) {
            // The first secondary position of each step coincides with a main mark, so it is
            // skipped when main marks are drawn; otherwise it is drawn as a secondary one.
            if (w == t && bPrincipales) continue;
            _DrawUneGraduation(clInfo, pclJauge->dGetAngleJaugeCadranFromValeur(w), 1, nBase, nCouleur2, dRayon);
        }
    }
    if (!(nFlags & GRAD_NOMBRES)) return;
    const int F = s_nHauteurPolice(clStyle.clGetLibelleGraduation());
    // Small dials get fewer numbers: with a font height of 12, a radius under 36 writes one number
    // for five main steps, and a radius under 60 one for two.
    const double dPasNombre = dRayon < 3 * F ? 5 * s : dRayon < 5 * F ? 2 * s : s;
    // A number is written as an integer: one whose integer part is that of
    // the number before it is not written again (-1 marks "none before").
    int nPrecedent = -1;
    double c = dMin;
    for (double b = dMin; b <= dMax;) {
        // Repeated addition drifts, and the number is truncated later. From 0 to 1 by 0.1, ten
        // additions give 0.9999999999999999, which would be written as 0; snapping to the maximum
        // yields 1.
        c = std::fabs(b - dMax) < dPasNombre / 1e10 ? dMax : b;
        const int n = nTronque(c);
        if (nPrecedent == -1 || n != nPrecedent) _DrawTexteUnGraduation(clInfo, c, dRayon);
        nPrecedent = n;
        const double dSuivant = c + dPasNombre;
        if (dSuivant == b) break;
        b = dSuivant;
    }
    // The maximum is written when the last number is far enough away. For 0 to 150 by 20, the loop
    // ends at 140 and the gap of 10 exceeds 4, so 150 is added; for 0 to 143 the gap of 3 does
    // not, and 143 is left out.
    if (dMax - c > 0.2 * s) _DrawTexteUnGraduation(clInfo, dMax, dRayon);
}

void CVueChampJaugeCadran_Win32::_DrawTexteUnGraduation(CInfoDessin& clInfo, double dValeur, double dRayon) {
    CChampJauge* pclJauge = _pclGetJauge();
    const uint32_t nFlags = _clStyle().nGetFlagsGraduation();
    // The longest integer, INT_MIN, takes 11 characters and the terminator, so 16 places suffice.
    wchar_t szTexte[16];
    std::swprintf(szTexte, 16, L"%d", nTronque(dValeur));
    // A copy of the graduation caption: the font angle changes per number.
    CLibelle clLibelle(_clStyle().clGetLibelleGraduation());
    // The size must be measured on horizontal text, because the placement below applies the
    // rotation to an unturned width and height.
    clLibelle.clGetPolice().SetAngle(0);
    tagSIZE st{0, 0};
    clLibelle.GetNeededSizeExPeintre(clInfo, szTexte, 0, 0, &st);
    const int w = st.cx, h = st.cy;
    const double a = pclJauge->dGetAngleJaugeCadranFromValeur(dValeur);
    const tagPOINT P = _stGetPointFromAngle(a, dRayon * _dCoefRayonNombre(dRayon, h));
    tagRECT rZone{};
    if (!(nFlags & GRAD_NOMBRES_TOURNES)) {
        // Upright text is centred on the point, with a small margin added to the measured size.
        rZone = tagRECT{P.x - w / 2 + 1, P.y - h / 2, P.x + w / 2 + 2, P.y + h / 2 + 1};
    } else {
        const double r = dRadians(a), r90 = dRadians(a + 90);
        // Moves one text height outwards along the radius and half a width back along the tangent.
        // At the top of the dial (-90) a 20 by 12 text starts at P.x - 10 and P.y - 12 with a font
        // angle of 0, so it stands upright on the point.
        rZone.left = P.x + nTronque(h * std::cos(r)) - nTronque(w * std::cos(r90) / 2);
        rZone.top = P.y + nTronque(h * std::sin(r)) - nTronque(w * std::sin(r90) / 2);
        rZone.right = rZone.left + w;
        rZone.bottom = rZone.top + h;
        const int E = nTronque(-a - 90);
        // Quarter turns adjust the zone before it is handed to the caption. A dial angle of 0
        // gives -90 and widens the zone to the left by one text height; -270 gives 180 and reduces
        // it to its top-left corner.
        if (E == -90) rZone.left -= h;
        if (E == 180) rZone.right = rZone.left, rZone.bottom = rZone.top;
        clLibelle.clGetPolice().SetAngle(E);
    }
    clLibelle.SetZone(rZone);
    clLibelle.DrawPeintre(clInfo, szTexte, 0);
}

// ---------------------------------------------------------------------------
// Background

void CVueChampJaugeCadran_Win32::_DrawBitmapFond(CInfoDessin& clInfo) {
    CStyleJauge& clStyle = _clStyle();
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    const int R = nTronque(_dGetRayonMax());
    const tagPOINT c = _pclGetJauge()->GetCentreJaugeCadran();
    // Must stay after the call to _dGetRayonMax, which has just refreshed this member.
    const tagRECT rClient = m_rClient;
    const tagRECT rInterne{c.x - (R - 2), c.y - (R - 2), c.x + R - 2, c.y + R - 2};
    const tagRECT rExterne{c.x - (R + 2), c.y - (R + 2), c.x + R + 3, c.y + R + 3};
    CImagePourProp& clFond = clStyle.clGetImageFondCadran();
    IImagePNT* piFond = clFond.pclGetImagePNT();
    if (piFond) {
        // The elliptical clip replaces the current one, so the state is saved around it; otherwise
        // the front image and all later layers would be cut to the circle.
        piPeintre->SauveEtat();
        piPeintre->ClipEllipse(s_rPeintre(clInfo, rExterne), CLIP_REMPLACE);
        piPeintre->DessineImage(piFond, &clFond.clGetStyle(), s_rPeintre(clInfo, rClient));
        piPeintre->RestaureEtat();
    }
    CImagePourProp& clSur = clStyle.clGetImageSurCadran();
    if (IImagePNT* piSur = clSur.pclGetImagePNT()) {
        piPeintre->DessineImage(piSur, &clSur.clGetStyle(), s_rPeintre(clInfo, rClient));
        // A front image takes the place of the dial's line frame, which is drawn only without one.
        return;
    }
    const CCadre& clCadre = clStyle.clGetCadreCadran();
    if (clCadre.eGetStyle() != CADRE_LIGNE) return;
    CCouleur clPremiere, clFonce, clFondCadre;
    clCadre.GetCouleurs(&clPremiere, &clFonce, &clFondCadre);
    const CStylo clStylo(STYLO_PLEIN, clCadre.nEpaisseurCadreAPI(), clPremiere);
    piPeintre->DessineContourEllipse(&clStylo, s_rPeintre(clInfo, rInterne));
}

// ---------------------------------------------------------------------------
// Needle

void CVueChampJaugeCadran_Win32::_DrawAiguilleJauge(CInfoDessin& clInfo) {
    CChampJauge* pclJauge = _pclGetJauge();
    const double dRayon = _dGetRayonMax();
    const double a = pclJauge->dGetAngleJaugeCadranFromValeur(pclJauge->dGetValeur());
    const double Ln = dRayon * pclJauge->dGetCoefRayonJaugeCadran();
    // A negative length also leaves out the centre disc, as the return comes before it.
    if (Ln < 0) return;
    // The tail is a share of the needle's length, not of the radius: a radius of 100 with ratios
    // 0.9 and 0.2 gives a needle of 90 and a tail of 18.
    const double Lt = pclJauge->dGetCoefAntiRayonJaugeCadran() * Ln;
    // The turned image comes without a shadow. If it cannot be produced, the polygon is drawn
    // instead, so a false result must mean that nothing has been painted.
    if (!_bDrawAiguilleJaugeImage(clInfo, a)) {
        // The shadow, faint and two pixels down and right, then the needle.
        CInfoDessin clOmbre(clInfo);
        clOmbre.AjouterOffset(2, 2);
        _DrawFormaAiguilleAtAngle(clOmbre, a, Ln, Lt, 0x000000u, 32);
        _DrawFormaAiguilleAtAngle(clInfo, a, Ln, Lt, _clStyle().clGetCouleurAiguille().nGetValeur(), 255);
    }
    _DrawCercleCentreAiguille(clInfo, dRayon);
}

bool CVueChampJaugeCadran_Win32::_bDrawAiguilleJaugeImage(CInfoDessin& clInfo, double dAngle) {
    CImagePourProp& clImage = _clStyle().clGetImageAiguille();
    IImagePNT* piImage = clImage.pclGetImagePNT();
    if (!piImage) return false;
    ILibShop* piShop = CInfoDessin::__s_piGetLibShop();
    auto* piMain = piShop ? static_cast<IMainIMG*>(piShop->pQueryProxy(IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE,
                                                                         IMainIMG::kNOM, nullptr))
                          : nullptr;
    if (!piMain) return false;
    IImagePNT* piTournee = piMain->piTourneImage(piImage, dAngle);
    // The module is given back as soon as the image is turned, on success and on failure alike.
    // The turned image belongs to this method, which releases it after drawing; the style's own
    // image is not released.
    piMain->ReleaseMainIMG();
    if (!piTournee) return false;
    const tagPOINT c = _pclGetJauge()->GetCentreJaugeCadran();
    // The turned image is centred by its own size, which need not be that of the source image.
    const int w = piTournee->nGetLargeurImage(), h = piTournee->nGetHauteurImage();
    tagPOINT pt{c.x - w / 2, c.y - h / 2};
    clInfo.AppliqueOffset(&pt);
    clInfo.piGetPeintreNoRef(nullptr)->DessineImage(piTournee, &clImage.clGetStyle(), CRectangle2D(pt, w, h));
    piTournee->Release();
    return true;
}

int CVueChampJaugeCadran_Win32::_nPointsForme(const CInfoDessin& clInfo, const double* pdForme, double dAngle,
                                              double dLongueur, double dQueue, CPoint2D* pPoints, int nMax) {
    const tagPOINT c = _pclGetJauge()->GetCentreJaugeCadran();
    const double dLargeur = _clStyle().nGetLargeurAiguille();
    const double r = dRadians(dAngle), cs = std::cos(r), sn = std::sin(r);
    int n = 0;
    for (const double* p = pdForme; *p != kFIN && n < nMax; p += 2, ++n) {
        // Stretches u over tail and needle together: 0 falls on the tail's end and 1 on the tip.
        // With a length of 90 and a tail of 18, u = 0 gives -18, u = 1 gives 90 and u = -0.25
        // gives -45. The two lines below rotate the result around the centre.
        const double dLong = p[0] * (dQueue + dLongueur) - dQueue, dTravers = p[1] * dLargeur;
        pPoints[n] = ptPeintre(clInfo, tagPOINT{nTronque(c.x + dLong * cs - dTravers * sn),
                                                nTronque(c.y + dLong * sn + dTravers * cs)});
    }
    return n;
}

void CVueChampJaugeCadran_Win32::_DrawFormaAiguilleAtAngle(CInfoDessin& clInfo, double dAngle, double dLongueur,
                                                           double dQueue, uint32_t nCouleur, uint8_t nOpacite) {
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    CPoint2D aPoints[kPOINTS_MAX];
    const int n = _nPointsForme(clInfo, s_pdGetFormeAiguille(_clStyle().nGetFormeAiguille()), dAngle, dLongueur,
                                dQueue, aPoints, kPOINTS_MAX);
    const CBrosse clBrosse(CCouleur(nCouleur), nOpacite);
    CStylo clStylo(STYLO_PLEIN, 1, CCouleur(nCouleur));
    clStylo.nOpacite = nOpacite;
    piPeintre->RemplitPolygone(&clBrosse, &clStylo, aPoints, n);
    // The relief needs an opaque needle, so the shadow pass, with its opacity of 32, ends here.
    if (nOpacite != 255 || !_clStyle().bGetReliefAiguille()) return;
    // The relief: inside the needle, the rectangle laid along it shaded from
    // the needle's colour to that colour half mixed with white.
    piPeintre->SauveEtat();
    // The shaded rectangle is wider than a pointed needle near the tip; this clip keeps it within
    // the needle's outline.
    piPeintre->ClipPolygone(aPoints, n, CLIP_REMPLACE);
    CPoint2D aRect[kPOINTS_MAX];
    _nPointsForme(clInfo, gadFormeRectangle, dAngle, dLongueur, dQueue, aRect, kPOINTS_MAX);
    const uint32_t nBase = CCouleur(nCouleur).crRecupereCouleur(piPeintre) & 0xFFFFFFu;
    const uint32_t nClair = dwMelange(nBase, 0xFFFFFFu, 50);
    // The two triangles share the diagonal from corner 0 to corner 2, with the same colours at its
    // ends, so the shading joins without a seam. It runs across the width, from the light side
    // (corners 0 and 1) to the base side (2 and 3).
    const CPoint2D aT1[3] = {aRect[0], aRect[1], aRect[2]}, aT2[3] = {aRect[0], aRect[2], aRect[3]};
    const uint32_t anC1[3] = {nClair, nClair, nBase}, anC2[3] = {nClair, nBase, nBase};
    piPeintre->RemplitTriangleDegrade(aT1, anC1, 255);
    piPeintre->RemplitTriangleDegrade(aT2, anC2, 255);
    piPeintre->RestaureEtat();
}

void CVueChampJaugeCadran_Win32::_DrawCercleCentreAiguille(CInfoDessin& clInfo, double dRayon) {
    CStyleJauge& clStyle = _clStyle();
    CImagePourProp& clCentre = clStyle.clGetImageCentre();
    IImagePNT* piCentre = clCentre.pclGetImagePNT();
    if (clStyle.dGetFacteurRayonCentreLu() == CStyleJauge::dFACTEUR_RAYON_CENTRE_ABSENT) {
        // A style older than the factor: the factor from its radius in pixels
        // (or its centre image's size).
        const double dAncien = piCentre ? piCentre->nGetLargeurImage() : clStyle.nGetRayonCentreAncien();
        // The factor is stored in the style, so the disc then grows with the dial: an old radius
        // of 10 on a dial of 100 gives 0.1, and later 20 pixels on a dial of 200. A zero radius
        // stores 0 instead of dividing.
        clStyle.SetFacteurRayonCentre(dRayon == 0 ? 0 : dAncien / dRayon);
    }
    // This length serves as the full width of a centre image but as the radius of the plain disc,
    // hence d / 2 in one rectangle and d in the other.
    const int d = nTronque(std::floor(dRayon * clStyle.dGetFacteurRayonCentreLu() + 0.5));
    const tagPOINT c = _pclGetJauge()->GetCentreJaugeCadran();
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (piCentre) {
        // Stretching is needed because the target size follows the dial, not the image. The mode
        // is set on the style's own image, so it remains after this paint.
        clCentre.clGetStyle().SetMode(IMG_MODE_ETIRE);
        piPeintre->DessineImage(piCentre, &clCentre.clGetStyle(),
                                s_rPeintre(clInfo, tagRECT{c.x - d / 2, c.y - d / 2, c.x + d / 2, c.y + d / 2}));
        return;
    }
    const CCouleur cl = clStyle.clGetCouleurCentre();
    const CBrosse clBrosse(cl);
    const CStylo clStylo(STYLO_PLEIN, 1, cl);
    piPeintre->RemplitEllipse(&clBrosse, &clStylo, s_rPeintre(clInfo, tagRECT{c.x - d, c.y - d, c.x + d, c.y + d}));
}

// ---------------------------------------------------------------------------
// LCD segments

void CVueChampJaugeCadran_Win32::_DrawLCD(CInfoDessin& clInfo) {
    CChampJauge* pclJauge = _pclGetJauge();
    CStyleJauge& clStyle = _clStyle();
    const double dMin = pclJauge->dGetMin(), dMax = pclJauge->dGetMax(), dValeur = pclJauge->dGetValeur();
    // Also rejects NaN bounds, and keeps the colour position below from dividing by zero.
    if (!(dMax > dMin)) return;
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    const double dRayon = _dGetRayonMax();
    const double dPas = dGetPasLCD();
    const double ro = dRayon * _dCoefGraduation(dRayon);
    const double dCoefSegment = clStyle.dGetCoefSegmentLCD();
    // A ratio of zero or less means no thickness is set in the style, and the segments take the
    // length of a secondary graduation.
    const double ri = ro - (dCoefSegment > 0 ? dCoefSegment * dRayon : _nLongueurBase(dRayon));
    const uint32_t nFlags = clStyle.nGetFlagsGraduation();
    // Arcs along the graduations already draw the segments' edges.
    const bool bLisse = !((nFlags & GRAD_ARCS) && (nFlags & (GRAD_PRINCIPALES | GRAD_SECONDAIRES)));
    // A segment is painted whole as soon as its start lies below the value: with a step of 2 and a
    // value of 5, the segments start at 0, 2 and 4. The colour comes from the start's position in
    // the range, as a percentage.
    for (double x = dMin; x < dValeur && x + dPas != x; x += dPas) {
        const double a1 = pclJauge->dGetAngleJaugeCadranFromValeur(x);
        const double a2 = pclJauge->dGetAngleJaugeCadranFromValeur(x + dPas);
        const CCouleur cl =
            clStyle.clGetDegradeLCD().clGetCouleurFromPos(clInfo, nTronque((x - dMin) / (dMax - dMin) * 100));
        // The corners go round the segment: inner and outer at the first angle, then outer and
        // inner at the second. Another order would cross the sides.
        const CPoint2D aPoints[4] = {
            ptPeintre(clInfo, _stGetPointFromAngle(a1, ri)), ptPeintre(clInfo, _stGetPointFromAngle(a1, ro)),
            ptPeintre(clInfo, _stGetPointFromAngle(a2, ro)), ptPeintre(clInfo, _stGetPointFromAngle(a2, ri))};
        const CBrosse clBrosse(cl);
        piPeintre->RemplitPolygone(&clBrosse, nullptr, aPoints, 4);
        if (!bLisse) continue;
        const int nJeton = clInfo.nSauveClipping();
        // The polygon's long sides are straight, so arcs in the same colour round off its inner
        // and outer edges.
        _DrawArc(clInfo, ri, a2, a1, cl.nGetValeur());
        _DrawArc(clInfo, ro + 1, a2, a1, cl.nGetValeur());
        clInfo.RestaureClipping(nJeton);
    }
}
