// The scroll bar's view: the layout it writes into the bar (arrow size from
// the thickness, thumb kept between the buttons, page zones) as the bar's
// hit testing reads it, the arrow glyph's lines worked by hand, the pressed
// and greyed looks read from the recording painter's journal, the glyphs
// of a seven-part image, and one raster picture of a live bar against a
// reference image.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/VueChampAscenseur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleAscenseur.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServicesModuleTest.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_champascenseur {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

struct Lache {
    void operator()(CAscenseur* p) const { p->nRelease(); }
};
using PAscenseur = std::unique_ptr<CAscenseur, Lache>;

// A bar of w x h, range 0..100, page 10, at position 0, with plain colours
// the journals can name: track green, arrows red, button edges blue/black.
PAscenseur pBarre(int w, int h, bool bVertical) {
    PAscenseur p(new CAscenseur(bVertical ? 1 : 0));
    EXPECT_EQ(p->hResInit(), 0);
    p->SetSize(w, h);
    p->SetRange(0, 100, 10);
    p->SetPos(0);
    CStyleAscenseur& s = *p->pclGetStyleAscenseur();
    s.clGetCadreFond().SetCouleurFond(CCouleur(0x0000FF00u));
    s.SetCouleurFleche(CCouleur(0x000000FFu));
    for (CCadre* pcl : {&s.clGetCadreFleche1(), &s.clGetCadreFleche2()}) {
        pcl->SetStyle(CADRE_3D_RELIEF);
        pcl->SetCouleurs(CCouleur(0x00FF0000u), CCouleur(0x00000000u));
    }
    return p;
}

using kvessai::vLignesJournal;

class VueChampAscenseur : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        CFixturePeintre::SetUp();
    }
    static std::string sDessin(CVueChampAscenseur& v, int w, int h) {
        return sJournalDessin(w, h, [&](CInfoDessin& c) { v.vDessinClientAt(c); });
    }
    // The lines of that colour (as the journal writes it).
    static std::vector<std::string> vLignesCouleur(const std::string& s, const char* pszCouleur) {
        std::vector<std::string> v;
        for (const std::string& l : vLignesJournal(s, "DessineLigne"))
            if (l.find(pszCouleur) != std::string::npos) v.push_back(l);
        return v;
    }
};

// ---------------------------------------------------------------------------
// Layout

// The arrow size follows the thickness (20): a vertical bar uses half its
// height only when the thickness does not fit in it, a horizontal one when
// twice the thickness does not fit in its width. The thumb starts after the
// minus button, the page zones lie around it, the hit zones agree.
TEST_F(VueChampAscenseur, TailleDesFleches) {
    struct Cas {
        int w, h;
        bool bVertical;
        int nFleche;
    };
    const Cas tab[] = {
        {20, 30, true, 20}, {30, 20, false, 15}, {20, 16, true, 8}, {20, 200, true, 20}, {41, 20, false, 20},
        {40, 20, false, 20}, {39, 20, false, 19},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        PAscenseur p = pBarre(c.w, c.h, c.bVertical);
        CVueChampAscenseur v(p.get());
        v.UpdateGeometry();
        EXPECT_EQ(p->nGetHauteurBouton(), c.nFleche);
        EXPECT_EQ(p->nGetTypeFlecheMoins(), c.bVertical ? 0 : 1);
        EXPECT_EQ(p->nGetTypeFlechePlus(), c.bVertical ? 2 : 3);
        const CStyleAscenseur& s = *p->pclGetStyleAscenseur();
        const tagRECT rMoins = s.clGetCadreFleche1().stGetRect(), rPlus = s.clGetCadreFleche2().stGetRect();
        const int L = c.bVertical ? c.h : c.w;
        EXPECT_EQ(c.bVertical ? rMoins.bottom : rMoins.right, c.nFleche);
        EXPECT_EQ(c.bVertical ? rPlus.top : rPlus.left, L - c.nFleche);
    }
    // A long bar: the zones in order along the axis, and the hit testing
    // reading them.
    PAscenseur p = pBarre(20, 200, true);
    p->SetPos(50);
    CVueChampAscenseur v(p.get());
    v.UpdateGeometry();
    const int t = p->nGetPosPouce(), n = p->nGetTaillePouce();
    const tagRECT rAvant = p->rGetRectPageAvant(), rApres = p->rGetRectPageApres();
    EXPECT_EQ(rAvant.top, 20);
    EXPECT_EQ(rAvant.bottom, t);
    EXPECT_EQ(rApres.top, t + n);
    EXPECT_EQ(rApres.bottom, 180);
    EXPECT_EQ(p->eGetHitPoint(10, 19), CAscenseur::ZONE_FLECHE_MOINS);
    EXPECT_EQ(p->eGetHitPoint(10, 181), CAscenseur::ZONE_FLECHE_PLUS);
    EXPECT_EQ(p->eGetHitPoint(10, t - 1), CAscenseur::ZONE_PAGE_AVANT);
    EXPECT_EQ(p->eGetHitPoint(10, t + n / 2), CAscenseur::ZONE_POUCE);
    EXPECT_EQ(p->eGetHitPoint(10, t + n + 1), CAscenseur::ZONE_PAGE_APRES);
}

