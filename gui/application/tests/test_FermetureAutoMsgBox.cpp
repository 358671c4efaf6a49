// The automatic closing of message boxes on a test clock: the closers'
// timers are made by the test, and the clock fires each started timer at
// its period, one millisecond at a time. The boxes are top-level widgets
// with a push button made the active window.
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

#include "gui/application/FermetureAutoMsgBox.h"
#include "gui/application/SystemTimer.h"
#include "gui/application/tests/ExeEssai.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {

using kvessai::CExeEssai;

class CTimerEssai;
// The clock's time and its live timers.
int64_t gnMaintenant = 0;
std::vector<CTimerEssai*> gtabTimers;

class CTimerEssai final : public CSystemTimerBase {
public:
    CTimerEssai() { gtabTimers.push_back(this); }
    ~CTimerEssai() override { gtabTimers.erase(std::find(gtabTimers.begin(), gtabTimers.end(), this)); }
    void vLanceTimer(unsigned int n) override {
        m_nPeriode = std::max(1u, n);
        m_nProchain = gnMaintenant + m_nPeriode;
        m_bActif = 1;
    }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }
    // Fires when due.
    void Avance() {
        if (!m_bActif || gnMaintenant < m_nProchain) return;
        m_nProchain += m_nPeriode;
        _Tic();
    }

private:
    unsigned m_nPeriode = 0;
    int64_t m_nProchain = 0;
    int m_bActif = 0;
};

ISystemTimer* _piTimerEssai() { return new CTimerEssai; }

// A box: a top-level widget with one push button, counting its clicks and
// the time of the first.
struct CBoite {
    explicit CBoite(const char* pszLibelle, bool bDefaut = true) {
        auto* pLayout = new QVBoxLayout(&clFenetre);
        pBouton = new QPushButton(pszLibelle);
        pLayout->addWidget(pBouton);
        pBouton->setDefault(bDefaut);
        QObject::connect(pBouton, &QPushButton::clicked, [this] {
            if (nClics++ == 0) nTempsClic = gnMaintenant;
        });
        clFenetre.show();
        QApplication::setActiveWindow(&clFenetre);
    }
    QString sLibelle() const { return pBouton->text(); }

    QWidget clFenetre;
    QPushButton* pBouton;
    int nClics = 0;
    int64_t nTempsClic = -1;
};

class FermetureAutoMsgBox : public CExeEssai {
protected:
    void SetUp() override {
        CExeEssai::SetUp();
        gnMaintenant = 0;
        m_pfnAvant = CFermetureAutoMsgBox::s_SetCreeTimer(_piTimerEssai);
    }
    void TearDown() override {
        CFermetureAutoMsgBox::s_SetCreeTimer(m_pfnAvant);
        EXPECT_EQ(gpclFermetureAutoMsgBox, nullptr);
        CExeEssai::TearDown();
    }
    // Moves the clock on to nTemps, firing the timers due (a timer made
    // during a tick is fired from the next millisecond on).
    static void AvanceJusqua(int64_t nTemps) {
        while (gnMaintenant < nTemps) {
            ++gnMaintenant;
            std::vector<CTimerEssai*> tab = gtabTimers;
            for (CTimerEssai* p : tab)
                if (std::find(gtabTimers.begin(), gtabTimers.end(), p) != gtabTimers.end()) p->Avance();
        }
    }

    CFermetureAutoMsgBox::PFN_CREE_TIMER m_pfnAvant = nullptr;
};

TEST_F(FermetureAutoMsgBox, TheCountShowsOnTheDefaultButtonAndClicksAtTheTickThatShowsZero) {
    // The delay, the time of the click, and the captions seen up to it.
    struct {
        int nDelai;
        int64_t nClic;
        std::vector<std::pair<int64_t, const char*>> tabLibelles;
    } const aCas[] = {
        {500, 50, {{49, "OK"}, {50, "OK (0 s)"}}},
        {3000, 3300, {{299, "OK"}, {300, "OK (3 s)"}, {1300, "OK (2 s)"}, {2300, "OK (1 s)"}, {3299, "OK (1 s)"}}},
        {1500, 1150, {{150, "OK (1 s)"}, {1149, "OK (1 s)"}}},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.nDelai);
        gnMaintenant = 0;
        CBoite clBoite("OK");
        CFermetureAutoMsgBox clFermeture;
        clFermeture.LanceTimer(c.nDelai);
        EXPECT_EQ(gpclFermetureAutoMsgBox, &clFermeture);
        for (const auto& [nTemps, pszLibelle] : c.tabLibelles) {
            AvanceJusqua(nTemps);
            EXPECT_EQ(clBoite.sLibelle(), pszLibelle) << nTemps;
            EXPECT_EQ(clBoite.nClics, nTemps < c.nClic ? 0 : 1) << nTemps;
        }
        AvanceJusqua(c.nClic);
        EXPECT_EQ(clBoite.nClics, 1);
        EXPECT_EQ(clBoite.nTempsClic, c.nClic);
        clFermeture.TermFromFen();
        EXPECT_EQ(clBoite.sLibelle(), "OK");
    }
}

