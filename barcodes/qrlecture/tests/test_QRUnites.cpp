// The stages of the QR decoder one by one, on small hand-made inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "barcodes/qr/QRCodeBitArray.h"
#include "barcodes/qr/QRMatrixUtil.h"
#include "barcodes/qrlecture/QRBitMatrixParser.h"
#include "barcodes/qrlecture/QRDecodedBitStreamParser.h"
#include "barcodes/qrlecture/QRDetector.h"
#include "barcodes/qrlecture/QRReedSolomonDecoder.h"
#include "barcodes/qrlecture/tests/QREssai.h"

using namespace qressai;

namespace {

class QRUnites : public CFixtureQR {};

// A counted object made for one test and released at its end.
template <class T>
struct SRef {
    T* p;
    explicit SRef(T* q) : p(q) { p->AddRef(); }
    ~SRef() { p->dwRelease(); }
    T* operator->() const { return p; }
};

// The black matrix of a grey picture by one binariser.
std::string sNoir(bool bHybride, const std::vector<unsigned char>& aby, int w, int h, EQRCodeEngineError* pe) {
    SRef<CQRGreyLuminanceSource> src(new CQRGreyLuminanceSource(aby.data(), w, h));
    CQRBitMatrix m;
    if (bHybride) {
        SRef<CQRHybridBinarizer> b(new CQRHybridBinarizer(src.p));
        *pe = b->veGetBlackMatrix(&m);
    } else {
        SRef<CQRGlobalHistogramBinarizer> b(new CQRGlobalHistogramBinarizer(src.p));
        *pe = b->veGetBlackMatrix(&m);
    }
    std::string s;
    for (int y = 0; y < m.nGetHeight(); ++y)
        for (int x = 0; x < m.nGetWidth(); ++x) s += m.bGet(x, y) ? '1' : '0';
    return s;
}

CKLBIN clBits(const CQRCodeBitArray& bits) {
    CKLBIN b;
    bits.ToBytes(0, &b, 0, bits.nGetSizeInBytes());
    return b;
}

}  // namespace

// ---- Bit matrix ----

TEST_F(QRUnites, MatriceBornesEtRegions) {
    CQRBitMatrix m(40, 3);
    EXPECT_EQ(m.nGetRowSize(), 2);
    m.Set(39, 2);
    m.Set(40, 0);   // outside: nothing
    m.Set(-1, 0);
    m.Flip(0, 3);
    EXPECT_TRUE(m.bGet(39, 2));
    EXPECT_FALSE(m.bGet(40, 2));
    EXPECT_FALSE(m.bGet(-1, -1));
    EXPECT_FALSE(m.bGet(0, 3));
    m.SetRegion(30, 0, 11, 1);  // sticks out by one column: nothing set
    m.SetRegion(-1, 0, 2, 1);
    m.SetRegion(0, 0, 0, 1);
    int n = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 40; ++x) n += m.bGet(x, y);
    EXPECT_EQ(n, 1);
    m.SetRegion(30, 0, 10, 2);
    EXPECT_TRUE(m.bGet(30, 0) && m.bGet(39, 1) && !m.bGet(29, 0) && !m.bGet(30, 2));
    CQRBitMatrix c;
    c.CopyFrom(&m);
    EXPECT_EQ(c.nGetWidth(), 40);
    EXPECT_TRUE(c.bGet(39, 2) && c.bGet(35, 1));
}

// ---- Binarisers ----

// Uniform pictures and the 40-pixel limit of the hybrid binariser.
TEST_F(QRUnites, BinarisationUniformeEtTaille) {
    struct Cas {
        int w, h, gris;
        bool bHybride;
        EQRCodeEngineError e;
        char cAttendu;  // every pixel of the matrix
    } cas[] = {
        {40, 40, 100, true, QRERR_OK, '0'},         // blocks: half of 100 as black point
        {40, 40, 0, true, QRERR_OK, '1'},           // all-black blocks count as black
        {39, 40, 100, true, QRERR_OK, '0'},        // global method: peaks at buckets 12 and 0
        {39, 40, 20, true, QRERR_POINT_NOIR, 0},   // peaks 2 buckets apart
        {40, 39, 0, true, QRERR_POINT_NOIR, 0},
        {40, 40, 100, false, QRERR_OK, '0'},
        {40, 40, 23, false, QRERR_POINT_NOIR, 0},
        {40, 40, 24, false, QRERR_OK, '0'},        // bucket 3: three apart
    };
    for (const Cas& c : cas) {
        EQRCodeEngineError e;
        const std::string s = sNoir(c.bHybride, std::vector<unsigned char>(c.w * c.h, c.gris), c.w, c.h, &e);
        EXPECT_EQ(e, c.e) << c.w << "x" << c.h << " " << c.gris;
        if (c.cAttendu) EXPECT_EQ(s, std::string(c.w * c.h, c.cAttendu));
    }
}

