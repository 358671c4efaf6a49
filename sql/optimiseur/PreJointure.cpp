/*
 * Turns the join conditions of a product into an ordered binary join tree. Each pre-join links two
 * selections; xCalculCout estimates both sides and puts the one to read first in place 1.
 * CTabPreJointure then sorts the pre-joins and can drop those that close a cycle, and
 * COrgaJointure chains the rest into trees, marking in a row per tree which ones it has used.
 * Costing comes first, since sorting reads its results, and the array must be settled before rows
 * exist, because marks go by index. Trees point to the pre-joins without owning them.
 */
#include "sql/optimiseur/PreJointure.h"

#include <cstdlib>
#include <string>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/Tableau.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/filter/PreFilter.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/optimiseur/OutilsOptimiseur.h"
#include "sql/optimiseur/Selection.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/InfoAccesNQ.h"

using optimiseur::bMemeNom;

const wchar_t* pszTableColonne(const COpColonne* pcl) {
    if (!pcl || !pcl->pclGetColonne()) return nullptr;
    return pcl->pclGetColonne()->pszGetAlias();
}

namespace {

const wchar_t* pszAlias(const CSelection* pcl) {
    IDataAccess* pi = pcl ? pcl->piGetDataAccess() : nullptr;
    // A selection without access has no alias, so name matching needs the accesses to be there.
    return pi ? pi->pszGetALIASNAMEINQUERY() : nullptr;
}

bool bSelecteur(const CSelection* pcl) {
    return pcl && pcl->pclGetCondition() && pcl->pclGetCondition()->pclGetPreFilter();
}

// The key kind of the item of that name, or its place as the first part of
// a composite key: a key; *pbItem whether the access has such an item.
bool bCle(IDataAccess* pi, const wchar_t* pszRubrique, bool* pbItem) {
    *pbItem = false;
    if (!pi || !pszRubrique) return false;
    IItemData* piItem = pi->piGetItemData(pszRubrique);
    if (!piItem) return false;
    *pbItem = true;
    // The first part of a composite key counts because a search on it alone can still use that
    // key.
    return piItem->nGetTypeCle() != 0 || pi->bFirstComponentInComposedKey(pszRubrique);
}

}  // namespace

// ---- Pre-join ----

CPreJointure::CPreJointure(COpExpression* pclCondition, CSelection* pclSelection1, CSelection* pclSelection2,
                           ICommandeForOp* piRequete)
    : m_pclSelection1(pclSelection1),
      m_pclSelection2(pclSelection2),
      m_pclCondition(pclCondition),
      m_piRequete(piRequete) {
    // -1 stands for an absent selection; RetireFermetures puts such a side in no group.
    m_nTable1 = pclSelection1 ? pclSelection1->nGetPremiereTable() : -1;
    m_nTable2 = pclSelection2 ? pclSelection2->nGetPremiereTable() : -1;
}

// Selections, row counts and table numbers belong together. Callers holding locals per side, such
// as the accesses in xCalculCout, must swap those themselves.
void CPreJointure::SwapSelection() {
    std::swap(m_pclSelection1, m_pclSelection2);
    std::swap(m_llNbEnr1, m_llNbEnr2);
    std::swap(m_nTable1, m_nTable2);
}

int64_t CPreJointure::_xllGetCoutSelection(IDataAccess* piAcces, CSelection* pclSelection, const wchar_t* pszCle,
                                           int& bExact) const {
    // bExact stays 1 for a count from the pre-filter or the key statistics and drops to 0 when
    // only the count of the whole table is left.
    bExact = 1;
    if (m_piRequete && m_piRequete->vbIsModeSearchOptimKVREQ()) return 0;
    CPreFilter* pclSelecteur = pclSelection->pclGetCondition() ? pclSelection->pclGetCondition()->pclGetPreFilter()
                                                               : nullptr;
    // An evaluable pre-filter wins over the key statistics; one with an inverted condition counts
    // as 0.
    if (pclSelecteur && pclSelecteur->bEvaluable())
        return pclSelecteur->bHasConditionInverse() ? 0 : pclSelecteur->llGetNbEnrTotal();
    if (pszCle) {
        // -1 means no statistic for this key, and the search falls through to the table count.
        const int64_t ll = piAcces->xllStatNbRecord(pszCle);
        if (ll != -1) return ll;
    }
    bExact = 0;
    return piAcces->xllHNbEnr(1, 1);
}

