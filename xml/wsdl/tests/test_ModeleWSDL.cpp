// The resolved WSDL model and its look-ups, over small descriptions written
// here: transports and the ports kept, operations of the same name, inputs
// matched without a name, SOAP actions in quotes, the parts of a SOAP body,
// the sub-parts of a message and the errors of resolution.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/testing/FixtureXML.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

// Each error object built below takes the address of this module description, which is defined
// elsewhere.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// A document is reference counted, so the smart pointer gives its reference back through
// ReleaseRef where the default deleter would call delete.
struct LibereDoc {
    void operator()(CDocumentWSDL* p) const {
        if (p) p->ReleaseRef();
    }
};
using PtrDoc = std::unique_ptr<CDocumentWSDL, LibereDoc>;

// Parses a description held in memory. The document comes back whether or not the load worked, so
// a caller must look at *pbOk before reading the services.
PtrDoc Charge(const std::string& s, CXError* pclErreur, bool* pbOk) {
    PtrDoc p(new CDocumentWSDL());
    *pbOk = p->bOuvreContenu(s.data(), static_cast<int>(s.size()), nullptr, pclErreur, nullptr, 0);
    return p;
}

// Common start of the descriptions. It leaves the definitions element open, so each test appends
// its messages, port types, bindings and services and then the closing tag. The prefix t and the
// target namespace are both urn:m, which lets t:xxx refer to what the test itself declares.
const char* const gszEntete = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
  xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:soap12="http://schemas.xmlsoap.org/wsdl/soap12/"
  xmlns:http="http://schemas.xmlsoap.org/wsdl/http/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
  xmlns:t="urn:m" targetNamespace="urn:m">
  <types><xsd:schema targetNamespace="urn:m" elementFormDefault="qualified">
    <xsd:element name="Trois"><xsd:complexType><xsd:sequence>
      <xsd:element name="a" type="xsd:string"/><xsd:element name="b" type="xsd:int"/>
      <xsd:element name="c" type="xsd:boolean"/>
    </xsd:sequence></xsd:complexType></xsd:element>
  </xsd:schema></types>
)";
}  // namespace

class ModeleWSDL : public FixtureXML {};

