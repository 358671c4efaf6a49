// The value of one item of a data file's record buffer, as the engine
// context's position 260 gives it for (file, item): read and written as
// bytes or as a value, released after each use. Used by position; the
// fillers keep the positions and are never called.
#pragma once
#include <cstdint>

class CAny;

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
    // 10-13
    KV_NQVR_R(10) KV_NQVR_R(11) KV_NQVR_R(12) KV_NQVR_R(13)
    // 14: gives back the object.
    virtual void vRelease() = 0;
    // 15-23
    KV_NQVR_R(15) KV_NQVR_R(16) KV_NQVR_R(17) KV_NQVR_R(18) KV_NQVR_R(19) KV_NQVR_R(20) KV_NQVR_R(21)
    KV_NQVR_R(22) KV_NQVR_R(23)
    // 24: the item's type (2 8-bit text, 29 Unicode text ...).
    virtual int vnGetType() = 0;

protected:
    ~INQValeurRubrique() = default;
};

#undef KV_NQVR_R
