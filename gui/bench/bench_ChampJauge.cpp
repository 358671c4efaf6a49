// The progress bar (gui/controles): 100,000 values set through the Valeur
// property of a live 200 x 20 gauge, each followed by the event loop so
// that every change of look it invalidates is painted by the bar view,
// against QProgressBar::setValue on a bar of the same size (which repaints
// at once when its bar moves by a chunk) followed by the event loop too.
// Each row counts its paints ("paints"). The module's row runs first; the
// Qt row carries "ratio", the module's time over Qt's (above 1: the module
// is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QWidget>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampJauge.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kVALEURS = 100000;
constexpr int kLARGEUR = 200, kHAUTEUR = 20;
double gdJauge = 0;

using kvbancchamps::dMesure;

// Counts the paint events a widget receives (both rows report them, so
// that the comparison shows it redraws as often).
class CCompteurPeintures : public QObject {
public:
    int nPeintures = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++nPeintures;
        return false;
    }
};

void BM_ValeurChampJauge(benchmark::State& state) {
    QWidget clParent;
    clParent.resize(kLARGEUR + 20, kHAUTEUR + 20);
    void* p = nullptr;
    if (CChampJauge::hResCreateInstance(&p) != 0) {
        state.SkipWithError("no gauge");
        return;
    }
    auto* pcl = dynamic_cast<CChampJauge*>(static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p)));
    pcl->SetSizeInitiale(kLARGEUR, kHAUTEUR);
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        state.SkipWithError("no widget");
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        return;
    }
    pcl->SetSize(kLARGEUR, kHAUTEUR);
    pcl->UpdateGeometry(0, 0);
    clParent.show();
    QCoreApplication::processEvents();
    CCompteurPeintures clCompteur;
    pcl->pGetFenetre()->installEventFilter(&clCompteur);
    gdJauge = dMesure(state, [&] {
        for (int i = 0; i < kVALEURS; ++i) {
            CAny a;
            const double d = i % 101;
            a.__SetType(ANYTYPE_KLR8);
            a.SetValue(&d);
            pcl->xSet_PropValeur(a, nullptr);
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(pcl->nGetPourcentage());
    });
    state.counters["paints"] = double(clCompteur.nPeintures) / double(state.iterations());
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void BM_SetValueQProgressBar(benchmark::State& state) {
    QWidget clParent;
    clParent.resize(kLARGEUR + 20, kHAUTEUR + 20);
    QProgressBar clBarre(&clParent);
    clBarre.setRange(0, 100);
    clBarre.setTextVisible(false);
    clBarre.resize(kLARGEUR, kHAUTEUR);
    clParent.show();
    QCoreApplication::processEvents();
    CCompteurPeintures clCompteur;
    clBarre.installEventFilter(&clCompteur);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kVALEURS; ++i) {
            clBarre.setValue(i % 101);
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(clBarre.value());
    });
    state.counters["paints"] = double(clCompteur.nPeintures) / double(state.iterations());
    if (gdJauge > 0) state.counters["ratio"] = gdJauge / d;
}

}  // namespace

BENCHMARK(BM_ValeurChampJauge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetValueQProgressBar)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
