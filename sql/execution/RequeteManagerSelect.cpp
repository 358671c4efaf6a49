// The local SELECT path of the query manager. Its results (snapshots and
// sorted views) come with the SELECT statement's data access chain; until
// then a local SELECT is not available.
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"

IDataAccess* CRequeteManager::__xpclGetTableAccessQueryNQSelect(const wchar_t*, const CXYString<wchar_t>&, int,
                                                                ITableManager*, CCommandeSql*, COptionExecution,
                                                                const IQueryExecution*) {
    xThrowErrorSQL(2, 1, SQLERR_NON_DISPONIBLE);
}
