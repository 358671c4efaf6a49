// The window's automatic closing on a test clock and a test timer: the
// seconds shown on the button, the click at the end, the closing of the
// window without a button, a disabled button, the cancel by a user change,
// a click code that deletes its button, the stop of a message box's
// countdown; and the reaction of the window to a change of a control.
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/application/FermetureAutoMsgBox.h"
#include "gui/application/SystemTimer.h"
#include "gui/champ/IFenPrincipale.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/Bouton.h"

namespace test_fen_principale_fermeture_auto {

using namespace kvchampessai;
using Lignes = std::vector<std::string>;

uint32_t gnMaintenant = 0;
uint32_t nMaintenant() { return gnMaintenant; }

// A timer that ticks when the test says so, while it runs.
class CTimerEssai final : public CSystemTimerBase {
public:
    static inline std::vector<CTimerEssai*> s_tab;
    CTimerEssai() { s_tab.push_back(this); }
    ~CTimerEssai() override { s_tab.erase(std::find(s_tab.begin(), s_tab.end(), this)); }
    void vLanceTimer(unsigned int n) override {
        m_nPeriode = n;
        m_bActif = 1;
    }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }
    unsigned nGetPeriode() const { return m_nPeriode; }
    void Tic() {
        if (m_bActif) _Tic();
    }

private:
    unsigned m_nPeriode = 0;
    int m_bActif = 0;
};
ISystemTimer* piCreeTimerEssai() { return new CTimerEssai; }

// The button captions the countdown gives, as a journal.
Lignes gJournal;
const CFenPrincipale::STCrochetsBoutonFermeAuto gstCrochetsEssai{
    [](CChamp* pcl, const wchar_t* psz) {
        const std::wstring s(psz);
        gJournal.push_back(std::string(pcl->pszGetName() ? "lib " : "lib? ") + std::string(s.begin(), s.end()));
    },
    [](CChamp*) { return false; },
    [](CChamp*, uint32_t) {},
};

class FenPrincipaleFermetureAuto : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        gnMaintenant = 100000;
        gJournal.clear();
        m_pfnHorlogeAvant = CFenPrincipale::s_SetHorlogeFermeAuto(&nMaintenant);
        m_pfnTimerAvant = CFenPrincipale::s_SetCreeTimerFermeAuto(&piCreeTimerEssai);
        m_pstCrochetsAvant = CFenPrincipale::s_SetCrochetsBoutonFermeAuto(&gstCrochetsEssai);
    }
    void TearDown() override {
        CFenPrincipale::s_SetCrochetsBoutonFermeAuto(m_pstCrochetsAvant);
        CFenPrincipale::s_SetCreeTimerFermeAuto(m_pfnTimerAvant);
        CFenPrincipale::s_SetHorlogeFermeAuto(m_pfnHorlogeAvant);
        CFenetreOuverteEssai::TearDown();
        EXPECT_TRUE(CTimerEssai::s_tab.empty());
    }
    // A control of that type and name with the identity, in the window.
    CChampEssai* Ajoute(int nType, const wchar_t* pszNom, uint64_t qwID) {
        auto* pcl = new CChampEssai(nType);
        pcl->SetName(pszNom);
        pcl->SetQWID(qwID);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        return pcl;
    }
    // One second later, one tick.
    static void Seconde() {
        gnMaintenant += 1000;
        ASSERT_EQ(CTimerEssai::s_tab.size(), 1u);
        CTimerEssai::s_tab[0]->Tic();
    }
    // The button's click code writes "clic" to the journal.
    void CodeClic(uint64_t qwID) {
        m_vm.EnregistreCodeIdentite(qwID, 18, [](kvhost::CHostExecutionCode&) {
            gJournal.push_back("clic");
            return 1;
        });
    }

    CFenPrincipale::PFN_TICK_FERME_AUTO m_pfnHorlogeAvant = nullptr;
    CFenPrincipale::PFN_CREE_TIMER_FERME_AUTO m_pfnTimerAvant = nullptr;
    const CFenPrincipale::STCrochetsBoutonFermeAuto* m_pstCrochetsAvant = nullptr;
};

