// The drawing services of the 2D chart with axes: grids, axis lines and their
// ticks, the separators of graduation levels, and the primitives the drawers
// draw their data with (clipping to the plot, lines with the chart's relief,
// rectangles in chart coordinates, nine-image bars). Every pixel sum is
// computed in 64 bits and brought back within the module's pixel bound.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Stylo.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/drawing/Barre9Image.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/model/Graphe2DAvecAxe.h"

using namespace kvgrfdessin;

// A replaceable function: DessineRectangleXY9Images tests it for null and draws a plain rectangle
// when it returns false.
bool (*CGraphe2DAvecAxe::s_pfnDessineBarre9Images)(CGraphe2DAvecAxe*, const wchar_t*, const STParam9Images&, int, int,
                                                   int, int, int, uint8_t, const CCouleur&) = &bDessineBarre9Images;

namespace {

// Element colours of the frame: axes and ticks, their relief fill, grid and
// frame lines, the frame's relief fill.
enum : int { COULEUR_AXE = 0, COULEUR_RELIEF = 1, COULEUR_GRILLE = 2, COULEUR_RELIEF_CADRE = 3 };

// Zones of the hit test that the axis lines record.
enum : int { ZONE_AXE_H = 3, ZONE_AXE_V = 4 };

// Takes 64-bit values so that callers can add the relief to a coordinate without overflow;
// nCoordonnee then brings the result to an int.
CPoint2D P(int64_t x, int64_t y) { return CPoint2D(nCoordonnee(x), nCoordonnee(y)); }

// int(k x factor) as a pen width: at least one pixel.
int nLargeurStylo(double dFacteur) {
    // 2.5 gives 2, and 0.75 gives 0, raised to 1 so that a small zoom does not lose the lines.
    const int n = nPixel(std::floor(dFacteur));
    return n < 1 ? 1 : n;
}

// The walk of the graduation numbers of an axis, never more of them than
// the axis has pixels (a step fixed far too small for the range would
// otherwise ask for billions of lines).
int64_t nNbGraduationsMax(const tagRECT& rc) { return static_cast<int64_t>(nLargeur(rc)) + nHauteur(rc) + 2; }

}  // namespace

// ---- Clipping ----

void CGraphe2DAvecAxe::ClipRect(const tagRECT* prc) {
    // The clipping takes in the relief, which rises above the plot and to its right, and one more
    // pixel for the right and bottom borders. A plot from (10, 20) to (110, 220) with a depth of 5
    // gives left 10, top 15, width 106, height 206. It replaces the clipping in force, so the
    // caller saves the painter's state first.
    IPeintre* pi = piGetPeintre();
    if (!pi || !prc) return;
    const int64_t d = nGetProfondeur();
    const int64_t l = prc->left, t = static_cast<int64_t>(prc->top) - d;
    const int64_t r = static_cast<int64_t>(prc->right) + d + 1, b = static_cast<int64_t>(prc->bottom) + 1;
    pi->ClipRectangle(clRectTaille(l, t, r - l, b - t), CLIP_REMPLACE);
}

void CGraphe2DAvecAxe::ClipAxeH(int bSecondaire) {
    // Takes the slanted band of a horizontal axis out of the drawable area, from its front line to
    // its back line, so that what is drawn afterwards seems to pass behind it. The exclusion lasts
    // until the painter's state is restored; DessineLigneH and DessineLigneV save it beforehand.
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const int64_t d = nGetProfondeur();
    const int64_t y = bSecondaire ? m_ptOrigineSecondaire.y : m_ptOrigine.y;
    const tagRECT& rc = m_rcGraphe;
    const CPoint2D apt[4] = {P(rc.left, y + 1), P(rc.left + d, y - d), P(rc.right + d, y - d), P(rc.right, y + 1)};
    pi->ClipPolygone(apt, 4, CLIP_EXCLUT);
}

