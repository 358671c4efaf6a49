// CODBCStatement (SQL_HANDLE_STMT): a statement of a connection. This is
// the handle's frame (allocation, release, diagnostics); preparation,
// execution, binding and fetch build on it.
#pragma once
#include <cstdint>

#include "odbc/handles/ODBCHandle.h"

class CODBCDatabaseConnection;

class CODBCStatement : public CODBCHandle {
public:
    explicit CODBCStatement(CODBCDatabaseConnection* pclConnexion) : m_pclConnexion(pclConnexion) {}
    ~CODBCStatement() override = default;

    CODBCDatabaseConnection* pclGetConnexion() const { return m_pclConnexion; }
    // SQL_CLOSE (0), SQL_DROP (1: the statement is destroyed),
    // SQL_UNBIND (2), SQL_RESET_PARAMS (3).
    virtual void FreeStatement(int nOption);
    // The row count of the last execution (SQL_DIAG_ROW_COUNT).
    int64_t nGetRowCount() const { return m_nNbLignes; }

protected:
    CODBCDatabaseConnection* m_pclConnexion;
    int64_t m_nNbLignes = -1;
};
