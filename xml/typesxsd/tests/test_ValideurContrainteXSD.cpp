// Node checks and placement: where a new child goes so that children end in
// schema order (sequences, choices, nested groups, a wildcard, text between
// children, children out of order), whether a node is the one a particle
// describes, compatibility across documents, single children, names and
// look-ups.
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "xml/schema/ElementXSD.h"
#include "xml/typesxsd/ConversionXSD.h"
#include "xml/typesxsd/TrouvePositionNoeud.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "xml/typesxsd/tests/FixtureTypesXSD.h"

namespace {

class ValideurContrainteXSD : public FixtureTypesXSD {};

// The position of a child among all children (text included), or "end".
std::string sPlace(xmlNodePtr pParent, xmlNodePtr pPlace) {
    if (!pPlace) return "end";
    int i = 0;
    for (xmlNodePtr p = pParent->children; p; p = p->next, ++i)
        if (p == pPlace) return std::to_string(i) + ":" + reinterpret_cast<const char*>(p->name);
    return "outside!";
}

TEST_F(ValideurContrainteXSD, NewChildrenGoInSchemaOrder) {
    PtrDocument doc = Charge();
    ASSERT_TRUE(doc->pGetSchema());
    PtrCompteXSD<IElementXSD> ordre(doc->piTrouveElement("ordre", "urn:t"));
    ASSERT_TRUE(ordre);
    struct STCas {
        const char* pszEnfants;  // the children of <ordre>
        const char* pszNom;      // the child to insert
        const char* pszAttendu;  // the child it goes before, or "end"
    };
    const STCas tab[] = {
        {"<a/><a/><c/>", "b", "2:c"},
        {"<a/><a/><c/>", "a", "0:a"},  // the walk stops on a at once
        {"<a/><a/><c/>", "b2", "2:c"},  // the other branch of the choice
        {"<a/><b/>", "c", "end"},
        {"<a/><c/>", "b", "1:c"},
        {"<a/><b/><c/>", "d", "end"},  // past the nested group and the wildcard
        {"<a/><c/><d/>", "b", "1:c"},
        {"<a/><b/><c/><d/>", "e", "end"},  // a name the schema does not know
        {"  ", "c", "end"},               // only text: appended
        {"", "a", "end"},
        {"\n <a/>\n <a/>\n <d/>\n", "c", "5:d"},  // the indentation between a's
        {"<c/><a/>", "b", "end"},  // out of order: only the first run of a counts
        {"<a/><![CDATA[x]]><c/>", "b", "2:c"},
        {"<a/><!--n--><c/>", "b", "1:comment"},  // only text is skipped
    };
    for (const STCas& c : tab) {
        PtrDoc x = Lit(std::string("<ordre xmlns='urn:t'>") + c.pszEnfants + "</ordre>");
        ASSERT_TRUE(x) << c.pszEnfants;
        xmlNodePtr pParent = xmlDocGetRootElement(x.get());
        xmlNodePtr pPlace = CValideurContrainteXSD::s_pstTrouvePlaceInsertionNoeud(ordre.get(), pParent, c.pszNom, "urn:t");
        EXPECT_EQ(sPlace(pParent, pPlace), c.pszAttendu) << c.pszEnfants << " + " << c.pszNom;
    }
    PtrDoc x = Lit("<ordre xmlns='urn:t'><a/></ordre>");
    EXPECT_EQ(CValideurContrainteXSD::s_pstTrouvePlaceInsertionNoeud(nullptr, xmlDocGetRootElement(x.get()), "a", nullptr),
              nullptr);
}

TEST_F(ValideurContrainteXSD, NodeCheckComparesNameAndNamespace) {
    PtrDocument doc = Charge();
    PtrDocument docSansNS = Charge(
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='e' type='xs:int'/>"
        "<xs:complexType name='T'><xs:sequence><xs:element name='f' type='xs:int'/></xs:sequence></xs:complexType>"
        "</xs:schema>");
    ASSERT_TRUE(doc->pGetSchema() && docSansNS->pGetSchema());
    PtrCompteXSD<IElementXSD> ordre(doc->piTrouveElement("ordre", "urn:t"));
    PtrCompteXSD<IElementXSD> e(docSansNS->piTrouveElement("e", nullptr));
    PtrCompteXSD<ITypeXSD> t(docSansNS->piTrouveType("T", nullptr));
    struct STCas {
        IParticuleXSD* pi;
        const char* pszXML;
        unsigned nErreur;  // 0: valid
    };
    const STCas tab[] = {
        {ordre.get(), "<ordre xmlns='urn:t'/>", 0},
        {ordre.get(), "<p:ordre xmlns:p='urn:t'/>", 0},
        {ordre.get(), "<ordre/>", kXSD_ERR_NOEUD_INATTENDU},  // no namespace against urn:t
        {ordre.get(), "<ordre xmlns='urn:u'/>", kXSD_ERR_NOEUD_INATTENDU},
        {ordre.get(), "<Ordre xmlns='urn:t'/>", 0},  // the name of its type, second choice
        {ordre.get(), "<ORDRE xmlns='urn:t'/>", kXSD_ERR_NOEUD_INATTENDU},
        {e.get(), "<e/>", 0},
        {e.get(), "<e xmlns='urn:t'/>", kXSD_ERR_NOEUD_INATTENDU},
        {t.get(), "<T/>", 0},  // a type checks against its own name
        {e.get(), "<int xmlns='http://www.w3.org/2001/XMLSchema'/>", 0},  // the type's name is the second choice
    };
    for (const STCas& c : tab) {
        PtrDoc x = Lit(c.pszXML);
        ASSERT_TRUE(x) << c.pszXML;
        CXErrorModule err;
        const bool b = CValideurContrainteXSD::s_bValideNoeud(c.pi, xmlDocGetRootElement(x.get()), &err);
        EXPECT_EQ(b, c.nErreur == 0) << c.pszXML;
        EXPECT_EQ(err.nGetUserErrorCode(), c.nErreur) << c.pszXML;
    }
    CXErrorModule err;
    EXPECT_FALSE(CValideurContrainteXSD::s_bValideNoeud(ordre.get(), nullptr, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kXSD_ERR_NOEUD_NUL);
}

TEST_F(ValideurContrainteXSD, CompatibilityHoldsAcrossDocumentsOnly) {
    PtrDocument doc1 = Charge(), doc2 = Charge();
    ASSERT_TRUE(doc1->pGetSchema() && doc2->pGetSchema());
    PtrCompteXSD<IElementXSD> ordre1(doc1->piTrouveElement("ordre", "urn:t")), ordre2(doc2->piTrouveElement("ordre", "urn:t"));
    PtrCompteXSD<IElementXSD> seul1(doc1->piTrouveElement("seul", "urn:t"));
    PtrCompteXSD<ITypeXSD> code1(doc1->piTrouveType("Code", "urn:t")), code2(doc2->piTrouveType("Code", "urn:t"));
    PtrCompteXSD<ITypeXSD> union1(doc1->piTrouveType("Union", "urn:t"));
    PtrCompteXSD<IElementXSD> any1(CElementAnyXSD::s_piGetInterface(doc1.get(), "w")),
        any2(CElementAnyXSD::s_piGetInterface(doc2.get(), "w"));
    // A private type object (no document) of the same libxml2 type.
    PtrCompteXSD<ITypeXSD> codeSeul(CTypeXSD::s_piGetInterface(nullptr, dynamic_cast<CTypeXSD*>(code1.get())->pGetTypeXML()));

    using V = CValideurContrainteXSD;
    EXPECT_TRUE(V::s_bEstCompatible(ordre1.get(), ordre2.get()));
    EXPECT_TRUE(V::s_bEstCompatible(code1.get(), code2.get()));
    EXPECT_TRUE(V::s_bEstCompatible(code1.get(), code1.get()));  // the same object
    EXPECT_TRUE(V::s_bEstCompatible(code1.get(), codeSeul.get()));  // one document, one without
    EXPECT_FALSE(V::s_bEstCompatible(code1.get(), union1.get()));   // distinct in one document
    EXPECT_FALSE(V::s_bEstCompatible(ordre1.get(), seul1.get()));
    EXPECT_FALSE(V::s_bEstCompatible(ordre1.get(), code2.get()));  // kinds differ
    EXPECT_FALSE(V::s_bEstCompatible(any1.get(), any2.get()));     // wildcards never
    EXPECT_FALSE(V::s_bEstCompatible(ordre1.get(), nullptr));
    EXPECT_FALSE(V::s_bSeSubsitueA(ordre1.get(), ordre1.get()));
    EXPECT_FALSE(V::s_bSeSubsitueA(ordre1.get(), code1.get()));
    EXPECT_FALSE(V::s_bSeSubsitueA(nullptr, ordre1.get()));
}

TEST_F(ValideurContrainteXSD, NamesLookUpsAndSingleChildren) {
    PtrDocument doc = Charge();
    ASSERT_TRUE(doc->pGetSchema());
    using V = CValideurContrainteXSD;
    PtrCompteXSD<IElementXSD> ordre(doc->piTrouveElement("ordre", "urn:t"));
    PtrCompteXSD<IElementXSD> seul(doc->piTrouveElement("seul", "urn:t"));
    PtrCompteXSD<ITypeXSD> typeSeul(doc->piTrouveType("Seul", "urn:t"));
    PtrCompteXSD<IElementXSD> anonyme(CElementAnyXSD::s_piGetInterface(doc.get(), nullptr));
    PtrCompteXSD<IParticuleXSD> sequence(PtrCompteXSD<ITypeXSD>(ordre->piGetType())->piGetSousParticule(0));

    EXPECT_EQ(V::s_eGetTypeNoeud(ordre.get()), eXSD_ELEMENT);
    EXPECT_EQ(V::s_eGetTypeNoeud(nullptr), eXSD_AUCUN);
    EXPECT_STREQ(V::s_pszGetNomNoeud(ordre.get(), 0), "ordre");
    EXPECT_STREQ(V::s_pszGetNomNoeud(typeSeul.get(), 0), "Seul");
    EXPECT_EQ(V::s_pszGetNomNoeud(anonyme.get(), 1), nullptr);
    EXPECT_EQ(V::s_pszGetNomNoeud(sequence.get(), 1), nullptr);
    EXPECT_STREQ(V::s_pszGetNSNoeud(ordre.get()), "urn:t");
    EXPECT_EQ(V::s_pszGetNSNoeud(sequence.get()), nullptr);
    {
        PtrCompteXSD<ITypeXSD> t(V::s_piGetTypeAssocie(seul.get()));
        EXPECT_EQ(t.get(), typeSeul.get());
        PtrCompteXSD<ITypeXSD> t2(V::s_piGetTypeAssocie(typeSeul.get()));
        EXPECT_EQ(t2.get(), typeSeul.get());
        EXPECT_FALSE(PtrCompteXSD<ITypeXSD>(V::s_piGetTypeAssocie(sequence.get())));
    }
    EXPECT_TRUE(V::s_bExisteSousValideurContrainte(ordre.get(), "c", nullptr));  // inside the nested group
    EXPECT_TRUE(V::s_bExisteSousValideurContrainte(ordre.get(), "b2", "not looked at"));
    EXPECT_TRUE(V::s_bExisteValideurContrainteAttribut(ordre.get(), "id", nullptr));
    EXPECT_FALSE(V::s_bExisteValideurContrainteAttribut(ordre.get(), "x", nullptr));
    // A sequence holding one element: that element; two or more: none.
    for (IParticuleXSD* pi : {static_cast<IParticuleXSD*>(seul.get()), static_cast<IParticuleXSD*>(typeSeul.get())}) {
        PtrCompteXSD<IParticuleXSD> x(V::s_piTrouveSousParticuleUnique(pi));
        ASSERT_TRUE(x);
        EXPECT_STREQ(V::s_pszGetNomNoeud(x.get(), 0), "x");
    }
    EXPECT_FALSE(PtrCompteXSD<IParticuleXSD>(V::s_piTrouveSousParticuleUnique(ordre.get())));
    EXPECT_FALSE(PtrCompteXSD<IParticuleXSD>(V::s_piTrouveSousParticuleUnique(sequence.get())));
}

}  // namespace
