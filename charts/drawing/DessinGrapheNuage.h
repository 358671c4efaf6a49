// The scatter (kind 5) and bubble (kind 32) drawers: the horizontal axis
// carries values, not categories. A drawn series is a group of consecutive
// data series: X then Y for the scatter (series step 2), X, Y then Z (the
// bubble size) for bubbles (step 3). At each category the values of the
// group make one point; a group has a point only where all its series have
// a value that is a finite number (not a number and infinities are skipped
// and never drawn). Category numbers only pair the values.
//
// Both axes are graduated as value axes and always show 0.
#pragma once
#include <cstdint>

#include "charts/drawing/DessinGrapheAvecAxe.h"

struct tagPOINT;

class CDessinGrapheNuage : public CDessinGrapheAvecAxeBase {
public:
    CDessinGrapheNuage() = default;
    ~CDessinGrapheNuage() override = default;

    // Axis 1: (X minimum, X maximum); axis 0: (Y minimum, Y maximum), each
    // widened to hold 0; other axes (0, 0). Stored and returned.
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    int veGetPositionnementValeurs(CGraphe2DAvecAxe*) override { return 0; }
    // Groups forwards, categories of the drawn range in order: the marker of
    // every point, the joining line of each run (a missing point breaks it).
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) const override;
    int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe*, eGRAPHEAXE) override { return 0; }
    // The nearest point, when it lies within half a step of both axes.
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    bool vbValeursXY(CGraphe2DAvecAxe*) override { return true; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 0; }
    bool vbBarresSuperposees() override { return false; }
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 2; }
    int veGetTypeGraphique() override { return 5; }

    // The screen point of group nSerie (a drawn position) at nCategorie;
    // false (user error 60023 into pclErreur when given) without X or Y.
    bool _bGetInfoPointSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, tagPOINT* ppt,
                             CXError* pclErreur) const;
    // The tooltip of a point: the chart's scatter tooltip text (text 6)
    // with its markers replaced, else "[%X%]\n[%Y%]" and the series and
    // category labels on lines of their own.
    void _FormateBulleNuage(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double dX, double dY,
                            CTString* psTexte) const;

    double dGetMinX() const { return m_dMinX; }
    double dGetMinY() const { return m_dMinY; }
    double dGetMaxX() const { return m_dMaxX; }
    double dGetMaxY() const { return m_dMaxY; }

private:
    double m_dMinX = 0;
    double m_dMinY = 0;
    double m_dMaxX = 0;
    double m_dMaxY = 0;
};

class CDessinGrapheBulle : public CDessinGrapheAvecAxeBase {
public:
    CDessinGrapheBulle() = default;
    ~CDessinGrapheBulle() override = default;

    // The X and Y bounds (with 0) widened by the largest bubble's radius in
    // axis units: always at the upper end, at the lower end only when the
    // smallest value lies within one radius of zero or below it. Reads the
    // final values (no animation step meanwhile).
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    int veGetPositionnementValeurs(CGraphe2DAvecAxe*) override { return 0; }
    // Z bounds and maximum radius, then every bubble with its labels. When
    // no size is positive (Z maximum 0) no bubble is drawn and none is hit.
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) const override;
    int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe*, eGRAPHEAXE) override { return 0; }
    // The first bubble (last groups first) whose centre lies within its
    // radius of the pointer.
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    bool vbDessineAxeSurDonnees(CGraphe2DAvecAxe*) override { return false; }
    bool vbValeursXY(CGraphe2DAvecAxe*) override { return true; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 0; }
    bool vbBarresSuperposees() override { return false; }
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 3; }
    int veGetTypeGraphique() override { return 32; }
    // One bubble of the series' colour centred in the rectangle.
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;
    // A size series: false (the chart interpolates); an X or Y series: true
    // (value unchanged) when the data keeps no old value at the category.
    bool vbCalculeValeurAnim(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                             double* pdValeur) const override;

    bool _bGetInfoPointSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, tagPOINT* ppt,
                             CXError* pclErreur) const;
    // The bubble tooltip: the chart's bubble tooltip text (text 11), else
    // "([%X%];[%Y%]): [%Z%]" and the labels; X and Y through the axis mask
    // (text 9), Z through the value mask (text 7).
    static void s_FormateBulleGrapheBulle(const Graphe* pclGraphe, int nSerie, int nCategorie, double dX, double dY,
                                          double dZ, CTString* psTexte);

    // Rmax = percentage / 100 x min(width, height) of the final rectangle / 10.
    double __dCalculeRayonMaxBulle(const CGraphe2DAvecAxe* pclGraphe) const;
    // The radius of a bubble of size z by the chart's bubble-size mode (1
    // areas, 2 volumes, other radii); 0 when the Z maximum is not positive
    // or z is not a finite number.
    double __dCalculeRayonBulle(const CGraphe2DAvecAxe* pclGraphe, double dZ) const;
    void __CalculeBorneZ(CGraphe2DAvecAxe* pclGraphe);
    void __DessineBulle(CGraphe2DAvecAxe* pclGraphe, double dRayon, const CPoint2D& ptCentre, uint32_t crCouleur,
                        uint8_t nOpacite);

    double dGetMinX() const { return m_dMinX; }
    double dGetMinY() const { return m_dMinY; }
    double dGetMaxX() const { return m_dMaxX; }
    double dGetMaxY() const { return m_dMaxY; }
    double dGetMinZ() const { return m_dMinZ; }
    double dGetMaxZ() const { return m_dMaxZ; }
    double dGetRayonMax() const { return m_dRayonMax; }

private:
    double m_dMinX = 0;
    double m_dMinY = 0;
    double m_dMaxX = 0;
    double m_dMaxY = 0;
    double m_dMinZ = 0;
    double m_dMaxZ = 0;
    double m_dRayonMax = 0;
};
