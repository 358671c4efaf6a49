// wsClient: a client bound to one service of a WSDL description, through
// which the application calls the service's SOAP operations as methods. It
// keeps the HTTP settings of its calls (user, password, address, method,
// authentication, errors to ignore), its current port and its SOAP headers
// (to send, and received from the answers).
#pragma once
#include <cstdint>
#include <string>

#include "base/abi/IObjetAppelProcedure.h"
#include "base/objects/ObjetComposante.h"
#include "xml/client/HashEnteteSoap.h"
#include "xml/client/MosaWSSecurity.h"

class CAny;
class CCtxInfo;
class CKLBIN;
class CKLLibrary;
class IHTTPRequete;
struct CReglagesRequeteWS;
class CDocumentWSDL;
class CEntiteXSD;
class COperationWSDL;
class CParametreAppelWebService;
class CPortWSDL;
class CServiceWSDL;
class CXError;
class IListeAttribut;
class ITypeDescription;
class IVM;

class CClientWS final : public CObjetComposante, public IObjetAppelProcedure {
public:
    static ITypeDescription* ms_piType;
    // Attributes of the type's declaration: the description's name, the
    // service's name.
    static constexpr int kATTRIBUT_DESCRIPTION = 11;
    static constexpr int kATTRIBUT_SERVICE = 12;
    static constexpr int kMETHODE_DEFAUT = 2;
    static constexpr int kAUTHENTIFICATION_DEFAUT = 16;

    // A client of the description (loaded by name) and service (the only
    // one when the name is empty); the description's global client of that
    // service when bGlobal is set. 40042, 40043, 40044; null without an XML
    // manager. One reference for the caller.
    static CClientWS* s_pclAlloueClient(const wchar_t* pszDescription, const wchar_t* pszService, int bGlobal,
                                        IVM* piVM, CXError* pclErreur);
    static CClientWS* s_pclAlloueClient(IListeAttribut* piListe, int bGlobal, IVM* piVM, CXError* pclErreur);
    static CClientWS* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    // Installs the client's operations where the model and the manager call
    // them: other modules' calls through a port, the descriptions' global
    // clients, the manager's header proxy. Once; again does nothing.
    static void s_Installe();
    static CClientWS* s_pclGetObjetGlobal(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante*) override {}
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    // ---- IObjetAppelProcedure ----
    int vnGetVersionIObjetAppelProcedure() override { return 1; }
    void vAppelleProcedure(const wchar_t* pszNom, IAppelProcedure* piAppel, CCtxInfo* pclCtx,
                           CXError* pclErreur) override;

    // ---- Properties ----
    const std::wstring& sGetUtilisateur() const { return m_sUtilisateur; }
    void SetUtilisateur(const wchar_t* psz) { m_sUtilisateur = psz ? psz : L""; }
    const std::wstring& sGetMotDePasse() const { return m_sMotDePasse; }
    void SetMotDePasse(const wchar_t* psz) { m_sMotDePasse = psz ? psz : L""; }
    const std::wstring& sGetAdresse() const { return m_sAdresse; }
    void SetAdresse(const wchar_t* psz) { m_sAdresse = psz ? psz : L""; }
    int nGetIgnoreErreur() const { return m_nIgnoreErreur; }
    void SetIgnoreErreur(int n) { m_nIgnoreErreur = n; }
    int nGetMethodeHTTP() const { return m_nMethodeHTTP; }
    // 2 or 3; else 40111 and the method stays.
    bool bSetMethodeHTTP(int n, CXError* pclErreur);
    int nGetAuthentification() const { return m_nAuthentification; }
    void SetAuthentification(int n) { m_nAuthentification = n; }
    // The current port's name (empty without a port).
    std::wstring sGetPort() const;
    // Selects a valid port of the service by name, letter case ignored:
    // 40043 without a service, 40110 when there is none of that name.
    bool bSetPort(const wchar_t* pszNom, CXError* pclErreur);

    // ---- The language type ----
    // Settings emptied, SOAP headers removed, method 2, authentication 16;
    // the port stays.
    void RAZObjet();

