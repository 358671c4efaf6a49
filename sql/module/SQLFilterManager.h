// The filter manager (proxy 31): makes the record filters the engine fills
// with an application's filter, and the parser information of pass-through
// sources. It has no fields.
#pragma once
#include "base/abi/ISQLManager.h"

class CSQLFilterManager final : public ISQLFilterManager {
public:
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 28; }
    void Release() override { delete this; }
    int AddRef() override { return 1; }
    void* pQueryProxy(int) override { return nullptr; }
    int nVersion() override { return 1; }
    // A new record filter over the table manager and the data access,
    // without a reference (the engine takes its own).
    ISQLFilter* piGetNewSQLFilter(ITableManager* piTableManager, IDataAccess* piDataAccess) override;
    // A new empty record filter, without a reference.
    ISQLFilter* piGetNewSQLFilter() override;
    // A new pass-through filter, without a reference.
    ISQLParserInformation* pGetNewSQLParserInformation() override;

    // The filters sit in an area above the module's entry, which sets these
    // makers when it is loaded; without them the manager hands out null.
    // Each maker answers a new object without a reference.
    using PFNFILTRE = ISQLFilter* (*)(ITableManager* piTableManager, IDataAccess* piDataAccess);
    using PFNINFOPARSER = ISQLParserInformation* (*)();
    static PFNFILTRE ms_pfnNouveauFiltre;
    static PFNINFOPARSER ms_pfnNouvelleInfoParser;
};
