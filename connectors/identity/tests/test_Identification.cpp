// The identification code in process: settings records, token answers and
// the AuthToken value, the authorisation address and the token form (read
// back by python3's urllib.parse), the redirect processing against a
// scripted HTTP client, the browser step in both runtimes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/IdentificationGGL.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OAuthIdentifier.h"
#include "connectors/identity/OpenIDIdentite.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/FormulaireEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

using namespace ggloauth;

namespace {

// A language object's reference, given back with vRelease.
struct LiberateurObjet {
    void operator()(CObjetComposante* p) const {
        if (p) p->vRelease();
    }
};
// Owns the one reference that the identification functions return, so a test that leaves early
// still gives it back.
template <typename T>
using PtrObjet = std::unique_ptr<T, LiberateurObjet>;

// The shop of the stand-in machine with the XML module (the JSON reader).
class IdentificationTest : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    // The product code is a static of the whole process, so it is saved here and put back in
    // TearDown. The value 1 selects the desktop step, since only 30 selects the page context;
    // tests of the web-server runtime set 30 themselves and need not restore it.
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        CInformationDLL::ms_nCodeProduitExecution = 1;
    }
    void TearDown() override {
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        CBoutiqueXMLEssai::TearDown();
    }
    int m_nProduitAvant = 0;
};

// A header set of a map.
class CEntetesEssai final : public IEntetesHTTP {
public:
    int vAddRef() override { return ++m_n; }
    int vRelease() override {
        const int n = --m_n;
        if (!n) delete this;
        return n;
    }
    uint32_t dwGetVersionIEnteteHTTP() const override { return 1; }
    void vSetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) override { m[pszNom] = pszValeur; }
    // The pointer returned leads into the map and lasts only until that entry is changed or
    // removed.
    const wchar_t* vpszGetEntete(const wchar_t* pszNom, const wchar_t* pszAbsent) const override {
        auto it = m.find(pszNom);
        return it == m.end() ? pszAbsent : it->second.c_str();
    }
    bool vbParcoursEntetes(unsigned*, CXYString<wchar_t>*, CXYString<wchar_t>*) const override { return false; }
    bool vbEntetePresente(const wchar_t* pszNom) override { return m.count(pszNom) != 0; }
    void vSupprimeEntete(const wchar_t* pszNom) override { m.erase(pszNom); }
    void vCopieEntetes(const IEntetesHTTP&) override {}
    void vSupprimeTout() override { m.clear(); }
    std::map<std::wstring, std::wstring> m;

private:
    int m_n = 1;
};

// An HTTP client that records each request and answers a scripted status
// and body.
class CHTTPEssai final : public IHTTP {
public:
    int nGetVersion() override { return 5; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 10; }
    // Does nothing, because the tests keep this client on their stack and it must outlive each
    // release made by the code under test.
    void Release() override {}
    struct STRequete {
        std::wstring sAdresse;
        std::string sCorps;
        std::wstring sTypeContenu;
        std::map<std::wstring, std::wstring> entetes;
        uint32_t nMethode;
    };
    int bExecuteRequete(CParametresHTTPRequete& cl, int, IVM*) override {
        // Copies what the assertions need, since the parameters belong to the caller. An empty
        // body may have a null data pointer, and a std::string cannot be built from null, hence
        // the empty literal with size 0.
        STRequete st{cl.m_sAdresse, std::string(reinterpret_cast<const char*>(cl.m_clCorps.pGetData() ? cl.m_clCorps.pGetData() : reinterpret_cast<const unsigned char*>("")), cl.m_clCorps.nGetSize()),
                     cl.m_sTypeContenu, {}, cl.m_nMethode};
        // A request without headers, or with a header set of another class, leaves the recorded
        // map empty.
        if (auto* p = dynamic_cast<CEntetesEssai*>(cl.piGetEntetes())) st.entetes = p->m;
        requetes.push_back(st);
        // The request is recorded before the scripted failure is returned, so a failed request
        // still counts in requetes.
        return bRepond;
    }
    // Gives the two results that bLitStatut and bLitCorps ask for, in the types they expect: an
    // integer for the status and a binary value for the body. Other kinds return 0, meaning no
    // result.
    int bGetResultat(CAny* pcl, int e) override {
        if (e == eRESULTAT_STATUT) {
            pcl->__SetType(ANYTYPE_KLI4);
            pcl->SetValue(&nStatut);
            return 1;
        }
        if (e == eRESULTAT_CORPS) {
            CKLBIN cl(reinterpret_cast<const unsigned char*>(sCorps.data()), static_cast<int>(sCorps.size()));
            pcl->__SetType(ANYTYPE_KLBIN);
            pcl->SetValue(&cl);
            return 1;
        }
        return 0;
    }
    IEntetesHTTP* piNouvellesEntetes() override { return new CEntetesEssai; }
    std::vector<STRequete> requetes;
    int nStatut = 200;
    std::string sCorps;
    bool bRepond = true;
};

// The client's id and secret hold '&', '+', '=', '#', '@', a space and é, so a missing or doubled
// encoding changes what the parsers read back. The object starts with one reference, which each
// test gives back.
COAuth2Parametres* pclParametres() {
    auto* p = new COAuth2Parametres;
    p->vSetClientID(L"id client&+=é");
    p->vSetClientSecret(L"s3cr=t&+ #@");
    p->vSetURLAuth(L"https://fournisseur.test/auth");
    p->vSetURLToken(L"https://fournisseur.test/token");
    p->vSetScope(L"openid email");
    p->vSetURLRedirection(L"https://appli.test/retour");
    return p;
}

// The query of an address as python3's urllib.parse reads it: "k=v" lines.
std::string sQueryPython(const std::wstring& sAdresse) {
    std::string out;
    // Text without a '?' is parsed whole, which lets the same helper read a form body. Blank
    // values are kept, so a bare name comes out as "bare=", and the order of the parameters is
    // preserved for exact comparison.
    const std::string prog =
        "import sys,urllib.parse\n"
        "u=sys.stdin.read()\n"
        "q=urllib.parse.urlsplit(u).query if '?' in u else u\n"
        "for k,v in urllib.parse.parse_qsl(q, keep_blank_values=True): print(k+'='+v)\n";
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(bPeerPythonEntree(prog, sVersUTF8(sAdresse), out));
    return out;
}

// ---- Settings ----

TEST(OAuth2ParametresTest, ResetCopyAndRecord) {
    auto* p = pclParametres();
    EXPECT_EQ(sLarge(p->vczGetResponseType()), L"code");
    p->vSetResponseType(L"token");
    auto* q = new COAuth2Parametres;
    *q = *p;
    // Assignment does not carry the response type over: p holds "token" while q keeps its default
    // "code".
    EXPECT_EQ(sLarge(q->vczGetResponseType()), L"code");
    EXPECT_EQ(sLarge(q->vczGetClientSecret()), sLarge(p->vczGetClientSecret()));

    CKVBuffer cl(0, 65536);
    p->vToBuffer(cl);
    // A marker after the record. Reading it back at the end shows that vFromBuffer consumed its
    // own bytes and no more.
    cl << static_cast<uint32_t>(0xABCD);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    auto* r = new COAuth2Parametres;
    r->vSetResponseType(L"token");
    // Set beforehand to show that an empty string in the record overwrites an existing value
    // instead of being skipped.
    r->vSetParamEnPlus(L"was");
    r->vFromBuffer(cl);
    EXPECT_EQ(sLarge(r->vczGetClientID()), L"id client&+=é");
    EXPECT_EQ(sLarge(r->vczGetURLRedirection()), L"https://appli.test/retour");
    EXPECT_EQ(sLarge(r->vczGetParamEnPlus()), L"");  // empty strings restored too
    EXPECT_EQ(sLarge(r->vczGetResponseType()), L"token");
    uint32_t n = 0;
    ASSERT_TRUE(cl.Get(&n, 4));
    EXPECT_EQ(n, 0xABCDu);

    p->RAZ();
    EXPECT_EQ(sLarge(p->vczGetClientID()), L"");
    // A reset goes back to the default "code", not to an empty string.
    EXPECT_EQ(sLarge(p->vczGetResponseType()), L"code");
    p->vRelease();
    q->vRelease();
    r->vRelease();
}

