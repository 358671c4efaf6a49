// Particles: bounds, types, names, simple-value questions, and the kinds made
// on the fly (named wildcards, SOAP-encoded array items, xsi:type elements).
#include "xml/schema/AttributXSD.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/IndicateurOrdreXSD.h"
#include "xml/schema/tests/FixtureSchemaXSD.h"

// Tests here go down from a named element or type to its content group and then to the group's
// children, and check what each level answers. Each step returns a new reference, which a
// PtrParticule holder takes over. Other particles are built directly through the s_piGetInterface
// functions, with no declaration of their own in the schema. The array test goes lower still and
// starts from the libxml2 type structure.
class ParticulesXSD : public FixtureSchemaXSD {};

namespace {
// Apres comes after avant, the element that uses it, so its type cannot be known yet when avant is
// read. The children of Apres supply the bounds under test: liste goes from one to unbounded, opt
// from zero to one. Derive adds nothing to Apres but remains a type of its own.
const std::string szSchemaParticules = std::string("<xs:schema ") + szXS + R"( targetNamespace='urn:p' xmlns:p='urn:p' elementFormDefault='qualified'>
 <xs:element name='avant' type='p:Apres'/>
 <xs:complexType name='Apres'><xs:sequence>
   <xs:element name='liste' type='xs:int' maxOccurs='unbounded'/>
   <xs:element name='opt' type='xs:string' minOccurs='0'/>
 </xs:sequence><xs:anyAttribute/></xs:complexType>
 <xs:complexType name='Choix'><xs:choice><xs:element name='a' type='xs:int'/><xs:element name='b' type='xs:string'/></xs:choice></xs:complexType>
 <xs:complexType name='Derive'><xs:complexContent><xs:extension base='p:Apres'/></xs:complexContent></xs:complexType>
 <xs:element name='tete' type='xs:string'/>
 <xs:element name='membre' type='xs:string' substitutionGroup='p:tete'/>
</xs:schema>)";

// The index-th child of a particle (one reference).
IParticuleXSD* Enfant(IParticuleXSD* pi, unsigned i) { return pi ? pi->piGetSousParticule(i) : nullptr; }
}  // namespace

