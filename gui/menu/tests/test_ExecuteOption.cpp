// Running a menu option: greyed and hidden options, the contextual
// control's automatic options, the procedure attached at run time, the
// focus hand-over and re-entry, the menu handler of an option without code,
// and code that closes the window the menu was opened on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/menu/tests/ObjetMenuEssai.h"
#include "host/services/HostTestFactory.h"
#include "host/services/HostVM.h"

namespace {

constexpr uint64_t kIdentiteOption = 0x550000000012ull;
constexpr uint16_t kIdOption = 12;

// A window or a control as the option sees it: its window, whether it
// lives, its answers to the focus hand-over and to automatic options.
class CObjetMenuEssai : public kvmenuessai::CReponsesMenuEssai<kvessai::CFenCommunQTEssai> {
public:
    CObjetMenuEssai(int nType, CFenPrincipale* pclFen, std::vector<std::string>* pJournal, int* pnDetruits)
        : CReponsesMenuEssai(pJournal, nType, pnDetruits), m_pclFen(pclFen) {}
    bool bEnVie = true;

    CFenPrincipale* pclGetFenPrincipale() override { return m_pclFen; }
    bool bVivant() override { return bEnVie; }
    void vOnPreExecActionOptionMenu() override { m_pJournal->push_back("preexec"); }

private:
    CFenPrincipale* m_pclFen;
};

// The window, its context and its controls for the option.
class CFenetresMenuEssai final : public IFenetresExe {
public:
    CObjetMenuEssai* pclFenetre = nullptr;
    IVM* piVM = nullptr;
    CObjetAPCodeOBJ* pclGetObjet(CFenPrincipale*) override { return pclFenetre; }
    bool bVivant(CFenPrincipale*) override { return pclFenetre && pclFenetre->bEnVie; }
    IVM* piGetVM(CFenPrincipale*) override { return pclFenetre ? piVM : nullptr; }
};

CFenCommun* gpclChampContextuel = nullptr;
CFenCommun* gpclChampFocus = nullptr;
const COptionMenu::STCrochetsExecution gstCrochets = {
    [](CFenPrincipale*) {
        CFenCommun* pcl = gpclChampContextuel;
        gpclChampContextuel = nullptr;
        return pcl;
    },
    [](CFenPrincipale*) { return gpclChampFocus; },
    [](CFenPrincipale*) { return false; },
    nullptr,
};

class ExecuteOption : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        kvessai::CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->SetTestFactory(&m_factory);
        m_pclFenetre = new CObjetMenuEssai(1, pclFen(), &m_journal, &m_nFenetresDetruites);
        m_fenetres.pclFenetre = m_pclFenetre;
        m_fenetres.piVM = &m_vm;
        m_piFenetresAvant = &CExe::s_Fenetres();
        CExe::s_SetFenetres(&m_fenetres);
        m_pstCrochetsAvant = COptionMenu::s_pstGetCrochetsExecution();
        COptionMenu::s_SetCrochetsExecution(&gstCrochets);
        m_pclOption = new COptionMenu(nullptr, L"&Ouvrir");
        m_pclOption->SetID(kIdOption);
        m_pclOption->SetName(L"OPT_OUVRIR");
        m_pclOption->SetQWID(kIdentiteOption);
        m_pclOption->vSetFenPrincipale(pclFen(), COptionMenu::MODE_LECTURE);
        gpclExe->SetFenActive(pclFen());
    }
    void TearDown() override {
        gpclExe->SetFenActive(nullptr);
        m_pclOption->vRelease();
        if (m_pclFenetre) m_pclFenetre->nRelease();
        gpclChampContextuel = gpclChampFocus = nullptr;
        COptionMenu::s_SetCrochetsExecution(m_pstCrochetsAvant);
        CExe::s_SetFenetres(m_piFenetresAvant);
        OBJ_LibereExe();
        kvessai::CQtEssai::TearDown();
    }
    CFenPrincipale* pclFen() { return reinterpret_cast<CFenPrincipale*>(&m_nJetonFenetre); }
    // The option's selection code: counts its runs and records the object
    // the option runs on.
    void CodeOption(uint32_t nAction = 0, std::function<void()> fPlus = nullptr) {
        m_vm.EnregistreCodeIdentite(
            kIdentiteOption, COptionMenu::nEVE_SELECTION,
            [this, fPlus](kvhost::CHostExecutionCode&) {
                ++m_nCodes;
                m_pclObjetPendant = m_pclOption->pclGetObjetExecution();
                m_journal.push_back("code");
                if (fPlus) fPlus();
                return 1;
            },
            nAction);
    }
    std::vector<std::string> Appels(const char* pszOperation) {
        std::vector<std::string> out;
        for (const std::string& s : m_vm.Journal())
            if (s.find(pszOperation) != std::string::npos) out.push_back(s);
        return out;
    }

    // The windows' own answers, given back for the tests that open windows.
    const COptionMenu::STCrochetsExecution* m_pstCrochetsAvant = nullptr;
    IFenetresExe* m_piFenetresAvant = nullptr;
    int m_nJetonFenetre = 0;
    kvhost::CHostVM m_vm;
    kvhost::CHostTestFactory m_factory;
    CFenetresMenuEssai m_fenetres;
    std::vector<std::string> m_journal;
    int m_nFenetresDetruites = 0;
    CObjetMenuEssai* m_pclFenetre = nullptr;  // the test's reference
    COptionMenu* m_pclOption = nullptr;
    int m_nCodes = 0;
    CFenCommun* m_pclObjetPendant = nullptr;
};

