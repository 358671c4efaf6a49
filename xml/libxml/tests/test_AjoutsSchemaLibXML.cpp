// The simple-type check against xmllint on a table of types and values, and
// the validation of a sub-tree with a given (local) declaration.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <cstdarg>
#include <string>

#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/libxml/CompilateurSchemaXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

// Exercises the simple-type check and the sub-tree validation on two schemas held as string
// literals. Each test compiles its schema through CCompilateurSchemaXML, looks up types or
// declarations in the result and passes them straight to the functions under test. In the table
// test the verdicts are compared with those of an xmllint process run on files written for it; the
// other tests state what they expect. Messages gather in a std::string passed as the callback
// context, so that string has to be alive whenever a compile or a validation may report.
void CollecteMessagesValid(void* pCtx, const char* pszFormat, ...) {
    char sz[2048];
    va_list args;
    va_start(args, pszFormat);
    // The output is cut to what sz can hold, so a longer message loses its end. The text is then
    // appended, because one run may report several messages.
    vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    *static_cast<std::string*>(pCtx) += sz;
}

// Patterns within one restriction are alternatives, while a pattern added by a further restriction
// must hold as well: Code takes both AB1 and XXXX, but CodeCourt, limited to three characters,
// takes XXX and refuses XXXX. No element is declared, which is enough for looking types up by
// name; sSchemaPourType adds one for xmllint.
const char szSchemaTypes[] = R"(<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:p='urn:p' targetNamespace='urn:p'>
 <xs:simpleType name='Code'><xs:restriction base='xs:string'><xs:pattern value='[A-Z]{2}\d'/><xs:pattern value='X+'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='CodeCourt'><xs:restriction base='p:Code'><xs:pattern value='.{3}'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Petit'><xs:restriction base='xs:int'><xs:minInclusive value='-5'/><xs:maxExclusive value='10'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Prix'><xs:restriction base='xs:decimal'><xs:totalDigits value='5'/><xs:fractionDigits value='2'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Couleur'><xs:restriction base='xs:token'><xs:enumeration value='rouge'/><xs:enumeration value='vert'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Nom'><xs:restriction base='xs:string'><xs:whiteSpace value='collapse'/><xs:minLength value='2'/><xs:maxLength value='4'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Ligne'><xs:restriction base='xs:normalizedString'><xs:length value='3'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Entiers'><xs:list itemType='p:Petit'/></xs:simpleType>
 <xs:simpleType name='DeuxEntiers'><xs:restriction base='p:Entiers'><xs:length value='2'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='ListeCouleurs'><xs:restriction><xs:simpleType><xs:list itemType='p:Couleur'/></xs:simpleType><xs:enumeration value='rouge vert'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='IntOuCouleur'><xs:union memberTypes='p:Petit p:Couleur'/></xs:simpleType>
 <xs:simpleType name='UnionRestreinte'><xs:restriction base='p:IntOuCouleur'><xs:enumeration value='3'/><xs:enumeration value='vert'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Jour'><xs:restriction base='xs:date'><xs:minInclusive value='2000-01-01'/></xs:restriction></xs:simpleType>
 <xs:simpleType name='Nom_Q'><xs:restriction base='xs:QName'/></xs:simpleType>
 <xs:notation name='png' public='image/png'/>
 <xs:simpleType name='Format'><xs:restriction base='xs:NOTATION'><xs:enumeration value='p:png'/></xs:restriction></xs:simpleType>
</xs:schema>)";

// A schema with one element of the type, for xmllint.
std::string sSchemaPourType(const std::string& sQName) {
    std::string s = szSchemaTypes;
    // Inserting before the last closing tag makes the element a top-level child of xs:schema.
    // Being global, it belongs to urn:p, which is why the instance root is p:v.
    s.insert(s.rfind("</xs:schema>"), "<xs:element name='v' type='" + sQName + "'/>");
    return s;
}

}  // namespace

class AjoutsSchemaLibXML : public FixtureXML {};

