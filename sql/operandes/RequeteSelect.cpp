// The SELECT statement's clauses that the operand area's classes hold: the
// partial result, ORDER BY, GROUP BY and HAVING, what the engine reads of
// them, their checks, parameters, copies and the statement's whole text;
// and the FROM text of the statements with a WHERE clause, which writes the
// names of FROM sub-queries as column references write theirs.
#include <cwchar>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/platform/XMalloc.h"
#include "base/text/STRLocale.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/InfoSelect.h"

CRequeteSelect::~CRequeteSelect() {
    // vTerm returns at once on a prepared statement, so the mark is cleared first or nothing would
    // be released.
    m_bPrepare = false;
    // A termination already under way is not started again. The argument 0 limits the work to this
    // class and leaves the base's vTerm out.
    if (!(m_nFlags & FLAG_TERMINAISON)) CRequeteSelect::vTerm(0);
    delete m_pclPartiel;
    delete m_pclTri;
    delete m_pclGroupBy;
}

void CRequeteSelect::vTerm(int n) {
    if ((m_nFlags & FLAG_TERMINAISON) || m_bPrepare) return;
    if (n) CCommandeSqlWhere::vTerm(n);
    // The flag is raised while the parts and accesses are released, so a call that comes back to
    // this statement returns at the top. It is lowered at the end, so a later call works again.
    m_nFlags |= FLAG_TERMINAISON;
    // Passing null gives back the reference held on the HAVING tree.
    Having(nullptr, nullptr);
    for (CRequeteSelect* pcl : m_tabUnion) {
        // Each part is terminated in full, base included, before the reference taken when it was
        // added is given back.
        pcl->vTerm(1);
        pcl->dwRelease();
    }
    m_tabUnion.clear();
    // This count is a position in m_tabUnion, so it must go back to zero along with the list.
    m_nPartiesDistinctes = 0;
    SetDataAccessFrom(nullptr);
    SetDataAccessUnion(nullptr);
    // The statement's own holds on the accesses it built.
    s_Remplace(m_piAccesUnion, nullptr);
    s_Remplace(m_piDataAccess, nullptr);
    if (m_pclArbre && m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
    m_pclArbre = nullptr;
    m_nFlags &= ~FLAG_TERMINAISON;
}

// ---- UNION ----

int CRequeteSelect::Union(CRequeteSelect* pclPartie, int bAll) {
    if (!pclPartie) return 0;
    // Room is made before the reference is taken: push_back then cannot fail for lack of memory
    // and leave a reference that no list holds.
    m_tabUnion.reserve(m_tabUnion.size() + 1);
    pclPartie->AddRef();
    m_tabUnion.push_back(pclPartie);
    m_bUnionAll = bAll;
    // A UNION without ALL makes distinct everything up to its own part. With A UNION ALL B UNION C
    // UNION ALL D, the list is B, C, D and the count ends at 2: B and C fall in the distinct
    // group, D after it.
    if (!bAll) m_nPartiesDistinctes = static_cast<int32_t>(m_tabUnion.size());
    return 0;
}

ICommandeSql* CRequeteSelect::piGetReqUnion(int i) {
    // Number 0 is this statement itself at any step. The parts count from 1, hence the i - 1 in
    // the lookups below.
    if (i == 0) return this;
    // Step 1 walks the distinct group alone. With parts B, C, D and a count of 2, numbers 1 and 2
    // give B and C, and 3 gives null.
    if (m_nEtapeUnion == 1) return i <= m_nPartiesDistinctes ? m_tabUnion[static_cast<size_t>(i - 1)] : nullptr;
    // Step 2 restarts its numbering after the distinct group: in the same example 1 gives D, at
    // index 2 + 1 - 1, and 2 gives null.
    if (m_nEtapeUnion == 2)
        return i > 0 && m_nPartiesDistinctes + i <= nGetNbUnion()
                   ? m_tabUnion[static_cast<size_t>(m_nPartiesDistinctes + i - 1)]
                   : nullptr;
    // Outside the two steps the parts are walked in the order in which they were added, without
    // regard to the groups.
    return i > 0 && i <= nGetNbUnion() ? m_tabUnion[static_cast<size_t>(i - 1)] : nullptr;
}

void CRequeteSelect::__RemplieParamSousRequetes() {
    // The statement's own sub-queries come first, then the parts in order, which fixes the order
    // of the entries in the parameter table.
    CCommandeSqlWhere::__RemplieParamSousRequetes();
    // The parts keep the ownership of their entries.
    for (CRequeteSelect* pcl : m_tabUnion)
        for (int i = 0; i < pcl->m_tabParametres.nGetNbElement(); ++i) m_tabParametres.xAjoute(pcl->m_tabParametres[i]);
}

bool CRequeteSelect::vbReplaceView(ITableManager* piGestionnaire, CMapVue* pclMap, CXError* pclErreur) {
    // The first failure stops the walk, and views already replaced before it stay replaced.
    if (!CCommandeSqlWhere::vbReplaceView(piGestionnaire, pclMap, pclErreur)) return false;
    for (CRequeteSelect* pcl : m_tabUnion)
        if (!pcl->vbReplaceView(piGestionnaire, pclMap, pclErreur)) return false;
    return true;
}

void CRequeteSelect::GetTableDependancy(std::vector<CXYString<wchar_t>>& tab) {
    CCommandeSqlWhere::GetTableDependancy(tab);
    // A part goes through this same method, so tables of nested unions are collected too, into the
    // one list.
    for (CRequeteSelect* pcl : m_tabUnion) pcl->GetTableDependancy(tab);
}

void CRequeteSelect::ConvertTableToPhysicalName(ITableManager* piGestionnaire, int bRecursif) {
    CCommandeSqlWhere::ConvertTableToPhysicalName(piGestionnaire, bRecursif);
    for (CRequeteSelect* pcl : m_tabUnion) pcl->ConvertTableToPhysicalName(piGestionnaire, bRecursif);
}

void CRequeteSelect::ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) {
    CCommandeSqlWhere::ConvertTableToLogicalName(piAnalyse);
    for (CRequeteSelect* pcl : m_tabUnion) pcl->ConvertTableToLogicalName(piAnalyse);
}

