/*
 * Draws a QR symbol into a matrix and scores finished symbols for the choice of mask. Drawing
 * starts from a matrix filled with -1, lays the fixed patterns and the format and version
 * information, then pours the data into whatever is still -1, so the order of the steps matters.
 * Scoring keeps every row and column as two bit sets, one for dark and one for light modules, and
 * finds runs, blocks and patterns by shifting and combining 64 modules at a time.
 */
#include "barcodes/qr/QRMatrixUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {
const signed char POSITION_DETECTION_PATTERN[7][7] = {
    {1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1},
};
const signed char POSITION_ADJUSTMENT_PATTERN[5][5] = {
    {1, 1, 1, 1, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 1}, {1, 1, 1, 1, 1},
};
const signed char HORIZONTAL_SEPARATION_PATTERN[8] = {0, 0, 0, 0, 0, 0, 0, 0};
const signed char VERTICAL_SEPARATION_PATTERN[7] = {0, 0, 0, 0, 0, 0, 0};
// Column and row of each format bit around the top left finder. Column 6 and row 6 are passed over
// because the timing patterns run there.
const int TYPE_INFO_COORDINATES[15][2] = {
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
};
// This polynomial has 11 significant bits, which leaves a 10-bit remainder; the version polynomial
// has 13 and leaves 12.
constexpr int TYPE_INFO_POLY = 0x537;
constexpr int TYPE_INFO_MASK_PATTERN = 0x5412;
constexpr int VERSION_INFO_POLY = 0x1F25;
}  // namespace

// The matrix must be square and already sized for the version. A mask of 0 to 7 is expected, as it
// is also written into the format information.
void CQRMatrixUtil::BuildMatrix(const CQRCodeBitArray& bits, EQRCodeErrorLevel level, int version, int mask) {
    m_pMatrix->Clear(-1);
    __embedBasicPatterns(version);
    __embedTypeInfo(level, mask);
    __maybeEmbedVersionInfo(version);
    // Must come last: any module still empty at this point is taken for data.
    __embedDataBits(bits, mask);
}

void CQRMatrixUtil::__embedBasicPatterns(int version) {
    __embedPositionDetectionPatternsAndSeparators();
    // The dark module.
    m_pMatrix->Set(8, m_pMatrix->nGetHeight() - 8, 1);
    // Goes after the finders, whose modules block the patterns that would overlap them, and before
    // the timing lines, which would otherwise fill the centres lying on row or column 6 and
    // suppress those patterns.
    __maybeEmbedPositionAdjustmentPatterns(version);
    __embedTimingPatterns();
}

void CQRMatrixUtil::__embedPositionDetectionPattern(int x, int y) {
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) m_pMatrix->Set(x + i, y + j, POSITION_DETECTION_PATTERN[j][i]);
}

// Eight modules wide, so it covers the corner that the seven-module vertical separator leaves out.
void CQRMatrixUtil::__embedHorizontalSeparationPattern(int x, int y) {
    for (int i = 0; i < 8; ++i) m_pMatrix->Set(x + i, y, HORIZONTAL_SEPARATION_PATTERN[i]);
}

void CQRMatrixUtil::__embedVerticalSeparationPattern(int x, int y) {
    for (int j = 0; j < 7; ++j) m_pMatrix->Set(x, y + j, VERTICAL_SEPARATION_PATTERN[j]);
}

void CQRMatrixUtil::__embedPositionAdjustmentPattern(int x, int y) {
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) m_pMatrix->Set(x + i, y + j, POSITION_ADJUSTMENT_PATTERN[j][i]);
}

void CQRMatrixUtil::__embedPositionDetectionPatternsAndSeparators() {
    // Width and height are used interchangeably below, which holds only for a square matrix.
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    __embedPositionDetectionPattern(0, 0);
    __embedPositionDetectionPattern(w - 7, 0);
    __embedPositionDetectionPattern(0, w - 7);
    __embedHorizontalSeparationPattern(0, 7);
    __embedHorizontalSeparationPattern(w - 8, 7);
    __embedHorizontalSeparationPattern(0, w - 8);
    __embedVerticalSeparationPattern(7, 0);
    __embedVerticalSeparationPattern(h - 8, 0);
    __embedVerticalSeparationPattern(7, h - 7);
}

void CQRMatrixUtil::__maybeEmbedPositionAdjustmentPatterns(int version) {
    if (version < 2) return;
    const CQRVersion v(version);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const int y = v.nGetAlignementValue(i), x = v.nGetAlignementValue(j);
            // A zero marks an unused slot in the version's list of centres.
            if (x == 0 || y == 0) continue;
            // Testing the centre is enough. Version 2 has centres 6 and 18: the three pairs
            // containing 6 fall on finders, so only (18, 18) is drawn.
            if (__bMatrixValueIsEmpty(x, y)) __embedPositionAdjustmentPattern(x - 2, y - 2);
        }
}

