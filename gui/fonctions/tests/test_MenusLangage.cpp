// The language's menu functions over FEN_Menus (tests/menus.yaml), opened
// from the stand-in virtual machine with the window's code running: its
// main menu holds the submenu "&Fichier" (Ouvrir 2, Fermer 3, a separator 4,
// Quitter 5) and the options Edition 6 and Aide 7; its context menu
// MENU_Ctx holds Copier 10 and Coller 11.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/services/HostElementsCompiles.h"

namespace test_menus_langage {

constexpr uint32_t kSLOT = 91;

kvhost::PFNHostArgument ArgEntierMenu(int32_t n) {
    return [n](CAny* p) {
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    };
}
kvhost::PFNHostArgument ArgTexteMenu(std::wstring s) {
    return [s](CAny* p) {
        p->SetPSTRX(s.c_str());
        return 1;
    };
}

std::wstring sDe(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }
std::wstring sDe(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

class MenusLangage : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FONCTIONS_MENUS, sErreur)) << sErreur;
        m_pclFen = ChargeEtOuvre(L"FEN_Menus", nullptr, 0);
        ASSERT_NE(m_pclFen, nullptr);
        ASSERT_TRUE(m_pclFen->bVivant());
        ASSERT_NE(m_pclFen->pclGetMenuPrincipal(), nullptr);
        ASSERT_EQ(m_pclFen->nGetNbMenuContextuel(), 1);
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
        OBJ_SetObjetCodeEnCours(m_pclFen);
        m_vm.EnregistreProcedure(L"PROC_Menu", [](const std::vector<kvhost::CHostParametre>&, CAny*) { return 1; });
    }
    void AvantSuppressions() override {
        OBJ_SetObjetCodeEnCours(nullptr);
        m_clModule.ChangeContexteAppel(m_pstAvant);
        if (m_pclFen) {
            if (m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
            m_pclFen->nRelease();
        }
    }
    unsigned nErreur() { return nErreurModule(true); }
    CMenu* Principal() { return m_pclFen->pclGetMenuPrincipal(); }
    CMenu* Contextuel() { return m_pclFen->pclGetMenuContextuel(0); }
    COptionMenu* Option(const wchar_t* pszNom) {
        CNomStandardPile clNom(pszNom);
        if (COptionMenu* pcl = Principal()->pclFindOptionFromName(clNom)) return pcl;
        return Contextuel()->pclFindOptionFromName(clNom);
    }
    CMenu* Fichier() { return Option(L"OPT_Fichier")->vpclGetMenu(); }
    // The object's interface as the language hands it (no reference kept).
    static IObjetAPCode* Interface(CObjetAPCodeOBJ* pcl) {
        IObjetAPCodeOBJ* pi = pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
        if (pi) pi->vRelease();
        return static_cast<IObjetAPCode*>(static_cast<void*>(pi));
    }
    // The names of a menu's entries in order.
    static std::vector<std::wstring> Noms(CMenu* pclMenu) {
        std::vector<std::wstring> tab;
        for (int i = 0; i < pclMenu->nGetNbOption(); ++i) tab.emplace_back(pclMenu->pclGetOption(i)->pszGetName());
        return tab;
    }
    // The texts of the Qt actions of a menu's popup, else of its bar.
    static std::vector<std::wstring> Actions(CMenu* pclMenu) {
        std::vector<std::wstring> tab;
        QWidget* p = pclMenu->pclGetMenuQT()->pGetQMenu();
        if (!p) p = pclMenu->pclGetMenuQT()->pGetQMenuBar();
        if (!p) return tab;
        for (QAction* a : p->actions()) tab.push_back(a->isSeparator() ? L"-" : a->text().toStdWString());
        return tab;
    }
    // The submenu's popup as its action in the menu bar holds it.
    static QMenu* SousMenuQT(CMenu* pclSous) { return pclSous->pclGetMenuQT()->pGetQMenu(); }

    CFenPrincipale* m_pclFen = nullptr;
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, kSLOT, nullptr};
    STKLAppel* m_pstAvant = nullptr;
};

// ---------------------------------------------------------------------------
// Options by window and ID or access-letter path

