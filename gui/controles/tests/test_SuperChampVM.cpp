// The super-control's code context and codes against the stand-in virtual
// machine, in an open window: the sub-context it asks for (mode 4, its
// creation context) and ends (13, unbound, given back), none with the
// no-own-context flag, the context that runs its code, the order of its
// initialisation codes, a code that destroys it during initialisation, and
// the value codes 42 and 43 that never run again from inside themselves.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace test_super_champ_vm {

using namespace kvchampessai;

constexpr uint64_t kID_SC = 0x400;
constexpr uint64_t kID_FILS = 0x401;

// A super-control that gives a creation context of its own to its
// sub-context.
class CSuperChampCreation : public CSuperChamp {
public:
    int nMarque = 0;
    void* _vpGetContexteCreationVMIndependante(IVM*) override { return &nMarque; }
};

std::wstring sTexte(const CAny& cl) {
    CXYString<wchar_t> s;
    STOCAW st;
    st.nCodePage = 1252;
    if (cl.__nFillString(s, &st) != 0) return L"?";
    return s.pszGet() ? s.pszGet() : L"";
}

CAny clTexte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

class SuperChampVM : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(300, 200);
    }
    // The super-control in the window (which holds it) with one child it
    // owns; its widget made when asked (the context comes with it).
    template <class T = CSuperChamp>
    T* Ajoute(bool bSansVM = false, bool bCree = true) {
        auto* pcl = new T;
        pcl->SetQWID(kID_SC);
        pcl->SetSansVMIndependante(bSansVM);
        PlaceChamp(pcl, 10, 10, 100, 100);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        auto* pclFils = new CChampEssai();
        pclFils->SetQWID(kID_FILS);
        PlaceChamp(pclFils, 0, 0, 50, 20);
        pcl->vAddChampEx(pclFils, 4);
        pclFils->nRelease();
        if (bCree)
            EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    // Code that records (identity, event, machine) and may act.
    void Code(uint64_t qwID, int nEve, std::function<void(kvhost::CHostExecutionCode&)> f = nullptr) {
        m_vm.EnregistreCodeIdentite(qwID, nEve, [this, qwID, nEve, f](kvhost::CHostExecutionCode& ctx) {
            m_runs.push_back({qwID, nEve, ctx.pVM});
            if (f) f(ctx);
            return 1;
        });
    }
    struct SRun {
        uint64_t qwID;
        int nEve;
        IVM* piVM;
        bool operator==(const SRun& o) const { return qwID == o.qwID && nEve == o.nEve && piVM == o.piVM; }
    };
    std::vector<std::string> LignesSlot(int nSlot) {
        std::vector<std::string> v;
        const std::string sMotif = ":" + std::to_string(nSlot) + " ";
        for (const std::string& s : m_vm.Journal())
            if (s.find(sMotif) != std::string::npos) v.push_back(s);
        return v;
    }
    IVM* piVMFenetre() { return m_pclFen->piGetVM(); }
    std::vector<SRun> m_runs;
};

