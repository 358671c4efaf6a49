// Handles, attributes and diagnostics through the manager: the single
// record read again and again, record 2, buffers too small; environment
// and connection attributes; autocommit, commit and rollback.
#include <cstring>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

class DiagnosticsODBC : public CHarnaisODBC {
protected:
    // A connection whose last call failed with message 2580 (IM002).
    SQLHDBC hConnexionEnErreur() {
        EcritIni("[vide]\nDriver = KV250\n");
        SQLHDBC h = hConnexion();
        EXPECT_EQ(SQLConnect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("vide")), SQL_NTS, nullptr, 0, nullptr, 0),
                  SQL_ERROR);
        return h;
    }
};

TEST_F(DiagnosticsODBC, RecordReadWithoutClearingAndRecordTwo) {
    SQLHDBC h = hConnexionEnErreur();
    const SDiag d1 = Diag(SQL_HANDLE_DBC, h), d2 = Diag(SQL_HANDLE_DBC, h);
    EXPECT_EQ(d1.nRetour, SQL_SUCCESS);
    EXPECT_EQ(d1.sEtat, L"IM002");
    EXPECT_FALSE(d1.sMessage.empty());
    EXPECT_EQ(d2.sEtat, d1.sEtat);
    EXPECT_EQ(d2.sMessage, d1.sMessage);
    SQLWCHAR szEtat[6];
    SQLINTEGER nNatif;
    SQLWCHAR sz[64];
    SQLSMALLINT n;
    EXPECT_EQ(SQLGetDiagRecW(SQL_HANDLE_DBC, h, 2, szEtat, &nNatif, sz, 64, &n), SQL_NO_DATA);
    // The ANSI form, which the manager maps onto the wide one.
    SQLCHAR szEtatA[6] = {}, szA[512] = {};
    EXPECT_EQ(SQLGetDiagRec(SQL_HANDLE_DBC, h, 1, szEtatA, &nNatif, szA, 512, &n), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(szEtatA), "IM002");
    EXPECT_GT(std::string(reinterpret_cast<char*>(szA)).size(), 10u) << szA;
    Libere(h);
}

TEST_F(DiagnosticsODBC, MessagesCutToTheBuffer) {
    SQLHDBC h = hConnexionEnErreur();
    const std::wstring sComplet = Diag(SQL_HANDLE_DBC, h).sMessage;
    ASSERT_GT(sComplet.size(), 8u);
    struct {
        SQLSMALLINT nCaracteres;
        SQLRETURN nRetour;
    } cas[] = {{1, SQL_SUCCESS_WITH_INFO}, {8, SQL_SUCCESS_WITH_INFO},
               {static_cast<SQLSMALLINT>(sComplet.size() + 1), SQL_SUCCESS}};
    for (const auto& c : cas) {
        SQLWCHAR szEtat[6];
        SQLINTEGER nNatif;
        SQLWCHAR sz[600];
        for (SQLWCHAR& w : sz) w = L'#';
        SQLSMALLINT n = -1;
        EXPECT_EQ(SQLGetDiagRecW(SQL_HANDLE_DBC, h, 1, szEtat, &nNatif, sz, c.nCaracteres, &n), c.nRetour)
            << c.nCaracteres;
        const std::wstring s = reinterpret_cast<wchar_t*>(sz);
        EXPECT_EQ(s, sComplet.substr(0, static_cast<size_t>(c.nCaracteres - 1))) << c.nCaracteres;
        // Nothing written past the buffer.
        EXPECT_EQ(sz[c.nCaracteres], L'#') << c.nCaracteres;
    }
    Libere(h);
}

