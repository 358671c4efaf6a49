// The XML manager's WSDL loads: from a value through a content source (an
// import description in the content is opened as one), from an import
// description with or without a patcher, and the load by name kept in a
// cache while held outside it. Installed into the manager by the component
// object (the manager's area sits below the WSDL documents).
#pragma once
#include <cstddef>
#include <vector>

#include "base/abi/IGestionnaireXML.h"

class CAny;
class CXError;
class IVM;
class IVMData;
class CDocumentWSDL;
class CDescriptionImportSchema;
class ICallBackWSDLPatcher;

class CChargeurWSDL {
public:
    // A new document (one reference) or null with the error set (40078 when
    // the opening set none).
    static CDocumentWSDL* s_pclCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData,
                                      unsigned nOptions, CXError* pclErreur);
    static CDocumentWSDL* s_pclChargeFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                    ICallBackWSDLPatcher* piPatcher, unsigned nOptions,
                                                    CXError* pclErreur);
    // The cached load by name (names compared without regard to case).
    static CDocumentWSDL* s_pclChargeWSDLMemoire(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur);
    // Hands over every global web-service client of the cached documents
    // (one reference each, taken off the documents' own lists).
    static void s_LibereClientsGlobaux(std::vector<class CClientWS*>* ptab);
    static void s_Installe();
    static size_t s_nGetNbEnCache();
};
