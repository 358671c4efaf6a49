// The multi-level pie drawn through the painter stand-in: rings and their
// radii, the portions' paths by golden log, the level filter, the zoom
// animation driven by animation steps, hit tests at computed points and
// tooltips, a golden PNG of the raster back end, and absurd input (all 0,
// one portion, negative values, NaN, a chart rectangle at the pixel bound,
// a thousand levels, a root path that names no portion).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/errors/XError.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/pie/SecteurMultiniveau.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace kvsmn_essai_dessin {

using kvgrfessai::CApiPeintre;
using kvgrfessai::CSupportDessinEssai;
using P = CPortionSecteurMultiniveau;

constexpr double PI = 3.141592653589793;

size_t nCompte(const std::vector<std::string>& v, const std::string& sDebut) {
    size_t n = 0;
    for (const auto& s : v) n += s.rfind(sDebut, 0) == 0;
    return n;
}

// Three levels: A (5: A·1 3 = x 1 + y 2, A·2 2), B (4, its child 1 only 3),
// C (1); 10 in all.
const std::vector<std::pair<const wchar_t*, double>> kTroisNiveaux = {
    {L"A\t1\tx", 1}, {L"A\t1\ty", 2}, {L"A\t2", 2}, {L"B", 4}, {L"B\t1", 3}, {L"C", 1}};

class DessinMultiniveau : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_clSupport.piMainPnt = api.pfnMainPnt();
    }
    void TearDown() override {
        m_p.reset();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    CSecteurMultiniveau* Cree(const std::vector<std::pair<const wchar_t*, double>>& v) {
        m_p.reset(static_cast<CSecteurMultiniveau*>(Graphe::s_pclNewGraphe(36)));
        m_p->SetNom(L"M");
        m_p->SetMainPnt(m_clSupport.piMainPnt);
        m_p->SetSupportDessin(&m_clSupport);
        for (const auto& [psz, d] : v) m_p->SetValeurPourLibelleCategorie(psz, 1, d);
        return m_p.get();
    }
    CParamGraphe& Param() { return m_p->clGetParamDemande(); }
    std::vector<std::string> Dessine() {
        m_p->Dessine(0, 0);
        EXPECT_EQ(m_p->nGetErreur(), GRF_CODE_AUCUN);
        return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_clSupport.piPeintre));
    }
    // A point at distance r from the centre in the direction a (degrees
    // clockwise from 3 o'clock).
    CPoint2D Point(double r, double a) const {
        const CPoint2D c = m_p->clGetCentre();
        return CPoint2D(static_cast<int>(std::lround(c.x + r * std::cos(a * PI / 180))),
                        static_cast<int>(std::lround(c.y + r * std::sin(a * PI / 180))));
    }
    const P* Touche(const CPoint2D& pt) {
        m_p->_vMiseAJourInfoXY(pt.x, pt.y, -1);
        return m_p->clGetInfoXY().nSerie == 1 ? m_p->pclGetPortionSurvolee() : nullptr;
    }

    CSupportDessinEssai m_clSupport;
    std::unique_ptr<CSecteurMultiniveau> m_p;
};


// The rectangle the rings take: the final plot rectangle less the line
// thickness of series 1 on every side (the lighter-outline option is on by
// default), and the radii that follow from it.
struct SRayons {
    int cx, cy, R, trou, anneau;
};
SRayons Rayons(CSecteurMultiniveau& g, int nNiveaux) {
    const tagRECT rc = g.GetRectGrapheFinal();
    const int e = g.nGetEpaisseurTraitSerie(1);
    const int l = rc.left + e, t = rc.top + e, r = rc.right - e, b = rc.bottom - e;
    const int R = std::min((r - l) / 2, (b - t) / 2);
    const int trou = static_cast<int>(0.3 * R);
    return {(l + r) / 2, (t + b) / 2, R, trou, (R - trou) / nNiveaux};
}

