#include "sql/module/SQLFilterManager.h"

ISQLFilter* CSQLFilterManager::piGetNewSQLFilter(ITableManager*, IDataAccess*) { return nullptr; }
ISQLFilter* CSQLFilterManager::piGetNewSQLFilter() { return nullptr; }
ISQLParserInformation* CSQLFilterManager::pGetNewSQLParserInformation() { return nullptr; }
