/*
 * Turns a value, an import description or a name into a loaded CDocumentXSD. Loads from a value
 * fetch the content first, then open it as a serialized import description if it reads as one, and
 * as schema text otherwise. Loads by name go through the same path and add the result to a cache
 * guarded by one recursive mutex. A document that fails to open is released here, so callers
 * receive either a reference of their own or null. s_Installe must run before the manager can
 * reach these functions.
 */
#include "xml/schema/ChargeurSchemaXSD.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBufferMark.h"
#include "base/abi/IVM.h"
#include "base/values/Any.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/CacheDocumentsParNom.h"
#include "xml/schema/GestionContenuXSD.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// The description stays current for the length of one load.
struct CDescriptionCourante {
    // The end of the scope sets null and does not bring back an earlier description, so two of
    // these scopes must not be nested.
    explicit CDescriptionCourante(const CDescriptionImportSchema* p) { CGestionnaireXML::s_SetDescriptionCourante(p); }
    ~CDescriptionCourante() { CGestionnaireXML::s_SetDescriptionCourante(nullptr); }
    CDescriptionCourante(const CDescriptionCourante&) = delete;
    CDescriptionCourante& operator=(const CDescriptionCourante&) = delete;
};

// The cache of schemas loaded by name. An entry counts the references held
// outside the cache; when the last goes, the entry leaves the cache and
// drops the document's creating reference.
TCacheUniqueParNom<CDocumentXSD> gclCacheXSDParNom;
TCacheDocumentsParNom<CDocumentXSD>& CacheDocuments() { return gclCacheXSDParNom.Cache(); }

// Fits the by-name load to the signature of the look-up, which has no error parameter: the error
// stays in the local object and the caller sees just null.
CDocumentXSD* pclChargeMemoireVM(const wchar_t* pszNom, IVM* piVM) {
    CXErrorModule clErreur;
    return CChargeurSchemaXSD::s_pclChargeXSDMemoire(pszNom, piVM, &clErreur);
}

}  // namespace

CDocumentXSD* CChargeurSchemaXSD::s_pclCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData,
                                            unsigned nOptions, CXError* pclErreur) {
    CAny clContenu;
    CXYString<wchar_t> sOrigine;
    if (!CGestionnaireXML::s_bRecupereContenu(clValeur, eSource, piData, nullptr, clContenu, &sOrigine, pclErreur,
                                              IContenuInitialise::eOUVERTURE_XSD))
        return nullptr;
    unsigned long nTaille = 0;
    std::string sUTF8;
    const unsigned char* p = CGestionnaireXML::s_pbyOctetsContenu(clContenu, nTaille, sUTF8);
    auto* pclDocument = new CDocumentXSD;
    bool bOk = false;
    CDescriptionImportSchema clDescription;
    bool bDescription = false;
    // Empty content cannot hold a description; it goes on to the text load, which reports the
    // failure.
    if (nTaille > 0) {
        CKVBufferMark clBuffer;
        clBuffer.Set(p, nTaille);
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        bDescription = clDescription.bDeserialize(clBuffer);
    }
    if (bDescription) {
        CDescriptionCourante clCourante(&clDescription);
        bOk = pclDocument->bOuvreContenu(&clDescription, pclErreur, nOptions);
    } else {
        // The origin of the content becomes the schema's URI, the base for its relative imports.
        bOk = pclDocument->bOuvreContenu(p, static_cast<int>(nTaille), pclErreur, nOptions, sOrigine.pszGet());
    }
    if (bOk) return pclDocument;
    // The level is set after the open, which may have filled the error; the message is kept.
    if (pclErreur) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    pclDocument->ReleaseRef();
    return nullptr;
}

IDocumentXSD* CChargeurSchemaXSD::s_piCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData,
                                            unsigned nOptions, CXError* pclErreur) {
    return s_pclCharge(clValeur, eSource, piData, nOptions, pclErreur);
}

IDocumentXSD* CChargeurSchemaXSD::s_piChargeFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                          unsigned nOptions, CXError* pclErreur) {
    auto* pclDocument = new CDocumentXSD;
    bool bOk;
    {
        CDescriptionCourante clCourante(pclDescription);
        bOk = pclDocument->bOuvreContenu(pclDescription, pclErreur, nOptions);
    }
    if (bOk) return pclDocument;
    if (pclErreur) {
        // An error already set by the open is more precise and is kept. The general code serves
        // for failures that set none, such as a null description, for which the open simply
        // returns false.
        if (pclErreur->nGetUserErrorCode() == 0) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SCHEMA_DESCRIPTION);
        pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    }
    pclDocument->ReleaseRef();
    return nullptr;
}

CDocumentXSD* CChargeurSchemaXSD::s_pclChargeXSDMemoire(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur) {
    if (!pszNom) return nullptr;
    // Held during the whole load, so two threads asking for the same name cannot both load it. The
    // mutex is recursive: a load by name made from within this one on the same thread can enter.
    std::lock_guard<std::recursive_mutex> verrou(CacheDocuments().Mutex());
    auto it = CacheDocuments().Entrees().find(pszNom);
    if (it != CacheDocuments().Entrees().end()) {
        CDocumentXSD* pclDocument = it->second->pclGetDocument();
        // Taken under the cache mutex: a last release on another thread tests the count again
        // under that mutex and then leaves the entry in place.
        pclDocument->AddRef();
        return pclDocument;
    }
    CAny clNom;
    clNom.SetPSTRX(pszNom);
    CDocumentXSD* pclDocument = s_pclCharge(clNom, IGestionnaireXML::eSourceXML_Fichier,
                                            piVM ? piVM->piGetVMData() : nullptr, 0, pclErreur);
    // A failure is not cached; the next call with this name tries again.
    if (!pclDocument) return nullptr;
    // The entry must be attached before the AddRef below. The document then has 2 references, the
    // creating one and the caller's, and the entry counts 1. When the caller releases, the entry
    // falls to 0 and drops the creating reference (2 to 1), then the caller's own goes (1 to 0)
    // and the document is deleted.
    CacheDocuments().pclAjoute(pclDocument, pszNom);
    pclDocument->AddRef();  // the caller's, counted on the entry
    return pclDocument;
}

size_t CChargeurSchemaXSD::s_nGetNbEnCache() {
    std::lock_guard<std::recursive_mutex> verrou(CacheDocuments().Mutex());
    return CacheDocuments().Entrees().size();
}

void CChargeurSchemaXSD::s_Installe() {
    CGestionnaireXML::s_SetChargeursSchema(&s_piCharge, &s_piChargeFromDescImport);
    CGestionContenuXSD::s_SetChargeurSchema(&pclChargeMemoireVM);
}
