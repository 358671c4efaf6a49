// The language functions' work: a QR code read from a picture file into a
// new CodeBarres (made by qrencode, read as zbarimg reads it), the failures
// of CBDecode, CBCapture's refusal and the refusal of check characters for
// the two-dimensional types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/contenu/SousTypeContenu.h"
#include "barcodes/entree/ErreurModule40.h"
#include "barcodes/fonctions/FonctionsBARC.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/abi/IImagePNT.h"
#include "base/gdi/ParamCodeBarre.h"
#include "host/services/HostVM.h"
#include "base/testing/PeerTool.h"
#include "base/values/KLMemoImage.h"

namespace {

// Each test gets its own temporary directory for the pictures it writes. The base fixture is set
// up before the directory is made and torn down after it is removed.
class FonctionsBARC : public CFixtureBARC {
protected:
    void SetUp() override {
        CFixtureBARC::SetUp();
        // mkdtemp writes the final name over the six X's and returns this same buffer, so it has
        // to be a writable array and the name must be copied into m_sDossier before SetUp returns.
        char szModele[] = "/tmp/kvfbarcXXXXXX";
        const char* psz = mkdtemp(szModele);
        ASSERT_NE(psz, nullptr);
        m_sDossier = psz;
    }
    // Also runs when SetUp stopped at its assertion; m_sDossier is then empty and rm has nothing
    // to remove.
    void TearDown() override {
        std::string s;
        bPeerCommande("rm -rf '" + m_sDossier + "'", s);
        CFixtureBARC::TearDown();
    }
    std::string m_sDossier;
};

// Converts one byte to one wchar_t and back without decoding anything, so both helpers are right
// for ASCII only. The paths and texts used here keep to that.
std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string sEtroit(const std::wstring& w) { return std::string(w.begin(), w.end()); }

TEST_F(FonctionsBARC, DecodeReadsAQrCodeIntoANewObject) {
    // Each row holds the text to encode, then the expected content type and content text. The
    // content text is the parsed form: "tel:0612" loses its prefix, and the WIFI text gives name,
    // security and password joined by tabs, with the escaped "\;" turned into a plain ";".
    const std::pair<std::string, std::pair<int, std::wstring>> cas[] = {
        {"HELLO", {1, L"HELLO"}},
        {"tel:0612", {2, L"0612"}},
        {"WIFI:S:a\\;b;T:WPA;P:x;;", {9, L"a;b\tWPA\tx"}},
    };
    for (const auto& [sTexte, attendu] : cas) {
        const std::string f = m_sDossier + "/qr.png";
        std::string sSortie;
        // The single quotes bring the backslash and semicolons of the WIFI text through the shell
        // unchanged. Level Q is the correction level expected back as 2 below.
        ASSERT_TRUE(bPeerCommande("qrencode -l Q -o " + f + " '" + sTexte + "'", sSortie));
        // The independent reader goes first, so a bad picture stops the test here and is not
        // mistaken for a failure of CBDecode. It ends its output with a newline, hence the one
        // added in the comparison.
        ASSERT_TRUE(bPeerCommande("zbarimg -q --raw " + f, sSortie));
        EXPECT_EQ(sSortie, sTexte + "\n");
        CKLMemoImage memo;
        memo.SetNomImage(sLarge(f).c_str());
        _CXErrorModule40 err;
        CMosaCodeBarres* p = CFonctionsBARC::s_pclCBDecode(&memo, nullptr, &err);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(err.nGetUserErrorCode(), 0u);
        EXPECT_EQ(p->nGetTypeCodeBarres(), 23);
        EXPECT_EQ(p->nGetCorrectionErreur(), 2);
        // The raw value keeps the whole encoded text, prefix and escapes included, unlike the
        // content text compared further down.
        EXPECT_EQ(std::wstring(p->sGetValeurBrute().pszGet()), sLarge(sTexte));
        EXPECT_EQ(p->nGetTypeContenu(), attendu.first);
        std::wstring s;
        EXPECT_TRUE(CSousTypeContenu::s_bTexte(p->clGetContenu(), &s));
        EXPECT_EQ(s, attendu.second);
        p->vRelease();
    }
}

// A failed decode reports through the error object but still returns a CodeBarres, of type 0,
// which the caller must release like a decoded one.
TEST_F(FonctionsBARC, DecodeFailuresStillGiveAnObject) {
    CKLMemoImage absent;
    absent.SetNomImage(sLarge(m_sDossier + "/absent.png").c_str());
    _CXErrorModule40 err;
    CMosaCodeBarres* p = CFonctionsBARC::s_pclCBDecode(&absent, nullptr, &err);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<int>(err.eGetErrorLevel()), 2);
    EXPECT_EQ(p->nGetTypeCodeBarres(), 0);
    p->vRelease();

