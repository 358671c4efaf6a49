// The language's image functions of the module object: colours handed out
// one after the other or by rank, the optional middle colours of a
// gradient, dCopieImage between image controls (fills, copies, controls of
// another kind), and control images saved as BMP, JPEG, GIF or PNG files or
// into a binary value, each file decoded by python3's PIL.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/strings/KLBIN.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

extern int64_t gnIndiceAutoCouleur;

namespace test_images_langage {

namespace fs = std::filesystem;
using kvchampessai::CPeintreActif;
using kvchampessai::PlaceChamp;

// An image control whose outer size and interior are the same.
class CImageEssai : public CChampImage {
public:
    CImageEssai(int nLargeur, int nHauteur) {
        PlaceChamp(this, 0, 0, nLargeur, nHauteur);
        SetDimentionInt_NoWindowCall(nLargeur, nHauteur);
    }
};
struct Lache {
    void operator()(CChamp* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PImage = std::unique_ptr<CImageEssai, Lache>;

PImage pImage(int nLargeur, int nHauteur, const wchar_t* pszNom = L"IMAGE") {
    PImage p(new CImageEssai(nLargeur, nHauteur));
    p->SetName(pszNom);
    return p;
}

// Fills a rectangle of the control's memory painter.
void Remplit(CChampImage& cl, uint32_t cr, int x, int y, int l, int h) {
    IPeintre* pi = cl.piGetPeintrePourDDebutDessin(0);
    ASSERT_NE(pi, nullptr);
    const CBrosse clBrosse{CCouleur(cr)};
    pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(CPoint2D(x, y), l, h));
}

// What python3's PIL makes of a file: "format WxH mode r,g,b" of a pixel.
std::string sPIL(const std::string& sFichier, int x = 0, int y = 0) {
    const std::string sCommande = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + sFichier +
                                  "'); p = im.convert('RGB').getpixel((" + std::to_string(x) + ", " +
                                  std::to_string(y) +
                                  ")); print(im.format, '%dx%d' % im.size, im.mode, '%d,%d,%d' % p)\"";
    std::string s;
    if (FILE* pf = popen(sCommande.c_str(), "r")) {
        char buf[256];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pf)) > 0;) s.append(buf, n);
        pclose(pf);
    }
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string sLit(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool bBooleen(const CAny& cl) { return bGetBOOLFromCAny(cl); }

class ImagesLangage : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        ASSERT_TRUE(OBJ_bCreeExe());
        char sz[] = "/tmp/kv_images_langage_XXXXXX";
        ASSERT_NE(mkdtemp(sz), nullptr);
        m_dossier = sz;
    }
    void TearDown() override {
        m_clModule.RAZError();
        CInfoDessin::s_DetruitPeintreTemp();
        std::error_code e;
        fs::remove_all(m_dossier, e);
    }
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    QColor Pixel(CChampImage& cl, int x, int y) {
        IPeintre* pi = cl.piGetPeintreMemoire();
        QImage* p = pi && m_clPeintre.api.pfnImage ? m_clPeintre.api.pfnImage(pi) : nullptr;
        return p && x < p->width() && y < p->height() ? p->pixelColor(x, y) : QColor();
    }
    std::wstring Chemin(const char* psz) { return (m_dossier / psz).wstring(); }

    CPeintreActif m_clPeintre{0};
    CComposanteOBJ m_clModule;
    fs::path m_dossier;
};

// ---------------------------------------------------------------------------
// Colours

