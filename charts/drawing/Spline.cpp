// The line of one run of points: straight, or a natural cubic spline over
// the point index drawn in 20 sub-steps per segment; and the area between
// that line and a base line.
#include "charts/drawing/Spline.h"

#include <algorithm>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Path.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/model/PixelGraphe.h"

CSpline::CSpline(int nCapacite) : m_nCapacite(std::max(nCapacite, 0)) {
    // The arrays grow with the run up to the capacity: a spline sized for a
    // long category range costs only the points its runs hold.
    const size_t n = size_t(std::min(m_nCapacite, kRESERVE_INITIALE));
    m_anX.reserve(n);
    m_anY.reserve(n);
    m_adCX.reserve(n);
    m_adCY.reserve(n);
}

bool CSpline::AddPoint(int x, int y) {
    if (m_nNbPoint >= m_nCapacite) return false;
    const size_t i = size_t(m_nNbPoint);
    if (m_anX.size() <= i) {
        m_anX.resize(i + 1);
        m_anY.resize(i + 1);
        m_adCX.resize(i + 1);
        m_adCY.resize(i + 1);
    }
    m_anX[i] = x;
    m_anY[i] = y;
    m_adCX[i] = 0;
    m_adCY[i] = 0;
    ++m_nNbPoint;
    return true;
}

void CSpline::CalculeCoeff() {
    const int n = m_nNbPoint;
    if (n <= 0) return;
    // Natural ends.
    m_adCX[0] = m_adCY[0] = 0;
    m_adCX[size_t(n - 1)] = m_adCY[size_t(n - 1)] = 0;
    if (n <= 2) return;
    std::vector<double> d(size_t(n), 0.0), rX(size_t(n), 0.0), rY(size_t(n), 0.0);
    for (int i = 1; i <= n - 2; ++i) {
        d[size_t(i)] = 4;
        // Second differences of pixels: in 64 bits, so that far points do
        // not wrap.
        rX[size_t(i)] = double(6 * (int64_t{m_anX[size_t(i - 1)]} - 2 * int64_t{m_anX[size_t(i)]} +
                                    int64_t{m_anX[size_t(i + 1)]}));
        rY[size_t(i)] = double(6 * (int64_t{m_anY[size_t(i - 1)]} - 2 * int64_t{m_anY[size_t(i)]} +
                                    int64_t{m_anY[size_t(i + 1)]}));
    }
    for (int i = 2; i <= n - 2; ++i) {
        rX[size_t(i)] -= rX[size_t(i - 1)] / d[size_t(i - 1)];
        rY[size_t(i)] -= rY[size_t(i - 1)] / d[size_t(i - 1)];
        d[size_t(i)] -= 1 / d[size_t(i - 1)];
    }
    for (int i = n - 2; i >= 1; --i) {
        m_adCX[size_t(i)] = (rX[size_t(i)] - m_adCX[size_t(i + 1)]) / d[size_t(i)];
        m_adCY[size_t(i)] = (rY[size_t(i)] - m_adCY[size_t(i + 1)]) / d[size_t(i)];
    }
}

void CSpline::GetPoint(int i, int s, double sd, int* px, int* py) const {
    const int n = m_nNbPoint;
    if (n <= 0 || s <= 0 || !(sd > 0)) {
        *px = *py = 0;
        return;
    }
    const int64_t nDernier = int64_t{s} * (n - 1);
    const int64_t ii = std::clamp<int64_t>(i, 0, nDernier);
    const int k = int(ii / s);
    if (k >= n - 1) {
        *px = m_anX[size_t(n - 1)];
        *py = m_anY[size_t(n - 1)];
        return;
    }
    __Point(k, double(ii) / sd - k, px, py);
}

void CSpline::__Point(int k, double t, int* px, int* py) const {
    const double u = 1 - t;
    const double a = f(u);
    const double b = f(t);
    const size_t j = size_t(k);
    const double x = m_anX[j] * u + m_anX[j + 1] * t + (a * m_adCX[j] + b * m_adCX[j + 1]) / 6;
    const double y = m_anY[j] * u + m_anY[j + 1] * t + (a * m_adCY[j] + b * m_adCY[j + 1]) / 6;
    *px = kvgrf::nPixelDepuisDouble(x);
    *py = kvgrf::nPixelDepuisDouble(y);
}

void CSpline::Draw(IPeintre* piPeintre, const CStylo& clStylo, int bSpline, int) {
    const int n = m_nNbPoint;
    if (!piPeintre || n <= 0) return;
    if (n == 1) {
        // A one-pixel mark.
        const int x = m_anX[0];
        piPeintre->DessineLigne(&clStylo, CPoint2D(x, m_anY[0]), CPoint2D(x < INT32_MAX ? x + 1 : x, m_anY[0]));
        return;
    }
    // The whole run in one polyline: its vertices are the points (straight)
    // or the sub-step points of the smoothed curve. A vertex equal to the one
    // before it adds no segment, and one that continues the segment before
    // it in the same direction only lengthens it: the path is the same
    // without them (a smoothed curve of many points per pixel is mostly
    // such vertices).
    const bool bLisse = bSpline && n >= 3;
    std::vector<CPoint2D> apt;
    apt.reserve(size_t(bLisse ? std::min(n, kRESERVE_INITIALE) * 4 : n));
    _PourSommetsLigne(bLisse, [&](int x, int y) {
        const CPoint2D pt(x, y);
        if (!apt.empty() && apt.back() == pt) return;
        if (apt.size() >= 2) {
            const CPoint2D& a = apt[apt.size() - 2];
            const CPoint2D& b = apt.back();
            const int64_t ux = int64_t{b.x} - a.x, uy = int64_t{b.y} - a.y;
            const int64_t vx = int64_t{pt.x} - b.x, vy = int64_t{pt.y} - b.y;
            if (ux * vy == uy * vx && ux * vx + uy * vy > 0) {
                apt.back() = pt;
                return;
            }
        }
        apt.push_back(pt);
    });
    if (apt.size() == 1) apt.push_back(apt.back());
    piPeintre->DessinePolyligne(&clStylo, apt.data(), int(apt.size()));
}

void CSpline::Fill(IPeintre* piPeintre, const CStylo* pclStylo, const CBrosse& clBrosse, int bSpline, int, int nBase,
                   int bBaseHorizontale, CBrosseGenerique* pclDegrade) {
    const int n = m_nNbPoint;
    if (!piPeintre || n <= 1) return;
    const bool bLisse = bSpline && n >= 3;
    std::vector<CPoint2D> apt;
    apt.reserve(size_t(bLisse ? kNB_SOUS_PAS * (n - 1) + 3 : n + 2));
    apt.emplace_back();  // the first foot, set below
    _PourSommetsLigne(bLisse, [&](int x, int y) { apt.emplace_back(x, y); });
    const auto pied = [&](const CPoint2D& pt) {
        return bBaseHorizontale ? CPoint2D(pt.x, nBase) : CPoint2D(nBase, pt.y);
    };
    apt.front() = pied(apt[1]);
    apt.push_back(pied(apt.back()));
    if (pclDegrade) {
        std::vector<CPointF> aptF(apt.size());
        for (size_t i = 0; i < apt.size(); ++i) aptF[i] = CPointF{double(apt[i].x), double(apt[i].y)};
        CPath clPath;
        clPath.AjouteLignes(aptF.data(), int(aptF.size()));
        piPeintre->RemplitPath(pclDegrade, &clPath);
        return;
    }
    piPeintre->RemplitPolygone(&clBrosse, pclStylo, apt.data(), int(apt.size()));
}
