// A list box bound in direct access to a data file of 1,000,000 records of
// the engine stand-in (gui/listes/AccesDirect.h), 15 rows of 20 pixels on
// screen, browsed along a key with duplicates:
// - scrolled page by page from the first to the last record (the list's
//   first visible row set page after page, the direct access reading the
//   rows it shows), against stepping one prepared SQLite statement
//   "SELECT IDClient FROM CLIENT ORDER BY Nom, rowid" over the loader's
//   SQLite copy of the same table (with an index on Nom), each row's value
//   turned into a text as the list does;
// - a jump from the first row to the middle of the file and back, against
//   the same statement with LIMIT 15 OFFSET 500000 stepped over its 15 rows.
// The reference rows carry "ratio", the module's time over SQLite's (above
// 1: the module is slower).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/listes/tests/AccesDirectEssai.h"

namespace {

constexpr int64_t kENREGS = 1000000;
constexpr int kLARGEUR = 200, kHAUTEUR = 300, kHAUTEUR_LIGNE = 20, kPARPAGE = kHAUTEUR / kHAUTEUR_LIGNE;
double gdPages = 0, gdSaut = 0;

using kvbancchamps::dMesure;

kvaccesdirectessai::CFichierClients& Fichier() {
    static kvaccesdirectessai::CFichierClients s_cl(kENREGS);
    return s_cl;
}

using kvaccesdirectessai::PListe;

PListe pListeLiee() {
    PListe p = kvaccesdirectessai::pListeClients(L"Nom");
    kvaccesdirectessai::Dimensionne(*p, kLARGEUR, kHAUTEUR, kHAUTEUR_LIGNE);
    if (!kvaccesdirectessai::bLieEtDispose(*p, Fichier().pContexte())) return nullptr;
    return p;
}

// The reference's statement, with an index on Nom so that the order is read
// from it.
struct STReference {
    sqlite3* p = nullptr;
    sqlite3_stmt* pTout = nullptr;
    sqlite3_stmt* pPage = nullptr;
    STReference() {
        sqlite3_open(Fichier().sSQLite().c_str(), &p);
        sqlite3_exec(p, "CREATE INDEX IF NOT EXISTS ix_nom ON CLIENT(Nom)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(p, "SELECT IDClient FROM CLIENT ORDER BY Nom, rowid", -1, &pTout, nullptr);
        sqlite3_prepare_v2(p, "SELECT IDClient FROM CLIENT ORDER BY Nom, rowid LIMIT 15 OFFSET ?", -1, &pPage,
                           nullptr);
    }
    ~STReference() {
        sqlite3_finalize(pTout);
        sqlite3_finalize(pPage);
        sqlite3_close(p);
    }
};

void BM_PagesListeAccesDirect(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    PListe p = pListeLiee();
    if (!p) return state.SkipWithError("binding failed");
    long nPages = 0;
    size_t nTaille = 0;
    gdPages = dMesure(state, [&] {
        nPages = 0;
        for (long k = 0; k < kENREGS; k += kPARPAGE) {
            p->SetPosPremierVisible(k);
            const wchar_t* psz = p->pGetLigne(k);
            nTaille += psz ? std::wcslen(psz) : 0;
            ++nPages;
        }
        p->SetPosPremierVisible(0);
    });
    benchmark::DoNotOptimize(nTaille);
    state.counters["pages"] = static_cast<double>(nPages);
    state.counters["rows"] = static_cast<double>(p->rclGetAccesDirect().nGetNbCache());
}

void BM_PagesSQLite(benchmark::State& state) {
    STReference ref;
    size_t nTaille = 0;
    const double d = dMesure(state, [&] {
        sqlite3_reset(ref.pTout);
        while (sqlite3_step(ref.pTout) == SQLITE_ROW) nTaille += std::to_wstring(sqlite3_column_int64(ref.pTout, 0)).size();
    });
    benchmark::DoNotOptimize(nTaille);
    if (gdPages > 0) state.counters["ratio"] = gdPages / d;
}

void BM_SautMilieuListeAccesDirect(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    PListe p = pListeLiee();
    if (!p) return state.SkipWithError("binding failed");
    size_t nTaille = 0;
    gdSaut = dMesure(state, [&] {
        p->SetPosPremierVisible(kENREGS / 2);
        const wchar_t* psz = p->pGetLigne(kENREGS / 2);
        nTaille += psz ? std::wcslen(psz) : 0;
        p->SetPosPremierVisible(0);
    }) / 2;
    benchmark::DoNotOptimize(nTaille);
}

void BM_SautMilieuSQLite(benchmark::State& state) {
    STReference ref;
    size_t nTaille = 0;
    const double d = dMesure(state, [&] {
        sqlite3_reset(ref.pPage);
        sqlite3_bind_int64(ref.pPage, 1, kENREGS / 2);
        while (sqlite3_step(ref.pPage) == SQLITE_ROW) nTaille += std::to_wstring(sqlite3_column_int64(ref.pPage, 0)).size();
    });
    benchmark::DoNotOptimize(nTaille);
    if (gdSaut > 0) state.counters["ratio"] = gdSaut / d;
}

}  // namespace

BENCHMARK(BM_PagesListeAccesDirect)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PagesSQLite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SautMilieuListeAccesDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SautMilieuSQLite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
