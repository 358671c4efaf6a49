// A forward-only cursor that a module hands to the virtual machine for a
// FOR EACH over one of its array members (the streaming XML reader's
// Curseur). The slot order is shared with the virtual machine: never
// reorder, insert or remove an operation.
#pragma once
#include "base/abi/IObjetBase.h"

class IObjetCurseurSimple : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetCurseurSimple() { return 1; }
    // Moves to the first (next) element: 0 when one is available, 1 at the end.
    virtual int veGetPremier(CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetSuivant(CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    // The current element as an object, one reference for the caller: 0,
    // or 1 when there is none.
    virtual int veGetCourant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;

protected:
    ~IObjetCurseurSimple() = default;
};

namespace ObjetCurseurSimpleSlot {
// After the six slots of IInterfaceObjetBase.
enum : int { vnGetVersionIObjetCurseurSimple = 6, veGetPremier = 7, veGetSuivant = 8, veGetCourant = 9 };
}
