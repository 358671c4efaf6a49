/*
 * Builds web-service clients from a WSDL description and runs SOAP calls through them. A client
 * holds references on a description, one of its services and one port, together with settings such
 * as address, credentials and SOAP headers. For a call, these settings are copied into a fresh
 * call record, the port's operation is chosen from the name and parameters, and the request is
 * then sent, generated as bytes or put into an HTTP request object. Headers that come back with an
 * answer go into the client's own header table, where they can be read afterwards. The hooks that
 * let the description and other modules handle clients are installed once, before the first client
 * is allocated.
 */
#include "xml/client/ClientWS.h"

#include <cwchar>
#include <mutex>

#include "base/abi/CtxInfo.h"
#include "base/abi/IAppelProcedure.h"
#include "base/abi/IListeAttribut.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/ErreursClientWS.h"
#include "xml/client/RequeteWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/wsdl/ChargeurWSDL.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CClientWS::ms_piType = nullptr;

namespace {

// The converted string stays in a local, so the pointer given by pszGet remains valid until the
// std::string has copied it. A null text gives an empty string, which lets callers pass optional
// names unchecked.
std::string sUTF8(const wchar_t* psz) {
    const CXYString<char> s = CWString_To_UTF8(CXYString<wchar_t>(psz ? psz : L""));
    return s.pszGet() ? s.pszGet() : "";
}
std::wstring sLarge(const std::string& s) {
    const CXYString<wchar_t> sw = UTF8_To_CWString(s.c_str());
    return sw.pszGet() ? sw.pszGet() : L"";
}

// Another module's call of an operation: the record filled from its caller
// (the port's location when it gives no address), the operation chosen, the
// call sent.
bool bAppelOperation(CPortWSDL& clPort, IVM* piVM, const char* pszOperation,
                     IPortWSDL::ISoapOperationCaller* piAppelant, CXError* pclErreur) {
    CParametreAppelWebService clAppel(pszOperation ? pszOperation : "");
    clAppel.Initialise(piAppelant, piVM);
    // This runs after Initialise, since an address given by the caller has priority and the port's
    // location only fills an empty one.
    if (clAppel.m_sAdresse.empty() && clPort.vpwzGetLocation()) clAppel.m_sAdresse = clPort.vpwzGetLocation();
    COperationWSDL* pclOperation = CAppelPortWSDL::s_pclTrouveOperation(clPort, clAppel, pclErreur);
    if (!pclOperation) return false;
    // The null stands for the settings of a leading wsRequête, which this path does not look for.
    // The operation came with a reference, so it is released whether or not the call succeeds.
    const bool b = CAppelPortWSDL::s_bAppelProcedureWSDL(clPort, *pclOperation, clAppel, nullptr, pclErreur);
    pclOperation->ReleaseRef();
    return b;
}

// The description's list of global clients holds language references.
void InstalleGestionClients() {
    // Both s_Installe and the allocation of a client come through here, possibly from several
    // threads; call_once lets the installation run a single time and makes the other callers wait
    // until it is done.
    static std::once_flag once;
    std::call_once(once, [] {
        CPortWSDL::s_SetAppelOperation(&bAppelOperation);
        CDocumentWSDL::s_SetGestionClientWS([](CClientWS* p) { p->vAddRef(); }, [](CClientWS* p) { p->vRelease(); },
                                            [](CClientWS* p) { return p->pclGetService(); });
        // The XML manager's SOAP header proxy adds headers to send.
        static const CProxyEnteteSoap::STClient st = {
            [](CClientWS* p) { p->vAddRef(); },
            [](CClientWS* p) { p->vRelease(); },
            [](CClientWS* p, CEntiteXSD* pclEntete) { p->AjouteEnteteSOAP(pclEntete, CHashEnteteSoap::eA_ENVOYER); },
            [](CClientWS* p, const wchar_t* pszNom, const CAny* pclValeur, const wchar_t* pszNS) {
                return p->bAjouteEnteteSOAP(pszNom, pclValeur, pszNS, CHashEnteteSoap::eA_ENVOYER);
            }};
        // The proxy receives the address of the table, which is why the table is static and not a
        // local of the lambda.
        CProxyEnteteSoap::s_SetClient(&st);
    });
}

// A failure while a call is prepared ends it with a fatal error.
void RendFatale(CXError* pclErreur) {
    // An error that is already fatal is left alone, and a null error is accepted. Only failures
    // before the request is sent pass through here; later ones keep their level, because
    // vAppelleProcedure reads it to decide on a default result.
    if (pclErreur && pclErreur->eGetErrorLevel() != ERRORLEVEL_FATALE) pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
}

}  // namespace

