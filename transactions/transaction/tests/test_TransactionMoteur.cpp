// Transactions run by the engine stand-in's driver against the transaction
// object (proxy 141 of the library shop): scripts of adds, modifies,
// cross-outs and deletes with savepoints, ended or cancelled, mirrored in
// SQLite (BEGIN, SAVEPOINT, ROLLBACK TO, COMMIT); processes killed at chosen
// engine calls and recovered by the next begin on the same log; two live
// processes on one log; undo conflicts and missing data files.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/files/DiskFile.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/FichierDB.h"
#include "host/db/UtilitairesTransactionDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/tests/partage/MoteurDB.h"
#include "transactions/module/ModuleTRS.h"
#include "transactions/transaction/Transaction.h"

namespace fs = std::filesystem;

namespace {

// A data file's live records: number -> (name, age).
using Etat = std::map<int64_t, std::pair<std::wstring, int64_t>>;

Etat LitEtat(const std::string& sChemin) {
    Etat e;
    std::string sErreur;
    auto p = kvdb::CFichierDB::Ouvre(sChemin, &sErreur);
    if (!p) return e;
    for (int64_t n = 1; n <= 400; ++n) {
        std::vector<kvdb::SValeur> tab;
        if (p->nEtat(static_cast<uint64_t>(n)) == kvdb::CFichierDB::ETAT_ACTIF &&
            p->bLitAPart(static_cast<uint64_t>(n), &tab))
            e[n] = {tab[0].sTexte, tab[1].nEntier};
    }
    return e;
}

std::string sEtat(const Etat& e) {
    std::ostringstream o;
    for (const auto& [n, v] : e) o << n << ":" << std::string(v.first.begin(), v.first.end()) << "/" << v.second << " ";
    return o.str();
}

class TransactionMoteurTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        kvhosttest::InstalleServicesMoteurDB();
        kvhost::AjouteService(kvhost::EFormeService::Proxy, 141, 14, L"",
                              1, [] { return static_cast<void*>(new CTransaction()); });
        char sz[] = "/tmp/kvtrsmXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        m_wJournal = std::wstring(m_sDossier.begin(), m_sDossier.end()) + L"/journal";
        m_sClient = m_sDossier + "/client.fic";
        m_sAutre = m_sDossier + "/autre.fic";
        CFichierBase::s_nAttenteLockMs = 5;
        // CLIENT: three records; AUTRE: one.
        auto pc = Contexte(false);
        ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
        ASSERT_TRUE(pc->vbHCreation(L"AUTRE", L"", 0));
        for (auto [psz, n] : {std::pair{L"Dupont", 40}, {L"Martin", 30}, {L"Durand", 50}}) Ecrit(pc.get(), L"CLIENT", psz, n);
        Ecrit(pc.get(), L"AUTRE", L"Seul", 1);
    }
    void TearDown() override {
        for (pid_t pid : m_enfants) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(m_sDossier);
        for (int n : {74, 75, 79}) kvhost::SupprimeService(kvhost::EFormeService::Interface, n, 7);
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, 141, 14);
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        CFichierBase::s_nAttenteLockMs = 50;
        CFixtureServicesHote::TearDown();
    }
    bool bTueSousTransaction(const char* pszScript);
    std::unique_ptr<kvdb::CContexteDB> Contexte(bool bBoutique = true) {
        auto p = std::make_unique<kvdb::CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(L"CLIENT", m_sClient, kvhosttest::TableNomAge());
        p->bDeclareFichierDonnees(L"AUTRE", m_sAutre, kvhosttest::TableNomAge());
        if (bBoutique) p->SetLibShop(kvhost::Boutique());
        return p;
    }
    static void Ecrit(kvdb::CContexteDB* pc, const wchar_t* pszFichier, const wchar_t* pszNom, int64_t nAge) {
        auto& tab = *pc->ptabBuffer(pszFichier);
        tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        tab[1] = kvdb::SValeur::Entier(nAge);
        ASSERT_TRUE(pc->vbHAjoute(pszFichier, 0x400));
    }
    // The files a finished transaction must not leave.
    std::vector<std::string> Restes() const {
        std::vector<std::string> tab;
        for (const auto& e : fs::directory_iterator(m_sDossier)) {
            const std::string s = e.path().filename().string();
            if (s != "client.fic" && s != "autre.fic" && s != ".kvdb") tab.push_back(s);
        }
        std::sort(tab.begin(), tab.end());
        return tab;
    }
    // The child's exit awaited (0 expected), then what the two transactions
    // left: record 1 at 41, record 2 at 31, nothing beside the data files.
    void VerifieEnfantEtDeuxModifies(pid_t pid) {
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        m_enfants.clear();
        EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
        const Etat e = LitEtat(m_sClient);
        EXPECT_EQ(e.at(1).second, 41);
        EXPECT_EQ(e.at(2).second, 31);
        EXPECT_EQ(Restes(), std::vector<std::string>{});
    }
    std::string m_sDossier, m_sClient, m_sAutre;
    std::wstring m_wJournal;
    std::vector<pid_t> m_enfants;
};

// ---- Scripts mirrored in SQLite ----

