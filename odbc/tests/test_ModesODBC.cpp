// The connection's modes through the manager: a database written by
// kvdbload opened as the analysis, and the stand-in's database server
// (its version, its logins); the password through the manager at any
// length.
#include <filesystem>
#include <string>
#include <vector>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

class ModesODBC : public CHarnaisODBC {
protected:
    // The server folder: its version text, a database "compta" of data
    // files and its one login.
    std::string sServeur(const std::string& sVersion) {
        const std::string s = m_sDossier + "/serveur";
        std::filesystem::remove_all(s);
        std::filesystem::create_directories(s);
        Ecrit(s + "/version.txt", sVersion + "\n");
        Ecrit(s + "/utilisateurs.txt", "admin=s\xC3\xA9" "cret\n");
        ChargeVilles(s + "/compta", true);
        return s;
    }
};

TEST_F(ModesODBC, AnalysisOfADatabaseWrittenByKvdbload) {
    const std::string sVilles = m_sDossier + "/villes";
    ChargeVilles(sVilles, false);
    SQLHDBC h = hConnexion();
    EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, L"DRIVER=KV250;ANA=" + sLarge(sVilles) + L";REP=" + sLarge(sVilles))))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
    // A folder that holds no database is no analysis: the engine's reason.
    h = hConnexion();
    EXPECT_EQ(nConnecteW(h, L"DRIVER=KV250;ANA=" + sLarge(m_sDonnees) + L";REP=" + sLarge(m_sDonnees)), SQL_ERROR);
    const SDiag d = Diag(SQL_HANDLE_DBC, h);
    EXPECT_EQ(d.sEtat, L"08001");
    EXPECT_NE(d.sMessage.find(L"analysis"), std::wstring::npos) << sNarrow(d.sMessage);
    Libere(h);
}

