// The tab view: where the walk puts each button in the four orientations,
// the hit test, what each state draws (read from the recording painter's
// journal), and one reference image of a tab control per orientation (no
// text in them). The button widths and lines are set on the panes as the
// layout would leave them.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/controles/VueChampOnglet.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/VueBase.h"
#include "gui/habillage/Cadre.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServicesModuleTest.h"

#include "gui/champ/tests/GoldenEssai.h"

namespace test_vue_champ_onglet {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A tab control whose focus and button mode the test sets; its button
// widths and lines are the ones the test puts on the panes.
class COngletVueEssai : public CChampOnglet {
public:
    bool bIHaveFocus() override { return m_bFocus; }
    bool bGrandePoliceOuZoom() override { return m_bGrandePolice; }
    bool m_bGrandePolice = false;
    void vUpdateLargeurBouton() override {
        int nLignes = 1;
        for (int i = 0; i < m_nNbVolet; ++i)
            if (CVoletOnglet* p = pclGetVoletOnglet(i)) nLignes = std::max(nLignes, p->nGetLigne() + 1);
        m_nNbLigneBouton = nLignes;
        m_nExtentZoneBouton = _nvGetDimentionBouton() * nLignes;
    }
    void PoseModeBouton(int n) { m_eModeBoutonOglet = n; }
    bool m_bFocus = false;
};

class CFenVueEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

std::vector<std::string> Lignes(const std::string& s, const char* pszDebut) {
    return kvessai::vLignesJournal(s, pszDebut);
}

std::string sRect(const tagRECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class VueChampOnglet : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CFixturePeintre::SetUp();
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_pclOnglet = new COngletVueEssai();
        ASSERT_EQ(m_pclOnglet->hResInit(), 0);
        m_pclOnglet->SetFenetrePrincipale(&m_clFen);
        ASSERT_NE(m_pclOnglet->pclGetStyleOnglet(), nullptr);
        m_pclVue = new CVueChampOnglet(m_pclOnglet);
    }
    void TearDown() override {
        delete m_pclVue;
        m_pclOnglet->nRelease();
        CFixturePeintre::TearDown();
    }
    // Panes of those button widths and lines (captions empty), pane nActif
    // active, the control w x h with the buttons on side ePos.
    void Prepare(int w, int h, int ePos, const std::vector<std::pair<int, int>>& vBoutons, int nActif) {
        m_pclOnglet->SetSizeInitialeDirectAPI(w, h);
        m_pclOnglet->SetPosBouton(ePos);
        for (size_t i = 0; i < vBoutons.size(); ++i) {
            CVoletBase* p = m_pclOnglet->AjouteVolet(L"");
            ASSERT_NE(p, nullptr);
            ASSERT_NE(p->pclCastToVoletOnglet(), nullptr);
        }
        Largeurs(vBoutons);
        m_pclOnglet->vSetVoletActif(nActif, CChampOnglet::CAUSE_PROGRAMME);
        Largeurs(vBoutons);
    }
    void Largeurs(const std::vector<std::pair<int, int>>& vBoutons) {
        for (size_t i = 0; i < vBoutons.size(); ++i) {
            CVoletOnglet* p = pclVolet(static_cast<int>(i));
            p->SetLargeurBouton(vBoutons[i].first, false);
            p->SetLigne(vBoutons[i].second);
        }
    }
    CVoletOnglet* pclVolet(int i) {
        CVoletBase* p = m_pclOnglet->pclGetVoletBase(i);
        return p ? p->pclCastToVoletOnglet() : nullptr;
    }
    std::string sRectBouton(int i) {
        tagRECT r{0, 0, 0, 0};
        if (!m_pclVue->bGetRectBouton(i, &r)) return "none";
        return sRect(r);
    }
    std::string sJournal(int w, int h) {
        return sJournalDessin(w, h, [&](CInfoDessin& clInfo) { m_pclVue->vDessinClientAt(clInfo); });
    }
    static void SetProp(CVoletOnglet* p, void (CVoletOnglet::*pfn)(const CAny&, const STProp*), int32_t n) {
        CAny cl;
        SetCAnyEntier(&cl, n);
        (p->*pfn)(cl, nullptr);
    }

