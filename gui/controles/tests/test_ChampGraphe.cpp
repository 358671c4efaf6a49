// The chart control in a window, with the recording chart module reached
// through the shop: the chart bound when the window creates the control,
// the zoom of a mouse rectangle on a line chart and on a horizontal bar
// chart, small drags, the range sliders, what the chart tells its listener,
// and the chart style's fonts and colours reaching the chart's blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/platform/WinGDI.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/tests/GrapheEssai.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleChampGraphe.h"
#include "host/services/HostBoutique.h"

namespace test_champ_graphe {

using essai_graphe::CGrapheEssai;
using essai_graphe::CGrfEssai;
using essai_graphe::Journal;
using namespace kvchampessai;

// The chart control, counting what it asks of the chart view.
class CGrapheFen : public CChampGraphe {
public:
    void vInvalideCacheGraphe() override { ++nCache; }
    using CChampGraphe::_vOnModifRangeSlider_ForceDessin;
    int nCache = 0;
};

// The shop's chart gate for the life of a test.
class CAvecGate {
public:
    explicit CAvecGate(CGrfEssai* pgrf) {
        kvhost::AjouteService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE,
                              kvgraphe::NOM_GATE, 1, [pgrf] { return static_cast<IGrfGate*>(pgrf); });
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
    }
    ~CAvecGate() {
        CInformationDLL::ms_piLibShop = m_piAvant;
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
    }

private:
    ILibShop* m_piAvant;
};

class ChampGrapheFenetre : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    // A chart control placed in the window (which keeps it) with its widget.
    CGrapheFen& Ajoute() {
        auto* pcl = new CGrapheFen;
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetQWID(0x500);
        PlaceChamp(pcl, 10, 10, 300, 200);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        EXPECT_NE(pcl->pclGetGraphe(), nullptr);
        return *pcl;
    }
    CGrapheEssai& Graphe() { return *m_grf.pDernier; }
    std::string sJournal(size_t n = 0) const {
        std::string s;
        for (size_t i = n; i < m_j.size(); ++i) s += (s.empty() ? "" : "; ") + m_j[i];
        return s;
    }

    Journal m_j;
    CGrfEssai m_grf{&m_j};
    CAvecGate m_gate{&m_grf};
};

// The window creates the control: the run-time factory makes the chart,
// which gets the control as its listener and drawing support; a running
// window keeps the control's name and asks no picture yet.
TEST_F(ChampGrapheFenetre, ChartBoundWhenTheWindowCreatesTheControl) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    EXPECT_NE(sJournal().find("getGrfVM 1; releaseGate; creeGraphe 2"), std::string::npos) << sJournal();
    EXPECT_EQ(g.piListener, static_cast<IGrapheListener*>(&c));
    EXPECT_EQ(g.piSupport, static_cast<ISupportDessinGraphe*>(&c));
    EXPECT_EQ(c.nCache, 0);
    // The drawing support answers the image control's conversion factors.
    double dX = 0, dY = 0;
    EXPECT_EQ(g.piSupport->vbGetFacteurConversion(1, &dX, &dY), c.CChampImage::vbGetFacteurConversion(1, &dX, &dY));

    c.SetName(L"GRF_Ventes");
    EXPECT_EQ(g.sNomKL, L"GRF_Ventes");
    // The chart as the generic interface 2, with one more reference.
    EXPECT_EQ(c.vpiGetInterfaceGenerique(2), static_cast<void*>(&g));
    EXPECT_EQ(c.vpiGetInterfaceGenerique(1), nullptr);
    EXPECT_EQ(c._vpiGetGrapheChampGraphe(), &g);

    // Closing the window: the chart forgets the control before it goes
    // back to the factory.
    const size_t n = m_j.size();
    FermeFenetre();
    const std::string s = sJournal(n);
    // The lent blocks are asked again (their last contents kept) before it goes.
    EXPECT_NE(s.find("setListener; setSupportDessin; getPolice 0; getPolice 1; getPolice 2; getPolice 3; getPolice 4; "
                     "getAxes; getDivers; get3D; libereGraphe"),
              std::string::npos)
        << s;
}

