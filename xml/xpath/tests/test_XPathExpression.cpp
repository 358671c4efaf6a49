// XPath expressions over documents of the module, compared with xmllint on
// the same files, and the xpathRésultat object filled from them.
#include <libxml/tree.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/IXPathExpression.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/testing/FixtureXML.h"
#include "xml/xpath/XPathExpression.h"
#include "xml/xpath/XPathResultatMosa.h"

// Checks compiled XPath expressions from three sides: printed results against the xmllint tool,
// error codes and lifetimes through the C++ class, and calls through the raw interface table. A
// last test follows the same results into the language's result object and its copies. The fixture
// loads documents from strings and turns both the module's result and xmllint's output into one
// text format, so that they can be compared as strings. Most objects here are reference counted,
// and tests release what the factory, the getters and the loader hand them.
CXPathResultatMosa* pclXMLExecuteXPath(CXMLDocumentMosa* pclDocument, const wchar_t* pszExpression,
                                       CXError* pclErreur);

namespace {

class XPathExpression : public FixtureXML {
protected:
    // Loads a document from memory; the caller owns it and must call vRelease. A failed load is
    // recorded by EXPECT_TRUE, but the object is still returned.
    CXMLDocumentMosa* Charge(const std::string& s) {
        auto* p = new CXMLDocumentMosa();
        CXErrorModule clErreur;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                     L"memoire", nullptr, &clErreur, 0, nullptr));
        return p;
    }
    // The result as xmllint --xpath prints it: one line per node (comments
    // and processing instructions are neither nodes nor attributes here and
    // are left out of both sides), attributes as ' name="value"', scalars as
    // text.
    static std::string sResultat(CXPathExpression* p) {
        // Scalars return early. Otherwise all nodes are printed first and all attributes after
        // them, so a union of both kinds would not come out in document order; the expressions
        // compared with xmllint each yield one kind.
        std::string s;
        CAny clValeur;
        if (p->vbEstScalaire()) {
            EXPECT_TRUE(p->vbGetScalaire(&clValeur));
            const wchar_t* psz = nullptr;
            // Only the low byte of the type is compared: 1 is read as a boolean, 12 as a real, and
            // everything else as text.
            const int nType = clValeur.wGetType() & 0xFF;
            if (nType == 1) {
                int b = 0;
                clValeur.nGetINT(&b);
                return b ? "true\n" : "false\n";
            }
            if (nType == 12) {
                double d = 0;
                clValeur.nGetREAL(&d);
                char sz[64];
                // %g keeps six significant digits and drops trailing zeros: 1 div 3 becomes
                // 0.333333 and a count of 2 becomes 2, not 2.0.
                snprintf(sz, sizeof sz, "%g\n", d);
                return sz;
            }
            clValeur.nGetPCWSTR(&psz);
            for (const wchar_t* q = psz; q && *q; ++q) s += static_cast<char>(*q);  // ASCII fixtures
            return s + "\n";
        }
        // A node-set must refuse to be read as a scalar, even when it is empty.
        EXPECT_FALSE(p->vbGetScalaire(&clValeur));
        for (unsigned i = 0; i < p->vnGetNombreNoeud(); ++i) {
            CXMLNoeudMosa* pcl = p->pclGetNoeud(i);
            xmlBufferPtr b = xmlBufferCreate();
            // Level 0 and format 0 add no indentation, so the node is written with just the white
            // space it has in the document.
            xmlNodeDump(b, pcl->pstGetNoeud()->doc, pcl->pstGetNoeud(), 0, 0);
            s += reinterpret_cast<const char*>(xmlBufferContent(b));
            s += "\n";
            xmlBufferFree(b);
            pcl->vRelease();
        }
        // The index equal to the count is the first one out of range and must give null, not the
        // last node again.
        EXPECT_EQ(p->vpiGetNoeud(p->vnGetNombreNoeud()), nullptr);
        for (unsigned i = 0; i < p->vnGetNombreAttribut(); ++i) {
            IAttributXML* pi = p->vpiGetAttribut(i);
            s += " " + std::string(pi->pszGetNom()) + "=\"" + pi->pszGetValeur() + "\"\n";
            pi->ReleaseRef();
        }
        EXPECT_EQ(p->vpiGetAttribut(p->vnGetNombreAttribut()), nullptr);
        return s;
    }
    std::string sXmllint(const std::string& sXML, const std::string& sExpression) {
        // The expression is placed between single quotes on a shell command line, so it must not
        // contain a single quote itself. Literals in the compared expressions use double quotes
        // for that reason.
        const std::string sFichier = Chemin("xpath.xml");
        Ecrit(sFichier, sXML);
        std::string sSortie;
        FILE* pf = popen((std::string(KV_XMLLINT) + " --nonet --xpath '" + sExpression + "' " + sFichier + " 2>/dev/null").c_str(), "r");
        if (!pf) return "<refused>";
        char buf[4096];
        size_t nLu;
        while ((nLu = fread(buf, 1, sizeof buf, pf)) > 0) sSortie.append(buf, nLu);
        // A nonzero exit status replaces the whole output by a marker, which the comparison then
        // treats as an empty result.
        if (pclose(pf) != 0) return "<refused>";
        std::string s;
        size_t nDebut = 0;
        // Splits the output into lines and ends each kept one with a newline, as sResultat does. A
        // last line without a newline is still taken: for "a\nb" the second search fails, nFin
        // becomes 3, nDebut becomes 4 and the loop stops with "a\nb\n".
        while (nDebut < sSortie.size()) {
            size_t nFin = sSortie.find('\n', nDebut);
            if (nFin == std::string::npos) nFin = sSortie.size();
            const std::string sLigne = sSortie.substr(nDebut, nFin - nDebut);
            // rfind with position 0 tests only the start of the line. A comment inside an element,
            // as in <a id="2">x<!--c--><b/></a>, stays in the text, and the module's dump of that
            // element has it too.
            if (sLigne.rfind("<!--", 0) != 0 && sLigne.rfind("<?", 0) != 0) s += sLigne + "\n";
            nDebut = nFin + 1;
        }
        return s;
    }
};

