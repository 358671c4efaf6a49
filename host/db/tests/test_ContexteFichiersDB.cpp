// The engine context's data-file operations called by slot, as the
// transactions module calls them: two processes on one data file, record
// locks kept by the writer until it dies, and the kill switch.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "base/abi/INQValeurRubrique.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
namespace fs = std::filesystem;

namespace {

template <typename R, typename... A>
R Slot(void* pObjet, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pObjet);
    return reinterpret_cast<R (*)(void*, A...)>(vt[nSlot])(pObjet, a...);
}

class ContexteFichiersTest : public CDossierClientTest {
protected:

    // A context with CLIENT declared at the path.
    std::unique_ptr<CContexteDB> Contexte() {
        auto p = std::make_unique<CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(L"CLIENT", m_sChemin, TableClientDB(false));
        return p;
    }
    bool bAjoute(CContexteDB* pc, const wchar_t* pszNom, uint64_t nOptions) {
        (*pc->ptabBuffer(L"CLIENT"))[0] = SValeur::Texte(EGenre::Texte8, pszNom);
        return Slot<bool>(static_cast<INQContext*>(pc), 16, L"CLIENT", nOptions);
    }
    // Runs fn on a context of its own in a child process under the kill
    // switch; whether the child was killed (waited on its exit).
    bool bEnfantTue(const char* pszArret, const std::function<bool(CContexteDB*)>& fn) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("KVDB_ARRET", pszArret, 1);
            auto pcEnfant = Contexte();
            ::_exit(fn(pcEnfant.get()) ? 0 : 1);
        }
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        return pid > 0 && WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGKILL;
    }
    // The records of CLIENT, read by a context of its own.
    int64_t nEnreg() {
        auto pcLu = Contexte();
        int64_t n = -1;
        return Slot<bool>(static_cast<INQContext*>(pcLu.get()), 98, &n, L"CLIENT", 1) ? n : -1;
    }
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
        const bool bTue = bEnfantTue(c.pszArret, [&](CContexteDB* pcEnfant) {
            for (int i = 0; i < 3; ++i)
                if (!bAjoute(pcEnfant, L"X", 0x400)) return false;
            return true;
        });
        EXPECT_EQ(bTue, c.nAttendu < 3) << c.pszArret;
        EXPECT_EQ(nEnreg() - nAvant, c.nAttendu) << c.pszArret;
        nAvant = nEnreg();
    }
}

// Grouped writes (810, 811): a child killed at a write keeps, of the
// group, what its commits gave before the kill; the parent waits on the
// child's exit. One write before the group, three in it, one after.
TEST_F(ContexteFichiersTest, AGroupedWriteKilledLeavesTheWritesUpToItsLastCommit) {
    auto pc = Contexte();
    ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 596, L"CLIENT", L"", 0u)));
    pc.reset();
    struct {
        int nMode;
        const char* pszArret;
        int64_t nAttendu;  // records in the file after the kill
    } cas[] = {
        {0, "16:CLI*:3:avant", 1},  // whole: nothing of the group before its end
        {0, "16:CLI*:4:apres", 1},  // its last write done, the group not ended
        {0, "16:CLI*:5:avant", 4},  // after the end: the group's three
        {1, "16:CLI*:3:avant", 2},  // by operation: the first one ended
        {1, "16:CLI*:3:apres", 2},  // the second written, its operation not ended
        {1, "16:CLI*:5:avant", 4},
    };
    int64_t nAvant = 0;
    for (const auto& c : cas) {
        const bool bTue = bEnfantTue(c.pszArret, [&](CContexteDB* pcEnfant) {
            INQContext* pi = pcEnfant;
            if (!bAjoute(pcEnfant, L"Avant", 0x400) || !Slot<bool>(pi, 810, c.nMode)) return false;
            for (const wchar_t* psz : {L"Élodie", L"Zoé", L"Ægir"})
                if (!bAjoute(pcEnfant, psz, 0x400)) return false;
            return Slot<bool>(pi, 811) && bAjoute(pcEnfant, L"Après", 0x400);
        });
        EXPECT_TRUE(bTue) << c.nMode << " " << c.pszArret;
        EXPECT_EQ(nEnreg() - nAvant, c.nAttendu) << c.nMode << " " << c.pszArret;
        nAvant = nEnreg();
    }
}