TEST_F(ExecuteOption, GreyedOrHiddenOptionsRunNothing) {
    CodeOption();
    struct Cas {
        const char* pszNom;
        int32_t nEtat;
        int32_t bVisible;
        int nRetour;
        int nCodes;
    } const cas[] = {
        {"active", COptionMenu::ETAT_ACTIF, 1, 0, 1},
        {"greyed", COptionMenu::ETAT_GRISE, 1, 1, 0},
        {"hidden", COptionMenu::ETAT_ACTIF, 0, 0, 0},
        {"greyed and hidden", COptionMenu::ETAT_GRISE, 0, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        m_nCodes = 0;
        m_factory.Efface();
        m_pclOption->SetState(c.nEtat);
        m_pclOption->SetVisible(c.bVisible);
        EXPECT_EQ(m_pclOption->ExecuteOption(), c.nRetour);
        EXPECT_EQ(m_nCodes, c.nCodes);
        // The test player hears of the option only when it runs (once when
        // chosen, once when its code starts).
        EXPECT_EQ(m_factory.Notices().size(), c.nCodes ? 2u : 0u);
    }
    // Without a window nothing happens at all.
    m_pclOption->SetState(COptionMenu::ETAT_ACTIF);
    m_pclOption->SetVisible(1);
    m_pclOption->vSetFenPrincipale(nullptr, 0);
    m_nCodes = 0;
    EXPECT_EQ(m_pclOption->ExecuteOption(), 0);
    EXPECT_EQ(m_nCodes, 0);
}

TEST_F(ExecuteOption, TheContextualControlHandlesItsAutomaticOptionsAndIsTheExecutingObjectOtherwise) {
    CodeOption();
    int nChampsDetruits = 0;
    auto* pclChamp = new CObjetMenuEssai(2, pclFen(), &m_journal, &nChampsDetruits);
    // The control recognises the option: its code does not run, the
    // window's contextual control is taken.
    pclChamp->nIdAuto = kIdOption;
    gpclChampContextuel = pclChamp;
    EXPECT_EQ(m_pclOption->ExecuteOption(), 1);
    EXPECT_EQ(gpclChampContextuel, nullptr);
    EXPECT_EQ(m_nCodes, 0);
    EXPECT_TRUE(m_factory.Notices().empty());
    // Another option of its menu: the code runs on the control, which the
    // option keeps for the run only.
    pclChamp->nIdAuto = -1;
    gpclChampContextuel = pclChamp;
    m_journal.clear();
    EXPECT_EQ(m_pclOption->ExecuteOption(), 0);
    EXPECT_EQ(m_nCodes, 1);
    EXPECT_EQ(m_pclObjetPendant, pclChamp);
    EXPECT_EQ(m_pclOption->pclGetObjetExecution(), nullptr);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"auto 12", "preexec", "code"}));
    // Without a contextual control the window is the executing object.
    m_pclOption->ExecuteOption();
    EXPECT_EQ(m_pclObjetPendant, m_pclFenetre);
    EXPECT_EQ(pclChamp->nGetRefFen(), 1);
    pclChamp->nRelease();
    EXPECT_EQ(nChampsDetruits, 1);
    EXPECT_EQ(m_vm.nGetNbPrises(), 0);
}

