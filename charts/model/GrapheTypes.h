// The classes of the chart kinds that Graphe::s_pclNewGraphe builds. Until
// their drawing code is written each is a plain chart with its kind and a
// Draw that paints nothing; a chart with axes records which drawer its kind
// takes.
#pragma once
#include "charts/model/Graphe.h"

// The drawer that a 2D or 3D chart with axes takes.
enum eDessinGraphe : int {
    DESSIN_COMPOSITE = 0,     // CDessinGrapheComposite
    DESSIN_HISTOGRAMME = 1,   // CDessinHistogramme
    DESSIN_HISTO_EMPILE = 2,  // CDessinHistoEmpile
    DESSIN_BULLE = 3,         // CDessinGrapheBulle
    DESSIN_HEATMAP = 4,       // CDessinHeatMap
    DESSIN_COURBE = 5,        // CDessinGrapheCourbe (0)
    DESSIN_COMPOSITE_3D = 6,  // CDessinGrapheComposite3D
};

class CGraphe2DAvecAxe : public Graphe {
public:
    explicit CGraphe2DAvecAxe(eDessinGraphe eDessin) : m_eDessin(eDessin) {}
    void Draw() override {}
    CGraphe2DAvecAxe* vpclCastToGraphe2DAvecAxe() override { return this; }
    const CGraphe2DAvecAxe* vpclCastToGraphe2DAvecAxe() const override { return this; }
    eDessinGraphe eGetDessin() const { return m_eDessin; }
    // ---- The composite drawer mixes the kinds of its series ----
    bool vbEstMultiType() const override { return m_eDessin == DESSIN_COMPOSITE; }

    // The graduation step (1, 2 or 5 times a power of ten, or 10 times with
    // bAutoriseDix) for a range shown over nLongueurPixels with at least
    // nMinPixels between graduations: range 0 gives 1, otherwise
    // s_dCalcPas2(nLongueurPixels / range, ...).
    static double s_dCalcPas(double dPlage, int nMinPixels, int nLongueurPixels, int bPasEntiers, int bAutoriseDix,
                             const wchar_t* pszMasque);
    // The same from a scale in pixels per unit. A mask without decimals
    // forces whole steps (rounded up). A scale or pixel count that is not
    // positive and finite gives 1; a step past the largest double gives the
    // largest double.
    static double s_dCalcPas2(double dEchelle, double dMinPixels, int bPasEntiers, int bAutoriseDix,
                              const wchar_t* pszMasque);

private:
    eDessinGraphe m_eDessin;
};

class CGraphe3DAvecAxe : public Graphe {
public:
    explicit CGraphe3DAvecAxe(eDessinGraphe eDessin) : m_eDessin(eDessin) {}
    void Draw() override {}
    eDessinGraphe eGetDessin() const { return m_eDessin; }

private:
    eDessinGraphe m_eDessin;
};

// Pies and doughnuts: the two construction values.
class CSecteur : public Graphe {
public:
    CSecteur(int nParam1, int nParam2) : m_nParam1(nParam1), m_nParam2(nParam2) {}
    void Draw() override {}
    int nGetParam1() const { return m_nParam1; }
    int nGetParam2() const { return m_nParam2; }

private:
    int m_nParam1;
    int m_nParam2;
};

class CSecteur3D : public Graphe {
public:
    CSecteur3D(int nParam1, int nParam2) : m_nParam1(nParam1), m_nParam2(nParam2) {}
    void Draw() override {}
    int nGetParam1() const { return m_nParam1; }
    int nGetParam2() const { return m_nParam2; }

private:
    int m_nParam1;
    int m_nParam2;
};

class CRadar : public Graphe {
public:
    void Draw() override {}
};

class CEntonnoir : public Graphe {
public:
    void Draw() override {}
};

class CGraphePyramide : public Graphe {
public:
    void Draw() override {}
};

class CSecteurMultiniveau : public Graphe {
public:
    void Draw() override {}
};