TEST(OAuth2ParametresTest, OtherVersionSkippedWhole) {
    CKVBuffer cl(0, 65536);
    // A record built by hand: version word 2, then a section between a begin and an end mark. The
    // marks let a reader jump over content it does not know, and the 77 behind them must be the
    // next thing read.
    cl << static_cast<uint32_t>(2);
    const size_t d = CKVBufferMark::s_dwWriteBeginMark(cl);
    cl.SetString(L"ignored");
    CKVBufferMark::s_WriteEndMark(cl, d);
    cl << static_cast<uint32_t>(77);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    auto* p = pclParametres();
    p->vFromBuffer(cl);
    // The settings set before the read are untouched, because an unknown version is skipped and
    // not applied.
    EXPECT_EQ(sLarge(p->vczGetClientID()), L"id client&+=é");
    uint32_t n = 0;
    ASSERT_TRUE(cl.Get(&n, 4));
    EXPECT_EQ(n, 77u);
    p->vRelease();
}

TEST(OpenIDParametresTest, ReadingResetsFirst) {
    auto* p = new COpenIDParametres;
    CKVBuffer cl(0, 65536);
    p->vToBuffer(cl);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    auto* q = new COpenIDParametres;
    // These values must disappear: p's record holds empty fields, and reading it must not leave
    // older ones behind.
    q->vSetClientID(L"x");
    q->vSetURLConfiguration(L"https://c.test/.well-known/openid-configuration");
    q->vFromBuffer(cl);
    EXPECT_EQ(sLarge(q->vczGetClientID()), L"");
    EXPECT_EQ(sLarge(q->vczGetURLConfiguration()), L"");
    p->vRelease();
    q->vRelease();
}

// ---- Token answers ----

TEST_F(IdentificationTest, TokenAnswers) {
    // Each row is one answer and what must be read from it. An expires_in given as a string counts
    // as 0, member names match despite spaces and case, members of a nested object are ignored,
    // and an access_token that is not a string is left empty. An answer with only "error" still
    // counts as read.
    struct Cas {
        const char* pszJSON;
        bool bLu;
        const wchar_t* pszAccess;
        int nExpires;
        const wchar_t* pszErreur;
        const wchar_t* pszRefresh;
    } cas[] = {
        {R"({"access_token":"AT1","expires_in":3600})", true, L"AT1", 3600, L"", L""},
        {R"({"access_token":"AT1","expires_in":"3600"})", true, L"AT1", 0, L"", L""},
        {R"({" ACCESS_TOKEN ":"AT2"})", true, L"AT2", 0, L"", L""},
        {R"({"error":"invalid_grant"})", true, L"", 0, L"invalid_grant", L""},
        {R"({"access_token":1,"refresh_token":null})", true, L"", 0, L"", L""},
        {R"({"a":{"access_token":"X"},"access_token":"Y","refresh_token":"R"})", true, L"Y", 0, L"", L"R"},
        {"not json", false, L"", 0, L"", L""},
        {"", false, L"", 0, L"", L""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszJSON);
        _CXErrorModule60 e;
        // A token object comes back even for text that cannot be read, so it is used without a
        // null check; the failure shows only in the error, as 600003.
        auto* pcl = CAuthToken::s_pclCreateTokenOAuth2(c.pszJSON, strlen(c.pszJSON), nullptr, &e);
        IOAuth2Token* pi = pcl->vpiGetOAuth2Token();
        EXPECT_EQ(sLarge(pi->vczGetAccessToken()), c.pszAccess);
        EXPECT_EQ(pi->vnGetTokenExpires(), c.nExpires);
        EXPECT_EQ(sLarge(pi->vczGetError()), c.pszErreur);
        EXPECT_EQ(sLarge(pi->vczGetRefreshToken()), c.pszRefresh);
        // An answer that was read but names no token type gets "Bearer"; an unreadable one leaves
        // the type empty.
        EXPECT_EQ(sLarge(pi->vczGetTokenType()), c.bLu ? L"Bearer" : L"");
        EXPECT_EQ(e.bEstErreur(), !c.bLu);
        if (!c.bLu) EXPECT_EQ(e.nGetUserErrorCode(), 600003u);
        pi->vRelease();
        pcl->vRelease();
    }
}

TEST_F(IdentificationTest, DeepJSONGivesNoCrash) {
    // A hundred thousand nested arrays would exhaust the stack of a reader that recursed without a
    // limit. The test asks that the call returns and that the token is not valid.
    std::string s(100000, '[');
    _CXErrorModule60 e;
    auto* pcl = CAuthToken::s_pclCreateTokenOAuth2(s.data(), s.size(), nullptr, &e);
    CAuthTokenMOSA cl;
    cl.SetAuthToken(pcl);
    EXPECT_FALSE(cl.vbValide());
    pcl->vRelease();
}

// ---- AuthToken ----