const wchar_t* CRequeteSelect::pszGetNomUnion() {
    const wchar_t* psz = m_sNomUnion.pszGet();
    // An empty name is returned as null, so callers have a single test for "no name".
    return psz && *psz ? psz : nullptr;
}

// ---- Clauses ----

CInfoSelectPartiel& CRequeteSelect::clGetSelectPartiel() {
    // Created on first use, so calling this is what gives the statement the clause. Code that
    // merely reads must test m_pclPartiel instead, as ePartiel and bPourCent do.
    if (!m_pclPartiel) m_pclPartiel = new CInfoSelectPartiel();
    return *m_pclPartiel;
}

CTableauTri& CRequeteSelect::_clTri() {
    // A null table means no ORDER BY. Readers test the pointer and do not come through here, which
    // would create an empty table.
    if (!m_pclTri) m_pclTri = new CTableauTri();
    return *m_pclTri;
}

CTableauGroupBy& CRequeteSelect::_clGroupBy() {
    if (!m_pclGroupBy) m_pclGroupBy = new CTableauGroupBy();
    return *m_pclGroupBy;
}

void CRequeteSelect::AjouteSpecificationTri(COpExpression* pclExpression, eSENSTRI eSens,
                                            const CInfoToken& clPosition) {
    _clTri().AjouteTri(pclExpression, eSens, &clPosition);
}

// Keys given by position are stored from 0: ORDER BY 2 is kept as 1. Zero becomes -1 and negative
// numbers are kept as they are, so neither can be taken for a real item.
void CRequeteSelect::AjouteSpecificationTri(int n, eSENSTRI eSens, const CInfoToken* pclPosition) {
    // Numbers count from 1; one too large for an int stays out of range.
    _clTri().AjouteTri(n > 0 ? n - 1 : n == 0 ? -1 : n, eSens, pclPosition);
}

void CRequeteSelect::AjouteSpecificationGroupe(COpExpression* pclExpression, const CInfoToken& clPosition) {
    _clGroupBy().AjouteGroupe(pclExpression, &clPosition);
}

void CRequeteSelect::Having(COpExpression* pclExpression, const CInfoToken* pclPosition) {
    // Setting the same tree again must do nothing: releasing it first could destroy the very
    // object about to be stored.
    if (pclExpression == m_pclHaving) return;
    if (m_pclHaving) m_pclHaving->dwRelease();
    m_pclHaving = pclExpression;
    if (!pclExpression) return;
    pclExpression->AddRef();
    // The tree is linked to this statement, including when it was copied or rebuilt from another
    // one.
    pclExpression->SetRequete(this);
    // A null position leaves the earlier one in place. Parameter replacement and xDuplique rely on
    // this when they change the tree alone.
    if (pclPosition) m_clPositionHaving = *pclPosition;
}

// ---- What the engine reads ----

eOPTIONSELECTPARTIEL CRequeteSelect::ePartiel() {
    return m_pclPartiel ? m_pclPartiel->eGetOption() : eSELECTPARTIEL_AUCUN;
}

bool CRequeteSelect::bPourCent() { return m_pclPartiel && m_pclPartiel->bPourcent(); }

int CRequeteSelect::nGetNbRubriqueGroupe() { return m_pclGroupBy ? m_pclGroupBy->nGetNbElement() : 0; }

