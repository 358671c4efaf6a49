// The slider's and the knob's views: they draw through the painter from the
// geometry the controls compute. The slider view draws the background (the
// track frame or the background image), the rulers and the thumb; the knob
// view the face, the shaded ring, the pointer, the rims, the rulers, the
// inner circle and the focus circle. Disque fills or outlines a circle.
#pragma once

#include "gui/champ/VueChamp_QT.h"

class CInfoDessin;
class CPotar;
class CPotarRotatif;
struct CStylo;
class CBrosse;

class CVueChampPotentiometre_OBJ : public CVueChamp_QT {
public:
    explicit CVueChampPotentiometre_OBJ(CPotar* pclPotar);

    bool vbAffichageQT() override { return false; }
    bool vbDessinAvecGDIPlus() override { return m_bRenduEtendu; }
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // The control behind the view, or null.
    CPotar* __pclGetPotentiometre() const;

protected:
    // A ruler at a position across the track.
    void _DessineGraduations(const CInfoDessin& clDessin, int nPosition, bool bGrise, bool bFonce);
    void _ErasewithBitmap(const CInfoDessin& clDessin);

    bool m_bRenduEtendu = false;
};

class CVueChampPotentiometreRotatif : public CVueChampPotentiometre_OBJ {
public:
    explicit CVueChampPotentiometreRotatif(CPotarRotatif* pclPotar);

    void vDessinClientAt(const CInfoDessin& clDessin) override;
    CPotarRotatif* __pclGetPotentiometreRotatif() const;

private:
    void _DessineGraduationsRot(const CInfoDessin& clDessin, bool bInterne, bool bCouleurCurseur);
    void _DessineUneGraduations(const CInfoDessin& clDessin, const CStylo& clStylo, double dAngle, bool bInterne);
    void _DessineCercleCreux(const CInfoDessin& clDessin, int x, int y, int r, bool bCouleursCurseur);
    void DrawCursor(const CInfoDessin& clDessin, const CStylo& clStylo);
    void DrawFocusInternal(const CInfoDessin& clDessin);
};

// Fills (with a brush) or outlines a circle of radius r around (x, y).
void Disque(const CInfoDessin& clDessin, const CStylo* pclStylo, const CBrosse* pclBrosse, int x, int y, int r);
