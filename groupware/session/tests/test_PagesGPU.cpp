// The launch, login, failure and administration page flows of the web
// page mode, as scripts of several requests over the page-context stand-in:
// each request is a new session over the same test store, with its CGI
// variables in the process environment, the session record kept by the
// page context from one request to the next. The pages shown are the
// page module's functions the session calls (86 a page, 134 an address),
// the page names those of the emulated web library.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/records/SessionQSxGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/tests/MagasinEssaiGPU.h"
#include "host/services/HostArguments.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/vm/BibliothequeGPU.h"
#include "host/vm/VMExterne.h"

namespace {

constexpr const wchar_t* kLOGIN = L"KVGPU_TK.PAGE_GPU_QSP_Login";
constexpr const wchar_t* kECHEC = L"KVGPU_TK.PAGE_GPU_QSP_EchecIdentification";
constexpr const wchar_t* kADMIN = L"KVGPU_TK.PAGE_GPU_QSP_UtilisateursEtGroupes";

// The CGI variables of one request, set for its duration.
class CVariablesCGI {
public:
    explicit CVariablesCGI(const std::map<std::string, std::string>& variables) {
        for (const char* psz : {"SERVER_NAME", "SERVER_PORT", "PATH_INFO", "QUERY_STRING", "HTTPS",
                                "HTTP_FORWARDED", "HTTP_X_FORWARDED_PROTO", "HTTP_X_FORWARDED_HOST",
                                "HTTP_X_FORWARDED_PORT"})
            ::unsetenv(psz);
        for (const auto& [k, v] : variables) ::setenv(k.c_str(), v.c_str(), 1);
        m_variables = variables;
    }
    ~CVariablesCGI() {
        for (const auto& [k, v] : m_variables) ::unsetenv(k.c_str());
    }

private:
    std::map<std::string, std::string> m_variables;
};

class PagesGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        m_dwOptionsAvant = CInformationDLL::ms_dwOptions;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        CInformationDLL::ms_nCodeProduitExecution = 30;
        CInformationDLL::ms_dwOptions = 0;
        kvhost::Settings().nCodeProduitExecution = 30;
        CGroupware::ms_bVersionUS = 0;
        ASSERT_TRUE(bMachineEssaiGPU());
        m_sRep = sRepertoireEssaiGPU("kvgpupages");
        ASSERT_FALSE(m_sRep.empty());
        kvhost::RAZBibliothequesGPU();
        kvhost::FermeBibliothequesKLE();
        kvhost::ReglagesGPU().sFichier = m_sRep + "/KVGPU.magasin";
        kvhost::ReglagesGPU().pages = {{1, L"PAGE_GPU_QSP_UtilisateursEtGroupes"},
                                       {5, L"PAGE_GPU_QSP_Login"},
                                       {6, L"PAGE_GPU_QSP_EchecIdentification"}};
        ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, kvhost::CMagasinGPU()));
        // Page names come from the web library.
        ASSERT_EQ(gclCtxLe2.nKVOuvreKVLResEx(nullptr, 8118, 1), 0);
        kvhost::ReinitialisePageGate();
        m_vm.EnregistreFonction(31, 86, [this](const std::vector<std::wstring>& a, CAny*) {
            m_vPages.push_back(a.empty() ? L"" : a[0]);
            return 1;
        });
        m_vm.EnregistreFonction(31, 134, [this](const std::vector<std::wstring>& a, CAny*) {
            m_vAdresses.push_back(a.empty() ? L"" : a[0]);
            return 1;
        });
    }
    void TearDown() override {
        kvhost::ContextePage().OubliePageMode();
        kvhost::ReinitialisePageGate();
        kvhost::RAZBibliothequesGPU();
        kvhost::FermeBibliothequesKLE();
        std::filesystem::remove_all(m_sRep);
        CGroupware::ms_piVM = nullptr;
        CGroupware::ms_piLibShop = nullptr;
        kvhost::Settings().nCodeProduitExecution = 0;
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        CInformationDLL::ms_dwOptions = m_dwOptionsAvant;
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureServicesHote::TearDown();
    }

    // One request: a new session over a new test store (supervisor when
    // bSuperviseur) on the current page, then the end of the request.
    void Requete(const std::wstring& sPage, const std::function<void(CGroupware&, CMagasinEssaiGPU&)>& fn,
                 bool bSuperviseur = false, const std::map<std::string, std::string>& cgi = {}) {
        CVariablesCGI variables(cgi);
        kvhost::ContextePage().SetPageCourante(sPage);
        auto* pConfig = new STGroupwareUtilisateur();
        pConfig->eType = m_eType;
        pConfig->bModeIntegre = m_bIntegre;
        const std::wstring sRep(m_sRep.begin(), m_sRep.end());
        CGroupware g(&m_vm, kvhost::Boutique(), L"", L"", sRep.c_str(), pConfig);
        auto* m = new CMagasinEssaiGPU();
        m->m_nLogin = bSuperviseur ? 5 : 0;
        g.m_pclBase = m;
        fn(g, *m);
        kvhost::ContextePage().FinRequete();
    }
    bool bLance(CGroupware& g, int* pbContinue, _CXErrorModule2* pErreur = nullptr) {
        _CXErrorModule2 e;
        return g.bLance(&m_contexte, L"Projet", pbContinue, {}, pErreur ? pErreur : &e);
    }

    kvhost::CHostVM m_vm{"vm"};
    kvhost::CHostNQContext m_contexte;
    std::vector<std::wstring> m_vPages, m_vAdresses;
    eTYPEGROUPWARE m_eType = 1;
    int m_bIntegre = 0;
    std::string m_sRep;
    int m_nProduitAvant = 0;
    uint32_t m_dwOptionsAvant = 0;
    ILibShop* m_piShopAvant = nullptr;
};