void CGraphe2DAvecAxe::ClipAxeV(int bSecondaire) {
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const int64_t d = nGetProfondeur();
    const int64_t x = bSecondaire ? m_ptOrigineSecondaire.x : m_ptOrigine.x;
    const tagRECT& rc = m_rcGraphe;
    const CPoint2D apt[4] = {P(x, rc.top), P(x + d + 1, rc.top - d), P(x + d + 1, rc.bottom - d), P(x, rc.bottom)};
    pi->ClipPolygone(apt, 4, CLIP_EXCLUT);
}

// ---- Lines ----

void CGraphe2DAvecAxe::DessineLigneH(int x1, int x2, int y, const CCouleur& clLigne, const CCouleur& clRelief,
                                     const CCouleur& clCote) {
    IPeintre* pi = piGetPeintre();
    // The ends must come in rising order; equal or reversed ones draw nothing and record no zone.
    if (!pi || !(x1 < x2)) return;
    const int d = nGetProfondeur();
    if (d == 0) {
        const CStylo clStylo(STYLO_PLEIN, nLargeurStylo(clGetParamDessin().dFacteurZoomY), clLigne);
        pi->DessineLigne(&clStylo, P(x1, y), P(x2, y));
        // The end pixel too.
        pi->DessineLigne(&clStylo, P(x2, y), P(static_cast<int64_t>(x2) - 1, y));
    } else {
        pi->SauveEtat();
        // A line at or below the origin passes under the axis band and is masked by it. The test
        // includes equality, which is why DessineAxe lowers the origins before drawing the axis
        // itself.
        if (y >= m_ptOrigine.y) ClipAxeH(0);
        // A segment on each side of a vertical axis the line passes behind.
        const auto Coupe = [&](int xAxe, int bSecondaire) {
            // For a line from 10 to 100 and an axis at 40, the part from 40 to 100 is drawn first,
            // then x2 becomes 40 and the band is excluded before the rest is drawn. Excluding the
            // band first would also cut into the part in front.
            if (x1 < xAxe) {
                if (x2 > xAxe) {
                    DessineLigneRelief(xAxe, y, x2, y, clRelief, clCote, 255);
                    x2 = xAxe;
                }
                ClipAxeV(bSecondaire);
            }
        };
        Coupe(m_ptOrigine.x, 0);
        // x2 may have been shortened by the first cut, so the secondary axis acts on what is left
        // of the line. A secondary axis is vertical only when the categories run horizontally.
        if (bAxeXHorizontal() && bAxeSecondaire()) Coupe(m_ptOrigineSecondaire.x, 1);
        DessineLigneRelief(x1, y, x2, y, clRelief, clCote, 255);
        pi->RestaureEtat();
    }
    // DessineAxe raises this flag for the axis lines and lowers it at its end, so the ticks, which
    // use the same method, leave no zone. A line at y = 200 gets a zone from 196 to 204.
    if (m_bDessinAxe) {
        SetRectZone(ZONE_AXE_H, rcDe(nBorne(static_cast<int64_t>(x1) - 4), nBorne(static_cast<int64_t>(y) - 4),
                                     nBorne(static_cast<int64_t>(x2) + 4), nBorne(static_cast<int64_t>(y) + 4)));
    }
}

