// The image control's value: assignments of names, long texts, URLs (the
// loopback server through the virtual machine's download functions),
// buffers and memos; the load flags sniffed from bytes; a drawing token
// keeping the memory painter; an animated GIF; the value read back; the
// EXIF orientation (checked against python3's PIL on the same file); the
// table control's conversion with its reduced copy.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/INQContext.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/tests/ContexteMemosEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"
#include "host/services/HostVMTelechargement.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace test_champ_image_valeur {

using kvchampessai::CPeintreActif;
using kvchampessai::PlaceChamp;

const char* const kSCRIPT = R"(
import sys
from PIL import Image, ImageOps
d = sys.argv[1]
Image.new('RGB', (12, 6), (10, 20, 30)).save(d + '/fixe.png')
Image.new('RGB', (64, 64), (200, 0, 0)).save(d + '/grand.png')
Image.new('RGB', (30, 20), (0, 90, 200)).save(d + '/page.pdf')
Image.new('RGB', (1100, 1000), (0, 120, 0)).save(d + '/vaste.png', compress_level=1)
g = [Image.new('RGB', (8, 8), c) for c in [(255, 0, 0), (0, 255, 0), (0, 0, 255)]]
g[0].save(d + '/anim.gif', save_all=True, append_images=g[1:], duration=20, loop=0)
# A 40 x 20 JPEG, left half red and right half blue, stored turned: its EXIF
# orientation 6 asks a viewer to turn it a quarter clockwise.
j = Image.new('RGB', (40, 20), (255, 0, 0))
j.paste((0, 0, 255), (20, 0, 40, 20))
e = Image.Exif()
e[274] = 6
j.save(d + '/o6.jpg', exif=e.tobytes(), quality=95)
r = ImageOps.exif_transpose(Image.open(d + '/o6.jpg')).convert('RGB')
with open(d + '/o6.txt', 'w') as f:
    f.write('%d %d %d %d %d\n' % ((r.size[0], r.size[1]) + r.getpixel((r.size[0] // 2, 2))))
)";

class CImageEssai : public CChampImage {
public:
    explicit CImageEssai(IVM* piVM, int n = 100) : m_piVM(piVM) {
        PlaceChamp(this, 0, 0, n, n);
        SetDimentionInt_NoWindowCall(n, n);
    }
    IVM* piGetVM() override { return m_piVM; }

private:
    IVM* m_piVM;
};

std::string sLitFichier(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

CAny AnyLarge(const std::wstring& s) {
    CAny a;
    a.__SetType(ANYTYPE_KLPSTRW);
    a.SetValueFromUNICODE(s.c_str());
    return a;
}
CAny AnyAnsi(const std::string& s) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRA);
    a.SetValueFromANSI(s.c_str());
    return a;
}
CAny AnyOctets(const std::string& s) {
    CAny a;
    a.__SetType(ANYTYPE_KLBIN);
    a.SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
    return a;
}
CAny AnyMemoOctets(const std::string& s) {
    auto* p = new CKLMemoImage();
    p->AddRef();
    p->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size())));
    CAny a;
    a.__SetType(ANYTYPE_KLMEMOIMG);
    a.SetValue(p);
    p->dwRelease();
    return a;
}

using essai_memos::CContexteMemos;

class ChampImageValeur : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char sz[] = "/tmp/kvchampimgvalXXXXXX";
        if (!mkdtemp(sz)) return;
        s_dossier = sz;
        std::ofstream(s_dossier / "fab.py") << kSCRIPT;
        const std::string s = "/usr/bin/python3 " + (s_dossier / "fab.py").string() + " " + s_dossier.string();
        s_bPictures = std::system(s.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        if (!s_dossier.empty()) std::filesystem::remove_all(s_dossier);
    }
    void SetUp() override {
        ASSERT_TRUE(s_bPictures) << "python3 with PIL is needed to make the test pictures";
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        kvhost::EffaceTelechargementsVM();
        kvhost::SetHttpsEnClairTelechargementVM(true);
    }
    void TearDown() override {
        kvhost::EffaceTelechargementsVM();
        CChampImage::ms_nTailleMaxTelechargement = size_t(1) << 28;
        CInfoDessin::s_DetruitPeintreTemp();
        OBJ_LibereExe();
    }
    static std::wstring sChemin(const char* psz) { return (s_dossier / psz).wstring(); }
    size_t nAvertissementsAbsente() const {
        size_t n = 0;
        for (const auto& a : m_vm.Avertissements()) n += a.nCode == OBJWRN_IMAGE_ABSENTE;
        return n;
    }

    CPeintreActif m_clPeintre{0};
    kvhost::CHostVM m_vm;
    static inline std::filesystem::path s_dossier;
    static inline bool s_bPictures = false;
};

