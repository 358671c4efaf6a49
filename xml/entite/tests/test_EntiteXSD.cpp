// The entities of schema-typed variables over the elements of a document
// with a schema: which entity stands for which element, members found or
// created as temporary elements, occurrences of a repeated element, typed
// values, and copies between compatible and incompatible elements.
#include <libxml/tree.h>

#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/EntiteXSD.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/schema/ValidationXSD.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/typesxsd/tests/FixtureTypesXSD.h"

namespace {

constexpr const char szSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="urn:e" xmlns:e="urn:e" elementFormDefault="qualified">
  <xs:complexType name="Base"><xs:sequence><xs:element name="v" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:complexType name="Derive"><xs:complexContent><xs:extension base="e:Base"><xs:sequence>
    <xs:element name="w" type="xs:string" minOccurs="0"/></xs:sequence></xs:extension></xs:complexContent></xs:complexType>
  <xs:complexType name="Autre"><xs:sequence><xs:element name="z" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:element name="fiche"><xs:complexType><xs:sequence>
    <xs:element name="nom" type="xs:string"/>
    <xs:element name="note" type="xs:int" minOccurs="0"/>
    <xs:element name="a" type="xs:int" maxOccurs="unbounded"/>
    <xs:element name="b" type="e:Base"/>
  </xs:sequence></xs:complexType></xs:element>
  <xs:element name="derive" type="e:Derive"/>
  <xs:element name="autre" type="e:Autre"/>
</xs:schema>)";

constexpr const char szFiche[] =
    "<e:fiche xmlns:e='urn:e'><e:nom>A</e:nom><e:a>1</e:a><e:a>2</e:a><e:a>3</e:a><e:b><e:v>4</e:v></e:b></e:fiche>";

// Releases an entity at the end of a scope.
struct E {
    IEntiteXSD* pi;
    explicit E(IEntiteXSD* p) : pi(p) {}
    ~E() {
        if (pi) pi->vRelease();
    }
    E(const E&) = delete;
    E& operator=(const E&) = delete;
    IEntiteXSD* operator->() const { return pi; }
};

class EntiteXSD : public FixtureTypesXSD {
protected:
    void SetUp() override {
        FixtureTypesXSD::SetUp();
        CValidationXSD::s_Installe();
        CSchemaNoeudXSD::s_Installe();
        m_schema = Charge(szSchema);
        ASSERT_TRUE(m_schema && m_schema->pGetSchema());
    }
    void TearDown() override {
        for (auto* p : m_noeuds) p->vRelease();
        for (auto* p : m_docs) p->vRelease();
        m_schema.reset();
        FixtureTypesXSD::TearDown();
    }
    // The entity over the root of a document with the schema attached.
    IEntiteXSD* Racine(const std::string& sXML) {
        auto* p = new CXMLDocumentMosa();
        m_docs.push_back(p);
        CXErrorModule err;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(sXML.data()),
                                     static_cast<unsigned>(sXML.size()), L"d.xml", nullptr, &err, 0, nullptr));
        p->SetSchema(m_schema.get());
        CXMLNoeudMosa* pR = CXMLNoeudMosa::s_piGetInterface(p, xmlDocGetRootElement(p->pstGetDoc()));
        m_noeuds.push_back(pR);
        EXPECT_NE(pR->piGetParticule(), nullptr);
        return CEntiteXSDBase::s_piAlloueEntite(pR, 0);
    }
    std::string Sauve(size_t i = 0) {
        xmlChar* p = nullptr;
        int n = 0;
        xmlDocDumpMemory(m_docs[i]->pstGetDoc(), &p, &n);
        std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        xmlFree(p);
        const size_t nDebut = s.find("?>\n");
        return nDebut == std::string::npos ? s : s.substr(nDebut + 3);
    }
    static std::string Valeur(IEntiteXSD* pi) {
        CAny a;
        EXPECT_TRUE(pi->vbGetValeurFormate(&a, 0, nullptr));
        CXYString<wchar_t> s;
        a.__nFillString(s, nullptr);
        std::string r;
        for (const wchar_t* p = s.pszGet(); p && *p; ++p) r += static_cast<char>(*p);
        return r;
    }

    PtrDocument m_schema;
    std::vector<CXMLDocumentMosa*> m_docs;
    std::vector<CXMLNoeudMosa*> m_noeuds;
};

