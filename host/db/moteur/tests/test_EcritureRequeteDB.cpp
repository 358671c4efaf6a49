// Writing statements and transactions through the table manager's slots
// (18 to 22, 30), driven by fakes of the module's IInsert and IUpdate; the
// same changes run in SQLite, whose tables are the oracle.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <set>

#include "base/abi/ICommandeSql.h"
#include "base/errors/XError.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/EcritureRequeteDBTest.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;
using namespace kvdbecriture;

namespace {

// Runs INSERT, UPDATE, DELETE and transactions against the engine, then checks the stored tables
// against SQLite, an earlier copy or a count. Statements go through bExecute with 4 for INSERT, 3
// for UPDATE and 5 for DELETE; for the last two, the access passed along decides which records
// change. Transactions use bTransaction (18 begins, 19 commits, 20 rolls back), or CBase and
// CEcriture directly in the tests that fork a second process and order the two sides with one-byte
// pipe messages. The counts rely on the eight Client records of the fixture.
double dSolde(kvdb::CAccesTable& a) {
    kvdb::SValeur v = a.Valeur(3);
    // Null comes back as 0, so a caller that must tell null from zero tests bNull itself.
    return v.bNull() ? 0 : v.dReel;
}

// The steps share the same tables and build on each other, so their order matters: the NULL
// balance inserted for client 20 is selected by the third step, and the amounts set to NULL by the
// fifth are deleted by the sixth.
TEST_F(EcritureRequeteDB, ChangeScriptsGiveSQLiteTables) {
    struct SEtape {
        const char* pszSQL;
        std::function<bool(EcritureRequeteDB*)> fn;
    };
    std::vector<SEtape> tabEtapes = {
        {"INSERT INTO Client (IDClient, Nom, Ville, Solde) VALUES (9, 'Roux', 'Nice', 1.5), (20, 'Blanc', NULL, "
         "NULL), (21, 'Noir', 'Lyon', 2.0)",
         [](EcritureRequeteDB* t) {
             CFauxInsert ins;
             ins.tabColonnes = {"IDClient", "Nom", "Ville", "Solde"};
             ins.tabLignes = {{"9", "'Roux'", "'Nice'", "1.5"}, {"20", "'Blanc'", "NULL", "DEFAULT"},
                              {"21", "'Noir'", "'Lyon'", "2.0"}};
             return t->bExecute(t->m_pGestionnaire.get(), 4, t->pTable(L"Client"), &ins, nullptr);
         }},
        {"UPDATE Client SET Solde = Solde * 2 + 1 WHERE Ville = 'Lyon'",
         [](EcritureRequeteDB* t) {
             CFauxUpdate up;
             // Item, source item, literal, factor, addend: client 21, inserted with 2.0, ends at
             // 2.0 * 2 + 1 = 5.0.
             up.tab = {{"Solde", "Solde", "", 2, 1}};
             // The predicate plays the WHERE clause and reads items by position from 0, so
             // Valeur(2) is Ville.
             auto* pi = t->pTableOu(L"Client", [](kvdb::CAccesTable& a) { return a.Valeur(2).sTexte == L"Lyon"; });
             return t->bExecute(t->m_pGestionnaire.get(), 3, pi, nullptr, &up);
         }},
        // A key item changes: the key and the reads by it follow.
        {"UPDATE Client SET Ville = 'Brest', Nom = 'Zed' WHERE Solde < 0 OR Solde IS NULL",
         [](EcritureRequeteDB* t) {
             CFauxUpdate up;
             up.tab = {{"Ville", "", "'Brest'"}, {"Nom", "", "'Zed'"}};
             // dSolde turns null into 0, which is not below 0, so the null test is what brings in
             // client 20.
             auto* pi = t->pTableOu(L"Client", [](kvdb::CAccesTable& a) { return a.Valeur(3).bNull() || dSolde(a) < 0; });
             return t->bExecute(t->m_pGestionnaire.get(), 3, pi, nullptr, &up);
         }},
        // The items a statement leaves alone keep their stored bytes: a
        // text grown in records read one after the other (each record
        // longer than before), then an item set to its default (none:
        // NULL) beside a text left as it is.
        {"UPDATE Commande SET Produit = 'Pamplemousse rose' WHERE IDCommande >= 11",
         [](EcritureRequeteDB* t) {
             CFauxUpdate up;
             up.tab = {{"Produit", "", "'Pamplemousse rose'"}};
             auto* pi = t->pTableOu(L"Commande", [](kvdb::CAccesTable& a) { return a.Valeur(0).nEntier >= 11; });
             return t->bExecute(t->m_pGestionnaire.get(), 3, pi, nullptr, &up);
         }},
        {"UPDATE Commande SET Montant = NULL WHERE IDClient = 1",
         [](EcritureRequeteDB* t) {
             CFauxUpdate up;
             up.tab = {{"Montant", "", "DEFAULT"}};
             auto* pi = t->pTableOu(L"Commande", [](kvdb::CAccesTable& a) { return a.Valeur(1).nEntier == 1; });
             return t->bExecute(t->m_pGestionnaire.get(), 3, pi, nullptr, &up);
         }},
        {"DELETE FROM Commande WHERE Montant IS NULL OR Montant > 7",
         [](EcritureRequeteDB* t) {
             auto* pi = t->pTableOu(L"Commande", [](kvdb::CAccesTable& a) {
                 return a.Valeur(2).bNull() || a.Valeur(2).dReel > 7;
             });
             return t->bExecute(t->m_pGestionnaire.get(), 5, pi, nullptr, nullptr);
         }},
        {"INSERT INTO Commande (IDCommande, IDClient, Produit) SELECT IDClient + 0, IDClient, Nom FROM Client",
         [](EcritureRequeteDB* t) {
             CFauxInsert ins;
             ins.tabColonnes = {"IDCommande", "IDClient", "Produit"};
             // Sources match tabColonnes by position, and IDClient feeds two items. Client 20,
             // renamed by the third step, gives 20, 20, 'Zed'; Montant is not named and stays
             // null.
             ins.tabSource = {"IDClient", "IDClient", "Nom"};
             ins.piSource = t->pTable(L"Client");
             CFausseRequete select;
             select.piAcces = ins.piSource;
             std::string sErr;
            bool b = t->bExecute(t->m_pGestionnaire.get(), 4, t->pTable(L"Commande"), &ins, nullptr, &sErr, &select);
            EXPECT_EQ(sErr, "");
            return b;
         }},
        {"DELETE FROM Client", [](EcritureRequeteDB* t) {
             // Without a predicate the whole table goes. The step has to follow the INSERT above,
             // which reads its rows from Client.
             return t->bExecute(t->m_pGestionnaire.get(), 5, t->pTable(L"Client"), nullptr, nullptr);
         }},
    };
    for (const SEtape& e : tabEtapes) {
        SCOPED_TRACE(e.pszSQL);
        // A refused step ends the test, since later ones need its records. Comparing after each
        // step ties a difference to the statement that made it.
        ASSERT_TRUE(e.fn(this));
        SQLite(e.pszSQL);
        CompareTables();
    }
    // Reads by the keys see the changes (counts kept, keys emptied).
    kvdb::CAccesDonneesDB* pi = pTable(L"Client");
    EXPECT_EQ(pi->xllHNbEnr(1, 0), 0);
    EXPECT_EQ(pi->xllStatNbRecord(L"Ville"), 0);
    auto* pc = pTable(L"Commande");
    AppelSlot<void>(pc, 13, L"IDClient", static_cast<_eHORDER>(1010));
    // Read in the order of the IDClient key, so a missing or stale key entry changes the number of
    // rows. Only sizes are compared, as the SQLite query has no ORDER BY.
    EXPECT_EQ(tabLignes(pc, {L"IDClient"}).size(), tabSQLite("SELECT IDClient FROM Commande").size());
}

TEST_F(EcritureRequeteDB, RefusedStatementsLeaveTheTableUnchanged) {
    struct SCas {
        const char* pszNom;
        std::vector<std::vector<std::string>> tabLignes;
        const char* pszErreur;
    };
    // In each case valid rows come before the faulty one, and they must not stay either: 30 and 31
    // precede the taken identifier 1 in the first.
    const std::vector<SCas> tabCas = {
        {"unique key taken by a stored record", {{"30", "'A'"}, {"31", "'B'"}, {"1", "'C'"}, {"32", "'D'"}},
         "duplicate value on unique key IDClient"},
        {"unique key taken by an earlier row", {{"20", "'A'"}, {"20", "'B'"}}, "duplicate value on unique key"},
        {"value that does not convert", {{"20", "'A'"}, {"'bad'", "'B'"}}, "cannot be converted for item IDClient"},
    };
    // One copy serves every case and the UPDATE below, since no refused statement may change a
    // record.
    auto avant = tabTable(L"Client", {L"IDClient", L"Nom", L"Ville", L"Solde"});
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        CFauxInsert ins;
        ins.tabColonnes = {"IDClient", "Nom"};
        ins.tabLignes = c.tabLignes;
        std::string sErr;
        EXPECT_FALSE(bExecute(m_pGestionnaire.get(), 4, pTable(L"Client"), &ins, nullptr, &sErr));
        EXPECT_NE(sErr.find(c.pszErreur), std::string::npos) << sErr;
        EXPECT_EQ(tabTable(L"Client", {L"IDClient", L"Nom", L"Ville", L"Solde"}), avant);
    }
    // An UPDATE moving a unique key onto another record's is refused whole.
    CFauxUpdate up;
    up.tab = {{"IDClient", "", "3"}};
    std::string sErr;
    auto* pi = pTableOu(L"Client", [](kvdb::CAccesTable& a) { return a.Valeur(0).nEntier == 1; });
    EXPECT_FALSE(bExecute(m_pGestionnaire.get(), 3, pi, nullptr, &up, &sErr));
    EXPECT_NE(sErr.find("duplicate"), std::string::npos) << sErr;
    EXPECT_EQ(tabTable(L"Client", {L"IDClient", L"Nom", L"Ville", L"Solde"}), avant);
}

