// A line chart of N points per series (N = 1,000, 10,000 and 100,000; 1 and
// 10 series) on a 2000 x 400 raster, in these ways:
// 0 the same points drawn by a plain QPainter::drawPolyline per series on a
//   QImage of the same size (the reference, run first);
// 1 the curve drawer (CDessinGrapheCourbe::vDessine) through the painter's
//   raster back end with down-sampling off: every point, one line call per
//   segment;
// 2 the same with down-sampling on (the chart's default): the sampler keeps
//   about one point per pixel column of the plot, its cache cleared before
//   each drawing as a drawing of the chart does;
// 3 with down-sampling and smoothing on (20 segments per kept interval);
// 4 smoothing on without down-sampling, for 1 series up to 10,000 points.
// Every drawer row carries "ratio", its time over the polyline's for the
// same N and series count (above 1: slower). No markers are drawn.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/bench/BancGraphe.h"
#include "charts/drawing/DessinCourbe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 2000, kHAUTEUR = 400;
std::map<std::pair<int64_t, int64_t>, double> gmapPolyligne;

// Value of series s at category c, between 0 and 100: a wave with noise.
double dValeur(int s, int c) { return 50 + 35 * std::sin(c * 0.01 + s) + ((c * 7919 + s * 31) % 29) - 14; }

// Categories 1 to n over the width, values 0 to 100 from y 390 up to y 10.
int nX(int c, int n) { return int(std::floor(-0.5 * kLARGEUR / n + c * double(kLARGEUR) / n + 0.5)); }
int nY(double v) { return int(std::floor(390 - 3.8 * v + 0.5)); }

void BM_PolyligneQPainter(benchmark::State& st) {
    Services();
    const int n = static_cast<int>(st.range(0));
    const int nSeries = static_cast<int>(st.range(1));
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    std::vector<QPolygon> polys;
    polys.assign(size_t(nSeries), QPolygon(n));
    for (int s = 1; s <= nSeries; ++s)
        for (int c = 1; c <= n; ++c) polys[size_t(s - 1)].setPoint(c - 1, nX(c, n), nY(dValeur(s, c)));
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (int s = 0; s < nSeries; ++s) {
            p.setPen(QPen(QColor::fromHsv(s * 36, 255, 200), 1));
            p.drawPolyline(polys[size_t(s)]);
        }
        p.end();
        dTotal += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    gmapPolyligne[{n, nSeries}] = dSecondes(dTotal) / static_cast<double>(st.iterations());
}

// The drawer on a chart whose axes are set as a drawing leaves them.
void Courbe(benchmark::State& st, bool bEchantillonnage, bool bLissage) {
    Services();
    const int n = static_cast<int>(st.range(0));
    const int nSeries = static_cast<int>(st.range(1));
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kLARGEUR, kHAUTEUR);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    auto* d = new CDessinGrapheCourbe(0);
    std::unique_ptr<Graphe> p(new CGraphe2DAvecAxe(d, DESSIN_COURBE));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    for (int s = 1; s <= nSeries; ++s)
        for (int c = 1; c <= n; ++c)
            g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, dValeur(s, c), 2);
    CParamGraphe& prm = g->clGetParamDessin();
    prm.stDivers.eType = 2;
    prm.stDivers.nProfondeur3D = 0;
    prm.stDivers.nTaillePt = 0;  // no markers
    prm.stDivers.bLissage = bLissage ? 1 : 0;
    prm.bEchantillonnage = bEchantillonnage ? 1 : 0;
    g->SetDestinationPeintre(pi);
    g->SetRectGraphe(tagRECT{0, 10, kLARGEUR, 390});
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    x.dMin = 1, x.dMax = n, x.dPas = 1, x.dEchelle = double(kLARGEUR) / n, x.dOffset = -0.5 * x.dEchelle;
    CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dMin = 0, y.dMax = 100, y.dPas = 10, y.dEchelle = -3.8, y.dOffset = 390;
    g->SetOriginePourTest(CPoint2D(0, 390), CPoint2D(kLARGEUR, 390));
    g->MiseAJourSens();
    g->CalculeCategoriesVisibles();
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        g->ViderCacheEchantillons();
        d->vDessine(g);
        dTotal += Horloge::now() - t0;
    }
    g->SetDestinationPeintre(nullptr);
    pi->Release();
    const double dT = dSecondes(dTotal) / static_cast<double>(st.iterations());
    const double dRef = gmapPolyligne[{n, nSeries}];
    if (dRef > 0) st.counters["ratio"] = dT / dRef;
}

void BM_CourbeToutPoint(benchmark::State& st) { Courbe(st, false, false); }
void BM_CourbeEchantillonnee(benchmark::State& st) { Courbe(st, true, false); }
void BM_CourbeEchantillonneeLissee(benchmark::State& st) { Courbe(st, true, true); }
void BM_CourbeLisseeToutPoint(benchmark::State& st) { Courbe(st, false, true); }

void Tailles(benchmark::internal::Benchmark* b) {
    for (const int nSeries : {1, 10})
        for (const int n : {1000, 10000, 100000}) b->Args({n, nSeries});
}

}  // namespace

BENCHMARK(BM_PolyligneQPainter)->Apply(Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourbeToutPoint)->Apply(Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourbeEchantillonnee)->Apply(Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourbeEchantillonneeLissee)->Apply(Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourbeLisseeToutPoint)->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);
