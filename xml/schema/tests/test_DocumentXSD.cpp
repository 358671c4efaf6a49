// Schema documents: loading and its errors, the root lists and look-ups, the
// import locations, the particle registry's identity and counts.
#include <set>

#include "base/errors/XError.h"
#include "base/strings/XYStringArray.h"
#include "base/strings/kldstr.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/ElementEnMemoire.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/tests/FixtureSchemaXSD.h"

class DocumentXSD : public FixtureSchemaXSD {
protected:
    // An imported schema beside the main one (its location relative to the main's URI).
    std::wstring EcritImport() {
        // Must be written before the main schema is loaded, since the import is read from disk
        // during that load.
        Ecrit(Chemin("imp.xsd"), std::string("<xs:schema ") + szXS +
                                     " targetNamespace='urn:i'><xs:element name='ie' type='xs:int'/>"
                                     "<xs:complexType name='IT'/></xs:schema>");
        // No main.xsd is written: the path only serves as the base URI against which the relative
        // location imp.xsd is resolved.
        return Large(Chemin("main.xsd"));
    }
    // Carries one element and one type of its own, as the imported schema does, so each list has
    // exactly two names and their order shows which schema came first.
    std::string SchemaAvecImport() const {
        return std::string("<xs:schema ") + szXS +
               " targetNamespace='urn:m'><xs:import namespace='urn:i' schemaLocation='imp.xsd'/>"
               "<xs:element name='me' type='xs:string'/><xs:complexType name='MT'/></xs:schema>";
    }
};

namespace {
std::vector<std::string> NomsElements(CDocumentXSD* p) {
    std::vector<std::string> v;
    for (unsigned i = 0;; ++i) {
        // The wrapper releases each particle before the next is fetched. The first null marks the
        // end of the list, so the indices must have no gaps.
        PtrParticule<IElementXSD> pi(p->piGetElementRacine(i));
        if (!pi) return v;
        v.push_back(pi->pszGetNom());
    }
}
std::vector<std::string> NomsTypes(CDocumentXSD* p) {
    std::vector<std::string> v;
    for (unsigned i = 0;; ++i) {
        PtrParticule<ITypeXSD> pi(p->piGetTypeRacine(i));
        if (!pi) return v;
        v.push_back(pi->pszGetNom());
    }
}
}  // namespace

// The order of a list depends on which of the two is asked first on a document. Types first gives
// MT, IT and then ie, me; elements first gives me, ie and then IT, MT.
TEST_F(DocumentXSD, RootListsPutImportsAfterOwnInTheFirstListAskedBeforeOwnInTheOther) {
    const std::wstring sURI = EcritImport();
    {
        PtrDocumentXSD doc = Charge(SchemaAvecImport(), nullptr, sURI.c_str());
        ASSERT_TRUE(doc->pGetSchema()) << std::string(doc->sGetErreur().begin(), doc->sGetErreur().end());
        EXPECT_EQ(NomsTypes(doc.get()), (std::vector<std::string>{"MT", "IT"}));
        EXPECT_EQ(NomsElements(doc.get()), (std::vector<std::string>{"ie", "me"}));
    }
    // A second document is needed because the first has already been asked for both lists.
    PtrDocumentXSD doc = Charge(SchemaAvecImport(), nullptr, sURI.c_str());
    EXPECT_EQ(NomsElements(doc.get()), (std::vector<std::string>{"me", "ie"}));
    EXPECT_EQ(NomsTypes(doc.get()), (std::vector<std::string>{"IT", "MT"}));
    EXPECT_EQ(doc->pszGetTargetNamespace(), std::string("urn:m"));

    CWStringCollection tab;
    doc->GetListeImports(&tab);
    ASSERT_EQ(tab.nGetNbElement(), 1);
    // The location comes back resolved against the main URI, as a full path and not as the imp.xsd
    // written in the schema.
    EXPECT_EQ(std::wstring(tab.psGetElement(0)->pszGet()), Large(Chemin("imp.xsd")));
}

