#include "xml/composante/ComposanteXML.h"
#include "xml/classique/TableDocumentXML.h"
#include "xml/client/ClientWS.h"
#include "xml/json/ContenuJSON.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/yaml/ContenuYAML.h"
#include "xml/export/PageXML.h"
#include "xml/export/XSLTable.h"

#include "base/abi/IHTTP.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/schema/ValidationXSD.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/typesxsd/TypeXSD.h"
#include "xml/wsdl/ChargeurWSDL.h"
#include "xml/xop/XOPData.h"
#include "xml/signature/WrapperOpenSSL.h"

#include <mutex>
#include <vector>

namespace {
// The XML manager, created on first demand; the module holds one reference.
std::recursive_mutex gmutexGestionnaire;
CGestionnaireXML* gpclGestionnaire = nullptr;

// The global web-service clients that the cached descriptions keep: taken
// off the descriptions under the cache's lock, released after it (each holds
// its description, which may then leave the cache).
void LibereClientsGlobauxComposanteXML() {
    std::vector<CClientWS*> tab;
    CChargeurWSDL::s_LibereClientsGlobaux(&tab);
    for (CClientWS* p : tab) p->vRelease();
}

// What the component objects' use of the module leaves behind, released in
// this order: the named documents, the web-service clients the cached
// descriptions keep, the cryptography service.
void LibereEtatComposantesXML() {
    CTableDocumentXML::s_Table().DeleteAllDocument();
    CGestionnaireXML::s_LibereToutElementMemoire();
    CWrapperOpenSSL::s_TermWrapper();
}
}  // namespace

uint32_t CComposanteXML::ms_dwComRefCount = 0;

CComposanteXML::~CComposanteXML() {
    // The module's reference on the manager goes with a component object
    // destroyed once none is counted any more; holders elsewhere keep it.
    if (ms_dwComRefCount == 0) s_LibereGestionnaireXML();
}

int CComposanteXML::bFinInit() {
    ++ms_dwComRefCount;
    // libxml2 is configured at the library's first initialisation; should it
    // have been cleaned up since (a last termination while this object was
    // being made), it is configured again before an object can use it.
    CReglagesLibXML::s_bApplique();
    return 1;
}

void CComposanteXML::TermCompo() {
    if (ms_dwComRefCount == 0 || --ms_dwComRefCount != 0) return;
    LibereEtatComposantesXML();
    // libxml2 is not cleaned up here: a schema or description held outside
    // the module (another module, a language variable still alive) keeps
    // compiled schemas that point into libxml2's built-in types, which the
    // clean-up frees. The clean-up waits for the library's last termination
    // (Term).
}

int CComposanteXML::bInit() {
    CReglagesLibXML::s_bApplique();
    // The schema loads, the type particles and the nodes' schema questions
    // of the schema part.
    CTypeXSD::s_InstalleFabrique();
    CValidationXSD::s_Installe();
    CSchemaNoeudXSD::s_Installe();
    CChargeurWSDL::s_Installe();
    // Web-service clients: other modules' calls through a port, the
    // descriptions' global clients and the manager's header proxy.
    CClientWS::s_Installe();
    CGestionnaireXML::s_SetLiberationClientsGlobaux(&LibereClientsGlobauxComposanteXML);
    return 1;
}

void CComposanteXML::Term() {
    if (ms_dwComRefCount == 0) {
        // A host that never terminated its component objects leaves their
        // state too: released the same way before libxml2 is cleaned up.
        LibereEtatComposantesXML();
        s_LibereGestionnaireXML();
        CXOPData::rclGetInstance().Term();
        CReglagesLibXML::s_Nettoie();
    }
}

CGestionnaireXML* CComposanteXML::s_pclGetGestionnaireXML() {
    std::lock_guard<std::recursive_mutex> verrou(gmutexGestionnaire);
    if (!gpclGestionnaire) gpclGestionnaire = new CGestionnaireXML();
    return gpclGestionnaire;
}

void CComposanteXML::s_LibereGestionnaireXML() {
    CGestionnaireXML* p;
    {
        std::lock_guard<std::recursive_mutex> verrou(gmutexGestionnaire);
        p = gpclGestionnaire;
        gpclGestionnaire = nullptr;
    }
    if (p) p->Release();
}

IHTTP* CComposanteXML::s_piGetIHTTP(CXError* pclErreur) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    void* p = piShop ? piShop->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, pclErreur) : nullptr;
    if (!p && pclErreur && pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE)
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), XMLERR_HTTP_INDISPONIBLE);
    return static_cast<IHTTP*>(p);
}

void CComposanteXML::s_LibereIHTTP(IHTTP* piHTTP) {
    if (piHTTP) piHTTP->Release();
}

IVMData* CComposanteXML::s_piGetIVMDataGlobal() {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piShop) return nullptr;
    CXErrorModule clErreur;
    return static_cast<IVMData*>(piShop->pQueryProxy(1, 0, L"VMData", &clErreur));
}

// ---- The library's first initialisation and last termination ----
bool _bInitOnProcessAttach(void* hModule) {
    DLLRES_bInit(hModule, 0);
    CComposanteXML::bInit();
    return true;
}

bool _bTermOnProcessDetach(void*) {
    CBaseExecutionDLL::s_TermineDLL();
    CComposanteXML::Term();
    DLLRES_Term();
    return true;
}

// The services other modules and the virtual machine ask the module for:
// 10 the XML manager (with one reference for the caller), 563 a new JSON
// content service (given back with its Release), 564 a new direct JSON
// writer without error object (given back with vRelease), 565 the module's
// one YAML factory (the same object every time, never released), 0 a new
// page exporter to XML and 2 a new XSL sheet generator of a table (each given
// back with its Release).
void* KLL_pQueryOtherProxy(int nProxy) {
    switch (nProxy) {
        case 0: return static_cast<IPageHTML*>(new CPageXML());
        case 2: return static_cast<IXSLTable*>(new CXSLTable());
        case 10: {
            CGestionnaireXML* p = CComposanteXML::s_pclGetGestionnaireXML();
            p->AddRef();
            return static_cast<IGestionnaireXML*>(p);
        }
        case 563: return static_cast<IContenuJSON*>(new CContenuJSON());
        case 564: return static_cast<IGenerateurJSON*>(new CGenerateurDirectJSON(nullptr));
        case 565: return piGetFactoryYAML();
        default: return nullptr;
    }
}

CKLBIN CComposanteXML::SOAPPrepare(const wchar_t* pszProcedure) { return CClientWS::s_SOAPPrepare(this, pszProcedure); }

IObjetComposante* CComposanteXML::SOAPVersHTTP(const wchar_t* pszProcedure) {
    return CClientWS::s_piSOAPVersHTTP(this, pszProcedure);
}
