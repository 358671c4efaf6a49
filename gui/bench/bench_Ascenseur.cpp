// The scroll bar (gui/controles): 100,000 SetPos calls (clamp and thumb
// geometry) against QScrollBar::setValue, and 100,000 nGetValueFromPos
// calls against QStyle::sliderValueFromPosition, over a range of 0 to
// 10,000 on a 400-pixel bar. The module's rows run first; each Qt row
// carries "ratio", the module's time over Qt's (above 1: the module is
// slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <chrono>

#include "gui/bench/ChampsBanc.h"
#include "gui/controles/Ascenseur.h"

namespace {

constexpr int kAPPELS = 100000;
constexpr int kMAX = 10000;
constexpr int kLONGUEUR = 400;
double gdSetPos = 0, gdValeur = 0;

CAscenseur* pclNouvelAscenseur() {
    auto* pcl = new CAscenseur(1);
    pcl->hResInit();
    pcl->SetSize(20, kLONGUEUR);
    pcl->SetRange(0, kMAX, 100);
    pcl->UpdateGeometry(0, 0);
    return pcl;
}

using kvbancchamps::dMesure;

void BM_SetPosAscenseur(benchmark::State& state) {
    CAscenseur* pcl = pclNouvelAscenseur();
    gdSetPos = dMesure(state, [&] {
        for (int i = 0; i < kAPPELS; ++i) pcl->SetPos((i * 7) % (kMAX + 200) - 100);
        benchmark::DoNotOptimize(pcl->nGetPosPouce());
    });
    pcl->nRelease();
}

void BM_SetValueQScrollBar(benchmark::State& state) {
    QScrollBar clBarre(Qt::Vertical);
    clBarre.resize(20, kLONGUEUR);
    clBarre.setRange(0, kMAX);
    clBarre.setPageStep(100);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kAPPELS; ++i) clBarre.setValue((i * 7) % (kMAX + 200) - 100);
        benchmark::DoNotOptimize(clBarre.value());
    });
    if (gdSetPos > 0) state.counters["ratio"] = gdSetPos / d;
}

void BM_ValeurDepuisPosAscenseur(benchmark::State& state) {
    CAscenseur* pcl = pclNouvelAscenseur();
    gdValeur = dMesure(state, [&] {
        int n = 0;
        for (int i = 0; i < kAPPELS; ++i) n += pcl->nGetValueFromPos(5, i % (kLONGUEUR + 20) - 10);
        benchmark::DoNotOptimize(n);
    });
    pcl->nRelease();
}

void BM_SliderValueFromPositionQt(benchmark::State& state) {
    const double d = dMesure(state, [&] {
        int n = 0;
        for (int i = 0; i < kAPPELS; ++i)
            n += QStyle::sliderValueFromPosition(0, kMAX, i % (kLONGUEUR + 20) - 10, kLONGUEUR);
        benchmark::DoNotOptimize(n);
    });
    if (gdValeur > 0) state.counters["ratio"] = gdValeur / d;
}

}  // namespace

BENCHMARK(BM_SetPosAscenseur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetValueQScrollBar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValeurDepuisPosAscenseur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliderValueFromPositionQt)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
