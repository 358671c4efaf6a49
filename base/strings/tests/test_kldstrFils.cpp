// A counted string copied from several threads at once (the test the
// ThreadSanitizer build runs of the counted-string tests: compiled there
// without the others).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/strings/kldstr.h"
#include "base/strings/tests/KldstrTest.h"
#include "base/testing/TestSupport.h"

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
