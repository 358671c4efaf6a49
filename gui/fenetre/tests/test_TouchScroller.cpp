// Finger scrolling on a recording scrollable, with a test clock and a timer
// ticked by hand: the drag threshold, the release velocity and the inertia's
// law, a press during inertia, swipes, pull-to-refresh, a scroller destroyed
// from its own tick, and the mouse swipe.
#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "gui/application/SystemTimer.h"
#include "gui/fenetre/TouchScroller.h"

namespace test_touch_scroller {

// Time in milliseconds as the scroller sees it. It moves only when a test sets it or when
// AttenteEssai is called, so results do not depend on the machine's speed.
int64_t gnMaintenant = 0;
int64_t nHorlogeEssai() { return gnMaintenant; }
// A wait returns at once and only advances the clock, which lets PullToRefresh measure a 500 ms
// pause without sleeping.
void AttenteEssai(int n) { gnMaintenant += n; }

// A system timer ticked by the test.
class CTimerEssai final : public CSystemTimerBase {
public:
    // Starts nothing real: the period and the running flag are only noted for the tests to read.
    void vLanceTimer(unsigned n) override {
        nPeriode = n;
        bActif = 1;
    }
    void vStopTimer() override { bActif = 0; }
    int vbTimerActif() override { return bActif; }
    void Tic() { _Tic(); }
    unsigned nPeriode = 0;
    int bActif = 0;
};
CTimerEssai* gpTimer = nullptr;
ISystemTimer* piCreeTimerEssai() {
    // Remembers the last timer made. With its extra reference it outlives the scroller, so a test
    // can still read bActif or tick it after the scroller is gone. Libere gives that reference
    // back.
    gpTimer = new CTimerEssai;
    gpTimer->vAddRef();  // the test's own reference
    return gpTimer;
}

// Journals the moves it is handed; answers bReponse.
class CScrollableEssai : public IScrollable {
public:
    bool vbScrollHAllowed() override { return bH; }
    double vdGetFacteurScrollH() override { return dFx; }
    bool vbScrollH(const STInfoScroll& st) override { return Note('H', st); }
    bool vbScrollVAllowed() override { return bV; }
    double vdGetFacteurScrollV() override { return dFy; }
    bool vbScrollV(const STInfoScroll& st) override { return Note('V', st); }
    bool vbScrollHV(const STInfoScroll& st) override { return Note('B', st); }
    // Writes the out pointer even when it is null. The answer is true only if a test has plugged
    // in a handler, so swipes are off by default.
    bool vbAvecGestureBalayage(IDestBalayage** ppi) override {
        *ppi = piBalayage;
        return piBalayage != nullptr;
    }
    bool vbAvecGesturePullToRefresh(IPullToRefreshGestureHandler** ppi) override {
        *ppi = piPull;
        return piPull != nullptr;
    }

    // Every scroll call ends here, with the axis letter H, V or B for both. The move is recorded
    // before fnPendant runs, because that callback may destroy the calling scroller. The
    // scrollable itself must survive it, since bReponse is read afterwards.
    bool Note(char c, const STInfoScroll& st) {
        vAxes.push_back(c);
        vMoves.push_back(st);
        nSommeY += st.nPasY;
        nSommeX += st.nPasX;
        if (fnPendant) fnPendant();
        return bReponse;
    }

