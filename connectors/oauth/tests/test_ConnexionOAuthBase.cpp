// The OAuth web connection base against the loopback server, through the
// host's HTTP service as the library shop hands it out: addresses and
// bodies of each method, the Bearer header, redirects (bounded, the token
// kept only for the same origin), the status checks and the errors.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/abi/IHTTP.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/oauth/ConnexionOAuthBase.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

using kvtest::CReponseHTTPTest;
using kvtest::CRequeteHTTPTest;

// A connection whose token is given by the test.
class CConnexionEssai final : public CConnexionOAuthBase {
public:
    bool vbLogin(IVM*, CKLANYArray*, CXError*) override { return false; }
    void vLogin_Asynchrone(IVM*, CKLANYArray*, IParamCallback*, CXError*) override {}
    bool vbLogout(IVM*, CKLANYArray*, CXError*) override { return false; }
    bool vbGetAccessToken(CHTTPRequete&, CTString& s) override {
        ++nDemandesJeton;
        s.Set(sJeton.c_str());
        return !sJeton.empty();
    }
    std::wstring sJeton = L"jeton-secret";
    int nDemandesJeton = 0;
};

std::string sTexte(const CHTTPResponse& r) {
    CXYString<wchar_t> s;
    r.bGetMessage(s);
    return COAuthTexte::s_sVersUTF8(s.pszGet());
}

std::string sEtroit(const wchar_t* psz) {
    return COAuthTexte::s_sVersUTF8(psz);
}

CReponseHTTPTest Redirection(int nStatut, const std::string& sLocation) {
    CReponseHTTPTest r;
    r.nStatut = nStatut;
    r.tabEntetes = {{"Location", sLocation}, {"Content-Type", "text/plain"}};
    r.sCorps = "moved";
    return r;
}

class ConnexionOAuthBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        m_serveur.AjouteRoute("/ok", "corps", 200, "text/plain");
    }
    void TearDown() override { CInformationDLL::ms_piLibShop = m_piShopAvant; }

    CHTTPResponse Execute(CHTTPRequete& r, int eMethode) {
        return m_cnx.clExecuteRequeteCOM(&m_vm, r, eMethode, &m_err);
    }
    std::wstring Adresse(const std::string& s) const { return m_serveur.sAdresseW(s); }

    ILibShop* m_piShopAvant = nullptr;
    kvtest::CServeurHTTPTest m_serveur;
    kvhost::CHostVM m_vm;
    CXError m_err{&gstMyModuleInfo60};
    CConnexionEssai m_cnx;
};

TEST_F(ConnexionOAuthBaseTest, GetAddressesAndBearerHeader) {
    struct {
        const char* pszChemin;
        bool bParametre;
        const char* pszCible;
    } const cas[] = {
        {"/feeds?x=1", true, "/feeds?x=1&a=b"},
        {"/feeds", true, "/feeds?a=b"},
        {"/feeds", false, "/feeds"},
    };
    m_serveur.AjouteRoute("/feeds", "{}", 200, "application/json");
    const int nDebuts = kvhost::JournalHTTP().nDebuts;
    for (const auto& c : cas) {
        m_serveur.EffaceRequetes();
        CHTTPRequete r(eSERVICE_CALENDAR, Adresse(c.pszChemin).c_str(), eCT_INCONNU);
        r.SetContentType(nullptr);
        if (c.bParametre) r.AjouteParametre(L"a", L"b");
        r.AjouteHeader(L"X-Essai", L"1");
        const CHTTPResponse rep = Execute(r, HTTPMETHOD_GET);
        ASSERT_FALSE(m_err.bEstErreur()) << c.pszChemin;
        EXPECT_EQ(rep.eGetCodeRetour(), 200);
        EXPECT_EQ(sTexte(rep), "{}");
        std::wstring sType;
        EXPECT_TRUE(rep.bExtraitEntete(L"content-type", sType));
        const auto v = m_serveur.Requetes();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].sMethode, "GET");
        EXPECT_EQ(v[0].sCible, c.pszCible);
        EXPECT_EQ(v[0].sEntete("Authorization"), "Bearer jeton-secret");
        EXPECT_EQ(v[0].sEntete("X-Essai"), "1");
        // A request without content type goes as a form.
        EXPECT_EQ(v[0].sEntete("Content-Type"), "application/x-www-form-urlencoded");
    }
    // Each request begins on the service.
    EXPECT_EQ(kvhost::JournalHTTP().nDebuts, nDebuts + 3);
}