void CClientWS::s_Installe() { InstalleGestionClients(); }

// The object starts with one reference, which belongs to whoever allocated it. The client takes
// its own references on port, service and description, so the allocating code can release its own
// afterwards. The security and addressing objects are created here and belong to the client.
CClientWS::CClientWS(CDocumentWSDL* pclDescription, CServiceWSDL* pclService, CPortWSDL* pclPort)
    : CObjetComposante(1),
      m_pclPort(pclPort),
      m_pclService(pclService),
      m_pclDescription(pclDescription),
      m_pclWSSecurity(CMosaWSSecurity::s_pclCreeObjet(nullptr, nullptr)),
      m_pclWSAddressing(CAddressingWS::s_pclCreeObjet(nullptr, nullptr)) {
    if (m_pclPort) m_pclPort->AddRef();
    if (m_pclService) m_pclService->AddRef();
    if (m_pclDescription) m_pclDescription->AddRef();
}

CClientWS::~CClientWS() {
    m_clEntetesSoap.VideHashEnteteSoap();
    m_pclWSSecurity->vRelease();
    m_pclWSAddressing->vRelease();
    if (m_pclPort) m_pclPort->ReleaseRef();
    if (m_pclService) m_pclService->ReleaseRef();
    if (m_pclDescription) m_pclDescription->ReleaseRef();
}

// Returns a client with one reference for the caller, or null with an error. With bGlobal set, a
// client already registered for the same service is shared, including its port, address and
// headers as earlier users left them; otherwise a new client starts on the first valid port.
CClientWS* CClientWS::s_pclAlloueClient(const wchar_t* pszDescription, const wchar_t* pszService, int bGlobal,
                                        IVM* piVM, CXError* pclErreur) {
    // The hooks must be in place before the description's list of global clients is searched or
    // extended below, as that list handles clients through them.
    InstalleGestionClients();
    CXError clLocale(&gstMyModuleInfo4);
    // A null or empty description is not loaded and ends in the same error as a failed load. The
    // loader's own error stays in clLocale and the caller receives kWS_ERR_DESCRIPTION instead.
    CDocumentWSDL* pclWSDL =
        pszDescription && *pszDescription ? CChargeurWSDL::s_pclChargeWSDLMemoire(pszDescription, piVM, &clLocale)
                                          : nullptr;
    if (!pclWSDL) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_DESCRIPTION);
        return nullptr;
    }
    // Without a service name the description must offer a unique service. An unknown name and a
    // missing unique service are reported with the same error.
    CServiceWSDL* pclService = pszService && *pszService ? pclWSDL->pclTrouveService(sUTF8(pszService).c_str())
                                                         : pclWSDL->pclGetUniqueService();
    if (!pclService) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SERVICE_UNIQUE);
        pclWSDL->ReleaseRef();
        return nullptr;
    }
    CClientWS* pclClient = bGlobal ? pclWSDL->pclGetClientWSGlobal(pclService) : nullptr;
    if (pclClient) {
        // The added reference is the caller's; a new client does not need this step because it is
        // constructed with one.
        pclClient->vAddRef();
    } else if (CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*pclService)) {
        pclClient = new CClientWS(pclWSDL, pclService, pclPort);
        pclClient->m_sNomDescription = pszDescription;
        if (bGlobal) pclWSDL->AjouteClientWSGlobal(pclClient);
    } else if (pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_PORT);
    }
    // These two references were only needed during the allocation: a client that was created holds
    // its own. They are released as well when no valid port was found and pclClient is still null.
    pclService->ReleaseRef();
    pclWSDL->ReleaseRef();
    return pclClient;
}

