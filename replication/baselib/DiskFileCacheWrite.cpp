#include "replication/baselib/DiskFileCacheWrite.h"

#include <cstring>
#include <new>

CDiskFileCacheWrite::CDiskFileCacheWrite(uint32_t nCapacite) {
    if (nCapacite == 0) return;
    m_nCapacite = nCapacite < nTAILLE_CACHE_MIN ? nTAILLE_CACHE_MIN : nCapacite;
    m_pbyCache = new uint8_t[m_nCapacite];
}

CDiskFileCacheWrite::~CDiskFileCacheWrite() {
    if (CDiskFile::bIsOpen()) __bFlushCache();
    delete[] m_pbyCache;
    m_pbyCache = nullptr;
    m_nEnAttente = 0;
    // The base class closes the file.
}

bool CDiskFileCacheWrite::__bFlushCache() {
    if (m_nEnAttente == 0) return true;
    // The base class's write, not ours: the held bytes go to the file now.
    uint32_t nEcrit = 0;
    if (!CDiskFile::bWrite(m_pbyCache, m_nEnAttente, &nEcrit)) {
        // A short write moved the base class's position past the bytes that
        // did reach the file: only the rest stays held, so that it still
        // belongs at the position and a later flush goes on where this one
        // stopped (rewriting all of them there would shift the data).
        if (nEcrit > 0 && nEcrit < m_nEnAttente) {
            std::memmove(m_pbyCache, m_pbyCache + nEcrit, m_nEnAttente - nEcrit);
            m_nEnAttente -= nEcrit;
        }
        return false;
    }
    m_nEnAttente = 0;
    return true;
}

bool CDiskFileCacheWrite::bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    if (pnEcrit) *pnEcrit = 0;
    // A file that is not open: the base class's write fails and says why;
    // bytes taken into the cache here would be reported written and never be.
    if (!CDiskFile::bIsOpen()) return CDiskFile::bWrite(pData, nTaille, pnEcrit);
    // Held plus new beyond the capacity: the held bytes go first. Computed
    // in 64 bits: the sum of two 32-bit sizes may not fit in 32.
    if (static_cast<uint64_t>(m_nEnAttente) + nTaille > m_nCapacite && !__bFlushCache()) return false;
    // Too large for the cache (always so without one): straight to the file,
    // never copied.
    if (nTaille > m_nCapacite) return CDiskFile::bWrite(pData, nTaille, pnEcrit);
    if (nTaille != 0) std::memcpy(m_pbyCache + m_nEnAttente, pData, nTaille);
    m_nEnAttente += nTaille;
    if (pnEcrit) *pnEcrit = nTaille;
    return true;
}

bool CDiskFileCacheWrite::bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
                                int* pnCree) {
    if (CDiskFile::bIsOpen()) {
        Close();
        // The old file's bytes could not be written: it stays open with
        // them, and the new file is not opened over it.
        if (CDiskFile::bIsOpen()) return false;
    }
    m_nEnAttente = 0;
    return CDiskFile::bOpen(pszNom, eAccess, eShare, eCreate, eFlag, pnCree);
}

bool CDiskFileCacheWrite::bOpenW(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
                                 int* pnCree) {
    if (CDiskFile::bIsOpen()) {
        Close();
        if (CDiskFile::bIsOpen()) return false;
    }
    m_nEnAttente = 0;
    return CDiskFile::bOpenW(pszNom, eAccess, eShare, eCreate, eFlag, pnCree);
}

void CDiskFileCacheWrite::Close() {
    if (CDiskFile::bIsOpen() && !__bFlushCache()) return;
    CDiskFile::Close();
}

bool CDiskFileCacheWrite::bReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bReopen(eAccess, eShare, eCreate, eFlag);
}

bool CDiskFileCacheWrite::bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bRead(nOffset, pCible, nTaille, pnLu);
}

bool CDiskFileCacheWrite::bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bRead(pCible, nTaille, pnLu);
}

bool CDiskFileCacheWrite::bSeek(int64_t nOffset, eSEEK eOrigine) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bSeek(nOffset, eOrigine);
}

int64_t CDiskFileCacheWrite::oGetSize() {
    if (!__bFlushCache()) return -1;
    return CDiskFile::oGetSize();
}

int64_t CDiskFileCacheWrite::oGetSizeFast() {
    if (!__bFlushCache()) return -1;
    return CDiskFile::oGetSizeFast();
}

bool CDiskFileCacheWrite::bFlush() {
    if (!__bFlushCache()) return false;
    return CDiskFile::bFlush();
}

bool CDiskFileCacheWrite::bSetSize(int64_t nTaille, eGROW eGrow) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bSetSize(nTaille, eGrow);
}

// The base class grows the file by writing its last byte through the
// sequential write, which lands in the cache: that byte is written out too
// before answering, so that the file has its new size when the operation
// says so (and a failure to write it is this operation's).
bool CDiskFileCacheWrite::bIncreaseSize(int64_t nTaille) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bIncreaseSize(nTaille) && __bFlushCache();
}

int64_t CDiskFileCacheWrite::oGetOffset() {
    if (!__bFlushCache()) return -1;
    return CDiskFile::oGetOffset();
}

bool CDiskFileCacheWrite::bLockFileEx(bool bVerrouille, bool bExclusif) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bLockFileEx(bVerrouille, bExclusif);
}

bool CDiskFileCacheWrite::bExtendFile(int64_t nTaille) {
    if (!__bFlushCache()) return false;
    return CDiskFile::bExtendFile(nTaille) && __bFlushCache();
}