TEST_F(ParticulesXSD, BoundsTypesAndNames) {
    PtrDocumentXSD doc = Charge(szSchemaParticules);
    ASSERT_TRUE(doc->pGetSchema());
    PtrParticule<IElementXSD> avant(doc->piTrouveElement("avant", "urn:p"));
    ASSERT_TRUE(avant);
    EXPECT_EQ(avant->eGetType(), eXSD_ELEMENT);
    EXPECT_EQ(avant->dwGetVersion(), 6u);
    EXPECT_EQ(avant->nGetBorneMin(), 1);
    EXPECT_EQ(avant->nGetBorneMax(), 1);
    // The type is declared after the element and found by its name.
    PtrParticule<ITypeXSD> type(avant->piGetType());
    ASSERT_TRUE(type);
    EXPECT_STREQ(type->pszGetNom(), "Apres");
    PtrParticule<IParticuleXSD> seq(Enfant(type.get(), 0));
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->eGetType(), eXSD_SEQUENCE);
    PtrParticule<IParticuleXSD> liste(Enfant(seq.get(), 0));
    PtrParticule<IParticuleXSD> opt(Enfant(seq.get(), 1));
    // An index past the last child gives null, which is how a loop over children can find its end.
    EXPECT_FALSE(PtrParticule<IParticuleXSD>(Enfant(seq.get(), 2)));
    ASSERT_TRUE(liste && opt);
    auto* piListe = static_cast<IElementXSD*>(liste.get());
    EXPECT_STREQ(piListe->pszGetNom(), "liste");
    // A local element has a namespace here only because the schema sets elementFormDefault to
    // qualified.
    EXPECT_STREQ(piListe->pszGetTargetNamespace(), "urn:p");
    EXPECT_EQ(piListe->nGetBorneMax(), kXSD_BORNE_ILLIMITEE);
    EXPECT_EQ(static_cast<IElementXSD*>(opt.get())->nGetBorneMin(), 0);
    // Simple-value questions: an unbounded element is not one value; an
    // optional one is only when not strict.
    EXPECT_FALSE(liste->bEstEquivalentTypeSimple(0));
    EXPECT_TRUE(opt->bEstEquivalentTypeSimple(0));
    EXPECT_FALSE(opt->bEstEquivalentTypeSimple(1));
    EXPECT_TRUE(seq->bEstEquivalentTypeSimple(0) == 0);  // two particles
    EXPECT_FALSE(seq->bEstComposeTypesSimples(0));       // the list is not a simple value

    // The attribute wildcard: anySimpleType; a named one made on the fly.
    PtrParticule<IAttributXSD> any(type->piGetAttribut(0));
    ASSERT_TRUE(any);
    EXPECT_EQ(any->eGetType(), eXSD_ATTRIBUT_ANY);
    EXPECT_EQ(any->pszGetNom(), nullptr);
    PtrParticule<ITypeXSD> anyType(any->piGetType());
    ASSERT_TRUE(anyType);
    EXPECT_STREQ(anyType->pszGetNom(), "anySimpleType");
    // Works without a document. Giving the wildcard a name does not change its kind: it still
    // answers as an attribute wildcard, so callers cannot tell the two apart by eGetType.
    PtrParticule<IAttributXSD> nomme(CAttributAnyXSD::s_piGetInterface(nullptr, "lang"));
    EXPECT_STREQ(nomme->pszGetNom(), "lang");
    EXPECT_EQ(nomme->eGetType(), eXSD_ATTRIBUT_ANY);
    EXPECT_EQ(PtrParticule<IAttributXSD>(CAttributAnyXSD::s_piGetInterface(nullptr, ""))->pszGetNom(), nullptr);
    PtrParticule<IElementXSD> elt(CElementAnyXSD::s_piGetInterface(doc.get(), "x"));
    EXPECT_EQ(elt->eGetType(), eXSD_ELEMENT_ANY);
    EXPECT_EQ(elt->nGetBorneMin(), 0);
    EXPECT_EQ(elt->nGetBorneMax(), kXSD_BORNE_ILLIMITEE);
}

TEST_F(ParticulesXSD, ChoiceIsComposedOfSimpleTypesOnlyWhenNotStrict) {
    PtrDocumentXSD doc = Charge(szSchemaParticules);
    PtrParticule<ITypeXSD> choix(doc->piTrouveType("Choix", "urn:p"));
    ASSERT_TRUE(choix);
    PtrParticule<IParticuleXSD> groupe(Enfant(choix.get(), 0));
    ASSERT_TRUE(groupe);
    EXPECT_EQ(groupe->eGetType(), eXSD_CHOICE);
    // Both alternatives, xs:int and xs:string, are simple, which is enough when not strict. The
    // strict question is refused, and no single simple particle can be had from the group either.
    EXPECT_TRUE(groupe->bEstComposeTypesSimples(0));
    EXPECT_FALSE(groupe->bEstComposeTypesSimples(1));
    EXPECT_FALSE(groupe->piGetParticuleSimple(0));
    // The same model group gives the same object.
    PtrParticule<IParticuleXSD> encore(Enfant(choix.get(), 0));
    // The first holder is still alive at this point, so equal addresses really mean one shared
    // object and not reused memory.
    EXPECT_EQ(encore.get(), groupe.get());
}

TEST_F(ParticulesXSD, SubstitutionGroupHead) {
    PtrDocumentXSD doc = Charge(szSchemaParticules);
    PtrParticule<IElementXSD> tete(doc->piTrouveElement("tete", "urn:p"));
    PtrParticule<IElementXSD> membre(doc->piTrouveElement("membre", "urn:p"));
    ASSERT_TRUE(tete && membre);
    // The head is asked and the candidate is the argument. The relation runs one way, and the head
    // is not a substitute for itself.
    EXPECT_TRUE(tete->bEstSubstituablePar(membre.get()));
    EXPECT_FALSE(membre->bEstSubstituablePar(tete.get()));
    EXPECT_FALSE(tete->bEstSubstituablePar(tete.get()));
}

