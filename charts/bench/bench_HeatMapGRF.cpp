// A heat map of 200 x 200 cells (one group of X, Y and Z series, 40,000
// categories) on an 800 x 800 raster, two ways:
// 0 the same cells (the rectangles and colours the drawer computes, taken
//   beforehand) filled by a plain QPainter::fillRect loop on a QImage (the
//   reference);
// 1 the heat-map drawer (CDessinHeatMap::vDessine: the group walk, each
//   cell's colour on the altitude scale, its rectangle) through the
//   painter's raster back end.
// The drawer's row carries "ratio", its time over QPainter's (above 1:
// slower); the QPainter row runs first.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <chrono>
#include <memory>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/bench/BancGraphe.h"
#include "charts/drawing/DessinHeatMap.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kCOTE = 800, kN = 200;
double gdQPainter = 0;

// A chart of kind 37 with the grid X, Y = 1 .. 200 and Z = (X * Y) mod 97,
// its axes set as a drawing leaves them (4 pixels a unit, y upwards).
struct CCarte {
    std::unique_ptr<Graphe> p{Graphe::s_pclNewGraphe(37)};
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    CDessinHeatMap* d = static_cast<CDessinHeatMap*>(g->piGetDessin());
    CCarte() {
        CData& cd = g->clGetData();
        IPaletteCouleurGraphe* pal = g->piGetPaletteCouleur(PROVENANCE_DESSIN);
        int c = 1;
        for (int y = 1; y <= kN; ++y)
            for (int x = 1; x <= kN; ++x, ++c) {
                cd.bSetValeur(pal, 1, c, x, 37);
                cd.bSetValeur(pal, 2, c, y, 37);
                cd.bSetValeur(pal, 3, c, (x * y) % 97, 37);
            }
        g->SetRectGraphe(tagRECT{0, 0, kCOTE, kCOTE});
        CAxe& ax = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        ax.dMin = 0, ax.dMax = kN, ax.dPas = 10, ax.dEchelle = double(kCOTE) / kN, ax.dOffset = 0;
        CAxe& ay = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        ay.dMin = 0, ay.dMax = kN, ay.dPas = 10, ay.dEchelle = -double(kCOTE) / kN, ay.dOffset = kCOTE;
        g->MiseAJourSens();
        g->CalculeCategoriesVisibles();
        d->vPrepareDessin(g);
    }
};

void BM_CellulesQPainter(benchmark::State& st) {
    Services();
    CCarte carte;
    struct SCellule {
        QRect r;
        QColor c;
    };
    std::vector<SCellule> tab;
    for (int c = 1; c <= kN * kN; ++c) {
        double x = 0, y = 0;
        carte.g->vbGetValeur(1, c, &x);
        carte.g->vbGetValeur(2, c, &y);
        const tagRECT r = CDessinHeatMap::s_rcCellule(carte.g, x, y);
        const uint32_t cr = carte.d->vcrGetCouleurDonneeHeatMap(carte.g, 1, c);
        tab.push_back({QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                       QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF)});
    }
    QImage image(kCOTE, kCOTE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        for (const SCellule& s : tab) p.fillRect(s.r, s.c);
        p.end();
        dTotal += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    gdQPainter = dSecondes(dTotal) / static_cast<double>(st.iterations());
}

void BM_CellulesDessinateur(benchmark::State& st) {
    Services();
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kCOTE, kCOTE);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    CCarte carte;
    carte.g->SetDestinationPeintre(pi);
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        carte.d->vDessine(carte.g);
        dTotal += Horloge::now() - t0;
    }
    carte.g->SetDestinationPeintre(nullptr);
    pi->Release();
    const double dT = dSecondes(dTotal) / static_cast<double>(st.iterations());
    if (gdQPainter > 0) st.counters["ratio"] = dT / gdQPainter;
}

}  // namespace

BENCHMARK(BM_CellulesQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellulesDessinateur)->Unit(benchmark::kMillisecond);
