// The image and chart views: the picture stretched over the control when
// no source part is set, a graphic-string text over the picture, the
// off-screen image of the language's drawing functions shown in place of
// the picture, the chart through its cache (built at the initial size for
// a 0 x 0 control, copied as it is, rebuilt only after invalidation), the
// views the controls make, and golden pictures of the raster back end.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/ChampImage.h"
#include "gui/style/Style.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/controles/DessinChampImage.h"
#include "gui/controles/VueChampGraphe.h"
#include "gui/controles/VueChampImage.h"
#include "gui/controles/tests/GrapheEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/ChaineGraphique.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_champimage {

// An image control placed at 0, 0 without a widget; alive on request, and
// drawing a chart when one is given.
class CImageVue : public CChampImage {
public:
    CImageVue(int w, int h) {
        kvchampessai::PlaceChamp(this, 0, 0, w, h);
        SetDimentionInt_NoWindowCall(w, h);
    }
    bool bVivant() override { return m_bVivant; }
    IGraphe* _vpiGetGrapheChampGraphe() override { return m_piGraphe; }
    // The busy flags of the internal and external off-screen images.
    void SetOccupes(bool bInterne, bool bExterne) {
        m_bDessinEnCours = bInterne ? 1 : 0;
        m_bPeintureExtEnCours = bExterne ? 1 : 0;
    }
    bool m_bVivant = true;
    IGraphe* m_piGraphe = nullptr;
};

struct Lache {
    void operator()(CChampImage* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PImage = std::unique_ptr<CImageVue, Lache>;

PImage pImage(int w, int h) {
    auto* p = new CImageVue(w, h);
    EXPECT_GE(p->hResInit(), 0);
    return PImage(p);
}

// A picture of w x h pixels: two colours split at mid-width (at mid-height
// with bHautBas, the first above).
IImagePNT* piPicture(int w, int h, QRgb rgbGauche = 0xFF336699u, QRgb rgbDroite = 0xFFCC3300u, bool bHautBas = false) {
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (!pi) return nullptr;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(rgbGauche);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bHautBas ? y >= h / 2 : x >= w / 2) image.setPixel(x, y, rgbDroite);
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    if (!pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
        pi->Release();
        return nullptr;
    }
    return pi;
}

void DonneImage(CChampImage& c, int w, int h) {
    IImagePNT* pi = piPicture(w, h);
    ASSERT_NE(pi, nullptr);
    c.SetImageFromInterfacePnt(pi);
    pi->Release();
}

std::vector<std::string> vOps(const std::string& sJournal, const char* pszOp) {
    std::vector<std::string> v;
    for (auto& l : kvessai::vLignesJournal(sJournal))
        if (l.rfind(pszOp, 0) == 0) v.push_back(l);
    return v;
}

class VueChampImage : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
    }
    static std::string sDessin(CVueChampImage& v, int w, int h) {
        return sJournalDessin(w, h, [&](CInfoDessin& c) { v.vDessinClientAt(c); });
    }
};

// The controls make their views on the Qt back end only; each view answers
// its interfaces.
TEST_F(VueChampImage, ViewsOfTheControls) {
    PImage p = pImage(40, 30);
    std::unique_ptr<CVueBase> v(p->vpclCreateVue(3));
    auto* pv = dynamic_cast<CVueChampImage*>(v.get());
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(dynamic_cast<CVueChampGraphe*>(v.get()), nullptr);
    EXPECT_EQ(pv->vpiGetVueChampImage(), static_cast<IVueChampImage*>(pv));
    EXPECT_EQ(pv->vpiGetVueChampGraphe(), nullptr);
    EXPECT_FALSE(pv->vbAffichageQT());
    EXPECT_EQ(p->vpclCreateVue(0), nullptr);

    CChampGraphe* pclGraphe = new CChampGraphe();
    std::unique_ptr<CVueBase> w(pclGraphe->vpclCreateVue(3));
    auto* pw = dynamic_cast<CVueChampGraphe*>(w.get());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(pw->vpiGetVueChampGraphe(), static_cast<IVueChampGraphe*>(pw));
    EXPECT_EQ(pw->vpiGetVueChampImage(), static_cast<IVueChampImage*>(pw));
    EXPECT_EQ(pclGraphe->vpclCreateVue(1), nullptr);
    // Without a control a view draws nothing.
    CVueChampImage vide(nullptr);
    EXPECT_EQ(vOps(sDessin(vide, 20, 20), "Dessine").size(), 0u);
    w.reset();
    static_cast<CObjet*>(static_cast<CFenCommun*>(pclGraphe))->nRelease();
}

