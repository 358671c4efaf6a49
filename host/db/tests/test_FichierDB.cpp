// Data files reached by their physical path: the file that is their
// existence, record states, and several processes on one data file (adds
// seen by the others, locks that die with their holder, writes that survive
// a SIGKILL).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/db/FichierDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
namespace fs = std::filesystem;

namespace {

std::vector<SValeur> Client(const wchar_t* psz, int64_t nAge) {
    return {SValeur::Texte(EGenre::Texte8, psz), SValeur::Entier(nAge)};
}

class FichierDBTest : public CDossierClientTest {};

TEST_F(FichierDBTest, TheFileAtThePathIsTheDataFilesExistence) {
    std::string sErr;
    EXPECT_FALSE(CFichierDB::Ouvre(m_sChemin, &sErr));
    EXPECT_FALSE(CFichierDB::bExiste(m_sChemin));
    auto p = CFichierDB::Cree(m_sChemin, TableClientDB(true), &sErr);
    ASSERT_TRUE(p) << sErr;
    // A product file of the data-file kind: "ZTA" and 0, the header's size
    // 20, the kind 0x70001, little-endian.
    {
        std::ifstream in(m_sChemin, std::ios::binary);
        unsigned char aby[12] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(aby), sizeof aby));
        const unsigned char abyAttendu[12] = {'Z', 'T', 'A', 0, 20, 0, 0, 0, 1, 0, 7, 0};
        EXPECT_EQ(std::memcmp(aby, abyAttendu, 12), 0);
    }
    uint64_t n = 0;
    ASSERT_TRUE(p->bAjoute(Client(L"Dupont", 40), &n, false)) << p->sErreur();
    EXPECT_EQ(n, 1u);
    p.reset();
    // Created again: whatever was left is replaced.
    p = CFichierDB::Cree(m_sChemin, TableClientDB(true), &sErr);
    ASSERT_TRUE(p) << sErr;
    EXPECT_EQ(p->nNbEnr(), 0);
    p.reset();
    // Deleted: nothing left to open.
    fs::remove(m_sChemin);
    EXPECT_FALSE(CFichierDB::Ouvre(m_sChemin, &sErr));
    EXPECT_NE(sErr.find("not found"), std::string::npos);
}

TEST_F(FichierDBTest, RecordStatesAndNumbersGivenOnce) {
    std::string sErr;
    auto p = CFichierDB::Cree(m_sChemin, TableClientDB(true), &sErr);
    ASSERT_TRUE(p) << sErr;
    uint64_t n1 = 0, n2 = 0, nReserve = 0, n3 = 0;
    ASSERT_TRUE(p->bAjoute(Client(L"A", 1), &n1, false));
    ASSERT_TRUE(p->bAjoute(Client(L"B", 2), &n2, false));
    ASSERT_TRUE(p->bReserveNumero(&nReserve));
    ASSERT_TRUE(p->bAjoute(Client(L"C", 3), &n3, false));
    EXPECT_EQ(nReserve, 3u);
    EXPECT_EQ(n3, 4u);  // the reserved number is never given to another add
    EXPECT_EQ(p->nEtat(nReserve), 0);
    ASSERT_TRUE(p->bAjouteA(nReserve, Client(L"R", 9), false)) << p->sErreur();
    EXPECT_FALSE(p->bAjouteA(nReserve, Client(L"R", 9), false));  // taken
    EXPECT_FALSE(p->bAjouteA(99, Client(L"X", 9), false));        // never given out

    ASSERT_TRUE(p->bSupprime(n1));
    ASSERT_TRUE(p->bSupprime(n2, CFichierDB::ETAT_RAYE));
    struct {
        uint64_t n;
        int nEtat;
    } cas[] = {{n1, 4}, {n2, 32}, {nReserve, 1}, {n3, 1}, {5, 0}};
    for (const auto& c : cas) EXPECT_EQ(p->nEtat(c.n), c.nEtat) << c.n;
    EXPECT_EQ(p->nNbEnr(), 2);
    std::vector<SValeur> tab;
    EXPECT_FALSE(p->bLit(n1, &tab));
    // A deleted or crossed-out record is restored in place by a modify.
    ASSERT_TRUE(p->bModifie(n1, Client(L"A2", 10), false)) << p->sErreur();
    ASSERT_TRUE(p->bModifie(n2, Client(L"B2", 20), false)) << p->sErreur();
    EXPECT_EQ(p->nEtat(n1), 1);
    EXPECT_EQ(p->nEtat(n2), 1);
    ASSERT_TRUE(p->bLit(n2, &tab));
    EXPECT_EQ(tab, Client(L"B2", 20));
    EXPECT_EQ(p->nNbEnr(), 4);
}

// A pipe to hear from a child: it writes one number when it got there.
struct CTube {
    int fd[2] = {-1, -1};
    CTube() { EXPECT_EQ(::pipe(fd), 0); }
    ~CTube() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void Ecrit(uint64_t n) { (void)!::write(fd[1], &n, sizeof n); }
    uint64_t Lit() {
        uint64_t n = 0;
        return ::read(fd[0], &n, sizeof n) == sizeof n ? n : 0;
    }
};

TEST_F(FichierDBTest, AnotherProcessSeesTheAddsAndItsLocksDieWithIt) {
    std::string sErr;
    auto p = CFichierDB::Cree(m_sChemin, TableClientDB(true), &sErr);
    ASSERT_TRUE(p) << sErr;
    CTube tube;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child opens the data file itself, adds a record that it keeps
        // locked, tells the parent, and is killed with the lock held.
        std::string s;
        auto pf = CFichierDB::Ouvre(m_sChemin, &s);
        uint64_t n = 0;
        if (!pf || !pf->bAjoute(Client(L"Enfant", 7), &n, true)) ::_exit(1);
        tube.Ecrit(n);
        ::pause();
        ::_exit(0);
    }
    const uint64_t n = tube.Lit();
    ASSERT_EQ(n, 1u);
    std::vector<SValeur> tab;
    ASSERT_TRUE(p->bLit(n, &tab)) << p->sErreur();
    EXPECT_EQ(tab, Client(L"Enfant", 7));
    // Locked by the child: no lock, no modify, and the conflict is told.
    EXPECT_FALSE(p->bBloque(n));
    EXPECT_TRUE(p->bConflit());
    EXPECT_FALSE(p->bModifie(n, Client(L"Parent", 8), false));
    EXPECT_TRUE(p->bConflit());
    ::kill(pid, SIGKILL);
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    EXPECT_TRUE(WIFSIGNALED(nStatut));
    // The lock died with the child; what it wrote stays.
    EXPECT_TRUE(p->bBloque(n)) << p->sErreur();
    ASSERT_TRUE(p->bModifie(n, Client(L"Parent", 8), false)) << p->sErreur();
    ASSERT_TRUE(p->bLit(n, &tab));
    EXPECT_EQ(tab, Client(L"Parent", 8));
    EXPECT_TRUE(p->bDebloque(n));
}

}  // namespace
