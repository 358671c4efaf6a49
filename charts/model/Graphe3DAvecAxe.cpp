/*
 * Draws a chart with three axes inside a unit cube seen at an angle, while the content itself
 * comes from a drawer object held by the class. A draw runs in two passes: the first finds bounds,
 * steps and text sizes on the full rectangle, and the second repeats the setup on the rectangle
 * reduced by the room for the texts. Bounds give the scales and offsets that turn data into cube
 * coordinates, and steps give both the grids of the three planes and the graduation values. The
 * texts are placed by projecting points of those planes, so the rotations, bounds and steps must
 * be ready first.
 */
#include "charts/model/Graphe3DAvecAxe.h"

#include <algorithm>
#include <cmath>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/3d/Objet3D.h"
#include "charts/model/PixelGraphe.h"

namespace {

constexpr double PI_3D = 3.14159265359;
// Texts of the axis titles: category axis, values axis, depth axis.
enum : int { TEXTE_TITRE_X = 1, TEXTE_TITRE_Y = 2, TEXTE_TITRE_Z = 12 };

// Null and empty texts both become null, so callers need a single test to know whether a title
// exists.
const wchar_t* pszNonVide(const wchar_t* psz) { return psz && *psz ? psz : nullptr; }

// The rectangle a text of that size takes at (x, y) with an alignment.
tagRECT rcTexte(int x, int y, const tagSIZE& sz, int nAlignement) {
    // The sums are made in 64 bits, so a coordinate near the 32-bit limit cannot overflow here.
    // Example: a 40 by 12 text at (100, 50), centred horizontally and aligned to the top, gives
    // left 80, right 120, top 50, bottom 62.
    int64_t l = x, t = y;
    if (nAlignement & GRF_ALIGN_CENTRE_H) l -= sz.cx / 2;
    else if (nAlignement & GRF_ALIGN_DROITE) l -= sz.cx;
    if (nAlignement & GRF_ALIGN_CENTRE_V) t -= sz.cy / 2;
    else if (nAlignement & GRF_ALIGN_BAS) t -= sz.cy;
    return tagRECT{kvgrf::nPixelDecale(0, l), kvgrf::nPixelDecale(0, t), kvgrf::nPixelDecale(0, l + sz.cx),
                   kvgrf::nPixelDecale(0, t + sz.cy)};
}

// The comparisons are strict, so rectangles that only share an edge do not count as overlapping:
// one ending at x = 10 and one starting at 10 can both be drawn.
bool bIntersecte(const tagRECT& a, const tagRECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// 1 / range, or 0 for an empty range (every point on the cube's middle
// instead of an infinite coordinate).
double dInverse(double dPlage) { return dPlage != 0 && std::isfinite(1 / dPlage) ? 1 / dPlage : 0; }

// A font of the chart for a drawing step, released at the end of the step.
struct CPolice3D {
    // The colour is copied next to the font, since both come from the same entry of the drawing
    // settings. The pointer may be null, which the destructor tests before releasing.
    CPolice3D(Graphe& g, int ePolice)
        : pi(g.piCreePoliceGraphe(&g.clGetParamDessin().astPolices[ePolice].stLogFont, 1.0)),
          cl(g.clGetParamDessin().astPolices[ePolice].clCouleur) {}
    ~CPolice3D() {
        if (pi) pi->Release();
    }
    // A copy would hold the same pointer and release the font twice.
    CPolice3D(const CPolice3D&) = delete;
    CPolice3D& operator=(const CPolice3D&) = delete;
    IPolice* pi;
    CCouleur cl;
};

// The automatic mask of the axis graduations, freed at the end of the step.
struct CMasque3D {
    explicit CMasque3D(const Graphe& g) : p(g.pclNouveauMasqueAuto(GRF_TEXTE_MASQUE_ORDONNEES)) {}
    ~CMasque3D() { Graphe::s_LibereMasqueAuto(p); }
    // Copying is barred for the same reason as for the font: the mask must be freed once.
    CMasque3D(const CMasque3D&) = delete;
    CMasque3D& operator=(const CMasque3D&) = delete;
    Graphe::CGrapheMasqueAuto* p;
};

}  // namespace

double dGetZMoyen(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d) {
    return (a.z + b.z + c.z + d.z) * 0.25;
}

// The object takes over the drawer: the destructor releases it. A null drawer is accepted, and the
// methods here test for it before use.
CGraphe3DAvecAxe::CGraphe3DAvecAxe(IDessinGrapheAvecAxe3D* piDessin) : m_piDessin(piDessin) {}

CGraphe3DAvecAxe::~CGraphe3DAvecAxe() {
    // The scene holds the planes and the drawer's content: forget them first.
    m_clVisu.m_clUnivers.SupprimeObjets();
    if (m_piDessin) m_piDessin->vRelease();
}

// The data's Y and Z change places: depth goes to the cube's second coordinate and the value to
// its third. Each is shifted by the middle of its range, then scaled to run from -0.5 to 0.5.
// Example: for Y from 0 to 200 the offset is -100 and the scale 0.005, so 150 gives 0.25 as third
// coordinate.
CPoint3D CGraphe3DAvecAxe::clCalculeCoordonneesReelles(const CPoint3D& p) const {
    return CPoint3D((p.x + m_dPositionX) * m_dEchelleX, (p.z + m_dPositionZ) * m_dEchelleZ,
                    (p.y + m_dPositionY) * m_dEchelleY);
}

void CGraphe3DAvecAxe::GetEchelleGraphe(double& dX, double& dY, double& dZ) const {
    dX = m_dEchelleX, dY = m_dEchelleY, dZ = m_dEchelleZ;
}
void CGraphe3DAvecAxe::GetPositionGraphe(double& dX, double& dY, double& dZ) const {
    dX = m_dPositionX, dY = m_dPositionY, dZ = m_dPositionZ;
}
void CGraphe3DAvecAxe::GetPasGraphe(double& dX, double& dY, double& dZ) const {
    dX = m_dPasX, dY = m_dPasY, dZ = m_dPasZ;
}
// Either pointer may be null when the caller wants one bound only; the same holds for the Y and Z
// versions.
void CGraphe3DAvecAxe::GetOrigineXReelle(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_dMinX;
    if (pdMax) *pdMax = m_dMaxX;
}
void CGraphe3DAvecAxe::GetOrigineYReelle(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_dMinY;
    if (pdMax) *pdMax = m_dMaxY;
}
void CGraphe3DAvecAxe::GetOrigineZReelle(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_dMinZ;
    if (pdMax) *pdMax = m_dMaxZ;
}

// These three positions must agree with the side tests at the end of _InitParam, which put each
// plane on the face of smaller average z. The YZ plane has the opposite signs because its test
// compares the face at +0.5 with the one at -0.5, while the two others start from the face at
// -0.5.
double CGraphe3DAvecAxe::dGetPosYPlanXZCoordonneesReelles() const { return m_clPlanXZ.m_bCote ? 0.5 : -0.5; }
double CGraphe3DAvecAxe::dGetPosZPlanXYCoordonneesReelles() const { return m_clPlanXY.m_bCote ? 0.5 : -0.5; }
double CGraphe3DAvecAxe::dGetPosXPlanYZCoordonneesReelles() const { return m_clPlanYZ.m_bCote ? -0.5 : 0.5; }

IObjet3D* CGraphe3DAvecAxe::vpiGetObjetVisuGraphe3D() const {
    return m_piDessin ? m_piDessin->vpiGetObjetContenu() : nullptr;
}

// The click result goes to its own member, so it does not overwrite the information kept for the
// mouse position.
void CGraphe3DAvecAxe::vOnClicVisuGraphe3D(const CPoint2D& pt) {
    if (m_piDessin) m_piDessin->vGetInfoXY(this, pt, -1, m_clInfoClic);
}

void CGraphe3DAvecAxe::_vMiseAJourInfoXY(int x, int y, int) {
    CGrapheInfoXY& cl = clGetInfoXY();
    // Invalidated before the drawer is asked, so that without a drawer no series or category from
    // an earlier position remains.
    cl.SetValeurInvalide();
    if (m_piDessin) m_piDessin->vGetInfoXY(this, CPoint2D(x, y), -1, cl);
    SetInfoXY(cl.nSerie, cl.nCategorie);
}

int CGraphe3DAvecAxe::vnGetPasSerie(int nSerie) const {
    return m_piDessin ? m_piDessin->vnGetPasSerie(this, nSerie) : 1;
}

bool CGraphe3DAvecAxe::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    return m_piDessin && m_piDessin->vbUpdateToolTip(this, stInfo.psTexte);
}

