// What a control whose image animates by state (the button, the image
// control) offers the animation manager of that image (CGestAnimImageLibelleBtn,
// gui/controles/AnimImageBouton.h). By slot.
#pragma once
#include "base/gdi/Rectangle2D.h"

class CAnimateurObj;
class CParamAnimBouton;
class IImagePNT;

class IBoutonOuImage {
public:
    // 0: the size (screen pixels) at which the image is drawn.
    virtual CSize2D vstGetTailleImageLibelleDestApi() = 0;
    // 1: the control's animation parameters (not counted), or null.
    virtual CParamAnimBouton* vpclGetParamAnimBouton() = 0;
    // 2: the drawing state (0 normal, 1 hovered, 2 pressed, 3 default look);
    // the argument is not used.
    virtual int veGetEtatBtn(int nReserve) = 0;
    // 3: lays the image out again after its frames changed.
    virtual void vMajTailleRectImageBtn() = 0;
    // 4: the source sheet, loaded on demand, with one reference for the
    // caller; null when there is none.
    virtual IImagePNT* vpiGetOuChargeImageSource() = 0;
    // 5
    virtual bool vbModeEdition() = 0;
    // 6: repaints the image area.
    virtual void vIndalidePourAnim() = 0;
    // 7: true for a button acting like a radio button; *pnCoche gets its
    // checked state (0 or 1).
    virtual bool vbEstBoutonRadio(int* pnCoche) = 0;
    // 8: the sheet's columns.
    virtual int vnGetNbEtatAnimX() = 0;
    // 9: the columns that may animate.
    virtual int vnGetNbEtatAnimXPossible() = 0;
    // 10: the control's animator (not counted), or null.
    virtual CAnimateurObj* vpclGetAnimateur() = 0;
    // 11: the sheet's file name, or null.
    virtual const wchar_t* vpszGetFileNameImageLibelle() = 0;

protected:
    ~IBoutonOuImage() = default;
};
