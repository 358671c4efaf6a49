/*
 * Encodes bytes as a complete QR symbol held in a CQRCode. eEncodeQRCode drives the steps: it
 * picks the data mode, packs the payload, finds the smallest version with room, adds header and
 * padding, interleaves the blocks with their error correction, chooses a mask and lays out the
 * matrix. __eInitQRCode stores the version and codeword counts in the CQRCode, and the later steps
 * work from them. The first step that returns an error ends the run.
 */
#include "barcodes/qr/QRCodeEngine.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "barcodes/qr/QRGF256.h"
#include "barcodes/qr/QRMatrixUtil.h"

// ---- The result object ----

void CQRCode::__Reset() {
    m_eErrorLevel = QR_LEVEL_L;
    m_eMode = m_nVersion = m_nNumTotalBytes = m_nNumDataBytes = m_nNumRSBlocks = m_nNumECBytes = -1;
    m_nMatrixWidth = m_nMaskPattern = -1;
    delete m_pclMatrix;
    m_pclMatrix = nullptr;
}

// A change of level discards the symbol and its parameters, since the version and block layout
// depend on the level. Setting the same level again keeps them.
void CQRCode::SetErrorLevel(EQRCodeErrorLevel level) {
    if (level == m_eErrorLevel) return;
    __Reset();
    m_eErrorLevel = level;
}

// Clamps to the range 0 to 3: -2 gives 0 and 9 gives 3.
void CQRCode::SetErrorLevelFromInt(int level) {
    SetErrorLevel(static_cast<EQRCodeErrorLevel>(level < 0 ? 0 : level > 3 ? 3 : level));
}

// The CQRCode keeps ownership of the returned matrix. A new matrix has uninitialised cells and a
// reused one still holds the previous symbol, so the caller must fill it.
CQRByteMatrix* CQRCode::Engine_pclCreateMatrix(int width, int height) {
    if (m_pclMatrix && m_pclMatrix->nGetWidth() == width && m_pclMatrix->nGetHeight() == height) return m_pclMatrix;
    delete m_pclMatrix;
    m_pclMatrix = new CQRByteMatrix(width, height);
    return m_pclMatrix;
}

// Beyond the -1 marks left by __Reset, checks that data and error correction bytes add up to the
// total and that the matrix is a square of the recorded width.
bool CQRCode::bIsValid() const {
    return m_eMode != -1 && m_nVersion != -1 && m_nNumTotalBytes != -1 && m_nNumDataBytes != -1 &&
           m_nNumRSBlocks != -1 && m_nNumECBytes != -1 && m_nMatrixWidth != -1 &&
           CQRMaskUtil::s_bIsValidMaskPattern(m_nMaskPattern) && m_nNumDataBytes + m_nNumECBytes == m_nNumTotalBytes &&
           m_pclMatrix && m_pclMatrix->nGetWidth() == m_nMatrixWidth && m_pclMatrix->nGetHeight() == m_nMatrixWidth;
}

// ---- The engine ----

namespace {
// Values of the alphanumeric set for bytes 0 to 95, -1 outside it.
const int s_nTableAlphaNum[96] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43,  //
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1,  //
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  //
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1,  //
};

// Bar-code errors of the engine errors -34 to -1.
const int s_nErreursCB[34] = {
    49, 48, 47, 46, 45,                                              // -34 .. -30
    44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44,  // -29 .. -12
    44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34,                      // -11 .. -1
};
}  // namespace

int CQRCodeEngine::s_nQRErrToCBError(EQRCodeEngineError error) {
    // Shifts -34..-1 to table indexes 0..33: error -34 gives 49 and error -1 gives 34. A value
    // outside that range gives 44.
    const int i = static_cast<int>(error) + 34;
    return i >= 0 && i < 34 ? s_nErreursCB[i] : 44;
}

int CQRCodeEngine::__nGetAlphaNumericCode(int c) { return c >= 0 && c < 96 ? s_nTableAlphaNum[c] : -1; }

