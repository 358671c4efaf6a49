// Writing statements and transactions through the table manager's slots
// (18 to 22, 30), driven by fakes of the module's IInsert and IUpdate; the
// same changes run in SQLite, whose tables are the oracle.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <set>
#include <thread>

#include "base/abi/ICommandeSql.h"
#include "base/errors/XError.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace {

// A value written as an SQL literal: NULL, an integer, a real or a quoted
// text; "DEFAULT" is no value.
kvdb::SValeur ValeurLitterale(const std::string& s) {
    if (s == "NULL") return {};
    if (s.front() == '\'') return kvdb::SValeur::Texte(kvdb::EGenre::TexteW, std::wstring(s.begin() + 1, s.end() - 1));
    if (s.find('.') != std::string::npos) return kvdb::SValeur::Reel(std::stod(s));
    return kvdb::SValeur::Entier(std::stoll(s));
}

std::string sJoint(const std::vector<std::string>& tab, const char* pszSep = ", ") {
    std::string s;
    for (size_t i = 0; i < tab.size(); ++i) s += (i ? pszSep : "") + tab[i];
    return s;
}

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The VALUES rows of an INSERT, or (with a source access) one row copying
// the source's items named in tabSource.
class CFauxInsert final : public IInsert {
public:
    std::vector<std::string> tabColonnes;
    std::vector<std::vector<std::string>> tabLignes;
    IDataAccess* piSource = nullptr;
    std::vector<std::string> tabSource;
    int nNbListeInsert() override { return piSource ? 1 : static_cast<int>(tabLignes.size()); }
    bool bInsert(IDataAccess* pi, const ICommandeSql*, int nLigne, CXError* pclErreur) override {
        for (size_t c = 0; c < tabColonnes.size(); ++c) {
            IItemData* pItem = AppelSlot<IItemData*>(pi, 3, sLarge(tabColonnes[c]).c_str());
            if (!pItem) return false;
            if (piSource) {
                IItemData* pS = AppelSlot<IItemData*>(piSource, 3, sLarge(tabSource[c]).c_str());
                AppelSlot<void>(pItem, 5, pS);
                continue;
            }
            const std::string& s = tabLignes.at(static_cast<size_t>(nLigne)).at(c);
            if (s == "DEFAULT") {
                AppelSlot<void>(pItem, 6, static_cast<CAny*>(nullptr));
                continue;
            }
            CAny a;
            kvdb::ValeurVersAny(ValeurLitterale(s), &a);
            if (s == "'bad'") kvdb::ValeurVersAny(kvdb::SValeur::Texte(kvdb::EGenre::TexteW, L"not a number"), &a);
            if (!AppelSlot<bool>(pItem, 4, -1, static_cast<const CAny*>(&a))) return false;
        }
        return true;
    }
    bool bValeurRubriqueDefinie(const wchar_t*, const ICommandeSql*) override { return true; }
    std::string sSQL(const std::string& sTable) const {
        std::vector<std::string> r;
        for (const auto& l : tabLignes) r.push_back("(" + sJoint(l) + ")");
        return "INSERT INTO " + sTable + " (" + sJoint(tabColonnes) + ") VALUES " + sJoint(r);
    }
};

// SET column = source * factor + shift (a real item), or = a literal.
struct SAffectation {
    std::string sColonne, sSource, sLitteral;
    double dFacteur = 1, dDecalage = 0;
};
class CFauxUpdate final : public IUpdate {
public:
    std::vector<SAffectation> tab;
    bool vbInit(IDataAccess* pi, CXError*) override {
        m_tabItems.clear();
        for (const auto& a : tab)
            m_tabItems.emplace_back(AppelSlot<IItemData*>(pi, 3, sLarge(a.sColonne).c_str()),
                                    a.sSource.empty() ? nullptr : AppelSlot<IItemData*>(pi, 3, sLarge(a.sSource).c_str()));
        return true;
    }
    bool vbUpdate(CXError*) override {
        for (size_t i = 0; i < tab.size(); ++i) {
            CAny v;
            if (m_tabItems[i].second) {
                m_tabItems[i].second->bGetValeur(&v, -1, 0);
                double d = 0;
                if (!v.bIsNull() && !v.bIsNullBD() && v.nGetREAL(&d) == 0)
                    kvdb::ValeurVersAny(kvdb::SValeur::Reel(d * tab[i].dFacteur + tab[i].dDecalage), &v);
            } else {
                kvdb::ValeurVersAny(ValeurLitterale(tab[i].sLitteral), &v);
            }
            if (!AppelSlot<bool>(m_tabItems[i].first, 4, -1, static_cast<const CAny*>(&v))) return false;
        }
        return true;
    }
    bool bValeurRubriqueDefinie(const wchar_t*) override { return true; }

private:
    std::vector<std::pair<IItemData*, IItemData*>> m_tabItems;
};

