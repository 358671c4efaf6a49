// Joins, products and unions of the stand-in against SQLite on the same
// rows: join kinds (RIGHT and FULL included), nested joins, a keyed nested
// loop driven by reset entries, unions of alternatives and of a
// statement's parts.
#include <algorithm>
#include <memory>

#include "base/abi/ITTableau.h"
#include "base/containers/HashTableBounce.h"

#include "host/db/moteur/AccesVueDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace jointure {

class JointureDB : public FixtureMoteurDB {
protected:
    void SetUp() override {
        FixtureMoteurDB::SetUp();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        FixtureMoteurDB::TearDown();
    }
    // Rows of an access: the values of (file, item) pairs, sorted.
    static std::vector<std::string> tabTriees(IDataAccess* pi,
                                              const std::vector<std::pair<const wchar_t*, const wchar_t*>>& tab) {
        std::vector<std::string> r;
        pi->xParseFirst(nullptr, 0);
        while (!pi->bGetHEnDehors()) {
            std::string s;
            for (size_t i = 0; i < tab.size(); ++i) s += (i ? "|" : "") + sValeur(ValeurDe(pi, tab[i].first, tab[i].second));
            r.push_back(s);
            pi->xParseNext(nullptr, 0, 0);
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<std::string> tabOracle(const std::string& sSQL) {
        auto r = tabSQLite(sSQL);
        std::sort(r.begin(), r.end());
        return r;
    }
    // A join access of a kind through slot 37 on the equality of two items.
    // Left outer joins and unmatched rows (3, 5) test it in the inner
    // access's record filter, as the planner builds them (their join filter
    // tests joined rows); the other kinds take it as the join filter.
    // fnApres, when given, is a left outer join's filter on the joined rows.
    IDataAccess* pJointure(int nJointure, IDataAccess* piG, IDataAccess* piD, const wchar_t* pszFichierG,
                           const wchar_t* pszRubG, const wchar_t* pszFichierD, const wchar_t* pszRubD,
                           std::function<bool(IDataAccess*)> fnApres = nullptr) {
        CFausseEnum e;
        e.nJointure = nJointure;
        auto* p = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&e), piG, piD);
        EXPECT_TRUE(p);
        auto egal = [=] {
            CAny a = ValeurDe(piG, pszFichierG, pszRubG), b = ValeurDe(piD, pszFichierD, pszRubD);
            return !a.bIsNull() && !b.bIsNull() && sValeur(a) == sValeur(b);
        };
        if (nJointure == 3 || nJointure == 5) {
            auto* pf = new CFauxFiltre();
            pf->fnVerdict = egal;
            AppelSlot<void>(piD, 8, static_cast<ISQLFilter*>(pf), 1, 1);
            pf->dwRelease();
        }
        IExpEvaluable* f = nullptr;
        if (fnApres)
            f = new CFauxEvaluable([=] { return Entier(fnApres(p)); });
        else if (nJointure != 3 && nJointure != 5)
            f = new CFauxEvaluable([=] { return Entier(egal()); });
        if (f) {
            AppelSlot<void>(p, 68, f);
            f->dwRelease();
        }
        m_tabAcces.push_back(p);
        return p;
    }
    // Rows of an access in the order read, forwards or backwards.
    static std::vector<std::string> tabDansLOrdre(IDataAccess* pi, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& tab,
                                                 bool bArriere) {
        std::vector<std::string> r;
        if (bArriere) pi->xParseLast(nullptr, 0);
        else pi->xParseFirst(nullptr, 0);
        while (!pi->bGetHEnDehors()) {
            r.push_back(sLigne(pi, tab));
            if (bArriere) pi->xParsePrevious(nullptr, 0, 0);
            else pi->xParseNext(nullptr, 0, 0);
        }
        return r;
    }
    static std::string sLigne(IDataAccess* pi, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& tab) {
        std::string s;
        for (size_t i = 0; i < tab.size(); ++i) s += (i ? "|" : "") + sValeur(ValeurDe(pi, tab[i].first, tab[i].second));
        return s;
    }
    // Backwards, an access gives its forward rows reversed, and the moves
    // mix: previous after next, next after previous, previous at the first
    // row answers out.
    static void VerifieArriere(IDataAccess* pi, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& tab) {
        const std::vector<std::string> avant = tabDansLOrdre(pi, tab, false);
        ASSERT_GE(avant.size(), 3u);
        std::vector<std::string> arriere = tabDansLOrdre(pi, tab, true);
        std::reverse(arriere.begin(), arriere.end());
        EXPECT_EQ(arriere, avant);
        // From the first row: two steps on, one back, one on again.
        pi->xParseFirst(nullptr, 0);
        pi->xParseNext(nullptr, 0, 0);
        pi->xParseNext(nullptr, 0, 0);
        EXPECT_EQ(sLigne(pi, tab), avant[2]);
        pi->xParsePrevious(nullptr, 0, 0);
        ASSERT_FALSE(pi->bGetHEnDehors());
        EXPECT_EQ(sLigne(pi, tab), avant[1]);
        pi->xParseNext(nullptr, 0, 0);
        EXPECT_EQ(sLigne(pi, tab), avant[2]);
        // From the last row back, then on again to the end.
        pi->xParseLast(nullptr, 0);
        pi->xParsePrevious(nullptr, 0, 0);
        pi->xParsePrevious(nullptr, 0, 0);
        ASSERT_FALSE(pi->bGetHEnDehors());
        EXPECT_EQ(sLigne(pi, tab), avant[avant.size() - 3]);
        pi->xParseNext(nullptr, 0, 0);
        pi->xParseNext(nullptr, 0, 0);
        EXPECT_EQ(sLigne(pi, tab), avant.back());
        pi->xParseNext(nullptr, 0, 0);
        EXPECT_TRUE(pi->bGetHEnDehors());
        // Previous at the first row: out.
        pi->xParseFirst(nullptr, 0);
        pi->xParsePrevious(nullptr, 0, 0);
        EXPECT_TRUE(pi->bGetHEnDehors());
    }
    // A keyed nested loop of Client (pc) with Commande (po): the inner
    // access reads through pf by the key IDClient, its range rebuilt by
    // pf->fnReset whenever the outer item pItem changes.
    IDataAccess* pBoucleClientCommande(kvdb::CAccesDonneesDB* pc, kvdb::CAccesDonneesDB* po, CFauxFiltre* pf,
                                       IItemData* pItem) {
        pf->sCle = L"IDClient";
        pf->tabPlages = {{}};
        AppelSlot<void>(po, 8, static_cast<ISQLFilter*>(pf), 1, 1);
        IDataAccess* pj = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&m_enumBoucle),
                                                  static_cast<IDataAccess*>(pc), static_cast<IDataAccess*>(po));
        if (!pj) return nullptr;
        m_tabAcces.push_back(pj);
        AppelSlot<void>(pj, 69, pItem, static_cast<IDataAccess*>(po));
        return pj;
    }
    // The inner range of the current client's key alone.
    static void PlageDuClient(CFauxFiltre* pf, kvdb::CAccesDonneesDB* pc) {
        pf->fnReset = [pf, pc] {
            CAny v = ValeurDe(pc, L"Client", L"IDClient");
            pf->tabPlages = {{{{v, true}, {v, true}}}};
        };
    }
    // A record filter on a table access keeping the records f accepts.
    static void PoseVerdict(kvdb::CAccesDonneesDB* pi, std::function<bool(IDataAccess*)> f) {
        auto* pf = new CFauxFiltre();
        pf->fnVerdict = [pi, f] { return f(pi); };
        AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
        pf->dwRelease();
    }
    CFausseEnum m_enumBoucle;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

}  // namespace jointure
using namespace jointure;