// Judges each pair twice, once by xmllint on files and once by a direct call on the type. The
// table holds no expected verdicts, so a new row needs just a type and a value.
TEST_F(AjoutsSchemaLibXML, SimpleTypeCheckAgreesWithXmllint) {
    CCompilateurSchemaXML comp;
    std::string sMessages;
    comp.SetErreurs(CollecteMessagesValid, CollecteMessagesValid, &sMessages);
    xmlSchemaPtr schema = comp.pCompileTexte(szSchemaTypes, static_cast<int>(sizeof szSchemaTypes - 1));
    ASSERT_NE(schema, nullptr) << sMessages;

    // Many rows sit on the edge of a facet. For Petit, -5 is the inclusive lower bound and passes,
    // while 10 is the exclusive upper bound and fails. For Prix, 123.45 uses all five digits and
    // both decimals, 123.456 has too many decimals and 1234.56 has six digits.
    const struct {
        const char* pszType;  // p: or xs: prefix
        const char* pszValeur;
    } cas[] = {
        {"p:Code", "AB1"},           {"p:Code", "ab1"},          {"p:Code", "XXXX"},         {"p:Code", "AB12"},
        {"p:CodeCourt", "AB1"},      {"p:CodeCourt", "XXX"},     {"p:CodeCourt", "XXXX"},    {"p:Petit", "-5"},
        {"p:Petit", "10"},           {"p:Petit", " 7 "},         {"p:Petit", "x"},           {"p:Petit", ""},
        {"p:Prix", "123.45"},        {"p:Prix", "1234.5"},       {"p:Prix", "123.456"},      {"p:Prix", "1234.56"},
        {"p:Couleur", "rouge"},      {"p:Couleur", "  vert "},   {"p:Couleur", "bleu"},      {"p:Nom", " a   b "},
        {"p:Nom", " a "},            {"p:Nom", "abcde"},         {"p:Ligne", "a\tb"},        {"p:Ligne", "ab"},
        {"p:Entiers", "1 2  3"},     {"p:Entiers", "1 20"},      {"p:Entiers", ""},          {"p:DeuxEntiers", " 1 2 "},
        {"p:DeuxEntiers", "1"},      {"p:DeuxEntiers", "1 2 3"}, {"p:ListeCouleurs", "rouge  vert"},
        {"p:ListeCouleurs", "vert rouge"},                       {"p:IntOuCouleur", "3"},    {"p:IntOuCouleur", " vert"},
        {"p:IntOuCouleur", "bleu"},  {"p:IntOuCouleur", "20"},   {"p:UnionRestreinte", "3"}, {"p:UnionRestreinte", "vert"},
        {"p:UnionRestreinte", "4"},  {"p:UnionRestreinte", "rouge"},                         {"p:Jour", "2001-02-03"},
        {"p:Jour", "1999-12-31"},    {"p:Jour", "2001-02-30"},   {"xs:int", "2147483647"},   {"xs:int", "2147483648"},
        {"xs:boolean", "1"},         {"xs:boolean", "yes"},      {"xs:NMTOKENS", "a b"},     {"xs:NMTOKENS", " "},
        {"xs:QName", "q:x"},         {"xs:QName", "z:x"},        {"xs:QName", "x"},          {"p:Nom_Q", "q:x"},
        {"p:Nom_Q", "1x"},           {"p:Format", "p:png"},      {"p:Format", "p:gif"},      {"xs:anySimpleType", " x "},
    };
    const std::string sSchema = Chemin("types.xsd"), sInstance = Chemin("v.xml");
    for (const auto& c : cas) {
        // The value is pasted in as markup, so a row must not hold a bare < or &. The prefix q is
        // bound here and z is not, which separates the QName rows q:x and z:x.
        const std::string sDoc = std::string("<p:v xmlns:p='urn:p' xmlns:q='urn:q'>") + c.pszValeur + "</p:v>";
        Ecrit(sSchema, sSchemaPourType(c.pszType));
        Ecrit(sInstance, sDoc);
        // Exit status zero means that xmllint found the instance valid; any other status counts as
        // a refusal.
        const bool bValidePair = system((std::string(KV_XMLLINT) + " --nonet --noout --schema " + sSchema + " " +
                                         sInstance + " >/dev/null 2>&1").c_str()) == 0;

        xmlDocPtr doc = xmlReadMemory(sDoc.data(), static_cast<int>(sDoc.size()), "v.xml", nullptr, 0);
        const std::string sType = c.pszType;
        // The part after the colon is the local name and the first letter picks the namespace:
        // p:Petit is looked up as Petit in urn:p, xs:int as int in the XML Schema namespace.
        xmlSchemaTypePtr type = xmlSchemaGetTypeZTA(
            schema, BAD_CAST sType.substr(sType.find(':') + 1).c_str(),
            BAD_CAST(sType[0] == 'p' ? "urn:p" : "http://www.w3.org/2001/XMLSchema"));
        ASSERT_NE(type, nullptr) << c.pszType;
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
        xmlChar* pszTexte = xmlNodeGetContent(xmlDocGetRootElement(doc));
        // Without normalisation forced, as libxml2's validator checks element
        // values (it refuses blanks around an int there: " 7 " below).
        const int n = xmlSchemaVCheckCVCSimpleTypeZTA(v, xmlDocGetRootElement(doc), type, pszTexte, nullptr, 0, 0, 0);
        // A negative result is an internal error and not a verdict. It needs its own check, since
        // the comparison below would take -1 for a plain refusal and agree with xmllint on an
        // invalid value.
        EXPECT_GE(n, 0) << c.pszType << " '" << c.pszValeur << "'";
        EXPECT_EQ(n == 0, bValidePair) << c.pszType << " '" << c.pszValeur << "' gives " << n;
        xmlFree(pszTexte);
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
    }
}