// What another thread sees of a group: a whole group's writes at its end, a
// group by operation's as each ends; the writing thread reads them at once.
// A data file made inside a group commits the writes before it, and the
// group goes on.
TEST_F(ContexteFichiersTest, AGroupIsSeenByOthersAtItsCommits) {
    auto pc = Contexte();
    INQContext* pi = pc.get();
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    auto nAilleurs = [&] {
        int64_t n = -1;
        std::thread([&] {
            auto pcLu = Contexte();
            if (!Slot<bool>(static_cast<INQContext*>(pcLu.get()), 98, &n, L"CLIENT", 1)) n = -2;
        }).join();
        return n;
    };
    auto nIci = [&] {
        int64_t n = -1;
        return Slot<bool>(pi, 98, &n, L"CLIENT", 1) ? n : -2;
    };
    ASSERT_TRUE(Slot<bool>(pi, 810, 0));
    ASSERT_TRUE(bAjoute(pc.get(), L"Un", 0x400));
    ASSERT_TRUE(bAjoute(pc.get(), L"Deux", 0x400));
    EXPECT_EQ(nIci(), 2);
    EXPECT_EQ(nAilleurs(), 0);
    ASSERT_TRUE(Slot<bool>(pi, 811));
    EXPECT_EQ(nAilleurs(), 2);

    ASSERT_TRUE(Slot<bool>(pi, 810, 1));
    ASSERT_TRUE(bAjoute(pc.get(), L"Trois", 0x400));
    EXPECT_EQ(nAilleurs(), 3);
    // A whole group inside it: one operation, seen at its end.
    ASSERT_TRUE(Slot<bool>(pi, 810, 0));
    ASSERT_TRUE(bAjoute(pc.get(), L"Quatre", 0x400));
    ASSERT_TRUE(bAjoute(pc.get(), L"Cinq", 0x400));
    EXPECT_EQ(nAilleurs(), 3);
    ASSERT_TRUE(Slot<bool>(pi, 811));
    EXPECT_EQ(nAilleurs(), 5);
    // A write outside any operation (a record's replication date) is seen
    // at once too.
    auto nDateAilleurs = [&] {
        int32_t n = -1;
        std::thread([&] {
            auto pcLu = Contexte();
            INQContext* piLu = pcLu.get();
            if (!Slot<bool>(piLu, 101, L"CLIENT", L"", 3) || !Slot<bool>(piLu, 89, L"CLIENT", int64_t{5}, uint64_t{0}) ||
                !Slot<bool>(piLu, 745, &n, L"CLIENT"))
                n = -2;
        }).join();
        return n;
    };
    ASSERT_TRUE((Slot<bool>(pi, 89, L"CLIENT", int64_t{5}, uint64_t{0})));
    int32_t nGardee = 0;
    ASSERT_TRUE((Slot<bool>(pi, 746, &nGardee, L"CLIENT", int32_t{12345})));
    EXPECT_EQ(nDateAilleurs(), 12345);
    ASSERT_TRUE(Slot<bool>(pi, 811));

    ASSERT_TRUE(Slot<bool>(pi, 810, 0));
    ASSERT_TRUE(bAjoute(pc.get(), L"Six", 0x400));
    ASSERT_TRUE(pc->bDeclareFichierDonnees(L"AUTRE", m_sDossier + "/autre.fic", TableClientDB(false)));
    ASSERT_TRUE((Slot<bool>(pi, 596, L"AUTRE", L"", 0u)));
    EXPECT_EQ(nAilleurs(), 6);
    ASSERT_TRUE(bAjoute(pc.get(), L"Sept", 0x400));
    EXPECT_EQ(nIci(), 7);
    EXPECT_EQ(nAilleurs(), 6);
    ASSERT_TRUE(Slot<bool>(pi, 811));
    EXPECT_EQ(nAilleurs(), 7);
    // An end without a begin changes nothing.
    EXPECT_TRUE(Slot<bool>(pi, 811));

    // 820 commits a whole group under way, which goes on; with nothing
    // grouped it answers true.
    EXPECT_TRUE(Slot<bool>(pi, 820));
    ASSERT_TRUE(Slot<bool>(pi, 810, 0));
    ASSERT_TRUE(bAjoute(pc.get(), L"Huit", 0x400));
    EXPECT_EQ(nAilleurs(), 7);
    ASSERT_TRUE(Slot<bool>(pi, 820));
    EXPECT_EQ(nAilleurs(), 8);
    ASSERT_TRUE(bAjoute(pc.get(), L"Neuf", 0x400));
    EXPECT_EQ(nAilleurs(), 8);
    ASSERT_TRUE(Slot<bool>(pi, 811));
    EXPECT_EQ(nAilleurs(), 9);
}

// 821: the function given is called before each retry of a record locked
// elsewhere, once the group's writes before it are seen by others; null
// removes it.
TEST_F(ContexteFichiersTest, TheFunctionBeforeAWaitIsCalledAtEachRetryAfterTheCommit) {
    auto pc = Contexte();
    INQContext* pi = pc.get();
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    ASSERT_TRUE(bAjoute(pc.get(), L"Un", 0x400));
    auto pcTient = Contexte();
    ASSERT_TRUE(pcTient->vbHBloque(L"CLIENT", 1, 0));
    struct SAppels {
        std::function<int64_t()> fnEnreg;
        int n = 0;
        int64_t nVus = -1;
    } appels{[this] {
        // Read on another thread: this one's reads see its group.
        int64_t n = -1;
        std::thread([&] { n = nEnreg(); }).join();
        return n;
    }};
    auto fn = +[](void* p) {
        auto* pa = static_cast<SAppels*>(p);
        ++pa->n;
        pa->nVus = pa->fnEnreg();
    };
    ASSERT_TRUE((Slot<bool>(pi, 810, 1)));
    Slot<void>(pi, 821, fn, static_cast<void*>(&appels));
    ASSERT_TRUE((Slot<bool>(pi, 810, 0)));
    ASSERT_TRUE(bAjoute(pc.get(), L"Deux", 0x400));
    ASSERT_TRUE(pc->vbHSetParametre(22, 3));  // three tries: two pauses
    EXPECT_FALSE(pc->vbHModifie(L"CLIENT", 1, 0));
    EXPECT_EQ(appels.n, 2);
    EXPECT_EQ(appels.nVus, 2);
    Slot<void>(pi, 821, static_cast<void (*)(void*)>(nullptr), static_cast<void*>(nullptr));
    EXPECT_FALSE(pc->vbHModifie(L"CLIENT", 1, 0));
    EXPECT_EQ(appels.n, 2);
    ASSERT_TRUE(Slot<bool>(pi, 811));
    ASSERT_TRUE(Slot<bool>(pi, 811));
}

}  // namespace

