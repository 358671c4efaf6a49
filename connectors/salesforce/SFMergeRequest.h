// The merge records: sfRequêteFusionne, the request the application builds
// (its master record, created empty by the first read, and the ids of the
// records merged into it) and sfRésultatFusionne, the result of one request
// (its id, success, merged and updated related ids, and errors).
#pragma once
#include "connectors/salesforce/AccesSalesforce.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFMergeRequest final : public CTEnregistrementSF<CSFMergeRequest> {
#include "connectors/salesforce/SFMergeRequest.acces.h"

public:
    CSFMergeRequest(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFMergeRequest& operator=(const CSFMergeRequest& cl) {
        Assigne(&cl);
        return *this;
    }
    // The "recordToMergeIds" elements, one a line (CR LF); setting replaces them.
    CXYString<wchar_t> GetrecordToMergeIds(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "recordToMergeIds"); }
    void SetrecordToMergeIds(CCtxInfo*, CXError*, CXYString<wchar_t> v) { AccesSalesforce::FixeLignes(this, "recordToMergeIds", v); }

private:
    friend class CPartieGData<CSFMergeRequest, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFMergeRequest() override = default;
};

class CSFMergeResult final : public CTEnregistrementSF<CSFMergeResult> {
#include "connectors/salesforce/SFMergeResult.acces.h"

public:
    CSFMergeResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFMergeResult& operator=(const CSFMergeResult& cl) {
        Assigne(&cl);
        return *this;
    }
    // The "mergedRecordIds" elements, one a line (CR LF); setting replaces them.
    CXYString<wchar_t> GetmergedRecordIds(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "mergedRecordIds"); }
    void ForceSetmergedRecordIds(CCtxInfo*, CXError*, CXYString<wchar_t> v) { AccesSalesforce::FixeLignes(this, "mergedRecordIds", v); }
    // The "updatedRelatedIds" elements, one a line (CR LF); setting replaces them.
    CXYString<wchar_t> GetupdatedRelatedIds(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "updatedRelatedIds"); }
    void ForceSetupdatedRelatedIds(CCtxInfo*, CXError*, CXYString<wchar_t> v) { AccesSalesforce::FixeLignes(this, "updatedRelatedIds", v); }

private:
    friend class CPartieGData<CSFMergeResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFMergeResult() override = default;
};