// Without a running window (edit mode) the chart's name becomes the
// control's, or the control loses its name when the chart has none; the
// chart picture is asked for at once.
TEST_F(ChampGrapheFenetre, OutsideARunningWindowTheChartNamesTheControl) {
    for (bool bNom : {true, false}) {
        SCOPED_TRACE(bNom);
        auto* pcl = new CGrapheFen;
        ASSERT_GE(pcl->hResInit(), 0);
        pcl->CChampImage::SetName(L"AVANT");
        m_grf.pDernier = nullptr;
        pcl->InitSurOnCreate(nullptr, 0, 0);
        ASSERT_NE(m_grf.pDernier, nullptr);
        // The recording chart names itself only once told: name it and bind
        // again through a second creation.
        m_grf.pDernier->sNomKL = L"GRF_Chart";
        m_grf.pDernier->bAvecNomKL = bNom;
        pcl->SetDetruite(true);
        pcl->InitSurOnCreate(nullptr, 0, 0);
        EXPECT_EQ(std::wstring(pcl->pszGetName() ? pcl->pszGetName() : L""), bNom ? L"GRF_Chart" : L"");
        EXPECT_EQ(pcl->nCache, 2);
        EXPECT_NE(sJournal().find("getGrfEdition"), std::string::npos);
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        m_j.clear();
    }
}

// A line chart zoomed horizontally: the rectangle's horizontal sides give
// the X range (categories 0 to 9), which the chart keeps as the zoom; the
// graduation stop is cleared; the picture is rebuilt.
TEST_F(ChampGrapheFenetre, DragZoomOnALineChart) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    g.dPasEcranX = 0.1;
    g.nMaxCategorie = 9;
    c.SetStoppeSurGraduationX(true);
    g.piListener->vActiveZoomHorizontal(true);
    const int nCache = c.nCache;
    const size_t n = m_j.size();
    EXPECT_TRUE(c.bApplyZoom(10, 80, 70, 20));
    EXPECT_EQ(sJournal(n).substr(0, sJournal(n).find("; getAxes")),
              "screenToX 20; screenToX 70; screenToY 10; screenToY 80; getDivers; getDivers; getDivers; "
              "sauveBornesZoom; setOrigine 1");
    EXPECT_DOUBLE_EQ(g.tabOrigine[1][0], 2.0);
    EXPECT_DOUBLE_EQ(g.tabOrigine[1][1], 7.0);
    EXPECT_TRUE(c.bZoomHApplique());
    EXPECT_FALSE(c.bZoomVApplique());
    EXPECT_FALSE(g.stAxes.bStoppeSurGraduationX);
    EXPECT_EQ(c.nCache, nCache + 1);
    EXPECT_TRUE(c.bDoubleBuffer());

    // Past the categories (x2 above 10) or at the first one: refused, no
    // zoom, nothing redrawn, still handled.
    struct {
        int a3, a4;
        bool bZoom;
    } tab[] = {{105, 20, false}, {70, 0, false}, {100, 1, true}};
    for (const auto& t : tab) {
        g.tabOrigine[1][0] = g.tabOrigine[1][1] = -1;
        const int nAvant = c.nCache;
        EXPECT_TRUE(c.bApplyZoom(10, 80, t.a3, t.a4));
        EXPECT_EQ(g.tabOrigine[1][0] != -1, t.bZoom) << t.a3 << " " << t.a4;
        EXPECT_EQ(c.nCache, nAvant + (t.bZoom ? 1 : 0));
    }
    // The zoom may go beyond the range: the refused range is applied.
    g.stDivers.bZoomHorsPlage = 1;
    EXPECT_TRUE(c.bApplyZoom(10, 80, 105, 20));
    EXPECT_DOUBLE_EQ(g.tabOrigine[1][1], 10.5);
}

