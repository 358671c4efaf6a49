// xmlNoeud: the node interface through its raw slots, one object per node,
// lifetimes (a node kept after its document variable, nodes freed under their
// objects by deletion or by a document reset, moves between documents), text
// trimming and names, the source text, and the attachment store following
// node copies and forgetting freed nodes.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/ReserveNoeudsXML.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/testing/FixtureXML.h"
#include "xml/xop/XOPData.h"

namespace {

template <typename R, typename... A>
R SlotNoeud(void* pi, int nSlot, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN*>(*static_cast<void***>(pi))[nSlot](pi, a...);
}

std::string Etroit(const CXYString<wchar_t>& s) {
    std::string r;
    for (const wchar_t* p = s.pszGet(); *p; ++p) r += static_cast<char>(*p);
    return r;
}

CXMLNoeudMosa* Objet(INoeudXML* pi) { return static_cast<CXMLNoeudMosa*>(pi); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kASAN = true;
#else
constexpr bool kASAN = false;
#endif
#else
constexpr bool kASAN = false;
#endif

class XMLNoeud : public FixtureXML {
protected:
    CXMLDocumentMosa* Charge(const std::string& s) {
        auto* p = new CXMLDocumentMosa();
        CXErrorModule clErreur;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                     L"memoire", nullptr, &clErreur, 0, nullptr));
        return p;
    }
    static std::string Sauve(CXMLDocumentMosa* p) {
        CXErrorModule clErreur;
        return Texte(p->XMLConstruitChaine(&clErreur, 2));
    }
    static unsigned Code(const CXError& e) { return e.nGetUserErrorCode(); }
};

