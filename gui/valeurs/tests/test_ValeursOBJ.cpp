// The value helpers: language values read with their fallbacks (through the
// host's value routines), font records, colour mixing, rounding, hot-key
// letters, the description block size check, Base64 texts, and the painter
// image helpers on the painter stand-in's images.
#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <climits>
#include <cmath>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/VMServices.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/errors/XError.h"
#include "base/gdi/DescPolice.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/testing/AnyVMTestOutils.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostServices.h"

namespace {

using ValeursOBJ = AnyVMTest;

TEST_F(ValeursOBJ, ValeursLuesAvecLeurRepli) {
    // nGetINTFromCAnyValDefaut with the default -7, and the RC form's flag.
    struct Cas {
        const char* pszNom;
        CAny clValeur;
        int nAttendu;
        int nOk;
    };
    const Cas cas[] = {
        {"integer", AnyI4(42), 42, 1},
        {"boolean", AnyBool(true), 1, 1},
        {"8-byte integer", AnyI8(-5), -5, 1},
        {"text of a number", AnyW(L"12"), 12, 1},
        {"8-bit text of a number", AnyA("34"), 34, 1},
        {"text that is no number", AnyW(L"douze"), -7, 0},
        {"real", AnyR8(3.0), 3, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(c.clValeur, -7), c.nAttendu);
        int nOk = -1;
        EXPECT_EQ(nGetINTFromCAnyRC(c.clValeur, &nOk), c.nOk ? c.nAttendu : 0);
        EXPECT_EQ(nOk, c.nOk);
        EXPECT_EQ(nGetINTFromCAny(c.clValeur), c.nOk ? c.nAttendu : 0);
    }

    // 64-bit and real readings, direct and converted.
    EXPECT_EQ(nGetI8FromCAny(AnyI8(int64_t(1) << 40)), int64_t(1) << 40);
    EXPECT_EQ(nGetI8FromCAny(AnyI4(-3)), -3);
    EXPECT_EQ(nGetI8FromCAny(AnyW(L"rien")), 0);
    EXPECT_DOUBLE_EQ(dGetDOUBLEFromCAny(AnyR8(2.25)), 2.25);
    EXPECT_DOUBLE_EQ(dGetDOUBLEFromCAny(AnyI4(7)), 7.0);
    EXPECT_DOUBLE_EQ(dGetDOUBLEFromCAny(AnyW(L"rien")), 0.0);

    // Booleans: 1, 4 and 8 directly, any non-zero true; others converted.
    int nOk = -1;
    EXPECT_TRUE(bGetBOOLFromCAnyRC(AnyI4(-2), &nOk));
    EXPECT_EQ(nOk, 1);
    EXPECT_FALSE(bGetBOOLFromCAny(AnyI4(0)));
    EXPECT_TRUE(bGetBOOLFromCAny(AnyI8(int64_t(1) << 33)));
    EXPECT_FALSE(bGetBOOLFromCAnyRC(AnyW(L"peut-être"), &nOk));
    EXPECT_EQ(nOk, 0);
}

TEST_F(ValeursOBJ, TextesVidesRTFEtLargeur) {
    // Empty texts of every kind the module reads; other types never are.
    EXPECT_TRUE(bCanyEstChaineVide(AnyW(L"")));
    EXPECT_TRUE(bCanyEstChaineVide(AnyA("")));
    EXPECT_FALSE(bCanyEstChaineVide(AnyW(L"x")));
    EXPECT_FALSE(bCanyEstChaineVide(AnyA("x")));
    EXPECT_FALSE(bCanyEstChaineVide(AnyI4(0)));
    EXPECT_FALSE(bCanyEstChaineVide(CAny()));

    EXPECT_TRUE(bCAnyEstChaineRTF(AnyW(L"{\\rtf1\\ansi bonjour}")));
    EXPECT_TRUE(bCAnyEstChaineRTF(AnyA("{\\rtf1 x}")));
    EXPECT_FALSE(bCAnyEstChaineRTF(AnyW(L"bonjour")));
    EXPECT_FALSE(bCAnyEstChaineRTF(AnyI4(1)));

    // The wide text of an 8-bit value comes through the work value.
    CAny clTravail;
    int nOk = -1;
    const CAny clAnsi = AnyA("abc");
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(clAnsi, &clTravail, &nOk), L"abc");
    EXPECT_EQ(nOk, 1);
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(AnyI4(15), &clTravail, &nOk), L"15");

    // The result may be the value itself.
    CAny clValeur = AnyA("été");
    CAnyAVersUnicode(clValeur, clValeur);
    EXPECT_EQ(clValeur.nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(sTexte(clValeur), sTexte(AnyA("été")));
}