// The state read by ID or path: 0, 1 or 4 for a visible option, 2 for an
// invisible one whatever its stored state, 0 when not found with the
// lookup's error (10001 window, 10002 ID, 10073 path).
TEST_F(MenusLangage, EtatParIDEtParChemin) {
    EXPECT_EQ(m_clModule.MenuEtat(2), 0);
    m_clModule.MenuSelectMoins(2);
    EXPECT_EQ(m_clModule.MenuEtat(2), 4);
    EXPECT_EQ(m_clModule.MenuEtat(CXYString<wchar_t>(L"FEN_Menus"), 2), 4);
    EXPECT_EQ(m_clModule.MenuEtat(L"FO"), 4);  // Fichier, then Ouvrir
    m_clModule.MenuInvisible(2);
    EXPECT_EQ(Option(L"OPT_Ouvrir")->nGetEtat(), 4);
    EXPECT_EQ(m_clModule.MenuEtat(2), 2);
    // Greying again shows it: the state setter takes the visible bit.
    m_clModule.MenuSelectPlus(L"FO");
    EXPECT_EQ(m_clModule.MenuEtat(2), 0);
    EXPECT_TRUE(Option(L"OPT_Ouvrir")->nGetVisible());
    EXPECT_EQ(nErreur(), 0u);

    struct SCas {
        const char* pszCas;
        std::function<int()> fn;
        unsigned nErreur;
        int nNiveau;
    };
    const SCas cas[] = {
        {"unknown ID", [&] { return m_clModule.MenuEtat(99); }, 10002, 3},
        {"ID 0", [&] { return m_clModule.MenuEtat(CXYString<wchar_t>(L""), 0); }, 10002, 2},
        {"window not open", [&] { return m_clModule.MenuEtat(CXYString<wchar_t>(L"FEN_Absente"), 2); }, 10001, 3},
        {"path not found", [&] { return m_clModule.MenuEtat(L"FZ"); }, 10073, 3},
        {"check mark not found", [&] { return m_clModule.MenuMarquage(98); }, 10002, 3},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        EXPECT_EQ(c.fn(), 0);
        EXPECT_EQ(static_cast<int>(m_clModule.pclGetError()->eGetErrorLevel()), c.nNiveau);
        EXPECT_EQ(nErreur(), c.nErreur);
    }
    // Bit 0 of the error-handling mode makes an option not found non-fatal.
    m_vm.SetModeGestionErreur(1);
    EXPECT_EQ(m_clModule.MenuEtat(99), 0);
    EXPECT_EQ(static_cast<int>(m_clModule.pclGetError()->eGetErrorLevel()), 2);
    EXPECT_EQ(nErreur(), 10002u);
    m_vm.SetModeGestionErreur(0);
}

// Greying, hiding and the check mark reach the option's Qt entry.
TEST_F(MenusLangage, EtatEtMarqueDansQt) {
    QMenu* pMenu = SousMenuQT(Fichier());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(Actions(Fichier()), (std::vector<std::wstring>{L"&Ouvrir", L"Fe&rmer", L"-", L"&Quitter"}));
    m_clModule.MenuSelectMoins(CXYString<wchar_t>(L"FEN_Menus"), 3);
    EXPECT_FALSE(pMenu->actions()[1]->isEnabled());
    m_clModule.MenuMarque(L"FQ");
    EXPECT_EQ(m_clModule.MenuMarquage(5), 1);
    EXPECT_TRUE(pMenu->actions()[3]->isChecked());
    m_clModule.MenuDemarque(5);
    EXPECT_EQ(m_clModule.MenuMarquage(L"FQ"), 0);
    m_clModule.MenuInvisible(CXYString<wchar_t>(L"FEN_Menus"), L"FR");
    EXPECT_EQ(Actions(Fichier()), (std::vector<std::wstring>{L"&Ouvrir", L"-", L"&Quitter"}));
    m_clModule.MenuSelectPlus(3);
    EXPECT_EQ(Actions(Fichier()), (std::vector<std::wstring>{L"&Ouvrir", L"Fe&rmer", L"-", L"&Quitter"}));
    EXPECT_TRUE(pMenu->actions()[1]->isEnabled());
    EXPECT_EQ(nErreur(), 0u);
}

