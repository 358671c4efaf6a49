#include "base/system/RWLock.h"

#include <new>

// The lock is built on one state mutex and two conditions; the thread that
// writes is recorded as the owner instead of holding a second mutex, so that
// no path ever waits for one mutex while holding the other. A writer enters
// only when no thread counts as an active reader and no thread writes: a
// thread that falls back from writing to reading counts as an active reader
// again before the state mutex is released, so a waiting writer cannot slip
// in beside it. A reader that asks to write stops counting as an active
// reader while it waits; when two readers both ask, the first to find the
// way free writes and the second waits like a new writer (its read locks
// stay recorded) until the first has stopped writing and reading.

namespace {

uint64_t nThreadCourant() { return static_cast<uint64_t>(pthread_self()); }

// Keys are the thread ids themselves, stored in the key pointer.
const void* pCleDe(uint64_t nThread) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(nThread)); }

int nCmpThread(const void* p1, const void* p2) { return p1 == p2 ? 0 : 1; }

uint32_t dwHashThread(const void* p) {
    uint64_t n = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<uint32_t>(n >> 32) ^ static_cast<uint32_t>(n);
}

class CVerrouEtat {
public:
    explicit CVerrouEtat(pthread_mutex_t* p) : m_p(p) { pthread_mutex_lock(m_p); }
    ~CVerrouEtat() { pthread_mutex_unlock(m_p); }
    CVerrouEtat(const CVerrouEtat&) = delete;
    CVerrouEtat& operator=(const CVerrouEtat&) = delete;

private:
    pthread_mutex_t* m_p;
};

}  // namespace

CRWLock::CRWLock() {
    m_clThreads.SetCmp(nCmpThread);
    m_clThreads.SetHashVal(dwHashThread);
    pthread_mutex_init(&m_Etat, nullptr);
    pthread_cond_init(&m_condLecteurs, nullptr);
    pthread_cond_init(&m_condEcrivain, nullptr);
}

CRWLock::~CRWLock() {
    uint32_t nPos = 0;
    void* pValeur = nullptr;
    const void* pCle = nullptr;
    while (m_clThreads.bParseTable(&nPos, true, &pValeur, &pCle))
        delete static_cast<_stTHREADINFO*>(pValeur);
    pthread_cond_destroy(&m_condEcrivain);
    pthread_cond_destroy(&m_condLecteurs);
    pthread_mutex_destroy(&m_Etat);
}

CRWLock::_stTHREADINFO* CRWLock::_pTrouve(uint64_t nThread) const {
    void** pp = m_clThreads.pGetElement(pCleDe(nThread));
    return pp ? static_cast<_stTHREADINFO*>(*pp) : nullptr;
}

void CRWLock::_xAjoute(uint64_t nThread, int32_t nLecture, int32_t nEcriture) {
    auto* pInfo = new _stTHREADINFO{nLecture, nEcriture};
    try {
        m_clThreads.xAddElement(pCleDe(nThread), pInfo);
    } catch (...) {
        delete pInfo;
        throw;
    }
}

void CRWLock::_Supprime(uint64_t nThread) {
    void* pValeur = nullptr;
    const void* pCle = nullptr;
    if (m_clThreads.xbDeleteElement(pCleDe(nThread), &pValeur, &pCle)) delete static_cast<_stTHREADINFO*>(pValeur);
}

void CRWLock::_LecteurSort() {
    if (--m_nLecteursActifs == 0) pthread_cond_broadcast(&m_condEcrivain);
}

bool CRWLock::bLockRead() {
    const uint64_t nThread = nThreadCourant();
    CVerrouEtat clVerrou(&m_Etat);
    if (_stTHREADINFO* pInfo = _pTrouve(nThread)) {
        // Already holds the lock (reading or writing): never blocked.
        ++pInfo->nLecture;
        return true;
    }
    while (m_nEcrivains != 0) pthread_cond_wait(&m_condLecteurs, &m_Etat);
    _xAjoute(nThread, 1, 0);
    ++m_nLecteursActifs;
    return true;
}

bool CRWLock::bUnlockRead() {
    const uint64_t nThread = nThreadCourant();
    CVerrouEtat clVerrou(&m_Etat);
    _stTHREADINFO* pInfo = _pTrouve(nThread);
    if (pInfo == nullptr || pInfo->nLecture <= 0) return true;
    if (--pInfo->nLecture == 0 && pInfo->nEcriture == 0) {
        _LecteurSort();
        _Supprime(nThread);
    }
    return true;
}

bool CRWLock::bLockWrite() {
    const uint64_t nThread = nThreadCourant();
    CVerrouEtat clVerrou(&m_Etat);
    _stTHREADINFO* pInfo = _pTrouve(nThread);
    if (pInfo != nullptr && pInfo->nEcriture > 0) {
        ++pInfo->nEcriture;
        return true;
    }
    if (pInfo != nullptr) {
        // Upgrade: the reader stops counting as one while it waits.
        _LecteurSort();
        ++m_nEcrivains;
        while (!_bEcrivainPeutEntrer()) pthread_cond_wait(&m_condEcrivain, &m_Etat);
        m_nProprietaire = nThread;
        pInfo->nEcriture = 1;
        return true;
    }
    ++m_nEcrivains;
    while (!_bEcrivainPeutEntrer()) pthread_cond_wait(&m_condEcrivain, &m_Etat);
    try {
        _xAjoute(nThread, 0, 1);
    } catch (...) {
        if (--m_nEcrivains == 0) pthread_cond_broadcast(&m_condLecteurs);
        pthread_cond_broadcast(&m_condEcrivain);
        throw;
    }
    m_nProprietaire = nThread;
    return true;
}

bool CRWLock::bUnlockWrite() {
    const uint64_t nThread = nThreadCourant();
    CVerrouEtat clVerrou(&m_Etat);
    _stTHREADINFO* pInfo = _pTrouve(nThread);
    if (pInfo == nullptr || pInfo->nEcriture <= 0) return true;
    if (--pInfo->nEcriture > 0) return true;
    m_nProprietaire = 0;
    if (pInfo->nLecture > 0)
        ++m_nLecteursActifs;  // downgrade, before any waiting writer can look
    else
        _Supprime(nThread);
    if (--m_nEcrivains == 0) pthread_cond_broadcast(&m_condLecteurs);
    pthread_cond_broadcast(&m_condEcrivain);
    return true;
}

bool CRWLock::bWriteWaiting() {
    const uint64_t nThread = nThreadCourant();
    CVerrouEtat clVerrou(&m_Etat);
    // The writers count counts threads: the calling thread's own write lock,
    // however many times it took it, is one of them.
    const _stTHREADINFO* pInfo = _pTrouve(nThread);
    const int32_t nSoi = (pInfo != nullptr && pInfo->nEcriture > 0) ? 1 : 0;
    return m_nEcrivains != nSoi;
}

uint32_t CRWLock::nGetNbThread() {
    CVerrouEtat clVerrou(&m_Etat);
    return m_clThreads.dwGetNumElement();
}
