// The language's entries into the Salesforce records and results: sfErreur,
// the change results (sfRésultatSupprime, sfRésultatVideCorbeille,
// sfRésultatRestaure), sfEnregistrementSupprimé, the replication results
// (sfRésultatRechercheSupprimé, sfRésultatRechercheModifié), sfInfoUtilisateur
// and sfRésultatDéconnecte, the lead conversion's request and result, the
// login result and the product entry: type description, constructor, copy,
// reset, the getters, setters and forced setters, and the arrays as collections over the
// record's own list, built at each read. Each stub takes its value out of
// the frame, calls the class's accessor and hands the result back.
#include <cstring>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "connectors/lang/AppelClasseGGL.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"
#include "connectors/salesforce/SFMergeRequest.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFProcessResult.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "connectors/salesforce/SFUpsertResult.h"
#include "xml/lie/XmlEnumerateur.h"

namespace {
using namespace gglclasse;

// Each slot of the frame holds the address of a value, so this copies the bytes found there. A
// null frame or a null slot leaves the value-initialised V: 0 for an int, a default date for a
// CDateTime. Slot 0 alone is read, which fits setters with their single argument. V has to be the
// type the argument was stored as, since sizeof V bytes are read without a check.
template <class V>
V vValeurArg(unsigned char** pp) {
    V v{};
    // Copying byte by byte asks nothing about the alignment of the slot, which a cast and a
    // dereference would.
    if (pp && pp[0]) std::memcpy(&v, pp[0], sizeof v);
    return v;
}
// The value goes out by the address of this function's own parameter, which dies on return, so the
// receiver has to read it during the call. The code tells it how to read those bytes, so V and
// nCode must agree: int goes with kBOOLEEN or kENTIER, CDateTime with kDATEHEURE. Without a
// context the value is dropped.
template <class V>
void RenvoieValeur(CCtxInfo* pclCtx, V v, int nCode) {
    if (pclCtx) pclCtx->nRenvoieValeur(&v, nCode);
}
// A new collection over the record's list of that name, handed to the
// virtual machine with the one reference that its modifiable view takes,
// as for every collection of the module.
template <class T>
IObjetCollection* piCollectionSF(CXmlObjectMulti* pclRecord, const char* pszNom) {
    auto* p = new CTXmlEnumerateur<T>(pclRecord, pszNom);
    // Called for the reference it takes; the pointer it returns is not needed. The caller of the
    // collection stub receives that reference and gives it back with its own release.
    p->vpiGetIObjetCollectionModifiable();
    return p->piGetIObjetCollection();
}
// Takes over the one reference that comes with pcl. If the virtual machine accepts the object
// (return 0), the reference is now its own; with no context, no virtual machine or a non-zero
// return, it is released here so that the object does not leak. A null object sends nothing at
// all, not even a null value.
template <class P>
void RenvoieObjetSF(CCtxInfo* pclCtx, P* pcl, int nCode) {
    if (!pcl) return;
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    // The order of the tests matters: the context is checked before it is asked for its virtual
    // machine, and the object is sent once both are there. What is sent is the address of the
    // interface pointer, not the pointer itself.
    if (pclCtx && pclCtx->piGetVM() && pclCtx->nRenvoieValeur(&pi, nCode) == 0) return;
    pcl->vRelease();
}
}  // namespace

// Makes the four entry points of a class by pasting its name: KV_TYPE_SF(CSFError) gives
// KLL_CSFError_T, _C_0, _C and _RAZ. _T stores the type description in the class's static and
// returns the address of that static, through which the caller can change it later. _C_0 answers
// null when the creation fails. _C copies from pSource into pObjet. The casts from void* are
// unchecked, so the object must really be a C.
#define KV_TYPE_SF(C)                                                                                    \
    ITypeDescription** KLL_##C##_T(ITypeDescription* piType) {                                           \
        C::ms_piType = piType;                                                                           \
        return &C::ms_piType;                                                                            \
    }                                                                                                    \
    IObjetComposante* KLL_##C##_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {             \
        C* pcl = C::s_pclCreeObjet(pclCtx, pclErreur);                                                   \
        return pcl ? pcl->pGetIObjetComposante() : nullptr;                                              \
    }                                                                                                    \
    void KLL_##C##_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {                \
        static_cast<C*>(pObjet)->CopieObjet(pclCtx, pclErreur, static_cast<C*>(pSource));                \
    }                                                                                                    \
    void KLL_##C##_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                             \
        static_cast<C*>(pObjet)->RAZObjet(pclCtx, pclErreur);                                            \
    }
