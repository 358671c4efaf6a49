/*
 * Ties the columns read by a search condition's expression tree to items of a data access, and
 * builds the prefilter that searches with that tree. Binding has two steps: paired tables of items
 * and column numbers are filled first, then the column nodes of the tree take their items from
 * them. Columns of an outer query that has no data access yet go on a waiting list, and the
 * statements stay referenced until a later call settles that list. Conditions can also be merged
 * with AND, duplicated, or copied into another context through a table of copies already made. The
 * remaining functions walk the tree to answer questions about trailing spaces, join partners and
 * character sets.
 */
#include "sql/filter/Condition.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "base/abi/ITableDesc.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/PreFilter.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/OpColonne.h"
#include "sql/predicats/OpFullText.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/expressions/CopieContexte.h"

#include <algorithm>
#include <new>

namespace {

// A copy of the node with one reference for the caller.
COpExpression* pclCopie(const COpExpression* pcl) {
    // A null node copies to null, so callers can pass an absent expression without testing it.
    if (!pcl) return nullptr;
    COpExpression* p = pcl->Duplique(0, 1);
    if (p) p->AddRef();
    return p;
}

// AND(pcl, copy of pclAutre) in pcl's statement; the reference on pcl passes
// to the new node.
COpExpression* pclEt(COpExpression* pcl, const COpExpression* pclAutre) {
    COpExpression* pclDroite = pclCopie(pclAutre);
    auto* pclEt = new COpExpression(OPAND, pcl, pclDroite, pcl->pclGetRequete());
    pclEt->AddRef();
    // The planners read the node's tables and columns: both sides'.
    pclEt->AjouteTableColonne(pcl);
    pclEt->AjouteTableColonne(pclDroite);
    // Released last, because the column lists of both operands are read just above. The caller
    // must replace its own pointer with the returned node, as Fusionne does, since its reference
    // is gone.
    pcl->dwRelease();
    if (pclDroite) pclDroite->dwRelease();
    return pclEt;
}

}  // namespace

CConditionSimple::CConditionSimple(IDataAccess* piDataAccess, COpExpression* pclExpression)
    : m_pclExpression(pclExpression), m_piDataAccess(piDataAccess) {
    if (m_pclExpression) m_pclExpression->AddRef();
}

CConditionSimple::~CConditionSimple() {
    // The statements are found through m_pclExpression, so they have to be released before the
    // expression is. A non-empty waiting list is the sign that references on them are held.
    if (!m_tabColonneRestante.empty()) {
        m_tabColonneRestante.clear();
        _LacheRequetes();
    }
    delete m_pclPreFilter;
    if (m_pclExpression) m_pclExpression->dwRelease();
    if (m_pclExpressionOrigine) m_pclExpressionOrigine->dwRelease();
}

void CConditionSimple::SupprimeFiltreInutile(const wchar_t* pszCle) const {
    // The prefilter is asked to drop filters only when it can be evaluated and holds no inverse
    // condition; in the other cases the call does nothing.
    if (m_pclPreFilter && m_pclPreFilter->bEvaluable() && !m_pclPreFilter->bHasConditionInverse())
        m_pclPreFilter->SupprimeFiltreInutile(m_piDataAccess, pszCle);
}

bool CConditionSimple::bConditionJointureInverse(const CConditionSimple* pclAutre) const {
    return m_pclPreFilter && pclAutre && m_pclPreFilter->bConditionJointureInverse(pclAutre->m_pclPreFilter);
}

void CConditionSimple::xCreationPreFilter(int nMode, CSearchOptimContext*, const wchar_t* pszCle,
                                          CTableHints* pclHints) {
    delete m_pclPreFilter;
    m_pclPreFilter = nullptr;
    auto* pcl = new CPreFilter(m_pclExpression, nMode, vbIsJointure(), pclHints);
    // The member is set before the search runs, so code called by the search can already reach the
    // prefilter through the condition. If the search throws, the member goes back to null,
    // otherwise the destructor would delete the same object twice.
    m_pclPreFilter = pcl;
    // The terminal data access, when there is one, takes precedence over the condition's own.
    IDataAccess* piAcces = pclGetDataAccessTerminal() ? pclGetDataAccessTerminal() : m_piDataAccess;
    try {
        pcl->vxLanceRecherche(piAcces, pszCle);
    } catch (...) {
        delete pcl;
        m_pclPreFilter = nullptr;
        throw;
    }
}