namespace {

TEST_F(ContexteFichiersTest, KeyWalksAndItemValuesAsBytes) {
    STable t;
    for (const wchar_t* psz : {L"Cle", L"Nombre"}) {
        SRubrique r;
        r.sNom = psz;
        r.nType = 4;
        t.tabRubriques.push_back(r);
    }
    SCle c;
    c.sNom = L"Cle";
    c.tabRubriques = {0};
    c.tabDescendant = {false};
    t.tabCles.push_back(c);
    CContexteDB ctx(nullptr);
    ctx.bDeclareFichierDonnees(L"F", m_sChemin, t);
    INQContext* pi = &ctx;
    ASSERT_TRUE((Slot<bool>(pi, 596, L"F", L"", 0u)));
    auto ecrit = [&](const wchar_t* pszRubrique, int32_t n) {
        INQValeurRubrique* p = Slot<INQValeurRubrique*>(pi, 260, L"F", pszRubrique);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->vbSetBuffer(&n, 4, -1, 0));
        p->vRelease();
    };
    auto lit = [&](const wchar_t* pszRubrique) {
        INQValeurRubrique* p = Slot<INQValeurRubrique*>(pi, 260, L"F", pszRubrique);
        int64_t n = 0;
        uint32_t nTaille = sizeof n;
        EXPECT_TRUE(p->vbGetBuffer(&n, &nTaille, -1, 0));
        p->vRelease();
        return n;
    };
    // Records (Cle, Nombre): (2, 1) (1, 2) (2, 3) (3, 4) (2, 5).
    const int32_t aCles[] = {2, 1, 2, 3, 2};
    for (int i = 0; i < 5; ++i) {
        ecrit(L"Cle", aCles[i]);
        ecrit(L"Nombre", i + 1);
        ASSERT_TRUE((Slot<bool>(pi, 16, L"F", uint64_t{0x400})));
    }
    const int32_t nDeux = 2, nQuatre = 4;
    int bTrouve = 0;
    int64_t nNum = 0;
    ASSERT_TRUE((Slot<bool>(pi, 94, L"F", L"Cle", static_cast<const void*>(&nDeux), -1, uint64_t{128})));
    EXPECT_EQ(lit(L"Nombre"), 1);
    ASSERT_TRUE((Slot<bool>(pi, 95, L"F", L"Cle", uint64_t{128})));
    EXPECT_EQ(lit(L"Nombre"), 3);
    ASSERT_TRUE((Slot<bool>(pi, 93, L"F", L"Cle", static_cast<const void*>(&nDeux), -1, uint64_t{128})));
    EXPECT_EQ(lit(L"Nombre"), 5);
    ASSERT_TRUE((Slot<bool>(pi, 99, &nNum, L"F")));
    EXPECT_EQ(nNum, 5);
    ASSERT_TRUE((Slot<bool>(pi, 91, L"F", L"Cle", uint64_t{128})));
    EXPECT_EQ(lit(L"Nombre"), 3);
    // The last of the highest value, then past the end.
    const int32_t nTrois = 3;
    ASSERT_TRUE((Slot<bool>(pi, 93, L"F", L"Cle", static_cast<const void*>(&nTrois), -1, uint64_t{128})));
    EXPECT_EQ(lit(L"Nombre"), 4);
    ASSERT_TRUE((Slot<bool>(pi, 95, L"F", L"Cle", uint64_t{128})));
    ASSERT_TRUE((Slot<bool>(pi, 130, &bTrouve, L"F")));
    EXPECT_EQ(bTrouve, 0);
    // Nothing found is no error.
    ASSERT_TRUE((Slot<bool>(pi, 94, L"F", L"Cle", static_cast<const void*>(&nQuatre), -1, uint64_t{128})));
    ASSERT_TRUE((Slot<bool>(pi, 130, &bTrouve, L"F")));
    EXPECT_EQ(bTrouve, 0);
    EXPECT_EQ(Slot<int>(pi, 46), 0);
}


// An 8-bit item's bytes are code page 1252: bytes 0x80-0x9F are the letters
// and signs of that page (not the control characters of the same values),
// both ways, and a character the page cannot hold reads as '?'.
TEST_F(ContexteFichiersTest, EightBitItemBytesAreCodePage1252) {
    STable t;
    SRubrique r;
    r.sNom = L"Nom";
    r.nType = 2;
    r.nTaille = 255;
    t.tabRubriques.push_back(r);
    CContexteDB ctx(nullptr);
    ctx.bDeclareFichierDonnees(L"F", m_sChemin, t);
    INQContext* pi = &ctx;
    ASSERT_TRUE((Slot<bool>(pi, 596, L"F", L"", 0u)));
    INQValeurRubrique* p = Slot<INQValeurRubrique*>(pi, 260, L"F", L"Nom");
    ASSERT_NE(p, nullptr);
    const char szOctets[] = "\x9C\x80\x9F\x8A\x9E\xE9";
    EXPECT_TRUE(p->vbSetBuffer(szOctets, sizeof szOctets - 1, -1, 0));
    EXPECT_EQ((*ctx.ptabBuffer(L"F"))[0].sTexte, L"\u0153\u20AC\u0178\u0160\u017E\u00E9");
    char sz[16] = {};
    uint32_t nTaille = sizeof sz;
    EXPECT_TRUE(p->vbGetBuffer(sz, &nTaille, -1, 0));
    EXPECT_EQ(std::string(sz, nTaille), std::string(szOctets));
    (*ctx.ptabBuffer(L"F"))[0] = SValeur::Texte(EGenre::Texte8, L"\u0152uvre \u0141");
    nTaille = sizeof sz;
    EXPECT_TRUE(p->vbGetBuffer(sz, &nTaille, -1, 0));
    EXPECT_EQ(std::string(sz, nTaille), "\x8Cuvre ?");
    // Every byte comes back as it went in, the five the page leaves
    // undefined among them; a value held as U+0080-U+009F reads as those
    // bytes.
    std::string sTous;
    for (int b = 1; b < 256; ++b) sTous += static_cast<char>(b);
    EXPECT_TRUE(p->vbSetBuffer(sTous.data(), static_cast<uint32_t>(sTous.size()), -1, 0));
    char szTous[300] = {};
    nTaille = sizeof szTous;
    EXPECT_TRUE(p->vbGetBuffer(szTous, &nTaille, -1, 0));
    EXPECT_EQ(std::string(szTous, nTaille), sTous);
    (*ctx.ptabBuffer(L"F"))[0] = SValeur::Texte(EGenre::Texte8, L"\u0080\u009C\u009F");
    nTaille = sizeof sz;
    EXPECT_TRUE(p->vbGetBuffer(sz, &nTaille, -1, 0));
    EXPECT_EQ(std::string(sz, nTaille), "\x80\x9C\x9F");
    p->vRelease();
}

}  // namespace