    // By default only vertical moves are allowed, at one content pixel per pointer pixel, and each
    // move is accepted.
    bool bH = false, bV = true, bReponse = true;
    double dFx = 1, dFy = 1;
    std::string vAxes;
    std::vector<STInfoScroll> vMoves;
    int nSommeX = 0, nSommeY = 0;
    IDestBalayage* piBalayage = nullptr;
    IPullToRefreshGestureHandler* piPull = nullptr;
    std::function<void()> fnPendant;
};

// Holds one scroller on one scrollable, with clock, wait and timer replaced by the test's. The
// scrollable is declared before the scroller, so it is destroyed after it.
class TouchScroller : public ::testing::Test {
protected:
    void SetUp() override {
        gnMaintenant = 1000000;
        // Each setter returns the function it replaces, kept here for TearDown. All three are in
        // place before Nouveau builds the scroller.
        m_pfnHorloge = CTouchScroller::s_SetHorloge(&nHorlogeEssai);
        m_pfnAttente = CTouchScroller::s_SetAttente(&AttenteEssai);
        m_pfnTimer = CTouchScroller::s_SetCreeTimer(&piCreeTimerEssai);
        Nouveau();
    }
    void TearDown() override {
        // The scroller is destroyed while the test functions are still installed, and only then
        // are the previous ones put back.
        Libere();
        CTouchScroller::s_SetHorloge(m_pfnHorloge);
        CTouchScroller::s_SetAttente(m_pfnAttente);
        CTouchScroller::s_SetCreeTimer(m_pfnTimer);
    }
    // A new scroller on a new scrollable.
    void Nouveau() {
        // Resets by assignment, so the address given to the scroller stays the same while
        // journals, sums and handlers start afresh.
        m_clScrollable = CScrollableEssai();
        // Only forgets the pointer without releasing it: Libere must run first if a timer was
        // already made.
        gpTimer = nullptr;
        m_pScroller = std::make_unique<CTouchScroller>();
        m_pScroller->SetScrollable(&m_clScrollable);
    }
    void Libere() {
        // The scroller goes first, then the test's own reference to its timer.
        m_pScroller.reset();
        if (gpTimer) gpTimer->vRelease();
        gpTimer = nullptr;
    }
    // Events at a time from the test's start: 'P' press, 'M' move, 'R' release.
    struct STEve {
        char c;
        int64_t t;
        int x, y;
    };
    void Joue(const std::vector<STEve>& v) {
        // Times count from the moment of this call, and the clock stays at the last event played.
        // After a release at 150, a second call with a press at 10 puts that press 10 ms after the
        // release.
        const int64_t t0 = gnMaintenant;
        for (const STEve& e : v) {
            gnMaintenant = t0 + e.t;
            if (e.c == 'P') m_pScroller->onBoutonPresse(e.x, e.y);
            if (e.c == 'M') m_pScroller->bOnDeplacementSouris(e.x, e.y);
            if (e.c == 'R') m_pScroller->onBoutonRelache(e.x, e.y);
        }
    }
    // Ticks the timer at a time after the release (the inertia's start).
    void TicA(int64_t nDepuisDebut, int64_t nDebut) {
        // The offset is added to a fixed start, so successive ticks at 60 and 325 fall 60 and 325
        // ms after the release, not 385.
        gnMaintenant = nDebut + nDepuisDebut;
        gpTimer->Tic();
    }

