// The Salesforce connection against the loopback partner API: the login
// table (production, sandbox, an explicit address over the sandbox flag, a
// wrong password, an empty user name), implicit login, two logins, logout
// with and without a session, assigned copies sharing one session, the
// login answers that give no session (missing or empty elements, a server
// address that weakens the scheme), the envelopes read back by xmllint and
// python3's xml.etree, secrets kept out of error texts, answers that are not
// what they should be, the record calls and their not-success check, and
// the parameter writer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IHTTP.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/dates/DateTimeBase.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/salesforce/SFConnexion.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "connectors/salesforce/SoapParametres.h"
#include "connectors/salesforce/tests/ReponseSFEssai.h"
#include "connectors/testing/PartenaireSFEssai.h"
#include "connectors/testing/TableauEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/lie/XmlEnumerateur.h"

using namespace kvsf_essai;
using kvggl_essai::CPartenaireSFEssai;

namespace {

// Widens byte by byte, so it suits ASCII texts: a UTF-8 sequence of two bytes would become two
// wide characters, not the one it encodes.
std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Narrows by cutting each character to one char, and gives an empty string for a null pointer. A
// character beyond one byte loses its upper bits (U+FFFD would leave 0xFD), so a test about such
// characters has to compare the wide text itself.
std::string sEtroit(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}
// Every text an error object holds.
std::string sTexteErreur(const CXError& e) {
    // The three messages are joined so that one find() tells whether a text is present in, or
    // absent from, the whole error. The "|" keeps a match from running over the end of one message
    // into the next.
    return sEtroit(e.pszGetUserMessage()) + "|" + sEtroit(e.pszGetDebugMessage()) + "|" +
           sEtroit(e.pszGetSystemErrorMessage());
}

// The tests release the array and not the objects taken from it, so these pointers are used before
// the array's dwRelease().
std::vector<CXmlObject*> Objets(IKLTableau* pi) { return kvggl_essai::ObjetsTableau<CXmlObject>(pi); }

// Gives a test a loopback HTTP server, the partner service that answers on it, a host machine for
// the calls that build arrays, and one connection with its user name and password set but no
// session. The service records the envelopes it receives and its open sessions, and answers from
// the tables a test fills (reponses, fautes, sResultatLogin); most checks compare those records
// with the state of the connection.
class ConnexionSF : public EnregistrementsSF {
protected:
    // The order matters: the base installs the allocator first, then the machine is made, then the
    // service on the running server, and the connection last. No login happens here, so a test
    // starts with no envelope recorded.
    void SetUp() override {
        EnregistrementsSF::SetUp();
        // The machine's strings need the allocator the fixture installs.
        m_pvm = std::make_unique<kvhost::CHostVM>();
        m_psf = std::make_unique<CPartenaireSFEssai>(m_serveur);
        m_pcl = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pcl->SetLogin(L"ada@example.com");
        m_pcl->SetPassword(L"s3cret");
    }
    // The connection goes first, while the service can still answer: releasing a connection that
    // holds a session sends a logout. The machine goes before the base's TearDown, because its
    // strings depend on what the base's SetUp installed.
    void TearDown() override {
        if (m_pcl) m_pcl->vRelease();
        m_pvm.reset();
        m_psf.reset();
        EnregistrementsSF::TearDown();
    }
    // The local operation names of the envelopes received, each with its path.
    std::vector<std::string> Operations() {
        std::vector<std::string> v;
        // Gives entries such as "urn:logout@" followed by the request's path, in order of arrival.
        // Comparing the whole vector checks the number of calls, their order and their destination
        // at once.
        for (const auto& e : m_psf->Enveloppes()) v.push_back(e.sOperation + "@" + e.sChemin);
        return v;
    }
    // Declared before m_psf, which is built on it, so that the server outlives the service even
    // when the members are destroyed without TearDown.
    kvtest::CServeurHTTPTest m_serveur;
    std::unique_ptr<CPartenaireSFEssai> m_psf;
    std::unique_ptr<kvhost::CHostVM> m_pvm;
    // Holds the one reference obtained in SetUp; TearDown gives it back. A test that needs other
    // settings creates a connection of its own and releases it itself.
    CSFConnexion* m_pcl = nullptr;
};

// Runs a full login and logout for each way of choosing the login address, and reads the choice
// from the path on which the login envelope arrived.
TEST_F(ConnexionSF, LoginGoesWhereTheSettingsSay) {
    struct Cas {
        const char* pszNom;
        bool bBacASable;
        std::string sURL;
        std::string sChemin;
    };
    const std::vector<Cas> tab = {
        {"production", false, "", CPartenaireSFEssai::kCHEMIN_PROD},
        {"sandbox", true, "", CPartenaireSFEssai::kCHEMIN_SANDBOX},
        {"explicit address over the sandbox flag", true, m_serveur.sAdresse(CPartenaireSFEssai::kCHEMIN_EXPLICITE),
         CPartenaireSFEssai::kCHEMIN_EXPLICITE},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        // Forgets the envelopes of the row before; without this the exact comparison of
        // Operations() at the end of the row would also see the earlier login and logout.
        m_psf->Efface();
        CSFConnexion* p = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
        p->SetLogin(L"ada@example.com");
        p->SetPassword(L"s3cret");
        p->SetBacASable(c.bBacASable);
        p->SetURLServeur(sLarge(c.sURL).c_str());
        _CXErrorModule60 e;
        ASSERT_TRUE(p->SFConnecte(&e)) << sTexteErreur(e);
        EXPECT_FALSE(e.bEstErreur());
        EXPECT_TRUE(p->bEnSession());
        EXPECT_EQ(sEtroit(p->sGetServeur().pszGet()), m_psf->sAdresseServeur());
        CSFLoginResult* pclInfo = p->GetObjetInfoSession();
        EXPECT_EQ(sW(pclInfo->GetIdUtilisateur(nullptr, nullptr)), L"005A");
        // The session counts as a sandbox one just when the flag was set and no address overrode
        // it. For the explicit address the condition is true && false, so 0 is expected although
        // SetBacASable(true) was called.
        EXPECT_EQ(pclInfo->GetBacASable(nullptr, nullptr), c.bBacASable && c.sURL.empty() ? 1 : 0);
        // GetObjetInfoSession hands out a record the caller owns, so it is released here while the
        // connection keeps its session.
        pclInfo->vRelease();
        // The calls after login go to the server of the session.
        ASSERT_TRUE(p->SFDeconnecte(&e)) << sTexteErreur(e);
        EXPECT_FALSE(p->bEnSession());
        EXPECT_EQ(Operations(), (std::vector<std::string>{"urn:login@" + c.sChemin,
                                                          std::string("urn:logout@") + CPartenaireSFEssai::kCHEMIN_SERVEUR}));
        // The session was closed just above, so this release has no logout left to send.
        p->vRelease();
    }
}

// Separates a refusal by the service (600022, one envelope sent) from a refusal by the connection
// before any request (600041, no envelope).
TEST_F(ConnexionSF, FailedLoginsGiveTheirErrorsAndNoSession) {
    struct Cas {
        const char* pszLogin;
        const char* pszMotDePasse;
        unsigned nErreur;
        const char* pszTexte;  // in the error's message
        size_t nEnvois;
    };
    const std::vector<Cas> tab = {
        {"ada@example.com", "wrong<&>", 600022, "INVALID_LOGIN", 1},
        {"", "s3cret", 600041, "", 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszMotDePasse);
        m_psf->Efface();
        m_pcl->SetLogin(sLarge(c.pszLogin).c_str());
        m_pcl->SetPassword(sLarge(c.pszMotDePasse).c_str());
        _CXErrorModule60 e;
        EXPECT_FALSE(m_pcl->SFConnecte(&e));
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur);
        const std::string sTexte = sTexteErreur(e);
        EXPECT_NE(sTexte.find(c.pszTexte), std::string::npos) << sTexte;
        // Neither password may appear in the user, debug or system message, whether the login was
        // refused by the service or was not sent.
        EXPECT_EQ(sTexte.find(c.pszMotDePasse), std::string::npos) << sTexte;
        EXPECT_FALSE(m_pcl->bEnSession());
        EXPECT_EQ(m_psf->Enveloppes().size(), c.nEnvois);
    }
}

