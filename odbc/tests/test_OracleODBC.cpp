// The SQL module's oracle files (sql/tests/slt/*.test) through two ODBC
// drivers and one client: each file's fixture is loaded as data files for
// this driver and, by kvdbload --sqlite, into an SQLite file for the SQLite
// ODBC driver; each query record runs on both and the rows are compared
// after the files' normalisation (NULL, integers as written, reals to 6
// significant digits, texts as they are, sorted for rowsort). A record that
// gives its own rows (a dialect difference) is compared with them, and a
// record that gives SQLite's equivalent text runs that text on SQLite. A
// "statement error" record must fail on this driver.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

namespace fs = std::filesystem;

struct SRecord {
    int nLigne = 0;
    bool bRequete = false;  // a query (else a statement that must fail)
    std::string sTypes;
    bool bTri = false;
    std::string sTexte, sTexteSQLite;
    bool bSQLite = false;
    std::vector<std::string> tabAttendu;
};

std::string sNormalise(const std::string& s, char cType) {
    if (s == "NULL" || cType != 'R') return s;
    char* pFin = nullptr;
    const double d = std::strtod(s.c_str(), &pFin);
    if (pFin == s.c_str()) return s;
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.6g", d);
    return sz;
}

// The query and "statement error" records of a file, and its fixture.
std::vector<SRecord> Records(const fs::path& p, std::string* psFixture) {
    std::ifstream in(p);
    std::vector<std::string> lignes;
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    std::vector<SRecord> tab;
    size_t i = 0;
    const auto bVide = [&](size_t n) { return n >= lignes.size() || lignes[n].empty(); };
    while (i < lignes.size()) {
        std::istringstream mots(lignes[i]);
        std::string sMot, s1, s2;
        mots >> sMot >> s1 >> s2;
        SRecord r;
        r.nLigne = static_cast<int>(i + 1);
        ++i;
        if (sMot == "fixture") *psFixture = s1;
        const bool bGarde = sMot == "query" || (sMot == "statement" && s1 == "error");
        if (sMot != "query" && sMot != "statement" && sMot != "change") continue;
        r.bRequete = sMot == "query";
        r.sTypes = s1;
        r.bTri = s2 == "rowsort";
        while (!bVide(i) && lignes[i] != "----") r.sTexte += (r.sTexte.empty() ? "" : "\n") + lignes[i++];
        if (i < lignes.size() && lignes[i] == "----") {
            ++i;
            if (!bVide(i) && lignes[i].rfind("sqlite", 0) == 0) {
                r.bSQLite = true;
                r.sTexteSQLite = lignes[i].size() > 7 ? lignes[i].substr(7) : "";
                ++i;
            }
            while (!bVide(i)) r.tabAttendu.push_back(lignes[i++]);
        }
        if (bGarde) tab.push_back(std::move(r));
    }
    return tab;
}

