// The XML manager: the one object through which other modules (proxy 10 of
// the module, "GestionnaireXML") and the module itself load XML documents,
// normalise tag names and reach the module's libxml2. It also holds the
// libxml2 input callbacks through which libxml2 loads addresses (through the
// HTTP service) and the files of the import description being loaded, and
// the silent generic error handler.
#pragma once
#include <libxml/xmlIO.h>

#include <atomic>
#include <mutex>
#include <string>

#include "base/abi/IGestionnaireXML.h"
#include "xml/contenu/ContenuInitialise.h"

class CProxyLibXML;

class CGestionnaireXML final : public IGestionnaireXML {
public:
    // One reference: the module's.
    CGestionnaireXML();

    // ---- IStdVersion ----
    int nGetVersion() override { return 10; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 4; }

    // ---- IGestionnaireXML ----
    int Release() override;
    int AddRef() override;
    IDocumentXML* piChargeDocument(const CAny& clValeur, eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                   CXError* pclErreur) override;
    IDocumentXSD* piChargeSchema(const CAny& clValeur, eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                 CXError* pclErreur) override;
    IDocumentWSDL* piChargeWSDL(const CAny& clValeur, eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                CXError* pclErreur) override;
    IDocumentWSDL* piChargeWSDLFromDescImport(const CDescriptionImportSchema* pclDescription, unsigned nOptions,
                                              CXError* pclErreur) override;
    IDocumentXML* piCreeDocumentXML() override;
    IProxyEnteteSoap* piGetProxyEnteteSoap(CClientWS* pclClient) override;
    IXPathExpression* piGetXPath(const char* pszExpression, CXError* pclErreur) override;
    IDocumentXML* piChargeDocumentMemoire(unsigned char* pData, unsigned nTaille, unsigned nOptions,
                                          CXError* pclErreur) override;
    void NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, EXMLNormaliseQName eMode) override;
    IProxyLibXML* piGetProxyLibXML() override;
    IDocumentXSD* piChargeSchemaFromDescImport(const CDescriptionImportSchema* pclDescription, unsigned nOptions,
                                               CXError* pclErreur) override;
    bool bParseDocumentXML(unsigned char* pData, unsigned nTaille, ICallbackParsingXML* piCallback, unsigned nOptions,
                           CXError* pclErreur) override;
    IWriterPushXML* piGetWriterPushXML(ICallbackSauvegardeXML& clCallback) override;
    IDocumentWSDLPatcher* piChargeWSDLPatcherFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                            ICallBackWSDLPatcher* piPatcher, unsigned nOptions,
                                                            CXError* pclErreur) override;
    ~CGestionnaireXML() override;

    int nGetRefCount() const { return m_nRef.load(); }

    // Content retrieval: the value's text (by its type) turned into content
    // by a content source. False without error for a value of another type;
    // false with the source's error copied when the source fails.
    static bool s_bRecupereContenu(const CAny& clValeur, eSourceXML eSource, IVMData* piData, void* pContexte,
                                   CAny& clContenu, CXYString<wchar_t>* psOrigine, CXError* pclErreur,
                                   IContenuInitialise::eOptionOuverture eOption);
    // The bytes of retrieved content as the parser takes them: wide text (or
    // 8-bit text holding 32-bit characters) becomes its characters in UTF-8,
    // kept in sTampon; other content is given as it is. Never null.
    static const unsigned char* s_pbyOctetsContenu(const CAny& clContenu, unsigned long& nTaille, std::string& sTampon);
    // The common in-memory load of a document: a new document, one
    // reference, or null with the error at level 2.
    static IDocumentXML* s_piChargeDocumentMemoire(const unsigned char* pData, unsigned nTaille, const char* pszSource,
                                                   int nTypeContenu, unsigned nOptions, CXError* pclErreur);

    // Tag-name normalisation (see xml/noms/NormaliseNomXML.h).
    static void s_NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, int eMode);
    static void s_NormaliseNomBaliseXML_CompatLatin1(const wchar_t* pszNom, CXYString<char>* psSortie, int bSlash);

    // The schema loads, installed by the schema part of the module (until
    // then the loads answer "not available").
    using PFNChargeSchema = IDocumentXSD* (*)(const CAny& clValeur, eSourceXML eSource, IVMData* piData,
                                              unsigned nOptions, CXError* pclErreur);
    using PFNChargeSchemaDescription = IDocumentXSD* (*)(const CDescriptionImportSchema* pclDescription,
                                                         unsigned nOptions, CXError* pclErreur);
    static void s_SetChargeursSchema(PFNChargeSchema pfnCharge, PFNChargeSchemaDescription pfnDescription);
    // The WSDL loads, installed by the WSDL part of the module.
    using PFNChargeWSDL = IDocumentWSDL* (*)(const CAny& clValeur, eSourceXML eSource, IVMData* piData,
                                             unsigned nOptions, CXError* pclErreur);
    using PFNChargeWSDLDescription = IDocumentWSDL* (*)(const CDescriptionImportSchema* pclDescription,
                                                        unsigned nOptions, CXError* pclErreur);
    using PFNChargeWSDLPatcher = IDocumentWSDLPatcher* (*)(const CDescriptionImportSchema* pclDescription,
                                                           ICallBackWSDLPatcher* piPatcher, unsigned nOptions,
                                                           CXError* pclErreur);
    static void s_SetChargeursWSDL(PFNChargeWSDL pfnCharge, PFNChargeWSDLDescription pfnDescription,
                                   PFNChargeWSDLPatcher pfnPatcher);

    // Makes the cached WSDL descriptions hand over the web-service clients
    // they keep globally, and releases them (which may release the
    // descriptions and empty the cache). Run by the last component object's
    // termination; the cache is the module's, so whether a manager was made
    // or not. The release is installed by the web-service part of the module
    // (nothing is kept globally until then).
    static void s_LibereToutElementMemoire();
    using PFNLibereClientsGlobaux = void (*)();
    static void s_SetLiberationClientsGlobaux(PFNLibereClientsGlobaux pfn);

    // The import description being loaded on this thread (null outside such
    // a load): the input callbacks run on the loading thread, so two threads
    // loading from descriptions never see each other's.
    static const CDescriptionImportSchema* s_pclGetDescriptionCourante();
    static void s_SetDescriptionCourante(const CDescriptionImportSchema* pclDescription);

    // Address input callbacks (http:// and https:// URIs).
    static int s_nIOHTTPRequeteMatch(const char* pszURI);
    static void* s_pIOHTTPRequeteOuvre(const char* pszURI);
    static int s_nIOHTTPRequeteLit(void* pContexte, char* pBuffer, int nTaille);
    static int s_nIOHTTPRequeteFerme(void* pContexte);

    // Import-description input callbacks.
    static int s_nIODescriptionImportMatch(const char* pszURI);
    static void* s_pIODescriptionImportOuvre(const char* pszURI);
    static int s_nIODescriptionImportLit(void* pContexte, char* pBuffer, int nTaille);
    static int s_nIODescriptionImportFerme(void* pContexte);

    // A libxml2 generic error function that prints nothing.
    static void s_xmlDisabledGenericErrorHandler(void* pContexte, const char* pszFormat, ...);

    // The module's external-entity loader: refuses every address for a
    // parse made with XML_PARSE_NONET (libxml2's own check misses https://
    // and the module's address callbacks would fetch it); the document being
    // opened itself, and everything else, goes to the loader in place before.
    static xmlParserInputPtr s_pChargeurEntite(const char* pszURL, const char* pszID, xmlParserCtxtPtr ctxt);
    static void s_SetChargeurPrecedent(xmlExternalEntityLoader pfn);