    // A picture without a symbol.
    const std::string f = m_sDossier + "/blanc.png";
    std::string s;
    // Builds an 80 x 60 white greyscale PNG by hand, so no imaging library is needed. Each row is
    // one filter byte 0 and 80 bytes of 0xff, which makes 60 x 81 = 4860 bytes before compression;
    // each chunk is its length, type, data and a CRC over type and data. The doubled backslashes
    // leave the escapes for Python to read.
    const std::string sPython =
        "import zlib,struct\n"
        "def bloc(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)\n"
        "w,h=80,60\n"
        "brut=b''.join(b'\\x00'+b'\\xff'*w for _ in range(h))\n"
        "open('" + f + "','wb').write(b'\\x89PNG\\r\\n\\x1a\\n'+bloc(b'IHDR',struct.pack('>IIBBBBB',w,h,8,0,0,0,0))"
        "+bloc(b'IDAT',zlib.compress(brut))+bloc(b'IEND',b''))\n";
    ASSERT_TRUE(bPeerPython(sPython, "", s)) << s;
    CKLMemoImage blanc;
    blanc.SetNomImage(sLarge(f).c_str());
    _CXErrorModule40 err2;
    p = CFonctionsBARC::s_pclCBDecode(&blanc, nullptr, &err2);
    ASSERT_NE(p, nullptr);
    // The exact code is left open: a value from 34 to 49 passes, as long as the object stays at
    // type 0.
    EXPECT_GE(err2.nGetUserErrorCode(), 34u);
    EXPECT_LE(err2.nGetUserErrorCode(), 49u);
    EXPECT_EQ(p->nGetTypeCodeBarres(), 0);
    p->vRelease();
}

// The refusal is code 32 with a message that contains the function name given by the caller. As
// with a failed decode, an object of type 0 comes back and must be released.
TEST_F(FonctionsBARC, CaptureIsNotAvailable) {
    _CXErrorModule40 err;
    CMosaCodeBarres* p = CFonctionsBARC::s_pclCBCapture(L"CBCapture", &err);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), 32u);
    EXPECT_NE(std::wstring(err.pszGetUserMessage()).find(L"CBCapture"), std::wstring::npos);
    EXPECT_EQ(p->nGetTypeCodeBarres(), 0);
    p->vRelease();
}

TEST_F(FonctionsBARC, CheckCharactersRefuseMatrixTypes) {
    // Type 23 is the QR code of the other tests. Both forms of the function are tried for each
    // type, once with type and text and once with an object carrying them.
    for (int n : {21, 22, 23}) {
        _CXErrorModule40 err;
        EXPECT_EQ(CFonctionsBARC::s_sCBCalculeCaractereDeVerification(n, L"123", 0, &err), L"");
        EXPECT_EQ(err.nGetUserErrorCode(), 51u) << n;
        CMosaCodeBarres o;
        o.SetTypeCodeBarres(n);
        CAny v;
        CSousTypeContenu::s_SetTexte(&v, L"123");
        o.SetContenu(v);
        // A fresh error object, so that the 51 expected below cannot be left over from the first
        // call.
        _CXErrorModule40 err2;
        EXPECT_EQ(CFonctionsBARC::s_sCBCalculeCaractereDeVerification(&o, nullptr, &err2), L"");
        EXPECT_EQ(err2.nGetUserErrorCode(), 51u) << n;
    }
    // A linear type gives its check character (checked in the linear
    // symbologies' tests); an unknown type fails with 50 and a message.
    _CXErrorModule40 err;
    // Only the absence of an error is checked here; the character itself, "1", is compared in the
    // worked table.
    CFonctionsBARC::s_sCBCalculeCaractereDeVerification(3, L"400638133393", 0, &err);
    EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    _CXErrorModule40 err2;
    EXPECT_EQ(CFonctionsBARC::s_sCBCalculeCaractereDeVerification(99, L"1", 0, &err2), L"");
    EXPECT_EQ(err2.nGetUserErrorCode(), 50u);
    EXPECT_NE(std::wstring(err2.pszGetUserMessage()), L"");
}

