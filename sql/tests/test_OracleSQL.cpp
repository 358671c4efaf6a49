// The SQL oracle files (sql/tests/slt/*.test, records in the sqllogictest
// style): each file's fixture is loaded into our engine and into SQLite, and
// each record runs through the host's SQL session and is compared with the
// rows written, or with SQLite's answer to the same text (or to the
// equivalent text the record gives where the dialects differ).
//
//   fixture <name>             sql/tests/fixtures/<name>: schema.txt, <table>.csv
//   view <name> <text>         a view of the catalogue in both engines
//   statement ok|error         then the text
//   change ok|error <table> <types>
//                              then a text that writes: it runs in both
//                              engines (both refuse it, or both take it;
//                              "----" and "sqlite <text>" give SQLite's
//                              form), then the table is read back from
//                              both and the rows compared, sorted
//   query <types> rowsort|nosort
//   <text>
//   ----
//   <rows, values separated by spaces> | sqlite [equivalent text]
//   skipif optimizer <n>       before a record: not run under that optimizer
//                              version (a known fault there, the comment
//                              above saying which); reported as skipped
//
// Values are normalised once: NULL, integers as written, reals with 6
// significant digits, texts as they are. A record that the module answers
// with its "not available" error is counted as not run yet and reported.
//
// The SELECT corpus (select_*.test), the joins (joins.test) and the writes
// (ecriture.test, ecriture_flux.test) run three times, once under each query
// optimizer version the flags word of the query manager chooses: 2 (the
// join planner, no flag), 1 (the older optimizer with links, 0x4000000) and
// 0 (the older optimizer, 0x80).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned CODE_NON_DISPONIBLE = 28000990;

using kvhost::sLarge;
using kvhost::sUTF8;

// A value as both sides are compared: reals to 6 significant digits.
std::string sNormalise(const std::string& s, char cType) {
    if (s == "NULL" || cType != 'R') return s;
    char* pFin = nullptr;
    const double d = std::strtod(s.c_str(), &pFin);
    if (pFin == s.c_str()) return s;
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.6g", d);
    return sz;
}

struct SRecord {
    int nLigne = 0;
    std::string sGenre;  // "statement", "query" or "change"
    std::string sTable;  // the table a change is compared on
    bool bErreur = false;
    std::string sTypes;
    bool bTri = false;
    std::string sTexte;
    bool bSQLite = false;
    std::string sTexteSQLite;
    std::vector<std::string> tabAttendu;  // one row a line, values joined by spaces
    std::vector<int> tabSautes;           // optimizer versions the record is not run under
};

struct SFichier {
    std::string sFixture;
    std::vector<std::pair<std::string, std::string>> tabVues;  // name, text
    std::vector<SRecord> tabRecords;
};

bool bLitFichier(const fs::path& p, SFichier* pf, std::string* psErreur) {
    std::ifstream in(p);
    if (!in) {
        *psErreur = "cannot read " + p.string();
        return false;
    }
    std::vector<std::string> lignes;
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    size_t i = 0;
    const auto bVide = [&](size_t n) { return n >= lignes.size() || lignes[n].empty(); };
    while (i < lignes.size()) {
        const std::string& l = lignes[i];
        if (l.empty() || l[0] == '#') {
            ++i;
            continue;
        }
        std::istringstream mots(l);
        std::string sMot;
        mots >> sMot;
        if (sMot == "fixture") {
            mots >> pf->sFixture;
            ++i;
            continue;
        }
        if (sMot == "view") {
            std::string sNom, sTexte;
            mots >> sNom;
            std::getline(mots >> std::ws, sTexte);
            pf->tabVues.emplace_back(sNom, sTexte);
            ++i;
            continue;
        }
        SRecord r;
        while (sMot == "skipif") {
            std::string sQuoi;
            int nVersion = -1;
            mots >> sQuoi >> nVersion;
            if (sQuoi != "optimizer" || nVersion < 0 || ++i >= lignes.size()) {
                *psErreur = p.string() + ":" + std::to_string(i) + ": skipif optimizer <n> before a record";
                return false;
            }
            r.tabSautes.push_back(nVersion);
            mots = std::istringstream(lignes[i]);
            mots >> sMot;
        }
        r.nLigne = static_cast<int>(i + 1);
        r.sGenre = sMot;
        if (sMot == "statement") {
            std::string s;
            mots >> s;
            r.bErreur = s == "error";
        } else if (sMot == "change") {
            std::string s;
            mots >> s >> r.sTable >> r.sTypes;
            r.bErreur = s == "error";
            r.bTri = true;
        } else if (sMot == "query") {
            std::string sTri;
            mots >> r.sTypes >> sTri;
            r.bTri = sTri == "rowsort";
        } else {
            *psErreur = p.string() + ":" + std::to_string(i + 1) + ": unknown record " + sMot;
            return false;
        }
        ++i;
        while (!bVide(i) && lignes[i] != "----") r.sTexte += (r.sTexte.empty() ? "" : "\n") + lignes[i++];
        if (i < lignes.size() && lignes[i] == "----") {
            ++i;
            if (!bVide(i) && lignes[i].rfind("sqlite", 0) == 0) {
                r.bSQLite = true;
                r.sTexteSQLite = lignes[i].size() > 7 ? lignes[i].substr(7) : r.sTexte;
                ++i;
            }
            while (!bVide(i)) r.tabAttendu.push_back(lignes[i++]);
        }
        pf->tabRecords.push_back(std::move(r));
    }
    return true;
}

