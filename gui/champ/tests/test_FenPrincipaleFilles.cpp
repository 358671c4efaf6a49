// The window tree: modal counts up the parent chain, children and sisters,
// message loops and their transfer, the cascade of a second instance, the
// parent's code when a child closes (event 177, with the child exposed to
// it), the activation codes, popups and the current plane; over dialogs of
// the offscreen Qt and the stand-in virtual machine.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/MaFenetreFille.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/services/HostVM.h"

namespace test_fen_principale_filles {

using namespace kvchampessai;

class CFenFille : public CFenPrincipaleEssai {
public:
    // The frame origin the cascade compares.
    void Place(int x, int y) { m_nX = x, m_nY = y; }
};

// A control that records the plane changes it is told, with the window's
// drawing lock at that moment.
class CChampPlan : public CChampEssai {
public:
    struct Appel {
        int nAvant, nApres;
        unsigned nFlags;
        bool bVerrou;
    };
    std::vector<Appel> appels;
    void onChangePlanFenetre(int nAvant, int nApres, unsigned nFlags, void**) override {
        appels.push_back({nAvant, nApres, nFlags, pclGetFenPrincipale()->bGetLockWindowUpdate()});
    }
};

int nRef(CFenPrincipale& f) { return f.nGetRefFen(); }

class FenPrincipaleFilles : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        for (CFenFille* pcl : m_tab) {
            pcl->_TermVMFenetre();
            delete pcl->pGetFenetre();
        }
        for (CFenFille* pcl : m_tab) pcl->nRelease();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_vm.EffaceCodes();
        gpclExe->LoadVM(nullptr);
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    // An open window (its dialog made, in the application's list), with a
    // code context when bContexte.
    CFenFille& Fenetre(const wchar_t* pszNom, CFenPrincipale* pclParent = nullptr, uint64_t qwID = 0,
                       bool bContexte = false) {
        auto* pcl = new CFenFille();
        m_tab.push_back(pcl);
        pcl->SetName(pszNom);
        pcl->SetQWID(qwID);
        pcl->SetTailleEtLimites(200, 100, 0, 0, 20000, 20000);
        pcl->SetFenParente(pclParent);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        if (bContexte) {
            pcl->InitVMOuvre(0, &m_vm, 0, nullptr);
            pcl->xAppelCodesOuverture(&m_vm, 0);
        }
        return *pcl;
    }
    kvhost::CHostVM m_vm{"vm"};
    CEnvFenetre m_clEnv;
    std::vector<CFenFille*> m_tab;
};

// Three nested windows, the innermost modal: every count is 1 (the
// innermost counts itself); only the middle window has a modal window open
// directly below it among the ancestors, and the counts fall back to 0.
TEST_F(FenPrincipaleFilles, ModalCountRunsUpTheParentChain) {
    CFenFille& a = Fenetre(L"A");
    CFenFille& b = Fenetre(L"B", &a);
    CFenFille& c = Fenetre(L"C", &b);
    CFenFille& d = Fenetre(L"D", &a);
    c.IncrementeNbFilleModale();
    for (CFenFille* p : {&a, &b, &c}) EXPECT_EQ(p->nGetNbFilleModale(), 1);
    EXPECT_EQ(d.nGetNbFilleModale(), 0);
    EXPECT_FALSE(a.bFilleDirecteModaleOuverte());
    EXPECT_TRUE(b.bFilleDirecteModaleOuverte());
    EXPECT_TRUE(a.bFilleModaleOuverte());
    EXPECT_FALSE(d.bFilleModaleOuverte());
    // The tree's queries.
    EXPECT_EQ(a.pclFind1stFille(), &b);
    EXPECT_EQ(b.pclFind1stSoeur(), &d);
    EXPECT_EQ(a.pclFind1stSoeur(), nullptr);  // no parent: no sister
    EXPECT_EQ(c.pclFind1stFille(), nullptr);
    c.DecrementeNbFilleModale();
    for (CFenFille* p : {&a, &b, &c}) {
        EXPECT_EQ(p->nGetNbFilleModale(), 0);
        EXPECT_FALSE(p->bFilleDirecteModaleOuverte());
    }
}

