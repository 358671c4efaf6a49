// The control template's interface (IModeleDeChamp) as other modules and the
// virtual machine hold it: every super-control slot (ISuperChamp, whose own
// slots end at 149), then the template's from 150 to 155. Pure, without data
// or virtual destructor; its slot order is part of the interface (callers
// built elsewhere call by position). Like the super-control's, its
// interface object carries three tables: the first the control, the
// super-control and the template slots, the second the object-with-code
// table, the third the container table. The aggregate that implements it is
// CIModeleDeChamp (gui/table/CIModeleDeChamp.h).
#pragma once

#include "gui/controles/ISuperChamp.h"

class CSimpleBuffer;

class IModeleDeChamp : public ISuperChamp {
public:
    // The template's own slots (150..155)
    virtual void SetModeSource(int bSource) = 0;                      // 150
    virtual bool bGetModeSource() = 0;                                // 151
    // A super-control record (type first) read into the template.
    virtual void xCreateFromSuperChamp(CSimpleBuffer* pclEntree) = 0;  // 152
    // The template written as a super-control record (type 40 first).
    virtual void xSaveAsSuperChamp(CSimpleBuffer* pclSortie) = 0;      // 153
    virtual bool bGetUniteMultiplateforme() = 0;                      // 154
    virtual void SetUniteMultiplateforme(int bUnite) = 0;             // 155

protected:
    ~IModeleDeChamp() = default;
};
