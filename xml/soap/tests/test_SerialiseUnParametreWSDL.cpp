// One element of a SOAP request with its namespaces: the literal and encoded
// uses over the types of the fixtures' descriptions, namespaces declared on
// the element when not in scope, SOAP-encoding arrays; xmllint reads every
// result back.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"

#include "base/abi/INoeudXML.h"
#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLDocumentMosa.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/SerialiseUnParametreWSDL.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/testing/FixtureXML.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/soap/tests/OutilsSOAP.h"

// Checks how one parameter becomes an XML element of a SOAP body, from a plain text up to a
// structured variable. Each test makes an envelope, has CSerialiseUnParametreWSDL write into it,
// dumps the document to text and searches that text or hands it to a peer script. The fixtures
// open the description in SetUp and release it in TearDown; types and elements found in it are
// references the tests give back themselves. SerialiseStructure also keeps the variables it
// creates in a list, and its bEcrit does the whole round of writing, dumping and checking.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
const std::string gsFixtures = KV_WSDL_FIXTURES;
constexpr const char* kXSD = "http://www.w3.org/2001/XMLSchema";

// Dumps from the root element, so there is no XML declaration, and without formatting, so no
// indentation gets between tags; the exact substring searches in the tests rely on both. The text
// is copied before the buffer is freed.
std::string Dump(CXMLDocumentMosa* pcl) {
    xmlNodePtr pRacine = xmlDocGetRootElement(pcl->pstGetDoc());
    xmlBufferPtr p = xmlBufferCreate();
    xmlNodeDump(p, pcl->pstGetDoc(), pRacine, 0, 0);
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(p)));
    xmlBufferFree(p);
    return s;
}

}  // namespace

class SerialiseUnParametre : public FixtureXML {
protected:
    void SetUp() override {
        FixtureXML::SetUp();
        const std::string sChemin = gsFixtures + "/rpcenc.wsdl";
        const std::string s = Lit(sChemin);
        m_pclWSDL = soapessai::pclOuvreWSDL(s, sChemin);
        ASSERT_TRUE(m_pclWSDL);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an ASSERT in SetUp has failed, so the description may
        // still be null. It is released before the base fixture is taken down.
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        FixtureXML::TearDown();
    }
    CDocumentWSDL* m_pclWSDL = nullptr;
};

TEST_F(SerialiseUnParametre, SimpleValuesLiteralAndEncoded) {
    ITypeXSD* piString = m_pclWSDL->piTrouveType("string", kXSD, 1);
    ASSERT_TRUE(piString);
    // Both prefixes are put in scope by default; the third case below leaves out xsd to force a
    // declaration on the element.
    const std::string sAvecXSD = " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                                 " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    struct {
        std::string sDeclarations;
        const char* pszURI;
        // 1 is the literal use and 2 the encoded one, which adds xsi:type.
        int eUse;
        const char* pszAttendu;
    } cas[] = {
        // Literal: the element in no namespace for a built-in type.
        {sAvecXSD, nullptr, 1, "<prefixe>Du&amp;</prefixe>"},
        // Encoded: xsi:type in the envelope's prefix for the XML Schema.
        {sAvecXSD, nullptr, 2, "<prefixe xsi:type=\"xsd:string\">Du&amp;</prefixe>"},
        // Without xsd in scope, ns1 is declared on the element itself.
        {" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"", nullptr, 2,
         "<prefixe xmlns:ns1=\"http://www.w3.org/2001/XMLSchema\" xsi:type=\"ns1:string\">Du&amp;</prefixe>"},
        // A namespace given for the element: declared on it when missing.
        {sAvecXSD, "urn:autre", 1, "<ns1:prefixe xmlns:ns1=\"urn:autre\">Du&amp;</ns1:prefixe>"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszAttendu);
        INoeudXML* piCorps = nullptr;
        CXMLDocumentMosa* pclDoc = soapessai::pclEnveloppe(c.sDeclarations, &piCorps);
        CXError err(&gstMyModuleInfo4);
        INoeudXML* piFils = nullptr;
        // The text is passed unescaped and must come out as Du&amp;, so escaping belongs to this
        // method and callers must not do it beforehand. The last argument receives the new element
        // with a reference that the test releases.
        ASSERT_TRUE(CSerialiseUnParametreWSDL::s_bAjouteNoeudEtDeclareNS(piCorps, "prefixe", c.pszURI, piString, "Du&",
                                                                        c.eUse, &err, &piFils));
        ASSERT_TRUE(piFils);
        const std::string s = Dump(pclDoc);
        // The Body tags are part of the searched text, so the element must be the only child and
        // nothing may have been added around it.
        EXPECT_NE(s.find("<SOAP-ENV:Body>" + std::string(c.pszAttendu) + "</SOAP-ENV:Body>"), std::string::npos) << s;
        EXPECT_TRUE(bBienForme(s)) << s;
        piFils->ReleaseRef();
        piCorps->ReleaseRef();
        pclDoc->vRelease();
    }
    piString->ReleaseRef();
}

