// The module object's application-wide functions: the busy cursor levels,
// Multitache's wait with its two notices to the call's machine, the error
// strings of the application, the visibility and state of a control, the
// focus owner of a window, deleting a tab pane with its controls and ending
// the program.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <chrono>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampAVoletEssai.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostVM.h"

namespace test_fonctions_systeme {

using namespace kvchampessai;

class FonctionsSysteme : public kvfonctionsessai::CFonctionsEssai {
protected:
    void TearDown() override {
        if (gpclExe) gpclExe->SablierAnnuleTout();
        CFonctionsEssai::TearDown();
    }
    // The lines of the machine's journal about Multitache's bracket.
    std::vector<std::string> Notices(const kvhost::CHostVM& vm) {
        std::vector<std::string> v;
        for (const std::string& s : vm.Journal())
            if (s.find("Multitache") != std::string::npos) v.push_back(s);
        return v;
    }
};

// The busy cursor: 0 takes one level off, 65535 every level, any other
// value (2 as 1) adds one.
TEST_F(FonctionsSysteme, SablierLevels) {
    struct Cas {
        std::vector<int> appels;
        int nNiveaux;
    } cas[] = {
        {{1}, 1}, {{2}, 1}, {{1, 2, 7}, 3}, {{1, 1, 0}, 1}, {{1, 1, 1, 65535}, 0}, {{0}, 0}, {{65535}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.appels));
        gpclExe->SablierAnnuleTout();
        for (int n : c.appels) m_clModule.Sablier(n);
        EXPECT_EQ(gpclExe->nGetNbSablier(), c.nNiveaux);
        EXPECT_EQ(gpclExe->bSablierAffiche(), c.nNiveaux > 0);
        EXPECT_EQ(nErreurModule(true), 0u);
    }
    // The module's own pair.
    gpclExe->SablierAnnuleTout();
    m_clModule.SablierVrai();
    m_clModule.SablierVrai();
    m_clModule.SablierFaux();
    EXPECT_EQ(gpclExe->nGetNbSablier(), 1);
}

// -1 processes the pending events once; -50 keeps processing them for about
// half a second; 10 (0 or more) raises 10643 and waits for nothing. Each
// call is bracketed by the two notices to the call's machine, in order.
TEST_F(FonctionsSysteme, MultitacheWaitsAndNotifies) {
    kvhost::CHostVM vmAppel;
    STKLAppel stAppel{&vmAppel, 1, 30, 0, 1, nullptr};
    STKLAppel* pstAvant = m_clModule.ChangeContexteAppel(&stAppel);
    using Horloge = std::chrono::steady_clock;
    const auto ms = [](Horloge::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };

    // -1: one pass, which runs an event already posted.
    int nEvenements = 0;
    QCoreApplication::processEvents();
    QTimer::singleShot(0, [&] { ++nEvenements; });
    vmAppel.EffaceJournal();
    auto t0 = Horloge::now();
    m_clModule.Multitache(-1);
    EXPECT_LT(ms(Horloge::now() - t0), 200);
    EXPECT_EQ(nEvenements, 1);
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_EQ(Notices(vmAppel), (std::vector<std::string>{"vm:387 DebutMultitache()", "vm:388 FinMultitache()"}));

    // -50: about 0.5 s, timers firing meanwhile.
    int nTicks = 0;
    QTimer clTimer;
    QObject::connect(&clTimer, &QTimer::timeout, [&] { ++nTicks; });
    clTimer.start(50);
    vmAppel.EffaceJournal();
    t0 = Horloge::now();
    m_clModule.Multitache(-50);
    const long long nDuree = ms(Horloge::now() - t0);
    clTimer.stop();
    EXPECT_GE(nDuree, 500);
    EXPECT_LT(nDuree, 1500);
    EXPECT_GE(nTicks, 3);
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_EQ(Notices(vmAppel).size(), 2u);

    // 10 and 0: refused at once, still bracketed.
    for (int n : {10, 0}) {
        SCOPED_TRACE(n);
        vmAppel.EffaceJournal();
        t0 = Horloge::now();
        m_clModule.Multitache(n);
        EXPECT_LT(ms(Horloge::now() - t0), 50);
        EXPECT_EQ(nErreurModule(true), 10643u);
        EXPECT_EQ(Notices(vmAppel), (std::vector<std::string>{"vm:387 DebutMultitache()", "vm:388 FinMultitache()"}));
    }
    m_clModule.ChangeContexteAppel(pstAvant);
}

