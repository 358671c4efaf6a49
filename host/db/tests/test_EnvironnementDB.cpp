// The environment's files as other processes and accidents leave them: the
// reader slots of processes killed while they read, a data file cut short,
// a data file with bytes flipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/db/AccesTable.h"
#include "host/db/BaseDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
namespace fs = std::filesystem;

namespace {

constexpr const char* kszSchemaT = "table T\nitem ID 25\nitem Nom 2 200\nkey ID unique\n";

// A database of nLignes records whose texts fill a page every dozen or so.
std::shared_ptr<CBase> pBaseT(const std::string& sDossier, int nLignes, std::string* psErr) {
    auto p = CBase::Cree(sDossier, kszSchemaT, psErr);
    if (!p) return p;
    CEcriture e(p);
    for (int i = 1; i <= nLignes; ++i)
        if (!e.bAjoute(0, {SValeur::Entier(i), SValeur::Texte(EGenre::Texte8, std::wstring(150, L'a' + i % 26))})) {
            *psErr = e.sErreur();
            return nullptr;
        }
    if (!e.bValide()) {
        *psErr = e.sErreur();
        return nullptr;
    }
    return p;
}

size_t nTaillePage(const std::shared_ptr<CBase>& p) {
    MDB_stat st{};
    mdb_env_stat(p->pEnv(), &st);
    return st.ms_psize;
}

// A copy of the folder's data file alone in sCible (the lock file is made
// again by the first open).
void CopieDonnees(const std::string& sSource, const std::string& sCible) {
    fs::create_directories(sCible);
    fs::copy_file(sSource + "/data.mdb", sCible + "/data.mdb", fs::copy_options::overwrite_existing);
}

// Every record of T read whole; the count read.
int nLitTout(const std::shared_ptr<CBase>& p) {
    std::string sErr;
    auto pA = CAccesTable::Ouvre(p, L"T", &sErr);
    if (!pA) return -1;
    int n = 0;
    std::vector<SValeur> tab;
    for (bool b = pA->bPremier(0); b; b = pA->bSuivant()) n += pA->bValeurs(&tab) ? 1 : 0;
    return n;
}

// A child that opens the folder's environment in its own right and begins
// read transactions until it holds nVoulus of them (or the table refuses
// one: -1 takes them all), tells how many it holds, and waits to be killed.
struct SLecteurEnfant {
    pid_t pid = -1;
    int nTenus = -1;
};

SLecteurEnfant LecteurEnfant(const std::string& sDossier, int nVoulus) {
    int tube[2];
    if (::pipe(tube) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        std::string s;
        auto p = CBase::Ouvre(sDossier, &s);
        int n = 0;
        while (p && (nVoulus < 0 || n < nVoulus) && p->pPrendLecture()) ++n;
        ::write(tube[1], &n, sizeof n);
        ::pause();
        ::_exit(0);
    }
    ::close(tube[1]);
    SLecteurEnfant e;
    e.pid = pid;
    if (::read(tube[0], &e.nTenus, sizeof e.nTenus) != sizeof e.nTenus) e.nTenus = -1;
    ::close(tube[0]);
    return e;
}

bool bTue(pid_t pid) {
    ::kill(pid, SIGKILL);
    int nStatut = 0;
    return ::waitpid(pid, &nStatut, 0) == pid && WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGKILL;
}

TEST(EnvironnementDB, ReaderSlotsOfKilledProcessesAreFreedAndAFullTableAnswersAnError) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pBaseT(d.s(), 10, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    unsigned nMax = 0;
    ASSERT_EQ(mdb_env_get_maxreaders(pBase->pEnv(), &nMax), 0);
    EXPECT_EQ(nMax, 1024u);
    // Processes killed while they read, holding more slots in all than the
    // table has: each new one still gets every slot it asks for.
    constexpr int nParEnfant = 100;
    for (unsigned nPris = 0; nPris <= nMax + nParEnfant; nPris += nParEnfant) {
        const SLecteurEnfant e = LecteurEnfant(d.s(), nParEnfant);
        ASSERT_EQ(e.nTenus, nParEnfant) << "after " << nPris << " slots of killed readers";
        ASSERT_TRUE(bTue(e.pid));
    }
    // One killed holding every slot left: this process's next begin meets
    // the full table, clears it and succeeds.
    SLecteurEnfant e = LecteurEnfant(d.s(), -1);
    ASSERT_GT(e.nTenus, 1000);
    ASSERT_TRUE(bTue(e.pid));
    MDB_txn* pTxn = pBase->pPrendLecture();
    ASSERT_NE(pTxn, nullptr);
    pBase->RendLecture(pTxn);
    EXPECT_EQ(nLitTout(pBase), 10);
    // A live process holding them all: once the transactions this process
    // keeps for reuse (each holding its slot) are taken, a begin is refused
    // at once, with LMDB's reason.
    e = LecteurEnfant(d.s(), -1);
    ASSERT_GT(e.nTenus, 1000);
    std::vector<MDB_txn*> tabGardees;
    while (tabGardees.size() < 20)
        if (MDB_txn* p = pBase->pPrendLecture())
            tabGardees.push_back(p);
        else
            break;
    EXPECT_LE(tabGardees.size(), 8u);
    auto pA = CAccesTable::Ouvre(pBase, L"T", &sErr);
    ASSERT_TRUE(pA) << sErr;
    EXPECT_FALSE(pA->bPremier(0));
    EXPECT_NE(pA->sErreur().find("MDB_READERS_FULL"), std::string::npos) << pA->sErreur();
    for (MDB_txn* p : tabGardees) pBase->RendLecture(p);
    ASSERT_TRUE(bTue(e.pid));
    EXPECT_TRUE(pA->bPremier(0)) << pA->sErreur();
    EXPECT_EQ(nLitTout(pBase), 10);
}

// The reader slots of this process that hold a snapshot (a transaction
// kept reset for reuse holds its slot but none).
int nInstantanesTenus(const std::shared_ptr<CBase>& p) {
    struct SCompte {
        pid_t pid;
        int n = 0;
    } c{::getpid()};
    mdb_reader_list(
        p->pEnv(),
        [](const char* psz, void* pc) {
            auto* pCompte = static_cast<SCompte*>(pc);
            int nPid = 0;
            char szFil[32], szTxn[32];
            if (std::sscanf(psz, "%d %31s %31s", &nPid, szFil, szTxn) == 3 && nPid == pCompte->pid &&
                std::string(szTxn) != "-")
                ++pCompte->n;
            return 0;
        },
        &c);
    return c.n;
}

// Every access of a thread reads in one snapshot: two thousand walks open at
// once (more than the reader table's slots) take one slot between them. A
// commit moves the next start to a new snapshot while the walks begun go on
// in theirs; the last access gone, no snapshot is held.
TEST(EnvironnementDB, TheAccessesOfAThreadShareOneSnapshotUntilACommit) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pBaseT(d.s(), 10, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    std::vector<std::unique_ptr<CAccesTable>> tabAcces;
    for (int i = 0; i < 2000; ++i) {
        tabAcces.push_back(CAccesTable::Ouvre(pBase, L"T", &sErr));
        ASSERT_TRUE(tabAcces.back()) << sErr;
        ASSERT_TRUE(tabAcces.back()->bPremier(i % 2 ? 0 : -1)) << i << ": " << tabAcces.back()->sErreur();
        ASSERT_TRUE(tabAcces.back()->bSuivant()) << i;
        ASSERT_EQ(tabAcces.back()->nNbEnr(1), 10);
    }
    EXPECT_EQ(nInstantanesTenus(pBase), 1);
    {
        CEcriture e(pBase);
        ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(11), SValeur::Texte(EGenre::Texte8, L"onze")})) << e.sErreur();
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    // A walk begun goes on in its snapshot; a new start sees the record.
    int n = 2;
    while (tabAcces[0]->bSuivant()) ++n;
    EXPECT_EQ(n, 10);
    EXPECT_EQ(nLitTout(pBase), 11);
    EXPECT_EQ(tabAcces[1]->nNbEnr(1), 11);
    n = 0;
    for (bool b = tabAcces[1]->bPremier(0); b; b = tabAcces[1]->bSuivant()) ++n;
    EXPECT_EQ(n, 11);
    EXPECT_EQ(nInstantanesTenus(pBase), 2);
    // Every access moved to the new snapshot: the former one is given back.
    for (auto& p : tabAcces) ASSERT_TRUE(p->bLit(11)) << p->sErreur();
    EXPECT_EQ(nInstantanesTenus(pBase), 1);
    tabAcces.clear();
    EXPECT_EQ(nInstantanesTenus(pBase), 0);
}

