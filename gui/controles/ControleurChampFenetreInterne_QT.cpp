/*
 * Ties the internal window to the super-control's controller, without behaviour of its own.
 */
#include "gui/controles/ControleurChampFenetreInterne_QT.h"

#include "gui/controles/ChampFenetreInterne.h"

CControleurChampFenetreInterne_QT::CControleurChampFenetreInterne_QT(CChampFenetreInterne* pclFenetreInterne)
    : CControleurSuperChamp_QT(pclFenetreInterne) {}
