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
// The record operations (query, queryAll and queryMore paging by locator,
// search, retrieve, create, update, upsert, delete, undelete,
// emptyRecycleBin) run over a small store of records; a record whose Name
// is "ECHEC" is refused, an unknown id fails, each with a result whose
// success is false and its errors.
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

    // ---- The record store ----
    // One record: its type and fields in order (name, text).
    struct CEnregistrement {
        std::string sType;
        std::vector<std::pair<std::string, std::string>> champs;
    };
    // Records by id; query answers every record in id order, a page at a time.
    std::map<std::string, CEnregistrement> enregistrements;
    int nTaillePage = 2000;
    // Adds n records of that type (ids "001" + 6 digits from nDebut), each
    // with a field Name "Nom<i>".
    void Remplit(int n, const std::string& sType = "Account", int nDebut = 0) {
        for (int i = nDebut; i < nDebut + n; ++i) enregistrements[sId(i)] = {sType, {{"Name", "Nom" + std::to_string(i)}}};
    }
    static std::string sId(int i) {
        std::string s = std::to_string(i);
        return "001" + std::string(s.size() < 6 ? 6 - s.size() : 0, '0') + s;
    }
    // The flat children (name, text) of every element of that name.
    static std::vector<std::vector<std::pair<std::string, std::string>>> s_Elements(const std::string& s,
                                                                                    const std::string& sNom) {
        std::vector<std::vector<std::pair<std::string, std::string>>> v;
        const std::string sO = "<" + sNom + ">", sF = "</" + sNom + ">";
        for (size_t a = s.find(sO); a != std::string::npos; a = s.find(sO, a + 1)) {
            const size_t d = a + sO.size(), f = s.find(sF, d);
            if (f == std::string::npos) break;
            v.push_back(s_Enfants(s.substr(d, f - d)));
        }
        return v;
    }
    static std::vector<std::pair<std::string, std::string>> s_Enfants(const std::string& s) {
        std::vector<std::pair<std::string, std::string>> v;
        size_t i = 0;
        while ((i = s.find('<', i)) != std::string::npos) {
            const size_t f = s.find('>', i);
            if (f == std::string::npos) break;
            std::string sTag = s.substr(i + 1, f - i - 1);
            if (!sTag.empty() && sTag.back() == '/') {
                v.push_back({sTag.substr(0, sTag.size() - 1), ""});
                i = f + 1;
                continue;
            }
            const size_t g = s.find("</" + sTag + ">", f);
            if (g == std::string::npos) break;
            v.push_back({sTag, s_sSansEntites(s.substr(f + 1, g - f - 1))});
            i = g + sTag.size() + 3;
        }
        return v;
    }
    // Every text of the elements of that name.
    static std::vector<std::string> s_Textes(const std::string& s, const std::string& sNom) {
        std::vector<std::string> v;
        for (const auto& e : s_Enfants(s))
            if (e.first == sNom) v.push_back(e.second);
        return v;
    }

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
        const size_t c = r.sCorps.find("<SOAP-ENV:Body>");
        const std::string sCorps = c == std::string::npos ? "" : r.sCorps.substr(c);
        std::string sResultat;
        if (_bMagasin(sLocal, sCorps, sResultat)) return xml(s_sEnveloppe(sResultat));
        if (!sResultat.empty()) return xml(s_sFaute({"sf:INVALID_QUERY_LOCATOR", sResultat, ""}), 500);
        return xml(s_sFaute({"soapenv:Client", "No operation available for request " + sLocal, ""}), 500);
    }
    static std::string sEnregistrementXML(const std::string& sId, const CEnregistrement& e, const std::string& sNom) {
        std::string s = "<" + sNom + " xsi:type=\"sf:sObject\"><sf:type>" + sEchappe(e.sType) + "</sf:type><sf:Id>" +
                        sId + "</sf:Id><sf:Id>" + sId + "</sf:Id>";
        for (const auto& c : e.champs) s += "<sf:" + c.first + ">" + sEchappe(c.second) + "</sf:" + c.first + ">";
        return s + "</" + sNom + ">";
    }
    static std::string sSauve(const std::string& sId, bool bSucces, const std::string& sCode) {
        std::string s = "<result>";
        if (!bSucces) s += "<errors><message>" + sCode + "</message><statusCode>" + sCode + "</statusCode></errors>";
        return s + "<id>" + sId + "</id><success>" + (bSucces ? "true" : "false") + "</success></result>";
    }
    // The answer of a record operation; false (with a fault text or none)
    // when the operation is not one of the store's.
    bool _bMagasin(const std::string& sOp, const std::string& sCorps, std::string& sRep) {
        std::lock_guard<std::mutex> l(m_mtx);
        const std::string sR = "<" + sOp + "Response>", sF = "</" + sOp + "Response>";
        if (sOp == "query" || sOp == "queryAll" || sOp == "queryMore") {
            size_t nDebut = 0;
            if (sOp == "queryMore") {
                const std::string sLoc = s_sElement(sCorps, "queryLocator");
                if (sLoc.rfind("01gL-", 0) != 0) {
                    sRep = "INVALID_QUERY_LOCATOR: invalid query locator";
                    return false;
                }
                nDebut = std::stoul(sLoc.substr(5));
            }
            std::string s;
            size_t i = 0, n = 0;
            for (const auto& [id, e] : enregistrements) {
                if (i++ < nDebut) continue;
                if (n == static_cast<size_t>(nTaillePage)) break;
                s += sEnregistrementXML(id, e, "records");
                ++n;
            }
            const bool bFini = nDebut + n >= enregistrements.size();
            sRep = sR + "<result><done>" + (bFini ? "true" : "false") + "</done>" +
                   (bFini ? "<queryLocator xsi:nil=\"true\"/>" : "<queryLocator>01gL-" + std::to_string(nDebut + n) + "</queryLocator>") +
                   s + "<size>" + std::to_string(enregistrements.size()) + "</size></result>" + sF;
            return true;
        }
        // The operation element's content: what the operation was given.
        const size_t o = sCorps.find("<urn:" + sOp);
        const size_t d = o == std::string::npos ? 0 : sCorps.find('>', o) + 1;
        const size_t f = sCorps.find("</urn:" + sOp + ">");
        const std::string sOpCorps = f == std::string::npos || o == std::string::npos ? "" : sCorps.substr(d, f - d);
        if (sOp == "search") {
            // Each searchRecords element holds one record's fields.
            std::string s;
            for (const auto& [id, e] : enregistrements) s += sEnregistrementXML(id, e, "searchRecords");
            sRep = sR + "<result>" + s + "</result>" + sF;
            return true;
        }
        if (sOp == "retrieve") {
            sRep = sR;
            for (const std::string& sId : s_Textes(sOpCorps, "ids")) {
                auto it = enregistrements.find(sId);
                if (it != enregistrements.end()) sRep += sEnregistrementXML(sId, it->second, "result");
            }
            sRep += sF;
            return true;
        }
        if (sOp == "create" || sOp == "update" || sOp == "upsert") {
            std::string sExterne = sOp == "upsert" ? s_sElement(sOpCorps, "externalIDFieldName") : "";
            sRep = sR;
            for (const auto& champs : s_Elements(sOpCorps, "sObjects")) {
                CEnregistrement e;
                std::string sId, sCle;
                std::vector<std::string> aNull;
                for (const auto& c : champs) {
                    if (c.first == "sf:type") e.sType = c.second;
                    else if (c.first == "sf:Id") sId = c.second;
                    else if (c.first == "sf:fieldsToNull") aNull.push_back(c.second);
                    else e.champs.push_back(c);
                    if (!sExterne.empty() && c.first == sExterne) sCle = c.second;
                }
                bool bEchec = false;
                for (const auto& c : e.champs) bEchec = bEchec || (c.first == "Name" && c.second == "ECHEC");
                if (bEchec) {
                    sRep += sSauve("", false, "FIELD_CUSTOM_VALIDATION_EXCEPTION");
                    continue;
                }
                if (sOp == "upsert") {
                    for (const auto& [id, r] : enregistrements)
                        for (const auto& c : r.champs)
                            if (c.first == sExterne && c.second == sCle && !sCle.empty()) sId = id;
                    if (sId.empty()) {
                        sId = sId_(++m_nCrees);
                        enregistrements[sId] = e;
                        sRep += "<result><created>true</created><id>" + sId + "</id><success>true</success></result>";
                        continue;
                    }
                }
                if (sOp == "create") {
                    sId = sId_(++m_nCrees);
                    enregistrements[sId] = e;
                    sRep += sSauve(sId, true, "");
                    continue;
                }
                auto it = enregistrements.find(sId);
                if (it == enregistrements.end()) {
                    sRep += sSauve(sId, false, "INVALID_ID_FIELD");
                    continue;
                }
                for (const auto& c : e.champs) {
                    bool bTrouve = false;
                    for (auto& a : it->second.champs)
                        if (a.first == c.first) a.second = c.second, bTrouve = true;
                    if (!bTrouve) it->second.champs.push_back(c);
                }
                for (const auto& n : aNull)
                    for (size_t k = 0; k < it->second.champs.size(); ++k)
                        if (it->second.champs[k].first == n) it->second.champs.erase(it->second.champs.begin() + k--);
                sRep += sOp == "upsert" ? "<result><created>false</created><id>" + sId + "</id><success>true</success></result>"
                                        : sSauve(sId, true, "");
            }
            sRep += sF;
            return true;
        }
        if (sOp == "delete" || sOp == "undelete" || sOp == "emptyRecycleBin") {
            sRep = sR;
            for (const std::string& sId : s_Textes(sOpCorps, "ids")) {
                bool b = false;
                if (sOp == "delete" && enregistrements.count(sId)) {
                    m_corbeille[sId] = enregistrements[sId];
                    enregistrements.erase(sId);
                    b = true;
                } else if (sOp != "delete" && m_corbeille.count(sId)) {
                    if (sOp == "undelete") enregistrements[sId] = m_corbeille[sId];
                    m_corbeille.erase(sId);
                    b = true;
                }
                sRep += sSauve(sId, b, "ENTITY_IS_DELETED");
            }
            sRep += sF;
            return true;
        }
        return false;
    }
    static std::string sId_(int n) { return "001N" + std::to_string(n); }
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
    int m_nCrees = 0;
    std::map<std::string, CEnregistrement> m_corbeille;
};

}  // namespace kvggl_essai
