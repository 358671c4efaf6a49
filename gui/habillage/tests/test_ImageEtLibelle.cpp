// The image-and-caption: its settings, the room text and image need by
// position, and the picture of the state drawn from a strip (on the painter
// stand-in's raster back end, each picture a colour of its own), with the
// greyed single picture that has a raw bitmap left out (recording back end).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtGui/QImage>
#include <algorithm>
#include <filesystem>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/habillage/ImageEtLibelle.h"
#include "host/services/HostServices.h"

namespace essai_image_et_libelle {

std::string sR(const tagRECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// An image of the given size that only answers its size and whether it
// has a raw bitmap (the recording painter reads nothing else).
class CImageFausse final : public IImagePNT, public IImage {
public:
    CImageFausse(int w, int h, bool bBitmap) : m_w(w), m_h(h), m_bBitmap(bBitmap) {}
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int nGetLargeurImage() override { return m_w; }
    int nGetHauteurImage() override { return m_h; }
    IImage* piGetIImage() override { return m_bBitmap ? this : nullptr; }
    bool bAvecTransparence() override { return false; }
    IInfoAnimationPNT* piGetInfoAnimation() override { return nullptr; }
    IEffetImagePNT* piCreeEffet(void*, int, void*) override { return nullptr; }
    bool bChargeDepuisBuffer(const void*, int, int, int) override { return false; }
    const wchar_t* pszGetFormat() override { return L"PNG"; }
    bool bChargeDepuisRessource(void*, void*, int, const wchar_t*, void*) override { return false; }
    double dGetEchellePixel() override { return 1.0; }
    bool bChargePourMemoImage(CKLMemoImage*, IImageLoader*, CXError*) override { return false; }
    void SetOptionsSauvegarde(int, int) override {}
    bool bSauveDansBuffer(CKLBIN*, const CParametrageImage*) override { return false; }
    bool bChargeFichier(const wchar_t*, int, CXError*) override { return false; }
    uint32_t crGetCouleurRepresentative() override { return 0; }
    ILecteurPixelsPNT* piGetLecteurPixels(const int*, int) override { return nullptr; }
    IImagePNT* piConvertit(const STDescriptionImagePNT*, int, int, int) override { return nullptr; }
    bool bSauveFichier(const wchar_t*, CXError*) override { return false; }
    // IImage
    void GetTaille(int* pw, int* ph) override { *pw = m_w, *ph = m_h; }
    IImage* piCopie() override { return nullptr; }

private:
    int m_w, m_h;
    bool m_bBitmap;
};

class ImageEtLibelle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_api.pfnSetRendu && m_api.pfnJournal && m_api.pfnImage) << dlerror();
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        m_piMain = static_cast<IMainPnt*>(
            kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
        ASSERT_NE(m_piMain, nullptr);
    }
    void TearDown() override {
        m_api.pfnSetRendu(-1);
        if (m_piMain) m_piMain->ReleaseMainPnt();
        CInfoDessin::s_DetruitPeintreTemp();
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    // A strip of n 10 x 10 pictures, picture i (from 1) in acouleurs[i - 1].
    IImagePNT* piBande(int n) {
        static const QRgb acouleurs[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
        QImage image(10 * n, 10, QImage::Format_ARGB32);
        for (int i = 0; i < n; ++i)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) image.setPixel(10 * i + x, y, acouleurs[i]);
        const std::string sChemin =
            (std::filesystem::temp_directory_path() / ("kv_iel_" + std::to_string(getpid()) + ".png")).string();
        if (!image.save(QString::fromStdString(sChemin), "PNG")) return nullptr;
        IImagePNT* pi = m_piMain->piCreeImageVide();
        if (pi && !pi->bChargeFichier(std::filesystem::path(sChemin).wstring().c_str(), 2, nullptr)) {
            pi->Release();
            pi = nullptr;
        }
        std::filesystem::remove(sChemin);
        return pi;
    }

    static inline kvessai::CApiPeintre m_api;
    ILibShop* m_piAvant = nullptr;
    IMainPnt* m_piMain = nullptr;
};

TEST_F(ImageEtLibelle, Reglages) {
    CImageEtLibelle l;
    EXPECT_EQ(l.nGetPosImage(), CImageEtLibelle::POSIMG_BAS);
    EXPECT_EQ(l.nGetLargeurMinEcr(), 0);
    for (int n : {-5, -1, INT32_MIN}) {
        l.SetLargeurMinEcr(n);
        EXPECT_EQ(l.nGetLargeurMinEcr(), -1) << n;
    }
    l.SetLargeurMinEcr(12);
    EXPECT_EQ(l.nGetLargeurMinEcr(), 12);

    // A change of template takes the caption part and the image position only.
    CImageEtLibelle m;
    m.SetPosImage(CImageEtLibelle::POSIMG_GAUCHE);
    m.SetAlign(VALIGN_CENTRE, HALIGN_DROITE);
    m.SetEcart(7);
    l.CopiePourChangeGabarit(m);
    EXPECT_EQ(l.nGetPosImage(), CImageEtLibelle::POSIMG_GAUCHE);
    EXPECT_EQ(l.eGetHAlign(), HALIGN_DROITE);
    EXPECT_EQ(l.nGetEcart(), 0);
    EXPECT_EQ(l.nGetLargeurMinEcr(), 12);
}

// The room needed, by position, for an image only (the width of a strip
// cut by its picture count) and for no image.
TEST_F(ImageEtLibelle, RectangleNecessaire) {
    m_api.pfnSetRendu(1);
    CInfoDessinPourCalcTaille clInfo;
    CImageFausse clImage(30, 12, false);
    struct Cas {
        int nPos, nMin, nEcart;
        IImagePNT* piImage;
        const char* pszAttendu;
    } const acas[] = {
        {CImageEtLibelle::POSIMG_HAUT, 0, 0, &clImage, "0,0,10,12"},   // the image's height only
        {CImageEtLibelle::POSIMG_BAS, 0, 0, &clImage, "0,0,10,12"},
        {CImageEtLibelle::POSIMG_GAUCHE, 25, 4, &clImage, "0,0,29,12"},  // max(min, iw) + gap
        {CImageEtLibelle::POSIMG_DROITE, -1, 0, &clImage, "0,0,10,12"},
        {CImageEtLibelle::POSIMG_HAUT, 0, 0, nullptr, "0,0,0,0"},
        {7, 0, 0, &clImage, "0,0,0,0"},
    };
    for (const Cas& c : acas) {
        CImageEtLibelle l;
        l.SetZone(tagRECT{0, 0, 100, 50});
        l.clGetStyleImage().SetNbImageEtat(3, 1);
        l.SetPosImage(c.nPos);
        l.SetLargeurMinEcr(c.nMin);
        l.SetEcart(c.nEcart);
        tagRECT r{};
        l.GetNeededRect(clInfo, L"", c.piImage, nullptr, &r);
        EXPECT_EQ(sR(r), c.pszAttendu) << c.nPos;
    }
}

// The picture drawn for the state: greyed takes picture 3 of a strip of 3
// or more, pressed (flag A) 5 of 5, hover (flag B) 4 of 4; otherwise the
// current picture (1 here), which also stays on the style afterwards.
TEST_F(ImageEtLibelle, ImageSelonEtat) {
    struct Cas {
        int nNb, bGrise, bA, bB;
        QRgb attendu;
    } const acas[] = {
        {3, 1, 0, 0, 0xFF0000FFu}, {2, 1, 0, 0, 0xFFFF0000u}, {5, 0, 1, 1, 0xFF00FFFFu},
        {4, 0, 1, 1, 0xFFFFFF00u}, {4, 0, 0, 1, 0xFFFFFF00u}, {3, 0, 1, 1, 0xFFFF0000u},
        {3, 0, 0, 0, 0xFFFF0000u},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.nNb * 1000 + c.bGrise * 100 + c.bA * 10 + c.bB);
        IImagePNT* piImage = piBande(c.nNb);
        ASSERT_NE(piImage, nullptr);
        m_api.pfnSetRendu(0);
        IPeintre* piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(40, 30), 0, 0, nullptr);
        ASSERT_NE(piPeintre, nullptr);
        {
            CInfoDessin clInfo(piPeintre);
            CImageEtLibelle l;
            l.SetZone(tagRECT{5, 5, 35, 25});
            l.SetPosImage(CImageEtLibelle::POSIMG_HAUT);
            l.clGetStyleImage().SetNbImageEtat(c.nNb, 1);
            tagRECT rImage{};
            l.DrawEx(clInfo, L"", piImage, c.bGrise, c.bA, c.bB, nullptr, &rImage);
            EXPECT_EQ(sR(rImage), "5,5,15,15");
            EXPECT_EQ(l.clGetStyleImage().nGetCurrentImage(), 0);
            QImage* pImage = m_api.pfnImage(piPeintre);
            ASSERT_NE(pImage, nullptr);
            EXPECT_EQ(pImage->pixel(10, 10), c.attendu);
            EXPECT_EQ(qAlpha(pImage->pixel(20, 20)), 0);  // nothing beside the image
        }
        piPeintre->Release();
        piImage->Release();
    }
}