int64_t CPreJointure::_xllCalculCoeffSelection(IDataAccess* piAcces, CSelection*, const wchar_t* pszCle,
                                               int nCardinalite) const {
    if (m_piRequete && m_piRequete->vbIsModeSearchOptimKVREQ()) return 0;
    // A maximum of several, or -1, leaves the other side's count unchanged (factor 1); any value
    // left after the next test gives 0 and cancels it.
    if (nCardinalite > 1 || nCardinalite == -1) return 1;
    if (nCardinalite != 1) return 0;
    int64_t d = piAcces->xllStatNbDDuplicates(pszCle);
    if (d == -1) d = 0;
    int64_t n = piAcces->xllStatNbRecord(pszCle);
    if (n == -1) n = piAcces->xllHNbEnr(1, 1);
    if (n == 0) return 1;
    // With as many duplicates as records the divisor below would be zero, so the whole count is
    // the factor.
    if (d == n) return n;
    // Average records per distinct key, rounded down: 100 records with 80 duplicates leave 20
    // distinct keys, hence 100 / 20 = 5.
    return n / (n - d);
}

void CPreJointure::xCalculCout(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    // In this mode both counts come out as 0 and exact, so below the link step only the pre-filter
    // test can still swap the sides.
    const bool bRecherche = m_piRequete && m_piRequete->vbIsModeSearchOptimKVREQ();
    IDataAccess* pi1 = m_pclSelection1->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche ? 1 : 0);
    IDataAccess* pi2 = m_pclSelection2->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche ? 1 : 0);

    // 1. The two column accesses of the comparison (the leftmost one under
    // ANDs), the first on the first selection's table.
    COpExpression* pclComparaison = m_pclCondition;
    while (pclComparaison && pclComparaison->eGetOp() == OPAND && pclComparaison->pclGetOperande1())
        pclComparaison = pclComparaison->pclGetOperande1();
    CInfoAccesNQ* pclRec1 = nullptr;
    CInfoAccesNQ* pclRec2 = nullptr;
    if (pclComparaison && pclComparaison->nGetNbUseColonne() > 0 && m_piRequete) {
        // The first and the last column used stand for the two sides; a comparison with a single
        // column gives the same access twice.
        pclRec1 = m_piRequete->vpclGetAccesNQ(pclComparaison->nGetColonneUse(0));
        pclRec2 = m_piRequete->vpclGetAccesNQ(pclComparaison->nGetColonneUse(pclComparaison->nGetNbUseColonne() - 1));
    }
    // The condition may name the tables in either order, so the accesses are lined up with the
    // selections.
    if (pclRec1 && pclRec2 && pclRec1->nGetTable() != m_nTable1 && pclRec2->nGetTable() == m_nTable1)
        std::swap(pclRec1, pclRec2);
    const wchar_t* pszRub1 = pclRec1 ? pclRec1->pszGetNomRubrique() : nullptr;
    const wchar_t* pszRub2 = pclRec2 ? pclRec2->pszGetNomRubrique() : nullptr;

    // 2. The link between the two items, when the statement consults links.
    ILink* piLien = nullptr;
    int nCote = 2;
    if (m_piRequete && !m_piRequete->vbOldQueryOptimizerWithoutLink() && pszRub1 && pszRub2) {
        ILinkE::eSIDE eCote = static_cast<ILinkE::eSIDE>(2);
        piLien = pi1->piGetLink(&eCote, pszRub1, pszAlias(m_pclSelection2), pszRub2);
        nCote = static_cast<int>(eCote);
    }
    int e1 = 1, e2 = 1;
    if (!piLien) {
        // 3. Without link.
        m_llNbEnr1 = _xllGetCoutSelection(pi1, m_pclSelection1, nullptr, e1);
        m_llNbEnr2 = _xllGetCoutSelection(pi2, m_pclSelection2, nullptr, e2);
    } else {
        // 4. The link read from its source side.
        if (nCote != 1) {
            // From here side 1 is the link's source. Accesses and item names follow the
            // selections, or the keys below would be looked up in the wrong table.
            SwapSelection();
            std::swap(pi1, pi2);
            std::swap(pszRub1, pszRub2);
        }
        try {
            const wchar_t* pszCle1 = piLien->pszGetRubriqueSource();
            const wchar_t* pszCle2 = piLien->pszGetRubriqueLiee();
            m_llNbEnr1 = _xllGetCoutSelection(pi1, m_pclSelection1, pszCle1, e1);
            m_llNbEnr2 = _xllGetCoutSelection(pi2, m_pclSelection2, pszCle2, e2);
            const int64_t c1 = _xllCalculCoeffSelection(pi1, m_pclSelection1, pszCle1, piLien->nGetCardinaliteMax1());
            const int64_t c2 = _xllCalculCoeffSelection(pi2, m_pclSelection2, pszCle2, piLien->nGetCardinaliteMax2());
            // The factors are crossed: each side's count is multiplied by the records per key on
            // the other side. With 100 rows on side 1 and c2 = 5, m_llNbEnr1 becomes 500.
            m_llNbEnr1 *= c2;
            m_llNbEnr2 *= c1;
        } catch (...) {
            // The link is held through both estimates, which use its key names, and is released on
            // either way out.
            piLien->vRelease();
            throw;
        }
        piLien->vRelease();
    }

    // 5. Orientation.
    bool bI1 = false, bI2 = false;
    // Read after any swap by the link, so the flags describe the current sides. They are not
    // updated by the swaps below, of which at most one runs.
    const bool bK1 = bCle(pi1, pszRub1, &bI1);
    const bool bK2 = bCle(pi2, pszRub2, &bI2);
    auto W = [&] {
        // Swaps unless side 2 is already the keyed one and side 1 has an ordinary item: that
        // layout lets side 2 be read by key for each row of side 1.
        if (!(bI1 && !bK1 && bK2)) SwapSelection();
    };
    // Only side 1 has a key, so it moves to side 2, where the key can serve. A count of 0 on side
    // 1 leaves this rule out.
    if (bK1 && bI2 && !bK2 && m_llNbEnr1 > 0) {
        SwapSelection();
    } else if (bSelecteur(m_pclSelection1) || !bSelecteur(m_pclSelection2)) {
        // Reached when side 1 has a pre-filter or neither side has one. The smaller count goes
        // first: 500 against 20 swaps, unless the key layout tested in W holds. An exact side 1 is
        // not compared with a mere table count on side 2.
        if (e1 == e2 || e2 != 0) {
            if (m_llNbEnr1 > m_llNbEnr2) W();
        }
        // e2 = 0 with e1 exact: kept.
    } else {
        // Only side 2 has a pre-filter, so it is brought to the front whatever the counts.
        W();
    }
}

