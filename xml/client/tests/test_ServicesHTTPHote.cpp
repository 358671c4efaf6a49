// The host's HTTP stand-in as the web-service client uses it, through raw
// slot positions: the request described by a record (slot 26) and the
// "InterfaceCOM" service that reads answers' header blocks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "base/strings/kldstr.h"
#include "base/values/ParametresHTTPRequete.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostHTTPRequete.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/testing/FixtureServicesXML.h"

namespace {

template <typename R, typename... A>
R SlotHTTP(void* pi, int n, A... a) {
    void** vt = *static_cast<void***>(pi);
    return reinterpret_cast<R (*)(void*, A...)>(vt[n])(pi, a...);
}

class HostHTTP : public CFixtureServicesXML {};

}  // namespace

namespace {

// The record of slot 26 reaches the server: method, body, content type,
// header lines in order (a repeated name twice), credentials; the time-out
// of slot 22 is recorded.
TEST_F(HostHTTP, RequestDescribedByARecord) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/ws", "<ok/>");
    void* pi = kvhost::LibShop()->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, nullptr);
    ASSERT_NE(pi, nullptr);
    kvhost::EffaceJournalHTTP();
    SlotHTTP<void, int>(pi, 22, 1500);
    struct CEntetes final : IEntetesHTTP {
        std::vector<std::pair<std::wstring, std::wstring>> tab{{L"SOAPAction", L"\"a\""}, {L"SOAPAction", L"\"b\""}};
        int vAddRef() override { return 2; }
        int vRelease() override { return 1; }
        uint32_t dwGetVersionIEnteteHTTP() const override { return 2; }
        void vSetEntete(const wchar_t*, const wchar_t*) override {}
        const wchar_t* vpszGetEntete(const wchar_t*, const wchar_t* p) const override { return p; }
        bool vbParcoursEntetes(unsigned* pn, CXYString<wchar_t>* pv, CXYString<wchar_t>* pnom) const override {
            if (*pn >= tab.size()) return false;
            *pv = tab[*pn].second.c_str();
            if (pnom) *pnom = tab[*pn].first.c_str();
            ++*pn;
            return true;
        }
        bool vbEntetePresente(const wchar_t*) override { return false; }
        void vSupprimeEntete(const wchar_t*) override {}
        void vCopieEntetes(const IEntetesHTTP&) override {}
        void vSupprimeTout() override {}
    } entetes;
    CParametresHTTPRequete r;
    r.m_sAdresse = serveur.sAdresseW("/ws");
    r.m_clCorps = CKLBIN(reinterpret_cast<const unsigned char*>("<e/>"), 4);
    r.m_sTypeContenu = L"text/xml; charset=utf-8";
    r.m_sUtilisateur = L"moi";
    r.m_sMotDePasse = L"secret";
    r.m_nMethode = 2;
    r.SetEntetes(&entetes);
    EXPECT_EQ((SlotHTTP<int, CParametresHTTPRequete*, int, IVM*>(pi, 26, &r, 0, nullptr)), 1);
    SlotHTTP<void>(pi, 6);
    ASSERT_EQ(serveur.Requetes().size(), 1u);
    const auto req = serveur.Requetes()[0];
    EXPECT_EQ(req.sMethode, "POST");
    EXPECT_EQ(req.sCorps, "<e/>");
    EXPECT_EQ(req.sEntete("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(req.sEntete("Authorization"), "Basic bW9pOnNlY3JldA==");
    std::vector<std::string> actions;
    for (const auto& e : req.tabEntetes)
        if (e.first == "SOAPAction") actions.push_back(e.second);
    EXPECT_EQ(actions, (std::vector<std::string>{"\"a\"", "\"b\""}));
    EXPECT_EQ(kvhost::JournalHTTP().tabTimeOut, std::vector<int>{1500});
}

// "InterfaceCOM": a header block read into an answer (slot 9) whose header
// set (slot 3) keeps the block's order.
TEST_F(HostHTTP, InterfaceCOMReadsHeaderBlocks) {
    void* pi = kvhost::LibShop()->pQueryProxy(1012, 10, L"InterfaceCOM", nullptr);
    ASSERT_NE(pi, nullptr);
    const std::string s = "HTTP/1.1 200 OK\r\nX-A: 1\r\nx-a:2\r\n\r\n";
    void* piReponse = SlotHTTP<void*, const char*, int>(pi, 9, s.data(), static_cast<int>(s.size()));
    ASSERT_NE(piReponse, nullptr);
    void* piEntetes = SlotHTTP<void*>(piReponse, 3);
    ASSERT_NE(piEntetes, nullptr);
    std::vector<std::wstring> lus;
    unsigned n = 0;
    CXYString<wchar_t> sNom, sValeur;
    while (SlotHTTP<bool, unsigned*, CXYString<wchar_t>*, CXYString<wchar_t>*>(piEntetes, 5, &n, &sValeur, &sNom))
        lus.push_back(std::wstring(sNom.pszGet()) + L"=" + sValeur.pszGet());
    EXPECT_EQ(lus, (std::vector<std::wstring>{L"X-A=1", L"x-a=2"}));
    SlotHTTP<int>(piEntetes, 1);
    SlotHTTP<int>(piReponse, 1);
    SlotHTTP<int>(pi, 1);
}

}  // namespace