TEST_F(IdentificationTest, AuthTokenSerialisedRestoredCompared) {
    auto* p = pclParametres();
    CAuthTokenMOSA cl(p, CXYString<char>(R"({"access_token":"AT","refresh_token":"RT","expires_in":60})"));
    EXPECT_TRUE(cl.vbValide());
    EXPECT_EQ(sLarge(cl.sGetValeur()), L"AT");
    // The bytes kept here serve as the reference for the restored copies and for the damaged
    // records below.
    const CKLBIN clSerie = cl.clGet__Serialisation__();

    CAuthTokenMOSA cl2;
    EXPECT_FALSE(cl2.vbValide());
    EXPECT_EQ(cl2.clGetReponseServeur().nGetSize(), 0);
    _CXErrorModule60 e;
    cl2.ForceSet__Serialisation__(clSerie.pGetData(), clSerie.nGetSize(), &e);
    EXPECT_TRUE(cl2.vbValide());
    EXPECT_EQ(sLarge(cl2.sGetValeur()), L"AT");
    IAuthToken* pi = cl2.vpiGetAuthToken();
    IOAuth2Token* pt = pi->vpiGetOAuth2Token();
    IOAuth2Parametres* pp = pt->vpiGetOAuth2Parametres();
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(sLarge(pp->vczGetClientSecret()), L"s3cr=t&+ #@");
    // The restored token has settings rebuilt from the record: equal values, but in another object
    // than p.
    EXPECT_NE(pp, static_cast<IOAuth2Parametres*>(p));
    EXPECT_EQ(sLarge(pt->vczGetRefreshToken()), L"RT");
    EXPECT_EQ(pt->vnGetTokenExpires(), 60);
    // Each vpiGet call above added a reference, so each pointer is given back once.
    pp->vRelease();
    pt->vRelease();
    pi->vRelease();
    // The same value again.
    const CKLBIN clSerie2 = cl2.clGet__Serialisation__();
    // The sizes must match before memcmp, which reads that many bytes from both buffers.
    ASSERT_EQ(clSerie.nGetSize(), clSerie2.nGetSize());
    EXPECT_EQ(memcmp(clSerie.pGetData(), clSerie2.pGetData(), clSerie.nGetSize()), 0);

    // A changed value does not come back: only the answer is stored.
    cl.SetValeur(L"CHANGED");
    CAuthTokenMOSA cl3;
    const CKLBIN clSerie3 = cl.clGet__Serialisation__();
    cl3.ForceSet__Serialisation__(clSerie3.pGetData(), clSerie3.nGetSize(), &e);
    EXPECT_EQ(sLarge(cl3.sGetValeur()), L"AT");

    // Version 2, a bad presence word and every truncation leave the token.
    std::string s(reinterpret_cast<const char*>(clSerie.pGetData()), clSerie.nGetSize());
    // Byte 0 is the low byte of the version word and byte 4 that of the presence word, so changing
    // one character is enough to give version 2 or presence 5.
    std::string v2 = s;
    v2[0] = 2;
    cl3.ForceSet__Serialisation__(v2.data(), v2.size(), &e);
    EXPECT_EQ(sLarge(cl3.sGetValeur()), L"AT");
    std::string p5 = s;
    p5[4] = 5;
    cl3.ForceSet__Serialisation__(p5.data(), p5.size(), &e);
    EXPECT_EQ(sLarge(cl3.sGetValeur()), L"AT");
    // Reads prefixes of 0 to size - 1 bytes. No value is checked in the loop; it passes when none
    // of the calls crashes.
    for (size_t n = 0; n < s.size(); ++n) cl2.ForceSet__Serialisation__(s.data(), n, &e);
    // Length words of any value: the section's (offset 8) and the answer's (offset 12).
    for (size_t nOffset : {8u, 12u})
        for (uint32_t nLongueur : {0u, 3u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            std::string t = s;
            // Overwrites one length word in a fresh copy of the record. The values cover nothing,
            // too little, the largest signed number and one that reads as -1 when signed. As with
            // the prefixes, the point is that the call returns.
            memcpy(t.data() + nOffset, &nLongueur, 4);
            CAuthTokenMOSA cl4;
            cl4.ForceSet__Serialisation__(t.data(), t.size(), &e);
        }
    p->vRelease();
}

TEST_F(IdentificationTest, EmptyAuthTokenSerialisesAsPresenceZero) {
    CAuthTokenMOSA cl;
    const CKLBIN clSerie = cl.clGet__Serialisation__();
    // Eight bytes are the whole record: version word 1 and presence word 0, with no settings or
    // answer behind them.
    ASSERT_EQ(clSerie.nGetSize(), 8);
    const unsigned char attendu[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(clSerie.pGetData(), attendu, 8), 0);
    CAuthTokenMOSA cl2(nullptr, CXYString<char>(R"({"access_token":"AT"})"));
    EXPECT_TRUE(cl2.vbValide());
    // A well-formed record with presence 0 empties a token that was valid, whereas a damaged
    // record leaves it as it was. The error pointer may be null here.
    cl2.ForceSet__Serialisation__(clSerie.pGetData(), 8, nullptr);
    EXPECT_FALSE(cl2.vbValide());
    // Renewal without a refresh token or without settings sends nothing.
    CAuthTokenMOSA cl3(nullptr, CXYString<char>(R"({"access_token":"AT","refresh_token":"R"})"));
    // This token has a refresh token but null settings, so the null result comes from the missing
    // settings. The case without a refresh token is at the end of RenewalAgainstLoopbackProvider's
    // renewals.
    IAuthToken* pi = cl3.vpiGetAuthToken();
    IOAuth2Token* pt = pi->vpiGetOAuth2Token();
    EXPECT_EQ(pt->vpiRequestRefreshToken(), nullptr);
    pt->vRelease();
    pi->vRelease();
}

// ---- Authorisation address and token form ----

TEST_F(IdentificationTest, AuthorisationAddressReadByPython) {
    auto* p = pclParametres();
    // Parameters come from three places: the settings, these extra ones and the query of the
    // address itself. The client's state must win over "state=theirs", the address's "scope=own"
    // over the scope of the settings, and a name without a value must survive.
    p->vSetParamEnPlus(L"state=theirs&prompt=consent&bare");
    p->vSetURLAuth(L"https://fournisseur.test/auth?scope=own&hd=x.test");
    CHTTPEssai clHTTP;
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    const std::wstring s = sLarge(pcl->sGetURLLogin());
    // A result of 0 from rfind with position 0 means "starts with": the address is cut at its '?'
    // and client_id comes first in the rebuilt query.
    EXPECT_EQ(s.rfind(L"https://fournisseur.test/auth?client_id=", 0), 0u) << sVersUTF8(s);
    const std::string sEtat = sVersUTF8(sLarge(pcl->sGetState()));
    EXPECT_EQ(sEtat.size(), 32u);
    EXPECT_EQ(sQueryPython(s), "client_id=id client&+=é\nscope=own\nstate=" + sEtat +
                                   "\nresponse_type=code\nprompt=consent\nbare=\nhd=x.test\n");
    // Each call makes a new state; the earlier one is refused.
    pcl->sGetURLLogin();
    EXPECT_NE(sVersUTF8(sLarge(pcl->sGetState())), sEtat);
    _CXErrorModule60 e;
    EXPECT_FALSE(pcl->bProcessRedirectionHTTP(sXY(L"GET /retour?code=C&state=" + sDepuisUTF8(sEtat) + L" HTTP/1.1"),
                                              L"https://appli.test/retour", &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600058u);
    // The state is checked before the code is used, so a refused redirect leads to no token
    // request.
    EXPECT_TRUE(clHTTP.requetes.empty());
    pcl->vRelease();
    p->vRelease();
}

TEST_F(IdentificationTest, ScopeWordsStayInsideTheParameter) {
    auto* p = pclParametres();
    // Unencoded, '&' would start a second parameter named b and '#' would cut the rest off as a
    // fragment.
    p->vSetScope(L"a&b=c d#e");
    auto* pcl = new CInterfGGLOAuth2(nullptr, nullptr, p);
    const std::string q = sQueryPython(sLarge(pcl->sGetURLLogin()));
    // The newlines on both sides make the search match one whole parameter, not part of a longer
    // one.
    EXPECT_NE(q.find("\nscope=a&b=c d#e\n"), std::string::npos) << q;
    pcl->vRelease();
    p->vRelease();
}

TEST_F(IdentificationTest, CodeExchangedFormEncoded) {
    auto* p = pclParametres();
    // The address's own query moves into the form: the request goes to the address without
    // "?audience=api", and audience=api closes the body.
    p->vSetURLToken(L"https://fournisseur.test/token?audience=api");
    CHTTPEssai clHTTP;
    clHTTP.sCorps = R"({"access_token":"AT","token_type":"bearer"})";
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    // Called for its side effect: it creates the state that the redirect below has to bring back.
    pcl->sGetURLLogin();
    const std::wstring sEtat = sLarge(pcl->sGetState());
    _CXErrorModule60 e;
    // The text is a whole request head, of which the target on the first line matters. The code
    // c%2Fd+e%26 is decoded to "c/d e&", with '+' read as a space, and then encoded again for the
    // form.
    ASSERT_TRUE(pcl->bProcessRedirectionHTTP(sXY(L"GET /retour?code=c%2Fd+e%26&state=" + sEtat + L" HTTP/1.1\r\nHost: x"),
                                             L"https://appli.test/retour?a=1&b=2", &e));
    ASSERT_EQ(clHTTP.requetes.size(), 1u);
    const auto& r = clHTTP.requetes[0];
    EXPECT_EQ(r.sAdresse, L"https://fournisseur.test/token");
    EXPECT_EQ(r.sTypeContenu, L"application/x-www-form-urlencoded");
    // For an ordinary provider the client's id and secret travel in the form, with no
    // Authorization header. SpecialProviders shows the other way.
    EXPECT_TRUE(r.entetes.empty());
    EXPECT_EQ(sQueryPython(sDepuisUTF8(r.sCorps)),
              "code=c/d e&\nclient_id=id client&+=é\nclient_secret=s3cr=t&+ #@\nredirect_uri=https://appli.test/retour?a=1&b=2\n"
              "grant_type=authorization_code\naudience=api\n");
    ASSERT_NE(pcl->piGetToken(), nullptr);
    // piGetToken only lends its pointer, while vpiGetOAuth2Token adds a reference; that is why
    // only the second one is released.
    IOAuth2Token* pt = pcl->piGetToken()->vpiGetOAuth2Token();
    EXPECT_EQ(sLarge(pt->vczGetAccessToken()), L"AT");
    pt->vRelease();
    pcl->vRelease();
    p->vRelease();
}

TEST_F(IdentificationTest, TokenEndpointErrorsAndRedirectTexts) {
    auto* p = pclParametres();
    CHTTPEssai clHTTP;
    clHTTP.nStatut = 400;
    clHTTP.sCorps = R"({"error":"invalid_grant"})";
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    _CXErrorModule60 e;
    // Status 400 makes the call fail with 600001 although the body is readable JSON.
    EXPECT_FALSE(pcl->bRecupToken(L"C", L"https://appli.test/retour", &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600001u);
    ASSERT_NE(pcl->piGetToken(), nullptr);  // the answer's token is kept
    // Redirect texts that carry no code.
    for (const wchar_t* psz : {L"", L"GET /retour HTTP/1.1", L"no separators", L"/r?error=access_denied&code=C",
                               L"/r?code=", L"/r#state=1"}) {
        // A new error for each text, so a code left by an earlier one cannot satisfy the check. An
        // "error" parameter outweighs a code beside it, and an empty code counts as none.
        _CXErrorModule60 e2;
        EXPECT_FALSE(pcl->bProcessRedirectionHTTP(psz, L"", &e2)) << sVersUTF8(psz);
        EXPECT_EQ(e2.nGetUserErrorCode(), 600001u);
    }
    // Implicit flow: the token comes in the redirect.
    _CXErrorModule60 e3;
    // Parameters after '#' are read as well. The client still answers 400, so success shows that
    // the token came from the redirect and not from a request. No login address was made, so there
    // is no state to compare.
    EXPECT_TRUE(pcl->bProcessRedirectionHTTP(L"/r#access_token=IMP&token_type=mac", L"", &e3));
    IOAuth2Token* pt = pcl->piGetToken()->vpiGetOAuth2Token();
    EXPECT_EQ(sLarge(pt->vczGetAccessToken()), L"IMP");
    EXPECT_EQ(sLarge(pt->vczGetTokenType()), L"mac");
    pt->vRelease();
    // No answer at all.
    clHTTP.bRepond = false;
    _CXErrorModule60 e4;
    EXPECT_FALSE(pcl->bRecupToken(L"C", L"", &e4));
    EXPECT_TRUE(e4.bEstErreur());
    pcl->vRelease();
    p->vRelease();
}

TEST_F(IdentificationTest, SpecialProviders) {
    auto* p = pclParametres();
    // Two providers are recognised by the host in their address. The first makes the login address
    // carry client_secret; the second makes the token request identify the client in a Basic
    // header.
    p->vSetURLAuth((std::wstring(L"https://") + GGL_pszGetAdresse(EAdresseGGL::OAuthPaiement) +
                    L"/webapps/auth/protocol/openidconnect/v1/tokenservice").c_str());
    p->vSetURLToken((std::wstring(L"https://") + GGL_pszGetAdresse(EAdresseGGL::OAuthVehicule) + L"/oauth/token").c_str());
    CHTTPEssai clHTTP;
    clHTTP.sCorps = R"({"access_token":"AT"})";
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    const std::string q = sQueryPython(sLarge(pcl->sGetURLLogin()));
    EXPECT_NE(q.find("\nclient_secret=s3cr=t&+ #@\n"), std::string::npos) << q;
    _CXErrorModule60 e;
    ASSERT_TRUE(pcl->bRecupToken(L"C", L"", &e));
    ASSERT_EQ(clHTTP.requetes.size(), 1u);
    // Indexing the map yields an empty string when the header is absent, so the checks fail
    // cleanly instead of reading a missing entry.
    const std::wstring sAuth = clHTTP.requetes[0].entetes[L"Authorization"];
    std::string out;
    // The script drops the six characters of "Basic " and decodes the rest, which must be the id,
    // a colon and the secret in UTF-8. The final newline comes from print.
    ASSERT_TRUE(bPeerPythonEntree("import sys,base64\nprint(base64.b64decode(sys.stdin.read()[6:]).decode())", sVersUTF8(sAuth), out));
    EXPECT_EQ(out, "id client&+=é:s3cr=t&+ #@\n");
    EXPECT_EQ(sAuth.rfind(L"Basic ", 0), 0u);
    pcl->vRelease();
    p->vRelease();
}

// ---- Browser step ----

class CContexteEssai final : public IContextePageOAuth {
public:
    bool vbGetURLRedirection(int nGenre, CXYString<char>& s) override {
        nGenreVu = nGenre;
        s = "https://serveur.test/retour";
        return true;
    }
    bool vbEchangeNavigateur(const CXYString<char>& sAdresse, IVM*, const wchar_t* pszFonction, CXYString<char>& sReponse,
                             CXError*) override {
        // Recorded before the failure switch is looked at, so an empty sAdresseVue proves that the
        // exchange was never started.
        sAdresseVue = sAdresse.pszGet();
        sFonction = pszFonction;
        if (bEchec) return false;
        sReponse = sReponseDonnee.c_str();
        return true;
    }
    int nGenreVu = -1;
    std::string sAdresseVue;
    std::wstring sFonction;
    std::string sReponseDonnee = "GET /retour?code=C1&state=S HTTP/1.1";
    bool bEchec = false;
};

class CVMPage final : public IVM {
public:
    // The pointer travels as void* and the step casts it to IContextePageOAuth*. The base part
    // must therefore sit at the start of the object, as it does with this single base.
    void* piGetContextePage() override { return &clContexte; }
    CContexteEssai clContexte;
};

class CResultatEssai final : public IParamCallBackIdentification {
public:
    // Counts without ever deleting, because the holder lives on the test's stack.
    int vAddRef() override { return ++n; }
    int vRelease() override { return --n; }
    CTableauDelegues<STResultatConnexion&>& vrclGetDelegate_OnConnexion() override { return clDelegues; }
    STResultatConnexion& vrstGetResultat() override { return stResultat; }
    void vSetConnexion(IInterfGGLCnx* pi) override { piCnx = pi; }
    // Not called on success, so nErreur stays 0 unless the step failed.
    void vSetError(const CXError& cl) override { nErreur = cl.nGetUserErrorCode(); }
    void vInvoke() override { ++nAppels; }
    int n = 1;
    IInterfGGLCnx* piCnx = nullptr;
    unsigned nErreur = 0;
    int nAppels = 0;
    CTableauDelegues<STResultatConnexion&> clDelegues;
    STResultatConnexion stResultat;
};

TEST_F(IdentificationTest, DesktopRuntimeFailsAtOnce) {
    auto* p = pclParametres();
    CHTTPEssai clHTTP;
    CVMPage clVM;
    auto* pcl = new CInterfGGLOAuth2(&clVM, &clHTTP, p);
    _CXErrorModule60 e;
    // 101 is the function index that the web-server step turns into the name AuthIdentifie; the
    // desktop step ignores all its arguments except the error.
    EXPECT_FALSE(GGL_bAuthIdentifie(*pcl, &clVM, 0, 101, e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600055u);
    CResultatEssai clResultat;
    _CXErrorModule60 e2;
    GGL_AuthIdentifie_Asynchrone(pcl, &clVM, 0, 101, &clResultat, &e2);
    // The asynchronous form has already notified the holder when it returns, so the test checks
    // the result without waiting.
    EXPECT_EQ(clResultat.nAppels, 1);
    EXPECT_EQ(clResultat.nErreur, 600055u);
    // The holder gets the connection on a failure too, beside the error.
    EXPECT_EQ(clResultat.piCnx, pcl);
    // Neither the browser nor the network was reached.
    EXPECT_TRUE(clVM.clContexte.sAdresseVue.empty());
    EXPECT_TRUE(clHTTP.requetes.empty());
    pcl->vRelease();
    p->vRelease();
}

TEST_F(IdentificationTest, WebServerRuntimeThroughThePageContext) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    auto* p = pclParametres();
    CHTTPEssai clHTTP;
    clHTTP.sCorps = R"({"access_token":"AT"})";
    CVMPage clVM;
    auto* pcl = new CInterfGGLOAuth2(&clVM, &clHTTP, p);
    _CXErrorModule60 e;
    ASSERT_TRUE(GGL_bAuthIdentifie(*pcl, &clVM, 0, 101, e));
    const std::string& s = clVM.clContexte.sAdresseVue;
    const std::string sFin = "&redirect_uri=https://serveur.test/retour&state=[%STATE%]";
    // Guards the subtraction on the next line, which would wrap around to a huge position if the
    // address were shorter than the expected ending.
    ASSERT_GE(s.size(), sFin.size());
    EXPECT_EQ(s.substr(s.size() - sFin.size()), sFin);
    // "state=[%STATE%]" has 15 characters, so finding the first "state=" exactly there means the
    // address holds no other.
    EXPECT_EQ(s.find("state=", 0), s.size() - 15);  // no state of the client's own
    EXPECT_EQ(clVM.clContexte.sFonction, L"AuthIdentifie");
    ASSERT_EQ(clHTTP.requetes.size(), 1u);
    // The code comes from the context's scripted answer. Its "state=S" is accepted because the
    // client made no state of its own in this runtime.
    EXPECT_NE(clHTTP.requetes[0].sCorps.find("code=C1&"), std::string::npos);
    // The redirect address is percent-encoded in the form, whereas the address given to the page
    // context holds it as it is.
    EXPECT_NE(clHTTP.requetes[0].sCorps.find("redirect_uri=https%3A%2F%2Fserveur.test%2Fretour"), std::string::npos);
    // The exchange fails: the step fails without any request.
    clVM.clContexte.bEchec = true;
    // A second run on the same connection: the request count must stay at the 1 left by the
    // successful run above.
    CResultatEssai clResultat;
    _CXErrorModule60 e2;
    GGL_AuthIdentifie_Asynchrone(pcl, &clVM, 0, 101, &clResultat, &e2);
    EXPECT_EQ(clResultat.nAppels, 1);
    EXPECT_EQ(clHTTP.requetes.size(), 1u);
    ASSERT_NE(e2.pszGetDebugMessage(), nullptr);
    // Looks for a piece of the module's message text, which AjouteEchecEchange puts in front of
    // any other debug message.
    EXPECT_NE(std::wstring(e2.pszGetDebugMessage()).find(L"identit"), std::wstring::npos) << sVersUTF8(e2.pszGetDebugMessage());
    pcl->vRelease();
    p->vRelease();
}

// ---- OpenID identity ----

TEST_F(IdentificationTest, OpenIDIdentity) {
    COpenIDIdentiteMOSA cl;
    EXPECT_FALSE(cl.bValide());
    // Even an empty identity has a source with a type, the wide string set by the constructor.
    EXPECT_EQ(cl.clGet().vrclGetSource().nGetTypeCode(), ANYTYPE_KLDSTRW);
    cl.clGet().vSetEmail(L"a@b.test");
    EXPECT_TRUE(cl.bValide());
    CAuthTokenMOSA clToken(nullptr, CXYString<char>(R"({"access_token":"AT","id_token":"x.y.z"})"));
    COpenIDIdentiteMOSA cl2;
    // The token is valid and carries an id_token, yet the identity stays empty because the id
    // token is not decoded.
    EXPECT_FALSE(cl2.__bInit(&clToken, nullptr));
    // The copy replaces the content of cl2's identity, which makes it valid through the e-mail set
    // on cl.
    cl2.CopieObjet(cl);
    EXPECT_TRUE(cl2.bValide());
    // User information: a null "email" empties what an earlier member gave.
    CHTTPEssai clHTTP;
    clHTTP.sCorps = R"({"email":"x@y.test","given_name":"Ann","family_name":"Lee","email":null})";
    auto* p = pclParametres();
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    COpenIDIdentite* pi = new COpenIDIdentite;
    _CXErrorModule60 e;
    EXPECT_TRUE(pcl->bRecupIdentiteOAuth(L"AT", L"https://fournisseur.test/userinfo", pi, &e));
    EXPECT_EQ(sLarge(pi->vczGetPrenom()), L"Ann");
    EXPECT_EQ(sLarge(pi->vczGetEmail()), L"");
    EXPECT_EQ(clHTTP.requetes[0].entetes[L"Authorization"], L"Bearer AT");
    // An error status makes the call fail with 600001, even though the body is JSON that could be
    // read.
    clHTTP.nStatut = 401;
    clHTTP.sCorps = R"({"message":"expired"})";
    EXPECT_FALSE(pcl->bRecupIdentiteOAuth(L"AT", L"https://fournisseur.test/userinfo", pi, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600001u);
    pi->vRelease();
    pcl->vRelease();
    p->vRelease();
}

}  // namespace

namespace {

// The same settings given to python3-oauthlib: the authorisation address's
// parameters and the token form, compared as parsed lists.
TEST_F(IdentificationTest, SameAsOAuthlib) {
    auto* p = pclParametres();
    // The space separates two scope words, matching the list of two given to oauthlib; '+' and '='
    // belong to the second word and must be encoded.
    p->vSetScope(L"openid e+mail=x");
    CHTTPEssai clHTTP;
    clHTTP.sCorps = R"({"access_token":"AT"})";
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    const std::wstring sAdresse = sLarge(pcl->sGetURLLogin());
    // The state changes with each address, so it is passed to the script for oauthlib to build its
    // own address with the same one.
    const std::string sEtat = sVersUTF8(sLarge(pcl->sGetState()));
    _CXErrorModule60 e;
    ASSERT_TRUE(pcl->bRecupToken(L"c&o+d=e é", L"https://appli.test/retour?x=1&y= 2", &e));
    ASSERT_EQ(clHTTP.requetes.size(), 1u);
    // The script takes three lines from its input: address, form and state. Both sides are parsed
    // and sorted before the comparison, so the order of parameters and the choice between '+' and
    // %20 for a space do not matter. When the lists differ they are printed, and the failed
    // assertion shows them.
    const std::string prog =
        "import sys,urllib.parse\n"
        "from oauthlib.oauth2.rfc6749 import parameters as P\n"
        "adr,corps,etat=sys.stdin.read().split('\\n')\n"
        "cid='id client&+=\\u00e9'; sec='s3cr=t&+ #@'\n"
        "g=P.prepare_grant_uri('https://fournisseur.test/auth',cid,'code',scope=['openid','e+mail=x'],state=etat)\n"
        "a=sorted(urllib.parse.parse_qsl(urllib.parse.urlsplit(adr).query,keep_blank_values=True))\n"
        "b=sorted(urllib.parse.parse_qsl(urllib.parse.urlsplit(g).query,keep_blank_values=True))\n"
        "t=P.prepare_token_request('authorization_code',code='c&o+d=e \\u00e9',redirect_uri='https://appli.test/retour?x=1&y= 2',client_id=cid,client_secret=sec)\n"
        "c=sorted(urllib.parse.parse_qsl(corps,keep_blank_values=True))\n"
        "d=sorted(urllib.parse.parse_qsl(t,keep_blank_values=True))\n"
        "print('auth', a==b, 'token', c==d)\n"
        "if a!=b: print(a,b)\n"
        "if c!=d: print(c,d)\n";
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(prog, sVersUTF8(sAdresse) + "\n" + clHTTP.requetes[0].sCorps + "\n" + sEtat, out));
    EXPECT_EQ(out, "auth True token True\n");
    pcl->vRelease();
    p->vRelease();
}

}  // namespace

namespace {

// The identification functions: synchronous and asynchronous, in both
// runtimes; the procedure is called once.
TEST_F(IdentificationTest, AuthIdentifieFunctions) {
    auto* p = pclParametres();
    CHTTPEssai clHTTP;
    clHTTP.sCorps = R"({"access_token":"AT","refresh_token":"RT"})";
    CVMPage clVM;
    clVM.clContexte.sReponseDonnee = "GET /retour?code=C1 HTTP/1.1";
    {
        _CXErrorModule60 e;
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&clVM, p, &e, &clHTTP));
        // A failed identification still returns an object; the failure shows in its invalid token
        // and in the error.
        ASSERT_TRUE(cl);
        EXPECT_FALSE(cl->vbValide());
        EXPECT_EQ(e.nGetUserErrorCode(), 600055u);
        int nAppels = 0;
        // The procedure receives one reference on the token object and has to give it back, on a
        // failure as well as on a success.
        GGL_AuthIdentifieAsynchrone(&clVM, p, [&](bool b, CAuthTokenMOSA* pcl) {
            // Counted first, because a failed ASSERT inside the lambda leaves only the lambda and
            // the outer test goes on.
            ++nAppels;
            EXPECT_FALSE(b);
            ASSERT_NE(pcl, nullptr);
            EXPECT_FALSE(pcl->vbValide());
            if (pcl) pcl->vRelease();
        }, &e, &clHTTP);
        EXPECT_EQ(nAppels, 1);
    }
    // The runtime is looked up at each call, so changing the code in the middle of the test is
    // enough to switch steps.
    CInformationDLL::ms_nCodeProduitExecution = 30;
    {
        _CXErrorModule60 e;
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&clVM, p, &e, &clHTTP));
        EXPECT_TRUE(cl->vbValide());
        EXPECT_EQ(sLarge(cl->sGetValeur()), L"AT");
        int nAppels = 0;
        GGL_AuthIdentifieAsynchrone(&clVM, p, [&](bool b, CAuthTokenMOSA* pcl) {
            ++nAppels;
            EXPECT_TRUE(b);
            EXPECT_TRUE(pcl && pcl->vbValide());
            if (pcl) pcl->vRelease();
        }, &e, &clHTTP);
        EXPECT_EQ(nAppels, 1);
        // The provider answers 400 with an error.
        clHTTP.nStatut = 400;
        clHTTP.sCorps = R"({"error":"invalid_grant"})";
        // A separate error, so the 600001 can only come from this call.
        _CXErrorModule60 e2;
        PtrObjet<CAuthTokenMOSA> cl2(GGL_pclAuthIdentifie(&clVM, p, &e2, &clHTTP));
        EXPECT_FALSE(cl2->vbValide());
        EXPECT_EQ(e2.nGetUserErrorCode(), 600001u);
    }
    // Null settings also give an object with an invalid token, not a null pointer.
    PtrObjet<CAuthTokenMOSA> clO(GGL_pclAuthIdentifieOpenID(nullptr));
    EXPECT_FALSE(clO->vbValide());
    CAuthTokenMOSA clValide(nullptr, CXYString<char>(R"({"access_token":"AT"})"));
    // A valid token still gives an empty identity, for the same reason as in OpenIDIdentity.
    PtrObjet<COpenIDIdentiteMOSA> clI(GGL_pclOpenIDLitIdentite(&clValide, nullptr));
    EXPECT_FALSE(clI->bValide());
    p->vRelease();
}

}  // namespace

