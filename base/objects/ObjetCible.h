// The two sides of a value binding. A target (CObjetCible: a control whose
// value is bound to a data source) and a source (CObjetSource) each delegate
// the binding itself to an object of the virtual machine, created on demand
// through its global factory; without a factory no binding exists. The class
// that embeds a target or a source supplies the reference count (vAddRef,
// vRelease).
#pragma once
#include <cstdint>

#include "base/abi/IObjetBase.h"

class ILiaisonCible;
class CTString;

class CObjetCible : public IObjetCible {
public:
    CObjetCible() = default;
    CObjetCible(const CObjetCible&) = delete;
    CObjetCible& operator=(const CObjetCible&) = delete;
    // Not virtual: the embedding class destroys its target. Releases the
    // binding.
    ~CObjetCible();

    // Bind to the named source / to the item named by a and b within an
    // object; false when no binding can be created or the binding refuses.
    bool bSetLiaisonSource(const wchar_t* pszSource, CXError* pclErreur);
    bool bSetLiaisonRubrique(IObjetBase* piObjet, const wchar_t* pszA, const wchar_t* pszB, CXError* pclErreur);
    // The binding text once an element is renamed, into *pResultat: computed
    // by the global factory from its version 3 on, else by the binding
    // (created if needed). *pResultat is unchanged when neither can.
    void RenommeLiaisonSource(CTString* pResultat, const wchar_t* pszA, const wchar_t* pszB, const wchar_t* pszC);
    // Tells the binding to unbind, releases and forgets it.
    void SupprimeLiaison();

    // Transfers and notifications: forwarded to the binding, whose answer
    // they return; true when there is no binding (none is created for them).
    bool bSourceVersCible(CXError* pclErreur, int n);
    bool bGetValeurSource(CAny* pclValeur, CXError* pclErreur, int n);
    bool bSourceVersCibleObjet(IObjetBase* piObjet, IObjetBase* piAutre, CXError* pclErreur, int n);
    bool bSourceVersCibleObjetOBJ(IObjetBase* piObjet, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n);
    bool bSourceVersCibleObjetPAGE(IObjetBase* piObjet, IObjetAPCodePage* pi, CXError* pclErreur, int n);
    bool bSourceVersCibleObjetETAT(IObjetBase* piObjet, IObjetAPCodeETA* pi, CXError* pclErreur, int n);
    bool bGetValeurSourceObjet(IObjetBase* piObjet, CAny* pclValeur, CXError* pclErreur, int n);
    bool bSourceVersCibleIndice(int nIndice, IObjetBase* piObjet, CXError* pclErreur, int n);
    bool bSourceVersCibleIndiceOBJ(int nIndice, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n);
    bool bSourceVersCibleIndicePAGE(int nIndice, IObjetAPCodePage* pi, CXError* pclErreur, int n);
    bool bSourceVersCibleIndiceETAT(int nIndice, IObjetAPCodeETA* pi, CXError* pclErreur, int n);
    bool bGetValeurSourceIndice(int nIndice, CAny* pclValeur, CXError* pclErreur, int n);
    bool bCibleVersSource(CXError* pclErreur, int n);
    bool bSetValeurSource(const CAny* pclValeur, CXError* pclErreur, int n);
    bool bCibleVersSourceObjet(IObjetBase* piObjet, IObjetBase* piAutre, CXError* pclErreur, int n);
    bool bCibleVersSourceObjetOBJ(IObjetBase* piObjet, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n);
    bool bCibleVersSourceObjetPAGE(IObjetBase* piObjet, IObjetAPCodePage* pi, CXError* pclErreur, int n);
    bool bCibleVersSourceObjetETAT(IObjetBase* piObjet, IObjetAPCodeETA* pi, CXError* pclErreur, int n);
    bool bSetValeurSourceObjet(IObjetBase* piObjet, const CAny* pclValeur, CXError* pclErreur, int n);
    bool bCibleVersSourceIndice(int nIndice, IObjetBase* piObjet, CXError* pclErreur, int n);
    bool bCibleVersSourceIndiceOBJ(int nIndice, IObjetAPCodeOBJ* pi, CXError* pclErreur, int n);
    bool bCibleVersSourceIndicePAGE(int nIndice, IObjetAPCodePage* pi, CXError* pclErreur, int n);
    bool bCibleVersSourceIndiceETAT(int nIndice, IObjetAPCodeETA* pi, CXError* pclErreur, int n);
    bool bSetValeurSourceIndice(int nIndice, const CAny* pclValeur, CXError* pclErreur, int n);
    bool bNotifieModification(int a, int b, CXError* pclErreur);
    bool bNotifieModificationObjet(IObjetBase* piObjet, int a, int b, CXError* pclErreur);
    bool bNotifieModificationObjetOBJ(IObjetAPCodeOBJ* pi, int a, int b, CXError* pclErreur);
    bool bNotifieModificationObjetPAGE(IObjetAPCodePage* pi, int a, int b, CXError* pclErreur);
    bool bNotifieModificationObjetETAT(IObjetAPCodeETA* pi, int a, int b, CXError* pclErreur);

    bool bAvecLiaison() const { return m_piLiaison != nullptr; }
    uint32_t dwGetMotLiaison() const { return m_dwLiaison; }

private:
    // The binding, created through the global factory when there is none.
    ILiaisonCible* _piLiaison();

    ILiaisonCible* m_piLiaison = nullptr;
    uint32_t m_dwLiaison = 0;
};
