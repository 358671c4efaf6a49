// The language's entries into wsSecurity and wsAddressing: type,
// constructor, copy, reset and their properties.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "xml/client/ArgumentsStubs.h"
#include "xml/client/MosaWSSecurity.h"

namespace {

using kvstubsclient::kDUREE;
using kvstubsclient::kENTIER;
using kvstubsclient::kTEXTE;
using kvstubsclient::pszArg;
using kvstubsclient::RenvoieEntier;
using kvstubsclient::RenvoieTexte;
using kvstubsclient::vArg;

// The entries receive the object as a bare address. The cast holds only when that address is the
// CMosaWSSecurity object itself, not one of its base parts, because a conversion from void*
// adjusts nothing.
CMosaWSSecurity* pclSecurity(void* p) { return static_cast<CMosaWSSecurity*>(p); }
CAddressingWS* pclAddressing(void* p) { return static_cast<CAddressingWS*>(p); }

}  // namespace

extern "C" {

// ---- wsSecurity ----
ITypeDescription** KLL_CMosaWSSecurity_T(ITypeDescription* piType) {
    // Keeps the type and returns the address of the static pointer, not the type, so whoever holds
    // that address also sees a type stored later.
    CMosaWSSecurity::ms_piType = piType;
    return &CMosaWSSecurity::ms_piType;
}
IObjetComposante* KLL_CMosaWSSecurity_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The new object leaves as its component interface and no pointer to it is kept here. The
    // constructor takes no arguments, so the argument list is not read.
    return CMosaWSSecurity::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CMosaWSSecurity_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    // A null source stays null through the cast, and CopieObjet then leaves the object as it is.
    pclSecurity(pObjet)->CopieObjet(pclCtx, pclErreur, pclSecurity(pSource));
}
void KLL_CMosaWSSecurity_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclSecurity(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CMosaWSSecurity_G_Utilisateur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclSecurity(pObjet)->m_sUtilisateur, pclCtx);
}
void KLL_CMosaWSSecurity_S_Utilisateur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclSecurity(pObjet)->m_sUtilisateur = pszArg(ppArgs);
}
void KLL_CMosaWSSecurity_G_MotDePasse(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclSecurity(pObjet)->m_sMotDePasse, pclCtx);
}
void KLL_CMosaWSSecurity_S_MotDePasse(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclSecurity(pObjet)->m_sMotDePasse = pszArg(ppArgs);
}
// The lifetime in seconds, as a duration value.
void KLL_CMosaWSSecurity_G_DureeDeVie(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // Copied into a 64-bit local because the result is handed over by address, in the same width
    // in which the setter reads its duration argument.
    int64_t n = pclSecurity(pObjet)->m_nDureeDeVie;
    // Without a context there is nowhere to return the value, so nothing is done.
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kDUREE);
}
void KLL_CMosaWSSecurity_S_DureeDeVie(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclSecurity(pObjet)->m_nDureeDeVie = static_cast<uint32_t>(vArg<int64_t>(ppArgs));
}
void KLL_CMosaWSSecurity_G_TypeMotDePasse(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclSecurity(pObjet)->m_nTypeMotDePasse, pclCtx);
}
void KLL_CMosaWSSecurity_S_TypeMotDePasse(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // Goes through the setter and not straight to the field, so that an unknown value leaves the
    // earlier type in place: 2 after digest (1) keeps digest.
    pclSecurity(pObjet)->SetTypeMotDePasse(vArg<int>(ppArgs));
}

// ---- wsAddressing ----
ITypeDescription** KLL_CAddressingWS_T(ITypeDescription* piType) {
    // This type has a static of its own, so wsSecurity and wsAddressing can be registered in
    // either order.
    CAddressingWS::ms_piType = piType;
    return &CAddressingWS::ms_piType;
}
IObjetComposante* KLL_CAddressingWS_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CAddressingWS::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CAddressingWS_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The same rule as for wsSecurity: a null source or the object itself as source changes
    // nothing.
    pclAddressing(pObjet)->CopieObjet(pclCtx, pclErreur, pclAddressing(pSource));
}
void KLL_CAddressingWS_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Puts the option back to kMODE_BINDING and empties the destination, reply and fault
    // addresses.
    pclAddressing(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CAddressingWS_G_Option(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclAddressing(pObjet)->m_nOption, pclCtx);
}
void KLL_CAddressingWS_S_Option(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclAddressing(pObjet)->m_nOption = vArg<int>(ppArgs);
}
void KLL_CAddressingWS_G_ReplyTo(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclAddressing(pObjet)->m_sReplyTo, pclCtx);
}
void KLL_CAddressingWS_S_ReplyTo(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclAddressing(pObjet)->m_sReplyTo = pszArg(ppArgs);
}
void KLL_CAddressingWS_G_To(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclAddressing(pObjet)->m_sTo, pclCtx);
}
void KLL_CAddressingWS_S_To(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclAddressing(pObjet)->m_sTo = pszArg(ppArgs);
}
void KLL_CAddressingWS_G_FaultTo(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclAddressing(pObjet)->m_sFaultTo, pclCtx);
}
void KLL_CAddressingWS_S_FaultTo(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclAddressing(pObjet)->m_sFaultTo = pszArg(ppArgs);
}

}  // extern "C"