// X/Y values are compared with the four stored bounds, which stay 0: an X
// range is accepted only when x1 > 0 and x2 < 0, a Y range only when y1 > 0
// and y2 < 0.
TEST_F(ChampGrapheFenetre, StoredBoundsStayZero) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    g.bXY = true;
    g.dPasEcranX = 0.1;
    g.piListener->vActiveZoomHorizontal(true);
    EXPECT_TRUE(c.bApplyZoom(10, 80, 70, 20));  // 2 to 7: x2 >= 0
    EXPECT_FALSE(c.bZoomHApplique());
    g.dEcranX0 = -5;  // x1 = dScreenToX(a4 = 70) = 2, x2 = dScreenToX(a3 = 20) = -3
    EXPECT_TRUE(c.bApplyZoom(10, 80, 20, 70));
    EXPECT_TRUE(c.bZoomHApplique());

    g.piListener->vActiveZoomHorizontal(false);
    g.piListener->vActiveZoomVertical(true);
    g.dEcranY0 = 100;
    g.dPasEcranY = -1;  // y1 = 90, y2 = 20
    EXPECT_TRUE(c.bApplyZoom(10, 80, 20, 20));
    EXPECT_FALSE(c.bZoomVApplique());
    g.dEcranY0 = 50;  // y1 = 40, y2 = -30
    const size_t n = m_j.size();
    EXPECT_TRUE(c.bApplyZoom(10, 80, 20, 20));
    EXPECT_TRUE(c.bZoomVApplique());
    EXPECT_NE(sJournal(n).find("sauveBornesZoom; setOrigine 0"), std::string::npos);
}

// Both directions allowed, the Y range refused: the X range applied just
// before is still drawn.
TEST_F(ChampGrapheFenetre, RefusedYRangeStillDrawsTheXZoom) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    g.dPasEcranX = 0.1;
    g.nMaxCategorie = 9;
    g.piListener->vActiveZoomHorizontal(true);
    g.piListener->vActiveZoomVertical(true);
    const int nCache = c.nCache;
    EXPECT_TRUE(c.bApplyZoom(10, 80, 70, 20));  // y2 = 80 >= 0: refused
    EXPECT_TRUE(c.bZoomHApplique());
    EXPECT_FALSE(c.bZoomVApplique());
    EXPECT_DOUBLE_EQ(g.tabOrigine[1][1], 7.0);
    EXPECT_EQ(c.nCache, nCache + 1);
}

// A horizontal bar chart (X axis vertical): the vertical sides of the
// rectangle give the X range, and the zoom the chart allows vertically
// decides it; the zoom events swap.
TEST_F(ChampGrapheFenetre, DragZoomOnAHorizontalBarChart) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    c.SetAxeXHorizontal(false);
    g.dPasEcranX = 0.1;
    g.nMaxCategorie = 9;
    g.piListener->vActiveZoomVertical(true);
    const size_t n = m_j.size();
    EXPECT_TRUE(c.bApplyZoom(10, 60, 30, 31));
    const std::string s = sJournal(n);
    EXPECT_NE(s.find("screenToX 10; screenToX 60; screenToY 31; screenToY 30"), std::string::npos) << s;
    EXPECT_DOUBLE_EQ(g.tabOrigine[1][0], 1.0);
    EXPECT_DOUBLE_EQ(g.tabOrigine[1][1], 6.0);
    EXPECT_TRUE(c.bZoomHApplique());
    EXPECT_EQ(s.find("setOrigine 0"), std::string::npos);
    EXPECT_EQ(c.__eGetPCodeZoom(122), 123);
    EXPECT_EQ(c.__eGetPCodeZoom(123), 122);
    EXPECT_EQ(c.__eGetPCodeZoom(18), 18);
    // A block the chart refuses to give: the events stay as they are.
    g.bRefuseDivers = true;
    EXPECT_EQ(c.__eGetPCodeZoom(122), 122);
    g.bRefuseDivers = false;
    c.SetAxeXHorizontal(true);
    EXPECT_EQ(c.__eGetPCodeZoom(122), 122);
}