// Without a source part the whole picture is drawn stretched over the
// client area (moved by the context's offset); with one, that part of the
// picture goes to the same destination.
TEST_F(VueChampImage, EmptySourceStretchesTheWholePicture) {
    PImage p = pImage(120, 80);
    DonneImage(*p, 30, 20);
    CVueChampImage v(p.get());
    p->SetPortionAffiche(tagRECT{0, 0, 0, 0});
    std::string s = sDessin(v, 120, 80);
    std::vector<std::string> vEntiere = vOps(s, "DessineImage ");
    ASSERT_EQ(vEntiere.size(), 1u) << s;
    EXPECT_NE(vEntiere[0].find("0,0,120,80"), std::string::npos) << vEntiere[0];
    EXPECT_TRUE(vOps(s, "DessineImagePartie").empty()) << s;

    p->SetPortionAffiche(tagRECT{5, 4, 15, 14});
    s = sDessin(v, 120, 80);
    std::vector<std::string> vPartie = vOps(s, "DessineImagePartie");
    ASSERT_EQ(vPartie.size(), 1u) << s;
    EXPECT_NE(vPartie[0].find("0,0,120,80"), std::string::npos) << vPartie[0];

    // DrawImage's own destination: moved by (x, y), sizes above 0 replace
    // the client area's.
    p->SetPortionAffiche(tagRECT{0, 0, 0, 0});
    s = sJournalDessin(120, 80, [&](CInfoDessin& c) { v.DrawImage(c, 10, 5, 50, 0); });
    vEntiere = vOps(s, "DessineImage ");
    ASSERT_EQ(vEntiere.size(), 1u) << s;
    EXPECT_NE(vEntiere[0].find("10,5,50,80"), std::string::npos) << vEntiere[0];
}

// A control that cuts its picture in nine parts draws it through its
// decoration: pieces of the picture, none of them the whole picture
// stretched over the control.
TEST_F(VueChampImage, NinePartPicture) {
    PImage p = pImage(120, 80);
    p->SetUseDecorFond9image(true);
    DonneImage(*p, 30, 30);
    ASSERT_TRUE(p->bAvecDecor9Images());
    CVueChampImage v(p.get());
    const std::string s = sDessin(v, 120, 80);
    const std::vector<std::string> vImages = vOps(s, "DessineImage");
    EXPECT_GT(vImages.size(), 1u) << s;
    for (const std::string& l : vImages) EXPECT_EQ(l.find("0,0,30,30 0,0,120,80"), std::string::npos) << l;
}

