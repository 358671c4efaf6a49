// The statements' entry points: preparation, execution, parameters and data
// at execution, row counts.
#include <string>

#include "odbc/api/ODBCAPI.h"
#include "odbc/handles/ODBCChaine.h"
#include "odbc/instruction/ODBCStatement.h"

using odbcapi::nGarde;

namespace {

// Both casts pass through CODBCHandle, the type under which the handles were given out. A null
// handle stays null through them, which lets nSur make the only null test.
CODBCStatement* pclStmt(SQLHSTMT h) { return static_cast<CODBCStatement*>(static_cast<CODBCHandle*>(h)); }
CODBCDescriptor* pclDesc(SQLHDESC h) { return static_cast<CODBCDescriptor*>(static_cast<CODBCHandle*>(h)); }

// The statement's text from a wide argument; false with HY090 for a bad
// length.
bool bTexte(CODBCStatement* pcl, SQLWCHAR* psz, SQLINTEGER nLongueur, std::wstring* ps) {
    // The null test comes first, so bArgument never sees a null text here. A missing statement
    // text is therefore an error, HY009, whereas SQLConnectW accepts a missing user name or
    // password.
    if (!psz || !odbcchaine::bArgument(reinterpret_cast<const wchar_t*>(psz), nLongueur, ps)) {
        pcl->m_clErreur.SetLastError(psz ? L"HY090" : L"HY009", psz ? L"Invalid string or buffer length."
                                                                     : L"Invalid use of null pointer.");
        return false;
    }
    return true;
}

// The frame of every entry point on a handle: a null handle is
// SQL_INVALID_HANDLE, the diagnostic is reset, exceptions stay on this side.
template <class T, class F>
SQLRETURN nSur(T* pcl, F fn) {
    // Tested outside the guard, which is given the handle to work with.
    if (!pcl) return SQL_INVALID_HANDLE;
    return nGarde(pcl, [&]() -> SQLRETURN {
        // The reset comes before the work, so that whatever diagnostic is found after the call was
        // left by this call. It also means that an application must read the diagnostic of one
        // call before making the next on the same handle.
        pcl->m_clErreur.ResetError();
        return fn(pcl);
    });
}

}  // namespace

NQO_ODBC_EXPORT SQLRETURN SQLPrepareW(SQLHSTMT h, SQLWCHAR* pszTexte, SQLINTEGER nLongueur) {
    // The lambda gets the statement already checked and reset; most entry points below only
    // convert types and pass on the result. The text is copied to a local string that lives until
    // nPrepare returns, so the application's buffer is not handed on.
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        std::wstring s;
        if (!bTexte(pcl, pszTexte, nLongueur, &s)) return SQL_ERROR;
        // The statement's methods return an int, narrowed here to SQLRETURN. ODBC return codes are
        // small, from -2 to 100, so nothing is lost.
        return static_cast<SQLRETURN>(pcl->nPrepare(s));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLExecute(SQLHSTMT h) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The result is passed on unchanged, SQL_NEED_DATA included. In that case the application
        // goes on with SQLParamData and SQLPutData on the same handle instead of fetching.
        return static_cast<SQLRETURN>(pcl->nExecute());
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLExecDirectW(SQLHSTMT h, SQLWCHAR* pszTexte, SQLINTEGER nLongueur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        std::wstring s;
        // Same check as in SQLPrepareW, made before the statement is asked to do anything: a bad
        // text leaves it as it was, apart from the diagnostic.
        if (!bTexte(pcl, pszTexte, nLongueur, &s)) return SQL_ERROR;
        return static_cast<SQLRETURN>(pcl->nExecDirect(s));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLNumParams(SQLHSTMT h, SQLSMALLINT* pnNombre) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nNumParams(pnNombre));
    });
}

