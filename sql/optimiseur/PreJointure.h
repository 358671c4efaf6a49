// The join order of the older optimizer. Each join condition of an n-ary
// product that links exactly two tables becomes a pre-join (CPreJointure)
// with the record estimates of both sides, weighed with the links of the
// data description when the statement consults them; the sorted pre-joins
// are chained by the organiser (COrgaJointure) into join trees
// (CNoeudArbre) of which the first that holds every pre-join and every
// table once is turned into two-operand joins (CJointure).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/platform/KVUnknown.h"

class CCorrecteurSqlNQExec;
class COpColonne;
class COpExpression;
class CSelection;
class ICommandeForOp;
class IDataAccess;
class ITableManager;

class CPreJointure {
public:
    // The condition is not owned.
    CPreJointure(COpExpression* pclCondition, CSelection* pclSelection1, CSelection* pclSelection2,
                 ICommandeForOp* piRequete);
    virtual ~CPreJointure() = default;

    // Exchanges the selections, their estimates and their table numbers.
    void SwapSelection();
    // The estimates of both sides (links weighed in when the statement
    // consults them), then the orientation: the side read first.
    void xCalculCout(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur);
    // qsort order: a pre-join whose first selection has a key-range
    // selector first, then by first, then second estimate.
    static int nComparePreJointure(const void* p1, const void* p2);

    CSelection* pclGetSelection1() const { return m_pclSelection1; }
    CSelection* pclGetSelection2() const { return m_pclSelection2; }
    COpExpression* pclGetCondition() const { return m_pclCondition; }
    int64_t llGetNbEnr1() const { return m_llNbEnr1; }
    int64_t llGetNbEnr2() const { return m_llNbEnr2; }
    int nGetTable1() const { return m_nTable1; }
    int nGetTable2() const { return m_nTable2; }

    // The estimate of one side: the selector's total when its condition
    // has one without parameter, else the key's statistics, else the
    // table's count (bExact cleared).
    int64_t _xllGetCoutSelection(IDataAccess* piAcces, CSelection* pclSelection, const wchar_t* pszCle,
                                 int& bExact) const;
    // The multiplier a side of a link brings: 1 unless the cardinality is
    // 1, then the records per distinct key value.
    int64_t _xllCalculCoeffSelection(IDataAccess* piAcces, CSelection* pclSelection, const wchar_t* pszCle,
                                     int nCardinalite) const;

private:
    CSelection* m_pclSelection1;
    CSelection* m_pclSelection2;
    COpExpression* m_pclCondition;
    int64_t m_llNbEnr1 = -1;
    int64_t m_llNbEnr2 = -1;
    ICommandeForOp* m_piRequete;
    int m_nTable1 = -1;
    int m_nTable2 = -1;
};

// The sorted pre-joins and the correspondence rows: one mark per pre-join
// (1: placed in the tree of that row), and one saved row.
class CTabPreJointure {
public:
    CTabPreJointure() = default;
    ~CTabPreJointure();
    CTabPreJointure(const CTabPreJointure&) = delete;
    CTabPreJointure& operator=(const CTabPreJointure&) = delete;

    void Ajoute(CPreJointure* pcl) { m_tab.push_back(pcl); }  // owned
    void Trie();
    // In sorted order, each pre-join whose two tables the pre-joins before
    // it already link (it closes a cycle) leaves the array; its condition
    // is appended to tabConditions.
    void RetireFermetures(std::vector<COpExpression*>& tabConditions);
    int nGetNb() const { return static_cast<int>(m_tab.size()); }
    CPreJointure* pclGet(int j) const { return m_tab[static_cast<size_t>(j)]; }