// A visitor asking for a page of the site meets the login page, the asked
// address saved in the session record; after the login, the site shows
// that address; the next request replays the login.
TEST_F(PagesGPU, VisitorSentToLoginThenBackToTheAskedPage) {
    const std::map<std::string, std::string> cgi = {
        {"SERVER_NAME", "shop.example"}, {"SERVER_PORT", "8080"}, {"PATH_INFO", "/produits"},
        {"QUERY_STRING", "id=3&tri=prix"}};
    Requete(
        L"PAGE_Produits",
        [&](CGroupware& g, CMagasinEssaiGPU&) {
            int bContinue = -1;
            EXPECT_TRUE(bLance(g, &bContinue));
            EXPECT_EQ(bContinue, 1);
            ASSERT_NE(g.m_pclSession, nullptr);
            EXPECT_STREQ(g.m_pclSession->m_sAdresseDemandee.pszGet(),
                         L"http://shop.example:8080/produits?id=3&tri=prix");
            EXPECT_EQ(g.m_pclSession->m_bConnecte, 0);
        },
        false, cgi);
    EXPECT_EQ(m_vPages, std::vector<std::wstring>{kLOGIN});

    // The login page's own request: its code logs the user in, then the
    // site goes back to the asked page.
    m_vPages.clear();
    Requete(L"PAGE_GPU_QSP_Login", [&](CGroupware& g, CMagasinEssaiGPU&) {
        int bContinue = -1;
        EXPECT_TRUE(bLance(g, &bContinue));
        EXPECT_EQ(bContinue, 1);
        ASSERT_EQ(g.eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, &m_contexte, 0, 0, nullptr), 0);
        _CXErrorModule2 e;
        EXPECT_TRUE(g.bOuvreSite(&e));
    });
    EXPECT_TRUE(m_vPages.empty());
    EXPECT_EQ(m_vAdresses, std::vector<std::wstring>{L"http://shop.example:8080/produits?id=3&tri=prix"});

    // The record keeps no password: the replayed login checks none, and
    // the store is still asked whether the user is known.
    Requete(L"PAGE_Produits", [&](CGroupware& g, CMagasinEssaiGPU& m) {
        int bContinue = -1;
        EXPECT_TRUE(bLance(g, &bContinue));
        EXPECT_EQ(bContinue, 1);
        ASSERT_NE(g.m_pclSession, nullptr);
        EXPECT_STREQ(g.m_pclSession->m_sMotPasse.pszGet(), L"");
        EXPECT_EQ(m.m_nAppelsLogin, 1);
        EXPECT_EQ(m.m_nAppelsVerifMotPasse, 0);
        EXPECT_EQ(m.m_bConnecte, 1);
    });
    EXPECT_TRUE(m_vPages.empty());
}

// Without a query string the address has no question mark.
TEST_F(PagesGPU, AskedAddressWithoutQuery) {
    Requete(
        L"PAGE_Accueil",
        [&](CGroupware& g, CMagasinEssaiGPU&) {
            int bContinue = -1;
            EXPECT_TRUE(bLance(g, &bContinue));
            EXPECT_STREQ(g.m_pclSession->m_sAdresseDemandee.pszGet(), L"http://localhost/accueil");
        },
        false, {{"PATH_INFO", "/accueil"}, {"QUERY_STRING", ""}});
}

