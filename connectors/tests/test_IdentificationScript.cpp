// An identification end to end as kvrun's script mode runs it: the module
// loaded through the driver, its language functions and types called line by
// line, the provider (an OAuth 2 provider and the Facebook Graph) on the
// loopback server. In the web-server runtime (30) the stand-in machine's page
// context plays the browser; in the desktop runtime the step fails at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IFacebookSession.h"
#include "base/abi/IObjetBase.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "connectors/entry/GglAuth.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace identification_script {

std::map<std::string, std::string> Requete(const std::string& sCible) {
    std::map<std::string, std::string> m;
    const size_t q = sCible.find('?');
    if (q == std::string::npos) return m;
    std::string s = sCible.substr(q + 1);
    size_t i = 0;
    while (i <= s.size()) {
        size_t f = s.find('&', i);
        if (f == std::string::npos) f = s.size();
        const std::string p = s.substr(i, f - i);
        const size_t e = p.find('=');
        std::string v = e == std::string::npos ? "" : p.substr(e + 1);
        std::string d;
        for (size_t k = 0; k < v.size(); ++k) {
            if (v[k] == '%' && k + 2 < v.size()) {
                d += static_cast<char>(std::stoi(v.substr(k + 1, 2), nullptr, 16));
                k += 2;
            } else {
                d += v[k] == '+' ? ' ' : v[k];
            }
        }
        m[p.substr(0, e)] = d;
        i = f + 1;
    }
    return m;
}

struct CLigne {
    std::string sLigne;
    std::string sSortie;  // the output without its "<n>: " head; ".*" at the end: its start only
};

class IdentificationScript : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        m_nProduitAvant = kvhost::Settings().nCodeProduitExecution;
        kvhost::Settings().nCodeProduitExecution = GetParam();
        // The provider: the authorisation address redirects with a code, the
        // token address answers a token for it; the Facebook dialog and Graph.
        m_serveur.AjouteRouteCalculee("/authorize", [](const kvtest::CRequeteHTTPTest& r) {
            auto m = Requete(r.sCible);
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            rep.tabEntetes = {{"Location", m["redirect_uri"] + "?code=K1&state=" + m["state"]}};
            return rep;
        });
        m_serveur.AjouteRoute("/token", R"({"access_token":"AT-script","token_type":"Bearer","expires_in":3600})", 200,
                              "application/json");
        m_serveur.AjouteRouteCalculee("/dialog/oauth", [](const kvtest::CRequeteHTTPTest& r) {
            auto m = Requete(r.sCible);
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            rep.tabEntetes = {{"Location", m["redirect_uri"] + "?code=FB1&state=" + m["state"]}};
            return rep;
        });
        m_serveur.AjouteRoute("/oauth/access_token", R"({"access_token":"FB-TOKEN","token_type":"bearer"})", 200,
                              "application/json");
        // "me" answers for the token it is sent: the user's, or the page's.
        m_serveur.AjouteRouteCalculee("/me", [](const kvtest::CRequeteHTTPTest& r) {
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/json"}};
            const bool bPage = r.sEntete("Authorization") == "Bearer PAGE-42";
            rep.sCorps = bPage ? R"({"id":"42","email":"page@example.com"})" : R"({"id":"5","email":"ann@example.com"})";
            return rep;
        });
        m_serveur.AjouteRoute("/me/accounts", R"({"data":[{"id":"42","access_token":"PAGE-42"}]})", 200,
                              "application/json");
        m_dossier = std::filesystem::path(testing::TempDir()) / ("kvggl_script_" + std::to_string(GetParam()));
        std::filesystem::create_directories(m_dossier);
        const std::string sHotes = (m_dossier / "hotes.ini").string();
        std::ofstream(sHotes) << "[Adresses]\nFacebookDialogue=" << m_serveur.sAdresse("/")
                              << "\nFacebookGraph=" << m_serveur.sAdresse("/") << "\n";
        setenv("KVGGL_HOSTS", sHotes.c_str(), 1);
        setenv("KVGGL_KEYFILE", (m_dossier / "cle").string().c_str(), 1);
        kvhost::ContextePage().SetAdresseRedirection(m_serveur.sAdresse("/retour"));
        std::string sErreur;
        // The JSON reader is the XML module's, in the shop.
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        m_module = kvhost::CModule::Charge(KV_GGLMOD_PATH, sErreur);
        ASSERT_TRUE(m_module) << sErreur;
        m_pilote = std::make_unique<kvhost::CPilote>(*m_module);
    }
    void TearDown() override {
        m_pilote.reset();
        m_module.reset();
        kvhost::DechargeModuleBoutique(4);
        unsetenv("KVGGL_HOSTS");
        unsetenv("KVGGL_KEYFILE");
        kvhost::Settings().nCodeProduitExecution = m_nProduitAvant;
        std::error_code ec;
        std::filesystem::remove_all(m_dossier, ec);
    }
    void Execute(const std::vector<CLigne>& lignes) {
        kvhost::CScript script(*m_pilote);
        int n = 0;
        for (const CLigne& l : lignes) {
            std::ostringstream out;
            script.bExecuteLigne(++n, l.sLigne, out);
            std::string s = out.str();
            const std::string sTete = std::to_string(n) + ": ";
            if (s.compare(0, sTete.size(), sTete) == 0) s.erase(0, sTete.size());
            if (!s.empty() && s.back() == '\n') s.pop_back();
            std::string sAttendu = l.sSortie;
            if (sAttendu.size() >= 2 && sAttendu.compare(sAttendu.size() - 2, 2, ".*") == 0) {
                sAttendu.resize(sAttendu.size() - 2);
                s = s.substr(0, sAttendu.size());
            }
            EXPECT_EQ(s, sAttendu) << "line " << n << ": " << l.sLigne;
        }
    }
    bool bServeurWeb() const { return GetParam() == 30; }

    kvtest::CServeurHTTPTest m_serveur;
    std::filesystem::path m_dossier;
    std::unique_ptr<kvhost::CModule> m_module;
    std::unique_ptr<kvhost::CPilote> m_pilote;
    int m_nProduitAvant = 1;
};

