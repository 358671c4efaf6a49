// The Reed-Solomon encoder of Data Matrix over GF(256): the field of a
// primitive polynomial (301 for Data Matrix, x^8 + x^5 + x^3 + x^2 + 1) with
// alpha = 2, its exponent and logarithm tables, and the error-correction
// bytes of a block of data for the generator (x + a)(x + a^2)...(x + a^n).
#pragma once
#include <cstdint>

class CGaloisField {
public:
    // The largest number of error-correction bytes of one block.
    static constexpr int NB_MAX_ECC = 135;

    explicit CGaloisField(int nPrimitive);
    ~CGaloisField();
    CGaloisField(const CGaloisField&) = delete;
    CGaloisField& operator=(const CGaloisField&) = delete;

    // Writes nEcc (at most NB_MAX_ECC) error-correction bytes right after
    // the nDonnees data bytes of pby, which must have room for them.
    void EncodeData(unsigned char* pby, int nDonnees, int nEcc) const;

    // Product of two elements, computed bit by bit.
    int _nMult(int a, int b) const;
    // Inverse of an element (0 for 0).
    int _nMultInv(int a) const;
    int nExp(int i) const { return m_pnExp[i % 255]; }
    int nLog(int a) const { return m_pnLog[a & 0xFF]; }

private:
    int m_nPrimitive;
    unsigned char* m_pnExp;
    unsigned char* m_pnLog;
};
