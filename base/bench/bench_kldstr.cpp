// Counted wide strings against std::wstring: many small appends (where the
// host allocator's rounding decides), copies (one atomic increment against an
// allocation and a copy) and searches.
#include <benchmark/benchmark.h>

#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using WStr = CXYString<wchar_t>;

// The strings need the host's allocator, as a module gets it at start.
const bool gbAllocateur = [] {
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    return true;
}();

constexpr const wchar_t* kMorceau = L"mot, ";

void BM_Ajout_CXYString(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        WStr s;
        for (int i = 0; i < n; ++i) s.nConcat(kMorceau, 5);
        benchmark::DoNotOptimize(s.pGetData());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Ajout_CXYString)->Arg(16)->Arg(1024)->Arg(65536);

void BM_Ajout_wstring(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::wstring s;
        for (int i = 0; i < n; ++i) s.append(kMorceau, 5);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Ajout_wstring)->Arg(16)->Arg(1024)->Arg(65536);

void BM_Copie_CXYString(benchmark::State& state) {
    WStr source;
    source.nComplete(static_cast<int>(state.range(0)), L'x');
    for (auto _ : state) {
        WStr copie(source);
        benchmark::DoNotOptimize(copie.pGetData());
    }
}
BENCHMARK(BM_Copie_CXYString)->Arg(8)->Arg(1024);

void BM_Copie_wstring(benchmark::State& state) {
    std::wstring source(static_cast<size_t>(state.range(0)), L'x');
    for (auto _ : state) {
        std::wstring copie(source);
        benchmark::DoNotOptimize(copie.data());
    }
}
BENCHMARK(BM_Copie_wstring)->Arg(8)->Arg(1024);

// A pattern found only at the end of a text whose characters often match its
// first character.
std::wstring TexteRecherche(size_t n) {
    std::wstring t;
    while (t.size() + 8 < n) t += L"abcabd, ";
    t += L"abcabc";
    return t;
}

void BM_Recherche_CXYString(benchmark::State& state) {
    std::wstring t = TexteRecherche(static_cast<size_t>(state.range(0)));
    WStr s(t.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(s.nPos(L"abcabc", 0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size() * sizeof(wchar_t)));
}
BENCHMARK(BM_Recherche_CXYString)->Arg(64)->Arg(65536);

void BM_Recherche_wstring(benchmark::State& state) {
    std::wstring t = TexteRecherche(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(t.find(L"abcabc", 0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size() * sizeof(wchar_t)));
}
BENCHMARK(BM_Recherche_wstring)->Arg(64)->Arg(65536);

}  // namespace