TEST_F(EntiteXSD, MembersAreFoundOrMadeTemporaryAndAbsentOptionalsAreNoError) {
    E fiche(Racine(szFiche));
    EXPECT_FALSE(fiche->vbIsAccesseurTableau());
    E nom(fiche->vpiGetSousEntite(L"nom", 1, 0, nullptr));
    ASSERT_TRUE(nom.pi);
    EXPECT_EQ(Valeur(nom.pi), "A");
    EXPECT_TRUE(nom->vbExiste());
    // An absent optional member read without creation: nothing, no error.
    CXErrorModule err;
    EXPECT_EQ(fiche->vpiGetSousEntite(L"note", 1, 0, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    // An undeclared one: 40050, unless silent.
    EXPECT_EQ(fiche->vpiGetSousEntite(L"inconnu", 1, 0, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_MEMBRE);
    CXErrorModule errSilence;
    EXPECT_EQ(fiche->vpiGetSousEntite(L"inconnu", 0, 1, &errSilence), nullptr);
    EXPECT_EQ(errSilence.nGetUserErrorCode(), 0u);
    // With creation: a temporary element that does not exist until its
    // value is written.
    E note(fiche->vpiGetSousEntite(L"note", 0, 0, nullptr));
    ASSERT_TRUE(note.pi);
    EXPECT_FALSE(note->vbExiste());
    EXPECT_EQ(note->vnGetNbHomonyme(0), 0);
    EXPECT_EQ(note->vnGetNbHomonyme(1), 1);
    CAny v;
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(L"7");
    ASSERT_TRUE(note->vbSetValeurFormate(&v, nullptr));
    EXPECT_TRUE(note->vbExiste());
    EXPECT_NE(Sauve().find("<e:note>7</e:note>"), std::string::npos) << Sauve();
}

TEST_F(EntiteXSD, ARepeatedElementCountsAndReachesItsOccurrences) {
    E fiche(Racine(szFiche));
    E a(fiche->vpiGetSousEntite(L"a", 1, 0, nullptr));
    ASSERT_TRUE(a.pi);
    EXPECT_TRUE(a->vbIsAccesseurTableau());
    EXPECT_EQ(a->vnGetNbHomonyme(0), 3);
    E deux(a->vpiGetHomonyme(2));
    ASSERT_TRUE(deux.pi);
    EXPECT_FALSE(deux->vbIsAccesseurTableau());
    EXPECT_EQ(Valeur(deux.pi), "3");
    // The members of the element by index: element children only.
    {
        E b(fiche->vpiGetSousEntite(4u));
        ASSERT_TRUE(b.pi);
        EXPECT_STREQ(b->vpszGetNom(), "b");
        EXPECT_EQ(fiche->vpiGetSousEntite(5u), nullptr);
    }
    // Just past the last: a new temporary occurrence.
    E quatre(a->vpiGetHomonyme(3));
    ASSERT_TRUE(quatre.pi);
    EXPECT_FALSE(quatre->vbExiste());
    // A simple element is not repeated: one occurrence, none to add.
    E nom(fiche->vpiGetSousEntite(L"nom", 1, 0, nullptr));
    EXPECT_EQ(nom->vnGetNbHomonyme(0), 1);
    CXErrorModule err;
    int n = -1;
    EXPECT_FALSE(nom->vbAjouteFrere(&n, nullptr, nullptr, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_AJOUT);
}

TEST_F(EntiteXSD, CopiesBetweenTypes) {
    E fiche(Racine(szFiche));
    E b(fiche->vpiGetSousEntite(L"b", 1, 0, nullptr));
    // A derived complex type into its base: copied, with xsi:type.
    E derive(Racine("<e:derive xmlns:e='urn:e'><e:v>9</e:v><e:w>x</e:w></e:derive>"));
    ASSERT_TRUE(b->vbCopieObjet_Compatible(derive.pi, 0, nullptr));
    const std::string s = Sauve();
    EXPECT_NE(s.find("xsi:type="), std::string::npos) << s;
    EXPECT_NE(s.find(">9<"), std::string::npos) << s;
    // Unrelated types: 40067, the target unchanged.
    E autre(Racine("<e:autre xmlns:e='urn:e'><e:z>1</e:z></e:autre>"));
    CXErrorModule err;
    EXPECT_FALSE(b->vbCopieObjet_Compatible(autre.pi, 0, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_INCOMPATIBLE);
    EXPECT_EQ(Sauve(), s);
    // A duplicate is a new node with the same particle and content.
    E copie(autre->vpiDuplique(nullptr));
    ASSERT_TRUE(copie->vpclGetNoeudXML());
    EXPECT_EQ(copie->vpclGetNoeudXML()->piGetParticule(), autre->vpclGetNoeudXML()->piGetParticule());
    E z(copie->vpiGetSousEntite(L"z", 1, 0, nullptr));
    ASSERT_TRUE(z.pi);
    EXPECT_EQ(Valeur(z.pi), "1");
}

}  // namespace
