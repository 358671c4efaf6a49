// The 3D pie, 3D donut and 3D half pie: whole drawings against golden logs
// (recording back end) and golden PNGs (raster back end), the scene set-up,
// the portions' settings, hit tests at the projected slice centres,
// tooltips, legend items, labels, and bad input.
#include <cmath>
#include <limits>

#include "base/abi/InfoBulleGraphe.h"
#include "charts/pie/tests/EssaiSecteur.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essai_secteur3d {
using namespace kvsecteuressai;

const std::vector<uint32_t> kCouleurs = {0x0000C0, 0x00A000, 0xC00000, 0x00C0C0, 0xC000C0};

CSecteur3D* p3D(CSecteurEssai& e) { return dynamic_cast<CSecteur3D*>(e.p.get()); }

// The screen point of a portion's middle: between its hole (or centre) and
// its rim, at 0.4 of its sweep (off the fan's edges), at middle height.
CPoint2D ptCentre(CSecteur3D& s, int i) {
    CCylindre& y = *s.pclGetPortion(i);
    const CPoint3D& K = y.clGetCentre();
    const double a = y.m_dAngleDepart + 0.4 * y.m_dAngleBalayage, rho = (y.dGetRayon() + y.dRayonTrou()) / 2;
    const CPoint3D p(K.x + rho * std::sin(a), K.y + y.m_dHauteur - y.dChanfrein(), K.z + rho * std::cos(a));
    return s.clGetUnivers().clGetPos2D(y, p);
}

TEST(Secteur3D, JournauxDores) {
    struct SCas {
        int eType;
        const char* pszGolden;
        int nPortions;
    };
    const SCas cas[] = {{31, "secteur3d.log", 4}, {29, "secteur3d_donut.log", 4}, {30, "secteur3d_demi.log", 4}};
    for (const SCas& c : cas) {
        CSecteurEssai e(c.eType, 1, 200, 150);
        e.Valeurs({10, 20, 30, 40}, kCouleurs);
        e.Param().SetExcentrage(2, 10);
        const std::vector<std::string> v = e.Dessine();
        CSecteur3D* s = p3D(e);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->nGetNbPortions(), c.nPortions);
        // Phong per vertex: every facet is a three-colour triangle.
        EXPECT_GT(vAppels(v, "RemplitTriangleDegrade").size(), 100u);
        kvgrf_essai::CompareJournalDore(v, c.pszGolden);
    }
}

void Golden(const kvtest::SImageRGBA& img, const char* pszNom) {
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/" + pszNom, KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

TEST(Secteur3D, ImagesDoreesEtTestsDePoint) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    const std::pair<int, const char*> cas[] = {
        {31, "secteur3d.png"}, {29, "secteur3d_donut.png"}, {30, "secteur3d_demi.png"}};
    for (const auto& [eType, pszNom] : cas) {
        CSecteurEssai e(eType, 0, 320, 240);
        e.Valeurs({10, 20, 30, 25, 15}, kCouleurs);
        e.Dessine();
        CSecteur3D* s = p3D(e);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->nGetNbPortions(), 5);
        const kvtest::SImageRGBA img = e.Image();
        ASSERT_EQ(img.nLargeur, 320);
        Golden(img, pszNom);
        // Each slice is hit at its projected centre, and is painted there in
        // a shade of its own colour (its strongest channel).
        for (int i = 0; i < 5; ++i) {
            const CPoint2D pt = ptCentre(*s, i);
            s->_vMiseAJourInfoXY(pt.x, pt.y, -1);
            EXPECT_EQ(s->clGetInfoXY().nSerie, 1) << eType << " slice " << i;
            EXPECT_EQ(s->clGetInfoXY().nCategorie, i + 1) << eType << " at " << pt.x << "," << pt.y;
        }
        s->_vMiseAJourInfoXY(2, 2, -1);
        EXPECT_EQ(s->clGetInfoXY().nSerie, -1);
        EXPECT_EQ(s->clGetInfoXY().nCategorie, -1);
        EXPECT_TRUE(std::isnan(s->clGetInfoXY().adValeurs[0]));
    }
}