TEST_F(ConnexionOAuthBaseTest, TokenlessConnectionStillSendsBearer) {
    m_cnx.sJeton.clear();
    CHTTPRequete r(eSERVICE_AUCUN, Adresse("/ok").c_str(), eCT_TEXTE);
    Execute(r, HTTPMETHOD_GET);
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    // The value is "Bearer " with nothing after it (the server trims it).
    const std::string s = m_serveur.Requetes()[0].sEntete("Authorization");
    EXPECT_TRUE(s == "Bearer" || s == "Bearer ") << s;
    // No credentials of the service's own (Basic) go with it.
    EXPECT_EQ(s.find("Basic"), std::string::npos);
}

TEST_F(ConnexionOAuthBaseTest, BodiesOfEachMethod) {
    // A form written in capitals: the parameters are the UTF-8 body, the
    // address is bare.
    CHTTPRequete f(eSERVICE_AUCUN, Adresse("/ok").c_str(), eCT_INCONNU);
    f.SetContentType(L"APPLICATION/X-WWW-FORM-URLENCODED");
    f.AjouteParametre(L"code", L"a b&c");
    f.AjouteParametre(L"nom", L"é");
    f.AjouteDonnees("ignored", 7);
    Execute(f, HTTPMETHOD_POST);
    // JSON: the blocks are the body, the parameters the query.
    CHTTPRequete j(eSERVICE_AUCUN, Adresse("/ok").c_str(), eCT_JSON);
    j.AjouteParametre(L"p", L"1");
    j.AjouteDonnees("{\"a\":", 5);
    j.AjouteDonnees("1}", 2);
    Execute(j, HTTPMETHOD_PUT);
    Execute(j, HTTPMETHOD_PATCH);
    Execute(j, HTTPMETHOD_DELETE);
    ASSERT_FALSE(m_err.bEstErreur());
    const auto v = m_serveur.Requetes();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].sMethode, "POST");
    EXPECT_EQ(v[0].sCible, "/ok");
    EXPECT_EQ(v[0].sCorps, "code=a%20b%26c&nom=%C3%A9");
    EXPECT_EQ(v[1].sMethode, "PUT");
    EXPECT_EQ(v[1].sCible, "/ok?p=1");
    EXPECT_EQ(v[1].sCorps, "{\"a\":1}");
    EXPECT_EQ(v[1].sEntete("Content-Type"), "application/json");
    EXPECT_EQ(v[2].sMethode, "PATCH");
    EXPECT_EQ(v[2].sCorps, "{\"a\":1}");
    EXPECT_EQ(v[3].sMethode, "DELETE");
    EXPECT_EQ(v[3].sCorps, "");
    for (const auto& r : v) EXPECT_EQ(r.sEntete("Authorization"), "Bearer jeton-secret");
}