// Takes one reference on the statement and one on its direct outer statement. The pair covers the
// whole waiting list, not each column, so it is taken when the list goes from empty to filled and
// given back once by _LacheRequetes when the list is emptied.
void CConditionSimple::_PrendRequetes() {
    ICommandeForOp* piRequete = m_pclExpression ? m_pclExpression->pclGetRequete() : nullptr;
    if (!piRequete) return;
    piRequete->vAddRef();
    if (ICommandeForOp* piPrincipale = piRequete->vpclGetRequetePrincipale()) piPrincipale->vAddRef();
}

void CConditionSimple::_LacheRequetes() {
    ICommandeForOp* piRequete = m_pclExpression ? m_pclExpression->pclGetRequete() : nullptr;
    if (!piRequete) return;
    // The outer statement is reached through piRequete, so it is released first; after the second
    // release piRequete may no longer exist.
    if (ICommandeForOp* piPrincipale = piRequete->vpclGetRequetePrincipale()) piPrincipale->vRelease();
    piRequete->vRelease();
}

namespace {

// The item name of a column access as a statement resolves its alias: the
// statement's answer, else the access's own item name.
const wchar_t* pszNomRubrique(ICommandeForOp* piRequete, CInfoAccesNQ* pclAcces) {
    const wchar_t* psz = piRequete->vpszGetNomFromAlias(pclAcces->pszGetNomRubrique(), pclAcces->pszGetNomFichier());
    return psz ? psz : pclAcces->pszGetNomRubrique();
}

IDataAccessE::eITEMSEARCHLEVEL eNiveau(int n) { return static_cast<IDataAccessE::eITEMSEARCHLEVEL>(n); }

// The item of a column of a statement around the condition's, searched from
// the nearest statement out (a sub-query may read a column two or more
// levels out). *pbAttente is set when a statement met on the way has no
// data access yet: the column waits for it.
IItemData* piItemExterne(ICommandeForOp* piPrincipale, CInfoAccesNQ* pclAcces, const wchar_t* pszRubrique,
                         int nNiveau, bool* pbAttente) {
    *pbAttente = false;
    // A name given by the caller is used at every level; with a null name each statement resolves
    // the alias itself, so the same column can be looked up under different names on the way out.
    for (ICommandeForOp* pi = piPrincipale; pi; pi = pi->vpclGetRequetePrincipale()) {
        IDataAccess* piAcces = pi->pclGetDataAccess();
        if (!piAcces) {
            *pbAttente = true;
            // The walk stops here instead of going further out: this nearer statement might own
            // the column, and a statement beyond it could have a column of the same name that
            // would be bound by mistake.
            return nullptr;
        }
        const wchar_t* psz = pszRubrique ? pszRubrique : pszNomRubrique(pi, pclAcces);
        if (IItemData* piItem = piAcces->vpiQuery_GetItemData(pclAcces->pszGetNomFichier(), psz, eNiveau(nNiveau)))
            return piItem;
    }
    return nullptr;
}

}  // namespace

void CConditionSimple::_xRemplitTabItemData() {
    // A new binding replaces the previous one (and its deferred columns).
    if (!m_tabColonneRestante.empty()) {
        m_tabColonneRestante.clear();
        _LacheRequetes();
    }
    m_tabItemData.clear();
    m_tabIndiceColonne.clear();
    if (!m_pclExpression) return;
    ICommandeForOp* piRequete = m_pclExpression->pclGetRequete();
    const CDynamicBitSet& clColonnes = m_pclExpression->clGetColonnes();
    try {
        // Item i belongs to the column number in entry i. The number table starts at full size
        // filled with 0, while the item table grows only when an item is found. With columns 2, 5
        // and 7 where 5 must wait, the items are those of 2 and 7 and the numbers are 2, 7, 0; the
        // last 0 is padding, not column 0.
        m_tabIndiceColonne.assign(static_cast<size_t>(m_pclExpression->nGetNbUseColonne()), 0);
        if (!piRequete) return;
        m_tabItemData.reserve(m_tabIndiceColonne.size());
        std::vector<int> tabRestante;
        for (int j = clColonnes.IteratorBegin(); j >= 0; j = clColonnes.IteratorNext(j)) {
            CInfoAccesNQ* pclAcces = piRequete->vpclGetAccesNQ(j);
            if (!pclAcces) continue;
            const wchar_t* pszFichier = pclAcces->pszGetNomFichier();
            const wchar_t* pszRubrique = pszNomRubrique(piRequete, pclAcces);
            IItemData* piItem = nullptr;
            // A column access whose table number is -2 skips the condition's own data access and
            // goes straight to the outer statements. The search level is 0 under the old optimizer
            // and 2 otherwise.
            if (pclAcces->nGetTable() != -2 && m_piDataAccess)
                piItem = m_piDataAccess->vpiQuery_GetItemData(pszFichier, pszRubrique,
                                                              eNiveau(piRequete->vbOldQueryOptimizer() ? 0 : 2));
            if (!piItem) {
                // A column of the outer query: the statement is correlated
                // with it, and the column waits for its data access.
                ICommandeForOp* piPrincipale = piRequete->vpclGetRequetePrincipale();
                // Without an outer statement the column gets no entry in the item table and is not
                // put on the waiting list.
                if (!piPrincipale) continue;
                // The correlation is recorded before the item is looked for, so it is set even
                // when the column ends up waiting or is not found.
                piRequete->vSetCorrelation(piPrincipale->vnNumTable(pszFichier));
                bool bAttente = false;
                piItem = piItemExterne(piPrincipale, pclAcces, pszRubrique, 0, &bAttente);
                if (bAttente) {
                    tabRestante.push_back(j);
                    continue;
                }
                if (!piItem) continue;
            }
            const size_t i = m_tabItemData.size();
            m_tabItemData.push_back(piItem);
            if (i < m_tabIndiceColonne.size()) m_tabIndiceColonne[i] = j;
            else m_tabIndiceColonne.push_back(j);
        }
        // The list is gathered in a local and moved into the member just before the references are
        // taken. An exception in the loop therefore leaves the member empty, and the destructor
        // does not release statements that were never referenced.
        if (!tabRestante.empty()) {
            m_tabColonneRestante = std::move(tabRestante);
            _PrendRequetes();
        }
    } catch (const std::bad_alloc&) {
        // With the number table emptied, nGetIndiceItemData answers -1 for every position,
        // whatever items were already stored.
        m_tabIndiceColonne.clear();
        throw;
    }
}

