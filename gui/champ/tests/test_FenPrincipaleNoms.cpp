// The main window's names: comparison in the standard form, the alias, the
// lookup of a named object (controls, menus, the window itself) and the
// recognition of the windows the product supplies by their reserved names.
#include <gtest/gtest.h>

#include <string>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/menu/Menu.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/valeurs/tests/ValeursEssai.h"

using namespace kvchampessai;

namespace {

// googletest builds a fresh fixture for each TEST_F, so an alias, menu or control set in one test
// doesn't reach the next. Inside one test the changes to m_fen add up, and a table row has to set
// again what it depends on.
class NomsFenetre : public ::testing::Test {
protected:
    void SetUp() override { m_fen.SetName(L"FEN_Saisie"); }
    // The container is given the control before nRelease drops the reference from its creation;
    // the other order would leave nothing holding it. The pointer returned is therefore borrowed,
    // good only while the container keeps the control.
    CChampEssai* pclAjoute(CConteneurChamp& c, CChampEssai* pcl, const wchar_t* pszNom) {
        pcl->bSansWidget = true;
        pcl->SetName(pszNom);
        c.vAddChampEx(pcl, 4);  // 4: also in the table of the whole tree
        pcl->nRelease();
        return pcl;
    }
    bool bRepond(const wchar_t* psz) { return m_fen.vbIsNamedStandard(CNomStandardPile(psz)); }
    // The result is compared by address, so a test can tell the window from a menu that bears the
    // same name.
    CObjetAPCodeOBJ* pclCherche(const wchar_t* psz, int nGenre) {
        return m_fen.vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(psz), nGenre);
    }
    CFenPrincipaleEssai m_fen;
};

// The name stays FEN_Saisie through the whole table and only the alias changes, so the FEN_Copie
// rows show that an alias adds a second name and doesn't replace the first.
TEST_F(NomsFenetre, NameAndAliasBothAnswerInStandardForm) {
    struct Cas {
        const wchar_t* pszAlias;  // null: none set
        const wchar_t* pszNom;
        bool bRepond;
        const wchar_t* pszAliasStocke;
    };
    // The dot is converted when the alias is stored, not when a name is asked: SetAlias("A.B")
    // keeps "A_B", which "a_b" matches once standardised, while asking "A.B" keeps its dot and
    // fails.
    const Cas cas[] = {
        {nullptr, L"FEN_SAISIE", true, L""},
        {nullptr, L"fen_saisie", true, L""},
        {nullptr, L"FEN_Saisi", false, L""},
        {nullptr, L"", false, L""},
        {L"FEN_Copie", L"fen_copie", true, L"FEN_Copie"},
        {L"FEN_Copie", L"FEN_Saisie", true, L"FEN_Copie"},
        // A dot between two letters is stored and matched as '_'.
        {L"A.B", L"A_B", true, L"A_B"},
        {L"A.B", L"a_b", true, L"A_B"},
        {L"A.B", L"A.B", false, L"A_B"},
        // An empty alias matches nothing, not even the empty name.
        {L"", L"", false, L""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.pszAlias ? "alias" : "no alias") << " / " << c.pszNom);
        m_fen.SetAlias(c.pszAlias);
        EXPECT_EQ(bRepond(c.pszNom), c.bRepond);
        EXPECT_EQ(std::wstring(m_fen.clGetAlias().pszGet()), c.pszAliasStocke);
    }
    // bIsNamedStandard takes a text already in the standard form, exactly.
    EXPECT_TRUE(m_fen.bIsNamedStandard(CNomStandardPile(L"fen_saisie").pszGetNomStandard()));
    // The caller must do the conversion: the same letters passed raw are refused, although they
    // matched one line above after going through CNomStandardPile. Null answers false.
    EXPECT_FALSE(m_fen.bIsNamedStandard(L"fen_saisie"));
    EXPECT_FALSE(m_fen.bIsNamedStandard(nullptr));
    // bIsAliasStandard looks at the alias alone, so the window's own name is refused here, whereas
    // vbIsNamedStandard accepts either.
    m_fen.SetAlias(L"X");
    EXPECT_FALSE(m_fen.bIsAliasStandard(CNomStandardPile(L"FEN_Saisie")));
    EXPECT_TRUE(m_fen.bIsAliasStandard(CNomStandardPile(L"x")));
}

