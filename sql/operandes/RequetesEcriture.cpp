// INSERT, UPDATE and DELETE: building, checks, parameters, text and copies
// (the execution is the write area's, sql/ecriture).
#include "sql/requetes/RequetesEcriture.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/TableauAffectation.h"
#include "sql/operandes/TableauInsertion.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {
// Builds, checks, prints and copies the statements that write records, leaving the shared clauses
// to the base commands. An INSERT keeps its values as one flat list, cut into rows over
// m_tabSelect, which serves as its column list; an UPDATE keeps SET entries; a DELETE adds no
// table of its own. The check pairs values with columns after the base check, and parameter
// replacement may then drop entries or columns. Copies go two ways: xpclGetDuplicate hands the
// same expression nodes to a new statement, while vxCopyContext copies the nodes through a table
// of what is already copied.
bool bEstVue(const CCommandeSqlRub* pcl) { return pcl && (pcl->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) != 0; }
}  // namespace

// ---- INSERT ----

CRequeteInsert::CRequeteInsert(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)
    : CCommandeSqlRub(eREQUETE_INSERT, bLitU, cl, eV, bPhys, bExec), m_pclValeurs(new CTableauInsertion()) {}

CRequeteInsert::CRequeteInsert() : m_pclValeurs(new CTableauInsertion()) {}

// The statement lets go of its sub-query nodes' list before the values
// that hold them go.
CRequeteInsert::~CRequeteInsert() {
    m_bPrepare = false;
    // A base destructor runs only after this body, too late for nodes the values hold, so
    // termination is done here unless the flag says it has already happened.
    if (!(m_nFlags & FLAG_TERMINAISON)) CCommandeSqlRub::vTerm(0);
    delete m_pclValeurs;
}

void CRequeteInsert::xAjouteInsertion(COpExpression* pclExpression, const CInfoToken& clPosition) {
    m_pclValeurs->xAjouteInsertion(pclExpression, clPosition);
}

void CRequeteInsert::xNouvelleListeInsertion() { m_pclValeurs->xNouvelleListeInsertion(); }

void CRequeteInsert::SetPositionValeurs(const CInfoToken& cl) { m_pclValeurs->SetPosition(cl); }

IInsert* CRequeteInsert::piGetInsert() { return m_pclValeurs; }

// Tells the source query from a view by position alone: {query} and {view, query} give the query,
// {view} gives null. Null means the rows come from VALUES. The order {query, view} would also give
// null, which is why vbReplaceView moves the view to the front.
CCommandeSqlRub* CRequeteInsert::pclGetSource() const {
    const int n = m_tabSousRequetesFrom.nGetNbElement();
    CCommandeSqlRub* pclPremiere = m_tabSousRequetesFrom.pclGet(0);
    if (n == 1) return bEstVue(pclPremiere) ? nullptr : pclPremiere;
    if (n == 2 && bEstVue(pclPremiere)) return m_tabSousRequetesFrom.pclGet(1);
    return nullptr;
}

bool CRequeteInsert::vbReplaceView(ITableManager* piGestionnaire, CMapVue* pclMap, CXError* pclErreur) {
    if (!CCommandeSqlRub::vbReplaceView(piGestionnaire, pclMap, pclErreur)) return false;
    // The source query and the view are the only FROM sub-queries of an
    // INSERT; no join numbers them.
    std::vector<CCommandeSqlRub*>& tab = m_tabSousRequetesFrom.m_v;
    auto it = std::find_if(tab.begin(), tab.end(), bEstVue);
    // Brings the view to index 0 and shifts those before it by one, keeping their order: {source,
    // view} becomes {view, source}. Both pclGetSource and vAjouteSousRequeteFrom look for the view
    // at index 0.
    if (it != tab.end() && it != tab.begin()) std::rotate(tab.begin(), it, it + 1);
    return true;
}

void CRequeteInsert::vAjouteSousRequeteFrom() {
    if (m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) return;
    // Only a view is entered in m_tabFrom, under its alias; a source query standing first is left
    // out. bEstVue accepts null, so an INSERT without a FROM sub-query stops at the first test.
    CCommandeSqlRub* pcl = m_tabSousRequetesFrom.pclGet(0);
    if (bEstVue(pcl) && m_tabFrom.nNumRequete(pcl) == -2) m_tabFrom.AjouteTable(pcl, pcl->pszGetAliasSousRequete());
}