// Three levels on 320 x 240: the radii by hand from the plot rectangle, the
// first path (portion A, half of the total, from 12 o'clock clockwise) by
// hand, and the whole drawing (portions, then their texts: labels shown)
// against the golden log. B (4) leaves a quarter of its ring empty after
// its child (3).
TEST_F(DessinMultiniveau, ThreeLevelsByGoldenLog) {
    Cree(kTroisNiveaux);
    Param().anComplements[2] = 1;
    const auto v = Dessine();
    const SRayons r = Rayons(*m_p, 3);
    EXPECT_EQ(m_p->clGetCentre().x, r.cx);
    EXPECT_EQ(m_p->clGetCentre().y, r.cy);
    EXPECT_EQ(m_p->nGetRayonExterieur(), r.R);
    EXPECT_EQ(m_p->nGetRayonInterieur(), r.trou);
    EXPECT_EQ(m_p->nGetLargeurAnneau(), r.anneau);
    char sz[256];
    const int r1 = r.trou + r.anneau;
    std::snprintf(sz, sizeof sz, "(%d %d %d %d %d %d %d %d -90 180 %d %d %d %d %d %d %d %d 90 -180)", r.cx,
                  r.cy - r.trou, r.cx, r.cy - r1, r.cx - r1, r.cy - r1, 2 * r1, 2 * r1, r.cx, r.cy + r1, r.cx,
                  r.cy + r.trou, r.cx - r.trou, r.cy - r.trou, 2 * r.trou, 2 * r.trou);
    const auto it = std::find_if(v.begin(), v.end(), [](const std::string& l) { return l.rfind("RemplitPath", 0) == 0; });
    ASSERT_NE(it, v.end());
    EXPECT_NE(it->find(sz), std::string::npos) << *it << "\n" << sz;
    // Eight portions, each filled then outlined.
    EXPECT_EQ(nCompte(v, "RemplitPath"), 8u);
    EXPECT_EQ(nCompte(v, "DessineContourPath"), 8u + nCompte(v, "DessineImage"));
    const CArbreSecteurMultiniveau* a = m_p->pclGetArbre();
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->pclFindPortion(L"B")->dBalayage, 144);
    EXPECT_DOUBLE_EQ(a->pclFindPortion(L"B\t1")->dBalayage, 108);
    EXPECT_DOUBLE_EQ(a->pclFindPortion(L"C")->dDebut, 234);
    // A's label "A" (7 x 11 in the stand-in's Arial 11): the block is
    // narrower than tall and the room (23 across the ring, 80 along it, the
    // middle circle's diameter for a half turn) wider than tall: radial, at
    // mid 0 with no half turn, anchored on the middle radius (29 + 52) / 2 =
    // 40, drawn through a picture of 7 + 4 by 11 at (200 - 3, 132 - 5).
    if (r.cx == 160 && r.cy == 132 && r.trou == 29 && r.anneau == 23) {
        const auto Contient = [&](const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
        EXPECT_TRUE(Contient("MultiplieTransformation M:1,0,200,0,1,132"));
        EXPECT_TRUE(Contient("DessineImage I:11x11 S:2097153,1 197,127,11,11"));
    }
    kvgrf_essai::CompareJournalDore(v, "multiniveau_3_niveaux.log");
}

// The level filter: four levels, at most two shown: only the two rings below
// the current root, each taking half of the room; one level with no maximum
// makes one ring from the hole to the outer radius.
TEST_F(DessinMultiniveau, MaximumOfDisplayedLevels) {
    Cree({{L"A\t1\ta\tx", 1}, {L"A\t1\tb\ty", 1}, {L"B\t2\tc\tz", 2}});
    Param().nSunburstNiveauMax = 2;
    auto v = Dessine();
    const SRayons r = Rayons(*m_p, 2);
    EXPECT_EQ(m_p->nGetLargeurAnneau(), r.anneau);
    EXPECT_EQ(nCompte(v, "RemplitPath"), 4u);  // A, A·1, B, B·2
    EXPECT_EQ(m_p->__nGetRayonPart(2), r.trou + 2 * r.anneau);
    // Portions below the filter are neither drawn nor hit.
    EXPECT_EQ(Touche(Point(r.R + 5, -80)), nullptr);

    Cree({{L"A", 1}, {L"B", 3}});
    v = Dessine();
    const SRayons r1 = Rayons(*m_p, 1);
    EXPECT_EQ(m_p->nGetLargeurAnneau(), r1.R - r1.trou);
    EXPECT_EQ(m_p->__nGetRayonPart(1), r1.R);
}

