// What the GUI call benchmarks share: the time per call of a timed loop, and
// the direct calls of the mock module object's two methods (an integer
// result, a string argument) that the stub and driver rows are compared
// with.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>

#include "gui/lang/tests/ComposanteEssai.h"

namespace kvgui_bench {

inline double dParAppel(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(st.iterations());
}

// Times the direct call of row 0 (Handle) or 1 (ChampEnCours) and, when the
// compared row measured its time per call, sets "ratio" (that time over the
// direct call's).
inline void MesureAppelDirect(benchmark::State& state, CComposanteEssai& cl, const double* padCompare) {
    CXYString<wchar_t> sFenetre(L"FEN_Principale");
    CComposanteEssai* volatile pcl = &cl;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (state.range(0) == 0) benchmark::DoNotOptimize(pcl->Handle());
        else benchmark::DoNotOptimize(pcl->ChampEnCours(sFenetre));
        benchmark::ClobberMemory();
    }
    if (padCompare[state.range(0)] > 0) state.counters["ratio"] = padCompare[state.range(0)] / dParAppel(state, t0);
    state.SetLabel(state.range(0) == 0 ? "integer" : "string");
}

}  // namespace kvgui_bench
