// A 3D scene of 10,000 facets (a wavy sheet of 50 x 100 squares, two
// triangles each) on a 600 x 400 raster, two ways:
// 0 the same triangles, projected and sorted once beforehand, filled in the
//   same order and colours by a plain QPainter::drawPolygon loop on a QImage
//   (the reference);
// 1 the scene drawn by CUnivers3D::Dessine through the painter's raster
//   back end: geometry rebuilt, carried into camera space, sorted by depth,
//   shaded (Lambert per facet) and filled.
// The engine's row carries "ratio", its time over QPainter's (above 1:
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
#include "charts/3d/Objet3D.h"
#include "charts/3d/Univers3D.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 600, kHAUTEUR = 400, kNX = 100, kNZ = 50;
double gdQPainter = 0;

// The sheet: x in [-1, 1], z in [-1, 1], y a wave; 2 x 50 x 100 facets.
class CNappe : public CObjet3D {
public:
    void vCalculeGeometrie() override {
        NettoieObjet();
        auto P = [](int i, int k) {
            const double x = -1 + 2.0 * i / kNX, z = -1 + 2.0 * k / kNZ;
            return CSommet(CPoint3D(x, 0.15 * std::sin(3 * x) * std::cos(2 * z), z));
        };
        for (int k = 0; k < kNZ; ++k)
            for (int i = 0; i < kNX; ++i) {
                const CCouleur c(((i * 5) & 0xFF) | (((k * 7) & 0xFF) << 8) | 0x400000);
                const int n = k * (kNX + 1) + i;
                _AjouteFacette(c, 255, P(i, k), P(i + 1, k), P(i, k + 1), n, n + 1, n + kNX + 1,
                               CBaseRendu3D::ZMONDE_2);
                _AjouteFacette(c, 255, P(i + 1, k), P(i + 1, k + 1), P(i, k + 1), n + 1, n + kNX + 2, n + kNX + 1,
                               CBaseRendu3D::ZMONDE_2);
            }
    }
};

struct CScene {
    CNappe nappe;
    CUnivers3D u;
    CCamera cam;
    CScene() {
        nappe.RotationX(-0.5);
        cam.Translation(CPoint3D(0, 0, 3));
        u.m_pclCamera = &cam;
        u.m_nOrigineX = kLARGEUR / 2, u.m_nOrigineY = kHAUTEUR / 2;
        u.m_dEchelleX = u.m_dEchelleY = 1.5;
        u.m_eModeRendu = 2, u.m_eAlgoEclairage = 1;
        u.AjouteObjet(&nappe);
    }
};

void BM_FacettesQPainter(benchmark::State& st) {
    Services();
    CScene s;
    s.u.PrepareRendu();
    const kvgrf_banc::CTriangles3D t = kvgrf_banc::TrianglesDe(s.u);
    gdQPainter = kvgrf_banc::dPeintQPainter(st, t, kLARGEUR, kHAUTEUR);
    st.counters["facettes"] = double(t.couleurs.size());
}

void BM_FacettesMoteur3D(benchmark::State& st) {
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
        s.u.Dessine(pi);
        dTotal += Horloge::now() - t0;
    }
    pi->Release();
    const double dT = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.counters["facettes"] = double(s.u.tabGetElemRendu().size());
    if (gdQPainter > 0) st.counters["ratio"] = dT / gdQPainter;
}

}  // namespace

BENCHMARK(BM_FacettesQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacettesMoteur3D)->Unit(benchmark::kMillisecond);