namespace {

// The SOAP operations by slot: a header (14) goes into the envelope of the
// next call (10), whose answer (12) and fault (13) are read back.
TEST_F(HostHTTP, SoapOperationsBySlot) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/ws", "<e:Envelope xmlns:e=\"x\"><e:Body><e:Fault><faultcode>c</faultcode>"
                               "<faultstring>s</faultstring></e:Fault></e:Body></e:Envelope>", 500);
    void* pi = kvhost::LibShop()->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, const wchar_t*, const wchar_t*, int>(pi, 14, L"H", L"v", L"", 0)), 1);
    const std::string sEnveloppe = "<S:Envelope xmlns:S=\"x\"><S:Body/></S:Envelope>";
    CAny clEnveloppe;
    clEnveloppe.__SetType(ANYTYPE_KLDSTRA);
    clEnveloppe.SetValue(sEnveloppe.c_str(), static_cast<TAILLEANY>(sEnveloppe.size()));
    const std::wstring sAdresse = serveur.sAdresseW("/ws");
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, const CAny*, const wchar_t*>(pi, 10, sAdresse.c_str(), &clEnveloppe,
                                                                           L"urn:a")),
              1);
    ASSERT_EQ(serveur.Requetes().size(), 1u);
    EXPECT_EQ(serveur.Requetes()[0].sCorps,
              "<S:Envelope xmlns:S=\"x\"><S:Header><H>v</H></S:Header><S:Body/></S:Envelope>");
    EXPECT_EQ(serveur.Requetes()[0].sEntete("SOAPAction"), "\"urn:a\"");
    CAny clStatut, clTexte;
    EXPECT_EQ((SlotHTTP<int, CAny*, int, int>(pi, 12, &clStatut, 2, 0)), 1);
    int n = 0;
    clStatut.nGetI4(&n);
    EXPECT_EQ(n, 500);
    EXPECT_EQ((SlotHTTP<int, int, CAny*>(pi, 13, 2, &clTexte)), 1);
    STManipAUB st{};
    clTexte.nGetManipAUB(&st);
    EXPECT_STREQ(st.pszGetStringW(), L"s");
    // An unknown kind: false with the service's error.
    EXPECT_EQ((SlotHTTP<int, int, CAny*>(pi, 13, 9, &clTexte)), 0);
    auto* pclErreur = SlotHTTP<CXError*>(pi, 7);
    ASSERT_NE(pclErreur, nullptr);
    EXPECT_EQ(pclErreur->nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_HTTP_SANS_FAUTE));
    SlotHTTP<void>(pi, 6);
}

}  // namespace

namespace {

// The HTTP request object by slot: made by the virtual machine (IVM slot
// 207) on its type, its request interface at slot 23 of the object, then
// filled (8), given a time-out (9) and errors to ignore (10).
TEST_F(HostHTTP, HttpRequestObjectBySlot) {
    kvhost::CHostVM vm;
    void* piObjet = SlotHTTP<void*, void*, CXError*>(static_cast<IVM*>(&vm), 207, kvhost::TypeHTTPRequete(), nullptr);
    ASSERT_NE(piObjet, nullptr);
    void* piRequete = SlotHTTP<void*>(piObjet, 23);
    ASSERT_NE(piRequete, nullptr);
    CParametresHTTPRequete r;
    r.m_sAdresse = L"http://127.0.0.1:1/ws";
    r.m_clCorps = CKLBIN(reinterpret_cast<const unsigned char*>("<e/>"), 4);
    r.m_nMethode = 2;
    SlotHTTP<void, const CParametresHTTPRequete*>(piRequete, 8, &r);
    SlotHTTP<void, int>(piRequete, 9, 1500);
    SlotHTTP<void, int>(piRequete, 10, 3);
    const kvhost::CHTTPRequeteRecue& st = kvhost::CHostHTTPRequete::s_pDepuis(piObjet)->stRecue();
    EXPECT_EQ(st.nRemplissages, 1);
    EXPECT_EQ(st.sAdresse, L"http://127.0.0.1:1/ws");
    EXPECT_EQ(st.sCorps, "<e/>");
    EXPECT_EQ(st.nMethode, 2u);
    EXPECT_EQ(st.nTimeOut, 1500);
    EXPECT_EQ(st.nIgnoreErreur, 3);
    // The reserved slots do nothing.
    for (int n = 0; n < 8; ++n) SlotHTTP<void>(piRequete, n);
    EXPECT_EQ(st.nRemplissages, 1);
    EXPECT_EQ(SlotHTTP<int>(piObjet, 1), 0);  // vRelease: the last reference
}

}  // namespace