#include "host/testsupport/ServeurHTTPTest.h"

namespace {

// Renewal through the host's HTTP service against the loopback token
// endpoint: the form is POSTed and parsed there; with and without a new
// refresh token; an error status gives no token.
TEST_F(IdentificationTest, RenewalAgainstLoopbackProvider) {
    kvtest::CServeurHTTPTest serveur;
    // Guards the scripted answer and status, which the route reads and the test body changes
    // between requests.
    std::mutex mtx;
    std::string sReponse = R"({"access_token":"AT2","refresh_token":"RT2"})";
    int nStatut = 200;
    serveur.AjouteRouteCalculee("/token", [&](const kvtest::CRequeteHTTPTest& r) {
        std::lock_guard<std::mutex> v(mtx);
        kvtest::CReponseHTTPTest rep;
        // Any method but POST gets 405, so a renewal sent another way would fail.
        rep.nStatut = r.sMethode == "POST" ? nStatut : 405;
        rep.tabEntetes = {{"Content-Type", "application/json"}};
        rep.sCorps = sReponse;
        return rep;
    });
    auto* p = pclParametres();
    p->vSetURLToken(serveur.sAdresseW("/token").c_str());
    CAuthTokenMOSA cl(p, CXYString<char>(R"({"access_token":"AT","refresh_token":"R&T+1="})"));
    // One renewal: borrow the token's references, ask for a new token, give them back, then put
    // the new token in cl. The reference on the new token is released after the hand-over, so cl
    // must hold its own. False means that no new token came.
    auto renouvelle = [&]() {
        IAuthToken* pi = cl.vpiGetAuthToken();
        IOAuth2Token* pt = pi->vpiGetOAuth2Token();
        IAuthToken* piNouveau = pt ? pt->vpiRequestRefreshToken() : nullptr;
        if (pt) pt->vRelease();
        pi->vRelease();
        if (!piNouveau) return false;
        cl.vSetAuthTokenRefresh(piNouveau);
        piNouveau->vRelease();
        return true;
    };
    ASSERT_TRUE(renouvelle());
    EXPECT_EQ(sLarge(cl.sGetValeur()), L"AT2");
    auto reqs = serveur.Requetes();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].sMethode, "POST");
    // The renewal identifies the client in the form, like the exchange of a code.
    EXPECT_EQ(reqs[0].sEntete("Authorization"), "");
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys,urllib.parse\nfor k,v in urllib.parse.parse_qsl(sys.stdin.read()): print(k+'='+v)",
                                  reqs[0].sCorps, out));
    // Only these four fields are sent: a renewal has no code and no redirect_uri, and the '&', '+'
    // and '=' of the refresh token survive the encoding.
    EXPECT_EQ(out, "refresh_token=R&T+1=\nclient_id=id client&+=é\nclient_secret=s3cr=t&+ #@\ngrant_type=refresh_token\n");
    // No new refresh token: renewed once more, then no longer renewable.
    {
        std::lock_guard<std::mutex> v(mtx);
        sReponse = R"({"access_token":"AT3"})";
    }
    ASSERT_TRUE(renouvelle());
    EXPECT_EQ(sLarge(cl.sGetValeur()), L"AT3");
    // The AT3 answer brought no refresh token and the earlier RT2 is not kept, so this call gives
    // nothing and the server still counts two requests.
    EXPECT_FALSE(renouvelle());
    EXPECT_EQ(serveur.Requetes().size(), 2u);
    // An error status gives no token.
    CAuthTokenMOSA cl2(p, CXYString<char>(R"({"access_token":"AT","refresh_token":"R"})"));
    {
        std::lock_guard<std::mutex> v(mtx);
        nStatut = 400;
        sReponse = R"({"error":"invalid_grant"})";
    }
    // This renewal does reach the endpoint, unlike the one before; it gives null because of the
    // status 400.
    IAuthToken* pi = cl2.vpiGetAuthToken();
    IOAuth2Token* pt = pi->vpiGetOAuth2Token();
    EXPECT_EQ(pt->vpiRequestRefreshToken(), nullptr);
    pt->vRelease();
    pi->vRelease();
    p->vRelease();
}

}  // namespace

