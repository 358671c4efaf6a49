/*
 * Hands out filters and parser information through two replaceable makers, and answers null while
 * a maker is not set.
 */
#include "sql/module/SQLFilterManager.h"

CSQLFilterManager::PFNFILTRE CSQLFilterManager::ms_pfnNouveauFiltre = nullptr;
CSQLFilterManager::PFNINFOPARSER CSQLFilterManager::ms_pfnNouvelleInfoParser = nullptr;

ISQLFilter* CSQLFilterManager::piGetNewSQLFilter(ITableManager* piTableManager, IDataAccess* piDataAccess) {
    return ms_pfnNouveauFiltre ? ms_pfnNouveauFiltre(piTableManager, piDataAccess) : nullptr;
}

ISQLFilter* CSQLFilterManager::piGetNewSQLFilter() {
    // The same maker serves both forms, so it must accept a null table manager and data access.
    return ms_pfnNouveauFiltre ? ms_pfnNouveauFiltre(nullptr, nullptr) : nullptr;
}

ISQLParserInformation* CSQLFilterManager::pGetNewSQLParserInformation() {
    return ms_pfnNouvelleInfoParser ? ms_pfnNouvelleInfoParser() : nullptr;
}
