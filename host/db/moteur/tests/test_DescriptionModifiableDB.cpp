// ALTER TABLE through the engine interfaces, by slot: the table manager's
// description (34), its modifiable copy (ITableDesc 9), the changes of the
// copy (INQTableDescription 4, 6-11) with item descriptions made by the
// engine utility, and the apply operation (38); the rows read back equal
// SQLite's after its own ALTER TABLE.
#include "base/errors/XError.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace {
class DescriptionModifiableDB : public FixtureMoteurDB {
protected:
    // The modifiable copy of the description of "client" (the manager's
    // slot 34, then ITableDesc 9); the description itself is released.
    static INQTableDescription* piCopieClient(kvdb::CGestionnaireTablesDB& gestionnaire, CXError& err) {
        ITableDesc* piDesc = AppelSlot<ITableDesc*>(&gestionnaire, 34, L"client", &err);
        EXPECT_TRUE(piDesc);
        if (!piDesc) return nullptr;
        INQTableDescription* piCopie = AppelSlot<INQTableDescription*>(piDesc, 9, 0);
        AppelSlot<void>(piDesc, 1);
        return piCopie;
    }
};
}  // namespace

TEST_F(DescriptionModifiableDB, AlterThroughTheInterfacesMatchesSQLite) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    kvdb::CNQUtilDB util;
    CXError err(nullptr);
    INQTableDescription* piCopie = piCopieClient(gestionnaire, err);
    ASSERT_TRUE(piCopie);
    // ADD COLUMN Pays with a default and a key of its own.
    INQItemDescription* piItem = AppelSlot<INQItemDescription*>(&util, 13);
    AppelSlot<void>(piItem, 1, L"Pays");
    AppelSlot<void>(piItem, 2, 29);  // NVARCHAR in the engine's codes
    AppelSlot<void>(piItem, 3, 20u);
    CAny v;
    v.SetPSTRX(L"FR");
    AppelSlot<void>(piItem, 4, (const CAny*)&v);
    CAny un;
    un.SetPSTRX(L"1");
    AppelSlot<void>(piItem, 5, INQItemDescription::PROPRIETE_CLE_DOUBLONS, (const CAny*)&un, -1);
    EXPECT_TRUE(AppelSlot<bool>(piItem, 7));
    EXPECT_TRUE(AppelSlot<bool>(piCopie, 4, piItem, &err));
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 4, piItem, &err));  // a second item of that name
    AppelSlot<void>(piItem, 0);
    // RENAME COLUMN Nom TO Libelle; a rename onto an existing item refused.
    EXPECT_TRUE(AppelSlot<bool>(piCopie, 11, L"Nom", L"Libelle", &err));
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 11, L"Ville", L"libelle", &err));
    // DROP INDEX Ville, DROP INDEX IF EXISTS of an unknown one, then an
    // unknown one refused.
    EXPECT_TRUE(AppelSlot<bool>(piCopie, 7, L"Ville", 0, &err));
    EXPECT_TRUE(AppelSlot<bool>(piCopie, 7, L"Nulle", 1, &err));
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 7, L"Nulle", 0, &err));
    // A default expression is refused by the stand-in.
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 10, L"Pays", L"UPPER('fr')", 0, &err));
    // Applied with option 66 (to the wrong table: refused).
    EXPECT_FALSE(AppelSlot<bool>(&gestionnaire, 38, L"Commande", piCopie, 66, &err));
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 38, L"Client", piCopie, 66, &err));
    AppelSlot<void>(piCopie, 0);

    ASSERT_EQ(sqlite3_exec(m_pSQLite,
                           "ALTER TABLE Client ADD COLUMN Pays TEXT DEFAULT 'FR';"
                           "ALTER TABLE Client RENAME COLUMN Nom TO Libelle",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(m_pSQLite);
    IDataAccess* pi = pTable(L"Client");
    EXPECT_EQ(tabLignes(pi, {L"IDClient", L"Libelle", L"Ville", L"Pays"}),
              tabSQLite("SELECT IDClient, Libelle, Ville, Pays FROM Client ORDER BY rowid"));
    // The new key exists and the dropped one is gone.
    const kvdb::STable& t = m_pBase->Schema().tabTables[m_pBase->Schema().nTable(L"Client")];
    EXPECT_GE(t.nCle(L"Pays"), 0);
    EXPECT_LT(t.nCle(L"Ville"), 0);
}

// CREATE TABLE and DROP TABLE through the engine context (slots 670-674)
// with descriptions made by the engine utility: a primary key column and a
// composite index; the new table takes records and refuses a duplicate key.
TEST_F(DescriptionModifiableDB, CreateAndDropThroughTheContext) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    kvdb::CNQUtilDB util;
    CXError err(nullptr);
    INQContextExtended* piCtx = AppelSlot<INQContextExtended*>(&gestionnaire, 14);
    ASSERT_TRUE(piCtx);
    INQTableDescription* piTable = AppelSlot<INQTableDescription*>(&util, 14);
    AppelSlot<void>(piTable, 1, L"Produit");
    AppelSlot<void>(piTable, 2, L"Produit");
    CAny un;
    un.SetPSTRX(L"1");
    auto item = [&](const wchar_t* pszNom, int nType, uint32_t nTaille, bool bPrimaire) {
        INQItemDescription* pi = AppelSlot<INQItemDescription*>(&util, 13);
        AppelSlot<void>(pi, 1, pszNom);
        AppelSlot<void>(pi, 2, nType);
        if (nTaille) AppelSlot<void>(pi, 3, nTaille);
        if (std::wstring(pszNom) == L"Libelle")
            AppelSlot<void>(pi, 5, INQItemDescription::PROPRIETE_NON_NULL, (const CAny*)&un, -1);
        if (bPrimaire) {
            AppelSlot<void>(pi, 5, INQItemDescription::PROPRIETE_CLE_UNIQUE, (const CAny*)&un, -1);
            AppelSlot<void>(pi, 5, INQItemDescription::PROPRIETE_CLE_PRIMAIRE, (const CAny*)&un, -1);
        }
        bool b = AppelSlot<bool>(piTable, 4, pi, &err);
        AppelSlot<void>(pi, 0);
        return b;
    };
    ASSERT_TRUE(item(L"Code", 4, 0, true));
    ASSERT_TRUE(item(L"Libelle", 2, 30, false));
    ASSERT_TRUE(item(L"Prix", 4, 0, false));
    // index_1 on Libelle + Prix descending.
    INQItemDescription* piIndex = AppelSlot<INQItemDescription*>(&util, 13);
    AppelSlot<void>(piIndex, 6, L"Libelle+Prix");
    CAny zero;
    zero.SetPSTRX(L"0");
    AppelSlot<void>(piIndex, 5, INQItemDescription::PROPRIETE_COMPOSANTE_ASCENDANTE, (const CAny*)&un, 1);
    AppelSlot<void>(piIndex, 5, INQItemDescription::PROPRIETE_COMPOSANTE_ASCENDANTE, (const CAny*)&zero, 2);
    AppelSlot<void>(piIndex, 5, INQItemDescription::PROPRIETE_CLE_DOUBLONS, (const CAny*)&un, -1);
    AppelSlot<void>(piIndex, 1, L"index_1");
    ASSERT_TRUE(AppelSlot<bool>(piTable, 4, piIndex, &err));
    AppelSlot<void>(piIndex, 0);
    ASSERT_TRUE(AppelSlot<bool>(piTable, 5, 0));

    EXPECT_EQ(AppelSlot<int>(piCtx, 671, L"Produit"), 0);
    ASSERT_TRUE(AppelSlot<bool>(piCtx, 670, piTable));
    ASSERT_TRUE(AppelSlot<bool>(piCtx, 673, L"produit", 0));
    EXPECT_EQ(AppelSlot<int>(piCtx, 671, L"PRODUIT"), 1);
    EXPECT_EQ(AppelSlot<CXError*>(piCtx, 264), nullptr) << "no error object after a success";
    // A second creation: no declaration left, then a table already there.
    // Slot 264 answers the engine's code and text each time.
    EXPECT_FALSE(AppelSlot<bool>(piCtx, 673, L"Produit", 0));
    CXError* pe = AppelSlot<CXError*>(piCtx, 264);
    ASSERT_NE(pe, nullptr);
    EXPECT_STREQ(pe->pszGetSystemErrorMessage(), L"no declaration of that name");
    ASSERT_TRUE(AppelSlot<bool>(piCtx, 670, piTable));
    EXPECT_FALSE(AppelSlot<bool>(piCtx, 673, L"Produit", 0));
    EXPECT_EQ(AppelSlot<int>(piCtx, 46), kvdb::CContexteDB::nERREUR_FICHIER);
    EXPECT_EQ(AppelSlot<CXError*>(piCtx, 264), pe) << "one object, owned by the context";
    EXPECT_TRUE(pe->bEstErreur());
    EXPECT_EQ(pe->nGetUserErrorCode(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_FICHIER));
    EXPECT_EQ(pe->dwGetSystemErrorCode(), kvdb::CContexteDB::nERREUR_FICHIER);
    EXPECT_STREQ(pe->pszGetSystemErrorMessage(), L"table Produit already exists");
    // The severity of each code (a file's failure fatal, a handle's not)
    EXPECT_EQ(pe->eGetErrorLevel(), ERRORLEVEL_FATALE);
    uint32_t hCopie = 0;
    EXPECT_FALSE(AppelSlot<bool>(piCtx, 684, &hCopie, 4242u));
    ASSERT_EQ(AppelSlot<CXError*>(piCtx, 264), pe);
    EXPECT_EQ(pe->eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    AppelSlot<void>(piCtx, 672, L"Produit");
    AppelSlot<void>(piTable, 0);

    const kvdb::STable& t = m_pBase->Schema().tabTables[m_pBase->Schema().nTable(L"Produit")];
    ASSERT_EQ(t.tabCles.size(), 2u);
    EXPECT_TRUE(t.tabCles[0].bUnique);
    EXPECT_EQ(t.tabCles[1].tabDescendant, (std::vector<bool>{false, true}));
    {
        kvdb::CEcriture e(m_pBase);
        int n = m_pBase->Schema().nTable(L"Produit");
        auto texte = [](const wchar_t* p) { return kvdb::SValeur::Texte(kvdb::EGenre::Texte8, p); };
        EXPECT_TRUE(e.bAjoute(n, {kvdb::SValeur::Entier(1), texte(L"Pomme"), kvdb::SValeur::Entier(3)}));
        EXPECT_FALSE(e.bAjoute(n, {kvdb::SValeur::Entier(1), texte(L"Poire"), kvdb::SValeur::Entier(4)}));
        EXPECT_FALSE(e.bAjoute(n, {kvdb::SValeur::Entier(2), kvdb::SValeur(), kvdb::SValeur::Entier(4)}));  // NOT NULL
    }
    // DROP TABLE, then again (refused), and an unknown name.
    EXPECT_TRUE(AppelSlot<bool>(piCtx, 674, 0, L"Produit"));
    EXPECT_EQ(AppelSlot<int>(piCtx, 671, L"Produit"), 0);
    EXPECT_FALSE(AppelSlot<bool>(piCtx, 674, 0, L"Produit"));
}

// Views through the table manager (slots 39-41): the catalogue keeps them;
// a materialized view's data file is filled by the installed query runner
// (here a fake that makes a table of the client names) and refreshed.
namespace {
class CDependances final : public ITTableau<const wchar_t*> {
public:
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return 1; }
    const wchar_t* vGetElement(int) override { return L"Client"; }
};
int g_nRemplissages = 0;
bool bRemplitFaux(void* pContexte, ITableManager*, const wchar_t* pszNom, const wchar_t*, std::string* psErreur) {
    auto* pBase = static_cast<kvdb::CBase*>(pContexte);
    kvdb::SSchema s;
    std::string sSchema = "table " + std::string(pszNom, pszNom + std::wcslen(pszNom)) + "\nitem Nom 2 30\n";
    if (!kvdb::bAnalyseSchema(sSchema, &s, psErreur) || !pBase->bCreeTable(std::move(s.tabTables[0]), psErreur))
        return false;
    kvdb::CEcriture e(pBase->shared_from_this());
    ++g_nRemplissages;
    for (int i = 0; i < g_nRemplissages; ++i)
        if (!e.bAjoute(pBase->Schema().nTable(pszNom), {kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"x")}))
            return false;
    return e.bValide();
}
}  // namespace

