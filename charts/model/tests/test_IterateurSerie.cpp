// The walk over series: forwards and backwards, with a kind filter on a
// chart that mixes kinds, and an unknown direction.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "charts/model/Graphe.h"
#include "charts/model/IterateurSerie.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"

// Kept apart from the other tests built in the same unity batch.
namespace essaiseries {

namespace {
std::vector<int> vParcours(const Graphe* g, ESensIterateur e, int eType, bool bUnitaire = false) {
    CIterateurSerie it(g, e, eType);
    if (bUnitaire) {
        it.SetPasUnitaire(true);
        it.Restart();
    }
    std::vector<int> v;
    for (int n = 0; it.bIteratorValid() && n < 100; it.IteratorNext(), ++n) v.push_back(it.nGetSerie());
    return v;
}
}  // namespace

TEST(IterateurSerie, ForwardsBackwardsAndByKind) {
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(4));
    for (int s = 1; s <= 5; ++s) g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, 1, s, 4);
    EXPECT_EQ(vParcours(g.get(), SENS_AVANT, -1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(vParcours(g.get(), SENS_ARRIERE, -1), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(vParcours(g.get(), SENS_ARRIERE, -1, true), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(vParcours(g.get(), static_cast<ESensIterateur>(7), -1).empty());
    // After a removal the walk follows the set's last series.
    g->clGetData().SupprimeSerie(3);
    const int nMax = g->nMaxSerie(-1);
    std::vector<int> v;
    for (int s = 1; s <= nMax; ++s) v.push_back(s);
    EXPECT_EQ(vParcours(g.get(), SENS_AVANT, -1), v);
    EXPECT_EQ(vParcours(g.get(), SENS_ARRIERE, -1), std::vector<int>(v.rbegin(), v.rend()));
    // No series at all: nothing valid.
    std::unique_ptr<Graphe> vide(Graphe::s_pclNewGraphe(4));
    EXPECT_TRUE(vParcours(vide.get(), SENS_AVANT, -1).empty());
    EXPECT_TRUE(vParcours(vide.get(), SENS_ARRIERE, -1).empty());
    EXPECT_TRUE(vParcours(nullptr, SENS_AVANT, -1).empty());
}

TEST(IterateurSerie, KindFilterOnAMixedChart) {
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(1));
    if (!g->vbEstMultiType()) GTEST_SKIP() << "no mixed drawer for kind 1";
    const int types[] = {1, 2, 1, 2, 2};
    for (int s = 1; s <= 5; ++s)
        g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, 1, s, types[s - 1]);
    ASSERT_EQ(g->eGetTypeSerie(2), 2);
    EXPECT_EQ(vParcours(g.get(), SENS_AVANT, 2), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(vParcours(g.get(), SENS_ARRIERE, 2), (std::vector<int>{5, 4, 2}));
    EXPECT_EQ(vParcours(g.get(), SENS_AVANT, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(vParcours(g.get(), SENS_ARRIERE, 1), (std::vector<int>{3, 1}));
    EXPECT_EQ(vParcours(g.get(), SENS_AVANT, -1), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace essaiseries
