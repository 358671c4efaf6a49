// The replication, user-information and session-end records:
// sfRésultatRechercheSupprimé ("getDeleted": the deleted records as a
// collection over the "deletedRecords" list, the earliest available date and
// the latest date covered), sfRésultatRechercheModifié ("getUpdated": the
// changed ids as one text of CR LF-separated lines, the latest date covered),
// sfInfoUtilisateur (a login result's "userInfo") and sfRésultatDéconnecte
// ("invalidateSessions", one per session id: success flag and errors).
#pragma once
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFGetDeletedResult final : public CTEnregistrementSF<CSFGetDeletedResult> {
#include "connectors/salesforce/SFGetDeletedResult.acces.h"

public:
    CSFGetDeletedResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFGetDeletedResult& operator=(const CSFGetDeletedResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFGetDeletedResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFGetDeletedResult() override = default;
};

class CSFGetUpdatedResult final : public CTEnregistrementSF<CSFGetUpdatedResult> {
#include "connectors/salesforce/SFGetUpdatedResult.acces.h"

public:
    CSFGetUpdatedResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFGetUpdatedResult& operator=(const CSFGetUpdatedResult& cl) {
        Assigne(&cl);
        return *this;
    }
    // The texts of the "ids" elements, one a line.
    CXYString<wchar_t> Getids(CCtxInfo*, CXError*);
    // Replaces the "ids" elements by one per line of the text.
    void ForceSetids(CCtxInfo*, CXError*, CXYString<wchar_t> v);

private:
    friend class CPartieGData<CSFGetUpdatedResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFGetUpdatedResult() override = default;
};

class CSFGetUserInfoResult final : public CTEnregistrementSF<CSFGetUserInfoResult> {
#include "connectors/salesforce/SFGetUserInfoResult.acces.h"

public:
    CSFGetUserInfoResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFGetUserInfoResult& operator=(const CSFGetUserInfoResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFGetUserInfoResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFGetUserInfoResult() override = default;
};

class CSFInvalidateSessionsResult final : public CTEnregistrementSF<CSFInvalidateSessionsResult> {
#include "connectors/salesforce/SFInvalidateSessionsResult.acces.h"

public:
    CSFInvalidateSessionsResult(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFInvalidateSessionsResult& operator=(const CSFInvalidateSessionsResult& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CSFInvalidateSessionsResult, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFInvalidateSessionsResult() override = default;
};
