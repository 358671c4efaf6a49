#include "charts/3d/Cylindre.h"

#include <algorithm>
#include <cmath>

#include "charts/3d/Univers3D.h"

namespace {

constexpr double PI_3D = 3.14159265359;
// pi/8 and a full turn: the bounds of a wall split in ten strips.
constexpr double HUITIEME_TOUR = 0.39269908169875;
constexpr double TOUR_3D = 6.28318530718;
// The bevel is at most a fifth of the radius (0.2 in single precision).
constexpr double CHANFREIN_MAX = 0.20000000298023224;
// An outline arc longer than this is not built (an absurd sweep or step).
constexpr double ARC_POINTS_MAX = 100000;
// The hit test's arc: pi/10 per point. 21 points span a full turn; one more
// is the end point of a ring widened past a full turn (a single slice),
// which must stay hittable.
constexpr double PAS_TEST = 0.314159265359;
constexpr size_t POINTS_TEST_MAX = 22;

}  // namespace

// ---- Shape ----

void CCylindre::_CalculeCentre() const {
    if (m_dRayon != 0) return;
    m_dRayon = m_dDiametre / 2;
    const double m = m_dAngleDepart + m_dAngleBalayage / 2, g = m_nExcentrage / 100.0;
    m_clCentre = CPoint3D(m_clOrigine.x + m_dRayon + std::sin(m) * g, m_clOrigine.y,
                          m_clOrigine.z + m_dRayon + std::cos(m) * g);
}

double CCylindre::dChanfrein() const {
    _CalculeCentre();
    return std::min(m_dRayon * CHANFREIN_MAX, m_dRatioChanfrein * m_dRayon);
}

CPoint3D CCylindre::P(double dRho, double h, double a) const {
    return CPoint3D(m_clCentre.x + dRho * std::sin(a), m_clCentre.y + h, m_clCentre.z + dRho * std::cos(a));
}

int CCylindre::nSegments() const { return std::max(m_nNbSegment, 2); }

double CCylindre::dAngle(int i) const { return m_dAngleDepart + i * m_dAngleBalayage / (nSegments() - 1); }

void CCylindre::_AddQuad(std::vector<CSommet>& t, int s, const CPoint3D& A, const CPoint3D& B, const CPoint3D& Cq) {
    t[s] = CSommet(A);
    t[s + 1] = CSommet(B);
    t[s + 2] = CSommet(Cq);
    t[s + 3] = CSommet(B + (Cq - A));
}

void CCylindre::_AjouteMur(const std::vector<CSommet>& t, int s, int n2N) {
    if (HUITIEME_TOUR < m_dAngleBalayage && m_dAngleBalayage < TOUR_3D) {
        const int k = static_cast<int16_t>(n2N / 10);
        _AjouteTriangleStrip(t, m_clCouleurPortion, m_nOpacitePortion, s, s + k, 1);
        for (int j = 1; j <= 9; ++j)
            _AjouteTriangleStrip(t, m_clCouleurPortion, m_nOpacitePortion, s + j * k - 2, s + (j + 1) * k, 1);
    } else {
        _AjouteTriangleStrip(t, m_clCouleurPortion, m_nOpacitePortion, s, s + n2N, 1);
    }
}

