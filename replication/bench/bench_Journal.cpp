// A journal of 100,000 changes of one data file written and read back,
// against SQLite's session extension producing the changeset of the same
// changes and reading it back. Journal side: 100,000 full images (a 4-byte
// key and a 40-character text as stored values) added to the per-file
// journal, the journal validated (header, blocks, final header), then the
// header and the images loaded by the reader. SQLite side: an in-memory
// table (id INTEGER PRIMARY KEY, nom TEXT) watched by a session, the same
// 100,000 rows inserted in one transaction, sqlite3session_changeset, then
// every change walked with sqlite3changeset_next. "ratio": the journal's
// time over SQLite's (below 1: the journal is faster). The journal runs
// plain (argument 0) and ciphered under a replication password (1). The
// SQLite side includes its inserts into the table, the only way it records
// changes; the journal side includes its file writes and reads.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierJournal.h"
#include "replication/files/tests/MoteurEssaiRPL.h"

namespace {

constexpr int kNB = 100000;
using Horloge = std::chrono::steady_clock;
double gdReference = 0;

std::string Texte(int i) {
    std::string s = "client numero " + std::to_string(i);
    s.resize(40, '.');
    return s;
}

// A full image: the key (stored 4-byte integer) and the text (stored
// 8-bit text with its zero).
std::vector<uint8_t> Image(int i) {
    std::vector<uint8_t> t(9);
    t.push_back(1);
    const uint8_t aby[] = {0x01, 0x80, 8, 0, 0, 0, 4, 0, 8, 0};
    t.insert(t.end(), aby, aby + 10);
    for (int k = 0; k < 4; ++k) t.push_back(static_cast<uint8_t>(i >> (8 * k)));
    t.push_back(0);
    const std::string s = Texte(i);
    const uint32_t n = static_cast<uint32_t>(4 + s.size() + 1);
    const uint8_t abyT[] = {0x01, 0x80};
    t.insert(t.end(), abyT, abyT + 2);
    for (int k = 0; k < 4; ++k) t.push_back(static_cast<uint8_t>(n >> (8 * k)));
    const uint8_t abyE[] = {4, 0, 19, 0};
    t.insert(t.end(), abyE, abyE + 4);
    t.insert(t.end(), s.begin(), s.end());
    t.push_back(0);
    const uint32_t nTotal = static_cast<uint32_t>(t.size());
    t[4] = 0x13;
    std::memcpy(t.data() + 5, &nTotal, 4);
    return t;
}

void BM_SqliteSession(benchmark::State& state) {
    Horloge::duration dTotal{};
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE client(id INTEGER PRIMARY KEY, nom TEXT)", nullptr, nullptr, nullptr);
        sqlite3_session* pSession = nullptr;
        sqlite3session_create(db, "main", &pSession);
        sqlite3session_attach(pSession, "client");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* pStmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO client VALUES(?, ?)", -1, &pStmt, nullptr);
        for (int i = 0; i < kNB; ++i) {
            const std::string s = Texte(i);
            sqlite3_bind_int(pStmt, 1, i);
            sqlite3_bind_text(pStmt, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            sqlite3_step(pStmt);
            sqlite3_reset(pStmt);
        }
        sqlite3_finalize(pStmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        int n = 0;
        void* p = nullptr;
        sqlite3session_changeset(pSession, &n, &p);
        sqlite3_changeset_iter* pIter = nullptr;
        int nChangements = 0;
        sqlite3changeset_start(&pIter, n, p);
        while (sqlite3changeset_next(pIter) == SQLITE_ROW) ++nChangements;
        sqlite3changeset_finalize(pIter);
        sqlite3_free(p);
        sqlite3session_delete(pSession);
        sqlite3_close(db);
        dTotal += Horloge::now() - t0;
        if (nChangements != kNB) state.SkipWithError("changeset incomplete");
    }
    gdReference = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kNB);
}

void BM_Journal(benchmark::State& state) {
    CHostInfoLocale clLocale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &clLocale;
    char szModele[] = "/tmp/kvbenchrplXXXXXX";
    const std::string sDir = mkdtemp(szModele);
    const std::wstring wDir(sDir.begin(), sDir.end());
    CMoteurEssaiRPL clMoteur;
    clMoteur.m_tabFichiers = {{L"CLIENT", {{L"IDCLIENT", 5, 4, 1, INQInfoRubrique::CLE_UNIQUE}, {L"NOM", 2, 40, 1, 0}}}};
    CComposanteRPL clComposante;
    if (state.range(0)) clComposante.HRplPasse(L"mot de passe du banc");
    const CAvecComposanteEtContexteNQ clAvec(&clComposante, &clMoteur);
    Horloge::duration dTotal{};
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        {
            CFichierJournalAbonneEcriture cl(clAvec);
            auto* pJ = new CFichierJournal(clAvec, CFichierSynchroBase::REF_UNE);
            pJ->bCree(false, L"CLIENT", L"", 0, false, false, false);
            cl.bCreeEntete(1, true, false, {2, 0}, {1, 0}, {pJ});
            CTString sNom;
            sNom.Set(L"j.rpa");
            cl.bEcritEntete(wDir.c_str(), sNom);
            CFichierJournal* p = cl.pclPrepareJournal(0);
            for (int i = 0; i < kNB; ++i) {
                const std::vector<uint8_t> t = Image(i);
                p->bAjoutImage(ENREG_AJOUT, reinterpret_cast<const stENREG_INTERNE*>(t.data()));
            }
            cl.bValideJournal();
        }
        CFichierJournalAbonneLecture cl(clAvec);
        size_t nLus = 0;
        if (cl.bChargeEntete(wDir.c_str(), L"j.rpa"))
            if (CFichierJournal* p = cl.pclChargeJournal(0, false)) nLus = p->m_tabComplets.nGetNombre();
        dTotal += Horloge::now() - t0;
        if (nLus != static_cast<size_t>(kNB)) state.SkipWithError("journal incomplete");
    }
    std::filesystem::remove_all(sDir);
    const double d = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    if (gdReference > 0) state.counters["ratio"] = d / gdReference;
    state.SetItemsProcessed(int64_t(state.iterations()) * kNB);
}

BENCHMARK(BM_SqliteSession)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Journal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
