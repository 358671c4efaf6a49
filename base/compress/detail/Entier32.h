// Internal to the compressors (Compresseur.cpp, ZLWCompresseur.cpp): the
// 32-bit sizes of packet headers, stored least significant byte first.
#pragma once
#include <cstdint>

namespace compress_detail {

inline uint32_t dwLit32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void Ecrit32(uint8_t* p, uint32_t dw) {
    p[0] = uint8_t(dw);
    p[1] = uint8_t(dw >> 8);
    p[2] = uint8_t(dw >> 16);
    p[3] = uint8_t(dw >> 24);
}

}  // namespace compress_detail
