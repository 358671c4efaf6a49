// The execution of the statements that write and of the transaction
// statements: the query manager's dispatcher hands them here by kind. INSERT
// opens its target (and runs its source query first), UPDATE and DELETE have
// the planner find the records; the table manager's execute operation then
// writes them in one go. Transactions go to the table manager's four
// transaction operations.
#pragma once

#include "base/strings/kldstr.h"

class CCommandeSql;
class CCorrecteurSqlNQExec;
class CRequeteManager;
class IDataAccess;
class ITableManager;

// Runs an INSERT, UPDATE, DELETE or transaction statement; no data access
// results. Refusals are thrown as the module's errors; a form this version
// does not run (an UPDATE or DELETE over several FROM items, a partial
// result that shows no unique key of its table) is its "not available"
// error.
// pclManager is the query manager whose dispatcher runs the statement.
void xExecuteEcriture(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                      const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piGestionnaire,
                      CCorrecteurSqlNQExec* pclCorrecteur);

// The text an UPDATE or DELETE through a view over one table runs as: the
// same statement on the view's table, the view's condition added (what
// EXPLAIN plans in its place). False for any other statement or shape.
bool bTexteEcritureParVue(CCommandeSql* pclRequete, int nFlags, ITableManager* piGestionnaire,
                          CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psTexte);

// The query manager's dispatcher as the write area reaches it (the query
// manager's area sets the hooks):
// - a write through a view is written again, as text, on the view's table;
//   the statement parsed from that text runs as a statement of its own
//   (views replaced, checked, its sub-queries run); without the hook it is
//   run here, checked for its place only;
// - the sub-queries of an INSERT's source query get their data accesses
//   before the source runs; without the hook such a source is "not
//   available";
// - an INSERT's source query that reads FROM sub-queries (views) runs as a
//   FROM sub-query of a write does (its data access, one reference for the
//   caller); so do the rows of a view with a partial result written
//   through; without the hook they are "not available".
struct SEcritureParTexte {
    using PFNEXECUTE = void (*)(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                                const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piGestionnaire);
    using PFNSOUSREQUETES = void (*)(CRequeteManager* pclManager, CCommandeSql* pclRequete, int nFlags,
                                     ITableManager* piGestionnaire);
    using PFNACCESSOURCE = IDataAccess* (*)(CRequeteManager* pclManager, CCommandeSql* pclRequete,
                                            const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlags,
                                            ITableManager* piGestionnaire);
    static PFNEXECUTE ms_pfnExecute;
    static PFNSOUSREQUETES ms_pfnSousRequetes;
    static PFNACCESSOURCE ms_pfnAccesSource;
};
