// A property read and written through the module's gate (bGetPropriete /
// bSetPropriete: the number checked, the write restrictions, the property
// table, the object's accessor, the errors caught) against the direct call
// of the same accessor pair on the object. The gate rows run first; the
// direct rows carry "ratio", the gate's time over the direct call's (above
// 1: the gate costs more).
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/gate/ObjGate.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {

// An object whose Note is an integer.
class CObjetBanc final : public CObjetAPCodeOBJ {
public:
    int eGetFamille() override { return 0; }
    int nGetIDObjet() override { return 4; }
    void xGet_PropNote(CAny* pcl, const STProp*) override {
        pcl->__SetType(ANYTYPE_KLI4, 0);
        pcl->SetValue(&m_n);
    }
    void xSet_PropNote(const CAny& cl, const STProp*) override {
        int n = 0;
        if (cl.nGetI4(&n) == 0) m_n = n;
    }

private:
    int32_t m_n = 7;
};

constexpr int kNOTE = 7;
double gadGate[2] = {};

double dParAppel(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(st.iterations());
}

void BM_Gate(benchmark::State& state) {
    CObjetBanc clObjet;
    IObjGate* piGate = OBJ_piCreeObjGate();
    CXError clErreur(KLL_pstGetMyModuleInfo());
    CAny clValeur;
    const int32_t n = 12;
    clValeur.__SetType(ANYTYPE_KLI4, 0);
    clValeur.SetValue(&n);
    const bool bEcrit = state.range(0) == 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bEcrit) benchmark::DoNotOptimize(piGate->bSetPropriete(&clObjet, kNOTE, clValeur, &clErreur));
        else benchmark::DoNotOptimize(piGate->bGetPropriete(&clObjet, kNOTE, &clValeur, &clErreur));
        benchmark::ClobberMemory();
    }
    gadGate[state.range(0)] = dParAppel(state, t0);
    piGate->Release();
    state.SetLabel(bEcrit ? "write" : "read");
}
BENCHMARK(BM_Gate)->Arg(0)->Arg(1);

void BM_Direct(benchmark::State& state) {
    CObjetBanc clObjet;
    CObjetAPCodeOBJ* volatile pcl = &clObjet;
    CAny clValeur;
    const int32_t n = 12;
    clValeur.__SetType(ANYTYPE_KLI4, 0);
    clValeur.SetValue(&n);
    const STProp* pst = &pstGetTabProp()[kNOTE];
    const bool bEcrit = state.range(0) == 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bEcrit) pcl->xSet_PropNote(clValeur, pst);
        else pcl->xGet_PropNote(&clValeur, pst);
        benchmark::ClobberMemory();
    }
    if (gadGate[state.range(0)] > 0) state.counters["ratio"] = gadGate[state.range(0)] / dParAppel(state, t0);
    state.SetLabel(bEcrit ? "write" : "read");
}
BENCHMARK(BM_Direct)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
