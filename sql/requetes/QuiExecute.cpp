/*
 * Decides where a statement runs by merging its FROM items one at a time into a single record of
 * flags, one connection description and one pass-through database name. bVerifieFrom fills the
 * record and falls back to SetNQClient as soon as two items can't share a place; the three
 * predicates then read the flags. The description is replaced only through _SetDescription, which
 * keeps one reference. Flags pile up from call to call, since bVerifieFrom doesn't clear them
 * first.
 */
#include "sql/requetes/QuiExecute.h"

#include <cwchar>

#include "sql/requetes/CommandeSql.h"

CQuiExecute& CQuiExecute::operator=(const CQuiExecute& cl) {
    if (this == &cl) return *this;
    // The reference is taken before the swap: when both records hold the same description,
    // releasing the old one first could destroy it.
    if (cl.m_piDescription) cl.m_piDescription->AddRef();
    _SetDescription(cl.m_piDescription);
    m_sNomBase = cl.m_sNomBase;
    m_bLocal = cl.m_bLocal;
    m_bServeurRequete = cl.m_bServeurRequete;
    m_bServeur = cl.m_bServeur;
    m_bPassThroughRequete = cl.m_bPassThroughRequete;
    m_bPassThrough = cl.m_bPassThrough;
    return *this;
}

void CQuiExecute::_SetDescription(IDescriptionConnexion* pi) {
    IDescriptionConnexion* piAncien = m_piDescription;
    m_piDescription = pi;
    if (piAncien) piAncien->Release();
}

// Mixed places force the client: m_bPassThrough with m_bServeur gives true here, while
// m_bPassThrough alone gives false and, without a search context, satisfies bExecuteADO.
bool CQuiExecute::bMustExecuteOnClient(CSearchOptimContext* pclContexte) const {
    return pclContexte || m_bLocal || (m_bPassThrough && (m_bServeur || m_bServeurRequete)) || m_bPassThroughRequete;
}

bool CQuiExecute::bExecuteOnNexquilServer(CSearchOptimContext* pclContexte) const {
    return !pclContexte && !m_bLocal && !m_bPassThroughRequete && !m_bPassThrough && m_bServeur;
}

bool CQuiExecute::bExecuteADO(CSearchOptimContext* pclContexte) const {
    return !pclContexte && !m_bLocal && !m_bPassThroughRequete && !m_bServeur && !m_bServeurRequete && m_bPassThrough;
}

void CQuiExecute::SetNQClient() {
    _SetDescription(nullptr);
    m_sNomBase = CXYString<wchar_t>();
    m_bLocal = 1;
    m_bServeurRequete = m_bServeur = m_bPassThroughRequete = m_bPassThrough = 0;
}

// True means the rule ran to its end, going local included; false comes only from an exception of
// the corrector, and the marks of earlier items then stay in the record.
bool CQuiExecute::bVerifieFrom(CCorrecteurSql* pclCorrecteur, const STElementFrom* pstFrom, int nFrom,
                               CSearchOptimContext* pclContexte) {
    // Going local ends the rule: nothing further can move the statement elsewhere.
    auto Local = [this](IDescriptionConnexion* piRelache) {
        if (piRelache) piRelache->Release();
        SetNQClient();
        return true;
    };
    for (int i = 0; i < nFrom; ++i) {
        const wchar_t* pszNom = pstFrom[i].pszNom ? pstFrom[i].pszNom : L"";
        bool bSurServeur = false;
        bool bRequete, bADO;
        IDescriptionConnexion* piDesc;
        try {
            bRequete = pclCorrecteur->vbRequeteOuSnapshot(pszNom, bSurServeur);
            bADO = pclCorrecteur->bIsTableADO(pszNom);
            // Called last in the try block, so an exception leaves no description to release; from
            // here a non-null piDesc carries a reference that must be handed over or released.
            piDesc = pclCorrecteur->xpiGetDescriptionTable(pszNom);
        } catch (...) {
            return false;
        }
        if (bADO && (bRequete || m_bLocal || m_bServeur || m_bServeurRequete || m_bPassThroughRequete))
            return Local(piDesc);
        CCommandeSql* pclSous = pstFrom[i].pclSousRequete;
        if (!bADO && !piDesc && !pclSous && wcscasecmp(pszNom, L"DUAL") == 0) continue;
        if (!piDesc && pclSous) {
            CQuiExecute& clSous = pclSous->clGetQuiExecute();
            // A sub-query that runs whole on a server lends its description and so meets the
            // same-server test below, like a table; AddRef gives piDesc the ownership the later
            // steps expect.
            if (clSous.bExecuteOnNexquilServer(pclContexte) && clSous.m_piDescription) {
                piDesc = clSous.m_piDescription;
                piDesc->AddRef();
            }
        }
        bool bServeurW = false;
        bool bMarques = false;
        if (!piDesc) {
            if (m_piDescription && m_piDescription->nGetTypeAcces() != IDescriptionConnexion::ACCES_FICHIER)
                return Local(nullptr);
            if (!pclSous) return Local(nullptr);
            CQuiExecute& clSous = pclSous->clGetQuiExecute();
            if (clSous.m_bServeur || clSous.m_bServeurRequete) {
                bServeurW = true;
                if (m_bPassThroughRequete || m_bPassThrough) return Local(nullptr);
            } else if (clSous.m_bPassThrough || clSous.m_bPassThroughRequete) {
                bADO = true;
                bServeurW = false;
            } else {
                return Local(nullptr);
            }
            bMarques = true;
        }
        if (!bMarques) {
            const int nType = piDesc->nGetTypeAcces();
            if (m_piDescription) {
                if (m_piDescription->nGetTypeAcces() != nType) return Local(piDesc);
                if (m_piDescription->nGetTypeAcces() == IDescriptionConnexion::ACCES_SERVEUR &&
                    !m_piDescription->bMemeServeur(piDesc))
                    return Local(piDesc);
            } else if (i > 0 && nType != IDescriptionConnexion::ACCES_FICHIER) {
                // No description is held although this isn't the first item: with DUAL first and a
                // server table second, i is 1 and the statement goes local.
                return Local(piDesc);
            }
            bool bLocalL;
            if (nType == IDescriptionConnexion::ACCES_SERVEUR) {
                bLocalL = bRequete && !bSurServeur;
                bServeurW = bRequete ? bSurServeur : true;
            } else {
                bLocalL = nType == IDescriptionConnexion::ACCES_FICHIER;
                bServeurW = false;
            }
            // Ownership passes to the record here, so the Local calls that follow get null;
            // passing piDesc would release it twice.
            _SetDescription(piDesc);
            if (bLocalL) return Local(nullptr);
            if (bServeurW && (m_bPassThroughRequete || m_bPassThrough)) return Local(nullptr);
        }
        if (bRequete) {
            if (bADO) m_bPassThroughRequete = 1;
            if (bServeurW) m_bServeurRequete = 1;
        } else {
            if (bADO) m_bPassThrough = 1;
            if (bServeurW) m_bServeur = 1;
        }
        if (bADO) {
            CXYString<wchar_t> sBase = pclCorrecteur->clGetNomBaseADO(pszNom);
            // Pass-through items must share one database, compared without case: after "Ventes",
            // "VENTES" is accepted and "Stock" sends the statement local.
            if (!m_sNomBase.bEstVide()) {
                if (wcscasecmp(m_sNomBase.pszGet(), sBase.pszGet()) != 0) return Local(nullptr);
            } else {
                m_sNomBase = sBase;
            }
        }
    }
    return true;
}
