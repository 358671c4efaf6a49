// The classes of the chart kinds that Graphe::s_pclNewGraphe builds. Until
// their drawing code is written each is a plain chart with its kind and a
// Draw that paints nothing; a chart with axes records which drawer its kind
// takes.
#pragma once
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"

class CGraphe3DAvecAxe : public Graphe {
public:
    explicit CGraphe3DAvecAxe(eDessinGraphe eDessin) : m_eDessin(eDessin) {}
    void Draw() override {}
    eDessinGraphe eGetDessin() const { return m_eDessin; }

private:
    eDessinGraphe m_eDessin;
};

// ---- Pies and donuts (charts/pie) ----
#include "charts/pie/Secteur.h"

// ---- The 3D pie (charts/pie) ----
#include "charts/pie/Secteur3D.h"

// ---- The radar (charts/drawing) and the funnel (charts/shapes) ----
#include "charts/drawing/Radar.h"
#include "charts/shapes/Entonnoir.h"

// ---- The pyramid (charts/shapes) ----
#include "charts/shapes/Pyramide.h"

// ---- The multi-level pie (charts/pie) ----
#include "charts/pie/SecteurMultiniveau.h"
