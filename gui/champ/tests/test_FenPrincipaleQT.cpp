// The main window's Qt dialog: its flags, layout and client widget with and
// without a main menu, registration in the application's window list, the
// modal loop of a first and of a later window (left from a zero timer under
// a watchdog), and the program-side closing, refused or accepted.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/menu/BackendMenu.h"
#include "gui/menu/Menu.h"
#include "host/testsupport/ChienDeGardeQt.h"

namespace test_fen_principale_qt {

using namespace kvchampessai;

constexpr unsigned kFLAGS = 0x0A00C001u;

// The window flags set end the widget's flags: all of them there, a plain
// window (no popup); Qt adds the title and system-menu hints that go with
// the min/max buttons.
::testing::AssertionResult FlagsFenetre(const QWidget* p) {
    const unsigned n = static_cast<unsigned>(p->windowFlags());
    if ((n & kFLAGS) == kFLAGS && p->windowType() == Qt::Window &&
        (n & ~(kFLAGS | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "flags 0x" << std::hex << n;
}

// A controller whose answer to the closing event is the test's: anything
// but 1 makes Qt's close() report a refusal.
class CControleurFermeture : public CControleurBase_QT {
public:
    explicit CControleurFermeture(int* pnReponse) : m_pnReponse(pnReponse) {}
    int veQuandFermeture(const CInfoEvenement&) override { return *m_pnReponse; }

private:
    int* m_pnReponse;
};

// The application's machine: it gives every window a context that writes
// what the window tells it into the journal.
class CVMContexteEssai : public IVM {
public:
    explicit CVMContexteEssai(std::vector<std::string>* pJournal) : m_pJournal(pJournal) {}
    int bAttacheObjet(void* pObjet, CXError*) override {
        if (!pObjet) m_pJournal->push_back("detache");
        return 1;
    }
    void NotifieFin(int n) override { m_pJournal->push_back("fin " + std::to_string(n)); }
    void LibereContexte() override { m_pJournal->push_back("libere"); }
    void DebutBoucleModale() override { m_pJournal->push_back("debut boucle"); }
    void FinBoucleModale() override { m_pJournal->push_back("fin boucle"); }

private:
    std::vector<std::string>* m_pJournal;
};

class CVMApplicationEssai : public IVM {
public:
    std::vector<std::string> journal;
    CVMContexteEssai clContexte{&journal};
    IVM* piCreeContexteFenetre(IVM*, int, uint64_t, STKLAppel*) override { return &clContexte; }
};

class CFenQTEssai : public CFenPrincipaleEssai {
public:
    bool bAvecControleur = false;
    int nReponseFermeture = 1;
    QWidget* pWidget() { return pGetFenetre(); }
    CControleurBase_QT* pclControleurQT() { return pclGetControleur_QT(pclGetControleur()); }
    CControleurBase* vpclCreateControleur(int nType) override {
        return bAvecControleur && nType == 3 ? new CControleurFermeture(&nReponseFermeture) : nullptr;
    }
};

class FenPrincipaleQT : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_bTableAvant = CFenQT::s_pclGetTable() != nullptr;
        CFenQT::InitializeAll(nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->LoadVM(&m_clVM);
    }
    void TearDown() override {
        // Widgets let go by a closing are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (gpclExe) gpclExe->LoadVM(nullptr);
        OBJ_LibereExe();
        if (!m_bTableAvant) CFenQT::ClearAll();
    }
    // Gives the window its code context, the journal emptied.
    void Contexte(CFenQTEssai& clFen) {
        _CXErrorModule<1> clErreur;
        ASSERT_TRUE(clFen.bReInitVMFenetre(nullptr, 2, nullptr, &clErreur));
        ASSERT_EQ(clFen.piGetVMFenetre(), &m_clVM.clContexte);
        m_clVM.journal.clear();
    }
    CVMApplicationEssai m_clVM;
    bool m_bTableAvant = false;
    static void Cree(CFenQTEssai& clFen, int nFlag = 0) {
        clFen.SetTailleEtLimites(120, 80, 0, 0, 20000, 20000);
        CInfoCreationFen clInfo(nullptr);
        clInfo.m_nFlag = nFlag;
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(clInfo, 0, nullptr, nullptr));
        ASSERT_NE(clFen.pWidget(), nullptr);
    }
    static CMenu* Menu(int nOptions) {
        auto* pcl = new CMenu(nullptr, L"", 0);
        for (int i = 0; i < nOptions; ++i) pcl->AjouteOption(L"Fichier", static_cast<uint16_t>(100 + i), i - 1, 0);
        return pcl;
    }
};

// Without a main menu (none, or one without options) the dialog is the
// client widget; with one the controls get an inner widget in the layout.
TEST_F(FenPrincipaleQT, DialogAndClientWidgetWithAndWithoutMenu) {
    const struct {
        int nMenu;  // -1 no menu, else its number of options
        bool bInterne;
    } cas[] = {{-1, false}, {0, false}, {2, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nMenu);
        CFenQTEssai clFen;
        clFen.bAvecControleur = true;
        if (c.nMenu >= 0) clFen.SetMenuPrincipal(Menu(c.nMenu));
        EXPECT_EQ(clFen.pGetClientWidget(), nullptr);
        Cree(clFen);
        auto* pDialogue = qobject_cast<QDialog*>(clFen.pWidget());
        ASSERT_NE(pDialogue, nullptr);
        EXPECT_TRUE(FlagsFenetre(pDialogue));
        EXPECT_FALSE(pDialogue->isModal());
        auto* pLayout = qobject_cast<QVBoxLayout*>(pDialogue->layout());
        ASSERT_NE(pLayout, nullptr);
        EXPECT_EQ(pLayout->spacing(), 0);
        EXPECT_EQ(pLayout->contentsMargins(), QMargins(0, 0, 0, 0));
        QWidget* pClient = clFen.pGetClientWidget();
        ASSERT_NE(pClient, nullptr);
        EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pDialogue), &clFen);
        // Each dispatcher registered with the window's controller.
        EXPECT_EQ(clFen.pclControleurQT()->nGetNbDispatcher(), c.bInterne ? 2 : 1);
        if (c.bInterne) {
            EXPECT_NE(pClient, pDialogue);
            EXPECT_EQ(pClient->parentWidget(), pDialogue);
            EXPECT_FALSE(pClient->isWindow());
            ASSERT_EQ(pLayout->count(), 1);
            EXPECT_EQ(pLayout->itemAt(0)->widget(), pClient);
            EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pClient), &clFen);
            // No Qt back end for menus yet: the bar stays empty, nothing breaks.
            clFen.CreateMenuQT();
            EXPECT_EQ(pLayout->count(), 1);
        } else {
            EXPECT_EQ(pClient, pDialogue);
            EXPECT_EQ(pLayout->count(), 0);
        }
        // Closed, the window leaves no binding to its widgets behind.
        QPointer<QWidget> pSuivi(pClient);
        clFen.Ferme(nullptr);
        EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pSuivi), nullptr);
        EXPECT_EQ(clFen.pGetClientWidget(), nullptr);
    }
}

