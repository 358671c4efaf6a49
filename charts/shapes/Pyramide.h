// The pyramid chart (chart kind 39): the values of one series as horizontal
// sections of a square pyramid, the first category at the base and the last
// at the apex, with section heights (mode 0) or section volumes (mode 1)
// proportional to the values. The pyramid is one 3D object of triangular
// facets rendered by the charts' 3D engine; the section texts are written
// afterwards at the projected positions of their anchors, nearest first,
// a section whose text block would overlap an earlier one getting none.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/3d/Objet3D.h"
#include "charts/3d/VisuGraphe3D.h"
#include "charts/model/Graphe.h"

// The pyramid object: in its own coordinates it fills the unit cube centred
// on the origin, the base the square of side 1 at y = -0.5, the apex
// (0, 0.5, 0). At position t along the height (0 base, 1 apex) its section
// is the square of half-side 0.5 (1 - t).
class CPyramideSectionnee : public CObjet3D {
public:
    struct STDefinitionSection {
        CCouleur crCouleur{0};
        uint8_t nOpacite = 255;
        double dDebut = 0;   // start along the height (0 the base)
        double dFin = 1;     // end along the height
        int32_t nCategorie = 0;  // 0-based category index
        CPoint3D ptTexte;    // anchor of the texts, set when the geometry is built
        double dZ = 0;       // z of the anchor in the scene, for sorting
    };

    CPyramideSectionnee() = default;
    ~CPyramideSectionnee() override;

    // No section, the identity transform, no facet.
    void Clear();
    void AjouteSection(const STDefinitionSection& st) { m_tabSection.push_back(st); }
    // Picks the face that carries the texts: the base edge whose midpoint
    // lies nearest to the viewer (largest scene z; the first wins ties).
    void CalculeFaceAffichageTexte(const CUnivers3D& clUnivers);
    // The sections with their anchors' scene z, nearest (largest z) first.
    void ConstruitTableauSectionTrieZ(const CUnivers3D& clUnivers, std::vector<STDefinitionSection>& tabSortie) const;
    void vCalculeGeometrie() override;

    int nGetNbSection() const { return static_cast<int>(m_tabSection.size()); }
    const STDefinitionSection& stGetSection(int i) const { return m_tabSection[static_cast<size_t>(i)]; }
    double dGetFaceTexteX() const { return m_dFaceTexteX; }
    double dGetFaceTexteZ() const { return m_dFaceTexteZ; }
    // The facets built by the last geometry (each triangle one element).
    int nGetNbFacette() const { return vnGetNbElemRendu(); }

private:
    void _DessineSection(STDefinitionSection& st);
    void _DessinePlanXZ(const CPoint3D& ptCentre, double dCote, CCouleur cr, uint8_t nOpacite, int n);
    void _DessinePlanCoteX(const CPoint3D& A, const CPoint3D& B, double dLongueurA, double dLongueurB, CCouleur cr,
                           uint8_t nOpacite, int n);
    void _DessinePlanCoteZ(const CPoint3D& A, const CPoint3D& B, double dLongueurA, double dLongueurB, CCouleur cr,
                           uint8_t nOpacite, int n);
    void _Triangle(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, CCouleur cr, uint8_t nOpacite, int eType);

    std::vector<STDefinitionSection> m_tabSection;
    double m_dFaceTexteX = 0;
    double m_dFaceTexteZ = 0;
};

class CGraphePyramide : public Graphe {
public:
    // Layout modes (shared with the funnel).
    enum : int32_t { MODE_HAUTEUR = 0, MODE_VOLUME = 1 };

    CGraphePyramide() = default;
    ~CGraphePyramide() override;

    uint32_t _vcrGetCouleurSerie(int nCategorie) const override;
    void Draw() override;
    void vOnEveryMessage() override { m_clVisu.OnEveryMessage(0, 0, 0, nullptr, nullptr); }
    IObjet3D* vpiGetObjetVisuGraphe3D() const override {
        return const_cast<CPyramideSectionnee*>(&m_clPyramide);
    }
    bool vbIsTracking() const override { return m_clVisu.bEnDeplacementSouris(); }
    void _vMiseAJourInfoXY(int x, int y, int) override;
    // Refused without an error.
    bool _vbGetInfoPointSerieX(int, int, CAny*) override { return false; }
    bool _vbGetInfoPointSerieY(int, int, CAny*, int) override { return false; }
    bool vbGrapheAUneSerie() const override { return true; }
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;
    int _vnGetNbItemLegende() override;
    const wchar_t* _vpzGetItemLegende(int nItem) override;

    // ---- Settings of the pyramid ----
    void SetModeCalcul(int e) { m_eModeCalcul = e; }
    void SetPremiereCategorieReference(bool b) { m_bPremiereReference = b; }
    // Rotations of the pyramid about x, y and z, in degrees.
    void SetRotation(double dX, double dY, double dZ) {
        m_adRotation[0] = dX;
        m_adRotation[1] = dY;
        m_adRotation[2] = dZ;
    }

    // ---- The last drawing ----
    const CPyramideSectionnee& clGetPyramide() const { return m_clPyramide; }
    const CUnivers3D& clGetUnivers() const { return m_clVisu.m_clUnivers; }
    double dGetTotal() const { return m_dTotal; }
    double dGetEcart() const { return m_dEcart; }
    // The screen anchor of section i's texts.
    CPoint2D clGetAncrageTexte(int i) const {
        return m_clVisu.m_clUnivers.clGetPos2D(m_clPyramide, m_clPyramide.stGetSection(i).ptTexte);
    }

private:
    void _InitParam();
    bool __bCalculeVariables();
    bool __bCalculeSections_Hauteur();
    bool __bCalculeSections_Volume();
    void DessineTexteSections();
    int __nPremiereCategorie() const { return m_bPremiereReference ? 1 : 0; }
    // The value of category number c of the first series, 1 when missing.
    double __dValeurOuUn(int s, int c) const;

    CVisuGraphe3D m_clVisu;
    CPyramideSectionnee m_clPyramide;
    double m_dTotal = 0;
    double m_dEcart = 0;

    int32_t m_eModeCalcul = MODE_HAUTEUR;
    bool m_bPremiereReference = false;
    double m_adRotation[3] = {335, 40, 0};
    int32_t m_nCategorieBulle = -1;
};