TEST_F(XPathExpression, CommeXmllint) {
    const std::vector<std::string> aDocuments = {
        "<r id=\"1\"><a id=\"2\">x<!--c--><b/></a><a id=\"3\"><![CDATA[cd]]></a><?pi z?></r>",
        "<cmd><l q=\"2\" p=\"1.5\">un</l><l q=\"4\" p=\"2\">deux</l><l q=\"1\">trois</l>t</cmd>",
    };
    // The list covers node, attribute, boolean, number and string results, and every expression
    // runs on both documents. On the second one sum(//@q) * 2 is (2 + 4 + 1) * 2 = 14; on the
    // first, which has no q, it is 0.
    const char* const apszExpressions[] = {
        "//a", "//@id", "/r/a/node()", "/r/node()", "count(//a)", "sum(//@id)", "1 div 3", "string(//a)",
        "//a = \"x\"", "//l[@q > 1]/@p", "//l[last()]", "/cmd/text()", "sum(//@q) * 2", "//l[2]/text()",
        "concat(//l[1], \"-\", //l[3])", "not(//l)", "//*[@q or @id]", "//l/@*", "/*",
    };
    for (const std::string& sXML : aDocuments) {
        CXMLDocumentMosa* pclDoc = Charge(sXML);
        for (const char* psz : apszExpressions) {
            CXErrorModule clErreur;
            // Compiled again for each document, so no result can carry over from the previous one.
            CXPathExpression* p = CXPathExpression::s_pclFactory(psz, &clErreur);
            ASSERT_NE(p, nullptr) << psz;
            ASSERT_TRUE(p->vbExecuteRequeteXPath(pclDoc, &clErreur)) << psz;
            const std::string sPeer = sXmllint(sXML, psz);
            // xmllint prints nothing on stdout for an empty node-set.
            EXPECT_EQ(sResultat(p), sPeer == "<refused>" ? "" : sPeer) << psz << " on " << sXML;
            p->ReleaseRef();
        }
        pclDoc->vRelease();
    }
}

