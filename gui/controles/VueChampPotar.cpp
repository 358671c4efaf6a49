// The slider's and the knob's views.
#include "gui/controles/VueChampPotar.h"

#include <cmath>
#include <cstdint>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "gui/controles/ControleurChampPotentiometre_OBJ.h"
#include "gui/controles/Potar.h"
#include "gui/controles/PotarRotatif.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StylePotar.h"

namespace kvvuepotar {
namespace {

// Used for the conversions between degrees and radians in this file; the angles exchanged with the
// controls are in degrees.
constexpr double dPI = 3.1415926535;
// A slider's ruler stops after this many intervals.
constexpr int64_t nMAX_INTERVALLES = 2000;
constexpr int32_t nMODE_IMAGE_ZOOM = 0x200006;

// Takes coordinates relative to the control. The offset is added here, on local copies, so a
// caller that had already shifted its points would move the line twice. Without a painter nothing
// is drawn.
void Ligne(const CInfoDessin& clDessin, const CStylo& clStylo, int x1, int y1, int x2, int y2) {
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!pi) return;
    tagPOINT a{x1, y1}, b{x2, y2};
    clDessin.AppliqueOffset(&a);
    clDessin.AppliqueOffset(&b);
    pi->DessineLigne(&clStylo, CPoint2D(a.x, a.y), CPoint2D(b.x, b.y));
}

// The point at an angle (degrees) and a distance from a centre.
tagPOINT Point(int cx, int cy, double dAngle, double d) {
    // Both parts are cut toward zero, so opposite directions stay symmetrical: around (50, 50) at
    // distance 10, 45 degrees gives (57, 57) and 225 degrees gives (43, 43). As y grows downward,
    // increasing angles turn clockwise on the screen.
    const double t = dAngle * dPI / 180.0;
    return tagPOINT{cx + static_cast<int>(std::trunc(std::cos(t) * d)), cy + static_cast<int>(std::trunc(std::sin(t) * d))};
}

// The knob blends its ring from the separate bytes of two colours, so it first rules out these two
// values; if either colour has one of them, the whole ring is skipped.
bool bCouleurReelle(CCouleur cl) { return cl.nGetValeur() != 0xFFFFFFFFu && cl.nGetValeur() != 0xFF000000u; }

}  // namespace
}  // namespace kvvuepotar

void Disque(const CInfoDessin& clDessin, const CStylo* pclStylo, const CBrosse* pclBrosse, int x, int y, int r) {
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!pi) return;
    // The extra 1 on the right and bottom makes the box 2r + 1 wide, centred on the pixel (x, y):
    // x = 50 and r = 10 give 40 to 61. The offset is applied here, so callers pass unshifted
    // centres.
    CRectangle2D rc(x - r, y - r, x + r + 1, y + r + 1);
    clDessin.AppliqueOffset(&rc);
    // With a brush the pen may be null, as for the knob's face; without one the pen draws the
    // outline alone.
    if (pclBrosse)
        pi->RemplitEllipse(pclBrosse, pclStylo, rc);
    else
        pi->DessineContourEllipse(pclStylo, rc);
}

// ---------------------------------------------------------------------------
// The slider

CVueChampPotentiometre_OBJ::CVueChampPotentiometre_OBJ(CPotar* pclPotar) : CVueChamp_QT(pclPotar) {}

CPotar* CVueChampPotentiometre_OBJ::__pclGetPotentiometre() const { return dynamic_cast<CPotar*>(_pclGetChamp()); }

void CVueChampPotentiometre_OBJ::vDessinClientAt(const CInfoDessin& clDessin) {
    CPotar* p = __pclGetPotentiometre();
    CStylePotar* pclStyle = p ? p->pclGetStylePotar() : nullptr;
    if (!pclStyle) return;
    // Set before DrawCurseur runs below, so that the thumb's image is painted with this mode.
    if (p->bGrandePoliceOuZoom()) pclStyle->clGetCurseur().clGetStyleImage().SetMode(static_cast<eIMG_MODE>(kvvuepotar::nMODE_IMAGE_ZOOM));
    const bool bGrise = p->bIsGrayed();
    // The background goes first because it covers the track; the rulers come over it and the thumb
    // last, on top of both.
    if (p->piGetImageFond())
        _ErasewithBitmap(clDessin);
    else
        pclStyle->clGetCadreSupport().Draw(clDessin);
    if (p->bGetDessineRegleSUP()) _DessineGraduations(clDessin, p->nGetPosRegleSup(), bGrise, false);
    if (p->bGetDessineRegleINF()) _DessineGraduations(clDessin, p->nGetPosRegleInf(), bGrise, false);
    // A missing controller, or one of another class, counts as a thumb that is not being moved.
    auto* pclControleur = dynamic_cast<CControleurChampPotentiometre_OBJ*>(p->pclGetControleur());
    pclStyle->clGetCurseur().DrawCurseur(clDessin, pclControleur && pclControleur->bEnDeplacement());
}

