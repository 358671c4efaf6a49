// The heat-map drawer (kind 37): a grid of cells on two value axes. A drawn
// series is a group of three consecutive data series, X (column), Y (row)
// and Z (the value that sets the cell's colour); each category where the
// three have values gives one cell, reaching one unit from (X, Y) towards
// zero. Cells take the colour of Z on a colour scale by altitude (the
// chart's or the first series', else green - yellow - red over the Z
// range), labels only when they fit, and the legend shows the scale as a
// series of graduated squares.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/strings/Tstring.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/model/CouleurAltitude.h"

class CDessinHeatMap : public CDessinGrapheAvecAxeBase {
public:
    CDessinHeatMap() = default;
    ~CDessinHeatMap() override;

    // Recomputes the Z bounds, the colour scale and the legend.
    void vPrepareDessin(CGraphe2DAvecAxe* pclGraphe) override;
    // Axis 1 the X bounds, axis 0 the Y bounds, each including 0.
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    // Whole steps of at least 1 on both axes.
    STPas vstCalculePas(CGraphe2DAvecAxe* pclGraphe) override;
    // Whole-number graduation bounds: graduations 0 to n.
    STBornesEntier vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe,
                                               STBornesDouble& stBornes) override;
    int veGetPositionnementValeurs(CGraphe2DAvecAxe*) override { return 0; }
    STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) const override;
    // No label at 0; the chart's own label of the value, else the value.
    void vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int nNiveau,
                             const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) override;
    int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe*, eGRAPHEAXE) override { return 1; }
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    // The cell under the pointer, last groups and last categories first.
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    // Refused: user error 60029 into pclErreur when given.
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    int vnGetTailleGraduationDefaut(CGraphe2DAvecAxe*, Graphe::CGrapheMasqueAuto&) override { return 1000; }
    int vnGetNbItemLegende(const CGraphe2DAvecAxe*) override { return m_nNbItemLegende; }
    int vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    const wchar_t* vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    bool vbLegendeValeur(CGraphe2DAvecAxe*) override { return true; }
    // Graduation texts in the middle of the cells.
    double vdOffsetTexteGraduation(CGraphe2DAvecAxe*, double dValeur, eGRAPHEAXE, int) override;
    bool vbValeursXY(CGraphe2DAvecAxe*) override { return true; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 0; }
    bool vbBarresSuperposees() override { return false; }
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 3; }
    int veGetTypeGraphique() override { return 37; }
    // One legend square in the colour of its item's value.
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;
    // The scale colour of the Z value of group s at category c; 0xFBADC0DE
    // without value or colour.
    uint32_t vcrGetCouleurDonneeHeatMap(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie) override;

    void _CalculeBorneZ(CGraphe2DAvecAxe* pclGraphe);
    void _ResetLegende(CGraphe2DAvecAxe* pclGraphe);
    // The value of legend item n (numbered from 1).
    double _dGetGraduationLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) const;
    void _FormateBulleHeatMap(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double dX, double dY,
                              double dZ, CTString* psTexte) const;
    // The cell of (X, Y) on the screen, normalised (left <= right, top <= bottom).
    static tagRECT s_rcCellule(const CGraphe2DAvecAxe* pclGraphe, double dX, double dY);

    double dGetMinZ() const { return m_dMinZ; }
    double dGetMaxZ() const { return m_dMaxZ; }
    double dGetPasLegende() const { return m_dPasLegende; }
    const CCouleurAltitude& clGetEchelle() const { return m_clEchelle; }

private:
    double m_dMinX = 0;
    double m_dMinY = 0;
    double m_dMaxX = 0;
    double m_dMaxY = 0;
    double m_dMinZ = 0;
    double m_dMaxZ = 0;
    CCouleurAltitude m_clEchelle;
    // The texts handed out since the last preparation (their addresses stay valid).
    std::vector<std::unique_ptr<CTString>> m_tabTexteLegende;
    int32_t m_nNbItemLegende = 0;
    double m_dPasLegende = 0;
};
