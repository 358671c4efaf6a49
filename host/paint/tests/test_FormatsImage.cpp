// Reading and writing pictures: round trips in every saving format, the GIF
// read back by Qt and by python3's PIL, the size check before decoding and
// corrupt data.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "host/paint/FormatsImage.h"
#include "host/services/HostImages.h"

using kvpnt::CErreurImage;
using kvpnt::CFormatsImage;

namespace {

// A private directory under the temporary one, removed at the end.
struct CRepertoireImages {
    std::filesystem::path chemin;
    CRepertoireImages() {
        char sz[] = "/tmp/kvimagesXXXXXX";
        chemin = mkdtemp(sz);
    }
    ~CRepertoireImages() { std::filesystem::remove_all(chemin); }
    std::wstring operator()(const char* pszNom) const { return (chemin / pszNom).wstring(); }
};

// A 16 x 16 picture of four 8 x 8 squares (black, white, red, blue), so
// that JPEG keeps the squares' centres; pixel (0, 0) fully transparent when
// asked.
QImage ImageMotif(bool bTransparent) {
    static const QRgb adw[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF};
    QImage im(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) im.setPixel(x, y, adw[(y / 8) * 2 + x / 8]);
    if (bTransparent) im.setPixel(0, 0, 0);
    return im;
}

QRgb Pixel(const QImage& im, int x, int y) { return im.convertToFormat(QImage::Format_ARGB32).pixel(x, y); }

int nEcart(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// A PNG made of its signature, a header chunk announcing the size and the
// start of a data chunk.
std::vector<uint8_t> EntetePNG(uint32_t nLargeur, uint32_t nHauteur) {
    std::vector<uint8_t> aby = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t n : {nLargeur, nHauteur})
        for (int i = 3; i >= 0; i--) aby.push_back(uint8_t(n >> (8 * i)));
    for (int b : {8, 6, 0, 0, 0}) aby.push_back(uint8_t(b));  // 8 bits, RGBA
    const uLong crc = crc32(0, aby.data() + 12, 17);
    for (int i = 3; i >= 0; i--) aby.push_back(uint8_t(crc >> (8 * i)));
    static const uint8_t abyDonnees[] = {0, 0, 0, 10, 'I', 'D', 'A', 'T', 0x78, 0x9C};
    aby.insert(aby.end(), std::begin(abyDonnees), std::end(abyDonnees));
    return aby;
}

// A GIF logical screen and image descriptor announcing the size.
std::vector<uint8_t> EnteteGIF(uint16_t nLargeur, uint16_t nHauteur) {
    std::vector<uint8_t> aby = {'G', 'I', 'F', '8', '9', 'a', uint8_t(nLargeur), uint8_t(nLargeur >> 8),
                                uint8_t(nHauteur), uint8_t(nHauteur >> 8), 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                                ',', 0, 0, 0, 0, uint8_t(nLargeur), uint8_t(nLargeur >> 8), uint8_t(nHauteur),
                                uint8_t(nHauteur >> 8), 0, 2, 2, 0x4C, 0x01, 0, ';'};
    return aby;
}

// A BMP header (BITMAPINFOHEADER, 24 bits) announcing the size.
std::vector<uint8_t> EnteteBMP(int32_t nLargeur, int32_t nHauteur) {
    std::vector<uint8_t> aby(54, 0);
    auto put = [&](size_t o, uint32_t v, int n) {
        for (int i = 0; i < n; i++) aby[o + i] = uint8_t(v >> (8 * i));
    };
    aby[0] = 'B';
    aby[1] = 'M';
    put(2, 54 + 16, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(nLargeur), 4);
    put(22, uint32_t(nHauteur), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    aby.resize(54 + 16, 0);
    return aby;
}

}  // namespace

TEST(FormatsImage, AllersRetoursParExtension) {
    CRepertoireImages rep;
    struct Cas {
        const char* pszNom;
        bool bTransparent;  // the format keeps full transparency
        bool bPerte;        // lossy: only the squares' centres are compared, within 16
    };
    const Cas cas[] = {{"motif.png", true, false}, {"MOTIF.PNG", true, false}, {"motif.bmp", false, false},
                       {"motif.jpg", false, true}, {"motif.jpeg", false, true}, {"motif.gif", true, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        const QImage im = ImageMotif(c.bTransparent);
        CErreurImage err;
        ASSERT_TRUE(CFormatsImage::bSauveFichier(im, rep(c.pszNom), err))
            << QString::fromStdWString(err.sMessage).toStdString();
        QImage lue;
        ASSERT_TRUE(CFormatsImage::bChargeFichier(rep(c.pszNom), lue, err));
        ASSERT_EQ(lue.size(), im.size());
        EXPECT_EQ(lue.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                if (c.bPerte && (x % 8 < 3 || x % 8 > 4 || y % 8 < 3 || y % 8 > 4)) continue;
                EXPECT_LE(nEcart(Pixel(lue, x, y), Pixel(im, x, y)), c.bPerte ? 16 : 0) << x << "," << y;
            }
    }
}

TEST(FormatsImage, NomDeFichierNonASCII) {
    // Wide names reach the file system as UTF-8, whatever the locale.
    CRepertoireImages rep;
    const std::wstring sChemin = rep.chemin.wstring() + L"/\u00e9t\u00e9 \u20ac.gif";
    CErreurImage err;
    ASSERT_TRUE(CFormatsImage::bSauveFichier(ImageMotif(true), sChemin, err));
    EXPECT_TRUE(std::filesystem::exists(rep.chemin / std::filesystem::u8path("\xc3\xa9t\xc3\xa9 \xe2\x82\xac.gif")));
    QImage lue;
    EXPECT_TRUE(CFormatsImage::bChargeFichier(sChemin, lue, err));
    EXPECT_EQ(lue.size(), QSize(16, 16));
}

TEST(FormatsImage, SansTransparenceLesFormatsOpaquesAplatissentSurBlanc) {
    // A half-transparent red pixel on BMP: no alpha in the file, so it is
    // laid on white rather than left to lose its alpha over black.
    CRepertoireImages rep;
    QImage im(1, 1, QImage::Format_ARGB32);
    im.setPixel(0, 0, qRgba(255, 0, 0, 0));
    CErreurImage err;
    ASSERT_TRUE(CFormatsImage::bSauveFichier(im, rep("t.bmp"), err));
    QImage lue;
    ASSERT_TRUE(CFormatsImage::bChargeFichier(rep("t.bmp"), lue, err));
    EXPECT_EQ(Pixel(lue, 0, 0), 0xFFFFFFFFu);
}

TEST(FormatsImage, GifLuParPythonPIL) {
    // Two pictures: the two-colour one keeps its exact palette and its
    // transparent pixel; a gradient of 300 x 200 colours goes through the
    // quantizer and still keeps its transparent column.
    CRepertoireImages rep;
    QImage grand(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 300; x++) grand.setPixel(x, y, x < 10 ? 0u : qRgb(x * 255 / 299, y * 255 / 199, (x + y) / 2));
    QImage deux(5, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 5; x++) deux.setPixel(x, y, x == 4 ? 0u : (x % 2 ? 0xFF000000u : 0xFFFFFFFFu));
    CErreurImage err;
    ASSERT_TRUE(CFormatsImage::bSauveFichier(deux, rep("deux.gif"), err));
    ASSERT_TRUE(CFormatsImage::bSauveFichier(grand, rep("grand.gif"), err));

    const std::string sProgramme = R"(
import sys
from PIL import Image
for f in sys.argv[1:]:
    im = Image.open(f)
    im.load()
    pal = im.getpalette() or []
    used = sorted(set(im.getdata()))
    rgba = im.convert('RGBA')
    print(im.format, im.mode, im.size[0], im.size[1], im.info.get('transparency'), len(used))
    for (x, y) in [(0, 0), (1, 0), (4, 1), (150, 100), (299, 199)]:
        if x < im.size[0] and y < im.size[1]:
            print('%d,%d=%02x%02x%02x%02x' % ((x, y) + rgba.getpixel((x, y))))
)";
    std::string sSortie;
    const std::string sArgs = (rep.chemin / "deux.gif").string() + " " + (rep.chemin / "grand.gif").string();
    ASSERT_TRUE(bPeerPython(sProgramme, sArgs, sSortie)) << sSortie;
    const std::vector<std::string> mots = Mots(sSortie);
    // deux.gif: two colours plus the transparent index, which is index 2.
    const std::vector<std::string> attendusDeux = {"GIF", "P", "5", "2", "2", "3", "0,0=ffffffff", "1,0=000000ff",
                                                   "4,1=00000000"};
    ASSERT_EQ(mots.size(), 20u) << sSortie;
    EXPECT_EQ(std::vector<std::string>(mots.begin(), mots.begin() + 9), attendusDeux);
    // grand.gif: reduced to 255 colours and the transparent index 255.
    EXPECT_EQ(std::vector<std::string>(mots.begin() + 9, mots.begin() + 14),
              (std::vector<std::string>{"GIF", "P", "300", "200", "255"}));
    EXPECT_EQ(mots[15], "0,0=00000000");
    // (150, 100) is (127, 128, 125): the quantizer keeps it near.
    const std::string sMilieu = mots[18];
    ASSERT_EQ(sMilieu.substr(0, 8), "150,100=");
    const uint32_t dw = uint32_t(std::stoul(sMilieu.substr(8), nullptr, 16));
    EXPECT_LE(nEcart(qRgba(dw >> 24, (dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF), qRgb(127, 128, 125)), 24);
    EXPECT_EQ(dw & 0xFF, 0xFFu);

    // And Qt reads the same transparency.
    QImage lue;
    ASSERT_TRUE(CFormatsImage::bChargeFichier(rep("grand.gif"), lue, err));
    EXPECT_EQ(qAlpha(Pixel(lue, 9, 50)), 0);
    EXPECT_EQ(qAlpha(Pixel(lue, 10, 50)), 255);
}

TEST(FormatsImage, ExtensionInconnueRefusee) {
    CRepertoireImages rep;
    for (const char* pszNom : {"image.tiff", "image.svg", "image", "image.", "dossier.png/image", "image.png.txt"}) {
        SCOPED_TRACE(pszNom);
        std::filesystem::create_directories(rep.chemin / "dossier.png");
        CErreurImage err;
        EXPECT_FALSE(CFormatsImage::bSauveFichier(ImageMotif(false), rep(pszNom), err));
        EXPECT_EQ(err.nCode, kvhost::PNTERR_FORMAT_IMAGE);
        EXPECT_NE(err.sMessage.find(L"Format d'image non pris en charge"), std::wstring::npos);
        EXPECT_FALSE(std::filesystem::exists(rep.chemin / pszNom));
    }
}

TEST(FormatsImage, TailleAnnonceeVerifieeAvantDecodage) {
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> aby;
        bool bTailleRefusee;  // refused for its size, not as corrupt
    };
    const Cas cas[] = {
        {"PNG 16385 de large", EntetePNG(16385, 1), true},
        {"PNG 1 x 16385", EntetePNG(1, 16385), true},
        {"PNG 2^31 - 1 de large", EntetePNG(0x7FFFFFFF, 1), false},  // libpng's own limit says corrupt
        {"GIF 65535 x 65535", EnteteGIF(65535, 65535), true},
        {"GIF 16384 x 16385", EnteteGIF(16384, 16385), true},
        {"BMP 16385 x 1", EnteteBMP(16385, 1), true},
        {"BMP 16384 x 16385", EnteteBMP(16384, 16385), false},  // refused by Qt's reader itself
        {"BMP 20000 x 20000", EnteteBMP(20000, 20000), false},  // Qt's reader gives no size
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        QImage im;
        CErreurImage err;
        EXPECT_FALSE(CFormatsImage::bChargeOctets(c.aby.data(), c.aby.size(), im, err));
        EXPECT_TRUE(im.isNull());
        EXPECT_EQ(err.nCode, c.bTailleRefusee ? kvhost::PNTERR_TAILLE_IMAGE : kvhost::PNTERR_IMAGE_ILLISIBLE);
        if (c.bTailleRefusee) {
            EXPECT_NE(err.sMessage.find(L"Taille d'image refusée"), std::wstring::npos);
        }
    }
    // The limits themselves: a side of 16384 and 2^28 pixels in all pass.
    CErreurImage err;
    EXPECT_TRUE(CFormatsImage::bTailleAcceptable(16384, 16384, err));
    EXPECT_TRUE(CFormatsImage::bTailleAcceptable(1, 16384, err));
    EXPECT_FALSE(CFormatsImage::bTailleAcceptable(16385, 1, err));
    EXPECT_FALSE(CFormatsImage::bTailleAcceptable(0, 5, err));
    EXPECT_EQ(err.sMessage, L"Taille d'image refusée : 0 x 5 pixels (au plus 16384 pixels de côté et 268435456 pixels en tout).");
}

TEST(FormatsImage, DonneesCorrompuesRefusees) {
    std::vector<uint8_t> png;
    {
        CRepertoireImages rep;
        CErreurImage err;
        ASSERT_TRUE(CFormatsImage::bEncodePourChemin(ImageMotif(true), L"x.png", png, err));
    }
    std::vector<uint8_t> pngTronque(png.begin(), png.begin() + long(png.size()) - 20);
    std::vector<uint8_t> pngAbime = png;
    pngAbime[png.size() / 2] ^= 0x55;  // inside the compressed data: its CRC no longer holds
    const std::vector<uint8_t> texte = {'p', 'a', 's', ' ', 'u', 'n', 'e', ' ', 'i', 'm', 'a', 'g', 'e'};
    for (const auto& aby : {pngTronque, pngAbime, texte, EntetePNG(4, 4)}) {
        QImage im;
        CErreurImage err;
        EXPECT_FALSE(CFormatsImage::bChargeOctets(aby.data(), aby.size(), im, err)) << aby.size();
        EXPECT_EQ(err.nCode, kvhost::PNTERR_IMAGE_ILLISIBLE);
        EXPECT_NE(err.sMessage.find(L"Image illisible"), std::wstring::npos);
    }
    QImage im;
    CErreurImage err;
    EXPECT_FALSE(CFormatsImage::bChargeOctets(nullptr, 0, im, err));
    EXPECT_FALSE(CFormatsImage::bChargeFichier(L"/nonexistent/kv/image.png", im, err));
    EXPECT_EQ(err.nCode, kvhost::PNTERR_FICHIER_IMAGE);
    EXPECT_NE(err.sMessage.find(L"/nonexistent/kv/image.png"), std::wstring::npos);
}

// ---- Formats by number and the JPEG quality ----
// Encoding by the saving parameters' format number: 0 BMP, 1 and -1 PNG,
// 3 JPEG at the quality given, 4 GIF, read back by PIL; a lower quality
// writes fewer bytes, one outside 1 to 100 writes 100, and an unknown
// number is refused with a message naming it.
TEST(FormatsImage, EncodageParNumeroEtQualite) {
    CRepertoireImages rep;
    QImage im(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) im.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    auto encode = [&](int nFormat, int nQualite, const char* pszNom) {
        std::vector<uint8_t> aby;
        CErreurImage err;
        EXPECT_TRUE(CFormatsImage::bEncodeFormat(im, nFormat, nQualite, aby, err)) << nFormat;
        if (FILE* f = std::fopen((rep.chemin / pszNom).c_str(), "wb")) {
            std::fwrite(aby.data(), 1, aby.size(), f);
            std::fclose(f);
        }
        return aby;
    };
    encode(0, 0, "a");
    encode(1, 0, "b");
    encode(-1, 0, "c");
    encode(4, 0, "d");
    const std::vector<uint8_t> q10 = encode(3, 10, "e"), q90 = encode(3, 90, "f"), q100 = encode(3, 100, "g");
    EXPECT_LT(q10.size(), q90.size());
    EXPECT_LT(q90.size(), q100.size());
    EXPECT_EQ(encode(3, 0, "h"), q100);
    EXPECT_EQ(encode(3, 101, "i"), q100);
    std::vector<std::string> mots;
    const std::string sProgramme = "import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n"
                                   "    im = Image.open(f); print(im.format, im.size[0], im.size[1])\n";
    std::string sArgs;
    for (const char* psz : {"a", "b", "c", "d", "e", "f"}) sArgs += (rep.chemin / psz).string() + " ";
    ASSERT_TRUE(bPeerPythonMots(sProgramme, sArgs, mots));
    EXPECT_EQ(mots, (std::vector<std::string>{"BMP", "64", "48", "PNG", "64", "48", "PNG", "64", "48", "GIF", "64",
                                              "48", "JPEG", "64", "48", "JPEG", "64", "48"}));
    std::vector<uint8_t> aby;
    CErreurImage err;
    EXPECT_FALSE(CFormatsImage::bEncodeFormat(im, 7, 0, aby, err));
    EXPECT_EQ(err.nCode, kvhost::PNTERR_FORMAT_IMAGE);
    EXPECT_NE(err.sMessage.find(L"7"), std::wstring::npos);
}
