// Connecting through the manager: by data source and by connection string,
// the completed string, incomplete descriptions, the driver without its
// virtual machine, two whole cycles in one process.
#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

class ConnexionODBC : public CHarnaisODBC {};

TEST_F(ConnexionODBC, ByDataSourceNameWideAndAnsi) {
    SQLHDBC h = hConnexion();
    SQLWCHAR szDSN[] = {L'k', L'v', L't', L'e', L's', L't', 0};
    const SQLRETURN r = SQLConnectW(h, szDSN, SQL_NTS, nullptr, 0, nullptr, 0);
    EXPECT_TRUE(SQL_SUCCEEDED(r)) << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    // The current catalog is the data directory of the description.
    SQLWCHAR sz[512] = {};
    SQLINTEGER n = 0;
    EXPECT_EQ(SQLGetConnectAttrW(h, SQL_ATTR_CURRENT_CATALOG, sz, sizeof(sz), &n), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), sLarge(m_sDonnees));
    EXPECT_EQ(SQLDisconnect(h), SQL_SUCCESS);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DBC, h), SQL_SUCCESS);

    h = hConnexion();
    EXPECT_TRUE(SQL_SUCCEEDED(
        SQLConnect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("kvtest")), SQL_NTS, nullptr, 0, nullptr, 0)))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
}

// One handle connected three times, disconnected between (the manager keeps
// the driver's connection): the same mode each time. In the C client's
// process: the manager leaks a byte of its own at each reconnection.
TEST_F(ConnexionODBC, OneHandleReconnected) {
    const std::string s = sClient("DSN=kvtest", 3);
    EXPECT_NE(s.find("3: "), std::string::npos) << s;
    EXPECT_EQ(s.find(": -1"), std::string::npos) << s;
}

TEST_F(ConnexionODBC, ByConnectionStringWithTheCompletedString) {
    // Files that are no data files beside the data files: left out, the
    // connection goes on.
    Ecrit(m_sDonnees + "/notes.txt", "pas un fichier de donn\xC3\xA9" "es");
    Ecrit(m_sDonnees + "/abime.fic", "ZTA");
    const std::wstring sChaine = L"DRIVER=KV250;REP=" + sLarge(m_sDonnees);
    struct {
        SQLSMALLINT nTaille;
        size_t nLongueur;
    } tailles[] = {{1024, sChaine.size()}, {11, 10}, {1, 0}};
    for (const auto& t : tailles) {
        SQLHDBC h = hConnexion();
        std::wstring sSortie;
        EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, sChaine, &sSortie, t.nTaille)))
            << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
        EXPECT_EQ(sSortie, sChaine.substr(0, t.nLongueur)) << t.nTaille;
        Libere(h);
    }
}

TEST_F(ConnexionODBC, CompletedStringCarriesTheCipheredPasswordOnly) {
    SQLHDBC h = hConnexion();
    std::wstring sSortie;
    EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, L"DSN=kvtest;UID=Zoé;PWD=sécret", &sSortie)))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    EXPECT_EQ(sSortie.find(L"PWD="), std::wstring::npos) << sNarrow(sSortie);
    EXPECT_EQ(sSortie.find(L"sécret"), std::wstring::npos);
    const size_t n = sSortie.find(L"PWDXX=");
    ASSERT_NE(n, std::wstring::npos) << sNarrow(sSortie);
    EXPECT_EQ(sSortie.substr(0, n),
              L"DSN=kvtest;ANA=;REP=" + sLarge(m_sDonnees) + L";Server Name=;Server Port=;Database=;UID=Zoé;IntegrityCheck=0;");
    Libere(h);

    // The completed string connects again, its PWDXX read back.
    h = hConnexion();
    EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, sSortie))) << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
}

