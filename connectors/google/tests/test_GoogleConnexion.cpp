// The Google connection: the refresh-token text (read back by python3's
// json module), escaping, scopes and service values, logging in through a
// shared refresh token or through the browser sign-in step against a
// loopback accounts service, logging out, and the answer readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IJSON.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "base/values/KLANYArray.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/InterfGGLCnx.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

using ggloauth::sLarge;
using ggloauth::sVersUTF8;

namespace {

class GoogleConnexion : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_pcl = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pcl->SetClientID(L"id-1");
        m_pcl->SetClientSecret(L"s&c=r+t");
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        m_nReglageAvant = kvhost::Settings().nCodeProduitExecution;
    }
    void TearDown() override {
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        kvhost::Settings().nCodeProduitExecution = m_nReglageAvant;
        m_pcl->vRelease();
        CBoutiqueXMLEssai::TearDown();
    }
    void ServeurWeb() {
        kvhost::Settings().nCodeProduitExecution = 30;
        CInformationDLL::ms_nCodeProduitExecution = 30;
        kvhost::ContextePage().SetAdresseRedirection(m_serveur.sAdresse("/retour"));
    }
    std::wstring Acces(int e) const { return sLarge(m_pcl->stGetToken(e).m_sAccessToken); }
    std::wstring Rafraichi(int e) const { return sLarge(m_pcl->stGetToken(e).m_sRefreshToken); }

    kvtest::CServeurHTTPTest m_serveur;
    kvggl_essai::CServicesGoogleEssai m_comptes{m_serveur};
    kvhost::CHostVM m_vm;
    CGoogleConnexion* m_pcl = nullptr;
    int m_nProduitAvant = 0, m_nReglageAvant = 0;
};

TEST(GoogleConnexionTextes, EscapesScopesAndServiceValues) {
    struct {
        const wchar_t* psz;
        const wchar_t* pszAttendu;
    } const echappements[] = {
        {L"", L""},
        {L"a\\nb", L"a\\\\nb"},  // a backslash then "n": the pair, then "n"
        {L"\"q\"\r\n\t", L"\\\"q\\\"\\r\\n\\t"},
        {L"\x04\x1B\xA0\xE9", L"\\u0004\\u001B\\u00A0\xE9"},
    };
    for (const auto& c : echappements)
        EXPECT_EQ(sLarge(CGoogleConnexion::s_czEscapeJSON(c.psz)), c.pszAttendu) << c.psz;

    auto* pcl = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    const std::wstring sDocs =
        L"https://docs.google.com/feeds/%20https://docs.googleusercontent.com/%20https://spreadsheets.google.com/feeds/";
    EXPECT_EQ(sLarge(pcl->czGetScopes(1 + 8)), L"https://www.googleapis.com/auth/calendar%20" + sDocs);
    EXPECT_EQ(sLarge(pcl->czGetScopes(4)), L"");
    EXPECT_EQ(sLarge(pcl->czGetScopes(0)), L"");
    EXPECT_EQ(sLarge(pcl->czGetScopes(2 + 16)),
              L"https://www.google.com/m8/feeds/%20https://picasaweb.google.com/data/");
    // Codes 1 to 5 are the values 1, 2, 8, 4 and 16; any other number, or a combination, gives 0.
    const int valeurs[] = {0, 1, 2, 8, 4, 16};
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(CGoogleConnexion::__nGetServiceKL(e), valeurs[e]) << e;
        if (e) EXPECT_EQ(CGoogleConnexion::__eGetServiceFromKL(valeurs[e]), e) << e;
    }
    for (int n : {0, 3, 32, -1}) EXPECT_EQ(CGoogleConnexion::__eGetServiceFromKL(n), 0) << n;
    EXPECT_EQ(CGoogleConnexion::__nGetServiceKL(6), 0);
    pcl->vRelease();
}

