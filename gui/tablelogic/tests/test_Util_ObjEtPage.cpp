// The shared value, image and memo helpers: colours, version checks, the
// type map, extensions and modes; texts out of values and the small value
// tests (through the stand-in virtual machine's conversions); memos turned
// into bytes from their language image, a thumbnail, their data-file item,
// their file (on disk or embedded, served by the host's data service from
// tests/fichiers/) or their own bytes; the EXIF orientation through a
// logging image and effect.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IImageKL.h"
#include "base/abi/INQContext.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/errors/XError.h"
#include "base/files/MemoryStream.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/KLMemoImage.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "host/services/HostVMData.h"

namespace {

// Runs fn and turns a thrown CXError into its user error code. 0 means that nothing was thrown, so
// a table row expecting 0 asserts success. Any other exception type passes through to the test
// framework. psMessage is written on a throw and otherwise keeps its content.
template <typename FN>
unsigned nErreurLevee(FN fn, std::wstring* psMessage = nullptr) {
    try {
        fn();
    } catch (const CXError& e) {
        if (psMessage) *psMessage = e.pszGetUserMessage();
        return e.nGetUserErrorCode();
    }
    return 0;
}

// Finds the data folder next to this source file by cutting __FILE__ at its last slash, so the
// source tree must still be where it was compiled. The characters are widened one by one, which is
// right for an ASCII path.
std::wstring sDossierFichiers() {
    const std::string s = __FILE__;
    const std::string d = s.substr(0, s.find_last_of('/')) + "/fichiers";
    return std::wstring(d.begin(), d.end());
}

// Goes by the size and not by a terminator, so a zero byte inside the data survives the
// comparison. A null data pointer gives the empty string.
std::string sOctets(const CKLBIN& cl) {
    return cl.pGetData() ? std::string(reinterpret_cast<const char*>(cl.pGetData()), size_t(cl.nGetSize())) : "";
}

CKLBIN clBinaire(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

// The type is set before the value, so that SetValue fills an already typed binary. cl ends with
// this function, and callers read the bytes back afterwards.
CAny AnyBinaire(const std::string& s) {
    CAny a;
    a.__SetType(ANYTYPE_KLBIN, 0);
    const CKLBIN cl = clBinaire(s);
    a.SetValue(&cl);
    return a;
}

// Callers pass a memo fresh from new and do not release it themselves.
CAny AnyMemo(CKLMemoImage* pcl) {
    CAny a;
    a.__SetType(ANYTYPE_KLMEMOIMG, 0);
    a.SetValue(pcl);
    return a;
}

// The bytes of a binary value; "<type n>" for another value.
std::string sBinaireDe(const CAny& a) {
    // The type is tested first, so an expected "" matches an empty binary and not, for instance,
    // an empty text.
    if (a.nGetTypeCode() != ANYTYPE_KLBIN) return "<type " + std::to_string(a.nGetTypeCode()) + ">";
    CKLBIN cl;
    a.nFillBuffer(&cl);
    return sOctets(cl);
}

// ---- Colours, versions, maps ----

TEST(UtilObjEtPage, ColoursAndReadableText) {
    // The low byte is red: its hue comes out as 360 and not 0. Luminosity and saturation are
    // percentages.
    stHLSCOLOR_DOUBLE st;
    RGBToHLS_DOUBLE(&st, stRGBFromCouleur(0x000000FF));
    EXPECT_DOUBLE_EQ(st.dTeinte, 360);
    EXPECT_DOUBLE_EQ(st.dLuminosite, 50);
    EXPECT_DOUBLE_EQ(st.dSaturation, 100);
    RGBToHLS_DOUBLE(&st, stRGBFromCouleur(0x00808080));
    EXPECT_EQ(st.dTeinte, 0);
    EXPECT_EQ(st.dSaturation, 0);
    // The four bytes start at 9, so that a reserved byte left unwritten would show. With
    // saturation 0 the hue 200 has no effect, and each channel is 50 % of 255 = 127.5, truncated
    // to 127 (0x7F).
    stRGBCOLOR stRGB{9, 9, 9, 9};
    HLSToRGB_DOUBLE(&stRGB, 200, 50, 0);
    EXPECT_EQ(nCouleurFromRGB(stRGB), 0x007F7F7Fu);
    EXPECT_EQ(stRGB.byReserve, 0);

    // White text goes on backgrounds whose truncated luma is at most 189, black text on those at
    // 191 and above. Pure green weighs 0.587 × 255 = 149.7, hence 149 and white text; adding red
    // brings it to 225 and black text.
    struct {
        uint32_t nFond, nTexte;
    } cas[] = {
        {0x00000000, 0x00FFFFFF}, {0x00FFFFFF, 0},
        {0x00BDBDBD, 0x00FFFFFF},  // luma 189
        {0x00BEBEBE, 0x00FFFFFF},  // just under 190, truncated to 189
        {0x00BFBFBF, 0},           // luma 191
        {0x0000FF00, 0x00FFFFFF},  // green alone: 149
        {0x0000FFFF, 0},           // yellow: 225
        {0xFF000000, 0x00FFFFFF},  // the high byte is not a channel
    };
    for (const auto& c : cas) EXPECT_EQ(nGetCouleurTexteAutoSelonFond(c.nFond), c.nTexte) << std::hex << c.nFond;
}

// Covers a check that raises 10014 or 10084, told apart by nErreurLevee.
TEST(UtilObjEtPage, VersionChecks) {
    // The version read from a buffer is the module's reader
    // (xdwGetCheckVersion), whose cases test_ObjFactory.cpp's BoundedVersion
    // covers; here the check of a version already read, signed.
    struct {
        // The rows fit one rule: outside the bounds, a version above the oldest gives 10084 and
        // any other gives 10014. So with 7..6, version 7 is outside but not above 7 and gives
        // 10014, while 8 gives 10084.
        int32_t nVersion, nMin, nMax;
        unsigned nErreur;
    } cas[] = {
        {5, 5, 10, 0},      {10, 5, 10, 0},     {4, 5, 10, 10014}, {11, 5, 10, 10084},
        {-1, 0, 10, 10014},                                          // signed: below, not huge
        {7, 7, 6, 10014},                                            // the oldest, with newest < oldest
        {8, 7, 6, 10084},   {6, 7, 6, 10014},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nVersion << " in " << c.nMin << ".." << c.nMax);
        std::wstring sMessage;
        EXPECT_EQ(nErreurLevee([&] { xCheckVersionLue(c.nVersion, c.nMin, c.nMax); }, &sMessage), c.nErreur);
        // On success the message is still empty, so its text is looked at just for the rows that
        // expect an error.
        if (c.nErreur) EXPECT_NE(sMessage.find(L"KVOBJ"), std::wstring::npos);
    }
}

TEST(UtilObjEtPage, TypeMapModesExtensionsAndRounding) {
    // A number without a mapping comes back unchanged (20007, 5), whereas 40002 gives 0.
    const std::pair<int, int> types[] = {{10001, 14}, {10002, 14}, {20001, 2}, {20003, 2}, {20006, 2},
                                         {20007, 20007}, {30001, 8}, {40001, 55}, {40002, 0}, {5, 5}, {0, 0}};
    for (const auto& [nKL, nType] : types) EXPECT_EQ(eGetTypeFromTypKL(nKL), nType) << nKL;

    // The range runs past both ends of the accepted modes, and 4 is the hole between 3 and 5. The
    // memo cases further down agree: modes 3 and 5 ask for a thumbnail, mode 4 does not.
    for (int n = -1; n <= 12; ++n)
        EXPECT_EQ(_bEstModeImageQuiEtire(n), n == 3 || (n >= 5 && n <= 10)) << n;

    // Case is ignored and just the last extension of the last path component counts: "x.png.bak"
    // is a .bak, and a dot in a folder name is no extension. The second extension may be null, and
    // a null or empty path answers false.
    struct {
        const wchar_t *pszChemin, *psz1, *psz2;
        bool bAttendu;
    } ext[] = {
        {L"C:\\images\\photo.PNG", L".png", nullptr, true},
        {L"x.svg", L".png", L".svg", true},
        {L"x.ico", L".png", nullptr, false},
        {L"x.png.bak", L".png", nullptr, false},
        {L"dossier.png/fichier", L".png", nullptr, false},
        {L"dossier.png\\fichier", L".png", nullptr, false},
        {L"sansextension", L".png", nullptr, false},
        {L"", L".png", nullptr, false},
        {nullptr, L".png", nullptr, false},
    };
    for (const auto& c : ext)
        EXPECT_EQ(_bEstImageAuFormatImage_ParExtention(c.pszChemin, c.psz1, c.psz2), c.bAttendu)
            << (c.pszChemin ? std::wstring(c.pszChemin).size() : 0);

    // Halves round away from zero, on both sides. Values beyond the int range stop at its limits
    // and NaN gives 0; a plain cast of such doubles to int would be undefined behaviour.
    const std::pair<double, int> arrondis[] = {{2.5, 3},  {2.49, 2},        {-2.5, -3},      {-0.4, 0},
                                               {0, 0},    {1e20, INT_MAX},  {-1e20, INT_MIN}, {NAN, 0}};
    for (const auto& [x, n] : arrondis) EXPECT_EQ(nRound(x), n) << x;
    EXPECT_TRUE(bEqualPoint({3, 4}, {3, 4}));
    EXPECT_FALSE(bEqualPoint({3, 4}, {4, 3}));
    EXPECT_FALSE(bEqualSize({3, 4}, {3, 5}));
}

// ---- Values, through the stand-in virtual machine's conversions ----

class UtilObjEtPageValeurs : public AnyVMTest {};

// A virtual machine that answers its string mode, hands out the host's data
// service and a context of its own.
class CVMEssai final : public IVM {
public:
    // Any question other than the string mode is answered with 0.
    intptr_t nGetInfo(int nInfo, int, IVM*) override { return nInfo == INFO_MODE_CHAINE ? m_nModeChaine : 0; }
    // Without m_bData the machine exists but has no data service, a refusal separate from that of
    // a null machine.
    IVMData* piGetVMData() override { return m_bData ? kvhost::piVMData() : nullptr; }
    // The address serves as an identity: the embedded file test finds it again in the request
    // received by the data service.
    void* piGetContextePage() override { return &m_nContexte; }
    int m_nModeChaine = 3;
    bool m_bData = true;
    int m_nContexte = 0;
};

// The flags the conversion routine was last given.
struct CFlagsConversion {
    // s_pfn keeps the routine that was installed before. s_nFlags starts at a value that is
    // neither 0 nor 0x40, so a conversion that never ran cannot pass for one of the expected
    // flags.
    static inline PFN_ConvDepExt s_pfn = nullptr;
    static inline uint32_t s_nFlags = 0xDEAD;
    // Notes the flags, then forwards the arguments unchanged, so the converted texts remain those
    // of the real routine.
    static int Conv(const void* p, uint8_t t, void* r, uint16_t c, uint32_t o, const STOCAW* s) {
        s_nFlags = o;
        return s_pfn(p, t, r, c, o, s);
    }
    // To be called once, while the pointer still designates the real routine: a second call would
    // store Conv in s_pfn, and Conv would then call itself without end.
    static void Installe() {
        s_pfn = gpfnConvDepExt;
        gpfnConvDepExt = Conv;
    }
};

TEST_F(UtilObjEtPageValeurs, TextsFromValues) {
    // Copying forms: the value stays; a text of the same type is shared.
    {
        // Being const, the value selects the copying overload; the non-const values further down
        // select the one that converts in place.
        const CAny a = AnyW(L"abc");
        CXYString<wchar_t> s;
        EXPECT_EQ(nCAnyRecupereDSTR(a, s), 0);
        EXPECT_STREQ(s.pszGet(), L"abc");
        CXYString<wchar_t> sValeur;
        a.nFillBuffer(&sValeur);
        // Equal pointers show that both strings share one block of characters; equal contents
        // alone would not tell sharing from copying.
        EXPECT_EQ(s.pGetData(), sValeur.pGetData()) << "shared, not copied";
    }
    // An empty value and a null one differ: the first empties the destination, the second leaves
    // it as it was, even when a text lies under the null mark.
    struct {
        const char* pszNom;
        CAny clValeur;
        const wchar_t* pszAttendu;
    } cas[] = {
        {"integer", AnyI4(42), L"42"},
        {"8-bit text", AnyA("xyz"), L"xyz"},
        {"empty value empties", CAny(), L""},
        {"null leaves the text", AnyNull(AnyI4(5)), L"avant"},
        {"null text leaves the text", AnyNull(AnyW(L"nouveau")), L"avant"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        // Noted before the three conversions, so that a change of type made by either of the first
        // two is seen.
        const uint16_t wType = c.clValeur.wGetType();
        // The destination starts with a text, since an empty one could not tell "emptied" from
        // "left alone".
        CXYString<wchar_t> sW(L"avant");
        EXPECT_EQ(nCAnyRecupereDSTR(c.clValeur, sW), 0);
        EXPECT_STREQ(sW.pszGet(), c.pszAttendu);
        CXYString<char> sA("avant");
        EXPECT_EQ(nCAnyRecupereDSTR(c.clValeur, 0, 1252, sA), 0);
        // The expected text is narrowed character by character, which suits the ASCII texts of
        // this table; accents are tested separately below.
        EXPECT_EQ(std::string(sA.pszGet()), std::string(c.pszAttendu, c.pszAttendu + wcslen(c.pszAttendu)));
        EXPECT_EQ(c.clValeur.wGetType(), wType) << "the value stays";
        CXYString<wchar_t> sT(L"avant");
        // The extra parentheses keep the comma of the template arguments from splitting the
        // macro's own arguments.
        EXPECT_EQ((__nCAnyRecupereDSTR<CXYString<wchar_t>, 16>(c.clValeur, 0, nullptr, sT)), 0);
        EXPECT_STREQ(sT.pszGet(), c.pszAttendu);
    }
    // The code page reaches the conversion.
    CXYString<char> sA;
    EXPECT_EQ(nCAnyRecupereDSTR(AnyW(L"\u00e9t\u00e9"), 0, 1252, sA), 0);
    // Three bytes: in code page 1252 each é is the single byte E9, where UTF-8 would take two.
    EXPECT_EQ(std::string(sA.pszGet()), "\xe9t\xe9");

    // In-place forms: the value itself becomes the text.
    CAny a = AnyI4(7);
    CXYString<wchar_t> s;
    // The value is not const here, so the in-place overload is chosen and the integer's own type
    // changes to wide text.
    EXPECT_EQ(nCAnyRecupereDSTR(a, s), 0);
    EXPECT_STREQ(s.pszGet(), L"7");
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLDSTRW);
    CAny b = AnyI4(8);
    CXYString<char> s8;
    EXPECT_EQ(nCAnyRecupereDSTR(b, 0, 1252, s8), 0);
    // The 8-bit form converts in place too, but to the narrow text type.
    EXPECT_EQ(b.nGetTypeCode(), ANYTYPE_KLDSTRA);
    EXPECT_EQ(std::string(s8.pszGet()), "8");

    // The virtual machine's string mode gives flag 0x40 (modes 1 and 2).
    CFlagsConversion::Installe();
    // The integer converted is the mode itself, so the resulting text also shows which pass it
    // comes from.
    for (int nMode : {1, 2, 3}) {
        SCOPED_TRACE(nMode);
        CVMEssai vm;
        vm.m_nModeChaine = nMode;
        CAny c = AnyI4(nMode);
        CXYString<wchar_t> sVM;
        EXPECT_EQ(nCAnyRecupereDSTR(c, &vm, sVM), 0);
        EXPECT_EQ(CFlagsConversion::s_nFlags, nMode == 3 ? 0u : 0x40u);
        EXPECT_EQ(std::wstring(sVM.pszGet()), std::to_wstring(nMode));
    }
    CAny d = AnyI4(9);
    CXYString<wchar_t> sSansVM;
    // A null machine is accepted and counts as having no string mode: no flag is passed.
    EXPECT_EQ(nCAnyRecupereDSTR(d, static_cast<IVM*>(nullptr), sSansVM), 0);
    EXPECT_EQ(CFlagsConversion::s_nFlags, 0u);
}

TEST_F(UtilObjEtPageValeurs, SmallValueTests) {
    // Without the cast just numeric types can be zero, so the text "0" and the boolean false
    // answer false; with it both are converted first and answer true. 0.001 is not zero in either
    // form, which rules out a truncation to integer.
    struct {
        const char* pszNom;
        CAny clValeur;
        bool bZero, bZeroAvecCast;
    } cas[] = {
        {"integer 0", AnyI4(0), true, true},
        {"8-byte 0", AnyI8(0), true, true},
        {"real 0", AnyR8(0.0), true, true},
        {"integer 3", AnyI4(3), false, false},
        {"real 0.001", AnyR8(0.001), false, false},
        {"text 0", AnyW(L"0"), false, true},
        {"text 2", AnyW(L"2"), false, false},
        {"boolean false", AnyBool(false), false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        EXPECT_EQ(bCanyEstZero(c.clValeur), c.bZero);
        EXPECT_EQ(bCanyEstZeroAvecCast(c.clValeur), c.bZeroAvecCast);
    }

    CAny a = AnyW(L"abc");
    // The content goes but the value remains a text of the type asked for, rather than becoming an
    // untyped empty value.
    RAZCAny(ANYTYPE_KLDSTRW, a);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(sTexte(a), L"");
    a = AnyNull(AnyW(L"abc"));
    // false asks for the 8-bit type, whatever the value was: here a wide text marked null becomes
    // a plain empty narrow text.
    RAZCAnyTexte(false, a);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRA);
    EXPECT_EQ(sTexte(a), L"");

    CAny n = AnyI4(12);
    EXPECT_STREQ(pszGetCSTRFromCAnyAvecCast(n, 0xFFFFFFFFu), L"12");
    CAny t = AnyA("\xe9");
    // The code page tells how to read the narrow text: byte E9 is é in 1252, hence U+00E9.
    EXPECT_STREQ(pszGetCSTRFromCAnyAvecCast(t, 1252), L"\u00e9");

    EXPECT_EQ(piCAnyRecupereObjetBasePourMOSA(AnyI4(1)), nullptr);
}

// ---- Memos and images ----

TEST_F(UtilObjEtPageValeurs, MemoValues) {
    // A text gives a memo of that image name, a binary a memo of its bytes,
    // a memo itself.
    CKLMemoImage* pcl = _pclChaineImageVersKLMemo(AnyW(L"logo.png"));
    // The helper hands its result over with a reference that the caller must give back, hence the
    // dwRelease after each use.
    ASSERT_NE(pcl, nullptr);
    EXPECT_STREQ(pcl->pszGetNomImage(), L"logo.png");
    CAny a;
    // The way back depends on the name: a memo with an image name becomes a text holding that
    // name, and one without becomes a memo value, as the binary case below shows.
    _KLMemoImageVersAny(pcl, a);
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(sTexte(a), L"logo.png");
    pcl->dwRelease();

    // The length 6 is explicit because of the zero in the middle; a construction from the literal
    // alone would stop after "PNG".
    pcl = _pclChaineImageVersKLMemo(AnyBinaire(std::string("\x89PNG\0x", 6)));
    EXPECT_EQ(pcl->pszGetNomImage(), nullptr);
    EXPECT_EQ(sOctets(pcl->clGetBinData()), std::string("\x89PNG\0x", 6));
    _KLMemoImageVersAny(pcl, a);
    ASSERT_EQ(a.nGetTypeCode(), ANYTYPE_KLMEMOIMG);
    CKLMemoImage* pclDansValeur = _pclChaineImageVersKLMemo(a);
    EXPECT_EQ(pclDansValeur, pcl);
    // The same object was handed out a second time with a second reference, so there are two
    // releases; the value's own hold ends when it is reset just after.
    pclDansValeur->dwRelease();
    pcl->dwRelease();
    a = CAny();

    // Binary memos and memos bound to a data file.
    int nContexte = 0;
    // Here an int's address is enough of a context: these two tests ask whether the memo is bound,
    // and an int has nothing to call.
    auto Memo = [&](const wchar_t* pszNom, bool bLie) {
        auto* p = new CKLMemoImage();
        if (pszNom) p->SetNomImage(pszNom);
        if (bLie) p->SetContexteNQ(&nContexte);
        return AnyMemo(p);
    };
    // Being bound wins over having a name: the bound memo counts as binary although it has an
    // image name, and the unbound one with the same name does not. The null mark wins over both.
    struct {
        const char* pszNom;
        CAny clValeur;
        bool bBin, bNQ;
    } cas[] = {
        {"memo without a name", Memo(nullptr, false), true, false},
        {"memo with an image name", Memo(L"x.png", false), false, false},
        {"bound memo with a name", Memo(L"x.png", true), true, true},
        {"null memo", AnyNull(Memo(nullptr, true)), false, false},
        {"text", AnyW(L"x.png"), false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        EXPECT_EQ(NSUtilObjEtPage::bCanyEstMemoImageBin(c.clValeur), c.bBin);
        EXPECT_EQ(bCanyEstMemoImageNQ(c.clValeur), c.bNQ);
    }
}

// The host's data service is shared by the whole process. Its state is therefore cleared before
// each test, so that the request list starts empty, and again afterwards, so that nothing reaches
// the next test.
class UtilObjEtPageFichiers : public UtilObjEtPageValeurs {
protected:
    void SetUp() override {
        UtilObjEtPageValeurs::SetUp();
        kvhost::EffaceVMData();
        // Embedded names are looked up relative to this folder.
        kvhost::SetDossierProjetVMData(sDossierFichiers());
    }
    void TearDown() override {
        kvhost::EffaceVMData();
        // Torn down in the reverse order of SetUp: the data service first, the base fixture last.
        UtilObjEtPageValeurs::TearDown();
    }
};

TEST_F(UtilObjEtPageFichiers, FilesEmbeddedInTheExecutable) {
    CVMEssai vm;
    CKVBuffer clBuffer;
    ASSERT_TRUE(bGetExecEx(L"embarque.bin", &vm, clBuffer));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clBuffer.pbyGetData()), clBuffer.nGetSize()),
              std::string("octets\0embarques", 16));
    // The request: the file name, the virtual machine's context, the -1 word.
    auto requetes = kvhost::RequetesVMData();
    // SetUp cleared the list, so the one entry is the request just made.
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(requetes[0].sFichier, L"embarque.bin");
    EXPECT_EQ(requetes[0].sElement, L"");
    EXPECT_EQ(requetes[0].pContexte, &vm.m_nContexte);
    EXPECT_EQ(requetes[0].nMoinsUn, -1);

    CKLBIN cl;
    ASSERT_TRUE(bGetExecEx(L"embarque.bin", &vm, cl));
    EXPECT_EQ(sOctets(cl), std::string("octets\0embarques", 16));
    // Folders of the names held, separated by either slash.
    for (const wchar_t* psz : {L"images\\embarque.bin", L"images/embarque.bin"}) {
        ASSERT_TRUE(bGetExecEx(psz, &vm, cl));
        EXPECT_EQ(sOctets(cl), "dans un dossier");
    }
    // Refusals: an absent file, a name leaving the folder, no machine, a
    // machine without data service.
    EXPECT_FALSE(bGetExecEx(L"absent.bin", &vm, cl));
    // This path leads back to a file that exists, so the refusal comes from the form of the name
    // and not from an absent file.
    EXPECT_FALSE(bGetExecEx(L"../fichiers/embarque.bin", &vm, cl));
    EXPECT_FALSE(bGetExecEx(L"embarque.bin", nullptr, cl));
    EXPECT_FALSE(bGetExecEx(nullptr, &vm, cl));
    CVMEssai vmSansData;
    vmSansData.m_bData = false;
    EXPECT_FALSE(bGetExecEx(L"embarque.bin", &vmSansData, cl));
    EXPECT_EQ(sOctets(cl), "dans un dossier") << "a refusal leaves the binary";

    // From disk first, then from the executable.
    const std::string sDisque = ::testing::TempDir() + "util_objetpage_disque.bin";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(sDisque, std::ios::binary) << "sur disque";
    const std::wstring wDisque(sDisque.begin(), sDisque.end());
    // The earlier requests are erased so that an empty list proves the disk read never asked the
    // data service. The folder is then set again for the embedded file that follows.
    kvhost::EffaceVMData();
    kvhost::SetDossierProjetVMData(sDossierFichiers());
    EXPECT_TRUE(bChargeFichierOuGetExecEx(wDisque.c_str(), &vm, cl));
    EXPECT_EQ(sOctets(cl), "sur disque");
    EXPECT_TRUE(kvhost::RequetesVMData().empty());
    // The same call with a name not found on disk falls back on the data service; without a
    // machine, as below, there is nothing to fall back on.
    EXPECT_TRUE(bChargeFichierOuGetExecEx(L"embarque.bin", &vm, cl));
    EXPECT_EQ(sOctets(cl), std::string("octets\0embarques", 16));
    EXPECT_FALSE(bChargeFichierOuGetExecEx(L"embarque.bin", nullptr, cl));
    EXPECT_FALSE(bChargeFichierOuGetExecEx(L"", &vm, cl));
    EXPECT_FALSE(bChargeFichierOuGetExecEx(nullptr, &vm, cl));
    std::remove(sDisque.c_str());
}