TEST_F(AjoutsSchemaLibXML, SimpleTypeCheckValueErrorsAndRefusals) {
    CCompilateurSchemaXML comp;
    xmlSchemaPtr schema = comp.pCompileTexte(szSchemaTypes, static_cast<int>(sizeof szSchemaTypes - 1));
    ASSERT_NE(schema, nullptr);
    xmlSchemaTypePtr petit = xmlSchemaGetTypeZTA(schema, BAD_CAST "Petit", BAD_CAST "urn:p");
    xmlSchemaTypePtr entiers = xmlSchemaGetTypeZTA(schema, BAD_CAST "Entiers", BAD_CAST "urn:p");
    ASSERT_NE(petit, nullptr);
    ASSERT_NE(entiers, nullptr);

    // The computed value, as libxml2 computes it for the built-in base; the
    // blanks go when normalisation is asked for.
    xmlSchemaValPtr val = nullptr, attendu = nullptr;
    // The first of the three closing flags turns on error reports and the second turns on
    // normalisation. With both off, the leading blank makes the value invalid; the next call
    // differs by the second flag alone and accepts it.
    EXPECT_GT(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, petit, BAD_CAST " 7", &val, 0, 0, 0), 0);
    EXPECT_EQ(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, petit, BAD_CAST " 7", &val, 0, 1, 0), 0);
    ASSERT_NE(val, nullptr);
    // Petit restricts xs:int, so the reference is computed with the built-in xs:int; values of the
    // same kind can then be compared, 0 meaning equal.
    ASSERT_EQ(xmlSchemaValPredefTypeNode(xmlSchemaGetBuiltInType(XML_SCHEMAS_INT), BAD_CAST "7", &attendu, nullptr), 0);
    EXPECT_EQ(xmlSchemaCompareValues(val, attendu), 0);
    xmlSchemaFreeValue(attendu);
    // A list gives the chain of its items' values; an invalid value gives none.
    EXPECT_EQ(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, entiers, BAD_CAST "1 2", &val, 0, 0, 0), 0);
    ASSERT_NE(val, nullptr);
    ASSERT_NE(xmlSchemaValueGetNext(val), nullptr);
    EXPECT_EQ(xmlSchemaValueGetNext(xmlSchemaValueGetNext(val)), nullptr);
    // The second item fails against Petit and gives the code for lists, whereas the atomic value
    // 11 below, over the exclusive bound of 10, gives the code for atomic types.
    EXPECT_EQ(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, entiers, BAD_CAST "1 x", &val, 0, 0, 0),
              XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2);
    // val held the chain for "1 2" when the failing call began, so null here means that the call
    // cleared the old value. It also leaves the test nothing to free.
    EXPECT_EQ(val, nullptr);
    EXPECT_EQ(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, petit, BAD_CAST "11", nullptr, 0, 0, 0),
              XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1);

    // Errors reported through the context only when asked for.
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    std::string sMessages;
    xmlSchemaSetValidErrors(v, CollecteMessagesValid, CollecteMessagesValid, &sMessages);
    // The silent call comes first because sMessages must still be empty when it is tested; the
    // second call differs by the reporting flag alone and fills it.
    EXPECT_GT(xmlSchemaVCheckCVCSimpleTypeZTA(v, nullptr, petit, BAD_CAST "11", nullptr, 0, 0, 0), 0);
    EXPECT_EQ(sMessages, "");
    EXPECT_GT(xmlSchemaVCheckCVCSimpleTypeZTA(v, nullptr, petit, BAD_CAST "11", nullptr, 1, 0, 0), 0);
    EXPECT_NE(sMessages.find("'11' is not a valid value of the atomic type 'Petit'"), std::string::npos) << sMessages;
    xmlSchemaFreeValidCtxt(v);

    // No type, or a complex one: internal error.
    EXPECT_EQ(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, nullptr, BAD_CAST "1", nullptr, 0, 0, 0), -1);
    EXPECT_EQ(xmlSchemaVCheckCVCSimpleTypeZTA(nullptr, nullptr, xmlSchemaGetBuiltInType(XML_SCHEMAS_ANYTYPE),
                                              BAD_CAST "1", nullptr, 0, 0, 0),
              -1);
}

