// The optimizer tree's nodes and their three passes: the engine's join and
// union accesses, the record filters of the tables and the join filters,
// and the reset entries of correlated tables.
#include "sql/planner/OptimizerTree.h"

#include <algorithm>
#include <cwchar>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "base/containers/Tableau.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/filter/Filter.h"
#include "sql/filter/PreFilter.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/TableauTri.h"
#include "sql/planner/JoinInfo.h"
#include "sql/planner/Restriction.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/TableHints.h"

namespace {

// Turns a tree of selection, join and union nodes into engine accesses and filters.
// BuildNexquilTree creates the join and union accesses from the bottom up; BuildFilter comes after
// it, because conditions handed down by a join are bound through that join's access;
// vAddResetFilter comes last, because it reads the condition BuildFilter kept on each selection.
// Projections must be set before the first pass, as the new accesses are described from them. A
// node holds one reference on its access and destroys its children.
constexpr auto ORDRE_CROISSANT = static_cast<_eHORDER>(1010);

bool bVide(const CTString* ps) { return !ps || !ps->pszGet() || !*ps->pszGet(); }

// Zero is included in everything, so a condition that names no table counts as one of the table's
// own.
bool bInclus(uint64_t a, uint64_t b) { return (a & ~b) == 0; }

// The lowest set bit, -1 for none.
int nPremierBit(uint64_t n) {
    for (int i = 0; i < 64; ++i)
        if (n & (uint64_t{1} << i)) return i;
    return -1;
}

// The key of the table read through piAcces that gives the statement's
// ORDER BY order: the simple key of its one ORDER BY column, or the first
// composite key over its ORDER BY columns; false without one.
bool bCleTriDansFichier(CRequeteSelect* pclSelect, IDataAccess* piAcces, CTString& sCle) {
    const CTableauTri* pclTri = pclSelect->pclGetTableauTri();
    if (!pclTri || pclTri->nGetNbElement() == 0 || !pclSelect->bColonneTri()) return false;
    CXYString<wchar_t> s;
    bool b = false;
    if (pclTri->nGetNbElement() == 1) {
        b = pclSelect->bGetCleSimplePourTri(piAcces, &s);
    } else {
        unsigned n = 0;
        b = pclSelect->bEnumClefCompPourTri(&n, piAcces, &s);
    }
    if (b) sCle.Set(s);
    return b && !bVide(&sCle);
}

// Whether column access d reads a table outside T (an access bound to no
// table is inside every node).
bool bColonneHors(CCommandeSqlWhere* pclRequete, int d, uint64_t T) {
    // An access number without a table, or with a table beyond bit 63, is not reported as outside.
    const int t = pclRequete->vnNumTableAccesNQ(d);
    return t >= 0 && t < 64 && !(T & (uint64_t{1} << t));
}

}  // namespace

// ---- Base ----

COptimizerTree::~COptimizerTree() {
    if (m_piAcces) m_piAcces->dwRelease();
}

// The new access is referenced before the old one is released, so setting the same access again
// cannot destroy it in between.
void COptimizerTree::SetDataAccess(IDataAccess* pi) {
    if (pi) pi->AddRef();
    if (m_piAcces) m_piAcces->dwRelease();
    m_piAcces = pi;
}

// Conditions must be added before this call, since the columns they read are put into the
// projection here. Bits are only added to m_clProjection, never removed.
void COptimizerTree::SetProjection(CCommandeSqlWhere* pclRequete, uint64_t T, const CDynamicBitSet& clNeeded) {
    m_qwTables = T;
    for (int d = clNeeded.IteratorBegin(); d >= 0; d = clNeeded.IteratorNext(d)) {
        const int t = pclRequete->vnNumTableAccesNQ(d);
        // -2: an access bound to no table.
        if (t < 0 || t >= 64 || !(T & (uint64_t{1} << t))) continue;
        m_clProjection.SetBit(static_cast<uint32_t>(d));
    }
    // The columns the node's conditions read, but for those of tables
    // outside it: a condition an outer join above hands down (the second
    // half of a full join over another outer join) reads them from the
    // row of that join, not through this node.
    for (const CInfoRestriction& c : m_tabConditions) {
        COpExpression* e = c.pclRestriction->pclGetExpression();
        if (!e) continue;
        const CDynamicBitSet& clColonnes = e->clGetColonnes();
        for (int d = clColonnes.IteratorBegin(); d >= 0; d = clColonnes.IteratorNext(d))
            if (!bColonneHors(pclRequete, d, T)) m_clProjection.SetBit(static_cast<uint32_t>(d));
    }
}

