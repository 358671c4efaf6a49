#include "base/utilitaires/DynamicBitSet.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/serial/KVBuffer.h"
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
    __SetSize(cl.m_nNbBit);
    std::memcpy(_pMots(), cl._pMots(), s_nNbMot(m_nNbBit) * sizeof(uint32_t));
    return *this;
}

CDynamicBitSet::CDynamicBitSet(moveable_t<CDynamicBitSet> cl) { *this = cl; }

CDynamicBitSet& CDynamicBitSet::operator=(moveable_t<CDynamicBitSet> cl) {
    if (this == &cl.r) return *this;
    delete[] m_pnBloc;
    m_pnBloc = cl.r.m_pnBloc;
    std::memcpy(m_anMot, cl.r.m_anMot, sizeof m_anMot);
    m_nNbBit = cl.r.m_nNbBit;
    cl.r.m_pnBloc = nullptr;
    std::memset(cl.r.m_anMot, 0, sizeof cl.r.m_anMot);
    cl.r.m_nNbBit = 0;
    return *this;
}

CDynamicBitSet::CDynamicBitSet(const CFixedBitSet<64u>& cl) { *this = cl; }

CDynamicBitSet& CDynamicBitSet::operator=(const CFixedBitSet<64u>& cl) {
    __SetSize(64);
    m_anMot[0] = cl.dwGetMot(0);
    m_anMot[1] = cl.dwGetMot(1);
    return *this;
}

CDynamicBitSet::~CDynamicBitSet() { delete[] m_pnBloc; }

uint32_t CDynamicBitSet::nGetNbBit() const {
    uint32_t n = 0;
    const uint32_t* p = _pMots();
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w) n += static_cast<uint32_t>(__builtin_popcount(p[w]));
    return n;
}

void CDynamicBitSet::__SetSize(uint32_t nNbBit) {
    const uint32_t nAncien = s_nNbMot(m_nNbBit), nNouveau = s_nNbMot(nNbBit);
    if (nAncien != nNouveau) {
        delete[] m_pnBloc;
        m_pnBloc = nNouveau > kNbMotInterne ? new uint32_t[nNouveau]() : nullptr;
    }
    std::memset(m_anMot, 0, sizeof m_anMot);
    m_nNbBit = nNbBit;
}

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


void CDynamicBitSet::ClearBit(uint32_t n) {
    if (n >= m_nNbBit) Resize(n + 1);
    _pMots()[n / 32] &= ~(uint32_t{1} << (n % 32));
}

void CDynamicBitSet::SetBitsInterval(uint32_t nPremier, uint32_t nNombre) {
    if (!nNombre) return;
    const uint32_t nFin = nPremier + nNombre;  // one past the last bit
    __CheckSize(nFin);
    uint32_t* p = _pMots();
    const uint32_t wDebut = nPremier / 32, wFin = (nFin - 1) / 32;
    for (uint32_t w = wDebut; w <= wFin; ++w) {
        uint32_t nMasque = ~uint32_t{0};
        if (w == wDebut) nMasque &= ~uint32_t{0} << (nPremier % 32);
        if (w == wFin && nFin % 32) nMasque &= (uint32_t{1} << (nFin % 32)) - 1;
        p[w] |= nMasque;
    }
}

bool CDynamicBitSet::operator[](uint32_t n) const {
    return n < m_nNbBit && ((_pMots()[n / 32] >> (n % 32)) & 1);
}

void CDynamicBitSet::ClearAlBits() { std::memset(_pMots(), 0, s_nNbMot(m_nNbBit) * sizeof(uint32_t)); }

bool CDynamicBitSet::IsEmpty() const {
    const uint32_t* p = _pMots();
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w)
        if (p[w]) return false;
    return true;
}

int CDynamicBitSet::eGetNoOneMulti() const {
    const uint32_t* p = _pMots();
    bool bUn = false;
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w) {
        if (!p[w]) continue;
        if (bUn || (p[w] & (p[w] - 1))) return 2;
        bUn = true;
    }
    return bUn ? 1 : 0;
}

int CDynamicBitSet::nGetSingleBitIndice() const { return _nSuivant(0); }

int CDynamicBitSet::_nSuivant(uint32_t nDepuis) const {
    const uint32_t* p = _pMots();
    const uint32_t nb = s_nNbMot(m_nNbBit);
    for (uint32_t w = nDepuis / 32; w < nb; ++w) {
        uint32_t nMot = p[w];
        if (w == nDepuis / 32) nMot &= ~uint32_t{0} << (nDepuis % 32);
        if (!nMot) continue;
        // Skip the zero bytes; the lowest set bit of the first other byte.
        int nOctet = 0;
        while (!((nMot >> (8 * nOctet)) & 0xFF)) ++nOctet;
        const uint32_t n = w * 32 + 8 * nOctet + gstBitBas.a[(nMot >> (8 * nOctet)) & 0xFF];
        return n < m_nNbBit ? static_cast<int>(n) : -1;
    }
    return -1;
}

