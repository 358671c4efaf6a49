// Sub-query merging before planning, so that the planner sees one statement
// over tables instead of a statement over the results of others. Merged up:
// a FROM sub-query that adds only tables, joins and a condition becomes part
// of its statement (its tables join the FROM clause, its condition the WHERE
// clause or the ON condition of the join that held it, and the columns that
// read it read its items' expressions). Merged down: a SELECT that only
// renames and orders the columns of its only FROM sub-query gives way to
// that sub-query, which takes the statement's column names, column order and
// ORDER BY.
#include <cwchar>
#include <utility>
#include <vector>

#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/sousrequetes/OpSousRequete.h"

namespace {

bool bMemeNom(const wchar_t* a, const wchar_t* b) { return ::wcscasecmp(a ? a : L"", b ? b : L"") == 0; }

// The index of the item of that alias in the list, -1 when none.
int nItemParAlias(const CTableauSelect& cl, const wchar_t* pszAlias) {
    for (int i = 0; i < cl.nGetNbElement(); ++i)
        if (bMemeNom(cl.pclGet(i)->pszGetNom(), pszAlias)) return i;
    return -1;
}

// Whether a statement (or one under it) reads, as its outer statement's, a
// column of the FROM item of that alias: a correlated sub-query would lose
// that item with the merge.
bool bLitColonneExterne(CCommandeSqlRub* pclRequete, const wchar_t* pszAlias) {
    if (!pclRequete) return false;
    const CTableauAccesNQ& tab = pclRequete->clGetTableauAccesNQ();
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CInfoAccesNQ* pcl = tab.pclGet(i);
        if (pcl->nGetTable() == -2 && bMemeNom(pcl->pszGetNomFichier(), pszAlias)) return true;
    }
    for (COpSousRequete* pcl : pclRequete->tabGetOpSousRequetes())
        if (pcl && bLitColonneExterne(pcl->pclGetRequeteInterne(), pszAlias)) return true;
    CTableauSousRequete& tabSous = pclRequete->clGetSousRequetesFrom();
    for (int i = 0; i < tabSous.nGetNbElement(); ++i)
        if (bLitColonneExterne(tabSous.pclGet(i), pszAlias)) return true;
    return false;
}

// The entry of the same file (alias), item and index, or null.
CInfoAccesNQ* pclAccesSemblable(const CTableauAccesNQ& tab, CInfoAccesNQ* pclAcces) {
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CInfoAccesNQ* pcl = tab.pclGet(i);
        if (bMemeNom(pcl->pszGetNomFichier(), pclAcces->pszGetNomFichier()) &&
            bMemeNom(pcl->pszGetNomRubrique(), pclAcces->pszGetNomRubrique()) &&
            pcl->nGetIndice() == pclAcces->nGetIndice())
            return pcl;
    }
    return nullptr;
}

}  // namespace

CRequeteSelect* CRequeteSelect::vpclMergeSubQuery() {
    if (bOldQueryOptimizer() || m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim) ||
        m_clQuiExecute.bExecuteADO(m_pclSearchOptim))
        return this;
    __MergeSubQueryUp();
    return __pclMergeSubQueryDown();
}

bool CRequeteSelect::__bFusionPossible(CRequeteSelect* pclSous, int nPosition) {
    if (!pclSous->bIsMergeableUp() || pclSous->eGetType() != eREQUETE_SELECT || nPosition < 0) return false;
    if (CJoinPlanifier::s_bHasOraclePlus(pclGetWhere())) return false;
    if (pclSous->m_tabFrom.bConflitNomTable(m_tabFrom)) return false;
    // A sub-query that another database runs (the server's, or one it is
    // passed through to) stays apart: merged, its tables would be read here,
    // from the local data files of the same names.
    if (pclSous->m_clQuiExecute.bExecuteOnNexquilServer(pclSous->m_pclSearchOptim) ||
        pclSous->m_clQuiExecute.bExecuteADO(pclSous->m_pclSearchOptim))
        return false;
    // Table sets are 64 bits wide.
    if (m_tabFrom.nGetNbElement() - 1 + pclSous->m_tabFrom.nGetNbElement() > CTableauFrom::NB_TABLE_MAX) return false;
    // A sub-query with sub-queries of its own in its expressions stays as
    // it is: it runs them over its one table (items copied where they are
    // read would copy their sub-queries, which nothing would run). Those of
    // this statement must not read the merged sub-query as their outer
    // table.
    if (!pclSous->m_tabOpSousRequetes.empty()) return false;
    for (COpSousRequete* pcl : m_tabOpSousRequetes)
        if (pcl && bLitColonneExterne(pcl->pclGetRequeteInterne(), pclSous->pszGetAliasSousRequete())) return false;
    // Every column of the sub-query has been checked.
    if (pclSous->m_tabSelect.bNeedExpension()) return false;
    return true;
}