// Reads the description and the optional service from the attributes, then uses the allocation by
// texts. The description must be present as a text; the service may be absent, but if present it
// must be a text too.
CClientWS* CClientWS::s_pclAlloueClient(IListeAttribut* piListe, int bGlobal, IVM* piVM, CXError* pclErreur) {
    const bool bNom = piListe && piListe->vbExisteAttribut(kATTRIBUT_DESCRIPTION) &&
                      piListe->veGetGenreAttribut(kATTRIBUT_DESCRIPTION) == IListeAttribut::eGENRE_TEXTE;
    const bool bService = !piListe || !piListe->vbExisteAttribut(kATTRIBUT_SERVICE) ||
                          piListe->veGetGenreAttribut(kATTRIBUT_SERVICE) == IListeAttribut::eGENRE_TEXTE;
    if (!bNom || !bService) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_DESCRIPTION);
        return nullptr;
    }
    // piListe cannot be null here, since bNom is false without a list. An absent service becomes
    // an empty text, which asks for the unique service.
    const wchar_t* pszService =
        piListe->vbExisteAttribut(kATTRIBUT_SERVICE) ? piListe->vpszGetAttributTexte(kATTRIBUT_SERVICE) : L"";
    return s_pclAlloueClient(piListe->vpszGetAttributTexte(kATTRIBUT_DESCRIPTION), pszService, bGlobal, piVM,
                             pclErreur);
}

// Without a context the list is null, so the allocation is refused with the description error. The
// 0 asks for a client of its own, where s_pclGetObjetGlobal passes 1 to share one.
CClientWS* CClientWS::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    return s_pclAlloueClient(pclCtx ? pclCtx->piGetListeAttribut() : nullptr, 0, pclCtx ? pclCtx->piGetVM() : nullptr,
                             pclErreur);
}

CClientWS* CClientWS::s_pclGetObjetGlobal(CCtxInfo* pclCtx, CXError* pclErreur) {
    return s_pclAlloueClient(pclCtx ? pclCtx->piGetListeAttribut() : nullptr, 1, pclCtx ? pclCtx->piGetVM() : nullptr,
                             pclErreur);
}

// Only 2 and 3 are accepted. With 4, for instance, the error carries the 4 and the method set
// before stays in force.
bool CClientWS::bSetMethodeHTTP(int n, CXError* pclErreur) {
    if (n != 2 && n != 3) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_METHODE_HTTP, n);
        return false;
    }
    m_nMethodeHTTP = n;
    return true;
}

std::wstring CClientWS::sGetPort() const {
    return m_pclPort && m_pclPort->pszGetNomPort() ? sLarge(m_pclPort->pszGetNomPort()) : std::wstring();
}

// Changes the port within the service chosen at allocation. An unknown name leaves the current
// port in place. An address set on the client is not touched and still has priority over the new
// port's location when a call is made.
bool CClientWS::bSetPort(const wchar_t* pszNom, CXError* pclErreur) {
    if (!m_pclService) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SERVICE_UNIQUE);
        return false;
    }
    const std::string sNom = sUTF8(pszNom);
    // Names are compared without regard to letter case, so asking for the current port again
    // succeeds without a search.
    if (m_pclPort && bEgalSansCasse(m_pclPort->pszGetNomPort(), sNom.c_str())) return true;
    CPortWSDL* pclPort = pclGetPortValideWSDL(*m_pclService, sNom.c_str());
    if (!pclPort) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_PORT, pszNom ? pszNom : L"");
        return false;
    }
    // The search result is not owned, so the client adds its reference before it lets go of the
    // old port; m_pclPort then always points to a port the client holds.
    pclPort->AddRef();
    if (m_pclPort) m_pclPort->ReleaseRef();
    m_pclPort = pclPort;
    return true;
}