// One step: "A name age" add, "M n age" modify, "R n" cross out, "D n"
// delete, "S" savepoint, "r" cancel to the last savepoint, "E" end, "X"
// cancel.
struct SMiroir {
    sqlite3* pdb = nullptr;
    int nPoints = 0;
    SMiroir() {
        sqlite3_open(":memory:", &pdb);
        Execute("CREATE TABLE client(num INTEGER PRIMARY KEY, nom TEXT, age INTEGER)");
    }
    ~SMiroir() { sqlite3_close(pdb); }
    void Execute(const std::string& s) { ASSERT_EQ(sqlite3_exec(pdb, s.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << s; }
    Etat Lit() {
        Etat e;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(pdb, "SELECT num, nom, age FROM client", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string s = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            e[sqlite3_column_int64(st, 0)] = {std::wstring(s.begin(), s.end()), sqlite3_column_int64(st, 2)};
        }
        sqlite3_finalize(st);
        return e;
    }
};

// Runs a script on the context (and its mirror when given); false when a
// transaction call failed.
bool bJoueEtapes(kvdb::CContexteDB* pc, const std::string& sScript, SMiroir* pm);
bool bJoue(kvdb::CContexteDB* pc, const std::wstring& wJournal, const std::string& sScript, SMiroir* pm) {
    if (!pc->bHTransactionDebut(wJournal.c_str(), L"CLIENT", 0)) return false;
    if (pm) pm->Execute("BEGIN");
    return bJoueEtapes(pc, sScript, pm);
}

// The steps alone, in the transaction under way.
bool bJoueEtapes(kvdb::CContexteDB* pc, const std::string& sScript, SMiroir* pm) {
    std::istringstream in(sScript);
    std::string sMot;
    while (in >> sMot) {
        if (sMot == "A") {
            std::string sNom;
            int64_t nAge;
            in >> sNom >> nAge;
            auto& tab = *pc->ptabBuffer(L"CLIENT");
            tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, std::wstring(sNom.begin(), sNom.end()));
            tab[1] = kvdb::SValeur::Entier(nAge);
            if (!pc->vbHAjoute(L"CLIENT", 0x400)) return false;
            int64_t n = 0;
            pc->vbHNumEnr(&n, L"CLIENT");
            if (pm)
                pm->Execute("INSERT INTO client VALUES(" + std::to_string(n) + ",'" + sNom + "'," +
                            std::to_string(nAge) + ")");
        } else if (sMot == "M") {
            int64_t n, nAge;
            in >> n >> nAge;
            if (!pc->vbHLit(L"CLIENT", n, 128)) return false;
            (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(nAge);
            if (!pc->vbHModifie(L"CLIENT", n, 0x400)) return false;
            if (pm) pm->Execute("UPDATE client SET age=" + std::to_string(nAge) + " WHERE num=" + std::to_string(n));
        } else if (sMot == "R" || sMot == "D") {
            int64_t n;
            in >> n;
            if (!(sMot == "R" ? pc->bHRaye(L"CLIENT", n) : pc->vbHSupprime(L"CLIENT", n))) return false;
            if (pm) pm->Execute("DELETE FROM client WHERE num=" + std::to_string(n));
        } else if (sMot == "S") {
            if (!pc->piGetTransaction()->bSetPointDeSauvegarde()) return false;
            if (pm) pm->Execute("SAVEPOINT p" + std::to_string(++pm->nPoints));
        } else if (sMot == "r") {
            if (!pc->bHTransactionAnnule(0x10000)) return false;
            if (pm) {
                pm->Execute("ROLLBACK TO p" + std::to_string(pm->nPoints));
                pm->Execute("RELEASE p" + std::to_string(pm->nPoints--));
            }
        } else if (sMot == "E") {
            if (!pc->bHTransactionFin(0)) return false;
            if (pm) pm->Execute("COMMIT");
        } else if (sMot == "X") {
            if (!pc->bHTransactionAnnule(0)) return false;
            if (pm) pm->Execute("ROLLBACK");
        }
    }
    return true;
}

TEST_F(TransactionMoteurTest, ScriptsEndedOrCancelledMatchSQLite) {
    const char* aszScripts[] = {
        "A Zoe 20 M 1 41 D 2 E",
        "A Zoe 20 M 1 41 D 2 X",
        "M 1 41 M 1 42 M 3 51 X",
        "R 1 M 2 31 E",
        "R 1 M 2 31 X",
        "A Zoe 20 D 4 A Yves 21 X",
        "M 1 41 S A Zoe 20 D 3 r M 2 31 E",
        "M 1 41 S A Zoe 20 D 3 r M 2 31 X",
        "S M 1 41 r A Zoe 20 E",
        "M 1 41 S M 2 31 S D 3 r r E",
        "D 1 D 2 D 3 X",
        "E",
        "X",
    };
    for (const char* psz : aszScripts) {
        // Each script from the same three records, in CLIENT and its mirror.
        {
            auto pc = Contexte(false);
            ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
            for (auto [pszNom, n] : {std::pair{L"Dupont", 40}, {L"Martin", 30}, {L"Durand", 50}})
                Ecrit(pc.get(), L"CLIENT", pszNom, n);
        }
        SMiroir m;
        for (const auto& [n, v] : LitEtat(m_sClient))
            m.Execute("INSERT INTO client VALUES(" + std::to_string(n) + ",'" +
                      std::string(v.first.begin(), v.first.end()) + "'," + std::to_string(v.second) + ")");
        {
            auto pc = Contexte();
            ASSERT_TRUE(bJoue(pc.get(), m_wJournal, psz, &m)) << psz << ": " << pc->sDerniereErreur() << " "
                << (pc->piGetTransaction() ? pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode() : 0);
            EXPECT_EQ(sEtat(LitEtat(m_sClient)), sEtat(m.Lit())) << psz;
        }
        EXPECT_EQ(Restes(), std::vector<std::string>{}) << psz;
        // Nothing stays locked: another context takes every record.
        auto pcAutre = Contexte(false);
        ASSERT_TRUE(pcAutre->vbHOuvre(L"CLIENT", L"", 3));
        for (const auto& [n, v] : LitEtat(m_sClient)) {
            EXPECT_TRUE(pcAutre->vbHBloque(L"CLIENT", n, 16)) << psz << " record " << n;
            pcAutre->vbHDebloque(L"CLIENT", n);
        }
    }
}

TEST_F(TransactionMoteurTest, RecordsOfTheTransactionAndUnmanagedFiles) {
    auto pc = Contexte();
    ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"CLIENT", 0));
    INQTransaction* pt = pc->piGetTransaction();
    auto& tab = *pc->ptabBuffer(L"CLIENT");
    ASSERT_TRUE(pc->vbHLit(L"CLIENT", 2, 128));
    tab[1] = kvdb::SValeur::Entier(99);
    ASSERT_TRUE(pc->vbHModifie(L"CLIENT", 2, 0x400));
    EXPECT_EQ(pt->bEnregEnTransaction(L"client", 2), 1);
    EXPECT_EQ(pt->bEnregEnTransaction(L"CLIENT", 1), 0);
    // AUTRE is not in the list: its write is not logged and stays.
    ASSERT_TRUE(pc->vbHLit(L"AUTRE", 1, 128));
    (*pc->ptabBuffer(L"AUTRE"))[1] = kvdb::SValeur::Entier(7);
    ASSERT_TRUE(pc->vbHModifie(L"AUTRE", 1, 0x400));
    EXPECT_EQ(pt->bEnregEnTransaction(L"AUTRE", 1), 0);
    // A second begin while this one runs is refused.
    EXPECT_FALSE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140002u);
    ASSERT_TRUE(pc->bHTransactionAnnule(0));
    EXPECT_EQ(LitEtat(m_sClient).at(2).second, 30);
    EXPECT_EQ(LitEtat(m_sAutre).at(1).second, 7);
    // A name the engine does not know in the list: 140010.
    EXPECT_FALSE(pc->bHTransactionDebut(m_wJournal.c_str(), L"CLIENT, -INCONNU", 0));
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140010u);
}

TEST_F(TransactionMoteurTest, DeferredEndLeavesNothingForTheNextBegin) {
    {
        auto pc = Contexte();
        ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0x10));
        ASSERT_TRUE(pc->vbHLit(L"CLIENT", 1, 128));
        (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(77);
        ASSERT_TRUE(pc->vbHModifie(L"CLIENT", 1, 0x400));
        ASSERT_TRUE(pc->bHTransactionFin(0));
    }
    EXPECT_EQ(Restes(), std::vector<std::string>{});
    // The next begin finds nothing interrupted: the change stands.
    auto pc = Contexte();
    ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
    ASSERT_TRUE(pc->bHTransactionFin(0));
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 77);
}