TEST_F(FermetureAutoMsgBox, WithoutADefaultButtonTheCloserKeepsPolling) {
    CBoite clBoite("OK", false);
    CFermetureAutoMsgBox clFermeture;
    clFermeture.LanceTimer(1000);
    AvanceJusqua(10000);
    EXPECT_EQ(clBoite.nClics, 0);
    EXPECT_EQ(clBoite.sLibelle(), "OK");
    EXPECT_EQ(clFermeture.pGetBouton(), nullptr);
    // Found at the next poll once there is one.
    clBoite.pBouton->setDefault(true);
    AvanceJusqua(10100);
    EXPECT_EQ(clFermeture.pGetBouton(), clBoite.pBouton);
    EXPECT_EQ(clBoite.sLibelle(), "OK (1 s)");
    clFermeture.TermFromCompo();
    EXPECT_EQ(clBoite.sLibelle(), "OK (1 s)");  // the component's stop leaves the caption
}

TEST_F(FermetureAutoMsgBox, ClosingTheBoxByHandPutsTheCaptionBackAndStops) {
    CBoite clBoite("Oui");
    CFermetureAutoMsgBox clFermeture;
    clFermeture.LanceTimer(3000);
    AvanceJusqua(1300);
    EXPECT_EQ(clBoite.sLibelle(), "Oui (2 s)");
    clFermeture.TermFromFen();
    EXPECT_EQ(clBoite.sLibelle(), "Oui");
    EXPECT_FALSE(clFermeture.bActif());
    EXPECT_EQ(gpclFermetureAutoMsgBox, nullptr);
    AvanceJusqua(10000);
    EXPECT_EQ(clBoite.nClics, 0);
    EXPECT_EQ(clBoite.sLibelle(), "Oui");
}

TEST_F(FermetureAutoMsgBox, ANestedBoxAndTheOneUnderItEachKeepTheirOwnPace) {
    CBoite clA("A");
    CFermetureAutoMsgBox clFermetureA;
    clFermetureA.LanceTimer(3000);
    AvanceJusqua(1000);
    EXPECT_EQ(clA.sLibelle(), "A (3 s)");  // found at 300, next tick at 1300
    {
        CBoite clB("B");  // opened from A, with its own delay
        CFermetureAutoMsgBox clFermetureB;
        clFermetureB.LanceTimer(2000);
        EXPECT_EQ(gpclFermetureAutoMsgBox, &clFermetureB);
        AvanceJusqua(3199);
        EXPECT_EQ(clB.sLibelle(), "B (1 s)");  // 1200: 2 s, 2200: 1 s; A's ticks count nothing
        EXPECT_EQ(clB.nClics, 0);
        EXPECT_EQ(clA.sLibelle(), "A (3 s)");  // A's countdown waits
        AvanceJusqua(3200);
        EXPECT_EQ(clB.nClics, 1);
        clFermetureB.TermFromFen();
        EXPECT_EQ(gpclFermetureAutoMsgBox, &clFermetureA);
        QApplication::setActiveWindow(&clA.clFenetre);
    }
    AvanceJusqua(5299);
    EXPECT_EQ(clA.sLibelle(), "A (1 s)");  // 3300: 2 s, 4300: 1 s
    EXPECT_EQ(clA.nClics, 0);
    AvanceJusqua(5300);
    EXPECT_EQ(clA.nClics, 1);
    clFermetureA.TermFromFen();
    EXPECT_EQ(clA.sLibelle(), "A");
}

// What the stand-in box of the module object's message-box code saw: it
// shows a box with an "OK" default button, lets the test clock run for up
// to 10 s while it is on screen, and answers 1 when its button was clicked
// (2 otherwise).
struct STBoiteVue {
    int64_t nTempsClic = -1;
    bool bFermetureActive = false;
};
STBoiteVue gstBoiteVue;

TEST_F(FermetureAutoMsgBox, TheModuleObjectsBoxesCloseAfterTheApplicationsDelay) {
    const auto pfnBoite = [](const wchar_t*, unsigned, QWidget*, void*, void*, const wchar_t*) -> int {
        CBoite clBoite("OK");
        gstBoiteVue.bFermetureActive = gpclFermetureAutoMsgBox != nullptr;
        const int64_t nFin = gnMaintenant + 10000;
        while (clBoite.nClics == 0 && gnMaintenant < nFin) AvanceJusqua(gnMaintenant + 1);
        gstBoiteVue.nTempsClic = clBoite.nTempsClic;
        return clBoite.nClics ? 1 : 2;
    };
    const auto pfnAvant = CComposanteOBJ::s_SetMessageBox(pfnBoite);
    CComposanteOBJ clComposante;
    struct Cas {
        int nDelai;
        int nReponse;
        int64_t nTempsClic;
    };
    const Cas cas[] = {
        {500, 1, 50},     // clicked at the first tick, showing 0 s
        {3000, 1, 3300},  // 3, 2, 1, 0 s
        {0, 2, -1},       // no delay: nothing counts down
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nDelai);
        gnMaintenant = 0;
        gstBoiteVue = STBoiteVue{};
        gpclExe->m_nDelaiFermetureMessageBox = c.nDelai;
        EXPECT_EQ(clComposante._nCommunMessageBox(L"Bonjour", 0, nullptr, nullptr, nullptr, nullptr), c.nReponse);
        EXPECT_EQ(gstBoiteVue.nTempsClic, c.nTempsClic);
        EXPECT_EQ(gstBoiteVue.bFermetureActive, c.nDelai != 0);
        // The box is gone: so is its closer.
        EXPECT_EQ(gpclFermetureAutoMsgBox, nullptr);
        EXPECT_TRUE(gtabTimers.empty());
    }
    gpclExe->m_nDelaiFermetureMessageBox = 0;
    CComposanteOBJ::s_SetMessageBox(pfnAvant);
}

}  // namespace
