// The chart object: the class and kind each chart kind gets, the setters'
// rules (out of range: 60003 and nothing changed), palettes and the sample
// data of an empty chart at edit time.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/gdi/DescPolice.h"
#include "charts/model/CouleurAltitude.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/model/Palette.h"
#include "base/testing/PeerTool.h"
#include "charts/testing/ServicesEssai.h"

namespace {

using PGraphe = std::unique_ptr<Graphe>;

// The answers eClasseDe can give. They name C++ classes, not chart kinds: in the table below kinds
// 0, 3, 10, 17, 23 and 26 all come out as SECTEUR.
enum eClasse { AXES_2D, AXES_3D, SECTEUR, SECTEUR_3D, RADAR, ENTONNOIR, PYRAMIDE, MULTINIVEAU };

// One row of FabriqueParType: a kind handed to s_pclNewGraphe and what the built chart must answer
// for it. A class without a drawer or construction values has 0 in both number fields, because
// eClasseDe zeroes its outputs first.
struct STCasType {
    int eType;
    eClasse eClasseAttendue;
    int nDessinOuParam1;  // the drawer of a chart with axes, else the first construction value
    int nParam2;
    // Differs from eType for the 3D kinds 11 to 22, which become their 2D kind (12 gives 9), and
    // for refused kinds, which leave the default 2.
    int eTypeDemande;  // requested kind afterwards
    // Follows the requested kind except when the kind is refused: 41 is then recorded here while
    // the requested kind stays 2.
    int eTypeDessin;   // kind recorded in the drawing parameters
    int nCode;
};

// Finds the concrete class by trying dynamic_cast on one class after another and brings back the
// values that class was built with. The order counts wherever one class derives from another,
// since a cast to the base also succeeds on the derived object.
eClasse eClasseDe(Graphe* p, int* pn1, int* pn2) {
    *pn1 = *pn2 = 0;
    // The comma stores the drawer first and then yields the class, so one return does both; *pn2
    // keeps the 0 set above.
    if (auto* q = dynamic_cast<CGraphe2DAvecAxe*>(p)) return *pn1 = q->eGetDessin(), AXES_2D;
    if (auto* q = dynamic_cast<CGraphe3DAvecAxe*>(p)) return *pn1 = q->eGetDessin(), AXES_3D;
    // The 3D pie is drawn as a flat pie for now (a CSecteur): asked first.
    if (auto* q = dynamic_cast<CSecteur3D*>(p)) return *pn1 = q->nGetParam1(), *pn2 = q->nGetParam2(), SECTEUR_3D;
    if (auto* q = dynamic_cast<CSecteur*>(p)) return *pn1 = q->nGetParam1(), *pn2 = q->nGetParam2(), SECTEUR;
    if (dynamic_cast<CRadar*>(p)) return RADAR;
    if (dynamic_cast<CEntonnoir*>(p)) return ENTONNOIR;
    if (dynamic_cast<CGraphePyramide*>(p)) return PYRAMIDE;
    // The last candidate is checked rather than assumed: an object of no listed class, or a null
    // pointer, fails the test here. EXPECT does not stop the function, so MULTINIVEAU is still
    // returned and the caller goes on.
    EXPECT_NE(dynamic_cast<CSecteurMultiniveau*>(p), nullptr);
    return MULTINIVEAU;
}

// The raw bytes of the requested parameter blocks, to see that a refused
// setting changed nothing.
struct STInstantane {
    uint8_t axes[sizeof(STGrapheInfoAxes)], axes2[sizeof(STGrapheInfoAxes)], divers[sizeof(STGrapheInfoDivers)];
    uint8_t polices[sizeof(STGrapheInfoPolice) * GRF_NB_POLICES];
    int32_t complements[GRF_NB_COMPLEMENTS];
    int nExcentrages;
    // Reads the requested parameters, the block the setters write to, and not the drawing
    // parameters. Of the explosions only the number is kept, so an entry added by a refused call
    // shows as a different count.
    explicit STInstantane(const Graphe& g) {
        const CParamGraphe& p = g.clGetParamDemande();
        std::memcpy(axes, &p.stAxes, sizeof(axes));
        std::memcpy(axes2, &p.stAxesSecondaire, sizeof(axes2));
        std::memcpy(divers, &p.stDivers, sizeof(divers));
        std::memcpy(polices, p.astPolices, sizeof(polices));
        std::memcpy(complements, p.anComplements, sizeof(complements));
        nExcentrages = p.nGetNbExcentrage();
    }
    // Compares bytes, not values: a stored NaN equals itself here, which a comparison of doubles
    // would deny, and 0 differs from -0. Padding does no harm as long as both snapshots come from
    // the same chart, since its bytes are copied from the same place.
    bool operator==(const STInstantane& o) const {
        return !std::memcmp(axes, o.axes, sizeof(axes)) && !std::memcmp(axes2, o.axes2, sizeof(axes2)) &&
               !std::memcmp(divers, o.divers, sizeof(divers)) && !std::memcmp(polices, o.polices, sizeof(polices)) &&
               !std::memcmp(complements, o.complements, sizeof(complements)) && nExcentrages == o.nExcentrages;
    }
};

}  // namespace