// A text holding the escape character is drawn over the picture as a
// graphic string; a plain text is not drawn at all.
TEST_F(VueChampImage, EscapeTextOverThePicture) {
    PImage p = pImage(100, 40);
    DonneImage(*p, 10, 10);
    CVueChampImage v(p.get());
    p->SetLibelle(L"plain");
    std::string s = sDessin(v, 100, 40);
    EXPECT_TRUE(vOps(s, "DessineTexte").empty()) << s;
    const std::wstring sEsc = std::wstring(1, CHAINEGRAPHIQUE_ESC) + L"[b]Bold";
    p->SetLibelle(sEsc.c_str());
    s = sDessin(v, 100, 40);
    const auto vLignes = kvessai::vLignesJournal(s);
    size_t nImage = vLignes.size(), nTexte = vLignes.size();
    for (size_t i = 0; i < vLignes.size(); ++i) {
        if (vLignes[i].rfind("DessineImage", 0) == 0 && nImage == vLignes.size()) nImage = i;
        if (vLignes[i].find("Texte") != std::string::npos && nTexte == vLignes.size()) nTexte = i;
    }
    ASSERT_LT(nImage, vLignes.size()) << s;
    ASSERT_LT(nTexte, vLignes.size()) << s;
    EXPECT_LT(nImage, nTexte) << s;
    // Clipped to the client area, and only to it: the text stays visible.
    const std::vector<std::string> vClips = vOps(s, "ClipRectangle");
    ASSERT_EQ(vClips.size(), 1u) << s;
    EXPECT_EQ(vClips[0], "ClipRectangle 0,0,100,40 2");
    const std::vector<std::string> vTextes = vOps(s, "DessineTexte");
    ASSERT_EQ(vTextes.size(), 1u) << s;
    EXPECT_NE(vTextes[0].find("0,0,100,40"), std::string::npos) << vTextes[0];
}

// The language's drawing functions draw into the control's off-screen
// image; the view then shows that image in place of the picture, and the
// picture again once the drawing's painter is freed.
TEST_F(VueChampImage, DrawingFunctionsShowThroughTheView) {
    m_api.pfnSetRendu(1);
    PImage p = pImage(60, 40);
    DonneImage(*p, 10, 10);
    CVueChampImage v(p.get());
    {
        CDessinChampImage cl;
        cl.DebutDessin(p.get(), false);
        cl.Ligne(0, 0, 50, 30, CCouleur(0x0000FFu), 2);
        cl.Rectangle(5, 5, 25, 15, CCouleur(0x00FF00u), CCouleur(0xFF000000u));
        cl.AfficheTexte(3, 4, L"Hi", CCouleur(0));
        ASSERT_NE(p->piGetPeintreMemoire(), nullptr);
        const std::string sMemoire = m_api.pfnJournal(p->piGetPeintreMemoire());
        EXPECT_FALSE(vOps(sMemoire, "DessineLigne").empty()) << sMemoire;
        EXPECT_FALSE(vOps(sMemoire, "RemplitRectangle").empty()) << sMemoire;
        EXPECT_NE(sMemoire.find("\"Hi\""), std::string::npos) << sMemoire;
        const std::string s = sDessin(v, 60, 40);
        EXPECT_EQ(vOps(s, "CopieSurface").size(), 1u) << s;
        EXPECT_TRUE(vOps(s, "DessineImage").empty()) << s;
        cl.FinDessin(0);
    }
    // Kept after the end: still shown.
    EXPECT_EQ(vOps(sDessin(v, 60, 40), "CopieSurface").size(), 1u);
    p->DestroyPeintreMemoire();
    const std::string s = sDessin(v, 60, 40);
    EXPECT_TRUE(vOps(s, "CopieSurface").empty()) << s;
    EXPECT_EQ(vOps(s, "DessineImage").size(), 1u) << s;
}

