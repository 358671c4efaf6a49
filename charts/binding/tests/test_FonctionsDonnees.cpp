// The data, series and category functions called on the module object by
// chart name: what each passes to the series set and how each reports a
// failure (at once, pending, through the protocol after the call).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"

#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/ServicesEssai.h"

namespace {

class FonctionsDonnees : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        nErreur();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CData& data() { return g().clGetData(); }
};

CAny clTexteFD(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

std::wstring sTexteFD(const CAny& cl) {
    CAny c(cl);
    CXYString<wchar_t> s;
    c.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}

TEST_F(FonctionsDonnees, ValuesAreSetAppendedIncrementedAndReadBack) {
    grf().grAjouteDonnee(L"g", 1, 3, 2.5);
    grf().grIncrementeDonnee(L"g", 1, 3, 1.0);
    EXPECT_DOUBLE_EQ(grf().grRecupereDonnee(L"g", 1, 3), 3.5);
    grf().grAjouteDonnee(L"g", 2, 7.0);
    EXPECT_DOUBLE_EQ(grf().grRecupereDonnee(L"g", 2, 1), 7.0);
    // Absent value: 0, nothing raised.
    EXPECT_DOUBLE_EQ(grf().grRecupereDonnee(L"g", 1, 99), 0.0);
    // Infinities are stored as given.
    grf().grAjouteDonnee(L"g", 1, 4, HUGE_VAL);
    grf().grAjouteDonnee(L"g", 1, 5, -HUGE_VAL);
    EXPECT_EQ(grf().grRecupereDonnee(L"g", 1, 4), HUGE_VAL);
    EXPECT_EQ(grf().grRecupereDonnee(L"g", 1, 5), -HUGE_VAL);
    EXPECT_EQ(nErreur(), 0u);
}

// At edit time an empty chart reads its sample data; once it holds values,
// its own.
TEST_F(FonctionsDonnees, EditTimeSampleDataGivesWayToValues) {
    g().SetModeEdition(true);
    double d = -1;
    ASSERT_TRUE(g().bGetValeur(1, 2, &d));
    const double dExemple = d;
    grf().grAjouteDonnee(L"g", 1, 2, dExemple + 1);
    ASSERT_TRUE(g().bGetValeur(1, 2, &d));
    EXPECT_DOUBLE_EQ(d, dExemple + 1);
    EXPECT_FALSE(g().bGetValeur(1, 3, &d));
    // The chart's readers follow the series set.
    g().SetModeEdition(false);
    grf().grAjouteDonnee(L"g", 2, 6, -4.0);
    EXPECT_EQ(g().nGetMinCategorie(), 2);
    EXPECT_EQ(g().nGetMaxCategorie(), 6);
    EXPECT_EQ(g().nNbCategorie(), 5);
    EXPECT_DOUBLE_EQ(g().dGetMinValeur(), -4.0);
    EXPECT_TRUE(g().bIsThereData());
    grf().grSupprimeSerie(L"g");
    EXPECT_EQ(g().nNbCategorie(), 0);
    EXPECT_FALSE(g().bIsThereData());
}

// A change of the chart's kind gives every series that kind.
TEST_F(FonctionsDonnees, SeriesFollowTheChartKind) {
    grf().grAjouteDonnee(L"g", 1, 1, 1.0);
    grf().grAjouteDonnee(L"g", 3, 1, 1.0);
    grf().grTypeSerie(L"g", 3, 5, nullptr);
    g().SetTypeGraphe(9);
    EXPECT_EQ(data().eGetTypeSerie(1), 9);
    EXPECT_EQ(data().eGetTypeSerie(3), 9);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_AUCUN);
    // Mode 0 leaves a series that has its own kind.
    grf().grTypeSerie(L"g", 3, -1, nullptr);
    g().ChangeTypeSeries(4, 0);
    EXPECT_EQ(data().eGetTypeSerie(1), 9);
    EXPECT_EQ(data().eGetTypeSerie(3), 4);
}