// One byte outside the alphanumeric set settles on byte mode at once. Otherwise a single non-digit
// is enough for alphanumeric: "12" is numeric, "A1" alphanumeric, "a1" byte. An empty payload
// matches neither flag and goes to byte mode.
EQRCodeEngineError CQRCodeEngine::__eCalculeModeFromData(const CKLBIN& payload, EQRCodeTypeData* mode) {
    bool bChiffre = false, bAlpha = false;
    const unsigned char* p = payload.pGetData();
    for (int i = 0, n = payload.nGetSize(); i < n; ++i) {
        const int c = p[i];
        if (c >= '0' && c <= '9') {
            bChiffre = true;
        } else if (__nGetAlphaNumericCode(c) != -1) {
            bAlpha = true;
        } else {
            *mode = QRMODE_BYTE;
            return QRERR_OK;
        }
    }
    *mode = bAlpha ? QRMODE_ALPHANUM : bChiffre ? QRMODE_NUMERIC : QRMODE_BYTE;
    return QRERR_OK;
}

EQRCodeEngineError CQRCodeEngine::__eAppendBytes(const CKLBIN& payload, EQRCodeTypeData mode, CQRCodeBitArray* bits) {
    switch (mode) {
    case QRMODE_NUMERIC: return __eAppendBytes_Numeric(payload, bits);
    case QRMODE_ALPHANUM: return __eAppendBytes_AlphaNum(payload, bits);
    case QRMODE_BYTE: return __eAppendBytes_BYTE8Bits(payload, bits);
    case QRMODE_KANJI: return __eAppendBytes_Kanji(payload, bits);
    default: return QRERR_CARACTERE;
    }
}

// Three digits fit in 10 bits (999 < 1024), two in 7 and one in 4. "12345" becomes 123 on 10 bits
// then 45 on 7, 17 bits in all. The bytes are not checked here: they must all be digits, as
// __eCalculeModeFromData establishes before choosing this mode.
EQRCodeEngineError CQRCodeEngine::__eAppendBytes_Numeric(const CKLBIN& payload, CQRCodeBitArray* bits) {
    const unsigned char* p = payload.pGetData();
    const int n = payload.nGetSize();
    for (int i = 0; i < n;) {
        const int d1 = p[i] - '0';
        if (i + 2 < n) {
            bits->AppendBits(d1 * 100 + (p[i + 1] - '0') * 10 + (p[i + 2] - '0'), 10);
            i += 3;
        } else if (i + 1 < n) {
            bits->AppendBits(d1 * 10 + (p[i + 1] - '0'), 7);
            i += 2;
        } else {
            bits->AppendBits(d1, 4);
            ++i;
        }
    }
    return QRERR_OK;
}

// Two characters share 11 bits, as the largest pair is 44 * 45 + 44 = 2024, below 2048. A last
// single one takes 6. "AB1" gives 10 * 45 + 11 = 461 on 11 bits, then 1 on 6.
EQRCodeEngineError CQRCodeEngine::__eAppendBytes_AlphaNum(const CKLBIN& payload, CQRCodeBitArray* bits) {
    const unsigned char* p = payload.pGetData();
    const int n = payload.nGetSize();
    for (int i = 0; i < n;) {
        const int c1 = __nGetAlphaNumericCode(p[i]);
        if (c1 == -1) return QRERR_CARACTERE;
        if (i + 1 < n) {
            const int c2 = __nGetAlphaNumericCode(p[i + 1]);
            if (c2 == -1) return QRERR_CARACTERE;
            bits->AppendBits(c1 * 45 + c2, 11);
            i += 2;
        } else {
            bits->AppendBits(c1, 6);
            ++i;
        }
    }
    return QRERR_OK;
}

EQRCodeEngineError CQRCodeEngine::__eAppendBytes_BYTE8Bits(const CKLBIN& payload, CQRCodeBitArray* bits) {
    const unsigned char* p = payload.pGetData();
    for (int i = 0, n = payload.nGetSize(); i < n; ++i) bits->AppendBits(p[i], 8);
    return QRERR_OK;
}