// Kinds 0 to 3 store the text (a null text as an empty string); any other
// kind raises 10042 and stores nothing.
TEST_F(FonctionsSysteme, ChampErreurKinds) {
    struct Cas {
        int eChaine;
        const wchar_t* pszTexte;
        unsigned nErreur;
        const wchar_t* pszAttendu;  // the text of that kind afterwards (null: not checked)
    } cas[] = {
        {0, L"a", 0, L"a"}, {3, L"ddd", 0, L"ddd"}, {1, nullptr, 0, L""}, {2, L"", 0, L""},
        {4, L"x", 10042, nullptr}, {-1, L"x", 10042, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.eChaine);
        m_clModule.ChampErreur(c.eChaine, c.pszTexte);
        EXPECT_EQ(nErreurModule(true), c.nErreur);
        if (!c.pszAttendu) continue;
        CAny cl(gpclExe->rclGetChaineErreur(c.eChaine));
        const wchar_t* psz = nullptr;
        ASSERT_EQ(cl.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz ? psz : L"", c.pszAttendu);
    }
    // Kind 3 was not overwritten by the refused kind 4.
    CAny cl(gpclExe->rclGetChaineErreur(3));
    const wchar_t* psz = nullptr;
    ASSERT_EQ(cl.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"ddd");
}

// Mouse position: the pointer's global position; the mode changes nothing.
// The waiting window does nothing and raises nothing.
TEST_F(FonctionsSysteme, MousePositionAndWaitingWindow) {
    EXPECT_EQ(m_clModule.SourisPosH(), QCursor::pos().x());
    EXPECT_EQ(m_clModule.SourisPosV(), QCursor::pos().y());
    EXPECT_EQ(m_clModule.SourisPosH(1), m_clModule.SourisPosH());
    EXPECT_EQ(m_clModule.SourisPosV(1), m_clModule.SourisPosV());
    m_clModule.FenAttenteDebut(L"Patientez");
    m_clModule.FenAttenteFin();
    EXPECT_EQ(nErreurModule(), 0u);
}

// A control whose Visible and Etat writes are counted.
class CChampVisibilite : public CChampEssai {
public:
    int nEcrituresVisible = 0;
    int nEcrituresEtat = 0;
    void xSet_PropVisible(const CAny& cl, const STProp* pst) override {
        ++nEcrituresVisible;
        CChampEssai::xSet_PropVisible(cl, pst);
    }
    void xSet_PropEtat(const CAny& cl, const STProp* pst) override {
        ++nEcrituresEtat;
        CChampEssai::xSet_PropEtat(cl, pst);
    }
};

IObjetAPCode* piDe(IObjetAPCodeOBJ* pi) { return static_cast<IObjetAPCode*>(static_cast<void*>(pi)); }

