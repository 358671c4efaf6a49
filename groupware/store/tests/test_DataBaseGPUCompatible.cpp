// The compatible store over the engine stand-in: the first start on empty
// folders, the supervisor's setting, logins and typed
// passwords (the password to enter set once), user information, added users
// and the connection log, and a whole run in the English naming set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPUCompatible.h"
#include "groupware/testing/DescriptionsEssaiGPU.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/db/ContexteDB.h"
#include "host/db/LiaisonDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/tests/partage/MoteurDB.h"

namespace {

using kvhost::EFormeService;

class DataBaseGPUCompatible : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurMoteur);
        AjouteDescriptionsEssaiGPU();
        // Each store's own context: a new one per query, kept by the test.
        kvhost::AjouteService(EFormeService::Proxy, 72, 7, L"NQContextExtended", 0, [this] {
            m_tabContextes.push_back(std::make_unique<kvdb::CContexteDB>(nullptr));
            return static_cast<void*>(static_cast<INQContextExtended*>(m_tabContextes.back().get()));
        });
        m_piShopAvant = CGroupware::ms_piLibShop;
        CGroupware::ms_piLibShop = kvhost::Boutique();
        CGroupware::ms_bVersionUS = 0;
        ::setenv("GPW_MOTPASSE_SUPERVISEUR", "Depart1", 1);
        m_sRep = sRepertoireEssaiGPU("kvgpucompat");
        ASSERT_FALSE(m_sRep.empty());
        m_wRep.assign(m_sRep.begin(), m_sRep.end());
    }
    void TearDown() override {
        ::unsetenv("GPW_MOTPASSE_SUPERVISEUR");
        CGroupware::ms_bVersionUS = 0;
        CGroupware::ms_piLibShop = m_piShopAvant;
        kvhost::SupprimeService(EFormeService::Proxy, 72, 7);
        SupprimeDescriptionsEssaiGPU();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        std::system(("rm -rf '" + m_sRep + "'").c_str());
        CFixtureServicesHote::TearDown();
    }
    bool bInit(CDataBaseGPUCompatible& b) { return b.vbInit(nullptr, m_wRep.c_str(), m_wRep.c_str(), L""); }
    static int64_t nNb(CDataBaseGPUCompatible& b, eFichierGPU e) {
        return b.m_clContexteNQ.HNbEnr(CDataBaseGPUCompatible::pszFichier(e), 1);
    }
    // Sets the current user's password-to-enter flag, as an administrator would.
    static void DemandeMotPasse(CDataBaseGPUCompatible& b) {
        INQContext* pc = b.m_clContexteNQ.piGetNQContext();
        INQValeurRubrique* pi = pc->vpiGetValeurRubrique(CDataBaseGPUCompatible::pszFichier(GPU_FIC_UTILISATEUR),
                                                         CDataBaseGPUCompatible::pszRubrique(GPU_FIC_UTILISATEUR, L"MotPasseASaisir"));
        ASSERT_NE(pi, nullptr);
        int32_t n = 1;
        ASSERT_TRUE(pi->vbSetBuffer(&n, 4, -1, 0));
        pi->vRelease();
        ASSERT_TRUE(b.m_clContexteNQ.HModifie(CDataBaseGPUCompatible::pszFichier(GPU_FIC_UTILISATEUR), 0, 128));
    }
    std::string m_sRep;
    std::wstring m_wRep;
    std::vector<std::unique_ptr<kvdb::CContexteDB>> m_tabContextes;
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(DataBaseGPUCompatible, FirstStartSeedsAndTheSupervisorLogsIn) {
    {
        CDataBaseGPUCompatible b(L"Compta");
        ASSERT_TRUE(bInit(b)) << (b.m_clErreur.pszGetUserMessage() ? "" : "no message");
        for (const char* psz : {"gpwutilisateur", "gpwutilisateurconfiguration", "gpwconfiguration",
                                "gpwconfigurationelement", "gpwelement", "gpwhistoriqueconnexion"})
            EXPECT_EQ(::access((m_sRep + "/" + psz + ".fic").c_str(), F_OK), 0) << psz;
        EXPECT_EQ(nNb(b, GPU_FIC_CONFIGURATION), 3);
        EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 1);
        EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 1);

        b.m_sLogin = L"superviseur";
        EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
        EXPECT_STREQ(b.m_sLogin.pszGet(), L"SUPERVISEUR");
        EXPECT_EQ(b._veVerifMotPasse(L"wrong", nullptr), 3);
        EXPECT_EQ(b._veVerifMotPasse(L"DEPART1", nullptr), 0);  // case ignored
        CTString s;
        ASSERT_TRUE(b.vbRecupInfoUtilisateur(3, &s, nullptr));  // through "DEFAUT"
        EXPECT_STREQ(s.pszGet(), L"SUPERVISEUR");
        int n = 0;
        ASSERT_TRUE(b.vbRecupInfoUtilisateur(4, &n, nullptr));
        EXPECT_EQ(n, 1);
    }
    // A second start on the same folders opens the files again and adds
    // nothing: no configuration, no second supervisor.
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    EXPECT_EQ(nNb(b, GPU_FIC_CONFIGURATION), 3);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 1);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 1);
    b.m_sLogin = L"SUPERVISEUR";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
}

