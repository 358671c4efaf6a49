// The collections of nodes and documents: counts, positions and keys (with
// and without prefix), temporary items that vanish unwritten, the answers of
// insert / exchange / move / delete, homonyms and their twins, attributes
// and attribute objects, namespace declarations (generated prefixes,
// deletion with clearing) with every written result read back by xmllint
// and lxml.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IObjetCollectionModifiable.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/document/TObjetCollectionXML.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/tests/NomObjetXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

// Integer keys count from 1, whereas the plain int positions of the same collections count from 0:
// CleEntier(3) and position 2 mean the same item.
CAny CleEntier(int n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}
// A text key is a name in one of three forms: "b" for any namespace, "p:b" for a given prefix,
// ":b" for no namespace.
CAny CleTexte(const wchar_t* psz) {
    CAny a;
    a.SetPSTRX(psz);
    return a;
}

// The children of a node: element names, "#t" for text, "#c" for CDATA,
// "#x" for anything else.
std::string Enfants(xmlNodePtr p) {
    // Names are local names, without their prefix, and a node without children gives the empty
    // text.
    std::string s;
    for (xmlNodePtr c = p->children; c; c = c->next) {
        if (!s.empty()) s += ',';
        if (c->type == XML_ELEMENT_NODE) s += reinterpret_cast<const char*>(c->name);
        else if (c->type == XML_TEXT_NODE) s += "#t";
        else if (c->type == XML_CDATA_SECTION_NODE) s += "#c";
        else s += "#x";
    }
    // The parent's last child must be the list's end.
    xmlNodePtr d = p->children;
    while (d && d->next) d = d->next;
    // libxml2 stores the last child apart from the next links, so relinking that forgets it would
    // not show in the walk above. The suffix makes any comparison with the expected list fail. For
    // an empty list d is null, and last must be null too.
    if (d != p->last) s += "!last";
    return s;
}



// Owns the documents and root objects the tests ask for through Charge and Racine. Whatever a test
// gets from a collection carries its own reference, and the test releases it itself.
class CollectionXML : public FixtureXML {
protected:
    CXMLDocumentMosa* Charge(const std::string& s) {
        auto* p = new CXMLDocumentMosa();
        // Registered before it is opened, so the document is released at the end even when the
        // content fails to load.
        m_docs.push_back(p);
        CXErrorModule e;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                     L"memoire", nullptr, &e, 0, nullptr));
        return p;
    }
    // The root's object (released by the fixture).
    CXMLNoeudMosa* Racine(CXMLDocumentMosa* pDoc) {
        // The reference that comes with the root is kept in m_objets, so a test that calls Racine
        // must not release the result.
        auto* p = static_cast<CXMLNoeudMosa*>(pDoc->piGetRacine(0));
        m_objets.push_back(p);
        return p;
    }
    // Goes to the libxml2 tree directly, so that the tests compare the real nodes and not what the
    // objects say about them.
    static xmlNodePtr Noeud(CXMLDocumentMosa* p) { return xmlDocGetRootElement(p->pstGetDoc()); }
    static std::string Sauve(CXMLDocumentMosa* p) {
        CXErrorModule e;
        // Trailing newlines are cut off so that the expected texts can be written without one.
        std::string s = Texte(p->XMLConstruitChaine(&e, 2));
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    void TearDown() override {
        // Node objects go before the documents whose trees they stand for, and the base fixture is
        // torn down last.
        for (auto* p : m_objets) p->vRelease();
        for (auto* p : m_docs) p->vRelease();
        FixtureXML::TearDown();
    }
    std::vector<CXMLDocumentMosa*> m_docs;
    std::vector<CObjetComposante*> m_objets;
};