TEST_F(GoogleConnexion, RefreshTokenTextRoundTrip) {
    EXPECT_EQ(sLarge(m_pcl->GetRefreshTokens(nullptr)),
              L"{\"none\":\"\",\"calendar\":\"\",\"contact\":\"\",\"documentlist\":\"\",\"staticmaps\":\"\",\"picasa\":\"\"}");
    // Tokens holding quotes, backslashes, line ends and accents: the text
    // still parses, to the same tokens.
    const wchar_t* apsz[] = {L"a\"b", L"c\\d", L"\xE9t\xE9\n", L"1/x-Y_z", L"", L"\"}\",\"none\":\"injected"};
    for (int e = 0; e < 6; ++e) m_pcl->stGetToken(e).m_sRefreshToken = apsz[e];
    const std::string sTexte = sVersUTF8(sLarge(m_pcl->GetRefreshTokens(nullptr)));
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(
        "import json,sys\nd=json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
        "print(len(d))\nfor k in ['none','calendar','contact','documentlist','staticmaps','picasa']:"
        " print(d[k].encode('utf-8').hex())",
        sTexte, sSortie))
        << sTexte;
    std::string sAttendu = "6\n";
    for (const wchar_t* psz : apsz) sAttendu += sHex(sVersUTF8(psz)) + "\n";
    EXPECT_EQ(sSortie, sAttendu);
    // Read back into another connection: the same refresh tokens, "none" aside.
    auto* pclAutre = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    pclAutre->ForceSetRefreshTokens(nullptr, m_pcl->GetRefreshTokens(nullptr));
    for (int e = 1; e < 6; ++e) EXPECT_EQ(sLarge(pclAutre->stGetToken(e).m_sRefreshToken), apsz[e]) << e;
    EXPECT_EQ(sLarge(pclAutre->stGetToken(0).m_sRefreshToken), L"");
    pclAutre->vRelease();
}

TEST_F(GoogleConnexion, ReadingTheRefreshTokenText) {
    struct {
        const char* pszTexte;
        const wchar_t* pszCalendrier;
        const wchar_t* pszContact;
    } const cas[] = {
        {R"({"calendar":"C2"})", L"C2", L"K"},
        {R"({"calendar":12})", L"", L"K"},  // not a string: emptied
        {R"({"x":{"calendar":"N"}})", L"C", L"K"},  // nested: not a service member
        {R"({"Calendar":"U","none":"Z","autre":"Y"})", L"C", L"K"},  // exact names only
        {R"({"calendar":"A","contact":null})", L"A", L""},
        {"not json", L"C", L"K"},
    };
    for (const auto& c : cas) {
        m_pcl->stGetToken(1) = {L"acces", L"C"};
        m_pcl->stGetToken(2).m_sRefreshToken = L"K";
        _CXErrorModule60 e;
        m_pcl->ForceSetRefreshTokens(&e, CXYString<wchar_t>(ggloauth::sDepuisUTF8(c.pszTexte).c_str()));
        EXPECT_EQ(Rafraichi(1), c.pszCalendrier) << c.pszTexte;
        EXPECT_EQ(Rafraichi(2), c.pszContact) << c.pszTexte;
        EXPECT_EQ(Acces(1), L"acces") << c.pszTexte;
        EXPECT_EQ(Rafraichi(0), L"");
    }
}

TEST_F(GoogleConnexion, SharedRefreshTokenLogsInOnceForTheMask) {
    m_pcl->stGetToken(1).m_sRefreshToken = L"RT-7";
    m_pcl->stGetToken(2).m_sRefreshToken = L"RT-7";
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pcl->GglConnecte(&m_vm, &e, 1 + 2));
    EXPECT_FALSE(e.bEstErreur());
    ASSERT_EQ(m_comptes.formes.size(), 1u);
    EXPECT_EQ(m_comptes.formes[0]["grant_type"], "refresh_token");
    EXPECT_EQ(m_comptes.formes[0]["client_secret"], "s&c=r+t");  // form-encoded on the way
    // The first access_token met in the answer, at any depth.
    EXPECT_EQ(Acces(1), L"AR-RT-7-1");
    EXPECT_EQ(Acces(2), L"AR-RT-7-1");
    EXPECT_EQ(Rafraichi(1), L"RT-7");
    // A service with its access token is not logged in again.
    EXPECT_TRUE(m_pcl->__bCheckAndLogService(1, &m_vm, &e));
    EXPECT_EQ(m_comptes.formes.size(), 1u);
}

TEST_F(GoogleConnexion, DifferentRefreshTokensGoToTheBrowserStep) {
    m_pcl->stGetToken(1) = {L"A1", L"RT-1"};
    m_pcl->stGetToken(2) = {L"A2", L"RT-2"};
    // The desktop runtime has no browser step: 600055, the tokens emptied.
    _CXErrorModule60 e;
    EXPECT_FALSE(m_pcl->GglConnecte(&m_vm, &e, 1 + 2));
    EXPECT_EQ(e.nGetUserErrorCode(), 600055u);
    EXPECT_TRUE(m_comptes.formes.empty());
    EXPECT_EQ(Acces(1) + Rafraichi(1) + Acces(2) + Rafraichi(2), L"");
    // Without a machine nothing happens.
    EXPECT_FALSE(m_pcl->bLoginMultiple(1, nullptr, &e));
}

