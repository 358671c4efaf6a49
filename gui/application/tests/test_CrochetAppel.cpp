// The call bracket on the host's virtual machine: the order of what it asks
// of the virtual machine, the assertions switched off and restored (also
// when ApresAppel is skipped or an exception leaves the call), the
// application object's framework flag, and the object of the mode switch
// given back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/application/CrochetAppel.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "host/services/HostVM.h"

namespace essai_crochet {

using kvhost::CHostVM;

namespace {
// A fresh application object for each test, so that its framework flag can
// be watched.
class CrochetAppel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
    }
    void TearDown() override {
        OBJ_LibereExe();
        EXPECT_EQ(CHostVM::s_nGetObjetsAppelVivants(), 0);
    }
    static bool bFlag() { return gpclExe->bGetDansFonctionnaliteFramework(); }
    CHostVM m_vm;
};

const std::vector<std::string> kSEQUENCE_COMPLETE = {
    "vm:340 DebutAppelFonctionObjet()", "vm:342 piModeAppelFonctionObjet(1)", "vm:328 bRecoitResultat(",
    "vm:149 bEmpileArgumentW(0)",       "vm:67 bAppelleFonction(8, 134, 0, 1)", "vm:342 piModeAppelFonctionObjet(0)",
    "vm:328 bRecoitResultat(",          "vm:149 bEmpileArgumentW(1)",       "vm:67 bAppelleFonction(8, 134, 0, 1)",
    "vm:341 FinAppelFonctionObjet()",
};

void VerifieSequence(const std::vector<std::string>& lignes, const std::vector<std::string>& attendu) {
    ASSERT_EQ(lignes.size(), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(lignes[i].compare(0, attendu[i].size(), attendu[i]), 0) << i << ": " << lignes[i];
}
}  // namespace

TEST_F(CrochetAppel, AssertionsOffDuringTheCallAndRestoredAfter) {
    {
        CAvantApresAppelVMpourFctObj cl(&m_vm);
        EXPECT_FALSE(bFlag());
        cl.AvantAppel();
        EXPECT_FALSE(m_vm.bAssertionsActives());
        EXPECT_TRUE(bFlag());
        EXPECT_EQ(CHostVM::s_nGetObjetsAppelVivants(), 1);
        cl.ApresAppel();
        EXPECT_TRUE(m_vm.bAssertionsActives());
        EXPECT_FALSE(bFlag());
        EXPECT_EQ(CHostVM::s_nGetObjetsAppelVivants(), 0);
    }
    VerifieSequence(m_vm.Journal(), kSEQUENCE_COMPLETE);
}

TEST_F(CrochetAppel, DestructionCompletesABracketWhoseApresAppelWasSkipped) {
    // Skipped outright, and skipped by an exception: the same completion.
    {
        CAvantApresAppelVMpourFctObj cl(&m_vm);
        cl.AvantAppel();
    }
    EXPECT_TRUE(m_vm.bAssertionsActives());
    EXPECT_FALSE(bFlag());
    VerifieSequence(m_vm.Journal(), kSEQUENCE_COMPLETE);
    m_vm.EffaceJournal();
    try {
        CAvantApresAppelVMpourFctObj cl(&m_vm);
        cl.AvantAppel();
        throw std::runtime_error("call failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(m_vm.bAssertionsActives());
    EXPECT_FALSE(bFlag());
    VerifieSequence(m_vm.Journal(), kSEQUENCE_COMPLETE);
}

TEST_F(CrochetAppel, SavedStateIsTheOneBeforeTheCall) {
    // Assertions already off stay off; a second ApresAppel does nothing.
    m_vm.SetAssertionsActives(false);
    CAvantApresAppelVMpourFctObj cl(&m_vm);
    cl.AvantAppel();
    cl.ApresAppel();
    m_vm.EffaceJournal();
    m_vm.SetAssertionsActives(true);
    cl.ApresAppel();
    EXPECT_TRUE(m_vm.Journal().empty());
    EXPECT_TRUE(m_vm.bAssertionsActives());
    EXPECT_EQ(cl._bSetAssertKLActif(false), true);
    EXPECT_FALSE(m_vm.bAssertionsActives());
    m_vm.SetAssertionsActives(true);
}

TEST_F(CrochetAppel, ASwitchThatFailedIsNotUndone) {
    // The virtual machine refuses the switch: nothing was changed, so the
    // after-call step must not switch the assertions off.
    m_vm.EnregistreFonction(8, 134, [](const std::vector<std::wstring>&, CAny*) { return 0; });
    {
        CAvantApresAppelVMpourFctObj cl(&m_vm);
        cl.AvantAppel();
        bool bOk = true;
        cl._bSetAssertKLActif(true, &bOk);
        EXPECT_FALSE(bOk);
    }
    EXPECT_TRUE(m_vm.bAssertionsActives());
    int nAppels = 0;
    for (const std::string& l : m_vm.Journal()) nAppels += l.rfind("vm:67 ", 0) == 0;
    EXPECT_EQ(nAppels, 2);  // AvantAppel's and the test's own
}

TEST_F(CrochetAppel, WithoutVirtualMachineNothingHappens) {
    {
        CAvantApresAppelVMpourFctObj cl(nullptr);
        cl.AvantAppel();
        bool bOk = true;
        EXPECT_FALSE(cl._bSetAssertKLActif(true, &bOk));
        EXPECT_FALSE(bOk);
        cl.ApresAppel();
    }
    EXPECT_FALSE(bFlag());
    EXPECT_TRUE(m_vm.Journal().empty());
}

}  // namespace essai_crochet