// AuthIdentifie with OAuth 2 settings: a valid token in the web-server
// runtime, 600055 and a token that is not valid in the desktop runtime.
TEST_P(IdentificationScript, AuthIdentifie) {
    const std::string sAuth = m_serveur.sAdresse("/authorize"), sToken = m_serveur.sAdresse("/token");
    std::vector<CLigne> lignes = {
        {"new OAuth2Paramètres", "object OAuth2Paramètres"},
        {"$1.ClientID = \"client-1\"", "(no result)"},
        {"$1.ClientSecret = \"s3cr&t\"", "(no result)"},
        {"$1.URLAuth = \"" + sAuth + "\"", "(no result)"},
        {"$1.URLToken = \"" + sToken + "\"", "(no result)"},
        {"$1.URLAuth", "\"" + sAuth + "\""},
    };
    if (bServeurWeb()) {
        lignes.push_back({"AuthIdentifie($1)", "object AuthToken"});
        lignes.push_back({"$7.Valide", "Vrai"});
        lignes.push_back({"$7.Valeur", "\"AT-script\""});
    } else {
        lignes.push_back({"!AuthIdentifie($1)", "error 600055: .*"});
        lignes.push_back({"AuthIdentifie($1)", "error 600055: .*"});
        lignes.push_back({"new AuthToken", "object AuthToken"});
        lignes.push_back({"$9.Valide", "Faux"});
    }
    Execute(lignes);
}

// The token functions' multiple values (code 0x8B): three for
// AuthRecupereToken, two for AuthRenouvelleToken.
TEST_P(IdentificationScript, TokenFunctionsMultipleValues) {
    Execute({
        {"AuthRecupereToken(x\"\", \"a\", \"b\", 0)", "(x\"\", x\"\", .*"},
        {"AuthRenouvelleToken(x\"\", \"a\", \"b\", 0)", "(x\"\", .*"},
        {"AuthLogin(\"a\", 2, \"b\")", "x\"\""},
        {"!AuthLogin(\"a\", 3, \"b\")", ".*"},
    });
}

// A Facebook session opened through its methods.
TEST_P(IdentificationScript, FacebookSession) {
    std::vector<CLigne> lignes = {
        {"new fbSession", "object fbSession"},
        {"$1.AppID = \"app1\"", "(no result)"},
        {"$1.AppSecret = \"sec\"", "(no result)"},
        {"$1.PageID", "\"\""},
        {"$1.FBEtatSession()", "2"},
    };
    if (bServeurWeb()) {
        lignes.push_back({"$1.FBOuvreSession()", "Vrai"});
        lignes.push_back({"$1.FBEtatSession()", "1"});
        lignes.push_back({"$1.FBRecupereInformationUtilisateur(\"email\")", "any 110: \"ann@example.com\""});
        // A free request with its method; method 5 sends nothing.
        const std::string sMe = m_serveur.sAdresse("/me");
        lignes.push_back({"$1.FBRequete(\"" + sMe + "\", 1)", "x\"7b226964223a2235222c.*"});
        lignes.push_back({"!$1.FBRequete(\"" + sMe + "\", 5)", "error 600005: .*"});
        lignes.push_back({"$1.FBFermeSession()", "(no result)"});
        lignes.push_back({"$1.FBEtatSession()", "2"});
        // With a page: the page's token replaces the user's.
        lignes.push_back({"$1.PageID = \"42\"", "(no result)"});
        lignes.push_back({"$1.FBOuvreSession()", "Vrai"});
        lignes.push_back({"$1.PageID", "\"42\""});
        lignes.push_back({"$1.FBRecupereInformationUtilisateur(\"email\")", "any 110: \"page@example.com\""});
    } else {
        lignes.push_back({"!$1.FBOuvreSession()", "error 600055: .*"});
        lignes.push_back({"$1.FBEtatSession()", "2"});
    }
    Execute(lignes);
}

// Proxy 1 of the loaded module creates Facebook sessions for other modules:
// IFacebookSession by raw slot (7: version 2; 8: the application's id).
TEST_P(IdentificationScript, IdentityServiceCreatesASession) {
    auto* piAuth = static_cast<IGglAuth*>(m_module->pQueryProxy(1));
    ASSERT_NE(piAuth, nullptr);
    CXError* pclErreur = m_module->Objet()->pclGetError();
    IObjetComposante* pi = piAuth->vpiCreeFacebookSession(&kvhost::VM(), pclErreur);
    ASSERT_NE(pi, nullptr);
    auto* piSession = static_cast<IFacebookSession*>(pi->vpGetInterfaceC());
    ASSERT_NE(piSession, nullptr);
    void** ppTable = *reinterpret_cast<void***>(piSession);
    EXPECT_EQ(reinterpret_cast<int (*)(IFacebookSession*)>(ppTable[7])(piSession), 2);
    using PFNSetID = bool (*)(IFacebookSession*, IVM*, const wchar_t*, const wchar_t*, CXError*);
    EXPECT_TRUE(reinterpret_cast<PFNSetID>(ppTable[8])(piSession, &kvhost::VM(), L"app", L"s", pclErreur));
    pi->vRelease();
    piAuth->Release();
}

INSTANTIATE_TEST_SUITE_P(Runtimes, IdentificationScript, ::testing::Values(1, 30),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 30 ? std::string("WebServer") : std::string("Desktop");
                         });

}  // namespace identification_script
