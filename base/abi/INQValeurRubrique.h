// The value of one item of a data file's record buffer, as the engine
// context's position 260 gives it for (file, item): read and written as
// bytes or as a value, released after each use. Used by position; the
// fillers keep the positions and are never called.
#pragma once
#include <cstdint>

class CAny;
class INQInfoRubrique;

#define KV_NQVR_R(n) virtual void NQValeurRubriqueReserved##n() {}

class INQValeurRubrique {
public:
    // 0-5
    KV_NQVR_R(0) KV_NQVR_R(1) KV_NQVR_R(2) KV_NQVR_R(3) KV_NQVR_R(4) KV_NQVR_R(5)
    // 6: the value's bytes into pPlace; *pnTaille holds the place's size and
    // gets the bytes written (index -1: the whole item, then 0).
    virtual bool vbGetBuffer(void* pPlace, uint32_t* pnTaille, int nIndice, int n) = 0;
    // 7: the value.
    virtual bool vbGetValeur(CAny* pclValeur) = 0;
    // 8: sets the value from bytes (index -1, then 0).
    virtual bool vbSetBuffer(const void* pData, uint32_t nTaille, int nIndice, int n) = 0;
    // 9: sets the value (a wide text for text items).
    virtual bool vbSetValeur(const CAny* pclValeur) = 0;
    // 10 and 11 (chosen): the value of element nIndice (from 1) of the
    // current record's item, read and written.
    virtual bool vbGetValeurIndice(CAny* /*pclValeur*/, int /*nIndice*/) { return false; }
    virtual bool vbSetValeurIndice(const CAny* /*pclValeur*/, int /*nIndice*/) { return false; }
    // 12 (chosen): sets an attribute of element nIndice from bytes
    // (attribute 92 with the 4-byte integer 1: the element is null).
    virtual bool vbSetAttribut(int /*nIndice*/, int /*nAttribut*/, const void* /*pData*/, uint32_t /*nTaille*/) {
        return false;
    }
    // 13 (chosen): takes one more reference (each given back by 14).
    virtual void vAddRef() {}
    // 14: gives back the object.
    virtual void vRelease() = 0;
    // 15 (chosen): whether the object still reaches its item (false once
    // its file is closed, forgotten or described again).
    virtual bool vbEstValide() { return false; }
    // 16 (chosen): the item's description (base/abi/INQContext.h), with one
    // reference for the caller; null when none.
    virtual INQInfoRubrique* vpiGetDescription() { return nullptr; }
    // 17-23
    KV_NQVR_R(17) KV_NQVR_R(18) KV_NQVR_R(19) KV_NQVR_R(20) KV_NQVR_R(21)
    KV_NQVR_R(22) KV_NQVR_R(23)
    // 24: the item's type (2 8-bit text, 29 Unicode text ...).
    virtual int vnGetType() = 0;

protected:
    ~INQValeurRubrique() = default;
};

#undef KV_NQVR_R