// Builds a chart for every row and compares class, construction values, both recorded kinds and
// the error code. The three last rows lie just outside the range or at the integer limit and must
// still give a usable chart.
TEST(Graphe, FabriqueParType) {
    constexpr int C = DESSIN_COMPOSITE, H = DESSIN_HISTOGRAMME, E = DESSIN_HISTO_EMPILE;
    const STCasType cas[] = {
        {0, SECTEUR, 0, 0, 0, 0, 60000},
        {3, SECTEUR, 0, 0, 3, 3, 60000},
        {10, SECTEUR, 0, 0, 10, 10, 60000},
        {1, AXES_2D, C, 0, 1, 1, 60000},
        {2, AXES_2D, C, 0, 2, 2, 60000},
        {9, AXES_2D, C, 0, 9, 9, 60000},
        {24, AXES_2D, C, 0, 24, 24, 60000},
        {35, AXES_2D, C, 0, 35, 35, 60000},
        {4, AXES_2D, H, 0, 4, 4, 60000},
        {27, AXES_2D, H, 0, 27, 27, 60000},
        // The 3D kinds 11 to 22 build their 2D kind and keep it.
        {11, AXES_2D, C, 0, 1, 1, 60000},
        {15, AXES_2D, C, 0, 1, 1, 60000},
        {12, AXES_2D, C, 0, 9, 9, 60000},
        {17, SECTEUR, 0, 0, 0, 0, 60000},
        {19, AXES_2D, C, 0, 24, 24, 60000},
        {20, AXES_2D, C, 0, 2, 2, 60000},
        {21, AXES_2D, C, 0, 8, 8, 60000},
        {22, AXES_2D, C, 0, 5, 5, 60000},
        {23, SECTEUR, 30, 0, 23, 23, 60000},
        {25, RADAR, 0, 0, 25, 25, 60000},
        {26, SECTEUR, 0, 1, 26, 26, 60000},
        {28, AXES_2D, E, 0, 28, 28, 60000},
        {40, AXES_2D, E, 0, 40, 40, 60000},
        {29, SECTEUR_3D, 30, 0, 29, 29, 60000},
        {30, SECTEUR_3D, -1, 1, 30, 30, 60000},
        {31, SECTEUR_3D, -1, 0, 31, 31, 60000},
        {32, AXES_2D, DESSIN_BULLE, 0, 32, 32, 60000},
        {33, ENTONNOIR, 0, 0, 33, 33, 60000},
        {34, AXES_3D, DESSIN_COMPOSITE_3D, 0, 34, 34, 60000},
        {38, AXES_3D, DESSIN_COMPOSITE_3D, 0, 38, 38, 60000},
        {36, MULTINIVEAU, 0, 0, 36, 36, 60000},
        {37, AXES_2D, DESSIN_HEATMAP, 0, 37, 37, 60000},
        {39, PYRAMIDE, 0, 0, 39, 39, 60000},
        // Out of range: a curve chart, the kind only in the drawing
        // parameters, 60003; the requested kind stays the default one.
        {41, AXES_2D, DESSIN_COURBE, 0, 2, 41, 60003},
        {INT_MAX, AXES_2D, DESSIN_COURBE, 0, 2, INT_MAX, 60003},
        {-1, AXES_2D, DESSIN_COURBE, 0, 2, -1, 60003},
    };
    for (const auto& c : cas) {
        PGraphe g(Graphe::s_pclNewGraphe(c.eType));
        // Stops the test on a null chart, because the lines below dereference it.
        ASSERT_TRUE(g) << c.eType;
        int n1, n2;
        // Must run before the two comparisons that follow: n1 and n2 have no value until eClasseDe
        // fills them.
        EXPECT_EQ(eClasseDe(g.get(), &n1, &n2), c.eClasseAttendue) << c.eType;
        EXPECT_EQ(n1, c.nDessinOuParam1) << c.eType;
        EXPECT_EQ(n2, c.nParam2) << c.eType;
        EXPECT_EQ(g->eGetTypeGraphe(), c.eTypeDemande) << c.eType;
        EXPECT_EQ(g->clGetParamDessin().stDivers.eType, c.eTypeDessin) << c.eType;
        EXPECT_EQ(g->nGetErreur(), c.nCode) << c.eType;
    }
}

// The mapping covers more than the factory applies: 29 gives 23 and 30 gives 26 here, while
// s_pclNewGraphe keeps 29 and 30 as they are. A kind without a flat twin in the table comes back
// unchanged, as 7, 31 and the out-of-range 41 do.
TEST(Graphe, Mode2DEtZoomParType) {
    const int mode[][2] = {{11, 1}, {13, 1}, {14, 1}, {15, 1}, {12, 9},  {16, 9},  {17, 0}, {18, 24},
                           {19, 24}, {20, 2}, {21, 8}, {22, 5}, {29, 23}, {30, 26}, {31, 31}, {7, 7}, {41, 41}};
    for (auto& m : mode) EXPECT_EQ(Graphe::eGetMode2DFrom3DS(m[0]), m[1]) << m[0];
    int nZoomables = 0;
    // Counts over the whole range plus one kind beyond each end. With the total of 14 and the 14
    // kinds checked one by one below, no other kind can be zoomable without failing the test; a
    // new zoomable kind must change both.
    for (int t = -1; t <= 41; ++t) nZoomables += Graphe::bTypeZoomable(t);
    EXPECT_EQ(nZoomables, 14);
    for (int t : {1, 2, 4, 5, 6, 7, 8, 9, 24, 27, 28, 32, 35, 40}) EXPECT_TRUE(Graphe::bTypeZoomable(t)) << t;
}

