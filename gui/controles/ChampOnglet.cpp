#include "gui/controles/ChampOnglet.h"

#include "gui/controles/ControleurChampOnglet_QT.h"
#include "gui/fenetre/QTDispatcher.h"

QWidget* CChampOnglet::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                            CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

CControleurBase* CChampOnglet::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampOnglet_QT(this) : nullptr;
}

void CChampOnglet::onChangeVoletActifParClic(int nVolet) {
    if (nVolet < 0 || nVolet >= m_nNbVolet || nVolet == m_nNumVoletActif) return;
    m_nNumVoletActif = nVolet;
    Invalidate(nullptr, 0);
}

void CChampOnglet::onChangeBoutonSurvole(int nVolet) {
    if (nVolet == m_nBoutonSurvole) return;
    m_nBoutonSurvole = nVolet;
    Invalidate(nullptr, 0);
}
