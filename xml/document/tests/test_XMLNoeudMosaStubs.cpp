// The language's entries into xmlNoeud that hand out its collections and
// namespaces: each array stub answers the node's own collection (one more
// reference on the node) and reads the node's children, attributes and
// declarations; the Namespace property and the namespace searches by prefix
// and by URI.
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/errors/XError.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/tests/NomObjetXML.h"
#include "xml/testing/FixtureXML.h"

extern "C" {
// Every array entry is declared with IObjetCollection*, whatever interface it really serves, so
// the caller must know which one to read behind the pointer.
IObjetCollection* KLL_CXMLNoeudMosa_A_Fils(void*, CCtxInfo*, CXError*);
IObjetCollection* KLL_CXMLNoeudMosa_A_Attribut(void*, CCtxInfo*, CXError*);
IObjetCollection* KLL_CXMLNoeudMosa_A_DeclarationNamespace(void*, CCtxInfo*, CXError*);
IObjetCollection* KLL_CXMLNoeudMosa_A_FilsParNom(void*, CCtxInfo*, CXError*);
IObjetCollection* KLL_CXMLNoeudMosa_A_Homonyme(void*, CCtxInfo*, CXError*);
IObjetCollection* KLL_CXMLNoeudMosa_A_AttributParNom(void*, CCtxInfo*, CXError*);
void KLL_CXMLNoeudMosa_FS_Namespace(void*, unsigned char**, CCtxInfo*, CXError*);
}

namespace {


class NoeudStubs : public FixtureXML {
protected:
    // Parses the text into a new document and hands out its root. The document's reference goes to
    // m_docs and the root's to m_objets, so a test must not release either.
    CXMLNoeudMosa* Racine(const std::string& s) {
        auto* p = new CXMLDocumentMosa();
        m_docs.push_back(p);
        CXErrorModule e;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                     L"memoire", nullptr, &e, 0, nullptr));
        auto* pR = static_cast<CXMLNoeudMosa*>(p->piGetRacine(0));
        m_objets.push_back(pR);
        return pR;
    }
    // i counts from 0 over the node's children, text included: in "<c/>t", child 1 is the text.
    // The child must exist, since TearDown releases the stored pointers without a null test.
    CXMLNoeudMosa* Fils(CXMLNoeudMosa* p, int i) {
        auto* pF = static_cast<CXMLNoeudMosa*>(p->piGetFils(i));
        m_objets.push_back(pF);
        return pF;
    }
    // Node objects go before the documents whose trees they stand on, and the base fixture's own
    // clean-up comes last.
    void TearDown() override {
        for (auto* p : m_objets) p->vRelease();
        for (auto* p : m_docs) p->vRelease();
        FixtureXML::TearDown();
    }
    std::vector<CObjetComposante*> m_docs;
    std::vector<CObjetComposante*> m_objets;
};