TEST_F(NomsFenetre, AliasPropertyClearsTheAutomaticFlagOnlyOnChange) {
    m_fen.SetAlias(L"A.B");
    // Set after the alias, so that the test doesn't depend on what SetAlias itself does to the
    // flag.
    m_fen.SetAliasAuto(true);
    // The same alias as stored: nothing changes.
    m_fen.xSet_PropAlias(kvvaleursessai::Texte(L"A_B"), nullptr);
    // The comparison is with the stored form: "A.B" was kept as "A_B", so assigning "A_B" is no
    // change. Comparing with the text first given would clear the flag here.
    EXPECT_TRUE(m_fen.bAliasAuto());
    m_fen.xSet_PropAlias(kvvaleursessai::Texte(L"C.D"), nullptr);
    EXPECT_FALSE(m_fen.bAliasAuto());
    // The property converts the dot as SetAlias does, so C.D is stored as C_D.
    EXPECT_EQ(std::wstring(m_fen.clGetAlias().pszGet()), L"C_D");
    m_fen.xSet_PropAlias(kvvaleursessai::Texte(L""), nullptr);
    EXPECT_TRUE(m_fen.clGetAlias().bEstVide());
}

TEST_F(NomsFenetre, LookupFindsControlsMenusAndTheWindow) {
    CChampEssai* pclSaisie = pclAjoute(m_fen, new CChampEssai(2), L"SAI_Nom");
    auto* pclSC = new CChampConteneurEssai(40);
    pclAjoute(m_fen, pclSC, L"SC");
    // Placed in the inner container and not directly in the window, so finding it from m_fen shows
    // that the lookup reaches nested controls.
    CChampEssai* pclProfond = pclAjoute(pclSC->rclConteneur(), new CChampEssai(2), L"SAI_Profond");

    auto* pclPrincipal = new CMenu(nullptr, L"", 0);
    pclPrincipal->SetName(L"FEN_Saisie");  // the main menu carries the window's name
    COptionMenu* pclFichier = pclPrincipal->AjouteOption(L"Fichier", 1, -1, 0);
    pclFichier->SetName(L"OPT_Fichier");
    // The test doesn't release the menus it hands over, here or through AjouteMenuContextuel;
    // pointers such as pclFichier stay usable for the table because the window keeps the menus.
    m_fen.SetMenuPrincipal(pclPrincipal);
    auto* pclContexte = new CMenu(nullptr, L"", 1);
    pclContexte->SetName(L"MENU_Contexte");
    COptionMenu* pclCopier = pclContexte->AjouteOption(L"Copier", 2, -1, 0);
    pclCopier->SetName(L"OPT_Copier");
    m_fen.AjouteMenuContextuel(pclContexte);
    // With this menu present, the rows that ask for the empty name prove that an empty name isn't
    // taken as a match for an unnamed menu.
    m_fen.AjouteMenuContextuel(new CMenu(nullptr, L"", 1));  // unnamed: answers to no name

    struct Cas {
        const wchar_t* pszNom;
        int nGenre;
        CObjetAPCodeOBJ* pclAttendu;
    };
    // Kind 0 finds controls, context menus and main menu options, but not the window by its own
    // name. FI_MenuHKorvanHelp is the exception: it gives the window even in kind 0, though m_fen
    // is named FEN_Saisie.
    const Cas cas[] = {
        {L"sai_nom", 0, pclSaisie},
        {L"SAI_Nom", 2, pclSaisie},
        {L"SAI_Profond", 2, pclProfond},
        {L"MENU_Contexte", 0, pclContexte},
        {L"OPT_Fichier", 0, pclFichier},
        {L"OPT_Fichier", 1, pclFichier},
        // The main menu stands for the window, never for itself.
        {L"FEN_Saisie", 1, &m_fen},
        {L"FEN_Saisie", 2, &m_fen},
        {L"FEN_Saisie", 0, nullptr},
        {L"FEN_Saisie", 4, nullptr},
        // Options of a context menu: kind 2, and any kind but 0.
        {L"OPT_Copier", 2, pclCopier},
        {L"OPT_Copier", 1, pclCopier},
        {L"OPT_Copier", 0, nullptr},
        {L"FI_MenuHKorvanHelp", 0, &m_fen},
        {L"fi_menuhkorvanhelp", 2, &m_fen},
        {L"INCONNU", 2, nullptr},
        {L"", 2, nullptr},
        {L"", 1, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nGenre << " / " << testing::PrintToString(std::wstring(c.pszNom)));
        EXPECT_EQ(pclCherche(c.pszNom, c.nGenre), c.pclAttendu);
    }
    // The alias finds the window too.
    m_fen.SetAlias(L"FEN.Bis");
    // "FEN.Bis" is stored as "FEN_Bis" and found as FEN_BIS. The alias follows the same kinds as
    // the name: accepted in 1, refused in 0.
    EXPECT_EQ(pclCherche(L"FEN_BIS", 1), &m_fen);
    EXPECT_EQ(pclCherche(L"FEN_BIS", 0), nullptr);
}