// A window whose own parent is this one, this window itself, and the parent
// it already has are refused; the interface form does the same.
TEST_F(FenPrincipaleFilles, SetParentRefusesLoops) {
    CFenFille& a = Fenetre(L"A");
    CFenFille& b = Fenetre(L"B", &a);
    a.SetParent(static_cast<CFenPrincipale*>(&b));
    EXPECT_EQ(a.pclGetFenParente(), nullptr);
    b.SetParent(static_cast<CFenPrincipale*>(&b));
    EXPECT_EQ(b.pclGetFenParente(), &a);
    a.SetParent(b.PIGetIFenPrincipale());
    b.nRelease();  // the interface's reference
    EXPECT_EQ(a.pclGetFenParente(), nullptr);
    CFenFille& c = Fenetre(L"C");
    b.SetParent(static_cast<CFenPrincipale*>(&c));
    EXPECT_EQ(b.pclGetFenParente(), &c);
    b.SetParent(static_cast<CFenPrincipale*>(nullptr));
    EXPECT_EQ(b.pclGetFenParente(), nullptr);
}

// A second instance opened where an open window is moves 26 design units
// right and down, again until its corner is free; only the windows the
// options name count.
TEST_F(FenPrincipaleFilles, SecondInstanceCascades) {
    struct Cas {
        const char* psz;
        unsigned nOptions;
        int eMode;
        const wchar_t* pszAutre;  // name of the windows already open
        int nOccupes;             // how many cascade corners are taken from (100, 100) on
        bool bPopup;
        bool bDecale;
        int xAttendu;
    };
    const Cas cas[] = {
        {"corner free", 1, 0, L"F", 0, false, false, 100},
        {"same-name sister", 1, 0, L"F", 1, false, true, 126},
        {"two corners taken", 1, 0, L"F", 2, false, true, 152},
        {"other name ignored with bit 0", 1, 0, L"G", 1, false, false, 100},
        {"other name counts without bit 0", 2, 6, L"G", 1, false, true, 126},
        {"bit 2 goes up and left", 5, 0, L"F", 1, false, true, 74},
        {"not opening mode 0", 1, 1, L"F", 1, false, false, 100},
        {"a popup never moves", 1, 0, L"F", 1, true, false, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        std::vector<CFenFille*> autres;
        for (int i = 0; i < c.nOccupes; ++i) {
            CFenFille& o = Fenetre(c.pszAutre);
            const int nPas = (c.nOptions & 4) ? -26 : 26;
            o.Place(100 + i * nPas, 100 + i * nPas);
            autres.push_back(&o);
        }
        CFenFille& f = Fenetre(L"F");
        f.SetModeOuvertureVM(c.eMode);
        if (c.bPopup) f.SetAsPopup(nullptr, 0, nullptr);
        tagRECT rc{100, 100, 300, 200};
        EXPECT_EQ(f._bDecaleRectOuverture2emeInstance(&rc, c.nOptions), c.bDecale);
        EXPECT_EQ(rc.left, c.xAttendu);
        EXPECT_EQ(rc.top, c.xAttendu);
        EXPECT_EQ(rc.right - rc.left, 200);
        // The next case starts with none of these open.
        for (CFenFille* p : autres) p->_RetireDeLaListeDesFenetreOuverte();
        f._RetireDeLaListeDesFenetreOuverte();
    }
}

// A loop's windows follow it to its new owner: the references move, the
// new owner takes the count, and the old one keeps none.
TEST_F(FenPrincipaleFilles, MessageLoopMovesWithItsReferences) {
    CFenFille& m = Fenetre(L"M");
    CFenFille& s = Fenetre(L"S");
    CFenFille& t = Fenetre(L"T");
    const int nRefM = nRef(m), nRefS = nRef(s);
    m.SetMessageLoop(&m);
    for (CFenFille* p : {&m, &s, &t}) {
        if (p != &m) p->SetMessageLoop(&m);
        p->Dispatch_NewFenPrinpale();
    }
    EXPECT_EQ(m.nGetNbPossessionBoucle(), 3);
    EXPECT_EQ(nRef(m), nRefM + 2);  // none on itself
    EXPECT_EQ(m.pclFind1stSoeurModale(), &s);
    CFenPrincipale::ChangeMessageLoop(&m, &s);
    for (CFenFille* p : {&m, &s, &t}) EXPECT_EQ(p->pclGetMessageLoop(), &s);
    EXPECT_EQ(s.nGetNbPossessionBoucle(), 3);
    EXPECT_EQ(m.nGetNbPossessionBoucle(), 0);
    EXPECT_EQ(nRef(m), nRefM);
    EXPECT_EQ(nRef(s), nRefS + 2);
    // A window of a special load joins no loop.
    CFenFille& x = Fenetre(L"X");
    x.SetChargementSpecial(true);
    x.SetMessageLoop(&s);
    x.Dispatch_NewFenPrinpale();
    EXPECT_EQ(s.nGetNbPossessionBoucle(), 3);
    x.SetMessageLoop(nullptr);
}

// The parent's event 177 sees the closing child through the current
// child-window object of a call frame of its own machine, when the child
// was opened as one and the parent has code; a parent that closes itself in
// that code is forgotten and the child still closes.
TEST_F(FenPrincipaleFilles, ParentRunsItsChildClosingCode) {
    struct Cas {
        const char* psz;
        bool bNotifie;
        bool bSansContexteParent;
        bool bParentSeFerme;
        bool bCode;
    };
    const Cas cas[] = {
        {"child of OuvreFille", true, false, false, true},
        {"not marked as a child", false, false, false, false},
        {"parent without code context", true, true, false, false},
        {"parent closes itself", true, false, true, true},
    };
    uint64_t qw = 0x1000;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        qw += 0x1000;
        CFenFille& p = Fenetre(L"P", nullptr, qw, !c.bSansContexteParent);
        CFenFille& e = Fenetre(L"E", &p, qw + 0x100, true);
        e.SetNotifieParent(c.bNotifie);
        std::vector<std::string> vu;
        m_vm.EnregistreCodeIdentite(qw, 177, [&](kvhost::CHostExecutionCode& x) {
            auto* pclFille = static_cast<CMaFenetreFille*>(x.pFenetreFille);
            vu.push_back(pclFille && pclFille->pclGetFenetre() == &e ? "child" : "no child");
            vu.push_back(p.bInCodeFermetureFille() ? "in code" : "not in code");
            if (c.bParentSeFerme) p.Ferme(nullptr);
            return 1;
        });
        m_vm.EffaceJournal();
        e.Ferme(nullptr);
        EXPECT_EQ(vu, c.bCode ? (std::vector<std::string>{"child", "in code"}) : std::vector<std::string>{});
        EXPECT_TRUE(e.bFermee());
        EXPECT_FALSE(p.bInCodeFermetureFille());
        if (c.bParentSeFerme) {
            EXPECT_TRUE(p.bFermee());
            EXPECT_EQ(e.pclGetFenParente(), nullptr);
        }
        if (c.bCode) {
            // The frame opens, the object is set, then reset before the
            // frame closes (the code ran inside: it saw the child).
            std::vector<std::string> cadre;
            for (const std::string& l : m_vm.Journal())
                if (l.find(":380 ") != std::string::npos || l.find(":381 ") != std::string::npos ||
                    l.find(":382 ") != std::string::npos)
                    cadre.push_back(l.substr(l.find(' ') + 1, l.find('(') - l.find(' ') - 1));
            EXPECT_EQ(cadre, (std::vector<std::string>{"DebutCadreAppel", "SetFenetreFilleCourante",
                                                       "SetFenetreFilleCourante", "FinCadreAppel"}));
            const kvhost::CHostVM::SSuiviCode s = m_vm.SuiviCode();
            EXPECT_EQ(s.nProfondeurCadre, 0);
            EXPECT_EQ(s.pFenetreFille, nullptr);
        }
    }
}

