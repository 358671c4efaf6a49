// SQL writes through the module against SQLite: INSERT ... SELECT of the
// generated table "Mesure" (KVDB_BENCH_LIGNES rows, 1M by default) into an
// empty copy, then an UPDATE of a tenth of the copy's rows (a key range),
// both run as SQL text through the host's session over kv250sql64 and, the
// same texts, through libsqlite3 on the loader's SQLite copy. Each INSERT
// iteration starts from an empty copy. SQLite's benchmarks run first; each
// of ours reports its time over the median of SQLite's runs as the counter
// "x_SQLite" (wall time of the statements alone).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"
#include "sql/bench/DossierBench.h"

namespace {

// The module measured: KVSQL_BENCH_MODULE when set (an older build's copy,
// to compare two builds in turn with one host), else the one built beside.
const char* pszModuleMesure() {
    const char* psz = std::getenv("KVSQL_BENCH_MODULE");
    return psz && *psz ? psz : KV_SQLMOD_PATH;
}

int64_t nLignes() {
    const char* psz = std::getenv("KVDB_BENCH_LIGNES");
    return psz ? std::strtoll(psz, nullptr, 10) : 1000000;
}

struct SDonnees {
    std::string sDossier;
    std::unique_ptr<kvhost::CSessionSQL> pSession;
    sqlite3* db = nullptr;
    SDonnees() {
        // The folder's owner outlives this object and removes it on every
        // way out, std::exit below included.
        sDossier = CDossierBench::s_sChemin();
        kvdb::SChargement ch{sDossier + "/base",
                             kvdb::sSchemaGenere() +
                                 "table Copie\nitem IDMesure 25\nitem Nom 2 30\nitem Montant 7\nkey IDMesure unique\n",
                             {{L"Mesure", kvdb::sCSVGenere(static_cast<uint64_t>(nLignes()), 42)}},
                             sDossier + "/copie.sqlite",
                             ""};
        std::string sErr;
        if (!kvdb::pCharge(ch, &sErr)) {
            std::fprintf(stderr, "bench: %s\n", sErr.c_str());
            std::exit(1);
        }
        pSession = kvhost::CSessionSQL::Ouvre(pszModuleMesure(), ch.sDossier, sErr);
        if (!pSession) {
            std::fprintf(stderr, "bench: %s\n", sErr.c_str());
            std::exit(1);
        }
        sqlite3_open(ch.sFichierSQLite.c_str(), &db);
        sqlite3_exec(db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-2000000;", nullptr, nullptr, nullptr);
    }
    ~SDonnees() {
        sqlite3_close(db);
        pSession.reset();
    }
};

SDonnees& Donnees() {
    static SDonnees d;
    return d;
}

const wchar_t* const INSERT_W = L"INSERT INTO Copie (IDMesure, Nom, Montant) SELECT IDMesure, Nom, Montant FROM Mesure";
const char* const INSERT_A = "INSERT INTO Copie (IDMesure, Nom, Montant) SELECT IDMesure, Nom, Montant FROM Mesure";

// Seconds per statement of each of SQLite's runs of a case.
std::map<std::string, std::vector<double>>& TempsSQLite() {
    static std::map<std::string, std::vector<double>> m;
    return m;
}

// Runs a text and adds its wall time to *pd (seconds).
void Nous(benchmark::State& state, const std::wstring& s, double* pd = nullptr) {
    const auto t0 = std::chrono::steady_clock::now();
    const kvhost::SResultatSQL r = Donnees().pSession->Execute(s);
    if (pd) *pd += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!r.bOk) state.SkipWithError(kvhost::sUTF8(r.sErreur).c_str());
}

void SQLite(benchmark::State& state, const std::string& s, double* pd = nullptr) {
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = sqlite3_exec(Donnees().db, s.c_str(), nullptr, nullptr, nullptr);
    if (pd) *pd += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (rc != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(Donnees().db));
}

// Ours over SQLite's median run for that case, from the times of the
// statements alone.
void Ratio(benchmark::State& state, const char* pszCas, double dNous) {
    auto it = TempsSQLite().find(pszCas);
    if (!state.iterations() || it == TempsSQLite().end() || it->second.empty()) return;
    std::vector<double> tab = it->second;
    std::sort(tab.begin(), tab.end());
    const double dMediane = tab[tab.size() / 2];
    if (dMediane > 0) state.counters["x_SQLite"] = dNous / static_cast<double>(state.iterations()) / dMediane;
}
void Note(benchmark::State& state, const char* pszCas, double dSQLite) {
    if (state.iterations()) TempsSQLite()[pszCas].push_back(dSQLite / static_cast<double>(state.iterations()));
}

void BM_InsertSelectNous(benchmark::State& state) {
    double d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Nous(state, L"DELETE FROM Copie");
        state.ResumeTiming();
        Nous(state, INSERT_W, &d);
    }
    state.SetItemsProcessed(state.iterations() * nLignes());
    Ratio(state, "InsertSelect", d);
}

void BM_InsertSelectSQLite(benchmark::State& state) {
    double d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SQLite(state, "DELETE FROM Copie");
        state.ResumeTiming();
        SQLite(state, INSERT_A, &d);
    }
    state.SetItemsProcessed(state.iterations() * nLignes());
    Note(state, "InsertSelect", d);
}

// A tenth of the rows: the first IDs of the generated table (1..n).
std::string sUpdate() {
    return "UPDATE Copie SET Montant = Montant + 1 WHERE IDMesure <= " + std::to_string(nLignes() / 10);
}

void BM_UpdateDixiemeNous(benchmark::State& state) {
    Nous(state, L"DELETE FROM Copie");
    Nous(state, INSERT_W);
    const std::wstring s = kvhost::sLarge(sUpdate());
    double d = 0;
    for (auto _ : state) Nous(state, s, &d);
    state.SetItemsProcessed(state.iterations() * (nLignes() / 10));
    Ratio(state, "UpdateDixieme", d);
}

void BM_UpdateDixiemeSQLite(benchmark::State& state) {
    SQLite(state, "DELETE FROM Copie");
    SQLite(state, INSERT_A);
    double d = 0;
    for (auto _ : state) SQLite(state, sUpdate(), &d);
    state.SetItemsProcessed(state.iterations() * (nLignes() / 10));
    Note(state, "UpdateDixieme", d);
}

}  // namespace

BENCHMARK(BM_InsertSelectSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertSelectNous)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateDixiemeSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateDixiemeNous)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