TEST(ValeursOBJNombres, MelangeArrondiEtSigne) {
    struct Melange {
        uint32_t c1, c2;
        int p;
        uint32_t dwAttendu;
    };
    const Melange melanges[] = {
        // Red first, blue second, 25 %: red 63.75 -> 63, blue 191.25 -> 191.
        {0x0000FF, 0xFF0000, 25, 0xBF003F},
        {0x123456, 0xABCDEF, 0, 0xABCDEF},
        {0x123456, 0xABCDEF, 100, 0x123456},
        // 0.5 truncated on every channel.
        {0x010101, 0x000000, 50, 0x000000},
        // Out of range: each channel stays within 0..255 and does not spill.
        {0x0000FF, 0xFF0000, 150, 0x0000FF},
        {0x0000FF, 0xFF0000, -50, 0xFF0000},
    };
    for (const Melange& m : melanges)
        EXPECT_EQ(dwMelange(m.c1, m.c2, m.p), m.dwAttendu) << std::hex << m.c1 << " " << m.c2 << " " << std::dec << m.p;

    struct Arrondi {
        float x;
        int nAttendu;
    };
    const Arrondi arrondis[] = {
        {2.5f, 3}, {-2.5f, -3}, {2.49f, 2}, {-0.5f, -1}, {-0.49f, 0},
        // In float arithmetic 0.49999997 + 0.5 rounds up to 1.
        {0.49999997f, 0},
        {NAN, 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN},
    };
    for (const Arrondi& a : arrondis) EXPECT_EQ(nFloatKVToI(a.x), a.nAttendu) << a.x;

    EXPECT_EQ(_nCMP_FORMATE_VALEUR(-(int64_t(1) << 40)), -1);
    EXPECT_EQ(_nCMP_FORMATE_VALEUR(0), 0);
    EXPECT_EQ(_nCMP_FORMATE_VALEUR(int64_t(1) << 40), 1);
}

TEST(ValeursOBJTextes, LettreDAppelEtMots) {
    struct Cas {
        const wchar_t* pszLibelle;
        uint32_t dwAttendu;
    };
    const Cas cas[] = {
        {L"Fichier", 0},
        {nullptr, 0},
        {L"&éditer", 0x40000032},
        {L"&à propos", 0x40000030},
        {L"&èbe", 0x40000037},
        {L"&ça", 0x40000039},
        {L"E&xit", 0x40000000 | 'X'},
        {L"&Quitter", 0x40000000 | 'Q'},
        {L"Page &2", 0x40000000 | '2'},
        // The first "&" only, and something must follow it.
        {L"a&b&c", 0x40000000 | 'B'},
        {L"fin&", 0},
        {L"&-", 0},
        {L"&ü", 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(dwGetLettreAppelFromLibelle(c.pszLibelle), c.dwAttendu) << (c.pszLibelle ? c.pszLibelle : L"(null)");

    for (const wchar_t* psz : {L"mot", L"", L"élan"}) EXPECT_TRUE(_bEstUnSeulMot(psz)) << psz;
    for (const wchar_t* psz : {L"deux mots", L"a\tb", L"a\nb", L"a\rb", L"l'autre"}) EXPECT_FALSE(_bEstUnSeulMot(psz));
}

TEST(ValeursOBJPolices, LogFontDuModuleA96Points) {
    CDescPolice clDesc;
    clDesc.SetNom(L"Verdana");
    clDesc.m_dwStyle = 0;
    clDesc.m_nTaille = 12;
    CLogFont96 lf;
    lf.lfWidth = 99;  // cleared by the conversion
    DescPoliceToLogFont(clDesc, &lf);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWidth, 0);
    // Medium, where the base library's conversion gives normal (400).
    EXPECT_EQ(lf.lfWeight, 500);
    tagLOGFONTW lfBase{};
    clDesc.DescPoliceToLogFont(&lfBase, 96);
    EXPECT_EQ(lfBase.lfWeight, 400);
    EXPECT_EQ(lf.lfCharSet, 1);
    EXPECT_STREQ(lf.lfFaceName, L"Verdana");

    // Every style bit, the angle, another character set, a long name.
    const std::wstring sLong(40, L'n');
    clDesc.SetNom(sLong.c_str());
    clDesc.m_dwStyle = CDescPolice::POLICE_GRAS | CDescPolice::POLICE_ITALIQUE | CDescPolice::POLICE_SOULIGNE |
                       CDescPolice::POLICE_BARRE;
    clDesc.m_nTaille = 10;
    clDesc.m_nAngle = 45;
    clDesc.m_dwCharSet = 0x1200;  // the character-set byte is 0
    DescPoliceToLogFont(clDesc, &lf);
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfEscapement, 450);
    EXPECT_EQ(lf.lfOrientation, 450);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_EQ(std::wstring(lf.lfFaceName), sLong.substr(0, 31));

    // And back; the description keeps its colour.
    CDescPolice clRetour;
    clRetour.m_clCouleur = CCouleur(0x123456);
    lf.lfWeight = 600;
    lf.lfHeight = -16;
    DescLogFontToPolice(lf, &clRetour);
    EXPECT_EQ(clRetour.m_nTaille, 12);
    EXPECT_EQ(clRetour.m_dwStyle,
              uint32_t(CDescPolice::POLICE_ITALIQUE | CDescPolice::POLICE_SOULIGNE | CDescPolice::POLICE_BARRE));
    EXPECT_EQ(clRetour.m_nAngle, 45);
    EXPECT_EQ(clRetour.m_clCouleur.nGetValeur(), 0x123456u);
    EXPECT_EQ(std::wstring(clRetour.m_szNom), sLong.substr(0, 31));
}

