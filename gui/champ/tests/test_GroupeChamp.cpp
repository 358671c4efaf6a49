// Groups of controls as language objects: getters from the first member
// (Grise and EnSaisie from its state), setters on every member, the
// enumeration by tab order and z-order, the group found by name in its
// window, and the window-less group (made by the factory, or left behind
// by a window that went) answering neutral values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/champ/GroupeChamp.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/menu/Menu.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

using namespace kvchampessai;
using kvvaleursessai::Entier;

namespace test_groupe_champ {

enum : int { P_VALEUR = 1, P_TYPE = 2, P_MENU = 6, P_COULEUR = 20, P_ETAT = 22, P_MODIFIE = 24, P_OCCURRENCE = 26,
             P_VISIBLE = 73, P_GRISE = 211, P_EN_SAISIE = 212 };

// A control with a value of its own: an integer, and the number of times
// it was written.
class CChampValeur : public CChampEssai {
public:
    int nValeur = 0;
    int nEcritures = 0;
    void xSet_PropValeur(const CAny& clValeur, const STProp*) override {
        nValeur = nGetINTFromCAny(clValeur);
        ++nEcritures;
    }
    void xGet_PropValeur(CAny* pclResultat, const STProp*) override { SetCAnyEntier(pclResultat, nValeur); }
    // The colour kept here: the test control has no style to hold it.
    uint32_t nCouleur = 0;
    uint32_t vclGetPropCouleur() override { return nCouleur; }
    void vSetPropCouleur(uint32_t n) override { nCouleur = n; }
};

CAny Lit(CObjetAPCodeOBJ* pcl, int nPropriete) {
    CAny cl;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(pcl->bGetPropriete(nPropriete, &cl, &clErreur)) << nPropriete;
    return cl;
}
int nLit(CObjetAPCodeOBJ* pcl, int nPropriete) { return nGetINTFromCAny(Lit(pcl, nPropriete)); }
bool bLit(CObjetAPCodeOBJ* pcl, int nPropriete) { return bGetBOOLFromCAny(Lit(pcl, nPropriete)); }
std::wstring sLit(CObjetAPCodeOBJ* pcl, int nPropriete) {
    const CAny cl = Lit(pcl, nPropriete);
    CAny clTravail;
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
}
void Ecrit(CObjetAPCodeOBJ* pcl, int nPropriete, const CAny& cl) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(pcl->bSetPropriete(nPropriete, cl, &clErreur)) << nPropriete;
}

class GroupeChamp : public ::testing::Test {
protected:
    void SetUp() override {
        m_fen.SetName(L"FEN");
        m_fen.CreeGroupe(L"Saisies");
        m_fen.CreeGroupe(L"Vide");
        // Creation order A, B, C; tab order B, C, A; z-order C, A, B.
        m_pclA = pclAjoute(L"A", L"Saisies");
        m_pclB = pclAjoute(L"B", L"autre,SAISIES");
        m_pclC = pclAjoute(L"C", L"Saisies");
        m_pclHors = pclAjoute(L"HORS", L"Autre");
        // Set once every control is in: adding renumbers the z-orders.
        const int nTab[] = {30, 10, 20}, nZ[] = {2, 3, 1};
        CChamp* tab[] = {m_pclA, m_pclB, m_pclC};
        for (int i = 0; i < 3; ++i) {
            tab[i]->SetTabOrderDirect(nTab[i]);
            tab[i]->SetZOrderDirect(nZ[i]);
        }
        auto* pclMenu = new CMenu(nullptr, L"", 0);
        m_pclOption = pclMenu->AjouteOption(L"Fichier", 1, -1, 0);
        m_pclOption->SetGroupes(L"Saisies");
        m_fen.SetMenuPrincipal(pclMenu);
        m_pclGroupe = m_fen.pclGetGroupeFromName(CNomStandardPile(L"saisies"));
        ASSERT_NE(m_pclGroupe, nullptr);
    }
    CChampValeur* pclAjoute(const wchar_t* pszNom, const wchar_t* pszGroupe) {
        auto* pcl = new CChampValeur;
        pcl->bSansWidget = true;
        pcl->SetName(pszNom);
        pcl->SetNomGroupe(pszGroupe);
        m_fen.vAddChampEx(pcl, 4);
        pcl->nRelease();
        return pcl;
    }
    CFenPrincipaleEssai m_fen;
    CChampValeur *m_pclA = nullptr, *m_pclB = nullptr, *m_pclC = nullptr, *m_pclHors = nullptr;
    COptionMenu* m_pclOption = nullptr;
    CGroupeChamp* m_pclGroupe = nullptr;
};

