// The portion tree of the multi-level pie: its shape and values from
// TAB-separated paths, lookups by path, labels and colours, the zoom growth,
// and the tree built from a chart's series 1 (negative values, edit-time
// mode, labels thousands of levels deep).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/testing/PeerTool.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/model/Palette.h"
#include "charts/pie/PortionSecteurMultiniveau.h"
#include "charts/pie/SecteurMultiniveau.h"
#include "charts/testing/ServicesEssai.h"

namespace kvsmn_essai_arbre {

using P = CPortionSecteurMultiniveau;

std::wstring Chemin(const P* p) {
    CTString s;
    p->GetChemin(s);
    return s.pszGet() ? s.pszGet() : L"";
}
std::wstring Nom(const P* p) { return p->sNom.pszGet() ? p->sNom.pszGet() : L""; }
std::wstring Texte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }
std::vector<std::wstring> NomsFils(const P* p) {
    std::vector<std::wstring> v;
    for (const P* c = p->pclPremierFils; c; c = c->pclSuivant) v.push_back(Nom(c));
    return v;
}

// The example: A (10), A·1 (4), A·2 (6), B (5), D·1 (3).
void Exemple(CArbreSecteurMultiniveau& a) {
    a.AddPortionChemin(L"A", 0xFBADC0DE, 1, 0, 10);
    a.AddPortionChemin(L"A\t1", 0xFBADC0DE, 2, 0, 4);
    a.AddPortionChemin(L"A\t2", 0xFBADC0DE, 3, 0, 6);
    a.AddPortionChemin(L"B", 0xFBADC0DE, 4, 0, 5);
    a.AddPortionChemin(L"D\t1", 0xFBADC0DE, 5, 0, 3);
    a.CalculeValeurPortion();
}

class CVMAvertissements final : public IVM {
public:
    std::vector<unsigned> anCodes;
    int bAvertissementExecVoulu(int nModule, int) override { return nModule == 6; }
    void PosteAvertissement(CXError* pcl) override { anCodes.push_back(pcl ? pcl->nGetUserErrorCode() : 0); }
};

// A multi-level pie whose series 1 holds the labelled values in order.
std::unique_ptr<CSecteurMultiniveau> Graphe36(const std::vector<std::pair<const wchar_t*, double>>& v) {
    std::unique_ptr<CSecteurMultiniveau> g(static_cast<CSecteurMultiniveau*>(Graphe::s_pclNewGraphe(36)));
    for (const auto& [psz, d] : v) g->SetValeurPourLibelleCategorie(psz, 1, d);
    g->CopieParamPourDessin();
    return g;
}


