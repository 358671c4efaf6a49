// A language variable handed by reference to a module's function (argument
// type code 0x58): its kind, the type of its value, and the reading and
// writing of that value. Borrowed for the call: not counted.
//
// Used by position: the order of the operations is chosen once, here.
#pragma once
#include <cstdint>

class CAny;
class CXError;

class IKLVariable {
public:
    // 0: the variable's kind: 1 a simple variable (any other kind: an array,
    // a structure, an object ...).
    virtual int nGetGenre() = 0;
    // 1: the type word of its value (the low byte is the type code).
    virtual uint16_t wGetType() = 0;
    // 2: a copy of its value into *pclValeur; false with the error filled.
    virtual int bLitValeur(CAny* pclValeur, CXError* pclErreur) = 0;
    // 3: the value assigned to the variable, converted to its type; false
    // with the error filled (the variable unchanged).
    virtual int bAffecteValeur(const CAny* pclValeur, CXError* pclErreur) = 0;

protected:
    ~IKLVariable() = default;
};
