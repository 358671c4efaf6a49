// The plan of a write under EXPLAIN, built by the dispatcher in place of the
// write's execution (execution/RequeteExplain.cpp).
#pragma once

class CCommandeSql;
class CCorrecteurSqlNQExec;
class CRequeteManager;
class IDataAccess;
class ITableManager;

// The data access a write would go through, nothing written: an INSERT's
// target (through a view over one table, that table), the planner's access
// over the one table of an UPDATE or DELETE; for an UPDATE or DELETE
// through a view, the plan of the statement it runs as on the view's table
// (dispatched by pclManager in explain mode, held until the plan is
// written: LacheEcrituresPlanifiees). One reference for the caller.
// Another write through a view or FROM sub-query is "not available"
// (28000990 at 2.kind).
IDataAccess* xpiPlanEcriture(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                             ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur);
// Lets go of the statements planned in place of writes through views.
void LacheEcrituresPlanifiees();
