// A 3D chart's scene with its own camera: the bundle that the charts drawn
// in a unit cube own, and the fitting of that cube into a screen rectangle
// (the projected cube spans the rectangle, its top-left extreme on the
// rectangle's top-left corner).
#pragma once
#include "base/gdi/Rectangle2D.h"
#include "charts/3d/Univers3D.h"

class Graphe;

class CVisuGraphe3D {
public:
    CVisuGraphe3D() = default;

    // Points the scene at the view's camera, sets its lighting (ambient 200,
    // exponent 48, light (100, 100, 100), Gouraud, filled), its origin on
    // the rectangle's centre, the camera at (0, 0, 3.36) with focal 256, fits
    // the cube and forgets the scene's objects.
    void InitUnivers(Graphe* pclGraphe, const CRectangle2D& rect);
    // The view offers no mouse rotation.
    void OnEveryMessage(unsigned int, unsigned long, long, int*, int*) {}
    bool bEnDeplacementSouris() const { return false; }

    CUnivers3D m_clUnivers;
    CCamera m_clCamera;
    Graphe* m_pclGraphe = nullptr;

private:
    void _CalculeEchelleAgrandissement(const CRectangle2D& rect);
};
