// SQL texts run end to end: the module loaded by the host's SQL session over
// the engine stand-in, against SQLite (libsqlite3) on the same generated
// rows, in one run. The table "Mesure" has KVDB_BENCH_LIGNES rows (1M by
// default; benchmarks are built in CI and run by hand), joined on a key to
// the 1000 rows of "Ref"; SQLite gets an index for each of our keys,
// temp_store=MEMORY and a cache that holds the tables.
//
// For each query three measures: SQLite stepping every row (BM_SQLite/...),
// the module reading every row (BM_Module/..., each of its runs paired with
// a run of SQLite, the two in turn; its counter "x_SQLite" the ratio of the
// fastest runs of the two sides, "x_mediane" that of their medians), and the
// module's parse, check and plan up to the data access handed back, no row
// read (BM_Plan/..., each run paired with a sqlite3_prepare_v2, in
// "x_prepare" the ratio of the fastest runs). Both sides
// turn every value into text, and both prepare the statement on each run
// (sqlite3_prepare_v2, step, finalize against the session's text run).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The query manager's flags word: the access alone, no snapshot or sort.
constexpr int FLAG_ACCES_SEUL = 0x20000000;

struct SDonnees {
    std::string sDossier;
    uint64_t nLignes = 0;
    sqlite3* db = nullptr;
    std::unique_ptr<kvhost::CSessionSQL> pSession;

    SDonnees() {
        // The folder's owner outlives this object and removes it on every
        // way out, std::exit below included.
        sDossier = CDossierBench::s_sChemin();
        const char* psz = std::getenv("KVDB_BENCH_LIGNES");
        nLignes = psz ? std::strtoull(psz, nullptr, 10) : 1000000;
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/base";
        ch.sFichierSQLite = sDossier + "/copie.sqlite";
        ch.sSchema =
            "table Mesure\nitem IDMesure 25\nitem IDRef 25\nitem Nom 2 30\nitem Libelle 2 20\nitem Montant 7\n"
            "key IDMesure unique\nkey IDRef\nkey Nom\n"
            "table Ref\nitem IDRef 25\nitem Libelle 2 20\nkey IDRef unique\n";
        ch.mapCSV[L"Mesure"] = sMesures(nLignes);
        std::string sRef = "IDRef,Libelle\n";
        for (int i = 1; i <= 1000; ++i) sRef += std::to_string(i) + ",R" + std::to_string(i) + "\n";
        ch.mapCSV[L"Ref"] = sRef;
        std::string sErr;
        // The session opens the folder itself: the loader's base is closed.
        if (!kvdb::pCharge(ch, &sErr)) Echec(sErr);
        pSession = kvhost::CSessionSQL::Ouvre(pszModuleMesure(), ch.sDossier, sErr);
        if (!pSession) Echec(sErr);
        sqlite3_open(ch.sFichierSQLite.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-2000000; PRAGMA case_sensitive_like=ON;"
                     "CREATE UNIQUE INDEX mesure_id ON Mesure(IDMesure); CREATE INDEX mesure_ref ON Mesure(IDRef);"
                     "CREATE INDEX mesure_nom ON Mesure(Nom); CREATE UNIQUE INDEX ref_id ON Ref(IDRef); ANALYZE;",
                     nullptr, nullptr, nullptr);
    }
    ~SDonnees() {
        pSession.reset();
        sqlite3_close(db);
    }
    [[noreturn]] static void Echec(const std::string& s) {
        std::fprintf(stderr, "bench: %s\n", s.c_str());
        std::exit(1);
    }
    // Seeded rows: each Mesure row refers to one Ref row; names and labels
    // of random letters (names start with a capital).
    static std::string sMesures(uint64_t n) {
        uint64_t x = 42;
        auto suivant = [&x]() {  // splitmix64
            uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        };
        auto mot = [&](int nLong, bool bCapitale) {
            std::string s;
            for (int k = 0; k < nLong; ++k) s += static_cast<char>((k == 0 && bCapitale ? 'A' : 'a') + suivant() % 26);
            return s;
        };
        std::string s = "IDMesure,IDRef,Nom,Libelle,Montant\n";
        char sz[160];
        for (uint64_t i = 1; i <= n; ++i) {
            const std::string sNom = mot(4 + static_cast<int>(suivant() % 10), true), sLibelle = mot(8, false);
            std::snprintf(sz, sizeof sz, "%llu,%llu,%s,%s,%.2f\n", static_cast<unsigned long long>(i),
                          static_cast<unsigned long long>(1 + (i * 7919) % 1000), sNom.c_str(), sLibelle.c_str(),
                          static_cast<double>(suivant() % 1000000) / 100.0);
            s += sz;
        }
        return s;
    }
};

