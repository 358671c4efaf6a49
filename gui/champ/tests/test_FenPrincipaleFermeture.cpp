// Closing a main window through its dialog's closing event, against the
// stand-in virtual machine: what runs and in which order, every refusal
// (a control, a child window, a resume-input request), the return value
// handed to an asynchronous caller later on the GUI thread, and the
// teardown once the closing is accepted.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/champ/ControleurFenPrincipale_QT.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace test_fen_principale_fermeture {

using namespace kvchampessai;

using Journal = std::vector<std::string>;

// A window that writes its placement saves to the journal, with whether
// its parent's code context still existed then.
class CFenFermeture : public CFenPrincipaleEssai {
public:
    CFenFermeture(Journal* pJournal, std::string sNom) : m_pJournal(pJournal), m_sNom(std::move(sNom)) {}
    void SauveParamEnFermeture() override {
        std::string s = "sauve " + m_sNom;
        if (CFenPrincipale* pclParent = pclGetFenParente())
            s += pclParent->piGetVMFenetre() ? " (parent vm)" : " (parent sans vm)";
        m_pJournal->push_back(s);
    }

private:
    Journal* m_pJournal;
    std::string m_sNom;
};

// A control whose closing code answers the test's value.
class CChampFermeture : public CChampEssai {
public:
    CChampFermeture(Journal* pJournal, std::string sNom) : m_pJournal(pJournal), m_sNom(std::move(sNom)) {}
    bool bAccepte = true;
    bool vbExecuteCodeFermeture() override {
        m_pJournal->push_back("champ " + m_sNom);
        return bAccepte;
    }

private:
    Journal* m_pJournal;
    std::string m_sNom;
};

class FenPrincipaleFermeture : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        for (CFenFermeture* pcl : m_tabFenetres) {
            pcl->_TermVMFenetre();
            // A dialog still open goes with its window.
            delete pcl->pGetFenetre();
            pcl->nRelease();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_vm.EffaceCodes();
        gpclExe->LoadVM(nullptr);
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    // A window with its dialog (and its controller), identity qwID; with a
    // code context whose opening codes ran when bContexte.
    CFenFermeture& Fenetre(uint64_t qwID, const char* pszNom, bool bContexte = true,
                           CFenPrincipale* pclParent = nullptr) {
        auto* pcl = new CFenFermeture(&m_journal, pszNom);
        m_tabFenetres.push_back(pcl);
        pcl->SetQWID(qwID);
        pcl->SetTailleEtLimites(200, 100, 0, 0, 20000, 20000);
        pcl->SetFenParente(pclParent);
        QWidget* pParent = pclParent ? pclParent->pGetFenetre() : nullptr;
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 0, nullptr, nullptr));
        if (bContexte) {
            pcl->InitVMOuvre(2, &m_vm, 0, nullptr);
            pcl->xAppelCodesOuverture(&m_vm, 0);
        }
        return *pcl;
    }
    CChampFermeture* Champ(CFenPrincipale& clFen, uint64_t qwID, const char* pszNom) {
        auto* pcl = new CChampFermeture(&m_journal, pszNom);
        pcl->SetQWID(qwID);
        clFen.vAddChampEx(pcl, 4);
        pcl->nRelease();
        return pcl;
    }
    // The window's closing code (event 2) writes to the journal and returns nValeur.
    void CodeFermeture(uint64_t qwID, const char* pszNom, int nValeur = -1) {
        m_vm.EnregistreCodeIdentite(qwID, 2, [this, pszNom, nValeur](kvhost::CHostExecutionCode& c) {
            m_journal.push_back(std::string("code ") + pszNom);
            if (nValeur >= 0 && c.pResultat) SetCAnyEntier(c.pResultat, nValeur);
            return 1;
        });
    }
    bool bOuverte(CFenPrincipale* pcl) { return gpclExe->bEstFenOuverte(pcl); }

    Journal m_journal;
    kvhost::CHostVM m_vm{"vm"};
    CEnvFenetre m_clEnv;
    std::vector<CFenFermeture*> m_tabFenetres;
};

// A window without code context closes at once: no control, no code, no
// callback is asked anything.
TEST_F(FenPrincipaleFermeture, WithoutCodeContextNothingRuns) {
    CFenFermeture& f = Fenetre(0x100, "F", false);
    Champ(f, 0x101, "A")->bAccepte = false;
    CodeFermeture(0x100, "F");
    int nAppels = 0;
    f.SetCallbackFermeture([&](const CAny&) { ++nAppels; });
    QPointer<QWidget> pDialogue(f.pGetFenetre());
    f.Ferme(nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_journal, (Journal{"sauve F"}));
    EXPECT_TRUE(f.bFermee());
    EXPECT_EQ(nAppels, 0);
    EXPECT_FALSE(f.bVivant());
    EXPECT_TRUE(pDialogue.isNull());
}

