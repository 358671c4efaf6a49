// Sub-query merging before planning: a SELECT that only renames and orders
// the columns of its only FROM sub-query gives way to that sub-query, which
// takes the statement's column names, column order and ORDER BY, so that
// the planner sees one statement instead of a statement over a result.
#include <cwchar>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/CommandeSql.h"

namespace {

// The kind of a SELECT item that is a plain column.
constexpr int RUBRIQUE_COLONNE = 0;

bool bMemeNom(const wchar_t* a, const wchar_t* b) { return ::wcscasecmp(a ? a : L"", b ? b : L"") == 0; }

// The index of the item of that alias in the list, -1 when none.
int nItemParAlias(const CTableauSelect& cl, const wchar_t* pszAlias) {
    for (int i = 0; i < cl.nGetNbElement(); ++i)
        if (bMemeNom(cl.pclGet(i)->pszGetNom(), pszAlias)) return i;
    return -1;
}

}  // namespace

CRequeteSelect* CRequeteSelect::vpclMergeSubQuery() {
    if (bOldQueryOptimizer() || m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim) ||
        m_clQuiExecute.bExecuteADO(m_pclSearchOptim))
        return this;
    return __pclMergeSubQueryDown();
}

bool CRequeteSelect::bIsMergeableUp() const {
    return !m_pclHaving && m_tabAgregats.empty() && !(m_pclGroupBy && m_pclGroupBy->nGetNbElement() > 0) &&
           !(m_nFlagsRub & RUB_DISTINCT) && !(m_pclPartiel && m_pclPartiel->eGetOption() != eSELECTPARTIEL_AUCUN) &&
           m_tabUnion.empty();
}

CRequeteSelect* CRequeteSelect::__pclMergeSubQueryDown() {
    if (m_tabFrom.nGetNbElement() != 1 || !m_tabFrom.pclGet(0)->bEstSousRequete()) return this;
    auto* pclSous = dynamic_cast<CRequeteSelect*>(m_tabFrom.pclGet(0)->pclGetSousRequete());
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
        if (pcl->eGetGenre() != RUBRIQUE_COLONNE || !pcl->pclGetColonne()) return this;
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