TEST_F(CollectionXML, ChildrenCountsPositionsAndKeys) {
    // The root has six children but five items: a, the text t, p:b, the CDATA section and the
    // second a. The comment takes no number, so key 5 is the last a.
    CXMLDocumentMosa* pDoc = Charge("<r xmlns:p='urn:p'><a/>t<p:b/><![CDATA[c]]><!--x--><a i='2'/></r>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetCollectionCle* pi = pR->GetFils();
    EXPECT_EQ(pR->nGetRefCount(), 2);  // the collection shares the node's count
    EXPECT_EQ(pi->vnGetVersionIObjetCollectionCle(), 4);
    EXPECT_EQ(pi->vnGetNbElementCollectionCle(nullptr, nullptr), 5);  // the comment is no item
    CAny clCle;
    // The key filled in for position 2 is the local name alone. The prefix p is lost, so reading
    // the key back finds b in any namespace.
    ASSERT_TRUE(pi->vbRemplitCleElementCollectionCle(2, clCle, nullptr, nullptr));
    const wchar_t* psz = nullptr;
    ASSERT_EQ(clCle.nGetPCWSTR(&psz), 0);
    EXPECT_EQ(std::wstring(psz), L"b");
    // Each row gives a key, the name of the object answered, the error code and the child list as
    // it stands while that object is still held.
    const struct {
        CAny clCle;
        const char* pszAttendu;
        unsigned nErreur;
        const char* pszEnfantsApres;
    } cas[] = {
        {CleEntier(1), "a", 0, "a,#t,b,#c,#x,a"},
        {CleEntier(3), "p:b", 0, "a,#t,b,#c,#x,a"},
        {CleTexte(L"b"), "p:b", 0, "a,#t,b,#c,#x,a"},     // no colon: any namespace
        {CleTexte(L"p:b"), "p:b", 0, "a,#t,b,#c,#x,a"},   // the prefix must match
        {CleTexte(L":a"), "a", 0, "a,#t,b,#c,#x,a"},      // empty prefix: no namespace
        {CleTexte(L"z"), "z", 0, "a,#t,b,#c,#x,a,z"},     // created, temporary
        {CleTexte(L":b"), "b", 0, "a,#t,b,#c,#x,a,b"},    // b has a prefix: a new one without
        {CleTexte(L"p:n"), "p:n", 0, "a,#t,b,#c,#x,a,p:n"},
        {CleTexte(L"q:n"), "<null>", kXML_ERR_PREFIXE_INCONNU, "a,#t,b,#c,#x,a"},
        {CleEntier(9), "#t", 0, "a,#t,b,#c,#x,a,#t"},     // an empty temporary text
    };
    // The rows share one document. This works because each row ends by releasing its item, which
    // brings the tree back to its first state.
    for (const auto& c : cas) {
        CXErrorModule e;
        IObjetBase* p = pi->vpiGetElementCollectionCle(c.clCle, nullptr, &e);
        EXPECT_EQ(sNomObjetXML(p), c.pszAttendu) << c.pszAttendu;
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.pszAttendu;
        std::string s = Enfants(Noeud(pDoc));
        // The created prefix shows in the list as its local name.
        std::string sAttendu = c.pszEnfantsApres;
        // Enfants shows local names, so an expected end of ",p:n" is shortened: in
        // "a,#t,b,#c,#x,a,p:n", 18 characters long, the three from index 15 are replaced by "n".
        // The length test keeps the unsigned subtraction from wrapping round on a short text.
        if (sAttendu.size() > 4 && sAttendu.substr(sAttendu.size() - 4) == ",p:n") sAttendu.replace(sAttendu.size() - 3, 3, "n");
        EXPECT_EQ(s, sAttendu) << c.pszAttendu;
        // The row with the unknown prefix q answers null and has nothing to release.
        if (p) p->vRelease();
        // Temporary items vanish when released unwritten.
        EXPECT_EQ(Enfants(Noeud(pDoc)), "a,#t,b,#c,#x,a") << c.pszAttendu;
    }
    // Missing positions: error 40025 with position + 1, null with an error
    // object, a released placeholder without one.
    CXErrorModule e;
    // With five items the positions run from 0 to 4, so 5 is the first missing one. Unlike the
    // integer key 9 in the table, a plain position creates no temporary text.
    EXPECT_EQ(pi->vpiGetElementCollectionCle(5, nullptr, &e), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_POSITION);
    IObjetBase* pPlace = pi->vpiGetElementCollectionCle(7, nullptr, nullptr);
    ASSERT_NE(pPlace, nullptr);
    // The placeholder is a real object in the released state, so a caller that passes no error
    // object can still use the result; it carries a reference to give back.
    EXPECT_EQ(dynamic_cast<CXMLNoeudMosa*>(pPlace)->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
    pPlace->vRelease();
    pi->vRelease();
}

TEST_F(CollectionXML, TemporaryChildBecomesRealWhenWritten) {
    CXMLDocumentMosa* pDoc = Charge("<e/>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetCollectionCle* pi = pR->GetFils();
    EXPECT_EQ(pi->vnGetNbElementCollectionCle(nullptr, nullptr), 0);
    CXErrorModule e;
    // This failure leaves an error in e, and the same e goes into the next call. Without it, the
    // later check that the creation clears the error would prove nothing.
    EXPECT_EQ(pi->vpiGetElementCollectionCle(0, nullptr, &e), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_POSITION);
    auto* pX = dynamic_cast<CXMLNoeudMosa*>(pi->vpiGetElementCollectionCle(CleTexte(L"x"), nullptr, &e));
    ASSERT_NE(pX, nullptr);
    EXPECT_FALSE(e.bEstErreur());  // cleared by the creation
    EXPECT_FALSE(pX->GetExiste());
    // Writing is what attaches the temporary element for good: GetExiste turns true, and the
    // release that follows no longer removes the node.
    pX->SetTexte(L"v", &e);
    EXPECT_TRUE(pX->GetExiste());
    pX->vRelease();
    EXPECT_EQ(Sauve(pDoc), "<e><x>v</x></e>");
    pi->vRelease();
}

TEST_F(CollectionXML, InsertExchangeMoveDeleteAnswers) {
    enum EOp { eINSERE, eECHANGE, eDEPLACE, eSUPPRIME, eSUPPRIME_TOUT };
    // Each row starts from a, b, c, a comment and a processing instruction, of which only the
    // three elements count as items. cle2 stays empty for the operations that take one key. A
    // refused operation answers KV_E_ECHEC, sets its code and leaves the list as it was.
    const struct {
        EOp eOp;
        CAny cle1, cle2;
        int nRetour;
        unsigned nErreur;
        const char* pszEnfants;
    } cas[] = {
        {eDEPLACE, CleEntier(1), CleEntier(3), 0, 0, "b,c,a,#x,#x"},
        {eDEPLACE, CleEntier(3), CleEntier(1), 0, 0, "c,a,b,#x,#x"},
        {eDEPLACE, CleTexte(L"b"), CleTexte(L"b"), 0, 0, "a,b,c,#x,#x"},
        {eDEPLACE, CleTexte(L"a"), CleTexte(L"zz"), KV_E_ECHEC, kXML_ERR_NOM_ABSENT, "a,b,c,#x,#x"},
        {eECHANGE, CleEntier(1), CleEntier(2), 0, 0, "b,a,c,#x,#x"},
        {eECHANGE, CleEntier(2), CleEntier(3), 0, 0, "a,c,b,#x,#x"},
        {eECHANGE, CleEntier(1), CleEntier(3), 0, 0, "c,b,a,#x,#x"},
        {eECHANGE, CleEntier(3), CleEntier(1), 0, 0, "c,b,a,#x,#x"},
        {eECHANGE, CleEntier(2), CleEntier(2), 0, 0, "a,b,c,#x,#x"},
        {eECHANGE, CleEntier(1), CleEntier(4), KV_E_ECHEC, kXML_ERR_POSITION, "a,b,c,#x,#x"},
        {eSUPPRIME, CleEntier(2), {}, 0, 0, "a,c,#x,#x"},
        {eSUPPRIME, CleTexte(L"c"), {}, 0, 0, "a,b,#x,#x"},
        {eSUPPRIME, CleTexte(L"x"), {}, KV_E_ECHEC, kXML_ERR_NOM_ABSENT, "a,b,c,#x,#x"},
        {eSUPPRIME_TOUT, {}, {}, 0, 0, ""},
        {eINSERE, CleEntier(4), {}, 0, 0, "a,b,c,#x,#x,n"},  // count + 1 appends
        {eINSERE, CleEntier(5), {}, KV_E_ECHEC, kXML_ERR_POSITION, "a,b,c,#x,#x"},
        {eINSERE, CleEntier(1), {}, 0, 0, "n,a,b,c,#x,#x"},
        {eINSERE, CleTexte(L"c"), {}, 0, 0, "a,b,n,c,#x,#x"},
    };
    // The document is loaded anew for each row, so no row depends on what an earlier one changed.
    // An insertion at key 4, which is 3 + 1, lands after the comment and the processing
    // instruction; key 5 is refused.
    for (const auto& c : cas) {
        CXMLDocumentMosa* pDoc = Charge("<r><a/><b/><c/><!--k--><?pi x?></r>");
        CXMLNoeudMosa* pR = Racine(pDoc);
        IObjetCollectionCle* pi = pR->GetFils();
        IObjetCollectionCleModifiable* pm = pi->vpiGetIObjetCollectionCleModifiable();
        CXErrorModule e;
        int n = -1;
        switch (c.eOp) {
        case eINSERE: {
            auto* pN = new CXMLNoeudMosa();
            // The node belongs to no document yet; naming it gives the insertion something to
            // link.
            pN->SetNom(L"n", &e);
            n = pm->veInsereElementCollectionCle(c.cle1, pN->pGetIObjetBase(), nullptr, &e);
            // Released straight after the insertion: the element must stay in the tree without its
            // object, which the child list compared below confirms.
            pN->vRelease();
            break;
        }
        case eECHANGE: n = pm->veEchangeElementCollectionCle(c.cle1, c.cle2, nullptr, &e); break;
        case eDEPLACE: n = pm->veDeplaceElementCollectionCle(c.cle1, c.cle2, nullptr, &e); break;
        case eSUPPRIME: n = pm->veSupprimeElementCollectionCle(c.cle1, nullptr, &e); break;
        case eSUPPRIME_TOUT: n = pm->veSupprimeToutElementCollectionCle(nullptr, &e); break;
        }
        EXPECT_EQ(n, c.nRetour) << c.pszEnfants;
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.pszEnfants;
        std::string s = Enfants(Noeud(pDoc));
        // Comments and processing instructions stay, except after deleting all.
        EXPECT_EQ(s, c.pszEnfants);
        // A wrong link can leave a plausible child list, so the saved text must also yield a
        // canonical form.
        EXPECT_FALSE(Canonique(Sauve(pDoc)).empty());
        pm->vRelease();
        pi->vRelease();
    }
    // The empty additions are not offered.
    CXMLNoeudMosa* pR = Racine(Charge("<r/>"));
    IObjetCollectionCle* pi = pR->GetFils();
    IObjetCollectionCleModifiable* pm = pi->vpiGetIObjetCollectionCleModifiable();
    int nNb = 0;
    CAny cle;
    // All three variants without an object must answer that they are not implemented, even with no
    // context and no error object.
    EXPECT_EQ(pm->veAjouteElementCollectionCleVide(nNb, cle, nullptr, nullptr), KV_E_NON_IMPLEMENTE);
    EXPECT_EQ(pm->veInsereElementCollectionCleVide(cle, nullptr, nullptr), KV_E_NON_IMPLEMENTE);
    EXPECT_EQ(pm->veAjouteElementCollectionCleParametre(cle, nNb, cle, nullptr, nullptr), KV_E_NON_IMPLEMENTE);
    pm->vRelease();
    pi->vRelease();
}

TEST_F(CollectionXML, AddingMovesANodeFromAnotherDocument) {
    CXMLDocumentMosa* pDoc1 = Charge("<r><a>1</a></r>");
    CXMLDocumentMosa* pDoc2 = Charge("<s><b><c/></b>t</s>");
    CXMLNoeudMosa* pR = Racine(pDoc1);
    CXMLNoeudMosa* pS = Racine(pDoc2);
    IObjetCollectionCle* piS = pS->GetFils();
    IObjetBase* pB = piS->vpiGetElementCollectionCle(CleTexte(L"b"), nullptr, nullptr);
    IObjetCollectionCle* piR = pR->GetFils();
    IObjetCollectionCleModifiable* pm = piR->vpiGetIObjetCollectionCleModifiable();
    int nNb = 0;
    CAny clCle;
    CXErrorModule e;
    // nNb and clCle are outputs: the count after the addition, here a plus b makes 2, and the key
    // under which the new item can be found.
    EXPECT_EQ(pm->veAjouteElementCollectionCle(pB, nNb, clCle, nullptr, &e), 0);
    EXPECT_EQ(nNb, 2);
    const wchar_t* psz = nullptr;
    clCle.nGetPCWSTR(&psz);
    EXPECT_EQ(std::wstring(psz ? psz : L""), L"b");
    EXPECT_EQ(Sauve(pDoc1), "<r><a>1</a><b><c/></b></r>");
    EXPECT_EQ(Sauve(pDoc2), "<s>t</s>");
    // libxml2 keeps a document pointer in each node. Moving b has to redirect it, or the node
    // would go on referring to the document it left.
    EXPECT_EQ(dynamic_cast<CXMLNoeudMosa*>(pB)->pstGetNoeud()->doc, pDoc1->pstGetDoc());
    // A text appended after a text merges; the object stands for the result.
    IObjetBase* pT = piS->vpiGetElementCollectionCle(0, nullptr, nullptr);
    IObjetBase* pA = piR->vpiGetElementCollectionCle(0, nullptr, nullptr);
    IObjetCollectionCle* piA = dynamic_cast<CXMLNoeudMosa*>(pA)->GetFils();
    IObjetCollectionCleModifiable* pmA = piA->vpiGetIObjetCollectionCleModifiable();
    // The element a holds the text "1". Adding "t" gives the single text "1t", so the count stays
    // 1 although the call succeeds, and pT remains a normal object.
    EXPECT_EQ(pmA->veAjouteElementCollectionCle(pT, nNb, clCle, nullptr, &e), 0);
    EXPECT_EQ(nNb, 1);
    EXPECT_EQ(Sauve(pDoc1), "<r><a>1t</a><b><c/></b></r>");
    EXPECT_EQ(dynamic_cast<CXMLNoeudMosa*>(pT)->nGetEtat(), CXMLNoeudMosa::eETAT_NORMAL);
    // Into a text node: 40033; an object without node: 40031.
    IObjetCollectionCle* piT = dynamic_cast<CXMLNoeudMosa*>(pT)->GetFils();
    IObjetCollectionCleModifiable* pmT = piT->vpiGetIObjetCollectionCleModifiable();
    CXErrorModule e2;
    // A text node can hand out a children collection, but it cannot take children, so the refusal
    // comes only when something is added.
    EXPECT_EQ(pmT->veAjouteElementCollectionCle(pB, nNb, clCle, nullptr, &e2), KV_E_ECHEC);
    EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_AJOUT_DANS_TEXTE);
    // A new object that has been given neither name nor content has no libxml2 node to link.
    auto* pVide = new CXMLNoeudMosa();
    CXErrorModule e3;
    EXPECT_EQ(pm->veAjouteElementCollectionCle(pVide->pGetIObjetBase(), nNb, clCle, nullptr, &e3), KV_E_ECHEC);
    EXPECT_EQ(e3.nGetUserErrorCode(), kXML_ERR_SANS_NOEUD);
    // A node under itself is refused.
    IObjetCollectionCle* piB = dynamic_cast<CXMLNoeudMosa*>(pB)->GetFils();
    IObjetCollectionCleModifiable* pmB = piB->vpiGetIObjetCollectionCleModifiable();
    CXErrorModule e4;
    // Linking b into its own children would close the tree into a loop, and any walk down it would
    // never end.
    EXPECT_EQ(pmB->veAjouteElementCollectionCle(pB, nNb, clCle, nullptr, &e4), KV_E_ECHEC);
    // The list type is spelled out because the pointers have different interface types and a
    // braced list could not deduce a common one. Views come before the objects they were obtained
    // from, for instance pmB, piB, then pB.
    for (IInterfaceObjetBase* p : std::initializer_list<IInterfaceObjetBase*>{pVide->pGetIObjetBase(), pmB, piB, pmT, piT, pmA, piA, pA, pT, pm, piR, pB, piS})
        p->vRelease();
}

TEST_F(CollectionXML, HomonymsAndTheirTwin) {
    CXMLDocumentMosa* pDoc = Charge("<r><x i='1'/><y/><x i='2'/><x i='3'/><z/></r>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetCollectionCle* pi = pR->GetFils();
    // Plain position 2 is the x whose i is 2: x, y, x counted from 0.
    auto* pX2 = dynamic_cast<CXMLNoeudMosa*>(pi->vpiGetElementCollectionCle(2, nullptr, nullptr));
    IObjetCollection* ph = pX2->GetHomonyme();
    EXPECT_EQ(ph->vnGetNbElementCollection(nullptr, nullptr), 3);
    EXPECT_EQ(ph->veCollectionAutoAgrandissement(), 2);
    IObjetBase* p0 = ph->vpiGetElementCollection(0, nullptr, nullptr);
    // The homonyms include siblings that stand before the node asked: the first one is the root's
    // first child, although the collection came from the second x.
    EXPECT_EQ(dynamic_cast<CXMLNoeudMosa*>(p0)->pstGetNoeud(), Noeud(pDoc)->children);
    CXErrorModule e;
    // Three homonyms occupy positions 0 to 2, so 3 lies just past the end. The call answers a new
    // temporary x, linked after z at the end of the parent, and still reports the position error;
    // a caller cannot take the error alone as a sign of a null result.
    auto* pJumeau = dynamic_cast<CXMLNoeudMosa*>(ph->vpiGetElementCollection(3, nullptr, &e));
    ASSERT_NE(pJumeau, nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_POSITION);  // stays set
    EXPECT_EQ(pJumeau->nGetEtat(), CXMLNoeudMosa::eETAT_TEMPORAIRE);
    EXPECT_EQ(Enfants(Noeud(pDoc)), "x,y,x,x,z,x");
    pJumeau->vRelease();
    EXPECT_EQ(Enfants(Noeud(pDoc)), "x,y,x,x,z");
    // Filtering the children by a name walks that name's homonyms.
    EXPECT_TRUE(pi->vbAutoriseFiltreCle());
    IObjetBase* pf = pi->vpiPoseFiltreCle(CleTexte(L"x"), nullptr, nullptr);
    ASSERT_NE(pf, nullptr);
    // Read after the filter is set and before its collection view is requested, so the comparison
    // shows whether the view takes a reference on pX2. It does not: it counts on the first x.
    const int nAvant = pX2->nGetRefCount();
    IObjetCollection* pfc = pf->vpiGetIObjetCollection();
    EXPECT_EQ(pfc->vnGetNbElementCollection(nullptr, nullptr), 3);
    EXPECT_EQ(pX2->nGetRefCount(), nAvant);  // the first x is another object
    auto* pX1 = dynamic_cast<CXMLNoeudMosa*>(p0);
    EXPECT_EQ(pX1->nGetRefCount(), 3);  // p0, the filter's answer and its collection view
    // pX1 is only a cast of p0 and adds no reference, so it is not in the list.
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{pfc, pf, p0, ph, pX2->pGetIObjetBase(), pi})
        q->vRelease();
}

TEST_F(CollectionXML, AttributesCollection) {
    // Both e and f have an attribute named a, which sets up the conflict when f's attribute is
    // added to e further down.
    CXMLDocumentMosa* pDoc = Charge("<r xmlns:p='urn:p'><e a='1' p:b='2' c='3'/><f a='9'/></r>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetCollectionCle* pFils = pR->GetFils();
    auto* pE = dynamic_cast<CXMLNoeudMosa*>(pFils->vpiGetElementCollectionCle(0, nullptr, nullptr));
    auto* pF = dynamic_cast<CXMLNoeudMosa*>(pFils->vpiGetElementCollectionCle(1, nullptr, nullptr));
    IObjetCollectionCle* pi = pE->GetAttribut();
    IObjetCollectionCleModifiable* pm = pi->vpiGetIObjetCollectionCleModifiable();
    EXPECT_EQ(pi->vnGetNbElementCollectionCle(nullptr, nullptr), 3);
    IObjetBase* pPB = pi->vpiGetElementCollectionCle(CleTexte(L"p:b"), nullptr, nullptr);
    // For an attribute the helper answers the local name alone, so the item found under the key
    // p:b shows as b; for an element it would add the prefix.
    EXPECT_EQ(sNomObjetXML(pPB), "b");
    pPB->vRelease();
    CXErrorModule e;
    EXPECT_EQ(pi->vpiGetElementCollectionCle(CleEntier(7), nullptr, &e), nullptr);  // integer keys never create
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_POSITION);
    // A temporary attribute vanishes unwritten; written, it stays.
    auto* pT = dynamic_cast<CXMLAttributMosa*>(pi->vpiGetElementCollectionCle(CleTexte(L"t"), nullptr, nullptr));
    ASSERT_NE(pT, nullptr);
    // Until it is written the attribute counts as empty and its value reads as an empty text.
    EXPECT_TRUE(pT->GetVide());
    EXPECT_EQ(pT->GetValeur(nullptr).nGetLength(), 0);
    pT->vRelease();
    EXPECT_EQ(Sauve(pDoc).find(" t="), std::string::npos);
    pT = dynamic_cast<CXMLAttributMosa*>(pi->vpiGetElementCollectionCle(CleTexte(L"t"), nullptr, nullptr));
    // The value is given as plain text. The ampersand and the less-than sign are escaped only in
    // the saved document, as the expected text shows.
    pT->SetValeurTexte(L"a&b<", nullptr);
    EXPECT_FALSE(pT->GetVide());
    pT->vRelease();
    EXPECT_EQ(Sauve(pDoc), "<r xmlns:p=\"urn:p\"><e a=\"1\" p:b=\"2\" c=\"3\" t=\"a&amp;b&lt;\"/><f a=\"9\"/></r>");
    // Adding f's "a" to e: e already has one (40034), both stay.
    IObjetCollectionCle* piF = pF->GetAttribut();
    IObjetBase* pAf = piF->vpiGetElementCollectionCle(0, nullptr, nullptr);
    int nNb = 0;
    CAny clCle;
    CXErrorModule e2;
    // The refusal must come before anything is unlinked: f keeps its attribute, and pAf can be
    // added again later.
    EXPECT_EQ(pm->veAjouteElementCollectionCle(pAf, nNb, clCle, nullptr, &e2), KV_E_ECHEC);
    EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_ATTRIBUT_EXISTANT);
    EXPECT_EQ(Sauve(pDoc), "<r xmlns:p=\"urn:p\"><e a=\"1\" p:b=\"2\" c=\"3\" t=\"a&amp;b&lt;\"/><f a=\"9\"/></r>");
    // Exchange first and last, move, then delete all: the objects are released.
    EXPECT_EQ(pm->veEchangeElementCollectionCle(CleEntier(1), CleEntier(4), nullptr, nullptr), 0);
    EXPECT_EQ(pm->veDeplaceElementCollectionCle(CleTexte(L"c"), CleEntier(1), nullptr, nullptr), 0);
    EXPECT_EQ(Sauve(pDoc), "<r xmlns:p=\"urn:p\"><e c=\"3\" t=\"a&amp;b&lt;\" p:b=\"2\" a=\"1\"/><f a=\"9\"/></r>");
    // The key b has no colon and so finds p:b. The object is held across the deletion to see what
    // becomes of it.
    auto* pB = dynamic_cast<CXMLAttributMosa*>(pi->vpiGetElementCollectionCle(CleTexte(L"b"), nullptr, nullptr));
    EXPECT_EQ(pm->veSupprimeToutElementCollectionCle(nullptr, nullptr), 0);
    EXPECT_TRUE(pB->GetVide());
    CXErrorModule e3;
    // GetVide answers true both for a temporary attribute and for a released one. Reading the
    // value with an error object tells them apart: here it sets the released code.
    pB->GetValeur(&e3);
    EXPECT_EQ(e3.nGetUserErrorCode(), kXML_ERR_ATTRIBUT_LIBERE);
    EXPECT_EQ(Sauve(pDoc), "<r xmlns:p=\"urn:p\"><e/><f a=\"9\"/></r>");
    // Now f's attribute moves to e, leaving f.
    EXPECT_EQ(pm->veAjouteElementCollectionCle(pAf, nNb, clCle, nullptr, nullptr), 0);
    EXPECT_EQ(Sauve(pDoc), "<r xmlns:p=\"urn:p\"><e a=\"9\"/><f/></r>");
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{pB->pGetIObjetBase(), pAf, piF, pm, pi, pE->pGetIObjetBase(), pF->pGetIObjetBase(), pFils})
        q->vRelease();
}