void CQRMatrixUtil::__embedTimingPatterns() {
    const int w = m_pMatrix->nGetWidth();
    for (int i = 8; i < w - 8; ++i) {
        // Even positions are dark, which agrees with the alignment patterns that cross these
        // lines.
        const int v = (i + 1) % 2;
        if (__bMatrixValueIsEmpty(i, 6)) m_pMatrix->Set(i, 6, v);
        if (__bMatrixValueIsEmpty(6, i)) m_pMatrix->Set(6, i, v);
    }
}

// Counts the significant bits: 0 gives 0, 1 gives 1 and 255 gives 8.
int CQRMatrixUtil::__nFindMSBSet(int value) {
    int n = 0;
    for (unsigned v = static_cast<unsigned>(value); v; v >>= 1) ++n;
    return n;
}

// Remainder of value, shifted up by the degree of poly, in a division where subtraction is XOR.
// For value 5 and poly 0x537, 0x1400 XOR 0x14DC leaves 0xDC, which has fewer than 11 bits and ends
// the loop.
int CQRMatrixUtil::__nCalculateBCHCode(int value, int poly) {
    const int m = __nFindMSBSet(poly);
    if (m == 0 || value == 0) return 0;
    value <<= m - 1;
    while (__nFindMSBSet(value) >= m) value ^= poly << (__nFindMSBSet(value) - m);
    return value;
}

void CQRMatrixUtil::__MakeTypeInfoBits(EQRCodeErrorLevel level, int mask, CQRCodeBitArray* bits) {
    // Translates the level's enum value into its two-bit code in the symbol, which follows a
    // different order. An unknown level gets code 0.
    static const int s_nBitsNiveau[4] = {1, 0, 3, 2};
    const int nNiveau = level >= 0 && level <= 3 ? s_nBitsNiveau[level] : 0;
    // The mask occupies the low three bits; a value outside 0 to 7 would spoil the level.
    const int type = (nNiveau << 3) | mask;
    bits->AppendBits(type, 5);
    bits->AppendBits(__nCalculateBCHCode(type, TYPE_INFO_POLY), 10);
    CQRCodeBitArray masque;
    masque.AppendBits(TYPE_INFO_MASK_PATTERN, 15);
    // Keeps the field from being blank: level code 0 with mask 0 gives fifteen zero bits before
    // this step.
    bits->XOr(masque);
}

void CQRMatrixUtil::__MakeVersionInfoBits(int version, CQRCodeBitArray* bits) {
    // Six bits of version and twelve of remainder make 18; version 7 gives 0x07C94.
    bits->AppendBits(version, 6);
    bits->AppendBits(__nCalculateBCHCode(version, VERSION_INFO_POLY), 12);
}

void CQRMatrixUtil::__embedTypeInfo(EQRCodeErrorLevel level, int mask) {
    CQRCodeBitArray bits;
    __MakeTypeInfoBits(level, mask, &bits);
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    for (int k = 0; k < 15; ++k) {
        // The bits are laid from the last one appended to the first.
        const int bit = bits.bGet(14 - k);
        // The first copy surrounds the top left finder. The second is split: eight bits leftwards
        // from the right edge on row 8, then seven down column 8 to the bottom edge, starting just
        // below the dark module.
        m_pMatrix->Set(TYPE_INFO_COORDINATES[k][0], TYPE_INFO_COORDINATES[k][1], bit);
        if (k < 8)
            m_pMatrix->Set(w - 1 - k, 8, bit);
        else
            m_pMatrix->Set(8, h - 15 + k, bit);
    }
}

void CQRMatrixUtil::__maybeEmbedVersionInfo(int version) {
    // Smaller symbols carry no version information.
    if (version < 7) return;
    CQRCodeBitArray bits;
    __MakeVersionInfoBits(version, &bits);
    const int h = m_pMatrix->nGetHeight();
    int index = 17;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j) {
            const int bit = bits.bGet(index--);
            // One copy sits above the bottom left finder, 6 wide and 3 high; the other is its
            // mirror image beside the top right finder.
            m_pMatrix->Set(i, h - 11 + j, bit);
            m_pMatrix->Set(h - 11 + j, i, bit);
        }
}

