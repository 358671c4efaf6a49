// A stand-in of the Salesforce partner SOAP API for the connectors' tests,
// on the loopback test server (127.0.0.1 only). Its two login hosts
// (production and sandbox) are the module's address settings, pointed at
// it (KVGGL_HOSTS) while the object lives; a third login path stands for an
// explicit login address. "login" checks the user name and password and
// answers a session id, a server address on a second path (so that the
// calls after login are seen to move there), a metadata address and user
// information; every call at the server path checks the SessionHeader;
// "logout" ends the session. Faults (INVALID_LOGIN, INVALID_SESSION_ID, a
// fault with detail) and the answers of other operations are scripted.
// Every envelope received is logged with its path and operation.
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
#include "host/testsupport/ServeurHTTPTest.h"

namespace kvggl_essai {

class CPartenaireSFEssai {
public:
    static constexpr const char* kCHEMIN_PROD = "/prod/services/Soap/u/42.0";
    static constexpr const char* kCHEMIN_SANDBOX = "/sandbox/services/Soap/u/42.0";
    static constexpr const char* kCHEMIN_EXPLICITE = "/explicite/services/Soap/u/42.0";
    static constexpr const char* kCHEMIN_SERVEUR = "/instance/services/Soap/u/42.0/00D1";

    struct CEnveloppe {
        std::string sChemin;
        std::string sOperation;  // the Body's child element name, as written
        std::string sSession;    // the SessionHeader's id, unescaped ("" when none)
        std::string sTexte;      // the whole envelope as received
    };

    explicit CPartenaireSFEssai(kvtest::CServeurHTTPTest& s) : m_serveur(s) {
        m_sHotes = (std::filesystem::temp_directory_path() /
                    ("kvggl_sf_" + std::to_string(::getpid()) + "_" + std::to_string(s.nPort()) + ".ini"))
                       .string();
        std::ofstream(m_sHotes) << "[Adresses]\nLoginSalesforce=" << s.sAdresse("/prod")
                                << "\nLoginSalesforceTest=" << s.sAdresse("/sandbox/") << "\n";
        setenv("KVGGL_HOSTS", m_sHotes.c_str(), 1);
        GGL_RechargeAdresses();
        for (const char* p : {kCHEMIN_PROD, kCHEMIN_SANDBOX, kCHEMIN_EXPLICITE, kCHEMIN_SERVEUR}) {
            const std::string sChemin = p;
            s.AjouteRouteCalculee(sChemin, [this, sChemin](const kvtest::CRequeteHTTPTest& r) {
                return _Reponse(sChemin, r);
            });
        }
    }
    ~CPartenaireSFEssai() {
        unsetenv("KVGGL_HOSTS");
        GGL_RechargeAdresses();
        std::filesystem::remove(m_sHotes);
    }
    CPartenaireSFEssai(const CPartenaireSFEssai&) = delete;
    CPartenaireSFEssai& operator=(const CPartenaireSFEssai&) = delete;

    // ---- What the tests set ----
    std::string sUtilisateur = "ada@example.com";
    std::string sMotDePasse = "s3cret";
    // Replaces the login answer's result content when not empty.
    std::string sResultatLogin;
    // The server address the login answer gives (the server path by default).
    std::string sServeurUrl;
    // Answers a whole body of the operation (local name) in place of the
    // standard one; the text is put inside SOAP-ENV:Body unless it starts
    // with "<?" or "!" (then it is the whole answer, the "!" dropped).
    std::map<std::string, std::string> reponses;
    // The operation answers this SOAP 1.1 fault (code, text, detail XML).
    struct CFaute {
        std::string sCode, sTexte, sDetail;
    };
    std::map<std::string, CFaute> fautes;

    // ---- What the tests read ----
    std::vector<CEnveloppe> Enveloppes() {
        std::lock_guard<std::mutex> l(m_mtx);
        return m_tab;
    }
    void Efface() {
        std::lock_guard<std::mutex> l(m_mtx);
        m_tab.clear();
    }
    std::set<std::string> Sessions() {
        std::lock_guard<std::mutex> l(m_mtx);
        return m_sessions;
    }
    std::string sAdresseServeur() const { return m_serveur.sAdresse(kCHEMIN_SERVEUR); }

    static std::string s_sEnveloppe(const std::string& sCorps) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
               "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns=\"urn:partner.soap.sforce.com\" xmlns:sf=\"urn:sobject.partner.soap.sforce.com\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soapenv:Body>" +
               sCorps + "</soapenv:Body></soapenv:Envelope>";
    }
    static std::string s_sFaute(const CFaute& f) {
        return s_sEnveloppe("<soapenv:Fault><faultcode>" + f.sCode + "</faultcode><faultstring>" + f.sTexte +
                            "</faultstring>" + (f.sDetail.empty() ? "" : "<detail>" + f.sDetail + "</detail>") +
                            "</soapenv:Fault>");
    }
    // The text of the first element of that (prefixed) name, entities undone.
    static std::string s_sElement(const std::string& s, const std::string& sNom) {
        const size_t a = s.find("<" + sNom + ">");
        if (a == std::string::npos) return "";
        const size_t d = a + sNom.size() + 2;
        const size_t f = s.find("</" + sNom + ">", d);
        return f == std::string::npos ? "" : s_sSansEntites(s.substr(d, f - d));
    }
    static std::string s_sSansEntites(const std::string& s) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '&') {
                r += s[i];
                continue;
            }
            const size_t f = s.find(';', i);
            const std::string e = s.substr(i + 1, f - i - 1);
            if (e == "amp") r += '&';
            else if (e == "lt") r += '<';
            else if (e == "gt") r += '>';
            else if (e == "quot") r += '"';
            else if (e == "apos") r += '\'';
            else if (e == "#13") r += '\r';
            i = f;
        }
        return r;
    }

