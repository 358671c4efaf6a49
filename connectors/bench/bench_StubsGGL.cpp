// A connectors function called through its calling stub, as the virtual
// machine calls it (the function table's handler, a frame of argument
// addresses, the result handed back through the call record), beside the
// direct call of the module object's operation: __AppelInterfaceGGL__ on an
// address never handed out (the registry look-up, the empty value), and
// GglVersXML on a value that is no mapped object (the wrong-type error
// raised and the empty buffer). The stub rows carry "ratio": their time over
// the direct call's (above 1: the stub costs more); the direct rows run
// first.
#include <benchmark/benchmark.h>


#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/lang/TablesGGL.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

// Keeps the code of the last result handed back.
class CVMBanc final : public IVM {
public:
    int nStockeResultat(uint32_t, const void*, int nCode) override {
        nCodeResultat = nCode;
        return 1;
    }
    int nCodeResultat = 0;
};

// The module object over the host's locale service and string allocator.
struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        DLLRES_bInit(nullptr, 0);
        ggl = new CComposanteGGL();
        entier.__SetType(ANYTYPE_KLI4);
        int n = 5;
        entier.SetValue(&n);
    }
    CHostInfoLocale locale;
    CComposanteGGL* ggl = nullptr;
    CAny entier, vide;
};
CBanc& Banc() {
    static CBanc b;
    return b;
}

PFN_KLLStub pfnStub(uint32_t nFonction) {
    for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i)
        if (gstTablesGGL60.pstFonctions[i].nElement == nFonction) return gstTablesGGL60.pstFonctions[i].pstSyntaxes[0].pfnHandler;
    return nullptr;
}

double gadDirect[2] = {};

constexpr uint32_t kGGL_VERS_XML = 94, kAPPEL_INTERFACE = 104;
long gnAdresse = 0x1234;  // never handed out
int gnOperation = 1;

void BM_Direct(benchmark::State& st) {
    CBanc& b = Banc();
    const int n = static_cast<int>(st.range(0));
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        if (n == 0) {
            CAny r = b.ggl->__AppelInterfaceGGL__(gnAdresse, gnOperation, &b.vide, &b.vide);
            benchmark::DoNotOptimize(r);
        } else {
            CXYString<char> r = b.ggl->GglVersXML(&b.entier);
            benchmark::DoNotOptimize(r);
        }
    }
    gadDirect[n] = chrono.dParIteration(st);
}

void BM_Stub(benchmark::State& st) {
    CBanc& b = Banc();
    const int n = static_cast<int>(st.range(0));
    CVMBanc vm;
    STKLAppel appel{};
    appel.piVM = &vm;
    int64_t nAdresse = gnAdresse;
    void* ppAppel[] = {&nAdresse, &gnOperation, &b.vide, &b.vide};
    void* ppXML[] = {&b.entier};
    PFN_KLLStub pfn = pfnStub(n == 0 ? kAPPEL_INTERFACE : kGGL_VERS_XML);
    void** pp = n == 0 ? ppAppel : ppXML;
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        pfn(&appel, b.ggl, pp);
        benchmark::DoNotOptimize(vm.nCodeResultat);
    }
    if (gadDirect[n] > 0) st.counters["ratio"] = chrono.dParIteration(st) / gadDirect[n];
    if (vm.nCodeResultat != (n == 0 ? 0x1F : 0x13)) st.SkipWithError("no result handed back");
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"fonction"})->DenseRange(0, 1);
}

}  // namespace

// 0 __AppelInterfaceGGL__, 1 GglVersXML.
BENCHMARK(BM_Direct)->Apply(Arguments);
BENCHMARK(BM_Stub)->Apply(Arguments);