// An ID beyond 16 bits designates no option: it does not wrap onto a small
// one (65538 is not 2, 65536 is not the main menu's 0, -1 is not 65535).
TEST_F(MenusLangage, IDHorsSeizeBitsIntrouvable) {
    for (int nID : {65538, 65536, -1, -65534}) {
        SCOPED_TRACE(nID);
        m_clModule.MenuInvisible(nID);
        EXPECT_EQ(nErreur(), 10002u);
        EXPECT_EQ(m_clModule.MenuEtat(nID), 0);
        EXPECT_EQ(nErreur(), 10002u);
    }
    EXPECT_TRUE(Option(L"OPT_Ouvrir")->nGetVisible());
    EXPECT_TRUE(Principal()->nGetVisible());
    // Nor as a further ID.
    m_vm.SetArguments(kSLOT, {ArgEntierMenu(3), ArgEntierMenu(65538)});
    m_clModule.MenuSelectMoins(3);
    EXPECT_EQ(nErreur(), 10002u);
    EXPECT_EQ(m_clModule.MenuEtat(2), 0);
    m_vm.SetArguments(kSLOT, {});
}

// Further IDs come from the call's arguments after the first: each is
// greyed; a text among them raises 10054 with its position and stops,
// those before it greyed; an ID 0 first, without window, is skipped.
TEST_F(MenusLangage, SelectMoinsAvecIDsSuivants) {
    m_vm.SetArguments(kSLOT, {ArgEntierMenu(2), ArgEntierMenu(3), ArgEntierMenu(5)});
    m_clModule.MenuSelectMoins(2);
    EXPECT_EQ(nErreur(), 0u);
    for (int nID : {2, 3, 5}) EXPECT_EQ(m_clModule.MenuEtat(nID), 4) << nID;

    m_vm.SetArguments(kSLOT, {ArgTexteMenu(L"FEN_Menus"), ArgEntierMenu(2), ArgEntierMenu(3), ArgEntierMenu(6),
                              ArgTexteMenu(L"x"), ArgEntierMenu(7)});
    m_clModule.MenuSelectPlus(CXYString<wchar_t>(L"FEN_Menus"), 2);
    CXError* pclErreur = m_clModule.pclGetError();
    ASSERT_EQ(pclErreur->nGetUserErrorCode(), 10054u);
    EXPECT_NE(std::wstring(pclErreur->pszGetUserMessage()).find(L" 5 "), std::wstring::npos)
        << std::wstring(pclErreur->pszGetUserMessage());
    nErreur();
    EXPECT_EQ(m_clModule.MenuEtat(2), 0);
    EXPECT_EQ(m_clModule.MenuEtat(3), 0);
    EXPECT_EQ(m_clModule.MenuEtat(5), 4);  // untouched by this call

    m_vm.SetArguments(kSLOT, {ArgEntierMenu(3), ArgTexteMenu(L"x"), ArgEntierMenu(6)});
    m_clModule.MenuSelectMoins(3);
    EXPECT_EQ(nErreur(), 10054u);
    EXPECT_EQ(m_clModule.MenuEtat(3), 4);
    EXPECT_EQ(m_clModule.MenuEtat(6), 0);

    m_vm.SetArguments(kSLOT, {ArgEntierMenu(0), ArgEntierMenu(6), ArgEntierMenu(7)});
    m_clModule.MenuSelectMoins(0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.MenuEtat(6), 4);
    EXPECT_EQ(m_clModule.MenuEtat(7), 4);
    // A first option not found leaves the further IDs alone.
    m_vm.SetArguments(kSLOT, {ArgEntierMenu(99), ArgEntierMenu(2)});
    m_clModule.MenuSelectMoins(99);
    EXPECT_EQ(nErreur(), 10002u);
    EXPECT_EQ(m_clModule.MenuEtat(2), 0);
    m_vm.SetArguments(kSLOT, {});
}

