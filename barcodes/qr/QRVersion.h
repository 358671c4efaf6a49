// The 40 QR Code versions (alignment centres and error-correction blocks of
// each level), the segment modes with their indicators and count widths.
#pragma once
#include <cstdint>

class CQRBitMatrix;
// Engine errors (QRCodeEngine.h); the decoder lookups below return them.
enum EQRCodeEngineError : int32_t;

// Error-correction level, in the order of the block records of a version.
enum EQRCodeErrorLevel : int32_t { QR_LEVEL_L = 0, QR_LEVEL_M = 1, QR_LEVEL_Q = 2, QR_LEVEL_H = 3 };

// Segment modes.
enum EQRCodeTypeData : int32_t {
    QRMODE_AUCUN = -1,
    QRMODE_NUMERIC = 0,
    QRMODE_ALPHANUM = 1,
    QRMODE_BYTE = 2,
    QRMODE_KANJI = 3,
    QRMODE_TERMINATOR = 4,
    QRMODE_FNC1_FIRST = 5,
    QRMODE_FNC1_SECOND = 6,
    QRMODE_STRUCTURED_APPEND = 7,
    QRMODE_ECI = 8,
};

struct ECAlign {
    uint8_t n[7];
};
// Error-correction codewords per block, then count and data codewords of the
// two groups of blocks.
struct ECBlocks {
    uint8_t nECParBloc;
    uint8_t nBlocs1;
    uint8_t nDonnees1;
    uint8_t nBlocs2;
    uint8_t nDonnees2;
};

struct stQRVersion {
    int32_t nVersion;
    ECAlign stAlign;
    ECBlocks stBlocs[4];
    stQRVersion() : nVersion(0), stAlign{}, stBlocs{} {}
    stQRVersion(int version, ECAlign align, ECBlocks l, ECBlocks m, ECBlocks q, ECBlocks h);
};

// Filled at load time; index version - 1.
extern stQRVersion _stTabQRVersion[40];

class CQRVersion {
public:
    explicit CQRVersion(int version) { InitFromVersion(version); }
    void InitFromVersion(int version) { m_pst = &_stTabQRVersion[version - 1]; }
    int nGetVersion() const { return m_pst->nVersion; }
    int nGetTotalCodewords() const;
    int nGetTotaleECCodewordsForLevel(EQRCodeErrorLevel level) const;
    int nGetECCodewordsPerBlock(EQRCodeErrorLevel level) const;
    int nGetNumBlocksForLevel(EQRCodeErrorLevel level) const;
    int nGetDimensionForVersion() const { return 17 + 4 * m_pst->nVersion; }
    int nGetAlignementValue(int index) const { return index >= 0 && index < 7 ? m_pst->stAlign.n[index] : 0; }
    int nGetAlignementPatternCenterLength() const;
    const ECBlocks* __pstGetECBlockForLevel(EQRCodeErrorLevel level) const;

    // ---- Lookups of the decoder ----
    // (dimension - 17) / 4 for a dimension of 21 to 177 that is 1 modulo 4;
    // otherwise -3 and *version unchanged.
    static EQRCodeEngineError s_eGetProvisionalVersionForDimension(int* version, int dimension);
    // The version (7 to 40) of 18 bits of version information: the exact
    // pattern, else the nearest within 3 bits (the lowest version on a
    // tie), else the fallback.
    static int s_nDecodeVersionInformation(int bits, int fallback);
    // The 18-bit version information of a version 7 to 40; 0 otherwise.
    static int s_nGetVersionInformation(int version);
    // Number of bit positions in which a and b differ.
    static int s_nNumBitsDiffering(unsigned a, unsigned b);
    // Re-initialises the matrix to the symbol's size and sets every module of
    // the function patterns (finders with separators and format areas,
    // alignment and timing patterns, version blocks from version 7).
    void BuildFunctionPattern(CQRBitMatrix* matrix) const;

private:
    const stQRVersion* m_pst;
};

struct stQRMode {
    EQRCodeTypeData eMode;
    const int* pnLargeurs;  // three count widths, or null
    int nIndicateur;
};

class CQRMode {
public:
    CQRMode();
    bool bSetMode(EQRCodeTypeData mode);
    bool bSetModeFromBits(int bits);
    bool bGetCharacterCountBits(int version, int* bits) const;
    bool bEquals(EQRCodeTypeData mode) const { return m_pst->eMode == mode; }
    int nGetBits() const { return m_pst->nIndicateur; }

private:
    const stQRMode* m_pst;
};