TEST_F(NoeudStubs, ArraysReadTheNodeThroughItsCollections) {
    CXMLNoeudMosa* pR = Racine("<r xmlns:p='urn:p' a='1' p:b='2'><x/>t<p:y/><x i='2'/></r>");
    // Taken once the root is set up, this count is the baseline: a live collection must show one
    // more, and after its release the count must be back here.
    const int nRefs = pR->nGetRefCount();

    // NoeudFils: the children, by position and by name.
    auto* piFils = reinterpret_cast<IObjetCollectionCle*>(KLL_CXMLNoeudMosa_A_Fils(pR, nullptr, nullptr));
    // reinterpret_cast does not adjust the address, so the entry itself must return the pointer to
    // the interface that the caller will use.
    ASSERT_NE(piFils, nullptr);
    EXPECT_EQ(pR->nGetRefCount(), nRefs + 1);
    ASSERT_EQ(piFils->vnGetNbElementCollectionCle(nullptr, nullptr), 4);
    // The text counts as a child and both x elements stay, in document order. Element names keep
    // their prefix.
    const char* const aszFils[] = {"x", "#t", "p:y", "x"};
    for (int i = 0; i < 4; ++i) {
        IObjetBase* p = piFils->vpiGetElementCollectionCle(i, nullptr, nullptr);
        EXPECT_EQ(sNomObjetXML(p), aszFils[i]) << i;
        if (p) p->vRelease();
    }
    piFils->vRelease();
    EXPECT_EQ(pR->nGetRefCount(), nRefs);

    // Attribut and AttributParNom.
    auto* piAttr = reinterpret_cast<IObjetCollectionCle*>(KLL_CXMLNoeudMosa_A_Attribut(pR, nullptr, nullptr));
    // a and p:b make two; xmlns:p is not among them because libxml2 keeps declarations in nsDef,
    // apart from the properties.
    EXPECT_EQ(piAttr->vnGetNbElementCollectionCle(nullptr, nullptr), 2);
    IObjetBase* pA = piAttr->vpiGetElementCollectionCle(1, nullptr, nullptr);
    EXPECT_EQ(sNomObjetXML(pA), "b");
    pA->vRelease();
    piAttr->vRelease();
    auto* piParNom = reinterpret_cast<IObjetAttribut*>(KLL_CXMLNoeudMosa_A_AttributParNom(pR, nullptr, nullptr));
    CXErrorModule e;
    // 1 reaches the sole a here, while the calls by position above count from 0.
    pA = piParNom->vpiGetAttribut(L"a", 1, nullptr, &e);
    EXPECT_EQ(sNomObjetXML(pA), "a");
    if (pA) pA->vRelease();
    piParNom->vRelease();

    // NamespaceDeclare: the declarations on the node.
    IObjetCollection* piNs = KLL_CXMLNoeudMosa_A_DeclarationNamespace(pR, nullptr, nullptr);
    EXPECT_EQ(piNs->vnGetNbElementCollection(nullptr, nullptr), 1);
    IObjetBase* pN = piNs->vpiGetElementCollection(0, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<CXMLNameSpaceMosa*>(pN), nullptr);
    EXPECT_STREQ(dynamic_cast<CXMLNameSpaceMosa*>(pN)->pszGetURI(), "urn:p");
    pN->vRelease();
    piNs->vRelease();

    // NoeudParNom and NoeudHomonyme.
    auto* piSous = reinterpret_cast<IObjetSousElement*>(KLL_CXMLNoeudMosa_A_FilsParNom(pR, nullptr, nullptr));
    IObjetBase* pY = piSous->vpiGetSousElement(L"p:y", 1, nullptr, &e);
    EXPECT_EQ(sNomObjetXML(pY), "p:y");
    if (pY) pY->vRelease();
    piSous->vRelease();
    EXPECT_EQ(pR->nGetRefCount(), nRefs);  // every collection gave its reference back
    CXMLNoeudMosa* pX = Fils(pR, 0);
    IObjetCollection* piHomo = KLL_CXMLNoeudMosa_A_Homonyme(pX, nullptr, nullptr);
    // Both x elements are counted, the node asked included. Element 1 is the later one, recognised
    // below by its i attribute, which the first x lacks.
    EXPECT_EQ(piHomo->vnGetNbElementCollection(nullptr, nullptr), 2);
    IObjetBase* pX2 = piHomo->vpiGetElementCollection(1, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<CXMLNoeudMosa*>(pX2), nullptr);
    EXPECT_NE(xmlHasProp(dynamic_cast<CXMLNoeudMosa*>(pX2)->pstGetNoeud(), BAD_CAST "i"), nullptr);
    pX2->vRelease();
    piHomo->vRelease();
    EXPECT_FALSE(e.bEstErreur());
}

