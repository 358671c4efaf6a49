// The generated database of the benchmarks: loaded into a temporary folder
// with its SQLite copy, which is opened for the comparison (temp_store=MEMORY,
// a cache that holds the whole table, as LMDB's map does); removed at the
// end. The loader's table "Mesure" has KVDB_BENCH_LIGNES rows, 1M by default.
#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"

namespace kvdbbench {

struct SBaseBench {
    std::string sDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    sqlite3* db = nullptr;

    // fnChargement(folder, rows of "Mesure") gives what to load.
    template <class F>
    explicit SBaseBench(F&& fnChargement) {
        char sz[] = "/tmp/kvdbbenchXXXXXX";
        sDossier = ::mkdtemp(sz);
        const char* psz = std::getenv("KVDB_BENCH_LIGNES");
        const uint64_t n = psz ? std::strtoull(psz, nullptr, 10) : 1000000;
        const kvdb::SChargement ch = fnChargement(sDossier, n);
        std::string sErr;
        pBase = kvdb::pCharge(ch, &sErr);
        if (!pBase) {
            std::fprintf(stderr, "bench: %s\n", sErr.c_str());
            std::exit(1);
        }
        sqlite3_open(ch.sFichierSQLite.c_str(), &db);
        sqlite3_exec(db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-2000000;", nullptr, nullptr, nullptr);
    }
    ~SBaseBench() {
        sqlite3_close(db);
        pBase.reset();
        std::filesystem::remove_all(sDossier);
    }
};

}  // namespace kvdbbench
