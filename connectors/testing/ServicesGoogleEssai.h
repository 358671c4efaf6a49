// The loopback Google services of the connectors' tests, on the loopback
// test server (127.0.0.1 only): the accounts service (the authorisation
// page answering a redirect with a code, the token endpoint exchanging the
// code or a refresh token it issued, each token issued for the scopes
// asked) and a contacts feed that keeps Atom entries and accepts only a
// Bearer token issued for the contacts scope. The address settings point
// the module at it (KVGGL_HOSTS) while the object lives.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "connectors/entry/AdressesGGL.h"
#include "connectors/testing/FormulaireEssai.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace kvggl_essai {

constexpr const char* kSCOPE_CONTACTS = "https://www.google.com/m8/feeds/";

class CServicesGoogleEssai {
public:
    explicit CServicesGoogleEssai(kvtest::CServeurHTTPTest& s) : m_serveur(s) {
        _Comptes();
        _Contacts();
        m_sHotes = std::filesystem::temp_directory_path() / ("kvggl_google_" + std::to_string(getpid()) + ".ini");
        std::ofstream(m_sHotes) << "[Adresses]\nComptesToken=" << s.sAdresse("/o/oauth2/token") << "\n";
        setenv("KVGGL_HOSTS", m_sHotes.c_str(), 1);
        GGL_RechargeAdresses();
    }
    ~CServicesGoogleEssai() {
        unsetenv("KVGGL_HOSTS");
        GGL_RechargeAdresses();
        std::filesystem::remove(m_sHotes);
    }

    // ---- What the tests set and read ----
    std::mutex mtx;
    std::vector<std::map<std::string, std::string>> formes;  // the token endpoint's forms
    std::vector<std::string> scopes;                          // the scopes of each authorisation
    std::vector<kvtest::CRequeteHTTPTest> requetes;           // the contacts feed's requests
    int nStatutForce = 0;                                     // the feed answers this status
    // A token the feed accepts as issued for the contacts scope.
    void AccepteJeton(const std::string& s) {
        std::lock_guard<std::mutex> v(mtx);
        m_jetonsContacts.insert(s);
    }
    // Tokens issued before stop being accepted (they have run out).
    void ExpireJetons() {
        std::lock_guard<std::mutex> v(mtx);
        m_jetonsContacts.clear();
    }
    std::string sFlux() const { return m_serveur.sAdresse("/m8/feeds/contacts/default/full"); }

private:
    void _Comptes() {
        m_serveur.AjouteRouteCalculee("/o/oauth2/auth", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            auto m = Paires(r.sCible.substr(r.sCible.find('?') + 1));
            scopes.push_back(m["scope"]);
            m_sDernierScope = m["scope"];
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            rep.tabEntetes = {{"Location", m["redirect_uri"] + "?code=4%2Fabc&state=" + m["state"]}};
            return rep;
        });
        m_serveur.AjouteRouteCalculee("/o/oauth2/token", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            auto m = Paires(r.sCorps);
            formes.push_back(m);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/json"}};
            const bool bClient = m["client_id"] == "id-1" && m["client_secret"] == "s&c=r+t";
            if (bClient && m["grant_type"] == "authorization_code" && m["code"] == "4/abc") {
                const std::string n = std::to_string(++m_nJetons);
                _Emet("AT-" + n, m_sDernierScope);
                m_scopesRafraichis["RT-" + n] = m_sDernierScope;
                rep.sCorps = "{\"access_token\":\"AT-" + n + "\",\"refresh_token\":\"RT-" + n + "\",\"expires_in\":3600}";
            } else if (bClient && m["grant_type"] == "refresh_token" && m["refresh_token"].rfind("RT-", 0) == 0) {
                const std::string s = "AR-" + m["refresh_token"] + "-" + std::to_string(++m_nJetons);
                _Emet(s, m_scopesRafraichis.count(m["refresh_token"]) ? m_scopesRafraichis[m["refresh_token"]]
                                                                     : std::string(kSCOPE_CONTACTS));
                rep.sCorps = "{\"nested\":{\"access_token\":\"" + s + "\"},\"access_token\":\"x\"}";
            } else {
                rep.nStatut = 400;
                rep.sCorps = R"({"error":"invalid_grant"})";
            }
            return rep;
        });
    }
    void _Emet(const std::string& sJeton, const std::string& sScope) {
        if (sScope.find(kSCOPE_CONTACTS) != std::string::npos) m_jetonsContacts.insert(sJeton);
    }
    std::string _Entree(int n, const std::string& sVersion) {
        const std::string sBase = m_serveur.sAdresse("");
        return "<entry xmlns='http://www.w3.org/2005/Atom'><id>ID-" + std::to_string(n) + "</id><title>t" +
               std::to_string(n) + "</title><link rel='edit' href='" + sBase + "/m8/edit/" + std::to_string(n) +
               sVersion + "'/><link rel='self' href='" + sBase + "/m8/self/" + std::to_string(n) + "'/></entry>";
    }
    void _Contacts() {
        auto fn = [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/atom+xml"}};
            const std::string sAuth = r.sEntete("Authorization");
            if (sAuth.rfind("Bearer ", 0) != 0 || !m_jetonsContacts.count(sAuth.substr(7))) {
                rep.nStatut = 401;
                rep.sCorps = "Token invalid";
                return rep;
            }
            if (nStatutForce) {
                rep.nStatut = nStatutForce;
                rep.sCorps = "refused";
            } else if (r.sMethode == "POST") {
                rep.nStatut = 201;
                rep.sCorps = _Entree(++m_nEntrees, "");
            } else if (r.sMethode == "PUT") {
                rep.sCorps = r.sCorps;
            } else if (r.sMethode == "GET") {
                rep.sCorps = _Entree(std::stoi(r.sChemin.substr(r.sChemin.rfind('/') + 1)), "-v2");
            }
            return rep;
        };
        m_serveur.AjouteRouteCalculee("/m8/feeds/contacts/default/full", fn);
        for (int i = 1; i <= 3; ++i) {
            m_serveur.AjouteRouteCalculee("/m8/edit/" + std::to_string(i), fn);
            m_serveur.AjouteRouteCalculee("/m8/edit/" + std::to_string(i) + "-v2", fn);
            m_serveur.AjouteRouteCalculee("/m8/self/" + std::to_string(i), fn);
        }
    }

    kvtest::CServeurHTTPTest& m_serveur;
    std::filesystem::path m_sHotes;
    int m_nJetons = 0;
    int m_nEntrees = 0;
    std::string m_sDernierScope;
    std::map<std::string, std::string> m_scopesRafraichis;
    std::set<std::string> m_jetonsContacts;
};

}  // namespace kvggl_essai