TEST_F(ModeleWSDL, TransportsKeepOnlySoapPortsAndThePortLookUps) {
    const std::string s = std::string(gszEntete) + R"(
  <message name="m"><part name="x" type="xsd:string"/></message>
  <portType name="pt"><operation name="o"><input message="t:m"/><output message="t:m"/></operation></portType>
  <binding name="b11" type="t:pt"><soap:binding style="rpc" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="o"><input><soap:body use="literal" namespace="urn:m"/></input><output><soap:body use="literal"/></output></operation></binding>
  <binding name="b12" type="t:pt"><soap12:binding style="document"/>
    <operation name="o"><soap12:operation style="rpc"/><input><soap12:body use="encoded"/></input></operation></binding>
  <binding name="bh" type="t:pt"><http:binding verb="post"/>
    <operation name="o"><input/></operation></binding>
  <service name="s">
    <port name="PH" binding="t:bh"><http:address location="http://h/http"/></port>
    <port name="P12" binding="t:b12"><soap12:address location="http://h/12"/></port>
    <port name="P11" binding="t:b11"><soap:address location="http://h/11"/></port>
  </service></definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrDoc doc = Charge(s, &err, &bOk);
    // The load is asserted because the next lines dereference the first service; on failure the
    // error code is printed to tell why.
    ASSERT_TRUE(bOk) << err.nGetUserErrorCode();
    ASSERT_EQ(doc->tabServices().size(), 1u);
    const CServiceWSDL& clService = *doc->tabServices()[0];
    // The HTTP port is dropped silently; the SOAP ones stay in order.
    ASSERT_EQ(clService.tabPorts().size(), 2u);
    EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    CPortWSDL* p12 = pclGetFirstPortValideWSDL(clService);
    ASSERT_TRUE(p12);
    EXPECT_STREQ(p12->pszGetNomPort(), "P12");
    EXPECT_EQ(p12->pclGetBinding()->eGetTransport(), CBindingWSDL::eTRANSPORT_SOAP12);
    // The port is declared as "P11" and asked for as "p11": the look-up by name ignores case.
    CPortWSDL* p11 = pclGetPortValideWSDL(clService, "p11");
    ASSERT_TRUE(p11);
    EXPECT_EQ(p11->pclGetBinding()->eGetTransport(), CBindingWSDL::eTRANSPORT_SOAP11);
    // A port that was dropped cannot be reached by its name either, and a null name gives null,
    // not the first port.
    EXPECT_EQ(pclGetPortValideWSDL(clService, "PH"), nullptr);
    EXPECT_EQ(pclGetPortValideWSDL(clService, nullptr), nullptr);
    // Going through std::wstring compares the characters; two wide pointers would be compared by
    // address.
    EXPECT_EQ(std::wstring(p11->vpwzGetLocation()), L"http://h/11");

    // The style of an operation is its own when given, else the binding's.
    const CBindingWSDL& b12 = *p12->pclGetBinding();
    ASSERT_EQ(b12.tabEnveloppes().size(), 1u);
    EXPECT_EQ(b12.eGetStyle(), CBindingWSDL::eSTYLE_DOCUMENT);
    // The binding b12 says document and its operation says rpc, so rpc wins. In b11 the operation
    // gives no style, and the rpc checked next comes from the binding.
    EXPECT_EQ(nGetStyleOperationWSDL(b12, *b12.tabEnveloppes()[0]), CBindingWSDL::eSTYLE_RPC);
    const CBindingWSDL& b11 = *p11->pclGetBinding();
    EXPECT_EQ(nGetStyleOperationWSDL(b11, *b11.tabEnveloppes()[0]), CBindingWSDL::eSTYLE_RPC);
    // Envelopes: the operation's own, its first input and output.
    COperationWSDL* pclOp = b11.pclGetPortType()->pclTrouveOperation("O");
    ASSERT_TRUE(pclOp);
    // The envelope is found from the operation of the port type, so the port type and the binding
    // must have been linked by the load. A null operation, tried further down, gives null.
    CEnveloppeOperationWSDL* pclEnv = pclTrouveEnveloppeOperationWSDL(b11, pclOp);
    ASSERT_TRUE(pclEnv);
    CEnveloppeEntreeSortieWSDL* pclIn = pclGetPremiereEnveloppeWSDL(*pclEnv, CEntreeSortieWSDL::eES_ENTREE);
    ASSERT_TRUE(pclIn);
    EXPECT_EQ(pclIn->eGetUse(), CEnveloppeEntreeSortieWSDL::eUSE_LITERAL);
    EXPECT_EQ(pclIn->sGetNamespace(), "urn:m");
    EXPECT_TRUE(pclGetPremiereEnveloppeWSDL(*pclEnv, CEntreeSortieWSDL::eES_SORTIE));
    EXPECT_EQ(pclTrouveEnveloppeOperationWSDL(b11, nullptr), nullptr);
    // The input message m has a single part, hence one parameter.
    EXPECT_EQ(nGetNbParametresEntreeWSDL(*pclOp), 1);
}

