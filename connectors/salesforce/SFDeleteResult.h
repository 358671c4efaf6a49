// The results of the record changes whose outcome is an id, a success flag
// and errors (sfRésultatSupprime, sfRésultatVideCorbeille, sfRésultatRestaure:
// one "result" element of the "delete", "emptyRecycleBin" or "undelete"
// answer), and sfEnregistrementSupprimé, one "deletedRecords" entry of a
// get-deleted result. The "errors" arrays are collections over the result's
// own "errors" list (CTXmlEnumerateur<CSFError>), built at each read.
#pragma once
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFDeleteResult final : public CTEnregistrementSF<CSFDeleteResult> {
#include "connectors/salesforce/SFDeleteResult.acces.h"

public:
    CSFDeleteResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFDeleteResult& operator=(const CSFDeleteResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFDeleteResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFDeleteResult() override = default;
};

class CSFEmptyRecycleBinResult final : public CTEnregistrementSF<CSFEmptyRecycleBinResult> {
#include "connectors/salesforce/SFEmptyRecycleBinResult.acces.h"

public:
    CSFEmptyRecycleBinResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFEmptyRecycleBinResult& operator=(const CSFEmptyRecycleBinResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFEmptyRecycleBinResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFEmptyRecycleBinResult() override = default;
};

class CSFUndeleteResult final : public CTEnregistrementSF<CSFUndeleteResult> {
#include "connectors/salesforce/SFUndeleteResult.acces.h"

public:
    CSFUndeleteResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFUndeleteResult& operator=(const CSFUndeleteResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFUndeleteResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFUndeleteResult() override = default;
};

class CSFDeletedRecord final : public CTEnregistrementSF<CSFDeletedRecord> {
#include "connectors/salesforce/SFDeletedRecord.acces.h"

public:
    CSFDeletedRecord(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFDeletedRecord& operator=(const CSFDeletedRecord& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFDeletedRecord, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFDeletedRecord() override = default;
};