private:
    std::atomic<int> m_nRef{1};
    std::recursive_mutex m_mutex;
    CProxyLibXML* m_pclProxyLibXML = nullptr;
};

// The libxml2 entry points of the module's libxml2.
class CProxyLibXML final : public IProxyLibXML {
public:
    int vnGetVersion_IProxyLibXML() override { return 1; }
    int AddRef() override { return ++m_nRef; }
    int Release() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    _xmlParserCtxt* xmlCreatePushParserCtxt(_xmlSAXHandler* sax, void* user_data, const char* chunk, int size,
                                            const char* filename) override;
    int xmlRegisterOutputCallbacks(xmlOutputMatchCallback, xmlOutputOpenCallback, xmlOutputWriteCallback,
                                   xmlOutputCloseCallback) override;
    int xmlRegisterInputCallbacks(xmlInputMatchCallback, xmlInputOpenCallback, xmlInputReadCallback,
                                  xmlInputCloseCallback) override;
    void xmlInitParser() override;
    int xmlSwitchEncoding(_xmlParserCtxt* ctxt, int enc) override;
    const unsigned char* xmlDictLookup(_xmlDict* dict, const unsigned char* name, int len) override;
    int xmlCtxtUseOptions(_xmlParserCtxt* ctxt, int options) override;
    _xmlParserCtxt* xmlCreateMemoryParserCtxt(const char* buffer, int size) override;
    void xmlFreeParserCtxt(_xmlParserCtxt* ctxt) override;
    void xmlFreeDoc(_xmlDoc* cur) override;
    int xmlParseChunk(_xmlParserCtxt* ctxt, const char* chunk, int size, int terminate) override;
    unsigned char* xmlStrndup(const unsigned char* cur, int len) override;
    unsigned char* xmlStrdup(const unsigned char* cur) override;
    void xmlSAX2EntityDecl(void* ctx, const unsigned char* name, int type, const unsigned char* publicId,
                           const unsigned char* systemId, unsigned char* content) override;
    _xmlEntity* xmlGetDocEntity(const _xmlDoc* doc, const unsigned char* name) override;
    _xmlEntity* xmlGetPredefinedEntity(const unsigned char* name) override;
    void xmlSAX2StartDocument(void* ctx) override;
    void xmlSAX2EndDocument(void* ctx) override;
    void xmlSAX2InternalSubset(void* ctx, const unsigned char* name, const unsigned char* ExternalID,
                               const unsigned char* SystemID) override;
    void xmlStopParser(_xmlParserCtxt* ctxt) override;
    _xmlError* xmlCtxtGetLastError(void* ctx) override;
    long xmlByteConsumed(_xmlParserCtxt* ctxt) override;
    int xmlParseContent(_xmlParserCtxt* ctxt) override;
    xmlMallocFunc* _imp__xmlMalloc() override;
    xmlFreeFunc* _imp__xmlFree() override;

private:
    ~CProxyLibXML() override = default;
    std::atomic<int> m_nRef{1};
};

