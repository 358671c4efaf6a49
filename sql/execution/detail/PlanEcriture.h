// The plan of a write under EXPLAIN, built by the dispatcher in place of the
// write's execution (execution/RequeteExplain.cpp).
#pragma once

class CCommandeSql;
class CCorrecteurSqlNQExec;
class IDataAccess;
class ITableManager;

// The data access a write would go through, nothing written: an INSERT's
// target, the planner's access over the one table of an UPDATE or DELETE.
// One reference for the caller. A write through a view or FROM sub-query
// (run as another statement on the view's table) is "not available"
// (28000990 at 2.kind).
IDataAccess* xpiPlanEcriture(CCommandeSql* pclRequete, const wchar_t* pszNom, ITableManager* piGestionnaire,
                             CCorrecteurSqlNQExec* pclCorrecteur);
