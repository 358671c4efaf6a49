// The radar chart (kind 25) drawn whole through the recording back end of
// the painter stand-in, with its key figures worked by hand: the centre,
// radius and scale, the vertices on the four exact axes, the graduations of
// a user step, the hit test's bounds, the tooltip, the point information
// and the inputs that draw nothing.
#include <cmath>
#include <limits>

#include "base/abi/InfoBulleGraphe.h"
#include "charts/drawing/Radar.h"
#include "charts/pie/tests/EssaiSecteur.h"

namespace essai_radar {
using namespace kvsecteuressai;

struct CRadarEssai : CSecteurEssai {
    CRadar* r;
    CRadarEssai() : CSecteurEssai(25) { r = dynamic_cast<CRadar*>(p.get()); }
    void Serie(int s, const std::vector<double>& tab) {
        CData& d = p->clGetData();
        for (size_t i = 0; i < tab.size(); ++i)
            if (!std::isnan(tab[i]))
                d.bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), s, static_cast<int>(i) + 1, tab[i], 25);
    }
};

int nEntier(const CAny& a) {
    int n = -1;
    a.nGetI4(&n);
    return n;
}

int nCompte(const std::vector<std::string>& v, const std::string& sNom) { return int(vAppels(v, sNom).size()); }

bool bContient(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& l : v)
        if (l.find(s) != std::string::npos) return true;
    return false;
}

// 320 x 240 less the inner margin: (7, 7, 313, 233): centre (7 + 153, 7 +
// 113) = (160, 120), radius min(153, 113) = 113. Values 10 to 40: the centre
// is 0 (the data's minimum is positive), a step of 10 (25 pixels at least
// at 113 / 40 = 2.825 px per unit), graduations 0 to 4, scale 2.825.
// Vertices: 10 up at 28.25 px: (160, 91); 20 right at 56.5: (216, 120); 30
// down at 84.75: (160, 204); 40 left at 113: (47, 120). The four axes are
// exact: x = 160 on the vertical ones, y = 120 on the horizontal ones.
TEST(JournalRadar, QuatreAxesExacts) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CRadarEssai e;
    ASSERT_NE(e.r, nullptr);
    e.Serie(1, {10, 20, 30, 40});
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.r->nGetCentreX(), 160);
    EXPECT_EQ(e.r->nGetCentreY(), 120);
    EXPECT_EQ(e.r->nGetRayon(), 113);
    EXPECT_EQ(e.r->dGetPas(), 10);
    EXPECT_EQ(e.r->nGetPremiereGraduation(), 0);
    EXPECT_EQ(e.r->nGetDerniereGraduation(), 4);
    EXPECT_DOUBLE_EQ(e.r->dGetEchelle(), 2.825);
    const auto& t = e.r->tabGetPoints();
    ASSERT_EQ(t.size(), 4u);
    const int ax[4][2] = {{160, 91}, {216, 120}, {160, 204}, {47, 120}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[size_t(i)].x, ax[i][0]) << i;
        EXPECT_EQ(t[size_t(i)].y, ax[i][1]) << i;
        EXPECT_EQ(t[size_t(i)].nCategorie, i + 1);
    }
    // Spokes to the tips (160, 7), (273, 120), (160, 233), (47, 120).
    EXPECT_TRUE(bContient(v, "160,120 160,7"));
    EXPECT_TRUE(bContient(v, "160,120 273,120"));
    EXPECT_TRUE(bContient(v, "160,120 160,233"));
    EXPECT_TRUE(bContient(v, "160,120 47,120"));
    // The grid by default: one polygon per graduation 1 to 4; no ticks.
    EXPECT_EQ(nCompte(v, "DessineContourPolygone"), 4);
    EXPECT_EQ(nCompte(v, "DessineLigne"), 4);
    EXPECT_EQ(nCompte(v, "RemplitPolygone"), 1);
    kvgrf_essai::CompareJournalDore(v, "radar_4_axes.log");

    // Ticks instead of the grid: four per axis, 5 px, perpendicular on the
    // clockwise side: on the up axis at 10 (28.25 px) from (160, 91) to (165, 91).
    e.Param().stAxes.bQuadrillageHorizontal = 0;
    const std::vector<std::string> w = e.Dessine();
    EXPECT_EQ(nCompte(w, "DessineLigne"), 4 + 16);
    EXPECT_EQ(nCompte(w, "DessineContourPolygone"), 0);
    EXPECT_TRUE(bContient(w, "160,91 165,91"));
}

