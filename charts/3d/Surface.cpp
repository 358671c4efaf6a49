/*
 * Gathers scattered points into two sorted lists of distinct x and z values, spreads their heights
 * over a dense matrix of those values, and emits two triangles per grid square. The matrix is
 * built on demand and dropped whenever a point is added, since a new coordinate shifts the
 * indices. The original points are therefore kept, and each build replays them.
 */
#include "charts/3d/Surface.h"

#include <algorithm>
#include <cmath>

#include "charts/model/BornesGraphe.h"

int CSurface::__snComparaisonDouble(double a, double b) {
    if (std::fabs(a - b) < 1e-5) return 0;
    return a < b ? -1 : 1;
}

// Binary search over [lo, hi); it relies on the ascending order that __InsereValeur keeps.
int CSurface::__nCherche(const std::vector<double>& tab, double v) {
    size_t lo = 0, hi = tab.size();
    while (lo < hi) {
        const size_t m = lo + (hi - lo) / 2;
        const int c = __snComparaisonDouble(v, tab[m]);
        if (c == 0) return static_cast<int>(m);
        if (c < 0)
            hi = m;
        else
            lo = m + 1;
    }
    return -1;
}

void CSurface::__InsereValeur(std::vector<double>& tab, double v) {
    size_t lo = 0, hi = tab.size();
    while (lo < hi) {
        const size_t m = lo + (hi - lo) / 2;
        const int c = __snComparaisonDouble(v, tab[m]);
        if (c == 0) return;
        if (c < 0)
            hi = m;
        else
            lo = m + 1;
    }
    // Here lo is the first index whose value exceeds v. With {0, 1, 3} and v = 2, the search tests
    // 1, then 3, and inserts at index 2.
    tab.insert(tab.begin() + static_cast<std::ptrdiff_t>(lo), v);
}

void CSurface::AddPoint(const CPoint3D& p) {
    // A coordinate that is not a number has no place in the ordered grid.
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) return;
    m_tabPoint.push_back(p);
    __InsereValeur(m_tabX, p.x);
    __InsereValeur(m_tabZ, p.z);
    __LibereMatrice();
}

void CSurface::__LibereMatrice() {
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<STCellule>().swap(m_tabCellule);
    m_nNbX = m_nNbZ = 0;
    m_bConstruite = false;
    m_bRefusee = false;
}

void CSurface::Clear() {
    NettoieObjet();
    SetIdentite();
    __LibereMatrice();
    m_tabX.clear();
    m_tabZ.clear();
    m_tabPoint.clear();
}

double CSurface::dGetHauteur(int i, int j) const {
    if (!m_bConstruite || i < 0 || j < 0 || i >= m_nNbX || j >= m_nNbZ) return 0;
    // Cells run z fastest, whereas the vertex numbers given to the facets in vCalculeGeometrie run
    // x fastest.
    return m_tabCellule[size_t(i) * size_t(m_nNbZ) + size_t(j)].dY;
}

double CSurface::__dGetDistancePlanXZ(int i1, int j1, int i2, int j2) const {
    const double dx = m_tabX[size_t(i1)] - m_tabX[size_t(i2)];
    const double dz = m_tabZ[size_t(j1)] - m_tabZ[size_t(j2)];
    if (i1 == i2) return std::fabs(dz);
    if (j1 == j2) return std::fabs(dx);
    return std::sqrt(dx * dx + dz * dz);
}

