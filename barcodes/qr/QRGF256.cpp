/*
 * Builds the GF(256) log and antilog tables and uses them to append Reed-Solomon check bytes to a
 * block. The field hands out counted references to its zero and one polynomials, and each encoder
 * keeps its own field plus a growing list of generators. Encoding fetches the generator for the
 * wanted degree, then divides with plain integers.
 */
#include "barcodes/qr/QRGF256.h"

CQRGF256::CQRGF256(int primitive) {
    int x = 1;
    for (int i = 0; i < 256; ++i) {
        m_nExp[i] = x;
        x <<= 1;
        // With 0x11D, 128 doubles to 256, which folds back to 29.
        if (x > 255) x ^= primitive;
    }
    m_nLog[0] = 0;
    // Stops at 254 because m_nExp[255] is 1 again and would replace the log of 1, which must be 0.
    for (int i = 0; i < 255; ++i) m_nLog[m_nExp[i]] = i;
    const int zero = 0, one = 1;
    m_pclZero = new CQRGF256Poly(this, &zero, 1);
    m_pclOne = new CQRGF256Poly(this, &one, 1);
}

CQRGF256::~CQRGF256() {
    m_pclZero->Libere();
    m_pclOne->Libere();
}

int CQRGF256::nMultiply(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    // Reduces the sum modulo 255 without a division, since 256 is 1 modulo 255: 300 gives 1 + 44 =
    // 45. The largest sum, 508, gives 253, so the index stays in the table.
    const int s = m_nLog[a] + m_nLog[b];
    return m_nExp[(s >> 8) + (s & 0xFF)];
}

CQRGF256Poly* CQRGF256::pclGetZero() const {
    // The added reference belongs to the caller, who gives it back with Libere.
    m_pclZero->AddRef();
    return m_pclZero;
}

CQRGF256Poly* CQRGF256::pclGetOne() const {
    m_pclOne->AddRef();
    return m_pclOne;
}

CQRGF256Poly* CQRGF256::pclBuildMonomial(int degree, int coefficient) const {
    if (degree < 0) return nullptr;
    if (coefficient == 0) return pclGetZero();
    std::vector<int> c(static_cast<size_t>(degree) + 1, 0);
    c[0] = coefficient;
    return new CQRGF256Poly(this, c);
}

#define KV_QR_FIELD CQRGF256
#define KV_QR_POLY CQRGF256Poly
#define KV_QR_BASE_INIT CKVUnknown(1)
#include "barcodes/qr/detail/PolyGF.inc"
#undef KV_QR_FIELD
#undef KV_QR_POLY
#undef KV_QR_BASE_INIT

// ---- Reed-Solomon ----

void CQRReedSolomon::_CopyKLBIN_To_TableauInt(const CKLBIN& bytes, int from, std::vector<int>* table, int to, int count) {
    // The table grows when needed but is never shortened, so entries outside the copied range
    // survive.
    if (static_cast<int>(table->size()) < to + count) table->resize(static_cast<size_t>(to + count), 0);
    const unsigned char* p = bytes.pGetData();
    for (int i = 0; i < count; ++i) (*table)[to + i] = p[from + i];
}

void CQRReedSolomon::_CopyTableauInt_to_KLBIN(const std::vector<int>& table, int from, CKLBIN* bytes, int to, int count) {
    bytes->nSetSize(to + count);
    unsigned char* p = bytes->pGetBuffer();
    if (!p) return;
    for (int i = 0; i < count; ++i) p[to + i] = static_cast<unsigned char>(table[from + i] & 0xFF);
}

CQRReedSolomonEncoder::CQRReedSolomonEncoder(int primitive) : CQRReedSolomon(primitive) {
    // The index in the list is the degree, so the constant 1 takes place 0.
    m_tabGenerateurs.push_back(m_clField.pclGetOne());
}

CQRReedSolomonEncoder::~CQRReedSolomonEncoder() {
    for (CQRGF256Poly* p : m_tabGenerateurs) p->Libere();
}

// Each new generator is the last one times (x + alpha^(k-1)); degree 2 gives (x + 1)(x + 2),
// coefficients 1, 3, 2.
const CQRGF256Poly* CQRReedSolomonEncoder::__pclBuildGenerator(int degree) {
    while (static_cast<int>(m_tabGenerateurs.size()) <= degree) {
        const int k = static_cast<int>(m_tabGenerateurs.size());
        const int c[2] = {1, m_clField.nExp(k - 1)};
        CQRGF256Poly* facteur = new CQRGF256Poly(&m_clField, c, 2);
        m_tabGenerateurs.push_back(m_tabGenerateurs.back()->pclMultiply(facteur));
        facteur->Libere();
    }
    return m_tabGenerateurs[degree];
}

bool CQRReedSolomonEncoder::bEncode(CKLBIN* codewords, int ecCount) {
    const int nData = codewords->nGetSize() - ecCount;
    if (ecCount <= 0 || nData <= 0) return false;
    const std::vector<int>& g = __pclBuildGenerator(ecCount)->tabGetCoefficients();
    if (static_cast<int>(g.size()) != ecCount + 1) return false;
    // The remainder of the data times x^ecCount by the monic generator,
    // divided in place one data byte at a time (the highest degree first):
    // the same bytes as the polynomial division, without a polynomial a step.
    unsigned char* p = codewords->pGetBuffer();
    std::vector<int> reste(static_cast<size_t>(ecCount), 0);
    for (int i = 0; i < nData; ++i) {
        // For one data byte 1 and generator 1, 3, 2, the factor is 1 and the remainder becomes 3,
        // 2.
        const int nFacteur = (p[i] & 0xFF) ^ reste[0];
        for (int k = 0; k + 1 < ecCount; ++k) reste[k] = reste[k + 1];
        reste[ecCount - 1] = 0;
        if (nFacteur == 0) continue;
        // g[0] is skipped: the leading 1 only cancels the term just shifted out.
        for (int k = 0; k < ecCount; ++k) reste[k] ^= m_clField.nMultiply(g[k + 1], nFacteur);
    }
    for (int i = 0; i < ecCount; ++i) p[nData + i] = static_cast<unsigned char>(reste[i]);
    return true;
}
