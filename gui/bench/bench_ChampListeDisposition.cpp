// Paging through a list box of 100,000 rows of 20 pixels in a 200 x 300
// client area from top to bottom: each page down computes the visible rows
// over the layout and the scroll view, then the page is painted on a QImage
// through the list's view. Against a QListView over a QStringListModel of
// the same texts, scrolled by the same pages (the last fully visible row
// becomes the first) with scrollTo and rendered into a
// QImage. The Qt row carries "ratio", the module's time over Qt's (above 1:
// the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QStringListModel>
#include <QtGui/QImage>
#include <QtWidgets/QListView>

#include "base/strings/Tstring.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/style/StyleListe.h"

namespace {

constexpr int kLIGNES = 100000;
constexpr int kLARGEUR = 200, kHAUTEUR = 300, kHAUTEUR_LIGNE = 20;
double gdListe = 0;
long gnPagesListe = 0;

using kvbancchamps::dMesure;

void BM_PagesChampListe(benchmark::State& state) {
    auto* pcl = new CChampListe();
    pcl->hResInit();
    pcl->SetDimention_NoWindowCall(kLARGEUR, kHAUTEUR);
    pcl->SetDimentionInt_NoWindowCall(kLARGEUR, kHAUTEUR);
    CStyleListe* pclStyle = pcl->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    pcl->TraiteOnSize(pcl->nGetLargeur(), pcl->nGetHauteur());
    pcl->vSetHauteurDefautLigne(pcl->nConvertAPIVersKVKM(kHAUTEUR_LIGNE));
    for (int i = 0; i < kLIGNES; ++i) {
        CTString s;
        s.Set(L"Ligne ", std::to_wstring(i).c_str(), nullptr);
        pcl->xnListeAjoute(s);
    }
    pcl->_InitLayout();
    pcl->_InitScrollView();
    pcl->_UpdateSCrollView(STModifChamp{});
    CVueChampListe_Win32 clVue(pcl);
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    gdListe = dMesure(state, [&] {
        pcl->_bSetPosScrollData(0, 0);
        gnPagesListe = 0;
        do {
            CInfoDessin clDessin(&image);
            clDessin.piGetPeintreNoRef(nullptr);
            clVue.vDessinClientAt(clDessin);
            ++gnPagesListe;
        } while (pcl->_bAscenceurVaPageDownI(0));
        benchmark::DoNotOptimize(image.constBits());
    });
    state.counters["pages"] = static_cast<double>(gnPagesListe);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void BM_PagesQListView(benchmark::State& state) {
    QStringList tab;
    tab.reserve(kLIGNES);
    for (int i = 0; i < kLIGNES; ++i) tab << QString("Ligne %1").arg(i);
    QStringListModel clModele(tab);
    QListView clVue;
    clVue.setModel(&clModele);
    clVue.resize(kLARGEUR, kHAUTEUR);
    clVue.setFrameShape(QFrame::NoFrame);
    clVue.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clVue.setUniformItemSizes(true);
    clVue.setStyleSheet(QString("QListView::item { height: %1px; }").arg(kHAUTEUR_LIGNE));
    clVue.show();
    // A page down makes the last fully visible row the first, as the list does.
    const int nParPage = kHAUTEUR / kHAUTEUR_LIGNE - 1;
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    const double d = dMesure(state, [&] {
        for (int n = 0; n < kLIGNES; n += nParPage) {
            clVue.scrollTo(clModele.index(n), QAbstractItemView::PositionAtTop);
            clVue.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdListe > 0) state.counters["ratio"] = gdListe / d;
}

}  // namespace

BENCHMARK(BM_PagesChampListe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesQListView)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