void CGraphe2DAvecAxe::DessineLigneV(int y1, int y2, int x, const CCouleur& clLigne, const CCouleur& clRelief,
                                     const CCouleur& clCote) {
    IPeintre* pi = piGetPeintre();
    if (!pi || !(y1 < y2)) return;
    const int d = nGetProfondeur();
    if (d == 0) {
        const CStylo clStylo(STYLO_PLEIN, nLargeurStylo(clGetParamDessin().dFacteurZoomX), clLigne);
        pi->DessineLigne(&clStylo, P(x, y1), P(x, y2));
        pi->DessineLigne(&clStylo, P(x, y2), P(x, static_cast<int64_t>(y2) - 1));
    } else {
        pi->SauveEtat();
        // Mirror of DessineLigneH: here the lines at or left of the origin are masked, and
        // DessineAxe moves the origins left for the same reason.
        if (x <= m_ptOrigine.x) ClipAxeV(0);
        // A segment on each side of a horizontal axis the line passes behind.
        const auto Coupe = [&](int yAxe, int bSecondaire) {
            // The part above the axis comes first: for a line from 20 to 220 and an axis at 150,
            // 20 to 150 is drawn, then y1 becomes 150 and the lower part is drawn with the band
            // excluded.
            if (y2 > yAxe) {
                if (y1 < yAxe) {
                    DessineLigneRelief(x, y1, x, yAxe, clRelief, clCote, 255);
                    y1 = yAxe;
                }
                ClipAxeH(bSecondaire);
            }
        };
        Coupe(m_ptOrigine.y, 0);
        if (!bAxeXHorizontal() && bAxeSecondaire()) Coupe(m_ptOrigineSecondaire.y, 1);
        DessineLigneRelief(x, y1, x, y2, clRelief, clCote, 255);
        pi->RestaureEtat();
    }
    if (m_bDessinAxe) {
        SetRectZone(ZONE_AXE_V, rcDe(nBorne(static_cast<int64_t>(x) - 4), nBorne(static_cast<int64_t>(y1) - 4),
                                     nBorne(static_cast<int64_t>(x) + 4), nBorne(static_cast<int64_t>(y2) + 4)));
    }
}

void CGraphe2DAvecAxe::DessineLigneX(int x1, int x2, int y, const CCouleur& clLigne, const CCouleur& clRelief,
                                     const CCouleur& clCote) {
    // x1 and x2 run along the category axis in pixels, y across it. x1 has to be the smaller one
    // when the axis runs right or up and the larger one when it runs left or down; otherwise the
    // line method finds them reversed after this step and draws nothing.
    if (bAxeXHorizontal()) {
        if (!bAxeHVersDroite()) std::swap(x1, x2);
        DessineLigneH(x1, x2, y, clLigne, clRelief, clCote);
    } else {
        if (!bAxeVVersHaut()) std::swap(x1, x2);
        DessineLigneV(x1, x2, y, clLigne, clRelief, clCote);
    }
}

void CGraphe2DAvecAxe::DessineLigneY(int y1, int y2, int x, const CCouleur& clLigne, const CCouleur& clRelief,
                                     const CCouleur& clCote) {
    if (bAxeXHorizontal()) {
        if (!bAxeVVersHaut()) std::swap(y1, y2);
        DessineLigneV(y1, y2, x, clLigne, clRelief, clCote);
    } else {
        if (!bAxeHVersDroite()) std::swap(y1, y2);
        DessineLigneH(y1, y2, x, clLigne, clRelief, clCote);
    }
}

// ---- Rectangles ----

void CGraphe2DAvecAxe::DessineRectangle(int x1, int y1, int x2, int y2, const CCouleur& clFond, const CCouleur& clBord,
                                        uint8_t nOpacite) {
    if (!piGetPeintre()) return;
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    const STGrapheInfoDivers& st = clGetParamDessin().stDivers;
    const CStylo clStylo(STYLO_PLEIN, 1, clBord);
    if (bToutEnContour(l, t, r, b, clBord)) {
        // No pixel inside the outline: the one-pixel pen covers every pixel
        // from l to r and from t to b over whatever the fill or the gradient
        // painted, which one aligned fill in the pen's colour paints alike.
        RemplitToutEnContour(l, t, r, b, clBord);
    } else if (st.bDegrade) {
        // The legend square goes from one shade lighter to the base colour, with a direction that
        // follows the category axis; other rectangles start two shades lighter with a fixed
        // direction.
        if (st.bDegradeCarreLegende)
            DegradeRect(l, r, t, b, clFond.clPlusClair(), clFond, bAxeXHorizontal(), nOpacite);
        else
            DegradeRect(l, r, t, b, clFond.clPlusClair().clPlusClair(), clFond, false, nOpacite);
        // The outline is drawn with an empty brush, as a filled one would cover the gradient just
        // painted.
        CBrosse clVide;
        clVide.eType = CBrosse::BROSSE_AUCUNE;
        Rectangle(clStylo, clVide, l, t, r, b);
    } else {
        Rectangle(clStylo, CBrosse(clFond, nOpacite), l, t, r, b);
    }
    // The top edge gets the lighter relief face and the right edge the darker one. Both go through
    // the line methods, so the axis bands cut them where they pass behind.
    if (nGetProfondeur() > 0) {
        DessineLigneH(l, r, t, clFond, clFond.clPlusClair(), clBord);
        DessineLigneV(t, b, r, clFond, clFond.clPlusFonce(), clBord);
    }
}

