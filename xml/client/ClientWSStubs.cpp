// The language's entries into wsClient and wsRequête: type, constructor,
// global object (wsClient), copy and reset, their properties, the operations
// of a client and SOAPRecupereEntete.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/client/ArgumentsStubs.h"
#include "xml/client/ClientWS.h"
#include "xml/client/RequeteWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/signature/XMLSignatureMosa.h"
#include "xml/soap/ReponseWS.h"

class IObjetCollection;

namespace {

// These codes tell nRenvoieValeur what the address passed with them points to, so code and C++
// type of the local must change together: 19 goes with a CXYString<char>, 28 with a CKLBIN, 31
// with a CAny, 111 with an interface pointer.
constexpr int kTEXTE_ANSI = 19, kBINAIRE = 28, kANY = 31, kOBJET = 111;
using kvstubsclient::kDUREE;
using kvstubsclient::kENTIER;
using kvstubsclient::kTEXTE;
using kvstubsclient::pszArg;
using kvstubsclient::RenvoieEntier;
using kvstubsclient::RenvoieTexte;
using kvstubsclient::vArg;

// The cast is valid only for a pointer that started as a CClientWS*, which is what vpGetObjetC
// returns. The class has two bases, so the address of one of its interfaces cannot be passed here.
CClientWS* pclClient(void* p) { return static_cast<CClientWS*>(p); }
CRequeteWS* pclRequete(void* p) { return static_cast<CRequeteWS*>(p); }


}  // namespace

extern "C" {

// ---- wsClient ----
ITypeDescription** KLL_CClientWS_T(ITypeDescription* piType) {
    // The descriptor is kept for vpiGetTypeReel, and the address of the static is returned rather
    // than its value, so the caller can reach the variable itself.
    CClientWS::ms_piType = piType;
    return &CClientWS::ms_piType;
}
// A failed creation comes back as null with the details left in pclErreur. The test is needed
// because the interface is obtained through a call on the new object.
IObjetComposante* KLL_CClientWS_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CClientWS* pcl = CClientWS::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
IObjetComposante* KLL_CClientWS_GOG(CCtxInfo* pclCtx, CXError* pclErreur) {
    CClientWS* pcl = CClientWS::s_pclGetObjetGlobal(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
// A client is never copied into another.
void KLL_CClientWS_C(void*, void*, CCtxInfo*, CXError*) {}
// A port selected before the reset stays selected, since RAZObjet leaves it alone.
void KLL_CClientWS_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclClient(pObjet)->RAZObjet(); }

// Getters return nothing to their C++ caller: the value goes to the virtual machine through the
// call context. Setters receive their value through ppArgs.
void KLL_CClientWS_G_Utilisateur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclClient(pObjet)->sGetUtilisateur(), pclCtx);
}
// SetUtilisateur stores a null text as an empty one, so the argument needs no test here; the
// password and the address follow the same rule.
void KLL_CClientWS_S_Utilisateur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclClient(pObjet)->SetUtilisateur(pszArg(ppArgs));
}
void KLL_CClientWS_G_MotDePasse(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclClient(pObjet)->sGetMotDePasse(), pclCtx);
}
void KLL_CClientWS_S_MotDePasse(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclClient(pObjet)->SetMotDePasse(pszArg(ppArgs));
}
void KLL_CClientWS_G_Adresse(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclClient(pObjet)->sGetAdresse(), pclCtx);
}
void KLL_CClientWS_S_Adresse(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclClient(pObjet)->SetAdresse(pszArg(ppArgs));
}
void KLL_CClientWS_G_IgnoreErreur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclClient(pObjet)->nGetIgnoreErreur(), pclCtx);
}
void KLL_CClientWS_S_IgnoreErreur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclClient(pObjet)->SetIgnoreErreur(vArg<int>(ppArgs));
}
void KLL_CClientWS_G_Port(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieTexte(pclClient(pObjet)->sGetPort(), pclCtx); }
// The boolean result is dropped because a property assignment has no answer: an unknown port name
// shows only through pclErreur, and has to be reported there.
void KLL_CClientWS_S_Port(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclClient(pObjet)->bSetPort(pszArg(ppArgs), pclErreur);
}
void KLL_CClientWS_G_MethodeHTTP(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclClient(pObjet)->nGetMethodeHTTP(), pclCtx);
}
// The value is checked by the client: assigning 5, for example, puts 40111 in pclErreur and a
// method of 2 remains 2.
void KLL_CClientWS_S_MethodeHTTP(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclClient(pObjet)->bSetMethodeHTTP(vArg<int>(ppArgs), pclErreur);
}
void KLL_CClientWS_G_Authentification(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclClient(pObjet)->nGetAuthentification(), pclCtx);
}
// Unlike the HTTP method, the value is stored without a range check, hence the unused error
// parameter.
void KLL_CClientWS_S_Authentification(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclClient(pObjet)->SetAuthentification(vArg<int>(ppArgs));
}
// The client's wsAddressing and wsSecurity objects, with a reference for
// the virtual machine.
void KLL_CClientWS_G_WSAddressing(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CAddressingWS* pcl = pclClient(pObjet)->pclGetWSAddressing();
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    // The reference is taken only when a virtual machine is there to receive it; taken outside
    // this test, it would have no owner and the object would never be freed.
    if (pclCtx && pclCtx->piGetVM()) {
        pcl->vAddRef();
        // The address of the local pointer is passed, not the object's own address: for kOBJET the
        // value is the interface pointer.
        pclCtx->nRenvoieValeur(&pi, kOBJET);
    }
}
void KLL_CClientWS_G_WSSecurity(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CMosaWSSecurity* pcl = pclClient(pObjet)->pclGetWSSecurity();
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    // As for wsAddressing, the getter adds no reference, so one is added just before the hand-over
    // and only if there is a receiver.
    if (pclCtx && pclCtx->piGetVM()) {
        pcl->vAddRef();
        pclCtx->nRenvoieValeur(&pi, kOBJET);
    }
}
// The operations: the client's procedure-call part, with a reference, in
// the collection slot as the class table declares.
IObjetCollection* KLL_CClientWS_A_Operation(void* pObjet, CCtxInfo*, CXError*) {
    pclClient(pObjet)->vAddRef();
    // The inner static_cast moves the pointer to the IObjetAppelProcedure part, the second base;
    // reinterpret_cast then only relabels that address. Without the first step the receiver would
    // call through the wrong virtual table. The result must be used as an IObjetAppelProcedure,
    // never as a real collection.
    return reinterpret_cast<IObjetCollection*>(static_cast<IObjetAppelProcedure*>(pclClient(pObjet)));
}
void KLL_CClientWS_M_SOAPRecupereEntete_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                           CXError* pclErreur) {
    // An unknown header name still yields an object, a new empty variable, with 40096 in
    // pclErreur; this is why the pointer is used below without a null test.
    CEntiteXSD* pcl = pclClient(pObjet)->pclSOAPRecupereEntete(pszArg(ppArgs), pclErreur);
    CAny a;
    a.__SetType(ANYTYPE_KLMOSA);
    a.SetValue(static_cast<const void*>(pcl->pGetIObjetBase()));
    // Gives back the reference obtained from the lookup. It has to come after SetValue, which
    // needs the object alive.
    pcl->vRelease();
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}

