// Objects of the virtual machine that stand beside a module's objects: the
// companion of a module object (IKLObjetComposante), and the two sides of a
// value binding (ILiaisonCible for a bound target, ILiaisonSource for a data
// source). The virtual machine's global factory creates them; the slot
// orders below are chosen here once, for the modules and the stand-in alike.
#pragma once
#include <cstddef>
#include <cstdint>

class CAny;
class CXError;
class IDumpMemoire;
class IObjetBase;
class IObjetComposante;
class IObjetAPCodeOBJ;
class IObjetAPCodePage;
class IObjetAPCodeETA;
class ITypeDescription;
class IVM;

// The companion of a module object on the virtual machine's side. It is
// counted: the global factory hands one out with a reference, which the
// object that asked for it releases when it is destroyed. A companion the
// virtual machine sets on an object (vSetKLObjetComposante) is held without
// a reference.
class IKLObjetComposante {
public:
    // Same request as IObjetComposante::vbGetObjetC; pObjet is already null.
    virtual bool bGetObjetC(void*& pObjet, ITypeDescription* piType, int n, CXError* pclErreur) = 0;
    // Describes the object to a memory dump; the answer goes back to the
    // dump's caller.
    virtual void* pDecritObjet(IObjetComposante* piObjet, ITypeDescription* piType, size_t nTaille,
                               const wchar_t* pszNom, IDumpMemoire* piDump) = 0;
    virtual void NotifieErreurInstance(IVM* piVM, int n, CXError* pclErreur) = 0;
    virtual void NotifieInstanceOrpheline() = 0;
    virtual int vAddRef() = 0;
    // The new count; the companion is gone when it reaches 0.
    virtual int vRelease() = 0;

protected:
    ~IKLObjetComposante() = default;
};

// The binding of a target object to a data source. Created with one
// reference, which the target owns. Every transfer returns false with the
// error object filled when it fails.
class ILiaisonCible {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // Binding: the target's binding word is passed by address and updated.
    virtual bool bSetLiaisonSource(const wchar_t* pszSource, uint32_t* pdwLiaison, CXError* pclErreur) = 0;
    virtual bool bSetLiaisonRubrique(IObjetBase* piObjet, const wchar_t* pszA, const wchar_t* pszB,
                                     uint32_t* pdwLiaison, CXError* pclErreur) = 0;
    virtual void SupprimeLiaison() = 0;
    // The binding text once an element is renamed, written like snprintf:
    // at most nCapacite characters with the terminator into pszResultat, the
    // answer being the full length (without terminator); -1 when the binding
    // cannot compute it.
    virtual int nRenommeLiaisonSource(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB,
                                      const wchar_t* pszC) = 0;

    // Source to target.
    virtual bool bSourceVersCible(CXError* pclErreur, int n) = 0;
    virtual bool bGetValeurSource(CAny* pclValeur, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleObjet(IObjetBase* piObjet, IObjetBase* piAutre, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleObjetOBJ(IObjetBase* piObjet, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleObjetPAGE(IObjetBase* piObjet, IObjetAPCodePage* pi, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleObjetETAT(IObjetBase* piObjet, IObjetAPCodeETA* pi, CXError* pclErreur, int n) = 0;
    virtual bool bGetValeurSourceObjet(IObjetBase* piObjet, CAny* pclValeur, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleIndice(int nIndice, IObjetBase* piObjet, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleIndiceOBJ(int nIndice, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleIndicePAGE(int nIndice, IObjetAPCodePage* pi, CXError* pclErreur, int n) = 0;
    virtual bool bSourceVersCibleIndiceETAT(int nIndice, IObjetAPCodeETA* pi, CXError* pclErreur, int n) = 0;
    virtual bool bGetValeurSourceIndice(int nIndice, CAny* pclValeur, CXError* pclErreur, int n) = 0;

    // Target to source.
    virtual bool bCibleVersSource(CXError* pclErreur, int n) = 0;
    virtual bool bSetValeurSource(const CAny* pclValeur, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceObjet(IObjetBase* piObjet, IObjetBase* piAutre, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceObjetOBJ(IObjetBase* piObjet, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceObjetPAGE(IObjetBase* piObjet, IObjetAPCodePage* pi, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceObjetETAT(IObjetBase* piObjet, IObjetAPCodeETA* pi, CXError* pclErreur, int n) = 0;
    virtual bool bSetValeurSourceObjet(IObjetBase* piObjet, const CAny* pclValeur, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceIndice(int nIndice, IObjetBase* piObjet, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceIndiceOBJ(int nIndice, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceIndicePAGE(int nIndice, IObjetAPCodePage* pi, CXError* pclErreur, int n) = 0;
    virtual bool bCibleVersSourceIndiceETAT(int nIndice, IObjetAPCodeETA* pi, CXError* pclErreur, int n) = 0;
    virtual bool bSetValeurSourceIndice(int nIndice, const CAny* pclValeur, CXError* pclErreur, int n) = 0;

    // The target's value changed.
    virtual bool bNotifieModification(int a, int b, CXError* pclErreur) = 0;
    virtual bool bNotifieModificationObjet(IObjetBase* piObjet, int a, int b, CXError* pclErreur) = 0;
    virtual bool bNotifieModificationObjetOBJ(IObjetAPCodeOBJ* pi, int a, int b, CXError* pclErreur) = 0;
    virtual bool bNotifieModificationObjetPAGE(IObjetAPCodePage* pi, int a, int b, CXError* pclErreur) = 0;
    virtual bool bNotifieModificationObjetETAT(IObjetAPCodeETA* pi, int a, int b, CXError* pclErreur) = 0;

protected:
    ~ILiaisonCible() = default;
};

// The binding of a data source. Created with one reference, which the
// source owns; vpiGetILiaisonSource hands out further ones.
class ILiaisonSource {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual void SupprimeLiaison() = 0;

protected:
    ~ILiaisonSource() = default;
};