IInfoRubrique* CRequeteSelect::piEnumRubriqueGroupe(unsigned& n) {
    CInfoGroupe* pcl = m_pclGroupBy ? m_pclGroupBy->pclGet(static_cast<int>(n)) : nullptr;
    // The cursor moves on even when there is nothing to return. A caller starts at 0 and stops at
    // the first null.
    ++n;
    return pcl;
}

IInfoRubrique* CRequeteSelect::piEnumRubriqueOrderBy(unsigned& n) {
    CInfoTri* pcl = m_pclTri ? m_pclTri->pclGet(static_cast<int>(n)) : nullptr;
    ++n;
    // What comes back is the SELECT item that the key designates, not the key. Null therefore
    // means either the end of the keys or a key whose item is not in the list.
    return pcl ? m_tabSelect.pclGet(pcl->nGetNumColonne()) : nullptr;
}

// ---- Reading in ORDER BY order through a key ----

namespace {

// The source column name of the SELECT item an ORDER BY key designates;
// null when the item is missing.
const wchar_t* pszSourceTri(CTableauSelect& tab, CInfoTri* pclTri) {
    // A key holds the index of a SELECT item, and the name returned is the item's original column
    // name, which is what the keys of a table are compared with.
    CInfoSelect* pcl = pclTri ? tab.pclGet(pclTri->nGetNumColonne()) : nullptr;
    return pcl ? pcl->pszGetNomRubriqueOriginale() : nullptr;
}

}  // namespace

bool CRequeteSelect::bColonneTri() {
    if (!m_pclTri || m_pclTri->nGetNbElement() == 0) return false;
    for (int i = 0; i < m_pclTri->nGetNbElement(); ++i) {
        CInfoSelect* pcl = m_tabSelect.pclGet(m_pclTri->pclGet(i)->nGetNumColonne());
        // One key whose item is missing or of another type is enough to answer false. An empty
        // ORDER BY is false as well.
        if (!pcl || pcl->eGetTypeRubrique() != 0) return false;
    }
    return true;
}

// Null until some other code sets it. As long as it is null, a sort on a full-text item finds no
// key.
bool (*CRequeteSelect::s_pfnCleFullTextTri)(COpExpression*, IDataAccess*, CXYString<wchar_t>*) = nullptr;

bool CRequeteSelect::bGetCleSimplePourTri(IDataAccess* piAcces, CXYString<wchar_t>* psCle) {
    // Works for a sort on exactly one key; longer ones go through bEnumClefCompPourTri.
    if (!m_pclTri || m_pclTri->nGetNbElement() != 1 || !piAcces) return false;
    // A full-text search item: its index orders the rows by relevance.
    CInfoSelect* pclItem = m_tabSelect.pclGet(m_pclTri->pclGet(0)->nGetNumColonne());
    COpExpression* pclItemExpression = pclItem ? pclItem->pclGetExpression() : nullptr;
    if (pclItemExpression && pclItemExpression->eGetOp() == OPRECHERCHETEXTE)
        return s_pfnCleFullTextTri && s_pfnCleFullTextTri(pclItemExpression, piAcces, psCle);
    const wchar_t* pszNom = pszSourceTri(m_tabSelect, m_pclTri->pclGet(0));
    if (!pszNom || !*pszNom) return false;
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    if (!piDesc) return false;
    IItem* piItem = piDesc->piGetItem(pszNom);
    // The item counts as a key when at least one of the bits under 0xF000 is set.
    const bool bCle = piItem && (piItem->dwGetFlags() & 0xF000) != 0;
    // The description is given back before returning, and the item obtained from it is not used
    // after this point.
    piDesc->vRelease();
    // The output string is written on success alone, so the caller's value survives a false
    // answer.
    if (bCle) *psCle = CXYString<wchar_t>(pszNom);
    return bCle;
}

bool CRequeteSelect::__bCleCompOkPourTri(IItem* piCle) {
    const int nTri = m_pclTri ? m_pclTri->nGetNbElement() : 0;
    // The key may have more components than the sort has keys, but not fewer. A key on (A, B, C)
    // can serve ORDER BY A, B, since its first two components are compared, but not ORDER BY B.
    if (!nTri || !piCle || !piCle->bComposee() || piCle->nGetNbComposante() < nTri) return false;
    // Component j carries the column of key j; every direction agrees with
    // its component's (key read forward) or none does (backward).
    int nSens = -1;
    for (int j = 0; j < nTri; ++j) {
        CInfoTri* pclTri = m_pclTri->pclGet(j);
        IItem* piComposante = piCle->piGetComposante(j);
        const wchar_t* pszNom = pszSourceTri(m_tabSelect, pclTri);
        if (!piComposante || !pszNom || !piComposante->pszGetNom() ||
            STR_nCompareW(piComposante->pszGetNom(), pszNom, 3) != 0)
            return false;
        const bool bDesc = (piCle->dwGetFlagsComposante(j) & 0x400) != 0;
        // 0 means that the key's direction agrees with its component's, 1 that it is the reverse.
        // With components A ascending and B descending, ORDER BY A DESC, B gives 1 and 1, so the
        // key fits when read backward. ORDER BY A, B gives 0 and 1 and is refused.
        const int n = bDesc == (pclTri->eGetSensTri() == eTRI_DESCENDANT) ? 0 : 1;
        // The first key fixes the reading direction, and the following ones must give the same
        // value.
        if (nSens < 0) nSens = n;
        if (n != nSens) return false;
    }
    return true;
}

