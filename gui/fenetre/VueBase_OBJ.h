// The portable drawing side of a view: drawing through CInfoDessin and the
// painter. The paint request of the Qt dispatcher calls vDessinNonClient,
// then (painter state saved, client area prepared) vDessinClientAt.
#pragma once

#include "base/gdi/Couleur.h"
#include "gui/fenetre/VueBase.h"

class CInfoDessin;
class CParamAnimKV;
class CVueAgenda_OBJ;
class CVueChampBouton_OBJ;
class CVueChampCalendrier_OBJ;
class CVueChampPlanning_OBJ;
class CVueChampRating_Obj;
class CVueChampTdb;

class CVueBase_OBJ : public CVueBase {
public:
    using CVueBase::CVueBase;

    CVueBase_OBJ* vpclGetVue_OBJ() override { return this; }

    // ---- Virtual operations added, in slot order ----
    // The non-client part (frame); nothing here.
    virtual void vDessinNonClient(const CInfoDessin& /*clDessin*/) {}
    // The client part, in client coordinates.
    virtual void vDessinClientAt(const CInfoDessin& clDessin) = 0;
    virtual void vDessinHalo(const CInfoDessin& /*clDessin*/) {}
    // Casts to the views of those kinds: null unless the view is one.
    virtual CVueChampBouton_OBJ* vpclGetVueChampBouton_OBJ() { return nullptr; }
    virtual CVueChampCalendrier_OBJ* vpclGetVueChampCalendrier_OBJ() { return nullptr; }
    virtual CVueChampPlanning_OBJ* vpclGetVueChampPlanning_OBJ() { return nullptr; }
    virtual CVueAgenda_OBJ* vpclGetVueAgenda_OBJ() { return nullptr; }
    virtual CVueChampTdb* vpclGetVueChampTdb() { return nullptr; }
    virtual CVueChampRating_Obj* vpclGetVueChampRating_Obj() { return nullptr; }
    // Animations of a view do not run on this back end.
    virtual void LanceAnimationKV_Vue(CParamAnimKV* /*pclParam*/, CRectangle /*rc*/) {}

    // ---- Shared helpers ----
    // Fills the rectangle (moved by the context's offset) with a plain brush
    // of the colour and no pen. Nothing for the colours -1 and 0xFF000000
    // (no colour, transparent) or without a painter.
    static void sFillColorRect(const CInfoDessin& clDessin, CCouleur clCouleur, const tagRECT& rc);
};