namespace {

TEST_F(ContexteFichiersTest, NamesOptionsAndDirectories) {
    auto pc = Contexte();
    INQContext* pi = pc.get();
    EXPECT_TRUE((Slot<bool>(pi, 576, L"client")));
    EXPECT_FALSE((Slot<bool>(pi, 576, L"AUTRE")));
    EXPECT_TRUE((Slot<bool>(pi, 235, L"CLIENT", uint64_t{0x80003})));
    // Moved to another directory before it is opened.
    const std::string sAutre = m_sDossier + "/autre";
    fs::create_directories(sAutre);
    const std::wstring w(sAutre.begin(), sAutre.end());
    ASSERT_TRUE((Slot<bool>(pi, 27, L"CLIENT", (w + L"/").c_str())));
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    EXPECT_TRUE(fs::exists(sAutre + "/client.fic"));
    EXPECT_FALSE((Slot<bool>(pi, 27, L"CLIENT", L"/tmp")));  // open: refused
}

}  // namespace

// ---- The transaction driver ----

namespace {

// A transaction object that notes the hooks the context calls.
class CTransactionJournal final : public INQTransaction {
public:
    std::vector<std::string> tabAppels;
    std::vector<SValeur> tabAvant;  // the record given before the last modify or delete
    bool bAccepte = true;
    const STable* pt = nullptr;
    int nGetVersion() override { return 4; }
    int nGetCompatSince() override { return 4; }
    int nGetDllNum_OBSOLETE() override { return 14; }
    void Release() override { tabAppels.push_back("release"); }
    int bHTransactionDebut(INQContextExtended* pi, const wchar_t*, const wchar_t*, unsigned) override {
        tabAppels.push_back(pi ? "debut" : "debut sans contexte");
        return 1;
    }
    int bHTransactionFin(unsigned) override { return tabAppels.push_back("fin"), 1; }
    int bHTransactionAnnule(unsigned) override { return tabAppels.push_back("annule"), 1; }
    int bHGereTransaction(int) override { return 1; }
    int bOperationNQAvant(int nType, const wchar_t*, int64_t n, unsigned nFlags) override {
        tabAppels.push_back("avant " + std::to_string(nType) + " " + std::to_string(n) + " " + std::to_string(nFlags));
        return bAccepte;
    }
    int bOperationNQApres() override { return tabAppels.push_back("apres"), 1; }
    int bOperationNQApresEchec() override { return tabAppels.push_back("echec"), 1; }
    void SetLibShopOrNQInstance(ILibShop* pi, void*) override { tabAppels.push_back(pi ? "boutique" : "sans"); }
    void SetValeurEnregAvantModif(const void* p, unsigned n, const unsigned char*, unsigned) override {
        std::vector<bool> tabMemo;
        bDecodeEnregistrement(*pt, p, n, &tabAvant, &tabMemo);
        tabAppels.push_back("valeur");
    }
    void SetValeurMemoAvantModif(int, const void*, unsigned) override {}
    CXError* pclGetLastError() override { return nullptr; }
    int bAnnuleTransactionInterrompues(INQContextExtended*, const wchar_t*) override { return 1; }
    int bGestionActive(const wchar_t*) override { return 1; }
    int bEnregEnTransaction(const wchar_t*, int64_t) override { return 0; }
    int nChercheTransactionInterrompues(INQContextExtended*, const wchar_t*, wchar_t*, int) override { return -1; }
    void FixeHPoste(const wchar_t*) override {}
    // The memos' information before a write, by memo index.
    std::vector<std::pair<int, std::string>> tabInfos;
    void SetInfoMemoAvantModif(int n, const void* p, unsigned nTaille) override {
        tabInfos.emplace_back(n, std::string(static_cast<const char*>(p), nTaille));
    }
    int bSetPointDeSauvegarde() override { return 1; }
};

// Before a modify, a binary memo's description goes with its content, as
// the information block 380 takes back.
TEST_F(ContexteFichiersTest, TheDriverHandsTheDescriptionsOfBinaryMemos) {
    static CTransactionJournal transaction;
    transaction = CTransactionJournal{};
    STable t = TableClientDB(false);
    for (auto [psz, nType] : {std::pair{L"Notes", 29}, {L"Photo", 30}}) {
        SRubrique r;
        r.sNom = psz;
        r.nType = nType;
        t.tabRubriques.push_back(r);
    }
    transaction.pt = &t;
    kvhost::AjouteService(kvhost::EFormeService::Proxy, 141, 14, L"", 1, [] { return static_cast<void*>(&transaction); });
    {
        auto pc = std::make_unique<CContexteDB>(nullptr);
        pc->bDeclareFichierDonnees(L"CLIENT", m_sChemin, t);
        INQContext* pi = pc.get();
        ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
        (*pc->ptabBuffer(L"CLIENT"))[0] = SValeur::Texte(EGenre::Texte8, L"Avec photo");
        (*pc->ptabBuffer(L"CLIENT"))[2] = SValeur::Octets("png");
        const std::wstring sInfo = L"IMG\tphoto.png\t512\t20240105\t093007\tvue\tet suite";
        ASSERT_TRUE(pc->SetInfoMemo(L"CLIENT", L"Photo", sInfo));
        ASSERT_TRUE((Slot<bool>(pi, 16, L"CLIENT", uint64_t{0})));
        pc->SetLibShop(kvhost::Boutique());
        ASSERT_TRUE(pc->bHTransactionDebut(L"", L"", 0));
        ASSERT_TRUE((Slot<bool>(pi, 97, L"CLIENT", int64_t{1}, uint64_t{0x400})));
        ASSERT_EQ(transaction.tabInfos.size(), 1u);
        EXPECT_EQ(transaction.tabInfos[0].first, 1);  // the second memo item
        std::wstring sRelu;
        ASSERT_TRUE(CContexteDB::s_bInfoMemoDepuisBloc(
            reinterpret_cast<const uint8_t*>(transaction.tabInfos[0].second.data()), transaction.tabInfos[0].second.size(),
            &sRelu));
        EXPECT_EQ(sRelu, sInfo);
        ASSERT_TRUE(pc->bHTransactionFin(0));
    }
    kvhost::SupprimeService(kvhost::EFormeService::Proxy, 141, 14);
}

TEST_F(ContexteFichiersTest, TheDriverCallsTheHooksAroundEachWrite) {
    static CTransactionJournal transaction;
    transaction = CTransactionJournal{};
    const STable t = TableClientDB(false);
    transaction.pt = &t;
    kvhost::AjouteService(kvhost::EFormeService::Proxy, 141, 14, L"", 1, [] { return static_cast<void*>(&transaction); });
    {
        auto pc = Contexte();
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 596, L"CLIENT", L"", 0u)));
        ASSERT_TRUE(bAjoute(pc.get(), L"Avant", 0x400));  // no transaction: no hook
        EXPECT_TRUE(transaction.tabAppels.empty());
        pc->SetLibShop(kvhost::Boutique());
        ASSERT_TRUE(pc->bHTransactionDebut(L"", L"", 0));
        // An add: the number the record will take, reserved.
        ASSERT_TRUE(bAjoute(pc.get(), L"Nouveau", 0x400));
        int64_t n = 0;
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 99, &n, L"CLIENT")));
        EXPECT_EQ(n, 2);
        // A modify and a delete give the record as it was.
        (*pc->ptabBuffer(L"CLIENT"))[0] = SValeur::Texte(EGenre::Texte8, L"Change");
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 97, L"CLIENT", int64_t{1}, uint64_t{0x400})));
        EXPECT_EQ(transaction.tabAvant[0].sTexte, L"Avant");
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 128, L"CLIENT", int64_t{2})));
        EXPECT_EQ(transaction.tabAvant[0].sTexte, L"Nouveau");
        // A refused before-hook refuses the write, and a failed write is told.
        transaction.bAccepte = false;
        EXPECT_FALSE(bAjoute(pc.get(), L"Refuse", 0x400));
        transaction.bAccepte = true;
        EXPECT_FALSE((Slot<bool>(static_cast<INQContext*>(pc.get()), 128, L"CLIENT", int64_t{2})));  // already gone
        ASSERT_TRUE(pc->bHTransactionFin(0));
        const std::vector<std::string> attendu = {
            "boutique", "debut", "avant 0 2 0", "apres", "valeur", "avant 3 1 0", "apres", "valeur", "avant 21 2 0",
            "apres", "avant 0 3 0", "avant 21 2 0", "echec", "fin",
        };
        EXPECT_EQ(transaction.tabAppels, attendu);
    }
    EXPECT_EQ(transaction.tabAppels.back(), "release");
    kvhost::SupprimeService(kvhost::EFormeService::Proxy, 141, 14);
}

}  // namespace

