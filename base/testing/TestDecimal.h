// A small decimal factory standing in for the virtual machine's: 18-byte
// decimal objects that count their assignments, and a factory that counts
// what it creates and frees. Free of the test framework, so that the fuzz
// targets can use it too.
#pragma once
#include <cstdint>
#include <cstring>

#include "base/abi/VMValueServices.h"

// A decimal object of 18 bytes whose sign is the top bit of its last byte.
class CTestDecimal final : public IDecimalVM {
public:
    void Release() override { delete this; }
    void AffecteDepuis(const IDecimalVM* pi) override {
        ++m_nAffectations;
        std::memcpy(m_aby, static_cast<const CTestDecimal*>(pi)->m_aby, sizeof m_aby);
    }
    void SetOctets(const uint8_t* pby, int n) override {
        std::memset(m_aby, 0, sizeof m_aby);
        std::memcpy(m_aby, pby, n < 18 ? static_cast<size_t>(n) : 18);
    }
    void EcritOctets(uint8_t* pbyOut) const override { std::memcpy(pbyOut, m_aby, sizeof m_aby); }
    int nSigne() const override { return (m_aby[17] & 0x80) ? -1 : 1; }
    const uint8_t* pbyGetDonnees(int* pnTaille) const override {
        *pnTaille = sizeof m_aby;
        return m_aby;
    }

    uint8_t m_aby[18] = {};
    int m_nAffectations = 0;
};

class CTestFactory final : public IVMFactory {
public:
    IDecimalVM* piCreeDecimal(int nOption) override {
        ++m_nCrees;
        m_nDerniereOption = nOption;
        return new CTestDecimal();
    }
    void LibereDecimal(IDecimalVM* pi) override {
        ++m_nLiberes;
        pi->Release();
    }
    long nVivants() const { return m_nCrees - m_nLiberes; }

    long m_nCrees = 0;
    long m_nLiberes = 0;
    int m_nDerniereOption = -1;
};
