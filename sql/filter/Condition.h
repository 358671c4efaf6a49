// Conditions: the part of a search condition that the run-time filters
// apply to the records of one table. CConditionSimple holds the expression
// (and the copy kept before it was put in disjunctive form), the data access
// whose records it tests and the items its columns are bound to; CCondition
// adds what the planners know of it: the terminal data access, whether it
// joins another table, whether it reads an outer query.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/platform/KVUnknown.h"

class CContext;
class CHashTableBounce;
class COpExpression;
class CPreFilter;
class CSearchOptimContext;
class CTableHints;
class ICopyContextInfo;
class IDataAccess;
class IItemData;
template <typename T>
class CTTableau;

// The copy table's copy of a data access: the copy already registered for
// it, else a new copy of it; null for null. No reference is added: the
// filters hold their accesses without counting them.
IDataAccess* piCopieAccesNonCompte(IDataAccess* piSource, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions);

class CConditionSimple : public CKVUnknown {
public:
    CConditionSimple() = default;
    // One reference is taken on the expression.
    explicit CConditionSimple(COpExpression* pclExpression) : CConditionSimple(nullptr, pclExpression) {}
    CConditionSimple(IDataAccess* piDataAccess, COpExpression* pclExpression);
    ~CConditionSimple() override;
    CConditionSimple(const CConditionSimple&) = delete;
    CConditionSimple& operator=(const CConditionSimple&) = delete;

    // ---- Virtual operations, in their order ----
    virtual int bIsConditionSimple() const { return 1; }
    virtual IDataAccess* pclGetDataAccessTerminal() const { return nullptr; }
    virtual int vbIsJointure() const { return 0; }
    virtual int vbUseInitialisedMainQuery() const { return 0; }
    // A new condition of the same class filled by DupliqueVers.
    virtual CConditionSimple* Duplique() const;
    // The target gets its own copies of both expressions and the same data
    // access; items, deferred columns and the key and range selection are
    // not copied.
    virtual void DupliqueVers(CConditionSimple* pclCible) const;
    // Copies pclSource into this condition of another statement context:
    // the pair source to copy is registered first; expressions, data access
    // and items are the copy table's copies, made when missing. A failure
    // stops the copy, which keeps what was copied before it.
    virtual void vxCopyContext(CContext* pclContexte, CConditionSimple* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new condition of the same class filled by vxCopyContext.
    virtual CConditionSimple* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions);

    // Copies an array of conditions: each one's copy (the table's when it
    // holds one, so shared conditions stay shared) at the same index, with
    // one reference when bAddRef.
    static void xCopyArrayCConditionSimple(CTTableau<CConditionSimple*>* ptabCible,
                                           const CTTableau<CConditionSimple*>& tabSource, CContext* pclContexte,
                                           CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions,
                                           int bAddRef);

    COpExpression* pclGetExpression() const { return m_pclExpression; }
    COpExpression* pclGetExpressionOrigine() const { return m_pclExpressionOrigine; }
    IDataAccess* piGetDataAccess() const { return m_piDataAccess; }

    // AND-merge: the expression becomes AND(expression, copy of
    // pclExpression) (the kept copy likewise), or a copy of pclExpression
    // when there was none; then the disjunctive form when asked.
    void Fusionne(COpExpression* pclExpression, int bFormeDisjonctive);
    // AND-merge of another condition: its expression (then the disjunctive
    // form); when the merged expression reads more columns, the other
    // condition's items of the new columns and its deferred columns.
    void Fusionne(CConditionSimple* pclAutre);

    // Binds the expression's columns to items of the data access (outer
    // query columns to the outer query's items, deferred while that query
    // has no data access yet), then binds the column nodes to those items.
    void xSetItemData();
    // Binds the deferred columns to the outer query's items, once its data
    // access exists; nothing when none is deferred.
    void xRemplitTabItemDataRestant();
    // Builds the key-range selector of the expression (nMode 1 for the
    // engine filter, 0 otherwise) and runs its analysis on the terminal data
    // access, else on the data access, with the wanted key (may be null).
    // When the analysis throws, the condition is left without selector and
    // the error goes on. pclContexte is not used.
    void xCreationPreFilter(int nMode, CSearchOptimContext* pclContexte, const wchar_t* pszCle,
                            CTableHints* pclHints);
    CPreFilter* pclGetPreFilter() const { return m_pclPreFilter; }
    // Frees the selector's bounds when reading by the key gains nothing
    // from them (only for a selector without parameter whose current range
    // is not empty).
    void SupprimeFiltreInutile(const wchar_t* pszCle) const;
    // The two join conditions cannot hold together.
    bool bConditionJointureInverse(const CConditionSimple* pclAutre) const;