TEST_F(CollectionXML, AttributeByNameAndFreeStandingAttributes) {
    CXMLDocumentMosa* pDoc = Charge("<r xmlns:p='urn:p'><e a='1'/></r>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetSousElement* ps = pR->GetFilsParNom();
    // The second argument governs creation: with 0 a missing name may be created, with 1 it may
    // not.
    auto* pE = dynamic_cast<CXMLNoeudMosa*>(ps->vpiGetSousElement(L"e", 0, nullptr, nullptr));
    ASSERT_NE(pE, nullptr);
    IObjetAttribut* pa = pE->GetAttributParNom();
    IObjetBase* pA = pa->vpiGetAttribut(L"a", 0, nullptr, nullptr);
    EXPECT_EQ(sNomObjetXML(pA), "a");
    pA->vRelease();
    CXErrorModule e;
    IObjetBase* pAbsent = pa->vpiGetAttribut(L"z", 1, nullptr, &e);  // creation forbidden
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_ATTRIBUT_NOMME);
    ASSERT_NE(pAbsent, nullptr);  // level 2: an empty object all the same
    pAbsent->vRelease();
    // The prefix p is declared on r, not on e, so the lookup has to go up through the ancestors.
    auto* pZ = dynamic_cast<CXMLAttributMosa*>(pa->vpiGetAttribut(L"p:z", 0, nullptr, nullptr));
    pZ->SetValeurTexte(L"v", nullptr);
    pZ->vRelease();
    EXPECT_EQ(Sauve(pDoc), "<r xmlns:p=\"urn:p\"><e a=\"1\" p:z=\"v\"/></r>");
    // A free-standing attribute: value first, then name.
    auto* pL = CXMLAttributMosa::s_pclCreeObjet();
    // The value comes while the attribute has no name yet. It must be kept until SetNom, and
    // meanwhile the name reads as an empty text rather than null.
    pL->SetValeurTexte(L"w", nullptr);
    EXPECT_STREQ(pL->pszGetNom(), "");
    pL->SetNom(L"n", nullptr);
    EXPECT_STREQ(pL->pszGetNom(), "n");
    EXPECT_EQ(std::wstring(pL->csGetValeur().pszGet()), L"w");
    // Assigned an attribute with a namespace: a copy of its own.
    auto* pPZ = dynamic_cast<CXMLAttributMosa*>(pa->vpiGetAttribut(L"z", 0, nullptr, nullptr));
    pL->CopieObjet(pPZ);
    EXPECT_STREQ(pL->pszGetNom(), "z");
    ASSERT_NE(pL->pstGetAttribut()->ns, nullptr);
    // In libxml2 an attribute only points at a namespace declared elsewhere. The free-standing
    // copy stands in no element, so it needs a namespace structure of its own with the same URI;
    // sharing the pointer would tie it to a declaration in the source's document.
    EXPECT_NE(pL->pstGetAttribut()->ns, pPZ->pstGetAttribut()->ns);
    EXPECT_STREQ(reinterpret_cast<const char*>(pL->pstGetAttribut()->ns->href), "urn:p");
    // After its element is deleted, the attribute object is released.
    IObjetCollectionCle* pFils = pR->GetFils();
    IObjetCollectionCleModifiable* pm = pFils->vpiGetIObjetCollectionCleModifiable();
    // Deleting the element has to reach the objects still held on it: pPZ, which stands for one of
    // its attributes, and pE, which stands for the element itself. Both stay valid as objects but
    // lose their node.
    EXPECT_EQ(pm->veSupprimeElementCollectionCle(CleTexte(L"e"), nullptr, nullptr), 0);
    EXPECT_TRUE(pPZ->GetVide());
    CXErrorModule e2;
    pPZ->GetValeur(&e2);
    EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_ATTRIBUT_LIBERE);
    EXPECT_EQ(pE->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{pm, pFils, pPZ->pGetIObjetBase(), pL->pGetIObjetBase(), pa, pE->pGetIObjetBase(), ps})
        q->vRelease();
}