// One table of assignments: the value kind and content, the picture
// expected (width, 0 for none), the image name left, and whether the
// missing-image warning was raised.
TEST_F(ChampImageValeur, Assignments) {
    kvtest::CServeurHTTPTest serveur;
    const std::string sPNG = sLitFichier(s_dossier / "fixe.png");
    const std::string sGrand = sLitFichier(s_dossier / "grand.png");
    ASSERT_FALSE(sPNG.empty());
    serveur.AjouteRoute("/fixe.png", sPNG, 200, "image/png");
    serveur.AjouteRoute("/grand.png", sGrand, 200, "image/png");
    serveur.AjouteRoute("/vide", "", 200, "image/png");
    auto url = [&](const char* pszChemin) {
        std::wstring s = serveur.sAdresseW(pszChemin);
        return L"HTTPS" + s.substr(4);  // "HTTPS://127.0.0.1:port/..."
    };
    const std::string s4095(4095, 'a'), s4096(4096, 'a');
    const std::wstring w4095(4095, L'a'), w4096(4096, L'a');
    struct STCas {
        const char* pszNom;
        CAny clValeur;
        int nLargeur;          // 0: no picture, -1: a picture of any size
        std::wstring sNom;     // the image name afterwards
        bool bAvertissement;   // warning 10600
        size_t nLimite = 0;    // download bound for this case (0: default)
    } cas[] = {
        {"file name", AnyLarge(sChemin("fixe.png")), 12, sChemin("fixe.png"), false},
        {"missing file", AnyLarge(sChemin("absente.png")), 0, sChemin("absente.png"), true},
        {"8-bit text of 4095 is a name", AnyAnsi(s4095), 0, std::wstring(w4095), true},
        {"8-bit text of 4096 is bytes", AnyAnsi(s4096), 0, L"", false},
        {"wide text of 4095 is a name", AnyLarge(w4095), 0, w4095, true},
        {"wide text of 4096 is bytes", AnyLarge(w4096), 0, L"", false},
        {"HTTPS: 200", AnyLarge(url("/fixe.png")), 12, L"", false},
        {"HTTPS: 404", AnyLarge(url("/absente.png")), 0, L"", false},
        {"HTTPS: empty body", AnyLarge(url("/vide")), 0, L"", false},
        {"HTTPS: body above the bound", AnyLarge(url("/grand.png")), 0, L"", false, sGrand.size() - 1},
        {"HTTPS: body at the bound", AnyLarge(url("/grand.png")), 64, L"", false, sGrand.size()},
        {"another scheme is a file name", AnyLarge(L"ftp://127.0.0.1/fixe.png"), 0, L"ftp://127.0.0.1/fixe.png", true},
        {"buffer", AnyOctets(sPNG), 12, L"", false},
        {"corrupt buffer", AnyOctets("\x89PNG but nothing else"), 0, L"", false},
        {"memo with its bytes", AnyMemoOctets(sPNG), 12, L"", false},
        {"PDF bytes", AnyOctets(sLitFichier(s_dossier / "page.pdf")), -1, L"", false},
    };
    for (STCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CImageEssai cl(&m_vm);
        // A previous picture, dropped by a failing assignment of Valeur.
        cl.xSet_PropValeur(AnyLarge(sChemin("anim.gif")));
        ASSERT_NE(cl.piGetImage(), nullptr);
        m_vm.EffaceJournal();
        const size_t nAvant = nAvertissementsAbsente();
        CChampImage::ms_nTailleMaxTelechargement = c.nLimite ? c.nLimite : size_t(1) << 28;
        cl.xSet_PropValeur(c.clValeur);
        if (c.nLargeur) {
            ASSERT_NE(cl.piGetImage(), nullptr);
            if (c.nLargeur > 0) EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), c.nLargeur);
        } else {
            EXPECT_EQ(cl.piGetImage(), nullptr);
        }
        EXPECT_EQ(std::wstring(cl.pszGetNomImage()), c.sNom);
        EXPECT_EQ(nAvertissementsAbsente() > nAvant, c.bAvertissement);
        EXPECT_EQ(kvhost::nTelechargementsEnCoursVM(), 0) << "every download is finished";
    }
    // The bound reached the download function, which refused the body.
    bool bBorneVue = false;
    for (const auto& t : kvhost::TelechargementsVM())
        if (t.nTailleMax == sGrand.size() - 1) {
            bBorneVue = true;
            EXPECT_FALSE(t.bReussi);
        }
    EXPECT_TRUE(bBorneVue);
}