namespace {

// Percent-decoded "k=v" pairs of a query or form text.
using kvggl_essai::Paires;

// The web-server runtime's page context played against the loopback
// provider: the browser GETs the authorisation address through the host's
// HTTP service (which follows no redirect), reads the 302's Location and
// checks the state it put in the address came back.
class CContexteLoopback final : public IContextePageOAuth {
public:
    explicit CContexteLoopback(kvtest::CServeurHTTPTest& s) : m_serveur(s) {}
    // No route is needed for /retour: the redirect to it is read from the headers and never
    // followed.
    bool vbGetURLRedirection(int, CXYString<char>& s) override {
        s = m_serveur.sAdresse("/retour").c_str();
        return true;
    }
    bool vbEchangeNavigateur(const CXYString<char>& sAdresse, IVM*, const wchar_t*, CXYString<char>& sReponse,
                             CXError*) override {
        ++nEchanges;
        if (bEchec) return false;
        // The counter gives each exchange its own state: etat1, then etat2.
        const std::string sEtat = "etat" + std::to_string(nEchanges);
        std::string s = sAdresse.pszGet();
        const size_t n = s.find("[%STATE%]");
        if (n == std::string::npos) return false;
        // 9 is the length of the marker [%STATE%].
        s.replace(n, 9, sEtat);
        _CXErrorModule60 e;
        IHTTP* pi = CComposanteGGL::s_piQueryIHTTP(&e);
        if (!pi) return false;
        bool b = pi->bRequeteAdresse(sDepuisUTF8(s).c_str(), nullptr, 0, nullptr, nullptr, IHTTP::eMETHODE_GET, 0,
                                     nullptr, nullptr);
        CAny cl;
        std::string sEntetes;
        const char* psz = nullptr;
        // The header text is copied into sEntetes before the service is released below, so nothing
        // later depends on the service's memory.
        if (b && pi->bGetResultat(&cl, IHTTP::eRESULTAT_ENTETES) && cl.nGetPCASTR(&psz) <= 99 && psz) sEntetes = psz;
        pi->Release();
        const size_t l = sEntetes.find("Location: ");
        if (l == std::string::npos) return false;
        // "Location: " has 10 characters. The value runs from there to the end of its line, hence
        // the length of line end minus l minus 10.
        std::string sLoc = sEntetes.substr(l + 10, sEntetes.find("\r\n", l) - l - 10);
        const size_t q = sLoc.find('?');
        // An answer with another state, or with none, makes the exchange fail as it would in a
        // real page context.
        if (q == std::string::npos || Paires(sLoc.substr(q + 1))["state"] != sEtat) return false;
        const size_t c = sLoc.find("/retour");
        // Rebuilds the request head a browser would send to the redirect address. The code stays
        // percent-encoded in it, since decoding is the work of the code under test.
        sReponse = ("GET " + sLoc.substr(c) + " HTTP/1.1\r\nHost: x\r\n").c_str();
        return true;
    }
    int nEchanges = 0;
    bool bEchec = false;

private:
    kvtest::CServeurHTTPTest& m_serveur;
};

class CVMLoopback final : public IVM {
public:
    explicit CVMLoopback(kvtest::CServeurHTTPTest& s) : clContexte(s) {}
    void* piGetContextePage() override { return &clContexte; }
    CContexteLoopback clContexte;
};

// The loopback provider: the authorisation endpoint redirects with a code
// (or an error), the token endpoint checks the form it receives.
struct STFournisseur {
    std::mutex mtx;
    std::string sMode = "code";
    std::vector<std::map<std::string, std::string>> formes;
    void Installe(kvtest::CServeurHTTPTest& s) {
        s.AjouteRouteCalculee("/authorize", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            // Without a '?', find gives npos and adding 1 wraps to 0, so the whole target is
            // parsed.
            auto m = Paires(r.sCible.substr(r.sCible.find('?') + 1));
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            std::string sCible = m["redirect_uri"] + "?";
            // The encoded form of "c/0de&x". The token endpoint compares with the decoded text, so
            // a code decoded twice or sent without encoding is refused.
            sCible += sMode == "erreur" ? "error=access_denied" : "code=c%2F0de%26x";
            rep.tabEntetes = {{"Location", sCible + "&state=" + m["state"]}};
            return rep;
        });
        s.AjouteRouteCalculee("/token", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            auto m = Paires(r.sCorps);
            // Stored before any check, so refused requests count too and a test can tell "refused"
            // from "never sent".
            formes.push_back(m);
            kvtest::CReponseHTTPTest rep;
            if (sMode == "redirige") {
                // A redirect, which the token request does not follow.
                rep.nStatut = 302;
                rep.tabEntetes = {{"Location", "/token2"}};
                rep.sCorps = "moved";
                return rep;
            }
            rep.tabEntetes = {{"Content-Type", "application/json"}};
            // Every condition must hold for a token: POST, the grant type, the decoded code and
            // the secret with its special characters.
            if (r.sMethode == "POST" && m["grant_type"] == "authorization_code" && m["code"] == "c/0de&x" &&
                m["client_secret"] == "s3cr=t&+ #@" && sMode != "refus") {
                rep.sCorps = R"({"access_token":"AT-loop","refresh_token":"RT","expires_in":3600})";
            } else {
                rep.nStatut = 400;
                rep.sCorps = R"({"error":"invalid_grant"})";
            }
            return rep;
        });
    }
};

