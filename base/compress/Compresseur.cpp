#include "base/compress/Compresseur.h"
#include "base/platform/PolitiqueModule.h"

#include <cstring>

#include "base/compress/ZLWCompresseur.h"
#include "base/compress/detail/Entier32.h"

using compress_detail::dwLit32;
using compress_detail::Ecrit32;

namespace {
bool bMethodeZLW(uint8_t by) { return by == KVCOMPRESSION_ZLW || by == KVCOMPRESSION_ZLW_ANCIEN; }

// Drops the call's input pointer however the call ends.
struct COublieEntree {
    const uint8_t*& pbyEntree;
    ~COublieEntree() { pbyEntree = nullptr; }
};
}  // namespace

CCompresseurBase::~CCompresseurBase() = default;

uint32_t CCompresseurBase::vdwTailleEntree(const uint8_t* pbyPaquet, uint32_t dwLongueur) {
    if (!pbyPaquet || dwLongueur == 0) return KVCOMPRESSION_ERREUR;
    uint64_t qwTotal;
    if (pbyPaquet[0] == KVCOMPRESSION_COPIE) {
        if (dwLongueur < sizeof(STEnteteCopie)) return KVCOMPRESSION_ERREUR;
        qwTotal = uint64_t(dwLit32(pbyPaquet + offsetof(STEnteteCopie, abyTailleDonnees))) + sizeof(STEnteteCopie);
    } else if (bMethodeZLW(pbyPaquet[0])) {
        if (dwLongueur < sizeof(STEnteteZLW)) return KVCOMPRESSION_ERREUR;
        qwTotal = uint64_t(dwLit32(pbyPaquet + offsetof(STEnteteZLW, abyTaillePaquet))) + sizeof(STEnteteZLW);
    } else {
        return KVCOMPRESSION_ERREUR;
    }
    // A block that claims more bytes than the caller holds is cut short; its
    // length must not be used to size anything.
    return qwTotal <= dwLongueur ? uint32_t(qwTotal) : KVCOMPRESSION_ERREUR;
}

uint32_t CCompresseurBase::dwTailleDecompression(const uint8_t* pbyPaquet, uint32_t dwLongueur) {
    if (!pbyPaquet || dwLongueur == 0) return KVCOMPRESSION_ERREUR;
    if (pbyPaquet[0] == KVCOMPRESSION_COPIE) {
        if (dwLongueur < sizeof(STEnteteCopie)) return KVCOMPRESSION_ERREUR;
        uint32_t n = dwLit32(pbyPaquet + offsetof(STEnteteCopie, abyTailleDonnees));
        return n <= dwLongueur - sizeof(STEnteteCopie) ? n : KVCOMPRESSION_ERREUR;
    }
    if (bMethodeZLW(pbyPaquet[0])) {
        if (dwLongueur < sizeof(STEnteteZLW)) return KVCOMPRESSION_ERREUR;
        uint32_t p = dwLit32(pbyPaquet + offsetof(STEnteteZLW, abyTaillePaquet));
        uint32_t n = dwLit32(pbyPaquet + offsetof(STEnteteZLW, abyTailleDonnees));
        uint32_t dwDisponible = dwLongueur - uint32_t(sizeof(STEnteteZLW));
        if (p > dwDisponible) p = dwDisponible;
        // The recorded length is untrusted: refuse one that the code stream
        // at hand could never produce.
        return n <= CZLWCompresseur::s_dwTailleMaxProduite(p) ? n : KVCOMPRESSION_ERREUR;
    }
    return KVCOMPRESSION_ERREUR;
}

uint32_t CCompresseurBase::dwTailleBufferCompression(uint32_t n) { return n + 7; }

uint32_t CCompresseurBase::dwCompression(const uint8_t* pbyEntree, uint32_t dwEntree, uint8_t* pbySortie,
                                         uint32_t dwSortie) {
    std::lock_guard<std::recursive_mutex> verrou(m_Verrou);
    // The coders write up to n + 7 bytes before deciding to store; refuse a
    // smaller output rather than write past it (and inputs whose packed
    // length would not fit the 32-bit result).
    if (!pbySortie || uint64_t(dwEntree) + 7 > dwSortie || (dwEntree && !pbyEntree)) return 0;
    return _dwAppel(pbyEntree, dwEntree, pbySortie, dwSortie, &CCompresseurBase::_dwCompression);
}

uint32_t CCompresseurBase::dwDecompression(const uint8_t* pbyEntree, uint32_t dwEntree, uint8_t* pbySortie,
                                           uint32_t dwSortie) {
    std::lock_guard<std::recursive_mutex> verrou(m_Verrou);
    if (!pbyEntree || dwEntree == 0 || (dwSortie && !pbySortie)) return KVCOMPRESSION_ERREUR;
    return _dwAppel(pbyEntree, dwEntree, pbySortie, dwSortie, &CCompresseurBase::_dwDecompression);
}

