// The control with panes: the pane list (insertion, removal, swap and their
// renumbering, the references it holds), the activable panes and the moves
// of the activation, hot letters, focus and tab stop, the walks over the
// panes' controls, naming, pane numbers from the language, and the copy
// into a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/IVoletOnglet.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/VoletlDuChamp.h"
#include "gui/champ/tests/ChampAVoletEssai.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_champ_a_volet_base {

using kvchampessai::CChampAVoletEssai;
using kvchampessai::CChampConteneurEssai;
using kvchampessai::CChampEssai;
using kvchampessai::COngletEssai;
using kvchampessai::CVoletListeEssai;

// The captions in list order, "|" between them; every pane must hold its
// position as its index and this control as its parent.
std::wstring sVolets(CChampAVoletEssai& c) {
    std::wstring s;
    EXPECT_EQ(c.vnGetNbVoletEx(0), c.nGetNbVoletListeEssai());
    for (int i = 0; i < c.vnGetNbVoletEx(0); ++i) {
        CVoletBase* p = c.pclGetVoletBase(i);
        EXPECT_EQ(p->nGetIndice(), i);
        EXPECT_EQ(p->pclGetChampAVoletParent(), &c);
        s += (i ? L"|" : L"") + std::wstring(p->pszGetLibelle() ? p->pszGetLibelle() : L"");
    }
    return s;
}

// A control added to a pane; the pane holds the only reference.
CChampEssai* pclAjouteChamp(CVoletBase* pclVolet, const wchar_t* pszNom, int nZ = 0) {
    auto* p = new CChampEssai(2);
    p->SetName(pszNom);
    p->SetZOrderDirect(nZ);
    pclVolet->vAddChampEx(p, 4);
    p->nRelease();
    return p;
}

// ---------------------------------------------------------------------------
// The pane list

TEST(ChampAVoletBase, InsertionRenumeroteEtSuitLActif) {
    struct Cas {
        int nIndice;
        const wchar_t* pszAttendu;
        int nActifAttendu;  // pane B (index 1) active before
    };
    const Cas tCas[] = {
        {-5, L"X|A|B|C", 2}, {0, L"X|A|B|C", 2},  {1, L"A|X|B|C", 2},
        {2, L"A|B|X|C", 1},  {3, L"A|B|C|X", 1},  {99, L"A|B|C|X", 1},
    };
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(cas.nIndice);
        CChampAVoletEssai c;
        c.AjouteVolets({L"A", L"B", L"C"});
        c.SetActifDirect(1);
        ASSERT_NE(c.InsereVolet(L"X", cas.nIndice), nullptr);
        EXPECT_EQ(sVolets(c), cas.pszAttendu);
        EXPECT_EQ(c.nGetNumVoletActif(), cas.nActifAttendu);
        EXPECT_STREQ(c.pclGetVoletBaseActif()->pszGetLibelle(), L"B");
    }
}

TEST(ChampAVoletBase, SuppressionChoisitLActifEtRenumerote) {
    // Panes A B C D; "h" marks a hidden pane.
    struct Cas {
        const char* pszNom;
        int nActif;
        int nSupprime;
        const char* pszCaches;
        const wchar_t* pszAttendu;
        int nActifAttendu;
    };
    const Cas tCas[] = {
        // The active last pane: the search forward does not wrap, the previous one is taken.
        {"dernier actif", 3, 3, "", L"A|B|C", 2},
        // The active first pane: the next one, renumbered.
        {"premier actif", 0, 0, "", L"B|C|D", 0},
        // The only activable pane leaves no pane active.
        {"seul activable", 1, 1, "023", L"A|C|D", -1},
        // A pane before the active one: the active one keeps its pane.
        {"avant l'actif", 2, 0, "", L"B|C|D", 1},
        {"apres l'actif", 1, 3, "", L"A|B|C", 1},
        // Outside the list: nothing.
        {"negatif", 1, -1, "", L"A|B|C|D", 1},
        {"au-dela", 1, 4, "", L"A|B|C|D", 1},
    };
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(cas.pszNom);
        CChampAVoletEssai c;
        c.AjouteVolets({L"A", L"B", L"C", L"D"});
        for (const char* p = cas.pszCaches; *p; ++p) c.Volet(*p - '0')->SetVisibleDirect(false);
        c.SetActifDirect(cas.nActif);
        const int nAvant = CVoletListeEssai::s_nDetruits;
        c.SupprimeVolet(cas.nSupprime);
        EXPECT_EQ(sVolets(c), cas.pszAttendu);
        EXPECT_EQ(c.nGetNumVoletActif(), cas.nActifAttendu);
        // The list's reference was the only one: the pane is gone.
        const bool bSupprime = cas.nSupprime >= 0 && cas.nSupprime < 4;
        EXPECT_EQ(CVoletListeEssai::s_nDetruits - nAvant, bSupprime ? 1 : 0);
        EXPECT_EQ(c.nModifs, 0);
    }
}