// The label before the call is returned; the text splits at its first
// colon not escaped by a backslash into label ("\:" made ":") and message
// (unchanged); without such a colon the message stays.
TEST_F(MenusLangage, LibelleEtMessage) {
    struct SCas {
        const wchar_t* pszTexte;
        const wchar_t* pszLibelle;
        const wchar_t* pszMessage;
    };
    const SCas cas[] = {
        {L"Ai\\:de:Voir\\: tout", L"Ai:de", L"Voir\\: tout"},
        {L"Sans message", L"Sans message", L"Voir\\: tout"},
        {L"a\\:b\\:c", L"a:b:c", L"Voir\\: tout"},
        {L":Seulement", L"", L"Seulement"},
        {L"Fin:", L"Fin", L""},
    };
    std::wstring sAvant = L"&Aide";
    for (const SCas& c : cas) {
        SCOPED_TRACE(testing::Message() << std::string(c.pszTexte, c.pszTexte + std::wcslen(c.pszTexte)));
        EXPECT_EQ(sDe(m_clModule.MenuLibelle(7, c.pszTexte)), sAvant);
        COptionMenu* pcl = Option(L"OPT_Aide");
        EXPECT_EQ(sDe(pcl->sGetLibelle()), c.pszLibelle);
        EXPECT_EQ(sDe(pcl->sGetMessage()), c.pszMessage);
        sAvant = c.pszLibelle;
    }
    // Read forms; the path form with a text; the Qt entry follows.
    EXPECT_EQ(sDe(m_clModule.MenuLibelle(CXYString<wchar_t>(L"FEN_Menus"), 7)), L"Fin");
    EXPECT_EQ(sDe(m_clModule.MenuLibelle(CXYString<wchar_t>(L""), L"E", L"&Edit\\:er")), L"&Edition");
    EXPECT_EQ(sDe(m_clModule.MenuLibelle(6)), L"&Edit:er");
    EXPECT_EQ(Actions(Principal())[1], L"&Edit:er");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(sDe(m_clModule.MenuLibelle(99, L"x")), L"");
    EXPECT_EQ(nErreur(), 10002u);
}

// ---------------------------------------------------------------------------
// Menu and option objects

// Adding an option: the next free ID (the window's largest + 1), its name,
// its run-time procedure and parameter, its Qt entry; a name already used,
// an unknown procedure, an object that is no option give -1.
TEST_F(MenusLangage, AjouteOption) {
    CAny clParametre;
    clParametre.SetPSTRX(L"param");
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(Fichier()), L"OPT_Nouveau", L"&Nouveau", L"PROC_Menu",
                                          &clParametre),
              5);
    EXPECT_EQ(nErreur(), 0u);
    COptionMenu* pcl = Option(L"OPT_Nouveau");
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->wGetID(), 12);
    EXPECT_NE(pcl->piGetMethodeDynamique(), nullptr);
    ASSERT_NE(pcl->pclGetParamMethodeDynamique(), nullptr);
    EXPECT_EQ(pcl->pclGetFenPrincipale(), m_pclFen);
    EXPECT_EQ(pcl->nGetMode(), COptionMenu::MODE_LANGAGE);
    EXPECT_EQ(Actions(Fichier()).back(), L"&Nouveau");

    const std::vector<std::wstring> tabAvant = Noms(Fichier());
    const std::vector<std::wstring> tabQtAvant = Actions(Fichier());
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(Fichier()), L"OPT_Ouvrir", L"x", L"PROC_Menu", nullptr), -1);
    EXPECT_EQ(nErreur(), 10407u);
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(Fichier()), L"OPT_Sans", L"x", L"PROC_Absente", nullptr), -1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Noms(Fichier()), tabAvant);
    EXPECT_EQ(Actions(Fichier()), tabQtAvant);
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(m_pclFen), L"OPT_X", L"x", L"PROC_Menu", nullptr), -1);
    EXPECT_EQ(nErreur(), 10409u);
    EXPECT_EQ(m_clModule.MenuAjouteOption(nullptr, L"OPT_X", L"x", L"PROC_Menu", nullptr), -1);
    EXPECT_EQ(nErreur(), 0u);
}

