// The dictionary and enumerator interfaces of the dynamic object model: a
// language member of an object read (and, when modifiable, written) by key,
// and walked by an enumerator. After the six operations of
// IInterfaceObjetBase (slots 0 to 5) the slot orders below are chosen once
// for this system (chosen): never reorder, insert or remove an operation.
// Result codes: 0 done, KV_E_ABSENT no such element, KV_E_NON_DISPONIBLE not
// available, KV_E_NON_IMPLEMENTE not supported.
#pragma once
#include "base/abi/IObjetBase.h"

class CAny;

constexpr int KV_E_ABSENT = static_cast<int>(0x80000001u);
constexpr int KV_E_NON_DISPONIBLE = static_cast<int>(0x80000002u);

class IObjetEnumerateur;

class IObjetDictionnaire : public IInterfaceObjetBase {
public:
    // 6
    virtual int vnGetVersionIObjetDictionnaire() { return 2; }
    // 7: whether an element has that key.
    virtual int veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    // 8: the value of the element of that key.
    virtual int veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo* pclCtx,
                                               CXError* pclErreur) = 0;
    // 9, 10, 11: set the value of a key, add an element, add an element
    // without key.
    virtual int veSetValeurElementDictionnaire(const CAny&, const CAny&, CCtxInfo*, CXError*) {
        return KV_E_NON_IMPLEMENTE;
    }
    virtual int veAjouteElementDictionnaire(const CAny&, const CAny&, CCtxInfo*, CXError*) {
        return KV_E_NON_IMPLEMENTE;
    }
    virtual int veAjouteElementSansCleDictionnaire(const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    // 12, 13: remove the element of a key, remove all.
    virtual int veSupprimeElementDictionnaire(const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual int veSupprimeToutDictionnaire(CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    // 14: a new enumerator over the elements (one reference for the
    // caller), or null.
    virtual IObjetEnumerateur* vpiGetEnumerateurDictionnaire(CCtxInfo* pclCtx, CXError* pclErreur) = 0;

protected:
    ~IObjetDictionnaire() = default;
};

// The walk of a dictionary: first and next answer 0 on an element and 1 at
// the end.
class IObjetEnumerateur : public IInterfaceObjetBase {
public:
    // 6
    virtual int vnGetVersionIObjetEnumerateur() { return 1; }
    // 7, 8
    virtual int veGetPremier(CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetSuivant(CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    // 9, 10: the current element's value and key.
    virtual int veGetValeurCourante(CAny* pclValeur, CCtxInfo* pclCtx, CXError* pclErreur) = 0;
    virtual int veGetCleCourante(CAny*, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    // 11: the current element takes the value.
    virtual int veSetValeurCourante(const CAny&, CCtxInfo*, CXError*) { return KV_E_NON_IMPLEMENTE; }
    // 12: the current element's index.
    virtual int veGetIndiceCourant(int&, CCtxInfo*, CXError*) { return KV_E_NON_DISPONIBLE; }

protected:
    ~IObjetEnumerateur() = default;
};