bool CRequeteSelect::bEnumClefCompPourTri(unsigned* pnCurseur, IDataAccess* piAcces, CXYString<wchar_t>* psCle) {
    const int nTri = m_pclTri ? m_pclTri->nGetNbElement() : 0;
    if (!nTri || !piAcces) return false;
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    if (!piDesc) return false;
    bool bTrouve = false;
    // The increment also runs after a match, before the loop tests bTrouve. The cursor is thus
    // left just past the key found, and the next call goes on to the following candidate.
    for (; !bTrouve && static_cast<int>(*pnCurseur) < piDesc->nGetNbCle(); ++*pnCurseur) {
        IItem* piCle = piDesc->piGetCle(static_cast<int>(*pnCurseur));
        if (!__bCleCompOkPourTri(piCle)) continue;
        *psCle = CXYString<wchar_t>(piCle->pszGetNom() ? piCle->pszGetNom() : L"");
        bTrouve = true;
    }
    // Reached with or without a match, so the description is released on both paths. The name was
    // copied into psCle before.
    piDesc->vRelease();
    return bTrouve;
}

bool CRequeteSelect::bGetClePourTriDansFichier(int, IDataAccess* piAcces, CXYString<wchar_t>* psCle) {
    const int nTri = m_pclTri ? m_pclTri->nGetNbElement() : 0;
    if (nTri == 0) return false;
    // A single sort key is looked up as an item of the table, several need a composite key.
    if (nTri == 1) return bGetCleSimplePourTri(piAcces, psCle);
    // The cursor starts at 0 and is not kept, so the answer is the first composite key that fits.
    unsigned n = 0;
    return bEnumClefCompPourTri(&n, piAcces, psCle);
}

bool CRequeteSelect::__xbGetCleTabTri(CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psCle) {
    const int nTri = m_pclTri ? m_pclTri->nGetNbElement() : 0;
    CInfoFrom* pclFrom = m_tabFrom.pclGet(0);
    // Only the first FROM item is considered, and a sub-query has no table name to ask a
    // description for.
    if (!nTri || !pclCorrecteur || !pclFrom || pclFrom->bEstSousRequete()) return false;
    // The checker keeps the description it hands out.
    ITableDesc* piDesc = pclCorrecteur->__xpiGetTableDesc(pclFrom->pszGetNom());
    if (!piDesc) return false;
    if (nTri == 1) {
        const wchar_t* pszNom = pszSourceTri(m_tabSelect, m_pclTri->pclGet(0));
        // A missing or empty source name is not looked up. It leaves a null item and so ends in
        // false.
        IItem* piItem = pszNom && *pszNom ? piDesc->piGetItem(pszNom) : nullptr;
        // A simple key serves either direction.
        if (!piItem || (piItem->dwGetFlags() & 0xF000) == 0) return false;
        *psCle = CXYString<wchar_t>(pszNom);
        return true;
    }
    // Same rule as bEnumClefCompPourTri, without a cursor: the first fitting key in the table's
    // order is taken.
    for (int i = 0; i < piDesc->nGetNbCle(); ++i) {
        IItem* piCle = piDesc->piGetCle(i);
        if (!__bCleCompOkPourTri(piCle)) continue;
        *psCle = CXYString<wchar_t>(piCle->pszGetNom() ? piCle->pszGetNom() : L"");
        return true;
    }
    return false;
}

int CRequeteSelect::xbRecupCleTri(CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psCle) {
    // 0 means there is nothing left to solve: no ORDER BY, or a key was found and its name written
    // to psCle. 1 means that no key gives the order.
    if (!m_pclTri || m_pclTri->nGetNbElement() == 0) return 0;
    // A key orders the rows of one table, so with two or more tables none is looked for.
    if (vnGetNbTable() >= 2) return 1;
    return __xbGetCleTabTri(pclCorrecteur, psCle) ? 0 : 1;
}

void CRequeteSelect::s_LibereTabSortItem(std::vector<_stITEMNAMEORDERED>* ptab) {
    // The names were allocated one by one by xFillTabSortItem, so they must be freed before the
    // entries that point to them are cleared.
    for (_stITEMNAMEORDERED& st : *ptab) XMALLOC_Del_(st.pszNom);
    ptab->clear();
}