TEST(ChampAVoletBase, SuppressionRefuseeParLEvenementGardeLaListe) {
    CChampAVoletEssai c;
    c.AjouteVolets({L"A", L"B", L"C"});
    c.SetActifDirect(1);
    c.bRefuseModif = true;
    c._SupprimeVoletOpt(1, CChampAVoletBase::SUPPRIME_AVEC_MODIF);
    EXPECT_EQ(c.nModifs, 1);
    EXPECT_EQ(sVolets(c), L"A|B|C");
    // The pane chosen before the event stays active.
    EXPECT_EQ(c.nGetNumVoletActif(), 2);

    c.bRefuseModif = false;
    c._SupprimeVoletOpt(2, CChampAVoletBase::SUPPRIME_AVEC_MODIF);
    EXPECT_EQ(c.nModifs, 2);
    EXPECT_EQ(sVolets(c), L"A|B");
    EXPECT_EQ(c.nGetNumVoletActif(), 1);
}

TEST(ChampAVoletBase, EchangeEtReferences) {
    const int nAvant = CVoletListeEssai::s_nDetruits;
    {
        CChampAVoletEssai c;
        c.AjouteVolets({L"A", L"B", L"C"});
        c.SetActifDirect(0);
        c.EchangeVolet(0, 2);
        EXPECT_EQ(sVolets(c), L"C|B|A");
        EXPECT_EQ(c.nGetNumVoletActif(), 2);
        c.EchangeVolet(1, 2);
        EXPECT_EQ(sVolets(c), L"C|A|B");
        EXPECT_EQ(c.nGetNumVoletActif(), 1);
        c.EchangeVolet(-1, 1);
        c.EchangeVolet(1, 3);
        EXPECT_EQ(sVolets(c), L"C|A|B");

        // A pane held elsewhere leaves the list with its parent cleared.
        CVoletBase* pclTenu = c.pclGetVoletBase(0);
        pclTenu->AddRef();
        c.SupprimeVolet(0);
        EXPECT_EQ(pclTenu->pclGetChampAVoletParent(), nullptr);
        EXPECT_EQ(c.nGetNumVoletFromPtr(pclTenu), -1);
        // Adding it again, then a second time, which is refused.
        EXPECT_TRUE(c._InsereVolet(pclTenu, 0, 0));
        EXPECT_FALSE(c._AjouteVolet(pclTenu, 0));
        EXPECT_EQ(sVolets(c), L"C|A|B");
        EXPECT_EQ(c.nGetNumVoletActif(), 1);
        EXPECT_EQ(CVoletListeEssai::s_nDetruits, nAvant);
    }
    // The destruction released every pane.
    EXPECT_EQ(CVoletListeEssai::s_nDetruits, nAvant + 3);
}

// ---------------------------------------------------------------------------
// Activation

// One letter a pane: "a" activable, "h" hidden, "g" greyed (state 1), "l"
// read-only (state 4), "x" hidden through its state (2).
void Prepare(CChampAVoletEssai& c, const char* pszEtats, int nActif) {
    for (const char* p = pszEtats; *p; ++p) {
        CVoletBase* v = c.AjouteVolet(L"V");
        auto* pv = static_cast<CVoletListeEssai*>(v);
        if (*p == 'h') pv->SetVisibleDirect(false);
        if (*p == 'g') pv->EtatDirect(1);
        if (*p == 'l') pv->EtatDirect(4);
        if (*p == 'x') pv->EtatDirect(2);
    }
    c.SetActifDirect(nActif);
}

