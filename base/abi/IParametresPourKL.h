// The caller's sink of the parameters of an operation read from a SOAP
// message (IOperationWSDL::vbGetParametrePrototypePourKL). Used by position:
// slots 1 and 2 are the product's; slot 0 is kept free and never called.
#pragma once
#include "base/abi/IDocumentWSDL.h"

class CAny;
class CXError;
class IVM;

class IOperationWSDL::IParametresPourKL {
public:
    // 0
    virtual void IParametresPourKLReserved0() {}
    // 1: one parameter under its name (UTF-8); false stops the reading.
    virtual bool vbAjouteParametre(const char* pszNom, CAny* pclValeur, CXError* pclErreur) = 0;
    // 2: the virtual machine that makes the language variables.
    virtual IVM* vpiGetVM() = 0;

protected:
    ~IParametresPourKL() = default;
};