TEST_F(EcritureRequeteDB, KilledDuringCommitLeavesAllOrNothing) {
    // Kills from before the commit starts to after it ends: each leaves
    // nothing or all, and both are seen.
    const int nLignes = 10000;
    const std::vector<int> tabDelais = {0, 1000, 3000, 10000, 30000, 100000, 300000, 1000000};
    std::set<int64_t> ensembleVus;
    for (int nEssai = 0; nEssai < static_cast<int>(tabDelais.size()); ++nEssai) {
        int tube[2];
        ASSERT_EQ(::pipe(tube), 0);
        // Counted again for each attempt, because a commit that got through stays: after the first
        // one the starting count is 10008, not 8.
        int64_t nAvant = nombre();
        pid_t pid = ::fork();
        if (pid == 0) {
            kvdb::CBase::OublieTout();
            std::string sErr;
            auto p = kvdb::CBase::Ouvre(m_sDossier + "/base", &sErr);
            // Only the address of x is used: it identifies the owner of the transaction, so the
            // begin, the writer and the end must all receive the same one.
            int x = 0;
            if (!p || !p->bDebutTransaction(&x, &sErr)) ::_exit(2);
            {
                // The block destroys the writer before the commit. bValide ends the writer's own
                // work; the transaction itself is committed by bFinTransaction.
                kvdb::CEcriture e(p, &x);
                // Each attempt has its own identifiers, 1000 to 10999 for attempt 0 and 11000 to
                // 20999 for attempt 1, so records kept from an earlier commit do not collide on
                // the unique key.
                for (int i = 0; i < nLignes; ++i)
                    e.bAjoute(0, {kvdb::SValeur::Entier(1000 + nEssai * nLignes + i), kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"K"),
                                  kvdb::SValeur(), kvdb::SValeur()});
                if (!e.bValide()) ::_exit(3);
            }
            // Sent after the inserts and just before the commit, so the parent's delay runs from
            // the commit and not from the 10000 insertions.
            char c = 1;
            if (::write(tube[1], &c, 1) != 1) ::_exit(4);
            p->bFinTransaction(&x, true, &sErr);
            ::_exit(0);
        }
        ::close(tube[1]);
        char c;
        // The parent has closed its own write end, so a child that exits early makes read return 0
        // and the assertion fail, where it would otherwise block.
        ASSERT_EQ(::read(tube[0], &c, 1), 1);
        ::close(tube[0]);
        ::usleep(static_cast<useconds_t>(tabDelais[static_cast<size_t>(nEssai)]));
        ::kill(pid, SIGKILL);
        // kill only sends the signal; waitpid returns once the child has ended, so the count below
        // cannot overlap a commit still running.
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        int64_t n = nombre();
        EXPECT_TRUE(n == nAvant || n == nAvant + nLignes) << n << " after " << nAvant;
        ensembleVus.insert(n - nAvant);
        // The lock died with the child: writing goes on at once.
        kvdb::CBase::SetDelaiVerrou(0);
        kvdb::CEcriture e(m_pBase);
        EXPECT_TRUE(e.bOuverte()) << e.sErreur();
    }
    EXPECT_EQ(ensembleVus, (std::set<int64_t>{0, nLignes}));
}