// Comments, processing instructions and the document node are skipped;
// indexes count elements, texts and CDATA sections only.
TEST_F(XPathExpression, NoeudsEtAttributsSeulement) {
    CXMLDocumentMosa* pclDoc = Charge("<r><e id='a'/><e id='b'>t<!--c--><![CDATA[d]]></e><e id='c'/></r>");
    CXErrorModule clErreur;
    CXPathExpression* p = CXPathExpression::s_pclFactory("//@id", &clErreur);
    ASSERT_TRUE(p->vbExecuteRequeteXPath(pclDoc, &clErreur));
    // Attributes and nodes are counted apart: three id attributes give 3 and 0, and the valid
    // attribute indexes are 0 to 2.
    EXPECT_EQ(p->vnGetNombreAttribut(), 3u);
    EXPECT_EQ(p->vnGetNombreNoeud(), 0u);
    EXPECT_EQ(p->vpiGetAttribut(3), nullptr);
    EXPECT_FALSE(p->vbEstScalaire());
    CXPathExpression* pRacine = CXPathExpression::s_pclFactory("/", &clErreur);
    ASSERT_TRUE(pRacine->vbExecuteRequeteXPath(pclDoc, &clErreur));
    EXPECT_EQ(pRacine->vnGetNombreNoeud() + pRacine->vnGetNombreAttribut(), 0u);  // the document node
    pRacine->ReleaseRef();
    // Mixed content from a node as context.
    CXPathExpression* pEnfants = CXPathExpression::s_pclFactory("node()", &clErreur);
    // Node index 0 is already out of range here, although the expression holds three attributes.
    CXMLNoeudMosa* pclE = p->pclGetNoeud(0);
    EXPECT_EQ(pclE, nullptr);
    // Attribute 1 is id='b', so its parent is the second e element, the one with mixed content.
    IAttributXML* piB = p->vpiGetAttribut(1);
    auto* pclB = static_cast<CXMLNoeudMosa*>(static_cast<CXMLAttributMosa*>(piB)->piGetParent());
    // This entry takes a node as context, so the relative node() selects the children of that
    // element. They are a text, a comment and a CDATA section; the comment takes no index, which
    // puts the CDATA section at 1.
    ASSERT_TRUE(pEnfants->bExecuteRequeteXPath(pclB, &clErreur));
    EXPECT_EQ(pEnfants->vnGetNombreNoeud(), 2u);  // the text and the CDATA section
    CXMLNoeudMosa* pclCData = pEnfants->pclGetNoeud(1);
    EXPECT_EQ(pclCData->pstGetNoeud()->type, XML_CDATA_SECTION_NODE);
    pclCData->vRelease();
    piB->ReleaseRef();
    // The expression freed first: the objects handed out stay valid.
    CXMLNoeudMosa* pclTexte = pEnfants->pclGetNoeud(0);
    pEnfants->ReleaseRef();
    p->ReleaseRef();
    EXPECT_EQ(pclTexte->pstGetNoeud()->type, XML_TEXT_NODE);
    // The text node is still read after this release, so the node object has to keep the libxml2
    // tree alive by itself, without the document object or the expression.
    pclDoc->vRelease();
    EXPECT_STREQ(reinterpret_cast<const char*>(pclTexte->pstGetNoeud()->content), "t");
    pclTexte->vRelease();
}

