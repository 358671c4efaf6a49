// The window part's persistent user values over the application object's
// persistence and the host's service: the object's machine or the
// application's, Unicode or 8-bit in the object's code page in ANSI mode,
// nothing without an application object.
#include <gtest/gtest.h>

#include "gui/application/Exe.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace essai_fencommunpersistance {

class CFenCodePage : public kvessai::CFenCommunEssai {
public:
    unsigned nCodePage = 1252;
    unsigned dwGetCodePage() override { return nCodePage; }
};

class FenCommunPersistance : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::EffacePersistance();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        m_o.piVMPropre = &m_vm;
    }
    void TearDown() override {
        if (gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
    }
    // The application object alone (the objects' hooks stay the tests').
    void CreeExe() {
        gpclExe = new CExe();
        gpclExe->GivLibShop(kvhost::Boutique());
        gpclExe->LoadVM(&m_vmApplication);
    }
    kvhost::CHostVM m_vm, m_vmApplication;
    CFenCodePage m_o;
};

TEST_F(FenCommunPersistance, SansObjetApplication) {
    ASSERT_EQ(gpclExe, nullptr);
    m_o.SavePersistantUserValue(L"S", L"K", L"v");
    m_o.SavePersistantUserValue_Int(L"S", L"N", 3);
    CTString s(L"garde");
    EXPECT_FALSE(m_o.bReadPersistantUserValue(L"S", L"K", &s));
    EXPECT_STREQ(s.pszGet(), L"garde");
    EXPECT_EQ(m_o.nReadPersistantUserValue_Int(L"S", L"N", 7), 0);
    EXPECT_TRUE(kvhost::EcrituresPersistance().empty());
}

// Unicode mode: wide texts with the object's machine, or the application's
// when the object has none.
TEST_F(FenCommunPersistance, ModeUnicode) {
    CreeExe();
    m_o.SavePersistantUserValue(L"S", L"K", L"été");
    m_o.SavePersistantUserValue_Int(L"S", L"N", -5);
    m_o.piVMPropre = nullptr;
    m_o.SavePersistantUserValue(L"S", L"K2", L"x");
    const auto e = kvhost::EcrituresPersistance();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].sGenre, "W");
    EXPECT_EQ(e[0].piVM, &m_vm);
    EXPECT_EQ(e[1].sTexte, L"-5");
    EXPECT_EQ(e[2].piVM, &m_vmApplication);
    m_o.piVMPropre = &m_vm;
    CTString s;
    EXPECT_TRUE(m_o.bReadPersistantUserValue(L"S", L"K", &s));
    EXPECT_STREQ(s.pszGet(), L"été");
    EXPECT_EQ(m_o.nReadPersistantUserValue_Int(L"S", L"N", 0), -5);
    EXPECT_EQ(m_o.nReadPersistantUserValue_Int(L"S", L"Absent", 9), 9);
    EXPECT_FALSE(m_o.bReadPersistantUserValue(L"S", L"Val", &s));
    EXPECT_FALSE(m_o.bReadPersistantUserValue(L"S", L"K", nullptr));
}

// ANSI mode (string modes 1 and 2): the text 8-bit in the object's code
// page, read back converted from it; integers stay wide.
TEST_F(FenCommunPersistance, ModeAnsi) {
    CreeExe();
    for (int nMode : {1, 2}) {
        SCOPED_TRACE(nMode);
        kvhost::EffacePersistance();
        m_vm.SetModeChaine(nMode);
        m_o.SavePersistantUserValue(L"S", L"K", L"été €");
        m_o.SavePersistantUserValue_Int(L"S", L"N", 12);
        const auto e = kvhost::EcrituresPersistance();
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].sGenre, "A");
        EXPECT_EQ(e[0].nCodePage, 1252u);
        EXPECT_EQ(e[0].sTexteA, "\xE9t\xE9 \x80");
        EXPECT_EQ(e[1].sGenre, "W");
        CTString s;
        EXPECT_TRUE(m_o.bReadPersistantUserValue(L"S", L"K", &s));
        EXPECT_STREQ(s.pszGet(), L"été €");
        EXPECT_EQ(m_o.nReadPersistantUserValue_Int(L"S", L"N", 0), 12);
    }
}

}  // namespace essai_fencommunpersistance