namespace {

// An unbound column node takes the item the condition bound to its column
// access (the first of its column set); every operand is walked.
void LieColonnes(COpExpression* pcl, const CConditionSimple* pclCondition) {
    if (!pcl) return;
    if (pcl->eGetOp() == OPCOL) {
        auto* pclColonne = static_cast<COpColonne*>(pcl);
        const int nColonne = pclColonne->nGetColonneUse(0);
        // A node that already has an item keeps it, so running this again after the waiting
        // columns are bound fills just the nodes still without one.
        if (!pclColonne->piGetItemData() && nColonne >= 0)
            pclColonne->LieItemData(pclCondition->pclGetItemData(nColonne));
        return;
    }
    // A full-text match searches the condition's table.
    if (pcl->eGetOp() == OPRECHERCHETEXTE) {
        // Called for its effect on the node; the returned operator is not used here.
        static_cast<COpFullText*>(pcl)->piGetOpFullTextNQ(pclCondition->piGetDataAccess());
        return;
    }
    // n is the cursor of the operand walk and is moved by pclOperandeSuivant itself, which is why
    // the loop does not increment it.
    unsigned n = 0;
    while (COpExpression* p = pcl->pclOperandeSuivant(n)) LieColonnes(p, pclCondition);
}

}  // namespace

void CConditionSimple::_xMiseAJourColonnes() {
    // The nodes' own binding for a condition (full-text searches ...), then
    // the columns.
    for (COpExpression* pcl : {m_pclExpression, m_pclExpressionOrigine}) {
        // The original expression is a separate tree with its own column nodes, so it has to be
        // bound as well as the working one; either may be absent.
        if (!pcl) continue;
        pcl->vxMiseAJourCAnyColonne(nullptr, this);
        LieColonnes(pcl, this);
    }
}

void CConditionSimple::xSetItemData() {
    // The tables must be filled first, since the column nodes read their items from them in the
    // second step.
    _xRemplitTabItemData();
    _xMiseAJourColonnes();
}

