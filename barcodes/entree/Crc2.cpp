/*
 * Computes a CRC-32 one byte at a time through a 256-entry table built on first use.
 */
#include "barcodes/entree/Crc2.h"

#include <array>

namespace {
const std::array<uint32_t, 256>& tabCRC() {
    static const std::array<uint32_t, 256> t = [] {
        std::array<uint32_t, 256> a{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            // For i = 128, seven shifts leave 1, and the eighth makes the entry 0xEDB88320.
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            a[i] = c;
        }
        return a;
    }();
    return t;
}
}  // namespace

uint32_t CCrc2::nCalculeCRC32(const void* pData, size_t nTaille, uint32_t nSeed) const {
    const auto& t = tabCRC();
    const auto* p = static_cast<const uint8_t*>(pData);
    uint32_t c = ~nSeed;
    // Null data skips the loop, so the seed comes back unchanged.
    for (size_t i = 0; p && i < nTaille; i++) c = t[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}
