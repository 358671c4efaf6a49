/*
 * Passes the progress bar to the base controller, which does the rest.
 */
#include "gui/controles/ControleurChampJauge_Win32.h"

#include "gui/controles/ChampJauge.h"

CControleurChampJauge_Win32::CControleurChampJauge_Win32(CChampJauge* pclChamp) : CControleurChamp_QT(pclChamp) {}
