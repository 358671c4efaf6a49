// A chart function called through its calling stub, as the virtual machine
// calls it (the function table's handler, a frame of argument addresses, the
// result handed back through the call record), beside the direct call of
// the module object's member: grExiste by name (a registry look-up) and
// through a chart control, grCreePolice (a font created and registered).
// The stub rows carry "ratio": their time over the direct call's (above 1:
// the stub costs more); the direct rows run first.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/abi/IGraphe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "charts/lang/TablesGRF.h"
#include "charts/model/Graphe.h"
#include "charts/module/GRF.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

// Keeps the last result handed back.
class CVMBanc final : public IVM {
public:
    int nStockeResultat(uint32_t, const void* pValeur, int) override {
        nResultat = *static_cast<const int*>(pValeur);
        return 1;
    }
    int nResultat = 0;
};

// A chart control's interface over a chart, and the control handing it.
class CInterfaceBanc final : public IGraphe {
public:
    explicit CInterfaceBanc(Graphe* pclGraphe) : m_pclGraphe(pclGraphe) {}
    void AddRefGrf() override {}
    uint32_t dwReleaseGrf() override { return 1; }
    Graphe* pclCastToGrapheImpl() override { return m_pclGraphe; }

private:
    Graphe* m_pclGraphe;
};
class CControleBanc final : public IControleGraphe {
public:
    explicit CControleBanc(IGraphe* pi) : m_pi(pi) {}
    IGraphe* piGetGrapheControle() override { return m_pi; }

private:
    IGraphe* m_pi;
};

// The module object with one chart, over the host's locale service and
// string allocator.
struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        DLLRES_bInit(nullptr, 0);
        grf = new CGRF();
        grf->grCree(L"Ventes", 2);
        grf->RAZError();
        interface = new CInterfaceBanc(grf->pclGetGraphe(L"Ventes"));
        controle = new CControleBanc(interface);
    }
    CHostInfoLocale locale;
    CGRF* grf = nullptr;
    CInterfaceBanc* interface = nullptr;
    CControleBanc* controle = nullptr;
};
CBanc& Banc() {
    static CBanc b;
    return b;
}

PFN_KLLStub pfnStub(int nFonction, int k) {
    return gstTablesGRF6.pstFonctions[nFonction - 1].pstSyntaxes[k].pfnHandler;
}

using HorlogeBanc = std::chrono::steady_clock;
double gadDirect[3] = {};

double dParIteration(const benchmark::State& st, HorlogeBanc::time_point t0) {
    return std::chrono::duration<double>(HorlogeBanc::now() - t0).count() / static_cast<double>(st.iterations());
}

constexpr int kGR_CREE_POLICE = 31, kGR_EXISTE = 37;

void BM_Direct(benchmark::State& st) {
    CBanc& b = Banc();
    const int n = static_cast<int>(st.range(0));
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        if (n == 0) benchmark::DoNotOptimize(b.grf->grExiste(L"Ventes"));
        else if (n == 1) benchmark::DoNotOptimize(b.grf->grExiste(b.controle->piGetGrapheControle()));
        else b.grf->grCreePolice(7, 12, 0x100, L"Arial", 0xFF);
    }
    gadDirect[n] = dParIteration(st, t0);
}

void BM_Stub(benchmark::State& st) {
    CBanc& b = Banc();
    const int n = static_cast<int>(st.range(0));
    CVMBanc vm;
    STKLAppel appel{};
    appel.piVM = &vm;
    const wchar_t* pszNom = L"Ventes";
    IControleGraphe* piControle = b.controle;
    int nPolice = 7, nTaille = 12, nStyle = 0x100, nCouleur = 0xFF;
    const wchar_t* pszFace = L"Arial";
    void* ppNom[] = {&pszNom};
    void* ppControle[] = {&piControle};
    void* ppPolice[] = {&nPolice, &nTaille, &nStyle, &pszFace, &nCouleur};
    PFN_KLLStub pfn = n == 2 ? pfnStub(kGR_CREE_POLICE, 1) : pfnStub(kGR_EXISTE, n);
    void** pp = n == 0 ? ppNom : n == 1 ? ppControle : ppPolice;
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        pfn(&appel, b.grf, pp);
        benchmark::DoNotOptimize(vm.nResultat);
    }
    if (gadDirect[n] > 0) st.counters["ratio"] = dParIteration(st, t0) / gadDirect[n];
    if (n < 2 && vm.nResultat != 1) st.SkipWithError("the chart was not found");
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"fonction"})->DenseRange(0, 2);
}

}  // namespace

// 0 grExiste by name, 1 grExiste through a chart control, 2 grCreePolice.
BENCHMARK(BM_Direct)->Apply(Arguments);
BENCHMARK(BM_Stub)->Apply(Arguments);
