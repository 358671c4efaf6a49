/*
 * Keeps one module-wide utility interface and makes parser information through the filter
 * manager's maker.
 */
#include "sql/module/SQLManager.h"

#include "base/abi/ISQLFilter.h"
#include "sql/module/SQLFilterManager.h"

INQUtil* CSQLManager::ms_piNQUtil = nullptr;

void CSQLManager::SetNQUtil(INQUtil* piNQUtil) {
    // The first non-null interface wins; later calls change nothing.
    if (!ms_piNQUtil) ms_piNQUtil = piNQUtil;
}

ISQLParserInformation* CSQLManager::piGetNewSQLParserInformation() {
    ISQLParserInformation* pi = CSQLFilterManager::ms_pfnNouvelleInfoParser
                                    ? CSQLFilterManager::ms_pfnNouvelleInfoParser()
                                    : nullptr;
    if (pi) pi->AddRef();
    return pi;
}
