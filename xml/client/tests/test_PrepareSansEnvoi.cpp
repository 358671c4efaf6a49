// SOAPPrepare and SOAPVersHTTP through their language stubs, as the virtual
// machine calls them (the procedure-call form: the procedure reference,
// then the call's own arguments read back through IVM slot 211): the bytes
// equal the request that the client sends for the same call, the host's
// HTTP request object receives the same request with the client's settings,
// and a reference without address, service or operation gives 40105-40107.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/IHTTPRequete.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTPRequete.h"
#include "host/services/HostVM.h"
#include "xml/client/ClientWS.h"
#include "xml/client/RequeteWS.h"
#include "xml/client/tests/OutilsClientWS.h"
#include "xml/composante/ComposanteXML.h"

extern "C" int KLL_SOAPPrepare_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
extern "C" int KLL_SOAPVersHTTP_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);

namespace preparessai {

// An rpc operation "Date" with one date part, on two SOAP ports.
const char kWSDL[] = R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:tns="urn:client" targetNamespace="urn:client">
  <message name="Jour"><part name="d" type="xsd:date"/></message>
  <message name="Vide"/>
  <portType name="PT">
    <operation name="Date"><input message="tns:Jour"/><output message="tns:Vide"/></operation>
  </portType>
  <binding name="B" type="tns:PT">
    <soap:binding transport="http://schemas.xmlsoap.org/soap/http" style="rpc"/>
    <operation name="Date"><soap:operation soapAction="urn:client#Date"/>
      <input><soap:body use="literal" namespace="urn:client"/></input>
      <output><soap:body use="literal" namespace="urn:client"/></output></operation>
  </binding>
  <service name="Soap">
    <port name="Premier" binding="tns:B"><soap:address location="http://127.0.0.1:1/premier"/></port>
  </service>
  <service name="Autre">
    <port name="Autre" binding="tns:B"><soap:address location="http://127.0.0.1:1/autre"/></port>
  </service>
</definitions>)";

constexpr uint32_t kAPPEL = 41;

using clientessai::CAppel;

CAny Texte(const wchar_t* psz) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    a.SetValueFromUNICODE(psz);
    return a;
}

class PrepareSansEnvoi : public clientessai::CFixtureClient {
protected:
    void SetUp() override {
        clientessai::CFixtureClient::SetUp();
        EcritDescription(kWSDL);
        m_pTypeAvant = IHTTPRequete::ms_piType;
        IHTTPRequete::ms_piType = kvhost::TypeHTTPRequete();
        m_appel.piVM = &m_vm;
        m_appel.nSlotResultat = kAPPEL;
        m_pAncien = m_module.ChangeContexteAppel(&m_appel);
    }
    void TearDown() override {
        m_module.ChangeContexteAppel(m_pAncien);
        m_vm.SetArguments(kAPPEL, {});  // the values they hold
        IHTTPRequete::ms_piType = m_pTypeAvant;
        // The global clients go with their description (removed by the
        // fixture), held by the manager's cache.
        clientessai::CFixtureClient::TearDown();
    }
    // The call's arguments after the procedure reference.
    void Arguments(std::vector<CAny> valeurs) {
        std::vector<kvhost::PFNHostArgument> tab{[](CAny*) { return 0; }};  // the reference is never read again
        for (const CAny& v : valeurs)
            tab.push_back([v](CAny* p) {
                *p = v;
                return 1;
            });
        m_appel.nValeur = static_cast<uint32_t>(tab.size());
        m_vm.SetArguments(kAPPEL, tab);
    }
    std::string Prepare(const std::wstring& sProcedure) {
        const wchar_t* psz = sProcedure.c_str();
        void* apArgs[] = {&psz};
        KLL_SOAPPrepare_0(&m_appel, &m_module, apArgs);
        kvhost::CHostResultat r;
        EXPECT_TRUE(m_vm.bPrendResultat(kAPPEL, r));
        EXPECT_EQ(r.nCode, 28);
        return r.sOctets;
    }
    // The request object handed back (its reference is the caller's).
    IObjetComposante* VersHTTP(const std::wstring& sProcedure) {
        const wchar_t* psz = sProcedure.c_str();
        void* apArgs[] = {&psz};
        KLL_SOAPVersHTTP_0(&m_appel, &m_module, apArgs);
        kvhost::CHostResultat r;
        EXPECT_TRUE(m_vm.bPrendResultat(kAPPEL, r));
        EXPECT_EQ(r.nCode, 111 | (11 << 16));
        return static_cast<IObjetComposante*>(r.pObjet);
    }
    std::wstring Procedure(const wchar_t* pszService, const wchar_t* pszOperation) const {
        return m_sNom + L"\t" + pszService + L"\t" + pszOperation;
    }
    CXError& Erreur() { return *m_module.pclGetError(); }