void CRequeteSelect::__MergeSubQueryUp() {
    for (int i = 0; i < m_tabSousRequetesFrom.nGetNbElement();) {
        auto* pclSous = pclComme<CRequeteSelect>(m_tabSousRequetesFrom.pclGet(i));
        const int u = pclSous ? m_tabFrom.nNumTable(pclSous->pszGetAliasSousRequete()) : -2;
        if (!pclSous || u < 0 || m_tabFrom.pclGet(u)->pclGetSousRequete() != pclSous ||
            !__bFusionPossible(pclSous, u)) {
            ++i;
            continue;
        }
        // Whether a join holds the sub-query, and whether it is a FULL join,
        // whose either side keeps its rows: no condition can go there.
        int bJointe = 0, bComplete = 0;
        for (CJointureParser* pcl : tabGetJointures()) pcl->SearchSubQuery(u, bJointe, bComplete);
        if (bJointe && bComplete && pclSous->pclGetWhere()) {
            ++i;
            continue;
        }
        // The statement's hold on the sub-query, released once merged.
        m_tabSousRequetesFrom.m_v.erase(m_tabSousRequetesFrom.m_v.begin() + i);
        __FusionneSousRequete(pclSous, u, bJointe != 0);
        pclSous->vTerm(1);
        pclSous->dwRelease();
    }
    for (int i = 0; i < m_tabSousRequetesFrom.nGetNbElement(); ++i)
        if (auto* pcl = pclComme<CRequeteSelect>(m_tabSousRequetesFrom.pclGet(i))) pcl->__MergeSubQueryUp();
}

