// The progress bar's views: the bar view's kinds of bar, its text and the
// room the text takes, and the dial view's geometry (radius, graduation
// steps, needle shapes, shadow and relief, LCD segments, the needle image
// turned through "MainIMG"), each read from the recording painter's journal
// against hand-worked values; the views made by the control and replaced on
// a live widget when the kind changes; one raster picture of a bar and of a
// dial against reference images.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IMainIMG.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampJauge.h"
#include "gui/controles/VueChampJaugeBarre_Win32.h"
#include "gui/controles/VueChampJaugeCadran_Win32.h"
#include "gui/controles/tests/JournalGoldenEssai.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"
// ---- Kvhost::RetireService, once reached through the unity batch only ----
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_champjauge {

struct Lache {
    void operator()(CChampJauge* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PJauge = std::unique_ptr<CChampJauge, Lache>;

// A gauge of that size, its gauge frame over its client area; without
// bCadre the frame draws nothing (so that the journals show the bar alone).
PJauge pJauge(int w, int h, bool bCadre = false) {
    PJauge p(new CChampJauge());
    EXPECT_GE(p->hResInit(), 0);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    p->UpdateGeometry(0, 0);
    // Bound to its style, as its creation does: the dial images load.
    p->pclGetStyleJauge()->Init(p.get());
    if (!bCadre) p->pclGetStyleJauge()->clGetCadreJauge().SetStyle(CADRE_AUCUN);
    return p;
}

// A 100 x 20 bar at that value (set once the symmetric mode is).
PJauge pBarre(double dValeur, int nSymetrique, int nSens, bool bVertical) {
    PJauge p = pJauge(100, 20);
    p->SetSymetrique(nSymetrique);
    p->SetSens(nSens);
    p->SetVertical(bVertical);
    p->SetJauge(dValeur);
    return p;
}

// A dial of that size with the graduation flags given.
PJauge pCadran(int w, int h, uint32_t nFlags) {
    PJauge p = pJauge(w, h, true);
    p->SetTypeJauge(CChampJauge::TYPE_CADRAN);
    p->pclGetStyleJauge()->SetFlagsGraduation(nFlags);
    return p;
}

CAny clTexte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

using kvessai::vLignesJournal;

// A picture of one colour as PNG bytes.
QByteArray abPng(int w, int h, QRgb c) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return ab;
}

IImagePNT* piImage(int w, int h, QRgb c) {
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    const QByteArray ab = abPng(w, h, c);
    if (pi && !pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
        pi->Release();
        return nullptr;
    }
    return pi;
}

// The dial images of the style load through this hook: a 10 x 4 picture
// for every name but "absente".
IImagePNT* piChargeImageStyle(CFenCommun*, const wchar_t* pszNom, int, int) {
    if (std::wstring(pszNom) == L"absente") return nullptr;
    return piImage(10, 4, 0xFF0000FFu);
}

class VueChampJauge : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
        m_pfnChargeAvant = CImagePourProp::ms_pfnChargeImagePNT;
        CImagePourProp::ms_pfnChargeImagePNT = &piChargeImageStyle;
    }
    void TearDown() override {
        CImagePourProp::ms_pfnChargeImagePNT = m_pfnChargeAvant;
        CFixturePeintre::TearDown();
    }
    static std::string sDessin(CVueBase_OBJ& v, int w, int h) {
        return sJournalDessin(w, h, [&](CInfoDessin& c) { v.vDessinClientAt(c); });
    }
    CImagePourProp::PFNCHARGEIMAGEPNT m_pfnChargeAvant = nullptr;
};

// The control's images load by name through the application: files of a
// temporary folder.
class VueChampJaugeImages : public VueChampJauge {
protected:
    void SetUp() override {
        VueChampJauge::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        ASSERT_TRUE(m_dir.isValid());
        m_sBarre = sEcrit("barre.png", abPng(10, 20, 0xFF00FF00u));
        m_sFond = sEcrit("fond.png", abPng(8, 8, 0xFF808080u));
    }
    void TearDown() override {
        OBJ_LibereExe();
        VueChampJauge::TearDown();
    }
    std::wstring sEcrit(const char* pszNom, const QByteArray& ab) {
        const QString s = QDir(m_dir.path()).filePath(pszNom);
        QFile f(s);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ab);
        return s.toStdWString();
    }
    QTemporaryDir m_dir;
    std::wstring m_sBarre, m_sFond;
};

// ---------------------------------------------------------------------------
// Bar view