TEST_F(EcritureRequeteDB, WriterOfAnotherProcessWaitsForTheLockBound) {
    // One pipe per direction: tubeRetour reports that the transaction is open, tubeVers gives the
    // order to commit. The arrival of a byte matters, not its value.
    int tubeVers[2], tubeRetour[2];
    ASSERT_EQ(::pipe(tubeVers), 0);
    ASSERT_EQ(::pipe(tubeRetour), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // Holds a long transaction until told to commit.
        kvdb::CBase::OublieTout();
        std::string sErr;
        auto p = kvdb::CBase::Ouvre(m_sDossier + "/base", &sErr);
        int x = 0;
        char c = 1;
        // The conditions run left to right, so the byte leaves only once the transaction is open.
        // The parent then meets the lock whether or not record 500 has been added yet.
        if (!p || !p->bDebutTransaction(&x, &sErr) || ::write(tubeRetour[1], &c, 1) != 1) ::_exit(2);
        {
            kvdb::CEcriture e(p, &x);
            e.bAjoute(0, {kvdb::SValeur::Entier(500), kvdb::SValeur(), kvdb::SValeur(), kvdb::SValeur()});
            if (!e.bValide()) ::_exit(3);
        }
        if (::read(tubeVers[0], &c, 1) != 1) ::_exit(4);
        ::_exit(p->bFinTransaction(&x, true, &sErr) ? 0 : 5);
    }
    char c = 0;
    ASSERT_EQ(::read(tubeRetour[0], &c, 1), 1);
    kvdb::CBase::SetDelaiVerrou(200);
    auto t0 = std::chrono::steady_clock::now();
    {
        kvdb::CEcriture e(m_pBase);
        EXPECT_FALSE(e.bOuverte());
        EXPECT_NE(e.sErreur().find("conflict"), std::string::npos) << e.sErreur();
    }
    // A lower bound only: it shows that the writer waited its 200 ms and was not refused at once.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    EXPECT_EQ(nombre(), 8);
    // Once the other process commits, the writer goes on (and sees its
    // record).
    ASSERT_EQ(::write(tubeVers[1], &c, 1), 1);
    // The child may still be committing when the next writer opens, so the bound goes up to 10
    // seconds to let it wait.
    kvdb::CBase::SetDelaiVerrou(10000);
    {
        kvdb::CEcriture e(m_pBase);
        EXPECT_TRUE(e.bOuverte()) << e.sErreur();
    }
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    EXPECT_EQ(nombre(), 9);
    for (int fd : {tubeVers[0], tubeVers[1], tubeRetour[0], tubeRetour[1]}) ::close(fd);
}