TEST_F(ConnexionOAuthBaseTest, RedirectTable) {
    m_serveur.AjouteRoute("/fin", "fin", 200, "text/plain");
    m_serveur.AjouteRoute("/r302", Redirection(302, m_serveur.sAdresse("/fin")));
    m_serveur.AjouteRoute("/r301", Redirection(301, "/fin"));  // relative to the address
    m_serveur.AjouteRoute("/r303", Redirection(303, m_serveur.sAdresse("/fin")));
    m_serveur.AjouteRoute("/r307", Redirection(307, m_serveur.sAdresse("/fin")));
    struct {
        const char* pszChemin;
        int eMethode;
        int nStatut;
        std::vector<std::string> tabMethodes;
    } const cas[] = {
        {"/r302", HTTPMETHOD_GET, 200, {"GET", "GET"}},
        {"/r301", HTTPMETHOD_DELETE, 200, {"DELETE", "GET"}},
        {"/r302", HTTPMETHOD_PUT, 200, {"PUT", "POST"}},
        {"/r302", HTTPMETHOD_PATCH, 200, {"PATCH", "POST"}},
        {"/r303", HTTPMETHOD_GET, 303, {"GET"}},
        {"/r307", HTTPMETHOD_POST, 307, {"POST"}},
    };
    for (const auto& c : cas) {
        m_serveur.EffaceRequetes();
        CHTTPRequete r(eSERVICE_AUCUN, Adresse(c.pszChemin).c_str(), eCT_JSON);
        r.AjouteDonnees("{}", 2);
        r.AjouteHeader(L"X-Essai", L"1");
        const CHTTPResponse rep = Execute(r, c.eMethode);
        ASSERT_FALSE(m_err.bEstErreur()) << c.pszChemin;
        EXPECT_EQ(rep.eGetCodeRetour(), c.nStatut) << c.pszChemin;
        const auto v = m_serveur.Requetes();
        ASSERT_EQ(v.size(), c.tabMethodes.size()) << c.pszChemin;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].sMethode, c.tabMethodes[i]) << c.pszChemin << " " << i;
            EXPECT_EQ(v[i].sEntete("Authorization"), "Bearer jeton-secret");
        }
        if (v.size() == 2) {
            EXPECT_EQ(v[1].sCible, "/fin");
            // A request with a body keeps its body and headers; one without
            // is sent again bare.
            const bool bAvecCorps = c.eMethode != HTTPMETHOD_GET && c.eMethode != HTTPMETHOD_DELETE;
            EXPECT_EQ(v[1].sCorps, bAvecCorps ? "{}" : "");
            EXPECT_EQ(v[1].sEntete("X-Essai"), bAvecCorps ? "1" : "");
            EXPECT_EQ(sTexte(rep), "fin");
        }
    }
}

// The token is the provider's: a redirect to another origin (here another
// port of the loopback address) goes without it, and so do the following
// steps even when they come back.
TEST_F(ConnexionOAuthBaseTest, CrossOriginRedirectDropsTheToken) {
    kvtest::CServeurHTTPTest autre;
    autre.AjouteRoute("/ailleurs", Redirection(302, m_serveur.sAdresse("/ok")));
    m_serveur.AjouteRoute("/part", Redirection(302, autre.sAdresse("/ailleurs")));
    for (int eMethode : {HTTPMETHOD_GET, HTTPMETHOD_POST}) {
        m_serveur.EffaceRequetes();
        autre.EffaceRequetes();
        CHTTPRequete r(eSERVICE_AUCUN, Adresse("/part").c_str(), eCT_JSON);
        const CHTTPResponse rep = Execute(r, eMethode);
        EXPECT_EQ(rep.eGetCodeRetour(), 200);
        const auto v = m_serveur.Requetes();
        const auto w = autre.Requetes();
        ASSERT_EQ(v.size(), 2u);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(v[0].sEntete("Authorization"), "Bearer jeton-secret");
        EXPECT_EQ(w[0].sEntete("Authorization"), "");
        EXPECT_EQ(v[1].sEntete("Authorization"), "Bearer jeton-secret");
    }
    EXPECT_TRUE(CConnexionOAuthBase::s_bMemeOrigine(L"HTTP://Hote:80/a", L"http://hote/b?c"));
    EXPECT_TRUE(CConnexionOAuthBase::s_bMemeOrigine(L"https://h/a", L"https://h:443"));
    EXPECT_FALSE(CConnexionOAuthBase::s_bMemeOrigine(L"https://h/a", L"http://h/a"));
    EXPECT_FALSE(CConnexionOAuthBase::s_bMemeOrigine(L"http://h:1/a", L"http://h:2/a"));
    // A user part names no host.
    EXPECT_FALSE(CConnexionOAuthBase::s_bMemeOrigine(L"http://h/a", L"http://h@evil/a"));
    EXPECT_FALSE(CConnexionOAuthBase::s_bMemeOrigine(L"http://h/a", L"/relative"));
}