// One journal per kind of bar on a 100 x 20 gauge (no frame, no text).
TEST_F(VueChampJauge, SortesDeBarre) {
    struct Cas {
        const char* pszNom;
        double dValeur;
        int nSymetrique, nSens;
        bool bVertical, bFondu, bDegrade;
        const char* pszJournal;
    };
    const Cas tab[] = {
        {"plain 33 %", 33, 0, 0, false, false, false, "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,0,33,20\n"},
        {"plain backwards", 33, 0, 1, false, false, false,
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 67,0,33,20\n"},
        {"vertical", 25, 0, 0, true, false, false, "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,15,100,5\n"},
        {"vertical backwards", 25, 0, 1, true, false, false,
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,0,100,5\n"},
        {"symmetric, positive", 50, 1, 0, false, false, false,
         "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 51,0,24,20\n"},
        {"symmetric, negative", -50, 1, 0, false, false, false,
         "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
         "RemplitRectangle B:0,#ff0000ff P:0,1,#ff0000ff 25,0,25,20\n"},
        {"symmetric, vertical", 50, 1, 0, true, false, false,
         "DessineLigne P:0,1,#0000ffff 0,10 100,10\n"
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,5,100,4\n"},
        {"blended", 50, 0, 0, false, true, false,
         "crResoutCouleur #308cc6ff\n"
         "RemplitRectangle B:0,#18c563ff P:0,1,#18c563ff 0,0,50,20\n"},
        {"gradient", 50, 0, 0, false, false, true,
         "RemplitPath G:l,0,0,0,19;0=#308cc6ff;1=#ffffffff,aa C:1[6](4 0 0 50 0 50 19 0 19)\n"},
        {"gradient, symmetric negative, blended", -50, 1, 0, false, true, true,
         "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
         "RemplitPath G:l,25,0,25,19;0=#bf3f00ff;1=#ffffffff,aa C:1[6](4 25 0 50 0 50 19 25 19)\n"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PJauge p = pBarre(c.dValeur, c.nSymetrique, c.nSens, c.bVertical);
        p->pclGetStyleJauge()->SetFondu(c.bFondu);
        p->pclGetStyleJauge()->SetDegrade(c.bDegrade);
        CVueChampJaugeBarre_Win32 v(p.get());
        EXPECT_EQ(sDessin(v, 100, 20), c.pszJournal);
    }
}

// The bar image: drawn into the bar (stretched), or laid out whole over
// its area and repainted only within the bar (modes 1 and 4, or the reveal
// flag), the area following the moving end of the bar when the image
// scrolls; cut in nine parts with the style's flag. 100 x 20, half full.
TEST_F(VueChampJaugeImages, ImageDeBarre) {
    struct Cas {
        const char* pszNom;
        int nMode, nSymetrique, nSens;
        bool bDefile, bDevoile, b9Images;
        const char* pszJournal;
    };
    const Cas tab[] = {
        {"stretched", IMG_MODE_ETIRE, 0, 0, true, false, false, "DessineImage I:10x20 S:3,1 0,0,50,20\n"},
        {"normal, scrolling", IMG_MODE_NORMAL, 0, 0, true, false, false,
         "DessineImagePartieVisible I:10x20 S:1,1 0,0,10,20 0,0,100,20 0,0,50,20\n"},
        {"tiled, scrolling", IMG_MODE_MOSAIQUE, 0, 0, true, false, false,
         "DessineImagePartieVisible I:10x20 S:4,1 0,0,10,20 -60,0,110,20 0,0,50,20\n"},
        {"stretched, revealed, fixed", IMG_MODE_ETIRE, 0, 0, false, true, false,
         "DessineImagePartieVisible I:10x20 S:3,1 0,0,10,20 0,0,100,20 0,0,50,20\n"},
        {"tiled, backwards, scrolling", IMG_MODE_MOSAIQUE, 0, 1, true, false, false,
         "DessineImagePartieVisible I:10x20 S:4,1 0,0,10,20 50,0,50,20 50,0,50,20\n"},
        {"tiled, backwards, fixed", IMG_MODE_MOSAIQUE, 0, 1, false, false, false,
         "DessineImagePartieVisible I:10x20 S:4,1 0,0,10,20 -10,0,110,20 50,0,50,20\n"},
        {"symmetric, normal, scrolling", IMG_MODE_NORMAL, 1, 0, true, false, false,
         "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
         "DessineImagePartieVisible I:10x20 S:1,1 0,0,10,20 65,0,10,20 51,0,24,20\n"},
        {"symmetric, normal, backwards, fixed", IMG_MODE_NORMAL, 1, 1, false, false, false,
         "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
         "DessineImagePartieVisible I:10x20 S:1,1 0,0,10,20 39,0,10,20 25,0,24,20\n"},
        {"nine parts", IMG_MODE_ETIRE, 0, 0, true, false, true,
         "SauveEtat\n"
         "ClipRectangle 0,0,50,20 2\n"
         "DessineImagePartie I:10x20 S:1,1 0,0,2,2 0,0,2,2\n"
         "DessineImagePartie I:10x20 S:4,1 2,0,6,2 2,0,46,2\n"
         "DessineImagePartie I:10x20 S:1,1 8,0,2,2 48,0,2,2\n"
         "DessineImagePartie I:10x20 S:4,1 0,2,2,16 0,2,2,16\n"
         "DessineImagePartie I:10x20 S:4,1 2,2,6,16 2,2,46,16\n"
         "DessineImagePartie I:10x20 S:4,1 8,2,2,16 48,2,2,16\n"
         "DessineImagePartie I:10x20 S:1,1 0,18,2,2 0,18,2,2\n"
         "DessineImagePartie I:10x20 S:4,1 2,18,6,2 2,18,46,2\n"
         "DessineImagePartie I:10x20 S:1,1 8,18,2,2 48,18,2,2\n"
         "RestaureEtat\n"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PJauge p = pBarre(0, c.nSymetrique, c.nSens, false);
        p->xSet_PropImage(clTexte(m_sBarre.c_str()), nullptr);
        ASSERT_NE(p->piGetImage(), nullptr);
        CStyleJauge& clStyle = *p->pclGetStyleJauge();
        clStyle.clGetStyleImageCurseur().SetMode(static_cast<eIMG_MODE>(c.nMode));
        clStyle.Set9ImagesJaugeBarre(c.b9Images);
        clStyle.clGet9ImagesJaugeBarre().SetZoneDecoupage(tagRECT{2, 2, 2, 2});
        p->SetImageDefile(c.bDefile);
        p->SetDevoileImage(c.bDevoile);
        p->SetJauge(50);
        CVueChampJaugeBarre_Win32 v(p.get());
        EXPECT_EQ(sDessin(v, 100, 20), c.pszJournal);
    }
}

// The background image: in the gauge frame's inner rectangle with its
// style, or cut in nine parts over the client area; the frame first.
TEST_F(VueChampJaugeImages, ImageDeFond) {
    PJauge p = pJauge(60, 20, true);
    p->xSet_PropImageFond(clTexte(m_sFond.c_str()), nullptr);
    ASSERT_NE(p->piGetImageFond(), nullptr);
    CVueChampJaugeBarre_Win32 v(p.get());
    const std::string sCadre =
        "RemplitRectangle B:0,#efefefff P:- 0,0,60,20\n"
        "RemplitPolygone B:0,#cacacaff P:- [-1,20 -1,20 60,20 60,-1 60,-1 60,20]\n"
        "RemplitPolygone B:0,#9f9f9fff P:- [0,19 0,19 0,0 59,0 59,0 0,0]\n";
    EXPECT_EQ(sDessin(v, 60, 20), sCadre + "DessineImage I:8x8 S:1,1 0,0,60,20\n");
    p->pclGetStyleJauge()->Set9ImagesJaugeBarreFond(true);
    p->pclGetStyleJauge()->clGet9ImagesJaugeBarreFond().SetZoneDecoupage(tagRECT{2, 2, 2, 2});
    EXPECT_EQ(sDessin(v, 60, 20), sCadre +
                                      "DessineImagePartie I:8x8 S:1,1 0,0,2,2 0,0,2,2\n"
                                      "DessineImagePartie I:8x8 S:4,1 2,0,4,2 2,0,56,2\n"
                                      "DessineImagePartie I:8x8 S:1,1 6,0,2,2 58,0,2,2\n"
                                      "DessineImagePartie I:8x8 S:4,1 0,2,2,4 0,2,2,16\n"
                                      "DessineImagePartie I:8x8 S:4,1 2,2,4,4 2,2,56,16\n"
                                      "DessineImagePartie I:8x8 S:4,1 6,2,2,4 58,2,2,16\n"
                                      "DessineImagePartie I:8x8 S:1,1 0,6,2,2 0,18,2,2\n"
                                      "DessineImagePartie I:8x8 S:4,1 2,6,4,2 2,18,56,2\n"
                                      "DessineImagePartie I:8x8 S:1,1 6,6,2,2 58,18,2,2\n");
    // At 0 % only the frame, the background and the text are drawn.
    p->SetMasqueTexteAZero(false);
    p->SetAfficheTexte(true);
    const std::string sZero = sDessin(v, 60, 20);
    EXPECT_EQ(vLignesJournal(sZero, "RemplitRectangle").size(), 1u) << sZero;
    EXPECT_EQ(vLignesJournal(sZero, "DessineTexte").size(), 1u) << sZero;
    EXPECT_EQ(vLignesJournal(sZero, "DessineLigne").size(), 0u) << sZero;
}

// The dial's style images load through the control they are drawn for: the
// module installs the loader (the fixture's own is put aside here).
TEST_F(VueChampJaugeImages, LesImagesDuStyleSeChargentParLeControle) {
    CImagePourProp::ms_pfnChargeImagePNT = m_pfnChargeAvant;
    ASSERT_NE(CImagePourProp::ms_pfnChargeImagePNT, nullptr);
    PJauge p = pJauge(60, 60, false);
    CImagePourProp& clAiguille = p->pclGetStyleJauge()->clGetImageAiguille();
    clAiguille.SetParentPourChargement(p.get());
    clAiguille.SetNomImage(m_sBarre.c_str());
    IImagePNT* pi = clAiguille.pclGetImagePNT();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), 10);
    EXPECT_EQ(pi->nGetHauteurImage(), 20);
    clAiguille.SetNomImage((m_sBarre + L".absente").c_str());
    EXPECT_EQ(clAiguille.pclGetImagePNT(), nullptr);
    EXPECT_TRUE(clAiguille.bEchecChargement());
}

// At 0 % nothing fills: a plain bar draws only what lies under it, a
// symmetric one its origin line as well.
TEST_F(VueChampJauge, PourcentageZero) {
    PJauge p = pJauge(100, 20);
    CVueChampJaugeBarre_Win32 v(p.get());
    EXPECT_EQ(sDessin(v, 100, 20), "");
    p->SetSymetrique(1);
    EXPECT_EQ(sDessin(v, 100, 20), "DessineLigne P:0,1,#0000ffff 50,0 50,21\n");
    p->SetVertical(1);
    EXPECT_EQ(sDessin(v, 100, 20), "DessineLigne P:0,1,#0000ffff 0,10 100,10\n");
}

// A greyed gauge fills its bar in Sys3DFonce whatever its colours.
TEST_F(VueChampJauge, BarreGrisee) {
    for (bool bDegrade : {false, true}) {
        PJauge p = pJauge(100, 20);
        p->pclGetStyleJauge()->SetDegrade(bDegrade);
        p->pclGetStyleJauge()->SetFondu(true);
        p->SetSymetrique(1);
        p->SetJauge(-30);
        p->SetState(CFenCommun::FEN_GRISE);
        ASSERT_TRUE(p->bIsGrayed());
        CVueChampJaugeBarre_Win32 v(p.get());
        EXPECT_EQ(sDessin(v, 100, 20),
                  "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
                  "RemplitRectangle B:0,#9f9f9fff P:0,1,#9f9f9fff 35,0,15,20\n");
    }
}

// The text: the value's share of the range (the minimum not taken off)
// through the mask, "999,9 %" by default; nothing at 0 when hidden at zero;
// "%1" of the gauge text stands for it. The room it takes beside the bar:
// four font heights, or the gauge text's measure and two font heights more
// for "%1" (the recording painter measures 0.6 x 11 pixels a character).
TEST_F(VueChampJauge, TexteEtMasque) {
    struct Cas {
        double dMin, dMax, dValeur;
        int nSymetrique;
        bool bMasqueZero;
        const wchar_t* pszMasque;
        const wchar_t* pszTexteJauge;
        const wchar_t* pszAttendu;
        int nReserve;
    };
    const Cas tab[] = {
        {0, 100, 50, 0, true, L"", L"", L"50,0 %", 44},
        {50, 150, 100, 0, true, L"", L"", L"100,0 %", 44},
        {0, 100, 0, 0, true, L"", L"", L"", 0},
        {0, 100, 0, 0, false, L"", L"", L"0,0 %", 44},
        {0, 100, -50, 1, true, L"", L"", L"-50,0 %", 44},
        {0, 100, 25, 0, true, L"99,99 %", L"", L"25,00 %", 44},
        {0, 100, 25, 0, true, L"", L"%1 done", L"25,0 % done", 46 + 22},
        {0, 100, 25, 0, true, L"", L"loading", L"loading", 46},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.dValeur) + " " + std::to_string(c.dMin));
        PJauge p = pJauge(100, 20);
        p->SetBorneMax(c.dMax);
        p->SetOrigine(c.dMin);
        p->SetSymetrique(c.nSymetrique);
        p->SetJauge(c.dValeur);
        p->SetMasqueTexteAZero(c.bMasqueZero);
        p->xSet_PropMasqueSaisie(clTexte(c.pszMasque), nullptr);
        p->xSet_PropTexteJauge(clTexte(c.pszTexteJauge), nullptr);
        CVueChampJaugeBarre_Win32 v(p.get());
        int nReserve = -1;
        std::wstring sTexte;
        sJournalDessin(100, 20, [&](CInfoDessin& ci) {
            sTexte = v.sTexteJauge(ci, tagRECT{0, 0, 100, 20}, &nReserve);
        });
        EXPECT_EQ(sTexte, c.pszAttendu);
        EXPECT_EQ(nReserve, c.nReserve);
    }
    // Bounds 50 to 150 at 100: "100 %" while the bar is half full.
    PJauge p = pJauge(100, 20);
    p->SetBorneMax(150);
    p->SetOrigine(50);
    p->SetJauge(100);
    p->SetAfficheTexte(true);
    p->pclGetStyleJauge()->SetTexteSurJauge(true);
    CVueChampJaugeBarre_Win32 v(p.get());
    EXPECT_EQ(sDessin(v, 100, 20),
              "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,0,50,20\n"
              "SauveEtat\n"
              "ClipRectangle 0,0,50,20 0\n"
              "piCreeIPolice\n"
              "DessineTexte F:\"Tahoma\",11,400,0 T:0,0,0,0,#ffffffff \"100,0 %\" 0,0,100,20\n"
              "RestaureEtat\n"
              "SauveEtat\n"
              "ClipRectangle 50,0,50,20 0\n"
              "piCreeIPolice\n"
              "DessineTexte F:\"Tahoma\",11,400,0 T:0,0,0,0,#000000ff \"100,0 %\" 0,0,100,20\n"
              "RestaureEtat\n");
}

// Beside the bar the text takes its room on its side: four font heights
// (44 pixels) on the left or the right, none when centred; the bar keeps at
// least 50 pixels, past its client rectangle if need be.
TEST_F(VueChampJauge, PlaceDuTexte) {
    struct Cas {
        EHAlign eAlign;
        int w;
        double dValeur;
        const char* pszBarre;
    };
    const Cas tab[] = {
        {HALIGN_GAUCHE, 100, 50, "44,0,28,20"},
        {HALIGN_GAUCHE, 80, 100, "44,0,50,20"},
        {HALIGN_DROITE, 100, 50, "0,0,28,20"},
        {HALIGN_CENTRE, 100, 50, "0,0,50,20"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszBarre);
        PJauge p = pJauge(c.w, 20);
        p->SetJauge(c.dValeur);
        p->SetAfficheTexte(true);
        p->pclGetStyleJauge()->SetInverseTexte(false);
        CLibelle& clLib = p->pclGetStyleJauge()->clGetLibelleTexte();
        clLib.SetAlign(VALIGN_CENTRE, c.eAlign);
        CVueChampJaugeBarre_Win32 v(p.get());
        const std::string s = sDessin(v, c.w, 20);
        const auto vBarre = vLignesJournal(s, "RemplitRectangle");
        ASSERT_EQ(vBarre.size(), 1u) << s;
        EXPECT_EQ(vBarre[0].substr(vBarre[0].rfind(' ') + 1), c.pszBarre);
        // The text is laid out over the whole client rectangle.
        EXPECT_EQ(clLib.rGetZone().right, c.w);
        EXPECT_EQ(clLib.rGetZone().left, 0);
    }
}

// The inverted text: centred (or over the bar), drawn twice, in the inverse
// colour clipped to the bar up to its right edge, then in its colour from
// that edge; a vertical bar cuts there too, so the whole text is inverted;
// a symmetric bar inverts over the bar and keeps its colour on both sides.
TEST_F(VueChampJauge, TexteInverse) {
    struct Cas {
        const char* pszNom;
        bool bVertical;
        int nSymetrique;
        const char* pszJournal;
    };
    const Cas tab[] = {
        {"horizontal", false, 0,
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,0,50,20\n"
         "SauveEtat\n"
         "ClipRectangle 0,0,50,20 0\n"
         "piCreeIPolice\n"
         "MesureTexteFormate F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff 0,0,1000,1000 \"50,0 %\" = 40,11\n"
         "piCreeIPolice\n"
         "DessineTexte F:\"Tahoma\",11,400,0 T:1,0,0,0,#ffffffff \"50,0 %\" 30,4,40,11\n"
         "RestaureEtat\n"
         "SauveEtat\n"
         "ClipRectangle 50,0,50,20 0\n"
         "piCreeIPolice\n"
         "MesureTexteFormate F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff 0,0,1000,1000 \"50,0 %\" = 40,11\n"
         "piCreeIPolice\n"
         "DessineTexte F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff \"50,0 %\" 30,4,40,11\n"
         "RestaureEtat\n"},
        {"vertical", true, 0,
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 0,10,100,10\n"
         "SauveEtat\n"
         "ClipRectangle 0,0,100,20 0\n"
         "piCreeIPolice\n"
         "MesureTexteFormate F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff 0,0,1000,1000 \"50,0 %\" = 40,11\n"
         "piCreeIPolice\n"
         "DessineTexte F:\"Tahoma\",11,400,0 T:1,0,0,0,#ffffffff \"50,0 %\" 30,4,40,11\n"
         "RestaureEtat\n"
         "SauveEtat\n"
         "ClipRectangle 100,0,0,20 0\n"
         "piCreeIPolice\n"
         "MesureTexteFormate F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff 0,0,1000,1000 \"50,0 %\" = 40,11\n"
         "piCreeIPolice\n"
         "DessineTexte F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff \"50,0 %\" 30,4,40,11\n"
         "RestaureEtat\n"},
        {"symmetric", false, 1,
         "DessineLigne P:0,1,#0000ffff 50,0 50,21\n"
         "RemplitRectangle B:0,#308cc6ff P:0,1,#308cc6ff 51,0,24,20\n"
         "SauveEtat\n"
         "ClipRectangle 51,0,24,20 0\n"
         "piCreeIPolice\n"
         "MesureTexteFormate F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff 0,0,1000,1000 \"50,0 %\" = 40,11\n"
         "piCreeIPolice\n"
         "DessineTexte F:\"Tahoma\",11,400,0 T:1,0,0,0,#ffffffff \"50,0 %\" 30,4,40,11\n"
         "RestaureEtat\n"
         "SauveEtat\n"
         "ClipRectangle 0,0,100,20 0\n"
         "ClipRectangle 51,0,24,20 1\n"
         "piCreeIPolice\n"
         "MesureTexteFormate F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff 0,0,1000,1000 \"50,0 %\" = 40,11\n"
         "piCreeIPolice\n"
         "DessineTexte F:\"Tahoma\",11,400,0 T:1,0,0,0,#000000ff \"50,0 %\" 30,4,40,11\n"
         "RestaureEtat\n"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PJauge p = pBarre(50, c.nSymetrique, 0, c.bVertical);
        p->SetAfficheTexte(true);
        p->pclGetStyleJauge()->clGetLibelleTexte().SetAlign(VALIGN_CENTRE, HALIGN_CENTRE);
        CVueChampJaugeBarre_Win32 v(p.get());
        EXPECT_EQ(sDessin(v, 100, 20), c.pszJournal);
    }
}

// ---------------------------------------------------------------------------
// Dial view

// The steps of the graduations by range (the LCD step halved for each of
// the widths 64, 128 and 256 passed), and the radius: the smaller client
// side lowered to the room towards the diagonals that lie on the dial, the
// angles taken as they are (-225 points down-left, yet 135 is not within
// -225..45).
TEST_F(VueChampJauge, PasEtRayon) {
    struct CasPas {
        double dMin, dMax;
        int w;
        double dPas, dPasLCD;
    };
    const CasPas tabPas[] = {
        {0, 100, 60, 10, 2},        {0, 20, 100, 2, 0.2}, {0, 7, 200, 1, 0.05},
        {0, 0.5, 300, 0.1, 0.0025}, {-40, 60, 64, 10, 2}, {0, 3000, 129, 500, 25},
    };
    for (const CasPas& c : tabPas) {
        SCOPED_TRACE(c.dMax);
        PJauge p = pCadran(c.w, 60, 0);
        p->SetBorneMax(c.dMax);
        p->SetOrigine(c.dMin);
        CVueChampJaugeCadran_Win32 v(p.get());
        EXPECT_DOUBLE_EQ(v.dGetPasPrincipal(), c.dPas);
        EXPECT_DOUBLE_EQ(v.dGetPasLCD(), c.dPasLCD);
    }
    struct CasRayon {
        double a0, a1;
        int w, h, nCentreX, nCentreY;
        double dRayon;
    };
    const CasRayon tabRayon[] = {
        {-225, 45, 100, 100, 500, 500, 50}, {-225, 45, 200, 100, 500, 500, 50}, {-225, 45, 100, 100, 250, 500, 25},
        {-225, 45, 100, 100, 500, 900, 10}, {0, 180, 100, 100, 500, 250, 50},   {90, 180, 100, 100, 250, 500, 25},
        {90, 100, 100, 80, 250, 500, 80},   {135, 405, 100, 100, 500, 900, 10},
    };
    for (const CasRayon& c : tabRayon) {
        SCOPED_TRACE(std::to_string(c.a0) + ".." + std::to_string(c.a1));
        PJauge p = pCadran(c.w, c.h, 0);
        p->pclGetStyleJauge()->SetAngles(c.a0, c.a1);
        p->pclGetStyleJauge()->SetCentre(c.nCentreX, c.nCentreY);
        CVueChampJaugeCadran_Win32 v(p.get());
        EXPECT_DOUBLE_EQ(v._dGetRayonMax(), c.dRayon);
    }
}

using kvessaicontroles::CompareJournalGolden;

// The default dial at 50 on 100 x 100: the inner circle of the dial frame,
// both arcs, the main graduations (every 10) and the secondary ones (every
// 2), the turned numbers every 20 (the dial is small for its font), the
// needle's shadow and the needle, the centre circle.
TEST_F(VueChampJauge, CadranParDefaut) {
    PJauge p = pJauge(100, 100, true);
    p->SetTypeJauge(CChampJauge::TYPE_CADRAN);
    p->SetJauge(50);
    CVueChampJaugeCadran_Win32 v(p.get());
    const std::string s = sDessin(v, 100, 100);
    CompareJournalGolden(s, "jauge_cadran_defaut.journal");
    // A few lines worked by hand: radius 50 about (50, 50), graduations at
    // 0.9 of it, base length trunc(3.5) = 3, main length 6.
    const auto vLignes = vLignesJournal(s);
    const std::vector<std::string> vAttendues = {
        "DessineContourEllipse P:0,1,#000000ff 2,2,96,96",
        "DessineArc P:0,1,#c0c0c0ff 5,5,90,90 82,82 18,82",
        "DessineArc P:0,1,#c0c0c0ff 8,8,84,84 80,80 20,80",
        "DessineLigne P:0,1,#000000ff 18,82 22,78",
        "DessineLigne P:0,1,#000000ff 50,5 50,11",
        "DessineTexte F:\"Tahoma\",11,400,1350 T:0,0,0,0,#000000ff \"0\" 29,75,7,11",
        "RemplitPolygone B:0,#00000020 P:0,1,#00000020 [49,58 49,11 52,9 54,11 54,58]",
        "RemplitPolygone B:0,#ff0000ff P:0,1,#ff0000ff [47,56 47,9 50,7 52,9 52,56]",
        "RemplitEllipse B:0,#9f9f9fff P:0,1,#9f9f9fff 45,45,10,10",
    };
    for (const std::string& l : vAttendues)
        EXPECT_NE(std::find(vLignes.begin(), vLignes.end(), l), vLignes.end()) << l;
    EXPECT_EQ(vLignesJournal(s, "DessineTexte").size(), 6u);
    EXPECT_EQ(vLignesJournal(s, "DessineLigne").size(), 2u + 9u + 40u);
}

// The numbers: every main step on a large dial, twice or five times that on
// a smaller one (against the font's 11 pixels); from 0 to 0.5 (steps of
// 0.1) numbers are integers and 0 is written once.
TEST_F(VueChampJauge, NombresDesGraduations) {
    struct Cas {
        int nCote;
        double dMax;
        std::vector<std::string> vNombres;
    };
    const Cas tab[] = {
        {120, 100, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {100, 100, {"0", "20", "40", "60", "80", "100"}},
        {60, 100, {"0", "50", "100"}},
        {120, 0.5, {"0"}},
        {120, 23, {"0", "5", "10", "15", "20", "23"}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nCote);
        PJauge p = pCadran(c.nCote, c.nCote, CVueChampJaugeCadran_Win32::GRAD_NOMBRES);
        p->SetBorneMax(c.dMax);
        CVueChampJaugeCadran_Win32 v(p.get());
        v.SetModeDessinSansAiguille(1);
        std::vector<std::string> vNombres;
        for (const std::string& l : vLignesJournal(sDessin(v, c.nCote, c.nCote), "DessineTexte")) {
            const size_t a = l.find(" \"", l.find("T:")) + 2;
            vNombres.push_back(l.substr(a, l.find('"', a) - a));
        }
        EXPECT_EQ(vNombres, c.vNombres);
    }
}

// Needle shapes at 0 and 90 degrees (angles 0 to 90, the value at each
// bound), needle only: length 0.85 x 50, tail 0.15 of it, width 5, each
// point truncated; a shape number outside 1..4 is a rectangle. The shadow
// (black, opacity 32, two pixels down and right) comes first, the centre
// circle last.
TEST_F(VueChampJauge, FormesDAiguille) {
    struct Cas {
        int nForme;
        bool bMax;
        const char* pszPoints;
    };
    const Cas tab[] = {
        {1, false, "[43,47 92,50 43,52]"},       {1, true, "[52,43 50,92 47,43]"},
        {9, false, "[43,47 92,47 92,52 43,52]"}, {0, true, "[52,43 52,92 47,92 47,43]"},
        {4, false, "[43,47 92,50 43,52 31,50]"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszPoints);
        PJauge p = pCadran(100, 100, 0);
        p->pclGetStyleJauge()->SetAngles(0, 90);
        p->pclGetStyleJauge()->SetFormeAiguille(c.nForme);
        p->SetJauge(c.bMax ? 100 : 0);
        CVueChampJaugeCadran_Win32 v(p.get());
        v.SetModeDessinQueAiguille(1);
        const std::string s = sDessin(v, 100, 100);
        const auto vPoly = vLignesJournal(s, "RemplitPolygone");
        ASSERT_EQ(vPoly.size(), 2u) << s;
        EXPECT_EQ(vPoly[1], std::string("RemplitPolygone B:0,#ff0000ff P:0,1,#ff0000ff ") + c.pszPoints);
        EXPECT_EQ(vLignesJournal(s).size(), 3u) << s;  // shadow, needle, centre
    }
    PJauge p = pCadran(100, 100, 0);
    p->pclGetStyleJauge()->SetAngles(0, 90);
    p->pclGetStyleJauge()->SetFormeAiguille(1);
    CVueChampJaugeCadran_Win32 v(p.get());
    v.SetModeDessinQueAiguille(1);
    EXPECT_EQ(sDessin(v, 100, 100),
              "RemplitPolygone B:0,#00000020 P:0,1,#00000020 [45,49 94,52 45,54]\n"
              "RemplitPolygone B:0,#ff0000ff P:0,1,#ff0000ff [43,47 92,50 43,52]\n"
              "RemplitEllipse B:0,#9f9f9fff P:0,1,#9f9f9fff 45,45,10,10\n");
}

// The shadow is drawn with the relief off too; the relief shades the
// opaque needle only: its rectangle's two triangles, clipped to the needle,
// from the colour mixed half with white to the colour.
TEST_F(VueChampJauge, OmbreEtRelief) {
    PJauge p = pCadran(100, 100, 0);
    p->pclGetStyleJauge()->SetAngles(0, 90);
    p->pclGetStyleJauge()->SetFormeAiguille(1);
    p->pclGetStyleJauge()->SetReliefAiguille(true);
    CVueChampJaugeCadran_Win32 v(p.get());
    v.SetModeDessinQueAiguille(1);
    EXPECT_EQ(sDessin(v, 100, 100),
              "RemplitPolygone B:0,#00000020 P:0,1,#00000020 [45,49 94,52 45,54]\n"
              "RemplitPolygone B:0,#ff0000ff P:0,1,#ff0000ff [43,47 92,50 43,52]\n"
              "SauveEtat\n"
              "ClipPolygone [43,47 92,50 43,52] 0\n"
              "RemplitTriangleDegrade [43,47 92,47 92,52] [#ff7f7fff #ff7f7fff #ff0000ff] 255\n"
              "RemplitTriangleDegrade [43,47 92,52 43,52] [#ff7f7fff #ff0000ff #ff0000ff] 255\n"
              "RestaureEtat\n"
              "RemplitEllipse B:0,#9f9f9fff P:0,1,#9f9f9fff 45,45,10,10\n");
    // Without the relief the shadow stays and nothing is clipped.
    p->pclGetStyleJauge()->SetReliefAiguille(false);
    const std::string s = sDessin(v, 100, 100);
    EXPECT_EQ(vLignesJournal(s, "RemplitPolygone B:0,#00000020").size(), 1u) << s;
    EXPECT_TRUE(vLignesJournal(s, "ClipPolygone").empty()) << s;
}

// LCD segments from the minimum while below the value, by LCD steps (2 on
// a 60-pixel dial of 0..100), each between the radii 0.9 x 30 and that less
// 0.065 x 30, coloured along the LCD gradient, its edges smoothed by arcs
// (no graduation arcs here); no needle.
TEST_F(VueChampJauge, SegmentsLCD) {
    PJauge p = pCadran(60, 60, 0);
    p->SetModeLCD(true);
    p->SetJauge(4);
    CVueChampJaugeCadran_Win32 v(p.get());
    EXPECT_EQ(sDessin(v, 60, 60),
              "RemplitRectangle B:0,#efefefff P:- 0,0,60,60\n"
              "RemplitPolygone B:0,#cacacaff P:- [-1,60 -1,60 60,60 60,-1 60,-1 60,60]\n"
              "RemplitPolygone B:0,#9f9f9fff P:- [0,59 0,59 0,0 59,0 59,0 0,0]\n"
              "DessineContourEllipse P:0,1,#000000ff 2,2,56,56\n"
              "RemplitPolygone B:0,#00ff00ff P:- [12,48 11,49 9,47 11,46]\n"
              "SauveEtat\n"
              "DessineArc P:0,1,#00ff00ff 5,5,50,50 11,46 12,48\n"
              "DessineArc P:0,1,#00ff00ff 2,2,56,56 8,48 10,50\n"
              "RestaureEtat\n"
              "RemplitPolygone B:0,#05f900ff P:- [11,46 9,47 8,45 9,44]\n"
              "SauveEtat\n"
              "DessineArc P:0,1,#05f900ff 5,5,50,50 9,44 11,46\n"
              "DessineArc P:0,1,#05f900ff 2,2,56,56 7,46 8,48\n"
              "RestaureEtat\n");
    p->SetJauge(5);
    EXPECT_EQ(vLignesJournal(sDessin(v, 60, 60), "RemplitPolygone B:0,#").size(), 2u + 3u);
    p->SetJauge(0);
    EXPECT_EQ(vLignesJournal(sDessin(v, 60, 60), "RemplitPolygone").size(), 2u);
}

// The needle image, turned through "MainIMG" by the needle's angle (-90 at
// 50: the 10 x 4 picture becomes 4 x 10) and centred on the dial; without
// the service, or with an image that does not load, the polygon.
TEST_F(VueChampJauge, ImageDAiguille) {
    PJauge p = pCadran(100, 100, 0);
    p->SetJauge(50);
    CVueChampJaugeCadran_Win32 v(p.get());
    v.SetModeDessinQueAiguille(1);
    p->pclGetStyleJauge()->clGetImageAiguille().SetNomImage(L"aiguille");
    EXPECT_EQ(sDessin(v, 100, 100),
              "DessineImage I:4x10 S:1,1 48,45,4,10\n"
              "RemplitEllipse B:0,#9f9f9fff P:0,1,#9f9f9fff 45,45,10,10\n");

    kvhost::RetireService(kvhost::EFormeService::Proxy, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE);
    const std::string sSans = sDessin(v, 100, 100);
    kvhost::RetireService(kvhost::EFormeService::Proxy, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, false);
    EXPECT_TRUE(vLignesJournal(sSans, "DessineImage").empty()) << sSans;
    EXPECT_EQ(vLignesJournal(sSans, "RemplitPolygone").size(), 2u) << sSans;

    p->pclGetStyleJauge()->clGetImageAiguille().SetNomImage(L"absente");
    const std::string sAbsente = sDessin(v, 100, 100);
    EXPECT_EQ(vLignesJournal(sAbsente, "RemplitPolygone").size(), 2u) << sAbsente;
}

// The centre circle: the factor times the radius (0.1 x 50 = 5); a style
// older than the factor takes it from its radius in pixels, or from the
// size of its centre image, which is drawn stretched in the square of side
// that diameter.
TEST_F(VueChampJauge, CercleCentral) {
    PJauge p = pCadran(100, 100, 0);
    CStyleJauge& clStyle = *p->pclGetStyleJauge();
    CVueChampJaugeCadran_Win32 v(p.get());
    v.SetModeDessinQueAiguille(1);
    clStyle.SetFacteurRayonCentre(CStyleJauge::dFACTEUR_RAYON_CENTRE_ABSENT);
    clStyle.SetRayonCentreAncien(10);
    EXPECT_EQ(vLignesJournal(sDessin(v, 100, 100), "RemplitEllipse"),
              std::vector<std::string>{"RemplitEllipse B:0,#9f9f9fff P:0,1,#9f9f9fff 40,40,20,20"});
    EXPECT_DOUBLE_EQ(clStyle.dGetFacteurRayonCentreLu(), 0.2);
    clStyle.SetFacteurRayonCentre(CStyleJauge::dFACTEUR_RAYON_CENTRE_ABSENT);
    clStyle.clGetImageCentre().SetNomImage(L"centre");
    EXPECT_EQ(vLignesJournal(sDessin(v, 100, 100), "DessineImage"),
              std::vector<std::string>{"DessineImage I:10x4 S:3,1 45,45,10,10"});
}

// The dial's background image, clipped to the ellipse just outside the
// radius, and its overlay image over the client rectangle in place of the
// dial frame's circle.
TEST_F(VueChampJauge, FondDuCadran) {
    PJauge p = pCadran(100, 100, 0);
    CStyleJauge& clStyle = *p->pclGetStyleJauge();
    clStyle.clGetCadreJauge().SetStyle(CADRE_AUCUN);
    CVueChampJaugeCadran_Win32 v(p.get());
    v.SetModeDessinSansAiguille(1);
    clStyle.clGetImageFondCadran().SetNomImage(L"fond");
    const std::string sFond =
        "SauveEtat\n"
        "ClipEllipse -2,-2,105,105 0\n"
        "DessineImage I:10x4 S:2097158,1 0,0,100,100\n"
        "RestaureEtat\n";
    EXPECT_EQ(sDessin(v, 100, 100), sFond + "DessineContourEllipse P:0,1,#000000ff 2,2,96,96\n");
    clStyle.clGetImageSurCadran().SetNomImage(L"dessus");
    EXPECT_EQ(sDessin(v, 100, 100), sFond + "DessineImage I:10x4 S:2097158,1 0,0,100,100\n");
}

// Whether two values put the needle's tip on the same pixel of the radius.
TEST_F(VueChampJauge, MemeRendu) {
    PJauge p = pCadran(100, 100, 0);
    CVueChampJaugeCadran_Win32 v(p.get());
    EXPECT_TRUE(v.bValeurMemeRendu(50, 50));
    EXPECT_TRUE(v.bValeurMemeRendu(50, 50.1));
    EXPECT_FALSE(v.bValeurMemeRendu(50, 52));
    EXPECT_TRUE(v.bValeurMemeRendu(100, 250));  // both at the maximum angle
}

// ---------------------------------------------------------------------------
// The control's views

// Views of kinds 1, 3, 5 and 7: the bar view for a bar, the dial view for a
// dial; none for the others, nor for a kind that no view draws.
TEST_F(VueChampJauge, VuesDuControle) {
    PJauge p = pJauge(100, 20);
    for (int n = 0; n < 8; ++n) {
        std::unique_ptr<CVueBase> pVue(p->vpclCreateVue(n));
        auto* pclBarre = dynamic_cast<CVueChampJaugeBarre_Win32*>(pVue.get());
        EXPECT_EQ(pclBarre != nullptr, n % 2 == 1) << n;
        if (pclBarre) {
            EXPECT_EQ(pclBarre->vpclGetVueChampJaugeCadran_Win32(), nullptr);
            EXPECT_EQ(pclBarre->vpiGetVueChampJauge(), static_cast<IVueChampJauge*>(pclBarre));
            EXPECT_TRUE(pclBarre->vbForceWsExLayoutRTL());
        }
    }
    EXPECT_EQ(p->pclGetVueChampJaugeBarre_Win32(), nullptr);
    p->SetTypeJauge(CChampJauge::TYPE_CADRAN);
    std::unique_ptr<CVueBase> pVue(p->vpclCreateVue(3));
    auto* pclCadran = dynamic_cast<CVueChampJaugeCadran_Win32*>(pVue.get());
    ASSERT_NE(pclCadran, nullptr);
    EXPECT_EQ(pclCadran->vpclGetVueChampJaugeCadran_Win32(), pclCadran);
    EXPECT_FALSE(pclCadran->vbForceWsExLayoutRTL());
    EXPECT_TRUE(pclCadran->vbUtilisePeintre());
    EXPECT_TRUE(pclCadran->vbDessinAvecGDIPlus());
    EXPECT_TRUE(pclCadran->_vbPropVisuelle(165));
    EXPECT_TRUE(pclCadran->_vbPropVisuelle(16));
    EXPECT_FALSE(pclCadran->_vbPropVisuelle(4));
}

// The dial view answers the control's look test and holds its drawing
// modes; without a dial view every change counts and the modes are lost.
TEST_F(VueChampJauge, ControleEtVueCadran) {
    PJauge p = pCadran(100, 100, 0);
    p->SetJauge(50);
    EXPECT_TRUE(p->bValeurChangeAspect(50.1));
    p->vSetModeDessinQueAiguille(1);
    EXPECT_FALSE(p->vbGetModeDessinQueAiguille());
}

// On screen (raster painter): the bar view draws the live widget, and
// TypeJauge gives the widget the dial view in its place (the old view is
// freed, the widget keeps painting); the dial view answers the look test
// and takes the drawing modes. Both looks against reference images.
TEST(VueChampJaugeEcran, BarrePuisCadran) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    QWidget clParent;
    clParent.resize(160, 120);
    const auto Grab = [](CChampJauge& c, int w, int h) {
        c.SetSize(w, h);
        // A hidden widget gets no resize event: the frame follows here.
        c.UpdateGeometry(0, 0);
        return c.pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };

    PJauge p = pJauge(120, 24, true);
    p->SetSizeInitiale(120, 24);
    p->SetJauge(40);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    auto* pDispatcher = dynamic_cast<CQTDispatcher<QWidget>*>(p->pGetFenetre());
    ASSERT_NE(pDispatcher, nullptr);
    CVueChampJaugeBarre_Win32* pclBarre = p->pclGetVueChampJaugeBarre_Win32();
    ASSERT_NE(pclBarre, nullptr);
    EXPECT_EQ(pclBarre->vpclGetVueChampJaugeCadran_Win32(), nullptr);
    EXPECT_EQ(pDispatcher->pclGetVue(), pclBarre);
    const QImage imageBarre = Grab(*p, 120, 24);
    ASSERT_EQ(imageBarre.size(), QSize(120, 24));
    if (kvchampessai::bCompareAuGoldenDans(imageBarre, KV_GOLDEN_CONTROLES_PATH, "jauge_barre.png")) {
        // The bar over 40 % of the width, the frame's background after it.
        EXPECT_NE(imageBarre.pixel(20, 12), imageBarre.pixel(100, 12));
        EXPECT_EQ(imageBarre.pixel(20, 12), imageBarre.pixel(40, 12));
        EXPECT_EQ(imageBarre.pixel(60, 12), imageBarre.pixel(100, 12));
    }

    p->pclGetStyleJauge()->SetFlagsGraduation(0x3B);
    CAny a;
    SetCAnyEntier(&a, 1);
    p->xSet_PropTypeJauge(a, nullptr);
    CVueChampJaugeBarre_Win32* pclVue = p->pclGetVueChampJaugeBarre_Win32();
    ASSERT_NE(pclVue, nullptr);
    CVueChampJaugeCadran_Win32* pclCadran = pclVue->vpclGetVueChampJaugeCadran_Win32();
    ASSERT_NE(pclCadran, nullptr);
    EXPECT_EQ(pDispatcher->pclGetVue(), pclCadran);
    const QImage imageCadran = Grab(*p, 100, 100);
    ASSERT_EQ(imageCadran.size(), QSize(100, 100));
    if (kvchampessai::bCompareAuGoldenDans(imageCadran, KV_GOLDEN_CONTROLES_PATH, "jauge_cadran.png")) {
        // The needle at 40 % (-117 degrees) passes through (39, 28); the
        // dial's centre is the centre circle's grey.
        const QRgb rgb = imageCadran.pixel(39, 28);
        EXPECT_GT(qRed(rgb), 200) << std::hex << rgb;
        EXPECT_LT(qGreen(rgb), 100) << std::hex << rgb;
    }
    EXPECT_FALSE(p->bValeurChangeAspect(40.05));  // the tip stays on (27, 5)
    EXPECT_TRUE(p->bValeurChangeAspect(60));
    p->vSetModeDessinQueAiguille(1);
    EXPECT_TRUE(p->vbGetModeDessinQueAiguille());
    EXPECT_TRUE(pclCadran->bGetModeDessinQueAiguille());
    p->vSetModeDessinSansAiguille(1);
    EXPECT_TRUE(pclCadran->bGetModeDessinSansAiguille());

    SetCAnyEntier(&a, 0);
    p->xSet_PropTypeJauge(a, nullptr);
    ASSERT_NE(p->pclGetVueChampJaugeBarre_Win32(), nullptr);
    EXPECT_EQ(p->pclGetVueChampJaugeBarre_Win32()->vpclGetVueChampJaugeCadran_Win32(), nullptr);
    EXPECT_EQ(pDispatcher->pclGetVue(), p->pclGetVueChampJaugeBarre_Win32());
    EXPECT_EQ(Grab(*p, 120, 24), imageBarre);
}

}  // namespace essai_vue_champjauge