// The worked check characters of the linear symbologies, through the
// language function (type, text, options) and through a CodeBarres object.
TEST_F(FonctionsBARC, CheckCharactersWorkedTable) {
    const int CTRL = 0x20000000;  // option bit 29: add the check character
    struct Cas {
        int nType;
        const wchar_t* pszTexte;
        int nOptions;
        std::wstring sAttendu;
    };
    // EAN-13 as an example: the digits of 400638133393 weighted 1, 3, 1, 3 and so on give 20 + 3 x
    // 23 = 89, and 1 is missing to reach 90. Code 39 adds the values of A, B and C, 10 + 11 + 12 =
    // 33, which is X. In the first Code 128 row the start value 103 plus each value times its
    // position gives 1361, and 1361 modulo 103 is 22; in set A values below 64 are the character
    // value + 32, here "6", and values from 64 are the control character value - 64.
    const Cas cas[] = {
        {3, L"400638133393", 0, L"1"},        // EAN-13
        {1, L"03600029145", 0, L"2"},         // UPC-A
        {2, L"04210000526", 0, L"4"},         // UPC-E (425261)
        {6, L"ABC", CTRL, L"X"},              // Code 39
        {10, L"TEST93", CTRL, L"+6"},         // Code 93: C then K
        {17, L"1234", CTRL, L"6"},            // Codabar
        {14, L"123-45", 0, L"5"},             // Code 11
        {15, L"123", CTRL, L"6"},             // Interleaved 2 of 5
        {19, L"1234", 0, L"4"},               // MSI
        // Code 128: the check value of the chains 103,33,34,35,99,12,34,56;
        // 105,12,34; 105,12,34,101,21 and 104,65,66,67, named in set A.
        {5, L"ABC123456", 0, L"6"},                         // 22
        {5, L"1234", 0, std::wstring(1, wchar_t(82 - 64))},  // 82
        {5, L"12345", 0, L"Y"},                              // 57
        {5, L"abc", 0, std::wstring(1, wchar_t(90 - 64))},  // 90
    };
    for (const Cas& c : cas) {
        _CXErrorModule40 err;
        EXPECT_EQ(CFonctionsBARC::s_sCBCalculeCaractereDeVerification(c.nType, c.pszTexte, c.nOptions, &err), c.sAttendu)
            << c.nType << " " << sEtroit(c.pszTexte);
        EXPECT_EQ(err.nGetUserErrorCode(), 0u);
        CMosaCodeBarres o;
        o.SetTypeCodeBarres(c.nType);
        CAny v;
        CSousTypeContenu::s_SetTexte(&v, c.pszTexte);
        o.SetContenu(v);
        // In this form the option bit travels in the object, so a row with CTRL gets its expected
        // character only if the function reads the options from there.
        o.SetOptions(c.nOptions);
        _CXErrorModule40 err2;
        EXPECT_EQ(CFonctionsBARC::s_sCBCalculeCaractereDeVerification(&o, nullptr, &err2), c.sAttendu)
            << c.nType << " " << sEtroit(c.pszTexte) << " (object)";
    }
}

}  // namespace