// ---- Drawing ----

void CGraphe3DAvecAxe::Draw() {
    tagRECT& rc = rcGetLibre();
    // When the frame cannot be started, the closing call at the end is skipped too.
    if (!_bDebuteCadreSansAxe(rc)) return;
    IPeintre* pi = piGetPeintre();
    // Work is done on a copy, because the text measurement shrinks the plot while the closing call
    // needs the rectangle as the frame left it.
    tagRECT rcPlot = rc;
    if (rcPlot.right > rcPlot.left && rcPlot.bottom > rcPlot.top) {
        // First pass, on the full rectangle. It serves to obtain bounds and steps, without which
        // the graduation texts to measure are unknown.
        m_clVisu.InitUnivers(this, CRectangle2D(rcPlot));
        _InitParam();
        _CalculeBornesGraphe();
        _CalculeGraduations(rcPlot);
        _CalculeEncombrementTexte(&rcPlot);
        // Second pass: the rectangle is now smaller, so the view is set up again and the
        // projection matches the final plot. The steps are recomputed as well, since they depend
        // on its size. The texts are not measured again, and the band sizes found above stay in
        // use for the titles.
        m_clVisu.InitUnivers(this, CRectangle2D(rcPlot));
        _InitParam();
        _CalculeBornesGraphe();
        // With an empty depth range neither the content nor the planes or texts are drawn, but the
        // frame is still closed.
        if (m_dMaxZ != m_dMinZ) {
            _CalculeGraduations(rcPlot);
            // Graduations come before titles: they replace the graduation counts with the real
            // ones, which the titles use to find the middle of an axis.
            _DessineGraduations();
            _DessineTitreAxe();
            if (m_piDessin) m_piDessin->vRenduContenu(this);
            CUnivers3D& u = m_clVisu.m_clUnivers;
            // The scene receives the addresses of member planes, which is why the destructor
            // empties it before anything else.
            u.AjouteObjet(&m_clPlanXY);
            u.AjouteObjet(&m_clPlanXZ);
            u.AjouteObjet(&m_clPlanYZ);
            if (m_piDessin) u.AjouteObjet(m_piDessin->vpiGetObjetContenu());
            u.m_nOptionStylo = clGetParamDessin().nRenduStylo;
            u.Dessine(pi);
        }
    }
    _TermineCadreSansAxe(rc);
}