// A block of contrast 24 has no contrast (its black point is half its
// minimum); 25 uses the average, so the darker pixels turn black.
TEST_F(QRUnites, ContrasteDUnBloc) {
    for (int nContraste : {24, 25}) {
        std::vector<unsigned char> aby(40 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) aby[y * 40 + x] = static_cast<unsigned char>(((x + y) & 1) ? 100 + nContraste : 100);
        EQRCodeEngineError e;
        const std::string s = sNoir(true, aby, 40, 40, &e);
        EXPECT_EQ(e, QRERR_OK);
        EXPECT_EQ(std::count(s.begin(), s.end(), '1'), nContraste == 24 ? 0 : 800) << nContraste;
    }
}

// Grey values 0 and 255 only: peaks at buckets 0 and 31, black point between;
// a width not a multiple of 8 has its last block overlapping the previous one.
TEST_F(QRUnites, DeuxPicsEtDernierBloc) {
    const int w = 45, h = 41;
    std::vector<unsigned char> aby(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) aby[y * w + x] = ((x / 3 + y / 5) % 3 == 0) ? 0 : 255;
    std::string sAttendu;
    for (unsigned char g : aby) sAttendu += g == 0 ? '1' : '0';
    for (bool b : {false, true}) {
        EQRCodeEngineError e;
        EXPECT_EQ(sNoir(b, aby, w, h, &e), sAttendu) << b;
        EXPECT_EQ(e, QRERR_OK);
    }
    int buckets[32] = {};
    buckets[0] = 10;
    buckets[31] = 30;
    int nNoir = -1;
    EXPECT_EQ(CQRGlobalHistogramBinarizer::__eEstimateBlackPoint(buckets, &nNoir), QRERR_OK);
    EXPECT_GT(nNoir, 0);
    EXPECT_LT(nNoir, 248);
    buckets[31] = 0;
    buckets[2] = 30;  // peaks two buckets apart
    EXPECT_EQ(CQRGlobalHistogramBinarizer::__eEstimateBlackPoint(buckets, &nNoir), QRERR_POINT_NOIR);
}

// ---- Finder patterns ----

TEST_F(QRUnites, RapportDesMotifs) {
    struct Cas {
        int c[5];
        bool b;
    } cas[] = {
        {{1, 1, 3, 1, 1}, true},  {{2, 2, 6, 2, 2}, true},  {{1, 1, 3, 1, 0}, false}, {{1, 1, 2, 1, 1}, false},
        {{1, 2, 3, 1, 1}, false}, {{3, 3, 8, 3, 4}, true},  {{3, 3, 3, 3, 3}, false}, {{0, 1, 3, 1, 1}, false},
    };
    for (const Cas& c : cas) EXPECT_EQ(CQRFinderPatternFinder::__bFoundPatternCross(c.c), c.b) << c.c[0] << c.c[1] << c.c[2];
}

// Three centres in any order come out bottom-left, top-left, top-right; the
// mirrored arrangement swaps bottom-left and top-right.
TEST_F(QRUnites, OrdreDesMotifs) {
    const CQRFinderPattern bl{10, 90, 1, 1}, tl{10, 10, 1, 1}, tr{90, 10, 1, 1};
    const CQRFinderPattern ordres[6][3] = {{bl, tl, tr}, {bl, tr, tl}, {tl, bl, tr}, {tl, tr, bl}, {tr, bl, tl}, {tr, tl, bl}};
    for (const auto& o : ordres) {
        CQRFinderPatternInfo info{o[0], o[1], o[2]};
        info.OrderBestPatterns();
        EXPECT_EQ(info.clBottomLeft.y, 90);
        EXPECT_EQ(info.clTopLeft.x, 10);
        EXPECT_EQ(info.clTopLeft.y, 10);
        EXPECT_EQ(info.clTopRight.x, 90);
    }
    // Mirrored picture: the top-right pattern is now on the left.
    CQRFinderPatternInfo info{CQRFinderPattern{90, 90, 1, 1}, CQRFinderPattern{90, 10, 1, 1}, CQRFinderPattern{10, 10, 1, 1}};
    info.OrderBestPatterns();
    EXPECT_EQ(info.clBottomLeft.x, 10);
    EXPECT_EQ(info.clTopRight.y, 90);
}