// Settles the columns left waiting by _xRemplitTabItemData. It can be called repeatedly: it
// returns at once when nothing waits, and changes nothing while one of the outer statements lacks
// a data access.
void CConditionSimple::xRemplitTabItemDataRestant() {
    if (m_tabColonneRestante.empty()) return;
    ICommandeForOp* piRequete = m_pclExpression ? m_pclExpression->pclGetRequete() : nullptr;
    ICommandeForOp* piPrincipale = piRequete ? piRequete->vpclGetRequetePrincipale() : nullptr;
    IDataAccess* piAccesPrincipal = piPrincipale ? piPrincipale->pclGetDataAccess() : nullptr;
    // Without the outer query's data access yet (a read made while the
    // outer statement is still being planned) the columns stay deferred;
    // the same while a statement further out has none.
    for (ICommandeForOp* pi = piPrincipale; pi; pi = pi->vpclGetRequetePrincipale())
        if (!pi->pclGetDataAccess()) return;
    // Null here means that there is no outer statement at all, since an outer statement without
    // data access has already caused a return. The waiting columns are then dropped unbound.
    if (piAccesPrincipal) {
        const CDynamicBitSet& clColonnes = m_pclExpression->clGetColonnes();
        for (int j : m_tabColonneRestante) {
            if (j < 0 || static_cast<uint32_t>(j) >= clColonnes.nGetTaille() || !clColonnes[static_cast<uint32_t>(j)])
                continue;  // no longer read
            CInfoAccesNQ* pclAcces = piRequete->vpclGetAccesNQ(j);
            if (!pclAcces) continue;
            bool bAttente = false;
            // Every outer statement is known to have a data access at this point, so bAttente
            // stays false and a null item means the column was found nowhere.
            IItemData* piItem = piItemExterne(piPrincipale, pclAcces, nullptr, 2, &bAttente);
            if (!piItem) continue;
            const size_t i = m_tabItemData.size();
            m_tabItemData.push_back(piItem);
            // New items go after those already bound and overwrite the padding. Numbers 2, 7, 0
            // with two items become 2, 7, 5 once column 5 is found, so the table is not
            // necessarily in column order.
            if (i < m_tabIndiceColonne.size()) m_tabIndiceColonne[i] = j;
            else m_tabIndiceColonne.push_back(j);
        }
    }
    // The list is emptied even for columns that were not found, so they are not tried again. The
    // references go with it, and the nodes are then bound from the completed tables.
    m_tabColonneRestante.clear();
    _LacheRequetes();
    _xMiseAJourColonnes();
}

int CConditionSimple::nGetIndiceItemData(int i) const {
    // i is a position in the item table, not a column number. Both tables are checked because the
    // number table can be longer, through padding, or empty after a failed binding.
    if (i < 0 || static_cast<size_t>(i) >= m_tabItemData.size() || static_cast<size_t>(i) >= m_tabIndiceColonne.size())
        return -1;
    ICommandeForOp* piRequete = m_pclExpression ? m_pclExpression->pclGetRequete() : nullptr;
    CInfoAccesNQ* pclAcces = piRequete ? piRequete->vpclGetAccesNQ(m_tabIndiceColonne[static_cast<size_t>(i)]) : nullptr;
    return pclAcces ? pclAcces->nGetIndice() : -1;
}

CConditionSimple* CConditionSimple::Duplique() const {
    CConditionSimple* pcl = _pclNouveau();
    DupliqueVers(pcl);
    return pcl;
}

// Copies the two expressions and the data access pointer, but not the item tables, the waiting
// list or the prefilter: a duplicate needs xSetItemData before its items can be read.
void CConditionSimple::DupliqueVers(CConditionSimple* pclCible) const {
    COpExpression* pclOrigine = pclCopie(m_pclExpressionOrigine);
    COpExpression* pclExpression = pclCopie(m_pclExpression);
    // Both copies exist before the target's old nodes are released, so duplicating a condition
    // onto itself does not read freed nodes.
    if (pclCible->m_pclExpressionOrigine) pclCible->m_pclExpressionOrigine->dwRelease();
    if (pclCible->m_pclExpression) pclCible->m_pclExpression->dwRelease();
    pclCible->m_pclExpressionOrigine = pclOrigine;
    pclCible->m_pclExpression = pclExpression;
    // The pointer is copied without taking a reference, and the destructor releases none; the data
    // access must outlive the conditions that point to it.
    pclCible->m_piDataAccess = m_piDataAccess;
}

void CConditionSimple::Fusionne(COpExpression* pclExpression, int bFormeDisjonctive) {
    if (m_pclExpression) {
        // pclEt consumes the reference held by the member and returns a new one, so the result has
        // to be stored back in the same member.
        m_pclExpression = pclEt(m_pclExpression, pclExpression);
        if (m_pclExpressionOrigine) {
            // The original tree receives its own copy of the added expression, so the two trees
            // share no node, and it is not put into disjunctive form below.
            m_pclExpressionOrigine = pclEt(m_pclExpressionOrigine, pclExpression);
            m_pclExpressionOrigine->vReinitProjection();
        }
    } else {
        // An empty condition simply takes a copy of the expression; no original expression is
        // created.
        m_pclExpression = pclCopie(pclExpression);
    }
    if (bFormeDisjonctive && m_pclExpression)
        m_pclExpression = COpExpression::s_xpclFormeDisjonctive(m_pclExpression);  // the reference passes
}

