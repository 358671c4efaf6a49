// What the tests of schema types share: the stand-in virtual machine's value
// conversions, libxml2 set up as the module does it, the module's type
// particles installed, a decimal factory, and a test schema compiled into
// counted documents.
#pragma once
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>
#include <string>

#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/TestDecimal.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/typesxsd/TypeXSD.h"

// Releases a counted schema object at the end of a scope.
template <class I>
struct PtrCompteXSD {
    // Holds one reference, or null when there is nothing to give back.
    I* pi = nullptr;
    PtrCompteXSD() = default;
    // Takes over the reference the caller already owns. No reference is added here, so wrapping a
    // pointer that is only lent would release it once too often.
    explicit PtrCompteXSD(I* p) : pi(p) {}
    ~PtrCompteXSD() {
        if (pi) pi->ReleaseRef();
    }
    // A copy would release the same single reference a second time, so the holder cannot be copied
    // or assigned.
    PtrCompteXSD(const PtrCompteXSD&) = delete;
    PtrCompteXSD& operator=(const PtrCompteXSD&) = delete;
    I* operator->() const { return pi; }
    // Lends the pointer: the holder still releases it at the end of its scope.
    I* get() const { return pi; }
    explicit operator bool() const { return pi != nullptr; }
};

// Orders, choices, nested groups and a wildcard; simple types by
// restriction, list and union; simple, mixed and empty content.
inline constexpr const char szSchemaTypesXSD[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="urn:t" xmlns:t="urn:t" elementFormDefault="qualified">
  <xs:simpleType name="Code"><xs:restriction base="xs:string"><xs:pattern value="[A-Z]{3}"/><xs:maxLength value="3"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="Liste"><xs:list itemType="xs:int"/></xs:simpleType>
  <xs:simpleType name="Union"><xs:union memberTypes="xs:int xs:date"/></xs:simpleType>
  <xs:complexType name="Prix"><xs:simpleContent><xs:extension base="xs:decimal"><xs:attribute name="devise" type="xs:string"/></xs:extension></xs:simpleContent></xs:complexType>
  <xs:complexType name="Ordre">
    <xs:sequence>
      <xs:element name="a" type="xs:int" maxOccurs="unbounded"/>
      <xs:choice><xs:element name="b" type="xs:string"/><xs:element name="b2" type="xs:string"/></xs:choice>
      <xs:sequence><xs:element name="c" type="t:Code"/></xs:sequence>
      <xs:any namespace="##other" processContents="lax" minOccurs="0"/>
      <xs:element name="d" type="xs:date" minOccurs="0"/>
    </xs:sequence>
    <xs:attribute name="id" type="xs:ID"/>
  </xs:complexType>
  <xs:complexType name="Seul"><xs:sequence><xs:element name="x" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:complexType name="Mixte" mixed="true"><xs:sequence><xs:element name="m" type="xs:string" minOccurs="0"/></xs:sequence></xs:complexType>
  <xs:complexType name="Vide"/>
  <xs:element name="ordre" type="t:Ordre"/>
  <xs:element name="seul" type="t:Seul"/>
  <xs:element name="prix" type="t:Prix"/>
  <xs:element name="code" type="t:Code"/>
  <xs:element name="mixte" type="t:Mixte"/>
  <xs:element name="vide" type="t:Vide"/>
</xs:schema>)";

class FixtureTypesXSD : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        CReglagesLibXML::s_bApplique();
        CTypeXSD::s_InstalleFabrique();
        // The factory in place is kept before the global is replaced, so that TearDown can put it
        // back for the tests that follow.
        m_piFactory = gpiVMFactory;
        gpiVMFactory = &m_clFactory;
    }
    void TearDown() override {
        // The global must stop pointing to m_clFactory before the fixture object, and that member
        // with it, is destroyed.
        gpiVMFactory = m_piFactory;
        AnyVMTest::TearDown();
    }
    // Schema documents are counted, so the smart pointer gives back its reference instead of
    // deleting the object, which another holder may still use.
    struct LibereDocument {
        void operator()(CDocumentXSD* p) const {
            if (p) p->ReleaseRef();
        }
    };
    using PtrDocument = std::unique_ptr<CDocumentXSD, LibereDocument>;
    // Compiles a schema text held in memory. The pointer returned is non-null whatever the opening
    // gave, so a test that depends on the compiled schema has to check pGetSchema() first, as
    // NoeudSchemaXSD does in its SetUp.
    static PtrDocument Charge(const std::string& sTexte = szSchemaTypesXSD) {
        auto* p = new CDocumentXSD;
        p->bOuvreContenu(sTexte.data(), static_cast<int>(sTexte.size()), nullptr, 0, nullptr);
        return PtrDocument(p);
    }
    struct LibereDoc {
        void operator()(xmlDocPtr p) const { xmlFreeDoc(p); }
    };
    using PtrDoc = std::unique_ptr<xmlDoc, LibereDoc>;
    // Parses an instance document with no parser options, so blank text nodes are kept and errors
    // are not recovered from: a malformed text gives an empty pointer. The name "t.xml" only
    // serves as the document's URL; no file is read.
    static PtrDoc Lit(const std::string& s) {
        return PtrDoc(xmlReadMemory(s.data(), static_cast<int>(s.size()), "t.xml", nullptr, 0));
    }

    // Belongs to the fixture, which GoogleTest builds anew for each test, so no state of the
    // factory passes from one test to the next.
    CTestFactory m_clFactory;

private:
    IVMFactory* m_piFactory = nullptr;
};
