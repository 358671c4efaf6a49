// The value items of the statements that write: one value of an INSERT
// (CInfoInsertion, DEFAULT when it has no expression) and one assignment of
// an UPDATE SET clause (CInfoAffectation). Their lists create them while the
// statement is parsed, check them in order and regenerate their text.
#pragma once
#include "base/abi/ICommandeSql.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "sql/analyse/InfoToken.h"

class CColonne;
class CCommandeSqlRub;
class CCorrecteurSql;
class COpExpression;
class CXError;
class IDataAccess;
class IItemData;

// Seen by the engine as IInfoInsertion.
class CInfoInsertion : public IInfoInsertion {
public:
    // Takes one reference on the expression (null for DEFAULT).
    CInfoInsertion(COpExpression* pclExpression, const CInfoToken* pclPosition);
    ~CInfoInsertion() override;

    // The read-only views of expression nodes sit in an area above this
    // one, which sets the maker when it is loaded; without it the views
    // below are null.
    using PFNVUE = IExpOpExpression* (*)(const COpExpression* pclNoeud);
    static PFNVUE ms_pfnVue;
    // The expression's view with one reference, null for DEFAULT.
    IExpOpExpression* piGetExpression() override;
    // The view (one reference, the caller's) of a new column node over the
    // target column; null without target column.
    IExpOpExpression* piGetColonne() override;
    // Fills this item as a copy of the source: position, the expression
    // (from the copy table when copied already, else copied, one reference
    // kept) and a copy of the target column.
    void vxCopyContext(CContext* pclContexte, IInfoInsertion* piSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    // A new copy; null when the copy failed.
    CInfoInsertion* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                     unsigned nOptions) override;
    CInfoInsertion(const CInfoInsertion&) = delete;
    CInfoInsertion& operator=(const CInfoInsertion&) = delete;

    // The item a value reads as it is, once bound: a bare column (no array
    // index, no enumeration literal) written to a target item without index
    // (nIndiceCible -1), which then copies it (IItemData::vxCopieDe, the
    // engine taking the value as it holds it). Null for any other value.
    static IItemData* s_piItemCopiable(COpExpression* pclExpression, int nIndiceCible);
    // The expression's check; true without expression.
    bool bVerifie(CCorrecteurSql* pclCorrecteur);
    // The expression's text, or "DEFAULT".
    bool bGetSQL(CXYString<wchar_t>* ps);
    COpExpression* pclGetExpression() const { return m_pclExpression; }
    // The expression's field, for the parameter replacement.
    COpExpression** ppclGetChampExpression() { return &m_pclExpression; }
    // The target column, set by the INSERT list (owned by this item).
    void SetColonne(CColonne* pcl);
    CColonne* pclGetColonne() const { return m_pclColonne; }
    const CInfoToken& clGetPosition() const { return m_clPosition; }

private:
    CInfoToken m_clPosition;
    COpExpression* m_pclExpression;
    CColonne* m_pclColonne = nullptr;
};

class CInfoAffectation {
public:
    // Takes the column over and one reference on the expression.
    CInfoAffectation(CColonne* pclColonne, COpExpression* pclExpression, const CInfoToken* pclPosition);
    ~CInfoAffectation();
    CInfoAffectation(const CInfoAffectation&) = delete;
    CInfoAffectation& operator=(const CInfoAffectation&) = delete;

    // The column must belong to the statement's first FROM item and be in
    // its SELECT list (error 10 otherwise); nothing is checked for a
    // statement that runs on the database server.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // "[table].[column] = value".
    bool bGetSQL(CXYString<wchar_t>* ps);
    // Binds the column and the expression to the data access that the
    // statement updates; false when the access has no such item.
    bool bInit(IDataAccess* piAcces);
    // The expression's value for the current record goes into the column
    // (at its array index; a bare column is copied item to item); false when
    // the item refuses it or was never bound.
    bool bUpdate(CXError* pclErreur);
    CColonne* pclGetColonne() const { return m_pclColonne; }
    COpExpression* pclGetExpression() const { return m_pclExpression; }
    // The expression's field, for the parameter replacement.
    COpExpression** ppclGetChampExpression() { return &m_pclExpression; }
    const CInfoToken& clGetPosition() const { return m_clPosition; }

private:
    CInfoToken m_clPosition;
    CColonne* m_pclColonne;
    COpExpression* m_pclExpression;
    IItemData* m_piItemData = nullptr;
    // Found by bInit: the array index written, and the item copied.
    int m_nIndice = -1;
    IItemData* m_piCopie = nullptr;
    // The expression's value of the record being written, its storage kept
    // from one record to the next.
    CAny m_clValeur;
};
