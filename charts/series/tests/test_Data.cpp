// The series set: lookup growth and holes, palette colours, the default
// thickness, removal renumbering, copies with and without clone, the time
// sort of categories, and the slot bound on series and category numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/Palette.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/SeriesEssai.h"
#include "charts/testing/ServicesEssai.h"

namespace {

// Colour that crGetCouleurSerie answers when it is called without a palette.
constexpr uint32_t AUCUNE = 0xFBADC0DE;

// gtest builds a new fixture for each test, so a palette belongs to one test. It is a member,
// hence it outlives the CData objects declared in the test bodies that receive its address.
class Data : public ::testing::Test {
protected:
    CPaletteCouleurGrapheLegacy m_clPalette{PALETTE_GRF_MODERNE};
    IPaletteCouleurGraphe* pal() { return &m_clPalette; }
};

// The edge cases of the set's table, one row each: what the set looks like
// after the steps, checked by the row's own assertions.
TEST_F(Data, TableauDesSeries) {
    // The lambdas below convert to this plain function pointer only because they capture nothing.
    // A new row must therefore take all it needs from the set and the palette passed to it.
    struct Cas {
        const char* nom;
        void (*fn)(CData&, IPaletteCouleurGraphe*);
    };
    const Cas cas[] = {
        {"lookup grows the table with holes, even without creating",
         [](CData& d, IPaletteCouleurGraphe* p) {
             d.bSetValeur(p, 1, 1, 1, -1);
             d.bSetValeur(p, 2, 1, 2, -1);
             // Two slots exist before this call. Asking for number 5 with false answers null, yet
             // the table goes to 5 slots. The largest index then reads 5 although slots 3 to 5 are
             // holes.
             EXPECT_EQ(d.__pclGetOrCreateSerie(p, 5, -1, false), nullptr);
             EXPECT_EQ(d.nGetNbSlots(), 5);
             for (int n = 3; n <= 5; ++n) EXPECT_FALSE(d.bExisteSerie(n)) << n;
             EXPECT_EQ(d.nGetIndiceMaxSerie(-1), 5);
             EXPECT_EQ(d.nGetIndiceMinSerie(-1), 1);
         }},
        {"a value on series 3 of an empty set: two holes, the palette's third colour, point type -2",
         [](CData& d, IPaletteCouleurGraphe* p) {
             ASSERT_TRUE(d.bSetValeur(p, 3, 1, 7.5, -1));
             EXPECT_FALSE(d.bExisteSerie(1));
             EXPECT_FALSE(d.bExisteSerie(2));
             ASSERT_TRUE(d.bExisteSerie(3));
             // Series numbers start at 1 and palette indices at 0, so series 3 takes colour 2.
             EXPECT_EQ(d.__pclGetSerie(3)->crGetColor(), p->vcrGetCouleur(2));
             EXPECT_EQ(d.__pclGetSerie(3)->eGetTypePoint(), -2);
             EXPECT_EQ(d.eGetTypePoint(3, 1), -2);
             // An absent series answers -1, which keeps it distinct from the -2 of a series
             // created by a value.
             EXPECT_EQ(d.eGetTypePoint(9, 1), -1);
         }},
        {"without a palette the series colour reads as unset",
         [](CData& d, IPaletteCouleurGraphe* p) {
             d.bSetCouleurSerie(p, 1, 0x123456, -1);
             // Even an explicitly set colour is not returned without a palette.
             EXPECT_EQ(d.crGetCouleurSerie(nullptr, 1, 1), AUCUNE);
             EXPECT_EQ(d.crGetCouleurSerie(p, 1, 1), 0x123456u);
             // 0xFFFFFFFF means no colour of its own: the palette then decides, by the last
             // argument and not by the series number. Here 4 gives palette colour 3, although the
             // series is number 1.
             d.bSetCouleurSerie(p, 1, 0xFFFFFFFFu, -1);
             EXPECT_EQ(d.crGetCouleurSerie(p, 1, 4), p->vcrGetCouleur(3));
         }},
        {"thickness of series 0 is the default until the next refresh",
         [](CData& d, IPaletteCouleurGraphe* p) {
             d.bSetValeur(p, 2, 1, 1, -1);
             // Number 0 addresses the whole set: existing series change, the hole at slot 1 is
             // filled, and the value is kept as the default for absent and future series.
             ASSERT_TRUE(d.bSetEpaisseurTraitSerie(p, 0, 4, -1));
             EXPECT_EQ(d.nGetEpaisseurTraitSerie(1), 4);  // slot 1 was created
             EXPECT_EQ(d.nGetEpaisseurTraitSerie(2), 4);
             EXPECT_EQ(d.nGetEpaisseurTraitSerie(7), 4);  // absent: the default
             d.bSetValeur(p, 3, 1, 1, -1);
             EXPECT_EQ(d.nGetEpaisseurTraitSerie(3), 4);  // new series take it
             d.bMAJDessin(nullptr);
             EXPECT_EQ(d.nGetEpaisseurDefaut(), 0);
             EXPECT_EQ(d.nGetEpaisseurTraitSerie(7), 0);
         }},
        {"removing series 2 of three renumbers the third and recomputes the bounds",
         [](CData& d, IPaletteCouleurGraphe* p) {
             // Series 2 alone holds both extremes, value 100 and category 5. Once it is gone the
             // bounds must come from the two left: value 3 and category 2, both from the former
             // series 3.
             d.bSetValeur(p, 1, 1, 1, -1);
             d.bSetValeur(p, 2, 5, 100, -1);
             d.bSetValeur(p, 3, 2, 3, -1);
             d.bSetLabelSerie(p, 3, L"trois", -1);
             EXPECT_EQ(d.dGetMaxValeur(), 100);
             d.SupprimeSerie(2);
             EXPECT_EQ(d.nGetNbSlots(), 2);
             EXPECT_STREQ(d.pszGetLabelSerie(2), L"trois");
             EXPECT_EQ(d.dGetMaxValeur(), 3);
             EXPECT_EQ(d.nGetMaxCategorie(), 2);
         }},
        {"bounds widen by every set, per axis",
         [](CData& d, IPaletteCouleurGraphe* p) {
             // The axis is set before any value, so that 2.5 on series 2 counts for the secondary
             // axis and 2 on series 1 for the principal one.
             d.bSetAxeSecondaireSerie(p, 2, true, -1);
             d.bSetValeur(p, 1, -3, 2, -1);
             d.bSetValeur(p, 2, 4, 2.5, -1);
             EXPECT_EQ(d.nGetMinCategorie(), -3);
             EXPECT_EQ(d.nGetMaxCategorie(), 4);
             EXPECT_EQ(d.dGetMaxValeurPrincipal(), 2);
             EXPECT_EQ(d.dGetMaxValeurSecondaire(), 2.5);
             EXPECT_TRUE(d.bAxeSecondaireUtilise());
             EXPECT_FALSE(d.bToutEntier());
             d.bSetValeur(p, 1, -3, 1, -1);  // overwriting never narrows
             EXPECT_EQ(d.dGetMinValeur(), 1);
             EXPECT_EQ(d.dGetMaxValeur(), 2.5);
         }},
        {"increment reads 0 for an absent value",
         [](CData& d, IPaletteCouleurGraphe* p) {
             // The first call computes 0 + 2.5 and the second 2.5 + 1, hence 3.5. Neighbouring
             // category 3 gains no value, and series 0 cannot be read as a series.
             ASSERT_TRUE(d.bIncValeur(p, 1, 4, 2.5, -1));
             ASSERT_TRUE(d.bIncValeur(p, 1, 4, 1, -1));
             double v = 0;
             ASSERT_TRUE(d.bGetValeur(1, 4, &v));
             EXPECT_EQ(v, 3.5);
             EXPECT_FALSE(d.bGetValeur(1, 3, &v));
             EXPECT_FALSE(d.bGetValeur(0, 4, &v));
         }},
        {"emptying a series keeps it, an absent one is not created",
         [](CData& d, IPaletteCouleurGraphe* p) {
             d.bSetValeur(p, 1, 1, 9, -1);
             EXPECT_TRUE(d.bVideSerie(p, 1));
             EXPECT_TRUE(d.bExisteSerie(1));
             EXPECT_FALSE(d.bExisteValeur(1, 1));
             EXPECT_FALSE(d.bVideSerie(p, 2));
             EXPECT_EQ(d.nGetNbSlots(), 1);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new set for each row: holes, bounds and default thickness would otherwise carry over
        // to the next one.
        CData d;
        c.fn(d, pal());
    }
}

// A series number or a category whose slot passes the bound is refused:
// nothing changes and nothing is allocated.
TEST_F(Data, BorneDesSlots) {
    kvgrf_essai::CBorneSlotsEssai borne(1000);
    CData d;
    // Series n sits in slot n - 1, and a slot must be below the bound. Number 1001 asks for slot
    // 1000 and is refused, while 1000 asks for slot 999 and is accepted.
    EXPECT_FALSE(d.bSetValeur(pal(), 1001, 1, 1, -1));
    // Lookup without creation also grows the table, so it has to respect the same bound.
    EXPECT_EQ(d.__pclGetOrCreateSerie(pal(), 5000, -1, false), nullptr);
    EXPECT_EQ(d.nGetNbSlots(), 0);
    EXPECT_TRUE(d.bSetValeur(pal(), 1000, 1, 1, -1));
    EXPECT_EQ(d.nGetNbSlots(), 1000);

    CData e;
    // Category 500 is slot 1000, at the bound; -500 is slot 999.
    EXPECT_FALSE(e.bSetValeur(pal(), 1, 500, 1, -1));
    // Positive category c takes slot 2c and negative category -c takes slot 2c - 1, which is why
    // -500 fits where 500 does not. Both category bounds then read -500: the refused 500 left no
    // trace in them.
    EXPECT_TRUE(e.bSetValeur(pal(), 1, -500, 1, -1));
    EXPECT_EQ(e.nGetMinCategorie(), -500);
    EXPECT_EQ(e.nGetMaxCategorie(), -500);
    // Twice 2000000000 does not fit in 32 signed bits, and the smallest int has no positive
    // counterpart. The slot must be checked without relying on either result in that width.
    EXPECT_FALSE(e.bSetValeur(pal(), 1, 2000000000, 1, -1));
    EXPECT_FALSE(e.bSetValeur(pal(), 1, -2147483647 - 1, 1, -1));
    EXPECT_FALSE(e.bSetCouleurCategorie(2000000000, 0x10));
    // Neither the refused colour nor the value accepted at -500 gave the categories series a slot.
    EXPECT_EQ(e.pclGetCategories()->nGetNbSlots(), 0);
}

// The default bound: a category of 2e9 asks for 4e9 slots and is refused at once.
TEST_F(Data, GrandeCategorieRefuseeSansAllocation) {
    CData d;
    EXPECT_FALSE(d.bSetValeur(pal(), 1, 2000000000, 1, -1));
    // Doubling 1 << 30 gives 2^31, the first value past the signed 32-bit range.
    EXPECT_FALSE(d.bSetValeur(pal(), 1, 1 << 30, 1, -1));
    EXPECT_FALSE(d.bExisteValeur(1, 2000000000));
    // The smallest int is the maximum of a set without values, so the first accepted category can
    // only raise it.
    EXPECT_EQ(d.nGetMaxCategorie(), -2147483647 - 1);
}

TEST_F(Data, CopieAvecEtSansClone) {
    CData source;
    source.bSetValeur(pal(), 1, 1, 10, -1);
    // Skipping number 2 leaves a hole, which the copy must reproduce as a hole.
    source.bSetValeur(pal(), 3, 2, 20, -1);
    STValeurEtiquetteCategorie st;
    st.pszTexte = L"janvier";
    source.pclGetCategories()->bSetEtiquetteCategorie(1, st);
    // Kept because a copy without clone exchanges the categories objects: asking the source again
    // later may give another one.
    CSerieCategories* pclCatSource = source.pclGetCategories();

    {
        CData copie;
        CSerieCategories* pclCatCopie = copie.pclGetCategories();
        // Without clone the series are shared, but the categories are swapped. After this call the
        // source holds the copy's former categories and no longer its own labels.
        copie.CopieData(pal(), source, false);
        // The same series, and the categories exchanged.
        EXPECT_EQ(copie.__pclGetSerie(1), source.__pclGetSerie(1));
        EXPECT_FALSE(copie.bExisteSerie(2));
        EXPECT_EQ(copie.pclGetCategories(), pclCatSource);
        EXPECT_EQ(source.pclGetCategories(), pclCatCopie);
        copie.bSetValeur(pal(), 1, 1, 11, -1);
        double v = 0;
        source.bGetValeur(1, 1, &v);
        EXPECT_EQ(v, 11);  // shared
        // A second copy swaps the categories again. Without it the source would enter the next
        // block without the label "janvier", and the checks there would fail.
        copie.CopieData(pal(), source, false);  // and back
        EXPECT_EQ(source.pclGetCategories(), pclCatSource);
    }
    {
        CData clone;
        clone.CopieData(pal(), source, true);
        EXPECT_NE(clone.__pclGetSerie(3), source.__pclGetSerie(3));
        EXPECT_EQ(source.pclGetCategories(), pclCatSource);
        EXPECT_NE(clone.pclGetCategories(), pclCatSource);
        // The clone carries its own label, and the lookup ignores case.
        EXPECT_EQ(clone.nGetIndiceCategorie(L"JANVIER"), 1);
        // Same series and category as the source's 20, so a series still shared would show 99
        // there.
        clone.bSetValeur(pal(), 3, 2, 99, -1);
        double v = 0;
        source.bGetValeur(3, 2, &v);
        EXPECT_EQ(v, 20);
    }
}

TEST_F(Data, DonneesExternes) {
    // Locals are destroyed in reverse order: d, which receives the series, goes before fils, which
    // supplies them.
    CData fils, d;
    fils.bSetValeur(pal(), 1, 1, 5, -1);
    // The last argument is the kind of the series. Here it is 4, while series 1 passes -1, the
    // value AppendExternalData replaces by the kind it is given.
    fils.bSetValeur(pal(), 2, 1, 6, 4);
    d.bSetValeur(pal(), 1, 1, 1, -1);
    CParamGraphe param;
    param.anComplements[1] = 1;
    // External series go after the own ones: with one series in d, the two of fils land at numbers
    // 2 and 3. Index 1 of anComplements comes back as complement 1 of the series.
    d.AppendExternalData(fils, 7, param);
    ASSERT_EQ(d.nGetNbSlots(), 3);
    EXPECT_TRUE(d.bSerieExterne(2));
    EXPECT_EQ(d.eGetTypeSerie(2), 7);  // -1 became the kind
    EXPECT_EQ(d.eGetComplementSerie(2, 0), 0);
    EXPECT_EQ(d.eGetComplementSerie(2, 1), 1);
    // Only the appended series leave. Series 1 stays and does not read as external.
    d.ClearExternalData();
    EXPECT_EQ(d.nGetNbSlots(), 1);
    EXPECT_FALSE(d.bSerieExterne(1));
}

// Categories 5 to 9 whose times decrease come out in increasing time, each
// series' values moving with their category.
TEST_F(Data, TriSelonTemps) {
    CData d;
    for (int c = 5; c <= 9; ++c) {
        CDateTimeBase t{};
        t.Set(2030 - c, 1, 1, 0, 0, 0, 0);
        STValeurEtiquetteCategorie st;
        // The text and the time live for one turn of the loop. The labels compared after the sort
        // can match only if the categories keep their own copy.
        const std::wstring s = std::to_wstring(2030 - c);
        st.pszTexte = s.c_str();
        st.pclDateHeure = &t;
        ASSERT_TRUE(d.pclGetCategories()->bSetEtiquetteCategorie(c, st));
        // Both values are derived from the category, so after the sort each one tells where it
        // came from.
        d.bSetValeur(pal(), 1, c, c * 10, -1);
        d.bSetValeur(pal(), 2, c, -c, -1);
    }
    d.TrieSelonTemps();
    for (int c = 5; c <= 9; ++c) {
        double v1 = 0, v2 = 0;
        ASSERT_TRUE(d.bGetValeur(1, c, &v1));
        ASSERT_TRUE(d.bGetValeur(2, c, &v2));
        // Years fall from 2025 at category 5 to 2021 at category 9, so sorting mirrors the range.
        // Category 5 receives what 9 held: 14 - 5 = 9, values 90 and -9, label 2021.
        const int cAvant = 14 - c;  // the category that held this time
        EXPECT_EQ(v1, cAvant * 10) << c;
        EXPECT_EQ(v2, -cAvant) << c;
        EXPECT_EQ(std::wstring(d.pclGetCategories()->pcszGetEtiquetteCategorie(c)), std::to_wstring(2030 - cAvant));
        // The search by label must follow the move too, not only the reading by number.
        EXPECT_EQ(d.nGetIndiceCategorie(std::to_wstring(2030 - cAvant).c_str()), c);
    }
}

// Many categories in a scrambled order, some without a record: the records
// come out in increasing time after every category without one, and each
// value stays with its label.
TEST_F(Data, TriSelonTempsMelange) {
    CData d;
    // A fixed seed and unsigned arithmetic, which wraps in a defined way, give the same scrambled
    // order on each run.
    uint32_t graine = 12345;
    std::vector<int> jours;
    for (int c = -20; c <= 40; ++c) {
        graine = graine * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are dropped before reducing to
        // 0..999.
        const int j = static_cast<int>((graine >> 8) % 1000);
        if (j % 7 == 0) continue;  // a category without record
        CDateTimeBase t{};
        t.Set(2000, 1, 1, 0, 0, 0, 0);
        t.bDecaleJour(j);
        STValeurEtiquetteCategorie st;
        // Two categories may draw the same day. The category number after the underscore keeps
        // their labels distinct, and the check at the end cuts it off.
        const std::wstring s = std::to_wstring(j) + L"_" + std::to_wstring(c);
        st.pszTexte = s.c_str();
        st.pclDateHeure = &t;
        ASSERT_TRUE(d.pclGetCategories()->bSetEtiquetteCategorie(c, st));
        d.bSetValeur(pal(), 1, c, j, -1);
        jours.push_back(j);
    }
    d.TrieSelonTemps();
    std::sort(jours.begin(), jours.end());
    // There are 61 categories from -20 to 40, and those not in jours were skipped.
    const int nSans = 61 - static_cast<int>(jours.size());
    for (int c = -20; c <= 40; ++c) {
        // Categories without a record come first. If 8 were skipped, -20 to -13 would be empty and
        // category -12 would give index 0, the earliest day.
        const int i = c + 20 - nSans;
        double v = 0;
        if (i < 0) {
            EXPECT_FALSE(d.bExisteValeur(1, c)) << c;
            continue;
        }
        ASSERT_TRUE(d.bGetValeur(1, c, &v)) << c;
        // Days drawn twice need no tie rule here, since their values and label prefixes are equal.
        EXPECT_EQ(v, jours[i]) << c;
        const std::wstring sLabel = d.pclGetCategories()->pcszGetEtiquetteCategorie(c);
        EXPECT_EQ(sLabel.substr(0, sLabel.find(L'_')), std::to_wstring(jours[i])) << c;
    }
}

// With a time scale, plain text labels are reordered only with two levels or more.
TEST_F(Data, TriAuRafraichissementSelonLesNiveaux) {
    for (int nNiveaux : {1, 2}) {
        SCOPED_TRACE(nNiveaux);
        std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
        g->clGetParamDessin().stDivers.bEchelleTemporelle = 1;
        g->clGetParamDessin().stDivers.nNbNiveauTemps = nNiveaux;
        CData d;
        // Labels run against alphabetical order while values run with the categories. If the
        // refresh reorders, category 1 shows "a" with value 3, otherwise "c" with value 1.
        const wchar_t* labels[] = {L"c", L"b", L"a"};
        for (int c = 1; c <= 3; ++c) {
            STValeurEtiquetteCategorie st;
            st.pszTexte = labels[c - 1];
            d.pclGetCategories()->bSetEtiquetteCategorie(c, st);
            d.bSetValeur(pal(), 1, c, c, -1);
        }
        EXPECT_TRUE(d.bMAJDessin(g.get()));
        EXPECT_STREQ(d.pclGetCategories()->pcszGetEtiquetteCategorie(1), nNiveaux == 1 ? L"c" : L"a");
        double v = 0;
        d.bGetValeur(1, 1, &v);
        EXPECT_EQ(v, nNiveaux == 1 ? 1 : 3);
    }
}

TEST_F(Data, RecalculAutoEtSource) {
    CData d;
    // Starting at series 2 leaves slot 1 as a hole, to show that number 0 below touches existing
    // series only.
    d.bSetValeur(pal(), 2, 1, 1, -1);
    EXPECT_TRUE(d.bSetRecalculAuto(pal(), 0, true, -1));
    EXPECT_FALSE(d.bExisteSerie(1));  // none created
    EXPECT_TRUE(d.bGetRecalculAuto(2));
    // Number -1 addresses the categories series, for this setting as for the sources below.
    EXPECT_TRUE(d.bSetRecalculAuto(pal(), -1, true, -1));
    EXPECT_TRUE(d.bGetRecalculAuto(-1));

    // A text of values as the source of a new series 4: read at the refresh.
    stSERIESOURCEINFO st{};
    // Empty and non-numeric tokens take no category: 1, 2 and 3.5 land on categories 1, 2 and 3.
    st.pszParam1 = L"1;;2;x;3.5";
    int nRes = 0;
    ASSERT_TRUE(d.bSetSerieSource(pal(), 4, &st, -1, &nRes));
    // 60000 is the success code; nRes starts at 0 so that the check proves it was written.
    EXPECT_EQ(nRes, 60000);
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
    d.bMAJDessin(g.get());
    double v = 0;
    ASSERT_TRUE(d.bGetValeur(4, 3, &v));
    EXPECT_EQ(v, 3.5);
    EXPECT_EQ(d.dGetMaxValeur(), 3.5);
    // A source that cannot run lowers the answer; the others are still refreshed.
    d.bSetValeur(pal(), 5, 1, 1, -1);
    stSERIESOURCEINFO stProc{};
    stProc.eSource = 1;
    stProc.pszParam1 = L"Procedure";
    // An existing series that refuses its new source answers false, with
    // its code; the series stays. So do the categories.
    EXPECT_FALSE(d.bSetSerieSource(pal(), 5, &stProc, -1, &nRes));
    EXPECT_NE(nRes, 60000);
    EXPECT_TRUE(d.bExisteSerie(5));
    // Cleared because it still holds the previous refusal's code, which would satisfy the next
    // check on its own.
    nRes = 0;
    EXPECT_FALSE(d.bSetSerieSource(pal(), -1, &stProc, -1, &nRes));
    EXPECT_NE(nRes, 60000);
    EXPECT_FALSE(d.bSetSerieSource(pal(), 7, &stProc, -1, &nRes));  // a new one is not kept
    EXPECT_FALSE(d.bExisteSerie(7));
    // Marks the text source for another reading, so this refresh has a valid source to run beside
    // the refused ones.
    d.__pclGetSerie(4)->pclGetParcours()->SetAMettreAJour(true);
    EXPECT_FALSE(d.bMAJDessin(g.get()));
    ASSERT_TRUE(d.bGetValeur(4, 3, &v));
    EXPECT_EQ(v, 3.5);
    // Kinds outside 0..7 are refused, nothing made.
    st.eSource = static_cast<decltype(st.eSource)>(8);
    EXPECT_FALSE(d.bSetSerieSource(pal(), 6, &st, -1, &nRes));
    EXPECT_EQ(nRes, 60003);
    EXPECT_FALSE(d.bExisteSerie(6));
    EXPECT_FALSE(d.bSetSerieSource(pal(), 0, &st, -1, &nRes));
}

}  // namespace
