/*
 * Turns the grey pixels of a source into a matrix in which dark pixels are set. The global path
 * builds a 32-bucket histogram from a few rows, picks one level from it and compares the whole
 * picture with that level. The hybrid path first works out a level for every 8 x 8 block, then
 * thresholds each block with the mean of the levels around it, and hands small pictures to the
 * global path. Both fill the matrix last, after the steps that can return an error.
 */
#include "barcodes/qrlecture/QRBinarizer.h"

#include <algorithm>
#include <cstring>
#include <memory>

CQRBinarizer::CQRBinarizer(CQRLuminanceSource* source) : m_pclSource(source) {
    if (m_pclSource) m_pclSource->AddRef();
}

CQRBinarizer::~CQRBinarizer() {
    if (m_pclSource) m_pclSource->dwRelease();
}

CQRGlobalHistogramBinarizer::~CQRGlobalHistogramBinarizer() { delete[] m_pnBuckets; }

// Allocates the buckets on first use and zeroes them on each call, so a second picture does not
// add to the counts of the first.
void CQRGlobalHistogramBinarizer::__InitArrays(int) {
    if (!m_pnBuckets) m_pnBuckets = new int[32];
    std::memset(m_pnBuckets, 0, 32 * sizeof(int));
}

// Works on buckets of 8 grey levels, and the result is the lower bound of the chosen bucket. With
// 100 pixels in bucket 4, 60 in bucket 25 and the rest empty, the score in the valley loop peaks
// at x = 18 (14 * 14 * 7 * 100), so the level is 18 << 3 = 144.
EQRCodeEngineError CQRGlobalHistogramBinarizer::__eEstimateBlackPoint(const int* buckets, int* level) {
    int nPremier = 0, nMaxCompte = 0;
    for (int x = 0; x < 32; ++x) {
        if (buckets[x] > nMaxCompte) {
            nPremier = x;
            nMaxCompte = buckets[x];
        }
    }
    int nSecond = 0;
    int64_t nMeilleur = 0;
    // The second peak is weighted by its squared distance from the first, otherwise a direct
    // neighbour of the highest bucket would often win.
    for (int x = 0; x < 32; ++x) {
        const int64_t d = x - nPremier;
        const int64_t nScore = static_cast<int64_t>(buckets[x]) * d * d;
        if (nScore > nMeilleur) {
            nSecond = x;
            nMeilleur = nScore;
        }
    }
    // From here nPremier is the darker peak, which the valley search relies on; nMaxCompte stays
    // the highest count whichever side it came from.
    if (nPremier > nSecond) std::swap(nPremier, nSecond);
    if (nSecond - nPremier <= 2) return QRERR_POINT_NOIR;
    int nVallee = nSecond - 1;
    int64_t nMeilleurVallee = -1;
    for (int x = nSecond - 1; x > nPremier; --x) {
        const int64_t d = x - nPremier;
        const int64_t nScore = d * d * (nSecond - x) * (nMaxCompte - buckets[x]);
        if (nScore > nMeilleurVallee) {
            nVallee = x;
            nMeilleurVallee = nScore;
        }
    }
    *level = nVallee << 3;
    return QRERR_OK;
}

EQRCodeEngineError CQRGlobalHistogramBinarizer::veGetBlackMatrix(CQRBitMatrix* matrix) {
    if (!m_pclSource || !m_pclSource->vpbyGetMatrix()) return QRERR_NON_TROUVE;
    const int w = m_pclSource->vnGetWidth(), h = m_pclSource->vnGetHeight();
    __InitArrays(w);
    // Samples the rows at 1/5 to 4/5 of the height and only the middle three fifths of each, which
    // keeps the borders out of the histogram. A height of 100 gives rows 20, 40, 60 and 80.
    for (int k = 1; k < 5; ++k) {
        const unsigned char* pRow = m_pclSource->vpbyGetRow(static_cast<int>(static_cast<int64_t>(h) * k / 5));
        if (!pRow) continue;
        const int nFin = static_cast<int>(static_cast<int64_t>(w) * 4 / 5);
        for (int x = w / 5; x < nFin; ++x) m_pnBuckets[pRow[x] >> 3]++;
    }
    int nNoir = 0;
    const EQRCodeEngineError e = __eEstimateBlackPoint(m_pnBuckets, &nNoir);
    if (e != QRERR_OK) return e;
    matrix->__ReInit(w, h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* pRow = m_pclSource->vpbyGetRow(y);
        for (int x = 0; x < w; ++x)
            if (pRow[x] < nNoir) matrix->Set(x, y);
    }
    return QRERR_OK;
}

// ---- Hybrid ----

