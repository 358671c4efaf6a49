// The static text (gui/controles): 10,000 values set through the Valeur
// property of a static text with a numeric mask (rounding to the mask's
// decimals, storing, formatting the shown text through the mask) against
// QLabel::setText of QLocale::toString on the same numbers. The module's
// row runs first; the Qt row carries "ratio", the module's time over Qt's
// (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QLocale>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <chrono>
#include <cwchar>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kVALEURS = 10000;
double gdLibelle = 0;

double dValeur(int i) { return (i * 37 % 100000) / 100.0 - 250.0; }

using kvbancchamps::dMesure;

void BM_ValeurChampLibelleMasque(benchmark::State& state) {
    auto* pcl = new CChampLibelle();
    pcl->hResInit();
    pcl->SetTypeLibFormate(1);
    CAny clMasque;
    SetCAnyTexte(&clMasque, L"999 999 999,99");
    pcl->SetMasqueSaisie(clMasque, false);
    gdLibelle = dMesure(state, [&] {
        size_t n = 0;
        for (int i = 0; i < kVALEURS; ++i) {
            CAny a;
            const double d = dValeur(i);
            a.__SetType(ANYTYPE_KLR8);
            a.SetValue(&d);
            pcl->xSet_PropValeur(a, nullptr);
            n += std::wcslen(pcl->pszGetTextAffiche());
        }
        benchmark::DoNotOptimize(n);
    });
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void BM_SetTextQLabelQLocale(benchmark::State& state) {
    QLabel clLabel;
    QLocale clLocale(QLocale::French);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kVALEURS; ++i) clLabel.setText(clLocale.toString(dValeur(i), 'f', 2));
        benchmark::DoNotOptimize(clLabel.text().size());
    });
    if (gdLibelle > 0) state.counters["ratio"] = gdLibelle / d;
}

}  // namespace

BENCHMARK(BM_ValeurChampLibelleMasque)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTextQLabelQLocale)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