SDonnees& Donnees() {
    static SDonnees d;
    return d;
}

double dSecondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One run of a statement by SQLite: prepared, stepped to the end with every
// value turned into text, finalized. Seconds taken; -1 with the message when
// the statement does not prepare.
double dUnSQLite(const std::string& sTexte, int64_t* pnLignes, std::string* psErreur) {
    sqlite3* db = Donnees().db;
    const auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sTexte.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        *psErreur = sqlite3_errmsg(db);
        return -1;
    }
    std::vector<std::vector<std::string>> tab;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> ligne;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* p = sqlite3_column_text(st, c);
            ligne.emplace_back(p ? reinterpret_cast<const char*>(p) : "");
        }
        tab.push_back(std::move(ligne));
    }
    sqlite3_finalize(st);
    *pnLignes = static_cast<int64_t>(tab.size());
    benchmark::DoNotOptimize(tab.data());
    return dSecondes(std::chrono::steady_clock::now() - t0);
}

// One run of the statement through the session (the module). Seconds taken;
// -1 with the message when it fails.
double dUnModule(kvhost::CSessionSQL& s, const std::wstring& w, int64_t* pnLignes, std::string* psErreur) {
    const auto t0 = std::chrono::steady_clock::now();
    kvhost::SResultatSQL r = s.Execute(w);
    const double d = dSecondes(std::chrono::steady_clock::now() - t0);
    if (!r.bOk) {
        *psErreur = kvhost::sUTF8(r.sErreur);
        return -1;
    }
    *pnLignes = static_cast<int64_t>(r.tabLignes.size());
    return d;
}

double dMediane(std::vector<double> tab) {
    if (tab.empty()) return 0;
    std::sort(tab.begin(), tab.end());
    const size_t n = tab.size();
    return n % 2 ? tab[n / 2] : (tab[n / 2 - 1] + tab[n / 2]) / 2;
}

// SQLite alone: its time per run as the library gives it.
void BM_SQLite(benchmark::State& state, const std::string& sTexte) {
    int64_t nLignes = 0;
    std::string sErreur;
    for (auto _ : state) {
        const double d = dUnSQLite(sTexte, &nLignes, &sErreur);
        if (d < 0) {
            state.SkipWithError(sErreur.c_str());
            break;
        }
        state.SetIterationTime(d);
    }
    state.counters["rows"] = static_cast<double>(nLignes);
}

// The module, each of its runs paired with one run of SQLite on the same
// statement, the two in turn (which goes first alternates): a load on the
// machine that comes and goes then falls on both sides alike. The time
// reported is the module's runs alone (manual time). "x_SQLite" is the
// ratio of the fastest run of each side in this repetition (what noise
// cannot make faster), "x_mediane" the ratio of their medians.
void BM_Module(benchmark::State& state, const std::string& sTexte) {
    kvhost::CSessionSQL& s = *Donnees().pSession;
    const std::wstring w = kvhost::sLarge(sTexte);
    int64_t nLignes = 0, nLignesSQLite = 0;
    std::string sErreur;
    std::vector<double> tabNous, tabSQLite;
    bool bSQLiteAvant = false;
    for (auto _ : state) {
        double dS = 0;
        if (bSQLiteAvant) dS = dUnSQLite(sTexte, &nLignesSQLite, &sErreur);
        const double dN = dS < 0 ? -1 : dUnModule(s, w, &nLignes, &sErreur);
        if (!bSQLiteAvant && dN >= 0) dS = dUnSQLite(sTexte, &nLignesSQLite, &sErreur);
        if (dN < 0 || dS < 0) {
            state.SkipWithError(sErreur.c_str());
            break;
        }
        bSQLiteAvant = !bSQLiteAvant;
        state.SetIterationTime(dN);
        tabNous.push_back(dN);
        tabSQLite.push_back(dS);
    }
    state.counters["rows"] = static_cast<double>(nLignes);
    if (nLignes != nLignesSQLite) state.counters["rows_SQLite"] = static_cast<double>(nLignesSQLite);
    if (tabNous.empty()) return;
    const double dMinS = *std::min_element(tabSQLite.begin(), tabSQLite.end());
    const double dMedS = dMediane(tabSQLite);
    if (dMinS > 0) state.counters["x_SQLite"] = *std::min_element(tabNous.begin(), tabNous.end()) / dMinS;
    if (dMedS > 0) state.counters["x_mediane"] = dMediane(tabNous) / dMedS;
    state.counters["sqlite_us"] = dMinS * 1e6;
}

