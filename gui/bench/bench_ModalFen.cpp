// A modal loop entered and left at once: CFenPrincipale::bDoModal on a later
// window (gui/champ: window flags, modal, the code context's loop notices,
// QDialog::exec on the window's dialog) ended by CFenPrincipale::Ferme from a
// zero timer (close through the dispatcher, unbinding, end of the code
// context), against a plain QDialog::exec ended by done() from a zero timer.
// Each iteration builds its window or dialog outside the timing and times
// only the loop; the widgets let go are deleted outside the timing too. The
// window's row runs first; the QDialog row carries "ratio", the window's time
// over QDialog's (above 1: the window's loop costs more).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <chrono>

#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

double gdFenetre = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

class CFenBanc : public CFenPrincipale {
public:
    CFenBanc() {
        m_nLargeurInitiale = 200;
        m_nHauteurInitiale = 150;
    }
    bool bIsVisible() override { return true; }
};

void BM_FenetreDoModal(benchmark::State& state) {
    auto* pclFen = new CFenBanc;
    double d = 0;
    for (auto _ : state) {
        if (!pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr) ||
            !pclFen->pGetFenetre()) {
            state.SkipWithError("no window widget");
            break;
        }
        QTimer::singleShot(0, [pclFen] { pclFen->Ferme(nullptr); });
        const auto t0 = std::chrono::steady_clock::now();
        pclFen->bDoModal();
        d += dSecondes(t0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (state.iterations() > 0) gdFenetre = d / double(state.iterations());
    state.SetLabel("CFenPrincipale::bDoModal + Ferme");
    pclFen->nRelease();
}

void BM_QDialogExec(benchmark::State& state) {
    double d = 0;
    for (auto _ : state) {
        auto* pDialogue = new QDialog;
        pDialogue->resize(200, 150);
        QTimer::singleShot(0, pDialogue, [pDialogue] { pDialogue->done(0); });
        const auto t0 = std::chrono::steady_clock::now();
        pDialogue->exec();
        d += dSecondes(t0);
        delete pDialogue;
    }
    const double dParIteration = d / double(state.iterations());
    if (gdFenetre > 0 && dParIteration > 0) state.counters["ratio"] = gdFenetre / dParIteration;
    state.SetLabel("QDialog::exec + done");
}

BENCHMARK(BM_FenetreDoModal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDialogExec)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr, true); }
