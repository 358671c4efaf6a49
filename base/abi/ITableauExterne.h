// The language-array view of an object of the virtual machine
// (IObjetBase::vpiAsITableauExterne): how many elements it holds and each
// element as a value. The virtual machine implements it; the view lives as
// long as the object it was asked from and carries no reference. Its order
// was chosen once here.
#pragma once

class CAny;
class CXError;

class ITableauExterne {
public:
    // 0: the number of elements.
    virtual int vnGetNbElement() = 0;
    // 1: element i (from 0) into the value (a structure element as an object
    // value); false (the error object filled) when it cannot be read.
    virtual bool vbGetElement(int nIndice, CAny* pclValeur, CXError* pclErreur) = 0;

protected:
    ~ITableauExterne() = default;
};
