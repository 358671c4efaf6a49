// Content-model look-ups: child and attribute searches through groups,
// wildcards and base types, the walk, same and derived types, paths.
#include "xml/schema/AttributXSD.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/schema/tests/FixtureSchemaXSD.h"

// Each test loads the same schema text, fetches particles by name and namespace, and passes them
// to the static functions of CGestionContenuXSD. Particles handed back carry a reference, given up
// through a PtrParticule holder or an explicit ReleaseRef. The document is declared before its
// holders, so it is destroyed after them. Only the path test goes through globals: it installs a
// schema loader and the document pointer it serves, then clears both.
class GestionContenuXSD : public FixtureSchemaXSD {};

namespace {
// Base puts x, a choice of a or b, and a wildcard in one sequence, so a search must go down
// through the group before it settles for the wildcard. Vide and PetitFils add nothing of their
// own, and PetitFils reaches Base in two steps, through Fils. The content of anonyme has no
// wildcard, so an unknown child name can miss there.
const std::string szSchemaContenu = std::string("<xs:schema ") + szXS + R"( xmlns:c='urn:c' targetNamespace='urn:c'>
 <xs:complexType name='Base'><xs:sequence><xs:element name='x' type='xs:int'/>
   <xs:choice><xs:element name='a' type='xs:int'/><xs:element name='b' type='xs:string'/></xs:choice>
   <xs:any namespace='##other' processContents='lax' minOccurs='0'/></xs:sequence>
   <xs:attribute name='id' type='xs:ID'/><xs:attribute name='n' type='xs:int'/></xs:complexType>
 <xs:complexType name='Vide'><xs:complexContent><xs:extension base='c:Base'/></xs:complexContent></xs:complexType>
 <xs:complexType name='Fils'><xs:complexContent><xs:extension base='c:Base'><xs:sequence><xs:element name='y' type='xs:int'/></xs:sequence></xs:extension></xs:complexContent></xs:complexType>
 <xs:complexType name='PetitFils'><xs:complexContent><xs:extension base='c:Fils'/></xs:complexContent></xs:complexType>
 <xs:complexType name='Texte'><xs:simpleContent><xs:extension base='xs:string'><xs:attribute name='l' type='xs:language'/></xs:extension></xs:simpleContent></xs:complexType>
 <xs:element name='racine' type='c:Base'/>
 <xs:element name='anonyme'><xs:complexType><xs:sequence><xs:element name='z' type='xs:int'/></xs:sequence></xs:complexType></xs:element>
 <xs:element name='texte' type='c:Texte'/>
</xs:schema>)";

// Turns a search result into text, so one string comparison covers a miss, a named hit and an
// unnamed wildcard. The kind is checked before the cast because a group or a type is not an
// IElementXSD. The caller's reference is left alone.
const char* NomTrouve(IParticuleXSD* pi) {
    if (!pi) return "(none)";
    if (pi->eGetType() == eXSD_ELEMENT || pi->eGetType() == eXSD_ELEMENT_ANY) {
        const char* p = static_cast<IElementXSD*>(pi)->pszGetNom();
        return p ? p : "(any)";
    }
    return "(other)";
}

struct CVisiteurJournal : IVisiteurParticule {
    std::string s;
    std::string sArret;  // the element name that stops the walk
    int veParcoursElementXSDAny(IElementXSD* pi) override { return s += pi ? "any " : "any(null) ", 1; }
    int veParcoursTypeXSD(ITypeXSD* pi) override { return s += std::string("type:") + pi->pszGetNom() + " ", 1; }
    int veParcoursElementXSD(IElementXSD* pi) override {
        s += std::string(pi->pszGetNom()) + " ";
        // The element is logged before it answers. 7 differs from the go-on answer 1, so the
        // walk's result shows which answer ended it.
        return sArret == pi->pszGetNom() ? 7 : 1;
    }
};

CDocumentXSD* gpclSchemaChemin = nullptr;
// Knows a single schema name and answers null for another one, or while no document is set. pszNom
// must not be null, since a wide string is built from it.
CDocumentXSD* ChargeurTest(const wchar_t* pszNom, IVM*) {
    if (std::wstring(pszNom) != L"Commande" || !gpclSchemaChemin) return nullptr;
    // The caller receives a reference of its own; without it, its release would take away the one
    // held by the test.
    gpclSchemaChemin->AddRef();
    return gpclSchemaChemin;
}
}  // namespace