// Text getter on its own, for a member without a setter such as userLocale_compat. The two text
// macros with a setter expand it too, so using both of them for one member would define the same
// getter twice.
#define KV_TEXTE_G(C, P)                                                                                 \
    void KLL_##C##_G_##P(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        RenvoieChaine(pclCtx, static_cast<C*>(pObjet)->Get##P(pclCtx, pclErreur));                       \
    }
// The setter here goes to ForceSet##P and is named _FS_; no _S_ entry is made. The result records
// use this form, so their members have a forced setter and no ordinary one.
#define KV_TEXTE_FS(C, P)                                                                                \
    KV_TEXTE_G(C, P)                                                                                     \
    void KLL_##C##_FS_##P(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {      \
        static_cast<C*>(pObjet)->ForceSet##P(pclCtx, pclErreur, sChaine(pp, 0));                         \
    }
// The getter's result is cast to Type before it is sent, so the number of bytes behind the address
// depends on Type and not on what the accessor returns. A bool accessor, for example, would go out
// as a full int under kBOOLEEN. The forced setter reads the same Type back from the frame.
#define KV_VALEUR_FS(C, P, Type, Code)                                                                   \
    void KLL_##C##_G_##P(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        RenvoieValeur<Type>(pclCtx, static_cast<Type>(static_cast<C*>(pObjet)->Get##P(pclCtx, pclErreur)), Code); \
    }                                                                                                    \
    void KLL_##C##_FS_##P(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {      \
        static_cast<C*>(pObjet)->ForceSet##P(pclCtx, pclErreur, vValeurArg<Type>(pp));                   \
    }
// Counterpart of KV_TEXTE_FS for members the program may write: the setter is named _S_ and calls
// Set##P, the class's ordinary setter. The request records and CSFObject use it.
#define KV_TEXTE_S(C, P)                                                                                 \
    KV_TEXTE_G(C, P)                                                                                     \
    void KLL_##C##_S_##P(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {       \
        static_cast<C*>(pObjet)->Set##P(pclCtx, pclErreur, sChaine(pp, 0));                              \
    }
// Same getter as KV_VALEUR_FS, with the ordinary setter Set##P in place of the forced one. Its
// uses below are the lead conversion's flags, passed as int with kBOOLEEN.
#define KV_VALEUR_S(C, P, Type, Code)                                                                    \
    void KLL_##C##_G_##P(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        RenvoieValeur<Type>(pclCtx, static_cast<Type>(static_cast<C*>(pObjet)->Get##P(pclCtx, pclErreur)), Code); \
    }                                                                                                    \
    void KLL_##C##_S_##P(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {       \
        static_cast<C*>(pObjet)->Set##P(pclCtx, pclErreur, vValeurArg<Type>(pp));                        \
    }
// A nested record, handed to the virtual machine with the getter's reference.
#define KV_OBJET_SF(C, P, Code)                                                                          \
    void KLL_##C##_G_##P(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        RenvoieObjetSF(pclCtx, static_cast<C*>(pObjet)->GetObjet##P(pclCtx, pclErreur), Code);           \
    }