void CRequeteSelect::xFillTabSortItem(std::vector<_stITEMNAMEORDERED>* ptab) {
    const int nTri = m_pclTri ? m_pclTri->nGetNbElement() : 0;
    try {
        for (int i = 0; i < nTri; ++i) {
            CInfoTri* pclTri = m_pclTri->pclGet(i);
            CInfoSelect* pcl = m_tabSelect.pclGet(pclTri->nGetNumColonne());
            // A key without an item or a name still gets an entry, with an empty name, so that the
            // list has one entry per sort key.
            const wchar_t* psz = pcl && pcl->pszGetNom() ? pcl->pszGetNom() : L"";
            const size_t n = std::wcslen(psz);
            _stITEMNAMEORDERED st{};
            // The allocation counts the terminator: "NOM" takes 4 characters, and the copy below
            // moves the same n + 1. The memory is later given back by s_LibereTabSortItem.
            st.pszNom = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
            std::wmemcpy(st.pszNom, psz, n + 1);
            st.eOrdre = static_cast<_eHORDER>(pclTri->eGetSensTri() == eTRI_DESCENDANT ? 1011 : 1010);
            ptab->push_back(st);
        }
    } catch (...) {
        // The list is left empty: the view is then made without a sort.
        s_LibereTabSortItem(ptab);
    }
}

// ---- Passes ----

bool CRequeteSelect::_bVerifie(CCorrecteurSql* pclCorrecteur) {
    // The UNION parts first, each as a statement of its own.
    for (CRequeteSelect* pcl : m_tabUnion) {
        // The checker's record of the last column is cleared before each part, so that nothing
        // from the previous part carries over.
        pclCorrecteur->RAZInfoDerniereColonne();
        if (!pcl->bVerification(pclCorrecteur)) return false;
    }
    if (!CCommandeSqlWhere::_bVerifie(pclCorrecteur)) return false;
    // A SELECT without FROM reads the one row of the pseudo-table, except
    // when its text is only rewritten or checked for the editor.
    if (vnGetNbTable() == 0 && m_tabSousRequetesFrom.nGetNbElement() == 0 && tabGetJointures().empty() &&
        !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_REECRITURE) &&
        !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_REFUS_ENUMERATION))
        nAjouteTable(CCommandeSqlWhere::PSZ_TABLE_DUAL, nullptr, nullptr, nullptr);
    // When the server is to execute the statement, the GROUP BY, HAVING and ORDER BY checks below
    // are left out here.
    const bool bServeur = m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim);
    if (!bServeur) {
        // Without GROUP BY the list is empty: aggregates still want every
        // other selected column to be constant.
        CTableauGroupBy clVide;
        if (!(m_pclGroupBy ? *m_pclGroupBy : clVide).bVerifie(pclCorrecteur, this)) return false;
    }
    if (m_pclHaving) {
        if (!bServeur) {
            if (!m_pclHaving->bVerifie(pclCorrecteur, 0)) return false;
            // The USING columns are merged after the tree has been checked and before the HAVING
            // rules are applied, and for this type of checker alone.
            if (pclCorrecteur->nGetTypeCorrecteur() == 1 && !_bFusionneColonnesUsing(pclCorrecteur, m_pclHaving))
                return false;
            if (!m_pclHaving->vbVerifieHaving(pclCorrecteur)) return false;
        }
        // Done whether or not the tree was checked here, so the parameters of sub-queries in
        // HAVING are collected in both cases.
        m_pclHaving->RemplieParamSousRequetes(this);
    }
    if (!bServeur && m_pclTri && !m_pclTri->bVerifie(pclCorrecteur, this)) return false;
    return true;
}

