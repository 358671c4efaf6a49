// The critical section is recursive and excludes other threads.
#include <gtest/gtest.h>

#include <thread>

#include "base/platform/KVCriticalSection.h"

TEST(KVCriticalSection, RecursiveAndExclusive) {
    CKVCriticalSection cs;
    long n = 0;
    auto fn = [&] {
        for (int i = 0; i < 20000; ++i) {
            cs.Lock();
            cs.Lock();  // the same thread again
            ++n;
            cs.Unlock();
            cs.Unlock();
        }
    };
    std::thread a(fn), b(fn);
    a.join();
    b.join();
    EXPECT_EQ(n, 40000);
}