// A drag of at most 4 pixels both ways is no zoom; 5 pixels one way is.
TEST_F(ChampGrapheFenetre, SmallDragsAreNoZoom) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    g.nMaxCategorie = 200;
    g.piListener->vActiveZoomHorizontal(true);
    const size_t n = m_j.size();
    const int nCache = c.nCache;
    EXPECT_FALSE(c.bApplyZoom(10, 13, 20, 23));
    EXPECT_FALSE(c.bApplyZoom(10, 14, 24, 20));
    EXPECT_EQ(sJournal(n), "");
    EXPECT_EQ(c.nCache, nCache);
    EXPECT_TRUE(c.bApplyZoom(10, 10, 25, 20));
    EXPECT_TRUE(c.bZoomHApplique());
}

// Range sliders: allowing a zoom direction gives its slider the default
// space 20 when it has none, keeps a space that is set; the sliders'
// space comes off the rectangle; the zoomable rectangle follows the axes.
TEST_F(ChampGrapheFenetre, RangeSliders) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    c.SetEspaceRangeSliderHorizontal(0);
    c.SetEspaceRangeSliderVertical(7);
    g.piListener->vActiveZoomHorizontal(true);
    g.piListener->vActiveZoomVertical(true);
    EXPECT_EQ(c.nGetEspaceRangeSliderHorizontal(), 20);
    EXPECT_EQ(c.nGetEspaceRangeSliderVertical(), 7);
    EXPECT_EQ(g.stDivers.nEspaceRangeSliderHorizontal, 20);
    c.SetEspaceRangeSliderHorizontal(0);
    g.piListener->vActiveZoomHorizontal(false);
    EXPECT_EQ(c.nGetEspaceRangeSliderHorizontal(), 0);
    EXPECT_FALSE(c.bZoomHorizontalAutorise());
    EXPECT_TRUE(c.bZoomVerticalAutorise());

    tagRECT r{0, 0, 300, 200};
    c.SetEspaceRangeSliderHorizontal(12);
    c.RetireEspaceRangeSliders(&r);
    EXPECT_EQ(r.right, 293);
    EXPECT_EQ(r.bottom, 188);

    g.tabOrigine[1][0] = 10, g.tabOrigine[1][1] = 50;  // X
    g.tabOrigine[0][0] = 1, g.tabOrigine[0][1] = 9;    // Y
    c.GetZoomableRect(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.top, 9);
    EXPECT_EQ(r.bottom, 1);
    c.SetAxeXHorizontal(false);
    c.GetZoomableRect(&r);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 9);

    // A slider change redraws the picture and the control.
    const int nCache = c.nCache;
    c._vOnModifRangeSlider_ForceDessin();
    EXPECT_EQ(c.nCache, nCache + 1);
}

// What the chart tells its listener, synchronously.
TEST_F(ChampGrapheFenetre, ListenerNotices) {
    CGrapheFen& c = Ajoute();
    IGrapheListener* pi = Graphe().piListener;
    ASSERT_NE(pi, nullptr);
    double d1 = 0, d2 = 0;
    EXPECT_FALSE(c.bGetZoomCourantH(&d1, &d2));
    pi->vUpdateZoomHorizontal(1.5, 4.5);
    pi->vUpdateZoomVertical(-2, 8);
    EXPECT_TRUE(c.bGetZoomCourantH(&d1, &d2));
    EXPECT_EQ(d1, 1.5);
    EXPECT_EQ(d2, 4.5);
    EXPECT_TRUE(c.bGetZoomCourantV(&d1, &d2));
    EXPECT_EQ(d1, -2);
    EXPECT_EQ(d2, 8);
    pi->vRestaureZoomInitial();
    EXPECT_FALSE(c.bZoomApplique());
    // A chart tracking the mouse is drawn double-buffered.
    Graphe().bTracking = true;
    EXPECT_TRUE(c.bDoubleBuffer());
}

