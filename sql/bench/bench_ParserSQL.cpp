// Parsing new statement texts: the module's grammar (under the parser lock)
// against sqlite3_prepare_v2 on the same corpus of a few thousand
// statements that both dialects read. Each benchmark parses the whole
// corpus once per iteration; the ratio of the two times is the module's
// parsing cost against SQLite's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "sql/analyse/ParserSql.h"

namespace {

const std::vector<std::string>& Corpus() {
    static const std::vector<std::string> v = [] {
        const char* const modeles[] = {
            "SELECT a, b FROM T WHERE a = %d AND b <> 'x%d' OR c IS NULL",
            "SELECT T.a, U.b FROM T INNER JOIN U ON T.k = U.k WHERE T.c BETWEEN %d AND 100 ORDER BY 1 DESC",
            "SELECT a, COUNT(*) FROM T GROUP BY a HAVING COUNT(*) > %d ORDER BY 2 LIMIT 10 OFFSET 5",
            "SELECT a FROM T WHERE a IN (1, 2, %d) UNION ALL SELECT a FROM U WHERE b LIKE 'n%d%%'",
            "SELECT CASE WHEN a = %d THEN 'u' ELSE 'v' END, a || b, -a * b + c / 2 FROM T",
            "INSERT INTO T (a, b, c) VALUES (%d, 'texte', 3), (4, 'autre %d', 6)",
            "UPDATE T SET a = a + %d, b = 'y' WHERE c = 2",
            "DELETE FROM T WHERE a IN (SELECT a FROM U WHERE b = %d)",
        };
        std::vector<std::string> r;
        char sz[512];
        for (int i = 0; i < 4000; ++i) {
            std::snprintf(sz, sizeof(sz), modeles[i % 8], i, i);
            r.emplace_back(sz);
        }
        return r;
    }();
    return v;
}

void BM_Parse_sqlite3_prepare_v2(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE T(a,b,c,k); CREATE TABLE U(a,b,k)", nullptr, nullptr, nullptr);
    const auto& v = Corpus();
    for (auto _ : state) {
        for (const std::string& s : v) {
            sqlite3_stmt* pst = nullptr;
            if (sqlite3_prepare_v2(db, s.c_str(), static_cast<int>(s.size()), &pst, nullptr) != SQLITE_OK)
                state.SkipWithError("refused by SQLite");
            sqlite3_finalize(pst);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
    sqlite3_close(db);
}
BENCHMARK(BM_Parse_sqlite3_prepare_v2)->Unit(benchmark::kMillisecond);

void BM_Parse_SectionCritique_bParse(benchmark::State& state) {
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    // Names compare through the locale service, as in the module.
    CInformationDLL::ms_piInfoLocale = &kvhost::InfoLocale();
    std::vector<CXYString<wchar_t>> vTextes;
    for (const std::string& s : Corpus()) vTextes.emplace_back(std::wstring(s.begin(), s.end()).c_str());
    for (auto _ : state) {
        for (const CXYString<wchar_t>& s : vTextes) {
            CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
            CParserSql p(s, &cl, 1);
            if (!SectionCritique_bParse(&p)) state.SkipWithError("refused by the grammar");
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vTextes.size()));
}
BENCHMARK(BM_Parse_SectionCritique_bParse)->Unit(benchmark::kMillisecond);

}  // namespace
