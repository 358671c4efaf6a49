// Transactions of 10 and of 1000 modifies on a data file of 100k records,
// ended and cancelled: the engine stand-in alone (the modifies, no
// transaction), the stand-in with the transaction object (the module's code,
// through the driver's hooks), and SQLite (rollback journal, the same
// records) with synchronous off and, beside it, synchronous full: the
// stand-in's store syncs every write it commits, so the durable SQLite is the
// like-for-like peer. After the run: each case's ratios to both and the
// module's overhead over the bare stand-in.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/UtilitairesTransactionDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/tests/partage/MoteurDB.h"
#include "transactions/transaction/Transaction.h"

namespace {

// Bounds both the fill (keys 1 to NB_ENREG) and the spread in nEnreg, so a changed count keeps the
// modified records inside the file.
constexpr int64_t NB_ENREG = 100000;

// The data file and its SQLite copy, made once.
struct SDonnees {
    // Temporary directory of the data file, both SQLite files and the module's operation log; the
    // destructor removes it whole.
    std::string sDossier;
    sqlite3* db = nullptr;
    sqlite3* dbDurable = nullptr;  // a copy of the same records, synchronous full
    SDonnees() {
        kvhosttest::InstalleMoteurDB();
        // Contexts ask the shop for proxy 141, so this must be registered before a transaction
        // begins. The CTransaction is the one linked into this program, not a loaded library.
        kvhost::AjouteService(kvhost::EFormeService::Proxy, 141, 14, L"", 1,
                              [] { return static_cast<void*>(new CTransaction()); });
        char sz[] = "/tmp/kvtrsbenchXXXXXX";
        sDossier = ::mkdtemp(sz);
        auto pc = Contexte();
        pc->vbHCreation(L"CLIENT", L"", 0);
        sqlite3_open((sDossier + "/client.sqlite").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF;"
                     "CREATE TABLE client(num INTEGER PRIMARY KEY, nom TEXT, age INTEGER); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO client VALUES(?, ?, ?)", -1, &st, nullptr);
        auto& tab = *pc->ptabBuffer(L"CLIENT");
        // The records written in one grouped write: made durable once.
        pc->vbHDebutEcritureGroupee(0);
        // Both stores get the same records: i = 91 gives "Client 91" and age 1. Ages start between
        // 0 and 89, below the values the runs write (from 101, 201 and 301).
        for (int64_t i = 1; i <= NB_ENREG; ++i) {
            tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Client " + std::to_wstring(i));
            tab[1] = kvdb::SValeur::Entier(i % 90);
            pc->vbHAjoute(L"CLIENT", 0x400);
            sqlite3_bind_int64(st, 1, i);
            const std::string s = "Client " + std::to_string(i);
            // SQLITE_TRANSIENT makes SQLite copy the text: a binding survives sqlite3_reset, while
            // s dies at the end of the pass.
            sqlite3_bind_text(st, 2, s.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, i % 90);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        if (!pc->vbHFinEcritureGroupee()) std::abort();
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Copied after the COMMIT: with a rollback journal the committed rows are then in the main
        // file itself, so this one file is the whole database.
        std::filesystem::copy_file(sDossier + "/client.sqlite", sDossier + "/client_durable.sqlite");
        sqlite3_open((sDossier + "/client_durable.sqlite").c_str(), &dbDurable);
        // The synchronous setting belongs to the connection, not to the file, so the copy does not
        // inherit OFF and must be given its own.
        sqlite3_exec(dbDurable, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    }
    // The static object dies after main returns, when the benchmarks' contexts are gone; the
    // connections are closed before their files are deleted.
    ~SDonnees() {
        sqlite3_close(db);
        sqlite3_close(dbDurable);
        std::filesystem::remove_all(sDossier);
    }
    // Each call gives a separate context on the same client.fic, so what one case leaves written
    // is what the next one finds. The shop set here is where the context gets its transaction
    // object.
    std::unique_ptr<kvdb::CContexteDB> Contexte() const {
        auto p = std::make_unique<kvdb::CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(L"CLIENT", sDossier + "/client.fic", kvhosttest::TableNomAge());
        p->SetLibShop(kvhost::Boutique());
        return p;
    }
};

// Built on the first call; main makes that call before running the benchmarks, so the fill falls
// in no measured case.
SDonnees& Donnees() {
    static SDonnees d;
    return d;
}

// Mean time per transaction of each case, for the ratios.
std::map<std::string, double>& Temps() {
    // Means in seconds, keyed by sCas. Reading a key that was not stored yields 0, which the
    // readers take as "this case did not run".
    static std::map<std::string, double> m;
    return m;
}

// Gives for example "module/1000/annule". Mesure writes under this key and Rapports and main read
// it back, so the genre words must agree in all three.
std::string sCas(const char* pszGenre, int64_t nModifs, bool bAnnule) {
    return std::string(pszGenre) + "/" + std::to_string(nModifs) + (bAnnule ? "/annule" : "/fin");
}

// The records modified: spread over the file.
int64_t nEnreg(int64_t i) { return 1 + (i * 7919) % NB_ENREG; }

// Reads each record by number, replaces its age and writes it back. The age is set between the
// read and the write, as both work on the context's one CLIENT buffer.
void Modifie(kvdb::CContexteDB* pc, int64_t nModifs, int64_t nAge) {
    auto& tab = *pc->ptabBuffer(L"CLIENT");
    for (int64_t i = 0; i < nModifs; ++i) {
        // 7919 and 100000 share no factor, so the numbers do not repeat within a run: i = 0, 1, 13
        // give 1, 7920, 2948.
        const int64_t n = nEnreg(i);
        pc->vbHLit(L"CLIENT", n, 128);
        tab[1] = kvdb::SValeur::Entier(nAge);
        if (!pc->vbHModifie(L"CLIENT", n, 0x400)) std::abort();
    }
}

// Times fn alone and hands the seconds to the library, which uses them because Cas asks for manual
// time. The mean goes to Temps under sCle: five passes totalling 0.05 s store 0.01.
template <class F>
void Mesure(benchmark::State& etat, const std::string& sCle, F fn) {
    double dTotal = 0;
    for (auto _ : etat) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        etat.SetIterationTime(d);
        dTotal += d;
    }
    Temps()[sCle] = dTotal / static_cast<double>(etat.iterations());
}

// The stand-in's runs carry their ratios to both SQLite runs of the same
// case, which run first (scripts/bench.sh prints the x_ counters).
void Rapports(benchmark::State& etat, const std::string& sCle, int64_t nModifs, bool bAnnule) {
    // Mesure must have stored this case first. With 6 ms here and 2 ms for the peer the counter is
    // 3; a peer that did not run reads 0 and gets no counter.
    const double d = Temps()[sCle];
    for (const auto& [pszPair, pszCompteur] : {std::pair{"sqlite", "x_sqlite"}, {"durable", "x_sqlite_durable"}})
        if (const double dPair = Temps()[sCas(pszPair, nModifs, bAnnule)]; dPair > 0)
            etat.counters[pszCompteur] = d / dPair;
}

// No transaction is opened here, so bAnnule only changes the key: the "annule" case does and keeps
// the same modifies as "fin", and serves as the base for the module's cancelled case.
void BM_StandIn(benchmark::State& etat) {
    const int64_t nModifs = etat.range(0);
    const bool bAnnule = etat.range(1) != 0;
    auto pc = Donnees().Contexte();
    int64_t nAge = 100;
    Mesure(etat, sCas("standin", nModifs, bAnnule), [&] { Modifie(pc.get(), nModifs, ++nAge); });
    Rapports(etat, sCas("standin", nModifs, bAnnule), nModifs, bAnnule);
}

void BM_Module(benchmark::State& etat) {
    const int64_t nModifs = etat.range(0);
    const bool bAnnule = etat.range(1) != 0;
    auto pc = Donnees().Contexte();
    // Widens the path character by character, which holds for the ASCII path made from the mkdtemp
    // template.
    const std::wstring wJournal =
        std::wstring(Donnees().sDossier.begin(), Donnees().sDossier.end()) + L"/journal";
    int64_t nAge = 200;
    // Begin, modifies and end or cancel are all inside the timed call, so writing and undoing the
    // log counts. A refused step aborts, as its time would mean nothing.
    Mesure(etat, sCas("module", nModifs, bAnnule), [&] {
        if (!pc->bHTransactionDebut(wJournal.c_str(), L"CLIENT", 0)) std::abort();
        Modifie(pc.get(), nModifs, ++nAge);
        if (!(bAnnule ? pc->bHTransactionAnnule(0) : pc->bHTransactionFin(0))) std::abort();
    });
    Rapports(etat, sCas("module", nModifs, bAnnule), nModifs, bAnnule);
}

// Mirrors Modifie: the same record numbers, a read then an update for each. The statements are
// prepared once, outside the timed part, and reused.
void MesureSQLite(benchmark::State& etat, sqlite3* db, const char* pszGenre) {
    const int64_t nModifs = etat.range(0);
    const bool bAnnule = etat.range(1) != 0;
    sqlite3_stmt* stLit = nullptr;
    sqlite3_stmt* stModifie = nullptr;
    sqlite3_prepare_v2(db, "SELECT nom, age FROM client WHERE num=?", -1, &stLit, nullptr);
    sqlite3_prepare_v2(db, "UPDATE client SET age=? WHERE num=?", -1, &stModifie, nullptr);
    int64_t nAge = 300;
    Mesure(etat, sCas(pszGenre, nModifs, bAnnule), [&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        ++nAge;
        for (int64_t i = 0; i < nModifs; ++i) {
            const int64_t n = nEnreg(i);
            sqlite3_bind_int64(stLit, 1, n);
            sqlite3_step(stLit);
            // The read stops on a row and stays active until reset; without this the next bind on
            // it would be refused.
            sqlite3_reset(stLit);
            sqlite3_bind_int64(stModifie, 1, nAge);
            sqlite3_bind_int64(stModifie, 2, n);
            if (sqlite3_step(stModifie) != SQLITE_DONE) std::abort();
            sqlite3_reset(stModifie);
        }
        sqlite3_exec(db, bAnnule ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(stLit);
    sqlite3_finalize(stModifie);
}

void BM_SQLite(benchmark::State& etat) { MesureSQLite(etat, Donnees().db, "sqlite"); }
void BM_SQLiteDurable(benchmark::State& etat) { MesureSQLite(etat, Donnees().dbDurable, "durable"); }

// Gives four cases, {10, 0}, {10, 1}, {1000, 0} and {1000, 1}: range(0) is the number of modifies,
// range(1) whether to cancel. Without UseManualTime the times set in Mesure would be ignored.
void Cas(benchmark::internal::Benchmark* b) {
    for (int64_t n : {10, 1000})
        for (int64_t bAnnule : {0, 1}) b->Args({n, bAnnule});
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Registration order is run order: moved below the other two, the SQLite runs would leave Rapports
// without times to divide by. The count is fixed at 5, so each mean covers the same number of
// passes.
BENCHMARK(BM_SQLite)->Apply(Cas)->Iterations(5);
BENCHMARK(BM_SQLiteDurable)->Apply(Cas)->Iterations(5);
BENCHMARK(BM_StandIn)->Apply(Cas)->Iterations(5);
BENCHMARK(BM_Module)->Apply(Cas)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Donnees();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-8s %-7s %14s %15s %16s %17s %14s %10s\n", "modifies", "end", "module/sqlite",
                "standin/sqlite", "module/durable", "standin/durable", "module/standin", "module ms");
    for (int64_t n : {10, 1000})
        for (bool bAnnule : {false, true}) {
            auto& t = Temps();
            const double dModule = t[sCas("module", n, bAnnule)], dNu = t[sCas("standin", n, bAnnule)],
                         dSQLite = t[sCas("sqlite", n, bAnnule)], dDurable = t[sCas("durable", n, bAnnule)];
            // These three are the divisors below; one is 0 when a filter left its case out, and
            // the row is then dropped.
            if (dSQLite <= 0 || dDurable <= 0 || dNu <= 0) continue;
            std::printf("%-8lld %-7s %14.2f %15.2f %16.2f %17.2f %14.2f %10.3f\n", static_cast<long long>(n),
                        bAnnule ? "cancel" : "end", dModule / dSQLite, dNu / dSQLite, dModule / dDurable,
                        dNu / dDurable, dModule / dNu, dModule * 1e3);
        }
    benchmark::Shutdown();
    return 0;
}
