// Signatures of a web-service request: SOAPAjouteSignatureXML's checks and
// the header element that the generated message carries replaced by the
// computed signature, verified by the xmlsec1 command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "base/abi/IAppelProcedure.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "host/services/HostOpenSSL.h"
#include "host/services/HostVM.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/RequeteWS.h"
#include "xml/client/tests/OutilsClientWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/signature/WrapperOpenSSL.h"
#include "xml/signature/XMLSignatureMosa.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace sigreqessai {
const char* const kDSIG = "http://www.w3.org/2000/09/xmldsig#";
// Four distinct non-null addresses stand in as type descriptions for the signature classes. They
// serve as identities only: a virtual call through one of them would read an int as a vtable
// pointer.
int gnTypes[4];

// Plays the procedure call whose arguments CParametreAppelWebService::bInitialise reads. The tests
// push a single value, the entity that becomes the message body.
struct CAppelSig final : IAppelProcedure {
    std::vector<CAny> valeurs;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    // The index is zero-based and goes straight to the vector, so i must stay below
    // nGetNbParametre().
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
};
}  // namespace sigreqessai

// Gives a test its own temporary directory, RSA key pair and freshly opened WSDL description. The
// private key signs through the library and the public key verifies through xmlsec1, so the check
// does not depend on the code under test.
class SignatureRequete : public clientessai::CFixtureClient {
protected:
    void SetUp() override {
        clientessai::CFixtureClient::SetUp();
        // These pointers are static members, shared by the whole process: SetUp writes the same
        // four addresses again for the next test, and TearDown leaves them in place.
        CXMLSignatureMosa::ms_piType = reinterpret_cast<ITypeDescription*>(&sigreqessai::gnTypes[0]);
        CXMLSignatureReferenceMosa::ms_piType = reinterpret_cast<ITypeDescription*>(&sigreqessai::gnTypes[1]);
        CXMLSignatureTransformationMosa::ms_piType = reinterpret_cast<ITypeDescription*>(&sigreqessai::gnTypes[2]);
        CXMLSignatureInformationCleX509Mosa::ms_piType = reinterpret_cast<ITypeDescription*>(&sigreqessai::gnTypes[3]);
        // mkdtemp replaces the six X in place, so the template has to be a writable array and not
        // a pointer to a literal.
        char sz[] = "/tmp/kvsigreqXXXXXX";
        ASSERT_TRUE(mkdtemp(sz));
        m_sDossier = sz;
        // The && makes the exit status cover both commands: a failure to generate the key or to
        // extract its public half gives a non-zero status and stops the set-up here.
        ASSERT_EQ(std::system(("openssl genrsa -out " + m_sDossier + "/rsa.pem 2048 2>/dev/null && openssl pkey -in " +
                               m_sDossier + "/rsa.pem -pubout -out " + m_sDossier + "/pub.pem")
                                  .c_str()),
                  0);
        const std::string sChemin = std::string(KV_SOAP_FIXTURES) + "/signature.wsdl";
        m_pclWSDL = soapessai::pclOuvreWSDL(soapessai::sLitFichier(sChemin), sChemin);
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // m_pclWSDL without checking it again. TearDown still runs in that case.
        ASSERT_TRUE(m_pclWSDL);
    }
    void TearDown() override {
        // Tear-down goes in the reverse order of SetUp, with the base fixture last. The wrapper's
        // state is static and would otherwise outlive the test.
        CWrapperOpenSSL::s_TermWrapper();
        std::system(("rm -rf " + m_sDossier).c_str());
        clientessai::CFixtureClient::TearDown();
    }
    // A signature of the element whose Id is "c1", with the test's key.
    CXMLSignatureMosa* pclSignature(const char* pszURI) {
        CXError err(&gstMyModuleInfo4);
        // The caller receives the object with one reference and gives it back with vRelease.
        CXMLSignatureMosa* pcl = CXMLSignatureMosa::s_pclCreeObjet(&m_vm, &err);
        pcl->m_eNormalisation = XMLSig::eEXC_C14N;
        pcl->m_eMethode = XMLSig::eRSA_SHA256;
        // Widening character by character is enough because the path made from the template is
        // plain ASCII.
        const std::wstring sCle(m_sDossier.begin(), m_sDossier.end());
        pcl->m_clCle.__SetType(ANYTYPE_KLDSTRW);
        pcl->m_clCle.SetValueFromUNICODE((sCle + L"/rsa.pem").c_str());
        int n = 0;
        // The collection starts empty, so the element added here is the one found at index 0 below
        // and in the tests that change the reference.
        pcl->m_clReferences.veAjouteElementCollectionVide(n, nullptr, &err);
        pcl->m_clReferences.tab()[0]->m_sURI = pszURI;
        pcl->m_clReferences.tab()[0]->m_eHash = eHASH_SHA256;
        return pcl;
    }
    kvhost::CHostVM m_vm;
    std::string m_sDossier;
};

