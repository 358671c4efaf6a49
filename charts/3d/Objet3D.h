// 3D objects: what a chart hands to the scene. An object has its own
// transform and, when asked, rebuilds a set of shared vertices and a list of
// render elements (facets, lines, points, contours, proxy lines), which it
// owns. CObjet3D holds them and offers the building operations of every
// concrete shape; CObjetComposite3D groups sub-objects under one transform;
// CCube and CSphere are two simple shapes.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/gdi/Couleur.h"
#include "charts/3d/Base3D.h"
#include "charts/3d/BaseRendu3D.h"
#include "charts/3d/Trait3D.h"

class IObjet3D {
public:
    virtual ~IObjet3D() = default;
    // Rebuilds the vertices and the render elements.
    virtual void vCalculeGeometrie() = 0;
    virtual const CMatrice& clGetMatriceObjet() const = 0;
    virtual int vnGetNbElemRendu() const = 0;
    // Element i and, in pMatrice, null or a transform proper to it; null
    // past the end (or for a negative index).
    virtual CBaseRendu3D* vpclGetElemRendu(int i, const CMatrice*& pMatrice) = 0;
    virtual void vRotationX(double a) = 0;
    virtual void vRotationY(double a) = 0;
    virtual void vRotationZ(double a) = 0;
    virtual void vTranslation(const CPoint3D& p) = 0;
    virtual void vMiseALEchelle(double sx, double sy, double sz) = 0;
    virtual void vComposeTransforme(const CMatrice& clX) = 0;
};

// The shared vertices found by position: same exact hash and equal within
// 1e-5 (both rules of CPoint3D), value the vertex's index.
class CTHashTableSommet {
public:
    // The index of a stored vertex at that position, or -1.
    int nCherche(const std::vector<CSommet*>& tabSommet, const CSommet& cle) const;
    void Ajoute(const CSommet& cle, int nIndice) { m_map.emplace(cle.m_clPosition.nGetHash(), nIndice); }
    void Vide() { m_map.clear(); }

private:
    std::unordered_multimap<uint32_t, int> m_map{1021};
};

class CObjet3D : public CBase3D, public IObjet3D {
public:
    CObjet3D();
    CObjet3D(const CObjet3D&) = delete;
    CObjet3D& operator=(const CObjet3D&) = delete;
    ~CObjet3D() override;

    int vnGetNbElemRendu() const override { return static_cast<int>(m_tabElemRendu.size()); }
    CBaseRendu3D* vpclGetElemRendu(int i, const CMatrice*& pMatrice) override;
    const CMatrice& clGetMatriceObjet() const override { return m_clMatrice; }
    void vRotationX(double a) override { RotationX(a); }
    void vRotationY(double a) override { RotationY(a); }
    void vRotationZ(double a) override { RotationZ(a); }
    void vTranslation(const CPoint3D& p) override { Translation(p); }
    void vMiseALEchelle(double sx, double sy, double sz) override { MiseALEchelle(sx, sy, sz); }
    void vComposeTransforme(const CMatrice& clX) override { ComposeTransforme(clX); }

    int nGetNbSommets() const { return static_cast<int>(m_tabSommet.size()); }
    CSommet* pclGetSommet(int i) const { return m_tabSommet[i]; }

protected:
    // Deletes every element and every vertex and empties the lists.
    void NettoieObjet();
    // The shared vertex for v: by caller index, else by position among the
    // indexed vertices, else a new one (indexed and hashed only with an index
    // of 0 or more).
    CSommet* __pclAjouteSommet(const CSommet& v, int nIndice);
    void __AjouteIndice(int nIndice, int nSommet);
    void _AjouteFacette(CCouleur clCouleur, uint8_t nOpacite, const CSommet& a, const CSommet& b, const CSommet& c,
                        int ia, int ib, int ic, CBaseRendu3D::ETypeCalculZMonde eTypeZ);
    // One facet (t[k], t[k+1], t[k+2]) for each k in [nDebut, nFin - 2).
    void _AjouteTriangleStrip(const std::vector<CSommet>& tab, CCouleur clCouleur, uint8_t nOpacite, int nDebut,
                              int nFin, int bIndices);
    void _AjouteTrait(const CSommet& a, const CSommet& b, CCouleur clCouleur, uint8_t nOpacite, int nPriorite,
                      double dZ, int nEpaisseur, CBaseRendu3D::ETypeCalculZMonde eTypeZ, int eTypeStylo);
    void _AjoutePointSimple(const CSommet& v, CCouleur clCouleur, uint8_t nOpacite, int eTypePoint, int nTaille);
    void _AjouteArc(const std::vector<CPoint3D>& tabPoints, CCouleur clCouleur, uint8_t nOpacite);
    void _AjouteContour(const std::vector<CPoint3D>& tabPoints, CCouleur clCouleur, uint8_t nOpacite);
    void __AjouteProxyTrait(const CSommet& clReference, CProxyTrait3D::EAlgoDessin eAlgo, const CSommet& a1,
                            const CSommet& a2, const CSommet& b1, const CSommet& b2, CCouleur clCouleur,
                            uint8_t nOpacite, int nPriorite);
    // One proxy line per pair of matching segments of the two arcs (the
    // shorter arc bounds the pairs).
    void _AjouteArcsContour(const CSommet& clReference, CProxyTrait3D::EAlgoDessin eAlgo,
                            const std::vector<CPoint3D>& tabArc1, const std::vector<CPoint3D>& tabArc2,
                            CCouleur clCouleur, uint8_t nOpacite);

    CTHashTableSommet m_clHashSommet;
    std::vector<CSommet*> m_tabSommet;
    std::vector<CBaseRendu3D*> m_tabElemRendu;
    std::vector<int> m_tabIndice;
};

class CObjetComposite3D : public CObjet3D {
public:
    // Appends the sub-object (not owned; null refused) and composes the
    // composite's current transform onto it.
    void AjouteSousObjet(IObjet3D* piObjet);
    // The identity again and no sub-object (none destroyed).
    void SupprimeTout();
    int nGetNbSousObjets() const { return static_cast<int>(m_tabSousObjet.size()); }
    // Sub-object i; past the end the first one (null when there is none).
    IObjet3D* piGetSousObjetAt(long i) const;

    void vCalculeGeometrie() override;
    int vnGetNbElemRendu() const override;
    CBaseRendu3D* vpclGetElemRendu(int i, const CMatrice*& pMatrice) override;
    void vRotationX(double a) override;
    void vRotationY(double a) override;
    void vRotationZ(double a) override;
    void vTranslation(const CPoint3D& p) override;
    void vMiseALEchelle(double sx, double sy, double sz) override;
    void vComposeTransforme(const CMatrice& clX) override;

private:
    std::vector<IObjet3D*> m_tabSousObjet;
};

// An open box over the cube [-0.5, 0.5]^3 (its face z = 0.5 is not built).
class CCube : public CObjet3D {
public:
    void vCalculeGeometrie() override;
};

// A sphere centred at (0, 0, -2) of the given radius, in 32 bands, each
// covered twice by two strips of a full turn.
class CSphere : public CObjet3D {
public:
    explicit CSphere(double dRayon) : m_dRayon(dRayon) {}
    void vCalculeGeometrie() override;

    double m_dRayon;
    int32_t m_nNbTranche = 32;
};