TEST_F(EcritureRequeteDB, AutomaticIdentifiersAndUUIDs) {
    std::string sErr;
    auto pBase = kvdb::CBase::Cree(m_sDossier + "/ids", "table Jeton\nitem ID 24\nitem Code 46\nitem Nom 2 10\nkey ID unique\n",
                                   &sErr);
    ASSERT_TRUE(pBase) << sErr;
    kvdb::CGestionnaireTablesDB g(pBase);
    CFauxInsert ins;
    ins.tabColonnes = {"ID", "Nom"};
    // DEFAULT and NULL both ask for an identifier, giving 1 and 2; the explicit 10 is kept, and
    // the last row gets one more than the highest, 11.
    ins.tabLignes = {{"DEFAULT", "'a'"}, {"NULL", "'b'"}, {"10", "'c'"}, {"DEFAULT", "'d'"}};
    kvdb::CAccesDonneesDB* pi = kvdb::CAccesDonneesDB::pOuvre(pBase, L"Jeton", &sErr);
    ASSERT_TRUE(bExecute(&g, 4, pi, &ins, nullptr, &sErr)) << sErr;
    EXPECT_EQ(AppelSlot<int64_t>(&g, 30), 11);
    EXPECT_EQ(tabLignes(pi, {L"ID", L"Nom"}), (std::vector<std::string>{"1|a", "2|b", "10|c", "11|d"}));
    std::vector<std::string> tabCodes;
    // The INSERT does not name Code, so the values collected here come from the engine.
    for (pi->Acces().bPremier(-1); !pi->Acces().bEnDehors(); pi->Acces().bSuivant())
        tabCodes.push_back(pi->Acces().Valeur(1).sOctets);
    ASSERT_EQ(tabCodes.size(), 4u);
    for (const std::string& s : tabCodes) {
        ASSERT_EQ(s.size(), 16u);
        // A random UUID carries version 4 in the high half of byte 6 and the bits 10 at the top of
        // byte 8: 0x4A >> 4 is 4, 0xB3 >> 6 is 2. The cast keeps a signed char such as 0xB3 from
        // shifting as a negative number.
        EXPECT_EQ(static_cast<uint8_t>(s[6]) >> 4, 4);
        EXPECT_EQ(static_cast<uint8_t>(s[8]) >> 6, 2);
    }
    // unique only drops equal neighbours, so the codes must be sorted first; getting end() back
    // means no two are equal.
    std::sort(tabCodes.begin(), tabCodes.end());
    EXPECT_EQ(std::unique(tabCodes.begin(), tabCodes.end()), tabCodes.end());
    // An identifier set by an UPDATE above the highest raises it.
    CFauxUpdate up;
    up.tab = {{"ID", "", "50"}};
    auto* pf = new CFauxFiltre();
    pf->fnVerdict = [pi] { return pi->Acces().Valeur(0).nEntier == 2; };
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    // Drops the test's reference only: the UPDATE below still runs through the filter, which the
    // access must keep alive.
    pf->dwRelease();
    ASSERT_TRUE(bExecute(&g, 3, pi, nullptr, &up, &sErr)) << sErr;
    // A null filter lifts the restriction to record 2 before the access is used again.
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(nullptr), 1, 1);
    ins.tabLignes = {{"DEFAULT", "'e'"}};
    ASSERT_TRUE(bExecute(&g, 4, pi, &ins, nullptr, &sErr)) << sErr;
    // One above the 50 set by the UPDATE, where 12 would mean that only inserted identifiers were
    // counted.
    EXPECT_EQ(AppelSlot<int64_t>(&g, 30), 51);
    EXPECT_EQ(pi->dwRelease(), 0u);
}