// ---- The block size check ----

using VerifTailleEcrite = AnyVMTest;

TEST_F(VerifTailleEcrite, BlocsAuBordEtAuDela) {
    // A 20-byte buffer; each case starts a block at nDebut, leaves the
    // reader at nPosition and announces nTaille bytes.
    struct Cas {
        const char* pszNom;
        unsigned nDebut, nPosition, nTaille;
        bool bErreur;
        size_t nPositionFinale;
    };
    const Cas cas[] = {
        {"read exactly", 4, 10, 6, false, 10},
        {"4 bytes fewer: skipped", 4, 6, 6, false, 10},
        {"ends at the buffer's end", 4, 6, 16, false, 20},
        {"one past the end", 4, 6, 17, true, 20},
        // In 32 bits 4 + 0xFFFFFFFF is 3: the reader went back before the
        // block's start and a container reader read the same block forever.
        {"size 0xFFFFFFFF", 4, 6, 0xFFFFFFFFu, true, 20},
        {"size -3 as written", 4, 6, unsigned(-3), true, 20},
        {"read past the block", 4, 12, 6, true, 10},
        {"reader before the start", 10, 6, 4, false, 14},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer clBuffer;
        const std::string s(20, 'k');
        clBuffer.SetAll(s.data(), s.size());
        clBuffer.Seek(long(c.nPosition), CKVBuffer::eBUFFER_SEEK_DEBUT);
        bool bErreur = false;
        try {
            _xVerifTailleEcrite(clBuffer, c.nDebut, c.nTaille);
        } catch (const CXError& e) {
            bErreur = true;
            EXPECT_EQ(e.nGetUserErrorCode(), OBJERR_TAILLE_BLOC);
            // The message carries what was read and what was announced.
            const std::wstring sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
            EXPECT_NE(sMessage.find(std::to_wstring(int(c.nPosition - c.nDebut))), std::wstring::npos) << sMessage;
            EXPECT_NE(sMessage.find(std::to_wstring(c.nTaille)), std::wstring::npos) << sMessage;
        }
        EXPECT_EQ(bErreur, c.bErreur);
        EXPECT_EQ(clBuffer.nGetOffset(), c.nPositionFinale);
        EXPECT_EQ(clBuffer.nGetSize(), 20u);
    }
}

TEST_F(VerifTailleEcrite, TamponPackeDepackeAvantLeSaut) {
    CKVBuffer clBuffer;
    clBuffer.SetPackMethod(CKVBuffer::eBUFFER_PACKMETHOD_ZLW);
    const std::string s(300, 'z');
    clBuffer.Set(s.data(), s.size());
    clBuffer.__CodeBuffer();
    ASSERT_TRUE(clBuffer.bEstCode());
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The packed form is far shorter than 250 bytes: the size is checked
    // against the plain content.
    _xVerifTailleEcrite(clBuffer, 0, 250);
    EXPECT_FALSE(clBuffer.bEstCode());
    EXPECT_EQ(clBuffer.nGetOffset(), 250u);
}