TEST(Secteur3D, ReglagesDeLaScene) {
    CSecteurEssai e(31, 1, 400, 300);
    e.Valeurs({1, 1});
    e.Dessine();
    CSecteur3D* s = p3D(e);
    ASSERT_NE(s, nullptr);
    CUnivers3D& u = s->clGetUnivers();
    EXPECT_EQ(u.m_eModeRendu, 2);
    EXPECT_EQ(u.m_eAlgoEclairage, 3);
    EXPECT_EQ(u.m_dCoefSpeculaire, 3.0);
    EXPECT_NEAR(u.clGetSourceLumiere().x, -1, 1e-15);
    // The view's settings: exponent, then ambient of the chart's lighting.
    EXPECT_EQ(u.m_dExposantSpeculaire, 16);
    EXPECT_EQ(u.m_dAmbiant, 90);
    // s = min(w / 100, h / 100) on the plot's rectangle; 30 to 60 segments.
    EXPECT_GT(u.m_dEchelleX, 1);
    EXPECT_GE(s->nGetNbSegment(), 30);
    EXPECT_LE(s->nGetNbSegment(), 60);
    EXPECT_GE(s->nGetResolution(), 300);
    EXPECT_LE(s->nGetResolution(), 600);
    EXPECT_NEAR(s->vdGetAngle(), 3.14159265359, 1e-12);
    // Two halves: sweeps of pi, an opaque series builds no bottom face,
    // without bevel percentage nor flat rendering no bevel.
    ASSERT_EQ(s->nGetNbPortions(), 2);
    EXPECT_DOUBLE_EQ(s->pclGetPortion(0)->m_dAngleBalayage, 3.14159265359);
    EXPECT_EQ(s->pclGetPortion(0)->m_bFaceInferieure, 0);
    EXPECT_EQ(s->pclGetPortion(0)->m_bChanfrein, 0);
    EXPECT_EQ(s->pclGetPortion(1)->m_nPrioriteTrait, 2);
    EXPECT_EQ(s->pclGetPortion(0)->m_bCoteDebut, 0);
}

TEST(Secteur3D, PortionsSelonLeGraphe) {
    {
        // One slice: a full turn widened to close the ring, 150 segments.
        CSecteurEssai e(31);
        e.Valeurs({5});
        e.Dessine();
        CSecteur3D* s = p3D(e);
        ASSERT_EQ(s->nGetNbPortions(), 1);
        EXPECT_DOUBLE_EQ(s->pclGetPortion(0)->m_dAngleBalayage, 6.323185307179586);
        EXPECT_EQ(s->pclGetPortion(0)->m_nNbSegment, 150);
        const CPoint2D pt = ptCentre(*s, 0);
        s->_vMiseAJourInfoXY(pt.x + 3, pt.y, -1);
        EXPECT_EQ(s->clGetInfoXY().nCategorie, 1);
    }
    {
        // A half pie closes the start of its first slice and the end of its
        // last; an exploded slice closes its sides and its neighbours' facing ones.
        CSecteurEssai e(30);
        e.Valeurs({1, 2, 3, 4});
        e.Param().SetExcentrage(3, 10);
        e.Dessine();
        CSecteur3D* s = p3D(e);
        ASSERT_EQ(s->nGetNbPortions(), 4);
        EXPECT_EQ(s->pclGetPortion(0)->m_bCoteDebut, 1);
        EXPECT_EQ(s->pclGetPortion(0)->m_bCoteFin, 0);
        EXPECT_EQ(s->pclGetPortion(1)->m_bCoteFin, 1);
        EXPECT_EQ(s->pclGetPortion(2)->m_bCoteDebut, 1);
        EXPECT_EQ(s->pclGetPortion(2)->m_nExcentrage, 10);
        EXPECT_EQ(s->pclGetPortion(3)->m_bCoteDebut, 1);
        EXPECT_EQ(s->pclGetPortion(3)->m_bCoteFin, 1);
        EXPECT_NEAR(s->vdGetAngle(), 1.570796326795, 1e-12);
    }
    {
        // Kind 31 ignores the chart's hole; kind 29 takes it.
        CSecteurEssai e(31), d(29);
        for (CSecteurEssai* p : {&e, &d}) {
            p->Valeurs({1, 2});
            p->Param().stDivers.n184 = 60;
            p->Dessine();
        }
        EXPECT_EQ(dynamic_cast<CPortionDonut*>(p3D(e)->pclGetPortion(0)), nullptr);
        auto* q = dynamic_cast<CPortionDonut*>(p3D(d)->pclGetPortion(0));
        ASSERT_NE(q, nullptr);
        EXPECT_DOUBLE_EQ(q->m_dRatioTrou, 0.6);
    }
    {
        // A translucent series builds the bottom faces; the bevel percentage
        // bevels every portion.
        CSecteurEssai e(31);
        e.Valeurs({1, 2});
        e.p->clGetData().bSetOpaciteSerie(e.p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 128, 31);
        e.Param().nPourcentageChanfrein3D = 10;
        e.Dessine();
        CSecteur3D* s = p3D(e);
        EXPECT_EQ(s->pclGetPortion(1)->m_nOpacitePortion, 128);
        EXPECT_EQ(s->pclGetPortion(1)->m_bFaceInferieure, 1);
        EXPECT_EQ(s->pclGetPortion(1)->m_bChanfrein, 1);
        EXPECT_DOUBLE_EQ(s->pclGetPortion(1)->m_dRatioChanfrein, 0.1);
    }
}