// A logged-in ordinary user who opens an administration page is logged out
// and meets the login page; the supervisor stays.
TEST_F(PagesGPU, OrdinaryUserOnAnAdministrationPageIsLoggedOut) {
    for (bool bSuperviseur : {false, true}) {
        kvhost::ContextePage().OubliePageMode();
        m_vPages.clear();
        Requete(
            L"PAGE_GPU_QSP_Login",
            [&](CGroupware& g, CMagasinEssaiGPU&) {
                ASSERT_TRUE(g.bDeclareContexteQSP(nullptr));
                ASSERT_EQ(g.eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, &m_contexte, 0, 0, nullptr), 0);
            },
            bSuperviseur);
        Requete(
            L"PAGE_GPU_QSP_UtilisateursEtGroupes",
            [&](CGroupware& g, CMagasinEssaiGPU&) {
                int bContinue = -1;
                EXPECT_TRUE(bLance(g, &bContinue));
                EXPECT_EQ(g.m_pclSession->m_bConnecte, bSuperviseur ? 1 : 0) << bSuperviseur;
            },
            bSuperviseur);
        EXPECT_EQ(m_vPages, bSuperviseur ? std::vector<std::wstring>{} : std::vector<std::wstring>{kLOGIN});
        // A groupware page gets the web library and the record's language.
        EXPECT_FALSE(kvhost::PageGateHote().vBibliotheques.empty());
    }
}

// In integrated mode the launch logs the visitor in instead of showing the
// login page, with or without a page context.
TEST_F(PagesGPU, IntegratedModeNeverShowsTheLogin) {
    m_bIntegre = 1;
    for (int nModePage : {1, 0}) {
        kvhost::ContextePage().OubliePageMode();
        kvhost::ContextePage().SetModePage(nModePage);
        Requete(L"PAGE_Produits", [&](CGroupware& g, CMagasinEssaiGPU& m) {
            int bContinue = -1;
            EXPECT_TRUE(bLance(g, &bContinue)) << nModePage;
            EXPECT_EQ(bContinue, 1);
            EXPECT_EQ(m.m_bConnecte, 1);
            EXPECT_STREQ(m.m_sLogin.pszGet(), L"Visiteur (non connecté)");
        });
    }
    EXPECT_TRUE(m_vPages.empty());
}

// The login page opened modally (no page mode): its answer is the login
// result when it is a number from 0 to 5, 4 otherwise; 2, 3 and 4 show
// the failure page as well; a value that is not a number is error 20006.
TEST_F(PagesGPU, ModalLoginPageAnswers) {
    kvhost::ContextePage().SetModePage(0);
    struct SCas {
        int64_t nValeur;
        bool bTexte;
        int nAttendu;
        bool bEchec;
    };
    const SCas tab[] = {{0, false, 0, false}, {5, false, 5, false}, {2, false, 2, true},
                        {7, false, 4, true},  {-1, false, 4, true}, {0, true, 4, true}};
    for (const SCas& c : tab) {
        m_vPages.clear();
        auto& gate = kvhost::PageGateHote();
        gate.vOuverturesModales.clear();
        if (c.bTexte)
            kvhost::RemplitAnyTexte(&gate.clResultatModal, L"0");
        else
            kvhost::RemplitAnyEntier(&gate.clResultatModal, c.nValeur);
        Requete(L"", [&](CGroupware& g, CMagasinEssaiGPU&) {
            _CXErrorModule2 e;
            EXPECT_EQ(g.eOuvreLogin(nullptr, &m_contexte, 0, 1, &e), c.nAttendu) << c.nValeur;
            EXPECT_EQ(e.nGetUserErrorCode() == 20006u, c.bTexte) << c.nValeur;
        });
        ASSERT_EQ(gate.vOuverturesModales.size(), 1u);
        EXPECT_EQ(gate.vOuverturesModales[0].sPage, kLOGIN);
        EXPECT_EQ(gate.vOuverturesModales[0].nDelai, 600);
        EXPECT_EQ(m_vPages, c.bEchec ? std::vector<std::wstring>{kECHEC} : std::vector<std::wstring>{})
            << c.nValeur;
    }
    // A gate that refuses the opening gives 4.
    kvhost::PageGateHote().bOuvertureModaleOK = false;
    Requete(L"", [&](CGroupware& g, CMagasinEssaiGPU&) {
        _CXErrorModule2 e;
        EXPECT_EQ(g.eOuvreLogin(nullptr, &m_contexte, 0, 1, &e), 4);
    });
}