int CPreJointure::nComparePreJointure(const void* p1, const void* p2) {
    // qsort passes pointers to the array's elements, which are pointers themselves.
    const CPreJointure* a = *static_cast<CPreJointure* const*>(p1);
    const CPreJointure* b = *static_cast<CPreJointure* const*>(p2);
    const bool sa = bSelecteur(a->m_pclSelection1), sb = bSelecteur(b->m_pclSelection1);
    // A pre-filter on side 1 outranks any count: a filtered pair (1000, 1) comes before an
    // unfiltered (20, 500), itself before (20, 900).
    if (sa != sb) return sa ? -1 : 1;
    // Compared rather than subtracted, as a 64-bit difference may not fit the int result.
    if (a->m_llNbEnr1 != b->m_llNbEnr1) return a->m_llNbEnr1 < b->m_llNbEnr1 ? -1 : 1;
    if (a->m_llNbEnr2 != b->m_llNbEnr2) return a->m_llNbEnr2 < b->m_llNbEnr2 ? -1 : 1;
    return 0;
}

// ---- Pre-joins and rows ----

CTabPreJointure::~CTabPreJointure() {
    for (CPreJointure* pcl : m_tab) delete pcl;
}

// Pre-joins that compare equal end in no guaranteed order, since qsort is not stable.
void CTabPreJointure::Trie() {
    if (m_tab.size() > 1)
        std::qsort(m_tab.data(), m_tab.size(), sizeof(CPreJointure*), &CPreJointure::nComparePreJointure);
}