void CQRMatrixUtil::__embedDataBits(const CQRCodeBitArray& bits, int mask) {
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    int index = 0, direction = -1;
    int x = w - 1, y = h - 1;
    while (x > 0) {
        // Column 6 holds the vertical timing pattern, so the column pairs move one to the left
        // from here: 8 and 7 are followed by 5 and 4.
        if (x == 6) x = 5;
        while (y >= 0 && y < h) {
            for (int i = 0; i < 2; ++i) {
                const int xx = x - i;
                if (!__bMatrixValueIsEmpty(xx, y)) continue;
                int bit = 0;
                // Modules left over once the bits run out get 0, and are masked like the rest.
                if (index < bits.nGetSize()) bit = bits.bGet(index++);
                // A mask of -1 writes the bits unmasked.
                if (mask != -1 && CQRMaskUtil::s_bGetDataMaskBit(mask, xx, y)) bit ^= 1;
                m_pMatrix->Set(xx, y, bit);
            }
            y += direction;
        }
        // y has just left the matrix; turning round and stepping once puts it back on the edge row
        // for the next pair of columns.
        direction = -direction;
        y += direction;
        x -= 2;
    }
}

// ---- Masks and penalties ----

bool CQRMaskUtil::s_bGetDataMaskBit(int mask, int x, int y) {
    // True means the module is inverted; x is the column and y the row.
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return ((y / 2) + (x / 3)) % 2 == 0;
    // The divisions are integer ones, giving bands 2 rows high and 3 columns wide.
    case 5: return (x * y) % 2 + (x * y) % 3 == 0;
    // Neither term is negative, so the sum is 0 only where x * y is a multiple of 6.
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    case 7: return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
    default: return true;
    }
}

namespace {

// A line's bit set shifted by k < 64 modules: Avance(l)[x] = l[x + k],
// Recule(l)[x] = l[x - k], 0 past either end.
struct SDecalage {
    const uint64_t* p;
    int nMots;
    uint64_t Avance(int m, int k) const {
        const uint64_t lo = p[m], hi = m + 1 < nMots ? p[m + 1] : 0;
        // A zero shift is handled apart because shifting a 64-bit value by 64 is undefined.
        return k ? (lo >> k) | (hi << (64 - k)) : lo;
    }
    uint64_t Recule(int m, int k) const {
        const uint64_t hi = p[m], lo = m > 0 ? p[m - 1] : 0;
        return k ? (hi << k) | (lo >> (64 - k)) : hi;
    }
};

int nBits(uint64_t v) { return __builtin_popcountll(v); }

}  // namespace

CQRMaskUtil::CQRMaskUtil(const CQRByteMatrix* pMatrix)
    : m_nLargeur(pMatrix->nGetWidth()), m_nHauteur(pMatrix->nGetHeight()) {
    // Sized by the longer side so that rows and columns share one word count; 177 modules take 3
    // words.
    m_nMots = (std::max(m_nLargeur, m_nHauteur) + 63) / 64;
    // The factor 2 leaves room for a light set and a dark set per line.
    m_tabLignes.assign(static_cast<size_t>(m_nHauteur) * 2 * m_nMots, 0);
    m_tabColonnes.assign(static_cast<size_t>(m_nLargeur) * 2 * m_nMots, 0);
    for (int y = 0; y < m_nHauteur; ++y)
        for (int x = 0; x < m_nLargeur; ++x) {
            // -1 (an empty module) is neither dark nor light.
            const int v = pMatrix->nGet(x, y);
            if (v != 0 && v != 1) continue;
            const bool bSombre = v == 1;
            const_cast<uint64_t*>(pLigne(true, bSombre, y))[x / 64] |= uint64_t{1} << (x % 64);
            const_cast<uint64_t*>(pLigne(false, bSombre, x))[y / 64] |= uint64_t{1} << (y % 64);
        }
}

// Starts with all sets empty, so no module is dark or light until PoseLigne lays its line. Rows
// and columns are separate sets and must both be laid, since the run and finder-like rules read
// both.
CQRMaskUtil::CQRMaskUtil(int nLargeur, int nHauteur) : m_nLargeur(nLargeur), m_nHauteur(nHauteur) {
    m_nMots = (std::max(m_nLargeur, m_nHauteur) + 63) / 64;
    m_tabLignes.assign(static_cast<size_t>(m_nHauteur) * 2 * m_nMots, 0);
    m_tabColonnes.assign(static_cast<size_t>(m_nLargeur) * 2 * m_nMots, 0);
}

void CQRMaskUtil::PoseLigne(bool bRows, int i, const uint64_t* pSombres) {
    const int nLongueur = bRows ? m_nLargeur : m_nHauteur;
    uint64_t* pClair = const_cast<uint64_t*>(pLigne(bRows, false, i));
    uint64_t* pSombre = const_cast<uint64_t*>(pLigne(bRows, true, i));
    for (int m = 0; m < m_nMots; ++m) {
        const int nDebut = m * 64;
        // Bits that lie on the line: for 70 modules, word 0 keeps all 64 and word 1 keeps the low
        // 6. Without this, the complement below would turn the bits past the end into light
        // modules and add false penalties.
        const uint64_t valides = nLongueur >= nDebut + 64 ? ~uint64_t{0}
                                 : nLongueur <= nDebut  ? 0
                                                        : (uint64_t{1} << (nLongueur - nDebut)) - 1;
        pSombre[m] = pSombres[m] & valides;
        pClair[m] = ~pSombres[m] & valides;
    }
}

