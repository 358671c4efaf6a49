// The drawers of the 3D charts with axes (kinds 34 and 38). The composite,
// which the chart factory hands to every such chart, keeps one sub-drawer
// per kind of 3D series it finds: CDessinGrapheSurface for the triplets of
// kind 34 (all feeding one surface), CDessinGrapheNuage3D for those of kind
// 38 (one point cloud per triplet). A 3D series is a triplet of consecutive
// chart series: X, Y and Z values, one point per category; data Z is the
// height.
#pragma once
#include <map>
#include <vector>

#include "base/objects/AddRefRelease.h"
#include "charts/3d/DessinGrapheAvecAxe3D.h"
#include "charts/3d/NuagePoint3D.h"
#include "charts/3d/Objet3D.h"
#include "charts/3d/Surface.h"

class Graphe;

// The X series of each well-formed triplet of a kind, in order: a series of
// the kind followed by two more of the same kind.
std::vector<int> tabTripletsGraphe3D(const Graphe& clGraphe, int eType);

class CDessinGrapheComposite3D : public CImplInterfaceAddRefRelease<IDessinGrapheAvecAxe3D, CAddRefRelease> {
public:
    CDessinGrapheComposite3D() = default;
    ~CDessinGrapheComposite3D() override;

    // Whether the kind is one a sub-drawer exists for (34 or 38).
    static bool s_bTypeValidePourComposite3D(int eType);

    IObjet3D* vpiGetObjetContenu() override { return &m_clContenu; }
    void vRenduContenu(CGraphe3DAvecAxe* pclGraphe) override;
    void vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& stBornes) override;
    void vInitRendu(CGraphe3DAvecAxe* pclGraphe) override;
    int vnGetPasSerie(const CGraphe3DAvecAxe* pclGraphe, int nSerie) override;
    int veGetTypeGraphique() override { return -1; }
    void vGetInfoXY(CGraphe3DAvecAxe* pclGraphe, const CPoint2D& pt, int nSerie, CGrapheInfoXY& clInfo) override;
    bool vbUpdateToolTip(CGraphe3DAvecAxe* pclGraphe, CTString* psTexte) override;

    int nGetNbSousGraphe() const { return static_cast<int>(m_tabSousGraphe.size()); }
    // Sub-drawer i; null past the end (the array does not grow).
    IDessinGrapheAvecAxe3D* piGetSousGraphe(int i) const;

private:
    void __ConstruitSousGraphes(const CGraphe3DAvecAxe* pclGraphe);
    void __LibereSousGraphes();
    IDessinGrapheAvecAxe3D* __pclGetSousGraphe(int eType) const;
    static IDessinGrapheAvecAxe3D* __piCreeSousGraphe(int eType);

    std::vector<IDessinGrapheAvecAxe3D*> m_tabSousGraphe;
    CObjetComposite3D m_clContenu;
};

class CDessinGrapheNuage3D : public CImplInterfaceAddRefRelease<IDessinGrapheAvecAxe3D, CAddRefRelease> {
public:
    struct STInfoPointNuage3D {
        int32_t nSerie = -1;
        int32_t nCategorie = -1;
        double dZ = 0;  // depth in the scene
        int32_t nXEcran = 0;
        int32_t nYEcran = 0;
        CPoint3D ptValeur;  // the data X, Y and Z
    };

    CDessinGrapheNuage3D() = default;
    ~CDessinGrapheNuage3D() override;

    IObjet3D* vpiGetObjetContenu() override { return &m_clContenu; }
    void vRenduContenu(CGraphe3DAvecAxe* pclGraphe) override;
    void vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& stBornes) override;
    void vInitRendu(CGraphe3DAvecAxe*) override { _Clear(); }
    int vnGetPasSerie(const CGraphe3DAvecAxe*, int) override { return 3; }
    int veGetTypeGraphique() override { return 38; }
    void vGetInfoXY(CGraphe3DAvecAxe* pclGraphe, const CPoint2D& pt, int nSerie, CGrapheInfoXY& clInfo) override;
    bool vbUpdateToolTip(CGraphe3DAvecAxe* pclGraphe, CTString* psTexte) override;

    // The cloud of the triplet of X series s, or null.
    CNuagePoint3D* pclGetNuageExistant(int nSerie) const;
    const std::vector<STInfoPointNuage3D>& tabGetInfoPoint() const { return m_tabInfoPoint; }

private:
    CNuagePoint3D* _pclGetNuage(int nSerie);
    void _ConfigureProjectionSerie(CGraphe3DAvecAxe* pclGraphe, int nSerie);
    void _ConstruitInfoPoint(CGraphe3DAvecAxe* pclGraphe);
    void _Clear();

    std::map<int, CNuagePoint3D*> m_tabNuage;
    CObjetComposite3D m_clContenu;
    std::vector<STInfoPointNuage3D> m_tabInfoPoint;
    int m_nSerieBulle = -1;
    int m_nCategorieBulle = -1;
};

class CDessinGrapheSurface : public CImplInterfaceAddRefRelease<IDessinGrapheAvecAxe3D, CAddRefRelease> {
public:
    IObjet3D* vpiGetObjetContenu() override { return &m_clSurface; }
    // Feeds the surface; a grid above the cell bound draws no surface and
    // leaves the chart's pending code 60004.
    void vRenduContenu(CGraphe3DAvecAxe* pclGraphe) override;
    void vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& stBornes) override;
    void vInitRendu(CGraphe3DAvecAxe* pclGraphe) override;
    int vnGetPasSerie(const CGraphe3DAvecAxe*, int) override { return 3; }
    int veGetTypeGraphique() override { return 34; }
    void vGetInfoXY(CGraphe3DAvecAxe*, const CPoint2D&, int, CGrapheInfoXY&) override {}
    bool vbUpdateToolTip(CGraphe3DAvecAxe*, CTString*) override { return false; }

    CSurface& clGetSurface() { return m_clSurface; }

private:
    CSurface m_clSurface;
};
