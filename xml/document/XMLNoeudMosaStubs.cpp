// The language's entries into xmlNoeud: the type, constructor, copy and
// reset stubs and the properties Texte, Nom, SourceXML, Type, Occurrence and
// Existe.
#include "base/abi/CtxInfo.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/XMLNoeudMosa.h"

namespace {

constexpr int kBOOLEEN = 1, kENTIER = 8, kTEXTE = 16, kANY = 31;

CXMLNoeudMosa* pclNoeud(void* p) { return static_cast<CXMLNoeudMosa*>(p); }
const wchar_t* pszTexte(unsigned char** ppArgs) {
    return ppArgs && ppArgs[0] ? reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0])->pszGet() : L"";
}

}  // namespace

extern "C" {

ITypeDescription** KLL_CXMLNoeudMosa_T(ITypeDescription* piType) {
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

void KLL_CXMLNoeudMosa_G_Texte(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclNoeud(pObjet)->GetTexte(pclErreur);
    CAny a;
    a.SetValueFromUNICODE(s.pszGet());
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}
void KLL_CXMLNoeudMosa_S_Texte(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    CXYString<wchar_t> s;
    if (ppArgs && ppArgs[0]) reinterpret_cast<const CAny*>(ppArgs[0])->__nFillString(s, nullptr);
    pclNoeud(pObjet)->SetTexte(s.pszGet(), pclErreur);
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
    pclNoeud(pObjet)->SetType(ppArgs && ppArgs[0] ? *reinterpret_cast<const int*>(ppArgs[0]) : 0, pclErreur);
}
void KLL_CXMLNoeudMosa_G_Occurence(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    int n = pclNoeud(pObjet)->GetOccurence(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CXMLNoeudMosa_G_Existe(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int n = pclNoeud(pObjet)->GetExiste() ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kBOOLEEN);
}

}  // extern "C"
