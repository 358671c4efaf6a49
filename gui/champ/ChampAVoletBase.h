// The control with panes (CChampAVoletBase), base of the tab control: an
// ordered list of panes of which at most one is active. What it holds so
// far: the number of panes and the index of the active pane, which the
// pane property of a control on one of its panes reads. The pane list and
// everything done with it belong to this same class, which then keeps
// the count equal to the list.
#pragma once
#include <cstdint>

#include "gui/champ/Champ.h"

class CChampAVoletBase : public CChamp {
public:
    CChampAVoletBase() = default;
    ~CChampAVoletBase() override = default;

    // The number of panes, whatever the argument.
    virtual int vnGetNbVoletEx(unsigned /*nOption*/) { return m_nNbVolet; }
    // The index of the active pane, -1 when none is active.
    int nGetNumVoletActif() const { return m_nNumVoletActif; }
    // The pane whose tab lies under the point (client coordinates), -1 for
    // none. The tabs are laid out with the pane list: until then no tab
    // lies anywhere.
    virtual int nGetNumvoletFromPos(int /*nX*/, int /*nY*/) { return -1; }

protected:
    int32_t m_nNbVolet = 0;
    int32_t m_nNumVoletActif = -1;
};
