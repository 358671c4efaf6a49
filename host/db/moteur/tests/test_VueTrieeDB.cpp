// Snapshots and sorted views against SQLite: sort order with NULLs and
// folded texts, partial selections (TOP, BOTTOM, LIMIT with offset,
// PERCENT), view modes, breakable fills, a view whose source's creator let
// go of it.
#include <algorithm>

#include "base/abi/ITTableau.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace triee {

// The sort items handed to a view (a view over a vector).
class CTabTri final : public ITTableau<_stITEMNAMEORDERED> {
public:
    explicit CTabTri(std::vector<std::pair<std::wstring, int>> tab) : m_tab(std::move(tab)) {}
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    _stITEMNAMEORDERED vGetElement(int i) override {
        return {const_cast<wchar_t*>(m_tab[static_cast<size_t>(i)].first.c_str()),
                static_cast<_eHORDER>(m_tab[static_cast<size_t>(i)].second)};
    }

private:
    std::vector<std::pair<std::wstring, int>> m_tab;
};

class VueTrieeDB : public FixtureMoteurDB {
protected:
    void SetUp() override {
        FixtureMoteurDB::SetUp();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        FixtureMoteurDB::TearDown();
    }
    // A snapshot of a source through slot 4.
    IDataAccess* pVue(IDataAccess* piSource, const wchar_t* pszRubriques = L"*", int nMode = 0) {
        auto* p = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 4, L"SnapShot", piSource, pszRubriques, nMode);
        if (p) m_tabAcces.push_back(p);
        return p;
    }
    static void Trie(IDataAccess* pi, std::vector<std::pair<std::wstring, int>> tab, int nMode = 2) {
        CTabTri t(std::move(tab));
        AppelSlot<void>(pi, 36, static_cast<ITTableau<_stITEMNAMEORDERED>*>(&t), static_cast<const wchar_t*>(nullptr),
                        nMode, 0u);
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

}  // namespace triee
using namespace triee;

// NULL sorts first ascending and last descending (the key forms' order).
TEST_F(VueTrieeDB, SortOrderWithNullsAndFoldedTexts) {
    struct SCas {
        std::vector<std::pair<std::wstring, int>> tabTri;
        const char* pszSQL;
    } tabCas[] = {
        {{{L"Ville", 1010}, {L"IDClient", 1010}}, "SELECT IDClient FROM Client ORDER BY Ville NULLS FIRST, IDClient"},
        {{{L"Ville", 1011}, {L"IDClient", 1011}}, "SELECT IDClient FROM Client ORDER BY Ville DESC NULLS LAST, IDClient DESC"},
        {{{L"Solde", 1011}, {L"IDClient", 1010}}, "SELECT IDClient FROM Client ORDER BY Solde DESC NULLS LAST, IDClient"},
        // Nom is folded (case and accents) by its key.
        {{{L"Client.Nom", 1010}, {L"IDClient", 1010}},
         "SELECT IDClient FROM Client ORDER BY upper(replace(replace(Nom, '\xC3\x89', 'E'), '\xC3\xA9', 'e')), IDClient"},
    };
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszSQL);
        IDataAccess* pv = pVue(pTable(L"Client"));
        ASSERT_TRUE(pv);
        EXPECT_TRUE(AppelSlot<bool>(pv, 48));
        Trie(pv, c.tabTri);
        AppelSlot<void>(pv, 46, static_cast<const wchar_t*>(nullptr));
        EXPECT_EQ(tabLignes(pv, {L"IDClient"}), tabSQLite(c.pszSQL));
        // Backwards: the same rows reversed.
        auto r = tabSQLite(c.pszSQL);
        std::reverse(r.begin(), r.end());
        EXPECT_EQ(tabLignes(pv, {L"IDClient"}, true), r);
    }
    // An unknown sort item is refused.
    IDataAccess* pv = pVue(pTable(L"Client"));
    EXPECT_THROW(Trie(pv, {{L"Inconnu", 1010}}), CXError);
}

