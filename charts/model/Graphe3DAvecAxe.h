// The chart of the 3D kinds with three axes (34 surface, 38 3D scatter): it
// fits the data range into the unit cube centred on the origin (scene x
// from data X, scene y, the height, from data Z, scene z from data Y),
// chooses a graduation step per axis, draws the graduation texts and axis
// titles at the projected positions of its three grid planes and hands the
// scene to the 3D engine. What depends on the kind is asked of its drawer.
#pragma once
#include "charts/3d/DessinGrapheAvecAxe3D.h"
#include "charts/3d/PlanQuadrille.h"
#include "charts/3d/VisuGraphe3D.h"
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"  // eDessinGraphe

struct tagRECT;

// The mean depth of four points.
double dGetZMoyen(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d);

class CGraphe3DAvecAxe : public Graphe {
public:
    // Takes the caller's reference on the drawer (null draws axes only).
    explicit CGraphe3DAvecAxe(IDessinGrapheAvecAxe3D* piDessin);
    ~CGraphe3DAvecAxe() override;

    void Draw() override;
    // The drawer family the factory gave this chart.
    eDessinGraphe eGetDessin() const { return DESSIN_COMPOSITE_3D; }
    IDessinGrapheAvecAxe3D* piGetDessin() const { return m_piDessin; }

    // The scene point of a data point (X, Y, Z).
    CPoint3D clCalculeCoordonneesReelles(const CPoint3D& p) const;
    // Scales, offsets and steps, in the order X, Y, Z.
    void GetEchelleGraphe(double& dX, double& dY, double& dZ) const;
    void GetPositionGraphe(double& dX, double& dY, double& dZ) const;
    void GetPasGraphe(double& dX, double& dY, double& dZ) const;
    void GetOrigineXReelle(double* pdMin, double* pdMax) const override;
    void GetOrigineYReelle(double* pdMin, double* pdMax) const override;
    void GetOrigineZReelle(double* pdMin, double* pdMax) const override;
    // The scene coordinate of each grid plane (by the side it stands on).
    double dGetPosYPlanXZCoordonneesReelles() const;
    double dGetPosZPlanXYCoordonneesReelles() const;
    double dGetPosXPlanYZCoordonneesReelles() const;

    bool vbEstMultiType() const override { return true; }
    bool vbIsTracking() const override { return m_clVisu.bEnDeplacementSouris(); }
    // A click in the 3D view: the point under it becomes the clicked point
    // (the scatter's single projection follows it).
    void vOnClicVisuGraphe3D(const CPoint2D& pt);
    IObjet3D* vpiGetObjetVisuGraphe3D() const override;
    void _vMiseAJourInfoXY(int x, int y, int nFiltreSerie) override;
    int vnGetPasSerie(int nSerie) const override;
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;
    // A point of a 3D chart has no 2D position.
    bool _vbGetInfoPointSerieX(int, int, CAny*) override { return false; }
    bool _vbGetInfoPointSerieY(int, int, CAny*, int) override { return false; }

    // The scene, its planes (0 the XY plane, 1 the XZ plane, 2 the YZ plane)
    // and the clicked point of the last drawing.
    CVisuGraphe3D& clGetVisu() { return m_clVisu; }
    const CUnivers3D& clGetUnivers() const { return m_clVisu.m_clUnivers; }
    CPlanQuadrille& clGetPlan(int i) { return i == 0 ? m_clPlanXY : i == 1 ? m_clPlanXZ : m_clPlanYZ; }
    CGrapheInfoXY& clGetInfoClic() { return m_clInfoClic; }
    const CGrapheInfoXY& clGetInfoClic() const { return m_clInfoClic; }
    // The graduation counts (X, Z, Y) of the last drawing: the numbers of
    // values walked per axis.
    double dGetNbGraduationX() const { return m_dNbGradX; }
    double dGetNbGraduationY() const { return m_dNbGradY; }
    double dGetNbGraduationZ() const { return m_dNbGradZ; }

    // At most this many graduation texts are walked per axis (a step far
    // below its range would otherwise walk without end).
    static constexpr int NB_GRADUATIONS_MAX = 1000;

private:
    void _InitParam();
    void _CalculeBornesGraphe();
    void _CalculeGraduations(const tagRECT& rc);
    void _CalculeEncombrementTexte(tagRECT* prc);
    void _DessineGraduations();
    void _DessineTitreAxe();
    void _ConstruitLibelleGraduation(int eAxe, double dValeur, const CGrapheMasqueAuto* pclMasque, CTString& sTexte);
    // The values walked for the graduation texts of an axis.
    std::vector<double> __tabValeursX() const;
    std::vector<double> __tabValeursY() const;
    std::vector<double> __tabValeursZ() const;

    CVisuGraphe3D m_clVisu;
    CPlanQuadrille m_clPlanXY{CPlanQuadrille::PLAN_Y};
    CPlanQuadrille m_clPlanXZ{CPlanQuadrille::PLAN_Z};
    CPlanQuadrille m_clPlanYZ{CPlanQuadrille::PLAN_X};
    double m_dMinX = 0, m_dMaxX = 0, m_dMinY = 0, m_dMaxY = 0, m_dMinZ = 0, m_dMaxZ = 0;
    double m_dEchelleX = 0, m_dEchelleY = 0, m_dEchelleZ = 0;
    double m_dPositionX = 0, m_dPositionY = 0, m_dPositionZ = 0;
    double m_dPasX = 0, m_dPasY = 0, m_dPasZ = 0;
    double m_dNbGradX = 0, m_dNbGradZ = 0, m_dNbGradY = 0;
    int32_t m_nBandeX = 0, m_nBandeY = 0, m_nBandeZ = 0;
    CGrapheInfoXY m_clInfoClic{this};
    IDessinGrapheAvecAxe3D* m_piDessin = nullptr;
};
