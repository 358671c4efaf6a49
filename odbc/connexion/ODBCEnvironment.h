// CODBCEnvironment (SQL_HANDLE_ENV): the list of its connections (not
// owned: a connection leaves the list when it goes, and an environment
// that goes detaches the connections still listed) and the ODBC version
// behaviour (ODBC 3 from allocation).
#pragma once
#include <vector>

#include "odbc/handles/ODBCHandle.h"

class CODBCDatabaseConnection;

class CODBCEnvironment : public CODBCHandle {
public:
    CODBCEnvironment() = default;
    ~CODBCEnvironment() override;

    void AjouteConnexion(CODBCDatabaseConnection* pcl) { m_tabConnexions.push_back(pcl); }
    void RetireConnexion(CODBCDatabaseConnection* pcl);
    const std::vector<CODBCDatabaseConnection*>& Connexions() const { return m_tabConnexions; }

    bool bODBC3() const { return m_bODBC3; }
    void SetODBC3(bool b) { m_bODBC3 = b; }

private:
    std::vector<CODBCDatabaseConnection*> m_tabConnexions;
    bool m_bODBC3 = true;
};