TEST_F(FenPrincipaleFermetureAuto, TheButtonShowsTheSecondsLeftThenIsClicked) {
    struct Cas {
        int nDelai;
        Lignes attendu;  // at the start, then after each tick
        int nTics;
    };
    const Cas tab[] = {
        {5000, {"lib  (5 s)", "lib  (4 s)", "lib  (3 s)", "lib  (2 s)", "lib  (1 s)", "lib ", "clic"}, 5},
        // 1.5 s shows 1 at once; the next tick finds nothing left.
        {1500, {"lib  (1 s)", "lib ", "clic"}, 1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nDelai);
        OuvreFenetre(300, 200);
        Ajoute(4, L"BTN_OK", 0x101);
        CodeClic(0x101);
        gJournal.clear();
        m_pclFen->ActiveFermetureAuto(L"BTN_OK", c.nDelai);
        ASSERT_EQ(CTimerEssai::s_tab.size(), 1u);
        EXPECT_EQ(CTimerEssai::s_tab[0]->nGetPeriode(), 1000u);
        for (int i = 0; i < c.nTics; ++i) Seconde();
        EXPECT_EQ(gJournal, c.attendu);
        // The countdown is over: no timer left.
        EXPECT_FALSE(m_pclFen->bFermetureAutoEnCours());
        EXPECT_TRUE(CTimerEssai::s_tab.empty());
        EXPECT_FALSE(m_pclFen->bFermee());
        TearDown();
        SetUp();
    }
}

TEST_F(FenPrincipaleFermetureAuto, WithoutACaptionSettingOnlyTheClick) {
    OuvreFenetre(300, 200);
    Ajoute(4, L"BTN_OK", 0x101);
    CodeClic(0x101);
    // The setting through the window's interface.
    IFenPrincipale* pi = m_pclFen->PIGetIFenPrincipale();
    pi->SetAjouteLibFermeAuto(0);
    m_pclFen->nRelease();
    gJournal.clear();
    m_pclFen->ActiveFermetureAuto(L"BTN_OK", 2000);
    Seconde();
    Seconde();
    EXPECT_EQ(gJournal, (Lignes{"lib ", "clic"}));
}

TEST_F(FenPrincipaleFermetureAuto, AnEmptyButtonNameClosesTheWindow) {
    OuvreFenetre(300, 200);
    m_pclFen->ActiveFermetureAuto(L"", 1000);
    EXPECT_TRUE(gJournal.empty());
    Seconde();
    EXPECT_TRUE(m_pclFen->bFermee());
    EXPECT_TRUE(CTimerEssai::s_tab.empty());
}

TEST_F(FenPrincipaleFermetureAuto, ADisabledOrMissingButtonIsNotPressed) {
    OuvreFenetre(300, 200);
    CChampEssai* pclBouton = Ajoute(4, L"BTN_OK", 0x101);
    Ajoute(2, L"SAI_OK", 0x102);  // same name further on: not a button
    CodeClic(0x101);
    pclBouton->SetState(CFenCommun::FEN_GRISE_4);
    for (const wchar_t* psz : {L"BTN_OK", L"BTN_ABSENT", L"SAI_OK"}) {
        gJournal.clear();
        m_pclFen->ActiveFermetureAuto(psz, 1000);
        Seconde();
        EXPECT_TRUE(gJournal.empty());
        EXPECT_FALSE(m_pclFen->bFermetureAutoEnCours());
        EXPECT_FALSE(m_pclFen->bFermee());
    }
}

TEST_F(FenPrincipaleFermetureAuto, TypingInAnEditControlCancelsAndClearsTheCaption) {
    OuvreFenetre(300, 200);
    Ajoute(4, L"BTN_OK", 0x101);
    CChampEssai* pclSaisie = Ajoute(5, L"SAI_Nom", 0x102);
    CodeClic(0x101);
    int nModifFen = 0;
    m_vm.EnregistreCodeIdentite(0x100, 17, [&](kvhost::CHostExecutionCode&) {
        ++nModifFen;
        return 1;
    });
    if (!pclSaisie->pGetFenetre())
        ASSERT_TRUE(pclSaisie->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    auto* pLigne = qobject_cast<QLineEdit*>(pclSaisie->pGetFenetre());
    ASSERT_NE(pLigne, nullptr);
    // The edit control tells its window of each change the user makes.
    QObject::connect(pLigne, &QLineEdit::textEdited,
                     [this, pclSaisie](const QString&) { m_pclFen->onModifChampFen(pclSaisie, 1); });
    m_pclFen->ActiveFermetureAuto(L"BTN_OK", 3000);
    Seconde();
    gJournal.clear();
    for (const char* psz : {"a", "b"}) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(psz));
        QCoreApplication::sendEvent(pLigne, &e);
    }
    EXPECT_EQ(pLigne->text(), QString("ab"));
    EXPECT_EQ(gJournal, (Lignes{"lib "}));
    EXPECT_EQ(nModifFen, 2);
    EXPECT_FALSE(m_pclFen->bFermetureAutoEnCours());
    EXPECT_TRUE(CTimerEssai::s_tab.empty());
    // A change made by the program runs nothing.
    m_pclFen->ActiveFermetureAuto(L"BTN_OK", 3000);
    m_pclFen->onModifChampFen(pclSaisie, 0);
    EXPECT_EQ(nModifFen, 2);
    EXPECT_TRUE(m_pclFen->bFermetureAutoEnCours());
    m_pclFen->DesactiveFermetureAuto();
}

