// The language's entries into the contact types bound to the Atom entries
// of the contacts service: gglContact, its parts (gglEmail, gglTéléphone,
// gglAdressePostale, gglSociété, gglMessagerieInstantanée), gglGroupeContact
// and gglAuteur. Every member goes through the class's get, set or forced
// set operation; the arrays are collection views over the entry's lists of
// child elements. Each stub decides nothing.
#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "connectors/google/ElementsContactGGL.h"
#include "connectors/google/GglGroupeContact.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/lang/AppelClasseGGL.h"
#include "xml/lie/XmlEnumerateur.h"

namespace {
using namespace gglclasse;
constexpr int kDATEHEURE_CT = 0x1A;

template <class T>
T* pclDe(void* p) {
    return static_cast<T*>(p);
}
void RenvoieDateCT(CCtxInfo* pclCtx, const CDateTime& dt) {
    if (pclCtx) pclCtx->nRenvoieValeur(&dt, kDATEHEURE_CT);
}
CDateTime dtArgumentCT(unsigned char** pp) {
    CDateTime dt;
    dt.InitDate();
    if (pp && pp[0]) dt = *reinterpret_cast<const CDateTime*>(pp[0]);
    return dt;
}
// A collection view over the owner's list of that element name, with the
// one reference handed over (the view starts without any).
template <class T>
IObjetCollection* piListe(CXmlObjectMulti* pclProprietaire, const char* pszNom) {
    auto* pcl = new CTXmlEnumerateur<T>(pclProprietaire, pszNom);
    pcl->vpiGetIObjetCollectionModifiable();
    return pcl->piGetIObjetCollection();
}
}  // namespace

// The five type-level stubs of a type whose class has the language
// constructor, assignment and reset of the bound objects.
#define KVGGL_TYPE(C)                                                                                   \
    ITypeDescription** KLL_##C##_T(ITypeDescription* piType) {                                         \
        C::ms_piType = piType;                                                                          \
        return &C::ms_piType;                                                                           \
    }                                                                                                   \
    IObjetComposante* KLL_##C##_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {           \
        C* pcl = C::s_pclCreeObjet(pclCtx, pclErreur);                                                  \
        if (!pcl) return nullptr;                                                                       \
        /* The interface takes its own reference: the object's first one goes. */                       \
        IObjetComposante* pi = pcl->vpiGetIObjetComposante();                                           \
        pcl->vRelease();                                                                                \
        return pi;                                                                                      \
    }                                                                                                   \
    void KLL_##C##_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {              \
        pclDe<C>(pObjet)->CopieObjet(pclCtx, pclErreur, pclDe<C>(pSource));                            \
    }                                                                                                   \
    void KLL_##C##_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        pclDe<C>(pObjet)->RAZObjet(pclCtx, pclErreur);                                                  \
    }
// A text member: getter and setter through the class.
#define KVGGL_TEXTE(C, M)                                                                               \
    void KLL_##C##_G_##M(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                         \
        RenvoieChaine(pclCtx, pclDe<C>(pObjet)->Get##M(pclCtx, pclErreur));                             \
    }                                                                                                   \
    void KLL_##C##_S_##M(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {     \
        pclDe<C>(pObjet)->Set##M(pclCtx, pclErreur, sChaine(pp, 0));                                    \
    }
// A boolean or integer member.
#define KVGGL_ENTIER(C, M, RENVOIE)                                                                     \
    void KLL_##C##_G_##M(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                         \
        RENVOIE(pclCtx, pclDe<C>(pObjet)->Get##M(pclCtx, pclErreur));                                   \
    }                                                                                                   \
    void KLL_##C##_S_##M(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {     \
        pclDe<C>(pObjet)->Set##M(pclCtx, pclErreur, nEntier(pp, 0));                                    \
    }
#define KVGGL_BOOLEEN(C, M) KVGGL_ENTIER(C, M, [](CCtxInfo* c, int n) { RenvoieBooleen(c, n != 0); })

