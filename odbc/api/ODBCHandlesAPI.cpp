// The handle layer's entry points: allocation and release of the four kinds
// of handle, environment and connection attributes, the end of
// transactions and the diagnostics. Only the wide forms are exported: the
// manager maps the ANSI and ODBC 2 calls onto them (the statement
// attributes aside, ODBCStatementAPI.cpp).
#include <cstring>
#include <cwchar>
#include <string>

#include "odbc/api/ODBCAPI.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/connexion/ODBCDatabaseConnection.h"
#include "odbc/connexion/ODBCEnvironment.h"
#include "odbc/handles/ODBCChaine.h"
#include "odbc/handles/ODBCDescriptor.h"
#include "odbc/instruction/ODBCStatement.h"

using odbcapi::nGarde;

namespace odbcapi {

// Shared answer for a whole function the driver lacks: the name goes into the message and the
// state is IM001. A null handle is answered here, so callers may pass theirs on without testing
// it.
SQLRETURN FonctionNonSuporte(CODBCHandle* pcl, const wchar_t* pszNom) {
    if (!pcl) return SQL_INVALID_HANDLE;
    pcl->m_clErreur.SetLastErrorMsg(L"IM001", NQOMSG_FONCTION_NON_SUPPORTEE, pszNom);
    return SQL_ERROR;
}

// The counterpart for one attribute or information type: its number goes into the message instead
// of a name. SQLGetConnectAttrW ends here for each attribute it has no case for.
SQLRETURN InfoNonSupporte(CODBCHandle* pcl, long nType) {
    if (!pcl) return SQL_INVALID_HANDLE;
    pcl->m_clErreur.SetLastErrorMsg(L"S1C00", NQOMSG_INFO_NON_SUPPORTEE, static_cast<int>(nType));
    return SQL_ERROR;
}

}  // namespace odbcapi