void CVueChampPotentiometre_OBJ::_ErasewithBitmap(const CInfoDessin& clDessin) {
    CPotar* p = __pclGetPotentiometre();
    CStylePotar* pclStyle = p ? p->pclGetStylePotar() : nullptr;
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!pclStyle || !pi) return;
    if (p->bGrandePoliceOuZoom()) pclStyle->clGetStyleImageFond().SetMode(static_cast<eIMG_MODE>(kvvuepotar::nMODE_IMAGE_ZOOM));
    int nLargeur = 0, nHauteur = 0;
    p->GetTailleZoneClient(&nLargeur, &nHauteur);
    // The image is given the whole client area, not just the track.
    CRectangle2D rc(0, 0, nLargeur, nHauteur);
    clDessin.AppliqueOffset(&rc);
    pi->DessineImage(p->piGetImageFond(), &pclStyle->clGetStyleImageFond(), rc);
}

void CVueChampPotentiometre_OBJ::_DessineGraduations(const CInfoDessin& clDessin, int nPosition, bool bGrise, bool bFonce) {
    CPotar* p = __pclGetPotentiometre();
    CStylePotar* pclStyle = p ? p->pclGetStylePotar() : nullptr;
    if (!pclStyle) return;
    // Grey wins over bFonce, and the style's own colour serves only when neither is set.
    const CCouleur cl = bGrise ? CCouleur::Sys3DClair : bFonce ? CCouleur::Sys3DFonce : pclStyle->clGetCouleurGrad();
    CStylo clStylo(STYLO_PLEIN, 1, cl);
    // False becomes 0 for the plain slider and true becomes 1 for a view that turns extended
    // rendering on.
    clStylo.nRendu = m_bRenduEtendu;
    const int64_t nDebut = p->nGetDebutPiste(), nFin = p->nGetFinPiste();
    // t runs along the track and nPosition across it, so one computation of t serves both
    // orientations.
    auto Trait = [&](int t) {
        if (p->bVertical())
            kvvuepotar::Ligne(clDessin, clStylo, nPosition, t, nPosition + CPotar::LONGUEUR_GRADUATION, t);
        else
            kvvuepotar::Ligne(clDessin, clStylo, t, nPosition, t, nPosition + CPotar::LONGUEUR_GRADUATION);
    };
    // Widened before subtracting: a range from the lowest to the highest 32-bit integer would
    // overflow an int.
    const int64_t nEtendue = int64_t{p->nGetMax()} - p->nGetMin();
    const int64_t nPas = p->nGetPasDessinRegle();
    if (nEtendue >= 1) {
        for (int64_t c = 0; c < nEtendue; c += nPas) {
            // Multiplying before dividing keeps the precision. With a track from 10 to 210, a
            // range of 50 and a step of 20, the marks fall at 10, 90 and 170, and the end mark at
            // 210.
            Trait(static_cast<int>(nDebut + (nFin - nDebut) * c / nEtendue));
            // The step is tested before it divides, so zero cannot cause a division by zero. A
            // zero or negative step leaves just the first mark, where the loop would otherwise
            // never end.
            if (nPas <= 0 || c / nPas > kvvuepotar::nMAX_INTERVALLES) break;
        }
    }
    // Drawn apart because the loop stops short of the maximum, which need not be a multiple of the
    // step. An empty range gets this mark alone.
    Trait(static_cast<int>(nFin));
}

// ---------------------------------------------------------------------------
// The knob

CVueChampPotentiometreRotatif::CVueChampPotentiometreRotatif(CPotarRotatif* pclPotar)
    : CVueChampPotentiometre_OBJ(pclPotar) {
    // The base class returns this flag from vbDessinAvecGDIPlus, so the knob asks for that drawing
    // mode while the plain slider does not.
    m_bRenduEtendu = true;
}

CPotarRotatif* CVueChampPotentiometreRotatif::__pclGetPotentiometreRotatif() const {
    return dynamic_cast<CPotarRotatif*>(_pclGetChamp());
}

