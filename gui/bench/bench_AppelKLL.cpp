// A language call through a generated stub, as the virtual machine makes it
// (the syntax entry's handler with the call record, the module object and
// the argument frame; the result handed back to a store-result operation
// that copies it), against the direct call of the same method of the
// module object: an integer result, and a string argument with a pointer
// result. The stub rows run first; the direct rows carry "ratio", the stub's
// time over the direct call's (above 1: the stub costs more).
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/abi/IVM.h"
#include "base/runtime/DLLExecution.h"
#include "gui/lang/AppelKLL.h"
#include "gui/bench/MesureEssai.h"
#include "gui/lang/tests/ComposanteEssai.h"
#include "host/services/HostServices.h"

extern const STKLFonction __gstTabFonction1[];

namespace {

// Copies each result as the virtual machine does.
class CVMBanc : public IVM {
public:
    int nStockeResultat(uint32_t, const void* pValeur, int nCode) override {
        if (nCode == 14) ll = *static_cast<const int64_t*>(pValeur);
        else p = *static_cast<void* const*>(pValeur);
        return 1;
    }
    int64_t ll = 0;
    void* p = nullptr;
};

double gadStub[2] = {};

CComposanteEssai& Objet() {
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    static CComposanteEssai* s_pcl = new CComposanteEssai();
    return *s_pcl;
}

// Rows of the test table: Handle (6, syntax 0: an integer result) and
// ChampEnCours (14, syntax 1: a window name, a control result).
const STKLSyntaxe& Syntaxe(int nLigne, int nSyntaxe) { return __gstTabFonction1[nLigne].pstSyntaxes[nSyntaxe]; }

void BM_Stub(benchmark::State& state) {
    CComposanteEssai& cl = Objet();
    CVMBanc clVM;
    STKLAppel stAppel{&clVM, 0, 0, 0, 1, nullptr};
    CXYString<wchar_t> sFenetre(L"FEN_Principale");
    void* apArgs[] = {&sFenetre};
    const PFN_KLLStub pfn = state.range(0) == 0 ? Syntaxe(5, 0).pfnHandler : Syntaxe(13, 1).pfnHandler;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pfn(&stAppel, &cl, apArgs));
        benchmark::ClobberMemory();
    }
    gadStub[state.range(0)] = kvgui_bench::dParAppel(state, t0);
    state.SetLabel(state.range(0) == 0 ? "integer" : "string");
}
BENCHMARK(BM_Stub)->Arg(0)->Arg(1);

void BM_Direct(benchmark::State& state) { kvgui_bench::MesureAppelDirect(state, Objet(), gadStub); }
BENCHMARK(BM_Direct)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
