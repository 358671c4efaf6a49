// The application object's system timer: restarting with a new period,
// stopping, and a tick whose handler drops itself, or drops the timer's
// last reference, while Qt is still delivering the timeout, the last
// reference dropped on another thread (AddressSanitizer watches the freed
// handler, timer and Qt objects), and the operations' slot order.
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <functional>
#include <thread>

#include "base/abi/tests/AppelSlot.h"
#include "gui/application/SystemTimer.h"
#include "gui/application/tests/ExeEssai.h"

namespace {

using kvessai::CExeEssai;

// A handler that counts its ticks, runs an action on each, and tells when
// it is destroyed.
class CHandlerEssai final : public CImplAddRefRelease<IOnTicTimer> {
public:
    explicit CHandlerEssai(bool* pbDetruit) : m_pbDetruit(pbDetruit) {}
    ~CHandlerEssai() override {
        if (m_pbDetruit) *m_pbDetruit = true;
    }
    void vOnTic() override {
        if (fAction) fAction();
        ++nTics;  // after the action: the object must still be alive
    }

    std::function<void()> fAction;
    int nTics = 0;

private:
    bool* m_pbDetruit;
};

class SystemTimer : public CExeEssai {
protected:
    // The Qt objects handed to deleteLater go now.
    static void LibereDiffere() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void TearDown() override {
        LibereDiffere();
        CExeEssai::TearDown();
    }
};

TEST_F(SystemTimer, ARestartKeepsOneTimerAtTheNewPeriodAndStopEndsIt) {
    ISystemTimer* piTimer = gpclExe->piCreeSystemTimer();
    ASSERT_NE(piTimer, nullptr);
    EXPECT_EQ(piTimer->vbTimerActif(), 0);
    auto* pclHandler = new CHandlerEssai(nullptr);
    piTimer->vSetTickHandler(pclHandler);
    piTimer->vLanceTimer(100);
    piTimer->vLanceTimer(500);
    EXPECT_EQ(piTimer->vbTimerActif(), 1);

    QElapsedTimer t;
    t.start();
    Pompe(300);
    EXPECT_EQ(pclHandler->nTics, 0);  // the 100 ms period is gone
    ASSERT_TRUE(bAttend([&] { return pclHandler->nTics >= 1; }));
    EXPECT_GE(t.elapsed(), 450);

    // One timer only: once stopped, nothing ticks any more.
    piTimer->vStopTimer();
    EXPECT_EQ(piTimer->vbTimerActif(), 0);
    const int n = pclHandler->nTics;
    Pompe(600);
    EXPECT_EQ(pclHandler->nTics, n);

    // A stopped timer starts again.
    piTimer->vLanceTimer(1);
    ASSERT_TRUE(bAttend([&] { return pclHandler->nTics > n; }));
    piTimer->vRelease();
    pclHandler->Release();
}

TEST_F(SystemTimer, ATickWithoutHandlerIsIgnoredAndTheHandlerIsReleasedWithTheTimer) {
    bool bDetruit = false;
    auto* pclHandler = new CHandlerEssai(&bDetruit);
    ISystemTimer* piTimer = gpclExe->piCreeSystemTimer();
    piTimer->vSetTypeTimer(ISystemTimer::eTIMER_NORMAL);
    piTimer->vLanceTimer(1);
    Pompe(20);  // no handler: nothing happens
    piTimer->vSetTickHandler(pclHandler);
    pclHandler->Release();  // the timer holds the only reference
    ASSERT_TRUE(bAttend([&] { return pclHandler->nTics >= 1; }));
    EXPECT_FALSE(bDetruit);
    piTimer->vRelease();
    EXPECT_TRUE(bDetruit);
    Pompe(20);
}

TEST_F(SystemTimer, AHandlerThatClearsItselfDuringItsTickLivesUntilTheTickReturns) {
    bool bDetruit = false;
    auto* pclHandler = new CHandlerEssai(&bDetruit);
    ISystemTimer* piTimer = gpclExe->piCreeSystemTimer();
    piTimer->vSetTickHandler(pclHandler);
    pclHandler->Release();  // the timer holds the only reference
    pclHandler->fAction = [piTimer] { piTimer->vSetTickHandler(nullptr); };
    piTimer->vLanceTimer(1);
    ASSERT_TRUE(bAttend([&] { return bDetruit; }));
    Pompe(20);  // further ticks find no handler
    EXPECT_EQ(piTimer->vbTimerActif(), 1);
    piTimer->vRelease();
}

// The auto-closing box replaces its timer from the timer's own tick: the
// release of the last reference happens inside Qt's timeout delivery.
TEST_F(SystemTimer, TheTimersLastReferenceReleasedDuringItsTick) {
    bool bDetruit = false;
    auto* pclHandler = new CHandlerEssai(&bDetruit);
    ISystemTimer* piTimer = gpclExe->piCreeSystemTimer();
    piTimer->vSetTickHandler(pclHandler);
    ISystemTimer* piRemplacant = nullptr;
    pclHandler->fAction = [&] {
        if (!piTimer) return;
        piRemplacant = gpclExe->piCreeSystemTimer();
        ISystemTimer* pi = piTimer;
        piTimer = nullptr;
        pi->vRelease();  // the last reference: the timer goes at the tick's end
    };
    piTimer->vLanceTimer(1);
    ASSERT_TRUE(bAttend([&] { return pclHandler->nTics >= 1; }));
    Pompe(30);
    EXPECT_EQ(pclHandler->nTics, 1);  // the freed timer never ticks again
    EXPECT_FALSE(bDetruit);           // still held by the test
    pclHandler->Release();
    EXPECT_TRUE(bDetruit);
    ASSERT_NE(piRemplacant, nullptr);
    piRemplacant->vRelease();
}

// Other modules call the timer by slot: add and drop a reference (0, 1),
// the two destructors (2, 3), then the handler, start, stop, the active
// flag and the type (4 to 8).
TEST_F(SystemTimer, OperationsByTheirSlots) {
    using kvabitest::AppelSlot;
    ISystemTimer* piTimer = gpclExe->piCreeSystemTimer();
    void* pi = piTimer;
    EXPECT_EQ(AppelSlot<int>(pi, 0), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 1);
    auto* pclHandler = new CHandlerEssai(nullptr);
    AppelSlot<void>(pi, 4, static_cast<IOnTicTimer*>(pclHandler));
    EXPECT_EQ(pclHandler->nGetRefCount(), 2);
    AppelSlot<void>(pi, 5, 1000u);
    EXPECT_EQ(AppelSlot<int>(pi, 7), 1);
    AppelSlot<void>(pi, 6);
    EXPECT_EQ(AppelSlot<int>(pi, 7), 0);
    AppelSlot<void>(pi, 8, ISystemTimer::eTIMER_NORMAL);
    EXPECT_EQ(static_cast<CTimerQT*>(piTimer)->eGetTypeTimer(), ISystemTimer::eTIMER_NORMAL);
    AppelSlot<void>(pi, 4, static_cast<IOnTicTimer*>(nullptr));
    EXPECT_EQ(pclHandler->nGetRefCount(), 1);
    pclHandler->Release();
    piTimer->vRelease();
}

// The last reference dropped by another thread while the timer runs: the
// timer stops ticking, and its Qt objects go on the GUI thread.
TEST_F(SystemTimer, TheLastReferenceReleasedFromAnotherThread) {
    bool bDetruit = false;
    auto* pclHandler = new CHandlerEssai(&bDetruit);
    ISystemTimer* piTimer = gpclExe->piCreeSystemTimer();
    piTimer->vSetTickHandler(pclHandler);
    piTimer->vLanceTimer(1);
    ASSERT_TRUE(bAttend([&] { return pclHandler->nTics >= 1; }));
    std::thread([piTimer] { piTimer->vRelease(); }).join();
    const int n = pclHandler->nTics;
    Pompe(30);
    EXPECT_EQ(pclHandler->nTics, n);
    EXPECT_FALSE(bDetruit);
    pclHandler->Release();
    EXPECT_TRUE(bDetruit);
}

}  // namespace