// The two unnamed arguments, the direction of the parameter and its decimal digits, are not passed
// on, so neither has an effect on the binding.
NQO_ODBC_EXPORT SQLRETURN SQLBindParameter(SQLHSTMT h, SQLUSMALLINT nParametre, SQLSMALLINT, SQLSMALLINT nTypeC,
                                           SQLSMALLINT nTypeSQL, SQLULEN nTailleColonne, SQLSMALLINT, SQLPOINTER pData,
                                           SQLLEN nLongueurBuffer, SQLLEN* pnIndicateur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The application's own addresses are passed, not copies of the values, since ODBC reads
        // bound parameters at execution. The indicator therefore has to be reinterpreted in place,
        // which is right only while SQLLEN has 64 bits; the static_assert in SQLSetDescRec stops
        // the build otherwise.
        return static_cast<SQLRETURN>(pcl->nBindParameter(nParametre, nTypeC, nTypeSQL, nTailleColonne, pData,
                                                          nLongueurBuffer, reinterpret_cast<int64_t*>(pnIndicateur)));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLParamData(SQLHSTMT h, SQLPOINTER* ppToken) {
    // Called in turn with SQLPutData: it tells the application which parameter is awaited, through
    // the token, until the statement needs no more data.
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nParamData(ppToken));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLPutData(SQLHSTMT h, SQLPOINTER pData, SQLLEN nLongueur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The length goes through as it is, so special values such as SQL_NULL_DATA or SQL_NTS
        // reach nPutData and must be handled there.
        return static_cast<SQLRETURN>(pcl->nPutData(pData, nLongueur));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLRowCount(SQLHSTMT h, SQLLEN* pnLignes) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // A null pointer is accepted and the call still succeeds. The same count is given by
        // SQLGetDiagFieldW for SQL_DIAG_ROW_COUNT.
        if (pnLignes) *pnLignes = static_cast<SQLLEN>(pcl->nGetRowCount());
        return SQL_SUCCESS;
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLMoreResults(SQLHSTMT h) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nMoreResults());
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLCancel(SQLHSTMT h) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nCancel());
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetStmtAttrW(SQLHSTMT h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER nLongueur,
                                          SQLINTEGER* pnLongueur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The kind of value depends on the attribute, so the untyped pointer and both lengths are
        // passed on without being looked at.
        return static_cast<SQLRETURN>(pcl->nGetAttr(nAttribut, pValeur, nLongueur, pnLongueur));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLSetStmtAttrW(SQLHSTMT h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER nLongueur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nSetAttr(nAttribut, pValeur, nLongueur));
    });
}

// The same two under their names without the W: iODBC maps an ODBC 2
// application's SQLSetStmtOption, SQLGetStmtOption and SQLParamOptions onto
// the driver's exports of exactly these names (never onto the W forms),
// and answers "IM001" itself when they are missing. A statement attribute
// holds no text, so both forms are one.
NQO_ODBC_EXPORT SQLRETURN SQLGetStmtAttr(SQLHSTMT h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER nLongueur,
                                         SQLINTEGER* pnLongueur) {
    return SQLGetStmtAttrW(h, nAttribut, pValeur, nLongueur, pnLongueur);
}

NQO_ODBC_EXPORT SQLRETURN SQLSetStmtAttr(SQLHSTMT h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER nLongueur) {
    return SQLSetStmtAttrW(h, nAttribut, pValeur, nLongueur);
}

