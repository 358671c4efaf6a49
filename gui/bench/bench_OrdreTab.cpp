// The tab order of a window of 1,000 controls walked once round: from the
// first control, the window's next control from the focus control, 1,000
// times (gui/champ: the window's rules, then the container's next number
// in the tab order; each control chosen becomes the window's focus control
// without running codes or moving the Qt focus), against
// QWidget::nextInFocusChain over 1,000 QLineEdit under one parent. The
// module's row runs first; the Qt row carries "ratio", the module's time
// over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <chrono>
#include <memory>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"

namespace {

using namespace kvbancchamps;

constexpr int kCHAMPS = 1000;
double gdModule = 0;

// A control without widget that takes part in the tab order; given the
// focus, it only becomes the window's focus control.
class CChampTab final : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
    bool bSetFocus(int, CChamp**) override {
        _DevientChampFocusFenetre();
        return true;
    }
};

void BM_OrdreTabFenetre(benchmark::State& state) {
    CFenPrincipale clFen;
    for (int i = 0; i < kCHAMPS; ++i) {
        auto* p = new CChampTab();
        p->SetFenetrePrincipale(&clFen);
        clFen.vAddChampEx(p, 0);
        p->nRelease();
    }
    double dTotal = 0;
    for (auto _ : state) {
        clFen.SetChampFocusEnCours(nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        clFen.DonneFocusSuivant(nullptr, 0);
        for (int i = 1; i < kCHAMPS; ++i) clFen.DonneFocusSuivant(clFen.pclGetChampFocusDirect(), 0);
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(clFen.pclGetChampFocusDirect());
    }
    if (clFen.pclGetChampFocusDirect() != clFen.pclGetChamp(kCHAMPS - 1)) state.SkipWithError("walk ended elsewhere");
    gdModule = dTotal / double(state.iterations());
    state.SetLabel("DonneFocusSuivant, 1,000 controls");
}

void BM_OrdreTabQt(benchmark::State& state) {
    QWidget parent;
    QWidget* pPremier = nullptr;
    QWidget* pDernier = nullptr;
    for (int i = 0; i < kCHAMPS; ++i) {
        auto* p = new QLineEdit(&parent);
        if (!pPremier) pPremier = p;
        pDernier = p;
    }
    double dTotal = 0;
    QWidget* pCourant = nullptr;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pCourant = pPremier;
        for (int i = 1; i < kCHAMPS; ++i) pCourant = pCourant->nextInFocusChain();
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(pCourant);
    }
    if (pCourant != pDernier) state.SkipWithError("walk ended elsewhere");
    const double d = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
    state.SetLabel("QWidget::nextInFocusChain, 1,000 QLineEdit");
}

BENCHMARK(BM_OrdreTabFenetre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdreTabQt)->Unit(benchmark::kMicrosecond);

}  // namespace
