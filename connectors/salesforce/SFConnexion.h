// The language type sfConnexion: an application's connection to the
// Salesforce partner SOAP API. It holds the user name and password, the
// optional login address and sandbox flag, and the current session (the
// login result, its session id and server address). Every partner call
// logs in first when there is no session, then goes to the session's
// server with a SessionHeader carrying the session id. What every partner
// operation shares is here too: the three call routines, the SOAP fault
// turned into an error, the not-success check of result arrays.
#pragma once
#include <cstddef>

#include "base/errors/XError.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/Tstring.h"
#include "connectors/google/Castor.h"
#include "connectors/salesforce/ConnexionWebServiceSOAP.h"

class CDateTime;
class CSFGetDeletedResult;
class CSFGetUpdatedResult;
class CSFLoginResult;
class CSFQueryResult;
class CSFSearchResult;
class CSoapParametres;
class IKLTableau;

// The namespaces the partner API publishes for its messages and for its
// sObjects, declared on every envelope as the prefixes "urn" and "sf".
inline constexpr const wchar_t* kpszNS_PARTENAIRE_SF = L"urn:partner.soap.sforce.com";
inline constexpr const wchar_t* kpszNS_OBJET_SF = L"urn:sobject.partner.soap.sforce.com";
// The path of the partner API (version 42.0) under a login host.
inline constexpr const wchar_t* kpszCHEMIN_LOGIN_SF = L"/services/Soap/u/42.0";

class CSFConnexion final : public CObjetComposante, public CConnexionWebServiceSOAP {
public:
    static ITypeDescription* ms_piType;

    CSFConnexion() : CObjetComposante(1) {}
    static CSFConnexion* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- Language object ----
    int veGetFamille() override { return 5; }
    int vnGetTypeAccesseur() override { return 0; }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    // Takes the source's settings and shares its session (a clone of its
    // login result, the same session id and server).
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CSFConnexion* pclSource);
    // Logs out (errors dropped), forgets the session, empties every setting.
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- Properties ----
    const CTString& sGetLogin() const { return m_sLogin; }
    void SetLogin(const wchar_t* psz) { m_sLogin.Set(psz); }
    // The password as the application set it (the application reads its
    // own setting back); it is sent at login only and reaches no error.
    const CTString& sGetPassword() const { return m_sPassword; }
    void SetPassword(const wchar_t* psz) { m_sPassword.Set(psz); }
    bool bGetBacASable() const { return m_nBacASable != 0; }
    void SetBacASable(bool b) { m_nBacASable = b ? 1 : 0; }
    const CTString& sGetURLServeur() const { return m_sURLLogin; }
    void SetURLServeur(const wchar_t* psz) { m_sURLLogin.Set(psz); }
    // The session's login result with one reference for the caller; a new
    // empty one without a session. Never null.
    CSFLoginResult* GetObjetInfoSession();
    bool bEnSession() const { return m_pclInfoSession != nullptr; }
    // The session's server address (empty without a session).
    const CTString& sGetServeur() const { return m_sServeur; }

    // ---- Language methods ----
    bool SFConnecte(CXError* pclErreur) { return _bLogin(pclErreur); }
    bool SFDeconnecte(CXError* pclErreur) { return _bLogout(pclErreur); }
    // A new empty array of sfProduit; nothing is sent.
    IKLTableau* SFListeProduit(IVM* piVM, CXError* pclErreur);

    // ---- Partner operations ----
    // Each logs in first when there is no session and hands back its empty
    // result on failure (a new empty object, a new empty array, false),
    // with the error set. One-object results carry one reference for the
    // caller. Arguments are checked before anything is sent.
    //
    // query, or queryAll when the flag is not 0.
    CSFQueryResult* SFRequete(CXError* pclErreur, const wchar_t* pszRequete, int nFlag = 0);
    // queryMore with a locator an earlier result gave.
    CSFQueryResult* SFRequeteEncore(CXError* pclErreur, const wchar_t* pszLocator);
    CSFSearchResult* SFRecherche(CXError* pclErreur, const wchar_t* pszRecherche);
    CSFGetDeletedResult* SFRecupereSupprimes(CXError* pclErreur, const wchar_t* pszType, const CDateTime& dtDebut,
                                             const CDateTime& dtFin);
    CSFGetUpdatedResult* SFRecupereModifies(CXError* pclErreur, const wchar_t* pszType, const CDateTime& dtDebut,
                                            const CDateTime& dtFin);
    // create: one "sObjects" per sfObjet of the array (other elements left
    // out); each result's "created" is set to its "success". Null when an
    // element of the array cannot be read (nothing sent).
    IKLTableau* SFCree(IVM* piVM, CXError* pclErreur, IKLTableau* piEnregistrements);
    // update.
    IKLTableau* SFModifie(IVM* piVM, CXError* pclErreur, IKLTableau* piEnregistrements);
    // upsert on the external-id field; a mode other than 1 is refused
    // (600048, argument 3, null) before the session is looked at.
    IKLTableau* SFModifie(IVM* piVM, CXError* pclErreur, IKLTableau* piEnregistrements, int nMode,
                          const wchar_t* pszChamp);
    // delete: an empty id array gives an empty array without a call.
    IKLTableau* SFSupprime(IVM* piVM, CXError* pclErreur, IKLTableau* piIds);
    // emptyRecycleBin and undelete: sent even for an empty id array.
    IKLTableau* SFVideCorbeille(IVM* piVM, CXError* pclErreur, IKLTableau* piIds);
    IKLTableau* SFRestaure(IVM* piVM, CXError* pclErreur, IKLTableau* piIds);
    // retrieve: the records of the answer as an array of sfObjet.
    IKLTableau* SFRecupere(IVM* piVM, CXError* pclErreur, const wchar_t* pszChamps, const wchar_t* pszType,
                           IKLTableau* piIds);
    // invalidateSessions: true when every session ended; with a results
    // array, the results are copied into it (resized) and the result is
    // the success of that copy.
    bool SFDeconnecte(IVM* piVM, CXError* pclErreur, IKLTableau* piIds, IKLTableau* piResultats = nullptr);
    // convertLead: one "leadConverts" per sfConversionPiste of the array.
    IKLTableau* SFConvertitLead(IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes);
    // merge: one "request" per sfRequêteFusionne of the array.
    IKLTableau* SFFusionne(IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes);
    // process: one "actions" per approval request of either kind, in array
    // order; no not-success check.
    IKLTableau* SFTraite(IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes);

    // ---- Session ----
    // Logs in with the user name and password (600041 without a user
    // name); the previous session is forgotten first, without a logout.
    bool _bLogin(CXError* pclErreur);
    // True at once in session, else the login's result.
    bool __bCheckLogin(CXError* pclErreur);
    // True without a request when there is no session id; a failed logout
    // keeps the session.
    bool _bLogout(CXError* pclErreur);
    void __ClearSessionData();

    // ---- Calls ----
    // One operation (named as given) at the address, with the session
    // header when there is a session id.
    bool _bSFAppelSOAP(CXError* pclErreur, const wchar_t* pszAdresse, const char* pszOperation,
                       const CSoapParametres* pclParametres, CXYString<wchar_t>* psReponse);
    // The operation "urn:" + name; its answer's "result" elements as new
    // objects in a new array (an empty one whenever nothing better comes).
    IKLTableau* _piSFAppelSOAPRenvoieTableau(IVM* piVM, CXError* pclErreur, const wchar_t* pszAdresse,
                                             const char* pszOperation, const CSoapParametres* pclParametres,
                                             PFN_CREATION_XML pfnCreation, ITypeDescription* piType);
    // The operation "urn:" + name; its answer's first "result" as a new
    // object (one reference), or null.
    CXmlObject* _pclSFAppelSOAPRenvoieSimple(CXError* pclErreur, const wchar_t* pszAdresse, const char* pszOperation,
                                             const CSoapParametres* pclParametres, PFN_CREATION_XML pfnCreation);
    // The first "result" child of the answer's response element (600003
    // when the response element has none); null without error when the
    // answer has no response element.
    static INoeudXML* _pclGetResponseNode(const wchar_t* pszReponse, const char* pszOperation, CXError* pclErreur);
    // 600022 from the last call's fault: detail 1, detail 2, the answer.
    void _vRaiseErrorSOAP(CXError* pclErreur) override;
    // The same for the last call of a given HTTP client: nothing when the
    // error already holds one; when a detail or the answer cannot be had,
    // the service's last error (copied by the SOAP helpers).
    static void s_FauteVersErreur(IHTTP* piHTTP, CXError* pclErreur);

    // Whether a login answer's server address may carry the session: its
    // scheme (http or https) is at least as strong as the login
    // endpoint's, so that an HTTPS login never sends the session in clear.
    static bool s_bSchemaServeurAccepte(const wchar_t* pszLogin, const wchar_t* pszServeur);
    // The login endpoint the settings choose.
    CTString sAdresseLogin() const;

