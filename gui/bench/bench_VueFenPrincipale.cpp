// One paint of a 1000 x 800 main window through its view (gui/champ: the
// window's dispatcher widget asks CVueFenPrincipale_QT, in its order, to
// fill the background colour and draw the 200 x 150 background image
// through a drawing context on the widget and the painter stand-in's raster
// back end) against a QWidget whose paintEvent fills the same colour and
// draws the same image with QPainter. Both are repainted at once
// (QWidget::repaint, offscreen). The view's row runs first; the QPainter row
// carries "ratio", the view's time over QPainter's (above 1: the layers
// cost more).
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <chrono>
#include <string>

#include "base/gdi/Couleur.h"
#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleFenPrincipale.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

constexpr int kLARGEUR = 1000;
constexpr int kHAUTEUR = 800;
constexpr uint32_t kFOND = 0x00306090u;  // 0x00BBGGRR
double gdVue = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The background image, written once to a temporary file.
struct STImage {
    QTemporaryDir dir;
    QString sChemin;
    QImage image;
    STImage() : image(200, 150, QImage::Format_ARGB32) {
        QPainter p(&image);
        p.fillRect(0, 0, 100, 150, QColor(220, 30, 30));
        p.fillRect(100, 0, 100, 150, QColor(30, 30, 220));
        p.end();
        sChemin = QDir(dir.path()).filePath("fond.png");
        image.save(sChemin, "PNG");
        image = QImage(sChemin).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};
const STImage& Image() {
    static const STImage s;
    return s;
}

class CFenBanc : public CFenPrincipale {
public:
    CFenBanc() {
        m_nLargeurInitiale = kLARGEUR;
        m_nHauteurInitiale = kHAUTEUR;
    }
    bool bIsVisible() override { return true; }
};

// The yardstick: the same colour and image with QPainter.
class CWidgetQPainter : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x90, 0x60, 0x30));
        p.drawImage(0, 0, Image().image);
    }
};

void BM_VueFenPrincipale(benchmark::State& state) {
    auto* pclFen = new CFenBanc;
    pclFen->pclGetStyleFen()->SetCouleurFond(CCouleur(kFOND));
    pclFen->SetImageFond(Image().sChemin.toStdWString().c_str());
    if (!pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr) || !pclFen->pGetFenetre()) {
        state.SkipWithError("no window widget");
        pclFen->nRelease();
        return;
    }
    QWidget* pWidget = pclFen->pGetFenetre();
    pWidget->resize(kLARGEUR, kHAUTEUR);
    pWidget->show();
    QApplication::processEvents();
    pWidget->repaint();  // the image is loaded by the first paint
    if (!pclFen->_pclGetStyleImageFond()) state.SkipWithError("background image not loaded");
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pWidget->repaint();
        d += dSecondes(t0);
    }
    gdVue = d / double(state.iterations());
    state.SetLabel("CVueFenPrincipale_QT");
    pclFen->nRelease();
}

void BM_QPainter(benchmark::State& state) {
    CWidgetQPainter clWidget;
    clWidget.resize(kLARGEUR, kHAUTEUR);
    clWidget.show();
    QApplication::processEvents();
    clWidget.repaint();
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        clWidget.repaint();
        d += dSecondes(t0);
    }
    const double dParIteration = d / double(state.iterations());
    if (gdVue > 0) state.counters["ratio"] = gdVue / dParIteration;
    state.SetLabel("QPainter");
}

BENCHMARK(BM_VueFenPrincipale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr, true); }