void CGraphe2DAvecAxe::DessineRectangleXY(int x1, int y1, int x2, int y2, const CCouleur& clFond,
                                          const CCouleur& clBord, uint8_t nOpacite) {
    // x follows the categories and y the values; on screen they trade places when the category
    // axis is vertical: (10, 200) becomes (200, 10).
    if (!bAxeXHorizontal()) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (bAxeHVersDroite() != (x1 <= x2)) std::swap(x1, x2);
    if (bAxeVVersHaut() != (y1 >= y2)) std::swap(y1, y2);
    DessineRectangle(x1, y1, x2, y2, clFond, clBord, nOpacite);
}

void CGraphe2DAvecAxe::DessineRectangleXY9Images(int x1, int y1, int x2, int y2, const CCouleur& clFond,
                                                 const wchar_t* pszImage, const STParam9Images& stParam,
                                                 uint8_t nOpacite) {
    if (!bAxeXHorizontal()) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (bAxeHVersDroite() != (x1 <= x2)) std::swap(x1, x2);
    if (bAxeVVersHaut() != (y1 >= y2)) std::swap(y1, y2);
    // The image is drawn for the orientation the chart was first drawn with.
    int nAngle = 0;
    const bool bInitialeH = bCategorieHorizontaleInitiale();
    // An image meant for horizontal categories is turned by 90 degrees when they are now vertical,
    // by 270 in the opposite case, and not at all when the orientation has not changed.
    if (bInitialeH && !bAxeXHorizontal()) nAngle = 90;
    if (!bInitialeH && bAxeXHorizontal()) nAngle = 270;
    const int cx = nBorne(std::abs(static_cast<int64_t>(x2) - x1));
    const int cy = nBorne(std::abs(static_cast<int64_t>(y2) - y1));
    // The plain rectangle below, with a black border, is the fallback when there is no function,
    // no image name, or a false result.
    if (s_pfnDessineBarre9Images && pszImage &&
        s_pfnDessineBarre9Images(this, pszImage, stParam, std::min(x1, x2), std::min(y1, y2), cx, cy, nAngle, nOpacite,
                                 clFond))
        return;
    DessineRectangle(x1, y1, x2, y2, clFond, CCouleur(0x000000u), nOpacite);
}

// ---- Grids ----

void CGraphe2DAvecAxe::DessineQuadrillageX() {
    DessineQuadrillageXRect(clGetRectCourantPrimaire());
    // In modes 2 and 3 the chart has two halves with a rectangle each, and the category grid is
    // drawn in both.
    const int eMode = eGetAxeSecondaire();
    if (eMode == 2 || eMode == 3) DessineQuadrillageXRect(clGetRectCourantSecondaire());
}

