// A language array of the virtual machine, as the base library's wrapper
// (CBaseTableauKL, base/containers) uses it. The virtual machine creates the
// arrays (IVM::piNouveauTableau, slot 196, argument: the growth mode) and
// implements this table; its order was chosen once here. Further operations
// of the array go after these when a module needs them.
#pragma once
#include <cstdint>

class CAny;
class CXError;
class IVM;

class IKLTableau {
public:
    // 0: gives back one reference; the count left.
    virtual uint32_t dwRelease() = 0;
    // 1: the same, reporting a failure of the release into the error object.
    virtual uint32_t dwReleaseErreur(CXError* pclErreur) = 0;
    // 2: takes one reference; the new count.
    virtual uint32_t dwAddRef() = 0;
    // 3: sizes the array to n elements of the language type; false (the error
    // object filled) when it cannot.
    virtual bool bAlloueElements(uint16_t nType, int n, IVM* piVM, CXError* pclErreur) = 0;
    // 4: the content becomes a copy of the other array's.
    virtual bool bCopie(IKLTableau* piSource, int nOption1, int nOption2) = 0;
    // 5: element i (from 0) as a value: a structure element as an object
    // value that stands for the element itself, so that assigning into it
    // fills the array; false (the error object filled) when there is none.
    virtual bool bGetElement(int nIndice, CAny* pclValeur, CXError* pclErreur) { return false; }
    // 6: element i (from 0) receives a copy of the value; false (the error
    // object filled) when it cannot.
    virtual bool bSetElement(int nIndice, const CAny* pclValeur, CXError* pclErreur) { return false; }
    // 7: the number of elements.
    virtual int nGetNbElements() { return 0; }

protected:
    ~IKLTableau() = default;
};
