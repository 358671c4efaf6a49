// A deterministic generator in the manner of ANSI X9.17 over a block cipher
// that the caller supplies (any CCrypt that enciphers in place): a secret
// state V, a time block DT and an output block R, seeded from the system's
// random source. Bytes of an output block are handed out once each, from the
// block's last byte down. One generator belongs to one thread at a time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/platform/KVUnknown.h"
#include "base/serial/SimpleBuffer.h"

class CCrypt;

class CKVRandom : public CKVUnknown {
public:
    // The cipher is not owned: its creator keeps it alive longer than the
    // generator. The generator is seeded (Reseed) before use.
    explicit CKVRandom(CCrypt* pclCrypt);
    ~CKVRandom() override;

    // New V and a new 16-byte cipher key from the system source; DT stirred
    // with the time and the clock.
    void Reseed();
    uint8_t GenerateByte();
    void GenerateBuffer(void* pBuffer, size_t n);
    // Sizes the buffer to nBlocs blocks and fills it with whole output blocks.
    void GenerateBlock(CSimpleBuffer* pclBuffer, int nBlocs);

    static void __xorbuf(uint8_t* pCible, const uint8_t* pSource, size_t n);

private:
    void __GenerateBloc();
    // XORs the first min(block length, 8) bytes of v (little-endian) into DT,
    // then enciphers DT.
    void __MelangeDT(uint64_t v);
    uint8_t* __pbyV() { return static_cast<uint8_t*>(m_clV.pGetBuffer()); }
    uint8_t* __pbyDT() { return static_cast<uint8_t*>(m_clDT.pGetBuffer()); }
    uint8_t* __pbyR() { return static_cast<uint8_t*>(m_clR.pGetBuffer()); }

    CCrypt* m_pclCrypt;
    CSimpleBufferExt m_clV;
    CSimpleBufferExt m_clDT;
    uint32_t m_nRestant = 0;  // bytes of R not yet handed out
    CSimpleBufferExt m_clR;
    uint32_t m_nTailleBloc = 8;
};