TEST_F(DocumentXSD, LookUpsByNameAndNamespace) {
    // The name e is declared twice, here in urn:b and in the main schema without a namespace,
    // while seul exists once. This gives the look-ups both an ambiguous and a unique name.
    Ecrit(Chemin("b.xsd"), std::string("<xs:schema ") + szXS + " targetNamespace='urn:b'><xs:element name='e'/></xs:schema>");
    PtrDocumentXSD doc = Charge(std::string("<xs:schema ") + szXS +
                                    "><xs:import namespace='urn:b' schemaLocation='b.xsd'/>"
                                    "<xs:element name='e'/><xs:element name='seul'/><xs:complexType name='T'/></xs:schema>",
                                nullptr, Large(Chemin("a.xsd")).c_str());
    ASSERT_TRUE(doc->pGetSchema());
    int bAmbigu = 0;
    // Two elements carry the name, so none is returned and the flag tells this apart from a name
    // that does not exist.
    EXPECT_FALSE(PtrParticule<IElementXSD>(doc->piGetUniqueElement("e", bAmbigu)));
    EXPECT_EQ(bAmbigu, 1);
    PtrParticule<IElementXSD> seul(doc->piGetUniqueElement("seul", bAmbigu));
    // The flag was left at 1 by the look-up before, so 0 here proves that a unique match resets
    // it.
    EXPECT_TRUE(seul && bAmbigu == 0);
    // A value the look-up does not itself produce: finding 7 again shows that an empty name
    // returns without touching the flag.
    bAmbigu = 7;
    EXPECT_FALSE(PtrParticule<IElementXSD>(doc->piGetUniqueElement("", bAmbigu)));
    EXPECT_EQ(bAmbigu, 7);

    // Unlike the unique look-up, this one accepts an ambiguous name and returns one of the
    // elements.
    PtrParticule<IElementXSD> premier(doc->piGetElementRacineParNom("e"));
    ASSERT_TRUE(premier);
    // A null and an empty namespace both select the element without one. The others must match
    // exactly: seul is not found in urn:b although that schema is imported, and an empty or null
    // name finds nothing.
    struct {
        const char* pszNom;
        const char* pszNS;
        const char* pszNSAttendu;  // null: not found
    } tab[] = {{"e", "", ""},           {"e", nullptr, ""},   {"e", "urn:b", "urn:b"}, {"e", "urn:x", nullptr},
               {"seul", "urn:b", nullptr}, {"", "", nullptr}, {nullptr, nullptr, nullptr}};
    for (const auto& c : tab) {
        PtrParticule<IElementXSD> pi(doc->piTrouveElement(c.pszNom, c.pszNS));
        if (!c.pszNSAttendu) {
            EXPECT_FALSE(pi) << (c.pszNom ? c.pszNom : "null") << " in " << (c.pszNS ? c.pszNS : "null");
            continue;
        }
        ASSERT_TRUE(pi) << c.pszNom;
        // An element without a namespace may report null or an empty text; both are taken as the
        // empty text expected in the table.
        EXPECT_EQ(std::string(pi->pszGetTargetNamespace() ? pi->pszGetTargetNamespace() : ""), c.pszNSAttendu);
    }
    EXPECT_TRUE(PtrParticule<ITypeXSD>(doc->piTrouveType("T", nullptr)));
    EXPECT_FALSE(PtrParticule<ITypeXSD>(doc->piTrouveType("T", "urn:b")));
    // An index past the end of the list gives null, which is what the loops of NomsElements and
    // NomsTypes stop on.
    EXPECT_FALSE(PtrParticule<IElementXSD>(doc->piGetElementRacine(99)));
}

TEST_F(DocumentXSD, RegistryKeepsOneObjectPerComponentWhileHeld) {
    PtrDocumentXSD doc = Charge(std::string("<xs:schema ") + szXS + "><xs:element name='e'/></xs:schema>");
    IElementXSD* pi1 = doc->piTrouveElement("e", nullptr);
    IElementXSD* pi2 = doc->piTrouveElement("e", nullptr);
    ASSERT_TRUE(pi1);
    EXPECT_EQ(pi1, pi2);
    EXPECT_EQ(doc->nGetNbParticules(), 1u);
    // One reference is the test's and one the particle's. The second look-up adds to the
    // particle's count, not to the document's, so the total is 2 and not 3.
    EXPECT_EQ(doc->nGetRefCount(), 2);  // the particle's own reference
    pi1->ReleaseRef();
    // The particle's count goes from 3 (two look-ups and the registry) to 2, then to 1. At 1 only
    // the registry is left, so the entry and the particle's document reference go too.
    pi2->ReleaseRef();
    EXPECT_EQ(doc->nGetNbParticules(), 0u);
    EXPECT_EQ(doc->nGetRefCount(), 1);
    // The component can be looked up again after its particle has gone: a new object is made and
    // registered.
    PtrParticule<IElementXSD> pi3(doc->piTrouveElement("e", nullptr));
    EXPECT_TRUE(pi3);
    EXPECT_EQ(doc->nGetNbParticules(), 1u);
}