namespace {

// The name total is declared twice, as a decimal inside commande and as a global int, which gives
// a local declaration that clashes with a global one. client is unqualified despite the qualified
// default, so its instances carry no namespace. The type of note is anonymous and is reached
// through its declaration, not by name.
const char szSchemaCommande[] = R"(<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:c='urn:c' targetNamespace='urn:c' elementFormDefault='qualified'>
 <xs:complexType name='TLigne'><xs:sequence><xs:element name='ref' type='xs:string'/><xs:element name='qte' type='xs:positiveInteger'/></xs:sequence>
  <xs:attribute name='num' type='xs:int' use='required'/></xs:complexType>
 <xs:element name='commande'><xs:complexType><xs:sequence>
  <xs:element name='ligne' type='c:TLigne' maxOccurs='unbounded'/>
  <xs:element name='note' minOccurs='0'><xs:complexType><xs:sequence><xs:element name='texte' type='xs:string'/></xs:sequence></xs:complexType></xs:element>
  <xs:element name='client' type='xs:string' form='unqualified'/>
  <xs:element name='total' type='xs:decimal'/>
 </xs:sequence></xs:complexType></xs:element>
 <xs:element name='total' type='xs:int'/>
</xs:schema>)";

// A local element declaration of the main document, from its bucket's list.
xmlSchemaElementPtr pDeclarationLocale(xmlSchemaPtr schema, const char* pszNom) {
    // The import entry for the schema's own target namespace is the bucket of the main document.
    const kvlibxml::STImportSchema* imp = kvlibxml::pstGetImport(schema, schema->targetNamespace);
    if (!imp || !imp->bucket.locals) return nullptr;
    for (int i = 0; i < imp->bucket.locals->nbItems; ++i) {
        // The list mixes kinds of components, so the cast is provisional: libxml2 components start
        // with their type field, and the name is read as an element's once that field says
        // element.
        auto* p = static_cast<xmlSchemaElementPtr>(imp->bucket.locals->items[i]);
        if (p->type == XML_SCHEMA_TYPE_ELEMENT && xmlStrEqual(p->name, BAD_CAST pszNom)) return p;
    }
    return nullptr;
}

}  // namespace

