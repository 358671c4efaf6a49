/*
 * Draws the slices of series 1 as solids in a small 3D scene, places their labels and answers
 * mouse, tooltip and legend requests. Draw computes the total, fits the pie's rectangle, sets up
 * scale, camera and light, adds a solid per non-zero value, renders the scene and then places the
 * labels. The solids stay in m_tabPortions, in category order, so that the hit test can search
 * them after the drawing. The hit test stores the slice found in the chart's info record, from
 * which the tooltip text is built, so it has to run first. Angles, percentages and tooltips share
 * m_dTotal, the sum of absolute values.
 */
#include "charts/pie/Secteur3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/pie/Secteur.h"

namespace {

constexpr double PI_S3D = 3.14159265359;
constexpr double DEMI_PI_S3D = 1.570796326795;
constexpr double TOUR_S3D = 6.28318530718;
// A portion that closes the ring: widened past a full turn so that it
// shows no seam.
constexpr double TOUR_EXACT_S3D = 6.283185307179586;
constexpr double TOUR_ELARGI_S3D = 6.323185307179586;
constexpr double TROIS_QUARTS_S3D = 4.7123889803850005;
constexpr int MASQUE_VALEURS_S3D = 7;
constexpr int MASQUE_POURCENTAGE_S3D = 8;
// Moves of one label around the ones already placed: a bound on the loop
// of labels drawn regardless of overlaps, whose offset has no end of its own.
constexpr int DEPLACEMENTS_LABEL_MAX = 1000;

// A reversed rectangle counts as empty too, so code past this test can rely on a width and height
// of at least 1.
bool bRectVideS3D(const tagRECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// An integer of a double within 32 bits (not a number gives 0).
int32_t nEntierS3D(double v) {
    // The bounds are tested before the cast because converting an out-of-range double to an
    // integer is undefined. The cast drops the fraction: 7.9 gives 7 and -7.9 gives -7.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A null text becomes an empty one, so callers can test the first character without a null check.
const wchar_t* pszS3D(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

// The comparisons are strict, so labels that merely touch do not overlap: one at x 0 with width 10
// and one at x 10 are apart. The sums are made in 64 bits because position plus size may exceed
// 32.
bool bIntersecteS3D(const CRectangle2D& a, const CRectangle2D& b) {
    return int64_t{a.x} < int64_t{b.x} + b.cx && int64_t{b.x} < int64_t{a.x} + a.cx &&
           int64_t{a.y} < int64_t{b.y} + b.cy && int64_t{b.y} < int64_t{a.y} + a.cy;
}

}  // namespace

// m_nParam1 keeps the hole as constructed, while Draw may replace m_nTrou with the chart's
// setting.
CSecteur3D::CSecteur3D(int nTrou, int bDemiSecteur)
    : m_bDemiSecteur(bDemiSecteur), m_nParam1(nTrou), m_nTrou(nTrou) {}

// The scene holds plain pointers to solids owned by m_tabPortions, so it is emptied before the
// members are destroyed.
CSecteur3D::~CSecteur3D() { m_clUnivers.SupprimeObjets(); }

// ---- Settings ----

bool CSecteur3D::bPlat() const { return clGetParamDessin().stDivers.bSecteur3D != 0; }
bool CSecteur3D::bLabelsAutour() const { return clGetParamDessin().stDivers.n208 != 0; }
bool CSecteur3D::bLabelsChevauchement() const { return clGetParamDessin().stDivers.n212 != 0; }

// False for a value that cannot be read, is infinite or is not a number; *pd is then left
// untouched. Zero is accepted here: the drawing loops skip it themselves, while the legend keeps
// it.
bool CSecteur3D::bValeur(int c, double* pd) const {
    double v = 0;
    if (!bGetValeur(1, c, &v) || !std::isfinite(v)) return false;
    *pd = v;
    return true;
}

// The gap follows the horizontal zoom and is truncated to whole pixels.
int CSecteur3D::nEcartValeur() const { return nEntierS3D(pnGetMetriques()[6] * clGetParamDessin().dFacteurZoomX); }

// Adds the offset of the 3D solids to the chart's own angle: half a turn, or a quarter for a half
// pie. Code that needs to know whether the chart's own angle is 0 calls Graphe::vdGetAngle
// directly.
double CSecteur3D::vdGetAngle() const { return Graphe::vdGetAngle() + (bDemiSecteur() ? DEMI_PI_S3D : PI_S3D); }

// ---- Drawing ----

void CSecteur3D::Draw() {
    const CParamGraphe& p = clGetParamDessin();
    if (p.bAvertissementSecteur3D) LeveWarningExec(GRFWRN_OPTION_3D, 0);
    if (bLabelsAutour()) LeveWarningExec(GRFWRN_LABELS_AUTOUR, 0);
    if (bLabelsChevauchement()) LeveWarningExec(GRFWRN_LABELS_CHEVAUCHES, 0);

    // The scene is emptied before the table is cleared, since clearing the table destroys the
    // solids the scene points to.
    m_clUnivers.SupprimeObjets();
    m_tabPortions.clear();
    IPeintre* pi = piGetPeintre();
    tagRECT& rc = rcGetLibre();
    GetGrapheRect(&rc, 1);
    m_dTotal = 0;
    // The counter has 64 bits so that a last category of INT32_MAX does not overflow it; the other
    // category loops do the same.
    for (int64_t c = nGetMinCategorie(); c <= nGetMaxCategorie(); ++c) {
        double v = 0;
        if (bValeur(static_cast<int>(c), &v)) m_dTotal += std::fabs(v);
    }
    // Finite values can still add up beyond the range of doubles.
    if (!std::isfinite(m_dTotal)) m_dTotal = 0;
    // The total is already up to date at this point, even though nothing gets drawn.
    if (bRectVideS3D(rc)) return;
    if (pi) pi->SauveEtat();
    // Once the painter's state is saved, an exit has to go through Fin, or the saved state would
    // never be restored.
    const auto Fin = [&]() {
        if (pi) pi->RestaureEtat();
    };
    // With a manual layout, title and legend are drawn after the pie, and the pie's rectangle is
    // copied before they can change rc. Otherwise they come first and the pie gets what they
    // leave.
    const bool bApres = p.stDivers.bDispositionManuelle != 0;
    if (!bApres) {
        DessineTitre();
        if (bRectVideS3D(rc)) return Fin();
        _RenderLegende(&rc);
    }
    SetRectGrapheFinal(rc);
    tagRECT rcPie = rc;
    __AjusteRectangleGraphe(rcPie);
    // The setting can resize an existing hole but cannot open one: a pie built with 0 stays full
    // whatever n184 holds.
    if (m_nTrou != 0 && m_nTrou >= 1 && p.stDivers.n184 >= 1) m_nTrou = p.stDivers.n184;
    // The order matters: the labels are placed from the solids and from the projection set up by
    // __InitUnivers, and are drawn last so that they lie over the slices.
    if (!bRectVideS3D(rcPie) && m_dTotal > 0) {
        __InitUnivers(rcPie);
        __DessinePortions();
        m_clUnivers.Dessine(pi);
        __DessineLabels(rcPie);
    }
    if (bApres) {
        DessineTitre();
        _RenderLegende(&rc);
    }
    Fin();
}

// Shrinks the rectangle so that labels around a flat pie fit in; in other cases rc is unchanged. R
// is the common radius limit, while Rw and Rh keep the limits from width and height apart for the
// half pie.
void CSecteur3D::__AjusteRectangleGraphe(tagRECT& rc) {
    if (!bPlat() || !bLabelsAutour()) return;
    const int64_t hw = (int64_t{rc.right} - rc.left) / 2, hh = (int64_t{rc.bottom} - rc.top) / 2;
    int64_t R = std::min(hw, hh), Rw = hw, Rh = hh;
    const int64_t g = nEcartValeur();
    const CParamGraphe& p = clGetParamDessin();
    IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    double a = 0;
    CTString sLabel, sValeur, sPourcentage;
    for (int64_t c = nGetMinCategorie(); c <= nGetMaxCategorie(); ++c) {
        double v = 0;
        if (!bValeur(static_cast<int>(c), &v) || v == 0) continue;
        a += std::fabs(v) / m_dTotal * (bDemiSecteur() ? PI_S3D : TOUR_S3D);
        TextesValeur(static_cast<int>(c), v, sLabel, sValeur, sPourcentage);
        const struct {
            IPolice* pi;
            const CTString* ps;
            bool bValeur;
        } lignes[3] = {{piLabel, &sLabel, false}, {piValeur, &sPourcentage, false}, {piValeur, &sValeur, true}};
        const double s = std::fabs(std::sin(a)), k = std::fabs(std::cos(a));
        for (const auto& l : lignes) {
            if (!*pszS3D(*l.ps)) continue;
            tagSIZE sz{0, 0};
            GetTextSize(piGetPeintre(), l.pi, pszS3D(*l.ps), &sz);
            // A label at radius r reaches r * s + its width + the gap from the centre, which must
            // stay within hw. With hw 200, a width of 40 and a gap of 10, s = 1 allows 150 and s =
            // 0.5 allows 300, which is no restriction. Tiny sines are left out because the
            // quotient would grow without bound.
            if (s > 0.01) {
                const int64_t n = nEntierS3D(double(hw - sz.cx - g) / s);
                R = std::min(R, n), Rw = std::min(Rw, n);
            }
            if (l.bValeur && s <= 0.01) R = std::min<int64_t>(R, hw - sz.cx - g);
            if (k > 0.01) {
                const int64_t n = nEntierS3D(double(hh - sz.cy - g) / k);
                R = std::min(R, n), Rh = std::min(Rh, n);
            }
        }
    }
    if (piLabel) piLabel->Release();
    if (piValeur) piValeur->Release();
    // Labels larger than the rectangle give negative limits; these become 0, which leaves an empty
    // rectangle and Draw then paints no slices.
    R = std::max<int64_t>(R, 0), Rw = std::max<int64_t>(Rw, 0), Rh = std::max<int64_t>(Rh, 0);
    const int64_t l = rc.left, t = rc.top;
    // A full pie gets a square of side 2R around the same centre.
    if (!bDemiSecteur()) {
        rc = tagRECT{kvgrf::nPixelDecale(int32_t(l), hw - R), kvgrf::nPixelDecale(int32_t(t), hh - R),
                     kvgrf::nPixelDecale(int32_t(l), hw + R), kvgrf::nPixelDecale(int32_t(t), hh + R)};
        return;
    }
    // A half pie keeps the proportions and centre of its rectangle and takes the larger of the two
    // ratios. With hw 200, hh 100, Rw 150 and Rh 60, the ratios are 0.75 and 0.6, so 400 x 200
    // becomes 300 x 150.
    const double f = std::max(hw > 0 ? double(2 * Rw) / double(2 * hw) : 0.0,
                              hh > 0 ? double(2 * Rh) / double(2 * hh) : 0.0);
    const int64_t w = nEntierS3D(double(2 * hw) * f), h = nEntierS3D(double(2 * hh) * f);
    const int64_t x = l + hw - w / 2, y = t + hh - h / 2;
    rc = tagRECT{kvgrf::nPixelDecale(0, x), kvgrf::nPixelDecale(0, y), kvgrf::nPixelDecale(0, x + w),
                 kvgrf::nPixelDecale(0, y + h)};
}

void CSecteur3D::__InitUnivers(const tagRECT& rc) {
    m_clUnivers.SupprimeObjets();
    m_clCamera.Reset();
    const double w = double(int64_t{rc.right} - rc.left), h = double(int64_t{rc.bottom} - rc.top);
    const CParamGraphe& p = clGetParamDessin();
    const bool bEchelle = p.bMiseAEchelle3D != 0;
    double s;
    if (!bEchelle) {
        s = std::min(w, h) / 271;
    } else {
        // A flat half pie starting at the chart's angle 0 counts as 50 units high instead of 100,
        // so it can fill a wide rectangle: 400 x 200 gives a scale of 4, where a full pie gets 2.
        const double k = bPlat() && bDemiSecteur() && Graphe::vdGetAngle() == 0 ? 50 : 100;
        s = std::min(w / 100, h / k);
    }
    // The pie's size on screen: the projection's scale.
    m_clUnivers.m_dEchelleX = m_clUnivers.m_dEchelleY = s;
    m_clUnivers.m_eModeRendu = 2;
    m_clUnivers.m_eAlgoEclairage = 3;
    m_clUnivers.m_nOrigineX = kvgrf::nPixelDecale(rc.left, (int64_t{rc.right} - rc.left) / 2);
    m_clUnivers.m_nOrigineY = kvgrf::nPixelDecale(rc.top, (int64_t{rc.bottom} - rc.top) / 2);
    // The bound keeps the products below within 32 bits. The finer steps follow the size: a scale
    // of 1 gives 40 segments and resolution 600, a scale of 0.5 gives 20, raised to 30, and
    // resolution 300.
    const double sBorne = std::clamp(s, 0.0, 1e6);
    m_nNbSegment = std::clamp((nEntierS3D(sBorne * 30) / 10) * 10 + 10, 30, 60);
    m_nResolution = std::clamp(nEntierS3D(sBorne * 600), 300, 600);
    // The pie in relief is seen with the camera tilted by 20 degrees; the flat one is seen without
    // tilt.
    if (!bPlat()) {
        m_clCamera.Translation(CPoint3D(0.5, 0.5, 2.5));
        m_clCamera.RotationX(-0.3490658503988889);
    } else {
        m_clCamera.Translation(CPoint3D(0.5, 1.5, 2.5));
    }
    m_clUnivers.m_dExposantSpeculaire = p.adVue3D[0];
    m_clUnivers.m_dCoefSpeculaire = p.adVue3D[1];
    m_clUnivers.m_dCoefDiffus = p.adVue3D[2];
    m_clUnivers.m_dAmbiant = p.adVue3D[3];
    m_clUnivers.SetSourceLumiere(CPoint3D(p.adVue3D[4], p.adVue3D[5], p.adVue3D[6]));
    // This has to follow the settings above, as it replaces two of them: in relief, the specular
    // coefficient and the light position are fixed, while the exponent, diffuse and ambient values
    // still come from the chart.
    if (!bPlat()) {
        m_clUnivers.m_dCoefSpeculaire = 3.0;
        m_clUnivers.SetSourceLumiere(CPoint3D(-100, 0, 0));
    }
    m_clUnivers.m_pclCamera = &m_clCamera;
}

// Searches forward in a circle for the next category that has a slice, and returns c when there is
// no other. With categories 1 to 4, c = 3 and an empty 4, it tries 4 and then 1.
int CSecteur3D::__nGetPartSuivante(int c) const {
    const int64_t nMin = nGetMinCategorie(), nMax = nGetMaxCategorie();
    for (int64_t i = 1; i <= nMax - nMin; ++i) {
        const int64_t k = nMin + (c - nMin + i) % (nMax - nMin + 1);
        double v = 0;
        if (bValeur(static_cast<int>(k), &v) && v != 0) return static_cast<int>(k);
    }
    return c;
}

// The same search backwards. The remainder of a negative number is negative in C++, hence the
// added n: from category 1 of 4, -1 % 4 is -1, which becomes 3 and gives category 4.
int CSecteur3D::__nGetPartPrecedente(int c) const {
    const int64_t nMin = nGetMinCategorie(), nMax = nGetMaxCategorie(), n = nMax - nMin + 1;
    for (int64_t i = 1; i < n; ++i) {
        const int64_t k = nMin + ((c - nMin - i) % n + n) % n;
        double v = 0;
        if (bValeur(static_cast<int>(k), &v) && v != 0) return static_cast<int>(k);
    }
    return c;
}

void CSecteur3D::__DessinePortions() {
    double a = vdGetAngle();
    const uint8_t o = static_cast<uint8_t>(std::clamp(nGetOpaciteSerie(1), 0, 255));
    const CParamGraphe& p = clGetParamDessin();
    const bool bPlat_ = bPlat();
    const int nProfondeur = nGetProfondeur();
    const int nChanfrein = p.nPourcentageChanfrein3D;
    // The first and last categories with a slice are needed before the main loop, because they
    // carry the two straight ends of a half pie.
    int nPremiere = -1, nDerniere = -1;
    for (int64_t c = nGetMinCategorie(); c <= nGetMaxCategorie(); ++c) {
        double v = 0;
        if (!bValeur(static_cast<int>(c), &v) || v == 0) continue;
        if (nPremiere == -1) nPremiere = static_cast<int>(c);
        nDerniere = static_cast<int>(c);
    }
    for (int64_t c64 = nGetMinCategorie(); c64 <= nGetMaxCategorie(); ++c64) {
        const int c = static_cast<int>(c64);
        double v = 0;
        if (!bValeur(c, &v) || v == 0) continue;
        // Negative values take the angle of their absolute value. Values 30 and -10 total 40, so
        // the second gets a quarter of the turn, or of the half turn for a half pie.
        double dSpan = std::fabs(v) / m_dTotal * (bDemiSecteur() ? PI_S3D : TOUR_S3D);
        std::unique_ptr<CCylindre> pcl;
        if (m_nTrou < 1)
            pcl = std::make_unique<CCylindre>();
        else
            pcl = std::make_unique<CPortionDonut>(m_nTrou / 100.0);
        CCylindre& y = *pcl;
        // This field carries the slice's category; the hit test reads it back to know which
        // category was found.
        y.m_nPrioriteTrait = c;
        y.m_dAngleDepart = a;
        y.m_dHauteur = 0.1;
        y.m_dDiametre = 1.0;
        // An arc beyond three quarters of a turn gets 150 segments, since the usual 30 to 60 would
        // make its steps coarse.
        y.m_nNbSegment = dSpan > TROIS_QUARTS_S3D ? 150 : m_nNbSegment;
        y.m_nDiviseurContour = m_nResolution;
        uint32_t cr = crGetCouleurPoint(1, c, true);
        if (cr == COULEUR_INDEFINIE) cr = _vcrGetCouleurSerie(c);
        y.m_clCouleurPortion = CCouleur(cr);
        y.m_nOpacitePortion = o;
        y.m_nExcentrage = vnGetExcentrage(c);
        const bool bExplose = y.m_nExcentrage != 0;
        // A side wall is requested only where it can show: on an exploded slice, next to an
        // exploded neighbour, or at the ends of a half pie. A lone slice is its own neighbour.
        y.m_bCoteDebut = bExplose || vnGetExcentrage(__nGetPartPrecedente(c)) != 0 ||
                         (bDemiSecteur() && c == nPremiere);
        y.m_bCoteFin = bExplose || vnGetExcentrage(__nGetPartSuivante(c)) != 0 ||
                       (bDemiSecteur() && c == nDerniere);
        // The underside can be seen only through a translucent slice, and not at all when the pie
        // is viewed face on.
        y.m_bFaceInferieure = o != 255 && !bPlat_;
        if (nChanfrein != 0) {
            y.m_bChanfrein = 1;
            y.m_dRatioChanfrein = nChanfrein / 100.0;
        } else if (bPlat_ && nProfondeur > 0) {
            y.m_bChanfrein = 1;
        } else {
            y.m_bChanfrein = 0;
            y.m_dRatioChanfrein = 0;
        }
        // On a flat pie the depth acts as a minimum for the bevel: a bevel of 5 with a depth of 20
        // gives a ratio of 0.2.
        if (bPlat_ && y.m_bChanfrein) y.m_dRatioChanfrein = std::max(y.m_dRatioChanfrein, nProfondeur / 100.0);
        // A quarter turn shows the disc face on; an eighth of a turn leaves it slanted.
        y.RotationX(bPlat_ ? -DEMI_PI_S3D : -0.7853981633975);
        if (bPlat_ && bDemiSecteur()) {
            if (!p.bMiseAEchelle3D)
                y.Translation(CPoint3D(0, -0.3, 0));
            else if (Graphe::vdGetAngle() == 0)
                y.Translation(CPoint3D(0, -0.25, 0));
        }
        // Happens when one value makes up practically the whole total. The tolerance is needed
        // because TOUR_S3D is a rounded constant and the span comes from a division.
        if (std::fabs(dSpan - TOUR_EXACT_S3D) < 0.0001) dSpan = TOUR_ELARGI_S3D;
        y.m_dAngleBalayage = dSpan;
        // The scene receives the bare address while the table takes ownership; moving the
        // unique_ptr does not move the solid, so the address stays valid.
        m_clUnivers.AjouteObjet(pcl.get());
        m_tabPortions.push_back(std::move(pcl));
        a += dSpan;
    }
}

// ---- Labels ----

void CSecteur3D::TextesValeur(int nCategorie, double dValeur, CTString& sLabel, CTString& sValeur,
                              CTString& sPourcentage) const {
    // The caller reuses the strings from one category to the next, so a text that is switched off
    // must be cleared here or the previous one would show again.
    sLabel.Vide();
    sValeur.Vide();
    sPourcentage.Vide();
    if (bGetComplement(-1, 2)) sLabel.Set(pszGetLabelCategorie(nCategorie));
    if (bGetComplement(-1, 0)) ConstruitEtFormateValeurDirect(dValeur, &sValeur, MASQUE_VALEURS_S3D, -1);
    // The percentage drops the sign while the value text keeps it: -25 out of a total of 100 reads
    // 25 percent.
    if (bGetComplement(-1, 1) && m_dTotal > 0)
        ConstruitEtFormateValeurDirect(std::fabs(dValeur) / m_dTotal * 100, &sPourcentage, MASQUE_POURCENTAGE_S3D, -1);
}

// Returns the top left corner of a W x H label for solid i of m_tabPortions, an index that counts
// drawn slices and not categories.
CPoint2D CSecteur3D::__clGetPosTexte(int i, int W, int H, double dRetrait) const {
    CCylindre& y = *m_tabPortions[size_t(i)];
    CPoint3D P;
    const bool bAutour = bLabelsAutour();
    y.vGetPosLibelle(P, bAutour ? 1 : 0, dRetrait);
    const CPoint2D p = m_clUnivers.clGetPos2D(y, P);
    if (!bAutour) {
        // Inside the slice, the label is centred on its anchor if the resulting corner still lies
        // on the slice; otherwise the anchor itself becomes the corner.
        const CPoint2D q(kvgrf::nPixelDecale(p.x, -int64_t{W} / 2), kvgrf::nPixelDecale(p.y, -int64_t{H} / 2));
        return y.vbContientPoint(const_cast<CUnivers3D*>(&m_clUnivers), q) ? q : p;
    }
    const CPoint2D c = m_clUnivers.clGetPos2D(y, y.clGetCentre());
    const double dx = double(p.x) - c.x, dy = double(p.y) - c.y;
    const double t = std::atan2(dy, dx);
    // The label's centre is pushed outwards along the ray from the pie's centre by half the
    // label's diagonal, so the box clears the anchor in whatever direction it lies. A label of 60
    // x 80 moves by 50: with the anchor 100 to the right, its centre is at 150 and its left edge
    // at 120.
    const double d = std::hypot(dx, dy) + std::sqrt((H / 2.0) * (H / 2.0) + (W / 2.0) * (W / 2.0));
    return CPoint2D(kvgrf::nPixelTronqueDepuisDouble(c.x + std::cos(t) * d - W / 2.0),
                    kvgrf::nPixelTronqueDepuisDouble(c.y + std::sin(t) * d - H / 2.0));
}

// Tries the slice's preferred place, then shifts the label step by step while it overlaps one
// already placed. bOk comes back false when the label is to be dropped.
CPoint2D CSecteur3D::__clCalculePositionTexte(int i, int W, int H, bool& bOk) {
    CPoint2D q = __clGetPosTexte(i, W, H, 0);
    bOk = true;
    CRectangle2D R(q, W, H);
    double dRetrait = 0;
    const bool bAutour = bLabelsAutour(), bQuandMeme = bLabelsChevauchement();
    int nDeplacements = 0;
    for (const CRectangle2D& P : m_tabLabels) {
        const CPoint2D qDebut = q;
        while (bIntersecteS3D(R, P) && bOk) {
            dRetrait += 0.01;
            // Unless overlaps are allowed, a label around the pie is dropped at its first overlap,
            // while one inside may be shifted up to an offset of 0.03.
            if ((dRetrait > 0.03 || bAutour) && !bQuandMeme) {
                bOk = false;
                break;
            }
            // The count runs over all labels already placed, not per label. Reaching the bound
            // ends the search but keeps the label.
            if (++nDeplacements > DEPLACEMENTS_LABEL_MAX) break;
            q = __clGetPosTexte(i, W, H, dRetrait);
            // A step that leaves the label on its starting pixel ends the attempts for this
            // neighbour; the label is kept despite the overlap.
            if (q == qDebut) break;
            R = CRectangle2D(q, W, H);
        }
    }
    // The rectangle is recorded for a dropped label too, so later labels also avoid that place.
    m_tabLabels.push_back(R);
    return q;
}

void CSecteur3D::__DessineLabels(const tagRECT&) {
    m_tabLabels.clear();
    if (!piGetPeintre() || !(bGetComplement(-1, 0) || bGetComplement(-1, 1) || bGetComplement(-1, 2))) return;
    const CParamGraphe& p = clGetParamDessin();
    IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    CTString sLabel, sValeur, sPourcentage;
    int i = 0;
    // i follows the solids while c follows the categories. This loop must skip exactly the values
    // that __DessinePortions skips, or labels would land on the wrong slices.
    for (int64_t c = nGetMinCategorie(); c <= nGetMaxCategorie() && i < nGetNbPortions(); ++c) {
        double v = 0;
        if (!bValeur(static_cast<int>(c), &v) || v == 0) continue;
        TextesValeur(static_cast<int>(c), v, sLabel, sValeur, sPourcentage);
        const struct {
            IPolice* pi;
            const CTString* ps;
            const CCouleur* pcl;
        } lignes[3] = {{piLabel, &sLabel, &p.astPolices[GRF_POLICE_LIBELLES].clCouleur},
                       {piValeur, &sValeur, &p.astPolices[GRF_POLICE_VALEURS].clCouleur},
                       {piValeur, &sPourcentage, &p.astPolices[GRF_POLICE_VALEURS].clCouleur}};
        int64_t W = 0, H = 0;
        for (const auto& l : lignes) {
            if (!*pszS3D(*l.ps)) continue;
            tagSIZE sz{0, 0};
            GetTextSize(piGetPeintre(), l.pi, pszS3D(*l.ps), &sz);
            // The lines are stacked, so the block is as wide as its widest line and as high as
            // their sum: 40 x 12 over 30 x 12 makes 40 x 24.
            W = std::max<int64_t>(W, sz.cx);
            H += sz.cy;
        }
        bool bOk = false;
        const CPoint2D q = __clCalculePositionTexte(i, nEntierS3D(double(W)), nEntierS3D(double(H)), bOk);
        if (bOk) {
            int32_t y = q.y;
            for (const auto& l : lignes) {
                if (!*pszS3D(*l.ps)) continue;
                const int h = DessineTexteGraphe(l.pi, *l.pcl, pszS3D(*l.ps), q.x, y, 0, 0, 1);
                // The next line starts below the height just drawn; empty texts take no room.
                y = kvgrf::nPixelDecale(y, h);
            }
        }
        // Advances for a dropped label as well, since its slice still occupies an entry in the
        // table.
        ++i;
    }
    if (piLabel) piLabel->Release();
    if (piValeur) piValeur->Release();
}

// ---- Hit tests and tooltips ----

void CSecteur3D::_vMiseAJourInfoXY(int x, int y, int) {
    CGrapheInfoXY& cl = clGetInfoXY();
    // The record is reset before the search, so a point outside the slices leaves -1 for series
    // and category and no valid number.
    cl.SetValeurInvalide();
    cl.nSerie = -1;
    cl.nCategorie = -1;
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    for (double& d : cl.adValeurs) d = dNaN;
    SetInfoXY(-1, -1);
    for (const auto& pcl : m_tabPortions) {
        if (!pcl->vbContientPoint(&m_clUnivers, CPoint2D(x, y))) continue;
        const int c = pcl->m_nPrioriteTrait;
        if (c == -1) return;
        double v = 0;
        // The value is read again from the chart, not kept from the drawing, and 0 stands in if it
        // can no longer be read.
        if (!bValeur(c, &v)) v = 0;
        cl.nSerie = 1;
        cl.nCategorie = c;
        cl.adValeurs[0] = v;
        SetInfoXY(1, c);
        return;
    }
}

bool CSecteur3D::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    const CGrapheInfoXY& cl = clGetInfoXY();
    if (cl.nSerie == -1) {
        // Forgetting the category makes the text be rebuilt when the mouse comes back to the same
        // slice.
        m_nCategorieBulle = -1;
        return true;
    }
    if (cl.nCategorie == m_nCategorieBulle) return false;
    m_nCategorieBulle = cl.nCategorie;
    const double v = cl.adValeurs[0];
    // Dividing by 1 when the total is 0 avoids a division by zero. A value of -30 in a total of
    // 120 gives 25.
    const double dPourcentage = std::fabs(v * 100) / (m_dTotal != 0 ? m_dTotal : 1);
    CSecteur::s_FormateBulleSecteur(*this, 1, cl.nCategorie, v, dPourcentage, stInfo.psTexte);
    return true;
}

// ---- Legend: one item per category, item i is category i + first - 1 ----

int CSecteur3D::_vnGetNbItemLegende() {
    // Computed in 64 bits and clamped, so a last category below the first gives 0 items and a huge
    // range does not overflow.
    const int64_t n = int64_t{nGetMaxCategorie()} - nGetMinCategorie() + 1;
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

// Returns the next item after nItem whose value can be read, starting at 1 for nItem <= 0, or -1
// at the end. A zero value keeps its legend item although it has no slice.
int CSecteur3D::_vnGetItemLegendeSuivant(int nItem) {
    const int64_t nNb = _vnGetNbItemLegende();
    const int64_t nPremiere = nGetMinCategorie();
    for (int64_t i = nItem <= 0 ? 1 : int64_t{nItem} + 1; i <= nNb; ++i) {
        double v = 0;
        if (bValeur(static_cast<int>(i + nPremiere - 1), &v)) return static_cast<int>(i);
    }
    return -1;
}

const wchar_t* CSecteur3D::_vpzGetItemLegende(int nItem) {
    // Items count from 1 whatever the first category is: with a first category of 3, item 2 is
    // category 4. The sum is made in 64 bits, so an item out of range yields an empty text instead
    // of a wrapped category.
    const int64_t c = int64_t{nItem} + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return L"";
    const wchar_t* p = pszGetLabelCategorie(static_cast<int>(c));
    return p ? p : L"";
}

void CSecteur3D::_vTraceCarreLegende(int nItem, const tagRECT* prc) {
    const int64_t c = int64_t{nItem} + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return;
    // The base class is given the category here, not the item number.
    Graphe::_vTraceCarreLegende(static_cast<int>(c), prc);
}
