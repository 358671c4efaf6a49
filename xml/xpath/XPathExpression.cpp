#include "xml/xpath/XPathExpression.h"

#include <cstdint>
#include <string>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/xpath/XPathErreurs.h"
#include "xml/xpath/XPathExtended.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// The structured handler of our contexts: the context records the error
// (lastError); nothing is printed.
void IgnoreErreurXPath(void*, xmlErrorPtr) {}

std::wstring sLarge(const char* psz) {
    if (psz == nullptr) return {};
    const int n = UTF8_nDecodedLength(psz, -1);
    if (n <= 0) return {};
    std::wstring s(static_cast<size_t>(n), L'\0');
    const int nEcrits = UTF8_nDecode(psz, -1, s.data(), n);
    s.resize(nEcrits > 0 ? static_cast<size_t>(nEcrits) : 0);
    while (!s.empty() && s.back() == L'\0') s.pop_back();
    return s;
}

bool bEstNoeud(xmlNodePtr p) {
    return p && (p->type == XML_ELEMENT_NODE || p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE);
}

}  // namespace

const wchar_t* CXPathExpression::s_pszGetErreur(int nCode) {
    static const wchar_t* const s_apsz[] = {
        L"Ok", L"Number encoding", L"Unfinished literal", L"Start of literal", L"Expected $ for variable reference",
        L"Undefined variable", L"Invalid predicate", L"Invalid expression", L"Missing closing curly brace",
        L"Unregistered function", L"Invalid operand", L"Invalid type", L"Invalid number of arguments",
        L"Invalid context size", L"Invalid context position", L"Memory allocation error", L"Syntax error",
        L"Resource error", L"Sub resource error", L"Undefined namespace prefix", L"Encoding error",
        L"Char out of XML range", L"Invalid or incomplete context", L"Stack usage errror", L"Forbidden variable",
    };
    if (nCode < 1200 || nCode > 1224) return L"?? Unknown error ??";
    return s_apsz[nCode - 1200];
}

CXPathExpression::CXPathExpression(xmlXPathCompExprPtr pxmlCompile) : CKVUnknown(1), m_pxmlCompile(pxmlCompile) {}

CXPathExpression::~CXPathExpression() {
    __FreeResultat();
    __FreeAll();
}

CXPathExpression* CXPathExpression::s_pclFactory(const char* pszExpression, CXError* pclErreur) {
    if (pszExpression == nullptr || *pszExpression == 0) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_XPATH_VIDE);
        return nullptr;
    }
    xmlXPathContextPtr pxmlContexte = pxmlCreeContexteXPath(nullptr);
    if (pxmlContexte == nullptr) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_XPATH_COMPILATION, s_pszGetErreur(1215));
        return nullptr;
    }
    pxmlContexte->error = IgnoreErreurXPath;
    xmlXPathCompExprPtr pxmlCompile = xmlXPathCtxtCompile(pxmlContexte, BAD_CAST pszExpression);
    const int nCode = pxmlContexte->lastError.code;
    xmlXPathFreeContext(pxmlContexte);
    if (pxmlCompile == nullptr) {
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_XPATH_COMPILATION,
                                    s_pszGetErreur(nCode != 0 ? nCode : 1207));
        return nullptr;
    }
    return new CXPathExpression(pxmlCompile);
}

void CXPathExpression::__FreeResultat() {
    if (m_pxmlResultat) xmlXPathFreeObject(m_pxmlResultat);
    m_pxmlResultat = nullptr;
    if (m_pxmlContexte) xmlXPathFreeContext(m_pxmlContexte);
    m_pxmlContexte = nullptr;
    if (m_pclDocument) m_pclDocument->vRelease();
    m_pclDocument = nullptr;
}

void CXPathExpression::__FreeAll() {
    if (m_pxmlCompile) xmlXPathFreeCompExpr(m_pxmlCompile);
    m_pxmlCompile = nullptr;
}