void CGraphe2DAvecAxe::DessineQuadrillageXRect(const tagRECT& R) {
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const CCouleur& clGrille = clGetParamDessin().stDivers.aclCouleurs[COULEUR_GRILLE];
    const CStylo clStylo(STYLO_PLEIN, nLargeurStylo(clGetParamDessin().dFacteurZoomY), clGrille);
    // A shift above 0.001 moves the lines back by that much and adds one after the last
    // graduation. With graduations at 1 to 4, a step of 1 and a shift of 0.5, lines fall at 0.5,
    // 1.5, 2.5, 3.5 and 4.5, on both sides of the categories.
    const double o = m_piDessin ? m_piDessin->vdGetOffsetGraduationsX(this) : 0;
    const int64_t d = nGetProfondeur();
    const int32_t nPremier = m_clAxeX.nPremiereGraduation, nDernier = m_clAxeX.nDerniereGraduation;
    const int64_t nFin = static_cast<int64_t>(nDernier) + (o > 0.001 ? 1 : 0);
    const int64_t nMax = nNbGraduationsMax(m_rcGraphe);
    const auto Segment = [&](const CPoint2D& a, const CPoint2D& b) {
        // Without relief the slanted segment shrinks to a point and is skipped.
        if (!(a == b)) pi->DessineLigne(&clStylo, a, b);
    };
    for (int64_t i = nPremier, n = 0; i <= nFin && n < nMax; ++i, ++n) {
        double v = i <= nDernier ? dGradX(static_cast<int>(i)) : dGradX(nDernier) + m_clAxeX.dPas;
        if (o > 0.001) v -= o;
        const int64_t x = nXToScreen(v);
        if (bAxeXHorizontal()) {
            // The line stands on the back wall, moved right and up by the depth, and a slanted
            // segment on the floor joins it to the front edge.
            Segment(P(x + d, R.top - d), P(x + d, R.bottom - d));
            Segment(P(x + d, R.bottom - d), P(x, m_rcGraphe.bottom));
        } else {
            Segment(P(R.left, x), P(R.left + d, x - d));
            Segment(P(R.left + d, x - d), P(R.right + d, x - d));
        }
    }
}

void CGraphe2DAvecAxe::DessineQuadrillageY() {
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const CCouleur& clGrille = clGetParamDessin().stDivers.aclCouleurs[COULEUR_GRILLE];
    const CStylo clStylo(STYLO_PLEIN, nLargeurStylo(clGetParamDessin().dFacteurZoomX), clGrille);
    const int64_t d = nGetProfondeur();
    const tagRECT& R = m_rcGraphe;
    const int64_t nMax = nNbGraduationsMax(m_rcGraphe);
    const auto Segment = [&](const CPoint2D& a, const CPoint2D& b) {
        if (!(a == b)) pi->DessineLigne(&clStylo, a, b);
    };
    const auto Grille = [&](const CAxe& clAxe, int bSecondaire) {
        for (int64_t i = clAxe.nPremiereGraduation, n = 0; i <= clAxe.nDerniereGraduation && n < nMax; ++i, ++n) {
            const int64_t v = nYToScreen(dGradY(static_cast<int>(i), bSecondaire), bSecondaire);
            if (bAxeXHorizontal()) {
                Segment(P(R.left, v), P(R.left + d, v - d));
                Segment(P(R.left + d, v - d), P(R.right + d, v - d));
            } else {
                Segment(P(v + d, R.top - d), P(v + d, R.bottom - d));
                Segment(P(v + d, R.bottom - d), P(v, R.bottom));
            }
        }
    };
    Grille(m_clAxeY, 0);
    // Mode 1 has a secondary axis but no grid for it, so the lines there keep to the primary
    // graduations.
    const int eMode = eGetAxeSecondaire();
    if (eMode == 2 || eMode == 3) Grille(m_clAxeYSecondaire, 1);
}

// ---- Axis lines ----

