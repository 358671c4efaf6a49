// FROM items of parsed statements: what the virtual machine reads through
// IInfoFrom's slots and the module's five exports, their SQL text, and the
// FROM list's lookups.
#include <gtest/gtest.h>

#include "base/abi/tests/AppelSlot.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class InfoFrom : public CFixtureTablesSQL {};

bool operator==(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(InfoFrom, ExportsAndSlotsOfParsedItems) {
    PRequete p = Analyse(L"SELECT c.Nom FROM Client c, Commande, (SELECT Nom FROM Client) AS s");
    ASSERT_TRUE(p);
    p->AddSubQueryInEachFromArray();
    unsigned n = 0;
    std::vector<IInfoFrom*> v;
    while (IInfoFrom* pi = p->piEnumFichierFrom(n)) v.push_back(pi);
    ASSERT_EQ(v.size(), 3u);
    struct Attendu {
        const wchar_t* pszNom;
        const wchar_t* pszAlias;
        tagRECT stNom, stAlias;
        bool bSource;
    } tab[] = {
        {L"Client", L"c", {18, 0, 23, 0}, {25, 0, 25, 0}, false},
        {L"Commande", L"Commande", {28, 0, 35, 0}, {0, 0, 0, 0}, false},
        {L"s", L"s", {0, 0, 0, 0}, {0, 0, 0, 0}, true},
    };
    for (size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        IInfoFrom* pi = v[i];
        const Attendu& a = tab[i];
        EXPECT_STREQ(Export_IInfoFrom_pszGetNom(pi), a.pszNom);
        EXPECT_STREQ(Export_IInfoFrom_pszGetAlias(pi), a.pszAlias);
        tagRECT st{-1, -1, -1, -1};
        Export_IInfoFrom_stGetPosition(pi, &st);
        EXPECT_TRUE(st == a.stNom) << st.left << "," << st.right;
        Export_IInfoFrom_stGetPositionAlias(pi, &st);
        EXPECT_TRUE(st == a.stAlias) << st.left << "," << st.right;
        ICommandeSql* piSource = Export_IInfoFrom_piGetSource(pi);
        EXPECT_EQ(piSource != nullptr, a.bSource);
        if (piSource) {
            EXPECT_EQ(piSource, static_cast<ICommandeSql*>(p->clGetSousRequetesFrom().pclGet(0)));
        }
        // The same answers through the raw slots.
        EXPECT_STREQ(kvabitest::AppelSlot<const wchar_t*>(pi, 2), a.pszNom);
        EXPECT_STREQ(kvabitest::AppelSlot<const wchar_t*>(pi, 3), a.pszAlias);
        EXPECT_TRUE(kvabitest::AppelSlot<tagRECT>(pi, 4) == a.stNom);
        EXPECT_EQ(kvabitest::AppelSlot<ICommandeSql*>(pi, 5), piSource);
        EXPECT_TRUE(kvabitest::AppelSlot<tagRECT>(pi, 6) == a.stAlias);
    }
    // Slots 0 and 1 count references.
    auto* pcl = static_cast<CInfoFrom*>(v[0]);
    const uint32_t nAvant = pcl->dwGetRefCount();
    kvabitest::AppelSlot<void>(v[0], 0);
    EXPECT_EQ(pcl->dwGetRefCount(), nAvant + 1);
    kvabitest::AppelSlot<void>(v[0], 1);
    EXPECT_EQ(pcl->dwGetRefCount(), nAvant);
}

TEST_F(InfoFrom, TextLookupsAndChecks) {
    CTableauFrom tab;
    const CInfoToken clNom(5, 10);
    tab.nAjouteTable(L"Client", nullptr, &clNom, nullptr);
    tab.nAjouteTable(L"Client", L"client", nullptr, nullptr);
    tab.nAjouteTable(L"Ma table", L"select", nullptr, nullptr);
    tab.nAjouteTable(L"Commande", L"k", nullptr, nullptr);
    CXYString<wchar_t> s;
    EXPECT_TRUE(tab.bGetSQL(&s, CGetSqlFlags()));
    // No alias written when it equals the name exactly; names quoted.
    EXPECT_STREQ(s.pszGet(), L"Client , Client client , \"Ma table\" \"select\" , Commande k ");
    EXPECT_EQ(tab.nNumTable(L"CLIENT"), -1);        // two items answer to it
    EXPECT_EQ(tab.nNumTable(L"k"), 3);
    EXPECT_EQ(tab.nNumTable(L"Commande"), -2);      // by alias only
    EXPECT_EQ(tab.nNumTableParNom(L"commande"), 3);
    EXPECT_EQ(tab.nNumTableParNom(L"client"), -1);
    EXPECT_EQ(tab.nNumParAliasPuisNom(L"client"), -3);
    EXPECT_EQ(tab.nNumParAliasPuisNom(L"Commande"), 3);
    EXPECT_EQ(tab.nPremierNumParNom(L"CLIENT"), 0);
    EXPECT_EQ(tab.pclGet(0)->wGetFin(), 10);
    EXPECT_TRUE(tab.pclGet(0)->bSameTable(tab.pclGet(1)));
    tab.Supprime(0);
    EXPECT_EQ(tab.nGetNbElement(), 3);
    EXPECT_STREQ(tab.pclGet(0)->pszAlias(), L"client");

    // Sub-query items are never the same table.
    PRequete p = Analyse(L"SELECT Nom FROM Client");
    CInfoFrom a(p.get(), L"s"), b(p.get(), L"s");
    EXPECT_FALSE(a.bSameTable(&b));

    // The statement looks its items up by alias first.
    PRequete q = Analyse(L"SELECT Nom FROM Client c, Commande");
    EXPECT_EQ(q->nAjouteTable(L"Autre", L"C", nullptr, nullptr), 0);  // the alias is there
    EXPECT_EQ(q->vnGetNbTable(), 2);
    EXPECT_EQ(q->nAjouteTable(L"Commande", L"k", nullptr, nullptr), 2);
    EXPECT_EQ(q->vnNumTableParNom(L"commande"), -1);

    // DUAL in any case checks without the data description.
    PRequete d = Analyse(L"SELECT 1 FROM Dual");
    EXPECT_TRUE(Verifie(d.get()).bOk);
}

}  // namespace