// Replaces the slider's painting entirely. The order matters: the face is filled first, the ring
// covers its edge, and the pointer, rims, rulers and circles are laid over them.
void CVueChampPotentiometreRotatif::vDessinClientAt(const CInfoDessin& clDessin) {
    CPotarRotatif* p = __pclGetPotentiometreRotatif();
    CStylePotarRot* pclStyle = p ? p->pclGetStylePotarRot() : nullptr;
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!pclStyle || !pi) return;
    CCouleur clClair, clFonce, clFond;
    pclStyle->clGetCadreSupport().GetCouleurs(&clClair, &clFonce, &clFond);
    const CBrosse clBrosseFond(clFond);
    CStylo clFonceStylo(STYLO_PLEIN, 1, clFonce), clNoir(STYLO_PLEIN, 1, CCouleur::Noir);
    clFonceStylo.nRendu = clNoir.nRendu = 1;
    const int cx = p->nGetCentreX(), cy = p->nGetCentreY(), r = p->nGetRayon();
    const bool bCreux = pclStyle->bGetCreuxAutour();
    // One pixel wider when the hollow rim is wanted, since that rim is drawn later at radius r +
    // 1.
    Disque(clDessin, nullptr, &clBrosseFond, cx, cy, r + 1 + (bCreux ? 1 : 0));
    const int nAnneau = pclStyle->nGetTailleBord();
    if (kvvuepotar::bCouleurReelle(clClair) && kvvuepotar::bCouleurReelle(clFonce) && r > 0) {
        // Step in degrees covering about one pixel of the circumference: r = 10 gives 5. From r =
        // 58 the angle falls below one degree and is cut to 0, hence the minimum of 1, without
        // which the modulo and the loop would fail.
        int s = static_cast<int>(std::trunc(std::atan(1.0 / r) * 180.0 / kvvuepotar::dPI));
        if (s == 0) s = 1;
        const unsigned nClair = static_cast<unsigned>(clClair), nFonce = static_cast<unsigned>(clFonce);
        // The sector borders shift with the value, while the shading depends on the absolute angle
        // and so stays in place. When the step does not divide 360, the last sector overlaps the
        // first: a step of 7 makes 52 sectors, or 364 degrees.
        const int a0 = p->nGetAngleForValue(p->nGetValeur()) % s;
        for (int a = a0; a < a0 + 360; a += s) {
            tagPOINT apt[4] = {kvvuepotar::Point(cx, cy, a, r), kvvuepotar::Point(cx, cy, a + s, r),
                               kvvuepotar::Point(cx, cy, a + s, r - nAnneau), kvvuepotar::Point(cx, cy, a, r - nAnneau)};
            // Weight of the light colour. The constant is 67.5 degrees and a is halved, so the
            // weight makes one cycle per turn: 1 at 225 degrees, the upper left, and 0 at 45
            // degrees, the lower right.
            const double y = std::pow(std::cos(1.1780972450625 + kvvuepotar::dPI * a / 360.0), 2);
            // Blends one byte of the two colours; the shift picks the byte, and the result is put
            // back at the same place below.
            auto Canal = [&](int nDecalage) {
                const double c = ((nClair >> nDecalage) & 0xFF) * y + ((nFonce >> nDecalage) & 0xFF) * (1 - y);
                return static_cast<unsigned>(std::trunc(c)) & 0xFFu;
            };
            const CBrosse clBrosse(CCouleur(Canal(0) | (Canal(8) << 8) | (Canal(16) << 16)));
            CPoint2D aPoints[4];
            for (int i = 0; i < 4; ++i) {
                clDessin.AppliqueOffset(&apt[i]);
                aPoints[i] = CPoint2D(apt[i].x, apt[i].y);
            }
            pi->RemplitPolygone(&clBrosse, p->bGetContourSecteurs() ? &clFonceStylo : nullptr, aPoints, 4);
        }
    }
    DrawCursor(clDessin, clNoir);
    if (bCreux) _DessineCercleCreux(clDessin, cx, cy, r + 1, false);
    if (p->bGetDessineRegleSUP()) _DessineGraduationsRot(clDessin, false, false);
    if (p->bGetDessineRegleINF()) _DessineGraduationsRot(clDessin, true, false);
    if (p->bGetCercleInterne()) Disque(clDessin, &clNoir, nullptr, cx, cy, r - nAnneau);
    if (p->bIHaveFocus()) DrawFocusInternal(clDessin);
}

