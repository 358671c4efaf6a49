// The schema interfaces called through raw slot indexes, as another module
// compiled elsewhere calls them.
#include "base/abi/tests/AppelSlot.h"
#include "xml/schema/tests/FixtureSchemaXSD.h"

using kvabitest::AppelSlot;

// Calls go through AppelSlot with an index instead of a method name, so moving a virtual method in
// an interface makes the expected values fail. The test starts from the document, takes its root
// element, then that element's type. References are also released through slots, and the
// document's particle count is checked last.
class SlotsXSD : public FixtureSchemaXSD {};

TEST_F(SlotsXSD, DocumentAndParticleOperationsAtTheirSlots) {
    PtrDocumentXSD doc = Charge(std::string("<xs:schema ") + szXS +
                                " targetNamespace='urn:s'><xs:element name='e' type='xs:int'/></xs:schema>");
    IDocumentXSD* pi = doc.get();
    EXPECT_EQ(AppelSlot<uint32_t>(pi, DocumentXSDSlot::dwGetVersion), 4u);
    EXPECT_STREQ(AppelSlot<const char*>(pi, DocumentXSDSlot::pszGetTargetNamespace), "urn:s");
    auto* piElement = AppelSlot<IElementXSD*>(pi, DocumentXSDSlot::piGetElementRacine, 0u);
    ASSERT_TRUE(piElement);
    // The schema declares no global type, so even index 0 gives null.
    EXPECT_EQ(AppelSlot<ITypeXSD*>(pi, DocumentXSDSlot::piGetTypeRacine, 0u), nullptr);

    EXPECT_EQ(AppelSlot<uint32_t>(piElement, ParticuleXSDSlot::dwGetVersion), 6u);
    EXPECT_EQ(AppelSlot<int>(piElement, ParticuleXSDSlot::eGetType), eXSD_ELEMENT);
    EXPECT_STREQ(AppelSlot<const char*>(piElement, ParticuleXSDSlot::Element_pszGetNom), "e");
    EXPECT_STREQ(AppelSlot<const char*>(piElement, ParticuleXSDSlot::Element_pszGetTargetNamespace), "urn:s");
    EXPECT_EQ(AppelSlot<int>(piElement, ParticuleXSDSlot::Element_nGetBorneMax), 1);
    EXPECT_EQ(AppelSlot<int>(piElement, ParticuleXSDSlot::Element_vbNomVariable), 0);
    int nOpaque = 0;
    AppelSlot<void>(piElement, ParticuleXSDSlot::SetPointeurOpaque, static_cast<void*>(&nOpaque));
    EXPECT_EQ(AppelSlot<void*>(piElement, ParticuleXSDSlot::pGetPointeurOpaque), &nOpaque);
    EXPECT_EQ(AppelSlot<int>(piElement, ParticuleXSDSlot::bEstEquivalentTypeSimple, 1), 1);
    auto* piType = AppelSlot<ITypeXSD*>(piElement, ParticuleXSDSlot::Element_piGetType);
    ASSERT_TRUE(piType);
    EXPECT_STREQ(AppelSlot<const char*>(piType, ParticuleXSDSlot::Type_pszGetNom), "int");
    AppelSlot<int>(piType, ParticuleXSDSlot::ReleaseRef);
    // An element returns itself here with one more reference, so the same object is released twice
    // below: once for piSoi, once for piElement.
    auto* piSoi = AppelSlot<IParticuleXSD*>(piElement, ParticuleXSDSlot::vpiGetParticuleFromSchema);
    EXPECT_EQ(static_cast<void*>(piSoi), static_cast<void*>(piElement));
    AppelSlot<int>(piSoi, ParticuleXSDSlot::ReleaseRef);
    AppelSlot<int>(piElement, ParticuleXSDSlot::ReleaseRef);
    // Zero shows that the slot releases balanced each reference taken; one left over would keep
    // its particle counted by the document.
    EXPECT_EQ(doc->nGetNbParticules(), 0u);
}