// Without Valeur's release on failure, a missing name keeps the picture.
TEST_F(ChampImageValeur, AFailedNameKeepsThePreviousPictureUnlessReleased) {
    CImageEssai cl(&m_vm);
    EXPECT_TRUE(cl.bSetValeur(AnyLarge(sChemin("fixe.png")), false));
    EXPECT_FALSE(cl.bSetValeur(AnyLarge(sChemin("absente.png")), false));
    ASSERT_NE(cl.piGetImage(), nullptr);
    EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), 12);
    EXPECT_FALSE(cl.bSetValeur(AnyLarge(sChemin("absente.png")), true));
    EXPECT_EQ(cl.piGetImage(), nullptr);
}

// The sniffer and the load flag of bytes: PNG and icons with display-mode
// flag 0x200000 unless animated, PDF always, icon counts up to 100.
TEST_F(ChampImageValeur, LoadFlagOfBytes) {
    const std::string sPNG("\x89PNG\r\n\x1a\n", 8);
    const std::string sIco100("\0\0\1\0\x64\0", 6), sIco101("\0\0\1\0\x65\0", 6), sIco0("\0\0\1\0\0\0", 6);
    struct STCas {
        const char* pszNom;
        std::string sOctets;
        bool bModeFlag, bAnime;
        int nFlag;
        bool bIcone;
    } cas[] = {
        {"PNG, flag", sPNG, true, false, 1, false},
        {"PNG, flag, animated", sPNG, true, true, 0, false},
        {"PNG, no flag", sPNG, false, false, 0, false},
        {"icon of 100", sIco100, true, false, 1, true},
        {"icon of 101 is no icon", sIco101, true, false, 0, false},
        {"icon of 0 is no icon", sIco0, true, false, 0, false},
        {"short icon header", sIco100.substr(0, 5), true, false, 0, false},
        {"PDF", "%PDF-1.4", false, true, 1, false},
        {"other", "GIF89a", true, false, 0, false},
        {"nothing", "", true, false, 0, false},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CImageEssai cl(&m_vm);
        cl.SetModeAffichage(c.bModeFlag ? (1 | CChampImage::MODE_FLAG_CHARGEMENT) : 1);
        cl._SetAnimation(c.bAnime);
        bool bIcone = !c.bIcone;
        EXPECT_EQ(cl._nGetFlagChargeImagePNT_Buffer(c.sOctets.data(), c.sOctets.size(), &bIcone), c.nFlag);
        EXPECT_EQ(bIcone, c.bIcone);
        cl._SetAnimation(false);
    }
    // Any bytes load with flag 1 under a frame of style 31.
    {
        CImageEssai cl(&m_vm);
        ASSERT_GE(cl.hResCreateStyle(), 0);
        ASSERT_NE(cl.pclGetStyle(), nullptr);
        cl.SetModeAffichage(1);
        EXPECT_EQ(cl._nGetFlagChargeImagePNT_Buffer("GIF89a", 6, nullptr), 0);
        cl.pclGetStyle()->clGetCadreLibelle().SetStyle(static_cast<STYLE_CADRE>(31));
        EXPECT_EQ(cl._nGetFlagChargeImagePNT_Buffer("GIF89a", 6, nullptr), 1);
    }
    // The flag of names: ".png" and ".ico" (any case) unless animated.
    CImageEssai cl(&m_vm);
    cl.SetModeAffichage(1);
    EXPECT_EQ(cl._nGetFlagChargeImagePNT(L"a/b.PNG"), 1);
    EXPECT_EQ(cl._nGetFlagChargeImagePNT(L"b.ico"), 1);
    EXPECT_EQ(cl._nGetFlagChargeImagePNT(L"b.png.jpg"), 0);
    cl._SetAnimation(true);
    EXPECT_EQ(cl._nGetFlagChargeImagePNT(L"b.png"), 0);
    cl._SetAnimation(false);
    EXPECT_TRUE(CChampImage::bEstUrl(L"hTtP:x"));
    EXPECT_TRUE(CChampImage::bEstUrl(L"HTTPS:"));
    EXPECT_FALSE(CChampImage::bEstUrl(L"http"));
    EXPECT_FALSE(CChampImage::bEstUrl(L"ftp://h"));
    EXPECT_FALSE(CChampImage::bEstUrl(nullptr));
}