// A control carrying a chart is shown through the cache: built on the
// first paint, copied as it is (nothing drawn over it), kept until
// invalidated, then built anew; a control that is not alive has its cache
// built and draws nothing.
TEST_F(VueChampImage, ChartThroughItsCache) {
    essai_graphe::Journal j;
    essai_graphe::CGrapheEssai g(&j);
    PImage p = pImage(50, 30);
    p->m_piGraphe = &g;
    CVueChampGraphe v(p.get());
    EXPECT_FALSE(v.bCacheGrapheValide());
    std::string s = sDessin(v, 50, 30);
    ASSERT_TRUE(v.bCacheGrapheValide());
    IPeintre* piCache = v.vpiGetCacheGraphe();
    ASSERT_NE(piCache, nullptr);
    const std::vector<std::string> vCopie = vOps(s, "CopieSurface");
    ASSERT_EQ(vCopie.size(), 1u) << s;
    EXPECT_NE(vCopie[0].find("0,0,50,30"), std::string::npos) << vCopie[0];
    // The copy is the only drawing.
    EXPECT_EQ(vOps(s, "Dessine").size() + vOps(s, "Remplit").size(), 0u) << s;
    // The cache holds the white background.
    EXPECT_FALSE(vOps(m_api.pfnJournal(piCache), "RemplitRectangle").empty());

    // Painted again: the same cache.
    sDessin(v, 50, 30);
    IPeintre* piMeme = v.vpiGetCacheGraphe();
    EXPECT_EQ(piMeme, piCache);
    piMeme->Release();
    v.vInvalidateCacheGraphe();
    EXPECT_FALSE(v.bCacheGrapheValide());
    s = sDessin(v, 50, 30);
    EXPECT_TRUE(v.bCacheGrapheValide());
    IPeintre* piNouveau = v.vpiGetCacheGraphe();
    EXPECT_NE(piNouveau, piCache);
    EXPECT_EQ(vOps(s, "CopieSurface").size(), 1u) << s;
    piNouveau->Release();
    piCache->Release();

    // A control that is not alive has its cache rebuilt but not drawn.
    p->m_bVivant = false;
    v.vInvalidateCacheGraphe();
    s = sDessin(v, 50, 30);
    EXPECT_TRUE(v.bCacheGrapheValide());
    EXPECT_TRUE(vOps(s, "CopieSurface").empty()) << s;
}

// The cache's size: the client size, the initial size for a 0 x 0
// control; a negative side counts as 0, and a side of 0 or one no painter
// can hold makes no cache (nothing copied, the cache still out of date).
TEST_F(VueChampImage, ChartCacheSize) {
    struct Cas {
        int w, h;
        tagSIZE stAttendu;
        bool bValide;
    } const acas[] = {
        {30, 20, {30, 20}, true},
        {0, 0, {64, 48}, true},
        {-5, 20, {0, 0}, false},
        {20000, 10, {0, 0}, false},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.w);
        essai_graphe::Journal j;
        essai_graphe::CGrapheEssai g(&j);
        PImage p = pImage(64, 48);
        p->m_piGraphe = &g;
        p->SetDimention_NoWindowCall(c.w, c.h);
        p->SetDimentionInt_NoWindowCall(c.w, c.h);
        CVueChampGraphe v(p.get());
        const std::string s = sDessin(v, 64, 48);
        EXPECT_EQ(v.bCacheGrapheValide(), c.bValide);
        EXPECT_EQ(v.stGetTailleCacheGraphe().cx, c.stAttendu.cx);
        EXPECT_EQ(v.stGetTailleCacheGraphe().cy, c.stAttendu.cy);
        EXPECT_EQ(vOps(s, "CopieSurface").size(), c.bValide ? 1u : 0u) << s;
    }
    // Grown past what a painter holds, the control's old cache is not shown.
    essai_graphe::Journal j;
    essai_graphe::CGrapheEssai g(&j);
    PImage p = pImage(30, 20);
    p->m_piGraphe = &g;
    CVueChampGraphe v(p.get());
    EXPECT_EQ(vOps(sDessin(v, 30, 20), "CopieSurface").size(), 1u);
    p->SetDimentionInt_NoWindowCall(20000, 20);
    v.vInvalidateCacheGraphe();
    EXPECT_TRUE(vOps(sDessin(v, 30, 20), "CopieSurface").empty());
    EXPECT_EQ(v.vpiGetCacheGraphe(), nullptr);
}

// A chart control drawing a test chart, placed without a widget.
class CGrapheVue : public CChampGraphe {
public:
    explicit CGrapheVue(IGraphe* pi) : m_piGraphe(pi) { kvchampessai::PlaceChamp(this, 0, 0, 40, 20); }
    IGraphe* _vpiGetGrapheChampGraphe() override { return m_piGraphe; }
    bool bVivant() override { return true; }
    IGraphe* m_piGraphe;
};