TEST_F(JointureDB, JoinKindsGiveSQLitesRows) {
    struct SCas {
        int nJointure;
        const char* pszSQL;
    } tabCas[] = {
        {0, "SELECT c.IDClient, o.IDCommande, c.Nom FROM Client c JOIN Commande o ON c.IDClient = o.IDClient"},
        {3, "SELECT c.IDClient, o.IDCommande, c.Nom FROM Client c LEFT JOIN Commande o ON c.IDClient = o.IDClient"},
        {2, "SELECT c.IDClient, o.IDCommande, c.Nom FROM Client c RIGHT JOIN Commande o ON c.IDClient = o.IDClient"},
        {1, "SELECT c.IDClient, o.IDCommande, c.Nom FROM Client c FULL JOIN Commande o ON c.IDClient = o.IDClient"},
        {5, "SELECT c.IDClient, NULL, c.Nom FROM Client c WHERE NOT EXISTS "
            "(SELECT 1 FROM Commande o WHERE o.IDClient = c.IDClient)"},
        {4, "SELECT c.IDClient, o.IDCommande, c.Nom FROM Client c JOIN Commande o ON c.IDClient = o.IDClient"},
    };
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszSQL);
        IDataAccess* pj = pJointure(c.nJointure, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient",
                                    L"Commande", L"IDClient");
        auto r = tabTriees(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}, {L"Client", L"Nom"}});
        EXPECT_EQ(r, tabOracle(c.pszSQL));
        // Read twice: the same rows.
        EXPECT_EQ(tabTriees(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}, {L"Client", L"Nom"}}), r);
        EXPECT_EQ(AppelSlot<int64_t>(pj, 19, 1u, 0u), static_cast<int64_t>(r.size()));
    }
}

