/*
 * Turns a value, an import description or a plain name into an opened CDocumentWSDL. The first two
 * routes build a fresh document, have it open its content and return it with one reference, or
 * release it and return null once an error is set. The load by name goes through the first route
 * and keeps the result in a process-wide cache, whose recursive mutex guards the work done on its
 * entries here. The XML manager reaches the first two routes through function pointers that must
 * be installed beforehand.
 */
#include "xml/wsdl/ChargeurWSDL.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <cstring>
#include <cwctype>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBufferMark.h"
#include "base/values/Any.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/schema/CacheDocumentsParNom.h"
#include "xml/wsdl/DocumentWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// Publishes a description as the manager's current one for the length of a scope. The destructor
// puts back null, not the previous description, so these guards must not be nested.
struct CDescriptionCourante {
    explicit CDescriptionCourante(const CDescriptionImportSchema* p) { CGestionnaireXML::s_SetDescriptionCourante(p); }
    ~CDescriptionCourante() { CGestionnaireXML::s_SetDescriptionCourante(nullptr); }
    CDescriptionCourante(const CDescriptionCourante&) = delete;
    CDescriptionCourante& operator=(const CDescriptionCourante&) = delete;
};

// A more precise error already set by the opening is kept; the general code is filled in when
// there is none. A null error object is accepted.
void EchecChargement(CXError* pclErreur) {
    if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_WSDL);
}

// Keyed by the name in lower case.
TCacheUniqueParNom<CDocumentWSDL> gclCacheWSDLParNom;
TCacheDocumentsParNom<CDocumentWSDL>& CacheDocuments() { return gclCacheWSDLParNom.Cache(); }
// Lowers character by character with the C locale, so "Stock.WSDL" and "stock.wsdl" share one key.
// The pointer must not be null, which the caller checks first.
std::wstring sCle(const wchar_t* psz) {
    std::wstring s = psz;
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

// A function returning CDocumentWSDL* does not convert to a pointer to a function returning an
// interface, so these wrappers do the upcast in their return statements.
IDocumentWSDL* piCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData, unsigned nOptions,
                        CXError* pclErreur) {
    return CChargeurWSDL::s_pclCharge(clValeur, eSource, piData, nOptions, pclErreur);
}
IDocumentWSDL* piChargeDescription(const CDescriptionImportSchema* pclDescription, unsigned nOptions,
                                   CXError* pclErreur) {
    return CChargeurWSDL::s_pclChargeFromDescImport(pclDescription, nullptr, nOptions, pclErreur);
}
// Hands out the same kind of document as the plain description load, but through the patcher
// interface.
IDocumentWSDLPatcher* piChargePatcher(const CDescriptionImportSchema* pclDescription, ICallBackWSDLPatcher* piPatcher,
                                      unsigned nOptions, CXError* pclErreur) {
    return CChargeurWSDL::s_pclChargeFromDescImport(pclDescription, piPatcher, nOptions, pclErreur);
}
}  // namespace

// The content itself decides the route: if it deserialises as an import description it is opened
// as one, otherwise its bytes are opened as WSDL text.
CDocumentWSDL* CChargeurWSDL::s_pclCharge(const CAny& clValeur, IGestionnaireXML::eSourceXML eSource, IVMData* piData,
                                          unsigned nOptions, CXError* pclErreur) {
    CAny clContenu;
    // The file name or address the content came from: the base against which
    // the description's relative imports are resolved, however it was named.
    CXYString<wchar_t> sOrigine;
    if (!CGestionnaireXML::s_bRecupereContenu(clValeur, eSource, piData, nullptr, clContenu, &sOrigine, pclErreur,
                                              IContenuInitialise::eOUVERTURE_WSDL)) {
        EchecChargement(pclErreur);
        return nullptr;
    }
    unsigned long nTaille = 0;
    // Declared at function level, like clContenu, so that both outlive p, which is read as late as
    // the raw opening.
    std::string sUTF8;
    const unsigned char* p = CGestionnaireXML::s_pbyOctetsContenu(clContenu, nTaille, sUTF8);
    auto* pclDocument = new CDocumentWSDL();
    CDescriptionImportSchema clDescription;
    bool bDescription = false;
    // Empty content skips the trial and goes to the raw opening.
    if (nTaille > 0) {
        CKVBufferMark clBuffer;
        clBuffer.Set(p, nTaille);
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        bDescription = clDescription.bDeserialize(clBuffer);
    }
    bool bOk;
    if (bDescription) {
        CDescriptionCourante clCourante(&clDescription);
        // The description flag is forced on here and cleared in the other branch, so it reflects
        // what the content turned out to be, whatever the caller passed.
        bOk = pclDocument->bOuvreContenu(&clDescription, pclErreur, nullptr, nOptions | CDocumentWSDL::eOUVRE_DESCRIPTION);
    } else {
        bOk = pclDocument->bOuvreContenu(p, static_cast<int>(nTaille), sOrigine.pszGet(), pclErreur, nullptr,
                                         nOptions & ~unsigned(CDocumentWSDL::eOUVRE_DESCRIPTION));
    }
    if (bOk) return pclDocument;
    EchecChargement(pclErreur);
    pclDocument->ReleaseRef();
    return nullptr;
}

