// The lead conversion's request (sfConversionPiste: nine settable fields,
// only those set are written into its "leadConverts" element) and result
// (sfRésultatConvertitPiste: read-only values and an "errors" array), the
// login result (sfInfoSession, nesting the user information, created empty
// on first read when the answer had none) and the product entry
// (sfProduit: a nested element holding "id", with no language property).
#pragma once
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFGetUserInfoResult;

class CSFLeadConvert final : public CTEnregistrementSF<CSFLeadConvert> {
#include "connectors/salesforce/SFLeadConvert.acces.h"

public:
    CSFLeadConvert(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFLeadConvert& operator=(const CSFLeadConvert& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFLeadConvert, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFLeadConvert() override = default;
};

class CSFLeadConvertResult final : public CTEnregistrementSF<CSFLeadConvertResult> {
#include "connectors/salesforce/SFLeadConvertResult.acces.h"

public:
    CSFLeadConvertResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFLeadConvertResult& operator=(const CSFLeadConvertResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFLeadConvertResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFLeadConvertResult() override = default;
};

class CSFLoginResult final : public CTEnregistrementSF<CSFLoginResult> {
#include "connectors/salesforce/SFLoginResult.acces.h"

public:
    CSFLoginResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFLoginResult& operator=(const CSFLoginResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFLoginResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFLoginResult() override = default;
};

class CSFProduit final : public CPartieGData<CSFProduit, CXmlObjectMulti> {
#include "connectors/salesforce/SFProduit.acces.h"

public:
    CSFProduit(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFProduit& operator=(const CSFProduit& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFProduit, CXmlObjectMulti>;
    ~CSFProduit() override = default;
};