TEST_F(SerialiseUnParametre, SoapEncodedArraysCarryTheirArrayType) {
    ITypeXSD* piListe = m_pclWSDL->piTrouveType("ListeNoms", "urn:exemple:annuaire", 1);
    ASSERT_TRUE(piListe);
    std::string sItem, sNSItem;
    ASSERT_TRUE(CSerialiseUnParametreWSDL::__s_bGetInfoSoapArray(piListe, sItem, sNSItem));
    ITypeXSD* piString = m_pclWSDL->piTrouveType("string", kXSD, 1);
    // A plain type is reported as no array. The same two strings are passed again and sItem is
    // read further down, so the expected text is built from what they hold after this second call.
    EXPECT_FALSE(CSerialiseUnParametreWSDL::__s_bGetInfoSoapArray(piString, sItem, sNSItem));

    INoeudXML* piCorps = nullptr;
    CXMLDocumentMosa* pclDoc = soapessai::pclEnveloppe(" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
                                         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                                         &piCorps);
    CXError err(&gstMyModuleInfo4);
    // With a null text the element stays empty and closes itself. The optional last argument is
    // left out, so no reference to the new element comes back to be released.
    ASSERT_TRUE(
        CSerialiseUnParametreWSDL::s_bAjouteNoeudEtDeclareNS(piCorps, "noms", nullptr, piListe, nullptr, 2, &err));
    const std::string s = Dump(pclDoc);
    // The type's namespace is the element's: one declaration serves both;
    // without an item particle the element's name is the item type.
    const std::string sAttendu = "<ns1:noms xmlns:ns1=\"urn:exemple:annuaire\" xsi:type=\"ns1:ListeNoms\" "
                                 "SOAP-ENC:arrayType=\"" + (sItem.empty() ? std::string("noms") : sItem) + "[]\"/>";
    EXPECT_NE(s.find(sAttendu), std::string::npos) << s;
    EXPECT_TRUE(bBienForme(s)) << s;
    piCorps->ReleaseRef();
    pclDoc->vRelease();
    piString->ReleaseRef();
    piListe->ReleaseRef();
}

TEST_F(SerialiseUnParametre, AFailedAddIsError40052) {
    CXError err(&gstMyModuleInfo4);
    // A null parent is the simplest way to make the addition fail: it has to be reported through
    // the return value and the error record, not by a crash.
    EXPECT_FALSE(CSerialiseUnParametreWSDL::s_bAjouteNoeudEtDeclareNS(nullptr, "x", nullptr, nullptr, "t", 1, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40052u);
}

// Language values are converted through the stand-in virtual machine's
// value routines.
class SerialiseValeur : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        // Applied before the description is opened, since that is the first XML parsed in this
        // fixture.
        CReglagesLibXML::s_bApplique();
        const std::string sChemin = gsFixtures + "/rpcenc.wsdl";
        const std::string s = soapessai::sLitFichier(sChemin);
        ASSERT_FALSE(s.empty());
        m_pclWSDL = soapessai::pclOuvreWSDL(s, sChemin);
        ASSERT_TRUE(m_pclWSDL);
    }
    void TearDown() override {
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        AnyVMTest::TearDown();
    }
    CDocumentWSDL* m_pclWSDL = nullptr;
};