TEST_F(SignatureRequete, ChecksOfTheElementAndTheSignature) {
    CXError err(&gstMyModuleInfo4);
    CRequeteWS* pclRequete = CRequeteWS::s_pclCreeObjet();
    CXMLSignatureMosa* pclSig = pclSignature("#c1");
    auto* pclCommande = new CEntiteXSD();
    ASSERT_TRUE(pclCommande->bInitialiseFromChaine(L"Commande", L"urn:exemple:sig", m_pclWSDL, 0, &err));
    // The rows show the order of the checks. Row two also passes an element that is not a
    // Signature, yet expects 40119, so the missing URI is reported before the element's type; only
    // with the URI present does row three reach 40125.
    struct {
        CEntiteXSD* pclElement;
        const char* pszURI;
        unsigned nCode;
    } cas[] = {
        {nullptr, "#c1", 40094},      // no element
        {pclCommande, "", 40119},     // a reference without URI
        {pclCommande, "#c1", 40125},  // not a Signature element
    };
    for (const auto& c : cas) {
        // One signature object serves all the rows; only the URI of its reference changes.
        pclSig->m_clReferences.tab()[0]->m_sURI = c.pszURI;
        // Clears the previous row's error, so that the code compared below comes from this call.
        err.RAZ();
        EXPECT_EQ(pclRequete->SOAPAjouteSignatureXML(c.pclElement, pclSig, &err), -1);
        EXPECT_EQ(err.nGetUserErrorCode(), c.nCode);
    }
    // A refused signature must leave nothing queued, otherwise the next call would try to compute
    // it.
    EXPECT_TRUE(pclRequete->tabASigner().empty());
    pclCommande->vRelease();
    pclSig->vRelease();
    pclRequete->vRelease();
}

