// Creating, cloning and deleting controls at run time (ChampCree,
// ChampClone, ChampSupprime) in FEN_Essai, opened from the stand-in virtual
// machine, with the window's code running.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace test_champs_exec {

CObjetAPCodeOBJ* pclObjet(IObjetAPCode* pi) {
    return pi ? static_cast<IObjetAPCodeOBJ*>(static_cast<void*>(pi))->vpclGetObjetAPCodeOBJ() : nullptr;
}
// The interface of an object, as the module hands it (no reference added).
IObjetAPCode* piDe(CObjetAPCodeOBJ* pcl) {
    IObjetAPCodeOBJ* pi = pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
    if (pi) pi->vRelease();
    return static_cast<IObjetAPCode*>(static_cast<void*>(pi));
}
CChamp* pclChamp(IObjetAPCode* pi) {
    CObjetAPCodeOBJ* pcl = pclObjet(pi);
    return pcl ? pcl->pclCastToChamp() : nullptr;
}

class ChampsExec : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        m_pclFen = ChargeEtOuvre(L"FEN_Essai", nullptr, 0);
        ASSERT_NE(m_pclFen, nullptr);
        ASSERT_TRUE(m_pclFen->bVivant());
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
        OBJ_SetObjetCodeEnCours(m_pclFen);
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
    IObjetAPCode* Cree(const wchar_t* pszNom, int nType, int nX = 0, int nY = 0, int nL = 0, int nH = 0) {
        return m_clModule.ChampCree(pszNom, nType, nX, nY, nL, nH, 1);
    }
    int nNbChamps() { return m_pclFen->nGetNbChamp(); }

    CFenPrincipale* m_pclFen = nullptr;
    STKLAppel m_stAppel{&m_vm, 1, 564, 0, 7, nullptr};
    STKLAppel* m_pstAvant = nullptr;
};

// The control types built here, the errors of the container, the names and
// the type codes: a failure raises its error and creates nothing.
TEST_F(ChampsExec, CreationTable) {
    ASSERT_NE(Cree(L"BTN1", 4, 10, 20, 80, 24), nullptr);
    ASSERT_EQ(nErreur(), 0u);
    struct SCas {
        const wchar_t* pszNom;
        int nType;
        unsigned nErreur;  // 0: created, of type id nId
        int nId;
    };
    const SCas cas[] = {
        {L"LIB1", 3, 0, 3},             // static text
        {L"ONG1", 16, 0, 16},           // tab control
        {L"SC1", 40, 0, 40},            // super-control
        {L"FEN_Essai.BTN2", 4, 0, 4},   // qualified by the window
        {L"X11", 11, 10649, 0},         // no control of type 11
        {L"E1", 20002, 0, 2},           // edit control
        {L"BTN1", 3, 10122, 0},         // name already used
        {L"COL", 56, 10652, 0},         // a column needs its table
        {L"COL", 110, 10652, 0},
        {L"FEN_Essai.COL", 56, 10653, 0},  // the window is not a table
        {L"ABSENT.COL", 110, 10650, 0},
        {L"ABSENT.B", 4, 10650, 0},     // no such container
        {L"BTN1.B", 4, 10650, 0},       // a button holds no controls
        {L"BTN1", 57, 10654, 0},        // a pane needs a tab control
        {L"ABSENT", 57, 10654, 0},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(testing::Message() << std::string(c.pszNom, c.pszNom + std::wcslen(c.pszNom)) << " " << c.nType);
        const int nAvant = nNbChamps();
        IObjetAPCode* pi = Cree(c.pszNom, c.nType);
        EXPECT_EQ(nErreur(), c.nErreur);
        if (c.nErreur) {
            EXPECT_EQ(pi, nullptr);
            EXPECT_EQ(nNbChamps(), nAvant);
            continue;
        }
        CChamp* pcl = pclChamp(pi);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(static_cast<int>(pcl->dwGetId()), c.nId);
        EXPECT_EQ(nNbChamps(), nAvant + 1);
        EXPECT_TRUE(pcl->bVivant());
        EXPECT_TRUE(pcl->bGetCreeParProgramme());
    }
    // The first button: its place, size and name.
    CChamp* pclBtn = m_pclFen->pclGetChampFromName(L"BTN1");
    ASSERT_NE(pclBtn, nullptr);
    EXPECT_EQ(pclBtn->nGetPosXInitial(), 10);
    EXPECT_EQ(pclBtn->nGetPosYInitial(), 20);
    EXPECT_EQ(pclBtn->pGetFenetre()->parentWidget(), m_pclFen->vhGetParentPourClonage());
    // An empty name: the container chooses a free one.
    CChamp* pclAuto = pclChamp(Cree(L"", 4));
    ASSERT_NE(pclAuto, nullptr);
    EXPECT_NE(std::wstring(pclAuto->pszGetName()), L"");
    // A name qualified by a super-control puts the control in it.
    CChamp* pclDansSC = pclChamp(Cree(L"SC1.BTN3", 4));
    ASSERT_NE(pclDansSC, nullptr);
    EXPECT_EQ(pclDansSC->pclGetConteneur(), m_pclFen->pclGetChampFromName(L"SC1")->vpclGetConteneurFils());
    // The machine resolves the container part first.
    m_vm.EnregistreObjetNomComplet(L"AILLEURS", piDe(m_pclFen->pclGetChampFromName(L"SC1")));
    CChamp* pclParVM = pclChamp(Cree(L"AILLEURS.BTN4", 4));
    m_vm.EnregistreObjetNomComplet(L"AILLEURS", nullptr);
    ASSERT_NE(pclParVM, nullptr);
    EXPECT_EQ(pclParVM->pclGetConteneur(), pclDansSC->pclGetConteneur());
}

