#include "gui/menu/QTMenuActionDispatcher.h"

#include "gui/menu/OptionMenu.h"

void CQTMenuActionDispatcher::ExecuteAction() {
    // The answer (handled or not) is not used here.
    if (m_pclOption) m_pclOption->ExecuteOption();
}
