/*
 * Forwards scroll codes to the super-control's bar handlers and frees its independent virtual
 * machine when the widget is destroyed.
 */
#include "gui/controles/ControleurSuperChamp_QT.h"

#include "gui/controles/SuperChamp.h"

CControleurSuperChamp_QT::CControleurSuperChamp_QT(CSuperChamp* pclSuperChamp)
    : CControleurChamp_QT(pclSuperChamp), m_pclSuperChamp(pclSuperChamp) {}

int CControleurSuperChamp_QT::veQuandScrollHorizontal(int nCode) {
    if (m_pclSuperChamp) m_pclSuperChamp->onHScroll(nCode, 0);
    return 0;
}

int CControleurSuperChamp_QT::veQuandScrollVertical(int nCode) {
    if (m_pclSuperChamp) m_pclSuperChamp->onVScroll(nCode, 0);
    return 0;
}

void CControleurSuperChamp_QT::vTraiteDestruction() {
    // A local copy, because the final release may destroy this controller and its member along
    // with it.
    CSuperChamp* pcl = m_pclSuperChamp;
    if (!pcl || !pcl->_bVMIndependante()) return;
    pcl->AddRef();
    pcl->LibereVMIndependante();
    // The last reference may go here, and this controller with the control.
    pcl->nRelease();
}