// No running window or control: an unqualified name has no container. The
// machine's creation check refusing: nothing, and no error.
TEST_F(ChampsExec, NoCallerAndRefusedCreation) {
    OBJ_SetObjetCodeEnCours(nullptr);
    EXPECT_EQ(Cree(L"BTN1", 4), nullptr);
    EXPECT_EQ(nErreur(), 10651u);
    EXPECT_NE(Cree(L"FEN_Essai.BTN1", 4), nullptr);
    OBJ_SetObjetCodeEnCours(m_pclFen);
    m_vm.SetRefusCreationObjet(1);
    const int nAvant = nNbChamps();
    EXPECT_EQ(Cree(L"BTN2", 4), nullptr);
    EXPECT_EQ(Cree(L"ONG", 57), nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(nNbChamps(), nAvant);
}

// A pane created in a tab control by name; a pane cloned with a plain text
// takes it as its caption; a qualified text is refused.
TEST_F(ChampsExec, PanesCreatedAndCloned) {
    CChamp* pclOnglet = pclChamp(Cree(L"ONG1", 16, 0, 0, 200, 120));
    ASSERT_NE(pclOnglet, nullptr);
    CChampAVoletBase* pclAV = pclOnglet->vpclCastToChampAVoletBase();
    ASSERT_NE(pclAV, nullptr);
    const int nVolets = pclAV->vnGetNbVoletEx(0);
    CObjetAPCodeOBJ* pclVolet = pclObjet(Cree(L"ONG1", 57));
    ASSERT_NE(pclVolet, nullptr);
    ASSERT_EQ(nErreur(), 0u);
    ASSERT_NE(pclVolet->vpclCastToVoletBase(), nullptr);
    EXPECT_EQ(pclAV->vnGetNbVoletEx(0), nVolets + 1);
    pclVolet->vpclCastToVoletBase()->SetLibelleDirect(L"Source");

    IObjetAPCode* piVolet = piDe(pclVolet);
    CObjetAPCodeOBJ* pclClone = pclObjet(m_clModule.ChampClone(piVolet, L"Texte du volet", -1, -1));
    ASSERT_NE(pclClone, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    ASSERT_NE(pclClone->vpclCastToVoletBase(), nullptr);
    EXPECT_NE(pclClone, pclVolet);
    EXPECT_EQ(std::wstring(pclClone->vpclCastToVoletBase()->pszGetLibelle()), L"Texte du volet");
    EXPECT_EQ(std::wstring(pclVolet->vpclCastToVoletBase()->pszGetLibelle()), L"Source");
    EXPECT_EQ(pclAV->vnGetNbVoletEx(0), nVolets + 2);

    EXPECT_EQ(m_clModule.ChampClone(piVolet, L"FEN_Essai.X", -1, -1), nullptr);
    EXPECT_EQ(nErreur(), 10469u);
    EXPECT_EQ(pclAV->vnGetNbVoletEx(0), nVolets + 2);

    // Deleting a pane removes it from its tab control.
    m_clModule.ChampSupprime(piVolet);
    EXPECT_EQ(pclAV->vnGetNbVoletEx(0), nVolets + 1);
}

// A control cloned next to its source, under a new name and at a new place,
// with the source's size; a used name, no name and no object are refused.
TEST_F(ChampsExec, ControlsCloned) {
    IObjetAPCode* piBtn = Cree(L"BTN1", 4, 10, 20, 80, 24);
    ASSERT_NE(piBtn, nullptr);
    ASSERT_NE(Cree(L"LIB1", 3), nullptr);
    CChamp* pclSource = pclChamp(piBtn);
    const int nAvant = nNbChamps();

    CChamp* pclClone = pclChamp(m_clModule.ChampClone(piBtn, L"BTN1b", 100, 50));
    ASSERT_NE(pclClone, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(nNbChamps(), nAvant + 1);
    EXPECT_EQ(static_cast<int>(pclClone->dwGetId()), 4);
    EXPECT_EQ(std::wstring(pclClone->pszGetName()), L"BTN1b");
    EXPECT_EQ(m_pclFen->pclGetChampFromName(L"BTN1b"), pclClone);
    EXPECT_EQ(m_pclFen->pclGetChampFromName(L"BTN1"), pclSource);
    EXPECT_EQ(pclClone->nGetPosXInitial(), 100);
    EXPECT_EQ(pclClone->nGetPosYInitial(), 50);
    EXPECT_EQ(pclClone->nGetLargeur(), pclSource->nGetLargeur());
    EXPECT_EQ(pclClone->nGetHauteur(), pclSource->nGetHauteur());
    EXPECT_TRUE(pclClone->bVivant());
    EXPECT_EQ(std::wstring(pclClone->vpszGetNomOrigineClone()), L"BTN1");
    EXPECT_GT(pclClone->nGetTabOrder(), pclSource->nGetTabOrder());
    // The clone is held as its source is: the container's reference only.
    pclClone->AddRef();
    const int nRefClone = pclClone->nRelease();
    pclSource->AddRef();
    EXPECT_EQ(nRefClone, pclSource->nRelease());
    // A clone of the clone keeps the first origin.
    CChamp* pclClone2 = pclChamp(m_clModule.ChampClone(piDe(pclClone), L"BTN1c", -1, -1));
    ASSERT_NE(pclClone2, nullptr);
    EXPECT_EQ(std::wstring(pclClone2->vpszGetNomOrigineClone()), L"BTN1");

    struct SCas {
        IObjetAPCode* pi;
        const wchar_t* pszNom;
        unsigned nErreur;
    };
    const SCas cas[] = {
        {piBtn, L"LIB1", 10122},          // used in the target
        {piBtn, L"BTN1", 10122},          // the source's own name
        {piBtn, nullptr, 10125},
        {nullptr, L"X", 10462},
        {piBtn, L"ABSENT.X", 10469},      // no such container
        {piBtn, L"LIB1.X", 10469},        // not a container
    };
    const int nApres = nNbChamps();
    for (const SCas& c : cas) {
        EXPECT_EQ(m_clModule.ChampClone(c.pi, c.pszNom, -1, -1), nullptr);
        EXPECT_EQ(nErreur(), c.nErreur);
        EXPECT_EQ(nNbChamps(), nApres);
    }
    // Into a super-control named in the new name.
    CChamp* pclSC = pclChamp(Cree(L"SC1", 40, 0, 0, 200, 100));
    ASSERT_NE(pclSC, nullptr);
    CChamp* pclDansSC = pclChamp(m_clModule.ChampClone(piBtn, L"SC1.BTN1", 5, 5));
    ASSERT_NE(pclDansSC, nullptr);
    EXPECT_EQ(pclDansSC->pclGetConteneur(), pclSC->vpclGetConteneurFils());
    EXPECT_EQ(nErreur(), 0u);
}

// Deleting the control whose code runs ends that code first (end notice
// 12 to the machine); deleting another control tells the machine nothing.
TEST_F(ChampsExec, DeletingTheRunningControlEndsItsCodeFirst) {
    IObjetAPCode* piA = Cree(L"A", 4);
    IObjetAPCode* piB = Cree(L"B", 3);
    ASSERT_NE(piA, nullptr);
    ASSERT_NE(piB, nullptr);
    auto nNotices = [this] {
        int n = 0;
        for (const std::string& s : m_vm.Journal())
            if (s.find("NotifieFin(12)") != std::string::npos) ++n;
        return n;
    };
    const int nAvant = nNotices();
    // From the window's code: B goes, nothing told.
    m_clModule.ChampSupprime(piB);
    EXPECT_EQ(m_pclFen->pclGetChampFromName(L"B"), nullptr);
    EXPECT_EQ(nNotices(), nAvant);
    // From A's own code.
    CChamp* pclA = pclChamp(piA);
    OBJ_SetObjetCodeEnCours(pclA);
    m_clModule.ChampSupprime(piA);
    OBJ_SetObjetCodeEnCours(m_pclFen);
    EXPECT_EQ(nNotices(), nAvant + 1);
    EXPECT_EQ(m_pclFen->pclGetChampFromName(L"A"), nullptr);
    EXPECT_EQ(m_pclFen->nGetNbChampDeclare(), 0);
    // Nothing to delete.
    m_clModule.ChampSupprime(nullptr);
    EXPECT_EQ(m_clModule._nChampSupprime(nullptr), 0);
}

// Combo boxes made by the program: type 14 and 10001 are editable (the
// edit part made with the widget), 10002 is not and has no edit part.
TEST_F(ChampsExec, CombosCreesEditablesParDefaut) {
    struct SCas {
        const wchar_t* pszNom;
        int nType;
        bool bSaisie;
    };
    for (const SCas& c : {SCas{L"CB14", 14, true}, SCas{L"CB1", 10001, true}, SCas{L"CB2", 10002, false}}) {
        SCOPED_TRACE(c.nType);
        auto* pcl = dynamic_cast<CChampCombo*>(pclChamp(Cree(c.pszNom, c.nType, 10, 10, 120, 24)));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(nErreur(), 0u);
        EXPECT_EQ(pcl->bAvecSaisie(), c.bSaisie);
        EXPECT_EQ(pcl->pclGetPartieSaisie() != nullptr, c.bSaisie);
        CAny clType;
        pcl->xGet_PropType(&clType, nullptr);
        EXPECT_EQ(nGetINTFromCAny(clType), c.bSaisie ? 10001 : 10002);
    }
}

// Edit controls made by the program take the input type their code names,
// and answer that code as their type.
TEST_F(ChampsExec, SaisiesCreeesDuTypeDeLeurCode) {
    struct SCas {
        const wchar_t* pszNom;
        int nType;
        ETYPESAISIE eType;
    };
    for (const SCas& c : {SCas{L"S1", 20001, TYPESAISIE_TEXTE}, SCas{L"S2", 20002, TYPESAISIE_DATE},
                          SCas{L"S3", 20003, TYPESAISIE_HEURE}, SCas{L"S4", 20004, TYPESAISIE_NUMERIQUE},
                          SCas{L"S5", 20005, TYPESAISIE_MONETAIRE}, SCas{L"S6", 20006, TYPESAISIE_DUREE}}) {
        SCOPED_TRACE(c.nType);
        auto* pcl = dynamic_cast<CSaisie*>(pclChamp(Cree(c.pszNom, c.nType, 10, 10, 120, 24)));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(nErreur(), 0u);
        EXPECT_EQ(pcl->eGetTypeSaisie(), c.eType);
        CAny clType;
        pcl->xGet_PropType(&clType, nullptr);
        EXPECT_EQ(nGetINTFromCAny(clType), c.nType);
    }
}

}  // namespace test_champs_exec

namespace test_champs_exec {

// The window's store of its controls' geometry, which the overlap rebuild
// of a layout reads, stays in step with the controls: controls moved,
// resized, hidden, anchored and deleted through their properties and
// ChampSupprime, inside a layout's hold of the lists (the rebuild made
// once at its release, from the store) or outside it (each move updating
// the lists on its own, which the store must notice), always leave the
// lists a fresh rebuild makes, and the lists of unanchored controls are
// their frames' overlaps in z-order.
TEST_F(ChampsExec, OverlapStoreInStepWithAFreshRebuild) {
    std::vector<CChamp*> vChamps;
    for (int i = 0; i < 24; ++i) {
        const std::wstring sNom = L"B" + std::to_wstring(i);
        // Rows of six, each overlapping its neighbours.
        CChamp* pcl = pclChamp(Cree(sNom.c_str(), 4, (i % 6) * 25, (i / 6) * 15, 30, 20));
        ASSERT_NE(pcl, nullptr);
        vChamps.push_back(pcl);
    }
    // Each control's lists, in their order.
    const auto Listes = [&] {
        std::vector<std::vector<CChamp*>> v;
        for (CChamp* p : vChamps) {
            std::vector<CChamp*> l;
            for (int i = 0; i < p->nGetNbChampDessous(); ++i) l.push_back(p->pclGetChampDessous(i));
            l.push_back(nullptr);
            for (int i = 0; i < p->nGetNbChampDessus(); ++i) l.push_back(p->pclGetChampDessus(i));
            v.push_back(l);
        }
        return v;
    };
    // A layout's rebuild: the lists held, every control noted, released.
    const auto Refait = [&] {
        m_pclFen->TientListesSuperposition();
        for (CChamp* p : vChamps) p->ListesSuperpositionApresPosition();
        m_pclFen->RelacheListesSuperposition();
    };
    // The lists made from nothing known: the store forgotten, every child's
    // lists checked and written again.
    const auto Fraiches = [&] {
        m_pclFen->rclGetMagasinGeometrie().Invalide();
        Refait();
        return Listes();
    };
    // The frames' overlaps in z-order, for unanchored controls.
    const auto Attendues = [&] {
        std::vector<CChamp*> vZ = vChamps;
        std::sort(vZ.begin(), vZ.end(), [](CChamp* a, CChamp* b) { return a->nGetZOrder() < b->nGetZOrder(); });
        std::vector<std::vector<CChamp*>> v;
        for (CChamp* p : vChamps) {
            tagRECT rc{};
            p->GetCadreExterne(&rc);
            std::vector<CChamp*> vDessous, vDessus;
            for (CChamp* q : vZ) {
                tagRECT rq{};
                q->GetCadreExterne(&rq);
                if (q == p || std::max(rc.left, rq.left) >= std::min(rc.right, rq.right) ||
                    std::max(rc.top, rq.top) >= std::min(rc.bottom, rq.bottom))
                    continue;
                (q->nGetZOrder() < p->nGetZOrder() ? vDessous : vDessus).push_back(q);
            }
            vDessous.push_back(nullptr);
            vDessous.insert(vDessous.end(), vDessus.begin(), vDessus.end());
            v.push_back(vDessous);
        }
        return v;
    };
    Refait();
    ASSERT_EQ(Listes(), Attendues());
    // Nothing moved: the rebuild from the store writes no list.
    const uint64_t nAvant = CListeDeCChampAvecRef::s_nGetGeneration();
    Refait();
    EXPECT_EQ(CListeDeCChampAvecRef::s_nGetGeneration(), nAvant);

    std::mt19937 clAlea(222);
    bool bAncre = false;
    for (int nPas = 0; nPas < 80 && vChamps.size() > 4; ++nPas) {
        const bool bTenu = clAlea() % 3 != 0;
        if (bTenu) m_pclFen->TientListesSuperposition();
        for (int k = 0; k < 3; ++k) {
            const size_t i = clAlea() % vChamps.size();
            CChamp* p = vChamps[i];
            const int n = static_cast<int>(clAlea() % 160);
            switch (clAlea() % 8) {
                case 0: case 1: EXPECT_TRUE(p->bSetPropriete(8, kvvaleursessai::Entier(n), nullptr)); break;
                case 2: case 3: EXPECT_TRUE(p->bSetPropriete(9, kvvaleursessai::Entier(n / 2), nullptr)); break;
                case 4: EXPECT_TRUE(p->bSetPropriete(11, kvvaleursessai::Entier(n / 4), nullptr)); break;
                case 5: EXPECT_TRUE(p->bSetPropriete(73, kvvaleursessai::Entier(n % 2), nullptr)); break;
                case 6:
                    // Anchored in width, or no longer, in the second half (the
                    // first moves unanchored controls only, whose pairs the
                    // store's records alone give).
                    if (nPas >= 40) EXPECT_TRUE(p->bSetPropriete(47, kvvaleursessai::Entier(n % 2 ? 8 : 0), nullptr));
                    else EXPECT_TRUE(p->bSetPropriete(10, kvvaleursessai::Entier(5 + n / 8), nullptr));
                    break;
                default:
                    m_clModule.ChampSupprime(piDe(p));
                    EXPECT_EQ(nErreur(), 0u);
                    vChamps.erase(vChamps.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
            }
        }
        if (bTenu) m_pclFen->RelacheListesSuperposition();
        Refait();
        const auto v = Listes();
        ASSERT_EQ(v, Fraiches()) << "step " << nPas;
        bAncre = std::any_of(vChamps.begin(), vChamps.end(), [](CChamp* p) { return p->wGetFlagAutoResize() != 0; });
        if (!bAncre) ASSERT_EQ(v, Attendues()) << "step " << nPas;
    }
    EXPECT_LE(vChamps.size(), 24u - 4u);
}

}  // namespace test_champs_exec
