// The controller of a chart control on Qt: the image control's (release
// runs code 18 when enabled, double click code 31).
#pragma once

#include "gui/controles/ControleurChampImage_QT.h"

class CChampGraphe;

class CControleurChampGraphe_QT : public CControleurChampImage_QT {
public:
    explicit CControleurChampGraphe_QT(CChampGraphe* pclChamp);
};
