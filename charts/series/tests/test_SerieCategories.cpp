// The categories series: labels found again without case, per-category and
// per-point settings with the tooltip colour rule, emptying, truncation,
// time order, labels of date-times, copies and the slot bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/abi/IInfoLangue.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/values/Any.h"
#include "charts/model/BornesGraphe.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/SeriesEssai.h"
#include "charts/testing/ServicesEssai.h"

namespace {

constexpr uint32_t AUCUNE_CAT = 0xFBADC0DE;

// A categories series that lives as long as the test.
struct CCategories {
    CSerieCategories* p = new CSerieCategories();
    CCategories() { p->AddRefGrf(); }
    ~CCategories() { p->dwReleaseGrf(); }
    CSerieCategories* operator->() { return p; }
};

bool bLabel(CSerieCategories* p, int c, const wchar_t* psz) {
    STValeurEtiquetteCategorie st;
    st.pszTexte = psz;
    return p->bSetEtiquetteCategorie(c, st);
}

TEST(SerieCategories, LabelsRetrouvesSansCasse) {
    CCategories cat;
    ASSERT_TRUE(cat->vbAddValeur(L"Été"));
    ASSERT_TRUE(cat->vbAddValeur(L"Automne"));
    EXPECT_EQ(cat->nGetMinCategorieSerie(), 1);
    EXPECT_EQ(cat->nGetMaxCategorieSerie(), 2);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"AUTOMNE"), 2);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"été"), 1);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"ÉTÉ"), 1);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"hiver"), -1);
    // A new label replaces the category's entry; an empty one removes it.
    ASSERT_TRUE(bLabel(cat.p, 2, L"Hiver"));
    EXPECT_EQ(cat->nGetIndiceCategorie(L"automne"), -1);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"hIVER"), 2);
    ASSERT_TRUE(bLabel(cat.p, 2, L""));
    EXPECT_FALSE(cat->vbExisteValeur(2));
    EXPECT_TRUE(cat->vbExisteValeur(1));
    // A label of any length is kept whole.
    const std::wstring sLong(100000, L'x');
    ASSERT_TRUE(bLabel(cat.p, -3, sLong.c_str()));
    EXPECT_EQ(std::wstring(cat->pcszGetEtiquetteCategorie(-3)), sLong);
    EXPECT_EQ(cat->nGetIndiceCategorie(sLong.c_str()), -3);
}

// A tooltip made for series 3 at category 5 gives that point settings of its
// own, so its colour is unset there while other series show the category's.
TEST(SerieCategories, ReglagesParPointEtBulle) {
    CCategories cat;
    EXPECT_EQ(cat->crGetCouleurPointCategorie(3, 5), AUCUNE_CAT);
    ASSERT_TRUE(cat->bSetCouleurCategorie(5, 0x00FF00));
    EXPECT_EQ(cat->crGetCouleurPointCategorie(3, 5), 0x00FF00u);
    ASSERT_TRUE(cat->bSetBulleCategorie(3, 5, L"pic"));
    EXPECT_STREQ(cat->pszGetBulleCategorie(3, 5), L"pic");
    EXPECT_STREQ(cat->pszGetBulleCategorie(2, 5), L"");
    EXPECT_EQ(cat->crGetCouleurPointCategorie(3, 5), AUCUNE_CAT);
    EXPECT_EQ(cat->crGetCouleurPointCategorie(2, 5), 0x00FF00u);
    const std::wstring sLongue(200000, L'b');
    ASSERT_TRUE(cat->bSetBulleCategorie(4, 5, sLongue.c_str()));
    EXPECT_EQ(std::wstring(cat->pszGetBulleCategorie(4, 5)), sLongue);
    ASSERT_TRUE(cat->bSetBulleCategorie(3, 5, nullptr));
    EXPECT_STREQ(cat->pszGetBulleCategorie(3, 5), L"");

    // Point types: the series' own, else the one for every series.
    EXPECT_EQ(cat->eGetTypePointCategorie(1, 7), -2);
    ASSERT_TRUE(cat->bSetTypePointCategorie(-1, 7, 4));
    ASSERT_TRUE(cat->bSetTypePointCategorie(2, 7, 9));
    EXPECT_EQ(cat->eGetTypePointCategorie(1, 7), 4);
    EXPECT_EQ(cat->eGetTypePointCategorie(2, 7), 9);
    ASSERT_TRUE(cat->bSetTaillePointCategorie(2, 7, 12));
    EXPECT_EQ(cat->nGetTaillePointCategorie(2, 7), 12);
    EXPECT_EQ(cat->nGetTaillePointCategorie(1, 7), -1);
    ASSERT_TRUE(cat->bSetCouleurBordurePointCategorie(2, 7, 0x112233));
    EXPECT_EQ(cat->crGetCouleurBordurePointCategorie(2, 7), 0x112233u);
    EXPECT_EQ(cat->crGetCouleurBordurePointCategorie(1, 7), AUCUNE_CAT);

    // The add forms act after the last category.
    ASSERT_TRUE(cat->bAddTypeCategorieWaterfall(2));
    EXPECT_EQ(cat->eGetTypeCategorieWaterfall(8), 2);
    EXPECT_EQ(cat->eGetTypeCategorieWaterfall(9), 0);
}

