/*
 * Turns a run of bytes into a finished Aztec module matrix, or returns an error value and leaves
 * the result empty. eEncodeAztecCode drives the rest: it gets the bit stream, picks a size, stuffs
 * the stream into that size's words, appends check words and lays the bits round the core layer by
 * layer. The order matters, because the word length follows from the layer count and the mode
 * message needs the stuffed word count. The helpers share no state, and the drawing ones only
 * darken modules, so the matrix must be cleared first.
 */
#include "barcodes/aztec/AztecCodeEngine.h"

#include <algorithm>
#include <vector>

#include "barcodes/aztec/AztecHighLevelEncoder.h"
#include "barcodes/qr/QRGenericGF.h"

namespace {

constexpr int COUCHES_COMPACT_MAX = 4;
constexpr int COUCHES_MAX = 32;

// The field of each word size: (primitive polynomial, size).
bool s_bGetGF(int nWordSize, int* pnPrimitif) {
    switch (nWordSize) {
    case 4: *pnPrimitif = 19; return true;
    case 6: *pnPrimitif = 67; return true;
    case 8: *pnPrimitif = 301; return true;
    case 10: *pnPrimitif = 1033; return true;
    case 12: *pnPrimitif = 4201; return true;
    default: return false;
    }
}

// The check words of the first nData words, written after them: the
// remainder of the data by the generator (x - a^1) .. (x - a^k), by shift
// register. A field of the call's own: its tables are built here, not
// shared between threads. The largest symbol has some 1660 check words,
// which the field's polynomial objects would divide far more slowly.
void s_EncodeRS(std::vector<int>* pMots, int nData, int nPrimitif, int nWordSize) {
    const CQRGenericGF gf(nPrimitif, 1 << nWordSize, 1);
    // k must be at least 1, since the division reads reste[0]; generateCheckWords ensures it by
    // refusing data that fills every word.
    const size_t k = pMots->size() - static_cast<size_t>(nData);
    const int nOrdre = (1 << nWordSize) - 1;
    // The generator, highest degree first; then the logarithms of its
    // coefficients after the leading 1 (-1 for 0).
    std::vector<int> g(1, 1);
    // Each pass multiplies the generator by (x - a^i), working from the last coefficient back so
    // that g[j - 1] still holds its old value. Subtraction is XOR in these fields, and exponents
    // wrap at nOrdre because a^nOrdre is 1.
    for (size_t i = 1; i <= k; ++i) {
        const int r = gf.nExp(static_cast<int>(i % static_cast<size_t>(nOrdre)));
        g.push_back(0);
        for (size_t j = g.size() - 1; j > 0; --j) g[j] ^= gf.nMultiply(g[j - 1], r);
    }
    std::vector<int> logs(k);
    for (size_t j = 0; j < k; ++j) logs[j] = g[j + 1] ? gf.nLog(g[j + 1]) : -1;
    std::vector<int> reste(k, 0);
    for (size_t i = 0; i < static_cast<size_t>(nData); ++i) {
        // f is the multiple of the generator that cancels the leading term. The register shifts
        // even when f is 0, because the data word is used up all the same.
        const int f = (*pMots)[i] ^ reste[0];
        reste.erase(reste.begin());
        reste.push_back(0);
        if (f == 0) continue;
        const int lf = gf.nLog(f);
        for (size_t j = 0; j < k; ++j)
            if (logs[j] >= 0) reste[j] ^= gf.nExp((lf + logs[j]) % nOrdre);
    }
    std::copy(reste.begin(), reste.end(), pMots->begin() + nData);
}

// Points outside the matrix are dropped. Nothing is ever set back to 0, so patterns that overlap
// merge in any order.
void s_Set(CQRByteMatrix* m, int x, int y) {
    if (x >= 0 && y >= 0 && x < m->nGetWidth() && y < m->nGetHeight()) m->Set(x, y, 1);
}

}  // namespace

// ---- The symbol ----