TEST_F(GestionContenuXSD, ChildSearchThroughGroupsWildcardsAndBaseTypes) {
    PtrDocumentXSD doc = Charge(szSchemaContenu);
    ASSERT_TRUE(doc->pGetSchema()) << std::string(doc->sGetErreur().begin(), doc->sGetErreur().end());
    PtrParticule<IElementXSD> racine(doc->piTrouveElement("racine", "urn:c"));
    PtrParticule<ITypeXSD> vide(doc->piTrouveType("Vide", "urn:c"));
    PtrParticule<ITypeXSD> petitFils(doc->piTrouveType("PetitFils", "urn:c"));
    PtrParticule<IElementXSD> anonyme(doc->piTrouveElement("anonyme", "urn:c"));
    struct {
        IParticuleXSD* pi;
        const char* pszNom;
        bool bTrouve;
        const char* pszAttendu;
    } tab[] = {
        {racine.get(), "b", true, "b"},        // inside the choice
        {racine.get(), "x", true, "x"},
        {racine.get(), "inconnu", true, "(any)"},  // the wildcard of the sequence
        {vide.get(), "a", true, "a"},          // a type that adds nothing: its base's children
        {petitFils.get(), "y", true, "y"},
        {petitFils.get(), "x", true, "x"},
        {anonyme.get(), "z", true, "z"},
        {anonyme.get(), "x", false, "(none)"},
        {nullptr, "x", false, "(none)"},
    };
    for (const auto& c : tab) {
        // Reset for each row, so a miss reads as (none) and not as the previous row's particle.
        IParticuleXSD* pi = nullptr;
        EXPECT_EQ(CGestionContenuXSD::s_bTrouveSousParticule(c.pi, c.pszNom, &pi), c.bTrouve) << c.pszNom;
        EXPECT_STREQ(NomTrouve(pi), c.pszAttendu) << c.pszNom;
        if (pi) pi->ReleaseRef();
    }
    // Directly in a wildcard: a wildcard carrying the name.
    PtrParticule<IElementXSD> joker(CElementAnyXSD::s_piGetInterface(nullptr, nullptr));
    IParticuleXSD* pi = nullptr;
    EXPECT_TRUE(CGestionContenuXSD::s_bTrouveSousParticule(joker.get(), "w", &pi));
    EXPECT_STREQ(NomTrouve(pi), "w");
    pi->ReleaseRef();
    EXPECT_TRUE(CGestionContenuXSD::s_bTrouveSousParticule(racine.get(), "a", nullptr));
}

TEST_F(GestionContenuXSD, AttributeSearchAndSimpleTypes) {
    PtrDocumentXSD doc = Charge(szSchemaContenu);
    PtrParticule<IElementXSD> racine(doc->piTrouveElement("racine", "urn:c"));
    PtrParticule<ITypeXSD> vide(doc->piTrouveType("Vide", "urn:c"));
    PtrParticule<IElementXSD> texte(doc->piTrouveElement("texte", "urn:c"));
    struct {
        IParticuleXSD* pi;
        const char* pszNom;
        bool bTrouve;
    } tab[] = {{racine.get(), "n", true}, {vide.get(), "id", true}, {racine.get(), "zz", false}, {texte.get(), "l", true}};
    for (const auto& c : tab) {
        IAttributXSD* pi = nullptr;
        EXPECT_EQ(CGestionContenuXSD::s_bTrouveParticuleAttribut(c.pi, c.pszNom, &pi), c.bTrouve) << c.pszNom;
        if (!pi) continue;
        EXPECT_STREQ(pi->pszGetNom(), c.pszNom);
        EXPECT_EQ(pi->eGetType(), eXSD_ATTRIBUT);
        pi->ReleaseRef();
    }
    EXPECT_TRUE(CGestionContenuXSD::s_bEstTypeSimple(texte.get()));  // simple content
    EXPECT_FALSE(CGestionContenuXSD::s_bEstTypeSimple(racine.get()));
    // Starting at 9 makes untouched values show: they would give 99, while the expected bounds 0
    // and 1 give 0*10+1 = 1.
    int nMin = 9, nMax = 9;
    CGestionContenuXSD::s_DetermineBornesParticule(nullptr, &nMin, &nMax);
    EXPECT_EQ(nMin * 10 + nMax, 1);
}

TEST_F(GestionContenuXSD, WalkVisitsInOrderAndStopsOnTheVisitorsAnswer) {
    PtrDocumentXSD doc = Charge(szSchemaContenu);
    PtrParticule<IElementXSD> racine(doc->piTrouveElement("racine", "urn:c"));
    CVisiteurJournal v;
    EXPECT_EQ(CGestionContenuXSD::s_eParcoursSousParticule(racine.get(), &v), 1);
    // Both branches of the choice are visited, in declaration order, although an instance holds
    // only one of them. The groups leave no entry, and no type is reported by this walk.
    EXPECT_EQ(v.s, "x a b any ");
    CVisiteurJournal arret;
    arret.sArret = "a";
    EXPECT_EQ(CGestionContenuXSD::s_eParcoursSousParticule(racine.get(), &arret), 7);
    EXPECT_EQ(arret.s, "x a ");
}

