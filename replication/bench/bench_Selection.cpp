// A journal of a filtered parent and its children: 20,000 clients in two
// regions, two orders per client and two lines per order, the clients
// filtered on region 1, so that the master's first journal holds 10,000
// clients, 20,000 orders and 40,000 lines collected under them
// (CTableRelationsCibles, then s_eCreeJournal over the engine stand-in's
// data files). Against SQLite selecting the same rows by joins on indexed
// link columns and writing them into an attached database in one
// transaction. The loads are outside the clock. "ratio": the journal's time
// over SQLite's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TableRelations.h"
#include "replication/files/TableRelationsCibles.h"

namespace {

// Must stay even: the checks expect kCLIENTS / 2 * 7 rows, 7 being one client, its two orders and
// its four lines. 20,000 clients give 70,000 rows.
constexpr int kCLIENTS = 20000;
using Horloge = std::chrono::steady_clock;
// Mean seconds per iteration on the SQLite side, set by BM_SqliteJointures and read by
// BM_JournalSelection. While it is 0, no ratio is published.
double gdReference = 0;

std::string sTemporaire() {
    // A local array, because mkdtemp replaces the X characters in place. The folder it creates is
    // removed by the caller at the end of each iteration.
    char szModele[] = "/tmp/kvbenchselXXXXXX";
    return mkdtemp(szModele);
}

// Client i in region 1 + i % 2; orders 2i and 2i+1 of client i; lines 2c
// and 2c+1 of order c.
std::map<std::wstring, std::string> Donnees() {
    std::string sC = "IDClient,Region,Nom\n", sO = "IDCommande,IDClient,Montant\n", sL = "IDLigne,IDCommande,Qte\n";
    for (int i = 1; i <= kCLIENTS; ++i) {
        sC += std::to_string(i) + "," + std::to_string(1 + i % 2) + ",client " + std::to_string(i) + "\n";
        for (int c = 2 * i; c <= 2 * i + 1; ++c) {
            sO += std::to_string(c) + "," + std::to_string(i) + "," + std::to_string(c % 1000) + "\n";
            for (int l = 2 * c; l <= 2 * c + 1; ++l) sL += std::to_string(l) + "," + std::to_string(c) + ",1\n";
        }
    }
    return {{L"CLIENT", sC}, {L"COMMANDE", sO}, {L"LIGNE", sL}};
}

// The result code is dropped, so a statement that fails shows only through the row count checked
// at the end of the iteration.
void Sql(sqlite3* db, const char* psz) { sqlite3_exec(db, psz, nullptr, nullptr, nullptr); }

void BM_SqliteJointures(benchmark::State& state) {
    Horloge::duration dTotal{};
    const auto mapDonnees = Donnees();
    for (auto _ : state) {
        // The library's timer and dTotal are separate clocks. Pausing keeps the load out of the
        // reported time, while dTotal, which feeds the ratio, covers only the span from t0.
        state.PauseTiming();
        const std::string sDir = sTemporaire();
        sqlite3* db = nullptr;
        sqlite3_open((sDir + "/m.db").c_str(), &db);
        Sql(db, "CREATE TABLE client(id INTEGER PRIMARY KEY, region INTEGER, nom TEXT);"
                "CREATE INDEX client_region ON client(region);"
                "CREATE TABLE commande(id INTEGER PRIMARY KEY, client INTEGER, montant INTEGER);"
                "CREATE INDEX commande_client ON commande(client);"
                "CREATE TABLE ligne(id INTEGER PRIMARY KEY, commande INTEGER, qte INTEGER);"
                "CREATE INDEX ligne_commande ON ligne(commande);");
        // One transaction for the 140,000 inserts (20,000 + 40,000 + 80,000); otherwise each would
        // commit by itself to the disk file.
        Sql(db, "BEGIN");
        for (int i = 1; i <= kCLIENTS; ++i) {
            Sql(db, ("INSERT INTO client VALUES(" + std::to_string(i) + "," + std::to_string(1 + i % 2) + ",'client " +
                     std::to_string(i) + "')")
                        .c_str());
            for (int c = 2 * i; c <= 2 * i + 1; ++c) {
                Sql(db, ("INSERT INTO commande VALUES(" + std::to_string(c) + "," + std::to_string(i) + "," +
                         std::to_string(c % 1000) + ")")
                            .c_str());
                for (int l = 2 * c; l <= 2 * c + 1; ++l)
                    Sql(db, ("INSERT INTO ligne VALUES(" + std::to_string(l) + "," + std::to_string(c) + ",1)").c_str());
            }
        }
        Sql(db, "COMMIT");
        state.ResumeTiming();

        const auto t0 = Horloge::now();
        // SQLite creates j.db here, inside the clock. The folder is new at each iteration, so the
        // CREATE TABLE statements below never meet an older table.
        Sql(db, ("ATTACH '" + sDir + "/j.db' AS j").c_str());
        // Children carry no region, so each is joined up to its client: one join for an order, two
        // for a line. Joining on primary keys gives each child a single parent, hence no
        // duplicated rows.
        Sql(db, "BEGIN;"
                "CREATE TABLE j.client AS SELECT * FROM client WHERE region = 1;"
                "CREATE TABLE j.commande AS SELECT o.* FROM commande o JOIN client c ON c.id = o.client "
                "WHERE c.region = 1;"
                "CREATE TABLE j.ligne AS SELECT l.* FROM ligne l JOIN commande o ON o.id = l.commande "
                "JOIN client c ON c.id = o.client WHERE c.region = 1;"
                "COMMIT");
        dTotal += Horloge::now() - t0;

        state.PauseTiming();
        sqlite3_stmt* p = nullptr;
        sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM j.client) + (SELECT count(*) FROM j.commande) + "
                               "(SELECT count(*) FROM j.ligne)", -1, &p, nullptr);
        // A query that fails counts as 0, which the comparison below turns into an error.
        const int n = sqlite3_step(p) == SQLITE_ROW ? sqlite3_column_int(p, 0) : 0;
        // The statement is finalized first because sqlite3_close refuses to close a connection
        // that still has one open. The folder goes last.
        sqlite3_finalize(p);
        sqlite3_close(db);
        std::filesystem::remove_all(sDir);
        // Resumed before the iteration ends, because the library stops the timer itself when the
        // loop finishes and expects it to be running.
        state.ResumeTiming();
        if (n != kCLIENTS / 2 * 7) {
            state.SkipWithError("selection incomplete");
            // SkipWithError does not leave a range-based loop by itself.
            break;
        }
    }
    gdReference = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kCLIENTS / 2 * 7);
}