bool CRequeteSelect::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    // A failure of the base does not stop the work. It is remembered and returned at the end,
    // unlike the failures below, which return at once.
    bool b = CCommandeSqlWhere::bRemplaceParamArbre(clValeurs, pclErreurs);
    for (CRequeteSelect* pcl : m_tabUnion)
        if (!pcl->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    if (m_pclHaving) {
        COpExpression* pcl = m_pclHaving;
        // The replacement may put another node in pcl. The local pointer has its own reference, so
        // the tree stays alive until Having has stored the outcome.
        pcl->AddRef();
        const bool bHaving = COpExpression::bRemplaceParametreComplet(&pcl, clValeurs, pclErreurs, 0);
        // Called even after a failed replacement, so that m_pclHaving follows whatever pcl now
        // designates. If the node did not change, Having returns at once. The null position keeps
        // the one already recorded.
        Having(pcl, nullptr);
        if (pcl) pcl->dwRelease();
        if (!bHaving) return false;
    }
    // An absent clause has nothing to replace and is passed over, without being created.
    if (m_pclPartiel && !m_pclPartiel->bRemplaceParametre(clValeurs, pclErreurs)) return false;
    if (m_pclTri && !m_pclTri->bRemplaceParametre(clValeurs)) return false;
    // The SELECT items, then the GROUP BY entries, each from the last.
    for (int i = m_tabSelect.nGetNbElement() - 1; i >= 0; --i)
        if (!m_tabSelect.pclGet(i)->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    if (m_pclGroupBy)
        for (int i = m_pclGroupBy->nGetNbElement() - 1; i >= 0; --i)
            if (!m_pclGroupBy->pclGet(i)->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    return b;
}

int CRequeteSelect::bGetSQL(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) {
    // Unless the caller asks to append, the text starts again from nothing.
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *ps = CXYString<wchar_t>();
    // A clause left without its expression would be written without it.
    if (bClauseSansNoeud()) return 0;
    // Every clause below is written with the append flag. Without it a nested statement, such as a
    // UNION part, would erase what was already written.
    const CGetSqlFlags clAjoute = clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE);
    ps->nConcat(bDistinct() ? L"SELECT DISTINCT " : L"SELECT ");
    // The TOP or BOTTOM form belongs right after SELECT, while the LIMIT forms are written at the
    // very end.
    if (m_pclPartiel) m_pclPartiel->bGetSQL_TopBottom(ps);
    if (!m_tabSelect.bGetSQL(ps, 1, clAjoute)) return 0;
    if (!bGetSQL_FROM(ps, clAjoute) || !bGetSQL_WHERE(ps, clAjoute)) return 0;
    if (m_pclGroupBy && m_pclGroupBy->nGetNbElement() > 0) {
        ps->nConcat(L"\r\nGROUP BY ");
        if (!m_pclGroupBy->bGetSQL(ps, clAjoute)) return 0;
    }
    if (m_pclHaving) {
        ps->nConcat(L"\r\nHAVING ");
        if (!m_pclHaving->vbGetSQL(ps, nullptr, clAjoute)) return 0;
    }
    // The parts come after HAVING and before ORDER BY, so in the text the sort applies to the
    // whole union. A part that cannot be written makes the whole call return 0, with the text so
    // far left in ps.
    for (size_t i = 0; i < m_tabUnion.size(); ++i) {
        ps->nConcat(pszSeparateurUnion(static_cast<int>(i)));
        if (!m_tabUnion[i]->bGetSQL(ps, clAjoute)) return 0;
    }
    if (m_pclTri && m_pclTri->nGetNbElement() > 0) {
        ps->nConcat(L"\r\nORDER BY ");
        if (!m_pclTri->bGetSQL(this, ps, clAjoute)) return 0;
    }
    if (m_pclPartiel && (m_pclPartiel->eGetOption() == eSELECTPARTIEL_LIMIT ||
                         m_pclPartiel->eGetOption() == eSELECTPARTIEL_LIMIT_OFFSET)) {
        ps->nConcat(L"\r\n");
        if (!m_pclPartiel->bGetSQL_Limit(ps, clAjoute)) return 0;
    }
    return 1;
}

// ---- FROM ----

bool CCommandeSqlWhere::bGetSQL_FROM(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) {
    const std::vector<CJointureParser*> vJointures = tabGetJointures();
    // Before the check the FROM sub-queries are not in the FROM list yet:
    // those no join writes are written after the FROM items.
    std::vector<CCommandeSqlRub*> vSousRequetes;
    for (int i = 0; i < m_tabSousRequetesFrom.nGetNbElement(); ++i) {
        CCommandeSqlRub* pcl = m_tabSousRequetesFrom.pclGet(i);
        // The value -2 is how the FROM list answers for a sub-query it does not contain. Any other
        // value means that the loop over the FROM items will write it.
        if (m_tabFrom.nNumRequete(pcl) != -2) continue;
        bool bJointure = false;
        // A join knows a sub-query by its index in m_tabSousRequetesFrom, so i must be that index
        // and not a position in the FROM list.
        for (CJointureParser* pclJ : vJointures) bJointure = bJointure || pclJ->bContientSousRequete(i);
        if (!bJointure) vSousRequetes.push_back(pcl);
    }
    // The pseudo-table that the check adds to a SELECT without FROM is not
    // written: the text stays the one the user wrote.
    const auto bDual = [&](int i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        // The sub-query test comes first, so the name is compared for plain tables alone.
        return !pcl->bEstSousRequete() && std::wcscmp(pcl->pszGetNom(), PSZ_TABLE_DUAL) == 0;
    };
    int nVisibles = 0;
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) nVisibles += bDual(i) ? 0 : 1;
    // No FROM keyword is written when the list holds nothing but the pseudo-table.
    if (vJointures.empty() && nVisibles == 0 && vSousRequetes.empty()) return true;
    ps->nConcat(L"\r\nFROM ");
    const CGetSqlFlags clAjoute = clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE);
    bool bPremier = true;
    // Called just before each element, whichever of the three loops writes it, so that a single
    // flag decides where the commas go.
    const auto virgule = [&]() {
        if (!bPremier) ps->nConcat(L", ");
        bPremier = false;
    };
    // The join trees, then the FROM items no join covers.
    uint64_t nCouvertes = 0;
    for (CJointureParser* pcl : vJointures) {
        virgule();
        if (!pcl->bGetSQL(this, ps, clFlags)) return false;
        // Bit i stands for FROM item i. A join over items 0 and 2 gives binary 101, that is 5, so
        // the next loop writes item 1 and passes over the other two.
        nCouvertes |= pcl->nGetTables();
    }
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) {
        // The mask has 64 bits, and shifting by 64 or more is undefined in C++, hence the test on
        // i before the shift.
        if ((i < 64 && (nCouvertes & (uint64_t{1} << i))) || bDual(i)) continue;
        virgule();
        if (!m_tabFrom.pclGet(i)->bGetSQL(ps, CGetSqlFlags())) return false;
    }
    for (CCommandeSqlRub* pcl : vSousRequetes) {
        virgule();
        ps->nConcat(L"(");
        // The sub-query must append: without the flag its bGetSQL would clear the text of the
        // outer statement.
        if (!pcl->bGetSQL(ps, clAjoute)) return false;
        ps->nConcat(L") ");
        CColonne::AvecSeparateurEspace(pcl->pszGetAliasSousRequete(), ps);
        ps->nConcat(L" ");
    }
    return true;
}