TEST_F(XPathExpression, Erreurs) {
    // An empty expression has its own code, 40010, shared with the null pointer below, while text
    // that does not compile gives 40108. The message is checked only in rows that give a fragment
    // of it.
    struct {
        const char* pszExpression;
        unsigned nCode;
        const wchar_t* pszTexte;  // in the message, when given
    } const aCas[] = {
        {"", 40010, nullptr},
        {"//a[", 40108, nullptr},
        {"1 +", 40108, nullptr},
        {"\"abc", 40108, L"Unfinished literal"},
    };
    for (const auto& c : aCas) {
        // A new error object for each row, so a code left by the row before cannot satisfy the
        // check.
        CXErrorModule clErreur;
        EXPECT_EQ(CXPathExpression::s_pclFactory(c.pszExpression, &clErreur), nullptr) << c.pszExpression;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nCode) << c.pszExpression;
        if (c.pszTexte) {
            ASSERT_NE(clErreur.pszGetUserMessage(), nullptr);
            EXPECT_NE(std::wstring(clErreur.pszGetUserMessage()).find(c.pszTexte), std::wstring::npos);
        }
    }
    CXErrorModule clErreur;
    EXPECT_EQ(CXPathExpression::s_pclFactory(nullptr, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40010u);

    // An undefined prefix: caught at compilation or at evaluation, with
    // libxml2's text either way.
    CXMLDocumentMosa* pclDoc = Charge("<r><a>1</a></r>");
    // Cleared first, because the null expression above left 40010 in it.
    clErreur.RAZ();
    CXPathExpression* p = CXPathExpression::s_pclFactory("//p:a", &clErreur);
    if (p) {
        EXPECT_FALSE(p->vbExecuteRequeteXPath(pclDoc, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 40109u);
    } else {
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 40108u);
    }
    ASSERT_NE(clErreur.pszGetUserMessage(), nullptr);
    EXPECT_NE(std::wstring(clErreur.pszGetUserMessage()).find(L"namespace prefix"), std::wstring::npos)
        << clErreur.pszGetUserMessage();
    if (p) p->ReleaseRef();

    // A failed evaluation after a good one leaves no result.
    p = CXPathExpression::s_pclFactory("count(//a) + number(inconnue())", &clErreur);
    // An unknown function does not stop compilation. It fails only when the expression is
    // evaluated, hence 40109 below and not 40108.
    ASSERT_NE(p, nullptr);
    CXPathExpression* pBon = CXPathExpression::s_pclFactory("//a", &clErreur);
    ASSERT_TRUE(pBon->vbExecuteRequeteXPath(pclDoc, &clErreur));
    EXPECT_EQ(pBon->vnGetNombreNoeud(), 1u);
    clErreur.RAZ();
    EXPECT_FALSE(p->vbExecuteRequeteXPath(pclDoc, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40109u);
    CAny clValeur;
    EXPECT_FALSE(p->vbGetScalaire(&clValeur));
    EXPECT_EQ(p->vnGetNombreNoeud(), 0u);
    // A null document and a null context node are both reported as a failure by the return value.
    EXPECT_FALSE(p->vbExecuteRequeteXPath(nullptr, &clErreur));
    EXPECT_FALSE(pBon->bExecuteRequeteXPath(nullptr, &clErreur));
    // pBon held one node before the call with a null context, so a failed run must clear the old
    // result and not leave it readable.
    EXPECT_EQ(pBon->vnGetNombreNoeud(), 0u);  // the previous result is gone
    // A document without tree.
    auto* pclVide = new CXMLDocumentMosa();
    clErreur.RAZ();
    EXPECT_FALSE(pBon->vbExecuteRequeteXPath(pclVide, &clErreur));
    // A document object that never loaded anything is told apart from a bad expression by its own
    // code.
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40024u);
    pBon->ReleaseRef();
    p->ReleaseRef();
    pclVide->vRelease();
    pclDoc->vRelease();

    EXPECT_STREQ(CXPathExpression::s_pszGetErreur(1219), L"Undefined namespace prefix");
    // The text is compared exactly, with the three r's of "errror"; changing the spelling here
    // would make the test fail.
    EXPECT_STREQ(CXPathExpression::s_pszGetErreur(1223), L"Stack usage errror");
    // A code without a text of its own gets the fallback text instead of null.
    EXPECT_STREQ(CXPathExpression::s_pszGetErreur(1225), L"?? Unknown error ??");
}

