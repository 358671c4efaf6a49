/*
 * Answers questions about QR versions and segment modes from constant-style tables, both for
 * laying a symbol out and for reading one. A CQRVersion points at one record of _stTabQRVersion,
 * and its counts are computed from that record at each call; a CQRMode points in the same way at a
 * row of the mode table, so neither object owns what it reads. The static lookups work in the
 * opposite direction, from a measured dimension or from read bits to a version number.
 * BuildFunctionPattern turns the selected record into a map of the modules that carry no data. The
 * version table is filled by constructors at load time, so another file's static initialisers may
 * run before it is ready.
 */
#include "barcodes/qr/QRVersion.h"

#include <cstring>

// The four block records go in as L, M, Q, H, which must stay the numeric order of
// EQRCodeErrorLevel because __pstGetECBlockForLevel uses the level as an index.
stQRVersion::stQRVersion(int version, ECAlign align, ECBlocks l, ECBlocks m, ECBlocks q, ECBlocks h) {
    // Clears the padding after the 31 bytes of members as well, so equal records are equal byte
    // for byte.
    std::memset(this, 0, sizeof(*this));
    nVersion = version;
    stAlign = align;
    stBlocs[0] = l;
    stBlocs[1] = m;
    stBlocs[2] = q;
    stBlocs[3] = h;
}

