// SQL writes through the module against SQLite: INSERT ... SELECT of the
// generated table "Mesure" (KVDB_BENCH_LIGNES rows, 1M by default) into an
// empty copy, then an UPDATE of a tenth of the copy's rows (a key range),
// both run as SQL text through the host's session over kv250sql64 and, the
// same texts, through libsqlite3 on the loader's SQLite copy. Each INSERT
// iteration starts from an empty copy. The ratios are the two times of one
// run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"

namespace {

int64_t nLignes() {
    const char* psz = std::getenv("KVDB_BENCH_LIGNES");
    return psz ? std::strtoll(psz, nullptr, 10) : 1000000;
}

struct SDonnees {
    std::string sDossier;
    std::unique_ptr<kvhost::CSessionSQL> pSession;
    sqlite3* db = nullptr;
    SDonnees() {
        char sz[] = "/tmp/kvsqlbenchXXXXXX";
        sDossier = ::mkdtemp(sz);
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
        pSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, ch.sDossier, sErr);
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
        std::filesystem::remove_all(sDossier);
    }
};

SDonnees& Donnees() {
    static SDonnees d;
    return d;
}

const wchar_t* const INSERT_W = L"INSERT INTO Copie (IDMesure, Nom, Montant) SELECT IDMesure, Nom, Montant FROM Mesure";
const char* const INSERT_A = "INSERT INTO Copie (IDMesure, Nom, Montant) SELECT IDMesure, Nom, Montant FROM Mesure";

void Nous(benchmark::State& state, const std::wstring& s) {
    const kvhost::SResultatSQL r = Donnees().pSession->Execute(s);
    if (!r.bOk) state.SkipWithError(kvhost::sUTF8(r.sErreur).c_str());
}

void SQLite(benchmark::State& state, const std::string& s) {
    if (sqlite3_exec(Donnees().db, s.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(Donnees().db));
}

void BM_InsertSelectNous(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Nous(state, L"DELETE FROM Copie");
        state.ResumeTiming();
        Nous(state, INSERT_W);
    }
    state.SetItemsProcessed(state.iterations() * nLignes());
}

void BM_InsertSelectSQLite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SQLite(state, "DELETE FROM Copie");
        state.ResumeTiming();
        SQLite(state, INSERT_A);
    }
    state.SetItemsProcessed(state.iterations() * nLignes());
}

// A tenth of the rows: the first IDs of the generated table (1..n).
std::string sUpdate() {
    return "UPDATE Copie SET Montant = Montant + 1 WHERE IDMesure <= " + std::to_string(nLignes() / 10);
}

void BM_UpdateDixiemeNous(benchmark::State& state) {
    Nous(state, L"DELETE FROM Copie");
    Nous(state, INSERT_W);
    const std::wstring s = kvhost::sLarge(sUpdate());
    for (auto _ : state) Nous(state, s);
    state.SetItemsProcessed(state.iterations() * (nLignes() / 10));
}

void BM_UpdateDixiemeSQLite(benchmark::State& state) {
    SQLite(state, "DELETE FROM Copie");
    SQLite(state, INSERT_A);
    for (auto _ : state) SQLite(state, sUpdate());
    state.SetItemsProcessed(state.iterations() * (nLignes() / 10));
}

}  // namespace

BENCHMARK(BM_InsertSelectNous)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertSelectSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateDixiemeNous)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateDixiemeSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