// ---- Selection ----

COptimizerSelection::COptimizerSelection(CRegionAllocator* pclRegion, IDataAccess* piAcces, int bSepare)
    : m_pclRegion(pclRegion), m_bSepare(bSepare) {
    SetDataAccess(piAcces);
}

COptimizerSelection::~COptimizerSelection() {
    if (m_pclCondition) m_pclCondition->dwRelease();
}

// Conditions given as plain restrictions get this node as their owner. The other overload keeps
// the owner each entry carries, which is how a condition handed down still leads to the join whose
// access binds it.
void COptimizerSelection::AddCondition(const std::vector<CRestriction*>& tab) {
    for (CRestriction* r : tab) m_tabConditions.push_back({r, this});
}

void COptimizerSelection::AddCondition(const std::vector<CInfoRestriction>& tab) {
    m_tabConditions.insert(m_tabConditions.end(), tab.begin(), tab.end());
}

void COptimizerSelection::BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle,
                                      int* pbCleNonGardee, double dTotalLignes, int bDuplique) {
    _SetFilter(pclRequete, piManager, m_piAcces, psCle, pbCleNonGardee, dTotalLignes, bDuplique);
}

namespace {

// A condition over e (a copy of it when bCopie), one reference for the caller.
CCondition* pclNouvelleCondition(COpExpression* e, int bCopie, int bJointure) {
    COpExpression* pclCopie = bCopie ? e->Duplique(0, 1) : nullptr;
    // The condition takes its own reference on the expression.
    auto* pcl = new CCondition(pclCopie ? pclCopie : e, bJointure);
    pcl->AddRef();
    if (pclCopie) {
        pclCopie->AddRef();
        pclCopie->dwRelease();
    }
    return pcl;
}

// pcl bound by fnLie, then merged into cible, or cible when it is the first;
// the reference on pcl passes to cible or goes.
template <typename F>
void AjouteCondition(CCondition*& cible, CCondition* pcl, F fnLie) {
    try {
        fnLie(pcl);
        if (cible) cible->Fusionne(pcl);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    if (cible) pcl->dwRelease();
    else cible = pcl;
}

}  // namespace

// Returns one condition holding all expressions of the list, with one reference for the caller, or
// null for an empty list. bCopie makes it work on duplicates of the expressions.
CCondition* xpclConditionTable(const std::vector<COpExpression*>& tab, IDataAccess* piAcces, int bLie, int bCopie,
                               bool bRelie) {
    CCondition* A = nullptr;
    try {
        for (COpExpression* e : tab) {
            AjouteCondition(A, pclNouvelleCondition(e, bCopie, 0),
                            [&](CCondition* pcl) { pcl->xSetDataAccess(piAcces, bLie, 0); });
        }
        // A merge copies the other expression without binding its columns:
        // the merged conditions are bound again as a whole.
        if (A && bRelie) A->xSetDataAccess(piAcces, 1, 0);
    } catch (...) {
        if (A) A->dwRelease();
        throw;
    }
    return A;
}

// Sorts the node's conditions in two: A gets those readable from this table alone, B those that
// also name other tables. For table 2, a condition on {2} goes to A and one on {1,2} to B. Each
// output is null or carries one reference, and pbPreFiltre becomes true only when A was taken over
// with its pre-filter.
void COptimizerSelection::__BuildCondition(CCondition*& A, CCondition*& B, IDataAccess* piAcces, int bLie,
                                           int bDuplique, bool* pbPreFiltre) {
    A = B = nullptr;
    *pbPreFiltre = false;
    IDataAccess* piLienB = nullptr;
    // The merged join conditions are bound again as a whole through one
    // access: the join that reads every table they name (an outer join
    // above may have handed one of them down to this table, its own tables
    // beside those of the join below).
    uint64_t qwJointures = 0;
    for (const CInfoRestriction& c : m_tabConditions)
        if (COpExpression* e = c.pclRestriction->pclGetExpression(); e && !bInclus(e->qwGetTables(), m_qwTables))
            qwJointures |= e->qwGetTables();
    const COptimizerTree* pclLienB = nullptr;
    for (const CInfoRestriction& c : m_tabConditions) {
        COpExpression* e = c.pclRestriction->pclGetExpression();
        if (!e || bInclus(e->qwGetTables(), m_qwTables) || !c.pclProprietaire) continue;
        const uint64_t q = c.pclProprietaire->qwGetTables();
        // The first owner is kept until one covers all the tables in qwJointures. With conditions
        // on {0,2} and {1,2}, owned by joins over {0,2} and {0,1,2}, the second owner replaces the
        // first, because only it reads tables 0, 1 and 2.
        if (!pclLienB || (bInclus(qwJointures, q) && !bInclus(qwJointures, pclLienB->qwGetTables())))
            pclLienB = c.pclProprietaire;
    }
    const int bCopie = m_bSepare || bDuplique;
    std::vector<COpExpression*> tabTable;
    std::vector<CRestriction*> tabRestrictionsTable;
    try {
        for (const CInfoRestriction& c : m_tabConditions) {
            COpExpression* e = c.pclRestriction->pclGetExpression();
            if (!e) continue;
            if (bInclus(e->qwGetTables(), m_qwTables)) {
                tabTable.push_back(e);
                tabRestrictionsTable.push_back(c.pclRestriction);
                continue;
            }
            AjouteCondition(B, pclNouvelleCondition(e, bCopie, 1), [&](CCondition* pcl) {
                IDataAccess* pi = c.pclProprietaire ? c.pclProprietaire->piGetDataAccess() : nullptr;
                // Each join condition is first bound through its own owner. The first of these
                // accesses is remembered in case the owner chosen above has none.
                if (bLie) pcl->xSetDataAccess(pi, bLie, 0);
                if (!piLienB) piLienB = pi;
            });
        }
        // The table's costing built this condition with its pre-filter (the
        // same conditions in the same order, on the same access, over copies
        // of them as a separate read takes): it is taken over rather than
        // built and searched a second time.
        const bool bRelie = m_tabConditions.size() > 1;
        // Reuse is tried only when the conditions are bound and not copied. A null result falls
        // back to building the condition below.
        if (!tabTable.empty() && m_pclTable && !bCopie && bLie)
            A = m_pclTable->pclPrendConditionCout(tabRestrictionsTable, piAcces, bRelie);
        if (A) *pbPreFiltre = true;
        else if (!tabTable.empty()) A = xpclConditionTable(tabTable, piAcces, bLie, bCopie, bRelie);
        if (pclLienB && pclLienB->piGetDataAccess()) piLienB = pclLienB->piGetDataAccess();
        // A single condition is already fully bound by the loop, so only a merged one needs this
        // second binding.
        if (B && bLie && bRelie) B->xSetDataAccess(piLienB, 1, 0);
    } catch (...) {
        if (A) A->dwRelease();
        if (B) B->dwRelease();
        // The outputs are the caller's own variables: resetting them keeps its handler from
        // releasing the same conditions again.
        A = B = nullptr;
        throw;
    }
}

// Decides how the table is read. Without conditions or a forced index it picks a key or a
// sequential read directly; otherwise it builds a CFilter, which a forced index gets even with no
// condition at all. The access must be set beforehand, and on failure what was built here is
// released before the exception goes on.
void COptimizerSelection::_SetFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, IDataAccess* piAcces,
                                     CTString* psCle, int* pbCleNonGardee, double dTotalLignes, int bDuplique) {
    const int t = nPremierBit(m_qwTables);
    CInfoFrom* pclFrom = t >= 0 ? pclRequete->vpclGetTable(t) : nullptr;
    CTableHints* pclHints = pclFrom ? pclFrom->pclGetHints() : nullptr;
    if (m_tabConditions.empty() && !(pclHints && pclHints->bForceIndex())) {
        // A key asked for by the caller is followed as it is, so pbCleNonGardee stays untouched on
        // this path.
        if (!bVide(psCle)) {
            piAcces->xSetQueryParseKey(psCle->pszGet(), ORDRE_CROISSANT);
            return;
        }
        // The key that gives the ORDER BY order on this table, and with a
        // partial result the rows wanted.
        CTString sCleTri;
        int64_t nVoulu = -1;
        bool bPourcent = false;
        const int eType = pclRequete->eGetType();
        if (eType == 1 || eType == 2)
            if (auto* pclSelect = pclComme<CRequeteSelect>(pclRequete))
                if (bCleTriDansFichier(pclSelect, piAcces, sCleTri) && pclSelect->ePartiel() != 0)
                    if (const CInfoSelectPartiel* pclPartiel = pclSelect->pclGetSelectPartiel()) {
                        // Skipped rows must be read as well: offset 20 and 10 rows make 30. The
                        // sum is formed in 64 bits, so two large int values do not overflow.
                        nVoulu = int64_t{pclPartiel->nGetOffset()} + pclPartiel->nGetNbEnreg();
                        bPourcent = pclSelect->bPourCent();
                    }
        if (CPreFilter::s_bCompatibleSeqScan(pclRequete, piAcces)) {
            int64_t n = piAcces->xllHNbEnr(1, 1);
            // Reduces n to the rows that must be read for the partial result. As a percentage, 5
            // of 2000 rows gives 100. Otherwise the share of the result is applied to the table:
            // 10 wanted out of an estimated 200, on a table of 1000, gives 50. Without a positive
            // dTotalLignes n stays as it is.
            if (nVoulu >= 0) {
                if (bPourcent) n = std::min(n, n * nVoulu / 100);
                else if (dTotalLignes > 0)
                    n = std::min(n, static_cast<int64_t>(static_cast<double>(n) * static_cast<double>(nVoulu) /
                                                         dTotalLignes));
            }
            const int64_t m = piAcces->xllHNbEnr(8, 1);
            // Reading by key is weighted 2.7 times a sequential read. With m = 1000, n = 1000
            // gives 2700 and the read is sequential, while a partial result with n = 50 gives 135
            // and goes by key.
            if (static_cast<double>(n) * 2.7 > static_cast<double>(m)) {
                piAcces->xSetQueryParseSequential();
                return;
            }
        }
        piAcces->xSetQueryParseKey(bVide(&sCleTri) ? nullptr : sCleTri.pszGet(), ORDRE_CROISSANT);
        return;
    }
    auto* pclFiltre = new CFilter(piManager, pclHints);
    // This reference keeps the filter alive during the setup and is dropped at the end, once the
    // access has been given the filter.
    pclFiltre->AddRef();
    CCondition *A = nullptr, *B = nullptr;
    CTTableau<CConditionSimple*>* ptab = nullptr;
    try {
        bool bPreFiltre = false;
        __BuildCondition(A, B, piAcces, 1, bDuplique, &bPreFiltre);
        CSearchOptimContext* pclContexte = pclRequete->pclGetSearchOptimContext();
        // Done on A before it is merged into B, so the search for a pre-filter sees the table's
        // own conditions only. A condition taken over from the costing already has one.
        if (A && !bPreFiltre) A->xCreationPreFilter(0, pclContexte, nullptr, pclHints);
        CCondition* pclInstallee = nullptr;
        int bEvaluation = 0;
        if (B) {
            if (A) {
                // The table's conditions join those of B, and the merged whole is bound again
                // through B's access. A is cleared so that the handler does not release it a
                // second time.
                B->Fusionne(A);
                A->dwRelease();
                A = nullptr;
                B->xSetDataAccess(B->piGetDataAccess(), 1, 0);
            }
            B->SetDataAccessTerminal(piAcces);
            pclInstallee = B;
            // Set only when conditions that name other tables are present.
            bEvaluation = 1;
        } else if (A) {
            pclInstallee = A;
        }
        if (pclInstallee) {
            ptab = new CTTableau<CConditionSimple*>;
            ptab->xAjoute(pclInstallee);
            // The array's reference goes to the filter; the node keeps its own.
            A = B = nullptr;
            if (m_pclCondition) m_pclCondition->dwRelease();
            m_pclCondition = pclInstallee;
            // Second reference: one goes with the array to the filter, the other stays in
            // m_pclCondition, where vAddResetFilter looks for it.
            m_pclCondition->AddRef();
        }
        CTTableau<CConditionSimple*>* ptabFiltre = ptab;
        // The array goes to the filter with the call to xInit, so ptab is cleared first and the
        // handler below no longer frees it.
        ptab = nullptr;
        pclFiltre->xInit(ptabFiltre, piAcces, bEvaluation, psCle, pclContexte);
        // The caller learns when the filter settled on another key than the one asked for, or on
        // none; names are compared without regard to case. The flag is only ever set to 1 here, so
        // the caller has to initialise it.
        if (!bVide(psCle) && pbCleNonGardee) {
            const wchar_t* psz = pclFiltre->pszGetParseKey();
            if (!psz || ::wcscasecmp(psz, psCle->pszGet()) != 0) *pbCleNonGardee = 1;
        }
        piAcces->vxSetFilter(pclFiltre, 1, 1);
    } catch (...) {
        if (A) A->dwRelease();
        if (B) B->dwRelease();
        if (ptab) {
            for (int i = 0; i < ptab->nGetNbElement(); ++i) (*ptab)[i]->dwRelease();
            delete ptab;
        }
        pclFiltre->dwRelease();
        throw;
    }
    pclFiltre->dwRelease();
}