void CGraphe3DAvecAxe::_InitParam() {
    const STGrapheInfoDivers& d = clGetParamDessin().stDivers;
    // Draw calls this method twice, so the planes are cleared before receiving their colours and
    // rotations again.
    for (CPlanQuadrille* p : {&m_clPlanXY, &m_clPlanXZ, &m_clPlanYZ}) {
        p->Clear();
        p->m_crCadre = d.aclCouleurs[0];
        p->m_crGrille = d.aclCouleurs[2];
    }
    if (m_piDessin) m_piDessin->vInitRendu(this);
    IObjet3D* piContenu = m_piDessin ? m_piDessin->vpiGetObjetContenu() : nullptr;
    // The settings hold degrees and the rotations take radians: 90 becomes about 1.5708.
    const double ax = d.d288 * PI_3D / 180, ay = d.d304 * PI_3D / 180, az = d.d296 * PI_3D / 180;
    // The content and the three planes get the same rotations in the same order, X then Y then Z.
    // Rotations do not commute, so another order for one of them would detach it from the rest of
    // the cube.
    for (IObjet3D* pi : {piContenu, static_cast<IObjet3D*>(&m_clPlanXY), static_cast<IObjet3D*>(&m_clPlanXZ),
                         static_cast<IObjet3D*>(&m_clPlanYZ)}) {
        if (!pi) continue;
        if (ax != 0) pi->vRotationX(ax);
        if (ay != 0) pi->vRotationY(ay);
        if (az != 0) pi->vRotationZ(az);
    }
    // Corners 0 to 3 have the third coordinate at -0.5 and corners 4 to 7 at +0.5. The index lists
    // below depend on this order.
    static const CPoint3D s_aCoins[8] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                                         {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5}};
    double z[8];
    // The XY plane stands for the whole cube here, as it has the same rotations as the others.
    // This must follow the rotation loop, or the sides would be chosen for the unrotated cube.
    for (int i = 0; i < 8; ++i) z[i] = m_clVisu.m_clUnivers.clGetPos3D(m_clPlanXY, s_aCoins[i]).z;
    const auto Moyenne = [&](int a, int b, int c, int e) { return (z[a] + z[b] + z[c] + z[e]) / 4; };
    // Opposite faces are compared by average z, and the plane goes to the one where it is smaller.
    // Example: averages of 0.3 for the face at -0.5 and -0.3 for the face at +0.5 set the flag,
    // and the plane lies at +0.5. A tie leaves the flag false.
    m_clPlanXZ.m_bCote = Moyenne(0, 1, 2, 3) > Moyenne(4, 5, 6, 7);
    m_clPlanXY.m_bCote = Moyenne(0, 1, 5, 4) > Moyenne(3, 2, 6, 7);
    m_clPlanYZ.m_bCote = Moyenne(1, 2, 6, 5) > Moyenne(0, 3, 4, 7);
}

