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
class DescriptionModifiableDB : public FixtureMoteurDB {};
}  // namespace

TEST_F(DescriptionModifiableDB, AlterThroughTheInterfacesMatchesSQLite) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    kvdb::CNQUtilDB util;
    CXError err(nullptr);
    ITableDesc* piDesc = AppelSlot<ITableDesc*>(&gestionnaire, 34, L"client", &err);
    ASSERT_TRUE(piDesc);
    INQTableDescription* piCopie = AppelSlot<INQTableDescription*>(piDesc, 9, 0);
    AppelSlot<void>(piDesc, 1);
    ASSERT_TRUE(piCopie);
    // ADD COLUMN Pays with a default and a key of its own.
    INQItemDescription* piItem = AppelSlot<INQItemDescription*>(&util, 13);
    AppelSlot<void>(piItem, 1, L"Pays");
    AppelSlot<void>(piItem, 2, 39);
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