// R holds the tables the condition reads beyond its own: for table 2 and a condition on {0,2} it
// is {0}. The request starts again at the root, since the join that supplies R lies above this
// node and cannot be reached from here.
void COptimizerSelection::vAddResetFilter(COptimizerTree* pclRacine) {
    if (!m_pclCondition || !m_pclCondition->pclGetExpression()) return;
    COpExpression* e = m_pclCondition->pclGetExpression();
    const uint64_t R = e->qwGetTables() & ~m_qwTables;
    if (R) pclRacine->_vAddResetFilter(m_qwTables, R, 0, e, m_piAcces);
}

// ---- Join ----

COptimizerJoin::COptimizerJoin(CRegionAllocator* pclRegion, int eOption, int bSepare)
    : m_pclRegion(pclRegion), m_bSepare(bSepare), m_eOption(eOption == 4 ? 0 : eOption) {}

// The children's destructors are called directly and their memory is not freed here. A node must
// therefore have a single parent, or it would be destroyed twice.
COptimizerJoin::~COptimizerJoin() {
    if (m_pclEvaluateur) m_pclEvaluateur->dwRelease();
    if (m_pclGauche) m_pclGauche->~COptimizerTree();
    if (m_pclDroite) m_pclDroite->~COptimizerTree();
}