// Values from -30 to 70 with a user step of 25: first -2, last 3, the centre
// stands for -50 and the tips for 75; the graduation labels are -25, 0, 25,
// 50, 75 along the up axis.
TEST(JournalRadar, PasUtilisateur) {
    CRadarEssai e;
    e.Serie(1, {-30, 70, 10});
    e.Param().stAxes.bPasXAuto = 0;
    e.Param().stAxes.dPasX = 25;
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.r->nGetPremiereGraduation(), -2);
    EXPECT_EQ(e.r->nGetDerniereGraduation(), 3);
    EXPECT_EQ(e.r->dGetMinimum(), -50);
    EXPECT_EQ(e.r->dGetMaximum(), 75);
    for (const char* s : {"\"-25\"", "\"0\"", "\"25\"", "\"50\"", "\"75\""}) EXPECT_TRUE(bContient(v, s)) << s;
    EXPECT_EQ(nCompte(v, "DessineContourPolygone"), 5);
    // A step far too small for the range takes the computed one: 100 over
    // 113 px at 25 px at least is 22.1 units, rounded up to 50.
    e.Param().stAxes.dPasX = 1e-300;
    e.Dessine();
    EXPECT_EQ(e.r->dGetPas(), 50);
}

// All values equal to 5: the centre is 0 and the tips the first graduation
// at or above 5. A missing value draws its vertex at the centre and has no
// point information.
TEST(JournalRadar, ValeursEgalesEtManquante) {
    CRadarEssai e;
    e.Serie(1, {5, 5, 5});
    e.Dessine();
    EXPECT_EQ(e.r->dGetMinimum(), 0);
    EXPECT_GE(e.r->dGetMaximum(), 5);
    EXPECT_LT(e.r->dGetMaximum() - e.r->dGetPas(), 5);

    CRadarEssai m;
    m.Serie(1, {10, std::nan(""), 30, 40});
    m.Dessine();
    const auto& t = m.r->tabGetPoints();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].x, m.r->nGetCentreX());
    EXPECT_EQ(t[1].y, m.r->nGetCentreY());
    CAny a;
    EXPECT_FALSE(m.r->_vbGetInfoPointSerieX(1, 2, &a));
    // The point on the down axis at its drawn x (cos 90 degrees computed
    // with this pi is slightly negative: the exact-axis rule keeps 160).
    ASSERT_TRUE(m.r->_vbGetInfoPointSerieX(1, 3, &a));
    EXPECT_EQ(nEntier(a), 160);
    ASSERT_TRUE(m.r->_vbGetInfoPointSerieY(1, 3, &a, 0));
    EXPECT_EQ(nEntier(a), 204);
    // The hit test at the missing vertex reports the minimum.
    m.r->_vMiseAJourInfoXY(160, 120, 0);
    EXPECT_EQ(m.p->clGetInfoXY().nCategorie, 2);
    EXPECT_EQ(m.p->clGetInfoXY().adValeurs[0], 0);
    // The axis bounds: only the minimum, the centre.
    EXPECT_TRUE(m.r->_vbGetBorneXAxe(-10001, -20001, &a));
    EXPECT_EQ(nEntier(a), 160);
    EXPECT_FALSE(m.r->_vbGetBorneXAxe(-10001, -20002, &a));
    EXPECT_TRUE(m.r->_vbGetBorneYAxe(-10002, -20001, &a));
    EXPECT_EQ(nEntier(a), 120);
    EXPECT_FALSE(m.r->_vbGetBorneYAxe(-10001, -20001, &a));
}

