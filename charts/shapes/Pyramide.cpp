/*
 * Draws a square pyramid cut into one horizontal section per category, writes the section texts
 * over it, and answers the hit test, tooltip and legend. Draw resets and rotates the pyramid,
 * turns the values into start and end positions along its height, then has the scene render it.
 * Building the geometry splits each section into triangles and stores its text anchor. The text
 * drawing and the hit test both read those anchors back, so they depend on the geometry having
 * been built first. Category positions inside the sections are 0-based, while the value, label and
 * colour lookups take category numbers.
 */
#include "charts/shapes/Pyramide.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/IterateurSerie.h"
#include "charts/model/ParamGraphe.h"
#include "charts/series/Data.h"

namespace kvgrf_pyramide {

constexpr uint32_t kNON_DEFINIE = 0xFBADC0DEu;
constexpr double kPI = 3.14159265359;
// Serves both as the smallest square side worth drawing and as the distance at which a walk counts
// as having reached the far edge.
constexpr double kEPSILON_PLAN = 1e-6;
// Cells per side of the horizontal squares and steps along the side faces.
constexpr int kDECOUPE = 5;

// Text positions are computed in 64 bits and brought back here, so an extreme projected point
// saturates instead of wrapping to the other side.
int32_t nBorne(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

}  // namespace kvgrf_pyramide

// ---- The pyramid object ----

CPyramideSectionnee::~CPyramideSectionnee() = default;

// The identity transform discards earlier rotations, so a caller applies its own after this call,
// as _InitParam does. The text face is not reset.
void CPyramideSectionnee::Clear() {
    m_tabSection.clear();
    SetIdentite();
    NettoieObjet();
}

// eType is a CBaseRendu3D::ETypeCalculZMonde value carried as an int: the horizontal squares pass
// 2 and the side faces pass 1.
void CPyramideSectionnee::_Triangle(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, CCouleur cr,
                                    uint8_t nOpacite, int eType) {
    _AjouteFacette(cr, nOpacite, CSommet(a), CSommet(b), CSommet(c), -1, -1, -1,
                   static_cast<CBaseRendu3D::ETypeCalculZMonde>(eType));
}

// C is the centre of the square, not a corner. Each cell is split along its diagonal into two
// triangles: a side of 1 with n = 5 gives cells of 0.2 and 50 triangles.
void CPyramideSectionnee::_DessinePlanXZ(const CPoint3D& C, double dCote, CCouleur cr, uint8_t nOpacite, int n) {
    // Written as a negation so that a side that is not a number is refused too.
    if (!(dCote > kvgrf_pyramide::kEPSILON_PLAN) || n < 1) return;
    const double dPas = dCote / n;
    const double xFin = C.x + dCote / 2, zFin = C.z + dCote / 2;
    // The walks stop within the tolerance of the far edge; n steps at most
    // whatever the rounding of the additions.
    int i = 0;
    for (double x = C.x - dCote / 2; std::fabs(x - xFin) > kvgrf_pyramide::kEPSILON_PLAN && i < n; x += dPas, ++i) {
        int j = 0;
        for (double z = C.z - dCote / 2; std::fabs(z - zFin) > kvgrf_pyramide::kEPSILON_PLAN && j < n;
             z += dPas, ++j) {
            _Triangle({x, C.y, z}, {x + dPas, C.y, z}, {x + dPas, C.y, z + dPas}, cr, nOpacite, 2);
            _Triangle({x, C.y, z}, {x + dPas, C.y, z + dPas}, {x, C.y, z + dPas}, cr, nOpacite, 2);
        }
    }
}

namespace kvgrf_pyramide {

// The strip of 2n - 1 triangles between a lower edge of n steps from A and
// an upper edge of n - 1 steps from B, both along direction d.
template <class F>
void Bande(const CPoint3D& A, const CPoint3D& B, double la, double lb, const CPoint3D& d, int n, F&& f) {
    if (n < 1) return;
    // The two edges have different step counts. With n = 5, la = 1 and lb = 0.8, both steps are
    // 0.2 and the strip has 9 triangles. With n = 1 the upper edge has no step, so sb is set to 0
    // rather than divided by zero, and the single triangle has its tip at B.
    const double sa = la / n;
    const double sb = n > 1 ? lb / (n - 1) : 0;
    const auto a = [&](int i) { return A + d * (i * sa); };
    const auto b = [&](int i) { return B + d * (i * sb); };
    for (int i = 0; i < n; ++i) {
        f(a(i), b(i), a(i + 1));
        // Fills the gap between two neighbouring triangles that stand on the lower edge. The upper
        // edge has one step fewer, so the last pass has no gap to fill.
        if (i < n - 1) f(b(i), b(i + 1), a(i + 1));
    }
}

}  // namespace kvgrf_pyramide

// For the two faces whose horizontal edges run along x, at the smallest and largest z.
void CPyramideSectionnee::_DessinePlanCoteX(const CPoint3D& A, const CPoint3D& B, double la, double lb, CCouleur cr,
                                            uint8_t nOpacite, int n) {
    kvgrf_pyramide::Bande(A, B, la, lb, {1, 0, 0}, n, [&](const CPoint3D& p, const CPoint3D& q, const CPoint3D& r) {
        _Triangle(p, q, r, cr, nOpacite, 1);
    });
}

// Same strip for the faces at the smallest and largest x, whose edges run along z.
void CPyramideSectionnee::_DessinePlanCoteZ(const CPoint3D& A, const CPoint3D& B, double la, double lb, CCouleur cr,
                                            uint8_t nOpacite, int n) {
    kvgrf_pyramide::Bande(A, B, la, lb, {0, 0, 1}, n, [&](const CPoint3D& p, const CPoint3D& q, const CPoint3D& r) {
        _Triangle(p, q, r, cr, nOpacite, 1);
    });
}

// Converts heights from 0..1 to the object's y of -0.5..0.5 and derives the half-sides a (bottom)
// and b (top). A section from 0.25 to 0.5 gives yB = -0.25, yT = 0, a = 0.375 and b = 0.25. The
// section is taken by reference because its text anchor is written here.
void CPyramideSectionnee::_DessineSection(STDefinitionSection& st) {
    const double yB = st.dDebut - 0.5, yT = st.dFin - 0.5;
    // A start slightly below 0, which rounding in the volume layout can give, keeps the base
    // half-side of 0.5.
    const double a = st.dDebut > 0 ? 0.5 * (1 - st.dDebut) : 0.5;
    const double b = st.dFin > 0 && st.dFin < 1 ? 0.5 * (1 - st.dFin) : 0;
    const CPoint3D P0(-a, yB, -a), P1(a, yB, -a), P2(a, yB, a), P3(-a, yB, a);
    const CPoint3D Q0(-b, yT, -b), Q1(b, yT, -b), Q3(-b, yT, b);
    // Half-way up the section but at the half-side of its bottom, so the anchor stands slightly
    // outside the sloping face. The face direction must therefore be chosen before the geometry is
    // built; while it is still (0, 0) the anchor lies on the pyramid's axis.
    st.ptTexte = CPoint3D(m_dFaceTexteX * a, (yB + yT) / 2, m_dFaceTexteZ * a);
    const CCouleur cr = st.crCouleur;
    const uint8_t o = st.nOpacite;
    _DessinePlanXZ({0, yB, 0}, 2 * a, cr, o, kvgrf_pyramide::kDECOUPE);
    // An end of 1 or more gives b = 0. The volume layout stops one gap short of the apex: with
    // four categories its top section ends at 0.975, so b = 0.0125 and it is closed by a small
    // square instead.
    if (b <= 0) {
        // The section reaches the apex: four triangles meet at its top centre.
        const CPoint3D A(0, yT, 0);
        _Triangle(P0, P3, A, cr, o, 1);
        _Triangle(P1, P2, A, cr, o, 1);
        _Triangle(P3, A, P2, cr, o, 1);
        _Triangle(P0, A, P1, cr, o, 1);
        return;
    }
    _DessinePlanXZ({0, yT, 0}, 2 * b, cr, o, kvgrf_pyramide::kDECOUPE);
    // Each strip starts at a corner and runs towards larger x or z, which is why the fourth upper
    // corner is never needed. With 5 divisions, a section of ordinary size has 2 x 50 + 4 x 9 =
    // 136 triangles.
    _DessinePlanCoteX(P3, Q3, 2 * a, 2 * b, cr, o, kvgrf_pyramide::kDECOUPE);
    _DessinePlanCoteZ(P0, Q0, 2 * a, 2 * b, cr, o, kvgrf_pyramide::kDECOUPE);
    _DessinePlanCoteZ(P1, Q1, 2 * a, 2 * b, cr, o, kvgrf_pyramide::kDECOUPE);
    _DessinePlanCoteX(P0, Q0, 2 * a, 2 * b, cr, o, kvgrf_pyramide::kDECOUPE);
}

void CPyramideSectionnee::vCalculeGeometrie() {
    // Old facets go first, otherwise each rebuild would add a second set over them.
    NettoieObjet();
    for (STDefinitionSection& st : m_tabSection) _DessineSection(st);
}

// Needs the final rotations and an initialised scene, since it compares transformed points. The
// two tables go together: entry i of s_aFace is the outward x, z direction of the edge whose
// midpoint is entry i of s_aMilieu.
void CPyramideSectionnee::CalculeFaceAffichageTexte(const CUnivers3D& clUnivers) {
    static const CPoint3D s_aMilieu[4] = {{0, -0.5, -0.5}, {-0.5, -0.5, 0}, {0, -0.5, 0.5}, {0.5, -0.5, 0}};
    static const double s_aFace[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    double dMeilleur = -100;
    int nMeilleur = -1;
    for (int i = 0; i < 4; ++i) {
        const double z = clUnivers.clGetPos3D(*this, s_aMilieu[i]).z;
        if (z > dMeilleur) {
            dMeilleur = z;
            nMeilleur = i;
        }
    }
    // Reached when no z exceeds -100, for instance when none is a number; the previous face is
    // then kept.
    if (nMeilleur < 0) return;
    m_dFaceTexteX = s_aFace[nMeilleur][0];
    m_dFaceTexteZ = s_aFace[nMeilleur][1];
}

void CPyramideSectionnee::ConstruitTableauSectionTrieZ(const CUnivers3D& clUnivers,
                                                       std::vector<STDefinitionSection>& tab) const {
    // Sorting a copy leaves the pyramid's own section order untouched, so the hit test can call
    // this at any time; dZ is filled in the copy only.
    tab = m_tabSection;
    for (STDefinitionSection& st : tab) st.dZ = clUnivers.clGetPos3D(*this, st.ptTexte).z;
    // Largest z first; equal keys keep the sections' order. A key that is
    // not a number sorts last.
    std::stable_sort(tab.begin(), tab.end(), [](const STDefinitionSection& a, const STDefinitionSection& b) {
        // Without these two tests, a key that is not a number would seem equivalent to every other
        // key, breaking the strict weak ordering that std::stable_sort requires.
        if (std::isnan(a.dZ)) return false;
        if (std::isnan(b.dZ)) return true;
        return a.dZ > b.dZ;
    });
}

// ---- The chart ----

CGraphePyramide::~CGraphePyramide() {
    // The scene keeps a pointer to the pyramid: it forgets it first.
    m_clVisu.m_clUnivers.SupprimeObjets();
}

// nCategorie is 1-based here. A colour set on the point itself wins; the marker value kNON_DEFINIE
// means there is none, and the palette then decides.
uint32_t CGraphePyramide::_vcrGetCouleurSerie(int nCategorie) const {
    const uint32_t cr = crGetCouleurPoint(1, nCategorie, true);
    if (cr != kvgrf_pyramide::kNON_DEFINIE) return cr;
    IPaletteCouleurGraphe* piPalette = const_cast<CGraphePyramide*>(this)->piGetPaletteCouleur(PROVENANCE_DESSIN);
    return clGetData().crGetCouleurSerie(piPalette, nCategorie, nCategorie);
}

double CGraphePyramide::__dValeurOuUn(int s, int c) const {
    double v = 1.0;
    // A value that is not a finite number counts as missing.
    if (!bGetValeur(s, c, &v) || !std::isfinite(v)) v = 1.0;
    return v;
}

// Clear has to come first, as it would wipe the rotations. Their order x, y, z matters too,
// because 3D rotations do not commute.
void CGraphePyramide::_InitParam() {
    m_clPyramide.Clear();
    if (m_adRotation[0] != 0) m_clPyramide.RotationX(m_adRotation[0] * kvgrf_pyramide::kPI / 180);
    if (m_adRotation[1] != 0) m_clPyramide.RotationY(m_adRotation[1] * kvgrf_pyramide::kPI / 180);
    if (m_adRotation[2] != 0) m_clPyramide.RotationZ(m_adRotation[2] * kvgrf_pyramide::kPI / 180);
}

bool CGraphePyramide::__bCalculeVariables() {
    const int n = nNbCategorie();
    if (n <= 0) return false;
    m_dTotal = 0;
    // The gap between sections is a tenth of an average section height: 0.025 for four categories.
    // n still counts the first category when it serves as the reference.
    m_dEcart = 1.0 / n / 10.0;
    const CIterateurSerie it(this, SENS_AVANT, -1);
    const int s = it.nGetSerie();
    for (int i = __nPremiereCategorie(); i < n; ++i) {
        double v = 0;
        if (bGetValeur(s, i + 1, &v) && std::isfinite(v)) m_dTotal += v;
    }
    // Every value 0 or missing: no share is defined, no section is drawn
    // (only the title and the legend), as for the funnel.
    return m_dTotal != 0 && std::isfinite(m_dTotal);
}

// Stacks the sections from the base up. Values 50, 30 and 20 have a gap of 0.0333 and give 0 to
// 0.4667, 0.5 to 0.7667 and 0.8 to 0.9667.
bool CGraphePyramide::__bCalculeSections_Hauteur() {
    const CIterateurSerie it(this, SENS_AVANT, -1);
    const int s = it.nGetSerie();
    const int n = nNbCategorie();
    double c = 0;
    for (int i = __nPremiereCategorie(); i < n; ++i) {
        const double f = __dValeurOuUn(s, i + 1) / m_dTotal;
        CPyramideSectionnee::STDefinitionSection st;
        st.crCouleur = CCouleur(_vcrGetCouleurSerie(i + 1));
        st.nOpacite = 255;
        st.dDebut = c;
        // The gap is taken from the section's top only; c advances by the full share, so gaps do
        // not accumulate.
        st.dFin = c + f - m_dEcart;
        st.nCategorie = i;
        m_clPyramide.AjouteSection(st);
        c += f;
    }
    return true;
}

// The part of a pyramid above a cut is a similar pyramid, whose volume share is the cube of its
// height. The walk therefore goes from the apex down, accumulating shares and taking cube roots.
// Two equal values, with a gap of 0.05, give r = 0.7937 then 1: the last category spans 0.2063 to
// 0.95, the first 0 to 0.1563.
bool CGraphePyramide::__bCalculeSections_Volume() {
    const CIterateurSerie it(this, SENS_AVANT, -1);
    const int s = it.nGetSerie();
    const int n = nNbCategorie();
    double c = 0, rAvant = 0;
    for (int i = n - 1; i >= __nPremiereCategorie(); --i) {
        c += __dValeurOuUn(s, i + 1) / m_dTotal;
        const double r = std::pow(c, 0.3333333333333333);
        CPyramideSectionnee::STDefinitionSection st;
        st.crCouleur = CCouleur(_vcrGetCouleurSerie(i + 1));
        st.nOpacite = 255;
        st.dDebut = 1 - r;
        st.dFin = 1 - rAvant - m_dEcart;
        // Sections are added last category first in this mode, so a section's index is not its
        // category; this field links the two.
        st.nCategorie = i;
        m_clPyramide.AjouteSection(st);
        rAvant = r;
    }
    return true;
}

// Once the frame has been started it is also ended, even when no section can be drawn.
void CGraphePyramide::Draw() {
    tagRECT& rc = rcGetLibre();
    if (!_bDebuteCadreSansAxe(rc)) return;
    _InitParam();
    const CRectangle2D clRect(rc.left, rc.top, rc.right, rc.bottom);
    m_clVisu.InitUnivers(this, clRect);
    IPeintre* pi = piGetPeintre();
    if (pi && rc.right > rc.left && rc.bottom > rc.top && __bCalculeVariables()) {
        if (m_eModeCalcul == MODE_HAUTEUR)
            __bCalculeSections_Hauteur();
        else if (m_eModeCalcul == MODE_VOLUME)
            __bCalculeSections_Volume();
        CUnivers3D& u = m_clVisu.m_clUnivers;
        // Must follow InitUnivers, whose scene it projects through, and precede Dessine, because
        // the anchors depend on the chosen face.
        m_clPyramide.CalculeFaceAffichageTexte(u);
        u.AjouteObjet(&m_clPyramide);
        u.Dessine(pi);
        DessineTexteSections();
    }
    _TermineCadreSansAxe(rc);
}

// Places texts greedily: sections are visited nearest first, and each block that is written
// reserves its rectangle in tabPris. A skipped block reserves nothing, so it cannot keep a later
// one from being written.
void CGraphePyramide::DessineTexteSections() {
    const CUnivers3D& u = m_clVisu.m_clUnivers;
    std::vector<CPyramideSectionnee::STDefinitionSection> tab;
    m_clPyramide.ConstruitTableauSectionTrieZ(u, tab);
    const CParamGraphe& p = clGetParamDessin();
    IPeintre* pi = piGetPeintre();
    IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    const CIterateurSerie it(this, SENS_AVANT, -1);
    const int s = it.nGetSerie();
    // The reference of the percentages.
    double dRef = 0;
    if (!bGetValeur(s, 1, &dRef)) dRef = 0;
    if (m_bPremiereReference) {
        double v = 0;
        if (bGetValeur(s, nGetMinCategorie(), &v)) dRef = v;
    }
    std::vector<CRectangle2D> tabPris;
    for (const auto& st : tab) {
        // The 0-based position is added to the smallest category number in 64 bits, so the range
        // test comes before any overflow.
        const int64_t k64 = int64_t{nGetMinCategorie()} + st.nCategorie;
        if (k64 < INT32_MIN || k64 > INT32_MAX) continue;
        const int k = static_cast<int>(k64);
        const double v = __dValeurOuUn(s, k);
        tagSIZE szLabel{0, 0}, szValeur{0, 0}, szPourcent{0, 0};
        CTString sValeur, sPourcent;
        // The second argument selects the text: 0 the value, 1 the percentage, 2 the category
        // label.
        const bool bValeur = bGetComplement(-1, 0);
        if (bValeur) {
            ConstruitEtFormateValeurDirect(v, &sValeur, 7, -1);
            GetTextSize(pi, piValeur, sValeur.pszGet(), &szValeur);
        }
        const wchar_t* pszLabel = bGetComplement(-1, 2) ? pszGetLabelCategorie(k) : nullptr;
        const bool bLabel = pszLabel && *pszLabel;
        if (bLabel) GetTextSize(pi, piLabel, pszLabel, &szLabel);
        // A reference of 0 gives no percentage rather than an infinite one.
        const double dPourcent = v / dRef * 100;
        const bool bPourcent = bGetComplement(-1, 1) && dRef != 0 && std::isfinite(dPourcent);
        if (bPourcent) {
            ConstruitEtFormateValeurDirect(dPourcent, &sPourcent, 8, -1);
            GetTextSize(pi, piValeur, sPourcent.pszGet(), &szPourcent);
        }
        // Lines that are off or empty keep a size of 0, so the block shrinks to those actually
        // written.
        const int64_t h = int64_t{szLabel.cy} + szValeur.cy + szPourcent.cy;
        const int64_t w = std::max({int64_t{szLabel.cx}, int64_t{szValeur.cx}, int64_t{szPourcent.cx}});
        const CPoint2D P = u.clGetPos2D(m_clPyramide, st.ptTexte);
        // Centres the block on the anchor: a width of 60 around x = 200 starts at 170. All lines
        // share this left edge.
        const int32_t x0 = kvgrf_pyramide::nBorne(int64_t{P.x} - w / 2);
        int64_t y = int64_t{P.y} - h / 2;
        const CRectangle2D r(CPoint2D(x0, kvgrf_pyramide::nBorne(y)), kvgrf_pyramide::nBorne(w),
                             kvgrf_pyramide::nBorne(h));
        if (std::any_of(tabPris.begin(), tabPris.end(), [&](const CRectangle2D& q) { return q.bIntersecte(r); }))
            continue;
        tabPris.push_back(r);
        // y is captured by reference and moves down after each line; the overlap rectangle was
        // already built from its starting value.
        const auto Ligne = [&](IPolice* piPolice, const CCouleur& cl, const wchar_t* psz, const tagSIZE& sz) {
            DessineTexteGraphe(piPolice, cl, psz, x0, kvgrf_pyramide::nBorne(y), 0, 0, 1);
            y += sz.cy;
        };
        if (bLabel) Ligne(piLabel, p.astPolices[GRF_POLICE_LIBELLES].clCouleur, pszLabel, szLabel);
        if (bValeur) Ligne(piValeur, p.astPolices[GRF_POLICE_VALEURS].clCouleur, sValeur.pszGet(), szValeur);
        if (bPourcent) Ligne(piValeur, p.astPolices[GRF_POLICE_VALEURS].clCouleur, sPourcent.pszGet(), szPourcent);
    }
    if (piLabel) piLabel->Release();
    if (piValeur) piValeur->Release();
}

// ---- Hit test, tooltip, legend ----

void CGraphePyramide::_vMiseAJourInfoXY(int x, int y, int) {
    CGrapheInfoXY& cl = clGetInfoXY();
    std::vector<CPyramideSectionnee::STDefinitionSection> tab;
    m_clPyramide.ConstruitTableauSectionTrieZ(m_clVisu.m_clUnivers, tab);
    for (const auto& st : tab) {
        const CPoint2D P = m_clVisu.m_clUnivers.clGetPos2D(m_clPyramide, st.ptTexte);
        const double dx = double(P.x) - x, dy = double(P.y) - y;
        // 400 is the square of a 20 pixel radius, edge excluded: offsets of 12 and 16 sum to
        // exactly 400 and miss.
        if (!(dx * dx + dy * dy < 400)) continue;
        const int64_t k = int64_t{nGetMinCategorie()} + st.nCategorie;
        if (k < INT32_MIN || k > INT32_MAX) continue;
        double v = 0;
        if (!bGetValeur(1, static_cast<int>(k), &v)) v = 0;
        cl.nSerie = 1;
        cl.nCategorie = static_cast<int>(k);
        cl.adValeurs[0] = v;
        return;
    }
}

bool CGraphePyramide::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    const CGrapheInfoXY& cl = clGetInfoXY();
    if (cl.nSerie == -1) return true;
    // The same category as last time returns before any formatting, leaving stInfo unwritten.
    if (cl.nCategorie == m_nCategorieBulle) return false;
    m_nCategorieBulle = cl.nCategorie;
    FormateBulle(false, 1, cl.nCategorie, cl.adValeurs[0], stInfo.psTexte);
    return true;
}

int CGraphePyramide::_vnGetNbItemLegende() {
    const int64_t n = int64_t{nGetMaxCategorie()} - nGetMinCategorie() + 1;
    // Categories 1 to 4 give 4 items; a maximum below the minimum gives 0 instead of a negative
    // count.
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

const wchar_t* CGraphePyramide::_vpzGetItemLegende(int nItem) {
    // nItem is 1-based: item 1 is the smallest category number. The result is never null, an
    // absent label becoming an empty string.
    const int64_t c = int64_t{nItem} + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return L"";
    const wchar_t* psz = pszGetLabelCategorie(static_cast<int>(c));
    return psz ? psz : L"";
}