// ---- Detector ----

// Dimensions from the distance of the finder centres (module size 1).
TEST_F(QRUnites, DimensionEtVersionProvisoire) {
    struct Cas {
        int nDistance;  // modules between centres
        EQRCodeEngineError e;
        int nDimension;
    } cas[] = {{14, QRERR_OK, 21}, {12, QRERR_NON_TROUVE, 0}, {13, QRERR_OK, 21}, {15, QRERR_OK, 21},
               {18, QRERR_OK, 25}, {170, QRERR_OK, 177}};
    for (const Cas& c : cas) {
        int d = 0;
        const float f = static_cast<float>(c.nDistance);
        EXPECT_EQ(CQRDetector::__eComputeDimension(&d, {0, 0}, {f, 0}, {0, f}, 1.0f), c.e) << c.nDistance;
        if (c.e == QRERR_OK) EXPECT_EQ(d, c.nDimension) << c.nDistance;
    }
    int d = 0;
    EXPECT_EQ(CQRDetector::__eComputeDimension(&d, {0, 0}, {1e30f, 0}, {0, 1e30f}, 1.0f), QRERR_TROP_LONG);
    EXPECT_EQ(CQRDetector::__eComputeDimension(&d, {0, 0}, {std::numeric_limits<float>::infinity(), 0}, {0, 1}, 1.0f),
              QRERR_NON_TROUVE);
    struct CasV {
        int nDimension, nVersion;
    } casv[] = {{21, 1}, {25, 2}, {177, 40}, {20, 0}, {22, 0}, {181, 0}, {17, 0}, {-3, 0}};
    for (const CasV& c : casv) {
        int v = 0;
        EXPECT_EQ(CQRVersion::s_eGetProvisionalVersionForDimension(&v, c.nDimension), c.nVersion ? QRERR_OK : QRERR_TROP_LONG);
        EXPECT_EQ(v, c.nVersion) << c.nDimension;
    }
}

// End points one pixel outside are moved onto the edge; two pixels out, or
// not finite, fail before any conversion.
TEST_F(QRUnites, PointsPoussesSurLeBord) {
    const CQRBitMatrix image(10, 10);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Cas {
        float x0, y0, x1, y1;
        bool b;
        float ex0, ey1;
    } cas[] = {
        {-0.5f, 3, 10.5f, 3, true, -0.5f, 3},  // truncated to 0 and 10: the last one nudged
        {-1.5f, 3, 5, 10.2f, true, 0, 9},
        {-2.5f, 3, 5, 3, false, 0, 0},
        {5, 3, 5, 11.5f, false, 0, 0},
        {nan, 3, 5, 3, false, 0, 0},
        {5, 3, 5, std::numeric_limits<float>::infinity(), false, 0, 0},
        {3e9f, 3, 5, 3, false, 0, 0},
    };
    for (const Cas& c : cas) {
        float p[4] = {c.x0, c.y0, c.x1, c.y1};
        EXPECT_EQ(CQRGridSampler::__bCheckAndNudgePoints(&image, p, 4), c.b) << c.x0 << " " << c.y1;
        if (c.b) {
            EXPECT_EQ(p[0], c.ex0);
            EXPECT_EQ(p[3], c.ey1);
        }
    }
    // A degenerate transform gives NaN everywhere: refused, not converted.
    CQRPerspectiveTransform t;
    CQRBitMatrix bits;
    EXPECT_FALSE(CQRGridSampler::bSampleGrid(&bits, &image, 21, &t));
}

// The quadrilateral mapping sends the four corners where they belong.
TEST_F(QRUnites, TransformationPerspective) {
    CQRPerspectiveTransform t;
    CQRPerspectiveTransform::s_QuadrilateralToQuadrilateral(&t, 3.5f, 3.5f, 17.5f, 3.5f, 17.5f, 17.5f, 3.5f, 17.5f,
                                                            20, 30, 120, 40, 110, 150, 15, 125);
    float p[8] = {3.5f, 3.5f, 17.5f, 3.5f, 17.5f, 17.5f, 3.5f, 17.5f};
    t.TransformPoints(p, 8);
    const float e[8] = {20, 30, 120, 40, 110, 150, 15, 125};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(p[i], e[i], 0.01f) << i;
}