// The style's five fonts and colours reach the chart's font blocks, its
// seven colours the element colours 0, 1, 6, 7, 4, 5 and 2, its palette the
// chart; a pull gives the style the chart's text colours back.
TEST_F(ChampGrapheFenetre, StyleFontsAndColoursReachTheChart) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    CStyleChampGraphe* pclStyle = c.pclGetStyleGraphe();
    ASSERT_NE(pclStyle, nullptr);
    for (int i = 0; i < 5; ++i) {
        tagLOGFONTW st{};
        st.lfHeight = -10 - i;
        st.lfWeight = 700;
        std::wcscpy(st.lfFaceName, i == 3 ? L"Courier" : L"Arial");
        pclStyle->SetPoliceTexte(i, st);
        pclStyle->SetCouleurTexte(i, CCouleur(0x102030u + static_cast<unsigned>(i)));
    }
    const int tabElement[7] = {0, 1, 6, 7, 4, 5, 2};
    for (int k = 0; k < 7; ++k) pclStyle->SetCouleurElement(tabElement[k], CCouleur(0xA00000u + static_cast<unsigned>(k)));
    pclStyle->SetFlagPalette(3);
    IPaletteDonneCouleur* piPalette = pclStyle->piGetPalette();
    c.onModifStyle();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.tabPolice[i].stPolice.nHauteur, -10 - i) << i;
        EXPECT_EQ(g.tabPolice[i].stPolice.nGraisse, 700) << i;
        EXPECT_EQ(g.tabPolice[i].clCouleur, 0x102030u + static_cast<unsigned>(i)) << i;
    }
    EXPECT_EQ(g.tabPolice[3].stPolice.tabNomPolice[0], static_cast<uint32_t>(L'C'));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(g.stDivers.tabCouleurElement[tabElement[k]], 0xA00000u + static_cast<unsigned>(k)) << k;
    EXPECT_EQ(g.pPalette, static_cast<const void*>(static_cast<IPaletteCouleurGraphe*>(pclStyle->pclGetPaletteNoRef())));
    pclStyle->SetFlagPalette(0);
    c.onModifStyle();
    EXPECT_EQ(g.pPalette, nullptr);
    piPalette->Release();

    // Pulled back: the chart's text colour goes to the style, its font stays.
    g.tabPolice[1].clCouleur = 0x00FF00u;
    g.tabPolice[1].stPolice.nHauteur = -40;
    c.GetStyle();
    EXPECT_EQ(pclStyle->clGetCouleurTexte(1).nGetValeur(), 0x00FF00u);
    tagLOGFONTW st{};
    pclStyle->GetPoliceTexte(1, &st);
    EXPECT_EQ(st.lfHeight, -11);
    EXPECT_EQ(c.pstGetPolice(1), &g.tabPolice[1]);
    // The miscellaneous block pulled with the style: its element colours
    // go back into the style.
    g.stDivers.tabCouleurElement[6] = 0x123456u;
    c.bSynchroDivers(1, true);
    EXPECT_EQ(pclStyle->clGetCouleurElement(6).nGetValeur(), 0x123456u);
}

