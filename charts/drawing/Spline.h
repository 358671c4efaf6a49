// CSpline: the line through the screen points of one run of a series, either
// straight segments from point to point or a natural cubic spline in
// parametric form (X and Y each interpolated over the point index, unit
// spacing, zero curvature at both ends), drawn with 20 sub-steps per segment.
// It can also fill the area between that line and a base line. A drawer
// makes one on its stack for a drawing pass, fills it with AddPoint, fills
// and draws the run, sets the count back to 0 and goes on with the next run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class IPeintre;
struct CStylo;
class CBrosse;
class CBrosseGenerique;

class CSpline {
public:
    // Sub-steps of a smoothed segment.
    static constexpr int kNB_SOUS_PAS = 20;

    // The capacity: the longest run the spline holds (a negative capacity
    // holds nothing). The arrays grow with the points up to it.
    explicit CSpline(int nCapacite);
    ~CSpline() = default;
    CSpline(const CSpline&) = delete;
    CSpline& operator=(const CSpline&) = delete;

    // Appends (x, y); false (nothing added) when the spline is full.
    bool AddPoint(int x, int y);
    // Curvatures of X and Y over the point index from the current points.
    void CalculeCoeff();
    // Point of sub-step i of the smoothed curve, s sub-steps per segment (sd
    // the same as a double); the last point for the sub-steps of the last
    // index. Indices outside the curve give the nearest end.
    void GetPoint(int i, int s, double sd, int* px, int* py) const;
    // t*t*t - t.
    double f(double t) const { return t * t * t - t; }
    // The line of the current run with the pen; bSpline: smoothed.
    void Draw(IPeintre* piPeintre, const CStylo& clStylo, int bSpline, int nInutilise);
    // The area between the line and the base line nBase (bBaseHorizontale:
    // the base line is horizontal, feet at (x, nBase); else at (nBase, y)),
    // with the gradient brush through a path when one is given, else as a
    // polygon with the brush and the pen (or none).
    void Fill(IPeintre* piPeintre, const CStylo* pclStylo, const CBrosse& clBrosse, int bSpline, int nInutilise,
              int nBase, int bBaseHorizontale, CBrosseGenerique* pclDegrade);

    int nGetCapacite() const { return m_nCapacite; }
    int nGetNbPoint() const { return m_nNbPoint; }
    // Starts a new run (the arrays stay).
    void Vide() { m_nNbPoint = 0; }
    // Point i of the run and the curvatures of the last CalculeCoeff
    // (0 outside the run).
    int nGetX(int i) const { return bIndice(i) ? m_anX[size_t(i)] : 0; }
    int nGetY(int i) const { return bIndice(i) ? m_anY[size_t(i)] : 0; }
    double dGetCourbureX(int i) const { return bIndice(i) ? m_adCX[size_t(i)] : 0; }
    double dGetCourbureY(int i) const { return bIndice(i) ? m_adCY[size_t(i)] : 0; }

private:
    static constexpr int32_t kRESERVE_INITIALE = 4096;
    bool bIndice(int i) const { return i >= 0 && i < m_nNbPoint; }
    // Calls f(x, y) for each vertex of the line in order: the points, or the
    // 20 (n - 1) + 1 sub-step points of the smoothed curve (GetPoint's
    // sub-steps, segment by segment, without its division and bounds per
    // point: the same arithmetic, so the same pixels; the last sub-step is
    // the last point).
    template <class F>
    void _PourSommetsLigne(bool bLisse, F&& f) {
        const int n = m_nNbPoint;
        if (n <= 0) return;
        if (!bLisse) {
            for (int i = 0; i < n; ++i) f(m_anX[size_t(i)], m_anY[size_t(i)]);
            return;
        }
        CalculeCoeff();
        // Computed segment by segment into a small buffer first: the points
        // of a segment do not depend on each other, and apart from the
        // caller's work their divisions overlap.
        const double sd = double(kNB_SOUS_PAS);
        int anX[kNB_SOUS_PAS], anY[kNB_SOUS_PAS];
        for (int k = 0; k + 1 < n; ++k) {
            for (int j = 0; j < kNB_SOUS_PAS; ++j)
                __Point(k, double(int64_t{k} * kNB_SOUS_PAS + j) / sd - k, &anX[j], &anY[j]);
            for (int j = 0; j < kNB_SOUS_PAS; ++j) f(anX[j], anY[j]);
        }
        f(m_anX[size_t(n - 1)], m_anY[size_t(n - 1)]);
    }
    // The point at parameter t of segment k (0 <= k < n - 1).
    void __Point(int k, double t, int* px, int* py) const;

    int32_t m_nCapacite = 0;
    int32_t m_nNbPoint = 0;
    std::vector<int32_t> m_anX;
    std::vector<int32_t> m_anY;
    std::vector<double> m_adCX;
    std::vector<double> m_adCY;
};
