// A disk file that gathers sequential writes in a memory buffer and hands
// them to the file in large blocks (CDiskFileCacheWrite). The replication
// writers put their journal and synchronisation files through it: many small
// record writes, an occasional seek back to patch a header.
//
// The rule that keeps it safe: every operation that reads the file, moves or
// asks for the position, asks for or changes the size, locks, reopens or
// closes the file first writes out the held bytes; only the sequential write
// adds to the buffer. The held bytes belong at the file's position as the
// base class records it and are written there, in order, by the next flush.
// A failed flush keeps them (and their count) so that a later flush writes
// them again at the same place.
#pragma once
#include <cstdint>

#include "base/files/DiskFile.h"

class CDiskFileCacheWrite : public CDiskFile {
public:
    // Smallest cache: a capacity from 1 to this is raised to it.
    static constexpr uint32_t nTAILLE_CACHE_MIN = 16384;

    // nCapacite 0: no cache, every write goes straight to the file. The
    // buffer is allocated here (std::bad_alloc when it cannot be).
    explicit CDiskFileCacheWrite(uint32_t nCapacite);
    CDiskFileCacheWrite(const CDiskFileCacheWrite&) = delete;
    CDiskFileCacheWrite& operator=(const CDiskFileCacheWrite&) = delete;

    // Flushes when the file is open, then closes. Bytes a failed final flush
    // could not write are lost: owners close first and check (see Close).
    ~CDiskFileCacheWrite() override;

    // Closes the open file first (with the flush of Close), empties the
    // cache, then opens as the base class does.
    bool bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
               int* pnCree) override;
    bool bOpenW(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
                int* pnCree) override;
    // Flushes, then closes. When the flush fails the file stays open and the
    // cache keeps its bytes: the failure is in the error object
    // (pclGetXError) and bIsOpen() stays true, so the owner can see it and
    // try again (bFlush, then Close) instead of losing the bytes.
    void Close() override;
    bool bReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag) override;
    using CDiskFile::bRead;
    using CDiskFile::bWrite;
    bool bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    // Adds to the cache; see DiskFileCacheWrite.cpp for the three cases.
    bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    bool bSeek(int64_t nOffset, eSEEK eOrigine) override;
    // -1 when the flush fails.
    int64_t oGetSize() override;
    int64_t oGetSizeFast() override;
    bool bFlush() override;
    bool bSetSize(int64_t nTaille, eGROW eGrow) override;
    bool bIncreaseSize(int64_t nTaille) override;
    int64_t oGetOffset() override;
    bool bLockFileEx(bool bVerrouille, bool bExclusif) override;
    bool bExtendFile(int64_t nTaille) override;

    // Writes the held bytes with the base class's sequential write; false,
    // bytes and count kept, when that fails.
    bool __bFlushCache();

    uint32_t nGetCapaciteCache() const { return m_nCapacite; }
    // Bytes held and not yet written.
    uint32_t nGetTailleEnAttente() const { return m_nEnAttente; }

private:
    uint8_t* m_pbyCache = nullptr;
    uint32_t m_nCapacite = 0;
    uint32_t m_nEnAttente = 0;
};