// Changing the kind touches the requested parameters only. The pie's 3D flag is raised by hand
// before each change, so that clearing it (kind 30) can be told from leaving it alone (kind 1).
TEST(Graphe, SetTypeGraphe) {
    PGraphe g(Graphe::s_pclNewGraphe(29));
    g->clGetParamDemande().stDivers.bSecteur3D = 1;
    g->SetTypeGraphe(30);  // a 3D pie kind clears the pie's 3D flag
    EXPECT_EQ(g->eGetTypeGraphe(), 30);
    EXPECT_EQ(g->clGetParamDemande().stDivers.bSecteur3D, 0);
    g->clGetParamDemande().stDivers.bSecteur3D = 1;
    g->SetTypeGraphe(1);
    EXPECT_EQ(g->clGetParamDemande().stDivers.bSecteur3D, 1);
    EXPECT_EQ(g->nGetErreur(), 60000);
    // A refused kind leaves the last accepted one, here 1, in place instead of going back to the
    // default.
    g->SetTypeGraphe(41);
    EXPECT_EQ(g->eGetTypeGraphe(), 1);
    EXPECT_EQ(g->nGetErreur(), 60003);
    // The object keeps the class it was built for.
    EXPECT_EQ(g->eGetTypeObjet(), 29);
}

// A real title moves a position of 0 to 3, so that the text becomes visible without a separate
// call; an empty or null title does not. A position already chosen, such as 4, is kept.
TEST(Graphe, TitreEtTaillePoint) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    STGrapheInfoDivers& d = g->clGetParamDemande().stDivers;
    d.ePosTitre = 0;
    g->SetTitre(L"");
    EXPECT_EQ(d.ePosTitre, 0);
    g->SetTitre(nullptr);
    EXPECT_EQ(d.ePosTitre, 0);
    g->SetTitre(L"Ventes");
    EXPECT_EQ(d.ePosTitre, 3);
    EXPECT_STREQ(g->pszGetTitre(), L"Ventes");
    d.ePosTitre = 4;
    g->SetTitre(L"Bas");
    EXPECT_EQ(d.ePosTitre, 4);

    // The point size is brought into 0 to 20 instead of being refused: 25 gives 20, -1 gives 0.
    // That is why the error code is still 60000 after the loop.
    const int taille[][2] = {{25, 20}, {20, 20}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 20}, {7, 7}, {0, 0}};
    for (auto& t : taille) {
        g->SetTaillePt(t[0]);
        EXPECT_EQ(d.nTaillePt, t[1]) << t[0];
    }
    EXPECT_EQ(g->nGetErreur(), 60000);
}

// Each refused setting records 60003 and leaves every block as it was.
TEST(Graphe, ParametresRefusesNeChangentRien) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    const CDescPolice clPolice;
    // Each row pairs a label for the failure message with one refused call. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers; a call that needs a
    // local object has to stand outside the table, like the font index 5 below.
    const std::pair<const char*, void (*)(Graphe&)> refus[] = {
        {"legend 5", [](Graphe& x) { x.SetPosLegende(5); }},
        {"legend -1", [](Graphe& x) { x.SetPosLegende(-1); }},
        {"title 1", [](Graphe& x) { x.SetPosTitre(1); }},
        {"title 5", [](Graphe& x) { x.SetPosTitre(5); }},
        {"origin min > max", [](Graphe& x) { x.SetOrigine(3, 2, 0); }},
        {"origin axis 4", [](Graphe& x) { x.SetOrigine(0, 1, 4); }},
        {"origin axis -1", [](Graphe& x) { x.SetOrigine(0, 1, -1); }},
        {"origin NaN", [](Graphe& x) { x.SetOrigine(std::nan(""), 1, 0); }},
        {"origin infinite", [](Graphe& x) { x.SetOrigine(0, INFINITY, 1); }},
        {"start NaN", [](Graphe& x) { x.SetOrigine(std::nan("")); }},
        {"reset axis 4", [](Graphe& x) { x.ResetOrigine(4); }},
        {"orientation axis 2", [](Graphe& x) { x.SetOrientation(2, 1, 3); }},
        {"orientation h 3", [](Graphe& x) { x.SetOrientation(0, 3, 3); }},
        {"orientation v 2", [](Graphe& x) { x.SetOrientation(1, 1, 2); }},
        {"step NaN", [](Graphe& x) { x.SetPasX(std::nan("")); }},
        {"step infinite", [](Graphe& x) { x.SetPasYSecondaire(-INFINITY); }},
        {"complement 4", [](Graphe& x) { x.SetComplement(4, 1); }},
        {"element 8", [](Graphe& x) { x.SetCouleurElement(8, 0x123456); }},
        {"element -1", [](Graphe& x) { x.SetCouleurElement(-1, 0x123456); }},
        {"font record null", [](Graphe& x) { x.SetPolice(static_cast<const tagLOGFONTW*>(nullptr), 0); }},
        {"font null", [](Graphe& x) { x.SetPolice(static_cast<const CDescPolice*>(nullptr), 1); }},
        {"explosion 2^30", [](Graphe& x) { x.SetExcentrage(1 << 30, 10); }},
        {"explosion INT_MIN", [](Graphe& x) { x.SetExcentrage(INT_MIN, 10); }},
        {"kind 41", [](Graphe& x) { x.SetTypeGraphe(41); }},
    };
    for (const auto& r : refus) {
        // The code is cleared before each call, otherwise the 60003 of the previous row would let
        // a setter that records nothing pass.
        g->RAZErreur();
        // Taken afresh for each row, as all rows share one chart: a setter that changes something
        // fails its own row and not the ones after it.
        STInstantane avant(*g);
        r.second(*g);
        EXPECT_EQ(g->nGetErreur(), 60003) << r.first;
        EXPECT_TRUE(STInstantane(*g) == avant) << r.first;
    }
    g->RAZErreur();
    // Index 5 is the first one past the fonts; index 4 is accepted in ParametresAcceptes. The font
    // itself is valid, so the refusal can only come from the index.
    g->SetPolice(&clPolice, 5);
    EXPECT_EQ(g->nGetErreur(), 60003);

    // Ignored without a code: no colour, transparent but for the background,
    // waterfall kinds outside 0..4.
    g->RAZErreur();
    // One snapshot covers the five calls below, and the code must stay 60000: these values are
    // skipped silently, unlike the refusals above.
    STInstantane avant(*g);
    g->SetCouleurElement(2, 0xFBADC0DE);
    g->SetCouleurElement(2, 0xFFFFFFFF);  // transparent: the background only
    g->SetCouleurTypeCategorieWaterfall(5, 0x112233);
    g->SetCouleurTypeCategorieWaterfall(-1, 0x112233);
    g->SetCouleurTypeCategorieWaterfall(1, 0xFBADC0DE);
    EXPECT_EQ(g->nGetErreur(), 60000);
    EXPECT_TRUE(STInstantane(*g) == avant);
}