// __bCheckLogin logs in when there is no session and otherwise leaves the existing one alone,
// whereas SFConnecte logs in again even when a session is open.
TEST_F(ConnexionSF, ImplicitLoginThenTwoLoginsWithoutLogout) {
    _CXErrorModule60 e;
    // The check logs in once; then the session is there.
    ASSERT_TRUE(m_pcl->__bCheckLogin(&e)) << sTexteErreur(e);
    ASSERT_TRUE(m_pcl->__bCheckLogin(&e));
    EXPECT_EQ(m_psf->Enveloppes().size(), 1u);
    // The path is taken from the first envelope rather than from a constant: what counts below is
    // that the second login goes to the same address.
    const std::string sPremiere = m_psf->Enveloppes()[0].sChemin;
    // A second SFConnecte drops the first session without a logout.
    ASSERT_TRUE(m_pcl->SFConnecte(&e));
    EXPECT_EQ(Operations(), (std::vector<std::string>{"urn:login@" + sPremiere, "urn:login@" + sPremiere}));
    // Nothing closed the first session, so the service still holds it beside the new one, though
    // the connection now knows only the second.
    EXPECT_EQ(m_psf->Sessions().size(), 2u);
}

// Logging out with no session succeeds without a request. A logout the service refuses reports the
// fault and leaves the session in place, so that the caller can try again.
TEST_F(ConnexionSF, LogoutWithoutSessionSendsNothingAndAFailedLogoutKeepsTheSession) {
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pcl->SFDeconnecte(&e));
    EXPECT_TRUE(m_psf->Enveloppes().empty());
    ASSERT_TRUE(m_pcl->SFConnecte(&e));
    // Makes the service answer the logout with a SOAP fault; the three strings are the fault's
    // code, its text and its detail.
    m_psf->fautes["logout"] = {"sf:UNKNOWN_EXCEPTION", "try later", ""};
    EXPECT_FALSE(m_pcl->SFDeconnecte(&e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600022u);
    EXPECT_TRUE(m_pcl->bEnSession());
    // The session id reaches no error text.
    const std::string sId = *m_psf->Sessions().begin();
    EXPECT_EQ(sTexteErreur(e).find(sId), std::string::npos);
    m_psf->fautes.clear();
    // A new error object, because e still holds the 600022 of the refused logout.
    _CXErrorModule60 e2;
    EXPECT_TRUE(m_pcl->SFDeconnecte(&e2)) << sTexteErreur(e2);
    EXPECT_TRUE(m_psf->Sessions().empty());
}

