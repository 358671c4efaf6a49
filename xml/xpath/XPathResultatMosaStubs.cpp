// The language's entries into xpathRésultat (type, constructor, copy, reset,
// Valeur, EstValeur, the Noeud and Attribut arrays) and the method form of
// XMLExecuteXPath on xmlDocument.
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/xpath/XPathExpression.h"
#include "xml/xpath/XPathResultatMosa.h"

namespace {

// Connects the language runtime to XPath results through flat C functions that take untyped object
// pointers, cast them and forward the call. A query is converted to UTF-8, compiled, evaluated and
// then loaded into a new result object; the method entry and direct C++ callers share that path.
// Values go back through the context with a type code, while collections are returned directly as
// interface pointers.
constexpr int kBOOLEEN = 1, kANY = 31;
// An xpathRésultat result: type reference 2 of the module's table.
constexpr int kTYPE_XPATHRESULTAT = 111 | (2 << 16);

CXPathResultatMosa* pclRes(void* p) { return static_cast<CXPathResultatMosa*>(p); }

std::string sUTF8(const wchar_t* psz) {
    // The encoder's count is taken to include the terminating zero, hence n - 1: "//a" gives n = 4
    // and a string of 3 bytes. A null text, or a count of zero or less, gives an empty string.
    if (psz == nullptr) return {};
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return s;
}

}  // namespace

// XMLExecuteXPath(expression) on a document: a new result object, always;
// filled when the expression compiles and evaluates, empty with the error
// set otherwise.
CXPathResultatMosa* pclXMLExecuteXPath(CXMLDocumentMosa* pclDocument, const wchar_t* pszExpression,
                                       CXError* pclErreur) {
    // Created before compilation so that the early return also has an object to give back. The
    // caller owns it and ends it with vRelease.
    auto* pclResultat = new CXPathResultatMosa();
    const std::string sExpression = sUTF8(pszExpression);
    CXPathExpression* pclExpression = CXPathExpression::s_pclFactory(sExpression.c_str(), pclErreur);
    if (pclExpression == nullptr) return pclResultat;
    if (pclExpression->vbExecuteRequeteXPath(pclDocument, pclErreur)) pclResultat->Initialise(pclExpression);
    // Drops the factory's reference whether or not the evaluation succeeded.
    pclExpression->ReleaseRef();
    return pclResultat;
}

extern "C" {

ITypeDescription** KLL_CXPathResultatMosa_T(ITypeDescription* piType) {
    CXPathResultatMosa::ms_piType = piType;
    return &CXPathResultatMosa::ms_piType;
}
IObjetComposante* KLL_CXPathResultatMosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CXPathResultatMosa::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CXPathResultatMosa_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclRes(pObjet)->CopieObjet(pclCtx, pclErreur, pclRes(pSource));
}
void KLL_CXPathResultatMosa_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclRes(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CXPathResultatMosa_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // The context receives the address of a local duplicate, so the object's own value is not
    // exposed to it.
    CAny clCopie;
    pclRes(pObjet)->GetValeur().Duplique(&clCopie);
    if (pclCtx) pclCtx->nRenvoieValeur(&clCopie, kANY);
}
void KLL_CXPathResultatMosa_FS_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // A call without an argument leaves the current value unchanged.
    if (!ppArgs || !ppArgs[0]) return;
    CAny clCopie;
    reinterpret_cast<const CAny*>(ppArgs[0])->Duplique(&clCopie);
    pclRes(pObjet)->SetValeur(clCopie);
}
void KLL_CXPathResultatMosa_G_EstValeur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int b = pclRes(pObjet)->GetEstValeur() ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}
IObjetCollection* KLL_CXPathResultatMosa_A_Noeud(void* pObjet, CCtxInfo*, CXError*) {
    return pclRes(pObjet)->piGetNoeuds();
}
IObjetCollection* KLL_CXPathResultatMosa_A_Attribut(void* pObjet, CCtxInfo*, CXError*) {
    return pclRes(pObjet)->piGetAttributs();
}

// xmlDocument.XMLExecuteXPath(expression): syntax 1 of function 33.
void KLL_CXMLDocumentMosa_M_XMLExecuteXPath_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                               CXError* pclErreur) {
    // A missing argument array, argument or text buffer becomes an empty expression. The factory
    // refuses that with an error, and the caller still gets an empty result object.
    const wchar_t* pszExpression =
        ppArgs && ppArgs[0] ? reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0])->pszGet() : L"";
    CXPathResultatMosa* pcl =
        pclXMLExecuteXPath(static_cast<CXMLDocumentMosa*>(pObjet), pszExpression ? pszExpression : L"", pclErreur);
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    // With no context or VM there is nowhere to return the object, so it is released below instead
    // of leaking.
    if (pclCtx && pclCtx->piGetVM()) {
        pclCtx->nRenvoieValeur(&pi, kTYPE_XPATHRESULTAT);
        return;
    }
    pcl->vRelease();
}

}  // extern "C"
