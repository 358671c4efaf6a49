// Event code of objects with code through the host's virtual machine: code
// present, predefined actions, runs with a test of what the code answered,
// optional parameters and the errors the code raises.
#include <gtest/gtest.h>

#include "base/errors/XError.h"
#include "gui/objet/tests/ObjetTest.h"
#include "host/services/HostVM.h"

using namespace objettest;
using kvhost::CHostExecutionCode;
using kvhost::CHostVM;

namespace {

class CodeEvenementOBJ : public ::testing::Test {
protected:
    void SetUp() override {
        m_o.m_piVM = &m_vm;
        m_o.m_pFen = &m_fen;
    }
    CHostVM m_vm;
    SFenetre m_fen;
    CObjetTest m_o{L"Bouton1"};
    CEnvironnementTest m_env;
    CEnvironnementInstalle m_installe{m_env};
};

// What the code hands back through the value registered before the run.
enum ERetour { AUCUN, FAUX, VRAI, ZERO, UN, TEXTE };
void Rend(CHostExecutionCode& c, ERetour e) {
    if (!c.pResultat || e == AUCUN) return;
    if (e == TEXTE) {
        c.pResultat->__SetType(ANYTYPE_KLPSTRW);
        c.pResultat->SetValueFromUNICODE(L"rendu");
        return;
    }
    const int32_t n = (e == VRAI || e == UN) ? 1 : 0;
    c.pResultat->__SetType(e == FAUX || e == VRAI ? ANYTYPE_KLBOOL : ANYTYPE_KLI4);
    c.pResultat->SetValue(&n);
}

TEST_F(CodeEvenementOBJ, CodePresentAndPredefinedAction) {
    m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 18, [](CHostExecutionCode&) { return 1; }, 0x2A);
    m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 17, [](CHostExecutionCode&) { return 1; });
    EXPECT_TRUE(m_o.bPossedeCode(18, false));
    EXPECT_FALSE(m_o.bPossedeCode(16, true));
    EXPECT_EQ(m_o.eGetActionPredefiniSurPCode(18), 0x2A);
    EXPECT_EQ(m_o.eGetActionPredefiniSurPCode(17), 0);  // code shorter than a word
    EXPECT_EQ(m_o.eGetActionPredefiniSurPCode(16), 0);
    // Without a virtual machine: the caller's answer.
    m_o.m_piVM = nullptr;
    EXPECT_TRUE(m_o.bPossedeCode(18, true));
    EXPECT_FALSE(m_o.bPossedeCode(18, false));
    EXPECT_EQ(m_o.eGetActionPredefiniSurPCode(18), 0);
}

TEST_F(CodeEvenementOBJ, ReturnedValueDecidesWithFlag1) {
    struct {
        ERetour eRetour;
        int nFlags;
        bool bAttendu;
    } const cas[] = {
        {FAUX, 1, false}, {AUCUN, 1, true}, {VRAI, 1, true}, {ZERO, 1, false},
        {UN, 1, true},    {TEXTE, 1, true}, {FAUX, 0, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "return " << c.eRetour << " flags " << c.nFlags);
        bool bVuResultat = false;
        m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 18, [&](CHostExecutionCode& x) {
            bVuResultat = x.pResultat != nullptr;
            Rend(x, c.eRetour);
            return 1;
        });
        CAny clResultat;
        EXPECT_EQ(m_o.bExecutePCodeAvecTest(18, c.nFlags, 0, &clResultat), c.bAttendu);
        EXPECT_EQ(bVuResultat, c.nFlags == 1);
        EXPECT_EQ(clResultat.nGetTypeCode() != ANYTYPE_VIDE, c.nFlags == 1 && c.eRetour != AUCUN);
        EXPECT_EQ(m_fen.nRefs, 0);  // the window part was held for the call only
    }
    // A run in which no code ran leaves no value registered for the next run.
    EXPECT_TRUE(m_o.bExecutePCodeAvecTest(19, 1, 0, nullptr));
    bool bVuResultat = true;
    m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 18, [&](CHostExecutionCode& x) {
        bVuResultat = x.pResultat != nullptr;
        return 1;
    });
    EXPECT_TRUE(m_o.bExecutePCodeAvecTest(18, 0, 0, nullptr));
    EXPECT_FALSE(bVuResultat);
}

