/*
 * Recovers the raw codewords of a sampled symbol and sorts them into error-correction blocks. The
 * parser works on its own copy of the matrix: it reads format and version first, keeps both, then
 * removes the data mask and walks the modules that carry data. That order matters, because
 * unmasking flips the format and version modules too. The block functions then undo the
 * interleaving, using the block layout of the same version and level.
 */
#include "barcodes/qrlecture/QRBitMatrixParser.h"

#include "barcodes/qr/QRVersion.h"

namespace {
constexpr int FORMAT_INFO_MASK_QR = 0x5412;

// The sequences of the 32 data values: BCH(15,5) of generator 0x537, masked.
struct STFormatLookup {
    // Each entry pairs a masked 15-bit sequence with its data bits; entry d belongs to data value
    // d, so the table can also be indexed directly.
    int a[32][2];
    constexpr STFormatLookup() : a{} {
        for (int d = 0; d < 32; ++d) {
            // Polynomial division: the data bits move up by 10 and the generator is subtracted by
            // XOR wherever a bit from 14 down to 10 is still set, which leaves a 10-bit remainder.
            // For d = 1, 0x400 ^ 0x537 = 0x137, the sequence is 0x537 and its masked form 0x5125.
            int v = d << 10;
            for (int b = 14; b >= 10; --b)
                if (v & (1 << b)) v ^= 0x537 << (b - 10);
            a[d][0] = ((d << 10) | v) ^ FORMAT_INFO_MASK_QR;
            a[d][1] = d;
        }
    }
};
constexpr STFormatLookup FORMAT_INFO_DECODE_LOOKUP;
static_assert(FORMAT_INFO_DECODE_LOOKUP.a[0][0] == 0x5412);
static_assert(FORMAT_INFO_DECODE_LOOKUP.a[31][0] == 0x2BED);
}  // namespace

// ---- Format information ----

EQRCodeErrorLevel CQRFormatInformation::__eGetErrorCorrectionLevelFromBits(int bits) {
    // The two level bits do not follow the order of strength, hence a table and not a cast.
    static const EQRCodeErrorLevel e[4] = {QR_LEVEL_M, QR_LEVEL_L, QR_LEVEL_H, QR_LEVEL_Q};
    return e[bits & 3];
}

// Example: 13 is 01 101 in binary, so level bits 1 (L) and mask 5.
CQRFormatInformation::CQRFormatInformation(int dataBits)
    : eLevel(__eGetErrorCorrectionLevelFromBits((dataBits >> 3) & 3)), byDataMask(static_cast<uint8_t>(dataBits & 7)) {}

int CQRFormatInformation::s_nNumBitsDiffering(unsigned a, unsigned b) { return CQRVersion::s_nNumBitsDiffering(a, b); }

int CQRFormatInformation::s_nFormatSequence(int dataBits) { return FORMAT_INFO_DECODE_LOOKUP.a[dataBits & 31][0]; }

// Looks for the known sequence nearest to either reading. An exact match ends the search at once;
// otherwise the smallest number of differing bits wins, and on a tie the one found first.
bool CQRFormatInformation::_s_bDoDecodeFormatInformation(CQRFormatInformation* result, int bits1, int bits2) {
    int nMeilleur = 32, nDonnees = 0;
    for (const auto& e : FORMAT_INFO_DECODE_LOOKUP.a) {
        const int cible = e[0];
        if (cible == bits1 || cible == bits2) {
            *result = CQRFormatInformation(e[1]);
            return true;
        }
        int n = s_nNumBitsDiffering(static_cast<unsigned>(bits1), static_cast<unsigned>(cible));
        if (n < nMeilleur) {
            nDonnees = e[1];
            nMeilleur = n;
        }
        if (bits1 != bits2) {
            n = s_nNumBitsDiffering(static_cast<unsigned>(bits2), static_cast<unsigned>(cible));
            if (n < nMeilleur) {
                nDonnees = e[1];
                nMeilleur = n;
            }
        }
    }
    // Two valid sequences differ in at least 7 bits, so up to 3 wrong bits still point to a single
    // one. Beyond that the nearest could be the wrong one, and the result is left unchanged.
    if (nMeilleur > 3) return false;
    *result = CQRFormatInformation(nDonnees);
    return true;
}

