// What the driver says of itself to the application: SQLGetInfoW (the
// table of information values, a few taken from the connection) and
// SQLGetFunctions (the functions reported as supported).
#include <odbcinst.h>

#include <string>

#include "odbc/api/ODBCAPI.h"
#include "odbc/connexion/ODBCDatabaseConnection.h"
#include "odbc/information/InformationODBC.h"

using odbcapi::nGarde;

namespace {

CODBCDatabaseConnection* pclConnexionInfo(SQLHANDLE h) {
    return static_cast<CODBCDatabaseConnection*>(static_cast<CODBCHandle*>(h));
}

// The data source's entry of the "ODBC Data Sources" section of ODBC.INI
// under its DSN value (at most 260 characters; empty when absent).
std::wstring sEntreeSources(const std::wstring& sDSN) {
    if (sDSN.empty()) return {};
    wchar_t sz[264] = {};
    SQLGetPrivateProfileStringW(L"ODBC Data Sources", sDSN.c_str(), L"", sz, 261, L"ODBC.INI");
    sz[260] = 0;
    return sz;
}

}  // namespace

NQO_ODBC_EXPORT SQLRETURN SQLGetInfoW(SQLHDBC h, SQLUSMALLINT nType, SQLPOINTER pValeur, SQLSMALLINT nTaille,
                                      SQLSMALLINT* pnLongueur) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCDatabaseConnection* pcl = pclConnexionInfo(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        pcl->m_clErreur.ResetError();
        CODBCConnectionInfo& info = pcl->Info();
        const std::wstring sDSN = info.m_clDSN.bDefini() ? info.m_clDSN.sGetValeur() : std::wstring();
        const std::wstring sDBMS = nType == SQL_DBMS_NAME ? sEntreeSources(sDSN) : std::wstring();
        STInfoConnexionODBC c;
        c.pszDSN = sDSN.c_str();
        c.pszCatalogue = pcl->pszGetCatalog();
        c.pszDBMS = sDBMS.c_str();
        c.bServeur = pcl->bServeur();
        switch (NQO_eGetInfo(nType, c, pValeur, nTaille, pnLongueur)) {
            case NQOINFO_OK: return SQL_SUCCESS;
            case NQOINFO_TRONQUE:
                // A text cut to the buffer is reported as the standard asks.
                pcl->m_clErreur.SetLastError(L"01004", nullptr);
                return SQL_SUCCESS_WITH_INFO;
            default: return odbcapi::InfoNonSupporte(pcl, nType);
        }
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetFunctions(SQLHDBC h, SQLUSMALLINT nFonction, SQLUSMALLINT* pnSupporte) {
    // The connection is not used; the answer never fails.
    NQO_GetFunctions(nFonction, pnSupporte);
    return SQL_SUCCESS;
}