void COptimizerJoin::SetChildren(COptimizerTree* pclGauche, COptimizerTree* pclDroite) {
    m_pclGauche = pclGauche;
    m_pclDroite = pclDroite;
}

// Takes over the list without copying it. The swap leaves the node's earlier conditions in tab, so
// it is cleared and the caller gets an empty vector back.
void COptimizerJoin::SetFilter(std::vector<CInfoRestriction>& tab) {
    m_tabConditions.swap(tab);
    tab.clear();
}

// The children go first, because the join is created from their accesses. The join option reaches
// the engine through the description, not as an argument of its own.
void COptimizerJoin::BuildNexquilTree(CCommandeSqlWhere* pclRequete, ITableManager* piManager) {
    m_pclGauche->BuildNexquilTree(pclRequete, piManager);
    m_pclDroite->BuildNexquilTree(pclRequete, piManager);
    CEnumInfoRubriqueLight clDescription(m_clProjection, pclRequete, m_eOption);
    IDataAccess* pi =
        piManager->vpiCreeJointure(&clDescription, m_pclGauche->piGetDataAccess(), m_pclDroite->piGetDataAccess());
    if (!pi) throw _CXErrorModule28(SQLERR_INTERNE);
    // The earlier access is released only once the new one exists, so a failed creation leaves the
    // node as it was.
    if (m_piAcces) m_piAcces->dwRelease();
    m_piAcces = pi;
}