class EcritureRequeteDB : public FixtureMoteurDB {
public:
    using FixtureMoteurDB::pTable;

protected:
    void SetUp() override {
        FixtureMoteurDB::SetUp();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        kvdb::CBase::SetDelaiVerrou(10000);
        FixtureMoteurDB::TearDown();
    }
public:
    // Slot 22 on a statement of that type over that source.
    bool bExecute(kvdb::CGestionnaireTablesDB* pg, int nType, IDataAccess* piSource, IInsert* piInsert,
                  IUpdate* piUpdate, std::string* psErreur = nullptr, ICommandeSql* piSelect = nullptr) {
        CFausseRequete r;
        r.nType = nType;
        r.piInsert = piInsert;
        r.piUpdate = piUpdate;
        r.piSourceInsert = piSelect;
        IDataAccess* piSortie = nullptr;
        CXError e(nullptr);
        bool b = AppelSlot<bool>(pg, 22, &piSortie, static_cast<ICommandeSql*>(&r), L"w", L"", 0u, piSource, 0, &e);
        EXPECT_EQ(piSortie, nullptr);
        if (psErreur && e.pszGetSystemErrorMessage()) {
            std::wstring w = e.pszGetSystemErrorMessage();
            *psErreur = std::string(w.begin(), w.end());
        }
        return b;
    }
    bool bTransaction(kvdb::CGestionnaireTablesDB* pg, int nSlot, std::string* psErreur = nullptr) {
        CXError e(nullptr);
        bool b = AppelSlot<bool>(pg, nSlot, 4, &e);
        if (psErreur && e.pszGetSystemErrorMessage()) {
            std::wstring w = e.pszGetSystemErrorMessage();
            *psErreur = std::string(w.begin(), w.end());
        }
        return b;
    }
    // A table access whose walk goes through a filter keeping the records
    // the test's function accepts (the planner's access of a WHERE).
    kvdb::CAccesDonneesDB* pTableOu(const wchar_t* pszTable, std::function<bool(kvdb::CAccesTable&)> fn) {
        kvdb::CAccesDonneesDB* pi = pTable(pszTable);
        if (fn) {
            auto* pf = new CFauxFiltre();
            pf->fnVerdict = [pi, fn] { return fn(pi->Acces()); };
            AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
            pf->dwRelease();
        }
        return pi;
    }
    std::vector<std::string> tabTable(const wchar_t* pszTable, const std::vector<const wchar_t*>& tabItems) {
        auto r = tabLignes(pTable(pszTable), tabItems);
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<std::string> tabOracle(const std::string& sSQL) {
        auto r = tabSQLite(sSQL);
        std::sort(r.begin(), r.end());
        return r;
    }
    void SQLite(const std::string& s) {
        char* psz = nullptr;
        int rc = sqlite3_exec(m_pSQLite, s.c_str(), nullptr, nullptr, &psz);
        EXPECT_EQ(rc, SQLITE_OK) << s << ": " << (psz ? psz : "");
        sqlite3_free(psz);
    }
    void CompareTables() {
        EXPECT_EQ(tabTable(L"Client", {L"IDClient", L"Nom", L"Ville", L"Solde"}),
                  tabOracle("SELECT IDClient, Nom, Ville, Solde FROM Client"));
        EXPECT_EQ(tabTable(L"Commande", {L"IDCommande", L"IDClient", L"Montant", L"Produit"}),
                  tabOracle("SELECT IDCommande, IDClient, Montant, Produit FROM Commande"));
    }
    // The committed record count of Client.
    int64_t nombre() {
        std::string sErr;
        auto p = kvdb::CAccesTable::Ouvre(m_pBase, L"Client", &sErr);
        return p->nNbEnr(1);
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

double dSolde(kvdb::CAccesTable& a) {
    kvdb::SValeur v = a.Valeur(3);
    return v.bNull() ? 0 : v.dReel;
}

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
             up.tab = {{"Solde", "Solde", "", 2, 1}};
             auto* pi = t->pTableOu(L"Client", [](kvdb::CAccesTable& a) { return a.Valeur(2).sTexte == L"Lyon"; });
             return t->bExecute(t->m_pGestionnaire.get(), 3, pi, nullptr, &up);
         }},
        // A key item changes: the key and the reads by it follow.
        {"UPDATE Client SET Ville = 'Brest', Nom = 'Zed' WHERE Solde < 0 OR Solde IS NULL",
         [](EcritureRequeteDB* t) {
             CFauxUpdate up;
             up.tab = {{"Ville", "", "'Brest'"}, {"Nom", "", "'Zed'"}};
             auto* pi = t->pTableOu(L"Client", [](kvdb::CAccesTable& a) { return a.Valeur(3).bNull() || dSolde(a) < 0; });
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
             return t->bExecute(t->m_pGestionnaire.get(), 5, t->pTable(L"Client"), nullptr, nullptr);
         }},
    };
    for (const SEtape& e : tabEtapes) {
        SCOPED_TRACE(e.pszSQL);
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
    EXPECT_EQ(tabLignes(pc, {L"IDClient"}).size(), tabSQLite("SELECT IDClient FROM Commande").size());
}