void CGraphe2DAvecAxe::DessineAxe() {
    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    const CCouleur& clAxe = clGetParamDessin().stDivers.aclCouleurs[COULEUR_AXE];
    const CCouleur& clRelief = clGetParamDessin().stDivers.aclCouleurs[COULEUR_RELIEF];
    const bool bX = stAxes.bGraduationsXVisibles == 1, bY = stAxes.bGraduationsYVisibles == 1;
    const int eMode = eGetAxeSecondaire();
    const bool bMoities = eMode == 2 || eMode == 3;
    // Copies, because the members are shifted below to steer the cuts in DessineLigneH and
    // DessineLigneV. Both origins are put back after each direction, so that the vertical lines
    // are cut at the true ordinate and later drawing finds the origins unchanged.
    const tagRECT R = m_rcGraphe;
    const CPoint2D o = m_ptOrigine, o2 = m_ptOrigineSecondaire;
    const int xGauche = bMoities ? std::min(o.x, o2.x) : o.x, xDroite = bMoities ? std::max(o.x, o2.x) : o.x;
    m_bDessinAxe = 1;

    // Horizontal lines, with the origins one pixel lower so that a line
    // does not cut its own band out of the drawable area.
    m_ptOrigine.y = nBorne(static_cast<int64_t>(o.y) + 1);
    m_ptOrigineSecondaire.y = nBorne(static_cast<int64_t>(o2.y) + 1);
    const auto LigneH = [&](int x1, int x2, int y) {
        if (y >= 0) DessineLigneH(x1, x2, y, clAxe, clRelief, clAxe);
    };
    // The value axes lie end to end here: one from the left edge to the gap, the other from the
    // gap to the right edge.
    if (bMoities) {
        if (bY) {
            LigneH(R.left, xGauche, o.y);
            LigneH(xDroite, R.right, o2.y);
        }
    } else if (bAxeXHorizontal()) {
        if (bX) LigneH(R.left, R.right, o.y);
    } else if (bY) {
        LigneH(R.left, R.right, o.y);
        if (eMode == 1) LigneH(R.left, R.right, o2.y);
    }
    m_ptOrigine = o;
    m_ptOrigineSecondaire = o2;

    // Vertical lines, with the origins one pixel to the left.
    m_ptOrigine.x = nBorne(static_cast<int64_t>(o.x) - 1);
    m_ptOrigineSecondaire.x = nBorne(static_cast<int64_t>(o2.x) - 1);
    const auto LigneV = [&](int x) {
        if (x >= 0) DessineLigneV(R.top, R.bottom, x, clAxe, clRelief, clAxe);
    };
    if (bMoities) {
        if (bX) {
            LigneV(xGauche);
            if (xDroite != xGauche) LigneV(xDroite);
        }
    } else if (bAxeXHorizontal()) {
        if (bY) {
            LigneV(o.x);
            if (eMode == 1) LigneV(o2.x);
        }
    } else if (bX) {
        LigneV(o.x);
    }
    m_ptOrigine = o;
    m_ptOrigineSecondaire = o2;
    m_bDessinAxe = 0;
}

// ---- Ticks ----

void CGraphe2DAvecAxe::DessineTrait(int bAxeVertical, int nPosition, int eGraduation, int bSecondaire, int nLongueur,
                                    int nOffset) {
    if (!piGetPeintre()) return;
    const CCouleur& clAxe = clGetParamDessin().stDivers.aclCouleurs[COULEUR_AXE];
    const CCouleur& clRelief = clGetParamDessin().stDivers.aclCouleurs[COULEUR_RELIEF];
    bool bDessus = m_bLabelsAuDessus != 0, bDroite = m_bLabelsADroite != 0;
    // A length of 0 or less asks for the default tick: 3 pixels at zoom 1, 4 at zoom 1.5, and none
    // below a third, as the line methods refuse an empty line. A positive length is taken as it
    // stands, for the ticks that cross a level's band.
    const bool bDefaut = nLongueur <= 0;
    // The default ticks of the secondary axis change sides in mode 1, and so do category ticks
    // repeated at the second origin.
    if (bSecondaire && bDefaut && (eGetAxeSecondaire() == 1 || eGraduation == 0)) {
        bDessus = !bDessus;
        bDroite = !bDroite;
    }
    const int64_t L = bDefaut ? nPixel(std::floor(3 * clGetParamDessin().dFacteurZoomX)) : nLongueur;
    const CPoint2D& o = bSecondaire ? m_ptOrigineSecondaire : m_ptOrigine;
    const int64_t d = nGetProfondeur();
    bool bProfondeur = false;
    CPoint2D ptAxe;
    if (!bAxeVertical) {
        // Across a horizontal axis: toward the texts for level ticks, away
        // from them for the default ones.
        const bool bHaut = bDefaut ? !bDessus : bDessus;
        const int64_t y = o.y;
        if (bHaut)
            DessineLigneV(nBorne(y - nOffset - L), nBorne(y - nOffset), nPosition, clAxe, clRelief, clAxe);
        else
            DessineLigneV(nBorne(y + nOffset), nBorne(y + nOffset + L), nPosition, clAxe, clRelief, clAxe);
        bProfondeur = !bHaut;
        ptAxe = CPoint2D(nPosition, o.y);
    } else {
        const bool bVersDroite = bDefaut ? !bDroite : bDroite;
        const int64_t x = o.x;
        if (bVersDroite)
            DessineLigneH(nBorne(x + nOffset), nBorne(x + nOffset + L), nPosition, clAxe, clRelief, clAxe);
        else
            DessineLigneH(nBorne(x - nOffset - L), nBorne(x - nOffset), nPosition, clAxe, clRelief, clAxe);
        bProfondeur = !bVersDroite;
        ptAxe = CPoint2D(o.x, nPosition);
    }
    // A tick going down or left is prolonged in depth by a slanted line from the axis point, along
    // the relief.
    if (bProfondeur && d > 0) {
        const CStylo clStylo(STYLO_PLEIN, 1, clAxe);
        piGetPeintre()->DessineLigne(&clStylo, ptAxe, P(static_cast<int64_t>(ptAxe.x) + d, ptAxe.y - d));
    }
}

