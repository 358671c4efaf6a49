// The catalogue functions and the type list: each reads its arguments into
// a request, has the connection fill its catalogue table and makes the
// table's access the statement's result, read like a query's.
#include "odbc/api/ODBCAPI.h"
#include "odbc/catalogue/NQOLEDBSchema.h"
#include "odbc/instruction/ODBCStatement.h"

using odbcapi::nGarde;

namespace {

// The cast goes through CODBCHandle first because the untyped handle stands for that base class;
// only the second cast can adjust the address down to the statement. A null handle stays null
// through both casts, which the callers rely on. Nothing here checks the kind of handle, so h must
// be a statement's.
CODBCStatement* pclStmtCatalogue(SQLHSTMT h) { return static_cast<CODBCStatement*>(static_cast<CODBCHandle*>(h)); }

// One argument text into the request; false with HY090 for a bad length.
bool bArgument(CODBCStatement* pcl, SQLWCHAR* psz, SQLSMALLINT nLongueur, CTexteSchema& clTexte) {
    // The reinterpretation holds because the manager's wide characters are 4 bytes, like wchar_t
    // on this platform.
    if (NQO_bTexteArgument(reinterpret_cast<const wchar_t*>(psz), nLongueur, clTexte)) return true;
    pcl->m_clErreur.SetLastError(L"HY090", L"Invalid string or buffer length.");
    return false;
}

// The catalogue, schema and table arguments every call but the type list
// takes.
bool bNoms(CODBCStatement* pcl, STParamRemplissageSchema& r, SQLWCHAR* pszCatalogue, SQLSMALLINT nCatalogue,
           SQLWCHAR* pszSchema, SQLSMALLINT nSchema, SQLWCHAR* pszTable, SQLSMALLINT nTable) {
    // The && chain stops at the first refused argument, so the later ones stay unread and r may be
    // half filled. Callers must then drop r and return SQL_ERROR; the diagnostic is already set.
    return bArgument(pcl, pszCatalogue, nCatalogue, r.clCatalogue) && bArgument(pcl, pszSchema, nSchema, r.clSchema) &&
           bArgument(pcl, pszTable, nTable, r.clTable);
}

// The table a call names is required: HY009 without one.
bool bTableDonnee(CODBCStatement* pcl, const STParamRemplissageSchema& r) {
    // The test is on the flag, not on the text, so it means something only once bNoms has read the
    // arguments into r.
    if (r.clTable.bDonne) return true;
    pcl->m_clErreur.SetLastError(L"HY009", L"Invalid use of null pointer.");
    return false;
}

// The statement holds table e filled for the request (null: no request).
SQLRETURN nTableSchema(CODBCStatement* pcl, eNQOSCHEMA e, const STParamRemplissageSchema* pstRequete) {
    // The enumeration value is used directly as an index into gTabSchemas, so the order of the two
    // must stay in step. The request is a local of the calling lambda: its address is good only
    // until this call returns. On false no diagnostic is added here.
    return pcl->bInitTableSchema(CNQOLEDBSchema::gTabSchemas[e].clCle, pstRequete) ? SQL_SUCCESS : SQL_ERROR;
}

// The frame of every catalogue call: a null statement is
// SQL_INVALID_HANDLE, the diagnostic is reset, exceptions stay here.
template <class F>
SQLRETURN nSurCatalogue(SQLHSTMT h, F fn) {
    CODBCStatement* pcl = pclStmtCatalogue(h);
    // This test has to come before nGarde, which accepts a null handle but would still run the
    // lambda, and the lambda dereferences pcl.
    if (!pcl) return SQL_INVALID_HANDLE;
    return nGarde(pcl, [&]() -> SQLRETURN {
        // The reset precedes fn so that whatever fn records is still there when the application
        // asks for the diagnostic. Being inside the guard, it is covered against exceptions too.
        pcl->m_clErreur.ResetError();
        return fn(pcl);
    });
}

// The calls that take the three names and one more text (the table types
// of SQLTablesW, the column pattern of SQLColumnsW) into pmTexte.
SQLRETURN nNomsEtTexte(SQLHSTMT h, eNQOSCHEMA e, SQLWCHAR* pszCatalogue, SQLSMALLINT nCatalogue, SQLWCHAR* pszSchema,
                       SQLSMALLINT nSchema, SQLWCHAR* pszTable, SQLSMALLINT nTable, SQLWCHAR* pszTexte,
                       SQLSMALLINT nTexte, CTexteSchema STParamRemplissageSchema::*pmTexte, bool bTableRequise) {
    // Capturing by reference is sound because nGarde runs the lambda before this function returns.
    return nSurCatalogue(h, [&](CODBCStatement* pcl) -> SQLRETURN {
        STParamRemplissageSchema r;
        // The order decides which error is reported: names, then the extra text, then the presence
        // of the table. With an absent table and a refused nTexte, SQLColumnsW therefore gives
        // HY090, not HY009.
        if (!bNoms(pcl, r, pszCatalogue, nCatalogue, pszSchema, nSchema, pszTable, nTable) ||
            !bArgument(pcl, pszTexte, nTexte, r.*pmTexte) || (bTableRequise && !bTableDonnee(pcl, r)))
            return SQL_ERROR;
        return nTableSchema(pcl, e, &r);
    });
}

}  // namespace