// A clone of a chart carries its own copy of the series set.
TEST_F(FonctionsDonnees, ACloneCopiesTheSeriesSet) {
    grf().grAjouteDonnee(L"g", 1, 2, 5.0);
    CAny clLabel = clTexteFD(L"Lundi");
    grf().grEtiquetteCategorie(L"g", 2, &clLabel);
    std::unique_ptr<Graphe> pclCopie(Graphe::s_pclNewGraphe(2));
    pclCopie->CopieGraphe(g(), true);
    double d = 0;
    ASSERT_TRUE(pclCopie->bGetValeur(1, 2, &d));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_STREQ(pclCopie->pszGetLabelCategorie(2), L"Lundi");
    pclCopie->clGetData().bSetValeur(nullptr, 1, 2, 6.0, 2);
    EXPECT_DOUBLE_EQ(grf().grRecupereDonnee(L"g", 1, 2), 5.0);
}

// Each failure word once: raised at once (nothing added), pending raised by
// the protocol at the end of the call, pending without protocol.
TEST_F(FonctionsDonnees, FailureWords) {
    grf().grAjouteDonnee(L"g", 0, 5.0);
    EXPECT_EQ(nErreur(), 60003u);
    EXPECT_FALSE(data().bExisteSerie(1));
    EXPECT_DOUBLE_EQ(grf().grRecupereDonnee(L"g", 0, 1), 0.0);
    EXPECT_EQ(nErreur(), 60003u);
    grf().grIncrementeDonnee(L"g", -1, 1, 1.0);
    EXPECT_EQ(nErreur(), 60003u);

    // A category whose slot passes the bound: refused, nothing allocated.
    grf().grAjouteDonnee(L"g", 1, 2000000000, 1.0);
    EXPECT_EQ(nErreur(), 60004u);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_AUCUN);
    double d = 0;
    EXPECT_FALSE(data().bGetValeur(1, 2000000000, &d));

    // Pending only: the next function with the protocol raises it.
    grf().grTypePoint(L"g", 1, 2000000000, 3);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_SERIES);
    grf().grAjouteDonnee(L"g", 1, 1, 1.0);
    EXPECT_EQ(nErreur(), 60004u);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_AUCUN);

    // Raised at once, in the worker.
    grf().grEpaisseurTrait(L"g", 1, -1);
    EXPECT_EQ(nErreur(), 60011u);
    EXPECT_EQ(grf().grSerieSource(L"g", 1, 6), 0);
    EXPECT_EQ(nErreur(), 60030u);
    EXPECT_EQ(grf().grSourceEtiquetteCategorie(L"g", -1), 0);
    EXPECT_EQ(nErreur(), 60030u);
}

