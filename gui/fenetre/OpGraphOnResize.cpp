// The after-resize drawing list of a window.
#include "gui/fenetre/OpGraphOnResize.h"

void COpGraphOnResize::AjouteOperation(int nOperation, QWidget* pWidget, CFenCommun* pclObjet) {
    if (!pWidget) return;
    m_tabOperation.xAjoute(STOperationOnResize{nOperation, tagRECT{0, 0, 0, 0}, pWidget, pclObjet});
}

void COpGraphOnResize::AjouteOperation(int nOperation, QWidget* pWidget, CFenCommun* pclObjet,
                                       const tagRECT& stRect) {
    if (!pWidget) return;
    if (stRect.right <= stRect.left || stRect.bottom <= stRect.top) return;
    m_tabOperation.xAjoute(STOperationOnResize{nOperation, stRect, pWidget, pclObjet});
}