// The counterpart of the refusals: accepted values and the field each one lands in. The setters
// write the requested parameters, so p shows their effect at once, while the getters that read the
// drawing parameters need CopieParamPourDessin or a direct change of that block.
TEST(Graphe, ParametresAcceptes) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CParamGraphe& p = g->clGetParamDemande();
    g->SetPosLegende(4);
    g->SetPosTitre(0);
    EXPECT_EQ(p.stDivers.ePosLegende, 4);
    EXPECT_EQ(p.stDivers.ePosTitre, 0);

    // The last argument selects the axis: 0 the Y bounds, 1 the X bounds, 2 the Y bounds of the
    // secondary block, 3 the Z bounds. X has one flag for each bound, the others a single flag for
    // the pair.
    g->SetOrigine(-5, 5, 0);
    g->SetOrigine(1, 1, 1);  // equal bounds are accepted
    g->SetOrigine(2, 8, 2);
    g->SetOrigine(-1, 0, 3);
    EXPECT_TRUE(p.stAxes.bBornesYDefinies && p.stAxes.dMinY == -5 && p.stAxes.dMaxY == 5);
    EXPECT_TRUE(p.stAxes.bMinXDefini && p.stAxes.bMaxXDefini && p.stAxes.dMinX == 1 && p.stAxes.dMaxX == 1);
    EXPECT_TRUE(p.stAxesSecondaire.bBornesYDefinies && p.stAxesSecondaire.dMinY == 2 && p.stAxesSecondaire.dMaxY == 8);
    EXPECT_TRUE(p.stAxes.bBornesZDefinies && p.stAxes.dMinZ == -1 && p.stAxes.dMaxZ == 0);
    // Drops the X maximum defined by the pair (1, 1) above. Without this reset bMaxXDefini would
    // still be set and the check of the start-only form would fail.
    g->ResetOrigine(1);
    g->SetOrigine(-3.5);  // the start only
    EXPECT_TRUE(p.stAxes.bMinXDefini && !p.stAxes.bMaxXDefini && p.stAxes.dMinX == -3.5);
    for (int a = 0; a <= 3; ++a) g->ResetOrigine(a);
    EXPECT_FALSE(p.stAxes.bBornesYDefinies || p.stAxes.bMinXDefini || p.stAxes.bMaxXDefini ||
                 p.stAxesSecondaire.bBornesYDefinies || p.stAxes.bBornesZDefinies);

    // First the axis (0 or 1), then the horizontal direction (1 or 2), then the vertical one (3 or
    // 4). The values 0, 2 and 4 clear the three flags; 1, 1 and 3 set them, hence the sum of 3
    // below.
    g->SetOrientation(0, 2, 4);
    EXPECT_EQ(p.stDivers.bHorizontalCategorie, 0);
    EXPECT_EQ(p.stDivers.bHorizontalVersDroite, 0);
    EXPECT_EQ(p.stDivers.bVerticalVersHaut, 0);
    g->SetOrientation(1, 1, 3);
    EXPECT_EQ(p.stDivers.bHorizontalCategorie + p.stDivers.bHorizontalVersDroite + p.stDivers.bVerticalVersHaut, 3);

    // Steps: -2000000000 automatic, others their absolute value, manual.
    g->SetPasX(-2.5);
    g->SetPasY(4);
    g->SetPasZ(-7);
    g->SetPasYSecondaire(0.5);
    EXPECT_TRUE(!p.stAxes.bPasXAuto && p.stAxes.dPasX == 2.5);
    EXPECT_TRUE(!p.stAxes.bPasYAuto && p.stAxes.dPasY == 4);
    EXPECT_TRUE(!p.stAxes.bPasZAuto && p.stAxes.dPasZ == 7);
    EXPECT_TRUE(!p.stAxesSecondaire.bPasYAuto && p.stAxesSecondaire.dPasY == 0.5);
    // The automatic value raises the flag and leaves the stored step alone: dPasX is still 2.5
    // from the call with -2.5, not 2000000000.
    g->SetPasX(-2000000000);
    EXPECT_EQ(p.stAxes.bPasXAuto, 1);
    EXPECT_EQ(p.stAxes.dPasX, 2.5);
    // The automatic-step answers read the drawing parameters: -1 is never optimised.
    g->CopieParamPourDessin();
    EXPECT_TRUE(g->bGetPasOptimiseX());
    EXPECT_FALSE(g->bGetPasOptimiseY());
    // X is still automatic here, so the false answer comes from the step of -1 alone.
    g->clGetParamDessin().stAxes.dPasX = -1;
    EXPECT_FALSE(g->bGetPasOptimiseX());

    // Colours: -3 the element's default, -1 only for the background.
    g->SetCouleurElement(2, 0x123456);
    EXPECT_EQ(p.stDivers.aclCouleurs[2].nGetValeur(), 0x123456u);
    // 0xFFFFFFFD is -3 read as a signed 32-bit number. The element goes back to its own default,
    // 0xC8C8C8 for element 2, and forgets 0x123456.
    g->SetCouleurElement(2, 0xFFFFFFFD);
    EXPECT_EQ(p.stDivers.aclCouleurs[2].nGetValeur(), 0xC8C8C8u);
    g->SetCouleurElement(5, 0xFFFFFFFF);
    EXPECT_EQ(p.stDivers.aclCouleurs[5].nGetValeur(), 0xFFFFFFFFu);
    // The answer is the drawing parameters' colour, before the change.
    g->clGetParamDessin().stDivers.aclCouleurs[1] = CCouleur(0xABCDEF);
    // Returned and written colours live in different blocks: the call answers 0xABCDEF from the
    // drawing parameters and stores 0x111111 in the requested ones. The next call passes the
    // no-colour value and so works as a plain read: same answer, nothing stored.
    EXPECT_EQ(g->SetCouleurElement(1, 0x111111), 0xABCDEFu);
    EXPECT_EQ(g->SetCouleurElement(1, 0xFBADC0DE), 0xABCDEFu);
    EXPECT_EQ(p.stDivers.aclCouleurs[1].nGetValeur(), 0x111111u);
    // An element out of range answers 0xFFFFFFFF besides recording 60003. The code is cleared just
    // after, because the end of the test expects 60000 for everything that follows.
    EXPECT_EQ(g->SetCouleurElement(8, 0x111111), 0xFFFFFFFFu);
    EXPECT_EQ(g->nGetErreur(), 60003);
    g->RAZErreur();
    // Element 6: the automatic colour outlines legend squares lighter; any
    // other colour, and a read, turns that off.
    struct {
        unsigned int nCouleur;
        int nMot188;
    } bordures[] = {{0xFF000001, 1}, {0x000000, 0}, {0xFF000001, 1}, {0xFBADC0DE, 0}};
    for (auto& b : bordures) {
        g->SetCouleurElement(6, b.nCouleur);
        EXPECT_EQ(p.stDivers.bCarreLegendeClair, b.nMot188) << std::hex << b.nCouleur;
    }
    g->SetCouleurTypeCategorieWaterfall(4, 0x010203);
    EXPECT_EQ(p.stDivers.aclWaterfall[4].nGetValeur(), 0x010203u);
    g->SetComplement(3, 1);
    EXPECT_EQ(p.anComplements[3], 1);

    CDescPolice clPolice;
    clPolice.SetNom(L"Courier New");
    clPolice.m_nTaille = 12;
    clPolice.m_dwStyle = CDescPolice::POLICE_GRAS;
    g->SetPolice(&clPolice, 2);
    EXPECT_STREQ(p.astPolices[2].stLogFont.lfFaceName, L"Courier New");
    // The description's size is converted: 12 becomes 16, which is 12 x 96 / 72. A font record, in
    // contrast, is stored as given, so the height of -40 further down keeps its sign; in GDI a
    // negative height measures the characters and a positive one the cell.
    EXPECT_EQ(p.astPolices[2].stLogFont.lfHeight, 16);
    EXPECT_EQ(p.astPolices[2].stLogFont.lfWeight, 700);
    // Starts from font 0, which this test has not touched, so the Arial expected in font 4 is the
    // default face carried over by the copy.
    tagLOGFONTW lf = p.astPolices[0].stLogFont;
    lf.lfHeight = -40;
    g->SetPolice(&lf, 4);
    EXPECT_EQ(p.astPolices[4].stLogFont.lfHeight, -40);
    EXPECT_STREQ(p.astPolices[4].stLogFont.lfFaceName, L"Arial");
    EXPECT_EQ(g->nGetErreur(), 60000);
}

