// Writing against SQLite: KVDB_BENCH_LIGNES rows (1M by default) inserted
// in one transaction through the execute operation (a fake of the module's
// IInsert giving the rows), then an UPDATE of every tenth record (a filter
// keeping them, a fake IUpdate doubling a real item). SQLite runs the same
// rows through one prepared INSERT in BEGIN ... COMMIT, and the same
// UPDATE. Each iteration starts from an empty table.
//
// Loading against SQLite's CSV import: the generated table "Mesure"
// (KVDB_BENCH_LIGNES rows, its CSV made before the timing) loaded through
// the loader's entry point (pCharge: CSV read, database created, one
// transaction, no SQLite copy), against SQLite doing what the sqlite3
// shell's `.import` does, in the faster of the two orders: the CSV split
// into fields, each bound as text (the column affinity converts it) to one
// prepared INSERT, all in one transaction, then the same indexes made
// (IDMesure unique, Nom NOCASE, Montant) before the commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/abi/ICommandeSql.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/services/HostStrMemAlloc.h"

using namespace kvdb;
using namespace kvdbtest;

namespace {

int64_t nLignes() {
    const char* psz = std::getenv("KVDB_BENCH_LIGNES");
    return psz ? std::strtoll(psz, nullptr, 10) : 1000000;
}

class CInsertBench final : public IInsert {
public:
    int64_t n = 0;
    int nNbListeInsert() override { return static_cast<int>(n); }
    bool bInsert(IDataAccess* pi, const ICommandeSql*, int r, CXError*) override {
        if (!m_piID) {
            m_piID = pi->piGetItemData(L"ID");
            m_piV = pi->piGetItemData(L"V");
            m_piNom = pi->piGetItemData(L"Nom");
        }
        CAny a;
        ValeurVersAny(SValeur::Entier(r + 1), &a);
        if (!m_piID->bSetValeur(-1, &a)) return false;
        ValeurVersAny(SValeur::Reel(r * 0.5), &a);
        if (!m_piV->bSetValeur(-1, &a)) return false;
        ValeurVersAny(SValeur::Texte(EGenre::TexteW, L"N" + std::to_wstring(r % 100)), &a);
        return m_piNom->bSetValeur(-1, &a);
    }
    bool bValeurRubriqueDefinie(const wchar_t*, const ICommandeSql*) override { return true; }

private:
    IItemData *m_piID = nullptr, *m_piV = nullptr, *m_piNom = nullptr;
};

class CUpdateBench final : public IUpdate {
public:
    bool vbInit(IDataAccess* pi, CXError*) override {
        m_piV = pi->piGetItemData(L"V");
        return m_piV != nullptr;
    }
    bool vbUpdate(CXError*) override {
        CAny a;
        double d = 0;
        m_piV->bGetValeur(&a, -1, 0);
        a.nGetREAL(&d);
        ValeurVersAny(SValeur::Reel(d * 2), &a);
        return m_piV->bSetValeur(-1, &a);
    }
    bool bValeurRubriqueDefinie(const wchar_t*) override { return true; }

private:
    IItemData* m_piV = nullptr;
};

struct SBase {
    std::string sDossier;
    std::shared_ptr<CBase> pBase;
    SBase() {
        static CHostStrMemAlloc alloc;
        CInformationModule::ms_piStrMemAlloc = &alloc;
        char sz[] = "/tmp/kvdbecrXXXXXX";
        sDossier = ::mkdtemp(sz);
        std::string sErr;
        pBase = CBase::Cree(sDossier + "/base", "table T\nitem ID 25\nitem V 7\nitem Nom 2 20\nkey ID unique\n", &sErr);
        if (!pBase) {
            std::fprintf(stderr, "bench: %s\n", sErr.c_str());
            std::exit(1);
        }
    }
    ~SBase() {
        pBase.reset();
        std::filesystem::remove_all(sDossier);
    }
};

bool bExecute(CGestionnaireTablesDB& g, int nType, IDataAccess* pi, IInsert* piInsert, IUpdate* piUpdate) {
    CFausseRequete r;
    r.nType = nType;
    r.piInsert = piInsert;
    r.piUpdate = piUpdate;
    IDataAccess* piSortie = nullptr;
    CXError e(nullptr);
    return g.vbExecuteRequete(&piSortie, &r, L"b", L"", 0, pi, 0, &e);
}

void Insere(SBase& b, CGestionnaireTablesDB& g) {
    std::string sErr;
    CAccesDonneesDB* pi = CAccesDonneesDB::pOuvre(b.pBase, L"T", &sErr);
    CInsertBench ins;
    ins.n = nLignes();
    CXError e(nullptr);
    g.vbDebutTransaction(4, &e);
    if (!bExecute(g, 4, pi, &ins, nullptr)) std::exit(2);
    g.vbValideTransaction(0, &e);
    pi->dwRelease();
}

void BM_InsertionNous(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            SBase b;
            CGestionnaireTablesDB g(b.pBase);
            state.ResumeTiming();
            Insere(b, g);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_ModificationNous(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            SBase b;
            CGestionnaireTablesDB g(b.pBase);
            Insere(b, g);
            std::string sErr;
            CAccesDonneesDB* pi = CAccesDonneesDB::pOuvre(b.pBase, L"T", &sErr);
            auto* pf = new CFauxFiltre();
            pf->fnVerdict = [pi] { return pi->Acces().Valeur(0).nEntier % 10 == 0; };
            pi->vxSetFilter(pf, 1, 1);
            pf->dwRelease();
            CUpdateBench up;
            state.ResumeTiming();
            if (!bExecute(g, 3, pi, nullptr, &up)) std::exit(3);
            state.PauseTiming();
            pi->dwRelease();
        }
        state.ResumeTiming();
    }
}