TEST_F(SignatureRequete, GeneratedMessageCarriesTheSignature) {
    CXError err(&gstMyModuleInfo4);
    // The body's structure, with the Id the reference names.
    auto* pclCommande = new CEntiteXSD();
    ASSERT_TRUE(pclCommande->bInitialiseFromChaine(L"Commande", L"urn:exemple:sig", m_pclWSDL, 0, &err));
    // The attribute value is the URI "#c1" without its number sign; this is how the reference
    // finds the body element.
    pclCommande->SOAPAjouteAttribut(L"Id", L"c1");
    IEntiteXSD* piNumero = pclCommande->piGetEntite()->vpiGetSousEntite(L"numero", 0, 0, &err);
    ASSERT_TRUE(piNumero);
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    a.SetValueFromUNICODE(L"42");
    EXPECT_TRUE(piNumero->vbSetValeurFormate(&a, &err));
    piNumero->vRelease();
    // The SOAP header whose Signature member is to be replaced by the
    // signature.
    auto* pclEntete = new CEntiteXSD();
    ASSERT_TRUE(pclEntete->bInitialiseFromChaine(L"Securite", L"urn:exemple:sig", m_pclWSDL, 0, &err));
    IEntiteXSD* piSig = pclEntete->piGetEntite()->vpiGetSousEntite(L"Signature", 0, 0, &err);
    ASSERT_TRUE(piSig) << err.nGetUserErrorCode();
    // The new object holds its own reference on the sub-entity, so piSig can be released at once.
    // It denotes the Signature member inside pclEntete, the header that is sent later.
    auto* pclMembre = new CEntiteXSD(piSig);
    piSig->vRelease();
    CRequeteWS* pclRequete = CRequeteWS::s_pclCreeObjet();
    CXMLSignatureMosa* pclSig = pclSignature("#c1");
    const int n = pclRequete->SOAPAjouteSignatureXML(pclMembre, pclSig, &err);
    EXPECT_EQ(n, 1) << err.nGetUserErrorCode();
    // Released before the call is made: what the request queued in tabASigner has to work without
    // the test's reference.
    pclMembre->vRelease();
    ASSERT_EQ(pclRequete->tabASigner().size(), 1u);

    CReglagesRequeteWS stRequete;
    // Hands what the request has queued over to stRequete. The call below receives only these
    // settings and not pclRequete, so without this step the signature would not reach it.
    pclRequete->PrepareAppel(stRequete);
    sigreqessai::CAppelSig appel;
    CAny v;
    v.__SetType(ANYTYPE_KLMOSA);
    // The value is set from a raw object pointer, so pclCommande is kept until the call is over
    // and released at the end.
    v.SetValue(static_cast<const void*>(pclCommande->pGetIObjetBase()));
    appel.valeurs.push_back(v);
    CParametreAppelWebService clAppel("Commande");
    ASSERT_TRUE(clAppel.bInitialise(&appel, &err));
    // One reference is added for the list of headers; the test keeps its own and releases it at
    // the end.
    pclEntete->vAddRef();
    clAppel.m_tabEntetesAEnvoyer.push_back(pclEntete);
    clAppel.m_sAdresse = m_serveur.sAdresseW("/sig");
    m_serveur.AjouteRoute("/sig", clientessai::sEnveloppe(clientessai::kNS11, ""));
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0]);
    COperationWSDL* pclOperation = CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err);
    ASSERT_TRUE(pclOperation);
    EXPECT_TRUE(CAppelPortWSDL::s_bAppelProcedureWSDL(*pclPort, *pclOperation, clAppel, &stRequete, &err))
        << err.nGetUserErrorCode();
    pclOperation->ReleaseRef();
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    const std::string sCorps = m_serveur.Requetes()[0].sCorps;
    // SignatureValue is the XML Signature element that holds the computed result. Finding it shows
    // that the member was replaced; whether the value is right is left to xmlsec1.
    EXPECT_NE(sCorps.find("SignatureValue"), std::string::npos) << sCorps;
    // xmlsec1 verifies the request as the server received it.
    const std::string sFichier = m_sDossier + "/requete.xml";
    // Binary mode keeps the bytes as received, since a change inside the signed element could
    // alter its digest.
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(sCorps.data(), 1, sCorps.size(), f);
    std::fclose(f);
    // Without a DTD, xmlsec1 does not know that Id is an identifier, so --id-attr declares it for
    // the Commande element; otherwise "#c1" would not resolve. Redirecting the error stream
    // captures the verdict whichever stream carries it.
    const std::string sVerif = soapessai::sSortieCommande("/usr/bin/xmlsec1 --verify --pubkey-pem " + m_sDossier +
                                                          "/pub.pem --id-attr:Id urn:exemple:sig:Commande " + sFichier +
                                                          " 2>&1");
    EXPECT_NE(sVerif.find("OK"), std::string::npos) << sVerif << sCorps;
    pclSig->vRelease();
    pclRequete->vRelease();
    pclEntete->vRelease();
    pclCommande->vRelease();
}