// The records behind each row of a join of two tables, as a query result
// keeps them (the text written only when asked, after the join moved on),
// are the ones the join tells on the row; a NULL-completed side is "-".
TEST_F(JointureDB, AKeptRowIdentityIsTheJoinsIdentityOfThatRow) {
    for (int nJointure : {0, 3}) {
        SCOPED_TRACE(nJointure);
        IDataAccess* pj = pJointure(nJointure, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient",
                                    L"Commande", L"IDClient");
        kvdb::CAccesVueDB* pv = kvdb::pVueDe(pj);
        ASSERT_TRUE(pv);
        std::vector<std::string> tabTextes;
        std::vector<kvdb::CIdentiteLigne> tabGardees;
        for (pj->xParseFirst(nullptr, 0); !pj->bGetHEnDehors(); pj->xParseNext(nullptr, 0, 0)) {
            tabTextes.push_back(pv->sIdentiteSource());
            tabGardees.push_back(pv->IdentiteSourceLigne());
        }
        ASSERT_GE(tabTextes.size(), 3u);
        for (size_t i = 0; i < tabTextes.size(); ++i) {
            EXPECT_FALSE(tabTextes[i].empty());
            EXPECT_EQ(tabGardees[i].sTexte(), tabTextes[i]);
        }
        // Each row its own records.
        std::sort(tabTextes.begin(), tabTextes.end());
        EXPECT_EQ(std::adjacent_find(tabTextes.begin(), tabTextes.end()), tabTextes.end());
        if (nJointure == 3)
            EXPECT_TRUE(std::any_of(tabTextes.begin(), tabTextes.end(),
                                    [](const std::string& s) { return s.find('-') != std::string::npos; }));
    }
}

// The join filter of a left outer join or of the unmatched rows tests the
// joined rows, NULL-completed ones included: a WHERE condition on the
// optional side that NULL satisfies keeps only the rows without a match.
TEST_F(JointureDB, JoinFilterOfAnOuterJoinAppliesAfterIt) {
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> tabCol = {{L"Client", L"IDClient"},
                                                                           {L"Commande", L"IDCommande"}};
    IDataAccess* pj = pJointure(3, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient", L"Commande",
                                L"IDClient", [](IDataAccess* pi) { return ValeurDe(pi, L"Commande", L"Produit").bIsNull(); });
    EXPECT_EQ(tabTriees(pj, tabCol),
              tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c LEFT JOIN Commande o ON c.IDClient = "
                        "o.IDClient WHERE o.Produit IS NULL"));
    pj = pJointure(3, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient", L"Commande", L"IDClient",
                   [](IDataAccess* pi) { return sValeur(ValeurDe(pi, L"Client", L"Ville")) == "Lyon"; });
    EXPECT_EQ(tabTriees(pj, tabCol),
              tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c LEFT JOIN Commande o ON c.IDClient = "
                        "o.IDClient WHERE c.Ville = 'Lyon'"));
    pj = pJointure(5, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient", L"Commande", L"IDClient",
                   [](IDataAccess* pi) { return sValeur(ValeurDe(pi, L"Client", L"Ville")) != "Lyon"; });
    EXPECT_EQ(tabTriees(pj, tabCol),
              tabOracle("SELECT c.IDClient, NULL FROM Client c WHERE c.Ville IS NOT 'Lyon' AND NOT EXISTS "
                        "(SELECT 1 FROM Commande o WHERE o.IDClient = c.IDClient)"));
}

// A join's column read from a table keeps the item's key kind and key form
// (a record filter may read the inner table by that key for each outer
// row); an item that is no key stays none, through nested joins too.
TEST_F(JointureDB, ColumnsKeepTheKeyKindOfTheirTableItem) {
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    IDataAccess* pj = pJointure(0, pc, po, L"Client", L"IDClient", L"Commande", L"IDClient");
    IDataAccess* pn = pJointure(3, pj, pTable(L"Client"), L"Client", L"IDClient", L"Client", L"IDClient");
    const auto item = [](IDataAccess* pi, const wchar_t* pszF, const wchar_t* pszR) {
        return pi->vpiQuery_GetItemData(pszF, pszR, static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
    };
    for (IDataAccess* pi : {pj, pn}) {
        for (auto [pszF, pszR, piSource] :
             {std::tuple{L"Client", L"IDClient", static_cast<IDataAccess*>(pc)},
              std::tuple{L"Commande", L"IDClient", static_cast<IDataAccess*>(po)},
              std::tuple{L"Commande", L"Montant", static_cast<IDataAccess*>(po)}}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(pszR)));
            IItemData* it = item(pi, pszF, pszR);
            IItemData* itSource = piSource->piGetItemData(pszR);
            ASSERT_TRUE(it && itSource);
            EXPECT_EQ(AppelSlot<int>(it, 3), itSource->nGetTypeCle());
            if (itSource->nGetTypeCle() == 0) continue;
            CAny v = Entier(4), a, b;
            AppelSlot<void>(it, 2, &a, static_cast<const CAny*>(&v), 0u);
            itSource->vxConvertitCle(&b, &v, 0);
            EXPECT_EQ(sValeur(a), sValeur(b));
        }
    }
    EXPECT_NE(item(pj, L"Client", L"IDClient")->nGetTypeCle(), 0);
}