// The requested key goes to the left child alone, and so only that side can report it as not kept.
// The join's own filter is set after those of both children.
void COptimizerJoin::BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle,
                                 int* pbCleNonGardee, double dTotalLignes, int bDuplique) {
    m_pclGauche->BuildFilter(pclRequete, piManager, psCle, pbCleNonGardee, dTotalLignes, bDuplique);
    m_pclDroite->BuildFilter(pclRequete, piManager, nullptr, nullptr, dTotalLignes, bDuplique);
    _SetFilter(pclRequete, m_piAcces, bDuplique);
}

// Joins all conditions into one AND expression, binds it and installs it on the join's access.
// Without conditions nothing is installed.
void COptimizerJoin::_SetFilter(CCommandeSqlWhere* pclRequete, IDataAccess* piAcces, int bDuplique) {
    if (m_tabConditions.empty()) return;
    const bool bCopie = bDuplique || m_bSepare;
    COpExpression* pclEt = nullptr;  // one reference
    CExpEvaluable* pclEval = nullptr;
    try {
        for (const CInfoRestriction& c : m_tabConditions) {
            COpExpression* e = c.pclRestriction->pclGetExpression();
            COpExpression* x = bCopie ? e->Duplique(0, 1) : e;
            x->AddRef();
            // The first expression passes its reference to pclEt. Each further one wraps what is
            // there, so c1, c2, c3 become (c1 AND c2) AND c3, and the references on both operands
            // are dropped once the new node is built.
            if (!pclEt) {
                pclEt = x;
                continue;
            }
            auto* pcl = new COpExpression(OPAND, pclEt, x, pclEt->pclGetRequete());
            pcl->AddRef();
            pcl->AjouteTableColonne(pclEt);
            pcl->AjouteTableColonne(x);
            pclEt->dwRelease();
            x->dwRelease();
            pclEt = pcl;
        }
        pclEval = new CExpEvaluable(piAcces, pclEt, 0, 0, 0);
        pclEval->AddRef();
        // The columns of the node's own tables read the row it tests (a
        // column is bound once, by the first access that has it); those of
        // the tables of an outer join above that handed the condition down
        // read that join's row.
        __LieColonnesPropres(pclRequete, pclEval->pclGetExpression(), piAcces, pclEval->nGetMode());
        for (const CInfoRestriction& c : m_tabConditions)
            if (c.pclProprietaire && c.pclProprietaire->piGetDataAccess())
                pclEval->xInit(c.pclProprietaire->piGetDataAccess());
        piAcces->SetFiltreJoin(pclEval);
    } catch (...) {
        if (pclEval) pclEval->dwRelease();
        if (pclEt) pclEt->dwRelease();
        throw;
    }
    // The access has the new evaluator before the old one is released, so the old one is not
    // destroyed while still installed.
    if (m_pclEvaluateur) m_pclEvaluateur->dwRelease();
    m_pclEvaluateur = pclEval;
    pclEt->dwRelease();
}