// The crosshair's automatic colour is the style's element colour 2 made
// darker; option 0 is the crosshair, the other options do not exist.
TEST_F(ChampGrapheFenetre, CrosshairAndOptions) {
    CGrapheFen& c = Ajoute();
    c.pclGetStyleGraphe()->SetCouleurElement(2, CCouleur(0x808080u));
    EXPECT_EQ(c.clGetCouleurMire(), CCouleur(0x808080u).clPlusFonce().nGetValeur());
    EXPECT_EQ(c.nGetEpaisseurMire(), 1);
    EXPECT_EQ(c.nGetOpaciteMire(), 255);
    c.SetTypeGraphe(2);
    EXPECT_TRUE(c.vbOptionDispo(0));
    EXPECT_TRUE(c.vbOptionActive(0));
    c.vActiveOption(0, false);
    EXPECT_FALSE(c.bGetAvecMire());
    EXPECT_FALSE(c.vbOptionActive(0));
    EXPECT_FALSE(c.vbOptionDispo(1));
    c.vActiveOption(1, true);
    EXPECT_FALSE(c.vbOptionActive(1));
    c.SetTypeGraphe(0);  // a kind without crosshair
    c.vActiveOption(0, true);
    EXPECT_FALSE(c.vbOptionDispo(0));
    EXPECT_FALSE(c.vbOptionActive(0));
}

// Another chart attached: the bound one draws nowhere and goes back to the
// factory, its blocks' last contents kept; none leaves the control unbound.
TEST_F(ChampGrapheFenetre, AttachAnotherChart) {
    CGrapheFen& c = Ajoute();
    CGrapheEssai& g = Graphe();
    c.SetPasX(3.5);
    CGrapheEssai autre(&m_j);
    const size_t n = m_j.size();
    c.AttacheGraphe(&autre);
    EXPECT_NE(sJournal(n).find("setDestinationNULL 1; getPolice 0; getPolice 1; getPolice 2; getPolice 3; getPolice 4; "
                               "getAxes; getDivers; get3D; libereGraphe"),
              std::string::npos)
        << sJournal(n);
    EXPECT_EQ(c.pclGetGraphe(), &autre);
    EXPECT_EQ(c.stGetAxesEmbarque().dPasX, 3.5);
    (void)g;
    c.AttacheGraphe(nullptr);
    EXPECT_EQ(c.pclGetGraphe(), nullptr);
    EXPECT_EQ(c.pstGetAxes(), &c.stGetAxesEmbarque());
}

// What asks for the chart picture again: a move, a redraw, a forced
// drawing, a language change between two descriptions, a style change.
TEST_F(ChampGrapheFenetre, HooksThatRebuildThePicture) {
    CGrapheFen& c = Ajoute();
    struct {
        const char* psz;
        std::function<void()> f;
        int nAttendu;
    } tab[] = {
        {"SetPosition", [&] { c.SetPosition(20, 30); }, 1},
        {"Redessine", [&] { c.Redessine(); }, 1},
        {"SetForceDessin 1", [&] { c.SetForceDessin(1); }, 1},
        {"SetForceDessin 0", [&] { c.SetForceDessin(0); }, 0},
        {"language, both descriptions", [&] { c.vChangeLangueChamp(&c, &c, eLANGUE(0), eLANGUE(1)); }, 1},
        {"language, one description", [&] { c.vChangeLangueChamp(nullptr, &c, eLANGUE(0), eLANGUE(1)); }, 0},
        {"style", [&] { c.onModifStyle(); }, 1},
    };
    for (const auto& t : tab) {
        const int n = c.nCache;
        t.f();
        EXPECT_EQ(c.nCache - n, t.nAttendu) << t.psz;
    }
}

// After the initialisation code, kinds drawn from their data ask for the
// picture again; a 3D kind does not.
TEST_F(ChampGrapheFenetre, AfterInitialisationCode) {
    CGrapheFen& c = Ajoute();
    struct {
        int nType;
        bool bRedessine;
    } tab[] = {{2, true}, {10, true}, {11, false}, {22, false}, {23, true}, {33, true}, {34, false}, {36, true}, {40, true}, {41, false}};
    for (const auto& t : tab) {
        c.SetTypeGraphe(t.nType);
        const int n = c.nCache;
        c.InitApresPCodeInit();
        EXPECT_EQ(c.nCache, n + (t.bRedessine ? 1 : 0)) << t.nType;
    }
}

}  // namespace test_champ_graphe