// A drawing token keeps the memory painter and loads nothing; another value
// destroys it. The value read back after drawing has no name.
TEST_F(ChampImageValeur, DrawingTokenAndValueReadBack) {
    CImageEssai cl(&m_vm, 40);
    ASSERT_NE(cl.piGetPeintrePourDDebutDessin(0), nullptr);
    IPeintre* piPeintre = cl.piGetPeintreMemoire();
    const std::wstring sJeton = std::wstring(1, wchar_t(27)) + L"dessin";
    EXPECT_TRUE(cl.bSetValeur(AnyLarge(sJeton), true));
    EXPECT_EQ(cl.piGetPeintreMemoire(), piPeintre);
    EXPECT_EQ(std::wstring(cl.pszGetNomImage()), sJeton);
    EXPECT_EQ(nAvertissementsAbsente(), 0u);

    CAny clLu;
    cl.GetValeurMemo(&clLu);
    CKLMemoImage* pclMemo = pclGetMemoImageDeCAny(clLu);
    ASSERT_NE(pclMemo, nullptr);
    EXPECT_EQ(pclMemo->pszGetNomImage(), nullptr);
    EXPECT_EQ(pclMemo->pGetChamp(), &cl);
    // Its bytes come from the drawing, through the control's callback.
    const CKLBIN* pclOctets = pclMemo->pclGetBinDataEx();
    ASSERT_NE(pclOctets, nullptr);
    EXPECT_GT(pclOctets->nGetSize(), 8);

    cl.bSetValeur(AnyLarge(sChemin("fixe.png")), true);
    EXPECT_EQ(cl.piGetPeintreMemoire(), nullptr);
    // After a file load: the name and the picture.
    cl.GetValeurMemo(&clLu);
    pclMemo = pclGetMemoImageDeCAny(clLu);
    ASSERT_NE(pclMemo, nullptr);
    ASSERT_NE(pclMemo->pszGetNomImage(), nullptr);
    EXPECT_EQ(std::wstring(pclMemo->pszGetNomImage()), sChemin("fixe.png"));
    EXPECT_EQ(pclMemo->piGetImagePnt(), cl.piGetImage());
    // Assigning that value to another control shows the same picture.
    CImageEssai cl2(&m_vm);
    cl2.xSet_PropValeur(clLu);
    ASSERT_NE(cl2.piGetImage(), nullptr);
    EXPECT_EQ(cl2.piGetImage()->nGetLargeurImage(), 12);
}

TEST_F(ChampImageValeur, AnimatedGifSetsAnimation) {
    CImageEssai cl(&m_vm);
    CAny a;
    cl.xGet_PropAnimation(&a);
    EXPECT_EQ(nGetINTFromCAny(a), 0);
    cl.xSet_PropValeur(AnyLarge(sChemin("anim.gif")));
    ASSERT_NE(cl.piGetImage(), nullptr);
    cl.xGet_PropAnimation(&a);
    EXPECT_EQ(nGetINTFromCAny(a), 1);
    cl._SetAnimation(false);
}

// EXIF orientation 6 turns the 40 x 20 picture into 20 x 40 with the colour
// PIL's exif_transpose puts at the same place.
TEST_F(ChampImageValeur, ExifOrientation6MatchesPIL) {
    int nL = 0, nH = 0, r = 0, g = 0, b = 0;
    std::ifstream f(s_dossier / "o6.txt");
    ASSERT_TRUE(f >> nL >> nH >> r >> g >> b);
    CImageEssai cl(&m_vm);
    cl.xSet_PropValeur(AnyLarge(sChemin("o6.jpg")));
    ASSERT_NE(cl.piGetImage(), nullptr);
    EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), 40);
    cl.SetOrientationEXIF(true);
    cl.xSet_PropValeur(AnyLarge(sChemin("o6.jpg")));
    IImagePNT* pi = cl.piGetImage();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), nL);
    EXPECT_EQ(pi->nGetHauteurImage(), nH);
    EXPECT_EQ(cl.stGetTailleImageAPI().cx, nL);
    ILecteurPixelsPNT* piLecteur = pi->piGetLecteurPixels(nullptr, 4);
    ASSERT_NE(piLecteur, nullptr);
    ASSERT_TRUE(piLecteur->bDebuteLecture());
    uint8_t px[4] = {};
    ASSERT_TRUE(piLecteur->bLitPixel(nL / 2, 2, px));
    piLecteur->TermineLecture();
    piLecteur->Release();
    // The picture's own order is B, G, R, A; within JPEG's error.
    EXPECT_NEAR(px[2], r, 40);
    EXPECT_NEAR(px[1], g, 40);
    EXPECT_NEAR(px[0], b, 40);
}

