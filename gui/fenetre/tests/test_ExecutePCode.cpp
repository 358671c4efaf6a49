// The module-wide runner of event code: the application's event callback
// before the code, the alive test after it, the start and end notices and
// the object the code runs for, the busy cursor left on by code; and the
// scope of code run on the current thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/services/HostVM.h"

using kvessai::CFenCommunEssai;
using kvhost::CHostExecutionCode;
using kvhost::CHostVM;

namespace {

// The one window of the tests, as the application object sees it: its
// object, whether it lives, the context value it was opened with.
class CFenetresCode final : public IFenetresExe {
public:
    CObjetAPCodeOBJ* pclFenetre = nullptr;
    bool bVivante = true;
    int64_t nContexte = 0;
    CObjetAPCodeOBJ* pclGetObjet(CFenPrincipale*) override { return pclFenetre; }
    bool bVivant(CFenPrincipale*) override { return bVivante; }
    int64_t nGetContexteFen(CFenPrincipale*) override { return nContexte; }
};

// What the application's callback saw, and what it does.
struct SAppel {
    std::wstring sNom;
    int nEvenement;
    int64_t nContexte;
};
std::vector<SAppel> gAppels;
CFenetresCode* gpFenetres = nullptr;
bool gbDetruitFenetre = false;

void CallBack(const wchar_t* pszNom, eID_FEN_TRAITEMENT eEvenement, int64_t nContexte) {
    gAppels.push_back({pszNom ? pszNom : L"", static_cast<int>(eEvenement), nContexte});
    if (gbDetruitFenetre) gpFenetres->bVivante = false;
}

class ExecutePCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        gAppels.clear();
        gbDetruitFenetre = false;
        gpFenetres = &m_fenetres;
        m_fenetres.pclFenetre = &m_fenetre;
        m_fenetres.nContexte = 0x1234567890LL;
        CExe::s_SetFenetres(&m_fenetres);
        m_o.SetName(L"BTN_OK");
        m_o.pclFenPrincipale = reinterpret_cast<CFenPrincipale*>(&m_fenetre);
        m_autre.SetName(L"SAI_NOM");
        m_autre.pclFenPrincipale = reinterpret_cast<CFenPrincipale*>(&m_fenetre);
    }
    void TearDown() override {
        OBJ_LibereExe();
        CExe::s_SetFenetres(nullptr);
        gpFenetres = nullptr;
    }
    // Code for the event of the object that counts its runs.
    void Code(CFenCommunEssai& o, int nEvenement, std::function<void(CHostExecutionCode&)> f = nullptr) {
        m_vm.EnregistreCodeIdentite(o.qwGetID(), nEvenement, [this, f](CHostExecutionCode& c) {
            ++m_nExecutions;
            if (f) f(c);
            return 1;
        });
    }

    CHostVM m_vm;
    CFenetresCode m_fenetres;
    CFenCommunEssai m_fenetre;
    CFenCommunEssai m_o;
    CFenCommunEssai m_autre;
    int m_nExecutions = 0;
};

TEST_F(ExecutePCodeTest, WithoutCodeContextOnlyTheCallbackRuns) {
    Code(m_o, 18);
    gpclExe->SetCallBack(CallBack);
    ExecutePCode(CExecutionPCode(nullptr), 18, &m_o, 0, nullptr, nullptr);
    ASSERT_EQ(gAppels.size(), 1u);
    EXPECT_EQ(gAppels[0].sNom, L"BTN_OK");
    EXPECT_EQ(gAppels[0].nEvenement, 18);
    EXPECT_EQ(gAppels[0].nContexte, 0x1234567890LL);
    EXPECT_EQ(m_nExecutions, 0);
    EXPECT_EQ(m_vm.SuiviCode().nDebuts, 0);

    // With the machine the code runs once, after the callback, between the
    // start and end notices. The object's aggregate here is the plain
    // five-slot face, without the object-with-code table the machine calls:
    // the code runs for no object rather than for the wrong table.
    ExecutePCode(CExecutionPCode(&m_vm), 18, &m_o, 0, nullptr, nullptr);
    EXPECT_EQ(gAppels.size(), 2u);
    EXPECT_EQ(m_nExecutions, 1);
    const auto suivi = m_vm.SuiviCode();
    EXPECT_EQ(suivi.nDebuts, 1);
    EXPECT_EQ(suivi.nFins, 1);
    ASSERT_EQ(suivi.objets.size(), 1u);
    EXPECT_EQ(suivi.objets[0], nullptr);
    EXPECT_EQ(gpclExe->piGetVMCodeEnCours(), nullptr);
}

TEST_F(ExecutePCodeTest, ACallbackThatEndsTheWindowStopsTheEvent) {
    Code(m_o, 18);
    gpclExe->SetCallBack(CallBack);
    gbDetruitFenetre = true;
    ExecutePCode(CExecutionPCode(&m_vm), 18, &m_o, 0, nullptr, nullptr);
    EXPECT_EQ(gAppels.size(), 1u);
    EXPECT_EQ(m_nExecutions, 0);
    EXPECT_EQ(m_vm.SuiviCode().nDebuts, 0);
}

