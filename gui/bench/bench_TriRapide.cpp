// The shared index quicksort (gui/listes/TriRapide.h) against std::sort, on
// the same 1,000,000 random 32-bit keys: TriRapideUser reaches the keys only
// through its two callbacks (compare two indexes, exchange two indexes), as
// the list and table sorts use it; std::sort works on the key array itself.
// The second row carries "ratio", the quicksort's time over std::sort's
// (above 1: the quicksort is slower).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "gui/listes/TriRapide.h"

namespace {

constexpr size_t kCLES = 1000000;
double gdTriRapide = 0;

const std::vector<uint32_t>& tabCles() {
    static const std::vector<uint32_t> tab = [] {
        std::mt19937 clAlea(1000000);
        std::vector<uint32_t> t(kCLES);
        for (uint32_t& n : t) n = clAlea();
        return t;
    }();
    return tab;
}

int nCompareCles(void* pContexte, int64_t a, int64_t b) {
    const auto& t = *static_cast<const std::vector<uint32_t>*>(pContexte);
    const uint32_t x = t[static_cast<size_t>(a)], y = t[static_cast<size_t>(b)];
    return x < y ? -1 : x > y;
}

void EchangeCles(void* pContexte, int64_t a, int64_t b) {
    auto& t = *static_cast<std::vector<uint32_t>*>(pContexte);
    std::swap(t[static_cast<size_t>(a)], t[static_cast<size_t>(b)]);
}

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TriRapideUser(benchmark::State& state) {
    double dTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint32_t> tab = tabCles();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        TriRapideUser(&tab, static_cast<int64_t>(tab.size()), nCompareCles, EchangeCles);
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(tab.data());
        if (!std::is_sorted(tab.begin(), tab.end())) state.SkipWithError("not sorted");
    }
    gdTriRapide = dTotal / double(state.iterations());
}

void BM_StdSort(benchmark::State& state) {
    double dTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint32_t> tab = tabCles();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        std::sort(tab.begin(), tab.end());
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(tab.data());
    }
    if (gdTriRapide > 0) state.counters["ratio"] = gdTriRapide / (dTotal / double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_TriRapideUser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