    CFenVueEssai m_clFen;
    COngletVueEssai* m_pclOnglet = nullptr;
    CVueChampOnglet* m_pclVue = nullptr;
};

// ---------------------------------------------------------------------------
// The walk

// Button height D = 20 and grow G = 2 at the default resolution: on top,
// inactive buttons span 2..22, the active one 0..24 standing over the pane
// frame that starts at 22; the other sides follow.
TEST_F(VueChampOnglet, RectanglesDesBoutonsParOrientation) {
    struct Cas {
        int ePos;
        const char* apszRects[3];
        const char* pszCadre;
    };
    const Cas cas[] = {
        {POSBTN_HAUT, {"2,2,52,22", "50,0,114,24", "112,2,152,22"}, "0,22,200,120"},
        {POSBTN_BAS, {"2,98,52,118", "50,96,114,120", "112,98,152,118"}, "0,0,200,98"},
        {POSBTN_GAUCHE, {"2,2,22,52", "0,50,24,114", "2,112,22,152"}, "22,0,200,160"},
        {POSBTN_DROITE, {"178,2,198,52", "176,50,200,114", "178,112,198,152"}, "0,0,178,160"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ePos);
        m_pclOnglet->SupprimeToutVolet();
        const bool bVertical = c.ePos >= POSBTN_GAUCHE;
        Prepare(200, bVertical ? 160 : 120, c.ePos, {{50, 0}, {60, 0}, {40, 0}}, 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sRectBouton(i), c.apszRects[i]) << i;
        STDispositionOnglet st;
        m_pclVue->vLitDisposition(&st);
        EXPECT_EQ(sRect(st.rCadreVolet), c.pszCadre);
    }
}

// A hidden pane leaves no gap; a second line starts again at G; an
// invalid index has no rectangle.
TEST_F(VueChampOnglet, PanneauCacheEtLignes) {
    Prepare(200, 120, POSBTN_HAUT, {{50, 0}, {60, 0}, {40, 0}, {30, 1}}, 3);
    SetProp(pclVolet(1), &CVoletOnglet::xSet_PropVisible, 0);
    Largeurs({{50, 0}, {60, 0}, {40, 0}, {30, 1}});
    EXPECT_EQ(sRectBouton(1), "none");
    EXPECT_EQ(sRectBouton(2), "52,2,92,22");
    // The active pane is on line 1 (the line next to the panes), inflated.
    EXPECT_EQ(sRectBouton(3), "0,20,34,44");
    EXPECT_EQ(sRectBouton(7), "none");
    EXPECT_EQ(sRectBouton(-1), "none");
}

// The hit test counts the active button with its inflated rectangle.
TEST_F(VueChampOnglet, BoutonSousLePoint) {
    Prepare(200, 120, POSBTN_HAUT, {{50, 0}, {60, 0}, {40, 0}}, 1);
    const struct {
        int x, y, nAttendu;
    } cas[] = {
        {10, 10, 0}, {51, 10, 0}, {51, 1, 1},  // above pane 0's top edge: the active one
        {113, 10, 1}, {114, 10, 2}, {151, 21, 2}, {152, 10, -1}, {10, 0, -1}, {10, 60, -1},
    };
    for (const auto& c : cas) EXPECT_EQ(m_pclVue->nGetBoutonSousPoint(c.x, c.y), c.nAttendu) << c.x << "," << c.y;
}