bool CQRFormatInformation::s_bDecodeFormatInformation(CQRFormatInformation* result, int first, int second) {
    return _s_bDoDecodeFormatInformation(result, first, second) ||
           _s_bDoDecodeFormatInformation(result, first ^ FORMAT_INFO_MASK_QR, second ^ FORMAT_INFO_MASK_QR);
}

// ---- Data masks ----

namespace {
// One class per mask condition, chosen by R at compile time. A module for which the condition
// holds was inverted when the symbol was written.
template <int R>
class CQRDataMaskN final : public CQRDataMask {
public:
    bool vbIsMasked(int i, int j) const override {
        switch (R) {
            case 0: return ((i + j) & 1) == 0;
            case 1: return (i & 1) == 0;
            case 2: return j % 3 == 0;
            case 3: return (i + j) % 3 == 0;
            case 4: return (((i / 2) + (j / 3)) & 1) == 0;
            // Both remainders must be 0, so this holds only where i * j is a multiple of 6. With i
            // = 1 and j = 2 the sum is 0 + 2: not masked here, but masked in the next case, which
            // only asks for an even sum.
            case 5: return (i * j) % 2 + (i * j) % 3 == 0;
            case 6: return (((i * j) % 2 + (i * j) % 3) & 1) == 0;
            default: return ((((i + j) & 1) + (i * j) % 3) & 1) == 0;
        }
    }
};
}  // namespace
using CQRDataMask000 = CQRDataMaskN<0>;
using CQRDataMask001 = CQRDataMaskN<1>;
using CQRDataMask010 = CQRDataMaskN<2>;
using CQRDataMask011 = CQRDataMaskN<3>;
using CQRDataMask100 = CQRDataMaskN<4>;
using CQRDataMask101 = CQRDataMaskN<5>;
using CQRDataMask110 = CQRDataMaskN<6>;
using CQRDataMask111 = CQRDataMaskN<7>;

CQRDataMask* CQRDataMask::s_pclForReference(int reference) {
    CQRDataMask* p = nullptr;
    switch (reference) {
        case 0: p = new CQRDataMask000; break;
        case 1: p = new CQRDataMask001; break;
        case 2: p = new CQRDataMask010; break;
        case 3: p = new CQRDataMask011; break;
        case 4: p = new CQRDataMask100; break;
        case 5: p = new CQRDataMask101; break;
        case 6: p = new CQRDataMask110; break;
        case 7: p = new CQRDataMask111; break;
        default: return nullptr;
    }
    // This reference belongs to the caller, who must give it back with dwRelease.
    p->AddRef();
    return p;
}

// Flips every masked module, function patterns included, so readers of the data must skip those. A
// second call with the same mask would put the mask back. The matrix takes x before y, hence j
// before i.
void CQRDataMask::UnmaskBitMatrix(CQRBitMatrix* bits, int dimension) const {
    for (int i = 0; i < dimension; ++i)
        for (int j = 0; j < dimension; ++j)
            if (vbIsMasked(i, j)) bits->Flip(j, i);
}

// ---- Data blocks ----

int CQRDataBlock::s_nInitDataBlockSize(Tableau* blocks, const CQRVersion* version, EQRCodeErrorLevel level) {
    const ECBlocks* p = version->__pstGetECBlockForLevel(level);
    if (!p) return 0;
    // Cleared only after the level is known to be valid; with an unknown level the caller's blocks
    // stay as they were.
    blocks->clear();
    auto ajoute = [&](int nBlocs, int nDonnees) {
        for (int i = 0; i < nBlocs; ++i) {
            CKLBIN cl;
            cl.nSetSize(p->nECParBloc + nDonnees);
            if (cl.nGetSize() > 0) std::fill(cl.pGetBuffer(), cl.pGetBuffer() + cl.nGetSize(), 0);
            blocks->push_back(std::make_unique<CQRDataBlock>(nDonnees, cl));
        }
    };
    // The first group must come before the second: the de-interleaving expects the longer blocks
    // at the end.
    ajoute(p->nBlocs1, p->nDonnees1);
    ajoute(p->nBlocs2, p->nDonnees2);
    return static_cast<int>(blocks->size());
}