TEST_F(XMLNoeud, RawSlotsOfTheInterface) {
    CXMLDocumentMosa* pDoc = Charge("<r><a>1</a><b xmlns:p='urn:p'><p:c/></b></r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    ASSERT_NE(piRacine, nullptr);
    EXPECT_EQ(SlotNoeud<int>(piRacine, 0), 25);
    EXPECT_EQ(SlotNoeud<int>(piRacine, 3), INoeudXML::eTYPE_ELEMENT);
    EXPECT_STREQ(SlotNoeud<const char*>(piRacine, 4), "r");
    auto* piB = SlotNoeud<INoeudXML*, const char*, int>(piRacine, 15, "b", 0);
    ASSERT_NE(piB, nullptr);
    auto* piC = SlotNoeud<INoeudXML*, const char*, const char*>(piB, 59, "c", "urn:p");
    ASSERT_NE(piC, nullptr);
    auto* piParent = SlotNoeud<INoeudXML*>(piC, 51);
    EXPECT_EQ(piParent, piB);  // the same node gives the same object
    SlotNoeud<int>(piParent, 2);
    EXPECT_EQ(SlotNoeud<INoeudXML*>(piRacine, 51), nullptr);  // the root's parent
    EXPECT_TRUE(SlotNoeud<bool>(piC, 34));                     // vbSupprime
    EXPECT_EQ(SlotNoeud<int>(piC, 3), INoeudXML::eTYPE_AUCUN);
    SlotNoeud<int>(piC, 2);
    SlotNoeud<int>(piB, 2);
    SlotNoeud<int>(piRacine, 2);
    pDoc->vRelease();
}

// The reads without objects (slots 60 to 63) give what the objects give:
// prefixes, attribute names by position, values by local name and
// namespace, the first child's text; and no object is left on the nodes
// and attributes they read.
TEST_F(XMLNoeud, ReadsWithoutObjectsThroughRawSlots) {
    CXMLDocumentMosa* pDoc = Charge(
        "<r xmlns='urn:d' xmlns:p='urn:p' a='1' p:a='2' v=''><!--c-->t<p:e>x</p:e><f><g/>y</f><h><![CDATA[z]]></h></r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    ASSERT_NE(piRacine, nullptr);
    EXPECT_EQ(SlotNoeud<const char*>(piRacine, 60), nullptr);  // the default namespace has no prefix
    const char* pszPrefixe = "?";
    EXPECT_STREQ((SlotNoeud<const char*, int, const char**>(piRacine, 61, 0, &pszPrefixe)), "a");
    EXPECT_EQ(pszPrefixe, nullptr);
    EXPECT_STREQ((SlotNoeud<const char*, int, const char**>(piRacine, 61, 1, &pszPrefixe)), "a");
    EXPECT_STREQ(pszPrefixe, "p");
    EXPECT_STREQ((SlotNoeud<const char*, int, const char**>(piRacine, 61, 2, nullptr)), "v");
    EXPECT_EQ((SlotNoeud<const char*, int, const char**>(piRacine, 61, 3, &pszPrefixe)), nullptr);
    EXPECT_EQ(pszPrefixe, nullptr);
    EXPECT_STREQ((SlotNoeud<const char*, const char*, const char*>(piRacine, 62, "a", nullptr)), "1");
    EXPECT_STREQ((SlotNoeud<const char*, const char*, const char*>(piRacine, 62, "a", "urn:p")), "2");
    EXPECT_STREQ((SlotNoeud<const char*, const char*, const char*>(piRacine, 62, "v", nullptr)), "");
    EXPECT_EQ((SlotNoeud<const char*, const char*, const char*>(piRacine, 62, "v", "urn:p")), nullptr);
    EXPECT_STREQ(SlotNoeud<const char*>(piRacine, 63), "t");  // the comment passed over
    xmlNodePtr pRacine = Objet(piRacine)->pstGetNoeud();
    for (xmlAttrPtr a = pRacine->properties; a; a = a->next) EXPECT_EQ(a->_private, nullptr);
    // Each child: its prefix and its first child's text (an element first: none).
    const struct {
        const char* pszNom;
        const char* pszPrefixe;
        const char* pszTexte;
    } kCas[] = {{"e", "p", "x"}, {"f", nullptr, nullptr}, {"h", nullptr, "z"}};
    for (const auto& c : kCas) {
        INoeudXML* pi = piRacine->piGetFilsParNom(c.pszNom, 0);
        if (!pi) pi = piRacine->piGetFilsParNom((std::string("p:") + c.pszNom).c_str(), 0);
        ASSERT_NE(pi, nullptr) << c.pszNom;
        if (c.pszPrefixe) EXPECT_STREQ(SlotNoeud<const char*>(pi, 60), c.pszPrefixe) << c.pszNom;
        else EXPECT_EQ(SlotNoeud<const char*>(pi, 60), nullptr) << c.pszNom;
        if (c.pszTexte) EXPECT_STREQ(SlotNoeud<const char*>(pi, 63), c.pszTexte) << c.pszNom;
        else EXPECT_EQ(SlotNoeud<const char*>(pi, 63), nullptr) << c.pszNom;
        for (xmlNodePtr n = Objet(pi)->pstGetNoeud()->children; n; n = n->next) EXPECT_EQ(n->_private, nullptr);
        pi->ReleaseRef();
    }
    piRacine->ReleaseRef();
    pDoc->vRelease();
}

// A child found again from its handle while it is one of its parent's
// children; once deleted (the handle may be reused by another node) or for
// a handle of no child, an object standing for no node. The walk of the
// element children by handles.
TEST_F(XMLNoeud, ChildrenFoundAgainFromTheirHandles) {
    CXMLDocumentMosa* pDoc = Charge("<r>t<a>1</a><b><c/></b></r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    INoeudXML* piA = piRacine->piGetFilsParNom("a", 0);
    INoeudXML* piB = piRacine->piGetFilsParNom("b", 0);
    INoeudXML* piC = piB->piGetFils(0);
    const void* pA = SlotNoeud<const void*>(piA, 64);
    const void* pC = piC->vpGetJeton();
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA, Objet(piA)->pstGetNoeud());
    piA->ReleaseRef();  // the node has no object left
    INoeudXML* pi = SlotNoeud<INoeudXML*, const void*>(piRacine, 65, pA);
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(pi->pszGetNom(), "a");
    EXPECT_STREQ(pi->vpszGetTextePremierFils(), "1");
    // The same object while one stands for the node.
    INoeudXML* piEncore = piRacine->vpiGetFilsParJeton(pA);
    EXPECT_EQ(piEncore, pi);
    piEncore->ReleaseRef();
    // A grandchild is not a child; the text node is no element.
    for (const void* pAutre : {pC, static_cast<const void*>(Objet(piRacine)->pstGetNoeud()->children),
                               static_cast<const void*>(nullptr)}) {
        INoeudXML* piRien = piRacine->vpiGetFilsParJeton(pAutre);
        ASSERT_NE(piRien, nullptr);
        EXPECT_EQ(piRien->eGetType(), INoeudXML::eTYPE_AUCUN);
        piRien->ReleaseRef();
    }
    pi->ReleaseRef();
    // The walk by handles: element children only, named without objects;
    // asked again from the same place, the object of the child just named.
    using PFNParcours = const void* (*)(void*, const void*, const char**, const char**, const char**, INoeudXML**);
    const auto pfnParcours = reinterpret_cast<PFNParcours*>(*reinterpret_cast<void***>(piRacine))[66];
    const char* pszPrefixe = "?";
    const char* pszNom = nullptr;
    const char* pszTexte = nullptr;
    const void* p1 = pfnParcours(piRacine, nullptr, &pszPrefixe, &pszNom, &pszTexte, nullptr);
    EXPECT_EQ(p1, pA);
    EXPECT_EQ(pszPrefixe, nullptr);
    EXPECT_STREQ(pszNom, "a");
    EXPECT_STREQ(pszTexte, "1");
    EXPECT_EQ(Objet(piRacine)->pstGetNoeud()->children->next->_private, nullptr) << "no object made for a";
    const void* p2 = piRacine->vpGetFilsElement(p1, nullptr, &pszNom, &pszTexte, nullptr);
    EXPECT_STREQ(pszNom, "b");
    EXPECT_EQ(pszTexte, nullptr);  // an element first
    INoeudXML* piDeB = nullptr;
    EXPECT_EQ(piRacine->vpGetFilsElement(p1, nullptr, nullptr, nullptr, &piDeB), p2);
    EXPECT_EQ(piDeB, piB);
    piDeB->ReleaseRef();
    EXPECT_EQ(piRacine->vpGetFilsElement(p2, &pszPrefixe, &pszNom, &pszTexte, &piDeB), nullptr);
    EXPECT_EQ(pszNom, nullptr);
    EXPECT_EQ(piDeB, nullptr);
    EXPECT_EQ(piC->vpGetFilsElement(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);  // no child
    EXPECT_TRUE(piRacine->vbSupprimeFils(1));  // a, after the text
    INoeudXML* piParti = piRacine->vpiGetFilsParJeton(pA);
    EXPECT_EQ(piParti->eGetType(), INoeudXML::eTYPE_AUCUN);
    EXPECT_EQ(piParti->pszGetNom(), nullptr);
    piParti->ReleaseRef();
    for (INoeudXML* p : {piC, piB, piRacine}) p->ReleaseRef();
    pDoc->vRelease();
}

// The node objects of a document come from its own store: rooms of freed
// objects are taken again, and an object kept after its document keeps the
// store (AddressSanitizer and LeakSanitizer check the rest).
TEST_F(XMLNoeud, NodeObjectsComeFromTheirDocumentsStore) {
    std::string s = "<r>";
    for (int i = 0; i < 200; ++i) s += "<e>" + std::to_string(i) + "</e>";
    CXMLDocumentMosa* pDoc = Charge(s + "</r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    CReserveNoeudsXML* pclReserve = pDoc->pclGetReserveNoeuds();
    EXPECT_EQ(CReserveNoeudsXML::s_pclDe(Objet(piRacine)), pclReserve);
    std::vector<INoeudXML*> tab;
    for (INoeudXML* pi = piRacine->piGetFils(0); pi; pi = pi->piGetFrereSuivant(-1, nullptr)) {
        EXPECT_EQ(CReserveNoeudsXML::s_pclDe(Objet(pi)), pclReserve);
        tab.push_back(pi);
    }
    ASSERT_EQ(tab.size(), 200u);
    const size_t nBlocs = pclReserve->nGetNbBlocs();
    EXPECT_GT(nBlocs, 1u);
    // A walk after the release of the first one's objects takes their rooms.
    for (size_t i = 1; i < tab.size(); ++i) tab[i]->ReleaseRef();
    for (int n = 0; n < 3; ++n) {
        for (INoeudXML* pi = piRacine->piGetFils(0); pi;) {
            INoeudXML* piSuivant = pi->piGetFrereSuivant(-1, nullptr);
            pi->ReleaseRef();
            pi = piSuivant;
        }
    }
    // Under AddressSanitizer a freed room is never taken again.
    if (!kASAN) EXPECT_EQ(pclReserve->nGetNbBlocs(), nBlocs);
    // An empty object, made with no document, comes from the heap.
    auto* pclVide = new CXMLNoeudMosa();
    EXPECT_EQ(CReserveNoeudsXML::s_pclDe(pclVide), nullptr);
    pclVide->vRelease();
    piRacine->ReleaseRef();
    pDoc->vRelease();
    // The first element's object holds the tree and the store.
    EXPECT_STREQ(tab[0]->pszGetNom(), "e");
    EXPECT_STREQ(tab[0]->vpszGetTextePremierFils(), "0");
    tab[0]->ReleaseRef();
}

TEST_F(XMLNoeud, NodeOutlivesItsDocumentVariable) {
    CXMLDocumentMosa* pDoc = Charge("<r><a>un</a></r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    INoeudXML* piA = piRacine->piGetFils(0);
    piRacine->ReleaseRef();
    pDoc->vRelease();  // the chain a -> r -> document keeps the tree
    ASSERT_NE(piA, nullptr);
    EXPECT_EQ(Etroit(piA->csGetContenu()), "un");
    EXPECT_EQ(Etroit(piA->csGetSourceXML()), "<a>un</a>");
    piA->ReleaseRef();
}

TEST_F(XMLNoeud, NodeFreedUnderItsObjectIsReleased) {
    CXMLDocumentMosa* pDoc = Charge("<r><a>un</a><b/></r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    INoeudXML* piA = piRacine->piGetFils(0);
    INoeudXML* piB = piRacine->piGetFils(1);
    // Deleted through another path.
    EXPECT_TRUE(piRacine->vbSupprimeFils(0));
    CXMLNoeudMosa* a = Objet(piA);
    EXPECT_FALSE(a->GetExiste());
    {
        CXErrorModule e;
        EXPECT_EQ(a->GetType(&e), -1);
        EXPECT_EQ(Code(e), kXML_ERR_NOEUD_LIBERE);
    }
    for (auto lire : {+[](CXMLNoeudMosa* p, CXError* e) { p->GetNom(e); },
                      +[](CXMLNoeudMosa* p, CXError* e) { p->GetTexte(e); },
                      +[](CXMLNoeudMosa* p, CXError* e) { p->GetSourceXML(e); },
                      +[](CXMLNoeudMosa* p, CXError* e) { p->GetNamespace(e); }}) {
        CXErrorModule e;
        lire(a, &e);
        EXPECT_EQ(Code(e), kXML_ERR_NOEUD_LIBERE);
    }
    // The whole tree freed by a document reset, a detached copy included.
    INoeudXML* piCopie = piRacine->vpiClone(pDoc, nullptr);
    ASSERT_NE(piCopie, nullptr);
    pDoc->_LibereTout(true);
    for (INoeudXML* pi : {piRacine, piB, piCopie}) {
        EXPECT_EQ(Objet(pi)->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
        CXErrorModule e;
        EXPECT_EQ(Objet(pi)->pstGetStructureXML(&e), nullptr);
        EXPECT_EQ(Code(e), kXML_ERR_SANS_NOEUD);
        EXPECT_EQ(pi->pszGetNom(), nullptr);
    }
    for (INoeudXML* pi : {piA, piB, piRacine, piCopie}) pi->ReleaseRef();
    pDoc->vRelease();
}

TEST_F(XMLNoeud, OneObjectPerNode) {
    CXMLDocumentMosa* pDoc = Charge("<r><a/><b/></r>");
    INoeudXML* piRacine = pDoc->piGetRacine(0);
    INoeudXML* piA = piRacine->piGetFils(0);
    INoeudXML* piB = piRacine->piGetFilsParNom("b", 0);
    // Moving a's object onto b, which has its own: b's object lets go.
    EXPECT_TRUE(piA->vbMoveToNext(-1, 0));
    EXPECT_STREQ(piA->pszGetNom(), "b");
    EXPECT_EQ(Objet(piB)->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
    EXPECT_EQ(piB->pszGetNom(), nullptr);
    INoeudXML* piB2 = piRacine->piGetFils(1);
    EXPECT_EQ(piB2, piA);
    // Deleting the node now frees nothing twice.
    EXPECT_TRUE(piA->vbSupprime());
    EXPECT_EQ(Objet(piA)->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
    // A child asked for its parent does not make a loop of references.
    INoeudXML* piNouveau = nullptr;
    ASSERT_TRUE(piRacine->vbAjouteFilsUTF8("c", "x", &piNouveau));
    INoeudXML* piParent = piNouveau->piGetParent();
    EXPECT_EQ(piParent, piRacine);
    for (INoeudXML* pi : {piParent, piNouveau, piB2, piB, piA, piRacine}) pi->ReleaseRef();
    pDoc->vRelease();  // leak checking finds any loop left
}

TEST_F(XMLNoeud, MovesAndCopiesBetweenDocuments) {
    CXMLDocumentMosa* pDoc1 = Charge("<r xmlns:p='urn:p'><p:a k='v'>t</p:a><b/></r>");
    CXMLDocumentMosa* pDoc2 = Charge("<s/>");
    INoeudXML* pi1 = pDoc1->piGetRacine(0);
    INoeudXML* pi2 = pDoc2->piGetRacine(0);
    INoeudXML* piA = pi1->piGetFils(0);
    INoeudXML* piCopie = nullptr;
    INoeudXML* piDeplace = nullptr;
    ASSERT_TRUE(pi2->vbAjouteFilsEx(piA, 0, &piCopie));
    ASSERT_TRUE(pi2->vbAjouteFilsEx(piA, 1, &piDeplace));
    EXPECT_EQ(piDeplace, piA);  // a moved node keeps its object
    EXPECT_NE(piCopie, piA);
    // A node never goes under itself.
    EXPECT_FALSE(piA->vbAjouteFilsEx(pi2, 1, nullptr));
    pi1->ReleaseRef();
    pDoc1->_LibereTout(true);  // the first tree is gone; the moved node is not
    pDoc1->vRelease();
    EXPECT_TRUE(Objet(piA)->GetExiste());
    EXPECT_EQ(Sauve(pDoc2),
              "<s><p:a xmlns:p=\"urn:p\" k=\"v\">t</p:a><p:a xmlns:p=\"urn:p\" k=\"v\">t</p:a></s>\n");
    for (INoeudXML* pi : {piA, piCopie, piDeplace, pi2}) pi->ReleaseRef();
    pDoc2->vRelease();
}

TEST_F(XMLNoeud, TextTrimming) {
    struct {
        const char* xml;
        const char* texte;
    } cas[] = {
        {"<r>\n    abc\n  <!--c--></r>", "    abc"},
        {"<r>  abc  </r>", "  abc"},
        {"<r> \n \t</r>", ""},
        {"<r>a<b>cache</b>b<![CDATA[<c>]]></r>", "ab<c>"},
        {"<r> x \n\n y\n</r>", " x \n\n y"},
    };
    for (const auto& c : cas) {
        CXMLDocumentMosa* pDoc = Charge(c.xml);
        INoeudXML* pi = pDoc->piGetRacine(0);
        EXPECT_EQ(Etroit(pi->csGetContenu()), c.texte) << c.xml;
        pi->ReleaseRef();
        pDoc->vRelease();
    }
}

TEST_F(XMLNoeud, NamesKindsAndText) {
    struct {
        const wchar_t* nom;
        const char* attendu;
    } noms[] = {{L"a:b", "a_b"}, {L"a b", "a_b"}, {L"1ab", "_ab"}, {L"a-1.é", "a-1.é"}, {L"x\u00d7y", "x_y"}};
    for (const auto& n : noms) {
        CXMLNoeudMosa* p = CXMLNoeudMosa::s_pclCreeObjet(nullptr, nullptr);
        EXPECT_TRUE(p->vbSetNom(n.nom));
        EXPECT_STREQ(p->pszGetNom(), n.attendu);
        p->vRelease();
    }
    // A text node named takes its place inside a new element.
    CXMLDocumentMosa* pDoc = Charge("<r>t<x/></r>");
    INoeudXML* piR = pDoc->piGetRacine(0);
    INoeudXML* piT = piR->piGetFils(0);
    CXErrorModule e;
    Objet(piT)->SetType(1, &e);
    EXPECT_EQ(Code(e), kXML_ERR_CHANGE_TYPE);
    EXPECT_TRUE(piT->vbSetNom("e"));
    EXPECT_EQ(Sauve(pDoc), "<r><e>t</e><x/></r>\n");
    // Text set on an element replaces its texts only.
    EXPECT_TRUE(piR->bSetContenu(L"neuf"));
    EXPECT_EQ(Sauve(pDoc), "<r><e>t</e><x/>neuf</r>\n");
    // Insertion positions count every child.
    EXPECT_TRUE(piR->vbInsereFils("i", nullptr, 3, nullptr));
    EXPECT_FALSE(piR->vbInsereFils("j", nullptr, 5, nullptr));
    // Kinds of an empty object.
    CXMLNoeudMosa* pVide = CXMLNoeudMosa::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_TRUE(pVide->GetExiste());
    EXPECT_EQ(pVide->GetType(nullptr), -1);
    EXPECT_FALSE(pVide->vbAjouteFilsUTF8("a", nullptr, nullptr));
    CXErrorModule e2;
    pVide->SetType(2, &e2);
    EXPECT_EQ(Code(e2), kXML_ERR_TYPE_INCONNU);
    pVide->SetType(4, nullptr);
    EXPECT_EQ(pVide->GetType(nullptr), 4);
    pVide->vRelease();
    piT->ReleaseRef();
    piR->ReleaseRef();
    pDoc->vRelease();
}

TEST_F(XMLNoeud, SourceTextAndUniquePrefixes) {
    CXMLDocumentMosa* pDoc = Charge("<!--avant--><r xmlns:ns1='urn:1'><ns1:a><![CDATA[x<y]]></ns1:a></r>");
    INoeudXML* piR = pDoc->piGetRacine(0);
    INoeudXML* piA = piR->piGetFils(0);
    EXPECT_EQ(Etroit(piA->csGetSourceXML()), "<!--avant-->\n<ns1:a xmlns:ns1=\"urn:1\"><![CDATA[x<y]]></ns1:a>");
    INoeudXML* piCData = piA->piGetFils(0);
    EXPECT_EQ(Etroit(piCData->csGetSourceXML()), "<![CDATA[x<y]]>");
    // The document is unchanged by the dump.
    EXPECT_EQ(Sauve(pDoc), "<!--avant-->\n<r xmlns:ns1=\"urn:1\"><ns1:a><![CDATA[x<y]]></ns1:a></r>\n");
    CXYString<char> s;
    piA->vGenerePrefixeNamespaceUnique("ns%d", &s);
    EXPECT_STREQ(s.pszGet(), "ns2");
    piA->vGenerePrefixeNamespaceUnique("ns0%d", &s);
    EXPECT_STREQ(s.pszGet(), "ns01");
    for (INoeudXML* pi : {piCData, piA, piR}) pi->ReleaseRef();
    pDoc->vRelease();
}

TEST_F(XMLNoeud, ChildrenByNameAndEdges) {
    CXMLDocumentMosa* pDoc = Charge("<r xmlns:p='urn:p'><p:a>1</p:a><a>2</a><q:a xmlns:q='urn:q'>3</q:a><!--c--></r>");
    INoeudXML* piR = pDoc->piGetRacine(0);
    struct {
        const char* nom;
        int i;
        const char* texte;  // null: no child
    } cas[] = {
        // Unqualified: the name whatever the namespace.
        {"a", 0, "1"}, {"a", 1, "2"}, {"a", 2, "3"}, {"p:a", 0, "1"}, {"p:a", 1, nullptr}, {"z:a", 0, nullptr}, {"q:a", 0, nullptr}, {"text", 0, nullptr},
    };
    for (const auto& c : cas) {
        INoeudXML* pi = piR->piGetFilsParNom(c.nom, c.i);
        if (!c.texte) {
            EXPECT_EQ(pi, nullptr) << c.nom;
            continue;
        }
        ASSERT_NE(pi, nullptr) << c.nom;
        EXPECT_EQ(Etroit(pi->csGetContenu()), c.texte) << c.nom;
        pi->ReleaseRef();
    }
    // The last child is a comment: an empty object, not null.
    INoeudXML* piDernier = piR->piGetFilsDernier();
    ASSERT_NE(piDernier, nullptr);
    EXPECT_EQ(piDernier->eGetType(), INoeudXML::eTYPE_AUCUN);
    EXPECT_STREQ(piR->vpszGetCommentaire(0), "c");
    // Declarations: a URI is needed, and an element.
    INoeudXML* piA = piR->piGetFils(0);
    INoeudXML* piTexte = piA->piGetFils(0);
    piA->ReleaseRef();
    EXPECT_FALSE(piR->bDeclareNamespace("x", "", nullptr));
    EXPECT_FALSE(piTexte->bDeclareNamespace("x", "urn:x", nullptr));
    EXPECT_TRUE(piR->bDeclareNamespace("x", "urn:x", nullptr));
    EXPECT_FALSE(piR->bDeclareNamespace("x", "urn:y", nullptr));  // already declared there
    piTexte->ReleaseRef();
    piDernier->ReleaseRef();
    piR->ReleaseRef();
    pDoc->vRelease();
}

TEST_F(XMLNoeud, AttachmentStore) {
    CXOPData& x = CXOPData::rclGetInstance();
    x.Term();
    CKLBIN clLu;
    EXPECT_FALSE(x.bGetData(nullptr, clLu));
    CXMLDocumentMosa* pDoc = Charge("<r><a><b/><c/></a><d/></r>");
    INoeudXML* piR = pDoc->piGetRacine(0);
    INoeudXML* piA = piR->piGetFils(0);
    xmlNodePtr a = Objet(piA)->pstGetNoeud();
    const CKLBIN v1(reinterpret_cast<const unsigned char*>("un"), 2), v2(reinterpret_cast<const unsigned char*>("deux"), 4);
    x.SetData(a, v1);
    x.SetData(a, v2);  // the second value only
    x.SetData(a->children->next, v1);
    ASSERT_TRUE(x.bGetData(a, clLu));
    EXPECT_EQ(Texte(clLu), "deux");
    // An assignment asked to carry the attachments copies them, children
    // paired by position; a plain copy does not.
    INoeudXML* piCopie = nullptr;
    ASSERT_TRUE(piR->vbAjouteFilsEx(piA, 0, &piCopie));
    EXPECT_FALSE(x.bGetData(Objet(piCopie)->pstGetNoeud(), clLu));
    Objet(piCopie)->Affecte(Objet(piA), CXMLNoeudMosa::eAFFECTE_COPIE_PIECES, nullptr);
    xmlNodePtr c = Objet(piCopie)->pstGetNoeud();
    ASSERT_TRUE(x.bGetData(c, clLu));
    EXPECT_EQ(Texte(clLu), "deux");
    ASSERT_TRUE(x.bGetData(c->children->next, clLu));
    EXPECT_EQ(Texte(clLu), "un");
    EXPECT_FALSE(x.bGetData(c->children, clLu));
    // Pairing stops at the shorter list.
    xmlNodePtr d = a->next;
    x.CopyData(d, a);
    EXPECT_TRUE(x.bGetData(d, clLu));
    EXPECT_EQ(x.nGetNbEntrees(), 5u);
    // A freed node's entry is gone, before its address can be reused.
    EXPECT_TRUE(piCopie->vbSupprime());
    EXPECT_FALSE(x.bGetData(c, clLu));
    pDoc->_LibereTout(true);
    EXPECT_EQ(x.nGetNbEntrees(), 0u);
    x.DeleteData(a);  // nothing to remove
    for (INoeudXML* pi : {piCopie, piA, piR}) pi->ReleaseRef();
    pDoc->vRelease();
}

TEST_F(XMLNoeud, AssignmentReplacesInPlaceAndRenamesPrefixes) {
    CXMLDocumentMosa* pDoc1 = Charge("<r xmlns:p='urn:un'><p:a/><b/></r>");
    CXMLDocumentMosa* pDoc2 = Charge("<s xmlns:p='urn:deux'><p:c><p:d/></p:c></s>");
    INoeudXML* piR = pDoc1->piGetRacine(0);
    INoeudXML* piS = pDoc2->piGetRacine(0);
    INoeudXML* piB = piR->piGetFils(1);
    INoeudXML* piC = piS->piGetFils(0);
    Objet(piB)->Affecte(Objet(piC), CXMLNoeudMosa::eAFFECTE_RENOMME_PREFIXES, nullptr);
    EXPECT_EQ(Sauve(pDoc1), "<r xmlns:p=\"urn:un\"><p:a/><ns01:c xmlns:ns01=\"urn:deux\"><ns01:d/></ns01:c></r>\n");
    EXPECT_EQ(Sauve(pDoc2), "<s xmlns:p=\"urn:deux\"><p:c><p:d/></p:c></s>\n");  // the source is unchanged
    EXPECT_STREQ(piB->pszGetNom(), "c");
    EXPECT_TRUE(Objet(piB)->GetExiste());
    // An empty source removes a detached node and leaves no node.
    CXMLNoeudMosa* pVide = CXMLNoeudMosa::s_pclCreeObjet(nullptr, nullptr);
    INoeudXML* piClone = piS->vpiClone(pDoc1, nullptr);
    Objet(piClone)->Affecte(pVide, 0, nullptr);
    EXPECT_EQ(piClone->eGetType(), INoeudXML::eTYPE_AUCUN);
    EXPECT_TRUE(Objet(piClone)->GetExiste());
    for (INoeudXML* pi : {piClone, piC, piB, piS, piR}) pi->ReleaseRef();
    pVide->vRelease();
    pDoc1->vRelease();
    pDoc2->vRelease();
}

TEST_F(XMLNoeud, TwinsCountResetAndOwnDeclarations) {
    CXMLDocumentMosa* pDoc = Charge("<r><p:a xmlns:p='urn:p'/><b/><q:a xmlns:q='urn:p'/></r>");
    INoeudXML* piR = pDoc->piGetRacine(0);
    CXMLNoeudMosa* pA = Objet(piR->piGetFils(0));
    // Homonyms: same name and the same namespace URI, whatever the prefix.
    EXPECT_EQ(pA->GetOccurence(nullptr), 2);
    int nCompte = -1;
    CXMLNoeudMosa* pJumeau = nullptr;
    ASSERT_TRUE(pA->bAjouteElementTemporaireJumeau(&pJumeau, &nCompte));
    EXPECT_EQ(nCompte, 2);
    EXPECT_EQ(pJumeau->GetOccurence(nullptr), 0);  // temporary
    pJumeau->SetTexte(L"x", nullptr);
    EXPECT_EQ(pA->GetOccurence(nullptr), 3);
    // The twin declares the namespace the first one declared for itself:
    // removing the first leaves it whole.
    EXPECT_TRUE(pA->vbSupprime());
    EXPECT_EQ(Sauve(pDoc), "<r><b/><q:a xmlns:q=\"urn:p\"/><p:a xmlns:p=\"urn:p\">x</p:a></r>\n");
    // A temporary twin is no twin source; reset without particle removes the node.
    CXMLNoeudMosa* pB = Objet(piR->piGetFils(0));
    CXMLNoeudMosa* pTemp = nullptr;
    ASSERT_TRUE(pB->bAjouteElementTemporaireJumeau(&pTemp, nullptr));
    EXPECT_FALSE(pTemp->bAjouteElementTemporaireJumeau(nullptr, nullptr));
    pTemp->vRelease();
    pB->RAZ();
    EXPECT_EQ(pB->pstGetNoeud(), nullptr);
    EXPECT_EQ(Sauve(pDoc), "<r><q:a xmlns:q=\"urn:p\"/><p:a xmlns:p=\"urn:p\">x</p:a></r>\n");
    for (CXMLNoeudMosa* p : {pB, pJumeau, pA}) p->vRelease();
    piR->ReleaseRef();
    pDoc->vRelease();
}

}  // namespace
