/*
 * Carries a memo's bytes between the database engine and stream callers, in one direction per
 * opening. For reading, bOpen obtains a pointer to the whole content, and bRead and bSeek then
 * move a position inside it; for writing, bOpen asks the engine for nothing and bWrite passes the
 * bytes straight to it. Nothing is buffered here, so the position and size stay at 0 while
 * writing.
 */
#include "base/files/NQMemoStream.h"

#include <cstring>
#include <cwchar>

#include "base/abi/INQContext.h"
#include "base/platform/XMalloc.h"

namespace {

wchar_t* pszCopieNQ(const wchar_t* psz) {
    if (psz == nullptr) return nullptr;
    const size_t n = (wcslen(psz) + 1) * sizeof(wchar_t);
    wchar_t* pszCopie = static_cast<wchar_t*>(XXMALLOC_pNew_(n));
    std::memcpy(pszCopie, psz, n);
    return pszCopie;
}

enum : uint8_t { eNQ_LECTURE = 1, eNQ_ECRITURE = 2 };

}  // namespace

CNQMemoStream::CNQMemoStream(INQContext* piContexte, const wchar_t* pszFichier, const wchar_t* pszRubrique)
    : m_piContexte(piContexte), m_pszFichier(pszCopieNQ(pszFichier)), m_pszRubrique(pszCopieNQ(pszRubrique)) {}

CNQMemoStream::~CNQMemoStream() {
    XMALLOC_Del_(m_pszNom);
    XMALLOC_Del_(m_pszFichier);
    XMALLOC_Del_(m_pszRubrique);
}

bool CNQMemoStream::bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE, eCREATE eCreate, eFLAG, int* pnCree) {
    if (pnCree) *pnCree = 0;
    if (m_byOuvert || eCreate != eCREATE_OPEN || m_piContexte == nullptr) return false;
    if (eAccess != eACCESS_READ && eAccess != eACCESS_WRITE) return false;
    // The new name is copied before the old one is freed, so the stream's own pszGetName result
    // can be passed back in.
    wchar_t* pszCopie = pszCopieNQ(pszNom);
    XMALLOC_Del_(m_pszNom);
    m_pszNom = pszCopie;
    m_nPosition = 0;
    m_nTaille = 0;
    m_pbyContenu = nullptr;
    if (eAccess == eACCESS_READ) {
        // A refused read leaves the stream closed: there is nothing to read.
        const uint8_t* pbyContenu = nullptr;
        uint32_t nTaille = 0;
        if (!m_piContexte->vbLitMemo(m_pszFichier, m_pszRubrique, &pbyContenu, &nTaille)) return false;
        // Only the pointer is kept, so the engine's memory has to stay valid until Close. A null
        // content counts as size 0, which keeps bRead from copying through it.
        m_pbyContenu = pbyContenu;
        m_nTaille = pbyContenu ? nTaille : 0;
        m_byFlags = eNQ_LECTURE;
    } else {
        m_byFlags = eNQ_ECRITURE;
    }
    m_byOuvert = 1;
    return true;
}

void CNQMemoStream::Close() {
    m_byOuvert = 0;
    m_pbyContenu = nullptr;
}

bool CNQMemoStream::bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    // Writing cannot continue from where an earlier call stopped, so any other offset is refused.
    // The position is 0 during writing, as only reads and seeks move it.
    if (nOffset != 0 || m_nPosition != 0) {
        if (pnEcrit) *pnEcrit = 0;
        return false;
    }
    return bWrite(pData, nTaille, pnEcrit);
}

bool CNQMemoStream::bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    if (pnEcrit) *pnEcrit = 0;
    if (!m_byOuvert || !(m_byFlags & eNQ_ECRITURE)) return false;
    if (!m_piContexte->vbEcritMemo(m_pszFichier, m_pszRubrique, pData, nTaille)) return false;
    if (pnEcrit) *pnEcrit = nTaille;
    return true;
}

bool CNQMemoStream::bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    if (pnLu) *pnLu = 0;
    if (!m_byOuvert || !(m_byFlags & eNQ_LECTURE)) return false;
    const uint32_t nReste = m_nTaille - m_nPosition;
    if (nTaille > nReste) {
        if (pnLu == nullptr) return false;
        nTaille = nReste;
    }
    if (nTaille != 0) std::memcpy(pCible, m_pbyContenu + m_nPosition, nTaille);
    m_nPosition += nTaille;
    if (pnLu) *pnLu = nTaille;
    return true;
}

bool CNQMemoStream::bSeek(int64_t nOffset, eSEEK eOrigine) {
    if (!m_byOuvert || m_byFlags != eNQ_LECTURE) return false;
    int64_t nCible;
    switch (eOrigine) {
    case eSEEK_BEGIN: nCible = nOffset; break;
    case eSEEK_CURRENT: nCible = int64_t{m_nPosition} + nOffset; break;
    // With size 10, offset 3 from the end gives 7, while offset 0 gives 10 and fails the range
    // test below. An empty memo refuses each seek, even to 0.
    case eSEEK_END: nCible = int64_t{m_nTaille} - nOffset; break;
    default: nCible = 0; break;
    }
    // Never before the content nor at or past its end.
    if (nCible < 0 || nCible >= m_nTaille) return false;
    m_nPosition = static_cast<uint32_t>(nCible);
    return true;
}

IXStream::eACCESS CNQMemoStream::veGetAccess() {
    switch (m_byFlags & (eNQ_LECTURE | eNQ_ECRITURE)) {
    case eNQ_LECTURE | eNQ_ECRITURE: return eACCESS_READWRITE;
    case eNQ_LECTURE: return eACCESS_READ;
    case eNQ_ECRITURE: return eACCESS_WRITE;
    default: return eACCESS_AUCUN;
    }
}
