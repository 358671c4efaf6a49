#include <gtest/gtest.h>

#include "barcodes/qrlecture/QRDetector.h"
#include "barcodes/qrlecture/tests/QREssai.h"
#include "base/strings/kldstrConversion.h"

using namespace qressai;

std::string qressai::sUTF8(const CXYString<wchar_t>& s) {
    const CXYString<char> u = CWString_To_UTF8(s);
    return std::string(u.pszGet(), static_cast<size_t>(u.nGetLength()));
}

// Our own symbols, drawn at several sizes and levels, decode to their text
// and level on the first attempt.
class QRPipeline : public CFixtureQR {};

TEST_F(QRPipeline, SymbolesDeLEncodeur) {
    struct Cas {
        const char* psz;
        int level;
        int pixels;
    } cas[] = {
        {"HELLO WORLD", 0, 4},
        {"0123456789012345", 1, 3},
        {"https://example.com/a?b=c&d=e", 2, 2},
        {"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore", 3, 3},
    };
    for (const Cas& c : cas) {
        const SImageGrise img = imgEncode(c.psz, c.level, c.pixels);
        ASSERT_GT(img.w, 0);
        CQRDecoderResult r;
        EXPECT_EQ(eDecodeGris(img, &r), QRERR_OK) << c.psz;
        EXPECT_EQ(sUTF8(r.clText), c.psz);
        EXPECT_EQ(r.eLevel, c.level) << c.psz;
    }
}

namespace {

// The sampled form of a symbol of our encoder (no quiet zone).
void Echantillon(const std::string& s, int level, CQRBitMatrix* m, CQRCode* code) {
    code->SetErrorLevelFromInt(level);
    const CKLBIN payload(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    ASSERT_EQ(CQRCodeEngine().eEncodeQRCode(payload, code), QRERR_OK);
    const CQRByteMatrix& b = *code->m_pclMatrix;
    m->__ReInit(b.nGetWidth(), b.nGetHeight());
    for (int y = 0; y < b.nGetHeight(); ++y)
        for (int x = 0; x < b.nGetWidth(); ++x)
            if (b.nGet(x, y) == 1) m->Set(x, y);
}

void Ecrit(CQRBitMatrix* m, int x, int y, bool b) {
    if (m->bGet(x, y) != b) m->Flip(x, y);
}

// Writes the 15 bits of both format copies, in the order they are read.
void EcritFormat(CQRBitMatrix* m, int bits) {
    const int d = m->nGetHeight();
    int k = 14;
    auto suivant = [&](int x, int y) { Ecrit(m, x, y, (bits >> k--) & 1); };
    for (int x = 0; x < 6; ++x) suivant(x, 8);
    suivant(7, 8);
    suivant(8, 8);
    suivant(8, 7);
    for (int y = 5; y >= 0; --y) suivant(8, y);
    k = 14;
    for (int x = d - 1; x >= d - 8; --x) suivant(x, 8);
    for (int y = d - 7; y < d; ++y) suivant(8, y);
}

int nLitFormat(const CQRBitMatrix& m) {
    int n = 0;
    for (int x = 0; x < 6; ++x) n = (n << 1) | m.bGet(x, 8);
    n = (n << 1) | m.bGet(7, 8);
    n = (n << 1) | m.bGet(8, 8);
    n = (n << 1) | m.bGet(8, 7);
    for (int y = 5; y >= 0; --y) n = (n << 1) | m.bGet(8, y);
    return n;
}

}  // namespace

// Format and version information as a damaged or unusual symbol carries it.
TEST_F(QRPipeline, InformationsAbimees) {
    const std::string s = "format and version information";
    CQRCode code;
    CQRBitMatrix m;
    Echantillon(s, 1, &m, &code);
    const int f = nLitFormat(m);
    struct Cas {
        const char* nom;
        int copie1, copie2;
        EQRCodeEngineError e;
    } cas[] = {
        {"3 bits faux dans une copie", f ^ 0x0111, f, QRERR_OK},
        {"3 bits faux dans les deux", f ^ 0x7000, f ^ 0x0007, QRERR_OK},
        {"sans masque", f ^ 0x5412, f ^ 0x5412, QRERR_OK},
        {"illisible", f ^ 0x000F, f ^ 0x00F0, QRERR_FORMAT},
    };
    for (const Cas& c : cas) {
        CQRBitMatrix t;
        t.CopyFrom(&m);
        EcritFormat(&t, c.copie2);
        // First copy alone: the same writer, then the second copy put back.
        CQRBitMatrix u;
        u.CopyFrom(&t);
        EcritFormat(&u, c.copie1);
        const int d = u.nGetHeight();
        for (int x = d - 1; x >= d - 8; --x) Ecrit(&u, x, 8, t.bGet(x, 8));
        for (int y = d - 7; y < d; ++y) Ecrit(&u, 8, y, t.bGet(8, y));
        CQRDecoderResult r;
        EXPECT_EQ(CQRDecoder().eDecode(&r, &u), c.e) << c.nom;
        if (c.e == QRERR_OK) EXPECT_EQ(sUTF8(r.clText), s) << c.nom;
    }

    // Version 7 and above: the top-right block damaged beyond 3 bits is read
    // from the bottom-left one; both damaged, the symbol is refused.
    const std::string sLong(200, 'a');
    CQRCode code7;
    CQRBitMatrix m7;
    Echantillon(sLong, 0, &m7, &code7);
    ASSERT_GE(code7.m_nVersion, 7);
    const int d = m7.nGetHeight();
    for (int j = 0; j < 4; ++j) m7.Flip(d - 10, j);
    CQRDecoderResult r;
    EXPECT_EQ(CQRDecoder().eDecode(&r, &m7), QRERR_OK);
    EXPECT_EQ(sUTF8(r.clText), sLong);
    for (int j = 0; j < 4; ++j) m7.Flip(j, d - 10);
    EXPECT_EQ(CQRDecoder().eDecode(&r, &m7), QRERR_FORMAT);

    CQRBitMatrix petit(20, 20);
    EXPECT_EQ(CQRDecoder().eDecode(&r, &petit), QRERR_FORMAT);
}

// Errors of the whole pipeline and the flag of the first attempt.
TEST_F(QRPipeline, EchecsDuDecodage) {
    CQRDecoderResult r;
    struct Cas {
        const char* nom;
        int w, h, gris;
        EQRCodeEngineError e;
    } cas[] = {
        {"blanc", 100, 80, 255, QRERR_NON_TROUVE},
        {"sombre", 100, 80, 20, QRERR_POINT_NOIR},
        {"gris moyen", 39, 39, 128, QRERR_NON_TROUVE},
    };
    for (const Cas& c : cas) {
        SImageGrise img;
        img.w = c.w;
        img.h = c.h;
        img.aby.assign(static_cast<size_t>(c.w) * c.h, static_cast<unsigned char>(c.gris));
        EXPECT_EQ(eDecodeGris(img, &r), c.e) << c.nom;
    }

    // A symbol found but damaged beyond correction: -34, flag 0.
    SImageGrise img = imgEncode("A damaged symbol of level L", 0, 4);
    const int q = 4 * 4;
    for (int y = q + 9 * 4; y < q + 15 * 4; ++y)
        for (int x = q + 9 * 4; x < q + 21 * 4; ++x) img.aby[y * img.w + x] = ((x / 4 + y / 4) % 2) ? 0 : 255;
    auto* src = new CQRGreyLuminanceSource(img.aby.data(), img.w, img.h);
    src->AddRef();
    CQRBinaryBitmap bitmap(new CQRHybridBinarizer(src));
    int nFlag = -1;
    EXPECT_EQ(CQRCodeEngine().eDecodeQRCode(&r, &bitmap, &nFlag), QRERR_CORRECTION);
    EXPECT_EQ(nFlag, 0);
    bitmap.SetBinarizer(nullptr);
    src->dwRelease();

    // The same picture twice: the same text.
    const SImageGrise propre = imgEncode("twice", 2, 3);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(eDecodeGris(propre, &r), QRERR_OK);
        EXPECT_EQ(sUTF8(r.clText), "twice");
    }
}