NQO_ODBC_EXPORT SQLRETURN SQLNumResultCols(SQLHSTMT h, SQLSMALLINT* pnNombre) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nNumResultCols(pnNombre));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLDescribeColW(SQLHSTMT h, SQLUSMALLINT nColonne, SQLWCHAR* pszNom, SQLSMALLINT nTailleNom,
                                          SQLSMALLINT* pnLongueurNom, SQLSMALLINT* pnType, SQLULEN* pnTaille,
                                          SQLSMALLINT* pnDecimales, SQLSMALLINT* pnNullable) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The size goes through a local variable because SQLULEN and uint64_t may be distinct
        // types even at equal size. It starts at 0, so that no undefined value can be copied.
        uint64_t nTaille = 0;
        const int n = pcl->nDescribeCol(nColonne, reinterpret_cast<wchar_t*>(pszNom), nTailleNom, pnLongueurNom, pnType,
                                        &nTaille, pnDecimales, pnNullable);
        // SQL_SUCCEEDED is true only for 0 and 1, so the application's variable keeps its value on
        // an error (-1) and also on SQL_NO_DATA (100).
        if (pnTaille && SQL_SUCCEEDED(n)) *pnTaille = static_cast<SQLULEN>(nTaille);
        return static_cast<SQLRETURN>(n);
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLColAttributeW(SQLHSTMT h, SQLUSMALLINT nColonne, SQLUSMALLINT nChamp, SQLPOINTER pTexte,
                                           SQLSMALLINT nTailleOctets, SQLSMALLINT* pnLongueur, SQLLEN* pnNombre) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        int64_t n = 0;
        // The buffer size is in bytes here, as ODBC has it for this call, whereas SQLDescribeColW
        // counts the name in characters. Neither is converted on the way.
        const int r = pcl->nColAttribute(nColonne, nChamp, static_cast<wchar_t*>(pTexte), nTailleOctets, pnLongueur, &n);
        // Numeric attributes come back through their own pointer, written only on success and only
        // if the application gave one.
        if (pnNombre && SQL_SUCCEEDED(r)) *pnNombre = static_cast<SQLLEN>(n);
        return static_cast<SQLRETURN>(r);
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLBindCol(SQLHSTMT h, SQLUSMALLINT nColonne, SQLSMALLINT nTypeC, SQLPOINTER pData,
                                     SQLLEN nLongueur, SQLLEN* pnIndicateur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The column buffer and its indicator are passed as addresses, since ODBC fills them at
        // each fetch. They must stay valid until the column is unbound or bound again.
        return static_cast<SQLRETURN>(
            pcl->nBindCol(nColonne, nTypeC, pData, nLongueur, reinterpret_cast<int64_t*>(pnIndicateur)));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLFetch(SQLHSTMT h) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // A plain fetch is a scroll to the next rowset with no offset, so both functions share one
        // path in the statement and can be mixed on the same cursor.
        return static_cast<SQLRETURN>(pcl->nFetchScroll(SQL_FETCH_NEXT, 0));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLFetchScroll(SQLHSTMT h, SQLSMALLINT nOrientation, SQLLEN nDecalage) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nFetchScroll(nOrientation, nDecalage));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLExtendedFetch(SQLHSTMT h, SQLUSMALLINT nOrientation, SQLLEN nDecalage, SQLULEN* pnLus,
                                           SQLUSMALLINT* pnStatuts) {
    // The count and the statuses are written through reinterpreted pointers. Were SQLULEN only 4
    // bytes, an 8-byte count would overrun the application's variable by 4, so the build stops
    // instead.
    static_assert(sizeof(SQLULEN) == sizeof(uint64_t) && sizeof(SQLUSMALLINT) == sizeof(uint16_t));
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nExtendedFetch(static_cast<int16_t>(nOrientation), nDecalage,
                                                          reinterpret_cast<uint64_t*>(pnLus), pnStatuts));
    });
}

// The cursor is read-only: positioning on a row of the rowset is its only
// operation; refreshing, writing or locking rows are not.
NQO_ODBC_EXPORT SQLRETURN SQLSetPos(SQLHSTMT h, SQLSETPOSIROW nLigne, SQLUSMALLINT nOperation, SQLUSMALLINT) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // Any other operation is refused before the statement is asked to move, so the position in
        // the rowset does not change. The lock argument is not read.
        if (nOperation != SQL_POSITION) return odbcapi::FonctionNonSuporteStmt(pcl, L"SQLSetPos");
        return static_cast<SQLRETURN>(pcl->nSetPos(nLigne));
    });
}

// No bulk operation on a read-only cursor: the manager gets the driver's
// answer for what it does not do.
NQO_ODBC_EXPORT SQLRETURN SQLBulkOperations(SQLHSTMT h, SQLSMALLINT) {
    return odbcapi::FonctionNonSuporteStmt(static_cast<CODBCHandle*>(h), L"SQLBulkOperations");
}

NQO_ODBC_EXPORT SQLRETURN SQLGetData(SQLHSTMT h, SQLUSMALLINT nColonne, SQLSMALLINT nTypeC, SQLPOINTER pBuffer,
                                     SQLLEN nLongueur, SQLLEN* pnIndicateur) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        // The result is passed on as it is, because a long value may be read in several calls: the
        // application relies on SQL_SUCCESS_WITH_INFO and SQL_NO_DATA to know when to stop.
        return static_cast<SQLRETURN>(
            pcl->nGetData(nColonne, nTypeC, pBuffer, nLongueur, reinterpret_cast<int64_t*>(pnIndicateur)));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLCloseCursor(SQLHSTMT h) {
    return nSur(pclStmt(h), [&](CODBCStatement* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nCloseCursor());
    });
}

// ---- Descriptors ----