void CConditionSimple::Fusionne(CConditionSimple* pclAutre) {
    if (!pclAutre) return;
    const int nAvant = m_pclExpression ? m_pclExpression->nGetNbUseColonne() : 0;
    Fusionne(pclAutre->m_pclExpression, 1);
    const int nApres = m_pclExpression ? m_pclExpression->nGetNbUseColonne() : 0;
    // When the count of columns read did not grow, the other condition brought no new column, and
    // the present tables still fit the merged tree.
    if (nApres <= nAvant) return;
    // The other condition's items of columns this one did not read yet.
    // The bound entries stay first, entry i of the columns matching item i.
    const size_t nLies = std::min({m_tabIndiceColonne.size(), m_tabItemData.size(), static_cast<size_t>(nAvant)});
    // Keeps the entries that have an item and cuts the padding. With numbers 2, 7, 0 and two
    // items, 2 and 7 are kept; a padding 0 left in place would look like column 0 already bound in
    // the search below, and would shift later numbers away from their items.
    std::vector<int> tabIndice(m_tabIndiceColonne.begin(), m_tabIndiceColonne.begin() + static_cast<long>(nLies));
    std::vector<IItemData*> tabItem(m_tabItemData.begin(), m_tabItemData.begin() + static_cast<long>(nLies));
    for (size_t i = 0; i < pclAutre->m_tabItemData.size() && i < pclAutre->m_tabIndiceColonne.size(); ++i) {
        const int j = pclAutre->m_tabIndiceColonne[i];
        if (std::find(tabIndice.begin(), tabIndice.end(), j) != tabIndice.end()) continue;
        tabItem.push_back(pclAutre->m_tabItemData[i]);
        tabIndice.push_back(j);
    }
    // Pads the number table with 0 again, up to the number of columns the merged tree reads.
    tabIndice.resize(std::max(tabIndice.size(), static_cast<size_t>(nApres)), 0);
    std::vector<int> tabRestante = m_tabColonneRestante;
    for (int j : pclAutre->m_tabColonneRestante)
        if (std::find(tabRestante.begin(), tabRestante.end(), j) == tabRestante.end()) tabRestante.push_back(j);
    // References are already held if this condition had waiting columns, so they are taken only
    // when its list goes from empty to filled. Taking them again would leave a pair that the
    // single release never gives back.
    const bool bPrendre = m_tabColonneRestante.empty() && !tabRestante.empty();
    // The new tables are complete before the members are replaced, so an allocation failure while
    // building them leaves the old tables paired as they were.
    m_tabItemData = std::move(tabItem);
    m_tabIndiceColonne = std::move(tabIndice);
    m_tabColonneRestante = std::move(tabRestante);
    if (bPrendre) _PrendRequetes();
}

namespace {

// Node kinds whose result has no trailing-space issue: their branch ends.
bool bFinDeBranche(COpExpression* pcl) {
    const int e = pcl->eGetOp();
    if (e == 53 || e == 80 || e == 81 || e == 83) return true;  // RTRIM, TRIM, TRIM BOTH, TRIM TRAILING
    if ((e >= 59 && e <= 72) || (e >= 110 && e <= 116) || (e >= 127 && e <= 129) || e == 134 || e == 170)
        return true;  // numeric functions, MD5, SHA, SHA1, ATAN2, RAND
    if (e == 135) {  // a CAST to a text type is walked through
        // The listed types make this answer false, so the walk goes on into the operand of the
        // cast; a cast to another type ends the branch.
        const int t = pcl->vwGetKLType(nullptr);
        return !((t >= 16 && t <= 25) || t == 81 || t == 110 || t == 128 || t == 129 || t == 134);
    }
    return false;
}

void RecupEspace(COpExpression* pcl, int* pbEspace, int* pbSansEspace, int* pnTaille) {
    while (pcl) {
        // Once both flags are raised, further columns can teach nothing more, unless the largest
        // size is wanted, which needs every column of the tree.
        if (*pbEspace && *pbSansEspace && !pnTaille) return;
        if (bFinDeBranche(pcl)) return;
        if (pcl->eGetOp() == OPCOL) {
            IItemData* piItem = static_cast<COpColonne*>(pcl)->piGetItemData();
            IItem* piDesc = piItem ? piItem->piGetItem() : nullptr;
            const int t = piDesc ? piDesc->nGetTypeRubrique() : 0;
            // An unbound column has type 0 and leaves here, which also guarantees that piItem and
            // piDesc are not null below.
            if (t != 2 && t != 10 && t != 11 && t != 14 && t != 23) return;
            IDataAccess* piAcces = piItem->piGetDataAccess();
            ITableDesc* piTable = piAcces ? piAcces->piGetTableDesc() : nullptr;
            INQDatabaseDesc* piBase = piTable ? piTable->piGetDatabaseDesc() : nullptr;
            // The answer is read before the table description is released on the next line,
            // because the database description was obtained through it. Without a database
            // description the column counts as stored without trailing spaces.
            const bool bAvecEspaces = piBase && piBase->vbTexteFixeAvecEspaces();
            if (piTable) piTable->vRelease();  // the caller's reference
            if (bAvecEspaces) {
                *pbEspace = 1;
                INAItemDescription* piNA = piDesc->piGetDescription();
                const int n = piNA ? piNA->nGetTaille(-1) : 0;
                // Keeps the maximum: starting from 0, columns of sizes 10 and 25 leave 25. Columns
                // stored without trailing spaces do not contribute.
                if (pnTaille && n > *pnTaille) *pnTaille = n;
            } else {
                *pbSansEspace = 1;
            }
            return;
        }
        // Recursion covers the first operand and the loop goes on with the second, so a long chain
        // on the right does not deepen the stack.
        RecupEspace(pcl->pclGetOperande1(), pbEspace, pbSansEspace, pnTaille);
        pcl = pcl->pclGetOperande2();
    }
}

}  // namespace

