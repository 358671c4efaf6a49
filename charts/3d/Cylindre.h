// The slices of the 3D pie: a sector of a cylinder (CCylindre) and a portion
// of a thick ring (CPortionDonut, a sector with a hole). Each turns its
// radius, height, angles, explosion, colour, opacity, visible sides and
// bevel into triangle strips of facets and into outline lines (the edges of
// its sides and the silhouette of its curved walls), answers where the
// slice's label goes and whether a screen point falls on the slice.
//
// Angles run from the +z axis towards the +x axis: the point at radius rho,
// height h and angle a is (cx + rho sin a, cy + h, cz + rho cos a).
#pragma once
#include <cstdint>
#include <vector>

#include "base/gdi/Rectangle2D.h"
#include "charts/3d/Objet3D.h"

class CUnivers3D;

class CCylindre : public CObjet3D {
public:
    CCylindre() = default;

    // The label anchor on the top face: on the rim with bBord, else at half
    // the radius less dRetrait.
    virtual void vGetPosLibelle(CPoint3D& p, int bBord, double dRetrait);
    // Builds the facets and the outline (adds to what an earlier build made).
    void vCalculeGeometrie() override;
    // Whether a screen point falls in the fan of the slice's middle-height
    // arc around its centre.
    virtual bool vbContientPoint(CUnivers3D* pclUnivers, const CPoint2D& pt) const;

    // The centre after explosion and the radius, computed once.
    void _CalculeCentre() const;
    // The middle-height centre, start and end rim points.
    void _GetBornesArcMilieu(CPoint3D& c, CPoint3D& d, CPoint3D& f) const;
    // The outline arcs at step dPas (empty when dPas is not above 0).
    void _GetPointsArcBas(std::vector<CPoint3D>& t, double dPas) const;
    void _GetPointsArcMilieu(std::vector<CPoint3D>& t, double dPas) const;
    void _GetPointsArcHaut(std::vector<CPoint3D>& t, double dPas) const;
    void _GetPointsArcBasInterne(std::vector<CPoint3D>& t, double dPas) const;
    void _GetPointsArcMilieuInterne(std::vector<CPoint3D>& t, double dPas) const;
    void _GetPointsArcHautInterne(std::vector<CPoint3D>& t, double dPas) const;
    // Strict point-in-triangle test on integer points (an edge is outside).
    static bool __bPointDansTriangle(const CPoint2D& A, const CPoint2D& B, const CPoint2D& C, const CPoint2D& P);

    // The bevel amount b.
    double dChanfrein() const;
    // The hole radius (0 for a cylinder).
    virtual double dRayonTrou() const { return 0; }
    const CPoint3D& clGetCentre() const {
        _CalculeCentre();
        return m_clCentre;
    }
    double dGetRayon() const {
        _CalculeCentre();
        return m_dRayon;
    }

    CPoint3D m_clOrigine = CPoint3D(0, 0, -2);
    mutable CPoint3D m_clCentre;
    mutable double m_dRayon = 0;
    double m_dHauteur = 0.3;
    double m_dDiametre = 0.8;
    double m_dAngleDepart = 0;
    double m_dAngleBalayage = 4.7123889803850005;
    CCouleur m_clCouleurPortion = CCouleur(0xFF0000);
    int32_t m_bChanfrein = 1;
    int32_t m_nNbSegment = 60;
    int32_t m_bCoteDebut = 1;
    int32_t m_bCoteFin = 1;
    uint8_t m_nOpacitePortion = 255;
    int32_t m_nExcentrage = 0;
    double m_dRatioChanfrein = 0.2;
    int32_t m_bFaceInferieure = 1;
    int32_t m_nDiviseurContour = 500;
    int32_t m_nPrioriteTrait = 0;
    mutable int32_t m_bCacheEcranValide = 0;
    mutable CPoint2D m_clCentreEcran;
    mutable CPoint2D m_clDebutEcran;
    mutable CPoint2D m_clFinEcran;

protected:
    // The point at radius rho, height h and angle a around the centre.
    CPoint3D P(double dRho, double h, double a) const;
    // The segment count used (at least 2) and angle i of the wall arcs.
    int nSegments() const;
    double dAngle(int i) const;
    // An arc of the given radius and height; bFinProche: the end point is
    // left out when within 0.001 of the previous point.
    void _Arc(std::vector<CPoint3D>& t, double dPas, double dRho, double h, bool bFinProche) const;
    static void _AddQuad(std::vector<CSommet>& t, int s, const CPoint3D& A, const CPoint3D& B, const CPoint3D& Cq);
    // The strips of a wall of 2N positions from s, split in ten when the
    // sweep lies strictly between pi/8 and a full turn.
    void _AjouteMur(const std::vector<CSommet>& t, int s, int n2N);
    void _CalculeGeometrieContour();

private:
    void __AjouteTraitsExtremite(const CPoint3D& bas, const CPoint3D& haut, const CPoint3D& milieu, int bCote);
};

class CPortionDonut : public CCylindre {
public:
    // dRatioTrou: the hole's radius is dRatioTrou / 2 in the object's units.
    explicit CPortionDonut(double dRatioTrou) : m_dRatioTrou(dRatioTrou) {}

    void vGetPosLibelle(CPoint3D& p, int bBord, double dRetrait) override;
    void vCalculeGeometrie() override;
    double dRayonTrou() const override { return m_dRatioTrou / 2; }

    double m_dRatioTrou;

private:
    void _CalculeGeometrieContourDonut();
    void __AjouteTraitsExtremite(const CPoint3D& iBas, const CPoint3D& oBas, const CPoint3D& iHaut,
                                 const CPoint3D& oHaut, const CPoint3D& iMilieu, const CPoint3D& oMilieu, int bCote);
};
