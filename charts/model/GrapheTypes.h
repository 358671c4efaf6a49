// The classes of the chart kinds that Graphe::s_pclNewGraphe builds. Until
// their drawing code is written each is a plain chart with its kind and a
// Draw that paints nothing; a chart with axes records which drawer its kind
// takes.
#pragma once
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"

// ---- The 3D charts with axes (charts/model) and their drawers (charts/3d) ----
#include "charts/3d/DessinGrapheComposite3D.h"
#include "charts/model/Graphe3DAvecAxe.h"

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