// The example's two rings, the values and categories, the levels.
TEST(ArbreSecteurMultiniveau, ExampleTree) {
    CArbreSecteurMultiniveau a;
    Exemple(a);
    EXPECT_EQ(NomsFils(&a), (std::vector<std::wstring>{L"A", L"B", L"D"}));
    const P* A = a.pclFindPortion(L"A");
    const P* D = a.pclFindPortion(L"D");
    ASSERT_TRUE(A && D);
    EXPECT_EQ(NomsFils(A), (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_EQ(NomsFils(D), (std::vector<std::wstring>{L"1"}));
    EXPECT_EQ(A->dValeur, 10);
    EXPECT_EQ(a.pclFindPortion(L"B")->dValeur, 5);
    // D was never named alone: the sum of its children, category -1.
    EXPECT_EQ(D->dValeur, 3);
    EXPECT_EQ(D->nCategorie, -1);
    EXPECT_EQ(a.pclFindPortion(L"D\t1")->nCategorie, 5);
    EXPECT_EQ(a.dValeur, 18);
    EXPECT_EQ(a.nGetNbNiveau(), 2);
    EXPECT_EQ(A->pclPremierFils->nNiveau, 2);
    EXPECT_EQ(Chemin(a.pclFindPortion(L"A\t2")), L"A\t2");
    EXPECT_EQ(Chemin(&a), L"");
}

// Lookups: names compared without regard to case (the portion keeps the name
// of its creation); a missing name or a path without any name finds nothing.
TEST(ArbreSecteurMultiniveau, LookupsByPath) {
    CArbreSecteurMultiniveau a;
    Exemple(a);
    a.AddPortionChemin(L"a\t1", 0xFBADC0DE, 9, 0, 7);
    const P* p = a.pclFindPortion(L"A\t1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, a.pclFindPortion(L"a\t1"));
    EXPECT_EQ(Nom(p->pclParent), L"A");
    EXPECT_EQ(p->dValeur, 7);  // the last value wins
    EXPECT_EQ(p->nCategorie, 9);
    EXPECT_EQ(NomsFils(&a).size(), 3u);
    for (const wchar_t* psz : {L"", L"\t", L"C", L"A\t3", L"A\t1\tx", L"A1"}) EXPECT_EQ(a.pclFindPortion(psz), nullptr);
    EXPECT_EQ(a.pclFindPortion(nullptr), nullptr);
    // Beyond ASCII too, as the base library folds case.
    a.AddPortionChemin(L"\u00c9t\u00e9\tNord", 0xFBADC0DE, 10, 0, 1);
    EXPECT_EQ(a.pclFindPortion(L"\u00e9T\u00c9\tNORD"), a.pclFindPortion(L"\u00c9t\u00e9\tNord"));
    EXPECT_NE(a.pclFindPortion(L"\u00e9t\u00e9\tnord"), nullptr);
    EXPECT_EQ(a.pclGetFilsParNom(L""), nullptr);
    CArbreSecteurMultiniveau vide;
    EXPECT_EQ(vide.nGetNbNiveau(), 1);
    EXPECT_EQ(vide.pclFindPortion(L"A"), nullptr);
}

// A parent given a value above its children's sum keeps it (an empty part
// of its ring); one below the sum becomes the sum.
TEST(ArbreSecteurMultiniveau, ParentValueAgainstChildrenSum) {
    struct {
        double dParent, d1, d2, dAttendu;
    } cas[] = {{10, 4, 3, 10}, {5, 4, 3, 7}, {7, 4, 3, 7}, {0, 4, 3, 7}};
    for (const auto& c : cas) {
        CArbreSecteurMultiniveau a;
        a.AddPortionChemin(L"A", 0xFBADC0DE, 1, 0, c.dParent);
        a.AddPortionChemin(L"A\t1", 0xFBADC0DE, 2, 0, c.d1);
        a.AddPortionChemin(L"A\t2", 0xFBADC0DE, 3, 0, c.d2);
        a.CalculeValeurPortion();
        EXPECT_EQ(a.pclFindPortion(L"A")->dValeur, c.dAttendu) << c.dParent;
    }
}

// An empty label makes a first-level portion keyed by its category, which
// no name reaches (not even the name "5"); empty levels of a path ("A··B")
// make empty portions that the same path reaches again.
TEST(ArbreSecteurMultiniveau, EmptyNamesAndEmptyLevels) {
    CArbreSecteurMultiniveau a;
    a.AddPortionSimple(L"", 0x123456, 5, 2, 8);
    a.AddPortionChemin(L"5", 0xFBADC0DE, 6, 0, 1);
    P* pVide = a.pclGetFilsSansNom(5);
    ASSERT_NE(pVide, nullptr);
    EXPECT_EQ(pVide->dValeur, 8);
    EXPECT_EQ(pVide->crCouleur, 0x123456u);
    EXPECT_EQ(pVide->nExcentrage, 2);
    EXPECT_EQ(pVide->nNiveau, 1);
    EXPECT_EQ(a.pclFindPortion(L"5")->nCategorie, 6);
    EXPECT_EQ(a.nGetNbNiveauBrut(), 1);

    a.AddPortionChemin(L"A\t\tB", 0xFBADC0DE, 7, 0, 2);
    a.AddPortionChemin(L"A\t\tB", 0xFBADC0DE, 8, 0, 3);
    const P* A = a.pclFindPortion(L"A");
    ASSERT_EQ(NomsFils(A), std::vector<std::wstring>{L""});
    EXPECT_EQ(NomsFils(A->pclPremierFils), std::vector<std::wstring>{L"B"});
    const P* B = a.pclFindPortion(L"A\t\tB");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->dValeur, 3);
    EXPECT_EQ(B->nNiveau, 3);
    // The empty level adds neither a name nor a separator to the path.
    EXPECT_EQ(Chemin(B), L"A\tB");
    EXPECT_EQ(a.nGetNbNiveau(), 3);
}

// The growth of the zoom: at t = 1 the portion takes its parent's whole
// value (up the chain to the root) and its siblings nothing; at 0.5 halfway.
TEST(ArbreSecteurMultiniveau, GrowthTowardsTheParent) {
    CArbreSecteurMultiniveau a;
    Exemple(a);
    P* A1 = a.pclFindPortion(L"A\t1");
    A1->AugmenteTaillePortion(1);
    EXPECT_DOUBLE_EQ(a.pclFindPortion(L"A")->dValeur, 18);
    EXPECT_DOUBLE_EQ(a.pclFindPortion(L"B")->dValeur, 0);
    EXPECT_DOUBLE_EQ(a.pclFindPortion(L"D\t1")->dValeur, 0);
    EXPECT_DOUBLE_EQ(A1->dValeur, 18);
    EXPECT_DOUBLE_EQ(a.pclFindPortion(L"A\t2")->dValeur, 0);

    CArbreSecteurMultiniveau b;
    Exemple(b);
    b.pclFindPortion(L"B")->AugmenteTaillePortion(0.5);
    // B: v 5, p 18, d 13: n = 11.5; the siblings (13 in all) scaled by 6.5 / 13.
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"B")->dValeur, 11.5);
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"A")->dValeur, 5);
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"A\t2")->dValeur, 3);
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"D\t1")->dValeur, 1.5);
    // A portion of 0 grows from nothing without a division by zero.
    b.pclFindPortion(L"A")->dValeur = 0;
    b.pclFindPortion(L"A\t1")->dValeur = b.pclFindPortion(L"A\t2")->dValeur = 0;
    b.pclFindPortion(L"A")->AugmenteTaillePortion(1);
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"A")->dValeur, 18);
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"A\t1")->dValeur, 0);
    EXPECT_DOUBLE_EQ(b.pclFindPortion(L"B")->dValeur, 0);
}