TEST_F(ConnexionODBC, IncompleteDescriptionsAndMissingSources) {
    EcritIni("[vide]\nDriver = KV250\n\n[absent]\nDriver = KV250\nRepFic = " + m_sDossier + "/nulle-part\n");
    struct {
        const wchar_t* pszChaine;
        const wchar_t* pszEtat;
    } cas[] = {
        {L"DRIVER=KV250;UID=u", L"01S00"},
        {L"DSN=vide", L"01S00"},
        {L"DSN=absent", L"08001"},
        {L"DRIVER=KV250;Server Name=s;Database=b", L"01S00"},
    };
    for (const auto& c : cas) {
        SQLHDBC h = hConnexion();
        EXPECT_EQ(nConnecteW(h, c.pszChaine), SQL_ERROR) << sNarrow(c.pszChaine);
        const SDiag d = Diag(SQL_HANDLE_DBC, h);
        EXPECT_EQ(d.sEtat, c.pszEtat) << sNarrow(c.pszChaine) << ": " << sNarrow(d.sMessage);
        if (std::wstring(c.pszChaine) == L"DSN=absent")
            EXPECT_NE(d.sMessage.find(sLarge(m_sDossier + "/nulle-part")), std::wstring::npos) << sNarrow(d.sMessage);
        Libere(h);
    }
    // SQLConnect on a description without a data directory.
    for (const char* pszDSN : {"vide"}) {
        SQLHDBC h = hConnexion();
        EXPECT_EQ(SQLConnect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(pszDSN)), SQL_NTS, nullptr, 0, nullptr, 0),
                  SQL_ERROR);
        EXPECT_EQ(Diag(SQL_HANDLE_DBC, h).sEtat, L"IM002") << pszDSN;
        Libere(h);
    }
    // Browsing is not supported: "IM001" naming the function.
    SQLHDBC h = hConnexion();
    SQLWCHAR szSortie[256];
    SQLSMALLINT n = 0;
    const std::wstring sChaine = L"DSN=kvtest";
    EXPECT_EQ(SQLBrowseConnectW(h, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sChaine.c_str())), SQL_NTS,
                                szSortie, 256, &n),
              SQL_ERROR);
    const SDiag d = Diag(SQL_HANDLE_DBC, h);
    EXPECT_EQ(d.sEtat, L"IM001");
    EXPECT_NE(d.sMessage.find(L"SQLBrowseConnect"), std::wstring::npos) << sNarrow(d.sMessage);
    Libere(h);
}

TEST_F(ConnexionODBC, TwoWholeCyclesInOneProcess) {
    for (int i = 0; i < 2; ++i) {
        SQLHENV hEnv = SQL_NULL_HENV;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv), SQL_SUCCESS);
        SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLHDBC h = SQL_NULL_HDBC;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &h), SQL_SUCCESS);
        EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, L"DSN=kvtest"))) << i << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
        EXPECT_EQ(SQLDisconnect(h), SQL_SUCCESS);
        EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DBC, h), SQL_SUCCESS);
        EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_ENV, hEnv), SQL_SUCCESS);
    }
}

TEST_F(ConnexionODBC, DriverAloneWithoutItsVirtualMachine) {
    const std::string sSeul = m_sDossier + "/seul";
    std::filesystem::create_directories(sSeul);
    std::filesystem::copy_file(KVNQO_PILOTE_SO, sSeul + "/kv250nqo64.so");
    EcritIni("", "");
    Ecrit(m_sDossier + "/odbcinst.ini", "[KVSEUL]\nDriver = " + sSeul + "/kv250nqo64.so\n");
    SQLHDBC h = hConnexion();
    EXPECT_EQ(nConnecteW(h, L"DRIVER=KVSEUL;REP=" + sLarge(m_sDonnees)), SQL_ERROR);
    SDiag d = Diag(SQL_HANDLE_DBC, h);
    EXPECT_EQ(d.sEtat, L"S1001") << sNarrow(d.sMessage);
    EXPECT_NE(d.sMessage.find(sLarge(sSeul + "/kv250vm64.so")), std::wstring::npos) << sNarrow(d.sMessage);
    Libere(h);
}

// The harness's peer: iodbctest over the SQLite data source, through the
// same files (in a process of its own: the SQLite driver keeps blocks until
// its process ends).
// The machine beside the driver, but not the engine: the diagnostic names
// the engine's library.
TEST_F(ConnexionODBC, DriverAndMachineWithoutTheEngine) {
    const std::string sSeul = m_sDossier + "/sans-moteur";
    std::filesystem::create_directories(sSeul);
    for (const char* psz : {"kv250nqo64.so", "kv250vm64.so"})
        std::filesystem::copy_file(std::filesystem::canonical(std::string(KVNQO_PILOTE_DIR) + "/" + psz),
                                   sSeul + "/" + psz);
    Ecrit(m_sDossier + "/odbcinst.ini", "[KVSEUL]\nDriver = " + sSeul + "/kv250nqo64.so\n");
    SQLHDBC h = hConnexion();
    EXPECT_EQ(nConnecteW(h, L"DRIVER=KVSEUL;REP=" + sLarge(m_sDonnees)), SQL_ERROR);
    const SDiag d = Diag(SQL_HANDLE_DBC, h);
    EXPECT_EQ(d.sEtat, L"S1001") << sNarrow(d.sMessage);
    EXPECT_NE(d.sMessage.find(sLarge(sSeul + "/libkvdb.so")), std::wstring::npos) << sNarrow(d.sMessage);
    Libere(h);
}

TEST_F(ConnexionODBC, TheSQLitePeerThroughTheSameManager) {
    const std::string s = sIodbctest("DSN=sqlite", "SELECT 41+1;\nquit\n");
    EXPECT_NE(s.find("42"), std::string::npos) << s;
}

}  // namespace
}  // namespace kvnqotest
