// The heat-map drawer (kind 37) on charts drawn whole through the painter
// stand-in: the graduated legend as a table, cell spans (negative
// coordinates included), graduation bounds and texts, the empty-cell
// background, labels that fit or not, the hit test, tooltips, the refused
// point positions, a golden log and a golden picture.
#include <cmath>

#include "base/errors/XError.h"
#include "charts/drawing/DessinHeatMap.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/pie/tests/EssaiSecteur.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essai_heatmap {
using namespace kvsecteuressai;

struct SPoint {
    double x, y, z;
};

struct CHeatMapEssai : CSecteurEssai {
    CGraphe2DAvecAxe* g;
    CDessinHeatMap* d;
    explicit CHeatMapEssai(int nRendu = 1) : CSecteurEssai(37, nRendu) {
        g = p->vpclCastToGraphe2DAvecAxe();
        d = g ? dynamic_cast<CDessinHeatMap*>(g->piGetDessin()) : nullptr;
    }
    // One group (series 1, 2, 3): the points at categories 1, 2, ...; a NaN
    // leaves that value out.
    void Points(const std::vector<SPoint>& tab, int nPremiereSerie = 1) {
        CData& cd = p->clGetData();
        IPaletteCouleurGraphe* pal = p->piGetPaletteCouleur(PROVENANCE_DESSIN);
        for (size_t i = 0; i < tab.size(); ++i) {
            const int c = static_cast<int>(i) + 1;
            const double v[3] = {tab[i].x, tab[i].y, tab[i].z};
            for (int k = 0; k < 3; ++k)
                if (!std::isnan(v[k])) cd.bSetValeur(pal, nPremiereSerie + k, c, v[k], 37);
        }
    }
};

int nCompte(const std::vector<std::string>& v, const std::string& sNom) { return int(vAppels(v, sNom).size()); }

// The 3 x 3 grid of X and Y 1 to 3 with Z = 10 (x - 1) + 40 (y - 1) (0 to 100).
std::vector<SPoint> tabGrille() {
    std::vector<SPoint> t;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) t.push_back({double(x), double(y), 10.0 * (x - 1) + 40.0 * (y - 1)});
    return t;
}

TEST(DessinHeatMap, Fabrique) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CHeatMapEssai e;
    ASSERT_NE(e.d, nullptr);
    EXPECT_EQ(e.d->veGetTypeGraphique(), 37);
    EXPECT_EQ(e.d->vnGetPasSerie(e.g, 1), 3);
    EXPECT_TRUE(e.d->vbLegendeValeur(e.g));
}

