// CMatrice: a square matrix of doubles of order 3 or 4, rows first, used by
// drawing code as a 2D affine transformation (order 3) handed to the painter
// (IPeintre::SetTransformation). Only the first order x order values mean
// anything; copies and comparisons look at those alone.
#pragma once
#include <cstddef>
#include <cstdint>

struct CPointF;
struct CRectF;

class CMatrice {
public:
    // A zero matrix of the order (3 or 4; any other order is taken as 3).
    explicit CMatrice(int nOrdre = 3);
    // Of the order, from nOrdre x nOrdre values row by row.
    CMatrice(int nOrdre, const double* pdValeurs);
    CMatrice(const CMatrice& m) : m_ad{}, m_nOrdre(3) { *this = m; }
    CMatrice& operator=(const CMatrice& m);
    // Loads order x order values, row by row.
    CMatrice& clCopie(const double* pdValeurs);

    // Shared zero and identity matrices of order 3 or 4, made on first
    // request and kept (an order other than 4 gives the order-3 one).
    static const CMatrice& clGetMatriceNulle(int nOrdre = 3);
    static const CMatrice& clGetMatriceIdentite(int nOrdre = 3);
    // Load this matrix with the order-3 identity, then set (0,2)/(1,2), the
    // diagonal, or the rotation terms.
    CMatrice& clTranslation(double dx, double dy);
    CMatrice& clEchelle(double sx, double sy);
    CMatrice& clRotation(double dRadians);

    int nGetOrdre() const { return m_nOrdre; }
    int nGetLargeur() const { return m_nOrdre; }
    int nGetHauteur() const { return m_nOrdre; }
    int nGetNombre() const { return m_nOrdre * m_nOrdre; }
    int nGetTaille() const { return nGetNombre() * int(sizeof(double)); }
    double* operator[](int nLigne) { return m_ad + nLigne * m_nOrdre; }
    const double* operator[](int nLigne) const { return m_ad + nLigne * m_nOrdre; }
    const double* pclPtr() const { return m_ad; }
    double* pclPtr() { return m_ad; }

    // Element by element; the smaller order when the two differ.
    CMatrice operator+(const CMatrice& b) const { return CMatrice(*this) += b; }
    CMatrice& operator+=(const CMatrice& b);
    CMatrice operator-(const CMatrice& b) const { return CMatrice(*this) -= b; }
    CMatrice& operator-=(const CMatrice& b);
    // Negates this matrix in place and returns it.
    CMatrice& operator-();
    // Ordinary product: (A x B)[i][j] = sum over k of A[i][k] B[k][j].
    CMatrice operator*(const CMatrice& b) const;
    // Replaces this matrix with the product and returns a copy of it.
    CMatrice operator*=(const CMatrice& b) { return *this = *this * b; }
    CMatrice operator*(double d) const { return CMatrice(*this) *= d; }
    CMatrice& operator*=(double d);
    // Multiply by 1 / d.
    CMatrice operator/(double d) const { return *this * (1.0 / d); }
    CMatrice& operator/=(double d) { return *this *= 1.0 / d; }
    CMatrice& Transpose();
    CMatrice clGetTransposee() const { return CMatrice(*this).Transpose(); }

    // Byte comparison of the order x order values.
    bool operator==(const CMatrice& b) const;
    bool operator!=(const CMatrice& b) const { return !(*this == b); }
    // Order 3: the 9 values equal the identity's exactly; any other order:
    // the 16 values.
    bool bIsMatriceIdentite() const;

    // x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12.
    CPointF clTransformePoint(const CPointF& pt) const;
    // The rectangle from the transformed top-left corner to the transformed
    // bottom-right corner; the other two corners are not considered.
    CRectF clTransformeRect(const CRectF& r) const;
    // The scale factors of a matrix that rotates and scales without shear;
    // false with both 0 for any other (a quarter turn included).
    bool bCalculeFacteurEchelle(double& sx, double& sy) const;

private:
    double m_ad[16];
    int32_t m_nOrdre;
};
static_assert(sizeof(CMatrice) == 136);

inline CMatrice operator*(double d, const CMatrice& m) { return m * d; }
inline CMatrice operator*(float d, const CMatrice& m) { return m * double(d); }
inline CMatrice operator*(int n, const CMatrice& m) { return m * double(n); }
