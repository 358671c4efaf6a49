// The enumerating side of the dynamic object model: what an object that can
// hand out its elements one after another offers (a simple enumerator,
// forward only; a double enumerator, both ways; a double enumerator with
// saved positions), and the collection a table or list writes back into
// (IObjetCollectionPourTableAvecModification: creates, adds and removes
// elements). The slot orders are shared with the virtual machine: never
// reorder, insert or remove an operation.
//
// Answers of the reads (first, next, last, previous, current): 0 an object
// is handed out in *ppiObjet with one reference for the caller, 1 the end
// (nothing handed out), 2 an error (in the error object).
#pragma once
#include <cstdint>

#include "base/abi/IObjetBase.h"

class IObjetEnumerateurSimple : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetEnumerateurSimple() { return 2; }
    virtual int veGetPremier(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetSuivant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetCourant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int vnGetFiltreAutorise() { return 0; }
    virtual IObjetEnumerateurSimple* vpiPoseFiltre(int, CCtxInfo*, CXError*) { return nullptr; }

protected:
    ~IObjetEnumerateurSimple() = default;
};

class IObjetEnumerateurDouble : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetEnumerateurDouble() { return 2; }
    virtual int veGetPremier(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetSuivant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetDernier(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetPrecedent(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetCourant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int vnGetFiltreAutorise() { return 0; }
    virtual IObjetEnumerateurDouble* vpiPoseFiltre(int, CCtxInfo*, CXError*) { return nullptr; }

protected:
    ~IObjetEnumerateurDouble() = default;
};

class IObjetEnumerateurDoubleID : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetEnumerateurDoubleID() { return 2; }
    virtual int veGetPremier(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetSuivant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetDernier(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetPrecedent(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetCourant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    // A position of the current element, handed back to veRetourPosition
    // and freed by vLiberePosition.
    virtual intptr_t vnSauvePosition(CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veRetourPosition(intptr_t nPosition, IObjetBase** ppiObjet, CCtxInfo* pclCtx,
                                 CXError* pclErreur) = 0;
    virtual void vLiberePosition(intptr_t nPosition) = 0;
    virtual int vnGetFiltreAutorise() { return 0; }
    virtual IObjetEnumerateurDoubleID* vpiPoseFiltre(int, CCtxInfo*, CXError*) { return nullptr; }

protected:
    ~IObjetEnumerateurDoubleID() = default;
};

// The collection behind a table or list filled from it, as the control
// writes its rows back: a new element made by the collection's own type
// (not added yet), an element added at the end, an element removed. The
// virtual machine is the one of the control's code. Answers: 0 done,
// KV_E_ECHEC (base/abi/IObjetCollectionModifiable.h) with the reason in the
// error object.
class IObjetCollectionPourTableAvecModification : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetCollectionPourTableAvecModification() { return 1; }
    // *ppiObjet receives the new element with one reference for the caller.
    virtual int veCreeNouvelElement(IObjetBase** ppiObjet, IVM* piVM, CXError* pclErreur) = 0;
    virtual int veAjouteElement(IObjetBase* piObjet, IVM* piVM, CXError* pclErreur) = 0;
    virtual int veSupprimeElement(IObjetBase* piObjet, IVM* piVM, CXError* pclErreur) = 0;

protected:
    ~IObjetCollectionPourTableAvecModification() = default;
};

// Slots, counted from 0 after the six operations of IInterfaceObjetBase.
namespace ObjetEnumerateurSimpleSlot {
enum : int { Version = 6, Premier, Suivant, Courant, FiltreAutorise, PoseFiltre };
}
namespace ObjetEnumerateurDoubleSlot {
enum : int { Version = 6, Premier, Suivant, Dernier, Precedent, Courant, FiltreAutorise, PoseFiltre };
}
namespace ObjetEnumerateurDoubleIDSlot {
enum : int {
    Version = 6, Premier, Suivant, Dernier, Precedent, Courant, SauvePosition, RetourPosition, LiberePosition,
    FiltreAutorise, PoseFiltre
};
}
namespace ObjetCollectionPourTableAvecModificationSlot {
enum : int { Version = 6, CreeNouvelElement, AjouteElement, SupprimeElement };
}