// CopieObjet carries over the settings and the session id, not a session of its own. Whichever of
// the two objects is destroyed first logs the shared session out at the service, and the other
// keeps an id that is no longer valid there.
TEST_F(ConnexionSF, AssignedCopiesShareOneSession) {
    _CXErrorModule60 e;
    ASSERT_TRUE(m_pcl->SFConnecte(&e));
    CSFConnexion* pclCopie = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    pclCopie->CopieObjet(nullptr, nullptr, m_pcl);
    EXPECT_TRUE(pclCopie->bEnSession());
    EXPECT_EQ(sEtroit(pclCopie->sGetPassword().pszGet()), "s3cret");
    CSFLoginResult* a = m_pcl->GetObjetInfoSession();
    CSFLoginResult* b = pclCopie->GetObjetInfoSession();
    // The copy has its own information record, equal in content but a separate object, which is
    // why both are released.
    EXPECT_NE(a, b);
    EXPECT_EQ(sW(a->GetIdSession(nullptr, nullptr)), sW(b->GetIdSession(nullptr, nullptr)));
    a->vRelease();
    b->vRelease();
    // The copy calls with the same session; destroying it logs that session out.
    m_psf->reponses["getUserInfo"] = "<getUserInfoResponse><result><userName>ada</userName></result></getUserInfoResponse>";
    // The null parameter pointer means an operation without parameters. The creator function
    // decides the type of the record built over the answer's result element, and the caller owns
    // that record.
    CXmlObject* pclInfo = pclCopie->_pclSFAppelSOAPRenvoieSimple(&e, pclCopie->sGetServeur().pszGet(), "getUserInfo",
                                                                 nullptr, &CSFGetUserInfoResult::s_pclCreate);
    ASSERT_TRUE(pclInfo) << sTexteErreur(e);
    pclInfo->vRelease();
    pclCopie->vRelease();
    const auto v = m_psf->Enveloppes();
    // Login, getUserInfo and logout. The last comes from releasing the copy, and the comparison
    // below shows that it carried the same session id as the copy's own call.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].sSession, v[2].sSession);
    EXPECT_EQ(v[2].sOperation, "urn:logout");
    EXPECT_TRUE(m_psf->Sessions().empty());
    // The original's session is gone at the service: its next call is refused.
    CXmlObject* pclRefus = m_pcl->_pclSFAppelSOAPRenvoieSimple(&e, m_pcl->sGetServeur().pszGet(), "getUserInfo",
                                                               nullptr, &CSFGetUserInfoResult::s_pclCreate);
    // The original still holds the old id and sends it. The service's refusal comes back as a null
    // record and the ordinary fault code 600022, with no new login attempted on the way.
    EXPECT_FALSE(pclRefus);
    EXPECT_EQ(e.nGetUserErrorCode(), 600022u);
    EXPECT_NE(sTexteErreur(e).find("INVALID_SESSION_ID"), std::string::npos);
}

// The information record and the product list can be asked for before a login: they give an empty
// record and an empty array, not null, and cause no implicit login, as the absence of envelopes
// shows at the end.
TEST_F(ConnexionSF, InfoSessionWithoutSessionIsANewEmptyRecord) {
    CSFLoginResult* p = m_pcl->GetObjetInfoSession();
    ASSERT_TRUE(p);
    EXPECT_EQ(sW(p->GetIdSession(nullptr, nullptr)), L"");
    p->vRelease();
    IKLTableau* pi = m_pcl->SFListeProduit(m_pvm.get(), nullptr);
    ASSERT_TRUE(pi);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
    EXPECT_TRUE(m_psf->Enveloppes().empty());
}

// A login answer opens a session only when it has both server addresses and a session id that is
// not empty, and when the scheme of the server address is accepted. Anything less gives 600007 and
// leaves the connection without a session.
TEST_F(ConnexionSF, LoginAnswersThatGiveNoSession) {
    const std::string sMeta = "<metadataServerUrl>" + m_psf->sAdresseServeur() + "</metadataServerUrl>";
    const std::string sServeur = "<serverUrl>" + m_psf->sAdresseServeur() + "</serverUrl>";
    const std::string sId = "<sessionId>S9</sessionId>";
    struct Cas {
        const char* pszNom;
        std::string sResultat;
    };
    // Each row leaves out or spoils one part and keeps the others good, so the error can be traced
    // to that part. The last row uses ftp, which s_bSchemaServeurAccepte refuses whatever the
    // login address.
    const std::vector<Cas> tab = {
        {"no metadataServerUrl", sServeur + sId},
        {"no serverUrl", sMeta + sId},
        {"no sessionId", sMeta + sServeur},
        {"empty sessionId", sMeta + sServeur + "<sessionId/>"},
        {"server of another scheme", sMeta + "<serverUrl>ftp://127.0.0.1/x</serverUrl>" + sId},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        m_psf->sResultatLogin = c.sResultat;
        _CXErrorModule60 e;
        EXPECT_FALSE(m_pcl->SFConnecte(&e));
        EXPECT_EQ(e.nGetUserErrorCode(), 600007u);
        EXPECT_FALSE(m_pcl->bEnSession());
        // An id that came with a rejected answer must not show up in the error either.
        EXPECT_EQ(sTexteErreur(e).find("S9"), std::string::npos);
    }
}

// The rule these rows pin down: after an https login the server must be https too; after an http
// login both http and https will do; another scheme or none is refused. Letter case does not
// count, and "https:" without the two slashes is not taken as a scheme.
TEST_F(ConnexionSF, AServerAddressMayNotWeakenTheLoginScheme) {
    struct Cas {
        const wchar_t* pszLogin;
        const wchar_t* pszServeur;
        bool bAccepte;
    };
    const Cas tab[] = {
        {L"https://login.example.com/services/Soap/u/42.0", L"https://eu1.example.com/x", true},
        {L"https://login.example.com/services/Soap/u/42.0", L"http://eu1.example.com/x", false},
        {L"HTTPS://login.example.com/", L"HTTP://eu1.example.com/x", false},
        {L"https://login.example.com/", L"HtTpS://eu1.example.com/x", true},
        {L"http://127.0.0.1:80/services/Soap/u/42.0", L"http://127.0.0.1:80/x", true},
        {L"http://127.0.0.1:80/", L"https://eu1.example.com/x", true},
        {L"http://127.0.0.1:80/", L"ftp://eu1.example.com/x", false},
        {L"http://127.0.0.1:80/", L"eu1.example.com/x", false},
        {L"http://127.0.0.1:80/", L"", false},
        {L"https://login.example.com/", L"https:eu1", false},
    };
    // The function is static and only compares the two addresses, so the rows can name hosts that
    // are not contacted.
    for (const Cas& c : tab)
        EXPECT_EQ(CSFConnexion::s_bSchemaServeurAccepte(c.pszLogin, c.pszServeur), c.bAccepte)
            << sEtroit(c.pszLogin) << " -> " << sEtroit(c.pszServeur);
}