// Hit tests at points computed from the rings: inside each ring and portion,
// in the empty part of a ring, in the hole (the current root's band: the
// root is no answer), outside the rings; the portion of value 0 is neither
// drawn nor hit; the tooltip text changes only when the portion does.
TEST_F(DessinMultiniveau, HitTestsAndTooltips) {
    auto kDonnees = kTroisNiveaux;
    kDonnees.push_back({L"Z", 0});
    Cree(kDonnees);
    const auto v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 8u);
    const SRayons r = Rayons(*m_p, 3);
    const double m1 = r.trou + r.anneau / 2.0, m2 = m1 + r.anneau, m3 = m2 + r.anneau;
    struct {
        double dRayon, dAngle;
        const wchar_t* pszChemin;  // null: nothing
    } cas[] = {
        {m1, 0, L"A"},          {m1, 89, L"A"},       {m1, 91, L"B"},           {m1, 260, L"C"},
        {m2, -50, L"A\t1"},     {m2, 60, L"A\t2"},    {m2, 150, L"B\t1"},       {m2, 220, nullptr},
        {m3, -60, L"A\t1\tx"},  {m3, 0, L"A\t1\ty"},  {m3, 120, nullptr},       {r.trou / 2.0, 30, nullptr},
        {r.R + 3.0, 0, nullptr},  {m1, 268, L"C"},
    };
    for (const auto& c : cas) {
        const P* p = Touche(Point(c.dRayon, c.dAngle));
        if (c.pszChemin == nullptr) {
            EXPECT_EQ(p, nullptr) << c.dRayon << " " << c.dAngle;
            EXPECT_EQ(m_p->clGetInfoXY().nCategorie, -1);
            EXPECT_TRUE(std::isnan(m_p->clGetInfoXY().adValeurs[0]));
            continue;
        }
        ASSERT_NE(p, nullptr) << c.dRayon << " " << c.dAngle;
        EXPECT_EQ(p, m_p->pclGetArbre()->pclFindPortion(c.pszChemin)) << c.dRayon << " " << c.dAngle;
        EXPECT_EQ(std::wstring(m_p->clGetInfoXY().sLabel.pszGet()), c.pszChemin);
        EXPECT_EQ(m_p->clGetInfoXY().adValeurs[0], p->dValeur);
    }
    // Tooltips: the default pattern; the same portion again: no change.
    CTString s;
    STInfoBulleGraphe st;
    st.psTexte = &s;
    Touche(Point(m1, 10));
    EXPECT_TRUE(m_p->_vbUpdateToolTip(st));
    EXPECT_EQ(std::wstring(s.pszGet()), L"A\n5\n50%");
    Touche(Point(m1, 20));
    s.Vide();
    EXPECT_FALSE(m_p->_vbUpdateToolTip(st));
    Touche(Point(m2, 150));
    EXPECT_TRUE(m_p->_vbUpdateToolTip(st));
    EXPECT_EQ(std::wstring(s.pszGet()), L"1\n3\n30%");
    // Percentages of the parent (mode 1): B·1 is 75 % of B; a first-level
    // portion shows its name only.
    m_p->clGetParamDessin().eSunburstComplement = 1;
    Touche(Point(m1, 100));
    EXPECT_TRUE(m_p->_vbUpdateToolTip(st));
    EXPECT_EQ(std::wstring(s.pszGet()), L"B");
    Touche(Point(m2, 150));
    EXPECT_TRUE(m_p->_vbUpdateToolTip(st));
    EXPECT_EQ(std::wstring(s.pszGet()), L"1\n3\n75%");
    // Nothing under the point: a change to "no tooltip", then the same.
    Touche(Point(r.R + 3, 0));
    EXPECT_TRUE(m_p->_vbUpdateToolTip(st));
    // The chart's own pattern.
    m_p->clGetParamDessin().bSetTexte(3, L"[%SERIE%]: [%CATEGORY%] = [%VALEUR%]");
    m_p->clGetParamDessin().eSunburstComplement = 0;
    m_p->clGetData().bSetLabelSerie(m_p->piGetPaletteCouleur(PROVENANCE_SERIE), 1, L"S", 36);
    Touche(Point(m1, 260));
    EXPECT_TRUE(m_p->_vbUpdateToolTip(st));
    EXPECT_EQ(std::wstring(s.pszGet()), L"S: C = 1");
}

