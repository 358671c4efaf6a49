// Mouse clicks through the dispatcher widget: 10,000 press and release
// pairs sent to a CQTDispatcher<QWidget> (gui/fenetre: the mouse records
// filled with the client-area translation of the controller's control,
// the controller's left-button handlers called, the base handler run and
// the event accepted) against the same events sent to a QWidget subclass
// overriding mousePressEvent and mouseReleaseEvent. The module's row runs
// first; the yardstick row carries "ratio", the module's time over the
// yardstick's.
#include <benchmark/benchmark.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <chrono>

#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/bench/QtBanc.h"

namespace {

constexpr int kCLICS = 10000;
double gdDispatcher = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The control of the controller: 100 x 50, not on screen.
class CChampBanc final : public CFenCommunQT {
public:
    CChampBanc() { SetSizeInitialeDirectAPI(100, 50); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 4; }
    CFenPrincipale* pclGetFenPrincipale() override { return nullptr; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override {
        return nullptr;
    }
};

// Counts the clicks and lets Qt handle them.
class CControleurBanc final : public CControleurBase_QT {
public:
    using CControleurBase_QT::CControleurBase_QT;
    long nClics = 0;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& cl) override {
        nClics += cl.m_nX;
        return 1;
    }
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) override {
        ++nClics;
        return 1;
    }
};

class CWidgetBanc final : public QWidget {
public:
    long nClics = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        nClics += e->pos().x();
        QWidget::mousePressEvent(e);
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        ++nClics;
        QWidget::mouseReleaseEvent(e);
        e->accept();
    }
};

// kCLICS press and release pairs sent to the widget.
double dClics(QWidget* w) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCLICS; ++i) {
        const QPointF pt(10 + i % 50, 20);
        QMouseEvent presse(QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &presse);
        QMouseEvent relache(QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &relache);
    }
    return dSecondes(t0);
}

void BM_ClicsDispatcher(benchmark::State& state) {
    CChampBanc clChamp;
    CControleurBanc clControleur(&clChamp);
    QWidget parent;
    auto* w = new CQTDispatcher<QWidget>(CInfoCreationFen(&parent), &clControleur, nullptr);
    w->resize(100, 50);
    double d = 0;
    for (auto _ : state) d += dClics(w);
    benchmark::DoNotOptimize(clControleur.nClics);
    delete w;
    gdDispatcher = d / double(state.iterations());
    state.SetLabel("CQTDispatcher<QWidget>");
}

void BM_ClicsQWidget(benchmark::State& state) {
    QWidget parent;
    auto* w = new CWidgetBanc;
    w->setParent(&parent);
    w->resize(100, 50);
    double d = 0;
    for (auto _ : state) d += dClics(w);
    benchmark::DoNotOptimize(w->nClics);
    const double dParIteration = d / double(state.iterations());
    if (gdDispatcher > 0) state.counters["ratio"] = gdDispatcher / dParIteration;
    state.SetLabel("QWidget::mousePressEvent");
}

BENCHMARK(BM_ClicsDispatcher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClicsQWidget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvgui_bench::MainBancQt(argc, argv); }
