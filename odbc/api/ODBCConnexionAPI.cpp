// The connection entry points: connecting by data-source name or by
// connection string (no dialog is ever shown), and disconnecting (which
// keeps the context, the declared files and the lists until the handle is
// freed). Every length argument is honoured; SQL_NTS reads to the
// terminator.
#include <string>

#include "odbc/api/ODBCAPI.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/connexion/ODBCDatabaseConnection.h"
#include "odbc/handles/ODBCChaine.h"

using odbcapi::nGarde;

namespace {
// The handle goes back to CODBCHandle first because SQLAllocHandle stored a CODBCHandle pointer as
// the void pointer. A direct cast to the derived class would give a wrong address whenever the
// base does not sit at its start.
CODBCDatabaseConnection* pclConnexionDe(SQLHANDLE h) {
    return static_cast<CODBCDatabaseConnection*>(static_cast<CODBCHandle*>(h));
}

// The connection's answer: a connection that skipped password-protected
// files succeeds with that warning.
SQLRETURN nResultatConnexion(CODBCDatabaseConnection* pcl, bool b) {
    if (!b) return SQL_ERROR;
    // The flag alone is not enough: the warning is given only while a diagnostic is still there
    // for the application to read. Otherwise whatever the attempt left is cleared, so that
    // SQL_SUCCESS goes with an empty diagnostic.
    if (pcl->bFichierIgnore() && !pcl->m_clErreur.bNoError()) return SQL_SUCCESS_WITH_INFO;
    pcl->m_clErreur.ResetError();
    return SQL_SUCCESS;
}
}  // namespace

NQO_ODBC_EXPORT SQLRETURN SQLConnectW(SQLHDBC h, SQLWCHAR* pszServeur, SQLSMALLINT n1, SQLWCHAR* pszUtilisateur,
                                      SQLSMALLINT n2, SQLWCHAR* pszMotDePasse, SQLSMALLINT n3) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCDatabaseConnection* pcl = pclConnexionDe(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        pcl->m_clErreur.ResetError();
        std::wstring sDSN, sUID, sPWD;
        bool bSansUID = false, bSansPWD = false;
        // All three arguments are read before the description is touched, so a bad length leaves
        // the former description as it was. The two flags keep a missing user name or password
        // apart from an empty one.
        if (!odbcchaine::bArgument(pszServeur, n1, &sDSN) ||
            !odbcchaine::bArgument(pszUtilisateur, n2, &sUID, &bSansUID) ||
            !odbcchaine::bArgument(pszMotDePasse, n3, &sPWD, &bSansPWD)) {
            pcl->m_clErreur.SetLastError(L"HY090", nullptr);
            return SQL_ERROR;
        }
        if (sDSN.empty()) {
            pcl->m_clErreur.SetLastErrorMsg(L"IM002", NQOMSG_SOURCE_ABSENTE);
            return SQL_ERROR;
        }
        // A new description: a handle connected before to another data
        // source keeps none of its parameters.
        CODBCConnectionInfo& info = pcl->Info();
        info = CODBCConnectionInfo();
        info.m_clDSN.SetParameterValue(sDSN.c_str(), -1, nullptr, 0);
        // An argument that was not given leaves its parameter undefined, not defined and empty.
        // This must come before CompleteInitFromIni, which works on the parameters as they stand
        // here.
        if (bSansUID) info.m_clUID.SetUndefined();
        else info.m_clUID.SetParameterValue(sUID.c_str(), -1, nullptr, 0);
        // The two password parameters are set or undefined together and hold the same text.
        if (bSansPWD) {
            info.m_clPWD.SetUndefined();
            info.m_clPWDXX.SetUndefined();
        } else {
            info.m_clPWD.SetParameterValue(sPWD.c_str(), -1, nullptr, 0);
            info.m_clPWDXX.SetParameterValue(sPWD.c_str(), -1, nullptr, 0);
        }
        info.CompleteInitFromIni();
        if (!info.bInfoComplete()) {
            pcl->m_clErreur.SetLastErrorMsg(L"IM002", NQOMSG_DESCRIPTION_INCOMPLETE);
            return SQL_ERROR;
        }
        // The engine context may be missing since SQLAllocHandle, which makes the handle even
        // without one. This call tries again and leaves the reason on the connection when it
        // fails, so no other state is set here.
        if (!pcl->bContexteOuDiagnostic()) return SQL_ERROR;
        return nResultatConnexion(pcl, pcl->bConnect());
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLDriverConnectW(SQLHDBC h, SQLHWND, SQLWCHAR* pszEntree, SQLSMALLINT nEntree,
                                            SQLWCHAR* pszSortie, SQLSMALLINT nTailleSortie,
                                            SQLSMALLINT* pnLongueurSortie, SQLUSMALLINT nCompletion) {
    if (!h) return SQL_INVALID_HANDLE;
    CODBCDatabaseConnection* pcl = pclConnexionDe(h);
    return nGarde(pcl, [&]() -> SQLRETURN {
        pcl->m_clErreur.ResetError();
        std::wstring sChaine;
        if (!odbcchaine::bArgument(pszEntree, nEntree, &sChaine)) {
            pcl->m_clErreur.SetLastError(L"HY090", nullptr);
            return SQL_ERROR;
        }
        CODBCConnectionInfo& info = pcl->Info();
        info.InitConnexionInfo(sChaine);
        info.CompleteInitFromIni();
        // Only SQL_DRIVER_NOPROMPT stops on an incomplete description; the other completion modes
        // go on to the connection attempt with what they have.
        if (nCompletion == SQL_DRIVER_NOPROMPT && !info.bInfoComplete()) {
            pcl->m_clErreur.SetLastErrorMsg(L"01S00", NQOMSG_SOURCE_ABSENTE);
            return SQL_ERROR;
        }
        // The completed string is given before connecting, so the application has it even if
        // bConnect then fails. Without a buffer, the length alone is still given.
        if (pszSortie) {
            int64_t n = 0;
            info.GetConnexionString(pszSortie, nTailleSortie, &n);
            if (pnLongueurSortie) *pnLongueurSortie = static_cast<SQLSMALLINT>(n);
        } else if (pnLongueurSortie) {
            *pnLongueurSortie = static_cast<SQLSMALLINT>(info.sGetConnexionString().size());
        }
        // The default name is set only after the output string is built, so that string never
        // shows a data source the application did not name.
        if (!info.m_clDSN.bDefini()) info.m_clDSN.SetValeur(L"NQDSN");
        if (!pcl->bContexteOuDiagnostic()) return SQL_ERROR;
        return nResultatConnexion(pcl, pcl->bConnect());
    });
}

NQO_ODBC_EXPORT SQLRETURN SQLBrowseConnectW(SQLHDBC h, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*) {
    if (!h) return SQL_INVALID_HANDLE;
    return odbcapi::FonctionNonSuporte(pclConnexionDe(h), L"SQLBrowseConnect");
}

NQO_ODBC_EXPORT SQLRETURN SQLDisconnect(SQLHDBC h) { return h ? SQL_SUCCESS : SQL_INVALID_HANDLE; }
