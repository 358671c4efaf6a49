// The queue of pending update operations of an object with properties: the
// connectors' records queue an addition, a modification or a deletion when
// they are changed, and their connection later runs the queue in order. In
// the XML module nothing is queued; the queue is made, emptied and destroyed
// with every object with properties.
#pragma once
#include <cstddef>
#include <vector>

#include "base/platform/KVUnknown.h"

class CXError;
class IVM;
class CXmlObjectMulti;
class CXmlObjectListe;
class CGoogleConnexion;

// Operation kinds, as bits: queries match an operation whose kind shares a
// bit with the mask.
enum eUPDATEOPS : int { eUPDATE_AJOUT = 1, eUPDATE_MODIF = 2, eUPDATE_SUPPR = 4 };

class IUpdateOperation : public CKVUnknown {
public:
    // A new operation holds one reference, its creator's.
    IUpdateOperation() : CKVUnknown(1) {}
    // Runs the operation; a failure raises the error's level above 1.
    virtual void operator()(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) = 0;
    virtual CXmlObjectMulti* pclGetObjet() = 0;
    virtual eUPDATEOPS eGetOperationId() = 0;
    // A new operation of the same kind for (owner entry, object), one reference.
    virtual IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) = 0;
    // True when the queue of the object acted on runs right after this one.
    virtual bool vbRecursif() = 0;
    virtual void vRemplace(IUpdateOperation* piAutre) = 0;
};

class CUpdatesManager {
public:
    CUpdatesManager() = default;
    virtual ~CUpdatesManager();
    CUpdatesManager(const CUpdatesManager&) = delete;
    CUpdatesManager& operator=(const CUpdatesManager&) = delete;

    // Queues an operation (a reference of its own), at the front when bDevant;
    // nothing when one of the same kind is queued for the same object.
    void Ajoute(IUpdateOperation* piOperation, int bDevant);
    void doOperations(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur);
    bool bHasOperations() const { return !m_tabOperations.empty(); }
    bool bHasOperations(eUPDATEOPS eMasque) const;
    void ClearOps();
    void ClearOps(eUPDATEOPS eMasque);
    // The first operation of the mask on that object, or null (no reference).
    IUpdateOperation* pclGetOperation(eUPDATEOPS eMasque, CXmlObjectMulti* pclObjet) const;
    // Copies the operations queued on pclSource for its copy pclCopie; those
    // on other objects are mapped through the two lists by position.
    void CopieOps(CXmlObjectMulti* pclSource, CXmlObjectMulti* pclCopie, CXmlObjectListe* pclListeSource,
                  CXmlObjectListe* pclListeCopie);
    int nGetNbOperations() const { return static_cast<int>(m_tabOperations.size()); }
    IUpdateOperation* pclGetOperation(int n) const { return m_tabOperations[static_cast<size_t>(n)]; }

private:
    std::vector<IUpdateOperation*> m_tabOperations;
};