void CVueChampPotentiometreRotatif::DrawCursor(const CInfoDessin& clDessin, const CStylo& clStylo) {
    CPotarRotatif* p = __pclGetPotentiometreRotatif();
    CStylePotarRot* pclStyle = p ? p->pclGetStylePotarRot() : nullptr;
    if (!pclStyle) return;
    // Painting also updates the control: the angle is stored even when the cursor kind draws
    // nothing, and is read back on the next line.
    p->SetAngleCurseur(p->nGetAngleForValue(p->nGetValeur()));
    const double dDirection = p->nGetAngleCurseur() + p->nGetAngleBase();
    const int cx = p->nGetCentreX(), cy = p->nGetCentreY(), r = p->nGetRayon();
    const tagPOINT a = kvvuepotar::Point(cx, cy, dDirection, r / 2);
    // The pointer runs from half the radius to just inside the ring: r = 20 with a border of 4
    // gives distances 10 to 15.
    const tagPOINT b = kvvuepotar::Point(cx, cy, dDirection, r - 1 - pclStyle->nGetTailleBord());
    CCouleur clClairCurseur, clFond;
    pclStyle->clGetCurseur().GetCouleurs(&clClairCurseur, nullptr, &clFond);
    if (p->eGetCursor() == CPotarRotatif::CURSEUR_LIGNE) {
        CStylo clOmbre(STYLO_PLEIN, 1, clClairCurseur);
        clOmbre.nRendu = 1;
        // The shadow, one pixel down and right, must precede the line so that the line stays on
        // top.
        kvvuepotar::Ligne(clDessin, clOmbre, a.x + 1, a.y + 1, b.x + 1, b.y + 1);
        kvvuepotar::Ligne(clDessin, clStylo, a.x, a.y, b.x, b.y);
    } else if (p->eGetCursor() == CPotarRotatif::CURSEUR_DISQUE) {
        // The disc sits midway along the pointer's segment; r = 20 gives it a radius of 3.
        const int x = (a.x + b.x) / 2, y = (a.y + b.y) / 2, nRayon = r / 4 - 2;
        const CBrosse clBrosse(clFond);
        Disque(clDessin, nullptr, &clBrosse, x, y, nRayon);
        _DessineCercleCreux(clDessin, x, y, nRayon, true);
    }
}

void CVueChampPotentiometreRotatif::_DessineCercleCreux(const CInfoDessin& clDessin, int x, int y, int r,
                                                        bool bCouleursCurseur) {
    CPotarRotatif* p = __pclGetPotentiometreRotatif();
    CStylePotarRot* pclStyle = p ? p->pclGetStylePotarRot() : nullptr;
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!pclStyle || !pi) return;
    CCouleur clClair, clFonce;
    if (bCouleursCurseur)
        pclStyle->clGetCurseur().GetCouleurs(&clClair, &clFonce, nullptr);
    else
        pclStyle->clGetCadreSupport().GetCouleurs(&clClair, &clFonce, nullptr);
    CStylo clStyloClair(STYLO_PLEIN, 1, clClair), clStyloFonce(STYLO_PLEIN, 1, clFonce);
    clStyloClair.nRendu = clStyloFonce.nRendu = 1;
    CRectangle2D rc(x - r, y - r, x + r, y + r);
    clDessin.AppliqueOffset(&rc);
    // The two ends lie on the 45-degree diagonal, upper right and lower left: r = 10 gives (x + 7,
    // y - 7) and (x - 7, y + 7).
    tagPOINT ptHautDroit{x + static_cast<int>(std::trunc(0.7071067812024209 * r)),
                         y + static_cast<int>(std::trunc(-0.7071067811706742 * r))};
    tagPOINT ptBasGauche{x + static_cast<int>(std::trunc(-0.7071067811389274 * r)),
                         y + static_cast<int>(std::trunc(0.7071067812341676 * r))};
    clDessin.AppliqueOffset(&ptHautDroit);
    clDessin.AppliqueOffset(&ptBasGauche);
    const CPoint2D a(ptHautDroit.x, ptHautDroit.y), b(ptBasGauche.x, ptBasGauche.y);
    // The same two ends in opposite order give the two complementary halves of the circle, one
    // dark and one light, which makes the relief.
    pi->DessineArc(&clStyloFonce, rc, a, b);
    pi->DessineArc(&clStyloClair, rc, b, a);
}

