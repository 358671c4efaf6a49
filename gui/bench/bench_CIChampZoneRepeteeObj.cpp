// A looper's property read through its interface aggregate, as a caller
// built elsewhere reads it (a virtual call on the looper's interface, the
// aggregate's forward to the looper), against the direct call of the
// looper's own accessor. Two properties: the number of element columns and
// the search mode. The aggregate rows run first; the direct rows carry
// "ratio", the aggregate's time over the direct call's (above 1: the
// aggregate costs more).
#include <benchmark/benchmark.h>

#include <chrono>

#include "gui/bench/ChampsBanc.h"
#include "gui/table/CIChampZoneRepeteeObj.h"
#include "gui/table/ChampZoneRepeteeObj.h"

namespace {

double gadAgregat[2] = {};

double dParAppel(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(st.iterations());
}

// A looper of 3 element columns, search mode 1; the caller holds it.
CChampZoneRepeteeObj* pclCreeLooper() {
    auto* pcl = new CChampZoneRepeteeObj();
    if (pcl->hResInit() < 0) return pcl;
    pcl->SetNbColonneZR(3);
    pcl->SetModeRechercheZR(1);
    return pcl;
}

void Lache(CChampZoneRepeteeObj* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

void BM_Agregat(benchmark::State& state) {
    CChampZoneRepeteeObj* pclZR = pclCreeLooper();
    auto* piTenu = static_cast<IChampZoneRepeteeObj*>(static_cast<IChampListe*>(pclZR->PIGetIChamp()));
    IChampZoneRepeteeObj* volatile pi = piTenu;
    const bool bMode = state.range(0) == 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bMode) benchmark::DoNotOptimize(pi->eGetModeRechercheZR());
        else benchmark::DoNotOptimize(pi->nGetNbColonneZR());
        benchmark::ClobberMemory();
    }
    gadAgregat[state.range(0)] = dParAppel(state, t0);
    piTenu->Release();
    Lache(pclZR);
    state.SetLabel(bMode ? "search mode" : "element columns");
}
BENCHMARK(BM_Agregat)->Arg(0)->Arg(1);

void BM_Direct(benchmark::State& state) {
    CChampZoneRepeteeObj* pclZR = pclCreeLooper();
    CChampZoneRepeteeObj* volatile pcl = pclZR;
    const bool bMode = state.range(0) == 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bMode) benchmark::DoNotOptimize(pcl->nGetModeRechercheZR());
        else benchmark::DoNotOptimize(pcl->nGetNbColonneListe());
        benchmark::ClobberMemory();
    }
    if (gadAgregat[state.range(0)] > 0) state.counters["ratio"] = gadAgregat[state.range(0)] / dParAppel(state, t0);
    Lache(pclZR);
    state.SetLabel(bMode ? "search mode" : "element columns");
}
BENCHMARK(BM_Direct)->Arg(0)->Arg(1);

CChamp* pclCreeRien(int) { return nullptr; }

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeRien, true); }
