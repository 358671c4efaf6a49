/*
 * Serves reads, writes and seeks from one memory block, which is either lent through bAssociate or
 * owned and grown on demand. bOpen chooses between the two, and the ownership flag it leaves
 * decides whether a write may grow the block and whether __DeleteMemory frees it. Growth goes
 * through __bGrandit to __xResizeMemory. Reads, writes and seeks share one position, and the code
 * keeps it at or below the block's size, which the unsigned subtractions in bRead and bWrite
 * depend on.
 */
#include "base/files/MemoryStream.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "base/platform/XMalloc.h"

CMemoryStream::~CMemoryStream() {
    __DeleteMemory();
    XMALLOC_Del_(m_pszNom);
}

void CMemoryStream::__SetName(const wchar_t* pszNom) {
    XMALLOC_Del_(m_pszNom);
    m_pszNom = nullptr;
    if (pszNom == nullptr) return;
    size_t n = (wcslen(pszNom) + 1) * sizeof(wchar_t);
    m_pszNom = static_cast<wchar_t*>(XXMALLOC_pNew_(n));
    std::memcpy(m_pszNom, pszNom, n);
}

bool CMemoryStream::bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE, eCREATE eCreate, eFLAG, int* pnCree) {
    __SetName(pszNom);
    // This must come before the flags are overwritten below, because __DeleteMemory looks at the
    // old ownership bit to decide whether the block can be freed.
    if (eCreate == eCREATE_CREATE && (m_byFlags & eFLAG_PROPRIETAIRE)) __DeleteMemory();
    uint8_t byAcces;
    switch (eAccess) {
    case eACCESS_READ: byAcces = eFLAG_LECTURE; break;
    case eACCESS_WRITE: byAcces = eFLAG_ECRITURE; break;
    case eACCESS_READWRITE: byAcces = eFLAG_LECTURE | eFLAG_ECRITURE; break;
    default: m_byFlags = 0; return false;
    }
    if (eCreate == eCREATE_CREATE) {
        // A block of its own, allocated as writing needs it; a lent block
        // is forgotten.
        if (!(m_byFlags & eFLAG_PROPRIETAIRE)) {
            m_pbyBloc = nullptr;
            m_nTaille = 0;
        }
        m_nPosition = 0;
        // Assigning the whole byte also clears the growth-on-seek bit, so bSetAutoExpandMode has
        // to be called after this open, not before.
        m_byFlags = byAcces | eFLAG_PROPRIETAIRE;
        m_byEtat = eETAT_OUVERT_NEUF;
        if (pnCree) *pnCree = 1;
        return true;
    }
    // Close leaves the state at closed, so opening a lent block again needs a new bAssociate
    // first; without it the call falls through to false.
    if (eCreate == eCREATE_OPEN && m_byEtat == eETAT_ASSOCIE) {
        m_byFlags = byAcces | eFLAG_BLOC_EXISTANT | (m_byFlags & eFLAG_PROPRIETAIRE);
        m_byEtat = eETAT_OUVERT_ASSOCIE;
        if (pnCree) *pnCree = 0;
        return true;
    }
    return false;
}

void CMemoryStream::Close() { m_byEtat = eETAT_FERME; }

bool CMemoryStream::bAssociate(void* pBloc, uint32_t nTaille) {
    if (m_byEtat != eETAT_FERME) return false;
    __DeleteMemory();
    m_pbyBloc = static_cast<uint8_t*>(pBloc);
    m_nTaille = pBloc ? nTaille : 0;
    m_nPosition = 0;
    // Dropping both bits keeps the lender's block from being freed or grown. It comes after
    // __DeleteMemory, which still needs the old ownership bit.
    m_byFlags &= static_cast<uint8_t>(~(eFLAG_PROPRIETAIRE | eFLAG_EXTENSIBLE));
    m_byEtat = eETAT_ASSOCIE;
    return true;
}

void CMemoryStream::__DeleteMemory() {
    if (!(m_byFlags & eFLAG_PROPRIETAIRE)) return;
    XMALLOC_Del_(m_pbyBloc);
    m_pbyBloc = nullptr;
    m_nTaille = 0;
    m_nPosition = 0;
}

void CMemoryStream::__xResizeMemory(int64_t nTaille, eGROW eGrow) {
    int64_t nNouvelle;
    if (eGrow == eGROW_RELATIVE) nNouvelle = static_cast<int64_t>(m_nTaille) + nTaille;
    else if (eGrow == eGROW_ABSOLUTE) nNouvelle = nTaille;
    else return;
    // Checked in 64 bits before the narrowing to uint32_t; a size of 100 with a relative -130
    // gives -30 and is refused.
    if (nNouvelle < 0 || nNouvelle > int64_t{UINT32_MAX}) throw std::bad_alloc();
    if (nNouvelle == 0) {
        XMALLOC_Del_(m_pbyBloc);
        m_pbyBloc = nullptr;
        m_nTaille = 0;
        m_nPosition = 0;
        return;
    }
    if (m_pbyBloc == nullptr) m_nPosition = 0;
    // If this allocation throws, pointer and size are unchanged. When it succeeds the block may
    // have moved, so an address taken earlier from pGetAddress is stale.
    m_pbyBloc = static_cast<uint8_t*>(XXMALLOC_pResize_(m_pbyBloc, static_cast<size_t>(nNouvelle)));
    m_nTaille = static_cast<uint32_t>(nNouvelle);
    if (m_nPosition > m_nTaille) m_nPosition = m_nTaille;
}