// A zoom into A driven by animation steps (as the drawing support sets
// them): during the steps A grows towards the whole ring (eased) and no
// text is written; at the end A is at the centre and its children fill the
// first ring, with their texts; the control reads the centre's path. The
// zoom back out shrinks A again.
TEST_F(DessinMultiniveau, ZoomAnimationBySteps) {
    Cree(kTroisNiveaux);
    Param().anComplements[2] = 1;
    Dessine();
    m_p->vSauveAnciennesValeurs();
    Param().sRacineSunburst.Set(L"A");
    const int n = 4;
    m_p->SetNbEtapeAnim(n);
    double dPrecedent = 180;
    for (int k = 0; k < n; ++k) {
        m_p->SetEtapeAnimCourante(k);
        const auto v = Dessine();
        EXPECT_EQ(nCompte(v, "DessineImage") + nCompte(v, "DessineTexte"), 0u) << k;
        const double u = 1 - static_cast<double>(static_cast<float>(k) / static_cast<float>(n));
        const double f = 1 - u * u;
        const P* A = m_p->pclGetArbre()->pclFindPortion(L"A");
        EXPECT_NEAR(A->dValeur, 5 + 5 * f, 1e-9) << k;
        EXPECT_NEAR(A->dBalayage, (5 + 5 * f) / 10 * 360, 1e-9) << k;
        EXPECT_GE(A->dBalayage, dPrecedent);
        dPrecedent = A->dBalayage;
        EXPECT_EQ(m_p->pclGetRacineCourante(), m_p->pclGetArbre());
        // A's ring narrows towards the hole as it grows (g = 1 - f), its
        // descendants share what is left outside it (two rings below A).
        const SRayons r = Rayons(*m_p, 3);
        const double g = 1 - f, base = r.anneau * g + r.trou;
        EXPECT_EQ(m_p->__nGetRayonPart(1), static_cast<int>(base)) << k;
        EXPECT_EQ(m_p->__nGetRayonPart(2), static_cast<int>(base + (r.R - base) / 2)) << k;
        EXPECT_EQ(m_p->__nGetRayonPart(3), static_cast<int>(base + (r.R - base) / 2 * 2)) << k;
    }
    m_p->SetEtapeAnimCourante(n);
    auto v = Dessine();
    EXPECT_GT(nCompte(v, "DessineImage") + nCompte(v, "DessineTexte"), 0u);
    EXPECT_EQ(std::wstring(m_p->vcszRacineSunburst().pszGet()), L"A");
    const P* A1 = m_p->pclGetArbre()->pclFindPortion(L"A\t1");
    EXPECT_DOUBLE_EQ(A1->dBalayage, 216);
    const SRayons r = Rayons(*m_p, 2);
    EXPECT_EQ(m_p->nGetLargeurAnneau(), r.anneau);
    EXPECT_EQ(Touche(Point(r.trou + r.anneau / 2.0, 0)), A1);
    // Clicking the band just inside the hole reaches the centre portion.
    EXPECT_EQ(Touche(Point(r.trou - r.anneau / 2.0, 0)), m_p->pclGetArbre()->pclFindPortion(L"A"));

    // Back out: A shrinks from the whole ring to its own share.
    m_p->vSauveAnciennesValeurs();
    Param().sRacineSunburst.Vide();
    m_p->SetEtapeAnimCourante(1);
    Dessine();
    const double u = 1 - 0.25, f = 1 - u * u;
    EXPECT_NEAR(m_p->pclGetArbre()->pclFindPortion(L"A")->dValeur, 5 + 5 * (1 - f), 1e-9);
    m_p->SetEtapeAnimCourante(n);
    Dessine();
    EXPECT_DOUBLE_EQ(m_p->pclGetArbre()->pclFindPortion(L"A")->dBalayage, 180);
}