TEST_F(EcritureRequeteDB, RefusedStatementsLeaveTheTableUnchanged) {
    struct SCas {
        const char* pszNom;
        std::vector<std::vector<std::string>> tabLignes;
        const char* pszErreur;
    };
    const std::vector<SCas> tabCas = {
        {"unique key taken by a stored record", {{"30", "'A'"}, {"31", "'B'"}, {"1", "'C'"}, {"32", "'D'"}},
         "duplicate value on unique key IDClient"},
        {"unique key taken by an earlier row", {{"20", "'A'"}, {"20", "'B'"}}, "duplicate value on unique key"},
        {"value that does not convert", {{"20", "'A'"}, {"'bad'", "'B'"}}, "cannot be converted for item IDClient"},
    };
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

TEST_F(EcritureRequeteDB, TransactionsCommitRollBackAndShowTheirOwnChanges) {
    auto inserer = [&](kvdb::CGestionnaireTablesDB* pg, const char* pszID, std::string* psErr = nullptr) {
        CFauxInsert ins;
        ins.tabColonnes = {"IDClient", "Nom"};
        ins.tabLignes = {{pszID, "'T'"}};
        return bExecute(pg, 4, pTable(L"Client"), &ins, nullptr, psErr);
    };
    auto nombreAilleurs = [&] {
        // A reader of another thread sees the committed snapshot only.
        int64_t n = -1;
        std::thread([&] {
            std::string sErr;
            auto p = kvdb::CAccesTable::Ouvre(m_pBase, L"Client", &sErr);
            n = p->nNbEnr(1);
        }).join();
        return n;
    };
    kvdb::CAccesDonneesDB* pi = pTable(L"Client");
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
    std::string sErr;
    EXPECT_FALSE(bTransaction(m_pGestionnaire.get(), 18, &sErr));
    EXPECT_EQ(sErr, "a transaction is already open");
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "30"));
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "31"));
    // A failing statement inside the transaction undoes itself only.
    EXPECT_FALSE(inserer(m_pGestionnaire.get(), "30"));
    EXPECT_EQ(pi->xllHNbEnr(1, 0), 10);
    EXPECT_EQ(tabLignes(pi, {L"IDClient"}).size(), 10u);
    EXPECT_EQ(nombreAilleurs(), 8);
    // Another connection on this thread is refused at once; one on another
    // thread waits for the lock bound.
    kvdb::CGestionnaireTablesDB autre(m_pBase);
    EXPECT_FALSE(inserer(&autre, "40", &sErr));
    EXPECT_NE(sErr.find("conflict"), std::string::npos) << sErr;
    kvdb::CBase::SetDelaiVerrou(150);
    std::string sErrFil;
    auto t0 = std::chrono::steady_clock::now();
    std::thread([&] {
        kvdb::CEcriture e(m_pBase, &autre);
        EXPECT_FALSE(e.bOuverte());
        sErrFil = e.sErreur();
    }).join();
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(150));
    EXPECT_NE(sErrFil.find("conflict"), std::string::npos) << sErrFil;
    // ROLLBACK restores; a walk begun in the transaction goes on after it.
    AppelSlot<void>(pi, 38, static_cast<const wchar_t*>(nullptr), 0u);
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 20));
    EXPECT_EQ(tabLignes(pi, {L"IDClient"}).size(), 8u);
    EXPECT_EQ(nombreAilleurs(), 8);
    EXPECT_FALSE(bTransaction(m_pGestionnaire.get(), 19, &sErr));
    // COMMIT keeps; every isolation level is accepted.
    EXPECT_TRUE(bTransaction(m_pGestionnaire.get(), 21));
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "32"));
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 19));
    EXPECT_EQ(nombreAilleurs(), 9);
    // A transaction left open when the connection goes is undone.
    {
        kvdb::CGestionnaireTablesDB g(m_pBase);
        ASSERT_TRUE(bTransaction(&g, 18));
        ASSERT_TRUE(inserer(&g, "33"));
    }
    EXPECT_EQ(nombreAilleurs(), 9);
    // A walk by key goes on across a write of its transaction (seeing it)
    // and across the COMMIT (in a fresh snapshot).
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "34"));
    kvdb::CAccesTable& a = pi->Acces();
    std::vector<int64_t> tabVus;
    ASSERT_TRUE(a.bPremier(0));
    tabVus.push_back(a.Valeur(0).nEntier);
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "35"));
    for (int i = 0; i < 3 && a.bSuivant(); ++i) tabVus.push_back(a.Valeur(0).nEntier);
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 19));
    while (a.bSuivant()) tabVus.push_back(a.Valeur(0).nEntier);
    EXPECT_EQ(tabVus, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 32, 34, 35}));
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
        int64_t nAvant = nombre();
        pid_t pid = ::fork();
        if (pid == 0) {
            kvdb::CBase::OublieTout();
            std::string sErr;
            auto p = kvdb::CBase::Ouvre(m_sDossier + "/base", &sErr);
            int x = 0;
            if (!p || !p->bDebutTransaction(&x, &sErr)) ::_exit(2);
            {
                kvdb::CEcriture e(p, &x);
                for (int i = 0; i < nLignes; ++i)
                    e.bAjoute(0, {kvdb::SValeur::Entier(1000 + nEssai * nLignes + i), kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"K"),
                                  kvdb::SValeur(), kvdb::SValeur()});
                if (!e.bValide()) ::_exit(3);
            }
            char c = 1;
            if (::write(tube[1], &c, 1) != 1) ::_exit(4);
            p->bFinTransaction(&x, true, &sErr);
            ::_exit(0);
        }
        ::close(tube[1]);
        char c;
        ASSERT_EQ(::read(tube[0], &c, 1), 1);
        ::close(tube[0]);
        ::usleep(static_cast<useconds_t>(tabDelais[static_cast<size_t>(nEssai)]));
        ::kill(pid, SIGKILL);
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
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    EXPECT_EQ(nombre(), 8);
    // Once the other process commits, the writer goes on (and sees its
    // record).
    ASSERT_EQ(::write(tubeVers[1], &c, 1), 1);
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
    ins.tabLignes = {{"DEFAULT", "'a'"}, {"NULL", "'b'"}, {"10", "'c'"}, {"DEFAULT", "'d'"}};
    kvdb::CAccesDonneesDB* pi = kvdb::CAccesDonneesDB::pOuvre(pBase, L"Jeton", &sErr);
    ASSERT_TRUE(bExecute(&g, 4, pi, &ins, nullptr, &sErr)) << sErr;
    EXPECT_EQ(AppelSlot<int64_t>(&g, 30), 11);
    EXPECT_EQ(tabLignes(pi, {L"ID", L"Nom"}), (std::vector<std::string>{"1|a", "2|b", "10|c", "11|d"}));
    std::vector<std::string> tabCodes;
    for (pi->Acces().bPremier(-1); !pi->Acces().bEnDehors(); pi->Acces().bSuivant())
        tabCodes.push_back(pi->Acces().Valeur(1).sOctets);
    ASSERT_EQ(tabCodes.size(), 4u);
    for (const std::string& s : tabCodes) {
        ASSERT_EQ(s.size(), 16u);
        EXPECT_EQ(static_cast<uint8_t>(s[6]) >> 4, 4);
        EXPECT_EQ(static_cast<uint8_t>(s[8]) >> 6, 2);
    }
    std::sort(tabCodes.begin(), tabCodes.end());
    EXPECT_EQ(std::unique(tabCodes.begin(), tabCodes.end()), tabCodes.end());
    // An identifier set by an UPDATE above the highest raises it.
    CFauxUpdate up;
    up.tab = {{"ID", "", "50"}};
    auto* pf = new CFauxFiltre();
    pf->fnVerdict = [pi] { return pi->Acces().Valeur(0).nEntier == 2; };
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    pf->dwRelease();
    ASSERT_TRUE(bExecute(&g, 3, pi, nullptr, &up, &sErr)) << sErr;
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(nullptr), 1, 1);
    ins.tabLignes = {{"DEFAULT", "'e'"}};
    ASSERT_TRUE(bExecute(&g, 4, pi, &ins, nullptr, &sErr)) << sErr;
    EXPECT_EQ(AppelSlot<int64_t>(&g, 30), 51);
    EXPECT_EQ(pi->dwRelease(), 0u);
}

}  // namespace