TEST_F(SerialiseValeur, LanguageValuesUnderTheirPartName) {
    ITypeXSD* piInt = m_pclWSDL->piTrouveType("int", kXSD, 1);
    ITypeXSD* piString = m_pclWSDL->piTrouveType("string", kXSD, 1);
    ASSERT_TRUE(piInt && piString);
    CAny clEntier;
    // The type is set before the value, as SetValue receives only an address and cannot tell what
    // it points to. Code 8 goes with an int here.
    clEntier.__SetType(8);
    const int n = 42;
    clEntier.SetValue(&n);
    CAny clTexte;
    clTexte.__SetType(ANYTYPE_KLDSTRW);
    clTexte.SetValueFromUNICODE(L"Dé<");
    // Carries no value at all, which is a different case from the null pointer also tried below:
    // both must be skipped without an error.
    const CAny clVide;
    CAny clObjet;
    // Has the type of an object but no object was ever stored in it, so unlike an absent value it
    // must be refused.
    clObjet.__SetType(CParametreAppelWebService::kTYPE_OBJET);
    struct {
        IParticuleXSD* pi;
        const CAny* pcl;
        const char* pszNom;
        const char* pszURI;
        // With 1, the accessor is written without a namespace even though pszURI gives one; with
        // 0, it takes the prefix already bound to that URI in the envelope, here a.
        int bDequalifie;
        int eUse;
        bool bOk;
        // The expected content of the wrapper. An empty text means that nothing may be written,
        // whether the value was skipped or refused.
        const char* pszCorps;
    } cas[] = {
        {piInt, &clEntier, "n", nullptr, 0, 2, true, "<n xsi:type=\"xsd:int\">42</n>"},
        {piString, &clTexte, "t", nullptr, 0, 1, true, "<t>D\xC3\xA9&lt;</t>"},
        // The default name of a type is its own.
        {piInt, &clEntier, "", nullptr, 0, 1, true, "<int>42</int>"},
        // No value: nothing written, the request goes on.
        {piString, &clVide, "t", nullptr, 0, 1, true, ""},
        {piString, nullptr, "t", nullptr, 0, 1, true, ""},
        // An accessor in the wrapper's namespace: in none when unqualified.
        {piString, &clTexte, "t", "urn:exemple:annuaire", 1, 1, true, "<t>D\xC3\xA9&lt;</t>"},
        {piString, &clTexte, "t", "urn:exemple:annuaire", 0, 1, true, "<a:t>D\xC3\xA9&lt;</a:t>"},
        // An object value without object: no schema-typed variable.
        {piString, &clObjet, "t", nullptr, 0, 1, false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCorps);
        INoeudXML* piCorps = nullptr;
        CXMLDocumentMosa* pclDoc = soapessai::pclEnveloppe(" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                                             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                             " xmlns:a=\"urn:exemple:annuaire\"",
                                             &piCorps);
        INoeudXML* piWrapper = nullptr;
        // The wrapper's namespace is already declared on the envelope as a, so the element becomes
        // a:Cherche with no new declaration. It is given neither type nor text, and no error
        // record is passed.
        ASSERT_TRUE(CSerialiseUnParametreWSDL::s_bAjouteNoeudEtDeclareNS(piCorps, "Cherche", "urn:exemple:annuaire",
                                                                        nullptr, nullptr, 1, nullptr, &piWrapper));
        CParametreAppelWebService clAppel(L"Cherche");
        CXError err(&gstMyModuleInfo4);
        {
            // The inner block ends the serialiser's life before the document it wrote into is
            // dumped and released.
            CSerialiseUnParametreWSDL cl(c.pi, c.pszNom, c.pszURI, c.bDequalifie, clAppel, c.eUse);
            EXPECT_EQ(cl.bSerialiseParametreAny(c.pcl, piWrapper, &err), c.bOk);
        }
        const std::string s = Dump(pclDoc);
        const std::string sAttendu = std::string("<a:Cherche>") + c.pszCorps + "</a:Cherche>";
        // The searched text includes both wrapper tags, so any extra element, attribute or
        // declaration makes it fail.
        if (c.bOk && *c.pszCorps) EXPECT_NE(s.find(sAttendu), std::string::npos) << s;
        // A self-closed wrapper shows that even the refused object left no half-written element
        // behind.
        if (!*c.pszCorps) EXPECT_NE(s.find("<a:Cherche/>"), std::string::npos) << s;
        // The dump is parsed again from scratch, which would reveal a text that looks right to the
        // search but is not well formed.
        xmlDocPtr pRelu = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, XML_PARSE_NONET);
        EXPECT_TRUE(pRelu) << s;
        xmlFreeDoc(pRelu);
        piWrapper->ReleaseRef();
        piCorps->ReleaseRef();
        pclDoc->vRelease();
    }
    piInt->ReleaseRef();
    piString->ReleaseRef();
}

