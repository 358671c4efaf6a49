// The virtual machine's timers: ticks through its timer entry with the
// timer's data, the hold on the virtual machine, deletion from inside a
// tick, real-time timers fired by the event pump on their own thread only,
// and the busy cursor that a timer procedure leaves behind.
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/application/tests/ExeEssai.h"

namespace {

using kvessai::CExeEssai;

void* pDonnee(intptr_t n) { return reinterpret_cast<void*>(n); }

int nLignes(const std::vector<std::string>& v, const std::string& sDebut) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(sDebut, 0) == 0; }));
}

class Timers : public CExeEssai {};

TEST_F(Timers, TwoTicksCarryTheDataAndTheVirtualMachineIsHeldWhileTheTimerLives) {
    std::vector<void*> recus;
    m_vm.SetOnTimer([&](void* p) { recus.push_back(p); });
    CXErrorModule clErreur;
    void* h = gpclExe->hCreeTimerVM(5, &m_vm, pDonnee(0x51), &clErreur);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(gpclExe->bTimerTempsReelExiste());
    EXPECT_EQ(nLignes(m_vm.Journal(), "vm:345 nPrendVM"), 1);
    ASSERT_TRUE(bAttend([&] { return recus.size() >= 2; }));
    EXPECT_EQ(recus[0], pDonnee(0x51));
    EXPECT_EQ(recus[1], pDonnee(0x51));
    EXPECT_EQ(nLignes(m_vm.Journal(), "vm:343 OnTimerVM(81,0,0,0)"), static_cast<int>(recus.size()));

    gpclExe->SupprimeTimerVM(h);
    EXPECT_EQ(nLignes(m_vm.Journal(), "vm:346 nRelacheVM"), 1);
    const size_t n = recus.size();
    Pompe(30);
    EXPECT_EQ(recus.size(), n);
    // A handle no record holds changes nothing.
    gpclExe->SupprimeTimerVM(h);
    EXPECT_EQ(nLignes(m_vm.Journal(), "vm:346 nRelacheVM"), 1);

    // Disabled timers do not tick.
    h = gpclExe->hCreeTimerVM(1, &m_vm, pDonnee(0x52), &clErreur);
    gpclExe->SetTimerDesactive(true);
    Pompe(30);
    EXPECT_EQ(recus.size(), n);
    gpclExe->SetTimerDesactive(false);
    gpclExe->SupprimeTimerVM(h);
}

// A timer procedure deletes its own timer, or another one, inside the
// virtual machine's timer entry: the tick that runs it must not touch the
// deleted record or timer (AddressSanitizer watches), and the deleted
// timer never ticks again.
TEST_F(Timers, AProcedureDeletesItsOwnOrAnotherTimerDuringItsTick) {
    for (const bool bAutre : {false, true}) {
        SCOPED_TRACE(bAutre ? "another timer" : "its own timer");
        CXErrorModule clErreur;
        void* hA = gpclExe->hCreeTimerVM(1, &m_vm, pDonnee(1), &clErreur);
        void* hB = gpclExe->hCreeTimerVM(1000000, &m_vm, pDonnee(2), &clErreur);
        int nTicsA = 0;
        int nTicsB = 0;
        m_vm.SetOnTimer([&](void* p) {
            if (p == pDonnee(1)) {
                ++nTicsA;
                gpclExe->SupprimeTimerVM(bAutre ? hB : hA);
                if (bAutre) gpclExe->SupprimeTimerVM(hA);
            } else {
                ++nTicsB;
            }
        });
        ASSERT_TRUE(bAttend([&] { return nTicsA == 1; }));
        Pompe(20);
        EXPECT_EQ(nTicsA, 1);
        EXPECT_EQ(nTicsB, 0);
        if (!bAutre) gpclExe->SupprimeTimerVM(hB);
        m_vm.SetOnTimer(nullptr);
    }
    EXPECT_EQ(nLignes(m_vm.Journal(), "vm:345 nPrendVM"), 4);
    EXPECT_EQ(nLignes(m_vm.Journal(), "vm:346 nRelacheVM"), 4);
}

