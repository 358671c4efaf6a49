// The record a list hands the database engine to prepare its data source:
// the browsed name, the item it is browsed along and the application's
// query description when the name is one of its queries.
#pragma once
#include <cstdint>

#include "base/abi/IQueryExecution.h"
#include "base/strings/Tstring.h"

class CQueryExecution final : public IQueryExecution {
public:
    CQueryExecution(const wchar_t* pszTable, const wchar_t* pszParseItem, bool bReinit, uint32_t dwFlags,
                    IDescriptionRequeteKL* piDescription);
    virtual ~CQueryExecution() = default;
    CQueryExecution(const CQueryExecution&) = delete;
    CQueryExecution& operator=(const CQueryExecution&) = delete;

    int nGetVersion() const override { return 1; }
    int nGetCompatSince() const override { return 1; }
    int nGetDllNum_OBSOLETE() const override { return 1; }
    const wchar_t* pszGetTableName() const override { return m_sTable.pszGet(); }
    bool bReinitExistingTable() const override { return m_bReinit != 0; }
    uint32_t dwGetFlags() const override { return m_dwFlags; }
    const wchar_t* pszGetParseItem() const override { return m_sParseItem.pszGet(); }
    int nGetParseFlags() const override { return m_nParseFlags; }
    IDescriptionRequeteKL* vpiGetDescriptionRequeteKL() const override { return m_piDescription; }

private:
    CTString m_sTable;
    CTString m_sParseItem;
    int32_t m_nParseFlags = PARSE_FLAGS;
    int32_t m_bReinit = 0;
    uint32_t m_dwFlags = 0;
    IDescriptionRequeteKL* m_piDescription = nullptr;
};
