// The XML manager's schema loads: from a value through a content source (an
// import description in the content is loaded as one), from an import
// description, and the loads by name kept in a cache while held outside it.
// Installed into the manager by the component object (the manager's area
// sits below the schemas).
#pragma once
#include <string>

#include "base/abi/IGestionnaireXML.h"

class CAny;
class CXError;
class IVM;
class IVMData;
class CDocumentXSD;
class CDescriptionImportSchema;

class CChargeurSchemaXSD {
public:
    // A new schema (one reference) or null with the error at level 2.
    static CDocumentXSD* s_pclCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                     CXError* pclErreur);
    static IDocumentXSD* s_piCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData, unsigned nOptions,
                                    CXError* pclErreur);
    static IDocumentXSD* s_piChargeFromDescImport(const CDescriptionImportSchema* pclDescription, unsigned nOptions,
                                                  CXError* pclErreur);
    // The cached load by name (names compared exactly): the held document
    // with one more reference, or a new load that is then cached.
    static CDocumentXSD* s_pclChargeXSDMemoire(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur);
    // Installs the loads into the manager and the particle-path look-up.
    static void s_Installe();
    // The number of cached schemas.
    static size_t s_nGetNbEnCache();
};