void CConditionSimple::s_RecupTypeRubriqueEspace(COpExpression* pclExpression, int* pbEspace, int* pbSansEspace,
                                                 int* pnTaille) {
    // The flags are only ever raised and the size only increased, so the caller has to initialise
    // them before the call. pnTaille may be null when the size is not needed.
    RecupEspace(pclExpression, pbEspace, pbSansEspace, pnTaille);
}

CCondition::CCondition(COpExpression* pclExpression, int bJointure)
    : CConditionSimple(pclExpression),
      m_bJointure(bJointure),
      m_bFromMainQuery(pclExpression && pclExpression->vbFromMainQuery()) {}

void CCondition::xSetDataAccess(IDataAccess* piDataAccess, int bSetItemData, int bGardeOrigine) {
    // The copy is made before the disjunctive form is computed, so the original keeps the shape
    // the condition had on entry. An earlier original is replaced.
    if (bGardeOrigine && m_pclExpression) {
        COpExpression* pcl = pclCopie(m_pclExpression);
        if (m_pclExpressionOrigine) m_pclExpressionOrigine->dwRelease();
        m_pclExpressionOrigine = pcl;
    }
    if (m_pclExpression) m_pclExpression = COpExpression::s_xpclFormeDisjonctive(m_pclExpression);
    m_piDataAccess = piDataAccess;
    // Binding comes last because it searches the new data access and walks the final tree. Without
    // bSetItemData the item tables are left as they were.
    if (bSetItemData) xSetItemData();
}

void CCondition::DupliqueVers(CConditionSimple* pclCible) const {
    CConditionSimple::DupliqueVers(pclCible);
    // The target may be a plain CConditionSimple, which then receives the base part only.
    if (auto* pcl = dynamic_cast<CCondition*>(pclCible)) {
        pcl->m_piDataAccessTerminal = m_piDataAccessTerminal;
        pcl->m_bJointure = m_bJointure;
        pcl->m_bFromMainQuery = m_bFromMainQuery;
    }
}

