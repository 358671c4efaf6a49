// Generations of a table's sub-databases: a data file deleted and created
// again in the same layout takes back its emptied sub-databases (no handle
// of the environment's reserve, no room of its file per re-creation); any
// other layout takes fresh ones, which a process holding the earlier layout
// never writes into; a database without the layout records takes fresh
// names once.
#include <gtest/gtest.h>
#include <lmdb.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/db/BaseDB.h"
#include "host/db/FichierDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;

namespace {

// "Nom" (text, a key with duplicates) and "Age" (integer, a unique key),
// and with bLong a third item "Ville".
STable TableClient(bool bLong = false) {
    STable t;
    std::vector<std::pair<const wchar_t*, int>> tab = {{L"Nom", 2}, {L"Age", 4}};
    if (bLong) tab.push_back({L"Ville", 2});
    for (auto [psz, nType] : tab) {
        SRubrique r;
        r.sNom = psz;
        r.nType = nType;
        r.nTaille = nType == 2 ? 40 : 0;
        t.tabRubriques.push_back(r);
    }
    for (int i = 0; i < 2; ++i) {
        SCle c;
        c.sNom = t.tabRubriques[i].sNom;
        c.tabRubriques = {i};
        c.tabDescendant = {false};
        c.bUnique = i == 1;
        t.tabCles.push_back(c);
    }
    return t;
}

std::vector<SValeur> Valeurs(const STable& t, const wchar_t* pszNom, int64_t nAge) {
    std::vector<SValeur> tab(t.tabRubriques.size(), SValeur::Null());
    tab[0] = SValeur::Texte(EGenre::Texte8, pszNom);
    tab[1] = SValeur::Entier(nAge);
    return tab;
}

// Named sub-databases in the environment's file.
size_t nSousBases(CBase& base) {
    MDB_txn* pTxn = nullptr;
    MDB_dbi dbi = 0;
    MDB_stat st{};
    if (mdb_txn_begin(base.pEnv(), nullptr, MDB_RDONLY, &pTxn) != 0) return 0;
    const bool b = mdb_dbi_open(pTxn, nullptr, 0, &dbi) == 0 && mdb_stat(pTxn, dbi, &st) == 0;
    mdb_txn_abort(pTxn);
    return b ? st.ms_entries : 0;
}

// The records a fresh open of the file finds.
std::vector<std::wstring> Noms(const std::string& sChemin) {
    std::vector<std::wstring> tab;
    std::string sErr;
    auto p = CFichierDB::Ouvre(sChemin, &sErr);
    for (uint64_t n = 1; p && n <= 8; ++n) {
        std::vector<SValeur> tabV;
        if (p->nEtat(n) == CFichierDB::ETAT_ACTIF && p->bLitAPart(n, &tabV)) tab.push_back(tabV[0].sTexte);
    }
    return tab;
}

class GenerationsDBTest : public CDossierClientTest {};

// Far more re-creations than the environment's reserve of handles (512 past
// what its file holds) would allow if each took fresh sub-databases; each
// re-created file is empty (its unique key takes the same value again).
TEST_F(GenerationsDBTest, ReCreatedInTheSameLayoutTakesBackItsSubDatabases) {
    const STable t = TableClient();
    std::string sErr;
    size_t nApresPremiere = 0;
    for (int i = 0; i < 1500; ++i) {
        auto p = CFichierDB::Cree(m_sChemin, t, &sErr);
        ASSERT_TRUE(p) << "creation " << i + 1 << ": " << sErr;
        uint64_t n = 0;
        ASSERT_TRUE(p->bAjoute(Valeurs(t, L"Dupont", 40), &n, false)) << "creation " << i + 1 << ": " << p->sErreur();
        ASSERT_EQ(n, 1u);
        if (i == 0) nApresPremiere = nSousBases(*p->pBase());
        else ASSERT_EQ(nSousBases(*p->pBase()), nApresPremiere) << "creation " << i + 1;
    }
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{L"Dupont"});
    // Opened again by a fresh registry: the same file.
    CBase::OublieTout();
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{L"Dupont"});
}

// The catalogue's schema text as committed.
std::string sSchemaCommis(CBase& base) {
    MDB_txn* pTxn = nullptr;
    if (mdb_txn_begin(base.pEnv(), nullptr, MDB_RDONLY, &pTxn) != 0) return {};
    MDB_val k{6, const_cast<char*>("schema")}, v{};
    std::string s;
    if (mdb_get(pTxn, base.dbiCatalogue(), &k, &v) == 0) s.assign(static_cast<const char*>(v.mv_data), v.mv_size);
    mdb_txn_abort(pTxn);
    return s;
}