// ---- Copies ----

void CRequeteSelect::xDuplique(CCommandeSql* pclSource, int n) {
    CCommandeSqlWhere::xDuplique(pclSource, n);
    auto* pclSelect = pclComme<CRequeteSelect>(pclSource);
    // From a source that is not a SELECT, only what the base copies is taken.
    if (!pclSelect) return;
    SetDistinct(pclSelect->bDistinct());
    // The mark goes with the copy, so that bGetSQL refuses to write it just as it does for the
    // source.
    if (pclSelect->bClauseSansNoeud()) SetClauseSansNoeud();
    m_dwFlagsExecution = pclSelect->m_dwFlagsExecution;
    if (pclSelect->m_pclPartiel) clGetSelectPartiel().CopieSimple(*pclSelect->m_pclPartiel);
    if (pclSelect->m_pclTri) _clTri().xDuplique(*pclSelect->m_pclTri);
    if (pclSelect->m_pclGroupBy) _clGroupBy().xDuplique(*pclSelect->m_pclGroupBy);
    m_clPositionOrder = pclSelect->m_clPositionOrder;
    m_clPositionGroup = pclSelect->m_clPositionGroup;
    m_clPositionHaving = pclSelect->m_clPositionHaving;
    if (pclSelect->m_pclHaving) {
        COpExpression* pcl = pclSelect->m_pclHaving->Duplique(0, 0);
        // The position was copied just above, and the null argument keeps Having from changing it.
        // Having also links the copied tree to this statement.
        Having(pcl, nullptr);
    }
    m_bUnionAll = pclSelect->m_bUnionAll;
    // Goes together with the parts copied below: piGetReqUnion uses it to split that list in two.
    m_nPartiesDistinctes = pclSelect->m_nPartiesDistinctes;
    for (CRequeteSelect* pclPartie : pclSelect->m_tabUnion) {
        CRequeteSelect* pclCopie = pclPartie->xpclDuplique();  // one reference, kept by the list
        m_tabUnion.push_back(pclCopie);
    }
    SetDataAccessFrom(pclSelect->m_piSourceFrom);
    // The FROM sub-queries: this statement's check lists and runs
    // sub-queries of its own.
    _DupliqueSousRequetesFrom(pclSelect);
    // The SELECT items that hold a value sub-query.
    for (int i = 0; i < m_tabSelect.nGetNbElement(); ++i) m_tabSelect.pclGet(i)->CopiePropreSiSousRequete();
    // The aggregates over a sub-query in those items (SUM((SELECT ...))):
    // each gets a column of its own over the item's copy of its argument,
    // whose sub-queries are the duplicate's (a correlated one reads the
    // duplicate's rows; the shared column would read those of the statement
    // duplicated, which does not run). It takes the shared column's place.
    if (CInfoSelect::ms_pfnColonnesPropres) {
        // The pairs of shared and own columns are gathered from all the items first, then applied
        // to m_tabAgregats in one pass.
        std::vector<std::pair<CColonneAgregat*, CColonneAgregat*>> tabPropres;
        for (int i = 0; i < m_tabSelect.nGetNbElement(); ++i)
            if (COpExpression* pcl = m_tabSelect.pclGet(i)->pclGetExpression())
                CInfoSelect::ms_pfnColonnesPropres(pcl, tabPropres);
        for (const auto& [pclPartagee, pclPropre] : tabPropres)
            for (CColonneAgregat*& pcl : m_tabAgregats)
                if (pcl == pclPartagee) {
                    // The new column is held before the shared one is released. pcl is a reference
                    // to the slot in m_tabAgregats, so the assignment below changes the list
                    // itself.
                    pclPropre->AddRef();
                    pcl->dwRelease();
                    pcl = pclPropre;
                }
    }
}