// A null description makes the opening return false without an error, and EchecChargement then
// supplies one.
CDocumentWSDL* CChargeurWSDL::s_pclChargeFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                        ICallBackWSDLPatcher* piPatcher, unsigned nOptions,
                                                        CXError* pclErreur) {
    auto* pclDocument = new CDocumentWSDL();
    bool bOk;
    {
        // The inner block ends the guard as soon as the opening returns, before the result is
        // handled.
        CDescriptionCourante clCourante(pclDescription);
        bOk = pclDocument->bOuvreContenu(pclDescription, pclErreur, piPatcher, nOptions);
    }
    if (bOk) return pclDocument;
    EchecChargement(pclErreur);
    pclDocument->ReleaseRef();
    return nullptr;
}

CDocumentWSDL* CChargeurWSDL::s_pclChargeWSDLMemoire(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur) {
    // No name, no description: a failure like any load that fails.
    if (!pszNom || !*pszNom) {
        EchecChargement(pclErreur);
        return nullptr;
    }
    // Held from the look-up to the insertion, so two threads asking for one name cannot both load
    // it. Being recursive, it can be taken again by the same thread during the load.
    std::lock_guard<std::recursive_mutex> verrou(CacheDocuments().Mutex());
    const std::wstring sNom = sCle(pszNom);
    auto it = CacheDocuments().Entrees().find(sNom);
    if (it != CacheDocuments().Entrees().end()) {
        CDocumentWSDL* pclDocument = it->second->pclGetDocument();
        pclDocument->AddRef();
        return pclDocument;
    }
    CAny clNom;
    // The name is loaded as the caller wrote it; the lower-case form serves as the key alone,
    // since files and addresses may depend on case.
    clNom.SetPSTRX(pszNom);
    // The load writes to its own error so that an error the caller already holds is not
    // overwritten: it becomes the main error if there is none, a sub-error otherwise.
    CXError clLocale(&gstMyModuleInfo4);
    CDocumentWSDL* pclDocument =
        s_pclCharge(clNom, IGestionnaireXML::eSourceXML_Fichier, piVM ? piVM->piGetVMData() : nullptr, 0, &clLocale);
    // A failed load leaves nothing in the cache, so the next call for that name tries again.
    if (!pclDocument) {
        if (pclErreur) {
            if (!pclErreur->bEstErreur())
                pclErreur->Copy(&clLocale);
            else
                pclErreur->__AddSubError(&clLocale, 0, 0);
        }
        return nullptr;
    }
    // Inserted before the AddRef below, because CDocumentWSDL::AddRef counts on a cache entry when
    // the document has been given one.
    CacheDocuments().pclAjoute(pclDocument, sNom);
    pclDocument->AddRef();  // the caller's, counted on the entry
    return pclDocument;
}

void CChargeurWSDL::s_LibereClientsGlobaux(std::vector<CClientWS*>* ptab) {
    std::lock_guard<std::recursive_mutex> verrou(CacheDocuments().Mutex());
    // The final 1 empties each document's list after its clients have been given a reference for
    // the caller.
    for (auto& [sNom, pclEntree] : CacheDocuments().Entrees()) pclEntree->pclGetDocument()->GetListeClientWSGlobal(ptab, 1);
}

size_t CChargeurWSDL::s_nGetNbEnCache() {
    std::lock_guard<std::recursive_mutex> verrou(CacheDocuments().Mutex());
    return CacheDocuments().Entrees().size();
}

void CChargeurWSDL::s_Installe() { CGestionnaireXML::s_SetChargeursWSDL(&piCharge, &piChargeDescription, &piChargePatcher); }