// The sub-context is asked of the window's context with no calling machine,
// mode 4 and the control's creation context, and bound to the control; the
// control's code and its children's run in it. Ended: told 13, unbound,
// given back, and the code runs in the window's context again.
TEST_F(SuperChampVM, OwnSubContextMode4EndedWith13) {
    m_vm.EffaceJournal();
    auto* pcl = Ajoute<CSuperChampCreation>();
    ASSERT_NE(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(pcl->piGetVM(), pcl->piGetVMIndependante());
    const auto contextes = m_vm.ContextesFenetre();
    ASSERT_EQ(contextes.size(), 2u);
    const auto& sc = contextes[1];
    EXPECT_TRUE(sc.bSousContexte);
    EXPECT_EQ(sc.nMode, 4);
    EXPECT_EQ(sc.piAppelant, nullptr);
    EXPECT_EQ(sc.pContexteCreation, &pcl->nMarque);
    EXPECT_EQ(sc.pContexte->pGetParentContexte(), piVMFenetre());
    EXPECT_EQ(sc.pObjet, static_cast<void*>(static_cast<CObjetAPCodeOBJ*>(pcl)));
    EXPECT_EQ(LignesSlot(383), std::vector<std::string>{"vm.fen0:383 piCreeSousContexte(null, 4, ptr)"});

    Code(kID_SC, 238);
    Code(kID_FILS, 14);
    pcl->vExecutePCodeScrlling();
    pcl->pclGetChamp(0)->vExecutePCodeInit(0);
    EXPECT_EQ(m_runs, (std::vector<SRun>{{kID_SC, 238, pcl->piGetVMIndependante()},
                                         {kID_FILS, 14, pcl->piGetVMIndependante()}}));

    IVM* piSC = pcl->piGetVMIndependante();
    // Asked again while one is held: the held one stays, none is made.
    pcl->CreeVMIndependante(piVMFenetre());
    EXPECT_EQ(pcl->piGetVMIndependante(), piSC);
    EXPECT_EQ(m_vm.ContextesFenetre().size(), 2u);
    m_vm.EffaceJournal();
    pcl->LibereVMIndependante();
    EXPECT_EQ(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(m_vm.Journal(), (std::vector<std::string>{"vm.fen0.sc1:362 NotifieFin(13)",
                                                        "vm.fen0.sc1:361 bAttacheObjet(null, null)",
                                                        "vm.fen0.sc1:363 LibereContexte()"}));
    EXPECT_TRUE(m_vm.ContextesFenetre()[1].bLibere);
    EXPECT_EQ(m_vm.ContextesFenetre()[1].notices, std::vector<int>{13});
    // Released twice: nothing more.
    m_vm.EffaceJournal();
    pcl->LibereVMIndependante();
    EXPECT_TRUE(m_vm.Journal().empty());
    m_runs.clear();
    pcl->vExecutePCodeScrlling();
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_NE(m_runs[0].piVM, piSC);
    EXPECT_EQ(m_runs[0].piVM, piVMFenetre());
}

// The control going ends the context it holds; one without a widget, or
// in a window without a machine, asks for none.
TEST_F(SuperChampVM, DestructionEndsTheContextHeld) {
    auto* pcl = Ajoute();
    ASSERT_NE(pcl->piGetVMIndependante(), nullptr);
    m_vm.EffaceJournal();
    m_pclFen->DelChampRecursif(pcl);
    EXPECT_EQ(m_vm.nGetNbContextesVivants(), 1);  // the window's
    const auto lignes = m_vm.Journal();
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "vm.fen0.sc1:363 LibereContexte()"), lignes.end());

    auto* pclSansEcran = Ajoute(false, false);
    EXPECT_EQ(pclSansEcran->piGetVMIndependante(), nullptr);
    auto* pclSeul = new CSuperChamp;
    pclSeul->vPreCreate();
    EXPECT_EQ(pclSeul->piGetVMIndependante(), nullptr);
    pclSeul->nRelease();
    EXPECT_EQ(m_vm.ContextesFenetre().size(), 2u);
}