// ---------------------------------------------------------------------------
// Arrow glyph

// Line counts with a border of 4: m = min(w, 2h) of the inner size for the
// up and down arrows, min(2w, h) for the side ones; 2 lines for m = 2, 4
// above 8, else (m + 1) / 2 and at least 1.
TEST_F(VueChampAscenseur, LignesDesFleches) {
    struct Cas {
        int w, h, nType, nLignes;
    };
    const Cas tab[] = {{16, 16, 0, 4}, {12, 8, 0, 1}, {40, 40, 0, 4}, {10, 10, 0, 2}, {9, 9, 0, 1},
                       {14, 14, 2, 3}, {16, 16, 1, 4}, {16, 8, 3, 1}, {16, 10, 0, 2}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " kind " + std::to_string(c.nType));
        const tagRECT r{0, 0, c.w, c.h};
        EXPECT_EQ(CVueChampAscenseur::snNbLignesFleche(r, c.nType, 4), c.nLignes);
        const std::string s = sJournalDessin(60, 60, [&](CInfoDessin& ci) {
            CVueChampAscenseur::sDrawArrowColor(ci, r, c.nType, 4, CCouleur(0x000000FFu), false);
        });
        EXPECT_EQ(vLignesJournal(s, "DessineLigne").size(), static_cast<size_t>(c.nLignes)) << s;
    }
    // The up arrow in 16 x 16 worked by hand: centre (8, 8), lines from
    // y = (16 - 4) / 2 = 6, each one pixel wider on both sides; the down
    // arrow from y = (4 + 16) / 2 - 1 = 9 upwards; shifted, all by (1, 1).
    const std::string sHaut = sJournalDessin(40, 40, [](CInfoDessin& ci) {
        CVueChampAscenseur::sDrawArrowColor(ci, tagRECT{0, 0, 16, 16}, 0, 4, CCouleur(0x000000FFu), false);
    });
    EXPECT_EQ(vLignesJournal(sHaut, "DessineLigne"),
              (std::vector<std::string>{"DessineLigne P:0,1,#ff0000ff 7,6 8,6", "DessineLigne P:0,1,#ff0000ff 6,7 9,7",
                                        "DessineLigne P:0,1,#ff0000ff 5,8 10,8",
                                        "DessineLigne P:0,1,#ff0000ff 4,9 11,9"}));
    const std::string sBas = sJournalDessin(40, 40, [](CInfoDessin& ci) {
        CVueChampAscenseur::sDrawArrowColor(ci, tagRECT{0, 0, 16, 16}, 2, 4, CCouleur(0x000000FFu), true);
    });
    EXPECT_EQ(vLignesJournal(sBas, "DessineLigne"),
              (std::vector<std::string>{"DessineLigne P:0,1,#ff0000ff 8,10 9,10", "DessineLigne P:0,1,#ff0000ff 7,9 10,9",
                                        "DessineLigne P:0,1,#ff0000ff 6,8 11,8",
                                        "DessineLigne P:0,1,#ff0000ff 5,7 12,7"}));
}

// ---------------------------------------------------------------------------
// Looks

