/*
 * Builds the exponent and logarithm tables of a field of 256 elements and appends correction bytes
 * to a block of data. The constructor fills both tables and the const methods only read them.
 * EncodeData expands its generator from the powers of 2, then divides the data by it in a shift
 * register, with products that need no table.
 */
#include "barcodes/matrix/GaloisField.h"

#include <algorithm>

CGaloisField::CGaloisField(int nPrimitive)
    : m_nPrimitive(nPrimitive), m_pnExp(new unsigned char[256]()), m_pnLog(new unsigned char[256]()) {
    m_pnExp[0] = 1;
    int x = 2;
    for (int i = 1; i <= 254; ++i) {
        m_pnExp[i] = static_cast<unsigned char>(x);
        m_pnLog[x] = static_cast<unsigned char>(i);
        x <<= 1;
        if (x & 0x100) x ^= m_nPrimitive;
        x &= 0xFF;
    }
    m_pnExp[255] = 1;
    m_pnLog[1] = 0;
}

CGaloisField::~CGaloisField() {
    delete[] m_pnExp;
    delete[] m_pnLog;
}

int CGaloisField::_nMult(int a, int b) const {
    int r = 0;
    a &= 0xFF;
    b &= 0xFF;
    while (b) {
        if (b & 1) r ^= a;
        b >>= 1;
        a <<= 1;
        if (a & 0x100) a ^= m_nPrimitive;
        a &= 0xFF;
    }
    return r;
}

int CGaloisField::_nMultInv(int a) const {
    a &= 0xFF;
    if (a == 0) return 0;
    return m_pnExp[(255 - m_pnLog[a]) % 255];
}

void CGaloisField::EncodeData(unsigned char* pby, int nDonnees, int nEcc) const {
    if (nEcc <= 0) return;
    nEcc = std::min(nEcc, NB_MAX_ECC);
    // The generator's coefficients, lowest degree first.
    int g[NB_MAX_ECC + 1] = {};
    g[0] = 1;
    for (int i = 1; i <= nEcc; ++i) {
        const int a = m_pnExp[i % 255];
        // Runs downwards because g[j] needs the old g[j - 1]; g[i] is still 0 on entry, so it
        // receives the leading 1.
        for (int j = i; j >= 1; --j) g[j] = g[j - 1] ^ _nMult(g[j], a);
        g[0] = _nMult(g[0], a);
    }
    int ecc[NB_MAX_ECC] = {};
    for (int i = 0; i < nDonnees; ++i) {
        const int f = pby[i] ^ ecc[nEcc - 1];
        for (int k = nEcc - 1; k >= 1; --k) ecc[k] = ecc[k - 1] ^ _nMult(f, g[k]);
        ecc[0] = _nMult(f, g[0]);
    }
    for (int k = 0; k < nEcc; ++k) pby[nDonnees + k] = static_cast<unsigned char>(ecc[nEcc - 1 - k]);
}