// Labels thousands of levels deep: built, walked, measured and destroyed
// without recursion.
TEST(ArbreSecteurMultiniveau, VeryDeepPathsNeedNoRecursion) {
    const int N = 100000;
    std::wstring s = L"x";
    for (int i = 0; i < N - 1; ++i) s += L"\tx";
    auto a = std::make_unique<CArbreSecteurMultiniveau>();
    a->AddPortionChemin(s.c_str(), 0xFBADC0DE, 1, 1, 2);
    a->CalculeValeurPortion();
    EXPECT_EQ(a->nGetNbNiveau(), N);
    EXPECT_EQ(a->dValeur, 2);
    const P* p = a->pclFindPortion(s.c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nNiveau, N);
    EXPECT_EQ(p->nGetExcentrageCumule(), 1);
    a->pclFindPortion(L"x")->nExcentrage = 3;
    EXPECT_EQ(p->nGetExcentrageCumule(), 4);
    EXPECT_EQ(Chemin(p).size(), s.size());
    const_cast<P*>(p)->AugmenteTaillePortion(1);
    a->_AppliqueFacteurPortionRecursif(0.5);
    EXPECT_EQ(p->dValeur, 1);
    a.reset();
}

// Labels and colours from the chart: palette colours for the first ring by
// index among siblings, 7.5 % lighter (HSL) below, a very light parent's
// colour passed on unchanged; texts by the complements, percentages of the
// root (mode 0) or of the parent (modes 1 and 2: mode 1 hides the first
// ring's percentage and the second ring's label).
TEST(ArbreSecteurMultiniveau, LabelsAndColours) {
    auto g = Graphe36({{L"A", 10}, {L"A\t1", 4}, {L"A\t1\tz", 1}, {L"B", 5}, {L"W", 1}, {L"W\t1", 1}});
    CParamGraphe& prm = g->clGetParamDessin();
    prm.anComplements[0] = prm.anComplements[1] = prm.anComplements[2] = 1;
    ASSERT_TRUE(g->__bConstruitArbre());
    CArbreSecteurMultiniveau* a = g->pclGetArbre();
    a->pclFindPortion(L"W")->crCouleur = 0xFFFFFF;
    a->CalculeLabelsEtCouleurs(g.get(), a);
    IPaletteCouleurGraphe* pal = g->piGetPaletteCouleur(PROVENANCE_DESSIN);
    const P* A = a->pclFindPortion(L"A");
    const P* A1 = a->pclFindPortion(L"A\t1");
    EXPECT_EQ(A->crCouleur, pal->vcrGetCouleur(0));
    EXPECT_EQ(a->pclFindPortion(L"B")->crCouleur, pal->vcrGetCouleur(1));
    EXPECT_EQ(A1->crCouleur, nRGB_ChangeLight(A->crCouleur, 0.075));
    EXPECT_EQ(a->pclFindPortion(L"A\t1\tz")->crCouleur, nRGB_ChangeLight(A1->crCouleur, 0.075));
    EXPECT_EQ(a->pclFindPortion(L"W\t1")->crCouleur, 0xFFFFFFu);
    EXPECT_EQ(Texte(A->sLabel), L"A");
    EXPECT_EQ(Texte(A1->sValeur), L"4");
    // 16 in all (A 10, B 5, W 1): A·1 is 25 % of the root.
    EXPECT_EQ(Texte(A1->sPourcentage), L"25%");

    prm.eSunburstComplement = 1;
    ASSERT_TRUE(g->__bConstruitArbre());
    a = g->pclGetArbre();
    a->CalculeLabelsEtCouleurs(g.get(), a);
    A = a->pclFindPortion(L"A");
    A1 = a->pclFindPortion(L"A\t1");
    EXPECT_EQ(Texte(A->sPourcentage), L"");
    EXPECT_EQ(Texte(A->sLabel), L"A");
    EXPECT_EQ(Texte(A1->sLabel), L"");
    EXPECT_EQ(Texte(A1->sPourcentage), L"40%");  // of A's 10
    EXPECT_EQ(Texte(a->pclFindPortion(L"A\t1\tz")->sPourcentage), L"25%");

    // Mode 0 zoomed into A: percentages of A below it, A's own kept.
    prm.eSunburstComplement = 0;
    ASSERT_TRUE(g->__bConstruitArbre());
    a = g->pclGetArbre();
    A = a->pclFindPortion(L"A");
    a->CalculeLabelsEtCouleurs(g.get(), const_cast<P*>(A));
    EXPECT_EQ(Texte(A->sPourcentage), L"62%");
    EXPECT_EQ(Texte(a->pclFindPortion(L"A\t1")->sPourcentage), L"40%");

    // Complements off: no texts.
    prm.anComplements[0] = prm.anComplements[1] = prm.anComplements[2] = 0;
    a->CalculeLabelsEtCouleurs(g.get(), a);
    EXPECT_EQ(Texte(A->sLabel) + Texte(A->sValeur) + Texte(A->sPourcentage), L"");
}