// The first argument selects the table of measures, the second hides the Y graduations, and only
// together with the first is that shown here. The table is asked for again after each switch
// because the compact mode hands out another one (ms_tabMetriquesCompact).
TEST(Graphe, ModeCompact) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    EXPECT_EQ(g->pnGetMetriques()[0], 10);
    g->SetModeCompact(true, false);
    EXPECT_EQ(g->pnGetMetriques()[4], 3);
    EXPECT_EQ(g->clGetParamDemande().stAxes.bGraduationsYVisibles, 1);
    g->SetModeCompact(true, true);
    EXPECT_EQ(g->clGetParamDemande().stAxes.bGraduationsYVisibles, 0);
    g->SetModeCompact(false, true);
    EXPECT_EQ(g->pnGetMetriques()[7], 5);
}

namespace {
// A palette that counts its references and never deletes itself, so it can live on the stack and
// its count can still be read after the chart has let go. The count starts at 1 for the test's own
// hold; anything above that belongs to charts.
class CPaletteComptee : public IPaletteCouleurGraphe {
public:
    int vAddRef() override { return ++nCompte; }
    int vRelease() override { return --nCompte; }
    unsigned int vcrGetCouleur(long) override { return 0x42; }
    int nCompte = 1;
};
}  // namespace

TEST(Graphe, Palettes) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    // Drawing: the kind of the requested palette word (1: 11 colours),
    // made once and kept; a single series setting: kind 0 (12 colours).
    IPaletteCouleurGraphe* piDessin = g->piGetPaletteCouleur(PROVENANCE_DESSIN);
    EXPECT_EQ(piDessin->vcrGetCouleur(0), 0xF89DD7u);
    g->clGetParamDemande().stDivers.ePalette = 0;
    // The palette word is read when the palette is made: setting it to 0 now does not replace the
    // one already handed out.
    EXPECT_EQ(g->piGetPaletteCouleur(PROVENANCE_DESSIN), piDessin);
    IPaletteCouleurGraphe* piSerie = g->piGetPaletteCouleur(PROVENANCE_SERIE);
    // Index 11 is the twelfth colour, which exists in the 12-colour kind but not in the 11-colour
    // one used for drawing.
    EXPECT_EQ(piSerie->vcrGetCouleur(11), 0x808000u);
    EXPECT_EQ(piSerie->vnGetVersion(), 1);

    CPaletteComptee a, b;
    g->SetPaletteCouleur(&a);
    // Setting the same palette again must not take a second reference: 1 for the test and 1 for
    // the chart make 2.
    g->SetPaletteCouleur(&a);
    EXPECT_EQ(a.nCompte, 2);
    EXPECT_EQ(g->piGetPaletteCouleur(PROVENANCE_DESSIN), &a);
    EXPECT_EQ(g->piGetPaletteCouleur(PROVENANCE_SERIE), &a);
    g->SetPaletteCouleur(&b);
    EXPECT_EQ(a.nCompte, 1);
    EXPECT_EQ(b.nCompte, 2);
    // Null releases the user's palette and brings back the chart's own, which was kept underneath:
    // the same pointer as at the start. The release is also needed for lifetime, since a and b are
    // declared after g and are destroyed before it.
    g->SetPaletteCouleur(nullptr);
    EXPECT_EQ(b.nCompte, 1);
    EXPECT_EQ(g->piGetPaletteCouleur(PROVENANCE_DESSIN), piDessin);
}

