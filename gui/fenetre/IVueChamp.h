// The interface a control hands its view out as: sixteen casts to the
// interfaces of the particular control views, in this order (the order is a
// calling contract). Each answers null; a view answers the cast of its own
// kind with its interface of that kind.
#pragma once

#include <cstdint>

#include "base/gdi/Rectangle.h"

class IVueChampBouton;
// The button states (gui/style/CadreBouton.h).
enum BOUTON_ETAT : int32_t;
class IVueChampImage;
class IVueChampJauge;
class IVueChampSaisie;
class IVueChampVideo;
class IVueChampHTML;
class IVueChampListe;
class IVueChampPotentiometreNatif;
class IVueChampWebCam;
class IVueChampAgenda;
class IVueChampCalendrier;
class IVueChampCodeBarre;
class IVueChampGraphe;
class IVueMapView;
class IVueChampPlanning;
class IVueChampRangeSlider;

class IVueChamp {
public:
    virtual IVueChampBouton* vpiGetVueChampBouton() { return nullptr; }
    virtual IVueChampImage* vpiGetVueChampImage() { return nullptr; }
    virtual IVueChampJauge* vpiGetVueChampJauge() { return nullptr; }
    virtual IVueChampSaisie* vpiGetVueChampSaisie() { return nullptr; }
    virtual IVueChampVideo* vpiGetVueChampVideo() { return nullptr; }
    virtual IVueChampHTML* vpiGetVueChampHTML() { return nullptr; }
    virtual IVueChampListe* vpiGetVueChampListe() { return nullptr; }
    virtual IVueChampPotentiometreNatif* vpiGetVueChampPotentiometreNatif() { return nullptr; }
    virtual IVueChampWebCam* vpiGetVueChampWebCam() { return nullptr; }
    virtual IVueChampAgenda* vpiGetVueChampAgenda() { return nullptr; }
    virtual IVueChampCalendrier* vpiGetVueChampCalendrier() { return nullptr; }
    virtual IVueChampCodeBarre* vpiGetVueChampCodeBarre() { return nullptr; }
    virtual IVueChampGraphe* vpiGetVueChampGraphe() { return nullptr; }
    virtual IVueMapView* vpiGetVueMapView() { return nullptr; }
    virtual IVueChampPlanning* vpiGetVueChampPlanning() { return nullptr; }
    virtual IVueChampRangeSlider* vpiGetVueChampRangeSlider() { return nullptr; }

protected:
    // Not deleted through the interface: the view's model owns the view.
    ~IVueChamp() = default;
};

// The button view's interface: the sixteen casts, then the layout of the
// button that its model asks for, in this order (a calling contract).
class IVueChampBouton : public IVueChamp {
public:
    // The whole client rectangle at the last geometry update.
    virtual CRectangle vclGetZoneCur() = 0;                                     // 16
    // The caption box of the last caption layout.
    virtual CRectangle vclGetCadreLib() = 0;                                    // 17
    virtual void vUpdateGeometry(int nLargeur, int nHauteur) = 0;               // 18
    // Where the image (or the animation) is drawn.
    virtual CRectangle vclGetCadreImageLib() = 0;                               // 19
    // The largest square side available for an image.
    virtual int vnGetDimMaxImageLibelle() = 0;                                  // 20
    virtual void vUpdateLibelleBoxRectEtEtat(tagRECT rc, BOUTON_ETAT eEtat) = 0;  // 21
    virtual void vUpdateLibelleBox() = 0;                                       // 22
    // Kept for the model; always empty here.
    virtual CRectangle vclGetCadreZoneDD() = 0;                                 // 23
    virtual bool vbLibelleCourantTropGrand() = 0;                               // 24
    virtual void onChangeTheme() = 0;                                           // 25

protected:
    ~IVueChampBouton() = default;
};