TEST_F(VueTrieeDB, PartialSelections) {
    struct SCas {
        int nOption;
        unsigned nNombre, nDecalage;
        bool bPourcent;
        const char* pszSQL;
    } tabCas[] = {
        {1, 3, 0, false, "SELECT IDCommande FROM Commande ORDER BY Montant NULLS FIRST, IDCommande LIMIT 3"},
        {3, 5, 2, false, "SELECT IDCommande FROM Commande ORDER BY Montant NULLS FIRST, IDCommande LIMIT 3 OFFSET 2"},
        {4, 40, 8, false, "SELECT IDCommande FROM Commande ORDER BY Montant NULLS FIRST, IDCommande LIMIT 32 OFFSET 8"},
        {2, 2, 0, false,
         "SELECT * FROM (SELECT IDCommande, Montant FROM Commande ORDER BY Montant DESC, IDCommande DESC LIMIT 2) "
         "ORDER BY Montant, IDCommande"},
        {1, 30, 0, true, "SELECT IDCommande FROM Commande ORDER BY Montant NULLS FIRST, IDCommande LIMIT 3"},
        {1, 0, 0, false, "SELECT IDCommande FROM Commande LIMIT 0"},
    };
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszSQL);
        IDataAccess* pv = pVue(pTable(L"Commande"));
        ASSERT_TRUE(pv);
        AppelSlot<void>(pv, 29, static_cast<eOPTIONSELECTPARTIEL>(c.nOption));
        AppelSlot<void>(pv, 30, c.nNombre);
        AppelSlot<void>(pv, 57, c.nDecalage);
        AppelSlot<void>(pv, 31, c.bPourcent ? 1 : 0);
        Trie(pv, {{L"Montant", 1010}, {L"IDCommande", 1010}});
        auto r = tabSQLite(c.pszSQL);
        for (auto& s : r) s = s.substr(0, s.find('|'));
        EXPECT_EQ(tabLignes(pv, {L"IDCommande"}), r);
        EXPECT_EQ(AppelSlot<int64_t>(pv, 19, 1u, 0u), static_cast<int64_t>(r.size()));
    }
}

// A sort cut by TOP or LIMIT keeps only its first rows while it fills: the
// rows and their order are those of the whole sort, equal keys in the
// order the source gave them (here Produit repeats, read by record).
TEST_F(VueTrieeDB, SortCutToItsFirstRowsKeepsTheWholeSortsOrder) {
    IDataAccess* pTout = pVue(pTable(L"Commande"));
    Trie(pTout, {{L"Produit", 1010}});
    const auto tabTout = tabLignes(pTout, {L"IDCommande"});
    ASSERT_EQ(tabTout.size(), 10u);
    EXPECT_EQ(tabTout, tabSQLite("SELECT IDCommande FROM Commande ORDER BY Produit, IDCommande"));
    IDataAccess* pDesc = pVue(pTable(L"Commande"));
    Trie(pDesc, {{L"Produit", 1011}});
    const auto tabDesc = tabLignes(pDesc, {L"IDCommande"});
    struct SCas {
        int nOption;
        unsigned nNombre, nDecalage;
    } tabCas[] = {{1, 1, 0}, {1, 4, 0}, {3, 5, 2}, {4, 7, 6}, {4, 9, 9}, {1, 10, 0}, {1, 25, 0}, {3, 12, 11}};
    for (bool bDesc : {false, true})
        for (const SCas& c : tabCas) {
            SCOPED_TRACE(std::to_string(c.nOption) + " " + std::to_string(c.nNombre) + " " +
                         std::to_string(c.nDecalage) + (bDesc ? " desc" : ""));
            IDataAccess* pv = pVue(pTable(L"Commande"));
            AppelSlot<void>(pv, 29, static_cast<eOPTIONSELECTPARTIEL>(c.nOption));
            AppelSlot<void>(pv, 30, c.nNombre);
            AppelSlot<void>(pv, 57, c.nDecalage);
            Trie(pv, {{L"Produit", bDesc ? 1011 : 1010}});
            const auto& tab = bDesc ? tabDesc : tabTout;
            const size_t nFin = std::min<size_t>(c.nNombre, tab.size());
            const size_t nDebut = std::min<size_t>(c.nDecalage, nFin);
            EXPECT_EQ(tabLignes(pv, {L"IDCommande"}),
                      std::vector<std::string>(tab.begin() + static_cast<long>(nDebut), tab.begin() + static_cast<long>(nFin)));
            // Read again: the same rows.
            EXPECT_EQ(tabLignes(pv, {L"IDCommande"}).size(), nFin - nDebut);
        }
}

