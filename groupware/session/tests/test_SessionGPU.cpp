// The groupware session: the login through the store (type 0, no password,
// the session record), logout in integrated mode (the visitor), directory
// rules, the elements that take part in rights and their full names, the
// help menu's options in the rights enumeration, and the web page mode's
// session record kept by the page context between two requests without the
// typed password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/abi/IContextePage.h"
#include "base/runtime/DLLExecution.h"
#include "groupware/records/SessionQSxGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPUCompatible.h"
#include "groupware/store/tests/MagasinEssaiGPU.h"
#include "groupware/store/tests/VMEssaiGPU.h"
#include "host/services/HostContextePage.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class SessionGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        CInformationDLL::ms_nCodeProduitExecution = 0;
        char sz[] = "/tmp/kvgpusession-XXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sRep = sz;
    }
    void TearDown() override {
        kvhost::ContextePage().OubliePageMode();
        std::filesystem::remove_all(m_sRep);
        CGroupware::ms_piVM = nullptr;
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        CFixtureServicesHote::TearDown();
    }
    // A configured session over the test store.
    CGroupware* pSession(CMagasinEssaiGPU** ppMagasin, STGroupwareUtilisateur* pConfig = nullptr,
                         const wchar_t* pszRepFichier = nullptr) {
        if (!pConfig) {
            pConfig = new STGroupwareUtilisateur();
            pConfig->eType = 1;
        }
        const std::wstring sRep(m_sRep.begin(), m_sRep.end());
        auto* p = new CGroupware(&m_vm, nullptr, L"", L"", pszRepFichier ? pszRepFichier : sRep.c_str(), pConfig);
        p->m_pclBase = *ppMagasin = new CMagasinEssaiGPU();
        return p;
    }
    CVMEssaiGPU m_vm;
    std::string m_sRep;
    int m_nProduitAvant = 0;
};

TEST_F(SessionGPU, TypeZeroAnswersZeroWithoutTheStore) {
    CGroupware g(nullptr, nullptr, L"", L"", L"", 0, L"");
    EXPECT_EQ(g.eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(g.m_pclBase, nullptr);
    const wchar_t* psz = nullptr;
    EXPECT_FALSE(g.bEnumereDroit(&psz, nullptr, L"FEN_Client", nullptr, nullptr, 0));
}

TEST_F(SessionGPU, LoginThroughTheStore) {
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m);
    _CXErrorModule2 e;
    EXPECT_EQ(g->eLogin(L"paul", L"mauvais", nullptr, nullptr, nullptr, nullptr, 0, 0, &e), 12);
    EXPECT_EQ(m->m_bConnecte, 0);
    EXPECT_EQ(g->eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, nullptr, 0, 0, &e), 0);
    EXPECT_EQ(m->m_bConnecte, 1);
    EXPECT_EQ(g->m_bBaseInitialisee, 1);
    // A null password asks for no check, an empty one for a check.
    const int nAvant = m->m_nAppelsVerifMotPasse;
    EXPECT_EQ(g->eLogin(L"paul", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, &e), 0);
    EXPECT_EQ(m->m_nAppelsVerifMotPasse, nAvant);
    EXPECT_EQ(g->eLogin(L"paul", L"", nullptr, nullptr, nullptr, nullptr, 0, 0, &e), 12);
    EXPECT_EQ(m->m_sMotPasseVerifie, L"");
    // Code 5: logged in, the supervisor flag set by the store.
    m->m_nLogin = 5;
    EXPECT_EQ(g->eLogin(L"chef", L"bon", nullptr, nullptr, nullptr, nullptr, 0, 0, &e), 0);
    EXPECT_EQ(g->m_bSuperviseur, 1);
    // Without a configuration the user operations answer 20009.
    CGroupware sans(nullptr, nullptr, L"", L"", L"", 4, L"");
    CTString s;
    EXPECT_FALSE(sans.bRecupInfoUtilisateur(0, &s, nullptr, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), GPUERR_SANS_CONFIGURATION);
    delete g;
}

TEST_F(SessionGPU, LogoutInIntegratedModeLogsTheVisitorIn) {
    auto* pConfig = new STGroupwareUtilisateur();
    pConfig->eType = 1;
    pConfig->bModeIntegre = 1;
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m, pConfig);
    ASSERT_EQ(g->eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
    m->m_sAttendu = L"";
    g->Logout(nullptr, nullptr);
    EXPECT_EQ(m->m_bConnecte, 1);
    const std::wstring sLogin = m->m_sLogin.pszGet();
    EXPECT_TRUE(sLogin == L"Visiteur (non connecté)" || sLogin == L"Visitor (not connected)");
    EXPECT_EQ(m->m_sMotPasseVerifie, L"");
    pConfig->bModeIntegre = 0;
    g->Logout(nullptr, nullptr);
    EXPECT_EQ(m->m_bConnecte, 0);
    delete g;
}