// The caption rectangle a measuring walk gives back (nothing drawn): the
// button less 4 at left and top, and by orientation less 2 at the right
// (top), 4 at the bottom (left), 4 at both (bottom, right); the active
// button's moves by -G/2 when the inactive captions are centred.
TEST_F(VueChampOnglet, RectangleDuLibelle) {
    const struct {
        int ePos, nBouton;
        bool bCentre;
        const char* pszAttendu;
    } cas[] = {
        {POSBTN_HAUT, 0, false, "6,6,50,22"},      {POSBTN_BAS, 0, false, "6,102,48,114"},
        {POSBTN_GAUCHE, 0, false, "6,6,22,48"},    {POSBTN_DROITE, 0, false, "182,6,194,48"},
        {POSBTN_HAUT, 1, false, "54,4,116,24"},    {POSBTN_HAUT, 1, true, "53,3,115,23"},
        {POSBTN_HAUT, 0, true, "6,6,50,22"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszAttendu);
        m_pclOnglet->SupprimeToutVolet();
        Prepare(200, c.ePos >= POSBTN_GAUCHE ? 160 : 120, c.ePos, {{50, 0}, {64, 0}}, 1);
        m_pclOnglet->pclGetStyleOnglet()->clGetLibelleInactif().SetAlign(static_cast<EVAlign>(-1),
                                                                        c.bCentre ? HALIGN_CENTRE : HALIGN_GAUCHE);
        tagRECT r{0, 0, 0, 0};
        const std::string sJ = sJournalDessin(200, 160, [&](CInfoDessin& clInfo) {
            EXPECT_EQ(m_pclVue->nParcourtBouton(clInfo, 0, 0, CVueChampOnglet::PARCOURT_MESURE_TEXTE, c.nBouton, 0, &r),
                      c.nBouton);
        });
        EXPECT_EQ(sRect(r), c.pszAttendu);
        EXPECT_TRUE(Lignes(sJ, "Dessine").empty()) << sJ;
    }
}

TEST(VueChampOngletSansChamp, RienNeSeFait) {
    CVueChampOnglet clVue(nullptr);
    EXPECT_EQ(clVue.nGetBoutonSousPoint(5, 5), -1);
    tagRECT r{1, 2, 3, 4};
    EXPECT_FALSE(clVue.bGetRectBouton(0, &r));
    CInfoDessin clInfo(static_cast<void*>(nullptr));
    clVue.vDessinClientAt(clInfo);
}

// ---------------------------------------------------------------------------
// What each state draws

// Mode 2 draws the pane frame and no button.
TEST_F(VueChampOnglet, ModeSansBouton) {
    Prepare(200, 120, POSBTN_HAUT, {{50, 0}, {60, 0}}, 0);
    const std::string sAvecBoutons = sJournal(200, 120);
    m_pclOnglet->PoseModeBouton(2);
    const std::string sCadre =
        sJournalDessin(200, 120, [&](CInfoDessin& clInfo) { m_pclVue->vDessinCadrevolets(clInfo); });
    EXPECT_FALSE(sCadre.empty());
    EXPECT_EQ(sJournal(200, 120), sCadre);
    EXPECT_NE(sAvecBoutons, sCadre);
}

// The active pane's own background colour is used for its button and the
// pane frame only; the shared style keeps its colours for the other buttons.
TEST_F(VueChampOnglet, CouleurDeFondDuPanneauActif) {
    Prepare(200, 120, POSBTN_HAUT, {{50, 0}, {60, 0}}, 0);
    CStyleOnglet& clStyle = *m_pclOnglet->pclGetStyleOnglet();
    const uint32_t nActifAvant = clStyle.clGetCadreBtnOnglet().clGetCouleurActif().nGetValeur();
    const uint32_t nFondAvant = clStyle.clGetCadreBtnOnglet().clGetCouleurFond().nGetValeur();
    const uint32_t nCadreAvant = clStyle.clGetCadreBas().clGetCouleurFond().nGetValeur();
    const std::string sSans = sJournal(200, 120);
    EXPECT_EQ(sSans.find("123456"), std::string::npos);
    SetProp(pclVolet(0), &CVoletOnglet::xSet_PropCouleurFond, 0x563412);  // BGR in the property
    SetProp(pclVolet(1), &CVoletOnglet::xSet_PropCouleurFond, 0x563412);
    const std::string sAvec = sJournal(200, 120);
    EXPECT_NE(sAvec, sSans);
    EXPECT_EQ(clStyle.clGetCadreBtnOnglet().clGetCouleurActif().nGetValeur(), nActifAvant);
    EXPECT_EQ(clStyle.clGetCadreBtnOnglet().clGetCouleurFond().nGetValeur(), nFondAvant);
    EXPECT_EQ(clStyle.clGetCadreBas().clGetCouleurFond().nGetValeur(), nCadreAvant);
    // Without the pane colours the drawing is the first one again.
    SetProp(pclVolet(0), &CVoletOnglet::xSet_PropCouleurFond, static_cast<int32_t>(0xFBADC0DEu));
    SetProp(pclVolet(1), &CVoletOnglet::xSet_PropCouleurFond, static_cast<int32_t>(0xFBADC0DEu));
    EXPECT_EQ(sJournal(200, 120), sSans);
}