// The chart control's cache invalidation reaches its own view, and a
// redraw asked of the control builds the cache again at the next paint.
TEST_F(VueChampImage, ChartControlInvalidatesItsView) {
    essai_graphe::Journal j;
    essai_graphe::CGrapheEssai g(&j);
    auto* pcl = new CGrapheVue(&g);
    ASSERT_GE(pcl->hResInit(), 0);
    pcl->vInvalideCacheGraphe();  // without a view: nothing
    pcl->_CreeVueEtControleur();
    auto* pv = dynamic_cast<CVueChampGraphe*>(pcl->pclGetVue());
    ASSERT_NE(pv, nullptr);
    sDessin(*pv, 40, 20);
    ASSERT_TRUE(pv->bCacheGrapheValide());
    IPeintre* piAvant = pv->vpiGetCacheGraphe();
    pcl->Redessine();
    EXPECT_FALSE(pv->bCacheGrapheValide());
    const std::string s = sDessin(*pv, 40, 20);
    EXPECT_TRUE(pv->bCacheGrapheValide());
    EXPECT_EQ(vOps(s, "CopieSurface").size(), 1u) << s;
    IPeintre* piApres = pv->vpiGetCacheGraphe();
    EXPECT_NE(piApres, piAvant);
    if (piApres) piApres->Release();
    if (piAvant) piAvant->Release();
    static_cast<CObjet*>(static_cast<CFenCommun*>(pcl))->nRelease();
}

// Golden pictures of the raster back end (no text): the two-colour
// picture stretched over the control, and the chart cache of a control
// showing it.
TEST(VueChampImageEcran, GoldenPictures) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    PImage p = pImage(80, 40);
    DonneImage(*p, 8, 4);
    CVueChampImage v(p.get());
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    {
        CInfoDessin c(&image);
        v.vDessinClientAt(c);
    }
    if (kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, "image_etiree.png")) {
        EXPECT_EQ(image.pixel(10, 20), 0xFF336699u);
        EXPECT_EQ(image.pixel(70, 20), 0xFFCC3300u);
    }

    essai_graphe::Journal j;
    essai_graphe::CGrapheEssai g(&j);
    p->m_piGraphe = &g;
    CVueChampGraphe vg(p.get());
    QImage imageGraphe(80, 40, QImage::Format_ARGB32);
    imageGraphe.fill(0xFF000000u);
    {
        CInfoDessin c(&imageGraphe);
        vg.vDessinClientAt(c);
    }
    if (kvchampessai::bCompareAuGoldenDans(imageGraphe, KV_GOLDEN_CONTROLES_PATH, "graphe_cache.png")) {
        EXPECT_EQ(imageGraphe.pixel(10, 20), 0xFF336699u);
        EXPECT_EQ(imageGraphe.pixel(70, 20), 0xFFCC3300u);
    }
    CInfoDessin::s_DetruitPeintreTemp();
}

// A GIF of three 8 x 8 frames, red, green then blue, built by hand: each
// frame's pixels are 3-bit LZW codes (a clear code before every pair of
// literals, so that the code width never grows).
QByteArray abyGifTroisFrames() {
    QByteArray ab("GIF89a");
    auto Mot = [&](int n) { ab.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF)); };
    Mot(8), Mot(8);
    ab.append(char(0x81)).append(char(0)).append(char(0));
    const unsigned char palette[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    ab.append(reinterpret_cast<const char*>(palette), 12);
    ab.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        ab.append("\x21\xF9\x04\x04\x02\x00\x00\x00", 8);
        ab.append(char(0x2C)), Mot(0), Mot(0), Mot(8), Mot(8), ab.append(char(0));
        ab.append(char(2));
        QByteArray abBits;
        uint32_t nAcc = 0;
        int nBits = 0;
        auto Code = [&](int c) {
            nAcc |= uint32_t(c) << nBits;
            nBits += 3;
            while (nBits >= 8) abBits.append(char(nAcc & 0xFF)), nAcc >>= 8, nBits -= 8;
        };
        for (int i = 0; i < 32; ++i) Code(4), Code(nFrame), Code(nFrame);
        Code(5);
        if (nBits > 0) abBits.append(char(nAcc & 0xFF));
        ab.append(char(abBits.size())).append(abBits).append(char(0));
    }
    ab.append(char(0x3B));
    return ab;
}

