// The values that the application's procedure returns, as the server side
// hands them to an operation (IOperationWSDL::vbSetValeurRetourDepuisKL) to
// be written into the answer. Used by position: slots 1 to 3 are the
// product's; slot 0 is kept free and never called.
#pragma once
#include "base/abi/IDocumentWSDL.h"

class CAny;
class IVM;

class IOperationWSDL::IValeurRetourDepuisKL {
public:
    // 0
    virtual void IValeurRetourDepuisKLReserved0() const {}
    // 1: the virtual machine of the call.
    virtual IVM* vpiGetVM() const = 0;
    // 2: the number of values.
    virtual int vnGetNbValeur() const = 0;
    // 3: value i (0-based) into a value.
    virtual void vGetValeur(int i, CAny* pclValeur) const = 0;

protected:
    ~IValeurRetourDepuisKL() = default;
};
