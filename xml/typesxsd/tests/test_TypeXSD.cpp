// Type particles over a compiled schema: kinds, details, content kinds and
// value types, facets, attributes, bases, sharing per document, the type
// interface through its raw slots, and the value conversions by particle
// (types, elements, wildcards, simple, mixed and empty content).
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/schema/ElementXSD.h"
#include "xml/typesxsd/ConversionXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "xml/typesxsd/tests/FixtureTypesXSD.h"

namespace {

// Loads a schema through the fixture, looks up named types and elements in the document, and
// checks what the resulting particles report. The first tests query types through their interface,
// including a cleared type and calls made straight through the vtable slots. The last test sends
// text both ways through the static converters, using one helper for reading and one for writing.
// Each helper folds success and failure into one string, so a single comparison checks the value,
// its type code or the error code. Particles come from a loaded document, so every test starts by
// loading one.
class TypeXSD : public FixtureTypesXSD {};

TEST_F(TypeXSD, QueriesAnswerKindDetailContentAndValueType) {
    PtrDocument doc = Charge();
    ASSERT_TRUE(doc->pGetSchema());
    struct STCas {
        const char* pszNom;
        int eType, eDetail, eContenu, eValeur;
    };
    // In the eContenu column, -1 means the content kind is not compared. The simple types carry
    // it, because only the complex ones have an expected content kind here. An eValeur of 0 is
    // expected where the content is not a simple value, as for Ordre, Mixte and Vide.
    const STCas tab[] = {
        {"Code", 4, 4, -1, XML_SCHEMAS_STRING},
        {"Liste", 4, 64, -1, XML_SCHEMAS_INT},  // the item type's
        {"Union", 4, 128, -1, XML_SCHEMAS_ANYSIMPLETYPE},
        {"Prix", 5, 2, 4, XML_SCHEMAS_DECIMAL},
        {"Ordre", 5, 4, 2, 0},
        {"Mixte", 5, 4, 3, 0},
        {"Vide", 5, 4, 1, 0},
    };
    for (const STCas& c : tab) {
        PtrCompteXSD<ITypeXSD> pi(doc->piTrouveType(c.pszNom, "urn:t"));
        ASSERT_TRUE(pi) << c.pszNom;
        EXPECT_EQ(pi->eGetType(), c.eType) << c.pszNom;
        EXPECT_STREQ(pi->pszGetNom(), c.pszNom);
        EXPECT_STREQ(pi->pszGetTargetNamespace(), "urn:t");
        EXPECT_EQ(pi->eGetTypeDetail(), c.eDetail) << c.pszNom;
        if (c.eContenu >= 0) EXPECT_EQ(pi->eGetTypeContenu(), c.eContenu) << c.pszNom;
        EXPECT_EQ(pi->eGetTypeValeur(), c.eValeur) << c.pszNom;
    }
}

TEST_F(TypeXSD, FacetsAttributesAndBasesAreSharedParticles) {
    PtrDocument doc = Charge();
    ASSERT_TRUE(doc->pGetSchema());
    PtrCompteXSD<ITypeXSD> code(doc->piTrouveType("Code", "urn:t"));
    PtrCompteXSD<ITypeXSD> code2(CTypeXSD::s_piGetInterface(doc.get(), "Code", "urn:t"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code.get(), code2.get());  // one object per type and document
    {
        // Facets are numbered from 0 and the first index past the end gives null. Code has two, so
        // index 2 is the end.
        PtrCompteXSD<IRestrictionXSD> f0(code->piGetRestriction(0)), f1(code->piGetRestriction(1)),
            f2(code->piGetRestriction(2));
        EXPECT_TRUE(f0 && f1);
        EXPECT_FALSE(f2);
    }
    {
        PtrCompteXSD<ITypeXSD> base(code->piGetTypeBase());
        ASSERT_TRUE(base);
        EXPECT_EQ(base->eGetType(), eXSD_TYPE_PREDEFINI);
        EXPECT_STREQ(base->pszGetNom(), "string");
        // The chain of bases ends in null: Code leads to string, and string leads nowhere.
        EXPECT_FALSE(PtrCompteXSD<ITypeXSD>(base->piGetTypeBase()));  // built-in: no base
        EXPECT_FALSE(PtrCompteXSD<IAttributXSD>(base->piGetAttribut(0)));
    }
    PtrCompteXSD<ITypeXSD> ordre(doc->piTrouveType("Ordre", "urn:t"));
    {
        PtrCompteXSD<IAttributXSD> a0(ordre->piGetAttribut(0)), a1(ordre->piGetAttribut(1));
        ASSERT_TRUE(a0);
        EXPECT_STREQ(a0->pszGetNom(), "id");
        EXPECT_FALSE(a1);
        PtrCompteXSD<IParticuleXSD> contenu(ordre->piGetSousParticule(0));
        ASSERT_TRUE(contenu);
        EXPECT_EQ(contenu->eGetType(), eXSD_SEQUENCE);
        EXPECT_FALSE(ordre->bEstEquivalentTypeSimple(0));
        EXPECT_FALSE(PtrCompteXSD<IRestrictionXSD>(ordre->piGetRestriction(0)));  // not a simple type
    }
    PtrCompteXSD<ITypeXSD> prix(doc->piTrouveType("Prix", "urn:t"));
    EXPECT_TRUE(prix->vbIsDerivedFrom("decimal", szXSD_NAMESPACE_XSD));
    // A null namespace is not a wildcard: the same base name that matched with the XSD namespace
    // fails without it.
    EXPECT_FALSE(prix->vbIsDerivedFrom("decimal", nullptr));
    // The base of Code is string, as checked above, yet the answer is still false.
    EXPECT_FALSE(code->vbIsDerivedFrom("string", szXSD_NAMESPACE_XSD));  // complex types only
    PtrCompteXSD<ITypeXSD> seul(doc->piTrouveType("Seul", "urn:t"));
    // Seul holds a sequence of one element, which counts as equivalent to a simple type. Ordre,
    // with several children, gave false above.
    EXPECT_TRUE(seul->bEstEquivalentTypeSimple(0));
    EXPECT_TRUE(seul->bEstComposeTypesSimples(0));
    {
        PtrCompteXSD<IParticuleXSD> simple(code->piGetParticuleSimple(0));
        // A simple type is its own simple particle at index 0. The cast brings both pointers to
        // the same interface type before they are compared.
        EXPECT_EQ(simple.get(), static_cast<IParticuleXSD*>(code.get()));
        EXPECT_FALSE(PtrCompteXSD<IParticuleXSD>(code->piGetParticuleSimple(1)));
    }
    // A cleared type answers with neutral values.
    CTypeXSD* pcl = dynamic_cast<CTypeXSD*>(code.get());
    ASSERT_NE(pcl, nullptr);
    // Kept before clearing, because the same libxml2 type is put back afterwards to show that the
    // object works again.
    xmlSchemaTypePtr pGarde = pcl->pGetTypeXML();
    pcl->_LibereType();
    EXPECT_EQ(code->eGetType(), eXSD_AUCUN);
    EXPECT_EQ(code->pszGetNom(), nullptr);
    EXPECT_EQ(code->eGetTypeValeur(), 0);
    EXPECT_FALSE(code->vbIsDerivedFrom("string", szXSD_NAMESPACE_XSD));
    pcl->_FixeType(pGarde);
    EXPECT_EQ(code->eGetType(), eXSD_TYPE_SIMPLE);
}

TEST_F(TypeXSD, TypeInterfaceThroughRawSlots) {
    PtrDocument doc = Charge();
    PtrCompteXSD<ITypeXSD> prix(doc->piTrouveType("Prix", "urn:t"));
    ASSERT_TRUE(prix);
    // Reads the table pointer from the first word of the object, so this relies on an ABI that
    // stores it there. It also needs the pointer to be the ITypeXSD one, whose table the slot
    // numbers index.
    void** vt = *reinterpret_cast<void***>(prix.get());
    // Passes the object as an explicit first argument, which works where member functions take
    // this like an ordinary first parameter. It suits only slots that return an int and take
    // nothing else; the others are cast to their own signature.
    auto Appel = [&](int n) { return reinterpret_cast<int (*)(void*)>(vt[n])(prix.get()); };
    EXPECT_EQ(reinterpret_cast<uint32_t (*)(void*)>(vt[ParticuleXSDSlot::dwGetVersion])(prix.get()), 6u);
    EXPECT_EQ(Appel(ParticuleXSDSlot::eGetType), eXSD_TYPE_COMPLEXE);
    EXPECT_STREQ(reinterpret_cast<const char* (*)(void*)>(vt[ParticuleXSDSlot::Type_pszGetNom])(prix.get()), "Prix");
    EXPECT_EQ(Appel(ParticuleXSDSlot::Type_eGetTypeValeur), XML_SCHEMAS_DECIMAL);
    EXPECT_EQ(Appel(ParticuleXSDSlot::Type_eGetTypeDetail), 2);
    EXPECT_EQ(Appel(ParticuleXSDSlot::Type_eGetTypeContenu), 4);
    EXPECT_STREQ(reinterpret_cast<const char* (*)(void*)>(vt[ParticuleXSDSlot::Type_pszGetTargetNamespace])(prix.get()),
                 "urn:t");
    EXPECT_EQ(reinterpret_cast<int (*)(void*, const char*, const char*)>(vt[ParticuleXSDSlot::Type_vbIsDerivedFrom])(
                  prix.get(), "decimal", szXSD_NAMESPACE_XSD),
              1);
}

// Reads a text through a particle: the value's text or "E<code>".
std::string sLitPar(IParticuleXSD* pi, const char* psz) {
    CAny v;
    CXErrorModule e;
    // Success gives "<type code>:<text>", so "007" read through the element a becomes "8:7".
    if (!CValideurContrainteXSD::s_bConvertiValeurXMLVersCAny(pi, nullptr, reinterpret_cast<const unsigned char*>(psz),
                                                              &v, &e)) {
        return "E" + std::to_string(e.nGetUserErrorCode());
    }
    CXYString<wchar_t> w;
    v.__nFillString(w, nullptr);
    // Each wide character is narrowed to one char, so only ASCII text survives the comparison
    // unchanged.
    return std::to_string(v.nGetTypeCode()) + ":" + std::string(w.pszGet(), w.pszGet() + w.nGetLength());
}
// A null psz leaves the CAny as constructed, which is how an empty value is written.
std::string sEcritPar(IParticuleXSD* pi, const wchar_t* psz) {
    CAny v;
    if (psz) {
        v.__SetType(ANYTYPE_KLDSTRW);
        v.SetValueFromUNICODE(psz);
    }
    char* pszTexte = nullptr;
    CXErrorModule e;
    if (!CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(pi, nullptr, &v, &pszTexte, &e)) {
        // The suffix makes a plain "E40070" also prove that a failed conversion left no output
        // text.
        return "E" + std::to_string(e.nGetUserErrorCode()) + (pszTexte ? " text!" : "");
    }
    // Success with a null text is kept distinct from success with an empty string.
    std::string s = pszTexte ? pszTexte : "<none>";
    // The text belongs to the caller and is released with free, which accepts null.
    std::free(pszTexte);
    return s;
}

TEST_F(TypeXSD, ConversionsByParticleKind) {
    PtrDocument doc = Charge();
    ASSERT_TRUE(doc->pGetSchema());
    PtrCompteXSD<IElementXSD> ordre(doc->piTrouveElement("ordre", "urn:t"));
    PtrCompteXSD<IElementXSD> code(doc->piTrouveElement("code", "urn:t"));
    PtrCompteXSD<IElementXSD> prix(doc->piTrouveElement("prix", "urn:t"));
    PtrCompteXSD<IElementXSD> mixte(doc->piTrouveElement("mixte", "urn:t"));
    PtrCompteXSD<IElementXSD> vide(doc->piTrouveElement("vide", "urn:t"));
    PtrCompteXSD<ITypeXSD> liste(doc->piTrouveType("Liste", "urn:t"));
    PtrCompteXSD<IParticuleXSD> a(CValideurContrainteXSD::s_piTrouveSousParticule(ordre.get(), "a", nullptr));
    PtrCompteXSD<IElementXSD> joker(CElementAnyXSD::s_piGetInterface(doc.get(), "w"));
    // The temporary holding the type lives until the end of the full expression, so it still
    // exists while its sub-particle is fetched.
    PtrCompteXSD<IParticuleXSD> sequence(PtrCompteXSD<ITypeXSD>(ordre->piGetType())->piGetSousParticule(0));
    ASSERT_TRUE(ordre && code && prix && mixte && vide && liste && a && joker && sequence);

    EXPECT_EQ(sLitPar(a.get(), "007"), "8:7");
    // 40070 is the code for a text that does not fit the type; 40068, further down, is for a
    // particle whose content takes no such value.
    EXPECT_EQ(sLitPar(a.get(), "x"), "E40070");
    // The surrounding spaces and the trailing zero disappear, whereas the mixed content below
    // keeps its spaces.
    EXPECT_EQ(sLitPar(prix.get(), " 12.50 "), "13:12.5");  // simple content: the content's conversion
    EXPECT_EQ(sLitPar(mixte.get(), " a<b "), "16: a<b ");  // mixed: unchanged
    EXPECT_EQ(sLitPar(joker.get(), "tout"), "16:tout");    // wildcard: anyType
    EXPECT_EQ(sLitPar(ordre.get(), "x"), "E40068");        // element-only content
    EXPECT_EQ(sLitPar(sequence.get(), "x"), "E40068");     // a group holds no value

    // Writing checks the text against the facets of the schema's own type.
    EXPECT_EQ(sEcritPar(code.get(), L"ABC"), "ABC");
    // Compared with the accepted ABC, this differs in length alone and the next one in case alone.
    EXPECT_EQ(sEcritPar(code.get(), L"ABCD"), "E40070");
    EXPECT_EQ(sEcritPar(code.get(), L"abc"), "E40070");
    EXPECT_EQ(sEcritPar(prix.get(), L"12.5"), "12.5");
    EXPECT_EQ(sEcritPar(prix.get(), L"douze"), "E40070");
    EXPECT_EQ(sEcritPar(mixte.get(), L"<b>"), "<b>");  // mixed: not checked
    EXPECT_EQ(sEcritPar(vide.get(), nullptr), "<none>");  // empty content, empty value
    // Text in empty content is refused as content (40068), not as a badly formed value (40070).
    EXPECT_EQ(sEcritPar(vide.get(), L"x"), "E40068");
    EXPECT_EQ(sEcritPar(ordre.get(), L"x"), "E40068");
    EXPECT_EQ(sEcritPar(joker.get(), L"tout"), "tout");
}

}  // namespace