TEST_F(JointureDB, ProductsAndNestedJoins) {
    // Slot 0: every pair.
    CFausseEnum e;
    IDataAccess* pp = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 0, static_cast<IEnumInfoRubrique*>(&e),
                                              static_cast<IDataAccess*>(pTable(L"Client")),
                                              static_cast<IDataAccess*>(pTable(L"Commande")));
    ASSERT_TRUE(pp);
    m_tabAcces.push_back(pp);
    EXPECT_EQ(tabTriees(pp, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}}),
              tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c, Commande o"));

    // (Client JOIN Commande) LEFT JOIN Client c2 ON c2.Ville = Client.Ville:
    // the inner join's columns come through the outer one.
    IDataAccess* pInterne =
        pJointure(0, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient", L"Commande", L"IDClient");
    kvdb::CAccesDonneesDB* pc2 = pTable(L"Client");
    AppelSlot<void>(pc2, 22, L"c2");
    IDataAccess* pExterne = pJointure(3, pInterne, pc2, L"Client", L"Ville", L"c2", L"Ville");
    EXPECT_EQ(tabTriees(pExterne, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}, {L"c2", L"IDClient"}}),
              tabOracle("SELECT c.IDClient, o.IDCommande, c2.IDClient FROM Client c JOIN Commande o ON c.IDClient = "
                        "o.IDClient LEFT JOIN Client c2 ON c2.Ville = c.Ville"));

    // A description naming an item of neither side: no access.
    CFausseRubrique r(L"Client", L"Inconnu");
    CFausseEnum e2;
    e2.tabRubriques = {&r};
    EXPECT_EQ(AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&e2),
                                      static_cast<IDataAccess*>(pTable(L"Client")),
                                      static_cast<IDataAccess*>(pTable(L"Commande"))),
              nullptr);
}

TEST_F(JointureDB, KeyedNestedLoopRebuildsTheInnerFilterWhenTheOuterItemChanges) {
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    // The inner access's filter: the orders of the current client, by key.
    auto* pf = new CFauxFiltre();
    PlageDuClient(pf, pc);
    IDataAccess* pj = pBoucleClientCommande(pc, po, pf, pc->piGetItemData(L"IDClient"));
    ASSERT_TRUE(pj);
    EXPECT_EQ(tabTriees(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}}),
              tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c JOIN Commande o ON c.IDClient = o.IDClient"));
    // One rebuild per client, and only the matching orders were read.
    EXPECT_EQ(pf->nResets, 8);
    EXPECT_EQ(pf->nEvaluations, 8);
    pf->dwRelease();
}

// Outer values that repeat (the orders of one client) and a NULL: the inner
// filter is rebuilt when the outer integer changes only, NULL once.
TEST_F(JointureDB, KeyedNestedLoopRebuildsOnlyWhenTheOuterIntegerChanges) {
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    auto* pf = new CFauxFiltre();
    pf->sCle = L"IDClient";
    pf->tabPlages = {{}};
    pf->fnReset = [pf, po] {
        CAny v = ValeurDe(po, L"Commande", L"IDClient");
        pf->tabPlages = {{{{v, true}, {v, true}}}};
    };
    AppelSlot<void>(pc, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    IDataAccess* pj = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&m_enumBoucle),
                                              static_cast<IDataAccess*>(po), static_cast<IDataAccess*>(pc));
    ASSERT_TRUE(pj);
    m_tabAcces.push_back(pj);
    AppelSlot<void>(pj, 69, po->piGetItemData(L"IDClient"), static_cast<IDataAccess*>(pc));
    EXPECT_EQ(tabTriees(pj, {{L"Commande", L"IDCommande"}, {L"Client", L"Nom"}}),
              tabOracle("SELECT o.IDCommande, c.Nom FROM Commande o JOIN Client c ON c.IDClient = o.IDClient"));
    // The orders' clients in record order: 1 1 2 4 4 6 99 7 7 NULL.
    EXPECT_EQ(pf->nResets, 7);
    // Each came with the value the outer item took (the last one NULL), as
    // the item gives it.
    EXPECT_EQ(pf->nResetsValeur, 7);
    EXPECT_TRUE(pf->clDerniereValeur.bIsNull());
    pf->dwRelease();
}

// The inner range's two ends change with each outer row, given as integers
// of two sizes, the upper one taken in or left out: each outer row reads
// exactly its own range, whatever forms earlier rows prepared.
TEST_F(JointureDB, KeyedNestedLoopRangesOfTwoIntegersFollowEachOuterRow) {
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    auto* pf = new CFauxFiltre();
    pf->fnReset = [pf, pc] {
        int64_t n = 0;
        ValeurDe(pc, L"Client", L"IDClient").nGetINT_64(&n);
        CAny bas;
        const int32_t nBas = static_cast<int32_t>(n - 1);
        bas.__SetType(ANYTYPE_KLI4);
        bas.SetValue(&nBas);
        pf->tabPlages = {{{{bas, true}, {Entier(n + 1), n % 2 == 1}}}};
    };
    IDataAccess* pj = pBoucleClientCommande(pc, po, pf, pc->piGetItemData(L"IDClient"));
    ASSERT_TRUE(pj);
    EXPECT_EQ(tabTriees(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}}),
              tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c JOIN Commande o ON o.IDClient >= c.IDClient - 1 "
                        "AND (o.IDClient <= c.IDClient OR (c.IDClient % 2 = 1 AND o.IDClient = c.IDClient + 1))"));
    pf->dwRelease();
}