// A control that refuses keeps the window open and its own closing code
// is not run; the window, its binding and its context are untouched and a
// later closing, accepted, goes through.
TEST_F(FenPrincipaleFermeture, RefusingControlKeepsTheWindow) {
    CFenFermeture& f = Fenetre(0x100, "F");
    CChampFermeture* pclA = Champ(f, 0x101, "A");
    Champ(f, 0x102, "B");
    pclA->bAccepte = false;
    CodeFermeture(0x100, "F");
    IVM* piVM = f.piGetVMFenetre();
    QWidget* pDialogue = f.pGetFenetre();
    f.Ferme(nullptr);
    EXPECT_EQ(m_journal, (Journal{"champ A"}));
    EXPECT_FALSE(f.bFermee());
    EXPECT_FALSE(f.bEnFermeture());
    EXPECT_EQ(f.pGetFenetre(), pDialogue);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pDialogue), &f);
    EXPECT_EQ(f.piGetVMFenetre(), piVM);
    EXPECT_TRUE(bOuverte(&f));

    m_journal.clear();
    pclA->bAccepte = true;
    f.Ferme(nullptr);
    EXPECT_EQ(m_journal, (Journal{"champ A", "champ B", "code F", "sauve F"}));
    EXPECT_TRUE(f.bFermee());
    EXPECT_EQ(f.piGetVMFenetre(), nullptr);
    EXPECT_FALSE(bOuverte(&f));
}

// The child windows answer first: a child already closing is skipped, a
// child that refuses (through one of its controls) stops the parent's
// closing before the parent's controls and code.
TEST_F(FenPrincipaleFermeture, ChildWindowsAnswerFirst) {
    const struct {
        bool bFilleEnFermeture;
        bool bFilleRefuse;
        Journal attendu;
        bool bFerme;
    } cas[] = {
        {false, false, {"champ C", "code E", "champ P", "code P", "sauve P", "sauve E (parent vm)"}, true},
        {true, false, {"champ P", "code P", "sauve P", "sauve E (parent vm)"}, true},
        {false, true, {"champ C"}, false},
    };
    uint64_t qwBase = 0x1000;
    for (const auto& c : cas) {
        SCOPED_TRACE(qwBase);
        qwBase += 0x1000;
        CFenFermeture& p = Fenetre(qwBase, "P");
        CFenFermeture& e = Fenetre(qwBase + 0x100, "E", true, &p);
        Champ(p, qwBase + 1, "P");
        Champ(e, qwBase + 0x101, "C")->bAccepte = !c.bFilleRefuse;
        CodeFermeture(qwBase, "P");
        CodeFermeture(qwBase + 0x100, "E");
        e.SetEnFermeture(c.bFilleEnFermeture);
        m_journal.clear();
        p.Ferme(nullptr);
        EXPECT_EQ(m_journal, c.attendu);
        EXPECT_EQ(p.bFermee(), c.bFerme);
        // A closed parent lets its children go; a refusal keeps them.
        EXPECT_EQ(e.pclGetFenParente(), c.bFerme ? nullptr : &p);
        EXPECT_NE(e.piGetVMFenetre(), nullptr);
    }
}

// A non-modal child that closes runs its parent's child-closing code (event
// 177); the child closes whatever that code answers.
TEST_F(FenPrincipaleFermeture, NonModalChildRunsItsParentsCode) {
    for (bool bParentAccepte : {true, false}) {
        SCOPED_TRACE(bParentAccepte);
        const uint64_t qwParent = bParentAccepte ? 0x1000 : 0x2000;
        CFenFermeture& p = Fenetre(qwParent, "P");
        CFenFermeture& e = Fenetre(qwParent + 0x100, "E", true, &p);
        e.SetNotifieParent(true);
        m_vm.EnregistreCodeIdentite(qwParent, 177, [&, bParentAccepte](kvhost::CHostExecutionCode& c) {
            m_journal.push_back("177");
            if (c.pResultat) SetCAnyBooleen(c.pResultat, bParentAccepte);
            return 1;
        });
        m_journal.clear();
        e.Ferme(nullptr);
        EXPECT_EQ(m_journal, (Journal{"177", "sauve E (parent vm)"}));
        EXPECT_TRUE(e.bFermee());
        EXPECT_FALSE(e.bVivant());
    }
}

