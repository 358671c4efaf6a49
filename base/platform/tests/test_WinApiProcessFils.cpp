// A child process waited for from another thread (the test the
// ThreadSanitizer build runs of the process tests: compiled there without
// the others).
#include <gtest/gtest.h>

#include <thread>

#include "base/platform/WinApi.h"

TEST(WinApiProcess, WaitPidWorksFromAnotherThreadWithoutSignals) {
    int nPid = 0;
    ASSERT_TRUE(CreateProcess(L"/bin/sleep", L"0.2", &nPid, 0, nullptr, nullptr));
    int nResultat = 0;
    std::thread t([&] { nResultat = WaitPid(nPid, 3000, nullptr); });
    t.join();
    EXPECT_EQ(nResultat, nPid);
}