NQO_ODBC_EXPORT SQLRETURN SQLTablesW(SQLHSTMT h, SQLWCHAR* pszCatalogue, SQLSMALLINT nCatalogue, SQLWCHAR* pszSchema,
                                     SQLSMALLINT nSchema, SQLWCHAR* pszTable, SQLSMALLINT nTable,
                                     SQLWCHAR* pszTypes, SQLSMALLINT nTypes) {
    // The final false makes the table name optional, so a call without one still reaches the
    // schema table.
    return nNomsEtTexte(h, NQOSCHEMA_TABLES, pszCatalogue, nCatalogue, pszSchema, nSchema, pszTable, nTable, pszTypes,
                        nTypes, &STParamRemplissageSchema::clTypesTable, false);
}

NQO_ODBC_EXPORT SQLRETURN SQLColumnsW(SQLHSTMT h, SQLWCHAR* pszCatalogue, SQLSMALLINT nCatalogue, SQLWCHAR* pszSchema,
                                      SQLSMALLINT nSchema, SQLWCHAR* pszTable, SQLSMALLINT nTable,
                                      SQLWCHAR* pszColonne, SQLSMALLINT nColonne) {
    // The final true makes the table mandatory: without one the call ends with HY009 before any
    // schema table is filled.
    return nNomsEtTexte(h, NQOSCHEMA_COLUMNS, pszCatalogue, nCatalogue, pszSchema, nSchema, pszTable, nTable,
                        pszColonne, nColonne, &STParamRemplissageSchema::clColonne, true);
}