// Legend steps and items: room for n squares, the step 1, 2, 3 ... 10 times
// a power of ten, one more item when the last does not reach the maximum;
// vertical legends run from the maximum down, horizontal ones from the
// minimum, with texts on the first and last items only.
TEST(DessinHeatMap, Legende) {
    struct {
        double zMin, zMax;
        int ePos;
        double dPas;
        int nItems;
        std::vector<double> valeurs;  // items 1, 2, ... and the last
    } cas[] = {
        {0, 100, 1, 10, 11, {100, 90, 80, 0}},
        {0, 100, 3, 10, 11, {0, 10, 20, 100}},
        {-50, 50, 2, 10, 11, {50, 40, 30, -50}},
        {0, 7, 1, 1, 8, {7, 6, 5, 0}},
        {0, 0.35, 1, 0.1, 4, {0.35, 0.2, 0.1, 0}},
        {0, 0, 1, 0, 0, {}},
    };
    for (const auto& c : cas) {
        CHeatMapEssai e;
        e.Points({{1, 1, c.zMin}, {2, 2, c.zMax}});
        e.p->SetPosLegende(c.ePos);
        e.Dessine();
        // Room for 10 squares either way: a height of 2 x 10 x 1.5 squares,
        // a width of 2 x 10 squares.
        const int q = e.p->nGetTailleCarreLegende();
        ASSERT_GT(q, 0);
        e.g->SetRectGraphe(tagRECT{0, 0, 20 * q, 30 * q});
        e.d->vPrepareDessin(e.g);
        EXPECT_DOUBLE_EQ(e.d->dGetPasLegende(), c.dPas) << c.zMax;
        ASSERT_EQ(e.d->vnGetNbItemLegende(e.g), c.nItems) << c.zMin << " " << c.zMax;
        if (c.nItems == 0) {
            EXPECT_EQ(e.d->vnGetItemLegendeSuivant(e.g, 0), -1);
            EXPECT_FALSE(e.d->clGetEchelle().bUtiliseCouleurAltitude());
            continue;
        }
        for (size_t i = 0; i + 1 < c.valeurs.size(); ++i)
            EXPECT_NEAR(e.d->_dGetGraduationLegende(e.g, int(i) + 1), c.valeurs[i], 1e-12) << c.zMax << " " << i;
        EXPECT_NEAR(e.d->_dGetGraduationLegende(e.g, c.nItems), c.valeurs.back(), 1e-12);
        // The walk: 1, 2, ... count, then -1.
        int n = 0, k = 0;
        while ((n = e.d->vnGetItemLegendeSuivant(e.g, n)) != -1) ++k;
        EXPECT_EQ(k, c.nItems);
        const bool bHorizontal = c.ePos != 1 && c.ePos != 2;
        EXPECT_NE(std::wstring(e.d->vpzGetItemLegende(e.g, 1)), L"");
        EXPECT_EQ(std::wstring(e.d->vpzGetItemLegende(e.g, 2)) == L"", bHorizontal);
        EXPECT_NE(std::wstring(e.d->vpzGetItemLegende(e.g, c.nItems)), L"");
        // The automatic scale: green at the minimum, red at the maximum.
        EXPECT_EQ(e.d->vcrGetCouleurDonneeHeatMap(e.g, 1, 1), 0x00FF00u);
        EXPECT_EQ(e.d->vcrGetCouleurDonneeHeatMap(e.g, 1, 2), 0x0000FFu);
    }
}

// A cell reaches one unit from its coordinates towards zero: X = -2 spans
// -2 to -1, X = 0 spans 0 to 1.
TEST(DessinHeatMap, Cellules) {
    CHeatMapEssai e;
    e.Points({{-2, -3, 5}, {3, 4, 10}, {0, 0, 1}});
    const std::vector<std::string> v = e.Dessine();
    struct {
        double x, y, x2, y2;
    } cas[] = {{-2, -3, -1, -2}, {3, 4, 2, 3}, {0, 0, 1, 1}, {0.5, -0.5, -0.5, 0.5}};
    for (const auto& c : cas) {
        const tagRECT r = CDessinHeatMap::s_rcCellule(e.g, c.x, c.y);
        const CPoint2D a = e.g->stXYToScreen(c.x, c.y, 0), b = e.g->stXYToScreen(c.x2, c.y2, 0);
        EXPECT_EQ(r.left, std::min(a.x, b.x)) << c.x;
        EXPECT_EQ(r.right, std::max(a.x, b.x)) << c.x;
        EXPECT_EQ(r.top, std::min(a.y, b.y)) << c.y;
        EXPECT_EQ(r.bottom, std::max(a.y, b.y)) << c.y;
        EXPECT_LT(r.left, r.right);
        EXPECT_LT(r.top, r.bottom);
    }
    // The bounds hold 0 and every point.
    EXPECT_EQ(e.d->vstGetBornesValeurs(e.g, GRF_AXE_CATEGORIES).dMin, -2);
    EXPECT_EQ(e.d->vstGetBornesValeurs(e.g, GRF_AXE_CATEGORIES).dMax, 3);
    EXPECT_EQ(e.d->vstGetBornesValeurs(e.g, GRF_AXE_VALEURS).dMin, -3);
    EXPECT_EQ(e.d->vstGetBornesValeurs(e.g, GRF_AXE_VALEURS).dMax, 4);
}