// A first drawing animated with the same root grows the total sweep.
TEST_F(DessinMultiniveau, GrowthAnimation) {
    Cree({{L"A", 1}, {L"B", 1}});
    m_p->vSauveAnciennesValeurs();
    m_p->SetNbEtapeAnim(2);
    m_p->SetEtapeAnimCourante(0);
    Dessine();
    EXPECT_DOUBLE_EQ(m_p->pclGetArbre()->pclFindPortion(L"B")->dBalayage, 0);
    m_p->SetEtapeAnimCourante(1);
    Dessine();
    EXPECT_DOUBLE_EQ(m_p->pclGetArbre()->pclFindPortion(L"B")->dBalayage, 360 * 0.75 / 2);
}

// Bad input draws what it can and returns: every value 0 (nothing but the
// title), one portion of 100 % (filled, not outlined), negative values
// (nothing: warning 60104), values that are not numbers (skipped), labels a
// thousand levels deep with and without a maximum of displayed levels, a
// root path that names no portion (the whole tree), an explosion larger
// than the chart.
TEST_F(DessinMultiniveau, BadInputDrawsAndReturns) {
    Cree({{L"A", 0}, {L"B", 0}});
    auto v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 0u);

    Cree({{L"Tout", 7}});
    Param().anComplements[2] = 1;
    v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 1u);
    EXPECT_EQ(nCompte(v, "DessineContourPath"), nCompte(v, "DessineImage"));

    Cree({{L"A", 3}, {L"B", -1}});
    v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 0u);
    EXPECT_EQ(m_p->pclGetArbre(), nullptr);

    Cree({{L"A", NAN}, {L"B", INFINITY}, {L"C", 2}});
    v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 1u);

    std::wstring s = L"n";
    for (int i = 0; i < 999; ++i) s += L"\tn";
    Cree({{s.c_str(), 1}, {L"B", 1}});
    Param().anComplements[2] = 1;
    v = Dessine();
    EXPECT_EQ(m_p->pclGetArbre()->nGetNbNiveau(), 1000);
    EXPECT_EQ(nCompte(v, "RemplitPath"), 1001u);
    Param().nSunburstNiveauMax = 3;
    v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 4u);

    Cree(kTroisNiveaux);
    Param().sRacineSunburst.Set(L"A\tnowhere");
    v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 8u);
    EXPECT_EQ(m_p->pclGetRacineCourante(), m_p->pclGetArbre());

    Cree({{L"A", 1}, {L"B", 1}});
    Param().SetExcentrage(1, 99);
    Param().SetExcentrage(2, 99);
    v = Dessine();
    EXPECT_EQ(nCompte(v, "RemplitPath"), 0u);
    EXPECT_EQ(m_p->nGetRayonExterieur(), 0);
}

// A chart rectangle at the pixel bound and a start angle that is not a
// number: every screen point stays within the bound, nothing overflows.
TEST_F(DessinMultiniveau, AbsurdRectangle) {
    Cree(kTroisNiveaux);
    IPeintre* pi = CApiPeintre::Instance().pfnMainPnt()->piCreePeintreHorsEcran(64, 64, 0, 0);
    ASSERT_NE(pi, nullptr);
    m_p->SetDestinationPeintre(pi);
    m_p->clGetParamDemande().eDestination = 3;
    m_p->clGetParamDemande().stRectDestination = tagRECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    m_p->clGetParamDemande().stDivers.dAngle = NAN;
    m_p->CopieParamPourDessin();
    m_p->Draw();
    const auto v = kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(pi));
    EXPECT_EQ(nCompte(v, "RemplitPath"), 8u);
    EXPECT_GT(m_p->nGetRayonExterieur(), 0);
    EXPECT_LE(m_p->__nGetRayonPart(3), static_cast<int>(kvgrf::nBornePixel()));
    // Every coordinate of every path stays within the pixel bound.
    for (const auto& l : v) {
        if (l.rfind("RemplitPath", 0) != 0) continue;
        std::istringstream is(l.substr(l.find('(') + 1));
        for (double d; is >> d;) EXPECT_LE(std::fabs(d), 2.0 * static_cast<double>(kvgrf::nBornePixel())) << l;
    }
    m_p->SetDestinationPeintre(nullptr);
    pi->Release();
}

