// What the 3D benchmarks compare with: the triangles of a scene prepared for
// drawing, in its painting order with their flat-shaded colours, painted by a
// plain QPainter loop on a QImage of the same size.
#pragma once

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <vector>

#include "charts/3d/Facette.h"
#include "charts/3d/Univers3D.h"
#include "charts/bench/BancGraphe.h"

namespace kvgrf_banc {

struct CTriangles3D {
    std::vector<QPoint> pts;  // three per triangle
    std::vector<QColor> couleurs;
};

// The scene's facets as screen triangles (PrepareRendu already run).
inline CTriangles3D TrianglesDe(CUnivers3D& u) {
    CTriangles3D t;
    for (CBaseRendu3D* p : u.tabGetElemRendu()) {
        auto* f = static_cast<CFacette*>(p);
        for (const CSommet* v : {f->m_pclSommet0, f->m_pclSommet1, f->m_pclSommet2}) {
            const CPoint2D e = u.clConvertitEcran(v->m_clPositionMonde);
            t.pts.emplace_back(e.x, e.y);
        }
        const unsigned c = u.crLambertFlat(*f, f->m_clCouleurFacette, nullptr).nGetValeur();
        t.couleurs.emplace_back(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    return t;
}

// Paints the triangles at every iteration; the seconds of one painting.
inline double dPeintQPainter(benchmark::State& st, const CTriangles3D& t, int nLargeur, int nHauteur) {
    QImage image(nLargeur, nHauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        for (size_t i = 0; i < t.couleurs.size(); ++i) {
            p.setBrush(t.couleurs[i]);
            p.drawPolygon(&t.pts[3 * i], 3);
        }
        p.end();
        dTotal += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    return st.iterations() ? dSecondes(dTotal) / static_cast<double>(st.iterations()) : 0;
}

}  // namespace kvgrf_banc