TEST_F(DescriptionModifiableDB, ViewsAndMaterializedViews) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    CXError err(nullptr);
    CDependances dep;
    ITTableau<const wchar_t*>* piDep = &dep;
    // A plain view, then ALTER VIEW; CREATE of an existing one refused.
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 39, L"V", L"1234-ab", 0, 0, 1, 1, L"SELECT Nom FROM Client", piDep,
                                &err));
    EXPECT_FALSE(AppelSlot<bool>(&gestionnaire, 39, L"V", L"", 0, 0, 1, 0, L"SELECT 1", piDep, &err));
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 39, L"V", L"", 1, 0, 1, 0, L"SELECT Ville FROM Client", piDep, &err));
    kvdb::CBase::SVue vue;
    ASSERT_TRUE(m_pBase->bLitVue(L"V", &vue));
    EXPECT_EQ(vue.sTexte, L"SELECT Ville FROM Client");
    EXPECT_EQ(vue.tabDependances, std::vector<std::wstring>{L"Client"});
    EXPECT_FALSE(AppelSlot<bool>(&gestionnaire, 41, L"V", 1, &err));  // not materialized
    // A materialized view with data needs the query runner.
    EXPECT_FALSE(AppelSlot<bool>(&gestionnaire, 39, L"M", L"", 0, 1, 1, 0, L"SELECT Nom FROM Client", piDep, &err));
    EXPECT_FALSE(m_pBase->bLitVue(L"M", &vue));
    gestionnaire.SetRemplisseurVue(bRemplitFaux, m_pBase.get());
    g_nRemplissages = 0;
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 39, L"M", L"", 0, 1, 1, 0, L"SELECT Nom FROM Client", piDep, &err));
    EXPECT_EQ(tabLignes(pTable(L"M"), {L"Nom"}).size(), 1u);
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 41, L"M", 1, &err));  // refreshed: the data file made again
    EXPECT_EQ(tabLignes(pTable(L"M"), {L"Nom"}).size(), 2u);
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 41, L"M", 0, &err));  // WITH NO DATA
    EXPECT_LT(m_pBase->Schema().nTable(L"M"), 0);
    ASSERT_TRUE(m_pBase->bLitVue(L"M", &vue));
    EXPECT_FALSE(vue.bAvecDonnees);
    // DROP: the kind must match; IF EXISTS of an unknown view passes.
    EXPECT_FALSE(AppelSlot<bool>(&gestionnaire, 40, L"M", 0, 0, 0, &err));
    EXPECT_TRUE(AppelSlot<bool>(&gestionnaire, 40, L"M", 0, 1, 0, &err));
    EXPECT_TRUE(AppelSlot<bool>(&gestionnaire, 40, L"V", 0, 0, 1, &err));
    EXPECT_FALSE(AppelSlot<bool>(&gestionnaire, 40, L"V", 0, 0, 0, &err));
    EXPECT_TRUE(AppelSlot<bool>(&gestionnaire, 40, L"V", 1, 0, 0, &err));
    EXPECT_FALSE(m_pBase->bLitVue(L"M", &vue));
}

