// Arithmetic in GF(2^m) of any size with a generator base, its
// reference-counted polynomials and the systematic Reed-Solomon encoder on
// field symbols (generator roots alpha^base .. alpha^(base+n-1)). Aztec Code
// uses them for its word sizes.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "base/objects/AddRefRelease.h"

class CQRGenericGFPoly;

// A field described by its size, primitive and generator base. Polynomials keep a plain pointer to
// their field, so it must outlive them and stay at the same address.
class CQRGenericGF {
public:
    // Leaves the size at -1, for which no tables are built; assign a real field before using the
    // arithmetic.
    CQRGenericGF() = default;
    CQRGenericGF(int primitive, int size, int generatorBase)
        : m_nSize(size), m_nPrimitive(primitive), m_nGeneratorBase(generatorBase) {}
    // Copies the three parameters only. Sharing the tables would make two destructors free the
    // same memory, so the copy builds its own.
    CQRGenericGF(const CQRGenericGF& o) : CQRGenericGF(o.m_nPrimitive, o.m_nSize, o.m_nGeneratorBase) {}
    CQRGenericGF& operator=(const CQRGenericGF& o);
    ~CQRGenericGF() { __Libere(); }

    int nMultiply(int a, int b) const;
    int nInverse(int b) const;
    int nExp(int i) const;
    int nLog(int a) const;
    int nGetSize() const { return m_nSize; }
    int nGetGeneratorBase() const { return m_nGeneratorBase; }
    // Tables built (after the first operation that needs them).
    bool bIsInitialised() const { return m_bInit; }
    // Both getters add a reference that the caller must release.
    CQRGenericGFPoly* pclGetZero() const;
    CQRGenericGFPoly* pclGetOne() const;
    CQRGenericGFPoly* pclBuildMonomial(int degree, int coefficient) const;

private:
    // Lets the const operations build the tables on first use, so even a const call can write to
    // the object.
    void __checkInit() const {
        if (!m_bInit) const_cast<CQRGenericGF*>(this)->__initialize();
    }
    void __initialize();
    void __Libere();

    // Both tables are owned here and have m_nSize entries, or are null until the first build.
    int* m_pnExp = nullptr;
    int* m_pnLog = nullptr;
    // The field holds one reference to each of these and drops it in __Libere.
    CQRGenericGFPoly* m_pclZero = nullptr;
    CQRGenericGFPoly* m_pclOne = nullptr;
    int m_nSize = -1;
    int m_nPrimitive = -1;
    int m_nGeneratorBase = 0;
    bool m_bInit = false;
};

// A polynomial over the field, with its lifetime governed by reference counting.
class CQRGenericGFPoly : public CAddRefRelease {
public:
    CQRGenericGFPoly(const CQRGenericGF* field, const int* coefficients, int count);
    CQRGenericGFPoly(const CQRGenericGF* field, const std::vector<int>& coefficients)
        : CQRGenericGFPoly(field, coefficients.data(), static_cast<int>(coefficients.size())) {}
    void Libere() { Release(); }

    const CQRGenericGF* pGetField() const { return m_pField; }
    int nGetDegree() const { return static_cast<int>(m_tabCoef.size()) - 1; }
    // Testing the first coefficient is enough only while no leading zeros are stored and at least
    // one coefficient is present.
    bool bIsZero() const { return m_tabCoef[0] == 0; }
    // Coefficients run from the highest degree down: in 1, 3, 2 degree 0 is the last entry, 2. The
    // degree must not exceed nGetDegree().
    int nGetCoefficient(int degree) const { return m_tabCoef[m_tabCoef.size() - 1 - degree]; }
    const std::vector<int>& tabGetCoefficients() const { return m_tabCoef; }
    int nEvaluateAt(int a) const;
    CQRGenericGFPoly* pclAddOrSubstract(CQRGenericGFPoly* other);
    CQRGenericGFPoly* pclMultiply(const CQRGenericGFPoly* other) const;
    CQRGenericGFPoly* pclMultiply(int scalar);
    CQRGenericGFPoly* pclMultiplyByMonomial(int degree, int coefficient) const;
    bool bDivide(const CQRGenericGFPoly* divisor, CQRGenericGFPoly** quotient, CQRGenericGFPoly** remainder);
    CQRGenericGFPoly* pclDivide_GetReminderOnly(const CQRGenericGFPoly* divisor);

private:
    const CQRGenericGF* m_pField;
    std::vector<int> m_tabCoef;
};

class CQRReedSolomonGenericGF {
public:
    explicit CQRReedSolomonGenericGF(const CQRGenericGF& field) : m_clField(field) {}
    virtual ~CQRReedSolomonGenericGF() = default;

protected:
    // Held by value, so an encoder does not depend on the lifetime of the field it was given.
    CQRGenericGF m_clField;
};

class CQRReedSolomonGenericGFEncoder : public CQRReedSolomonGenericGF {
public:
    explicit CQRReedSolomonGenericGFEncoder(const CQRGenericGF& field);
    ~CQRReedSolomonGenericGFEncoder() override;
    // The words hold the data symbols then room for ecCount symbols.
    bool bEncode(std::vector<int>* words, int ecCount);
    // The result belongs to the encoder's cache; callers must not release it.
    const CQRGenericGFPoly* __pclBuildGenerator(int degree);

private:
    // Entry n is the generator of degree n, and the list holds one reference to each.
    std::vector<CQRGenericGFPoly*> m_tabGenerateurs;
};
