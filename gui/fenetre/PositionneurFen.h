// The window positioner: moves and sizes a top-level widget in one call.
// Batched positioning (begin and end) has nothing to batch on this platform.
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle2D.h"

class QWidget;

class CPositionneurFen {
public:
    // Moves the widget to the rectangle's position and gives it the
    // rectangle's width and height (the rectangle is in position-and-size
    // form); the flags are not used here. Nothing for a null widget.
    void PositionneFenetre(QWidget* pWidget, const CRectangle2D& clRect, uint32_t dwFlags);
    // Nothing on this platform.
    void DemarrePositionnement(QWidget*, int /*x*/, int /*y*/) {}
    void TerminePositionnement() {}
};