TEST_F(TransactionMoteurTest, AnUndoBlockedByALockGives140011AndASecondCancelSucceeds) {
    auto pc = Contexte();
    const Etat avant = LitEtat(m_sClient);
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 1 41 A Zoe 20 M 2 31", nullptr));
    // The undo of the add (a delete of record 4) meets a conflict.
    pc->SimuleErreur(224, 70015, 1);
    EXPECT_FALSE(pc->bHTransactionAnnule(0));
    CXError* pe = pc->piGetTransaction()->pclGetLastError();
    EXPECT_EQ(pe->nGetUserErrorCode(), 140011u);
    // Repaired: the modify of record 2, undone first, is back.
    EXPECT_EQ(LitEtat(m_sClient).at(2).second, 31);
    ASSERT_TRUE(pc->bHTransactionAnnule(0));
    EXPECT_EQ(sEtat(LitEtat(m_sClient)), sEtat(avant));
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

TEST_F(TransactionMoteurTest, AMissingDataFileGives140012WithoutRepair) {
    auto pc = Contexte();
    ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
    ASSERT_TRUE(pc->vbHLit(L"AUTRE", 1, 128));
    (*pc->ptabBuffer(L"AUTRE"))[1] = kvdb::SValeur::Entier(2);
    ASSERT_TRUE(pc->vbHModifie(L"AUTRE", 1, 0x400));
    ASSERT_TRUE(pc->vbHLit(L"CLIENT", 1, 128));
    (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(41);
    ASSERT_TRUE(pc->vbHModifie(L"CLIENT", 1, 0x400));
    fs::remove(m_sAutre);
    EXPECT_FALSE(pc->bHTransactionAnnule(0));
    EXPECT_EQ(pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode(), 140012u);
    // CLIENT's modify, undone before, stays undone.
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 40);
}

// ---- Processes that stop ----

// Runs a script in a child whose engine kills it at the call named
// (KVDB_ARRET); true when it was killed.
bool bEnfantTue(TransactionMoteurTest* pTest, const std::function<void()>& fn, const char* pszArret) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (pszArret) ::setenv("KVDB_ARRET", pszArret, 1);
        fn();
        ::_exit(0);
    }
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    (void)pTest;
    return WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGKILL;
}

// A process killed right after a script's calls, its transaction under way.
bool TransactionMoteurTest::bTueSousTransaction(const char* pszScript) {
    return bEnfantTue(
        this,
        [&] {
            auto pc = Contexte();
            if (bJoue(pc.get(), m_wJournal, pszScript, nullptr)) ::kill(::getpid(), SIGKILL);
        },
        nullptr);
}

TEST_F(TransactionMoteurTest, AProcessKilledAtAnEngineCallIsRecoveredByTheNextBegin) {
    const Etat avant = LitEtat(m_sClient);
    Etat apres;
    {
        // The script's effect, from a run to its end on a copy of the data.
        SMiroir m;
        for (const auto& [n, v] : avant)
            m.Execute("INSERT INTO client VALUES(" + std::to_string(n) + ",'" +
                      std::string(v.first.begin(), v.first.end()) + "'," + std::to_string(v.second) + ")");
        m.Execute("BEGIN");
        m.Execute("UPDATE client SET age=41 WHERE num=1");
        m.Execute("INSERT INTO client VALUES(4,'Zoe',20)");
        m.Execute("DELETE FROM client WHERE num=2");
        m.Execute("COMMIT");
        apres = m.Lit();
    }
    struct {
        const char* pszArret;
        const char* pszFin;  // "E" or "X"
        bool bApres;         // the data as after the transaction
    } cas[] = {
        {"16:$$_TRS*:1:apres", "E", false},    // the start record added, not yet given its identifier
        {"97:$$_TRS*:1:apres", "E", false},    // the start record complete
        {"16:$$_TRS*:2:apres", "E", false},    // an operation record
        {"97:$$_TRS*:2:avant", "E", false},    // a new value file's value saved, its number not yet logged
        {"16:CLIENT:1:apres", "E", false},     // the add written, before the after-hook
        {"97:CLIENT:1:apres", "E", false},     // the modify written, before the after-hook
        {"128:CLIENT:1:apres", "E", false},    // the delete written, before the after-hook
        {"97:$$_TRS*:4:avant", "E", false},    // marking an operation done
        {"97:$$_TRS*:4:apres", "E", false},    // marked in the operation's grouped write, not yet committed
        {"97:CLIENT:1:valide", "E", false},    // the modify committed with its hooks
        {"97:$$_TRS*:7:apres", "E", false},    // the commit point written, not yet committed
        {"97:$$_TRS*:7:valide", "E", true},    // the commit point committed
        {"128:$$_TRS*:1:apres", "E", true},    // the first delete of the release
        {"128:$$_TRS*:3:avant", "E", true},    // the third delete of the release
        {"128:$$_TRS*:4:avant", "E", true},    // the release's last delete: only the start record left
        {"128:CLIENT:2:apres", "X", false},    // the first undo (of the delete... put back)
        {"97:CLIENT:2:apres", "X", false},     // an undo written, before its marking
        {"97:CLIENT:2:valide", "X", false},    // the cancel's undo and release committed, not yet synced
        {"97:$$_TRS*:8:apres", "X", false},    // an undo marked
    };
    for (const auto& c : cas) {
        // Fresh data for each case.
        {
            auto pc = Contexte(false);
            ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
            for (auto [psz, n] : {std::pair{L"Dupont", 40}, {L"Martin", 30}, {L"Durand", 50}})
                Ecrit(pc.get(), L"CLIENT", psz, n);
        }
        const std::string sScript = std::string("M 1 41 A Zoe 20 D 2 ") + c.pszFin;
        const bool bTue = bEnfantTue(
            this,
            [&] {
                auto pc = Contexte();
                bJoue(pc.get(), m_wJournal, sScript, nullptr);
            },
            c.pszArret);
        EXPECT_TRUE(bTue) << c.pszArret;
        // Another process begins a transaction on the same log.
        {
            auto pc = Contexte();
            ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0))
                << c.pszArret << ": " << pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode();
            ASSERT_TRUE(pc->bHTransactionFin(0));
        }
        const Etat e = LitEtat(m_sClient);
        EXPECT_EQ(sEtat(e), sEtat(c.bApres ? apres : avant)) << c.pszArret;
        // No log, no lock file, nothing left either of the saved values (a stopped rollback's redo
        // values go with the recovery that empties the log).
        EXPECT_EQ(Restes(), std::vector<std::string>{}) << c.pszArret;
    }
}

