// The drawing operations to run once a window has been resized: the window
// code records them while it lays the controls out, then asks for them to
// run. On this platform the widgets repaint themselves after a resize, so
// the list is kept but never replayed.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"

class CFenCommun;
class CFenPrincipale;
class QWidget;

// One recorded operation: its kind, the rectangle it covers (all zero when
// none was given), the widget and the object it concerns.
struct STOperationOnResize {
    int32_t nOperation;
    tagRECT stRect;
    QWidget* pWidget;
    CFenCommun* pclObjet;
};

class COpGraphOnResize {
public:
    // The main window is not owned.
    explicit COpGraphOnResize(CFenPrincipale* pclFenPrincipale) : m_pclFenPrincipale(pclFenPrincipale) {}

    // Records an operation with an empty rectangle; nothing for a null widget.
    void AjouteOperation(int nOperation, QWidget* pWidget, CFenCommun* pclObjet);
    // Records an operation on a rectangle; nothing for a null widget or an
    // empty rectangle (right not past left, or bottom not past top).
    void AjouteOperation(int nOperation, QWidget* pWidget, CFenCommun* pclObjet, const tagRECT& stRect);
    // Runs the recorded operations: nothing on this platform.
    void RunAllOperation() {}

    int nGetNbOperation() const { return m_tabOperation.nGetNbElement(); }
    const STOperationOnResize& stGetOperation(int i) const { return m_tabOperation[i]; }
    CFenPrincipale* pclGetFenPrincipale() const { return m_pclFenPrincipale; }

private:
    CFenPrincipale* m_pclFenPrincipale;
    CTTableau<STOperationOnResize> m_tabOperation;
};