// Structured values: a schema-typed variable over the element of a
// document/literal part is written as the same body as zeep's for the same
// values, and validates against the description's schema.
class SerialiseStructure : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        CReglagesLibXML::s_bApplique();
        // Nodes typed by a particle take their name and members from it.
        CSchemaNoeudXSD::s_Installe();
        m_sChemin = gsFixtures + "/doclit.wsdl";
        m_pclWSDL = soapessai::pclOuvreWSDL(soapessai::sLitFichier(m_sChemin), m_sChemin);
        ASSERT_TRUE(m_pclWSDL);
    }
    void TearDown() override {
        // Goes backwards because members are added to the list after the variable they were taken
        // from, so they are released before it. The description, whose types the variables were
        // bound to, is released after them all.
        for (auto it = m_variables.rbegin(); it != m_variables.rend(); ++it) (*it)->vRelease();
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        AnyVMTest::TearDown();
    }
    // Turns an interface into the class behind it and takes charge of the reference that came with
    // it, which TearDown gives back. Null passes through. The cast is not verified, so the object
    // must really be a CEntiteXSD. The intermediate interface is released at once.
    CEntiteXSD* Garde(IObjetBase* pi) {
        if (!pi) return nullptr;
        IObjetComposante* pc = pi->vpiGetIObjetComposante();
        auto* v = static_cast<CEntiteXSD*>(pc->vpGetObjetC());
        pc->vRelease();
        m_variables.push_back(v);
        return v;
    }
    CEntiteXSD* Membre(CEntiteXSD* v, const wchar_t* psz) {
        CXError err(&gstMyModuleInfo4);
        CEntiteXSD* m = Garde(v->vpiGetSousElement(psz, 0, nullptr, &err));
        // EXPECT is used because ASSERT cannot leave a function that returns a value; the result
        // may therefore be null, and callers have to check it before use, as Pose does.
        EXPECT_TRUE(m) << err.nGetUserErrorCode();
        return m;
    }
    static void Pose(CEntiteXSD* v, const wchar_t* pszTexte) {
        // A fatal failure leaves only Pose, not the test that called it, so the test goes on with
        // its next line.
        ASSERT_TRUE(v);
        CAny a;
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(pszTexte);
        CXError err(&gstMyModuleInfo4);
        // The error record is the only sign of failure looked at, hence the check that its code is
        // still zero.
        v->SetValeur(&a, &err);
        EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    }
    // The body written for the value, as the peer script reads it; the
    // envelope's text in sEnveloppe, the validation's answer in sValide.
    bool bEcrit(IParticuleXSD* pi, const CAny& clValeur, const char* pszNom, std::string& sForme, std::string& sValide,
                std::string& sEnveloppe, CXError* pclErreur, int eUse = 1) {
        // Written without white space between the tags, so that the first child of the root is the
        // Body and not a text node.
        const std::string s = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
                              " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body/>"
                              "</SOAP-ENV:Envelope>";
        auto* pclDoc = new CXMLDocumentMosa();
        CXError err(&gstMyModuleInfo4);
        EXPECT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()),
                                          static_cast<unsigned>(s.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        INoeudXML* piCorps = piRacine->piGetFils(0);
        CParametreAppelWebService clAppel(L"PasseCommande");
        bool b;
        {
            CSerialiseUnParametreWSDL cl(pi, pszNom, nullptr, 0, clAppel, eUse);
            b = cl.bSerialiseParametreAny(&clValeur, piCorps, pclErreur);
        }
        sEnveloppe = Dump(pclDoc);
        // mkstemp writes the final name over the six X characters, so this must be a modifiable
        // array and not a pointer to a literal.
        char szFichier[] = "/tmp/kvsoapobjXXXXXX";
        const int fd = mkstemp(szFichier);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, sEnveloppe.data(), sEnveloppe.size()), static_cast<ssize_t>(sEnveloppe.size()));
        close(fd);
        // The script runs whatever the serialiser returned: sForme and sValide are filled after a
        // refusal too, and a test that expects one should look at b and sEnveloppe. "notre" prints
        // the body in a form independent of prefixes, "valide" checks it against the description.
        sForme = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " notre " + szFichier + " 2>&1");
        sValide = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " valide " + m_sChemin + " " + szFichier +
                                             " 2>&1");
        unlink(szFichier);
        piCorps->ReleaseRef();
        piRacine->ReleaseRef();
        pclDoc->vRelease();
        return b;
    }
    static CAny Objet(CEntiteXSD* v) {
        CAny a;
        a.__SetType(CParametreAppelWebService::kTYPE_OBJET);
        a.SetValue(static_cast<IObjetBase*>(v->pGetIObjetBase()));
        return a;
    }
    std::string m_sChemin;
    const std::string gsPeer = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";
    CDocumentWSDL* m_pclWSDL = nullptr;
    // Each entry stands for one reference to be released. A variable made with new is added
    // immediately, so that an ASSERT failing on a later line does not leak it.
    std::vector<CEntiteXSD*> m_variables;
};