bool CRequeteInsert::_bVerifie(CCorrecteurSql* pclCorrecteur) {
    // Without a column list the target's columns are the INSERT columns,
    // in the table's order (the rows are spread over them).
    CInfoFrom* pclCible = m_tabFrom.pclGet(0);
    // The description is opened last, once the list is known to be empty and the target to be a
    // real table. From then on the block must reach FinDescriptionTable, so the loop skips columns
    // with continue and does not return.
    if (m_tabSelect.nGetNbElement() == 0 && pclCible && !pclCible->bEstSousRequete() &&
        pclCorrecteur->bGetDescriptionTable(pclCible->pszGetNom(), this)) {
        const int n = pclCorrecteur->nGetNbColonne();
        CInfoToken clPosition = m_clPositionCible;
        for (int i = 0; i < n; ++i) {
            // Composite keys and invisible columns take no value. A table with A, B and a
            // composite key over them gets two INSERT columns, so VALUES (1, 2) fills a row.
            if (pclCorrecteur->bEstCleComposee(i) || !pclCorrecteur->bEstVisible(i)) continue;
            wchar_t szNom[260] = {0};
            pclCorrecteur->GetNomColonne(i, szNom);
            if (!*szNom) continue;
            AjouteColonneSelect(new CColonne(szNom), nullptr, &clPosition, nullptr, 0);
        }
        pclCorrecteur->FinDescriptionTable();
    }
    // Runs after the implicit columns are added, so that they are in the list the base check sees,
    // and before the values, which are paired with that list below.
    if (!CCommandeSqlRub::_bVerifie(pclCorrecteur)) return false;

    CTableauInsertion& clValeurs = *m_pclValeurs;
    CCommandeSqlRub* pclSource = pclGetSource();
    // The test for an empty value list keeps a second check of the same statement from appending
    // the source's row again.
    if (pclSource && clValeurs.nGetNbElement() == 0) {
        // INSERT ... SELECT: one row of the source's items, read by name
        // from the source's rows.
        unsigned n = 0;
        while (IInfoRubrique* pi = pclSource->piEnumRubriqueSelect(n, 0)) {
            auto* pclItem = dynamic_cast<CInfoSelect*>(pi);
            if (!pclItem) continue;
            auto* pclOp = new COpColonne(new CColonne(pclItem->pszGetNom()), pclSource);
            // This reference keeps the node alive across xAjouteInsertion, whichever way it ends.
            // It is given back on both paths, so the node lives on only through the reference the
            // value list holds.
            pclOp->AddRef();
            try {
                clValeurs.xAjouteInsertion(pclOp, clValeurs.clGetPosition());
            } catch (...) {
                pclOp->dwRelease();
                throw;
            }
            pclOp->dwRelease();
        }
        clValeurs.xNouvelleListeInsertion();
    }
    const int nColonnes = m_tabSelect.nGetNbElement();
    // Also protects the loop below, where i % nColonnes would divide by zero.
    if (nColonnes == 0) {
        // No column to spread the values over.
        pclCorrecteur->pclGetErreur()->bLeveErreur(28, clValeurs.clGetPosition().stGetPosition());
        return false;
    }
    for (int i = 0; i < clValeurs.nGetNbElement(); ++i) {
        // Values lie row after row in one list, so the remainder gives the column: with 3 columns,
        // value 4 (the fifth) belongs to column 1 of the second row. Each value receives its own
        // copy of the column, or null when the item is not a plain column.
        CInfoSelect* pclItem = m_tabSelect.pclGet(i % nColonnes);
        const CColonne* pclColonne = pclItem ? pclItem->pclGetColonne() : nullptr;
        clValeurs[i]->SetColonne(pclColonne ? new CColonne(*pclColonne) : nullptr);
    }
    // The base check has just used the same corrector; its last-column information is cleared
    // before the values are checked. The columns must already be set on the values at this point.
    pclCorrecteur->RAZInfoDerniereColonne();
    if (!clValeurs.bVerifie(pclCorrecteur, this)) return false;
    // Writing through a view is checked with the view.
    return true;
}

bool CRequeteInsert::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    if (!m_pclValeurs->bRemplaceParamArbre(&m_tabSelect, clValeurs, pclErreurs)) return false;
    // With a source query the columns answer to its items, so the list is trimmed only when there
    // is no FROM sub-query.
    if (m_tabSousRequetesFrom.nGetNbElement() == 0) {
        // A column whose every value lost its parameter goes, unless it is
        // the last one.
        for (int c = m_tabSelect.nGetNbElement() - 1; c >= 0 && m_tabSelect.nGetNbElement() > 1; --c) {
            // Going from the last column down keeps the indexes still to visit valid after a
            // removal. With 3 columns that all lost their values, columns 2 and 1 go and column 0
            // stays.
            if (!m_pclValeurs->bPasDeValeurPourLaColonne(c)) continue;
            // The values go with their column, so that the row length and the column list stay in
            // step. A column beyond the row length has no value to remove.
            if (c < m_pclValeurs->nGetLongueurLigne()) m_pclValeurs->SupprimeValeurPourLaColonne(c);
            m_tabSelect.Supprime(c);
        }
    }
    return CCommandeSqlRub::bRemplaceParamArbre(clValeurs, pclErreurs);
}

