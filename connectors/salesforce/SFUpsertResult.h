// The language type sfRésultatSauvegarde: the result of one record of a
// create, update or upsert call (id, success, created and the "errors"
// array). After a create the connection sets "created" to "success".
#pragma once
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFUpsertResult final : public CTEnregistrementSF<CSFUpsertResult> {
#include "connectors/salesforce/SFUpsertResult.acces.h"

public:
    CSFUpsertResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFUpsertResult& operator=(const CSFUpsertResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFUpsertResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFUpsertResult() override = default;
};
