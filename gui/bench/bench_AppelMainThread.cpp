// The hand-off to the GUI thread (CExe::LanceActionGeneriqueVMMainThread:
// the caller connected once, the pair emitted through its queued signal,
// then on the GUI thread the active window's virtual machine found and its
// generic-action entry called) against a plain queued call of the same
// entry (QMetaObject::invokeMethod with a functor and Qt::QueuedConnection).
// Each iteration: a worker thread posts a batch of pairs, then the GUI
// thread runs its events until the batch has arrived. The hand-off rows run
// first; the yardstick rows carry "ratio", the hand-off's time over the
// yardstick's (above 1: the hand-off costs more).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

#include <atomic>
#include <chrono>
#include <thread>

#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {

constexpr int kLOT = 256;

// The virtual machine's generic-action entry: counts (a stand-in's journal
// would weigh on both sides alike and hide the difference).
class CVMBanc final : public IVM {
public:
    unsigned long dwActionGenerique(unsigned int, unsigned long nArgument) override {
        nRecus.fetch_add(1, std::memory_order_relaxed);
        return nArgument;
    }
    std::atomic<int> nRecus{0};
};

class CFenetresBanc final : public IFenetresExe {
public:
    IVM* piVM = nullptr;
    bool bVivant(CFenPrincipale*) override { return true; }
    IVM* piGetVM(CFenPrincipale*) override { return piVM; }
};

CVMBanc gclVM;
CFenetresBanc gclFenetres;
int gnFenetre = 0;
double gdHandOff = 0;

bool bPrepare() {
    if (gpclExe) return true;
    if (!CComposanteOBJ::s_pclGetApplicationQT() || !OBJ_bCreeExe()) return false;
    gclFenetres.piVM = &gclVM;
    CExe::s_SetFenetres(&gclFenetres);
    gpclExe->SetFenActive(reinterpret_cast<CFenPrincipale*>(&gnFenetre));
    return true;
}

void AttendLot(int nAttendu) {
    while (gclVM.nRecus.load(std::memory_order_relaxed) < nAttendu) QCoreApplication::processEvents();
}

double dParAppel(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           (static_cast<double>(st.iterations()) * kLOT);
}

void BM_HandOff(benchmark::State& state) {
    if (!bPrepare()) {
        state.SkipWithError("no Qt application");
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int nAttendu = gclVM.nRecus.load() + kLOT;
        std::thread([] {
            for (int i = 0; i < kLOT; ++i) gpclExe->LanceActionGeneriqueVMMainThread(5, i);
        }).join();
        AttendLot(nAttendu);
    }
    gdHandOff = dParAppel(state, t0);
    state.SetItemsProcessed(state.iterations() * kLOT);
}
BENCHMARK(BM_HandOff)->UseRealTime();

void BM_InvokeMethodQueued(benchmark::State& state) {
    if (!bPrepare()) {
        state.SkipWithError("no Qt application");
        return;
    }
    QObject clCible;  // on the GUI thread
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int nAttendu = gclVM.nRecus.load() + kLOT;
        std::thread([&clCible] {
            for (int i = 0; i < kLOT; ++i) {
                QMetaObject::invokeMethod(&clCible, [i] { gclVM.dwActionGenerique(5, static_cast<unsigned long>(i)); },
                                          Qt::QueuedConnection);
            }
        }).join();
        AttendLot(nAttendu);
    }
    if (gdHandOff > 0) state.counters["ratio"] = gdHandOff / dParAppel(state, t0);
    state.SetItemsProcessed(state.iterations() * kLOT);
}
BENCHMARK(BM_InvokeMethodQueued)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
