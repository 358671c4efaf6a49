// A 100 x 100 surface (99 x 99 cells, 19,602 triangles) on a 600 x 400
// raster, two ways:
// 0 the same triangles, projected and sorted once beforehand, filled in the
//   same order and colours by a plain QPainter::drawPolygon loop on a QImage
//   (the reference);
// 1 the surface built from its 10,000 points (distinct values, height field,
//   two facets per cell) and drawn by the 3D engine through the painter's
//   raster back end (camera space, depth sort, Lambert shading per facet,
//   filling).
// The surface's row carries "ratio", its time over QPainter's (above 1:
// slower); the QPainter row runs first.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <chrono>
#include <cmath>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/bench/BancGraphe.h"
#include "charts/bench/BancMoteur3D.h"
#include "charts/3d/Facette.h"
#include "charts/3d/Surface.h"
#include "charts/3d/Univers3D.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 600, kHAUTEUR = 400, kN = 100;
double gdQPainter = 0;

void Remplit(CSurface& s) {
    s.Clear();
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j) {
            const double x = -0.5 + double(i) / (kN - 1), z = -0.5 + double(j) / (kN - 1);
            s.AddPoint(CPoint3D(x, 0.3 * std::sin(6 * x) * std::cos(4 * z), z));
        }
}

struct CScene {
    CSurface surface;
    CUnivers3D u;
    CCamera cam;
    CScene() {
        surface.m_clCouleurAltitude.AddCouleurAltitude(-0.3, 0xC00000);
        surface.m_clCouleurAltitude.AddCouleurAltitude(0.3, 0x0000C0);
        cam.Translation(CPoint3D(0, 0, 2.5));
        u.m_pclCamera = &cam;
        u.m_nOrigineX = kLARGEUR / 2, u.m_nOrigineY = kHAUTEUR / 2;
        u.m_dEchelleX = u.m_dEchelleY = 2;
        u.m_eModeRendu = 2, u.m_eAlgoEclairage = 1;
        u.SetSourceLumiere(CPoint3D(100, 100, 100));
        u.AjouteObjet(&surface);
    }
    void Oriente() {
        surface.RotationX(0.6);
        surface.RotationY(0.7);
    }
};

void BM_SurfaceQPainter(benchmark::State& st) {
    Services();
    CScene s;
    Remplit(s.surface);
    s.Oriente();
    s.u.PrepareRendu();
    const kvgrf_banc::CTriangles3D t = kvgrf_banc::TrianglesDe(s.u);
    gdQPainter = kvgrf_banc::dPeintQPainter(st, t, kLARGEUR, kHAUTEUR);
    st.counters["triangles"] = double(t.couleurs.size());
}

void BM_SurfaceMoteur3D(benchmark::State& st) {
    Services();
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kLARGEUR, kHAUTEUR);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    CScene s;
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        Remplit(s.surface);  // also resets the transform
        s.Oriente();
        s.u.Dessine(pi);
        dTotal += Horloge::now() - t0;
    }
    pi->Release();
    const double dT = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.counters["triangles"] = double(s.u.tabGetElemRendu().size());
    if (gdQPainter > 0) st.counters["ratio"] = dT / gdQPainter;
}

}  // namespace

BENCHMARK(BM_SurfaceQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceMoteur3D)->Unit(benchmark::kMillisecond);