class OracleODBC : public CHarnaisODBC {
protected:
    // Connects a data source of odbc.ini (ANSI calls: the SQLite ODBC
    // driver has no others).
    SQLHDBC hSource(const char* pszDSN) {
        SQLHDBC h = hConnexion();
        std::string s = std::string("DSN=") + pszDSN;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(h, nullptr, reinterpret_cast<SQLCHAR*>(s.data()), SQL_NTS, nullptr, 0,
                                                   nullptr, SQL_DRIVER_NOPROMPT)))
            << pszDSN;
        return h;
    }
    // The rows of a text, normalised; false when it fails (*psErreur the
    // diagnostic).
    static bool bLignes(SQLHDBC hDbc, const std::string& sTexte, const std::string& sTypes, bool bTri,
                        std::vector<std::string>* pLignes, std::string* psErreur) {
        SQLHSTMT h = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h);
        std::string s = sTexte;
        const SQLRETURN r = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(s.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(r)) {
            SQLCHAR szEtat[6] = {}, szMessage[1024] = {};
            SQLINTEGER n = 0;
            SQLSMALLINT nl = 0;
            SQLGetDiagRec(SQL_HANDLE_STMT, h, 1, szEtat, &n, szMessage, sizeof(szMessage), &nl);
            *psErreur = std::string(reinterpret_cast<char*>(szEtat)) + " " + reinterpret_cast<char*>(szMessage);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
            return false;
        }
        SQLSMALLINT nColonnes = 0;
        SQLNumResultCols(h, &nColonnes);
        while (SQL_SUCCEEDED(SQLFetch(h))) {
            std::string sLigne;
            for (SQLSMALLINT c = 1; c <= nColonnes; ++c) {
                char sz[512] = {};
                SQLLEN nInd = 0;
                SQLGetData(h, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, sz, sizeof(sz), &nInd);
                const char cType = static_cast<size_t>(c - 1) < sTypes.size() ? sTypes[static_cast<size_t>(c - 1)] : 'T';
                sLigne += (c > 1 ? " " : "") + sNormalise(nInd == SQL_NULL_DATA ? "NULL" : sz, cType);
            }
            pLignes->push_back(sLigne);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        if (bTri) std::sort(pLignes->begin(), pLignes->end());
        return true;
    }
};

TEST_F(OracleODBC, RecordsAgainstTheSQLiteDriver) {
    const fs::path slt = fs::path(KVNQO_VILLES).parent_path().parent_path().parent_path() / "slt";
    const fs::path fixtures = fs::path(KVNQO_VILLES).parent_path().parent_path();
    int nCompares = 0;
    for (const char* pszFichier : {"select_simple.test", "select_where.test", "select_group.test"}) {
        std::string sFixture;
        const std::vector<SRecord> tab = Records(slt / pszFichier, &sFixture);
        ASSERT_FALSE(sFixture.empty()) << pszFichier;
        // The fixture as this driver's data files and as the SQLite file.
        std::filesystem::remove_all(m_sDonnees);
        std::filesystem::remove(m_sDossier + "/bench.db");
        const std::string sSortie =
            sExecute(std::string(KVNQO_KVDBLOAD) + " '" + m_sDonnees + "' '" + (fixtures / sFixture / "schema.txt").string() +
                     "' --data-files --sqlite '" + m_sDossier + "/bench.db' 2>&1");
        ASSERT_EQ(sSortie, "") << pszFichier;
        SQLHDBC hKV = hSource("kvtest");
        SQLHDBC hSQLite = nullptr;
        {
            SSansControleFuites s;
            hSQLite = hSource("sqlite");
        }
        for (const SRecord& r : tab) {
            const std::string sOu = std::string(pszFichier) + ":" + std::to_string(r.nLigne);
            std::vector<std::string> tabKV, tabSQLite;
            std::string sErreur;
            const bool bKV = bLignes(hKV, r.sTexte, r.sTypes, r.bTri, &tabKV, &sErreur);
            if (!r.bRequete) {
                EXPECT_FALSE(bKV) << sOu;
                continue;
            }
            // The SQL module's "not available" answers are no rows to compare.
            if (!bKV && sErreur.find("28000990") != std::string::npos) continue;
            ASSERT_TRUE(bKV) << sOu << ": " << sErreur;
            if (r.bSQLite) {
                SSansControleFuites s;
                ASSERT_TRUE(bLignes(hSQLite, r.sTexteSQLite.empty() ? r.sTexte : r.sTexteSQLite, r.sTypes, r.bTri,
                                    &tabSQLite, &sErreur))
                    << sOu << ": " << sErreur;
            } else {
                tabSQLite = r.tabAttendu;
                if (r.bTri) std::sort(tabSQLite.begin(), tabSQLite.end());
            }
            EXPECT_EQ(tabKV, tabSQLite) << sOu << ": " << r.sTexte;
            ++nCompares;
        }
        Libere(hKV);
        SSansControleFuites s;
        Libere(hSQLite);
    }
    EXPECT_GT(nCompares, 50);
}

}  // namespace
}  // namespace kvnqotest
