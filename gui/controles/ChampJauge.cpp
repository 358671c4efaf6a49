#include "gui/controles/ChampJauge.h"

#include "gui/controles/ControleurChampJauge_Win32.h"
#include "gui/fenetre/QTDispatcher.h"

QWidget* CChampJauge::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

CControleurBase* CChampJauge::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampJauge_Win32(this) : nullptr;
}