bool CXPathExpression::__bEvalue(xmlDocPtr pxmlDoc, xmlNodePtr pxmlNoeud, CXError* pclErreur) {
    m_pxmlContexte = pxmlCreeContexteXPath(pxmlDoc);
    if (m_pxmlContexte != nullptr) {
        m_pxmlContexte->error = IgnoreErreurXPath;
        if (pxmlNoeud) m_pxmlContexte->node = pxmlNoeud;
        m_pxmlResultat = m_pxmlCompile ? xmlXPathCompiledEval(m_pxmlCompile, m_pxmlContexte) : nullptr;
    }
    if (m_pxmlResultat != nullptr) return true;
    // With a structured handler libxml2 records the code but no message:
    // the code's text is libxml2's message for it.
    std::wstring s;
    if (m_pxmlContexte == nullptr)
        s = s_pszGetErreur(1215);
    else if (m_pxmlContexte->lastError.message)
        s = sLarge(m_pxmlContexte->lastError.message);
    else
        s = s_pszGetErreur(m_pxmlContexte->lastError.code);
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r')) s.pop_back();
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_XPATH_EVALUATION, s.c_str());
    __FreeResultat();
    return false;
}

bool CXPathExpression::vbExecuteRequeteXPath(IDocumentXML* piDocument, CXError* pclErreur) {
    __FreeResultat();
    if (piDocument == nullptr) return false;
    m_pclDocument = static_cast<CXMLDocumentMosa*>(piDocument);
    m_pclDocument->vAddRef();
    xmlDocPtr pxmlDoc = m_pclDocument->pstGetDoc();
    if (pxmlDoc == nullptr) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_DOCUMENT_IMPOSSIBLE);
        return false;
    }
    return __bEvalue(pxmlDoc, nullptr, pclErreur);
}

bool CXPathExpression::bExecuteRequeteXPath(INoeudXML* piNoeud, CXError* pclErreur) {
    __FreeResultat();
    if (piNoeud == nullptr) return false;
    xmlNodePtr pxmlNoeud = static_cast<CXMLNoeudMosa*>(piNoeud)->pstGetNoeud();
    if (pxmlNoeud == nullptr || pxmlNoeud->doc == nullptr) return false;
    m_pclDocument = CXMLDocumentMosa::s_piGetInterface(pxmlNoeud->doc);
    if (m_pclDocument == nullptr) return false;
    return __bEvalue(pxmlNoeud->doc, pxmlNoeud, pclErreur);
}

bool CXPathExpression::vbEstScalaire() {
    if (!__bExecutionFaite()) return false;
    const int n = m_pxmlResultat->type;
    return n == XPATH_BOOLEAN || n == XPATH_NUMBER || n == XPATH_STRING;
}

bool CXPathExpression::vbGetScalaire(CAny* pclValeur) {
    if (!__bExecutionFaite() || pclValeur == nullptr) return false;
    switch (m_pxmlResultat->type) {
    case XPATH_BOOLEAN: {
        pclValeur->__SetType(1);
        const int32_t b = m_pxmlResultat->boolval ? 1 : 0;
        pclValeur->SetValue(&b);
        break;
    }
    case XPATH_NUMBER: {
        pclValeur->__SetType(12);
        const double d = m_pxmlResultat->floatval;
        pclValeur->SetValue(&d);
        break;
    }
    case XPATH_STRING: {
        pclValeur->__SetType(16);
        const std::wstring s = sLarge(reinterpret_cast<const char*>(m_pxmlResultat->stringval));
        pclValeur->SetValueFromUNICODE(s.c_str());
        break;
    }
    default:
        return false;
    }
    pclValeur->EffaceFlags();
    return true;
}

xmlNodePtr CXPathExpression::__pxmlGetIeme(unsigned nIndice, bool bAttributs) {
    if (!__bExecutionFaite() || m_pxmlResultat->type != XPATH_NODESET || !m_pxmlResultat->nodesetval) return nullptr;
    const xmlNodeSetPtr pxmlEnsemble = m_pxmlResultat->nodesetval;
    unsigned n = 0;
    for (int i = 0; i < pxmlEnsemble->nodeNr; ++i) {
        xmlNodePtr p = pxmlEnsemble->nodeTab[i];
        const bool bPasse = bAttributs ? p && p->type == XML_ATTRIBUTE_NODE : bEstNoeud(p);
        if (bPasse && n++ == nIndice) return p;
    }
    return nullptr;
}

