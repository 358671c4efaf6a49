// CExpEvaluableAutonome: a stand-alone expression handed to the data layer
// (a filter or computed expression over one data source, parsed without a
// statement around it). It owns the expression's statement, an expression
// command over the data source (or, at edit time, over a file of the data
// description), which answers the nodes' questions about tables and
// columns.
#pragma once
#include "sql/expressions/ExpEvaluable.h"

class CCommandeExpression;
class CCorrecteurSql;
class IDescriptionConnexion;
class IFichierGenerique;
class INQDataSourceDescription;

class CExpEvaluableAutonome : public CExpEvaluable {
public:
    // Keeps the expression itself; its statement becomes a new expression
    // command over the source and the connection (bFlag kept by it).
    CExpEvaluableAutonome(INQDataSourceDescription* piSource, IDescriptionConnexion* piConnexion,
                          COpExpression* pclExpression, bool bFlag);
    // Edit time: the command is over the file of the data description.
    CExpEvaluableAutonome(IFichierGenerique* piFichier, COpExpression* pclExpression);
    ~CExpEvaluableAutonome() override;

    // Gives back the statement's virtual machine reference first, so that a
    // language call made by the evaluation starts from a fresh one.
    bool bEvalue(CAny* pclResultat) override;

    // Checks the expression with its own statement (false stops), computes
    // its digits, and binds it to the access when one is given.
    bool bVerifieEtInitialise(CCorrecteurSql* pclCorrecteur, IDataAccessSqlOp* piAcces);

    using CExpEvaluable::vxCopyContext;
    // As the plain evaluable's, then the statement: the copy the table holds
    // or a new copy of it, which the copied expression then names.
    virtual void vxCopyContext(CContext* pclContexte, CExpEvaluableAutonome* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    CExpEvaluable* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                    unsigned nOptions) override;

    CCommandeExpression* pclGetCommande() const { return m_pclCommande; }

protected:
    ICommandeForOp* _piGetRequetePropre() const override;

private:
    // The empty target of a context copy.
    CExpEvaluableAutonome() = default;
    void _SetCommande(CCommandeExpression* pcl);

    CCommandeExpression* m_pclCommande = nullptr;
};