TEST_F(SessionGPU, DirectoryRules) {
    // A files directory ending in Gpw_ takes the project's name, and a
    // common directory equal to it too.
    CMagasinEssaiGPU* m = nullptr;
    const std::wstring sRep = std::wstring(m_sRep.begin(), m_sRep.end()) + L"/Gpw_";
    CGroupware* g = pSession(&m, nullptr, sRep.c_str());
    g->m_sNomProjet = L"Compta";
    ASSERT_TRUE(g->__bInitBase(nullptr, 1, nullptr));
    EXPECT_EQ(std::wstring(g->pszGetRepFichier()), sRep + L"Compta");
    EXPECT_EQ(std::wstring(g->pszGetRepFichierCommun()), sRep + L"Compta");
    EXPECT_TRUE(std::filesystem::is_directory(m_sRep + "/Gpw_Compta"));
    delete g;

    // With a common directory given, no directory is ever created.
    auto* pConfig = new STGroupwareUtilisateur();
    pConfig->eType = 1;
    const std::wstring sAutre = std::wstring(m_sRep.begin(), m_sRep.end()) + L"/autre";
    CGroupware h(nullptr, nullptr, L"", L"/commun", sAutre.c_str(), pConfig);
    h.m_pclBase = new CMagasinEssaiGPU();
    EXPECT_EQ(h.m_bRepertoiresFixes, 1);
    ASSERT_TRUE(h.__bInitBase(nullptr, 1, nullptr));
    EXPECT_FALSE(std::filesystem::exists(m_sRep + "/autre"));
    // The compatible mode takes the store over the groupware's own data files.
    auto* pConfigCompat = new STGroupwareUtilisateur();
    pConfigCompat->eType = 1;
    pConfigCompat->bModeCompatible = 1;
    CGroupware c(nullptr, nullptr, L"", L"", sAutre.c_str(), pConfigCompat);
    _CXErrorModule2 e;
    c.__bInitBase(nullptr, 1, &e);
    EXPECT_NE(dynamic_cast<CDataBaseGPUCompatible*>(c.m_pclBase), nullptr);
    EXPECT_NE(e.nGetUserErrorCode(), GPUERR_NON_DISPONIBLE);
    // Types 4 and 5 are only configured by a partial initialisation.
    auto* pConfig5 = new STGroupwareUtilisateur();
    pConfig5->eType = 5;
    CGroupware k(nullptr, nullptr, L"", L"", sAutre.c_str(), pConfig5);
    k.m_pclBase = new CMagasinEssaiGPU();
    ASSERT_TRUE(k.__bInitBase(nullptr, 0, nullptr));
    EXPECT_EQ(k.m_bBaseInitialisee, 0);
}

TEST_F(SessionGPU, ElementsAndAccess) {
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m);
    for (const wchar_t* psz : {L"FEN_GPU_Login", L"fen_gpu_login", L"KorvanMessageBox", L"PAGE_GPU_Login",
                               L"pagetpl_gpu_x", L"PAGEMOD_GPU_Y"})
        EXPECT_FALSE(g->bEnumereElement(psz, L"FEN_Client", 0));
    EXPECT_TRUE(g->bEnumereElement(L"BTN_OK", L"FEN_Client", 0));
    CXYString<wchar_t> s;
    CGroupware::__GetNomCompletElement(&s, L"BTN_OK", L"FEN_Client");
    EXPECT_STREQ(s.pszGet(), L"FEN_Client.BTN_OK");
    CGroupware::__GetNomCompletElement(&s, L"FEN_Client", L"");
    EXPECT_STREQ(s.pszGet(), L"FEN_Client");
    g->DeclareElement(L"BTN_OK", L"FEN_Client");
    g->DeclareElement(L"FEN_GPU_Login", L"");
    EXPECT_EQ(g->m_setElements.size(), 1u);
    // Before the store is prepared everything is granted; then a declared
    // element is the store's question, an undeclared one is granted.
    EXPECT_TRUE(g->bDroitAccesSurElement(L"BTN_OK", L"FEN_Client", L"paul", 0));
    ASSERT_TRUE(g->__bInitBase(nullptr, 1, nullptr));
    EXPECT_FALSE(g->bDroitAccesSurElement(L"btn_ok", L"fen_client", L"paul", 0));
    EXPECT_TRUE(g->bDroitAccesSurElement(L"BTN_Annuler", L"FEN_Client", L"paul", 0));
    g->m_bAdministrationAffichee = 1;
    EXPECT_TRUE(g->bDroitAccesSurElement(L"BTN_OK", L"FEN_Client", L"paul", 0));
    delete g;
}

