// The language's schema-typed variables over a document with a schema:
// member and attribute access through the interfaces' raw slots, the walks,
// the collection of occurrences, values, assignment, the serialisation
// formats, and members written in schema order (checked by xmllint).
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/schema/ValidationXSD.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/typesxsd/tests/FixtureTypesXSD.h"

namespace {

// In commande the optional remise sits between client and the repeated ligne, and the optional
// total comes last, so the place where a written member lands shows whether schema order was kept.
// enveloppe and liste each declare a single child, one plain and one repeated, as the tests of the
// unique sub-entity need.
constexpr const char szSchemaCommande[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="urn:v" xmlns:v="urn:v" elementFormDefault="qualified">
  <xs:complexType name="Autre"><xs:sequence><xs:element name="z" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:element name="commande"><xs:complexType><xs:sequence>
    <xs:element name="client" type="xs:string"/>
    <xs:element name="remise" type="xs:int" minOccurs="0"/>
    <xs:element name="ligne" type="xs:int" maxOccurs="unbounded"/>
    <xs:element name="total" type="xs:int" minOccurs="0"/>
  </xs:sequence><xs:attribute name="id" type="xs:int"/><xs:attribute name="etat" type="xs:string"/></xs:complexType></xs:element>
  <xs:element name="autre" type="v:Autre"/>
  <xs:element name="enveloppe"><xs:complexType><xs:sequence>
    <xs:element name="interne" type="v:Autre"/></xs:sequence></xs:complexType></xs:element>
  <xs:element name="liste"><xs:complexType><xs:sequence>
    <xs:element name="n" type="xs:int" maxOccurs="unbounded"/></xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

// remise, total and etat are declared but left out here, so asking for them exercises the absent
// case, while ligne has three occurrences.
constexpr const char szCommande[] =
    "<v:commande xmlns:v='urn:v' id='7'><v:client>C</v:client>"
    "<v:ligne>1</v:ligne><v:ligne>2</v:ligne><v:ligne>3</v:ligne></v:commande>";

// Calls through the raw slots of the virtual tables, as the virtual machine does.
template <class R, class... A>
R Slot(void* pi, int n, A... a) {
    using F = R (*)(void*, A...);
    // The object's first word is taken as the address of its table, and entry n is called with the
    // object itself as first argument. Nothing checks the signature: R and A must match the slot
    // exactly. That is why callers cast nullptr and visitors to the declared pointer type, and
    // pass the address of a variable where the method takes a reference.
    return reinterpret_cast<F*>(*static_cast<void**>(pi))[n](pi, a...);
}

// The number travels as wide text, so 60 becomes L"60", and writing it to an xs:int member goes
// through the conversion from text.
CAny Entier(int n) {
    CAny v;
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(std::to_wstring(n).c_str());
    return v;
}

// Each wide character is narrowed to one char, so the result is faithful only for ASCII values. A
// null text gives the empty string.
std::string Texte(const CAny& a) {
    CXYString<wchar_t> s;
    a.__nFillString(s, nullptr);
    std::string r;
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) r += static_cast<char>(*p);
    return r;
}

// A visitor that records the names it is given.
struct Noms final : IVisiteurSousElement {
    std::vector<std::wstring> noms;
    // A null name is recorded as an empty one, so the visit still shows in the list. The object
    // received is checked but neither kept nor released, and 0 is the result with which the walks
    // below run to their end.
    int veVisite(const wchar_t* psz, IObjetBase* pi, CCtxInfo*, CXError*) override {
        noms.emplace_back(psz ? psz : L"");
        EXPECT_NE(pi, nullptr);
        return 0;
    }
};

// The virtual machine's serialiser: its format, the bytes written, the bytes to read.
struct Serialiseur final : ISerialiseObjetComposante {
    int nFormat = 2;
    // One buffer serves both directions: what vbSerialise appended can be given straight back to
    // vbDeserialise by passing the same object.
    std::string octets;
    EFormat veGetFormat() const override { return static_cast<EFormat>(nFormat); }
    // Successive writes accumulate, so a test that checks sizes or offsets needs a fresh
    // serialiser for each format.
    bool vbEcritOctets(const void* p, size_t n) override {
        octets.append(static_cast<const char*>(p), n);
        return true;
    }
    // The whole buffer is handed out each time, with no read position to advance. The pointer
    // holds only until octets is next modified.
    const void* vpGetOctets(size_t* pn) const override {
        *pn = octets.size();
        return octets.data();
    }
};

// The tests work with plain pointers: the three lists hold the references to documents, nodes and
// variables, and TearDown gives them back. Whatever a test obtains outside Variable, Garde or
// Membre it must release or add to a list itself.
class ObjetEntiteXSD : public FixtureTypesXSD {
protected:
    void SetUp() override {
        FixtureTypesXSD::SetUp();
        CValidationXSD::s_Installe();
        CSchemaNoeudXSD::s_Installe();
        m_schema = Charge(szSchemaCommande);
        ASSERT_TRUE(m_schema && m_schema->pGetSchema());
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's files.
        m_sDossier = std::filesystem::temp_directory_path() / ("kvobjetxsd" + std::to_string(getpid()));
        std::filesystem::create_directories(m_sDossier);
        // xmllint reads the same schema text as the one loaded above, so both judge a document by
        // the same declarations.
        std::ofstream(m_sDossier + "/f.xsd") << szSchemaCommande;
    }
    // The order runs against that of construction: variables were bound to nodes, nodes were
    // obtained from documents, and documents were given the bare pointer of m_schema. Each goes
    // before what it was built on.
    void TearDown() override {
        for (auto* p : m_variables) p->vRelease();
        for (auto* p : m_noeuds) p->vRelease();
        for (auto* p : m_docs) p->vRelease();
        m_schema.reset();
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so the base class
        // is still torn down when the folder can't be removed.
        std::filesystem::remove_all(m_sDossier, ec);
        FixtureTypesXSD::TearDown();
    }
    // A variable over the root of a document with the schema attached.
    CEntiteXSD* Variable(const std::string& sXML) {
        auto* p = new CXMLDocumentMosa();
        // The position in this list is the index that Sauve and bXmllint take: 0 for the first
        // call of Variable in a test, 1 for the second.
        m_docs.push_back(p);
        CXErrorModule err;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(sXML.data()),
                                     static_cast<unsigned>(sXML.size()), L"d.xml", nullptr, &err, 0, nullptr));
        // The schema must be attached before the root's particle is asked for below, because the
        // particle is the root's declaration in that schema and is what the variable is bound
        // with.
        p->SetSchema(m_schema.get());
        CXMLNoeudMosa* pR = CXMLNoeudMosa::s_piGetInterface(p, xmlDocGetRootElement(p->pstGetDoc()));
        m_noeuds.push_back(pR);
        auto* v = new CEntiteXSD();
        v->bInitialise(pR->piGetParticule(), pR);
        m_variables.push_back(v);
        return v;
    }
    // Takes over the reference that comes with pi. The component interface serves only to reach
    // the C++ object and is released at once; the first reference passes to m_variables. The cast
    // is unchecked, so pi must belong to a CEntiteXSD, not to an attribute variable. Null is
    // passed through and nothing is recorded.
    CEntiteXSD* Garde(IObjetBase* pi) {
        if (!pi) return nullptr;
        auto* pc = pi->vpiGetIObjetComposante();
        auto* v = static_cast<CEntiteXSD*>(pc->vpGetObjetC());
        pc->vRelease();
        m_variables.push_back(v);
        return v;
    }
    // The member through the sub-element interface's slot.
    CEntiteXSD* Membre(CEntiteXSD* v, const wchar_t* psz, int nFlags, CXError* pErr) {
        // In these tests nFlags 1 reads without creating, so an absent optional member gives null,
        // while 0 yields a temporary element in its place. The interface is released once the call
        // is made, and the member found no longer depends on it here.
        IObjetSousElement* pi = v->vpiGetIObjetSousElement();
        IObjetBase* r = Slot<IObjetBase*>(pi, ObjetSousElementSlot::GetSousElement, psz, nFlags,
                                          static_cast<CCtxInfo*>(nullptr), pErr);
        pi->vRelease();
        return Garde(r);
    }
    std::string Sauve(size_t i = 0) {
        xmlChar* p = nullptr;
        int n = 0;
        xmlDocDumpMemory(m_docs[i]->pstGetDoc(), &p, &n);
        std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        xmlFree(p);
        // Cuts the XML declaration: the 3 is the length of "?>\n", so the text starts at the
        // root's "<". Without a declaration the text is returned whole.
        const size_t nDebut = s.find("?>\n");
        return nDebut == std::string::npos ? s : s.substr(nDebut + 3);
    }
    bool bXmllint(size_t i = 0) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before xmllint opens it.
        std::ofstream(m_sDossier + "/d.xml") << Sauve(i);
        const std::string s = "/usr/bin/xmllint --nonet --noout --schema " + m_sDossier + "/f.xsd " + m_sDossier +
                              "/d.xml >/dev/null 2>&1";
        // Only exit status 0 counts as valid. A missing xmllint also gives false, because the
        // shell then returns a non-zero status.
        return system(s.c_str()) == 0;
    }
    static std::string Valeur(CEntiteXSD* v, CXError* pErr = nullptr) {
        CAny a;
        v->GetValeur(&a, pErr);
        return Texte(a);
    }

    PtrDocument m_schema;
    std::string m_sDossier;
    std::vector<CXMLDocumentMosa*> m_docs;
    std::vector<CXMLNoeudMosa*> m_noeuds;
    std::vector<CEntiteXSD*> m_variables;
};

