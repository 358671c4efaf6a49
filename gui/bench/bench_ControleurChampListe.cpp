// The list box's controller (gui/listes): a wheel scroll of 100 notches
// toward the user over a list of 10,000 rows, each notch a Qt wheel event
// sent to the list's widget, against the same 100 events sent to a
// QListWidget of as many rows. The module's row runs first; the Qt row
// carries "ratio", the module's time over Qt's (above 1: the module is
// slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"

namespace {

constexpr int kLIGNES = 10000;
constexpr int kCRANS = 100;
double gdModule = 0;

void Molette(QWidget* p) {
    QWheelEvent e(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(p, &e);
}

void BM_MoletteListe(benchmark::State& state) {
    QWidget clParent;
    clParent.resize(300, 500);
    auto* pcl = new CChampListe;
    pcl->hResInit();
    CStyleListe* pclStyle = pcl->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    pclStyle->clGetStyleLigne().SetHauteurLigne(pcl->nConvertAPIVersKVKM(20));
    for (int i = 0; i < kLIGNES; ++i) pcl->xnListeAjoute(CTString((L"ligne " + std::to_wstring(i)).c_str()));
    pcl->SetPositionInitiale(0, 0);
    pcl->SetSizeInitialeDirectAPI(200, 400);
    pcl->SetDimention_NoWindowCall(200, 400);
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        state.SkipWithError("no list widget");
        return;
    }
    QWidget* pWidget = pcl->pGetWidget();
    // Shown, as the QListWidget is: the scroll repaints are scheduled alike.
    clParent.show();
    gdModule = kvbancchamps::dMesure(state, [&] {
        pcl->SetPosPremierVisible(0);
        for (int i = 0; i < kCRANS; ++i) Molette(pWidget);
        benchmark::DoNotOptimize(pcl->nGetPosPremierVisible());
    });
    if (pcl->nGetPosPremierVisible() != 3 * kCRANS) state.SkipWithError("the list did not scroll 3 rows a notch");
    pcl->vDestruitChampSystemeGenerique();
    pcl->nRelease();
}

void BM_MoletteQListWidget(benchmark::State& state) {
    QListWidget clListe;
    clListe.resize(200, 400);
    for (int i = 0; i < kLIGNES; ++i) clListe.addItem(QString("ligne %1").arg(i));
    clListe.show();
    const double d = kvbancchamps::dMesure(state, [&] {
        clListe.verticalScrollBar()->setValue(0);
        for (int i = 0; i < kCRANS; ++i) Molette(clListe.viewport());
        benchmark::DoNotOptimize(clListe.verticalScrollBar()->value());
    });
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
}

}  // namespace

BENCHMARK(BM_MoletteListe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoletteQListWidget)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
