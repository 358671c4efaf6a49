#include "base/random/KVRandom.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/codecs/Crypt.h"
#include "base/random/KVSystemRandom.h"

CKVRandom::CKVRandom(CCrypt* pclCrypt) : m_pclCrypt(pclCrypt) {
    m_clDT.SetSize(8);
    std::memset(__pbyDT(), 0, 8);
    m_clR.SetSize(8);
    std::memset(__pbyR(), 0, 8);
    Reseed();
}

CKVRandom::~CKVRandom() = default;

void CKVRandom::__xorbuf(uint8_t* pCible, const uint8_t* pSource, size_t n) {
    for (size_t i = 0; i < n; ++i) pCible[i] ^= pSource[i];
}

void CKVRandom::__MelangeDT(uint64_t v) {
    uint8_t aby[8];
    for (int i = 0; i < 8; ++i) aby[i] = static_cast<uint8_t>(v >> (8 * i));
    __xorbuf(__pbyDT(), aby, std::min<size_t>(m_nTailleBloc, 8));
    m_pclCrypt->Crypt(__pbyDT(), static_cast<int>(m_clDT.nGetSize()), nullptr);
}

void CKVRandom::Reseed() {
    const size_t nBloc = m_nTailleBloc;
    const size_t nCompare = std::min<size_t>(nBloc, 16);
    std::vector<uint8_t> aby(nBloc + 16);
    // A seed whose V begins as its key would is drawn again.
    do {
        CKVSystemRandom::GenerateBuffer(aby.data(), aby.size());
    } while (std::memcmp(aby.data(), aby.data() + nBloc, nCompare) == 0);
    m_clV.CopyBuffer(aby.data(), nBloc);
    m_pclCrypt->bSetCryptKey(aby.data() + nBloc);
    __MelangeDT(static_cast<uint64_t>(time(nullptr)));
    __MelangeDT(static_cast<uint64_t>(clock()));
}

void CKVRandom::__GenerateBloc() {
    const size_t nBloc = m_nTailleBloc;
    __MelangeDT(static_cast<uint64_t>(clock()));
    std::vector<uint8_t> abyI(__pbyDT(), __pbyDT() + nBloc);  // I = E(DT)
    __xorbuf(__pbyV(), abyI.data(), nBloc);                   // V ^= I
    std::memcpy(__pbyR(), __pbyV(), nBloc);
    m_pclCrypt->Crypt(__pbyR(), static_cast<int>(nBloc), nullptr);  // R = E(V)
    std::memcpy(__pbyV(), __pbyR(), nBloc);
    __xorbuf(__pbyV(), abyI.data(), nBloc);
    m_pclCrypt->Crypt(__pbyV(), static_cast<int>(nBloc), nullptr);  // V = E(R ^ I)
    m_nRestant = m_nTailleBloc;
}

uint8_t CKVRandom::GenerateByte() {
    if (m_nRestant == 0) __GenerateBloc();
    --m_nRestant;
    return __pbyR()[m_nRestant];
}

void CKVRandom::GenerateBuffer(void* pBuffer, size_t n) {
    auto* p = static_cast<uint8_t*>(pBuffer);
    while (n > 0) {
        if (m_nRestant == 0) __GenerateBloc();
        const size_t k = std::min<size_t>(n, m_nRestant);
        std::memcpy(p, __pbyR() + (m_nRestant - k), k);
        m_nRestant -= static_cast<uint32_t>(k);
        p += k;
        n -= k;
    }
}

void CKVRandom::GenerateBlock(CSimpleBuffer* pclBuffer, int nBlocs) {
    if (!pclBuffer) return;
    if (nBlocs < 0) nBlocs = 0;
    const size_t nBloc = m_nTailleBloc;
    pclBuffer->SetSize(static_cast<uint64_t>(nBlocs) * nBloc);
    auto* p = static_cast<uint8_t*>(pclBuffer->pGetBuffer());
    for (int i = 0; i < nBlocs; ++i) {
        if (m_nRestant != m_nTailleBloc) __GenerateBloc();
        std::memcpy(p + static_cast<size_t>(i) * nBloc, __pbyR(), nBloc);
        m_nRestant = 0;
    }
}
