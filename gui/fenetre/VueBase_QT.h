// The Qt view base under CVueBase, as the widget creation of a window or
// control needs it: the hook run once the widget is initialised. The views
// of windows and controls grow this class.
#pragma once

#include "gui/fenetre/VueBase.h"

class CVueBase_QT : public CVueBase {
public:
    // Answers 1 in the base.
    virtual bool vbOnInitCreeModele() { return true; }
};

// The cast the widget creation uses; null for another kind of view.
inline CVueBase_QT* pclGetVue_QT(CVueBase* pcl) { return dynamic_cast<CVueBase_QT*>(pcl); }
