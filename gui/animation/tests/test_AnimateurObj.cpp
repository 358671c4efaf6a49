// The animator on a fake clock and a fake system timer: the fractions of a
// one-shot and of a looping animation, the stop when the object answers
// false, refused starts, stopping twice, a loop of no duration, the timer's
// life, and the interfaces by raw slot.
#include <gtest/gtest.h>

#include <vector>

#include "gui/animation/AnimateurObj.h"

namespace essai_animateur {

uint32_t g_dwHorloge = 0;
uint32_t dwHorloge() { return g_dwHorloge; }

class CTimerFactice;
CTimerFactice* g_piDernier = nullptr;  // the last timer made, while it lives

// A system timer that records what the animator asks; it holds its handler
// as the Qt timer does (one reference while set).
class CTimerFactice final : public ISystemTimer {
public:
    int nRef = 1;
    IOnTicTimer* piHandler = nullptr;
    unsigned nIntervalle = 0;
    int nType = -1;
    bool bActif = false;
    int* pnDetruits = nullptr;

    int vAddRef() override { return ++nRef; }
    int vRelease() override {
        const int n = --nRef;
        if (n == 0) delete this;
        return n;
    }
    ~CTimerFactice() override {
        if (g_piDernier == this) g_piDernier = nullptr;
        if (piHandler) piHandler->Release();
        if (pnDetruits) ++*pnDetruits;
    }
    void vSetTickHandler(IOnTicTimer* pi) override {
        if (pi) pi->AddRef();
        if (piHandler) piHandler->Release();
        piHandler = pi;
    }
    void vLanceTimer(unsigned n) override {
        nIntervalle = n;
        bActif = true;
    }
    void vStopTimer() override { bActif = false; }
    int vbTimerActif() override { return bActif; }
    void vSetTypeTimer(ETypeTimer e) override { nType = e; }
};

class CAnimeEssai final : public IAnimable {
public:
    int nDuree = 1000;
    bool bBoucle = false;
    bool bReponse = true;
    std::vector<double> vFractions;

    bool vbOnEtapeAnimation(double d) override {
        vFractions.push_back(d);
        return bReponse;
    }
    int vnGetDureeTotale() override { return nDuree; }
    int vnGetIntervallePrefere() override { return 40; }
    bool vbEstSynchrone() override { return true; }
    bool vbEnBoucle() override { return bBoucle; }
};

class Animateur : public ::testing::Test {
protected:
    static CTimerFactice*& piDernier() { return g_piDernier; }
    static int& nCrees() {
        static int n = 0;
        return n;
    }
    static ISystemTimer* piCree() {
        ++nCrees();
        piDernier() = new CTimerFactice;
        piDernier()->pnDetruits = &nTimersDetruits();
        return piDernier();
    }
    static int& nTimersDetruits() {
        static int n = 0;
        return n;
    }
    void SetUp() override {
        m_pfnHorloge = CAnimateurObj::ms_pfnGetTickCount;
        m_pfnTimer = CAnimateurObj::ms_pfnCreeSystemTimer;
        CAnimateurObj::ms_pfnGetTickCount = &dwHorloge;
        CAnimateurObj::ms_pfnCreeSystemTimer = &piCree;
        g_dwHorloge = 5000;
        piDernier() = nullptr;
        nCrees() = 0;
        nTimersDetruits() = 0;
    }
    void TearDown() override {
        CAnimateurObj::ms_pfnGetTickCount = m_pfnHorloge;
        CAnimateurObj::ms_pfnCreeSystemTimer = m_pfnTimer;
    }
    // Ticks at these times after the start, through the timer's handler;
    // timer and handler are held during a tick, as the Qt timer holds them.
    static void Tics(std::initializer_list<uint32_t> l, uint32_t dwDebut = 5000) {
        for (uint32_t t : l) {
            g_dwHorloge = dwDebut + t;
            CTimerFactice* pi = piDernier();
            if (!pi || !pi->piHandler) continue;
            IOnTicTimer* piHandler = pi->piHandler;
            pi->vAddRef();
            piHandler->AddRef();
            piHandler->vOnTic();
            piHandler->Release();
            pi->vRelease();
        }
    }

