/*
 * Sets the mutex as recursive, so a thread that already holds it can lock it again without
 * blocking itself.
 */
#include "base/platform/KVCriticalSection.h"

CKVCriticalSection::CKVCriticalSection() {
    pthread_mutexattr_t stAttributs;
    pthread_mutexattr_init(&stAttributs);
    pthread_mutexattr_settype(&stAttributs, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_stMutex, &stAttributs);
    pthread_mutexattr_destroy(&stAttributs);
}

CKVCriticalSection::~CKVCriticalSection() { pthread_mutex_destroy(&m_stMutex); }
