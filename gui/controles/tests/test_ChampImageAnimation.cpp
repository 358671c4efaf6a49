// The image control's multi-image pictures: the best icon frame for the
// control's size (through the native image, and through a frame list with
// colour depths), pages, and the animation of a 3-frame GIF stepped by the
// painter stand-in's timers (raster back end).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/testing/AnyEssai.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_champ_image_animation {

using kvchampessai::CPeintreActif;
using kvchampessai::PlaceChamp;

class CImageEssai : public CChampImage {
public:
    explicit CImageEssai(int n) { PlaceChamp(this, 0, 0, n, n), SetDimentionInt_NoWindowCall(n, n); }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        ++nInvalidations;
        CChampImage::Invalidate(prc, nFlags);
    }
    int nInvalidations = 0;
};

// A native image of square frames (sizes given), the frame shown selectable.
struct CImageFrames : IImage {
    std::vector<int> cotes;
    int nCourant = 0;
    uint32_t Release() override { return 1; }
    void GetTaille(int* pl, int* ph) override { *pl = *ph = cotes[static_cast<size_t>(nCourant)]; }
    IImage* piCopie() override { return nullptr; }
    IInfoAnimationPNT* piGetInfoAnimation() override { return nullptr; }
    int nGetFormat() override { return 9; }
    int nGetNbFrame() override { return static_cast<int>(cotes.size()); }
    bool bSelectionneFrame(int n) override {
        if (n < 0 || n >= nGetNbFrame()) return false;
        nCourant = n;
        return true;
    }
};

struct CPictureIMG : kvabitest::CImagePNTNeutre {
    CImageFrames img;
    IImage* piGetIImage() override { return &img; }
    int nGetLargeurImage() override { return img.cotes[static_cast<size_t>(img.nCourant)]; }
    int nGetHauteurImage() override { return nGetLargeurImage(); }
};

// A picture without native image exposing frames (side, depth) as a list;
// the picture shows the index it is told (-1 included).
struct CFrame {
    int cote, profondeur;
};
struct CPictureListe final : kvabitest::CImagePNTNeutre {
    std::vector<CFrame> frames;
    int nCurseur = 0, nMontre = 0, nDemande = -2, nListesLibres = 0;
    struct CListe : IListeFramesPNT {
        CPictureListe* p = nullptr;
        uint32_t Release() override { return ++p->nListesLibres, 1; }
        int nGetNbFrame() override { return static_cast<int>(p->frames.size()); }
        bool bSelectionneFrame(int n) override {
            if (n < 0 || n >= nGetNbFrame()) return false;
            p->nCurseur = n;
            return true;
        }
        void GetTailleFrame(int* pl, int* ph) override { *pl = *ph = p->frames[static_cast<size_t>(p->nCurseur)].cote; }
        int nGetProfondeurFrame() override { return p->frames[static_cast<size_t>(p->nCurseur)].profondeur; }
    } liste;
    CPictureListe() { liste.p = this; }
    int nGetLargeurImage() override { return frames[static_cast<size_t>(nMontre < 0 ? 0 : nMontre)].cote; }
    int nGetHauteurImage() override { return nGetLargeurImage(); }
    IListeFramesPNT* piGetListeFrames() override { return nCurseur = 0, &liste; }
    bool bSelectionneFrame(int n) override { return nDemande = n, nMontre = n, true; }
};

int nEntier(const CAny& a) { return nGetINTFromCAny(a); }
// Icons of 16, 32 and 48 px: the largest that fits, else the smallest.
TEST(ChampImageFrames, BestIconFrameThroughTheNativeImage) {
    struct {
        int nCote, nAttendu;
    } cas[] = {{40, 32}, {10, 16}, {48, 48}, {32, 32}, {31, 16}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nCote);
        CPictureIMG pic;
        pic.img.cotes = {48, 16, 32};
        CImageEssai cl(c.nCote);
        cl.SetImageFromInterfacePnt(&pic);
        cl.SelectionneMeilleurFormatIco();
        EXPECT_EQ(pic.img.cotes[static_cast<size_t>(pic.img.nCourant)], c.nAttendu);
        EXPECT_EQ(cl.stGetTailleImageAPI().cx, c.nAttendu);
        cl.SetImageFromInterfacePnt(nullptr);
    }
}

