/*
 * Hands the chart to the image controller and adds nothing.
 */
#include "gui/controles/ControleurChampGraphe_QT.h"

#include "gui/controles/ChampGraphe.h"

CControleurChampGraphe_QT::CControleurChampGraphe_QT(CChampGraphe* pclChamp) : CControleurChampImage_QT(pclChamp) {}