// Without an index the colours come one after the other from the process's
// counter; an index is taken from 1 (below 1 as 1) and leaves the counter.
TEST_F(ImagesLangage, DonneCouleur) {
    const int64_t n = gnIndiceAutoCouleur;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<unsigned>(m_clModule.DonneCouleur(-1, 0)),
                  nGetCouleurSympa(static_cast<long>(n + i), SERIE_COULEUR_DEFAUT, nullptr))
            << i;
    EXPECT_EQ(gnIndiceAutoCouleur, n + 3);
    struct {
        int nIndice, nSerie;
        long nRang;
    } cas[] = {{1, 0, 0}, {0, 0, 0}, {-5, 0, 0}, {12, 0, 11}, {3, 1, 2}, {3, 2, 2}, {4, 3, 3}};
    for (const auto& c : cas)
        EXPECT_EQ(static_cast<unsigned>(m_clModule.DonneCouleur(c.nIndice, c.nSerie)),
                  nGetCouleurSympa(c.nRang, static_cast<ESerieCouleur>(c.nSerie), nullptr))
            << c.nIndice << " " << c.nSerie;
    EXPECT_EQ(gnIndiceAutoCouleur, n + 3);
    EXPECT_EQ(static_cast<unsigned>(m_clModule.DonneCouleur(1, 0)), TabCouleurSympa[0]);
}

// The optional middle colours: -1 is "not given", for colours and
// positions alike.
TEST_F(ImagesLangage, CouleursOptionnellesDegrade) {
    struct {
        int c1, p1, c2, p2;
        int nNb;          // colours of the gradient afterwards
        int nPos1, nPos2;  // -1: that extra colour is not set
    } cas[] = {
        {0x0000FF, -1, 0x00FF00, -1, 4, 33, 66},
        {0x0000FF, -1, -1, -1, 3, 50, -1},
        {0x0000FF, -1, 0x00FF00, 80, 4, 50, 80},
        {0x0000FF, 20, 0x00FF00, -1, 4, 20, 60},
        {0x0000FF, 25, 0x00FF00, -1, 4, 25, 62},
        {-1, -1, 0x00FF00, -1, 4, -1, 66},
        {-1, -1, -1, -1, 2, -1, -1},
    };
    for (const auto& c : cas) {
        CFondDegrade* pcl = new CFondDegrade();
        CComposanteOBJ::_GestionCouleurOptionnelleDegrade(*pcl, c.c1, c.p1, c.c2, c.p2);
        EXPECT_EQ(pcl->nGetNbCouleur(), c.nNb) << c.c1 << " " << c.p1 << " " << c.c2 << " " << c.p2;
        CCouleur cl;
        int nPos = -7;
        if (c.nPos1 != -1) {
            pcl->GetCouleurSuppl(0, &cl, &nPos);
            EXPECT_EQ(nPos, c.nPos1);
        }
        if (c.nPos2 != -1) {
            pcl->GetCouleurSuppl(1, &cl, &nPos);
            EXPECT_EQ(nPos, c.nPos2);
        }
        pcl->nRelease();
    }
}

// ---------------------------------------------------------------------------
// dCopieImage

// Mode 0 fills the target rectangle with black, 14 with white; another mode
// draws the source's rectangle scaled into the target's; a width or height
// of -1 takes the whole picture.
TEST_F(ImagesLangage, CopieImageRemplissageEtCopie) {
    PImage a = pImage(10, 10, L"A"), b = pImage(20, 10, L"B");
    Remplit(*a, 0x00FF00, 0, 0, 10, 10);  // green
    Remplit(*b, 0x0000FF, 0, 0, 20, 10);  // red

    EXPECT_EQ(m_clModule.dCopieImage(a.get(), b.get(), 0, 0, 0, -1, -1, 0, 0, -1, -1), 1);
    for (auto [x, y] : {std::pair{0, 0}, {19, 9}, {10, 5}}) EXPECT_EQ(Pixel(*b, x, y), QColor(0, 0, 0)) << x << y;
    EXPECT_EQ(m_clModule.dCopieImage(a.get(), b.get(), 14, 0, 0, -1, -1, 0, 0, -1, -1), 1);
    for (auto [x, y] : {std::pair{0, 0}, {19, 9}}) EXPECT_EQ(Pixel(*b, x, y), QColor(255, 255, 255)) << x << y;

    // Black into (5, 2, 4 x 4) only.
    EXPECT_EQ(m_clModule.dCopieImage(a.get(), b.get(), 0, 0, 0, -1, -1, 5, 2, 4, 4), 1);
    EXPECT_EQ(Pixel(*b, 6, 3), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(*b, 4, 3), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(*b, 9, 3), QColor(255, 255, 255));

    // The green source stretched over the right half of b.
    EXPECT_EQ(m_clModule.dCopieImage(a.get(), b.get(), 0x00CC0020, 0, 0, -1, -1, 10, 0, 10, 10), 1);
    EXPECT_EQ(Pixel(*b, 15, 5), QColor(0, 255, 0));
    EXPECT_EQ(Pixel(*b, 2, 5), QColor(255, 255, 255));
    EXPECT_EQ(nErreur(), 0u);
}

