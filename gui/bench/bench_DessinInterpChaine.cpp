// 1,000 captions with colour and font escapes measured and drawn on a QImage
// through the graphic-string interpreter (its measure, then its drawing
// through the drawing context and the painter stand-in's raster back end)
// against QTextDocument with the equivalent rich text (setHtml, size and
// drawContents on the same image). The interpreter's row runs first; the
// QTextDocument row carries "ratio", the interpreter's time over the
// document's (below 1: the interpreter is faster).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kLIBELLES = 1000;
// Mean seconds per iteration of the interpreter's row. It stays 0 if that row is filtered out or
// skipped, and the QTextDocument row then leaves out its ratio.
double gdInterp = 0;

// Both vectors are filled in the same pass, so index i gives the same caption number in either
// markup.
struct STLibelles {
    std::vector<std::wstring> as;
    std::vector<QString> aq;
    STLibelles() {
        for (int i = 0; i < kLIBELLES; ++i) {
            const std::wstring n = std::to_wstring(i);
            // The literal is split after \x1b where an F follows: F is a hexadecimal digit, so an
            // unsplit "\x1bF" would be read as one longer escape. T and P are not, and need no
            // split.
            as.push_back(L"Total \x1bTR" + n + L"\x1bT1 \x1bPG+euros\x1bPG- le \x1b" L"Fjjour\x1b" L"F2 " + n);
            const QString q = QString::number(i);
            aq.push_back(QStringLiteral("Total <span style=\"color:#ff0000\">") + q +
                         QStringLiteral("</span> <b>euros</b> le <span style=\"background-color:#808000\">jour</span> ") + q);
        }
    }
};
// Built on the first call, which each benchmark makes before its timed loop, so building the
// strings is not measured.
const STLibelles& Libelles() {
    static const STLibelles s;
    return s;
}

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Interpreteur(benchmark::State& state) {
    const STLibelles& t = Libelles();
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    CInfoDessin clInfo(&image);
    if (!clInfo.piGetPeintreNoRef(nullptr)) {
        state.SkipWithError("no painter");
        return;
    }
    CLibelle cl;
    tagLOGFONTW st{};
    // A negative lfHeight asks for a character height, here 11 pixels, the size the QTextDocument
    // row sets with setPixelSize.
    st.lfHeight = -11;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    cl.SetPoliceLibelle(st);
    cl.SetCouleur(CCouleur(0x000000));
    cl.SetZone(tagRECT{0, 0, 400, 60});
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kLIBELLES; ++i) {
            // Made anew for each caption, so construction is timed, as it is for the
            // QTextDocument.
            CDessinInterpChaine clDessin(&cl, t.as[size_t(i)].c_str());
            int w = 0, h = 0;
            clDessin.GetDimentionDessin(nullptr, &w, &h);
            benchmark::DoNotOptimize(w + h);
            clDessin.DessinPeintre(clInfo, nullptr, 0);
        }
        d += dSecondes(t0);
    }
    // The library may call this function several times while it settles the iteration count; the
    // last call's mean is the one kept.
    gdInterp = d / double(state.iterations());
    state.SetLabel("measure and draw");
}

void BM_QTextDocument(benchmark::State& state) {
    const STLibelles& t = Libelles();
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first: a QPainter must end before its
    // device goes.
    QPainter p(&image);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kLIBELLES; ++i) {
            QTextDocument doc;
            doc.setDefaultFont(f);
            // The default margin would enlarge the size and shift the text.
            doc.setDocumentMargin(0);
            doc.setHtml(t.aq[size_t(i)]);
            benchmark::DoNotOptimize(doc.size());
            doc.drawContents(&p, QRectF(0, 0, 400, 60));
        }
        d += dSecondes(t0);
    }
    const double dParIteration = d / double(state.iterations());
    // For example, 0.004 s against 0.008 s gives 0.5.
    if (gdInterp > 0) state.counters["ratio"] = gdInterp / dParIteration;
    state.SetLabel("setHtml, size, drawContents");
}

// Registration order is run order: gdInterp must be set before the next row reads it.
BENCHMARK(BM_Interpreteur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which loads the platform plugin when constructed; a value already
    // in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