// ---- Filters, engine errors, memo before-values, settings and passwords ----

#include "base/abi/INQCompatAnsiUnicode.h"
#include "base/abi/INQTransactionUtils.h"
#include "host/db/UtilitairesTransactionDB.h"

namespace {

// Values as CAny are opaque to the stand-in: its owner's converter reads
// them. Here a "value" is a std::wstring standing where the CAny would.
const CContexteDB::SConvertisseur gstConvertisseurTexte = {
    [](CAny* p, const wchar_t* psz) { *reinterpret_cast<std::wstring*>(p) = psz; },
    [](const CAny* p, std::wstring* ps) {
        *ps = *reinterpret_cast<const std::wstring*>(p);
        return true;
    },
};
const CAny* pValeur(const std::wstring& s) { return reinterpret_cast<const CAny*>(&s); }

// A log-like file: IDOperationNQ (automatic identifier), IDTransaction
// (keyed), Nombre.
STable TableFiltre() {
    STable t;
    for (auto [psz, nType] : {std::pair{L"IDOperationNQ", 24}, {L"IDTransaction", 4}, {L"Nombre", 4}}) {
        SRubrique r;
        r.sNom = psz;
        r.nType = nType;
        t.tabRubriques.push_back(r);
    }
    SCle c;
    c.sNom = L"IDTransaction";
    c.tabRubriques = {1};
    c.tabDescendant = {false};
    t.tabCles.push_back(c);
    return t;
}

class ContexteAjoutsTest : public ContexteFichiersTest {
protected:
    void SetUp() override {
        ContexteFichiersTest::SetUp();
        CContexteDB::SetConvertisseur(&gstConvertisseurTexte);
    }
    void TearDown() override { CContexteDB::SetConvertisseur(nullptr); }
    std::unique_ptr<CContexteDB> ContexteFiltre() {
        auto p = std::make_unique<CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(L"F", m_sChemin, TableFiltre());
        return p;
    }
    static void Ecrit(CContexteDB* pc, int64_t nTransaction, int64_t nNombre) {
        (*pc->ptabBuffer(L"F"))[1] = SValeur::Entier(nTransaction);
        (*pc->ptabBuffer(L"F"))[2] = SValeur::Entier(nNombre);
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc), 16, L"F", uint64_t{0x400})));
    }
    static int64_t Nombre(CContexteDB* pc) { return (*pc->ptabBuffer(L"F"))[2].nEntier; }
    static int bEtat(INQContext* pi, int nPosition) {
        int b = -1;
        Slot<bool>(pi, nPosition, &b, L"F");
        return b;
    }
};

