// The layouts of several cells per line (gui/listes/LayoutManagerMultiCol.h)
// over 100,000 elements in 4 columns, against the same work done from the
// prefix sums of the same sizes:
// - laying out: every element's rectangle through the layout's walk
//   (vVisitePlage), against summing the line heights into a prefix array and
//   placing each element from it;
// - hit testing: 4096 random points through vnGetLigneFromPos, against
//   std::upper_bound over the prefix sums of the line heights (and the
//   column by division);
// - the first hit test after a change (the various-sizes layout builds its
//   line index), against summing the heights and one upper_bound.
// Cells of one size (CLayoutManager_MultiColVertical, 100 by 40) and of
// various heights (CLayoutManager_MultiColHauteurVariable, one height per
// line from 10 to 49, as a looper gives its line the first cell's height).
// The reference rows carry "ratio", the layout's time over the reference's
// (above 1: the layout is slower).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "gui/listes/LayoutManagerMultiCol.h"

namespace {

constexpr int64_t kELEMENTS = 100000;
constexpr int kCOLONNES = 4;
constexpr int kLARGEUR = 100;
constexpr size_t kPOINTS = 4096;

class CFournisseurBanc final : public ILayoutDataProviderListe, public ILayoutDataProviderZR {
public:
    std::vector<int> tabHauteurLigne;  // per line of 4 cells
    bool bMemeTaille = false;
    int64_t vllGetNbLigneLayout() override { return kELEMENTS; }
    bool vbToutLigneMemeTailleLayout(CSizeF* pst) override {
        if (!bMemeTaille) return false;
        *pst = CSizeF(kLARGEUR, 40);
        return true;
    }
    int vnGetHauteurLigneLayout(int64_t l) override {
        return l >= 0 && l < kELEMENTS ? tabHauteurLigne[static_cast<size_t>(l / kCOLONNES)] : 40;
    }
    int vnGetLargeurLigneLayout() override { return kLARGEUR * kCOLONNES; }
    int vnGetNbColonneFixeLayout() override { return kCOLONNES; }
    int vnGetNbLigneFixeLayout() override { return 1; }
    STParamLayoutMCV vstGetParamLayoutMCV() override { return {kCOLONNES, 40, 0}; }
    STTailleCellLayout vstGetTailleCellLayout(int64_t l) override { return {kLARGEUR, vnGetHauteurLigneLayout(l)}; }
};

struct STJeu {
    CFournisseurBanc clFournisseur;
    std::vector<double> tabFin;  // bottom of each line
    std::vector<CPointF> tabPoint;
};

STJeu& clJeu(bool bMemeTaille) {
    static STJeu aJeu[2];
    STJeu& st = aJeu[bMemeTaille ? 1 : 0];
    if (!st.tabFin.empty()) return st;
    std::mt19937 clAlea(bMemeTaille ? 40 : 1049);
    st.clFournisseur.bMemeTaille = bMemeTaille;
    double d = 0;
    for (int64_t k = 0; k < kELEMENTS / kCOLONNES; ++k) {
        const int h = bMemeTaille ? 40 : 10 + static_cast<int>(clAlea() % 40);
        st.clFournisseur.tabHauteurLigne.push_back(h);
        d += h;
        st.tabFin.push_back(d);
    }
    std::uniform_real_distribution<double> clY(0, d), clX(0, kLARGEUR * kCOLONNES);
    for (size_t i = 0; i < kPOINTS; ++i) st.tabPoint.emplace_back(clX(clAlea), clY(clAlea));
    return st;
}

CLayoutManager_Base* pclCree(STJeu& st, bool bMemeTaille) {
    if (bMemeTaille) return new CLayoutManager_MultiColVertical(&st.clFournisseur);
    return new CLayoutManager_MultiColHauteurVariable(&st.clFournisseur, &st.clFournisseur);
}

int64_t nReference(const STJeu& st, const CPointF& pt) {
    const size_t k = static_cast<size_t>(std::upper_bound(st.tabFin.begin(), st.tabFin.end(), pt.y) - st.tabFin.begin());
    return static_cast<int64_t>(k) * kCOLONNES + static_cast<int64_t>(pt.x / kLARGEUR);
}

double gadLayout[2][3] = {};  // [one size][layout pass, hit test, first hit test]

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

const char* pszEtiquette(bool bMemeTaille) { return bMemeTaille ? "one size, 4 columns" : "various heights, 4 columns"; }

class CSomme final : public IVisiteurPlageLayout {
public:
    double d = 0;
    bool vbVisite(int64_t, const CRectF& rc) override {
        d += rc.x + rc.y + rc.cx + rc.cy;
        return true;
    }
};

void BM_LayoutPlacement(benchmark::State& state) {
    const bool bMemeTaille = state.range(0) != 0;
    STJeu& st = clJeu(bMemeTaille);
    CLayoutManager_Base* pcl = pclCree(st, bMemeTaille);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CSomme cl;
        pcl->vVisitePlage({0, kELEMENTS}, cl);
        benchmark::DoNotOptimize(cl.d);
    }
    gadLayout[bMemeTaille][0] = dSecondes(t0) / static_cast<double>(state.iterations());
    state.SetLabel(pszEtiquette(bMemeTaille));
    pcl->Release();
}

