// The window positioner.
#include "gui/fenetre/PositionneurFen.h"

#include <QtWidgets/QWidget>

void CPositionneurFen::PositionneFenetre(QWidget* pWidget, const CRectangle2D& clRect, uint32_t /*dwFlags*/) {
    if (!pWidget) return;
    pWidget->move(clRect.x, clRect.y);
    pWidget->resize(clRect.cx, clRect.cy);
}