TEST_F(FenPrincipaleFermetureAuto, AClickCodeThatDeletesItsButtonOrClosesTheWindow) {
    OuvreFenetre(300, 200);
    CChampEssai* pclBouton = Ajoute(4, L"BTN_OK", 0x101);
    m_vm.EnregistreCodeIdentite(0x101, 18, [&](kvhost::CHostExecutionCode&) {
        m_pclFen->DelChampExec(pclBouton);
        m_pclFen->Ferme(nullptr);
        return 1;
    });
    m_pclFen->ActiveFermetureAuto(L"BTN_OK", 1000);
    Seconde();
    EXPECT_EQ(m_pclFen->pclGetChampDeclare(0), nullptr);
    EXPECT_TRUE(m_pclFen->bFermee());
}

TEST_F(FenPrincipaleFermetureAuto, ATickAfterTheWindowWentDoesNothing) {
    OuvreFenetre(300, 200);
    m_pclFen->ActiveFermetureAuto(L"", 1000);
    ASSERT_EQ(CTimerEssai::s_tab.size(), 1u);
    // Someone else holds the timer: its tick outlives the window's countdown.
    CTimerEssai* pclTimer = CTimerEssai::s_tab[0];
    pclTimer->vAddRef();
    m_pclFen->DeleteTimerFermeAuto();
    pclTimer->vLanceTimer(1000);
    gnMaintenant += 5000;
    pclTimer->Tic();
    EXPECT_FALSE(m_pclFen->bFermee());
    pclTimer->vRelease();
}

TEST_F(FenPrincipaleFermetureAuto, StartingEndsAMessageBoxCountdown) {
    OuvreFenetre(300, 200);
    CFermetureAutoMsgBox::PFN_CREE_TIMER pfnAvant = CFermetureAutoMsgBox::s_SetCreeTimer(&piCreeTimerEssai);
    {
        CFermetureAutoMsgBox clBoite;
        clBoite.LanceTimer(3000);
        ASSERT_TRUE(clBoite.bActif());
        // No delay: nothing starts, the box counts on.
        m_pclFen->ActiveFermetureAuto(L"", 0);
        EXPECT_TRUE(clBoite.bActif());
        m_pclFen->ActiveFermetureAuto(L"", 2000);
        EXPECT_FALSE(clBoite.bActif());
        EXPECT_EQ(gpclFermetureAutoMsgBox, nullptr);
        m_pclFen->DeleteTimerFermeAuto();
    }
    CFermetureAutoMsgBox::s_SetCreeTimer(pfnAvant);
}

// The buttons' hooks give the real button its automatic-action caption.
TEST_F(FenPrincipaleFermetureAuto, TheButtonOfTheProductShowsTheCaption) {
    CFenPrincipale::s_SetCrochetsBoutonFermeAuto(m_pstCrochetsAvant);
    OuvreFenetre(300, 200);
    void* p = nullptr;
    ASSERT_EQ(CBouton::hResCreateInstance(&p), 0);
    auto* pclBouton = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
    ASSERT_NE(pclBouton, nullptr);
    pclBouton->SetName(L"BTN_OK");
    m_pclFen->vAddChampEx(pclBouton, 4);
    pclBouton->nRelease();
    m_pclFen->ActiveFermetureAuto(L"BTN_OK", 4000);
    EXPECT_STREQ(pclBouton->pszGetLibelleActionAuto(), L" (4 s)");
    m_pclFen->DesactiveFermetureAuto();
    EXPECT_STREQ(pclBouton->pszGetLibelleActionAuto(), L"");
}

}  // namespace test_fen_principale_fermeture_auto