TEST(ChampAVoletBase, VoletSuivantEtPrecedent) {
    struct Cas {
        const char* pszEtats;
        int nActif;
        int nFlags;
        bool bSuivant;    // VaVoletSuivant's answer
        int nApresSuiv;   // then the active pane
        int nApresPrec;   // the active pane after VaVoletPrecedent from nActif
    };
    const Cas tCas[] = {
        {"aaa", 0, 0, true, 1, 2},
        // Hidden and greyed panes are skipped both ways.
        {"ahga", 0, 0, true, 3, 3},
        {"ahga", 3, 0, true, 0, 0},
        // Flag 1: never past the last pane.
        {"ahga", 3, 1, false, 3, 0},
        {"ahla", 0, 1, true, 3, 3},
        {"axa", 0, 1, true, 2, 2},
        // Alone: no other pane.
        {"a", 0, 0, false, 0, 0},
        {"ah", 0, 0, false, 0, 0},
        // No active pane.
        {"hah", -1, 0, true, 1, 1},
        {"hah", -1, 1, true, 1, 1},
        // No activable pane and none active: each pane tried once, nothing changes.
        {"hgl", -1, 0, false, -1, -1},
        {"", -1, 0, false, -1, -1},
    };
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(std::string(cas.pszEtats) + " actif " + std::to_string(cas.nActif) + " flags " +
                     std::to_string(cas.nFlags));
        {
            CChampAVoletEssai c;
            Prepare(c, cas.pszEtats, cas.nActif);
            EXPECT_EQ(c.VaVoletSuivant(cas.nFlags), cas.bSuivant);
            EXPECT_EQ(c.nGetNumVoletActif(), cas.nApresSuiv);
            if (cas.bSuivant) {
                ASSERT_EQ(c.vActivations.size(), 1u);
                EXPECT_EQ(c.vActivations[0].second, 1);
            } else {
                EXPECT_TRUE(c.vActivations.empty());
            }
        }
        if (cas.nFlags == 0) {
            CChampAVoletEssai c;
            Prepare(c, cas.pszEtats, cas.nActif);
            c.VaVoletPrecedent();
            EXPECT_EQ(c.nGetNumVoletActif(), cas.nApresPrec);
            EXPECT_LE(c.vActivations.size(), 1u);
        }
    }
}

TEST(ChampAVoletBase, RecherchesDActivables) {
    CChampAVoletEssai c;
    Prepare(c, "haghal", 2);
    EXPECT_EQ(c._nGetNbVoletActivable(), 2);
    EXPECT_EQ(c.nGetNumVoletActivableSuivant(), 4);
    EXPECT_EQ(c.nGetNumVoletActivablePrecedent(), 1);
    EXPECT_EQ(c.nGet1erActivable(-3), 1);
    EXPECT_EQ(c.nGet1erActivable(2), 4);
    EXPECT_EQ(c.nGet1erActivable(5), -1);
    c.SetActifDirect(4);
    EXPECT_EQ(c.nGetNumVoletActivableSuivant(), -1);
    c.SetActifDirect(-1);
    EXPECT_EQ(c.nGetNumVoletActivableSuivant(), 1);
    EXPECT_EQ(c.nGetNumVoletActivablePrecedent(), -1);
    EXPECT_FALSE(c.bEstActivable(-1));
    EXPECT_FALSE(c.bEstActivable(6));
}

// ---------------------------------------------------------------------------
// Hot letters

