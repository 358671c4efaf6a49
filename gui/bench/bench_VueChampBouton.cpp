// The button view (gui/controles): one paint of a 120 x 30 button with a
// caption, grabbed from its widget, against a grab of a QPushButton of the
// same size and caption. The module's row runs first; the Qt row carries
// "ratio", the module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include "gui/bench/ChampsBanc.h"
#include "gui/controles/Bouton.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

constexpr int kLARGEUR = 120, kHAUTEUR = 30;
double gdBouton = 0;

using kvbancchamps::dMesure;

void BM_PeintureBouton(benchmark::State& state) {
    QWidget clParent;
    void* p = nullptr;
    if (CBouton::hResCreateInstance(&p) != 0) {
        state.SkipWithError("no button");
        return;
    }
    auto* pcl = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        state.SkipWithError("no widget");
        pcl->nRelease();
        return;
    }
    pcl->SetSize(kLARGEUR, kHAUTEUR);
    pcl->SetLibelle(L"Valider");
    pcl->UpdateGeometry(0, 0);
    QWidget* pWidget = pcl->pGetFenetre();
    gdBouton = dMesure(state, [&] { benchmark::DoNotOptimize(pWidget->grab().toImage().constBits()); });
    pcl->nRelease();
}

void BM_GrabQPushButton(benchmark::State& state) {
    QWidget clParent;
    QPushButton clBouton("Valider", &clParent);
    clBouton.resize(kLARGEUR, kHAUTEUR);
    const double d = dMesure(state, [&] { benchmark::DoNotOptimize(clBouton.grab().toImage().constBits()); });
    if (gdBouton > 0) state.counters["ratio"] = gdBouton / d;
}

}  // namespace

BENCHMARK(BM_PeintureBouton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabQPushButton)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
