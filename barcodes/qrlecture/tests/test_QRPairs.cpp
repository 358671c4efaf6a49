// The decoder against pictures made by real encoders (qrencode, zint), by
// our own encoder drawn through the raster painter, and transformed with
// python3's PIL; zbarimg and ZXingReader read the same files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "barcodes/qrlecture/tests/QREssai.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/testing/PeerTool.h"
#include "base/values/KLMemoImage.h"
#include "host/paint/PaintApi.h"

using namespace qressai;

namespace {

// Widens each char as it stands, without decoding UTF-8, so it suits only ASCII. The callers pass
// paths that the tests build themselves.
std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The shell form of a text (single quotes).
std::string sShell(const std::string& s) {
    std::string r = "'";
    // A single quote can't be escaped inside single quotes, so each one closes the string, adds \'
    // and opens it again: it's becomes 'it'\''s'. Everything else, spaces and UTF-8 bytes
    // included, passes through untouched.
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Gives each test its own temporary folder, and the helpers that run our decoder and the peer
// tools on the pictures written there.
class QRPairs : public CFixtureQR {
protected:
    void SetUp() override {
        CFixtureQR::SetUp();
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char szModele[] = "/tmp/kvqrlXXXXXX";
        const char* psz = mkdtemp(szModele);
        // When this fails the test body is skipped but TearDown still runs. m_sDossier is then
        // empty, and the rm command gets an empty name.
        ASSERT_NE(psz, nullptr);
        m_sDossier = psz;
    }
    void TearDown() override {
        std::string s;
        bPeerCommande("rm -rf '" + m_sDossier + "'", s);
        CFixtureQR::TearDown();
    }
    bool bOutil(const char* psz) {
        std::string s;
        return bPeerCommande(std::string("command -v ") + psz + " >/dev/null", s);
    }
    // Our decoder on a picture file, through an image memo naming it.
    EQRCodeEngineError eDecodeFichier(const std::string& sFichier, CQRDecoderResult* r, bool* pbCharge = nullptr) {
        // The memo lives on this stack frame. That is long enough, because eDecodeMemo drops its
        // reference to the source that points at it before returning.
        CKLMemoImage memo;
        memo.SetNomImage(sLarge(sFichier).c_str());
        return eDecodeMemo(&memo, r, pbCharge);
    }
    // A picture that can't be loaded and a picture without a symbol both return QRERR_NON_TROUVE;
    // pbCharge, when given, tells the two apart.
    EQRCodeEngineError eDecodeMemo(CKLMemoImage* memo, CQRDecoderResult* r, bool* pbCharge = nullptr) {
        auto* src = new CQRKLMemoImageLuminanceSource(memo);
        // The source is reference counted: this reference keeps it alive through loading and
        // decoding, and the release below gives it back whether or not loading succeeded.
        src->AddRef();
        CXErrorModule err;
        const bool b = src->vbLoad(nullptr, &err);
        if (pbCharge) *pbCharge = b;
        const EQRCodeEngineError e = b ? CQRCodeReader::s_eDecodeSource(r, src) : QRERR_NON_TROUVE;
        src->dwRelease();
        return e;
    }
    // The texts zbarimg and ZXingReader read in a file ("" when none).
    std::string sZbar(const std::string& f) {
        std::string s;
        // All symbologies are turned off before QR is turned on, so no other barcode type can
        // answer. The path goes to the shell unquoted and must hold no space or special character.
        // zbarimg ends the text with a newline, and exactly one is removed below.
        if (!bPeerCommande("zbarimg -q --raw -Sdisable -Sqrcode.enable " + f + " 2>/dev/null", s)) return "";
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    std::string sZXing(const std::string& f) {
        std::string s;
        // With -bytes the output is the bare content, so unlike sZbar there is no newline to
        // remove.
        if (!bPeerCommande("ZXingReader -fast -format QRCode -bytes " + f + " 2>/dev/null", s)) return "";
        return s;
    }
    std::string m_sDossier;
};

}  // namespace

// qrencode symbols of every level, several versions and module sizes.
TEST_F(QRPairs, Qrencode) {
    if (!bOutil("qrencode")) GTEST_SKIP() << "qrencode is not available";
    struct Cas {
        std::string f, texte;
        int level;
    };
    std::vector<Cas> cas;
    std::string sCommandes;
    // The index into this string is also the level number expected back in r.eLevel: L is 0, M 1,
    // Q 2 and H 3.
    const char* niveaux = "LMQH";
    int k = 0;
    for (int v : {1, 2, 4, 7, 10, 16, 25, 40})
        for (int l = 0; l < 4; ++l)
            for (int s : {2, 3, 5}) {
                // Leaves 88 symbols: six versions with 4 levels and 3 module sizes make 72, and
                // versions 25 and 40 with two sizes add 16.
                if (v >= 25 && s == 5) continue;
                // The text names its own case, so a mix-up between files shows as a wrong text.
                // The first one, with v = 1, level L and s = 2, starts "qrencode v1 L75", since 2
                // * 37 + 1 = 75.
                std::string t = "qrencode v" + std::to_string(v) + " " + niveaux[l] + std::to_string(s * 37 + v);
                // k shifts the letters from one picture to the next; for k = 0 and v = 1 they are
                // "aho". To qrencode, -v is a minimum version: these 18 bytes exceed the 17 that
                // version 1-L holds, so the symbol comes out larger than v. The test therefore
                // checks text and level, not the version.
                for (int i = 0; i < v * 3; ++i) t += static_cast<char>('a' + (i * 7 + k) % 26);
                const std::string f = m_sDossier + "/q" + std::to_string(k++) + ".png";
                sCommandes += "qrencode -l " + std::string(1, niveaux[l]) + " -v " + std::to_string(v) + " -s " +
                              std::to_string(s) + " -m 4 -o " + f + " " + sShell(t) + " && ";
                cas.push_back({f, t, l});
            }
    std::string sSortie;
    // All symbols are made by one shell call. Each command ends in &&, so the closing "true"
    // completes the chain, and the first qrencode that fails stops it and fails the test before
    // any decoding.
    ASSERT_TRUE(bPeerCommande(sCommandes + "true", sSortie));
    for (const Cas& c : cas) {
        CQRDecoderResult r;
        EXPECT_EQ(eDecodeFichier(c.f, &r), QRERR_OK) << c.texte;
        EXPECT_EQ(sUTF8(r.clText), c.texte);
        EXPECT_EQ(r.eLevel, c.level) << c.texte;
    }
}

// zint symbols: turned, with ECI 3 and 20, Kanji, structured append. UTF-8
// under ECI 26 is refused, never read as another text.
TEST_F(QRPairs, Zint) {
    if (!bOutil("zint")) GTEST_SKIP() << "zint is not available";
    // texte is both what zint receives and what must come back, in UTF-8 whatever character set
    // the ECI announces in the symbol. The literal of the ECI 3 case is split before its last e
    // because a \x escape swallows every hexadecimal digit that follows it.
    struct Cas {
        std::string options, texte;
        EQRCodeEngineError e;
    } cas[] = {
        {"--rotate=90", "rotated ninety", QRERR_OK},
        {"--rotate=180", "rotated 180 degrees", QRERR_OK},
        {"--rotate=270", "ROTATED 270", QRERR_OK},
        {"--eci=3", "caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9""e", QRERR_OK},
        {"--eci=20", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", QRERR_OK},
        {"", "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\xA8\xE3\x81\x8B\xE3\x81\xAA", QRERR_OK},  // Kanji mode
        {"--structapp=1,2", "first of two", QRERR_OK},
        {"--structapp=2,3,7", "second of three", QRERR_OK},
        {"--secure=4 --vers=12", "level H, version 12", QRERR_OK},
        {"--eci=26", "caf\xC3\xA9", QRERR_FORMAT},
    };
    int k = 0;
    for (const Cas& c : cas) {
        const std::string f = m_sDossier + "/z" + std::to_string(k++) + ".png";
        std::string s;
        // The options stay unquoted so that the shell splits them, as in "--secure=4 --vers=12",
        // while the text is quoted and remains one argument.
        ASSERT_TRUE(bPeerCommande("zint -b QRCODE --scale=2 --quietzones " + c.options + " -o " + f + " -d " + sShell(c.texte), s))
            << c.options;
        CQRDecoderResult r;
        EXPECT_EQ(eDecodeFichier(f, &r), c.e) << c.options << " " << c.texte;
        // For the refused case only the error code counts; the content of r is not looked at.
        if (c.e == QRERR_OK) EXPECT_EQ(sUTF8(r.clText), c.texte) << c.options;
    }
}

namespace {
// Our encoder's symbol drawn square by square on an off-screen raster
// painter, on white or on the painter's transparent background.
IImagePNT* piDessine(const std::string& s, int level, int nModule, bool bFondBlanc) {
    // Returns null when encoding fails or no painter can be had. Otherwise the caller owns one
    // reference to the image and must release it.
    CQRCode code;
    code.SetErrorLevelFromInt(level);
    const CKLBIN payload(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    if (CQRCodeEngine().eEncodeQRCode(payload, &code) != QRERR_OK) return nullptr;
    const CQRByteMatrix& m = *code.m_pclMatrix;
    // Four quiet modules on each side: a version 1 symbol of 21 modules at 3 pixels gives (21 + 8)
    // * 3 = 87 pixels.
    const int n = m.nGetWidth(), nCote = (n + 8) * nModule;
    auto* piMain = static_cast<IMainPnt*>(
        CInformationDLL::ms_piLibShop->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    if (!piMain) return nullptr;
    const char* pszAvant = std::getenv(kvpnt::ENV_RENDU);
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards pszAvant is only tested for null, which keeps "not set" apart from "set to an
    // empty string" when the environment is put back.
    const std::string sAvant = pszAvant ? pszAvant : "";
    setenv(kvpnt::ENV_RENDU, "raster", 1);
    IPeintre* piP = piMain->piCreePeintreHorsEcran(nCote, nCote, 0, 0);
    if (pszAvant) setenv(kvpnt::ENV_RENDU, sAvant.c_str(), 1);
    else unsetenv(kvpnt::ENV_RENDU);
    // Released before the null test, so that both ways out have given the object back.
    piMain->ReleaseMainPnt();
    if (!piP) return nullptr;
    // Without this fill the pixels between the dark modules keep the painter's transparent
    // background, which the test later checks with bAvecTransparence.
    if (bFondBlanc) {
        const CBrosse clBlanc{CCouleur(0xFFFFFF)};
        piP->RemplitRectangle(&clBlanc, nullptr, CRectangle2D(0, 0, nCote, nCote));
    }
    const CBrosse clNoir{CCouleur(0)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m.nGet(x, y) == 1) {
                const int l = (x + 4) * nModule, t = (y + 4) * nModule;
                piP->RemplitRectangle(&clNoir, nullptr, CRectangle2D(l, t, l + nModule, t + nModule));
            }
    // The image is fetched while the painter still exists; only then is the painter released.
    IImagePNT* pi = piP->piGetImageSurface();
    piP->Release();
    return pi;
}
}  // namespace

// Our encoder through the raster painter: read from the drawn image held in
// a memo, and from its PNG by name. A transparent background reads as the
// white page it stands for; the peers need the picture flattened first.
TEST_F(QRPairs, NotreEncodeurPeint) {
    struct Cas {
        std::string texte;
        int level, module;
        bool bBlanc;
    } cas[] = {
        {"painted on white", 1, 3, true},
        {"painted on a transparent background", 2, 4, false},
        {"0123456789 transparent", 0, 2, false},
    };
    int k = 0;
    for (const Cas& c : cas) {
        IImagePNT* pi = piDessine(c.texte, c.level, c.module, c.bBlanc);
        ASSERT_NE(pi, nullptr);
        CKLMemoImage memo;
        memo.SetImagePnt(pi);
        CQRDecoderResult r;
        EXPECT_EQ(eDecodeMemo(&memo, &r), QRERR_OK) << c.texte;
        EXPECT_EQ(sUTF8(r.clText), c.texte);
        const std::string f = m_sDossier + "/p" + std::to_string(k++) + ".png";
        ASSERT_TRUE(pi->bSauveFichier(sLarge(f).c_str(), nullptr));
        EXPECT_EQ(pi->bAvecTransparence(), !c.bBlanc);
        // Gives back the reference from piDessine. The next reading goes through a new memo that
        // knows only the file name.
        pi->Release();
        // r is the object already filled by the first reading, so the return code matters here as
        // much as the text.
        EXPECT_EQ(eDecodeFichier(f, &r), QRERR_OK) << c.texte;
        EXPECT_EQ(sUTF8(r.clText), c.texte);
        std::string s;
        const std::string fPlat = f + ".plat.png";
        ASSERT_TRUE(bPeerPython("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGBA')\n"
                                "fond = Image.new('RGBA', im.size, (255, 255, 255, 255))\n"
                                "Image.alpha_composite(fond, im).convert('L').save(sys.argv[2])\n",
                                f + " " + fPlat, s));
        if (bOutil("zbarimg")) EXPECT_EQ(sZbar(fPlat), c.texte);
        if (bOutil("ZXingReader")) EXPECT_EQ(sZXing(fPlat), c.texte);
    }
}

// The memo's own bytes (a PNG in the value) load as well as its name; a
// memo without picture fails to load and reports it.
TEST_F(QRPairs, MemoParValeur) {
    if (!bOutil("qrencode")) GTEST_SKIP() << "qrencode is not available";
    const std::string f = m_sDossier + "/valeur.png";
    std::string s;
    ASSERT_TRUE(bPeerCommande("qrencode -s 3 -o " + f + " 'from the value'", s));
    std::ifstream in(f, std::ios::binary);
    // istreambuf_iterator delivers every byte, whereas istream_iterator would skip whitespace
    // values such as the 0A bytes in the PNG signature. The extra parentheses keep the line from
    // being parsed as a function declaration.
    const std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CKLMemoImage memo;
    memo.SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>(octets.data()), static_cast<int>(octets.size())));
    CQRDecoderResult r;
    EXPECT_EQ(eDecodeMemo(&memo, &r), QRERR_OK);
    EXPECT_EQ(sUTF8(r.clText), "from the value");
    CKLMemoImage vide;
    // Starts as true so that the check below proves eDecodeMemo wrote false. The error codes are
    // ignored, since a failed load returns the same one as a picture without a symbol.
    bool bCharge = true;
    eDecodeMemo(&vide, &r, &bCharge);
    EXPECT_FALSE(bCharge);
    CKLMemoImage absent;
    absent.SetNomImage(sLarge(m_sDossier + "/absent.png").c_str());
    eDecodeMemo(&absent, &r, &bCharge);
    EXPECT_FALSE(bCharge);
}

// A picture above the painter's size limits is refused by the painter with
// its error; nothing is allocated for it.
TEST_F(QRPairs, ImageTropGrande) {
    const std::string f = m_sDossier + "/enorme.png";
    std::string s;
    // Writes a tiny PNG whose header announces 20000 x 20000 grey pixels, 400 million bytes once
    // decoded, with only 10 bytes of data behind it. The chunk lengths and checksums are right, so
    // the header is well formed and its dimensions can be read.
    ASSERT_TRUE(bPeerPython("import sys, struct, zlib\n"
                            "def chunk(t, d):\n"
                            "    c = t + d\n"
                            "    return struct.pack('>I', len(d)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)\n"
                            "ihdr = struct.pack('>IIBBBBB', 20000, 20000, 8, 0, 0, 0, 0)\n"
                            "data = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(b'\\x00' * 10)) + chunk(b'IEND', b'')\n"
                            "open(sys.argv[1], 'wb').write(data)\n",
                            f, s));
    CKLMemoImage memo;
    memo.SetNomImage(sLarge(f).c_str());
    // The source is driven directly because eDecodeMemo keeps its error object to itself, and this
    // test has to inspect both the error and the matrix after the failed load.
    auto* src = new CQRKLMemoImageLuminanceSource(&memo);
    src->AddRef();
    CXErrorModule err;
    EXPECT_FALSE(src->vbLoad(nullptr, &err));
    EXPECT_TRUE(err.bEstErreur());
    EXPECT_EQ(src->vpbyGetMatrix(), nullptr);
    src->dwRelease();
}
