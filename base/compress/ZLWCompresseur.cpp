#include "base/compress/ZLWCompresseur.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t dwLit32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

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
    // Plain new: throws std::bad_alloc when the table cannot be had.
    CDico* pDico = new CDico[dwEntrees];
    _RAZDico(pwSlots, pDico, dwSuivant);
    m_nLargeur = 9;
    m_dEntree = m_dSortie = m_dMeilleur = 0;
    m_dwAccumulateur = 0;
    m_nBits = 0;
    m_dwPosition = m_dwPositionSortie = 0;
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
    delete[] pwSlots;
    delete[] pDico;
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

bool CZLWCompresseur::_bAjouteDicoDec(CDico* pDico, CDico dwEntree, uint32_t& dwSuivant) {
    if (dwSuivant >= KVZLW_NB_CODES) return true;  // full: serves as it is
    // The dictionary is sized for the most codes the payload can hold; a
    // stream that needs more is not one the encoder wrote.
    if (dwSuivant >= m_dwNbEntrees) return false;
    pDico[dwSuivant++] = dwEntree;
    if (m_nLargeur <= 15 && dwSuivant >= (1u << m_nLargeur)) ++m_nLargeur;
    return true;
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

uint16_t CZLWCompresseur::_wLectureBuffer() {
    if (m_dwPosition >= m_dwFinEntree && m_dwAccumulateur == 0) return KVZLW_CODE_FIN;
    while (m_nBits < m_nLargeur && m_dwPosition < m_dwFinEntree) {
        m_dwAccumulateur |= uint32_t(m_pbyEntree[m_dwPosition++]) << m_nBits;
        m_nBits += 8;
    }
    uint16_t wCode = uint16_t(m_dwAccumulateur & ((1u << m_nLargeur) - 1));
    m_dwAccumulateur >>= m_nLargeur;
    m_nBits = m_nBits > m_nLargeur ? m_nBits - m_nLargeur : 0;
    return wCode;
}

// ---------------------------------------------------------------------------
// Compression

uint32_t CZLWCompresseur::_dwCompression() {
    const uint32_t n = m_dwTailleEntree;
    if (n < KVZLW_TAILLE_MIN) return _dwCompresseCopie();

    uint16_t* pwSlots = nullptr;
    CDico* pDico = nullptr;
    CALaSortie libere{[&] { _Term(pwSlots, pDico); }};
    pwSlots = new uint16_t[KVZLW_NB_SLOTS];
    uint32_t dwSuivant;
    pDico = _pclInit(pwSlots, KVZLW_NB_CODES, dwSuivant);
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

bool CZLWCompresseur::_bExtraitRetourne(const CDico* pDico, CDico dwEntree) {
    uint8_t* pbySortie = m_pbySortie;
    const uint32_t dwReste = m_dwTailleDonnees - m_dwPositionSortie;
    uint32_t dwLongueur = (dwEntree >> 8) & 0xFF;
    if (dwLongueur != 0) {
        // Length known: write straight into place, back to front.
        if (dwLongueur > dwReste) return false;
        uint32_t i = m_dwPositionSortie + dwLongueur;
        for (;;) {
            pbySortie[--i] = uint8_t(dwEntree);
            if (i == m_dwPositionSortie) break;
            dwEntree = pDico[dwEntree >> 16];
        }
        m_dwPositionSortie += dwLongueur;
        return true;
    }
    // Longer than 255: follow the chain (last byte first), then reverse.
    // Every prefix is a lower code than its entry, so the chain ends.
    const uint32_t dwDebut = m_dwPositionSortie;
    uint32_t i = dwDebut;
    for (;;) {
        if (i - dwDebut >= dwReste) return false;
        pbySortie[i++] = uint8_t(dwEntree);
        uint32_t dwPrefixe = dwEntree >> 16;
        if (dwPrefixe == 0) break;
        dwEntree = pDico[dwPrefixe];
    }
    std::reverse(pbySortie + dwDebut, pbySortie + i);
    m_dwPositionSortie = i;
    return true;
}

uint32_t CZLWCompresseur::_dwDecompressionZLW() {
    const uint32_t L = m_dwTailleEntree;
    if (L < sizeof(STEnteteZLW)) return KVCOMPRESSION_ERREUR;
    const uint32_t p = std::min(dwLit32(m_pbyEntree + offsetof(STEnteteZLW, abyTaillePaquet)),
                                L - uint32_t(sizeof(STEnteteZLW)));
    const uint32_t n = dwLit32(m_pbyEntree + offsetof(STEnteteZLW, abyTailleDonnees));
    // The output must take exactly n bytes, and n must be something the code
    // stream can produce at all; the recorded length is not trusted.
    if (n > m_dwTailleSortie || n > s_dwTailleMaxProduite(p)) return KVCOMPRESSION_ERREUR;

    // As many entries as the payload can define codes, plus the single bytes.
    m_dwNbEntrees = uint32_t(std::min<uint64_t>(uint64_t(p) * 8 / 9 + KVZLW_PREMIER_CODE, KVZLW_NB_CODES));
    CDico* pDico = nullptr;
    CALaSortie libere{[&] { _Term(nullptr, pDico); }};
    uint32_t dwSuivant;
    pDico = _pclInit(nullptr, m_dwNbEntrees, dwSuivant);
    m_dwPosition = sizeof(STEnteteZLW);
    m_dwFinEntree = m_dwPosition + p;
    m_dwTailleDonnees = n;
    uint8_t* const pbySortie = m_pbySortie;

    for (;;) {
        // At the start and after a clear: a single byte.
        uint16_t wCode = _wLectureBuffer();
        if (wCode < 1 || wCode > 256) return KVCOMPRESSION_ERREUR;
        if (m_dwPositionSortie >= n) return KVCOMPRESSION_ERREUR;
        pbySortie[m_dwPositionSortie++] = uint8_t(wCode - 1);
        uint32_t dwPrecedent = wCode;

        for (;;) {
            if (m_dwPositionSortie == n) return n;
            wCode = _wLectureBuffer();
            if (wCode == KVZLW_CODE_RAZ) {
                _RAZDico(nullptr, pDico, dwSuivant);
                m_nLargeur = 9;
                break;
            }
            // An end (or the end of the input) before n bytes: the block is
            // cut short or damaged.
            if (wCode == KVZLW_CODE_FIN) return KVCOMPRESSION_ERREUR;
            const uint32_t dwDebut = m_dwPositionSortie;
            const bool bConnu = wCode < dwSuivant;
            if (bConnu) {
                if (!_bExtraitRetourne(pDico, pDico[wCode])) return KVCOMPRESSION_ERREUR;
            } else {
                // The code being defined: previous string plus its own first byte.
                if (!_bExtraitRetourne(pDico, pDico[dwPrecedent])) return KVCOMPRESSION_ERREUR;
                if (m_dwPositionSortie >= n) return KVCOMPRESSION_ERREUR;
                pbySortie[m_dwPositionSortie++] = pbySortie[dwDebut];
            }
            uint32_t dwLongueurPrec = (pDico[dwPrecedent] >> 8) & 0xFF;
            uint32_t dwLongueur = (dwLongueurPrec == 0 || dwLongueurPrec == 255) ? 0 : (dwLongueurPrec + 1) << 8;
            if (!_bAjouteDicoDec(pDico, dwPrecedent << 16 | dwLongueur | pbySortie[dwDebut], dwSuivant))
                return KVCOMPRESSION_ERREUR;
            dwPrecedent = bConnu ? wCode : dwSuivant - 1;
        }
    }
}