TEST_F(AjoutsSchemaLibXML, SubTreeValidatedWithAGivenDeclaration) {
    CCompilateurSchemaXML comp;
    std::string sMessagesCompil;
    comp.SetErreurs(CollecteMessagesValid, CollecteMessagesValid, &sMessagesCompil);
    comp.SetURI(BAD_CAST Chemin("commande.xsd").c_str());
    xmlSchemaPtr schema = comp.pCompileTexte(szSchemaCommande, static_cast<int>(sizeof szSchemaCommande - 1));
    ASSERT_NE(schema, nullptr) << sMessagesCompil;
    xmlSchemaElementPtr ligne = pDeclarationLocale(schema, "ligne");
    xmlSchemaElementPtr note = pDeclarationLocale(schema, "note");
    xmlSchemaElementPtr client = pDeclarationLocale(schema, "client");
    // The value 1.5 used below suits this decimal but not the global int, so a fallback on the
    // global declaration by name would show as a positive code instead of -1.
    xmlSchemaElementPtr totalLocal = pDeclarationLocale(schema, "total");
    xmlSchemaElementPtr commande = xmlSchemaGetElementDeclZTA(schema, BAD_CAST "commande", BAD_CAST "urn:c");
    xmlSchemaTypePtr tligne = xmlSchemaGetTypeZTA(schema, BAD_CAST "TLigne", BAD_CAST "urn:c");
    // A null pointer has a meaning in the table, where it stands for no declaration or no type. A
    // failed look-up must therefore stop the test here, or its rows would quietly check another
    // case.
    ASSERT_TRUE(ligne && note && client && totalLocal && commande && tligne);

    const std::string sLigne = "<c:ligne xmlns:c='urn:c' num='1'><c:ref>a</c:ref><c:qte>2</c:qte></c:ligne>";
    // A row gives a declaration, a type, both or neither. The invalid rows break one rule at a
    // time, for instance a quantity of 0 where positiveInteger starts at 1, so that pszMessage can
    // name the element or attribute to expect in the messages.
    const struct {
        const char* pszCas;
        std::string sXML;
        xmlSchemaElementPtr decl;
        xmlSchemaTypePtr type;
        int nAttendu;  // 0 valid, 1 invalid (a positive code), -1 refused
        const char* pszMessage;
    } cas[] = {
        {"local qualified", sLigne, ligne, nullptr, 0, ""},
        {"local, its own type given", sLigne, ligne, tligne, 0, ""},
        {"local, quantity not positive", "<c:ligne xmlns:c='urn:c' num='1'><c:ref>a</c:ref><c:qte>0</c:qte></c:ligne>",
         ligne, nullptr, 1, "qte"},
        {"local, attribute missing", "<c:ligne xmlns:c='urn:c'><c:ref>a</c:ref><c:qte>2</c:qte></c:ligne>", ligne,
         nullptr, 1, "num"},
        {"local, anonymous type", "<c:note xmlns:c='urn:c'><c:texte>x</c:texte></c:note>", note, nullptr, 0, ""},
        {"local, anonymous type, wrong child", "<c:note xmlns:c='urn:c'><c:autre/></c:note>", note, nullptr, 1,
         "autre"},
        {"local unqualified", "<client>Dupont</client>", client, nullptr, 0, ""},
        {"local unqualified, element content", "<client><x/></client>", client, nullptr, 1, "client"},
        {"global", "<c:commande xmlns:c='urn:c'><c:ligne num='1'><c:ref>a</c:ref><c:qte>2</c:qte></c:ligne>"
                   "<client>D</client><c:total>1.5</c:total></c:commande>",
         commande, nullptr, 0, ""},
        {"type alone", sLigne, nullptr, tligne, 0, ""},
        {"type alone, invalid", "<c:ligne xmlns:c='urn:c' num='x'><c:ref>a</c:ref><c:qte>2</c:qte></c:ligne>",
         nullptr, tligne, 1, "num"},
        {"built-in type alone", "<c:qte xmlns:c='urn:c'>x</c:qte>", nullptr,
         xmlSchemaGetBuiltInType(XML_SCHEMAS_PINTEGER), 1, "qte"},
        // A global element of the same name in the namespace: no wrapper possible.
        {"local named as a global", "<c:total xmlns:c='urn:c'>1.5</c:total>", totalLocal, nullptr, -1, ""},
        {"neither declaration nor type", sLigne, nullptr, nullptr, -1, ""},
    };
    for (const auto& c : cas) {
        xmlDocPtr doc = xmlReadMemory(c.sXML.data(), static_cast<int>(c.sXML.size()), "i.xml", nullptr, 0);
        ASSERT_NE(doc, nullptr) << c.pszCas;
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
        // A new string for each row keeps the messages of one case from satisfying the search made
        // for the next.
        std::string sMessages;
        xmlSchemaSetValidErrors(v, CollecteMessagesValid, CollecteMessagesValid, &sMessages);
        const int n = xmlSchemaValideNoeudCourant(v, xmlDocGetRootElement(doc), c.decl, c.type);
        // An expected 1 stands for any positive code, as the exact code depends on the rule
        // broken; 0 and -1 are compared as they are.
        if (c.nAttendu == 1) {
            EXPECT_GT(n, 0) << c.pszCas << ": " << sMessages;
            EXPECT_NE(sMessages.find(c.pszMessage), std::string::npos) << c.pszCas << ": " << sMessages;
        } else {
            EXPECT_EQ(n, c.nAttendu) << c.pszCas << ": " << sMessages;
        }
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
    }
}