TEST_F(CollectionXML, NamespaceDeclarations) {
    CXMLDocumentMosa* pDoc =
        Charge("<r xmlns:ns1='urn:1'><e xmlns:p='urn:p' xmlns:q='urn:q'><p:f p:x='1' q:y='2'><p:g/></p:f></e></r>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetSousElement* ps = pR->GetFilsParNom();
    auto* pE = dynamic_cast<CXMLNoeudMosa*>(ps->vpiGetSousElement(L"e", 0, nullptr, nullptr));
    IObjetCollection* pc = pE->GetDeclarationNamespace();
    IObjetCollectionModifiable* pm = pc->vpiGetIObjetCollectionModifiable();
    // Only declarations made on e itself are counted; ns1, inherited from r, is in scope but is no
    // item.
    EXPECT_EQ(pc->vnGetNbElementCollection(nullptr, nullptr), 2);
    // A generated prefix is free in scope (ns1 is declared above).
    CXYString<char> sPrefixe;
    // The pattern is tried with rising numbers until the prefix is unused: ns1 is taken by the
    // ancestor, so ns2 is answered.
    pE->vGenerePrefixeNamespaceUnique("ns%d", &sPrefixe);
    EXPECT_STREQ(sPrefixe.pszGet(), "ns2");
    auto* pN = CXMLNameSpaceMosa::s_pclCreeObjet();
    pN->_SetNom(L"ns2");
    pN->_SetURI(L"urn:2");
    int nNb = 0;
    EXPECT_EQ(pm->veAjouteElementCollection(pN->pGetIObjetBase(), nNb, nullptr, nullptr), 0);
    EXPECT_EQ(nNb, 3);
    // After the addition the declaration belongs to the element and no longer to the object, which
    // is why pN ends up without a structure once the element's declarations are deleted below.
    EXPECT_FALSE(pN->bDeclarationPropre());
    // The declaration just added counts at once, so the next free prefix is ns3.
    pE->vGenerePrefixeNamespaceUnique("ns%d", &sPrefixe);
    EXPECT_STREQ(sPrefixe.pszGet(), "ns3");
    // The same prefix again on that element: 40039.
    CXErrorModule e;
    auto* pDouble = CXMLNameSpaceMosa::s_pclCreeObjet();
    pDouble->_SetNom(L"p");
    pDouble->_SetURI(L"urn:autre");
    // XML allows a prefix to be declared once per element, so a second p is refused even though
    // its URI differs.
    EXPECT_EQ(pm->veAjouteElementCollection(pDouble->pGetIObjetBase(), nNb, nullptr, &e), KV_E_ECHEC);
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_DECLARATION_REFUSEE);
    // An empty namespace object: 40037.
    CXErrorModule e2;
    auto* pVide = CXMLNameSpaceMosa::s_pclCreeObjet();
    // The object has neither prefix nor URI and so nothing to declare.
    EXPECT_EQ(pm->veAjouteElementCollection(pVide->pGetIObjetBase(), nNb, nullptr, &e2), KV_E_ECHEC);
    EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_SANS_DECLARATION);
    // Insert before position 0, exchange, move.
    auto* pI = CXMLNameSpaceMosa::s_pclCreeObjet();
    pI->_SetNom(L"i");
    pI->_SetURI(L"urn:i");
    // Positions count from 0 here. From p, q, ns2 the insertion gives i, p, q, ns2; exchanging 1
    // and 3 gives i, ns2, q, p; moving 0 to 3 gives ns2, q, p, i.
    EXPECT_EQ(pm->veInsereElementCollection(0, pI->pGetIObjetBase(), nullptr, nullptr), 0);
    EXPECT_EQ(pm->veEchangeElementCollection(1, 3, nullptr, nullptr), 0);
    EXPECT_EQ(pm->veDeplaceElementCollection(0, 3, nullptr, nullptr), 0);
    std::string s;
    // Reads the libxml2 list itself, so the order checked is the one that will be saved. Each
    // declaration here has a prefix; a default namespace would have a null one.
    for (xmlNsPtr n = pE->pstGetNoeud()->nsDef; n; n = n->next) s += reinterpret_cast<const char*>(n->prefix) + std::string(" ");
    EXPECT_EQ(s, "ns2 q p i ");
    CXErrorModule e3;
    EXPECT_EQ(pm->veEchangeElementCollection(0, 9, nullptr, &e3), KV_E_ECHEC);
    EXPECT_EQ(e3.nGetUserErrorCode(), kXML_ERR_POSITION);
    // Deleting p clears its users.
    EXPECT_EQ(pm->veSupprimeElementCollection(2, nullptr, nullptr), 0);
    const std::string sXML = Sauve(pDoc);
    EXPECT_EQ(sXML,
              "<r xmlns:ns1=\"urn:1\"><e xmlns:ns2=\"urn:2\" xmlns:q=\"urn:q\" xmlns:i=\"urn:i\"><f x=\"1\" q:y=\"2\"><g/>"
              "</f></e></r>");
    EXPECT_FALSE(Canonique(sXML).empty());
    // The names are read back with their namespaces resolved, so y still shows urn:q, and f, x and
    // g show none.
    EXPECT_EQ(NomsLxml(sXML), "r\ne\nf\n@x\n@{urn:q}y\ng\n");
    // With q gone as well, y loses its namespace too and appears as a plain @y.
    EXPECT_EQ(pm->veSupprimeToutElementCollection(nullptr, nullptr), 0);
    EXPECT_EQ(NomsLxml(Sauve(pDoc)), "r\ne\nf\n@x\n@y\ng\n");
    EXPECT_EQ(pN->pstGetStructureXML(), nullptr);  // its declaration was freed
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{pI->pGetIObjetBase(), pVide->pGetIObjetBase(), pDouble->pGetIObjetBase(), pN->pGetIObjetBase(), pm, pc, pE->pGetIObjetBase(), ps})
        q->vRelease();
}

