// The radar chart (chart kind 25): one axis per category from a common
// centre, the first pointing straight up and the others following clockwise
// at equal angles; each series is a closed polygon through its values, with
// a marker at every vertex. One value scale serves every axis, from the
// centre (the lowest graduation) to the tips (the highest), marked by ticks
// or by a polygonal grid; the graduation values stand along the first axis,
// the category labels at the tips. The hit test, tooltips and point
// information work from the vertices of the last drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/model/Graphe.h"

class CRadar : public Graphe {
public:
    // One vertex of the last drawing.
    struct STInfoPoint {
        int32_t x;
        int32_t y;
        int32_t nSerie;
        int32_t nCategorie;
        double dValeur;
    };
    static_assert(sizeof(STInfoPoint) == 24);

    CRadar() = default;
    ~CRadar() override = default;

    void Draw() override;
    void _vMiseAJourInfoXY(int x, int y, int) override;
    // The screen x (y) of a point of the last drawing: the vertex as drawn
    // (exact on the four straight axes); false without a value.
    bool _vbGetInfoPointSerieX(int nSerie, int nCategorie, CAny* pclSortie) override;
    bool _vbGetInfoPointSerieY(int nSerie, int nCategorie, CAny* pclSortie, int nProvenance) override;
    // Only the minimum of each axis: the centre's x (y).
    bool _vbGetBorneXAxe(int eAxe, int eBorne, CAny* pclSortie) override;
    bool _vbGetBorneYAxe(int eAxe, int eBorne, CAny* pclSortie) override;
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;

    // ---- The geometry of the last drawing ----
    int nGetRayon() const { return m_nRayon; }
    double dGetPasAngle() const { return m_dPasAngle; }
    int nGetNbAxes() const { return m_nNbAxes; }
    int nGetCentreX() const { return m_nCentreX; }
    int nGetCentreY() const { return m_nCentreY; }
    double dGetMinimum() const { return m_dMinimum; }
    double dGetMaximum() const { return m_dMaximum; }
    double dGetEchelle() const { return m_dEchelle; }
    double dGetPas() const { return m_dPas; }
    int nGetPremiereGraduation() const { return m_nPremiereGraduation; }
    int nGetDerniereGraduation() const { return m_nDerniereGraduation; }
    const std::vector<STInfoPoint>& tabGetPoints() const { return m_tabPoints; }

private:
    bool __bCalculeVariables();
    void __AjusteRayon();
    bool __bDessineAxes();
    void __DessineGraduations();
    void __DessineQuadrillage();
    void __DessineTexteGraduations();
    void __DessineDonnees();
    void __DessineSerie(int nSerie);
    // The exact-angle correction of a point on an axis.
    void __AjusteCoordonnees(double dAngle, double& x, double& y) const;
    double __dConvertitVersEcran(double dValeur) const;
    // The corrected point at distance r on the axis of angle a (degrees).
    void __PointSurAxe(double dAngle, double r, double& x, double& y) const;
    // The angle in degrees of the axis of category i (1 to n).
    double __dAngleAxe(int i) const { return (i - 1) * m_dPasAngle - 90.0; }
    // The value of a series at a category; false without one (a value that
    // is not a finite number is none).
    bool __bValeur(int nSerie, int nCategorie, double* pd) const;
    // The vertex of a point as drawn; false without a value.
    bool __bPositionPoint(int nSerie, int nCategorie, double& x, double& y) const;

    int32_t m_nRayon = 0;
    double m_dPasAngle = 0;
    int32_t m_nNbAxes = 0;
    int32_t m_nCentreX = 0;
    int32_t m_nCentreY = 0;
    double m_dMinimum = 0;
    double m_dMaximum = 0;
    double m_dEchelle = 0;
    double m_dPas = 0;
    int32_t m_nPremiereGraduation = 0;
    int32_t m_nDerniereGraduation = 0;
    std::vector<STInfoPoint> m_tabPoints;
    // The rectangle of the drawing in progress.
    tagRECT m_rcRadar = {0, 0, 0, 0};
    // The series and category of the last tooltip.
    int32_t m_nSerieBulle = -1;
    int32_t m_nCategorieBulle = -1;
};