void COptimizerJoin::__LieColonnesPropres(CCommandeSqlWhere* pclRequete, COpExpression* e, IDataAccess* piAcces,
                                          int nMode) {
    if (!e) return;
    if (e->eGetOp() == OPCOL) {
        const CDynamicBitSet& clCol = e->clGetColonnes();
        bool bIci = clCol.IteratorBegin() >= 0;
        // bColonneHors answers false for an access without a table, so the sign is tested
        // separately. A column node is bound here only when every access it names belongs to this
        // node's tables; one that names none is left alone.
        for (int d = clCol.IteratorBegin(); d >= 0 && bIci; d = clCol.IteratorNext(d))
            bIci = pclRequete->vnNumTableAccesNQ(d) >= 0 && !bColonneHors(pclRequete, d, m_qwTables);
        if (bIci) static_cast<COpColonne*>(e)->vxLieAcces(piAcces, nMode);
        return;
    }
    unsigned n = 0;
    while (COpExpression* o = e->pclOperandeSuivant(n)) __LieColonnesPropres(pclRequete, o, piAcces, nMode);
}

void COptimizerJoin::vAddResetFilter(COptimizerTree* pclRacine) {
    m_pclGauche->vAddResetFilter(pclRacine);
    m_pclDroite->vAddResetFilter(pclRacine);
}

