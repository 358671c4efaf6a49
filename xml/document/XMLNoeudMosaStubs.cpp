// The language's entries into xmlNoeud: the type, constructor, copy and
// reset stubs, the properties Texte, Nom, SourceXML, Type, Namespace,
// Occurrence and Existe, the arrays (children, attributes, namespace
// declarations, sub-elements, homonyms, attribute by name) and the methods
// XMLChercheNamespaceParNom / XMLChercheNamespaceParURI. Object values are
// handed over as pointers to their IObjetComposante, which goes with its
// reference to the receiver.
#include "base/abi/CtxInfo.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/detail/ArgumentsStubs.h"

namespace {

using kvxmlstubs::pclNsArgument;
using kvxmlstubs::pszTexte;
using kvxmlstubs::RenvoieNamespace;
using kvxmlstubs::kBOOLEEN;
using kvxmlstubs::kTEXTE;

// These codes tell nRenvoieValeur what the address it receives points at, so each one has to match
// the local variable beside it: an int goes with kENTIER, a CAny with kANY.
constexpr int kENTIER = 8, kANY = 31;

// A static_cast from void* adjusts no address, so p must be the address of the CXMLNoeudMosa
// itself and not that of one of its interfaces. The stubs dereference the result without testing
// it for null.
CXMLNoeudMosa* pclNoeud(void* p) { return static_cast<CXMLNoeudMosa*>(p); }

}  // namespace

extern "C" {

ITypeDescription** KLL_CXMLNoeudMosa_T(ITypeDescription* piType) {
    // The address answered is that of the static member, not of the parameter, so it stays valid
    // after the return.
    CXMLNoeudMosa::ms_piType = piType;
    return &CXMLNoeudMosa::ms_piType;
}
IObjetComposante* KLL_CXMLNoeudMosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return static_cast<IObjetComposante*>(CXMLNoeudMosa::s_pclCreeObjet(pclCtx, pclErreur));
}
void KLL_CXMLNoeudMosa_C(void* pObjet, void* pSource, CCtxInfo*, CXError* pclErreur) {
    pclNoeud(pObjet)->Affecte(pclNoeud(pSource), 0, pclErreur);
}
void KLL_CXMLNoeudMosa_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclNoeud(pObjet)->RAZObjet(); }

// Texte reads and writes the node's value through its schema particle
// when it has one (a typed value), else its text.
void KLL_CXMLNoeudMosa_G_Texte(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CAny a;
    // The getter runs before the context is tested, so its errors reach pclErreur even when there
    // is nobody to take the value.
    pclNoeud(pObjet)->GetTexteValeur(&a, pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}
void KLL_CXMLNoeudMosa_S_Texte(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    CAny a;
    // The argument goes into a local CAny, so the retyping below applies to this variable and not
    // to the caller's.
    if (ppArgs && ppArgs[0]) a = *reinterpret_cast<const CAny*>(ppArgs[0]);
    // Type code 0 stands for no value here: it becomes an empty wide text, the type being set
    // before the content, so that the setter gets a text to write.
    if (a.nGetTypeCode() == 0) {
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(L"");
    }
    pclNoeud(pObjet)->bSetValeurFormate(&a, false, pclErreur);
}
void KLL_CXMLNoeudMosa_G_Nom(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclNoeud(pObjet)->GetNom(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLNoeudMosa_S_Nom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclNoeud(pObjet)->SetNom(pszTexte(ppArgs), pclErreur);
}
void KLL_CXMLNoeudMosa_G_SourceXML(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclNoeud(pObjet)->GetSourceXML(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLNoeudMosa_G_Type(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    int n = pclNoeud(pObjet)->GetType(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CXMLNoeudMosa_S_Type(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    // A missing argument is passed on as type 0; SetType decides what becomes of it.
    pclNoeud(pObjet)->SetType(ppArgs && ppArgs[0] ? *reinterpret_cast<const int*>(ppArgs[0]) : 0, pclErreur);
}
void KLL_CXMLNoeudMosa_G_Occurence(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    int n = pclNoeud(pObjet)->GetOccurence(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CXMLNoeudMosa_G_Existe(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // The result is handed over by address, so the answer is first put into an int, as in the
    // other stub that returns kBOOLEEN.
    int n = pclNoeud(pObjet)->GetExiste() ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kBOOLEEN);
}

void KLL_CXMLNoeudMosa_G_Namespace(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    INamespaceXML* pi = pclNoeud(pObjet)->GetNamespace(pclErreur);
    // The downcast needs GetNamespace to answer CXMLNameSpaceMosa objects. The result's reference
    // goes on to RenvoieNamespace, which hands it to the virtual machine or releases it; releasing
    // it here as well would drop it twice. Null is handed over as a null object.
    RenvoieNamespace(pi ? static_cast<CXMLNameSpaceMosa*>(pi) : nullptr, pclCtx);
}
void KLL_CXMLNoeudMosa_FS_Namespace(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    // Both a missing argument and a null object reach SetNamespace as null.
    pclNoeud(pObjet)->SetNamespace(pclNsArgument(ppArgs), pclErreur);
}

// ---- Methods ----
void KLL_CXMLNoeudMosa_M_XMLNoeudValide_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    int b = pclNoeud(pObjet)->XMLNoeudValide(pclErreur) ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}
void KLL_CXMLNoeudMosa_M_XMLChercheNamespaceParNom_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                     CXError* pclErreur) {
    // Without an argument the prefix searched for is the empty text, never a null pointer.
    RenvoieNamespace(pclNoeud(pObjet)->_pclGetNamespaceParPrefixe(pszTexte(ppArgs), pclErreur), pclCtx);
}
void KLL_CXMLNoeudMosa_M_XMLChercheNamespaceParURI_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                     CXError* pclErreur) {
    RenvoieNamespace(pclNoeud(pObjet)->_pclGetNamespaceParURI(pszTexte(ppArgs), pclErreur), pclCtx);
}

// ---- Arrays: each answers an embedded collection with a reference added to the node ----
IObjetCollection* KLL_CXMLNoeudMosa_A_Fils(void* pObjet, CCtxInfo*, CXError*) {
    // GetFils answers a keyed collection. The cast changes the declared type but not the address,
    // so the receiver must still call it through the keyed interface's slots.
    return reinterpret_cast<IObjetCollection*>(pclNoeud(pObjet)->GetFils());
}
IObjetCollection* KLL_CXMLNoeudMosa_A_Attribut(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(pclNoeud(pObjet)->GetAttribut());
}
IObjetCollection* KLL_CXMLNoeudMosa_A_DeclarationNamespace(void* pObjet, CCtxInfo*, CXError*) {
    return pclNoeud(pObjet)->GetDeclarationNamespace();
}
IObjetCollection* KLL_CXMLNoeudMosa_A_FilsParNom(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(pclNoeud(pObjet)->GetFilsParNom());
}
IObjetCollection* KLL_CXMLNoeudMosa_A_Homonyme(void* pObjet, CCtxInfo*, CXError*) {
    return pclNoeud(pObjet)->GetHomonyme();
}
IObjetCollection* KLL_CXMLNoeudMosa_A_AttributParNom(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(pclNoeud(pObjet)->GetAttributParNom());
}

}  // extern "C"