// Names given by the language become element and attribute names only when
// they are XML names: anything else (a blank, a leading digit, a bad local
// part) is refused with 40064 and nothing is made, so that the document
// always reads back. A non-ASCII letter is a name.
TEST_F(CollectionXML, KeysThatAreNoXmlNamesAreRefused) {
    CXMLDocumentMosa* pDoc = Charge("<r/>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetSousElement* ps = pR->GetFilsParNom();
    IObjetCollectionCle* pFils = pR->GetFils();
    IObjetCollectionCle* pAttributs = pR->GetAttribut();
    // The key a:1 also has an undeclared prefix, yet the error expected is the one for a bad name:
    // the form of the name is checked before the prefix is looked up.
    for (const wchar_t* psz : {L"1 x", L"1x", L"a b", L"a:1", L"-a"}) {
        SCOPED_TRACE(psz);
        // Each route has its own error object, so a code set by one cannot hide that another set
        // none.
        CXErrorModule e1, e2, e3;
        EXPECT_EQ(ps->vpiGetSousElement(psz, 0, nullptr, &e1), nullptr);
        EXPECT_EQ(e1.nGetUserErrorCode(), kXML_ERR_CLE);
        EXPECT_EQ(pFils->vpiGetElementCollectionCle(CleTexte(psz), nullptr, &e2), nullptr);
        EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_CLE);
        EXPECT_EQ(pAttributs->vpiGetElementCollectionCle(CleTexte(psz), nullptr, &e3), nullptr);
        EXPECT_EQ(e3.nGetUserErrorCode(), kXML_ERR_CLE);
    }
    CXErrorModule e;
    // The name is written with escapes, so it does not depend on the encoding of the source. Each
    // accented letter becomes the two UTF-8 bytes C3 A9 in the saved text.
    IObjetBase* pE = ps->vpiGetSousElement(L"\u00e9t\u00e9", 0, nullptr, &e);
    ASSERT_NE(pE, nullptr);
    EXPECT_FALSE(e.bEstErreur());
    static_cast<CXMLNoeudMosa*>(pE)->SetTexte(L"1", &e);
    // The saved text also shows that the refused keys left nothing behind: the root holds this one
    // element and no attribute.
    const std::string sXML = Sauve(pDoc);
    EXPECT_EQ(sXML, "<r><\xC3\xA9t\xC3\xA9>1</\xC3\xA9t\xC3\xA9></r>");
    EXPECT_EQ(NomsLxml(sXML), "r\n\xC3\xA9t\xC3\xA9\n");
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{pE, ps, pFils, pAttributs}) q->vRelease();
}

