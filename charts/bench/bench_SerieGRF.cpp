// A series filled with 10^6 values appended one by one, then read back by
// category, beside std::vector<double> push_back and indexing: the series
// set of a chart (values kept per category at their slot, bounds widened at
// each add) against the plainest growing array. The series rows carry
// "ratio": their time over the vector's (above 1: the series costs more);
// the vector rows run first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kNB_VALEURS = 1000000;

struct CBancSerie {
    CBancSerie() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        DLLRES_bInit(nullptr, 0);
    }
    CHostInfoLocale locale;
};
CBancSerie& BancSerie() {
    static CBancSerie b;
    return b;
}

using HorlogeSerie = std::chrono::steady_clock;
double gdVecteurAjout = 0, gdVecteurLecture = 0;

double dSecondes(HorlogeSerie::duration d) { return std::chrono::duration<double>(d).count(); }

// 0: append, 1: read back.
void BM_Vecteur(benchmark::State& st) {
    const bool bLecture = st.range(0) == 1;
    HorlogeSerie::duration dTotal{};
    for (auto _ : st) {
        std::vector<double> v;
        auto t0 = HorlogeSerie::now();
        for (int i = 0; i < kNB_VALEURS; ++i) v.push_back(i * 0.5);
        benchmark::DoNotOptimize(v.data());
        if (!bLecture) {
            dTotal += HorlogeSerie::now() - t0;
            continue;
        }
        t0 = HorlogeSerie::now();
        double s = 0;
        for (int i = 0; i < kNB_VALEURS; ++i) s += v[static_cast<size_t>(i)];
        benchmark::DoNotOptimize(s);
        dTotal += HorlogeSerie::now() - t0;
    }
    (bLecture ? gdVecteurLecture : gdVecteurAjout) = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.SetItemsProcessed(st.iterations() * kNB_VALEURS);
}

void BM_Serie(benchmark::State& st) {
    BancSerie();
    const bool bLecture = st.range(0) == 1;
    HorlogeSerie::duration dTotal{};
    bool bRefus = false;
    for (auto _ : st) {
        std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
        CData& data = g->clGetData();
        IPaletteCouleurGraphe* piPalette = g->piGetPaletteCouleur(PROVENANCE_SERIE);
        auto t0 = HorlogeSerie::now();
        for (int i = 0; i < kNB_VALEURS; ++i) bRefus |= !data.bAddValeur(piPalette, 1, i * 0.5, 2);
        if (!bLecture) {
            dTotal += HorlogeSerie::now() - t0;
            continue;
        }
        t0 = HorlogeSerie::now();
        double s = 0, d = 0;
        for (int c = 1; c <= kNB_VALEURS; ++c) {
            if (data.bGetValeur(1, c, &d)) s += d;
        }
        benchmark::DoNotOptimize(s);
        dTotal += HorlogeSerie::now() - t0;
        if (s != 0.5 * (static_cast<double>(kNB_VALEURS) - 1) * kNB_VALEURS / 2) bRefus = true;
    }
    const double dParIteration = dSecondes(dTotal) / static_cast<double>(st.iterations());
    const double dReference = bLecture ? gdVecteurLecture : gdVecteurAjout;
    if (dReference > 0) st.counters["ratio"] = dParIteration / dReference;
    st.SetItemsProcessed(st.iterations() * kNB_VALEURS);
    if (bRefus) st.SkipWithError("a value was refused or read back wrong");
}

}  // namespace

// 0: appending 10^6 values, 1: reading them back.
BENCHMARK(BM_Vecteur)->ArgName("lecture")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Serie)->ArgName("lecture")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
