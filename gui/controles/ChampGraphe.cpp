#include "gui/controles/ChampGraphe.h"

#include "gui/controles/ControleurChampGraphe_QT.h"

CControleurBase* CChampGraphe::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampGraphe_QT(this) : nullptr;
}
