// The language's entries into xmlLecteur (type, constructor, copy, reset,
// the properties, the Attribut, NamespaceDeclare and Curseur arrays) and
// XMLOuvreLecteur, the function that opens a reader on a file.
#include "base/abi/CtxInfo.h"
#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "xml/lecteur/XMLLecteurMOSA.h"

namespace {

// These codes tell nRenvoieValeur what its untyped address points to, so each must match the
// variable passed: an int with kENTIER, a CXYString<wchar_t> with kTEXTE.
constexpr int kENTIER = 8, kTEXTE = 130;
// Type references 5 (xmlNamespace) and 10 (xmlLecteur) of the module's table.
constexpr int kTYPE_XMLNAMESPACE = 111 | (5 << 16);
// The reference sits above the low 16 bits: 10 gives 655360 + 111 = 655471, and 5 above gives
// 327791.
constexpr int kTYPE_XMLLECTEUR = 111 | (10 << 16);

// A cast from void* adjusts nothing, so p must have been a CXMLReaderMOSA* when it became void*,
// not one of the object's interface pointers.
CXMLReaderMOSA* pclLect(void* p) { return static_cast<CXMLReaderMOSA*>(p); }

}  // namespace

extern "C" {

// Hands back the address of the static itself, so a holder of the result sees a description set by
// a later call.
ITypeDescription** KLL_CXMLReaderMOSA_T(ITypeDescription* piType) {
    CXMLReaderMOSA::ms_piType = piType;
    return &CXMLReaderMOSA::ms_piType;
}
// The new reader is not open yet, and its first reference leaves with the returned interface.
IObjetComposante* KLL_CXMLReaderMOSA_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return (new CXMLReaderMOSA())->pGetIObjetComposante();
}
void KLL_CXMLReaderMOSA_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    pclLect(pObjet)->CopieObjet(pclLect(pSource));
}
void KLL_CXMLReaderMOSA_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclLect(pObjet)->RAZObjet(); }

// The property is read before the context is tested, so pclErreur is filled in even when there is
// nowhere to return the value.
void KLL_CXMLReaderMOSA_G_Depth(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    int n = pclLect(pObjet)->GetDepth(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CXMLReaderMOSA_G_Type(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    int n = pclLect(pObjet)->GetType(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
// s is a local passed by address, so that address is good only until this function returns.
void KLL_CXMLReaderMOSA_G_Name(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclLect(pObjet)->GetName(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLReaderMOSA_G_Value(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclLect(pObjet)->GetValue(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CXMLReaderMOSA_G_Namespace(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    IObjetComposante* pi = pclLect(pObjet)->GetNamespace(pclErreur);
    // On this path the reference goes out with the value and is not released here. Without a
    // context or a machine to take it, the release below balances GetNamespace.
    if (pi && pclCtx && pclCtx->piGetVM()) {
        pclCtx->nRenvoieValeur(&pi, kTYPE_XMLNAMESPACE);
        return;
    }
    if (pi) pi->vRelease();
}
IObjetCollection* KLL_CXMLReaderMOSA_A_Attribut(void* pObjet, CCtxInfo*, CXError* pclErreur) {
    return reinterpret_cast<IObjetCollection*>(pclLect(pObjet)->GetAttribut(pclErreur));
}
IObjetCollection* KLL_CXMLReaderMOSA_A_DeclaredNamespace(void* pObjet, CCtxInfo*, CXError* pclErreur) {
    return pclLect(pObjet)->GetDeclaredNamespace(pclErreur);
}
IObjetCollection* KLL_CXMLReaderMOSA_A_Curseur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    return reinterpret_cast<IObjetCollection*>(pclLect(pObjet)->GetCurseur(pclCtx, pclErreur));
}

// XMLOuvreLecteur(path): a new reader, returned even when the open failed
// (the error is raised).
int KLL_XMLOuvreLecteur_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    CXErrorModule clErreur;
    // An argument slot holds the address of a string pointer, hence the two levels. A null array,
    // slot or string ends up as the empty path on the open below.
    const wchar_t* pszChemin = ppArgs && ppArgs[0] ? *static_cast<const wchar_t* const*>(ppArgs[0]) : nullptr;
    IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
    CXMLReaderMOSA* pcl = CXMLReaderMOSA::s_pclOpen(piVM, pszChemin ? pszChemin : L"", &clErreur);
    if (clErreur.bEstErreur() && piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&clErreur);
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    // pcl is dereferenced unchecked because s_pclOpen gives an object back on failure too. With a
    // machine the result slot receives the reader; without one nobody would hold it, so it is
    // released.
    if (piVM) {
        piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, kTYPE_XMLLECTEUR);
    } else {
        pcl->vRelease();
    }
    // The status stays 0 after a failed open; the failure travels through RaiseError.
    return 0;
}

}  // extern "C"