// Events 220 and 221 run in the window's code.
TEST_F(FenPrincipaleFilles, ApplicationActivationCodes) {
    CFenFille& f = Fenetre(L"F", nullptr, 0x100, true);
    std::vector<int> vu;
    for (int n : {220, 221})
        m_vm.EnregistreCodeIdentite(0x100, n, [&vu, n](kvhost::CHostExecutionCode&) {
            vu.push_back(n);
            return 1;
        });
    f.ExecuteCodeActivationAppli();
    f.ExecuteCodeDesactivationAppli();
    EXPECT_EQ(vu, (std::vector<int>{220, 221}));
}

// A popup's anchor is its source unless one is given; its interface is the
// anchor's.
TEST_F(FenPrincipaleFilles, PopupAnchor) {
    CFenFille& f = Fenetre(L"F");
    EXPECT_EQ(f.pIGetChampPopUp(0), nullptr);
    auto* pclSource = new CChampEssai();
    auto* pclAncre = new CChampEssai();
    f.vAddChampEx(pclSource, 4);
    f.vAddChampEx(pclAncre, 4);
    for (CChampEssai* pclDonne : {static_cast<CChampEssai*>(nullptr), pclAncre}) {
        f.SetAsPopup(pclSource, 5, pclDonne);
        EXPECT_TRUE(f.bEstPopup());
        EXPECT_EQ(f.nGetOptionsPopup(), 5u);
        CObjetAPCodeOBJ* pclAttendu = pclDonne ? pclDonne : pclSource;
        EXPECT_EQ(f.pclGetAncrePopup(), pclAttendu);
        IObjetAPCodeOBJ* pi = f.pIGetChampPopUp(0);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), pclAttendu);
        pi->vRelease();
    }
    pclSource->nRelease();
    pclAncre->nRelease();
}

