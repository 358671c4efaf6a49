// DonneeGraphe: a data point bound to a chart by numbers or by label, its
// Valeur and Couleur, copies and resets, and the recycler of its blocks.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "charts/binding/DonneeGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"

namespace {

class DonneeGraphe : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        m_itf.Lie(grf().pclGetGraphe(L"g"));
    }
    void TearDown() override {
        if (Graphe* p = grf().pclGetGraphe(L"g")) p->SetInterface(nullptr);
        CFixtureGRF::TearDown();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CGrapheInterfaceEssai m_itf;
};

struct Libere {
    void operator()(CDonneeGraphe* p) const { p->vRelease(); }
};
using PDonnee = std::unique_ptr<CDonneeGraphe, Libere>;
PDonnee Nouvelle() { return PDonnee(CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr)); }

TEST_F(DonneeGraphe, UnboundAnswersNothing) {
    PDonnee d = Nouvelle();
    EXPECT_EQ(d->nGetRefCount(), 1);
    EXPECT_EQ(d->nGetSerie(), -1);
    EXPECT_EQ(d->nGetCategorie(), -1);
    EXPECT_EQ(d->GetValeur(nullptr, nullptr), 0.0);
    EXPECT_EQ(d->GetCouleur(nullptr, nullptr), 0u);
    d->SetValeur(nullptr, nullptr, 4);
    d->SetCouleur(nullptr, nullptr, 0x10);
    EXPECT_EQ(d->__vnGetTailleTotale(), 64u);
    EXPECT_EQ(d->veGetFamille(), 5);
    EXPECT_EQ(d->vnGetTypeAccesseur(), 0);
}

TEST_F(DonneeGraphe, ValueByNumbersAndByLabel) {
    PDonnee d = Nouvelle();
    d->SetInfoDonnee(&m_itf, 2, 3);
    d->SetValeur(nullptr, nullptr, 6.5);
    EXPECT_DOUBLE_EQ(d->GetValeur(nullptr, nullptr), 6.5);
    double v = 0;
    ASSERT_TRUE(g().bGetValeur(2, 3, &v));
    EXPECT_DOUBLE_EQ(v, 6.5);
    // By a label no category has: 0.
    PDonnee e = Nouvelle();
    e->SetInfoDonnee(&m_itf, L"Mars");
    EXPECT_EQ(e->nGetSerie(), 1);
    EXPECT_EQ(e->GetValeur(nullptr, nullptr), 0.0);
    // Writing through the label makes the category, found again without case.
    e->SetValeur(nullptr, nullptr, 9);
    EXPECT_DOUBLE_EQ(e->GetValeur(nullptr, nullptr), 9.0);
    PDonnee f = Nouvelle();
    f->SetInfoDonnee(&m_itf, L"MARS");
    EXPECT_DOUBLE_EQ(f->GetValeur(nullptr, nullptr), 9.0);
    // An empty label drops it.
    f->SetInfoDonnee(&m_itf, L"");
    EXPECT_EQ(f->pszGetLabel()[0], L'\0');
    EXPECT_EQ(f->GetValeur(nullptr, nullptr), 0.0);
    // A value the series set refuses: pending 60004 on the chart.
    PDonnee h = Nouvelle();
    h->SetInfoDonnee(&m_itf, 1, 2000000000);
    h->SetValeur(nullptr, nullptr, 1);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_SERIES);
}

TEST_F(DonneeGraphe, ColourOfTheCategoryForEverySeries) {
    PDonnee a = Nouvelle();
    a->SetInfoDonnee(&m_itf, 1, 2);
    a->SetCouleur(nullptr, nullptr, 0x00AA00);
    PDonnee b = Nouvelle();
    b->SetInfoDonnee(&m_itf, 3, 2);
    EXPECT_EQ(b->GetCouleur(nullptr, nullptr), 0x00AA00u);
    // A series with its own point colour keeps it.
    g().clGetData().bSetCouleurPoint(3, 2, 0x0000BB);
    EXPECT_EQ(b->GetCouleur(nullptr, nullptr), 0x0000BBu);
    EXPECT_EQ(a->GetCouleur(nullptr, nullptr), 0x00AA00u);
    // By label: made when missing, then read back.
    PDonnee c = Nouvelle();
    c->SetInfoDonnee(&m_itf, L"Avril");
    c->SetCouleur(nullptr, nullptr, 0x123456);
    EXPECT_EQ(c->GetCouleur(nullptr, nullptr), 0x123456u);
}

TEST_F(DonneeGraphe, CopyAndReset) {
    PDonnee a = Nouvelle();
    a->SetInfoDonnee(&m_itf, 1, 1);
    a->SetValeur(nullptr, nullptr, 2);
    PDonnee b = Nouvelle();
    b->CopieObjet(nullptr, nullptr, a.get());
    EXPECT_EQ(b->piGetGraphe(), &m_itf);
    EXPECT_DOUBLE_EQ(b->GetValeur(nullptr, nullptr), 2.0);
    b->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(b->piGetGraphe(), nullptr);
    EXPECT_EQ(b->GetValeur(nullptr, nullptr), 0.0);
    // The object copied stays bound.
    EXPECT_EQ(a->piGetGraphe(), &m_itf);
    EXPECT_DOUBLE_EQ(a->GetValeur(nullptr, nullptr), 2.0);
}

TEST_F(DonneeGraphe, ElevenDeletionsLeaveTenRecycledBlocks) {
    std::vector<CDonneeGraphe*> objets;
    for (int i = 0; i < 11; ++i) objets.push_back(CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr));
    // Every block was taken (or freshly allocated).
    EXPECT_EQ(CDonneeGraphe::s_nNbBlocsRecycles(), 0);
    for (CDonneeGraphe* p : objets) p->vRelease();
    EXPECT_EQ(CDonneeGraphe::s_nNbBlocsRecycles(), CDonneeGraphe::NB_BLOCS_RECYCLES);
    // The next creation reuses one.
    CDonneeGraphe* p = CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(CDonneeGraphe::s_nNbBlocsRecycles(), CDonneeGraphe::NB_BLOCS_RECYCLES - 1);
    p->vRelease();
}

// Threads creating and deleting at once share the recycler under its lock:
// no block is lost or handed out twice, and it never holds more than 10.
TEST_F(DonneeGraphe, TheRecyclerIsSharedByThreads) {
    std::vector<std::thread> fils;
    for (int t = 0; t < 4; ++t)
        fils.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                CDonneeGraphe* a = CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr);
                CDonneeGraphe* b = CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr);
                EXPECT_NE(a, b);
                a->vRelease();
                b->vRelease();
            }
        });
    for (std::thread& f : fils) f.join();
    EXPECT_LE(CDonneeGraphe::s_nNbBlocsRecycles(), CDonneeGraphe::NB_BLOCS_RECYCLES);
}

}  // namespace