// ---- Version and format information ----

TEST_F(QRUnites, InformationDeVersion) {
    for (int v = 7; v <= 40; ++v) {
        const int bits = CQRVersion::s_nGetVersionInformation(v);
        EXPECT_EQ(bits, (v << 12) | CQRMatrixUtil::__nCalculateBCHCode(v, 0x1F25)) << v;
        EXPECT_EQ(CQRVersion::s_nDecodeVersionInformation(bits, -1), v);
        EXPECT_EQ(CQRVersion::s_nDecodeVersionInformation(bits ^ 0x10101, -1), v) << v;  // 3 wrong bits
    }
    // 4 wrong bits, no pattern within 3: the fallback.
    EXPECT_EQ(CQRVersion::s_nDecodeVersionInformation(CQRVersion::s_nGetVersionInformation(7) ^ 0xF, -1), -1);
}

TEST_F(QRUnites, InformationDeFormat) {
    for (int d = 0; d < 32; ++d) {
        const EQRCodeErrorLevel l = CQRFormatInformation::__eGetErrorCorrectionLevelFromBits(d >> 3);
        CQRCodeBitArray bits;
        CQRMatrixUtil::__MakeTypeInfoBits(l, d & 7, &bits);
        int n = 0;
        for (int i = 0; i < 15; ++i) n = (n << 1) | bits.bGet(i);
        EXPECT_EQ(CQRFormatInformation::s_nFormatSequence(d), n) << d;
        CQRFormatInformation f;
        // Three wrong bits in the first copy, a garbled second copy.
        ASSERT_TRUE(CQRFormatInformation::s_bDecodeFormatInformation(&f, n ^ 0x4021, 0));
        EXPECT_EQ(f.eLevel, l);
        EXPECT_EQ(f.byDataMask, d & 7);
        // Written without the mask.
        ASSERT_TRUE(CQRFormatInformation::s_bDecodeFormatInformation(&f, n ^ 0x5412, n ^ 0x5412));
        EXPECT_EQ(f.byDataMask, d & 7);
    }
    CQRFormatInformation f;
    EXPECT_FALSE(CQRFormatInformation::_s_bDoDecodeFormatInformation(&f, 0x5412 ^ 0x000F, 0x5412 ^ 0x00F0));
    EXPECT_EQ(CQRDataMask::s_pclForReference(8), nullptr);
    EXPECT_EQ(CQRDataMask::s_pclForReference(-1), nullptr);
}

// Version 5-Q: two blocks of 15 data codewords, two of 16; the longer blocks
// get the extra data codeword and their error-correction codewords one
// position later.
TEST_F(QRUnites, BlocsCinqQ) {
    const CQRVersion v(5);
    std::vector<unsigned char> raw(134);
    for (int i = 0; i < 134; ++i) raw[i] = static_cast<unsigned char>(i);
    const CKLBIN cl(raw.data(), 134);
    CQRDataBlock::Tableau blocs;
    ASSERT_TRUE(CQRDataBlock::s_GetDataBlocks(&blocs, cl, &v, QR_LEVEL_Q));
    ASSERT_EQ(blocs.size(), 4u);
    const int donnees[4] = {15, 15, 16, 16};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(blocs[b]->nGetNumDataCodewords(), donnees[b]);
        EXPECT_EQ(blocs[b]->clGetCodewords().nGetSize(), donnees[b] + 18);
        const unsigned char* p = blocs[b]->clGetCodewords().pGetData();
        EXPECT_EQ(p[0], b);
        EXPECT_EQ(p[14], 14 * 4 + b);
        if (b >= 2) EXPECT_EQ(p[15], 60 + b - 2);
        EXPECT_EQ(p[donnees[b]], 62 + b);                    // first error-correction codeword
        EXPECT_EQ(p[donnees[b] + 17], 62 + 17 * 4 + b);      // last
    }
    EXPECT_FALSE(CQRDataBlock::s_GetDataBlocks(&blocs, CKLBIN(raw.data(), 133), &v, QR_LEVEL_Q));
}

// ---- Reed-Solomon ----