    void* m_pTypeAvant = nullptr;
    kvhost::CHostVM m_vm;
    STKLAppel m_appel{};
    STKLAppel* m_pAncien = nullptr;
    CComposanteXML m_module;
};

// The prepared bytes are the very request the description's global client
// sends for the same call; nothing is sent while preparing.
TEST_F(PrepareSansEnvoi, PreparedBytesAreTheRequestSent) {
    Arguments({Texte(L"2026-12-17")});
    const std::string sPrepare = Prepare(Procedure(L"Soap", L"Date"));
    EXPECT_FALSE(Erreur().bEstErreur()) << Erreur().nGetUserErrorCode();
    EXPECT_TRUE(m_serveur.Requetes().empty());
    ASSERT_FALSE(sPrepare.empty());
    EXPECT_NE(sPrepare.find(">2026-12-17<"), std::string::npos);

    CXError err(&gstMyModuleInfo4);
    CClientWS* pcl = CClientWS::s_pclAlloueClient(m_sNom.c_str(), L"Soap", 1, nullptr, &err);
    ASSERT_TRUE(pcl);
    pcl->SetAdresse(m_serveur.sAdresseW("/ws").c_str());
    m_serveur.AjouteRoute("/ws", clientessai::sEnveloppe(clientessai::kNS11, "<r:DateResponse xmlns:r=\"urn:client\"/>"));
    CAppel appel;
    appel.valeurs.push_back(Texte(L"2026-12-17"));
    pcl->vAppelleProcedure(L"Date", &appel, nullptr, &err);
    EXPECT_FALSE(err.bEstErreur()) << err.nGetUserErrorCode();
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    EXPECT_EQ(m_serveur.Requetes()[0].sCorps, sPrepare);

    // A parameter of the wrong type: the client's error, empty bytes.
    Arguments({Texte(L"pas une date")});
    EXPECT_TRUE(Prepare(Procedure(L"Soap", L"Date")).empty());
    EXPECT_EQ(Erreur().nGetUserErrorCode(), 40047u);
    pcl->vRelease();
}

