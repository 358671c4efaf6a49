// The statement with a WHERE clause: the condition and its position, its
// check under the checker's WHERE flag, its text, parameters, duplicates,
// context copies and termination; and the FROM names back to the data
// description's logical names for every statement with a FROM list.
#include <cwchar>

#include "base/abi/IAnalyse.h"
#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/detail/NomsSansCasse.h"

void CCommandeSqlWhere::s_Remplace(COpExpression*& pclChamp, COpExpression* pcl) {
    if (pcl == pclChamp) return;
    if (pcl) pcl->AddRef();
    if (pclChamp) pclChamp->dwRelease();
    pclChamp = pcl;
}

CCommandeSqlWhere::~CCommandeSqlWhere() {
    m_bPrepare = false;
    if (!(m_nFlags & FLAG_TERMINAISON)) CCommandeSqlWhere::vTerm(0);
}

void CCommandeSqlWhere::vTerm(int n) {
    if ((m_nFlags & FLAG_TERMINAISON) || m_bPrepare) return;
    // The statement's list of sub-query nodes is let go of before the
    // condition that holds them goes (the destructor's path included).
    CCommandeSqlRub::vTerm(n);
    m_nFlags |= FLAG_TERMINAISON;
    s_Remplace(m_pclWhere, nullptr);
    s_Remplace(m_pclWhereSansJointure, nullptr);
    _LibereJointures();
    m_nFlags &= ~FLAG_TERMINAISON;
}

// ---- Building ----

void CCommandeSqlWhere::Where(COpExpression* pcl, const CInfoToken* pclPosition) {
    if (!pcl) {
        SetClauseWhere(nullptr);
        return;
    }
    SetClauseWhere(pcl);
    pcl->SetRequete(this);
    if (pclPosition) m_clPositionWhere = *pclPosition;
}

void CCommandeSqlWhere::SetClauseWhere(COpExpression* pcl) {
    s_Remplace(m_pclWhere, pcl);
    if (bOldQueryOptimizer()) s_Remplace(m_pclWhereSansJointure, pcl);
}


// ---- Checks ----

bool CCommandeSqlWhere::bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) {
    if (m_clQuiExecute.m_bDecide || vbIsModeSearchOptimKVREQ()) return true;
    return CCommandeSqlRub::bVerifieADO(pclCorrecteur, pclPlace);
}

bool CCommandeSqlWhere::_bVerifie(CCorrecteurSql* pclCorrecteur) {
    pclCorrecteur->RAZInfoDerniereColonne();
    if (!_bVerifieStart(pclCorrecteur)) return false;
    if (!_bVerifieJointures(pclCorrecteur)) return false;
    if (!_bVerifieEnd(pclCorrecteur)) return false;
    // The old optimizer executes the joins' conditions as part of WHERE;
    // unless the checker keeps the joins as written, they then go.
    bool bVideJointures = false;
    if (bOldQueryOptimizer() && !m_clQuiExecute.bExecuteADO(m_pclSearchOptim)) {
        __CompleteWhere();
        bVideJointures = !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_REECRITURE);
    }
    if (m_pclWhere) {
        m_pclWhere->SetRequete(this);
        const bool bAvant = pclCorrecteur->bFlag(CCorrecteurSql::FLAG_WHERE);
        pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_WHERE, true);
        pclCorrecteur->RAZInfoDerniereColonne();
        const bool b = m_pclWhere->bVerifie(pclCorrecteur, 0);
        pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_WHERE, bAvant);
        if (!b) return false;
        if (pclCorrecteur->nGetTypeCorrecteur() == 1) {
            if (!_bFusionneColonnesUsing(pclCorrecteur, m_pclWhere)) return false;
            if (m_pclWhereSansJointure != m_pclWhere &&
                !_bFusionneColonnesUsing(pclCorrecteur, m_pclWhereSansJointure))
                return false;
        }
    }
    if (bOldQueryOptimizer()) {
        __ModifOptionJointure();
        if (bJointuresDepuisFrom()) {
            // Read from the joins themselves: WHERE goes back to the
            // condition as written, checked above within the merged one.
            s_Remplace(m_pclWhere, m_pclWhereSansJointure);
        } else if (bVideJointures) {
            _LibereJointures();
        }
    }
    if (m_pclWhere) m_pclWhere->RemplieParamSousRequetes(this);
    return true;
}