// Nothing beyond the title and the legend: no category, 361 categories,
// all values 0 (also with fixed bounds).
TEST(JournalRadar, RienADessiner) {
    struct SCas {
        const char* pszNom;
        int nCategories;
        double dValeur;
        bool bBornes;
    };
    const SCas aCas[] = {{"aucune", 0, 1, false}, {"361", 361, 1, false}, {"zeros", 4, 0, false},
                         {"zeros bornes", 4, 0, true}};
    for (const SCas& c : aCas) {
        CRadarEssai e;
        e.Serie(1, std::vector<double>(size_t(c.nCategories), c.dValeur));
        if (c.bBornes) {
            e.Param().stAxes.bMinXDefini = 1;
            e.Param().stAxes.dMinX = -10;
            e.Param().stAxes.bMaxXDefini = 1;
            e.Param().stAxes.dMaxX = 10;
        }
        const std::vector<std::string> v = e.Dessine();
        EXPECT_EQ(nCompte(v, "DessineLigne"), 0) << c.pszNom;
        EXPECT_EQ(nCompte(v, "RemplitPolygone"), 0) << c.pszNom;
    }
}

// One category: one axis up, a polygon of one vertex. A translucent series
// is drawn after the grid; an opacity of 0 only outlines it.
TEST(JournalRadar, UnAxeEtOpacites) {
    CRadarEssai e;
    e.Serie(1, {10});
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(nCompte(v, "DessineLigne"), 1);
    ASSERT_EQ(e.r->tabGetPoints().size(), 1u);
    EXPECT_EQ(e.r->tabGetPoints()[0].x, 160);

    CRadarEssai o;
    o.Serie(1, {10, 20, 30});
    o.Serie(2, {30, 20, 10});
    const std::vector<std::string> v1 = o.Dessine();
    size_t nDonnee = 0, nGrille = 0;
    for (size_t i = 0; i < v1.size(); ++i) {
        if (v1[i].rfind("RemplitPolygone", 0) == 0 && !nDonnee) nDonnee = i + 1;
        if (v1[i].rfind("DessineContourPolygone", 0) == 0 && !nGrille) nGrille = i + 1;
    }
    EXPECT_LT(nDonnee, nGrille);
    o.p->clGetData().bSetOpaciteSerie(o.p->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, 0, 25);
    const std::vector<std::string> v2 = o.Dessine();
    // Series 1 filled, series 2 outlined only; both after the grid.
    EXPECT_EQ(nCompte(v2, "RemplitPolygone"), 1);
    size_t nPremiereDonnee = 0, nDerniereGrille = 0;
    for (size_t i = 0; i < v2.size(); ++i) {
        if (v2[i].rfind("RemplitPolygone", 0) == 0 && !nPremiereDonnee) nPremiereDonnee = i;
        if (v2[i].rfind("DessineContourPolygone", 0) == 0 && nPremiereDonnee == 0) nDerniereGrille = i;
    }
    EXPECT_GT(nPremiereDonnee, nDerniereGrille);
}

