/*
 * Counts the set bits of a 128-bit option set and moves the set to and from a serial buffer, the
 * count leading the full form.
 */
#include "gui/application/BitOptionFaa.h"

#include <array>

#include "base/serial/KVBuffer.h"

const CBitOptionFaa CBitOptionFaa::sZero;

namespace {
// Set bits of each byte value.
constexpr std::array<uint8_t, 256> kNB_BITS = [] {
    std::array<uint8_t, 256> t{};
    // Ascending order matters, as t[i >> 1] must be filled already: t[3] = 1 + t[1] = 2, then t[6]
    // = 0 + t[3] = 2.
    for (int i = 1; i < 256; ++i) t[i] = static_cast<uint8_t>((i & 1) + t[i >> 1]);
    return t;
}();

int nBitsMot(uint64_t n) {
    int r = 0;
    for (; n; n >>= 8) r += kNB_BITS[n & 0xFF];
    return r;
}
}  // namespace

int CBitOptionFaa::_nGetNbbBitA1() const { return nBitsMot(m_nBas) + nBitsMot(m_nHaut); }

void CBitOptionFaa::Serialize64Low(CKVBuffer& clBuffer) const { clBuffer.SetValeur(m_nBas); }

void CBitOptionFaa::DeSerialize64Low(CKVBuffer& clBuffer) { clBuffer.xGetValeur(m_nBas); }

void CBitOptionFaa::SerializeAll(CKVBuffer& clBuffer) const {
    clBuffer.SetValeur(static_cast<uint8_t>(_nGetNbbBitA1()));
    for (unsigned i = 0; i < 128; ++i) {
        const uint64_t nMot = i < 64 ? m_nBas : m_nHaut;
        // Bit 70 is read at position 6 of the high word but written as the number 70.
        if ((nMot >> (i % 64)) & 1) clBuffer.SetValeur(static_cast<uint8_t>(i));
    }
}

void CBitOptionFaa::DeserializeAll(CKVBuffer& clBuffer) {
    *this = sZero;
    uint8_t nNombre = 0;
    clBuffer.xGetValeur(nNombre);
    for (unsigned i = 0; i < nNombre; ++i) {
        uint8_t b = 0;
        clBuffer.xGetValeur(b);
        (b < 64 ? m_nBas : m_nHaut) |= uint64_t{1} << (b % 64);
    }
}
