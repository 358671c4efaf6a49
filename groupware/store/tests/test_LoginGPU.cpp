// The store's login sequence: the checks it runs and skips (no check, no
// own data, no password, the web visitor), the refusals handed back, the
// login flag of code 5, the LDAP mode of this build (only the supervisor,
// by password), the connection log (one entry per user and session, none
// without an address), the rights enumeration of an unknown user, the
// connection description and the target project's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/tests/MagasinEssaiGPU.h"
#include "groupware/store/tests/VMEssaiGPU.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPasserellesExe.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class LoginGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        CGroupware::ms_piLibShop = nullptr;
        CGroupware::ms_piVM = &m_vm;
        kvhost::SetPasserellesExe(true);
    }
    void TearDown() override {
        CGroupware::ms_piVM = nullptr;
        kvhost::SetPasserellesExe(false);
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureServicesHote::TearDown();
    }
    CVMEssaiGPU m_vm;
    int m_nProduitAvant = 0;
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(LoginGPU, SequenceTable) {
    struct SCas {
        const char* pszNom;
        const wchar_t* pszLogin;
        const wchar_t* pszMotPasse;  // null: no password check asked
        int bSansVerification, bAvecFichier, nProduit, bIntegre, nModeLDAP;
        int nLogin, nActif;           // answers of the store's checks
        int nAttendu, nDrapeau;       // result and login flag
        int nLogins, nActifs, nMotsPasse;  // checks run
    };
    const std::vector<SCas> cas = {
        {"right password", L"paul", L"bon", 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
        {"wrong password", L"paul", L"mauvais", 0, 1, 0, 0, 0, 0, 0, 12, 0, 1, 0, 1},
        {"empty password is checked", L"paul", L"", 0, 1, 0, 0, 0, 0, 0, 12, 0, 1, 0, 1},
        {"unknown login", L"inconnu", L"bon", 0, 1, 0, 0, 0, 10, 0, 10, 0, 1, 0, 0},
        {"code 5", L"paul", L"bon", 0, 1, 0, 0, 0, 5, 0, 0, 1, 1, 0, 1},
        {"without check", L"paul", L"mauvais", 1, 1, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0},
        {"store without own data", L"paul", L"mauvais", 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0},
        {"null password", L"paul", nullptr, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {"web visitor", L"Visitor (not connected)", L"", 0, 1, 30, 1, 0, 0, 0, 0, 0, 1, 1, 0},
        {"web visitor, French", L"visiteur (NON connecté)", L"x", 0, 1, 30, 1, 0, 0, 0, 0, 0, 1, 1, 0},
        {"web user deactivated", L"paul", L"bon", 0, 1, 30, 1, 0, 0, 11, 11, 0, 1, 1, 0},
        {"web user", L"paul", L"bon", 0, 1, 30, 1, 0, 0, 0, 0, 0, 1, 1, 1},
        {"visitor outside integrated mode", L"Visitor (not connected)", L"", 0, 1, 30, 0, 0, 0, 0, 12, 0, 1, 0, 1},
        {"LDAP: other users refused", L"paul", L"bon", 0, 1, 0, 0, 1, 0, 0, 4, 0, 1, 0, 0},
        {"LDAP: supervisor by password", L"superviseur", L"bon", 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1},
        {"LDAP: supervisor, wrong password", L"SUPERVISOR", L"non", 0, 1, 0, 0, 1, 0, 0, 12, 0, 1, 0, 1},
    };
    for (const SCas& c : cas) {
        CInformationDLL::ms_nCodeProduitExecution = c.nProduit;
        CMagasinEssaiGPU m;
        m.m_bAvecFichier = c.bAvecFichier;
        m.m_bModeIntegre = c.bIntegre;
        m.m_nModeLDAP = c.nModeLDAP;
        m.m_nLogin = c.nLogin;
        m.m_nActif = c.nActif;
        int nDrapeau = -1;
        _CXErrorModule2 e;
        const int n = m.eVerifLogin(c.pszLogin, c.pszMotPasse, c.bSansVerification, nullptr, nullptr, &nDrapeau, &e,
                                    nullptr);
        EXPECT_EQ(n, c.nAttendu) << c.pszNom;
        EXPECT_EQ(nDrapeau, c.nDrapeau) << c.pszNom;
        EXPECT_EQ(m.m_bConnecte, c.nAttendu == 0 ? 1 : 0) << c.pszNom;
        // A refusal empties the login and the password; nothing is raised.
        if (c.nAttendu != 0) EXPECT_EQ(m.m_sLogin.nTaille(), 0) << c.pszNom;
        if (c.nAttendu == 0) EXPECT_STREQ(m.m_sLogin.pszGet(), c.pszLogin) << c.pszNom;
        EXPECT_EQ(m.m_nAppelsLogin, c.nLogins) << c.pszNom;
        EXPECT_EQ(m.m_nAppelsActif, c.nActifs) << c.pszNom;
        EXPECT_EQ(m.m_nAppelsVerifMotPasse, c.nMotsPasse) << c.pszNom;
        if (c.nModeLDAP && c.nAttendu == 4) EXPECT_TRUE(e.bEstErreur()) << c.pszNom;
    }
}

TEST_F(LoginGPU, OneLogEntryPerUserAndSession) {
    kvhost::VMProjetHote().sNomTexte = L"C:\\apps\\Gestion.exe";
    CMagasinEssaiGPU m;
    m.m_bLogConnexion = 1;
    ASSERT_EQ(m.eVerifLogin(L"paul", L"bon", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(m.eVerifLogin(L"PAUL", L"bon", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(m.m_vLogs.size(), 1u);
    EXPECT_EQ(m.m_vLogs[0], L"paul|GESTION|192.0.2.7");
    EXPECT_EQ(m.m_sDernierJour.size(), 8u);
    EXPECT_EQ(m.m_sDerniereHeure.size(), 4u);
    EXPECT_EQ(m_vm.m_vAppels.back(), std::make_pair(10, 28));
    ASSERT_EQ(m.eVerifLogin(L"lea", L"bon", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m.m_vLogs.size(), 2u);
    // The session already holds this user: no entry.
    ASSERT_EQ(m.eVerifLogin(L"marc", L"bon", 0, nullptr, nullptr, nullptr, nullptr, L"MARC"), 0);
    EXPECT_EQ(m.m_vLogs.size(), 2u);
    // Without an address the entry is dropped and the login stands.
    m_vm.m_bAdresse = false;
    ASSERT_EQ(m.eVerifLogin(L"jean", L"bon", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m.m_vLogs.size(), 2u);
    // The web product asks the browser's address.
    m_vm.m_bAdresse = true;
    CInformationDLL::ms_nCodeProduitExecution = 30;
    ASSERT_EQ(m.eVerifLogin(L"anne", L"bon", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_vm.m_vAppels.back(), std::make_pair(31, 117));
    // No entry without the log flag, or without a check.
    CMagasinEssaiGPU m2;
    m2.m_bLogConnexion = 1;
    ASSERT_EQ(m2.eVerifLogin(L"paul", L"x", 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(m2.m_vLogs.empty());
}

TEST_F(LoginGPU, TargetProjectName) {
    struct SCas {
        int nProduit;
        const wchar_t* pszTexte;
        const wchar_t* pszAttendu;
    };
    for (const SCas& c : {SCas{0, L"/apps/Gestion.exe", L"GESTION"}, SCas{0, L"C:\\apps\\Gestion.exe", L"GESTION"},
                          SCas{0, L"Compta", L"COMPTA"}, SCas{30, L"/apps/Site.kvp", L"/APPS/SITE.KVP"},
                          SCas{0, L"", L""}}) {
        CInformationDLL::ms_nCodeProduitExecution = c.nProduit;
        kvhost::VMProjetHote().sNomTexte = c.pszTexte;
        CMagasinEssaiGPU m;
        CXYString<wchar_t> s(L"avant");
        m._GetNomCibleProjet(&s);
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
    }
}

// An unknown user's enumeration answers the window itself with state 4,
// then the end; a known user's goes to the store's table.
TEST_F(LoginGPU, RightsEnumerationStart) {
    CMagasinEssaiGPU m;
    m.m_bInit = 1;
    const wchar_t* psz = nullptr;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    EXPECT_FALSE(m.bEnumereDroit(&psz, &e, L"FEN_Client", nullptr, L"paul", 0));  // nobody logged in
    ASSERT_EQ(m.eVerifLogin(L"paul", L"bon", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    m.m_bUtilisateurConnu = false;
    ASSERT_TRUE(m.bEnumereDroit(&psz, &e, L"FEN_Client", nullptr, L"inconnu", 0));
    EXPECT_STREQ(psz, L"FEN_Client");
    EXPECT_EQ(e, GPW_ETAT_INCONNU);
    EXPECT_FALSE(m.bEnumereDroit(&psz, &e, L"", nullptr, L"inconnu", 0));
    m.m_bUtilisateurConnu = true;
    m.m_nElementsRestants = 1;
    ASSERT_TRUE(m.bEnumereDroit(&psz, &e, L"FEN_Client", nullptr, L"paul", 0));
    EXPECT_STREQ(psz, L"BTN_OK");
    EXPECT_FALSE(m.bEnumereDroit(&psz, &e, L"", nullptr, L"paul", 0));
}

TEST_F(LoginGPU, DefaultsReportNotAvailable) {
    CMagasinEssaiGPU m;
    _CXErrorModule2 e;
    EXPECT_EQ(m.CDataBase::veVerifUtilisateur(L"a", L"b", &e), 4);
    EXPECT_EQ(e.nGetUserErrorCode(), GPUERR_NON_DISPONIBLE);
    EXPECT_EQ(m.CDataBase::_veVerifUtilisateurActif(&e), 2);
    EXPECT_FALSE(m.vbActivationOuModificationUtilisateur(&e));
    EXPECT_EQ(m.nGetPortLDAP(), -1);
    EXPECT_EQ(m.pszGetServeurLDAP(), nullptr);
    m.SetInfoLDAP(L"ldap.exemple", 636, L"dc=exemple", 3, 0, 7);
    EXPECT_TRUE(m.bEnModeLDAP());
    EXPECT_EQ(m.m_bAvecFichier, 0);
    EXPECT_EQ(m.m_nPortLDAP, 636);
}

}  // namespace