// An outer item that hands its text as 8-bit text (code page 1252), as an
// item of another engine's access may.
class CItemTexte8Essai final : public IItemData {
public:
    explicit CItemTexte8Essai(IItemData* pi) : m_pi(pi) {}
    IItem* piGetItem() override { return m_pi->piGetItem(); }
    IDataAccess* piGetDataAccess() override { return m_pi->piGetDataAccess(); }
    void vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) override {
        m_pi->vxConvertitCle(pclSortie, pclValeur, nMode);
    }
    int nGetTypeCle() override { return m_pi->nGetTypeCle(); }
    bool bSetValeur(int, const CAny*) override { return false; }
    void vxCopieDe(IItemData*) override {}
    void vGetValeurDefaut(CAny*) override {}
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return m_pi->pszGetNom(); }
    bool bGetValeur(CAny* pclValeur, int nIndice, unsigned nOption) override {
        CAny v;
        const wchar_t* psz = nullptr;
        if (!m_pi->bGetValeur(&v, nIndice, nOption) || v.nGetPCWSTR(&psz) != 0 || !psz) return false;
        std::string s;
        for (; *psz; ++psz) s += static_cast<char>(*psz < 0x100 ? *psz : '?');
        pclValeur->__SetType(ANYTYPE_KLPSTRA);
        pclValeur->SetValueFromANSI(s.c_str());
        return true;
    }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    ILocale* piGetCollateur() override { return m_pi->piGetCollateur(); }

private:
    IItemData* m_pi;
};

TEST_F(JointureDB, AnOuterItemOf8BitTextRebuildsTheInnerFilterForEachNewValue) {
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    auto* pf = new CFauxFiltre();
    PlageDuClient(pf, pc);
    // Every client has a name of its own: each is a new value.
    CItemTexte8Essai itNom(pc->piGetItemData(L"Nom"));
    IDataAccess* pj = pBoucleClientCommande(pc, po, pf, static_cast<IItemData*>(&itNom));
    ASSERT_TRUE(pj);
    EXPECT_EQ(tabTriees(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}}),
              tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c JOIN Commande o ON c.IDClient = o.IDClient"));
    EXPECT_EQ(pf->nResets, 8);
    pf->dwRelease();
}

TEST_F(JointureDB, UnionsOfAlternativesAndOfStatementParts) {
    // Slot 35: Lyon clients, then clients with a balance above 5; a client
    // in both comes once.
    kvdb::CAccesDonneesDB* p1 = pTable(L"Client");
    kvdb::CAccesDonneesDB* p2 = pTable(L"Client");
    PoseVerdict(p1, [](IDataAccess* pi) { return sValeur(ValeurDe(pi, nullptr, L"Ville")) == "Lyon"; });
    PoseVerdict(p2, [](IDataAccess* pi) {
        double d = 0;
        CAny v = ValeurDe(pi, nullptr, L"Solde");
        return !v.bIsNull() && v.nGetREAL(&d) == 0 && d > 5;
    });
    CFausseEnum e;
    CXError err(nullptr);
    IDataAccess* pu = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 35, static_cast<IDataAccess*>(p1),
                                              static_cast<IDataAccess*>(p2), static_cast<IEnumInfoRubrique*>(&e),
                                              L"UNION_1", &err);
    ASSERT_TRUE(pu);
    m_tabAcces.push_back(pu);
    EXPECT_EQ(tabTriees(pu, {{L"Client", L"IDClient"}, {nullptr, L"Nom"}}),
              tabOracle("SELECT IDClient, Nom FROM Client WHERE Ville = 'Lyon' OR Solde > 5"));
    EXPECT_EQ(AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 35, static_cast<IDataAccess*>(p1),
                                      static_cast<IDataAccess*>(nullptr), static_cast<IEnumInfoRubrique*>(&e),
                                      L"UNION_2", &err),
              nullptr);
    // SetDistinctRecord(1): rows with the same values of the description's
    // columns come once.
    CFausseRubrique rVilleU(L"Client", L"Ville");
    CFausseEnum eVille;
    eVille.tabRubriques = {&rVilleU};
    IDataAccess* pd = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 35, static_cast<IDataAccess*>(p1),
                                              static_cast<IDataAccess*>(p2), static_cast<IEnumInfoRubrique*>(&eVille),
                                              L"UNION_3", &err);
    ASSERT_TRUE(pd);
    m_tabAcces.push_back(pd);
    AppelSlot<void>(pd, 28, 1);
    EXPECT_EQ(tabTriees(pd, {{L"Client", L"Ville"}}),
              tabOracle("SELECT Ville FROM Client WHERE Ville = 'Lyon' UNION SELECT Ville FROM Client WHERE Solde > 5"));

    // Slot 6: SELECT Ville FROM Client UNION [ALL] SELECT Produit FROM
    // Commande, columns matched by position.
    CFausseRubrique rVille(L"Client", L"Ville"), rProduit(L"Commande", L"Produit");
    CFausseEnum e1, e2;
    e1.tabRubriques = {&rVille};
    e2.tabRubriques = {&rProduit};
    CFausseRequete q1, q2;
    q1.piAcces = pTable(L"Client");
    q1.pEnum = &e1;
    q2.piAcces = pTable(L"Commande");
    q2.pEnum = &e2;
    q1.tabUnion = {&q2};
    for (bool bTout : {false, true}) {
        q1.bTout = bTout;
        IDataAccess* pr = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 6, static_cast<ICommandeSql*>(&q1), L"U");
        ASSERT_TRUE(pr);
        m_tabAcces.push_back(pr);
        EXPECT_EQ(tabTriees(pr, {{nullptr, L"Ville"}}),
                  tabOracle(std::string("SELECT Ville FROM Client UNION ") + (bTout ? "ALL " : "") +
                            "SELECT Produit FROM Commande"));
    }
}

