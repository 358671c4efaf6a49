// The pie kinds drawn whole through the recording back end of the painter
// stand-in, against golden logs (charts/tests/golden/secteur_*.log) whose
// key figures are worked by hand below: a pie with title, legend and the
// three label lines, a donut, a half pie, a pie with relief; warnings and
// bad input that draw and return.
#include <cmath>
#include <limits>
#include <sstream>

#include "charts/pie/tests/EssaiSecteur.h"

namespace essai_journal_secteur {
using namespace kvsecteuressai;

bool bContient(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& l : v)
        if (l == s) return true;
    return false;
}

void TroisComplements(CSecteurEssai& e) {
    e.p->SetComplement(0, 1);
    e.p->SetComplement(1, 1);
    e.p->SetComplement(2, 1);
}

// 320 x 240 less the inner margin: (7, 7, 313, 233). Title "Ventes" takes
// the band down to 32; the legend at the right (73 wide, 10 from the plot)
// leaves the plot (7, 32, 220, 233). With the lighter outline of 1 the disc
// is in (8, 33, 219, 232): radius min(99, 105) = 99, centre (113, 132).
// Labels (gap 10, margin 5: W0 = 101, H0 = 95), each three lines of 11:
// Nord at 18 degrees (octant 0, centred above: W 26 / 2, H 33):
// (95 - 33 - 10) / cos 18 = 54.67 -> 54; the others leave 54; 132 + 54 <=
// 233 takes one more pixel: radius 53, square (60, 79, 106, 106).
// Nord's anchor at 53 px and 18 degrees is (129, 82); above it by 33 + 10:
// y 39, each line centred on 129 ("Nord" 26 wide from 116).
// Sud at 72 degrees (octant 2: starts after the gap, centred vertically):
// anchor (163, 116), text at (173, 100).
// Painting order: the front slice (under 225 degrees) is Ouest (216 to
// 360), the back one (under 45) Sud (36 to 108): Ouest, Nord forward, Est
// backward, Sud last.
TEST(JournalSecteur, SecteurTitreLegendeEtLibelles) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CSecteurEssai e(0);
    e.Valeurs({10, 20, 30, 40});
    e.Labels({L"Nord", L"Sud", L"Est", L"Ouest"});
    TroisComplements(e);
    e.p->SetTitre(L"Ventes");
    e.p->SetPosLegende(1);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.s->nGetRayon(), 53);
    EXPECT_EQ(e.s->nGetCentreX(), 113);
    EXPECT_EQ(e.s->nGetCentreY(), 132);
    EXPECT_TRUE(bContient(v, "DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"Nord\" 116,39,26,11"));
    EXPECT_TRUE(bContient(v, "DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"Sud\" 173,100,20,11"));
    const std::vector<std::string> w = vAppels(v, "RemplitPortion");
    ASSERT_EQ(w.size(), 4u);
    // Ouest from 360 (113, 79) back to 216 degrees (82, 175), painted first.
    EXPECT_NE(w[0].find("60,79,106,106 113,79 82,175"), std::string::npos) << w[0];
    kvgrf_essai::CompareJournalDore(v, "secteur_titre_legende_libelles.log");
}

// Kind 23: the hole is 30 % of the radius. No labels: the disc (8, 8, 312,
// 232) gives radius 112 at (160, 120), one less as 120 + 112 <= 233: 111,
// hole int(0.3 x 111) = 33. Each slice: the hole's square (127, 87, 68, 68)
// excluded from the clip, the face, then the hole's edge from e + d to
// start - d with d = asin(0 / 33) = 0 (thickness 1, halved to 0).
// An exploded slice (12 px, third slice from 180 to 288 degrees, middle 234):
// centre moved by (floor(12 sin 234 + 0.5), -floor(12 cos 234 + 0.5)) =
// (-10, 7).
TEST(JournalSecteur, Donut) {
    CSecteurEssai e(23);
    e.Valeurs({10, 40, 30, 20});
    e.Param().SetExcentrage(3, 12);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.s->nGetRayon(), 111);
    EXPECT_EQ(e.s->nGetRayonTrou(), 33);
    EXPECT_TRUE(bContient(v, "ClipEllipse 127,87,68,68 1"));
    // The exploded slice's hole moves with it: (117, 94).
    EXPECT_TRUE(bContient(v, "ClipEllipse 117,94,68,68 1"));
    EXPECT_EQ(vAppels(v, "ClipEllipse").size(), 4u);
    EXPECT_EQ(vAppels(v, "DessineArc").size(), 4u);
    EXPECT_EQ(vAppels(v, "SauveEtat").size(), vAppels(v, "RestaureEtat").size());
    // A donut never draws relief, even with a depth.
    kvgrf_essai::CompareJournalDore(v, "secteur_donut.log");
    // Every pen takes the chart's rendering flag (off: no antialiasing) and line cap.
    e.Param().nRenduStylo = 0;
    e.Param().eTerminaisonTrait = 2;
    const std::vector<std::string> v0 = e.Dessine();
    for (const std::string& l : vAppels(v0, "RemplitPortion")) EXPECT_EQ(l.find(",aa"), std::string::npos) << l;
    for (const std::string& l : vAppels(v0, "DessineArc")) EXPECT_EQ(l.find(",aa"), std::string::npos) << l;
    CSecteurEssai r(23);
    r.Valeurs({10, 40, 30, 20});
    r.Param().stDivers.nProfondeur3D = 10;
    const std::vector<std::string> vr = r.Dessine();
    EXPECT_TRUE(vAppels(vr, "RemplitPolygone").empty());
    EXPECT_EQ(vAppels(vr, "RemplitPortion").size(), 4u);
}