// Brings the call settings back to their defaults and empties the header table. Port, service,
// description and the security and addressing objects stay as they are, so the client can go on
// calling, now at the port's location because the address is empty.
void CClientWS::RAZObjet() {
    m_nIgnoreErreur = 0;
    m_sUtilisateur.clear();
    m_sMotDePasse.clear();
    m_sAdresse.clear();
    m_clEntetesSoap.VideHashEnteteSoap();
    m_nMethodeHTTP = kMETHODE_DEFAUT;
    m_nAuthentification = kAUTHENTIFICATION_DEFAUT;
}

void CClientWS::AjouteEnteteSOAP(CEntiteXSD* pclEntete, int eGenre) {
    if (pclEntete) m_clEntetesSoap.bAjouteEntete(pclEntete, eGenre);
}

bool CClientWS::bAjouteEnteteSOAP(const wchar_t* pszNom, const CAny* pclValeur, const wchar_t* pszNamespace,
                                  int eGenre, CXError* pclErreur) {
    // A header that the description does not declare, or a value its element
    // cannot hold (a simple value for an element with element content), is
    // refused: stored without its value it would send something else than
    // asked.
    CXError clBrouillon(&gstMyModuleInfo4);
    // Created with a reference of its own, which is released at the end on success and on refusal
    // alike; a header that is accepted lives on through the table.
    auto* pclEntete = new CEntiteXSD();
    bool bOk = pclEntete->bInitialiseFromChaine(pszNom, pszNamespace, m_pclDescription, 0, &clBrouillon);
    // A null value, or one of type code 0, adds the header without setting a value; it only has to
    // be known to the description.
    if (bOk && pclValeur && pclValeur->nGetTypeCode() != 0) {
        pclEntete->SetValeur(pclValeur, &clBrouillon);
        bOk = !clBrouillon.bEstErreur();
    }
    if (bOk)
        AjouteEnteteSOAP(pclEntete, eGenre);
    else if (pclErreur)
        pclErreur->Copy(&clBrouillon);
    pclEntete->vRelease();
    return bOk;
}

bool CClientWS::bRecupereEnteteSOAP(const wchar_t* pszNom, CAny* pclValeur) const {
    return m_clEntetesSoap.bGetEntite(sUTF8(pszNom).c_str(), pclValeur);
}

// The result is never null and carries a reference for the caller. When the header is missing or
// is not a CEntiteXSD, an error is set and a new empty entity is returned, so callers should test
// the error and not the pointer.
CEntiteXSD* CClientWS::pclSOAPRecupereEntete(const wchar_t* pszNom, CXError* pclErreur) {
    CAny cl;
    if (bRecupereEnteteSOAP(pszNom, &cl) && cl.nGetTypeCode() == ANYTYPE_KLMOSA) {
        // The type test above matters here: nFillBuffer writes into a pointer variable, which only
        // suits a value that holds an object.
        IObjetBase* piObjet = nullptr;
        cl.nFillBuffer(&piObjet);
        IObjetComposante* pi = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
        if (auto* pcl = dynamic_cast<CEntiteXSD*>(pi)) return pcl;  // the reference of vpiGetIObjetComposante
        if (pi) pi->vRelease();
    }
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_ENTETE_SOAP, pszNom ? pszNom : L"");
    return new CEntiteXSD();
}

// Copies the client's settings into the record of one call. The time-out is not among them, so the
// one taken from a leading wsRequête beforehand survives. The address set on the client wins over
// the port's location, and only headers of the kind to send are listed, not those received
// earlier.
void CClientWS::InitParamAppelWebService(CParametreAppelWebService& clAppel) const {
    clAppel.m_sUtilisateur = m_sUtilisateur;
    clAppel.m_sMotDePasse = m_sMotDePasse;
    if (!m_sAdresse.empty())
        clAppel.m_sAdresse = m_sAdresse;
    else if (m_pclPort && m_pclPort->vpwzGetLocation())
        clAppel.m_sAdresse = m_pclPort->vpwzGetLocation();
    clAppel.m_nErreursAIgnorer = m_nIgnoreErreur;
    clAppel.m_nMethodeHTTP = m_nMethodeHTTP;
    clAppel.m_nAuthentification = m_nAuthentification;
    m_clEntetesSoap.GetListeEnteteSoap(&clAppel.m_tabEntetesAEnvoyer, CHashEnteteSoap::eA_ENVOYER);
    clAppel.m_clWSSecurity = *m_pclWSSecurity;
    clAppel.m_clWSAddressing = *m_pclWSAddressing;
}

