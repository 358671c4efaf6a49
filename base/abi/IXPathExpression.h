// A compiled XPath expression with the result of its last evaluation, as the
// XML manager hands it to other modules. The slot order is shared with
// every module that calls it: never reorder, insert or remove an operation.
#pragma once

class CAny;
class CXError;
class IDocumentXML;
class INoeudXML;
class IAttributXML;

class IXPathExpression {
public:
    virtual int dwGetVersion() = 0;  // 1
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // Evaluates on the document (no context node); false on failure, with
    // the error set when there is one to report.
    virtual bool vbExecuteRequeteXPath(IDocumentXML* piDocument, CXError* pclErreur) = 0;
    // Whether the last result is a boolean, a number or a text.
    virtual bool vbEstScalaire() = 0;
    // The scalar result into the value; false (value untouched) otherwise.
    virtual bool vbGetScalaire(CAny* pclValeur) = 0;
    // Elements, texts and CDATA sections of a node-set result.
    virtual unsigned vnGetNombreNoeud() = 0;
    // One more reference for the caller; null out of range.
    virtual INoeudXML* vpiGetNoeud(unsigned nIndice) = 0;
    virtual unsigned vnGetNombreAttribut() = 0;
    virtual IAttributXML* vpiGetAttribut(unsigned nIndice) = 0;

protected:
    ~IXPathExpression() = default;
};

namespace XPathExpressionSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, vbExecuteRequeteXPath = 3, vbEstScalaire = 4, vbGetScalaire = 5,
    vnGetNombreNoeud = 6, vpiGetNoeud = 7, vnGetNombreAttribut = 8, vpiGetAttribut = 9
};
}
