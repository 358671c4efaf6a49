// A language array of the virtual machine, as the base library's wrapper
// (CBaseTableauKL, base/containers) uses it. The virtual machine creates the
// arrays (IVM::piNouveauTableau, slot 196, argument: the growth mode) and
// implements this table; the order of slots 0-7 was chosen once here. The
// operations the product places are at their own slots (31, 33), reserved
// fillers before them, never called.
#pragma once
#include <cstdint>

class CAny;
class CXError;
class IObjetBase;
class ITypeDescription;
class IVM;

#define KV_TAB_R(n) virtual void IKLTableauReserve##n() {}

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
    KV_TAB_R(8) KV_TAB_R(9) KV_TAB_R(10) KV_TAB_R(11) KV_TAB_R(12) KV_TAB_R(13) KV_TAB_R(14) KV_TAB_R(15)
    KV_TAB_R(16) KV_TAB_R(17) KV_TAB_R(18) KV_TAB_R(19) KV_TAB_R(20) KV_TAB_R(21) KV_TAB_R(22) KV_TAB_R(23)
    KV_TAB_R(24) KV_TAB_R(25) KV_TAB_R(26) KV_TAB_R(27) KV_TAB_R(28) KV_TAB_R(29) KV_TAB_R(30)
    // 31: element i (from 0) becomes the object (the array takes its own
    // reference); false (the error object filled) when it cannot.
    virtual bool bSetElementObjet(IObjetBase* piObjet, int nIndice, CXError* pclErreur) { return false; }
    KV_TAB_R(32)
    // 33: the array becomes n elements of the language type described (a
    // class of a module: each element a new object of it); false (the error
    // object filled) when it cannot.
    virtual bool bAlloueElementsType(ITypeDescription* piType, int n, IVM* piVM, CXError* pclErreur) { return false; }

protected:
    ~IKLTableau() = default;
};
#undef KV_TAB_R
