/*
 * Square matrices of order 3 or 4, used for plane transformations of points and rectangles. Points
 * are treated as columns (x, y, 1), so translations sit in the third column and in a product a * b
 * the transformation b applies first. The clTranslation, clEchelle and clRotation methods replace
 * the whole matrix, starting from the shared identity; to combine them, multiply separate
 * matrices. Operations on two matrices of different orders work on the smaller one's size.
 */
#include "base/gdi/Matrice.h"

#include <cmath>
#include <cstring>

#include "base/gdi/Rectangle2D.h"

namespace {
// Any order but 4 becomes 3, so the order is valid from construction on.
int nOrdreValide(int n) { return n == 4 ? 4 : 3; }
constexpr double kdEpsilon = 0.000001;
}  // namespace

CMatrice::CMatrice(int nOrdre) : m_ad{}, m_nOrdre(nOrdreValide(nOrdre)) {}

CMatrice::CMatrice(int nOrdre, const double* pdValeurs) : CMatrice(nOrdre) { clCopie(pdValeurs); }

CMatrice& CMatrice::operator=(const CMatrice& m) {
    // The order is set first, because the count of values copied next must be the source's.
    m_nOrdre = m.m_nOrdre;
    std::memcpy(m_ad, m.m_ad, sizeof(double) * nGetNombre());
    return *this;
}

CMatrice& CMatrice::clCopie(const double* pdValeurs) {
    std::memcpy(m_ad, pdValeurs, sizeof(double) * nGetNombre());
    return *this;
}

const CMatrice& CMatrice::clGetMatriceNulle(int nOrdre) {
    static const CMatrice s_m3(3), s_m4(4);
    return nOrdre == 4 ? s_m4 : s_m3;
}

const CMatrice& CMatrice::clGetMatriceIdentite(int nOrdre) {
    static const auto fIdentite = [](int n) {
        CMatrice m(n);
        for (int i = 0; i < n; ++i) m[i][i] = 1.0;
        return m;
    };
    static const CMatrice s_m3 = fIdentite(3), s_m4 = fIdentite(4);
    return nOrdre == 4 ? s_m4 : s_m3;
}

CMatrice& CMatrice::clTranslation(double dx, double dy) {
    *this = clGetMatriceIdentite(3);
    (*this)[0][2] = dx;
    (*this)[1][2] = dy;
    return *this;
}

CMatrice& CMatrice::clEchelle(double sx, double sy) {
    *this = clGetMatriceIdentite(3);
    (*this)[0][0] = sx;
    (*this)[1][1] = sy;
    return *this;
}

// With a quarter turn, c is about 0 and s is 1, so the point (1, 0) goes to (0, 1).
CMatrice& CMatrice::clRotation(double dRadians) {
    *this = clGetMatriceIdentite(3);
    const double c = std::cos(dRadians), s = std::sin(dRadians);
    (*this)[0][0] = c;
    (*this)[0][1] = -s;
    (*this)[1][0] = s;
    (*this)[1][1] = c;
    return *this;
}

CMatrice& CMatrice::operator+=(const CMatrice& b) {
    // If this matrix is the larger, its cells outside the common block keep their values.
    const int n = m_nOrdre < b.m_nOrdre ? m_nOrdre : b.m_nOrdre;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) (*this)[i][j] += b[i][j];
    return *this;
}

CMatrice& CMatrice::operator-=(const CMatrice& b) {
    const int n = m_nOrdre < b.m_nOrdre ? m_nOrdre : b.m_nOrdre;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) (*this)[i][j] -= b[i][j];
    return *this;
}

// Negates this matrix in place and returns it: writing -m changes m.
CMatrice& CMatrice::operator-() { return *this *= -1.0; }

CMatrice& CMatrice::operator*=(double d) {
    for (int i = 0; i < nGetNombre(); ++i) m_ad[i] *= d;
    return *this;
}

CMatrice CMatrice::operator*(const CMatrice& b) const {
    const int n = m_nOrdre < b.m_nOrdre ? m_nOrdre : b.m_nOrdre;
    // The product is built in a separate matrix, since each cell still needs the unchanged
    // operands.
    CMatrice r(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double d = 0;
            for (int k = 0; k < n; ++k) d += (*this)[i][k] * b[k][j];
            r[i][j] = d;
        }
    return r;
}

CMatrice& CMatrice::Transpose() {
    for (int i = 0; i < m_nOrdre; ++i)
        for (int j = i + 1; j < m_nOrdre; ++j) {
            const double d = (*this)[i][j];
            (*this)[i][j] = (*this)[j][i];
            (*this)[j][i] = d;
        }
    return *this;
}

bool CMatrice::operator==(const CMatrice& b) const {
    // Compares bits, not numbers: 0.0 and -0.0 differ, and there is no tolerance for rounding.
    return m_nOrdre == b.m_nOrdre && std::memcmp(m_ad, b.m_ad, sizeof(double) * nGetNombre()) == 0;
}

bool CMatrice::bIsMatriceIdentite() const {
    if (m_nOrdre == 3) return std::memcmp(m_ad, clGetMatriceIdentite(3).m_ad, sizeof(double) * 9) == 0;
    return std::memcmp(m_ad, clGetMatriceIdentite(4).m_ad, sizeof(double) * 16) == 0;
}

// The last row is not used, so there is no perspective division.
CPointF CMatrice::clTransformePoint(const CPointF& pt) const {
    return CPointF((*this)[0][0] * pt.x + (*this)[0][1] * pt.y + (*this)[0][2],
                   (*this)[1][0] * pt.x + (*this)[1][1] * pt.y + (*this)[1][2]);
}

// Only two opposite corners are transformed. A mirroring scale gives negative sizes: with sx = -1,
// x 10 and width 20 become x -10 and width -20.
CRectF CMatrice::clTransformeRect(const CRectF& r) const {
    const CPointF a = clTransformePoint(CPointF(r.x, r.y));
    const CPointF b = clTransformePoint(CPointF(r.x + r.cx, r.y + r.cy));
    return CRectF(a.x, a.y, b.x - a.x, b.y - a.y);
}

bool CMatrice::bCalculeFacteurEchelle(double& sx, double& sy) const {
    const double a = (*this)[0][0], b = (*this)[0][1], c = (*this)[1][0], d = (*this)[1][1];
    // The divisors are tested first. The sum is (ab + cd) / (ad), which is zero when the columns
    // are perpendicular, that is, a scale with or without rotation but no shear. A quarter turn
    // has a and d near 0 and is refused.
    if (std::fabs(a) > kdEpsilon && std::fabs(d) > kdEpsilon && std::fabs(b / d + c / a) < kdEpsilon) {
        if (std::fabs(c) < kdEpsilon && std::fabs(b) < kdEpsilon) {
            sx = std::fabs(a);
            sy = std::fabs(d);
        } else {
            // Each factor is the length of its column, with the sign of its diagonal cell: a = 3,
            // b = -4, c = 4, d = 3 give 5 and 5. The unrotated case above returns magnitudes
            // without sign.
            sx = std::copysign(std::sqrt(a * a + c * c), a);
            sy = std::copysign(std::sqrt(b * b + d * d), d);
        }
        return true;
    }
    sx = sy = 0;
    return false;
}