// Between an image control and another kind of control, or without one,
// the answer is false and nothing changes; a device context as the source
// is not supported.
TEST_F(ImagesLangage, CopieImageAutreChamp) {
    PImage a = pImage(10, 10, L"A");
    Remplit(*a, 0x0000FF, 0, 0, 10, 10);
    std::unique_ptr<CSaisie, Lache> pclSaisie(new CSaisie());
    ASSERT_GE(pclSaisie->hResInit(), 0);
    EXPECT_EQ(m_clModule.dCopieImage(a.get(), pclSaisie.get(), 0, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(m_clModule.dCopieImage(pclSaisie.get(), a.get(), 0, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(m_clModule.dCopieImage(a.get(), nullptr, 0, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(m_clModule.dCopieImage(int64_t{1}, a.get(), 0, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(Pixel(*a, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(nErreur(), 0u);
}

// An image object of the language over a Qt picture: its bytes are a PNG,
// and the picture it is handed back replaces its own.
class CObjetImageEssai final : public IImageKL {
public:
    explicit CObjetImageEssai(QImage im) : m_im(std::move(im)) {}
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override { return --m_nRef; }  // lives on the test's stack
    int vnGetVersion() override { return m_nVersion; }
    bool vbSauveDansBuffer(CKLBIN* pclBuffer) override {
        QByteArray a;
        QBuffer b(&a);
        b.open(QIODevice::WriteOnly);
        if (m_im.isNull() || !m_im.save(&b, "PNG")) return false;
        return pclBuffer->nAssign(reinterpret_cast<const unsigned char*>(a.constData()), a.size()) == 0;
    }
    void vSetImage(IImagePNT* piImage) override {
        CKLBIN cl;
        m_im = QImage();
        if (piImage && piImage->bSauveDansBuffer(&cl, nullptr)) m_im.loadFromData(cl.pGetData(), cl.nGetSize(), "PNG");
    }
    void vNotifieModif() override { ++m_nModif; }
    QImage m_im;
    uint32_t m_nRef = 1;
    int m_nModif = 0;
    int m_nVersion = 8;
};

// Between two image objects the rectangles are copied (the mode is always
// a copy) and the target is given its new picture and told; an empty
// source, or an object of an interface older than version 8, copies
// nothing.
TEST_F(ImagesLangage, CopieEntreObjetsImage) {
    QImage vert(8, 8, QImage::Format_ARGB32), rouge(16, 8, QImage::Format_ARGB32);
    vert.fill(QColor(0, 255, 0));
    rouge.fill(QColor(255, 0, 0));
    CObjetImageEssai a(vert), b(rouge), vide{QImage()};
    EXPECT_EQ(m_clModule.dCopieImage(&a, &b, 0, 0, -1, -1, 8, 0, 8, 8), 1);
    ASSERT_EQ(b.m_im.size(), QSize(16, 8));
    EXPECT_EQ(b.m_im.pixelColor(12, 4), QColor(0, 255, 0));
    EXPECT_EQ(b.m_im.pixelColor(3, 4), QColor(255, 0, 0));
    EXPECT_EQ(b.m_nModif, 1);
    EXPECT_EQ(m_clModule.dCopieImage(&vide, &b, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(m_clModule.dCopieImage(&a, &vide, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(b.m_nModif, 1);
    // An object older than version 8 has none of the operations: refused.
    a.m_nVersion = 7;
    EXPECT_EQ(m_clModule.dCopieImage(&a, &b, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    a.m_nVersion = 8;
    b.m_nVersion = 7;
    EXPECT_EQ(m_clModule.dCopieImage(&a, &b, 0, 0, -1, -1, 0, 0, -1, -1), 0);
    EXPECT_EQ(b.m_nModif, 1);
    EXPECT_EQ(a.m_nRef, 1u);
    EXPECT_EQ(b.m_nRef, 1u);
}

// ---------------------------------------------------------------------------
// Saving control images

// A name without extension takes the type's; any extension stays, and a
// dot in a folder name is no extension.
TEST_F(ImagesLangage, NomImageComplete) {
    struct {
        const wchar_t* pszNom;
        int nType;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"/t/a", 8, L"/t/a.png"},       {L"/t/a.dat", 8, L"/t/a.dat"},     {L"/t/a", 1, L"/t/a.bmp"},
        {L"/t/a", 2, L"/t/a.jpg"},       {L"/t/a", 101, L"/t/a.jpg"},       {L"/t/a", 3, L"/t/a.gif"},
        {L"/t/a", 100, L"/t/a.gif"},     {L"/t/a", 7, L"/t/a"},             {L"/t.d/a", 8, L"/t.d/a.png"},
        {L"c:\\t.d\\a", 8, L"c:\\t.d\\a.png"}, {L"c:\\t\\a.x", 8, L"c:\\t\\a.x"}, {L"a.", 8, L"a."},
        {L"", 8, L".png"},
    };
    for (const auto& c : cas) {
        CTString s;
        CComposanteOBJ::_CalculeNomImageComplete(c.pszNom, c.nType, &s);
        EXPECT_EQ(std::wstring(s.pszGet() ? s.pszGet() : L""), c.pszAttendu)
            << testing::PrintToString(std::wstring(c.pszNom));
    }
}

// Each format written to a file that PIL decodes with the control's size
// and drawing; PNG gets its extension, ".dat" stays.
TEST_F(ImagesLangage, SauveFichiersLusParPIL) {
    PImage a = pImage(24, 16);
    Remplit(*a, 0x0000FF, 0, 0, 10, 10);  // red square in the corner
    Remplit(*a, 0xFF0000, 10, 0, 14, 16);  // blue on the right
    struct {
        CAny (*pfn)(CComposanteOBJ&, CFenCommunQT*, const wchar_t*);
        const char* pszNom;
        const char* pszFichier;
        const char* pszFormat;
    } cas[] = {
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImagePNG(c, f, 0); }, "p", "p.png",
         "PNG 24x16"},
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImagePNG(c, f, 0); }, "p.dat",
         "p.dat", "PNG 24x16"},
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImageChampPNG(c, f); }, "c", "c.png",
         "PNG 24x16"},
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImageBmp(c, f, 0); }, "b0", "b0.bmp",
         "BMP 24x16"},
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImageBmp(c, f, 16); }, "b16",
         "b16.bmp", "BMP 24x16"},
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImageGIF(c, f, 0); }, "g", "g.gif",
         "GIF 24x16"},
        {[](CComposanteOBJ& m, CFenCommunQT* c, const wchar_t* f) { return m.dSauveImageJPEG(c, f, 90, 0); }, "j",
         "j.jpg", "JPEG 24x16"},
    };
    for (const auto& c : cas) {
        const CAny cl = c.pfn(m_clModule, a.get(), Chemin(c.pszNom).c_str());
        EXPECT_TRUE(bBooleen(cl)) << c.pszNom;
        EXPECT_EQ(nErreur(), 0u) << c.pszNom;
        const fs::path p = m_dossier / c.pszFichier;
        ASSERT_TRUE(fs::exists(p)) << c.pszFichier;
        const std::string s = sPIL(p.string(), 3, 3), sDroite = sPIL(p.string(), 20, 8);
        EXPECT_EQ(s.substr(0, s.find(' ', s.find(' ') + 1)), c.pszFormat) << s;
        // Red at (3, 3) and blue at (20, 8), within the lossy formats' error.
        int r = 0, g = 0, bl = 0;
        ASSERT_EQ(std::sscanf(s.substr(s.rfind(' ') + 1).c_str(), "%d,%d,%d", &r, &g, &bl), 3) << s;
        EXPECT_TRUE(r > 200 && g < 60 && bl < 60) << c.pszFichier << " " << s;
        ASSERT_EQ(std::sscanf(sDroite.substr(sDroite.rfind(' ') + 1).c_str(), "%d,%d,%d", &r, &g, &bl), 3) << sDroite;
        EXPECT_TRUE(bl > 200 && r < 60 && g < 60) << c.pszFichier << " " << sDroite;
    }
    EXPECT_FALSE(fs::exists(m_dossier / "p.dat.png"));
}

// BMP modes 2, 16 and 256 draw with 24-bit colour, the others with 32-bit
// colour and alpha.
TEST(ImagesLangageBmp, ProfondeurSelonMode) {
    for (auto [nMode, nBits] : {std::pair{0, 32}, {1, 32}, {2, 24}, {16, 24}, {256, 24}, {17, 32}, {-1, 32}})
        EXPECT_EQ(CComposanteOBJ::_nProfondeurBmp(nMode), nBits) << nMode;
}

// The caller's JPEG quality is written: 10 gives a smaller file than 90,
// and PIL reads both; a quality outside 1 to 100 writes 100.
TEST_F(ImagesLangage, QualiteJPEG) {
    PImage a = pImage(64, 48);
    for (int y = 0; y < 48; y += 4)
        for (int x = 0; x < 64; x += 4)
            Remplit(*a, static_cast<uint32_t>((x * 4) | (y * 5) << 8 | ((x + y) * 2) << 16), x, y, 4, 4);
    auto taille = [&](int nQualite, const char* pszNom) {
        const CAny cl = m_clModule.dSauveImageJPEG(a.get(), Chemin(pszNom).c_str(), nQualite, 0);
        EXPECT_TRUE(bBooleen(cl)) << nQualite;
        const fs::path p = m_dossier / (std::string(pszNom) + ".jpg");
        EXPECT_EQ(sPIL(p.string()).substr(0, 10), "JPEG 64x48") << nQualite;
        return sLit(p);
    };
    const std::string s10 = taille(10, "q10"), s90 = taille(90, "q90"), s100 = taille(100, "q100");
    EXPECT_LT(s10.size(), s90.size());
    EXPECT_LT(s90.size(), s100.size());
    EXPECT_EQ(taille(0, "q0"), s100);
    EXPECT_EQ(taille(101, "q101"), s100);
    EXPECT_EQ(taille(-3, "qm3"), s100);
}

// "*EN MEMOIRE*" answers the image's bytes and writes no file; an edit
// control raises 10044 and a control of size 0 (hidden) 10173, both with
// false and no file.
TEST_F(ImagesLangage, EnMemoireEtErreurs) {
    PImage a = pImage(24, 16);
    Remplit(*a, 0x0000FF, 0, 0, 24, 16);
    const fs::path ancien = fs::current_path();
    fs::current_path(m_dossier);
    const CAny cl = m_clModule.dSauveImagePNG(a.get(), L"*EN MEMOIRE*", 0);
    const CAny clJpeg = m_clModule.dSauveImageJPEG(a.get(), L"*EN MEMOIRE*", 50, 0);
    fs::current_path(ancien);
    EXPECT_TRUE(fs::is_empty(m_dossier));
    for (const CAny* p : {&cl, &clJpeg}) {
        ASSERT_EQ(p->nGetTypeCode(), ANYTYPE_KLBIN);
        const void* pData = nullptr;
        TAILLEANY nTaille = 0;
        p->nGetDataAdr(&pData);
        p->nGetDataSize(&nTaille);
        ASSERT_NE(pData, nullptr);
        ASSERT_GT(nTaille, 8u);
        const fs::path f = m_dossier / (p == &cl ? "m.png" : "m.jpg");
        std::ofstream(f, std::ios::binary)
            .write(static_cast<const char*>(pData), static_cast<std::streamsize>(nTaille));
        EXPECT_EQ(sPIL(f.string()).substr(0, 10), p == &cl ? "PNG 24x16 " : "JPEG 24x16") << f;
    }

    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CSaisie, Lache> pclSaisie(new CSaisie());
    ASSERT_GE(pclSaisie->hResInit(), 0);
    PImage vide = pImage(0, 0, L"VIDE");
    vide->SetVisible(0, nullptr, nullptr);
    struct {
        CFenCommunQT* pcl;
        unsigned nErreur;
    } cas[] = {{pclSaisie.get(), 10044}, {nullptr, 10044}, {vide.get(), 10173}};
    for (const auto& c : cas) {
        EXPECT_FALSE(bBooleen(m_clModule.dSauveImagePNG(c.pcl, Chemin("e").c_str(), 0)));
        EXPECT_EQ(nErreur(), c.nErreur);
        EXPECT_FALSE(bBooleen(m_clModule.dSauveImageBmp(c.pcl, Chemin("e").c_str(), 0)));
        EXPECT_EQ(nErreur(), c.nErreur);
    }
    EXPECT_FALSE(fs::exists(m_dossier / "e.png"));
    EXPECT_FALSE(fs::exists(m_dossier / "e.bmp"));
    // A folder that does not exist: false without an error of the module.
    EXPECT_FALSE(bBooleen(m_clModule.dSauveImagePNG(a.get(), Chemin("absent/x").c_str(), 0)));
    EXPECT_EQ(nErreur(), 0u);
}

// InfoBitmap describes the bitmap a memo holds (format, size, depth 0 from
// the painter); a memo linked to an image object raises 10739 and answers a
// null string. The animation parameters are an image control's only.
TEST_F(ImagesLangage, InfoBitmapEtAnimation) {
    PImage a = pImage(24, 16);
    const CAny cl = m_clModule.dSauveImagePNG(a.get(), L"*EN MEMOIRE*", 0);
    const void* pData = nullptr;
    TAILLEANY nTaille = 0;
    cl.nGetDataAdr(&pData);
    cl.nGetDataSize(&nTaille);
    ASSERT_NE(pData, nullptr);
    auto* pclMemo = new CKLMemoImage;
    pclMemo->AddRef();  // the test's reference (a value starts at 0)
    pclMemo->SetBinData(CKLBIN(static_cast<const unsigned char*>(pData), static_cast<int>(nTaille)));
    const CXYString<wchar_t> s = m_clModule.InfoBitmap(pclMemo);
    EXPECT_EQ(std::wstring(s.pszGet() ? s.pszGet() : L""), L"PNG\t24\t16\t0");
    EXPECT_EQ(nErreur(), 0u);

    QImage im(2, 2, QImage::Format_ARGB32);
    im.fill(Qt::black);
    CObjetImageEssai clObjet(im);
    pclMemo->SetKLImage(&clObjet);
    const CXYString<wchar_t> sObjet = m_clModule.InfoBitmap(pclMemo);
    EXPECT_TRUE(sObjet.pszGet() == nullptr || *sObjet.pszGet() == 0);
    EXPECT_EQ(nErreur(), 10739u);
    pclMemo->SetKLImage(nullptr);
    pclMemo->dwRelease();

    std::unique_ptr<CSaisie, Lache> pclSaisie(new CSaisie());
    ASSERT_GE(pclSaisie->hResInit(), 0);
    CAny clValeur;
    SetCAnyEntier(&clValeur, 3);
    m_clModule.ChangeParametreAnimation(pclSaisie.get(), L"Vitesse", &clValeur);
    // The image control gives no parameter: an empty result, read as "".
    PImage pclImage = pImage(8, 8);
    m_clModule.ChangeParametreAnimation(pclImage.get(), L"Vitesse", &clValeur);
    for (CFenCommunQT* pcl : {static_cast<CFenCommunQT*>(pclSaisie.get()), static_cast<CFenCommunQT*>(nullptr),
                              static_cast<CFenCommunQT*>(pclImage.get())}) {
        const CAny clLu = m_clModule.LitParametreAnimation(pcl, L"Vitesse");
        const wchar_t* psz = nullptr;
        clLu.nGetPCWSTR(&psz);
        EXPECT_EQ(std::wstring(psz ? psz : L"x"), L"");
    }
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace test_images_langage
