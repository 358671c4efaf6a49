// The statements that write (INSERT, UPDATE, DELETE) and the transaction
// statements. The parser fills them; their checks, texts, copies and
// parameter passes are defined with the value lists (sql/operandes), their
// execution through the engine with the write area (sql/ecriture).
#pragma once
#include "sql/requetes/CommandeSql.h"

class CTableauInsertion;
class CTableauAffectation;
class CColonne;
class CCorrecteurSqlNQExec;

// INSERT INTO table [(columns)] VALUES (...), ... or INSERT ... SELECT.
// The FROM list holds the target first; the SELECT list the INSERT columns;
// the FROM sub-queries the source query (and, for a view target, the view in
// first place).
class CRequeteInsert : public CCommandeSqlRub {
public:
    CRequeteInsert(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec);
    // The empty target of a deep copy.
    CRequeteInsert();
    ~CRequeteInsert() override;

    // ---- The parser's ----
    // A value of the current row (null: DEFAULT); the value takes one
    // reference on the expression.
    void xAjouteInsertion(COpExpression* pclExpression, const CInfoToken& clPosition);
    // Closes the current row.
    void xNouvelleListeInsertion();
    // The target's position, recorded at the end of the statement.
    void SetPositionCible(const CInfoToken& cl) { m_clPositionCible = cl; }
    const CInfoToken& clGetPositionCible() const { return m_clPositionCible; }
    // The position of the VALUES clause (errors 28 and 75 point there).
    void SetPositionValeurs(const CInfoToken& cl);

    CTableauInsertion& clGetValeurs() { return *m_pclValeurs; }
    // The source query of INSERT ... SELECT, or null.
    CCommandeSqlRub* pclGetSource() const;

    // ---- What the engine reads ----
    IInsert* piGetInsert() override;
    ICommandeSql* vpiGetReqSource() override { return pclGetSource(); }
    // The statement whose data access gives the source rows.
    ICommandeSql* piGetInsertSource() override { return m_pclSourceLue ? m_pclSourceLue : pclGetSource(); }
    // While the statement runs: the statement that read the source's rows
    // when the dispatcher ran another in the source's place (its only FROM
    // sub-query, merged down), else null. Owned by the source.
    void SetSourceLue(CCommandeSqlRub* pcl) { m_pclSourceLue = pcl; }

    // ---- Passes ----
    // The base's replacement; a view target, added after the source query
    // that the parser gave, is then moved in first place.
    bool vbReplaceView(ITableManager* piGestionnaire, CMapVue* pclMap, CXError* pclErreur) override;
    void vAjouteSousRequeteFrom() override;
    bool _bVerifie(CCorrecteurSql* pclCorrecteur) override;
    bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) override;
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    // A new statement equal to this one, with one reference for the caller.
    CRequeteInsert* xpclGetDuplicate();
    // The base copy, then the rows of values (copied in context).
    using CCommandeSqlRub::vxCopyContext;
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;

    // Runs the statement through the table manager's execute operation;
    // an engine refusal is thrown as the module's error.
    void xCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, ITableManager* piGestionnaire,
                         CCorrecteurSqlNQExec* pclCorrecteur, int nFlags);

private:
    CTableauInsertion* m_pclValeurs;
    CInfoToken m_clPositionCible;
    CCommandeSqlRub* m_pclSourceLue = nullptr;
};

// UPDATE table SET column = value, ... [WHERE condition].
class CRequeteUpdate : public CCommandeSqlWhere {
public:
    CRequeteUpdate(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec);
    CRequeteUpdate();
    ~CRequeteUpdate() override;

    // A SET entry (the parser's): the entry owns the column and takes one
    // reference on the value.
    void xAjouteAffectation(CColonne* pclColonne, COpExpression* pclExpression, CInfoToken* pclPosition);
    CTableauAffectation& clGetAffectations() { return *m_pclAffectations; }

    IUpdate* piGetUpdate() override;

    bool _bVerifie(CCorrecteurSql* pclCorrecteur) override;
    // The WHERE clause's parameters, then the SET entries from the last: an
    // entry whose value lost its parameter goes; none left is error 89.
    bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) override;
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    CRequeteUpdate* xpclGetDuplicate();
    using CCommandeSqlWhere::vxCopyContext;
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;

    // The planner's access finds the records; the engine updates them.
    void xCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, ITableManager* piGestionnaire,
                         CCorrecteurSqlNQExec* pclCorrecteur, int nFlags);

private:
    CTableauAffectation* m_pclAffectations;
};

// DELETE FROM table [WHERE condition].
class CRequeteDelete : public CCommandeSqlWhere {
public:
    CRequeteDelete(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)
        : CCommandeSqlWhere(eREQUETE_DELETE, bLitU, cl, eV, bPhys, bExec) {}
    CRequeteDelete() = default;

    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    CRequeteDelete* xpclGetDuplicate();
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CRequeteDelete>(pclContexte, this, pclTable, piInfo, nOptions);
    }

    void xCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, ITableManager* piGestionnaire,
                         CCorrecteurSqlNQExec* pclCorrecteur, int nFlags);
};

// BEGIN / START TRANSACTION, COMMIT, ROLLBACK and SET ISOLATION LEVEL: the
// request is handed to the table manager's transaction operations.
class CRequeteTransaction : public CCommandeSql {
public:
    // The action.
    enum : int32_t { eAUCUNE = 0, eDEBUT = 1, eVALIDE = 2, eANNULE = 3, eISOLATION = 4 };
    // The isolation level when none is written.
    static constexpr int32_t ISOLATION_AUCUNE = 4;

    CRequeteTransaction(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
        : CCommandeSql(bLitU, cl, eV, bPhys) {
        m_eType = eREQUETE_TRANSACTION;
    }
    void vSetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }
    void vSetTokenText(const CInfoTokenTexte& cl) override { m_clTokenTexte = cl; }
    const CInfoTokenTexte& clGetTokenTexte() const { return m_clTokenTexte; }

    // The parser's: BEGIN with its level, SET ISOLATION LEVEL, COMMIT and
    // ROLLBACK with the grammar's count.
    void SetBegin(int nIsolation) { _Set(eDEBUT, nIsolation, m_nNombre); }
    void SetIsolation(int nIsolation) { _Set(eISOLATION, nIsolation, m_nNombre); }
    void SetCommit(int nNombre) { _Set(eVALIDE, m_nIsolation, nNombre); }
    void SetRollback(int nNombre) { _Set(eANNULE, m_nIsolation, nNombre); }
    int nGetAction() const { return m_eAction; }
    int nGetIsolation() const { return m_nIsolation; }
    int nGetNombre() const { return m_nNombre; }

    // Calls the table manager's operation of the action; a refusal is
    // thrown as the module's error. A statement without action does
    // nothing.
    void xExecute();

private:
    void _Set(int32_t eAction, int32_t nIsolation, int32_t nNombre) {
        m_eAction = eAction;
        m_nIsolation = nIsolation;
        m_nNombre = nNombre;
    }
    ITableManager* m_piGestionnaire = nullptr;
    CInfoTokenTexte m_clTokenTexte;
    int32_t m_nIsolation = ISOLATION_AUCUNE;
    int32_t m_nNombre = 0;
    int32_t m_eAction = eAUCUNE;
};