unsigned CXPathExpression::__nCompte(bool bAttributs) {
    if (!__bExecutionFaite() || m_pxmlResultat->type != XPATH_NODESET || !m_pxmlResultat->nodesetval) return 0;
    const xmlNodeSetPtr pxmlEnsemble = m_pxmlResultat->nodesetval;
    unsigned n = 0;
    for (int i = 0; i < pxmlEnsemble->nodeNr; ++i) {
        xmlNodePtr p = pxmlEnsemble->nodeTab[i];
        if (bAttributs ? p && p->type == XML_ATTRIBUTE_NODE : bEstNoeud(p)) ++n;
    }
    return n;
}

unsigned CXPathExpression::vnGetNombreNoeud() { return __nCompte(false); }
unsigned CXPathExpression::vnGetNombreAttribut() { return __nCompte(true); }

CXMLNoeudMosa* CXPathExpression::__pclObjetNoeud(xmlNodePtr pxmlNoeud) {
    // Through the parent's object when it has one, so that the node keeps
    // its parent alive; otherwise through the document's object (which
    // keeps the tree alive).
    xmlNodePtr pxmlParent = pxmlNoeud->parent;
    if (bEstNoeud(pxmlParent)) {
        if (CXMLNoeudMosa* pclParent = CXMLNoeudMosa::s_pclGetObjet(pxmlParent)) {
            pclParent->vAddRef();
            CXMLNoeudMosa* pcl = CXMLNoeudMosa::s_piGetInterface(pclParent, pxmlNoeud, 0);
            pclParent->vRelease();
            return pcl;
        }
    }
    return CXMLNoeudMosa::s_piGetInterface(m_pclDocument, pxmlNoeud);
}

CXMLAttributMosa* CXPathExpression::__pclObjetAttribut(xmlAttrPtr pxmlAttribut) {
    xmlNodePtr pxmlElement = pxmlAttribut->parent;
    CXMLNoeudMosa* pclElement = pxmlElement ? __pclObjetNoeud(pxmlElement) : nullptr;
    CXMLAttributMosa* pcl = CXMLAttributMosa::s_piGetInterface(pclElement, pxmlAttribut);
    if (pclElement) pclElement->vRelease();
    return pcl;
}

CXMLNoeudMosa* CXPathExpression::pclGetNoeud(unsigned nIndice) {
    xmlNodePtr p = __pxmlGetIeme(nIndice, false);
    return p ? __pclObjetNoeud(p) : nullptr;
}

INoeudXML* CXPathExpression::vpiGetNoeud(unsigned nIndice) {
    CXMLNoeudMosa* pcl = pclGetNoeud(nIndice);
    return pcl ? static_cast<INoeudXML*>(pcl) : nullptr;
}

IAttributXML* CXPathExpression::vpiGetAttribut(unsigned nIndice) {
    xmlNodePtr p = __pxmlGetIeme(nIndice, true);
    return p ? static_cast<IAttributXML*>(__pclObjetAttribut(reinterpret_cast<xmlAttrPtr>(p))) : nullptr;
}

// The cursor is a position in the result's node table: each call moves it
// just past the node it returns, so a walk is linear.
xmlNodePtr CXPathExpression::__pxmlSuivant(int& nCurseur, bool bAttributs) {
    if (nCurseur < 0 || !__bExecutionFaite() || m_pxmlResultat->type != XPATH_NODESET || !m_pxmlResultat->nodesetval)
        return nullptr;
    const xmlNodeSetPtr pxmlEnsemble = m_pxmlResultat->nodesetval;
    for (int i = nCurseur; i < pxmlEnsemble->nodeNr; ++i) {
        xmlNodePtr p = pxmlEnsemble->nodeTab[i];
        if (bAttributs ? p && p->type == XML_ATTRIBUTE_NODE : bEstNoeud(p)) {
            nCurseur = i + 1;
            return p;
        }
    }
    nCurseur = pxmlEnsemble->nodeNr;
    return nullptr;
}

CXMLNoeudMosa* CXPathExpression::pclEnumNoeud(int& nCurseur) {
    xmlNodePtr p = __pxmlSuivant(nCurseur, false);
    return p ? __pclObjetNoeud(p) : nullptr;
}

CXMLAttributMosa* CXPathExpression::pclEnumAttribut(int& nCurseur) {
    xmlNodePtr p = __pxmlSuivant(nCurseur, true);
    return p ? __pclObjetAttribut(reinterpret_cast<xmlAttrPtr>(p)) : nullptr;
}