TEST_F(ObjetEntiteXSD, AnUnboundVariableAnswersItsErrorsAndEmptyValues) {
    auto* v = new CEntiteXSD();
    m_variables.push_back(v);
    CXErrorModule err;
    // The read answers in two ways at once: the error is set and the value is still usable as an
    // empty text.
    EXPECT_EQ(Valeur(v, &err), "");
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_NON_LIE);
    CXErrorModule errM;
    CAny a = Entier(1);
    v->SetValeur(&a, &errM);
    EXPECT_EQ(errM.nGetUserErrorCode(), kXSDE_ERR_NON_LIE);
    EXPECT_FALSE(v->GetExiste());
    EXPECT_EQ(v->GetOccurrence(), 0);
    // The type's name may come back as a null pointer, from which a std::wstring can't be built,
    // so null is mapped to the empty text first.
    EXPECT_EQ(v->GetType().pszGet() ? std::wstring(v->GetType().pszGet()) : L"", L"");
    // A member of an unbound variable: 40050 and a new unbound variable.
    CXErrorModule errMembre;
    CEntiteXSD* m = Membre(v, L"x", 0, &errMembre);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->piGetEntite(), nullptr);
    EXPECT_EQ(errMembre.nGetUserErrorCode(), kXSDE_ERR_MEMBRE);
    // No collection, no bytes written.
    CXErrorModule errT;
    EXPECT_EQ(v->GetTableau(&errT), nullptr);
    EXPECT_EQ(errT.nGetUserErrorCode(), kXSDE_ERR_TABLEAU);
    Serialiseur s;
    // Format 1 does produce bytes for a bound variable, as the serialisation test shows, so the
    // empty result here comes from the missing binding and not from the format.
    s.nFormat = 1;
    EXPECT_TRUE(v->vbSerialise(&s, nullptr));
    EXPECT_EQ(s.octets, "");
}

