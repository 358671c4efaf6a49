// The funnel chart (kind 33) drawn whole through the recording back end of
// the painter stand-in: slice geometry worked by hand in both layout modes,
// the neck, the reference category, depth, spacing, the hit test, the
// tooltip, and the inputs that draw nothing.
#include <cmath>

#include "base/abi/InfoBulleGraphe.h"
#include "charts/pie/tests/EssaiSecteur.h"
#include "charts/shapes/Entonnoir.h"

namespace essai_entonnoir {
using namespace kvsecteuressai;

struct CEntonnoirEssai : CSecteurEssai {
    CEntonnoir* f;
    CEntonnoirEssai() : CSecteurEssai(33) {
        f = dynamic_cast<CEntonnoir*>(p.get());
        Param().stDivers.nEspacement = 0;
    }
    void Serie(const std::vector<double>& tab) {
        CData& d = p->clGetData();
        for (size_t i = 0; i < tab.size(); ++i)
            if (!std::isnan(tab[i]))
                d.bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, static_cast<int>(i) + 1, tab[i], 33);
    }
};

int nCompte(const std::vector<std::string>& v, const std::string& sNom) { return int(vAppels(v, sNom).size()); }

// The outline's area between two depths of a slice, from its own widths.
double dAireTranche(const CEntonnoir::STInfoPortion& st) {
    return (st.dLargeurHaut + st.dLargeurBas) * st.dHauteurTronc * 0.5;
}

// 320 x 240 less the inner margin: (7, 7, 313, 233), W 306, H 226. The top
// ellipse takes W / 30 = 10.2: top 17, height 215. Neck 10 %: 21 high, 30
// wide; area 21 x 30 + (336 x 194) / 2 = 33222. Values 10, 20, 30, 40 (total
// 100) in heights: 21.5, 43, 64.5, 86. The cone is 194 high, k = 388 / 276.
// Slice 1 from 0 to 21.5: widths 306 and 306 - 43 / k = 275.412; the last
// from 129 to 215 straddles the neck: 65 in the cone from 306 - 258 / k =
// 122.474 down to the neck, 21 in the neck.
TEST(JournalEntonnoir, Hauteurs) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CEntonnoirEssai e;
    ASSERT_NE(e.f, nullptr);
    e.Serie({10, 20, 30, 40});
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.f->rGetEntonnoir().y, 17);
    EXPECT_EQ(e.f->rGetEntonnoir().cy, 215);
    EXPECT_EQ(e.f->nGetHauteurCol(), 21);
    EXPECT_EQ(e.f->nGetLargeurCol(), 30);
    EXPECT_EQ(e.f->nGetAire(), 33222);
    EXPECT_EQ(e.f->dGetTotal(), 100);
    ASSERT_EQ(e.f->nGetNbPortion(), 4);
    const double k = 388.0 / 276;
    const auto& s0 = e.f->stGetPortion(0);
    EXPECT_DOUBLE_EQ(s0.dHauteurTronc, 21.5);
    EXPECT_DOUBLE_EQ(s0.dLargeurHaut, 306);
    EXPECT_NEAR(s0.dLargeurBas, 306 - 43 / k, 1e-9);
    const auto& s3 = e.f->stGetPortion(3);
    EXPECT_DOUBLE_EQ(s3.dHaut, 129);
    EXPECT_NEAR(s3.dHauteurTronc, 65, 1e-9);
    EXPECT_NEAR(s3.dHauteurCol, 21, 1e-9);
    EXPECT_NEAR(s3.dLargeurHaut, 306 - 258 / k, 1e-9);
    EXPECT_DOUBLE_EQ(s3.dLargeurBas, 30);
    // One path per slice, painted from the bottom one up; no depth, no ellipse.
    EXPECT_EQ(nCompte(v, "RemplitPath"), 4);
    EXPECT_EQ(nCompte(v, "RemplitEllipse"), 0);
    kvgrf_essai::CompareJournalDore(v, "entonnoir_hauteurs.log");
}

// Areas proportional to values: each slice's share of 33222 square pixels is
// what its cone part (a trapezoid of its widths) and its neck part hold.
TEST(JournalEntonnoir, Aires) {
    CEntonnoirEssai e;
    e.Serie({40, 30, 20, 10});
    e.f->SetModeCalcul(CEntonnoir::MODE_AIRE);
    e.Dessine();
    ASSERT_EQ(e.f->nGetNbPortion(), 4);
    double y = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& st = e.f->stGetPortion(i);
        EXPECT_NEAR(st.dHaut, y, 1e-6) << i;
        const double dAire = dAireTranche(st) + st.dHauteurCol * e.f->nGetLargeurCol();
        EXPECT_NEAR(dAire, st.dAire, 1e-6) << i;
        EXPECT_NEAR(st.dAire, 33222 * st.dValeur / 100, 1e-9) << i;
        y += st.dHauteurTronc + st.dHauteurCol;
    }
    // The slices fill the funnel down to its bottom.
    EXPECT_NEAR(y, 215, 1e-6);
}