    CScrollableEssai m_clScrollable;
    std::unique_ptr<CTouchScroller> m_pScroller;
    CTouchScroller::PFN_MAINTENANT m_pfnHorloge = nullptr;
    CTouchScroller::PFN_ATTENTE m_pfnAttente = nullptr;
    CTouchScroller::PFN_CREE_TIMER m_pfnTimer = nullptr;
};

TEST_F(TouchScroller, GestesEtInertie) {
    // Amplitudes are 0.8 times the velocity, with the sign of the pointer's movement: 500 px/s
    // upwards gives -400. An axis whose speed is below 10 gets 0, not 0.8 x 9 = 7.2.
    struct {
        const char* pszCas;
        std::vector<STEve> vEve;
        bool bEffectifAvantRelache;
        bool bInertie;
        double dAmplitudeX, dAmplitudeY;
    } const tab[] = {
        {"3 pixels: a click", {{'P', 0, 100, 100}, {'M', 10, 103, 100}}, false, false, 0, 0},
        {"4 pixels: a drag", {{'P', 0, 100, 100}, {'M', 10, 100, 96}}, true, false, 0, 0},
        {"held still 310 ms: no estimate",
         {{'P', 0, 0, 0}, {'M', 10, 0, -50}, {'R', 320, 0, -50}}, true, false, 0, 0},
        // Pairs (45, 500) then (0, 500) more than 74 ms before the release:
        // 0.8 x (0, 500) + 0.2 x (45, 500) = (9, 500); 9 is below 10.
        {"velocity (9, 500): vertical only",
         {{'P', 0, 0, 0}, {'M', 200, -9, -100}, {'R', 290, -9, -145}}, true, true, 0, -400},
        // Pairs of 100 and 50 ms at 1000 px/s, weighted by their gaps.
        {"velocity 1000: amplitude -800", {{'P', 0, 0, 0}, {'M', 100, 0, -100}, {'R', 150, 0, -150}}, true, true, 0, -800},
        {"a pointer going down scrolls the other way",
         {{'P', 0, 0, 0}, {'M', 100, 0, 100}, {'R', 150, 0, 150}}, true, true, 0, 800},
    };
    for (const auto& c : tab) {
        // A fresh scroller for each case, so no inertia or velocity samples carry over. Libere
        // comes before Nouveau, which would otherwise lose the old timer's reference.
        Libere();
        Nouveau();
        std::vector<STEve> v = c.vEve;
        // The release is held back so that bMouvementEffectif can be read while the pointer is
        // still down.
        const bool bAvecRelache = v.back().c == 'R';
        const STEve stRelache = v.back();
        if (bAvecRelache) v.pop_back();
        Joue(v);
        EXPECT_EQ(m_pScroller->bMouvementEffectif(), c.bEffectifAvantRelache) << c.pszCas;
        if (bAvecRelache) {
            // Joue left the clock at the last move, and v no longer holds the release, so this
            // adds the gap between the two. In the held still case that is 320 - 10 = 310 ms.
            gnMaintenant += stRelache.t - v.back().t;
            m_pScroller->onBoutonRelache(stRelache.x, stRelache.y);
        }
        EXPECT_EQ(m_pScroller->bInertieEnCours(), c.bInertie) << c.pszCas;
        if (c.bInertie) {
            double dAx = 0, dAy = 0;
            tagPOINT pt{};
            m_pScroller->GetInertie(&dAx, &dAy, &pt);
            EXPECT_NEAR(dAx, c.dAmplitudeX, 1e-9) << c.pszCas;
            EXPECT_NEAR(dAy, c.dAmplitudeY, 1e-9) << c.pszCas;
            // The third output is the point where the inertia will end: the release point plus the
            // truncated amplitude. For the velocity 1000 case, y is -150 - 800 = -950.
            EXPECT_EQ(pt.x, stRelache.x + static_cast<int>(c.dAmplitudeX)) << c.pszCas;
            EXPECT_EQ(pt.y, stRelache.y + static_cast<int>(c.dAmplitudeY)) << c.pszCas;
            ASSERT_NE(gpTimer, nullptr);
            EXPECT_EQ(gpTimer->nPeriode, 60u);
        }
    }
}

TEST_F(TouchScroller, MoveRecordAndAxes) {
    m_clScrollable.bH = true;
    m_clScrollable.dFx = 2;
    m_clScrollable.dFy = 0.5;
    Joue({{'P', 0, 100, 100}, {'M', 10, 90, 80}, {'M', 20, 90, 80}, {'M', 30, 91, 80}});
    // The repeated point gives no move; the last one truncates y to 0 but
    // not x.
    ASSERT_EQ(m_clScrollable.vMoves.size(), 2u);
    const IScrollable::STInfoScroll& a = m_clScrollable.vMoves[0];
    // Steps are the pointer's movement reversed and multiplied by the axis factor: from (100, 100)
    // to (90, 80) gives 10 x 2 = 20 and 20 x 0.5 = 10. The last move, one pixel back in x, gives
    // -2 and brings the total to 18.
    EXPECT_EQ(a.nPasX, 20);
    EXPECT_EQ(a.nPasY, 10);
    EXPECT_EQ(a.nTotalY, 10);
    EXPECT_EQ(a.nTotalX, 20);
    EXPECT_EQ(a.nType, 1);
    EXPECT_EQ(m_clScrollable.vMoves[1].nPasX, -2);
    EXPECT_EQ(m_clScrollable.vMoves[1].nTotalX, 18);
    EXPECT_EQ(m_clScrollable.vAxes, "BB");
    // One axis allowed: that one; none: no call, the move refused.
    m_clScrollable.bV = false;
    EXPECT_TRUE(m_pScroller->_bScroll(tagPOINT{0, 0}, 1));
    m_clScrollable.bH = false;
    // Refused even though the scrollable would accept: with both axes closed it is not asked, and
    // the journal gains no letter after the H.
    EXPECT_FALSE(m_pScroller->_bScroll(tagPOINT{5, 5}, 1));
    EXPECT_EQ(m_clScrollable.vAxes, "BBH");
    // Without a pressed pointer or a scrollable, moves are not taken.
    CTouchScroller cl;
    // This scroller has no scrollable, so the press below is ignored as well and leaves it not
    // pressed.
    EXPECT_FALSE(cl.bOnDeplacementSouris(1, 1));
    cl.onBoutonPresse(0, 0);
    EXPECT_FALSE(cl.bEnfonce());
}

TEST_F(TouchScroller, InertieSuitLaLoiExponentielle) {
    Joue({{'P', 0, 0, 0}, {'M', 100, 0, -100}, {'R', 150, 0, -150}});
    ASSERT_TRUE(m_pScroller->bInertieEnCours());
    // The drag has already scrolled, so the inertia's share is measured from here.
    const int nAvant = m_clScrollable.nSommeY;
    const int64_t nDebut = gnMaintenant;
    TicA(60, nDebut);
    // Type 0 marks a step made by the inertia, where finger moves carry type 1.
    EXPECT_EQ(m_clScrollable.vMoves.back().nType, 0);
    // At 325 ms the remaining offset is 800 / e: the content has done
    // 800 - 294 = 506 pixels, about two thirds.
    TicA(325, nDebut);
    EXPECT_EQ(m_clScrollable.nSommeY - nAvant, 800 - static_cast<int>(800 / std::exp(1.0)));
    // Settled when the remaining offset truncates to 0 (t > 325 ln 800).
    TicA(2100, nDebut);
    // The limit is about 2172 ms. At 2100 ms the remaining offset is 800 x exp(-2100 / 325), about
    // 1.25, which truncates to 1, so it still runs. At 2200 ms it is about 0.92 and truncates to
    // 0.
    EXPECT_TRUE(m_pScroller->bInertieEnCours());
    TicA(2200, nDebut);
    EXPECT_FALSE(m_pScroller->bInertieEnCours());
    EXPECT_EQ(gpTimer->bActif, 0);
    // The steps add up to exactly the amplitude: truncating the remaining offset at each tick
    // loses no pixel in the end.
    EXPECT_EQ(m_clScrollable.nSommeY - nAvant, 800);
    // A refused step stops the movement.
    Joue({{'P', 0, 0, 0}, {'M', 100, 0, -100}, {'R', 150, 0, -150}});
    // Changed only after the drag and the release, so that the first refusal comes from the
    // inertia's own step.
    m_clScrollable.bReponse = false;
    TicA(60, gnMaintenant);
    EXPECT_FALSE(m_pScroller->bInertieEnCours());
}

TEST_F(TouchScroller, PressDuringInertiaStopsItAndCountsAsADrag) {
    Joue({{'P', 0, 0, 0}, {'M', 100, 0, -100}, {'R', 150, 0, -150}});
    ASSERT_TRUE(m_pScroller->bInertieEnCours());
    Joue({{'P', 10, 5, 5}});
    EXPECT_FALSE(m_pScroller->bInertieEnCours());
    // The press has not moved, yet it counts as a drag because it interrupted an inertia. A
    // control can thus avoid taking it for a click.
    EXPECT_TRUE(m_pScroller->bMouvementEffectif());
    Joue({{'R', 10, 5, 5}, {'P', 20, 5, 5}});
    // The release at the press point started no inertia, so the next press is an ordinary one and
    // the flag is down again.
    EXPECT_FALSE(m_pScroller->bMouvementEffectif());
    // The cancel stops and forgets the gesture.
    Joue({{'M', 30, 5, 50}});
    m_pScroller->Annule_onBoutonRelache(5, 50);
    EXPECT_FALSE(m_pScroller->bEnfonce());
    EXPECT_FALSE(m_pScroller->bMouvementEffectif());
}

// A scroller freed by the control inside its tick's scroll request.
TEST_F(TouchScroller, DestroyedFromItsOwnTick) {
    Joue({{'P', 0, 0, 0}, {'M', 100, 0, -100}, {'R', 150, 0, -150}});
    ASSERT_TRUE(m_pScroller->bInertieEnCours());
    // Runs inside Note, while the scroller's tick is still on the call stack: after the scrollable
    // returns, the tick must not touch any member of the scroller.
    m_clScrollable.fnPendant = [this] { m_pScroller.reset(); };
    TicA(60, gnMaintenant);
    EXPECT_FALSE(m_pScroller);
    // Readable because the test holds its own reference to the timer. The dying scroller must have
    // stopped it.
    EXPECT_EQ(gpTimer->bActif, 0);
    gpTimer->Tic();  // a late tick finds no scroller
    // And from a move: the move is taken, nothing more is touched.
    m_clScrollable.fnPendant = nullptr;
    m_pScroller = std::make_unique<CTouchScroller>();
    m_pScroller->SetScrollable(&m_clScrollable);
    Joue({{'P', 0, 0, 0}});
    m_clScrollable.fnPendant = [this] { m_pScroller.reset(); };
    // The call empties m_pScroller, so the raw pointer only serves to make it and must not be used
    // afterwards.
    CTouchScroller* p = m_pScroller.get();
    // The 40 pixels exceed the drag threshold, so the scrollable is called and the callback frees
    // the scroller. True is still answered, since the move was taken.
    EXPECT_TRUE(p->bOnDeplacementSouris(0, 40));
    EXPECT_FALSE(m_pScroller);
}

class CBalayageEssai : public IDestBalayage {
public:
    // Packs an event into one integer, distance times ten plus direction: 160 is a distance of 16
    // in direction 0.
    void vOnBalayageEnCours(const CInfoEveBalayage& e) override { vEnCours.push_back(e.m_nDistance * 10 + e.m_nDirection); }
    void vOnFinBalayage(const CInfoEveBalayage& e) override { vFins.push_back(e.m_nDistance * 10 + e.m_nDirection); }
    bool vbBalayageVertical() override { return bVertical; }
    std::vector<int> vEnCours, vFins;
    bool bVertical = false;
};

TEST_F(TouchScroller, Swipe) {
    CBalayageEssai cl;
    m_clScrollable.piBalayage = &cl;
    m_clScrollable.bH = true;
    // Main distance 5 with a cross distance of 2: in progress, not handed
    // to the scrollable; 16 at the release: ended.
    Joue({{'P', 0, 100, 100}, {'M', 10, 95, 98}, {'M', 20, 84, 98}, {'R', 30, 84, 98}});
    // The moves to x = 95 and x = 84 give distances 5 and 16, both towards smaller x, which is
    // direction 0.
    EXPECT_EQ(cl.vEnCours, (std::vector<int>{50, 160}));
    EXPECT_EQ(cl.vFins, (std::vector<int>{160}));
    EXPECT_TRUE(m_clScrollable.vMoves.empty());
    EXPECT_FALSE(m_pScroller->bInertieEnCours());
    // Each point is compared with a press at (100, 100). The main distance must be more than 4 and
    // larger than the cross one. For a vertical swipe the axes change places: (101, 90) has main
    // 10 and cross 1.
    struct {
        int x, y;
        bool bVertical, bEnCours;
    } const tab[] = {
        {104, 100, false, false},  // 4: not yet
        {95, 95, false, false},    // cross as large as main
        {100, 95, false, false},   // no main distance
        {110, 101, false, true},   // towards larger x: direction 1
        {101, 90, true, true},     // vertical swipe
    };
    for (const auto& c : tab) {
        cl.bVertical = c.bVertical;
        CInfoEveBalayage e;
        Joue({{'P', 0, 100, 100}});
        // Asked directly, without playing a move, so that only the decision and the event it fills
        // are checked.
        EXPECT_EQ(m_pScroller->_bEstGestureSwipeEnCours(&cl, tagPOINT{c.x, c.y}, &e), c.bEnCours) << c.x << "," << c.y;
        if (c.x == 110) EXPECT_EQ(e.m_nDirection, 1);
        // Ends the gesture, so the next case starts from a pointer that is not pressed.
        Joue({{'R', 0, 100, 100}});
    }
}

// Journals its calls in one string: C begun, D with a distance shown, A armed, X refresh, M
// hidden. The two times allow the pause before the collapse to be measured.
class CPullEssai : public IPullToRefreshGestureHandler {
public:
    bool vbPeutCommencer() override { return bPeut; }
    bool vbCommence() override {
        s += "C";
        return bCommence;
    }
    int vnHauteurDeclenchement() override { return 50; }
    void vAfficheDistance(int n) override {
        s += "D" + std::to_string(n);
        nDernierAffichage = gnMaintenant;
    }
    void vArme() override { s += "A"; }
    void vExecuteRafraichissement(bool* pb) override {
        s += "X";
        nDebutRafraichissement = gnMaintenant;
        // The flag is left as received unless the handler wants to keep the area open. Clearing it
        // suppresses the collapse.
        if (bGardeLaMain) *pb = false;
    }
    void vMasque() override { s += "M"; }
    std::string s;
    bool bPeut = true, bCommence = true, bGardeLaMain = false;
    int64_t nDebutRafraichissement = 0, nDernierAffichage = 0;
};

TEST_F(TouchScroller, PullToRefresh) {
    CPullEssai cl;
    m_clScrollable.piPull = &cl;
    // Pulled, armed past 50, back under it (begun again), released armed:
    // the refresh, then the area collapsed 500 ms after the release.
    Joue({{'P', 0, 0, 0}, {'M', 10, 0, 20}, {'M', 20, 0, 60}, {'M', 30, 0, 70}, {'M', 40, 0, 40}, {'M', 50, 0, 80},
          {'M', 60, 0, 90}, {'R', 70, 0, 90}});
    // Move by move: 20 gives CD20, 60 arms (A), 70 shows the fixed height D50, 40 begins again
    // with CD40, 80 arms, 90 shows D50. The release gives X, then D0 collapses the area.
    EXPECT_EQ(cl.s, "CD20AD50CD40AD50X" "D0");
    // Nothing but the replaced wait moves the clock within the release call, so this gap is the
    // pause itself.
    EXPECT_EQ(cl.nDernierAffichage - cl.nDebutRafraichissement, 500);
    EXPECT_TRUE(m_clScrollable.vMoves.empty());
    EXPECT_EQ(m_pScroller->eGetEtatPull(), CTouchScroller::ePULL_REPOS);
    // A handler that clears the flag keeps the area: no collapse.
    cl.s.clear();
    cl.bGardeLaMain = true;
    Joue({{'P', 0, 0, 0}, {'M', 10, 0, 60}, {'M', 20, 0, 61}, {'R', 30, 0, 61}});
    // The first move is already at 60 but only begins the pull and shows 60 as it is. Arming takes
    // the following move, at 61.
    EXPECT_EQ(cl.s, "CD60AX");
    // Released while pulling: cancelled. Back above the press: cancelled too.
    cl.s.clear();
    Joue({{'P', 0, 0, 0}, {'M', 10, 0, 20}, {'R', 20, 0, 20}});
    EXPECT_EQ(cl.s, "CD20D0M");
    cl.s.clear();
    Joue({{'P', 0, 0, 0}, {'M', 10, 0, 20}, {'M', 20, 0, -5}});
    EXPECT_EQ(cl.s, "CD20D0M");
    // Lifts the pointer, which was still down after the cancelled pull.
    Joue({{'R', 30, 0, -5}});
    // Refused to start or to begin: the move goes to the scrollable.
    for (int n = 0; n < 2; ++n) {
        cl.s.clear();
        // First the handler refuses at vbPeutCommencer and nothing is journalled. Then it lets the
        // pull start but refuses in vbCommence, which leaves the single C.
        cl.bPeut = n == 1;
        cl.bCommence = false;
        m_clScrollable.vMoves.clear();
        // The release comes 390 ms after the move, too late for a velocity estimate, so the one
        // move is all the scrollable receives.
        Joue({{'P', 0, 0, 0}, {'M', 10, 0, 20}, {'R', 400, 0, 20}});
        EXPECT_EQ(cl.s, n == 1 ? "C" : "");
        EXPECT_EQ(m_clScrollable.vMoves.size(), 1u);
    }
}

TEST(TouchScrollerCalcul, Variation) {
    // The result is (a - b) x 1000 / ms, or 0 when the difference is 3 or less in size: 10 to 6 in
    // 10 ms gives 400. A duration of 0 counts as 1 ms, so 9 gives 9000 and not a division by zero.
    struct {
        double a, b;
        int64_t ms;
        double d;
    } const tab[] = {{10, 7, 10, 0}, {10, 6, 10, 400}, {0, 8, 4, -2000}, {9, 0, 0, 9000}, {-3, 0, 1, 0}};
    for (const auto& c : tab) EXPECT_DOUBLE_EQ(CTouchScroller::dCalculVariation(c.a, c.b, c.ms), c.d) << c.a << " " << c.b;
}

// The scrollable's operations at their slots.
TEST(TouchScrollerCalcul, ScrollableSlotOrder) {
    // Each method notes its slot number through a comma expression and then answers. The two
    // factors differ, 1.5 and 2.5, so that swapped slots would show in the returned value as well.
    class CJournal : public IScrollable {
    public:
        bool vbScrollHAllowed() override { return j.Note(0), true; }
        double vdGetFacteurScrollH() override { return j.Note(1), 1.5; }
        bool vbScrollH(const STInfoScroll&) override { return j.Note(2), true; }
        bool vbScrollVAllowed() override { return j.Note(3), true; }
        double vdGetFacteurScrollV() override { return j.Note(4), 2.5; }
        bool vbScrollV(const STInfoScroll&) override { return j.Note(5), true; }
        bool vbScrollHV(const STInfoScroll&) override { return j.Note(6), true; }
        bool vbAvecGestureBalayage(IDestBalayage**) override { return j.Note(7), true; }
        bool vbAvecGesturePullToRefresh(IPullToRefreshGestureHandler**) override { return j.Note(8), true; }
        kvabitest::CJournalSlots j;
    } cl;
    using kvabitest::AppelSlot;
    using PST = const IScrollable::STInfoScroll*;
    using PPULL = IPullToRefreshGestureHandler**;
    IScrollable::STInfoScroll st{};
    IDestBalayage* piB = nullptr;
    IPullToRefreshGestureHandler* piP = nullptr;
    // The conversion to the interface comes before void*, so that the slots are looked up from the
    // IScrollable part of the object.
    void* pi = static_cast<IScrollable*>(&cl);
    EXPECT_EQ(kvabitest::sVerifieSlots(pi, cl.j,
                                       {{0, [](void* p, int n) { EXPECT_TRUE(AppelSlot<bool>(p, n)); }},
                                        {1, [](void* p, int n) { EXPECT_EQ(AppelSlot<double>(p, n), 1.5); }},
                                        {2, [&](void* p, int n) { EXPECT_TRUE((AppelSlot<bool, PST>(p, n, &st))); }},
                                        {3, [](void* p, int n) { EXPECT_TRUE(AppelSlot<bool>(p, n)); }},
                                        {4, [](void* p, int n) { EXPECT_EQ(AppelSlot<double>(p, n), 2.5); }},
                                        {5, [&](void* p, int n) { EXPECT_TRUE((AppelSlot<bool, PST>(p, n, &st))); }},
                                        {6, [&](void* p, int n) { EXPECT_TRUE((AppelSlot<bool, PST>(p, n, &st))); }},
                                        {7, [&](void* p, int n) { EXPECT_TRUE((AppelSlot<bool, IDestBalayage**>(p, n, &piB))); }},
                                        {8, [&](void* p, int n) { EXPECT_TRUE((AppelSlot<bool, PPULL>(p, n, &piP))); }}}),
              "");
}

class CClientSwipeEssai : public IClientGestureSwipe {
public:
    bool vbAccepteBalayage(int nDirection, bool) override { return nDirection == 0 ? bAccepte0 : bAccepte1; }
    // Two strips 10 pixels wide, at x from 0 to 10 and from 190 to 200. A swipe has to start in
    // one of them.
    void vGetZonesDepart(tagRECT* prc1, tagRECT* prc2) override {
        *prc1 = tagRECT{0, 0, 10, 100};
        *prc2 = tagRECT{190, 0, 200, 100};
    }
    void vEffectueBalayage(int nDirection) override { vFaits.push_back(nDirection); }
    bool bAccepte0 = true, bAccepte1 = true;
    std::vector<int> vFaits;
};

TEST_F(TouchScroller, SwipeWithTheMouse) {
    CClientSwipeEssai cl;
    CEmuleGestureSwipe g;
    g.Init(&cl);
    const auto Bouge = [&g](int x, bool bGauche) {
        // The moves stay at y = 50, inside the height of both zones. In a Qt move event the held
        // button is given by the set of buttons, while the single button stays NoButton.
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 50), Qt::NoButton, bGauche ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        g.onMouseMouve(e);
    };
    // More than 25 pixels are needed: 5 to 31 is 26 and goes through, 5 to 30 is 25 and waits.
    // From the first zone the direction is 1, from the second it is 0.
    struct {
        const char* pszCas;
        std::vector<int> vX;  // left button held at each x
        int64_t nDuree;       // ms between the first and the last move
        std::vector<int> vFaits;
    } const tab[] = {
        {"from the first zone, 26 pixels", {5, 20, 31}, 100, {1}},
        {"25 pixels only: waits", {5, 30}, 100, {}},
        {"from the second zone", {195, 160}, 100, {0}},
        {"outside both zones: refused", {100, 10}, 100, {}},
        {"too slow", {5, 40}, 2100, {}},
    };
    for (const auto& c : tab) {
        cl.vFaits.clear();
        const int64_t t0 = gnMaintenant;
        for (size_t i = 0; i < c.vX.size(); ++i) {
            // Earlier moves are 1 ms apart, and the last one falls at the case's full duration, so
            // 2100 ms makes the swipe too slow whatever its length.
            gnMaintenant = i + 1 == c.vX.size() ? t0 + c.nDuree : t0 + static_cast<int64_t>(i);
            Bouge(c.vX[i], true);
        }
        EXPECT_EQ(cl.vFaits, c.vFaits) << c.pszCas;
        // A move without the button resets the state and the count, so each case starts at rest.
        Bouge(0, false);
        EXPECT_EQ(g.eGetEtat(), CEmuleGestureSwipe::eREPOS) << c.pszCas;
        EXPECT_EQ(g.nGetNbBalayages(), 0) << c.pszCas;
    }
    // A swipe counted, then a new start: launched.
    Bouge(5, true);
    Bouge(40, true);
    // One finished swipe is counted but does not yet make a launched gesture. The flag rises when
    // the pointer is back in the starting zone.
    EXPECT_FALSE(g.bGestureLancee());
    Bouge(5, true);
    EXPECT_TRUE(g.bGestureLancee());
    // A client that takes no direction: nothing happens.
    cl.bAccepte0 = cl.bAccepte1 = false;
    Bouge(0, false);
    // Without an accepted direction the move is ignored before any state changes. The same
    // button-up move reset the count to 0 in the loop above, but here it stays at 1.
    EXPECT_EQ(g.nGetNbBalayages(), 1);
}

}  // namespace test_touch_scroller