// Without a main menu of the same name, the null in kind 0 can't come from a menu hiding the
// window: the kind itself excludes it.
TEST_F(NomsFenetre, OwnNameInKindZeroFindsNothingWithoutMenus) {
    EXPECT_EQ(pclCherche(L"FEN_Saisie", 0), nullptr);
    EXPECT_EQ(pclCherche(L"FEN_Saisie", 3), &m_fen);
}

TEST_F(NomsFenetre, MenusForgetTheWindowWhenReplaced) {
    auto* pclA = new CMenu(nullptr, L"", 0);
    // Without this extra reference, replacing the menu could destroy it, and the check that
    // follows would read freed memory.
    pclA->vAddRef();  // kept by the test
    m_fen.SetMenuPrincipal(pclA);
    EXPECT_EQ(pclA->pclGetFenPrincipale(), &m_fen);
    m_fen.SetMenuPrincipal(new CMenu(nullptr, L"", 0));
    // A menu can outlive its place in the window, so its back pointer must be reset, or it would
    // go on naming a window it no longer belongs to.
    EXPECT_EQ(pclA->pclGetFenPrincipale(), nullptr);
    pclA->vRelease();
}

TEST(FenetresSpeciales, ReservedNamesAreRecognisedAndLookAlikesRefused) {
    using Test = bool (CFenPrincipale::*)() const;
    struct Cas {
        const char* pszTest;
        Test pfn;
        const wchar_t* pszNom;
        bool bAttendu;
    };
    // Whole names are compared with case ignored, not prefixes: KORVANDIALOGBOX2 and
    // FEN_GPU_LOGIN_ have one character too many, KV_AFFICHE and KORVANFAA_ stop short, and all
    // four are refused.
    const Cas cas[] = {
        {"message ou dialogue", &CFenPrincipale::bEstFenMEssageBoxOuDialogueBox, L"KORVANMessageBox", true},
        {"message ou dialogue", &CFenPrincipale::bEstFenMEssageBoxOuDialogueBox, L"KORVANQUESTIONDEFAUT", true},
        {"message ou dialogue", &CFenPrincipale::bEstFenMEssageBoxOuDialogueBox, L"KORVANMOBILEDIALOGBOX", true},
        {"message ou dialogue", &CFenPrincipale::bEstFenMEssageBoxOuDialogueBox, L"KORVANDIALOGBOX2", false},
        {"message", &CFenPrincipale::bEstFenMEssageBox, L"korvanmobilemessagebox", true},
        {"message", &CFenPrincipale::bEstFenMEssageBox, L"KORVANDIALOGBOX", false},
        {"groupware", &CFenPrincipale::bEstPremiereFenetreDuGPU, L"WIN_GPU_KM_LOGIN", true},
        {"groupware", &CFenPrincipale::bEstPremiereFenetreDuGPU, L"FEN_GPU_LOGIN", true},
        {"groupware", &CFenPrincipale::bEstPremiereFenetreDuGPU, L"FEN_GPU_LOGIN_", false},
        {"erreur", &CFenPrincipale::vbEstFenErreurKL, L"KV_DisplayException", true},
        {"erreur", &CFenPrincipale::vbEstFenErreurKL, L"KV_AFFICHEASSERTION", true},
        {"erreur", &CFenPrincipale::vbEstFenErreurKL, L"KV_AFFICHE", false},
        {"faa", &CFenPrincipale::bEstFenetreFaaConnue, L"FEN_SelecteurCouleur", true},
        {"faa", &CFenPrincipale::bEstFenetreFaaConnue, L"KORVANFAA_SELINTERLIGNE", true},
        {"faa", &CFenPrincipale::bEstFenetreFaaConnue, L"KORVANFAA_", false},
        {"faa", &CFenPrincipale::bEstFenetreFaaConnue, L"", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.pszTest << " / " << testing::PrintToString(std::wstring(c.pszNom)));
        // A new window for each row, so no name or state carries over from the previous one.
        CFenPrincipaleEssai fen;
        fen.SetName(c.pszNom);
        EXPECT_EQ((fen.*c.pfn)(), c.bAttendu);
    }
}