// Refuses any payload. The mode selection never asks for Kanji: the lead bytes of double-byte text
// in code page 932 lie outside the alphanumeric table, so such text goes through byte mode.
EQRCodeEngineError CQRCodeEngine::__eAppendBytes_Kanji(const CKLBIN&, CQRCodeBitArray*) { return QRERR_CARACTERE; }

EQRCodeEngineError CQRCodeEngine::__eInitQRCode(int numInputBytes, CQRCode* code) {
    for (int v = 1; v <= 40; ++v) {
        const CQRVersion version(v);
        const int total = version.nGetTotalCodewords();
        const int ec = version.nGetTotaleECCodewordsForLevel(code->m_eErrorLevel);
        const int data = total - ec;
        // The 3 extra bytes make room for the header: 4 bits of mode and at most 16 of character
        // count, 20 bits in all. Version 1 at level L has 26 - 7 = 19 data codewords, so it takes
        // up to 16 packed bytes; 17 move on to version 2.
        if (data >= numInputBytes + 3) {
            code->m_nVersion = v;
            code->m_nNumTotalBytes = total;
            code->m_nNumDataBytes = data;
            code->m_nNumRSBlocks = version.nGetNumBlocksForLevel(code->m_eErrorLevel);
            code->m_nNumECBytes = ec;
            code->m_nMatrixWidth = version.nGetDimensionForVersion();
            return QRERR_OK;
        }
    }
    return QRERR_TROP_LONG;
}

EQRCodeEngineError CQRCodeEngine::__eAppendModeInfo(EQRCodeTypeData mode, CQRCodeBitArray* bits) {
    CQRMode m;
    if (!m.bSetMode(mode) || mode == QRMODE_AUCUN) return QRERR_CARACTERE;
    bits->AppendBits(m.nGetBits(), 4);
    return QRERR_OK;
}

// The width of the count field depends on both mode and version, so the version must be known
// before the header is written. In byte mode it is 8 bits up to version 9 and 16 from version 10.
EQRCodeEngineError CQRCodeEngine::__eAppendLengthInfo(int numLetters, int version, EQRCodeTypeData mode,
                                                      CQRCodeBitArray* bits) {
    CQRMode m;
    int nLargeur = 0;
    if (!m.bSetMode(mode) || !m.bGetCharacterCountBits(version, &nLargeur)) return QRERR_CARACTERE;
    bits->AppendBits(numLetters, nLargeur);
    return QRERR_OK;
}

// Fills the data up to exactly numDataBytes, the length the interleaving demands. With 19 data
// bytes, "HELLO" holds 4 + 9 + 28 = 41 bits; the terminator makes 45, alignment 48, and 13 pad
// bytes follow, alternating from 0xEC.
EQRCodeEngineError CQRCodeEngine::__eTerminateBits(int numDataBytes, CQRCodeBitArray* bits) {
    const int capacity = numDataBytes * 8;
    if (bits->nGetSize() > capacity) return QRERR_CAPACITE;
    // The terminator is cut short when fewer than 4 bits remain. The alignment after it cannot
    // pass the capacity, which is a whole number of bytes.
    for (int i = 0; i < 4 && bits->nGetSize() < capacity; ++i) bits->AppendBit(0);
    while (bits->nGetSize() % 8 != 0) bits->AppendBit(0);
    const int nPad = numDataBytes - bits->nGetSizeInBytes();
    for (int i = 0; i < nPad; ++i) bits->AppendBits(i % 2 == 0 ? 0xEC : 0x11, 8);
    return QRERR_OK;
}