// Runs a call made by name from the language: reads the arguments, chooses the operation, sends
// the request and hands the result to piAppel. There is no return value, so the outcome shows in
// pclErreur and in the result handed over. Failures up to the choice of the operation are made
// fatal and give no result.
void CClientWS::vAppelleProcedure(const wchar_t* pszNom, IAppelProcedure* piAppel, CCtxInfo*, CXError* pclErreur) {
    CParametreAppelWebService clAppel(pszNom);
    if (!piAppel || !clAppel.bInitialise(piAppel, pclErreur)) {
        RendFatale(pclErreur);
        return;
    }
    // A leading wsRequête brings its HTTP settings and is no SOAP parameter.
    CReglagesRequeteWS stRequete;
    bool bRequete = false;
    if (clAppel.nGetNbValeurs() > 0)
        if (CRequeteWS* pclRequete = CRequeteWS::s_pclDepuisValeur(clAppel.clGetParametre(0))) {
            pclRequete->PrepareAppel(stRequete);
            clAppel.m_nTimeOut = pclRequete->nGetTimeOut();
            // The removal must come before the operation is chosen, because the choice depends on
            // the number of parameters. A call with a wsRequête and two values is matched as a
            // call with two parameters.
            clAppel.RetirePremierParametre();
            bRequete = true;
        }
    InitParamAppelWebService(clAppel);
    COperationWSDL* pclOperation =
        m_pclPort ? CAppelPortWSDL::s_pclTrouveOperation(*m_pclPort, clAppel, pclErreur) : nullptr;
    if (!pclOperation) {
        if (!m_pclPort && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_PORT);
        RendFatale(pclErreur);
        return;
    }
    if (piAppel->bEstTrace()) {
        // The identifier is the operation's address in hexadecimal. An unsigned long of 64 bits
        // takes at most 16 digits, so 32 characters leave room for the terminator.
        wchar_t szIdentifiant[32];
        std::swprintf(szIdentifiant, 32, L"%lx", reinterpret_cast<unsigned long>(pclOperation));
        CXYString<wchar_t> sFormat;
        std::wstring sLigne = L"%s %s";
        if (DLLRES_bLoadString(&gstMyModuleInfo4, kWS_MSG_TRACE, &sFormat, 0) && sFormat.pszGet())
            sLigne = sFormat.pszGet();
        // Each pass fills the first "%s" still present: the operation's name goes in first, then
        // the description's name. A loaded text with a single "%s" therefore shows only the
        // operation.
        for (const std::wstring& s : {std::wstring(pszNom ? pszNom : L""), m_sNomDescription}) {
            const size_t n = sLigne.find(L"%s");
            if (n != std::wstring::npos) sLigne.replace(n, 2, s);
        }
        piAppel->Trace(szIdentifiant, 0x20002, sLigne.c_str(), 0);
    }
    CXError clLocale(&gstMyModuleInfo4);
    // From here on the error level is read after a failure, so a caller that passed no error gets
    // a local one in its place.
    if (!pclErreur) pclErreur = &clLocale;
    bool bOk = CAppelPortWSDL::s_bAppelProcedureWSDL(*m_pclPort, *pclOperation, clAppel,
                                                     bRequete ? &stRequete : nullptr, pclErreur);
    if (bOk) {
        // The answer's headers are kept, replacing those of the same name.
        for (CEntiteXSD* pclEntete : clAppel.m_tabEntetesRecues)
            m_clEntetesSoap.bAjouteEntete(pclEntete, CHashEnteteSoap::eRECU);
        // An operation without a result counts as a success and nothing is handed over. If handing
        // over a result fails, the call is treated as failed and may still end with the default
        // result below.
        bOk = clAppel.m_clResultat.bIsNull() || piAppel->bRenvoieResultat(&clAppel.m_clResultat, pclErreur);
    }
    // A failure below the fatal level (a SOAP fault, an answer that is not
    // SOAP or not readable) keeps its error, and the application still
    // receives the operation's default result: a response whose parts are
    // empty. Failing to hand that one over changes nothing.
    if (!bOk && pclErreur->eGetErrorLevel() != ERRORLEVEL_FATALE) {
        if (const CBindingWSDL* pclBinding = m_pclPort->pclGetBinding())
            CReponseSOAP::s_RemplitCAnyRetourDefaut(*pclBinding, *pclOperation, clAppel);
        if (!clAppel.m_clResultat.bIsNull()) {
            CXError clBrouillon(&gstMyModuleInfo4);
            piAppel->bRenvoieResultat(&clAppel.m_clResultat, &clBrouillon);
        }
    }
    pclOperation->ReleaseRef();
}

