// Waterfall bars (series of kind 35 in a mixed chart): each category's bar
// starts where the running total stood and ends where the category's value
// brings it; total categories show the running total from 0, subtotal
// categories the sum of their section. The bars are computed with the value
// bounds (every drawing computes the bounds first) and read by the drawing,
// the labels, the hit test and the pixel positions.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/drawing/DessinHistogramme.h"

class CDessinWaterfall : public CDessinHistogramme {
public:
    // The colour kind of a bar.
    enum ETypeCategorieWaterfall : int32_t {
        WATERFALL_TOTAL = 1,     // the first category's bar and total bars
        WATERFALL_SOUS_TOTAL = 2,
        WATERFALL_HAUSSE = 3,
        WATERFALL_AUTRE = 4,
    };
    struct STBarreCategorie {
        double dBas = 0;   // the bar's start (value units)
        double dHaut = 0;  // its end
        int32_t eType = 0;
        int32_t bNegatif = 0;  // a subtotal whose section sums below 0
    };

    // Value axis: rebuilds the bars (with the values of the current
    // animation step) and answers the bounds of the final values; (0, 0)
    // without any category.
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    // The category axis stands at the value axis's minimum.
    double vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    void vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) override;
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;
    // The point's colour, else the colour of the bar's kind, else unset.
    uint32_t vcrGetCouleurCategorieWaterfall(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie) override;

    // Identity.
    int veGetTypeGraphique() override { return 35; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 1; }
    bool vbBarresSuperposees() override { return true; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 1; }

    void DessineBarreWaterfall(CGraphe2DAvecAxe* pclGraphe, int nCategorie, double x, uint32_t crCouleur,
                               uint32_t crBordure, uint8_t nOpacite);

    // The bar of a category; false for a category the last computation did
    // not cover (never grows the array).
    bool bGetBarre(int nCategorie, STBarreCategorie& st) const;
    // The value a bar stands for: the category's value, a subtotal's
    // section sum, a total's running total.
    double dValeurBarre(const CGraphe2DAvecAxe* pclGraphe, int nCategorie, const STBarreCategorie& st) const;
    int nGetNbBarres() const { return static_cast<int>(m_tabBarres.size()); }

private:
    // The bars from the chart's values; the smallest and largest end.
    STBornesDouble __stCalculeBarres(CGraphe2DAvecAxe* pclGraphe);

    // One bar per category from m_nPremiereCategorie on.
    std::vector<STBarreCategorie> m_tabBarres;
    int m_nPremiereCategorie = 0;
};