// Nom is the list's name inside the record and may differ from the member's name P: CSFQueryResult
// offers sObjects over the list "records". The object is cast to C* first, so that the compiler
// can then adjust the pointer to the CXmlObjectMulti base; a direct cast from void* to the base
// would skip that adjustment. Context and error are unused, so nothing is reported from here.
#define KV_COLLECTION_SF(C, P, T, Nom)                                                                   \
    IObjetCollection* KLL_##C##_A_##P(void* pObjet, CCtxInfo*, CXError*) {                               \
        return piCollectionSF<T>(static_cast<C*>(pObjet), Nom);                                          \
    }

extern "C" {

// These expansions have C linkage, so a function is known by its name alone and parameters cannot
// tell two of them apart. A class and member pair may therefore appear once per kind of entry. The
// type code given in a line must match the Type beside it.
KV_TYPE_SF(CSFError)
KV_TEXTE_FS(CSFError, fields)
KV_TEXTE_FS(CSFError, message)
KV_TEXTE_FS(CSFError, statusCode)
KV_TYPE_SF(CSFDeleteResult)
KV_TEXTE_FS(CSFDeleteResult, id)
KV_VALEUR_FS(CSFDeleteResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFDeleteResult, errors, CSFError, "errors")
KV_TYPE_SF(CSFEmptyRecycleBinResult)
KV_TEXTE_FS(CSFEmptyRecycleBinResult, id)
KV_VALEUR_FS(CSFEmptyRecycleBinResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFEmptyRecycleBinResult, errors, CSFError, "errors")
KV_TYPE_SF(CSFDeletedRecord)
KV_VALEUR_FS(CSFDeletedRecord, deletedDate, CDateTime, kDATEHEURE)
KV_TEXTE_FS(CSFDeletedRecord, id)
KV_TYPE_SF(CSFGetDeletedResult)
KV_VALEUR_FS(CSFGetDeletedResult, earliestDateAvailable, CDateTime, kDATEHEURE)
KV_VALEUR_FS(CSFGetDeletedResult, latestDateCovered, CDateTime, kDATEHEURE)
KV_COLLECTION_SF(CSFGetDeletedResult, deletedRecords, CSFDeletedRecord, "deletedRecords")
KV_TYPE_SF(CSFGetUpdatedResult)
KV_TEXTE_FS(CSFGetUpdatedResult, ids)
KV_VALEUR_FS(CSFGetUpdatedResult, latestDateCovered, CDateTime, kDATEHEURE)
KV_TYPE_SF(CSFGetUserInfoResult)
KV_VALEUR_FS(CSFGetUserInfoResult, accessibilityMode, int, kBOOLEEN)
KV_TEXTE_FS(CSFGetUserInfoResult, currencySymbol)
KV_TEXTE_FS(CSFGetUserInfoResult, orgDefaultCurrencyIsoCode)
KV_TEXTE_FS(CSFGetUserInfoResult, organizationId)
KV_VALEUR_FS(CSFGetUserInfoResult, organizationMultiCurrency, int, kBOOLEEN)
KV_TEXTE_FS(CSFGetUserInfoResult, organizationName)
KV_TEXTE_FS(CSFGetUserInfoResult, profileId)
KV_TEXTE_FS(CSFGetUserInfoResult, roleId)
KV_TEXTE_FS(CSFGetUserInfoResult, userDefaultCurrencyIsoCode)
KV_TEXTE_FS(CSFGetUserInfoResult, userEmail)
KV_TEXTE_FS(CSFGetUserInfoResult, userFullName)
KV_TEXTE_FS(CSFGetUserInfoResult, userId)
KV_TEXTE_FS(CSFGetUserInfoResult, userLanguage)
KV_TEXTE_FS(CSFGetUserInfoResult, userLocale)
KV_TEXTE_FS(CSFGetUserInfoResult, userName)
KV_TEXTE_FS(CSFGetUserInfoResult, userTimeZone)
KV_TEXTE_FS(CSFGetUserInfoResult, userType)
KV_TEXTE_FS(CSFGetUserInfoResult, userUiSkin)
KV_TEXTE_G(CSFGetUserInfoResult, userLocale_compat)
KV_TYPE_SF(CSFInvalidateSessionsResult)
KV_VALEUR_FS(CSFInvalidateSessionsResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFInvalidateSessionsResult, errors, CSFError, "errors")
KV_TYPE_SF(CSFUndeleteResult)
KV_TEXTE_FS(CSFUndeleteResult, id)
KV_VALEUR_FS(CSFUndeleteResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFUndeleteResult, errors, CSFError, "errors")

KV_TYPE_SF(CSFProduit)
KV_TYPE_SF(CSFLoginResult)
KV_TEXTE_FS(CSFLoginResult, URLServeurMetadonnees)
KV_VALEUR_FS(CSFLoginResult, MotDePasseExpire, int, kBOOLEEN)
KV_VALEUR_FS(CSFLoginResult, BacASable, int, kBOOLEEN)
KV_TEXTE_FS(CSFLoginResult, URLServeur)
KV_TEXTE_FS(CSFLoginResult, IdSession)
KV_TEXTE_FS(CSFLoginResult, IdUtilisateur)
KV_OBJET_SF(CSFLoginResult, InfoUtilisateur, 0x31006F)
KV_TYPE_SF(CSFLeadConvert)
KV_TEXTE_S(CSFLeadConvert, accountId)
KV_TEXTE_S(CSFLeadConvert, contactId)
KV_TEXTE_S(CSFLeadConvert, convertedStatus)
KV_VALEUR_S(CSFLeadConvert, doNotCreateOpportunity, int, kBOOLEEN)
KV_TEXTE_S(CSFLeadConvert, leadId)
KV_TEXTE_S(CSFLeadConvert, opportunityName)
KV_VALEUR_S(CSFLeadConvert, overwriteLeadSource, int, kBOOLEEN)
KV_TEXTE_S(CSFLeadConvert, ownerId)
KV_VALEUR_S(CSFLeadConvert, sendNotificationEmail, int, kBOOLEEN)
KV_TYPE_SF(CSFLeadConvertResult)
KV_TEXTE_FS(CSFLeadConvertResult, accountId)
KV_TEXTE_FS(CSFLeadConvertResult, contactId)
KV_TEXTE_FS(CSFLeadConvertResult, leadId)
KV_TEXTE_FS(CSFLeadConvertResult, opportunityId)
KV_VALEUR_FS(CSFLeadConvertResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFLeadConvertResult, errors, CSFError, "errors")

KV_TYPE_SF(CSFObject)
// The record seen as its values: the entry's flags (kind 0x0A) tell the
// virtual machine that the pointer of this array slot is the record's value
// interface, with the reference the accessor takes.
IObjetCollection* KLL_CSFObject_A_Valeur(void* pObjet, CCtxInfo*, CXError*) {
    // The cast changes the static type and nothing else: the receiver gets the address of the
    // value interface as it is. It must not be called as a collection, whatever the return type
    // says.
    return reinterpret_cast<IObjetCollection*>(static_cast<CSFObject*>(pObjet)->piGetValeur());
}
KV_TEXTE_S(CSFObject, FieldsToNull)
KV_TEXTE_S(CSFObject, ID)
KV_TEXTE_S(CSFObject, Type)
KV_TYPE_SF(CSFUpsertResult)
KV_VALEUR_FS(CSFUpsertResult, created, int, kBOOLEEN)
KV_TEXTE_FS(CSFUpsertResult, id)
KV_VALEUR_FS(CSFUpsertResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFUpsertResult, errors, CSFError, "errors")
KV_TYPE_SF(CSFQueryResult)
KV_VALEUR_FS(CSFQueryResult, done, int, kBOOLEEN)
KV_TEXTE_FS(CSFQueryResult, queryLocator)
KV_VALEUR_FS(CSFQueryResult, size, int, kENTIER)
KV_COLLECTION_SF(CSFQueryResult, sObjects, CSFObject, "records")
KV_TYPE_SF(CSFSearchResult)
KV_COLLECTION_SF(CSFSearchResult, searchRecords, CSFObject, "searchRecords")
KV_TYPE_SF(CSFMergeResult)
KV_TEXTE_FS(CSFMergeResult, id)
KV_TEXTE_FS(CSFMergeResult, mergedRecordIds)
KV_VALEUR_FS(CSFMergeResult, success, int, kBOOLEEN)
KV_TEXTE_FS(CSFMergeResult, updatedRelatedIds)
KV_COLLECTION_SF(CSFMergeResult, errors, CSFError, "errors")
KV_TYPE_SF(CSFMergeRequest)
KV_OBJET_SF(CSFMergeRequest, masterRecord, 0x34006F)
KV_TEXTE_S(CSFMergeRequest, recordToMergeIds)
KV_TYPE_SF(CSFProcessResult)
KV_TEXTE_FS(CSFProcessResult, actorIds)
KV_TEXTE_FS(CSFProcessResult, entityId)
KV_TEXTE_FS(CSFProcessResult, instanceId)
KV_TEXTE_FS(CSFProcessResult, instanceStatus)
KV_TEXTE_FS(CSFProcessResult, newWorkitemIds)
KV_VALEUR_FS(CSFProcessResult, success, int, kBOOLEEN)
KV_COLLECTION_SF(CSFProcessResult, errors, CSFError, "errors")
KV_TYPE_SF(CSFProcessSubmitRequest)
KV_TEXTE_S(CSFProcessSubmitRequest, objectId)
KV_TEXTE_S(CSFProcessSubmitRequest, comments)
KV_TEXTE_S(CSFProcessSubmitRequest, nextApproverIds)
KV_TYPE_SF(CSFProcessWorkitemRequest)
KV_TEXTE_S(CSFProcessWorkitemRequest, action)
KV_TEXTE_S(CSFProcessWorkitemRequest, workitemId)
KV_TEXTE_S(CSFProcessWorkitemRequest, comments)
KV_TEXTE_S(CSFProcessWorkitemRequest, nextApproverIds)
#undef KV_TYPE_SF
#undef KV_TEXTE_G
#undef KV_TEXTE_FS
#undef KV_VALEUR_FS
#undef KV_TEXTE_S
#undef KV_VALEUR_S
#undef KV_OBJET_SF
#undef KV_COLLECTION_SF

}  // extern "C"