TEST(FenetresSpeciales, TelemetryRefusesReservedErrorAndMessageWindowsAndTheEditor) {
    struct Cas {
        const wchar_t* pszNom;
        bool bEdition;
        bool bOk;
    };
    // FEN_Client appears twice with only the edit mode changed, which isolates its effect.
    // FENASSERTS, one letter longer than the reserved FENASSERT, is accepted.
    const Cas cas[] = {
        {L"FEN_Client", false, true},      {L"FEN_Client", true, false},
        {L"FENASSERT", false, false},      {L"FEN_PopupChoixDateTlm", false, false},
        {L"KV_DISPLAYERROR", false, false}, {L"KORVANDIALOGBOX", false, false},
        {L"FENASSERTS", false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszNom)));
        CFenPrincipaleEssai fen;
        fen.SetName(c.pszNom);
        fen.SetModeEdition(c.bEdition);
        EXPECT_EQ(fen.vbTelemetrieOk(), c.bOk);
    }
}

TEST(FenetresSpeciales, GroupwareReachesChildrenThroughTheParentChain) {
    // Locals are destroyed in reverse order, so petiteFille goes before fille, and fille before
    // login: a parent outlives the windows that point to it.
    CFenPrincipaleEssai login, fille, petiteFille, autre;
    login.SetName(L"WIN_GPU_LOGIN");
    fille.SetName(L"FEN_Fille");
    fille.SetFenParente(&login);
    petiteFille.SetName(L"FEN_PetiteFille");
    petiteFille.SetFenParente(&fille);
    autre.SetName(L"FEN_Autre");
    // Neither child has a reserved name; the answer comes two steps up, from petiteFille to fille
    // to login. bEstPremiereFenetreDuGPU doesn't climb, so it stays false for the same window.
    EXPECT_TRUE(petiteFille.bEstUneFenetreDuGPU());
    EXPECT_FALSE(petiteFille.bEstPremiereFenetreDuGPU());
    EXPECT_FALSE(autre.bEstUneFenetreDuGPU());
    // The marker given at opening makes any window a first groupware window.
    autre.SetFenGPU(true);
    EXPECT_TRUE(autre.bEstPremiereFenetreDuGPU());
    // A chain that loops back ends.
    CFenPrincipaleEssai a, b;
    a.SetName(L"A");
    b.SetName(L"B");
    a.SetFenParente(&b);
    b.SetFenParente(&a);
    // Neither name is reserved, so the search goes from a to b and back to a without a match. If
    // the walk had no stop for loops, this test would hang instead of failing.
    EXPECT_FALSE(a.bEstUneFenetreDuGPU());
}

}  // namespace