// A chain of 11 redirects: ten are followed, the eleventh 302 is answered.
TEST_F(ConnexionOAuthBaseTest, RedirectChainIsBounded) {
    for (int i = 0; i < 12; ++i)
        m_serveur.AjouteRoute("/c" + std::to_string(i), Redirection(302, "/c" + std::to_string(i + 1)));
    for (int eMethode : {HTTPMETHOD_GET, HTTPMETHOD_POST}) {
        m_serveur.EffaceRequetes();
        CHTTPRequete r(eSERVICE_AUCUN, Adresse("/c0").c_str(), eCT_JSON);
        const CHTTPResponse rep = Execute(r, eMethode);
        EXPECT_FALSE(m_err.bEstErreur());
        EXPECT_EQ(rep.eGetCodeRetour(), 302);
        std::wstring s;
        EXPECT_TRUE(rep.bExtraitEntete(L"Location", s));
        EXPECT_EQ(s, L"/c11");
        EXPECT_EQ(m_serveur.Requetes().size(), 1u + CConnexionOAuthBase::kREDIRECTIONS_MAX);
    }
    // A 302 without "Location" is answered as it is, nothing more sent.
    CReponseHTTPTest sans;
    sans.nStatut = 302;
    m_serveur.AjouteRoute("/sans", sans);
    m_serveur.EffaceRequetes();
    CHTTPRequete r(eSERVICE_AUCUN, Adresse("/sans").c_str(), eCT_JSON);
    EXPECT_EQ(Execute(r, HTTPMETHOD_GET).eGetCodeRetour(), 302);
    EXPECT_EQ(m_serveur.Requetes().size(), 1u);
}

TEST_F(ConnexionOAuthBaseTest, UnknownMethodsSendNothing) {
    for (int eMethode : {0, 5, 7, -1}) {
        CHTTPRequete r(eSERVICE_AUCUN, Adresse("/ok").c_str(), eCT_JSON);
        const CHTTPResponse rep = Execute(r, eMethode);
        EXPECT_EQ(rep.eGetCodeRetour(), -1);
        CAny cl;
        EXPECT_FALSE(rep.bGetMessage(cl));
        EXPECT_STREQ(rep.pszGetEntete(), L"");
    }
    EXPECT_FALSE(m_err.bEstErreur());
    EXPECT_TRUE(m_serveur.Requetes().empty());
    EXPECT_EQ(m_cnx.nDemandesJeton, 0);
}

