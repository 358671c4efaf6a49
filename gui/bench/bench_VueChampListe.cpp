// The list box view (gui/listes): a list of 10,000 rows of 20 pixels in a
// 200 x 300 client area painted once for every first visible row while it
// scrolls through the whole list (one row a step), on a QImage through a
// drawing context and the painter stand-in, against a QListWidget of the
// same rows and size scrolled the same way (its vertical bar per item) and
// rendered into a QImage at each step. The module's row runs first; the Qt
// row carries "ratio", the module's time over Qt's (above 1: the module is
// slower).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>

#include "base/strings/Tstring.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/style/StyleListe.h"

namespace {

constexpr int kLIGNES = 10000;
constexpr int kLARGEUR = 200, kHAUTEUR = 300, kHAUTEUR_LIGNE = 20;
constexpr int kVISIBLES = kHAUTEUR / kHAUTEUR_LIGNE;
double gdListe = 0;

using kvbancchamps::dMesure;

CTString sLigne(int i) {
    CTString s;
    s.Set(L"Ligne ", std::to_wstring(i).c_str(), nullptr);
    return s;
}

void BM_DefilementVueChampListe(benchmark::State& state) {
    auto* pcl = new CChampListe();
    pcl->hResInit();
    pcl->SetDimention_NoWindowCall(kLARGEUR, kHAUTEUR);
    pcl->SetDimentionInt_NoWindowCall(kLARGEUR, kHAUTEUR);
    CStyleListe* pclStyle = pcl->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetStyleLigne().SetHauteurLigne(pcl->nConvertAPIVersKVKM(kHAUTEUR_LIGNE));
    for (int i = 0; i < kLIGNES; ++i) pcl->xnListeAjoute(sLigne(i));
    pcl->ListeSelect(kLIGNES / 2);
    CVueChampListe_Win32 clVue(pcl);
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    gdListe = dMesure(state, [&] {
        for (int n = 0; n <= kLIGNES - kVISIBLES; ++n) {
            pcl->SetPosPremierVisible(n);
            CInfoDessin clDessin(&image);
            clDessin.piGetPeintreNoRef(nullptr);
            clVue.vDessinClientAt(clDessin);
        }
        benchmark::DoNotOptimize(image.constBits());
    });
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void BM_DefilementQListWidget(benchmark::State& state) {
    QListWidget clListe;
    clListe.resize(kLARGEUR, kHAUTEUR);
    clListe.setFrameShape(QFrame::NoFrame);
    clListe.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clListe.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    clListe.setUniformItemSizes(true);
    for (int i = 0; i < kLIGNES; ++i) {
        auto* p = new QListWidgetItem(QString("Ligne %1").arg(i), &clListe);
        p->setSizeHint(QSize(kLARGEUR, kHAUTEUR_LIGNE));
    }
    clListe.setCurrentRow(kLIGNES / 2);
    clListe.show();
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    const double d = dMesure(state, [&] {
        for (int n = 0; n <= kLIGNES - kVISIBLES; ++n) {
            clListe.verticalScrollBar()->setValue(n);
            clListe.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdListe > 0) state.counters["ratio"] = gdListe / d;
}

}  // namespace

BENCHMARK(BM_DefilementVueChampListe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefilementQListWidget)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