TEST_F(GoogleConnexion, BrowserSignInStoresTheTokensOfTheMask) {
    ServeurWeb();
    m_pcl->SetEmail(L"ana+b@x.fr");
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pcl->GglConnecte(&m_vm, &e, 1 + 8)) << e.nGetUserErrorCode();
    EXPECT_EQ(Acces(1), L"AT-1");
    EXPECT_EQ(Acces(3), L"AT-1");
    EXPECT_EQ(Rafraichi(3), L"RT-1");
    ASSERT_EQ(m_comptes.scopes.size(), 1u);
    EXPECT_EQ(m_comptes.scopes[0], "https://www.googleapis.com/auth/calendar https://docs.google.com/feeds/ "
                                        "https://docs.googleusercontent.com/ https://spreadsheets.google.com/feeds/");
    const std::string sAdresse = kvhost::ContextePage().sDerniereAdresse();
    EXPECT_NE(sAdresse.find("&login_hint=ana%2Bb%40x.fr"), std::string::npos) << sAdresse;
    ASSERT_EQ(m_comptes.formes.size(), 1u);
    EXPECT_EQ(m_comptes.formes[0]["redirect_uri"], m_serveur.sAdresse("/retour"));
    // A contacts request logs the contacts service in on its own.
    EXPECT_TRUE(m_pcl->__bCheckAndLogService(2, &m_vm, &e));
    EXPECT_EQ(Acces(2), L"AT-2");
    EXPECT_EQ(Acces(1), L"AT-1");
    EXPECT_EQ(m_comptes.scopes.back(), "https://www.google.com/m8/feeds/");
    // The feed takes only a token issued for its scope: the calendar's is refused.
    const std::wstring sFlux = ggloauth::sDepuisUTF8(m_comptes.sFlux());
    for (const std::wstring& sJeton : {Acces(1), Acces(2)}) {
        const CXYString<wchar_t> sAvant = m_pcl->stGetToken(2).m_sAccessToken;
        m_pcl->stGetToken(2).m_sAccessToken = sJeton.c_str();
        CHTTPRequete r(eSERVICE_CONTACT, sFlux.c_str(), eCT_ATOM);
        r.AjouteDonnees("<entry/>", 8);
        _CXErrorModule60 e2;
        const bool b = m_pcl->vbRequete(&m_vm, r, HTTPMETHOD_POST, nullptr, &e2);
        EXPECT_EQ(b, sJeton == L"AT-2") << e2.nGetUserErrorCode();
        m_pcl->stGetToken(2).m_sAccessToken = sAvant;
    }
    // GglConnecte alone asks for the calendar only.
    m_pcl->GglDeconnecte(&e);
    EXPECT_TRUE(m_pcl->GglConnecte(&m_vm, &e));
    EXPECT_EQ(m_comptes.scopes.back(), "https://www.googleapis.com/auth/calendar");
    EXPECT_EQ(Acces(2), L"");
}

TEST_F(GoogleConnexion, RefusedCodeExchangeKeepsTheTokens) {
    ServeurWeb();
    m_pcl->SetClientSecret(L"faux");
    m_pcl->stGetToken(5) = {L"P", L""};
    _CXErrorModule60 e;
    EXPECT_FALSE(m_pcl->GglConnecte(&m_vm, &e, 1));
    EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(GGLERR_CONNEXION));
    EXPECT_EQ(sLarge(CXYString<wchar_t>(m_pcl->sGetLastError().pszGet())), L"invalid_grant");
    EXPECT_EQ(Acces(1), L"");
    EXPECT_EQ(Acces(5), L"P");
}