TEST_F(ObjetEntiteXSD, MembersReadWithoutWritingLeaveTheDocumentAndWrittenOnesGoInSchemaOrder) {
    CEntiteXSD* v = Variable(szCommande);
    const std::string avant = Sauve();
    EXPECT_EQ(v->GetType().pszGet(), std::wstring(L"commande"));
    EXPECT_EQ(Valeur(Membre(v, L"client", 1, nullptr)), "C");
    // An absent optional member without creation: nothing, no error; an
    // undeclared one: 40050.
    CXErrorModule err;
    // The error object is shared with the undeclared name just after. That works because this call
    // must leave its code at 0, which is checked in between.
    EXPECT_EQ(Membre(v, L"remise", 1, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    EXPECT_EQ(Membre(v, L"inconnu", 1, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_MEMBRE);
    // Read with creation and not written: temporary, the document unchanged.
    {
        CEntiteXSD* lu = Membre(v, L"total", 0, nullptr);
        ASSERT_NE(lu, nullptr);
        EXPECT_FALSE(lu->GetExiste());
        EXPECT_EQ(lu->GetOccurrence(), 0);
        EXPECT_EQ(Valeur(lu), "");
        // Garde put this variable last in the list. It is taken out before being released here,
        // otherwise TearDown would release it a second time. The release ends the temporary
        // element before the document is compared with avant.
        m_variables.pop_back();
        lu->vRelease();
    }
    EXPECT_EQ(Sauve(), avant);
    CEntiteXSD* total = Membre(v, L"total", 0, nullptr);
    CEntiteXSD* remise = Membre(v, L"remise", 0, nullptr);
    ASSERT_TRUE(total && remise);
    // Written: real, each at its place in the sequence, valid for xmllint.
    CAny a = Entier(60);
    // total is written before remise, the reverse of the schema, so the right order in the
    // document can't come from the order of the writes.
    total->SetValeur(&a, nullptr);
    CAny b = Entier(5);
    remise->SetValeur(&b, nullptr);
    EXPECT_TRUE(remise->GetExiste());
    const std::string s = Sauve();
    EXPECT_LT(s.find("<v:client>"), s.find("<v:remise>5</v:remise>")) << s;
    // find stops at the first ligne and rfind, below, at the last, so remise must come before the
    // whole run of three and total after it.
    EXPECT_LT(s.find("<v:remise>"), s.find("<v:ligne>")) << s;
    EXPECT_LT(s.rfind("<v:ligne>"), s.find("<v:total>60</v:total>")) << s;
    EXPECT_TRUE(bXmllint()) << s;
    // Existe set to true validates a temporary element as it stands.
    CXErrorModule errSup;
    CEntiteXSD* v2 = Variable("<v:commande xmlns:v='urn:v'><v:client>C</v:client><v:ligne>1</v:ligne></v:commande>");
    CEntiteXSD* r2 = Membre(v2, L"remise", 0, nullptr);
    // On an element that is still temporary, false changes nothing; only the true that follows
    // makes it real.
    r2->SetExiste(false);
    EXPECT_FALSE(r2->GetExiste());
    r2->SetExiste(true);
    EXPECT_TRUE(r2->GetExiste());
    // The element is added empty, although xs:int doesn't accept empty content: existing says
    // nothing about having a valid value. Index 1 is the document of v2, the second one opened.
    EXPECT_NE(Sauve(1).find("<v:client>C</v:client><v:remise/><v:ligne>"), std::string::npos) << Sauve(1);
}

TEST_F(ObjetEntiteXSD, TheCollectionOfOccurrences) {
    CEntiteXSD* v = Variable(szCommande);
    CEntiteXSD* ligne = Membre(v, L"ligne", 1, nullptr);
    ASSERT_NE(ligne, nullptr);
    EXPECT_TRUE(ligne->bIsAccesseurTableau());
    EXPECT_EQ(ligne->GetOccurrence(), 3);
    IObjetCollection* t = ligne->GetTableau(nullptr);
    ASSERT_NE(t, nullptr);
    // Slot 7 gives the number of occurrences, the same count as GetOccurrence.
    EXPECT_EQ(Slot<int>(t, 7, static_cast<CCtxInfo*>(nullptr), static_cast<CXError*>(nullptr)), 3);
    // Collection indices start at 0, so index 1 is the second ligne, whose value is 2.
    CEntiteXSD* deux = Garde(t->vpiGetElementCollection(1, nullptr, nullptr));
    ASSERT_NE(deux, nullptr);
    EXPECT_EQ(Valeur(deux), "2");
    // Just past the last: a new temporary occurrence.
    CEntiteXSD* quatre = Garde(t->vpiGetElementCollection(3, nullptr, nullptr));
    ASSERT_NE(quatre, nullptr);
    EXPECT_FALSE(quatre->GetExiste());
    // Additions: an empty occurrence, a copy of a variable.
    IObjetCollectionModifiable* m = t->vpiGetIObjetCollectionModifiable();
    ASSERT_NE(m, nullptr);
    int n = -1;
    // An empty occurrence is temporary: it lasts while something holds it.
    EXPECT_EQ(m->veAjouteElementCollectionVide(n, nullptr, nullptr), 0);
    // quatre is still held and takes index 3 after the three real occurrences, so the new one
    // lands at 4.
    EXPECT_EQ(n, 4);
    n = -1;
    EXPECT_EQ(m->veAjouteElementCollection(deux->pGetIObjetBase(), n, nullptr, nullptr), 0);
    // Nothing kept the empty occurrence added before, so index 4 is free again and the copy takes
    // it. n was set back to -1 so that this 4 can only come from the second call.
    EXPECT_EQ(n, 4);
    CEntiteXSD* copie = Garde(t->vpiGetElementCollection(4, nullptr, nullptr));
    ASSERT_NE(copie, nullptr);
    EXPECT_TRUE(copie->GetExiste());
    EXPECT_EQ(Valeur(copie), "2");
    // An object that is not a schema-typed variable is refused.
    CXErrorModule errA;
    EXPECT_EQ(m->veAjouteElementCollection(nullptr, n, nullptr, &errA), KV_E_ECHEC);
    EXPECT_EQ(errA.nGetUserErrorCode(), kXSDE_ERR_AJOUT);
    // Deleting all of them leaves the first one, temporary.
    EXPECT_EQ(m->veSupprimeToutElementCollection(nullptr, nullptr), 0);
    // The variable stays usable after the deletion: it now stands on a temporary element, which
    // GetOccurrence doesn't count.
    EXPECT_EQ(ligne->GetOccurrence(), 0);
    // The collection and its modifiable interface are in none of the fixture's lists, so the test
    // returns both references itself.
    m->vRelease();
    t->vRelease();
    // Tableau on an element that is not repeated: 40073 with its name.
    CXErrorModule err;
    EXPECT_EQ(Membre(v, L"client", 1, nullptr)->GetTableau(&err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_TABLEAU);
    EXPECT_EQ(v->vpiGetIObjetCollection(), nullptr);
}

TEST_F(ObjetEntiteXSD, WalksGiveARepeatedMemberOnceAndEveryAttribute) {
    CEntiteXSD* v = Variable(
        "<v:commande xmlns:v='urn:v' id='7' etat='ouverte'><v:client>C</v:client>"
        "<v:ligne>1</v:ligne><v:ligne>2</v:ligne><v:ligne>3</v:ligne><v:total>6</v:total></v:commande>");
    IObjetSousElement* pi = v->vpiGetIObjetSousElement();
    EXPECT_EQ(Slot<int>(pi, ObjetSousElementSlot::Version), 2);
    Noms noms;
    EXPECT_EQ(Slot<int>(pi, ObjetSousElementSlot::Parcourt, static_cast<IVisiteurSousElement*>(&noms),
                        static_cast<CCtxInfo*>(nullptr), static_cast<CXError*>(nullptr)),
              0);
    // The walk follows the document, not the schema: the three ligne give one name, and remise,
    // declared but absent, gives none.
    EXPECT_EQ(noms.noms, (std::vector<std::wstring>{L"client", L"ligne", L"total"}));
    bool b = false;
    // The slot takes its boolean by reference, which at this level is an address, hence &b. The
    // direct call to vePossedeSousElement further down passes the variable itself.
    EXPECT_EQ(Slot<int>(pi, ObjetSousElementSlot::Possede, &b, static_cast<CCtxInfo*>(nullptr),
                        static_cast<CXError*>(nullptr)),
              0);
    EXPECT_TRUE(b);
    pi->vRelease();
    IObjetAttribut* pa = v->vpiGetIObjetAttribut();
    Noms attributs;
    EXPECT_EQ(Slot<int>(pa, ObjetAttributSlot::Parcourt, static_cast<IVisiteurSousElement*>(&attributs),
                        static_cast<CCtxInfo*>(nullptr), static_cast<CXError*>(nullptr)),
              0);
    // The namespace declaration xmlns:v is not reported as an attribute.
    EXPECT_EQ(attributs.noms, (std::vector<std::wstring>{L"id", L"etat"}));
    pa->vRelease();
    // An element without attribute nor child element.
    CEntiteXSD* client = Membre(v, L"client", 1, nullptr);
    // Starts at true so that the false expected below must have been written by the call. b
    // likewise still holds true from the walk above.
    bool bAttr = true;
    client->vePossedeAttribut(bAttr, nullptr, nullptr);
    EXPECT_FALSE(bAttr);
    client->vePossedeSousElement(b, nullptr, nullptr);
    EXPECT_FALSE(b);
}

TEST_F(ObjetEntiteXSD, AttributesAreTypedAndUnknownOnesAreErrors) {
    CEntiteXSD* v = Variable(szCommande);
    IObjetAttribut* pa = v->vpiGetIObjetAttribut();
    // Garde can't be used here, since it casts to CEntiteXSD and these objects are
    // CEntiteAttributXSD. The caller receives the reference and must release it, as done at the
    // end of the test.
    auto Attribut = [&](const wchar_t* psz, int nFlags, CXError* pErr) -> CEntiteAttributXSD* {
        IObjetBase* r = Slot<IObjetBase*>(pa, ObjetAttributSlot::GetAttribut, psz, nFlags,
                                          static_cast<CCtxInfo*>(nullptr), pErr);
        if (!r) return nullptr;
        IObjetComposante* pc = r->vpiGetIObjetComposante();
        auto* a = static_cast<CEntiteAttributXSD*>(pc->vpGetObjetC());
        pc->vRelease();
        return a;
    };
    CEntiteAttributXSD* id = Attribut(L"id", 1, nullptr);
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->GetExiste());
    CAny a;
    id->GetValeur(&a, nullptr);
    // The type of the value counts as much as its content: an id returned as text becomes "text",
    // which can't equal "7", so only a value converted by the declared xs:int passes.
    EXPECT_EQ(a.nGetTypeCode() == ANYTYPE_KLDSTRW ? std::string("text") : Texte(a), "7");
    // A value that is not an int is refused by the declaration's type.
    CXErrorModule errType;
    CAny mauvais;
    mauvais.__SetType(ANYTYPE_KLDSTRW);
    mauvais.SetValueFromUNICODE(L"abc");
    // The declaration is checked on writing: abc is no xs:int, so the call must report an error.
    id->SetValeur(&mauvais, &errType);
    EXPECT_TRUE(errType.bEstErreur());
    // A declared attribute absent, without creation: nothing, no error;
    // with creation: temporary until written.
    CXErrorModule err;
    EXPECT_EQ(Attribut(L"etat", 1, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), 0u);
    CEntiteAttributXSD* etat = Attribut(L"etat", 0, nullptr);
    ASSERT_NE(etat, nullptr);
    EXPECT_FALSE(etat->GetExiste());
    CAny o;
    o.__SetType(ANYTYPE_KLDSTRW);
    o.SetValueFromUNICODE(L"close");
    etat->SetValeur(&o, nullptr);
    EXPECT_TRUE(etat->GetExiste());
    EXPECT_NE(Sauve().find("etat=\"close\""), std::string::npos) << Sauve();
    // Unknown: 40115.
    EXPECT_EQ(Attribut(L"inconnu", 1, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_ATTRIBUT);
    // Copy between attribute variables: the same declaration copies; an
    // unbound target receives a duplicate.
    auto* copie = CEntiteAttributXSD::s_pclCreeObjet();
    copie->Affecte(etat, nullptr);
    CAny c;
    copie->GetValeur(&c, nullptr);
    EXPECT_EQ(Texte(c), "close");
    CXErrorModule errI;
    // id is declared xs:int and etat xs:string: they are two declarations, and a bound target
    // accepts a copy only from a compatible one. copie, unbound, had none to compare with.
    id->Affecte(etat, &errI);
    EXPECT_EQ(errI.nGetUserErrorCode(), kXSDE_ERR_INCOMPATIBLE);
    copie->vRelease();
    id->vRelease();
    etat->vRelease();
    pa->vRelease();
    // SOAPAjouteAttribut adds an attribute without namespace.
    v->SOAPAjouteAttribut(L"note", L"x");
    // commande declares no attribute called note, so unlike access through the attribute
    // interface, this call doesn't depend on the declarations.
    EXPECT_NE(Sauve().find("note=\"x\""), std::string::npos) << Sauve();
}

TEST_F(ObjetEntiteXSD, AssignmentDuplicatesIntoAnUnboundTargetAndRefusesUnrelatedTypes) {
    CEntiteXSD* v = Variable(szCommande);
    auto* cible = new CEntiteXSD();
    m_variables.push_back(cible);
    cible->Affecte(v, 0, nullptr);
    ASSERT_NE(cible->piGetEntite(), nullptr);
    // The target gets a node of its own. Sharing the source's would make a later write through
    // cible change the document of v.
    EXPECT_NE(cible->piGetEntite()->vpclGetNoeudXML(), v->piGetEntite()->vpclGetNoeudXML());
    EXPECT_EQ(Valeur(Membre(cible, L"client", 1, nullptr)), "C");
    // Unrelated: 40067 with "{uri}:name" texts, the target unchanged.
    CEntiteXSD* autre = Variable("<v:autre xmlns:v='urn:v'><v:z>1</v:z></v:autre>");
    CXErrorModule err;
    v->Affecte(autre, 0, &err);
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_INCOMPATIBLE);
    // Sauve without an index is the first document, that of v, which must still hold its client
    // after the refused copy.
    EXPECT_NE(Sauve().find("<v:client>C</v:client>"), std::string::npos);
    // An unbound source unbinds the target; a reset keeps the binding.
    auto* vide = new CEntiteXSD();
    m_variables.push_back(vide);
    cible->Affecte(vide, 0, nullptr);
    EXPECT_EQ(cible->piGetEntite(), nullptr);
    v->SetAccesSousEntiteUnique(true);
    v->RAZObjet();
    EXPECT_FALSE(v->bGetAccesSousEntiteUnique());
    // Resetting clears the flag but leaves the variable on its element, whereas assigning an
    // unbound variable, as above, removes the binding.
    EXPECT_NE(v->piGetEntite(), nullptr);
}

// With bAccesSousEntiteUnique, what the element itself lacks is looked for
// in its single child: members, the value, the collection of occurrences.
TEST_F(ObjetEntiteXSD, TheUniqueSubEntityStandsInForTheElement) {
    CEntiteXSD* env = Variable("<v:enveloppe xmlns:v='urn:v'><v:interne><v:z>4</v:z></v:interne></v:enveloppe>");
    CXErrorModule err;
    // z belongs to interne, not to enveloppe, so without the flag it is an undeclared member.
    EXPECT_EQ(Membre(env, L"z", 1, &err), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_MEMBRE);
    env->SetAccesSousEntiteUnique(true);
    CXErrorModule err2;
    CEntiteXSD* z = Membre(env, L"z", 1, &err2);
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(err2.bEstErreur());
    EXPECT_EQ(Valeur(z), "4");
    // The flag belongs to the variable on which it was set; the member reached through it starts
    // without it.
    EXPECT_FALSE(z->bGetAccesSousEntiteUnique());

    CEntiteXSD* liste = Variable("<v:liste xmlns:v='urn:v'><v:n>1</v:n><v:n>2</v:n><v:n>3</v:n></v:liste>");
    // liste itself isn't repeated, only its child n is, so there is no collection until the flag
    // lets n stand in for it.
    EXPECT_EQ(liste->GetTableau(nullptr), nullptr);
    EXPECT_FALSE(liste->vbAutoriseCopieCollectionVersTableau());
    liste->SetAccesSousEntiteUnique(true);
    EXPECT_TRUE(liste->vbAutoriseCopieCollectionVersTableau());
    IObjetCollection* t = liste->GetTableau(nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->vnGetNbElementCollection(nullptr, nullptr), 3);
    CEntiteXSD* trois = Garde(t->vpiGetElementCollection(2, nullptr, nullptr));
    ASSERT_NE(trois, nullptr);
    EXPECT_EQ(Valeur(trois), "3");
    t->vRelease();
    // A reset clears the flag.
    liste->RAZObjet();
    EXPECT_EQ(liste->GetTableau(nullptr), nullptr);
}

TEST_F(ObjetEntiteXSD, SerialisationFormatsReadBackIntoAnotherVariable) {
    CEntiteXSD* v = Variable(szCommande);
    for (int nFormat : {1, 2}) {
        Serialiseur s;
        s.nFormat = nFormat;
        ASSERT_TRUE(v->vbSerialisationSpecifique(static_cast<ISerialiseObjetComposante::EFormat>(nFormat)));
        ASSERT_TRUE(v->vbSerialise(&s, nullptr));
        ASSERT_FALSE(s.octets.empty());
        if (nFormat == 2) {
            // 12, 1, 1, then the section's length (8 + n) and n.
            const auto* p = reinterpret_cast<const unsigned char*>(s.octets.data());
            // Builds a 32-bit word from four bytes, lowest first, whatever the byte order of the
            // machine.
            auto Mot = [&](size_t i) { return p[i] | p[i + 1] << 8 | p[i + 2] << 16 | p[i + 3] << 24; };
            EXPECT_EQ(Mot(0), 12u);
            EXPECT_EQ(Mot(4), 1u);
            EXPECT_EQ(Mot(8), 1u);
            // With S bytes in all, 12 are the header and 8 the two lengths, so n is S - 20 and the
            // section S - 12. For n = 100, S is 120, this word is 108 and the next one 100.
            EXPECT_EQ(Mot(12), static_cast<unsigned>(s.octets.size() - 12));
            EXPECT_EQ(Mot(16), static_cast<unsigned>(s.octets.size() - 20));
        }
        // The target starts with another client and a single ligne, so the C and the count of 3
        // checked below can only come from the bytes read.
        CEntiteXSD* autre = Variable("<v:commande xmlns:v='urn:v'><v:client>X</v:client><v:ligne>9</v:ligne></v:commande>");
        ASSERT_TRUE(autre->vbDeserialise(&s, nullptr)) << nFormat;
        EXPECT_EQ(Valeur(Membre(autre, L"client", 1, nullptr)), "C") << nFormat;
        EXPECT_EQ(Membre(autre, L"ligne", 1, nullptr)->GetOccurrence(), 3) << nFormat;
    }
    // Other formats: nothing written, true.
    Serialiseur s3;
    s3.nFormat = 3;
    // vbSerialise succeeds even when it writes nothing, so this answer is what tells a caller
    // whether to expect bytes for a format.
    EXPECT_FALSE(v->vbSerialisationSpecifique(static_cast<ISerialiseObjetComposante::EFormat>(3)));
    EXPECT_TRUE(v->vbSerialise(&s3, nullptr));
    EXPECT_EQ(s3.octets, "");
    // Wrong headers, and a byte count past the data: 40097.
    const std::string corps = std::string("\x08\0\0\0\0\0\0\0", 8);
    for (const std::string& entete :
         {std::string("\x0b\0\0\0\x01\0\0\0\x01\0\0\0", 12), std::string("\x0c\0\0\0\0\0\0\0\x01\0\0\0", 12),
          std::string("\x0c\0\0\0\x01\0\0\0\x02\0\0\0", 12), std::string("\x0c\0\0\0", 4)}) {
        Serialiseur s;
        // The same body follows each header, so the header is what decides. In the last case only
        // 4 bytes of it are given, and the 8 of the body bring the total to just 12, with nothing
        // left for a section.
        s.octets = entete + corps;
        CXErrorModule err;
        EXPECT_FALSE(v->vbDeserialise(&s, &err));
        EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_ENTETE);
    }
    Serialiseur sTrop;
    // The count announces 0x40, or 64 bytes, but after the 12 of the header and the 8 of the
    // lengths only the 4 of abcd remain out of 24. The count has to be checked against the data
    // before anything is read.
    sTrop.octets = std::string("\x0c\0\0\0\x01\0\0\0\x01\0\0\0\x0c\0\0\0\x40\0\0\0abcd", 24);
    CXErrorModule err;
    EXPECT_FALSE(v->vbDeserialise(&sTrop, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kXSDE_ERR_ENTETE);
    // A longer header is skipped.
    Serialiseur sLong;
    ASSERT_TRUE(v->vbSerialise(&sLong, nullptr));
    // substr(12) drops the header just written and a 16-byte one takes its place. Its first word
    // gives its own size, so the reader finds the unchanged section after the four extra bytes.
    sLong.octets = std::string("\x10\0\0\0\x02\0\0\0\x01\0\0\0\xff\xff\xff\xff", 16) + sLong.octets.substr(12);
    EXPECT_TRUE(v->vbDeserialise(&sLong, nullptr));
}

}  // namespace

namespace {

// The SOAP encoding's Array and a type derived from it, in one schema.
constexpr const char szSchemaTableauSOAP[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="http://schemas.xmlsoap.org/soap/encoding/" xmlns:enc="http://schemas.xmlsoap.org/soap/encoding/">
  <xs:complexType name="Array"><xs:sequence>
    <xs:any namespace="##any" minOccurs="0" maxOccurs="unbounded" processContents="lax"/></xs:sequence></xs:complexType>
  <xs:complexType name="Noms"><xs:complexContent><xs:restriction base="enc:Array"><xs:sequence>
    <xs:any namespace="##any" minOccurs="0" maxOccurs="unbounded" processContents="lax"/></xs:sequence>
  </xs:restriction></xs:complexContent></xs:complexType>
  <xs:element name="noms" type="enc:Noms"/>
</xs:schema>)";

TEST_F(ObjetEntiteXSD, AnyNameReachesTheFirstItemOfAnEncodedArray) {
    // The schema must be replaced before Variable is called, since it attaches whatever m_schema
    // holds at that moment. No document uses the one loaded by SetUp yet, so it can be let go.
    m_schema = Charge(szSchemaTableauSOAP);
    ASSERT_TRUE(m_schema && m_schema->pGetSchema());
    CEntiteXSD* v = Variable(
        "<enc:noms xmlns:enc='http://schemas.xmlsoap.org/soap/encoding/'><item>Ada</item><item>Bob</item></enc:noms>");
    // No element of the document is called nimporte: on a type derived from the encoding's Array
    // the name isn't matched, and the first child, Ada, is returned even with the flag that
    // forbids creation.
    CEntiteXSD* item = Membre(v, L"nimporte", 1, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Valeur(item), "Ada");
}

}  // namespace
