// What every ODBC entry point of the driver shares: the manager's types
// (iODBC's headers, wide characters of 4 bytes) and the guard that keeps
// exceptions on this side of the C interface: out of memory becomes
// "S1001", any other exception "HY000", both SQL_ERROR on the handle given.
#pragma once
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <new>

#include "odbc/handles/ODBCHandle.h"

#define NQO_ODBC_EXPORT extern "C" __attribute__((visibility("default")))

namespace odbcapi {

template <class F>
SQLRETURN nGarde(CODBCHandle* pcl, F fn) noexcept {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        if (pcl) pcl->m_clErreur.SetErrorNoMemory();
    } catch (...) {
        if (pcl) pcl->m_clErreur.SetLastError(L"HY000", L"Internal error of the driver.");
    }
    return SQL_ERROR;
}

// "IM001" with message 5720 naming the function; SQL_ERROR (a null
// handle: SQL_INVALID_HANDLE). Any kind of handle, statements included.
SQLRETURN FonctionNonSuporte(CODBCHandle* pcl, const wchar_t* pszNom);
inline SQLRETURN FonctionNonSuporteStmt(CODBCHandle* pcl, const wchar_t* pszNom) {
    return FonctionNonSuporte(pcl, pszNom);
}
// "S1C00" with message 2585 naming the information type or attribute.
SQLRETURN InfoNonSupporte(CODBCHandle* pcl, long nType);
inline SQLRETURN InfoNonSupporteStmt(CODBCHandle* pcl, long nType) { return InfoNonSupporte(pcl, nType); }

}  // namespace odbcapi