TEST(SerieCategories, ViderEtTronquer) {
    CCategories cat;
    for (int c = 1; c <= 10; ++c) {
        ASSERT_TRUE(bLabel(cat.p, c, std::to_wstring(c).c_str()));
        ASSERT_TRUE(cat->bSetCouleurCategorie(c, 0x100 + c));
    }
    // Mode 1 keeps the records but forgets the labels' index.
    cat->vVide(1);
    EXPECT_EQ(cat->crGetCouleurCategorie(4), 0x104u);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"4"), -1);
    ASSERT_TRUE(bLabel(cat.p, 4, L"4"));
    EXPECT_EQ(cat->nGetIndiceCategorie(L"4"), 4);
    // Fitting to 3 categories drops the records of 4 to 10.
    cat->vPreAjouteValeur(3);
    EXPECT_EQ(cat->crGetCouleurCategorie(3), 0x103u);
    EXPECT_EQ(cat->crGetCouleurCategorie(4), AUCUNE_CAT);
    EXPECT_EQ(cat->crGetCouleurCategorie(10), AUCUNE_CAT);
    // Any other mode drops everything.
    cat->vVide(0);
    EXPECT_EQ(cat->crGetCouleurCategorie(1), AUCUNE_CAT);
    EXPECT_EQ(cat->nGetNbSlots(), 0);
}

TEST(SerieCategories, OrdreTemporel) {
    CCategories cat;
    EXPECT_EQ(cat->nCompareCategorieTemps(1, 2), 0);  // no record either side
    ASSERT_TRUE(bLabel(cat.p, 2, L"b"));
    EXPECT_LT(cat->nCompareCategorieTemps(1, 2), 0);
    EXPECT_GT(cat->nCompareCategorieTemps(2, 1), 0);
    ASSERT_TRUE(bLabel(cat.p, 3, L"ba"));
    EXPECT_LT(cat->nCompareCategorieTemps(2, 3), 0);  // the shorter first
    CDateTimeBase t1{}, t2{};
    t1.Set(2024, 5, 1, 10, 0, 0, 0);
    t2.Set(2023, 5, 1, 10, 0, 0, 0);
    STValeurEtiquetteCategorie st;
    st.pszTexte = L"z";
    st.pclDateHeure = &t1;
    ASSERT_TRUE(cat->bSetEtiquetteCategorie(4, st));
    st.pszTexte = L"a";
    st.pclDateHeure = &t2;
    ASSERT_TRUE(cat->bSetEtiquetteCategorie(5, st));
    EXPECT_GT(cat->nCompareCategorieTemps(4, 5), 0);
    CDateTimeBase lu{};
    ASSERT_TRUE(cat->bGetDateCategorie(5, &lu));
    EXPECT_EQ(CDateTimeBase::nCompare(lu, t2), 0);
    EXPECT_FALSE(cat->bGetDateCategorie(2, &lu));
}