// SQLite's rows of a text (false with the message when it refuses it).
bool bSQLite(sqlite3* pDb, const std::string& sTexte, const std::string& sTypes, std::vector<std::string>* ptab,
             std::string* psErreur) {
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(pDb, sTexte.c_str(), -1, &pStmt, nullptr) != SQLITE_OK) {
        *psErreur = sqlite3_errmsg(pDb);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(pStmt)) == SQLITE_ROW) {
        std::string sLigne;
        for (int c = 0; c < sqlite3_column_count(pStmt); ++c) {
            const unsigned char* p = sqlite3_column_text(pStmt, c);
            const char cType = c < static_cast<int>(sTypes.size()) ? sTypes[c] : 'T';
            sLigne += (c ? " " : "") + sNormalise(p ? reinterpret_cast<const char*>(p) : "NULL", cType);
        }
        ptab->push_back(sLigne);
    }
    const bool bOk = rc == SQLITE_DONE;
    if (!bOk) *psErreur = sqlite3_errmsg(pDb);
    sqlite3_finalize(pStmt);
    return bOk;
}

// One run of a file: its name and the optimizer version asked for.
struct SExecution {
    std::string sFichier;
    int nOptimiseur = 2;
};

// The flags word that chooses an optimizer version.
int nFlagsOptimiseur(int nVersion) {
    switch (nVersion) {
    case 0: return 0x80;
    case 1: return 0x4000000;
    default: return 0;
    }
}

class OracleSQL : public ::testing::TestWithParam<SExecution> {};

