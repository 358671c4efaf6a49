// The value interface of a language object whose members are not all
// declared by its type: the virtual machine reads, writes, tests and walks
// such members by name through it (an object given by
// IObjetBase::vpiGetIObjetValeur). The slots after the six of
// IInterfaceObjetBase are fixed here, once; an object that does not offer an
// operation answers its default code.
#pragma once
#include "base/abi/IObjetBase.h"

class CAny;
class CCtxInfo;
class CNomStandard;
class CXError;
class INiveauPile;

class IObjetValeur : public IInterfaceObjetBase {
public:
    // The 32-bit results of the operations.
    enum : unsigned {
        eVALEUR_OK = 0,
        eVALEUR_ECHEC = 0x80000001u,        // failed; the error object says why
        eVALEUR_PILE_ABSENTE = 0x80000002u, // the stack-level form is not offered
        eVALEUR_NON_OFFERTE = 0x80000003u,  // the operation is not offered
    };

    // What a walk of the members hands each value to (the virtual
    // machine's). Slot 0: one member value; its result is not looked at.
    class IVisiteurValeur {
    public:
        virtual int vnValeur(const wchar_t* pszNom, const CAny& clValeur) = 0;

    protected:
        ~IVisiteurValeur() = default;
    };

    // 6
    virtual int vnGetVersionIObjetValeur() { return 2; }
    // 7: puts the member's value on the stack level.
    virtual unsigned veGetValeurPile(const CNomStandard*, INiveauPile*, int, CCtxInfo*, CXError*) {
        return eVALEUR_PILE_ABSENTE;
    }
    // 8: stores the member's value in the value.
    virtual unsigned veGetValeurAny(const CNomStandard*, CAny*, int, CCtxInfo*, CXError*) {
        return eVALEUR_NON_OFFERTE;
    }
    // 9: sets the member from the value on the stack level.
    virtual unsigned veSetValeurPile(const CNomStandard*, INiveauPile*, int, CCtxInfo*, CXError*) {
        return eVALEUR_PILE_ABSENTE;
    }
    // 10: sets the member from the value.
    virtual unsigned veSetValeurAny(const CNomStandard*, const CAny*, int, CCtxInfo*, CXError*) {
        return eVALEUR_NON_OFFERTE;
    }
    // 11: *pn is 1 when the object holds at least one member, else 0.
    virtual unsigned vePossedeValeur(int*, CCtxInfo*, CXError*) { return eVALEUR_NON_OFFERTE; }
    // 12: hands every member value to the visitor.
    virtual unsigned veParcourtValeur(IVisiteurValeur*, CCtxInfo*, CXError*) { return eVALEUR_NON_OFFERTE; }

protected:
    ~IObjetValeur() = default;
};
