// One round of 100,000 changed records between two databases: the
// subscriber's journal of the changes made (s_eCreeJournal) and its play at
// the master (s_eJoueJournal), over the engine stand-in's data files,
// against SQLite's session extension: the changeset of the same changes
// (sqlite3session_changeset) applied to a copy of the database
// (sqlite3changeset_apply). Both sides hold the same 100,000 rows (a 4-byte
// identifier and a 40-character text) on disk, and the changes (every text
// modified) are made before the clock starts: the timed part is making the
// change set and playing it on the other side. "ratio": the round's time
// over SQLite's (below 1: the journals are faster).
#define SQLITE_ENABLE_SESSION 1
// Both macros have to be defined before sqlite3.h is included, because the header hides the
// session and preupdate declarations without them.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/abi/INQValeurRubrique.h"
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
#include "replication/bench/BaseBanc.h"
#include "replication/files/FichierSynchro.h"

namespace {

using kvrplbanc::SBase;
using kvrplbanc::bCharge;

// Number of rows in each database and also of changes: both benchmarks fail their iteration when
// the count read back differs from it.
constexpr int kNB = 100000;
using Horloge = std::chrono::steady_clock;
// Seconds per round of BM_SqliteSession, read by BM_Tour for its ratio; 0 means that the reference
// has not run.
double gdReference = 0;

// Pads the text with dots, or cuts it, to exactly 40 bytes: "client " and 7 give 8 bytes, then 32
// dots. Both sides thus carry values of equal size whatever the number of digits.
std::string Texte(const char* pszPrefixe, int i) {
    std::string s = std::string(pszPrefixe) + std::to_string(i);
    s.resize(40, '.');
    return s;
}

// mkdtemp writes the unique suffix over the six X, so the template must be a writable array and
// not a literal.
std::string sTemporaire() {
    char szModele[] = "/tmp/kvbenchtourXXXXXX";
    return mkdtemp(szModele);
}

// Runs the reference round: fills a.db, copies it to b.db, records the updates of a.db in a
// session, then times only the extraction of the changeset and its application to b.db. Its result
// goes to gdReference.
void BM_SqliteSession(benchmark::State& state) {
    Horloge::duration dTotal{};
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sDir = sTemporaire();
        sqlite3 *db = nullptr, *copie = nullptr;
        sqlite3_open((sDir + "/a.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE client(id INTEGER PRIMARY KEY, nom TEXT)", nullptr, nullptr, nullptr);
        // One transaction around all the inserts avoids a commit to disk for each row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* pStmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO client VALUES(?, ?)", -1, &pStmt, nullptr);
        for (int i = 1; i <= kNB; ++i) {
            const std::string s = Texte("client ", i);
            sqlite3_bind_int(pStmt, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because s is destroyed
            // at the end of each pass.
            sqlite3_bind_text(pStmt, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            sqlite3_step(pStmt);
            sqlite3_reset(pStmt);
        }
        sqlite3_finalize(pStmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The connection is closed before the copy so that b.db starts from the complete,
        // committed file.
        sqlite3_close(db);
        std::filesystem::copy_file(sDir + "/a.db", sDir + "/b.db");
        sqlite3_open((sDir + "/a.db").c_str(), &db);
        sqlite3_open((sDir + "/b.db").c_str(), &copie);
        sqlite3_session* pSession = nullptr;
        // The session records only what changes after it is attached, so it must exist before the
        // updates. It identifies rows by primary key, which the table declares.
        sqlite3session_create(db, "main", &pSession);
        sqlite3session_attach(pSession, "client");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "UPDATE client SET nom=? WHERE id=?", -1, &pStmt, nullptr);
        for (int i = 1; i <= kNB; ++i) {
            const std::string s = Texte("changé ", i);
            sqlite3_bind_text(pStmt, 1, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(pStmt, 2, i);
            sqlite3_step(pStmt);
            sqlite3_reset(pStmt);
        }
        sqlite3_finalize(pStmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.ResumeTiming();

        const auto t0 = Horloge::now();
        int n = 0;
        void* p = nullptr;
        sqlite3session_changeset(pSession, &n, &p);
        // The copy still holds the rows as they were before the updates, so the old values in the
        // changeset match; the conflict handler is only a fallback.
        const int rc = sqlite3changeset_apply(
            copie, n, p, nullptr, [](void*, int, sqlite3_changeset_iter*) { return SQLITE_CHANGESET_REPLACE; },
            nullptr);
        dTotal += Horloge::now() - t0;

        state.PauseTiming();
        // The changeset buffer belongs to the caller and is freed with sqlite3_free; the session
        // must be deleted before its connection is closed.
        sqlite3_free(p);
        sqlite3session_delete(pSession);
        sqlite3_stmt* pCompte = nullptr;
        sqlite3_prepare_v2(copie, "SELECT count(*) FROM client WHERE nom LIKE 'changé%'", -1, &pCompte, nullptr);
        const int nChanges = sqlite3_step(pCompte) == SQLITE_ROW ? sqlite3_column_int(pCompte, 0) : 0;
        sqlite3_finalize(pCompte);
        sqlite3_close(db);
        sqlite3_close(copie);
        std::filesystem::remove_all(sDir);
        state.ResumeTiming();
        if (rc != SQLITE_OK || nChanges != kNB) {
            state.SkipWithError("changeset not applied");
            break;
        }
    }
    // The average comes from the function's own clock, which leaves out the preparation, the count
    // and the clean-up.
    gdReference = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kNB);
}

// Joins a folder and a file name returned by the replication calls. Each byte becomes one wide
// character, which suits the ASCII paths made by sTemporaire.
CTString sChemin(const std::string& sDossier, const CTString& sNom) {
    CTString s;
    const std::wstring w(sDossier.begin(), sDossier.end());
    s.Set(w.c_str(), L"/", sNom.pszGet());
    return s;
}

// Sets up a master and a subscriber under one component, changes every record at the subscriber,
// then times the creation of its journal and the play at the master. The set-up steps and the
// timed ones are chained through bOk, so after a failure the later ones are skipped and the error
// is reported at the end.
void BM_Tour(benchmark::State& state) {
    CHostInfoLocale clLocale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &clLocale;
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    Horloge::duration dTotal{}, dCreation{};
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sDir = sTemporaire();
        std::string sCSV = "IDClient,Nom\n";
        for (int i = 1; i <= kNB; ++i) sCSV += std::to_string(i) + "," + Texte("client ", i) + "\n";
        CComposanteRPL clComposante;
        clComposante.SetAbonneCourant(L"BANC");
        SBase m, s;
        // The master receives all the rows, the subscriber only the column header: its rows come
        // from the master's first journal.
        bool bOk = bCharge(m, sDir + "/m", sCSV) && bCharge(s, sDir + "/s", "IDClient,Nom\n");
        // Both objects share the component, hence its error object, and differ by the data-file
        // context: clM acts on the master, clS on the subscriber.
        const CAvecComposanteEtContexteNQ clM(&clComposante, m.pc.get()), clS(&clComposante, s.pc.get());
        const std::wstring wM(m.sDossier.begin(), m.sDossier.end()), wS(s.sDossier.begin(), s.sDossier.end());
        // The pair, and the subscriber's first state from the master's
        // journal.
        CTString sSynchroM, sSynchroS, sJ, sN;
        CErreurRPLNonFatale clCollecteur;
        bOk = bOk && CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(wM.c_str(), sSynchroM, 1, false,
                                                                    {CTString(L"CLIENT")}, clM) == 1;
        sSynchroM = sChemin(m.sDossier, sSynchroM);
        bOk = bOk && CFichierSynchroAbonne::s_eCreeJournal(sSynchroM.pszGet(), wM.c_str(), sJ, wM.c_str(), sN, 1, 0, clM,
                                                           nullptr, nullptr) == 1;
        // Creating the journal also returns the name of a new synchronisation file, which replaces
        // the first one for the play below.
        sSynchroM = sChemin(m.sDossier, sN);
        bOk = bOk && CFichierSynchroAbonne::s_eCreeAbonneDepuisJournal(sChemin(m.sDossier, sJ).pszGet(), wS.c_str(), clS,
                                                                       sSynchroS, clCollecteur) == 1;
        sSynchroS = sChemin(s.sDossier, sSynchroS);
        // Every record changed at the subscriber, a second later.
        const time_t t = std::time(nullptr);
        while (std::time(nullptr) == t) usleep(20000);
        for (bool b = s.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); bOk && b;
             b = s.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
            // Starts at 1 so that the walk stops if the call leaves it untouched.
            int bDehors = 1;
            s.pc->vbHEnDehors(&bDehors, L"CLIENT");
            if (bDehors) break;
            CAny cl;
            INQValeurRubrique* pv = s.pc->vpiGetValeurRubriqueEnreg(L"CLIENT", L"IDClient");
            int32_t nId = 0;
            if (pv && pv->vbGetValeur(&cl)) cl.nGetINT(&nId);
            if (pv) pv->vRelease();
            // The prefix has no accent here because the text is widened byte by byte below.
            const std::string sTexte = Texte("change ", nId);
            const std::wstring w(sTexte.begin(), sTexte.end());
            cl.SetPSTRX(w.c_str());
            pv = s.pc->vpiGetValeurRubriqueEnreg(L"CLIENT", L"Nom");
            // The value is set in the current record first, then the record is written; a failure
            // clears bOk, which ends the walk.
            bOk = pv && pv->vbSetValeur(&cl) && s.pc->vbHModifie(L"CLIENT", 0, 0);
            if (pv) pv->vRelease();
        }
        state.ResumeTiming();

        const auto t0 = Horloge::now();
        CTString sJS, sNS, sNM;
        bOk = bOk && CFichierSynchroAbonne::s_eCreeJournal(sSynchroS.pszGet(), wS.c_str(), sJS, wS.c_str(), sNS, 1, 0,
                                                           clS, nullptr, nullptr) == 1;
        const auto t1 = Horloge::now();
        // dCreation takes the first part of the same interval as dTotal, so their difference is
        // the time of the play.
        dCreation += t1 - t0;
        bOk = bOk && CFichierSynchroAbonne::s_eJoueJournal(sSynchroM.pszGet(), sChemin(s.sDossier, sJS).pszGet(),
                                                           wM.c_str(), 1, clM, nullptr, sNM, clCollecteur) == 1;
        dTotal += Horloge::now() - t0;

        state.PauseTiming();
        int nChanges = 0;
        for (bool b = m.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); b;
             b = m.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
            int bDehors = 1;
            m.pc->vbHEnDehors(&bDehors, L"CLIENT");
            if (bDehors) break;
            CAny cl;
            INQValeurRubrique* pv = m.pc->vpiGetValeurRubriqueEnreg(L"CLIENT", L"Nom");
            CXYString<wchar_t> sNom;
            if (pv && pv->vbGetValeur(&cl)) cl.__nFillString(sNom, nullptr);
            if (pv) pv->vRelease();
            // 7 is the length of "change "; a record whose name could not be read is not counted
            // and so makes the round fail.
            if (sNom.pszGet() && std::wcsncmp(sNom.pszGet(), L"change ", 7) == 0) ++nChanges;
        }
        // The contexts are released before the bases, and the folder is removed only after both.
        m.pc.reset();
        s.pc.reset();
        m.pBase.reset();
        s.pBase.reset();
        std::filesystem::remove_all(sDir);
        state.ResumeTiming();
        if (!bOk || nChanges != kNB) {
            const std::string s = "round incomplete: " + std::to_string(nChanges) + " changes, error " +
                                  std::to_string(clComposante.pclGetError()->nGetUserErrorCode());
            state.SkipWithError(s.c_str());
            break;
        }
    }
    kvdb::CContexteDB::SetConvertisseur(nullptr);
    const double d = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    // Without a reference there is no ratio; with 0.4 s for SQLite and 0.2 s here it is 0.5.
    if (gdReference > 0) state.counters["ratio"] = d / gdReference;
    // The journal's creation alone, in seconds (the rest is its play).
    state.counters["creation_s"] =
        std::chrono::duration<double>(dCreation).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kNB);
}

// Benchmarks run in the order of registration, so this one comes first to supply gdReference. One
// iteration suffices for such a long round, and real time includes waiting for the disk.
BENCHMARK(BM_SqliteSession)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Tour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