int CRequeteInsert::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    // Without FLAG_AJOUTE the text starts afresh; with it, the statement is added to what the
    // caller has already written.
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = CXYString<wchar_t>();
    psSQL->nConcat(L"INSERT INTO ");
    if (!m_tabFrom.bGetSQL(psSQL, CGetSqlFlags(0))) return false;
    const int nLongueur = psSQL->nGetLength();
    // The table list may or may not end with a space; one is added only where it is missing.
    if (nLongueur == 0 || psSQL->pszGet()[nLongueur - 1] != L' ') psSQL->nConcat(L" ");
    if (m_tabSelect.nGetNbElement() > 0) {
        psSQL->nConcat(L"( ");
        for (int i = 0; i < m_tabSelect.nGetNbElement(); ++i) {
            if (i) psSQL->nConcat(L", ");
            const CColonne* pcl = m_tabSelect.pclGet(i)->pclGetColonne();
            if (pcl)
                pcl->GetNomColonneAvecCrochet(psSQL);
            else
                psSQL->nConcat(m_tabSelect.pclGet(i)->pszGetNom());
        }
        psSQL->nConcat(L") ");
    }
    // The source is tested before the values because, after _bVerifie, an INSERT ... SELECT also
    // holds a row of values made from the source's items, which must not be printed as VALUES.
    // FLAG_AJOUTE is added so that the source's text follows the INSERT INTO part instead of
    // replacing it.
    if (CCommandeSqlRub* pclSource = pclGetSource())
        return pclSource->bGetSQL(psSQL, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE));
    psSQL->nConcat(L"VALUES (");
    if (!m_pclValeurs->bGetSQL(psSQL)) return false;
    psSQL->nConcat(L") ");
    return true;
}

CRequeteInsert* CRequeteInsert::xpclGetDuplicate() {
    // The constructor wants the optimizer version as a plain number, while m_nFlags keeps it from
    // bit 5 up: a version 2 is stored as 64 and shifted back to 2.
    auto* pcl = new CRequeteInsert(vbIsTousLiterauxUnicode(), m_clCompat,
                                   static_cast<eOptimizerVersion>((m_nFlags & MASQUE_OPTIMIZER) >> 5),
                                   vbUseTablePhysicalName(), bModeExecution());
    // On failure the catch block releases this reference; on success it goes out with the returned
    // statement, for the caller to release.
    pcl->AddRef();
    try {
        pcl->xDuplique(this, 0);
        // Its FROM sub-queries (a write through a sub-query or a view) are its own.
        pcl->_DupliqueSousRequetesFrom(this);
        pcl->m_clPositionCible = m_clPositionCible;
        CTableauInsertion& clCopie = *pcl->m_pclValeurs;
        clCopie.SetPosition(m_pclValeurs->clGetPosition());
        const int nLongueur = m_pclValeurs->nGetLongueurLigne();
        for (int i = 0; i < m_pclValeurs->nGetNbElement(); ++i) {
            CInfoInsertion* pclSource = (*m_pclValeurs)[i];
            // The entry is new but the expression node is the source's own, not a copy.
            auto* pclValeur = new CInfoInsertion(pclSource->pclGetExpression(), &pclSource->clGetPosition());
            // The column is taken from the copy's SELECT list, so xDuplique must have filled it
            // first. A row length of 0 means that no row was closed: no column is looked up and no
            // row is closed in the copy.
            CInfoSelect* pclItem = nLongueur > 0 ? pcl->m_tabSelect.pclGet(i % nLongueur) : nullptr;
            if (pclSource->pclGetColonne() && pclItem && pclItem->pclGetColonne())
                pclValeur->SetColonne(new CColonne(*pclItem->pclGetColonne()));
            clCopie.xAjouteInsertion(pclValeur);
            // Closes the copy's rows where the source's end: with a length of 3, after values 2
            // and 5.
            if (nLongueur > 0 && (i + 1) % nLongueur == 0) clCopie.xNouvelleListeInsertion();
        }
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

void CRequeteInsert::vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    // Here this is the copy and pclSource the original. If the original is not an INSERT, only the
    // base part is copied.
    CCommandeSqlRub::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pclInsert = dynamic_cast<CRequeteInsert*>(pclSource);
    if (!pclInsert) return;
    m_clPositionCible = pclInsert->m_clPositionCible;
    // The rows are copied too: a copy without them would insert nothing.
    CTableauInsertion& clSource = *pclInsert->m_pclValeurs;
    m_pclValeurs->SetPosition(clSource.clGetPosition());
    const int nLongueur = clSource.nGetLongueurLigne();
    for (int i = 0; i < clSource.nGetNbElement(); ++i) {
        CInfoInsertion* pcl = clSource[i]->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        // A null copy is raised as an allocation failure, since skipping one value would shift all
        // later ones to the wrong column.
        if (!pcl) throw std::bad_alloc();
        m_pclValeurs->xAjouteInsertion(pcl);
        if (nLongueur > 0 && (i + 1) % nLongueur == 0) m_pclValeurs->xNouvelleListeInsertion();
    }
}

CCommandeSql* CRequeteInsert::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclCopieContexteRequete<CRequeteInsert>(pclContexte, this, pclTable, piInfo, nOptions);
}