void BM_SommesPlacement(benchmark::State& state) {
    const bool bMemeTaille = state.range(0) != 0;
    STJeu& st = clJeu(bMemeTaille);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<double> tab;
        tab.reserve(st.clFournisseur.tabHauteurLigne.size());
        double d = 0;
        for (int h : st.clFournisseur.tabHauteurLigne) tab.push_back(d += h);
        double dSomme = 0;
        for (int64_t e = 0; e < kELEMENTS; ++e) {
            const size_t k = static_cast<size_t>(e / kCOLONNES);
            const double dHaut = k ? tab[k - 1] : 0;
            dSomme += static_cast<double>(e % kCOLONNES) * kLARGEUR + dHaut + kLARGEUR + (tab[k] - dHaut);
        }
        benchmark::DoNotOptimize(dSomme);
    }
    const double dRef = dSecondes(t0) / static_cast<double>(state.iterations());
    if (gadLayout[bMemeTaille][0] > 0) state.counters["ratio"] = gadLayout[bMemeTaille][0] / dRef;
    state.SetLabel(pszEtiquette(bMemeTaille));
}

void BM_LayoutHitTest(benchmark::State& state) {
    const bool bMemeTaille = state.range(0) != 0;
    STJeu& st = clJeu(bMemeTaille);
    CLayoutManager_Base* pcl = pclCree(st, bMemeTaille);
    for (const CPointF& pt : st.tabPoint)
        if (pcl->vnGetLigneFromPos(pt, 0) != nReference(st, pt)) {
            state.SkipWithError("the layout and the prefix sums disagree");
            pcl->Release();
            return;
        }
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const CPointF& pt : st.tabPoint) benchmark::DoNotOptimize(pcl->vnGetLigneFromPos(pt, 0));
    gadLayout[bMemeTaille][1] = dSecondes(t0) / static_cast<double>(state.iterations() * kPOINTS);
    state.SetLabel(pszEtiquette(bMemeTaille));
    pcl->Release();
}

void BM_UpperBoundHitTest(benchmark::State& state) {
    const bool bMemeTaille = state.range(0) != 0;
    STJeu& st = clJeu(bMemeTaille);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const CPointF& pt : st.tabPoint) benchmark::DoNotOptimize(nReference(st, pt));
    const double dRef = dSecondes(t0) / static_cast<double>(state.iterations() * kPOINTS);
    if (gadLayout[bMemeTaille][1] > 0) state.counters["ratio"] = gadLayout[bMemeTaille][1] / dRef;
    state.SetLabel(pszEtiquette(bMemeTaille));
}

// The first hit test after a change: the index of lines is built again.
void BM_LayoutPremierHitTest(benchmark::State& state) {
    STJeu& st = clJeu(false);
    CLayoutManager_Base* pcl = pclCree(st, false);
    const CPointF pt(250, st.tabFin.back() * 0.75);
    int64_t l = -1;
    STModifChamp stModif;
    stModif.eType = 4;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pcl->veOnUpdateLayout(stModif);
        l = pcl->vnGetLigneFromPos(pt, 0);
        benchmark::DoNotOptimize(l);
    }
    gadLayout[0][2] = dSecondes(t0) / static_cast<double>(state.iterations());
    if (l != nReference(st, pt)) state.SkipWithError("the layout and the prefix sums disagree");
    state.SetLabel("first after a change, various heights");
    pcl->Release();
}

void BM_SommesPuisUpperBound(benchmark::State& state) {
    STJeu& st = clJeu(false);
    const CPointF pt(250, st.tabFin.back() * 0.75);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<double> tab;
        tab.reserve(st.clFournisseur.tabHauteurLigne.size());
        double d = 0;
        for (int64_t e = 0; e < kELEMENTS; e += kCOLONNES) tab.push_back(d += st.clFournisseur.vnGetHauteurLigneLayout(e));
        const size_t k = static_cast<size_t>(std::upper_bound(tab.begin(), tab.end(), pt.y) - tab.begin());
        benchmark::DoNotOptimize(static_cast<int64_t>(k) * kCOLONNES + static_cast<int64_t>(pt.x / kLARGEUR));
    }
    const double dRef = dSecondes(t0) / static_cast<double>(state.iterations());
    if (gadLayout[0][2] > 0) state.counters["ratio"] = gadLayout[0][2] / dRef;
    state.SetLabel("first after a change, various heights");
}

}  // namespace

BENCHMARK(BM_LayoutPlacement)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SommesPlacement)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutHitTest)->Arg(1)->Arg(0);
BENCHMARK(BM_UpperBoundHitTest)->Arg(1)->Arg(0);
BENCHMARK(BM_LayoutPremierHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SommesPuisUpperBound)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