    uint32_t (*m_pfnHorloge)() = nullptr;
    ISystemTimer* (*m_pfnTimer)() = nullptr;
};

TEST_F(Animateur, OneShotHandsFractionsThenOneAndStops) {
    auto* pcl = new CAnimateurObj;
    CAnimeEssai anime;
    ASSERT_TRUE(pcl->bDemarreAnimation(&anime));
    CTimerFactice* piTimer = piDernier();
    ASSERT_NE(piTimer, nullptr);
    EXPECT_EQ(piTimer->piHandler, pcl);
    EXPECT_EQ(piTimer->nIntervalle, 40u);
    EXPECT_EQ(piTimer->nType, ISystemTimer::eTIMER_NORMAL);
    EXPECT_TRUE(piTimer->bActif);
    // The timer's reference on its handler.
    EXPECT_EQ(pcl->nGetRefCount(), 2);

    Tics({0, 400, 800});
    EXPECT_TRUE(pcl->bEnCours());
    Tics({1200});
    EXPECT_EQ(pcl->nGetDernierEcoule(), 1200);
    EXPECT_EQ(anime.vFractions, (std::vector<double>{0.0, 0.4, 0.8, 1.0}));
    // Stopped: the timer was stopped and given back, with its reference.
    EXPECT_FALSE(pcl->bEnCours());
    EXPECT_EQ(nTimersDetruits(), 1);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    EXPECT_FALSE(pcl->bArreteAnimation());
    EXPECT_EQ(pcl->Release(), 0);
}

TEST_F(Animateur, LoopingGoesOnModuloTheDuration) {
    CAnimateurObj cl;
    CAnimeEssai anime;
    anime.bBoucle = true;
    ASSERT_TRUE(cl.bDemarreAnimation(&anime));
    Tics({2300, 999, 1000});
    EXPECT_EQ(anime.vFractions, (std::vector<double>{0.3, 0.999, 0.0}));
    EXPECT_TRUE(cl.bEnCours());
    // Ticks that come after a 32-bit wrap of the clock count on.
    CAnimateurObj clTour;
    CAnimeEssai animeTour;
    animeTour.bBoucle = true;
    g_dwHorloge = 0xFFFFFF00u;
    ASSERT_TRUE(clTour.bDemarreAnimation(&animeTour));
    Tics({0x100 + 500}, 0xFFFFFF00u);
    ASSERT_EQ(animeTour.vFractions.size(), 1u);
    EXPECT_DOUBLE_EQ(animeTour.vFractions[0], 0.756);
}

TEST_F(Animateur, ObjectAnsweringFalseStopsIt) {
    CAnimateurObj cl;
    CAnimeEssai anime;
    anime.bBoucle = true;
    anime.bReponse = false;
    ASSERT_TRUE(cl.bDemarreAnimation(&anime));
    Tics({100});
    EXPECT_FALSE(cl.bEnCours());
    EXPECT_EQ(nTimersDetruits(), 1);
    Tics({200});  // no timer: nothing more
    EXPECT_EQ(anime.vFractions.size(), 1u);
}

TEST_F(Animateur, RefusedStartsAndStoppingTwice) {
    CAnimateurObj cl;
    CAnimeEssai a, b;
    EXPECT_FALSE(cl.bDemarreAnimation(nullptr));
    EXPECT_EQ(nCrees(), 0);
    ASSERT_TRUE(cl.bDemarreAnimation(&a));
    EXPECT_FALSE(cl.bDemarreAnimation(&b));  // one object at a time
    EXPECT_EQ(nCrees(), 1);
    Tics({500});
    EXPECT_TRUE(b.vFractions.empty());
    EXPECT_EQ(a.vFractions, (std::vector<double>{0.5}));
    EXPECT_TRUE(cl.bArreteAnimation());
    EXPECT_FALSE(cl.bArreteAnimation());
    // The next start makes a new timer.
    ASSERT_TRUE(cl.bDemarreAnimation(&b));
    EXPECT_EQ(nCrees(), 2);
    // Without an application there is no timer: the start is refused.
    CAnimateurObj::ms_pfnCreeSystemTimer = [] { return static_cast<ISystemTimer*>(nullptr); };
    CAnimateurObj clSans;
    EXPECT_FALSE(clSans.bDemarreAnimation(&a));
    EXPECT_FALSE(clSans.bEnCours());
}

TEST_F(Animateur, NoDurationIsFinishedAtOnce) {
    // A total of 0 or less has no modulo: 1.0 once, then the stop, looping
    // or not (a loop once divided by zero here).
    for (int nDuree : {0, -20})
        for (bool bBoucle : {true, false}) {
            SCOPED_TRACE(nDuree);
            CAnimateurObj cl;
            CAnimeEssai anime;
            anime.nDuree = nDuree;
            anime.bBoucle = bBoucle;
            ASSERT_TRUE(cl.bDemarreAnimation(&anime));
            Tics({0});
            EXPECT_EQ(anime.vFractions, (std::vector<double>{1.0}));
            EXPECT_FALSE(cl.bEnCours());
        }
}

TEST_F(Animateur, DestructionGivesBackARunningTimer) {
    auto* pcl = new CAnimateurObj;
    CAnimeEssai anime;
    ASSERT_TRUE(pcl->bDemarreAnimation(&anime));
    delete pcl;  // as its window does
    EXPECT_EQ(nTimersDetruits(), 1);
}

TEST(AnimateurSlots, InterfacesByRawSlot) {
    CAnimeEssai anime;
    anime.bBoucle = true;
    anime.nDuree = 750;
    void** v = *reinterpret_cast<void***>(static_cast<IAnimable*>(&anime));
    EXPECT_TRUE(reinterpret_cast<bool (*)(IAnimable*, double)>(v[0])(&anime, 0.25));
    EXPECT_EQ(anime.vFractions, (std::vector<double>{0.25}));
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimable*)>(v[1])(&anime), 750);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimable*)>(v[2])(&anime), 40);
    EXPECT_TRUE(reinterpret_cast<bool (*)(IAnimable*)>(v[4])(&anime));

    // The animator: AddRef, Release, vOnTic.
    auto* pcl = new CAnimateurObj;
    IOnTicTimer* pi = pcl;
    void** u = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<int32_t (*)(IOnTicTimer*)>(u[0])(pi), 2);
    EXPECT_EQ(reinterpret_cast<int32_t (*)(IOnTicTimer*)>(u[1])(pi), 1);
    reinterpret_cast<void (*)(IOnTicTimer*)>(u[2])(pi);  // idle: nothing
    EXPECT_EQ(reinterpret_cast<int32_t (*)(IOnTicTimer*)>(u[1])(pi), 0);
}

}  // namespace essai_animateur