// The error-correction characteristics and alignment-pattern positions of
// the standard, one record per version.
stQRVersion _stTabQRVersion[40] = {
    {1, {}, {7, 1, 19, 0, 0}, {10, 1, 16, 0, 0}, {13, 1, 13, 0, 0}, {17, 1, 9, 0, 0}},
    {2, {6, 18}, {10, 1, 34, 0, 0}, {16, 1, 28, 0, 0}, {22, 1, 22, 0, 0}, {28, 1, 16, 0, 0}},
    {3, {6, 22}, {15, 1, 55, 0, 0}, {26, 1, 44, 0, 0}, {18, 2, 17, 0, 0}, {22, 2, 13, 0, 0}},
    {4, {6, 26}, {20, 1, 80, 0, 0}, {18, 2, 32, 0, 0}, {26, 2, 24, 0, 0}, {16, 4, 9, 0, 0}},
    {5, {6, 30}, {26, 1, 108, 0, 0}, {24, 2, 43, 0, 0}, {18, 2, 15, 2, 16}, {22, 2, 11, 2, 12}},
    {6, {6, 34}, {18, 2, 68, 0, 0}, {16, 4, 27, 0, 0}, {24, 4, 19, 0, 0}, {28, 4, 15, 0, 0}},
    {7, {6, 22, 38}, {20, 2, 78, 0, 0}, {18, 4, 31, 0, 0}, {18, 2, 14, 4, 15}, {26, 4, 13, 1, 14}},
    {8, {6, 24, 42}, {24, 2, 97, 0, 0}, {22, 2, 38, 2, 39}, {22, 4, 18, 2, 19}, {26, 4, 14, 2, 15}},
    {9, {6, 26, 46}, {30, 2, 116, 0, 0}, {22, 3, 36, 2, 37}, {20, 4, 16, 4, 17}, {24, 4, 12, 4, 13}},
    {10, {6, 28, 50}, {18, 2, 68, 2, 69}, {26, 4, 43, 1, 44}, {24, 6, 19, 2, 20}, {28, 6, 15, 2, 16}},
    {11, {6, 30, 54}, {20, 4, 81, 0, 0}, {30, 1, 50, 4, 51}, {28, 4, 22, 4, 23}, {24, 3, 12, 8, 13}},
    {12, {6, 32, 58}, {24, 2, 92, 2, 93}, {22, 6, 36, 2, 37}, {26, 4, 20, 6, 21}, {28, 7, 14, 4, 15}},
    {13, {6, 34, 62}, {26, 4, 107, 0, 0}, {22, 8, 37, 1, 38}, {24, 8, 20, 4, 21}, {22, 12, 11, 4, 12}},
    {14, {6, 26, 46, 66}, {30, 3, 115, 1, 116}, {24, 4, 40, 5, 41}, {20, 11, 16, 5, 17}, {24, 11, 12, 5, 13}},
    {15, {6, 26, 48, 70}, {22, 5, 87, 1, 88}, {24, 5, 41, 5, 42}, {30, 5, 24, 7, 25}, {24, 11, 12, 7, 13}},
    {16, {6, 26, 50, 74}, {24, 5, 98, 1, 99}, {28, 7, 45, 3, 46}, {24, 15, 19, 2, 20}, {30, 3, 15, 13, 16}},
    {17, {6, 30, 54, 78}, {28, 1, 107, 5, 108}, {28, 10, 46, 1, 47}, {28, 1, 22, 15, 23}, {28, 2, 14, 17, 15}},
    {18, {6, 30, 56, 82}, {30, 5, 120, 1, 121}, {26, 9, 43, 4, 44}, {28, 17, 22, 1, 23}, {28, 2, 14, 19, 15}},
    {19, {6, 30, 58, 86}, {28, 3, 113, 4, 114}, {26, 3, 44, 11, 45}, {26, 17, 21, 4, 22}, {26, 9, 13, 16, 14}},
    {20, {6, 34, 62, 90}, {28, 3, 107, 5, 108}, {26, 3, 41, 13, 42}, {30, 15, 24, 5, 25}, {28, 15, 15, 10, 16}},
    {21, {6, 28, 50, 72, 94}, {28, 4, 116, 4, 117}, {26, 17, 42, 0, 0}, {28, 17, 22, 6, 23}, {30, 19, 16, 6, 17}},
    {22, {6, 26, 50, 74, 98}, {28, 2, 111, 7, 112}, {28, 17, 46, 0, 0}, {30, 7, 24, 16, 25}, {24, 34, 13, 0, 0}},
    {23, {6, 30, 54, 78, 102}, {30, 4, 121, 5, 122}, {28, 4, 47, 14, 48}, {30, 11, 24, 14, 25}, {30, 16, 15, 14, 16}},
    {24, {6, 28, 54, 80, 106}, {30, 6, 117, 4, 118}, {28, 6, 45, 14, 46}, {30, 11, 24, 16, 25}, {30, 30, 16, 2, 17}},
    {25, {6, 32, 58, 84, 110}, {26, 8, 106, 4, 107}, {28, 8, 47, 13, 48}, {30, 7, 24, 22, 25}, {30, 22, 15, 13, 16}},
    {26, {6, 30, 58, 86, 114}, {28, 10, 114, 2, 115}, {28, 19, 46, 4, 47}, {28, 28, 22, 6, 23}, {30, 33, 16, 4, 17}},
    {27, {6, 34, 62, 90, 118}, {30, 8, 122, 4, 123}, {28, 22, 45, 3, 46}, {30, 8, 23, 26, 24}, {30, 12, 15, 28, 16}},
    {28, {6, 26, 50, 74, 98, 122}, {30, 3, 117, 10, 118}, {28, 3, 45, 23, 46}, {30, 4, 24, 31, 25}, {30, 11, 15, 31, 16}},
    {29, {6, 30, 54, 78, 102, 126}, {30, 7, 116, 7, 117}, {28, 21, 45, 7, 46}, {30, 1, 23, 37, 24}, {30, 19, 15, 26, 16}},
    {30, {6, 26, 52, 78, 104, 130}, {30, 5, 115, 10, 116}, {28, 19, 47, 10, 48}, {30, 15, 24, 25, 25}, {30, 23, 15, 25, 16}},
    {31, {6, 30, 56, 82, 108, 134}, {30, 13, 115, 3, 116}, {28, 2, 46, 29, 47}, {30, 42, 24, 1, 25}, {30, 23, 15, 28, 16}},
    {32, {6, 34, 60, 86, 112, 138}, {30, 17, 115, 0, 0}, {28, 10, 46, 23, 47}, {30, 10, 24, 35, 25}, {30, 19, 15, 35, 16}},
    {33, {6, 30, 58, 86, 114, 142}, {30, 17, 115, 1, 116}, {28, 14, 46, 21, 47}, {30, 29, 24, 19, 25}, {30, 11, 15, 46, 16}},
    {34, {6, 34, 62, 90, 118, 146}, {30, 13, 115, 6, 116}, {28, 14, 46, 23, 47}, {30, 44, 24, 7, 25}, {30, 59, 16, 1, 17}},
    {35, {6, 30, 54, 78, 102, 126, 150}, {30, 12, 121, 7, 122}, {28, 12, 47, 26, 48}, {30, 39, 24, 14, 25}, {30, 22, 15, 41, 16}},
    {36, {6, 24, 50, 76, 102, 128, 154}, {30, 6, 121, 14, 122}, {28, 6, 47, 34, 48}, {30, 46, 24, 10, 25}, {30, 2, 15, 64, 16}},
    {37, {6, 28, 54, 80, 106, 132, 158}, {30, 17, 122, 4, 123}, {28, 29, 46, 14, 47}, {30, 49, 24, 10, 25}, {30, 24, 15, 46, 16}},
    {38, {6, 32, 58, 84, 110, 136, 162}, {30, 4, 122, 18, 123}, {28, 13, 46, 32, 47}, {30, 48, 24, 14, 25}, {30, 42, 15, 32, 16}},
    {39, {6, 26, 54, 82, 110, 138, 166}, {30, 20, 117, 4, 118}, {28, 40, 47, 7, 48}, {30, 43, 24, 22, 25}, {30, 10, 15, 67, 16}},
    {40, {6, 30, 58, 86, 114, 142, 170}, {30, 19, 118, 6, 119}, {28, 18, 47, 31, 48}, {30, 34, 24, 34, 25}, {30, 20, 15, 61, 16}},
};

