#include "base/compress/ZLWCompresseur.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/compress/detail/Entier32.h"
#include "base/platform/XMalloc.h"

using compress_detail::dwLit32;

namespace {
// Runs its action when the scope ends, however it ends.
template <typename F>
struct CALaSortie {
    F f;
    ~CALaSortie() { f(); }
};
template <typename F>
CALaSortie(F) -> CALaSortie<F>;

// Slots looked at by an insertion (and so the farthest a search must go).
constexpr int NB_ESSAIS = 11;

// First slot of a key: always odd.
inline uint32_t dwPremierSlot(uint32_t dwCle) {
    return (((dwCle & 0xFF) << 9) + 2 * (dwCle >> 16) + 1) & 0x1FFFF;
}
// Slot after probe k: always even.
inline uint32_t dwSlotSuivant(uint32_t h, int k) { return ((h + 1019 + uint32_t(k)) & 0xFFFF) * 2; }
}  // namespace

CZLWCompresseur::~CZLWCompresseur() = default;

uint32_t CZLWCompresseur::s_dwTailleMaxProduite(uint32_t dwTaillePaquet) {
    if (dwTaillePaquet == 0) return 0;
    // Codes are at least 9 bits wide, plus one made of the last leftover
    // bits; the j-th code since a clear gives at most j bytes.
    uint64_t k = uint64_t(dwTaillePaquet) * 8 / 9 + 1;
    uint64_t qwMax = std::min(k * (k + 1) / 2, k * KVZLW_NB_CODES);
    return uint32_t(std::min<uint64_t>(qwMax, 0xFFFFFFFFu));
}

// ---------------------------------------------------------------------------
// Dictionary

CDico* CZLWCompresseur::_pclInit(uint16_t* pwSlots, uint32_t dwEntrees, uint32_t& dwSuivant) {
    auto* pDico = static_cast<CDico*>(XMALLOC_pResize_(nullptr, sizeof(CDico) * static_cast<size_t>(dwEntrees)));
    if (!pDico) return nullptr;
    _RAZDico(pwSlots, pDico, dwSuivant);
    m_nLargeur = 9;
    m_dEntree = m_dSortie = m_dMeilleur = 0;
    m_dwAccumulateur = 0;
    m_nBits = 0;
    m_dwPosition = 0;
    return pDico;
}

void CZLWCompresseur::_RAZDico(uint16_t* pwSlots, CDico* pDico, uint32_t& dwSuivant) {
    if (pwSlots) memset(pwSlots, 0, KVZLW_NB_SLOTS * sizeof(uint16_t));
    pDico[KVZLW_CODE_RAZ] = 0;
    for (uint32_t by = 0; by < 256; ++by) pDico[by + 1] = 0x100 | by;
    pDico[KVZLW_CODE_FIN] = 0;
    dwSuivant = KVZLW_PREMIER_CODE;
}

void CZLWCompresseur::_ReInit(uint16_t* pwSlots, CDico* pDico, uint32_t& dwSuivant) {
    _RAZDico(pwSlots, pDico, dwSuivant);
    m_nLargeur = 9;
    m_dMeilleur = 0;
}

void CZLWCompresseur::_Term(uint16_t* pwSlots, CDico* pDico) {
    std::free(pwSlots);
    std::free(pDico);
}

uint16_t CZLWCompresseur::_wRechercheDico(const uint16_t* pwSlots, const CDico* pDico, uint32_t dwCle) const {
    uint32_t h = dwPremierSlot(dwCle);
    for (int k = 0;; ++k) {
        uint16_t wCode = pwSlots[h];
        if (wCode == 0) return 0;
        if (pDico[wCode] == dwCle) return wCode;
        // No insertion goes farther, so neither can a key that is present.
        if (k == NB_ESSAIS - 1) return 0;
        h = dwSlotSuivant(h, k);
    }
}

uint16_t CZLWCompresseur::_wLitRechercheConcordanceDico(const uint16_t* pwSlots, const CDico* pDico, uint16_t wCode,
                                                        uint32_t& dwPosition) {
    ++dwPosition;
    m_dEntree += 1;
    while (dwPosition < m_dwTailleEntree) {
        uint16_t wSuite = _wRechercheDico(pwSlots, pDico, uint32_t(wCode) << 16 | m_pbyEntree[dwPosition]);
        if (wSuite == 0) break;
        wCode = wSuite;
        ++dwPosition;
        m_dEntree += 1;
    }
    return wCode;
}