void BM_JournalSelection(benchmark::State& state) {
    CHostInfoLocale clLocale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &clLocale;
    // Static state shared by the contexts, set before the first load and cleared after the loop.
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    Horloge::duration dTotal{};
    const auto mapDonnees = Donnees();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sDir = sTemporaire();
        kvdb::SChargement ch;
        ch.sDossier = sDir + "/.kvdb";
        // Region and the two link columns have keys without "unique", since their values repeat.
        // They match the three indexes on the SQLite side.
        ch.sSchema =
            "table CLIENT\nitem IDClient 24\nitem Region 5\nitem Nom 39 20\nkey IDClient unique\nkey Region\n"
            "table COMMANDE\nitem IDCommande 24\nitem IDClient 5\nitem Montant 5\nkey IDCommande unique\nkey IDClient\n"
            "table LIGNE\nitem IDLigne 24\nitem IDCommande 5\nitem Qte 5\nkey IDLigne unique\nkey IDCommande\n";
        ch.mapCSV = mapDonnees;
        std::string sErreur;
        std::shared_ptr<kvdb::CBase> pBase = kvdb::pCharge(ch, &sErreur);
        // bOk carries the first failure through the iteration: later steps are short-circuited,
        // which also protects pc when it is null, and the error is reported only after the
        // cleanup.
        bool bOk = pBase != nullptr;
        auto pc = bOk ? std::make_unique<kvdb::CContexteDB>(pBase) : nullptr;
        for (const auto& pr : mapDonnees) {
            if (!bOk) break;
            const std::string sChemin = sDir + "/" + std::string(pr.first.begin(), pr.first.end()) + ".fic";
            // The stream is a temporary, so the header is written and the file closed before the
            // next statement declares it.
            std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(pr.first.c_str());
            bOk = pc->vbHDeclareFichier(pr.first.c_str(), std::wstring(sChemin.begin(), sChemin.end()).c_str(), L"") &&
                  pc->bSetClientServeur(pr.first.c_str());
        }
        CComposanteRPL clComposante;
        clComposante.SetAbonneCourant(L"BANC");
        const CAvecComposanteEtContexteNQ clAvec(&clComposante, pc.get());
        const std::wstring w(sDir.begin(), sDir.end());
        CTString sSynchro, sJ, sN;
        bOk = bOk && CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(
                         w.c_str(), sSynchro, 1, false, {CTString(L"LIGNE"), CTString(L"COMMANDE"), CTString(L"CLIENT")},
                         clAvec) == 1;
        // sSynchro was filled by the call above; the journal creation needs it as a full path.
        CTString sChemin;
        sChemin.Set(w.c_str(), L"/", sSynchro.pszGet());
        CAny clRegion;
        const int32_t nRegion = 1;
        clRegion.__SetType(ANYTYPE_KLI4);
        clRegion.SetValue(&nRegion);
        wchar_t* pszFiltre = nullptr;
        // The same value as lower and upper bound keeps region 1 alone, that is the clients with
        // an even number. The text returned through pszFiltre is handed back to the context at
        // once.
        bOk = bOk && pc->vbHFiltreBornes(&pszFiltre, L"CLIENT", L"Region", &clRegion, &clRegion, 0);
        if (pszFiltre) pc->vLibereTexte(pszFiltre);
        CTableRelations clLiens;
        // Only CLIENT is filtered; orders and lines are reached through this two-step chain.
        bOk = bOk && clLiens.bAjouteRelation(L"CLIENT", L"COMMANDE", L"IDClient", L"IDClient", pc.get()) &&
              clLiens.bAjouteRelation(L"COMMANDE", L"LIGNE", L"IDCommande", L"IDCommande", pc.get());
        state.ResumeTiming();

        const auto t0 = Horloge::now();
        {
            // The targets must be calculated before s_eCreeJournal receives them. The inner block
            // also puts their destruction inside the measured time.
            CTableRelationsCibles clCibles(clAvec);
            bOk = bOk && clCibles.bCalculeRelation(clLiens) &&
                  CFichierSynchroAbonne::s_eCreeJournal(sChemin.pszGet(), w.c_str(), sJ, w.c_str(), sN, 1, 0, clAvec,
                                                        &clLiens, nullptr, &clCibles) == 1;
        }
        dTotal += Horloge::now() - t0;

        state.PauseTiming();
        size_t nEnregs = 0;
        if (bOk) {
            CFichierJournalAbonneLecture cl(clAvec);
            bOk = cl.bChargeEntete(w.c_str(), sJ.pszGet());
            // The journal is read back to count its full images. A per-file journal that cannot be
            // loaded adds nothing, so the total falls short of 70,000.
            for (int i = 0; bOk && i < static_cast<int>(cl.m_tabJournaux.size()); ++i)
                if (CFichierJournal* p = cl.pclChargeJournal(i, true)) nEnregs += p->m_tabComplets.nGetNombre();
        }
        // The context goes before the base it was built on, and both before the folder holding
        // their files.
        pc.reset();
        pBase.reset();
        std::filesystem::remove_all(sDir);
        state.ResumeTiming();
        if (!bOk || nEnregs != static_cast<size_t>(kCLIENTS / 2 * 7)) {
            const std::string s = "journal incomplete: " + std::to_string(nEnregs) + " records, error " +
                                  std::to_string(clComposante.pclGetError()->nGetUserErrorCode());
            state.SkipWithError(s.c_str());
            break;
        }
    }
    // Placed after the loop so that the break on error passes here too.
    kvdb::CContexteDB::SetConvertisseur(nullptr);
    const double d = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    if (gdReference > 0) state.counters["ratio"] = d / gdReference;
    state.SetItemsProcessed(int64_t(state.iterations()) * kCLIENTS / 2 * 7);
}

// Registered first, so that the reference time exists when the journal runs. The fixed count of
// three stops the library from rerunning the function to find a count, which would repeat the slow
// untimed loads.
BENCHMARK(BM_SqliteJointures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_JournalSelection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