TEST_F(GroupeChamp, GettersReadTheFirstMember) {
    // Grise and EnSaisie follow the first member's state only.
    struct Cas {
        int nEtat;
        bool bGrise, bEnSaisie;
    };
    for (const Cas& c : {Cas{0, false, true}, Cas{1, false, false}, Cas{3, true, false}, Cas{4, true, true}}) {
        SCOPED_TRACE(c.nEtat);
        Ecrit(m_pclA, P_ETAT, Entier(c.nEtat));
        Ecrit(m_pclB, P_ETAT, Entier(c.nEtat == 0 ? 3 : 0));
        EXPECT_EQ(nLit(m_pclGroupe, P_ETAT), c.nEtat);
        EXPECT_EQ(bLit(m_pclGroupe, P_GRISE), c.bGrise);
        EXPECT_EQ(bLit(m_pclGroupe, P_EN_SAISIE), c.bEnSaisie);
    }
    // Occurrence counts the controls and the menu option.
    EXPECT_EQ(nLit(m_pclGroupe, P_OCCURRENCE), 4);
    EXPECT_EQ(nLit(m_pclGroupe, P_TYPE), 58);
    EXPECT_EQ(sLit(m_pclGroupe, P_MENU), L"");
    EXPECT_TRUE(bLit(m_pclGroupe, P_VISIBLE));
    // Modifie: any member.
    EXPECT_FALSE(bLit(m_pclGroupe, P_MODIFIE));
    m_pclC->SetModifie(1);
    EXPECT_TRUE(bLit(m_pclGroupe, P_MODIFIE));
    EXPECT_EQ(m_pclGroupe->pclCastToGroupeChamp(), m_pclGroupe);
    EXPECT_EQ(m_pclGroupe->_vpclGetFenPrincipale(), &m_fen);
    EXPECT_EQ(m_pclGroupe->nGetIDObjet(), 58);
}

TEST_F(GroupeChamp, SettersReachEveryMember) {
    Ecrit(m_pclGroupe, P_COULEUR, Entier(0x123456));
    for (CChamp* pcl : {m_pclA, m_pclB, m_pclC}) EXPECT_EQ(nLit(pcl, P_COULEUR), 0x123456) << pcl->pszGetName();
    EXPECT_NE(nLit(m_pclHors, P_COULEUR), 0x123456);
    EXPECT_EQ(nLit(m_pclGroupe, P_COULEUR), 0x123456);

    // Valeur: once on each control; the option has none and is skipped.
    Ecrit(m_pclGroupe, P_VALEUR, Entier(7));
    for (CChampValeur* pcl : {m_pclA, m_pclB, m_pclC}) {
        EXPECT_EQ(pcl->nValeur, 7);
        EXPECT_EQ(pcl->nEcritures, 1);
    }
    EXPECT_EQ(m_pclHors->nEcritures, 0);

    // Etat and Visible through the window's own group changes.
    Ecrit(m_pclGroupe, P_ETAT, Entier(4));
    for (CChamp* pcl : {m_pclA, m_pclB, m_pclC}) EXPECT_EQ(pcl->eGetState(), 4);
    EXPECT_EQ(m_pclOption->vnGetProp_Etat(), 4);
    EXPECT_EQ(m_pclHors->eGetState(), 0);
    Ecrit(m_pclGroupe, P_VISIBLE, kvvaleursessai::Booleen(false));
    for (CChamp* pcl : {m_pclA, m_pclB, m_pclC}) EXPECT_FALSE(pcl->bIsVisible());
    EXPECT_TRUE(m_pclHors->bIsVisible());
    EXPECT_FALSE(bLit(m_pclGroupe, P_VISIBLE));
}

// The value is copied once before the walk: a member's code that changes
// the caller's value does not change what the later members get. A number
// outside the property table sets nothing and raises nothing.
class CChampChangeSource final : public CChampValeur {
public:
    CAny* pclSource = nullptr;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pst) override {
        CChampValeur::xSet_PropValeur(clValeur, pst);
        if (pclSource) SetCAnyEntier(pclSource, 99);
    }
};