TEST_F(ExecuteOption, ARunTimeProcedureGetsTheOptionAndItsParameterAndNoCompiledCodeRuns) {
    CodeOption();
    std::vector<kvhost::CHostParametre> recus;
    int nAppels = 0;
    m_vm.EnregistreProcedure(L"PROC_MENU", [&](const std::vector<kvhost::CHostParametre>& params, CAny*) {
        recus = params;
        ++nAppels;
        return 1;
    });
    IAppelMethode* piProc = m_vm.piTrouveProcedure(L"PROC_MENU", nullptr, nullptr);
    ASSERT_NE(piProc, nullptr);
    m_pclOption->SetMethodeDynamique(piProc);
    piProc->nRelease();  // the option holds its own reference
    {
        CAny clParam;
        clParam.SetValueFromUNICODE_CP(0, L"valeur");
        m_pclOption->SetParamMethodeDynamique(&clParam);
    }  // the option keeps its own copy
    ASSERT_NE(m_pclOption->pclGetParamMethodeDynamique(), nullptr);

    EXPECT_EQ(m_pclOption->ExecuteOption(), 0);
    EXPECT_EQ(m_nCodes, 0);
    ASSERT_EQ(nAppels, 1);
    ASSERT_EQ(recus.size(), 2u);
    void* piInterface = m_pclOption->PIGetInterface();
    IObjetAPCode* piOption = dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(piInterface));
    static_cast<CIObjetAPCodeOBJ*>(piInterface)->vRelease();
    EXPECT_EQ(recus[0].eGenre, kvhost::CHostParametre::CHAMP);
    EXPECT_EQ(recus[0].p, piOption);
    EXPECT_EQ(recus[1].eGenre, kvhost::CHostParametre::ANY);
    EXPECT_EQ(recus[1].p, m_pclOption->pclGetParamMethodeDynamique());
    EXPECT_EQ(recus[1].nEntier, m_pclOption->pclGetParamMethodeDynamique()->wGetType());
    EXPECT_EQ(m_vm.nGetNbPrises(), 0);

    // A copy of the option takes the procedure and a copy of the parameter;
    // without parameter only the option is passed.
    COptionMenu* pclCopie = new COptionMenu(nullptr, L"Copie");
    pclCopie->vSetFenPrincipale(pclFen(), COptionMenu::MODE_LECTURE);
    m_pclOption->vCopieTo_MethodeDynamique(pclCopie);
    EXPECT_EQ(pclCopie->piGetMethodeDynamique(), m_pclOption->piGetMethodeDynamique());
    ASSERT_NE(pclCopie->pclGetParamMethodeDynamique(), nullptr);
    EXPECT_NE(pclCopie->pclGetParamMethodeDynamique(), m_pclOption->pclGetParamMethodeDynamique());
    pclCopie->SetParamMethodeDynamique(nullptr);
    pclCopie->ExecuteOption();
    EXPECT_EQ(nAppels, 2);
    EXPECT_EQ(recus.size(), 1u);
    pclCopie->vRelease();
    // A menu passes its entries' procedures to the entries of a menu of the
    // same size, at the same index; not to a menu of another size.
    CMenu* pclSource = new CMenu(nullptr, L"Source", 1);
    COptionMenu* pclEntree = pclSource->AjouteOption(L"A", 1, 100, 0);
    pclSource->AjouteOption(L"B", 2, 100, 0);
    pclEntree->SetMethodeDynamique(m_pclOption->piGetMethodeDynamique());
    CMenu* pclMeme = new CMenu(nullptr, L"Meme", 1);
    pclMeme->AjouteOption(L"A", 1, 100, 0);
    pclMeme->AjouteOption(L"B", 2, 100, 0);
    CMenu* pclAutre = new CMenu(nullptr, L"Autre", 1);
    pclAutre->AjouteOption(L"A", 1, 100, 0);
    pclSource->vCopieTo_MethodeDynamique(pclMeme);
    pclSource->vCopieTo_MethodeDynamique(pclAutre);
    EXPECT_EQ(pclMeme->pclGetOption(0)->piGetMethodeDynamique(), m_pclOption->piGetMethodeDynamique());
    EXPECT_EQ(pclMeme->pclGetOption(1)->piGetMethodeDynamique(), nullptr);
    EXPECT_EQ(pclAutre->pclGetOption(0)->piGetMethodeDynamique(), nullptr);
    for (CMenu* pcl : {pclSource, pclMeme, pclAutre}) pcl->vRelease();
    // Detached: the compiled code runs again.
    m_pclOption->SetMethodeDynamique(nullptr);
    m_pclOption->ExecuteOption();
    EXPECT_EQ(m_nCodes, 1);
    EXPECT_EQ(nAppels, 2);
}

