// The language's entries into xmlAttribut and xmlNamespace (type,
// constructor, copy, reset, properties) and the two arrays of xmlDocument
// (NoeudRacine, NoeudParNom). Object values are handed over as pointers to
// their IObjetComposante, which goes with its reference to the receiver.
#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/detail/ArgumentsStubs.h"

namespace {

using kvxmlstubs::pclNsArgument;
using kvxmlstubs::pszTexte;
using kvxmlstubs::RenvoieNamespace;
using kvxmlstubs::kBOOLEEN;
using kvxmlstubs::kTEXTE;

// A static_cast from void* moves no address, and the class has two bases: the pointer must be the
// one vpGetObjetC returns, not that of an interface subobject.
CXMLAttributMosa* pclAttr(void* p) { return static_cast<CXMLAttributMosa*>(p); }
CXMLNameSpaceMosa* pclNs(void* p) { return static_cast<CXMLNameSpaceMosa*>(p); }

}  // namespace

extern "C" {

// ---- xmlAttribut ----
ITypeDescription** KLL_CXMLAttributMosa_T(ITypeDescription* piType) {
    // The type description is kept in a static slot that vpiGetTypeReel reads on every call, so a
    // later write through the returned address shows in existing objects too.
    CXMLAttributMosa::ms_piType = piType;
    return &CXMLAttributMosa::ms_piType;
}
IObjetComposante* KLL_CXMLAttributMosa_C_0(unsigned char**, CCtxInfo*, CXError*) {
    // The new object stands for no attribute and is in state 0, so Vide is true until a property
    // gives it one.
    return CXMLAttributMosa::s_pclCreeObjet()->pGetIObjetComposante();
}
void KLL_CXMLAttributMosa_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    // The target exists already and is overwritten. An attribute that belongs to an element is
    // changed in place, so the element sees the copy.
    pclAttr(pObjet)->CopieObjet(pclAttr(pSource));
}
void KLL_CXMLAttributMosa_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclAttr(pObjet)->RAZ(); }
void KLL_CXMLAttributMosa_G_Nom(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    // GetNom answers with a reference to a buffer that its next call may rewrite; the local copy
    // holds the text until it is handed over.
    CXYString<wchar_t> s = pclAttr(pObjet)->GetNom(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLAttributMosa_S_Nom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclAttr(pObjet)->SetNom(pszTexte(ppArgs), pclErreur);
}
void KLL_CXMLAttributMosa_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclAttr(pObjet)->GetValeur(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLAttributMosa_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    // The argument is read as a CAny, not as text as for Nom. Without an argument the value stays
    // as it was and no error is set.
    if (ppArgs && ppArgs[0]) pclAttr(pObjet)->SetValeurAny(*reinterpret_cast<const CAny*>(ppArgs[0]), pclErreur);
}
void KLL_CXMLAttributMosa_G_Namespace(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The pointer is null in states 1 and 2, and only state 2 also sets an error, so null alone
    // does not mean failure.
    RenvoieNamespace(pclAttr(pObjet)->GetNamespace(pclErreur), pclCtx);
}
void KLL_CXMLAttributMosa_FS_Namespace(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclAttr(pObjet)->SetNamespace(pclNsArgument(ppArgs), pclErreur);
}
void KLL_CXMLAttributMosa_G_Vide(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // Vide reports no error, even in state 2. An attribute in state 1 answers 1 although one
    // exists; in state 0 it answers 0. The result is widened to int because its address is passed
    // on.
    int b = pclAttr(pObjet)->GetVide() ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}

// ---- xmlNamespace ----
ITypeDescription** KLL_CXMLNameSpaceMosa_T(ITypeDescription* piType) {
    CXMLNameSpaceMosa::ms_piType = piType;
    return &CXMLNameSpaceMosa::ms_piType;
}
IObjetComposante* KLL_CXMLNameSpaceMosa_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return CXMLNameSpaceMosa::s_pclCreeObjet()->pGetIObjetComposante();
}
void KLL_CXMLNameSpaceMosa_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    pclNs(pObjet)->CopieObjet(pclNs(pSource));
}
void KLL_CXMLNameSpaceMosa_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclNs(pObjet)->RAZObjet(); }
void KLL_CXMLNameSpaceMosa_G_Nom(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // The namespace properties take no error object, so nothing is reported to the caller from
    // here.
    CXYString<wchar_t> s = pclNs(pObjet)->_czGetNom();
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLNameSpaceMosa_S_Nom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclNs(pObjet)->_SetNom(pszTexte(ppArgs));
}
void KLL_CXMLNameSpaceMosa_G_URI(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CXYString<wchar_t> s = pclNs(pObjet)->_czGetURI();
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLNameSpaceMosa_S_URI(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclNs(pObjet)->_SetURI(pszTexte(ppArgs));
}

// ---- xmlDocument arrays: the children collection and the sub-elements ----
IObjetCollection* KLL_CXMLDocumentMosa_A_Fils(void* pObjet, CCtxInfo*, CXError*) {
    // reinterpret_cast keeps the address unchanged, so the IObjetCollection part must lie at the
    // very start of what GetFils returns. No reference is added here.
    return reinterpret_cast<IObjetCollection*>(static_cast<CXMLDocumentMosa*>(pObjet)->GetFils());
}
IObjetCollection* KLL_CXMLDocumentMosa_A_FilsParNom(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(static_cast<CXMLDocumentMosa*>(pObjet)->GetFilsParNom());
}

}  // extern "C"
