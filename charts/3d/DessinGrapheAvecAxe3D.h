// The drawer interface of the 3D charts with axes (CGraphe3DAvecAxe): the
// chart draws its axes, graduation texts and grid planes itself and asks
// its one drawer to turn the series into 3D objects and to answer bounds,
// hit tests and tooltips. Drawers are counted (atomic count starting at 1;
// the release that brings it to 0 destroys the drawer).
//
// The slot order below is the interface's contract.
#pragma once
#include "charts/drawing/DessinGrapheAvecAxe.h"  // IInterfaceAddRefRelease

class CGraphe3DAvecAxe;
class CGrapheInfoXY;
class CTString;
class IObjet3D;
struct CPoint2D;

class IDessinGrapheAvecAxe3D : public IInterfaceAddRefRelease {
public:
    // The data bounds of the three axes.
    struct STBornes3D {
        double dMinX = 0;
        double dMaxX = 0;
        double dMinY = 0;
        double dMaxY = 0;
        double dMinZ = 0;
        double dMaxZ = 0;
    };

    ~IDessinGrapheAvecAxe3D() override = default;
    // The object the chart rotates and adds to its scene.
    virtual IObjet3D* vpiGetObjetContenu() = 0;
    // Builds the 3D content from the series (once per drawing).
    virtual void vRenduContenu(CGraphe3DAvecAxe* pclGraphe) = 0;
    virtual void vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& stBornes) = 0;
    // Prepares a scene (twice per drawing): forgets the last content.
    virtual void vInitRendu(CGraphe3DAvecAxe* pclGraphe) = 0;
    virtual int vnGetPasSerie(const CGraphe3DAvecAxe* pclGraphe, int nSerie) = 0;
    virtual int veGetTypeGraphique() = 0;
    // Fills the record with what lies under the screen point (series nSerie
    // only when it is 0 or more).
    virtual void vGetInfoXY(CGraphe3DAvecAxe* pclGraphe, const CPoint2D& pt, int nSerie, CGrapheInfoXY& clInfo) = 0;
    // Rebuilds the tooltip text when the hovered point changed; whether it did.
    virtual bool vbUpdateToolTip(CGraphe3DAvecAxe* pclGraphe, CTString* psTexte) = 0;
};

// Every drawer starts its bounds at these: a minimum of the largest double
// and a maximum of 0.
inline IDessinGrapheAvecAxe3D::STBornes3D stBornes3DDepart() {
    constexpr double M = 1.7976931348623157e308;
    return {M, 0, M, 0, M, 0};
}