TEST_F(ConnexionSF, EnvelopesReadBackByXmllintAndPython) {
    // The service must expect the same password the connection sends. The login succeeds only if
    // the markup characters are escaped in the envelope and come back unchanged when it is read.
    m_psf->sMotDePasse = "p&<]]>w";
    m_pcl->SetPassword(L"p&<]]>w");
    _CXErrorModule60 e;
    ASSERT_TRUE(m_pcl->SFConnecte(&e)) << sTexteErreur(e);
    CSoapParametres p;
    CDateTime dt;
    // The 250 milliseconds are there to be dropped: AjouteDateHeure writes whole seconds, so the
    // expected text is 09:07:03.
    dt.Set(2024, 3, 5, 9, 7, 3, 250);
    p.AjouteDateHeure(L"urn:startDate", dt);
    p.Ajoute(L"urn:day", dt);
    p.Ajoute(L"urn:sObjectType", L"Account");
    m_psf->reponses["getUpdated"] = "<getUpdatedResponse><result><ids>001A</ids><ids>001B</ids>"
                                  "<latestDateCovered>2024-03-05T09:00:00.000Z</latestDateCovered></result></getUpdatedResponse>";
    CXmlObject* pcl = m_pcl->_pclSFAppelSOAPRenvoieSimple(&e, m_pcl->sGetServeur().pszGet(), "getUpdated", &p,
                                                          &CSFGetUpdatedResult::s_pclCreate);
    ASSERT_TRUE(pcl) << sTexteErreur(e);
    // r is the same object as pcl seen through its record type; there is one reference, released
    // through pcl.
    auto* r = CCastor<CSFGetUpdatedResult>::s_pclCast(pcl);
    ASSERT_TRUE(r);
    // Repeated elements come back as one text with CR LF between them and none after the last.
    EXPECT_EQ(sW(r->Getids(nullptr, nullptr)), L"001A\r\n001B");
    pcl->vRelease();
    const auto v = m_psf->Enveloppes();
    ASSERT_EQ(v.size(), 2u);
    for (const auto& env : v) {
        std::string sSortie;
        EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", env.sTexte, sSortie)) << env.sTexte << sSortie;
    }
    // Prints five fields separated by "|": the root tag, the number of header entries, the session
    // id or "-", the operation's tag, and the parameters as name=value joined by ";" in document
    // order. The parser resolves the entities, so the values printed are those a service would
    // read.
    const std::string sScript =
        "import sys, xml.etree.ElementTree as E\n"
        "S='{http://schemas.xmlsoap.org/soap/envelope/}'; U='{urn:partner.soap.sforce.com}'\n"
        "r = E.fromstring(sys.stdin.buffer.read())\n"
        "h = r.find(S+'Header'); b = r.find(S+'Body')\n"
        "op = b[0]\n"
        "sid = h.find(U+'SessionHeader/'+U+'sessionId')\n"
        "print(r.tag, len(h), sid.text if sid is not None else '-', op.tag, "
        "';'.join('%s=%s' % (c.tag.split('}')[1], c.text) for c in op), sep='|', end='')\n";
    std::string sLogin, sAppel;
    ASSERT_TRUE(bPeerPythonEntree(sScript, v[0].sTexte, sLogin));
    // The login envelope has an empty header, hence 0 and "-"; the password is back in its
    // unescaped form.
    EXPECT_EQ(sLogin, "{http://schemas.xmlsoap.org/soap/envelope/}Envelope|0|-|{urn:partner.soap.sforce.com}login|"
                      "username=ada@example.com;password=p&<]]>w");
    ASSERT_TRUE(bPeerPythonEntree(sScript, v[1].sTexte, sAppel));
    // The parameters keep the order of the Ajoute calls. One CDateTime gives two forms: padded
    // with a time for startDate, and 2024-3-5 without leading zeros for day.
    EXPECT_EQ(sAppel, "{http://schemas.xmlsoap.org/soap/envelope/}Envelope|1|" + *m_psf->Sessions().begin() +
                          "|{urn:partner.soap.sforce.com}getUpdated|"
                          "startDate=2024-03-05T09:07:03;day=2024-3-5;sObjectType=Account");
    // The 1999 schema namespaces, and the blank the operation tag keeps.
    EXPECT_NE(v[0].sTexte.find("xmlns:xsi=\"http://www.w3.org/1999/XMLSchema-instance\""), std::string::npos);
    // Checked on the raw text, because a parser ignores a blank before ">" and the script above
    // could not show it.
    EXPECT_NE(v[0].sTexte.find("<urn:login >"), std::string::npos);
}

