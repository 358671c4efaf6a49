// The view base of the Qt back end (view/controller type 3), under
// CVueBase_OBJ. Its dispatcher widget asks it, for each paint event:
// vbAffichageQT (Qt paints first when non-zero), vDessinNonClient, painter
// state saved, vPrepareInfoDessinZoneClient, vDessinClientAt, painter state
// restored. The views of windows and controls derive from it.
#pragma once

#include "gui/fenetre/VueBase_OBJ.h"

class IQTDispatcher;

class CVueBase_QT : public CVueBase_OBJ {
public:
    using CVueBase_OBJ::CVueBase_OBJ;

    int veGetType() override { return TYPE_QT; }
    CVueBase_QT* vpclGetVue_QT() override { return this; }

    // ---- Virtual operations added, in slot order ----
    // Whether Qt's own painting of the widget runs before the view's.
    virtual bool vbAffichageQT() = 0;
    // Nothing for an edit control (object type 2); otherwise moves the
    // context to the client area and, when the frame takes room, clips the
    // painter to the client rectangle.
    virtual void vPrepareInfoDessinZoneClient(CInfoDessin* pclDessin);
    // A dispatcher widget of the model is being destroyed: the model's Qt
    // side forgets its widget.
    virtual void vNotifieDestructionDispatcher(IQTDispatcher* piDispatcher);
    virtual bool vbDessinAvecGDIPlus() { return false; }
    virtual bool vbDoubleBuffer() { return false; }
    // Asks the model to invalidate the rectangle (null: all) with the flags.
    virtual void _vInvalidateClient(tagRECT* prc, unsigned nFlags);

    // ---- Shared helpers ----
    // Where the client area lies in the model's outer rectangle (the
    // initial size while the widget is not alive): the outer rectangle
    // reduced by the model's frame. When the frame takes room, shifts the
    // context by the client area's left and top and answers 1; else 0. The
    // rectangle found goes to prc when given.
    static bool s_bCalculeOffsetZoneClient(CFenCommun* pclModele, CInfoDessin* pclDessin, tagRECT* prc);
};

// The cast the widget creation uses; null for another kind of view.
inline CVueBase_QT* pclGetVue_QT(CVueBase* pcl) { return pcl ? pcl->vpclGetVue_QT() : nullptr; }