// ChampInvisible on an invisible control and ChampVisible on a visible one
// write nothing; ChampGrise with an animation greys at once; a greyed
// control is left as it is; a null object is ignored.
TEST_F(FonctionsSysteme, VisibilityAndGreying) {
    CFenPrincipaleEssai clFen;
    auto* pcl = new CChampVisibilite();
    pcl->bSansWidget = true;
    pcl->SetName(L"SAI");
    clFen.vAddChampEx(pcl, 0);
    IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();

    m_clModule.ChampVisible(piDe(pi), 0, 0);
    EXPECT_EQ(pcl->nEcrituresVisible, 0);
    m_clModule.ChampInvisible(piDe(pi), 0, 0);
    EXPECT_EQ(pcl->nEcrituresVisible, 1);
    EXPECT_FALSE(pcl->vbGetProp_Visible());
    m_clModule.ChampInvisible(piDe(pi), 2, 300);
    EXPECT_EQ(pcl->nEcrituresVisible, 1);
    m_clModule.ChampVisible(piDe(pi), 1, 500);
    EXPECT_EQ(pcl->nEcrituresVisible, 2);
    EXPECT_TRUE(pcl->vbGetProp_Visible());

    m_clModule.ChampGrise(piDe(pi), 1, 500);
    EXPECT_EQ(pcl->nEcrituresEtat, 1);
    EXPECT_TRUE(pcl->bIsGrayed());
    m_clModule.ChampGrise(piDe(pi), 0, 0);
    EXPECT_EQ(pcl->nEcrituresEtat, 1);

    m_clModule.ChampVisible(nullptr, 0, 0);
    m_clModule.ChampGrise(nullptr, 0, 0);
    EXPECT_EQ(nErreurModule(), 0u);
    pi->vRelease();
    clFen.vDelChampEx(pcl, 0);
    pcl->nRelease();
}

// The focus owner: null without a window; the window's focused control.
TEST_F(FonctionsSysteme, FocusOwner) {
    EXPECT_EQ(m_clModule.pclGetFocusOwnerFromFen(nullptr), nullptr);
    CFenPrincipaleEssai clFen;
    EXPECT_EQ(m_clModule.pclGetFocusOwnerFromFen(&clFen), clFen.pclGetChampFocus());
}

// Deleting a pane: without a parent or without a window nothing happens;
// with both, the pane's controls leave the window and the pane its parent.
TEST_F(FonctionsSysteme, DeleteVolet) {
    CVoletEssai clSeul(nullptr, 0);
    EXPECT_EQ(m_clModule._DeleteVolet(&clSeul), 0);
    EXPECT_EQ(m_clModule._DeleteVolet(nullptr), 0);

    CFenPrincipaleEssai clFen;
    auto* pclOnglet = new CChampAVoletEssai();
    pclOnglet->SetName(L"ONG");
    clFen.vAddChampEx(pclOnglet, 0);
    pclOnglet->AjouteVolets({L"A", L"B"});
    ASSERT_EQ(pclOnglet->vnGetNbVoletEx(0), 2);
    CVoletBase* pclVolet = pclOnglet->pclGetVoletBase(1);
    auto* pcl = new CChampEssai(2);
    pcl->bSansWidget = true;
    pcl->SetName(L"DANS_VOLET");
    pclVolet->vAddChampEx(pcl, 4);
    ASSERT_EQ(pclVolet->nGetNbChamp(), 1);
    const int nDetruits = CVoletListeEssai::s_nDetruits;
    EXPECT_EQ(m_clModule._DeleteVolet(pclVolet), 0);
    EXPECT_EQ(pclOnglet->vnGetNbVoletEx(0), 1);
    EXPECT_EQ(CVoletListeEssai::s_nDetruits, nDetruits + 1);
    EXPECT_EQ(clFen.pclGetChampFromName(L"DANS_VOLET"), nullptr);
    pcl->nRelease();
    clFen.vDelChampEx(pclOnglet, 0);
    pclOnglet->nRelease();
}

// Ending the program: the application's machine is told the code and the
// message, then every window closes; without a machine nothing happens.
TEST_F(FonctionsSysteme, FinProgramme) {
    m_vm.EffaceJournal();
    CComposanteOBJ::s_FinProgramme(L"Erreur fatale", 5);
    std::vector<std::string> arrets;
    for (const std::string& s : m_vm.Journal())
        if (s.find("ArreteApplication") != std::string::npos) arrets.push_back(s);
    EXPECT_EQ(arrets, (std::vector<std::string>{"vm:389 ArreteApplication(5, Erreur fatale)"}));

    gpclExe->LoadVM(nullptr);
    m_vm.EffaceJournal();
    CComposanteOBJ::s_FinProgramme(L"x", 1);
    EXPECT_TRUE(m_vm.Journal().empty());
}

}  // namespace test_fonctions_systeme
