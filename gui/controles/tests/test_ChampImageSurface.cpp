// The image control as a drawing surface (the raster back end of the
// painter stand-in): the memory painter made at the interior size and its
// errors, its growth with the control, and the picture written into a memo
// of a data file and into a binary value read back by python3's PIL.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/INQContext.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/values/KLMemoImage.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/tests/ContexteMemosEssai.h"
#include "gui/draw/InfoDessin.h"

namespace test_champ_image_surface {

using kvchampessai::CPeintreActif;
using kvchampessai::PlaceChamp;

// An image control whose outer size and interior are the same.
class CImageEssai : public CChampImage {
public:
    CImageEssai(int nLargeur, int nHauteur) { Dimensionne(nLargeur, nHauteur); }
    void Dimensionne(int nLargeur, int nHauteur) {
        PlaceChamp(this, 0, 0, nLargeur, nHauteur);
        SetDimentionInt_NoWindowCall(nLargeur, nHauteur);
    }
};

using essai_memos::CContexteMemos;

std::string sLitFichier(const std::string& s) {
    std::ifstream in(s, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A red square at (0, 0, 10, 10) on a painter.
void DessineCarreRouge(IPeintre* pi) {
    const CBrosse clRouge{CCouleur(0x0000FFu)};
    pi->RemplitRectangle(&clRouge, nullptr, CRectangle2D(tagRECT{0, 0, 10, 10}));
}

QColor Pixel(IPeintre* pi, CPeintreActif& cl, int x, int y) {
    QImage* p = cl.api.pfnImage ? cl.api.pfnImage(pi) : nullptr;
    return p && x < p->width() && y < p->height() ? p->pixelColor(x, y) : QColor();
}

class ChampImageSurface : public ::testing::Test {
protected:
    void TearDown() override { CInfoDessin::s_DetruitPeintreTemp(); }
    CPeintreActif m_clPeintre{0};
};

// The memory painter is made at the interior size; an empty interior
// reports 10171 and a size past the painter's limits 10150, both with no
// painter made (nothing is asked of the painter past its limits).
TEST_F(ChampImageSurface, MemoryPainterSizeAndErrors) {
    struct {
        int l, h;
        unsigned nErreur;
    } cas[] = {{0, 30, 10171}, {40, 0, 10171}, {20000, 10, 10150}, {16385, 10, 10150}, {10, 16385, 10150},
               {40, 30, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.l) + " x " + std::to_string(c.h));
        CImageEssai cl(c.l, c.h);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        IPeintre* pi = cl.piGetPeintreMemoire(&clErreur);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nErreur);
        EXPECT_EQ(pi != nullptr, c.nErreur == 0);
        EXPECT_EQ(cl.piGetPeintreMemoire(), pi);
        if (pi) {
            QImage* p = m_clPeintre.api.pfnImage(pi);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->size(), QSize(c.l, c.h));
            EXPECT_EQ(cl.hGetMemoryDC(), static_cast<void*>(p));
        }
    }
}

// Growing keeps the drawing (copied into a painter of the new interior);
// shrinking keeps the painter as it is; with the keep-drawing-size flag the
// painter does not grow.
TEST_F(ChampImageSurface, GrowingAndShrinking) {
    CImageEssai cl(40, 30);
    IPeintre* pi = cl.piGetPeintrePourDDebutDessin(0);
    ASSERT_NE(pi, nullptr);
    DessineCarreRouge(pi);
    ASSERT_EQ(Pixel(pi, m_clPeintre, 5, 5), QColor(255, 0, 0));

    // Resizing the control grows its painter.
    cl.Dimensionne(60, 50);
    cl.UpdateGeometry(20, 20);
    IPeintre* piGrand = cl.piGetPeintreMemoire();
    ASSERT_NE(piGrand, nullptr);
    EXPECT_NE(piGrand, pi);
    EXPECT_EQ(m_clPeintre.api.pfnImage(piGrand)->size(), QSize(60, 50));
    EXPECT_EQ(Pixel(piGrand, m_clPeintre, 5, 5), QColor(255, 0, 0));
    EXPECT_NE(Pixel(piGrand, m_clPeintre, 30, 30), QColor(255, 0, 0));

    cl.Dimensionne(30, 20);
    cl._SuitRedimPeintreMemoire(-30, -30);
    EXPECT_EQ(cl.piGetPeintreMemoire(), piGrand);
    EXPECT_EQ(m_clPeintre.api.pfnImage(piGrand)->size(), QSize(60, 50));

    cl.SetGardeTailleDessin(true);
    cl.Dimensionne(80, 80);
    cl._SuitRedimPeintreMemoire(50, 60);
    EXPECT_EQ(cl.piGetPeintreMemoire(), piGrand);

    // Destroyed, the next drawing starts on a new painter of the interior.
    cl.DestroyPeintreMemoire();
    EXPECT_EQ(cl.piGetPeintreMemoire(), nullptr);
}

