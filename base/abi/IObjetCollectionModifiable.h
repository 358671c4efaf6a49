// The modifying side of the dynamic object model's collections: adding,
// inserting, deleting, exchanging and moving elements, by position
// (IObjetCollectionModifiable) or by key (IObjetCollectionCleModifiable);
// the keyed collection itself (IObjetCollectionCle); member access by name
// (IObjetSousElement) and attribute access by name (IObjetAttribut). The
// slot orders are shared with the virtual machine: never reorder, insert or
// remove an operation. The defaults are those a module's collections inherit.
//
// Status answers of the modifying operations: 0 done; KV_E_ECHEC failed with
// the reason in the error object; KV_E_NON_OFFERT and KV_E_NON_IMPLEMENTE
// (0x80000002, 0x80000003) for an operation the collection does not offer.
#pragma once
#include "base/abi/IObjetBase.h"

constexpr int KV_E_ECHEC = static_cast<int>(0x80000001u);
constexpr int KV_E_NON_OFFERT = static_cast<int>(0x80000002u);

class IObjetCollectionModifiable : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetCollectionModifiable() { return 1; }
    // Appends the object; nNb receives the new count.
    virtual int veAjouteElementCollection(IObjetBase*, int& /*nNb*/, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veAjouteElementCollectionVide(int& /*nNb*/, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veAjouteElementCollectionParametre(const CAny&, int&, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    // Inserts the object before the 0-based position.
    virtual int veInsereElementCollection(int, IObjetBase*, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veInsereElementCollectionVide(int, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }
    virtual int veInsereElementCollectionParametre(int, const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veSupprimeElementCollection(int, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veSupprimeToutElementCollection(CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veEchangeElementCollection(int, int, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }
    virtual int veDeplaceElementCollection(int, int, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }

protected:
    ~IObjetCollectionModifiable() = default;
};

class IObjetCollectionCleModifiable : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetCollectionCleModifiable() { return 1; }
    // Appends the object; nNb receives the new count and clCle the key of the last element.
    virtual int veAjouteElementCollectionCle(IObjetBase*, int& /*nNb*/, CAny& /*clCle*/, CCtxInfo*, CXError*) {
        return KV_E_NON_IMPLEMENTE;
    }
    virtual int veAjouteElementCollectionCleVide(int&, CAny&, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }
    virtual int veAjouteElementCollectionCleParametre(const CAny&, int&, CAny&, CCtxInfo*, CXError*) {
        return KV_E_NON_IMPLEMENTE;
    }
    // Inserts the object before the element of the key.
    virtual int veInsereElementCollectionCle(const CAny&, IObjetBase*, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veInsereElementCollectionCleVide(const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }
    virtual int veInsereElementCollectionCleParametre(const CAny&, const CAny&, CCtxInfo*, CXError*) {
        return KV_E_NON_IMPLEMENTE;
    }
    virtual int veSupprimeElementCollectionCle(const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veSupprimeToutElementCollectionCle(CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veEchangeElementCollectionCle(const CAny&, const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }
    virtual int veDeplaceElementCollectionCle(const CAny&, const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_OFFERT; }

protected:
    ~IObjetCollectionCleModifiable() = default;
};

class IObjetCollectionCle : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetCollectionCle() { return 4; }
    virtual int vnGetNbElementCollectionCle(CCtxInfo*, CXError*) = 0;
    // The element at a 0-based position, one reference for the caller.
    virtual IObjetBase* vpiGetElementCollectionCle(int nPosition, CCtxInfo*, CXError*) = 0;
    // The key of the element at a 0-based position.
    virtual bool vbRemplitCleElementCollectionCle(int nPosition, CAny& clCle, CCtxInfo*, CXError*) = 0;
    // The element of a key, one reference for the caller.
    virtual IObjetBase* vpiGetElementCollectionCle(const CAny& clCle, CCtxInfo*, CXError*) = 0;
    virtual IObjetCollectionCleModifiable* vpiGetIObjetCollectionCleModifiable() { return nullptr; }
    virtual bool vbRetourPositionCollection() { return false; }
    virtual bool vbReferenceElementCollection() { return true; }
    virtual int __veOperationInutiliseCle__() { return KV_E_NON_IMPLEMENTE; }
    virtual bool vbAutoriseFiltreCle() { return false; }
    virtual IObjetBase* vpiPoseFiltreCle(const CAny&, CCtxInfo*, CXError*) { return nullptr; }

protected:
    ~IObjetCollectionCle() = default;
};

// The visitor of a walk over an object's members or attributes: each one
// with its name. The element is lent for the call (the walker releases it);
// the walkers of this codebase do not look at the answer.
class IVisiteurSousElement {
public:
    // 0 (chosen).
    virtual int veVisite(const wchar_t* pszNom, IObjetBase* piElement, CCtxInfo*, CXError*) = 0;

protected:
    ~IVisiteurSousElement() = default;
};

// Member access by name: flag bit 0 forbids creating a missing member. The
// walk and the presence question came with version 2 (slots 7 to 9, chosen).
class IObjetSousElement : public IInterfaceObjetBase {
public:
    virtual IObjetBase* vpiGetSousElement(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError*) = 0;
    virtual int vnGetVersionIObjetSousElement() { return 2; }
    // Hands each member to the visitor; 0 when done.
    virtual int veParcourtSousElement(IVisiteurSousElement*, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    // Sets bPossede to whether there is a member; 0 when done.
    virtual int vePossedeSousElement(bool& /*bPossede*/, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }

protected:
    ~IObjetSousElement() = default;
};

// Attribute access by name: flag bit 0 forbids creation, bit 1 silences
// errors. Walk and presence as for members (version 2, slots 7 to 9, chosen).
class IObjetAttribut : public IInterfaceObjetBase {
public:
    virtual IObjetBase* vpiGetAttribut(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError*) = 0;
    virtual int vnGetVersionIObjetAttribut() { return 2; }
    virtual int veParcourtAttribut(IVisiteurSousElement*, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int vePossedeAttribut(bool& /*bPossede*/, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }

protected:
    ~IObjetAttribut() = default;
};

// Slots, counted from 0 after the six operations of IInterfaceObjetBase.
namespace ObjetCollectionModifiableSlot {
enum : int {
    Version = 6, Ajoute, AjouteVide, AjouteParametre, Insere, InsereVide, InsereParametre, Supprime, SupprimeTout,
    Echange, Deplace
};
}
namespace ObjetCollectionCleSlot {
enum : int {
    Version = 6, NbElement, ElementPosition, RemplitCle, ElementCle, Modifiable, RetourPosition, Reference,
    OperationInutilisee, AutoriseFiltreCle, PoseFiltreCle
};
}
namespace ObjetSousElementSlot {
enum : int { GetSousElement = 6, Version, Parcourt, Possede };
}
namespace ObjetAttributSlot {
enum : int { GetAttribut = 6, Version, Parcourt, Possede };
}
namespace VisiteurSousElementSlot {
enum : int { Visite = 0 };
}