TEST_F(UtilObjEtPageValeurs, StreamsAndCodedBuffers) {
    char sz[] = "cinq!";
    CMemoryStream clFlux;
    // The size 5 leaves out the terminating zero, which must not appear in the binary.
    ASSERT_TRUE(clFlux.bAssociate(sz, 5));
    ASSERT_TRUE(clFlux.bOpen(L"", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                             IXStream::eFLAG_NONE, nullptr));
    CAny a = AnyW(L"avant");
    EXPECT_TRUE(bIXStreamToCAnyKLBin(&clFlux, a));
    EXPECT_EQ(sBinaireDe(a), "cinq!");
    CMemoryStream clVide;
    // A stream of no bytes is a success that gives an empty binary. A null stream, further down,
    // gives an empty binary too but answers false, so the return value is what tells them apart.
    EXPECT_TRUE(clVide.bAssociate(sz, 0));
    EXPECT_TRUE(clVide.bOpen(L"", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                             IXStream::eFLAG_NONE, nullptr));
    EXPECT_TRUE(bIXStreamToCAnyKLBin(&clVide, a));
    EXPECT_EQ(sBinaireDe(a), "");
    // Put back to a text so that the failing call is seen to replace the old value with an empty
    // binary.
    a = AnyW(L"avant");
    EXPECT_FALSE(bIXStreamToCAnyKLBin(nullptr, a));
    EXPECT_EQ(sBinaireDe(a), "");

    // A packed buffer's coded bytes, as a binary value, read back through
    // another packed buffer.
    CKVBuffer clSource(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 1024);
    for (uint32_t n : {11u, 22u, 33u}) clSource << n;
    // Must come before the bytes are taken: the target expects them in coded form.
    clSource.__CodeBuffer();
    ASSERT_TRUE(clSource.bEstCode());
    const std::string sCode(reinterpret_cast<const char*>(clSource.pbyGetData()), clSource.nGetSize());
    CKVBuffer clCible(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 1024);
    // Content already present in the target has to disappear: were 99 appended to or kept, the
    // first number read back would not be 11.
    clCible << uint32_t(99);
    ASSERT_TRUE(bCAnyBinaireVersKVBufferCoded(AnyBinaire(sCode), clCible));
    // The buffer is left at its start, ready to be read without a move by the caller.
    EXPECT_EQ(clCible.nGetOffset(), 0u);
    for (uint32_t n : {11u, 22u, 33u}) {
        uint32_t nLu = 0;
        clCible >> nLu;
        EXPECT_EQ(nLu, n);
    }
    // Any other value empties the buffer.
    CKVBuffer clAutre;
    clAutre << uint32_t(5) << uint32_t(6);
    EXPECT_FALSE(bCAnyBinaireVersKVBufferCoded(AnyW(L"texte"), clAutre));
    EXPECT_EQ(clAutre.nGetSize(), 0u);
    EXPECT_EQ(clAutre.nGetOffset(), 0u);
    EXPECT_FALSE(clAutre.bEstCode());
}

