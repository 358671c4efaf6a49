#include "barcodes/qr/QRMatrixUtil.h"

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
const int TYPE_INFO_COORDINATES[15][2] = {
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
};
constexpr int TYPE_INFO_POLY = 0x537;
constexpr int TYPE_INFO_MASK_PATTERN = 0x5412;
constexpr int VERSION_INFO_POLY = 0x1F25;
}  // namespace

void CQRMatrixUtil::BuildMatrix(const CQRCodeBitArray& bits, EQRCodeErrorLevel level, int version, int mask) {
    m_pMatrix->Clear(-1);
    __embedBasicPatterns(version);
    __embedTypeInfo(level, mask);
    __maybeEmbedVersionInfo(version);
    __embedDataBits(bits, mask);
}

void CQRMatrixUtil::__embedBasicPatterns(int version) {
    __embedPositionDetectionPatternsAndSeparators();
    // The dark module.
    m_pMatrix->Set(8, m_pMatrix->nGetHeight() - 8, 1);
    __maybeEmbedPositionAdjustmentPatterns(version);
    __embedTimingPatterns();
}

void CQRMatrixUtil::__embedPositionDetectionPattern(int x, int y) {
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) m_pMatrix->Set(x + i, y + j, POSITION_DETECTION_PATTERN[j][i]);
}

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
            if (x == 0 || y == 0) continue;
            if (__bMatrixValueIsEmpty(x, y)) __embedPositionAdjustmentPattern(x - 2, y - 2);
        }
}

void CQRMatrixUtil::__embedTimingPatterns() {
    const int w = m_pMatrix->nGetWidth();
    for (int i = 8; i < w - 8; ++i) {
        const int v = (i + 1) % 2;
        if (__bMatrixValueIsEmpty(i, 6)) m_pMatrix->Set(i, 6, v);
        if (__bMatrixValueIsEmpty(6, i)) m_pMatrix->Set(6, i, v);
    }
}

int CQRMatrixUtil::__nFindMSBSet(int value) {
    int n = 0;
    for (unsigned v = static_cast<unsigned>(value); v; v >>= 1) ++n;
    return n;
}

int CQRMatrixUtil::__nCalculateBCHCode(int value, int poly) {
    const int m = __nFindMSBSet(poly);
    if (m == 0 || value == 0) return 0;
    value <<= m - 1;
    while (__nFindMSBSet(value) >= m) value ^= poly << (__nFindMSBSet(value) - m);
    return value;
}

void CQRMatrixUtil::__MakeTypeInfoBits(EQRCodeErrorLevel level, int mask, CQRCodeBitArray* bits) {
    static const int s_nBitsNiveau[4] = {1, 0, 3, 2};
    const int nNiveau = level >= 0 && level <= 3 ? s_nBitsNiveau[level] : 0;
    const int type = (nNiveau << 3) | mask;
    bits->AppendBits(type, 5);
    bits->AppendBits(__nCalculateBCHCode(type, TYPE_INFO_POLY), 10);
    CQRCodeBitArray masque;
    masque.AppendBits(TYPE_INFO_MASK_PATTERN, 15);
    bits->XOr(masque);
}

void CQRMatrixUtil::__MakeVersionInfoBits(int version, CQRCodeBitArray* bits) {
    bits->AppendBits(version, 6);
    bits->AppendBits(__nCalculateBCHCode(version, VERSION_INFO_POLY), 12);
}

void CQRMatrixUtil::__embedTypeInfo(EQRCodeErrorLevel level, int mask) {
    CQRCodeBitArray bits;
    __MakeTypeInfoBits(level, mask, &bits);
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    for (int k = 0; k < 15; ++k) {
        const int bit = bits.bGet(14 - k);
        m_pMatrix->Set(TYPE_INFO_COORDINATES[k][0], TYPE_INFO_COORDINATES[k][1], bit);
        if (k < 8)
            m_pMatrix->Set(w - 1 - k, 8, bit);
        else
            m_pMatrix->Set(8, h - 15 + k, bit);
    }
}