TEST_F(TransactionMoteurTest, RandomKillsLeaveTheDataBeforeOrAfterTheTransaction) {
    const Etat avant = LitEtat(m_sClient);
    std::mt19937 alea(1234);
    const auto tFin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int nTours = 0;
    for (; nTours < 200 && std::chrono::steady_clock::now() < tFin; ++nTours) {
        {
            auto pc = Contexte(false);
            ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
            for (auto [psz, n] : {std::pair{L"Dupont", 40}, {L"Martin", 30}, {L"Durand", 50}})
                Ecrit(pc.get(), L"CLIENT", psz, n);
        }
        const bool bAnnule = (alea() & 1) != 0;
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto pc = Contexte();
            bJoue(pc.get(), m_wJournal, bAnnule ? "M 1 41 A Zoe 20 D 2 M 3 51 X" : "M 1 41 A Zoe 20 D 2 M 3 51 E",
                  nullptr);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(alea() % 40000));
        ::kill(pid, SIGKILL);
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        {
            auto pc = Contexte();
            ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0)) << nTours;
            ASSERT_TRUE(pc->bHTransactionFin(0));
        }
        const std::string s = sEtat(LitEtat(m_sClient));
        const std::string sAvant = sEtat(avant);
        const std::string sApres = "1:Dupont/41 3:Durand/51 4:Zoe/20 ";
        if (bAnnule) EXPECT_EQ(s, sAvant) << "run " << nTours;
        else EXPECT_TRUE(s == sAvant || s == sApres) << "run " << nTours << ": " << s;
        // A lock file whose holder was killed stays on disk until the next
        // writer of that file takes and deletes it; it must be free.
        std::vector<std::string> tabRestes = Restes();
        std::erase_if(tabRestes, [&](const std::string& sNom) {
            if (!sNom.ends_with(".LOCK")) return false;
            CDiskFile clLock;
            const std::wstring sChemin = fs::path(m_sDossier + "/" + sNom).wstring();
            return clLock.bOpen(sChemin.c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_WRITELOCK,
                                IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr);
        });
        EXPECT_EQ(tabRestes, std::vector<std::string>{}) << "run " << nTours;
    }
    // Capped by time: slow builds (thread sanitizer) run fewer.
    EXPECT_GE(nTours, 3);
    std::printf("random kills: %d runs\n", nTours);
}

TEST_F(TransactionMoteurTest, TwoLiveProcessesOnOneLogKeepTheirTransactions) {
    int tube[2], tubeFin[2];
    ASSERT_EQ(::pipe(tube), 0);
    ASSERT_EQ(::pipe(tubeFin), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto pc = Contexte();
        if (!bJoue(pc.get(), m_wJournal, "M 1 41", nullptr)) ::_exit(1);
        char c = 1;
        (void)!::write(tube[1], &c, 1);
        (void)!::read(tubeFin[0], &c, 1);
        ::_exit(pc->bHTransactionFin(0) ? 0 : 2);
    }
    m_enfants.push_back(pid);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    {
        // This begin recovers nothing of the live one.
        auto pc = Contexte();
        ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 2 31 E", nullptr))
            << pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode();
        EXPECT_EQ(LitEtat(m_sClient).at(1).second, 41);
        wchar_t szPoste[32] = {};
        auto* pt = pc->piGetTransaction();
        EXPECT_EQ(pt->nChercheTransactionInterrompues(pc.get(), m_wJournal.c_str(), szPoste, 32), -1);
    }
    (void)!::write(tubeFin[1], &c, 1);
    VerifieEnfantEtDeuxModifies(pid);
    for (int* p : {tube, tubeFin}) {
        ::close(p[0]);
        ::close(p[1]);
    }
}

// ---- Grouped writes and other processes ----

// The records a data file's readers see (its committed ones).
int64_t nEnregistrements(const std::string& sChemin) {
    std::string sErreur;
    auto p = kvdb::CFichierDB::Ouvre(sChemin, &sErreur);
    int64_t n = 0;
    for (uint64_t i = 1; p && i <= 400; ++i) n += p->nEtat(i) == kvdb::CFichierDB::ETAT_ACTIF;
    return n;
}

// A lock file taken as the module takes it, held while the object lives and
// let go as the module lets go (deleted, then closed); bPris false when
// another process holds it.
struct SVerrouFichier {
    CDiskFile f;
    std::wstring s;
    bool bPris;
    explicit SVerrouFichier(const std::string& sChemin)
        : s(sChemin.begin(), sChemin.end()),
          bPris(f.bOpen(s.c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_WRITELOCK, IXStream::eCREATE_CREATE,
                        IXStream::eFLAG_NONE, nullptr)) {}
    ~SVerrouFichier() {
        if (!bPris) return;
        CDiskFile::bDelete(s.c_str(), nullptr);
        f.Close();
    }
};

// Until the condition holds (a guard against a hang only).
template <class F>
bool bAttendQue(F fn) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fn()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        ::poll(nullptr, 0, 1);
    }
    return true;
}

// A child that plays a script (begin "M 1 41", end) while this process
// holds what it will wait for: the child's operation must have committed
// what it wrote and let go of the log's lock file (the parent reads the log
// and takes the lock file while the child waits), and hold no write lock of
// the engine (the parent writes).
void VerifieAttenteSansRienRetenir(TransactionMoteurTest* pTest, const std::function<void()>& fnEnfant,
                                   const std::function<void()>& fnLibere, const std::string& sDossier,
                                   const std::function<std::unique_ptr<kvdb::CContexteDB>()>& fnContexte) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        fnEnfant();
        ::_exit(0);
    }
    // The start record and the operation's record committed, then the log's
    // lock file let go, before the wait.
    EXPECT_TRUE(bAttendQue([&] { return nEnregistrements(sDossier + "/journal.trs") >= 2; }));
    EXPECT_TRUE(bAttendQue([&] { return SVerrouFichier(sDossier + "/journal.LOCK").bPris; }));
    {
        auto pc = fnContexte();
        auto& tab = *pc->ptabBuffer(L"AUTRE");
        tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Pendant");
        tab[1] = kvdb::SValeur::Entier(2);
        EXPECT_TRUE(pc->vbHAjoute(L"AUTRE", 0x400));
    }
    fnLibere();
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    (void)pTest;
}

TEST_F(TransactionMoteurTest, AnOperationKeepsItsLockFilesUntilItsWritesAreCommitted) {
    int tube[2], tubeSuite[2];
    ASSERT_EQ(::pipe(tube), 0);
    ASSERT_EQ(::pipe(tubeSuite), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stopped inside its modify: the record written, the hooks' writes
        // with it, nothing committed yet.
        ::setenv("KVDB_ARRET", "97:CLIENT:1:pause", 1);
        ::setenv("KVDB_PAUSE", (std::to_string(tube[1]) + ":" + std::to_string(tubeSuite[0])).c_str(), 1);
        auto pc = Contexte();
        ::_exit(bJoue(pc.get(), m_wJournal, "M 1 41 E", nullptr) ? 0 : 1);
    }
    m_enfants.push_back(pid);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    {
        // Let go, they would show another process a log and a value file
        // without the child's records (an empty one is deleted by whoever
        // closes it).
        SVerrouFichier journal(m_sDossier + "/journal.LOCK"), client(m_sDossier + "/client.LOCK");
        EXPECT_FALSE(journal.bPris);
        EXPECT_FALSE(client.bPris);
    }
    ASSERT_EQ(::write(tubeSuite[1], &c, 1), 1);
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    m_enfants.clear();
    EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 41);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
    for (int* p : {tube, tubeSuite}) {
        ::close(p[0]);
        ::close(p[1]);
    }
}