// Another module calls the expression through the raw slots of
// IXPathExpression.
TEST_F(XPathExpression, SlotsDeLInterface) {
    CXMLDocumentMosa* pclDoc = Charge("<r><a k='1'/><a k='2'/></r>");
    CXErrorModule clErreur;
    // The union selects two a elements and their two k attributes. Each kind has its own index
    // starting at 0.
    IXPathExpression* pi = CXPathExpression::s_pclFactory("//a/@k | //a", &clErreur);
    // Reads the function table pointer from the start of the object, so the test depends on the
    // platform's C++ object layout and on the object being passed as the first argument.
    void** pTable = *reinterpret_cast<void***>(pi);
    // The function type is built from the types of the arguments as written, with no conversion to
    // the real parameter types. Callers must therefore pass exact types, such as 1u for an
    // unsigned index. The result comes back as uintptr_t, wide enough for a pointer, and is
    // narrowed at the call.
    auto Appel = [&](int nSlot, auto... args) {
        using F = uintptr_t (*)(IXPathExpression*, decltype(args)...);
        return reinterpret_cast<F>(pTable[nSlot])(pi, args...);
    };
    // A boolean result sets only the low byte of the result register: the
    // boolean operations are called with their own result type.
    auto AppelBool = [&](int nSlot, auto... args) {
        using F = bool (*)(IXPathExpression*, decltype(args)...);
        return reinterpret_cast<F>(pTable[nSlot])(pi, args...);
    };
    EXPECT_EQ(static_cast<int>(Appel(XPathExpressionSlot::dwGetVersion)), 1);
    // Both operations return the new count: the factory's single reference goes to 2 and back to
    // 1.
    EXPECT_EQ(static_cast<int>(Appel(XPathExpressionSlot::AddRef)), 2);
    EXPECT_EQ(static_cast<int>(Appel(XPathExpressionSlot::ReleaseRef)), 1);
    // The casts convert to the interface's parameter types first. Passing the class pointers
    // themselves would deduce another function type and skip any base pointer adjustment.
    EXPECT_TRUE(AppelBool(XPathExpressionSlot::vbExecuteRequeteXPath, static_cast<IDocumentXML*>(pclDoc),
                          static_cast<CXError*>(&clErreur)));
    EXPECT_FALSE(AppelBool(XPathExpressionSlot::vbEstScalaire));
    CAny clValeur;
    EXPECT_FALSE(AppelBool(XPathExpressionSlot::vbGetScalaire, &clValeur));
    EXPECT_EQ(static_cast<unsigned>(Appel(XPathExpressionSlot::vnGetNombreNoeud)), 2u);
    EXPECT_EQ(static_cast<unsigned>(Appel(XPathExpressionSlot::vnGetNombreAttribut)), 2u);
    auto* piNoeud = reinterpret_cast<INoeudXML*>(Appel(XPathExpressionSlot::vpiGetNoeud, 1u));
    ASSERT_NE(piNoeud, nullptr);
    EXPECT_STREQ(piNoeud->pszGetValeurAttribut("k"), "2");
    piNoeud->ReleaseRef();
    auto* piAttr = reinterpret_cast<IAttributXML*>(Appel(XPathExpressionSlot::vpiGetAttribut, 0u));
    ASSERT_NE(piAttr, nullptr);
    EXPECT_STREQ(piAttr->pszGetValeur(), "1");
    piAttr->ReleaseRef();
    // Gives up the last reference, so neither pi nor pTable may be used after this call.
    Appel(XPathExpressionSlot::ReleaseRef);
    pclDoc->vRelease();
}