// An animated picture draws only its current step: each step of a
// three-frame GIF fills the control with that frame's colour alone.
TEST(VueChampImageEcran, AnimatedPictureDrawsItsCurrentStep) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    const QByteArray ab = abyGifTroisFrames();
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    ASSERT_NE(pi, nullptr);
    ASSERT_TRUE(pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0));
    PImage p = pImage(16, 16);
    p->SetImageFromInterfacePnt(pi);
    pi->Release();
    CVueChampImage v(p.get());
    const QRgb argb[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int nEtape : {1, 2, 0}) {
        SCOPED_TRACE(nEtape);
        // The step the animation shows now.
        ASSERT_TRUE(p->piGetImage()->bSelectionneFrame(nEtape));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(0xFFFFFFFFu);
        {
            CInfoDessin c(&image);
            v.vDessinClientAt(c);
        }
        for (QPoint pt : {QPoint(0, 0), QPoint(8, 8), QPoint(15, 15)})
            EXPECT_EQ(image.pixel(pt), argb[nEtape]) << std::hex << image.pixel(pt);
    }
    CInfoDessin::s_DetruitPeintreTemp();
}

// Which image the view shows, on the raster back end: the external
// off-screen image unless it is busy, else the internal one unless busy,
// else the picture; nothing at all while a video plays in the control.
TEST(VueChampImageEcran, OffScreenImagesBeforeThePicture) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    constexpr QRgb kEXT = 0xFF10A010u, kINT = 0xFFA020A0u, kIMAGE = 0xFF336699u, kFOND = 0xFFFFFFFFu;
    struct Cas {
        bool bExt, bExtOccupe, bInt, bIntOccupe, bFilm;
        QRgb rgbAttendu;
    } const acas[] = {
        {true, false, true, false, false, kEXT},   {true, true, true, false, false, kINT},
        {true, true, true, true, false, kIMAGE},   {false, false, true, false, false, kINT},
        {false, false, true, true, false, kIMAGE}, {false, false, false, false, false, kIMAGE},
        {true, false, true, false, true, kFOND},
    };
    auto Remplit = [](IPeintre* pi, QRgb rgb) {
        ASSERT_NE(pi, nullptr);
        const CBrosse clBrosse(CCouleur(rgb & 0xFFFFFFu));  // colours alike in red and blue
        pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(0, 0, 40, 30));
    };
    int i = 0;
    for (const Cas& c : acas) {
        SCOPED_TRACE(i++);
        PImage p = pImage(40, 30);
        DonneImage(*p, 8, 8);
        if (c.bInt) Remplit(p->piGetPeintreMemoire(nullptr), kINT);
        if (c.bExt) Remplit(p->piGetPeintreMemoireExt(), kEXT);
        p->SetOccupes(c.bIntOccupe, c.bExtOccupe);
        p->onKVIsDestMciMovie(c.bFilm ? 1 : 0, 0);
        CVueChampImage v(p.get());
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(kFOND);
        {
            CInfoDessin ci(&image);
            v.vDessinClientAt(ci);
        }
        EXPECT_EQ(image.pixel(2, 15), c.rgbAttendu) << std::hex << image.pixel(2, 15);
        p->SetOccupes(false, false);
    }
    CInfoDessin::s_DetruitPeintreTemp();
}