// Random code words with up to ecCount / 2 errors are corrected; with more,
// the decoding fails or gives a code word whose syndromes are all zero.
TEST_F(QRUnites, ReedSolomonPropriete) {
    std::mt19937 rng(37);
    CQRReedSolomonEncoder enc(0x11D);
    CQRReedSolomonDecoder dec(0x11D);
    const CQRGF256 field(0x11D);
    int nEchecs = 0;
    for (int essai = 0; essai < 400; ++essai) {
        const int ec = 2 + static_cast<int>(rng() % 29), nDonnees = 1 + static_cast<int>(rng() % 60);
        std::vector<unsigned char> aby(nDonnees + ec);
        for (int i = 0; i < nDonnees; ++i) aby[i] = static_cast<unsigned char>(rng());
        CKLBIN mot(aby.data(), nDonnees + ec);
        ASSERT_TRUE(enc.bEncode(&mot, ec));
        const CKLBIN propre(mot.pGetData(), mot.nGetSize());
        const int nErreurs = static_cast<int>(rng() % (ec + 3));
        CKLBIN abime(propre.pGetData(), propre.nGetSize());
        std::vector<int> positions(static_cast<size_t>(mot.nGetSize()));
        for (int i = 0; i < mot.nGetSize(); ++i) positions[i] = i;
        std::shuffle(positions.begin(), positions.end(), rng);
        for (int k = 0; k < nErreurs && k < mot.nGetSize(); ++k)
            abime.pGetBuffer()[positions[k]] ^= static_cast<unsigned char>(1 + rng() % 255);
        const bool b = dec.bDecode(&abime, ec);
        if (2 * nErreurs <= ec) {
            ASSERT_TRUE(b) << essai;
            ASSERT_EQ(CKLBIN::nCompare(&abime, &propre), 0) << essai;
        } else if (b) {
            std::vector<int> v(abime.pGetData(), abime.pGetData() + abime.nGetSize());
            const CQRGF256Poly* p = new CQRGF256Poly(&field, v);
            for (int i = 0; i < ec; ++i) ASSERT_EQ(p->nEvaluateAt(field.nExp(i)), 0) << essai;
            const_cast<CQRGF256Poly*>(p)->Libere();
        } else {
            nEchecs++;
        }
    }
    EXPECT_GT(nEchecs, 0);
}

// The generic field with a generator base (the Aztec family: GF(64), base 1).
TEST_F(QRUnites, ReedSolomonCorpsGenerique) {
    const CQRGenericGF gf(0x43, 64, 1);
    CQRReedSolomonGenericGFEncoder enc(gf);
    CQRReedSolomonGenericGFDecoder dec(gf);
    std::mt19937 rng(7);
    for (int essai = 0; essai < 100; ++essai) {
        const int ec = 4 + static_cast<int>(rng() % 10);
        std::vector<int> mot(20 + ec, 0);
        for (int i = 0; i < 20; ++i) mot[i] = static_cast<int>(rng() % 64);
        ASSERT_TRUE(enc.bEncode(&mot, ec));
        std::vector<int> abime = mot;
        for (int k = 0; k < ec / 2; ++k) abime[(k * 7 + essai) % abime.size()] ^= 1 + static_cast<int>(rng() % 63);
        ASSERT_TRUE(dec.__bDecode(&abime, ec)) << essai;
        EXPECT_EQ(abime, mot) << essai;
    }
    std::vector<int> horsCorps(10, 64);
    EXPECT_FALSE(dec.__bDecode(&horsCorps, 4));
    // More errors than the block corrects: failure, or a code word (all
    // syndromes zero), never a word "corrected" into a non-code word. The
    // first word is one the algorithm alone would have miscorrected.
    std::vector<std::pair<std::vector<int>, int>> mots = {{{63, 0, 0, 0, 0, 63, 63, 63, 63, 0, 4, 63, 51, 2}, 2}};
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<int> m(8 + rng() % 20);
        for (int& v : m) v = static_cast<int>(rng() % 64);
        mots.push_back({m, 2 + static_cast<int>(rng() % 5)});
    }
    for (auto [m, ec] : mots) {
        if (!dec.__bDecode(&m, ec)) continue;
        const CQRGenericGFPoly* p = new CQRGenericGFPoly(&gf, m);
        for (int i = 0; i < ec; ++i) EXPECT_EQ(p->nEvaluateAt(gf.nExp(1 + i)), 0);
        const_cast<CQRGenericGFPoly*>(p)->Libere();
    }
}