TEST_F(ConnexionOAuthBaseTest, StatusChecks) {
    m_serveur.AjouteRoute("/cree", "cree", 201, "text/plain");
    m_serveur.AjouteRoute("/vide", "", 204, "text/plain");
    m_serveur.AjouteRoute("/conflit", "deja la", 409, "text/plain");
    m_serveur.AjouteRoute("/refus", "{\"error\":\"invalid\"}", 400, "application/json");
    CSimpleBuffer clSortie;
    CHTTPRequete r(eSERVICE_AUCUN, Adresse("/cree").c_str(), eCT_JSON);
    EXPECT_TRUE(m_cnx.vbRequete(&m_vm, r, HTTPMETHOD_POST, &clSortie, &m_err));
    EXPECT_EQ(std::string(static_cast<const char*>(clSortie.pGetBuffer()), clSortie.nGetSize()), "cree");

    CHTTPRequete v(eSERVICE_AUCUN, Adresse("/vide").c_str(), eCT_JSON);
    EXPECT_FALSE(m_cnx.vbRequete(&m_vm, v, HTTPMETHOD_GET, nullptr, &m_err));
    EXPECT_EQ(m_err.nGetUserErrorCode(), GGLERR_STATUT_HTTP);

    // The error quotes the status label and the answer's body, never the
    // request (its token).
    CXError e(&gstMyModuleInfo60);
    CHTTPRequete b(eSERVICE_AUCUN, Adresse("/refus").c_str(), eCT_JSON);
    EXPECT_FALSE(m_cnx.vbRequete(&m_vm, b, HTTPMETHOD_GET, nullptr, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_STATUT_HTTP);
    const std::string sMessage = sEtroit(e.pszGetUserMessage());
    EXPECT_NE(sMessage.find("HTTPBadRequest"), std::string::npos) << sMessage;
    EXPECT_NE(sMessage.find("invalid"), std::string::npos) << sMessage;
    EXPECT_EQ(sMessage.find("jeton-secret"), std::string::npos) << sMessage;

    // The shared formatting: 409 is a conflict; an error present stays.
    CXError c(&gstMyModuleInfo60);
    CHTTPRequete k(eSERVICE_AUCUN, Adresse("/conflit").c_str(), eCT_JSON);
    const CHTTPResponse rep = m_cnx.clExecuteRequeteCOM(&m_vm, k, HTTPMETHOD_GET, &c);
    CConnexionOAuthBase::s_FormateErreurHTTP(rep, &c);
    EXPECT_EQ(c.nGetUserErrorCode(), GGLERR_CONFLIT_HTTP);
    CConnexionOAuthBase::s_FormateErreurHTTP(CHTTPResponse(), &c);
    EXPECT_EQ(c.nGetUserErrorCode(), GGLERR_CONFLIT_HTTP);
    CConnexionOAuthBase::s_FormateErreurHTTP(rep, nullptr);
}

TEST_F(ConnexionOAuthBaseTest, ServiceAndTransportFailures) {
    // No answer (nobody listens on the port any more): the service's error,
    // an empty answer, no redirect.
    std::wstring sFerme;
    {
        kvtest::CServeurHTTPTest ferme;
        sFerme = ferme.sAdresseW("/x");
    }
    CHTTPRequete r(eSERVICE_AUCUN, sFerme.c_str(), eCT_JSON);
    CHTTPResponse rep = Execute(r, HTTPMETHOD_GET);
    EXPECT_TRUE(m_err.bEstErreur());
    EXPECT_EQ(m_err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_HTTP_TRANSPORT));
    EXPECT_EQ(rep.eGetCodeRetour(), -1);

    // Without the HTTP service: 600033, nothing sent.
    CInformationDLL::ms_piLibShop = nullptr;
    CConnexionEssai cnx;
    CXError e(&gstMyModuleInfo60);
    CHTTPRequete o(eSERVICE_AUCUN, Adresse("/ok").c_str(), eCT_JSON);
    rep = cnx.clExecuteRequeteCOM(&m_vm, o, HTTPMETHOD_POST, &e);
    EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_HTTP_ABSENT);
    EXPECT_EQ(rep.eGetCodeRetour(), -1);
    EXPECT_TRUE(m_serveur.Requetes().empty());
    CInformationDLL::ms_piLibShop = kvhost::Boutique();

    // Without a virtual machine nothing is sent.
    CXError n(&gstMyModuleInfo60);
    EXPECT_EQ(m_cnx.clExecuteRequeteCOM(nullptr, o, HTTPMETHOD_GET, &n).eGetCodeRetour(), -1);
    EXPECT_EQ(m_cnx.clExecuteRequeteCOM(nullptr, o, HTTPMETHOD_POST, &n).eGetCodeRetour(), -1);
    EXPECT_EQ(m_cnx.clExecuteRequeteCOM(&m_vm, o, HTTPMETHOD_GET, nullptr).eGetCodeRetour(), -1);
    EXPECT_TRUE(m_serveur.Requetes().empty());
}

TEST_F(ConnexionOAuthBaseTest, BaseOperations) {
    m_cnx.SetClientID(L"client");
    m_cnx.SetClientSecret(L"secret");
    m_cnx.SetEmail(L"a@b");
    m_cnx._SetLastError(CTString(L"err"));
    EXPECT_STREQ(m_cnx.vcszGetCleHash().pszGet(), L"client");
    CTString s;
    EXPECT_FALSE(m_cnx.vbSerialise(s));
    EXPECT_STREQ(s.pszGet(), L"");
    EXPECT_FALSE(m_cnx.vbDeserialise(CTString(L"x")));
    EXPECT_EQ(m_cnx.vpclClone(), nullptr);
    EXPECT_EQ(m_cnx.veGetEtatConnexion(&m_vm, nullptr, &m_err), -1);
    CConnexionEssai c;
    c.vCopieOAuthData(m_cnx);
    EXPECT_STREQ(c.sGetClientSecret().pszGet(), L"secret");
    EXPECT_STREQ(c.sGetEmail().pszGet(), L"a@b");
    EXPECT_STREQ(c.sGetLastError().pszGet(), L"err");
    c.vRAZOAuthData();
    EXPECT_STREQ(c.sGetClientID().pszGet(), L"");
    EXPECT_STREQ(c.sGetLastError().pszGet(), L"");
}

}  // namespace