TEST_F(GoogleConnexion, SignInStepAnswers) {
    auto* pi = new CInterfGGLCnx(m_pcl, 2);
    EXPECT_EQ(sLarge(pi->sGetURLLogin()), sLarge(CInterfGGLCnx::s_sAdresseAutorisation()) +
                                               L"?response_type=code&client_id=id-1&scope=https://www.google.com/m8/"
                                               L"feeds/&include_granted_scopes=true");
    EXPECT_EQ(sLarge(CInterfGGLCnx::s_sAdresseAutorisation()), ggloauth::sDepuisUTF8(m_serveur.sAdresse("/o/oauth2/auth")));
    EXPECT_TRUE(pi->sGetURLRedirection().bEstVide());
    // Mode 1: the code kept, no token asked for.
    pi->vSetMode(IInterfGGLCnx::eMODE_CODE);
    _CXErrorModule60 e;
    EXPECT_TRUE(pi->bProcessRedirectionHTTP(L"GET /?state=x&code=4/abc HTTP/1.1\r\nHost: h\r\n", L"", &e));
    EXPECT_EQ(sLarge(pi->sGetCode()), L"4/abc");
    EXPECT_TRUE(m_comptes.formes.empty());
    // The provider's error: false, the connection's last error, the error object untouched.
    EXPECT_FALSE(pi->bProcessRedirectionHTTP(L"error=access_denied", L"", &e));
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(std::wstring(m_pcl->sGetLastError().pszGet()), L"access_denied");
    pi->vRelease();
    // vbLogin and vbLogout want exactly one argument.
    CKLANYArray clDeux(2, 1);
    CAny cl;
    clDeux.bAjoute(cl);
    clDeux.bAjoute(cl);
    EXPECT_FALSE(m_pcl->vbLogin(&m_vm, &clDeux, &e));
    EXPECT_FALSE(m_pcl->vbLogout(&m_vm, &clDeux, &e));
    EXPECT_FALSE(e.bEstErreur());
}

TEST_F(GoogleConnexion, LoggingOut) {
    for (int e = 0; e < 6; ++e) m_pcl->stGetToken(e) = {L"a", L"r"};
    CKLANYArray clCode(1, 1);
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    int32_t n = 4;
    cl.SetValue(&n);
    clCode.bAjoute(cl);
    _CXErrorModule60 e;
    // vbLogout leaves the static maps; GglDeconnecte with the mask 4 empties them.
    EXPECT_TRUE(m_pcl->vbLogout(&m_vm, &clCode, &e));
    EXPECT_EQ(Acces(4), L"a");
    m_pcl->GglDeconnecte(&e, 4);
    EXPECT_EQ(Acces(4) + Rafraichi(4), L"");
    EXPECT_EQ(Acces(1), L"a");
    m_pcl->GglDeconnecte(&e);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Acces(i) + Rafraichi(i), L"") << i;
}

// An answer of status 200 with that body.
CHTTPResponse Reponse200(const std::string& sCorps) {
    CHTTPResponse r;
    r.SetEnteteTexte(L"HTTP/1.1 200 OK\r\n");
    CKLBIN clOctets(reinterpret_cast<const unsigned char*>(sCorps.data()), static_cast<int>(sCorps.size()));
    CAny clBin;
    clBin.__SetType(ANYTYPE_KLBIN);
    clBin.SetValue(&clOctets);
    r.SetMessage(clBin);
    return r;
}

TEST_F(GoogleConnexion, AnswerReaders) {
    CHTTPResponse r;
    r.SetEnteteTexte(L"HTTP/1.1 404 Not Found\r\n");
    _CXErrorModule60 e;
    EXPECT_EQ(CGoogleConnexion::s_piParseJSONResponse(r, &e, 200), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), 600005u);
    // Unreadable bodies: 600003 (the JSON reader's own error kept private).
    _CXErrorModule60 e2, e3;
    EXPECT_EQ(CGoogleConnexion::s_piParseJSONResponse(Reponse200("pas du json"), &e2, 200), nullptr);
    EXPECT_EQ(e2.nGetUserErrorCode(), 600003u);
    EXPECT_EQ(CGoogleConnexion::s_piParseXMLResponse(Reponse200("<a><b></a>"), &e3, 200), nullptr);
    EXPECT_EQ(e3.nGetUserErrorCode(), 600003u);
    _CXErrorModule60 e4;
    IElementJSON* pi = CGoogleConnexion::s_piParseJSONResponse(Reponse200("{\"a\":1}"), &e4, 200);
    ASSERT_NE(pi, nullptr);
    pi->vRelease();
    IDocumentXML* piDoc = CGoogleConnexion::s_piParseXMLResponse(Reponse200("<feed/>"), &e4, 200);
    ASSERT_NE(piDoc, nullptr);
    piDoc->ReleaseRef();
    EXPECT_FALSE(e4.bEstErreur());
}

}  // namespace