TEST_F(ContexteAjoutsTest, TheLastRecordUnderAFilterThenBackThroughTheFilteredOnes) {
    auto pc = ContexteFiltre();
    INQContext* pi = pc.get();
    ASSERT_TRUE((Slot<bool>(pi, 596, L"F", L"", 0u)));
    // Transactions 1 2 1 1 2 1: records 1, 3, 4 and 6 are transaction 1's.
    const int64_t anTransaction[] = {1, 2, 1, 1, 2, 1};
    for (int i = 0; i < 6; ++i) Ecrit(pc.get(), anTransaction[i], i + 1);
    EXPECT_FALSE((Slot<bool>(pi, 90, L"F", L"IDOperationNQ", uint64_t{0x4000})));  // no filter yet
    std::wstring sValeur = L"1";
    wchar_t* pszFiltre = nullptr;
    ASSERT_TRUE((Slot<bool>(pi, 247, &pszFiltre, L"F", L"IDTransaction", pValeur(sValeur), 0, 0)));
    ASSERT_NE(pszFiltre, nullptr);
    EXPECT_STREQ(pszFiltre, L"IDTransaction=1");
    Slot<void>(pi, 10, pszFiltre);
    // Record 4 goes after the filter was set: the walk passes over it.
    ASSERT_TRUE((Slot<bool>(pi, 128, L"F", int64_t{4})));
    ASSERT_TRUE((Slot<bool>(pi, 90, L"F", L"IDOperationNQ", uint64_t{0x4000})));
    std::vector<int64_t> tabVus;
    while (bEtat(pi, 130) == 1) {
        tabVus.push_back(Nombre(pc.get()));
        ASSERT_TRUE((Slot<bool>(pi, 91, L"F", L"IDOperationNQ", uint64_t{128})));
    }
    EXPECT_EQ(tabVus, (std::vector<int64_t>{6, 3, 1}));
    EXPECT_EQ(bEtat(pi, 45), 1);
    // Under the filter with no walk standing, a step is told by 70019 (the
    // filtered records are walked through 90 again).
    ASSERT_TRUE((Slot<bool>(pi, 682, 0, L"F", 0, 8, 1, 0)));
    ASSERT_TRUE((Slot<bool>(pi, 89, L"F", int64_t{2}, uint64_t{128})));
    EXPECT_FALSE((Slot<bool>(pi, 91, L"F", L"IDTransaction", uint64_t{128})));
    EXPECT_EQ(Slot<int>(pi, 46), CContexteDB::nERREUR_SANS_POSITION);
    // Off: the last read under a filter fails again; a step along an item
    // after a read by number walks the item's key from that record.
    ASSERT_TRUE((Slot<bool>(pi, 40, L"F", 0)));
    EXPECT_FALSE((Slot<bool>(pi, 90, L"F", L"IDOperationNQ", uint64_t{0x80})));
    ASSERT_TRUE((Slot<bool>(pi, 89, L"F", int64_t{2}, uint64_t{128})));
    ASSERT_TRUE((Slot<bool>(pi, 91, L"F", L"IDTransaction", uint64_t{128})));
    EXPECT_EQ(Nombre(pc.get()), 6);  // (1, 6) before (2, 2); record 4 is gone
    // A filter on an item without key, or with a value that is no 32-bit
    // integer, is refused.
    EXPECT_FALSE((Slot<bool>(pi, 247, &pszFiltre, L"F", L"Nombre", pValeur(sValeur), 0, 0)));
    sValeur = L"4294967296";
    EXPECT_FALSE(
        (Slot<bool>(pi, 247, &pszFiltre, L"F", L"IDTransaction", pValeur(sValeur), 0, 0)));
}

