// What the pie answers about a drawn chart: the slice under a screen point
// (inside, on the boundary, between and outside slices, in a donut's hole,
// beyond a half pie's flat side, at an explosion's reach), the tooltip that
// is rebuilt only when the slice changes and its patterns, the legend
// items, the refused per-point queries, and the octant table of the labels.
#include <cmath>

#include "base/abi/InfoBulleGraphe.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/pie/tests/EssaiSecteur.h"

namespace essai_interaction_secteur {
using namespace kvsecteuressai;

// The screen point at angle a (clockwise from the top) and distance r from
// the disc's centre.
CPoint2D ptPolaire(const CSecteur& s, double a, double r) {
    return CPoint2D(s.nGetCentreX() + static_cast<int>(std::lround(r * std::sin(a))),
                    s.nGetCentreY() - static_cast<int>(std::lround(r * std::cos(a))));
}

constexpr double DEG = 3.14159265359 / 180;

struct STouche {
    int nSerie;
    int nCategorie;
    double dValeur;
};

STouche stTouche(CSecteurEssai& e, const CPoint2D& pt) {
    e.s->_vMiseAJourInfoXY(pt.x, pt.y, -1);
    const CGrapheInfoXY& i = e.s->clGetInfoXY();
    return {i.nSerie, i.nCategorie, i.adValeurs[0]};
}

std::wstring sBulle(CSecteurEssai& e, const CPoint2D& pt, bool* pbChange) {
    e.s->_vMiseAJourInfoXY(pt.x, pt.y, -1);
    CTString s;
    STInfoBulleGraphe st;
    st.psTexte = &s;
    *pbChange = e.s->_vbUpdateToolTip(st);
    return s.pszGet() ? s.pszGet() : L"";
}

// Slices 10, 20, 30, 40 from the top: 0-36, 36-108, 108-216, 216-360
// degrees; radius 111 at (160, 120); the third slice exploded by 9.
TEST(InteractionSecteur, TouchesDansEntreEtHors) {
    CSecteurEssai e(0);
    e.Valeurs({10, 20, 30, 40});
    e.Param().SetExcentrage(3, 9);
    e.Dessine();
    ASSERT_EQ(e.s->nGetRayon(), 111);
    const CSecteur& s = *e.s;
    struct {
        double dAngle, dDistance;
        int nCategorie;  // -1: a miss
    } cas[] = {
        {18, 50, 1},   {70, 100, 2},   {150, 30, 3},  {300, 110, 4},
        {35, 90, 1},   {37, 90, 2},                                    // either side of a boundary
        {0, 60, 4},                                                    // straight up: 360 degrees ends the last slice
        {18, 112, -1}, {300, 115, -1}, {150, 119, 3}, {150, 121, -1},  // the explosion's reach
        {0, 0, 4},                                                     // the centre: angle 0
    };
    for (const auto& c : cas) {
        const STouche t = stTouche(e, ptPolaire(s, c.dAngle * DEG, c.dDistance));
        SCOPED_TRACE(testing::Message() << c.dAngle << " degrees at " << c.dDistance);
        EXPECT_EQ(t.nCategorie, c.nCategorie);
        EXPECT_EQ(t.nSerie, c.nCategorie == -1 ? -1 : 1);
        if (c.nCategorie != -1)
            EXPECT_EQ(t.dValeur, 10.0 * c.nCategorie);
        else
            EXPECT_TRUE(std::isnan(t.dValeur));
    }
    // The polar form of the four axis directions and a diagonal.
    tagPOINT pt;
    double a = 0, r = 0;
    pt = tagPOINT{160, 100};
    s.ScreenToPolaire(pt, a, r);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(r, 20);
    pt = tagPOINT{160, 130};
    s.ScreenToPolaire(pt, a, r);
    EXPECT_DOUBLE_EQ(a, 3.14159265359);
    pt = tagPOINT{170, 120};
    s.ScreenToPolaire(pt, a, r);
    EXPECT_DOUBLE_EQ(a, 1.570796326795);
    pt = tagPOINT{150, 120};
    s.ScreenToPolaire(pt, a, r);
    EXPECT_DOUBLE_EQ(a, 4.7123889803850005);
    pt = tagPOINT{150, 130};
    s.ScreenToPolaire(pt, a, r);
    EXPECT_NEAR(a, 225 * DEG, 1e-12);
}

// A donut's hole hits the slice in its direction; a half pie misses below
// its flat side; a pie of total 0 answers its first category as the slice
// of every angle and draws nothing.
TEST(InteractionSecteur, TrouDemiSecteurEtTotalNul) {
    CSecteurEssai d(23);
    d.Valeurs({1, 1});
    d.Dessine();
    ASSERT_GT(d.s->nGetRayonTrou(), 10);
    EXPECT_EQ(stTouche(d, ptPolaire(*d.s, 90 * DEG, 5)).nCategorie, 1);
    EXPECT_EQ(stTouche(d, ptPolaire(*d.s, 270 * DEG, 5)).nCategorie, 2);

    CSecteurEssai h(26);
    h.Valeurs({1, 1});
    h.Dessine();
    // From 270 degrees over the top to 90: 300 and 60 inside, 180 outside.
    EXPECT_EQ(stTouche(h, ptPolaire(*h.s, 300 * DEG, 40)).nCategorie, 1);
    EXPECT_EQ(stTouche(h, ptPolaire(*h.s, 60 * DEG, 40)).nCategorie, 2);
    EXPECT_EQ(stTouche(h, ptPolaire(*h.s, 180 * DEG, 10)).nCategorie, -1);
    EXPECT_EQ(stTouche(h, ptPolaire(*h.s, 91 * DEG, 10)).nSerie, -1);

    CSecteurEssai z(0);
    z.Valeurs({0, 0, 0});
    z.p->SetPosLegende(1);
    const std::vector<std::string> v = z.Dessine();
    EXPECT_EQ(z.s->dGetTotal(), 0);
    EXPECT_TRUE(vAppels(v, "RemplitPortion").empty());
    EXPECT_FALSE(vAppels(v, "RemplitRectangleArrondi").empty());  // the legend is drawn
    double dv = -1;
    EXPECT_EQ(z.s->nRechercheCategorie(2.0, &dv), 1);
    EXPECT_EQ(dv, 0);
}

// The tooltip is formatted once for a slice and again only after the mouse
// moved to another slice or left the pie; the default pattern leaves out an
// empty category label; a point's own tooltip and the chart's pattern
// replace the default.
TEST(InteractionSecteur, BulleSeulementQuandLaPartChange) {
    CSecteurEssai e(0);
    e.Valeurs({10, 20, 30, 40});
    e.Labels({L"Nord", L"", L"Est", L"Ouest"});
    e.Dessine();
    const CSecteur& s = *e.s;
    bool b = false;
    EXPECT_EQ(sBulle(e, ptPolaire(s, 18 * DEG, 50), &b), L"Nord\n10\n10%");
    EXPECT_TRUE(b);
    EXPECT_TRUE(e.s->bGetBulleChangee());
    EXPECT_EQ(e.s->nGetCategorieBulle(), 1);
    // Elsewhere in the same slice: nothing rebuilt.
    EXPECT_EQ(sBulle(e, ptPolaire(s, 30 * DEG, 90), &b), L"");
    EXPECT_FALSE(b);
    // The next slice, without a label: value and percentage only.
    EXPECT_EQ(sBulle(e, ptPolaire(s, 60 * DEG, 50), &b), L"20\n20%");
    EXPECT_TRUE(b);
    // Out of the pie: the last slice is forgotten, so coming back rebuilds.
    sBulle(e, CPoint2D(2, 2), &b);
    EXPECT_TRUE(b);
    EXPECT_EQ(e.s->nGetCategorieBulle(), -1);
    EXPECT_EQ(sBulle(e, ptPolaire(s, 60 * DEG, 50), &b), L"20\n20%");
    EXPECT_TRUE(b);
    // The chart's pattern, with each placeholder in both languages.
    e.Param().bSetTexte(3, L"[%CATEGORY%]/[%CATEGORIE%]: [%VALUE%] [%VALEUR%] ([%%%]) [%SERIE%][%SERIES%]");
    e.Dessine();
    EXPECT_EQ(sBulle(e, ptPolaire(s, 200 * DEG, 50), &b), L"Est/Est: 30 30 (30%) ");
    // Through the chart's tooltip record: the slice, its colour and the text.
    {
        CSecteurEssai g(0);
        g.Valeurs({10, 30}, {0x112233, 0x445566});
        g.Dessine();
        CTString sTexte;
        STInfoBulleGraphe st;
        st.psTexte = &sTexte;
        const CPoint2D pt = ptPolaire(*g.s, 200 * DEG, 40);
        ASSERT_TRUE(g.p->bGetInfoTooltip(pt.x, pt.y, st, -1));
        EXPECT_EQ(st.nSerie, 1);
        EXPECT_EQ(st.nCategorie, 2);
        EXPECT_EQ(st.crCouleur, 0x445566u);
        EXPECT_STREQ(sTexte.pszGet(), L"30\n75%");
        EXPECT_FALSE(g.p->bGetInfoTooltip(2, 2, st, -1));
    }
    // A point's own tooltip wins over the chart's.
    e.p->clGetData().bSetBulle(1, 4, L"Point [%CATEGORIE%] [%%%]");
    EXPECT_EQ(sBulle(e, ptPolaire(s, 300 * DEG, 50), &b), L"Point Ouest 40%");
}

// Legend items are the categories; the walk skips those without a value;
// the per-point queries of a pie are refused with 60029.
TEST(InteractionSecteur, LegendeEtRequetesRefusees) {
    CSecteurEssai e(0);
    CData& d = e.p->clGetData();
    e.Valeurs({5, 6, 7, 8});
    e.Labels({L"a", L"b", L"c", L"d"});
    d.bSetValeur(e.p->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, 5, 1, 0);  // category 5 has no value in series 1
    e.Dessine();
    EXPECT_EQ(e.s->_vnGetNbItemLegende(), 5);
    std::vector<int> items;
    for (int n = e.s->_vnGetItemLegendeSuivant(0); n != -1 && items.size() < 10; n = e.s->_vnGetItemLegendeSuivant(n))
        items.push_back(n);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_STREQ(e.s->_vpzGetItemLegende(3), L"c");
    EXPECT_STREQ(e.s->_vpzGetItemLegende(99), L"");
    EXPECT_TRUE(e.s->vbGrapheAUneSerie());
    // Items count from the first category, whatever its number.
    CSecteurEssai f(0);
    for (int c = 3; c <= 5; ++c) {
        f.p->clGetData().bSetValeur(f.p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, c, 0);
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRW);
        const std::wstring s = L"c" + std::to_wstring(c);
        cl.SetValueFromUNICODE(s.c_str());
        f.p->SetLabelCategorie(c, cl);
    }
    f.Dessine();
    if (f.p->nGetMinCategorie() == 3) {
        EXPECT_EQ(f.s->_vnGetNbItemLegende(), 3);
        EXPECT_EQ(f.s->_vnGetItemLegendeSuivant(0), 1);
        EXPECT_EQ(f.s->_vnGetItemLegendeSuivant(3), -1);
        EXPECT_STREQ(f.s->_vpzGetItemLegende(1), L"c3");
    } else {
        // The series set numbers categories from 1: items and categories coincide.
        EXPECT_EQ(f.p->nGetMinCategorie(), 1);
        EXPECT_EQ(f.s->_vnGetItemLegendeSuivant(0), 3);
        EXPECT_STREQ(f.s->_vpzGetItemLegende(3), L"c3");
    }
    for (const int eInfo : {0, 1}) {
        CAny cl;
        _CXErrorModule6 err;
        EXPECT_FALSE(e.p->bGetInfoPointSerie(eInfo, 1, 1, 2, &cl, &err));
        EXPECT_EQ(err.nGetUserErrorCode(), unsigned(GRFERR_INFO_INDISPONIBLE));
        EXPECT_EQ(GRFERR_INFO_INDISPONIBLE, 60029);
    }
}

// The octant of a label's direction and its alignment code: 0 top (centred
// above), 2 right (starts, centred vertically), 4 bottom (centred below), 6
// left (ends, centred vertically); exactly 45 degrees rounds to octant 1.
TEST(InteractionSecteur, TableDesOctants) {
    const struct {
        double dDegres;
        unsigned nCode;
    } cas[] = {{0, 9},   {22, 9},   {23, 8},   {45, 8},  {90, 4},  {135, 0}, {180, 1},     {225, 2},
               {270, 6}, {315, 10}, {337, 10}, {338, 9}, {360, 9}, {-90, 6}, {720 + 90, 4}};
    for (const auto& c : cas)
        EXPECT_EQ(CSecteur::s_nGetAlignementValeur(c.dDegres * 0.017453292519944444), c.nCode) << c.dDegres;
    EXPECT_EQ(CSecteur::s_nGetAlignementValeur(0.7853981633975), 8u);
    // A direction that is not a number has no octant.
    EXPECT_EQ(CSecteur::s_nGetAlignementValeur(std::nan("")), 5u);
}

}  // namespace essai_interaction_secteur
