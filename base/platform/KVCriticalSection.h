// The library's critical section: a recursive POSIX mutex, created with its
// object and destroyed with it.
#pragma once
#include <pthread.h>

class CKVCriticalSection {
public:
    CKVCriticalSection();
    CKVCriticalSection(const CKVCriticalSection&) = delete;
    CKVCriticalSection& operator=(const CKVCriticalSection&) = delete;
    ~CKVCriticalSection();

    void Lock() { pthread_mutex_lock(&m_stMutex); }
    void Unlock() { pthread_mutex_unlock(&m_stMutex); }

private:
    pthread_mutex_t m_stMutex;
};