TEST_F(VueTrieeDB, SnapshotsModesFillsAndSources) {
    // An item list instead of "*"; modes above 3 refused.
    IDataAccess* pl = pVue(pTable(L"Client"), L"IDClient, Client.Ville");
    ASSERT_TRUE(pl);
    EXPECT_EQ(tabLignes(pl, {L"IDClient", L"Ville"}), tabSQLite("SELECT IDClient, Ville FROM Client"));
    EXPECT_EQ(AppelSlot<IItemData*>(pl, 3, L"Nom"), nullptr);
    EXPECT_EQ(pVue(pTable(L"Client"), L"IDClient, Inconnu"), nullptr);
    EXPECT_EQ(pVue(pTable(L"Client"), L"*", 4), nullptr);
    for (int nMode = 0; nMode <= 3; ++nMode) EXPECT_TRUE(pVue(pTable(L"Client"), L"*", nMode));

    // The source's creator lets go of it: the view holds its own reference.
    kvdb::CAccesDonneesDB* pSource = pTable(L"Commande");
    IDataAccess* pv = pVue(pSource);
    m_tabAcces.erase(std::find(m_tabAcces.begin(), m_tabAcces.end(), static_cast<IDataAccess*>(pSource)));
    EXPECT_EQ(AppelSlot<uint32_t>(pSource, 2), 1u);
    EXPECT_EQ(tabLignes(pv, {L"IDCommande"}).size(), 10u);

    // A view over a source whose rows depend on a setting: filled once,
    // except with mode 0x1000, which fills it again on every first read.
    int nSeuil = 5;
    kvdb::CAccesDonneesDB* pc = pTable(L"Client");
    auto* pf = new CFauxFiltre();
    pf->fnVerdict = [pc, &nSeuil] {
        int64_t n = 0;
        ValeurDe(pc, nullptr, L"IDClient").nGetINT_64(&n);
        return n <= nSeuil;
    };
    AppelSlot<void>(pc, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    pf->dwRelease();
    IDataAccess* pFixe = pVue(pc);
    IDataAccess* pCorrele = pVue(pc);
    Trie(pFixe, {}, 2);
    Trie(pCorrele, {}, 2 | 0x1000);
    EXPECT_EQ(tabLignes(pFixe, {L"IDClient"}).size(), 5u);
    EXPECT_EQ(tabLignes(pCorrele, {L"IDClient"}).size(), 5u);
    nSeuil = 2;
    EXPECT_EQ(tabLignes(pFixe, {L"IDClient"}).size(), 5u);
    EXPECT_EQ(tabLignes(pCorrele, {L"IDClient"}).size(), 2u);
    // xHExecuteVue fills again at once.
    AppelSlot<void>(pFixe, 46, static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(tabLignes(pFixe, {L"IDClient"}).size(), 2u);

    // A breakable fill stops when asked and keeps the rows it had taken
    // (the stop comes while the third one is read); an unbreakable one
    // reads everything.
    for (bool bInterruptible : {true, false}) {
        kvdb::CAccesDonneesDB* ps = pTable(L"Commande");
        IDataAccess* pb = pVue(ps);
        AppelSlot<void>(pb, 33, bInterruptible ? 1 : 0);
        auto* pa = new CFauxFiltre();
        int nLus = 0;
        pa->fnVerdict = [pb, &nLus] {
            if (++nLus == 3) AppelSlot<void>(pb, 51);
            return true;
        };
        AppelSlot<void>(ps, 8, static_cast<ISQLFilter*>(pa), 1, 1);
        pa->dwRelease();
        EXPECT_EQ(tabLignes(pb, {L"IDCommande"}).size(), bInterruptible ? 2u : 10u);
    }

    // Trivial count (0x400000): the count without the sort.
    IDataAccess* pn = pVue(pTable(L"Commande"));
    Trie(pn, {{L"Montant", 1010}}, 2 | 0x400000);
    EXPECT_EQ(AppelSlot<int64_t>(pn, 19, 1u, 0u), 10);
}

// Snapshot modes 1 to 3 (CREATE TABLE AS SELECT): once executed the
// snapshot is a data file of its name, with its items' types, its rows in
// the view's order, or none for mode 2; mode 0 writes nothing, and a name in
// use fails the execution.
TEST_F(VueTrieeDB, ExecutedSnapshotOfModeOneToThreeIsWrittenAsADataFile) {
    const std::vector<std::string> tabAttendu = tabSQLite("SELECT IDClient, Nom FROM Client ORDER BY IDClient DESC");
    ASSERT_FALSE(tabAttendu.empty());
    const kvdb::SSchema& s = m_pBase->Schema();
    const kvdb::STable& tClient = s.tabTables[static_cast<size_t>(s.nTable(L"Client"))];
    struct SCas {
        const wchar_t* pszNom;
        int nMode;
        bool bFichier, bLignes;
    } tabCas[] = {{L"Copie1", 1, true, true}, {L"Copie3", 3, true, true}, {L"Forme", 2, true, false},
                  {L"Aucun", 0, false, false}};
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.nMode);
        auto* pv = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 4, c.pszNom, pTable(L"Client"), L"IDClient, Nom",
                                           c.nMode);
        ASSERT_TRUE(pv);
        m_tabAcces.push_back(pv);
        Trie(pv, {{L"IDClient", 1011}}, 2 | 0x1000);
        AppelSlot<void>(pv, 46, static_cast<const wchar_t*>(nullptr));
        const int n = s.nTable(c.pszNom);
        ASSERT_EQ(n >= 0, c.bFichier);
        if (n < 0) continue;
        const kvdb::STable& t = s.tabTables[static_cast<size_t>(n)];
        ASSERT_EQ(t.tabRubriques.size(), 2u);
        for (const kvdb::SRubrique& r : t.tabRubriques)
            EXPECT_EQ(r.nType, tClient.tabRubriques[static_cast<size_t>(tClient.nRubrique(r.sNom))].nType);
        EXPECT_EQ(tabLignes(pTable(c.pszNom), {L"IDClient", L"Nom"}),
                  c.bLignes ? tabAttendu : std::vector<std::string>{});
    }
    auto* pv = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 4, L"Client", pTable(L"Client"), L"IDClient", 1);
    ASSERT_TRUE(pv);
    m_tabAcces.push_back(pv);
    EXPECT_THROW(AppelSlot<void>(pv, 46, static_cast<const wchar_t*>(nullptr)), CXError);
    EXPECT_EQ(tabLignes(pTable(L"Client"), {L"IDClient"}).size(), tabAttendu.size());
}

