// The engine context's data-file operations called by slot, as the
// transactions module calls them: two processes on one data file, record
// locks kept by the writer until it dies, and the kill switch.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "host/db/ContexteDB.h"

using namespace kvdb;
namespace fs = std::filesystem;

namespace {

template <typename R, typename... A>
R Slot(void* pObjet, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pObjet);
    return reinterpret_cast<R (*)(void*, A...)>(vt[nSlot])(pObjet, a...);
}

STable TableClientContexte() {
    STable t;
    SRubrique r;
    r.sNom = L"Nom";
    r.nType = 2;
    r.nTaille = 50;
    t.tabRubriques.push_back(r);
    return t;
}

class ContexteFichiersTest : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/kvdbxXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        m_sChemin = m_sDossier + "/client.fic";
    }
    void TearDown() override { fs::remove_all(m_sDossier); }

    // A context with CLIENT declared at the path.
    std::unique_ptr<CContexteDB> Contexte() {
        auto p = std::make_unique<CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(L"CLIENT", m_sChemin, TableClientContexte());
        return p;
    }
    bool bAjoute(CContexteDB* pc, const wchar_t* pszNom, uint64_t nOptions) {
        (*pc->ptabBuffer(L"CLIENT"))[0] = SValeur::Texte(EGenre::Texte8, pszNom);
        return Slot<bool>(static_cast<INQContext*>(pc), 16, L"CLIENT", nOptions);
    }
    std::string m_sDossier, m_sChemin;
};

TEST_F(ContexteFichiersTest, OpenCreateAndRecordsThroughTheSlots) {
    auto pc = Contexte();
    INQContext* pi = pc.get();
    EXPECT_FALSE((Slot<bool>(pi, 101, L"CLIENT", L"", 3)));  // no file yet
    EXPECT_EQ(Slot<int>(pi, 46), CContexteDB::nERREUR_INTROUVABLE);
    ASSERT_TRUE((Slot<bool>(pi, 32, L"CLIENT", L"")));  // created when missing
    ASSERT_TRUE(bAjoute(pc.get(), L"A", 0x400));
    ASSERT_TRUE(bAjoute(pc.get(), L"B", 0x400));
    int64_t n = 0;
    ASSERT_TRUE((Slot<bool>(pi, 99, &n, L"CLIENT")));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE((Slot<bool>(pi, 98, &n, L"CLIENT", 1)));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE((Slot<bool>(pi, 89, L"CLIENT", int64_t{1}, uint64_t{128})));
    EXPECT_EQ((*pc->ptabBuffer(L"CLIENT"))[0].sTexte, L"A");
    ASSERT_TRUE((Slot<bool>(pi, 128, L"CLIENT", int64_t{1})));
    int nEtat = 0;
    ASSERT_TRUE((Slot<bool>(pi, 53, &nEtat, L"CLIENT", int64_t{1})));
    EXPECT_EQ(nEtat, 4);
    // Restored in place by a modify of its number.
    ASSERT_TRUE((Slot<bool>(pi, 97, L"CLIENT", int64_t{1}, uint64_t{0x10000400})));
    ASSERT_TRUE((Slot<bool>(pi, 53, &nEtat, L"CLIENT", int64_t{1})));
    EXPECT_EQ(nEtat, 1);
    // Created again (596): empty.
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    ASSERT_TRUE((Slot<bool>(pi, 98, &n, L"CLIENT", 1)));
    EXPECT_EQ(n, 0);
    ASSERT_TRUE((Slot<bool>(pi, 57, L"CLIENT")));
    // The setting of lock attempts.
    int64_t nEssais = 0;
    ASSERT_TRUE((Slot<bool>(pi, 317, &nEssais, 22)));
    EXPECT_EQ(nEssais, 1);
    ASSERT_TRUE((Slot<bool>(pi, 318, 22, int64_t{3})));
    ASSERT_TRUE((Slot<bool>(pi, 317, &nEssais, 22)));
    EXPECT_EQ(nEssais, 3);
}

TEST_F(ContexteFichiersTest, RecordsWrittenWith0x90StayLockedUntilTheWriterDies) {
    auto pc = Contexte();
    INQContext* pi = pc.get();
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto pcEnfant = Contexte();
        uint64_t n = 0;
        if (!Slot<bool>(static_cast<INQContext*>(pcEnfant.get()), 101, L"CLIENT", L"", 3) ||
            !bAjoute(pcEnfant.get(), L"Enfant", 0x90))
            ::_exit(1);
        n = 1;
        (void)!::write(tube[1], &n, sizeof n);
        ::pause();
        ::_exit(0);
    }
    uint64_t n = 0;
    ASSERT_EQ(::read(tube[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
    ::close(tube[0]);
    ::close(tube[1]);
    // Added by the other process: read here.
    ASSERT_TRUE((Slot<bool>(pi, 89, L"CLIENT", int64_t{1}, uint64_t{128})));
    EXPECT_EQ((*pc->ptabBuffer(L"CLIENT"))[0].sTexte, L"Enfant");
    // Locked by the writer: the conflict is told by 47.
    EXPECT_FALSE((Slot<bool>(pi, 24, L"CLIENT", int64_t{1}, 16)));
    int bBlocage = 0;
    ASSERT_TRUE((Slot<bool>(pi, 47, &bBlocage)));
    EXPECT_EQ(bBlocage, 1);
    EXPECT_FALSE((Slot<bool>(pi, 97, L"CLIENT", int64_t{1}, uint64_t{0x90})));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE((Slot<bool>(pi, 24, L"CLIENT", int64_t{1}, 16)));
    ASSERT_TRUE((Slot<bool>(pi, 47, &bBlocage)));
    EXPECT_EQ(bBlocage, 0);
    ASSERT_TRUE((Slot<bool>(pi, 38, L"CLIENT", int64_t{1})));
}

TEST_F(ContexteFichiersTest, TheKillSwitchFiresAtTheNamedCall) {
    auto pc = Contexte();
    ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 596, L"CLIENT", L"", 0u)));
    pc.reset();
    struct {
        const char* pszArret;
        int64_t nAttendu;  // records in the file after the kill
    } cas[] = {{"16:CLI*:2:avant", 1}, {"16:client:2:apres", 2}, {"16:AUTRE:1:avant", 3}};
    int64_t nAvant = 0;
    for (const auto& c : cas) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("KVDB_ARRET", c.pszArret, 1);
            auto pcEnfant = Contexte();
            for (int i = 0; i < 3; ++i)
                if (!bAjoute(pcEnfant.get(), L"X", 0x400)) ::_exit(1);
            ::_exit(0);
        }
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        const bool bTue = WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGKILL;
        EXPECT_EQ(bTue, c.nAttendu < 3) << c.pszArret;
        auto pcLu = Contexte();
        int64_t n = 0;
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pcLu.get()), 98, &n, L"CLIENT", 1)));
        EXPECT_EQ(n - nAvant, c.nAttendu) << c.pszArret;
        nAvant = n;
    }
}

}  // namespace
