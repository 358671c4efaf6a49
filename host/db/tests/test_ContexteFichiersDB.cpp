// The engine context's data-file operations called by slot, as the
// transactions module calls them: two processes on one data file, record
// locks kept by the writer until it dies, and the kill switch.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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
    void SetInfoMemoAvantModif(int, const void*, unsigned) override {}
    int bSetPointDeSauvegarde() override { return 1; }
};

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