// A frame list: equal sizes that fit go to the greater depth, the later on
// equal depth; none fitting tells the picture -1; a list of one frame
// changes nothing.
TEST(ChampImageFrames, FrameListBySizeThenDepth) {
    struct {
        std::vector<CFrame> frames;
        int nCote, nAttendu;
    } cas[] = {
        {{{16, 8}, {32, 32}, {32, 8}, {48, 32}}, 40, 1},
        {{{16, 8}, {32, 8}, {32, 32}, {32, 32}, {48, 32}}, 40, 3},
        {{{16, 32}, {32, 4}, {16, 32}}, 20, 2},
        {{{48, 8}, {32, 8}}, 10, -1},
        {{{16, 8}}, 40, -2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nAttendu);
        CPictureListe pic;
        pic.frames = c.frames;
        CImageEssai cl(c.nCote);
        cl.SetImageFromInterfacePnt(&pic);
        cl._ChoisitMeilleurFrame();
        EXPECT_EQ(pic.nDemande, c.nAttendu);
        EXPECT_EQ(pic.nListesLibres, 1);
        cl.SetImageFromInterfacePnt(nullptr);
    }
}

struct CPicturePages final : kvabitest::CImagePNTNeutre {
    int nPage = 0, nSelections = 0;
    int nGetNbPage() override { return 3; }
    int nGetPageCourante() override { return nPage; }
    bool bSelectionnePage(int n) override { return ++nSelections, n >= 0 && n < 3 ? (nPage = n, true) : false; }
};

// Pages counted from 1; 0 and a page above the count change nothing, nor
// does a text; without picture both read 0.
TEST(ChampImageFrames, Pages) {
    CImageEssai cl(40);
    CAny a;
    cl.xGet_PropNbPage(&a);
    EXPECT_EQ(nEntier(a), 0);
    cl.xGet_PropNumPage(&a);
    EXPECT_EQ(nEntier(a), 0);
    CPicturePages pic;
    cl.SetImageFromInterfacePnt(&pic);
    cl.xGet_PropNbPage(&a);
    EXPECT_EQ(nEntier(a), 3);
    for (int n : {0, 4, -1}) cl.xSet_PropNumPage(AnyI4(n));
    EXPECT_EQ(pic.nSelections, 0);
    cl.xSet_PropNumPage(AnyI4(3));
    EXPECT_EQ(pic.nPage, 2);
    cl.xGet_PropNumPage(&a);
    EXPECT_EQ(nEntier(a), 3);
    CAny clTexte;
    clTexte.SetPSTRX(L"1");
    cl.xSet_PropNumPage(clTexte);
    EXPECT_EQ(pic.nPage, 2);
    cl.SetImageFromInterfacePnt(nullptr);
}

// A 3-frame GIF made by PIL, loaded by the painter stand-in.
std::string sFaitGif() {
    char sz[] = "/tmp/kv_anim_XXXXXX";
    const int f = mkstemp(sz);
    if (f < 0) return "";
    close(f);
    const std::string s = std::string("/usr/bin/python3 -c \"from PIL import Image; fr = [Image.new('RGB', (8, 8), c) "
                                      "for c in ((255, 0, 0), (0, 255, 0), (0, 0, 255))]; fr[0].save('") +
                          sz + "', 'GIF', save_all=True, append_images=fr[1:], duration=20, loop=0)\"";
    return std::system(s.c_str()) == 0 ? sz : "";
}