// A run of r >= 5 modules of one colour scores 3 + (r - 5): the r - 4
// windows of five it holds, and 2 for its start.
int CQRMaskUtil::__nApplyMaskPenaltyRule1Internal(bool bRows) const {
    const int nLignes = bRows ? m_nHauteur : m_nLargeur;
    int penalty = 0;
    for (int i = 0; i < nLignes; ++i)
        for (bool bSombre : {false, true}) {
            const SDecalage c{pLigne(bRows, bSombre, i), m_nMots};
            uint64_t precedent = 0;  // the window bits of the word before
            for (int m = 0; m < m_nMots; ++m) {
                // Bit x is set when modules x to x + 4 share the colour. Past the edge both colour
                // sets are 0, so no run extends beyond the symbol.
                const uint64_t cinq = c.Avance(m, 0) & c.Avance(m, 1) & c.Avance(m, 2) & c.Avance(m, 3) & c.Avance(m, 4);
                // Keeps the first window of each run; the top bit of the previous word stops a run
                // that crosses a word boundary from counting as two. A run of 7 has three windows
                // and one start, so it scores 3 + 2 = 5.
                const uint64_t debuts = cinq & ~((cinq << 1) | (precedent >> 63));
                penalty += nBits(cinq) + 2 * nBits(debuts);
                precedent = cinq;
            }
        }
    return penalty;
}

// Every 2 x 2 block of one colour scores 3.
int CQRMaskUtil::nApplyMaskPenaltyRule2() const {
    int penalty = 0;
    for (int y = 0; y + 1 < m_nHauteur; ++y)
        for (bool bSombre : {false, true}) {
            const SDecalage a{pLigne(true, bSombre, y), m_nMots}, b{pLigne(true, bSombre, y + 1), m_nMots};
            // Each bit is the top left corner of a block, and overlapping blocks all count: a 3 x
            // 3 area of one colour scores 4 x 3 = 12.
            for (int m = 0; m < m_nMots; ++m)
                penalty += 3 * nBits(a.Avance(m, 0) & a.Avance(m, 1) & b.Avance(m, 0) & b.Avance(m, 1));
        }
    return penalty;
}

// Dark, light, three dark, light, dark (1:1:3:1:1) with four light modules
// after it or before it, in a row or a column, scores 40.
int CQRMaskUtil::nApplyMaskPenaltyRule3() const {
    int penalty = 0;
    for (bool bRows : {true, false}) {
        const int nLignes = bRows ? m_nHauteur : m_nLargeur;
        for (int i = 0; i < nLignes; ++i) {
            const SDecalage s{pLigne(bRows, true, i), m_nMots}, c{pLigne(bRows, false, i), m_nMots};
            for (int m = 0; m < m_nMots; ++m) {
                // Bit x is set when the seven-module pattern starts at module x.
                const uint64_t motif = s.Avance(m, 0) & c.Avance(m, 1) & s.Avance(m, 2) & s.Avance(m, 3) &
                                       s.Avance(m, 4) & c.Avance(m, 5) & s.Avance(m, 6);
                if (!motif) continue;
                const uint64_t apres = c.Avance(m, 7) & c.Avance(m, 8) & c.Avance(m, 9) & c.Avance(m, 10);
                const uint64_t avant = c.Recule(m, 1) & c.Recule(m, 2) & c.Recule(m, 3) & c.Recule(m, 4);
                // The OR makes a pattern with light modules on both sides score 40 once. Positions
                // outside the symbol are not light, so the four modules must all lie inside it.
                penalty += 40 * nBits(motif & (apres | avant));
            }
        }
    }
    return penalty;
}

// Scores 10 for each full 5 points by which the share of dark modules departs from 50 percent.
// With 250 dark out of 441 the share is about 56.7, k is 6 and the score is 10.
int CQRMaskUtil::nApplyMaskPenaltyRule4() const {
    long dark = 0;
    for (int y = 0; y < m_nHauteur; ++y)
        for (int m = 0; m < m_nMots; ++m) dark += nBits(pLigne(true, true, y)[m]);
    const long total = static_cast<long>(m_nLargeur) * m_nHauteur;
    // An empty matrix has no share to compute and would divide by zero.
    if (total == 0) return 0;
    // The cast drops the fraction towards zero, so 45.35 percent gives -4 and scores nothing.
    const int k = static_cast<int>(static_cast<double>(dark) / static_cast<double>(total) * 100.0 - 50.0);
    return (std::abs(k) / 5) * 10;
}
