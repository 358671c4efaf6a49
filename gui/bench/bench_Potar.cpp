// The slider (gui/controles): 100,000 values read from a pixel of the track
// of a live 210 x 40 slider (_nGetValFromScreen) against
// QStyle::sliderValueFromPosition over the same span, and 100,000 values set
// by program (SetValeur: the thumb placed, the control invalidated) against
// QSlider::setValue on a slider of the same size. The module's rows run
// first; each Qt row carries "ratio", the module's time over Qt's (above 1:
// the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include "gui/bench/ChampsBanc.h"
#include "gui/controles/Potar.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

constexpr int kVALEURS = 100000;
constexpr int kLARGEUR = 210, kHAUTEUR = 40;
double gdConversion = 0, gdValeur = 0;

using kvbancchamps::dMesure;

// A live slider in its parent; null (the row skipped) when it cannot be made.
CPotar* pclPotar(benchmark::State& state, QWidget& clParent) {
    void* p = nullptr;
    if (CPotar::hResCreateInstance(&p) != 0) {
        state.SkipWithError("no slider");
        return nullptr;
    }
    auto* pcl = dynamic_cast<CPotar*>(static_cast<CObjet*>(p));
    pcl->SetSizeInitiale(kLARGEUR, kHAUTEUR);
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        state.SkipWithError("no widget");
        static_cast<CObjet*>(p)->nRelease();
        return nullptr;
    }
    pcl->SetSize(kLARGEUR, kHAUTEUR);
    pcl->UpdateGeometry(0, 0);
    return pcl;
}

void BM_ValeurDepuisPositionPotar(benchmark::State& state) {
    QWidget clParent;
    CPotar* pcl = pclPotar(state, clParent);
    if (!pcl) return;
    gdConversion = dMesure(state, [&] {
        int nSomme = 0;
        for (int i = 0; i < kVALEURS; ++i) nSomme += pcl->_nGetValFromScreen(pcl->nGetDebutPiste() + i % 200);
        benchmark::DoNotOptimize(nSomme);
    });
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void BM_SliderValueFromPositionQStyle(benchmark::State& state) {
    QStyle* pStyle = QApplication::style();
    const double d = dMesure(state, [&] {
        int nSomme = 0;
        for (int i = 0; i < kVALEURS; ++i) nSomme += QStyle::sliderValueFromPosition(0, 100, i % 200, 199);
        benchmark::DoNotOptimize(nSomme);
    });
    benchmark::DoNotOptimize(pStyle);
    if (gdConversion > 0) state.counters["ratio"] = gdConversion / d;
}

void BM_SetValeurPotar(benchmark::State& state) {
    QWidget clParent;
    CPotar* pcl = pclPotar(state, clParent);
    if (!pcl) return;
    gdValeur = dMesure(state, [&] {
        for (int i = 0; i < kVALEURS; ++i) pcl->SetValeur(i % 101);
        benchmark::DoNotOptimize(pcl->nGetValeur());
    });
    QCoreApplication::processEvents();
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void BM_SetValueQSlider(benchmark::State& state) {
    QWidget clParent;
    QSlider clSlider(Qt::Horizontal, &clParent);
    clSlider.setRange(0, 100);
    clSlider.resize(kLARGEUR, kHAUTEUR);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kVALEURS; ++i) clSlider.setValue(i % 101);
        benchmark::DoNotOptimize(clSlider.value());
    });
    QCoreApplication::processEvents();
    if (gdValeur > 0) state.counters["ratio"] = gdValeur / d;
}

}  // namespace

BENCHMARK(BM_ValeurDepuisPositionPotar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderValueFromPositionQStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetValeurPotar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetValueQSlider)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
