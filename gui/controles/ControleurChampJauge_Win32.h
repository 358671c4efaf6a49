// The controller of a progress bar: built from the control itself; it
// handles no event of its own (every event keeps the control controller's
// handling).
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CChampJauge;

class CControleurChampJauge_Win32 : public CControleurChamp_QT {
public:
    explicit CControleurChampJauge_Win32(CChampJauge* pclChamp);
};