TEST_F(ContexteAjoutsTest, EngineErrorCodesTheTransactionsModuleTests) {
    {
        auto pc = Contexte();
        ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pc.get()), 596, L"CLIENT", L"", 0u)));
        ASSERT_TRUE(bAjoute(pc.get(), L"A", 0x400));
    }
    // A holder keeps record 1 locked: a plain write meets 70010, a write of
    // an undo (0x10000000) 70015; both are conflicts for 47.
    auto pcTenant = Contexte();
    ASSERT_TRUE((Slot<bool>(static_cast<INQContext*>(pcTenant.get()), 24, L"CLIENT", int64_t{1}, 16)));
    auto pc = Contexte();
    INQContext* pi = pc.get();
    struct {
        int nPosition;
        uint64_t nOptions;
        int nCode;
    } conflits[] = {{97, 0x400, 70010}, {97, 0x10000400, 70015}, {637, 0x10018400, 70015}, {224, 0x10000000, 70015}};
    for (const auto& c : conflits) {
        const bool b = c.nPosition == 224 ? Slot<bool>(pi, 224, L"CLIENT", int64_t{1}, c.nOptions)
                                          : Slot<bool>(pi, c.nPosition, L"CLIENT", int64_t{1}, c.nOptions);
        EXPECT_FALSE(b) << c.nPosition;
        EXPECT_EQ(Slot<int>(pi, 46), c.nCode) << c.nPosition;
        int bBlocage = 0;
        ASSERT_TRUE((Slot<bool>(pi, 47, &bBlocage)));
        EXPECT_EQ(bBlocage, 1) << c.nPosition;
    }
    pcTenant.reset();
    // A description whose items differ from the file's: 70016 at open.
    CContexteDB autre(nullptr);
    autre.bDeclareFichierDonnees(L"CLIENT", m_sChemin, TableClientDB(true));
    EXPECT_FALSE((Slot<bool>(static_cast<INQContext*>(&autre), 101, L"CLIENT", L"", 3)));
    EXPECT_EQ(Slot<int>(static_cast<INQContext*>(&autre), 46), CContexteDB::nERREUR_STRUCTURE);
    // Index errors injected: the call fails with its code until a repair
    // (117) succeeds; a repair that needs the file closed fails with 70100
    // first.
    for (int nCode : {70021, 70046, 70052, 70302}) {
        pc->SimuleErreur(89, nCode, 5);
        EXPECT_FALSE((Slot<bool>(pi, 89, L"CLIENT", int64_t{1}, uint64_t{128}))) << nCode;
        EXPECT_EQ(Slot<int>(pi, 46), nCode);
        pc->SimuleErreur(117, 70100, 1);
        EXPECT_FALSE((Slot<bool>(pi, 117, L"CLIENT", 0, 0, 4, 0)));
        EXPECT_EQ(Slot<int>(pi, 46), 70100);
        ASSERT_TRUE((Slot<bool>(pi, 57, L"CLIENT")));
        ASSERT_TRUE((Slot<bool>(pi, 117, L"CLIENT", 0, 0, 4, 0)));
        EXPECT_TRUE((Slot<bool>(pi, 89, L"CLIENT", int64_t{1}, uint64_t{128}))) << nCode;
    }
}

// A transaction object that keeps the memo before-values it is given.
class CTransactionMemos final : public INQTransaction {
public:
    std::vector<std::string> tabMemos;
    int nGetVersion() override { return 4; }
    int nGetCompatSince() override { return 4; }
    int nGetDllNum_OBSOLETE() override { return 14; }
    void Release() override {}
    int bHTransactionDebut(INQContextExtended*, const wchar_t*, const wchar_t*, unsigned) override { return 1; }
    int bHTransactionFin(unsigned) override { return 1; }
    int bHTransactionAnnule(unsigned) override { return 1; }
    int bHGereTransaction(int) override { return 1; }
    int bOperationNQAvant(int, const wchar_t*, int64_t, unsigned) override { return 1; }
    int bOperationNQApres() override { return 1; }
    int bOperationNQApresEchec() override { return 1; }
    void SetLibShopOrNQInstance(ILibShop*, void*) override {}
    void SetValeurEnregAvantModif(const void*, unsigned, const unsigned char*, unsigned) override { tabMemos.clear(); }
    void SetValeurMemoAvantModif(int, const void* p, unsigned n) override {
        tabMemos.emplace_back(static_cast<const char*>(p), n);
    }
    CXError* pclGetLastError() override { return nullptr; }
    int bAnnuleTransactionInterrompues(INQContextExtended*, const wchar_t*) override { return 1; }
    // The files named "NONGERE" are not managed: no hook for them.
    int bGestionActive(const wchar_t* psz) override { return std::wstring(psz) != L"NONGERE"; }
    int bEnregEnTransaction(const wchar_t*, int64_t) override { return 0; }
    int nChercheTransactionInterrompues(INQContextExtended*, const wchar_t*, wchar_t*, int) override { return -1; }
    void FixeHPoste(const wchar_t*) override {}
    void SetInfoMemoAvantModif(int, const void*, unsigned) override {}
    int bSetPointDeSauvegarde() override { return 1; }
};

TEST_F(ContexteAjoutsTest, MemoBeforeValuesGoBackIntoTheRecordBuffer) {
    static CTransactionMemos transaction;
    transaction = CTransactionMemos{};
    kvhost::AjouteService(kvhost::EFormeService::Proxy, 141, 14, L"", 1, [] { return static_cast<void*>(&transaction); });
    STable t = TableClientDB(false);
    for (const wchar_t* psz : {L"Note", L"Suite"}) {
        SRubrique r;
        r.sNom = psz;
        r.nType = 15;  // 8-bit text memo
        t.tabRubriques.push_back(r);
    }
    CContexteDB ctx(nullptr);
    ctx.bDeclareFichierDonnees(L"CLIENT", m_sChemin, t);
    ctx.bDeclareFichierDonnees(L"NONGERE", m_sDossier + "/nongere.fic", t);
    INQContext* pi = &ctx;
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    ASSERT_TRUE((Slot<bool>(pi, 596, L"NONGERE", L"", 0u)));
    auto& tab = *ctx.ptabBuffer(L"CLIENT");
    tab[0] = SValeur::Texte(EGenre::Texte8, L"Dupont");
    tab[1] = SValeur::Texte(EGenre::Texte8, L"premier memo");
    tab[2] = SValeur::Null();
    ASSERT_TRUE((Slot<bool>(pi, 16, L"CLIENT", uint64_t{0x400})));
    ctx.SetLibShop(kvhost::Boutique());
    ASSERT_TRUE(ctx.bHTransactionDebut(L"", L"", 0));
    tab[1] = SValeur::Texte(EGenre::Texte8, L"change");
    ASSERT_TRUE((Slot<bool>(pi, 97, L"CLIENT", int64_t{1}, uint64_t{0x400})));
    ASSERT_EQ(transaction.tabMemos.size(), 2u);
    EXPECT_TRUE(transaction.tabMemos[1].empty());  // a memo without content
    // Given back through 372 (380 accepted), the buffer holds the memos as
    // they were.
    tab[1] = SValeur::Null();
    for (int i = 0; i < 2; ++i) {
        const std::string& s = transaction.tabMemos[static_cast<size_t>(i)];
        ASSERT_TRUE((Slot<bool>(pi, 372, L"CLIENT", i, static_cast<const void*>(s.data()), static_cast<unsigned>(s.size()))));
        EXPECT_TRUE((Slot<bool>(pi, 380, L"CLIENT", i, static_cast<const void*>(nullptr), 0u)));
    }
    EXPECT_EQ(tab[1].sTexte, L"premier memo");
    EXPECT_TRUE(tab[2].bNull());
    EXPECT_FALSE((Slot<bool>(pi, 372, L"CLIENT", 2, static_cast<const void*>("x"), 1u)));  // no third memo
    // An unmanaged file's writes call no hook.
    transaction.tabMemos = {"pas de hook"};
    ASSERT_TRUE((Slot<bool>(pi, 16, L"NONGERE", uint64_t{0x400})));
    ASSERT_TRUE((Slot<bool>(pi, 97, L"NONGERE", int64_t{1}, uint64_t{0x400})));
    EXPECT_EQ(transaction.tabMemos, std::vector<std::string>{"pas de hook"});
    ctx.SetLibShop(nullptr);
    kvhost::SupprimeService(kvhost::EFormeService::Proxy, 141, 14);
}