// A query text reaches the service as the user wrote it when XML can carry
// it (xmllint reads every envelope, python3 reads the text back); one XML 1.0
// cannot carry is refused with 600016 and nothing is sent.
TEST_F(ConnexionSF, QueryTextsXmlCannotCarryAreRefusedUnsent) {
    _CXErrorModule60 e;
    // Logging in beforehand keeps the login envelope out of the counts taken row by row; otherwise
    // the first query would add two.
    ASSERT_TRUE(m_pcl->SFConnecte(&e)) << sTexteErreur(e);
    m_psf->reponses["query"] = "<queryResponse><result><done>true</done><size>0</size></result></queryResponse>";
    struct Cas {
        const char* pszNom;
        std::wstring sTexte;
        const char* pszLu;  // the text as python3 reads it; null: refused
    };
    // pszLu is the body of a Python string literal, hence the doubled backslashes. The carriage
    // return survives because it is written as "&#13;"; a raw one would be read back as a line
    // feed. The pair 0xD83D, 0xDE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Literals
    // such as L"a\x01" L"b" are split because the "b" would otherwise be taken as another
    // hexadecimal digit.
    const Cas tab[] = {
        {"tab, line feed, carriage return", L"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"accents and a character beyond the first plane", L"Zo\u00e9 \U0001F600", "Zo\u00e9 \U0001F600"},
        {"a UTF-16 pair left in the wide text", std::wstring(L"x") + wchar_t(0xD83D) + wchar_t(0xDE00), "x\U0001F600"},
        {"a C0 control", L"a\x01" L"b", nullptr},
        {"vertical tab", L"a\x0B" L"b", nullptr},
        {"a lone high surrogate", std::wstring(L"a") + wchar_t(0xD800) + L"b", nullptr},
        {"a lone low surrogate", std::wstring(L"a") + wchar_t(0xDC00), nullptr},
        {"U+FFFE", L"a\uFFFE", nullptr},
        {"beyond Unicode", std::wstring(L"a") + wchar_t(0x110000), nullptr},
    };
    // ascii() turns control and non-ASCII characters into visible escapes, so the output is plain
    // ASCII and does not depend on the encoding of the pipe.
    const std::string sScript =
        "import sys, xml.etree.ElementTree as E\n"
        "r = E.fromstring(sys.stdin.buffer.read())\n"
        "q = r.find('.//{urn:partner.soap.sforce.com}queryString')\n"
        "sys.stdout.buffer.write(ascii(q.text).encode('ascii'))\n";
    for (const Cas& c : tab) {
        const size_t nAvant = m_psf->Enveloppes().size();
        _CXErrorModule60 eq;
        CSFQueryResult* r = m_pcl->SFRequete(&eq, c.sTexte.c_str());
        const auto v = m_psf->Enveloppes();
        if (!c.pszLu) {
            EXPECT_EQ(eq.nGetUserErrorCode(), 600016u) << c.pszNom;
            // The refusal comes from building the parameters, before the HTTP call, so the number
            // of envelopes stays as it was.
            EXPECT_EQ(v.size(), nAvant) << c.pszNom << ": sent";
        } else {
            EXPECT_FALSE(eq.bEstErreur()) << c.pszNom << ": " << sTexteErreur(eq);
            ASSERT_EQ(v.size(), nAvant + 1) << c.pszNom;
            std::string sSortie, sLu;
            EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", v.back().sTexte, sSortie)) << c.pszNom << sSortie;
            ASSERT_TRUE(bPeerPythonEntree(sScript, v.back().sTexte, sLu)) << c.pszNom;
            std::string sAttendu;
            // The expected text goes through the same ascii() as the text read, so both sides
            // carry the same escapes. It is pasted between single quotes: a pszLu holding an
            // apostrophe would end the literal early.
            ASSERT_TRUE(bPeerPythonEntree(std::string("import sys\nsys.stdout.write(ascii(") + "'" + c.pszLu + "'))\n", "",
                                          sAttendu));
            EXPECT_EQ(sLu, sAttendu) << c.pszNom;
        }
        // The record is released whenever one was returned; a refused row may give null.
        if (r) r->vRelease();
    }
}

// An answer without the expected response and result elements gives 600003, while a fault gives
// 600022 whether its envelope is SOAP 1.1 or 1.2. In neither case is a session opened.
TEST_F(ConnexionSF, AnswersThatAreNotWhatTheyShouldBe) {
    const std::string sResultat = "<result><sessionId>S</sessionId></result>";
    struct Cas {
        const char* pszNom;
        std::string sReponse;
        unsigned nErreur;
    };
    // 3000 opening tags and no closing ones: the reader has to give up with an error on this depth
    // and not exhaust the stack.
    std::string sProfond;
    for (int i = 0; i < 3000; ++i) sProfond += "<a>";
    // Rows that begin with "!" give the whole answer, envelope included; the others give just the
    // content of the body. The element name is compared with its case: "LoginResponse" ends in
    // 600003, not in the 600007 of an incomplete login result, so its content was not taken as
    // one.
    const std::vector<Cas> tab = {
        {"not XML", "!this is not XML", 600003},
        {"no body", "!<soapenv:Envelope xmlns:soapenv='http://schemas.xmlsoap.org/soap/envelope/'/>", 600003},
        {"response element of the wrong case", "<LoginResponse>" + sResultat + "</LoginResponse>", 600003},
        {"response without result", "<loginResponse><other/></loginResponse>", 600003},
        {"SOAP 1.2 fault",
         "!<env:Envelope xmlns:env='http://www.w3.org/2003/05/soap-envelope'><env:Body><env:Fault><env:Code>"
         "<env:Value>env:Sender</env:Value></env:Code><env:Reason><env:Text xml:lang='en'>bad request</env:Text>"
         "</env:Reason></env:Fault></env:Body></env:Envelope>",
         600022},
        {"deeply nested", "<loginResponse>" + sProfond + "</loginResponse>", 600003},
        {"empty answer", "!", 600003},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        m_psf->reponses["login"] = c.sReponse;
        _CXErrorModule60 e;
        EXPECT_FALSE(m_pcl->SFConnecte(&e));
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << sTexteErreur(e);
        EXPECT_FALSE(m_pcl->bEnSession());
    }
}

// Compares two kinds of failure: a fault the service sends, whose code and text go into the
// message ahead of the raw answer, and a request that gets no answer at all.
TEST_F(ConnexionSF, AFaultWithDetailAndATransportFailure) {
    m_psf->fautes["login"] = {"sf:API_DISABLED", "API is disabled", "<sf:Fault><sf:code>API_DISABLED</sf:code></sf:Fault>"};
    _CXErrorModule60 e;
    EXPECT_FALSE(m_pcl->SFConnecte(&e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600022u);
    const std::string sTexte = sTexteErreur(e);
    // Detail 1 (the code) and 2 (the text) as the service gives them, then the answer.
    EXPECT_NE(sTexte.find("sf:API_DISABLED API is disabled\n<?xml"), std::string::npos) << sTexte;
    // Overlong forms of U+0000 and '<' in the fault's text: each of their
    // bytes reads as U+FFFD, and the text after them is kept.
    m_psf->fautes["login"] = {"sf:API_DISABLED", "API \xC0\x80is \xC0\xBC disabled", ""};
    _CXErrorModule60 eLong;
    EXPECT_FALSE(m_pcl->SFConnecte(&eLong));
    EXPECT_EQ(eLong.nGetUserErrorCode(), 600022u);
    // Kept wide, since sEtroit would cut U+FFFD down to one byte.
    const std::wstring sMessage = eLong.pszGetUserMessage() ? eLong.pszGetUserMessage() : L"";
    EXPECT_NE(sMessage.find(L"API \uFFFD\uFFFDis \uFFFD\uFFFD disabled\n<?xml"), std::wstring::npos)
        << sEtroit(sMessage.c_str());
    // A call the HTTP service cannot make keeps the service's own error.
    kvtest::CServeurHTTPTest* pclFerme = new kvtest::CServeurHTTPTest();
    // The address is read while the server still runs; once it is deleted nothing listens there
    // and the connection attempt fails.
    const std::wstring sFerme = pclFerme->sAdresseW("/services/Soap/u/42.0");
    delete pclFerme;
    m_pcl->SetURLServeur(sFerme.c_str());
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pcl->SFConnecte(&e2));
    EXPECT_TRUE(e2.bEstErreur());
    // 600022 is kept for faults sent by the service, so a caller can tell them from a transport
    // failure.
    EXPECT_NE(e2.nGetUserErrorCode(), 600022u);
}

// Covers the two shapes of a call, an array with one record per result element and a single
// record, together with the check that turns a record's failure into an error. The call itself
// succeeds even when one of its records reports a failure.
TEST_F(ConnexionSF, RecordsFromAnswersAndTheNotSuccessCheck) {
    _CXErrorModule60 e;
    ASSERT_TRUE(m_pcl->SFConnecte(&e));
    m_psf->reponses["delete"] =
        "<deleteResponse><result><id>001A</id><success>true</success></result>"
        "<result><errors><fields>Name</fields><fields></fields><message>locked</message>"
        "<statusCode>ENTITY_IS_LOCKED</statusCode><unknown><deep/></unknown></errors><id>001B</id>"
        "<success>false</success><extra>ignored</extra></result>"
        "<result><id>001C</id><success>1</success></result></deleteResponse>";
    IKLTableau* pi = m_pcl->_piSFAppelSOAPRenvoieTableau(m_pvm.get(), &e, m_pcl->sGetServeur().pszGet(), "delete", nullptr,
                                                         &CSFDeleteResult::s_pclCreate, CSFDeleteResult::ms_piType);
    ASSERT_TRUE(pi);
    EXPECT_FALSE(e.bEstErreur()) << sTexteErreur(e);
    const auto v = Objets(pi);
    ASSERT_EQ(v.size(), 3u);
    std::vector<std::wstring> ids;
    std::vector<int> succes;
    for (CXmlObject* p : v) {
        auto* r = CCastor<CSFDeleteResult>::s_pclCast(p);
        ASSERT_TRUE(r);
        ids.push_back(sW(r->Getid(nullptr, nullptr)));
        succes.push_back(r->Getsuccess(nullptr, nullptr));
    }
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"001A", L"001B", L"001C"}));
    // Both "true" and "1" read as 1, and "false" as 0.
    EXPECT_EQ(succes, (std::vector<int>{1, 0, 1}));
    auto* r1 = CCastor<CSFDeleteResult>::s_pclCast(v[1]);
    // The enumerator needs CSFError::ms_piType, which the fixture sets, to recognise the items of
    // the "errors" collection.
    CTXmlEnumerateur<CSFError> clErreurs(r1, "errors");
    ASSERT_EQ(clErreurs.vnGetNbElementCollection(nullptr, nullptr), 1);
    auto* pclErreur = CCastor<CSFError>::s_pclCast(r1->pclGetPropriete("errors", 0));
    // Two "fields" elements, the second empty: "Name", the CR LF between them, then nothing. An
    // empty element still counts as a line.
    EXPECT_EQ(sW(pclErreur->Getfields(nullptr, nullptr)), L"Name\r\n");
    EXPECT_EQ(sW(pclErreur->GetstatusCode(nullptr, nullptr)), L"ENTITY_IS_LOCKED");
    _CXErrorModule60 eCheck;
    // The return value is true when an error was raised, not when the records are good. One failed
    // record among the three is enough.
    EXPECT_TRUE(CSFRaiseErrorIfNotSuccess<CSFDeleteResult>()(pi, "success", &eCheck));
    EXPECT_EQ(eCheck.nGetUserErrorCode(), 600047u);
    pi->dwRelease();

    // An answer whose response element is missing: the empty array, no error.
    m_psf->reponses["undelete"] = "<somethingElse/>";
    _CXErrorModule60 e2;
    IKLTableau* piVide = m_pcl->_piSFAppelSOAPRenvoieTableau(m_pvm.get(), &e2, m_pcl->sGetServeur().pszGet(), "undelete",
                                                             nullptr, &CSFUndeleteResult::s_pclCreate, nullptr);
    ASSERT_TRUE(piVide);
    EXPECT_EQ(piVide->nGetNbElements(), 0);
    EXPECT_FALSE(e2.bEstErreur());
    _CXErrorModule60 eVide;
    // With no record there is no failure, so the check returns false and leaves the error object
    // untouched.
    EXPECT_FALSE(CSFRaiseErrorIfNotSuccess<CSFUndeleteResult>()(piVide, "success", &eVide));
    EXPECT_FALSE(eVide.bEstErreur());
    piVide->dwRelease();

    // One record with dates, read by the single-object call.
    m_psf->reponses["getDeleted"] =
        "<getDeletedResponse><result><deletedRecords><deletedDate>2024-03-05T09:07:03.250Z</deletedDate>"
        "<id>001Z</id></deletedRecords><earliestDateAvailable>2024-01-01T00:00:00.000Z</earliestDateAvailable>"
        "<latestDateCovered>2024-03-05T10:00:00.000+02:00</latestDateCovered></result></getDeletedResponse>";
    CXmlObject* pcl = m_pcl->_pclSFAppelSOAPRenvoieSimple(&e, m_pcl->sGetServeur().pszGet(), "getDeleted", nullptr,
                                                          &CSFGetDeletedResult::s_pclCreate);
    CCastor<CSFGetDeletedResult> clDel(pcl);
    ASSERT_TRUE(clDel);
    const CDateTime dt = clDel->GetlatestDateCovered(nullptr, nullptr);
    EXPECT_EQ(dt.nGetAnnee(), 2024);
    // The time is kept in milliseconds since midnight. The "+02:00" of the answer is not applied:
    // 10:00 stays 10 hours and does not become 8.
    EXPECT_EQ(dt.m_dwHeure, 10u * 3600000u);
    EXPECT_EQ(CTXmlEnumerateur<CSFDeletedRecord>(clDel.pclGet(), "deletedRecords").vnGetNbElementCollection(nullptr, nullptr),
              1);
    pcl->vRelease();
}

