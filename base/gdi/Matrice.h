// CMatrice: a square matrix of doubles of order 3 or 4, rows first, used by
// drawing code as a 2D affine transformation (order 3) handed to the painter.
#pragma once
#include <cstddef>
#include <cstdint>

struct CPointF;

class CMatrice {
public:
    // A zero matrix of the order (3 or 4).
    explicit CMatrice(int nOrdre = 3);
    // Of the order, from nOrdre x nOrdre values row by row.
    CMatrice(int nOrdre, const double* pdValeurs);

    static CMatrice clGetMatriceIdentite(int nOrdre = 3);
    // Load this matrix with the order-3 identity, then set (0,2)/(1,2), the
    // diagonal, or the rotation terms.
    CMatrice& clTranslation(double dx, double dy);
    CMatrice& clEchelle(double sx, double sy);
    CMatrice& clRotation(double dRadians);

    int nGetOrdre() const { return m_nOrdre; }
    double* operator[](int nLigne) { return m_ad + nLigne * m_nOrdre; }
    const double* operator[](int nLigne) const { return m_ad + nLigne * m_nOrdre; }
    const double* pclPtr() const { return m_ad; }

    // Ordinary product: (A x B)[i][j] = sum over k of A[i][k] B[k][j].
    CMatrice operator*(const CMatrice& b) const;
    CMatrice& operator*=(const CMatrice& b) { return *this = *this * b; }
    // Compares the order x order values.
    bool operator==(const CMatrice& b) const;
    bool operator!=(const CMatrice& b) const { return !(*this == b); }
    bool bIsMatriceIdentite() const;

    // x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12.
    CPointF clTransformePoint(const CPointF& pt) const;

private:
    double m_ad[16];
    int32_t m_nOrdre;
};
static_assert(sizeof(CMatrice) == 136);
