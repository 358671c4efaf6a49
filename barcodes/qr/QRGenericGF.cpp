/*
 * Provides the arithmetic of a field whose size is chosen at run time, and a Reed-Solomon encoder
 * on top of it. The tables are built by the first operation that needs them, and copying a field
 * carries over its parameters but not its tables. The encoder shifts the data polynomial up,
 * divides it by a cached generator and writes the remainder behind the data.
 */
#include "barcodes/qr/QRGenericGF.h"

CQRGenericGF& CQRGenericGF::operator=(const CQRGenericGF& o) {
    if (this == &o) return *this;
    // The old tables go first, as they match the old parameters; the next operation rebuilds them.
    __Libere();
    m_nSize = o.m_nSize;
    m_nPrimitive = o.m_nPrimitive;
    m_nGeneratorBase = o.m_nGeneratorBase;
    return *this;
}

void CQRGenericGF::__Libere() {
    delete[] m_pnExp;
    delete[] m_pnLog;
    // Cleared pointers let this run again, from a rebuild, an assignment or the destructor.
    m_pnExp = m_pnLog = nullptr;
    if (m_pclZero) m_pclZero->Libere();
    if (m_pclOne) m_pclOne->Libere();
    m_pclZero = m_pclOne = nullptr;
    m_bInit = false;
}

void CQRGenericGF::__initialize() {
    __Libere();
    // A field without a usable size gets no tables and stays uninitialised.
    if (m_nSize <= 1) return;
    m_pnExp = new int[m_nSize];
    m_pnLog = new int[m_nSize]();
    int x = 1;
    for (int i = 0; i < m_nSize; ++i) {
        m_pnExp[i] = x;
        x <<= 1;
        // In a field of 16 with primitive 0x13, 8 doubles to 16 and folds back to 3. The mask
        // keeps x inside the tables.
        if (x >= m_nSize) x = (x ^ m_nPrimitive) & (m_nSize - 1);
    }
    // The last antilog entry repeats 1, so it is left out to keep the log of 1 at 0.
    for (int i = 0; i < m_nSize - 1; ++i) m_pnLog[m_pnExp[i]] = i;
    const int zero = 0, one = 1;
    m_pclZero = new CQRGenericGFPoly(this, &zero, 1);
    m_pclOne = new CQRGenericGFPoly(this, &one, 1);
    m_bInit = true;
}

int CQRGenericGF::nMultiply(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    __checkInit();
    // Exponents repeat every m_nSize - 1 steps: for size 16, logs 14 and 3 add to 17 and give
    // entry 2.
    return m_pnExp[(m_pnLog[a] + m_pnLog[b]) % (m_nSize - 1)];
}

int CQRGenericGF::nInverse(int b) const {
    __checkInit();
    // For b = 1 this reads the last entry, which is why the table has m_nSize entries. b must not
    // be 0, whose log is only a filler.
    return m_pnExp[(m_nSize - 1) - m_pnLog[b]];
}

int CQRGenericGF::nExp(int i) const {
    __checkInit();
    // The exponent is not reduced, so it must lie between 0 and m_nSize - 1.
    return m_pnExp[i];
}

int CQRGenericGF::nLog(int a) const {
    __checkInit();
    return m_pnLog[a];
}

CQRGenericGFPoly* CQRGenericGF::pclGetZero() const {
    __checkInit();
    m_pclZero->AddRef();
    return m_pclZero;
}

CQRGenericGFPoly* CQRGenericGF::pclGetOne() const {
    __checkInit();
    m_pclOne->AddRef();
    return m_pclOne;
}

CQRGenericGFPoly* CQRGenericGF::pclBuildMonomial(int degree, int coefficient) const {
    if (degree < 0) return nullptr;
    if (coefficient == 0) return pclGetZero();
    std::vector<int> c(static_cast<size_t>(degree) + 1, 0);
    c[0] = coefficient;
    return new CQRGenericGFPoly(this, c);
}

#define KV_QR_FIELD CQRGenericGF
#define KV_QR_POLY CQRGenericGFPoly
#define KV_QR_BASE_INIT CAddRefRelease()
#include "barcodes/qr/detail/PolyGF.inc"
#undef KV_QR_FIELD
#undef KV_QR_POLY
#undef KV_QR_BASE_INIT

CQRReedSolomonGenericGFEncoder::CQRReedSolomonGenericGFEncoder(const CQRGenericGF& field) : CQRReedSolomonGenericGF(field) {
    // Asking the encoder's own copy of the field for its one polynomial also builds that copy's
    // tables.
    m_tabGenerateurs.push_back(m_clField.pclGetOne());
}

CQRReedSolomonGenericGFEncoder::~CQRReedSolomonGenericGFEncoder() {
    for (CQRGenericGFPoly* p : m_tabGenerateurs) p->Libere();
}

const CQRGenericGFPoly* CQRReedSolomonGenericGFEncoder::__pclBuildGenerator(int degree) {
    while (static_cast<int>(m_tabGenerateurs.size()) <= degree) {
        const int k = static_cast<int>(m_tabGenerateurs.size());
        // The generator base shifts the roots: with base 1 the first factor is x + alpha instead
        // of x + 1.
        const int c[2] = {1, m_clField.nExp(k - 1 + m_clField.nGetGeneratorBase())};
        CQRGenericGFPoly* facteur = new CQRGenericGFPoly(&m_clField, c, 2);
        m_tabGenerateurs.push_back(m_tabGenerateurs.back()->pclMultiply(facteur));
        facteur->Libere();
    }
    return m_tabGenerateurs[degree];
}

bool CQRReedSolomonGenericGFEncoder::bEncode(std::vector<int>* words, int ecCount) {
    const int nData = static_cast<int>(words->size()) - ecCount;
    if (ecCount <= 0 || nData <= 0) return false;
    const CQRGenericGFPoly* generateur = __pclBuildGenerator(ecCount);
    CQRGenericGFPoly* pInfo = new CQRGenericGFPoly(&m_clField, words->data(), nData);
    // Multiplying by x^ecCount makes room for the check symbols below the data.
    CQRGenericGFPoly* pDecale = pInfo->pclMultiplyByMonomial(ecCount, 1);
    pInfo->Libere();
    CQRGenericGFPoly* pReste = pDecale->pclDivide_GetReminderOnly(generateur);
    pDecale->Libere();
    if (!pReste) return false;
    const std::vector<int>& r = pReste->tabGetCoefficients();
    const int nReste = static_cast<int>(r.size());
    // A remainder with fewer than ecCount coefficients is right-aligned: 3 coefficients for 5
    // places leave two zeros first.
    for (int i = 0; i < ecCount - nReste; ++i) (*words)[nData + i] = 0;
    for (int i = 0; i < nReste; ++i) (*words)[nData + ecCount - nReste + i] = r[i];
    // Released only now, because r refers to the coefficients inside this polynomial.
    pReste->Libere();
    return true;
}