// Captions: active and inactive through their own caption styles, a greyed
// pane greyed, a truncated caption left-aligned even when the style
// centres, and the style's settings put back afterwards.
TEST_F(VueChampOnglet, LibellesParEtat) {
    Prepare(300, 120, POSBTN_HAUT, {{60, 0}, {60, 0}, {60, 0}, {60, 0}}, 1);
    const wchar_t* apsz[] = {L"Un", L"Deux", L"Trois", L"Quatre"};
    for (int i = 0; i < 4; ++i) pclVolet(i)->SetLibelleDirect(apsz[i]);
    CStyleOnglet& clStyle = *m_pclOnglet->pclGetStyleOnglet();
    clStyle.clGetLibelleInactif().SetAlign(static_cast<EVAlign>(-1), HALIGN_CENTRE);
    clStyle.clGetLibelleActif().SetAlign(static_cast<EVAlign>(-1), HALIGN_CENTRE);
    clStyle.clGetLibelleInactif().SetCouleur(CCouleur(0x000000u));
    clStyle.clGetLibelleActif().SetCouleur(CCouleur(0x0000FFu));
    SetProp(pclVolet(2), &CVoletOnglet::xSet_PropEtat, 4);
    Largeurs({{60, 0}, {60, 0}, {60, 0}, {60, 0}});
    pclVolet(3)->SetLargeurBouton(60, true);

    const std::vector<std::string> v = Lignes(sJournal(300, 120), "DessineTexte ");
    // Inactive first (0, then 2 greyed in two embossed copies, 3), then the active one.
    ASSERT_EQ(v.size(), 5u);
    const char* apszAttendu[] = {
        "T:1,0,0,0,#000000ff \"Un\"",     "T:1,0,0,0,#cacacaff \"Trois\"", "T:1,0,0,0,#9f9f9fff \"Trois\"",
        "T:0,0,0,0,#000000ff \"Quatre\"",  // truncated: left-aligned
        "T:1,0,0,0,#ff0000ff \"Deux\"",   // the active caption style's colour
    };
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NE(v[i].find(apszAttendu[i]), std::string::npos) << v[i];
    EXPECT_EQ(clStyle.clGetLibelleInactif().eGetHAlign(), HALIGN_CENTRE);
    EXPECT_EQ(clStyle.clGetLibelleInactif().dwGetModeEllipse(), 0u);
}

// The focus mark: only with the keyboard focus and the style's setting on,
// a dotted outline inside the active button.
TEST_F(VueChampOnglet, MarqueDeFocus) {
    Prepare(200, 120, POSBTN_HAUT, {{50, 0}, {60, 0}}, 1);
    CStyleOnglet& clStyle = *m_pclOnglet->pclGetStyleOnglet();
    const struct {
        bool bFocus;
        uint32_t dwReglage;
        size_t nAttendu;
    } cas[] = {{false, 1, 0}, {true, 0, 0}, {true, 1, 1}};
    for (const auto& c : cas) {
        m_pclOnglet->m_bFocus = c.bFocus;
        clStyle.SetReglage4(c.dwReglage);
        const std::vector<std::string> v = Lignes(sJournal(200, 120), "DessineContourRectangle ");
        ASSERT_EQ(v.size(), c.nAttendu) << c.bFocus << c.dwReglage;
        // The active button 50..114 x 0..24 deflated by 2.
        if (c.nAttendu) EXPECT_EQ(v[0], "DessineContourRectangle P:2,1,#808080ff 52,2,60,20") << v[0];
    }
}

