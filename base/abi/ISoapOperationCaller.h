// The object through which another module drives a call of a SOAP
// operation: it writes each input part into its element of the request, and
// reads each output part from its element of the answer. Used by position:
// slots 1 to 6 are the product's; slot 0 is kept free and never called.
#pragma once
#include "base/abi/IDocumentWSDL.h"

class CXError;
class INoeudXML;

class IPortWSDL::ISoapOperationCaller {
public:
    // 0
    virtual void ISoapOperationCallerReserved0() {}
    // 1: fills the element of an input part; false fails the request.
    virtual bool vbRemplitParametre(IParametreWSDL* piPartie, INoeudXML* piElement, CXError* pclErreur) = 0;
    // 2: the number of parameters of the call.
    virtual int vnGetNbParametre() = 0;
    // 3: reads the element of an output part; false fails the answer.
    virtual bool vbLitResultat(IParametreWSDL* piPartie, INoeudXML* piElement, CXError* pclErreur) = 0;
    // 4, 5, 6: the HTTP user, password and the address to call (wide; null
    // or empty when not given).
    virtual const wchar_t* vpszGetUtilisateur() = 0;
    virtual const wchar_t* vpszGetMotDePasse() = 0;
    virtual const wchar_t* vpszGetAdresse() = 0;

protected:
    ~ISoapOperationCaller() = default;
};