TEST_F(IdentificationTest, WholeIdentificationAgainstLoopbackProvider) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    kvtest::CServeurHTTPTest serveur;
    STFournisseur f;
    f.Installe(serveur);
    auto* p = pclParametres();
    p->vSetURLAuth(serveur.sAdresseW("/authorize").c_str());
    p->vSetURLToken(serveur.sAdresseW("/token").c_str());
    CVMLoopback vm(serveur);
    {
        _CXErrorModule60 e;
        // No HTTP client is passed, so the request goes through the module's own service to the
        // loopback server.
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&vm, p, &e));
        EXPECT_TRUE(cl->vbValide()) << e.nGetUserErrorCode();
        EXPECT_EQ(sLarge(cl->sGetValeur()), L"AT-loop");
        ASSERT_EQ(f.formes.size(), 1u);
        EXPECT_EQ(f.formes[0]["redirect_uri"], serveur.sAdresse("/retour"));
        EXPECT_EQ(f.formes[0]["client_id"], "id client&+=é");
    }
    {
        int nAppels = 0;
        bool bSucces = false;
        _CXErrorModule60 e;
        GGL_AuthIdentifieAsynchrone(&vm, p, [&](bool b, CAuthTokenMOSA* pcl) {
            ++nAppels;
            // The result is kept and checked after the call, next to the number of notifications.
            bSucces = b && pcl && pcl->vbValide();
            if (pcl) pcl->vRelease();
        }, &e);
        EXPECT_EQ(nAppels, 1);
        EXPECT_TRUE(bSucces);
    }
    // The three modes fail at different points: "erreur" in the redirect, before any token
    // request, "refus" with a 400 from the token endpoint, and "redirige" with a 302 there. All
    // must end in the same 600001.
    for (const char* pszMode : {"erreur", "refus", "redirige"}) {
        SCOPED_TRACE(pszMode);
        f.sMode = pszMode;
        _CXErrorModule60 e;
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&vm, p, &e));
        EXPECT_FALSE(cl->vbValide());
        EXPECT_EQ(e.nGetUserErrorCode(), 600001u);
    }
    // The browser step fails: no token request.
    f.sMode = "code";
    vm.clContexte.bEchec = true;
    // A snapshot, because the modes above have already added forms; the failing browser step must
    // add none.
    const size_t nFormes = f.formes.size();
    _CXErrorModule60 e;
    PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&vm, p, &e));
    EXPECT_FALSE(cl->vbValide());
    EXPECT_EQ(f.formes.size(), nFormes);
    p->vRelease();
}

}  // namespace