bool CCommandeSqlWhere::bVerificationFiltre(CCorrecteurSql* pclCorrecteur) {
    return m_pclWhere && m_pclWhere->bVerifie(pclCorrecteur, 0);
}

void CCommandeSqlWhere::InitAnalyseFiltre() {
    if (!m_pclWhere) return;
    // The analysis form may be the node itself or another one.
    COpExpression* pcl = m_pclWhere->pclInitAnalyse(0, m_pclWhere);
    SetClauseWhere(pcl);
}

void CCommandeSqlWhere::__MoveWhereClauseInFirstSubQuery() {
    auto* pclSous = pclComme<CCommandeSqlWhere>(m_tabSousRequetesFrom.pclGet(0));
    if (!m_pclWhere || !pclSous) return;
    if (COpExpression* pclSien = pclSous->m_pclWhere) {
        auto* pclEt = new COpExpression(static_cast<eOPEXPRESSION>(OPAND), pclSien, m_pclWhere, pclSous);
        pclSous->SetClauseWhere(pclEt);
    } else {
        pclSous->SetClauseWhere(m_pclWhere);
    }
    SetClauseWhere(nullptr);
}

// ---- Text and parameters ----

bool CCommandeSqlWhere::bGetSQL_WHERE(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) {
    if (!m_pclWhere) return true;
    // Joins still written in FROM: their conditions are not repeated.
    bool bJointures = false;
    for (CJointureParser* pcl : m_tabJointures) bJointures = bJointures || pcl;
    COpExpression* pcl = bOldQueryOptimizer() && bJointures ? m_pclWhereSansJointure : m_pclWhere;
    if (!pcl) return true;
    ps->nConcat(L"\r\nWHERE ");
    return pcl->vbGetSQL(ps, nullptr, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE));
}

bool CCommandeSqlWhere::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    if (!CCommandeSqlRub::bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    // The new optimizer executes the joins' own conditions (the old one
    // executes them as part of WHERE).
    if ((!bOldQueryOptimizer() || bJointuresDepuisFrom()) && !_bRemplaceParamJointures(clValeurs, pclErreurs))
        return false;
    if (!m_pclWhere) return true;
    if (m_pclWhereSansJointure == m_pclWhere || !m_pclWhereSansJointure) {
        // The field takes the node that replaces the condition (null when
        // the condition drops out with a missing parameter).
        COpExpression* pcl = m_pclWhere;
        pcl->AddRef();
        const bool b = COpExpression::bRemplaceParametreComplet(&pcl, clValeurs, pclErreurs, 0);
        const bool bPartage = m_pclWhereSansJointure == m_pclWhere;
        s_Remplace(m_pclWhere, pcl);
        if (bPartage) s_Remplace(m_pclWhereSansJointure, pcl);
        if (pcl) pcl->dwRelease();
        return b;
    }
    COpExpression* pclAncien = m_pclWhereSansJointure;
    pclAncien->AddRef();
    COpExpression* pcl = pclAncien;
    pcl->AddRef();
    const bool b1 = COpExpression::bRemplaceParametreComplet(&pcl, clValeurs, pclErreurs, 0);
    s_Remplace(m_pclWhereSansJointure, pcl);
    if (pcl != pclAncien) m_pclWhere->bRechercheRemplaceOp(pclAncien, pcl);
    if (pcl) pcl->dwRelease();
    pclAncien->dwRelease();
    COpExpression* pclW = m_pclWhere;
    pclW->AddRef();
    const bool b2 = COpExpression::bRemplaceParametreComplet(&pclW, clValeurs, pclErreurs, 0);
    s_Remplace(m_pclWhere, pclW);
    if (pclW) pclW->dwRelease();
    return b1 && b2;
}

void CCommandeSqlWhere::ConvertTableToPhysicalName(ITableManager* piGestionnaire, int bRecursif) {
    CCommandeSqlRub::ConvertTableToPhysicalName(piGestionnaire, bRecursif);
    if (m_pclWhere) m_pclWhere->ConvertTableToPhysicalName(piGestionnaire, bRecursif);
}