// "Dup" and "dup" differ only in case and count as the same name, with "Autre" declared between
// them. Their messages have one and two parts, so the number of input parameters tells which of
// the two a look-up returned.
TEST_F(ModeleWSDL, OperationsOfOneNameUnnamedInputsAndSoapActions) {
    const std::string s = std::string(gszEntete) + R"(
  <message name="m1"><part name="x" type="xsd:string"/></message>
  <message name="m2"><part name="x" type="xsd:string"/><part name="y" type="xsd:int"/></message>
  <portType name="pt">
    <operation name="Dup"><input message="t:m1"/></operation>
    <operation name="Autre"><input message="t:m1"/></operation>
    <operation name="dup"><input message="t:m2"/></operation>
  </portType>
  <binding name="b" type="t:pt"><soap:binding style="document"/>
    <operation name="Autre"><soap:operation soapAction="urn:autre"/><input><soap:body use="literal"/></input></operation>
    <operation name="Dup"><soap:operation soapAction="&quot;urn:a"/><input><soap:body use="literal"/></input></operation>
  </binding>
  <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
</definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrDoc doc = Charge(s, &err, &bOk);
    ASSERT_TRUE(bOk) << err.nGetUserErrorCode();
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*doc->tabServices()[0]);
    ASSERT_TRUE(pclPort);
    const CPortTypeWSDL& pt = *pclPort->pclGetBinding()->pclGetPortType();
    // The one declared last answers the name.
    COperationWSDL* pclDup = pt.pclTrouveOperation("DUP");
    ASSERT_TRUE(pclDup);
    EXPECT_EQ(nGetNbParametresEntreeWSDL(*pclDup), 2);
    EXPECT_EQ(pt.pclTrouveOperation(""), nullptr);
    std::vector<COperationWSDL*> tab;
    // Collects all the operations of that name, the last declared first: the one with two
    // parameters, then the one with one.
    ChercheOperationPortWSDL(*pclPort, "dup", tab);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0], pclDup);
    EXPECT_EQ(nGetNbParametresEntreeWSDL(*tab[1]), 1);
    // The table is emptied so that the next check sees only what the call with an empty name adds,
    // which is nothing.
    tab.clear();
    ChercheOperationPortWSDL(*pclPort, "", tab);
    EXPECT_TRUE(tab.empty());
    // The copy also runs from the last declared to the first: "dup" comes at index 0 and "Dup",
    // written first, at index 2.
    CopieOperationsWSDL(pt, tab);
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_EQ(tab[0], pclDup);
    EXPECT_STREQ(tab[2]->pszGetNomOperation(), "Dup");

    // The SOAP action: quotes on both sides are stripped, one alone stays.
    struct {
        // The binding declares the actions urn:autre and "urn:a, the second with one leading quote
        // that belongs to it. Thus ""urn:a" loses one quote at each end and matches, "urn:a has no
        // closing quote and matches as it stands, while urn:a without a quote finds nothing. An
        // empty action or a lone quote finds nothing either.
        const wchar_t* psz;
        const char* pszOperation;
    } cas[] = {{L"\"urn:autre\"", "Autre"}, {L"urn:autre", "Autre"}, {L"\"urn:a", "dup"},
               {L"\"\"urn:a\"", "dup"},   {L"urn:a", nullptr},     {L"", nullptr},
               {L"\"", nullptr}};
    for (const auto& c : cas) {
        IOperationWSDL* pi = pclPort->vpiGetOperationFromSoapAction(c.psz);
        if (!c.pszOperation) {
            EXPECT_EQ(pi, nullptr);
        } else {
            ASSERT_TRUE(pi);
            // The binding writes this operation as "Dup", yet the name returned is "dup": the
            // envelope was attached to the operation declared last.
            EXPECT_STREQ(pi->pszGetNomOperation(), c.pszOperation);
        }
    }
    EXPECT_EQ(pclPort->vpiGetOperationFromSoapAction(nullptr), nullptr);
}