// Nothing beyond the title and the legend: all values 0; no category.
TEST(JournalEntonnoir, RienADessiner) {
    for (const std::vector<double>& t : {std::vector<double>{0, 0, 0}, std::vector<double>{}}) {
        CEntonnoirEssai e;
        e.Serie(t);
        e.p->SetTitre(L"Titre");
        const std::vector<std::string> v = e.Dessine();
        EXPECT_EQ(nCompte(v, "RemplitPath"), 0);
        EXPECT_EQ(e.f->nGetNbPortion(), 0);
        EXPECT_GT(nCompte(v, "DessineTexte"), 0);
    }
}

// A category without value draws as 1 though the total leaves it out.
TEST(JournalEntonnoir, ValeurManquante) {
    CEntonnoirEssai e;
    e.Serie({10, std::nan(""), 30});
    e.Dessine();
    EXPECT_EQ(e.f->dGetTotal(), 40);
    ASSERT_EQ(e.f->nGetNbPortion(), 3);
    EXPECT_EQ(e.f->stGetPortion(1).dValeur, 1);
    EXPECT_NEAR(e.f->stGetPortion(1).dHauteurTronc, 215.0 / 40, 1e-9);
}

// A neck of 0 pixels either way: no neck, the outline narrows to a point at
// the bottom. A neck as high as the funnel (no cone): every slice is a neck
// slice of the neck width, never a width that is not a number.
TEST(JournalEntonnoir, Col) {
    CEntonnoirEssai e;
    e.Serie({10, 10});
    e.f->SetCol(10, 0);
    e.Dessine();
    EXPECT_EQ(e.f->nGetHauteurCol(), 0);
    EXPECT_EQ(e.f->nGetLargeurCol(), 0);
    EXPECT_NEAR(e.f->stGetPortion(1).dLargeurBas, 0, 1e-9);

    CEntonnoirEssai c;
    c.Serie({10, 10});
    c.f->SetCol(100, 50);
    const std::vector<std::string> v = c.Dessine();
    for (int i = 0; i < c.f->nGetNbPortion(); ++i) {
        EXPECT_TRUE(std::isfinite(c.f->stGetPortion(i).dLargeurHaut)) << i;
        EXPECT_TRUE(std::isfinite(c.f->stGetPortion(i).dLargeurBas)) << i;
    }
    EXPECT_EQ(nCompte(v, "RemplitPath"), 2);
}

// The first category as the reference: no slice for it, the legend still
// lists it, percentages are relative to its value.
TEST(JournalEntonnoir, CategorieReference) {
    CEntonnoirEssai e;
    e.Serie({200, 100, 50});
    e.Labels({L"Visites", L"Paniers", L"Achats"});
    e.f->SetPremiereCategorieReference(true);
    e.p->SetComplement(1, 1);
    e.p->SetComplement(2, 1);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.f->dGetTotal(), 150);
    ASSERT_EQ(e.f->nGetNbPortion(), 2);
    EXPECT_EQ(e.f->stGetPortion(0).nCategorie, 1);
    EXPECT_EQ(e.f->_vnGetNbItemLegende(), 3);
    EXPECT_STREQ(e.f->_vpzGetItemLegende(1), L"Visites");
    bool b50 = false, b25 = false, bVisites = false;
    for (const std::string& l : vAppels(v, "DessineTexte")) {
        b50 |= l.find("\"50") != std::string::npos;
        b25 |= l.find("\"25") != std::string::npos;
        bVisites |= l.find("Visites") != std::string::npos;
    }
    EXPECT_TRUE(b50);
    EXPECT_TRUE(b25);
    EXPECT_FALSE(bVisites);
}