// ---- Base64 texts ----

TEST_F(VerifTailleEcrite, TexteBase64DUnTampon) {
    CKVBuffer clBuffer;
    clBuffer.SetAll("Hello", 5);
    CTString sBase64;
    KVBufferVersChaineUUEncode(clBuffer, &sBase64);
    // base64.b64encode(b"Hello")
    EXPECT_STREQ(sBase64.pszGet(), L"SGVsbG8=");

    std::string sOctets;
    for (int i = 0; i < 256; i++) sOctets += char(i);
    clBuffer.SetAll(sOctets.data(), sOctets.size());
    KVBufferVersChaineUUEncode(clBuffer, &sBase64);
    CKVBuffer clRelu;
    ASSERT_TRUE(bChaineUUEncodeVersKVBuffer(sBase64.pszGet(), clRelu));
    ASSERT_EQ(clRelu.nGetSize(), 256u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clRelu.pbyGetData()), 256), sOctets);
    EXPECT_EQ(clRelu.nGetOffset(), 0u);

    clBuffer.SetAll("", 0);
    KVBufferVersChaineUUEncode(clBuffer, &sBase64);
    EXPECT_STREQ(sBase64.pszGet(), L"");
    EXPECT_FALSE(bChaineUUEncodeVersKVBuffer(L"", clRelu));
    EXPECT_FALSE(bChaineUUEncodeVersKVBuffer(nullptr, clRelu));
}

// ---- Environment and geometry ----

TEST(ValeursOBJDivers, ComposantDisponibleEtGeometrie) {
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = nullptr;
    EXPECT_TRUE(_bDLLDispo(40));
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    int nMarque = 0;
    kvhost::SetLibrairie(40, &nMarque);
    EXPECT_TRUE(_bDLLDispo(40));
    EXPECT_FALSE(_bDLLDispo(77));
    kvhost::SetLibrairie(40, nullptr);
    CInformationDLL::ms_piLibShop = piAvant;

    // GDI rectangles exclude right and bottom; the other forms include them.
    const tagRECT r{1, 2, 11, 22};
    const tagRECT rQt = stRectGDIVersQT(r);
    EXPECT_EQ(rQt.right, 10);
    EXPECT_EQ(rQt.bottom, 21);
    EXPECT_EQ(rQt.left, 1);
    EXPECT_EQ(clRectGDIVersGDIPlus(r), CRectangle2D(1, 2, 10, 21));
    tagSIZE sz{3, 5};
    EXPECT_TRUE(_bPortrait(sz));
    _InverseSizeApi(sz);
    EXPECT_FALSE(_bPortrait(sz));
    EXPECT_FALSE(_bPortrait(tagSIZE{4, 4}));

    const double adFacteurs[] = {1.0, 2.0 / 3.0, 0.5, 1.0 / 3.0, 0.25, 1.0};
    for (int n = 0; n <= 5; n++) EXPECT_DOUBLE_EQ(_dFacteurFromDPIIImage(n), adFacteurs[n]) << n;
}

// ---- Painter images ----

IMainPnt* piPeintre() {
    return static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
}

QByteArray OctetsPNG(const QImage& im) {
    QByteArray clOctets;
    QBuffer clTampon(&clOctets);
    clTampon.open(QIODevice::WriteOnly);
    im.save(&clTampon, "PNG");
    return clOctets;
}

// A stand-in image loaded from bytes (one reference for the caller).
IImagePNT* piImageDe(const QByteArray& clOctets) {
    IMainPnt* pi = piPeintre();
    IImagePNT* piImage = pi ? pi->piCreeImageVide() : nullptr;
    if (pi) pi->ReleaseMainPnt();
    if (piImage && !piImage->bChargeDepuisBuffer(clOctets.constData(), clOctets.size(), 2, 0)) {
        piImage->Release();
        return nullptr;
    }
    return piImage;
}

