// Long runs of transactions on one data file, as a program ends them for as
// long as it runs: each end deletes the emptied log and value files, the
// next begin makes them again, and the engine stand-in's database must take
// neither handles nor room for each re-creation. Slow (CTest label "lent").
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/db/ContexteDB.h"
#include "host/db/FichierDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/tests/partage/MoteurDB.h"
#include "transactions/transaction/FichierBase.h"
#include "transactions/transaction/Transaction.h"

namespace fs = std::filesystem;

namespace {

class TransactionsLonguesTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        kvhosttest::InstalleServicesMoteurDB();
        kvhost::AjouteService(kvhost::EFormeService::Proxy, 141, 14, L"", 1,
                              [] { return static_cast<void*>(new CTransaction()); });
        char sz[] = "/tmp/kvtrslXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        m_wJournal = std::wstring(m_sDossier.begin(), m_sDossier.end()) + L"/journal";
        m_sClient = m_sDossier + "/client.fic";
        CFichierBase::s_nAttenteLockMs = 5;
        auto pc = Contexte();
        ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
    }
    void TearDown() override {
        fs::remove_all(m_sDossier);
        for (int n : {74, 75, 79}) kvhost::SupprimeService(kvhost::EFormeService::Interface, n, 7);
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, 141, 14);
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        CFichierBase::s_nAttenteLockMs = 50;
        CFixtureServicesHote::TearDown();
    }
    std::unique_ptr<kvdb::CContexteDB> Contexte() {
        auto p = std::make_unique<kvdb::CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(L"CLIENT", m_sClient, kvhosttest::TableNomAge());
        p->SetLibShop(kvhost::Boutique());
        return p;
    }
    // nTours transactions of one add each on the context; the first failure
    // as "call at turn n: error" (empty when all succeed).
    std::string sTransactions(kvdb::CContexteDB* pc, int nTours, int64_t nAge) {
        for (int i = 0; i < nTours; ++i) {
            const char* pszEtape = "begin";
            bool b = pc->bHTransactionDebut(m_wJournal.c_str(), L"CLIENT", 0);
            if (b) {
                pszEtape = "add";
                auto& tab = *pc->ptabBuffer(L"CLIENT");
                tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Client" + std::to_wstring(i));
                tab[1] = kvdb::SValeur::Entier(nAge);
                b = pc->vbHAjoute(L"CLIENT", 0x400);
            }
            if (b) {
                pszEtape = "end";
                b = pc->bHTransactionFin(0);
            }
            if (!b) {
                auto* pt = pc->piGetTransaction();
                std::string sTrs;
                if (pt)
                    for (const wchar_t* psz :
                         {pt->pclGetLastError()->pszGetUserMessage(), pt->pclGetLastError()->pszGetDebugMessage()})
                        if (psz)
                            for (const wchar_t* q = psz; *q; ++q) sTrs += *q < 128 ? static_cast<char>(*q) : '?';
                return std::string(pszEtape) + " at turn " + std::to_string(i + 1) + ": " +
                       std::to_string(pt ? pt->pclGetLastError()->nGetUserErrorCode() : 0) + " " + sTrs + " / engine " +
                       std::to_string(pc->vnGetLastErrorCode()) + " " + pc->sDerniereErreur();
            }
        }
        return {};
    }
    // Bytes of the database folder (the data file's environment).
    uintmax_t nTailleBase() const {
        uintmax_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(m_sDossier + "/.kvdb"))
            if (e.is_regular_file()) n += e.file_size();
        return n;
    }
    int64_t nEnregistrements() {
        auto pc = Contexte();
        int64_t n = -1;
        EXPECT_TRUE(pc->vbHNbEnr(&n, L"CLIENT", 1));
        return n;
    }
    // The files a finished transaction must not leave beside the data file.
    std::vector<std::string> Restes() const {
        std::vector<std::string> tab;
        for (const auto& e : fs::directory_iterator(m_sDossier)) {
            const std::string s = e.path().filename().string();
            if (s != "client.fic" && s != ".kvdb") tab.push_back(s);
        }
        return tab;
    }
    std::string m_sDossier, m_sClient;
    std::wstring m_wJournal;
};

// Each end deletes the log and value files, each begin makes them again:
// ten thousand of them in one process, and the database stays small.
TEST_F(TransactionsLonguesTest, TenThousandTransactionsInOneProcess) {
    constexpr int nTours = 10000;
    {
        auto pc = Contexte();
        ASSERT_EQ(sTransactions(pc.get(), nTours, 7), "");
    }
    EXPECT_EQ(nEnregistrements(), nTours);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
    // The records themselves take well under a megabyte.
    EXPECT_LT(nTailleBase(), uintmax_t{4} << 20);
}

// Six processes at once on the same data file, log and value files: every
// transaction of each ends. Disabled: a process's next creation of the log
// or value file is refused once another process made one since it opened
// the database ("the schema was changed by another process"; the begin
// fails with 140007, TRS138, often at the first turn), until the stand-in's
// processes follow each other's schema changes.
TEST_F(TransactionsLonguesTest, DISABLED_AThousandEachInSixProcessesAtOnce) {
    constexpr int nProcessus = 6, nTours = 1000;
    std::vector<pid_t> enfants;
    std::vector<int> tubes;
    for (int p = 0; p < nProcessus; ++p) {
        int tube[2];
        ASSERT_EQ(::pipe(tube), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(tube[0]);
            std::string s;
            {
                auto pc = Contexte();
                s = sTransactions(pc.get(), nTours, p);
            }
            (void)!::write(tube[1], s.data(), s.size());
            ::_exit(s.empty() ? 0 : 1);
        }
        ::close(tube[1]);
        enfants.push_back(pid);
        tubes.push_back(tube[0]);
    }
    for (int p = 0; p < nProcessus; ++p) {
        std::string s;
        char sz[256];
        for (ssize_t n; (n = ::read(tubes[p], sz, sizeof sz)) > 0;) s.append(sz, static_cast<size_t>(n));
        ::close(tubes[p]);
        int nStatut = 0;
        ASSERT_EQ(::waitpid(enfants[p], &nStatut, 0), enfants[p]);
        EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0) << "process " << p << ": " << s;
    }
    EXPECT_EQ(nEnregistrements(), int64_t{nProcessus} * nTours);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

}  // namespace