namespace {

// Every handle made by SQLAllocHandle holds the address of the CODBCHandle base, so this is the
// only valid first step back from the void pointer. The two functions below go down to the derived
// class from there; they check nothing, and the caller must know the kind of handle.
CODBCHandle* pclHandle(SQLHANDLE h) { return static_cast<CODBCHandle*>(h); }
CODBCEnvironment* pclEnv(SQLHANDLE h) { return static_cast<CODBCEnvironment*>(pclHandle(h)); }
CODBCDatabaseConnection* pclDbc(SQLHANDLE h) { return static_cast<CODBCDatabaseConnection*>(pclHandle(h)); }

// The copy is made byte by byte because the application's buffer carries no type and may not be
// aligned for an integer. It writes the size of one SQLINTEGER, so it suits only attributes of
// that size; a null pointer means that the value is not wanted.
void EcritEntier(SQLPOINTER p, SQLINTEGER n) {
    if (p) std::memcpy(p, &n, sizeof(n));
}

// Ends the transaction of one connection; SQLEndTran calls it once for a connection handle and
// once per connection for an environment. A type other than commit or rollback is an error and
// touches nothing.
SQLRETURN nFinTransaction(CODBCDatabaseConnection* pcl, SQLSMALLINT nType) {
    if (nType == SQL_COMMIT) return pcl->bCommitTransaction() ? SQL_SUCCESS : SQL_ERROR;
    if (nType == SQL_ROLLBACK) return pcl->bRollbackTransaction() ? SQL_SUCCESS : SQL_ERROR;
    return SQL_ERROR;
}

// A text field of a diagnostic into a buffer whose length is in bytes.
SQLRETURN nCopieChampOctets(const std::wstring& s, SQLPOINTER pBuffer, SQLSMALLINT nOctets, SQLSMALLINT* pnOctets,
                            bool bLongueurSansBuffer) {
    // The size in bytes becomes a number of whole characters, rounded down. If SQLWCHAR takes 4
    // bytes, 22 bytes hold 5 characters, terminator included; a zero or negative size gives 0.
    const int64_t nCapacite = nOctets > 0 ? nOctets / static_cast<int64_t>(sizeof(SQLWCHAR)) : 0;
    // Without a buffer there is nothing to copy, and the caller's flag decides between the length
    // of the text in bytes and 0. The state is asked for with false, the message with true.
    if (!pBuffer) {
        if (pnOctets) *pnOctets = bLongueurSansBuffer ? static_cast<SQLSMALLINT>(s.size() * sizeof(SQLWCHAR)) : 0;
        return SQL_SUCCESS;
    }
    int64_t nLongueur = 0;
    const bool bCoupe = odbcchaine::bCopieSortie(s, static_cast<SQLWCHAR*>(pBuffer), nCapacite, &nLongueur);
    // The length given back is that of the characters written, not that of the whole text. With
    // 4-byte characters, a 40-byte buffer and a text of 25, the capacity is 10, so 9 characters
    // and the terminator are written and 36 is reported. The test on the capacity keeps a zero
    // size from giving -1.
    const int64_t nCopie = nCapacite <= 0 ? 0 : (bCoupe ? nCapacite - 1 : nLongueur);
    if (pnOctets) *pnOctets = static_cast<SQLSMALLINT>(nCopie * static_cast<int64_t>(sizeof(SQLWCHAR)));
    return bCoupe ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

}  // namespace

NQO_ODBC_EXPORT SQLRETURN SQLAllocHandle(SQLSMALLINT nType, SQLHANDLE hEntree, SQLHANDLE* phSortie) {
    // The guard gets the parent handle only where a parent is used: the environment for a
    // connection, the connection for a statement. An environment has no parent, and that of a
    // descriptor is not read.
    CODBCHandle* pclEntree = nType == SQL_HANDLE_ENV || nType == SQL_HANDLE_DESC ? nullptr : pclHandle(hEntree);
    return nGarde(pclEntree, [&]() -> SQLRETURN {
        // Tested before anything is allocated: an object made without a place to return its handle
        // could never be freed.
        if (!phSortie) return SQL_ERROR;
        switch (nType) {
            // The new object is converted to CODBCHandle before it becomes a void pointer, here
            // and in the other cases. Storing the derived pointer directly could break pclHandle,
            // which expects the address of the base.
            case SQL_HANDLE_ENV:
                *phSortie = static_cast<CODBCHandle*>(new CODBCEnvironment());
                return SQL_SUCCESS;
            case SQL_HANDLE_DBC: {
                if (!hEntree) return SQL_INVALID_HANDLE;
                CODBCEnvironment* pclEnvironnement = pclEnv(hEntree);
                pclEnvironnement->m_clErreur.ResetError();
                auto* pcl = new CODBCDatabaseConnection();
                // Without an engine context the environment has the
                // diagnostic and the handle is still made: the manager
                // allocates it when the application connects and would
                // hide the driver's reason behind its own; the connection
                // entry points try again and give the reason.
                pcl->bInitContextNQ(pclEnvironnement);
                // Being in the environment's list is what lets SQLEndTran on the environment reach
                // this connection. The handle is given out only after this step.
                pclEnvironnement->AjouteConnexion(pcl);
                *phSortie = static_cast<CODBCHandle*>(pcl);
                return SQL_SUCCESS;
            }
            // The statement receives its connection at construction, so the connection must exist
            // first and a null parent is refused.
            case SQL_HANDLE_STMT: {
                if (!hEntree) return SQL_INVALID_HANDLE;
                CODBCDatabaseConnection* pclConnexion = pclDbc(hEntree);
                pclConnexion->m_clErreur.ResetError();
                *phSortie = static_cast<CODBCHandle*>(new CODBCStatement(pclConnexion));
                return SQL_SUCCESS;
            }
            // A descriptor asked for by the application belongs to it and is released through
            // SQLFreeHandle, unlike the implicit ones. The parent handle is neither checked nor
            // kept.
            case SQL_HANDLE_DESC:
                *phSortie = static_cast<CODBCHandle*>(new CODBCDescriptor(false));
                return SQL_SUCCESS;
            default:
                return SQL_ERROR;
        }
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLFreeHandle(SQLSMALLINT nType, SQLHANDLE h) {
    // No handle is given to the guard, because the object may already be destroyed when something
    // has to be reported.
    return nGarde(nullptr, [&]() -> SQLRETURN {
        switch (nType) {
            case SQL_HANDLE_ENV:
            case SQL_HANDLE_DBC:
                // One delete serves both kinds because it goes through the base class, which
                // requires a virtual destructor in CODBCHandle. A null handle deletes nothing and
                // still gives SQL_SUCCESS, unlike the two cases below.
                delete pclHandle(h);
                return SQL_SUCCESS;
            case SQL_HANDLE_STMT:
                if (!h) return SQL_INVALID_HANDLE;
                // The release goes through FreeStatement, the method that SQLFreeStmt also calls,
                // so that dropping a statement follows one path whichever function the application
                // uses.
                static_cast<CODBCStatement*>(pclHandle(h))->FreeStatement(SQL_DROP);
                return SQL_SUCCESS;
            case SQL_HANDLE_DESC: {
                if (!h) return SQL_INVALID_HANDLE;
                auto* pcl = static_cast<CODBCDescriptor*>(pclHandle(h));
                // An implicit descriptor is left alone, since the application did not allocate it.
                // The call still succeeds, so the application cannot tell the two apart from the
                // result.
                if (!pcl->bImplicite()) delete pcl;
                return SQL_SUCCESS;
            }
            default:
                return SQL_ERROR;
        }
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLFreeStmt(SQLHSTMT h, SQLUSMALLINT nOption) {
    if (!h) return SQL_INVALID_HANDLE;
    return nGarde(pclHandle(h), [&]() -> SQLRETURN {
        static_cast<CODBCStatement*>(pclHandle(h))->FreeStatement(nOption);
        return SQL_SUCCESS;
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLSetEnvAttr(SQLHENV h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCEnvironment* pcl = pclEnv(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        switch (nAttribut) {
            case SQL_ATTR_ODBC_VERSION:
                // The pointer argument carries the integer itself, not an address, and must not be
                // dereferenced. SQL_OV_ODBC3 is 3, so a value of 2 turns the flag off.
                pcl->SetODBC3(reinterpret_cast<intptr_t>(pValeur) == SQL_OV_ODBC3);
                return SQL_SUCCESS;
            // These attributes are known but cannot be set, which HYC00 says. SQLGetEnvAttr still
            // gives a fixed value for two of them, pooling and null-terminated output.
            case SQL_ATTR_CONNECTION_POOLING:
            case SQL_ATTR_CP_MATCH:
            case SQL_ATTR_OUTPUT_NTS:
                pcl->m_clErreur.SetLastError(L"HYC00", nullptr);
                return SQL_ERROR;
            default:
                return SQL_ERROR;
        }
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetEnvAttr(SQLHENV h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER,
                                        SQLINTEGER* pnLongueur) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCEnvironment* pcl = pclEnv(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        // Left without a value on purpose: a case either sets it and breaks, or returns. A new
        // case must do one of the two, otherwise EcritEntier would copy an undefined value to the
        // application.
        SQLINTEGER n;
        switch (nAttribut) {
            case SQL_ATTR_ODBC_VERSION: n = pcl->bODBC3() ? SQL_OV_ODBC3 : SQL_OV_ODBC2; break;
            case SQL_ATTR_CONNECTION_POOLING: n = 0; break;
            case SQL_ATTR_OUTPUT_NTS: n = SQL_TRUE; break;
            case SQL_ATTR_CP_MATCH:
                pcl->m_clErreur.SetLastError(L"HYC00", nullptr);
                return SQL_ERROR;
            default:
                return SQL_ERROR;
        }
        EcritEntier(pValeur, n);
        if (pnLongueur) *pnLongueur = sizeof(SQLINTEGER);
        return SQL_SUCCESS;
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLSetConnectAttrW(SQLHDBC h, SQLINTEGER nAttribut, SQLPOINTER pValeur, SQLINTEGER) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCDatabaseConnection* pcl = pclDbc(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        const intptr_t n = reinterpret_cast<intptr_t>(pValeur);
        switch (nAttribut) {
            case SQL_ATTR_AUTOCOMMIT:
                // Any value other than SQL_AUTOCOMMIT_ON turns automatic commit off; no value is
                // refused.
                pcl->SetAutoCommit(n == SQL_AUTOCOMMIT_ON ? 1 : 0);
                return SQL_SUCCESS;
            case SQL_ATTR_TXN_ISOLATION:
                // The isolation is a bit mask and the stronger level is tested first.
                // SQL_TXN_REPEATABLE_READ (4) gives 2, SQL_TXN_READ_COMMITTED (2) gives 1, and a
                // mask with both (6) gives 2. Without either bit, as with SQL_TXN_READ_UNCOMMITTED
                // (1), the level is 0.
                pcl->SetNiveauIsolation((n & SQL_TXN_REPEATABLE_READ) ? 2 : (n & SQL_TXN_READ_COMMITTED) ? 1 : 0);
                return SQL_SUCCESS;
            case SQL_ATTR_ASYNC_ENABLE:
            case SQL_ATTR_TRACE:
            case SQL_ATTR_TRACEFILE:
            case SQL_ATTR_TRANSLATE_LIB:
            case SQL_ATTR_TRANSLATE_OPTION:
            case SQL_ATTR_ODBC_CURSORS:
            case SQL_ATTR_QUIET_MODE:
            case SQL_ATTR_PACKET_SIZE:
            case SQL_ATTR_CONNECTION_TIMEOUT:
            case SQL_ATTR_CONNECTION_DEAD:
            case SQL_ATTR_AUTO_IPD:
            case SQL_ATTR_METADATA_ID:
                pcl->m_clErreur.SetLastError(L"HYC00", nullptr);
                return SQL_ERROR;
            // An attribute not listed above is accepted and ignored, so an application that sets
            // SQL_ATTR_ACCESS_MODE, for instance, goes on without an error. Moving an attribute
            // from here to the refused list would make such applications fail.
            default:
                return SQL_SUCCESS;
        }
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetConnectAttrW(SQLHDBC h, SQLINTEGER nAttribut, SQLPOINTER pValeur,
                                             SQLINTEGER nOctets, SQLINTEGER* pnLongueur) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCDatabaseConnection* pcl = pclDbc(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        // The integer attributes set this variable and share the writing at the end. The
        // catalogue, a text, and the unsupported attributes return from inside the switch.
        SQLINTEGER n;
        switch (nAttribut) {
            case SQL_ATTR_ACCESS_MODE: n = 1; break;
            case SQL_ATTR_AUTOCOMMIT: n = pcl->bAutoCommit() ? 1 : 0; break;
            case SQL_ATTR_LOGIN_TIMEOUT:
            case SQL_ATTR_TRACE:
            case SQL_ATTR_TRACEFILE:
            case SQL_ATTR_TRANSLATE_LIB:
            case SQL_ATTR_TRANSLATE_OPTION:
            case SQL_ATTR_QUIET_MODE:
            case SQL_ATTR_AUTO_IPD: n = 0; break;
            case SQL_ATTR_TXN_ISOLATION: n = 1; break;
            case SQL_ATTR_ODBC_CURSORS: n = SQL_CUR_USE_DRIVER; break;
            case SQL_ATTR_CURRENT_CATALOG: {
                const CStringParameter& rep = pcl->Info().m_clREP;
                // A connection without this parameter answers with an empty text and not with an
                // error.
                const std::wstring s = rep.bDefini() ? rep.sGetValeur() : std::wstring();
                // The negative size must be refused before the division: -2 bytes divided by a
                // signed 4 would round to 0 and pass for an empty buffer.
                if (nOctets < 0) {
                    pcl->m_clErreur.SetLastError(L"HY090", nullptr);
                    return SQL_ERROR;
                }
                int64_t nLongueur = 0;
                const bool bCoupe = odbcchaine::bCopieSortie(s, static_cast<SQLWCHAR*>(pValeur),
                                                             nOctets / static_cast<int64_t>(sizeof(SQLWCHAR)),
                                                             &nLongueur);
                // Here the length is that of the whole text even when the copy is cut, so the
                // application can come back with a large enough buffer. With 4-byte characters, a
                // text of 20 in a 40-byte buffer reports 80 bytes and gives 01004.
                if (pnLongueur) *pnLongueur = static_cast<SQLINTEGER>(nLongueur * sizeof(SQLWCHAR));
                if (bCoupe) {
                    pcl->m_clErreur.SetLastError(L"01004", nullptr);
                    return SQL_SUCCESS_WITH_INFO;
                }
                return SQL_SUCCESS;
            }
            default:
                return odbcapi::InfoNonSupporte(pcl, nAttribut);
        }
        EcritEntier(pValeur, n);
        if (pnLongueur) *pnLongueur = sizeof(SQLINTEGER);
        return SQL_SUCCESS;
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLEndTran(SQLSMALLINT nTypeHandle, SQLHANDLE h, SQLSMALLINT nType) {
    if (!h) return SQL_INVALID_HANDLE;
    return nGarde(pclHandle(h), [&]() -> SQLRETURN {
        // The type of handle given by the application decides the cast, so it must match the
        // handle. Types other than connection and environment are refused.
        if (nTypeHandle == SQL_HANDLE_DBC) return nFinTransaction(pclDbc(h), nType);
        if (nTypeHandle == SQL_HANDLE_ENV) {
            // A copy: a failing connection may not leave the list, but the
            // walk never depends on it.
            const std::vector<CODBCDatabaseConnection*> tab = pclEnv(h)->Connexions();
            for (CODBCDatabaseConnection* pcl : tab) {
                const SQLRETURN n = nFinTransaction(pcl, nType);
                // The first failure ends the walk: connections before it in the list have already
                // ended their transaction, and those after it keep theirs open. With three
                // connections and a failure on the second, only the first is done. There is no
                // return to the state before the call.
                if (n != SQL_SUCCESS) return n;
            }
            return SQL_SUCCESS;
        }
        return SQL_ERROR;
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLGetDiagFieldW(SQLSMALLINT nTypeHandle, SQLHANDLE h, SQLSMALLINT nEnreg,
                                           SQLSMALLINT nIdentifiant, SQLPOINTER pBuffer, SQLSMALLINT nOctets,
                                           SQLSMALLINT* pnOctets) {
    // The four handle types are consecutive numbers, from 1 for the environment to 4 for the
    // descriptor, so two comparisons cover them.
    if (!h || nTypeHandle < SQL_HANDLE_ENV || nTypeHandle > SQL_HANDLE_DESC) return SQL_INVALID_HANDLE;
    CODBCHandle* pcl = pclHandle(h);
    // The guard gets no handle, and the diagnostic is not reset as in other entry points: reading
    // it must not change it, since the application usually makes several calls to get state and
    // message.
    return nGarde(nullptr, [&]() -> SQLRETURN {
        const CODBCError& e = pcl->m_clErreur;
        // A handle holds one diagnostic at most. Asking for record 2 gives SQL_NO_DATA, which ends
        // the usual loop of an application; record 0, used for header fields, is let through like
        // record 1.
        if (e.bNoError() || nEnreg > 1) return SQL_NO_DATA;
        switch (nIdentifiant) {
            case SQL_DIAG_NUMBER: EcritEntier(pBuffer, 1); return SQL_SUCCESS;
            // The test on the type must come before the cast, because only a statement has a row
            // count. The value is a SQLLEN, wider than what EcritEntier writes on 64-bit systems,
            // hence its own copy.
            case SQL_DIAG_ROW_COUNT:
                if (nTypeHandle != SQL_HANDLE_STMT) return SQL_ERROR;
                if (pBuffer) {
                    const SQLLEN n = static_cast<SQLLEN>(static_cast<CODBCStatement*>(pcl)->nGetRowCount());
                    std::memcpy(pBuffer, &n, sizeof(n));
                }
                return SQL_SUCCESS;
            case SQL_DIAG_SQLSTATE: return nCopieChampOctets(e.sGetEtat(), pBuffer, nOctets, pnOctets, false);
            case SQL_DIAG_MESSAGE_TEXT: return nCopieChampOctets(e.sGetMessage(), pBuffer, nOctets, pnOctets, true);
            case SQL_DIAG_NATIVE:
            case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
            case SQL_DIAG_CURSOR_ROW_COUNT: EcritEntier(pBuffer, 0); return SQL_SUCCESS;
            // These texts are not kept by the driver; they are answered as empty, with a length of
            // 0, instead of as an error.
            case SQL_DIAG_DYNAMIC_FUNCTION:
            case SQL_DIAG_CLASS_ORIGIN:
            case SQL_DIAG_SUBCLASS_ORIGIN:
            case SQL_DIAG_CONNECTION_NAME:
            case SQL_DIAG_SERVER_NAME:
                return nCopieChampOctets(std::wstring(), pBuffer, nOctets, pnOctets, true);
            case SQL_DIAG_ROW_NUMBER:
            case SQL_DIAG_COLUMN_NUMBER: EcritEntier(pBuffer, -2); return SQL_SUCCESS;
            default: return SQL_SUCCESS;
        }
    });
}

// The state (6 characters), the native code, then the message whose buffer
// and text lengths are in characters, as ODBC gives them for this call.
NQO_ODBC_EXPORT SQLRETURN SQLGetDiagRecW(SQLSMALLINT nTypeHandle, SQLHANDLE h, SQLSMALLINT nEnreg,
                                         SQLWCHAR* pszEtat, SQLINTEGER* pnNatif, SQLWCHAR* pszMessage,
                                         SQLSMALLINT nCaracteres, SQLSMALLINT* pnCaracteres) {
    if (!h || nTypeHandle < SQL_HANDLE_ENV || nTypeHandle > SQL_HANDLE_DESC) return SQL_INVALID_HANDLE;
    CODBCHandle* pcl = pclHandle(h);
    return nGarde(nullptr, [&]() -> SQLRETURN {
        const CODBCError& e = pcl->m_clErreur;
        // Same rule of a single record as in SQLGetDiagFieldW. It comes before the check of the
        // size, so a handle without a diagnostic answers SQL_NO_DATA even for a negative size.
        if (e.bNoError() || nEnreg > 1) return SQL_NO_DATA;
        if (nCaracteres < 0) return SQL_ERROR;
        if (pszEtat) e.CopyLastErrorCodeTo(pszEtat);
        if (pnNatif) *pnNatif = 0;
        int64_t nLongueur = 0;
        const bool bCoupe = odbcchaine::bCopieSortie(e.sGetMessage(), pszMessage, nCaracteres, &nLongueur);
        // The whole length is given, in characters, unlike the message field of SQLGetDiagFieldW.
        // A message of 25 in a buffer of 10 leaves 9 characters and the terminator, reports 25 and
        // returns SQL_SUCCESS_WITH_INFO.
        if (pnCaracteres) *pnCaracteres = static_cast<SQLSMALLINT>(nLongueur);
        return bCoupe ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    });
}
