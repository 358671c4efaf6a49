// Menus of an open window, with the window's own answers to a running
// option: the edit control that opened its context menu handles its
// automatic options and is the object the other options run on; the focus
// control must let the focus go and enters again with cause 7; a dismissed
// popup leaves no contextual control behind; the window's own menu runs on
// the window. The code context of a window menu's option as read (mode 1)
// and once shown for a control (mode 3), and the mode the window reader
// gives the menus it reads. Popups are answered by a timer, with a watchdog.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/menu/Menu.h"
#include "gui/menu/tests/ObjetMenuEssai.h"
#include "gui/style/StyleMenu.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_menu_fenetre_ouverte {

using namespace kvchampessai;

constexpr uint64_t kIDENTITE_UN = 0x5500000000000101ull;
constexpr uint16_t kID_UN = 101;
constexpr int kFAA_COPIER = 29901;
constexpr unsigned kRES_COPIER = 4543;

// An edit control with an automatic context menu of one option, which it
// handles itself; its answers to the focus hand-over are the test's.
class CSaisieMenu : public kvmenuessai::CReponsesMenuEssai<CChampEssai> {
public:
    explicit CSaisieMenu(std::vector<std::string>* pJournal) : CReponsesMenuEssai(pJournal, 2) {
        nIdAuto = kFAA_COPIER;
    }
    CTString& rsReglage() { return m_sMenuContextuel; }
    bool _vbMenuCtxParDefautExiste() override { return true; }
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override {
        _pclCreateOptionMenuPopup(pclMenu, kRES_COPIER, kFAA_COPIER, true, 0, false);
    }
};

class MenuFenetreOuverte : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(300, 200).SetName(L"FEN_Menus");
        gpclExe->SetFenActive(m_pclFen);
        // The window's context menu, attached as the window reader does.
        m_pclMenu = new CMenu(nullptr, L"", 1);
        m_pclMenu->SetName(L"MENU_Ctx");
        m_pclMenu->SetID(7);
        COptionMenu* pclUn = m_pclMenu->AjouteOption(L"&Un", kID_UN, 100, 0);
        pclUn->SetName(L"OPT_Un");
        pclUn->SetQWID(kIDENTITE_UN);
        m_pclFen->AjouteMenuContextuel(m_pclMenu);
        m_pclMenu->vSetFenPrincipale(m_pclFen, COptionMenu::MODE_LECTURE);

        m_pclSaisie = new CSaisieMenu(&m_journal);
        m_pclSaisie->SetName(L"SAI_Nom");
        PlaceChamp(m_pclSaisie, 10, 10, 100, 20);
        m_pclSaisie->SetFenetrePrincipale(m_pclFen);
        m_pclFen->vAddChampEx(m_pclSaisie, 4);
        m_pclSaisie->nRelease();
        ASSERT_TRUE(m_pclSaisie->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pclSaisie->AjouteLibelleFaaPerso(kFAA_COPIER, L"Copier");
        m_pclSaisie->rsReglage() = L"MENU_Ctx+";
        // No control has the focus unless a test gives it.
        m_pclFen->SetChampFocusEnCours(nullptr);
    }
    void TearDown() override {
        gpclExe->SetChampContextuelExe(nullptr, nullptr);
        gpclExe->SetFenActive(nullptr);
        CFenetreOuverteEssai::TearDown();
    }
    // The option's selection code in a context: records where it ran and
    // the object it ran on.
    void Code(kvhost::CHostVM& vm) {
        vm.EnregistreCodeIdentite(kIDENTITE_UN, COptionMenu::nEVE_SELECTION, [this](kvhost::CHostExecutionCode& x) {
            m_journal.push_back(x.pVM == &m_vmChamp ? "code champ" : "code fen");
            m_pclObjetPendant = m_pclOptionEnCours ? m_pclOptionEnCours->pclGetObjetExecution() : nullptr;
            return 1;
        });
    }
    // Opens a popup through fnOuvre and triggers the entry whose text is
    // sTexte (an empty text dismisses it); false when no popup showed.
    bool Choisit(const std::function<void()>& fnOuvre, const QString& sTexte) {
        bool bVu = false;
        QTimer::singleShot(0, [&] {
            auto* pPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pPopup) return;
            bVu = true;
            for (QAction* a : pPopup->actions())
                if (!sTexte.isEmpty() && a->text() == sTexte) {
                    a->trigger();
                    break;
                }
            pPopup->hide();
        });
        QTimer clGarde;
        clGarde.setSingleShot(true);
        QObject::connect(&clGarde, &QTimer::timeout, [] {
            if (QWidget* p = QApplication::activePopupWidget()) p->hide();
            ADD_FAILURE() << "popup left open";
        });
        clGarde.start(5000);
        fnOuvre();
        QApplication::processEvents();
        return bVu;
    }
    bool ChoisitDansMenuSaisie(const QString& sTexte) {
        return Choisit([this] { EXPECT_TRUE(m_pclSaisie->bOuvertureMenuContextuel(10, 10, 0)); }, sTexte);
    }
    COptionMenu* pclUn() { return m_pclMenu->pclGetOption(0); }

    std::vector<std::string> m_journal;
    kvhost::CHostVM m_vmChamp{"champ"};
    CMenu* m_pclMenu = nullptr;  // held by the window
    CSaisieMenu* m_pclSaisie = nullptr;
    COptionMenu* m_pclOptionEnCours = nullptr;
    CFenCommun* m_pclObjetPendant = nullptr;
};

