// The SOAP and conversion helpers against the host's HTTP service (a
// loopback server answers) and the stand-in virtual machine's built-in
// functions: the envelope as sent, a SOAP header added to it, the answer's
// bytes and fault, errors copied from the service, URL-encoding and the
// date-time conversions with a pinned time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/client/FctEntonnoir.h"
#include "xml/testing/FixtureServicesXML.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

class Entonnoir : public CFixtureServicesXML {
protected:
    void SetUp() override {
        CFixtureServicesXML::SetUp();
        m_piHTTP = kvhost::piCreeServiceHTTP();
        kvhost::EffaceJournalHTTP();
    }
    void TearDown() override {
        m_piHTTP->Release();
        CFixtureServicesXML::TearDown();
    }
    IHTTP* m_piHTTP = nullptr;
    kvtest::CServeurHTTPTest m_serveur;
};

const char kENVELOPPE_DEBUT[] =
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/1999/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/1999/XMLSchema\" ";

// The envelope reaches the server as UTF-8 with its header, the method
// element (a blank after the name even without attributes) and the body;
// an added SOAP header goes into the next call only.
TEST_F(Entonnoir, SoapCallSendsTheEnvelope) {
    m_serveur.AjouteRoute("/ws", "<r>\xc3\xa9t\xc3\xa9</r>");
    CXError err(&gstMyModuleInfo4);
    struct {
        const wchar_t* pszEntete;
        const wchar_t* pszAttributsEnveloppe;
        const wchar_t* pszAttributsMethode;
        std::string sAttendu;
    } const cas[] = {
        {L"", nullptr, nullptr,
         std::string(kENVELOPPE_DEBUT) + "><SOAP-ENV:Header></SOAP-ENV:Header><SOAP-ENV:Body><urn:login >"
                                         "<u>\xc3\xa9</u></urn:login></SOAP-ENV:Body></SOAP-ENV:Envelope>"},
        {L"<s>1</s>", L"a=\"1\"", L"xmlns:urn=\"urn:x\"",
         std::string(kENVELOPPE_DEBUT) + "a=\"1\"><SOAP-ENV:Header><s>1</s></SOAP-ENV:Header><SOAP-ENV:Body>"
                                         "<urn:login xmlns:urn=\"urn:x\"><u>\xc3\xa9</u></urn:login></SOAP-ENV:Body>"
                                         "</SOAP-ENV:Envelope>"},
    };
    for (const auto& c : cas) {
        m_serveur.EffaceRequetes();
        EXPECT_TRUE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, m_serveur.sAdresseW("/ws").c_str(), c.pszEntete,
                                                  "urn:login", L"<u>\u00e9</u>", c.pszAttributsEnveloppe,
                                                  c.pszAttributsMethode));
        ASSERT_EQ(m_serveur.Requetes().size(), 1u);
        const kvtest::CRequeteHTTPTest req = m_serveur.Requetes()[0];
        EXPECT_EQ(req.sMethode, "POST");
        EXPECT_EQ(req.sCorps, c.sAttendu);
        EXPECT_EQ(req.sEntete("Content-Type"), "text/xml; charset=utf-8");
        EXPECT_EQ(req.sEntete("SOAPAction"), "\"\"");
    }
    EXPECT_FALSE(err.bEstErreur());

    // The answer: its bytes (option 1) or its text.
    CAny clBrut, clTexte;
    ASSERT_TRUE(FctEntonnoir::bSoapDonneResultat(m_piHTTP, &err, clBrut, IHTTP::eSOAPRESULTAT_REPONSE, 1));
    ASSERT_EQ(clBrut.nGetTypeCode(), ANYTYPE_KLBIN);
    STManipAUB st{};
    clBrut.nGetManipAUB(&st);
    unsigned long n = 0;
    const unsigned char* p = st.pbyGetContenuUtile(n);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "<r>\xc3\xa9t\xc3\xa9</r>");
    ASSERT_TRUE(FctEntonnoir::bSoapDonneResultat(m_piHTTP, &err, clTexte, IHTTP::eSOAPRESULTAT_REPONSE, 0));
    clTexte.nGetManipAUB(&st);
    EXPECT_STREQ(st.pszGetStringW(), L"<r>\u00e9t\u00e9</r>");

    // A header for the next call: the value's text, escaped, in its namespace.
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(L"a<b");
    EXPECT_TRUE(FctEntonnoir::bSoapAjouteEntete(m_piHTTP, &err, L"Jeton", clValeur, L"urn:j", 1));
    CAny clSansType;
    EXPECT_FALSE(FctEntonnoir::bSoapAjouteEntete(m_piHTTP, &err, L"Vide", clSansType, nullptr, 0));
    EXPECT_FALSE(FctEntonnoir::bSoapAjouteEntete(m_piHTTP, &err, L"", clValeur, nullptr, 0));
    for (const char* pszAttendu : {"<SOAP-ENV:Header><Jeton xmlns=\"urn:j\">a&lt;b</Jeton><s/></SOAP-ENV:Header>",
                                   "<SOAP-ENV:Header><s/></SOAP-ENV:Header>"}) {
        m_serveur.EffaceRequetes();
        EXPECT_TRUE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, m_serveur.sAdresseW("/ws").c_str(), L"<s/>", "m",
                                                  L"", nullptr, nullptr));
        ASSERT_EQ(m_serveur.Requetes().size(), 1u);
        EXPECT_NE(m_serveur.Requetes()[0].sCorps.find(pszAttendu), std::string::npos) << m_serveur.Requetes()[0].sCorps;
    }
    ASSERT_EQ(kvhost::JournalHTTP().tabEntetesSoap.size(), 1u);
    EXPECT_EQ(kvhost::JournalHTTP().tabEntetesSoap[0].nOption, 1);
    EXPECT_FALSE(err.bEstErreur());

    // No address or no method: false, nothing sent, no error.
    m_serveur.EffaceRequetes();
    EXPECT_FALSE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, L"", L"", "m", L"", nullptr, nullptr));
    EXPECT_FALSE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, m_serveur.sAdresseW("/ws").c_str(), L"", "", L"",
                                               nullptr, nullptr));
    EXPECT_FALSE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, m_serveur.sAdresseW("/ws").c_str(), L"", nullptr, L"",
                                               nullptr, nullptr));
    EXPECT_TRUE(m_serveur.Requetes().empty());
    EXPECT_FALSE(err.bEstErreur());
}