private:
    kvtest::CReponseHTTPTest _Reponse(const std::string& sChemin, const kvtest::CRequeteHTTPTest& r) {
        CEnveloppe e;
        e.sChemin = sChemin;
        e.sTexte = r.sCorps;
        const size_t b = r.sCorps.find("<SOAP-ENV:Body>");
        if (b != std::string::npos) {
            const size_t d = b + 16;
            const size_t f = r.sCorps.find_first_of(" >/", d);
            if (f != std::string::npos) e.sOperation = r.sCorps.substr(d, f - d);
        }
        e.sSession = s_sElement(r.sCorps, "urn:sessionId");
        const std::string sLocal = e.sOperation.substr(e.sOperation.find(':') + 1);
        {
            std::lock_guard<std::mutex> l(m_mtx);
            m_tab.push_back(e);
        }
        auto xml = [](std::string s, int nStatut = 200) {
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = nStatut;
            rep.tabEntetes = {{"Content-Type", "text/xml; charset=utf-8"}};
            rep.sCorps = std::move(s);
            return rep;
        };
        if (auto it = fautes.find(sLocal); it != fautes.end()) return xml(s_sFaute(it->second), 500);
        if (sChemin != kCHEMIN_SERVEUR) {
            if (sLocal != "login") return xml(s_sFaute({"soapenv:Client", "No operation available for request", ""}), 500);
            if (s_sElement(r.sCorps, "urn:username") != sUtilisateur || s_sElement(r.sCorps, "urn:password") != sMotDePasse)
                return xml(s_sFaute({"INVALID_LOGIN", "INVALID_LOGIN: Invalid username, password, security token; or user locked out.",
                                     "<sf:LoginFault xsi:type=\"sf:LoginFault\"><sf:exceptionCode>INVALID_LOGIN</sf:exceptionCode></sf:LoginFault>"}),
                           500);
            if (auto it = reponses.find("login"); it != reponses.end()) return xml(_Corps(it->second));
            std::string sId;
            {
                std::lock_guard<std::mutex> l(m_mtx);
                sId = "00D1!AQ" + std::to_string(++m_nSessions) + "&x";
                m_sessions.insert(sId);
            }
            const std::string sServeur = sServeurUrl.empty() ? sAdresseServeur() : sServeurUrl;
            std::string sResultat = sResultatLogin;
            if (sResultat.empty())
                sResultat = "<metadataServerUrl>" + m_serveur.sAdresse("/instance/services/Soap/m/42.0/00D1") +
                            "</metadataServerUrl><passwordExpired>false</passwordExpired><sandbox>" +
                            std::string(sChemin == kCHEMIN_SANDBOX ? "true" : "false") + "</sandbox><serverUrl>" +
                            sServeur + "</serverUrl><sessionId>" + sEchappe(sId) +
                            "</sessionId><userId>005A</userId><userInfo><userFullName>Ada L.</userFullName>"
                            "<userName>" + sEchappe(sUtilisateur) + "</userName><organizationMultiCurrency>1"
                            "</organizationMultiCurrency></userInfo>";
            return xml(s_sEnveloppe("<loginResponse><result>" + sResultat + "</result></loginResponse>"));
        }
        bool bSession = false;
        {
            std::lock_guard<std::mutex> l(m_mtx);
            bSession = m_sessions.count(e.sSession) > 0;
            if (bSession && sLocal == "logout") m_sessions.erase(e.sSession);
        }
        if (!bSession)
            return xml(s_sFaute({"sf:INVALID_SESSION_ID", "INVALID_SESSION_ID: Invalid Session ID found in SessionHeader: "
                                                          "Illegal Session",
                                 ""}),
                       500);
        if (sLocal == "logout") return xml(s_sEnveloppe("<logoutResponse/>"));
        if (auto it = reponses.find(sLocal); it != reponses.end()) return xml(_Corps(it->second));
        return xml(s_sFaute({"soapenv:Client", "No operation available for request " + sLocal, ""}), 500);
    }
    static std::string _Corps(const std::string& s) {
        if (s.rfind("<?", 0) == 0) return s;
        if (s.rfind("!", 0) == 0) return s.substr(1);
        return s_sEnveloppe(s);
    }
    static std::string sEchappe(const std::string& s) {
        std::string r;
        for (char c : s) r += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
        return r;
    }

    kvtest::CServeurHTTPTest& m_serveur;
    std::string m_sHotes;
    std::mutex m_mtx;
    std::vector<CEnveloppe> m_tab;
    std::set<std::string> m_sessions;
    int m_nSessions = 0;
};

}  // namespace kvggl_essai
