// SHA-3 digests (SHA3-224/256/384/512), fed in any number of pieces.
#pragma once
#include <cstdint>

#include "base/codecs/MessageDigestBase.h"

class CSHA3 : public CMessageDigestBase {
public:
    // nBits: digest length (224, 256, 384 or 512); the rate is
    // 200 - 2 * nBits / 8 bytes.
    explicit CSHA3(uint32_t nBits);
    ~CSHA3() override;
    CSHA3(const CSHA3&) = delete;
    CSHA3& operator=(const CSHA3&) = delete;

    void AddData(const void* pData, uint32_t dwCount) override;
    bool FinalDigest(uint8_t* pOut) override;
    void Reset() override;
    uint32_t dwGetBlockSize() override { return m_nRate; }
    uint32_t dwGetDigestSize() override { return m_nBits / 8; }

private:
    void Absorbe(const uint8_t* pBloc);

    uint64_t m_aqwEtat[25];
    uint32_t m_nRate;
    uint8_t* m_pbyBloc;
    uint32_t m_nPartiel = 0;
    uint32_t m_nBits;
};