TEST_F(ExecuteOption, TheFocusControlMustLetTheFocusGoAndReentersWithCause7) {
    int nDetruits = 0;
    auto* pclSaisie = new CObjetMenuEssai(2, pclFen(), &m_journal, &nDetruits);
    gpclChampFocus = pclSaisie;
    struct Cas {
        const char* pszNom;
        bool bAccepte;
        uint32_t nAction;
        std::vector<std::string> attendu;
    } const cas[] = {
        {"refuses", false, 0, {"sortie"}},
        {"accepts", true, 0, {"sortie", "preexec", "code", "entree 7"}},
        // Focus-free predefined actions leave the focus control alone.
        {"action 9", false, 9, {"preexec", "code"}},
        {"action 11", false, 11, {"preexec", "code"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CodeOption(c.nAction);
        pclSaisie->bAccepteSortie = c.bAccepte;
        m_journal.clear();
        m_pclOption->ExecuteOption();
        EXPECT_EQ(m_journal, c.attendu);
    }
    // Another window became active meanwhile: no re-entry.
    CodeOption(0, [] { gpclExe->SetFenActive(nullptr); });
    pclSaisie->bAccepteSortie = true;
    m_journal.clear();
    m_pclOption->ExecuteOption();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"sortie", "preexec", "code"}));
    gpclChampFocus = nullptr;
    pclSaisie->nRelease();
    EXPECT_EQ(nDetruits, 1);
}

TEST_F(ExecuteOption, AnOptionWithoutCodeCallsTheMenuHandler) {
    // Reached through its access letters: "O" (no menu above it here).
    m_vm.EffaceJournal();
    m_pclOption->ExecuteOption();
    const auto appels = Appels("bExecuteGestionnaireMenu");
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_NE(appels[0].find("(*M*, O, 12)"), std::string::npos) << appels[0];
    EXPECT_EQ(m_vm.nGetNbPrises(), 0);
    // With code of its own, no handler.
    CodeOption();
    m_vm.EffaceJournal();
    m_pclOption->ExecuteOption();
    EXPECT_TRUE(Appels("bExecuteGestionnaireMenu").empty());
}