// ---- sfConnexion ----
#include "connectors/salesforce/SFConnexion.h"

namespace {
// The cast is unchecked and null is not tested: the stubs below rely on being called with a
// CSFConnexion object.
CSFConnexion* pclSF(void* p) { return static_cast<CSFConnexion*>(p); }
// The type code of sfInfoSession (its type reference in the high 16 bits).
constexpr int kINFO_SESSION = 0x002E006F;
// The result records of the one-object methods.
constexpr int kRESULTAT_REQUETE = 0x0015006F;
// The low half stays 0x006F and the high half picks the record type: 0x15 for a query, 0x16 for
// deleted records, 0x17 for modified ones, 0x18 for a search. A stub must pair the code with the
// class its method returns, because the virtual machine learns the object's type from this number.
constexpr int kRESULTAT_SUPPRIMES = 0x0016006F;
constexpr int kRESULTAT_MODIFIES = 0x0017006F;
constexpr int kRESULTAT_RECHERCHE = 0x0018006F;
// Like vValeurArg but for any slot, since the dates come after the object name in their methods. A
// null frame or null slot gives the default-constructed date. The frame must hold at least j + 1
// slots, because pp[j] is read to test it.
CDateTime dtArgument(unsigned char** pp, int j) {
    CDateTime dt;
    if (pp && pp[j]) std::memcpy(&dt, pp[j], sizeof dt);
    return dt;
}
}  // namespace