namespace sigreqessai {
// The request of "Commande" with the header variable, as the server got it.
std::string sEnvoie(CDocumentWSDL* pclWSDL, kvtest::CServeurHTTPTest& serveur, CEntiteXSD* pclEntete,
                    CRequeteWS* pclRequete, CXError& err) {
    auto* pclCommande = new CEntiteXSD();
    // EXPECT is used because gtest's ASSERT macros need a function returning void, and this one
    // returns the body.
    EXPECT_TRUE(pclCommande->bInitialiseFromChaine(L"Commande", L"urn:exemple:sig", pclWSDL, 0, &err));
    CReglagesRequeteWS stRequete;
    pclRequete->PrepareAppel(stRequete);
    CAppelSig appel;
    CAny v;
    v.__SetType(ANYTYPE_KLMOSA);
    v.SetValue(static_cast<const void*>(pclCommande->pGetIObjetBase()));
    appel.valeurs.push_back(v);
    CParametreAppelWebService clAppel("Commande");
    EXPECT_TRUE(clAppel.bInitialise(&appel, &err));
    pclEntete->vAddRef();
    clAppel.m_tabEntetesAEnvoyer.push_back(pclEntete);
    // Forgets earlier requests, so that the count of one tested below concerns this call alone.
    serveur.EffaceRequetes();
    clAppel.m_sAdresse = serveur.sAdresseW("/sig");
    serveur.AjouteRoute("/sig", clientessai::sEnveloppe(clientessai::kNS11, ""));
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0]);
    COperationWSDL* pclOperation = CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err);
    EXPECT_TRUE(pclOperation);
    std::string r;
    // The result stays empty if the operation is not found, the call fails or the server did not
    // get exactly one request; the caller then looks in err.
    if (pclOperation && CAppelPortWSDL::s_bAppelProcedureWSDL(*pclPort, *pclOperation, clAppel, &stRequete, &err) &&
        serveur.Requetes().size() == 1)
        r = serveur.Requetes()[0].sCorps;
    if (pclOperation) pclOperation->ReleaseRef();
    pclCommande->vRelease();
    return r;
}
}  // namespace sigreqessai

TEST_F(SignatureRequete, SignedSamlAssertion) {
    CXError err(&gstMyModuleInfo4);
    auto* pclEntete = new CEntiteXSD();
    ASSERT_TRUE(pclEntete->bInitialiseFromChaine(L"Securite", L"urn:exemple:sig", m_pclWSDL, 0, &err));
    IEntiteXSD* pi = pclEntete->piGetEntite()->vpiGetSousEntite(L"Assertion", 0, 0, &err);
    ASSERT_TRUE(pi) << err.nGetUserErrorCode();
    auto* pclAssertion = new CEntiteXSD(pi);
    pi->vRelease();
    CRequeteWS* pclRequete = CRequeteWS::s_pclCreeObjet();
    // The assertion signs itself: an enveloped reference to its ID.
    CXMLSignatureMosa* pclSig = pclSignature("#a1");
    int n = 0;
    // The signature lies inside the element it signs. The enveloped transform leaves it out of the
    // digest, which would otherwise have to cover its own value.
    pclSig->m_clReferences.tab()[0]->m_clTransformations.veAjouteElementCollectionVide(n, nullptr, &err);
    pclSig->m_clReferences.tab()[0]->m_clTransformations.tab()[0]->m_eType = XMLSig::eENVELOPPEE;
    // A Signature element is not an assertion: 40126.
    EXPECT_EQ(pclRequete->SOAPAjouteAssertionSAML(pclEntete, pclSig, &err), -1);
    EXPECT_EQ(err.nGetUserErrorCode(), 40126u);
    err.RAZ();
    EXPECT_EQ(pclRequete->SOAPAjouteAssertionSAML(pclAssertion, pclSig, &err), 1) << err.nGetUserErrorCode();
    // The issuer is filled afterwards, as an application does.
    IEntiteXSD* piIssuer = pclAssertion->piGetEntite()->vpiGetSousEntite(L"Issuer", 0, 0, &err);
    ASSERT_TRUE(piIssuer);
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    // The value is set after the signature was registered, and verification still has to succeed:
    // the digest must therefore be computed when the message is built, not by
    // SOAPAjouteAssertionSAML.
    a.SetValueFromUNICODE(L"urn:emetteur");
    EXPECT_TRUE(piIssuer->vbSetValeurFormate(&a, &err));
    piIssuer->vRelease();
    const std::string sCorps = sigreqessai::sEnvoie(m_pclWSDL, m_serveur, pclEntete, pclRequete, err);
    ASSERT_FALSE(sCorps.empty()) << err.nGetUserErrorCode();
    // The test sets neither ID nor Version on the assertion itself; "a1" appears only in the
    // reference's URI, as "#a1".
    EXPECT_NE(sCorps.find("ID=\"a1\""), std::string::npos) << sCorps;
    EXPECT_NE(sCorps.find("Version=\"2.0\""), std::string::npos) << sCorps;
    const std::string sFichier = m_sDossier + "/saml.xml";
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(sCorps.data(), 1, sCorps.size(), f);
    std::fclose(f);
    const std::string sVerif = soapessai::sSortieCommande(
        "/usr/bin/xmlsec1 --verify --pubkey-pem " + m_sDossier +
        "/pub.pem --id-attr:ID urn:oasis:names:tc:SAML:2.0:assertion:Assertion " + sFichier + " 2>&1");
    EXPECT_NE(sVerif.find("OK"), std::string::npos) << sVerif << sCorps;
    pclSig->vRelease();
    pclRequete->vRelease();
    pclAssertion->vRelease();
    pclEntete->vRelease();
}

