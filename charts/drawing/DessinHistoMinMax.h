// Min-max bars (series of kind 8 in a mixed chart): in each category one
// floating bar from a minimum to a maximum taken from two consecutive series
// (the first series of the kind and the one after it). Bar width and
// spacing are the bar chart drawer's, with one bar per category.
#pragma once
#include "charts/drawing/DessinHistogramme.h"

class CDessinHistoMinMax : public CDessinHistogramme {
public:
    // Value axis: the data's smallest and largest values (0 not added);
    // (0, 0) when the largest is below the smallest.
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    // The category axis stands at the value axis's minimum.
    double vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    // The minimum's label beyond the bar's lower end, the maximum's beyond
    // its upper end.
    void vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) override;
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;
    // The middle of the bar.
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;

    // Identity.
    int veGetTypeGraphique() override { return 8; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 1; }
    bool vbBarresSuperposees() override { return true; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 2; }

    // The bar of the category at x: nothing when a value is missing or the
    // minimum is above the maximum.
    void DessineBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double x, uint32_t crCouleur,
                      uint32_t crBordure);
    // Both labels of one bar (ends in pixels along the value axis).
    void DessineValeur(CGraphe2DAvecAxe* pclGraphe, IPolice* piPolice, int nFinMin, int nFinMax, int nPosition,
                       const wchar_t* pszMin, const wchar_t* pszMax);
};
