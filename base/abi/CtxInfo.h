// The context of a call of a language object's member (method, property,
// array, constructor, copy, reset), built by the virtual machine for the
// duration of one call. The module reads the virtual machine from it, hands
// results back through it (IVM slot 181, with the context itself, the
// value's address and its type code) and, for a language constructor, reads
// the attribute list of the declaration.
#pragma once
#include <cstdint>

#include "base/abi/IVM.h"

class IObjetBase;
class IListeAttribut;

class CCtxInfo {
public:
    virtual ~CCtxInfo() = default;
    // The object that owns the running member call, when the virtual machine
    // knows one; null otherwise.
    virtual IObjetBase* vpiGetObjetParent() { return nullptr; }

    // Hands the member's result to the virtual machine (0 when it was taken;
    // nothing happens without a virtual machine).
    int nRenvoieValeur(const void* pValeur, int nCode) {
        return m_piVM ? m_piVM->nRenvoieValeurPropriete(this, pValeur, nCode) : 0;
    }
    IVM* piGetVM() const { return m_piVM; }
    // The attribute list of the declaration being constructed, or null.
    IListeAttribut* piGetListeAttribut() const { return m_piListeAttribut; }

    uint64_t m_nFlags = 0;
    IVM* m_piVM = nullptr;
    IListeAttribut* m_piListeAttribut = nullptr;
    // The word that IVM slot 211 takes to read the call's arguments.
    uint32_t m_nMotContexte = 0;
    uint32_t m_nZero = 0;
};