void CVueChampPotentiometreRotatif::_DessineUneGraduations(const CInfoDessin& clDessin, const CStylo& clStylo,
                                                           double dAngle, bool bInterne) {
    CPotarRotatif* p = __pclGetPotentiometreRotatif();
    CStylePotarRot* pclStyle = p ? p->pclGetStylePotarRot() : nullptr;
    if (!pclStyle) return;
    const double dDirection = dAngle + p->nGetAngleBase();
    const int cx = p->nGetCentreX(), cy = p->nGetCentreY(), r = p->nGetRayon(), nBande = p->nGetBandeRegle();
    const int nAnneau = pclStyle->nGetTailleBord();
    // Inner marks go inward from the ring, outer ones outward from the rim. With r = 20, a border
    // of 4 and a band of 6, they span 15 to 9 and 22 to 26.
    const double d1 = bInterne ? r - nAnneau - 1 : r + 2;
    const double d2 = bInterne ? r - nAnneau - nBande - 1 : r + nBande;
    const tagPOINT a = kvvuepotar::Point(cx, cy, dDirection, d1);
    tagPOINT b = kvvuepotar::Point(cx, cy, dDirection, d2);
    // With a band of 2 an outer mark would start and end at r + 2, so narrow bands get a one-pixel
    // diagonal instead.
    if (nBande <= 2) b = tagPOINT{a.x + 1, a.y + 1};
    kvvuepotar::Ligne(clDessin, clStylo, a.x, a.y, b.x, b.y);
}

void CVueChampPotentiometreRotatif::_DessineGraduationsRot(const CInfoDessin& clDessin, bool bInterne,
                                                          bool bCouleurCurseur) {
    CPotarRotatif* p = __pclGetPotentiometreRotatif();
    CStylePotarRot* pclStyle = p ? p->pclGetStylePotarRot() : nullptr;
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!pclStyle || !pi) return;
    CCouleur cl = pclStyle->clGetCouleurGrad();
    if (bCouleurCurseur) pclStyle->clGetCurseur().GetCouleurs(&cl, nullptr, nullptr);
    CStylo clStylo(STYLO_PLEIN, 1, cl);
    clStylo.nRendu = 1;
    const int64_t nMin = p->nGetMin(), nMax = p->nGetMax(), nPas = p->nGetPasDessinRegle(), nValeur = p->nGetValeur();
    // The outer ruler is fixed, whereas the inner one turns with the knob: at value 30, the mark
    // for 10 is placed at the angle of 20.
    auto Angle = [&](int64_t v) { return p->nGetAngleForValue(bInterne ? nValeur - v : v); };
    if (nPas != 0 && nMax > nMin) {
        // The maximum is left to the call after the loop: 0 to 100 by 30 gives 0, 30, 60 and 90
        // here. A negative step stops after the first mark.
        for (int64_t v = nMin; v < nMax; v += nPas) {
            _DessineUneGraduations(clDessin, clStylo, Angle(v), bInterne);
            if ((v - nMin) / nPas > kvvuepotar::nMAX_INTERVALLES || nPas < 0) break;
        }
    }
    _DessineUneGraduations(clDessin, clStylo, Angle(nMax), bInterne);
    if (bInterne) {
        // With a step of 0 the loop is skipped, and this call is what still gives the inner ruler
        // its minimum mark.
        _DessineUneGraduations(clDessin, clStylo, Angle(nMin), bInterne);
    } else if (pclStyle->bGetGrabLie()) {
        const int cx = p->nGetCentreX(), cy = p->nGetCentreY(), r = p->nGetRayon(), nBande = p->nGetBandeRegle();
        // Half the box is r + nBande, the distance where the outer marks end, so the arc links
        // their tips.
        CRectangle2D rc(cx - r - nBande, cy - r - nBande, cx + r + nBande, cy + r + nBande);
        clDessin.AppliqueOffset(&rc);
        tagPOINT a = kvvuepotar::Point(cx, cy, p->nGetAngleForValue(nMax) + p->nGetAngleBase(), r);
        tagPOINT b = kvvuepotar::Point(cx, cy, p->nGetAngleForValue(nMin) + p->nGetAngleBase(), r);
        clDessin.AppliqueOffset(&a);
        clDessin.AppliqueOffset(&b);
        pi->DessineArc(&clStylo, rc, CPoint2D(a.x, a.y), CPoint2D(b.x, b.y));
    }
}

void CVueChampPotentiometreRotatif::DrawFocusInternal(const CInfoDessin& clDessin) {
    CPotarRotatif* p = __pclGetPotentiometreRotatif();
    if (!p) return;
    CStylo clStylo(STYLO_POINTILLE, 1, CCouleur::Noir);
    clStylo.nRendu = 1;
    // The null brush makes Disque outline only, leaving the finished knob visible under the dotted
    // circle.
    Disque(clDessin, &clStylo, nullptr, p->nGetCentreX(), p->nGetCentreY(), p->nGetRayon());
}
