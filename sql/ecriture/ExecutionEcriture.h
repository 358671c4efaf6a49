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
class IDataAccess;
class ITableManager;

// Runs an INSERT, UPDATE, DELETE or transaction statement; no data access
// results. Refusals are thrown as the module's errors; a form this version
// does not run (writing through a view or a FROM sub-query) is its "not
// available" error.
void xExecuteEcriture(CCommandeSql* pclRequete, const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlags,
                      ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur);