bool CSurface::__ConstruitMatriceY() {
    if (m_bConstruite) return true;
    if (m_bRefusee) return false;
    const int64_t nX = static_cast<int64_t>(m_tabX.size()), nZ = static_cast<int64_t>(m_tabZ.size());
    if (nX == 0 || nZ == 0) return false;
    // The cell count in 64 bits against the module's bound, before any
    // allocation: scattered points with distinct coordinates would ask for
    // the square of their number.
    if (nX > kvgrf::nBorneCellulesSurface() / nZ) {
        // Dividing the bound avoids an overflowing product: with a bound of 100 and nZ = 7 the
        // quotient is 14, so nX = 14 passes (98 cells) and 15 is refused (105). The refusal is
        // remembered until the points change.
        m_bRefusee = true;
        return false;
    }
    m_nNbX = static_cast<int32_t>(nX);
    m_nNbZ = static_cast<int32_t>(nZ);
    m_tabCellule.assign(size_t(nX * nZ), STCellule{});
    // Points are replayed in the order they were added, so when several fall in one cell the last
    // height wins.
    for (const CPoint3D& p : m_tabPoint) {
        const int i = __nCherche(m_tabX, p.x), j = __nCherche(m_tabZ, p.z);
        if (i < 0 || j < 0) continue;
        STCellule& c = __Cellule(i, j);
        c.bManquante = 0;
        c.dY = p.y;
    }
    static const int s_aVoisins[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int i = 0; i < m_nNbX; ++i)
        for (int j = 0; j < m_nNbZ; ++j) {
            STCellule& c = __Cellule(i, j);
            if (!c.bManquante) continue;
            double dNum = 0, dDen = 0;
            for (const auto& v : s_aVoisins) {
                const int a = i + v[0], b = j + v[1];
                if (a < 0 || b < 0 || a >= m_nNbX || b >= m_nNbZ) continue;
                const STCellule& n = __Cellule(a, b);
                if (n.bManquante) continue;
                const double d = __dGetDistancePlanXZ(i, j, a, b);
                if (d == 0) continue;
                // Weights are inverse distances: heights 0.2 at distance 1 and 0.5 at distance 2
                // give (0.2 + 0.25) / 1.5 = 0.3.
                dNum += n.dY / d;
                dDen += 1 / d;
            }
            double h = dDen != 0 ? dNum / dDen : 0;
            // Weights of neighbours far apart can overflow: no number is 0.
            if (std::isnan(h)) h = 0;
            // The clamp applies to interpolated heights alone, and also turns an infinite result
            // into a bound.
            c.dY = std::clamp(h, -0.5, 0.5);
            // The filled cell now counts as a neighbour for the cells visited after it, so values
            // spread across wide gaps and the result depends on the scan order.
            c.bManquante = 0;
        }
    m_bConstruite = true;
    return true;
}

void CSurface::vCalculeGeometrie() {
    NettoieObjet();
    if (!__ConstruitMatriceY()) return;
    const int nX = m_nNbX, nZ = m_nNbZ;
    const bool bBandes = m_clCouleurAltitude.bUtiliseCouleurAltitude();
    for (int i = 0; i + 1 < nX; ++i)
        for (int j = 0; j + 1 < nZ; ++j) {
            // A square needs two values in both directions: a 3 by 4 grid gives 6 squares and 12
            // facets, a single row gives none.
            const double h00 = __Cellule(i, j).dY, h01 = __Cellule(i, j + 1).dY;
            const double h10 = __Cellule(i + 1, j).dY, h11 = __Cellule(i + 1, j + 1).dY;
            const CSommet P00(CPoint3D(m_tabX[size_t(i)], h00, m_tabZ[size_t(j)]));
            const CSommet P01(CPoint3D(m_tabX[size_t(i)], h01, m_tabZ[size_t(j + 1)]));
            const CSommet P10(CPoint3D(m_tabX[size_t(i + 1)], h10, m_tabZ[size_t(j)]));
            const CSommet P11(CPoint3D(m_tabX[size_t(i + 1)], h11, m_tabZ[size_t(j + 1)]));
            // The cell count is within the bound (at most 2^31 - 1), so the
            // grid indices fit 32 bits.
            const int i00 = i + j * nX, i01 = i + (j + 1) * nX, i10 = i + 1 + j * nX, i11 = i + 1 + (j + 1) * nX;
            CCouleur cl = m_crSurface;
            unsigned int n = 0;
            // The band comes from the mean of the four corners, so both triangles of a square
            // share one colour; without a matching band the surface colour stays.
            if (bBandes && m_clCouleurAltitude.bGetCouleurAltitude((h00 + h01 + h10 + h11) / 4, n)) cl = CCouleur(n);
            // The shared edge follows the diagonal with the larger height difference. With h00 =
            // 0, h11 = 1, h01 = 0.2 and h10 = 0.3, 1 exceeds 0.1 and the split runs from P00 to
            // P11; a tie takes the other diagonal.
            if (std::fabs(h00 - h11) > std::fabs(h01 - h10)) {
                _AjouteFacette(cl, 255, P00, P01, P11, i00, i01, i11, CBaseRendu3D::ZMONDE_2);
                _AjouteFacette(cl, 255, P00, P10, P11, i00, i10, i11, CBaseRendu3D::ZMONDE_2);
            } else {
                _AjouteFacette(cl, 255, P00, P10, P01, i00, i10, i01, CBaseRendu3D::ZMONDE_2);
                _AjouteFacette(cl, 255, P10, P01, P11, i10, i01, i11, CBaseRendu3D::ZMONDE_2);
            }
            if (m_bMaillage) {
                // Two sides per square are enough to draw an edge shared by neighbouring squares
                // once.
                _AjouteTrait(P00, P10, m_crMaillage, 255, 1, -1.0, 1, CBaseRendu3D::ZMONDE_2, 0);
                _AjouteTrait(P10, P11, m_crMaillage, 255, 1, -1.0, 1, CBaseRendu3D::ZMONDE_2, 0);
            }
        }
}