// Covers input that gets no verdict at all. The declaration is a good one throughout, so each -1
// comes from the node or the context.
TEST_F(AjoutsSchemaLibXML, SubTreeValidationRefusals) {
    CCompilateurSchemaXML comp;
    xmlSchemaPtr schema = comp.pCompileTexte(szSchemaCommande, static_cast<int>(sizeof szSchemaCommande - 1));
    ASSERT_NE(schema, nullptr);
    xmlSchemaElementPtr ligne = pDeclarationLocale(schema, "ligne");
    ASSERT_NE(ligne, nullptr);
    // An entity reference left in the sub-tree (entities not substituted).
    const char szDoc[] = "<!DOCTYPE c:ligne [<!ENTITY e 'a'>]>"
                         "<c:ligne xmlns:c='urn:c' num='1'><c:ref>&e;</c:ref><c:qte>2</c:qte></c:ligne>";
    // The options are 0, without XML_PARSE_NOENT, so the parser keeps &e; as a reference node
    // under c:ref instead of putting its text there.
    xmlDocPtr doc = xmlReadMemory(szDoc, sizeof szDoc - 1, "e.xml", nullptr, 0);
    ASSERT_NE(doc, nullptr);
    // The property list of this element begins with num, since libxml2 keeps namespace
    // declarations apart. That attribute is passed as a node further down, which a cast allows
    // because xmlAttr and xmlNode share their leading fields, the type among them.
    xmlNodePtr racine = xmlDocGetRootElement(doc);
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    std::string sMessages;
    xmlSchemaSetValidErrors(v, CollecteMessagesValid, CollecteMessagesValid, &sMessages);
    EXPECT_EQ(xmlSchemaValideNoeudCourant(v, racine, ligne, nullptr), -1);
    EXPECT_NE(sMessages.find("entit"), std::string::npos) << sMessages;
    // An attribute node, no node, no context, a context without schema.
    EXPECT_EQ(xmlSchemaValideNoeudCourant(v, reinterpret_cast<xmlNodePtr>(racine->properties), ligne, nullptr), -1);
    EXPECT_EQ(xmlSchemaValideNoeudCourant(v, nullptr, ligne, nullptr), -1);
    EXPECT_EQ(xmlSchemaValideNoeudCourant(nullptr, racine, ligne, nullptr), -1);
    // libxml2 allows a validation context without a schema, so the function can meet one and has
    // to refuse it.
    xmlSchemaValidCtxtPtr vSansSchema = xmlSchemaNewValidCtxt(nullptr);
    EXPECT_EQ(xmlSchemaValideNoeudCourant(vSansSchema, racine, ligne, nullptr), -1);
    xmlSchemaFreeValidCtxt(vSansSchema);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
}
