// Compiling schemas with the module's import resolution: several documents
// for one namespace, the localiser, the base URI, and the global look-ups
// through the import buckets.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <string>

#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/libxml/CompilateurSchemaXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

// Compiles small schemas, from files and from memory, and checks how CCompilateurSchemaXML
// resolves their imports. The fixture writes two documents for urn:b and builds a main schema
// importing both; the tests vary the base URI, the localiser's answers and the component names.
// Results are checked through look-ups, validated instances and the import buckets. The URI and
// the localiser are set before the compile, since they decide where imports are found, and each
// schema is used while its compiler is alive.
void CollecteMessagesCompil(void* pCtx, const char* pszFormat, ...) {
    char sz[2048];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    *static_cast<std::string*>(pCtx) += sz;
}

// The root element is left open: callers append the components and the closing tag.
const char szEnTeteB[] =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:b' xmlns:b='urn:b'>";

class CompilateurSchemaXML : public FixtureXML {
protected:
    // Two documents for urn:b and a main schema importing both.
    void EcritDeuxDocumentsB(const char* pszTypeSecond = "T2") {
        Ecrit(Chemin("b1.xsd"), std::string(szEnTeteB) +
                                    "<xs:simpleType name='T1'><xs:restriction base='xs:int'/></xs:simpleType>"
                                    "<xs:attribute name='code' type='xs:string'/></xs:schema>");
        // Passing T1 makes both documents define {urn:b}T1; the default T2 keeps them compatible.
        Ecrit(Chemin("b2.xsd"), std::string(szEnTeteB) + "<xs:simpleType name='" + pszTypeSecond +
                                    "'><xs:restriction base='xs:string'><xs:maxLength value='3'/>"
                                    "</xs:restriction></xs:simpleType></xs:schema>");
    }
    // The first location is relative and the second absolute, so b1.xsd needs a base URI to be
    // found while b2.xsd does not.
    std::string PrincipalImportantB() const {
        return "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:a' xmlns:b='urn:b'>"
               "<xs:import namespace='urn:b' schemaLocation='b1.xsd'/>"
               "<xs:import namespace='urn:b' schemaLocation='" + Chemin("b2.xsd") + "'/>"
               "<xs:element name='r'><xs:complexType><xs:sequence>"
               "<xs:element name='x' type='b:T1'/><xs:element name='y' type='b:T2'/>"
               "</xs:sequence></xs:complexType></xs:element></xs:schema>";
    }
    // Returns the result of xmlSchemaValidateDoc: 0 for a valid document, a positive code for an
    // invalid one, a negative one for an internal error. Callers expecting a refusal therefore
    // test for more than 0, not just for nonzero.
    static int nValide(xmlSchemaPtr schema, const std::string& sInstance) {
        xmlDocPtr doc = xmlReadMemory(sInstance.data(), static_cast<int>(sInstance.size()), "i.xml", nullptr, 0);
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
        const int n = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
        return n;
    }
};

