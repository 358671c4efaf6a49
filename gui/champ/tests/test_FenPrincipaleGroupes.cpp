// The window's groups: the list of names (create, rename, delete, name by
// index, walk) and the operations over the members of a group (controls of
// the window at any depth, then main-menu and context-menu options).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/menu/Menu.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

using namespace kvchampessai;

namespace test_fen_principale_groupes {

// Gives the whole list as one string in which every name is followed by "\r\n", so one comparison
// checks the names, their order, their letter case and the separators.
std::wstring sListe(CFenPrincipale& f) { return f.sGetDescriptionGroupes().pszGet(); }

// ---------------------------------------------------------------------------
// The list of names

TEST(GroupesFenetre, ListOperationsCompareInStandardFormAndKeepOthers) {
    enum Op { CREE, RENOMME, SUPPRIME };
    // The rows run in order on one window, so each expected list is the state left by all the rows
    // before it. Moving or removing a row changes what the later ones must expect.
    struct Cas {
        const char* pszQuoi;
        Op eOp;
        const wchar_t* pszA;
        const wchar_t* pszB;
        // 1 means that the name is already in the list. 0 does not prove that something was done:
        // an empty or null name and the renaming of a missing group give 0 too, which is why the
        // list is compared as well.
        int nReponse;  // not read for SUPPRIME
        const wchar_t* pszListe;
    };
    const Cas cas[] = {
        {"create exists in another case", CREE, L"ALPHA", nullptr, 1, L"Alpha\r\nBA\r\nGamma\r\n"},
        {"create in another case", CREE, L"gAmmA", nullptr, 1, L"Alpha\r\nBA\r\nGamma\r\n"},
        {"create with accents folded", CREE, L"\u00c0lph\u00e0", nullptr, 1, L"Alpha\r\nBA\r\nGamma\r\n"},
        {"create empty", CREE, L"", nullptr, 0, L"Alpha\r\nBA\r\nGamma\r\n"},
        {"create null", CREE, nullptr, nullptr, 0, L"Alpha\r\nBA\r\nGamma\r\n"},
        {"create new", CREE, L"A", nullptr, 0, L"Alpha\r\nBA\r\nGamma\r\nA\r\n"},
        {"rename to existing", RENOMME, L"Alpha", L"gamma", 1, L"Alpha\r\nBA\r\nGamma\r\nA\r\n"},
        {"rename missing", RENOMME, L"Zeta", L"Eta", 0, L"Alpha\r\nBA\r\nGamma\r\nA\r\n"},
        // Only the group itself: "BA" ends with "A\r\n" and keeps its name.
        {"rename short name", RENOMME, L"A", L"Delta", 0, L"Alpha\r\nBA\r\nGamma\r\nDelta\r\n"},
        {"rename typed in another case", RENOMME, L"alpha", L"Omega", 0, L"Omega\r\nBA\r\nGamma\r\nDelta\r\n"},
        // The others keep their order and the case they were typed in.
        {"delete middle", SUPPRIME, L"ba", nullptr, 0, L"Omega\r\nGamma\r\nDelta\r\n"},
        {"delete missing", SUPPRIME, L"Zeta", nullptr, 0, L"Omega\r\nGamma\r\nDelta\r\n"},
        {"delete first", SUPPRIME, L"OMEGA", nullptr, 0, L"Gamma\r\nDelta\r\n"},
    };
    CFenPrincipaleEssai fen;
    for (const wchar_t* psz : {L"Alpha", L"BA", L"Gamma"}) EXPECT_EQ(fen.CreeGroupe(psz), 0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszQuoi);
        switch (c.eOp) {
            case CREE: EXPECT_EQ(fen.CreeGroupe(c.pszA), c.nReponse); break;
            case RENOMME: EXPECT_EQ(fen.RenommeGroupe(c.pszA, c.pszB), c.nReponse); break;
            case SUPPRIME: fen.SupprimeGroupe(c.pszA); break;
        }
        // Compared after refused operations too, to catch a call that gives the right answer but
        // still alters the text.
        EXPECT_EQ(sListe(fen), c.pszListe);
    }
    // The rows leave Gamma and Delta. Delta is found in any letter case, Omega was deleted, and an
    // empty or null name does not exist.
    EXPECT_TRUE(fen.bGroupeExiste(L"DELTA"));
    EXPECT_FALSE(fen.bGroupeExiste(L"Omega"));
    EXPECT_FALSE(fen.bGroupeExiste(L""));
    EXPECT_FALSE(fen.bGroupeExiste(nullptr));
}

