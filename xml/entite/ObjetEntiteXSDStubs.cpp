// The language's entries into xsdEntité and xsdAttribut: type, constructor,
// copy and reset stubs, their properties, the arrays of xsdEntité (members,
// occurrences, attributes) and the method SOAPAjouteAttribut.
#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/entite/ObjetEntiteXSD.h"

namespace {

// The kind tells nRenvoieValeur what the address beside it points to, so the two must match: an
// int for kBOOLEEN and kENTIER, a CXYString for kTEXTE, a CAny for kANY.
constexpr int kBOOLEEN = 1, kENTIER = 8, kTEXTE = 16, kANY = 31;

CEntiteXSD* pclEntite(void* p) { return static_cast<CEntiteXSD*>(p); }
CEntiteAttributXSD* pclAttribut(void* p) { return static_cast<CEntiteAttributXSD*>(p); }

// Each slot holds the address of a string object. A missing table or slot reads as an empty text,
// but the table carries no count, so i must stay within the arguments of the method called.
const wchar_t* pszArgument(unsigned char** ppArgs, int i) {
    return ppArgs && ppArgs[i] ? reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[i])->pszGet() : L"";
}

// Null stands for a missing argument, which the two value setters treat differently.
const CAny* pclAnyArgument(unsigned char** ppArgs) {
    return ppArgs && ppArgs[0] ? reinterpret_cast<const CAny*>(ppArgs[0]) : nullptr;
}

}  // namespace

extern "C" {

// ---- xsdEntité ----
ITypeDescription** KLL_CEntiteXSD_T(ITypeDescription* piType) {
    CEntiteXSD::ms_piType = piType;
    // The address of the static is returned, not its value, so its holder sees a later change of
    // type.
    return &CEntiteXSD::ms_piType;
}
IObjetComposante* KLL_CEntiteXSD_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CEntiteXSD* pcl = CEntiteXSD::s_pclCreeObjet(pclCtx, pclErreur);
    // Null tells the caller that the declaration could not be bound; an unbound variable without
    // attributes is still a valid object.
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CEntiteXSD_C(void* pObjet, void* pSource, CCtxInfo*, CXError* pclErreur) {
    // Both pointers must be CEntiteXSD objects, as the casts do not test them.
    pclEntite(pObjet)->CopieObjet(pclEntite(pSource), pclErreur);
}
void KLL_CEntiteXSD_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclEntite(pObjet)->RAZObjet(); }
void KLL_CEntiteXSD_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CAny a;
    // The value is read even without a context, so an error of the read is still reported.
    pclEntite(pObjet)->GetValeur(&a, pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}
void KLL_CEntiteXSD_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    CAny a;
    if (const CAny* p = pclAnyArgument(ppArgs)) a = *p;
    // A value with type code 0 is turned into an empty text before it reaches the entity. The
    // argument is const, hence the local copy.
    if (a.nGetTypeCode() == 0) {
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(L"");
    }
    pclEntite(pObjet)->SetValeur(&a, pclErreur);
}
void KLL_CEntiteXSD_G_Existe(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int b = pclEntite(pObjet)->GetExiste() ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}
void KLL_CEntiteXSD_S_Existe(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // The argument is an int, with anything but 0 as true. A missing one counts as false, which
    // SetExiste ignores.
    pclEntite(pObjet)->SetExiste(ppArgs && ppArgs[0] && *reinterpret_cast<const int*>(ppArgs[0]) != 0);
}
void KLL_CEntiteXSD_G_Occurrence(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int n = pclEntite(pObjet)->GetOccurrence();
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CEntiteXSD_G_Type(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CXYString<wchar_t> s = pclEntite(pObjet)->GetType();
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CEntiteXSD_G_InnerXML(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CXYString<wchar_t> s = pclEntite(pObjet)->GetInnerXML(pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);
}
void KLL_CEntiteXSD_S_InnerXML(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclEntite(pObjet)->SetInnerXML(pszArgument(ppArgs, 0), pclErreur);
}
void KLL_CEntiteXSD_M_SOAPAjouteAttribut_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclEntite(pObjet)->SOAPAjouteAttribut(pszArgument(ppArgs, 0), pszArgument(ppArgs, 1));
}
// The member and attribute accessors answer the variable's own interfaces
// (with a reference) in the collection slot, as the class table declares.
IObjetCollection* KLL_CEntiteXSD_A_Membre(void* pObjet, CCtxInfo*, CXError*) {
    // The pointer still leads to an IObjetSousElement, and the caller must use it as one; calling
    // collection methods through it would go to the wrong functions. The same holds for the
    // attribute accessor with its IObjetAttribut.
    return reinterpret_cast<IObjetCollection*>(pclEntite(pObjet)->vpiGetIObjetSousElement());
}
IObjetCollection* KLL_CEntiteXSD_A_Attribut(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(pclEntite(pObjet)->vpiGetIObjetAttribut());
}
IObjetCollection* KLL_CEntiteXSD_A_Tableau(void* pObjet, CCtxInfo*, CXError* pclErreur) {
    // Here the result is a real collection with one reference for the caller, or null with the
    // error set.
    return pclEntite(pObjet)->GetTableau(pclErreur);
}

// ---- xsdAttribut ----
ITypeDescription** KLL_CEntiteAttributXSD_T(ITypeDescription* piType) {
    CEntiteAttributXSD::ms_piType = piType;
    return &CEntiteAttributXSD::ms_piType;
}
IObjetComposante* KLL_CEntiteAttributXSD_C_0(unsigned char**, CCtxInfo*, CXError*) {
    // An attribute variable made this way is unbound; it gets an entity when a bound one is
    // assigned to it.
    return CEntiteAttributXSD::s_pclCreeObjet()->pGetIObjetComposante();
}
void KLL_CEntiteAttributXSD_C(void* pObjet, void* pSource, CCtxInfo*, CXError* pclErreur) {
    pclAttribut(pObjet)->Affecte(pclAttribut(pSource), pclErreur);
}
void KLL_CEntiteAttributXSD_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclAttribut(pObjet)->RAZObjet(); }
void KLL_CEntiteAttributXSD_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CAny a;
    pclAttribut(pObjet)->GetValeur(&a, pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}
void KLL_CEntiteAttributXSD_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    // A missing argument leaves the attribute unchanged, whereas the element's setter goes on with
    // its own local value. A value with type code 0 is passed on as it is.
    if (const CAny* p = pclAnyArgument(ppArgs)) pclAttribut(pObjet)->SetValeur(p, pclErreur);
}
void KLL_CEntiteAttributXSD_G_Existe(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int b = pclAttribut(pObjet)->GetExiste() ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}

}  // extern "C"