TEST_F(DocumentXSD, ParticlesKeepTheDocumentAndItsCacheHoldsBalanced) {
    // Stands in for a cache entry and only counts the holds, so that any imbalance shows as a
    // number other than zero.
    struct CEntree : CElementEnMemoire {
        int n = 0;
        void AddRefExterne() override { ++n; }
        void ReleaseRefExterne() override { --n; }
    } entree;
    // A plain pointer, because the test gives up its own reference halfway through, while
    // particles are still alive.
    auto* doc = new CDocumentXSD;
    const std::string s = std::string("<xs:schema ") + szXS + "><xs:element name='e'/><xs:element name='f'/></xs:schema>";
    ASSERT_TRUE(doc->bOuvreContenu(s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr));
    doc->SetElementEnMemoire(&entree);
    IElementXSD* pi = doc->piTrouveElement("e", nullptr);
    IElementXSD* piAny = CElementAnyXSD::s_piGetInterface(doc, "x");
    pi->AddRef();
    EXPECT_GT(entree.n, 0);
    // The entry is detached while the test's own reference goes and attached again after it, so
    // the counter follows the particles' references alone.
    doc->SetElementEnMemoire(nullptr);
    doc->ReleaseRef();  // the particles keep it
    doc->SetElementEnMemoire(&entree);
    // Two releases for pi, one for the look-up and one for the explicit AddRef; piAny was given
    // out once and needs one.
    pi->ReleaseRef();
    pi->ReleaseRef();
    // The last particle takes the document with it, so from here on only the counter on the stack
    // is read.
    piAny->ReleaseRef();
    // Every hold a reference added was dropped with it.
    EXPECT_EQ(entree.n, 0);
}

TEST_F(DocumentXSD, FailedLoadGivesTheParserTextAsIsAndTheMissingImport) {
    CXErrorModule err;
    // The namespace with '%' travels into the messages: it must arrive unchanged.
    PtrDocumentXSD doc = Charge(std::string("<xs:schema ") + szXS +
                                    " xmlns:x='urn:a%25b%s'><xs:element name='e' type='x:T'/>"
                                    "<xs:element name='f' type='x:U'/></xs:schema>",
                                &err);
    // The document object exists even when the load fails; the missing compiled schema is what
    // shows the failure.
    EXPECT_FALSE(doc->pGetSchema());
    EXPECT_EQ(err.nGetUserErrorCode(), kXML_ERR_SCHEMA_INVALIDE);
    const std::wstring sErreur = doc->sGetErreur();
    ASSERT_NE(err.pszGetSystemErrorMessage(), nullptr);
    EXPECT_EQ(std::wstring(err.pszGetSystemErrorMessage()), sErreur);
    // Had the text been used as a format, %25b and %s would have been replaced. The next check
    // rules out the opposite error, percent signs doubled to protect them and never restored.
    EXPECT_NE(sErreur.find(L"urn:a%25b%s"), std::wstring::npos) << std::string(sErreur.begin(), sErreur.end());
    EXPECT_EQ(sErreur.find(L"%%"), std::wstring::npos);
    // Two messages joined by CR LF, none ending with a line feed of its own.
    const size_t nSep = sErreur.find(L"\r\n");
    ASSERT_NE(nSep, std::wstring::npos);
    EXPECT_NE(sErreur[nSep - 1], L'\n');
    EXPECT_TRUE(doc->bImportManquant("urn:a%25b%s"));
    // Both unresolved types are in the same namespace, which is counted once.
    EXPECT_EQ(doc->nGetNbImportsManquants(), 1u);

    // Text that is no XML at all.
    CXErrorModule err2;
    PtrDocumentXSD doc2 = Charge("<pas", &err2);
    EXPECT_FALSE(doc2->pGetSchema());
    EXPECT_EQ(err2.nGetUserErrorCode(), kXML_ERR_SCHEMA_INVALIDE);
    // A later good load clears the error text.
    const std::string s = std::string("<xs:schema ") + szXS + "/>";
    // The same document object is loaded a second time after its failure, which must leave neither
    // the old error text nor import locations behind.
    EXPECT_TRUE(doc2->bOuvreContenu(s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr));
    EXPECT_TRUE(doc2->sGetErreur().empty());
    CWStringCollection tab;
    doc2->GetListeImports(&tab);
    EXPECT_EQ(tab.nGetNbElement(), 0);
}