// A greyed single picture is not drawn when the image has a raw bitmap
// (it would be drawn in colour); without one the current picture is drawn.
TEST_F(ImageEtLibelle, GriseImageUniqueAvecBitmap) {
    m_api.pfnSetRendu(1);
    IPeintre* piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(40, 30), 0, 0, nullptr);
    ASSERT_NE(piPeintre, nullptr);
    size_t nVu = 0;
    auto nDessins = [&] {
        const std::string s = m_api.pfnJournal(piPeintre);
        int n = 0;
        for (size_t p = s.find("DessineImage", nVu); p != std::string::npos; p = s.find("DessineImage", p + 1)) ++n;
        nVu = s.size();
        return n;
    };
    {
        CInfoDessin clInfo(piPeintre);
        CImageFausse clBitmap(10, 10, true), clSans(10, 10, false);
        CImageEtLibelle l;
        l.SetZone(tagRECT{0, 0, 40, 30});
        l.DrawEx(clInfo, L"", &clBitmap, 1, 0, 0, nullptr);
        EXPECT_EQ(nDessins(), 0);
        l.DrawEx(clInfo, L"", &clBitmap, 0, 0, 0, nullptr);
        EXPECT_EQ(nDessins(), 1);
        l.DrawEx(clInfo, L"", &clSans, 1, 0, 0, nullptr);
        EXPECT_EQ(nDessins(), 1);
    }
    piPeintre->Release();
}

