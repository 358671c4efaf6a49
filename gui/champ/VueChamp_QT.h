// The view of a control on the Qt back end: its outer frame drawn as the
// non-client part, and its repaint when a property that changes its look
// is modified. Handed out by its control as IVueChamp. The views of the
// particular controls derive from it.
#pragma once

#include "gui/fenetre/IVueChamp.h"
#include "gui/fenetre/VueBase_QT.h"

class CChamp;

class CVueChamp_QT : public CVueBase_QT, public IVueChamp {
public:
    // The control may be null: the view then does nothing.
    explicit CVueChamp_QT(CChamp* pclChamp);

    IVueChamp* vpiGetVueChamp() override { return this; }
    // The control's outer frame (CChamp::_RedrawNCCadreExterne).
    void vDessinNonClient(const CInfoDessin& clDessin) override;
    void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
    // Invalidates the whole control when the property changes its look or
    // flag 1 asks for it; flag 4 repaints the widget at once. Nothing while
    // the control's widget is not alive.
    void _vOnModifPropModele(EPropriete ePropriete, unsigned nFlags, long nData) override;
    void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}

    // ---- Virtual operation added ----
    // Whether the property changes the look of the control: 0 for the
    // properties that only carry data or behaviour (context menu, note,
    // size, modified, data binding, returned value, alias, tab order,
    // group ...) and the numbers no object implements.
    virtual bool _vbPropVisuelle(EPropriete ePropriete);

    // The control, or null.
    CChamp* _pclGetChamp() const;
};
