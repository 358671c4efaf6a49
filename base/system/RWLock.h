// Reentrant reader/writer lock that prefers writers: many threads read at
// once, one writes alone; a thread may take the lock again in either mode
// while it holds it, a reader may become the writer (upgrade) and fall back
// to reading (downgrade). Threads are told apart by their pthread id, kept
// with their lock counts in a per-lock table.
#pragma once
#include <pthread.h>

#include <cstdint>

#include "base/containers/HashTableBounce.h"
#include "base/platform/KVUnknown.h"

class CRWLock : public CKVUnknown {
public:
    // Locks held by one thread.
    struct _stTHREADINFO {
        int32_t nLecture;  // read locks
        int32_t nEcriture; // write locks
    };

    CRWLock();
    ~CRWLock() override;
    CRWLock(const CRWLock&) = delete;
    CRWLock& operator=(const CRWLock&) = delete;

    // All apply to the calling thread and return true. Releasing a lock the
    // thread does not hold changes nothing. Adding the thread's entry may
    // throw std::bad_alloc (the lock is then left as it was).
    bool bLockRead();
    bool bUnlockRead();
    bool bLockWrite();
    bool bUnlockWrite();
    // True when another thread waits for or holds the write lock.
    bool bWriteWaiting();

    // For tests: the number of threads that hold the lock.
    uint32_t nGetNbThread();

private:
    _stTHREADINFO* _pTrouve(uint64_t nThread) const;
    void _xAjoute(uint64_t nThread, int32_t nLecture, int32_t nEcriture);
    void _Supprime(uint64_t nThread);
    void _LecteurSort();
    // True when a writer may enter: no active reader and no thread writing.
    bool _bEcrivainPeutEntrer() const { return m_nLecteursActifs == 0 && m_nProprietaire == 0; }

    CHashTableBounce m_clThreads;       // thread id -> _stTHREADINFO*
    int32_t m_nLecteursActifs = 0;      // threads that count as readers
    int32_t m_nEcrivains = 0;           // threads waiting for or holding the write lock
    uint64_t m_nProprietaire = 0;       // the thread that writes, 0 when none
    pthread_mutex_t m_Etat;             // guards every field
    pthread_cond_t m_condLecteurs;      // broadcast when the writers count falls to 0
    pthread_cond_t m_condEcrivain;      // broadcast when a writer may enter
};