NQO_ODBC_EXPORT SQLRETURN SQLGetDescFieldW(SQLHDESC h, SQLSMALLINT nRecord, SQLSMALLINT nChamp, SQLPOINTER pValeur,
                                           SQLINTEGER nLongueur, SQLINTEGER* pnLongueur) {
    // Descriptors use the same frame as statements, with the type deduced from the cast pointer;
    // their diagnostic is thus on the descriptor and not on a statement that uses it.
    return nSur(pclDesc(h), [&](CODBCDescriptor* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nGetField(nRecord, nChamp, pValeur, nLongueur, pnLongueur));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLSetDescFieldW(SQLHDESC h, SQLSMALLINT nRecord, SQLSMALLINT nChamp, SQLPOINTER pValeur,
                                           SQLINTEGER nLongueur) {
    return nSur(pclDesc(h), [&](CODBCDescriptor* pcl) -> SQLRETURN {
        // Depending on the field, the pointer argument holds an integer or an address. Only
        // nSetField can tell, so nothing here may read through it.
        return static_cast<SQLRETURN>(pcl->nSetField(nRecord, nChamp, pValeur, nLongueur));
    });
}

// No text in it: the manager calls this name for the ANSI and wide
// applications alike.
NQO_ODBC_EXPORT SQLRETURN SQLSetDescRec(SQLHDESC h, SQLSMALLINT nRecord, SQLSMALLINT nType, SQLSMALLINT nSousType,
                                        SQLLEN nLongueur, SQLSMALLINT nPrecision, SQLSMALLINT nEchelle, SQLPOINTER pData,
                                        SQLLEN* pnLongueur, SQLLEN* pnIndicateur) {
    // Length and indicator are kept by address like bound buffers, so they cannot go through local
    // variables. The check also covers the same conversion in SQLBindParameter, SQLBindCol and
    // SQLGetData, which have none of their own.
    static_assert(sizeof(SQLLEN) == sizeof(int64_t));
    return nSur(pclDesc(h), [&](CODBCDescriptor* pcl) -> SQLRETURN {
        return static_cast<SQLRETURN>(pcl->nSetRec(nRecord, nType, nSousType, nLongueur, nPrecision, nEchelle, pData,
                                                   reinterpret_cast<int64_t*>(pnLongueur),
                                                   reinterpret_cast<int64_t*>(pnIndicateur)));
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetDescRecW(SQLHDESC h, SQLSMALLINT nRecord, SQLWCHAR* pszNom, SQLSMALLINT nTailleNom,
                                         SQLSMALLINT* pnLongueurNom, SQLSMALLINT* pnType, SQLSMALLINT* pnSousType,
                                         SQLLEN* pnLongueur, SQLSMALLINT* pnPrecision, SQLSMALLINT* pnEchelle,
                                         SQLSMALLINT* pnNullable) {
    return nSur(pclDesc(h), [&](CODBCDescriptor* pcl) -> SQLRETURN {
        // With 3 records, asking for the fourth gives SQL_NO_DATA and leaves the output arguments
        // as they were.
        if (nRecord > pcl->nGetCount()) return SQL_NO_DATA;
        SQLINTEGER nOctets = 0;
        // The record is put together from single fields, the name first because its result decides
        // the outcome of the call. The name's size is turned from characters into bytes for
        // nGetField: with 4-byte characters, 20 becomes 80.
        const int nNom = pcl->nGetField(nRecord, SQL_DESC_NAME, pszNom,
                                        static_cast<SQLINTEGER>(nTailleNom) * static_cast<SQLINTEGER>(sizeof(SQLWCHAR)),
                                        &nOctets);
        // A name that cannot be read ends the call before any other field is written.
        if (!SQL_SUCCEEDED(nNom)) return static_cast<SQLRETURN>(nNom);
        // The length comes back in bytes and is divided again, since this call counts in
        // characters.
        if (pnLongueurNom) *pnLongueurNom = static_cast<SQLSMALLINT>(nOctets / static_cast<SQLINTEGER>(sizeof(SQLWCHAR)));
        SQLLEN nLongueurOctets = 0;
        pcl->nGetField(nRecord, SQL_DESC_TYPE, pnType, 0, nullptr);
        pcl->nGetField(nRecord, SQL_DESC_DATETIME_INTERVAL_CODE, pnSousType, 0, nullptr);
        // The length is read into a local SQLLEN that starts at 0, so a field that gives no value
        // is reported as 0.
        pcl->nGetField(nRecord, SQL_DESC_OCTET_LENGTH, &nLongueurOctets, 0, nullptr);
        if (pnLongueur) *pnLongueur = nLongueurOctets;
        pcl->nGetField(nRecord, SQL_DESC_PRECISION, pnPrecision, 0, nullptr);
        pcl->nGetField(nRecord, SQL_DESC_SCALE, pnEchelle, 0, nullptr);
        pcl->nGetField(nRecord, SQL_DESC_NULLABLE, pnNullable, 0, nullptr);
        pcl->m_clErreur.ResetError();
        return static_cast<SQLRETURN>(nNom);
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLCopyDesc(SQLHDESC hSource, SQLHDESC hCible) {
    // Both handles are tested, but only the target takes part in the guard and the reset: every
    // diagnostic of a copy is on the target, and the one of the source is left as it was.
    if (!hSource || !hCible) return SQL_INVALID_HANDLE;
    CODBCDescriptor* pclCible = pclDesc(hCible);
    return nGarde(pclCible, [&]() -> SQLRETURN {
        pclCible->m_clErreur.ResetError();
        // The implementation row descriptor describes the result columns, so the application may
        // not overwrite it. It may still be the source of a copy, as its type is tested only on
        // the target.
        if (pclCible->eType() == CODBCDescriptor::IRD) {
            pclCible->m_clErreur.SetLastError(L"HY016", L"Cannot modify an implementation row descriptor.");
            return SQL_ERROR;
        }
        pclCible->Copie(*pclDesc(hSource));
        return SQL_SUCCESS;
    });
}

// ---- What the driver does not do ----

NQO_ODBC_EXPORT SQLRETURN SQLDescribeParam(SQLHSTMT h, SQLUSMALLINT, SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*) {
    return odbcapi::FonctionNonSuporteStmt(static_cast<CODBCHandle*>(h), L"SQLGetDescribeParam");
}

NQO_ODBC_EXPORT SQLRETURN SQLSetScrollOptions(SQLHSTMT h, SQLUSMALLINT, SQLLEN, SQLUSMALLINT) {
    return odbcapi::FonctionNonSuporteStmt(static_cast<CODBCHandle*>(h), L"SQLSetScrollOptions");
}

NQO_ODBC_EXPORT SQLRETURN SQLSetCursorNameW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT) {
    return odbcapi::FonctionNonSuporteStmt(static_cast<CODBCHandle*>(h), L"SQLSetCursorName");
}

// None of the arguments is read, and the name buffer and the length are left untouched; the
// application must go by the return code.
NQO_ODBC_EXPORT SQLRETURN SQLGetCursorNameW(SQLHSTMT h, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*) {
    return odbcapi::FonctionNonSuporteStmt(static_cast<CODBCHandle*>(h), L"SQLGetCursorName");
}

// The text as the application gave it (the driver does not rewrite SQL):
// its explicit length honoured, the copy cut to the buffer and terminated
// (01004 when cut), the whole length given.
NQO_ODBC_EXPORT SQLRETURN SQLNativeSqlW(SQLHDBC h, SQLWCHAR* pszEntree, SQLINTEGER nEntree, SQLWCHAR* pszSortie,
                                        SQLINTEGER nSortie, SQLINTEGER* pnLongueur) {
    // Only the diagnostic of the handle is used, so the base class is enough and there is no cast
    // to the connection.
    return nSur(static_cast<CODBCHandle*>(h), [&](CODBCHandle* pcl) -> SQLRETURN {
        std::wstring s;
        if (!pszEntree || !odbcchaine::bArgument(reinterpret_cast<const wchar_t*>(pszEntree), nEntree, &s)) {
            pcl->m_clErreur.SetLastError(pszEntree ? L"HY090" : L"HY009", pszEntree ? L"Invalid string or buffer length."
                                                                             : L"Invalid use of null pointer.");
            return SQL_ERROR;
        }
        int64_t n = 0;
        const bool bCoupe = odbcchaine::bCopieSortie(s, reinterpret_cast<wchar_t*>(pszSortie), nSortie, &n);
        // The length of the whole text is given even when the copy is cut. A statement of 30
        // characters in a buffer of 10 leaves 9 and the terminator, gives 30 and returns the
        // warning below.
        if (pnLongueur) *pnLongueur = static_cast<SQLINTEGER>(n);
        // Without an output buffer nothing was lost: the application is only asking for the
        // length, so it gets SQL_SUCCESS and no diagnostic.
        if (bCoupe && pszSortie) {
            pcl->m_clErreur.SetLastError(L"01004", L"String data, right truncated.");
            return SQL_SUCCESS_WITH_INFO;
        }
        return SQL_SUCCESS;
    });
}