// The statement executed over the union of its parts reads the union's
// columns by position: its first item, renamed and over a file the union
// does not name, is the union's first column, and an item the module would
// compute was computed by each part already.
TEST_F(JointureDB, AStatementOverItsUnionReadsThePartsColumnsByPosition) {
    CFausseRubrique rVille(L"Client", L"Ville"), rProduit(L"Commande", L"Produit");
    rVille.sAlias = L"Lieu";
    CFausseRubrique rCalcul(L"", L"Expr1");
    rCalcul.fnCalcul = [](IDataAccess*) { return Nul(); };
    CFausseEnum e1, e2, eResultat;
    e1.tabRubriques = {&rVille};
    e2.tabRubriques = {&rProduit};
    CFausseRequete q1, q2;
    q1.piAcces = pTable(L"Client");
    q1.pEnum = &e1;
    q2.piAcces = pTable(L"Commande");
    q2.pEnum = &e2;
    q1.tabUnion = {&q2};
    IDataAccess* pu = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 6, static_cast<ICommandeSql*>(&q1), L"U");
    ASSERT_TRUE(pu);
    m_tabAcces.push_back(pu);
    // The same statement, its item now computed: read by position as well.
    eResultat.tabRubriques = {&rCalcul};
    for (CFausseEnum* pe : {&e1, &eResultat}) {
        q1.pEnum = pe;
        IDataAccess* pr = nullptr;
        CXError err(nullptr);
        ASSERT_TRUE(AppelSlot<bool>(m_pGestionnaire.get(), 22, &pr, static_cast<ICommandeSql*>(&q1), L"R", L"", 0u,
                                    pu, 0, &err));
        ASSERT_TRUE(pr);
        m_tabAcces.push_back(pr);
        const wchar_t* pszColonne = pe == &e1 ? L"Lieu" : L"Expr1";
        EXPECT_EQ(tabTriees(pr, {{nullptr, pszColonne}}),
                  tabOracle("SELECT Ville FROM Client UNION SELECT Produit FROM Commande"));
    }
    EXPECT_EQ(rCalcul.nCalculsCrees, 0);
}

TEST_F(JointureDB, AJoinFilterThatThrowsReachesTheCaller) {
    CFausseEnum e;
    IDataAccess* pj = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&e),
                                              static_cast<IDataAccess*>(pTable(L"Client")),
                                              static_cast<IDataAccess*>(pTable(L"Commande")));
    ASSERT_TRUE(pj);
    m_tabAcces.push_back(pj);
    auto* f = new CFauxEvaluable([]() -> CAny { xLeve(L"division by zero"); });
    AppelSlot<void>(pj, 68, static_cast<IExpEvaluable*>(f));
    f->dwRelease();
    try {
        AppelSlot<void>(pj, 38, static_cast<const wchar_t*>(nullptr), 0u);
        ADD_FAILURE() << "no error";
    } catch (CXError&) {
    }
    // A join sorts nothing itself.
    struct CVide final : ITTableau<_stITEMNAMEORDERED> {
        int vnGetVersionITTableau() override { return 1; }
        void vRelease() override {}
        int vnGetNbElement() override { return n; }
        _stITEMNAMEORDERED vGetElement(int) override { return {const_cast<wchar_t*>(L"IDClient"), {}}; }
        int n = 0;
    } tri;
    AppelSlot<void>(pj, 36, static_cast<ITTableau<_stITEMNAMEORDERED>*>(&tri), static_cast<const wchar_t*>(nullptr), 2,
                    0u);
    tri.n = 1;
    EXPECT_THROW(AppelSlot<void>(pj, 36, static_cast<ITTableau<_stITEMNAMEORDERED>*>(&tri),
                                 static_cast<const wchar_t*>(nullptr), 2, 0u),
                 CXError);
}

TEST_F(JointureDB, JoinsReadBackwardsGiveTheForwardRowsReversed) {
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> tabCol = {
        {L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}, {L"Client", L"Nom"}};
    // Inner, full, right, left, unmatched; a left join with its join
    // filter on the joined rows.
    for (int nJointure : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(nJointure);
        IDataAccess* pj = pJointure(nJointure, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient",
                                    L"Commande", L"IDClient");
        VerifieArriere(pj, tabCol);
    }
    IDataAccess* pf = pJointure(3, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient", L"Commande",
                                L"IDClient", [](IDataAccess* pi) {
                                    return ValeurDe(pi, L"Commande", L"Produit").bIsNull() ||
                                           sValeur(ValeurDe(pi, L"Client", L"Ville")) != "Lyon";
                                });
    VerifieArriere(pf, tabCol);
    // A join whose left side is a join, read backwards in its turn.
    IDataAccess* pInterne =
        pJointure(3, pTable(L"Client"), pTable(L"Commande"), L"Client", L"IDClient", L"Commande", L"IDClient");
    kvdb::CAccesDonneesDB* pc2 = pTable(L"Client");
    AppelSlot<void>(pc2, 22, L"c2");
    VerifieArriere(pJointure(0, pInterne, pc2, L"Client", L"Ville", L"c2", L"Ville"),
                   {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}, {L"c2", L"IDClient"}});
}

