#include "gui/controles/ChampFenetreInterne.h"

#include "gui/controles/ControleurChampFenetreInterne_QT.h"

CControleurBase* CChampFenetreInterne::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampFenetreInterne_QT(this) : nullptr;
}