void CGraphe3DAvecAxe::_CalculeBornesGraphe() {
    IDessinGrapheAvecAxe3D::STBornes3D b;
    if (m_piDessin) m_piDessin->vGetBornes(this, b);
    const CParamGraphe& p = clGetParamDessin();
    const STGrapheInfoAxes& a = p.stAxes;
    // Bounds fixed by the user replace those of the drawer. The two X bounds can be fixed
    // separately, whereas Y and Z are fixed as pairs.
    if (a.bMaxXDefini) b.dMaxX = a.dMaxX;
    if (a.bMinXDefini) b.dMinX = a.dMinX;
    if (a.bBornesYDefinies) b.dMinY = a.dMinY, b.dMaxY = a.dMaxY;
    if (a.bBornesZDefinies) b.dMinZ = a.dMinZ, b.dMaxZ = a.dMaxZ;
    m_dMinX = b.dMinX, m_dMaxX = b.dMaxX, m_dMinY = b.dMinY, m_dMaxY = b.dMaxY, m_dMinZ = b.dMinZ,
    m_dMaxZ = b.dMaxZ;
    // X is negated, so the largest category lies at -0.5. Example: for 0 to 10 the scale is -0.1
    // and the offset -5, so 10 gives -0.5 and 0 gives 0.5. __tabValeursX starts from the maximum
    // to match.
    m_dEchelleX = -dInverse(m_dMaxX - m_dMinX);
    m_dEchelleY = dInverse(m_dMaxY - m_dMinY);
    if (p.stDivers.n312) m_dEchelleY = -m_dEchelleY;
    m_dEchelleZ = dInverse(m_dMaxZ - m_dMinZ);
    // Each bound is halved before the addition, so two very large bounds of the same sign do not
    // overflow as their sum could.
    m_dPositionX = -(m_dMinX / 2 + m_dMaxX / 2);
    m_dPositionY = -(m_dMinY / 2 + m_dMaxY / 2);
    m_dPositionZ = -(m_dMinZ / 2 + m_dMaxZ / 2);
}

