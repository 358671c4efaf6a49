// 64-bit identifiers for objects of a running application. They are unique
// enough within one process over a short time, NOT across processes (two
// processes started in the same second draw the same sequences but for the
// tick count), and they are predictable: never use one as a secret, a key or
// a cross-process unique name.
#pragma once
#include <cstdint>

// The kind of generator, added to the time half of every identifier.
enum eIdGenerator : uint32_t {
    eIdGeneratorDefaut = 0,
};

// Sets the kind added to the time half (0 until set).
void gInitGenerator(eIdGenerator eGenre);
// High 32 bits: the current time in seconds (low 28 bits) plus the kind,
// wrapping at 32 bits. Low 32 bits: a 16-bit counter, stepped after each use
// and wrapping, above the low 16 bits of the tick count.
uint64_t gqwGenerateNewID();