private:
    ~CSFConnexion() override;

    CTString m_sLogin;
    CTString m_sPassword;
    CSFLoginResult* m_pclInfoSession = nullptr;
    CTString m_sIdSession;
    CTString m_sServeur;
    int m_nBacASable = 0;
    CTString m_sURLLogin;
};

// The check after an array call: error 600047 (and true) for the first
// element whose "success" is false; true also when an element cannot be
// read; false when every element succeeded (an element without "success"
// counts as succeeded).
template <class T>
class CSFRaiseErrorIfNotSuccess {
public:
    bool operator()(IKLTableau* piTableau, const char* pszNom, CXError* pclErreur) const;
};

// Helpers of the template above (the array element's object and its flag).
namespace SFConnexionDetail {
CXmlObject* pclElement(IKLTableau* piTableau, int i, bool& bLu);
int nNbElements(IKLTableau* piTableau);
void ErreurNonSucces(CXError* pclErreur);
bool bSuccesFaux(CXmlObject* pclFlag);
}  // namespace SFConnexionDetail

template <class T>
bool CSFRaiseErrorIfNotSuccess<T>::operator()(IKLTableau* piTableau, const char* pszNom, CXError* pclErreur) const {
    const int n = SFConnexionDetail::nNbElements(piTableau);
    for (int i = 0; i < n; ++i) {
        bool bLu = false;
        CXmlObject* pcl = SFConnexionDetail::pclElement(piTableau, i, bLu);
        if (!bLu) return true;
        T* pclT = CCastor<T>::s_pclCast(pcl);
        if (!pclT) continue;
        if (SFConnexionDetail::bSuccesFaux(pclT->pclGetPropriete(pszNom, 0))) {
            SFConnexionDetail::ErreurNonSucces(pclErreur);
            return true;
        }
    }
    return false;
}