    // A new row copying the saved one (zeros without); its index.
    int xNouveauTabCorrespondance();
    // Drops the saved row; saves a copy of row nLigne unless it is -1.
    void xSauveTabCorrespondance(int nLigne);
    int nGetNbLigne() const { return static_cast<int>(m_tabLignes.size()); }
    void Marque(int nLigne, int j) { m_tabLignes[static_cast<size_t>(nLigne)][static_cast<size_t>(j)] = 1; }
    bool bIsMarque(int nLigne, int j) const {
        return m_tabLignes[static_cast<size_t>(nLigne)][static_cast<size_t>(j)] != 0;
    }
    bool bToutMarque(int nLigne) const;
    // The column of pre-join j on the first selection's side (1) or the
    // second's (0).
    COpColonne* pclGetColonne(int j, int nCote) const;
    // The first pre-join after nApres, unmarked in the row, with a column
    // on the table (side 1 tried first); *pnCote the side; -1 when none.
    int nEnumNextJointure(int nLigne, int nApres, const wchar_t* pszTable, int& nCote) const;
    // Whether the table of pre-join j's column on that side is read by a
    // pre-join unmarked in the row.
    bool bDansJointure(int nLigne, int j, int nCote) const;

private:
    std::vector<CPreJointure*> m_tab;
    std::vector<std::vector<int>> m_tabLignes;
    std::vector<int> m_tabSauve;
    bool m_bSauve = false;
};

// A node of a join tree: a pre-join with two children, or a leaf holding a
// column of a pre-join's condition (neither owned); children are counted.
class CNoeudArbre : public CKVUnknown {
public:
    explicit CNoeudArbre(CPreJointure* pcl) : m_pclPreJointure(pcl) {}
    explicit CNoeudArbre(COpColonne* pcl) : m_pclColonne(pcl) {}
    ~CNoeudArbre() override;

    CPreJointure* pclGetPreJointure() const { return m_pclPreJointure; }
    COpColonne* pclGetColonne() const { return m_pclColonne; }
    CNoeudArbre* pclGetGauche() const { return m_pclGauche; }
    CNoeudArbre* pclGetDroite() const { return m_pclDroite; }
    void AjouteGauche(CNoeudArbre* pcl);
    void AjouteDroite(CNoeudArbre* pcl);
    void SupprimeGauche();
    void SupprimeDroite();
    // A copy of the node and, recursively, of its children (one reference).
    CNoeudArbre* xpclDulpique() const;
    // The column of the leftmost leaf.
    COpColonne* pclGetOpColonneGauche() const;
    // A leaf: its column's table is the table. A pre-join: exactly one of
    // its subtrees holds the table.
    bool bTableDansNoeud(const wchar_t* pszTable) const;
    // Every pre-join node finds both of its tables in itself, once.
    bool bIsValide() const;

private:
    CPreJointure* m_pclPreJointure = nullptr;
    COpColonne* m_pclColonne = nullptr;
    CNoeudArbre* m_pclGauche = nullptr;  // one reference
    CNoeudArbre* m_pclDroite = nullptr;  // one reference
};

class COrgaJointure {
public:
    explicit COrgaJointure(CTabPreJointure* pclTab) : m_pclTab(pclTab) {}
    ~COrgaJointure();
    COrgaJointure(const COrgaJointure&) = delete;
    COrgaJointure& operator=(const COrgaJointure&) = delete;

    // Chains the pre-joins from the best one into candidate trees.
    void xLanceConstruction();
    // The first candidate whose row has every pre-join and that is valid;
    // null without candidate; error 28000002 when none is.
    CNoeudArbre* pclGetArbreResultat(const wchar_t* pszNom) const;
    int nGetNbArbre() const { return static_cast<int>(m_tabArbres.size()); }

private:
    // A chain from a table: the first unmarked pre-join reading it, with
    // the leaf of its column there on the left and, on the right, the chain
    // from its other table while another pre-join reads that one.
    CNoeudArbre* __xpclChaine(int nLigne, const wchar_t* pszTable);
    CNoeudArbre* __xConstructionNoeud(int nLigne);

    CTabPreJointure* m_pclTab;
    std::vector<CNoeudArbre*> m_tabArbres;  // one reference each
    std::vector<int> m_tabLigneArbre;       // the row of each tree
};

// The table a column reads: its alias, else its name.
const wchar_t* pszTableColonne(const COpColonne* pcl);