// A picture loaded from an existing file is written into the memo as the
// file's own bytes; without picture the memo is emptied; with a memory
// painter its drawing is written (PNG).
TEST_F(ChampImageSurface, WritingIntoADataFileMemo) {
    char szFichier[] = "/tmp/kv_image_memo_XXXXXX";
    const int f = mkstemp(szFichier);
    ASSERT_GE(f, 0);
    close(f);
    const std::string sScript = std::string("from PIL import Image\nImage.new('RGB', (7, 5), (10, 200, 30)).save('") +
                                szFichier + "', 'PNG', compress_level=1)\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 -c \"" + sScript + "\"").c_str()), 0);
    const std::string sOctets = sLitFichier(szFichier);
    ASSERT_FALSE(sOctets.empty());
    std::wstring sChemin(szFichier, szFichier + std::strlen(szFichier));

    CContexteMemos clContexte;
    auto* pclMemo = new CKLMemoImage;
    pclMemo->AddRef();  // the test's reference (a value starts at 0)
    pclMemo->SetContexteNQ(static_cast<INQContextExtended*>(&clContexte));
    pclMemo->SetNomTable(L"ARTICLE");
    pclMemo->SetNomRubrique(L"Photo");
    const std::pair<std::wstring, std::wstring> cle{L"ARTICLE", L"Photo"};

    CImageEssai cl(40, 30);
    pclMemo->SetChamp(&cl);
    clContexte.memos[cle] = "old";
    CChampImage::gSauveMemo(pclMemo);
    EXPECT_EQ(clContexte.memos[cle], "");

    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    ASSERT_NE(piImage, nullptr);
    ASSERT_TRUE(piImage->bChargeFichier(sChemin.c_str(), 2, nullptr));
    cl.SetImageFromInterfacePnt(piImage);
    piImage->Release();
    cl.SetNomImage(sChemin.c_str());
    ASSERT_TRUE(cl.SauveImageDansMemo(pclMemo));
    EXPECT_EQ(clContexte.ecritures.back(), "fichier");
    EXPECT_EQ(clContexte.memos[cle], sOctets);

    // A picture loaded from bytes, without a name, writes its own bytes (a
    // PNG of the same pixels, which PIL reads back).
    {
        CImageEssai clOctets(40, 30);
        pclMemo->SetChamp(&clOctets);
        IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
        ASSERT_NE(pi, nullptr);
        ASSERT_TRUE(pi->bChargeDepuisBuffer(sOctets.data(), static_cast<int>(sOctets.size()), 0, 0));
        clOctets.SetImageFromInterfacePnt(pi);
        pi->Release();
        ASSERT_STREQ(clOctets.pszGetNomImage(), L"");
        clContexte.memos[cle] = "old";
        ASSERT_TRUE(clOctets.SauveImageDansMemo(pclMemo));
        const std::string& sEcrit = clContexte.memos[cle];
        ASSERT_GT(sEcrit.size(), 8u);
        EXPECT_EQ(sEcrit.substr(1, 3), "PNG");
        const std::string sRelu = std::string(szFichier) + ".relu";
        std::FILE* pf = std::fopen(sRelu.c_str(), "wb");
        ASSERT_NE(pf, nullptr);
        std::fwrite(sEcrit.data(), 1, sEcrit.size(), pf);
        std::fclose(pf);
        const std::string sLire = "/usr/bin/python3 -c \"from PIL import Image; i = Image.open('" + sRelu +
                                  "').convert('RGB'); import sys; sys.exit(0 if i.size == (7, 5) and "
                                  "i.getpixel((3, 2)) == (10, 200, 30) else 1)\"";
        EXPECT_EQ(std::system(sLire.c_str()), 0);
        std::remove(sRelu.c_str());
        pclMemo->SetChamp(&cl);
    }

    // A drawing made on the control wins over its picture.
    IPeintre* pi = cl.piGetPeintrePourDDebutDessin(0);
    ASSERT_NE(pi, nullptr);
    DessineCarreRouge(pi);
    if (cl.SauveImageDansMemo(pclMemo)) {
        EXPECT_EQ(clContexte.memos[cle].substr(1, 3), "PNG");
    } else {
        ADD_FAILURE() << "the painter's image did not write itself into the memo";
    }
    pclMemo->dwRelease();
    std::remove(szFichier);
}

// The drawing saved into a binary value is a PNG that python3's PIL reads
// back with the drawing's pixels.
TEST_F(ChampImageSurface, SavedDrawingReadBackByPIL) {
    CImageEssai cl(24, 16);
    IPeintre* pi = cl.piGetPeintrePourDDebutDessin(0);
    ASSERT_NE(pi, nullptr);
    DessineCarreRouge(pi);
    auto* pclMemo = new CKLMemoImage;
    pclMemo->AddRef();  // the test's reference (a value starts at 0)
    pclMemo->SetChamp(&cl);
    CChampImage::gSauveImageKLBin(pclMemo);
    const unsigned char* pby = pclMemo->clGetBinData().pGetData();
    const unsigned long nTaille = static_cast<unsigned long>(pclMemo->clGetBinData().nGetSize());
    ASSERT_NE(pby, nullptr);
    ASSERT_GT(nTaille, 8u);
    char szFichier[] = "/tmp/kv_image_bin_XXXXXX";
    const int f = mkstemp(szFichier);
    ASSERT_GE(f, 0);
    ASSERT_EQ(write(f, pby, nTaille), static_cast<ssize_t>(nTaille));
    close(f);
    const std::string sCommande = std::string("/usr/bin/python3 -c \"from PIL import Image; im = Image.open('") +
                                  szFichier +
                                  "').convert('RGBA'); print('ok', im.size, "
                                  "im.getpixel((5, 5))[:3], im.getpixel((20, 12))[:3] != (255, 0, 0))\"";
    std::string sSortie;
    if (FILE* pf = popen(sCommande.c_str(), "r")) {
        char buf[256];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pf)) > 0;) sSortie.append(buf, n);
        pclose(pf);
    }
    EXPECT_EQ(sSortie, "ok (24, 16) (255, 0, 0) True\n");
    const std::string sDebut(reinterpret_cast<const char*>(pby), 4);
    EXPECT_EQ(sDebut, "\x89PNG");
    pclMemo->dwRelease();
    std::remove(szFichier);
}

}  // namespace test_champ_image_surface