TEST_F(ParticulesXSD, XsiTypeElementKeepsTheDeclarationAndTakesTheNewType) {
    PtrDocumentXSD doc = Charge(szSchemaParticules);
    PtrParticule<ITypeXSD> apres(doc->piTrouveType("Apres", "urn:p"));
    PtrParticule<IParticuleXSD> seq(Enfant(apres.get(), 0));
    PtrParticule<IParticuleXSD> liste(Enfant(seq.get(), 0));
    PtrParticule<ITypeXSD> derive(doc->piTrouveType("Derive", "urn:p"));
    ASSERT_TRUE(liste && derive);
    // The result mixes two sources. Name, namespace and bounds come from the declaration liste,
    // hence a minimum of 1 and an unbounded maximum, while the type is the very object passed in,
    // not the xs:int that liste declares.
    PtrParticule<IElementXSD> xsi(CElementXSIType::s_piGetInterface(doc.get(), derive.get(), liste.get()));
    EXPECT_STREQ(xsi->pszGetNom(), "liste");
    EXPECT_STREQ(xsi->pszGetTargetNamespace(), "urn:p");
    EXPECT_EQ(xsi->nGetBorneMin(), 1);
    EXPECT_EQ(xsi->nGetBorneMax(), kXSD_BORNE_ILLIMITEE);
    PtrParticule<ITypeXSD> type(xsi->piGetType());
    EXPECT_EQ(type.get(), derive.get());
    PtrParticule<IParticuleXSD> schema(xsi->vpiGetParticuleFromSchema());
    EXPECT_EQ(schema.get(), liste.get());
    // An ordinary element answers with itself, so callers can ask for the schema particle without
    // first testing the kind.
    PtrParticule<IParticuleXSD> soi(liste->vpiGetParticuleFromSchema());
    EXPECT_EQ(soi.get(), liste.get());
}