// The stream holds the first data codeword of each block, then the second of each, and so on,
// followed by the error-correction codewords in the same fashion. Example: blocks with 15, 15, 16
// and 16 data codewords and 18 for correction take 60 codewords in turn, then one more for each of
// the two longer blocks, then 72 for correction, 134 in all.
bool CQRDataBlock::s_GetDataBlocks(Tableau* blocks, const CKLBIN& codewords, const CQRVersion* version,
                                   EQRCodeErrorLevel level) {
    if (codewords.nGetSize() != version->nGetTotalCodewords()) return false;
    const int n = s_nInitDataBlockSize(blocks, version, level);
    if (n == 0) return false;
    const int ec = version->nGetECCodewordsPerBlock(level);
    const int shorter = (*blocks)[0]->clGetCodewords().nGetSize();
    int longerStart = n - 1;
    while (longerStart >= 0 && (*blocks)[longerStart]->clGetCodewords().nGetSize() != shorter) --longerStart;
    // Now the index of the first longer block, or n when all have the same size, in which case the
    // loop for the extra codeword does nothing.
    longerStart++;
    const unsigned char* src = codewords.pGetData();
    int k = 0;
    const int shorterData = shorter - ec;
    for (int i = 0; i < shorterData; ++i)
        for (int b = 0; b < n; ++b) (*blocks)[b]->pclGetCodewords()->pGetBuffer()[i] = src[k++];
    // Relies on the longer blocks having exactly one data codeword more.
    for (int b = longerStart; b < n; ++b) (*blocks)[b]->pclGetCodewords()->pGetBuffer()[shorterData] = src[k++];
    for (int i = shorterData; i < shorter; ++i)
        for (int b = 0; b < n; ++b) {
            // In a longer block the correction part starts one place later, behind its extra data
            // codeword.
            const int off = b < longerStart ? i : i + 1;
            (*blocks)[b]->pclGetCodewords()->pGetBuffer()[off] = src[k++];
        }
    return k == codewords.nGetSize();
}

// ---- Parser ----

CQRBitMatrixParser::~CQRBitMatrixParser() {
    delete m_pclFormat;
    delete m_pclVersion;
}

// Valid sides are 17 + 4 * version: 21, 25, 29 and so on. There is no upper limit here.
bool CQRBitMatrixParser::__bCheckMatrixDimension() const {
    const int d = m_clMatrix.nGetHeight();
    return d >= 21 && (d & 3) == 1 && m_clMatrix.nGetWidth() == d;
}

// The result is kept, so later calls return the same object even after the matrix has been
// unmasked. A failure is not kept.
CQRVersion* CQRBitMatrixParser::pclReadVersion() {
    if (m_pclVersion) return m_pclVersion;
    if (!__bCheckMatrixDimension()) return nullptr;
    const int d = m_clMatrix.nGetHeight();
    const int provisional = (d - 17) / 4;
    // Symbols up to version 6 carry no version information; their size alone decides.
    if (provisional <= 6) {
        if (provisional < 1 || provisional > 40) return nullptr;
        m_pclVersion = new CQRVersion(provisional);
        return m_pclVersion;
    }
    // Two copies of 18 bits: the first lies at the top right, the second at the bottom left with x
    // and y exchanged. With d = 45 the first covers x = 36 to 34 and y = 5 to 0. The second is
    // tried only if the first fails.
    for (int bloc = 0; bloc < 2; ++bloc) {
        int bits = 0;
        for (int j = 5; j >= 0; --j)
            for (int i = d - 9; i >= d - 11; --i)
                bits = (bits << 1) | (bloc == 0 ? m_clMatrix.bGet(i, j) : m_clMatrix.bGet(j, i));
        const int v = CQRVersion::s_nDecodeVersionInformation(bits, 0);
        // A decoded version counts only if it matches the measured size, otherwise the walk over
        // the modules would use the wrong layout.
        if (v >= 1 && v <= 40 && 17 + 4 * v == d) {
            m_pclVersion = new CQRVersion(v);
            return m_pclVersion;
        }
    }
    return nullptr;
}