// Kind 26 at the chart's angle 0: slices from 270 degrees clockwise over
// the top to 90; the flat side at the bottom moves the centre to bottom -
// h / 4: the disc (8, 8, 312, 232) gives radius 112 and centre (160, 232 -
// 56) = (160, 176); 176 + 112 > 233 keeps 112. With values: W0 = 306 / 2 - 5
// = 148 and H0 = 226 - 10 = 216 (the whole height).
// The front direction (225 degrees) is outside the half disc: the first
// slice is the front one; the back one holds 45 degrees.
TEST(JournalSecteur, DemiSecteur) {
    CSecteurEssai e(26);
    e.Valeurs({10, 20, 30});
    e.p->SetComplement(0, 1);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(e.s->nGetCentreX(), 160);
    EXPECT_EQ(e.s->nGetCentreY(), 176);
    const std::vector<std::string> w = vAppels(v, "RemplitPortion");
    ASSERT_EQ(w.size(), 3u);
    kvgrf_essai::CompareJournalDore(v, "secteur_demi.log");
}

// Relief (kind 0 with a depth of 10): the disc leaves the depth above and
// to the right; each slice paints its back face and curved side first, the
// sides facing the viewer after its face.
TEST(JournalSecteur, Relief) {
    CSecteurEssai e(0);
    e.Valeurs({25, 25, 50});
    e.Param().stDivers.nProfondeur3D = 10;
    const std::vector<std::string> v = e.Dessine();
    // (8, 18, 302, 232): radius 107 at (155, 125), then 106.
    EXPECT_EQ(e.s->nGetRayon(), 106);
    EXPECT_EQ(e.s->nGetCentreX(), 155);
    EXPECT_EQ(e.s->nGetCentreY(), 125);
    EXPECT_FALSE(vAppels(v, "RemplitPolygone").empty());
    kvgrf_essai::CompareJournalDore(v, "secteur_relief.log");
}

// The emulated compact mode paints no slice unless the module options hold
// one of the bits 0x9080 (no platform object answers here); title, legend
// and labels are drawn all the same.
TEST(JournalSecteur, ModeCompactEmule) {
    CSecteurEssai e(0);
    e.Valeurs({1, 2, 3});
    e.p->SetComplement(0, 1);
    e.p->SetModeCompact(true, false);
    const uint32_t dwAvant = CInformationDLL::ms_dwOptions;
    CInformationDLL::ms_dwOptions = 0;
    std::vector<std::string> v = e.Dessine();
    EXPECT_TRUE(vAppels(v, "RemplitPortion").empty());
    EXPECT_EQ(vAppels(v, "DessineTexte").size(), 3u);
    for (const uint32_t dw : {0x80u, 0x1000u, 0x8000u}) {
        CInformationDLL::ms_dwOptions = dw;
        v = e.Dessine();
        EXPECT_EQ(vAppels(v, "RemplitPortion").size(), 3u) << dw;
    }
    CInformationDLL::ms_dwOptions = dwAvant;
}

// A slice that holds both the front and the back direction but starts past
// the bottom of the disc (190 degrees, over 260 degrees to 450) has no piece
// before the bottom: it is painted whole first, then the other slice; with a
// translucent series no wedge runs from the slice's start back round to the
// bottom over the whole disc.
TEST(JournalSecteur, PartCommencantApresLeBas) {
    CSecteurEssai e(0);
    e.Valeurs({260, 100});
    e.Param().SetAngle(190);
    e.p->clGetData().bSetOpaciteSerie(e.p->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 128, 0);
    const std::vector<std::string> w = vAppels(e.Dessine(), "RemplitPortion");
    ASSERT_EQ(w.size(), 2u);
    // Radius 111 at (160, 120): 450 degrees is (271, 120); 190 degrees is
    // (160 + floor(111 sin 190 + 0.5), 120 - floor(111 cos 190 + 0.5)) = (141, 229).
    EXPECT_NE(w[0].find("49,9,222,222 271,120 141,229"), std::string::npos) << w[0];
    // The other slice, from 90 to 190 degrees.
    EXPECT_NE(w[1].find("49,9,222,222 141,229 271,120"), std::string::npos) << w[1];
}

// With the gradient option each face is a gradient sector from the centre,
// lighter twice at the centre, the slice's colour at the rim, its angles in
// the painter's sense (counter-clockwise from 3 o'clock): the slice from 0
// to 90 degrees clockwise from the top is the sector from 0 to pi/2.
TEST(JournalSecteur, Degrade) {
    CSecteurEssai e(0);
    e.Valeurs({1, 3}, {0x000080, 0x008000});
    e.Param().stDivers.bDegrade = 1;
    const std::vector<std::string> w = vAppels(e.Dessine(), "RemplitSecteurDegrade");
    ASSERT_EQ(w.size(), 2u);
    bool bPremier = false;
    for (const std::string& l : w) {
        std::istringstream is(l);
        std::vector<std::string> m;
        for (std::string x; is >> x;) m.push_back(x);
        ASSERT_GE(m.size(), 4u);
        const double d = std::stod(m[m.size() - 2]), f = std::stod(m[m.size() - 1]);
        if (l.find("1=#800000ff") != std::string::npos) {
            bPremier = true;
            EXPECT_NE(l.find("0=#ff8080ff"), std::string::npos) << l;  // 0x80 + 64 + 64, the others 0 + 128
            EXPECT_NEAR(d, 0, 1e-4);  // the journal writes 6 digits
            EXPECT_NEAR(f, 1.570796326795, 1e-4);
            EXPECT_EQ(m[m.size() - 3], "111");
        }
    }
    EXPECT_TRUE(bPremier);
}

}  // namespace essai_journal_secteur