void CZLWCompresseur::_AjouteDicoEnc(uint16_t* pwSlots, CDico* pDico, uint32_t dwCle, uint32_t& dwSuivant) {
    if (dwSuivant >= KVZLW_NB_CODES) {
        _VerifieDicoPlein(pwSlots, pDico, dwSuivant);
        return;
    }
    uint32_t h = dwPremierSlot(dwCle);
    for (int k = 0;; ++k) {
        if (pwSlots[h] == 0) {
            pwSlots[h] = uint16_t(dwSuivant);
            pDico[dwSuivant] = dwCle;
            ++dwSuivant;
            if (m_nLargeur <= 15 && dwSuivant > (1u << m_nLargeur)) ++m_nLargeur;
            return;
        }
        if (k == NB_ESSAIS - 1) break;
        h = dwSlotSuivant(h, k);
    }
    // Eleven slots taken: the string is not added and both sides restart.
    // The clear goes out with the width the decoder has reached by then.
    if (m_nLargeur <= 15 && dwSuivant == (1u << m_nLargeur)) ++m_nLargeur;
    _EcritureBuffer(KVZLW_CODE_RAZ);
    _ReInit(pwSlots, pDico, dwSuivant);
}

void CZLWCompresseur::_VerifieDicoPlein(uint16_t* pwSlots, CDico* pDico, uint32_t& dwSuivant) {
    // Savings are counted from the start of the call. A full dictionary is
    // kept while it pays; once the saving has fallen far enough below the
    // best seen, a fresh dictionary is likely to suit the data better.
    double dGain = 1.0 - m_dSortie / m_dEntree;
    if (dGain > m_dMeilleur) {
        m_dMeilleur = dGain;
    } else if (m_dMeilleur > std::max(0.2, 1.0 - m_dMeilleur) + dGain) {
        _EcritureBuffer(KVZLW_CODE_RAZ);
        _ReInit(pwSlots, pDico, dwSuivant);
    }
}

// ---------------------------------------------------------------------------
// Bit packing, least significant bit first

void CZLWCompresseur::_EcritureBuffer(uint16_t wCode) {
    m_dwAccumulateur |= uint32_t(wCode) << m_nBits;
    m_nBits += m_nLargeur;
    while (m_nBits >= 8) {
        m_pbySortie[m_dwPosition++] = uint8_t(m_dwAccumulateur);
        m_dwAccumulateur >>= 8;
        m_nBits -= 8;
        m_dSortie += 1;
    }
}

void CZLWCompresseur::_FinEcriture() {
    if (m_nBits > 0) m_pbySortie[m_dwPosition++] = uint8_t(m_dwAccumulateur);
    m_dwAccumulateur = 0;
    m_nBits = 0;
}

// ---------------------------------------------------------------------------
// Compression

uint32_t CZLWCompresseur::_dwCompression() {
    const uint32_t n = m_dwTailleEntree;
    if (n < KVZLW_TAILLE_MIN) return _dwCompresseCopie();

    uint16_t* pwSlots = nullptr;
    CDico* pDico = nullptr;
    CALaSortie libere{[&] { _Term(pwSlots, pDico); }};
    // Without memory for the work table or the dictionary, the data is
    // stored as it is (the form that needs none): never an exception.
    pwSlots = static_cast<uint16_t*>(XMALLOC_pResize_(nullptr, KVZLW_NB_SLOTS * sizeof(uint16_t)));
    if (!pwSlots) return _dwCompresseCopie();
    uint32_t dwSuivant;
    pDico = _pclInit(pwSlots, KVZLW_NB_CODES, dwSuivant);
    if (!pDico) return _dwCompresseCopie();
    m_dwPosition = sizeof(STEnteteZLW);

    // Once the output reaches n + 3 bytes the stored form is shorter: give
    // up. One step writes at most 4 bytes (a code and a clear), which the
    // n + 7 capacity covers.
    const uint32_t dwAbandon = n + 3;
    uint32_t dwLu = 0;
    while (dwLu < n) {
        if (m_dwPosition >= dwAbandon) return _dwCompresseCopie();
        uint16_t wCode = _wLitRechercheConcordanceDico(pwSlots, pDico, uint16_t(m_pbyEntree[dwLu] + 1), dwLu);
        _EcritureBuffer(wCode);
        // At the end of the input the entry is still added, with 0x0F in
        // place of the next byte: the end code then goes out with the width
        // that results, as the decoder expects.
        _AjouteDicoEnc(pwSlots, pDico, uint32_t(wCode) << 16 | (dwLu < n ? m_pbyEntree[dwLu] : 0x0F), dwSuivant);
    }
    if (m_dwPosition >= dwAbandon) return _dwCompresseCopie();
    _EcritureBuffer(KVZLW_CODE_FIN);
    _FinEcriture();
    _EcritEntete(KVCOMPRESSION_ZLW, m_dwPosition - uint32_t(sizeof(STEnteteZLW)));
    return m_dwPosition;
}