// The minus arrow held down under the pointer: its frame drawn pressed (a
// line frame in the second colour) and its arrow one pixel lower and to the
// right; the plus button keeps its look.
TEST_F(VueChampAscenseur, FlechePressee) {
    PAscenseur p = pBarre(20, 100, true);
    CVueChampAscenseur v(p.get());
    v.UpdateGeometry();
    const std::string sRepos = sDessin(v, 20, 100);
    p->SetPositionSouris(10, 5);
    p->SetModeClic(CAscenseur::CLIC_FLECHE_MOINS);
    const std::string sPresse = sDessin(v, 20, 100);
    const auto vRepos = vLignesCouleur(sRepos, "#ff0000ff"), vPresse = vLignesCouleur(sPresse, "#ff0000ff");
    ASSERT_EQ(vRepos.size(), 8u) << sRepos;
    ASSERT_EQ(vPresse.size(), 8u) << sPresse;
    // The minus arrow (the first four lines): 20 x 20 button, centre (10, 10).
    EXPECT_EQ(vRepos[0], "DessineLigne P:0,1,#ff0000ff 9,8 10,8");
    EXPECT_EQ(vPresse[0], "DessineLigne P:0,1,#ff0000ff 10,9 11,9");
    EXPECT_EQ(vPresse[3], "DessineLigne P:0,1,#ff0000ff 7,12 14,12");
    for (size_t i = 4; i < 8; ++i) EXPECT_EQ(vRepos[i], vPresse[i]);
    // The pressed frame: its edges all in the second colour (black); the
    // resting frame shows its blue light edge.
    const std::string sCadreRepos = sRepos.substr(0, sRepos.find("#ff0000ff"));
    const std::string sCadrePresse = sPresse.substr(0, sPresse.find("#ff0000ff"));
    EXPECT_NE(sCadreRepos.find("#0000ffff"), std::string::npos) << sCadreRepos;
    EXPECT_EQ(sCadrePresse.find("#0000ffff"), std::string::npos) << sCadrePresse;
    // The frame is given back its look.
    EXPECT_EQ(p->pclGetStyleAscenseur()->clGetCadreFleche1().eGetStyle(), CADRE_3D_RELIEF);
}

// A greyed bar with a plain style: the thumb's place filled with the
// track's colour and no thumb drawn; each arrow embossed, first in the
// light edge (blue) one pixel lower and to the right, then in the dark edge
// (black) in place, never in the arrow colour.
TEST_F(VueChampAscenseur, BarreGrisee) {
    PAscenseur p = pBarre(20, 100, true);
    CStyleAscenseur& s = *p->pclGetStyleAscenseur();
    s.clGetCadrePouce().SetStyle(CADRE_FOND);
    s.clGetCadrePouce().SetCouleurFond(CCouleur(0x00808080u));
    CVueChampAscenseur v(p.get());
    v.UpdateGeometry();
    const std::string sActif = sDessin(v, 20, 100);
    p->SetState(CFenCommun::FEN_GRISE);
    const std::string s2 = sDessin(v, 20, 100);
    const tagRECT rPouce = s.clGetCadrePouce().stGetRect();
    const std::string sPouce = std::to_string(rPouce.left) + "," + std::to_string(rPouce.top) + "," +
                               std::to_string(rPouce.right - rPouce.left) + "," +
                               std::to_string(rPouce.bottom - rPouce.top);
    EXPECT_NE(s2.find("RemplitRectangle B:0,#00ff00ff P:- " + sPouce), std::string::npos) << s2;
    EXPECT_EQ(s2.find("#808080ff"), std::string::npos) << s2;
    EXPECT_NE(sActif.find("#808080ff"), std::string::npos) << sActif;
    EXPECT_TRUE(vLignesCouleur(s2, "#ff0000ff").empty()) << s2;
    const auto vClair = vLignesCouleur(s2, "DessineLigne P:0,1,#0000ffff"),
               vFonce = vLignesCouleur(s2, "DessineLigne P:0,1,#000000ff");
    EXPECT_NE(std::find(vClair.begin(), vClair.end(), "DessineLigne P:0,1,#0000ffff 10,9 11,9"), vClair.end()) << s2;
    EXPECT_NE(std::find(vFonce.begin(), vFonce.end(), "DessineLigne P:0,1,#000000ff 9,8 10,8"), vFonce.end()) << s2;
}

