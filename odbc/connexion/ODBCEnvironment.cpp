/*
 * Keeps the environment's side of a two-way link of plain pointers valid, whichever of the
 * environment and its connections goes first.
 */
#include "odbc/connexion/ODBCEnvironment.h"

#include <algorithm>

#include "odbc/connexion/ODBCDatabaseConnection.h"

CODBCEnvironment::~CODBCEnvironment() {
    for (CODBCDatabaseConnection* pcl : m_tabConnexions) pcl->DetacheEnvironnement();
}

void CODBCEnvironment::RetireConnexion(CODBCDatabaseConnection* pcl) {
    m_tabConnexions.erase(std::remove(m_tabConnexions.begin(), m_tabConnexions.end(), pcl), m_tabConnexions.end());
}
