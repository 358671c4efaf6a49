// The engine's character-set compatibility settings (what the context's
// position 381 gives): position 221 fills the pair of 32-bit numbers of
// CCompatAnsiUnicode (1 or 2 first: 8-bit texts). Used by position; the
// fillers keep the positions and are never called.
#pragma once
#include <cstdint>

#define KV_NQCAU_R(n) virtual void NQCompatAnsiUnicodeReserved##n() {}
#define KV_NQCAU_R10(d)                                                                                  \
    KV_NQCAU_R(d##0) KV_NQCAU_R(d##1) KV_NQCAU_R(d##2) KV_NQCAU_R(d##3) KV_NQCAU_R(d##4) KV_NQCAU_R(d##5) \
        KV_NQCAU_R(d##6) KV_NQCAU_R(d##7) KV_NQCAU_R(d##8) KV_NQCAU_R(d##9)

class INQCompatAnsiUnicode {
public:
    // 0-220
    KV_NQCAU_R(0) KV_NQCAU_R(1) KV_NQCAU_R(2) KV_NQCAU_R(3) KV_NQCAU_R(4) KV_NQCAU_R(5) KV_NQCAU_R(6)
    KV_NQCAU_R(7) KV_NQCAU_R(8) KV_NQCAU_R(9)
    KV_NQCAU_R10(1) KV_NQCAU_R10(2) KV_NQCAU_R10(3) KV_NQCAU_R10(4) KV_NQCAU_R10(5) KV_NQCAU_R10(6)
    KV_NQCAU_R10(7) KV_NQCAU_R10(8) KV_NQCAU_R10(9) KV_NQCAU_R10(10) KV_NQCAU_R10(11) KV_NQCAU_R10(12)
    KV_NQCAU_R10(13) KV_NQCAU_R10(14) KV_NQCAU_R10(15) KV_NQCAU_R10(16) KV_NQCAU_R10(17) KV_NQCAU_R10(18)
    KV_NQCAU_R10(19) KV_NQCAU_R10(20) KV_NQCAU_R10(21) KV_NQCAU_R(220)
    // 221: fills the pair (mode, code).
    virtual void vGetCompatAnsiUnicode(int32_t anPaire[2]) = 0;

protected:
    ~INQCompatAnsiUnicode() = default;
};

#undef KV_NQCAU_R10
#undef KV_NQCAU_R