EQRCodeEngineError CQRCodeEngine::__eGetNumDataBytesAndNumECBytesForBlockID(int numTotalBytes, int numDataBytes,
                                                                            int numRSBlocks, int blockID,
                                                                            int* numDataBytesInBlock,
                                                                            int* numECBytesInBlock) {
    // For a blockID of 0 or more, this also stops a block count of 0 before the divisions below.
    if (blockID >= numRSBlocks) return QRERR_BLOC;
    // The remainder gives the number of long blocks, which hold one more data byte and come after
    // the short ones. For 134 codewords, 62 of them data, in 4 blocks: 2 short blocks of 15 data
    // bytes and 2 long ones of 16, each with 18 error correction bytes.
    const int longs = numTotalBytes % numRSBlocks;
    const int courts = numRSBlocks - longs;
    const int t = numTotalBytes / numRSBlocks;
    const int d = numDataBytes / numRSBlocks;
    const int dLong = d + 1;
    const int ecCourt = t - d, ecLong = (t + 1) - dLong;
    if (ecCourt != ecLong) return QRERR_EC_BLOCS;
    if (numTotalBytes != courts * t + longs * (t + 1)) return QRERR_TOTAL_BLOCS;
    if (blockID < courts) {
        *numDataBytesInBlock = d;
        *numECBytesInBlock = ecCourt;
    } else {
        *numDataBytesInBlock = dLong;
        *numECBytesInBlock = ecLong;
    }
    return QRERR_OK;
}

// Cuts the data into consecutive blocks, computes the error correction of each, then emits all
// data bytes followed by all error correction bytes, both taken in turn from the blocks.
EQRCodeEngineError CQRCodeEngine::__eInterleaveWithECBytes(const CQRCodeBitArray& bits, int numTotalBytes,
                                                           int numDataBytes, int numRSBlocks, CQRCodeBitArray* result) {
    if (bits.nGetSizeInBytes() != numDataBytes) return QRERR_LONGUEUR_BITS;
    CQRReedSolomonEncoder encodeur(PRIMITIVE_QR);
    struct CQRBlockPair {
        CKLBIN data, ec;
    };
    std::vector<CQRBlockPair> blocs(static_cast<size_t>(numRSBlocks > 0 ? numRSBlocks : 0));
    int offset = 0, maxData = 0, maxEC = 0;
    for (int i = 0; i < numRSBlocks; ++i) {
        int nData = 0, nEC = 0;
        if (const EQRCodeEngineError e =
                __eGetNumDataBytesAndNumECBytesForBlockID(numTotalBytes, numDataBytes, numRSBlocks, i, &nData, &nEC))
            return e;
        CKLBIN data;
        bits.ToBytes(8 * offset, &data, 0, nData);
        // The data followed by room for the error-correction bytes.
        CKLBIN tout;
        bits.ToBytes(8 * offset, &tout, 0, nData + nEC);
        unsigned char* p = tout.pGetBuffer();
        // ToBytes has filled this tail with whatever bits follow, such as the start of the next
        // block, so it is cleared before encoding. The error correction is read from the same
        // place afterwards.
        for (int k = nData; k < nData + nEC; ++k) p[k] = 0;
        // A block that cannot be encoded would keep no error correction:
        // the symbol would be reported as built while unreadable.
        if (!encodeur.bEncode(&tout, nEC)) return QRERR_REED_SOLOMON;
        CKLBIN ec(tout.pGetData() + nData, nEC);
        if (nData > maxData) maxData = nData;
        if (nEC > maxEC) maxEC = nEC;
        blocs[i].data = data;
        blocs[i].ec = ec;
        offset += nData;
    }
    // The blocks must use up the data exactly, with no byte dropped or read twice.
    if (offset != numDataBytes || (numRSBlocks <= 0 && numDataBytes != 0)) return QRERR_SOMME_BLOCS;
    // Takes byte i of each block before byte i + 1 of any. With blocks of 15, 15, 16 and 16 bytes,
    // the last round finds a byte only in the two long ones.
    for (int i = 0; i < maxData; ++i)
        for (const CQRBlockPair& b : blocs)
            if (i < b.data.nGetSize()) result->AppendBits(b.data.pGetData()[i], 8);
    for (int i = 0; i < maxEC; ++i)
        for (const CQRBlockPair& b : blocs)
            if (i < b.ec.nGetSize()) result->AppendBits(b.ec.pGetData()[i], 8);
    return QRERR_OK;
}