// Item descriptions by slot 82-84: digits are taken; a default expression
// (84) that is no constant is refused where the item is added. A computed
// column (83) without a type takes its expression's, is computed for the
// rows already there and for every write, and reads back as SQLite's
// generated column; one naming no item of the table is refused.
TEST_F(DescriptionModifiableDB, ComputedColumnsAndDefaultExpressionsWhenAdded) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    kvdb::CNQUtilDB util;
    CXError err(nullptr);
    INQItemDescription* piItem = AppelSlot<INQItemDescription*>(&util, 13);
    AppelSlot<void>(piItem, 1, L"Calcul");
    AppelSlot<void>(piItem, 2, 5);
    AppelSlot<void>(piItem, 82, 10, 2);
    INQTableDescription* piNeuve = AppelSlot<INQTableDescription*>(&util, 14);
    EXPECT_TRUE(AppelSlot<bool>(piNeuve, 4, piItem, &err));  // digits alone: accepted
    AppelSlot<void>(piNeuve, 0);
    AppelSlot<void>(piItem, 84, L"UPPER('x')", 1, -1);
    INQTableDescription* piCopie = piCopieClient(gestionnaire, err);
    ASSERT_TRUE(piCopie);
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 4, piItem, &err));
    AppelSlot<void>(piItem, 0);
    // ADD COLUMN Double AS Solde * 2, ADD COLUMN Etiquette AS Nom || '@' || Ville.
    for (auto [pszNom, pszExpression] : {std::pair{L"Double", L"Solde * 2"}, std::pair{L"Etiquette", L"Nom || '@' || Ville"},
                                         std::pair{L"Faux", L"Inconnu + 1"}}) {
        INQItemDescription* pi = AppelSlot<INQItemDescription*>(&util, 13);
        AppelSlot<void>(pi, 1, pszNom);
        AppelSlot<void>(pi, 88, pszExpression, 1, 0);
        EXPECT_EQ(AppelSlot<bool>(piCopie, 4, pi, &err), std::wstring(pszNom) != L"Faux");
        AppelSlot<void>(pi, 0);
    }
    // Dropping an item a computed column reads is refused.
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 6, L"Solde", 0, &err));
    ASSERT_TRUE(AppelSlot<bool>(&gestionnaire, 38, L"Client", piCopie, 66, &err));
    AppelSlot<void>(piCopie, 0);
    ASSERT_EQ(sqlite3_exec(m_pSQLite,
                           "ALTER TABLE Client ADD COLUMN Double REAL GENERATED ALWAYS AS (Solde * 2);"
                           "ALTER TABLE Client ADD COLUMN Etiquette TEXT GENERATED ALWAYS AS (Nom || '@' || Ville)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(m_pSQLite);
    kvdb::CAccesDonneesDB* pi = pTable(L"Client");
    EXPECT_EQ(tabLignes(pi, {L"IDClient", L"Double", L"Etiquette"}),
              tabSQLite("SELECT IDClient, Double, Etiquette FROM Client ORDER BY rowid"));
    // Their types, as the SQL module reads them from the items.
    EXPECT_EQ(pi->piGetItemData(L"Double")->piGetItem()->nGetTypeRubrique(), 7);
    EXPECT_EQ(pi->piGetItemData(L"Etiquette")->piGetItem()->nGetTypeRubrique(), 39);
}