TEST_F(GestionContenuXSD, SameAndDerivedTypes) {
    PtrDocumentXSD doc1 = Charge(szSchemaContenu);
    PtrDocumentXSD doc2 = Charge(szSchemaContenu);
    PtrParticule<ITypeXSD> base1(doc1->piTrouveType("Base", "urn:c"));
    PtrParticule<ITypeXSD> base2(doc2->piTrouveType("Base", "urn:c"));
    PtrParticule<ITypeXSD> fils(doc1->piTrouveType("Fils", "urn:c"));
    PtrParticule<ITypeXSD> petitFils(doc1->piTrouveType("PetitFils", "urn:c"));
    ASSERT_NE(base1.get(), base2.get());
    EXPECT_TRUE(CGestionContenuXSD::s_bMemeTypeXSD(base1.get(), base2.get()));
    EXPECT_FALSE(CGestionContenuXSD::s_bMemeTypeXSD(base1.get(), fils.get()));
    EXPECT_FALSE(CGestionContenuXSD::s_bMemeTypeXSD(base1.get(), nullptr));
    PtrParticule<IElementXSD> an1(doc1->piTrouveElement("anonyme", "urn:c"));
    PtrParticule<IElementXSD> an2(doc2->piTrouveElement("anonyme", "urn:c"));
    PtrParticule<ITypeXSD> t1(an1->piGetType());
    PtrParticule<ITypeXSD> t2(an2->piGetType());
    // Types without a name do not match across two loads, even with identical content; the same
    // object still matches itself.
    EXPECT_FALSE(CGestionContenuXSD::s_bMemeTypeXSD(t1.get(), t2.get()));
    EXPECT_TRUE(CGestionContenuXSD::s_bMemeTypeXSD(t1.get(), t1.get()));

    // The base comes first and the candidate second. A type does not derive from itself, while
    // PetitFils derives from Base in two steps.
    EXPECT_FALSE(CGestionContenuXSD::s_bTypeXSDDerive(base1.get(), base1.get()));
    EXPECT_TRUE(CGestionContenuXSD::s_bTypeXSDDerive(base1.get(), petitFils.get()));
    EXPECT_TRUE(CGestionContenuXSD::s_bTypeXSDDerive(base2.get(), fils.get()));  // across copies
    EXPECT_FALSE(CGestionContenuXSD::s_bTypeXSDDerive(fils.get(), base1.get()));

    CDocumentXSD* pclDoc = CGestionContenuXSD::s_pclGetSchemaFromParticule(base1.get());
    EXPECT_EQ(pclDoc, doc1.get());
    pclDoc->ReleaseRef();
    xmlSchemaTypePtr pType = nullptr;
    void* pElement = nullptr;
    CGestionContenuXSD::s_GetStructureXML(an1.get(), &pType, &pElement);
    ASSERT_TRUE(pElement);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<xmlSchemaElementPtr>(pElement)->name), "anonyme");
    EXPECT_EQ(pType, nullptr);
}

TEST_F(GestionContenuXSD, ParticleFromAPath) {
    PtrDocumentXSD doc = Charge(szSchemaContenu);
    // The global borrows the pointer without a reference, so it must be cleared before doc is
    // destroyed.
    gpclSchemaChemin = doc.get();
    CGestionContenuXSD::s_SetChargeurSchema(ChargeurTest);
    struct {
        const wchar_t* pszChemin;
        const char* pszAttendu;
    } tab[] = {
        {L"Commande.racine.b", "b"},   {L"Commande.racine.", "racine"}, {L"Commande.racine", "racine"},
        {L"Commande", "(none)"},       {L"Autre.racine", "(none)"},     {L"Commande.absent", "(none)"},
        {L"Commande.racine.x.q", "(none)"},
    };
    // The loader receives the first part, the second names a global element, and later ones name
    // children. Commande.racine.b finds b inside the choice, a trailing dot changes nothing, and a
    // schema name alone gives no particle. Commande.racine.x.q fails because x is an xs:int,
    // without children.
    for (const auto& c : tab) {
        IParticuleXSD* pi = CGestionContenuXSD::s_piTrouveParticuleFromChaine(c.pszChemin, 0, nullptr);
        EXPECT_STREQ(NomTrouve(pi), c.pszAttendu);
        if (pi) pi->ReleaseRef();
    }
    // The loader is static state that would outlive this test, so it is removed together with the
    // pointer it reads.
    CGestionContenuXSD::s_SetChargeurSchema(nullptr);
    gpclSchemaChemin = nullptr;
    EXPECT_EQ(doc->nGetRefCount(), 1);
}
