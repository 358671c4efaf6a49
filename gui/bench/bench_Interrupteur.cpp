// The check box (gui/controles): a control of 100 options in 4 columns
// created, laid out and painted into an offscreen image through its widget,
// against 100 QCheckBox in a QGridLayout of the same size rendered with
// QWidget::render. The module's row runs first; the Qt row carries "ratio",
// the module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QWidget>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/controles/Interrupteur.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

constexpr int kOPTIONS = 100, kCOLONNES = 4;
constexpr int kLARGEUR = 600, kHAUTEUR = 500;
double gdInterrupteur = 0;

using kvbancchamps::dMesure;

void BM_CreeDisposePeintInterrupteur(benchmark::State& state) {
    QWidget clParent;
    clParent.resize(kLARGEUR, kHAUTEUR);
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    bool bErreur = false;
    gdInterrupteur = dMesure(state, [&] {
        void* p = nullptr;
        if (CInterrupteur::hResCreateInstance(&p) != 0) {
            bErreur = true;
            return;
        }
        auto* pcl = dynamic_cast<CInterrupteur*>(static_cast<CObjet*>(p));
        for (int i = 0; i < kOPTIONS; ++i) pcl->AjouteOptionEtendue((L"Option " + std::to_wstring(i + 1)).c_str());
        pcl->SetNbColonne(kCOLONNES);
        pcl->SetSizeInitiale(kLARGEUR, kHAUTEUR);
        if (pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
            pcl->SetSize(kLARGEUR, kHAUTEUR);
            pcl->UpdateGeometry(0, 0);
            pcl->pGetFenetre()->render(&image);
        } else {
            bErreur = true;
        }
        static_cast<CObjet*>(p)->nRelease();
        benchmark::DoNotOptimize(image.constBits());
    });
    if (bErreur) state.SkipWithError("no check box");
}

void BM_CreeDisposePeintQCheckBox(benchmark::State& state) {
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    const double d = dMesure(state, [&] {
        QWidget clParent;
        auto* pGrille = new QGridLayout(&clParent);
        const int nLignes = (kOPTIONS + kCOLONNES - 1) / kCOLONNES;
        for (int i = 0; i < kOPTIONS; ++i)
            pGrille->addWidget(new QCheckBox(QStringLiteral("Option %1").arg(i + 1)), i % nLignes, i / nLignes);
        clParent.resize(kLARGEUR, kHAUTEUR);
        clParent.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdInterrupteur > 0) state.counters["ratio"] = gdInterrupteur / d;
}

}  // namespace

BENCHMARK(BM_CreeDisposePeintInterrupteur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreeDisposePeintQCheckBox)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
