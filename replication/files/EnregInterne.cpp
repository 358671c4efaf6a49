/*
 * Hashes, compares, splits and converts the byte images in which records move. CEnregPersistant
 * lends one reusable buffer at a time, which must be free again before the next pstPrend.
 * RPL_bDecoupeEnregs cuts a block of consecutive images into copies held by a CTableauLibre, while
 * RPL_EnregVersCourt and RPL_CourtVersEnreg switch one image between its two forms.
 * FakeLoadAnyFromBuffer steps over a stored value without decoding it.
 */
#include "replication/files/EnregInterne.h"

#include <cstring>

#include "base/serial/KVBuffer.h"
#include "base/values/AnySerialise.h"
#include "replication/entry/ComposanteRPL.h"

namespace {
// Copies the bytes because the length at offset 5 is not aligned for a direct 32-bit read.
uint32_t LitU32(const uint8_t* p) {
    uint32_t n;
    std::memcpy(&n, p, 4);
    return n;
}
}  // namespace

uint32_t RPL_dwHashEnreg(const stENREG_INTERNE* pstEnreg) {
    uint32_t h = 0;
    // Below 9 the unsigned body length would wrap round to a huge value, so such an image hashes
    // to 0.
    if (pstEnreg->dwTaille < nTAILLE_ENTETE_ENREG) return h;
    const uint8_t* p = pstEnreg->pbyCorps();
    for (uint32_t i = 0, n = pstEnreg->dwTailleCorps(); i < n; ++i) h = h * 65599u + p[i];
    return h;
}

bool RPL_bMemeEnreg(const stENREG_INTERNE* pstA, const stENREG_INTERNE* pstB) {
    if (pstA->dwTaille < nTAILLE_ENTETE_ENREG) return pstB->dwTaille == pstA->dwTaille;
    return pstA->dwTaille == pstB->dwTaille && std::memcmp(pstA->pbyCorps(), pstB->pbyCorps(), pstA->dwTailleCorps()) == 0;
}

bool FakeLoadAnyFromBuffer(CKVBuffer& clBuffer) {
    const size_t nReste = clBuffer.nGetRemaining();
    const size_t nDebut = clBuffer.nGetOffset();
    uint8_t aby[6];
    if (nReste < 2 || clBuffer.dwGet(aby, 2) != 2) {
        clBuffer.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        return false;
    }
    const uint16_t w = static_cast<uint16_t>(aby[0] | (aby[1] << 8));
    uint64_t nSuite = 0;
    if ((w & ANY_MARQUE_STOCKAGE) == ANY_MARQUE_STOCKAGE) {
        // Current form: the length of what follows the length field, which
        // holds at least the header length and the type word.
        if (nReste < 6 || clBuffer.dwGet(aby, 4) != 4) goto refuse;
        nSuite = LitU32(aby);
        if (nSuite < 4) goto refuse;
    } else if ((w & 0xFF) != 0) {
        // A nonzero low byte means a 4-byte length follows; with a zero low byte the value is just
        // the two bytes already read.
        if (nReste < 6 || clBuffer.dwGet(aby, 4) != 4) goto refuse;
        nSuite = LitU32(aby);
    }
    // Checked before moving, so that a length running past the end is refused and the position
    // goes back to the start.
    if (nSuite > clBuffer.nGetRemaining()) goto refuse;
    clBuffer.Seek(static_cast<long>(nSuite), CKVBuffer::eBUFFER_SEEK_COURANT);
    return true;
refuse:
    clBuffer.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
    return false;
}

stENREG_INTERNE* CEnregPersistant::pstPrend(uint32_t nTaille) {
    if (m_nEtat != LIBRE) {
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"EP40", 180023, L"", L"", L"");
        return nullptr;
    }
    if (nTaille < nTAILLE_ENTETE_ENREG) nTaille = nTAILLE_ENTETE_ENREG;
    // May move the buffer, which ends the validity of pointers from earlier calls.
    if (m_tabOctets.size() < nTaille) m_tabOctets.resize(nTaille);
    auto* pst = reinterpret_cast<stENREG_INTERNE*>(m_tabOctets.data());
    // Clears the header only; the body keeps old bytes until the caller fills it.
    std::memset(pst, 0, nTAILLE_ENTETE_ENREG);
    pst->dwTaille = nTaille;
    m_nEtat = OCCUPE;
    return pst;
}

stENREG_INTERNE* CEnregPersistant::pstGet() {
    if (m_nEtat == LIBRE || m_tabOctets.empty()) {
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"EP64", 180023, L"", L"", L"");
        return nullptr;
    }
    return reinterpret_cast<stENREG_INTERNE*>(m_tabOctets.data());
}

uint8_t* CTableauLibre::pbyAjoute(const void* pData, uint32_t n) {
    const auto* p = static_cast<const uint8_t*>(pData);
    // Each block has its own storage, so its address stays valid as the list grows, until Vide.
    m_tabBlocs.emplace_back(p, p + n);
    m_nTotal += n;
    return m_tabBlocs.back().data();
}

void CTableauLibre::Vide() {
    m_tabBlocs.clear();
    m_nTotal = 0;
}

bool RPL_bDecoupeEnregs(const uint8_t* pData, size_t n, uint32_t nNombre, bool bCourts, CTableauLibre& clTableau,
                        size_t* pnLu) {
    size_t nPos = 0;
    const size_t nPosTaille = bCourts ? 0 : 5;
    const uint32_t nMin = bCourts ? nTAILLE_ENTETE_ENREGMINI : nTAILLE_ENTETE_ENREG;
    bool bOk = true;
    for (uint32_t i = 0; i < nNombre; ++i) {
        if (n - nPos < nMin) {
            bOk = false;
            break;
        }
        const uint32_t nTaille = LitU32(pData + nPos + nPosTaille);
        // The lower bound also guarantees progress; the upper one keeps nPos within n, so n - nPos
        // cannot wrap.
        if (nTaille < nMin || nTaille > n - nPos) {
            bOk = false;
            break;
        }
        clTableau.pbyAjoute(pData + nPos, nTaille);
        nPos += nTaille;
    }
    if (pnLu) *pnLu = nPos;
    return bOk;
}

void RPL_EnregVersCourt(const stENREG_INTERNE* pstEnreg, std::vector<uint8_t>& tabCourt) {
    // The total must be at least 9. An image of 20 bytes has a body of 11 and becomes 4 + 11 = 15.
    const uint32_t nTaille = pstEnreg->dwTaille - 5;
    tabCourt.resize(nTaille);
    std::memcpy(tabCourt.data(), &nTaille, 4);
    std::memcpy(tabCourt.data() + 4, pstEnreg->pbyCorps(), pstEnreg->dwTailleCorps());
}

void RPL_CourtVersEnreg(const stENREGMINI_INTERNE* pstCourt, int32_t nDate, uint8_t byType,
                        std::vector<uint8_t>& tabEnreg) {
    const uint32_t nTaille = pstCourt->dwTaille + 5;
    // pstCourt must not point into tabEnreg, since resizing may move its bytes.
    tabEnreg.resize(nTaille);
    std::memcpy(tabEnreg.data(), &nDate, 4);
    tabEnreg[4] = byType;
    std::memcpy(tabEnreg.data() + 5, &nTaille, 4);
    std::memcpy(tabEnreg.data() + 9, pstCourt->pbyCorps(), pstCourt->dwTailleCorps());
}