// The same three levels by the raster back end: inside each portion, away
// from its text, the portion's colour; the empty part of B's ring and the
// hole show the background; the picture against its golden PNG.
TEST_F(DessinMultiniveau, ThreeLevelsGoldenPNG) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    CApiPeintre::Instance().pfnSetRendu(0);
    Cree(kTroisNiveaux);
    Param().anComplements[2] = 1;
    m_p->Dessine(0, 0);
    CApiPeintre::Instance().pfnSetRendu(1);
    const kvtest::SImageRGBA img = kvgrfessai::imgDe(m_clSupport.piPeintre);
    ASSERT_EQ(img.nLargeur, 320);
    ASSERT_EQ(img.nHauteur, 240);
    const SRayons r = Rayons(*m_p, 3);
    const double m1 = r.trou + r.anneau / 2.0, m2 = m1 + r.anneau, m3 = m2 + r.anneau;
    const auto argb = [](uint32_t cr) {
        return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
    };
    const auto Pixel = [&](double rr, double a) {
        const CPoint2D pt = Point(rr, a);
        return img.nPixel(pt.x, pt.y);
    };
    struct {
        double dRayon, dAngle;
        const wchar_t* psz;
    } cas[] = {{m1, -80, L"A"},      {m1, 100, L"B"},        {m1, 240, L"C"},       {m2, -80, L"A\t1"},
               {m2, 25, L"A\t2"},    {m2, 100, L"B\t1"},     {m3, -84, L"A\t1\tx"}, {m3, -48, L"A\t1\ty"}};
    for (const auto& c : cas)
        EXPECT_EQ(Pixel(c.dRayon, c.dAngle), argb(m_p->pclGetArbre()->pclFindPortion(c.psz)->crCouleur))
            << c.dRayon << " " << c.dAngle;
    const uint32_t crFond = img.nPixel(2, 2);
    EXPECT_EQ(Pixel(m2, 215), crFond);
    EXPECT_EQ(Pixel(r.trou / 2.0, 45), crFond);
    EXPECT_EQ(Pixel(r.R + 4, 0), crFond);
    const kvtest::SResultatPNG res = kvtest::stCompareAuGoldenPNG(
        img, std::string(KV_GOLDEN_DIR) + "/multiniveau_3_niveaux.png", KV_SORTIE_DIR);
    EXPECT_TRUE(res.bEgal) << res.sMessage;
}

class CVMAvertissements final : public IVM {
public:
    std::vector<unsigned> anCodes;
    int bAvertissementExecVoulu(int nModule, int) override { return nModule == 6; }
    void PosteAvertissement(CXError* pcl) override { anCodes.push_back(pcl ? pcl->nGetUserErrorCode() : 0); }
};

// The two text options of the pie family raise 60109 and 60110 and the
// rings are drawn all the same; a negative value raises 60104 and draws none.
TEST_F(DessinMultiniveau, WarningsWhileDrawing) {
    CVMAvertissements vm;
    Cree(kTroisNiveaux);
    m_p->DupliqueVM(&vm);
    Param().stDivers.n208 = 1;
    Param().stDivers.n212 = 1;
    m_p->SetWarningExec(true);
    auto v = Dessine();
    EXPECT_EQ(vm.anCodes, (std::vector<unsigned>{60109, 60110}));
    EXPECT_EQ(nCompte(v, "RemplitPath"), 8u);
    vm.anCodes.clear();
    Param().stDivers.n208 = Param().stDivers.n212 = 0;
    m_p->SetValeurPourLibelleCategorie(L"C", 1, -2);
    m_p->SetWarningExec(true);
    v = Dessine();
    EXPECT_EQ(vm.anCodes, std::vector<unsigned>{60104});
    EXPECT_EQ(nCompte(v, "RemplitPath"), 0u);
}

