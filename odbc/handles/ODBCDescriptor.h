// CODBCDescriptor (SQL_HANDLE_DESC): a descriptor, allocated by a statement
// (implicit: the statement owns it) or by the application (explicit: the
// application frees it). Its records and fields are the statements' part.
#pragma once
#include "odbc/handles/ODBCHandle.h"

class CODBCDescriptor : public CODBCHandle {
public:
    explicit CODBCDescriptor(bool bImplicite) : m_bImplicite(bImplicite) {}
    bool bImplicite() const { return m_bImplicite; }

private:
    bool m_bImplicite;
};