bool CDynamicBitSet::operator==(const CDynamicBitSet& cl) const {
    const uint32_t nb = std::max(s_nNbMot(m_nNbBit), s_nNbMot(cl.m_nNbBit));
    for (uint32_t w = 0; w < nb; ++w)
        if (dwGetMot(w) != cl.dwGetMot(w)) return false;
    return true;
}

bool CDynamicBitSet::IsSubSet(const CDynamicBitSet& cl) const {
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w)
        if (_pMots()[w] & ~cl.dwGetMot(w)) return false;
    return true;
}

bool CDynamicBitSet::IsOverlap(const CDynamicBitSet& cl) const {
    const uint32_t nb = std::min(s_nNbMot(m_nNbBit), s_nNbMot(cl.m_nNbBit));
    for (uint32_t w = 0; w < nb; ++w)
        if (_pMots()[w] & cl._pMots()[w]) return true;
    return false;
}

CDynamicBitSet& CDynamicBitSet::Union(const CDynamicBitSet& cl) {
    __CheckSize(cl.m_nNbBit);
    uint32_t* p = _pMots();
    for (uint32_t w = 0, nb = s_nNbMot(cl.m_nNbBit); w < nb; ++w) p[w] |= cl.dwGetMot(w);
    return *this;
}

CDynamicBitSet& CDynamicBitSet::Union(const CFixedBitSet<64u>& cl) {
    __CheckSize(64);
    uint32_t* p = _pMots();
    p[0] |= cl.dwGetMot(0);
    p[1] |= cl.dwGetMot(1);
    return *this;
}

CDynamicBitSet& CDynamicBitSet::Union(const CDynamicBitSet& a, const CDynamicBitSet& b) {
    // Sizes first: a or b may be this set.
    const uint32_t nTaille = std::max(a.m_nNbBit, b.m_nNbBit);
    const uint32_t nbA = s_nNbMot(a.m_nNbBit), nbB = s_nNbMot(b.m_nNbBit);
    __CheckSize(nTaille);
    uint32_t* p = _pMots();
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w)
        p[w] = (w < nbA ? a._pMots()[w] : 0) | (w < nbB ? b._pMots()[w] : 0);
    return *this;
}

CDynamicBitSet& CDynamicBitSet::Intersection(const CDynamicBitSet& cl) {
    uint32_t* p = _pMots();
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w) p[w] &= cl.dwGetMot(w);
    return *this;
}

CDynamicBitSet& CDynamicBitSet::Intersection(const CDynamicBitSet& a, const CDynamicBitSet& b) {
    const uint32_t nTaille = std::min(a.m_nNbBit, b.m_nNbBit);
    const uint32_t nbA = s_nNbMot(a.m_nNbBit), nbB = s_nNbMot(b.m_nNbBit);
    __CheckSize(nTaille);
    uint32_t* p = _pMots();
    for (uint32_t w = 0, nb = s_nNbMot(m_nNbBit); w < nb; ++w)
        p[w] = (w < nbA ? a._pMots()[w] : 0) & (w < nbB ? b._pMots()[w] : 0);
    return *this;
}

CDynamicBitSet& CDynamicBitSet::Subtract(const CDynamicBitSet& cl) {
    uint32_t* p = _pMots();
    const uint32_t nb = std::min(s_nNbMot(m_nNbBit), s_nNbMot(cl.m_nNbBit));
    for (uint32_t w = 0; w < nb; ++w) p[w] &= ~cl._pMots()[w];
    return *this;
}

uint32_t CDynamicBitSet::dwGetHash() const {
    const uint32_t* p = _pMots();
    uint32_t nFin = s_nNbMot(m_nNbBit);
    while (nFin && !p[nFin - 1]) --nFin;
    uint32_t h = 5381;
    for (uint32_t w = 0; w < nFin; ++w) h = h * 33 + p[w];
    return h;
}

void CDynamicBitSet::Serialise(CKVBuffer& clBuffer) const {
    clBuffer.Set(&m_nNbBit, sizeof m_nNbBit);
    clBuffer.Set(_pMots(), s_nNbMot(m_nNbBit) * sizeof(uint32_t));
}

bool CDynamicBitSet::Deserialise(CKVBuffer& clBuffer) {
    uint32_t nNbBit = 0;
    // A count the buffer cannot hold is refused before anything is allocated.
    if (!clBuffer.Get(&nNbBit, sizeof nNbBit) ||
        uint64_t{s_nNbMot(nNbBit)} * sizeof(uint32_t) > clBuffer.nGetRemaining()) {
        __SetSize(0);
        return false;
    }
    __SetSize(nNbBit);
    return clBuffer.Get(_pMots(), s_nNbMot(nNbBit) * sizeof(uint32_t));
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