void CGraphe2DAvecAxe::DessineTraitX() {
    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    if (stAxes.bGraduationsXVisibles != 1) return;
    const double o = m_piDessin ? m_piDessin->vdGetOffsetGraduationsX(this) : 0;
    const int bVertical = bAxeXHorizontal() ? 0 : 1;
    const int32_t nPremier = m_clAxeX.nPremiereGraduation, nDernier = m_clAxeX.nDerniereGraduation;
    const int64_t nFin = static_cast<int64_t>(nDernier) + (o > 0.0001 ? 1 : 0);
    const int64_t nMax = nNbGraduationsMax(m_rcGraphe);
    const int nOffset0 = m_clAxeX.nGetPositionNiveauPixel(0);
    const bool bTemps = bEchelleTemporelle();
    for (int64_t i = nPremier, n = 0; i <= nFin && n < nMax; ++i, ++n) {
        const double g = i <= nDernier ? dGradX(static_cast<int>(i)) : dGradX(nDernier) + m_clAxeX.dPas;
        // On a time axis a graduation may pass the maximum; its tick is left out, as its text is
        // in DessineGraduationX.
        if (bTemps && g > m_clAxeX.dMax) continue;
        const double v = o > 0.0001 ? g - o : g;
        const int x = nXToScreen(v);
        DessineTrait(bVertical, x, 0, 0, 0, nOffset0);
        if (eGetAxeSecondaire() == 3) DessineTrait(bVertical, x, 0, 1, 0, nOffset0);
    }
    if (!(m_clAxeX.dPas > 0)) return;
    const CCouleur& clAxe = clGetParamDessin().stDivers.aclCouleurs[COULEUR_AXE];
    const CCouleur& clRelief = clGetParamDessin().stDivers.aclCouleurs[COULEUR_RELIEF];
    const int nNiveaux = m_clAxeX.nGetNbNiveau();
    for (int nNiveau = 1; nNiveau < nNiveaux; ++nNiveau) {
        const int nPos = m_clAxeX.nGetPositionNiveauPixel(nNiveau);
        const int nTaille = m_clAxeX.nGetTailleNiveauAxe(nNiveau);
        _DessineLigneSeparationNiveau(nPos, clRelief, clAxe);
        // Each further level has a line at its start, and the last one also at its end: levels
        // starting at 20 and 40 with a size of 20 give lines at 20, 40 and 60.
        if (nNiveau == nNiveaux - 1) _DessineLigneSeparationNiveau(nSomme(nPos, nTaille), clRelief, clAxe);
        CSousAxe* pclSous = m_clAxeX.pclGetSousAxeNiveau(nNiveau);
        IIterateurGraduation* piIt = pclSous ? pclSous->piGetIterateur() : nullptr;
        if (!piIt) continue;
        piIt->vBegin();
        for (int64_t n = 0; piIt->vbIteratorValid() && n < nMax; ++n) {
            // Advancing before the read skips the level's first graduation: the ticks mark the
            // limits between two of its texts.
            piIt->vIteratorNext();
            if (!piIt->vbIteratorValid()) break;
            const double g = dGradX(piIt->vnIteratorGetValue());
            if (g > m_clAxeX.dMax) continue;
            // The level's size as length and its position as offset make the tick cross the whole
            // band of the level.
            DessineTrait(bVertical, nXToScreen(g), 0, 0, nTaille, nPos);
        }
    }
}

