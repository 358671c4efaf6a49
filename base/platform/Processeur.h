#pragma once
// The instruction sets of the processor that some routines have a faster
// path for, read with CPUID the first time they are asked (once for each
// shared object that asks).
//
// Read here rather than with __builtin_cpu_supports: that builtin links the
// compiler runtime's processor-model constructor into every shared object
// that uses it, and the constructor runs a dozen CPUID instructions when the
// object loads, whether or not anything asks. On a virtual machine each
// CPUID traps to the hypervisor (some 5 µs), so every process start paid
// about 100 µs for each of its modules. Where the C library gives the
// features its loader read at the process start (glibc 2.33 and later,
// <sys/platform/x86.h>), they are taken from it: the few CPUID of the
// reading below still cost some 14 µs at each start of the command `kvsql`.
#if defined(__x86_64__)
#include <cpuid.h>
#if defined(__GLIBC__) && __has_include(<sys/platform/x86.h>)
// The header's inline readers return C's _Bool, which strict C++ lacks.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#define KV_JEUX_GLIBC 1
#endif

namespace kvprocesseur {

struct SJeux {
    bool bSsse3 = false;
    bool bSse41 = false;
    bool bPopcnt = false;
    bool bAvx2 = false;  // and the system saves the AVX registers
    bool bBmi1 = false;
    bool bBmi2 = false;
    bool bLzcnt = false;
    bool bSha = false;
};

inline SJeux JeuxLus() {
    SJeux j;
#if defined(KV_JEUX_GLIBC)
    // "Active": the processor has it and the system saves its registers.
    j.bSsse3 = CPU_FEATURE_ACTIVE(SSSE3);
    j.bSse41 = CPU_FEATURE_ACTIVE(SSE4_1);
    j.bPopcnt = CPU_FEATURE_ACTIVE(POPCNT);
    j.bAvx2 = CPU_FEATURE_ACTIVE(AVX2);
    j.bBmi1 = CPU_FEATURE_ACTIVE(BMI1);
    j.bBmi2 = CPU_FEATURE_ACTIVE(BMI2);
    j.bLzcnt = CPU_FEATURE_ACTIVE(LZCNT);
    j.bSha = CPU_FEATURE_ACTIVE(SHA);
    return j;
#else
    unsigned a = 0, b = 0, c = 0, d = 0;
    const unsigned nMax = static_cast<unsigned>(__get_cpuid_max(0, nullptr));
    if (nMax >= 1) {
        __cpuid(1, a, b, c, d);
        j.bSsse3 = (c & (1u << 9)) != 0;
        j.bSse41 = (c & (1u << 19)) != 0;
        j.bPopcnt = (c & (1u << 23)) != 0;
        // AVX2 needs the system to save the YMM state too: OSXSAVE and AVX
        // set, and XCR0's SSE and AVX bits.
        bool bEtatAvx = false;
        if ((c & (1u << 27)) && (c & (1u << 28))) {
            unsigned nBas = 0, nHaut = 0;
            __asm__("xgetbv" : "=a"(nBas), "=d"(nHaut) : "c"(0));
            bEtatAvx = (nBas & 6u) == 6u;
        }
        if (nMax >= 7) {
            __cpuid_count(7, 0, a, b, c, d);
            j.bBmi1 = (b & (1u << 3)) != 0;
            j.bAvx2 = bEtatAvx && (b & (1u << 5)) != 0;
            j.bBmi2 = (b & (1u << 8)) != 0;
            j.bSha = (b & (1u << 29)) != 0;
        }
    }
    // LZCNT (ABM) is reported in the extended leaf, bit 5 of ECX.
    if (static_cast<unsigned>(__get_cpuid_max(0x80000000u, nullptr)) >= 0x80000001u) {
        __cpuid(0x80000001u, a, b, c, d);
        j.bLzcnt = (c & (1u << 5)) != 0;
    }
    return j;
#endif
}

inline const SJeux& Jeux() {
    static const SJeux j = JeuxLus();
    return j;
}

}  // namespace kvprocesseur
#endif