TEST(GroupeChampValeur, EveryMemberGetsTheValueAsGiven) {
    CFenPrincipaleEssai clFen;
    clFen.CreeGroupe(L"G");
    CAny clSource = Entier(7);
    std::vector<CChampValeur*> tab;
    for (int i = 0; i < 3; ++i) {
        CChampValeur* pcl = i == 0 ? new CChampChangeSource : new CChampValeur;
        if (i == 0) static_cast<CChampChangeSource*>(pcl)->pclSource = &clSource;
        pcl->bSansWidget = true;
        pcl->SetName(i == 0 ? L"PREMIER" : i == 1 ? L"DEUX" : L"TROIS");
        pcl->SetNomGroupe(L"G");
        clFen.vAddChampEx(pcl, 4);
        pcl->nRelease();
        tab.push_back(pcl);
    }
    ASSERT_EQ(clFen.pclGetObjetGroupeByIndice(L"G", 0), tab[0]);
    clFen.SetProprieteGroupe(L"G", P_VALEUR, clSource);
    EXPECT_EQ(nGetINTFromCAny(clSource), 99);
    for (CChampValeur* pcl : tab) {
        EXPECT_EQ(pcl->nValeur, 7) << pcl->pszGetName();
        EXPECT_EQ(pcl->nEcritures, 1);
    }
    for (int n : {-1, 382, 100000}) EXPECT_NO_THROW(clFen.SetProprieteGroupe(L"G", n, Entier(5))) << n;
    for (CChampValeur* pcl : tab) EXPECT_EQ(pcl->nEcritures, 1);
}

TEST_F(GroupeChamp, EnumerationByIndexTabOrderAndZOrder) {
    using V = std::vector<CObjetAPCodeOBJ*>;
    V vIndice, vTab, vZ;
    for (int i = 0; i < m_pclGroupe->nGetNbChamp(); ++i) {
        vIndice.push_back(m_pclGroupe->pclGetObjet(i));
        vTab.push_back(m_pclGroupe->pclGetChamp_ParTabOrder(i));
        vZ.push_back(m_pclGroupe->pclGetChamp_ParZOrder(i));
    }
    EXPECT_EQ(vIndice, (V{m_pclA, m_pclB, m_pclC, m_pclOption}));
    // The option has neither order: after the controls.
    EXPECT_EQ(vTab, (V{m_pclB, m_pclC, m_pclA, m_pclOption}));
    EXPECT_EQ(vZ, (V{m_pclC, m_pclA, m_pclB, m_pclOption}));
    for (int i : {-1, 4, 1000}) {
        EXPECT_EQ(m_pclGroupe->pclGetObjet(i), nullptr) << i;
        EXPECT_EQ(m_pclGroupe->pclGetChamp_ParTabOrder(i), nullptr) << i;
        EXPECT_EQ(m_pclGroupe->pclGetChamp_ParZOrder(i), nullptr) << i;
    }
    // Equal orders keep the member order.
    m_pclC->SetTabOrderDirect(10);
    EXPECT_EQ(m_pclGroupe->pclGetChamp_ParTabOrder(0), m_pclB);
    EXPECT_EQ(m_pclGroupe->pclGetChamp_ParTabOrder(1), m_pclC);

    CGroupeChamp::STObjetOrdre a{nullptr, -5}, b{nullptr, 3};
    EXPECT_LT(CGroupeChamp::nCompareObjet(&a, &b), 0);
    EXPECT_GT(CGroupeChamp::nCompareObjet(&b, &a), 0);
    EXPECT_EQ(CGroupeChamp::nCompareObjet(&a, &a), 0);
}

