// A counted callback posted to the GUI thread: it never runs before the
// posting returns, runs once on the GUI thread whichever thread posted it,
// and its reference comes back after the run; a null callback is refused.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <atomic>
#include <thread>

#include "base/abi/IKLThreadManager.h"
#include "gui/application/ThreadPrincipalAsync.h"
#include "gui/application/tests/ExeEssai.h"

namespace {

class CCallbackEssai final : public IKLThreadCallback {
public:
    std::atomic<int> nRef{1}, nRuns{0};
    std::atomic<bool> bThreadGui{false};
    int vAddRef() override { return ++nRef; }
    int vRelease() override { return --nRef; }
    void vExecute() override {
        ++nRuns;
        bThreadGui = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
};

using ThreadPrincipalAsync = kvessai::CExeEssai;

TEST_F(ThreadPrincipalAsync, RunsLaterOnceOnTheGuiThread) {
    for (bool bAutreThread : {false, true}) {
        SCOPED_TRACE(bAutreThread);
        CCallbackEssai cl;
        bool bPoste = false;
        if (bAutreThread)
            std::thread([&] { bPoste = _ExecuteLambdaThreadPrincipalAsync(&cl); }).join();
        else
            bPoste = _ExecuteLambdaThreadPrincipalAsync(&cl);
        EXPECT_TRUE(bPoste);
        EXPECT_EQ(cl.nRuns, 0);
        EXPECT_EQ(cl.nRef, 2);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(cl.nRuns, 1);
        EXPECT_TRUE(cl.bThreadGui);
        EXPECT_EQ(cl.nRef, 1);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(cl.nRuns, 1);
    }
    EXPECT_FALSE(_ExecuteLambdaThreadPrincipalAsync(nullptr));
}

}  // namespace