TEST_F(CompilateurSchemaXML, TwoDocumentsImportedForOneNamespaceAreBothUsed) {
    EcritDeuxDocumentsB();
    const std::string sPrincipal = PrincipalImportantB();
    const std::string sURI = Chemin("a.xsd");

    // libxml2 alone keeps the first document of urn:b: T2 stays unresolved.
    {
        xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewMemParserCtxt(sPrincipal.data(), static_cast<int>(sPrincipal.size()));
        std::string sMessages;
        xmlSchemaSetParserErrors(ctxt, CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
        xmlDocPtr doc = xmlReadMemory(sPrincipal.data(), static_cast<int>(sPrincipal.size()), sURI.c_str(), nullptr, 0);
        xmlSchemaFreeParserCtxt(ctxt);
        // Parsing starts from a document read under sURI, which gives b1.xsd the same base as in
        // the second half of the test. The failure on T2 then comes from the second import being
        // dropped, not from a file that was not found.
        ctxt = xmlSchemaNewDocParserCtxt(doc);
        xmlSchemaSetParserErrors(ctxt, CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
        EXPECT_EQ(xmlSchemaParse(ctxt), nullptr);
        EXPECT_NE(sMessages.find("T2"), std::string::npos) << sMessages;
        xmlSchemaFreeParserCtxt(ctxt);
        xmlFreeDoc(doc);
    }

    std::string sURIServie;
    {
        CCompilateurSchemaXML comp;
        std::string sMessages;
        comp.SetErreurs(CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
        xmlSchemaSetURI(&comp, BAD_CAST sURI.c_str());
        xmlSchemaPtr schema = comp.pCompileTexte(sPrincipal.data(), static_cast<int>(sPrincipal.size()));
        ASSERT_NE(schema, nullptr) << sMessages;
        EXPECT_EQ(sMessages, "");
        EXPECT_NE(xmlSchemaGetTypeZTA(schema, BAD_CAST "T1", BAD_CAST "urn:b"), nullptr);
        EXPECT_NE(xmlSchemaGetTypeZTA(schema, BAD_CAST "T2", BAD_CAST "urn:b"), nullptr);
        EXPECT_NE(xmlSchemaGetAttributeDeclZTA(schema, BAD_CAST "code", BAD_CAST "urn:b"), nullptr);
        // r belongs to urn:a, but x and y are local and the schema does not set
        // elementFormDefault, so they carry no namespace. The value abc fits the maxLength of 3
        // set by T2, and abcd below does not.
        const char szInstance[] = "<a:r xmlns:a='urn:a'><x>12</x><y>abc</y></a:r>";
        EXPECT_EQ(nValide(schema, szInstance), 0);
        EXPECT_GT(nValide(schema, "<a:r xmlns:a='urn:a'><x>12</x><y>abcd</y></a:r>"), 0);
        // Both imports now name one in-memory schema that includes each document.
        xmlNodePtr imp = xmlDocGetRootElement(comp.pGetDocument())->children;
        // The schema text has no blanks between its tags, so the first child of the root is the
        // first import. xmlGetProp returns a copy, hence the xmlFree once it is in the string.
        xmlChar* p = xmlGetProp(imp, BAD_CAST "schemaLocation");
        sURIServie = reinterpret_cast<const char*>(p);
        xmlFree(p);
        // With position 0, rfind can match at the start alone, so this tests for the prefix.
        EXPECT_EQ(sURIServie.rfind(CCompilateurSchemaXML::szPREFIXE_URI, 0), 0u) << sURIServie;
        EXPECT_EQ(CCompilateurSchemaXML::s_nMatch(sURIServie.c_str()), 1);
    }
    // Withdrawn with its compiler.
    EXPECT_EQ(CCompilateurSchemaXML::s_nMatch(sURIServie.c_str()), 0);
}

// A component declared in two documents of one namespace: the gathering
// schema includes both, and libxml2 refuses the second declaration.
TEST_F(CompilateurSchemaXML, ComponentDeclaredInTwoDocumentsOfOneNamespaceFails) {
    EcritDeuxDocumentsB("T1");
    const std::string sPrincipal = PrincipalImportantB();
    CCompilateurSchemaXML comp;
    std::string sMessages;
    comp.SetErreurs(CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
    comp.SetURI(BAD_CAST Chemin("a.xsd").c_str());
    EXPECT_EQ(comp.pCompileTexte(sPrincipal.data(), static_cast<int>(sPrincipal.size())), nullptr);
    // The main schema also refers to b:T2, which neither document defines here, so a null schema
    // alone would not prove the point; the message shows that the duplicate was met.
    EXPECT_NE(sMessages.find("A global simple type definition '{urn:b}T1' does already exist"), std::string::npos) << sMessages;
}

// The localiser answers an import without location: with a document, a
// location, nothing, or the document being compiled (taken as nothing).
struct STReponseLocaliseur {
    xmlDocPtr doc = nullptr;
    // Localiseur hands out a pointer into this string, so the struct has to outlive the compile.
    std::string sLocation;
    bool bRenvoieEntree = false;
    std::string sNamespaceDemande;
    int nAppels = 0;
};

// On entry *ppszLocation is null and *ppDoc is the document being compiled. Leaving both untouched
// therefore means that there is no answer, which is also what happens when neither doc nor
// sLocation is set.
void Localiseur(void* pUtilisateur, const xmlChar* pszNamespace, xmlDocPtr* ppDoc, const xmlChar** ppszLocation) {
    auto* r = static_cast<STReponseLocaliseur*>(pUtilisateur);
    ++r->nAppels;
    r->sNamespaceDemande = reinterpret_cast<const char*>(pszNamespace);
    EXPECT_EQ(*ppszLocation, nullptr);
    if (r->bRenvoieEntree) return;  // *ppDoc left as the document being compiled
    if (r->doc) *ppDoc = r->doc;
    if (!r->sLocation.empty()) *ppszLocation = BAD_CAST r->sLocation.c_str();
}

TEST_F(CompilateurSchemaXML, ImportWithoutLocationIsAskedOfTheLocaliser) {
    EcritDeuxDocumentsB();
    const std::string sPrincipal =
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:a' xmlns:b='urn:b'>"
        "<xs:import namespace='urn:b'/>"
        "<xs:element name='r' type='b:T1'/></xs:schema>";
    // A document in memory that includes a neighbour by a relative location.
    const std::string sDocB = std::string(szEnTeteB) + "<xs:include schemaLocation='b1.xsd'/></xs:schema>";
    // The test writes no file called enmemoire.xsd; the name serves as the base against which the
    // include of b1.xsd is resolved.
    xmlDocPtr docB = xmlReadMemory(sDocB.data(), static_cast<int>(sDocB.size()), Chemin("enmemoire.xsd").c_str(),
                                   nullptr, 0);
    ASSERT_NE(docB, nullptr);

    // A location returned with a document replaces that document's base. With
    // /nonexistent-kv/ailleurs.xsd the include leads to /nonexistent-kv/b1.xsd and fails, while
    // x.xsd, which is not written either, lies in the folder of b1.xsd and works. Without an
    // answer the import is skipped, and the compile fails because b:T1 stays unresolved.
    const struct {
        const char* pszCas;
        bool bDoc;
        std::string sLocation;
        bool bRenvoieEntree;
        bool bCompile;
    } cas[] = {
        {"document", true, "", false, true},
        {"document and location", true, "/nonexistent-kv/ailleurs.xsd", false, false},  // no b1.xsd beside it
        {"document and its own location", true, Chemin("x.xsd"), false, true},
        {"location", false, Chemin("b1.xsd"), false, true},
        {"nothing: import skipped", false, "", false, false},
        {"the document being compiled", false, "", true, false},
    };
    for (const auto& c : cas) {
        STReponseLocaliseur r;
        // docB is shared by several rows and freed after the loop, so a compile must neither free
        // it nor change it in a way that disturbs the next row.
        r.doc = c.bDoc ? docB : nullptr;
        r.sLocation = c.sLocation;
        r.bRenvoieEntree = c.bRenvoieEntree;
        xmlDocPtr docPrincipal = xmlReadMemory(sPrincipal.data(), static_cast<int>(sPrincipal.size()),
                                               Chemin("a.xsd").c_str(), nullptr, 0);
        CCompilateurSchemaXML comp;
        std::string sMessages;
        comp.SetErreurs(CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
        xmlSchemaSetSchemaLocaliser(&comp, Localiseur, &r);
        xmlSchemaPtr schema = comp.pCompileDocument(docPrincipal);
        EXPECT_EQ(schema != nullptr, c.bCompile) << c.pszCas << ": " << sMessages;
        EXPECT_EQ(r.nAppels, 1) << c.pszCas;
        EXPECT_EQ(r.sNamespaceDemande, "urn:b") << c.pszCas;
        if (schema) {
            EXPECT_NE(xmlSchemaGetTypeZTA(schema, BAD_CAST "T1", BAD_CAST "urn:b"), nullptr) << c.pszCas;
        }
        // The caller's document is left as it was.
        EXPECT_EQ(xmlHasProp(xmlDocGetRootElement(docPrincipal)->children, BAD_CAST "schemaLocation"), nullptr);
        // The caller frees its document while comp is still alive, so the compiler must not need
        // it after the compile, not even in its destructor.
        xmlFreeDoc(docPrincipal);
    }
    xmlFreeDoc(docB);
}

// The localiser is asked for an import without location in an imported
// document too, and a namespace imported from two documents of the tree
// is gathered as well.
TEST_F(CompilateurSchemaXML, ImportsOfImportedDocumentsAreResolvedToo) {
    Ecrit(Chemin("c1.xsd"), "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:c'>"
                            "<xs:simpleType name='TC'><xs:restriction base='xs:date'/></xs:simpleType></xs:schema>");
    Ecrit(Chemin("c2.xsd"), "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:c'>"
                            "<xs:simpleType name='TC2'><xs:restriction base='xs:int'/></xs:simpleType></xs:schema>");
    // This import of urn:c has no location and is answered with c1.xsd, whereas the main schema
    // names c2.xsd. TC and TC2 come from different files, so both files must be gathered for eb
    // and ea to resolve.
    Ecrit(Chemin("b.xsd"), std::string(szEnTeteB) + "<xs:import namespace='urn:c'/>"
                           "<xs:element name='eb' type='c:TC' xmlns:c='urn:c'/></xs:schema>");
    const std::string sPrincipal =
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:a' xmlns:c='urn:c'>"
        "<xs:import namespace='urn:b' schemaLocation='b.xsd'/>"
        "<xs:import namespace='urn:c' schemaLocation='c2.xsd'/>"
        "<xs:element name='ea' type='c:TC2'/></xs:schema>";
    STReponseLocaliseur r;
    r.sLocation = Chemin("c1.xsd");
    CCompilateurSchemaXML comp;
    std::string sMessages;
    comp.SetErreurs(CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
    comp.SetURI(BAD_CAST Chemin("a.xsd").c_str());
    xmlSchemaSetSchemaLocaliser(&comp, Localiseur, &r);
    xmlSchemaPtr schema = comp.pCompileTexte(sPrincipal.data(), static_cast<int>(sPrincipal.size()));
    ASSERT_NE(schema, nullptr) << sMessages;
    // Of the three imports, the one in b.xsd alone lacks a location, hence a single call.
    EXPECT_EQ(r.nAppels, 1);
    EXPECT_EQ(r.sNamespaceDemande, "urn:c");
    EXPECT_NE(xmlSchemaGetTypeZTA(schema, BAD_CAST "TC", BAD_CAST "urn:c"), nullptr);
    EXPECT_NE(xmlSchemaGetTypeZTA(schema, BAD_CAST "TC2", BAD_CAST "urn:c"), nullptr);
    EXPECT_EQ(nValide(schema, "<b:eb xmlns:b='urn:b'>2001-02-03</b:eb>"), 0);
    // The value 3 would pass as the int of TC2, so its refusal shows that eb kept the date type
    // TC.
    EXPECT_GT(nValide(schema, "<b:eb xmlns:b='urn:b'>3</b:eb>"), 0);
}

TEST_F(CompilateurSchemaXML, RelativeLocationsResolveAgainstTheGivenURI) {
    EcritDeuxDocumentsB();
    const std::string sPrincipal = std::string(szEnTeteB) + "<xs:include schemaLocation='b1.xsd'/>"
                                   "<xs:element name='r' type='b:T1'/></xs:schema>";
    // Without a URI the text in memory has no folder of its own, so b1.xsd is not found where the
    // fixture wrote it, T1 stays undefined and the compile fails.
    for (bool bURI : {true, false}) {
        CCompilateurSchemaXML comp;
        std::string sMessages;
        comp.SetErreurs(CollecteMessagesCompil, CollecteMessagesCompil, &sMessages);
        if (bURI) xmlSchemaSetURI(&comp, BAD_CAST Chemin("principal.xsd").c_str());
        // A null compiler is ignored, and the URI given just before must survive the call.
        xmlSchemaSetURI(nullptr, BAD_CAST "ignored");
        xmlSchemaPtr schema = comp.pCompileTexte(sPrincipal.data(), static_cast<int>(sPrincipal.size()));
        EXPECT_EQ(schema != nullptr, bURI) << sMessages;
    }
}

TEST_F(CompilateurSchemaXML, GlobalLookUps) {
    EcritDeuxDocumentsB();
    const std::string sPrincipal =
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:a' xmlns:b='urn:b'>"
        "<xs:import namespace='urn:b' schemaLocation='b1.xsd'/>"
        "<xs:complexType name='TA'/><xs:attribute name='att' type='xs:int'/>"
        "<xs:element name='r' type='b:T1'/></xs:schema>";
    CCompilateurSchemaXML comp;
    comp.SetURI(BAD_CAST Chemin("a.xsd").c_str());
    xmlSchemaPtr schema = comp.pCompileTexte(sPrincipal.data(), static_cast<int>(sPrincipal.size()));
    ASSERT_NE(schema, nullptr);
    ASSERT_TRUE(kvlibxml::bDispositionConnue());

    // Look-ups are strict about the namespace: T1 is found in urn:b, but neither in urn:a, which
    // imports it, nor with a null namespace. Built-in types answer under the XML Schema namespace,
    // and a null name finds nothing.
    const struct {
        const char* pszNom;
        const char* pszNS;
        bool bType;
        bool bTrouve;
    } cas[] = {
        {"TA", "urn:a", true, true},   {"T1", "urn:b", true, true},     {"T1", "urn:a", true, false},
        {"TA", "urn:b", true, false},  {"T1", nullptr, true, false},    {"T1", "urn:c", true, false},
        {"string", "http://www.w3.org/2001/XMLSchema", true, true},     {"att", "urn:a", false, true},
        {"code", "urn:b", false, true}, {"att", "urn:b", false, false}, {nullptr, "urn:a", true, false},
    };
    for (const auto& c : cas) {
        const void* p = c.bType ? static_cast<const void*>(xmlSchemaGetTypeZTA(schema, BAD_CAST c.pszNom, BAD_CAST c.pszNS))
                                : static_cast<const void*>(
                                      xmlSchemaGetAttributeDeclZTA(schema, BAD_CAST c.pszNom, BAD_CAST c.pszNS));
        // Null strings are replaced before printing, as streaming a null char pointer is
        // undefined.
        EXPECT_EQ(p != nullptr, c.bTrouve) << (c.pszNom ? c.pszNom : "(null)") << " " << (c.pszNS ? c.pszNS : "-");
    }
    // The import buckets as libxml2 files them: the main one and urn:b's.
    const kvlibxml::STImportSchema* imp = kvlibxml::pstGetImport(schema, BAD_CAST "urn:b");
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->bucket.type, kvlibxml::eBUCKET_IMPORT);
    EXPECT_STREQ(reinterpret_cast<const char*>(imp->bucket.targetNamespace), "urn:b");
    // The schema says b1.xsd, but the bucket holds the location resolved against a.xsd. With a
    // single document for urn:b, that document itself is filed here and no gathering schema takes
    // its place.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(imp->bucket.schemaLocation)), Chemin("b1.xsd"));
    EXPECT_STREQ(reinterpret_cast<const char*>(imp->schema->targetNamespace), "urn:b");
    const kvlibxml::STImportSchema* principal = kvlibxml::pstGetImport(schema, BAD_CAST "urn:a");
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->bucket.type, kvlibxml::eBUCKET_PRINCIPAL);
    // The entry for the main namespace points back at the schema itself, so code that walks from
    // entry to schema must expect to return to its starting point.
    EXPECT_EQ(principal->schema, schema);
    EXPECT_EQ(principal->bucket.doc, comp.pGetDocument());
    EXPECT_EQ(kvlibxml::pstGetImport(schema, BAD_CAST "urn:c"), nullptr);
    EXPECT_EQ(xmlSchemaGetTypeZTA(nullptr, BAD_CAST "TA", BAD_CAST "urn:a"), nullptr);

    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    EXPECT_EQ(kvlibxml::pGetSchemaValidation(v), schema);
    xmlSchemaFreeValidCtxt(v);
}

}  // namespace