TEST_F(JointureDB, AKeyedNestedLoopReadBackwardsRebuildsTheInnerFilterForEachOuterRow) {
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    kvdb::CAccesDonneesDB* po = pTable(L"Commande");
    auto* pf = new CFauxFiltre();
    PlageDuClient(pf, pc);
    IDataAccess* pj = pBoucleClientCommande(pc, po, pf, pc->piGetItemData(L"IDClient"));
    ASSERT_TRUE(pj);
    VerifieArriere(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}});
    // Backwards alone: one rebuild per client, only the matching orders read.
    pf->nResets = pf->nEvaluations = 0;
    std::vector<std::string> r = tabDansLOrdre(pj, {{L"Client", L"IDClient"}, {L"Commande", L"IDCommande"}}, true);
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, tabOracle("SELECT c.IDClient, o.IDCommande FROM Client c JOIN Commande o ON c.IDClient = o.IDClient"));
    EXPECT_EQ(pf->nResets, 8);
    EXPECT_EQ(pf->nEvaluations, 8);
    pf->dwRelease();
}

TEST_F(JointureDB, UnionsReadBackwardsGiveTheForwardRowsReversed) {
    // Alternatives whose rows overlap, with and without DISTINCT on a column.
    kvdb::CAccesDonneesDB* p1 = pTable(L"Client");
    kvdb::CAccesDonneesDB* p2 = pTable(L"Client");
    PoseVerdict(p1, [](IDataAccess* pi) { return sValeur(ValeurDe(pi, nullptr, L"Ville")) == "Lyon"; });
    PoseVerdict(p2, [](IDataAccess* pi) { return !ValeurDe(pi, nullptr, L"Solde").bIsNull(); });
    CFausseRubrique rVilleU(L"Client", L"Ville");
    CFausseEnum e, eVille;
    eVille.tabRubriques = {&rVilleU};
    CXError err(nullptr);
    for (bool bDistinct : {false, true}) {
        SCOPED_TRACE(bDistinct);
        IDataAccess* pu = AppelSlot<IDataAccess*>(
            m_pGestionnaire.get(), 35, static_cast<IDataAccess*>(p1), static_cast<IDataAccess*>(p2),
            static_cast<IEnumInfoRubrique*>(bDistinct ? &eVille : &e), L"UNION_1", &err);
        ASSERT_TRUE(pu);
        m_tabAcces.push_back(pu);
        AppelSlot<void>(pu, 28, bDistinct ? 1 : 0);
        VerifieArriere(pu, bDistinct ? std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"Client", L"Ville"}}
                                     : std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"Client", L"IDClient"}});
    }
    // A statement's parts: UNION drops repeated values within and across
    // the parts, UNION ALL keeps them.
    CFausseRubrique rVille(L"Client", L"Ville"), rProduit(L"Commande", L"Produit");
    CFausseEnum e1, e2;
    e1.tabRubriques = {&rVille};
    e2.tabRubriques = {&rProduit};
    CFausseRequete q1, q2, q3;
    q1.piAcces = pTable(L"Client");
    q1.pEnum = &e1;
    q2.piAcces = pTable(L"Commande");
    q2.pEnum = &e2;
    q3.piAcces = pTable(L"Client");
    q3.pEnum = &e1;
    q1.tabUnion = {&q2, &q3};
    for (bool bTout : {false, true}) {
        SCOPED_TRACE(bTout);
        q1.bTout = bTout;
        IDataAccess* pr = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 6, static_cast<ICommandeSql*>(&q1), L"U");
        ASSERT_TRUE(pr);
        m_tabAcces.push_back(pr);
        VerifieArriere(pr, {{nullptr, L"Ville"}});
        std::vector<std::string> r = tabDansLOrdre(pr, {{nullptr, L"Ville"}}, true);
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, tabOracle(std::string("SELECT Ville FROM Client UNION ") + (bTout ? "ALL " : "") +
                               "SELECT Produit FROM Commande UNION " + (bTout ? "ALL " : "") + "SELECT Ville FROM Client"));
    }
}