// An exploded portion: the rings give up the explosion's room, the portion
// moves outward by it, its sweep narrows by the gap on both sides, and the
// hit test follows it (the gap it leaves near the hole hits nothing).
TEST_F(DessinMultiniveau, ExplodedPortion) {
    Cree({{L"A", 1}, {L"B", 1}});
    Param().SetExcentrage(1, 10);
    const auto v = Dessine();
    const P* A = m_p->pclGetArbre()->pclFindPortion(L"A");
    ASSERT_EQ(A->nExcentrage, 10);
    const tagRECT rc = m_p->GetRectGrapheFinal();
    const int e = m_p->nGetEpaisseurTraitSerie(1);
    const int R = std::min((rc.right - rc.left - 2 * e) / 2, (rc.bottom - rc.top - 2 * e) / 2) - 10;
    EXPECT_EQ(m_p->nGetRayonExterieur(), R);
    const int trou = static_cast<int>(0.3 * R);
    const double delta = 5.0 / (trou + 10) * 180 / PI;
    EXPECT_DOUBLE_EQ(A->dDebut, -90 + delta);
    EXPECT_DOUBLE_EQ(A->dBalayage, 180 - 2 * delta);
    const CPoint2D c = m_p->clGetCentre();
    char sz[64];
    std::snprintf(sz, sizeof sz, "(%d %d ", static_cast<int>(c.x + (trou + 10) * std::cos((-90 + delta) * PI / 180)),
                  static_cast<int>(c.y + (trou + 10) * std::sin((-90 + delta) * PI / 180)));
    const auto it = std::find_if(v.begin(), v.end(), [](const std::string& l) { return l.rfind("RemplitPath", 0) == 0; });
    ASSERT_NE(it, v.end());
    EXPECT_NE(it->find(sz), std::string::npos) << *it << " " << sz;
    EXPECT_EQ(Touche(Point(trou + 10 + (R - trou) / 2.0, 0)), A);
    EXPECT_EQ(Touche(Point(trou + 5, 0)), nullptr);
    EXPECT_EQ(Touche(Point(trou + 5, 180)), m_p->pclGetArbre()->pclFindPortion(L"B"));
}

// Zoomed into A with percentages shown: A's own block ("50%", its share of
// the whole tree kept) horizontal at the centre, drawn straight on the
// chart; its children's blocks wider than tall in rooms wider than tall:
// tangential, at their middle direction plus a quarter turn, A·1 (middle
// 18 degrees, in the lower half) turned by a further half turn, A·2 (middle
// 198 degrees) not. The whole drawing against its golden log.
TEST_F(DessinMultiniveau, ZoomedViewByGoldenLog) {
    Cree(kTroisNiveaux);
    Param().anComplements[1] = 1;
    Param().sRacineSunburst.Set(L"A");
    const auto v = Dessine();
    const P* A = m_p->pclGetArbre()->pclFindPortion(L"A");
    ASSERT_EQ(m_p->pclGetRacineCourante(), A);
    EXPECT_EQ(std::wstring(A->sPourcentage.pszGet()), L"50%");
    const CPoint2D c = m_p->clGetCentre();
    size_t nCentre = 0;
    for (const auto& l : v) {
        if (l.rfind("DessineTexte", 0) != 0 || l.find("\"50%\"") == std::string::npos) continue;
        ++nCentre;
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(l.c_str() + l.rfind("\" ") + 2, "%d,%d,%d,%d", &x, &y, &w, &h), 4) << l;
        EXPECT_EQ(x, c.x - w / 2) << l;
        EXPECT_EQ(y, c.y - h / 2) << l;
    }
    EXPECT_EQ(nCentre, 1u);
    const auto Rotation = [](double dDegres) {
        char sz[96];
        const double a = dDegres * PI / 180;
        std::snprintf(sz, sizeof sz, "MultiplieTransformation M:%g,%g,0,%g,%g,0", std::cos(a), -std::sin(a),
                      std::sin(a), std::cos(a));
        return std::string(sz);
    };
    const auto Contient = [&](const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    EXPECT_DOUBLE_EQ(m_p->pclGetArbre()->pclFindPortion(L"A\t1")->dBalayage, 216);
    EXPECT_TRUE(Contient(Rotation(18 + 90 + 180))) << Rotation(288);
    EXPECT_EQ(nCompte(v, "MultiplieTransformation M:1,0,"), 2 * (nCompte(v, "DessineImage")));
    kvgrf_essai::CompareJournalDore(v, "multiniveau_zoom_a.log");
}