// What the caption routine is told of one button.
class CInfoTexteEssai final : public IInfoDrawTxtVolet {
public:
    CCouleur vclGetPropCouleurTexte() override { return CCouleur(0xFBADC0DEu); }
    const wchar_t* vpszGetTexteBouton() override { return L""; }
    tagRECT* vpstGetRectTxtOut() override { return nullptr; }
    bool vbEstGrise() override { return m_bGrise; }
    CFenCommun* vpclGetFenetre() override { return nullptr; }
    bool vbBoutonSurvol() override { return m_bSurvol; }
    IImagePNT* vpiGetImageBoutonInt() override { return m_piImage; }
    int vnGetLargeurDC() override { return 100; }
    void vDessinMarqueFocus(const CInfoDessin&, const tagRECT&, const tagRECT&) override { ++m_nMarques; }
    bool vbForceEllipse(EllipseLibelle*) override { return false; }
    bool vbForceGereEtCommercial(int*) override { return false; }
    IImagePNT* m_piImage = nullptr;
    bool m_bGrise = false, m_bSurvol = false;
    int m_nMarques = 0;
};

// A button's icon shows the picture of its state (1-based): the current one
// for an ordinary button, 4 for the active one, 5 for the hovered one, 3 for
// a greyed one; the focus mark is asked for the active button only.
TEST_F(VueChampOnglet, ImageDuBoutonParEtat) {
    // No magenta: it is the images' default transparent colour.
    const QRgb aCouleurs[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
    QImage bande(5 * 8, 8, QImage::Format_ARGB32);
    for (int i = 0; i < 5; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) bande.setPixel(i * 8 + x, y, aCouleurs[i]);
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bande.save(&tampon, "PNG"));
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    ASSERT_NE(piImage, nullptr);
    ASSERT_TRUE(piImage->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0));

    CStyleOnglet& clStyle = *m_pclOnglet->pclGetStyleOnglet();
    clStyle.clGetLibelleInactif().clGetStyleImage().SetNbImageEtat(5, 1);
    clStyle.clGetLibelleActif().clGetStyleImage().SetNbImageEtat(5, 1);
    const struct {
        const char* pszCas;
        bool bActif, bSurvol, bGrise;
        int nCouleur, nMarques;
    } cas[] = {
        {"ordinary", false, false, false, 0, 0},
        {"active", true, false, false, 3, 1},
        {"hovered", false, true, false, 4, 0},
        {"greyed", false, false, true, 2, 0},
    };
    m_api.pfnSetRendu(0);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CInfoTexteEssai clInfo;
        clInfo.m_piImage = piImage;
        clInfo.m_bSurvol = c.bSurvol;
        clInfo.m_bGrise = c.bGrise;
        QImage image(40, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            CInfoDessin clDessin(&image);
            ASSERT_NE(clDessin.piGetPeintreNoRef(nullptr), nullptr);
            CVueChampOnglet::sDessineTexteUnBouton(clDessin, &clInfo, &clStyle, tagRECT{0, 0, 40, 24},
                                                   tagRECT{4, 4, 36, 20}, c.bActif ? 1 : 0);
        }
        image = image.convertToFormat(QImage::Format_ARGB32);
        int anCompte[5] = {0, 0, 0, 0, 0};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (int k = 0; k < 5; ++k)
                    if (image.pixel(x, y) == aCouleurs[k]) ++anCompte[k];
        for (int k = 0; k < 5; ++k) EXPECT_EQ(anCompte[k] > 0, k == c.nCouleur) << "picture " << k;
        EXPECT_EQ(clInfo.m_nMarques, c.nMarques);
    }
    piImage->Release();
}