// The text beside an image on the left: after the image's area (its
// minimum width when larger), or, with the image at the edge, after the
// image and the gap; the needed width counts image, text and gap.
TEST_F(ImageEtLibelle, TexteAGaucheDeLImage) {
    m_api.pfnSetRendu(1);
    IPeintre* piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(200, 40), 0, 0, nullptr);
    ASSERT_NE(piPeintre, nullptr);
    CImageFausse clImage(12, 10, false);
    struct Cas {
        bool bBord;
        int nMin;
        int xTexte;
    } const acas[] = {{false, 0, 12}, {false, 20, 20}, {true, 20, 15}};
    size_t nVu = 0;
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.xTexte);
        CInfoDessin clInfo(piPeintre);
        CImageEtLibelle l;
        l.SetZone(tagRECT{0, 0, 200, 40});
        l.SetPosImage(CImageEtLibelle::POSIMG_GAUCHE);
        l.SetImageAuBord(c.bBord);
        l.SetLargeurMinEcr(c.nMin);
        l.SetEcart(3);
        tagSIZE st{};
        l.GetNeededSizeExPeintre(clInfo, L"ab", 0, 0, &st);
        tagRECT r{};
        l.GetNeededRect(clInfo, L"ab", &clImage, nullptr, &r);
        EXPECT_EQ(r.right - r.left, std::max(c.nMin, 12) + st.cx + 3);
        l.DrawEx(clInfo, L"ab", &clImage, 0, 0, 0, nullptr);
        const std::string s = std::string(m_api.pfnJournal(piPeintre)).substr(nVu);
        nVu += s.size();
        const size_t n = s.find("DessineTexte");
        ASSERT_NE(n, std::string::npos) << s;
        const std::string sLigne = s.substr(n, s.find('\n', n) - n);
        EXPECT_NE(sLigne.find("\"ab\" " + std::to_string(c.xTexte) + ","), std::string::npos) << sLigne;
        EXPECT_NE(s.find("DessineImage I:12x10 S:1,1 0,0,12,10"), std::string::npos) << s;
    }
    piPeintre->Release();
}

}  // namespace essai_image_et_libelle