// A sub-context refused (none given, or the control not bound to it) leaves
// the control in its container's machine, the refused context ended.
TEST_F(SuperChampVM, RefusedSubContext) {
    m_vm.SetRefuseContexte(true);
    auto* pcl = Ajoute();
    EXPECT_EQ(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(pcl->piGetVM(), piVMFenetre());
    m_vm.SetRefuseContexte(false);
    m_pclFen->DelChampRecursif(pcl);

    m_vm.SetRefuseAttache(true, 5, L"non");
    pcl = Ajoute();
    EXPECT_EQ(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(pcl->piGetVM(), piVMFenetre());
    const auto contextes = m_vm.ContextesFenetre();
    ASSERT_EQ(contextes.size(), 2u);
    EXPECT_TRUE(contextes[1].bLibere);
    EXPECT_EQ(contextes[1].notices, std::vector<int>{13});
    m_vm.SetRefuseAttache(false);
}

// With the no-own-context flag nothing is asked of the machine: the code
// runs in the window's context and releasing does nothing.
TEST_F(SuperChampVM, NoOwnContextFlag) {
    m_vm.EffaceJournal();
    auto* pcl = Ajoute(true);
    EXPECT_TRUE(LignesSlot(383).empty());
    EXPECT_EQ(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(pcl->piGetVM(), piVMFenetre());
    pcl->CreeVMIndependante(piVMFenetre());
    EXPECT_EQ(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(m_vm.ContextesFenetre().size(), 1u);
    Code(kID_SC, 14);
    pcl->vExecutePCodeInit(1);
    EXPECT_EQ(m_runs, (std::vector<SRun>{{kID_SC, 14, piVMFenetre()}}));
    m_vm.EffaceJournal();
    pcl->LibereVMIndependante();
    EXPECT_TRUE(m_vm.Journal().empty());
}

// A super-control that does not want a context of its own keeps its
// container's machine with a hold, let go of when it ends its context (the
// window's context is not ended).
class CSuperChampSansIndependance : public CSuperChamp {
public:
    bool _bVMIndependante() override { return false; }
};

TEST_F(SuperChampVM, NonIndependentKeepsTheContainersMachine) {
    m_vm.EffaceJournal();
    auto* pcl = Ajoute<CSuperChampSansIndependance>();
    EXPECT_TRUE(LignesSlot(383).empty());
    EXPECT_EQ(pcl->piGetVMIndependante(), piVMFenetre());
    EXPECT_EQ(LignesSlot(345).size(), 1u);
    m_vm.EffaceJournal();
    pcl->LibereVMIndependante();
    EXPECT_EQ(m_vm.Journal(), std::vector<std::string>{"vm.fen0:346 nRelacheVM(0)"});
    EXPECT_EQ(m_vm.nGetNbContextesVivants(), 1);
    EXPECT_EQ(pcl->piGetVM(), piVMFenetre());
}

// Initialisation in its own context: declarations (0), view update (234),
// the controls it owns (14), then its own 14, and the context told the end
// of the initialisation; once done, only the initialisation codes run
// again. The view update asked before the declarations waits for them.
TEST_F(SuperChampVM, InitialisationOrder) {
    auto* pcl = Ajoute();
    for (int n : {0, 234, 14}) Code(kID_SC, n);
    Code(kID_FILS, 14);
    pcl->vExecCodeMajVueMVP();
    EXPECT_TRUE(m_runs.empty());
    m_vm.EffaceJournal();
    pcl->vExecutePCodeInit(1);
    IVM* piSC = pcl->piGetVMIndependante();
    EXPECT_EQ(m_runs, (std::vector<SRun>{{kID_SC, 0, piSC}, {kID_SC, 234, piSC}, {kID_FILS, 14, piSC},
                                         {kID_SC, 14, piSC}}));
    const auto lignes = m_vm.Journal();
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.back(), "vm.fen0.sc1:366 NotifieApresInit(ptr)");
    EXPECT_TRUE(pcl->bInitFaite());

    m_runs.clear();
    pcl->vExecutePCodeInit(0);
    pcl->vExecCodeMajVueMVP();
    EXPECT_EQ(m_runs, (std::vector<SRun>{{kID_SC, 14, piSC}, {kID_SC, 234, piSC}}));
}

// A code that destroys the control (its widget gone, out of its window or
// still in it) stops the initialisation at once: neither the next codes
// nor the controls it owns run; the control is held until the call ends.
TEST_F(SuperChampVM, CodeDestroyingTheControlStopsTheInitialisation) {
    const struct {
        int nEveDestructeur;
        bool bHorsFenetre;
        std::vector<int> attendus;
    } cas[] = {{0, true, {0}},      {234, true, {0, 234}},  {14, true, {0, 234, -14, 14}},
               {0, false, {0}},     {234, false, {0, 234}}, {14, false, {0, 234, -14, 14}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nEveDestructeur << " " << c.bHorsFenetre);
        auto* pcl = Ajoute();
        for (int n : {0, 234, 14}) {
            Code(kID_SC, n, [this, pcl, n, &c](kvhost::CHostExecutionCode&) {
                if (n != c.nEveDestructeur) return;
                if (c.bHorsFenetre) m_pclFen->DelChampRecursif(pcl);
                delete pcl->pGetFenetre();
            });
        }
        Code(kID_FILS, 14);
        m_vm.EffaceJournal();
        m_runs.clear();
        pcl->vExecutePCodeInit(1);
        std::vector<int> eves;
        for (const SRun& r : m_runs) eves.push_back(r.qwID == kID_SC ? r.nEve : -r.nEve);
        EXPECT_EQ(eves, c.attendus);
        EXPECT_TRUE(LignesSlot(366).empty());
        EXPECT_EQ(m_vm.nGetNbContextesVivants(), 1);
        m_vm.EffaceCodes();
        if (!c.bHorsFenetre) m_pclFen->DelChampRecursif(pcl);
    }
}

// Reading Valeur runs the value code once, inside a thread context; from
// inside it the stored value is read without running it again; a value the
// code returns becomes the control's. Without a returned value, the stored
// one; with the thread context refused, the stored one without the code.
TEST_F(SuperChampVM, ValueReadCodeIsNotReentered) {
    auto* pcl = Ajoute();
    pcl->xSet_PropValeur(clTexte(L"stockée"), nullptr);
    std::vector<std::wstring> luesDedans;
    bool bRetour = true;
    Code(kID_SC, 42, [&](kvhost::CHostExecutionCode& ctx) {
        CAny cl;
        pcl->xGet_PropValeur(&cl, nullptr);
        luesDedans.push_back(sTexte(cl));
        EXPECT_EQ(m_vm.SuiviCode().nContextesThread, 1);
        if (bRetour && ctx.pResultat) SetCAnyTexte(ctx.pResultat, L"calculée");
    });
    CAny cl;
    pcl->xGet_PropValeur(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"calculée");
    EXPECT_EQ(luesDedans, std::vector<std::wstring>{L"stockée"});
    EXPECT_EQ(sTexte(pcl->clGetValeur()), L"calculée");
    EXPECT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].piVM, pcl->piGetVMIndependante());
    EXPECT_EQ(m_vm.SuiviCode().nContextesThread, 0);

    bRetour = false;
    pcl->xGet_PropValeur(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"calculée");
    EXPECT_EQ(m_runs.size(), 2u);

    m_vm.SetRefuseContexteThread(true, 7, L"non");
    pcl->xGet_PropValeur(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"calculée");
    EXPECT_EQ(m_runs.size(), 2u);
}

// Assigning Valeur stores a copy, then runs the assignment code with that
// value as its one parameter, taken off the machine; an assignment from
// inside that code stores without running it again.
TEST_F(SuperChampVM, AssignmentCodeGetsTheValue) {
    auto* pcl = Ajoute();
    std::vector<std::wstring> recues;
    Code(kID_SC, 43, [&](kvhost::CHostExecutionCode& ctx) {
        EXPECT_EQ(ctx.nParametre, 1);
        ASSERT_EQ(ctx.parametres.size(), 1u);
        EXPECT_EQ(ctx.parametres[0].eGenre, kvhost::CHostParametre::ANY);
        recues.push_back(sTexte(*static_cast<const CAny*>(ctx.parametres[0].p)));
        pcl->xSet_PropValeur(clTexte(L"dedans"), nullptr);
    });
    CAny clSource = clTexte(L"affectée");
    pcl->xSet_PropValeur(clSource, nullptr);
    SetCAnyTexte(&clSource, L"changée");
    EXPECT_EQ(recues, std::vector<std::wstring>{L"affectée"});
    EXPECT_EQ(sTexte(pcl->clGetValeur()), L"dedans");
    EXPECT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].piVM, pcl->piGetVMIndependante());
    EXPECT_EQ(pcl->piGetVMIndependante() ? static_cast<kvhost::CHostVM*>(pcl->piGetVMIndependante())->nGetNbParametre()
                                         : -1,
              0);
    EXPECT_EQ(m_vm.SuiviCode().nContextesThread, 0);

    // An integer keeps its type.
    m_vm.EffaceCodes();
    CAny clEntier;
    SetCAnyEntier(&clEntier, 12);
    pcl->xSet_PropValeur(clEntier, nullptr);
    EXPECT_EQ(pcl->clGetValeur().nGetTypeCode(), clEntier.nGetTypeCode());
}

}  // namespace test_super_champ_vm