// The arrays the root connection makes, reached as a derived connection does.
struct CAccesTableaux : CConnexionWebService {
    using CConnexionWebService::_piCreateTableauFromListe;
    using CConnexionWebService::_piCreateTableauFromNode;
};

// A missing list and an empty list are both valid input and give an array the caller releases, but
// without a machine there is none to give. Building from a node takes its child elements whatever
// their name.
TEST_F(ConnexionSF, ArraysFromListsAndFromChildElements) {
    _CXErrorModule60 e;
    // No list and an empty list: an empty array each.
    IKLTableau* pi = CAccesTableaux::_piCreateTableauFromListe(nullptr, nullptr, m_pvm.get(), &e);
    ASSERT_TRUE(pi);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
    CXmlObjectListe* pclListe = new CXmlObjectListe("result");
    // The test takes its own reference on the list, so the list outlives the array made from it
    // and is dropped by the dwRelease below.
    pclListe->AddRef();
    pi = CAccesTableaux::_piCreateTableauFromListe(pclListe, nullptr, m_pvm.get(), &e);
    ASSERT_TRUE(pi);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
    pclListe->dwRelease();
    // One object per child element, text between them not counted.
    CReponse rep(L"<r><result><id>1</id></result> texte <result><id>2</id></result><autre><id>3</id></autre></r>");
    pi = CAccesTableaux::_piCreateTableauFromNode(m_pvm.get(), &e, rep.m_piRacine, nullptr, &CSFDeleteResult::s_pclCreate);
    ASSERT_TRUE(pi);
    std::vector<std::wstring> ids;
    for (CXmlObject* p : Objets(pi)) ids.push_back(sW(CCastor<CSFDeleteResult>::s_pclCast(p)->Getid(nullptr, nullptr)));
    // The third id comes from the "autre" element: children are not filtered by name, only text is
    // passed over.
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    pi->dwRelease();
    // Objects that leave for an array stand alone: a change of a plain
    // bound object tells no owner (and never itself).
    pi = CAccesTableaux::_piCreateTableauFromNode(m_pvm.get(), &e, rep.m_piRacine, nullptr, &CSFProduit::s_pclCreate);
    ASSERT_TRUE(pi);
    for (CXmlObject* p : Objets(pi)) {
        // With a null parent, the vNotifieModif call below has no owner to reach and must simply
        // return.
        EXPECT_EQ(p->pclGetParent(), nullptr);
        p->vpclGetXmlObjectMulti()->vNotifieModif();
    }
    pi->dwRelease();
    // No machine: no array.
    EXPECT_FALSE(CAccesTableaux::_piCreateTableauFromListe(nullptr, nullptr, nullptr, &e));
}