void CAztecCode::__Reset() {
    // The constructor calls this too, which works because the pointer is initialised to null
    // before the constructor's body runs.
    m_bCompact = 0;
    m_nSize = m_nLayers = m_nCodeWords = -1;
    delete m_pclMatrix;
    m_pclMatrix = nullptr;
}

bool CAztecCode::bIsValid() const {
    return m_nSize > 0 && m_nLayers > 0 && m_nCodeWords > 0 && m_pclMatrix && m_pclMatrix->nGetWidth() > 0 &&
           m_pclMatrix->nGetHeight() > 0;
}

int CAztecCode::nGet(int x, int y) const {
    if (!m_pclMatrix || x < 0 || y < 0 || x >= m_pclMatrix->nGetWidth() || y >= m_pclMatrix->nGetHeight()) return 0;
    return m_pclMatrix->nGet(x, y) == 1;
}

// ---- Levels and errors ----

int CAztecCodeEngine::s_nConvertErrorCode(int nLevel) {
    // A negative level means 33 percent; the others are held between 5 and 95, so 0 gives 5 and 99
    // gives 95.
    if (nLevel < 0) return 33;
    if (nLevel < 5) return 5;
    return nLevel > 95 ? 95 : nLevel;
}

int CAztecCodeEngine::s_nAztecErrToCBError(int nErreur) {
    switch (nErreur) {
    case AZERR_SANS_DONNEES: return 62;
    case AZERR_COUCHES: return 63;
    case AZERR_COUCHES_PLEINES: return 64;
    case AZERR_TROP_LONG: return 65;
    default: return 66;
    }
}

// ---- Words ----

int CAztecCodeEngine::nTotalBitsInLayer(int nLayers, bool bCompact) {
    // One compact layer holds (88 + 16) * 1 = 104 bits, 32 full layers (112 + 512) * 32 = 19968.
    // Bits that do not fill a word are included.
    return ((bCompact ? 88 : 112) + 16 * nLayers) * nLayers;
}

void CAztecCodeEngine::stuffBits(CQRCodeBitArray* pOut, const CQRCodeBitArray& in, int nWordSize) {
    const int n = in.nGetSize();
    // The mask ignores the last bit, so 000001 and 111110 are caught as well: their last bit is
    // repeated in the next word, and a reader can drop it without looking. With 6-bit words,
    // 000000101010 becomes 000001 010101 011111; positions past the end count as 1, so the output
    // is always whole words.
    const int nMasque = (1 << nWordSize) - 2;
    for (int i = 0; i < n; i += nWordSize) {
        int nMot = 0;
        for (int j = 0; j < nWordSize; ++j)
            if (i + j >= n || in.bGet(i + j)) nMot |= 1 << (nWordSize - 1 - j);
        // A word of all 1 or all 0 would read as a reserved word: its last
        // bit is made the opposite and the next word starts on that bit.
        if ((nMot & nMasque) == nMasque) {
            pOut->AppendBits(nMot & nMasque, nWordSize);
            --i;
        } else if ((nMot & nMasque) == 0) {
            pOut->AppendBits(nMot | 1, nWordSize);
            --i;
        } else {
            pOut->AppendBits(nMot, nWordSize);
        }
    }
}

bool CAztecCodeEngine::generateCheckWords(const CQRCodeBitArray& bits, int nTotalBits, int nWordSize,
                                          CQRCodeBitArray* pOut) {
    int nPrimitif = 0;
    if (!s_bGetGF(nWordSize, &nPrimitif)) return false;
    const int nMots = bits.nGetSize() / nWordSize;
    const int nTotal = nTotalBits / nWordSize;
    if (nMots <= 0 || nMots >= nTotal) return false;
    std::vector<int> mots(static_cast<size_t>(nTotal), 0);
    for (int i = 0; i < nMots; ++i) {
        int v = 0;
        for (int j = 0; j < nWordSize; ++j) v = (v << 1) | bits.bGet(i * nWordSize + j);
        mots[static_cast<size_t>(i)] = v;
    }
    s_EncodeRS(&mots, nMots, nPrimitif, nWordSize);
    // The bits left over go in front as zeros, which makes the message exactly nTotalBits long, as
    // the drawing loop expects. 104 bits in 6-bit words give 2 zeros, then 17 words.
    pOut->AppendBits(0, nTotalBits % nWordSize);
    for (int v : mots) pOut->AppendBits(v, nWordSize);
    return true;
}