TEST_F(SerialiseStructure, AVariableIsWrittenAsZeepWritesTheSameValues) {
    IElementXSD* piCommande = m_pclWSDL->piTrouveElement("PasseCommande", "urn:exemple:commandes", 0);
    ASSERT_TRUE(piCommande);
    auto* v = new CEntiteXSD();
    m_variables.push_back(v);
    ASSERT_TRUE(v->bInitialise(piCommande, nullptr));
    Pose(Membre(v, L"client"), L"Dupont & fils");
    CEntiteXSD* ligne = Membre(v, L"ligne");
    ASSERT_TRUE(ligne);
    Pose(Membre(ligne, L"article"), L"vis");
    Pose(Membre(ligne, L"quantite"), L"12");
    // A second occurrence of the repeated line.
    IObjetCollection* piLignes = ligne->GetTableau(nullptr);
    ASSERT_TRUE(piLignes);
    IObjetCollectionModifiable* piModifiable = piLignes->vpiGetIObjetCollectionModifiable();
    ASSERT_TRUE(piModifiable);
    int n = -1;
    // Adds an empty occurrence to the collection and puts its index in n, which is then used to
    // fetch it; 0 means success. Starting from -1 keeps an index that was never written from
    // passing for the first line.
    ASSERT_EQ(piModifiable->veAjouteElementCollectionVide(n, nullptr, nullptr), 0);
    CEntiteXSD* ligne2 = Garde(piLignes->vpiGetElementCollection(n, nullptr, nullptr));
    ASSERT_TRUE(ligne2);
    Pose(Membre(ligne2, L"article"), L"\u00E9crou");
    Pose(Membre(ligne2, L"quantite"), L"3");
    // Only the two collection interfaces are given back here; the variables taken from them stay
    // in m_variables until TearDown.
    piModifiable->vRelease();
    piLignes->vRelease();

    const std::string sZeep = soapessai::sSortieCommande(
        "/usr/bin/python3 " + gsPeer + " zeep " + m_sChemin +
        " PasseCommande 'client=Dupont & fils' 'ligne=[{\"article\": \"vis\", \"quantite\": 12},"
        " {\"article\": \"\\u00e9crou\", \"quantite\": 3}]' 2>&1");
    // Makes sure the reference is a real result before comparing with it: the value 3 belongs to
    // the second line, so its presence shows that both occurrences were written.
    ASSERT_NE(sZeep.find("{urn:exemple:commandes}quantite  [3]"), std::string::npos) << sZeep;

    std::string sForme, sValide, sEnveloppe;
    CXError err(&gstMyModuleInfo4);
    // The value itself, then a second variable copied from it: the same body.
    CAny a = Objet(v);
    // The name is left empty, so the element keeps the one of its particle, PasseCommande.
    EXPECT_TRUE(bEcrit(piCommande, a, "", sForme, sValide, sEnveloppe, &err)) << err.nGetUserErrorCode();
    EXPECT_EQ(sForme, sZeep) << sEnveloppe;
    EXPECT_EQ(sValide, "ok\n") << sEnveloppe;
    // The variable is copied: its own document is left as it was.
    EXPECT_EQ(v->GetOccurrence(), 1);

    // A name given for the part renames the copy; its content stays.
    CXError errNom(&gstMyModuleInfo4);
    EXPECT_TRUE(bEcrit(piCommande, a, "Commande", sForme, sValide, sEnveloppe, &errNom));
    // The space after the name is deliberate: it marks the end of the name in the script's output,
    // so PasseCommande or a longer name would not match.
    EXPECT_NE(sForme.find("{urn:exemple:commandes}Commande "), std::string::npos) << sForme;
    EXPECT_NE(sForme.find("{urn:exemple:commandes}article  [vis]"), std::string::npos) << sForme;
    piCommande->ReleaseRef();
}