// At edit time an empty chart computes its values from kind, series and category. The grid kinds
// read category c as row (c - 1) / 10 and column (c - 1) mod 10, both less 5, and raise positive
// results by 1. Category 67 gives row 6 and column 6, so 1 and 1, then 2 and 2.
TEST(Graphe, DonneesExempleEnEdition) {
    // Outside edit time an empty chart has nothing.
    PGraphe g(Graphe::s_pclNewGraphe(37));
    double v = -1;
    EXPECT_FALSE(g->bGetValeur(1, 1, &v));
    EXPECT_EQ(g->nNbCategorie(), 0);
    EXPECT_FALSE(g->bIsThereData());

    struct {
        int eType, nSerie, nCategorie;
        double dAttendu;
    } cas[] = {
        // Heat map: a 10 by 10 grid, a = b = -5 at category 1.
        {37, 3, 1, 50},
        {37, 1, 1, -5},
        {37, 2, 100, 5},  // b = 9 - 5 = 4, raised by 1
        {37, 1, 100, 5},
        {37, 4, 7, 0},
        // Surface and 3D scatter: a and b scaled by 0.4, e = exp(-a^2 - b^2).
        {34, 1, 1, -2},
        {38, 3, 1, -2 * std::exp(-8.0)},
        {34, 3, 67, 0.8 * std::exp(-1.28)},  // a = b = 1, raised to 2, scaled to 0.8
        {34, 3, 56, 0},                      // a = b = 0: not raised
        // Kind 2: s (c - 6)^2.
        {2, 2, 1, 50},
        {2, 0, 6, 0},
        // Others: |s - 4c / s^2|, 10 - c above 10.
        {1, 1, 1, 3},
        {1, 2, 3, 1},
        {1, 1, 5, 5},  // |1 - 20| = 19 > 10: 10 - 5
        {1, 1, 11, -1},
        {9, 1, 11, 1},  // made positive for kind 9
        {1, 0, 2, 7},   // series 0 read as 1
    };
    for (const auto& c : cas) {
        PGraphe e(Graphe::s_pclNewGraphe(c.eType));
        // Needed before any value is asked for: without edit mode the empty chart answers false,
        // as shown above.
        e->SetModeEdition(true);
        ASSERT_TRUE(e->bGetValeur(c.nSerie, c.nCategorie, &v)) << c.eType;
        EXPECT_NEAR(v, c.dAttendu, 1e-12) << "kind " << c.eType << " series " << c.nSerie << " category " << c.nCategorie;
    }

    struct {
        int eType, nMax, nNb;
        double dMax;
    } bornes[] = {{37, 100, 100, 10}, {34, 100, 100, 10}, {38, 100, 100, 10}, {2, 11, 11, 100}, {1, 11, 11, 10}};
    // The value range is set by kind and is not the extent of the sample values: kind 37 answers 0
    // to 10 although its series 3 reaches 50 and its series 1 starts at -5.
    for (const auto& b : bornes) {
        PGraphe e(Graphe::s_pclNewGraphe(b.eType));
        e->SetModeEdition(true);
        EXPECT_EQ(e->nGetMinCategorie(), 1);
        EXPECT_EQ(e->nGetMaxCategorie(), b.nMax) << b.eType;
        EXPECT_EQ(e->nNbCategorie(), b.nNb) << b.eType;
        EXPECT_EQ(e->dGetMinValeur(), 0);
        EXPECT_EQ(e->dGetMaxValeur(), b.dMax) << b.eType;
        EXPECT_TRUE(e->bIsThereData());
    }
}