// Statements and the table list of an analysis connection. Its tables are
// read where the data directory holds them: the analysis's own database
// (the directory is the analysis's folder), or the data files of another
// directory, which the analysis then only describes.
TEST_F(ModesODBC, StatementsAndTablesOfAnAnalysis) {
    const std::string sVilles = m_sDossier + "/villes";
    ChargeVilles(sVilles, false);
    const auto lignes = [](SQLHSTMT h, std::vector<SQLUSMALLINT> colonnes) {
        std::vector<std::string> v;
        SQLRETURN r;
        while ((r = SQLFetch(h)) == SQL_SUCCESS) {
            std::string s;
            for (SQLUSMALLINT c : colonnes) {
                SQLWCHAR sz[64] = {};
                SQLLEN n = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(h, c, SQL_C_WCHAR, sz, sizeof sz, &n)));
                s += (c == colonnes.front() ? "" : "|") +
                     (n == SQL_NULL_DATA ? std::string("NULL") : sNarrow(reinterpret_cast<wchar_t*>(sz)));
            }
            v.push_back(s);
        }
        EXPECT_EQ(r, SQL_NO_DATA) << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
        SQLFreeStmt(h, SQL_CLOSE);
        return v;
    };
    // Each connection runs its text on a statement of its own: true when
    // the text ran, with the rows of a query or the count of a write.
    const auto execute = [&](const std::wstring& sChaine, const std::wstring& sTexte, std::vector<std::string>* pLignes,
                             SQLLEN* pnAffectes) {
        SQLHDBC h = hConnexion();
        SQLHSTMT hs = SQL_NULL_HSTMT;
        bool b = SQL_SUCCEEDED(nConnecteW(h, sChaine)) && SQLAllocHandle(SQL_HANDLE_STMT, h, &hs) == SQL_SUCCESS;
        EXPECT_TRUE(b) << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
        if (b) {
            b = SQLExecDirectW(hs, W(sTexte.c_str()), SQL_NTS) == SQL_SUCCESS;
            EXPECT_TRUE(b) << sNarrow(sTexte) << ": " << sNarrow(Diag(SQL_HANDLE_STMT, hs).sEtat) << " "
                           << sNarrow(Diag(SQL_HANDLE_STMT, hs).sMessage);
            SQLSMALLINT nColonnes = 0;
            if (b && pLignes && SQLNumResultCols(hs, &nColonnes) == SQL_SUCCESS) {
                std::vector<SQLUSMALLINT> colonnes;
                for (SQLSMALLINT i = 1; i <= nColonnes; ++i) colonnes.push_back(static_cast<SQLUSMALLINT>(i));
                *pLignes = lignes(hs, colonnes);
            }
            if (b && pnAffectes) EXPECT_EQ(SQLRowCount(hs, pnAffectes), SQL_SUCCESS);
        }
        if (hs) SQLFreeHandle(SQL_HANDLE_STMT, hs);
        Libere(h);
        return b;
    };
    const std::wstring sAnalyse = L"DRIVER=KV250;ANA=" + sLarge(sVilles) + L";REP=";
    struct {
        std::string sRepertoire;
        const wchar_t* pszUpdate;
        SQLLEN nAffectes;
    } cas[] = {
        {sVilles, L"UPDATE Ville SET Habitants = 7 WHERE IDVille <= 2", 2},
        {m_sDonnees, L"UPDATE Ville SET Habitants = 8 WHERE IDVille = 3", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sRepertoire);
        const std::wstring sChaine = sAnalyse + sLarge(c.sRepertoire);
        SQLHDBC h = hConnexion();
        ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h, sChaine))) << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
        SQLHSTMT hs = SQL_NULL_HSTMT;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, h, &hs), SQL_SUCCESS);
        ASSERT_EQ(SQLTablesW(hs, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_STMT, hs).sMessage);
        EXPECT_EQ(lignes(hs, {3, 4}), (std::vector<std::string>{"Releve|TABLE", "Ville|TABLE"}));
        SQLFreeHandle(SQL_HANDLE_STMT, hs);
        Libere(h);
        std::vector<std::string> tabNoms;
        EXPECT_TRUE(execute(sChaine, L"SELECT Nom FROM Ville ORDER BY Nom", &tabNoms, nullptr));
        EXPECT_EQ(tabNoms, (std::vector<std::string>{"Arles", "Brest", "Lyon", "Nantes"}));
        SQLLEN n = -1;
        EXPECT_TRUE(execute(sChaine, c.pszUpdate, nullptr, &n));
        EXPECT_EQ(n, c.nAffectes);
    }
    // Each update is where its connection read: the analysis's database,
    // the data files (as a connection over the data files alone sees them).
    const struct {
        std::wstring sChaine;
        std::vector<std::string> tabNoms;
    } vus[] = {
        {sAnalyse + sLarge(sVilles), {"Lyon|7", "Nantes|7"}},
        {L"DSN=kvtest", {"Arles|8"}},
    };
    for (const auto& v : vus) {
        std::vector<std::string> tabNoms;
        EXPECT_TRUE(execute(v.sChaine, L"SELECT Nom, Habitants FROM Ville WHERE Habitants < 10 ORDER BY Nom",
                            &tabNoms, nullptr));
        EXPECT_EQ(tabNoms, v.tabNoms) << sNarrow(v.sChaine);
    }
}

TEST_F(ModesODBC, ServerVersionsLoginsAndDatabases) {
    struct {
        const char* pszVersion;
        const wchar_t* pszLogin;
        bool bAccepte;
        const wchar_t* pszMessage;  // a part of the refusal's message
    } cas[] = {
        {"17.0", L"UID=admin;PWD=sécret", true, nullptr},
        {"16.0.1", L"UID=admin;PWD=sécret", false, L"17"},
        {"", L"UID=admin;PWD=sécret", false, L"17"},
        {"17.0", L"UID=admin;PWD=autre", false, L"refused"},
        // A stored password that is no Base64: some unusable password.
        {"17.0", L"UID=admin;PWDXX=!!! pas du base64 ###", false, L"refused"},
        {"17.0", L"UID=admin;PWD=sécret;Database=absente", false, L"absente"},
    };
    for (const auto& c : cas) {
        const std::string s = sServeur(c.pszVersion);
        SQLHDBC h = hConnexion();
        std::wstring sChaine = L"DRIVER=KV250;Server Name=" + sLarge(s) + L";Server Port=4900;" + c.pszLogin;
        if (sChaine.find(L"Database=") == std::wstring::npos) sChaine += L";Database=compta";
        const SQLRETURN r = nConnecteW(h, sChaine);
        const SDiag d = Diag(SQL_HANDLE_DBC, h);
        EXPECT_EQ(SQL_SUCCEEDED(r), c.bAccepte) << c.pszVersion << " " << sNarrow(d.sMessage);
        if (!c.bAccepte) {
            EXPECT_EQ(d.sEtat, L"08001") << c.pszVersion;
            EXPECT_NE(d.sMessage.find(c.pszMessage), std::wstring::npos) << sNarrow(d.sMessage);
            // The password is in no diagnostic.
            EXPECT_EQ(d.sMessage.find(L"sécret"), std::wstring::npos);
        }
        Libere(h);
    }
}