TEST_F(SerialiseStructure, AnObjectThatIsNoSchemaTypedVariableIsRefused) {
    IElementXSD* piCommande = m_pclWSDL->piTrouveElement("PasseCommande", "urn:exemple:commandes", 0);
    ASSERT_TRUE(piCommande);
    // A variable bound to nothing is no value to write either.
    auto* v = new CEntiteXSD();
    m_variables.push_back(v);
    auto* pclDoc = new CXMLDocumentMosa();
    // Two different reasons for refusal: the first object is an XML document and not a variable,
    // the second is a variable on which bInitialise was never called.
    for (IObjetBase* pi : {static_cast<IObjetBase*>(pclDoc->pGetIObjetBase()),
                           static_cast<IObjetBase*>(v->pGetIObjetBase())}) {
        CAny a;
        a.__SetType(CParametreAppelWebService::kTYPE_OBJET);
        a.SetValue(pi);
        std::string sForme, sValide, sEnveloppe;
        CXError err(&gstMyModuleInfo4);
        EXPECT_FALSE(bEcrit(piCommande, a, "", sForme, sValide, sEnveloppe, &err));
        EXPECT_EQ(err.nGetUserErrorCode(), 40052u);
        // The Body must still be empty: the refusal comes without leaving a started element in the
        // request.
        EXPECT_NE(sEnveloppe.find("<SOAP-ENV:Body/>"), std::string::npos) << sEnveloppe;
    }
    pclDoc->vRelease();
    piCommande->ReleaseRef();
}