// Changing the plane tells every control that is in a plane, with the
// drawing locked meanwhile and unlocked after; the current plane again
// runs nothing and locks nothing.
TEST_F(FenPrincipaleFilles, CurrentPlaneTellsTheControlsInAPlane) {
    CFenFille& f = Fenetre(L"F");
    auto* pclPlan2 = new CChampPlan();
    auto* pclPlan3 = new CChampPlan();
    auto* pclSansPlan = new CChampPlan();
    pclPlan2->rclGetPlans().SetPropPlanSimpleInt(2);
    pclPlan3->rclGetPlans().SetPropPlanSimpleInt(3);
    for (CChampPlan* p : {pclPlan2, pclPlan3, pclSansPlan}) {
        f.vAddChampEx(p, 4);
        p->vbCreeALEcranGenerique(CInfoCreationFen(f.pGetFenetre()), 0, nullptr, nullptr);
    }
    f.ChangePlanActif(2);
    EXPECT_EQ(f.nGetPlanCourant(), 2);
    EXPECT_FALSE(f.bGetLockWindowUpdate());
    for (CChampPlan* p : {pclPlan2, pclPlan3}) {
        ASSERT_EQ(p->appels.size(), 1u);
        EXPECT_EQ(p->appels[0].nAvant, 0);
        EXPECT_EQ(p->appels[0].nApres, 2);
        EXPECT_EQ(p->appels[0].nFlags, 1u);
        EXPECT_TRUE(p->appels[0].bVerrou);
    }
    EXPECT_TRUE(pclSansPlan->appels.empty());
    f.ChangePlanActif(2);
    EXPECT_EQ(pclPlan2->appels.size(), 1u);
    // A window locked before stays locked.
    f.SetLockWindowUpdate(1, 0);
    f.ChangePlanActif(3);
    EXPECT_TRUE(f.bGetLockWindowUpdate());
    EXPECT_EQ(pclPlan3->appels.back().nAvant, 2);
    for (CChampPlan* p : {pclPlan2, pclPlan3, pclSansPlan}) p->nRelease();
}

// The window of a widget: a window's dialog answers it; a control's widget
// and no widget answer none.
TEST_F(FenPrincipaleFilles, WindowOfAWidget) {
    CFenFille& f = Fenetre(L"F");
    auto* pcl = new CChampEssai();
    f.vAddChampEx(pcl, 4);
    pcl->vbCreeALEcranGenerique(CInfoCreationFen(f.pGetFenetre()), 0, nullptr, nullptr);
    EXPECT_EQ(CFenPrincipale::spclGetFenetreFromHwnd(f.pGetFenetre()), &f);
    EXPECT_EQ(CFenPrincipale::spclGetFenetreFromHwnd(pcl->pGetFenetre()), nullptr);
    EXPECT_EQ(CFenPrincipale::spclGetFenetreFromHwnd(nullptr), nullptr);
    pcl->nRelease();
}

// Maximised at opening: never without a code context or with setting 2;
// with setting 1 or in position mode 4.
TEST_F(FenPrincipaleFilles, MaximisedOpening) {
    struct Cas {
        bool bContexte;
        int eMaximise, eMode;
        bool bAttendu;
    };
    const Cas cas[] = {{false, 1, 0, false}, {true, 2, 4, false}, {true, 1, 0, true},
                       {true, 0, 4, true},   {true, 0, 0, false}};
    uint64_t qw = 0x100;
    for (const Cas& c : cas) {
        CFenFille& f = Fenetre(L"F", nullptr, qw += 0x100, c.bContexte);
        f.SetMaximiseOuverture(c.eMaximise);
        f.SetModeOuvertureVM(c.eMode);
        EXPECT_EQ(f._bMaximiseOuverture(), c.bAttendu) << c.eMaximise << " " << c.eMode;
    }
}

}  // namespace test_fen_principale_filles