extern "C" {

// This and the next three stubs are the entry points KV_TYPE_SF makes for the records, written out
// for the connection. The returned address is that of the static itself, so the caller can reset
// the description through it.
ITypeDescription** KLL_CSFConnexion_T(ITypeDescription* piType) {
    CSFConnexion::ms_piType = piType;
    return &CSFConnexion::ms_piType;
}
// Syntax 0 takes no argument, hence the unnamed frame. When the creation fails the caller gets
// null, and pclErreur has been passed along for the details.
IObjetComposante* KLL_CSFConnexion_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CSFConnexion* pcl = CSFConnexion::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
// The target comes first and the source second; exchanging them would overwrite the object being
// copied.
void KLL_CSFConnexion_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclSF(pObjet)->CopieObjet(pclCtx, pclErreur, pclSF(pSource));
}
void KLL_CSFConnexion_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) { pclSF(pObjet)->RAZObjet(pclCtx, pclErreur); }

// The class's text is rebuilt as a wide CXYString for RenvoieChaine. The temporaries live until
// the end of the full expression, so the pointer from pszGet stays valid while the new string is
// built. The other text getters of the connection work the same way.
void KLL_CSFConnexion_G_Login(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pclSF(pObjet)->sGetLogin().pszGet()));
}
// The setter passes on the text pointer found in slot 0. Its error parameter is unnamed: this stub
// reports nothing, and the same holds for the connection's other setters.
void KLL_CSFConnexion_S_Login(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclSF(pObjet)->SetLogin(pszTexte(pp, 0));
}
void KLL_CSFConnexion_G_Password(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pclSF(pObjet)->sGetPassword().pszGet()));
}
void KLL_CSFConnexion_S_Password(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclSF(pObjet)->SetPassword(pszTexte(pp, 0));
}
void KLL_CSFConnexion_G_BacASable(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieBooleen(pclCtx, pclSF(pObjet)->bGetBacASable());
}
void KLL_CSFConnexion_S_BacASable(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    // The language's boolean arrives as an integer and any non-zero value counts as true: 0 gives
    // false, 1 or 2 gives true.
    pclSF(pObjet)->SetBacASable(nEntier(pp, 0) != 0);
}
void KLL_CSFConnexion_G_URLServeur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pclSF(pObjet)->sGetURLServeur().pszGet()));
}
void KLL_CSFConnexion_S_URLServeur(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclSF(pObjet)->SetURLServeur(pszTexte(pp, 0));
}
// The session's login result with the getter's reference (a new empty one
// without a session).
void KLL_CSFConnexion_G_InfoSession(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    // RenvoieObjetSF takes over the reference the getter brings and releases it if the object
    // cannot be delivered, so there is nothing to release here.
    RenvoieObjetSF(pclCtx, pclSF(pObjet)->GetObjetInfoSession(), kINFO_SESSION);
    (void)pclErreur;
}

