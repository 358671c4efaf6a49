// SHA-1 and SHA-2 digests (and a double SHA-256), fed in any number of
// pieces.
#pragma once
#include <cstdint>

#include "base/codecs/MessageDigestBase.h"

enum eSHA_METHOD : int32_t {
    eSHA_1 = 0,
    eSHA_256 = 1,
    eSHA_384 = 2,
    eSHA_512 = 3,
    eSHA_256_DOUBLE = 4,  // SHA-256 of the SHA-256 digest
};

class CSHA : public CMessageDigestBase {
public:
    // Any method outside the table makes an inert object: no digest size,
    // AddData ignored, FinalDigest fails without writing.
    explicit CSHA(int32_t eMethod);

    // Lets SHA-1 and SHA-256 use the processor's SHA instructions, and
    // SHA-384/512 its AVX2 and BMI2 instructions, when it has them (the
    // default) or not; returns the previous choice. Set once before
    // use (not locked); the tests run both paths.
    static bool s_bUtiliseInstructions(bool bOui);

    void AddData(const void* pData, uint32_t dwCount) override;
    bool FinalDigest(uint8_t* pOut) override;
    void Reset() override;
    uint32_t dwGetBlockSize() override;
    uint32_t dwGetDigestSize() override;

private:
    bool bValide() const { return m_eMethod >= eSHA_1 && m_eMethod <= eSHA_256_DOUBLE; }
    bool bBloc128() const { return m_eMethod == eSHA_384 || m_eMethod == eSHA_512; }
    void Compresse(const uint8_t* pBloc, size_t nBlocs);
    void Termine(uint8_t* pOut);

    int32_t m_eMethod;
    union {
        uint32_t m_adw[8];
        uint64_t m_aqw[8];
    };
    uint64_t m_qwNbOctetsBas = 0;   // bytes fed, low 64 bits
    uint64_t m_qwNbOctetsHaut = 0;  // carry of the byte count (128-byte-block methods)
    uint32_t m_nPartiel = 0;        // bytes waiting in m_abyBloc
    uint8_t m_abyBloc[128];
};