// A walk continued on another thread leaves the snapshot of the thread it
// began on (the other accesses of that thread read in it) and goes on from
// its place in the new thread's latest one: nothing skipped or read twice,
// the record committed in between read at its end.
TEST(EnvironnementDB, AWalkContinuedOnAnotherThreadGoesOnFromItsPlace) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pBaseT(d.s(), 10, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"T", &sErr);
    auto pVoisin = CAccesTable::Ouvre(pBase, L"T", &sErr);
    ASSERT_TRUE(pA && pVoisin) << sErr;
    ASSERT_TRUE(pVoisin->bPremier(0));
    std::vector<int64_t> tabLus;
    for (bool b = pA->bPremier(0); b && tabLus.size() < 3; b = tabLus.size() < 3 && pA->bSuivant())
        tabLus.push_back(pA->Valeur(0).nEntier);
    {
        CEcriture e(pBase);
        ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(11), SValeur::Texte(EGenre::Texte8, L"onze")})) << e.sErreur();
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    std::thread([&] {
        while (pA->bSuivant()) tabLus.push_back(pA->Valeur(0).nEntier);
    }).join();
    EXPECT_EQ(tabLus, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The neighbour's walk, on the first thread, stays in its snapshot.
    int n = 1;
    while (pVoisin->bSuivant()) ++n;
    EXPECT_EQ(n, 10);
}