extern "C" {

// ---- gglContact ----
KVGGL_TYPE(CGoogleContact)
void KLL_CGoogleContact_G_Nom(void* p, CCtxInfo* c, CXError* e) { RenvoieChaine(c, pclDe<CGoogleContact>(p)->GetNom(c, e)); }
void KLL_CGoogleContact_S_Nom(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGoogleContact>(p)->SetNom(c, e, sChaine(pp, 0));
}
void KLL_CGoogleContact_G_Notes(void* p, CCtxInfo* c, CXError* e) {
    RenvoieChaine(c, pclDe<CGoogleContact>(p)->GetNotes(c, e));
}
void KLL_CGoogleContact_S_Notes(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGoogleContact>(p)->SetNotes(c, e, sChaine(pp, 0));
}
// The memberships' array: the contact's own, one reference for the machine.
void KLL_CGoogleContact_G_Groupe(void* p, CCtxInfo* c, CXError* e) {
    IKLTableau* pi = pclDe<CGoogleContact>(p)->GetGroupe(c, e);
    if (!pi) {
        if (c) c->nRenvoieValeur(&pi, kTABLEAU);
        return;
    }
    if (!c || !c->piGetVM() || c->nRenvoieValeur(&pi, kTABLEAU) != 0) pi->dwRelease();
}
void KLL_CGoogleContact_S_Groupe(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGoogleContact>(p)->SetGroupe(c, e, piTableau(pp, 0));
}
void KLL_CGoogleContact_G_Identifiant(void* p, CCtxInfo* c, CXError* e) {
    RenvoieChaine(c, pclDe<CGoogleContact>(p)->GetIdentifiant(c, e));
}
void KLL_CGoogleContact_FS_Identifiant(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGoogleContact>(p)->ForceSetIdentifiant(c, e, sChaine(pp, 0));
}
void KLL_CGoogleContact_G_DateModification(void* p, CCtxInfo* c, CXError* e) {
    RenvoieDateCT(c, pclDe<CGoogleContact>(p)->GetDateModification(c, e));
}
void KLL_CGoogleContact_FS_DateModification(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGoogleContact>(p)->ForceSetDateModification(c, e, dtArgumentCT(pp));
}
IObjetCollection* KLL_CGoogleContact_A_MessagerieInstantanee(void* p, CCtxInfo*, CXError*) {
    return piListe<CIM>(pclDe<CGoogleContact>(p), "gd:im");
}
IObjetCollection* KLL_CGoogleContact_A_Telephone(void* p, CCtxInfo*, CXError*) {
    return piListe<CPhoneNumber>(pclDe<CGoogleContact>(p), "gd:phoneNumber");
}
IObjetCollection* KLL_CGoogleContact_A_Adresse(void* p, CCtxInfo*, CXError*) {
    return piListe<CPostalAddress>(pclDe<CGoogleContact>(p), "gd:postalAddress");
}
IObjetCollection* KLL_CGoogleContact_A_Email(void* p, CCtxInfo*, CXError*) {
    return piListe<CEmail>(pclDe<CGoogleContact>(p), "gd:email");
}
IObjetCollection* KLL_CGoogleContact_A_Organisation(void* p, CCtxInfo*, CXError*) {
    return piListe<COrganization>(pclDe<CGoogleContact>(p), "gd:organization");
}
// The members kept under their older names: the same lists.
IObjetCollection* KLL_CGoogleContact_A_Telephone_compat(void* p, CCtxInfo*, CXError*) {
    return piListe<CPhoneNumber>(pclDe<CGoogleContact>(p), "gd:phoneNumber");
}
IObjetCollection* KLL_CGoogleContact_A_Organisation_compat(void* p, CCtxInfo*, CXError*) {
    return piListe<COrganization>(pclDe<CGoogleContact>(p), "gd:organization");
}

// ---- The contact parts ----
KVGGL_TYPE(CEmail)
KVGGL_TEXTE(CEmail, Adresse)
KVGGL_TEXTE(CEmail, Libelle)
KVGGL_BOOLEEN(CEmail, Principal)
KVGGL_ENTIER(CEmail, Type, RenvoieEntier)

KVGGL_TYPE(CIM)
KVGGL_TEXTE(CIM, Adresse)
KVGGL_TEXTE(CIM, Libelle)
KVGGL_BOOLEEN(CIM, Principal)
KVGGL_ENTIER(CIM, Type, RenvoieEntier)
KVGGL_ENTIER(CIM, Messagerie, RenvoieEntier)

KVGGL_TYPE(CPhoneNumber)
KVGGL_TEXTE(CPhoneNumber, Libelle)
KVGGL_BOOLEEN(CPhoneNumber, Principal)
KVGGL_TEXTE(CPhoneNumber, Numero)
KVGGL_ENTIER(CPhoneNumber, Type, RenvoieEntier)

KVGGL_TYPE(CPostalAddress)
KVGGL_TEXTE(CPostalAddress, Libelle)
KVGGL_BOOLEEN(CPostalAddress, Principal)
KVGGL_TEXTE(CPostalAddress, Valeur)
KVGGL_ENTIER(CPostalAddress, Type, RenvoieEntier)

KVGGL_TYPE(COrganization)
KVGGL_TEXTE(COrganization, Nom)
KVGGL_TEXTE(COrganization, Libelle)
KVGGL_BOOLEEN(COrganization, Principal)
KVGGL_TEXTE(COrganization, Titre)
KVGGL_ENTIER(COrganization, Type, RenvoieEntier)

// ---- gglGroupeContact ----
KVGGL_TYPE(CGglGroupeContact)
void KLL_CGglGroupeContact_G_Nom(void* p, CCtxInfo* c, CXError* e) {
    RenvoieChaine(c, pclDe<CGglGroupeContact>(p)->GetNom(c, e));
}
void KLL_CGglGroupeContact_S_Nom(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGglGroupeContact>(p)->SetNom(c, e, sChaine(pp, 0));
}
void KLL_CGglGroupeContact_G_Identifiant(void* p, CCtxInfo* c, CXError* e) {
    RenvoieChaine(c, pclDe<CGglGroupeContact>(p)->GetIdentifiant(c, e));
}
void KLL_CGglGroupeContact_FS_Identifiant(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGglGroupeContact>(p)->ForceSetIdentifiant(c, e, sChaine(pp, 0));
}
void KLL_CGglGroupeContact_G_DateMiseAJour(void* p, CCtxInfo* c, CXError* e) {
    RenvoieDateCT(c, pclDe<CGglGroupeContact>(p)->GetDateMiseAJour(c, e));
}
void KLL_CGglGroupeContact_FS_DateMiseAJour(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CGglGroupeContact>(p)->ForceSetDateMiseAJour(c, e, dtArgumentCT(pp));
}

// ---- gglAuteur (read only: forced setters) ----
KVGGL_TYPE(CAuthor)
void KLL_CAuthor_G_Nom(void* p, CCtxInfo* c, CXError* e) { RenvoieChaine(c, pclDe<CAuthor>(p)->GetNom(c, e)); }
void KLL_CAuthor_FS_Nom(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CAuthor>(p)->ForceSetNom(c, e, sChaine(pp, 0));
}
void KLL_CAuthor_G_Email(void* p, CCtxInfo* c, CXError* e) { RenvoieChaine(c, pclDe<CAuthor>(p)->GetEmail(c, e)); }
void KLL_CAuthor_FS_Email(void* p, unsigned char** pp, CCtxInfo* c, CXError* e) {
    pclDe<CAuthor>(p)->ForceSetEmail(c, e, sChaine(pp, 0));
}

}  // extern "C"
