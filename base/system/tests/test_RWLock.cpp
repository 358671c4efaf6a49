#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "base/system/RWLock.h"

namespace {

using namespace std::chrono_literals;

// Waits for a thread's work; a lock that never lets it through is a failure
// of its own (the process stops instead of hanging the test run).
void AttendOuEchoue(std::future<void>& f, const char* pszQuoi) {
    if (f.wait_for(10s) != std::future_status::ready) {
        std::fprintf(stderr, "RWLock: %s never ended\n", pszQuoi);
        std::abort();
    }
    f.get();
}

// Waits until pred() holds (another thread reached a point), at most 10 s.
template <typename P>
bool bAttendQue(P pred) {
    for (int i = 0; i < 10000 && !pred(); ++i) std::this_thread::sleep_for(1ms);
    return pred();
}

}  // namespace

TEST(RWLock, ReentranceDansUnThreadLaisseLeVerrouLibre) {
    CRWLock cl;
    EXPECT_TRUE(cl.bLockRead());
    EXPECT_TRUE(cl.bLockRead());
    EXPECT_TRUE(cl.bLockWrite());
    EXPECT_TRUE(cl.bLockWrite());
    EXPECT_EQ(cl.nGetNbThread(), 1u);
    EXPECT_TRUE(cl.bUnlockWrite());
    EXPECT_TRUE(cl.bUnlockWrite());
    EXPECT_TRUE(cl.bUnlockRead());
    EXPECT_TRUE(cl.bUnlockRead());
    EXPECT_EQ(cl.nGetNbThread(), 0u);
    // Releasing what is not held changes nothing.
    EXPECT_TRUE(cl.bUnlockRead());
    EXPECT_TRUE(cl.bUnlockWrite());
    EXPECT_EQ(cl.nGetNbThread(), 0u);
    // Free: another thread writes at once.
    auto f = std::async(std::launch::async, [&] {
        cl.bLockWrite();
        cl.bUnlockWrite();
    });
    AttendOuEchoue(f, "a writer on a free lock");
    EXPECT_EQ(cl.nGetNbThread(), 0u);
}

