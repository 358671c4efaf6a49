// The hand-off to the GUI thread: pairs emitted from another thread reach
// the active window's virtual machine later, on the GUI thread, in order;
// from the GUI thread the pair is handed over before the call returns;
// without an active window (or its virtual machine) the pair is dropped.
#include <mutex>
#include <utility>
#include <vector>

#include "gui/application/KLThreadManagerBase.h"
#include "gui/application/tests/ExeEssai.h"

namespace {

using kvessai::CExeEssai;

class AppelMainThread : public CExeEssai {
protected:
    void SetUp() override {
        CExeEssai::SetUp();
        m_vm.SetActionGenerique([this](unsigned int nAction, unsigned long nArgument) {
            std::lock_guard<std::mutex> verrou(m_mutex);
            m_recus.push_back({nAction, nArgument});
            m_threads.push_back(std::this_thread::get_id());
            return 0ul;
        });
    }
    size_t nRecus() {
        std::lock_guard<std::mutex> verrou(m_mutex);
        return m_recus.size();
    }

    std::mutex m_mutex;
    std::vector<std::pair<unsigned int, unsigned long>> m_recus;
    std::vector<std::thread::id> m_threads;
};

TEST_F(AppelMainThread, PairsFromAnotherThreadRunLaterOnTheGUIThreadInOrder) {
    ActiveFenetre();
    std::thread([] {
        gpclExe->LanceActionGeneriqueVMMainThread(7, int64_t{1} << 40);
        gpclExe->LanceActionGeneriqueVMMainThread(8, 2);
    }).join();
    EXPECT_EQ(nRecus(), 0u);  // queued until the GUI thread runs its events
    ASSERT_TRUE(bAttend([&] { return nRecus() == 2; }));
    EXPECT_EQ(m_recus, (std::vector<std::pair<unsigned int, unsigned long>>{{7, 1ul << 40}, {8, 2}}));
    for (const auto& id : m_threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AppelMainThread, APairFromTheGUIThreadRunsAtOnce) {
    ActiveFenetre();
    gpclExe->LanceActionGeneriqueVMMainThread(-1, -2);
    ASSERT_EQ(nRecus(), 1u);
    EXPECT_EQ(m_recus[0], (std::pair<unsigned int, unsigned long>{0xFFFFFFFFu, static_cast<unsigned long>(-2)}));
    // Connected once: a second call is handed over once.
    gpclExe->LanceActionGeneriqueVMMainThread(3, 4);
    EXPECT_EQ(nRecus(), 2u);
}

TEST_F(AppelMainThread, WithoutAnActiveWindowOrItsVirtualMachineThePairIsDropped) {
    gpclExe->LanceActionGeneriqueVMMainThread(1, 1);
    ActiveFenetre();
    m_fenetres.piVM = nullptr;
    gpclExe->LanceActionGeneriqueVMMainThread(2, 2);
    Pompe(10);
    EXPECT_EQ(nRecus(), 0u);
}

// The thread manager's queues: posts wake the queue's thread, a run takes
// what was posted before it, in order, and the manager's end gives back
// what is still queued.
class CRappelEssai final : public IKLThreadCallback {
public:
    explicit CRappelEssai(std::vector<int>& trace, int n) : m_trace(trace), m_n(n) {}
    int vAddRef() override { return ++nRef; }
    int vRelease() override { return --nRef; }
    void vExecute() override {
        m_trace.push_back(m_n);
        if (pfnPendant) pfnPendant();
    }
    int nRef = 1;
    std::function<void()> pfnPendant;

private:
    std::vector<int>& m_trace;
    int m_n;
};

class CManagerEssai final : public CKLThreadManagerBase {
public:
    void vReserve3() override {}
    void vReserve4() override {}
    void vReveilleThreadUI() override { ++nReveilUI; }
    void vReveilleThreadKL() override { ++nReveilKL; }
    int nReveilUI = 0;
    int nReveilKL = 0;
};

TEST(KLThreadManagerBase, ARunTakesWhatWasPostedBeforeItAndTheEndReleasesTheRest) {
    std::vector<int> trace;
    CRappelEssai a(trace, 1), b(trace, 2), c(trace, 3), k(trace, 9);
    auto* pcl = new CManagerEssai;
    EXPECT_EQ(pcl->vnGetVersion(), 1);
    pcl->vPostThreadUI(nullptr);
    EXPECT_EQ(pcl->nReveilUI, 0);
    a.pfnPendant = [&] { pcl->vPostThreadUI(&c); };
    pcl->vPostThreadUI(&a);
    pcl->vPostThreadUI(&b);
    pcl->vPostThreadKL(&k);
    EXPECT_EQ(pcl->nReveilUI, 2);
    EXPECT_EQ(pcl->nReveilKL, 1);
    EXPECT_EQ(a.nRef, 2);
    pcl->_ExecuteActionsEnAttenteThreadUI();
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));  // c waits for the next run
    EXPECT_EQ(a.nRef, 1);
    EXPECT_EQ(c.nRef, 2);
    pcl->vRelease();  // c and k still queued
    EXPECT_EQ(c.nRef, 1);
    EXPECT_EQ(k.nRef, 1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
}

}  // namespace