void CGraphe3DAvecAxe::_CalculeGraduations(const tagRECT& rc) {
    const CParamGraphe& p = clGetParamDessin();
    // The desired number of graduations grows with the plot's pixels and shrinks with the zoom. At
    // zoom 1, a width of 586 gives 20 on X and 30 on Y, whose unit is two thirds as long; Z uses
    // the height. These counts are provisional until _DessineGraduations replaces them.
    const double u = 293 * p.dFacteurZoomX;
    const double w = double(int64_t{rc.right} - rc.left), h = double(int64_t{rc.bottom} - rc.top);
    m_dNbGradX = w / u * 10;
    m_dNbGradZ = h / u * 10;
    m_dNbGradY = w / (u * 2 / 3) * 10;
    const double rX = m_dMaxX - m_dMinX, rY = m_dMaxY - m_dMinY, rZ = m_dMaxZ - m_dMinZ;
    // Whole steps when every value is whole, as for the 2D charts.
    const int bEntiers = clGetData().bToutEntier() ? 1 : 0;
    m_dPasX = CGraphe2DAvecAxe::s_dCalcPas2(1 / rX, 1 / m_dNbGradX, bEntiers, bGetPasOptimiseX(), nullptr);
    m_dPasY = CGraphe2DAvecAxe::s_dCalcPas2(1 / rY, 1 / m_dNbGradY, bEntiers, bGetPasOptimiseY(), nullptr);
    m_dPasZ = CGraphe2DAvecAxe::s_dCalcPas2(1 / rZ, 1 / m_dNbGradZ, bEntiers, bGetPasOptimiseZ(), nullptr);
    const STGrapheInfoAxes& a = p.stAxes;
    const auto Utilisateur = [](int bAuto, double d, double& dPas) {
        // A user step is kept only when automatic mode is off and the value is finite and neither
        // 0 nor -1, otherwise the computed step stays. The sign is dropped, so -5 gives a step of
        // 5.
        if (!bAuto && d != 0 && d != -1 && std::isfinite(d)) dPas = std::fabs(d);
    };
    Utilisateur(a.bPasXAuto, a.dPasX, m_dPasX);
    Utilisateur(a.bPasYAuto, a.dPasY, m_dPasY);
    Utilisateur(a.bPasZAuto, a.dPasZ, m_dPasZ);
    // The steps as shares of the unit cube.
    const double sX = std::fabs(m_dPasX * dInverse(rX)), sY = std::fabs(m_dPasY * dInverse(rY)),
                 sZ = std::fabs(m_dPasZ * dInverse(rZ));
    // The grid bits are 1 for X, 2 for Y and 4 for Z. The order of the two directions matters: on
    // the YZ plane the first is Z and the second Y, and the graduation positions are requested in
    // that order.
    const auto Plan = [](CPlanQuadrille& pl, int nGrille, int nBit1, int nBit2, double s1, double s2) {
        pl.m_dPasDim1 = s1;
        pl.m_dPasDim2 = s2;
        pl.m_bGrilleDim1 = (nGrille & nBit1) && s1 > 0;
        pl.m_bGrilleDim2 = (nGrille & nBit2) && s2 > 0;
    };
    Plan(m_clPlanXY, a.anQuadrillage3D[0], 1, 2, sX, sY);
    Plan(m_clPlanXZ, a.anQuadrillage3D[1], 1, 4, sX, sZ);
    Plan(m_clPlanYZ, a.anQuadrillage3D[2], 4, 2, sZ, sY);
}

namespace {
// Values from a start by a step while the test holds, at most the cap.
template <typename F>
std::vector<double> tabMarche(double dDepart, double dPas, F&& bContinue) {
    std::vector<double> tab;
    // A zero step would repeat the same value up to the cap, so it yields an empty list, as do
    // infinite or NaN inputs.
    if (!(dPas != 0) || !std::isfinite(dPas) || !std::isfinite(dDepart)) return tab;
    for (int k = 0; k < CGraphe3DAvecAxe::NB_GRADUATIONS_MAX; ++k) {
        // Multiplying by the index instead of adding the step repeatedly keeps rounding errors
        // from building up along the axis.
        const double v = dDepart + k * dPas;
        if (!bContinue(v)) break;
        tab.push_back(v);
    }
    return tab;
}
}  // namespace

std::vector<double> CGraphe3DAvecAxe::__tabValeursX() const {
    double dMin = m_dMinX;
    // With custom labels a small margin keeps the last value when rounding puts it just below the
    // minimum; otherwise its label would be lost.
    if (clGetParamDessin().clLibellesGraduation.bPossedelibelleGraduation(1)) dMin -= 1e-5;
    // The values go down from the maximum, so index 0 falls at -0.5 in the cube. Example: 0 to 10
    // by 5 gives 10, 5, 0.
    return tabMarche(m_dMaxX, -std::fabs(m_dPasX), [&](double v) { return v >= dMin; });
}