// A plain option of the main menu becomes a submenu holding the new option,
// in its place; an option without parent cannot receive options (10411).
TEST_F(MenusLangage, AjouteOptionSurOptionSimple) {
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(Option(L"OPT_Edition")), L"OPT_Copie", L"Co&pie", L"PROC_Menu",
                                          nullptr),
              1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Noms(Principal()), (std::vector<std::wstring>{L"OPT_Fichier", L"OPT_Edition", L"OPT_Aide"}));
    CMenu* pclEdition = Principal()->pclGetOption(1)->vpclGetMenu();
    ASSERT_NE(pclEdition, nullptr);
    EXPECT_EQ(pclEdition->wGetID(), 6);
    EXPECT_EQ(Noms(pclEdition), (std::vector<std::wstring>{L"OPT_Copie"}));
    EXPECT_EQ(Actions(pclEdition), (std::vector<std::wstring>{L"Co&pie"}));

    auto* pclSeule = new COptionMenu(nullptr, L"seule");
    pclSeule->SetName(L"OPT_Seule");
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(pclSeule), L"OPT_Y", L"y", L"PROC_Menu", nullptr), -1);
    EXPECT_EQ(nErreur(), 10411u);
    pclSeule->vRelease();
}

// Insertion by position (1 first, beyond the entries last, 0 refused with
// 10410) or before an option (not in the menu: 10408); submenus and
// separators, named "_sep_<ID>_".
TEST_F(MenusLangage, InsereParPositionEtAvantOption) {
    IObjetAPCode* piFichier = Interface(Fichier());
    EXPECT_EQ(m_clModule.MenuInsereOption(piFichier, 1, L"OPT_Premier", L"P", L"PROC_Menu", nullptr), 1);
    EXPECT_EQ(m_clModule.MenuInsereOption(piFichier, 99, L"OPT_Dernier", L"D", L"PROC_Menu", nullptr), 6);
    EXPECT_EQ(m_clModule.MenuInsereOption(piFichier, Interface(Option(L"OPT_Quitter")), L"OPT_Avant", L"A",
                                          L"PROC_Menu", nullptr),
              5);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Noms(Fichier()), (std::vector<std::wstring>{L"OPT_Premier", L"OPT_Ouvrir", L"OPT_Fermer",
                                                          L"SEP_Fichier", L"OPT_Avant", L"OPT_Quitter",
                                                          L"OPT_Dernier"}));
    EXPECT_EQ(Actions(Fichier()),
              (std::vector<std::wstring>{L"P", L"&Ouvrir", L"Fe&rmer", L"-", L"A", L"&Quitter", L"D"}));

    EXPECT_EQ(m_clModule.MenuInsereOption(piFichier, 0, L"OPT_Zero", L"Z", L"PROC_Menu", nullptr), -1);
    EXPECT_EQ(nErreur(), 10410u);
    EXPECT_EQ(m_clModule.MenuInsereOption(piFichier, Interface(Option(L"OPT_Aide")), L"OPT_Z", L"Z", L"PROC_Menu",
                                          nullptr),
              -1);
    EXPECT_EQ(nErreur(), 10408u);

    // A separator takes the next ID and its name from it.
    const int nID = m_pclFen->wGetMaxIDMenu() + 1;
    EXPECT_EQ(m_clModule.MenuAjouteSeparateur(piFichier), 8);
    COptionMenu* pclSep = Fichier()->pclGetOption(7);
    EXPECT_TRUE(pclSep->bEstSeparateur());
    EXPECT_EQ(pclSep->wGetID(), nID);
    EXPECT_EQ(std::wstring(pclSep->pszGetName()), L"_sep_" + std::to_wstring(nID) + L"_");
    m_clModule.MenuInsereSeparateur(piFichier, 1);
    EXPECT_TRUE(Fichier()->pclGetOption(0)->bEstSeparateur());
    EXPECT_EQ(Actions(Fichier()).front(), L"-");

    EXPECT_EQ(m_clModule.MenuInsereMenu(Interface(Principal()), Interface(Option(L"OPT_Aide")), L"MENU_Outils",
                                        L"&Outils"),
              3);
    EXPECT_EQ(m_clModule.MenuAjouteMenu(Interface(Principal()), L"MENU_Fin", L"Fin"), 5);
    EXPECT_TRUE(Principal()->pclGetOption(2)->bMenu());
    EXPECT_EQ(Actions(Principal()), (std::vector<std::wstring>{L"&Fichier", L"&Edition", L"&Outils", L"&Aide",
                                                               L"Fin"}));
    EXPECT_EQ(nErreur(), 0u);
}