// The style's button image, loaded for the orientation, replaces the
// tab-button frames: each button is that image in its rectangle (the active
// one inflated), its current picture 1 for the active button and 2 for the
// others.
// The image is a file loaded by name through the frames' image hook the
// window part installs (the control's own loading: without a virtual
// machine, the application object reads the file).
TEST_F(VueChampOnglet, BoutonsImagesDuStyle) {
    QImage bande(2 * 20, 24, QImage::Format_ARGB32);
    bande.fill(0xFF336699u);
    const std::string sChemin = ::testing::TempDir() + "onglet-bouton.png";
    ASSERT_TRUE(bande.save(QString::fromStdString(sChemin), "PNG"));
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    const bool bExeAvant = gpclExe != nullptr;
    if (!bExeAvant) gpclExe = new CExe();
    gpclExe->GivLibShop(kvhost::LibShop());

    Prepare(200, 120, POSBTN_HAUT, {{50, 0}, {60, 0}}, 1);
    CStyleOnglet& clStyle = *m_pclOnglet->pclGetStyleOnglet();
    clStyle.SetImageBouton(0, wChemin.c_str());
    EXPECT_TRUE(clStyle.ChargeImageBouton_Fond(wChemin.c_str(), m_pclOnglet));
    EXPECT_TRUE(m_pclOnglet->bDessinBoutonImage());
    const std::vector<std::string> vBoutons = Lignes(
        sJournalDessin(200, 120, [&](CInfoDessin& clInfo) { m_pclVue->DessinBoutons(clInfo, 0, 0); }), "");
    std::vector<std::string> vImages;
    for (const std::string& l : vBoutons) {
        EXPECT_EQ(l.rfind("DessineLigne", 0), std::string::npos) << l;  // no tab-button frame
        if (l.rfind("DessineImage ", 0) == 0) vImages.push_back(l.substr(l.rfind(' ') + 1));
    }
    // Inactive first, then the active one inflated by G.
    EXPECT_EQ(vImages, (std::vector<std::string>{"2,2,50,20", "50,0,64,24"}));
    EXPECT_EQ(clStyle.clGetStyleImageBouton().nGetCurrentImage(), 0);  // picture 1, counted from 0

    // Under large fonts: the state's part of a two-state image, less 2G at
    // its right and bottom, scaled into each button; the image style back.
    clStyle.clGetStyleImageBouton().SetNbImageEtat(2, 1);
    const eIMG_MODE eModeAvant = clStyle.clGetStyleImageBouton().eGetMode();
    m_pclOnglet->m_bGrandePolice = true;
    const std::vector<std::string> vParties = Lignes(
        sJournalDessin(200, 120, [&](CInfoDessin& clInfo) { m_pclVue->DessinBoutons(clInfo, 0, 0); }),
        "DessineImagePartie ");
    m_pclOnglet->m_bGrandePolice = false;
    ASSERT_EQ(vParties.size(), 2u);
    EXPECT_NE(vParties[0].find(" S:2097155,1 20,0,16,20 2,2,50,20"), std::string::npos) << vParties[0];
    EXPECT_NE(vParties[1].find(" S:2097155,1 0,0,16,20 50,0,64,24"), std::string::npos) << vParties[1];
    EXPECT_EQ(clStyle.clGetStyleImageBouton().nGetNbEtatX(), 2);
    EXPECT_EQ(clStyle.clGetStyleImageBouton().eGetMode(), eModeAvant);

    clStyle.ChargeImageBouton_Fond(L"", m_pclOnglet);
    std::remove(sChemin.c_str());
    if (!bExeAvant && gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
}

// The tab control makes this view for the Qt back end.
TEST_F(VueChampOnglet, FabriqueDeLaVue) {
    CVueBase* pclVue = m_pclOnglet->vpclCreateVue(3);
    ASSERT_NE(pclVue, nullptr);
    EXPECT_NE(dynamic_cast<CVueChampOnglet*>(pclVue), nullptr);
    delete pclVue;
}

// ---------------------------------------------------------------------------
// Reference images, one per orientation

TEST_F(VueChampOnglet, ImagesDeReference) {
    const struct {
        int ePos;
        const char* pszFichier;
    } cas[] = {
        {POSBTN_HAUT, "onglet_haut.png"},
        {POSBTN_BAS, "onglet_bas.png"},
        {POSBTN_GAUCHE, "onglet_gauche.png"},
        {POSBTN_DROITE, "onglet_droite.png"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        m_pclOnglet->SupprimeToutVolet();
        Prepare(160, 100, c.ePos, {{30, 0}, {35, 0}, {25, 0}}, 1);
        m_api.pfnSetRendu(0);
        QImage image(160, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            CInfoDessin clInfo(&image);
            ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
            m_pclVue->vDessinClientAt(clInfo);
        }
        kvchampessai::bCompareAuGoldenDans(image.convertToFormat(QImage::Format_ARGB32), KV_GOLDEN_CONTROLES_PATH,
                                           c.pszFichier);
    }
}

}  // namespace test_vue_champ_onglet