TEST_F(XPathExpression, ResultatLangage) {
    CXMLDocumentMosa* pclDoc = Charge("<r><a id='1'>x</a><a id='2'>y</a></r>");
    CXErrorModule clErreur;
    CXPathResultatMosa* pclBool = pclXMLExecuteXPath(pclDoc, L"count(//a) = 2", &clErreur);
    EXPECT_TRUE(pclBool->GetEstValeur());
    // The comparison makes the result a boolean: two a elements give 2 = 2, a true value of type
    // 1, with no nodes stored.
    EXPECT_EQ(pclBool->GetValeur().wGetType(), 1);
    EXPECT_EQ(pclBool->clGetNoeuds().nTaille(), 0u);

    CXPathResultatMosa* pclNoeuds = pclXMLExecuteXPath(pclDoc, L"//a | //@id", &clErreur);
    EXPECT_FALSE(pclNoeuds->GetEstValeur());
    ASSERT_EQ(pclNoeuds->clGetNoeuds().nTaille(), 2u);
    ASSERT_EQ(pclNoeuds->clGetAttributs().nTaille(), 2u);
    // The collection is obtained with a reference of its own, and it is kept past the reset below
    // on purpose.
    IObjetCollection* piNoeuds = pclNoeuds->piGetNoeuds();
    EXPECT_EQ(piNoeuds->vnGetNbElementCollection(nullptr, nullptr), 2);
    EXPECT_EQ(piNoeuds->vpiGetElementCollection(2, nullptr, nullptr), nullptr);
    IObjetBase* piPremier = piNoeuds->vpiGetElementCollection(0, nullptr, nullptr);
    ASSERT_NE(piPremier, nullptr);
    piPremier->vRelease();

    // A copy holds new node and attribute objects over copies.
    auto* pclCopie = new CXPathResultatMosa();
    // The copy is made without a language context, so CopieObjet has to work with a null one.
    pclCopie->CopieObjet(nullptr, &clErreur, pclNoeuds);
    ASSERT_EQ(pclCopie->clGetNoeuds().nTaille(), 2u);
    ASSERT_EQ(pclCopie->clGetAttributs().nTaille(), 2u);
    // Three levels are compared: the wrapper objects differ, the libxml2 nodes under them differ,
    // and the texts are the same.
    EXPECT_NE(pclCopie->clGetNoeuds().pclGet(0), pclNoeuds->clGetNoeuds().pclGet(0));
    EXPECT_NE(pclCopie->clGetAttributs().pclGet(1), pclNoeuds->clGetAttributs().pclGet(1));
    EXPECT_NE(pclCopie->clGetNoeuds().pclGet(1)->pstGetNoeud(), pclNoeuds->clGetNoeuds().pclGet(1)->pstGetNoeud());
    EXPECT_STREQ(pclCopie->clGetNoeuds().pclGet(1)->GetTexte(&clErreur).pszGet(), L"y");
    EXPECT_STREQ(pclCopie->clGetAttributs().pclGet(1)->GetValeur(&clErreur).pszGet(), L"2");

    // A scalar copied; the reset empties everything.
    pclCopie->CopieObjet(nullptr, &clErreur, pclBool);
    EXPECT_TRUE(pclCopie->GetEstValeur());
    EXPECT_EQ(pclCopie->clGetNoeuds().nTaille(), 0u);
    pclNoeuds->_RAZ();
    // The collection was fetched before the reset and now reports 0 elements, so it follows the
    // object's array and is not a snapshot of it.
    EXPECT_EQ(piNoeuds->vnGetNbElementCollection(nullptr, nullptr), 0);
    piNoeuds->vRelease();

    // A failed query gives an empty object with the error.
    clErreur.RAZ();
    CXPathResultatMosa* pclVide = pclXMLExecuteXPath(pclDoc, L"//a[", &clErreur);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40108u);
    EXPECT_FALSE(pclVide->GetEstValeur());
    // Every result, the empty one included, carries one reference that the test must release.
    for (CXPathResultatMosa* p : {pclBool, pclNoeuds, pclCopie, pclVide}) p->vRelease();
    pclDoc->vRelease();
}

}  // namespace