// A data-file context that holds one memo item and makes thumbnails.
class CContexteMemo final : public INQContext {
public:
    // The context lives on the test's stack, so the counts are constants and nothing is destroyed
    // when a memo lets go of it.
    uint32_t vdwRelease() override { return 1; }
    uint32_t vdwAddRef() override { return 1; }
    void vLibereTexte(wchar_t*) override {}
    int vnGetLastErrorCode() override { return 0; }
    CXError* vpclGetLastError() override { return nullptr; }
    // The call is logged before any refusal, so the journal also shows the attempts that failed.
    // The pointer given out designates sMemo itself, which must stay unchanged while the bytes are
    // in use.
    bool vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** pp, uint32_t* pn) override {
        sJournal += L"memo " + std::wstring(pszFichier) + L"." + pszRubrique + L";";
        if (!bMemo) return false;
        *pp = reinterpret_cast<const uint8_t*>(sMemo.data());
        *pn = static_cast<uint32_t>(sMemo.size());
        return true;
    }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
    bool vbHVignette(CAny* pcl, const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t llNumEnr, int nLargeur,
                     int nHauteur, int nMode) override {
        sJournal += L"vignette " + std::wstring(pszFichier) + L"." + pszRubrique + L" " + std::to_wstring(llNumEnr) +
                    L" " + std::to_wstring(nLargeur) + L"x" + std::to_wstring(nHauteur) + L" " +
                    std::to_wstring(nMode) + L";";
        // An empty sVignette plays the part of an engine that can make no thumbnail; the caller is
        // then expected to ask for the item itself.
        if (sVignette.empty()) return false;
        *pcl = AnyBinaire(sVignette);
        return true;
    }
    bool bMemo = true;
    std::string sMemo = "contenu du memo";
    std::string sVignette;
    std::wstring sJournal;
};