TEST(ChampAVoletBase, LettresDAppel) {
    CChampAVoletEssai c;
    c.AjouteVolets({L"&Alpha", L"&Beta", L"B&is", L"&Bis", L"&Cas", L"Sans"});
    c.Volet(1)->EtatDirect(2);  // hidden: never answers
    c.Volet(4)->EtatDirect(4);  // read-only: never answers
    const unsigned A = dwGetLettreAppelFromLibelle(L"&A");
    const unsigned B = dwGetLettreAppelFromLibelle(L"&B");
    const unsigned C = dwGetLettreAppelFromLibelle(L"&C");
    const unsigned Z = dwGetLettreAppelFromLibelle(L"&Z");
    struct Cas {
        unsigned nTouche;
        int nVolet;
    } const tCas[] = {{A, 0}, {B, 3}, {C, -1}, {Z, -1}, {0, -1}};
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(cas.nTouche);
        EXPECT_EQ(c._nGetVoletFromKeyCode(cas.nTouche), cas.nVolet);
        EXPECT_EQ(c.vbEstLettreAppel(cas.nTouche), cas.nVolet >= 0);
    }

    // The key activates the pane and runs the modification event.
    c.bSansFocus = true;
    c.vExecActionLettreAppel(B);
    ASSERT_EQ(c.vActivations.size(), 1u);
    EXPECT_EQ(c.vActivations[0], std::make_pair(3, 1));
    EXPECT_EQ(c.nGetNumVoletActif(), 3);
    EXPECT_EQ(c.nModifs, 1);
    // A control that takes the focus but cannot get it (no window) stops there.
    c.bSansFocus = false;
    c.vExecActionLettreAppel(A);
    EXPECT_EQ(c.vActivations.size(), 1u);
    EXPECT_EQ(c.nModifs, 1);
}

// ---------------------------------------------------------------------------
// Focus, tab stop and the walks over the panes' controls

class ChampAVoletControles : public ::testing::Test {
protected:
    void SetUp() override {
        m_c.SetName(L"ONG");
        m_c.AjouteVolets({L"P1", L"P2"});
        m_c.Volet(0)->SetName(L"VOLET1");
        m_c.Volet(1)->SetName(L"VOLET2");
        m_pclC1 = pclAjouteChamp(m_c.Volet(0), L"C1", 2);
        auto* pclSC = new CChampConteneurEssai();
        pclSC->SetName(L"SC");
        m_c.Volet(0)->vAddChampEx(pclSC, 4);
        pclSC->nRelease();
        m_pclSC = pclSC;
        m_pclSCa = new CChampEssai(2);
        m_pclSCa->SetName(L"SCA");
        pclSC->rclConteneur().vAddChampEx(m_pclSCa, 4);
        m_pclSCa->nRelease();
        m_pclC3 = pclAjouteChamp(m_c.Volet(1), L"C3", 1);
    }
    void TearDown() override { m_c.SupprimeToutVolet(); }

    CChampAVoletEssai m_c;
    CChamp* m_pclC1 = nullptr;
    CChamp* m_pclSC = nullptr;
    CChamp* m_pclSCa = nullptr;
    CChamp* m_pclC3 = nullptr;
};

