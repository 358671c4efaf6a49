/*
 * Draws one series as a funnel: a cone that narrows into a straight neck, cut into one slice per
 * category. Draw runs in a fixed order: __bCalculeVariables sets the funnel rectangle, neck, area
 * and total; __bCalculeAireDonnees then fills m_tabPortion; one of the two __bCalculePortions
 * methods gives the slices their heights and widths; the painting comes last. Slice tops are
 * measured from the top of m_rcEntonnoir, not from the drawing surface. The hit test reads the
 * slices the last layout left in m_tabPortion, and the tooltip reads what the hit test stored.
 */
#include "charts/shapes/Entonnoir.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Path.h"
#include "base/gdi/Stylo.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/IterateurSerie.h"
#include "charts/model/ParamGraphe.h"
#include "charts/series/Data.h"

namespace {

// Compared with the result of crGetCouleurPoint: this value means the point has no colour of its
// own, so the palette decides.
constexpr uint32_t kENTONNOIR_NON_DEFINIE = 0xFBADC0DEu;
constexpr int kENTONNOIR_COULEUR_CONTOUR = 6;
// Passed to the series iterator for the opacity lookup; the iterators that read values pass -1
// instead.
constexpr int kENTONNOIR_TYPE = 33;

// Truncated toward zero, within the pixel bound (not a number gives 0).
int32_t nTronqueE(double v) {
    // std::clamp would let a NaN through, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    const double b = static_cast<double>(kvgrf::nBornePixel());
    // The clamp must come before the cast, since a double outside the int32_t range has no defined
    // conversion. -3.7 gives -3.
    return static_cast<int32_t>(std::clamp(std::trunc(v), -b, b));
}

// Saturates instead of wrapping, so sums made in 64 bits can be stored in the 32-bit fields.
int32_t nBorneE(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

}  // namespace

CEntonnoir::~CEntonnoir() = default;

// A colour set on the point wins. Otherwise the category is passed for both palette arguments, so
// the colour follows the slice and not the series.
uint32_t CEntonnoir::_vcrGetCouleurSerie(int nCategorie) const {
    const uint32_t cr = crGetCouleurPoint(1, nCategorie, true);
    if (cr != kENTONNOIR_NON_DEFINIE) return cr;
    IPaletteCouleurGraphe* piPalette = const_cast<CEntonnoir*>(this)->piGetPaletteCouleur(PROVENANCE_DESSIN);
    return clGetData().crGetCouleurSerie(piPalette, nCategorie, nCategorie);
}

// ---- Layout ----

double CEntonnoir::__dPente() const {
    // Slope k of the flanks: going down by y takes 2 * y / k off the width. With a funnel 200 wide
    // and 100 high and a neck 40 wide and 20 high, k = 2 * 80 / 160 = 1, and the width at y = 80
    // is 200 - 160 = 40, the neck width. Returns 0 when the neck is as wide as the top, and also
    // when it takes the full height; callers must test for 0 before dividing.
    const double Hc = double(m_rcEntonnoir.cy) - m_nHauteurCol;
    const double dPerte = double(m_rcEntonnoir.cx) - m_nLargeurCol;
    if (dPerte == 0) return 0;
    return 2 * Hc / dPerte;
}

double CEntonnoir::__dLargeur(double y, double k) const {
    // A cone with no height (k = 0) is all neck.
    return k == 0 ? double(m_nLargeurCol) : m_rcEntonnoir.cx - 2 * y / k;
}

// Mean of the widths at y1 and y2 times the height between them. Holds for the cone part, and k
// must not be 0.
double CEntonnoir::__dCalculAireTrapeze(double y1, double y2, double k) const {
    const double W = m_rcEntonnoir.cx;
    return ((W - 2 * y2 / k) + (W - 2 * y1 / k)) * (y2 - y1) * 0.5;
}

// Finds the depth at which a slice starting at y has covered the area A, by solving -Y²/k + W*Y +
// c = 0. With W = 100, H = 100, k = 2, y = 0 and A = 1800, D is 6400 and the roots are 180 and 20;
// 180 lies outside the funnel, so 20 is returned. -1 means that no depth in the cone fits, and
// __bCalculePortions_Aire then carries the slice on into the neck.
double CEntonnoir::__dCalculeYSuivant(double y, double A, double k) const {
    if (k == 0) return -1;
    const double W = m_rcEntonnoir.cx;
    const double a = -1 / k;
    const double c = -A - W * y + y * y / k;
    const double D = W * W - 4 * a * c;
    // Written as a negation so that a NaN is refused along with a negative discriminant.
    if (!(D >= 0)) return -1;
    if (D == 0) return -W / (2 * a);
    const double H = m_rcEntonnoir.cy;
    const double r1 = (-W - std::sqrt(D)) / (2 * a);
    if (r1 > 0 && r1 < H) return r1;
    const double r2 = (-W + std::sqrt(D)) / (2 * a);
    if (r2 > 0 && r2 < H) return r2;
    return -1;
}

bool CEntonnoir::__bCalculeVariables(const tagRECT& rc) {
    const int64_t x = rc.left;
    const int64_t W = int64_t(rc.right) - rc.left;
    int64_t y = rc.top;
    int64_t H = int64_t(rc.bottom) - rc.top;
    // Room for the top ellipse.
    const double dEllipse = W / 15.0 * 0.5;
    // The top ellipse is centred on the top edge of the first slice, so half of it rises above.
    // For a width of 300 that is 300 / 15 / 2 = 10 pixels, taken off the height and added to the
    // top. It matches the ellipse drawn for a depth of 10.
    y = static_cast<int64_t>(std::trunc(y + dEllipse));
    H = static_cast<int64_t>(std::trunc(H - dEllipse));
    m_nHauteurCol = nTronqueE(H * (m_nPourcentHauteurCol / 100.0));
    m_nLargeurCol = nTronqueE(W * (m_nPourcentLargeurCol / 100.0));
    // A neck needs both dimensions. If either percentage truncates to 0 pixels, the funnel becomes
    // a plain cone ending in a point.
    if (m_nHauteurCol == 0 || m_nLargeurCol == 0) m_nHauteurCol = m_nLargeurCol = 0;
    // Neck rectangle plus cone trapezium. With W = 200, H = 100 and a neck 40 wide and 20 high:
    // 800 + (240 * 80) / 2 = 10400. The products are made in 64 bits and saturated when stored.
    const int64_t nAire =
        int64_t(m_nHauteurCol) * m_nLargeurCol + ((int64_t(m_nLargeurCol) + W) * (H - m_nHauteurCol)) / 2;
    m_nAire = nBorneE(nAire);

    m_dTotal = 0;
    const CIterateurSerie it(this, SENS_AVANT, -1);
    const int s = it.nGetSerie();
    const int n = nNbCategorie();
    // The index counts from 0 while bGetValeur takes categories from 1, hence i + 1. Slices store
    // the index i.
    for (int i = __nPremiereCategorie(); i < n; ++i) {
        double v = 0;
        if (bGetValeur(s, i + 1, &v) && std::isfinite(v)) m_dTotal += v;
    }
    m_rcEntonnoir.x = nBorneE(x);
    m_rcEntonnoir.y = nBorneE(y);
    m_rcEntonnoir.cx = nBorneE(W);
    m_rcEntonnoir.cy = nBorneE(H);
    // A total that is 0 (or not a finite number) gives no slices; a funnel
    // with no height has none either.
    return m_dTotal != 0 && std::isfinite(m_dTotal) && H > 0;
}

// Rebuilds the slices from nothing, top slice first. It divides by m_dTotal, so
// __bCalculeVariables must have returned true before.
bool CEntonnoir::__bCalculeAireDonnees() {
    __EmptyPortions();
    const CIterateurSerie it(this, SENS_AVANT, -1);
    const int s = it.nGetSerie();
    const int n = nNbCategorie();
    for (int i = __nPremiereCategorie(); i < n; ++i) {
        double v = 1.0;
        if (!bGetValeur(s, i + 1, &v) || !std::isfinite(v)) v = 1.0;
        auto p = std::make_unique<STInfoPortion>();
        p->dValeur = v;
        // The share of the total becomes a share of the funnel area: 25 out of 100 in an area of
        // 10400 gives 2600.
        p->dAire = m_nAire * (v / m_dTotal);
        p->nCategorie = i;
        m_tabPortion.push_back(std::move(p));
    }
    return true;
}

// Makes the height of a slice proportional to its value, whatever its width. With H = 200, a neck
// of 50 (so Hc = 150) and values 60, 30 and 10, the heights are 120, 60 and 20: the first slice
// stays in the cone, the second has 30 in the cone and 30 in the neck, the third is all neck.
bool CEntonnoir::__bCalculePortions_Hauteur() {
    const double H = m_rcEntonnoir.cy;
    const double Hc = H - m_nHauteurCol;
    const double k = __dPente();
    const auto L = [&](double y) { return __dLargeur(y, k); };
    double y = 0;
    for (auto& p : m_tabPortion) {
        p->dHaut = y;
        const double h = p->dValeur / m_dTotal * H;
        const double y2 = y + h;
        if (y > Hc) {
            p->dHauteurCol = h;
            p->dHauteurTronc = 0;
            p->dLargeurHaut = h != 0 ? m_nLargeurCol : L(y);
            p->dLargeurBas = h != 0 ? m_nLargeurCol : L(y2);
        } else if (y2 > Hc) {
            p->dHauteurCol = y2 - Hc;
            p->dHauteurTronc = h - (y2 - Hc);
            if (p->dHauteurCol == 0) {
                p->dLargeurHaut = L(y);
                p->dLargeurBas = L(y2);
            } else if (p->dHauteurTronc == 0) {
                p->dLargeurHaut = p->dLargeurBas = m_nLargeurCol;
            } else {
                p->dLargeurHaut = L(y);
                p->dLargeurBas = m_nLargeurCol;
            }
        } else {
            p->dHauteurTronc = h;
            p->dHauteurCol = 0;
            p->dLargeurHaut = L(y);
            p->dLargeurBas = L(y2);
        }
        y = y2;
    }
    // Must follow the loop: it shifts the tops and works out the final widths from them, replacing
    // those set above.
    __CalculeEspacement(k);
    return true;
}

// Makes the area of a slice proportional to its value, so slices of equal value grow taller as the
// funnel narrows. Slices are placed in the cone until one passes Hc; that one is split, and from
// then on bCol sends the rest to the neck.
bool CEntonnoir::__bCalculePortions_Aire() {
    const double H = m_rcEntonnoir.cy;
    const double Hc = H - m_nHauteurCol;
    const double k = __dPente();
    const auto L = [&](double y) { return __dLargeur(y, k); };
    bool bCol = false;
    double y = 0;
    for (auto& p : m_tabPortion) {
        p->dHaut = y;
        if (bCol) {
            // The neck has a constant width, so height is area over width: 2000 over a width of 50
            // gives 40. Without a neck there is nothing to divide by and the height is 0.
            p->dHauteurCol = m_nLargeurCol != 0 ? p->dAire / m_nLargeurCol : 0;
            y += p->dHauteurCol;
            continue;
        }
        const double y2 = k != 0 ? __dCalculeYSuivant(y, p->dAire, k) : -1;
        if (y2 != -1 && y2 <= Hc) {
            p->dHauteurTronc = y2 - y;
            p->dLargeurHaut = L(y);
            p->dLargeurBas = L(y2);
            y = y2;
            continue;
        }
        // The slice reaches into the neck.
        p->dHauteurTronc = Hc - y;
        p->dLargeurHaut = L(y);
        p->dLargeurBas = m_nLargeurCol;
        // Area the slice takes in the cone; what is left goes to the neck. With 3000 in all, 1000
        // of it in the cone and a neck 50 wide, the neck part is 40 high.
        const double dAirePente = (Hc - y) * (L(Hc) + L(y)) * 0.5;
        p->dHauteurCol = m_nLargeurCol != 0 ? (p->dAire - dAirePente) / m_nLargeurCol : 0;
        bCol = true;
        y = Hc + p->dHauteurCol;
    }
    __CalculeEspacement(k);
    return true;
}

// Opens the gap between slices by lowering each top by half the spacing and shortening the slice
// by as much, so its bottom stays put. With a spacing of 10, a cone slice from 100 to 140 becomes
// 105 to 140. The cut comes out of the neck part when there is one. k must be the slope used for
// the layout.
void CEntonnoir::__CalculeEspacement(double k) {
    const auto L = [&](double y) { return __dLargeur(y, k); };
    const int s = nGetEspacement() / 2;
    double w = 0;
    for (auto& p : m_tabPortion) {
        p->dHaut += s;
        if (p->dHauteurCol != 0)
            p->dHauteurCol -= s;
        else
            p->dHauteurTronc -= s;
        // A slice with no cone part takes the bottom width of the last slice that had one, carried
        // in w, so the loop must run from top to bottom.
        if (p->dHauteurTronc == 0) {
            p->dLargeurHaut = p->dLargeurBas = w;
        } else {
            p->dLargeurHaut = L(p->dHaut);
            p->dLargeurBas = L(p->dHaut + p->dHauteurTronc);
            w = p->dLargeurBas;
        }
    }
}

// ---- Drawing ----

void CEntonnoir::Draw() {
    tagRECT& rc = rcGetLibre();
    // When the frame does not open, nothing is drawn and it is not closed either. Past this point,
    // _TermineCadreSansAxe is reached even if the funnel has no slices.
    if (!_bDebuteCadreSansAxe(rc)) return;
    if (piGetPeintre() && rc.right > rc.left && rc.bottom > rc.top && __bCalculeVariables(rc)) {
        __bCalculeAireDonnees();
        if (m_eModeCalcul == MODE_HAUTEUR)
            __bCalculePortions_Hauteur();
        else if (m_eModeCalcul == MODE_AIRE)
            __bCalculePortions_Aire();
        __bDessinePortions();
    }
    _TermineCadreSansAxe(rc);
}

bool CEntonnoir::__bDessinePortions() {
    // Painted from the bottom up: with a depth, the curved bottom of a slice must cover the top
    // ellipse of the one below it.
    for (auto it = m_tabPortion.rbegin(); it != m_tabPortion.rend(); ++it) {
        __bDessinePortion(**it);
        __bDessineTextePortion(**it);
    }
    return true;
}

// Builds the outline clockwise from the top left corner, fills it, then strokes it. Three shapes
// are possible: neck only, cone only, or cone followed by neck. A depth turns the bottom edge into
// a half ellipse and adds a full ellipse on top.
bool CEntonnoir::__bDessinePortion(const STInfoPortion& st) {
    IPeintre* pi = piGetPeintre();
    const CParamGraphe& p = clGetParamDessin();
    const CCouleur c(_vcrGetCouleurSerie(nGetMinCategorie() + st.nCategorie));
    const CIterateurSerie itE(this, SENS_AVANT, kENTONNOIR_TYPE);
    // Clamped before the cast, otherwise an opacity of 256 would wrap round to 0.
    const uint8_t o = static_cast<uint8_t>(std::clamp(nGetOpaciteSerie(itE.nGetSerie()), 0, 255));
    const double d = nGetProfondeur();
    const double cx = m_rcEntonnoir.x + m_rcEntonnoir.cx / 2;
    const double Y = m_rcEntonnoir.y + st.dHaut;
    const double wT = st.dLargeurHaut, wB = st.dLargeurBas;
    const double xT = cx - wT / 2, xB = cx - wB / 2;
    const double t = st.dHauteurTronc, n = st.dHauteurCol;

    CBrosseGenerique clFond;
    if (p.stDivers.bDegrade) {
        // The gradient uses absolute coordinates, from the left of the funnel to its centre, so
        // slices of different widths share one highlight. The colour stays plain for 85% of the
        // way, then lightens up to the centre.
        const CPoint2D ptC = m_rcEntonnoir.clGetCentre();
        clFond.InitBrosseGradientLineaire(CBrosseGenerique::COORD_ABSOLUES, CPointF(m_rcEntonnoir.x, ptC.y),
                                          CPointF(ptC.x, ptC.y));
        clFond.nMode = 2;
        clFond.AjouteControle(0, c, o);
        clFond.AjouteControle(0.85, c, o);
        clFond.AjouteControle(1, c.clPlusClair(), o);
    } else {
        clFond.InitBrosseSolide(c, o);
    }
    clFond.nRendu = p.nRenduStylo;
    const CBrosse clFonce(c.clPlusFonce(), o);
    CStylo clOmbre;
    clOmbre.clCouleur = c.clPlusFonce();
    clOmbre.nOpacite = o;
    clOmbre.nRendu = 1;

    CPath clPath;
    const auto Ligne = [&](double x1, double y1, double x2, double y2) {
        clPath.AjouteLigne(CPointF(x1, y1), CPointF(x2, y2));
    };
    clPath.AjouteLigne(CPointF(xT, Y), CPointF(xT + wT, Y));
    if (n != 0 && t == 0) {
        // A neck slice.
        const double hA = d / 10 * (m_nLargeurCol / 15.0);
        Ligne(xT + wT, Y, xT + wT, Y + n);
        if (d != 0)
            clPath.AjouteArc(xB, Y + n, wB, hA, 0, 180);
        else
            Ligne(xB, Y + n, xT + wT, Y + n);
        Ligne(xB, Y + n, xB, Y);
    } else if (t != 0 && n == 0) {
        const double hA = d / 10 * (wB / 15.0);
        Ligne(xT + wT, Y, xB + wB, Y + t);
        if (d != 0)
            clPath.AjouteArc(xB, Y + t - hA / 2, wB, hA, 0, 180);
        else
            Ligne(xB, Y + t, xB + wB, Y + t);
        Ligne(xB, Y + t, xT, Y);
    } else {
        const double hA = d / 10 * (m_nLargeurCol / 15.0);
        Ligne(xT + wT, Y, xB + wB, Y + t);
        Ligne(xB + wB, Y + t, xB + wB, Y + t + n);
        if (d != 0)
            clPath.AjouteArc(xB, Y + t + n - hA / 2, wB, hA, 0, 180);
        else
            Ligne(xB, Y + t + n, xB + wB, Y + t + n);
        Ligne(xB, Y + t + n, xB, Y + t);
        Ligne(xB, Y + t, xT, Y);
    }
    pi->RemplitPath(&clFond, &clPath);
    CStylo clContour(STYLO_PLEIN, 1, p.stDivers.aclCouleurs[kENTONNOIR_COULEUR_CONTOUR]);
    clContour.nRendu = p.nRenduStylo;
    clContour.nOpacite = o;
    // With the automatic outline the pen takes a darker shade of the slice colour, otherwise the
    // outline colour from the chart settings.
    pi->DessineContourPath(m_bContourAuto ? &clOmbre : &clContour, &clPath);

    // The top ellipse goes on after the body, centred on Y, so that it hides the straight top edge
    // of the outline.
    if (d != 0) {
        const double hT = d / 10 * (wT / 15.0);
        const CRectangle2D r(CPoint2D(nTronqueE(xT), nTronqueE(Y - hT / 2)), nTronqueE(wT), nTronqueE(hT));
        pi->RemplitEllipse(&clFonce, &clOmbre, r);
        CStylo clBord(STYLO_PLEIN, 1, p.stDivers.aclCouleurs[kENTONNOIR_COULEUR_CONTOUR]);
        clBord.nRendu = p.nRenduStylo;
        pi->DessineContourEllipse(m_bContourAuto ? &clOmbre : &clBord, r);
    }
    return true;
}

// Stacks up to three centred lines on the slice: category label, value, percentage. Each has its
// own display option, and a line that is off or has no text keeps a size of 0 and takes no room.
bool CEntonnoir::__bDessineTextePortion(const STInfoPortion& st) {
    const CParamGraphe& p = clGetParamDessin();
    IPeintre* pi = piGetPeintre();
    IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    tagSIZE szLabel = {0, 0}, szValeur = {0, 0}, szPourcent = {0, 0};
    CTString sLabel, sValeur, sPourcent;
    const bool bValeur = bGetComplement(-1, 0);
    if (bValeur) {
        ConstruitEtFormateValeurDirect(st.dValeur, &sValeur, 7, -1);
        GetTextSize(pi, piValeur, sValeur.pszGet(), &szValeur);
    }
    bool bLabel = false;
    if (bGetComplement(-1, 2)) {
        const wchar_t* psz = pszGetLabelCategorie(nGetMinCategorie() + st.nCategorie);
        if (psz && *psz) {
            bLabel = true;
            sLabel = psz;
            GetTextSize(pi, piLabel, psz, &szLabel);
        }
    }
    bool bPourcent = false;
    if (bGetComplement(-1, 1)) {
        // The percentage compares the slice with a reference, not with the total: 50 against a
        // reference of 200 gives 25. The reference is the top slice, or the value read for the
        // first category when m_bPremiereReference is set and that read succeeds.
        double dRef = m_tabPortion.empty() ? 0 : m_tabPortion.front()->dValeur;
        if (m_bPremiereReference) {
            const CIterateurSerie it(this, SENS_AVANT, -1);
            double v = 0;
            if (bGetValeur(it.nGetSerie(), nGetMinCategorie(), &v)) dRef = v;
        }
        // A reference of 0 gives no percentage rather than an infinite one.
        const double dPourcent = st.dValeur / dRef * 100;
        if (dRef != 0 && std::isfinite(dPourcent)) {
            bPourcent = true;
            ConstruitEtFormateValeurDirect(dPourcent, &sPourcent, 8, -1);
            GetTextSize(pi, piValeur, sPourcent.pszGet(), &szPourcent);
        }
    }
    const int64_t nBloc = int64_t(szLabel.cy) + szValeur.cy + szPourcent.cy;
    const double w = st.dLargeurHaut != 0 ? st.dLargeurHaut : double(m_nLargeurCol);
    // With a depth, the text moves down by half the height the top ellipse has at a depth of 10,
    // to sit on the visible body: 10 pixels for a width of 300.
    const double dDecalage = nGetProfondeur() != 0 ? w / 30 : 0;
    const double cx = m_rcEntonnoir.x + m_rcEntonnoir.cx / 2;
    const double Y = m_rcEntonnoir.y + st.dHaut;
    const CRectangle2D r(nTronqueE(cx - w / 2), nTronqueE(Y + dDecalage), nTronqueE(cx - w / 2 + w),
                         nTronqueE(Y + dDecalage + st.dHauteurTronc + st.dHauteurCol));
    const CPoint2D ptC = r.clGetCentre();
    // The block as a whole is centred: lines of 16 and 14 make 30, so the first starts 15 above
    // the centre. Ligne then moves yT down after each line, so the calls must stay in display
    // order.
    int64_t yT = ptC.y - nBloc / 2;
    const auto Ligne = [&](IPolice* piPolice, const CCouleur& cl, const CTString& s, const tagSIZE& sz) {
        DessineTexteGraphe(piPolice, cl, s.pszGet(), nBorneE(ptC.x - sz.cx / 2), nBorneE(yT), 0, 0, 1);
        yT += sz.cy;
    };
    if (bLabel) Ligne(piLabel, p.astPolices[GRF_POLICE_LIBELLES].clCouleur, sLabel, szLabel);
    if (bValeur) Ligne(piValeur, p.astPolices[GRF_POLICE_VALEURS].clCouleur, sValeur, szValeur);
    if (bPourcent) Ligne(piValeur, p.astPolices[GRF_POLICE_VALEURS].clCouleur, sPourcent, szPourcent);
    // Both fonts are created anew for each slice and must be released here, after the last text is
    // drawn.
    if (piLabel) piLabel->Release();
    if (piValeur) piValeur->Release();
    return true;
}

// ---- Hit test, tooltip, legend ----

void CEntonnoir::_vMiseAJourInfoXY(int x, int y, int) {
    // Clears the previous hit first, so a point outside the slices leaves series and category at
    // -1, which _vbUpdateToolTip tests.
    CGrapheInfoXY& cl = clGetInfoXY();
    cl.SetValeurInvalide();
    cl.nSerie = -1;
    cl.nCategorie = -1;
    SetInfoXY(-1, -1);
    const double cx = m_rcEntonnoir.x + m_rcEntonnoir.cx / 2;
    const double y0 = m_rcEntonnoir.y;
    for (const auto& p : m_tabPortion) {
        // Each slice is tested as a rectangle as wide as its top, so the corners beside the
        // sloping flanks count as hits. Right and bottom edges are excluded, which keeps two
        // touching slices from both claiming a point.
        const int32_t l = nTronqueE(cx - p->dLargeurHaut / 2);
        const int32_t t = nTronqueE(y0 + p->dHaut);
        const int32_t r = nTronqueE(double(l) + p->dLargeurHaut);
        const int32_t b = nTronqueE(y0 + p->dHaut + p->dHauteurCol + p->dHauteurTronc);
        if (x >= l && x < r && y >= t && y < b) {
            cl.nSerie = 1;
            // Back from the index counted from 0 to a category counted from 1.
            cl.nCategorie = p->nCategorie + 1;
            cl.adValeurs[0] = p->dValeur;
            SetInfoXY(1, cl.nCategorie);
            return;
        }
    }
}

bool CEntonnoir::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    const CGrapheInfoXY& cl = clGetInfoXY();
    if (cl.nSerie == -1) return true;
    // Still on the slice whose text was last formatted: false is returned and the text is left
    // alone. With no slice under the point the method returns true without writing a text.
    if (cl.nSerie == m_nSerieBulle && cl.nCategorie == m_nCategorieBulle) return false;
    m_nSerieBulle = 1;
    m_nCategorieBulle = cl.nCategorie;
    FormateBulle(false, 1, cl.nCategorie, cl.adValeurs[0], stInfo.psTexte);
    return true;
}

// One legend item per category, as the colours vary by category: -1 to 3 gives 5 items. The 64-bit
// difference cannot overflow, and a maximum below the minimum gives 0.
int CEntonnoir::_vnGetNbItemLegende() {
    const int64_t n = int64_t{nGetMaxCategorie()} - nGetMinCategorie() + 1;
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

const wchar_t* CEntonnoir::_vpzGetItemLegende(int nItem) {
    // Items count from 1, so item 1 is the lowest category. A category outside the int range, or
    // one without a label, gives an empty text and never null.
    const int64_t c = int64_t{nItem} + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return L"";
    const wchar_t* psz = pszGetLabelCategorie(static_cast<int>(c));
    return psz ? psz : L"";
}
