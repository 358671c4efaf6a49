#include "base/gdi/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kdPi = std::numbers::pi;
constexpr double kdDeuxPi = 2 * std::numbers::pi;

// Into 0..2pi (fmod, so that a huge or infinite angle does not loop).
double dDans2Pi(double d) {
    d = std::fmod(d, kdDeuxPi);
    return d < 0 ? d + kdDeuxPi : d;
}

// The parametric angle of the ellipse point seen at the polar angle, for a
// ratio of radii rx / ry.
double dAngleParametrique(double dAngle, double dRapport) {
    dAngle = dDans2Pi(dAngle);
    if (dAngle == kdPi / 2 || dAngle == 3 * kdPi / 2) return dAngle;
    double t = std::atan(std::tan(dAngle) * dRapport);
    if (dAngle > kdPi / 2 && dAngle < 3 * kdPi / 2) t += kdPi;
    return dDans2Pi(t);
}

}  // namespace

void CPath::CopieFrom(const CPath& clSource) {
    m_aeCommandes = clSource.m_aeCommandes;
    m_adParametres = clSource.m_adParametres;
    m_nMot = clSource.m_nMot;
    if (clSource.m_nModeRemplissage >= 2) m_clTransformation = clSource.m_clTransformation;
}

void CPath::_Prend(CPath& clSource, bool bTransformation) {
    m_aeCommandes = std::move(clSource.m_aeCommandes);
    m_adParametres = std::move(clSource.m_adParametres);
    clSource.m_aeCommandes.clear();
    clSource.m_adParametres.clear();
    m_nMot = clSource.m_nMot;
    if (bTransformation && clSource.m_nModeRemplissage >= 2) m_clTransformation = clSource.m_clTransformation;
}

void CPath::AjouteQuadBezier(const CPointF& a, const CPointF& c, const CPointF& b) {
    AjouteBezier(a, CPointF(a.x + 2.0 / 3.0 * (c.x - a.x), a.y + 2.0 / 3.0 * (c.y - a.y)),
                 CPointF(c.x + 1.0 / 3.0 * (b.x - c.x), c.y + 1.0 / 3.0 * (b.y - c.y)), b);
}

void CPath::AjouteRectangle(const CRectF& r) {
    const CPointF apt[4] = {{r.x, r.y}, {r.x + r.cx, r.y}, {r.x + r.cx, r.y + r.cy}, {r.x, r.y + r.cy}};
    AjoutePolygone(apt, 4);
}

void CPath::AjouteRectangle(const CRectangle2D& r) {
    AjouteRectangle(CRectF(r.x, r.y, r.cx, r.cy));
}

void CPath::TranslatePath(double dx, double dy) {
    size_t k = 0;
    const size_t nNb = m_adParametres.size();
    // Moves nPaires pairs from k on, staying within the parameters.
    auto fDeplace = [&](size_t nPaires) {
        for (size_t i = 0; i < nPaires && k + 1 < nNb; ++i, k += 2) m_adParametres[k] += dx, m_adParametres[k + 1] += dy;
    };
    for (int32_t e : m_aeCommandes) {
        switch (e) {
            case CMD_LIGNE: fDeplace(2); break;
            case CMD_ARC:
                fDeplace(1);
                k += 4;
                break;
            case CMD_BEZIER: fDeplace(4); break;
            case CMD_LIGNES:
            case CMD_POLYGONE: {
                if (k >= nNb) return;
                const double d = m_adParametres[k++];
                fDeplace(d > 0 ? size_t(d) : 0);
                break;
            }
            default: break;
        }
    }
}

void CPath::s_CalculePathRectangleArrondi(CPath& clPath, const CRectangle2D& r, int nRayon) {
    const int x = r.x, y = r.y, w = r.cx, h = r.cy;
    const int n = std::min({nRayon, h / 2, w / 2});
    const int d = 2 * n;
    clPath.DebutePath();
    clPath.AjouteArc(x, y, d, d, 180, 90);
    if (n < w / 4) clPath.AjouteLigne(x + n, y, x + w - d, y);
    clPath.AjouteArc(x + w - d, y, d, d, 270, 90);
    if (n < h / 4) clPath.AjouteLigne(x + w, y + d, x + w, y + h - d);
    clPath.AjouteArc(x + w - d, y + h - d, d, d, 0, 90);
    if (n < w / 4) clPath.AjouteLigne(x + w - d, y + h, x + d, y + h);
    clPath.AjouteArc(x, y + h - d, d, d, 90, 90);
    if (n < h / 4) clPath.AjouteLigne(x, y + h - d, x, y + d);
    clPath.FermePath();
}

void CPath::s_CalculePathRectangleArrondi(CPath& clPath, const CRectangle2D& r, double w, double h) {
    const double x = r.x, y = r.y, dDroite = x + r.cx, dBas = y + r.cy;
    const bool bHorizontaux = (dDroite - w / 2) - (x + w / 2) > 0.00001;
    const bool bVerticaux = (dBas - h / 2) - (y + h / 2) > 0.00001;
    if (bHorizontaux) clPath.AjouteLigne(x + w / 2, y, dDroite - w / 2, y);
    clPath.AjouteArc(dDroite - w, y, w, h, 270, 90);
    if (bVerticaux) clPath.AjouteLigne(dDroite, y + h / 2, dDroite, dBas - h / 2);
    clPath.AjouteArc(dDroite - w, dBas - h, w, h, 0, 90);
    if (bHorizontaux) clPath.AjouteLigne(dDroite - w / 2, dBas, x + w / 2, dBas);
    clPath.AjouteArc(x, dBas - h, w, h, 90, 90);
    if (bVerticaux) clPath.AjouteLigne(x, dBas - h / 2, x, y + h / 2);
    clPath.AjouteArc(x, y, w, h, 180, 90);
    clPath.FermePath();
}

void CPath::s_ArcToBezier(const CPointF& a, const CPointF& b, double dDebut, double dBalayage,
                          std::vector<CPointF>& aclPoints) {
    const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const double rx = (b.x - a.x) / 2, ry = (b.y - a.y) / 2;
    const double dRapport = rx / ry;
    const double t0 = dAngleParametrique(dDebut * kdPi / 180, dRapport);
    const double t1 = dAngleParametrique((dDebut + dBalayage) * kdPi / 180, dRapport);
    double dEtendue = dDans2Pi(t1 - t0);
    int n;
    double dPas, k;
    if (dBalayage == 360) {
        n = 4;
        dPas = kdPi / 2;
        k = 0.5522847498307933;
    } else {
        if (dBalayage < 0) dEtendue -= kdDeuxPi;
        if (std::isnan(dEtendue)) return;  // a flat box or a non-finite angle
        n = int(std::ceil(std::fabs(dEtendue) / (kdPi / 2)));
        if (n == 0) return;
        dPas = dEtendue / n;
        k = 4.0 / 3.0 * std::sin(dPas / 2) / (1 + std::cos(dPas / 2));
    }
    auto fAjoute = [&](double px, double py) { aclPoints.emplace_back(cx + rx * px, cy + ry * py); };
    double t = t0;
    for (int i = 0; i < n; ++i, t += dPas) {
        const double u = t + dPas;
        fAjoute(std::cos(t), std::sin(t));
        fAjoute(std::cos(t) - k * std::sin(t), k * std::cos(t) + std::sin(t));
        fAjoute(std::cos(u) + k * std::sin(u), std::sin(u) - k * std::cos(u));
        fAjoute(std::cos(u), std::sin(u));
    }
}