void CRequeteSelect::__FusionneSousRequete(CRequeteSelect* pclSous, int u, bool bJointe) {
    const int nSous = pclSous->m_tabFrom.nGetNbElement();
    // The sub-query's FROM items (tables and its own sub-queries) join this
    // statement's; its sub-queries become this statement's.
    for (int j = 0; j < nSous; ++j) m_tabFrom.AjouteItem(pclSous->m_tabFrom.pclGet(j));
    {
        std::vector<CCommandeSqlRub*> v;
        v.swap(pclSous->m_tabSousRequetesFrom.m_v);
        for (CCommandeSqlRub* pcl : v) {
            // The sub-query's reference moves with it.
            m_tabSousRequetesFrom.m_v.push_back(pcl);
            pcl->SetRequeteParente(this);
        }
    }
    m_tabFrom.Supprime(u);
    const int nTotal = m_tabFrom.nGetNbElement();
    // The sub-query's parameters are this statement's from now on: it takes
    // over the sub-query's references on them, among its own.
    for (int p = 0; p < pclSous->m_nNbParamPropre && p < pclSous->m_tabParametres.nGetNbElement(); ++p) {
        COpExpression* pcl = pclSous->m_tabParametres[p];
        for (int i = m_nNbParamPropre; i < m_tabParametres.nGetNbElement(); ++i) {
            if (m_tabParametres[i] != pcl) continue;
            m_tabParametres.Supprime(i, 1);
            break;
        }
        m_tabParametres.xInsere(pcl, m_nNbParamPropre);
        ++m_nNbParamPropre;
    }
    pclSous->m_nNbParamPropre = 0;

    // Every column is registered again: the former entries are kept until
    // the new ones have taken their descriptions.
    std::vector<CInfoAccesNQ*> tabAnciens;
    for (int i = 0; i < m_tabAccesNQ.nGetNbElement(); ++i) {
        tabAnciens.push_back(m_tabAccesNQ.pclGet(i));
        tabAnciens.back()->AddRef();
    }
    m_tabAccesNQ.Clear();

    m_tabSelect.PatchAferMergeSubQuery(this, pclSous);
    if (m_pclGroupBy)
        for (int i = 0; i < m_pclGroupBy->nGetNbElement(); ++i) m_pclGroupBy->pclGet(i)->PatchAferMergeSubQuery(this, pclSous);
    if (m_pclHaving) {
        if (COpExpression* pcl = m_pclHaving->pclGetPatchAferMergeSubQuery(this, pclSous)) Having(pcl, nullptr);
        m_pclHaving->SetRequete(this);
    }
    // The sub-query's condition is rewritten for this statement first,
    // wherever it goes.
    if (COpExpression* pclWhere = pclSous->pclGetWhere()) {
        if (COpExpression* pcl = pclWhere->pclGetPatchAferMergeSubQuery(this, pclSous)) pclSous->SetClauseWhere(pcl);
        pclSous->pclGetWhere()->SetRequete(this);
    }

    const std::vector<CJointureParser*> tabJointures = tabGetJointures();
    if (!bJointe) {
        // This statement's joins only renumber their tables.
        for (CJointureParser* pcl : tabJointures)
            pcl->bPatchOnAndMergeWhereAferMergeSubQuery(u, -2, nullptr, this, pclSous);
        __MergeWhereSubQuery(pclSous);
        __PatchWhereAferMergeSubQuery(pclSous);
        for (CJointureParser* pcl : pclSous->tabGetJointures()) {
            pcl->PatchOnAndOffsetTableIdAferMergeSubQuery(nTotal - nSous, this, pclSous);
            AjouteJointureParser(pcl);
        }
    } else {
        COpExpression* pclWhere = pclSous->pclGetWhere();
        bool bWhere = false;
        if (nSous == 1) {
            for (CJointureParser* pcl : tabJointures)
                bWhere = pcl->bPatchOnAndMergeWhereAferMergeSubQuery(u, nTotal - 1, pclWhere, this, pclSous) || bWhere;
        } else {
            CJointureParser* pclArbre = __pclCreateCartesienSubQuery(pclSous);
            pclArbre->OffsetTableIdAferMergeSubQuery(nTotal - nSous);
            for (CJointureParser* pcl : tabJointures)
                bWhere = pcl->bFusionJoinAferMergeSubQuery(u, pclArbre, pclWhere, this, pclSous) || bWhere;
            pclArbre->dwRelease();
        }
        if (bWhere) __MergeWhereSubQuery(pclSous);
        __PatchWhereAferMergeSubQuery(pclSous);
    }

    // The new entries take what the check found for the columns.
    for (int i = 0; i < m_tabAccesNQ.nGetNbElement(); ++i) {
        CInfoAccesNQ* pcl = m_tabAccesNQ.pclGet(i);
        CInfoAccesNQ* pclSource = nullptr;
        for (CInfoAccesNQ* pclAncien : tabAnciens)
            if (!pclSource && bMemeNom(pclAncien->pszGetNomFichier(), pcl->pszGetNomFichier()) &&
                bMemeNom(pclAncien->pszGetNomRubrique(), pcl->pszGetNomRubrique()) &&
                pclAncien->nGetIndice() == pcl->nGetIndice())
                pclSource = pclAncien;
        if (!pclSource) pclSource = pclAccesSemblable(pclSous->m_tabAccesNQ, pcl);
        if (!pclSource) continue;
        pcl->SetDescription(pclSource->eGetTypeNQ(), pclSource->nGetTaillePhysique(), pclSource->clGetValeurDefaut(),
                            pclSource->vnGetIntegerPart(), pclSource->vnGetDecimalPart(),
                            pclSource->pszGetUnicodeLocale(nullptr), pclSource->vpiGetDescriptionEnumeration(nullptr),
                            pclSource->vpiGetDescriptionCombinaison(nullptr));
    }
    for (CInfoAccesNQ* pcl : tabAnciens) pcl->dwRelease();
}

CJointureParser* CRequeteSelect::__pclCreateCartesienSubQuery(CRequeteSelect* pclSous) {
    CJointureParser* pclArbre = nullptr;
    for (CJointureParser* pcl : pclSous->tabGetJointures()) {
        if (!pclArbre) {
            pclArbre = pcl;
            pclArbre->AddRef();
            continue;
        }
        auto* pclNouveau = new CJointureParser(pclArbre, pcl, eJOINTURE_CROISEE);
        pclNouveau->AddRef();
        pclArbre->dwRelease();
        pclArbre = pclNouveau;
    }
    if (!pclArbre) {
        pclArbre = new CJointureParser(0, 1, eJOINTURE_CROISEE);
        pclArbre->AddRef();
    }
    for (int t = 0; t < pclSous->m_tabFrom.nGetNbElement() && t < 64; ++t) {
        if (pclArbre->nGetTables() & (uint64_t{1} << t)) continue;
        auto* pclNouveau = new CJointureParser(pclArbre, t, eJOINTURE_CROISEE);
        pclNouveau->AddRef();
        pclArbre->dwRelease();
        pclArbre = pclNouveau;
    }
    return pclArbre;
}

void CRequeteSelect::__MergeWhereSubQuery(CRequeteSelect* pclSous) {
    COpExpression* pclSien = pclSous->pclGetWhere();
    if (!pclSien) return;
    pclSien->AddRef();
    pclSous->SetClauseWhere(nullptr);
    if (COpExpression* pclWhere = pclGetWhere()) {
        auto* pclEt = new COpExpression(static_cast<eOPEXPRESSION>(OPAND), pclWhere, pclSien, this);
        SetClauseWhere(pclEt);
    } else {
        SetClauseWhere(pclSien);
    }
    pclSien->dwRelease();
    pclGetWhere()->SetRequete(this);
}

