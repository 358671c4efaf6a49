// The transform base of the 3D engine and its camera. A transform is a 4 x 4
// matrix whose upper-left 3 x 3 block acts on a point by rows (row i dotted
// with the point gives coordinate i) and whose fourth row is the
// translation; every step composes on the right (M := M x X). Angles are
// radians.
#pragma once
#include <cstdint>

#include "base/gdi/Matrice.h"
#include "charts/3d/Point3D.h"

class CBase3D {
public:
    // All zero: the classes built on it set the identity themselves.
    CBase3D() : m_clMatrice(4) {}
    virtual ~CBase3D() = default;

    void RotationX(double a);
    void RotationY(double a);
    void RotationZ(double a);
    // Adds p to the fourth row (no matrix product).
    void Translation(const CPoint3D& p);
    void MiseALEchelle(double sx, double sy, double sz);
    void ComposeTransforme(const CMatrice& clX);
    // Loads the order-4 identity.
    void SetIdentite();

    CMatrice m_clMatrice;
};

class CCamera : public CBase3D {
public:
    CCamera() { SetIdentite(); }
    ~CCamera() override = default;

    // The position is the fourth row; the horizontal, vertical and viewing
    // directions rows 0, 1 and 2.
    CPoint3D clGetPos() const { return clLigne(3); }
    CPoint3D clGetDirectionHorizontale() const { return clLigne(0); }
    CPoint3D clGetDirectionVerticale() const { return clLigne(1); }
    CPoint3D clGetDirectionObservation() const { return clLigne(2); }
    // Back to the identity; the focal stays.
    void Reset() { SetIdentite(); }
    // From a text of fields separated by CR LF: x, y, z of a translation,
    // then the rotations about X, Y and Z, then the focal. A field holding
    // "NA", or one that is not a number, keeps its default (no rotation, the
    // focal as it was); a missing field is left unchanged.
    void InitFromString(const wchar_t* pszTexte);

    int32_t m_nFocale = 256;

private:
    CPoint3D clLigne(int i) const { return {m_clMatrice[i][0], m_clMatrice[i][1], m_clMatrice[i][2]}; }
};