namespace {
// Whether a join condition holds an equality (under its ANDs).
bool bEgaliteJointure(const COpExpression* pcl) {
    // An equality under any operator but AND does not count, as it need not hold for every joined
    // row.
    if (!pcl) return false;
    if (pcl->eGetOp() == OPEGAL) return true;
    return pcl->eGetOp() == OPAND &&
           (bEgaliteJointure(pcl->pclGetOperande1()) || bEgaliteJointure(pcl->pclGetOperande2()));
}
}  // namespace

// Keeps a spanning forest of the tables, best ranked pre-joins first. For 0-1, 1-2 and 0-2 of
// equal rank, the first two put all three tables in group 0; the third finds both ends there and
// its condition goes to tabConditions.
void CTabPreJointure::RetireFermetures(std::vector<COpExpression*>& tabConditions) {
    // The group of each table: tables linked by the pre-joins kept so far.
    std::vector<int> tabGroupe;
    const auto nGroupe = [&](int t) {
        // Negative numbers stand for absent tables and are never stored, so they join no group.
        if (t < 0) return t;
        if (static_cast<size_t>(t) >= tabGroupe.size()) {
            const size_t n = tabGroupe.size();
            tabGroupe.resize(static_cast<size_t>(t) + 1);
            // Each new table starts as its own group; the zeros left by resize would put it in the
            // group of table 0.
            for (size_t i = n; i < tabGroupe.size(); ++i) tabGroupe[i] = static_cast<int>(i);
        }
        while (tabGroupe[static_cast<size_t>(t)] != t) t = tabGroupe[static_cast<size_t>(t)];
        return t;
    };
    // Kept first: equalities on a key of either side (a table read by key
    // per row of the other), then other equalities, then the rest.
    const auto nRang = [&](int j) {
        if (!bEgaliteJointure(pclGet(j)->pclGetCondition())) return 2;
        for (int nCote : {0, 1}) {
            // Side 1 is the first selection, side 0 the second, as in pclGetColonne.
            const COpColonne* pclColonne = pclGetColonne(j, nCote);
            const CSelection* pclSelection = nCote == 1 ? pclGet(j)->pclGetSelection1() : pclGet(j)->pclGetSelection2();
            bool bItem = false;
            if (pclColonne && pclColonne->pclGetColonne() && pclSelection &&
                bCle(pclSelection->piGetDataAccess(), pclColonne->pclGetColonne()->pszGetNom(), &bItem))
                return 0;
        }
        return 1;
    };
    std::vector<bool> tabGarde(m_tab.size(), false);
    // Within a pass the array's order decides, so the result of Trie settles ties of equal rank.
    for (int nPasse : {0, 1, 2}) {
        for (size_t j = 0; j < m_tab.size(); ++j) {
            CPreJointure* pcl = m_tab[j];
            if (tabGarde[j] || nRang(static_cast<int>(j)) != nPasse) continue;
            const int g1 = nGroupe(pcl->nGetTable1()), g2 = nGroupe(pcl->nGetTable2());
            // Both ends are already linked through kept pre-joins. A pre-join with an absent table
            // passes this test and is kept without linking anything.
            if (g1 >= 0 && g1 == g2) continue;
            if (g1 >= 0 && g2 >= 0) tabGroupe[static_cast<size_t>(g2)] = g1;
            tabGarde[j] = true;
        }
    }
    std::vector<CPreJointure*> tab;
    tab.reserve(m_tab.size());
    // Reserved up front so that nothing can throw once deletions begin, which would leave m_tab
    // with dead pointers.
    tabConditions.reserve(tabConditions.size() + m_tab.size());
    for (size_t j = 0; j < m_tab.size(); ++j) {
        if (tabGarde[j]) {
            tab.push_back(m_tab[j]);
            continue;
        }
        // The condition is handed on before its pre-join is deleted, so the comparison can still
        // be applied; no reference is added here.
        tabConditions.push_back(m_tab[j]->pclGetCondition());
        delete m_tab[j];
    }
    m_tab.swap(tab);
}

int CTabPreJointure::xNouveauTabCorrespondance() {
    // A row has one mark per pre-join. It starts from the saved marks if there are any, otherwise
    // with everything unmarked.
    m_tabLignes.push_back(m_bSauve ? m_tabSauve : std::vector<int>(m_tab.size(), 0));
    return static_cast<int>(m_tabLignes.size()) - 1;
}