// S is the selection's tables, R the tables its condition reads elsewhere, Acc the tables supplied
// by the left sides crossed on the way down. Take {0} joined to ({1} joined to {2}), with S = {2}.
// For R = {0} the top join already covers R and takes the entries. For R = {0,1} it does not, so
// the request goes right with Acc = {0}, and the inner join covers R with {0,1}.
void COptimizerJoin::_vAddResetFilter(uint64_t S, uint64_t R, uint64_t Acc, COpExpression* pclCondition,
                                      IDataAccess* piAccesSelection) {
    const uint64_t qwGauche = m_pclGauche->qwGetTables();
    const uint64_t AccG = Acc | qwGauche;
    if (bInclus(R, AccG) && bInclus(S, m_pclDroite->qwGetTables())) {
        // A fresh set for each request: columns are skipped as already covered only within one
        // condition.
        CDynamicBitSet clCouvertes;
        __AjouteResetEntries(pclCondition, R, clCouvertes, piAccesSelection);
        return;
    }
    // Going right, the left side's tables count as available; going left they do not, because S
    // itself is among them.
    if (!bInclus(S, qwGauche)) m_pclDroite->_vAddResetFilter(S, R, AccG, pclCondition, piAccesSelection);
    else m_pclGauche->_vAddResetFilter(S, R, Acc, pclCondition, piAccesSelection);
}

// Visits the condition's column nodes and adds an entry to this join's access for each one whose
// tables all lie in R. A column read twice in the condition gets one entry, since clCouvertes
// remembers those already added.
void COptimizerJoin::__AjouteResetEntries(COpExpression* e, uint64_t R, CDynamicBitSet& clCouvertes,
                                          IDataAccess* piAccesSelection) {
    if (!e) return;
    if (e->eGetOp() == OPCOL) {
        const CDynamicBitSet& clCol = e->clGetColonnes();
        if (e->qwGetTables() && bInclus(e->qwGetTables(), R) && !clCol.IsSubSet(clCouvertes)) {
            IItemData* piItem = static_cast<COpColonne*>(e)->piGetItemData();
            m_piAcces->xAddResetFilterEntry(piItem, piAccesSelection);
            clCouvertes.Union(clCol);
        }
        return;
    }
    unsigned n = 0;
    while (COpExpression* o = e->pclOperandeSuivant(n)) __AjouteResetEntries(o, R, clCouvertes, piAccesSelection);
}

// ---- Union ----

COptimizerUnion::COptimizerUnion(CRegionAllocator* pclRegion, int bSepare, COptimizerTree* pclPremier,
                                 COptimizerTree* pclSecond)
    : m_pclRegion(pclRegion), m_bSepare(bSepare), m_pclPremier(pclPremier), m_pclSecond(pclSecond) {}

COptimizerUnion::~COptimizerUnion() {
    if (m_pclPremier) m_pclPremier->~COptimizerTree();
    if (m_pclSecond) m_pclSecond->~COptimizerTree();
}