// A connection to the database server answers the isolation options of
// the server (7); the database name is the connection's.
TEST_F(ModesODBC, InformationOfAServerConnection) {
    const std::string s = sServeur("17.0.2");
    SQLHDBC h = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(
        nConnecteW(h, L"DRIVER=KV250;Server Name=" + sLarge(s) + L";Database=compta;UID=admin;PWD=sécret")))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    SQLUINTEGER n = 0;
    SQLSMALLINT nLongueur = 0;
    EXPECT_EQ(SQLGetInfoW(h, SQL_TXN_ISOLATION_OPTION, &n, sizeof n, &nLongueur), SQL_SUCCESS);
    EXPECT_EQ(n, 7u);
    SQLWCHAR sz[64] = {};
    EXPECT_EQ(SQLGetInfoW(h, SQL_DATABASE_NAME, sz, sizeof sz, &nLongueur), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), L"compta");
    Libere(h);
}

TEST_F(ModesODBC, StoredPasswordFromTheDataSourceAndItsKey) {
    const std::string s = sServeur("17.0.2");
    // A PWDXX the driver wrote (its completed string) goes into the data
    // source; read back under the same key it logs in.
    SQLHDBC h = hConnexion();
    std::wstring sSortie;
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(
        h, L"DRIVER=KV250;Server Name=" + sLarge(s) + L";Database=compta;UID=admin;PWD=sécret", &sSortie)))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
    const size_t n = sSortie.find(L"PWDXX=");
    ASSERT_NE(n, std::wstring::npos);
    const std::string sPWDXX = sNarrow(sSortie.substr(n + 6, sSortie.find(L';', n) - n - 6));
    const std::string sSource = "[serveur]\nDriver = KV250\nServer Name = " + s + "\nDatabase = compta\nUID = admin\n"
                                "PWDXX = " + sPWDXX + "\n";
    EcritIni(sSource);
    h = hConnexion();
    EXPECT_TRUE(SQL_SUCCEEDED(SQLConnect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("serveur")), SQL_NTS,
                                         nullptr, 0, nullptr, 0)))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
    // Under another key (the driver's setting) the stored password is
    // unusable: the server refuses it.
    EcritIni(sSource, "PWDXXKey = 00112233445566778899AABBCCDDEEFF\n");
    h = hConnexion();
    EXPECT_EQ(SQLConnect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("serveur")), SQL_NTS, nullptr, 0, nullptr, 0),
              SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_DBC, h).sEtat, L"08001");
    Libere(h);
    // SQLConnect's password wins over the stored one.
    h = hConnexion();
    EXPECT_EQ(SQLConnect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("serveur")), SQL_NTS, nullptr, 0,
                         reinterpret_cast<SQLCHAR*>(const_cast<char*>("mauvais")), SQL_NTS),
              SQL_ERROR);
    Libere(h);
}

TEST_F(ModesODBC, LongPasswordsAndExplicitLengths) {
    const std::string s = sServeur("17.0");
    const std::wstring sLong(60, L'é');
    std::string sLongUTF8;
    for (int i = 0; i < 60; ++i) sLongUTF8 += "\xC3\xA9";
    Ecrit(s + "/utilisateurs.txt", "admin=" + sLongUTF8 + "\n");
    SQLHDBC h = hConnexion();
    std::wstring sSortie;
    EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(
        h, L"DRIVER=KV250;Server Name=" + sLarge(s) + L";Database=compta;UID=admin;PWD=" + sLong, &sSortie)))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
    // The completed string's PWDXX of 60 characters logs in again.
    h = hConnexion();
    EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, sSortie))) << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    Libere(h);
    // An explicit length shorter than the text: only its characters are
    // read (here "DSN=kvtest", the rest never seen).
    h = hConnexion();
    const std::wstring sChaine = L"DSN=kvtest;REP=/nulle/part";
    SQLWCHAR szSortie[256] = {};
    SQLSMALLINT n = 0;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDriverConnectW(h, nullptr,
                                                reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sChaine.c_str())), 10,
                                                szSortie, 256, &n, SQL_DRIVER_NOPROMPT)))
        << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szSortie)).find(L"nulle"), std::wstring::npos);
    Libere(h);
}

}  // namespace
}  // namespace kvnqotest
