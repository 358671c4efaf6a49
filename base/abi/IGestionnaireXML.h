// The XML manager of the XML module (proxy 10 of module 4, "GestionnaireXML",
// interface version 10, compatible since 1), the table of libxml2 entry points
// it hands out (IProxyLibXML) and its SOAP header proxy. Slot orders are the
// product's; reserved slots are kept; never reorder them.
#pragma once
#include <cstddef>

#include "base/abi/IDocumentXML.h"
#include "base/abi/VMServices.h"

class CAny;
class CXError;
class IVMData;
class IDocumentXSD;
class IDocumentWSDL;
class IDocumentWSDLPatcher;
class ICallBackWSDLPatcher;
class CDescriptionImportSchema;
class CClientWS;
class CEntiteXSD;
class IXPathExpression;
class ICallbackParsingXML;
class ICallbackSauvegardeXML;
class IWriterPushXML;
template <typename T>
class CXYString;

// libxml2's structures, opaque here: only the XML module links libxml2.
struct _xmlParserCtxt;
struct _xmlSAXHandler;
struct _xmlDict;
struct _xmlDoc;
struct _xmlError;
struct _xmlEntity;
struct _xmlNode;

// The libxml2 entry points of the XML module's own libxml2, so that a module
// that does not link libxml2 can drive its parser. Each forwarder takes and
// answers what the libxml2 function of the same name does.
class IProxyLibXML {
public:
    using xmlInputMatchCallback = int (*)(const char*);
    using xmlInputOpenCallback = void* (*)(const char*);
    using xmlInputReadCallback = int (*)(void*, char*, int);
    using xmlInputCloseCallback = int (*)(void*);
    using xmlOutputMatchCallback = int (*)(const char*);
    using xmlOutputOpenCallback = void* (*)(const char*);
    using xmlOutputWriteCallback = int (*)(void*, const char*, int);
    using xmlOutputCloseCallback = int (*)(void*);
    using xmlMallocFunc = void* (*)(size_t);
    using xmlFreeFunc = void (*)(void*);

    // Slot 0: 1.
    virtual int vnGetVersion_IProxyLibXML() = 0;
    virtual int AddRef() = 0;
    virtual int Release() = 0;
    // Slot 3 onwards: the forwarders, in this order.
    virtual _xmlParserCtxt* xmlCreatePushParserCtxt(_xmlSAXHandler* sax, void* user_data, const char* chunk, int size,
                                                    const char* filename) = 0;
    virtual int xmlRegisterOutputCallbacks(xmlOutputMatchCallback, xmlOutputOpenCallback, xmlOutputWriteCallback,
                                           xmlOutputCloseCallback) = 0;
    virtual int xmlRegisterInputCallbacks(xmlInputMatchCallback, xmlInputOpenCallback, xmlInputReadCallback,
                                          xmlInputCloseCallback) = 0;
    virtual void xmlInitParser() = 0;
    virtual int xmlSwitchEncoding(_xmlParserCtxt* ctxt, int enc) = 0;
    virtual const unsigned char* xmlDictLookup(_xmlDict* dict, const unsigned char* name, int len) = 0;
    virtual int xmlCtxtUseOptions(_xmlParserCtxt* ctxt, int options) = 0;
    virtual _xmlParserCtxt* xmlCreateMemoryParserCtxt(const char* buffer, int size) = 0;
    virtual void xmlFreeParserCtxt(_xmlParserCtxt* ctxt) = 0;
    virtual void xmlFreeDoc(_xmlDoc* cur) = 0;
    virtual int xmlParseChunk(_xmlParserCtxt* ctxt, const char* chunk, int size, int terminate) = 0;
    virtual unsigned char* xmlStrndup(const unsigned char* cur, int len) = 0;
    virtual unsigned char* xmlStrdup(const unsigned char* cur) = 0;
    virtual void xmlSAX2EntityDecl(void* ctx, const unsigned char* name, int type, const unsigned char* publicId,
                                   const unsigned char* systemId, unsigned char* content) = 0;
    virtual _xmlEntity* xmlGetDocEntity(const _xmlDoc* doc, const unsigned char* name) = 0;
    virtual _xmlEntity* xmlGetPredefinedEntity(const unsigned char* name) = 0;
    virtual void xmlSAX2StartDocument(void* ctx) = 0;
    virtual void xmlSAX2EndDocument(void* ctx) = 0;
    virtual void xmlSAX2InternalSubset(void* ctx, const unsigned char* name, const unsigned char* ExternalID,
                                       const unsigned char* SystemID) = 0;
    virtual void xmlStopParser(_xmlParserCtxt* ctxt) = 0;
    virtual _xmlError* xmlCtxtGetLastError(void* ctx) = 0;
    virtual long xmlByteConsumed(_xmlParserCtxt* ctxt) = 0;
    virtual int xmlParseContent(_xmlParserCtxt* ctxt) = 0;
    // Slot 26 and 27: the addresses of libxml2's xmlMalloc and xmlFree variables.
    virtual xmlMallocFunc* _imp__xmlMalloc() = 0;
    virtual xmlFreeFunc* _imp__xmlFree() = 0;
    virtual ~IProxyLibXML() = default;
};