// A closing code that asks for input on one of the window's controls
// again keeps the window open; one asking it on another window's control
// does not.
TEST_F(FenPrincipaleFermeture, ResumeInputKeepsTheWindowOpen) {
    CFenFermeture& f = Fenetre(0x100, "F");
    CFenFermeture& g = Fenetre(0x300, "G", false);
    CChampFermeture* pclIci = Champ(f, 0x101, "A");
    CChampFermeture* pclAilleurs = Champ(g, 0x301, "B");
    CObjetAPCodeOBJ* pclReprise = pclIci;
    m_vm.EnregistreCodeIdentite(0x100, 2, [&](kvhost::CHostExecutionCode&) {
        gpclExe->SetLastParamRepriseSaisie(pclReprise, 1);
        return 1;
    });
    // A request left pending before the closing is dropped first.
    gpclExe->SetLastParamRepriseSaisie(pclIci, 1);
    pclReprise = pclAilleurs;
    f.Ferme(nullptr);
    EXPECT_TRUE(f.bFermee());

    CFenFermeture& h = Fenetre(0x100, "H");
    CChampFermeture* pclH = Champ(h, 0x401, "H");
    pclReprise = pclH;
    h.Ferme(nullptr);
    EXPECT_FALSE(h.bFermee());
    EXPECT_TRUE(h.bVivant());
    EXPECT_NE(h.piGetVMFenetre(), nullptr);
    gpclExe->SetLastParamRepriseSaisie(nullptr, 0);
}

// The asynchronous caller's callback runs once, on the GUI thread, after
// the closing returned, with the closing code's value; it holds its own
// copy, so the window may be gone by then.
TEST_F(FenPrincipaleFermeture, AsynchronousCallerIsAnsweredLaterOnTheGuiThread) {
    CFenFermeture& f = Fenetre(0x100, "F");
    CodeFermeture(0x100, "F", 42);
    int nAppels = 0, nValeur = -1;
    bool bThreadGui = false;
    f.SetCallbackFermeture([&](const CAny& cl) {
        ++nAppels;
        cl.nGetINT(&nValeur);
        bThreadGui = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    f.Ferme(nullptr);
    EXPECT_EQ(nAppels, 0);
    int nRetour = 0;
    EXPECT_EQ(f.clGetValeurRenvoyee().nGetINT(&nRetour), 0);
    EXPECT_EQ(nRetour, 42);
    // The window goes before the queued call runs.
    m_tabFenetres.clear();
    f.nRelease();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(nAppels, 1);
    EXPECT_EQ(nValeur, 42);
    EXPECT_TRUE(bThreadGui);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(nAppels, 1);
}

// Accepted, the closing saves the placements (the window's, then each
// child's while the parent's context still exists), ends the context, and
// takes the window out of the application's lists; the dialog goes later
// and gives back its reference.
TEST_F(FenPrincipaleFermeture, AcceptedClosingTearsTheStateDown) {
    CFenFermeture& p = Fenetre(0x100, "P");
    CFenFermeture& e = Fenetre(0x200, "E", false, &p);
    CFenFermeture& e2 = Fenetre(0x210, "E2", false, &p);
    gpclExe->SetFenActive(&p);
    QPointer<QWidget> pDialogue(p.pGetFenetre());
    p.Ferme(nullptr);
    const int nRefs = p.nGetRefFen();
    EXPECT_EQ(m_journal, (Journal{"sauve P", "sauve E (parent vm)", "sauve E2 (parent vm)"}));
    EXPECT_EQ(p.piGetVMFenetre(), nullptr);
    EXPECT_FALSE(p.vbCodeInitExecuteEntierement());
    EXPECT_EQ(gpclExe->pclGetFenActive(), nullptr);
    EXPECT_FALSE(bOuverte(&p));
    EXPECT_EQ(e.pclGetFenParente(), nullptr);
    EXPECT_EQ(e2.pclGetFenParente(), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pDialogue), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pDialogue.isNull());
    EXPECT_EQ(p.nGetRefFen(), nRefs - 1);
}

// The user's closing takes the same path as the program's: once, even
// when the program closes the window again meanwhile.
TEST_F(FenPrincipaleFermeture, UserClosingRunsTheClosingOnce) {
    CFenFermeture& f = Fenetre(0x100, "F");
    CodeFermeture(0x100, "F");
    QPointer<QWidget> pDialogue(f.pGetFenetre());
    pDialogue->show();
    EXPECT_TRUE(pDialogue->close());
    EXPECT_FALSE(pDialogue->isVisible());
    f.Ferme(nullptr);
    EXPECT_EQ(m_journal, (Journal{"code F", "sauve F"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pDialogue.isNull());
    EXPECT_FALSE(f.bVivant());
}

}  // namespace test_fen_principale_fermeture