TEST_F(ChampAVoletControles, ParcoursDeTousLesVolets) {
    ASSERT_EQ(m_c.nGetTotalNbSousChamp(), 4);
    const std::vector<CChamp*> vAttendu{m_pclC1, m_pclSC, m_pclSCa, m_pclC3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_c.pclGetSousChamp(i), vAttendu[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(m_c.pclGetSousChamp(4), nullptr);
    EXPECT_EQ(m_c.pclGetSousChamp(-1), nullptr);

    CTTableauPtr<CChamp> tab;
    m_c.vGetListeTousLesChampsFils(tab);
    ASSERT_EQ(tab.nGetNbElement(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tab[i], vAttendu[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(m_c.bPossedeChampProfondeur(m_pclSCa));

    // Directly on a pane only.
    EXPECT_TRUE(m_c.vbPossedeChamp(m_pclC3));
    EXPECT_FALSE(m_c.vbPossedeChamp(m_pclSCa));
    EXPECT_FALSE(m_c.vbPossedeChamp(nullptr));

    // The enumeration gives the panes themselves, in every order.
    ASSERT_EQ(m_c.vnGetNbChampAEnumerer(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m_c.vpclEnumereChamp_ParOrdreDeCreation(i), m_c.pclGetVoletBase(i));
        EXPECT_EQ(m_c.vpclEnumereChamp_ParTabOrder(i), m_c.pclGetVoletBase(i));
        EXPECT_EQ(m_c.vpclEnumereChamp_ParZOrder(i), m_c.pclGetVoletBase(i));
    }
    EXPECT_EQ(m_c.vpclEnumereChamp_ParZOrder(2), nullptr);
    EXPECT_EQ(m_c.vpclEnumereChamp_ParOrdreDeCreation(-1), nullptr);

    // Each pane's controls leave their pane.
    m_c.vDeleteAllChildExec();
    EXPECT_EQ(m_c.nGetTotalNbSousChamp(), 0);
}

TEST_F(ChampAVoletControles, TabStopSelonLeVoletActif) {
    m_pclC1->SetTabStop(1);
    m_c.SetTabStop(1);
    EXPECT_TRUE(m_c.vbTabStop(1));
    m_c.SetTabStop(0);
    // No active pane: nothing to stop on.
    EXPECT_FALSE(m_c.vbTabStop(0));
    m_c.SetActifDirect(0);
    EXPECT_TRUE(m_c.vbTabStop(0));
    EXPECT_FALSE(m_c.vbTabStop(1));
    // Pane 2 has no tab-stop control.
    m_pclC3->SetTabStop(0);
    m_c.SetActifDirect(1);
    EXPECT_FALSE(m_c.vbTabStop(0));
    CChamp* pclPrecedent = m_pclC1;
    EXPECT_FALSE(m_c.bSetFocus(1, &pclPrecedent));
    EXPECT_EQ(pclPrecedent, nullptr);
}

TEST_F(ChampAVoletControles, Noms) {
    struct Cas {
        const wchar_t* pszNom;
        int nGenre;
        CObjetAPCodeOBJ* pAttendu;
    };
    const Cas tCas[] = {
        {L"ONG", 1, static_cast<CObjetAPCodeOBJ*>(&m_c)},
        {L"ONG", 0, nullptr},
        {L"C3", 1, m_pclC3},
        {L"VOLET2", 1, m_c.pclGetVoletBase(1)},
        {L"VOLET1", 2, m_c.pclGetVoletBase(0)},
        {L"INCONNU", 1, nullptr},
        {L"INCONNU", 2, nullptr},
    };
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(std::to_string(cas.nGenre));
        CNomStandardStatique clNom(cas.pszNom);
        CObjetAPCodeOBJ* pcl = m_c.vpclGetObjetAPCodeObjParNomStandard(clNom, cas.nGenre);
        EXPECT_EQ(pcl, cas.pAttendu);
    }
}

TEST_F(ChampAVoletControles, SuppressionRetireLesNomsDuConteneur) {
    // The control lies in a container whose table of descendants knows the
    // panes' controls; a pane that goes takes its controls' names with it,
    // so that no name of a freed control stays behind.
    CChampConteneurEssai clParent;
    m_c.AddRef();
    clParent.rclConteneur().vAddChampEx(&m_c, 4);
    m_c.vAddFilsToTableRechAnyChild(&clParent.rclConteneur());
    CNomStandardStatique clC3(L"C3");
    ASSERT_EQ(clParent.rclConteneur().vpclGetObjetAPCodeObjParNomStandard(clC3, 1), m_pclC3);
    m_c.SupprimeVolet(1);
    EXPECT_EQ(clParent.rclConteneur().vpclGetObjetAPCodeObjParNomStandard(clC3, 1), nullptr);
    m_c.SupprimeToutVolet();
    clParent.rclConteneur().vDelChampEx(&m_c, 0);
}

// ---------------------------------------------------------------------------
// Pane numbers from the language, indices outside the list

TEST(ChampAVoletBase, NumerosDeVoletDuLangage) {
    CChampAVoletEssai c;
    c.SetName(L"ONG");
    c.AjouteVolets({L"A", L"B"});
    struct Cas {
        int nNumero;
        int nVolet;  // -1: error 10015
    } const tCas[] = {{1, 0}, {2, 1}, {0, -1}, {3, -1}, {-1, -1}};
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(cas.nNumero);
        CXError clErreur{KLL_pstGetMyModuleInfo()};
        CObjetAPCode* pcl = c.PICreeSousObjetIndice(cas.nNumero, &clErreur);
        if (cas.nVolet >= 0) {
            EXPECT_EQ(pcl, c.pclGetVoletBase(cas.nVolet));
            EXPECT_FALSE(clErreur.bEstErreur());
        } else {
            EXPECT_EQ(pcl, nullptr);
            EXPECT_EQ(clErreur.nGetUserErrorCode(), 10015u);
        }
    }

    // The Volet property of a control on pane 1 checks numbers against this list.
    CChampEssai* pclChamp = pclAjouteChamp(c.Volet(0), L"CH");
    CAny cl;
    SetCAnyEntier(&cl, 3);
    CXError clErreur{KLL_pstGetMyModuleInfo()};
    EXPECT_FALSE(pclChamp->rclGetVolets().bSetPropVolet(pclChamp, cl, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10015u);
}

TEST(ChampAVoletBase, IndiceHorsListeNAtteintJamaisLeTableau) {
    // A derived control that announces panes it does not hold.
    COngletEssai c(3, 1, L"ONG");
    EXPECT_EQ(c.pclGetVoletBase(1), nullptr);
    EXPECT_EQ(c.pclGetVoletBaseActif(), nullptr);
    EXPECT_EQ(c.pIGetVolet(1), nullptr);
    EXPECT_FALSE(c.bEstActivable(1));
    EXPECT_FALSE(c.VaVoletSuivant(0));
    c.VaVoletPrecedent();
    c.EchangeVolet(0, 2);
    c.SupprimeVolet(1);
    EXPECT_EQ(c.nGetTotalNbSousChamp(), 0);
    EXPECT_EQ(c.pclGetSousChamp(0), nullptr);
    EXPECT_EQ(c.vpclEnumereChamp_ParOrdreDeCreation(2), nullptr);
    CXError clErreur{KLL_pstGetMyModuleInfo()};
    EXPECT_EQ(c.PICreeSousObjetIndice(2, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10015u);
    EXPECT_EQ(c._nGetVoletFromKeyCode(dwGetLettreAppelFromLibelle(L"&A")), -1);
}

// ---------------------------------------------------------------------------
// Panes told of the end of life and the language; the copy into a buffer

TEST(ChampAVoletBase, VoletsPrevenusEtCopieDansUnBuffer) {
    CChampAVoletEssai c;
    c.SetName(L"ONG");
    c.AjouteVolets({L"A", L"B"});
    c.vTermSurOnDestroy();
    EXPECT_EQ(c.Volet(0)->nTermine, 1);
    EXPECT_EQ(c.Volet(1)->nTermine, 1);
    // Without both copies nothing happens.
    c.vChangeLangueChamp(nullptr, &c, eLANGUE{}, eLANGUE{});
    EXPECT_EQ(c.Volet(0)->nLangue, 0);

    CSimpleBuffer clCopie;
    c.Serialise(&clCopie, 0);
    CSimpleBuffer clAttendu;
    c.xToBuffer(&clAttendu);
    ASSERT_GT(clAttendu.nGetSize(), 0u);
    ASSERT_EQ(clCopie.nGetSize(), clAttendu.nGetSize());
    EXPECT_EQ(0, memcmp(clCopie.pGetBuffer(), clAttendu.pGetBuffer(), clAttendu.nGetSize()));
    CKVBuffer clRelu(clCopie);
    int32_t nMarqueur = 0;
    clRelu >> nMarqueur;
    EXPECT_EQ(nMarqueur, CChampAVoletEssai::MARQUEUR);
}

}  // namespace test_champ_a_volet_base

// ---------------------------------------------------------------------------
// Tab panes: their interface, and their captions across languages

namespace test_champ_a_volet_base {

class COngletPanesOnglet : public CChampAVoletEssai {
public:
    CVoletBase* vpclCreeVolet(EOtionCree) override { return new CVoletOnglet(this, vnGetNbVoletEx(0)); }
};

TEST(ChampAVoletBase, InterfacesDesVolets) {
    COngletPanesOnglet c;
    c.AjouteVolets({L"A"});
    IVoletBase* pi = c.pICreeVolet();
    ASSERT_NE(pi, nullptr);
    auto* pclVolet = dynamic_cast<CVoletBase*>(pi->pclGetObjet());
    ASSERT_NE(pclVolet, nullptr);
    EXPECT_EQ(c.vnGetNbVoletEx(0), 1);  // created, not added
    EXPECT_EQ(pclVolet->nGetRefCount(), 1);

    EXPECT_TRUE(c.InsereVolet(pi, 0));
    EXPECT_EQ(pclVolet->nGetRefCount(), 2);
    EXPECT_EQ(c.nGetNumVoletFromPtr(pclVolet), 0);
    // Already listed: refused, no reference taken.
    EXPECT_FALSE(c.AjouteVolet(pi));
    EXPECT_EQ(pclVolet->nGetRefCount(), 2);

    IVoletBase* piRelu = c.pIGetVolet(0);
    ASSERT_NE(piRelu, nullptr);
    EXPECT_EQ(piRelu->pclGetObjet(), pi->pclGetObjet());
    EXPECT_EQ(pclVolet->nGetRefCount(), 3);
    piRelu->Release();
    EXPECT_EQ(c.pIGetVolet(2), nullptr);
    EXPECT_EQ(c.pIGetVolet(-1), nullptr);
    // The list keeps the pane after the caller's release.
    pi->Release();
    EXPECT_EQ(pclVolet->nGetRefCount(), 1);
    EXPECT_EQ(c.pclGetVoletBase(0), pclVolet);
}

TEST(ChampAVoletBase, LibellesDesVoletsSelonLaLangue) {
    COngletPanesOnglet clAvant, clApres, c;
    clAvant.AjouteVolets({L"Fichier", L"Edition"});
    clApres.AjouteVolets({L"File", L"Edit"});
    // The program renamed the second pane; a third pane has no copy.
    c.AjouteVolets({L"Fichier", L"Mien", L"Trois"});
    c.vChangeLangueChamp(&clAvant, &clApres, eLANGUE{}, eLANGUE{});
    EXPECT_STREQ(c.pclGetVoletBase(0)->pszGetLibelle(), L"File");
    EXPECT_STREQ(c.pclGetVoletBase(1)->pszGetLibelle(), L"Mien");
    EXPECT_STREQ(c.pclGetVoletBase(2)->pszGetLibelle(), L"Trois");
}

}  // namespace test_champ_a_volet_base

// ---------------------------------------------------------------------------
// A pane joining a live control

namespace test_champ_a_volet_base {

// A control whose initialisation events are counted with their flags.
class CChampInit : public CChampEssai {
public:
    static inline std::vector<unsigned>* s_pvInits = nullptr;
    void vExecutePCodeInit(unsigned nFlags) override {
        if (s_pvInits) s_pvInits->push_back(nFlags);
    }
};

class COngletVivant : public CChampAVoletEssai {
public:
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new kvchampessai::CLigneEssai(this, clInfo.m_pclParent);
    }
};

class ChampAVoletVivant : public kvessai::CQtEssai {};

TEST_F(ChampAVoletVivant, VoletAjouteAUnChampVivant) {
    std::vector<unsigned> vInits;
    CChampInit::s_pvInits = &vInits;
    for (unsigned bDepuisEditeur : {0u, 1u}) {
        SCOPED_TRACE(bDepuisEditeur);
        vInits.clear();
        CChampConteneurEssai clParent;
        auto* pclOnglet = new COngletVivant();
        pclOnglet->SetName(L"ONG");
        kvchampessai::PlaceChamp(pclOnglet, 10, 10, 200, 100);
        pclOnglet->SetTailleRefAncrage(180, 90, 0);
        clParent.rclConteneur().vAddChampEx(pclOnglet, 4);
        pclOnglet->nRelease();
        QWidget clWidget;
        CTString sErreur;
        ASSERT_TRUE(pclOnglet->vbCreeALEcranGenerique(CInfoCreationFen(&clWidget), 1, &sErreur, nullptr));
        ASSERT_TRUE(pclOnglet->bVivant());

        auto* pclVolet = new CVoletListeEssai(nullptr, 0);
        for (const wchar_t* psz : {L"INIT1", L"INIT2"}) {
            auto* pcl = new CChampInit();
            pcl->SetName(psz);
            pclVolet->vAddChampEx(pcl, 4);
            pcl->nRelease();
        }
        ASSERT_TRUE(pclOnglet->_AjouteVolet(pclVolet, bDepuisEditeur));
        // The pane is created at the pane frame (the whole control here)
        // and takes the frame at the reference size as its reference.
        ASSERT_EQ(pclVolet->vCreations.size(), 1u);
        EXPECT_EQ(pclVolet->vCreations[0].right, 200);
        EXPECT_EQ(pclVolet->vCreations[0].bottom, 100);
        EXPECT_EQ(pclVolet->rcGetRefAncrage().right, 180);
        EXPECT_EQ(pclVolet->rcGetRefAncrage().bottom, 90);
        // Outside the editor the pane's controls are known by name above
        // and their initialisation ran.
        CNomStandardStatique clNom(L"INIT2");
        CObjetAPCodeOBJ* pclTrouve = clParent.rclConteneur().vpclGetObjetAPCodeObjParNomStandard(clNom, 1);
        EXPECT_EQ(pclTrouve != nullptr, bDepuisEditeur == 0);
        const std::vector<unsigned> vAttendu = bDepuisEditeur ? std::vector<unsigned>{} : std::vector<unsigned>{2u, 2u};
        EXPECT_EQ(vInits, vAttendu);
        pclOnglet->SupprimeToutVolet();
        clParent.rclConteneur()._VideTout(0);
    }
    CChampInit::s_pvInits = nullptr;
}

}  // namespace test_champ_a_volet_base

// ---------------------------------------------------------------------------
// Anchoring reference size

namespace test_champ_a_volet_base {

// A pane frame 5 pixels inside the control, with the options asked.
class COngletCadre : public CChampAVoletEssai {
public:
    std::vector<unsigned> vOptions;
    void vGetRectCadreVoletFromRect(const tagRECT& rc, tagRECT* prc, unsigned nOptions) override {
        vOptions.push_back(nOptions);
        *prc = tagRECT{rc.left + 5, rc.top + 5, rc.right - 5, rc.bottom - 5};
    }
};

TEST(ChampAVoletBase, TailleDeReferenceDonneLeCadreAuxVolets) {
    struct Cas {
        unsigned nFlags;
        tagRECT rcAttendu;  // from {1, 2, 3, 4} before
    } const tCas[] = {
        {0, {5, 5, 195, 95}},
        {4, {1, 5, 3, 95}},  // only the vertical edges
        {2, {5, 2, 195, 4}},  // only the horizontal ones
    };
    for (const Cas& cas : tCas) {
        SCOPED_TRACE(cas.nFlags);
        COngletCadre c;
        c.AjouteVolets({L"A", L"B"});
        for (int i = 0; i < 2; ++i) c.pclGetVoletBase(i)->SetRectInitial(tagRECT{1, 2, 3, 4});
        c.SetTailleRefAncrage(200, 100, cas.nFlags);
        ASSERT_FALSE(c.vOptions.empty());
        EXPECT_EQ(c.vOptions.back(), static_cast<unsigned>(CChampAVoletBase::GRCV_SANS_LIMITE));
        for (int i = 0; i < 2; ++i) {
            const tagRECT& rc = c.pclGetVoletBase(i)->rcGetRefAncrage();
            EXPECT_EQ(rc.left, cas.rcAttendu.left) << i;
            EXPECT_EQ(rc.top, cas.rcAttendu.top) << i;
            EXPECT_EQ(rc.right, cas.rcAttendu.right) << i;
            EXPECT_EQ(rc.bottom, cas.rcAttendu.bottom) << i;
        }
    }
}

}  // namespace test_champ_a_volet_base
