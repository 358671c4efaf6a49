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

// Until the 3D pie is drawn in 3D, its kinds (and the pies the
// drawing entry switches to them) are drawn as the flat pie: a 3D donut as
// a donut, the others as pies or half pies with their flat relief.
class CSecteur3D : public CSecteur {
public:
    CSecteur3D(int nParam1, int nParam2)
        : CSecteur(nParam1 < 0 ? 0 : nParam1, nParam2), m_nParam1(nParam1), m_nParam2(nParam2) {}
    int nGetParam1() const { return m_nParam1; }
    int nGetParam2() const { return m_nParam2; }

private:
    int m_nParam1;
    int m_nParam2;
};

// ---- The radar (charts/drawing) and the funnel (charts/shapes) ----
#include "charts/drawing/Radar.h"
#include "charts/shapes/Entonnoir.h"

class CGraphePyramide : public Graphe {
public:
    void Draw() override {}
};

// ---- The multi-level pie (charts/pie) ----
#include "charts/pie/SecteurMultiniveau.h"