// The range test matters because the enum has a fixed int32_t base and can hold a number outside 0
// to 3. Such a level gives null, which the three callers below turn into 0.
const ECBlocks* CQRVersion::__pstGetECBlockForLevel(EQRCodeErrorLevel level) const {
    return level >= 0 && level <= 3 ? &m_pst->stBlocs[level] : nullptr;
}

int CQRVersion::nGetTotalCodewords() const {
    // Level L serves for all four, since the error-correction level only changes how a version's
    // codewords are shared out, not their total. Version 5: L gives (26 + 108) * 1 = 134, and M
    // gives (24 + 43) * 2 = 134.
    const ECBlocks& b = m_pst->stBlocs[0];
    // A version with a single group has nBlocs2 at 0, which cancels the second product.
    return (b.nECParBloc + b.nDonnees1) * b.nBlocs1 + (b.nECParBloc + b.nDonnees2) * b.nBlocs2;
}

int CQRVersion::nGetTotaleECCodewordsForLevel(EQRCodeErrorLevel level) const {
    const ECBlocks* p = __pstGetECBlockForLevel(level);
    // Both groups use the same number of correction codewords per block; they differ in data
    // codewords. Version 5 at level Q: 18 * (2 + 2) = 72, leaving 134 - 72 = 62 for data.
    return p ? p->nECParBloc * (p->nBlocs1 + p->nBlocs2) : 0;
}

int CQRVersion::nGetECCodewordsPerBlock(EQRCodeErrorLevel level) const {
    const ECBlocks* p = __pstGetECBlockForLevel(level);
    return p ? p->nECParBloc : 0;
}

int CQRVersion::nGetNumBlocksForLevel(EQRCodeErrorLevel level) const {
    const ECBlocks* p = __pstGetECBlockForLevel(level);
    return p ? p->nBlocs1 + p->nBlocs2 : 0;
}