// ---- UPDATE ----

CRequeteUpdate::CRequeteUpdate(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)
    : CCommandeSqlWhere(eREQUETE_UPDATE, bLitU, cl, eV, bPhys, bExec), m_pclAffectations(new CTableauAffectation()) {}

CRequeteUpdate::CRequeteUpdate() : m_pclAffectations(new CTableauAffectation()) {}

// As INSERT's: the nodes' list goes before the SET values that hold them.
CRequeteUpdate::~CRequeteUpdate() {
    m_bPrepare = false;
    if (!(m_nFlags & FLAG_TERMINAISON)) CCommandeSqlWhere::vTerm(0);
    delete m_pclAffectations;
}

void CRequeteUpdate::xAjouteAffectation(CColonne* pclColonne, COpExpression* pclExpression, CInfoToken* pclPosition) {
    m_pclAffectations->xAjouteAffectation(pclColonne, pclExpression, pclPosition);
}

IUpdate* CRequeteUpdate::piGetUpdate() { return m_pclAffectations; }

bool CRequeteUpdate::_bVerifie(CCorrecteurSql* pclCorrecteur) {
    // The WHERE side is checked first; if it fails, the SET entries are not examined.
    if (!CCommandeSqlWhere::_bVerifie(pclCorrecteur)) return false;
    pclCorrecteur->RAZInfoDerniereColonne();
    return m_pclAffectations->bVerifie(pclCorrecteur, this);
}

bool CRequeteUpdate::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    // A failure of the WHERE clause stays in the error manager; the SET
    // entries are still examined.
    const bool bBase = CCommandeSqlWhere::bRemplaceParamArbre(clValeurs, pclErreurs);
    CTableauAffectation& cl = *m_pclAffectations;
    // A statement that had no SET entry to begin with returns the base result; error 89 is kept
    // for one that lost all its entries here.
    if (cl.nGetNbElement() == 0) return bBase;
    for (int i = cl.nGetNbElement() - 1; i >= 0; --i) {
        CInfoAffectation* pcl = cl[i];
        // An entry that already had no expression is kept; only one whose expression disappears in
        // the replacement is removed.
        if (!pcl->pclGetExpression()) continue;
        // Takes the address of the entry's pointer, so the replacement can put another expression
        // there or leave null, which the next line tests. The loop runs backwards so that a
        // removal does not move the entries still to visit.
        COpExpression::bRemplaceParametreComplet(pcl->ppclGetChampExpression(), clValeurs, pclErreurs, 0);
        if (!pcl->pclGetExpression()) cl.SupprimeAffectation(i);
    }
    if (cl.nGetNbElement() == 0) {
        // The reported area is the statement's, cut on the right at the start of the WHERE clause
        // when there is one, so that it covers the part holding the SET list.
        tagRECT st = m_clPosition.stGetPosition();
        if (nGetWhereClauseStart() > 1) st.right = nGetWhereClauseStart();
        pclErreurs->bLeveErreur(89, st);
        return false;
    }
    return bBase;
}

int CRequeteUpdate::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = CXYString<wchar_t>();
    psSQL->nConcat(L"UPDATE ");
    if (!m_tabFrom.bGetSQL(psSQL, clFlags)) return false;
    psSQL->nConcat(L"\r\n");
    if (!m_pclAffectations->bGetSQL(psSQL)) return false;
    return bGetSQL_WHERE(psSQL, clFlags);
}