// A context copy of a join, a union or a snapshot reads on its own: its
// rows are the original's, and reading one leaves the other where it was.
TEST_F(JointureDB, AContextCopyOfAViewReadsIndependentlyOfItsOriginal) {
    // An inner join whose filter reads the access it is bound to: the
    // copy's filter is a copy bound to the copy.
    std::vector<IExpEvaluable*> tabCopies;
    std::function<IExpEvaluable*()> fnFiltre = [&] {
        auto pAcces = std::make_shared<IDataAccess*>(nullptr);
        auto* f = new CFauxEvaluable([pAcces] {
            CAny a = ValeurDe(*pAcces, L"Client", L"IDClient"), b = ValeurDe(*pAcces, L"Commande", L"IDClient");
            return Entier(!a.bIsNull() && !b.bIsNull() && sValeur(a) == sValeur(b));
        });
        f->fnLie = [pAcces](IDataAccessSqlOp* pi) { *pAcces = dynamic_cast<IDataAccess*>(pi); };
        f->fnCopie = [&] {
            tabCopies.push_back(fnFiltre());
            return tabCopies.back();
        };
        return f;
    };
    CFausseEnum e;
    IDataAccess* pj = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 37, static_cast<IEnumInfoRubrique*>(&e),
                                              static_cast<IDataAccess*>(pTable(L"Client")),
                                              static_cast<IDataAccess*>(pTable(L"Commande")));
    ASSERT_TRUE(pj);
    m_tabAcces.push_back(pj);
    IExpEvaluable* pf = fnFiltre();
    pf->xInit(pj);
    AppelSlot<void>(pj, 68, pf);
    pf->dwRelease();
    CFausseRubrique rVille(L"Client", L"Ville"), rProduit(L"Commande", L"Produit");
    CFausseEnum e1, e2;
    e1.tabRubriques = {&rVille};
    e2.tabRubriques = {&rProduit};
    CFausseRequete q1, q2;
    q1.piAcces = pTable(L"Client");
    q1.pEnum = &e1;
    q2.piAcces = pTable(L"Commande");
    q2.pEnum = &e2;
    q1.tabUnion = {&q2};
    IDataAccess* pr = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 6, static_cast<ICommandeSql*>(&q1), L"U");
    ASSERT_TRUE(pr);
    m_tabAcces.push_back(pr);
    IDataAccess* ps = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 4, L"S", pj, L"*", 0);
    ASSERT_TRUE(ps);
    m_tabAcces.push_back(ps);
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> tabJointure = {{L"Client", L"IDClient"},
                                                                                {L"Commande", L"IDCommande"}};
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> tabUnion = {{nullptr, L"Ville"}};
    for (auto [pi, tab] : {std::pair{pj, tabJointure}, std::pair{pr, tabUnion},
                           std::pair{ps, tabJointure}}) {
        SCOPED_TRACE(pi->eGetAccessType());
        const std::vector<std::string> lignes = tabDansLOrdre(pi, tab, false);
        ASSERT_GE(lignes.size(), 3u);
        // The original on its second row while the copy reads all its rows.
        pi->xParseFirst(nullptr, 0);
        pi->xParseNext(nullptr, 0, 0);
        CHashTableBounce table;
        auto* piCopie = dynamic_cast<IDataAccess*>(AppelSlot<IDataAccessSqlOp*>(pi, 6, &table,
                                                                                 static_cast<ICopyContextInfo*>(nullptr), 0u));
        ASSERT_TRUE(piCopie);
        m_tabAcces.push_back(piCopie);
        // The copy holds its own reference on its filter's copy.
        for (IExpEvaluable* f : tabCopies) f->dwRelease();
        tabCopies.clear();
        EXPECT_NE(piCopie, pi);
        EXPECT_EQ(tabDansLOrdre(piCopie, tab, false), lignes);
        EXPECT_EQ(sLigne(pi, tab), lignes[1]);
        pi->xParseNext(nullptr, 0, 0);
        EXPECT_EQ(sLigne(pi, tab), lignes[2]);
        // And the other way round.
        piCopie->xParseFirst(nullptr, 0);
        EXPECT_EQ(tabDansLOrdre(pi, tab, false), lignes);
        EXPECT_EQ(sLigne(piCopie, tab), lignes[0]);
    }
}

// The stand-in's classes behind an access, told apart by the access's kind:
// a table is no view, a join and a memory access are no table; a null
// access is neither.
TEST_F(JointureDB, ViewsAndTablesAreFoundBehindTheirAccess) {
    kvdb::CAccesDonneesDB* pt = pTable(L"Client");
    IDataAccess* pj = pJointure(0, pt, pTable(L"Commande"), L"Client", L"IDClient", L"Commande", L"IDClient");
    EXPECT_EQ(kvdb::pTableDe(pt), pt);
    EXPECT_EQ(kvdb::pVueDe(pt), nullptr);
    EXPECT_EQ(kvdb::pVueDe(pj), dynamic_cast<kvdb::CAccesVueDB*>(pj));
    EXPECT_NE(kvdb::pVueDe(pj), nullptr);
    EXPECT_EQ(kvdb::pTableDe(pj), nullptr);
    IDataAccess* pm = kvdb::pCreeAccesMemoire(pt->Base()->Schema().tabTables[static_cast<size_t>(pt->nTable())]);
    ASSERT_TRUE(pm);
    EXPECT_EQ(pm->eGetAccessType(), 4);
    EXPECT_NE(kvdb::pVueDe(pm), nullptr);
    EXPECT_EQ(kvdb::pTableDe(pm), nullptr);
    pm->dwRelease();
    EXPECT_EQ(kvdb::pVueDe(nullptr), nullptr);
    EXPECT_EQ(kvdb::pTableDe(nullptr), nullptr);
}