// The tree from the chart: a negative value stops it with warning 60104
// (nothing to draw), except at edit time where the category is skipped; no
// category, no tree; the current root from the root path setting, the root
// when it names no portion.
TEST(ArbreSecteurMultiniveau, BuiltFromTheChart) {
    CVMAvertissements vm;
    auto g = Graphe36({{L"A", 2}, {L"B", -1}, {L"B\t1", 3}, {L"C", NAN}, {L"D\t1", 4}});
    g->SetNom(L"G");
    g->DupliqueVM(&vm);
    EXPECT_FALSE(g->__bConstruitArbre());
    EXPECT_EQ(g->pclGetArbre(), nullptr);
    EXPECT_EQ(vm.anCodes, std::vector<unsigned>{60104});
    g->SetModeEdition(true);
    ASSERT_TRUE(g->__bConstruitArbre());
    const P* B = g->pclGetArbre()->pclFindPortion(L"B");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->nCategorie, -1);
    EXPECT_EQ(B->dValeur, 3);
    EXPECT_EQ(g->pclGetArbre()->pclFindPortion(L"C"), nullptr);  // not a number: missing
    EXPECT_EQ(g->pclGetRacineCourante(), g->pclGetArbre());
    g->clGetParamDessin().sRacineSunburst.Set(L"b");
    ASSERT_TRUE(g->__bConstruitArbre());
    EXPECT_EQ(g->pclGetRacineCourante(), g->pclGetArbre()->pclFindPortion(L"B"));
    EXPECT_EQ(std::wstring(g->vcszRacineSunburst().pszGet()), L"B");
    g->clGetParamDessin().sRacineSunburst.Set(L"Z\tY");
    ASSERT_TRUE(g->__bConstruitArbre());
    EXPECT_EQ(g->pclGetRacineCourante(), g->pclGetArbre());

    // The queries by path: the chart's own category first, else the tree.
    double d = 0;
    EXPECT_TRUE(g->vbGetValeurPourLibelleCategorie(L"A", 1, &d));
    EXPECT_EQ(d, 2);
    // B is a category of the chart (value -1): its own value; D only a
    // portion of the tree.
    EXPECT_TRUE(g->vbGetValeurPourLibelleCategorie(L"b", 1, &d));
    EXPECT_EQ(d, -1);
    EXPECT_TRUE(g->vbGetValeurPourLibelleCategorie(L"d", 1, &d));
    EXPECT_EQ(d, 4);
    EXPECT_FALSE(g->vbGetValeurPourLibelleCategorie(L"Q", 1, &d));

    auto vide = Graphe36({});
    EXPECT_FALSE(vide->__bConstruitArbre());
    EXPECT_FALSE(vide->vbGetValeurPourLibelleCategorie(L"A", 1, &d));
}

