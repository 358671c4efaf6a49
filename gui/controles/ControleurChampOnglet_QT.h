// The controller of a tab control on Qt. A left press on a tab activates
// its pane; a press outside every tab is handed to the window when the
// window moves with its background, so that dragging the bare part of a tab
// control drags the window. The tab under the mouse is followed for the
// hover drawing.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CChampOnglet;

class CControleurChampOnglet_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampOnglet_QT(CChampOnglet* pclOnglet);

    // Nothing when disabled. Answers 0.
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    // The tab under the point; the control is told when it changed since
    // the last move. While a press handed to the window is held, the move
    // goes to the window too (Qt keeps sending the mouse to the widget that
    // took the press). Answers 1.
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    // Ends a press handed to the window: the release goes to it. Answers 1.
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    // The control controller's; 0 without a control.
    int veQuandRedimensionne(const CInfoEveDimension& clInfo) override;

    int nGetDernierVoletSurvole() const { return m_nDernierVoletSurvole; }

private:
    // A new mouse event of that type (left button, no modifiers) at the same
    // screen point, sent to the window's client widget, the tab control
    // letting the mouse through meanwhile.
    void _TransmetAFenetre(const CInfoEveSouris& clInfo, int eType);

    CChampOnglet* const m_pclOnglet;  // not owned
    int m_nDernierVoletSurvole = -1;
    // A press outside the tabs was handed to the window and not released.
    bool m_bPresseTransmise = false;
};