// The hit test takes x - d to x + d + 1 and y - d to y + d + 1; the
// tooltip is rebuilt only when the vertex changes.
TEST(JournalRadar, TestDeToucheEtBulle) {
    CRadarEssai e;
    e.Serie(1, {10, 20, 30, 40});
    e.Dessine();
    const int d = e.p->nGetTaillePt(-1, -1);
    // The vertex (216, 120) of category 2.
    struct SCas {
        int x, y;
        bool bTouche;
    };
    const SCas aCas[] = {{216 - d - 1, 120, true},  {216 + d + 1, 120, false}, {216, 120 - d - 1, true},
                         {216, 120 + d + 1, false}, {216 + d, 120 + d, true}};
    for (const SCas& c : aCas) {
        e.r->_vMiseAJourInfoXY(c.x, c.y, 0);
        EXPECT_EQ(e.p->clGetInfoXY().nCategorie == 2, c.bTouche) << c.x << "," << c.y;
    }
    CTString s;
    STInfoBulleGraphe st;
    st.psTexte = &s;
    e.r->_vMiseAJourInfoXY(216, 120, 0);
    EXPECT_TRUE(e.r->_vbUpdateToolTip(st));
    EXPECT_GT(s.nTaille(), 0);
    EXPECT_FALSE(e.r->_vbUpdateToolTip(st));
    e.r->_vMiseAJourInfoXY(0, 0, 0);
    EXPECT_EQ(e.p->clGetInfoXY().nSerie, -1);
    EXPECT_TRUE(e.r->_vbUpdateToolTip(st));
}

// Labels at the tips: a label whose rectangle overlaps one already placed
// is not drawn; labels shrink the radius.
TEST(JournalRadar, Libelles) {
    CRadarEssai e;
    e.Serie(1, std::vector<double>(40, 10));
    std::vector<std::wstring> l(40, L"Libelle long");
    e.Labels(l);
    e.p->SetComplement(2, 1);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_LT(e.r->nGetRayon(), 113);
    int nLibelles = 0;
    for (const std::string& s : vAppels(v, "DessineTexte"))
        if (s.find("Libelle long") != std::string::npos) ++nLibelles;
    EXPECT_GT(nLibelles, 0);
    EXPECT_LT(nLibelles, 40);
}

// Absurd data draw and return, by both back ends.
TEST(JournalRadar, DonneesAbsurdes) {
    const std::vector<std::vector<double>> aCas = {
        {1e300, -1e300, 1}, {1e308, 1e308}, {HUGE_VAL, 1, 2}, {-1e-300, 1e-300}, {1e15, 1e15 + 1}};
    for (int nRendu : {1, 0})
        for (const auto& t : aCas) {
            CSecteurEssai e(25, nRendu);
            e.Valeurs(t);
            e.p->SetComplement(2, 1);
            e.Dessine();
            e.p->_vMiseAJourInfoXY(160, 120, 0);
        }
}

// Two series drawn by the raster back end with category labels and the
// grid: inside series 1's polygon near each vertex the fill is not the
// background; the picture against its golden PNG.
TEST(ImageRadar, Raster) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    CSecteurEssai e(25, 0);
    CData& d = e.p->clGetData();
    const double a[2][5] = {{40, 35, 30, 45, 25}, {20, 25, 15, 10, 30}};
    for (int s = 1; s <= 2; ++s)
        for (int c = 1; c <= 5; ++c) d.bSetValeur(e.p->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, a[s - 1][c - 1], 25);
    e.Labels({L"Nord", L"Est", L"Sud-Est", L"Sud-Ouest", L"Ouest"});
    e.p->SetComplement(2, 1);
    e.p->SetPosLegende(1);
    e.Dessine();
    const kvtest::SImageRGBA img = e.Image();
    ASSERT_EQ(img.nLargeur, 320);
    auto* r = dynamic_cast<CRadar*>(e.p.get());
    for (const CRadar::STInfoPoint& st : r->tabGetPoints()) {
        if (st.nSerie != 1) continue;
        const int x = r->nGetCentreX() + (st.x - r->nGetCentreX()) * 9 / 10;
        const int y = r->nGetCentreY() + (st.y - r->nGetCentreY()) * 9 / 10;
        EXPECT_NE(img.nPixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << st.nCategorie;
    }
    const kvtest::SResultatPNG res =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/radar.png", KV_SORTIE_DIR);
    EXPECT_TRUE(res.bEgal) << res.sMessage;
}

}  // namespace essai_radar
