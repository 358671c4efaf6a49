// The stand-in host's string allocator. It keeps the counted-buffer header
// that every module relies on, rounds capacities up so that repeated appends
// stay linear, and offers test knobs: the number of live buffers (leak
// checks) and "fail the next N allocations with code c".
#pragma once
#include <atomic>

#include "base/abi/IStrMemAlloc.h"

class CHostStrMemAlloc final : public IStrMemAlloc {
public:
    void StrMemReserved1() override {}
    void StrMemReserved2() override {}
    void StrMemReserved3() override {}
    void ReleaseStrMem(unsigned char* pData) override;
    int nAllocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) override;
    int nReallocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) override;

    // Buffers allocated and not yet released (by any thread, ended or not).
    long nGetNbBufferVivant() const;
    // The next nCount allocations or reallocations fail with nCode.
    void EchoueProchains(int nCount, int nCode = STRMEM_NOMEMORY);
    // Calls of nAllocStrMem and nReallocStrMem so far.
    long nGetNbAppel() const;
    // Options passed with the last allocation or reallocation.
    unsigned nGetDernieresOptions() const { return m_nDernieresOptions.load(); }

    // The allocator the host hands to modules.
    static CHostStrMemAlloc& s_Instance();

    // Buffers above this many bytes are refused with 100 (out of memory).
    static constexpr unsigned long kTailleMax = 0xFFFFFFF0UL - 32;

    CHostStrMemAlloc() = default;

private:
    explicit CHostStrMemAlloc(bool bCompteParFil) : m_bCompteParFil(bCompteParFil) {}
    int nEchecProgramme();
    void Compte(long nVivants, long nAppels);

    // Counters the tests read. Every string of every module passes here, so
    // the host's own instance counts in each thread's counters (written by
    // that thread alone, without a locked instruction) and a read sums them;
    // any other instance counts in its own relaxed atomics.
    const bool m_bCompteParFil = false;
    std::atomic<long> m_nVivants{0};
    std::atomic<long> m_nAppels{0};
    std::atomic<int> m_nEchecs{0};
    std::atomic<int> m_nCodeEchec{STRMEM_NOMEMORY};
    std::atomic<unsigned> m_nDernieresOptions{0};
};
