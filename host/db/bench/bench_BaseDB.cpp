// The stand-in's reads against SQLite on the same generated table (the
// loader's seeded generator, KVDB_BENCH_LIGNES rows, 1M by default): a scan
// of every record and a keyed range read (about 1% of the rows), each
// against stepping the same SELECT through libsqlite3 (temp_store=MEMORY,
// a cache that holds the whole table, as LMDB's map does).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/db/AccesTable.h"
#include "host/db/ChargeurDB.h"
#include "host/db/bench/BaseBench.h"

using namespace kvdb;

namespace {

kvdbbench::SBaseBench& Donnees() {
    static kvdbbench::SBaseBench d([](const std::string& sDossier, uint64_t n) {
        return SChargement{sDossier + "/base", sSchemaGenere(), {{L"Mesure", sCSVGenere(n, 42)}},
                           sDossier + "/copie.sqlite", ""};
    });
    return d;
}

double dSommeSQLite(const char* pszSql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Donnees().db, pszSql, -1, &st, nullptr);
    double d = 0;
    while (sqlite3_step(st) == SQLITE_ROW) d += sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return d;
}

void BM_ScanNous(benchmark::State& state) {
    std::string sErr;
    auto pA = CAccesTable::Ouvre(Donnees().pBase, L"Mesure", &sErr);
    int nMontant = pA->Table().nRubrique(L"Montant");
    for (auto _ : state) {
        double d = 0;
        for (bool b = pA->bPremier(-1); b; b = pA->bSuivant()) d += pA->Valeur(nMontant).dReel;
        benchmark::DoNotOptimize(d);
    }
}

void BM_ScanSQLite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dSommeSQLite("SELECT Montant FROM Mesure"));
}

void BM_IntervalleNous(benchmark::State& state) {
    std::string sErr;
    auto pA = CAccesTable::Ouvre(Donnees().pBase, L"Mesure", &sErr);
    int nMontant = pA->Table().nRubrique(L"Montant"), nCle = pA->Table().nCle(L"Montant");
    for (auto _ : state) {
        double d = 0;
        pA->bRecherche(nCle, {SValeur::Reel(1000.0)}, false);
        for (; !pA->bEnDehors(); pA->bSuivant()) {
            double v = pA->Valeur(nMontant).dReel;
            if (v > 1100.0) break;
            d += v;
        }
        benchmark::DoNotOptimize(d);
    }
}

void BM_IntervalleSQLite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(dSommeSQLite("SELECT Montant FROM Mesure WHERE Montant BETWEEN 1000.0 AND 1100.0"));
}

}  // namespace

BENCHMARK(BM_ScanNous)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntervalleNous)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntervalleSQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