TEST(GroupesFenetre, NameByIndexAndRepairOfALeadingSeparator) {
    CFenPrincipaleEssai fen;
    fen.CreeGroupe(L"A");
    fen.CreeGroupe(L"B");
    EXPECT_EQ(std::wstring(fen.pszGetNomGroupe(0)), L"A");
    EXPECT_EQ(std::wstring(fen.pszGetNomGroupe(1)), L"B");
    // Two names make 0 and 1 the valid indexes; one past the end and a negative index both give
    // null.
    EXPECT_EQ(fen.pszGetNomGroupe(2), nullptr);
    EXPECT_EQ(fen.pszGetNomGroupe(-1), nullptr);
    EXPECT_EQ(CFenPrincipaleEssai().pszGetNomGroupe(0), nullptr);

    // A list that begins with the separator is repaired by the first call
    // for index 0 (a typed name holding the separator gives one).
    CFenPrincipaleEssai f2;
    f2.CreeGroupe(L"\r\nA");
    // The typed name is stored as it stands and followed by its own separator, so the list really
    // starts with "\r\n" until index 0 is asked for.
    EXPECT_EQ(sListe(f2), L"\r\nA\r\n");
    // This call makes the repair. It also guards the next line, since a std::wstring must not be
    // built from a null pointer.
    ASSERT_NE(f2.pszGetNomGroupe(0), nullptr);
    EXPECT_EQ(std::wstring(f2.pszGetNomGroupe(0)), L"A");
    EXPECT_EQ(sListe(f2), L"A\r\n");
    EXPECT_TRUE(f2.bGroupeExiste(L"a"));
}

struct CVisiteurNoms : CFenPrincipale::IVisiteurGroupe {
    std::vector<std::wstring> vNoms;
    std::wstring sArret;
    int veVisiteGroupe(const wchar_t* psz) override {
        // Copies the text, so the recorded names do not depend on how long the walk keeps the
        // pointer valid.
        vNoms.emplace_back(psz);
        // The name is recorded before the comparison, so the one that stops the walk is in the
        // list: stopping on B leaves A and B. With sArret unset the walks here run to the end.
        return vNoms.back() == sArret ? CFenPrincipale::VISITE_STOP : 0;
    }
};