void CTabPreJointure::xSauveTabCorrespondance(int nLigne) {
    m_tabSauve.clear();
    // -1 forgets the saved marks, so the next row starts blank.
    m_bSauve = nLigne != -1;
    if (m_bSauve) m_tabSauve = m_tabLignes[static_cast<size_t>(nLigne)];
}

bool CTabPreJointure::bToutMarque(int nLigne) const {
    // With no pre-join at all the answer is true.
    for (int j = 0; j < nGetNb(); ++j)
        if (!bIsMarque(nLigne, j)) return false;
    return true;
}

namespace {
COpColonne* pclPremiereColonne(COpExpression* pcl) {
    if (!pcl) return nullptr;
    CTTableau<const COpExpression*> tab;
    pcl->GetColonneList(&tab);
    // Null when the expression uses no column or the first one listed is not a COpColonne.
    return tab.nGetNbElement() ? const_cast<COpColonne*>(dynamic_cast<const COpColonne*>(tab[0])) : nullptr;
}

// Finds the column of one side although the condition is never turned round when the selections
// swap. For "B.id = A.id" with A as selection 1, side 1 meets B.id first, sees another alias and
// answers A.id.
COpColonne* pclColonneCote(COpExpression* pcl, const wchar_t* pszAliasSelection, int nCote) {
    if (!pcl) return nullptr;
    if (pcl->eGetOp() == OPAND) {
        // Under an AND the first comparison that yields a column speaks for the whole condition.
        if (COpColonne* p = pclColonneCote(pcl->pclGetOperande1(), pszAliasSelection, nCote)) return p;
        return pclColonneCote(pcl->pclGetOperande2(), pszAliasSelection, nCote);
    }
    COpExpression* pclPremier = nCote == 1 ? pcl->pclGetOperande1() : pcl->pclGetOperande2();
    COpExpression* pclSecond = nCote == 1 ? pcl->pclGetOperande2() : pcl->pclGetOperande1();
    COpColonne* p = pclPremiereColonne(pclPremier);
    const wchar_t* pszTable = pszTableColonne(p);
    // A column without a table name is taken as matching. The fallback to the other operand is not
    // checked against the alias.
    if (p && (!pszTable || !*pszTable || bMemeNom(pszTable, pszAliasSelection))) return p;
    return pclPremiereColonne(pclSecond);
}
}  // namespace

COpColonne* CTabPreJointure::pclGetColonne(int j, int nCote) const {
    const CPreJointure* pcl = pclGet(j);
    return pclColonneCote(pcl->pclGetCondition(),
                          pszAlias(nCote == 1 ? pcl->pclGetSelection1() : pcl->pclGetSelection2()), nCote);
}

int CTabPreJointure::nEnumNextJointure(int nLigne, int nApres, const wchar_t* pszTable, int& nCote) const {
    for (int j = nApres + 1; j < nGetNb(); ++j) {
        if (bIsMarque(nLigne, j)) continue;
        // Side 1 is tried first. nCote is written only on success and tells which side matched the
        // table.
        for (int c : {1, 0})
            if (bMemeNom(pszTableColonne(pclGetColonne(j, c)), pszTable)) {
                nCote = c;
                return j;
            }
    }
    return -1;
}

bool CTabPreJointure::bDansJointure(int nLigne, int j, int nCote) const {
    const wchar_t* pszTable = pszTableColonne(pclGetColonne(j, nCote));
    int n = 0;
    // The pre-join j must already be marked, or the search would find j itself and the answer
    // would always be true.
    return nEnumNextJointure(nLigne, -1, pszTable, n) >= 0;
}

// ---- Join tree ----

CNoeudArbre::~CNoeudArbre() {
    // Only the children are owned; the pre-join and the column are left alone.
    if (m_pclGauche) m_pclGauche->dwRelease();
    if (m_pclDroite) m_pclDroite->dwRelease();
}

void CNoeudArbre::AjouteGauche(CNoeudArbre* pcl) {
    // The new child is referenced before the old one goes, so setting the same node again, or one
    // from below the old child, does not destroy it.
    if (pcl) pcl->AddRef();
    if (m_pclGauche) m_pclGauche->dwRelease();
    m_pclGauche = pcl;
}

void CNoeudArbre::AjouteDroite(CNoeudArbre* pcl) {
    if (pcl) pcl->AddRef();
    if (m_pclDroite) m_pclDroite->dwRelease();
    m_pclDroite = pcl;
}