TEST_F(TransactionMoteurTest, AnOperationWaitingForALockFileHoldsNothingOfItsOwn) {
    // The source's lock file, which the value file's save takes.
    auto pVerrou = std::make_unique<SVerrouFichier>(m_sDossier + "/client.LOCK");
    ASSERT_TRUE(pVerrou->bPris);
    VerifieAttenteSansRienRetenir(
        this,
        [&] {
            auto pc = Contexte();
            if (!bJoue(pc.get(), m_wJournal, "M 1 41 E", nullptr)) ::_exit(1);
        },
        [&] { pVerrou.reset(); }, m_sDossier, [&] { return Contexte(false); });
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 41);
    EXPECT_EQ(LitEtat(m_sAutre).size(), 2u);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

TEST_F(TransactionMoteurTest, AnOperationWaitingForARecordHeldElsewhereHoldsNothingOfItsOwn) {
    auto pcTient = Contexte(false);
    ASSERT_TRUE(pcTient->vbHBloque(L"CLIENT", 1, 0));
    VerifieAttenteSansRienRetenir(
        this,
        [&] {
            auto pc = Contexte();
            pc->vbHSetParametre(22, 1000000);  // the engine waits the record out
            if (!bJoue(pc.get(), m_wJournal, "M 1 41 E", nullptr)) ::_exit(1);
        },
        [&] {
            // Both lock files let go before the engine's wait, too.
            EXPECT_TRUE(bAttendQue([&] { return SVerrouFichier(m_sDossier + "/client.LOCK").bPris; }));
            pcTient->vbHDebloque(L"CLIENT", 1);
        },
        m_sDossier, [&] { return Contexte(false); });
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 41);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

TEST_F(TransactionMoteurTest, ALockFileKeptBetweenOperationsIsFreeForOthersAndTakenAgainWhereThePathLeads) {
    // Between two operations the log's and the source's lock files stay
    // open in this process, unlocked: another process takes them, deletes
    // them as it lets go, and makes the source's again and holds it; the
    // next operation waits for that new file, not for the one it kept.
    auto pc = Contexte();
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 1 41", nullptr));
    const std::string sLibere = m_sDossier + "/libere";
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        bool b = SVerrouFichier(m_sDossier + "/journal.LOCK").bPris && SVerrouFichier(m_sDossier + "/client.LOCK").bPris;
        auto pNouveau = std::make_unique<SVerrouFichier>(m_sDossier + "/client.LOCK");
        b = b && pNouveau->bPris;
        char c = b ? 1 : 0;
        (void)!::write(tube[1], &c, 1);
        ::usleep(300 * 1000);
        // Written while the new file is held: the operation can only go on
        // after this file exists, whatever the machine's load.
        if (FILE* f = std::fopen(sLibere.c_str(), "w")) std::fclose(f);
        pNouveau.reset();
        ::_exit(b ? 0 : 1);
    }
    m_enfants.push_back(pid);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    EXPECT_EQ(c, 1) << "the kept lock files were not free";
    ASSERT_TRUE(bJoueEtapes(pc.get(), "M 2 31", nullptr));
    EXPECT_TRUE(fs::exists(sLibere));
    ASSERT_TRUE(pc->bHTransactionFin(0));
    fs::remove(sLibere);
    VerifieEnfantEtDeuxModifies(pid);
    ::close(tube[0]);
    ::close(tube[1]);
}

TEST_F(TransactionMoteurTest, AnUndoBlockedByAnotherProcessEndsInBoundedTimeAndALaterRecoveryFinishesIt) {
    const Etat avant = LitEtat(m_sClient);
    // A process stops with two modifies under way.
    ASSERT_TRUE(bTueSousTransaction("M 2 31 M 1 41"));
    // Another process holds record 2 (a plain lock, no transaction) for
    // three seconds at most.
    int tube[2], tubeFin[2];
    ASSERT_EQ(::pipe(tube), 0);
    ASSERT_EQ(::pipe(tubeFin), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto pc = Contexte(false);
        if (!pc->vbHOuvre(L"CLIENT", L"", 3) || !pc->vbHBloque(L"CLIENT", 2, 16)) ::_exit(1);
        char c = 1;
        (void)!::write(tube[1], &c, 1);
        pollfd p{tubeFin[0], POLLIN, 0};
        ::poll(&p, 1, 3000);
        ::_exit(0);
    }
    m_enfants.push_back(pid);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    {
        // The recovery undoes record 1, then gives up on record 2 well
        // before the holder lets go: the begin fails, to be tried again.
        auto pc = Contexte();
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
        EXPECT_EQ(pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode(), 140011u);
    }
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 40);
    EXPECT_EQ(LitEtat(m_sClient).at(2).second, 31);
    EXPECT_TRUE(fs::exists(m_sDossier + "/journal.trs"));
    (void)!::write(tubeFin[1], &c, 1);
    ::waitpid(pid, nullptr, 0);
    m_enfants.clear();
    {
        // Free now: the next begin finishes the undo.
        auto pc = Contexte();
        ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0))
            << pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode();
        ASSERT_TRUE(pc->bHTransactionFin(0));
    }
    EXPECT_EQ(sEtat(LitEtat(m_sClient)), sEtat(avant));
    EXPECT_EQ(Restes(), std::vector<std::string>{});
    for (int* p : {tube, tubeFin}) {
        ::close(p[0]);
        ::close(p[1]);
    }
}

// A killed transaction's log records held by another holder (a plain lock
// on the log file, no transaction): the recovery's writes on them give up
// after the bounded attempts with the module's error, the log left as it
// is, and the next begin once they are free finishes the undo.
TEST_F(TransactionMoteurTest, LogRecordsHeldElsewhereStopTheRecoveryInBoundedTime) {
    const Etat avant = LitEtat(m_sClient);
    ASSERT_TRUE(bTueSousTransaction("M 2 31 M 1 41"));
    const std::wstring wLog = std::wstring(m_sDossier.begin(), m_sDossier.end()) + L"/journal.trs";
    {
        auto pDetenteur = Contexte(false);
        ASSERT_TRUE(pDetenteur->vbHDeclareFichier(L"LOG", wLog.c_str(), L"")) << pDetenteur->sDerniereErreur();
        // The operation records after the start record.
        for (int64_t n : {2, 3}) ASSERT_TRUE(pDetenteur->vbHBloque(L"LOG", n, 16));
        auto pc = Contexte();
        EXPECT_FALSE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
        EXPECT_NE(pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode(), 0u);
        EXPECT_TRUE(fs::exists(m_sDossier + "/journal.trs"));
    }
    {
        auto pc = Contexte();
        ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0))
            << pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode();
        ASSERT_TRUE(pc->bHTransactionFin(0));
    }
    EXPECT_EQ(sEtat(LitEtat(m_sClient)), sEtat(avant));
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

