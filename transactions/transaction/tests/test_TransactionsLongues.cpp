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
#include <utility>
#include <vector>

#include "host/db/ContexteDB.h"
#include "host/db/FichierDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/tests/partage/MoteurDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"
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
        // The engine's errors reach the module's whole, as in the product:
        // a failure tells its cause.
        kvdb::CContexteDB::SetFabriqueErreur(&kvhosttest::gstFabriqueErreurModule);
        auto pc = Contexte();
        ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
    }
    void TearDown() override {
        fs::remove_all(m_sDossier);
        for (int n : {74, 75, 79}) kvhost::SupprimeService(kvhost::EFormeService::Interface, n, 7);
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, 141, 14);
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        kvdb::CContexteDB::SetFabriqueErreur(nullptr);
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
            if (!b) return std::string(pszEtape) + " at turn " + std::to_string(i + 1) + ": " + sErreur(pc);
        }
        return {};
    }
    // The transaction's and the engine's last errors, in ASCII.
    static std::string sErreur(kvdb::CContexteDB* pc) {
        auto* pt = pc->piGetTransaction();
        std::string sTrs;
        if (pt)
            for (const wchar_t* psz :
                 {pt->pclGetLastError()->pszGetUserMessage(), pt->pclGetLastError()->pszGetDebugMessage()})
                if (psz)
                    for (const wchar_t* q = psz; *q; ++q) sTrs += *q < 128 ? static_cast<char>(*q) : '?';
        return std::to_string(pt ? pt->pclGetLastError()->nGetUserErrorCode() : 0) + " " + sTrs + " / engine " +
               std::to_string(pc->vnGetLastErrorCode()) + " " + pc->sDerniereErreur();
    }
    // A child process running fn (success and a text, sent back through a
    // pipe).
    struct SEnfant {
        pid_t pid = -1;
        int fd = -1;
    };
    template <typename F>
    static SEnfant Lance(F fn) {
        int tube[2];
        if (::pipe(tube) != 0) return {};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tube[0]);
            auto [bReussi, s] = fn();
            (void)!::write(tube[1], s.data(), s.size());
            ::_exit(bReussi ? 0 : 1);
        }
        ::close(tube[1]);
        return {pid, tube[0]};
    }
    static std::pair<bool, std::string> Attend(SEnfant& e) {
        if (e.pid < 0) return {false, "cannot start a process"};
        std::string s;
        char sz[256];
        for (ssize_t n; (n = ::read(e.fd, sz, sizeof sz)) > 0;) s.append(sz, static_cast<size_t>(n));
        ::close(e.fd);
        int nStatut = 0;
        if (::waitpid(e.pid, &nStatut, 0) != e.pid) return {false, "lost process"};
        const bool b = WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0;
        return {b, b || !s.empty() ? s : "process ended with status " + std::to_string(nStatut)};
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

// Six processes at once on the same data file, log and value files (each
// made and deleted again by all of them, at every begin and end): every
// transaction of each ends.
TEST_F(TransactionsLonguesTest, AThousandEachInSixProcessesAtOnce) {
    constexpr int nProcessus = 6, nTours = 1000;
    std::vector<SEnfant> enfants;
    for (int p = 0; p < nProcessus; ++p)
        enfants.push_back(Lance([&] {
            auto pc = Contexte();
            std::string s = sTransactions(pc.get(), nTours, p);
            return std::pair{s.empty(), s};
        }));
    for (SEnfant& e : enfants) {
        auto [bReussi, s] = Attend(e);
        EXPECT_TRUE(bReussi) << s;
    }
    EXPECT_EQ(nEnregistrements(), int64_t{nProcessus} * nTours);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
    // The re-creations take no room of their own (the log and value files
    // take their emptied sub-databases back): what grows is the pages that
    // the six processes' read snapshots keep from being used again at once,
    // some tens of megabytes whatever the number of transactions (three
    // times as many add a sixth), where each re-creation took fresh room.
    EXPECT_LT(nTailleBase(), uintmax_t{48} << 20);
}

// Six processes adding one to the same three counters, each add of the
// three in a transaction of its own (the records read with their lock; a
// lock held elsewhere cancels the transaction, which is tried again), a new
// process every ten transactions: the counters end equal to the
// transactions that ended, every record keeps its own name, and nothing is
// left of the transactions.
TEST_F(TransactionsLonguesTest, CountersOfSixProcessesAtOnceLoseNothing) {
    constexpr int nEnMemeTemps = 6, nVagues = 14, nParProcessus = 10;
    {
        auto pc = Contexte();
        for (int n = 1; n <= 3; ++n) {
            auto& tab = *pc->ptabBuffer(L"CLIENT");
            tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Compteur" + std::to_wstring(n));
            tab[1] = kvdb::SValeur::Entier(0);
            ASSERT_TRUE(pc->vbHAjoute(L"CLIENT", 0));
        }
    }
    auto ajouts = [&] {
        auto pc = Contexte();
        pc->vbHSetParametre(22, 3);  // a lock held elsewhere is tried three times
        int nFinies = 0;
        for (int i = 0; i < nParProcessus; ++i) {
            for (int nEssai = 0;; ++nEssai) {
                if (nEssai > 200) return std::pair{false, std::string("no end in 200 tries")};
                if (!pc->bHTransactionDebut(m_wJournal.c_str(), L"CLIENT", 0))
                    return std::pair{false, "begin: " + sErreur(pc.get())};
                bool bConflit = false, b = true;
                for (int n = 1; b && n <= 3; ++n) {
                    b = pc->vbHLit(L"CLIENT", n, 0x10);
                    if (b) {
                        auto& tab = *pc->ptabBuffer(L"CLIENT");
                        tab[1] = kvdb::SValeur::Entier(tab[1].nEntier + 1);
                        b = pc->vbHModifie(L"CLIENT", n, 0x400);
                    }
                    if (!b) bConflit = pc->vnGetLastErrorCode() == kvdb::CContexteDB::nERREUR_BLOCAGE;
                }
                if (b) {
                    if (!pc->bHTransactionFin(0)) return std::pair{false, "end: " + sErreur(pc.get())};
                    ++nFinies;
                    break;
                }
                if (!bConflit) return std::pair{false, "write: " + sErreur(pc.get())};
                if (!pc->bHTransactionAnnule(0)) return std::pair{false, "cancel: " + sErreur(pc.get())};
            }
        }
        return std::pair{true, std::to_string(nFinies)};
    };
    int64_t nFinies = 0;
    for (int v = 0; v < nVagues; ++v) {
        std::vector<SEnfant> enfants;
        for (int p = 0; p < nEnMemeTemps; ++p) enfants.push_back(Lance(ajouts));
        for (SEnfant& e : enfants) {
            auto [bReussi, s] = Attend(e);
            ASSERT_TRUE(bReussi) << s;
            nFinies += std::stoll(s);
        }
    }
    EXPECT_EQ(nFinies, int64_t{nEnMemeTemps} * nVagues * nParProcessus);
    auto pc = Contexte();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(pc->vbHLit(L"CLIENT", n, 0));
        const auto& tab = *pc->ptabBuffer(L"CLIENT");
        EXPECT_EQ(tab[0].sTexte, L"Compteur" + std::to_wstring(n));
        EXPECT_EQ(tab[1].nEntier, nFinies) << "record " << n;
    }
    EXPECT_EQ(nEnregistrements(), 3);
    EXPECT_EQ(Restes(), std::vector<std::string>{});
}

}  // namespace