// Shared preparation for the entries that only build a request. nPremier is the index of the first
// argument that belongs to the operation. The operation returned carries a reference that the
// caller must release. Unlike vAppelleProcedure, errors keep the level they were raised with.
COperationWSDL* CClientWS::_pclPrepareAppel(CParametreAppelWebService& clAppel, int nPremier,
                                            const STArgumentsFonction& stArguments, CReglagesRequeteWS& stRequete,
                                            CXError* pclErreur) {
    if (!clAppel.bInitialise(stArguments.piVM, stArguments.nMotContexte, stArguments.nNbArguments, nPremier,
                             pclErreur))
        return nullptr;
    if (clAppel.nGetNbValeurs() > 0)
        if (CRequeteWS* pclRequete = CRequeteWS::s_pclDepuisValeur(clAppel.clGetParametre(0))) {
            pclRequete->PrepareAppel(stRequete);
            clAppel.m_nTimeOut = pclRequete->nGetTimeOut();
            clAppel.RetirePremierParametre();
        }
    InitParamAppelWebService(clAppel);
    if (!m_pclPort) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_PORT);
        return nullptr;
    }
    return CAppelPortWSDL::s_pclTrouveOperation(*m_pclPort, clAppel, pclErreur);
}

// Produces the message bytes without sending them. The port can be used without a test after the
// preparation, which returns null when the client has none.
bool CClientWS::bSOAPPrepare(const wchar_t* pszOperation, int nPremier, const STArgumentsFonction& stArguments,
                             CKLBIN* pclRequete, CXError* pclErreur) {
    CParametreAppelWebService clAppel(pszOperation ? pszOperation : L"");
    CReglagesRequeteWS stRequete;
    COperationWSDL* pclOperation = _pclPrepareAppel(clAppel, nPremier, stArguments, stRequete, pclErreur);
    if (!pclOperation) return false;
    // Generation goes into a local buffer, so the caller's buffer changes only on success. A null
    // pclRequete is allowed and just checks that the request can be generated.
    CKLBIN clRequete;
    const bool b = CAppelPortWSDL::s_bGenereRequeteAppelProcedureWSDL(*m_pclPort, *pclOperation, clAppel, clRequete,
                                                                      pclErreur);
    pclOperation->ReleaseRef();
    if (b && pclRequete) *pclRequete = clRequete;
    return b;
}

bool CClientWS::SOAPVersHTTP(const wchar_t* pszOperation, int nPremier, const STArgumentsFonction& stArguments,
                             IHTTPRequete* piRequete, CXError* pclErreur) {
    CParametreAppelWebService clAppel(pszOperation ? pszOperation : L"");
    CReglagesRequeteWS stRequete;
    COperationWSDL* pclOperation = _pclPrepareAppel(clAppel, nPremier, stArguments, stRequete, pclErreur);
    if (!pclOperation) return false;
    // stRequete is passed even without a leading wsRequête. It then holds no headers, no
    // certificate and a null pclSource.
    const bool b =
        CAppelPortWSDL::s_bConstruitAppelProcedureWSDL(*m_pclPort, *pclOperation, clAppel, &stRequete, piRequete,
                                                       pclErreur);
    pclOperation->ReleaseRef();
    return b;
}
