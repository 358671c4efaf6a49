// The controller of an internal window control on Qt: the super-control's.
#pragma once

#include "gui/controles/ControleurSuperChamp_QT.h"

class CChampFenetreInterne;

class CControleurChampFenetreInterne_QT : public CControleurSuperChamp_QT {
public:
    explicit CControleurChampFenetreInterne_QT(CChampFenetreInterne* pclFenetreInterne);
};