TEST_F(ExecuteOption, CodeClosingTheWindowEndsWithoutTouchingIt) {
    int nDetruits = 0;
    auto* pclSaisie = new CObjetMenuEssai(2, pclFen(), &m_journal, &nDetruits);
    gpclChampFocus = pclSaisie;
    // The code closes the window: it is no longer alive and the last
    // reference outside the run goes.
    CodeOption(0, [this] {
        gpclExe->SetFenActive(nullptr);
        CObjetMenuEssai* pcl = m_pclFenetre;
        m_pclFenetre = nullptr;
        m_fenetres.pclFenetre = nullptr;
        pcl->bEnVie = false;
        pcl->nRelease();
    });
    m_vm.EffaceJournal();
    m_journal.clear();
    m_pclOption->ExecuteOption();
    // No menu handler, no re-entry of the focus control; the window is
    // gone once the run let it go, and the option keeps nothing.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"sortie", "preexec", "code"}));
    EXPECT_TRUE(Appels("bExecuteGestionnaireMenu").empty());
    EXPECT_EQ(m_nFenetresDetruites, 1);
    EXPECT_EQ(m_pclOption->pclGetObjetExecution(), nullptr);
    EXPECT_EQ(m_vm.nGetNbPrises(), 0);
    gpclChampFocus = nullptr;
    pclSaisie->nRelease();
}

TEST_F(ExecuteOption, AContextMenuOptionRunsInTheContextualObjectsContextWhenItHasTheCode) {
    constexpr uint64_t kIdentiteCopier = 0x550000000020ull;
    kvhost::CHostVM vmChamp("champ");
    auto* pclChamp = new CObjetMenuEssai(2, pclFen(), &m_journal, nullptr);
    pclChamp->piVMPropre = &vmChamp;
    gpclExe->SetChampContextuelExe(L"SAI", pclChamp);
    struct Cas {
        const char* pszNom;
        int nMode;
        bool bCodeDansChamp;
        const char* pszAttendu;  // the context that ran the code
    } const cas[] = {
        {"language option, code in the control's context", COptionMenu::MODE_LANGAGE, true, "champ"},
        {"language option, no code there", COptionMenu::MODE_LANGAGE, false, "vm"},
        // Read with its window, which takes its code from no source: the
        // window's context.
        {"option read with the window", COptionMenu::MODE_LECTURE, true, "vm"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CMenu* pclMenu = new CMenu(nullptr, L"Contexte", 1);
        COptionMenu* pclCopier = pclMenu->AjouteOption(L"&Copier", 20, 100, 0);
        ASSERT_NE(pclCopier, nullptr);
        ASSERT_TRUE(pclCopier->bDansMenuContextuel());
        pclCopier->SetQWID(kIdentiteCopier);
        pclCopier->vSetFenPrincipale(pclFen(), c.nMode);
        std::vector<std::string> ran;
        const auto code = [&](kvhost::CHostExecutionCode& x) {
            ran.push_back(x.pVM == &vmChamp ? "champ" : x.pVM == &m_vm ? "vm" : "?");
            return 1;
        };
        m_vm.EnregistreCodeIdentite(kIdentiteCopier, COptionMenu::nEVE_SELECTION, code);
        vmChamp.EffaceCodes();
        if (c.bCodeDansChamp) vmChamp.EnregistreCodeIdentite(kIdentiteCopier, COptionMenu::nEVE_SELECTION, code);
        pclCopier->ExecuteOption();
        EXPECT_EQ(ran, (std::vector<std::string>{c.pszAttendu}));
        EXPECT_EQ(m_vm.nGetNbPrises() + vmChamp.nGetNbPrises(), 0);
        pclMenu->vRelease();
    }
    gpclExe->SetChampContextuelExe(nullptr, nullptr);
    pclChamp->nRelease();
}

}  // namespace
