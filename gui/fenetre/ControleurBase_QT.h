// The controller bases under CControleurBase that the Qt side of a window or
// control talks to when its widget is created: CControleurBase_OBJ, the
// portable part (its initialisation once the widget's geometry and
// visibility are set), and CControleurBase_QT, the Qt controller (its
// pre-initialisation right after the widget exists). This is the least the
// widget creation needs; the controllers of windows and controls grow
// these classes.
#pragma once

#include "gui/fenetre/ControleurBase.h"

class CControleurBase_OBJ : public CControleurBase {
public:
    // Nothing in the base.
    virtual void vTraiteInitialisation() {}
};

class CControleurBase_QT : public CControleurBase_OBJ {
public:
    // Nothing in the base.
    virtual void vPreInitialisation() {}
    // A scroll bar of the control reports a step (the Windows scroll-bar
    // codes: 0 line up ... 8 end of scroll); nothing in the base.
    virtual int veQuandScrollVertical(int /*nCode*/) { return 0; }
    virtual int veQuandScrollHorizontal(int /*nCode*/) { return 0; }
};

// The casts the widget creation uses; null for another kind of controller.
inline CControleurBase_OBJ* pclGetControleur_OBJ(CControleurBase* pcl) {
    return dynamic_cast<CControleurBase_OBJ*>(pcl);
}
inline CControleurBase_QT* pclGetControleur_QT(CControleurBase* pcl) { return dynamic_cast<CControleurBase_QT*>(pcl); }