bool CMemoryStream::__bResizeMemory(int64_t nTaille, int eGrow) {
    if (eGrow != eGROW_RELATIVE && eGrow != eGROW_ABSOLUTE) return false;
    try {
        __xResizeMemory(nTaille, static_cast<eGROW>(eGrow));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CMemoryStream::__bGrandit(uint64_t nFin) {
    try {
        // Callers come here only with nFin above the current size, so the difference cannot wrap.
        // Growth is exact: size 100 and nFin 110 add 10 bytes, with no spare room.
        __xResizeMemory(static_cast<int64_t>(nFin - m_nTaille), eGROW_RELATIVE);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CMemoryStream::bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    if (pnEcrit) *pnEcrit = 0;
    if (!bIsOpen() || !(m_byFlags & eFLAG_ECRITURE)) return false;
    const uint64_t nFin = uint64_t{m_nPosition} + nTaille;
    if (nFin > m_nTaille) {
        if (m_byFlags & eFLAG_PROPRIETAIRE) {
            if (!__bGrandit(nFin)) return false;
        } else {
            // A lent block never grows: what fits, when a count is asked for.
            if (pnEcrit == nullptr) return false;
            // With size 100 and position 90, a write of 20 stores 10 and still returns true, so
            // the caller must compare the count.
            nTaille = m_nTaille - m_nPosition;
        }
    }
    if (nTaille != 0) std::memcpy(m_pbyBloc + m_nPosition, pData, nTaille);
    m_nPosition += nTaille;
    if (pnEcrit) *pnEcrit = nTaille;
    return true;
}

bool CMemoryStream::bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    if (pnLu) *pnLu = 0;
    if (!bIsOpen() || !(m_byFlags & eFLAG_LECTURE)) return false;
    const uint32_t nReste = m_nTaille - m_nPosition;
    if (nTaille > nReste) {
        if (pnLu == nullptr) return false;
        nTaille = nReste;
    }
    if (nTaille != 0) std::memcpy(pCible, m_pbyBloc + m_nPosition, nTaille);
    m_nPosition += nTaille;
    if (pnLu) *pnLu = nTaille;
    return true;
}

bool CMemoryStream::bSeek(int64_t nOffset, eSEEK eOrigine) {
    int64_t nCible;
    switch (eOrigine) {
    case eSEEK_BEGIN: nCible = nOffset; break;
    case eSEEK_CURRENT: nCible = int64_t{m_nPosition} + nOffset; break;
    // With size 100, offsets -10 and 10 both lead to 90, so this origin cannot reach past the end.
    case eSEEK_END: nCible = nOffset <= 0 ? int64_t{m_nTaille} + nOffset : int64_t{m_nTaille} - nOffset; break;
    default: m_nPosition = 0; return true;
    }
    // A position before the block would point outside it.
    if (nCible < 0 || nCible > int64_t{UINT32_MAX}) return false;
    if (nCible > m_nTaille) {
        if (!(m_byFlags & eFLAG_EXTENSIBLE) || !__bGrandit(static_cast<uint64_t>(nCible))) return false;
    }
    m_nPosition = static_cast<uint32_t>(nCible);
    return true;
}

bool CMemoryStream::bSetAutoExpandMode(bool bActif) {
    if (m_byEtat == eETAT_FERME || !(m_byFlags & eFLAG_PROPRIETAIRE)) return false;
    if (bActif) m_byFlags |= eFLAG_EXTENSIBLE;
    else m_byFlags &= static_cast<uint8_t>(~eFLAG_EXTENSIBLE);
    return true;
}

bool CMemoryStream::bExtract(IXStream* piCible, int64_t n) {
    if (n == 0) return true;
    if (piCible == nullptr) return false;
    if (n < 0) n = int64_t{m_nTaille} - m_nPosition;
    constexpr uint32_t nTOUR = 512;
    uint8_t* pbyZone = static_cast<uint8_t*>(XMALLOC_pNew_(nTOUR));
    if (pbyZone == nullptr) return false;
    bool bOk = true;
    while (n > 0) {
        uint32_t nLu = 0;
        if (!bRead(pbyZone, nTOUR, &nLu)) {
            bOk = false;
            break;
        }
        uint32_t nGarde = nLu;
        // Each round asks for 512 bytes, so the last may take too much. For n = 700 the second
        // round can read 512, keep 188 and seek back 324.
        if (nLu > n) {
            nGarde = static_cast<uint32_t>(n);
            if (!bSeek(-static_cast<int64_t>(nLu - nGarde), eSEEK_CURRENT)) {
                bOk = false;
                break;
            }
        }
        if (nGarde != 0 && !piCible->bWrite(pbyZone, nGarde, nullptr)) {
            bOk = false;
            break;
        }
        n -= nGarde;
        // A short round means the source is exhausted; the call then succeeds even when fewer than
        // n bytes were copied.
        if (nLu < nTOUR) break;
    }
    XMALLOC_Del_(pbyZone);
    return bOk;
}

IXStream::eACCESS CMemoryStream::veGetAccess() {
    switch (m_byFlags & (eFLAG_LECTURE | eFLAG_ECRITURE)) {
    case eFLAG_LECTURE | eFLAG_ECRITURE: return eACCESS_READWRITE;
    case eFLAG_LECTURE: return eACCESS_READ;
    case eFLAG_ECRITURE: return eACCESS_WRITE;
    default: return eACCESS_AUCUN;
    }
}