void CCommandeSqlRub::_DupliqueSousRequetesFrom(CCommandeSqlRub* pclSource) {
    for (CCommandeSqlRub* pclSous : pclSource->m_tabSousRequetesFrom.m_v) {
        auto* pclSousSelect = pclComme<CRequeteSelect>(pclSous);
        // A FROM sub-query that is not a SELECT is not duplicated, and the items pointing to it
        // are left as they are.
        if (!pclSousSelect) continue;
        CRequeteSelect* pclCopie = pclSousSelect->xpclDuplique();
        // The copy is given the table manager of the sub-query it comes from.
        pclCopie->vSetTableManager(pclSous->vpiGetTableManager());
        SousRequeteFrom(pclCopie, pclSous->pszGetAliasSousRequete());
        // xpclDuplique returned the copy with one reference. It is given back here, now that
        // SousRequeteFrom has registered the copy in this statement.
        pclCopie->dwRelease();
        // The FROM items copied earlier can still point to the source's sub-query. Those are found
        // by address and turned to the copy. Without this, the duplicate would read through the
        // other statement's sub-query.
        for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i)
            if (m_tabFrom.pclGet(i)->pclGetSousRequete() == pclSous) m_tabFrom.pclGet(i)->SetSousRequete(pclCopie);
    }
}

void CRequeteSelect::vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    // The base is copied first and outside the try block, so an exception raised there reaches the
    // caller, unlike those raised below.
    CCommandeSqlWhere::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pclSelect = pclComme<CRequeteSelect>(pclSource);
    if (!pclSelect) return;
    try {
        SetDistinct(pclSelect->bDistinct());
        if (pclSelect->bClauseSansNoeud()) SetClauseSansNoeud();
        m_sNomRequete = pclSelect->m_sNomRequete;
        m_sNomUnion = pclSelect->m_sNomUnion;
        m_bUnionAll = pclSelect->m_bUnionAll;
        m_nPartiesDistinctes = pclSelect->m_nPartiesDistinctes;
    m_nPartiesDistinctes = pclSelect->m_nPartiesDistinctes;
        for (CRequeteSelect* pclPartie : pclSelect->m_tabUnion) {
            void* p = nullptr;
            CRequeteSelect* pclCopie = nullptr;
            // The table gives the copy already made of an object, if there is one. A part that was
            // copied earlier in the same operation is reused instead of being copied twice.
            if (pclTable && pclTable->bGetElement(pclPartie, &p, nullptr)) {
                pclCopie = static_cast<CRequeteSelect*>(p);
            } else {
                pclCopie = pclComme<CRequeteSelect>(
                    pclPartie->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions));
            }
            // A copy that is null or not a SELECT is left out of the list, and the loop goes on
            // with the next part.
            if (!pclCopie) continue;
            // The list needs its own reference, whether the copy is new or came from the table.
            pclCopie->AddRef();
            m_tabUnion.push_back(pclCopie);
        }
        m_dwFlagsExecution = pclSelect->m_dwFlagsExecution;
        m_clPositionOrder = pclSelect->m_clPositionOrder;
        m_clPositionGroup = pclSelect->m_clPositionGroup;
        m_clPositionHaving = pclSelect->m_clPositionHaving;
        // As in xDuplique, the optional clauses are created here only if the source has them, so a
        // null pointer keeps meaning "no clause".
        if (pclSelect->m_pclPartiel) clGetSelectPartiel().CopieSimple(*pclSelect->m_pclPartiel);
        if (pclSelect->m_pclTri) _clTri().vxCopyContext(pclContexte, *pclSelect->m_pclTri, pclTable, piInfo, nOptions);
        if (pclSelect->m_pclGroupBy)
            _clGroupBy().vxCopyContext(pclContexte, *pclSelect->m_pclGroupBy, pclTable, piInfo, nOptions);
        if (COpExpression* pcl = pclSelect->m_pclHaving) {
            void* p = nullptr;
            // The same lookup as for the parts: a HAVING tree already copied is shared, otherwise
            // it is copied now.
            COpExpression* pclCopie = pclTable && pclTable->bGetElement(pcl, &p, nullptr)
                                          ? static_cast<COpExpression*>(p)
                                          : pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
            if (pclCopie) {
                // The copy keeps its own statement link.
                if (m_pclHaving) m_pclHaving->dwRelease();
                // Stored directly and not through Having, which would call SetRequete and link the
                // tree to this statement.
                m_pclHaving = pclCopie;
                pclCopie->AddRef();
            }
        }
    } catch (...) {
        // What could not be copied stays empty.
    }
}