TEST_F(ExecutePCodeTest, ABusyCursorLeftOnIsCancelledAfterTheOutermostCode) {
    int nSablierApresImbrique = -1;
    IVM* piVMPendant = nullptr;
    CObjetAPCodeOBJ* pclEnCoursImbrique = nullptr;
    // The inner code turns the busy cursor on and leaves it.
    Code(m_autre, 17, [&](CHostExecutionCode&) {
        gpclExe->SablierVrai();
        pclEnCoursImbrique = OBJ_pclGetObjetCodeEnCours();
    });
    // The outer code turns it on, runs the inner code, and leaves it on.
    Code(m_o, 18, [&](CHostExecutionCode&) {
        piVMPendant = gpclExe->piGetVMCodeEnCours();
        gpclExe->SablierVrai();
        ExecutePCode(CExecutionPCode(&m_vm), 17, &m_autre, 0, nullptr, nullptr);
        nSablierApresImbrique = gpclExe->nGetNbSablier();
    });
    ExecutePCode(CExecutionPCode(&m_vm), 18, &m_o, 0, nullptr, nullptr);
    EXPECT_EQ(m_nExecutions, 2);
    EXPECT_EQ(piVMPendant, &m_vm);
    EXPECT_EQ(pclEnCoursImbrique, &m_autre);
    // The inner run started with a busy cursor on: it cancelled nothing.
    EXPECT_EQ(nSablierApresImbrique, 2);
    EXPECT_EQ(gpclExe->nGetNbSablier(), 0);
    EXPECT_EQ(gpclExe->piGetVMCodeEnCours(), nullptr);
    EXPECT_EQ(OBJ_pclGetObjetCodeEnCours(), nullptr);
    const auto suivi = m_vm.SuiviCode();
    EXPECT_EQ(suivi.nProfondeurMax, 2);
    EXPECT_EQ(suivi.nProfondeur, 0);

    // A busy cursor on before the code is left to its owner.
    gpclExe->SablierVrai();
    Code(m_autre, 17);
    ExecutePCode(CExecutionPCode(&m_vm), 17, &m_autre, 0, nullptr, nullptr);
    EXPECT_EQ(gpclExe->nGetNbSablier(), 1);
    gpclExe->SablierAnnuleTout();
}

// The object that code designates for the focus gets it through the module
// object of module 1 once the code has returned: always after the
// declaration (0) and closing (2) codes, otherwise only when the code
// changed the designation.
class CEnvironnementFocus : public IEnvironnementObjet {
public:
    std::vector<CObjetAPCodeOBJ*> focus;
    void ChampPrendFocus(CObjetAPCodeOBJ* pcl) override { focus.push_back(pcl); }
};

TEST_F(ExecutePCodeTest, FocusDesignatedByCode) {
    CEnvironnementFocus env;
    CObjetAPCodeOBJ::s_SetEnvironnement(&env);
    CComposanteOBJ clModule;
    m_vm.SetObjetComposante(1, &clModule);
    for (int nEvenement : {18, 0, 2}) Code(m_o, nEvenement);
    Code(m_o, 17, [&](CHostExecutionCode&) { gpclExe->SetObjetFocusParCode(&m_autre); });
    ExecutePCode(CExecutionPCode(&m_vm), 17, &m_o, 0, nullptr, nullptr);
    EXPECT_EQ(env.focus, std::vector<CObjetAPCodeOBJ*>{&m_autre});
    // Unchanged designation: nothing for a click, the focus again for 0 and 2.
    ExecutePCode(CExecutionPCode(&m_vm), 18, &m_o, 0, nullptr, nullptr);
    EXPECT_EQ(env.focus.size(), 1u);
    ExecutePCode(CExecutionPCode(&m_vm), 0, &m_o, 0, nullptr, nullptr);
    ExecutePCode(CExecutionPCode(&m_vm), 2, &m_o, 0, nullptr, nullptr);
    EXPECT_EQ(env.focus.size(), 3u);
    gpclExe->SetObjetFocusParCode(nullptr);
    m_vm.SetObjetComposante(1, nullptr);
    CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
}

TEST_F(ExecutePCodeTest, TheTargetGivenIsTheObjectTheCodeRunsFor) {
    Code(m_o, 18);
    auto* piCible = reinterpret_cast<IObjetAPCode*>(&m_nExecutions);
    ExecutePCode(CExecutionPCode(&m_vm), 18, &m_o, 0, nullptr, piCible);
    const auto suivi = m_vm.SuiviCode();
    ASSERT_EQ(suivi.objets.size(), 1u);
    EXPECT_EQ(suivi.objets[0], piCible);
}

TEST(ExecutionPCodeThreadCourant, TheContextLastsForTheScope) {
    CHostVM vm;
    {
        CExecutionPCodeThreadCourant cl;
        EXPECT_TRUE(cl.bInitialise(vm, nullptr));
        EXPECT_EQ(vm.SuiviCode().nContextesThread, 1);
    }
    EXPECT_EQ(vm.SuiviCode().nContextesThread, 0);
    // A refusal: no context, the error filled, nothing to end.
    vm.SetRefuseContexteThread(true, 77, L"refus");
    _CXErrorModule<1> clErreur;
    {
        CExecutionPCodeThreadCourant cl;
        EXPECT_FALSE(cl.bInitialise(vm, &clErreur));
        EXPECT_EQ(cl.pGetContexte(), nullptr);
    }
    EXPECT_TRUE(clErreur.bEstErreur());
    EXPECT_EQ(vm.SuiviCode().nContextesThread, 0);
}

}  // namespace
