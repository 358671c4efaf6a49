#include "base/utilitaires/DynamicBitSet.h"

#include <cstring>
#include <cwchar>

#include "base/strings/kldstr.h"

namespace {
// Index of the lowest set bit of each byte value (0 for 0).
constexpr struct STBitBas {
    uint8_t a[256];
    constexpr STBitBas() : a() {
        for (int v = 1; v < 256; ++v) {
            int i = 0;
            while (!((v >> i) & 1)) ++i;
            a[v] = static_cast<uint8_t>(i);
        }
    }
} gstBitBas;
}  // namespace

CDynamicBitSet::CDynamicBitSet(const CDynamicBitSet& cl) { *this = cl; }

CDynamicBitSet& CDynamicBitSet::operator=(const CDynamicBitSet& cl) {
    if (this == &cl) return *this;
    Resize(0);
    Resize(cl.m_nNbBit);
    std::memcpy(_pMots(), cl._pMots(), s_nNbMot(m_nNbBit) * sizeof(uint32_t));
    return *this;
}

CDynamicBitSet::~CDynamicBitSet() { delete[] m_pnBloc; }

void CDynamicBitSet::Resize(uint32_t nNbBit) {
    const uint32_t nAncienMot = s_nNbMot(m_nNbBit);
    const uint32_t nNouveauMot = s_nNbMot(nNbBit);
    uint32_t anAncien[kNbMotInterne];
    uint32_t* pnAncien = m_pnBloc;
    if (!pnAncien) std::memcpy(anAncien, m_anMot, sizeof anAncien);
    const uint32_t* pnSource = pnAncien ? pnAncien : anAncien;
    uint32_t* pnNouveau = nNouveauMot > kNbMotInterne ? new uint32_t[nNouveauMot]() : nullptr;
    uint32_t* pnCible = pnNouveau ? pnNouveau : m_anMot;
    if (!pnNouveau) std::memset(m_anMot, 0, sizeof m_anMot);
    const uint32_t nGarde = nAncienMot < nNouveauMot ? nAncienMot : nNouveauMot;
    std::memcpy(pnCible, pnSource, nGarde * sizeof(uint32_t));
    // Bits of a shrunk last word past the new size are cleared.
    if (nNbBit < m_nNbBit && (nNbBit % 32) && nGarde) pnCible[nGarde - 1] &= (uint32_t{1} << (nNbBit % 32)) - 1;
    delete[] pnAncien;
    m_pnBloc = pnNouveau;
    m_nNbBit = nNbBit;
}

void CDynamicBitSet::SetBit(uint32_t n) {
    if (n >= m_nNbBit) Resize(n + 1);
    _pMots()[n / 32] |= uint32_t{1} << (n % 32);
}

bool CDynamicBitSet::operator[](uint32_t n) const {
    return n < m_nNbBit && ((_pMots()[n / 32] >> (n % 32)) & 1);
}

void CDynamicBitSet::ToString(CXYString<wchar_t>& sTexte) const {
    sTexte = L"";
    const uint32_t* pnMot = _pMots();
    const uint32_t nNbMot = s_nNbMot(m_nNbBit);
    bool bPremier = true;
    for (uint32_t w = 0; w < nNbMot; ++w) {
        uint32_t nMot = pnMot[w];
        while (nMot) {
            // Skip the zero bytes; the lowest set bit of the first other byte.
            int nOctet = 0;
            while (!((nMot >> (8 * nOctet)) & 0xFF)) ++nOctet;
            const int nBit = 8 * nOctet + gstBitBas.a[(nMot >> (8 * nOctet)) & 0xFF];
            const uint32_t nNumero = w * 32 + static_cast<uint32_t>(nBit);
            if (nNumero >= m_nNbBit) return;
            wchar_t sz[16];
            std::swprintf(sz, 16, bPremier ? L"%u" : L",%u", nNumero);
            sTexte.nConcat(sz);
            bPremier = false;
            // Mask the bits already passed in this word.
            nMot &= nBit == 31 ? 0 : ~((uint32_t{2} << nBit) - 1);
        }
    }
}