namespace {

// A computed route of the loopback server answers from the request and
// keeps its own state: the first call is sent on (302), the second answered
// with what it received.
TEST_F(ConnexionOAuthBaseTest, ComputedRouteSeesTheRequest) {
    std::atomic<int> nAppels{0};
    m_serveur.AjouteRouteCalculee("/calcul", [&](const CRequeteHTTPTest& r) {
        CReponseHTTPTest rep;
        if (nAppels++ == 0) return Redirection(302, "/calcul?second=1");
        rep.tabEntetes = {{"Content-Type", "text/plain"}};
        rep.sCorps = r.sMethode + " " + r.sCible + " " + r.sEntete("Authorization") + " " + r.sCorps;
        return rep;
    });
    CHTTPRequete r(eSERVICE_AUCUN, Adresse("/calcul").c_str(), eCT_JSON);
    r.AjouteDonnees("{}", 2);
    const CHTTPResponse rep = Execute(r, HTTPMETHOD_PUT);
    EXPECT_EQ(nAppels.load(), 2);
    EXPECT_EQ(sTexte(rep), "POST /calcul?second=1 Bearer jeton-secret {}");
    // A fixed route of the same path replaces it.
    m_serveur.AjouteRoute("/calcul", "fixe", 200, "text/plain");
    CHTTPRequete g(eSERVICE_AUCUN, Adresse("/calcul").c_str(), eCT_JSON);
    EXPECT_EQ(sTexte(Execute(g, HTTPMETHOD_GET)), "fixe");
    EXPECT_EQ(nAppels.load(), 2);
}

}  // namespace

namespace {

// The host's service as the connection uses it: a record of an unknown
// method code is refused without a request; the header block comes as a
// wide text (kind 1) beside the 8-bit block (kind 6); mode 16 without
// credentials sends no Basic header of its own.
TEST_F(ConnexionOAuthBaseTest, HostServiceRecordsAndResults) {
    IHTTP* pi = CComposanteGGL::s_piQueryIHTTP(&m_err);
    ASSERT_NE(pi, nullptr);
    {
        CParametresHTTPRequete r;
        r.m_sAdresse = Adresse("/ok");
        r.m_nMethode = 5;
        EXPECT_EQ(pi->bExecuteRequete(r, 0, nullptr), 0);
        ASSERT_NE(pi->pclGetDerniereErreur(), nullptr);
        EXPECT_EQ(pi->pclGetDerniereErreur()->nGetUserErrorCode(),
                  static_cast<unsigned>(kvhost::VMERR_HTTP_NON_DISPONIBLE));
        EXPECT_TRUE(m_serveur.Requetes().empty());
    }
    {
        CParametresHTTPRequete r;
        r.m_sAdresse = Adresse("/ok");
        r.m_clCorps = CKLBIN(reinterpret_cast<const unsigned char*>("x=1"), 3);
        ASSERT_EQ(pi->bExecuteRequete(r, 0, nullptr), 1);  // method 0 with a body: POST
        CAny clTexte, clBloc;
        ASSERT_TRUE(pi->bGetResultat(&clTexte, IHTTP::eRESULTAT_ENTETES_TEXTE));
        ASSERT_TRUE(pi->bGetResultat(&clBloc, IHTTP::eRESULTAT_ENTETES));
        EXPECT_EQ(clTexte.nGetTypeCode(), ANYTYPE_KLDSTRW);
        CXYString<wchar_t> s;
        clTexte.__nFillString(s, nullptr);
        EXPECT_EQ(std::wstring(s.pszGet()).rfind(L"HTTP/1.1 200", 0), 0u);
    }
    const auto v = m_serveur.Requetes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].sMethode, "POST");
    EXPECT_EQ(v[0].sEntete("Authorization"), "");
    pi->Release();
}

}  // namespace