// Counts are stored less one, so 1 to 4 layers fit 2 bits and 1 to 64 words fit 6: 3 layers and 20
// words give 10 010011. These two 4-bit words gain five check words; the full form has four and
// gains six.
bool CAztecCodeEngine::generateModeMessage(bool bCompact, int nLayers, int nMessageWords, CQRCodeBitArray* pOut) {
    CQRCodeBitArray clMessage;
    if (bCompact) {
        clMessage.AppendBits(nLayers - 1, 2);
        clMessage.AppendBits(nMessageWords - 1, 6);
        return generateCheckWords(clMessage, 28, 4, pOut);
    }
    clMessage.AppendBits(nLayers - 1, 5);
    clMessage.AppendBits(nMessageWords - 1, 11);
    return generateCheckWords(clMessage, 40, 4, pOut);
}

// ---- Drawing ----

void CAztecCodeEngine::drawModeMessage(CQRByteMatrix* pMatrix, bool bCompact, int nSize, const CQRCodeBitArray& m) {
    // With y growing downwards, the bits run clockwise: along the top, down the right, back along
    // the bottom and up the left. The descending indices turn the last two sides round.
    const int c = nSize / 2;
    if (bCompact) {
        for (int i = 0; i < 7; ++i) {
            const int o = c - 3 + i;
            if (m.bGet(i)) s_Set(pMatrix, o, c - 5);
            if (m.bGet(i + 7)) s_Set(pMatrix, c + 5, o);
            if (m.bGet(20 - i)) s_Set(pMatrix, o, c + 5);
            if (m.bGet(27 - i)) s_Set(pMatrix, c - 5, o);
        }
        return;
    }
    for (int i = 0; i < 10; ++i) {
        // i / 5 steps over the centre line, which belongs to the reference grid: i = 4 gives c - 1
        // and i = 5 gives c + 1.
        const int o = c - 5 + i + i / 5;
        if (m.bGet(i)) s_Set(pMatrix, o, c - 7);
        if (m.bGet(i + 10)) s_Set(pMatrix, c + 7, o);
        if (m.bGet(29 - i)) s_Set(pMatrix, o, c + 7);
        if (m.bGet(39 - i)) s_Set(pMatrix, c - 7, o);
    }
}

void CAztecCodeEngine::drawBullsEye(CQRByteMatrix* pMatrix, int c, int s) {
    for (int i = 0; i < s; i += 2)
        for (int j = c - i; j <= c + i; ++j) {
            s_Set(pMatrix, j, c - i);
            s_Set(pMatrix, j, c + i);
            s_Set(pMatrix, c - i, j);
            s_Set(pMatrix, c + i, j);
        }
    // The corners carry three, two, one and no dark modules, clockwise from the top left, which
    // tells a reader how the symbol is turned. They lie at distance s, outside the rings, whose
    // distances are even.
    s_Set(pMatrix, c - s, c - s);
    s_Set(pMatrix, c - s + 1, c - s);
    s_Set(pMatrix, c - s, c - s + 1);
    s_Set(pMatrix, c + s, c - s);
    s_Set(pMatrix, c + s, c - s + 1);
    s_Set(pMatrix, c + s, c + s - 1);
}

// ---- The symbol ----