// In the port type, "un" has one unnamed input and "deux" has the inputs i1 and i2. The binding
// names its inputs autre and x, which match none of them, so only the single input of "un" can be
// paired without a name.
TEST_F(ModeleWSDL, InputsWithoutNameAreMatchedOnlyWhenUnique) {
    const std::string s = std::string(gszEntete) + R"(
  <message name="m"><part name="x" type="xsd:string"/></message>
  <portType name="pt">
    <operation name="un"><input message="t:m"/></operation>
    <operation name="deux"><input name="i1" message="t:m"/><input name="i2" message="t:m"/></operation>
  </portType>
  <binding name="b" type="t:pt"><soap:binding style="document"/>
    <operation name="un"><input name="autre"><soap:body use="literal"/></input></operation>
    <operation name="deux"><input name="x"><soap:body use="literal"/></input></operation>
  </binding>
  <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
</definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrDoc doc = Charge(s, &err, &bOk);
    ASSERT_TRUE(bOk);
    // The envelope of "deux" cannot choose between two inputs: it is dropped
    // and "un" stays; the binding survives, so its error stays its own.
    const CBindingWSDL& b = *pclGetFirstPortValideWSDL(*doc->tabServices()[0])->pclGetBinding();
    // The envelope that was dropped leaves no trace in the caller's error object, as long as the
    // binding keeps another one.
    EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    ASSERT_EQ(b.tabEnveloppes().size(), 1u);
    EXPECT_EQ(b.tabEnveloppes()[0]->sGetNom(), "un");

    // With "deux" alone the binding falls with 40081, the first error of the
    // description (its port then names a missing binding).
    std::string sSeul = s;
    // This text must stay identical to the line in the description above. If it were not found,
    // find would return npos and erase would throw std::out_of_range.
    const std::string sUn = R"(<operation name="un"><input name="autre"><soap:body use="literal"/></input></operation>)";
    sSeul.erase(sSeul.find(sUn), sUn.size());
    // A new error object is needed because the first error is the one kept; bOk can be reused
    // since Charge overwrites it.
    CXError errSeul(&gstMyModuleInfo4);
    PtrDoc docSeul = Charge(sSeul, &errSeul, &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(errSeul.nGetUserErrorCode(), 40081u);
}

TEST_F(ModeleWSDL, PartsOfABodyAndSubPartsOfAMessage) {
    struct {
        // An empty or blank list selects every part. Otherwise the name must equal a whole entry:
        // "ab" does not select "a", and "a\tB" does not select "b". A null name is not selected.
        const char* pszParties;
        const char* pszNom;
        bool b;
    } cas[] = {{"", "a", true}, {"  ", "a", true}, {"a b ", "a", true}, {"a b ", "b", true},
               {"a b ", "c", false}, {"ab", "a", false}, {"a\tB", "b", false}, {"a", nullptr, false}};
    for (const auto& c : cas)
        EXPECT_EQ(bPartieSelectionneeWSDL(c.pszParties, c.pszNom), c.b) << c.pszParties << "|" << (c.pszNom ? c.pszNom : "");

    const std::string s = std::string(gszEntete) + R"(
  <message name="m"><part name="parameters" element="t:Trois"/></message>
  <portType name="pt"><operation name="o"><input message="t:m"/><output message="t:m"/></operation></portType>
  <binding name="b" type="t:pt"><soap:binding style="document"/>
    <operation name="o"><input><soap:body use="literal" parts="parameters"/></input></operation></binding>
  <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
</definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrDoc doc = Charge(s, &err, &bOk);
    ASSERT_TRUE(bOk) << err.nGetUserErrorCode();
    CMessageWSDL* pclMessage = doc->pclTrouveMessage("m", "urn:m");
    ASSERT_TRUE(pclMessage);
    // The only part refers to the element Trois, whose sequence holds a, b and c, so three
    // particles are counted for one part.
    EXPECT_EQ(nGetNbParticulesWSDL(*pclMessage->pclGetPartie(size_t{0})), 3);
    const char* const noms[] = {"a", "b", "c"};
    // Both modes replace the part by the elements under it, in schema order, whereas mode 0 below
    // returns the part itself. The table is declared inside the loop so that each count starts
    // from nothing.
    for (int nMode : {2, 6}) {
        CITTableauRelease<IParametreWSDL, CPartieMessageWSDL> tab;
        pclMessage->RecuperePartie(tab, nMode);
        ASSERT_EQ(tab.vnGetNbElement(), 3) << nMode;
        for (int i = 0; i < 3; ++i) EXPECT_STREQ(tab.vGetElement(i)->pszGetNomParametre(), noms[i]);
    }
    CITTableauRelease<IParametreWSDL, CPartieMessageWSDL> tab0;
    pclMessage->RecuperePartie(tab0, 0);
    ASSERT_EQ(tab0.vnGetNbElement(), 1);
    EXPECT_STREQ(tab0.vGetElement(0)->pszGetNomParametre(), "parameters");
    // pclTrouveMessage handed over a counted reference, which is given back here; the ports and
    // operations looked up in these tests are not released.
    pclMessage->ReleaseRef();
}

TEST_F(ModeleWSDL, ResolutionErrorsRemoveMembersAndKeepTheFirstError) {
    // One operation's message names a missing type: the message fails with
    // 40084, the operation with 40082 and is removed; the other stays.
    const std::string s = std::string(gszEntete) + R"(
  <message name="bon"><part name="x" type="xsd:string"/></message>
  <message name="mauvais"><part name="x" type="t:Absent"/></message>
  <portType name="pt">
    <operation name="ok"><input message="t:bon"/></operation>
    <operation name="ko"><input message="t:mauvais"/></operation>
  </portType>
  <binding name="b" type="t:pt"><soap:binding style="rpc"/>
    <operation name="ok"><input><soap:body use="literal"/></input></operation></binding>
  <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port>
    <port name="q" binding="t:absent"><soap:address location="http://h/"/></port></service>
</definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrDoc doc = Charge(s, &err, &bOk);
    // The load still succeeds despite three errors, because the port "p" remains usable.
    ASSERT_TRUE(bOk);
    // The message fails before the operation that uses it, and the port "q" after both, so 40084
    // is the code kept and not 40082 or 40083.
    EXPECT_EQ(err.nGetUserErrorCode(), 40084u);
    const CServiceWSDL& clService = *doc->tabServices()[0];
    ASSERT_EQ(clService.tabPorts().size(), 1u);  // "q" names no binding (40083)
    // The binding lists only "ok", so removing "ko" from the port type costs it no envelope.
    const CPortTypeWSDL& pt = *clService.tabPorts()[0]->pclGetBinding()->pclGetPortType();
    ASSERT_EQ(pt.tabOperations().size(), 1u);
    EXPECT_STREQ(pt.tabOperations()[0]->pszGetNomOperation(), "ok");
}