// SQLite's parse and plan of the same text: sqlite3_prepare_v2 and
// sqlite3_finalize. Seconds taken.
double dUnePreparation(const std::string& sTexte) {
    sqlite3* db = Donnees().db;
    const auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sTexte.c_str(), -1, &st, nullptr);
    sqlite3_finalize(st);
    return dSecondes(std::chrono::steady_clock::now() - t0);
}

// The module's parse, check and plan up to the data access handed back, no
// row read, each run paired with one sqlite3_prepare_v2 of the same text,
// the two in turn as in BM_Module: "x_prepare" is the ratio of the fastest
// run of each side, "x_prepare_mediane" that of their medians,
// "prepare_us" SQLite's fastest run. A run takes a few microseconds: SQLite's
// side measured apart, once, after ours (the mean of 200 preparations in a
// row) moved the ratio by up to a third between two runs of the same build.
// The time reported is the module's runs alone (manual time).
void BM_Plan(benchmark::State& state, const std::string& sTexte) {
    kvhost::CSessionSQL& s = *Donnees().pSession;
    const std::wstring w = kvhost::sLarge(sTexte);
    std::vector<double> tabNous, tabSQLite;
    bool bSQLiteAvant = false;
    for (auto _ : state) {
        double dS = bSQLiteAvant ? dUnePreparation(sTexte) : 0;
        const auto t0 = std::chrono::steady_clock::now();
        kvhost::SResultatSQL r = s.Execute(w, FLAG_ACCES_SEUL, false);
        const double dN = dSecondes(std::chrono::steady_clock::now() - t0);
        if (!r.bOk) {
            state.SkipWithError(kvhost::sUTF8(r.sErreur).c_str());
            break;
        }
        if (!bSQLiteAvant) dS = dUnePreparation(sTexte);
        bSQLiteAvant = !bSQLiteAvant;
        state.SetIterationTime(dN);
        tabNous.push_back(dN);
        tabSQLite.push_back(dS);
    }
    if (tabNous.empty()) return;
    const double dMinS = *std::min_element(tabSQLite.begin(), tabSQLite.end());
    const double dMedS = dMediane(tabSQLite);
    if (dMinS > 0) state.counters["x_prepare"] = *std::min_element(tabNous.begin(), tabNous.end()) / dMinS;
    if (dMedS > 0) state.counters["x_prepare_mediane"] = dMediane(tabNous) / dMedS;
    state.counters["prepare_us"] = dMinS * 1e6;
}

// The queries: scan with a filter on items that are no key, one row by its
// unique key (a short query: its time is mostly the per-statement work),
// GROUP BY into the 1000 values of IDRef with COUNT, SUM and AVG, the join
// of every Mesure row with its Ref row through Ref's key (alone and with a
// prefix LIKE on a key of Mesure), ORDER BY a text that is no key with a
// small LIMIT and with a large OFFSET, LIKE with a prefix on a key and
// LIKE '%...%'.
const struct SRequete {
    const char* pszNom;
    std::string sTexte;
} kaRequetes[] = {
    {"Filtre", "SELECT COUNT(*) FROM Mesure WHERE Montant > 5000 AND Libelle < 'c'"},
    {"Cle", "SELECT IDMesure, IDRef, Nom, Libelle, Montant FROM Mesure WHERE IDMesure = 4321"},
    {"Groupe", "SELECT IDRef, COUNT(*), SUM(Montant), AVG(Montant) FROM Mesure GROUP BY IDRef"},
    {"Jointure", "SELECT COUNT(*) FROM Mesure m JOIN Ref r ON r.IDRef = m.IDRef"},
    {"JointureLike", "SELECT m.IDMesure, r.Libelle FROM Mesure m JOIN Ref r ON r.IDRef = m.IDRef WHERE m.Nom LIKE 'Ab%'"},
    {"TriLimite", "SELECT IDMesure, Libelle FROM Mesure ORDER BY Libelle LIMIT 10"},
    {"TriOffset", "SELECT IDMesure, Libelle FROM Mesure ORDER BY Libelle LIMIT 10 OFFSET "},
    {"LikePrefixe", "SELECT IDMesure FROM Mesure WHERE Nom LIKE 'Abc%'"},
    {"LikeContient", "SELECT COUNT(*) FROM Mesure WHERE Nom LIKE '%abc%'"},
};

