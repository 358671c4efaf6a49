// A pane (CVoletBase): one page of a control with panes, at once a named
// object of the language and a container of controls. What it holds so
// far: the control with panes that holds it and its index in that
// control's list, which a control on the pane reads. The rest of the pane
// (its record, its controls, showing and hiding) belongs to this same class.
#pragma once
#include <cstdint>

#include "gui/champ/ConteneurChamp.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampAVoletBase;

class CVoletBase : public CObjetAPCodeOBJ, public CConteneurChamp {
public:
    // A pane of pclParent (null: a pane in no control yet) at nIndice.
    CVoletBase(CChampAVoletBase* pclParent, int nIndice) : m_pclParent(pclParent), m_nIndice(nIndice) {}
    ~CVoletBase() override = default;

    CVoletBase* vpclGetVoletBase() override { return this; }

    // The control with panes that holds the pane (not counted), or null.
    CChampAVoletBase* pclGetChampAVoletParent() const { return m_pclParent; }
    // The pane's position in its parent's list, from 0.
    int nGetIndice() const { return m_nIndice; }

private:
    CChampAVoletBase* m_pclParent;
    int32_t m_nIndice;
};
