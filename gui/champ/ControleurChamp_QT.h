// The controller of a control on the Qt back end: the base from which the
// controllers of every particular control derive. It keeps the control's
// Qt-side geometry in step with the widget's size, runs the double-click
// code, and shows or hides the widget when the window's displayed plane
// changes. Every other event keeps the default answer of the controller
// base (1: Qt's own handling runs).
#pragma once

#include "gui/fenetre/ControleurBase_QT.h"

class CChamp;

class CControleurChamp_QT : public CControleurBase_QT {
public:
    // The control may be null: the operations then do nothing.
    explicit CControleurChamp_QT(CChamp* pclChamp);

    // The control's TraiteOnSize with the new client size; answers 1.
    int veQuandRedimensionne(const CInfoEveDimension& clInfo) override;
    // Nothing to do; answers 1.
    int veQuandRepositionne(const CInfoEvePosition&) override { return 1; }
    // Runs the control's double-click handling when it is enabled or read
    // only; answers 0 (the click is consumed either way).
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) override;
    // Hides the widget when the control leaves the displayed plane, shows it
    // when it enters it and is visible apart from tab panes. Only for a
    // control with a widget that belongs to a plane or when nFlags has the
    // value 2 (a change of the control's own planes).
    void vOnChangePlanFenetre(int nAncienPlan, int nNouveauPlan, unsigned nFlags) override;

    // The keyboard reached the control's widget through the window system (a
    // click, Tab): its window records it as its focus control, as a focus
    // move by the program does, so that the focus comes back to it when the
    // window is active again. Answers 1.
    int veQuandRecoitFocus(const CInfoEveFocus& clInfo) override;

    // The control (the model), or null.
    CChamp* pclGetChamp() const { return m_pclChamp; }

protected:
    CChamp* const m_pclChamp;  // not owned: the control owns this controller
};
