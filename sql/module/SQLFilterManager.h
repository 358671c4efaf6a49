// The filter manager (proxy 31): makes the record filters and the
// parser information of pass-through sources. It has no fields.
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
    // The record filters and the parser information are not carried by this
    // version: null.
    ISQLFilter* piGetNewSQLFilter(ITableManager* piTableManager, IDataAccess* piDataAccess) override;
    ISQLFilter* piGetNewSQLFilter() override;
    ISQLParserInformation* pGetNewSQLParserInformation() override;
};