// Counts the centres up to the first zero, which works because unlisted centres are
// zero-initialised and no real centre is 0. Version 1 gives 0, version 7 (6, 22, 38) gives 3.
int CQRVersion::nGetAlignementPatternCenterLength() const {
    int n = 0;
    while (n < 7 && m_pst->stAlign.n[n] != 0) ++n;
    return n;
}

namespace {
// Zero widths mean that the mode has no count field, yet the lookup succeeds; a null pointer in
// the mode table makes it fail instead.
const int _s_pCharCountBit_Vide[3] = {0, 0, 0};
// The three widths of each array serve versions 1 to 9, 10 to 26 and 27 to 40, in that order.
const int _s_pCharCountBit_Numeric[3] = {10, 12, 14};
const int _s_pCharCountBit_AlphaNum[3] = {9, 11, 13};
const int _s_pCharCountBit_BYTE[3] = {8, 16, 16};
const int _s_pCharCountBit_Kanji[3] = {8, 10, 12};

// Row 0 is the "no mode" state, and the searches start at row 1 to pass over it. The rows do not
// follow the enum's values, so a mode must be searched for and not used as an index.
const stQRMode _s_stMode[10] = {
    {QRMODE_AUCUN, nullptr, -1},
    {QRMODE_TERMINATOR, _s_pCharCountBit_Vide, 0x0},
    {QRMODE_NUMERIC, _s_pCharCountBit_Numeric, 0x1},
    {QRMODE_ALPHANUM, _s_pCharCountBit_AlphaNum, 0x2},
    {QRMODE_STRUCTURED_APPEND, _s_pCharCountBit_Vide, 0x3},
    {QRMODE_BYTE, _s_pCharCountBit_BYTE, 0x4},
    {QRMODE_ECI, nullptr, 0x7},
    {QRMODE_KANJI, _s_pCharCountBit_Kanji, 0x8},
    {QRMODE_FNC1_FIRST, nullptr, 0x5},
    {QRMODE_FNC1_SECOND, nullptr, 0x9},
};
}  // namespace

// m_pst is set to a table row here and in both setters, so the other methods can dereference it
// without a null test.
CQRMode::CQRMode() : m_pst(&_s_stMode[0]) {}

bool CQRMode::bSetMode(EQRCodeTypeData mode) {
    // Resetting first means that an unknown mode leaves the object at "no mode", not at its
    // previous one.
    m_pst = &_s_stMode[0];
    if (mode == QRMODE_AUCUN) return true;
    for (int i = 1; i < 10; ++i)
        if (_s_stMode[i].eMode == mode) {
            m_pst = &_s_stMode[i];
            return true;
        }
    return false;
}

// Looks up the four-bit indicator read from a symbol. As row 0 is skipped, -1 is refused and does
// not select "no mode"; a refused value still drops the previous mode.
bool CQRMode::bSetModeFromBits(int bits) {
    m_pst = &_s_stMode[0];
    for (int i = 1; i < 10; ++i)
        if (_s_stMode[i].nIndicateur == bits) {
            m_pst = &_s_stMode[i];
            return true;
        }
    return false;
}

bool CQRMode::bGetCharacterCountBits(int version, int* bits) const {
    // ECI and the two FNC1 modes stop here, as does "no mode", and *bits keeps its value.
    if (!m_pst->pnLargeurs) return false;
    *bits = m_pst->pnLargeurs[version <= 9 ? 0 : version <= 26 ? 1 : 2];
    return true;
}

// ---- Lookups of the decoder ----

#include "barcodes/qr/QRBitMatrix.h"
#include "barcodes/qr/QRCodeEngine.h"