// Below the second ring each portion is its parent's colour 7.5 % lighter
// in HSL: each step of a chain of six levels from a dark colour against
// python3's colorsys applied to the parent's colour (lightness + 0.075, hue
// and saturation kept), within 2 per channel (the packed HSL form rounds
// each component to a byte).
TEST(ArbreSecteurMultiniveau, LighterLevelsAgainstColorsys) {
    auto g = Graphe36({{L"A\tb\tc\td\te\tf", 1}});
    ASSERT_TRUE(g->__bConstruitArbre());
    CArbreSecteurMultiniveau* a = g->pclGetArbre();
    P* A = a->pclFindPortion(L"A");
    A->crCouleur = 0x604020;  // 0x00BBGGRR: red 0x20, green 0x40, blue 0x60
    a->CalculeLabelsEtCouleurs(g.get(), a);
    std::vector<uint32_t> ac;
    for (const P* p = A; p; p = p->pclPremierFils) ac.push_back(p->crCouleur);
    ASSERT_EQ(ac.size(), 6u);
    std::string sArguments;
    for (size_t i = 0; i + 1 < ac.size(); ++i) sArguments += " " + std::to_string(ac[i]);
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(
        "import colorsys, sys\n"
        "for a in sys.argv[1:]:\n"
        "    c = int(a)\n"
        "    r, g, b = (c & 255) / 255, ((c >> 8) & 255) / 255, ((c >> 16) & 255) / 255\n"
        "    h, l, s = colorsys.rgb_to_hls(r, g, b)\n"
        "    r, g, b = colorsys.hls_to_rgb(h, min(1.0, l + 0.075), s)\n"
        "    print(round(r * 255), round(g * 255), round(b * 255))\n",
        sArguments, mots));
    ASSERT_EQ(mots.size(), 15u);
    for (size_t i = 1; i < ac.size(); ++i) {
        const int r = ac[i] & 0xFF, v = (ac[i] >> 8) & 0xFF, b = (ac[i] >> 16) & 0xFF;
        EXPECT_NEAR(r, std::atoi(mots[3 * (i - 1)].c_str()), 2) << i;
        EXPECT_NEAR(v, std::atoi(mots[3 * (i - 1) + 1].c_str()), 2) << i;
        EXPECT_NEAR(b, std::atoi(mots[3 * (i - 1) + 2].c_str()), 2) << i;
    }
}

}  // namespace kvsmn_essai_arbre