std::vector<double> CGraphe3DAvecAxe::__tabValeursY() const {
    // The setting that flips the Y scale also reverses this walk, so the first value stays at -0.5
    // in the cube. For 0 to 100 by 25, the flipped walk gives 100, 75, 50, 25, 0, while the normal
    // one stops at 75 because its test excludes the maximum.
    if (clGetParamDessin().stDivers.n312)
        return tabMarche(m_dMaxY, -std::fabs(m_dPasY), [&](double v) { return v >= m_dMinY; });
    return tabMarche(m_dMinY, std::fabs(m_dPasY), [&](double v) { return v < m_dMaxY; });
}

std::vector<double> CGraphe3DAvecAxe::__tabValeursZ() const {
    return tabMarche(m_dMinZ, std::fabs(m_dPasZ), [&](double v) { return v <= m_dMaxZ; });
}

void CGraphe3DAvecAxe::_ConstruitLibelleGraduation(int eAxe, double dValeur, const CGrapheMasqueAuto* pclMasque,
                                                   CTString& sTexte) {
    const CLibelleGraduation& cl = clGetParamDessin().clLibellesGraduation;
    // Once an axis has custom labels, a value without one gets an empty text rather than its
    // formatted number. The axis is 1 for X, 0 for Y and 3 for Z.
    if (cl.bPossedelibelleGraduation(eAxe)) {
        CXYString<wchar_t> s;
        if (cl.bGetLibelleGraduation(eAxe, dValeur, s))
            sTexte.Set(s.pszGet());
        else
            sTexte.Set(L"");
        return;
    }
    ConstruitEtFormateValeur(dValeur, &sTexte, s_pclGetMasque(pclMasque), -1);
}

void CGraphe3DAvecAxe::_CalculeEncombrementTexte(tagRECT* prc) {
    const double dZoom = clGetParamDessin().dFacteurZoomX;
    CMasque3D clMasque(*this);
    // e is the greatest height of the measured X texts, l that of the Y texts and m the greatest
    // width of the Z texts, all in pixels.
    int64_t e = 0, l = 0, m = 0;
    {
        // The inner block releases the label font before the axis title font is created.
        CPolice3D clPolice(*this, GRF_POLICE_LIBELLES);
        CTString s;
        const auto Taille = [&](int eAxe, double v) {
            _ConstruitLibelleGraduation(eAxe, v, clMasque.p, s);
            tagSIZE sz{0, 0};
            GetTextSize(piGetPeintre(), clPolice.pi, s.pszGet() ? s.pszGet() : L"", &sz);
            return sz;
        };
        for (double v : tabMarche(m_dMinX, std::fabs(m_dPasX), [&](double x) { return x < m_dMaxX; }))
            e = std::max<int64_t>(e, Taille(1, v).cy);
        if (m_dMaxY != m_dMinY)
            for (double v : tabMarche(m_dMinY, std::fabs(m_dPasY), [&](double x) { return x < m_dMaxY; }))
                l = std::max<int64_t>(l, Taille(0, v).cy);
        if (m_dMaxZ != m_dMinZ) {
            for (double v : tabMarche(m_dMinZ, std::fabs(m_dPasZ), [&](double x) { return x < m_dMaxZ; }))
                m = std::max<int64_t>(m, Taille(3, v).cx);
            m += 5;
        } else {
            m = 5;
        }
    }
    // The bands are the distances between a graduation point and the title of its axis, read later
    // by _DessineTitreAxe. Without any measured Y height, the X band is used for Y.
    m_nBandeX = static_cast<int32_t>(e + 5);
    m_nBandeY = static_cast<int32_t>(l != 0 ? l : e + 5);
    m_nBandeZ = static_cast<int32_t>(3 * dZoom + double(m));
    // Example at zoom 1, with X texts 12 high and Z texts 30 wide: m is 35 after its margin, so
    // the bottom rises by 17, the left moves in by 38 and the right by 11.
    prc->bottom = kvgrf::nPixelDecale(prc->bottom, -(e + 5));
    prc->left = kvgrf::nPixelDecale(prc->left, static_cast<int64_t>(double(m) + 3 * dZoom));
    prc->right = kvgrf::nPixelDecale(prc->right, -(e / 2 + 5));
    CPolice3D clAxes(*this, GRF_POLICE_AXES);
    const CParamGraphe& p = clGetParamDessin();
    const auto Hauteur = [&](const wchar_t* psz) {
        tagSIZE sz{0, 0};
        GetTextSize(piGetPeintre(), clAxes.pi, psz, &sz);
        return int64_t{sz.cy};
    };
    // Titles take room in addition to the graduations, and only when they have text.
    if (const wchar_t* psz = pszNonVide(p.pszGetTexte(TEXTE_TITRE_X)))
        prc->bottom = kvgrf::nPixelDecale(prc->bottom, -(Hauteur(psz) + 5));
    if (const wchar_t* psz = pszNonVide(p.pszGetTexte(TEXTE_TITRE_Y)))
        prc->right = kvgrf::nPixelDecale(prc->right, -(Hauteur(psz) / 2 + 5));
    if (const wchar_t* psz = pszNonVide(p.pszGetTexte(TEXTE_TITRE_Z)))
        prc->left = kvgrf::nPixelDecale(prc->left, static_cast<int64_t>(3 * dZoom + double(Hauteur(psz) + 5)));
}