// The rows' storage: rows narrower and wider than a block, a room given and
// not taken (a fill that failed on that row) given again emptied, a row
// replaced by one of the same and of another width, rows kept in another
// order, and copies; each row reads back the values put in it.
TEST(LignesVueDB, RowsKeepTheirValuesWhateverTheirWidthAndOrder) {
    const auto Pose = [](CAny* p, int64_t n) {
        p->__SetType(ANYTYPE_KLI8);
        p->SetValue(&n);
    };
    const auto Ligne = [&](int nDebut, size_t n) {
        std::vector<CAny> l(n);
        for (size_t i = 0; i < n; ++i) Pose(&l[i], nDebut + static_cast<int64_t>(i));
        return l;
    };
    const auto bLigne = [](const kvdb::CLigneVue& l, int nDebut, size_t n) {
        if (l.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            int64_t v = -1;
            if (l[i].nGetINT_64(&v) != 0 || v != nDebut + static_cast<int64_t>(i)) return false;
        }
        return true;
    };
    kvdb::CLignesVue lignes;
    const size_t aLargeurs[] = {2, 1, 40, 0, 17, 3, 3, 100, 2};
    for (size_t k = 0; k < std::size(aLargeurs); ++k) {
        if (k % 2) {
            lignes.push_back(Ligne(static_cast<int>(1000 * k), aLargeurs[k]));
            continue;
        }
        // A room first filled in part and left, then the row read in it.
        CAny* p = lignes.pNouvelle(aLargeurs[k]);
        if (aLargeurs[k]) Pose(&p[0], -5);
        p = lignes.pNouvelle(aLargeurs[k]);
        int64_t v = 0;
        for (size_t i = 0; i < aLargeurs[k]; ++i) EXPECT_NE(p[i].nGetINT_64(&v), 0) << k;
        for (size_t i = 0; i < aLargeurs[k]; ++i) Pose(&p[i], static_cast<int64_t>(1000 * k + i));
        lignes.ValideNouvelle();
    }
    ASSERT_EQ(lignes.size(), std::size(aLargeurs));
    for (size_t k = 0; k < lignes.size(); ++k) EXPECT_TRUE(bLigne(lignes[k], static_cast<int>(1000 * k), aLargeurs[k])) << k;
    lignes.Remplace(0, Ligne(7, 2));   // same width
    lignes.Remplace(1, Ligne(70, 30));  // wider
    EXPECT_TRUE(bLigne(lignes[0], 7, 2));
    EXPECT_TRUE(bLigne(lignes[1], 70, 30));
    lignes.Garde({7, 1, 2});
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_TRUE(bLigne(lignes[0], 7000, 100));
    EXPECT_TRUE(bLigne(lignes[1], 70, 30));
    EXPECT_TRUE(bLigne(lignes[2], 2000, 40));
    lignes.Copie({Ligne(1, 3), Ligne(9, 0)});
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_TRUE(bLigne(lignes[0], 1, 3));
    EXPECT_TRUE(bLigne(lignes[1], 9, 0));
}