void CCylindre::vCalculeGeometrie() {
    m_bCacheEcranValide = 0;
    _CalculeCentre();
    const int N = nSegments();
    const double r = m_dRayon, H = m_dHauteur, b = dChanfrein();
    const double r1 = m_bChanfrein ? r - b : r, H1 = m_bChanfrein ? H - b : H;
    const double rm = (r1 + r) / 2, Hm = (H + H1) / 2, e = m_dAngleDepart + m_dAngleBalayage;
    const CPoint3D& K = m_clCentre;
    const CPoint3D Kh(K.x, K.y + H, K.z);
    // Pre-sized so that nothing grows while the strips are built (and never
    // smaller than what the segment count needs).
    std::vector<CSommet> t(std::max<size_t>(N <= 60 ? 800 : 5000, size_t(10) * N + 16));
    auto strip = [&](int a, int z) { _AjouteTriangleStrip(t, m_clCouleurPortion, m_nOpacitePortion, a, z, 1); };
    for (int i = 0; i < N; ++i) {
        t[2 * i] = CSommet(P(r, 0, dAngle(i)));
        t[2 * i + 1] = CSommet(P(r, H1, dAngle(i)));
    }
    _AjouteMur(t, 0, 2 * N);
    int s = 2 * N;
    if (m_bChanfrein) {
        for (int i = 0; i < N; ++i) {
            t[s + 2 * i] = CSommet(P(r, H1, dAngle(i)));
            t[s + 2 * i + 1] = CSommet(P(rm, Hm, dAngle(i)));
        }
        strip(s, s + 2 * N);
        s += 2 * N;
        for (int i = 0; i < N; ++i) {
            t[s + 2 * i] = CSommet(P(rm, Hm, dAngle(i)));
            t[s + 2 * i + 1] = CSommet(P(r1, H, dAngle(i)));
        }
        strip(s, s + 2 * N);
        s += 2 * N;
    }
    if (m_bFaceInferieure) {
        for (int i = 0; i < N; ++i) {
            t[s + 2 * i] = CSommet(P(r, 0, dAngle(N - 1 - i)));
            t[s + 2 * i + 1] = CSommet(K);
        }
        strip(s, s + 2 * N);
        s += 2 * N;
    }
    for (int i = 0; i < N; ++i) {
        t[s + 2 * i] = CSommet(P(r1, H, dAngle(i)));
        t[s + 2 * i + 1] = CSommet(Kh);
    }
    strip(s, s + 2 * N);
    s += 2 * N;
    auto cote = [&](double a) {
        _AddQuad(t, s, K, Kh, P(r1, 0, a));
        if (!m_bChanfrein) {
            strip(s, s + 4);
            s += 4;
        } else {
            t[s + 4] = CSommet(P(r, 0, a));
            t[s + 5] = CSommet(P(r, H1, a));
            strip(s, s + 6);
            s += 6;
        }
    };
    if (m_bCoteFin) cote(e);
    if (m_bCoteDebut) cote(m_dAngleDepart);
    _CalculeGeometrieContour();
}

// ---- Outline ----

void CCylindre::_Arc(std::vector<CPoint3D>& t, double dPas, double dRho, double h, bool bFinProche) const {
    t.clear();
    _CalculeCentre();
    const double e = m_dAngleDepart + m_dAngleBalayage;
    if (!(dPas > 0) || !std::isfinite(e) || !(m_dAngleBalayage / dPas < ARC_POINTS_MAX)) return;
    t.reserve(size_t(std::max(0.0, std::ceil(m_dAngleBalayage / dPas))) + 2);
    for (double a = m_dAngleDepart; a <= e; a += dPas) t.push_back(P(dRho, h, a));
    const CPoint3D f = P(dRho, h, e);
    if (bFinProche && !t.empty()) {
        const CPoint3D& q = t.back();
        if (std::fabs(q.x - f.x) < 0.001 && std::fabs(q.y - f.y) < 0.001 && std::fabs(q.z - f.z) < 0.001) return;
    }
    t.push_back(f);
}