void CNoeudArbre::SupprimeGauche() { AjouteGauche(nullptr); }
void CNoeudArbre::SupprimeDroite() { AjouteDroite(nullptr); }

CNoeudArbre* CNoeudArbre::xpclDulpique() const {
    auto* pcl = m_pclPreJointure ? new CNoeudArbre(m_pclPreJointure) : new CNoeudArbre(m_pclColonne);
    // Nodes start without a reference: this one is for the caller, and a leaf made on the fly
    // lives by its parent's.
    pcl->AddRef();
    try {
        for (int i = 0; i < 2; ++i) {
            CNoeudArbre* pclFils = i == 0 ? m_pclGauche : m_pclDroite;
            if (!pclFils) continue;
            CNoeudArbre* pclCopie = pclFils->xpclDulpique();
            if (i == 0) pcl->AjouteGauche(pclCopie);
            else pcl->AjouteDroite(pclCopie);
            // The parent holds the copied child now, so the reference that came with the recursive
            // call is given back.
            pclCopie->dwRelease();
        }
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

// The leftmost leaf is where xLanceConstruction attaches further chains.
COpColonne* CNoeudArbre::pclGetOpColonneGauche() const {
    const CNoeudArbre* p = this;
    while (p->m_pclGauche) p = p->m_pclGauche;
    return p->m_pclColonne;
}

bool CNoeudArbre::bTableDansNoeud(const wchar_t* pszTable) const {
    if (!m_pclPreJointure) return bMemeNom(pszTableColonne(m_pclColonne), pszTable);
    const bool g = m_pclGauche && m_pclGauche->bTableDansNoeud(pszTable);
    const bool d = m_pclDroite && m_pclDroite->bTableDansNoeud(pszTable);
    // Found in both subtrees means false: with A-B, B-C and C-A chained, A sits on the left leaf
    // and again at the far right, so the root answers false and bIsValide rejects the tree.
    return g != d;
}

// A leaf is valid by itself. A join node needs the tables of both its selections below it and two
// valid children.
bool CNoeudArbre::bIsValide() const {
    if (!m_pclPreJointure) return true;
    return bTableDansNoeud(pszAlias(m_pclPreJointure->pclGetSelection1())) &&
           bTableDansNoeud(pszAlias(m_pclPreJointure->pclGetSelection2())) && m_pclGauche &&
           m_pclGauche->bIsValide() && m_pclDroite && m_pclDroite->bIsValide();
}

// ---- Organiser ----

COrgaJointure::~COrgaJointure() {
    for (CNoeudArbre* pcl : m_tabArbres) pcl->dwRelease();
}

// Follows pre-joins from table to table. From A with A-B and B-C, the root is A-B with leaf A on
// the left; B is still used by B-C, so the right child is a B-C node over leaves B and C. The
// result carries one reference, or is null when no unmarked pre-join touches the table.
CNoeudArbre* COrgaJointure::__xpclChaine(int nLigne, const wchar_t* pszTable) {
    int nCote = 1;
    const int j = m_pclTab->nEnumNextJointure(nLigne, -1, pszTable, nCote);
    if (j < 0) return nullptr;
    auto* pcl = new CNoeudArbre(m_pclTab->pclGet(j));
    pcl->AddRef();
    try {
        // Marked before the other side is examined, so that neither bDansJointure nor the
        // recursion picks it again and each call uses up one pre-join.
        m_pclTab->Marque(nLigne, j);
        auto* pclFeuille = new CNoeudArbre(m_pclTab->pclGetColonne(j, nCote));
        pcl->AjouteGauche(pclFeuille);
        const int nAutre = 1 - nCote;
        CNoeudArbre* pclDroite = nullptr;
        if (m_pclTab->bDansJointure(nLigne, j, nAutre))
            pclDroite = __xpclChaine(nLigne, pszTableColonne(m_pclTab->pclGetColonne(j, nAutre)));
        if (pclDroite) {
            pcl->AjouteDroite(pclDroite);
            pclDroite->dwRelease();
        } else {
            pcl->AjouteDroite(new CNoeudArbre(m_pclTab->pclGetColonne(j, nAutre)));
        }
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

CNoeudArbre* COrgaJointure::__xConstructionNoeud(int nLigne) {
    // With -1 the new tree starts from a blank row, otherwise from the marks of the given one.
    m_pclTab->xSauveTabCorrespondance(nLigne);
    const int nNouvelle = m_pclTab->xNouveauTabCorrespondance();
    // The start is side 1 of the first pre-join, the cheapest one after Trie. Index 0 must exist,
    // which the caller checks.
    CNoeudArbre* pcl = __xpclChaine(nNouvelle, pszTableColonne(m_pclTab->pclGetColonne(0, 1)));
    if (!pcl) return nullptr;
    // Both arrays grow before either is filled, so a tree and its row stay at the same index.
    m_tabArbres.reserve(m_tabArbres.size() + 1);
    m_tabLigneArbre.reserve(m_tabLigneArbre.size() + 1);
    m_tabArbres.push_back(pcl);
    m_tabLigneArbre.push_back(nNouvelle);
    return pcl;
}

void COrgaJointure::xLanceConstruction() {
    if (m_pclTab->nGetNb() == 0) return;
    if (!__xConstructionNoeud(-1)) return;
    const int nPreJointures = m_pclTab->nGetNb();
    for (size_t a = 0; a < m_tabArbres.size(); ++a) {
        const int nLigne = m_tabLigneArbre[a];
        bool bAttache = true;
        while (bAttache) {
            bAttache = false;
            // 2. Chains from the table of the leftmost leaf, the tree put in
            // place of each chain's first leaf.
            const std::wstring sTable = pszTableColonne(m_tabArbres[a]->pclGetOpColonneGauche())
                                            ? pszTableColonne(m_tabArbres[a]->pclGetOpColonneGauche())
                                            : L"";
            while (CNoeudArbre* pclChaine = __xpclChaine(nLigne, sTable.c_str())) {
                // The chain's first leaf, on the same table, is replaced and released. The tree
                // gets its parent's reference before the array's is dropped, and the array takes
                // over the chain's.
                pclChaine->AjouteGauche(m_tabArbres[a]);
                m_tabArbres[a]->dwRelease();
                m_tabArbres[a] = pclChaine;
                bAttache = true;
            }
            // 3. The pre-joins left, each on top of the tree when one of its
            // tables is in it.
            for (int nPasse = 0; nPasse <= nPreJointures && !m_pclTab->bToutMarque(nLigne); ++nPasse) {
                for (int j = 0; j < nPreJointures; ++j) {
                    if (m_pclTab->bIsMarque(nLigne, j)) continue;
                    CPreJointure* pclPJ = m_pclTab->pclGet(j);
                    const bool b1 = m_tabArbres[a]->bTableDansNoeud(pszAlias(pclPJ->pclGetSelection1()));
                    // Side 1 wins when both tables are present. The added leaf then repeats a
                    // table, which bTableDansNoeud answers with false.
                    const bool b2 = !b1 && m_tabArbres[a]->bTableDansNoeud(pszAlias(pclPJ->pclGetSelection2()));
                    if (!b1 && !b2) continue;
                    auto* pclRacine = new CNoeudArbre(pclPJ);
                    pclRacine->AddRef();
                    pclRacine->AjouteGauche(m_tabArbres[a]);
                    // Only the table of the other side is added, side 0 when selection 1 was found
                    // in the tree.
                    pclRacine->AjouteDroite(new CNoeudArbre(m_pclTab->pclGetColonne(j, b1 ? 0 : 1)));
                    m_tabArbres[a]->dwRelease();
                    m_tabArbres[a] = pclRacine;
                    m_pclTab->Marque(nLigne, j);
                }
            }
        }
    }
}

CNoeudArbre* COrgaJointure::pclGetArbreResultat(const wchar_t* pszNom) const {
    // No pre-join, no tree: the caller gets null and no error.
    if (m_tabArbres.empty()) return nullptr;
    // A tree qualifies when it has used every pre-join, which one with unlinked groups of tables
    // cannot. It still belongs to this object; a caller that keeps it longer must add a reference.
    for (size_t a = 0; a < m_tabArbres.size(); ++a)
        if (m_pclTab->bToutMarque(m_tabLigneArbre[a]) && m_tabArbres[a]->bIsValide()) return m_tabArbres[a];
    xThrowErrorSQL(7, 1, SQLERR_REQUETE, pszNom ? pszNom : L"", L"");
}
