// Finger scrolling (gui/fenetre): one drag of 10,000 pointer moves (a press,
// the moves up and down over 200 pixels, a release) fed to the touch
// scroller, against QScroller handling the same press, moves and release
// (QScroller::handleInput on a QListWidget's viewport, timestamps 1 ms
// apart). QScroller only records a drag's moves and applies them on its
// frame-rate ticks, which need the event loop: within the timed loop it
// scrolls nothing. The compared row therefore hands the scroller's steps to
// a scrollable that only adds them up ("ratio" on the Qt row: that row's
// time over Qt's; above 1 the module is slower). A second module row scrolls
// a QListWidget of 10,000 rows by pixel through its vertical bar at every
// step, as a control would ("scrolls": the bar's changes per drag).
#include <benchmark/benchmark.h>

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QScroller>
#include <chrono>
#include <memory>

#include "gui/bench/QtBanc.h"
#include "gui/fenetre/TouchScroller.h"

namespace {

constexpr int kMOUVEMENTS = 10000;
constexpr int kLIGNES = 10000;
double gdModule = 0;
int gnDefilements = 0;  // vertical bar changes

std::unique_ptr<QListWidget> pListe() {
    auto p = std::make_unique<QListWidget>();
    p->resize(200, 300);
    p->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    p->setUniformItemSizes(true);
    for (int i = 0; i < kLIGNES; ++i) new QListWidgetItem(QString("Ligne %1").arg(i), p.get());
    p->show();
    p->verticalScrollBar()->setValue(p->verticalScrollBar()->maximum() / 2);
    gnDefilements = 0;
    QObject::connect(p->verticalScrollBar(), &QScrollBar::valueChanged, [] { ++gnDefilements; });
    return p;
}

// The move i of the drag: a triangle of 200 pixels around the press.
int nY(int i) {
    const int n = i % 400;
    return 150 + (n < 200 ? n : 400 - n) - 100;
}

// Vertical only: the steps added up, or applied to a list's vertical bar.
class CScrollableBanc : public IScrollable {
public:
    explicit CScrollableBanc(QListWidget* p) : m_p(p) {}
    bool vbScrollHAllowed() override { return false; }
    double vdGetFacteurScrollH() override { return 1.0; }
    bool vbScrollH(const STInfoScroll&) override { return false; }
    bool vbScrollVAllowed() override { return true; }
    double vdGetFacteurScrollV() override { return 1.0; }
    bool vbScrollV(const STInfoScroll& st) override {
        if (!m_p) {
            m_nSomme += st.nPasY;
            return true;
        }
        QScrollBar* p = m_p->verticalScrollBar();
        p->setValue(p->value() + st.nPasY);
        return true;
    }
    bool vbScrollHV(const STInfoScroll& st) override { return vbScrollV(st); }
    bool vbAvecGestureBalayage(IDestBalayage**) override { return false; }
    bool vbAvecGesturePullToRefresh(IPullToRefreshGestureHandler**) override { return false; }
    long m_nSomme = 0;

private:
    QListWidget* m_p;
};

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One drag through a scroller serving the scrollable; the time per drag.
double dGlisse(benchmark::State& state, IScrollable& clScrollable) {
    CTouchScroller clScroller;
    clScroller.SetScrollable(&clScrollable);
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        clScroller.onBoutonPresse(100, 150);
        for (int i = 1; i <= kMOUVEMENTS; ++i) clScroller.bOnDeplacementSouris(100, nY(i));
        clScroller.onBoutonRelache(100, nY(kMOUVEMENTS));
        dTotal += dSecondes(t0);
        clScroller.Annule_onBoutonRelache(0, 0);
    }
    return dTotal / double(state.iterations());
}

void BM_TouchScroller(benchmark::State& state) {
    CScrollableBanc cl(nullptr);
    gdModule = dGlisse(state, cl);
    benchmark::DoNotOptimize(cl.m_nSomme);
}

void BM_TouchScrollerListe(benchmark::State& state) {
    auto p = pListe();
    CScrollableBanc cl(p.get());
    dGlisse(state, cl);
    state.counters["scrolls"] = gnDefilements / double(state.iterations());
}

void BM_QScroller(benchmark::State& state) {
    auto p = pListe();
    QScroller* pScroller = QScroller::scroller(p->viewport());
    double dTotal = 0;
    qint64 nTemps = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pScroller->handleInput(QScroller::InputPress, QPointF(100, 150), nTemps);
        for (int i = 1; i <= kMOUVEMENTS; ++i) pScroller->handleInput(QScroller::InputMove, QPointF(100, nY(i)), ++nTemps);
        pScroller->handleInput(QScroller::InputRelease, QPointF(100, nY(kMOUVEMENTS)), ++nTemps);
        dTotal += dSecondes(t0);
        pScroller->stop();
        nTemps += 1000;
    }
    const double d = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
    state.counters["scrolls"] = gnDefilements / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_TouchScroller)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchScrollerListe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QScroller)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvgui_bench::MainBancQt(argc, argv); }