// The encoded use: every element of the value carries its xsi:type, the
// members in no namespace as their local declarations say.
TEST_F(SerialiseStructure, EncodedStructuresTypeEveryElement) {
    const std::string sWSDL = soapessai::kWSDLPersonneEncodee;
    // Separate from the fixture's m_pclWSDL, so TearDown does not know it and the test has to
    // release it at the end, after the type found in it.
    CDocumentWSDL* pclWSDL = soapessai::pclOuvreWSDL(sWSDL, "");
    ASSERT_TRUE(pclWSDL);
    ITypeXSD* piPersonne = pclWSDL->piTrouveType("Personne", "urn:exemple:annuaire", 0);
    ASSERT_TRUE(piPersonne);
    auto* v = new CEntiteXSD();
    m_variables.push_back(v);
    // Bound to a type and not to an element, so the variable has no element name to offer; the "p"
    // passed to bEcrit supplies it.
    ASSERT_TRUE(v->bInitialise(piPersonne, nullptr));
    Pose(Membre(v, L"nom"), L"Du<");
    Pose(Membre(v, L"age"), L"31");
    CAny a = Objet(v);

    std::string sForme, sValide, sEnveloppe;
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(bEcrit(piPersonne, a, "p", sForme, sValide, sEnveloppe, &err, 2)) << err.nGetUserErrorCode();
    // The outer element takes the namespace of its type, and the declaration of ns1 serves both
    // its name and its xsi:type. The members stay unprefixed and use the xsd prefix already on the
    // envelope.
    EXPECT_NE(sEnveloppe.find("<SOAP-ENV:Body><ns1:p xmlns:ns1=\"urn:exemple:annuaire\" xsi:type=\"ns1:Personne\">"
                              "<nom xsi:type=\"xsd:string\">Du&lt;</nom><age xsi:type=\"xsd:int\">31</age></ns1:p>"),
              std::string::npos)
        << sEnveloppe;
    // The script resolves the prefix inside the attribute's value, so this checks the type's
    // namespace whatever prefix was chosen.
    EXPECT_NE(sForme.find("@{http://www.w3.org/2001/XMLSchema-instance}type={urn:exemple:annuaire}Personne"),
              std::string::npos)
        << sForme;

    // A member the type does not declare cannot be typed: 40050.
    CXMLNoeudMosa* pclNoeud = v->pclGetNoeudXMLAssocie();
    ASSERT_TRUE(pclNoeud);
    EXPECT_TRUE(pclNoeud->vbAjouteFilsUTF8("autre", "x", nullptr));
    pclNoeud->vRelease();
    CXError errMembre(&gstMyModuleInfo4);
    EXPECT_FALSE(bEcrit(piPersonne, a, "p", sForme, sValide, sEnveloppe, &errMembre, 2));
    // The code differs from the 40052 of an unusable object, so a member that cannot be typed can
    // be told apart from it.
    EXPECT_EQ(errMembre.nGetUserErrorCode(), 40050u);
    piPersonne->ReleaseRef();
    pclWSDL->ReleaseRef();
}

// A variable of the part's type but not of its element is taken over by a
// new variable on the part's particle: the element's name and namespace,
// the members copied.
TEST_F(SerialiseStructure, AVariableOfAnotherParticleIsTakenOverByThePart) {
    IElementXSD* piCommande = m_pclWSDL->piTrouveElement("PasseCommande", "urn:exemple:commandes", 0);
    ITypeXSD* piLigne = m_pclWSDL->piTrouveType("Ligne", "urn:exemple:commandes", 0);
    ASSERT_TRUE(piCommande && piLigne);
    ITypeXSD* piAnonyme = piCommande->piGetType();
    IParticuleXSD* piElementLigne = nullptr;
    // Finds the particle of "ligne" inside the unnamed type of PasseCommande. The particle comes
    // back with a reference, released at the end with the others.
    ASSERT_TRUE(CGestionContenuXSD::s_bTrouveSousParticule(piAnonyme, "ligne", &piElementLigne));
    ASSERT_TRUE(piElementLigne);
    auto* v = new CEntiteXSD();
    m_variables.push_back(v);
    // The variable is built on the type Ligne alone, while the part asks for the element "ligne";
    // the two share the type but are not the same particle.
    ASSERT_TRUE(v->bInitialise(piLigne, nullptr));
    Pose(Membre(v, L"article"), L"vis");
    Pose(Membre(v, L"quantite"), L"12");
    CAny a = Objet(v);
    std::string sForme, sValide, sEnveloppe;
    CXError err(&gstMyModuleInfo4);
    EXPECT_TRUE(bEcrit(piElementLigne, a, "", sForme, sValide, sEnveloppe, &err)) << err.nGetUserErrorCode();
    // The outer name and namespace come from the element's particle, since no name was passed, and
    // both member values were carried over: nothing is lost in the change of particle.
    EXPECT_EQ(sForme, "{urn:exemple:commandes}ligne  []\n  {urn:exemple:commandes}article  [vis]\n"
                      "  {urn:exemple:commandes}quantite  [12]\n")
        << sEnveloppe;
    piElementLigne->ReleaseRef();
    piAnonyme->ReleaseRef();
    piLigne->ReleaseRef();
    piCommande->ReleaseRef();
}
