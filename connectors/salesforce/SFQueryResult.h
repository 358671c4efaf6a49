// The query and search results: sfRésultatExécuteRequête (one batch of
// records of a query, with its "done" flag, its "size" and the
// "queryLocator" that asks for the next batch) and sfRésultatRecherche (the
// records of a search). Their records are sfObjet items of their own lists
// ("records", "searchRecords"); nothing links "size" to their number.
#pragma once
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFQueryResult final : public CTEnregistrementSF<CSFQueryResult> {
#include "connectors/salesforce/SFQueryResult.acces.h"

public:
    CSFQueryResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFQueryResult& operator=(const CSFQueryResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFQueryResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFQueryResult() override = default;
};

class CSFSearchResult final : public CTEnregistrementSF<CSFSearchResult> {
#include "connectors/salesforce/SFSearchResult.acces.h"

public:
    CSFSearchResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFSearchResult& operator=(const CSFSearchResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFSearchResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFSearchResult() override = default;
};