// The table control's conversion: bytes give a memo with the bytes and the
// picture; a name in mode 2 a memo with the name; a URL in mode 0 nothing.
TEST_F(ChampImageValeur, ConversionsForTables) {
    CImageEssai cl(&m_vm);
    const std::string sPNG = sLitFichier(s_dossier / "fixe.png");
    CAny clSortie;
    ASSERT_TRUE(cl.bConvValeurPourAffectationDansZR(AnyOctets(sPNG), 0, &clSortie));
    CKLMemoImage* p = pclGetMemoImageDeCAny(clSortie);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->clGetBinData().nGetSize(), static_cast<int>(sPNG.size()));
    ASSERT_NE(p->piGetImagePnt(), nullptr);
    EXPECT_TRUE(p->dwGetFlags() & CKLMemoImage::FLAG_CHARGEMENT_4);

    ASSERT_TRUE(cl.bConvValeurPourAffectationDansZR(AnyLarge(sChemin("fixe.png")), 1, &clSortie));
    p = pclGetMemoImageDeCAny(clSortie);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p->pszGetNomImage()), sChemin("fixe.png"));
    ASSERT_NE(p->piGetImagePnt(), nullptr);
    EXPECT_EQ(p->piGetImagePnt()->nGetLargeurImage(), 12);
    EXPECT_FALSE(cl.bConvValeurPourAffectationDansZR(AnyLarge(L"http://127.0.0.1:1/x.png"), 0, &clSortie));
    EXPECT_FALSE(cl.bConvValeurPourAffectationDansZR(AnyLarge(sChemin("fixe.ico")), 0, &clSortie));
    EXPECT_FALSE(cl.bConvValeurPourAffectationDansZR(AnyLarge(L""), 1, &clSortie));

    // Mode 2 replaces a picture above 1048576 pixels by its reduced copy for
    // the control's initial size (100 x 100): 1100 x 1000 halves three times.
    ASSERT_TRUE(cl.bConvValeurPourAffectationDansZR(AnyLarge(sChemin("vaste.png")), 1, &clSortie));
    p = pclGetMemoImageDeCAny(clSortie);
    ASSERT_TRUE(p && p->piGetImagePnt());
    EXPECT_EQ(p->piGetImagePnt()->nGetLargeurImage(), 137);
    EXPECT_EQ(p->piGetImagePnt()->nGetHauteurImage(), 125);

    // While a looper row paints, a memo's loaded picture is shared as is,
    // with its name.
    CImageEssai clLigne(&m_vm);
    clLigne.SetInDessinZR(1);
    ASSERT_TRUE(clLigne.bSetValeur(clSortie, true));
    EXPECT_EQ(clLigne.piGetImage(), p->piGetImagePnt());
    EXPECT_EQ(std::wstring(clLigne.pszGetNomImage()), sChemin("vaste.png"));
    clLigne.SetInDessinZR(0);

    // The reduced copy: 64 x 64 for 16 x 16 halves once (32 is not above 63).
    ASSERT_TRUE(cl.bSetValeur(AnyLarge(sChemin("grand.png")), true));
    IImagePNT* piReduite = cl._piGetThunbImage(cl.piGetImage(), tagSIZE{16, 16});
    ASSERT_NE(piReduite, nullptr);
    EXPECT_EQ(piReduite->nGetLargeurImage(), 32);
    piReduite->Release();
    EXPECT_EQ(cl._piGetThunbImage(cl.piGetImage(), tagSIZE{64, 64}), nullptr) << "already the target size";
}

