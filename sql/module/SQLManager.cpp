#include "sql/module/SQLManager.h"

INQUtil* CSQLManager::ms_piNQUtil = nullptr;

void CSQLManager::SetNQUtil(INQUtil* piNQUtil) {
    if (!ms_piNQUtil) ms_piNQUtil = piNQUtil;
}

ISQLParserInformation* CSQLManager::piGetNewSQLParserInformation() { return nullptr; }