// The control handles its automatic option: no code runs. The window's
// option, merged into its menu, runs on the control; once the popup closed
// the window holds no contextual control.
TEST_F(MenuFenetreOuverte, TheEditControlHandlesItsAutomaticOptionAndTheOthersRunOnIt) {
    Code(m_vm);
    EXPECT_TRUE(ChoisitDansMenuSaisie("Copier"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"auto 29901"}));
    m_journal.clear();
    // The merged copy of the window's option: it runs for the control.
    m_pclObjetPendant = nullptr;
    EXPECT_TRUE(Choisit(
        [this] {
            CMenu* pclMenu = m_pclSaisie->vpclGetMenuContextuel();
            ASSERT_NE(pclMenu, nullptr);
            m_pclOptionEnCours = pclMenu->pclGetOption(0);
            m_pclSaisie->_vSetChampContextuel();
            pclMenu->TrackPopupMenuKV(m_pclSaisie, 10, 10);
            pclMenu->vRelease();
        },
        "&Un"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"auto 101", "code fen"}));
    EXPECT_EQ(m_pclObjetPendant, static_cast<CFenCommun*>(m_pclSaisie));
    // Through the control's own opening, then dismissed: nothing is left
    // for a later choice in another menu.
    EXPECT_TRUE(ChoisitDansMenuSaisie(""));
    EXPECT_EQ(m_pclFen->pclPrendChampMenuContextuel(), nullptr);
}

// An edit control with the focus that refuses to let it go cancels the
// option; one that accepts enters again with cause 7 once it ran.
TEST_F(MenuFenetreOuverte, TheFocusControlRefusesOrReentersWithCause7) {
    Code(m_vm);
    m_pclFen->SetChampFocusEnCours(m_pclSaisie);
    ASSERT_EQ(m_pclFen->pclGetChampFocus(), m_pclSaisie);
    struct SCas {
        bool bAccepte;
        std::vector<std::string> attendu;
    } const cas[] = {
        {false, {"auto 101", "sortie"}},
        {true, {"auto 101", "sortie", "code fen", "entree 7"}},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.bAccepte);
        m_pclSaisie->bAccepteSortie = c.bAccepte;
        m_journal.clear();
        EXPECT_TRUE(ChoisitDansMenuSaisie("&Un"));
        EXPECT_EQ(m_journal, c.attendu);
    }
}

// The window's own context menu runs on the window: its opening clears a
// control left recorded by an earlier one.
TEST_F(MenuFenetreOuverte, TheWindowsOwnMenuRunsOnTheWindow) {
    Code(m_vm);
    m_pclOptionEnCours = pclUn();
    m_pclFen->xSet_PropMenuContextuel(kvvaleursessai::Texte(L"MENU_Ctx"), nullptr);
    ASSERT_STREQ(m_pclFen->sGetMenuContextuel().pszGet(), L"MENU_Ctx");
    m_pclFen->SetChampMenuContextuel(m_pclSaisie);
    EXPECT_TRUE(Choisit([this] { EXPECT_TRUE(m_pclFen->bOuvertureMenuContextuel(10, 10, 0)); }, "&Un"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"code fen"}));
    EXPECT_EQ(m_pclObjetPendant, static_cast<CFenCommun*>(m_pclFen));
}

// Read with the window (mode 1), the option runs in the window's context
// even when the contextual control's own context has its code. Shown as
// the control's menu, the window's menu is attached as a context menu of
// the control (mode 3) and the option runs in the control's context.
TEST_F(MenuFenetreOuverte, CodeContextOfAWindowMenuAsReadAndOnceShownForAControl) {
    Code(m_vm);
    Code(m_vmChamp);
    m_pclSaisie->piVMPropre = &m_vmChamp;
    m_pclOptionEnCours = pclUn();
    // Opened as the language opens a given menu: the menu keeps its mode.
    EXPECT_TRUE(Choisit(
        [this] {
            m_pclSaisie->_vSetChampContextuel();
            m_pclMenu->TrackPopupMenuKV(m_pclSaisie, 10, 10);
        },
        "&Un"));
    EXPECT_EQ(pclUn()->nGetMode(), COptionMenu::MODE_LECTURE);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"auto 101", "code fen"}));

    m_journal.clear();
    m_pclSaisie->rsReglage() = L"MENU_Ctx";
    EXPECT_TRUE(ChoisitDansMenuSaisie("&Un"));
    EXPECT_EQ(m_pclMenu->nGetMode(), COptionMenu::MODE_MIROIR);
    EXPECT_EQ(pclUn()->nGetMode(), COptionMenu::MODE_MIROIR);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"auto 101", "code champ"}));
    EXPECT_EQ(m_pclObjetPendant, static_cast<CFenCommun*>(m_pclSaisie));
}

