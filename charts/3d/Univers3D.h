// The scene of the 3D engine: the objects of one chart, the camera in use,
// the light and the shading settings. A drawing rebuilds every object's
// geometry, carries its render elements into camera space, sorts them by
// depth and paints them back to front through the painter (no depth buffer,
// no clipping). Projection, depth keys and lighting are plain functions of
// the scene, usable without a painter.
#pragma once
#include <cstdint>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/3d/Base3D.h"
#include "charts/3d/BaseRendu3D.h"

class CFacette;
class IObjet3D;
class IPeintre;

class CUnivers3D {
public:
    CUnivers3D();
    CUnivers3D(const CUnivers3D&) = delete;
    CUnivers3D& operator=(const CUnivers3D&) = delete;
    // Destroys no object and no element.
    virtual ~CUnivers3D() = default;

    // Appends an object (not owned). A null object is refused: false.
    bool AjouteObjet(IObjet3D* piObjet);
    // Forgets every object without destroying it.
    void SupprimeObjets() { m_tabObjet.clear(); }
    int nGetNbObjets() const { return static_cast<int>(m_tabObjet.size()); }
    // Stores the light direction, divided by its length unless that is 0
    // (or not a finite number: then the light is zero and shades nothing).
    void SetSourceLumiere(const CPoint3D& p);
    const CPoint3D& clGetSourceLumiere() const { return m_clSourceLumiere; }

    // Builds, sorts and paints the render list.
    void Dessine(IPeintre* piPeintre);
    // The first two steps of Dessine without painting: the sorted render
    // list, valid until the objects rebuild their geometry.
    void PrepareRendu();
    const std::vector<CBaseRendu3D*>& tabGetElemRendu() const { return m_tabElemRendu; }

    // The screen point of a camera-space point. Coordinates are truncated
    // toward zero and kept within the module's pixel bound.
    CPoint2D clConvertitEcran(const CPoint3D& p) const;
    // A point of an object's coordinates carried into camera space, and its
    // screen point. A null object counts as one with the identity transform.
    CPoint3D clGetPos3D(const IObjet3D* piObjet, const CPoint3D& p) const;
    CPoint2D clGetPos2D(const IObjet3D* piObjet, const CPoint3D& p) const;
    CPoint3D clGetPos3D(const IObjet3D& clObjet, const CPoint3D& p) const { return clGetPos3D(&clObjet, p); }
    CPoint2D clGetPos2D(const IObjet3D& clObjet, const CPoint3D& p) const { return clGetPos2D(&clObjet, p); }
    // The world matrix of an object transform: with a camera, the object's
    // rotation followed by the camera's, and the object's translation minus
    // the camera's position; without, the transform itself.
    CMatrice clGetMatriceMonde(const CMatrice& clM) const;

    // Fills the vertex's world position (with translation unless
    // bDirectionSeule) and rotates its normal once per drawing.
    static void s_TransformeSommet(const CMatrice& clW, CSommet* pclSommet, int bDirectionSeule);

    // Shading (colours 0x00BBGGRR; only the HSL lightness changes).
    CCouleur crLambertFlat(const CFacette& clFacette, CCouleur clCouleur, IPeintre* piPeintre) const;
    CCouleur crGouraud(const CSommet& clSommet, CCouleur clCouleur, IPeintre* piPeintre) const;
    CCouleur crPhong(const CSommet& clSommet, CCouleur clCouleur, IPeintre* piPeintre) const;
    CCouleur crPhongFlat(const CFacette& clFacette, CCouleur clCouleur, IPeintre* piPeintre) const;

    int32_t m_nOrigineX = 0;
    int32_t m_nOrigineY = 0;
    CCamera m_clCamera;
    CCamera* m_pclCamera;
    int32_t m_eModeRendu = 2;      // 0 vertices only, 1 wire frame, 2 filled
    int32_t m_eAlgoEclairage = 1;  // 1 Lambert per facet, 2 Gouraud, 3 Phong per vertex, 4 Phong per facet
    double m_dAmbiant = 100;
    double m_dExposantSpeculaire = 32;
    double m_dCoefSpeculaire = 130;
    double m_dCoefDiffus = 0.5;
    double m_dEchelleY = 1;
    double m_dEchelleX = 1;
    int32_t m_nOptionStylo = 1;

private:
    void __CalculeFacettes();
    void __DessineFacettes(IPeintre* piPeintre);
    void __TrieFacettes();
    CCouleur __crCalculeLambert(const CPoint3D& n, CCouleur clCouleur, IPeintre* piPeintre) const;
    CCouleur __crCalculePhong(const CPoint3D& p, const CPoint3D& n, CCouleur clCouleur, IPeintre* piPeintre) const;

    std::vector<IObjet3D*> m_tabObjet;
    std::vector<CBaseRendu3D*> m_tabElemRendu;
    CPoint3D m_clSourceLumiere;
};
