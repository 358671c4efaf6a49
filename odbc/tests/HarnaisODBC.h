// The harness of the driver's tests: each test gets a folder of its own
// with the manager's odbcinst.ini ([KV250] the driver of the build's driver
// directory, [SQLite3] the SQLite ODBC driver) and odbc.ini ([kvtest] over
// a directory of data files, [sqlite] over a SQLite file), and ODBCINI,
// ODBCINSTINI and HOME pointing into it, so that no user file leaks in.
// Every call goes through iODBC (libiodbc), as a client's would.
//
// iODBC asks a driver for SQLGetInfoW after connecting (a driver without it
// gets a warning of the manager's own, IM004, on a successful connection);
// the driver answers it, so a connection succeeds with SQL_SUCCESS.
#pragma once
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVNQO_TEST_FUITES 1
#endif
#endif
#ifdef KVNQO_TEST_FUITES
#include <sanitizer/lsan_interface.h>
#endif

namespace kvnqotest {

// The SQLite ODBC driver keeps blocks of its own until the process ends
// (not this system's leaks, and its code has no frame pointers, so the
// leak checker cannot tell them by their library): what it allocates
// while one of these lives is not checked.
struct SSansControleFuites {
#ifdef KVNQO_TEST_FUITES
    SSansControleFuites() { __lsan_disable(); }
    ~SSansControleFuites() { __lsan_enable(); }
#endif
};

// A wide text as the W entry points take it.
inline SQLWCHAR* W(const wchar_t* psz) { return reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(psz)); }

inline std::string sExecute(const std::string& sCommande) {
    std::string s;
    FILE* f = popen(sCommande.c_str(), "r");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) s.append(buf, n);
    pclose(f);
    return s;
}

inline void Ecrit(const std::string& sChemin, const std::string& sContenu) {
    std::ofstream f(sChemin, std::ios::binary | std::ios::trunc);
    f << sContenu;
}

inline std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The state and message of a handle's diagnostic, through the wide call.
struct SDiag {
    SQLRETURN nRetour = 0;
    std::wstring sEtat, sMessage;
};
inline SDiag Diag(SQLSMALLINT nType, SQLHANDLE h) {
    SDiag d;
    SQLWCHAR szEtat[6] = {};
    SQLWCHAR szMessage[2048] = {};
    SQLINTEGER nNatif = 0;
    SQLSMALLINT n = 0;
    d.nRetour = SQLGetDiagRecW(nType, h, 1, szEtat, &nNatif, szMessage, 2048, &n);
    d.sEtat = reinterpret_cast<wchar_t*>(szEtat);
    d.sMessage = reinterpret_cast<wchar_t*>(szMessage);
    return d;
}
inline std::string sNarrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '?';
    return s;
}

