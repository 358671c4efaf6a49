// The record a data source is prepared from (IQueryExecution): what a list
// bound to a data file or a query hands the database engine before its
// first read (the SQL module's table manager passes it on unread). A
// table of operations used by position, each at its slot (counted from 0);
// the three empty version slots keep the positions and answer nothing. Not
// counted: the caller keeps the record alive for the call.
#pragma once
#include <cstdint>

class IDescriptionRequeteKL;

class IQueryExecution {
public:
    // The record's own flag: the source may be reinitialised in place.
    static constexpr uint32_t FLAG_8192 = 0x2000;
    // The parse flags a list's browse asks (always this value), and those a
    // chart's series read from a query asks.
    static constexpr int PARSE_FLAGS = 128;
    static constexpr int PARSE_FLAGS_SERIE = 0x4000;

    // 0-2: the record's version (1), the oldest version it is compatible
    // with (1), and the obsolete module number (1).
    virtual int nGetVersion() const = 0;
    virtual int nGetCompatSince() const = 0;
    virtual int nGetDllNum_OBSOLETE() const = 0;
    // 3-5: empty version slots.
    virtual void vVersionReserved3() const {}
    virtual void vVersionReserved4() const {}
    virtual void vVersionReserved5() const {}
    // 6: the name of the table (data file, query or source) to prepare.
    virtual const wchar_t* pszGetTableName() const = 0;
    // 7: whether an existing table of that name is reinitialised.
    virtual bool bReinitExistingTable() const = 0;
    // 8: the flags (0 or FLAG_8192).
    virtual uint32_t dwGetFlags() const = 0;
    // 9: the item the source is browsed along (may be empty).
    virtual const wchar_t* pszGetParseItem() const = 0;
    // 10: the parse flags (PARSE_FLAGS or PARSE_FLAGS_SERIE).
    virtual int nGetParseFlags() const = 0;
    // 11: the description of the application's query, null for a file.
    virtual IDescriptionRequeteKL* vpiGetDescriptionRequeteKL() const = 0;

protected:
    ~IQueryExecution() = default;
};