    // The item bound to the statement's column access nColonne; null when
    // the condition binds none.
    IItemData* pclGetItemData(int nColonne) const {
        for (size_t i = 0; i < m_tabItemData.size() && i < m_tabIndiceColonne.size(); ++i)
            if (m_tabIndiceColonne[i] == nColonne) return m_tabItemData[i];
        return nullptr;
    }
    // The index of the column access that item i binds; -1 when none.
    int nGetIndiceItemData(int i) const;
    int nGetNbItemData() const { return static_cast<int>(m_tabItemData.size()); }
    IItemData* piGetItemDataAt(int i) const { return m_tabItemData[static_cast<size_t>(i)]; }
    int nGetColonneItemData(int i) const { return m_tabIndiceColonne[static_cast<size_t>(i)]; }
    const std::vector<int>& tabGetColonneRestante() const { return m_tabColonneRestante; }
    // The item of the column that the condition joins with piItem (the
    // other side of the comparison that reads piItem); null when none.
    IItemData* piGetItemDataJointure(IItemData* piItem) const;

    // Trailing-space properties of the text columns of an expression: the
    // first flag for a column stored with trailing spaces (and the largest
    // size of those in *pnTaille when given), the second for one stored
    // without. Trimming and numeric nodes end their branch.
    static void s_RecupTypeRubriqueEspace(COpExpression* pclExpression, int* pbEspace, int* pbSansEspace,
                                          int* pnTaille);

protected:
    virtual CConditionSimple* _pclNouveau() const { return new CConditionSimple; }
    // Binds the columns the expression reads (see xSetItemData).
    void _xRemplitTabItemData();
    // The references that keep the statement and its outer query alive
    // while columns are deferred (the outer query first when released).
    void _PrendRequetes();
    void _LacheRequetes();
    // Both expressions' column nodes read the bound items.
    void _xMiseAJourColonnes();

    CPreFilter* m_pclPreFilter = nullptr;  // owned
    COpExpression* m_pclExpressionOrigine = nullptr;
    COpExpression* m_pclExpression = nullptr;
    IDataAccess* m_piDataAccess = nullptr;
    std::vector<IItemData*> m_tabItemData;
    // Parallel to m_tabItemData: the column access bound; one slot per
    // column the expression reads (slots past the items stay 0).
    std::vector<int> m_tabIndiceColonne;
    std::vector<int> m_tabColonneRestante;  // outer-query columns not bound yet
};

class CCondition : public CConditionSimple {
public:
    CCondition() = default;
    // m_bJointure from the argument, m_bFromMainQuery from the expression.
    CCondition(COpExpression* pclExpression, int bJointure);

    int bIsConditionSimple() const override { return 0; }
    IDataAccess* pclGetDataAccessTerminal() const override { return m_piDataAccessTerminal; }
    int vbIsJointure() const override { return m_bJointure; }
    int vbUseInitialisedMainQuery() const override { return m_bFromMainQuery && m_tabColonneRestante.empty(); }
    void DupliqueVers(CConditionSimple* pclCible) const override;
    // The simple condition's copy, then the join and outer-query marks and
    // the terminal data access.
    void vxCopyContext(CContext* pclContexte, CConditionSimple* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

    void SetDataAccessTerminal(IDataAccess* pi) { m_piDataAccessTerminal = pi; }
    // Sets the data access: keeps a copy of the expression first when
    // bGardeOrigine, puts the expression in disjunctive form, and binds the
    // columns when bSetItemData.
    void xSetDataAccess(IDataAccess* piDataAccess, int bSetItemData, int bGardeOrigine);
    // True when the statement asks for no language check; otherwise whether
    // every text column of the expression reads a data access of one
    // character set.
    bool bVerifJointureMultilangue(IDataAccess* piDataAccess) const;

protected:
    CConditionSimple* _pclNouveau() const override { return new CCondition; }

private:
    IDataAccess* m_piDataAccessTerminal = nullptr;
    int32_t m_bJointure = 0;
    int32_t m_bFromMainQuery = 0;
};