namespace {

// Sets only type and content, so the other properties keep their defaults. The caller releases the
// object with vRelease.
CMosaCodeBarres* pclQR(const wchar_t* psz) {
    CMosaCodeBarres* p = CMosaCodeBarres::s_pclCreeObjet(nullptr, nullptr);
    p->SetTypeCodeBarres(23);
    CAny v;
    CSousTypeContenu::s_SetTexte(&v, psz);
    p->SetContenu(v);
    return p;
}

// A QR CodeBarres drawn on white is read by the peers and by CBDecode; with
// every default the background stays transparent and CBDecode still reads it.
TEST_F(FonctionsBARC, VersImageDrawsASymbolThePeersRead) {
    CMosaCodeBarres* p = pclQR(L"HELLO");
    _CXErrorModule40 err;
    // A size of -1 asks for the automatic one. The background 0xFFFFFF is opaque white, which the
    // outside readers need to see the symbol; 0xFF000000 further down is the transparent default.
    IImagePNT* pi = CFonctionsBARC::s_piCBVersImageSurface(p, -1, -1, 0xFFFFFF, 0, nullptr, &err);
    ASSERT_NE(pi, nullptr) << err.pszGetUserMessage();
    EXPECT_FALSE(pi->bAvecTransparence());
    const std::string f = m_sDossier + "/hello.png";
    ASSERT_TRUE(pi->bSauveFichier(sLarge(f).c_str(), nullptr));
    pi->Release();
    std::string s;
    EXPECT_TRUE(bPeerCommande("zbarimg -q --raw " + f, s));
    EXPECT_EQ(s, "HELLO\n");
    // ZXingReader prints the decoded value in quotes on its "Text:" line, so the quotes are part
    // of what is searched for.
    EXPECT_TRUE(bPeerCommande("ZXingReader -format QRCode " + f + " | grep '^Text:'", s));
    EXPECT_NE(s.find("\"HELLO\""), std::string::npos) << s;
    CKLMemoImage memo;
    memo.SetNomImage(sLarge(f).c_str());
    CMosaCodeBarres* pLu = CFonctionsBARC::s_pclCBDecode(&memo, nullptr, &err);
    EXPECT_EQ(pLu->nGetTypeCodeBarres(), 23);
    EXPECT_STREQ(pLu->sGetValeurBrute().pszGet(), L"HELLO");
    EXPECT_EQ(pLu->nGetTypeContenu(), 1);
    pLu->vRelease();

    IImagePNT* piDefaut = CFonctionsBARC::s_piCBVersImageSurface(p, -1, -1, 0xFF000000, 0, nullptr, &err);
    ASSERT_NE(piDefaut, nullptr);
    EXPECT_TRUE(piDefaut->bAvecTransparence());
    // The sizes are read now because piDefaut is released before they are compared with those of
    // the 300 wide picture.
    const int nLargeurAuto = piDefaut->nGetLargeurImage(), nHauteurAuto = piDefaut->nGetHauteurImage();
    CKLMemoImage transparent;
    // The decode runs after the test has given up its own reference, so it depends on the memo
    // keeping the picture available.
    transparent.SetImagePnt(piDefaut);
    piDefaut->Release();
    pLu = CFonctionsBARC::s_pclCBDecode(&transparent, nullptr, &err);
    EXPECT_STREQ(pLu->sGetValeurBrute().pszGet(), L"HELLO");
    pLu->vRelease();

    // A width alone keeps the automatic height.
    IImagePNT* pi300 = CFonctionsBARC::s_piCBVersImageSurface(p, 300, -1, 0xFF000000, 0, nullptr, &err);
    ASSERT_NE(pi300, nullptr);
    // The drawn width may be below the 300 asked for, so only the upper bound is tested. The
    // comparison of the size pairs then shows that asking for a width changed the result.
    EXPECT_LE(pi300->nGetLargeurImage(), 300);
    EXPECT_GT(pi300->nGetHauteurImage(), 0);
    EXPECT_NE(std::make_pair(pi300->nGetLargeurImage(), pi300->nGetHauteurImage()),
              std::make_pair(nLargeurAuto, nHauteurAuto));
    pi300->Release();
    p->vRelease();

    _CXErrorModule40 err2;
    // Without a CodeBarres there is no picture at all, and the code is 33.
    EXPECT_EQ(CFonctionsBARC::s_piCBVersImageSurface(nullptr, -1, -1, 0, 0, nullptr, &err2), nullptr);
    EXPECT_EQ(err2.nGetUserErrorCode(), 33u);
}

// The parameter set takes the picture of the image memo, loaded through the
// virtual machine's image loader; without a virtual machine there is none,
// and an empty memo gives a picture without size.
TEST_F(FonctionsBARC, ParameterSetTakesThePictureOfTheMemo) {
    const std::string f = m_sDossier + "/logo.png";
    // The script passes through C++, then the shell's double quotes, then Python, so four
    // backslashes here become two for the shell and one for Python. A row is a filter byte 0 and
    // 12 red pixels of three bytes, 37 bytes in all.
    std::string s;
    // A plain red square of 12 x 12, written by python's zlib.
    ASSERT_TRUE(bPeerCommande(
        "python3 -c \"import zlib,struct\n"
        "def c(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))\n"
        "r=b''.join(b'\\\\0'+b'\\\\xff\\\\0\\\\0'*12 for _ in range(12))\n"
        "open('" + f + "','wb').write(b'\\\\x89PNG\\\\r\\\\n\\\\x1a\\\\n'+c(b'IHDR',struct.pack('>IIBBBBB',12,12,8,2,0,0,0))"
        "+c(b'IDAT',zlib.compress(r))+c(b'IEND',b''))\"", s)) << s;
    CMosaCodeBarres* p = pclQR(L"HELLO");
    // Level 3 is H, the highest correction. It is set before any drawing because the logo hides
    // modules that the reader must then recover.
    p->SetCorrectionErreur(3);
    ASSERT_TRUE(p->SetProportionImage(nullptr, nullptr, 5));
    kvhost::CHostVM vm;
    {
        // First of three cases on the same object: a machine but an empty memo gives a picture of
        // width 0, a machine and a logo give a square picture, and no machine gives a null
        // picture. Filling the parameter set succeeds in all three.
        CParamCodeBarre param;
        EXPECT_TRUE(p->bInitParamCodeBarreFromMosa(&param, nullptr, &vm));
        IImagePNT* pi = param.vpiGetImage();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi->nGetLargeurImage(), 0);
        pi->Release();
    }
    CKLMemoImage logo;
    logo.SetNomImage(sLarge(f).c_str());
    p->SetImage(nullptr, nullptr, &logo);
    {
        CParamCodeBarre param;
        EXPECT_TRUE(p->bInitParamCodeBarreFromMosa(&param, nullptr, &vm));
        IImagePNT* pi = param.vpiGetImage();
        ASSERT_NE(pi, nullptr);
        // Only a square, non-empty picture is required; the size of 12 is not pinned.
        EXPECT_GT(pi->nGetLargeurImage(), 0);
        EXPECT_EQ(pi->nGetLargeurImage(), pi->nGetHauteurImage());
        pi->Release();
        EXPECT_EQ(param.vdGetProportionImage(), 5);
    }
    {
        CParamCodeBarre param;
        EXPECT_TRUE(p->bInitParamCodeBarreFromMosa(&param, nullptr, nullptr));
        EXPECT_EQ(param.vpiGetImage(), nullptr);
    }
    // Drawn with the picture, the symbol is still read (level H recovers it).
    _CXErrorModule40 err;
    // The machine is passed to the drawing as well, since loading the logo goes through it.
    IImagePNT* pi = CFonctionsBARC::s_piCBVersImageSurface(p, -1, -1, 0xFFFFFF, 0, &vm, &err);
    ASSERT_NE(pi, nullptr) << err.pszGetUserMessage();
    const std::string g = m_sDossier + "/avec-logo.png";
    ASSERT_TRUE(pi->bSauveFichier(sLarge(g).c_str(), nullptr));
    pi->Release();
    EXPECT_TRUE(bPeerCommande("zbarimg -q --raw " + g, s));
    EXPECT_EQ(s, "HELLO\n");
    // The picture is in the drawing: the symbol without it differs.
    CKLMemoImage vide;
    // An empty memo takes the logo away while the correction level and the proportion stay as they
    // were, so the logo is the only setting that differs between the two files.
    p->SetImage(nullptr, nullptr, &vide);
    IImagePNT* piSans = CFonctionsBARC::s_piCBVersImageSurface(p, -1, -1, 0xFFFFFF, 0, &vm, &err);
    ASSERT_NE(piSans, nullptr);
    const std::string h = m_sDossier + "/sans-logo.png";
    ASSERT_TRUE(piSans->bSauveFichier(sLarge(h).c_str(), nullptr));
    piSans->Release();
    // cmp returns a failure status when the files differ, hence EXPECT_FALSE. It would also fail
    // on a missing file, which the asserted saves rule out.
    EXPECT_FALSE(bPeerCommande("cmp -s " + g + " " + h, s));
    p->vRelease();
}

}  // namespace