// A user who is not the supervisor gets the help menu's options 3 to 6
// with state 3 before the store's answers; the supervisor gets the store's
// only. The groupware's own windows are never enumerated.
TEST_F(SessionGPU, HelpMenuOptionsInTheRightsEnumeration) {
    for (int bSuperviseur : {0, 1}) {
        CMagasinEssaiGPU* m = nullptr;
        CGroupware* g = pSession(&m);
        ASSERT_EQ(g->eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
        g->m_bSuperviseur = bSuperviseur;
        m->m_nElementsRestants = 1;
        std::vector<std::wstring> v;
        const wchar_t* psz = nullptr;
        eGPW_ETAT e = GPW_ETAT_AUCUN;
        for (const wchar_t* pszFenetre = L"FI_MenuHKorvanHelp"; g->bEnumereDroit(&psz, &e, pszFenetre, nullptr, nullptr, 0);
             pszFenetre = L"") {
            v.push_back(psz);
            EXPECT_EQ(e, GPW_ETAT_ACCES);
            if (v.size() > 10) break;
        }
        if (bSuperviseur) {
            EXPECT_EQ(v, std::vector<std::wstring>{L"BTN_OK"});
        } else {
            ASSERT_EQ(v.size(), 5u);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(v[static_cast<size_t>(i)].rfind(L"MENU_KorvanHelp.", 0), 0u);
                EXPECT_EQ(v[static_cast<size_t>(i)].back(), static_cast<wchar_t>(L'3' + i));
            }
            EXPECT_EQ(v[4], L"BTN_OK");
        }
        EXPECT_FALSE(g->bEnumereDroit(&psz, &e, L"KVGPU.FEN_GPU_Login", nullptr, nullptr, 0));
        EXPECT_FALSE(g->bEnumereDroit(&psz, &e, L"GPWLogin", nullptr, nullptr, 0));
        delete g;
    }
}

// The web page mode: the record is declared to the page context at the
// login, kept between two requests without the typed password, and
// restored logged in at the next; kept bytes that are garbled restore a
// logged-out record.
TEST_F(SessionGPU, WebSessionRecordAcrossRequests) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    kvhost::CHostContextePage& page = kvhost::ContextePage();
    m_vm.m_piPage = static_cast<IContextePage*>(&page);
    CGroupware::ms_piVM = &m_vm;
    {
        CMagasinEssaiGPU* m = nullptr;
        CGroupware* g = pSession(&m);
        ASSERT_EQ(g->eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
        ASSERT_NE(g->m_pclSession, nullptr);
        EXPECT_EQ(g->m_pclSession->m_bConnecte, 1);
        EXPECT_EQ(g->m_pclSession->m_bSansMotPasse, 0);
        EXPECT_EQ(page.nElementsDeclares(), 1u);
        delete g;
    }
    page.FinRequete();
    const auto garde = page.DonneesGardees(L"KVGPU");
    ASSERT_TRUE(garde.has_value());
    EXPECT_EQ(garde->find("paul") != std::string::npos, true);
    EXPECT_EQ(garde->find("bon"), std::string::npos);
    {
        CMagasinEssaiGPU* m = nullptr;
        CGroupware* g = pSession(&m);
        ASSERT_TRUE(g->bDeclareContexteQSP(nullptr));
        ASSERT_NE(g->m_pclSession, nullptr);
        EXPECT_EQ(page.DerniereRestauration(), std::optional<bool>(true));
        EXPECT_EQ(g->m_pclSession->m_bConnecte, 1);
        EXPECT_STREQ(g->m_pclSession->m_sUtilisateur.pszGet(), L"paul");
        EXPECT_STREQ(g->m_pclSession->m_sMotPasse.pszGet(), L"");
        delete g;
    }
    page.FinRequete();
    std::string sAbime = *page.DonneesGardees(L"KVGPU");
    sAbime.resize(sAbime.size() / 2);
    page.SetDonneesGardees(L"KVGPU", sAbime);
    {
        CMagasinEssaiGPU* m = nullptr;
        CGroupware* g = pSession(&m);
        ASSERT_TRUE(g->bDeclareContexteQSP(nullptr));
        EXPECT_EQ(page.DerniereRestauration(), std::optional<bool>(false));
        EXPECT_EQ(g->m_pclSession->m_bConnecte, 0);
        // Logout withdraws the record.
        g->Logout(nullptr, nullptr);
        EXPECT_EQ(g->m_pclSession, nullptr);
        delete g;
    }
}

}  // namespace
