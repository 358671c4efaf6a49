// GF(256) arithmetic, its reference-counted polynomials and the systematic
// Reed-Solomon encoder of QR Code (generator roots alpha^0 .. alpha^(n-1)).
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "base/platform/KVUnknown.h"
#include "base/strings/KLBIN.h"

class CQRGF256Poly;

class CQRGF256 {
public:
    explicit CQRGF256(int primitive);
    CQRGF256(const CQRGF256&) = delete;
    CQRGF256& operator=(const CQRGF256&) = delete;
    ~CQRGF256();
    int nMultiply(int a, int b) const;
    int nInverse(int b) const { return m_nExp[255 - m_nLog[b]]; }
    int nExp(int i) const { return m_nExp[i]; }
    int nLog(int a) const { return m_nLog[a]; }
    int nGetSize() const { return 256; }
    // The field's zero polynomial with one more reference.
    CQRGF256Poly* pclGetZero() const;
    CQRGF256Poly* pclGetOne() const;
    // Null for a negative degree; zero for a zero coefficient.
    CQRGF256Poly* pclBuildMonomial(int degree, int coefficient) const;

private:
    int m_nExp[256];
    int m_nLog[256];
    CQRGF256Poly* m_pclZero;
    CQRGF256Poly* m_pclOne;
};

class CQRGF256Poly : public CKVUnknown {
public:
    // Copies the coefficients without their leading zeros; starts with one reference.
    CQRGF256Poly(const CQRGF256* field, const int* coefficients, int count);
    CQRGF256Poly(const CQRGF256* field, const std::vector<int>& coefficients)
        : CQRGF256Poly(field, coefficients.data(), static_cast<int>(coefficients.size())) {}
    void Libere() { dwRelease(); }

    const CQRGF256* pGetField() const { return m_pField; }
    int nGetDegree() const { return static_cast<int>(m_tabCoef.size()) - 1; }
    bool bIsZero() const { return m_tabCoef[0] == 0; }
    int nGetCoefficient(int degree) const { return m_tabCoef[m_tabCoef.size() - 1 - degree]; }
    const std::vector<int>& tabGetCoefficients() const { return m_tabCoef; }
    int nEvaluateAt(int a) const;
    CQRGF256Poly* pclAddOrSubstract(CQRGF256Poly* other);
    CQRGF256Poly* pclMultiply(const CQRGF256Poly* other) const;
    CQRGF256Poly* pclMultiply(int scalar);
    CQRGF256Poly* pclMultiplyByMonomial(int degree, int coefficient) const;
    bool bDivide(const CQRGF256Poly* divisor, CQRGF256Poly** quotient, CQRGF256Poly** remainder);
    CQRGF256Poly* pclDivide_GetReminderOnly(const CQRGF256Poly* divisor);

private:
    const CQRGF256* m_pField;
    std::vector<int> m_tabCoef;
};

// The primitive polynomial of the QR code's field, x^8 + x^4 + x^3 + x^2 + 1.
constexpr int PRIMITIVE_QR = 0x11D;

class CQRReedSolomon {
public:
    explicit CQRReedSolomon(int primitive) : m_clField(primitive) {}
    virtual ~CQRReedSolomon() = default;
    static void _CopyKLBIN_To_TableauInt(const CKLBIN& bytes, int from, std::vector<int>* table, int to, int count);
    static void _CopyTableauInt_to_KLBIN(const std::vector<int>& table, int from, CKLBIN* bytes, int to, int count);

protected:
    CQRGF256 m_clField;
};

class CQRReedSolomonEncoder : public CQRReedSolomon {
public:
    explicit CQRReedSolomonEncoder(int primitive);
    ~CQRReedSolomonEncoder() override;
    // The bytes hold the data then room for ecCount bytes, which receive the
    // error-correction bytes. False, nothing changed, without data or room.
    bool bEncode(CKLBIN* codewords, int ecCount);
    // The generator of that degree, owned by the cache.
    const CQRGF256Poly* __pclBuildGenerator(int degree);

private:
    std::vector<CQRGF256Poly*> m_tabGenerateurs;
};