TEST_F(ParticulesXSD, SoapEncodedArrayGivesAnItemElementFirst) {
    // A minimal SOAP 1.1 encoding schema of our own: the Array type with its
    // arrayType attribute.
    Ecrit(Chemin("enc.xsd"), std::string("<xs:schema ") + szXS + R"( targetNamespace='http://schemas.xmlsoap.org/soap/encoding/'>
 <xs:attribute name='arrayType' type='xs:string'/>
 <xs:complexType name='Array'><xs:sequence><xs:any minOccurs='0' maxOccurs='unbounded' processContents='lax'/></xs:sequence>
  <xs:attribute ref='tns:arrayType' xmlns:tns='http://schemas.xmlsoap.org/soap/encoding/'/></xs:complexType>
</xs:schema>)");
    // Three array types that differ in their wsdl:arrayType. Items names a complex type, Codes
    // names a simple type with a size, and Inconnus uses the prefix zz, which is bound to no
    // namespace. All three also declare a particle x, to show what happens to the sequence's own
    // content.
    const std::string sSchema = std::string("<xs:schema ") + szXS + R"( targetNamespace='urn:t' xmlns:t='urn:t'
   xmlns:enc='http://schemas.xmlsoap.org/soap/encoding/' xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/'>
 <xs:import namespace='http://schemas.xmlsoap.org/soap/encoding/' schemaLocation='enc.xsd'/>
 <xs:complexType name='Item'><xs:sequence><xs:element name='v' type='xs:int'/></xs:sequence></xs:complexType>
 <xs:simpleType name='Code'><xs:restriction base='xs:string'/></xs:simpleType>
 <xs:complexType name='Items'><xs:complexContent><xs:restriction base='enc:Array'>
   <xs:sequence><xs:element name='x' type='xs:int' minOccurs='0'/></xs:sequence>
   <xs:attribute ref='enc:arrayType' wsdl:arrayType='t:Item[]'/></xs:restriction></xs:complexContent></xs:complexType>
 <xs:complexType name='Codes'><xs:complexContent><xs:restriction base='enc:Array'>
   <xs:sequence><xs:element name='x' type='xs:int' minOccurs='0'/></xs:sequence>
   <xs:attribute ref='enc:arrayType' wsdl:arrayType='t:Code[2]'/></xs:restriction></xs:complexContent></xs:complexType>
 <xs:complexType name='Inconnus'><xs:complexContent><xs:restriction base='enc:Array'>
   <xs:sequence><xs:element name='x' type='xs:int' minOccurs='0'/></xs:sequence>
   <xs:attribute ref='enc:arrayType' wsdl:arrayType='zz:Item[]'/></xs:restriction></xs:complexContent></xs:complexType>
</xs:schema>)";
    // The path places this schema beside enc.xsd, so that the relative schemaLocation of the
    // import can be resolved.
    PtrDocumentXSD doc = Charge(sSchema, nullptr, Large(Chemin("t.xsd")).c_str());
    ASSERT_TRUE(doc->pGetSchema()) << std::string(doc->sGetErreur().begin(), doc->sGetErreur().end());
    struct {
        const char* pszType;
        const char* pszItem;  // null: no item element
    } tab[] = {{"Items", "Item"}, {"Codes", "item"}, {"Inconnus", nullptr}};
    for (const auto& c : tab) {
        xmlSchemaTypePtr pType = xmlSchemaGetTypeZTA(doc->pGetSchema(), BAD_CAST c.pszType, BAD_CAST "urn:t");
        ASSERT_TRUE(pType) << c.pszType;
        // The function gets the type's content particle from subtypes, and also the type itself,
        // because arrayType is an attribute of the type and cannot be reached from the content.
        PtrParticule<IParticuleXSD> seq(
            CGestionContenuXSD::s_piGetIemeParticuleSOAPArray(doc.get(), pType->subtypes, 0, pType));
        ASSERT_TRUE(seq) << c.pszType;
        EXPECT_EQ(seq->eGetType(), eXSD_SEQUENCE);
        PtrParticule<IParticuleXSD> premier(seq->piGetSousParticule(0));
        ASSERT_TRUE(premier);
        auto* pi = static_cast<IElementXSD*>(premier.get());
        // With an arrayType that cannot be resolved no item is inserted, and x keeps index 0.
        if (!c.pszItem) {
            EXPECT_STREQ(pi->pszGetNom(), "x") << c.pszType;
            continue;
        }
        EXPECT_STREQ(pi->pszGetNom(), c.pszItem) << c.pszType;
        // The size is not used as a bound: Codes says Code[2], yet its item is unbounded as well.
        EXPECT_EQ(pi->nGetBorneMax(), kXSD_BORNE_ILLIMITEE);
        EXPECT_TRUE(pi->vbNomVariable());
        // The sequence's own particles follow the item.
        PtrParticule<IParticuleXSD> second(seq->piGetSousParticule(1));
        // The inserted item shifts the declared particles by one, so x moves from index 0 to 1.
        ASSERT_TRUE(second);
        EXPECT_STREQ(static_cast<IElementXSD*>(second.get())->pszGetNom(), "x");
    }
    std::string sPrefixe, sType;
    CElementSOAPArray::s_ExtraitTypeElementSoapArray("[]", sPrefixe, sType);
    EXPECT_TRUE(sType.empty());
    // The type name ends at the bracket. With no colon the prefix is empty, so joining the two
    // with a bar gives "|Item".
    CElementSOAPArray::s_ExtraitTypeElementSoapArray("Item[3]", sPrefixe, sType);
    EXPECT_EQ(sPrefixe + "|" + sType, "|Item");
}