namespace {

// The language objects: counted module objects (family 5) whose copy goes
// through vCopie; the settings are shared with the tokens obtained.
TEST_F(IdentificationTest, LanguageObjects) {
    auto* pclA = new COAuth2ParametresMOSA;
    auto* pclB = new COAuth2ParametresMOSA;
    EXPECT_EQ(pclA->veGetFamille(), 5);
    pclA->clGet().vSetClientID(L"cid");
    pclA->clGet().vSetResponseType(L"token");
    pclB->vCopie(nullptr, nullptr, pclA);
    EXPECT_EQ(sLarge(pclB->clGet().vczGetClientID()), L"cid");
    // As with plain assignment, the copy leaves the response type out and B keeps "code".
    EXPECT_EQ(sLarge(pclB->clGet().vczGetResponseType()), L"code");
    IAuthParametres* piAuth = pclA;
    // The cast methods tell which kind of settings an IAuthParametres is: the object itself for
    // its own kind, null for the other.
    ASSERT_EQ(piAuth->vpiCastTo_IOAuth2ParamsMOSA(), pclA);
    EXPECT_EQ(piAuth->vpiCastTo_IOpenIDParamsMOSA(), nullptr);
    // A token made with the object's settings sees later changes.
    IOAuth2Parametres* pi = pclA->vpiGetOAuth2Parametres();
    auto* pclToken = new CAuthTokenMOSA(pi, CXYString<char>(R"({"access_token":"AT"})"));
    // The token holds its own reference on the settings, so the one from vpiGetOAuth2Parametres
    // can go back at once.
    pi->vRelease();
    pclA->clGet().vSetClientSecret(L"later");
    IAuthToken* piT = pclToken->vpiGetAuthToken();
    IOAuth2Token* piO = piT->vpiGetOAuth2Token();
    IOAuth2Parametres* piP = piO->vpiGetOAuth2Parametres();
    EXPECT_EQ(sLarge(piP->vczGetClientSecret()), L"later");
    piP->vRelease();
    piO->vRelease();
    piT->vRelease();
    // The copy of a token holds a clone.
    auto* pclCopie = new CAuthTokenMOSA;
    pclCopie->vCopie(nullptr, nullptr, pclToken);
    EXPECT_TRUE(pclCopie->vbValide());
    pclToken->SetValeur(L"X");
    EXPECT_EQ(sLarge(pclCopie->sGetValeur()), L"AT");
    pclToken->RAZObjet();
    // A reset empties the token inside the object; the object itself stays usable.
    EXPECT_FALSE(pclToken->vbValide());
    // Identity copies carry the source by value.
    auto* pclI = new COpenIDIdentiteMOSA;
    auto* pclJ = new COpenIDIdentiteMOSA;
    CAny clSource;
    clSource.SetPSTRX(L"s1");
    pclI->clGet().vSetSource(clSource);
    pclJ->vCopie(nullptr, nullptr, pclI);
    CAny clAutre;
    clAutre.SetPSTRX(L"s2");
    // Changing the copy's source must leave the original at "s1".
    pclJ->clGet().vSetSource(clAutre);
    const wchar_t* psz = nullptr;
    ASSERT_LE(pclI->clGet().vrclGetSource().nGetPCWSTR(&psz), 99);
    EXPECT_STREQ(psz, L"s1");
    // The element type is written out because the pointers have different types and could not be
    // deduced. A count of 0 after the release shows that every other reference taken in the test
    // was given back.
    for (CObjetComposante* p : std::initializer_list<CObjetComposante*>{pclA, pclB, pclToken, pclCopie, pclI, pclJ})
        EXPECT_EQ(p->vRelease(), 0);
}

}  // namespace

#include "connectors/entry/GglAuth.h"

namespace {

TEST(GglAuthIdentiteTest, OpenIDObjectsMadeThroughTheIdentityService) {
    auto* pi = new CGglAuth;
    IObjetComposante* piP = pi->vpiCreeOpenIDParamsMOSA();
    IObjetComposante* piI = pi->vpiCreeOpenIDIdentiteMOSA();
    ASSERT_NE(piP, nullptr);
    ASSERT_NE(piI, nullptr);
    EXPECT_NE(dynamic_cast<COpenIDParametresMOSA*>(piP), nullptr);
    // The service returns the general object interface, so the cast checks that the right class
    // was made before its own methods are used.
    auto* pclI = dynamic_cast<COpenIDIdentiteMOSA*>(piI);
    ASSERT_NE(pclI, nullptr);
    EXPECT_FALSE(pclI->bValide());
    // 0 means that the service handed over the only reference.
    EXPECT_EQ(piP->vRelease(), 0);
    EXPECT_EQ(piI->vRelease(), 0);
    pi->Release();
}

}  // namespace

