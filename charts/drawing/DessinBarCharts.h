// Stock-price drawers. Each category holds four values from four
// consecutive series, in the order low, high, open, close. CDessinBarCharts
// (series of kind 7) draws a line from low to high with a tick to the left
// at the open value and one to the right at the close value;
// CDessinChandelier (kind 6) draws a candlestick: a body between open and
// close and shadows to low and high. Only the first item (the first series
// of the kind and the three after it) is drawn; items sit at fixed fractions
// of a category (no bar width or spacing).
#pragma once
#include "charts/drawing/DessinHistogramme.h"

class CDessinBarCharts : public CDessinGrapheAvecBarres {
public:
    // Value axis: the data's smallest and largest values; (0, 0) when the
    // largest is below the smallest.
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    // The category axis stands at the value axis's minimum.
    double vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    // A hit between low and high (within half a vertical step), whatever
    // the order of the four values.
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    // The stock tooltip of the hit item.
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;

    // Identity.
    int veGetTypeGraphique() override { return 7; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 0; }
    bool vbBarresSuperposees() override { return true; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 4; }

    // One category's item.
    virtual void _vDessineBarCharts(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, uint32_t crCouleur,
                                    uint32_t crBordure);

protected:
    // The four values of the item at category c (low, high, open, close),
    // true when all four exist.
    static bool _s_bValeurs(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double ad[4]);
    // Drawn only when low <= open, close <= high.
    static bool _s_bOrdonnees(const double ad[4]);
    // Screen positions along the category axis: centre, left and right end.
    static bool _s_bPositionsX(const CGraphe2DAvecAxe* pclGraphe, int nCategorie, int& x, int& nGauche, int& nDroite);
};

class CDessinChandelier : public CDessinBarCharts {
public:
    int veGetTypeGraphique() override { return 6; }
    // Body in the chart's rising colour (element 7) when open <= close,
    // else in the item colour; shadows in relief on a chart with depth.
    void _vDessineBarCharts(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, uint32_t crCouleur,
                            uint32_t crBordure) override;
};

// The tooltip refresh of the stock-style items (stock bars, candlesticks,
// min-max bars): false when the hit item is the last tooltip's; otherwise
// the stock tooltip of the hit record's values (min, max, then open and
// close when bOuvertureFermeture, else 0 and 0) and true.
bool bMiseAJourBulleBourse(const CDessinGrapheAvecBarres& clDessin, CGraphe2DAvecAxe* pclGraphe, CTString* psTexte,
                           bool bOuvertureFermeture);