// Faults of SOAP 1.1 and 1.2 read by kind; the service's errors (an address
// it refuses, an answer without fault) are copied into the caller's.
TEST_F(Entonnoir, FaultDetailsAndServiceErrors) {
    struct {
        const char* pszReponse;
        const wchar_t* pszCode;
        const wchar_t* pszTexte;
    } const cas[] = {
        {"<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault>"
         "<faultcode>e:Client</faultcode><faultstring>Non &amp; non</faultstring><detail><d>1</d></detail>"
         "</e:Fault></e:Body></e:Envelope>",
         L"e:Client", L"Non & non"},
        {"<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault>"
         "<e:Code><e:Value>e:Sender</e:Value></e:Code><e:Reason><e:Text xml:lang=\"fr\">\xc3\x89" "chec</e:Text>"
         "</e:Reason><e:Detail><d>1</d></e:Detail></e:Fault></e:Body></e:Envelope>",
         L"e:Sender", L"\u00c9chec"},
    };
    CXError err(&gstMyModuleInfo4);
    for (const auto& c : cas) {
        m_serveur.AjouteRoute("/f", c.pszReponse, 500);
        ASSERT_TRUE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, m_serveur.sAdresseW("/f").c_str(), L"", "m", L"",
                                                  nullptr, nullptr));
        CTString sCode, sTexte, sDetail;
        EXPECT_TRUE(FctEntonnoir::bSoapErreur(m_piHTTP, &err, IHTTP::eSOAPERREUR_CODE, sCode));
        EXPECT_TRUE(FctEntonnoir::bSoapErreur(m_piHTTP, &err, IHTTP::eSOAPERREUR_TEXTE, sTexte));
        EXPECT_TRUE(FctEntonnoir::bSoapErreur(m_piHTTP, &err, IHTTP::eSOAPERREUR_DETAIL, sDetail));
        EXPECT_STREQ(sCode.pszGet(), c.pszCode);
        EXPECT_STREQ(sTexte.pszGet(), c.pszTexte);
        EXPECT_STREQ(sDetail.pszGet(), L"<d>1</d>");
        CAny clStatut;
        ASSERT_TRUE(FctEntonnoir::bSoapDonneResultat(m_piHTTP, &err, clStatut, IHTTP::eSOAPRESULTAT_STATUT, 0));
        int nStatut = 0;
        clStatut.nGetI4(&nStatut);
        EXPECT_EQ(nStatut, 500);
    }
    EXPECT_FALSE(err.bEstErreur());

    // No fault in the answer: false, the service's error copied, the text
    // left as it was.
    m_serveur.AjouteRoute("/ok", "<ok/>");
    ASSERT_TRUE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, m_serveur.sAdresseW("/ok").c_str(), L"", "m", L"",
                                              nullptr, nullptr));
    CTString sTexte;
    sTexte.Set(L"avant");
    EXPECT_FALSE(FctEntonnoir::bSoapErreur(m_piHTTP, &err, IHTTP::eSOAPERREUR_TEXTE, sTexte));
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_HTTP_SANS_FAUTE));
    EXPECT_STREQ(sTexte.pszGet(), L"avant");

    // An address the service refuses.
    err.RAZ();
    EXPECT_FALSE(FctEntonnoir::bSoapExecuteXML(m_piHTTP, &err, L"http://example.com/ws", L"", "m", L"", nullptr,
                                               nullptr));
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_HTTP_ADRESSE_REFUSEE));
}