void CGraphe2DAvecAxe::DessineTraitY() {
    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    if (stAxes.bGraduationsYVisibles != 1) return;
    const int bVertical = bAxeXHorizontal() ? 1 : 0;
    const int64_t nMax = nNbGraduationsMax(m_rcGraphe);
    const auto Traits = [&](const CAxe& clAxe, int bSecondaire) {
        for (int64_t i = clAxe.nPremiereGraduation, n = 0; i <= clAxe.nDerniereGraduation && n < nMax; ++i, ++n)
            DessineTrait(bVertical, nYToScreen(dGradY(static_cast<int>(i), bSecondaire), bSecondaire), 1, bSecondaire,
                         0, 0);
    };
    Traits(m_clAxeY, 0);
    if (bAxeSecondaire()) Traits(m_clAxeYSecondaire, 1);
}

void CGraphe2DAvecAxe::_DessineLigneSeparationNiveau(int nPosition, const CCouleur& clRelief, const CCouleur& clCote) {
    if (clGetParamDessin().stAxes.bGraduationsXVisibles != 1) return;
    const CCouleur& clAxe = clGetParamDessin().stDivers.aclCouleurs[COULEUR_AXE];
    const tagRECT& R = m_rcGraphe;
    if (bAxeXHorizontal()) {
        // Levels go away from the plot: with an upward value axis and an origin at 300, position
        // 20 falls at 320, with a downward one at 280.
        const int y = bAxeVVersHaut() ? nSomme(m_ptOrigine.y, nPosition) : nSomme(m_ptOrigine.y, -int64_t(nPosition));
        DessineLigneH(R.left, R.right, y, clAxe, clRelief, clCote);
    } else {
        const int x = bAxeHVersDroite() ? nSomme(m_ptOrigine.x, -int64_t(nPosition)) : nSomme(m_ptOrigine.x, nPosition);
        DessineLigneV(R.top, R.bottom, x, clAxe, clRelief, clCote);
    }
}

// ---- Frame ----

void CGraphe2DAvecAxe::DessineCadre() {
    const unsigned int nAxe = clGetParamDessin().stDivers.aclCouleurs[COULEUR_AXE].nGetValeur();
    // These two values of the axis colour suppress the frame, although its lines are drawn in the
    // grid colour.
    if (nAxe == 0xFF000000u || nAxe == 0xFBADC0DEu) return;
    DessineCadreRect(clGetRectCourantPrimaire());
    const int eMode = eGetAxeSecondaire();
    if (eMode == 2 || eMode == 3) DessineCadreRect(clGetRectCourantSecondaire());
}

void CGraphe2DAvecAxe::DessineCadreRect(const tagRECT& rc) {
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    const CCouleur& clGrille = clGetParamDessin().stDivers.aclCouleurs[COULEUR_GRILLE];
    const CCouleur& clReliefCadre = clGetParamDessin().stDivers.aclCouleurs[COULEUR_RELIEF_CADRE];
    const bool bX = stAxes.bGraduationsXVisibles == 1, bY = stAxes.bGraduationsYVisibles == 1;
    // The value switch governs the left and right sides, the category switch the bottom and top.
    // Left and bottom lie on the front plane, top and right on the back wall, moved by the depth;
    // without relief the four sides close one rectangle.
    if (bY) DessineLigneV(rc.top, rc.bottom, rc.left, clGrille, clGrille, clReliefCadre);
    if (bX) DessineLigneH(rc.left, rc.right, rc.bottom, clGrille, clGrille, clReliefCadre);
    const int64_t d = nGetProfondeur();
    const CStylo clStylo(STYLO_PLEIN, 1, clGrille);
    if (bX) pi->DessineLigne(&clStylo, P(rc.left + d, rc.top - d), P(rc.right + d, rc.top - d));
    if (bY) pi->DessineLigne(&clStylo, P(rc.right + d, rc.top - d), P(rc.right + d, rc.bottom - d));
}
