// A pie of 100 slices (and 1,000) on a 640 x 480 raster, two ways:
// 0 the same wedges (the disc the pie kind computes) filled and outlined by
//   a plain QPainter::drawPie loop on a QImage, antialiased as the painter's
//   pens ask (the reference);
// 1 the pie kind (CSecteur::Draw: layout, disc, painting order from the
//   front slice to the back one, each wedge through the painter's raster
//   back end), without title, legend nor labels.
// The pie's row carries "ratio", its time over QPainter's for the same n
// (above 1: slower); the QPainter rows run first.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/bench/BancGraphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/series/Data.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 640, kHAUTEUR = 480;
std::map<int64_t, double> gmapQPainter;

double dValeur(int c) { return 1 + (c * 37) % 23; }
uint32_t crCouleur(int c) { return static_cast<uint32_t>((c * 0x3F1D7) & 0xFFFFFF); }

// A pie of n slices drawing into a raster painter of the benchmark's size.
struct CSecteurBanc {
    IPeintre* pi = nullptr;
    std::unique_ptr<Graphe> p;
    CSecteur* s = nullptr;
    explicit CSecteurBanc(int n) {
        Services();
        KVPNT_SetRendu(kvpnt::RENDU_RASTER);
        pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(kLARGEUR, kHAUTEUR, 0, 0);
        KVPNT_SetRendu(-1);
        p.reset(Graphe::s_pclNewGraphe(0));
        s = dynamic_cast<CSecteur*>(p.get());
        for (int c = 1; c <= n; ++c) {
            p->clGetData().bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, dValeur(c), 0);
            p->clGetData().bSetCouleurPoint(1, c, crCouleur(c));
        }
        p->SetPosLegende(0);
        p->SetPosTitre(0);
        p->clGetParamDessin().stRectDestination = tagRECT{0, 0, kLARGEUR, kHAUTEUR};
        if (pi) p->SetDestinationPeintre(pi);
        if (pi) s->Draw();
    }
    ~CSecteurBanc() {
        p->SetDestinationPeintre(nullptr);
        if (pi) pi->Release();
    }
};

void BM_SecteurQPainter(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    // The disc the pie kind computes for this size.
    double cx = 0, cy = 0, R = 0;
    {
        CSecteurBanc b(n);
        cx = b.s->nGetCentreX(), cy = b.s->nGetCentreY(), R = b.s->nGetRayon();
    }
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    double dTotal = 0;
    for (int c = 1; c <= n; ++c) dTotal += dValeur(c);
    const QRect carre(int(cx - R), int(cy - R), int(2 * R), int(2 * R));
    Horloge::duration d{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        double a = 0;
        for (int c = 1; c <= n; ++c) {
            const double da = dValeur(c) / dTotal * 360.0;
            const uint32_t cr = crCouleur(c);
            const QColor q(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
            p.setBrush(q);
            // The pen the pie's outline becomes: 1 pixel, flat caps, round joins.
            p.setPen(QPen(QBrush(q.lighter(125)), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            // Clockwise from the top: counter-clockwise from 90 - end.
            p.drawPie(carre, int(std::lround((90 - a - da) * 16)), int(std::lround(da * 16)));
            a += da;
        }
        p.end();
        d += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    gmapQPainter[n] = dSecondes(d) / static_cast<double>(st.iterations());
}

void BM_SecteurDessin(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    CSecteurBanc b(n);
    if (!b.pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    Horloge::duration d{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        b.s->Draw();
        d += Horloge::now() - t0;
    }
    const double dT = dSecondes(d) / static_cast<double>(st.iterations());
    if (gmapQPainter[n] > 0) st.counters["ratio"] = dT / gmapQPainter[n];
}

}  // namespace

BENCHMARK(BM_SecteurQPainter)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecteurDessin)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