NQO_ODBC_EXPORT SQLRETURN SQLStatisticsW(SQLHSTMT h, SQLWCHAR* pszCatalogue, SQLSMALLINT nCatalogue,
                                         SQLWCHAR* pszSchema, SQLSMALLINT nSchema, SQLWCHAR* pszTable,
                                         SQLSMALLINT nTable, SQLUSMALLINT nUnique, SQLUSMALLINT) {
    return nSurCatalogue(h, [&](CODBCStatement* pcl) -> SQLRETURN {
        STParamRemplissageSchema r;
        // Lengths are checked before the table's presence, as in nNomsEtTexte.
        if (!bNoms(pcl, r, pszCatalogue, nCatalogue, pszSchema, nSchema, pszTable, nTable) || !bTableDonnee(pcl, r))
            return SQL_ERROR;
        // The cast only changes signedness: SQL_INDEX_UNIQUE (0) and SQL_INDEX_ALL (1) pass
        // unchanged. The unnamed last argument has no influence on the request.
        r.nUnique = static_cast<int16_t>(nUnique);
        return nTableSchema(pcl, NQOSCHEMA_STATISTICS, &r);
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLSpecialColumnsW(SQLHSTMT h, SQLUSMALLINT nTypeIdentifiant, SQLWCHAR* pszCatalogue,
                                             SQLSMALLINT nCatalogue, SQLWCHAR* pszSchema, SQLSMALLINT nSchema,
                                             SQLWCHAR* pszTable, SQLSMALLINT nTable, SQLUSMALLINT, SQLUSMALLINT) {
    return nSurCatalogue(h, [&](CODBCStatement* pcl) -> SQLRETURN {
        STParamRemplissageSchema r;
        if (!bNoms(pcl, r, pszCatalogue, nCatalogue, pszSchema, nSchema, pszTable, nTable)) return SQL_ERROR;
        // SQL_BEST_ROWID (1) and SQL_ROWVER (2) keep their values through the cast. The two
        // unnamed arguments, scope and nullability, are not passed on.
        r.nTypeIdentifiant = static_cast<int16_t>(nTypeIdentifiant);
        return nTableSchema(pcl, NQOSCHEMA_SPECIALCOLUMNS, &r);
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLPrimaryKeysW(SQLHSTMT h, SQLWCHAR* pszCatalogue, SQLSMALLINT nCatalogue,
                                          SQLWCHAR* pszSchema, SQLSMALLINT nSchema, SQLWCHAR* pszTable,
                                          SQLSMALLINT nTable) {
    return nSurCatalogue(h, [&](CODBCStatement* pcl) -> SQLRETURN {
        STParamRemplissageSchema r;
        if (!bNoms(pcl, r, pszCatalogue, nCatalogue, pszSchema, nSchema, pszTable, nTable)) return SQL_ERROR;
        return nTableSchema(pcl, NQOSCHEMA_PRIMARYKEYS, &r);
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLForeignKeysW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                          SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                          SQLSMALLINT) {
    // The null request means the names are never read, so their lengths cannot cause HY090 here.
    return nSurCatalogue(h, [&](CODBCStatement* pcl) { return nTableSchema(pcl, NQOSCHEMA_FOREIGNKEYS, nullptr); });
}

NQO_ODBC_EXPORT SQLRETURN SQLProceduresW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                         SQLSMALLINT) {
    // As for the foreign keys, no argument takes part and the table is filled without a request.
    return nSurCatalogue(h, [&](CODBCStatement* pcl) { return nTableSchema(pcl, NQOSCHEMA_PROCEDURES, nullptr); });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetTypeInfoW(SQLHSTMT h, SQLSMALLINT nTypeDonnee) {
    return nSurCatalogue(h, [&](CODBCStatement* pcl) {
        STParamRemplissageSchema r;
        // The type code is passed on unchecked, SQL_ALL_TYPES (0) included; the name fields keep
        // their initial state.
        r.nTypeDonnee = nTypeDonnee;
        return nTableSchema(pcl, NQOSCHEMA_TYPEINFO, &r);
    });
}

// Privileges and procedure columns are not kept by the engine: "IM001".
NQO_ODBC_EXPORT SQLRETURN SQLTablePrivilegesW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                              SQLSMALLINT) {
    // This call does not go through nSurCatalogue: FonctionNonSuporte itself answers
    // SQL_INVALID_HANDLE for a null handle, and no schema table is made the statement's result.
    return odbcapi::FonctionNonSuporteStmt(pclStmtCatalogue(h), L"SQLTablePrivileges");
}

NQO_ODBC_EXPORT SQLRETURN SQLColumnPrivilegesW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                               SQLSMALLINT, SQLWCHAR*, SQLSMALLINT) {
    return odbcapi::FonctionNonSuporteStmt(pclStmtCatalogue(h), L"SQLColumnPrivileges");
}

NQO_ODBC_EXPORT SQLRETURN SQLProcedureColumnsW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                               SQLSMALLINT, SQLWCHAR*, SQLSMALLINT) {
    return odbcapi::FonctionNonSuporteStmt(pclStmtCatalogue(h), L"SQLProceduresColumns");
}