// A live bar, raster back end: track, both buttons with their arrows, the
// thumb a third down.
TEST_F(VueChampAscenseur, ImageBarre) {
    auto pParent = std::make_unique<QWidget>();
    PAscenseur p = pBarre(20, 120, true);
    m_api.pfnSetRendu(0);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pParent.get()), 1, nullptr, nullptr));
    p->SetSize(20, 120);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->nGetHauteurBouton(), 20);
    // A new position moves the thumb's frame and the page zones with it.
    p->SetPos(33);
    const tagRECT rPouce = p->pclGetStyleAscenseur()->clGetCadrePouce().stGetRect();
    EXPECT_EQ(rPouce.top, p->nGetPosPouce());
    EXPECT_GT(rPouce.top, 20);
    EXPECT_EQ(p->rGetRectPageAvant().bottom, rPouce.top);
    EXPECT_EQ(p->rGetRectPageApres().top, rPouce.bottom);
    const QImage image = p->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, "ascenseur_vertical.png");
    p->vDestruitChampSystemeGenerique();
}

// ---------------------------------------------------------------------------
// Seven-part image

// A live vertical bar skinned by a 32 x 240 image (cells of 8 x 30, glyphs
// of 5 x 20 from y = 180), a file loaded by name through the frames' image
// hook the window part installs (the control's own loading: without a
// virtual machine, the application object reads the file): the arrow
// piece, taller than twice its width, gives the arrow size 30; each arrow
// glyph is cut at the picture of its state (0 at rest, 1 pressed under the
// pointer, 3 greyed).
TEST_F(VueChampAscenseur, SeptParties) {
    const bool bExeAvant = gpclExe != nullptr;
    if (!bExeAvant) gpclExe = new CExe();
    gpclExe->GivLibShop(kvhost::LibShop());
    const std::string sChemin = ::testing::TempDir() + "ascenseur-32x240.png";
    QImage image(32, 240, QImage::Format_ARGB32);
    image.fill(0xFF336699u);
    ASSERT_TRUE(image.save(QString::fromStdString(sChemin), "PNG"));
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    auto pParent = std::make_unique<QWidget>();
    PAscenseur p = pBarre(20, 120, true);
    p->pclGetStyleAscenseur()->SetNomImage7PartiesV(wChemin.c_str());
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pParent.get()), 1, nullptr, nullptr));
    p->SetSize(20, 120);
    p->UpdateGeometry(0, 0);
    auto* pclVue = dynamic_cast<CVueChampAscenseur*>(p->pclGetVue());
    ASSERT_NE(pclVue, nullptr);
    EXPECT_TRUE(p->_bMode7Parties());
    EXPECT_EQ(p->nGetHauteurBouton(), 30);
    // The glyph sources: "DessineImagePartie I:wxh style x,y,cx,cy ...".
    auto Glyphes = [&](const std::string& s) {
        std::vector<std::string> v;
        for (const std::string& l : vLignesJournal(s, "DessineImagePartie"))
            if (l.find(",180,5,20") != std::string::npos || l.find(",200,5,20") != std::string::npos) v.push_back(l);
        return v;
    };
    const auto vRepos = Glyphes(sDessin(*pclVue, 20, 120));
    ASSERT_EQ(vRepos.size(), 2u) << sDessin(*pclVue, 20, 120);
    EXPECT_NE(vRepos[0].find(" 0,180,5,20 "), std::string::npos) << vRepos[0];
    EXPECT_NE(vRepos[1].find(" 0,200,5,20 "), std::string::npos) << vRepos[1];
    p->SetPositionSouris(10, 5);
    p->SetModeClic(CAscenseur::CLIC_FLECHE_MOINS);
    const auto vPresse = Glyphes(sDessin(*pclVue, 20, 120));
    ASSERT_EQ(vPresse.size(), 2u);
    EXPECT_NE(vPresse[0].find(" 5,180,5,20 "), std::string::npos) << vPresse[0];
    EXPECT_NE(vPresse[1].find(" 0,200,5,20 "), std::string::npos) << vPresse[1];
    p->SetModeClic(CAscenseur::CLIC_AUCUN);
    p->SetState(CFenCommun::FEN_GRISE);
    const auto vGrise = Glyphes(sDessin(*pclVue, 20, 120));
    ASSERT_EQ(vGrise.size(), 2u);
    EXPECT_NE(vGrise[0].find(" 15,180,5,20 "), std::string::npos) << vGrise[0];
    p->vDestruitChampSystemeGenerique();
    std::remove(sChemin.c_str());
    if (!bExeAvant && gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
}

}  // namespace essai_vue_champascenseur