TEST_F(DataBaseGPUCompatible, NoSupervisorWithoutItsSetting) {
    ::unsetenv("GPW_MOTPASSE_SUPERVISEUR");
    CDataBaseGPUCompatible b(L"Compta");
    EXPECT_FALSE(bInit(b));
    ASSERT_NE(b.m_clErreur.pszGetUserMessage(), nullptr);
    EXPECT_NE(std::wstring(b.m_clErreur.pszGetUserMessage()).find(L"GPW_MOTPASSE_SUPERVISEUR"), std::wstring::npos);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 0);
}

TEST_F(DataBaseGPUCompatible, UsersPasswordsToEnterAndTheLog) {
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    b._vAjouteUtilisateur(L"PAUL", L"Durand", L"Paul");
    b._vAjouteUtilisateur(L"PAUL", L"Autre", L"Autre");  // already there: nothing
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 2);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 2);

    b.m_sLogin = L"personne";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 2);
    b.m_sLogin = L"paul";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(b.m_sLogin.pszGet(), L"PAUL");
    EXPECT_EQ(b._veVerifMotPasse(L"x", nullptr), 3);

    // The password to enter: the first one typed becomes the password, once.
    DemandeMotPasse(b);
    EXPECT_EQ(b._veVerifMotPasse(L"Neuf", nullptr), 0);
    EXPECT_EQ(b._veVerifMotPasse(L"Autre", nullptr), 3);
    EXPECT_EQ(b._veVerifMotPasse(L"NEUF", nullptr), 0);

    CTString s;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(1, &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Durand");
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(2, &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Paul");
    EXPECT_FALSE(b.vbRecupInfoUtilisateur(3, &s, nullptr));  // a configuration for no application
    int n = 7;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(4, &n, nullptr));
    EXPECT_EQ(n, 0);

    b._vAjouteLogConnexion(L"PAUL", L"Compta", L"20270101", L"101500", L"127.0.0.1");
    EXPECT_EQ(nNb(b, GPU_FIC_LOGCONNEXION), 1);
}

TEST_F(DataBaseGPUCompatible, EnglishSetInOneRun) {
    CGroupware::ms_bVersionUS = 1;
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    EXPECT_EQ(::access((m_sRep + "/gpwuser.fic").c_str(), F_OK), 0);
    EXPECT_EQ(::access((m_sRep + "/gpwutilisateur.fic").c_str(), F_OK), -1);
    EXPECT_EQ(nNb(b, GPU_FIC_CONFIGURATION), 3);
    b.m_sLogin = L"supervisor";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
    EXPECT_EQ(b._veVerifMotPasse(L"depart1", nullptr), 0);
    CTString s;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(3, &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"SUPERVISOR");
}

}  // namespace
