#include "base/gdi/Matrice.h"

#include <cmath>
#include <cstring>

#include "base/gdi/Rectangle2D.h"

namespace {
int nOrdreValide(int n) { return n == 4 ? 4 : 3; }
}  // namespace

CMatrice::CMatrice(int nOrdre) : m_ad{}, m_nOrdre(nOrdreValide(nOrdre)) {}

CMatrice::CMatrice(int nOrdre, const double* pdValeurs) : CMatrice(nOrdre) {
    std::memcpy(m_ad, pdValeurs, sizeof(double) * m_nOrdre * m_nOrdre);
}

CMatrice CMatrice::clGetMatriceIdentite(int nOrdre) {
    CMatrice m(nOrdre);
    for (int i = 0; i < m.m_nOrdre; ++i) m[i][i] = 1.0;
    return m;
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

CMatrice& CMatrice::clRotation(double dRadians) {
    *this = clGetMatriceIdentite(3);
    const double c = std::cos(dRadians), s = std::sin(dRadians);
    (*this)[0][0] = c;
    (*this)[0][1] = -s;
    (*this)[1][0] = s;
    (*this)[1][1] = c;
    return *this;
}

CMatrice CMatrice::operator*(const CMatrice& b) const {
    const int n = m_nOrdre < b.m_nOrdre ? m_nOrdre : b.m_nOrdre;
    CMatrice r(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double d = 0;
            for (int k = 0; k < n; ++k) d += (*this)[i][k] * b[k][j];
            r[i][j] = d;
        }
    return r;
}

bool CMatrice::operator==(const CMatrice& b) const {
    return m_nOrdre == b.m_nOrdre && std::memcmp(m_ad, b.m_ad, sizeof(double) * m_nOrdre * m_nOrdre) == 0;
}

bool CMatrice::bIsMatriceIdentite() const { return *this == clGetMatriceIdentite(m_nOrdre); }

CPointF CMatrice::clTransformePoint(const CPointF& pt) const {
    return CPointF((*this)[0][0] * pt.x + (*this)[0][1] * pt.y + (*this)[0][2],
                   (*this)[1][0] * pt.x + (*this)[1][1] * pt.y + (*this)[1][2]);
}