TEST(RWLock, EcrivainEnAttentePrefereAuxNouveauxLecteurs) {
    CRWLock cl;
    cl.bLockRead();
    std::atomic<bool> bEcrit{false}, bLu{false};
    auto fEcrivain = std::async(std::launch::async, [&] {
        cl.bLockWrite();
        bEcrit = true;
        EXPECT_FALSE(cl.bWriteWaiting());  // alone, even with its write lock taken twice
        cl.bLockWrite();
        EXPECT_FALSE(cl.bWriteWaiting());
        cl.bUnlockWrite();
        cl.bUnlockWrite();
    });
    ASSERT_TRUE(bAttendQue([&] { return cl.bWriteWaiting(); }));
    // A thread that already reads is not held back by the waiting writer...
    cl.bLockRead();
    cl.bUnlockRead();
    // ...a new reader is.
    auto fLecteur = std::async(std::launch::async, [&] {
        cl.bLockRead();
        bLu = true;
        EXPECT_TRUE(bEcrit.load());
        cl.bUnlockRead();
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(bEcrit.load());
    EXPECT_FALSE(bLu.load());
    cl.bUnlockRead();
    AttendOuEchoue(fEcrivain, "the writer");
    AttendOuEchoue(fLecteur, "the reader after the writer");
    EXPECT_TRUE(bLu.load());
    EXPECT_EQ(cl.nGetNbThread(), 0u);
}

// A writer that falls back to reading keeps a waiting writer out until its
// last read lock is gone.
TEST(RWLock, RetourALaLectureGardeLEcrivainEnAttenteDehors) {
    CRWLock cl;
    cl.bLockWrite();
    cl.bLockRead();
    std::atomic<bool> bEntre{false};
    int nDonnee = 0;  // written under the write lock only
    auto fEcrivain = std::async(std::launch::async, [&] {
        cl.bLockWrite();
        bEntre = true;
        nDonnee = 2;
        cl.bUnlockWrite();
    });
    ASSERT_TRUE(bAttendQue([&] { return cl.bWriteWaiting(); }));
    nDonnee = 1;
    cl.bUnlockWrite();  // downgrade: still reading
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(2ms);
        EXPECT_FALSE(bEntre.load());
        EXPECT_EQ(nDonnee, 1);
    }
    cl.bUnlockRead();
    AttendOuEchoue(fEcrivain, "the writer after a downgrade");
    EXPECT_TRUE(bEntre.load());
    EXPECT_EQ(nDonnee, 2);
    EXPECT_EQ(cl.nGetNbThread(), 0u);
}

// Two readers ask to write: one writes first, the other waits until the
// first has stopped writing and reading, then writes; neither hangs.
TEST(RWLock, DeuxLecteursQuiDemandentAEcrire) {
    CRWLock cl;
    std::atomic<int> nDansEcriture{0}, nMax{0}, nLecteurs{0};
    int nDonnee = 0;
    auto fnMonte = [&] {
        cl.bLockRead();
        ++nLecteurs;
        while (nLecteurs.load() < 2) std::this_thread::yield();
        cl.bLockWrite();
        const int n = ++nDansEcriture;
        if (n > nMax) nMax = n;
        ++nDonnee;
        std::this_thread::sleep_for(5ms);
        --nDansEcriture;
        cl.bUnlockWrite();
        cl.bUnlockRead();
    };
    auto f1 = std::async(std::launch::async, fnMonte);
    auto f2 = std::async(std::launch::async, fnMonte);
    AttendOuEchoue(f1, "the first upgrader");
    AttendOuEchoue(f2, "the second upgrader");
    EXPECT_EQ(nMax.load(), 1);
    EXPECT_EQ(nDonnee, 2);
    EXPECT_EQ(cl.nGetNbThread(), 0u);
}

// Mixed work from several threads: reads, writes, reads taken while writing,
// upgrades and downgrades. A writer never sees another thread inside; the
// plain counter is checked by ThreadSanitizer in the threaded build.
TEST(RWLock, MelangeDeThreadsSansIntrus) {
    CRWLock cl;
    std::atomic<int> nLecteursDedans{0}, nEcrivainsDedans{0}, nFautes{0};
    long nDonnee = 0;
    auto fnEcrit = [&] {
        if (++nEcrivainsDedans != 1 || nLecteursDedans.load() != 0) ++nFautes;
        ++nDonnee;
        --nEcrivainsDedans;
    };
    auto fnLit = [&] {
        ++nLecteursDedans;
        if (nEcrivainsDedans.load() != 0) ++nFautes;
        volatile long n = nDonnee;
        (void)n;
        --nLecteursDedans;
    };
    std::vector<std::future<void>> af;
    for (int t = 0; t < 6; ++t) {
        af.push_back(std::async(std::launch::async, [&, t] {
            for (int i = 0; i < 300; ++i) {
                switch ((i + t) % 4) {
                case 0:
                    cl.bLockRead();
                    fnLit();
                    cl.bUnlockRead();
                    break;
                case 1:
                    cl.bLockWrite();
                    cl.bLockRead();
                    fnEcrit();
                    cl.bUnlockRead();
                    cl.bUnlockWrite();
                    break;
                case 2:  // upgrade then downgrade
                    cl.bLockRead();
                    fnLit();
                    cl.bLockWrite();
                    fnEcrit();
                    cl.bUnlockWrite();
                    fnLit();
                    cl.bUnlockRead();
                    break;
                default:  // downgrade from a write
                    cl.bLockWrite();
                    fnEcrit();
                    cl.bLockRead();
                    cl.bUnlockWrite();
                    fnLit();
                    cl.bUnlockRead();
                    break;
                }
            }
        }));
    }
    for (auto& f : af) AttendOuEchoue(f, "a thread of the mix");
    EXPECT_EQ(nFautes.load(), 0);
    EXPECT_EQ(nDonnee, 6 * 300 * 3 / 4);  // three of the four kinds write
    EXPECT_EQ(cl.nGetNbThread(), 0u);
}