// Whole-number graduation bounds, offsets to the cell middles, no label at 0.
TEST(DessinHeatMap, Graduations) {
    CHeatMapEssai e;
    e.Points(tabGrille());
    e.Dessine();
    struct {
        double lo, hi, pas;
        int n;
        double min, max;
    } cas[] = {{0, 3, 1, 3, 0, 3}, {-2.5, 4.2, 1, 6, -2, 4}, {0.2, 9.7, 2, 4, 1, 9}, {5, 1, 1, 0, 5, 5}};
    for (const auto& c : cas) {
        e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES).dPas = c.pas;
        IDessinGrapheAvecAxe::STBornesDouble st{c.lo, c.hi};
        const auto r = e.d->vstCalculeBornesGraduations(e.g, GRF_AXE_CATEGORIES, st);
        EXPECT_EQ(r.nPremier, 0);
        EXPECT_EQ(r.nDernier, c.n) << c.lo << " " << c.hi;
        EXPECT_EQ(st.dMin, c.min) << c.lo;
        EXPECT_EQ(st.dMax, c.max) << c.hi;
    }
    struct {
        double v, o;
    } off[] = {{3, 2.5}, {-2, -1.5}, {0, 0}};
    for (const auto& c : off) EXPECT_EQ(e.d->vdOffsetTexteGraduation(e.g, c.v, GRF_AXE_VALEURS, 0), c.o);
    // Steps are whole and at least 1.
    const auto pas = e.d->vstCalculePas(e.g);
    EXPECT_GE(pas.dPasX, 1);
    EXPECT_EQ(pas.dPasX, std::floor(pas.dPasX));
    EXPECT_GE(pas.dPasY, 1);
    EXPECT_EQ(pas.dPasY2, 0);
}

// Cells filled without a pen, the background colour first, labels only
// when both fit in the cell.
TEST(DessinHeatMap, DessinEtEtiquettes) {
    {
        CHeatMapEssai e;
        e.Points(tabGrille());
        e.Param().stDivers.cl340 = CCouleur(0x123456);
        const std::vector<std::string> v = e.Dessine();
        const auto r = vAppels(v, "RemplitRectangle");
        ASSERT_GE(r.size(), 10u);
        bool bFond = false;
        for (const std::string& l : r) bFond = bFond || l.find("#563412") != std::string::npos;
        EXPECT_TRUE(bFond);
        kvgrf_essai::CompareJournalDore(v, "heatmap_grille.log");
    }
    const auto nTextes = [](int nLargeur, int nHauteur) {
        CSecteurEssai e(37, 1, nLargeur, nHauteur);
        CData& cd = e.p->clGetData();
        IPaletteCouleurGraphe* pal = e.p->piGetPaletteCouleur(PROVENANCE_DESSIN);
        int c = 1;
        for (const SPoint& s : tabGrille()) {
            cd.bSetValeur(pal, 1, c, s.x, 37);
            cd.bSetValeur(pal, 2, c, s.y, 37);
            cd.bSetValeur(pal, 3, c, s.z, 37);
            ++c;
        }
        e.Labels({L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i"});
        e.p->SetComplement(0, 1);
        e.p->SetComplement(2, 1);
        const std::vector<std::string> v = e.Dessine();
        int n = 0;
        for (const std::string& l : vAppels(v, "DessineTexte"))
            if (l.find("\"e\"") != std::string::npos || l.find("\"50\"") != std::string::npos) ++n;
        return n;
    };
    // The middle cell (label "e", value 50): both texts in a large chart,
    // neither in a tiny one.
    EXPECT_EQ(nTextes(640, 480), 2);
    EXPECT_EQ(nTextes(90, 60), 0);
}

// Z all 0: no legend, no automatic scale, cells in the point colour.
TEST(DessinHeatMap, ZNul) {
    CHeatMapEssai e;
    e.Points({{1, 1, 0}, {2, 1, 0}});
    e.p->clGetData().bSetCouleurPoint(1, 2, 0x00ABCDEF);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.d->vnGetNbItemLegende(e.g), 0);
    bool bPoint = false;
    for (const std::string& l : vAppels(v, "RemplitRectangle")) bPoint = bPoint || l.find("#efcdab") != std::string::npos;
    EXPECT_TRUE(bPoint);
}

// The hit test: last groups first, edges included; outside any cell the
// record is unchanged. A missing Z leaves the point out.
TEST(DessinHeatMap, TestDeContact) {
    CHeatMapEssai e;
    e.Points({{1, 1, 5}, {2, 3, 7}, {-1, -1, std::nan("")}});
    e.Dessine();
    const auto Pointeur = [&](double x, double y) { return CPoint2D(e.g->nXToScreen(x), e.g->nYToScreen(y, 0)); };
    struct {
        double x, y;
        int nCategorie;
    } cas[] = {{0.5, 0.5, 1}, {1, 1, 1}, {1.5, 2.5, 2}, {2, 3, 2}, {2.5, 2.5, -1}, {-0.5, -0.5, -1}};
    for (const auto& c : cas) {
        CGrapheInfoXY info;
        e.d->vGetInfoXY(e.g, Pointeur(c.x, c.y), -1, info);
        EXPECT_EQ(info.nCategorie, c.nCategorie) << c.x << "," << c.y;
        if (c.nCategorie == 2) {
            EXPECT_EQ(info.nSerie, 1);
            EXPECT_EQ(info.adValeurs[2], 7);
        }
    }
    CXError err(&gstMyModuleInfo6);
    CPoint2D pt;
    EXPECT_FALSE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 1, pt, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), unsigned(GRFERR_INFO_INDISPONIBLE));
}