class CHarnaisODBC : public ::testing::Test {
protected:
    void SetUp() override {
        const char* pszTmp = std::getenv("TEST_TMPDIR");
        const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        m_sDossier = std::string(pszTmp ? pszTmp : "/tmp") + "/" + pInfo->test_suite_name() + "." + pInfo->name();
        std::filesystem::remove_all(m_sDossier);
        std::filesystem::create_directories(m_sDossier + "/home");
        m_sDonnees = m_sDossier + "/data";
        ChargeVilles(m_sDonnees, true);
        EcritIni("");
        setenv("ODBCINI", (m_sDossier + "/odbc.ini").c_str(), 1);
        setenv("ODBCINSTINI", (m_sDossier + "/odbcinst.ini").c_str(), 1);
        setenv("SYSODBCINI", (m_sDossier + "/odbc.ini").c_str(), 1);
        setenv("SYSODBCINSTINI", (m_sDossier + "/odbcinst.ini").c_str(), 1);
        setenv("HOME", (m_sDossier + "/home").c_str(), 1);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv), SQL_SUCCESS);
        ASSERT_EQ(SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                  SQL_SUCCESS);
    }
    void TearDown() override {
        if (m_hEnv) SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
        std::filesystem::remove_all(m_sDossier);
    }

    // The driver's fixture: the towns (their schema and rows as the SQL
    // module's tests have them) and the driver's own empty table Releve,
    // whose Temperature is an array item of dimension 3 (the items
    // Temperature_1 to Temperature_3); a directory of data files
    // (bFichiers) or a database folder (an analysis); the same tables and
    // rows in the SQLite file sSQLite when given.
    void ChargeVilles(const std::string& sDossier, bool bFichiers, const std::string& sSQLite = "") {
        std::ifstream in(KVNQO_VILLES, std::ios::binary);
        std::string sSchema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(sSchema.empty()) << KVNQO_VILLES;
        if (sSchema.back() != '\n') sSchema += '\n';
        Ecrit(m_sDossier + "/schema.txt", sSchema + pszSCHEMA_RELEVE);
        const std::string sVilles = std::filesystem::path(KVNQO_VILLES).parent_path().string();
        const std::string s = sExecute(std::string(KVNQO_KVDBLOAD) + " '" + sDossier + "' '" + m_sDossier +
                                       "/schema.txt' --csv '" + sVilles + "'" + (bFichiers ? " --data-files" : "") +
                                       (sSQLite.empty() ? "" : " --sqlite '" + sSQLite + "'") + " 2>&1");
        ASSERT_EQ(s, "");
    }
    static constexpr const char* pszSCHEMA_RELEVE =
        "table Releve\nitem IDReleve 25\nitem Temperature_1 7\nitem Temperature_2 7\nitem Temperature_3 7\n"
        "item Remarque 15\nkey IDReleve unique\n";

    // The two files; sSources: more data-source sections for odbc.ini, and
    // sPilote more keys for the driver's section.
    void EcritIni(const std::string& sSources, const std::string& sPilote = "") {
        Ecrit(m_sDossier + "/odbcinst.ini", "[ODBC Drivers]\nKV250 = Installed\nSQLite3 = Installed\n\n[KV250]\nDriver = " +
                                                std::string(KVNQO_PILOTE_DIR) + "/kv250nqo64.so\n" + sPilote +
                                                "\n[SQLite3]\nDriver = " + KVNQO_SQLITEODBC + "\n");
        Ecrit(m_sDossier + "/odbc.ini", "[ODBC Data Sources]\nkvtest = KV250\nsqlite = SQLite3\n\n[kvtest]\nDriver = KV250\n"
                                        "RepFic = " + m_sDonnees + "\n\n[sqlite]\nDriver = SQLite3\nDatabase = " +
                                            m_sDossier + "/bench.db\n\n" + sSources);
    }

    SQLHDBC hConnexion() {
        SQLHDBC h = SQL_NULL_HDBC;
        EXPECT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &h), SQL_SUCCESS);
        return h;
    }
    // The manager frees a connection only once it is disconnected.
    static void Libere(SQLHDBC h) {
        SQLDisconnect(h);
        EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DBC, h), SQL_SUCCESS);
    }
    // An ODBC 2 application's environment and connection to the data
    // source, made with the manager's ODBC 2 calls (SQLAllocEnv,
    // SQLAllocConnect, SQLConnect); LibereODBC2 disconnects and frees both.
    void ConnecteODBC2(SQLHENV* phEnv, SQLHDBC* phDbc, const char* pszSource = "kvtest") {
        ASSERT_EQ(SQLAllocEnv(phEnv), SQL_SUCCESS);
        ASSERT_EQ(SQLAllocConnect(*phEnv, phDbc), SQL_SUCCESS);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLConnect(*phDbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(pszSource)), SQL_NTS,
                                             nullptr, 0, nullptr, 0)));
    }
    static void LibereODBC2(SQLHENV hEnv, SQLHDBC hDbc) {
        SQLDisconnect(hDbc);
        EXPECT_EQ(SQLFreeConnect(hDbc), SQL_SUCCESS);
        EXPECT_EQ(SQLFreeEnv(hEnv), SQL_SUCCESS);
    }
    // SQLDriverConnectW with the string, completion NOPROMPT; the completed
    // string in *psSortie when given.
    SQLRETURN nConnecteW(SQLHDBC h, const std::wstring& sChaine, std::wstring* psSortie = nullptr,
                         SQLSMALLINT nTaille = 1024) {
        SQLWCHAR sz[1024] = {};
        SQLSMALLINT n = 0;
        const SQLRETURN r =
            SQLDriverConnectW(h, nullptr, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sChaine.c_str())), SQL_NTS,
                              psSortie ? sz : nullptr, nTaille, &n, SQL_DRIVER_NOPROMPT);
        if (psSortie) *psSortie = reinterpret_cast<wchar_t*>(sz);
        return r;
    }

    // An iodbctest session on the connection string, its input fed on
    // stdin; its output. It runs in a UTF-8 locale, as a user's session
    // does (the manager turns the driver's wide texts into the locale's
    // 8-bit form). Under the sanitizers their runtime is loaded first (the
    // driver needs it) and leaks are not checked (iodbctest is no program
    // of this build).
    std::string sIodbctest(const std::string& sChaine, const std::string& sEntree) {
        Ecrit(m_sDossier + "/entree.txt", sEntree);
        const std::string sPrecharge = KVNQO_PRECHARGE;
        const std::string sEnv =
            sPrecharge.empty()
                ? std::string("env LC_ALL=C.UTF-8")
                : "env LC_ALL=C.UTF-8 LD_PRELOAD='" + sPrecharge + "' ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0";
        return sExecute(sEnv + " '" + std::string(KVNQO_IODBCTEST) + "' '" + sChaine + "' < '" + m_sDossier +
                        "/entree.txt' 2>&1");
    }

    // The C client (tests/client/ClientODBC.c) on the connection string,
    // connecting nFois times on one handle; its output. Leaks are not
    // checked in its process (the manager's own, on reconnecting).
    std::string sClient(const std::string& sChaine, int nFois) {
        return sExecute("env ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0 '" + std::string(KVNQO_CLIENT) +
                        "' '" + sChaine + "' " + std::to_string(nFois) + " 2>&1");
    }

    std::string m_sDossier, m_sDonnees;
    SQLHENV m_hEnv = SQL_NULL_HENV;
};

// The harness with a connection to the data source kvtest (the towns) and
// one statement on it, freed at the end.
class CHarnaisInstructionODBC : public CHarnaisODBC {
protected:
    void SetUp() override {
        CHarnaisODBC::SetUp();
        m_hDbc = hConnexion();
        ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(m_hDbc, L"DSN=kvtest"))) << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt), SQL_SUCCESS);
    }
    void TearDown() override {
        if (m_hStmt) SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
        if (m_hDbc) Libere(m_hDbc);
        CHarnaisODBC::TearDown();
    }
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
};

}  // namespace kvnqotest