// ---------------------------------------------------------------------------
// Decompression

uint32_t CZLWCompresseur::_dwDecompression() {
    switch (m_pbyEntree[0]) {
        case KVCOMPRESSION_COPIE: return _dwDecompresseCopie();
        case KVCOMPRESSION_ZLW: return _dwDecompressionZLW();
        default: return 0;
    }
}

namespace {
// Reader of the code stream: codes least significant bit first from the p
// bytes at pbyFlux, tracked as a bit position. Away from the end a code is
// taken from one 8-byte load. The last bytes follow the stream's end rules:
// once every byte has been taken in, bits that are all zero (or none) read
// as the end code, and a code cut by the end is completed with zero bits.
class CLecteurCodes {
public:
    CLecteurCodes(const uint8_t* pbyFlux, uint32_t p) : m_pby(pbyFlux), m_qwFin(uint64_t(p) * 8), m_dwOctets(p) {}

    uint32_t dwLit(int nLargeur) {
        const uint64_t qwOctet = m_qwBit >> 3;
        if (qwOctet + 8 <= m_dwOctets) {
            uint64_t w;
            memcpy(&w, m_pby + qwOctet, 8);
            const unsigned nDecalage = unsigned(m_qwBit & 7);
            m_qwBit += uint64_t(nLargeur);
            return uint32_t(w >> nDecalage) & ((1u << nLargeur) - 1);
        }
        return _dwLitFin(nLargeur);
    }

private:
    uint32_t _dwLitFin(int nLargeur) {
        // Bytes were taken in as codes needed them, so once the position
        // reaches the last byte, all of them are in and what is left of
        // them are the bits from the position to the end.
        const uint64_t qwPris = std::min<uint64_t>((m_qwBit + 7) >> 3, m_dwOctets);
        uint64_t qwReste = 0;  // bits from the position on, zero beyond the end
        for (uint64_t o = m_qwBit >> 3, d = 0; o < m_dwOctets && d < 8; ++o, ++d) qwReste |= uint64_t(m_pby[o]) << (8 * d);
        qwReste >>= (m_qwBit & 7);
        const uint64_t qwBitsRestants = m_qwBit < m_qwFin ? m_qwFin - m_qwBit : 0;
        if (qwPris >= m_dwOctets && (qwBitsRestants == 0 || qwReste == 0)) return KVZLW_CODE_FIN;
        m_qwBit = std::min(m_qwBit + uint64_t(nLargeur), m_qwFin);
        return uint32_t(qwReste) & ((1u << nLargeur) - 1);
    }

    const uint8_t* m_pby;
    uint64_t m_qwBit = 0;
    const uint64_t m_qwFin;
    const uint32_t m_dwOctets;
};

// A decoded string: where it was written in the output and its length. Every
// dictionary string is the previous code's string followed by the first byte
// of the next one, and both lie side by side in the output: the entry is the
// span that covers them, and decoding a code copies that span.
struct SChaine {
    uint32_t dwDebut;
    uint32_t dwLongueur;
};

// Copies a span of earlier output to the write position (dwSource +
// dwLongueur <= dwCible, so nothing copied is overwritten). Sixteen bytes at
// a time when the output has room for the rounding: the bytes past the span
// are written over by what follows. A span closer than 16 bytes to the
// write position is shorter than 16 bytes: its one block may read bytes the
// same block writes, so it goes through a register (a single load and store).
inline void CopieChaine(uint8_t* pby, uint32_t dwCible, uint32_t dwSource, uint32_t dwLongueur, uint32_t dwFin) {
    if (uint64_t(dwFin - dwCible) >= uint64_t(dwLongueur) + 15) {
        for (uint32_t i = 0; i < dwLongueur; i += 16) {
            uint8_t bloc[16];
            memcpy(bloc, pby + dwSource + i, 16);
            memcpy(pby + dwCible + i, bloc, 16);
        }
    } else {
        memcpy(pby + dwCible, pby + dwSource, dwLongueur);
    }
}
}  // namespace

