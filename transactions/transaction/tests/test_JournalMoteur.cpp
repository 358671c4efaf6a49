// The operation log on the engine stand-in, with real processes: a start
// record kept locked by a live writer is not interrupted; once its writer is
// killed it is, stays locked by the searcher, and the dead owners are found
// newest first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "base/abi/INQValeurRubrique.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/UtilitairesTransactionDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/FichierValeur.h"
#include "transactions/transaction/Transaction.h"

namespace fs = std::filesystem;

namespace {

kvdb::STable TableJournal() {
    kvdb::STable t;
    for (const wchar_t* psz : {L"IDTransaction", L"TypeOperation"}) {
        kvdb::SRubrique r;
        r.sNom = psz;
        r.nType = 4;
        t.tabRubriques.push_back(r);
        kvdb::SCle c;
        c.sNom = psz;
        // Index of the item pushed just above, 0 for IDTransaction and 1 for TypeOperation, so the
        // item has to be added before its key is built.
        c.tabRubriques = {static_cast<int>(t.tabRubriques.size()) - 1};
        c.tabDescendant = {false};
        t.tabCles.push_back(c);
    }
    return t;
}

// Puts a 4-byte integer into an item of the log's current record. Nothing reaches the file until
// vbHAjoute is called. The item object obtained here is released here, and a failed ASSERT leaves
// only this helper, not the calling test.
void EcritI4(INQContextExtended* pi, const wchar_t* pszRubrique, int32_t n) {
    INQValeurRubrique* p = pi->vpiGetValeurRubrique(CFichierOperation::NOM_LOGIQUE, pszRubrique);
    ASSERT_NE(p, nullptr);
    p->vbSetBuffer(&n, 4, -1, 0);
    p->vRelease();
}

// Values as CAny, through this program's base library.
const kvdb::CContexteDB::SConvertisseur gstConvertisseur = {
    [](CAny* p, const wchar_t* psz) {
        p->__SetType(ANYTYPE_KLDSTRW);
        p->SetValueFromUNICODE(psz);
    },
    [](const CAny* p, std::wstring* ps) {
        CXYString<wchar_t> s;
        // A result above 99 counts as a failure: false is returned and the caller's string keeps
        // its content.
        if (p->__nFillString(s, nullptr) > 99) return false;
        *ps = s.pszGet();
        return true;
    },
};

// Holds the folder, the log's path and the children still running. A child stays in m_enfants
// until it has been killed and waited for, so a test that stops at a failed ASSERT leaves no
// paused process behind.
class JournalMoteurTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        // The converter is set on the class, not on one context, so it serves the contexts made
        // later and TearDown has to take it away again.
        kvdb::CContexteDB::SetConvertisseur(&gstConvertisseur);
        char sz[] = "/tmp/kvtrsjXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        m_sChemin = m_sDossier + "/$$_trs_operation_$$.trs";
    }
    void TearDown() override {
        // Children go before the folder does, as they still have the log open and its records
        // locked.
        for (pid_t pid : m_enfants) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(m_sDossier);
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        CFixtureServicesHote::TearDown();
    }
    // A new context at each call, with the log declared under its logical name. Two contexts from
    // here are two lock holders, even within one process.
    std::unique_ptr<kvdb::CContexteDB> Contexte() {
        auto p = std::make_unique<kvdb::CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(CFichierOperation::NOM_LOGIQUE, m_sChemin, TableJournal());
        return p;
    }
    // A process that writes the start record of transaction nID, kept
    // locked, and waits to be killed.
    pid_t Proprietaire(int32_t nID) {
        // The pipe carries one byte from the child, sent once its record is added and locked.
        int tube[2];
        EXPECT_EQ(::pipe(tube), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child makes its own context after the fork and leaves through _exit, so it never
            // runs the parent's test code or the fixture's TearDown.
            auto pc = Contexte();
            INQContextExtended* pi = pc.get();
            if (!pi->vbHOuvre(CFichierOperation::NOM_LOGIQUE, L"", 3)) ::_exit(1);
            EcritI4(pi, L"IDTransaction", nID);
            EcritI4(pi, L"TypeOperation", CFichierOperation::TYPE_DEBUT);
            if (!pi->vbHAjoute(CFichierOperation::NOM_LOGIQUE, 0x90)) ::_exit(1);
            char c = 1;
            (void)!::write(tube[1], &c, 1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        // Blocks until the child has written its byte; from then on the start record exists and is
        // locked.
        EXPECT_EQ(::read(tube[0], &c, 1), 1);
        ::close(tube[0]);
        ::close(tube[1]);
        m_enfants.push_back(pid);
        return pid;
    }
    // Returns only after waitpid, when the process is gone and its locks with it. The pid has to
    // be in m_enfants still; it is erased so that TearDown cannot signal a number the system may
    // have given to another process.
    void Tue(pid_t pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        m_enfants.erase(std::find(m_enfants.begin(), m_enfants.end(), pid));
    }
    std::string m_sDossier, m_sChemin;
    std::vector<pid_t> m_enfants;
};

TEST_F(JournalMoteurTest, InterruptedStartRecordsOfDeadOwnersNewestFirst) {
    {
        auto pc = Contexte();
        ASSERT_TRUE(pc->vbHCreation(CFichierOperation::NOM_LOGIQUE, L"", 0));
        // An operation record between the start records.
        EcritI4(pc.get(), L"IDTransaction", 0);
        // Type 3 marks an operation, not a start, so the search has to pass over this record,
        // which takes number 1.
        EcritI4(pc.get(), L"TypeOperation", 3);
        ASSERT_TRUE(pc->vbHAjoute(CFichierOperation::NOM_LOGIQUE, 0x400));
    }
    // Each call waits for its child's record before the next child starts, so transactions 1, 2
    // and 3 get records 2, 3 and 4.
    const pid_t pid1 = Proprietaire(1);
    const pid_t pid2 = Proprietaire(2);
    const pid_t pid3 = Proprietaire(3);
    auto pc = Contexte();
    CTransaction* pt = new CTransaction();
    pt->SetContexte(pc.get());
    // An identifier of its own, different from the three the search may return.
    pt->SetIDTransaction(99);
    {
        // The inner block closes the log before the transaction it was built on is released.
        CFichierOperation journal(pt, L"");
        // Every owner alive.
        EXPECT_EQ(journal.nChercheTransactionInterrompue(), -1);
        Tue(pid1);
        Tue(pid3);
        // Owners 1 and 3 are dead and 2 still lives: the newest free start record is record 4,
        // which gives transaction 3.
        EXPECT_EQ(journal.nChercheTransactionInterrompue(), 3);
        // Locked by the searcher now: another holder cannot take it.
        auto pcAutre = Contexte();
        ASSERT_TRUE(pcAutre->vbHOuvre(CFichierOperation::NOM_LOGIQUE, L"", 3));
        EXPECT_FALSE(pcAutre->vbHBloque(CFichierOperation::NOM_LOGIQUE, 4, 16));
        // Once transaction 3 is dealt with (its start record gone), the
        // older one.
        ASSERT_TRUE(pc->vbHSupprime(CFichierOperation::NOM_LOGIQUE, 4));
        // Going back from the newest, record 3 is still held by the living owner of transaction 2
        // and is passed over, so record 2 gives transaction 1.
        EXPECT_EQ(journal.nChercheTransactionInterrompue(), 1);
        Tue(pid2);
    }
    pt->Release();
}

// A writer keeps its operation record (type 3) locked: a locked modify of
// it gives up after the bounded attempts with the engine's lock error (the
// holder may keep it for ever), and succeeds once the holder is gone.
TEST_F(JournalMoteurTest, ALockedModifyGivesUpOnAHeldRecordAndWritesItOnceFree) {
    {
        // The creating context is closed before the fork; parent and child then each open the log
        // for themselves.
        auto pc = Contexte();
        ASSERT_TRUE(pc->vbHCreation(CFichierOperation::NOM_LOGIQUE, L"", 0));
    }
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto pc = Contexte();
        INQContextExtended* pi = pc.get();
        if (!pi->vbHOuvre(CFichierOperation::NOM_LOGIQUE, L"", 3)) ::_exit(1);
        EcritI4(pi, L"IDTransaction", 7);
        EcritI4(pi, L"TypeOperation", 3);
        if (!pi->vbHAjoute(CFichierOperation::NOM_LOGIQUE, 0x90)) ::_exit(1);
        char c = 1;
        (void)!::write(tube[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    // Listed before the first ASSERT that follows, so TearDown ends the child even if the read
    // fails.
    m_enfants.push_back(pid);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    auto pc = Contexte();
    CTransaction* pt = new CTransaction();
    pt->SetContexte(pc.get());
    {
        CFichierOperation journal(pt, L"");
        ASSERT_TRUE(journal._bhOuvre());
        // Reading is possible although the child holds the record; only the write is refused.
        ASSERT_TRUE(journal.bhLitAt(1));
        EXPECT_EQ(journal.nGetIDTransaction(), 7);
        // Both setters change the record in memory only; bHModifie_Lock is what writes it.
        journal.SetbEffectuee(true);
        journal.SetIDTransaction(8);
        _CXErrorModule14 e;
        EXPECT_FALSE(journal.bHModifie_Lock(&e));
        EXPECT_TRUE(journal.bHErreurBlocage());
        // The engine's attempts are back to what they were.
        int64_t nEssais = 0;
        // nEssais starts at 0, so the 1 has to come from the engine: the larger number of attempts
        // used by the locked modify does not stay set on the context.
        pc->vbHGetParametre(&nEssais, 22);
        EXPECT_EQ(nEssais, 1);
        // Unchanged on disk.
        ASSERT_TRUE(journal.bhLitAt(1));
        EXPECT_EQ(journal.nGetIDTransaction(), 7);
        Tue(pid);
        // The read above has overwritten the earlier changes, so both are made again before the
        // second attempt.
        journal.SetbEffectuee(true);
        journal.SetIDTransaction(8);
        EXPECT_TRUE(journal.bHModifie_Lock(&e));
        // The object already holds 8 in memory; only this new read proves that the write reached
        // the file.
        ASSERT_TRUE(journal.bhLitAt(1));
        EXPECT_EQ(journal.nGetIDTransaction(), 8);
    }
    ::close(tube[0]);
    ::close(tube[1]);
    pt->Release();
}

TEST_F(JournalMoteurTest, TheLogDescribesItselfToTheStandInAndItsRecordsTakeIdentifiers) {
    // The stand-in's descriptions in the library shop, as the engine gives
    // them.
    kvhost::AjouteService(kvhost::EFormeService::Interface, 74, 7, L"NQDataSourceDescription", 0x130001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionFichierDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 75, 7, L"NQItemDescription", 0x1B0001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionRubriqueDB()); });
    // No log is declared on this context, unlike those made by Contexte(): the log has to build
    // its own description from services 74 and 75.
    kvdb::CContexteDB contexte(nullptr);
    CTransaction* pt = new CTransaction();
    pt->SetContexte(&contexte);
    // Given before the log is built, because the log is expected to be described as soon as its
    // constructor returns.
    pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
    const std::wstring wDossier(m_sDossier.begin(), m_sDossier.end());
    {
        // The name is lowered and given its extension: Journal becomes journal.trs on disk, with
        // journal.LOCK beside it.
        CFichierOperation journal(pt, (wDossier + L"/Journal").c_str());
        ASSERT_TRUE(journal.bEstDecrit());
        EXPECT_EQ(journal.nGetTypeTexte(), 2);  // no character-set settings: 8-bit texts
        ASSERT_TRUE(journal.bHOuvreEtCreationSiInexistant(0));
        EXPECT_TRUE(fs::exists(m_sDossier + "/journal.trs"));
        int nPremier = 0;
        for (int i = 0; i < 2; ++i) {
            journal.SetTypeOperation(CFichierOperation::TYPE_DEBUT);
            journal.SetIDTransaction(0);
            ASSERT_TRUE(journal._bhAjoute());
            int nID = 0;
            _CXErrorModule14 e;
            // The identifier is asked for after the add, since the engine gives it when the record
            // is written: 1 for the first turn, 2 for the second.
            ASSERT_TRUE(journal.bGetIDOperationNQ(&nID, &e));
            if (i == 0) nPremier = nID;
            else EXPECT_EQ(nID, nPremier + 1);  // the engine gives each record the next identifier
        }
        EXPECT_EQ(nPremier, 1);
        // Names stored faithfully, or refused by the 8-bit item.
        ASSERT_TRUE(journal.bSetNomFichier(L"CLIENT", nullptr));
        std::wstring s;
        journal.GetNomFichier(&s);
        EXPECT_EQ(s, L"CLIENT");
        _CXErrorModule14 e;
        // This first letter does not exist in the 8-bit character set, so the name is refused with
        // an error instead of being stored altered.
        EXPECT_FALSE(journal.bSetNomFichier(L"\u015Ctono", &e));
        EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_NOM_8BITS);
        // Only the file name is normalised: it loses its accents and capitals and becomes ete.fic,
        // while the folder keeps its accented spelling.
        ASSERT_TRUE(journal.bSetRepEtNomPhysiqueFichier(L"/Donn\u00E9es/\u00C9t\u00E9.FIC", nullptr));
        journal.GetRepEtNomPhysiqueFichier(&s);
        EXPECT_EQ(s, L"/Donn\u00E9es/ete.fic");
        // The lock file beside the log while held.
        ASSERT_TRUE(journal.bLOCK(nullptr));
        EXPECT_TRUE(fs::exists(m_sDossier + "/journal.LOCK"));
        journal.UNLOCK();
    }
    // A log with records is kept when closed; an empty one goes.
    EXPECT_TRUE(fs::exists(m_sDossier + "/journal.trs"));
    {
        // Opened and closed without adding a record, so the end of this block is what deletes both
        // the log and its lock file.
        CFichierOperation vide(pt, (wDossier + L"/Vide").c_str());
        ASSERT_TRUE(vide.bHOuvreEtCreationSiInexistant(0));
        EXPECT_TRUE(fs::exists(m_sDossier + "/vide.trs"));
    }
    EXPECT_FALSE(fs::exists(m_sDossier + "/vide.trs"));
    EXPECT_FALSE(fs::exists(m_sDossier + "/vide.LOCK"));
    pt->Release();
    // The shop is shared by the whole process, so what this test registered must not stay for the
    // next ones.
    kvhost::SupprimeService(kvhost::EFormeService::Interface, 74, 7);
    kvhost::SupprimeService(kvhost::EFormeService::Interface, 75, 7);
}

}  // namespace