TEST(ValeursOBJImages, FormatEtCheminVectorielDesImagesDuPeintre) {
    ASSERT_NE(piPeintre(), nullptr);
    IImagePNT* piPNG = piImageDe(OctetsPNG(QImage(2, 2, QImage::Format_ARGB32)));
    IImagePNT* piSVG = piImageDe(QByteArray(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\" "
        "fill=\"red\"/></svg>"));
    ASSERT_NE(piPNG, nullptr);
    ASSERT_NE(piSVG, nullptr);
    EXPECT_FALSE(bImageEstSVG(piPNG));
    EXPECT_TRUE(bImageEstSVG(piSVG));
    EXPECT_FALSE(bImageEstSVG(nullptr));
    // The stand-in's images have no native image: all take the vector path.
    EXPECT_TRUE(bImageDessineeParGdiPlus(piPNG));
    EXPECT_FALSE(bImageDessineeParGdiPlus(nullptr));
    EXPECT_FALSE(bImageDessineeParGdiPlusAvecAplha(piSVG));
    piPNG->Release();
    piSVG->Release();
}

// An image with a native image, for the cases the stand-in has none of.
class CAnimationTest final : public IInfoAnimationPNT {
public:
    explicit CAnimationTest(bool b) : m_b(b) {}
    int bEstAnime() override { return m_b; }
    int nGetNbImages() override { return m_b ? 3 : 1; }
    uint32_t Release() override {
        delete this;
        return 0;
    }

private:
    ~CAnimationTest() = default;
    bool m_b;
};

class CNatifTest final : public IImage {
public:
    bool bAnime = false;
    uint32_t Release() override { return 1; }
    void GetTaille(int*, int*) override {}
    IImage* piCopie() override { return nullptr; }
    IInfoAnimationPNT* piGetInfoAnimation() override { return new CAnimationTest(bAnime); }
};

class CImageTest final : public kvabitest::CImagePNTNeutre {
public:
    CNatifTest clNatif;
    bool bNatif = true, bAnime = false;
    const wchar_t* pszFormat = L"PNG";
    IImage* piGetIImage() override { return bNatif ? &clNatif : nullptr; }
    bool bAvecTransparence() override { return true; }  // plays no part
    IInfoAnimationPNT* piGetInfoAnimation() override { return bAnime ? new CAnimationTest(true) : nullptr; }
    const wchar_t* pszGetFormat() override { return pszFormat; }
};

TEST(ValeursOBJImages, CheminVectorielSelonLImageNative) {
    struct Cas {
        const char* pszNom;
        bool bNatif, bNatifAnime, bAnime;
        const wchar_t* pszFormat;
        bool bAttendu;
    };
    const Cas cas[] = {
        {"no native image", false, false, false, L"PNG", true},
        {"plain bitmap", true, false, false, L"PNG", false},
        {"plain SVG", true, false, false, L"SVG", true},
        {"animated native image", true, true, false, L"PNG", true},
        {"animated image", true, false, true, L"PNG", true},
    };
    for (const Cas& c : cas) {
        CImageTest clImage;
        clImage.bNatif = c.bNatif;
        clImage.clNatif.bAnime = c.bNatifAnime;
        clImage.bAnime = c.bAnime;
        clImage.pszFormat = c.pszFormat;
        EXPECT_EQ(bImageDessineeParGdiPlus(&clImage), c.bAttendu) << c.pszNom;
    }
}

// The B, G, R, A bytes of a pixel of a stand-in image.
uint32_t dwPixelBGRA(IImagePNT* pi, int x, int y) {
    ILecteurPixelsPNT* piLecteur = pi->piGetLecteurPixels(nullptr, 4);
    uint8_t aby[4] = {};
    if (piLecteur) {
        if (piLecteur->bDebuteLecture()) piLecteur->bLitPixel(x, y, aby);
        piLecteur->TermineLecture();
        piLecteur->Release();
    }
    return uint32_t(aby[0]) << 24 | uint32_t(aby[1]) << 16 | uint32_t(aby[2]) << 8 | aby[3];
}

TEST(ValeursOBJImages, MonochromieParLEffetDuPeintre) {
    ASSERT_NE(piPeintre(), nullptr);
    QImage im(2, 1, QImage::Format_ARGB32);
    im.setPixel(0, 0, 0xFFFFFFFF);
    im.setPixel(1, 0, 0x00000000);
    IImagePNT* pi = piImageDe(OctetsPNG(im));
    ASSERT_NE(pi, nullptr);
    // CCouleur 0x00336699: red 0x99, green 0x66, blue 0x33.
    MonoChromiseImage(pi, 0x00336699);
    EXPECT_EQ(dwPixelBGRA(pi, 0, 0), 0x336699FFu);
    // Fully transparent pixels are left.
    EXPECT_EQ(dwPixelBGRA(pi, 1, 0), 0x00000000u);
    pi->Release();
    MonoChromiseImage(nullptr, 0x00336699);
}

}  // namespace