// A transaction whose value file stays open with nothing in it (its value
// given back by a cancel to a savepoint) while another transaction's end
// deletes the emptied file and a third makes it again, before or after the
// first saves its next value: each transaction's values stay its own, so
// that the first one's cancel puts back its records and no other's, and the
// third saves its values although the file was made again under numbers
// the first one had used.
TEST_F(TransactionMoteurTest, AValueFileDeletedAndMadeAgainByOthersKeepsEachTransactionsValues) {
    for (bool bRefaitAvant : {false, true}) {
        SCOPED_TRACE(bRefaitAvant ? "made again before the next save" : "made again after it");
        {
            auto pc = Contexte(false);
            for (int64_t n : {1, 2, 3}) {
                ASSERT_TRUE(pc->vbHLit(L"CLIENT", n, 0));
                (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(20 + 10 * n);
                ASSERT_TRUE(pc->vbHModifie(L"CLIENT", n, 0));
            }
        }
        auto pB = Contexte(), pA = Contexte(), pC = Contexte();
        auto erreur = [](kvdb::CContexteDB* pc) {
            return pc->sDerniereErreur() + " " +
                   std::to_string(pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode());
        };
        ASSERT_TRUE(pB->bHTransactionDebut(m_wJournal.c_str(), L"CLIENT", 0));
        ASSERT_TRUE(bJoueEtapes(pB.get(), "S M 1 41 r", nullptr)) << erreur(pB.get());
        ASSERT_TRUE(bJoue(pA.get(), m_wJournal, "M 3 51 E", nullptr)) << erreur(pA.get());
        if (bRefaitAvant) ASSERT_TRUE(bJoue(pC.get(), m_wJournal, "M 3 52", nullptr)) << erreur(pC.get());
        ASSERT_TRUE(bJoueEtapes(pB.get(), "M 2 31", nullptr)) << erreur(pB.get());
        if (!bRefaitAvant) ASSERT_TRUE(bJoue(pC.get(), m_wJournal, "M 3 52", nullptr)) << erreur(pC.get());
        ASSERT_TRUE(bJoueEtapes(pB.get(), "X", nullptr)) << erreur(pB.get());
        ASSERT_TRUE(bJoueEtapes(pC.get(), "E", nullptr)) << erreur(pC.get());
        EXPECT_EQ(sEtat(LitEtat(m_sClient)), "1:Dupont/30 2:Martin/40 3:Durand/52 ");
        pA.reset();
        pB.reset();
        pC.reset();
        EXPECT_EQ(Restes(), std::vector<std::string>{});
    }
}

TEST_F(TransactionMoteurTest, ASecondTransactionObjectOnOneContextIsRefusedWhileTheFirstHoldsALog) {
    auto pc = Contexte();
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 1 41", nullptr));
    CTransaction* pt = new CTransaction();
    pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
    // Its begin, search and recovery would declare the same log on the
    // context: refused, the live transaction untouched.
    EXPECT_FALSE(pt->bHTransactionDebut(pc.get(), m_wJournal.c_str(), L"", 0));
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140002u);
    EXPECT_EQ(pt->nChercheTransactionInterrompues(pc.get(), m_wJournal.c_str(), nullptr, 0), 0);
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140002u);
    EXPECT_FALSE(pt->bAnnuleTransactionInterrompues(pc.get(), m_wJournal.c_str()));
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140002u);
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 41);
    {
        // On a context of its own it runs beside the first.
        auto pcAutre = Contexte();
        ASSERT_TRUE(pt->bHTransactionDebut(pcAutre.get(), m_wJournal.c_str(), L"CLIENT", 0));
        ASSERT_TRUE(pt->bSetPointDeSauvegarde());
        ASSERT_TRUE(pt->bHTransactionAnnule(0));
    }
    ASSERT_TRUE(pc->bHTransactionAnnule(0));
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 40);
    // The first let its log go with its cancel: the context is free, and
    // now the first object is the one refused.
    ASSERT_TRUE(pt->bHTransactionDebut(pc.get(), m_wJournal.c_str(), L"CLIENT", 0));
    EXPECT_FALSE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
    EXPECT_EQ(pc->piGetTransaction()->pclGetLastError()->nGetUserErrorCode(), 140002u);
    ASSERT_TRUE(pt->bSetPointDeSauvegarde());
    ASSERT_TRUE(pt->bHTransactionFin(0));
    pt->Release();
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 2 31 E", nullptr));
    EXPECT_EQ(LitEtat(m_sClient).at(2).second, 31);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

TEST_F(TransactionMoteurTest, AnInterruptedTransactionIsFoundWithItsStation) {
    const bool bTue = bEnfantTue(
        this,
        [&] {
            auto pc = Contexte();
            if (!pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0)) return;
            pc->piGetTransaction()->FixeHPoste(L"POSTE7");
            pc->vbHLit(L"CLIENT", 1, 128);
            (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(41);
            pc->vbHModifie(L"CLIENT", 1, 0x400);
            ::kill(::getpid(), SIGKILL);
        },
        nullptr);
    ASSERT_TRUE(bTue);
    auto pc = Contexte();
    CTransaction* pt = new CTransaction();
    pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
    wchar_t szPoste[4] = {};
    EXPECT_GT(pt->nChercheTransactionInterrompues(pc.get(), m_wJournal.c_str(), szPoste, 4), 0);
    EXPECT_STREQ(szPoste, L"POS");  // cut to the room given
    ASSERT_TRUE(pt->bAnnuleTransactionInterrompues(pc.get(), m_wJournal.c_str()));
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 40);
    EXPECT_EQ(pt->nChercheTransactionInterrompues(pc.get(), m_wJournal.c_str(), szPoste, 4), -1);
    pt->Release();
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

TEST_F(TransactionMoteurTest, ARecoveryOverADatabaseCutShortEndsWithTheEngineError) {
    ASSERT_TRUE(bEnfantTue(
        this,
        [&] {
            auto pc = Contexte();
            if (!pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0)) return;
            pc->vbHLit(L"CLIENT", 1, 128);
            (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(41);
            pc->vbHModifie(L"CLIENT", 1, 0x400);
            ::kill(::getpid(), SIGKILL);
        },
        nullptr));
    const std::string sDonnees = m_sDossier + "/.kvdb/data.mdb";
    fs::resize_file(sDonnees, fs::file_size(sDonnees) / 2);
    // Run in a child: a read past the file's end would end it by a signal.
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto pc = Contexte();
        CTransaction* pt = new CTransaction();
        pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
        // The log cannot be opened: the search finds nothing, the engine's
        // last error is the file's own, naming it.
        const int nTrouve = pt->nChercheTransactionInterrompues(pc.get(), m_wJournal.c_str(), nullptr, 0);
        const bool bNomme = pc->sDerniereErreur().find(sDonnees) != std::string::npos;
        const bool bCode = pc->vnGetLastErrorCode() == kvdb::CContexteDB::nERREUR_FICHIER;
        const bool bLu = pc->vbHLit(L"CLIENT", 1, 128);
        pt->Release();
        ::_exit(nTrouve == -1 && bNomme && bCode && !bLu ? 0 : 10 + (nTrouve == -1) + 2 * bNomme + 4 * bCode);
    }
    int nStatut = 0;
    ASSERT_EQ(::waitpid(pid, &nStatut, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatut)) << "killed by signal " << WTERMSIG(nStatut);
    EXPECT_EQ(WEXITSTATUS(nStatut), 0);
}

}  // namespace