TEST_F(FonctionsDonnees, RemovingSeries) {
    grf().grAjouteDonnee(L"g", 1, 1, 1.0);
    grf().grAjouteDonnee(L"g", 2, 1, 2.0);
    grf().grEpaisseurTrait(L"g", 2, 4);
    // -1: every series emptied, kept with its settings.
    grf().grSupprimeSerie(L"g", -1);
    EXPECT_TRUE(data().bExisteSerie(2));
    EXPECT_EQ(grf().grEpaisseurTrait(L"g", 2), 4);
    EXPECT_FALSE(data().bExisteValeur(2, 1));
    // -2: every series removed.
    grf().grSupprimeSerie(L"g", -2);
    EXPECT_FALSE(data().bExisteSerie(1));
    EXPECT_FALSE(data().bExisteSerie(2));
    // A series number below 1 with a mode: 60033 with the number, nothing removed.
    grf().grAjouteDonnee(L"g", 1, 1, 1.0);
    grf().grSupprimeSerie(L"g", 0, -1);
    CXError* e = grf().pclGetError();
    ASSERT_TRUE(e->bEstErreur());
    EXPECT_EQ(e->nGetUserErrorCode(), 60033u);
    EXPECT_NE(std::wstring(e->pszGetUserMessage()).find(L"0"), std::wstring::npos);
    nErreur();
    EXPECT_TRUE(data().bExisteSerie(1));
    // Mode -1 empties one series; another mode removes it.
    grf().grSupprimeSerie(L"g", 1, -1);
    EXPECT_TRUE(data().bExisteSerie(1));
    EXPECT_FALSE(data().bExisteValeur(1, 1));
    grf().grSupprimeSerie(L"g", 1, 0);
    EXPECT_FALSE(data().bExisteSerie(1));
    // Without a series: everything goes, categories too.
    grf().grAjouteDonnee(L"g", 1, 1, 1.0);
    CAny clJan = clTexteFD(L"Jan");
    grf().grEtiquetteCategorie(L"g", 1, &clJan);
    EXPECT_EQ(data().nGetIndiceCategorie(L"jan"), 1);
    grf().grSupprimeSerie(L"g");
    EXPECT_FALSE(data().bExisteSerie(1));
    EXPECT_EQ(data().nGetIndiceCategorie(L"Jan"), -1);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsDonnees, SettingsPassedToTheSeries) {
    struct Cas {
        int nPourcent, nAlpha;
    };
    for (Cas c : {Cas{50, 127}, Cas{100, 255}, Cas{0, 0}, Cas{101, 1}}) {
        grf().grOpaciteSerie(L"g", 1, c.nPourcent);
        EXPECT_EQ(data().nGetOpaciteSerie(1), c.nAlpha) << c.nPourcent;
    }
    struct CasTrait {
        int eStyle, eTrait;
    };
    for (CasTrait c : {CasTrait{1, 0}, CasTrait{2, 1}, CasTrait{3, 2}, CasTrait{4, 3}, CasTrait{5, 0}, CasTrait{-7, 0}}) {
        grf().grTypeTraitSerie(L"g", 1, c.eStyle);
        EXPECT_EQ(data().eGetTypeTraitSerie(1), c.eTrait) << c.eStyle;
    }
    // The thickness read back is in drawing units: scaled by the horizontal
    // zoom factor of the support.
    grf().grEpaisseurTrait(L"g", 1, 3);
    EXPECT_EQ(grf().grEpaisseurTrait(L"g", 1), 3);
    g().clGetParamDessin().dFacteurZoomX = 2.5;
    EXPECT_EQ(grf().grEpaisseurTrait(L"g", 1), 8);
    g().clGetParamDessin().dFacteurZoomX = 1;
    grf().grCouleurSerie(L"g", 1, 0x112233);
    EXPECT_EQ(data().crGetCouleurSerie(g().piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1), 0x112233u);
    grf().grEtiquetteSerie(L"g", 1, L"Ventes");
    EXPECT_STREQ(data().pszGetLabelSerie(1), L"Ventes");
    grf().grSerieAxeSecondaire(L"g", 1, 1);
    EXPECT_TRUE(data().bGetAxeSecondaireSerie(1));
    grf().grSerieMAJAutomatique(L"g", 1, 1);
    EXPECT_EQ(grf().grSerieMAJAutomatique(L"g", 1), 1);
    // Point types: the series', one category for every series, one point;
    // a point size.
    grf().grTypePointSerie(L"g", 1, 4);
    EXPECT_EQ(data().eGetTypePoint(1, 5), 4);
    grf().grTypePoint(L"g", 5, 6);
    EXPECT_EQ(data().eGetTypePoint(1, 5), 6);
    grf().grTypePoint(L"g", 1, 5, 7);
    EXPECT_EQ(data().eGetTypePoint(1, 5), 7);
    grf().grTaillePoint(L"g", 1, 5, 9);
    EXPECT_EQ(data().nGetTaillePoint(1, 5), 9);
    // Smoothing: the chart's default, each series following it.
    grf().grLissage(L"g", 1, 1);
    grf().grLissage(L"g", 0);
    EXPECT_EQ(g().clGetParamDemande().stDivers.bLissage, 0);
    EXPECT_EQ(data().eGetLissageSerie(1), -1);
    EXPECT_EQ(nErreur(), 0u);
}

// A computed series kind binds a computed source (whose refusal is raised)
// and draws the series as kind 2.
TEST_F(FonctionsDonnees, ComputedSeriesKind) {
    grf().grAjouteDonnee(L"g", 1, 1, 1.0);
    grf().grTypeSerie(L"g", 1, 5, nullptr);
    EXPECT_EQ(data().eGetTypeSerie(1), 5);
    EXPECT_EQ(nErreur(), 0u);
    CAny clParametre = clTexteFD(L"3");
    grf().grTypeSerie(L"g", 2, 41, &clParametre);
    const unsigned nCode = nErreur();
    EXPECT_NE(nCode, 60000u);
    EXPECT_EQ(data().eGetTypeSerie(2), 2) << nCode;
}

// The virtual machine of a call whose further arguments are texts.
class CVMArguments final : public IVM {
public:
    std::vector<std::wstring> arguments;
    int bLitArgument(int n, uint32_t, CAny* pclValeur, CXError*) override {
        if (n < 1 || n > static_cast<int>(arguments.size()) || arguments[n - 1].empty()) return 0;
        *pclValeur = clTexteFD(arguments[n - 1].c_str());
        return 1;
    }
};

