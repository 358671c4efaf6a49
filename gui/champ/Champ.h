// The control base (CChamp), the part every control of a window shares.
// What it holds so far: the z-order by which the controls of a container
// stack, which the pane moves and their renumbering read and set. Its base
// is for now the object with code (name, identity, reference count); the
// control base itself (window part, records, properties, the plane and
// pane memberships it holds by value) completes this same class.
#pragma once
#include <cstdint>

#include "gui/objet/ObjetAPCodeOBJ.h"

class CChamp : public CObjetAPCodeOBJ {
public:
    CChamp() = default;
    ~CChamp() override = default;

    // The control's place in its container's stacking order, from 1; 0 or
    // less when it has none.
    virtual int nGetZOrder() { return m_nZOrder; }
    // Stores the z-order as it is, without reordering anything.
    void SetZOrderDirect(int nZOrder) { m_nZOrder = nZOrder; }

private:
    int32_t m_nZOrder = 0;
};