namespace {

// An asynchronous identification that succeeds without a token (only the
// code was wanted) reports 600060 to the procedure.
TEST_F(IdentificationTest, AsynchronousSuccessWithoutToken) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    auto* p = pclParametres();
    CHTTPEssai clHTTP;
    CVMPage clVM;
    auto* pcl = new CInterfGGLOAuth2(&clVM, &clHTTP, p);
    // In this mode the connection stops once it has stored the code from the redirect, so the step
    // succeeds without a token request.
    pcl->vSetMode(IInterfGGLCnx::eMODE_CODE);
    int nAppels = 0;
    auto* pclResultat = new CParamCallBackIdentification_AuthIdentifie([&](bool b, CAuthTokenMOSA* pclToken) {
        ++nAppels;
        // The step itself succeeded, but without a token the procedure is told of a failure.
        EXPECT_FALSE(b);
        ASSERT_NE(pclToken, nullptr);
        EXPECT_FALSE(pclToken->vbValide());
        pclToken->vRelease();
    });
    _CXErrorModule60 e;
    GGL_AuthIdentifie_Asynchrone(pcl, &clVM, 0, 101, pclResultat, &e);
    EXPECT_EQ(nAppels, 1);
    // The code C1 comes from the page context's scripted answer and stays available on the
    // connection.
    EXPECT_EQ(sLarge(pcl->sGetCode()), L"C1");
    EXPECT_TRUE(clHTTP.requetes.empty());
    pclResultat->vRelease();
    pcl->vRelease();
    p->vRelease();
}

}  // namespace

#include "host/services/HostContextePage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace {

// The same road through the stand-in machine's own web-page context.
TEST_F(IdentificationTest, WholeIdentificationThroughTheHostPageContext) {
    kvtest::CServeurHTTPTest serveur;
    STFournisseur f;
    f.Installe(serveur);
    auto* p = pclParametres();
    p->vSetURLAuth(serveur.sAdresseW("/authorize").c_str());
    p->vSetURLToken(serveur.sAdresseW("/token").c_str());
    kvhost::CHostVM vm;
    // Desktop runtime: no page context, 600055 at once.
    {
        _CXErrorModule60 e;
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&vm, p, &e));
        EXPECT_FALSE(cl->vbValide());
        EXPECT_EQ(e.nGetUserErrorCode(), 600055u);
        EXPECT_TRUE(serveur.Requetes().empty());
    }
    // Two product codes change here: the host's setting and the module's static. TearDown restores
    // only the second, so the first is kept to be put back at the end.
    const int nAvant = kvhost::Settings().nCodeProduitExecution;
    kvhost::Settings().nCodeProduitExecution = 30;
    CInformationDLL::ms_nCodeProduitExecution = 30;
    // /authorize sends the browser back to this address, so the page context must know it before
    // the exchange.
    kvhost::ContextePage().SetAdresseRedirection(serveur.sAdresse("/retour"));
    {
        _CXErrorModule60 e;
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&vm, p, &e));
        EXPECT_TRUE(cl->vbValide()) << e.nGetUserErrorCode();
        EXPECT_EQ(sLarge(cl->sGetValeur()), L"AT-loop");
        const std::string s = kvhost::ContextePage().sDerniereAdresse();
        // The address last used no longer holds the marker, so the context replaced it with a
        // state of its own.
        EXPECT_EQ(s.find("[%STATE%]"), std::string::npos);
        EXPECT_NE(s.find("&redirect_uri=" + serveur.sAdresse("/retour") + "&state="), std::string::npos) << s;
    }
    {
        int nAppels = 0;
        _CXErrorModule60 e;
        GGL_AuthIdentifieAsynchrone(&vm, p, [&](bool b, CAuthTokenMOSA* pcl) {
            ++nAppels;
            EXPECT_TRUE(b && pcl && pcl->vbValide());
            if (pcl) pcl->vRelease();
        }, &e);
        EXPECT_EQ(nAppels, 1);
    }
    // The knob makes the exchange fail: message 10040, no token request.
    kvhost::ContextePage().SetEchec(true);
    const size_t nFormes = f.formes.size();
    {
        _CXErrorModule60 e;
        PtrObjet<CAuthTokenMOSA> cl(GGL_pclAuthIdentifie(&vm, p, &e));
        EXPECT_FALSE(cl->vbValide());
        EXPECT_NE(e.pszGetDebugMessage(), nullptr);
        EXPECT_EQ(f.formes.size(), nFormes);
    }
    kvhost::ContextePage().SetEchec(false);
    kvhost::Settings().nCodeProduitExecution = nAvant;
    p->vRelease();
}

}  // namespace

namespace {

// Failed exchanges name the provider's error, never a secret we hold or sent.
TEST_F(IdentificationTest, NoSecretInErrorTexts) {
    auto* p = pclParametres();
    CHTTPEssai clHTTP;
    clHTTP.nStatut = 400;
    clHTTP.sCorps = R"({"error":"invalid_client"})";
    auto* pcl = new CInterfGGLOAuth2(nullptr, &clHTTP, p);
    std::vector<std::wstring> textes;
    // Copies the three texts of an error, because each error object ends with its block while the
    // search for secrets comes last. Absent texts are skipped.
    auto collecte = [&](const CXError& e) {
        for (const wchar_t* psz : {e.pszGetUserMessage(), e.pszGetDebugMessage(), e.pszGetSystemErrorMessage()})
            if (psz) textes.emplace_back(psz);
    };
    {
        _CXErrorModule60 e;
        EXPECT_FALSE(pcl->bRecupToken(L"CODE-SECRET", L"https://appli.test/retour", &e));
        collecte(e);
        // Fatal, because the next line reads textes[0].
        ASSERT_FALSE(textes.empty());
        EXPECT_NE(textes[0].find(L"invalid_client"), std::wstring::npos) << sVersUTF8(textes[0]);
    }
    {
        // An answer that is not JSON leaves no provider error to name, so the message has to come
        // from another source; it must not quote the refresh token either.
        clHTTP.sCorps = "<html>not json</html>";
        _CXErrorModule60 e;
        EXPECT_FALSE(pcl->bRefreshToken(L"REFRESH-SECRET", L"", &e));
        collecte(e);
    }
    // Searches all the collected texts for the code, the refresh token and the start of the client
    // secret, so a shortened secret is found too.
    for (const auto& s : textes)
        for (const wchar_t* pszSecret : {L"CODE-SECRET", L"REFRESH-SECRET", L"s3cr=t"})
            EXPECT_EQ(s.find(pszSecret), std::wstring::npos) << sVersUTF8(s);
    pcl->vRelease();
    p->vRelease();
}

}  // namespace

namespace {

TEST(FonctionsNeutresTest, EmptyResults) {
    _CXErrorModule60 e;
    // The result is empty in all three calls; only the combination of true and 1 sets an error,
    // and a fatal one.
    EXPECT_TRUE(GGL_AuthLogin(false, 1, &e).bEstVide());
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_TRUE(GGL_AuthLogin(true, 2, &e).bEstVide());
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_TRUE(GGL_AuthLogin(true, 1, &e).bEstVide());
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    ASSERT_NE(e.pszGetUserMessage(), nullptr);
    // Taken before the call, so the date of the result must be equal or later; equality is allowed
    // because both may fall in the same clock tick.
    CDateTimeBase clAvant;
    clAvant.InitDateCourante();
    const STResultatToken st = GGL_AuthRecupereToken();
    EXPECT_TRUE(st.clToken.bEstVide());
    EXPECT_TRUE(st.clRefreshToken.bEstVide());
    EXPECT_GE(CDateTimeBase::nCompare(st.clDate, clAvant), 0);
    // Null and not an empty object, unlike the functions that identify.
    EXPECT_EQ(GGL_pclAuthRecupereIdentite(), nullptr);
}

}  // namespace

namespace {

// In the web-server runtime the client sends no state of its own, and the
// implicit flow asks for a form post.
TEST_F(IdentificationTest, WebServerRuntimeAddress) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    auto* p = pclParametres();
    p->vSetResponseType(L"token");
    // No virtual machine and no HTTP client are needed, since only the address is built.
    auto* pcl = new CInterfGGLOAuth2(nullptr, nullptr, p);
    EXPECT_EQ(sQueryPython(sLarge(pcl->sGetURLLogin())),
              "client_id=id client&+=é\nscope=openid email\nresponse_mode=form_post\nresponse_type=token\n");
    // With no state stored, the client has nothing to compare a redirect with; the page context
    // puts its own state in the address and checks it.
    EXPECT_TRUE(pcl->sGetState().bEstVide());
    pcl->vRelease();
    p->vRelease();
}

}  // namespace