namespace {
// A SET entry of the source statement rebuilt for the copy: the copy's own
// column where the source's stands in its SELECT list.
CColonne* pclColonneCopie(CCommandeSqlRub* pclSource, CCommandeSqlRub* pclCopie, const CColonne* pclColonne) {
    // Finds the column by its place in the source's SELECT list: a column at index 2 there is
    // copied from item 2 of the copy, whose list must therefore be filled already. Without a match
    // the source's column is copied, and null stays null. The caller gets a new object each time.
    const int n = pclColonne ? pclSource->vnGetNumColonneSELECT(pclColonne) : -1;
    CInfoSelect* pclItem = n >= 0 ? pclCopie->pclGetInfoSelect(n) : nullptr;
    if (pclItem && pclItem->pclGetColonne()) return new CColonne(*pclItem->pclGetColonne());
    return pclColonne ? new CColonne(*pclColonne) : nullptr;
}
}  // namespace

CRequeteUpdate* CRequeteUpdate::xpclGetDuplicate() {
    auto* pcl = new CRequeteUpdate(vbIsTousLiterauxUnicode(), m_clCompat,
                                   static_cast<eOptimizerVersion>((m_nFlags & MASQUE_OPTIMIZER) >> 5),
                                   vbUseTablePhysicalName(), bModeExecution());
    pcl->AddRef();
    try {
        // Must come before the SET entries, since pclColonneCopie reads the copy's SELECT list.
        pcl->xDuplique(this, 0);
        // Its FROM sub-queries (a write through a sub-query or a view) are its own.
        pcl->_DupliqueSousRequetesFrom(this);
        CTableauAffectation& cl = *m_pclAffectations;
        for (int i = 0; i < cl.nGetNbElement(); ++i) {
            CInfoToken clPosition = cl[i]->clGetPosition();
            pcl->xAjouteAffectation(pclColonneCopie(this, pcl, cl[i]->pclGetColonne()), cl[i]->pclGetExpression(),
                                    &clPosition);
        }
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

void CRequeteUpdate::vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    CHashTableBounce clTableLocale;
    // A caller that passes no table gets one that lasts for this call, so the base copy and the
    // SET entries below still share what has been copied.
    if (!pclTable) pclTable = &clTableLocale;
    // The pair is recorded before anything is copied, so that a lookup of the source statement
    // during the copy finds this one. An entry the caller already made is left alone.
    if (!pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    CCommandeSqlWhere::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pclUpdate = dynamic_cast<CRequeteUpdate*>(pclSource);
    if (!pclUpdate) return;
    // The SET entries are rebuilt over copies of their values: a copy
    // without them would rewrite each record unchanged.
    CTableauAffectation& cl = *pclUpdate->m_pclAffectations;
    for (int i = 0; i < cl.nGetNbElement(); ++i) {
        COpExpression* pclExp = cl[i]->pclGetExpression();
        void* p = nullptr;
        COpExpression* pclCopie = nullptr;
        // An expression already in the table is reused instead of being copied a second time, so
        // places that shared a node in the source share its copy too.
        if (pclExp)
            pclCopie = pclTable->bGetElement(pclExp, &p, nullptr)
                           ? static_cast<COpExpression*>(p)
                           : pclExp->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        // An entry without an expression is carried over as null; only a real expression that
        // yields no copy is a failure.
        if (pclExp && !pclCopie) throw std::bad_alloc();
        CInfoToken clPosition = cl[i]->clGetPosition();
        xAjouteAffectation(pclColonneCopie(pclUpdate, this, cl[i]->pclGetColonne()), pclCopie, &clPosition);
    }
}

CCommandeSql* CRequeteUpdate::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclCopieContexteRequete<CRequeteUpdate>(pclContexte, this, pclTable, piInfo, nOptions);
}

// ---- DELETE ----

int CRequeteDelete::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = CXYString<wchar_t>();
    psSQL->nConcat(L"DELETE ");
    // The whole clause comes from bGetSQL_FROM, where UPDATE writes its table list directly
    // through m_tabFrom.
    if (!bGetSQL_FROM(psSQL, clFlags)) return false;
    return bGetSQL_WHERE(psSQL, clFlags);
}

CRequeteDelete* CRequeteDelete::xpclGetDuplicate() {
    auto* pcl = new CRequeteDelete(vbIsTousLiterauxUnicode(), m_clCompat,
                                   static_cast<eOptimizerVersion>((m_nFlags & MASQUE_OPTIMIZER) >> 5),
                                   vbUseTablePhysicalName(), bModeExecution());
    pcl->AddRef();
    try {
        // With no values or SET entries to rebuild, the base duplication and the FROM sub-queries
        // make up the whole copy.
        pcl->xDuplique(this, 0);
        // Its FROM sub-queries (a write through a sub-query or a view) are its own.
        pcl->_DupliqueSousRequetesFrom(this);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}