TEST(EnvironnementDB, ALockFileOfTheFormerReaderCountStillOpens) {
    CDossierDB d;
    std::string sErr;
    ASSERT_TRUE(pBaseT(d.s(), 3, &sErr)) << sErr;
    fs::remove(d.s() + "/lock.mdb");
    // A process of before holds the environment open with LMDB's default
    // count: the lock file keeps its size, and a newcomer its count.
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        MDB_env* pEnv = nullptr;
        char c = mdb_env_create(&pEnv) == 0 && mdb_env_set_maxdbs(pEnv, 64) == 0 &&
                         mdb_env_open(pEnv, d.s().c_str(), MDB_NOTLS, 0644) == 0
                     ? 'o'
                     : 'n';
        ::write(tube[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(tube[1]);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    ::close(tube[0]);
    ASSERT_EQ(c, 'o');
    {
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        unsigned n = 0;
        mdb_env_get_maxreaders(p->pEnv(), &n);
        EXPECT_EQ(n, 126u);
        EXPECT_EQ(nLitTout(p), 3);
    }
    ASSERT_TRUE(bTue(pid));
    // The first to open it alone sizes it for the new count.
    auto p = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(p) << sErr;
    unsigned n = 0;
    mdb_env_get_maxreaders(p->pEnv(), &n);
    EXPECT_EQ(n, 1024u);
    EXPECT_EQ(nLitTout(p), 3);
}

// The sizes a data file of nTaille bytes in pages of nPage is cut to.
struct SCoupe {
    const char* pszNom;
    size_t (*pfnTaille)(size_t nTaille, size_t nPage);
};
const SCoupe kaCoupes[] = {
    {"empty", [](size_t, size_t) { return size_t{0}; }},
    {"one page", [](size_t, size_t nPage) { return nPage; }},
    {"half", [](size_t nTaille, size_t) { return nTaille / 2; }},
    {"its last page gone", [](size_t nTaille, size_t nPage) { return nTaille - nPage; }},
};

TEST(EnvironnementDB, ADataFileCutShortIsRefusedNamingIt) {
    CDossierDB d;
    std::string sErr;
    const std::string sSource = d.s() + "/source";
    size_t nPage = 0;
    {
        auto p = pBaseT(sSource, 2000, &sErr);
        ASSERT_TRUE(p) << sErr;
        nPage = nTaillePage(p);
    }
    const size_t nTaille = fs::file_size(sSource + "/data.mdb");
    ASSERT_GT(nTaille, 20 * nPage);
    // The whole copy opens and reads.
    CopieDonnees(sSource, d.s() + "/entiere");
    {
        auto p = CBase::Ouvre(d.s() + "/entiere", &sErr);
        ASSERT_TRUE(p) << sErr;
        EXPECT_EQ(nLitTout(p), 2000);
    }
    for (const SCoupe& c : kaCoupes) {
        SCOPED_TRACE(c.pszNom);
        const std::string sCible = d.s() + "/coupe" + std::to_string(&c - kaCoupes);
        CopieDonnees(sSource, sCible);
        const size_t nCoupe = c.pfnTaille(nTaille, nPage);
        fs::resize_file(sCible + "/data.mdb", nCoupe);
        sErr.clear();
        EXPECT_FALSE(CBase::Ouvre(sCible, &sErr));
        EXPECT_NE(sErr.find(fs::canonical(sCible).string() + "/data.mdb"), std::string::npos) << sErr;
        EXPECT_NE(sErr.find("damaged database"), std::string::npos) << sErr;
        // Refused without a write: the file is as it was cut.
        EXPECT_EQ(fs::file_size(sCible + "/data.mdb"), nCoupe);
    }
}

TEST(EnvironnementDB, ADataFileCutShortFailsThroughTheContextAsTheFileItself) {
    CDossierDB d;
    const std::string sChemin = d.s() + "/client.fic";
    {
        CContexteDB c(nullptr);
        ASSERT_TRUE(c.bDeclareFichierDonnees(L"CLIENT", sChemin, TableClientDB(false)));
        ASSERT_TRUE(c.vbHCreation(L"CLIENT", L"", 0));
        for (int i = 0; i < 600; ++i) {
            (*c.ptabBuffer(L"CLIENT"))[0] = SValeur::Texte(EGenre::Texte8, std::wstring(40, L'a' + i % 26));
            ASSERT_TRUE(c.vbHAjoute(L"CLIENT", 0x400)) << c.sDerniereErreur();
        }
    }
    const std::string sDonnees = d.s() + "/.kvdb/data.mdb";
    ASSERT_TRUE(fs::exists(sDonnees));
    fs::resize_file(sDonnees, fs::file_size(sDonnees) / 2);
    CContexteDB c(nullptr);
    ASSERT_TRUE(c.bDeclareFichierDonnees(L"CLIENT", sChemin, TableClientDB(false)));
    EXPECT_FALSE(c.vbHOuvre(L"CLIENT", L"", 0));
    EXPECT_EQ(c.vnGetLastErrorCode(), CContexteDB::nERREUR_FICHIER);
    EXPECT_NE(c.sDerniereErreur().find(".kvdb/data.mdb"), std::string::npos) << c.sDerniereErreur();
    // Declared by its path, the same.
    EXPECT_FALSE(c.vbHDeclareFichier(L"AUTRE", std::wstring(sChemin.begin(), sChemin.end()).c_str(), L""));
    EXPECT_EQ(c.vnGetLastErrorCode(), CContexteDB::nERREUR_FICHIER);
}

TEST(EnvironnementDB, FlippedBytesGiveAnErrorOrAnOpenNeverACrash) {
    CDossierDB d;
    std::string sErr;
    const std::string sSource = d.s() + "/source";
    size_t nPage = 0;
    {
        auto p = pBaseT(sSource, 300, &sErr);
        ASSERT_TRUE(p) << sErr;
        nPage = nTaillePage(p);
    }
    const size_t nTaille = fs::file_size(sSource + "/data.mdb");
    // Both meta pages (their page numbers, root and last page fields), the
    // first pages' headers, the middle and the end of the file.
    const std::vector<size_t> tabPositions = {
        16,          20,          40,          48,          80,          88,
        nPage + 40,  nPage + 88,  2 * nPage,   2 * nPage + 10, 2 * nPage + 14,
        3 * nPage + 100,          nTaille / 2, nTaille / 2 + 12, nTaille - nPage + 12, nTaille - 1,
    };
    for (size_t nPosition : tabPositions) {
        SCOPED_TRACE("byte " + std::to_string(nPosition));
        ASSERT_LT(nPosition, nTaille);
        const std::string sCible = d.s() + "/b" + std::to_string(nPosition);
        CopieDonnees(sSource, sCible);
        {
            std::fstream f(sCible + "/data.mdb", std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(static_cast<std::streamoff>(nPosition));
            char c = 0;
            f.get(c);
            f.seekp(static_cast<std::streamoff>(nPosition));
            f.put(static_cast<char>(c ^ 0xFF));
        }
        // Opened in a child (the catalogue, the schema and every table's
        // sub-databases read): whatever it answers, it ends by itself. A walk
        // of the records is not asked: LMDB trusts a page's header, and a
        // flipped key count in a leaf's header faults in mdb_cursor_get.
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::string s;
            auto p = CBase::Ouvre(sCible, &s);
            ::_exit(p ? 0 : 3);
        }
        // 0 opened, 3 refused; a fault ends it by a signal, or with the
        // sanitizer's status when it catches the fault.
        int nStatut = 0;
        ASSERT_EQ(::waitpid(pid, &nStatut, 0), pid);
        ASSERT_TRUE(WIFEXITED(nStatut)) << "killed by signal " << WTERMSIG(nStatut);
        EXPECT_TRUE(WEXITSTATUS(nStatut) == 0 || WEXITSTATUS(nStatut) == 3) << "status " << WEXITSTATUS(nStatut);
    }
}

}  // namespace