// The event pump's walk: the first real-time timer's procedure deletes
// itself and the second, which then does not fire; a period of 0 fires at
// every check.
TEST_F(Timers, TheRealTimeCheckWalksPastTimersDeletedDuringIt) {
    CXErrorModule clErreur;
    void* hA = gpclExe->hCreeTimerTempReelVM(0, &m_vm, pDonnee(1), &clErreur);
    void* hB = gpclExe->hCreeTimerTempReelVM(0, &m_vm, pDonnee(2), &clErreur);
    void* hC = gpclExe->hCreeTimerTempReelVM(0, &m_vm, pDonnee(3), &clErreur);
    EXPECT_TRUE(gpclExe->bTimerTempsReelExiste());
    std::vector<void*> recus;
    m_vm.SetOnTimer([&](void* p) {
        recus.push_back(p);
        if (p == pDonnee(1) && recus.size() > 3) {
            gpclExe->SupprimeTimerVM(hA);
            gpclExe->SupprimeTimerVM(hB);
        }
    });
    for (int i = 0; i < 2; ++i) {
        gpclExe->CheckTimerTempsReel();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(recus, (std::vector<void*>{pDonnee(1), pDonnee(2), pDonnee(3), pDonnee(1), pDonnee(3)}));
    gpclExe->SupprimeTimerVM(hC);
    EXPECT_FALSE(gpclExe->bTimerTempsReelExiste());
}

TEST_F(Timers, RealTimeTimersFireOnlyOnTheThreadThatMadeThem) {
    std::atomic<int> nTics{0};
    std::atomic<bool> bAutreThread{false};
    const std::thread::id idGUI = std::this_thread::get_id();
    m_vm.SetOnTimer([&](void*) {
        ++nTics;
        if (std::this_thread::get_id() != idGUI) bAutreThread = true;
    });
    void* h = nullptr;
    std::thread([&] {
        CXErrorModule clErreur;
        h = gpclExe->hCreeTimerTempReelVM(0, &m_vm, pDonnee(7), &clErreur);
    }).join();
    ASSERT_NE(h, nullptr);
    gpclExe->CheckTimerTempsReel();
    Pompe(10);
    EXPECT_EQ(nTics.load(), 0);
    std::thread([&] {
        gpclExe->CheckTimerTempsReel();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        gpclExe->CheckTimerTempsReel();
        gpclExe->SupprimeTimerVM(h);
    }).join();
    EXPECT_EQ(nTics.load(), 2);
    EXPECT_TRUE(bAutreThread.load());
    EXPECT_FALSE(gpclExe->bTimerTempsReelExiste());
}

// The busy cursor that a real-time timer procedure shows and leaves is
// taken away after its tick; one shown before the tick stays.
TEST_F(Timers, ABusyCursorLeftByARealTimeProcedureIsTakenAway) {
    CXErrorModule clErreur;
    void* h = gpclExe->hCreeTimerTempReelVM(0, &m_vm, pDonnee(1), &clErreur);
    m_vm.SetOnTimer([](void*) {
        gpclExe->SablierVrai();
        gpclExe->SablierVrai();
    });
    gpclExe->CheckTimerTempsReel();
    EXPECT_FALSE(gpclExe->bSablierAffiche());
    EXPECT_EQ(gpclExe->nGetNbSablier(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    gpclExe->SablierVrai();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    gpclExe->CheckTimerTempsReel();
    EXPECT_TRUE(gpclExe->bSablierAffiche());
    EXPECT_EQ(gpclExe->nGetNbSablier(), 3);
    gpclExe->SablierFauxTous();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    gpclExe->SupprimeTimerVM(h);
}

TEST_F(Timers, TheBusyCursorNests) {
    auto bAttente = [] {
        const QCursor* p = QGuiApplication::overrideCursor();
        return p && p->shape() == Qt::WaitCursor;
    };
    gpclExe->SablierFaux();  // nothing shown: nothing to take away
    EXPECT_EQ(gpclExe->nGetNbSablier(), 0);
    gpclExe->SablierVrai();
    gpclExe->SablierVrai();
    gpclExe->SablierFaux();
    EXPECT_TRUE(bAttente());
    EXPECT_TRUE(gpclExe->bSablierAffiche());
    gpclExe->SablierFaux();
    EXPECT_FALSE(bAttente());
    EXPECT_FALSE(gpclExe->bSablierAffiche());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    for (int i = 0; i < 3; ++i) gpclExe->SablierVrai();
    gpclExe->SablierFauxTous();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gpclExe->nGetNbSablier(), 0);

    gpclExe->SablierVrai();
    gpclExe->SablierVrai();
    gpclExe->SablierAnnuleTout();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(gpclExe->bSablierAffiche());
    // Each request was shown once: the override stack is empty again.
    gpclExe->SablierVrai();
    gpclExe->SablierFaux();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