TEST(GroupesFenetre, WalkOfNamesInOrderStopsOnTwo) {
    CFenPrincipaleEssai fen;
    for (const wchar_t* psz : {L"A", L"B", L"C"}) fen.CreeGroupe(psz);
    CVisiteurNoms tous;
    EXPECT_EQ(fen.VisiteGroupe(&tous), 0);
    EXPECT_EQ(tous.vNoms, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    CVisiteurNoms arret;
    arret.sArret = L"B";
    // The visitor's stop code comes back as the result of the walk, which lets a caller tell a
    // stopped walk from a complete one (0).
    EXPECT_EQ(fen.VisiteGroupe(&arret), CFenPrincipale::VISITE_STOP);
    EXPECT_EQ(arret.vNoms, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(fen.VisiteGroupe(nullptr), 0);
}

// ---------------------------------------------------------------------------
// Members

// A control whose link refuses texts starting with "X"; link calls counted.
class CChampLien : public CChampEssai {
public:
    int nAppelsLien = 0;
    int nOublis = 0;
    bool bRefuse = false;
    // Counts the call before answering, so a refused call is counted too. The answer depends on
    // bRefuse alone; the text is not looked at.
    bool vbSetLienAsText(const wchar_t*, CXError*) override {
        ++nAppelsLien;
        return !bRefuse;
    }
    void vResetLienNQ() override { ++nOublis; }
    int nRemisesAZero = 0;
    // Only counts: the base reset is not run, so the tests see how often the group operation
    // reaches the control, not a changed value.
    bool vbResetValue(int) override {
        ++nRemisesAZero;
        return true;
    }
};

// Group G has three members: m_pclA at the top level, m_pclProfond inside the container control,
// and the main-menu option. Menus holds only the two options, Vide has no member, and Autre is
// named by controls without being created in the window.
class MembresGroupe : public ::testing::Test {
protected:
    void SetUp() override {
        m_fen.SetName(L"FEN");
        m_fen.CreeGroupe(L"G");
        m_fen.CreeGroupe(L"Vide");
        m_fen.CreeGroupe(L"Menus");
        m_pclA = pclAjoute(m_fen, new CChampLien, L"A", L"G");
        m_pclHors = pclAjoute(m_fen, new CChampLien, L"HORS", L"Autre");
        m_pclSC = new CChampConteneurEssai(40);
        pclAjoute(m_fen, m_pclSC, L"SC", L"");
        // A control may name several groups separated by commas. The lower-case "g" must still
        // match the group created as "G".
        m_pclProfond = pclAjoute(m_pclSC->rclConteneur(), new CChampLien, L"P", L"autre,g");

        auto* pclPrincipal = new CMenu(nullptr, L"", 0);
        m_pclOptPrincipal = pclPrincipal->AjouteOption(L"Fichier", 1, -1, 0);
        m_pclOptPrincipal->SetGroupes(L"G,Menus");
        m_fen.SetMenuPrincipal(pclPrincipal);
        auto* pclContexte = new CMenu(nullptr, L"", 1);
        m_pclOptContexte = pclContexte->AjouteOption(L"Copier", 2, -1, 0);
        m_pclOptContexte->SetGroupes(L"Menus");
        m_fen.AjouteMenuContextuel(pclContexte);
    }
    // Returns the pointer in its own type, so that the tests can reach the counters of CChampLien
    // without a cast.
    template <class T>
    T* pclAjoute(CConteneurChamp& c, T* pcl, const wchar_t* pszNom, const wchar_t* pszGroupe) {
        pcl->bSansWidget = true;
        pcl->SetName(pszNom);
        pcl->SetNomGroupe(pszGroupe);
        c.vAddChampEx(pcl, 4);
        // Drops the reference held since the creation; the container keeps its own. The returned
        // pointer is therefore borrowed and valid only while the control stays in the container.
        pcl->nRelease();
        return pcl;
    }
    // Goes through the count and then each index, so the two functions are checked against each
    // other: a count too high would put a null in the result.
    std::vector<CObjetAPCodeOBJ*> Membres(const wchar_t* psz) {
        std::vector<CObjetAPCodeOBJ*> v;
        for (int i = 0; i < m_fen.nGetNbChampGroupe(psz); ++i) v.push_back(m_fen.pclGetObjetGroupeByIndice(psz, i));
        return v;
    }
    CFenPrincipaleEssai m_fen;
    CChampLien *m_pclA = nullptr, *m_pclHors = nullptr, *m_pclProfond = nullptr;
    CChampConteneurEssai* m_pclSC = nullptr;
    COptionMenu *m_pclOptPrincipal = nullptr, *m_pclOptContexte = nullptr;
};

TEST_F(MembresGroupe, MembersAreControlsAtAnyDepthThenMenuOptions) {
    EXPECT_EQ(Membres(L"g"), (std::vector<CObjetAPCodeOBJ*>{m_pclA, m_pclProfond, m_pclOptPrincipal}));
    EXPECT_EQ(Membres(L"Menus"), (std::vector<CObjetAPCodeOBJ*>{m_pclOptPrincipal, m_pclOptContexte}));
    EXPECT_TRUE(Membres(L"Vide").empty());
    // G has three members at indexes 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(m_fen.pclGetObjetGroupeByIndice(L"G", 3), nullptr);
    EXPECT_EQ(m_fen.pclGetObjetGroupeByIndice(L"G", -1), nullptr);
    // Inside one container control only: its own controls, then the menus.
    EXPECT_EQ(m_fen.nGetNbChampGroupe(L"G", m_pclSC), 2);
    // Indexes are relative to the container asked about: this control is at 1 in the whole window,
    // but at 0 here because m_pclA lies outside the container.
    EXPECT_EQ(m_fen.pclGetObjetGroupeByIndice(L"G", 0, m_pclSC), m_pclProfond);
}

TEST_F(MembresGroupe, PropertyStateAndVisibilityReachEveryMember) {
    // 94 (TauxAncrageBas): the controls have it, the option does not.
    m_fen.SetProprieteGroupe(L"G", 94, kvvaleursessai::Entier(400));
    CAny clTaux;
    // True because at least one member has the property, even though the menu option of the same
    // group lacks it.
    EXPECT_TRUE(m_fen.bGetProprieteGroupe(L"G", 94, &clTaux));
    EXPECT_EQ(nGetINTFromCAny(clTaux), 400);
    CAny clHors;
    m_pclHors->xGetPropriete(94, &clHors);
    EXPECT_NE(nGetINTFromCAny(clHors), 400);
    // Nobody in the menus-only group has it.
    EXPECT_FALSE(m_fen.bGetProprieteGroupe(L"Menus", 94, nullptr));

    m_fen.ChangeEtatGroupe(L"G", 3);
    EXPECT_EQ(m_pclA->eGetState(), 3);
    EXPECT_EQ(m_pclProfond->eGetState(), 3);
    EXPECT_EQ(m_pclOptPrincipal->vnGetProp_Etat(), 3);
    EXPECT_EQ(m_pclHors->eGetState(), 0);
    EXPECT_EQ(m_fen.eGetEtat1erDuGroupe(L"G"), 3);
    EXPECT_EQ(m_fen.eGetEtat1erDuGroupe(L"Vide"), 0);
    // The first control decides, options do not count for the state.
    EXPECT_EQ(m_fen.eGetEtat1erDuGroupe(L"Menus"), 0);

    // Options only: hidden through their Visible property.
    m_fen.ChangeVisibiliteGroupe(L"Menus", 0);
    EXPECT_FALSE(m_pclOptPrincipal->vbGetProp_Visible());
    EXPECT_FALSE(m_pclOptContexte->vbGetProp_Visible());
    // Unlike the state, the visibility is read from the options when the group has no control.
    EXPECT_FALSE(m_fen.bGetVisible1erDuGroupe(L"Menus"));
    m_fen.ChangeVisibiliteGroupe(L"Menus", 1);
    EXPECT_TRUE(m_fen.bGetVisible1erDuGroupe(L"Menus"));
    m_fen.ChangeVisibiliteGroupe(L"G", 0);
    EXPECT_FALSE(m_pclA->bIsVisible());
    EXPECT_FALSE(m_pclProfond->bIsVisible());
    EXPECT_TRUE(m_pclHors->bIsVisible());
    // A group without members counts as not visible.
    EXPECT_FALSE(m_fen.bGetVisible1erDuGroupe(L"Vide"));
}

TEST_F(MembresGroupe, ModifiedAndLinksStopWhereTheyShould) {
    EXPECT_FALSE(m_fen.bGetModifieGroupe(L"G"));
    // One modified control is enough, even a nested one.
    m_pclProfond->SetModifie(1);
    EXPECT_TRUE(m_fen.bGetModifieGroupe(L"G"));
    EXPECT_FALSE(m_fen.bGetModifieGroupe(L"Menus"));

    EXPECT_TRUE(m_fen.bSetLienAsTextGroupe(L"G", L"CLIENT.NOM", nullptr));
    EXPECT_EQ(m_pclA->nAppelsLien, 1);
    EXPECT_EQ(m_pclProfond->nAppelsLien, 1);
    EXPECT_EQ(m_pclHors->nAppelsLien, 0);
    // The first refusal answers at once: the controls after it are not asked.
    m_pclA->bRefuse = true;
    EXPECT_FALSE(m_fen.bSetLienAsTextGroupe(L"G", L"CLIENT.NOM", nullptr));
    EXPECT_EQ(m_pclA->nAppelsLien, 2);
    // Still 1 while m_pclA went from 1 to 2, which also shows that m_pclA is asked before the
    // nested control.
    EXPECT_EQ(m_pclProfond->nAppelsLien, 1);
    m_fen.ResetLienNQGroupe(L"G");
    EXPECT_EQ(m_pclA->nOublis + m_pclProfond->nOublis, 2);
    EXPECT_EQ(m_pclHors->nOublis, 0);

    // Values are reset only for a group the window knows: "Autre" is
    // declared by two controls but was never created.
    m_fen.ResetValueAllChampGroupe(L"Autre", 0);
    EXPECT_EQ(m_pclHors->nRemisesAZero + m_pclProfond->nRemisesAZero, 0);
    m_fen.ResetValueAllChampGroupe(L"G", 0);
    EXPECT_EQ(m_pclA->nRemisesAZero, 1);
    EXPECT_EQ(m_pclProfond->nRemisesAZero, 1);
    EXPECT_EQ(m_pclHors->nRemisesAZero, 0);
}

struct CVisiteurMembres : CFenPrincipale::IVisiteurObjetAPcode {
    int nVus = 0;
    // Number of visits after which to stop. The count is raised before the comparison and so is at
    // least 1, which means that the default 0 never stops the walk.
    int nArretApres = 0;
    int veVisiteObj(IObjetAPCodeOBJ* pi) override {
        EXPECT_NE(pi, nullptr);
        return ++nVus == nArretApres ? CFenPrincipale::VISITE_STOP : 0;
    }
};

TEST_F(MembresGroupe, WalkOfMembersStopsOnTwo) {
    CVisiteurMembres tous;
    EXPECT_EQ(m_fen.VisiteChampDuGroupe(L"G", &tous), 0);
    EXPECT_EQ(tous.nVus, 3);
    CVisiteurMembres arret;
    arret.nArretApres = 1;
    EXPECT_EQ(m_fen.VisiteChampDuGroupe(L"G", &arret), CFenPrincipale::VISITE_STOP);
    EXPECT_EQ(arret.nVus, 1);

    // A visitor whose code removes a later member: the walk still reaches it
    // alive and it goes once the walk is over.
    struct CVisiteurSupprime : CVisiteurMembres {
        CConteneurChamp* pclConteneur = nullptr;
        CChamp* pclCible = nullptr;
        int veVisiteObj(IObjetAPCodeOBJ* pi) override {
            // The removal happens during the first visit, on m_pclA, while the target is still to
            // come. Clearing pclCible makes it happen once only.
            if (pclCible) {
                pclConteneur->DelChampRecursif(pclCible);
                pclCible = nullptr;
            }
            return CVisiteurMembres::veVisiteObj(pi);
        }
    } supprime;
    supprime.pclConteneur = &m_pclSC->rclConteneur();
    supprime.pclCible = m_pclProfond;
    // The counter is static and shared by all the test controls, so only its difference over the
    // walk has a meaning.
    const int nDetruits = CChampEssai::s_nDetruits;
    EXPECT_EQ(m_fen.VisiteChampDuGroupe(L"G", &supprime), 0);
    // All three members are visited, the removed one included.
    EXPECT_EQ(supprime.nVus, 3);
    EXPECT_EQ(CChampEssai::s_nDetruits, nDetruits + 1);
    // The nested control is gone, leaving m_pclA and the main-menu option. From the end of the
    // walk m_pclProfond points to a destroyed object and must not be used.
    EXPECT_EQ(m_fen.nGetNbChampGroupe(L"G"), 2);
}

}  // namespace test_fen_principale_groupes