// Start-up as a user meets it: the command `kvsql` (next to the module)
// running "SELECT 1" on the database folder against the command `sqlite3`
// on its copy, each a process spawned and waited for, output thrown away.
// The runs are paired (kvsql, then sqlite3, the order changing from one pair
// to the next) so that a load on the shared machine falls on both alike:
// "x_SQLite" is the ratio of the two sides' fastest runs, "x_mediane" that
// of their medians (kvsql_ms and sqlite3_ms, the medians).
// Our side starts from copies of the command, the module and kv250vm64.so
// in the run's folder (found there through LD_LIBRARY_PATH), as an installer
// writes them: the files the linker has just written cost each start some
// ten page faults more (316 against 305, about 7 % of the time, the same
// bytes), which `sqlite3`, an installed file, does not pay.
double dSecondesProcessus(const std::vector<std::string>& tabArgs, char* const* envp = environ) {
    std::vector<char*> argv;
    for (const std::string& s : tabArgs) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int nStatut = -1;
    const bool bLance = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp) == 0;
    if (bLance) ::waitpid(pid, &nStatut, 0);
    const double d = dSecondes(std::chrono::steady_clock::now() - t0);
    posix_spawn_file_actions_destroy(&fa);
    return bLance && WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0 ? d : -1;
}

void BM_Demarrage(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path cheModule = pszModuleMesure();
    const std::string sDossier = Donnees().sDossier;
    // kv250vm64.so beside an older build's module, else the one built here.
    const fs::path cheVM = fs::exists(cheModule.parent_path() / "kv250vm64.so") ? cheModule.parent_path() / "kv250vm64.so"
                                                                                  : fs::path(KV_VM_PATH);
    const fs::path cheInstalle = fs::path(sDossier) / "installe";
    std::error_code ec;
    fs::create_directories(cheInstalle, ec);
    for (const fs::path& che : {cheModule.parent_path() / "kvsql", cheModule, cheVM}) {
        if (!ec) fs::copy_file(che, cheInstalle / che.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            state.SkipWithError(("cannot install " + che.string() + ": " + ec.message()).c_str());
            return;
        }
    }
    const std::string sKvsql = cheInstalle / "kvsql", sModule = cheInstalle / cheModule.filename();
    std::vector<std::string> tabEnv{"LD_LIBRARY_PATH=" + cheInstalle.string()};
    for (char** pp = environ; *pp; ++pp)
        if (std::strncmp(*pp, "LD_LIBRARY_PATH=", 16) != 0) tabEnv.emplace_back(*pp);
    std::vector<char*> envp;
    for (std::string& s : tabEnv) envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::vector<std::string> tabNous{sKvsql, sModule, sDossier + "/base", "SELECT 1"};
    const std::vector<std::string> tabSQLite{"sqlite3", sDossier + "/copie.sqlite", "SELECT 1"};
    constexpr int knPaires = 200;
    std::vector<double> tabN, tabS;
    for (auto _ : state) {
        for (int i = 0; i < knPaires; ++i) {
            double dN, dS;
            if (i % 2 == 0) {
                dN = dSecondesProcessus(tabNous, envp.data());
                dS = dSecondesProcessus(tabSQLite);
            } else {
                dS = dSecondesProcessus(tabSQLite);
                dN = dSecondesProcessus(tabNous, envp.data());
            }
            if (dN < 0 || dS < 0) {
                state.SkipWithError("kvsql or sqlite3 failed to run");
                return;
            }
            tabN.push_back(dN);
            tabS.push_back(dS);
        }
    }
    std::sort(tabN.begin(), tabN.end());
    std::sort(tabS.begin(), tabS.end());
    const double dNous = tabN[tabN.size() / 2], dSQLite = tabS[tabS.size() / 2];
    state.counters["kvsql_ms"] = dNous * 1000;
    state.counters["sqlite3_ms"] = dSQLite * 1000;
    state.counters["x_SQLite"] = tabN.front() / tabS.front();
    state.counters["x_mediane"] = dNous / dSQLite;
}

const bool gbEnregistre = [] {
    for (const SRequete& r : kaRequetes) {
        std::string sTexte = r.sTexte;
        // The offset is half the table, whatever its size.
        if (sTexte.back() == ' ') {
            const char* psz = std::getenv("KVDB_BENCH_LIGNES");
            sTexte += std::to_string((psz ? std::strtoull(psz, nullptr, 10) : 1000000) / 2);
        }
        const std::string sNom = r.pszNom;
        benchmark::RegisterBenchmark(("BM_SQLite/" + sNom).c_str(), BM_SQLite, sTexte)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Module/" + sNom).c_str(), BM_Module, sTexte)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Plan/" + sNom).c_str(), BM_Plan, sTexte)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_Demarrage", BM_Demarrage)->Unit(benchmark::kMillisecond)->Iterations(1);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
