// The approval-process records: sfRésultatExécuteTraitement, the result of
// one request, and the two requests of the process call,
// sfRequêteTraitementSoumission (submit a record) and sfRequêteTraitementTâche
// (act on a work item), each written as an "actions" element showing only
// the fields it holds.
#pragma once
#include "connectors/salesforce/AccesSalesforce.h"
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFProcessResult final : public CTEnregistrementSF<CSFProcessResult> {
#include "connectors/salesforce/SFProcessResult.acces.h"

public:
    CSFProcessResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFProcessResult& operator=(const CSFProcessResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFProcessResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFProcessResult() override = default;
};

class CSFProcessSubmitRequest final : public CTEnregistrementSF<CSFProcessSubmitRequest> {
#include "connectors/salesforce/SFProcessSubmitRequest.acces.h"

public:
    CSFProcessSubmitRequest(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFProcessSubmitRequest& operator=(const CSFProcessSubmitRequest& cl) {
        Assigne(&cl);
        return *this;
    }
    // The "nextApproverIds" elements, one a line (CR LF); setting replaces them.
    CXYString<wchar_t> GetnextApproverIds(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "nextApproverIds"); }
    void SetnextApproverIds(CCtxInfo*, CXError*, CXYString<wchar_t> v) { AccesSalesforce::FixeLignes(this, "nextApproverIds", v); }

private:
    friend class CPartieGData<CSFProcessSubmitRequest, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFProcessSubmitRequest() override = default;
};

class CSFProcessWorkitemRequest final : public CTEnregistrementSF<CSFProcessWorkitemRequest> {
#include "connectors/salesforce/SFProcessWorkitemRequest.acces.h"

public:
    CSFProcessWorkitemRequest(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFProcessWorkitemRequest& operator=(const CSFProcessWorkitemRequest& cl) {
        Assigne(&cl);
        return *this;
    }
    // The "nextApproverIds" elements, one a line (CR LF); setting replaces them.
    CXYString<wchar_t> GetnextApproverIds(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "nextApproverIds"); }
    void SetnextApproverIds(CCtxInfo*, CXError*, CXYString<wchar_t> v) { AccesSalesforce::FixeLignes(this, "nextApproverIds", v); }

private:
    friend class CPartieGData<CSFProcessWorkitemRequest, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFProcessWorkitemRequest() override = default;
};