uint32_t CZLWCompresseur::_dwDecompressionZLW() {
    const uint32_t L = m_dwTailleEntree;
    if (L < sizeof(STEnteteZLW)) return KVCOMPRESSION_ERREUR;
    const uint32_t p = std::min(dwLit32(m_pbyEntree + offsetof(STEnteteZLW, abyTaillePaquet)),
                                L - uint32_t(sizeof(STEnteteZLW)));
    const uint32_t n = dwLit32(m_pbyEntree + offsetof(STEnteteZLW, abyTailleDonnees));
    // The output must take exactly n bytes, and n must be something the code
    // stream can produce at all; the recorded length is not trusted.
    if (n > m_dwTailleSortie || n > s_dwTailleMaxProduite(p)) return KVCOMPRESSION_ERREUR;

    // As many entries as the payload can define codes, plus the single bytes
    // (which need none: their code gives the byte).
    const uint32_t dwNbEntrees =
        uint32_t(std::min<uint64_t>(uint64_t(p) * 8 / 9 + KVZLW_PREMIER_CODE, KVZLW_NB_CODES));
    // Plain new: throws std::bad_alloc when the table cannot be had. Entries
    // are read only once written.
    std::unique_ptr<SChaine[]> pDico(new SChaine[dwNbEntrees]);
    CLecteurCodes lecteur(m_pbyEntree + sizeof(STEnteteZLW), p);
    uint8_t* const pby = m_pbySortie;
    uint32_t dwSortie = 0;

    for (;;) {
        // At the start and after a clear: a single byte, and a fresh
        // dictionary with 9-bit codes.
        uint32_t dwSuivant = KVZLW_PREMIER_CODE;
        int nLargeur = 9;
        uint32_t wCode = lecteur.dwLit(nLargeur);
        if (wCode < 1 || wCode > 256) return KVCOMPRESSION_ERREUR;
        if (dwSortie >= n) return KVCOMPRESSION_ERREUR;
        pby[dwSortie] = uint8_t(wCode - 1);
        SChaine precedent{dwSortie, 1};
        ++dwSortie;

        for (;;) {
            if (dwSortie == n) return n;
            wCode = lecteur.dwLit(nLargeur);
            if (wCode == KVZLW_CODE_RAZ) break;
            // An end (or the end of the input) before n bytes: the block is
            // cut short or damaged.
            if (wCode == KVZLW_CODE_FIN) return KVCOMPRESSION_ERREUR;
            SChaine courant{dwSortie, 1};
            if (wCode <= 256) {
                pby[dwSortie++] = uint8_t(wCode - 1);
            } else if (wCode < dwSuivant) {
                courant.dwLongueur = pDico[wCode].dwLongueur;
                if (courant.dwLongueur > n - dwSortie) return KVCOMPRESSION_ERREUR;
                CopieChaine(pby, dwSortie, pDico[wCode].dwDebut, courant.dwLongueur, n);
                dwSortie += courant.dwLongueur;
            } else {
                // The code being defined (any code beyond the dictionary is
                // read as it): previous string plus its own first byte.
                if (precedent.dwLongueur >= n - dwSortie) return KVCOMPRESSION_ERREUR;
                CopieChaine(pby, dwSortie, precedent.dwDebut, precedent.dwLongueur, n);
                dwSortie += precedent.dwLongueur;
                pby[dwSortie++] = pby[courant.dwDebut];
                courant.dwLongueur = precedent.dwLongueur + 1;
            }
            // The previous string plus this one's first byte. A full
            // dictionary serves as it is; one sized for the most codes the
            // payload can hold cannot need more.
            if (dwSuivant < KVZLW_NB_CODES) {
                if (dwSuivant >= dwNbEntrees) return KVCOMPRESSION_ERREUR;
                pDico[dwSuivant++] = SChaine{precedent.dwDebut, precedent.dwLongueur + 1};
                if (nLargeur <= 15 && dwSuivant >= (1u << nLargeur)) ++nLargeur;
            }
            precedent = courant;
        }
    }
}
