/*
 * Sets up a scene and fits its unit cube into a screen rectangle by projecting the eight corners
 * twice, first at scale 1 to measure the pixel spans, then at the resulting scales to find how far
 * the origin must move. The projection reads the chart's object, the camera and the origin, so all
 * three are set before the fit.
 */
#include "charts/3d/VisuGraphe3D.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "charts/3d/Objet3D.h"
#include "charts/model/Graphe.h"
#include "charts/model/PixelGraphe.h"

void CVisuGraphe3D::InitUnivers(Graphe* pclGraphe, const CRectangle2D& rect) {
    m_pclGraphe = pclGraphe;
    m_clUnivers.m_pclCamera = &m_clCamera;
    m_clUnivers.m_dAmbiant = 200;
    m_clUnivers.m_dExposantSpeculaire = 48;
    m_clUnivers.SetSourceLumiere(CPoint3D(100, 100, 100));
    m_clUnivers.m_eAlgoEclairage = 2;
    m_clUnivers.m_eModeRendu = 2;
    const CPoint2D c = rect.clGetCentre();
    m_clUnivers.m_nOrigineX = c.x;
    m_clUnivers.m_nOrigineY = c.y;
    m_clCamera.SetIdentite();
    m_clCamera.m_nFocale = 256;
    m_clCamera.Translation(CPoint3D(0, 0, 3.36));
    m_clUnivers.m_nOptionStylo = 1;
    _CalculeEchelleAgrandissement(rect);
    m_clUnivers.SupprimeObjets();
}

void CVisuGraphe3D::_CalculeEchelleAgrandissement(const CRectangle2D& rect) {
    CUnivers3D& u = m_clUnivers;
    // The spans must be measured at scale 1; with the scales of an earlier fit still in place the
    // new ratios would be wrong.
    u.m_dEchelleX = 1;
    u.m_dEchelleY = 1;
    static const CPoint3D s_aCoins[8] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                                         {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5}};
    const IObjet3D* pi = m_pclGraphe ? m_pclGraphe->vpiGetObjetVisuGraphe3D() : nullptr;
    auto bornes = [&](int64_t& xMin, int64_t& xMax, int64_t& yMin, int64_t& yMax) {
        xMin = yMin = INT64_MAX;
        xMax = yMax = INT64_MIN;
        for (const CPoint3D& p : s_aCoins) {
            const CPoint2D e = u.clGetPos2D(pi, p);
            xMin = std::min<int64_t>(xMin, e.x), xMax = std::max<int64_t>(xMax, e.x);
            yMin = std::min<int64_t>(yMin, e.y), yMax = std::max<int64_t>(yMax, e.y);
        }
    };
    int64_t xMin, xMax, yMin, yMax;
    bornes(xMin, xMax, yMin, yMax);
    // A degenerate view (a span of 0 on one side) keeps the scale 1 there.
    if (yMax - yMin != 0) u.m_dEchelleY = double(rect.cy) / double(yMax - yMin);
    // A measured width of 88 pixels in a rectangle 300 wide gives 300 / 88, about 3.41.
    if (xMax - xMin != 0) u.m_dEchelleX = double(rect.cx) / double(xMax - xMin);
    bornes(xMin, xMax, yMin, yMax);
    // Widening to 64 bits first keeps the difference of two pixel coordinates from overflowing.
    u.m_nOrigineX = kvgrf::nPixelDecale(u.m_nOrigineX, int64_t{rect.x} - xMin);
    u.m_nOrigineY = kvgrf::nPixelDecale(u.m_nOrigineY, int64_t{rect.y} - yMin);
}