// Horizontal blocks drawn straight on a high-resolution support (version
// above 8, conversion type 1): each line's rectangle is its measured size
// times the chart's zoom.
TEST_F(DessinMultiniveau, HorizontalTextsOnAHighResolutionSupport) {
    m_clSupport.eTypeFacteur = 1;
    m_clSupport.dZoomX = m_clSupport.dZoomY = 2;
    Cree({{L"A", 1}, {L"B", 1}});
    Param().anComplements[2] = 1;
    Param().nSunburstNiveauMax = 1;
    Param().dFacteurZoomX = Param().dFacteurZoomY = 2;
    const auto v = Dessine();
    const double s = m_p->clGetParamDessin().dFacteurZoomX;
    size_t n = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        if (v[i].rfind("DessineTexte", 0) != 0) continue;
        // The line measured just before it.
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(v[i - 1].c_str() + v[i - 1].rfind("= ") + 2, "%d,%d", &w, &h), 2) << v[i - 1];
        int x = 0, y = 0, cx = 0, cy = 0;
        ASSERT_EQ(std::sscanf(v[i].c_str() + v[i].rfind("\" ") + 2, "%d,%d,%d,%d", &x, &y, &cx, &cy), 4) << v[i];
        EXPECT_EQ(cx, static_cast<int>(std::ceil(w * s))) << v[i];
        EXPECT_EQ(cy, static_cast<int>(std::ceil(h * s))) << v[i];
        ++n;
    }
    EXPECT_EQ(n, 2u);
    EXPECT_GT(s, 1);
}

// A translucent first series: turned blocks are drawn straight on the chart
// (no picture), at opacity 254, turned about their anchor and clipped to
// their portion.
TEST_F(DessinMultiniveau, TurnedTextsOfATranslucentSeries) {
    Cree(kTroisNiveaux);
    Param().anComplements[2] = 1;
    Param().stDivers.nOpaciteDefaut = 128;
    const auto v = Dessine();
    EXPECT_EQ(nCompte(v, "DessineImage"), 0u);
    const size_t nTextes = nCompte(v, "DessineTexte");
    EXPECT_EQ(nTextes, 8u);
    EXPECT_EQ(nCompte(v, "ClipPath"), nTextes);
    for (const auto& l : v)
        if (l.rfind("DessineTexte", 0) == 0) EXPECT_NE(l.find("fe \""), std::string::npos) << l;
    for (const auto& l : v)
        if (l.rfind("RemplitPath", 0) == 0) EXPECT_NE(l.find("80,aa"), std::string::npos) << l;
}

// The chart control's tooltip request: the portion under the point, its
// series and category (an intermediate portion, named only inside longer
// paths, is numbered by its path), its text, nothing outside the rings.
TEST_F(DessinMultiniveau, TooltipRequestOfTheControl) {
    Cree(kTroisNiveaux);
    Param().stDivers.bBulles = 1;
    Dessine();
    const SRayons r = Rayons(*m_p, 3);
    const double m1 = r.trou + r.anneau / 2.0, m2 = m1 + r.anneau;
    CTString s;
    STInfoBulleGraphe st;
    st.psTexte = &s;
    CPoint2D pt = Point(m1, 100);
    EXPECT_TRUE(m_p->bGetInfoTooltip(pt.x, pt.y, st, -1));
    EXPECT_EQ(st.nSerie, 1);
    EXPECT_EQ(st.nCategorie, m_p->clGetData().nGetIndiceCategorie(L"B"));
    EXPECT_EQ(std::wstring(s.pszGet()), L"B\n4\n40%");
    pt = Point(m2, -50);  // A·1: only inside longer paths
    EXPECT_TRUE(m_p->bGetInfoTooltip(pt.x, pt.y, st, -1));
    EXPECT_EQ(std::wstring(s.pszGet()), L"1\n3\n30%");
    EXPECT_NE(st.nCategorie, -1);
    pt = Point(r.R + 5, 0);
    EXPECT_FALSE(m_p->bGetInfoTooltip(pt.x, pt.y, st, -1));
}

}  // namespace kvsmn_essai_dessin