TEST_F(DiagnosticsODBC, EnvironmentAndConnectionAttributes) {
    SQLINTEGER n = -1;
    EXPECT_EQ(SQLGetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, &n, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(n, SQL_OV_ODBC3);
    SQLHDBC h = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h, L"DSN=kvtest")));
    struct {
        SQLINTEGER nAttribut;
        SQLINTEGER nValeur;
    } lectures[] = {{SQL_ATTR_ACCESS_MODE, 1}, {SQL_ATTR_AUTOCOMMIT, 1}, {SQL_ATTR_TXN_ISOLATION, 1},
                    {SQL_ATTR_LOGIN_TIMEOUT, 0}};
    for (const auto& l : lectures) {
        n = -1;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttrW(h, l.nAttribut, &n, 0, nullptr))) << l.nAttribut;
        EXPECT_EQ(n, l.nValeur) << l.nAttribut;
    }
    // Refused settings: "HYC00"; ignored ones succeed.
    EXPECT_EQ(SQLSetConnectAttrW(h, SQL_ATTR_PACKET_SIZE, reinterpret_cast<SQLPOINTER>(4096), 0), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_DBC, h).sEtat, L"HYC00");
    EXPECT_EQ(SQLSetConnectAttrW(h, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(SQL_TXN_SERIALIZABLE), 0),
              SQL_SUCCESS);
    // The current catalog into buffers too small: cut, terminated, never
    // past the buffer.
    SQLWCHAR sz[8];
    for (SQLWCHAR& w : sz) w = L'#';
    SQLINTEGER nOctets = 0;
    EXPECT_EQ(SQLGetConnectAttrW(h, SQL_ATTR_CURRENT_CATALOG, sz, 4 * sizeof(SQLWCHAR), &nOctets),
              SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), sLarge(m_sDonnees.substr(0, 3)));
    EXPECT_EQ(sz[4], L'#');
    EXPECT_EQ(nOctets, static_cast<SQLINTEGER>(m_sDonnees.size() * sizeof(SQLWCHAR)));
    Libere(h);
}

TEST_F(DiagnosticsODBC, AutocommitCommitAndRollback) {
    SQLHDBC h1 = hConnexion(), h2 = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h1, L"DSN=kvtest")));
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h2, L"DSN=kvtest")));
    // Autocommit on: the ends succeed without the engine.
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, h1, SQL_COMMIT), SQL_SUCCESS);
    // Off: a transaction is open at once; each end opens the next.
    EXPECT_EQ(SQLSetConnectAttrW(h1, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_SUCCESS);
    SQLINTEGER n = -1;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttrW(h1, SQL_ATTR_AUTOCOMMIT, &n, 0, nullptr)));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, h1, SQL_COMMIT), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_DBC, h1).sMessage);
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, h1, SQL_ROLLBACK), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_DBC, h1).sMessage);
    // The environment ends both connections' transactions.
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_ENV, m_hEnv, SQL_COMMIT), SQL_SUCCESS);
    EXPECT_EQ(SQLSetConnectAttrW(h1, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
              SQL_SUCCESS);
    Libere(h2);
    Libere(h1);
}