void CCylindre::_GetPointsArcBas(std::vector<CPoint3D>& t, double dPas) const { _Arc(t, dPas, dGetRayon(), 0, true); }
void CCylindre::_GetPointsArcMilieu(std::vector<CPoint3D>& t, double dPas) const {
    _Arc(t, dPas, dGetRayon(), m_dHauteur - dChanfrein(), true);
}
void CCylindre::_GetPointsArcHaut(std::vector<CPoint3D>& t, double dPas) const {
    _Arc(t, dPas, dGetRayon() - dChanfrein(), m_dHauteur, false);
}
void CCylindre::_GetPointsArcBasInterne(std::vector<CPoint3D>& t, double dPas) const {
    _Arc(t, dPas, dRayonTrou(), 0, false);
}
void CCylindre::_GetPointsArcMilieuInterne(std::vector<CPoint3D>& t, double dPas) const {
    _Arc(t, dPas, dRayonTrou(), m_dHauteur - dChanfrein(), false);
}
void CCylindre::_GetPointsArcHautInterne(std::vector<CPoint3D>& t, double dPas) const {
    _Arc(t, dPas, dRayonTrou() - 0.0029 + dChanfrein(), m_dHauteur, false);
}

void CCylindre::__AjouteTraitsExtremite(const CPoint3D& bas, const CPoint3D& haut, const CPoint3D& milieu,
                                        int bCote) {
    const CPoint3D& K = m_clCentre;
    const CSommet Cb(K), Ch(CPoint3D(K.x, K.y + m_dHauteur, K.z));
    const uint8_t o = std::min<uint8_t>(m_nOpacitePortion, 50);
    auto trait = [&](const CSommet& a, const CSommet& b, uint8_t nOpacite, double dZ) {
        _AjouteTrait(a, b, m_clCouleurPortion, nOpacite, m_nPrioriteTrait, dZ, 2, CBaseRendu3D::ZMONDE_0, 0);
    };
    trait(Ch, CSommet(haut), o, -1);
    // The bottom radial edge paints before everything else.
    if (bCote) trait(Cb, CSommet(bas), m_nOpacitePortion, -100);
    trait(Ch, Cb, o, -1);
    if (m_bChanfrein) {
        trait(CSommet(bas), CSommet(milieu), o, -1);
        trait(CSommet(milieu), CSommet(haut), o, -1);
    } else {
        trait(CSommet(bas), CSommet(haut), o, -1);
    }
}

void CCylindre::_CalculeGeometrieContour() {
    const double d = PI_3D / m_nDiviseurContour;
    std::vector<CPoint3D> bas, milieu, haut;
    _GetPointsArcBas(bas, d);
    _GetPointsArcMilieu(milieu, d);
    _GetPointsArcHaut(haut, d);
    if (bas.empty() || milieu.empty() || haut.empty()) return;
    __AjouteTraitsExtremite(bas.front(), haut.front(), milieu.front(), m_bCoteDebut);
    __AjouteTraitsExtremite(bas.back(), haut.back(), milieu.back(), m_bCoteFin);
    _AjouteArcsContour(CSommet(m_clCentre), CProxyTrait3D::PLUS_LOIN, bas, milieu, m_clCouleurPortion,
                       m_nOpacitePortion);
}

// ---- Label and hit test ----

void CCylindre::vGetPosLibelle(CPoint3D& p, int bBord, double dRetrait) {
    _CalculeCentre();
    const double m = m_dAngleDepart + m_dAngleBalayage / 2, y = m_clOrigine.y + m_dHauteur;
    const double rho = bBord ? m_dRayon : m_dRayon / 2 - dRetrait;
    p = CPoint3D(m_clCentre.x + rho * std::sin(m), y, m_clCentre.z + rho * std::cos(m));
}

void CCylindre::_GetBornesArcMilieu(CPoint3D& c, CPoint3D& d, CPoint3D& f) const {
    _CalculeCentre();
    const double b = dChanfrein(), h = m_dHauteur - b;
    c = CPoint3D(m_clCentre.x, m_clCentre.y + h, m_clCentre.z);
    d = P(m_dRayon, h, m_dAngleDepart);
    f = P(m_dRayon, h, m_dAngleDepart + m_dAngleBalayage);
}