// A language image that saves itself.
class CImageKLEssai final : public IImageKL {
public:
    // Counts without ever destroying the object, which is on the test's stack. Starting from 1,
    // the count must be back at 1 once the memos are gone.
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override { return --m_nRef; }
    int vnGetVersion() override { return 8; }
    bool vbSauveDansBuffer(CKLBIN* pcl) override {
        // A refusal returns before pcl is touched, which lets the test check that the memo value
        // is left alone.
        if (!m_bSauve) return false;
        *pcl = clBinaire("image du langage");
        return true;
    }
    void vSetImage(IImagePNT*) override {}
    void vNotifieModif() override {}
    uint32_t m_nRef = 1;
    bool m_bSauve = true;
};

// Follows one memo through its possible sources. A bound memo tries the thumbnail, if the mode and
// flags allow it, then the data-file item; a named one tries its file, then its own bytes. A
// language image is used when flag 1 is given.
TEST_F(UtilObjEtPageFichiers, MemoToBuffer) {
    CContexteMemo clContexte;
    CImageKLEssai clImageKL;
    CVMEssai vm;
    enum EMemo { LIE, LIE_VIGNETTE, LIE_REFUSE, IMAGE_KL, MARQUE_SANS_IMAGE, NOM_EMBARQUE, NOM_ABSENT_DONNEES,
                 NOM_ABSENT, DONNEES, RIEN };
    // Also sets up the shared context for the kind of memo asked for, so a memo must be used
    // before the next one is built.
    auto Memo = [&](EMemo e) {
        auto* p = new CKLMemoImage();
        clContexte.bMemo = e != LIE_REFUSE;
        clContexte.sVignette = e == LIE_VIGNETTE ? "vignette" : "";
        if (e == LIE || e == LIE_VIGNETTE || e == LIE_REFUSE) {
            p->SetContexteNQ(&clContexte);
            p->SetNomTable(L"CLIENT");
            p->SetNomRubrique(L"PHOTO");
            p->SetNumEnr(12);
        }
        if (e == IMAGE_KL) p->SetKLImage(&clImageKL);
        if (e == NOM_EMBARQUE) p->SetNomImage(L"memo_image.bin");
        if (e == NOM_ABSENT_DONNEES || e == NOM_ABSENT) p->SetNomImage(L"absent.png");
        // MARQUE_SANS_IMAGE receives just its bytes here; the test links the language image to it
        // afterwards.
        if (e == NOM_ABSENT_DONNEES || e == DONNEES || e == MARQUE_SANS_IMAGE) p->SetBinData(clBinaire("propres"));
        return AnyMemo(p);
    };
    const tagSIZE st{40, 30};
    // The two failures differ: a refused data-file item leaves an empty binary, whereas a memo
    // with no usable source stays the memo it was ("<type 30>"). In the first row the thumbnail is
    // asked for at 40x30 in mode 3, fails because sVignette is empty, and the item is read next.
    struct {
        const char* pszNom;
        EMemo eMemo;
        uint32_t nFlags;
        int eMode;
        bool bAttendu;
        std::string sValeur;      // the value after (its bytes, or "<type n>")
        std::wstring sJournal;    // the data-file context's calls
    } cas[] = {
        {"bound, stretched, no thumbnail", LIE, 0, 3, true, "contenu du memo",
         L"vignette CLIENT.PHOTO 12 40x30 3;memo CLIENT.PHOTO;"},
        {"bound, thumbnail", LIE_VIGNETTE, 0, 5, true, "vignette", L"vignette CLIENT.PHOTO 12 40x30 5;"},
        {"bound, thumbnail not asked (flag 2)", LIE_VIGNETTE, 2, 3, true, "contenu du memo", L"memo CLIENT.PHOTO;"},
        {"bound, tiled mode asks no thumbnail", LIE_VIGNETTE, 0, 4, true, "contenu du memo", L"memo CLIENT.PHOTO;"},
        {"bound, the engine refuses the item", LIE_REFUSE, 2, 1, false, "", L"memo CLIENT.PHOTO;"},
        {"language image", IMAGE_KL, 1, 1, true, "image du langage", L""},
        {"language image without flag 1: own bytes (none)", IMAGE_KL, 0, 1, false, "<type 30>", L""},
        {"file embedded in the executable", NOM_EMBARQUE, 0, 1, true, "image du memo", L""},
        {"absent file, own bytes", NOM_ABSENT_DONNEES, 0, 1, true, "propres", L""},
        {"absent file, no bytes", NOM_ABSENT, 0, 1, false, "<type 30>", L""},
        {"own bytes", DONNEES, 0, 3, true, "propres", L""},
        {"nothing at all", RIEN, 0, 1, false, "<type 30>", L""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        // Cleared for each row, since the journal is compared as a whole.
        clContexte.sJournal.clear();
        // Built afresh for each row, because the call replaces the memo with its bytes inside the
        // value.
        CAny a = Memo(c.eMemo);
        EXPECT_EQ(_bMemoToBuffer(a, st, &vm, c.nFlags, c.eMode), c.bAttendu);
        EXPECT_EQ(sBinaireDe(a), c.sValeur);
        EXPECT_EQ(clContexte.sJournal, c.sJournal);
    }
    // A memo linked to a language image that does not save: false, the
    // value left.
    {
        CAny a = Memo(MARQUE_SANS_IMAGE);
        CKLMemoImage* pcl = nullptr;
        // The value's storage holds the pointer to the memo, copied out byte by byte. It is
        // borrowed from the value, so it is not released here.
        std::memcpy(&pcl, a.pbyGetValeur(), sizeof pcl);
        pcl->SetKLImage(&clImageKL);
        clImageKL.m_bSauve = false;
        EXPECT_FALSE(_bMemoToBuffer(a, st, &vm, 1, 1));
        // The memo has bytes of its own, yet they are not used in place of the image: a language
        // image that fails to save ends the search.
        EXPECT_EQ(sBinaireDe(a), "<type 30>");
        clImageKL.m_bSauve = true;
    }
    // Not a memo image: an empty binary.
    for (CAny a : {AnyW(L"texte"), AnyNull(Memo(DONNEES)), CAny()}) {
        // The loop works on a copy, because the elements of the list are const and the call writes
        // into the value. The second value does hold bytes, but its null mark takes precedence.
        EXPECT_FALSE(_bMemoToBuffer(a, st, &vm, 0, 1));
        EXPECT_EQ(sBinaireDe(a), "");
    }
    // The thumbnail alone: no size, or a memo not bound.
    CKLBIN cl;
    auto* pclLie = new CKLMemoImage();
    // The test's own reference, given back at the end; this memo is never placed in a value that
    // would hold it.
    pclLie->AddRef();
    pclLie->SetContexteNQ(&clContexte);
    pclLie->SetNomTable(L"T");
    pclLie->SetNomRubrique(L"R");
    // The context is able to give a thumbnail, so the failure that follows is due to the zero
    // width. The empty journal confirms that it was not even asked.
    clContexte.sVignette = "v";
    clContexte.sJournal.clear();
    EXPECT_FALSE(bChargeVignetteFromMemo(pclLie, 3, tagSIZE{0, 30}, cl));
    EXPECT_EQ(clContexte.sJournal, L"");
    EXPECT_TRUE(bChargeVignetteFromMemo(pclLie, 3, tagSIZE{1, 1}, cl));
    EXPECT_EQ(sOctets(cl), "v");
    // No record number was set on this memo, so -1 is what reaches the context.
    EXPECT_EQ(clContexte.sJournal, L"vignette T.R -1 1x1 3;");
    // Unbinding the memo is enough to have the same request refused.
    pclLie->SetContexteNQ(nullptr);
    EXPECT_FALSE(bChargeVignetteFromMemo(pclLie, 3, tagSIZE{1, 1}, cl));
    pclLie->dwRelease();
    // The memos that were linked to the language image have given their references back.
    EXPECT_EQ(clImageKL.m_nRef, 1u);
}

// ---- EXIF orientation ----

std::string gsJournalImage;

// Declared ahead because the effect and the image refer to each other; the effect's methods that
// read the image are therefore defined after both classes.
class CImageEssai;

class CEffetEssai final : public IEffetImagePNT {
public:
    explicit CEffetEssai(CImageEssai* p) : m_pImage(p) {}
    void AppliqueCouleur(uint32_t) override {}
    // An effect is created by new for one use and ends here. Its release is not logged, unlike
    // that of an image.
    uint32_t Release() override {
        delete this;
        return 0;
    }
    bool bMiroir(int nSens) override;
    IImagePNT* piRotation(double dAngle, uint32_t crFond, int nQualite) override;
    CImageEssai* m_pImage;
};

// An image named by a letter; every effect, copy and release is logged.
class CImageEssai final : public kvabitest::CImagePNTNeutre {
public:
    CImageEssai(char c, int nOrientation, int nProfondeur = 32) : m_c(c), m_nOrientation(nOrientation),
                                                                  m_nProfondeur(nProfondeur) {}
    // Logs but does not delete: images belong to the test's stack or to their parent. The test can
    // thus still look at an image that the tested code has released.
    uint32_t Release() override {
        gsJournalImage += std::string("release ") + m_c + "; ";
        return 0;
    }
    int nGetLargeurImage() override { return 6; }
    int nGetHauteurImage() override { return 4; }
    bool bGetTagEXIF(int nTag, int* pn) override {
        // 274 is the EXIF orientation tag, written 0x0112 in the JPEG built below. An orientation
        // of 0 stands for an image without the tag.
        if (nTag != 274 || m_nOrientation == 0) return false;
        *pn = m_nOrientation;
        return true;
    }
    int nGetProfondeurCouleur() override { return m_nProfondeur; }
    IImagePNT* piConvertit(const STDescriptionImagePNT* pst, int nLargeur, int nHauteur, int nFlags) override {
        gsJournalImage += std::string("copy ") + m_c + " " + std::to_string(pst->nCanaux) + " " +
                          std::to_string(nLargeur) + "x" + std::to_string(nHauteur) + " " + std::to_string(nFlags) +
                          "; ";
        // The copy is named C, so the journal shows whether later effects apply to it or to the
        // original.
        return pEnfant('C');
    }
    IEffetImagePNT* piCreeEffet(void*, int, void*) override {
        if (!m_bEffet) return nullptr;
        gsJournalImage += std::string("effect ") + m_c + "; ";
        return new CEffetEssai(this);
    }
    // A derived image belongs to the one it came from and lives as long as it does, so pointers
    // handed to the tested code stay valid after a release. The vector may grow: it moves the
    // owning pointers, not the images.
    CImageEssai* pEnfant(char c) {
        m_tabEnfants.emplace_back(new CImageEssai(c, 1));
        return m_tabEnfants.back().get();
    }
    ~CImageEssai() = default;

    char m_c;
    int m_nOrientation, m_nProfondeur;
    bool m_bEffet = true, m_bRotation = true;
    std::vector<std::unique_ptr<CImageEssai>> m_tabEnfants;
};

// As the painter test below shows, direction 1 swaps left and right and direction 2 swaps top and
// bottom.
bool CEffetEssai::bMiroir(int nSens) {
    gsJournalImage += std::string("mirror ") + m_pImage->m_c + " " + std::to_string(nSens) + "; ";
    return true;
}
IImagePNT* CEffetEssai::piRotation(double dAngle, uint32_t crFond, int nQualite) {
    gsJournalImage += std::string("rotate ") + m_pImage->m_c + " " + std::to_string(static_cast<int>(dAngle)) + " " +
                      std::to_string(crFond) + " " + std::to_string(nQualite) + "; ";
    // The result is a new image B and the source is left as it is; releasing the source is up to
    // the caller, and the journal checks it.
    return m_pImage->m_bRotation ? m_pImage->pEnfant('B') : nullptr;
}

TEST(UtilObjEtPage, ExifOrientation) {
    // The journal fixes the order of the steps. For 5 the turn comes first and the mirror applies
    // to B, which needs a second effect; for 7 the mirror is made on A before the turn. The copy
    // to four channels happens below a depth of 24, and not when there is nothing to turn
    // (orientation 1, depth 8).
    struct {
        int nOrientation, nProfondeur;
        bool bAttendu;
        const char* pszJournal;
        char cApres;  // the image held afterwards
    } cas[] = {
        {0, 32, false, "", 'A'},  // no tag: upright
        {1, 8, false, "", 'A'},
        {2, 32, true, "effect A; mirror A 1; ", 'A'},
        {3, 32, true, "effect A; rotate A 180 0 2; release A; ", 'B'},
        {4, 32, true, "effect A; mirror A 2; ", 'A'},
        {5, 32, true, "effect A; rotate A -90 0 2; release A; effect B; mirror B 1; ", 'B'},
        {6, 32, true, "effect A; rotate A -90 0 2; release A; ", 'B'},
        {7, 32, true, "effect A; mirror A 1; rotate A 270 0 2; release A; ", 'B'},
        {8, 32, true, "effect A; rotate A -270 0 2; release A; ", 'B'},
        {9, 32, false, "", 'A'},  // outside the tag's values
        // A shallow image is first copied to four channels at its own size.
        {6, 23, true, "copy A 4 6x4 1; release A; effect C; rotate C -90 0 2; release C; ", 'B'},
        {2, 24, true, "effect A; mirror A 1; ", 'A'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nOrientation << " depth " << c.nProfondeur);
        CImageEssai clImage('A', c.nOrientation, c.nProfondeur);
        // The tag is returned as read, even 9; it is the function applying it that ignores values
        // outside 1 to 8.
        EXPECT_EQ(NSUtilObjEtPage::eGetOrientationEXIF(&clImage), c.nOrientation == 0 ? 1 : c.nOrientation);
        // The image is passed by address because a turn replaces it: afterwards pi may designate
        // B, the original having been released.
        IImagePNT* pi = &clImage;
        gsJournalImage.clear();
        EXPECT_EQ(NSUtilObjEtPage::bAppliqueOrientationEXIFImage(&pi), c.bAttendu);
        EXPECT_EQ(gsJournalImage, c.pszJournal);
        EXPECT_EQ(static_cast<CImageEssai*>(pi)->m_c, c.cApres);
    }
    // No effect interface: false; a rotation that gives nothing keeps the
    // held image, and the answer is still true.
    CImageEssai clSansEffet('A', 6);
    clSansEffet.m_bEffet = false;
    IImagePNT* pi = &clSansEffet;
    EXPECT_FALSE(NSUtilObjEtPage::bAppliqueOrientationEXIFImage(&pi));
    CImageEssai clSansRotation('A', 6);
    clSansRotation.m_bRotation = false;
    pi = &clSansRotation;
    gsJournalImage.clear();
    EXPECT_TRUE(NSUtilObjEtPage::bAppliqueOrientationEXIFImage(&pi));
    // Nothing was released either: the old image is let go just when there is a new one to replace
    // it.
    EXPECT_EQ(pi, &clSansRotation);
    EXPECT_EQ(gsJournalImage, "effect A; rotate A -90 0 2; ");
    // No image.
    EXPECT_EQ(NSUtilObjEtPage::eGetOrientationEXIF(nullptr), 1);
    pi = nullptr;
    EXPECT_FALSE(NSUtilObjEtPage::bAppliqueOrientationEXIFImage(&pi));
    EXPECT_FALSE(NSUtilObjEtPage::bAppliqueOrientationEXIFImage(nullptr));
}

// The same through the painter stand-in: a JPEG whose EXIF data says how
// to turn it, loaded by the painter's image, comes out upright.
QByteArray abyJpegAvecOrientation(const QImage& clImage, int nOrientation) {
    QByteArray aby;
    QBuffer clTampon(&aby);
    clTampon.open(QIODevice::WriteOnly);
    // Quality 100 keeps the loss small enough for tabPixel to tell the colours apart.
    EXPECT_TRUE(clImage.save(&clTampon, "JPG", 100));
    if (nOrientation == 0) return aby;
    // An APP1 segment after the JFIF one: "Exif", a little-endian TIFF
    // header and one IFD entry, tag 0x0112 (SHORT, one value).
    const char abyExif[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                            1, 0, 0x12, 1, 3, 0, 1, 0, 0, 0, static_cast<char>(nOrientation), 0, 0, 0,
                            0, 0, 0, 0};
    // The two marker bytes plus the 34 announced by the segment: 2 for the length itself, 6 for
    // "Exif" and its zeros, 8 for the TIFF header, 2 for the entry count, 12 for the entry and 4
    // for the next directory's offset.
    static_assert(sizeof(abyExif) == 36);
    // Bytes 0 to 3 are the start marker and the JFIF marker; the big-endian length at 4 counts
    // itself. A length of 16 thus puts the next segment at 4 + 16 = 20, where the EXIF one is
    // inserted.
    const int nApp0 = 4 + ((uint8_t(aby[4]) << 8) | uint8_t(aby[5]));
    aby.insert(nApp0, abyExif, sizeof(abyExif));
    return aby;
}

// R, G, B of a pixel of a painter image.
std::vector<int> tabPixel(IImagePNT* pi, int x, int y) {
    ILecteurPixelsPNT* piLecteur = pi->piGetLecteurPixels(nullptr, 4);
    if (!piLecteur) return {};
    uint8_t aby[4] = {};
    const bool bLu = piLecteur->bDebuteLecture() && piLecteur->bLitPixel(x, y, aby);
    // Called even when the read failed, and before the reader is released.
    piLecteur->TermineLecture();
    piLecteur->Release();
    // An empty result equals none of the expected colours, so a failed read makes the comparison
    // fail.
    if (!bLu) return {};
    // The bytes arrive as blue, green, red, hence the reversed order. Reducing each to 0 or 1
    // absorbs the small errors of JPEG compression.
    return {aby[2] > 128, aby[1] > 128, aby[0] > 128};
}

TEST(UtilObjEtPage, ExifOrientationOnThePainterStandIn) {
    void* h = dlopen(KV_PNT_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto pfnMain = reinterpret_cast<IMainPnt* (*)()>(dlsym(h, "KVPNT_piGetMainPnt"));
    ASSERT_NE(pfnMain, nullptr);
    IMainPnt* piMain = pfnMain();
    ASSERT_NE(piMain, nullptr);
    // 16 x 8: the left half red, the right half blue.
    QImage clImage(16, 8, QImage::Format_RGB32);
    // Filled with blue, then the left eight columns are painted red. Being wider than high, the
    // image shows a quarter turn in its size as well as in its colours.
    clImage.fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) clImage.setPixel(x, y, qRgb(255, 0, 0));
    const std::vector<int> rouge{1, 0, 0}, bleu{0, 0, 1};
    // For 6, the 16 x 8 image becomes 8 x 16 with the red half on top: pixel (2, 2) is red and
    // pixel (5, 13) blue. Two plain halves look alike for 5 and 6, as for 7 and 8; the journal
    // test above is what separates those.
    struct {
        int nOrientation;
        bool bAttendu;
        int nLargeur, nHauteur;
        std::vector<int> tabHautGauche, tabBasDroite;
    } cas[] = {
        {0, false, 16, 8, rouge, bleu},
        {1, false, 16, 8, rouge, bleu},
        {2, true, 16, 8, bleu, rouge},  // mirrored: red on the right
        {3, true, 16, 8, bleu, rouge},  // half a turn
        {4, true, 16, 8, rouge, bleu},  // flipped top to bottom: halves unchanged
        {6, true, 8, 16, rouge, bleu},  // a quarter turn clockwise: the left goes up
        {8, true, 8, 16, bleu, rouge},  // a quarter turn the other way: the left goes down
        {5, true, 8, 16, rouge, bleu},  // transposed
        {7, true, 8, 16, bleu, rouge},  // transposed the other way
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nOrientation);
        const QByteArray aby = abyJpegAvecOrientation(clImage, c.nOrientation);
        IImagePNT* pi = piMain->piCreeImageVide();
        ASSERT_TRUE(pi->bChargeDepuisBuffer(aby.constData(), aby.size(), 2, 0));
        EXPECT_EQ(NSUtilObjEtPage::eGetOrientationEXIF(pi), c.nOrientation == 0 ? 1 : c.nOrientation);
        EXPECT_EQ(NSUtilObjEtPage::bAppliqueOrientationEXIFImage(&pi), c.bAttendu);
        EXPECT_EQ(pi->nGetLargeurImage(), c.nLargeur);
        EXPECT_EQ(pi->nGetHauteurImage(), c.nHauteur);
        // Sampled two pixels in from opposite corners, well away from the line between the halves
        // where compression mixes the colours.
        EXPECT_EQ(tabPixel(pi, 2, 2), c.tabHautGauche);
        EXPECT_EQ(tabPixel(pi, c.nLargeur - 3, c.nHauteur - 3), c.tabBasDroite);
        // Releases the image held now, which may be the turned one; the loaded original was then
        // already released during the turn.
        pi->Release();
    }
    // Comes last, once the images obtained from the painter have been released.
    piMain->ReleaseMainPnt();
}

}  // namespace