TEST_F(DocumentXSD, EmbeddedSchemaFindsItsImportsThroughTheDependencies) {
    const std::string sB = std::string("<xs:schema ") + szXS + " targetNamespace='urn:b'><xs:simpleType name='B'>"
                           "<xs:restriction base='xs:int'/></xs:simpleType></xs:schema>";
    // The import names a namespace but no location, so the schema for urn:b can only come from the
    // dependencies registered below.
    const std::string sA = std::string("<xs:schema ") + szXS + " xmlns:b='urn:b' targetNamespace='urn:a'>"
                           "<xs:import namespace='urn:b'/><xs:element name='a' type='b:B'/></xs:schema>";
    xmlDocPtr docB = xmlReadMemory(sB.data(), static_cast<int>(sB.size()), nullptr, nullptr, 0);
    xmlDocPtr docA = xmlReadMemory(sA.data(), static_cast<int>(sA.size()), nullptr, nullptr, 0);
    auto* doc = new CDocumentXSD;
    // Both documents are registered under their target namespace before the load, because the
    // import is resolved during it.
    doc->AjouteDependance_V2(docB, BAD_CAST "urn:b");
    doc->AjouteDependance_V2(docA, BAD_CAST "urn:a");
    CXErrorModule err;
    // The address gives the embedded schema a base; the schema itself comes from docA, already
    // parsed.
    EXPECT_TRUE(doc->bOuvreNoeudXML_V2(docA, "http://exemple.test/service.wsdl", &err))
        << std::string(doc->sGetErreur().begin(), doc->sGetErreur().end());
    {
        PtrParticule<IElementXSD> a(doc->piTrouveElement("a", "urn:a"));
        ASSERT_TRUE(a);
        PtrParticule<ITypeXSD> type(a->piGetType());
        ASSERT_TRUE(type);
        // The type of a is B, defined in the other document, which proves that the import was
        // really followed.
        EXPECT_STREQ(type->pszGetNom(), "B");
    }
    // The particles above are released by their scope first, since each would keep the schema
    // document alive. The schema document then goes before the two XML trees it was built from.
    doc->ReleaseRef();
    xmlFreeDoc(docA);
    xmlFreeDoc(docB);
}

TEST_F(DocumentXSD, LocationsNormalisedAndBack) {
    // Backslashes become slashes, spaces become %20 and é becomes its two UTF-8 bytes, %C3%A9. The
    // case of the scheme and the query characters ?, = and & are left as they are.
    struct {
        const char* pszEntree;
        const char* pszNormalise;
    } tab[] = {
        {"HTTP://h/a b\\c.xsd", "HTTP://h/a%20b/c.xsd"},
        {"https://h/x y", "https://h/x%20y"},
        {"C:\\dossier\\mon fichier.xsd", "C:/dossier/mon%20fichier.xsd"},
        {"/d/é.xsd?a=1&b", "/d/%C3%A9.xsd?a=1&b"},
    };
    for (const auto& c : tab) EXPECT_EQ(CDocumentXSD::s_NormaliseURI(c.pszEntree), c.pszNormalise) << c.pszEntree;
    // In an http address the %20 is decoded but %41 stays. The path on the next line has its UTF-8
    // pair decoded into one character, and the incomplete http:/ comes back unchanged.
    EXPECT_EQ(CDocumentXSD::s_DeNormaliseURI("http://h/a%20b%41"), L"http://h/a b%41");
    EXPECT_EQ(CDocumentXSD::s_DeNormaliseURI("/d/%C3%A9%20x.xsd"), L"/d/\u00e9 x.xsd");
    EXPECT_EQ(CDocumentXSD::s_DeNormaliseURI("http:/"), L"http:/");
}

