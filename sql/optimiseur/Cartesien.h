// The two-operand nodes of the older optimizer's tree: the product of two
// trees (CCartesien, the table manager's product access) and the join
// (CJointure: a product under a join condition, the table manager's join
// access of the older optimizer), with the outer-join kind read from the
// (+) marks of the condition's columns and the ordering of an outer join's
// condition so that its left operand reads the join's left side.
#pragma once
#include <vector>

#include "base/platform/KVUnknown.h"
#include "sql/noeuds/OpAnalyse.h"

class CCondition;
class COpColonne;
class CSelection;
class IItemData;

class CCartesien : public COpBinaire {
public:
    explicit CCartesien(ICommandeForOp* piRequete) : COpBinaire(OPANALYSE_JOINTURE, piRequete) {}
    ~CCartesien() override;

    int bIsJointure() const { return m_bJointure; }
    IDataAccess* piGetDataAccess() const { return m_piDataAccess; }
    // Conditions tested on each row the node makes (a condition that closes
    // a cycle of joins), beside those the selections read: a copy of pcl
    // is kept.
    void xAjouteConditionLignes(COpExpression* pcl);
    const std::vector<COpExpression*>& tabGetConditionsLignes() const { return m_tabConditionsLignes; }
    // The left then the right operand's access, and the table manager's
    // product of both (slot 0), made once. An exception on the way releases
    // what was taken.
    IDataAccess* pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                   int nFlag) override;
    COpAnalyse* Duplique() const override;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override;

protected:
    // The access of both operands combined by the table manager's slot.
    IDataAccess* _xpclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur, int nFlag,
                                     bool bJointure);

    void _DupliqueConditionsLignes(CCartesien* pclCopie) const;

    int m_bJointure = 0;
    IDataAccess* m_piDataAccess = nullptr;  // one reference
    std::vector<COpExpression*> m_tabConditionsLignes;  // one reference each
};

class CJointure : public CCartesien {
public:
    // Join flag 1; the node takes e's columns; the condition is a new
    // CCondition(e, 1).
    CJointure(COpExpression* pclCondition, ICommandeForOp* piRequete);
    ~CJointure() override;

    CCondition* pclGetCondition() const { return m_pclCondition; }
    CSelection* pclGetSelectionJointure() const { return m_pclSelection; }
    int nGetIndiceJointure() const { return m_nIndice; }
    int bAvecVue() const { return m_bAvecVue; }
    // The auxiliary object the statement attaches (one reference).
    void SetAuxiliaire(CKVUnknown* pcl);

    // The join access (table manager slot 1), the condition bound to it.
    IDataAccess* pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                   int nFlag) override;
    // 0 inner, 1 both sides optional, 2 and 3 one side optional, read from
    // the (+) marks; error 28000014 for marks that cannot be combined.
    int eGetOptionJointure() override;
    // Orders an outer join's condition, then sets the with-view flag when
    // the link between the condition's first and last columns (slot 17)
    // has the value 1 on the first column's side.
    void xAvecVue(ITableManager* piGestionnaire);
    // A join whose optional side is its left operand (kind 2) turned into
    // the same join with that side on the right (kind 3): the operands
    // swap and each comparison of the condition is turned round so that
    // its left operand reads the join's left side.
    void RetourneJointureDroite();
    // The condition becomes AND(condition, copy of pcl): a further condition
    // on tables the join reads (one that closes a cycle of joins). Before
    // the join's access is made.
    void xAjouteCondition(COpExpression* pcl);
    // Records the joined selection and the join's index in its arrays; the
    // condition reads the selection's access.
    void SetSelectionJointure(CSelection* pclSelection, int nIndice);
    // From nPosition, the next item of the condition whose access is not the
    // joined selection's; *pnIndice its column number (-1 at the end).
    IItemData* pclGetItemDataEtranger(int* pnIndice, int& nPosition) const;
    // The selection under the join that holds the table (by alias, then by
    // name); *pnCote 0 on the left side, 1 on the right.
    bool _bRechercheSelectionSur(const wchar_t* pszTable, int* pnCote) const;

    COpAnalyse* Duplique() const override;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override;

private:
    CJointure() : CCartesien(nullptr) { m_bJointure = 1; }
    static int _s_eOptionJointure(COpExpression* pclCondition);
    void __OrdonneConditionJointure(COpExpression* pclCondition);
    bool __bRecherche(const wchar_t* pszTable, int nPasse, int* pnCote) const;

    CCondition* m_pclCondition = nullptr;  // join flag 1, one reference
    CSelection* m_pclSelection = nullptr;   // not owned
    int m_nIndice = -1;
    int m_bAvecVue = 0;
    CKVUnknown* m_pclAuxiliaire = nullptr;  // one reference
};