TEST_P(OracleSQL, RecordsAgreeWithTheirAnswers) {
    const std::string sFichier = GetParam().sFichier;
    const int nFlags = nFlagsOptimiseur(GetParam().nOptimiseur);
    const fs::path p = fs::path(KV_SOURCE_DIR) / "sql/tests/slt" / sFichier;
    SFichier f;
    std::string sErr;
    ASSERT_TRUE(bLitFichier(p, &f, &sErr)) << sErr;
    ASSERT_FALSE(f.sFixture.empty()) << p << ": no fixture";

    // The fixture in both engines.
    char sz[] = "/tmp/kvsltXXXXXX";
    ASSERT_NE(::mkdtemp(sz), nullptr);
    const fs::path dossier = sz;
    const fs::path source = fs::path(KV_SOURCE_DIR) / "sql/tests/fixtures" / f.sFixture;
    kvdb::SChargement ch;
    ch.sDossier = (dossier / "base").string();
    ch.sFichierSQLite = (dossier / "base.sqlite").string();
    {
        std::ifstream in(source / "schema.txt");
        ASSERT_TRUE(in) << source;
        std::stringstream ss;
        ss << in.rdbuf();
        ch.sSchema = ss.str();
    }
    for (const auto& e : fs::directory_iterator(source)) {
        if (e.path().extension() != ".csv") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        ch.mapCSV[sLarge(e.path().stem().string())] = ss.str();
    }
    {
        std::shared_ptr<kvdb::CBase> pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(pBase) << sErr;
        for (const auto& [sNom, sTexte] : f.tabVues) {
            kvdb::CBase::SVue vue;
            vue.sNom = sLarge(sNom);
            vue.sTexte = sLarge(sTexte);
            ASSERT_TRUE(pBase->bEcritVue(vue, false, &sErr)) << sNom << ": " << sErr;
        }
    }
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ch.sFichierSQLite.c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const auto& [sNom, sTexte] : f.tabVues) {
        const std::string s = "CREATE VIEW " + sNom + " AS " + sTexte;
        ASSERT_EQ(sqlite3_exec(pDb, s.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
    }
    auto pSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, ch.sDossier, sErr);
    ASSERT_TRUE(pSession) << sErr;

    int nPasEncore = 0;
    std::string sLignesPasEncore, sLignesSautees;
    for (const SRecord& r : f.tabRecords) {
        if (std::find(r.tabSautes.begin(), r.tabSautes.end(), GetParam().nOptimiseur) != r.tabSautes.end()) {
            sLignesSautees += " " + std::to_string(r.nLigne);
            continue;
        }
        const std::string sLieu = sFichier + ":" + std::to_string(r.nLigne) + " (optimizer " +
                                  std::to_string(GetParam().nOptimiseur) + ")";
        const kvhost::SResultatSQL res = pSession->Execute(sLarge(r.sTexte), nFlags);
        if (!res.bOk && res.nCodeErreur == CODE_NON_DISPONIBLE && !r.bErreur) {
            ++nPasEncore;
            sLignesPasEncore += " " + std::to_string(r.nLigne);
            continue;
        }
        if (r.sGenre == "change") {
            std::vector<std::string> tab;
            std::string sErrSQLite;
            const bool bSQLiteOk = bSQLite(pDb, r.bSQLite ? r.sTexteSQLite : r.sTexte, "", &tab, &sErrSQLite);
            EXPECT_EQ(!res.bOk, r.bErreur) << sLieu << ": " << sUTF8(res.sErreur);
            EXPECT_EQ(!bSQLiteOk, r.bErreur) << sLieu << ": SQLite: " << sErrSQLite;
            const std::string sLecture = "SELECT * FROM " + r.sTable;
            const kvhost::SResultatSQL lu = pSession->Execute(sLarge(sLecture));
            ASSERT_TRUE(lu.bOk) << sLieu << ": " << sUTF8(lu.sErreur);
            std::vector<std::string> tabNous, tabAttendu;
            for (const auto& ligne : lu.tabLignes) {
                std::string sLigne;
                for (size_t c = 0; c < ligne.size(); ++c)
                    sLigne += (c ? " " : "") + sNormalise(ligne[c] ? sUTF8(*ligne[c]) : "NULL",
                                                          c < r.sTypes.size() ? r.sTypes[c] : 'T');
                tabNous.push_back(sLigne);
            }
            ASSERT_TRUE(bSQLite(pDb, sLecture, r.sTypes, &tabAttendu, &sErrSQLite)) << sLieu << ": " << sErrSQLite;
            std::sort(tabNous.begin(), tabNous.end());
            std::sort(tabAttendu.begin(), tabAttendu.end());
            EXPECT_EQ(tabNous, tabAttendu) << sLieu << ": " << r.sTable << " after " << r.sTexte;
            continue;
        }
        if (r.sGenre == "statement") {
            EXPECT_EQ(!res.bOk, r.bErreur) << sLieu << ": " << sUTF8(res.sErreur);
            if (r.bErreur) {
                std::vector<std::string> tab;
                std::string sErrSQLite;
                EXPECT_FALSE(bSQLite(pDb, r.sTexte, "", &tab, &sErrSQLite)) << sLieu << ": SQLite accepts it";
            }
            continue;
        }
        if (!res.bOk) {
            ADD_FAILURE() << sLieu << ": " << sUTF8(res.sErreur);
            continue;
        }
        std::vector<std::string> tabNous;
        for (const auto& ligne : res.tabLignes) {
            std::string s;
            for (size_t c = 0; c < ligne.size(); ++c)
                s += (c ? " " : "") + sNormalise(ligne[c] ? sUTF8(*ligne[c]) : "NULL",
                                                 c < r.sTypes.size() ? r.sTypes[c] : 'T');
            tabNous.push_back(s);
        }
        std::vector<std::string> tabAttendu = r.tabAttendu;
        if (r.bSQLite) {
            tabAttendu.clear();
            std::string sErrSQLite;
            if (!bSQLite(pDb, r.sTexteSQLite, r.sTypes, &tabAttendu, &sErrSQLite)) {
                ADD_FAILURE() << sLieu << ": " << sErrSQLite;
                continue;
            }
        }
        if (r.bTri) {
            std::sort(tabNous.begin(), tabNous.end());
            std::sort(tabAttendu.begin(), tabAttendu.end());
        }
        EXPECT_EQ(tabNous, tabAttendu) << sLieu << ": " << r.sTexte;
    }
    if (!sLignesSautees.empty())
        std::printf("%s (optimizer %d): skipped, lines%s\n", sFichier.c_str(), GetParam().nOptimiseur,
                    sLignesSautees.c_str());
    if (nPasEncore)
        std::printf("%s (optimizer %d): %d records not run yet (not available in the module), lines%s\n",
                    sFichier.c_str(), GetParam().nOptimiseur, nPasEncore, sLignesPasEncore.c_str());
    pSession.reset();
    sqlite3_close(pDb);
    fs::remove_all(dossier);
}

std::vector<SExecution> Fichiers() {
    std::vector<SExecution> tab;
    for (const auto& e : fs::directory_iterator(fs::path(KV_SOURCE_DIR) / "sql/tests/slt")) {
        if (e.path().extension() != ".test") continue;
        const std::string s = e.path().filename().string();
        tab.push_back({s, 2});
        if (s.rfind("select_", 0) == 0 || s == "joins.test" || s == "ecriture.test" || s == "ecriture_flux.test") {
            tab.push_back({s, 1});
            tab.push_back({s, 0});
        }
    }
    std::sort(tab.begin(), tab.end(), [](const SExecution& a, const SExecution& b) {
        return a.sFichier != b.sFichier ? a.sFichier < b.sFichier : a.nOptimiseur > b.nOptimiseur;
    });
    return tab;
}

INSTANTIATE_TEST_SUITE_P(Fichiers, OracleSQL, ::testing::ValuesIn(Fichiers()), [](const auto& info) {
    std::string s = info.param.sFichier.substr(0, info.param.sFichier.find('.'));
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    if (info.param.nOptimiseur != 2) s += "_optimizer" + std::to_string(info.param.nOptimiseur);
    return s;
});

}  // namespace