bool CCylindre::__bPointDansTriangle(const CPoint2D& A, const CPoint2D& B, const CPoint2D& C, const CPoint2D& P) {
    // In 64 bits: the products of two coordinates within the pixel bound do
    // not fit in 32.
    const int64_t ax = A.x - int64_t{C.x}, ay = A.y - int64_t{C.y}, bx = B.x - int64_t{C.x},
                  by = B.y - int64_t{C.y}, px = P.x - int64_t{C.x}, py = P.y - int64_t{C.y};
    const int64_t det = ax * by - ay * bx;
    if (det == 0) return false;
    const double u = double(by * px - bx * py) / double(det);
    const double v = double(py * ax - ay * px) / double(det);
    return u > 0 && v > 0 && u + v < 1;
}

bool CCylindre::vbContientPoint(CUnivers3D* pclUnivers, const CPoint2D& pt) const {
    if (!pclUnivers) return false;
    if (!m_bCacheEcranValide) {
        CPoint3D c, d, f;
        _GetBornesArcMilieu(c, d, f);
        m_clCentreEcran = pclUnivers->clGetPos2D(*this, c);
        m_clDebutEcran = pclUnivers->clGetPos2D(*this, d);
        m_clFinEcran = pclUnivers->clGetPos2D(*this, f);
        m_bCacheEcranValide = 1;
    }
    std::vector<CPoint3D> arc;
    _GetPointsArcMilieu(arc, PAS_TEST);
    if (arc.size() > POINTS_TEST_MAX) return false;
    std::vector<CPoint2D> ecran;
    ecran.reserve(arc.size());
    for (const CPoint3D& p : arc) ecran.push_back(pclUnivers->clGetPos2D(*this, p));
    for (size_t i = 0; i + 1 < ecran.size(); ++i)
        if (__bPointDansTriangle(ecran[i], ecran[i + 1], m_clCentreEcran, pt)) return true;
    return false;
}

// ---- Donut portion ----

void CPortionDonut::vGetPosLibelle(CPoint3D& p, int bBord, double dRetrait) {
    _CalculeCentre();
    const double m = m_dAngleDepart + m_dAngleBalayage / 2, y = m_clOrigine.y + m_dHauteur;
    const double rho = bBord ? m_dRayon : (m_dRayon + dRayonTrou()) / 2 - dRetrait;
    p = CPoint3D(m_clCentre.x + rho * std::sin(m), y, m_clCentre.z + rho * std::cos(m));
}

void CPortionDonut::vCalculeGeometrie() {
    _CalculeCentre();
    const int N = nSegments();
    const double r = m_dRayon, H = m_dHauteur, b = dChanfrein(), ri = dRayonTrou();
    const double r1 = m_bChanfrein ? r - b : r, ri1 = m_bChanfrein ? ri + b : ri, H1 = m_bChanfrein ? H - b : H;
    const double rm = (r1 + r) / 2, rim = (ri1 + ri) / 2, Hm = (H + H1) / 2, e = m_dAngleDepart + m_dAngleBalayage;
    std::vector<CSommet> t(std::max<size_t>(N <= 60 ? 1000 : 5000, size_t(16) * N + 24));
    auto strip = [&](int a, int z) { _AjouteTriangleStrip(t, m_clCouleurPortion, m_nOpacitePortion, a, z, 1); };
    // A band of 2N positions between two (radius, height) pairs.
    int s = 0;
    auto bande = [&](double ra, double ha, double rb, double hb, bool bInverse) {
        for (int i = 0; i < N; ++i) {
            const double a = dAngle(bInverse ? N - 1 - i : i);
            t[s + 2 * i] = CSommet(P(ra, ha, a));
            t[s + 2 * i + 1] = CSommet(P(rb, hb, a));
        }
    };
    bande(r, 0, r, H1, false);
    _AjouteMur(t, 0, 2 * N);
    s = 2 * N;
    bande(ri, 0, ri, H1, false);
    _AjouteMur(t, s, 2 * N);
    s += 2 * N;
    if (m_bChanfrein) {
        const double ab[4][4] = {{r, H1, rm, Hm}, {rm, Hm, r1, H}, {ri, H1, rim, Hm}, {rim, Hm, ri1, H}};
        for (const auto& q : ab) {
            bande(q[0], q[1], q[2], q[3], false);
            strip(s, s + 2 * N);
            s += 2 * N;
        }
    }
    if (m_bFaceInferieure) {
        bande(r, 0, ri, 0, true);
        strip(s, s + 2 * N);
        s += 2 * N;
    }
    bande(r1, H, ri1, H, false);
    strip(s, s + 2 * N);
    s += 2 * N;
    auto cote = [&](double a) {
        int q = s;
        if (m_bChanfrein) {
            t[s] = CSommet(P(ri, 0, a));
            t[s + 1] = CSommet(P(ri, H1, a));
            q = s + 2;
        }
        _AddQuad(t, q, P(ri1, 0, a), P(ri1, H, a), P(r1, 0, a));
        if (!m_bChanfrein) {
            strip(q, q + 4);
            s = q + 4;
        } else {
            t[q + 4] = CSommet(P(r, 0, a));
            t[q + 5] = CSommet(P(r, H1, a));
            strip(q - 2, q + 6);
            s = q + 6;
        }
    };
    if (m_bCoteFin) cote(e);
    if (m_bCoteDebut) cote(m_dAngleDepart);
    _CalculeGeometrieContourDonut();
}