namespace {
constexpr int BLOC = 8;
// Forty pixels make five blocks, the least that the 5 x 5 window of block levels needs.
constexpr int MIN_DIMENSION = 40;
constexpr int MIN_DYNAMIC_RANGE = 24;
int nClamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

void CQRHybridBinarizer::__CalculateBlackPoints(int* levels, const unsigned char* grey, int blockColumns,
                                                int blockRows, int width, int height) {
    for (int y = 0; y < blockRows; ++y) {
        // A last block that would stick out is moved back inside, so it overlaps its neighbour:
        // with a height of 100, block row 12 starts at 92 and not at 96. Both sides must be at
        // least 8.
        const int top = std::min(y * BLOC, height - BLOC);
        for (int x = 0; x < blockColumns; ++x) {
            const int left = std::min(x * BLOC, width - BLOC);
            int nSomme = 0, nMin = 255, nMax = 0;
            for (int yy = 0; yy < BLOC; ++yy) {
                const unsigned char* p = grey + static_cast<size_t>(top + yy) * width + left;
                for (int xx = 0; xx < BLOC; ++xx) {
                    const int v = p[xx];
                    nSomme += v;
                    nMin = std::min(nMin, v);
                    nMax = std::max(nMax, v);
                }
            }
            int nMoyenne;
            // A block with contrast gets its mean (sum of 64 pixels >> 6). A flat one is taken as
            // light and gets half its minimum: values 200 to 210 give 100, below all its pixels.
            // An all-zero block gets 1, because nothing is smaller than a level of 0.
            if (nMax - nMin > MIN_DYNAMIC_RANGE)
                nMoyenne = nSomme >> 6;
            else
                nMoyenne = nMax == 0 ? 1 : nMin >> 1;
            levels[y * blockColumns + x] = nMoyenne;
        }
    }
}

// Only sets pixels and never clears them, so a pixel in two overlapping blocks ends up dark if
// either threshold says so.
void CQRHybridBinarizer::__Threshold8x8Block(const unsigned char* grey, int left, int top, int threshold,
                                             int rowLength, CQRBitMatrix* matrix) {
    for (int y = 0; y < BLOC; ++y) {
        const unsigned char* p = grey + static_cast<size_t>(top + y) * rowLength + left;
        for (int x = 0; x < BLOC; ++x)
            if (p[x] < threshold) matrix->Set(left + x, top + y);
    }
}

void CQRHybridBinarizer::__CalculateThresholdForBlock(const unsigned char* grey, int blockColumns, int blockRows,
                                                      int width, int height, const int* levels,
                                                      CQRBitMatrix* matrix) {
    for (int y = 0; y < blockRows; ++y) {
        const int top = std::min(y * BLOC, height - BLOC);
        // Keeps the window inside the grid: blocks near an edge use the window of the nearest
        // block that has two neighbours on each side.
        const int cy = nClamp(y, 2, blockRows - 3);
        for (int x = 0; x < blockColumns; ++x) {
            const int left = std::min(x * BLOC, width - BLOC);
            const int cx = nClamp(x, 2, blockColumns - 3);
            int nSomme = 0;
            for (int z = -2; z <= 2; ++z) {
                const int* p = levels + (cy + z) * blockColumns;
                nSomme += p[cx - 2] + p[cx - 1] + p[cx] + p[cx + 1] + p[cx + 2];
            }
            __Threshold8x8Block(grey, left, top, nSomme / 25, width, matrix);
        }
    }
}

EQRCodeEngineError CQRHybridBinarizer::veGetBlackMatrix(CQRBitMatrix* matrix) {
    if (!m_pclSource || !m_pclSource->vpbyGetMatrix()) return QRERR_NON_TROUVE;
    const int w = m_pclSource->vnGetWidth(), h = m_pclSource->vnGetHeight();
    if (w < MIN_DIMENSION || h < MIN_DIMENSION) return CQRGlobalHistogramBinarizer::veGetBlackMatrix(matrix);
    const unsigned char* grey = m_pclSource->vpbyGetMatrix();
    const int nColonnes = (w + BLOC - 1) / BLOC, nLignes = (h + BLOC - 1) / BLOC;
    std::unique_ptr<int[]> pnNiveaux(new int[static_cast<size_t>(nColonnes) * nLignes]);
    __CalculateBlackPoints(pnNiveaux.get(), grey, nColonnes, nLignes, w, h);
    matrix->__ReInit(w, h);
    // Needs the levels of all blocks beforehand, since each window also looks at blocks to the
    // right and below.
    __CalculateThresholdForBlock(grey, nColonnes, nLignes, w, h, pnNiveaux.get(), matrix);
    return QRERR_OK;
}

// ---- Bitmap ----

void CQRBinaryBitmap::SetBinarizer(CQRBinarizer* binarizer) {
    // Setting the same binariser again must stop here: releasing it first could destroy the object
    // that is about to be kept.
    if (binarizer == m_pclBinarizer) return;
    if (m_pclBinarizer) m_pclBinarizer->dwRelease();
    m_pclBinarizer = binarizer;
    if (m_pclBinarizer) m_pclBinarizer->AddRef();
}
