// Activating each of 20 tab panes of 50 edit controls in turn, once round
// (gui/champ: the old pane hidden, the moves of the controls listed on
// several panes, run by every other pane, then the new pane shown with its
// support window and controls), against showing each of 20 pages
// of 50 QLineEdit in a QStackedWidget in turn. Until the tab control
// lands, the panes belong to a small control with panes of this program
// that activates the way the tab control does. Every tenth control of a
// pane is also listed on the next pane, so that the moves have work. The
// module's row runs first; the Qt row carries "ratio", the module's time
// over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QWidget>
#include <chrono>
#include <memory>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletOnglet.h"

namespace {

using namespace kvbancchamps;

constexpr int kVOLETS = 20;
constexpr int kCHAMPS = 50;
double gdModule = 0;

class COngletBanc final : public CChampAVoletBase {
public:
    COngletBanc() {
        for (int i = 0; i < kVOLETS; ++i) _AjouteVolet(new CVoletOnglet(this, i), 1);
    }
    ~COngletBanc() override { SupprimeToutVolet(); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }

    // The tab control's activation: the old pane hidden, the moves, the
    // index, then the new pane shown.
    void Active(int k) {
        const int nAncien = nGetNumVoletActif();
        if (k == nAncien) return;
        if (CVoletBase* pclAncien = pclGetVoletBase(nAncien)) pclAncien->Desactive();
        _DeplaceChampMultiVoletSurActivation(k);
        CChampAVoletBase::vSetVoletActif(k, 0);
        pclGetVoletBase(k)->Active();
    }
};

void BM_VoletsActivation(benchmark::State& state) {
    QWidget parent;
    parent.resize(400, 300);
    auto* pclOnglet = new COngletBanc();
    int nSupports = 0;
    for (int v = 0; v < kVOLETS; ++v) {
        auto* pclVolet = static_cast<CVoletOnglet*>(pclOnglet->pclGetVoletBase(v));
        if (pclVolet->vbCreate(&parent, tagRECT{0, 0, 400, 300})) ++nSupports;
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* p = new CChampBancT<true>();
            p->SetName(sNomBanc(v * kCHAMPS + i).c_str());
            pclVolet->vAddChampEx(p, 2);
            if (i % 10 == 0) {
                p->rclGetVolets()._AddVolet(v);
                p->rclGetVolets()._AddVolet((v + 1) % kVOLETS);
            }
            pclVolet->_bCreeChamp(p, v == 0 ? 1 : 0);
            p->nRelease();
        }
        if (v != 0) pclVolet->Desactive();
    }
    pclOnglet->Active(0);
    parent.show();
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 1; k <= kVOLETS; ++k) pclOnglet->Active(k % kVOLETS);
        dTotal += dSecondes(t0);
    }
    if (pclOnglet->nGetNumVoletActif() != 0) state.SkipWithError("activation ended elsewhere");
    // The support windows shown at the end: 1 when activation shows and
    // hides them as the stacked widget does its pages.
    int nVisibles = 0;
    for (int v = 0; v < kVOLETS; ++v) {
        QWidget* p = static_cast<CVoletOnglet*>(pclOnglet->pclGetVoletBase(v))->pGetFenetre();
        if (p && p->isVisible()) ++nVisibles;
    }
    state.counters["visibles"] = nVisibles;
    gdModule = dTotal / double(state.iterations());
    state.counters["supports"] = nSupports;
    state.SetLabel("20 panes of 50 controls activated in turn");
    pclOnglet->nRelease();
}

void BM_VoletsQStackedWidget(benchmark::State& state) {
    QWidget parent;
    parent.resize(400, 300);
    auto* pPile = new QStackedWidget(&parent);
    pPile->resize(400, 300);
    for (int v = 0; v < kVOLETS; ++v) {
        auto* pPage = new QWidget();
        for (int i = 0; i < kCHAMPS; ++i) new QLineEdit(pPage);
        pPile->addWidget(pPage);
    }
    parent.show();
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 1; k <= kVOLETS; ++k) pPile->setCurrentIndex(k % kVOLETS);
        dTotal += dSecondes(t0);
    }
    if (pPile->currentIndex() != 0) state.SkipWithError("activation ended elsewhere");
    const double d = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
    state.SetLabel("QStackedWidget::setCurrentIndex, 20 pages of 50 QLineEdit");
}

BENCHMARK(BM_VoletsActivation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VoletsQStackedWidget)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return MainBancChamps(argc, argv, nullptr); }