namespace {

TEST_F(JournalMoteurTest, ValueFileOfASourceOnTheStandIn) {
    // CLIENT.FIC and its records.
    kvdb::STable t;
    for (const wchar_t* psz : {L"Nom", L"Age"}) {
        kvdb::SRubrique r;
        r.sNom = psz;
        // The first letter picks the description: Nom is a text of 40, Age a number whose size is
        // left at 0.
        r.nType = psz[0] == L'N' ? 2 : 4;
        r.nTaille = psz[0] == L'N' ? 40 : 0;
        t.tabRubriques.push_back(r);
    }
    kvdb::CContexteDB contexte(nullptr);
    contexte.bDeclareFichierDonnees(L"CLIENT", m_sDossier + "/client.fic", t);
    ASSERT_TRUE(contexte.vbHCreation(L"CLIENT", L"", 0));
    // Fills the record buffer only; the vbHAjoute or vbHModifie that follows writes it.
    auto ecrit = [&](const wchar_t* pszNom, int64_t nAge) {
        (*contexte.ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        (*contexte.ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Entier(nAge);
    };
    // Reads the record from the file again, so the age is the stored one. The read replaces the
    // buffer, so a later change has to fill both items again, as ecrit does.
    auto age = [&](int64_t nEnr) {
        EXPECT_TRUE(contexte.vbHLit(L"CLIENT", nEnr, 128));
        return (*contexte.ptabBuffer(L"CLIENT"))[1].nEntier;
    };
    ecrit(L"Dupont", 40);
    ASSERT_TRUE(contexte.vbHAjoute(L"CLIENT", 0x400));
    ecrit(L"Martin", 30);
    ASSERT_TRUE(contexte.vbHAjoute(L"CLIENT", 0x400));

    CTransaction* pt = new CTransaction();
    pt->SetContexte(&contexte);
    {
        CFichierValeur* p = pt->pclGetFichierValeurFromLogical(L"CLIENT");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sGetCheminSource(), std::wstring(m_sDossier.begin(), m_sDossier.end()) + L"/client.fic");
        ASSERT_TRUE(p->bHDecritOuvreEtCreationSiInexistant(nullptr));
        // Beside its source, named after it.
        EXPECT_TRUE(fs::exists(m_sDossier + "/client_$$_trsval.trx"));
        // Record 2 saved, changed, then written back.
        int64_t llValeur = 0;
        _CXErrorModule14 e;
        // Copies record 2, with age 30, into the value file, where it becomes record 1; llValeur
        // receives that number for the restores below.
        ASSERT_TRUE(p->bEnregFichierVersValeur(2, &llValeur, &e));
        EXPECT_EQ(llValeur, 1);
        ecrit(L"Martin", 31);
        ASSERT_TRUE(contexte.vbHModifie(L"CLIENT", 2, 0x400));
        EXPECT_EQ(age(2), 31);
        ASSERT_TRUE(p->bValeurVersFichier(llValeur, 2, 0));
        EXPECT_EQ(age(2), 30);
        // Deleted, then put back in place under its number.
        ASSERT_TRUE(contexte.vbHSupprime(L"CLIENT", 2));
        int64_t llEnr = 2;
        // The same saved value serves a second time: writing it back did not remove it from the
        // value file.
        ASSERT_TRUE(p->bRemetValeurSupprimeeDansFichier(llValeur, &llEnr, 0));
        EXPECT_EQ(age(2), 30);
        int nEtat = 0;
        ASSERT_TRUE(contexte.vbHEtat(&nEtat, L"CLIENT", 2));
        EXPECT_EQ(nEtat, 1);
        // Emptied: the value file goes when the transaction frees it.
        ASSERT_TRUE(contexte.vbHSupprime(L"CLIENT_$$_TRSVAL", 1));
    }
    // Called after the block in which p is used, because the table's objects are freed here. The
    // value file holds no record any more and is deleted; the source stays.
    pt->_FreeTableFichierValeur();
    EXPECT_FALSE(fs::exists(m_sDossier + "/client_$$_trsval.trx"));
    EXPECT_TRUE(fs::exists(m_sDossier + "/client.fic"));
    pt->Release();
}

}  // namespace

namespace {

TEST_F(JournalMoteurTest, UnicodeItemsWhenTheEngineSaysSoAndPasswordsFromTheUtilities) {
    kvhost::AjouteService(kvhost::EFormeService::Interface, 74, 7, L"NQDataSourceDescription", 0x130001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionFichierDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 75, 7, L"NQItemDescription", 0x1B0001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionRubriqueDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 79, 7, L"NQTransactionUtils", 1,
                          [] { return static_cast<void*>(kvdb::pNouveauxUtilitairesTransactionDB()); });
    const std::wstring wDossier(m_sDossier.begin(), m_sDossier.end());
    // The mode is applied only when bCompat is set, which is why mode 0 appears twice: without
    // settings the items are of type 2, with mode 0 set they are of type 29. Modes 1 and 2 give 2,
    // mode 3 gives 29.
    struct {
        bool bCompat;
        int nMode;
        int nTypeAttendu;
    } cas[] = {{false, 0, 2}, {true, 1, 2}, {true, 2, 2}, {true, 3, 29}, {true, 0, 29}};
    // Each case has its own context and transaction but the same log path. No record is added, so
    // the log is deleted when closed and the next case creates it anew with its own item type.
    for (const auto& c : cas) {
        kvdb::CContexteDB contexte(nullptr);
        if (c.bCompat) contexte.SetCompatAnsiUnicode(c.nMode, 16);
        CTransaction* pt = new CTransaction();
        pt->SetContexte(&contexte);
        pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
        {
            CFichierOperation journal(pt, (wDossier + L"/Journal").c_str());
            ASSERT_TRUE(journal.bEstDecrit());
            EXPECT_EQ(journal.nGetTypeTexte(), c.nTypeAttendu) << c.nMode;
            ASSERT_TRUE(journal.bHOuvreEtCreationSiInexistant(0));
            // A name outside code page 1252: kept by Unicode items, refused
            // by 8-bit ones.
            _CXErrorModule14 e;
            const bool b = journal.bSetNomFichier(L"\u015Ctono", &e);
            // Type 29 has to accept the name and type 2 has to refuse it, so either answer is
            // checked in every case.
            EXPECT_EQ(b, c.nTypeAttendu == 29) << c.nMode;
            if (b) {
                std::wstring s;
                journal.GetNomFichier(&s);
                EXPECT_EQ(s, L"\u015Ctono");
            }
        }
        // The password of a data file comes from the engine's utilities.
        contexte.bDeclareFichierDonnees(L"CLIENT", m_sDossier + "/client.fic", TableJournal());
        EXPECT_EQ(pt->sGetMotDePasse(L"CLIENT"), L"");
        contexte.SetMotDePasse(L"CLIENT", L"s\u00E9same");
        // The password set after the first question is seen by the second, so the transaction does
        // not go on giving its earlier answer.
        EXPECT_EQ(pt->sGetMotDePasse(L"CLIENT"), L"s\u00E9same");
        pt->Release();
    }
    for (int n : {74, 75, 79}) kvhost::SupprimeService(kvhost::EFormeService::Interface, n, 7);
}

}  // namespace