// Switched on, the GIF's animation runs under a timer number and repaints
// the control at each frame; switched on again nothing changes; switched
// off it stops and gives its timer number back.
// The 3-frame GIF written by python3 and loaded into a picture of the
// painter stand-in (null when either fails; *psFichier: the file to remove).
IImagePNT* piGifCharge(std::string* psFichier) {
    *psFichier = sFaitGif();
    if (psFichier->empty()) return nullptr;
    const std::wstring sChemin(psFichier->begin(), psFichier->end());
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (piImage && !piImage->bChargeFichier(sChemin.c_str(), 2, nullptr)) {
        piImage->Release();
        piImage = nullptr;
    }
    return piImage;
}

TEST(ChampImageAnimation, GifAdvancesWithTheTimer) {
    CPeintreActif clPeintre{0};
    std::string sGif;
    IImagePNT* piImage = piGifCharge(&sGif);
    ASSERT_NE(piImage, nullptr);
    {
        CImageEssai cl(20);
        cl.SetImageFromInterfacePnt(piImage);
        const int nUtilises = CChampImage::ms_clGestionnaireTimer.nGetNbUtilise();
        cl.xSet_PropAnimation(AnyBool(true));
        CAny a;
        cl.xGet_PropAnimation(&a);
        EXPECT_TRUE(bGetBOOLFromCAny(a));
        EXPECT_TRUE(cl.bAnimationImageEnCours());
        const int nTimer = cl.nGetTimerAnimation();
        EXPECT_NE(nTimer, 0);
        EXPECT_TRUE(cl.bRedemarrageAnimation());
        EXPECT_EQ(CChampImage::ms_clGestionnaireTimer.nGetNbUtilise(), nUtilises + 1);

        const int nAvant = cl.nInvalidations;
        QElapsedTimer t;
        t.start();
        while (cl.nInvalidations < nAvant + 3 && t.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        EXPECT_GE(cl.nInvalidations, nAvant + 3);

        cl._SetAnimation(true);
        EXPECT_EQ(cl.nGetTimerAnimation(), nTimer);
        EXPECT_TRUE(cl.bAnimationImageEnCours());

        cl.xSet_PropAnimation(AnyBool(false));
        EXPECT_FALSE(cl.bAnimationImageEnCours());
        EXPECT_EQ(cl.nGetTimerAnimation(), 0);
        EXPECT_EQ(CChampImage::ms_clGestionnaireTimer.nGetNbUtilise(), nUtilises);
        const int nArret = cl.nInvalidations;
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10), QThread::msleep(5);
        EXPECT_EQ(cl.nInvalidations, nArret);
        cl._SetAnimation(false);
        cl.SetImageFromInterfacePnt(nullptr);
    }
    piImage->Release();
    CInfoDessin::s_DetruitPeintreTemp();
    std::remove(sGif.c_str());
}

// A control released while its picture animates goes: the picture's
// callback does not keep it, and the picture, still alive, calls no dead
// control at its next frames.
TEST(ChampImageAnimation, ReleasedWhileAnimatingIsDestroyed) {
    CPeintreActif clPeintre{0};
    std::string sGif;
    IImagePNT* piImage = piGifCharge(&sGif);
    ASSERT_NE(piImage, nullptr);
    struct CImageSuivie : CImageEssai {
        explicit CImageSuivie(bool* pb) : CImageEssai(20), pbDetruit(pb) {}
        ~CImageSuivie() override { *pbDetruit = true; }
        bool* pbDetruit;
    };
    bool bDetruit = false;
    auto* pcl = new CImageSuivie(&bDetruit);
    pcl->SetImageFromInterfacePnt(piImage);
    pcl->xSet_PropAnimation(AnyBool(true));
    ASSERT_TRUE(pcl->bAnimationImageEnCours());
    ISourceAnimationPNT* piSource = piImage->piGetSourceAnimation();
    ASSERT_NE(piSource, nullptr);
    EXPECT_EQ(piSource->nGetNbRappel(), 1);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    EXPECT_TRUE(bDetruit);
    EXPECT_EQ(piSource->nGetNbRappel(), 0);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10), QThread::msleep(5);
    piImage->Release();
    CInfoDessin::s_DetruitPeintreTemp();
    std::remove(sGif.c_str());
}

}  // namespace test_champ_image_animation
