// The IEEE CRC-32 (reflected polynomial 0xEDB88320), its table shared by all
// objects and built once.
#pragma once
#include <cstddef>
#include <cstdint>

class CCrc2 {
public:
    // Started from the complement of the seed and complemented at the end:
    // a seed of 0 gives the standard CRC-32; the CRC of a first block as the
    // seed continues it over a second.
    uint32_t nCalculeCRC32(const void* pData, size_t nTaille, uint32_t nSeed = 0) const;
};
