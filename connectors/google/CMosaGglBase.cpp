/*
 * Keeps an object's synchronisation state in step with edits, placement and JSON loading, so that
 * a never-sent object ends up to be created and a loaded one to be modified.
 */
#include "connectors/google/CMosaGglBase.h"

#include "connectors/oauth/ConnexionOAuthBase.h"
#include "connectors/oauth/HTTPRequete.h"

int CCMosaGglBase::veCommitGLL(CGoogleConnexion&, CCtxInfo*, CXError*) { return 0; }

void CCMosaGglBase::MarqueModifie() {
    // States not listed stay as they are, so a repeated edit changes nothing and an object already
    // to be created is not demoted to modified.
    if (m_eEtat == eSYNCHRO_A_JOUR)
        m_eEtat = eSYNCHRO_MODIFIE;
    else if (m_eEtat == eSYNCHRO_NOUVEAU_PLACE || m_eEtat == eSYNCHRO_NOUVEAU)
        m_eEtat = eSYNCHRO_A_CREER;
}

void CCMosaGglBase::MarquePlace() {
    // Two calls on a new object give eSYNCHRO_NOUVEAU_PLACE, then eSYNCHRO_A_CREER; from any state
    // but eSYNCHRO_NOUVEAU, one call is enough.
    m_eEtat = m_eEtat == eSYNCHRO_NOUVEAU ? eSYNCHRO_NOUVEAU_PLACE : eSYNCHRO_A_CREER;
}

void CCMosaGglBase::_FormateErreurHTTP(CHTTPResponse& clReponse, CXError* pclErreur) {
    CConnexionOAuthBase::s_FormateErreurHTTP(clReponse, pclErreur);
}

int CCMosaGglBase::veVisiteValeur(CAny& clValeur) {
    // Set before the base visits the value, whatever that visit returns; a later MarqueModifie
    // then yields a modification, not a creation.
    m_eEtat = eSYNCHRO_A_JOUR;
    return CVisiteurJSONSetPropriete::veVisiteValeur(clValeur);
}