// A control inside an internal window finds the menus that internal window
// brought to the host before the host's own of the same name.
TEST_F(MenuFenetreOuverte, AControlInAnInternalWindowFindsTheMenusItBroughtFirst) {
    auto* pclFI = new CChampFenetreInterne;
    pclFI->SetName(L"FI_Menus");
    PlaceChamp(pclFI, 10, 40, 200, 100);
    m_pclFen->vAddChampEx(pclFI, 4);
    pclFI->nRelease();
    auto* pclDedans = new CSaisieMenu(&m_journal);
    pclDedans->SetName(L"SAI_Dedans");
    PlaceChamp(pclDedans, 0, 0, 80, 20);
    pclFI->vAddChampEx(pclDedans, 4);
    pclDedans->nRelease();
    auto* pclApporte = new CMenu(nullptr, L"", 1);
    pclApporte->SetName(L"MENU_Ctx");
    m_pclFen->AjouteMenuContextuel(pclApporte);
    pclApporte->vSetFenInterneSource(pclFI);
    ASSERT_TRUE(pclDedans->bDansFenetreInterne(0, nullptr));
    EXPECT_EQ(pclDedans->pclGetMenuContextuelFromName(L"MENU_Ctx"), pclApporte);
    EXPECT_EQ(pclDedans->pclGetMenuContextuelFromName(L"+MENU_Ctx"), pclApporte);
    EXPECT_EQ(m_pclSaisie->pclGetMenuContextuelFromName(L"MENU_Ctx"), m_pclMenu);
    // A name only the host has is found from inside too.
    m_pclMenu->SetName(L"MENU_Hote");
    EXPECT_EQ(pclDedans->pclGetMenuContextuelFromName(L"MENU_Hote"), m_pclMenu);
    EXPECT_EQ(pclDedans->pclGetMenuContextuelFromName(L"MENU_Absent"), nullptr);
}

// The Office XP look of a context menu: the main menu's when the window has
// one, else on; off without a window. A new popup takes it.
TEST_F(MenuFenetreOuverte, TheOfficeXPLookFollowsTheMainMenu) {
    EXPECT_TRUE(m_pclSaisie->vbMenuContextuelAuLookOfficeXP());
    auto* pclPrincipal = new CMenu(nullptr, L"", 0);
    m_pclFen->SetMenuPrincipal(pclPrincipal);
    EXPECT_TRUE(m_pclSaisie->vbMenuContextuelAuLookOfficeXP());  // an empty main menu is none
    pclPrincipal->AjouteOption(L"&Fichier", 1, 100, 0);
    for (int bXP : {0, 1}) {
        SCOPED_TRACE(bXP);
        pclPrincipal->clGetStyle().SetStyleXPDirect(bXP);
        EXPECT_EQ(m_pclSaisie->vbMenuContextuelAuLookOfficeXP(), bXP != 0);
        EXPECT_EQ(m_pclFen->vbMenuContextuelAuLookOfficeXP(), bXP != 0);
        CMenu* pclPopup = m_pclSaisie->_pclCreateMenuPopup();
        EXPECT_EQ(pclPopup->clGetStyle().bGetStyleXP(), bXP);
        pclPopup->vRelease();
    }
    auto* pclSeul = new CSaisieMenu(&m_journal);
    EXPECT_FALSE(pclSeul->vbMenuContextuelAuLookOfficeXP());
    pclSeul->nRelease();
}

// The window reader attaches the menus it reads as read with the window.
TEST(MenuFenetreLue, TheReaderAttachesItsMenusInMode1) {
    CCreationEssai clCreation;
    std::ifstream f(std::string(KV_MENUS_PATH) + "/FEN_Menus.kvw", std::ios::binary);
    ASSERT_TRUE(f.good());
    const std::vector<uint8_t> v{std::istreambuf_iterator<char>(f), {}};
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    auto* pclFen = new CFenPrincipale();
    pclFen->_vDeserializeFen(b, COptionsDeserializeObj{});
    ASSERT_EQ(pclFen->nGetNbMenuContextuel(), 1);
    CMenu* pclMenu = pclFen->pclGetMenuContextuel(0);
    ASSERT_EQ(pclMenu->nGetNbOption(), 1);
    for (COptionMenu* pcl : {static_cast<COptionMenu*>(pclMenu), pclMenu->pclGetOption(0)}) {
        EXPECT_EQ(pcl->nGetMode(), COptionMenu::MODE_LECTURE);
        EXPECT_EQ(pcl->pclGetFenPrincipale(), pclFen);
    }
    ASSERT_NE(pclFen->pclGetMenuPrincipal(), nullptr);
    EXPECT_EQ(pclFen->pclGetMenuPrincipal()->nGetMode(), COptionMenu::MODE_LECTURE);
    pclFen->nRelease();
}

}  // namespace test_menu_fenetre_ouverte
