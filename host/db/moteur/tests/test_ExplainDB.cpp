// Memory accesses over a description (DUAL, the EXPLAIN output) and the
// plan that vExplain writes: one element per access, nested as the
// accesses are.
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FauxNoeudXML.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace explain {

// Builds accesses through the table manager's slots and checks both the rows they return and the
// plan they write as nested elements. The manager is created over the fixture's database for each
// test and dropped before that database is torn down. Accesses are composed from the bottom up,
// tables first, then join, group and union, and each one made by a slot is recorded in m_tabAcces.
class ExplainDB : public FixtureMoteurDB {
protected:
    void SetUp() override {
        FixtureMoteurDB::SetUp();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        FixtureMoteurDB::TearDown();
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

}  // namespace explain
using namespace explain;

TEST_F(ExplainDB, MemoryAccessOverADescription) {
    kvdb::CNQUtilDB util;
    INQItemDescription* pItem = util.vpiCreeItemDescription();
    pItem->vSetNom(L"EXPLAIN");
    pItem->vSetType(29);  // NVARCHAR
    INQTableDescription* pTable = util.vpiCreeTableDescription();
    pTable->vSetNom(L"EXPLAIN");
    CXError e(nullptr);
    // The item has to be in the table description before vbTermine closes it, and slot 16 is given
    // the finished description.
    ASSERT_TRUE(pTable->vbAjouteRubrique(pItem, &e));
    ASSERT_TRUE(pTable->vbTermine(0));
    IDataAccess* pm = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 16, pTable, 0);
    // The access is used long after these releases, so it must not depend on the test's references
    // to the descriptions.
    pTable->vRelease();
    pItem->vRelease();
    ASSERT_TRUE(pm);
    m_tabAcces.push_back(pm);
    EXPECT_EQ(pm->eGetAccessType(), 4);
    EXPECT_TRUE(pm->bHOuvre(2, 0x20000000, nullptr, 1, nullptr));
    // One record: the item's value set through item slot 4, then slot 26.
    IItemData* pi = AppelSlot<IItemData*>(pm, 3, L"EXPLAIN");
    ASSERT_TRUE(pi);
    CAny v = Texte(L"<explain/>");
    EXPECT_TRUE(AppelSlot<bool>(pi, 4, -1, static_cast<const CAny*>(&v)));
    // AppelSlot takes the parameter types from the arguments, so the null pointers need their
    // casts and the zero its suffix to match the slot's signature.
    AppelSlot<void>(pm, 26, 0ul, static_cast<CDistinctRecordHash*>(nullptr), static_cast<CInfoPathReplication*>(nullptr));
    EXPECT_EQ(tabLignes(pm, {L"EXPLAIN"}), std::vector<std::string>{"<explain/>"});
    // A view over it with "*", as the EXPLAIN statement makes.
    IDataAccess* pv = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 4, L"V", pm, L"*", 0);
    ASSERT_TRUE(pv);
    m_tabAcces.push_back(pv);
    EXPECT_EQ(tabLignes(pv, {L"EXPLAIN"}), std::vector<std::string>{"<explain/>"});
    // A description the engine utility did not make is refused.
    EXPECT_EQ(AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 16, static_cast<INQTableDescription*>(nullptr), 0), nullptr);
}

TEST_F(ExplainDB, OneElementPerAccessUnderTheNodeGiven) {
    // Clients 2 to 6 and 8 LEFT JOIN Commande GROUP BY Ville (Paris, NULL,
    // Lyon, Nice), in a union.
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    auto* pf = new CFauxFiltre();
    pf->sCle = L"IDClient";
    // Two closed ranges, 2 to 6 and 8 upwards, where nullopt means no upper limit. Client 7 falls
    // in the gap.
    pf->tabPlages = {{{{Entier(2), true}, {Entier(6), true}}}, {{{Entier(8), true}, {std::nullopt, true}}}};
    AppelSlot<void>(pc, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    pf->dwRelease();
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    AppelSlot<void>(po, 13, L"IDClient", static_cast<_eHORDER>(1010));
    CFausseEnum j;
    j.nJointure = 3;
    IDataAccess* pj = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&j),
                                              static_cast<IDataAccess*>(pc), static_cast<IDataAccess*>(po));
    ASSERT_TRUE(pj);
    m_tabAcces.push_back(pj);
    CFausseRubrique rVille(L"Client", L"Ville", 39);
    CFausseRubrique rNb(L"", L"nb", 5);
    rNb.nOp = 31;
    CFausseEnum g;
    g.tabRubriques = {&rVille, &rNb};
    // Two items come out but only Ville groups, hence items=1 in the plan. A null Ville forms a
    // group of its own, which makes four.
    g.tabGroupe = {&rVille};
    IDataAccess* pg = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 3, L"G", pj, static_cast<IEnumInfoRubrique*>(&g), 0);
    ASSERT_TRUE(pg);
    m_tabAcces.push_back(pg);
    // The same group serves as both branches, so its whole subtree must appear twice in the plan.
    IDataAccess* pu = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 35, pg, pg, static_cast<IEnumInfoRubrique*>(&j),
                                              L"UNION_1", static_cast<CXError*>(nullptr));
    ASSERT_TRUE(pu);
    m_tabAcces.push_back(pu);

    CFauxNoeud racine("explain");
    // Starts a walk of the group before the plan is requested, as the plan quotes a number of
    // groups that depends on the records.
    AppelSlot<void>(pg, 38, static_cast<const wchar_t*>(nullptr), 0u);
    AppelSlot<void>(pu, 70, static_cast<INoeudXML*>(&racine));
    // Each element reads as name(attributes)[children]. ranges=2 reflects the two ranges set on
    // Client; Commande was given an order but no filter, so its element ends at the key.
    std::string sGroupe =
        "query(name=G)[group(items=1,groups=4)[join(kind=left,filter=0)["
        "table(name=Client,alias=Client,key=IDClient,ranges=2,intervals=1,norecord=0),"
        "table(name=Commande,alias=Commande,key=IDClient)]]]";
    EXPECT_EQ(racine.sTexte(), "explain()[union(name=UNION_1,all=0)[" + sGroupe + "," + sGroupe + "]]");
    // Writing the plan must give back each node reference it took, or this count stays above 0.
    EXPECT_EQ(racine.nReferencesTenues(), 0);
}