// A clone without position goes just before the next separator after its
// source (or last); it keeps the source's record and code, takes the new
// ID, name and label; a submenu clone copies the entries.
TEST_F(MenusLangage, Clone) {
    COptionMenu* pclOuvrir = Option(L"OPT_Ouvrir");
    EXPECT_EQ(m_clModule.MenuClone(Interface(pclOuvrir), L"OPT_Ouvrir2", L"Ouvrir &2"), 3);
    EXPECT_EQ(m_clModule.MenuClone(Interface(Option(L"OPT_Quitter")), L"OPT_Quitter2", L"Q2"), 6);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Noms(Fichier()), (std::vector<std::wstring>{L"OPT_Ouvrir", L"OPT_Fermer", L"OPT_Ouvrir2",
                                                          L"SEP_Fichier", L"OPT_Quitter", L"OPT_Quitter2"}));
    EXPECT_EQ(Actions(Fichier()),
              (std::vector<std::wstring>{L"&Ouvrir", L"Fe&rmer", L"Ouvrir &2", L"-", L"&Quitter", L"Q2"}));
    COptionMenu* pclClone = Option(L"OPT_Ouvrir2");
    EXPECT_EQ(pclClone->qwGetID(), pclOuvrir->qwGetID());
    EXPECT_EQ(pclClone->wGetID(), 12);
    // Position and before-option forms.
    EXPECT_EQ(m_clModule.MenuClone(Interface(pclOuvrir), L"OPT_Ouvrir3", L"O3", 1), 1);
    EXPECT_EQ(m_clModule.MenuClone(Interface(pclOuvrir), L"OPT_Ouvrir4", L"O4", Interface(Option(L"OPT_Quitter"))),
              6);
    EXPECT_EQ(nErreur(), 0u);

    struct SCas {
        const char* pszCas;
        IObjetAPCode* piSource;
        const wchar_t* pszNom;
        unsigned nErreur;
    };
    const SCas cas[] = {
        {"name with a point", Interface(pclOuvrir), L"A.B", 10125},
        {"name used in the menu", Interface(pclOuvrir), L"OPT_Fermer", 10407},
        {"the window itself", Interface(m_pclFen), L"OPT_X", 10409},
        {"no object", nullptr, L"OPT_X", 10409},
        {"a menu without parent", Interface(Contextuel()), L"OPT_X", 0},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        const int nAvant = Fichier()->nGetNbOption();
        EXPECT_EQ(m_clModule.MenuClone(c.piSource, c.pszNom, L"x"), -1);
        EXPECT_EQ(nErreur(), c.nErreur);
        EXPECT_EQ(Fichier()->nGetNbOption(), nAvant);
    }

    // A submenu: its entries copied, numbered on from the clone's ID.
    const int nID = m_pclFen->wGetMaxIDMenu() + 1;
    EXPECT_EQ(m_clModule.MenuClone(Interface(Option(L"OPT_Fichier")), L"MENU_Fichier2", L"Fichier &2"), 4);
    CMenu* pclCloneMenu = Principal()->pclGetOption(3)->vpclGetMenu();
    ASSERT_NE(pclCloneMenu, nullptr);
    EXPECT_EQ(pclCloneMenu->wGetID(), nID);
    ASSERT_EQ(pclCloneMenu->nGetNbOption(), Fichier()->nGetNbOption());
    EXPECT_EQ(pclCloneMenu->pclGetOption(0)->wGetID(), nID + 1);
    EXPECT_EQ(Actions(Principal()).back(), L"Fichier &2");
}