TEST(DessinHeatMap, Bulle) {
    CHeatMapEssai e;
    e.Points({{1, 2, 5}});
    e.p->clGetData().bSetLabelSerie(e.p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, L"S1", 37);
    e.Labels({L"K"});
    e.Dessine();
    CTString s;
    e.d->_FormateBulleHeatMap(e.g, 1, 1, 1, 2, 5, &s);
    EXPECT_EQ(std::wstring(s.pszGet()), L"(1;2): 5\r\nS1\r\nK");
    e.Param().bSetTexte(14, L"[%SERIE%]/[%CATEGORY%]: [%X%] [%Y%] [%Z%]");
    e.Dessine();
    e.d->_FormateBulleHeatMap(e.g, 1, 1, 1, 2, 5, &s);
    EXPECT_EQ(std::wstring(s.pszGet()), L"S1/K: 1 2 5");
    // The text is rebuilt only when the hovered cell changes.
    CGrapheInfoXY& info = e.g->clGetInfoXY();
    e.d->vGetInfoXY(e.g, CPoint2D(e.g->nXToScreen(0.5), e.g->nYToScreen(1.5, 0)), -1, info);
    ASSERT_EQ(info.nCategorie, 1);
    CTString t;
    EXPECT_TRUE(e.d->vbUpdateToolTip(e.g, &t));
    EXPECT_EQ(std::wstring(t.pszGet()), L"S1/K: 1 2 5");
    EXPECT_FALSE(e.d->vbUpdateToolTip(e.g, &t));
}

TEST(DessinHeatMap, ImageDoree) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    CHeatMapEssai e(0);
    std::vector<SPoint> t;
    for (int y = -2; y <= 3; ++y)
        for (int x = -3; x <= 4; ++x)
            if (x != 0 && y != 0) t.push_back({double(x), double(y), double(x * y)});
    e.Points(t);
    e.p->SetPosLegende(1);
    e.Dessine();
    // The first drawing already has its legend: -9 to 12 by 3.
    EXPECT_EQ(e.d->vnGetNbItemLegende(e.g), 8);
    const kvtest::SImageRGBA img = e.Image();
    ASSERT_EQ(img.nLargeur, 320);
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/heatmap.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

}  // namespace essai_heatmap

namespace essai_heatmap {

// An empty heat map at edit time shows its sample grid: 100 cells, the
// sizes a^2 + b^2 up to 50 on the automatic scale.
TEST(DessinHeatMap, ApercuEdition) {
    CHeatMapEssai e;
    e.p->SetModeEdition(true);
    const std::vector<std::string> v = e.Dessine();
    // The four sample series make two groups; the second (series 4 to 6)
    // reads 0 everywhere and draws its 100 cells on the origin cell.
    EXPECT_EQ(nCompte(v, "RemplitRectangle"), 200);
    EXPECT_EQ(e.d->dGetMaxZ(), 50);
    EXPECT_EQ(e.d->vcrGetCouleurDonneeHeatMap(e.g, 1, 1), 0x0000FFu);
}

}  // namespace essai_heatmap