void CGraphe3DAvecAxe::_DessineGraduations() {
    // Without an X or Y range nothing is drawn, and the graduation counts keep their provisional
    // values.
    if (m_dMaxX == m_dMinX || m_dMaxY == m_dMinY) return;
    const double dZoom = clGetParamDessin().dFacteurZoomX;
    const CUnivers3D& u = m_clVisu.m_clUnivers;
    CPolice3D clPolice(*this, GRF_POLICE_LIBELLES);
    CMasque3D clMasque(*this);
    CTString s;
    // Two rectangles are remembered: the last X text drawn, and the last text of the axis being
    // drawn among Y and Z. A skipped text does not replace them, so the next one is compared with
    // what is really on screen.
    tagRECT rcDernierX{}, rcDernier{};
    bool bDernierX = false, bDernier = false;
    // Draws the text unless it overlaps the last one of its axis (or, for
    // the Y and Z texts, the last X text).
    const auto Texte = [&](int eAxe, double v, const CPoint2D& pt, int nAlignement, bool bX) {
        _ConstruitLibelleGraduation(eAxe, v, clMasque.p, s);
        const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
        tagSIZE sz{0, 0};
        GetTextSize(piGetPeintre(), clPolice.pi, psz, &sz);
        const tagRECT r = rcTexte(pt.x, pt.y, sz, nAlignement);
        if (bX ? (bDernierX && bIntersecte(r, rcDernierX))
               : ((bDernier && bIntersecte(r, rcDernier)) || (bDernierX && bIntersecte(r, rcDernierX))))
            return;
        DessineTexteGraphe(clPolice.pi, clPolice.cl, psz, pt.x, pt.y, 0, nAlignement, 1);
        if (bX)
            rcDernierX = r, bDernierX = true;
        else
            rcDernier = r, bDernier = true;
    };
    const std::vector<double> tabX = __tabValeursX();
    for (size_t n = 0; n < tabX.size(); ++n) {
        // The position comes from the index and the plane's step, not from the value. The list of
        // values must therefore start at the same edge of the cube as the plane's graduations.
        const CPoint3D q = m_clPlanXY.clGetPosGraduationDim1(double(n), 0, m_clPlanXZ.dGetZRef());
        Texte(1, tabX[n], u.clGetPos2D(m_clPlanXY, q), GRF_ALIGN_CENTRE_H | GRF_ALIGN_HAUT, true);
    }
    const std::vector<double> tabY = __tabValeursY();
    for (size_t n = 0; n < tabY.size(); ++n) {
        const CPoint3D q = m_clPlanYZ.clGetPosGraduationDim2(double(n), m_clPlanXY.dGetYRef());
        Texte(0, tabY[n], u.clGetPos2D(m_clPlanYZ, q), GRF_ALIGN_GAUCHE | GRF_ALIGN_BAS, false);
    }
    // Z starts afresh: its texts are not tested against the last Y text, though they still are
    // against the last X text.
    bDernier = false;
    std::vector<double> tabZ;
    if (m_dPasZ != 0) tabZ = __tabValeursZ();
    for (size_t n = 0; n < tabZ.size(); ++n) {
        const CPoint3D q = m_clPlanYZ.clGetPosGraduationDim1(double(n), 0, m_clPlanXZ.dGetZRef());
        CPoint2D pt = u.clGetPos2D(m_clPlanYZ, q);
        pt.x = kvgrf::nPixelDecale(pt.x, -static_cast<int64_t>(3 * dZoom));
        Texte(3, tabZ[n], pt, GRF_ALIGN_DROITE | GRF_ALIGN_CENTRE_V, false);
    }
    // The counts include graduations whose text was skipped, since the titles need the length of
    // the axis in steps rather than the number of texts drawn.
    m_dNbGradX = double(tabX.size());
    m_dNbGradY = double(tabY.size());
    m_dNbGradZ = double(tabZ.size());
}