// ---- wsRequête ----
ITypeDescription** KLL_CRequeteWS_T(ITypeDescription* piType) {
    CRequeteWS::ms_piType = piType;
    return &CRequeteWS::ms_piType;
}
// A request depends on no description or service, so neither the context nor the error is used,
// unlike the constructor of a client.
IObjetComposante* KLL_CRequeteWS_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return CRequeteWS::s_pclCreeObjet()->pGetIObjetComposante();
}
// The destination comes first and the source second.
void KLL_CRequeteWS_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    pclRequete(pObjet)->CopieObjet(pclRequete(pSource));
}
void KLL_CRequeteWS_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclRequete(pObjet)->RAZObjet(); }
// The header dictionary, with a reference, in the collection slot as the
// class table declares.
IObjetCollection* KLL_CRequeteWS_A_EnteteHTTP(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(pclRequete(pObjet)->piGetDictionnaireEntetes());
}
void KLL_CRequeteWS_G_SourceXML(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CKLBIN cl = pclRequete(pObjet)->clGetSourceXML();
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
// The time-out is handed to the HTTP service unchanged.
void KLL_CRequeteWS_G_TimeOut(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // A duration is exchanged as 64 bits in both directions, so the local must be an int64_t: the
    // address of a narrower integer would make the reader run past it.
    int64_t n = pclRequete(pObjet)->nGetTimeOut();
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kDUREE);
}
void KLL_CRequeteWS_S_TimeOut(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    const int64_t n = vArg<int64_t>(ppArgs);
    // The 64-bit duration is clamped to the int range before the narrowing: 3000000000 becomes
    // 2147483647, where a plain cast would wrap to -1294967296. A refusal by bSetTimeOut is seen
    // only through pclErreur.
    pclRequete(pObjet)->bSetTimeOut(n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int>(n),
                                    pclErreur);
}
void KLL_CRequeteWS_G_CertificatClient(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CAny a = pclRequete(pObjet)->clGetCertificat();
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}
void KLL_CRequeteWS_S_CertificatClient(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // A missing argument stores an empty CAny, which replaces the certificate set before.
    pclRequete(pObjet)->SetCertificat(ppArgs && ppArgs[0] ? *reinterpret_cast<const CAny*>(ppArgs[0]) : CAny());
}
void KLL_CRequeteWS_G_MotDePasseCertificatClient(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // This password is kept in narrow characters, so it is returned as a CXYString<char> with the
    // ANSI code and does not go through the wide-text helper RenvoieTexte.
    CXYString<char> s(pclRequete(pObjet)->sGetMotDePasseCertificat().c_str());
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE_ANSI);
}
void KLL_CRequeteWS_S_MotDePasseCertificatClient(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // Two cases end as an empty password: no argument at all, and a string object whose pszGet is
    // null. The setter therefore never receives a null pointer.
    const CXYString<char>* ps = ppArgs && ppArgs[0] ? reinterpret_cast<const CXYString<char>*>(ppArgs[0]) : nullptr;
    pclRequete(pObjet)->SetMotDePasseCertificat(ps && ps->pszGet() ? ps->pszGet() : "");
}

