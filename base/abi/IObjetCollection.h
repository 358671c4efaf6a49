// The collection interface of the dynamic object model: a language array
// member of an object (the children of a node, the items of a channel) that
// the virtual machine counts, indexes and walks. The slot order is shared
// with the virtual machine: never reorder, insert or remove an operation.
// The defaults are those a module's collections inherit.
#pragma once
#include "base/abi/IObjetBase.h"

class CAny;
class IObjetCollectionModifiable;
class IObjetCollectionPourTableAvecModification;

class IObjetCollection : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetCollection() { return 8; }
    virtual int vnGetNbElementCollection(CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    // The element at a 0-based position, with one reference for the caller;
    // null outside 0 to count - 1.
    virtual IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual bool vbElementAutoExtensible() { return false; }
    virtual IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() { return nullptr; }
    virtual int __veOperationInutilise__() { return KV_E_NON_IMPLEMENTE; }
    virtual bool vbRetourPositionCollection() { return false; }
    virtual bool vbReferenceElementCollection() { return true; }
    virtual int veCollectionAutoAgrandissement() { return 1; }
    virtual int vnGetFiltreAutorise() { return 0; }
    virtual IObjetCollection* vpiPoseFiltre(int, CCtxInfo*, CXError*) { return nullptr; }
    virtual bool vbAutoriseFiltreCle() { return false; }
    virtual IObjetCollection* vpiPoseFiltreCle(const CAny&, CCtxInfo*, CXError*) { return nullptr; }
    virtual IObjetCollectionPourTableAvecModification* vpiGetIObjetCollectionPourTableAvecModification() {
        return nullptr;
    }

protected:
    ~IObjetCollection() = default;
};
