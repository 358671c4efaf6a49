// The line chart (kind 2) and area chart (kind 24) drawer: each series of
// the kind is drawn as runs of points through a CSpline (straight or
// smoothed, per series), the area chart filling each run down to the value
// 0 of its axis, with the series' marker on every drawn point. The points
// come from the category iterator the chart hands out (simple, or the
// down-sampler over long ranges). Hit tests find the series whose value is
// nearest the pointer at the pointed category.
#pragma once
#include "charts/drawing/DessinGrapheAvecAxe.h"

class CDessinGrapheCourbe : public CDessinGrapheAvecAxeXDiscret {
public:
    // bAire: non-zero for the area chart.
    explicit CDessinGrapheCourbe(int bAire) : m_bAire(bAire) {}
    ~CDessinGrapheCourbe() override = default;

    // First and last category to draw: the visible range widened by two
    // categories on each side (within the chart's categories).
    STBornesEntier vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) override;
    // 0: points on the category graduations.
    int veGetPositionnementValeurs(CGraphe2DAvecAxe*) override { return 0; }
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    bool vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) override;
    bool vbAfficheZeroOrdonnees(CGraphe2DAvecAxe*) override { return false; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 0; }
    bool vbBarresSuperposees() override { return false; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 1; }
    int veGetTypeGraphique() override { return m_bAire ? 24 : 2; }
    // The legend symbol: a horizontal segment (line) or a rising diagonal
    // over its filled triangle (area), and a marker.
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;

    // The category at an X value (-1 on a time scale when none is near).
    static int s_nCalculeCategorieDepuisXGraphe(double x, CGraphe2DAvecAxe* pclGraphe);
    // The hit test at X value x, value yM on the main axis and yS on the
    // secondary one.
    bool __bMiseAJourInfoXYCourbe(CGraphe2DAvecAxe* pclGraphe, double x, double yM, double yS,
                                  CGrapheInfoXY& clInfo);
    // The number of points worth drawing for series nSerie on the plot.
    int __nGetNbPointOptimalPourDessin(const CGraphe2DAvecAxe* pclGraphe, int nSerie);

    bool bEstAire() const { return m_bAire != 0; }

private:
    int32_t m_bAire;
};