    // ---- SOAP headers ----
    void AjouteEnteteSOAP(CEntiteXSD* pclEntete, int eGenre);
    // A header made for that name and namespace within the description,
    // given the value when there is one. False, nothing stored and the error
    // copied into pclErreur when given, for a name the description does not
    // declare or a value the element cannot hold.
    bool bAjouteEnteteSOAP(const wchar_t* pszNom, const CAny* pclValeur, const wchar_t* pszNamespace, int eGenre,
                           CXError* pclErreur = nullptr);
    bool bRecupereEnteteSOAP(const wchar_t* pszNom, CAny* pclValeur) const;
    // SOAPRecupereEntete: the header of that name with a reference, else
    // 40096 and a new empty variable.
    CEntiteXSD* pclSOAPRecupereEntete(const wchar_t* pszNom, CXError* pclErreur);
    const CHashEnteteSoap& rclGetEntetesSoap() const { return m_clEntetesSoap; }

    // ---- Calls ----
    // The arguments of the language function being run, read through the
    // virtual machine (IVM slot 211) with the call context's word.
    struct STArgumentsFonction {
        IVM* piVM = nullptr;
        uint32_t nMotContexte = 0;
        int nNbArguments = 0;
    };
    // The request of the operation called with the function's arguments
    // from nPremier + 1 on, generated into *pclRequete and not sent (a
    // leading wsRequête is no SOAP parameter). False with the error of the
    // failing step (an argument, the operation's choice, the generation).
    bool bSOAPPrepare(const wchar_t* pszOperation, int nPremier, const STArgumentsFonction& stArguments,
                      CKLBIN* pclRequete, CXError* pclErreur);
    // The same request handed to a language HTTP request object (the
    // wsRequête's headers with it); the object is left as it was on failure.
    bool SOAPVersHTTP(const wchar_t* pszOperation, int nPremier, const STArgumentsFonction& stArguments,
                      IHTTPRequete* piRequete, CXError* pclErreur);
    // The language functions SOAPPrepare and SOAPVersHTTP of the module
    // object (ClientWSPrepare.cpp): pszProcedure is "WSDL address<TAB>
    // service<TAB>operation", the call's arguments after it (read from the
    // module's current call, base/abi/VMServices.h) the operation's
    // parameters, through the description's global client of the service.
    // Errors go to the module's error: 40105, 40106, 40107 for a missing
    // field, else those of the client.
    //
    // The request's bytes (empty when anything failed).
    static CKLBIN s_SOAPPrepare(CKLLibrary* pclModule, const wchar_t* pszProcedure);
    // A new HTTP request object of the language (one reference) filled with
    // the request; null when the virtual machine makes none. The object is
    // returned also when the request could not be made.
    static IObjetComposante* s_piSOAPVersHTTP(CKLLibrary* pclModule, const wchar_t* pszProcedure);
    // The client's settings into a call's record.
    void InitParamAppelWebService(CParametreAppelWebService& clAppel) const;
    CServiceWSDL* pclGetService() const { return m_pclService; }
    CPortWSDL* pclGetPort() const { return m_pclPort; }
    CDocumentWSDL* pclGetDescription() const { return m_pclDescription; }
    // The client's own wsSecurity and wsAddressing objects (no reference
    // added); the calls copy their settings.
    CMosaWSSecurity* pclGetWSSecurity() const { return m_pclWSSecurity; }
    CAddressingWS* pclGetWSAddressing() const { return m_pclWSAddressing; }

private:
    // The call record filled from the function's arguments and the client's
    // settings, and its operation (one reference), or null.
    COperationWSDL* _pclPrepareAppel(CParametreAppelWebService& clAppel, int nPremier,
                                     const STArgumentsFonction& stArguments, CReglagesRequeteWS& stRequete,
                                     CXError* pclErreur);
    CClientWS(CDocumentWSDL* pclDescription, CServiceWSDL* pclService, CPortWSDL* pclPort);
    ~CClientWS() override;

    CPortWSDL* m_pclPort = nullptr;
    CServiceWSDL* m_pclService = nullptr;
    CDocumentWSDL* m_pclDescription = nullptr;
    // The name the description was loaded under.
    std::wstring m_sNomDescription;
    std::wstring m_sUtilisateur;
    std::wstring m_sMotDePasse;
    std::wstring m_sAdresse;
    CHashEnteteSoap m_clEntetesSoap;
    int m_nIgnoreErreur = 0;
    int m_nMethodeHTTP = kMETHODE_DEFAUT;
    int m_nAuthentification = kAUTHENTIFICATION_DEFAUT;
    CMosaWSSecurity* m_pclWSSecurity;
    CAddressingWS* m_pclWSAddressing;
};