// The main menu's bar is made on the window's dialog, once; never in edit
// mode (a stand-in back end records what the menu asks of it).
TEST_F(FenPrincipaleQT, MenuBarMadeOnTheDialogOnce) {
    class CBarreEssai final : public IBackendMenu {
    public:
        std::vector<std::pair<QWidget*, bool>> vCreations;
        bool vbVivant() override { return !vCreations.empty(); }
        void vOuvreMenuPopup(CFenCommun*, CMenu*, const QPoint&) override {}
        bool vbCree(QWidget* pParent, bool bBarre, bool) override {
            vCreations.emplace_back(pParent, bBarre);
            return true;
        }
        void vAjouteOption(COptionMenu*, int) override {}
        void vSupprimeOption(COptionMenu*, int) override {}
        void vDetruit() override {}
        void* vhGetMenuWin32() override { return nullptr; }
        void vSetMenuWin32(void*) override {}
    };
    for (bool bEdition : {false, true}) {
        SCOPED_TRACE(bEdition);
        CBarreEssai clBarre;
        CFenQTEssai clFen;
        CMenu* pclMenu = Menu(1);
        pclMenu->SetBackend(&clBarre);
        clFen.SetMenuPrincipal(pclMenu);
        clFen.SetModeEdition(bEdition);
        clFen.CreateMenuQT();  // no widget yet: nothing
        EXPECT_TRUE(clBarre.vCreations.empty());
        Cree(clFen);
        clFen.CreateMenuQT();
        clFen.CreateMenuQT();
        if (bEdition)
            EXPECT_TRUE(clBarre.vCreations.empty());
        else
            EXPECT_EQ(clBarre.vCreations, (std::vector<std::pair<QWidget*, bool>>{{clFen.pWidget(), true}}));
        pclMenu->SetBackend(nullptr);
    }
}

