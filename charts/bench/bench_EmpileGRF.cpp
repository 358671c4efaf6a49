// The segments of a stacked bar chart of 1,000 categories by 5 series on a
// 3000 x 300 raster, two ways:
// 0 the same rectangles filled by a plain QPainter::fillRect loop on a QImage
//   (the reference);
// 1 the stacked bar drawer (CDessinHistoEmpile::vDessine) on a chart whose
//   axes are set as a drawing leaves them, through the painter's raster back
//   end (each segment a filled polygon with its outline).
// The drawer's row carries "ratio", its time over QPainter's (above 1:
// slower); the QPainter row runs first.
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
#include "charts/drawing/DessinHistoEmpile.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 3000, kHAUTEUR = 300, kSERIES = 5;
std::map<int64_t, double> gmapQPainter;

// Value of series s at category c, between 1 and 20 (a pile reaches 100 at most).
double dValeur(int s, int c) { return 1 + (c * 37 + s * 11) % 20; }

// Values 0 to 100 from y 290 up to y 10; n categories over the width.
void Axes(CGraphe2DAvecAxe* g, int n) {
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    x.dMin = 1, x.dMax = n, x.dPas = 1, x.dEchelle = double(kLARGEUR) / n, x.dOffset = -0.5 * x.dEchelle;
    CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dMin = 0, y.dMax = 100, y.dPas = 10, y.dEchelle = -2.8, y.dOffset = 290;
}

int nY(double v) { return int(std::floor(290 - 2.8 * v + 0.5)); }

void BM_PilesQPainter(benchmark::State& st) {
    Services();
    const int n = static_cast<int>(st.range(0));
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const double dLargeur = double(kLARGEUR) / n;
    const QColor couleurs[kSERIES] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255), QColor(128, 128, 0),
                                      QColor(0, 128, 128)};
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        for (int c = 1; c <= n; ++c) {
            const double x = (c - 1) * dLargeur;
            const int l = int(std::floor(x + 0.5)), r = int(std::floor(x + dLargeur + 0.5));
            double t = 0;
            for (int s = 1; s <= kSERIES; ++s) {
                const double v = dValeur(s, c);
                const int y0 = nY(t), y1 = nY(t + v);
                p.fillRect(l, y1, r - l, y0 - y1, couleurs[s - 1]);
                t += v;
            }
        }
        p.end();
        dTotal += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    gmapQPainter[n] = dSecondes(dTotal) / static_cast<double>(st.iterations());
}

void BM_PilesDessinateur(benchmark::State& st) {
    Services();
    const int n = static_cast<int>(st.range(0));
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kLARGEUR, kHAUTEUR);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(40));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    auto* d = static_cast<CDessinHistoEmpile*>(g->piGetDessin());
    for (int s = 1; s <= kSERIES; ++s)
        for (int c = 1; c <= n; ++c)
            g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, dValeur(s, c), 40);
    CParamGraphe& pa = g->clGetParamDessin();
    pa.stDivers.nProfondeur3D = 0;
    pa.stDivers.nEspacement = 0;
    pa.stDivers.bHorizontalCategorie = 1;  // upright piles, as the reference's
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

BENCHMARK(BM_PilesQPainter)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PilesDessinateur)->Arg(1000)->Unit(benchmark::kMillisecond);