// Depth: a top ellipse per slice and text blocks moved down by w / 30;
// spacing: a gap of s / 2 at each slice's top, a slice lower than that
// gets a negative height and is still drawn.
TEST(JournalEntonnoir, ProfondeurEtEspacement) {
    CEntonnoirEssai e;
    e.Serie({10, 20, 30, 40});
    e.Param().stDivers.nProfondeur3D = 10;
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(nCompte(v, "RemplitEllipse"), 4);
    EXPECT_EQ(nCompte(v, "DessineContourEllipse"), 4);
    kvgrf_essai::CompareJournalDore(v, "entonnoir_profondeur.log");

    CEntonnoirEssai s;
    s.Serie({1, 100});
    s.Param().stDivers.nEspacement = 10;
    const std::vector<std::string> w = s.Dessine();
    // Slice 1 is 215 / 101 = 2.13 high, less the gap of 5.
    EXPECT_DOUBLE_EQ(s.f->stGetPortion(0).dHaut, 5);
    EXPECT_LT(s.f->stGetPortion(0).dHauteurTronc, 0);
    EXPECT_EQ(nCompte(w, "RemplitPath"), 2);
}

// The hit test is by each slice's bounding rectangle of its top width; the
// tooltip is rebuilt only when the slice changes; point positions refused.
TEST(JournalEntonnoir, TestDeToucheEtBulle) {
    CEntonnoirEssai e;
    e.Serie({10, 20, 30, 40});
    e.Dessine();
    // Slice 4: top 17 + 129 = 146, width 122.474 about x = 160: 98 to 220.
    struct SCas {
        int x, y, nCategorie;
    };
    const SCas aCas[] = {{160, 20, 1}, {160, 146, 4}, {99, 150, 4}, {97, 150, -1}, {219, 231, 4}, {160, 232, -1}};
    for (const SCas& c : aCas) {
        e.f->_vMiseAJourInfoXY(c.x, c.y, 0);
        EXPECT_EQ(e.p->clGetInfoXY().nCategorie, c.nCategorie) << c.x << "," << c.y;
    }
    CTString s;
    STInfoBulleGraphe st;
    st.psTexte = &s;
    e.f->_vMiseAJourInfoXY(160, 100, 0);
    EXPECT_EQ(e.p->clGetInfoXY().nSerie, 1);
    EXPECT_TRUE(e.f->_vbUpdateToolTip(st));
    EXPECT_FALSE(e.f->_vbUpdateToolTip(st));
    CAny a;
    EXPECT_FALSE(e.f->_vbGetInfoPointSerieX(1, 1, &a));
    EXPECT_FALSE(e.f->_vbGetInfoPointSerieY(1, 1, &a, 0));
}

// Absurd data draw and return, by both back ends: huge values, values that
// cancel out to a small total, negative values, infinities.
TEST(JournalEntonnoir, DonneesAbsurdes) {
    const std::vector<std::vector<double>> aCas = {{1e300, 1e300},
                                                   {1e300, -1e300 + 1e285, 5},
                                                   {10, -5},
                                                   {HUGE_VAL, 1},
                                                   {-HUGE_VAL, 1, 2}};
    for (int nRendu : {1, 0})
        for (int eMode : {CEntonnoir::MODE_HAUTEUR, CEntonnoir::MODE_AIRE})
            for (const auto& t : aCas) {
                CSecteurEssai e(33, nRendu);
                e.Valeurs(t);
                e.p->SetComplement(0, 1);
                e.p->SetComplement(1, 1);
                auto* f = dynamic_cast<CEntonnoir*>(e.p.get());
                f->SetModeCalcul(eMode);
                e.Param().stDivers.nProfondeur3D = 10;
                e.Dessine();
                e.p->_vMiseAJourInfoXY(160, 120, 0);
            }
}

// Drawn by the raster back end with a depth and the gradient: the middle of
// each slice (below the top ellipse) is painted in its category's colour
// family, never left white; the picture against its golden PNG.
TEST(ImageEntonnoir, Raster) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    CSecteurEssai e(33, 0);
    e.Param().stDivers.nEspacement = 4;
    e.Param().stDivers.nProfondeur3D = 10;
    e.Valeurs({40, 30, 20, 10}, {0x0000C0, 0x00A000, 0xC00000, 0x00A0A0});
    e.p->SetPosLegende(1);
    e.Dessine();
    const kvtest::SImageRGBA img = e.Image();
    ASSERT_EQ(img.nLargeur, 320);
    auto* f = dynamic_cast<CEntonnoir*>(e.p.get());
    ASSERT_EQ(f->nGetNbPortion(), 4);
    const int cx = f->rGetEntonnoir().x + f->rGetEntonnoir().cx / 2;
    for (int i = 0; i < 4; ++i) {
        const auto& st = f->stGetPortion(i);
        const int y = static_cast<int>(f->rGetEntonnoir().y + st.dHaut + (st.dHauteurTronc + st.dHauteurCol) * 0.75);
        EXPECT_NE(img.nPixel(cx - 3, y) & 0xFFFFFFu, 0xFFFFFFu) << "slice " << i << " at " << y;
    }
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/entonnoir.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

}  // namespace essai_entonnoir