uint32_t CCompresseurBase::_dwAppel(const uint8_t* pbyEntree, uint32_t dwEntree, uint8_t* pbySortie,
                                    uint32_t dwSortie, uint32_t (CCompresseurBase::*pfn)()) {
    m_pbyEntree = pbyEntree;
    m_dwTailleEntree = dwEntree;
    m_pbySortie = pbySortie;
    m_dwTailleSortie = dwSortie;
    COublieEntree oubli{m_pbyEntree};
    return (this->*pfn)();
}

void CCompresseurBase::_EcritEntete(uint8_t byMethode, uint32_t dwTaillePaquet) {
    m_pbySortie[0] = byMethode;
    if (byMethode == KVCOMPRESSION_COPIE) {
        Ecrit32(m_pbySortie + offsetof(STEnteteCopie, abyTailleDonnees), m_dwTailleEntree);
    } else if (bMethodeZLW(byMethode)) {
        Ecrit32(m_pbySortie + offsetof(STEnteteZLW, abyTaillePaquet), dwTaillePaquet);
        Ecrit32(m_pbySortie + offsetof(STEnteteZLW, abyTailleDonnees), m_dwTailleEntree);
        m_pbySortie[offsetof(STEnteteZLW, abyReserve)] = 0;
        m_pbySortie[offsetof(STEnteteZLW, abyReserve) + 1] = 0;
    }
}

uint32_t CCompresseurBase::_dwCompresseCopie() {
    _EcritEntete(KVCOMPRESSION_COPIE, 0);
    if (m_dwTailleEntree) memcpy(m_pbySortie + sizeof(STEnteteCopie), m_pbyEntree, m_dwTailleEntree);
    return m_dwTailleEntree + uint32_t(sizeof(STEnteteCopie));
}

uint32_t CCompresseurBase::_dwDecompresseCopie() {
    if (m_dwTailleEntree < sizeof(STEnteteCopie)) return KVCOMPRESSION_ERREUR;
    uint32_t n = dwLit32(m_pbyEntree + offsetof(STEnteteCopie, abyTailleDonnees));
    if (n > m_dwTailleSortie) return 0;
    // A stored block cut short would make the copy read past the input.
    if (n > m_dwTailleEntree - sizeof(STEnteteCopie)) return KVCOMPRESSION_ERREUR;
    if (n) memcpy(m_pbySortie, m_pbyEntree + sizeof(STEnteteCopie), n);
    return n;
}

CCompresseur::CCompresseur(uint8_t byMethode) { ChangeMethodeCompression(byMethode); }

CCompresseur::~CCompresseur() {
    if (m_pclMethode != &ms_clCompresseurZLW()) delete m_pclMethode;
}

CCompresseurBase& CCompresseur::ms_clCompresseurZLW() {
    static CZLWCompresseur s_cl;
    return s_cl;
}

uint8_t CCompresseur::ChangeMethodeCompression(uint8_t byMethode) {
    if (byMethode != KVCOMPRESSION_COPIE) byMethode = KVCOMPRESSION_ZLW;
    if (KV_stGetPolitiqueModule().bCompresseurPartage) {
        const bool bAttache = m_pclMethode != nullptr;
        if (byMethode == KVCOMPRESSION_COPIE && bAttache) return byMethode;
        if (byMethode == m_byMethode && bAttache) return byMethode;
        if (m_pclMethode != &ms_clCompresseurZLW()) delete m_pclMethode;
        m_pclMethode = &ms_clCompresseurZLW();
        m_byMethode = byMethode;
        return byMethode;
    }
    if (m_pclMethode && (byMethode == KVCOMPRESSION_COPIE || byMethode == m_byMethode)) return byMethode;
    CCompresseurBase* pclNouveau = new CZLWCompresseur;
    if (m_pclMethode != &ms_clCompresseurZLW()) delete m_pclMethode;
    m_pclMethode = pclNouveau;
    m_byMethode = byMethode;
    return byMethode;
}

uint32_t CCompresseur::dwCompression() {
    return m_pclMethode->dwCompression(m_pbyEntree, m_dwTailleEntree, m_pbySortie, m_dwTailleSortie);
}

uint32_t CCompresseur::dwDecompression(eCOMPRESSEURTYPE) {
    if (!m_pbyEntree || m_dwTailleEntree == 0) return KVCOMPRESSION_ERREUR;
    // The block names its own method: switch to it for the call, then back.
    struct CRetablit {
        uint8_t& byMethode;
        uint8_t byAvant;
        ~CRetablit() { byMethode = byAvant; }
    } retablit{m_byMethode, m_byMethode};
    ChangeMethodeCompression(m_pbyEntree[0]);
    return m_pclMethode->dwDecompression(m_pbyEntree, m_dwTailleEntree, m_pbySortie, m_dwTailleSortie);
}