namespace {

bool bColonneDe(const COpExpression* pcl, IItemData* piItem) {
    return pcl && pcl->eGetOp() == OPCOL && static_cast<const COpColonne*>(pcl)->piGetItemData() == piItem;
}

// A node holds the item when it is a column bound to it, or, outside the
// comparisons, when such a column occurs below it.
bool bContient(const COpExpression* pcl, IItemData* piItem) {
    if (!pcl) return false;
    if (pcl->eGetOp() == OPCOL) return bColonneDe(pcl, piItem);
    // Stopping at comparisons keeps an AND from claiming an item that belongs to one of its
    // conditions. In a = b AND c = d, looking for a, the AND's left operand is a comparison and
    // answers false, so the search moves down into a = b, where a is directly on one side.
    if (pcl->eGetOp() >= 9 && pcl->eGetOp() <= 23) return false;
    return bContient(pcl->pclGetOperande1(), piItem) || bContient(pcl->pclGetOperande2(), piItem);
}

// Finds the column compared with the given item. When one side holds the item, the other side
// gives the answer: itself if it is a column, else a join found inside it, else its first column;
// failing all three, the search narrows to the side holding the item. For UPPER(a) = b, looking
// for a, the left side holds a and b is returned.
const COpExpression* pclColonneJointure(const COpExpression* n, IItemData* piItem) {
    while (n) {
        const COpExpression* l = n->pclGetOperande1();
        const COpExpression* r = n->pclGetOperande2();
        if (l && r && bContient(l, piItem)) {
            if (r->eGetOp() == OPCOL) return r;
            if (const COpExpression* p = pclColonneJointure(r, piItem)) return p;
            if (const COpExpression* p = r->vpclGetPremiereColonne()) return p;
            n = l;
        } else if (l && r && bContient(r, piItem)) {
            if (l->eGetOp() == OPCOL) return l;
            if (const COpExpression* p = pclColonneJointure(l, piItem)) return p;
            if (const COpExpression* p = l->vpclGetPremiereColonne()) return p;
            n = r;
        } else if (l && l->eGetOp() == OPCOL) {
            // A column that is not the one sought, facing another column or nothing, ends the
            // search: c = d gives null when a is looked for.
            if (!r || r->eGetOp() == OPCOL) return nullptr;
            n = r;
        } else {
            // Neither side holds the item, as for an AND of comparisons: the left branch is
            // searched by recursion and the loop then takes the right one.
            if (l)
                if (const COpExpression* p = pclColonneJointure(l, piItem)) return p;
            if (!r || r->eGetOp() == OPCOL) return nullptr;
            n = r;
        }
    }
    // Reached only when the starting node is null, since the loop moves only to non-null operands.
    return nullptr;
}

// Every text column's data access has the character set *pnLangue holds
// (-1: not known yet, the first one sets it).
bool bMemeLangue(const COpExpression* pcl, int64_t* pnLangue) {
    if (!pcl) return true;
    if (pcl->eGetOp() == OPCOL) {
        IItemData* piItem = static_cast<const COpColonne*>(pcl)->piGetItemData();
        IItem* piDesc = piItem ? piItem->piGetItem() : nullptr;
        const int t = piDesc ? piDesc->nGetTypeRubrique() : 0;
        // Columns of other types, and unbound columns with type 0, do not count; this also
        // protects the use of piItem just below.
        if (t != 2 && t != 10 && t != 11 && t != 12 && t != 14 && t != 23) return true;
        IDataAccess* piAcces = piItem->piGetDataAccess();
        if (!piAcces) return true;
        const int64_t n = piAcces->vxdwGetCharset();
        // The first text column sets the reference. With character sets 3, 3 and 5, the first
        // stores 3, the second agrees, and the third makes the result false, which stops the walk.
        if (*pnLangue == -1) *pnLangue = n;
        return *pnLangue == n;
    }
    return bMemeLangue(pcl->pclGetOperande1(), pnLangue) && bMemeLangue(pcl->pclGetOperande2(), pnLangue);
}

}  // namespace

IItemData* CConditionSimple::piGetItemDataJointure(IItemData* piItem) const {
    const COpExpression* p = pclColonneJointure(m_pclExpression, piItem);
    // The node found may be something other than a column, hence the test on its kind; the result
    // is also null when the column has no item yet.
    return p && p->eGetOp() == OPCOL ? static_cast<const COpColonne*>(p)->piGetItemData() : nullptr;
}

bool CCondition::bVerifJointureMultilangue(IDataAccess*) const {
    ICommandeForOp* piRequete = m_pclExpression ? m_pclExpression->pclGetRequete() : nullptr;
    // A statement that asks for no such verification is accepted without looking at the tree.
    if (piRequete && !piRequete->vbAvecVerifNQ()) return true;
    int64_t nLangue = -1;
    return bMemeLangue(m_pclExpression, &nLangue);
}

IDataAccess* piCopieAccesNonCompte(IDataAccess* piSource, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) {
    if (!piSource) return nullptr;
    IDataAccessSqlOp* piCopie = nullptr;
    // A copy already in the table is reused, so several conditions on one data access end up on
    // the same copy. No reference is added here, which matches the uncounted pointers kept by the
    // conditions.
    if (!piSource->bGetInterfaceHashReference(&piCopie, pclTable, nOptions))
        piCopie = piSource->vxpiCopyContext(pclTable, piInfo, nOptions);
    return static_cast<IDataAccess*>(piCopie);
}

namespace {

// The table's copy of a node, made when missing; one reference for the caller.
COpExpression* pclCopieContexte(COpExpression* pcl, CContext* pclContexte, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    if (!pcl) return nullptr;
    COpExpression* p = COpExpression::s_pclCopieDansContexte(pcl, pclContexte, pclTable, piInfo, nOptions);
    if (p) p->AddRef();
    return p;
}

}  // namespace