// MenuAjoute copies the source's options into the target at a position
// (the end by default) with new IDs; the window of the running code means
// its main menu. MenuSupprime removes by object or by position; MenuExiste
// looks through the tree.
TEST_F(MenusLangage, AjouteSupprimeExiste) {
    const int nID = m_pclFen->wGetMaxIDMenu() + 1;
    m_clModule.MenuAjoute(Interface(Fichier()), Interface(Contextuel()), -1);
    ASSERT_EQ(Fichier()->nGetNbOption(), 6);
    EXPECT_EQ(std::wstring(Fichier()->pclGetOption(4)->pszGetName()), L"OPT_Copier");
    EXPECT_EQ(Fichier()->pclGetOption(4)->wGetID(), nID);
    EXPECT_EQ(Fichier()->pclGetOption(5)->wGetID(), nID + 1);
    EXPECT_EQ(Actions(Fichier()).back(), L"C&oller");
    m_clModule.MenuAjoute(Interface(m_pclFen), Interface(Contextuel()), 0);
    EXPECT_EQ(Noms(Principal()).front(), L"OPT_Copier");
    EXPECT_EQ(Actions(Principal()).front(), L"&Copier");
    // A source that is no menu does nothing.
    m_clModule.MenuAjoute(Interface(Fichier()), Interface(Option(L"OPT_Aide")), -1);
    EXPECT_EQ(Fichier()->nGetNbOption(), 6);
    EXPECT_EQ(nErreur(), 0u);

    EXPECT_EQ(m_clModule.MenuOptionExiste(Interface(Principal()), L"OPT_Quitter"), 1);
    EXPECT_EQ(m_clModule.MenuOptionExiste(Interface(Fichier()), L"OPT_Aide"), 0);
    m_clModule.MenuSupprime(Interface(Option(L"OPT_Quitter")));
    EXPECT_EQ(m_clModule.MenuOptionExiste(Interface(Principal()), L"OPT_Quitter"), 0);
    EXPECT_EQ(Actions(Fichier()), (std::vector<std::wstring>{L"&Ouvrir", L"Fe&rmer", L"-", L"&Copier", L"C&oller"}));
    m_clModule.MenuSupprime(Interface(Fichier()), 1);
    m_clModule.MenuSupprime(Interface(Fichier()), 0);
    m_clModule.MenuSupprime(Interface(Fichier()), 9);
    EXPECT_EQ(Noms(Fichier()), (std::vector<std::wstring>{L"OPT_Fermer", L"SEP_Fichier", L"OPT_Copier",
                                                          L"OPT_Coller"}));
    EXPECT_EQ(Actions(Fichier()).front(), L"Fe&rmer");
    // A menu without parent is not removed.
    m_clModule.MenuSupprime(Interface(Contextuel()));
    EXPECT_EQ(m_pclFen->nGetNbMenuContextuel(), 1);
    EXPECT_EQ(nErreur(), 0u);
}