void CCommandeSqlRub::ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) {
    if (!piAnalyse) return;
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        if (pcl->bEstSousRequete()) {
            pcl->pclGetSousRequete()->ConvertTableToLogicalName(piAnalyse);
            continue;
        }
        wchar_t szLogique[IGlobalAnalyse::TAILLE_NOM] = {};
        if (!piAnalyse->vbGetNomLogique(pcl->pszNom(), szLogique)) continue;
        szLogique[IGlobalAnalyse::TAILLE_NOM - 1] = 0;
        if (!szLogique[0] || std::wcscmp(szLogique, pcl->pszNom()) == 0) continue;
        const CXYString<wchar_t> sAncien(pcl->pszNom());
        if (!*pcl->pszAlias() && !requetes_detail::bEgal(sAncien.pszGet(), szLogique)) pcl->SetAlias(sAncien.pszGet());
        pcl->SetNom(szLogique);
    }
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) pcl->ConvertTableToLogicalName(piAnalyse);
    // The sub-queries of every clause (SELECT list, WHERE, HAVING, ORDER BY,
    // SET...) are registered with the statement that holds them. A
    // sub-query reached twice (by its item and by its condition) is left as
    // it is the second time: its names are already logical.
    if (ms_pfnRequeteSousRequete)
        for (COpSousRequete* pclOp : m_tabOpSousRequetes)
            if (CCommandeSqlRub* pclInterne = ms_pfnRequeteSousRequete(pclOp))
                pclInterne->ConvertTableToLogicalName(piAnalyse);
}

void CCommandeSqlWhere::ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) {
    CCommandeSqlRub::ConvertTableToLogicalName(piAnalyse);
    if (m_pclWhere) m_pclWhere->ConvertTableToLogicalName(piAnalyse);
}

// ---- Copies ----

void CCommandeSqlWhere::xDuplique(CCommandeSql* pclSource, int n) {
    CCommandeSqlRub::xDuplique(pclSource, n);
    auto* pclWhere = pclComme<CCommandeSqlWhere>(pclSource);
    if (!pclWhere) return;
    m_clPositionWhere = pclWhere->m_clPositionWhere;
    m_bJointureExterneSansFormeWhere = pclWhere->m_bJointureExterneSansFormeWhere;
    _CopieJointures(*pclWhere, n != 0);
    COpExpression* pcl = pclWhere->m_pclWhere ? pclWhere->m_pclWhere->Duplique(0, 0) : nullptr;
    s_Remplace(m_pclWhere, pcl);
    if (pcl) pcl->SetRequete(this);
    if (COpExpression* pclSans = pclWhere->m_pclWhereSansJointure) {
        if (pclSans == pclWhere->m_pclWhere) {
            s_Remplace(m_pclWhereSansJointure, m_pclWhere);
        } else {
            COpExpression* pclCopie = pclSans->Duplique(0, 0);
            s_Remplace(m_pclWhereSansJointure, pclCopie);
        }
    } else if (!pclWhere->bOldQueryOptimizer()) {
        // The copy may run under the old optimizer: its condition as
        // written is the source's condition.
        s_Remplace(m_pclWhereSansJointure, m_pclWhere);
    }
}

void CCommandeSqlWhere::vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                      ICopyContextInfo* piInfo, unsigned nOptions) {
    CCommandeSqlRub::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pclWhere = pclComme<CCommandeSqlWhere>(pclSource);
    if (!pclWhere) return;
    try {
        m_clPositionWhere = pclWhere->m_clPositionWhere;
        m_bJointureExterneSansFormeWhere = pclWhere->m_bJointureExterneSansFormeWhere;
        // The joins too: without them the copy would read a product of its
        // tables where the source reads their join.
        _CopieJointuresContexte(pclContexte, *pclWhere, pclTable, piInfo, nOptions);
        const auto copie = [&](COpExpression* pcl) -> COpExpression* {
            if (!pcl) return nullptr;
            void* p = nullptr;
            return pclTable && pclTable->bGetElement(pcl, &p, nullptr)
                       ? static_cast<COpExpression*>(p)
                       : pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        };
        s_Remplace(m_pclWhere, copie(pclWhere->m_pclWhere));
        // With the joins, the condition as written: the copy may run under
        // the old optimizer, which writes that one beside its joins.
        COpExpression* pclSans = pclWhere->m_pclWhereSansJointure;
        if (pclSans == pclWhere->m_pclWhere || (!pclSans && !pclWhere->bOldQueryOptimizer()))
            s_Remplace(m_pclWhereSansJointure, m_pclWhere);
        else
            s_Remplace(m_pclWhereSansJointure, copie(pclSans));
    } catch (...) {
        // What could not be copied stays empty.
    }
}
