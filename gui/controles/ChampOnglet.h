// The tab control (control type 16). The full control (its panes, tab
// buttons, layout, drawing and record) is still to come; this class gives
// its type, its widget and controller, and what the controller asks of it:
// activating a pane after a click on its tab and following the tab under
// the mouse.
#pragma once

#include "gui/champ/ChampAVoletBase.h"

class CChampOnglet : public CChampAVoletBase {
public:
    uint32_t dwGetId() override { return 16; }
    int nGetIDObjet() override { return 16; }
    int eGetFamille() override { return 1; }
    CChampOnglet* vpclCastToChampOnglet() override { return this; }
    CChampAVoletBase* vpclCastToChampAVoletBase() override { return this; }
    // A dispatcher widget with mouse tracking (the hovered tab follows the
    // mouse without a button held).
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    CControleurBase* vpclCreateControleur(int nType) override;

    // Activates a pane after a click on its tab: nothing for an index
    // outside the panes or the active pane; else the pane becomes active
    // and the control is redrawn.
    void onChangeVoletActifParClic(int nVolet) override;
    // The tab under the mouse (-1 for none), for the hover drawing; the
    // control is redrawn when it changes.
    virtual void onChangeBoutonSurvole(int nVolet);
    int nGetBoutonSurvole() const { return m_nBoutonSurvole; }

protected:
    int32_t m_nBoutonSurvole = -1;
};