// MenuAjoute at a position in a popup appends a separator each time; every
// entry keeps its own Qt action, so the popup shows what the menu holds,
// also after a removal.
TEST_F(MenusLangage, AjouteEnPositionGardeLesActionsQt) {
    auto Visibles = [](CMenu* pclMenu) {
        std::vector<std::wstring> tab;
        for (int i = 0; i < pclMenu->nGetNbOption(); ++i) {
            COptionMenu* p = pclMenu->pclGetOption(i);
            if (p->nGetVisible()) tab.push_back(p->bEstSeparateur() ? L"-" : sDe(p->sGetLibelle()));
        }
        return tab;
    };
    m_clModule.MenuAjoute(Interface(Fichier()), Interface(Contextuel()), 1);
    m_clModule.MenuAjoute(Interface(Fichier()), Interface(Contextuel()), 1);
    EXPECT_EQ(nErreur(), 0u);
    ASSERT_EQ(Fichier()->nGetNbOption(), 10);
    EXPECT_TRUE(Fichier()->pclGetOption(9)->bEstSeparateur());
    EXPECT_EQ(Actions(Fichier()), Visibles(Fichier()));
    m_clModule.MenuSupprime(Interface(Fichier()), 10);
    EXPECT_EQ(Fichier()->nGetNbOption(), 9);
    EXPECT_EQ(Actions(Fichier()), Visibles(Fichier()));
    // With a hidden entry before the position, the copies' actions still
    // go at their place among the visible ones.
    m_clModule.MenuInvisible(2);
    m_clModule.MenuAjoute(Interface(Fichier()), Interface(Contextuel()), 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(sDe(Fichier()->pclGetOption(2)->sGetLibelle()), L"&Copier");
    EXPECT_EQ(Actions(Fichier()), Visibles(Fichier()));

    // An option added at run time keeps its procedure and parameter in the copy.
    CAny clParametre;
    clParametre.SetPSTRX(L"p");
    EXPECT_EQ(m_clModule.MenuAjouteOption(Interface(Contextuel()), L"OPT_Dyn", L"Dyn", L"PROC_Menu", &clParametre), 3);
    m_clModule.MenuAjoute(Interface(Option(L"OPT_Aide")), Interface(Contextuel()), -1);
    EXPECT_EQ(nErreur(), 0u);
    CMenu* pclAide = Principal()->pclGetOption(2)->vpclGetMenu();
    ASSERT_NE(pclAide, nullptr);
    ASSERT_EQ(pclAide->nGetNbOption(), 3);
    COptionMenu* pclCopie = pclAide->pclGetOption(2);
    EXPECT_EQ(std::wstring(pclCopie->pszGetName()), L"OPT_Dyn");
    EXPECT_NE(pclCopie->piGetMethodeDynamique(), nullptr);
    EXPECT_NE(pclCopie->pclGetParamMethodeDynamique(), nullptr);
}

// ---------------------------------------------------------------------------
// Opening menus

// The context menu opens for the running object at the point given (or at
// the mouse); an invisible menu raises 10738; an object that is no menu
// opens nothing.
TEST_F(MenusLangage, OuvreMenuContextuel) {
    std::vector<std::wstring> tabVus;
    int nOuvertures = 0;
    auto Ouvre = [&](IObjetAPCode* piMenu, int nX, int nY) {
        nOuvertures = 0;
        QTimer::singleShot(0, [&] {
            auto* pPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pPopup) return;
            ++nOuvertures;
            tabVus.clear();
            for (QAction* a : pPopup->actions()) tabVus.push_back(a->text().toStdWString());
            pPopup->hide();
        });
        QTimer clGarde;
        clGarde.setSingleShot(true);
        QObject::connect(&clGarde, &QTimer::timeout, [&] {
            if (QWidget* p = QApplication::activePopupWidget()) p->hide();
            ADD_FAILURE() << "popup left open";
        });
        clGarde.start(5000);
        m_clModule.OuvreMenuContextuel(piMenu, nX, nY);
        QApplication::processEvents();
    };
    Ouvre(Interface(Contextuel()), 20, 30);
    EXPECT_EQ(nOuvertures, 1);
    EXPECT_EQ(tabVus, (std::vector<std::wstring>{L"&Copier", L"C&oller"}));
    Ouvre(Interface(Contextuel()), -1, -1);
    EXPECT_EQ(nOuvertures, 1);
    EXPECT_EQ(nErreur(), 0u);

    Ouvre(Interface(Option(L"OPT_Aide")), -1, -1);
    EXPECT_EQ(nOuvertures, 0);
    // The window has no context menu of its own.
    Ouvre(nullptr, -1, -1);
    EXPECT_EQ(nOuvertures, 0);
    EXPECT_EQ(nErreur(), 0u);

    Contextuel()->SetVisible(0);
    Ouvre(Interface(Contextuel()), -1, -1);
    EXPECT_EQ(nOuvertures, 0);
    EXPECT_EQ(nErreur(), 10738u);
    m_clModule.OuvreMenuPrincipal();
    EXPECT_EQ(nErreur(), 0u);

    // Called from a control's code, a call that opens nothing (no menu, an
    // invisible one) leaves no contextual control on the window, which a
    // later choice in another menu would be taken for.
    auto* pclBouton = new kvchampessai::CChampEssai(4);
    pclBouton->SetName(L"BTN_Ctx");
    m_pclFen->vAddChampEx(pclBouton, 4);
    pclBouton->nRelease();
    OBJ_SetObjetCodeEnCours(pclBouton);
    Ouvre(Interface(Option(L"OPT_Aide")), -1, -1);
    EXPECT_EQ(m_pclFen->pclPrendChampMenuContextuel(), nullptr);
    Ouvre(Interface(Contextuel()), 5, 5);
    EXPECT_EQ(nErreur(), 10738u);
    EXPECT_EQ(m_pclFen->pclPrendChampMenuContextuel(), nullptr);
    OBJ_SetObjetCodeEnCours(m_pclFen);
}

}  // namespace test_menus_langage
