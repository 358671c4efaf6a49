// CODBCHandle: the base of the four kinds of handle the driver hands out
// (environment, connection, statement, descriptor). A handle is the
// object's address, valid exactly as long as the object lives; every kind
// carries its diagnostic record at the same place, so the diagnostic entry
// points read any of them alike.
#pragma once
#include "odbc/handles/ODBCError.h"

class CODBCHandle {
public:
    CODBCHandle() = default;
    virtual ~CODBCHandle() = default;
    CODBCHandle(const CODBCHandle&) = delete;
    CODBCHandle& operator=(const CODBCHandle&) = delete;

    CODBCError m_clErreur;
};