// Outside the web product the login page cannot be shown: 4, level 3,
// module code 5000, unless the test user of a test run logs in.
TEST_F(PagesGPU, DesktopLoginAnswersFourUnlessTheTestUserLogsIn) {
    CInformationDLL::ms_nCodeProduitExecution = 0;
    kvhost::Settings().nCodeProduitExecution = 0;
    Requete(L"", [&](CGroupware& g, CMagasinEssaiGPU&) {
        _CXErrorModule2 e;
        EXPECT_EQ(g.eOuvreLogin(nullptr, &m_contexte, 0, 1, &e), 4);
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
        EXPECT_EQ(e.nGetUserErrorCode(), 5000u);
    });
    CInformationDLL::ms_dwOptions = 1;
    Requete(L"", [&](CGroupware& g, CMagasinEssaiGPU& m) {
        g.SetUtilisateurModeTest(L"paul", L"bon");
        _CXErrorModule2 e;
        EXPECT_EQ(g.eOuvreLogin(nullptr, &m_contexte, 0, 1, &e), 0);
        EXPECT_EQ(m.m_bConnecte, 1);
    });
}

// The administration: refused to an ordinary user (7496) and without the
// groupware's files (7495); shown to the supervisor, the rights not
// checked only while it is shown.
TEST_F(PagesGPU, AdministrationPages) {
    Requete(
        L"PAGE_GPU_QSP_Login",
        [&](CGroupware& g, CMagasinEssaiGPU&) {
            ASSERT_EQ(g.eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, &m_contexte, 0, 0, nullptr), 0);
            _CXErrorModule2 e;
            EXPECT_EQ(g.__eOuvreAdmin(&m_vm, nullptr, &m_contexte, &e), 4);
            g.m_pConfiguration->bAvecFichier = 0;
            EXPECT_EQ(g.__eOuvreAdmin(&m_vm, nullptr, &m_contexte, &e), 4);
        },
        false);
    EXPECT_TRUE(m_vPages.empty());
    Requete(
        L"PAGE_GPU_QSP_Login",
        [&](CGroupware& g, CMagasinEssaiGPU&) {
            ASSERT_EQ(g.eLogin(L"chef", L"bon", nullptr, nullptr, nullptr, &m_contexte, 0, 0, nullptr), 0);
            ASSERT_EQ(g.m_bSuperviseur, 1);
            _CXErrorModule2 e;
            EXPECT_EQ(g.__eOuvreAdmin(&m_vm, nullptr, &m_contexte, &e), 0);
            EXPECT_EQ(g.m_bAdministrationAffichee, 0);
            EXPECT_TRUE(g.bOuvreConfiguration(&m_vm, nullptr, &m_contexte, &e));
        },
        true);
    EXPECT_EQ(m_vPages, (std::vector<std::wstring>{kADMIN, kADMIN}));
}

// The explicit opening of types 4 and 5 in the page mode: a logged-in
// record answers 0 at once; on the login page the failure page follows a
// failed login; elsewhere the address is saved and the login page shown.
TEST_F(PagesGPU, ExplicitOpening) {
    m_eType = 4;
    Requete(L"PAGE_Catalogue", [&](CGroupware& g, CMagasinEssaiGPU&) {
        int eLogin = -1;
        _CXErrorModule2 e;
        EXPECT_TRUE(g.bOuvre(&m_contexte, nullptr, nullptr, &eLogin, &e));
        EXPECT_EQ(eLogin, 0);
        EXPECT_STREQ(g.m_pclSession->m_sAdresseDemandee.pszGet(), L"http://localhost");
        g.m_pclSession->m_nDernierResultat = 12;
    });
    EXPECT_EQ(m_vPages, std::vector<std::wstring>{kLOGIN});
    m_vPages.clear();
    Requete(L"PAGE_GPU_QSP_Login", [&](CGroupware& g, CMagasinEssaiGPU&) {
        int eLogin = -1;
        EXPECT_TRUE(g.bOuvre(&m_contexte, nullptr, nullptr, &eLogin, nullptr));
        EXPECT_EQ(eLogin, 0);
    });
    EXPECT_EQ(m_vPages, std::vector<std::wstring>{kECHEC});
    m_eType = 1;
    Requete(L"PAGE_Catalogue", [&](CGroupware& g, CMagasinEssaiGPU&) {
        int eLogin = -1;
        EXPECT_FALSE(g.bOuvre(&m_contexte, nullptr, nullptr, &eLogin, nullptr));
    });
}

}  // namespace
