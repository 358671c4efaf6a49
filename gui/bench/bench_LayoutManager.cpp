// The row layout's hit test (gui/listes/LayoutManagerListe.h:
// CLayoutManager_SimpleVertical::vnGetLigneFromPos) over 1,000,000 rows,
// against std::upper_bound over the prefix sums of the same row heights:
// rows of one size (20 pixels) and rows of various sizes (10 to 49 pixels,
// the layout's rectangle cache filled by a first pass). The same random
// points are asked of both; the reference rows carry "ratio", the layout's
// time per query over upper_bound's (above 1: the layout is slower).
// The cold rows ask one point at three quarters of the rows of a fresh
// layout (its cache empty: the rows up to the point are placed on the way),
// against summing the heights into a fresh prefix array and upper_bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "gui/listes/LayoutManagerListe.h"

namespace {

constexpr int64_t kLIGNES = 1000000;
constexpr size_t kPOINTS = 4096;

class CFournisseurBanc final : public ILayoutDataProviderListe {
public:
    std::vector<int> tabHauteur;
    bool bMemeTaille = false;
    int64_t vllGetNbLigneLayout() override { return static_cast<int64_t>(tabHauteur.size()); }
    bool vbToutLigneMemeTailleLayout(CSizeF* pst) override {
        if (!bMemeTaille) return false;
        *pst = CSizeF(200, 20);
        return true;
    }
    int vnGetHauteurLigneLayout(int64_t l) override {
        return l >= 0 && l < vllGetNbLigneLayout() ? tabHauteur[static_cast<size_t>(l)] : 20;
    }
    int vnGetHauteurDefautLigneLayout() override { return 20; }
    int vnGetLargeurLigneLayout() override { return 200; }
    int vnGetNbLigneFixeLayout() override { return 1; }
};

struct STJeu {
    CFournisseurBanc clFournisseur;
    std::vector<double> tabSomme;  // end of each row
    std::vector<double> tabY;      // the points asked
};

STJeu& clJeu(bool bMemeTaille) {
    static STJeu aJeu[2];
    STJeu& st = aJeu[bMemeTaille ? 1 : 0];
    if (!st.tabSomme.empty()) return st;
    std::mt19937 clAlea(bMemeTaille ? 20 : 1049);
    st.clFournisseur.bMemeTaille = bMemeTaille;
    st.clFournisseur.tabHauteur.resize(kLIGNES);
    double d = 0;
    for (int& h : st.clFournisseur.tabHauteur) {
        h = bMemeTaille ? 20 : 10 + static_cast<int>(clAlea() % 40);
        d += h;
        st.tabSomme.push_back(d);
    }
    std::uniform_real_distribution<double> clY(0, d);
    for (size_t i = 0; i < kPOINTS; ++i) st.tabY.push_back(clY(clAlea));
    return st;
}

double gadLayout[2] = {0, 0};

double dParRequete(std::chrono::steady_clock::time_point t0, const benchmark::State& state) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(state.iterations() * kPOINTS);
}

void BM_LayoutHitTest(benchmark::State& state) {
    const bool bMemeTaille = state.range(0) != 0;
    STJeu& st = clJeu(bMemeTaille);
    auto* pcl = new CLayoutManager_SimpleVertical(&st.clFournisseur);
    // The first pass places every row once (the cache is filled).
    pcl->vclGetRectFromLigne(kLIGNES - 1, 0);
    for (double y : st.tabY) {
        const int64_t l = pcl->vnGetLigneFromPos(CPointF(10, y), 0);
        const size_t n = static_cast<size_t>(
            std::upper_bound(st.tabSomme.begin(), st.tabSomme.end(), y) - st.tabSomme.begin());
        if (l != static_cast<int64_t>(n)) {
            state.SkipWithError("the layout and the prefix sums disagree");
            pcl->Release();
            return;
        }
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (double y : st.tabY) benchmark::DoNotOptimize(pcl->vnGetLigneFromPos(CPointF(10, y), 0));
    gadLayout[bMemeTaille ? 1 : 0] = dParRequete(t0, state);
    state.SetLabel(bMemeTaille ? "one size" : "various sizes");
    pcl->Release();
}

void BM_UpperBoundSommes(benchmark::State& state) {
    const bool bMemeTaille = state.range(0) != 0;
    STJeu& st = clJeu(bMemeTaille);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (double y : st.tabY)
            benchmark::DoNotOptimize(std::upper_bound(st.tabSomme.begin(), st.tabSomme.end(), y) - st.tabSomme.begin());
    const double d = dParRequete(t0, state);
    if (gadLayout[bMemeTaille ? 1 : 0] > 0) state.counters["ratio"] = gadLayout[bMemeTaille ? 1 : 0] / d;
    state.SetLabel(bMemeTaille ? "one size" : "various sizes");
}

double gdLayoutFroid = 0;

void BM_LayoutPremiereRequete(benchmark::State& state) {
    STJeu& st = clJeu(false);
    const double y = st.tabSomme.back() * 0.75;
    const size_t nAttendu =
        static_cast<size_t>(std::upper_bound(st.tabSomme.begin(), st.tabSomme.end(), y) - st.tabSomme.begin());
    int64_t l = -1;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto* pcl = new CLayoutManager_SimpleVertical(&st.clFournisseur);
        l = pcl->vnGetLigneFromPos(CPointF(10, y), 0);
        benchmark::DoNotOptimize(l);
        pcl->Release();
    }
    gdLayoutFroid = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                    static_cast<double>(state.iterations());
    if (l != static_cast<int64_t>(nAttendu)) state.SkipWithError("the layout and the prefix sums disagree");
    state.SetLabel("cold, various sizes");
}

void BM_SommesPuisUpperBound(benchmark::State& state) {
    STJeu& st = clJeu(false);
    const double y = st.tabSomme.back() * 0.75;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<double> tab;
        tab.reserve(st.clFournisseur.tabHauteur.size());
        double d = 0;
        for (int64_t i = 0; i < st.clFournisseur.vllGetNbLigneLayout(); ++i) {
            d += st.clFournisseur.vnGetHauteurLigneLayout(i);
            tab.push_back(d);
        }
        benchmark::DoNotOptimize(std::upper_bound(tab.begin(), tab.end(), y) - tab.begin());
    }
    const double dRef = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                        static_cast<double>(state.iterations());
    if (gdLayoutFroid > 0) state.counters["ratio"] = gdLayoutFroid / dRef;
    state.SetLabel("cold, various sizes");
}

}  // namespace

BENCHMARK(BM_LayoutHitTest)->Arg(1)->Arg(0);
BENCHMARK(BM_UpperBoundSommes)->Arg(1)->Arg(0);
BENCHMARK(BM_LayoutPremiereRequete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommesPuisUpperBound)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