// SOAPAjouteSignatureXML(element, signature): the index + 1 of the new
// occurrence to sign, -1 on failure.
void KLL_CRequeteWS_M_SOAPAjouteSignatureXML_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                               CXError* pclErreur) {
    // For object arguments the slot holds the object pointer itself, while text and buffer slots
    // hold the address of the value. The casts check nothing, so the declared parameter types must
    // match these classes; a null slot is passed on as a null pointer.
    auto* pclElement = ppArgs ? static_cast<CEntiteXSD*>(static_cast<void*>(ppArgs[0])) : nullptr;
    auto* pclSignature = ppArgs ? static_cast<CXMLSignatureMosa*>(static_cast<void*>(ppArgs[1])) : nullptr;
    RenvoieEntier(pclRequete(pObjet)->SOAPAjouteSignatureXML(pclElement, pclSignature, pclErreur), pclCtx);
}

// SOAPAjouteAssertionSAML(element, signature) and (element, buffer).
void KLL_CRequeteWS_M_SOAPAjouteAssertionSAML_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                CXError* pclErreur) {
    auto* pclElement = ppArgs ? static_cast<CEntiteXSD*>(static_cast<void*>(ppArgs[0])) : nullptr;
    auto* pclSignature = ppArgs ? static_cast<CXMLSignatureMosa*>(static_cast<void*>(ppArgs[1])) : nullptr;
    RenvoieEntier(pclRequete(pObjet)->SOAPAjouteAssertionSAML(pclElement, pclSignature, pclErreur), pclCtx);
}
void KLL_CRequeteWS_M_SOAPAjouteAssertionSAML_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                CXError* pclErreur) {
    auto* pclElement = ppArgs ? static_cast<CEntiteXSD*>(static_cast<void*>(ppArgs[0])) : nullptr;
    // A missing buffer becomes an empty CKLBIN in the call below, so the callee gets a valid
    // object in either case.
    const CKLBIN* pclXML = ppArgs && ppArgs[1] ? reinterpret_cast<const CKLBIN*>(ppArgs[1]) : nullptr;
    // Only a result above zero counts as success: 3 is returned as 1, while 0 and -1 are returned
    // as 0. The position itself is lost in this syntax.
    const int n = pclRequete(pObjet)->SOAPAjouteAssertionSAML(pclElement, pclXML ? *pclXML : CKLBIN(), pclErreur);
    // The syntax with a buffer answers a boolean.
    int b = n > 0 ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, 1);
}

// ---- wsRéponse ----
// The answer's header dictionary, with a reference, in the collection slot
// as the class table declares; a response no call has filled gets an empty
// one.
IObjetCollection* KLL_CReponseWS_A_EnteteHTTP(void* pObjet, CCtxInfo*, CXError*) {
    auto* pclReponse = static_cast<CReponseWS*>(pObjet);
    // The cast gives null both when the response has no headers and when they are of another
    // class; both cases take the creation branch.
    auto* pclEntetes = dynamic_cast<CDictionnaireEnteteHTTPWebService*>(pclReponse->piGetEntetesHTTP());
    if (!pclEntetes) {
        // The new dictionary is also stored in the response, so that headers added through the
        // returned pointer are found again at the next read.
        pclEntetes = new CDictionnaireEnteteHTTPWebService();
        pclReponse->SetEntetesHTTP(pclEntetes);
    } else {
        // An existing dictionary is already held by the response, so the returned pointer needs a
        // reference of its own.
        pclEntetes->vAddRef();
    }
    // The conversion to IObjetDictionnaire comes first because the class also has a header-table
    // interface: the address must be that of the dictionary part before it is relabelled.
    return reinterpret_cast<IObjetCollection*>(static_cast<IObjetDictionnaire*>(pclEntetes));
}

}  // extern "C"