void CPortionDonut::__AjouteTraitsExtremite(const CPoint3D& iBas, const CPoint3D& oBas, const CPoint3D& iHaut,
                                            const CPoint3D& oHaut, const CPoint3D& iMilieu, const CPoint3D& oMilieu,
                                            int bCote) {
    const uint8_t o = std::min<uint8_t>(m_nOpacitePortion, 50);
    auto trait = [&](const CPoint3D& a, const CPoint3D& b, double dZ) {
        _AjouteTrait(CSommet(a), CSommet(b), m_clCouleurPortion, o, m_nPrioriteTrait, dZ, 2, CBaseRendu3D::ZMONDE_0,
                     0);
    };
    if (bCote) trait(iBas, oBas, -100);
    trait(iHaut, oHaut, -1);
    if (m_bChanfrein) {
        trait(iBas, iMilieu, -1);
        trait(iMilieu, iHaut, -1);
        trait(oBas, oMilieu, -1);
        trait(oMilieu, oHaut, -1);
    } else {
        trait(iBas, iHaut, -1);
        trait(oBas, oHaut, -1);
    }
}

void CPortionDonut::_CalculeGeometrieContourDonut() {
    const double d = PI_3D / m_nDiviseurContour;
    std::vector<CPoint3D> bas, milieu, haut, basI, milieuI, hautI;
    _GetPointsArcBas(bas, d);
    _GetPointsArcMilieu(milieu, d);
    _GetPointsArcHaut(haut, d);
    _GetPointsArcBasInterne(basI, d);
    _GetPointsArcMilieuInterne(milieuI, d);
    _GetPointsArcHautInterne(hautI, d);
    if (bas.empty() || milieu.empty() || haut.empty() || basI.empty() || milieuI.empty() || hautI.empty()) return;
    __AjouteTraitsExtremite(basI.front(), bas.front(), hautI.front(), haut.front(), milieuI.front(), milieu.front(),
                            m_bCoteDebut);
    __AjouteTraitsExtremite(basI.back(), bas.back(), hautI.back(), haut.back(), milieuI.back(), milieu.back(),
                            m_bCoteFin);
    const CPoint3D& K = m_clCentre;
    const CSommet ref(CPoint3D(K.x, K.y + (m_dHauteur - dChanfrein()) / 2, K.z));
    _AjouteArcsContour(ref, CProxyTrait3D::PLUS_PROCHE, basI, milieuI, m_clCouleurPortion, m_nOpacitePortion);
    _AjouteArcsContour(ref, CProxyTrait3D::PLUS_LOIN, bas, milieu, m_clCouleurPortion, m_nOpacitePortion);
}