TEST_F(CodeEvenementOBJ, WithoutALiveWindowPartTheAnswerIsFalse) {
    int nRuns = 0;
    m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 18, [&](CHostExecutionCode&) {
        ++nRuns;
        m_fen.bVivante = false;  // the code closes the window
        return 1;
    });
    EXPECT_FALSE(m_o.bExecutePCodeAvecTest(18, 0, 0, nullptr));
    m_o.m_pFen = nullptr;
    EXPECT_FALSE(m_o.bExecutePCodeAvecTest(18, 0, 0, nullptr));
    EXPECT_EQ(nRuns, 2);  // the code runs whether or not there is a window part
}

TEST_F(CodeEvenementOBJ, Flag2KeepsThePendingResumeInput) {
    CObjetTest autre(L"Autre");
    const STSauvePRS stAttente{&autre, 2};
    struct {
        int nCommandeDuCode;  // 0: the code raises no request
        bool bAttendu;
        CObjetAPCodeOBJ* pclApres;
        int nCommandeApres;
    } const cas[] = {
        {0, true, &autre, 2},
        {3, true, &autre, 2},      // the saved request comes back over the code's
        {1, false, &m_o, 1},       // the code's RepriseSaisie stands and refuses
    };
    for (const auto& c : cas) {
        m_env.m_stReprise = stAttente;
        m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 16, [&](CHostExecutionCode&) {
            EXPECT_EQ(m_env.m_stReprise.pclObjet, nullptr);  // taken and cleared for the run
            if (c.nCommandeDuCode) m_env.m_stReprise = STSauvePRS{&m_o, c.nCommandeDuCode};
            return 1;
        });
        EXPECT_EQ(m_o.bExecutePCodeAvecTest(16, 2, 0, nullptr), c.bAttendu) << c.nCommandeDuCode;
        EXPECT_EQ(m_env.m_stReprise.pclObjet, c.pclApres);
        EXPECT_EQ(m_env.m_stReprise.nCommande, c.nCommandeApres);
    }
}

TEST_F(CodeEvenementOBJ, OptionalParametersAndTheCodesErrors) {
    std::vector<int> parametres;
    m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 18, [&](CHostExecutionCode& c) {
        parametres.push_back(c.nParametre);
        c.LeveErreur(4321, L"Refus du code.");
        return 1;
    });
    CXErrorModule clErreur;
    m_o.ExecutePCodeAvecParamOptionnel(18, 2, &clErreur);
    ASSERT_EQ(parametres, std::vector<int>{2});
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 4321u);
    EXPECT_EQ(std::wstring(clErreur.pszGetUserMessage()), L"Refus du code.");
    std::vector<std::string> j = m_vm.Journal();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[j.size() - 2], "vm:8 PrepareAppel()");

    // Refused by the window's check, or the window is gone: no run.
    m_env.m_bPreExecute = false;
    m_o.ExecutePCodeAvecParamOptionnel(18, 1, nullptr);
    m_env.m_bPreExecute = true;
    m_fen.bVivante = false;
    m_o.ExecutePCodeAvecParamOptionnel(18, 1, nullptr);
    EXPECT_EQ(parametres, std::vector<int>{2});
    // With parameters the test runs through the same path.
    m_fen.bVivante = true;
    EXPECT_TRUE(m_o.bExecutePCodeAvecTest(18, 0, 3, nullptr));
    EXPECT_EQ(parametres, (std::vector<int>{2, 3}));
}

}  // namespace