int CAztecCodeEngine::eEncodeAztecCode(const CKLBIN& bytes, int nPercent, int nLayers, CAztecCode* pOut) {
    pOut->__Reset();
    if (bytes.nGetSize() <= 0) return AZERR_SANS_DONNEES;
    if (nLayers != 0 && (nLayers < -COUCHES_COMPACT_MAX || nLayers > COUCHES_MAX)) return AZERR_COUCHES;
    // Every byte takes at least 2.5 bits (a pair code holds two) and the
    // check words at least 11: a value longer than the largest symbol holds
    // fails before the search, whose work and memory grow with the value.
    if (bytes.nGetSize() > (nTotalBitsInLayer(COUCHES_MAX, false) - 11) * 2 / 5)
        return nLayers != 0 ? AZERR_COUCHES_PLEINES : AZERR_TROP_LONG;
    CQRCodeBitArray bits;
    CAztecHighLevelEncoder().Encode(bytes, &bits);
    // The 11 extra bits also guarantee a check word: stuffed data and usable space are both
    // multiples of a word size of at most 12, so they differ by at least one word. 100 bits at 33
    // percent ask for 33 + 11 = 44 more.
    const int nBitsEC = bits.nGetSize() * nPercent / 100 + 11;
    const int nBitsTotal = bits.nGetSize() + nBitsEC;

    bool bCompact = false;
    int nCouches = 0, nBitsSymbole = 0, nTailleMot = 0;
    CQRCodeBitArray bourres;
    if (nLayers != 0) {
        bCompact = nLayers < 0;
        nCouches = bCompact ? -nLayers : nLayers;
        if (nCouches > (bCompact ? COUCHES_COMPACT_MAX : COUCHES_MAX)) return AZERR_COUCHES;
        nBitsSymbole = nTotalBitsInLayer(nCouches, bCompact);
        nTailleMot = CAztecHighLevelEncoder::nWordSize(nCouches);
        stuffBits(&bourres, bits, nTailleMot);
        const int nUtiles = nBitsSymbole - nBitsSymbole % nTailleMot;
        if (bourres.nGetSize() + nBitsEC > nUtiles) return AZERR_COUCHES_PLEINES;
        if (bCompact && bourres.nGetSize() > nTailleMot * 64) return AZERR_COUCHES_PLEINES;
    } else {
        // Compact with 1 to 4 layers, then full with 4 to 32.
        bool bTrouve = false;
        // Full symbols of 1 to 3 layers are not tried: each is as wide as the compact one with a
        // layer more and holds fewer bits. For one full layer that is 19 modules and 128 bits,
        // against 240 for two compact layers.
        for (int i = 0; i <= COUCHES_MAX && !bTrouve; ++i) {
            bCompact = i <= 3;
            nCouches = bCompact ? i + 1 : i;
            nBitsSymbole = nTotalBitsInLayer(nCouches, bCompact);
            // Stuffing can only lengthen the stream, so a size that fails here needs no stuffing
            // at all.
            if (nBitsTotal > nBitsSymbole) continue;
            if (bourres.nGetSize() == 0 || nTailleMot != CAztecHighLevelEncoder::nWordSize(nCouches)) {
                nTailleMot = CAztecHighLevelEncoder::nWordSize(nCouches);
                bourres.Reset();
                stuffBits(&bourres, bits, nTailleMot);
            }
            const int nUtiles = nBitsSymbole - nBitsSymbole % nTailleMot;
            // The compact mode message counts at most 64 data words.
            if (bCompact && bourres.nGetSize() > nTailleMot * 64) continue;
            bTrouve = bourres.nGetSize() + nBitsEC <= nUtiles;
        }
        if (!bTrouve) return AZERR_TROP_LONG;
    }

    CQRCodeBitArray message;
    if (!generateCheckWords(bourres, nBitsSymbole, nTailleMot, &message)) return AZERR_REED_SOLOMON;
    const int nMotsDonnees = bourres.nGetSize() / nTailleMot;
    CQRCodeBitArray modeMessage;
    if (!generateModeMessage(bCompact, nCouches, nMotsDonnees, &modeMessage)) return AZERR_REED_SOLOMON;

    // The base grid, and its place in the matrix: full symbols insert a
    // reference-grid line every 15 positions from the centre outwards.
    const int nBase = (bCompact ? 11 : 14) + 4 * nCouches;
    std::vector<int> carte(static_cast<size_t>(nBase));
    int nTaille = nBase;
    if (bCompact) {
        for (int i = 0; i < nBase; ++i) carte[static_cast<size_t>(i)] = i;
    } else {
        // One centre line, and a pair for every further 15 positions, so the side is odd and has a
        // true middle. Five layers: nBase = 34, one pair, 34 + 1 + 2 = 37.
        nTaille = nBase + 1 + 2 * ((nBase / 2 - 1) / 15);
        const int nCentreBase = nBase / 2, nCentre = nTaille / 2;
        for (int i = 0; i < nCentreBase; ++i) {
            // d adds the grid lines already crossed. At side 37 the centre is 18: i = 14 maps to 3
            // and 33, i = 15 to 1 and 35, which leaves 2, 18 and 34 free.
            const int d = i + i / 15;
            carte[static_cast<size_t>(nCentreBase - i - 1)] = nCentre - d - 1;
            carte[static_cast<size_t>(nCentreBase + i)] = nCentre + d + 1;
        }
    }
    auto m = [&carte](int i) { return carte[static_cast<size_t>(i)]; };
    auto* pMatrice = new CQRByteMatrix(nTaille, nTaille);
    pMatrice->Clear(0);
    // The symbol owns the matrix from here on; __Reset deletes it.
    pOut->m_pclMatrix = pMatrice;

    for (int i = 0, nDebut = 0; i < nCouches; ++i) {
        // Layers run from the outside in, two modules thick. nLigne is the layer's side less 2, so
        // each corner belongs to one side only: one compact layer has side 15, nLigne 13 and 8 *
        // 13 = 104 bits.
        const int nLigne = (nCouches - i) * 4 + (bCompact ? 9 : 12);
        for (int j = 0; j < nLigne; ++j) {
            const int nColonne = 2 * j;
            // The four sides advance together, each from its own quarter of the layer's bits: down
            // the left, along the bottom, up the right and back along the top.
            for (int k = 0; k < 2; ++k) {
                if (message.bGet(nDebut + nColonne + k)) s_Set(pMatrice, m(2 * i + k), m(2 * i + j));
                if (message.bGet(nDebut + 2 * nLigne + nColonne + k))
                    s_Set(pMatrice, m(2 * i + j), m(nBase - 1 - 2 * i - k));
                if (message.bGet(nDebut + 4 * nLigne + nColonne + k))
                    s_Set(pMatrice, m(nBase - 1 - 2 * i - k), m(nBase - 1 - 2 * i - j));
                if (message.bGet(nDebut + 6 * nLigne + nColonne + k))
                    s_Set(pMatrice, m(nBase - 1 - 2 * i - j), m(2 * i + k));
            }
        }
        nDebut += 8 * nLigne;
    }
    drawModeMessage(pMatrice, bCompact, nTaille, modeMessage);
    const int c = nTaille / 2;
    if (bCompact) {
        drawBullsEye(pMatrice, c, 5);
    } else {
        drawBullsEye(pMatrice, c, 7);
        // i counts base positions and j matrix positions, which include the line itself, hence 15
        // against 16. Starting k at the parity of c darkens modules at even distances from the
        // centre, in step with the rings.
        for (int i = 0, j = 0; i < nBase / 2 - 1; i += 15, j += 16)
            for (int k = c & 1; k < nTaille; k += 2) {
                s_Set(pMatrice, c - j, k);
                s_Set(pMatrice, c + j, k);
                s_Set(pMatrice, k, c - j);
                s_Set(pMatrice, k, c + j);
            }
    }
    // These are filled after the drawing, so bIsValid stays false until the symbol is complete.
    // m_nCodeWords leaves out the check words.
    pOut->m_bCompact = bCompact ? 1 : 0;
    pOut->m_nSize = nTaille;
    pOut->m_nLayers = nCouches;
    pOut->m_nCodeWords = nMotsDonnees;
    return AZERR_OK;
}
