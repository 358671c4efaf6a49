// CExpEvaluable: an expression handed to the data layer (IExpEvaluable),
// which binds it to its records and evaluates it row by row (a join filter,
// the HAVING condition, a computed select item). It holds the expression
// (counted), the data access its columns are bound to (not counted), the
// mode of that binding and the error of the last failed evaluation.
//
// Declared here, beside the nodes, because the column nodes bind themselves
// through it; its operations are defined in sql/evaluables, which sees every
// node class.
#pragma once
#include <cstdint>

#include "base/abi/IExpEvaluable.h"
#include "sql/module/ErreurSQL.h"

class CContext;
class COpExpression;
class ICommandeForOp;

class CExpEvaluable : public IExpEvaluable {
public:
    // With bPrepare, the expression's InitAnalyse(nHint, null) first; the
    // evaluable then keeps a duplicate of the expression, the access and the
    // mode.
    CExpEvaluable(IDataAccessSqlOp* piAcces, COpExpression* pclExpression, int bPrepare, int nMode, int nHint);
    // No access, mode 0; keeps the expression itself (with bPrepare, its
    // InitAnalyse(0, null) first).
    CExpEvaluable(COpExpression* pclExpression, int bPrepare);
    CExpEvaluable();
    ~CExpEvaluable() override;
    CExpEvaluable(const CExpEvaluable&) = delete;
    CExpEvaluable& operator=(const CExpEvaluable&) = delete;

    // A new evaluable bound (xInit) with one reference for the caller; one
    // that cannot be bound is released and its error goes on.
    template <class T>
    static T* s_xpclInitialise(T* pcl) {
        pcl->AddRef();
        try {
            pcl->xInit();
        } catch (...) {
            pcl->dwRelease();
            throw;
        }
        return pcl;
    }

    // ---- IExpEvaluable, in its order ----
    // The value into pclResultat; false, with the module's error kept in the
    // evaluation error, when the evaluation throws one.
    bool bEvalue(CAny* pclResultat) override;
    // Binds the expression's columns to the access.
    void xInit() override;
    IExpEvaluable* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) override;
    // The copy that the table maps this evaluable to (null when none); true
    // when the table had one.
    bool bGetInterfaceHashReference(IExpEvaluable** ppiCopie, CHashTableBounce* pclCopies, unsigned nOptions) override;
    void xInit(IDataAccessSqlOp* piAcces) override;
    bool vbConstant(int n) const override;
    CXError* vpclGetEvaluationError() override { return &m_clErreurEvaluation; }
    // A full-text match's search name; null otherwise.
    const wchar_t* vpszGetNomFullText() override;
    bool vbGetSQL(CXYString<wchar_t>* psSQL) override;
    bool vbDeterministic() const override;
    bool vbPrecise() const override;
    int eGetTypeNQ() const override;
    int vnGetIntegerPart() const override;
    int vnGetDecimalPart() const override;
    int vnGetTaillePhysique() const override;
    IEnumerationVM* vpiGetEnumerationVM() const override;
    ICombinaisonVM* vpiGetCombinaisonVM() const override;
    // Binds the columns the statement's own access could not bind (the
    // correlated columns of a sub-query) to the main statement's access.
    void vRemplitTabItemDataRestant() override;

    // ---- Appended ----
    virtual void InitAnalyse();
    virtual void vxCopyContext(CContext* pclContexte, CExpEvaluable* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new evaluable copied into a context; null when it could not be made.
    virtual CExpEvaluable* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                            ICopyContextInfo* piInfo, unsigned nOptions);

    // Releases the expression and keeps a duplicate of the new one.
    void ChangeOpExpression(COpExpression* pclExpression);
    // The value into pclResultat; exceptions pass through.
    void xEvalue(CAny* pclResultat);

    COpExpression* pclGetExpression() const { return m_pclExpression; }
    IDataAccessSqlOp* piGetDataAccess() const { return m_piAcces; }
    // Non-zero: columns bind in query mode.
    int nGetMode() const { return m_nMode; }

protected:
    // The statement given to the size and enumeration questions: none here.
    virtual ICommandeForOp* _piGetRequetePropre() const { return nullptr; }
    void _SetExpression(COpExpression* pclExpression);

    IDataAccessSqlOp* m_piAcces = nullptr;
    COpExpression* m_pclExpression = nullptr;
    _CXErrorModule28 m_clErreurEvaluation;
    int32_t m_nMode = 0;
};