TEST_F(CollectionXML, DocumentChildren) {
    // No content is loaded, so the document starts without a tree. It is registered by hand
    // because Charge was not used.
    auto* pDoc = new CXMLDocumentMosa();
    m_docs.push_back(pDoc);
    IObjetCollectionCle* pi = pDoc->GetFils();
    // Unlike the children of a node, those of a document offer no filter by key.
    EXPECT_FALSE(pi->vbAutoriseFiltreCle());
    EXPECT_EQ(pi->vnGetNbElementCollectionCle(nullptr, nullptr), 0);
    CXErrorModule e;
    auto* pRacine = dynamic_cast<CXMLNoeudMosa*>(pi->vpiGetElementCollectionCle(CleTexte(L"racine"), nullptr, &e));
    ASSERT_NE(pRacine, nullptr);  // the document was created empty first
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_FALSE(pRacine->GetExiste());
    // Writing the temporary root makes it the real one, as for any other temporary element.
    pRacine->SetTexte(L"1", &e);
    EXPECT_EQ(Sauve(pDoc), "<racine>1</racine>");
    CXErrorModule e2;
    // No prefix is declared in this document, so a prefixed name is refused and nothing is
    // created.
    EXPECT_EQ(pi->vpiGetElementCollectionCle(CleTexte(L"p:x"), nullptr, &e2), nullptr);
    EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_PREFIXE_INCONNU);
    IObjetSousElement* ps = pDoc->GetFilsParNom();
    CXErrorModule e3;
    // Creation is forbidden and the name is missing. The document answers null, where the
    // attributes of a node answer an empty object in the same case, so callers must test this
    // result.
    IObjetBase* pAbsent = ps->vpiGetSousElement(L"autre", 1, nullptr, &e3);
    EXPECT_EQ(e3.nGetUserErrorCode(), kXML_ERR_NOM_ABSENT_DOCUMENT);
    EXPECT_EQ(pAbsent, nullptr);  // level 3: no placeholder
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{ps, pRacine->pGetIObjetBase(), pi}) q->vRelease();
}

}  // namespace