// A popup asked by the creation record still ends with the window flags.
TEST_F(FenPrincipaleQT, PopupCreationKeepsTheWindowFlags) {
    CFenQTEssai clFen;
    clFen.bAvecControleur = true;
    Cree(clFen, 1);
    EXPECT_TRUE(FlagsFenetre(clFen.pWidget()));
    EXPECT_EQ(clFen.pclControleurQT()->nGetNbDispatcher(), 1);
}

// The window is listed once among the open windows, and a destroyed window
// leaves the list (no pointer to a freed window stays in it).
TEST_F(FenPrincipaleQT, OpenWindowListHoldsTheWindowUntilItIsDestroyed) {
    auto* pclFen = new CFenQTEssai;
    Cree(*pclFen);
    pclFen->AjouteLaListeDesFenetreOuverte();
    std::vector<CFenPrincipale*> tab;
    gpclExe->GetListeFenetreOuverte(tab, nullptr);
    EXPECT_EQ(std::count(tab.begin(), tab.end(), pclFen), 1);
    pclFen->nRelease();
    tab.clear();
    gpclExe->GetListeFenetreOuverte(tab, nullptr);
    EXPECT_TRUE(tab.empty());
}

// A later window: QDialog::exec shows it modal; the program's closing from
// a zero timer ends the loop and the window lets its widget go.
TEST_F(FenPrincipaleQT, LaterWindowRunsANestedDialogLoop) {
    CFenQTEssai clFen;
    Cree(clFen);
    Contexte(clFen);
    QPointer<QWidget> pWidget(clFen.pWidget());
    bool bVisible = false, bModal = false;
    QTimer::singleShot(0, [&] {
        bVisible = pWidget && pWidget->isVisible();
        bModal = pWidget && pWidget->isModal();
        m_clVM.journal.push_back("Ferme");
        clFen.Ferme(nullptr);
    });
    kvtest::CChienDeGardeQt clGarde(5000, "bDoModal of a later window");
    EXPECT_TRUE(clFen.bDoModal());
    EXPECT_TRUE(bVisible);
    EXPECT_TRUE(bModal);
    // The closing ended the context inside the loop: no end-of-loop notice
    // reaches a context already given back.
    EXPECT_EQ(m_clVM.journal, (std::vector<std::string>{"debut boucle", "Ferme", "fin 13", "detache", "libere"}));
    EXPECT_EQ(clFen.piGetVMFenetre(), nullptr);
    EXPECT_EQ(clFen.pWidget(), nullptr);
    EXPECT_EQ(clFen.pGetClientWidget(), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pWidget), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pWidget.isNull());
}