void CGraphe3DAvecAxe::_DessineTitreAxe() {
    const CParamGraphe& p = clGetParamDessin();
    const wchar_t* pszX = pszNonVide(p.pszGetTexte(TEXTE_TITRE_X));
    const wchar_t* pszY = pszNonVide(p.pszGetTexte(TEXTE_TITRE_Y));
    const wchar_t* pszZ = pszNonVide(p.pszGetTexte(TEXTE_TITRE_Z));
    if (!pszX && !pszY && !pszZ) return;
    const CUnivers3D& u = m_clVisu.m_clUnivers;
    CPolice3D clPolice(*this, GRF_POLICE_AXES);
    if (pszX) {
        // Half the count, used as a graduation index, puts the title near the middle of the axis;
        // 5 graduations give 2.5, between two of them. The band then moves it below the texts.
        const CPoint3D q = m_clPlanXY.clGetPosGraduationDim1(m_dNbGradX / 2, 0, m_clPlanXZ.dGetZRef());
        const CPoint2D pt = u.clGetPos2D(m_clPlanXY, q);
        DessineTexteGraphe(clPolice.pi, clPolice.cl, pszX, pt.x, kvgrf::nPixelDecale(pt.y, m_nBandeX), 0,
                           GRF_ALIGN_CENTRE_H | GRF_ALIGN_HAUT, 1);
    }
    if (pszY) {
        // Here the half is cut to a whole index, so 5 graduations give 2 and the title is aligned
        // with an actual graduation, then raised by the Y band.
        const CPoint3D q = m_clPlanYZ.clGetPosGraduationDim2(double(int(m_dNbGradY / 2)), m_clPlanXY.dGetYRef());
        const CPoint2D pt = u.clGetPos2D(m_clPlanYZ, q);
        DessineTexteGraphe(clPolice.pi, clPolice.cl, pszY, pt.x, kvgrf::nPixelDecale(pt.y, -int64_t{m_nBandeY}), 0,
                           GRF_ALIGN_CENTRE_H | GRF_ALIGN_BAS, 1);
    }
    if (pszZ) {
        const CPoint3D q = m_clPlanYZ.clGetPosGraduationDim1(m_dNbGradZ / 2, 0, m_clPlanXZ.dGetZRef());
        const CPoint2D pt = u.clGetPos2D(m_clPlanYZ, q);
        // The title ends to the left of the Z texts: its right edge is the projected point moved
        // by the Z band, which holds their measured width and margins.
        DessineTexteGraphe(clPolice.pi, clPolice.cl, pszZ, kvgrf::nPixelDecale(pt.x, -int64_t{m_nBandeZ}), pt.y, 0,
                           GRF_ALIGN_DROITE | GRF_ALIGN_CENTRE_V, 0);
    }
}