// Made again over its records in the same layout, the file's table is
// emptied where it is: no schema change, the same table, numbers from 1
// again; another layout replaces the table.
TEST_F(GenerationsDBTest, ReCreatedInTheSameLayoutIsEmptiedWithoutASchemaChange) {
    const STable t = TableClient();
    std::string sErr;
    auto p = CFichierDB::Cree(m_sChemin, t, &sErr);
    ASSERT_TRUE(p) << sErr;
    uint64_t n = 0;
    for (const wchar_t* psz : {L"Dupont", L"Martin"}) ASSERT_TRUE(p->bAjoute(Valeurs(t, psz, n + 40), &n, false));
    const std::string sAvant = sSchemaCommis(*p->pBase());
    const int nTable = p->pBase()->Schema().nTable(p->Table().sNom);
    p = CFichierDB::Cree(m_sChemin, t, &sErr);
    ASSERT_TRUE(p) << sErr;
    EXPECT_EQ(sSchemaCommis(*p->pBase()), sAvant);
    EXPECT_EQ(p->pBase()->Schema().nTable(p->Table().sNom), nTable);
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{});
    ASSERT_TRUE(p->bAjoute(Valeurs(t, L"Durand", 40), &n, false)) << p->sErreur();
    EXPECT_EQ(n, 1u);
    p = CFichierDB::Cree(m_sChemin, TableClient(true), &sErr);
    ASSERT_TRUE(p) << sErr;
    EXPECT_NE(sSchemaCommis(*p->pBase()), sAvant);
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{});
}

// Another layout takes fresh names, each time it changes; the same one
// again takes them back.
TEST_F(GenerationsDBTest, AnotherLayoutTakesFreshSubDatabases) {
    std::string sErr;
    auto nApres = [&](const STable& t) {
        auto p = CFichierDB::Cree(m_sChemin, t, &sErr);
        EXPECT_TRUE(p) << sErr;
        return p ? nSousBases(*p->pBase()) : 0;
    };
    const size_t n1 = nApres(TableClient(false));
    const size_t n2 = nApres(TableClient(true));
    EXPECT_EQ(n2, n1 + 4);  // records, memos and two keys
    EXPECT_EQ(nApres(TableClient(true)), n2);
    EXPECT_EQ(nApres(TableClient(false)), n2 + 4);
    STable tUnique = TableClient(false);
    tUnique.tabCles[0].bUnique = true;  // the key's LMDB flags change
    EXPECT_EQ(nApres(tUnique), n2 + 8);
}

// A process that opened the file before another one made it again in
// another layout writes into its earlier generation, never into the new
// file.
TEST_F(GenerationsDBTest, AProcessHoldingTheEarlierLayoutNeverWritesIntoTheNewOne) {
    const STable t = TableClient(false), tLong = TableClient(true);
    std::string sErr;
    auto p = CFichierDB::Cree(m_sChemin, t, &sErr);
    ASSERT_TRUE(p) << sErr;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CBase::OublieTout();
        std::string s;
        auto pEnfant = CFichierDB::Cree(m_sChemin, tLong, &s);
        uint64_t n = 0;
        ::_exit(pEnfant && pEnfant->bAjoute(Valeurs(tLong, L"Enfant", 1), &n, false) ? 0 : 1);
    }
    int nStatut = 0;
    ASSERT_EQ(::waitpid(pid, &nStatut, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    uint64_t n = 0;
    EXPECT_TRUE(p->bAjoute(Valeurs(t, L"Ancien", 2), &n, false)) << p->sErreur();
    p.reset();
    CBase::OublieTout();
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{L"Enfant"});
}

// A database whose catalogue has no layout record for the table (written
// before it): its next creation takes fresh names once, then takes them
// back.
TEST_F(GenerationsDBTest, ADatabaseWithoutLayoutRecordsTakesFreshNamesOnce) {
    const STable t = TableClient();
    std::string sErr;
    auto p = CFichierDB::Cree(m_sChemin, t, &sErr);
    ASSERT_TRUE(p) << sErr;
    uint64_t n = 0;
    ASSERT_TRUE(p->bAjoute(Valeurs(t, L"Dupont", 40), &n, false)) << p->sErreur();
    std::shared_ptr<CBase> pBase = p->pBase();
    const std::string sCle = "l:" + std::string(p->Table().sNom.begin(), p->Table().sNom.end());
    p.reset();
    {
        MDB_txn* pTxn = nullptr;
        ASSERT_EQ(mdb_txn_begin(pBase->pEnv(), nullptr, 0, &pTxn), 0);
        MDB_val k{sCle.size(), const_cast<char*>(sCle.data())};
        ASSERT_EQ(mdb_del(pTxn, pBase->dbiCatalogue(), &k, nullptr), 0);
        ASSERT_EQ(mdb_txn_commit(pTxn), 0);
    }
    pBase.reset();
    CBase::OublieTout();
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{L"Dupont"});
    auto nApres = [&] {
        auto pf = CFichierDB::Cree(m_sChemin, t, &sErr);
        EXPECT_TRUE(pf) << sErr;
        return pf ? nSousBases(*pf->pBase()) : 0;
    };
    const size_t n1 = nApres();
    EXPECT_EQ(nApres(), n1);
    EXPECT_EQ(Noms(m_sChemin), std::vector<std::wstring>{});
}

}  // namespace