TEST_F(NoeudStubs, NamespaceSearchesAndSetter) {
    CXMLNoeudMosa* pR = Racine("<r xmlns='urn:d' xmlns:p='urn:p'><c/>t</r>");
    CXMLNoeudMosa* pC = Fils(pR, 0);
    const struct {
        bool bParURI;
        const wchar_t* psz;
        const char* pszURI;  // null: an empty namespace object and error 40075
    } cas[] = {
        {false, L"p", "urn:p"}, {false, L"", "urn:d"}, {false, L"q", nullptr},
        {true, L"urn:p", "urn:p"}, {true, L"urn:d", "urn:d"}, {true, L"urn:z", nullptr},
    };
    for (const auto& c : cas) {
        CXErrorModule e;
        // c declares nothing itself, so every hit comes from its parent r. The empty prefix stands
        // for the default declaration and finds urn:d.
        CXMLNameSpaceMosa* p = c.bParURI ? pC->_pclGetNamespaceParURI(c.psz, &e) : pC->_pclGetNamespaceParPrefixe(c.psz, &e);
        ASSERT_NE(p, nullptr);
        if (c.pszURI) {
            EXPECT_STREQ(p->pszGetURI(), c.pszURI);
            EXPECT_FALSE(e.bEstErreur());
        } else {
            EXPECT_EQ(p->pstGetStructureXML(), nullptr);
            EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_NAMESPACE_INTROUVABLE);
        }
        // Found or not, the search gives the caller a reference to release.
        p->vRelease();
    }
    // An object without node answers null without error.
    {
        CXErrorModule e;
        auto* pVide = CXMLNoeudMosa::s_pclCreeObjet(nullptr, nullptr);
        EXPECT_EQ(pVide->_pclGetNamespaceParPrefixe(L"p", &e), nullptr);
        EXPECT_FALSE(e.bEstErreur());
        pVide->vRelease();
    }

    // The setter takes the declaration in scope for the object's prefix.
    auto Pose = [](CXMLNoeudMosa* pNoeud, CXMLNameSpaceMosa* pNs) {
        CXErrorModule e;
        IObjetComposante* pi = pNs ? pNs->pGetIObjetComposante() : nullptr;
        // Arguments arrive as an array of addresses: the slot holds the address of pi, not pi
        // itself, so pi must live until the call returns. A null pi stands for no object.
        unsigned char* apArgs[] = {reinterpret_cast<unsigned char*>(&pi)};
        KLL_CXMLNoeudMosa_FS_Namespace(pNoeud, apArgs, nullptr, &e);
        return e.nGetUserErrorCode();
    };
    // Built by hand with a URI that no declaration has, so that the result shows which of prefix
    // and URI decides.
    auto* pNs = CXMLNameSpaceMosa::s_pclCreeObjet();
    pNs->_SetURI(L"urn:autre");
    pNs->_SetNom(L"p");
    EXPECT_EQ(Pose(pC, pNs), 0u);
    ASSERT_NE(pC->pstGetNoeud()->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(pC->pstGetNoeud()->ns->href), "urn:p");  // by prefix, not by URI
    // nsDef lists r's declarations in source order, urn:d first and then p, so next is the one for
    // p.
    EXPECT_EQ(pC->pstGetNoeud()->ns, pR->pstGetNoeud()->nsDef->next);                      // never a new declaration
    pNs->_SetNom(L"q");
    EXPECT_EQ(Pose(pC, pNs), kXML_ERR_NAMESPACE_NON_DECLARE);
    // Child 1 of r is the text. The prefix is still the undeclared q, so the text refusal wins
    // over the one for a missing declaration.
    EXPECT_EQ(Pose(Fils(pR, 1), pNs), kXML_ERR_NAMESPACE_TEXTE);
    pNs->vRelease();
    // No object: the node loses its namespace.
    EXPECT_EQ(Pose(pC, nullptr), 0u);
    EXPECT_EQ(pC->pstGetNoeud()->ns, nullptr);
    // The getter answers the node's namespace object, an empty one without.
    CXErrorModule e;
    INamespaceXML* pi = pR->GetNamespace(&e);
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(static_cast<CXMLNameSpaceMosa*>(pi)->pszGetURI(), "urn:d");
    static_cast<CXMLNameSpaceMosa*>(pi)->vRelease();
    // c lost its namespace above, and the getter does not fall back on the default declaration in
    // scope: it gives an empty object.
    pi = pC->GetNamespace(&e);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(static_cast<CXMLNameSpaceMosa*>(pi)->pstGetStructureXML(), nullptr);
    static_cast<CXMLNameSpaceMosa*>(pi)->vRelease();
    EXPECT_FALSE(e.bEstErreur());
}

}  // namespace
