// 10,000 captions measured and drawn on a QImage through CLibelle (its
// needed size, then its alignment, clipping and drawing through the drawing
// context and the painter stand-in's raster back end) against
// QFontMetrics::boundingRect and QPainter::drawText called directly on the
// same image with the same font and flags: one-line texts in a wide zone,
// and texts wrapped in a narrow one. The caption rows run first; the direct
// rows carry "ratio", the caption's time over the direct call's (above 1:
// the caption's layers cost more).
#include <benchmark/benchmark.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kTEXTES = 10000;
// range(0): 0 one line, 1 wrapped; range(1): 0 measure, 1 draw.
double gadLibelle[2][2] = {};

const tagRECT grZoneUneLigne{10, 10, 310, 50};
const tagRECT grZoneRetour{10, 10, 130, 190};

struct STTextes {
    std::vector<std::wstring> as[2];
    std::vector<QString> aq[2];
    STTextes() {
        for (int i = 0; i < kTEXTES; ++i) {
            as[0].push_back(L"Libell\u00e9 " + std::to_wstring(i) + L" du champ");
            as[1].push_back(L"Libell\u00e9 " + std::to_wstring(i) + L" du champ, assez long pour aller \u00e0 la ligne");
            for (int k = 0; k < 2; ++k) aq[k].push_back(QString::fromStdWString(as[k].back()));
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

const char* pszNom(int nRetour, int nDessin) {
    static const char* const asz[2][2] = {{"one line, measure", "one line, draw"}, {"wrapped, measure", "wrapped, draw"}};
    return asz[nRetour][nDessin];
}

void BM_Libelle(benchmark::State& state) {
    const int nRetour = static_cast<int>(state.range(0)), nDessin = static_cast<int>(state.range(1));
    const STTextes& t = Textes();
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    CInfoDessin clInfo(&image);
    if (!clInfo.piGetPeintreNoRef(nullptr)) {
        state.SkipWithError("no painter");
        return;
    }
    CLibelle cl;
    tagLOGFONTW st{};
    st.lfHeight = -11;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    cl.SetPoliceLibelle(st);
    cl.SetCouleur(CCouleur(0x000000));
    cl.SetZone(nRetour ? grZoneRetour : grZoneUneLigne);
    cl.SetMultiligne(nRetour != 0);
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTEXTES; ++i) {
            const wchar_t* psz = t.as[nRetour][size_t(i)].c_str();
            if (nDessin) {
                cl.DrawPeintre(clInfo, psz, 0);
            } else {
                int w = 0, h = 0;
                cl.GetNeededSizePeintre(clInfo, psz, &w, &h, 0, 0);
                benchmark::DoNotOptimize(w + h);
            }
        }
        d += dSecondes(t0);
    }
    gadLibelle[nRetour][nDessin] = d / double(state.iterations());
    state.SetLabel(pszNom(nRetour, nDessin));
}

void BM_Direct(benchmark::State& state) {
    const int nRetour = static_cast<int>(state.range(0)), nDessin = static_cast<int>(state.range(1));
    const STTextes& t = Textes();
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    QPainter p(&image);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0));
    QFontMetrics fm(f);
    const tagRECT& z = nRetour ? grZoneRetour : grZoneUneLigne;
    const QRect r(z.left, z.top, z.right - z.left, z.bottom - z.top);
    // The caption's: left and top, '&' marks a letter, words wrapped when multi-line.
    const int nFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | (nRetour ? Qt::TextWordWrap : 0);
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTEXTES; ++i) {
            const QString& s = t.aq[nRetour][size_t(i)];
            if (nDessin) p.drawText(r, nFlags, s);
            else benchmark::DoNotOptimize(fm.boundingRect(r, nFlags, s));
        }
        d += dSecondes(t0);
    }
    const double dParIteration = d / double(state.iterations());
    if (gadLibelle[nRetour][nDessin] > 0) state.counters["ratio"] = gadLibelle[nRetour][nDessin] / dParIteration;
    state.SetLabel(pszNom(nRetour, nDessin));
}

BENCHMARK(BM_Libelle)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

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
