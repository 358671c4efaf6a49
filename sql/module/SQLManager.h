// The SQL manager (proxy 32): receives the database engine's utility
// interface and makes parser information of pass-through sources. It has no
// fields; the utility interface is module-wide.
#pragma once
#include "base/abi/ISQLManager.h"

class CSQLManager final : public ISQLManager {
public:
    int nGetVersion() override { return 2; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 28; }
    void Release() override { delete this; }
    int AddRef() override { return 1; }
    void* pQueryProxy(int) override { return nullptr; }
    int nVersion() override { return 1; }
    void SetNQUtil(INQUtil* piNQUtil) override;
    // A new pass-through filter with one reference for the caller (the
    // filter manager's maker); null without it.
    ISQLParserInformation* piGetNewSQLParserInformation() override;
    void SetExceptionInstanceDataMgr(void*) override {}

    // The engine's utility interface given first, kept (never released) for
    // the module's life; null until then.
    static INQUtil* ms_piNQUtil;
};
