// The interface a control hands its view out as: sixteen casts to the
// interfaces of the particular control views, in this order (the order is a
// calling contract). Each answers null; a view answers the cast of its own
// kind with its interface of that kind.
#pragma once

class IVueChampBouton;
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