void COptimizerUnion::BuildNexquilTree(CCommandeSqlWhere* pclRequete, ITableManager* piManager) {
    m_pclPremier->BuildNexquilTree(pclRequete, piManager);
    m_pclSecond->BuildNexquilTree(pclRequete, piManager);
    CEnumInfoRubriqueLight clDescription(m_clProjection, pclRequete, 0);
    wchar_t szNom[40];
    // The node's address makes the name distinct among unions that exist at the same time. The
    // size passed is counted in characters, not bytes.
    std::swprintf(szNom, sizeof szNom / sizeof *szNom, L"UNION_%p", static_cast<void*>(this));
    CXError clErreur(&gstMyModuleInfo28);
    IDataAccess* pi = piManager->vpiCreeUnion(m_pclPremier->piGetDataAccess(), m_pclSecond->piGetDataAccess(),
                                              &clDescription, szNom, &clErreur);
    // The engine's reason is in clErreur, which is passed on with the exception.
    if (!pi) xThrowErrorSQL(&clErreur, 0);
    if (m_piAcces) m_piAcces->dwRelease();
    m_piAcces = pi;
}

// Neither branch is asked for the key, so a requested key is reported as not kept whenever the
// caller gave a flag for it.
void COptimizerUnion::BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle,
                                  int* pbCleNonGardee, double dTotalLignes, int bDuplique) {
    m_pclPremier->BuildFilter(pclRequete, piManager, nullptr, nullptr, dTotalLignes, bDuplique);
    m_pclSecond->BuildFilter(pclRequete, piManager, nullptr, nullptr, dTotalLignes, bDuplique);
    if (pbCleNonGardee && !bVide(psCle)) *pbCleNonGardee = 1;
}

void COptimizerUnion::vAddResetFilter(COptimizerTree* pclRacine) {
    m_pclPremier->vAddResetFilter(pclRacine);
    m_pclSecond->vAddResetFilter(pclRacine);
}

// Both branches receive the request with Acc unchanged: the tables of one branch do not become
// available to the other.
void COptimizerUnion::_vAddResetFilter(uint64_t S, uint64_t R, uint64_t Acc, COpExpression* pclCondition,
                                       IDataAccess* piAccesSelection) {
    m_pclPremier->_vAddResetFilter(S, R, Acc, pclCondition, piAccesSelection);
    m_pclSecond->_vAddResetFilter(S, R, Acc, pclCondition, piAccesSelection);
}

// ---- The node's description ----

IInfoRubrique* CEnumInfoRubriqueLight::piEnumRubriqueInvisibleEtOUT(unsigned& nIndice) {
    const uint32_t nTaille = m_clProjection.nGetTaille();
    for (uint32_t i = nIndice; i < nTaille; ++i) {
        if (!m_clProjection[i]) continue;
        // The cursor is moved on before the alias test, so a skipped column is not met again and
        // the next call resumes after the one returned.
        nIndice = i + 1;
        const int nNb = m_pclRequete ? m_pclRequete->vnGetNbColonne() : 0;
        CInfoAccesNQ* pcl = static_cast<int>(i) < nNb ? m_pclRequete->vpclGetAccesNQ(static_cast<int>(i)) : nullptr;
        // A SELECT alias read by a condition names the item's column, which
        // the projection holds under its own name: the engine is not asked
        // for the alias.
        if (pcl) {
            const wchar_t* psz = m_pclRequete->vpszGetNomFromAlias(pcl->pszGetNomRubrique(), pcl->pszGetNomFichier());
            // An alias that equals the column's own name apart from case does not exclude the
            // column.
            if (psz && *psz && ::wcscasecmp(psz, pcl->pszGetNomRubrique()) != 0) continue;
        }
        return pcl;
    }
    // At the end the cursor is moved to the size of the set but never backwards, so further calls
    // return null at once.
    nIndice = nTaille > nIndice ? nTaille : nIndice;
    return nullptr;
}

// Runs the other enumeration with the same cursor and passes over the invisible columns. It ends
// because that enumeration finally returns null.
IInfoRubrique* CEnumInfoRubriqueLight::piEnumRubriqueOUT(unsigned& nIndice) {
    for (;;) {
        IInfoRubrique* pi = piEnumRubriqueInvisibleEtOUT(nIndice);
        if (!pi || !pi->vbIsInvisible()) return pi;
    }
}