struct SSQLite {
    std::string sDossier;
    sqlite3* db = nullptr;
    SSQLite() {
        char sz[] = "/tmp/kvdbecrsXXXXXX";
        sDossier = ::mkdtemp(sz);
        sqlite3_open((sDossier + "/b.sqlite").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE T (ID INTEGER UNIQUE, V REAL, Nom TEXT)", nullptr, nullptr, nullptr);
    }
    ~SSQLite() {
        sqlite3_close(db);
        std::filesystem::remove_all(sDossier);
    }
    void Insere() {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T (ID, V, Nom) VALUES (?, ?, ?)", -1, &st, nullptr);
        for (int64_t r = 0, n = nLignes(); r < n; ++r) {
            sqlite3_bind_int64(st, 1, r + 1);
            sqlite3_bind_double(st, 2, r * 0.5);
            std::string s = "N" + std::to_string(r % 100);
            sqlite3_bind_text(st, 3, s.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

void BM_InsertionSQLite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            SSQLite s;
            state.ResumeTiming();
            s.Insere();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_ModificationSQLite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            SSQLite s;
            s.Insere();
            state.ResumeTiming();
            sqlite3_exec(s.db, "UPDATE T SET V = V * 2 WHERE ID % 10 = 0", nullptr, nullptr, nullptr);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

const std::string& sCSVChargement() {
    static const std::string s = kvdb::sCSVGenere(static_cast<uint64_t>(nLignes()), 42);
    return s;
}

void BM_ChargementNous(benchmark::State& state) {
    const std::string& sCSV = sCSVChargement();
    for (auto _ : state) {
        state.PauseTiming();
        char sz[] = "/tmp/kvdbchgXXXXXX";
        const std::string sDossier = ::mkdtemp(sz);
        SChargement ch{sDossier + "/base", sSchemaGenere(), {{L"Mesure", sCSV}}, "", ""};
        std::string sErr;
        state.ResumeTiming();
        std::shared_ptr<CBase> pBase = pCharge(ch, &sErr);
        state.PauseTiming();
        if (!pBase) {
            std::fprintf(stderr, "bench: %s\n", sErr.c_str());
            std::exit(4);
        }
        pBase.reset();
        std::filesystem::remove_all(sDossier);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nLignes());
}

// The sqlite3 shell's import: fields split at commas (the generated CSV
// quotes nothing), bound as text; then the indexes.
void ImporteSQLite(sqlite3* db, const std::string& sCSV) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Mesure VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
    size_t i = sCSV.find('\n') + 1;  // the header line names the columns
    while (i < sCSV.size()) {
        for (int c = 1; c <= 5; ++c) {
            size_t j = sCSV.find(c < 5 ? ',' : '\n', i);
            sqlite3_bind_text(st, c, sCSV.data() + i, static_cast<int>(j - i), SQLITE_TRANSIENT);
            i = j + 1;
        }
        if (sqlite3_step(st) != SQLITE_DONE) std::exit(5);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db,
                 "CREATE UNIQUE INDEX Mesure_IDMesure ON Mesure (IDMesure);"
                 "CREATE INDEX Mesure_Nom ON Mesure (Nom COLLATE NOCASE);"
                 "CREATE INDEX Mesure_Montant ON Mesure (Montant);"
                 "COMMIT",
                 nullptr, nullptr, nullptr);
}

void BM_ChargementSQLite(benchmark::State& state) {
    const std::string& sCSV = sCSVChargement();
    for (auto _ : state) {
        state.PauseTiming();
        char sz[] = "/tmp/kvdbchgsXXXXXX";
        const std::string sDossier = ::mkdtemp(sz);
        sqlite3* db = nullptr;
        state.ResumeTiming();
        sqlite3_open((sDossier + "/b.sqlite").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE Mesure (IDMesure INTEGER, Nom TEXT, Ville TEXT, Montant REAL, Jour TEXT)", nullptr,
                     nullptr, nullptr);
        ImporteSQLite(db, sCSV);
        sqlite3_close(db);
        state.PauseTiming();
        std::filesystem::remove_all(sDossier);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nLignes());
}

}  // namespace

BENCHMARK(BM_ChargementNous)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChargementSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertionNous)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InsertionSQLite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ModificationNous)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ModificationSQLite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