TEST_F(DocumentXSD, SaveAsksEachImportLocationOnceAndRewritesIt) {
    // Records each location it is asked about and answers with a fixed new one; the other
    // callbacks do nothing or let the save go on.
    struct CPatcher final : ICallBackWSDLPatcher {
        std::vector<std::wstring> tabDemandes;
        void vReserve0() override {}
        void vNotifieOperation(int, IOperationWSDL*) override {}
        const wchar_t* vpszGetAdressePort() override { return nullptr; }
        bool vbDocument(IDocumentXML*, const wchar_t*, eTypeFichier, CXError*) override { return true; }
        void vLocalisation(const wchar_t* pszAdresse, eTypeFichier eType, CXYString<wchar_t>* psNouvelle) override {
            tabDemandes.push_back(pszAdresse);
            EXPECT_EQ(eType, eFICHIER_SCHEMA);
            *psNouvelle = L"nouveau.xsd";
        }
    } patcher;
    const std::wstring sURI = EcritImport();
    PtrDocumentXSD doc = Charge(SchemaAvecImport(), nullptr, sURI.c_str());
    ASSERT_TRUE(doc->pGetSchema());
    EXPECT_TRUE(doc->bSauveXSD(patcher, nullptr));
    // One import gives one question, asked with the full path and not with the relative text of
    // the schema.
    ASSERT_EQ(patcher.tabDemandes.size(), 1u);
    EXPECT_EQ(patcher.tabDemandes[0], Large(Chemin("imp.xsd")));
    // The main document's import now names the new location.
    bool bTrouve = false;
    // The main schema is found among libxml2's buckets by its own target namespace; its XML tree
    // is the one the save is expected to have changed.
    const kvlibxml::STImportSchema* pPrincipal = kvlibxml::pstGetImport(doc->pGetSchema(), BAD_CAST "urn:m");
    ASSERT_TRUE(pPrincipal && pPrincipal->bucket.doc);
    for (xmlNodePtr n = xmlDocGetRootElement(pPrincipal->bucket.doc)->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "import")) continue;
        // xmlGetNoNsProp returns a copy that the caller frees, and null when the attribute is
        // absent; xmlFree accepts both.
        xmlChar* psz = xmlGetNoNsProp(n, BAD_CAST "schemaLocation");
        bTrouve = psz && std::string(reinterpret_cast<char*>(psz)) == "nouveau.xsd";
        xmlFree(psz);
    }
    EXPECT_TRUE(bTrouve);
    // A schema without imports asks nothing.
    PtrDocumentXSD seul = Charge(std::string("<xs:schema ") + szXS + "/>");
    EXPECT_TRUE(seul->bSauveXSD(patcher, nullptr));
    // The patcher is the one used before, so the count stays at the 1 left by the first save.
    EXPECT_EQ(patcher.tabDemandes.size(), 1u);
}

TEST_F(DocumentXSD, IncludedDocumentsAreListedWithTheirOwnIncludes) {
    Ecrit(Chemin("inc2.xsd"), std::string("<xs:schema ") + szXS + "><xs:element name='b'/></xs:schema>");
    // The file name holds a real space while the main schema writes it as %20, so the load has to
    // decode the location to find the file.
    Ecrit(Chemin("inc 1.xsd"), std::string("<xs:schema ") + szXS +
                                   "><xs:include schemaLocation='inc2.xsd'/><xs:element name='a'/></xs:schema>");
    PtrDocumentXSD doc = Charge(std::string("<xs:schema ") + szXS + "><xs:include schemaLocation='inc%201.xsd'/></xs:schema>",
                                nullptr, Large(Chemin("m.xsd")).c_str());
    ASSERT_TRUE(doc->pGetSchema()) << std::string(doc->sGetErreur().begin(), doc->sGetErreur().end());
    CWStringCollection tab;
    doc->GetListeImports(&tab);
    std::vector<std::wstring> v;
    for (int i = 0; i < tab.nGetNbElement(); ++i) v.push_back(tab.psGetElement(i)->pszGet());
    // Each included document, then those it includes (so inc2 twice: as a
    // document of the schema and as the include of inc 1), decoded.
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[0], Large(Chemin("inc 1.xsd")));
    EXPECT_EQ(v[1], Large(Chemin("inc2.xsd")));
    // The element b is declared two includes deep, so finding it shows that the nested include was
    // compiled and not just listed.
    EXPECT_TRUE(PtrParticule<IElementXSD>(doc->piTrouveElement("b", nullptr)));
}