// The first window runs the application's loop, shown before it starts; the
// loop ends when that window closes.
TEST_F(FenPrincipaleQT, FirstWindowRunsTheApplicationLoop) {
    CFenQTEssai clFen;
    Cree(clFen);
    clFen._FirstShowWindow(0);
    ASSERT_TRUE(clFen.bPremiereFenetre());
    Contexte(clFen);
    QPointer<QWidget> pWidget(clFen.pWidget());
    bool bVisible = false;
    QObject clPorteeMinuteries;  // timers still pending at the end of the test go with it
    // Hiding alone ends a dialog loop but not the application's: the loop
    // still runs at the second timer, which closes the window.
    QTimer::singleShot(0, [&] {
        bVisible = pWidget && pWidget->isVisible() && pWidget->isModal();
        pWidget->hide();
        QTimer::singleShot(0, &clPorteeMinuteries, [&] {
            m_clVM.journal.push_back("Ferme");
            clFen.Ferme(nullptr);
        });
    });
    // Shown windows other tests left behind must not keep the application's
    // loop running once this window closes.
    std::vector<QPointer<QWidget>> vAutres;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != pWidget && w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose)) {
            w->setAttribute(Qt::WA_QuitOnClose, false);
            vAutres.emplace_back(w);
        }
    kvtest::CChienDeGardeQt clGarde(5000, "bDoModal of the first window");
    EXPECT_TRUE(clFen.bDoModal());
    for (const QPointer<QWidget>& w : vAutres)
        if (w) w->setAttribute(Qt::WA_QuitOnClose, true);
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(m_clVM.journal, (std::vector<std::string>{"debut boucle", "Ferme", "fin 13", "detache", "libere"}));
    EXPECT_EQ(clFen.pWidget(), nullptr);
}

// Closing a window whose widget is gone (never made, or already closed)
// only ends its code context and records the module.
TEST_F(FenPrincipaleQT, ClosingWithoutWidget) {
    CFenQTEssai clFen;
    Contexte(clFen);
    int nModule = 0;  // stands for a module object; never dereferenced
    auto* pclModule = reinterpret_cast<CComposanteOBJ*>(&nModule);
    clFen.Ferme(pclModule);
    EXPECT_EQ(clFen.pclGetModuleFermeture(), pclModule);
    EXPECT_EQ(clFen.pWidget(), nullptr);
    EXPECT_EQ(m_clVM.journal, (std::vector<std::string>{"fin 13", "detache", "libere"}));
    EXPECT_EQ(clFen.piGetVMFenetre(), nullptr);
    // Closed once more after its widget went: nothing more to end.
    Cree(clFen);
    clFen.Ferme(nullptr);
    m_clVM.journal.clear();
    clFen.Ferme(nullptr);
    EXPECT_EQ(clFen.pWidget(), nullptr);
    EXPECT_EQ(clFen.pclGetModuleFermeture(), nullptr);
    EXPECT_TRUE(m_clVM.journal.empty());
}

// A closing the window's closing code refuses (Qt's close() answers false)
// leaves the window shown with its widget and binding; closing again once
// accepted closes it.
TEST_F(FenPrincipaleQT, RefusedClosingLeavesTheWindowWorking) {
    CFenQTEssai clFen;
    clFen.bAvecControleur = true;
    clFen.nReponseFermeture = 0;
    Cree(clFen);
    Contexte(clFen);
    QPointer<QWidget> pWidget(clFen.pWidget());
    pWidget->show();
    clFen.Ferme(nullptr);
    EXPECT_EQ(clFen.pWidget(), pWidget.data());
    EXPECT_EQ(clFen.pGetClientWidget(), pWidget.data());
    EXPECT_TRUE(pWidget->isVisible());
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pWidget), &clFen);
    EXPECT_TRUE(clFen.bVivant());
    EXPECT_EQ(clFen.piGetVMFenetre(), &m_clVM.clContexte);
    EXPECT_TRUE(m_clVM.journal.empty());

    clFen.nReponseFermeture = 1;
    clFen.Ferme(nullptr);
    EXPECT_EQ(m_clVM.journal, (std::vector<std::string>{"fin 13", "detache", "libere"}));
    EXPECT_EQ(clFen.pWidget(), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pWidget), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pWidget.isNull());
}

}  // namespace test_fen_principale_qt