int CQRCodeEngine::__nCalculateMaskPenalty(const CQRByteMatrix& matrix) {
    const CQRMaskUtil m(&matrix);
    return m.nApplyMaskPenaltyRule1() + m.nApplyMaskPenaltyRule2() + m.nApplyMaskPenaltyRule3() +
           m.nApplyMaskPenaltyRule4();
}

int CQRCodeEngine::__nChooseMaskPattern(const CQRCodeBitArray& bits, EQRCodeErrorLevel level, int version) {
    const int w = 17 + 4 * version;
    // The symbol is laid out once with its data unmasked, and each mask
    // scored on bit sets of its rows and columns: those of the unmasked
    // symbol with the mask's pattern flipped over the data modules, and the
    // mask's own type information, as a layout with that mask would hold.
    // A mask's pattern along a line depends on the line's number modulo 12
    // alone (its terms are modulo 2, 3 and, for (y / 2 + x / 3) % 2, 4).
    CQRByteMatrix base(w, w), motifs(w, w);
    CQRMatrixUtil(&base).BuildMatrix(bits, level, version, -1);
    CQRMatrixUtil ecrivain(&motifs);
    // The type information goes alone onto the empty grid, so that the cells no longer at -1 are
    // exactly its own and can be listed. The other function patterns come after that, and what is
    // still -1 then is a data module.
    motifs.Clear(-1);
    ecrivain.__embedTypeInfo(level, 0);
    // The modules of the type information (the same places whatever the mask).
    std::vector<std::pair<int, int>> tabType;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            if (motifs.nGet(x, y) != -1) tabType.emplace_back(x, y);
    ecrivain.__embedBasicPatterns(version);
    ecrivain.__maybeEmbedVersionInfo(version);
    CQRMaskUtil penalites(w, w);
    const int nMots = penalites.nMots();
    // Per line (rows, then columns): the unmasked dark modules and the data
    // modules.
    std::vector<uint64_t> tabSombres(static_cast<size_t>(2 * w) * nMots, 0), tabDonnees(tabSombres.size(), 0);
    auto place = [&](std::vector<uint64_t>& tab, bool bRows, int nLigne, int nBit) {
        tab[(static_cast<size_t>(bRows ? 0 : w) + nLigne) * nMots + nBit / 64] |= uint64_t{1} << (nBit % 64);
    };
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            if (base.nGet(x, y) == 1) place(tabSombres, true, y, x), place(tabSombres, false, x, y);
            if (motifs.nGet(x, y) == -1) place(tabDonnees, true, y, x), place(tabDonnees, false, x, y);
        }
    // Each mask's patterns, rows (0-11) then columns (12-23), for every
    // width up to version 40's, made once.
    static const auto s_tabMotifs = [] {
        // Three words of 64 bits hold the 177 modules of the widest line (17 + 4 * 40). Smaller
        // symbols use the start of the same patterns.
        std::array<std::array<std::array<uint64_t, 3>, 24>, 8> tab{};
        for (int nMasque = 0; nMasque < 8; ++nMasque)
            for (int r = 0; r < 12; ++r)
                for (int j = 0; j < 177; ++j) {
                    if (CQRMaskUtil::s_bGetDataMaskBit(nMasque, j, r)) tab[nMasque][r][j / 64] |= uint64_t{1} << (j % 64);
                    if (CQRMaskUtil::s_bGetDataMaskBit(nMasque, r, j)) tab[nMasque][12 + r][j / 64] |= uint64_t{1} << (j % 64);
                }
        return tab;
    }();
    std::vector<uint64_t> tabMasque(tabSombres.size());
    int best = -1, bestPenalty = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        const auto& tabMotif = s_tabMotifs[mask];
        // The grid now serves as scratch space: only the cells listed in tabType are read back
        // from it.
        motifs.Clear(0);
        ecrivain.__embedTypeInfo(level, mask);
        for (int l = 0; l < 2 * w; ++l) {
            const size_t n = static_cast<size_t>(l) * nMots;
            // Selects the pattern by line number modulo 12 within its half. For w = 25, l = 40 is
            // column 15, so the index is 12 + 15 % 12 = 15.
            const auto& motif = tabMotif[(l < w ? 0 : 12) + (l % w) % 12];
            // The data bits limit the flip to data modules, so finder, timing and other function
            // patterns keep their values.
            for (int m = 0; m < nMots; ++m) tabMasque[n + m] = tabSombres[n + m] ^ (tabDonnees[n + m] & motif[m]);
        }
        // The type information differs from mask to mask, so each of its bits is written outright,
        // dark or light, in both the row and the column copy. Updating one alone would make the
        // two views disagree when scored.
        for (auto [x, y] : tabType) {
            const bool bSombre = motifs.nGet(x, y) == 1;
            for (auto [nLigne, nBit] : {std::pair{y, x}, std::pair{w + x, y}}) {
                uint64_t& mot = tabMasque[static_cast<size_t>(nLigne) * nMots + nBit / 64];
                const uint64_t b = uint64_t{1} << (nBit % 64);
                mot = bSombre ? mot | b : mot & ~b;
            }
        }
        for (int l = 0; l < 2 * w; ++l) penalites.PoseLigne(l < w, l % w, &tabMasque[static_cast<size_t>(l) * nMots]);
        const int penalty = penalites.nPenalite();
        // The strict comparison keeps the lowest mask number when penalties are equal.
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            best = mask;
        }
    }
    return best;
}