// A memo of a data file as the database hands it (its bytes, its context
// and item): shown as a memo, not as a name; the value read back writes the
// file's picture into the item through its save callback. Without bytes the
// control asks the window loader for the memo and notes the data-file load.
TEST_F(ChampImageValeur, DataFileMemo) {
    const std::string sPNG = sLitFichier(s_dossier / "fixe.png");
    CContexteMemos clContexte;
    auto memo = [&](bool bOctets) {
        auto* p = new CKLMemoImage();
        p->AddRef();
        p->SetContexteNQ(static_cast<INQContextExtended*>(&clContexte));
        p->SetNomTable(L"ARTICLE");
        p->SetNomRubrique(L"Photo");
        if (bOctets) p->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>(sPNG.data()), int(sPNG.size())));
        CAny a;
        a.__SetType(ANYTYPE_KLMEMOIMG);
        a.SetValue(p);
        p->dwRelease();
        return a;
    };
    CImageEssai cl(&m_vm);
    cl.xSet_PropValeur(memo(true));
    ASSERT_NE(cl.piGetImage(), nullptr);
    EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), 12);
    EXPECT_EQ(nAvertissementsAbsente(), 0u);

    cl.xSet_PropValeur(AnyLarge(sChemin("fixe.png")));
    CAny clLu;
    cl.GetValeurMemo(&clLu);
    CKLMemoImage* pclLu = pclGetMemoImageDeCAny(clLu);
    ASSERT_NE(pclLu, nullptr);
    pclLu->SetContexteNQ(static_cast<INQContextExtended*>(&clContexte));
    pclLu->SetNomTable(L"ARTICLE");
    pclLu->SetNomRubrique(L"Vignette");
    reinterpret_cast<CKLMemoImage::PFNSauveKLBin>(pclLu->pGetCallback())(pclLu);
    EXPECT_EQ(clContexte.memos[std::make_pair(std::wstring(L"ARTICLE"), std::wstring(L"Vignette"))], sPNG);

    // A memo item with no bytes of its own is read through its context, in
    // the file's current record; an empty item loads nothing.
    clContexte.memos[std::make_pair(std::wstring(L"ARTICLE"), std::wstring(L"Photo"))] = sPNG;
    cl.xSet_PropValeur(memo(false));
    EXPECT_TRUE(cl.bChargeDepuisFichierDonnees());
    ASSERT_NE(cl.piGetImage(), nullptr);
    EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), 12);
    clContexte.memos[std::make_pair(std::wstring(L"ARTICLE"), std::wstring(L"Photo"))].clear();
    cl.xSet_PropValeur(memo(false));
    EXPECT_EQ(cl.piGetImage(), nullptr);
    cl.xSet_PropValeur(AnyLarge(sChemin("fixe.png")));
    EXPECT_FALSE(cl.bChargeDepuisFichierDonnees()) << "a new value clears the data-file load";
}

// A language image replaces the picture with a copy of it and empties the
// name.
// Loading the current name again, and a drawing token that loads nothing.
TEST_F(ChampImageValeur, LanguageImageAndReloading) {
    CImageEssai clSource(&m_vm);
    clSource.xSet_PropValeur(AnyLarge(sChemin("anim.gif")));
    IImage* piImage = clSource.piGetImageSource();
    ASSERT_NE(piImage, nullptr);
    CImageEssai cl(&m_vm);
    cl.xSet_PropValeur(AnyLarge(sChemin("fixe.png")));
    ASSERT_NE(cl.piGetImage(), nullptr);
    cl.SetImageFromInterface(piImage);
    piImage->Release();
    EXPECT_EQ(std::wstring(cl.pszGetNomImage()), L"");
    ASSERT_NE(cl.piGetImage(), nullptr);
    EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), 8);
    cl.SetImageFromInterface(nullptr);
    EXPECT_EQ(cl.piGetImage(), nullptr);

    cl.SetNomImage(sChemin("fixe.png").c_str());
    cl.ChargeImage();
    ASSERT_NE(cl.piGetImage(), nullptr);
    EXPECT_EQ(cl.stGetTailleImageAPI().cx, 12);
    cl.SetNomImage(L"\x1b jeton");
    cl.ChargeImage();
    EXPECT_NE(cl.piGetImage(), nullptr) << "a token loads nothing";
}