// ---- Segments ----

namespace {
struct SSegments {
    CQRCodeBitArray b;
    SSegments& operator()(int v, int n) {
        b.AppendBits(v, n);
        return *this;
    }
};
}  // namespace

TEST_F(QRUnites, Segments) {
    struct Cas {
        const char* nom;
        SSegments s;
        EQRCodeEngineError e;
        std::wstring texte;
    } cas[] = {
        {"chiffres 0123", SSegments()(1, 4)(4, 10)(12, 10)(3, 4)(0, 4), QRERR_OK, L"0123"},
        {"sans terminateur", SSegments()(1, 4)(2, 10)(42, 7), QRERR_OK, L"42"},
        {"groupe 1000", SSegments()(1, 4)(3, 10)(1000, 10), QRERR_FORMAT, L""},
        {"paire 99 de trop", SSegments()(1, 4)(2, 10)(100, 7), QRERR_FORMAT, L""},
        {"alphanumerique AC-42", SSegments()(2, 4)(5, 9)(10 * 45 + 12, 11)(41 * 45 + 4, 11)(2, 6), QRERR_OK, L"AC-42"},
        {"valeur 2025", SSegments()(2, 4)(2, 9)(2025, 11), QRERR_FORMAT, L""},
        {"valeur 45 seule", SSegments()(2, 4)(1, 9)(45, 6), QRERR_FORMAT, L""},
        {"FNC1", SSegments()(5, 4)(2, 4)(6, 9)(33 * 45 + 38, 11)(38 * 45 + 34, 11)(38 * 45 + 35, 11), QRERR_OK,
         L"X%Y\x1DZ"},
        {"% sans FNC1", SSegments()(2, 4)(6, 9)(33 * 45 + 38, 11)(38 * 45 + 34, 11)(38 * 45 + 35, 11), QRERR_OK,
         L"X%%Y%Z"},
        {"octets avec zero", SSegments()(4, 4)(5, 8)('A', 8)('B', 8)(0, 8)('C', 8)('D', 8), QRERR_OK, L"AB"},
        {"octets trop courts", SSegments()(4, 4)(9, 8)('A', 8), QRERR_FORMAT, L""},
        {"ECI 3", SSegments()(7, 4)(3, 8)(4, 4)(1, 8)(0xE9, 8), QRERR_OK, L"\u00E9"},
        {"ECI 20", SSegments()(7, 4)(20, 8)(4, 4)(2, 8)(0x82, 8)(0xA0, 8), QRERR_OK, L"\u3042"},
        {"ECI 26 refuse", SSegments()(7, 4)(26, 8)(4, 4)(2, 8)(0xC3, 8)(0xA9, 8), QRERR_FORMAT, L""},
        {"ECI sur deux octets", SSegments()(7, 4)(0x80, 8)(20, 8)(4, 4)(2, 8)(0x82, 8)(0xA0, 8), QRERR_OK, L"\u3042"},
        {"ECI 111", SSegments()(7, 4)(0xE0, 8)(0, 24), QRERR_FORMAT, L""},
        {"kanji 0 et 5952", SSegments()(8, 4)(2, 8)(0, 13)(5952, 13), QRERR_OK, L"\u3000\u6F3E"},
        {"ajout structure", SSegments()(3, 4)(0x1234, 16)(1, 4)(1, 10)(7, 4), QRERR_OK, L"7"},
        {"mode 6", SSegments()(6, 4)(0, 12), QRERR_FORMAT, L""},
        {"mode 13", SSegments()(13, 4)(0, 12), QRERR_FORMAT, L""},
    };
    const CQRVersion v(1);
    for (const Cas& c : cas) {
        CKLBIN octets = clBits(c.s.b);
        CQRDecoderResult r;
        r.clText = L"ancien";
        EXPECT_EQ(CQRDecodedBitStreamParser().eDecode(&r, octets, &v, QR_LEVEL_H), c.e) << c.nom;
        if (c.e == QRERR_OK) {
            EXPECT_EQ(std::wstring(r.clText.pszGet()), c.texte) << c.nom;
            EXPECT_EQ(r.eLevel, QR_LEVEL_H);
            EXPECT_EQ(r.clRawBytes.nGetSize(), octets.nGetSize());
        } else {
            EXPECT_EQ(r.clRawBytes.nGetSize(), 0) << c.nom;
        }
    }
}

