// Stacked bars: in each category the values of every series of kind 9 are
// piled into one bar, one segment per series. The drawer of chart kinds 28
// (horizontal stacked bars) and 40, and of the series of kind 9 in a mixed
// chart. Kind 40 in secondary-axis modes 2 and 3 keeps two piles per
// category: the series of the main axis and those of the secondary axis.
//
// A pile grows away from 0: its first non-zero value sets its direction and
// every later value is added with the sign of the running total (a value of
// the other sign is negated first). Bar width, spacing and the aggregated
// walk over the categories are those of the bar chart drawer.
#pragma once
#include <vector>

#include "charts/drawing/DessinHistogramme.h"

class CDessinHistoEmpile : public CDessinHistogramme {
public:
    // Bounds of the value axis: the smallest and largest pile totals of the
    // final values (0 always inside; (0, 0) without any value).
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    // Segment labels centred on their segments, the pile totals beyond them.
    void vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) override;
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    // The middle of the series' segment.
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    // The chart's plain square in the bar colour.
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;
    const wchar_t* vcszGetFormatBulleCategorieDefaut(const CGraphe2DAvecAxe*) const override {
        return L"[%CATEGORIE%] - [%VALEUR%]";
    }
    // The signed height of the category's pile (both piles together).
    double vdGetValeurGlobaleCategorie(CGraphe2DAvecAxe* pclGraphe, int nCategorie) override;

    // Identity: one bar per category.
    int veGetTypeGraphique() override { return 9; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 1; }
    bool vbBarresSuperposees() override { return true; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 1; }

    // The segments of the series from index i of the list onwards in the
    // category under the iterator, x the bar's start; the piles' totals so
    // far are given. Segments farther from the viewer are painted first.
    void DessineSerie(CGraphe2DAvecAxe* pclGraphe, const std::vector<int>& anSeries, size_t i,
                      IIterateurCategorie* piIterateur, double x, double dTotal, double dTotalSecondaire);
    // A segment label centred on (position, value) in axis terms.
    void DessineValeur(CGraphe2DAvecAxe* pclGraphe, IPolice* piPolice, int nPosition, int nValeur,
                       const wchar_t* pszTexte);
    // Whether a label anchor (axis terms, pixels) lies within the bounds
    // the user fixed.
    bool __bValeurVisible(CGraphe2DAvecAxe* pclGraphe, double x, double y);

    // The value added to a pile whose running total is dTotal: negated
    // when its sign is opposite to a non-zero total.
    static double s_dValeurDansPile(double dTotal, double v);
};
