/*
 * A left press anywhere in the cell presses option 0, provided the check box is enabled.
 */
#include "gui/controles/ControleurChampInterrupteurTable_QT.h"

#include "gui/controles/Interrupteur.h"

int CControleurChampInterrupteurTable_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris&) {
    if (m_pclInterrupteur && m_pclInterrupteur->bIsEnabled()) m_pclInterrupteur->CliqueSurOption(0, 1, 1);
    return 0;
}