// A SOAP header proxy over a web-service client, holding one reference to
// it: other modules add headers to send with the client's calls. The client
// area installs the client's operations (none until a client exists).
class CProxyEnteteSoap final : public IProxyEnteteSoap {
public:
    struct STClient {
        void (*pfnAddRef)(CClientWS*);
        void (*pfnRelease)(CClientWS*);
        void (*pfnAjouteEntete)(CClientWS*, CEntiteXSD*);
        bool (*pfnAjouteEnteteSimple)(CClientWS*, const wchar_t*, const CAny*, const wchar_t*);
    };
    static void s_SetClient(const STClient* pst) { ms_pstClient = pst; }

    explicit CProxyEnteteSoap(CClientWS* pclClient) : m_pclClient(pclClient) {
        if (m_pclClient && ms_pstClient) ms_pstClient->pfnAddRef(m_pclClient);
    }
    int dwGetVersion() override { return 1; }
    int AddRef() override { return ++m_nRef; }
    int ReleaseRef() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    bool vbAjouteEnteteSOAP(CEntiteXSD* pclEntete) override;
    bool vbAjouteEnteteSOAP_Simple(const wchar_t* pszNom, const CAny* pclValeur, const wchar_t* pszNamespace) override;

private:
    ~CProxyEnteteSoap() {
        if (m_pclClient && ms_pstClient) ms_pstClient->pfnRelease(m_pclClient);
    }
    static inline const STClient* ms_pstClient = nullptr;
    std::atomic<int> m_nRef{1};
    CClientWS* m_pclClient;
};