namespace {

// Calls a virtual method by its number: reads the table pointer at the start of the object, takes
// entry nSlot and passes the object as first argument. The argument types must be exactly those of
// the slot, since nothing checks them. pi must point at the interface whose numbering is used,
// because the conversion to void* adjusts nothing.
template <typename R, typename... A>
R Slot(void* pi, int nSlot, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN*>(*static_cast<void***>(pi))[nSlot](pi, a...);
}

TEST_F(CollectionXML, InterfacesThroughTheirRawSlots) {
    CXMLDocumentMosa* pDoc = Charge("<r><a x='1'/><b/></r>");
    CXMLNoeudMosa* pR = Racine(pDoc);
    IObjetCollectionCle* pi = pR->GetFils();
    EXPECT_EQ(Slot<int>(pi, ObjetCollectionCleSlot::Version), 4);
    // The outer parentheses keep the commas of the template list from splitting the macro's
    // arguments. The types are spelled out because a bare nullptr would be deduced as its own type
    // and not as a pointer.
    EXPECT_EQ((Slot<int, CCtxInfo*, CXError*>(pi, ObjetCollectionCleSlot::NbElement, nullptr, nullptr)), 2);
    IObjetBase* pA = Slot<IObjetBase*, int, CCtxInfo*, CXError*>(pi, ObjetCollectionCleSlot::ElementPosition, 0, nullptr, nullptr);
    EXPECT_EQ(sNomObjetXML(pA), "a");
    CAny clCle = CleTexte(L"b");
    // The key, a reference in the C++ declaration, travels as an address in the slot.
    IObjetBase* pB = Slot<IObjetBase*, const CAny*, CCtxInfo*, CXError*>(pi, ObjetCollectionCleSlot::ElementCle, &clCle, nullptr, nullptr);
    EXPECT_EQ(sNomObjetXML(pB), "b");
    auto* pm = Slot<IObjetCollectionCleModifiable*>(pi, ObjetCollectionCleSlot::Modifiable);
    // The keyed interface is called with the slot numbers of ObjetCollectionModifiableSlot: the
    // order of the methods is shared, and keys are passed by address where the other interface has
    // positions.
    EXPECT_EQ(Slot<int>(pm, ObjetCollectionModifiableSlot::Version), 1);
    CAny c1 = CleEntier(1), c2 = CleEntier(2);
    EXPECT_EQ((Slot<int, const CAny*, const CAny*, CCtxInfo*, CXError*>(pm, ObjetCollectionModifiableSlot::Echange, &c1, &c2,
                                                                        nullptr, nullptr)),
              0);
    EXPECT_EQ(Enfants(Noeud(pDoc)), "b,a");
    EXPECT_EQ((Slot<int, const CAny*, CCtxInfo*, CXError*>(pm, ObjetCollectionModifiableSlot::InsereVide, &c1, nullptr,
                                                          nullptr)),
              KV_E_NON_IMPLEMENTE);
    IObjetSousElement* ps = pR->GetFilsParNom();
    IObjetBase* pA2 = Slot<IObjetBase*, const wchar_t*, int, CCtxInfo*, CXError*>(ps, ObjetSousElementSlot::GetSousElement, L"a", 1,
                                                                                   nullptr, nullptr);
    // Asking for the same element by another route answers the same object while it is alive. It
    // comes with a further reference, so pA and pA2 are both released at the end.
    EXPECT_EQ(pA2, pA);
    IObjetAttribut* pat = dynamic_cast<CXMLNoeudMosa*>(pA)->GetAttributParNom();
    IObjetBase* pX = Slot<IObjetBase*, const wchar_t*, int, CCtxInfo*, CXError*>(pat, ObjetAttributSlot::GetAttribut, L"x", 1,
                                                                                  nullptr, nullptr);
    // The attribute interface.
    IAttributXML* piX = dynamic_cast<CXMLAttributMosa*>(pX);
    EXPECT_EQ(Slot<int>(piX, AttributXMLSlot::dwGetVersion), 3);
    EXPECT_STREQ(Slot<const char*>(piX, AttributXMLSlot::pszGetNom), "x");
    EXPECT_STREQ(Slot<const char*>(piX, AttributXMLSlot::pszGetValeur), "1");
    Slot<void, const char*>(piX, AttributXMLSlot::SetValeurA, "2");
    EXPECT_STREQ(Slot<const char*>(piX, AttributXMLSlot::pszGetValeur), "2");
    // The wide text is stored as UTF-8, so the narrow getter answers the two bytes C3 A9 for one
    // letter.
    Slot<void, const wchar_t*>(piX, AttributXMLSlot::SetValeurW, L"é");
    EXPECT_STREQ(Slot<const char*>(piX, AttributXMLSlot::pszGetValeur), "\xC3\xA9");
    // An attribute without a namespace still answers an object, whose URI is null. Callers
    // therefore test the URI rather than the pointer, and release the object in either case.
    INamespaceXML* piNs = Slot<INamespaceXML*>(piX, AttributXMLSlot::piGetNamespace);
    ASSERT_NE(piNs, nullptr);
    EXPECT_EQ(piNs->pszGetURI(), nullptr);
    piNs->ReleaseRef();
    // AddRef answers the new count: the reference held by pX plus this one makes 2. The ReleaseRef
    // that follows restores the balance, or the attribute object would outlive the test.
    EXPECT_EQ(Slot<int>(piX, AttributXMLSlot::AddRef), 2);
    Slot<int>(piX, AttributXMLSlot::ReleaseRef);
    // piX is a cast of pX without a reference of its own, so only pX is released.
    for (IInterfaceObjetBase* q : std::initializer_list<IInterfaceObjetBase*>{pX, pat, pA2, ps, pm, pB, pA, pi}) q->vRelease();
}

}  // namespace