namespace {

// The log's live records: (identifier, type, nested flag), in record order.
std::vector<std::tuple<int64_t, int64_t, int64_t>> LitJournal(const std::string& sChemin) {
    std::vector<std::tuple<int64_t, int64_t, int64_t>> tab;
    std::string sErreur;
    auto p = kvdb::CFichierDB::Ouvre(sChemin, &sErreur);
    for (int64_t n = 1; p && n <= 200; ++n) {
        std::vector<kvdb::SValeur> v;
        if (p->nEtat(static_cast<uint64_t>(n)) == kvdb::CFichierDB::ETAT_ACTIF &&
            p->bLitAPart(static_cast<uint64_t>(n), &v))
            tab.emplace_back(v[0].nEntier, v[2].nEntier, static_cast<int64_t>(v[10].nNonSigne));
    }
    return tab;
}

TEST_F(TransactionMoteurTest, NestedOperationsAreLoggedBeforeTheOuterOneAndNoDeeperThan32) {
    auto pc = Contexte();
    ASSERT_TRUE(pc->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
    INQTransaction* pt = pc->piGetTransaction();
    // The outer modify of record 1, as the engine announces it.
    std::vector<kvdb::SValeur> tab;
    {
        std::string sErreur;
        auto p = kvdb::CFichierDB::Ouvre(m_sClient, &sErreur);
        ASSERT_TRUE(p && p->bLitAPart(1, &tab));
    }
    const std::string sAvant = kvdb::sEncodeEnregistrement(kvhosttest::TableNomAge(), tab);
    pt->SetValeurEnregAvantModif(sAvant.data(), static_cast<unsigned>(sAvant.size()), nullptr, 0);
    ASSERT_EQ(pt->bOperationNQAvant(3, L"CLIENT", 1, 0), 1);
    // 32 nested adds (of numbers never written) are kept; the 33rd is refused.
    for (int i = 0; i < 32; ++i) ASSERT_EQ(pt->bOperationNQAvant(0, L"CLIENT", 100 + i, 0x4000000), 1) << i;
    EXPECT_EQ(pt->bOperationNQAvant(0, L"CLIENT", 200, 0x4000000), 0);
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140008u);
    for (int i = 0; i < 32; ++i) ASSERT_EQ(pt->bOperationNQApres(), 1);
    ASSERT_EQ(pt->bOperationNQApres(), 1);  // the outer one
    // Logged: start, the 32 nested adds, then the outer modify's record
    // (a copy under a newer identifier, marked done).
    const auto journal = LitJournal(m_sDossier + "/journal.trs");
    ASSERT_EQ(journal.size(), 34u);
    EXPECT_EQ(std::get<1>(journal.front()), 139);
    EXPECT_EQ(std::get<1>(journal.back()), 3);
    for (size_t i = 1; i + 1 < journal.size(); ++i) {
        EXPECT_EQ(std::get<1>(journal[i]), 0);
        EXPECT_EQ(std::get<2>(journal[i]), 1);  // nested
        EXPECT_LT(std::get<0>(journal[i]), std::get<0>(journal.back()));
    }
    ASSERT_TRUE(pc->bHTransactionAnnule(0));
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

TEST_F(TransactionMoteurTest, ACancelToASavepointKeepsTheTransactionAndItsStartRecord) {
    auto pc = Contexte();
    // No savepoint: every operation undone, the transaction still under way
    // and still recording.
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 1 41 r M 2 31", nullptr));
    EXPECT_EQ(LitEtat(m_sClient).at(1).second, 40);
    const auto journal = LitJournal(m_sDossier + "/journal.trs");
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(std::get<1>(journal[0]), 139);
    // The start record kept: what follows is protected as before, and ends
    // with the transaction.
    ASSERT_TRUE(pc->bHTransactionFin(0));
    EXPECT_EQ(LitEtat(m_sClient).at(2).second, 31);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(TransactionMoteurTest, FailuresThatKeepTheDataSound) {
    const Etat avant = LitEtat(m_sClient);
    auto pc = Contexte();
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 1 41", nullptr));
    INQTransaction* pt = pc->piGetTransaction();
    // A modify whose content before cannot be saved (the value file's add
    // fails) could never be undone: refused, the record untouched.
    pc->SimuleErreur(16, 70003, 1);
    ASSERT_TRUE(pc->vbHLit(L"CLIENT", 2, 128));
    (*pc->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(31);
    EXPECT_FALSE(pc->vbHModifie(L"CLIENT", 2, 0x400));
    EXPECT_EQ(LitEtat(m_sClient).at(2).second, 30);
    {
        // Another context's begin whose search of interrupted transactions
        // fails: refused (140005), not taken for a transaction to roll back;
        // its next begin leaves the live transaction alone.
        auto pcAutre = Contexte();
        pcAutre->SimuleErreur(93, 70003, 1);
        EXPECT_FALSE(pcAutre->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
        EXPECT_EQ(pcAutre->piGetTransaction()->pclGetLastError()->nGetUserErrorCode(), 140005u);
        ASSERT_TRUE(pcAutre->bHTransactionDebut(m_wJournal.c_str(), L"", 0));
        ASSERT_TRUE(pcAutre->bHTransactionFin(0));
        EXPECT_EQ(LitEtat(m_sClient).at(1).second, 41);
    }
    // An end whose release cannot delete a log record fails with 140005 and
    // keeps the transaction, which a second end finishes.
    pc->SimuleErreur(128, 70003, 2);
    EXPECT_FALSE(pc->bHTransactionFin(0));
    EXPECT_EQ(pt->pclGetLastError()->nGetUserErrorCode(), 140005u);
    ASSERT_TRUE(pc->bHTransactionFin(0));
    Etat apres = avant;
    apres[1].second = 41;
    EXPECT_EQ(sEtat(LitEtat(m_sClient)), sEtat(apres));
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The engine context's error objects (its slot 264), made with the base
// library as the engine's table manager makes them.
CXError* pclCreeErreurEssai() { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); }
void RemplitErreurEssai(CXError* pcl, int nCode, const wchar_t* psz) {
    pcl->RAZ();
    pcl->SetErrorLevel(ERRORLEVEL_FATALE);
    pcl->SetUserErrorCode(static_cast<unsigned>(nCode));
    pcl->AddUserMessageNoFormat(psz);
    pcl->SetSystemErrorMessage(nCode, psz);
}
void LibereErreurEssai(CXError* pcl) { delete pcl; }
const kvdb::CContexteDB::SFabriqueErreur gstFabriqueEssai = {pclCreeErreurEssai, RemplitErreurEssai, LibereErreurEssai};

// The engine's text of a failed write reaches the transaction's error: the
// write of an undo refused by the engine (a lock conflict) gives 140011,
// which carries the engine's reason.
TEST_F(TransactionMoteurTest, AFailedWriteCarriesTheEngineText) {
    kvdb::CContexteDB::SetFabriqueErreur(&gstFabriqueEssai);
    auto pc = Contexte();
    ASSERT_TRUE(bJoue(pc.get(), m_wJournal, "M 1 41 A Zoe 20", nullptr));
    // The undo of the add (a delete) meets the engine's lock conflict.
    pc->SimuleErreur(224, 70015, 1);
    EXPECT_FALSE(pc->bHTransactionAnnule(0));
    CXError* pe = pc->piGetTransaction()->pclGetLastError();
    EXPECT_EQ(pe->nGetUserErrorCode(), 140011u);
    const std::wstring sTextes = std::wstring(pe->pszGetUserMessage()) +
                                 (pe->pszGetSystemErrorMessage() ? pe->pszGetSystemErrorMessage() : L"") +
                                 (pe->pszGetDebugMessage() ? pe->pszGetDebugMessage() : L"");
    std::string sTrace;
    for (wchar_t c : sTextes) sTrace += c < 128 ? static_cast<char>(c) : '?';
    EXPECT_NE(sTextes.find(L"simulated failure"), std::wstring::npos) << sTrace;
    ASSERT_TRUE(pc->bHTransactionAnnule(0));
    kvdb::CContexteDB::SetFabriqueErreur(nullptr);
}

}  // namespace

// The log and saved values a fuzzed input left (28 bytes a log record, as
// fuzz/transactions/fuzz_RecuperationTRS.cpp reads them, then CLIENT's
// saved values): a start, a modification, an addition not effective and a
// nested deletion not effective of a record number that cannot be given
// again (-5). Putting the deleted record back makes a new record and loses
// the log's walk; the recovery starts its walk again from the last record
// and must step over the records it undid already, instead of putting the
// record back again and again for ever.
TEST_F(TransactionMoteurTest, ARecoveryThatLosesItsWalkDoesNotUndoARecordTwice) {
    static const uint8_t kEntree[] = {
        0x05, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'c', 'l', 'i', 'e', 'n', 't', 0x10, 0, 0x01, 0,
        0x01, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0x14, 't', 0x10, 0x01, 0x01, 0,
        0, 0, 0, 0, 0, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 'c', 'l', 'i', 'e', 'n', 't', 0x10, 0, 0, 0,
        0x04, 0, 0, 0xc6, 0xc5, 0xc5, 0xd1, 0, 0, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 'c', 'l', 'i', 'e', 'n', 't',
        0x10, 0x02, 0x01, 0,
    };
    static_assert(sizeof kEntree == 4 * 28 + 4);
    {
        auto pc = Contexte(false);
        kvdb::STable tJournal;
        for (auto [psz, nType, nTaille, bCle] :
             {std::tuple{L"IDOperationNQ", 24, 0u, false}, {L"IDTransaction", 5, 0u, true},
              {L"TypeOperation", 5, 0u, true}, {L"NomFichier", 2, 256u, false},
              {L"NomPhysiqueComplet", 2, 256u, false}, {L"GUID", 2, 16u, false}, {L"NumEnr", 25, 0u, false},
              {L"IDEnregSauve", 25, 0u, false}, {L"bEffectuee", 37, 0u, false}, {L"HPOSTE", 2, 16u, false},
              {L"Imbrique", 37, 0u, false}}) {
            kvdb::SRubrique r;
            r.sNom = psz;
            r.nType = nType;
            r.nTaille = nTaille;
            tJournal.tabRubriques.push_back(r);
            if (bCle) {
                kvdb::SCle c;
                c.sNom = psz;
                c.tabRubriques = {static_cast<int>(tJournal.tabRubriques.size()) - 1};
                c.tabDescendant = {false};
                tJournal.tabCles.push_back(c);
            }
        }
        ASSERT_TRUE(pc->bDeclareFichierDonnees(L"$$_TRS_OPERATION_$$", m_sDossier + "/journal.trs", tJournal));
        ASSERT_TRUE(pc->bDeclareFichierDonnees(L"CLIENT_$$_TRSVAL", m_sDossier + "/client_$$_trsval.trx",
                                               kvhosttest::TableNomAge()));
        ASSERT_TRUE(pc->vbHCreation(L"$$_TRS_OPERATION_$$", L"", 0));
        ASSERT_TRUE(pc->vbHCreation(L"CLIENT_$$_TRSVAL", L"", 0));
        for (size_t i = 4 * 28; i < sizeof kEntree; ++i)
            Ecrit(pc.get(), L"CLIENT_$$_TRSVAL", (L"Avant " + std::to_wstring(kEntree[i])).c_str(), kEntree[i]);
        static const int anTypes[] = {0, 3, 16, 18, 21, 139, 290, 139};
        std::wstring sClient(m_sClient.begin(), m_sClient.end());
        for (wchar_t& c : sClient)
            if (c == L'/') c = L'\\';
        for (size_t n = 0; n < 4 * 28; n += 28) {
            const uint8_t* p = kEntree + n;
            std::wstring sGUID;
            for (int i = 0; i < p[24] % 17; ++i) sGUID += static_cast<wchar_t>(L'A' + (p[18 + i % 6] + i) % 26);
            auto& tab = *pc->ptabBuffer(L"$$_TRS_OPERATION_$$");
            tab[1] = kvdb::SValeur::Entier(p[5] % 4);
            tab[2] = kvdb::SValeur::Entier(anTypes[p[0] % 8]);
            tab[3] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"CLIENT");
            tab[4] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, p[17] % 4 == 0 ? L"" : sClient);
            tab[5] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, sGUID);
            tab[6] = kvdb::SValeur::Entier(static_cast<int8_t>(p[6]) % 6);
            tab[7] = kvdb::SValeur::Entier(p[25] % 4);
            tab[8] = kvdb::SValeur::NonSigne(p[26] & 1);
            tab[9] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"fuzz");
            tab[10] = kvdb::SValeur::NonSigne((p[26] >> 1) & 1);
            ASSERT_TRUE(pc->vbHAjoute(L"$$_TRS_OPERATION_$$", 0x400));
        }
    }
    const size_t nAvant = LitEtat(m_sClient).size();
    auto pc = Contexte();
    CTransaction* pt = new CTransaction();
    pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
    wchar_t szPoste[20] = {};
    EXPECT_EQ(pt->nChercheTransactionInterrompues(pc.get(), m_wJournal.c_str(), szPoste, 20), 1);
    pt->bAnnuleTransactionInterrompues(pc.get(), m_wJournal.c_str());
    // The deleted record put back once at most.
    EXPECT_LE(LitEtat(m_sClient).size(), nAvant + 1) << sEtat(LitEtat(m_sClient));
    pt->Release();
}
