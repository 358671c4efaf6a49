// The table view's client area (gui/tablelogic): the visible part of a table
// of 100,000 rows and 20 text columns (40 pixels each, on a client of 800 x
// 400: 21 rows, 20 columns) painted offscreen through the painter stand-in's
// raster back end, against a QTableView over a QStandardItemModel of the
// same texts rendering its viewport of the same size onto an image. Grid
// lines on both sides, headers hidden on the Qt side. The second row
// carries "ratio", the view's time over QTableView's (above 1: the view is
// slower). Filling is not timed.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <memory>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/VueChampTable.h"

namespace {

constexpr int kLIGNES = 100000;
constexpr int kCOLONNES = 20;
constexpr int kLARGEUR_COL = 40;
constexpr int kLARGEUR = 800, kHAUTEUR = 400;
constexpr int kPEINTURES = 50;
double gdVue = 0;

using kvbancchamps::dMesure;

std::wstring sTexte(int l, int c) { return L"r" + std::to_wstring(l) + L"c" + std::to_wstring(c); }

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_VueChampTable(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    for (int c = 0; c < kCOLONNES; ++c)
        p->ColonneAjoute((L"C" + std::to_wstring(c)).c_str(), 2)->SetLargeurColEcr(kLARGEUR_COL);
    for (int l = 0; l < kLIGNES; ++l) {
        std::wstring s;
        for (int c = 0; c < kCOLONNES; ++c) {
            if (c) s += L'\t';
            s += sTexte(l, c);
        }
        p->xnTableAjoute_55(s.c_str(), 0x82);
    }
    p->UpdateListeOccurrence(0);
    p->SetDimention_NoWindowCall(kLARGEUR, kHAUTEUR);
    p->SetDimentionInt_NoWindowCall(kLARGEUR, kHAUTEUR);
    if (auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle())) {
        s->clGetLibellePair().SetCouleurFond(CCouleur(0xFFFFFF));
        s->clGetLibelleImpair().SetCouleurFond(CCouleur(0xF4F4F4));
        s->SetCouleurSepararteur(CCouleur(0xC0C0C0), CCouleur(0xC0C0C0));
    }
    CVueChampTable clVue(p.get());
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    gdVue = dMesure(state, [&] {
        for (int i = 0; i < kPEINTURES; ++i) {
            CInfoDessin clInfo(&image);
            clVue.vDessinClientAt(clInfo);
        }
        benchmark::DoNotOptimize(image.constBits());
    });
}

void BM_QTableView(benchmark::State& state) {
    QStandardItemModel clModele(kLIGNES, kCOLONNES);
    for (int l = 0; l < kLIGNES; ++l)
        for (int c = 0; c < kCOLONNES; ++c)
            clModele.setItem(l, c, new QStandardItem(QString::fromStdWString(sTexte(l, c))));
    QTableView clVue;
    clVue.setModel(&clModele);
    clVue.horizontalHeader()->hide();
    clVue.verticalHeader()->hide();
    clVue.verticalHeader()->setDefaultSectionSize(19);
    clVue.horizontalHeader()->setDefaultSectionSize(kLARGEUR_COL);
    clVue.setShowGrid(true);
    clVue.setFrameShape(QFrame::NoFrame);
    clVue.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clVue.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clVue.resize(kLARGEUR, kHAUTEUR);
    clVue.show();
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kPEINTURES; ++i) clVue.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdVue > 0) state.counters["ratio"] = gdVue / d;
}

}  // namespace

BENCHMARK(BM_VueChampTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QTableView)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