TEST_F(ContexteAjoutsTest, CharacterSetSettingsAndPasswordsForTheTransactionsModule) {
    auto pc = Contexte();
    INQContext* pi = pc.get();
    EXPECT_EQ(Slot<void*>(pi, 381), nullptr);  // none given
    pc->SetCompatAnsiUnicode(3, 16);
    void* pCompat = Slot<void*>(pi, 381);
    ASSERT_NE(pCompat, nullptr);
    int32_t an[2] = {};
    Slot<void>(pCompat, 221, an);
    EXPECT_EQ(an[0], 3);
    EXPECT_EQ(an[1], 16);
    // Proxy 79: taken (6), asked (8) with the access constant only, given
    // back (7).
    pc->SetMotDePasse(L"CLIENT", L"secret");
    INQTransactionUtils* pu = pNouveauxUtilitairesTransactionDB();
    Slot<void>(pu, 6);
    auto* piCtx = static_cast<INQContextExtended*>(pc.get());
    const wchar_t* psz = Slot<const wchar_t*>(pu, 8, piCtx, L"client", NQ_ACCES_MOT_DE_PASSE_TRS);
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, L"secret");
    EXPECT_EQ((Slot<const wchar_t*>(pu, 8, piCtx, L"CLIENT", uint64_t{1})), nullptr);
    EXPECT_EQ((Slot<const wchar_t*>(pu, 8, piCtx, L"AUTRE", NQ_ACCES_MOT_DE_PASSE_TRS)), nullptr);
    // A file declared by path under an alias keeps the password it came with.
    ASSERT_TRUE((Slot<bool>(pi, 596, L"CLIENT", L"", 0u)));
    const std::wstring w(m_sChemin.begin(), m_sChemin.end());
    ASSERT_TRUE((Slot<bool>(pi, 36, L"ALIAS", w.c_str(), L"autre")));
    EXPECT_STREQ((Slot<const wchar_t*>(pu, 8, piCtx, L"ALIAS", NQ_ACCES_MOT_DE_PASSE_TRS)), L"autre");
    Slot<void>(pu, 7);
}

}  // namespace

// ---- Descriptions the transactions module declares ----

#include "host/db/DescriptionFichierDB.h"

// The language's item types keep their width in the stand-in: a 4-byte
// integer holds a transaction number past 127, an 8-byte one a record
// number past 2^31; the texts keep their size.
TEST(DescriptionFichierDB, ItemTypesKeepTheirWidth) {
    INQDataSourceDescription* pd = kvdb::pNouvelleDescriptionFichierDB();
    pd->vAddRef();
    struct {
        const wchar_t* psz;
        int nType, nTaille;
        int nAttendu;
        int64_t nValeur;
    } tab[] = {
        {L"IDOperationNQ", 1, 0, 24, INT64_C(1) << 40}, {L"IDTransaction", 5, 0, 5, 200},
        {L"NumEnr", 19, 0, 25, INT64_C(1) << 40},       {L"bEffectuee", 27, 0, 37, 1},
        {L"NomFichier", 29, 256, 39, 0},                {L"GUID", 2, 16, 2, 0},
    };
    for (const auto& c : tab) {
        INQItemDescription* pr = kvdb::pNouvelleDescriptionRubriqueDB();
        pr->vAddRefDescription();
        ASSERT_TRUE(pr->vbSetNomRubrique(c.psz) && pr->vbSetTypeRubrique(c.nType) && pr->vbSetTailleRubrique(c.nTaille));
        static_cast<kvdb::CDescriptionFichierDB*>(pd)->AjouteRubrique(*static_cast<kvdb::CDescriptionRubriqueDB*>(pr));
        pr->vReleaseDescription();
    }
    STable t;
    std::string sErr;
    ASSERT_TRUE(static_cast<kvdb::CDescriptionFichierDB*>(pd)->bTable(&t, &sErr)) << sErr;
    ASSERT_EQ(t.tabRubriques.size(), std::size(tab));
    for (size_t i = 0; i < std::size(tab); ++i) {
        EXPECT_EQ(t.tabRubriques[i].nType, tab[i].nAttendu) << i;
        int64_t nMin = 0;
        uint64_t nMax = 0;
        if (kvdb::bBornesEntier(t.tabRubriques[i].nType, &nMin, &nMax))
            EXPECT_LE(static_cast<uint64_t>(tab[i].nValeur), nMax) << i;
        else EXPECT_EQ(t.tabRubriques[i].nTaille, static_cast<uint32_t>(tab[i].nTaille)) << i;
    }
    pd->vRelease();
}