// Pictures of 39 and 40 pixels: a version 1 symbol with one-pixel modules
// and a 9- or 10-pixel quiet zone. The hybrid binariser needs 40 pixels;
// below, both attempts use the global histogram and give the same result.
TEST_F(QRPipeline, PetitesImages) {
    for (int nCote : {39, 40, 41}) {
        const SImageGrise base = imgEncode("12345", 0, 1, 0);
        ASSERT_EQ(base.w, 21);
        SImageGrise img;
        img.w = img.h = nCote;
        img.aby.assign(static_cast<size_t>(nCote) * nCote, 255);
        const int o = (nCote - 21) / 2;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) img.aby[(y + o) * nCote + x + o] = base.aby[y * 21 + x];
        CQRDecoderResult r;
        EXPECT_EQ(eDecodeGris(img, &r), QRERR_OK) << nCote;
        EXPECT_EQ(sUTF8(r.clText), "12345") << nCote;
    }
}

// The module size estimated from the finder patterns of an upright symbol is
// exact (one pixel short before: 13/14 of it, the wrong dimension for
// two-pixel modules); the dimension follows.
TEST_F(QRPipeline, TailleDuModule) {
    for (int nPixels : {1, 2, 3, 4, 7}) {
        CQRCode code;
        const SImageGrise img = imgEncode("https://example.com/a?b=c&d=e", 2, nPixels, 4, &code);
        auto* src = new CQRGreyLuminanceSource(img.aby.data(), img.w, img.h);
        src->AddRef();
        CQRBitMatrix noir;
        {
            CQRGlobalHistogramBinarizer b(src);
            ASSERT_EQ(b.veGetBlackMatrix(&noir), QRERR_OK);
        }
        src->dwRelease();
        const float c = (4 + 3.5f) * nPixels, f = c + (code.m_nMatrixWidth - 7) * nPixels;
        CQRDetector d;
        d.SetImage(&noir);
        EXPECT_FLOAT_EQ(d.__fCalculateModuleSize({c, c}, {f, c}, {c, f}), static_cast<float>(nPixels)) << nPixels;
        int nDimension = 0;
        EXPECT_EQ(CQRDetector::__eComputeDimension(&nDimension, {c, c}, {f, c}, {c, f}, static_cast<float>(nPixels)), QRERR_OK);
        EXPECT_EQ(nDimension, code.m_nMatrixWidth) << nPixels;
    }
}
