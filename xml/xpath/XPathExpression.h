// A compiled XPath expression and the result of its last evaluation over a
// document of the module. The XML manager hands it to other modules as
// IXPathExpression; xmlDocument's XPath method fills an xpathRésultat from
// it. Every context it evaluates in carries the module's five functions
// (XPathExtended.h); no namespace or variable is registered, so a prefix in
// the expression gives libxml2's undefined-prefix error.
//
// Objects handed out (nodes, attributes) hold their own references and stay
// valid after the expression is freed, as long as their document lives.
#pragma once
#include <libxml/xpath.h>

#include "base/abi/IXPathExpression.h"
#include "base/platform/KVUnknown.h"

class CXMLNoeudMosa;
class CXMLAttributMosa;
class CXMLDocumentMosa;

class CXPathExpression : public IXPathExpression, public CKVUnknown {
public:
    // A new expression (one reference) compiled from UTF-8 text, or null:
    // 40010 for an empty text, 40108 with the XPath error's text when it does
    // not compile.
    static CXPathExpression* s_pclFactory(const char* pszExpression, CXError* pclErreur);
    // The text of a libxml2 XPath error code (1200 to 1224).
    static const wchar_t* s_pszGetErreur(int nCode);

    // ---- IXPathExpression ----
    int dwGetVersion() override { return 1; }
    int AddRef() override { return static_cast<int>(CKVUnknown::AddRef()); }
    int ReleaseRef() override { return static_cast<int>(dwRelease()); }
    bool vbExecuteRequeteXPath(IDocumentXML* piDocument, CXError* pclErreur) override;
    bool vbEstScalaire() override;
    bool vbGetScalaire(CAny* pclValeur) override;
    unsigned vnGetNombreNoeud() override;
    INoeudXML* vpiGetNoeud(unsigned nIndice) override;
    unsigned vnGetNombreAttribut() override;
    IAttributXML* vpiGetAttribut(unsigned nIndice) override;

    // The index-th element, text or CDATA node (one reference), or null.
    CXMLNoeudMosa* pclGetNoeud(unsigned nIndice);
    // Evaluates with the node as context node, in the node's document;
    // false without error for a node without structure or document.
    bool bExecuteRequeteXPath(INoeudXML* piNoeud, CXError* pclErreur);
    // The next node (attribute) object from the cursor (one reference), the
    // cursor moved past it; null at the end.
    CXMLNoeudMosa* pclEnumNoeud(int& nCurseur);
    CXMLAttributMosa* pclEnumAttribut(int& nCurseur);

protected:
    ~CXPathExpression() override;

private:
    explicit CXPathExpression(xmlXPathCompExprPtr pxmlCompile);
    // Frees the context and the result and releases the document.
    void __FreeResultat();
    void __FreeAll();
    bool __bExecutionFaite() const { return m_pxmlContexte && m_pxmlResultat && m_pclDocument; }
    // Evaluates in a new context on the kept document's tree.
    bool __bEvalue(xmlDocPtr pxmlDoc, xmlNodePtr pxmlNoeud, CXError* pclErreur);
    // The n-th node of the result whose kind passes (nodes or attributes).
    xmlNodePtr __pxmlGetIeme(unsigned nIndice, bool bAttributs);
    unsigned __nCompte(bool bAttributs);
    xmlNodePtr __pxmlSuivant(int& nCurseur, bool bAttributs);
    CXMLNoeudMosa* __pclObjetNoeud(xmlNodePtr pxmlNoeud);
    CXMLAttributMosa* __pclObjetAttribut(xmlAttrPtr pxmlAttribut);

    xmlXPathCompExprPtr m_pxmlCompile;
    xmlXPathContextPtr m_pxmlContexte = nullptr;
    xmlXPathObjectPtr m_pxmlResultat = nullptr;
    CXMLDocumentMosa* m_pclDocument = nullptr;  // one reference
};