// The error level must already be set in the CQRCode, as it decides the version and the blocks. A
// null buffer is refused, while an empty payload with a buffer is encoded with a count of 0. On an
// error, the fields filled so far keep their values.
EQRCodeEngineError CQRCodeEngine::eEncodeQRCode(const CKLBIN& payload, CQRCode* code) {
    if (!payload.pGetData()) return QRERR_SANS_CONTENU;
    EQRCodeTypeData mode = QRMODE_BYTE;
    if (const EQRCodeEngineError e = __eCalculeModeFromData(payload, &mode)) return e;
    code->m_eMode = mode;
    CQRCodeBitArray donnees;
    if (const EQRCodeEngineError e = __eAppendBytes(payload, mode, &donnees)) return e;
    // The size is that of the packed data, not of the text, so the version search sees what the
    // symbol must really hold.
    const int numInputBytes = donnees.nGetSizeInBytes();
    if (const EQRCodeEngineError e = __eInitQRCode(numInputBytes, code)) return e;
    CQRCodeBitArray bits;
    if (const EQRCodeEngineError e = __eAppendModeInfo(mode, &bits)) return e;
    // The header counts characters, not packed bytes: "12345" packs into 17 bits, so 3 bytes, but
    // its count is 5. In byte mode the two are equal.
    const int numLetters = mode == QRMODE_BYTE ? numInputBytes : payload.nGetSize();
    if (const EQRCodeEngineError e = __eAppendLengthInfo(numLetters, code->m_nVersion, mode, &bits)) return e;
    bits.AppendQRCodeBitArray(donnees);
    if (const EQRCodeEngineError e = __eTerminateBits(code->m_nNumDataBytes, &bits)) return e;
    CQRCodeBitArray final;
    if (const EQRCodeEngineError e = __eInterleaveWithECBytes(bits, code->m_nNumTotalBytes, code->m_nNumDataBytes,
                                                              code->m_nNumRSBlocks, &final))
        return e;
    // The mask is chosen on the final interleaved codewords, as its score depends on where each
    // bit lands; only then is the real matrix built with it.
    code->m_nMaskPattern = __nChooseMaskPattern(final, code->m_eErrorLevel, code->m_nVersion);
    CQRByteMatrix* matrix = code->Engine_pclCreateMatrix(code->m_nMatrixWidth, code->m_nMatrixWidth);
    CQRMatrixUtil(matrix).BuildMatrix(final, code->m_eErrorLevel, code->m_nVersion, code->m_nMaskPattern);
    return code->bIsValid() ? QRERR_OK : QRERR_INVALIDE;
}