// Checks that neither the number of records nor the length of one field cuts an answer short.
TEST_F(ConnexionSF, ALargeAnswerOfManyRecords) {
    _CXErrorModule60 e;
    ASSERT_TRUE(m_pcl->SFConnecte(&e));
    const std::string sGrand(200000, 'x');
    std::string s = "<deleteResponse>";
    // Only record 299, the last, reports a failure, so the success check has to run through the
    // whole array to find it. Record 0 carries the long message.
    for (int i = 0; i < 300; ++i)
        s += "<result><id>" + std::to_string(i) + "</id><success>" + (i == 299 ? "false" : "true") + "</success>" +
             (i == 0 ? "<errors><message>" + sGrand + "</message></errors>" : "") + "</result>";
    m_psf->reponses["delete"] = s + "</deleteResponse>";
    IKLTableau* pi = m_pcl->_piSFAppelSOAPRenvoieTableau(m_pvm.get(), &e, m_pcl->sGetServeur().pszGet(), "delete",
                                                         nullptr, &CSFDeleteResult::s_pclCreate, nullptr);
    ASSERT_TRUE(pi);
    const auto v = Objets(pi);
    ASSERT_EQ(v.size(), 300u);
    EXPECT_EQ(sW(CCastor<CSFDeleteResult>::s_pclCast(v[299])->Getid(nullptr, nullptr)), L"299");
    auto* pclErreur = CCastor<CSFError>::s_pclCast(CCastor<CSFDeleteResult>::s_pclCast(v[0])->pclGetPropriete("errors", 0));
    ASSERT_TRUE(pclErreur);
    EXPECT_EQ(pclErreur->Getmessage(nullptr, nullptr).nGetLength(), 200000);
    _CXErrorModule60 eCheck;
    EXPECT_TRUE(CSFRaiseErrorIfNotSuccess<CSFDeleteResult>()(pi, "success", &eCheck));
    EXPECT_EQ(eCheck.nGetUserErrorCode(), 600047u);
    pi->dwRelease();
}

