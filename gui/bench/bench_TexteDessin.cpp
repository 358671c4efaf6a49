// 10,000 texts drawn into a rectangle and measured on a QImage through the
// GUI's path (a drawing context on the image, its painter from the painter
// stand-in, a CPolice turned into the painter's font, DessineTexte and
// MesureTexteFormate) against QPainter::drawText and
// QFontMetrics::boundingRect called directly on the same image with the same
// font. The GUI rows run first; the direct rows carry "ratio", the GUI's
// time over the direct call's (above 1: the layers cost more).
#include <benchmark/benchmark.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <chrono>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/DLLExecution.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kTEXTES = 10000;
double gadModule[2] = {};

struct STTextes {
    std::vector<std::wstring> as;
    std::vector<QString> aq;
    STTextes() {
        for (int i = 0; i < kTEXTES; ++i) {
            as.push_back(L"Libell\u00e9 " + std::to_wstring(i) + L" du champ");
            aq.push_back(QString::fromStdWString(as.back()));
        }
    }
};
const STTextes& Textes() {
    static const STTextes s;
    return s;
}

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// range(0): 0 draw, 1 measure.
void BM_Direct(benchmark::State& state) {
    const STTextes& t = Textes();
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    QPainter p(&image);
    p.setFont(f);
    QFontMetrics fm(f);
    const QRect r(10, 10, 300, 40);
    const int nFlags = Qt::AlignLeft | Qt::AlignTop;
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTEXTES; ++i) {
            if (state.range(0) == 0) p.drawText(r, nFlags, t.aq[size_t(i)]);
            else benchmark::DoNotOptimize(fm.boundingRect(r, nFlags, t.aq[size_t(i)]));
        }
        d += dSecondes(t0);
    }
    const double dParIteration = d / double(state.iterations());
    if (gadModule[state.range(0)] > 0) state.counters["ratio"] = gadModule[state.range(0)] / dParIteration;
    state.SetLabel(state.range(0) == 0 ? "drawText" : "boundingRect");
}

void BM_InfoDessin(benchmark::State& state) {
    const STTextes& t = Textes();
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    CInfoDessin clInfo(&image);
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) {
        state.SkipWithError("no painter");
        return;
    }
    CPolice clPolice;
    clPolice.SetNomPolice(L"DejaVu Sans");
    IPolice* piPolice = clPolice.piConstruitIPolice(piPeintre);
    const CFormatTexte clFormat(ALIGNH_GAUCHE, ALIGNV_HAUT);
    const CRectangle2D r(10, 10, 310, 50);  // left, top, right, bottom
    CSize2D clTaille;
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTEXTES; ++i) {
            const wchar_t* psz = t.as[size_t(i)].c_str();
            if (state.range(0) == 0) piPeintre->DessineTexte(piPolice, &clFormat, psz, r);
            else piPeintre->MesureTexteFormate(piPolice, &clFormat, r, psz, &clTaille, 0);
        }
        d += dSecondes(t0);
    }
    piPolice->Release();
    gadModule[state.range(0)] = d / double(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "DessineTexte" : "MesureTexteFormate");
}

BENCHMARK(BM_InfoDessin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