// An ODBC 2 application's connection options (SQLSetConnectOption and
// SQLGetConnectOption on an environment of SQLAllocEnv): the answers of the
// connection attributes, the current qualifier in 8 bits, a refusal, and
// autocommit switched off for real: a row rolled back with SQLTransact is
// gone, one committed is there.
TEST_F(DiagnosticsODBC, ConnectionOptionsOfAnODBC2Application) {
    // The data files' directory written longer than the manager's buffer
    // for an option's text: it hands the driver 256 bytes
    // (SQL_MAX_OPTION_STRING_LENGTH), 63 wide characters and the
    // terminator, and the driver cuts the text to them.
    std::string sLong = m_sDonnees;
    while (sLong.size() < 100) sLong += "/.";
    EcritIni("[long]\nDriver = KV250\nRepFic = " + sLong + "\n");
    SQLHENV hEnv = nullptr;
    SQLHDBC hDbc = nullptr;
    ConnecteODBC2(&hEnv, &hDbc, "long");
    if (HasFatalFailure()) return;
    struct {
        SQLUSMALLINT nOption;
        SQLUINTEGER nValeur;
    } lectures[] = {{SQL_ACCESS_MODE, 1}, {SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON}, {SQL_TXN_ISOLATION, 1},
                    {SQL_LOGIN_TIMEOUT, 0}};
    for (const auto& l : lectures) {
        SQLUINTEGER n = 77;
        EXPECT_EQ(SQLGetConnectOption(hDbc, l.nOption, &n), SQL_SUCCESS) << l.nOption;
        EXPECT_EQ(n, l.nValeur) << l.nOption;
    }
    char szQualificateur[SQL_MAX_OPTION_STRING_LENGTH + 1];
    std::memset(szQualificateur, '#', sizeof szQualificateur);
    EXPECT_EQ(SQLGetConnectOption(hDbc, SQL_CURRENT_QUALIFIER, szQualificateur), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(Diag(SQL_HANDLE_DBC, hDbc).sEtat, L"01004");
    EXPECT_EQ(std::string(szQualificateur), sLong.substr(0, 63));
    EXPECT_EQ(szQualificateur[64], '#');
    EXPECT_EQ(SQLSetConnectOption(hDbc, SQL_PACKET_SIZE, 4096), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_DBC, hDbc).sEtat.substr(2), L"C00");

    SQLHDBC hLecteur = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(hLecteur, L"DSN=long")));
    SQLHSTMT hLecture = nullptr, hEcriture = nullptr;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, hLecteur, &hLecture), SQL_SUCCESS);
    ASSERT_EQ(SQLAllocStmt(hDbc, &hEcriture), SQL_SUCCESS);
    const auto nVilles = [&]() {
        SQLINTEGER n = -1;
        EXPECT_EQ(SQLExecDirect(hLecture,
                                reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT COUNT(*) FROM Ville WHERE IDVille = 60")),
                                SQL_NTS),
                  SQL_SUCCESS);
        EXPECT_EQ(SQLFetch(hLecture), SQL_SUCCESS);
        EXPECT_EQ(SQLGetData(hLecture, 1, SQL_C_SLONG, &n, sizeof n, nullptr), SQL_SUCCESS);
        SQLFreeStmt(hLecture, SQL_CLOSE);
        return n;
    };
    const auto Insere = [&]() {
        EXPECT_EQ(SQLExecDirect(hEcriture,
                                reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                                    "INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (60, 'Tours', 136000)")),
                                SQL_NTS),
                  SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_STMT, hEcriture).sMessage);
        SQLFreeStmt(hEcriture, SQL_CLOSE);
    };
    ASSERT_EQ(SQLSetConnectOption(hDbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF), SQL_SUCCESS);
    SQLUINTEGER nAuto = 77;
    EXPECT_EQ(SQLGetConnectOption(hDbc, SQL_AUTOCOMMIT, &nAuto), SQL_SUCCESS);
    EXPECT_EQ(nAuto, static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF));
    Insere();
    EXPECT_EQ(SQLTransact(hEnv, hDbc, SQL_ROLLBACK), SQL_SUCCESS);
    EXPECT_EQ(nVilles(), 0);
    Insere();
    EXPECT_EQ(SQLTransact(hEnv, hDbc, SQL_COMMIT), SQL_SUCCESS);
    EXPECT_EQ(nVilles(), 1);
    EXPECT_EQ(SQLSetConnectOption(hDbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON), SQL_SUCCESS);

    SQLFreeHandle(SQL_HANDLE_STMT, hLecture);
    Libere(hLecteur);
    SQLFreeStmt(hEcriture, SQL_DROP);
    LibereODBC2(hEnv, hDbc);
}

// iodbctest connects (the manager's own warnings aside), asks for the
// driver's information (SQLGetInfo) and ends the session.
TEST_F(DiagnosticsODBC, IodbctestSession) {
    const std::string s = sIodbctest("DSN=kvtest", "quit\n");
    EXPECT_NE(s.find("Driver Manager: "), std::string::npos) << s;
    for (const char* pszEtat : {"IM002", "IM003", "08001", "S1001", "01S00"})
        EXPECT_EQ(s.find(std::string("SQLSTATE=") + pszEtat), std::string::npos) << s;
    // The same session on a data source without its directory fails with
    // the driver's reason.
    EcritIni("[absent]\nDriver = KV250\nRepFic = " + m_sDossier + "/nulle-part\n");
    const std::string sAbsent = sIodbctest("DSN=absent", "quit\n");
    EXPECT_NE(sAbsent.find("SQLSTATE=08001"), std::string::npos) << sAbsent;
    EXPECT_NE(sAbsent.find("does not exist"), std::string::npos) << sAbsent;
}

}  // namespace
}  // namespace kvnqotest