void CConditionSimple::vxCopyContext(CContext* pclContexte, CConditionSimple* pclSource, CHashTableBounce* pclTable,
                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pCopie = nullptr;
    // Registered before its contents are copied, so that anything reached during the copy that
    // points back to this condition finds it in the table instead of copying it again. The table
    // keeps untyped pointers: the address stored is that of a CConditionSimple and has to be read
    // back as that type.
    if (!pclTable->bGetElement(pclSource, &pCopie, nullptr)) pclTable->xAddElement(pclSource, this);
    try {
        delete m_pclPreFilter;
        m_pclPreFilter = nullptr;
        if (pclSource->m_pclPreFilter)
            m_pclPreFilter = pclSource->m_pclPreFilter->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        COpExpression* pcl = pclCopieContexte(pclSource->m_pclExpression, pclContexte, pclTable, piInfo, nOptions);
        if (m_pclExpression) m_pclExpression->dwRelease();
        m_pclExpression = pcl;
        pcl = pclCopieContexte(pclSource->m_pclExpressionOrigine, pclContexte, pclTable, piInfo, nOptions);
        if (m_pclExpressionOrigine) m_pclExpressionOrigine->dwRelease();
        m_pclExpressionOrigine = pcl;
        m_piDataAccess = nullptr;  // null should the copy throw
        m_piDataAccess = piCopieAccesNonCompte(pclSource->m_piDataAccess, pclTable, piInfo, nOptions);
        m_tabIndiceColonne = pclSource->m_tabIndiceColonne;
        // Sized with null entries so that positions still match the number table even if no
        // utility object is there to fill in the copied items.
        m_tabItemData.assign(pclSource->m_tabItemData.size(), nullptr);
        if (!m_tabItemData.empty() && CSQLManager::ms_piNQUtil)
            CSQLManager::ms_piNQUtil->vxCopieTabItemData(m_tabItemData.data(), pclSource->m_tabItemData.data(),
                                                         static_cast<int>(m_tabItemData.size()), pclTable, piInfo,
                                                         nOptions);
        if (!m_tabColonneRestante.empty()) {
            m_tabColonneRestante.clear();
            _LacheRequetes();
        }
        m_tabColonneRestante = pclSource->m_tabColonneRestante;
        // The copy's statement and outer query live while columns wait.
        if (!m_tabColonneRestante.empty()) _PrendRequetes();
    } catch (...) {
        // The exception ends here and the caller is not told. A failure of the registration above,
        // outside the try, does reach the caller.
        m_tabIndiceColonne.clear();  // the bindings are not usable without their columns
    }
}

CConditionSimple* CConditionSimple::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(_pclNouveau(), pclContexte, this, pclTable, piInfo, nOptions);
}

void CConditionSimple::xCopyArrayCConditionSimple(CTTableau<CConditionSimple*>* ptabCible,
                                                  const CTTableau<CConditionSimple*>& tabSource,
                                                  CContext* pclContexte, CHashTableBounce* pclTable,
                                                  ICopyContextInfo* piInfo, unsigned nOptions, int bAddRef) {
    for (int i = 0; i < tabSource.nGetNbElement(); ++i) {
        CConditionSimple* pclSource = tabSource[i];
        CConditionSimple* pclCopie = nullptr;
        if (pclSource) {
            void* pCopie = nullptr;
            // A condition present twice in the source array is copied once: the second time the
            // table gives the copy registered by the first, and both positions hold the same
            // object. A null element stays null at its index.
            pclCopie = pclTable->bGetElement(pclSource, &pCopie, nullptr)
                           ? static_cast<CConditionSimple*>(pCopie)
                           : pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        }
        // The reference is taken before the insertion and given back if the insertion throws;
        // elements inserted earlier stay in the target array.
        if (pclCopie && bAddRef) pclCopie->AddRef();
        try {
            ptabCible->xInsere(pclCopie, i);
        } catch (...) {
            if (pclCopie && bAddRef) pclCopie->dwRelease();
            throw;
        }
    }
}

void CCondition::vxCopyContext(CContext* pclContexte, CConditionSimple* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    // The base part goes first, as it registers the copy in the table before the terminal data
    // access is copied.
    CConditionSimple::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pcl = dynamic_cast<CCondition*>(pclSource);
    if (!pcl) return;
    m_bJointure = pcl->m_bJointure;
    m_bFromMainQuery = pcl->m_bFromMainQuery;
    // Cleared first so that a copy that throws leaves null rather than an old pointer; the
    // exception is absorbed, and xCreationPreFilter then falls back on the condition's own data
    // access.
    m_piDataAccessTerminal = nullptr;
    try {
        m_piDataAccessTerminal = piCopieAccesNonCompte(pcl->m_piDataAccessTerminal, pclTable, piInfo, nOptions);
    } catch (...) {
    }
}