// On screen: an image control made in a widget has the image view, and
// its widget's paint shows the picture through it.
TEST(VueChampImageEcran, ControlOnScreenPaintsThroughItsView) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    QWidget clParent;
    clParent.resize(120, 80);
    auto* pcl = new CChampImage();
    ASSERT_GE(pcl->hResInit(), 0);
    kvchampessai::PlaceChamp(pcl, 0, 0, 80, 40);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    DonneImage(*pcl, 8, 4);
    EXPECT_NE(dynamic_cast<CVueChampImage*>(pcl->pclGetVue()), nullptr);
    ASSERT_NE(pcl->pGetFenetre(), nullptr);
    const QImage image = pcl->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(80, 40));
    EXPECT_EQ(image.pixel(10, 30), 0xFF336699u) << std::hex << image.pixel(10, 30);
    EXPECT_EQ(image.pixel(70, 30), 0xFFCC3300u) << std::hex << image.pixel(70, 30);
    static_cast<CObjet*>(static_cast<CFenCommun*>(pcl))->nRelease();
    CInfoDessin::s_DetruitPeintreTemp();
}

// A framed image control on screen: its style's caption frame keeps a
// caption band at the top and a border. The picture, stretched to the
// client area, fills the part inside the frame, from just under the
// caption band to just above the bottom border, its whole height shown
// there, and nothing of it falls on the frame.
TEST(VueChampImageEcran, FramedControlPaintsItsPictureInsideTheFrame) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    QWidget clParent;
    clParent.resize(120, 100);
    auto* pcl = new CChampImage();
    ASSERT_GE(pcl->hResInit(), 0);
    CCadreLibelle& clCadre = pcl->pclGetStyle()->clGetCadreLibelle();
    clCadre.SetPresenceLibelle(1);
    clCadre.SetPosLibelle(POSLIB_EXTERIEUR);
    clCadre.SetAlignLibelle(VALIGN_HAUT, HALIGN_GAUCHE);
    kvchampessai::PlaceChamp(pcl, 0, 0, 80, 60);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    // A picture of two halves, blue above, red below: its middle shows
    // where it was stretched to.
    IImagePNT* pi = piPicture(4, 8, 0xFF336699u, 0xFFCC3300u, true);
    ASSERT_NE(pi, nullptr);
    pcl->SetImageFromInterfacePnt(pi);
    pi->Release();
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rc);
    ASSERT_GT(rc.top, 0);  // the caption band
    tagPOINT st{0, 0};
    pcl->GetOffsetZoneClient(&st);
    EXPECT_EQ(st.x, rc.left);
    EXPECT_EQ(st.y, rc.top);
    EXPECT_EQ(pcl->nGetLargeurInt(), rc.right - rc.left);
    EXPECT_EQ(pcl->nGetHauteurInt(), rc.bottom - rc.top);
    const QImage image = pcl->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(80, 60));
    int nDans = 0, nHors = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool bDans = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
            const bool bImage = image.pixel(x, y) == 0xFF336699u || image.pixel(x, y) == 0xFFCC3300u;
            if (bDans) nDans += bImage ? 1 : 0;
            else nHors += bImage ? 1 : 0;
        }
    EXPECT_EQ(nDans, (rc.right - rc.left) * (rc.bottom - rc.top));
    EXPECT_EQ(nHors, 0);
    // Stretched to the inside of the frame, not to the control: its halves
    // meet half way down the client area.
    const int yMilieu = (rc.top + rc.bottom) / 2, x = (rc.left + rc.right) / 2;
    EXPECT_EQ(image.pixel(x, yMilieu - 2), 0xFF336699u) << std::hex << image.pixel(x, yMilieu - 2);
    EXPECT_EQ(image.pixel(x, yMilieu + 2), 0xFFCC3300u) << std::hex << image.pixel(x, yMilieu + 2);
    EXPECT_EQ(image.pixel(x, rc.bottom - 1), 0xFFCC3300u) << std::hex << image.pixel(x, rc.bottom - 1);
    static_cast<CObjet*>(static_cast<CFenCommun*>(pcl))->nRelease();
    CInfoDessin::s_DetruitPeintreTemp();
}

}  // namespace essai_vue_champimage