TEST_F(SignatureRequete, SamlAssertionGivenAsXML) {
    CXError err(&gstMyModuleInfo4);
    auto* pclEntete = new CEntiteXSD();
    ASSERT_TRUE(pclEntete->bInitialiseFromChaine(L"Securite", L"urn:exemple:sig", m_pclWSDL, 0, &err));
    IEntiteXSD* pi = pclEntete->piGetEntite()->vpiGetSousEntite(L"Assertion", 0, 0, &err);
    ASSERT_TRUE(pi);
    auto* pclAssertion = new CEntiteXSD(pi);
    pi->vRelease();
    CRequeteWS* pclRequete = CRequeteWS::s_pclCreeObjet();
    // A zero nCode means that the code is not compared: malformed XML only has to leave some
    // error. The accepted row comes last, so it also shows that the refusals before it leave the
    // assertion usable.
    struct {
        const char* pszXML;
        int nAttendu;
        unsigned nCode;
    } cas[] = {
        {"<a:Assertion xmlns:a=\"urn:autre\"/>", -1, 40127},
        {"<pas du XML", -1, 0},
        {"<saml:Assertion xmlns:saml=\"urn:oasis:names:tc:SAML:2.0:assertion\" ID=\"x9\" Version=\"2.0\">"
         "<saml:Issuer>urn:idp</saml:Issuer><saml:Subject>moi</saml:Subject></saml:Assertion>",
         1, 0},
    };
    for (const auto& c : cas) {
        err.RAZ();
        // The length comes from strlen, so the terminating zero is not part of the XML.
        const CKLBIN cl(reinterpret_cast<const unsigned char*>(c.pszXML), static_cast<int>(std::strlen(c.pszXML)));
        EXPECT_EQ(pclRequete->SOAPAjouteAssertionSAML(pclAssertion, cl, &err), c.nAttendu) << c.pszXML;
        if (c.nCode) {
            EXPECT_EQ(err.nGetUserErrorCode(), c.nCode);
        }
        if (c.nAttendu < 0) {
            EXPECT_TRUE(err.bEstErreur());
        }
    }
    // Even the accepted assertion queues no signature: given as XML, it is sent with what it
    // already contains.
    EXPECT_TRUE(pclRequete->tabASigner().empty());
    const std::string sCorps = sigreqessai::sEnvoie(m_pclWSDL, m_serveur, pclEntete, pclRequete, err);
    // The text searched for stops before the name in the closing tag, so the test does not depend
    // on the prefix written in the message.
    EXPECT_NE(sCorps.find("urn:idp</"), std::string::npos) << sCorps;
    EXPECT_NE(sCorps.find("ID=\"x9\""), std::string::npos) << sCorps;
    pclRequete->vRelease();
    pclAssertion->vRelease();
    pclEntete->vRelease();
}