// The client is made once per connection and kept: asking again gives the same pointer. The tests
// do not release it, and releasing one connection must leave the other's client usable.
TEST_F(ConnexionSF, EachConnectionHasItsOwnHTTPClient) {
    CSFConnexion* b = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    _CXErrorModule60 e;
    IHTTP* pa = m_pcl->piGetCOM(&e);
    IHTTP* pb = b->piGetCOM(&e);
    ASSERT_TRUE(pa);
    ASSERT_TRUE(pb);
    EXPECT_NE(pa, pb);
    EXPECT_EQ(m_pcl->piGetCOM(&e), pa);
    b->vRelease();
    // The first still works after the other went.
    EXPECT_TRUE(m_pcl->SFConnecte(&e)) << sTexteErreur(e);
}

// The response element is the operation's name followed by "Response", compared without prefix but
// with its case. It need not come first in the body: the last row puts another element ahead of
// it.
TEST_F(ConnexionSF, ResponseElementFoundByLocalNameWhateverItsPrefix) {
    struct Cas {
        const char* pszCorps;
        const char* pszTrouve;  // the response element's first child, or null
    };
    const Cas tab[] = {
        {"<queryResponse><result/></queryResponse>", "result"},
        {"<p:queryResponse xmlns:p='urn:x'><result/></p:queryResponse>", "result"},
        {"<QueryResponse><result/></QueryResponse>", nullptr},
        {"<other/><queryResponse><first/></queryResponse>", "first"},
    };
    for (const Cas& c : tab) {
        const std::string s = CPartenaireSFEssai::s_sEnveloppe(c.pszCorps);
        _CXErrorModule60 e;
        INoeudXML* pi = CConnexionWebServiceSOAP::_pclGetResponseNode(sLarge(s).c_str(), "query", &e);
        EXPECT_FALSE(e.bEstErreur()) << c.pszCorps;
        if (!c.pszTrouve) {
            // No match gives null without an error, so it is up to the caller to decide whether a
            // missing response matters.
            EXPECT_FALSE(pi) << c.pszCorps;
            continue;
        }
        ASSERT_TRUE(pi) << c.pszCorps;
        // The filter skips text nodes, so index 0 is the first child element. The node comes with
        // a reference of its own, released apart from its parent's.
        INoeudXML* piFils = pi->piGetFilsAvecFiltre(0, INoeudXML::eTYPE_ELEMENT);
        ASSERT_TRUE(piFils);
        EXPECT_STREQ(piFils->pszGetNom(), c.pszTrouve);
        piFils->ReleaseRef();
        pi->ReleaseRef();
    }
    // The return element below it.
    const std::string s = CPartenaireSFEssai::s_sEnveloppe("<mResponse><mReturn>7</mReturn></mResponse>");
    _CXErrorModule60 e;
    // Goes one level deeper: from "m" it finds mResponse and, inside it, mReturn.
    INoeudXML* pi = CConnexionWebServiceSOAP::_pclGetReturnNode(sLarge(s).c_str(), "m", &e);
    ASSERT_TRUE(pi);
    EXPECT_STREQ(pi->pszGetNom(), "mReturn");
    pi->ReleaseRef();
}

TEST_F(ConnexionSF, ARecordParameterIsWrittenAsItsElement) {
    CSFLeadConvert* d = CSFLeadConvert::s_pclCreeObjet(nullptr, nullptr);
    d->SetleadId(nullptr, nullptr, CXYString<wchar_t>(L"00Q&1"));
    d->SetdoNotCreateOpportunity(nullptr, nullptr, 1);
    CSoapParametres p;
    p.Ajoute(L"urn:leadConverts", d);
    // A null object writes nothing, not even an empty element, unlike a null text. The cast
    // selects the overload, as a bare nullptr would fit more than one.
    p.Ajoute(L"urn:vide", static_cast<CXmlObjectMulti*>(nullptr));
    // Only the two fields that were set appear. The prefix belongs to the parameter's name and is
    // not passed on to the elements inside it.
    EXPECT_EQ(std::wstring(p.pszGet()),
              L"<urn:leadConverts><leadId>00Q&amp;1</leadId><doNotCreateOpportunity>1</doNotCreateOpportunity>"
              L"</urn:leadConverts>");
    // Writing changed nothing in the record (it stays unbound).
    EXPECT_TRUE(d->vbIsNouvelObjet());
    d->vRelease();
}

TEST(SoapParametres, ValuesAsCharacterData) {
    CSoapParametres p;
    p.Ajoute(L"urn:a", L"x&y<z>]]>\r");
    p.Ajoute(L"b", -42);
    // Beyond the range of 32 bits, so the value goes through the long overload without being cut
    // to an int.
    p.Ajoute(L"c", -9000000000L);
    CDateTime dt;
    // The last millisecond of a day, 86399999: the divisions give 23, 59 and 59, so the time is
    // cut to the second and does not round up into the next day.
    dt.Set(2024, 3, 5, 23, 59, 59, 999);
    p.Ajoute(L"d", dt);
    p.AjouteDateHeure(L"e", dt);
    // A null text still writes its element, as "<f></f>".
    p.Ajoute(L"f", static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(std::wstring(p.pszGet()), L"<urn:a>x&amp;y&lt;z&gt;]]&gt;&#13;</urn:a><b>-42</b><c>-9000000000</c>"
                                        L"<d>2024-3-5</d><e>2024-03-05T23:59:59</e><f></f>");
    // Assignment copies the accumulated body, so q holds the same elements without any Ajoute of
    // its own.
    CSoapParametres q;
    q = p;
    EXPECT_EQ(std::wstring(q.pszGet()), std::wstring(p.pszGet()));
}

}  // namespace