// A SOAP header proxy over a web-service client.
class IProxyEnteteSoap {
public:
    virtual int dwGetVersion() = 0;  // 1
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    virtual bool vbAjouteEnteteSOAP(CEntiteXSD* pclEntete) = 0;
    virtual bool vbAjouteEnteteSOAP_Simple(const wchar_t* pszNom, const CAny* pclValeur, const wchar_t* pszNamespace) = 0;

protected:
    ~IProxyEnteteSoap() = default;
};

class IGestionnaireXML : public IStdVersion {
public:
    // Where a value's content comes from.
    enum eSourceXML : int {
        eSourceXML_Devine = 0,   // guessed from the value
        eSourceXML_Contenu = 1,  // the value is the content
        eSourceXML_Fichier = 2,  // a file name
        eSourceXML_URL = 3,      // an address
    };
    // Tag-name normalisation modes; any other value is a plain name.
    enum EXMLNormaliseQName : int {
        EXMLNormaliseQName_Compatibilite = 1,
        EXMLNormaliseQName_NomQualifie = 2,
        EXMLNormaliseQName_Nom = 3,
    };

    // Slot 6.
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    // Slot 8.
    virtual IDocumentXML* piChargeDocument(const CAny& clValeur, eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                           CXError* pclErreur) = 0;
    virtual IDocumentXSD* piChargeSchema(const CAny& clValeur, eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                         CXError* pclErreur) = 0;
    virtual IDocumentWSDL* piChargeWSDL(const CAny& clValeur, eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                        CXError* pclErreur) = 0;
    virtual IDocumentWSDL* piChargeWSDLFromDescImport(const CDescriptionImportSchema* pclDescription, unsigned nOptions,
                                                      CXError* pclErreur) = 0;
    // Slot 12.
    virtual IDocumentXML* piCreeDocumentXML() = 0;
    virtual IProxyEnteteSoap* piGetProxyEnteteSoap(CClientWS* pclClient) = 0;
    virtual IXPathExpression* piGetXPath(const char* pszExpression, CXError* pclErreur) = 0;
    // Slot 15.
    virtual IDocumentXML* piChargeDocumentMemoire(unsigned char* pData, unsigned nTaille, unsigned nOptions,
                                                  CXError* pclErreur) = 0;
    virtual void NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, EXMLNormaliseQName eMode) = 0;
    virtual IProxyLibXML* piGetProxyLibXML() = 0;
    // Slot 18.
    virtual IDocumentXSD* piChargeSchemaFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                       unsigned nOptions, CXError* pclErreur) = 0;
    virtual bool bParseDocumentXML(unsigned char* pData, unsigned nTaille, ICallbackParsingXML* piCallback,
                                   unsigned nOptions, CXError* pclErreur) = 0;
    virtual IWriterPushXML* piGetWriterPushXML(ICallbackSauvegardeXML& clCallback) = 0;
    // Slot 21.
    virtual IDocumentWSDLPatcher* piChargeWSDLPatcherFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                                    ICallBackWSDLPatcher* piPatcher, unsigned nOptions,
                                                                    CXError* pclErreur) = 0;
    // Slots 22 and 23.
    virtual ~IGestionnaireXML() = default;
};
