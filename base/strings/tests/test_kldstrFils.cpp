// A counted string copied from several threads at once (the test the
// ThreadSanitizer build runs of the counted-string tests: compiled there
// without the others).
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "base/strings/kldstr.h"
#include "base/strings/tests/KldstrTest.h"
#include "base/testing/TestSupport.h"
#include "host/services/HostStrMemAlloc.h"

TEST_F(KldstrTest, CopiesAcrossThreadsKeepTheCountExact) {
    WStr s(L"partag\u00e9 entre les threads");
    const wchar_t* p = s.pGetData();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&s] {
            for (int i = 0; i < 5000; ++i) {
                WStr c(s);
                WStr d;
                d = c;
                if (i % 100 == 0) d.AddUTF32(L'x');  // private copy; s is untouched
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(s.pGetData(), p);
    EXPECT_EQ(s.nGetRefCount(), 1);
    EXPECT_EQ(Txt(s), L"partag\u00e9 entre les threads");
}

// The host's allocator counts in each thread: a buffer made by one thread and
// released by another, a thread still running or ended, the totals stay exact.
TEST_F(KldstrTest, HostCountsLiveBuffersAndCallsAcrossThreads) {
    CHostStrMemAlloc& alloc = Alloc();
    const long nVivants = alloc.nGetNbBufferVivant(), nAppels = alloc.nGetNbAppel();
    unsigned char* tab[3] = {};
    std::promise<void> faits, fin;
    std::thread t([&] {
        for (auto*& p : tab) ASSERT_EQ(alloc.nAllocStrMem(&p, 8, 0), 0);
        ASSERT_EQ(alloc.nReallocStrMem(&tab[0], 400, 0), 0);
        faits.set_value();
        fin.get_future().wait();
    });
    faits.get_future().wait();
    EXPECT_EQ(alloc.nGetNbBufferVivant(), nVivants + 3) << "counts of a running thread";
    EXPECT_EQ(alloc.nGetNbAppel(), nAppels + 4);
    fin.set_value();
    t.join();
    EXPECT_EQ(alloc.nGetNbBufferVivant(), nVivants + 3) << "counts of an ended thread";
    alloc.ReleaseStrMem(tab[0]);
    alloc.ReleaseStrMem(tab[1]);
    EXPECT_EQ(alloc.nGetNbBufferVivant(), nVivants + 1);
    std::thread([&] { alloc.ReleaseStrMem(tab[2]); }).join();
    EXPECT_EQ(alloc.nGetNbBufferVivant(), nVivants);
    EXPECT_EQ(alloc.nGetNbAppel(), nAppels + 4);
}