// Asks a pie chart, which has no axes, for answers that make sense on axes. It must give neutral
// ones: -1 for a position or category, the no-colour value, null for a child or a cast.
TEST(Graphe, OperationsVirtuellesParDefaut) {
    PGraphe g(Graphe::s_pclNewGraphe(0));
    g->Draw();
    EXPECT_EQ(g->vdScreenToX(10), -1);
    EXPECT_EQ(g->vnYToScreen(1.5), -1);
    EXPECT_EQ(g->vnGetPasSerie(1), 1);
    EXPECT_EQ(g->vnGetCategorieFromScreen(0, 0), -1);
    EXPECT_EQ(g->vcrGetCouleurDonneeHeatMap(1), 0xFBADC0DEu);
    EXPECT_EQ(g->vpclGetFils(), nullptr);
    EXPECT_EQ(g->vpclCastToGraphe2DAvecAxe(), nullptr);
    // Bounds that the chart does not supply must be left as the caller set them. The values 7 and
    // 8 are arbitrary, and the sum of 15 checks both after the two calls.
    double dMin = 7, dMax = 8;
    g->GetOrigineXReelle(&dMin, &dMax);
    g->vGetBorneZoomY(&dMin, &dMax);
    EXPECT_EQ(dMin + dMax, 15);
    PGraphe h(Graphe::s_pclNewGraphe(4));
    EXPECT_EQ(h->vpclCastToGraphe2DAvecAxe(), dynamic_cast<CGraphe2DAvecAxe*>(h.get()));
    EXPECT_NE(static_cast<const Graphe&>(*h).vpclCastToGraphe2DAvecAxe(), nullptr);
    // The explosion is read back as its absolute value, from the requested parameters, whereas the
    // angle below comes from the drawing parameters, kept in degrees and answered in radians (90
    // gives pi / 2).
    g->clGetParamDemande().SetExcentrage(2, -30);
    EXPECT_EQ(g->vnGetExcentrage(2), 30);
    g->clGetParamDessin().SetAngle(90);
    EXPECT_NEAR(g->vdGetAngle(), 1.5707963267949, 1e-12);
    g->SetFils(L"enfant");
    EXPECT_STREQ(g->clGetParamDemande().sFils.pszGet(), L"enfant");
}

TEST(Graphe, TaillesEnUnitesDeDessin) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CParamGraphe& p = g->clGetParamDessin();
    p.stDivers.nProfondeur3D = 10;
    p.stDivers.nLargeurRef = 320;
    p.stDivers.nHauteurRef = 200;
    EXPECT_EQ(g->nGetEspacement(), 10);
    EXPECT_EQ(g->nGetTailleCarreLegende(), 10);
    EXPECT_EQ(g->nGetMargeLabel(), 2);
    // The factors must be set before the table below is built, since its sizes are computed at
    // that moment. Widths, spacing, label margin and legend square follow the X factor, the
    // reference height the Y factor, and the depth the mean of both: (1.25 + 2) / 2 = 1.625.
    p.dFacteurZoomX = 1.25;
    p.dFacteurZoomY = 2;
    struct {
        const char* psz;
        int nObtenu, nAttendu;
    } cas[] = {
        {"spacing", g->nGetEspacement(), 13},  // 12.5 rounds up
        {"depth", g->nGetProfondeur(), 16},    // 10 x 1.625 = 16.25
        {"reference width", g->nGetLargeurRef(), 400},
        {"reference height", g->nGetHauteurRef(), 400},
        {"label margin", g->nGetMargeLabel(), 3},  // 2.5 rounds up
        {"legend square", g->nGetTailleCarreLegende(), 13},
    };
    for (auto& c : cas) EXPECT_EQ(c.nObtenu, c.nAttendu) << c.psz;
    // For the funnel kind the depth stays at its stored 10, whatever the zoom.
    p.stDivers.eType = GRF_ENTONNOIR;
    EXPECT_EQ(g->nGetProfondeur(), 10);
    g->SetModeCompact(true, false);
    EXPECT_EQ(g->nGetTailleCarreLegende(), 5);  // 4 x 1.25
    // A factor out of all measure stays within 32 bits.
    p.dFacteurZoomX = 1e300;
    EXPECT_EQ(g->nGetEspacement(), INT32_MAX);
    p.dFacteurZoomX = -1e300;
    EXPECT_EQ(g->nGetEspacement(), INT32_MIN);
    p.dFacteurZoomX = std::nan("");
    EXPECT_EQ(g->nGetEspacement(), 0);

    // Levels 0 to 6 map to the consecutive text properties 16 to 22; a level outside falls back to
    // 15 instead of reaching a neighbouring property.
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(Graphe::s_ePropTextePourNiveauEchelleTemporelle(n), 16 + n);
    EXPECT_EQ(Graphe::s_ePropTextePourNiveauEchelleTemporelle(7), 15);
    EXPECT_EQ(Graphe::s_ePropTextePourNiveauEchelleTemporelle(-1), 15);
}

// Copies a chart with as much state as possible set to non-default values, then follows the
// palette's count through copies and destructions. The target is built as kind 1 and takes the
// source's requested kind 25; its C++ class cannot change with it.
TEST(Graphe, CopieGraphe) {
    PGraphe a(Graphe::s_pclNewGraphe(25));
    a->SetNom(L"source");
    a->SetTitre(L"titre");
    a->clGetParamDessin().stDivers.eType = 25;
    a->SetModeCompact(true, false);
    a->SetModeEdition(true);
    a->SetOrigineUtilisateur(true);
    a->SetEtapeAnimCourante(3);
    a->clGetParamDemande().clCouleursAltitude.AddCouleurAltitude(5, 0x10);
    CPaletteComptee palette;
    a->SetPaletteCouleur(&palette);
    a->clGetParamDemande().st3D.dAngleVue1 = 0.5;

    PGraphe b(Graphe::s_pclNewGraphe(1));
    b->CopieGraphe(*a, false);
    EXPECT_STREQ(b->pszGetNom(), L"source");
    EXPECT_STREQ(b->pszGetTitre(), L"titre");
    EXPECT_EQ(b->eGetTypeGraphe(), 25);
    EXPECT_EQ(b->pnGetMetriques(), Graphe::ms_tabMetriquesCompact);
    EXPECT_TRUE(b->bModeEdition());
    EXPECT_TRUE(b->bOrigineUtilisateur());
    EXPECT_EQ(b->nGetEtapeAnimCourante(), 3);
    EXPECT_TRUE(b->clGetParamDemande().clCouleursAltitude.bUtiliseCouleurAltitude());
    // One reference for the test, one for the source and one for the copy: the palette is shared,
    // not duplicated.
    EXPECT_EQ(palette.nCompte, 3);
    EXPECT_FALSE(b->bDureeViePropre());
    // The copy goes through the parameters' assignment: the turned view stays.
    EXPECT_EQ(b->clGetParamDemande().st3D.dAngleVue1, -0.349);

    PGraphe c(Graphe::s_pclNewGraphe(1));
    c->CopieGraphe(*a, true);
    EXPECT_TRUE(c->bDureeViePropre());
    PGraphe d(Graphe::s_pclNewGraphe(1));
    // The own-lifetime mark is inherited: false does not clear it when the source already carries
    // it.
    d->CopieGraphe(*c, false);
    EXPECT_TRUE(d->bDureeViePropre());
    b.reset();
    c.reset();
    d.reset();
    EXPECT_EQ(palette.nCompte, 2);
    // Destroyed by hand because the palette is declared after a and would otherwise be gone when a
    // releases it. The count returns to 1, the test's own hold.
    a.reset();
    EXPECT_EQ(palette.nCompte, 1);
}