TEST_F(QRUnites, DevinetteDePageDeCode) {
    struct Cas {
        std::vector<unsigned char> o;
        int nSysteme, nAttendu;
    } cas[] = {
        {{0xC3, 0xA9}, 1252, 65001},
        {{'A', 'B', 'C'}, 1252, 1252},
        {{0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4}, 1252, 932},
        {{'A', 'B', 'C'}, 932, 932},
        {{0x82, 0xA0}, 932, 932},
        {{0xEF, 0xBB, 0xBF, 'A'}, 1252, 65001},
        {{}, 1252, 1252},
        {{}, 932, 932},
        {{0xE9, 'A'}, 1252, 1252},           // Latin-1, not UTF-8, not Shift_JIS
        {{0x80, 0x81, 0xFF}, 1251, 1251},    // nothing fits: the system's page
    };
    for (const Cas& c : cas) {
        const CKLBIN b(c.o.data(), static_cast<int>(c.o.size()));
        EXPECT_EQ(CQRCharacterSetECI::s_nGuessEncoding(b, c.nSysteme), c.nAttendu) << c.o.size() << " " << c.nSysteme;
    }
    CQRCharacterSetECI* p = CQRCharacterSetECI::s_pclGetCharacterSetECIByValue(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nGetCP(), 437);
    p->dwRelease();
    for (int v : {14, 19, 21, 26, 899})
        EXPECT_EQ(CQRCharacterSetECI::s_pclGetCharacterSetECIByValue(v), nullptr) << v;
}

// The choice of the three centres: a run of the data that passes for a
// pattern is never chosen over the three true corners, whatever its count;
// a module size far from the others is dropped; exactly three are taken as
// they are.
TEST_F(QRUnites, ChoixDesTroisMotifs) {
    const CQRFinderPattern tl{10, 10, 1, 2}, tr{90, 10, 1, 2}, bl{10, 90, 1, 2};
    struct Cas {
        const char* nom;
        std::vector<CQRFinderPattern> candidats;
        bool bCoins;  // bottom-left, top-left and top-right are the three corners
    } cas[] = {
        {"faux en ligne avec le coin", {tl, tr, CQRFinderPattern{10, 40, 1, 5}, bl}, true},
        {"faux au centre, plus souvent vu", {CQRFinderPattern{50, 48, 1, 9}, tl, tr, bl}, true},
        {"taille tres differente", {tl, CQRFinderPattern{60, 70, 3, 9}, tr, bl, CQRFinderPattern{20, 60, 1.1f, 1}}, true},
        {"trois seulement", {tl, tr, CQRFinderPattern{80, 80, 4, 1}}, false},
    };
    for (const Cas& c : cas) {
        CQRFinderPatternFinder f;
        f.tabGetPossibleCenters() = c.candidats;
        CQRFinderPatternInfo info;
        ASSERT_EQ(f.__eSelectBestPatterns(&info), QRERR_OK) << c.nom;
        info.OrderBestPatterns();
        if (c.bCoins) {
            EXPECT_EQ(info.clTopLeft.x, 10) << c.nom;
            EXPECT_EQ(info.clTopLeft.y, 10) << c.nom;
            EXPECT_EQ(info.clTopRight.x, 90) << c.nom;
            EXPECT_EQ(info.clBottomLeft.y, 90) << c.nom;
        } else {
            EXPECT_EQ(info.clBottomLeft.fModuleSize + info.clTopLeft.fModuleSize + info.clTopRight.fModuleSize, 6) << c.nom;
        }
    }
    CQRFinderPatternFinder f;
    f.tabGetPossibleCenters() = {tl, tr};
    CQRFinderPatternInfo info;
    EXPECT_EQ(f.__eSelectBestPatterns(&info), QRERR_NON_TROUVE);
    // Early stop: three confirmed centres, but not the corners of a symbol.
    f.tabGetPossibleCenters() = {tl, tr, CQRFinderPattern{10, 40, 1, 3}};
    EXPECT_FALSE(f.__bHaveMultiplyConfirmedCenters());
    f.tabGetPossibleCenters() = {tl, tr, CQRFinderPattern{10, 40, 1, 3}, bl};
    EXPECT_TRUE(f.__bHaveMultiplyConfirmedCenters());
}