// URL-encoding through built-in 297: the text's UTF-8 bytes, unreserved
// characters kept (expected values from python3's urllib.parse.quote with
// no safe character).
TEST_F(Entonnoir, UrlEncodeThroughTheVirtualMachine) {
    kvhost::CHostVM vm;
    CXError err(&gstMyModuleInfo4);
    struct {
        const wchar_t* psz;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {L"a b", L"a%20b"},
        {L"\u00e9", L"%C3%A9"},
        {L"\u0101/?&=+", L"%C4%81%2F%3F%26%3D%2B"},
        {L"AZaz09-_.~", L"AZaz09-_.~"},
        {L"\U0001F600", L"%F0%9F%98%80"},
    };
    for (const auto& c : cas) {
        CXYString<wchar_t> sEncode;
        EXPECT_TRUE(FctEntonnoir::bUrlEncode(&vm, &err, CXYString<wchar_t>(c.psz), &sEncode));
        EXPECT_STREQ(sEncode.pszGet(), c.pszAttendu);
    }
    EXPECT_EQ(vm.nGetNbParametre(), 0);
    // An empty text: false, the output untouched, nothing asked.
    vm.EffaceJournal();
    CXYString<wchar_t> sSortie(L"avant");
    EXPECT_FALSE(FctEntonnoir::bUrlEncode(&vm, &err, CXYString<wchar_t>(L""), &sSortie));
    EXPECT_STREQ(sSortie.pszGet(), L"avant");
    EXPECT_TRUE(vm.Journal().empty());
    EXPECT_FALSE(err.bEstErreur());
}

// Date-times through built-ins 334 and 335 with a time zone of +1 hour in
// winter and +2 in summer; a failing built-in leaves the value and reports
// the virtual machine's error.
TEST_F(Entonnoir, DateTimeConversionsThroughTheVirtualMachine) {
    const char* pszTZ = std::getenv("TZ");
    const std::string sTZAvant = pszTZ ? pszTZ : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    kvhost::CHostVM vm;
    CXError err(&gstMyModuleInfo4);
    const auto dt = [](unsigned a, unsigned m, unsigned j, unsigned h, unsigned mi, unsigned ms) {
        CDateTime d;
        d.bSetPartieDateValide(a, m, j);
        d.bSetPartieHeureValide(h, mi, 0, ms);
        return d;
    };
    struct {
        CDateTime utc, locale;
    } const cas[] = {
        {dt(2026, 1, 15, 12, 30, 250), dt(2026, 1, 15, 13, 30, 250)},
        {dt(2026, 7, 1, 23, 0, 0), dt(2026, 7, 2, 1, 0, 0)},
        {dt(2026, 12, 31, 23, 59, 999), dt(2027, 1, 1, 0, 59, 999)},
    };
    for (const auto& c : cas) {
        CDateTime d = c.utc;
        EXPECT_TRUE(FctEntonnoir::bDateHeureUTCVersLocale(&vm, &err, &d));
        EXPECT_EQ(CDateTimeBase::nCompare(d, c.locale), 0) << d.VersChaine().pszGet();
        EXPECT_TRUE(FctEntonnoir::bDateHeureLocaleVersUTC(&vm, &err, &d));
        EXPECT_EQ(CDateTimeBase::nCompare(d, c.utc), 0) << d.VersChaine().pszGet();
    }
    EXPECT_FALSE(err.bEstErreur());

    // The built-ins refuse a text that is not a valid 17-digit date-time
    // (raw slots 149, 328, 67).
    IVM* pi = &vm;
    for (const wchar_t* psz : {L"", L"2026011512302", L"20261315123000000", L"20260230120000000",
                               L"20260115246000000", L"2026-01-15T12:30", L"2026011512300000x"}) {
        for (int nFonction : {334, 335}) {
            CAny cl;
            err.RAZ();
            kvabitest::AppelSlot<int>(pi, 149, psz);
            kvabitest::AppelSlot<int>(pi, 328, &cl);
            EXPECT_EQ(kvabitest::AppelSlot<int>(pi, 67, 8, nFonction, 0, 1, &err), 0) << nFonction;
            EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_FONCTION_ECHEC));
        }
    }
    err.RAZ();

    vm.EnregistreFonction(8, 334, [](const std::vector<std::wstring>&, CAny*) { return 0; });
    CDateTime d = cas[0].utc;
    EXPECT_FALSE(FctEntonnoir::bDateHeureUTCVersLocale(&vm, &err, &d));
    EXPECT_EQ(CDateTimeBase::nCompare(d, cas[0].utc), 0);
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_FONCTION_ECHEC));

    // A built-in that runs but gives no text back changes nothing either.
    vm.EnregistreFonction(8, 335, [](const std::vector<std::wstring>&, CAny*) { return 1; });
    err.RAZ();
    EXPECT_FALSE(FctEntonnoir::bDateHeureLocaleVersUTC(&vm, &err, &d));
    EXPECT_EQ(CDateTimeBase::nCompare(d, cas[0].utc), 0);

    if (pszTZ) setenv("TZ", sTZAvant.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