TEST_F(GroupeChamp, FoundByNameInItsWindow) {
    // Name lookup gives the window's object for the group, the same each time.
    CObjetAPCodeOBJ* pcl = m_fen.vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(L"SAISIES"), 1);
    EXPECT_EQ(pcl, m_pclGroupe);
    EXPECT_EQ(m_fen.pclGetGroupeFromName(CNomStandardPile(L"Saisies")), m_pclGroupe);
    EXPECT_EQ(m_fen.pclGetGroupeFromName(CNomStandardPile(L"Inconnu")), nullptr);
    EXPECT_EQ(m_fen.pclGetGroupeFromName(CNomStandardPile(L"")), nullptr);
    // A control's name still comes first.
    EXPECT_EQ(m_fen.vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(L"A"), 1), m_pclA);
    CGroupeChamp* pclVide = m_fen.pclGetGroupeFromName(CNomStandardPile(L"Vide"));
    ASSERT_NE(pclVide, nullptr);
    EXPECT_NE(pclVide, m_pclGroupe);
    EXPECT_EQ(pclVide->nGetNbChamp(), 0);
    EXPECT_EQ(pclVide->pclGetChamp_ParTabOrder(0), nullptr);
}

// What a window-less group answers.
void VerifieNeutre(CGroupeChamp* pcl) {
    EXPECT_EQ(pcl->_vpclGetFenPrincipale(), nullptr);
    EXPECT_EQ(nLit(pcl, P_ETAT), 0);
    EXPECT_EQ(nLit(pcl, P_OCCURRENCE), 0);
    EXPECT_EQ(nLit(pcl, P_COULEUR), 0);
    // Opacite and FenEditionAutorisee are not in this platform's property
    // table: their accessors are called directly.
    for (auto pfn : {&CGroupeChamp::xGet_PropOpacite, &CGroupeChamp::xGet_PropFenEditionAutorisee}) {
        CAny cl;
        (pcl->*pfn)(&cl, nullptr);
        EXPECT_EQ(nGetINTFromCAny(cl), 0);
    }
    pcl->xSet_PropFenEditionAutorisee(Entier(1), nullptr);
    EXPECT_EQ(nLit(pcl, P_TYPE), 58);
    for (int n : {int(P_VISIBLE), int(P_MODIFIE), int(P_GRISE), int(P_EN_SAISIE)}) EXPECT_FALSE(bLit(pcl, n)) << n;
    EXPECT_EQ(sLit(pcl, P_MENU), L"");
    // Setters do nothing; the enumeration is empty.
    for (int n : {int(P_VALEUR), int(P_COULEUR), int(P_ETAT), int(P_VISIBLE), int(P_GRISE)}) Ecrit(pcl, n, Entier(1));
    EXPECT_EQ(pcl->nGetNbChamp(), 0);
    EXPECT_EQ(pcl->pclGetObjet(0), nullptr);
    EXPECT_EQ(pcl->pclGetChamp_ParTabOrder(0), nullptr);
    EXPECT_EQ(pcl->pclGetChamp_ParZOrder(0), nullptr);
    EXPECT_FALSE(pcl->bSetLienAsText(L"CLIENT.NOM", nullptr));
    pcl->ResetLienNQ();
}

TEST(GroupeChampSansFenetre, FactoryMadeGroupAnswersNeutralValues) {
    // Type 58 and the ids without an object of their own.
    for (int nId : {58, 44, 60, 123}) {
        SCOPED_TRACE(nId);
        void* p = nullptr;
        ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &p), 0);
        auto* pcl = dynamic_cast<CGroupeChamp*>(static_cast<CObjet*>(p));
        ASSERT_NE(pcl, nullptr);
        EXPECT_STREQ(pcl->pszGetName() ? pcl->pszGetName() : L"", L"");
        VerifieNeutre(pcl);
        // Its aggregate is the generic one.
        IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), pcl);
        pi->vRelease();
        pcl->nRelease();
    }
}

TEST(GroupeChampSansFenetre, GroupOutlivingItsWindowIsDetached) {
    CGroupeChamp* pcl = nullptr;
    {
        CFenPrincipaleEssai fen;
        fen.CreeGroupe(L"G");
        auto* pclChamp = new CChampEssai;
        pclChamp->bSansWidget = true;
        pclChamp->SetNomGroupe(L"G");
        fen.vAddChampEx(pclChamp, 4);
        pclChamp->nRelease();
        pcl = fen.pclGetGroupeFromName(CNomStandardPile(L"G"));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->nGetNbChamp(), 1);
        pcl->vAddRef();  // the program keeps the group
    }
    VerifieNeutre(pcl);
    pcl->nRelease();
}

}  // namespace test_groupe_champ
