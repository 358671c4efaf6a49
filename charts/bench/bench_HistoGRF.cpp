// The bars of a bar chart of n categories by 3 series (n = 1,000 and
// 10,000) on a 3000 x 300 raster, two ways:
// 0 the same rectangles filled by a plain QPainter::fillRect loop on a QImage
//   (the reference);
// 1 the bar drawer (CDessinHistogramme::vDessine) on a chart whose axes are
//   set as a drawing leaves them, through the painter's raster back end
//   (bars of 1 and 0.1 pixel: no pixel inside their outline, so aligned
//   fills of the outline's colour, cut to what later bars leave showing).
// The drawer's row carries "ratio", its time over QPainter's for the same n
// (above 1: slower); the QPainter rows run first.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/bench/BancGraphe.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 3000, kHAUTEUR = 300, kSERIES = 3;
std::map<int64_t, double> gmapQPainter;

// Value of series s at category c, between 1 and 100.
double dValeur(int s, int c) { return 1 + (c * 37 + s * 11) % 100; }

// Values 0 to 100 from y 290 up to y 10; n categories over the width.
void Axes(CGraphe2DAvecAxe* g, int n) {
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    x.dMin = 1, x.dMax = n, x.dPas = 1, x.dEchelle = double(kLARGEUR) / n, x.dOffset = -0.5 * x.dEchelle;
    CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dMin = 0, y.dMax = 100, y.dPas = 10, y.dEchelle = -2.8, y.dOffset = 290;
}

void BM_BarresQPainter(benchmark::State& st) {
    Services();
    const int n = static_cast<int>(st.range(0));
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const double dLargeur = double(kLARGEUR) / n / kSERIES;
    const QColor couleurs[kSERIES] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        for (int c = 1; c <= n; ++c)
            for (int s = 1; s <= kSERIES; ++s) {
                const double x = (c - 1) * double(kLARGEUR) / n + (s - 1) * dLargeur;
                const int l = int(std::floor(x + 0.5)), r = int(std::floor(x + dLargeur + 0.5));
                const int t = int(std::floor(290 - 2.8 * dValeur(s, c) + 0.5));
                p.fillRect(l, t, r - l, 290 - t, couleurs[s - 1]);
            }
        p.end();
        dTotal += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    gmapQPainter[n] = dSecondes(dTotal) / static_cast<double>(st.iterations());
}

void BM_BarresDessinateur(benchmark::State& st) {
    Services();
    const int n = static_cast<int>(st.range(0));
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kLARGEUR, kHAUTEUR);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(4));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    auto* d = static_cast<CDessinHistogramme*>(g->piGetDessin());
    for (int s = 1; s <= kSERIES; ++s)
        for (int c = 1; c <= n; ++c)
            g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, dValeur(s, c), 4);
    g->clGetParamDessin().stDivers.nProfondeur3D = 0;
    g->SetDestinationPeintre(pi);
    g->SetRectGraphe(tagRECT{0, 10, kLARGEUR, 290});
    Axes(g, n);
    g->MiseAJourSens();
    g->CalculeCategoriesVisibles();
    d->vAjusteParams(g);
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        d->vDessine(g);
        dTotal += Horloge::now() - t0;
    }
    g->SetDestinationPeintre(nullptr);
    pi->Release();
    const double dT = dSecondes(dTotal) / static_cast<double>(st.iterations());
    if (gmapQPainter[n] > 0) st.counters["ratio"] = dT / gmapQPainter[n];
}

}  // namespace

BENCHMARK(BM_BarresQPainter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarresDessinateur)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