// The source functions take their texts from the arguments after the fixed
// ones, as many as the call has; the texts of values are read at refresh.
TEST_F(FonctionsDonnees, SourceTextsFollowTheFixedArguments) {
    CVMArguments vm;
    vm.arguments = {L"", L"", L"", L"1;2,5;3"};
    STKLAppel appel{};
    appel.piVM = &vm;
    appel.nValeur = 4;
    STKLAppel* pstAvant = grf().ChangeContexteAppel(&appel);
    EXPECT_EQ(grf().grSerieSource(L"g", 1, 0), 1);
    // A call with fewer arguments than the text's position: no text.
    appel.nValeur = 3;
    EXPECT_EQ(grf().grSerieSource(L"g", 2, 0), 1);
    vm.arguments = {L"", L"", L"a;b"};
    appel.nValeur = 3;
    EXPECT_EQ(grf().grSourceEtiquetteCategorie(L"g", 0), 1);
    grf().ChangeContexteAppel(pstAvant);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(g().piGetVM(), &vm);
    ASSERT_NE(data().__pclGetSerie(1), nullptr);
    EXPECT_STREQ(data().__pclGetSerie(1)->pcszGetSourceParam1(), L"1;2,5;3");
    ASSERT_NE(data().__pclGetSerie(2), nullptr);
    const wchar_t* psz = data().__pclGetSerie(2)->pcszGetSourceParam1();
    EXPECT_TRUE(!psz || !*psz);
    EXPECT_STREQ(data().pclGetCategories()->pcszGetSourceParam1(), L"a;b");
}

TEST_F(FonctionsDonnees, CategoryColoursAndLabels) {
    struct Cas {
        int nCouleur;
        uint32_t crAttendue;
    };
    CSerieCategories* pclCategories = data().pclGetCategories();
    for (Cas c : {Cas{0x00FF00, 0x00FF00u}, Cas{static_cast<int>(0xFF000001u), 0xFBADC0DEu}, Cas{-3, 0xFBADC0DEu}}) {
        grf().grCouleurCategorie(L"g", 2, c.nCouleur);
        EXPECT_EQ(pclCategories->crGetCouleurCategorie(2), c.crAttendue) << std::hex << c.nCouleur;
    }
    CAny clLabel = clTexteFD(L"Février");
    grf().grEtiquetteCategorie(L"g", 3, &clLabel);
    EXPECT_EQ(sTexteFD(grf().grEtiquetteCategorie(L"g", 3)), L"Février");
    EXPECT_EQ(grf().grEtiquetteCategorie(L"g", 3).nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(sTexteFD(grf().grEtiquetteCategorie(L"g", 4)), L"");
    // A point's colours and tooltip.
    grf().grCouleurPoint(L"g", 1, 3, 0x0000FF, static_cast<int>(0xFBADC0DEu));
    EXPECT_EQ(data().crGetCouleurPoint(nullptr, 1, 3, true, 1), 0x0000FFu);
    grf().grBulle(L"g", 1, 3, L"Un point");
    EXPECT_STREQ(data().pszGetBulle(1, 3), L"Un point");
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsDonnees, TooltipOptions) {
    CAny clFormat = clTexteFD(L"%v");
    grf().grBulle(L"g", 1, &clFormat);
    EXPECT_STREQ(g().clGetParamDemande().pszGetFormatBulle(1), L"%v");
    CAny clVrai;
    clVrai.__SetType(ANYTYPE_KLBOOL);
    const int nUn = 1;
    clVrai.SetValue(&nUn);
    grf().grBulle(L"g", 0, &clVrai);
    EXPECT_EQ(g().clGetParamDemande().stDivers.bBulles, 1);
    // A text that is no boolean: off.
    CAny clMot = clTexteFD(L"peut-être");
    grf().grBulle(L"g", 0, &clMot);
    EXPECT_EQ(g().clGetParamDemande().stDivers.bBulles, 0);
    EXPECT_EQ(nErreur(), 0u);
    // Option 7 is refused, nothing changes.
    CAny clAutre = clTexteFD(L"x");
    grf().grBulle(L"g", 7, &clAutre);
    EXPECT_EQ(nErreur(), 60010u);
    EXPECT_EQ(grf().grBulle(L"g", 7).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(nErreur(), 60010u);
    // Reading answers the drawing parameters.
    g().CopieParamPourDessin();
    EXPECT_EQ(sTexteFD(grf().grBulle(L"g", 1)), L"%v");
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace
