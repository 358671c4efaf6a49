// The looper's view (gui/table): 40 visible rows of a template of 5 static
// texts bound to 5 attributes, painted offscreen through the painter
// stand-in's raster back end (each element dressed with its row, composed
// off screen and copied into place), against the same 5 controls as Qt
// widgets (QLabel) given each row's texts and rendered into a QPixmap of
// the element's size per row with QWidget::render, that pixmap then drawn
// into an image of the client area. The second row carries "ratio", the
// view's time over Qt's (above 1: the view is slower).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/VueChampZR.h"

namespace {

constexpr int kLIGNES = 40;
constexpr int kCHAMPS = 5;
constexpr int kLARGEUR = 400, kHAUTEUR_LIGNE = 20;
constexpr int kHAUTEUR = kLIGNES * kHAUTEUR_LIGNE;
constexpr int kLARGEUR_CHAMP = 70;
constexpr int kPEINTURES = 20;
double gdVue = 0;

using kvbancchamps::dMesure;

std::wstring sTexte(int l, int c) { return L"r" + std::to_wstring(l) + L"c" + std::to_wstring(c); }

void Lache(CObjetAPCodeOBJ* p) {
    if (p) static_cast<CObjet*>(p)->nRelease();
}

// Run time, as in an open window.
class CZRBanc : public CChampZoneRepeteeObj {
public:
    bool bModeEdition() override { return false; }
};

void BM_VueChampZR(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* p = new CZRBanc();
    p->hResInit();
    for (int c = 0; c < kCHAMPS; ++c) {
        auto* pcl = new CChampLibelle();
        pcl->hResInit();
        const std::wstring sNom = L"LIB_" + std::to_wstring(c);
        pcl->SetName(sNom.c_str());
        pcl->SetPosition(4 + c * (kLARGEUR_CHAMP + 8), 2);
        pcl->SetDimention_NoWindowCall(kLARGEUR_CHAMP, kHAUTEUR_LIGNE - 4);
        pcl->SetDimentionInt_NoWindowCall(kLARGEUR_CHAMP, kHAUTEUR_LIGNE - 4);
        p->vAddChampEx(pcl, 0);
        Lache(pcl);
        p->AjouteAttribut((L"ATT_" + std::to_wstring(c)).c_str());
        p->SetChampAssocieAttribut(c, sNom.c_str(), 1);
    }
    for (int l = 0; l < kLIGNES; ++l) {
        std::wstring s;
        for (int c = 0; c < kCHAMPS; ++c) s += (c ? L"\t" : L"") + sTexte(l, c);
        p->xnTableAjoute_55(s.c_str(), 0x80);
    }
    p->SetDimention_NoWindowCall(kLARGEUR, kHAUTEUR);
    p->SetDimentionInt_NoWindowCall(kLARGEUR, kHAUTEUR);
    p->SetHauteurLigneZR(p->nConvertAPIVersKV(kHAUTEUR_LIGNE));
    if (auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle())) {
        s->clGetLibellePair().SetCouleurFond(CCouleur(0xFFFFFF));
        s->clGetLibelleImpair().SetCouleurFond(CCouleur(0xF4F4F4));
    }
    CVueChampZR clVue(p);
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    gdVue = dMesure(state, [&] {
        for (int i = 0; i < kPEINTURES; ++i) {
            CInfoDessin clInfo(&image);
            clVue.vDessinClientAt(clInfo);
        }
        benchmark::DoNotOptimize(image.constBits());
    });
    state.counters["rows"] = kLIGNES;
    Lache(p);
}

void BM_QWidgetRender(benchmark::State& state) {
    QWidget clParent;
    clParent.resize(kLARGEUR, kHAUTEUR_LIGNE);
    QLabel* apLabel[kCHAMPS];
    for (int c = 0; c < kCHAMPS; ++c) {
        apLabel[c] = new QLabel(&clParent);
        apLabel[c]->setGeometry(4 + c * (kLARGEUR_CHAMP + 8), 2, kLARGEUR_CHAMP, kHAUTEUR_LIGNE - 4);
    }
    clParent.show();
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kPEINTURES; ++i) {
            QPainter clPainter(&image);
            for (int l = 0; l < kLIGNES; ++l) {
                for (int c = 0; c < kCHAMPS; ++c) apLabel[c]->setText(QString::fromStdWString(sTexte(l, c)));
                QPixmap clPixmap(kLARGEUR, kHAUTEUR_LIGNE);
                clPixmap.fill((l & 1) ? QColor(0xF4, 0xF4, 0xF4) : QColor(Qt::white));
                for (int c = 0; c < kCHAMPS; ++c)
                    apLabel[c]->render(&clPixmap, apLabel[c]->pos(), QRegion(), QWidget::DrawChildren);
                clPainter.drawPixmap(0, l * kHAUTEUR_LIGNE, clPixmap);
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdVue > 0) state.counters["ratio"] = gdVue / d;
}

}  // namespace

BENCHMARK(BM_VueChampZR)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QWidgetRender)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