namespace {
// The version information of versions 7 to 40: six version bits and twelve
// BCH(18,6) bits of generator 0x1F25.
const int VERSION_DECODE_INFO[34] = {
    0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928, 0x10B78, 0x1145D, 0x12A17,
    0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4, 0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75,
    0x1F250, 0x209D5, 0x216F0, 0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,
};
// Number of ones in each four-bit value, for example 3 for 0xB.
const int BITS_SET_IN_HALF_BYTE[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
}  // namespace

EQRCodeEngineError CQRVersion::s_eGetProvisionalVersionForDimension(int* version, int dimension) {
    // The remainder test makes 177 the largest size accepted, although the bound reads 180. Size
    // 25 gives version 2, and 23 is refused.
    if (dimension % 4 != 1 || dimension < 21 || dimension > 180) return QRERR_TROP_LONG;
    *version = (dimension - 17) / 4;
    return QRERR_OK;
}

int CQRVersion::s_nNumBitsDiffering(unsigned a, unsigned b) {
    // The exclusive or leaves a one wherever the inputs differ; the loop then adds up the ones of
    // its eight half bytes.
    unsigned x = a ^ b;
    int n = 0;
    for (int i = 0; i < 8; ++i, x >>= 4) n += BITS_SET_IN_HALF_BYTE[x & 0xF];
    return n;
}

int CQRVersion::s_nGetVersionInformation(int version) {
    // The first entry belongs to version 7, as smaller symbols carry no version blocks. The top
    // six bits of an entry are the version itself: 0x07C94 >> 12 is 7.
    return version >= 7 && version <= 40 ? VERSION_DECODE_INFO[version - 7] : 0;
}

int CQRVersion::s_nDecodeVersionInformation(int bits, int fallback) {
    // 32 is more than any distance between 18-bit values, so the first entry compared always
    // becomes the best so far.
    int nMeilleur = 32, nVersion = 0;
    for (int i = 0; i < 34; ++i) {
        const int nCible = VERSION_DECODE_INFO[i];
        if (nCible == bits) return i + 7;
        const int n = s_nNumBitsDiffering(static_cast<unsigned>(bits), static_cast<unsigned>(nCible));
        if (n < nMeilleur) {
            nMeilleur = n;
            nVersion = i + 7;
        }
    }
    // Valid patterns differ from one another in at least 8 bits, so 3 wrong bits still point to
    // one version. 0x07C95 is one bit from 0x07C94 and gives 7.
    return nMeilleur <= 3 ? nVersion : fallback;
}

void CQRVersion::BuildFunctionPattern(CQRBitMatrix* matrix) const {
    const int dimension = nGetDimensionForVersion();
    matrix->__ReInit(dimension, dimension);
    // Nine modules are the finder's 7, its separator and the line of format information. The two
    // other corners need 8 on the side that touches the symbol's edge.
    matrix->SetRegion(0, 0, 9, 9);
    matrix->SetRegion(dimension - 8, 0, 8, 9);
    matrix->SetRegion(0, dimension - 8, 9, 8);
    const int max = nGetAlignementPatternCenterLength();
    for (int x = 0; x < max; ++x) {
        // Steps back from the centre to the edge of the 5 x 5 pattern: centre 18 covers 16 to 20.
        const int i = nGetAlignementValue(x) - 2;
        for (int y = 0; y < max; ++y) {
            // These three pairs of centres fall on the finders, where no alignment pattern is
            // drawn. Version 2, with centres 6 and 18, keeps just the one at (18, 18).
            if ((x == 0 && (y == 0 || y == max - 1)) || (x == max - 1 && y == 0)) continue;
            matrix->SetRegion(nGetAlignementValue(y) - 2, i, 5, 5);
        }
    }
    // The timing lines fill the gap between the corner regions: in a symbol of 21 modules they run
    // from 9 to 12, 4 long, and the next region starts at 13.
    matrix->SetRegion(6, 9, 1, dimension - 17);
    matrix->SetRegion(9, 6, dimension - 17, 1);
    if (nGetVersion() > 6) {
        // The two version blocks lie against the separators, which start at dimension - 8. At
        // version 7 (45 modules) they take positions 34 to 36.
        matrix->SetRegion(dimension - 11, 0, 3, 6);
        matrix->SetRegion(0, dimension - 11, 6, 3);
    }
}