// A logical name of a data file in another database: read and written
// there, the manager's transaction taking its writes with this database's;
// a table of a database no name of the manager reaches is refused.
TEST_F(EcritureRequeteDB, ANameOfAnotherDatabaseIsWrittenThereWithinTheTransaction) {
    kvdb::SChargement ch;
    ch.sDossier = m_sDossier + "/loin";
    ch.sSchema = "table Releve\nitem IDReleve 25\nitem Valeur 7\nkey IDReleve unique\n";
    ch.mapCSV = {{L"Releve", "IDReleve,Valeur\n1,2.5\n"}};
    std::string sErr;
    std::shared_ptr<kvdb::CBase> pLoin = kvdb::pCharge(ch, &sErr);
    ASSERT_TRUE(pLoin) << sErr;
    // Hides the fixture's nombre to count in either database. A new access is opened for each
    // count, and -1 stands for a table that could not be opened.
    auto nombre = [&](const std::shared_ptr<kvdb::CBase>& pBase, const wchar_t* pszTable) {
        auto p = kvdb::CAccesTable::Ouvre(pBase, pszTable, &sErr);
        return p ? p->nNbEnr(1) : -1;
    };
    auto inserer = [&](kvdb::CGestionnaireTablesDB* pg, IDataAccess* pi, const char* pszColonne, const char* pszID) {
        CFauxInsert ins;
        ins.tabColonnes = {pszColonne};
        ins.tabLignes = {{pszID}};
        return bExecute(pg, 4, pi, &ins, nullptr, &sErr);
    };
    kvdb::CAccesDonneesDB* pDirect = kvdb::CAccesDonneesDB::pOuvre(pLoin, L"Releve", &sErr);
    ASSERT_TRUE(pDirect) << sErr;
    // Must run before the logical name is declared below: at this point the manager has no name
    // leading to pLoin, hence the refusal.
    EXPECT_FALSE(inserer(m_pGestionnaire.get(), pDirect, "IDReleve", "5"));
    EXPECT_NE(sErr.find("another database"), std::string::npos) << sErr;
    EXPECT_EQ(pDirect->dwRelease(), 0u);

    m_pGestionnaire->DeclareNomLogique(L"Loin", L"Releve", pLoin);
    // Logical names are found whatever their case: LOIN and loin both reach Loin, whose physical
    // name is Releve.
    EXPECT_EQ(m_pGestionnaire->vbTableExiste(L"LOIN"), 1);
    EXPECT_STREQ(m_pGestionnaire->vpszGetPhysicalName(L"loin"), L"Releve");
    ITableDesc* piDescription = m_pGestionnaire->vpiGetDescription(L"Loin", nullptr);
    ASSERT_NE(piDescription, nullptr);
    piDescription->vRelease();
    IDataAccess* piLoin = m_pGestionnaire->vpiOuvreTable(L"Loin", nullptr, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(piLoin, nullptr);
    EXPECT_EQ(tabLignes(piLoin, {L"IDReleve", L"Valeur"}), (std::vector<std::string>{"1|2.5"}));
    // Rolled back, then committed: in both databases.
    for (const bool bValide : {false, true}) {
        SCOPED_TRACE(bValide ? "commit" : "rollback");
        // The rollback pass comes first and uses the same identifiers as the commit pass; a record
        // it left behind in either database would make the second insertion fail on the unique
        // key.
        ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
        EXPECT_TRUE(inserer(m_pGestionnaire.get(), pTable(L"Client"), "IDClient", "30")) << sErr;
        EXPECT_TRUE(inserer(m_pGestionnaire.get(), piLoin, "IDReleve", "2")) << sErr;
        EXPECT_TRUE(bTransaction(m_pGestionnaire.get(), bValide ? 19 : 20, &sErr)) << sErr;
        EXPECT_EQ(nombre(m_pBase, L"Client"), bValide ? 9 : 8);
        EXPECT_EQ(nombre(pLoin, L"Releve"), bValide ? 2 : 1);
    }
    EXPECT_EQ(piLoin->dwRelease(), 0u);
    // A connection that goes with its transaction open undoes it there too.
    {
        kvdb::CGestionnaireTablesDB g(m_pBase);
        g.DeclareNomLogique(L"Loin", L"Releve", pLoin);
        // Neither 19 nor 20 follows: the end of the block destroys the manager with its
        // transaction open.
        ASSERT_TRUE(bTransaction(&g, 18));
        IDataAccess* pi = g.vpiOuvreTable(L"Loin", nullptr, 0, 0, 0, 0, 0, nullptr);
        ASSERT_NE(pi, nullptr);
        EXPECT_TRUE(inserer(&g, pi, "IDReleve", "3")) << sErr;
        EXPECT_EQ(pi->dwRelease(), 0u);
    }
    // Still the 2 records of the committed pass; identifier 3 is gone.
    EXPECT_EQ(nombre(pLoin, L"Releve"), 2);
}

}  // namespace