// A date-time value without a date-time mask is written with the layout of
// its digits; a date with the language's date mask.
TEST(SerieCategories, LabelsDeDatesAvecLesMasques) {
    CCategories cat;
    kvgrf_essai::CLangueDateEssai langue;
    STInfoMasqueLangueGRF masques;
    masques.piInfoLangue = &langue;
    CDateTimeBase t{};
    t.Set(2024, 3, 9, 14, 5, 7, 250);
    CAny v;
    v.__SetType(ANYTYPE_KLDATETIME);
    v.SetValue(&t);
    ASSERT_TRUE(cat->bSetEtiquetteCategorie(1, v, masques));
    EXPECT_STREQ(cat->pcszGetEtiquetteCategorie(1), L"20240309140507250");
    EXPECT_EQ(cat->wGetTypeSource(), CSerieCategories::TYPE_LABEL_DATEHEURE);
    CAny brut;
    ASSERT_TRUE(cat->bGetValeurBrute(1, brut));
    EXPECT_EQ(brut.wGetType(), ANYTYPE_KLDATETIME);

    ASSERT_TRUE(cat->vbAddValeur(&v, 0, 24, masques));
    EXPECT_STREQ(cat->pcszGetEtiquetteCategorie(2), L"09/03/2024");
    // Found again by its label, or added as the new last category.
    EXPECT_EQ(cat->nGetOrCreateCategorieTemps(v, masques), 1);
    CDateTimeBase t2{};
    t2.Set(2025, 1, 1, 0, 0, 0, 0);
    CAny v2;
    v2.__SetType(ANYTYPE_KLDATETIME);
    v2.SetValue(&t2);
    EXPECT_EQ(cat->nGetOrCreateCategorieTemps(v2, masques), 3);
    // A duration: its label through the duration mask, its value kept and ordered.
    CCategories dur;
    for (int64_t ms : {7200000, 60000}) {
        CDureeBase d{ms};
        CAny vd;
        vd.__SetType(ANYTYPE_KLDUREE);
        vd.SetValue(&d);
        ASSERT_TRUE(dur->vbAddValeur(&vd, 0, 27, masques));
    }
    EXPECT_EQ(dur->wGetTypeSource(), CSerieCategories::TYPE_LABEL_DUREE);
    CDureeBase lue{};
    ASSERT_TRUE(dur->bGetDureeCategorie(2, &lue));
    EXPECT_EQ(lue.m_llDuree, 60000);
    EXPECT_STRNE(dur->pcszGetEtiquetteCategorie(1), L"");
    EXPECT_GT(dur->nCompareCategorieTemps(1, 2), 0);
    // Without language information the label is the value's text.
    CAny texte;
    texte.SetPSTRX(L"libre");
    ASSERT_TRUE(cat->vbAddValeur(&texte, 0, 26, STInfoMasqueLangueGRF{}));
    EXPECT_STREQ(cat->pcszGetEtiquetteCategorie(4), L"libre");
    ASSERT_TRUE(cat->vbAddValeur(&texte, 1, 110, STInfoMasqueLangueGRF{}));  // null: an empty label
    EXPECT_FALSE(cat->vbExisteValeur(5));
}

TEST(SerieCategories, CloneEtEchange) {
    CCategories cat;
    ASSERT_TRUE(bLabel(cat.p, 1, L"un"));
    ASSERT_TRUE(bLabel(cat.p, -2, L"moins deux"));
    ASSERT_TRUE(cat->bSetBulleCategorie(1, 1, L"bulle"));
    CSerieCategories* pclCopie = cat->pclClone(true);
    pclCopie->AddRefGrf();
    EXPECT_TRUE(pclCopie->bGetExterne());
    EXPECT_EQ(pclCopie->nGetIndiceCategorie(L"MOINS DEUX"), -2);
    EXPECT_STREQ(pclCopie->pszGetBulleCategorie(1, 1), L"bulle");
    EXPECT_EQ(pclCopie->nGetMinCategorieSerie(), -2);
    ASSERT_TRUE(bLabel(pclCopie, 1, L"autre"));
    EXPECT_STREQ(cat->pcszGetEtiquetteCategorie(1), L"un");
    pclCopie->dwReleaseGrf();

    cat->vEchangeCategorie(1, -2);
    EXPECT_STREQ(cat->pcszGetEtiquetteCategorie(1), L"moins deux");
    EXPECT_EQ(cat->nGetIndiceCategorie(L"un"), -2);
    EXPECT_EQ(cat->nGetIndiceCategorie(L"moins deux"), 1);
    EXPECT_STREQ(cat->pszGetBulleCategorie(1, -2), L"bulle");
}

TEST(SerieCategories, BorneDesSlots) {
    kvgrf::SetBorneSlotsPourTest(64);
    {
        CCategories cat;
        EXPECT_FALSE(cat->bSetCouleurCategorie(32, 1));  // slot 64
        EXPECT_FALSE(bLabel(cat.p, 2000000000, L"loin"));
        EXPECT_FALSE(cat->bSetBulleCategorie(1, -33, L"x"));  // slot 65
        EXPECT_EQ(cat->nGetNbSlots(), 0);
        EXPECT_TRUE(cat->bSetCouleurCategorie(-32, 1));  // slot 63
        EXPECT_EQ(cat->nGetNbSlots(), 64);
        EXPECT_LE(cat->nGetNbSlotsAlloues(), 64);  // the growth stops at the bound
        cat->vPreAjouteValeur(1000000000);  // reserves nothing beyond the bound
        EXPECT_LE(cat->nGetNbSlots(), 64);
    }
    kvgrf::SetBorneSlotsPourTest(0);
}

}  // namespace
