// A series of values and its source walker: value slots by category (the
// no-value marker, gaps, appending), bounds and the whole-number flag, texts
// of values, the choice of walker by kind and what a source change keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Serie.h"
#include "charts/testing/ServicesEssai.h"

namespace {

// A value series that lives as long as the test.
struct CValeurs {
    CSerieValeurs* p;
    explicit CValeurs(CSerieValeurs* pcl = new CSerieValeurs(0xFF, 0, -1, 0, -1)) : p(pcl) { p->AddRefGrf(); }
    ~CValeurs() { p->dwReleaseGrf(); }
    CSerieValeurs* operator->() { return p; }
};

uint64_t nBits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

TEST(ValeursSerie, EmplacementsDesValeurs) {
    CValeurs s;
    // Category -1 is slot 1; slot 0 (category 0) stays without value.
    ASSERT_TRUE(s->bSetValeur(-1, 4));
    EXPECT_EQ(s->nGetNbSlots(), 2);
    EXPECT_FALSE(s->vbExisteValeur(0));
    EXPECT_EQ(s->nGetMinCategorieSerie(), -1);
    EXPECT_EQ(s->nGetMaxCategorieSerie(), -1);

    CValeurs t;
    t->bSetValeur(1, 10);
    t->bSetValeur(5, 50);
    double x = 0;
    ASSERT_TRUE(t->vbGetValeur(3, &x, nullptr));
    EXPECT_EQ(nBits(x), 0xFFF8000000000000ull);
    ASSERT_TRUE(t->vbGetValeur(99, &x, nullptr));
    EXPECT_EQ(x, 0);
    int bVide = -1;
    EXPECT_FALSE(t->bGetValeur(3, &x, &bVide));
    EXPECT_EQ(bVide, 1);
    EXPECT_FALSE(t->bGetValeur(99, &x, &bVide));
    EXPECT_EQ(bVide, 0);

    // Appending: category 1 when empty, after the last category otherwise.
    CValeurs a;
    ASSERT_TRUE(a->bAddValeur(1));
    EXPECT_TRUE(a->vbExisteValeur(1));
    CValeurs b;
    b->bSetValeur(0, 1);
    b->bAddValeur(2);
    EXPECT_TRUE(b->vbExisteValeur(1));
    t->bAddValeur(60);
    EXPECT_TRUE(t->vbExisteValeur(6));

    // Values the application gives are stored as they are, NaN and infinities included.
    CValeurs n;
    ASSERT_TRUE(n->bSetValeur(1, std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(n->bSetValeur(2, std::nan("")));
    ASSERT_TRUE(n->bGetValeur(1, &x, nullptr));
    EXPECT_TRUE(std::isinf(x));
    ASSERT_TRUE(n->bGetValeur(2, &x, nullptr));
    EXPECT_TRUE(std::isnan(x));
}

TEST(ValeursSerie, BornesEtNombresEntiers) {
    CValeurs s;
    s->bSetValeur(1, 2.0000005);
    EXPECT_TRUE(s->bToutEntier());
    s->bSetValeur(2, 2.5);
    EXPECT_FALSE(s->bToutEntier());
    s->bSetValeur(2, 3);
    EXPECT_FALSE(s->bToutEntier());  // for good, until emptied
    EXPECT_EQ(s->dGetMaxValeurSerie(), 3);
    s->bSetValeur(2, 1);  // overwriting never narrows
    EXPECT_EQ(s->dGetMaxValeurSerie(), 3);
    s->vVide(0);
    EXPECT_TRUE(s->bToutEntier());
    EXPECT_EQ(s->nGetNbSlots(), 0);
    EXPECT_GT(s->nGetMinCategorieSerie(), s->nGetMaxCategorieSerie());
}

TEST(ValeursSerie, BorneDesSlots) {
    kvgrf::SetBorneSlotsPourTest(100);
    {
        CValeurs s;
        EXPECT_FALSE(s->bSetValeur(50, 1));   // slot 100
        EXPECT_FALSE(s->bSetValeur(-51, 1));  // slot 101
        EXPECT_EQ(s->nGetNbSlots(), 0);
        EXPECT_GT(s->nGetMinCategorieSerie(), s->nGetMaxCategorieSerie());
        EXPECT_TRUE(s->bSetValeur(49, 1));  // slot 98
        EXPECT_LE(s->nGetNbSlotsAlloues(), 100);  // the growth stops at the bound
        s->vPreAjouteValeur(1000000000);   // reserves nothing beyond the bound
        EXPECT_TRUE(s->bSetValeur(-50, 1));  // slot 99
    }
    kvgrf::SetBorneSlotsPourTest(0);
}

TEST(ValeursSerie, TextesDeValeurs) {
    struct Cas {
        const wchar_t* texte;
        bool bAccepte;
        bool bAjoute;
    } cas[] = {
        {L"2.5", true, true},     {L"", true, false},       {nullptr, true, false},  {L"3abc", false, false},
        {L"1e400", false, false}, {L"-1e-3", true, true},   {L"abc", false, false},  {L"inf", false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte ? c.texte : L"(null)");
        CValeurs s;
        EXPECT_EQ(s->vbAddValeur(c.texte), c.bAccepte);
        EXPECT_EQ(s->vbExisteValeur(1), c.bAjoute);
    }
}

// Refreshing a text of values: empty tokens skipped; a text of words keeps
// what the series held.
TEST(ValeursSerie, RafraichissementDuTexte) {
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
    stSERIESOURCEINFO st{};
    st.pszParam1 = L"4;;7";
    int n = 0;
    CValeurs s(new CSerieValeurs(0, 1, -1, 0, -1, &st, &n));
    EXPECT_FALSE(s->bGetMajAuto());  // a text of values: no automatic refresh
    ASSERT_TRUE(s->pclGetParcours()->_vbMAJValeurs(g.get(), 1));
    double x = 0;
    ASSERT_TRUE(s->bGetValeur(2, &x, nullptr));
    EXPECT_EQ(x, 7);
    EXPECT_FALSE(s->vbExisteValeur(3));
    // A text of words: nothing accepted, the series left as it was.
    s->SetSource(L"a;b", nullptr, nullptr);
    s->bSetValeur(1, 9);
    EXPECT_TRUE(s->pclGetParcours()->_vbMAJValeurs(g.get(), 1));
    ASSERT_TRUE(s->bGetValeur(1, &x, nullptr));
    EXPECT_EQ(x, 9);
    // A million separators reserve nothing beyond the slot bound.
    kvgrf::SetBorneSlotsPourTest(1000);
    s->SetSource(std::wstring(1000000, L';').c_str(), nullptr, nullptr);
    EXPECT_TRUE(s->pclGetParcours()->_vbMAJValeurs(g.get(), 1));
    EXPECT_LE(s->nGetNbSlots(), 1000);
    kvgrf::SetBorneSlotsPourTest(0);
}

// The walker by kind: outside 0..7 nothing changes (60003); a change keeps
// the automatic refresh of the walker it replaces and empties the series.
TEST(ValeursSerie, ChoixDuParcours) {
    CValeurs s;
    EXPECT_FALSE(s->bGetMajAuto());  // made without description
    EXPECT_STREQ(s->pcszGetSourceParam1(), L"");
    s->bSetValeur(1, 1);
    for (int e : {8, -1}) {
        stSERIESOURCEINFO st{};
        st.eSource = e;
        int n = 0;
        EXPECT_FALSE(s->bChangeType(&st, &n));
        EXPECT_EQ(n, 60003);
        EXPECT_EQ(s->pclGetParcours()->eGetSource(), 0);
        EXPECT_TRUE(s->vbExisteValeur(1));
    }
    s->SetMajAuto(true);
    stSERIESOURCEINFO st{};
    st.eSource = 1;
    st.pszParam1 = L"MaProcedure";
    int n = 0;
    EXPECT_FALSE(s->bChangeType(&st, &n));  // no virtual machine for this series
    EXPECT_NE(n, 60000);
    EXPECT_EQ(s->pclGetParcours()->eGetSource(), 1);
    EXPECT_TRUE(s->bGetMajAuto());
    EXPECT_FALSE(s->vbExisteValeur(1));  // emptied at once
    EXPECT_STREQ(s->pcszGetSourceParam1(), L"MaProcedure");

    // A computed source reports smoothing 1 whatever was set.
    s->SetLissage(3);
    st = stSERIESOURCEINFO{};
    st.eSource = 7;
    st.eTypeCalcul = -101;
    st.dParamCalcul = 2;
    s->bChangeType(&st, &n);
    EXPECT_EQ(s->eGetLissage(), 1);
    EXPECT_EQ(s->eTypeSourceCalculee(), -101);
}

TEST(ValeursSerie, EpaisseurNulleEtClone) {
    CValeurs s(new CSerieValeurs(0x10, 0, 2, 1, 5));
    EXPECT_EQ(s->nGetEpaisseur(), 1);
    s->bSetValeur(3, 30);
    s->SetSerieLabel(L"A");
    s->SauveAnciennesValeurs();
    CValeurs c(s->pclClone(true));
    EXPECT_TRUE(c->bGetExterne());
    EXPECT_FALSE(s->bGetExterne());
    double x = 0;
    ASSERT_TRUE(c->bGetValeur(3, &x, nullptr));
    EXPECT_EQ(x, 30);
    EXPECT_FALSE(c->bGetAncienneValeur(3, &x, nullptr));  // saved values are not copied
    ASSERT_TRUE(s->bGetAncienneValeur(3, &x, nullptr));
    EXPECT_STREQ(c->pcszGetSerieLabel(), L"A");
    EXPECT_EQ(c->eGetTypeSerie(), 5);
    c->bSetValeur(3, 31);
    s->bGetValeur(3, &x, nullptr);
    EXPECT_EQ(x, 30);
}

}  // namespace