void CQRMatrixUtil::__maybeEmbedVersionInfo(int version) {
    if (version < 7) return;
    CQRCodeBitArray bits;
    __MakeVersionInfoBits(version, &bits);
    const int h = m_pMatrix->nGetHeight();
    int index = 17;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j) {
            const int bit = bits.bGet(index--);
            m_pMatrix->Set(i, h - 11 + j, bit);
            m_pMatrix->Set(h - 11 + j, i, bit);
        }
}

void CQRMatrixUtil::__embedDataBits(const CQRCodeBitArray& bits, int mask) {
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    int index = 0, direction = -1;
    int x = w - 1, y = h - 1;
    while (x > 0) {
        if (x == 6) x = 5;
        while (y >= 0 && y < h) {
            for (int i = 0; i < 2; ++i) {
                const int xx = x - i;
                if (!__bMatrixValueIsEmpty(xx, y)) continue;
                int bit = 0;
                if (index < bits.nGetSize()) bit = bits.bGet(index++);
                if (mask != -1 && CQRMaskUtil::s_bGetDataMaskBit(mask, xx, y)) bit ^= 1;
                m_pMatrix->Set(xx, y, bit);
            }
            y += direction;
        }
        direction = -direction;
        y += direction;
        x -= 2;
    }
}

// ---- Masks and penalties ----

bool CQRMaskUtil::s_bGetDataMaskBit(int mask, int x, int y) {
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return ((y / 2) + (x / 3)) % 2 == 0;
    case 5: return (x * y) % 2 + (x * y) % 3 == 0;
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    case 7: return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
    default: return true;
    }
}

int CQRMaskUtil::__nApplyMaskPenaltyRule1Internal(bool bRows) const {
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    const int nExt = bRows ? h : w, nInt = bRows ? w : h;
    int penalty = 0;
    for (int i = 0; i < nExt; ++i) {
        int run = 0, prev = -2;
        for (int j = 0; j < nInt; ++j) {
            const int v = bRows ? m_pMatrix->nGet(j, i) : m_pMatrix->nGet(i, j);
            if (v == prev) {
                ++run;
            } else {
                if (run >= 5) penalty += 3 + (run - 5);
                run = 1;
                prev = v;
            }
        }
        if (run >= 5) penalty += 3 + (run - 5);
    }
    return penalty;
}

int CQRMaskUtil::nApplyMaskPenaltyRule2() const {
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    int penalty = 0;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const int v = m_pMatrix->nGet(x, y);
            if (v == m_pMatrix->nGet(x + 1, y) && v == m_pMatrix->nGet(x, y + 1) && v == m_pMatrix->nGet(x + 1, y + 1))
                penalty += 3;
        }
    return penalty;
}

int CQRMaskUtil::nApplyMaskPenaltyRule3() const {
    static const int s_nMotif[7] = {1, 0, 1, 1, 1, 0, 1};
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    int penalty = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool bRows = pass == 0;
        const int nExt = bRows ? h : w, nInt = bRows ? w : h;
        auto cell = [&](int i, int j) { return bRows ? m_pMatrix->nGet(j, i) : m_pMatrix->nGet(i, j); };
        for (int i = 0; i < nExt; ++i)
            for (int x = 0; x + 6 < nInt; ++x) {
                bool bMotif = true;
                for (int k = 0; k < 7 && bMotif; ++k) bMotif = cell(i, x + k) == s_nMotif[k];
                if (!bMotif) continue;
                bool bApres = x + 10 < nInt, bAvant = x >= 4;
                for (int k = 7; k < 11 && bApres; ++k) bApres = cell(i, x + k) == 0;
                for (int k = 1; k <= 4 && bAvant; ++k) bAvant = cell(i, x - k) == 0;
                if (bApres || bAvant) penalty += 40;
            }
    }
    return penalty;
}

int CQRMaskUtil::nApplyMaskPenaltyRule4() const {
    const int w = m_pMatrix->nGetWidth(), h = m_pMatrix->nGetHeight();
    long dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dark += m_pMatrix->nGet(x, y) == 1;
    const long total = static_cast<long>(w) * h;
    if (total == 0) return 0;
    const int k = static_cast<int>(static_cast<double>(dark) / static_cast<double>(total) * 100.0 - 50.0);
    return (std::abs(k) / 5) * 10;
}