// The host's request object receives the request of the call with the
// global client's settings and a leading wsRequête's headers and time-out.
TEST_F(PrepareSansEnvoi, HttpRequestObjectIsFilled) {
    CXError err(&gstMyModuleInfo4);
    CClientWS* pcl = CClientWS::s_pclAlloueClient(m_sNom.c_str(), L"Soap", 1, nullptr, &err);
    ASSERT_TRUE(pcl);
    pcl->SetUtilisateur(L"moi");
    pcl->SetMotDePasse(L"secret");
    pcl->SetIgnoreErreur(7);
    ASSERT_TRUE(pcl->bSetMethodeHTTP(3, &err));
    CRequeteWS* pclRequete = CRequeteWS::s_pclCreeObjet();
    pclRequete->SetEntete(L"X-Trace", L"42");
    ASSERT_TRUE(pclRequete->bSetTimeOut(2500, &err));
    CAny clRequete;
    clRequete.__SetType(ANYTYPE_KLMOSA);
    clRequete.SetValue(static_cast<const void*>(pclRequete->pGetIObjetBase()));

    Arguments({Texte(L"2026-12-17")});
    const std::string sPrepare = Prepare(Procedure(L"Soap", L"Date"));
    Arguments({clRequete, Texte(L"2026-12-17")});
    const int nVivants = kvhost::CHostHTTPRequete::s_nVivants();
    IObjetComposante* pi = VersHTTP(Procedure(L"Soap", L"Date"));
    EXPECT_FALSE(Erreur().bEstErreur()) << Erreur().nGetUserErrorCode();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(kvhost::CHostHTTPRequete::s_nVivants(), nVivants + 1);
    const kvhost::CHTTPRequeteRecue& st = kvhost::CHostHTTPRequete::s_pDepuis(pi)->stRecue();
    EXPECT_EQ(st.nRemplissages, 1);
    EXPECT_EQ(st.sAdresse, L"http://127.0.0.1:1/premier");
    EXPECT_EQ(st.sCorps, sPrepare);
    EXPECT_EQ(st.sTypeContenu, L"text/xml; charset=utf-8");
    EXPECT_EQ(st.sUtilisateur, L"moi");
    EXPECT_EQ(st.sMotDePasse, L"secret");
    EXPECT_EQ(st.nMethode, 3u);
    EXPECT_EQ(st.nAuthentification, 16u);
    using E = std::pair<std::wstring, std::wstring>;
    EXPECT_EQ(st.tabEntetes, (std::vector<E>{{L"SOAPAction", L"\"urn:client#Date\""}, {L"X-Trace", L"42"}}));
    EXPECT_EQ(st.nTimeOut, 2500);
    EXPECT_EQ(st.nIgnoreErreur, 7);
    pi->vRelease();
    EXPECT_EQ(kvhost::CHostHTTPRequete::s_nVivants(), nVivants);
    EXPECT_TRUE(m_serveur.Requetes().empty());
    pclRequete->vRelease();
    pcl->vRelease();
}

// A reference without one of its fields: its error and nothing prepared;
// SOAPVersHTTP still returns its new object, left empty, and so it does
// when the client fails. Without the request type the virtual machine makes
// no object: null and nothing else done.
TEST_F(PrepareSansEnvoi, ProcedureReferenceErrors) {
    Arguments({Texte(L"2026-12-17")});
    struct {
        std::wstring sProcedure;
        unsigned nErreur;
    } const cas[] = {
        {L"", 40105u},
        {L"\tSoap\tDate", 40105u},
        {m_sNom, 40106u},
        {m_sNom + L"\t\tDate", 40106u},
        {m_sNom + L"\tSoap", 40107u},
        {m_sNom + L"\tSoap\t", 40107u},
        {Procedure(L"Soap", L"Inconnue"), 40045u},
        {Procedure(L"Aucun", L"Date"), 40043u},
    };
    for (const auto& c : cas) {
        m_module.RAZError();
        EXPECT_TRUE(Prepare(c.sProcedure).empty());
        EXPECT_EQ(Erreur().nGetUserErrorCode(), c.nErreur);
        m_module.RAZError();
        IObjetComposante* pi = VersHTTP(c.sProcedure);
        EXPECT_EQ(Erreur().nGetUserErrorCode(), c.nErreur);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(kvhost::CHostHTTPRequete::s_pDepuis(pi)->stRecue().nRemplissages, 0);
        pi->vRelease();
    }
    EXPECT_TRUE(m_serveur.Requetes().empty());

    IHTTPRequete::ms_piType = nullptr;
    m_module.RAZError();
    EXPECT_EQ(VersHTTP(Procedure(L"Soap", L"Date")), nullptr);
    EXPECT_FALSE(Erreur().bEstErreur());
}

}  // namespace preparessai