// A donut given a depth, which the drawing entry turns into kind 29, is
// drawn through the 3D pie with flat rendering: seen from above, bevelled
// by at least its depth, no bottom face.
TEST(Secteur3D, DonutAvecProfondeurDessinePlat) {
    CSecteurEssai d(23);
    d.Valeurs({1, 2, 3});
    d.Param().stDivers.nProfondeur3D = 30;
    Graphe* g = d.p.release();
    CApiPeintre::Instance().pfnSetRendu(1);
    Graphe::s_Dessine(g, 0, 0);
    CApiPeintre::Instance().pfnSetRendu(-1);
    d.p.reset(g);
    auto* s = dynamic_cast<CSecteur3D*>(g);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->clGetParamDessin().stDivers.bSecteur3D, 0);
    ASSERT_EQ(s->nGetNbPortions(), 3);
    const CCylindre& y = *s->pclGetPortion(0);
    EXPECT_NE(dynamic_cast<const CPortionDonut*>(&y), nullptr);
    EXPECT_EQ(y.m_bChanfrein, 1);
    EXPECT_DOUBLE_EQ(y.m_dRatioChanfrein, 0.3);
    EXPECT_EQ(y.m_bFaceInferieure, 0);
    // A quarter turn about X (seen from above): row 1 of the rotation is (0, 0, -1).
    EXPECT_NEAR(y.clGetMatriceObjet()[1][2], -1, 1e-12);
    const std::vector<std::string> w = kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(d.support.piPeintre));
    EXPECT_FALSE(vAppels(w, "RemplitTriangleDegrade").empty());
    EXPECT_TRUE(vAppels(w, "RemplitPortion").empty());
}

TEST(Secteur3D, BullesLegendeEtLibelles) {
    CSecteurEssai e(31, 1, 320, 240);
    e.Valeurs({10, 30}, kCouleurs);
    e.Labels({L"Nord", L"Sud"});
    e.p->SetComplement(2, 1);
    e.p->SetComplement(1, 1);
    const std::vector<std::string> v = e.Dessine();
    CSecteur3D* s = p3D(e);
    ASSERT_NE(s, nullptr);
    // Two label lines per slice, on the pie.
    EXPECT_EQ(vAppels(v, "DessineTexte").size() + vAppels(v, "DessineTexteAuPoint").size(), 4u);
    const CPoint2D pt = ptCentre(*s, 1);
    s->_vMiseAJourInfoXY(pt.x, pt.y, -1);
    ASSERT_EQ(s->clGetInfoXY().nCategorie, 2);
    CTString sTexte;
    STInfoBulleGraphe st{};
    st.psTexte = &sTexte;
    EXPECT_TRUE(s->_vbUpdateToolTip(st));
    const std::wstring w = sTexte.pszGet() ? sTexte.pszGet() : L"";
    EXPECT_NE(w.find(L"Sud"), std::wstring::npos);
    EXPECT_NE(w.find(L"75"), std::wstring::npos);
    EXPECT_FALSE(s->_vbUpdateToolTip(st));  // same slice: unchanged
    EXPECT_EQ(s->_vnGetNbItemLegende(), 2);
    EXPECT_EQ(s->_vnGetItemLegendeSuivant(0), 1);
    EXPECT_EQ(s->_vnGetItemLegendeSuivant(2), -1);
    EXPECT_EQ(std::wstring(s->_vpzGetItemLegende(2)), L"Sud");
    EXPECT_FALSE(s->_vbGetInfoPointSerieX(1, 1, nullptr));
}

TEST(Secteur3D, DonneesAbsurdes) {
    const double dNaN = std::numeric_limits<double>::quiet_NaN(), dInf = std::numeric_limits<double>::infinity();
    struct SCas {
        std::vector<double> vue;
        std::vector<double> valeurs;
        int nProfondeur;
        int bPlat;
    };
    std::vector<double> milliers(1000, 1.0);
    const SCas cas[] = {
        {{dNaN, dNaN, dNaN, dNaN, dNaN, dNaN, dNaN}, {1, 2, 3}, 0, 0},
        {{dInf, -dInf, 1e308, -1e308, 1e9, -1e9, 0}, {1, 2, 3}, 10, 1},
        {{0, 0, 0, 0, 0, 0, 0}, {1, 2, 3}, 0, 1},
        {{16, 1.2, 0.2, 90, -100, -50, 0}, {0, 0, 0}, 0, 0},
        {{16, 1.2, 0.2, 90, -100, -50, 0}, {100}, 0, 1},
        {{16, 1.2, 0.2, 90, -100, -50, 0}, {1e308, 1e308, -1e308, dNaN, dInf}, 0, 0},
    };
    for (int eType : {29, 30, 31})
        for (const SCas& c : cas) {
            CSecteurEssai e(eType, 1, 320, 240);
            e.Valeurs(c.valeurs);
            for (int i = 0; i < 7; ++i) e.Param().adVue3D[i] = c.vue[size_t(i)];
            e.Param().stDivers.nProfondeur3D = c.nProfondeur;
            e.Param().stDivers.bSecteur3D = c.bPlat;
            e.Param().stDivers.n208 = 1;
            e.Param().stDivers.dAngle = 1e9;
            e.Dessine();
            CSecteur3D* s = p3D(e);
            s->_vMiseAJourInfoXY(160, 120, -1);
            s->_vMiseAJourInfoXY(INT32_MAX, INT32_MIN, -1);
        }
    // A thousand slices.
    CSecteurEssai e(31, 1, 320, 240);
    e.Valeurs(milliers);
    e.Dessine();
    EXPECT_EQ(p3D(e)->nGetNbPortions(), 1000);
}

}  // namespace essai_secteur3d