void CRequeteSelect::__PatchWhereAferMergeSubQuery(CRequeteSelect* pclSous) {
    COpExpression* pclWhere = pclGetWhere();
    if (!pclWhere) return;
    if (COpExpression* pcl = pclWhere->pclGetPatchAferMergeSubQuery(this, pclSous)) SetClauseWhere(pcl);
    pclGetWhere()->SetRequete(this);
}

bool CRequeteSelect::bIsMergeableUp() const {
    return !m_pclHaving && m_tabAgregats.empty() && !(m_pclGroupBy && m_pclGroupBy->nGetNbElement() > 0) &&
           !(m_nFlagsRub & RUB_DISTINCT) && !(m_pclPartiel && m_pclPartiel->eGetOption() != eSELECTPARTIEL_AUCUN) &&
           m_tabUnion.empty();
}

CRequeteSelect* CRequeteSelect::__pclMergeSubQueryDown() {
    if (m_tabFrom.nGetNbElement() != 1 || !m_tabFrom.pclGet(0)->bEstSousRequete()) return this;
    auto* pclSous = pclComme<CRequeteSelect>(m_tabFrom.pclGet(0)->pclGetSousRequete());
    if (!pclSous) return this;
    if (m_pclHaving || pclGetWhere() || !m_tabAgregats.empty() || nGetNbRubriqueGroupe() > 0 || bDistinct() ||
        ePartiel() != eSELECTPARTIEL_AUCUN || !m_tabUnion.empty())
        return this;
    if (pclSous->eGetType() != eREQUETE_SELECT && pclSous->eGetType() != eREQUETE_UNION) return this;
    const bool bTri = m_pclTri && m_pclTri->nGetNbElement() > 0;
    if (bTri && !pclSous->m_tabUnion.empty()) return this;
    // The sub-query's partial result is taken in its own order: the
    // statement's ORDER BY, put in front of it, would choose other rows.
    if (bTri && pclSous->ePartiel() != eSELECTPARTIEL_AUCUN) return this;

    // The statement's items are the sub-query's columns, one each, all of
    // them.
    CTableauSelect& clSous = pclSous->m_tabSelect;
    const int nItems = m_tabSelect.nGetNbElement();
    if (nItems != clSous.nGetNbElement()) return this;
    std::vector<int> tabSource(static_cast<size_t>(nItems), -1);
    for (int j = 0; j < nItems; ++j) {
        CInfoSelect* pcl = m_tabSelect.pclGet(j);
        if (pcl->eGetGenre() != CInfoSelect::eCOLONNE || !pcl->pclGetColonne()) return this;
        const int k = nItemParAlias(clSous, pcl->pclGetColonne()->pszGetNom());
        if (k < 0) return this;
        tabSource[static_cast<size_t>(j)] = k;
    }
    for (int k = 0; k < nItems; ++k)
        if (nItemParAlias(m_tabSelect, clSous.pclGet(k)->pszGetNom()) < 0) return this;

    // The sub-query takes the statement's place.
    pclSous->SetNomRequete(pszGetNomRequete());
    for (int j = 0; j < nItems; ++j) {
        // Where the statement's item j reads from, after the exchanges made
        // for the items before it.
        const wchar_t* pszColonne = m_tabSelect.pclGet(j)->pclGetColonne()->pszGetNom();
        int k = -1;
        for (int i = j; i < nItems && k < 0; ++i)
            if (bMemeNom(clSous.pclGet(i)->pszGetNom(), pszColonne)) k = i;
        if (k < 0) k = tabSource[static_cast<size_t>(j)];
        CInfoSelect* pclItem = clSous.pclGet(k);
        const CXYString<wchar_t> sAlias(m_tabSelect.pclGet(j)->pszGetNom());
        pclItem->SetAlias(sAlias.pszGet());
        if (k == j) continue;
        clSous.Echange(j, k);
        for (CRequeteSelect* pclPartie : pclSous->m_tabUnion) pclPartie->m_tabSelect.Echange(j, k);
        if (pclSous->m_pclTri)
            for (int t = 0; t < pclSous->m_pclTri->nGetNbElement(); ++t) {
                CInfoTri* pclEntree = pclSous->m_pclTri->pclGet(t);
                if (pclEntree->nGetNumColonne() == k) pclEntree->SetInfoFromInt(j + 1);
                else if (pclEntree->nGetNumColonne() == j) pclEntree->SetInfoFromInt(k + 1);
            }
    }
    if (bTri) pclSous->_clTri().PrendDevant(*m_pclTri);
    return pclSous;
}
