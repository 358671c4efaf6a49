// A language call through the host's driver and a generated stub against the
// direct call of the same method of the module object, on the stub tests'
// table and mock object loaded as the benchmark module kv250bgui64
// (ModuleBancGUI.cpp): an integer result (Handle, no argument) and a string
// argument with a control result (ChampEnCours "FEN_Principale"). The
// driver's call is what the virtual machine's is plus the driver's own work:
// the function found by name, the syntax chosen and the frame built from the
// typed arguments, the stub run under a call record, the result read back
// and the module's error object read. The control it answers is kept as a
// handle, released after each call. The host's spy journal, which every
// call writes to, is emptied every 4096 calls inside the timed loop. The
// driver rows run first; the direct rows carry "ratio", the driver's time
// over the direct call's (above 1: the driver and stub cost more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "gui/bench/MesureEssai.h"
#include "gui/lang/tests/ComposanteEssai.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostServices.h"

namespace {

double gadPilote[2] = {};

// The benchmark module, loaded once for the run, and its driver.
struct STBancPilote {
    std::unique_ptr<kvhost::CModule> pModule;
    std::unique_ptr<kvhost::CPilote> pPilote;
};
STBancPilote& BancPilote() {
    static STBancPilote* s_p = [] {
        auto* p = new STBancPilote();
        std::string sErreur;
        p->pModule = kvhost::CModule::Charge(KV_BANCGUI_PATH, sErreur);
        if (!p->pModule) {
            std::fprintf(stderr, "kv250bgui64: %s\n", sErreur.c_str());
            std::exit(1);
        }
        p->pPilote = std::make_unique<kvhost::CPilote>(*p->pModule);
        return p;
    }();
    return *s_p;
}

CComposanteEssai& ObjetDirect() {
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    static CComposanteEssai* s_pcl = new CComposanteEssai();
    return *s_pcl;
}

void BM_Pilote(benchmark::State& state) {
    kvhost::CPilote& p = *BancPilote().pPilote;
    const bool bTexte = state.range(0) != 0;
    const std::string sFonction = bTexte ? "ChampEnCours" : "Handle";
    std::vector<kvhost::CArgumentPilote> args;
    if (bTexte) args.push_back(kvhost::CArgumentPilote::Texte(L"FEN_Principale"));
    kvhost::CResultatPilote r;
    std::string sErreur;
    // One call outside the loop: the expected result, or the row stops.
    if (!p.bAppelle(sFonction, args, r, sErreur) || r.nCode != (bTexte ? 140 : 14)) {
        state.SkipWithError(("call failed: " + sErreur).c_str());
        return;
    }
    if (bTexte) p.Libere(r.nObjet);
    unsigned n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.bAppelle(sFonction, args, r, sErreur));
        if (bTexte) p.Libere(r.nObjet);
        if ((++n & 4095) == 0) kvhost::VM().EffaceJournal();
        benchmark::ClobberMemory();
    }
    gadPilote[state.range(0)] = kvgui_bench::dParAppel(state, t0);
    kvhost::VM().EffaceJournal();
    state.SetLabel(bTexte ? "string" : "integer");
}
BENCHMARK(BM_Pilote)->Arg(0)->Arg(1);

void BM_DirectPilote(benchmark::State& state) { kvgui_bench::MesureAppelDirect(state, ObjetDirect(), gadPilote); }
BENCHMARK(BM_DirectPilote)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