// The colours 1 to 4 serve as labels for the order of insertion. Bands are sorted by rising
// altitude, and equal altitudes keep their order: -5, 0, 10, 10 read 2, 4, 1, 3.
TEST(CouleurAltitude, BandesTriees) {
    CCouleurAltitude c;
    EXPECT_FALSE(c.bUtiliseCouleurAltitude());
    c.AddCouleurAltitude(10, 1);
    c.AddCouleurAltitude(-5, 2);
    c.AddCouleurAltitude(10, 3);
    c.AddCouleurAltitude(0, 4);
    auto couleurs = [&] {
        std::vector<unsigned int> v;
        for (auto& b : c.tabGetBandes()) v.push_back(b.clCouleur);
        return v;
    };
    EXPECT_EQ(couleurs(), (std::vector<unsigned int>{2, 4, 1, 3}));
    // Removes one band per call, the first of those at that altitude: colour 1 goes and colour 3,
    // also at 10, stays.
    c.SupprimeCouleurAltitude(10);
    EXPECT_EQ(couleurs(), (std::vector<unsigned int>{2, 4, 3}));
    c.SupprimeCouleurAltitude(10.0000001);  // exactly that altitude only
    EXPECT_EQ(couleurs().size(), 3u);
    // The copy has its own bands: clearing the original leaves it full.
    CCouleurAltitude copie(c);
    c.ClearCouleurAltitudes();
    EXPECT_FALSE(c.bUtiliseCouleurAltitude());
    EXPECT_TRUE(copie.bUtiliseCouleurAltitude());
}

// The sample data over every category and the first series of each family
// of kinds, against a python3 reading of the rule.
TEST(Graphe, DonneesExempleContrePython) {
    std::ostringstream nous;
    // Seventeen significant digits are enough to write a double and read the same one back, so the
    // text form adds no error to the comparison.
    nous.precision(17);
    // The values are matched by position alone, so kinds, series and categories must be walked in
    // the same order as the loops of the Python program below.
    for (int eType : {1, 2, 9, 24, 34, 37, 38}) {
        PGraphe g(Graphe::s_pclNewGraphe(eType));
        g->SetModeEdition(true);
        for (int s = 0; s <= 4; ++s)
            for (int c = g->nGetMinCategorie(); c <= g->nGetMaxCategorie(); ++c) {
                double v = 0;
                ASSERT_TRUE(g->bGetValeur(s, c, &v));
                nous << v << "\n";
            }
    }
    std::string sPython;
    ASSERT_TRUE(bPeerPython(
        "import math\n"
        "def v(t, s, c):\n"
        "    s = s or 1\n"
        "    if t in (34, 37, 38):\n"
        "        a = int((c - 1) / 10) - 5\n"
        "        b = int(math.fmod(c - 1, 10)) - 5\n"
        "        a += a > 0\n"
        "        b += b > 0\n"
        "        if t == 37: return [a, b, a * a + b * b][s - 1] if s <= 3 else 0\n"
        "        a, b = a * 0.4, b * 0.4\n"
        "        return [a, b, a * math.exp(-a * a - b * b)][s - 1] if s <= 3 else 0\n"
        "    if t == 2: return s * (c - 6) ** 2\n"
        "    r = abs(s - 4 * c / (s * s))\n"
        "    if r > 10: r = 10 - c\n"
        "    return abs(r) if t == 9 else r\n"
        "for t in (1, 2, 9, 24, 34, 37, 38):\n"
        "    for s in range(5):\n"
        "        for c in range(1, (100 if t in (34, 37, 38) else 11) + 1):\n"
        "            print(repr(float(v(t, s, c))))\n",
        "", sPython));
    std::istringstream a(nous.str()), b(sPython);
    double x, y;
    int n = 0;
    while (b >> y) {
        ASSERT_TRUE(a >> x) << n;
        // The tolerance is absolute near zero and grows with the value: about 1e-12 for 0, about
        // 1e-10 for 100.
        EXPECT_NEAR(x, y, 1e-12 * (1 + std::fabs(y))) << "value " << n;
        ++n;
    }
    // Guards against a run that compares too little, such as empty Python output: 5 series over
    // four kinds of 11 categories and three of 100 make 1720 values. The last check makes sure the
    // chart side has none left over.
    EXPECT_EQ(n, 5 * (4 * 11 + 3 * 100));
    EXPECT_FALSE(a >> x);
}