// The picture follows the language only while the control shows the
// initial value of the language it leaves.
TEST_F(ChampImageValeur, LanguageChange) {
    CImageEssai clFr(&m_vm), clEn(&m_vm);
    clFr.SetImageEtIniale(sChemin("fixe.png").c_str());
    clEn.SetImageEtIniale(sChemin("anim.gif").c_str());
    CImageEssai cl(&m_vm);
    cl.SetImageEtIniale(sChemin("fixe.png").c_str());
    cl.vChangeLangueChamp(&clFr, &clEn, eLANGUE{}, eLANGUE{});
    EXPECT_EQ(std::wstring(cl.pszGetNomImage()), sChemin("anim.gif"));

    CImageEssai clModifie(&m_vm);
    clModifie.SetImageEtIniale(sChemin("fixe.png").c_str());
    clModifie.SetImage(L"autre.png");
    clModifie.vChangeLangueChamp(&clFr, &clEn, eLANGUE{}, eLANGUE{});
    EXPECT_EQ(std::wstring(clModifie.pszGetNomImage()), L"autre.png");

    // A clone takes the source's value.
    CImageEssai clClone(&m_vm);
    clFr.xSet_PropValeur(AnyLarge(sChemin("fixe.png")));
    clClone.vCopiePropNonSerialApresClonage(&clFr);
    ASSERT_NE(clClone.piGetImage(), nullptr);
    EXPECT_EQ(clClone.piGetImage()->nGetLargeurImage(), 12);
}

// A server that answers too late: the download gives up at the HTTP
// service's time-out and the control is left without picture.
TEST_F(ChampImageValeur, DownloadTimeOut) {
    kvtest::CServeurHTTPTest serveur;
    kvtest::CReponseHTTPTest st;
    st.sCorps = sLitFichier(s_dossier / "fixe.png");
    st.nDelaiMs = 1500;
    serveur.AjouteRoute("/lente.png", st);
    kvhost::SetTimeOutTelechargementVM(300);
    CImageEssai cl(&m_vm);
    cl.xSet_PropValeur(AnyLarge(sChemin("fixe.png")));
    const auto t0 = std::chrono::steady_clock::now();
    cl.xSet_PropValeur(AnyLarge(serveur.sAdresseW("/lente.png")));
    const auto nMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(cl.piGetImage(), nullptr);
    EXPECT_LT(nMs, 1200);
    kvhost::SetTimeOutTelechargementVM(0);
}

// A control on screen in an open window: a name loads at once, through the
// window's virtual machine a URL downloads, and a drawing token loads
// nothing and keeps the picture shown.
class ChampImageValeurEcran : public CFenetreOuverteEssai {
protected:
    CChampImage* Image() {
        if (!m_pclFen) OuvreFenetre(300, 200);
        auto* pcl = new CChampImage;
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetQWID(0x300);
        PlaceChamp(pcl, 10, 10, 100, 80);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    CPeintreActif m_clPeintre{0};
};

TEST_F(ChampImageValeurEcran, OnScreenNamesUrlsAndTokens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString sFichier = dir.filePath("rouge.png");
    ASSERT_TRUE(image.save(sFichier, "PNG"));
    QByteArray abPng;
    QBuffer tampon(&abPng);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&tampon, "PNG"));

    CChampImage* pcl = Image();
    ASSERT_NE(pcl->pGetWidget(), nullptr);
    pcl->SetImageEtIniale(sFichier.toStdWString().c_str());
    ASSERT_NE(pcl->piGetImage(), nullptr);
    EXPECT_EQ(pcl->stGetTailleImageAPI().cx, 8);
    pcl->SetImage(L"\x1b jeton");
    EXPECT_NE(pcl->piGetImage(), nullptr) << "a token loads nothing";

    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/rouge.png", std::string(abPng.constData(), size_t(abPng.size())), 200, "image/png");
    kvhost::EffaceTelechargementsVM();
    pcl->SetImageFromInterfacePnt(nullptr);
    pcl->xSet_PropValeur(AnyLarge(serveur.sAdresseW("/rouge.png")));
    ASSERT_NE(pcl->piGetImage(), nullptr);
    EXPECT_EQ(pcl->piGetImage()->nGetLargeurImage(), 8);
    const auto t = kvhost::TelechargementsVM();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].bReussi);
    EXPECT_EQ(kvhost::nTelechargementsEnCoursVM(), 0);
    kvhost::EffaceTelechargementsVM();
}

}  // namespace test_champ_image_valeur
