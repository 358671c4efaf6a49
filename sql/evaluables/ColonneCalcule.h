// CColonneCalcule: a computed column of a statement's result handed to the
// data layer, which evaluates it on each record: an evaluable over the
// expression of a SELECT item, holding the item and the statement of its
// expression so that both live while the column is read.
#pragma once
#include "sql/expressions/ExpEvaluable.h"

class CInfoSelect;

class CColonneCalcule : public CExpEvaluable {
public:
    // An evaluable over the item's expression, prepared, with piAcces; one
    // reference on the item and one on its expression's statement.
    CColonneCalcule(IDataAccessSqlOp* piAcces, CInfoSelect* pclItem);
    ~CColonneCalcule() override;

    CInfoSelect* pclGetItem() const { return m_pclItem; }
    ICommandeForOp* piGetRequete() const { return m_piRequete; }

    // The evaluable part as its base copies it; the item and the statement
    // taken from the copy table, or copied.
    void vxCopyContext(CContext* pclContexte, CExpEvaluable* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    CExpEvaluable* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                    unsigned nOptions) override;

private:
    CColonneCalcule() = default;
    void _SetItem(CInfoSelect* pclItem);
    void _SetRequete(ICommandeForOp* piRequete);

    CInfoSelect* m_pclItem = nullptr;
    ICommandeForOp* m_piRequete = nullptr;
};