// The outcome travels two ways: the boolean goes to the virtual machine as the method's result,
// and pclErreur is filled by the class if it has something to report.
void KLL_CSFConnexion_M_SFConnecte_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclSF(pObjet)->SFConnecte(pclErreur));
}
void KLL_CSFConnexion_M_SFDeconnecte_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclSF(pObjet)->SFDeconnecte(pclErreur));
}
void KLL_CSFConnexion_M_SFListeProduit_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The virtual machine is taken from the context and given to the class, whose array then goes
    // back through RenvoieTableau. The methods on arrays of records below follow the same path.
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFListeProduit(piVMDe(pclCtx), pclErreur));
}

// ---- The partner operations ----
void KLL_CSFConnexion_M_SFDeconnecte_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The suffix is the syntax number and settles how many slots may be read: S0 has no argument,
    // S1 one array, S2 two. A stub must not read past its own syntax's arguments.
    RenvoieBooleen(pclCtx, pclSF(pObjet)->SFDeconnecte(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFDeconnecte_S2(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclSF(pObjet)->SFDeconnecte(piVMDe(pclCtx), pclErreur, piTableau(pp, 0), piTableau(pp, 1)));
}
void KLL_CSFConnexion_M_SFExecuteRequete_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // This syntax has no second argument, so the number that S1 reads from slot 1 is given as 0
    // here. Both syntaxes end in the same SFRequete and the same result code.
    RenvoieObjetSF(pclCtx, pclSF(pObjet)->SFRequete(pclErreur, pszTexte(pp, 0), 0), kRESULTAT_REQUETE);
}
void KLL_CSFConnexion_M_SFExecuteRequete_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieObjetSF(pclCtx, pclSF(pObjet)->SFRequete(pclErreur, pszTexte(pp, 0), nEntier(pp, 1)), kRESULTAT_REQUETE);
}
void KLL_CSFConnexion_M_SFAvanceRequete_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The locator is read with sChaine, as a string object, where the query text is read with
    // pszTexte; the reader has to match the form in which the argument arrives. The named local
    // keeps the characters alive for the whole call that uses pszGet.
    const CXYString<wchar_t> sLocator = sChaine(pp, 0);
    // The next batch comes back as the same record type as the first one, so a program can loop on
    // one kind of variable.
    RenvoieObjetSF(pclCtx, pclSF(pObjet)->SFRequeteEncore(pclErreur, sLocator.pszGet()), kRESULTAT_REQUETE);
}
void KLL_CSFConnexion_M_SFRecherche_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // A search has its own record type and code, distinct from those of a query, though both
    // records hold CSFObject entries.
    RenvoieObjetSF(pclCtx, pclSF(pObjet)->SFRecherche(pclErreur, pszTexte(pp, 0)), kRESULTAT_RECHERCHE);
}
void KLL_CSFConnexion_M_SFRechercheSupprime_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Slot 0 is the object's name, slots 1 and 2 the two dates, in the order the class takes them.
    // A null date slot does not stop the call: the class then receives a default date.
    RenvoieObjetSF(pclCtx,
                   pclSF(pObjet)->SFRecupereSupprimes(pclErreur, pszTexte(pp, 0), dtArgument(pp, 1), dtArgument(pp, 2)),
                   kRESULTAT_SUPPRIMES);
}
void KLL_CSFConnexion_M_SFRechercheModifie_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Same arguments as the search for deleted records; the class method and the result code
    // differ. They have to change together, or the virtual machine would take the record for
    // another type.
    RenvoieObjetSF(pclCtx,
                   pclSF(pObjet)->SFRecupereModifies(pclErreur, pszTexte(pp, 0), dtArgument(pp, 1), dtArgument(pp, 2)),
                   kRESULTAT_MODIFIES);
}
void KLL_CSFConnexion_M_SFAjoute_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The language's method name and the class's differ here: SFAjoute calls SFCree. The same goes
    // for SFLit with SFRecupere, SFConvertitPiste with SFConvertitLead and SFExecuteTraitement
    // with SFTraite, so look through these stubs when following a call.
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFCree(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFModifie_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFModifie(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFModifie_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The long syntax adds an integer from slot 1 and a text from slot 2. The short one calls
    // SFModifie without them and leaves their values to the class.
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFModifie(piVMDe(pclCtx), pclErreur, piTableau(pp, 0), nEntier(pp, 1),
                                                    pszTexte(pp, 2)));
}
void KLL_CSFConnexion_M_SFSupprime_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFSupprime(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFVideCorbeille_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFVideCorbeille(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFRestaure_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFRestaure(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFLit_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Two texts come first and the array last, in slot 2, unlike the neighbouring methods, whose
    // array is in slot 0.
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFRecupere(piVMDe(pclCtx), pclErreur, pszTexte(pp, 0), pszTexte(pp, 1),
                                                     piTableau(pp, 2)));
}
void KLL_CSFConnexion_M_SFConvertitPiste_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFConvertitLead(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFFusionne_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFFusionne(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}
void KLL_CSFConnexion_M_SFExecuteTraitement_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The requests travel in one array and the answers come back in another, as for the record
    // changes above; this stub does not look at the elements.
    RenvoieTableau(pclCtx, pclSF(pObjet)->SFTraite(piVMDe(pclCtx), pclErreur, piTableau(pp, 0)));
}

}  // extern "C"
