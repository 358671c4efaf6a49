// The interfaces of a pane as the virtual machine and the other modules
// hold it. A pane is a named object with code and a container of controls,
// not a control: its interface object carries two tables, the first the
// object-with-code table (IObjetAPCodeOBJTable, 102 slots) followed by the
// pane's own slots, the second the container table (IConteneurChamp). Like
// the other interfaces they are pure, without data or virtual destructor,
// and slot order is part of the interface (callers built elsewhere call by
// position). The aggregate that implements them is CIVoletOnglet
// (gui/champ/CIVoletOnglet.h).
#pragma once

#include "gui/champ/IFenPrincipale.h"
#include "gui/objet/IObjetAPCode.h"

class CChamp;

// Any pane: one slot after the object-with-code table (102).
class IVoletBase : public IObjetAPCodeOBJTable, public IConteneurChamp {
public:
    // The four IObjet slots are the same operations on both pointers.
    void DestroyAgregat() override = 0;
    void AddRef() override = 0;
    int Release() override = 0;
    CObjet* pclGetObjet() override = 0;

    virtual HWND_CHAMP hGetHwnd() = 0;  // 102

protected:
    ~IVoletBase() = default;
};

// The pane of a tab control: two slots more (103, 104).
class IVoletOnglet : public IVoletBase {
public:
    virtual void AddChampExterne(CChamp* pclChamp) = 0;  // 103
    virtual int vbEstVoletDynamique() = 0;              // 104

protected:
    ~IVoletOnglet() = default;
};