CQRFormatInformation* CQRBitMatrixParser::pclReadFormatInformation() {
    if (m_pclFormat) return m_pclFormat;
    if (!__bCheckMatrixDimension()) return nullptr;
    const CQRBitMatrix& m = m_clMatrix;
    auto bit = [&m](int x, int y, int acc) { return (acc << 1) | (m.bGet(x, y) ? 1 : 0); };
    int first = 0;
    // The first bit read becomes the highest. Column 6 and row 6 belong to the timing patterns, so
    // the path jumps from 5 to 7 and, on its way up, from 7 to 5.
    for (int x = 0; x < 6; ++x) first = bit(x, 8, first);
    first = bit(7, 8, first);
    first = bit(8, 8, first);
    first = bit(8, 7, first);
    for (int y = 5; y >= 0; --y) first = bit(8, y, first);
    const int d = m.nGetHeight();
    int second = 0;
    for (int x = d - 1; x >= d - 8; --x) second = bit(x, 8, second);
    for (int y = d - 7; y < d; ++y) second = bit(8, y, second);
    CQRFormatInformation f;
    if (!CQRFormatInformation::s_bDecodeFormatInformation(&f, first, second)) return nullptr;
    m_pclFormat = new CQRFormatInformation(f);
    return m_pclFormat;
}

EQRCodeEngineError CQRBitMatrixParser::eReadCodewords(CKLBIN* codewords) {
    // Both must be read before the mask is removed below; afterwards their modules are altered.
    CQRFormatInformation* pF = pclReadFormatInformation();
    CQRVersion* pV = pclReadVersion();
    if (!pF || !pV) return QRERR_FORMAT;
    CQRDataMask* pMask = CQRDataMask::s_pclForReference(pF->byDataMask);
    if (!pMask) return QRERR_FORMAT;
    const int d = m_clMatrix.nGetHeight();
    pMask->UnmaskBitMatrix(&m_clMatrix, d);
    pMask->dwRelease();

    // Marks the modules that belong to patterns and not to data, so the walk can skip them.
    CQRBitMatrix fonction;
    pV->BuildFunctionPattern(&fonction);
    const int total = pV->nGetTotalCodewords();
    codewords->nSetSize(total);
    if (codewords->nGetSize() != total) return QRERR_FORMAT;
    unsigned char* out = codewords->pGetBuffer();
    bool bMontee = true;
    int n = 0, courant = 0, nBits = 0;
    // Goes through pairs of columns from the right edge, alternately upwards and downwards. Column
    // 6 is the vertical timing pattern and belongs to no pair: with d = 21 the right columns are
    // 20, 18, 16, 14, 12, 10, 8, then 5, 3 and 1.
    for (int j = d - 1; j > 0; j -= 2) {
        if (j == 6) j--;
        for (int c = 0; c < d; ++c) {
            const int i = bMontee ? d - 1 - c : c;
            for (int col = 0; col < 2; ++col) {
                if (fonction.bGet(j - col, i)) continue;
                nBits++;
                courant = (courant << 1) | (m_clMatrix.bGet(j - col, i) ? 1 : 0);
                if (nBits == 8) {
                    if (n >= total) return QRERR_FORMAT;
                    out[n++] = static_cast<unsigned char>(courant);
                    nBits = 0;
                    courant = 0;
                }
            }
        }
        bMontee = !bMontee;
    }
    // Fewer than 8 bits left over at the end are dropped, as some versions have a few modules more
    // than their codewords fill.
    return n == total ? QRERR_OK : QRERR_FORMAT;
}
