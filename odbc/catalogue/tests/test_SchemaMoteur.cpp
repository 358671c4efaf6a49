// The catalogue tables in the engine stand-in: the eight tables described in
// a connection's context through the library shop's descriptions, an access
// got by key through the context's table manager, emptied and refilled on
// each call with the rows of a fill, cached once, read back as a result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"
#include "host/services/HostBoutique.h"
#include "odbc/catalogue/SchemaMoteur.h"

namespace {

using V = CValeurSchema;
using kvabitest::AppelSlot;

class SchemaMoteur : public kvdbtest::FixtureMoteurDB {
protected:
    void SetUp() override {
        kvdbtest::FixtureMoteurDB::SetUp();
        // The engine's descriptions in the shop, as the host hands them out.
        kvhost::AjouteService(kvhost::EFormeService::Interface, 74, 7, L"NQDataSourceDescription", 0x130001,
                              [] { return static_cast<void*>(kvdb::pNouvelleDescriptionFichierDB()); });
        kvhost::AjouteService(kvhost::EFormeService::Interface, 75, 7, L"NQItemDescription", 0x1B0001,
                              [] { return static_cast<void*>(kvdb::pNouvelleDescriptionRubriqueDB()); });
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        m_pc = m_pGestionnaire->vpiGetContexte();
    }
    void TearDown() override {
        m_clCache.Vide();
        m_pGestionnaire.reset();
        kvhost::SupprimeService(kvhost::EFormeService::Interface, 74, 7);
        kvhost::SupprimeService(kvhost::EFormeService::Interface, 75, 7);
        kvdbtest::FixtureMoteurDB::TearDown();
    }
    // The access of a table filled with the given rows (or refused by the fill).
    IDataAccess* piTable(eNQOSCHEMA e, const std::vector<CLigneSchema>& lignes, bool bRequete = true,
                         bool bAccepte = true) {
        return NQO_piGetDataAccessTableSchema(
            m_pc, m_clCache, CNQOLEDBSchema::gTabSchemas[e].clCle, bRequete, &m_clErreur,
            [&](IDataAccess* pi, const STRemplissageTableSchema& t) {
                return bAccepte && NQO_bEcritLignes(pi, t, lignes, &m_clErreur);
            });
    }
    // The fixture's Client file declared in the context (a data file's
    // table lives in its folder's ".kvdb" environment: the fixture's base).
    void DeclareClient() {
        std::filesystem::create_directory_symlink(m_sDossier + "/base", m_sDossier + "/.kvdb");
        const std::string sChemin = m_sDossier + "/client.fic";
        std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(L"Client");
        const std::wstring wChemin(sChemin.begin(), sChemin.end());
        ASSERT_TRUE(m_pc->vbHDeclareFichier(L"Client", wChemin.c_str(), L""))
            << m_pGestionnaire->Contexte().sDerniereErreur();
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    INQContextExtended* m_pc = nullptr;
    CCacheSchema m_clCache;
    CXError m_clErreur{static_cast<const _stMyModuleInfo*>(nullptr)};
};

}  // namespace

TEST_F(SchemaMoteur, TablesDescribedFilledAndRefilled) {
    ASSERT_TRUE(NQO_bDecritSchema(m_pc, kvhost::Boutique(), &m_clErreur));
    const std::vector<STTableConnexion> tables = {{0, L"Client"}, {1, L"V_Lyon"}, {0, L"Commande"}};
    STParamRemplissageSchema r;
    IDataAccess* pi = piTable(NQOSCHEMA_TABLES, NQO_LignesTables(r, tables, L"/data/villes"));
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(tabLignes(pi, {L"TABLE_CAT", L"TABLE_SCHEM", L"TABLE_NAME", L"TABLE_TYPE", L"REMARKS"}),
              (std::vector<std::string>{"/data/villes||Client|TABLE|NULL", "/data/villes||Commande|TABLE|NULL"}));
    // A second call with a request refills the same file.
    ASSERT_TRUE(NQO_bTexteArgument(L"VIEW", -3, r.clTypesTable));
    IDataAccess* pi2 = piTable(NQOSCHEMA_TABLES, NQO_LignesTables(r, tables, L"/data/villes"));
    ASSERT_EQ(pi2, pi);
    EXPECT_EQ(tabLignes(pi, {L"TABLE_NAME", L"TABLE_TYPE"}), (std::vector<std::string>{"V_Lyon|VIEW"}));
    // Without a request: the cached access as it is, not refilled.
    IDataAccess* pi3 = piTable(NQOSCHEMA_TABLES, {}, false);
    ASSERT_EQ(pi3, pi);
    EXPECT_EQ(tabLignes(pi, {L"TABLE_NAME"}), (std::vector<std::string>{"V_Lyon"}));
    pi->dwRelease();
    pi2->dwRelease();
    pi3->dwRelease();

    // The type list, with its nineteen columns; an empty result keeps its columns.
    IDataAccess* piTypes = piTable(NQOSCHEMA_TYPEINFO, NQO_LignesTypeInfo(91, true));
    ASSERT_NE(piTypes, nullptr);
    EXPECT_EQ(tabLignes(piTypes, {L"TYPE_NAME", L"DATA_TYPE", L"COLUMN_SIZE", L"CREATE_PARAMS", L"INTERVAL_PRECISION"}),
              (std::vector<std::string>{"DATE|91|8|Longueur maxi|0"}));
    piTypes->dwRelease();
    IDataAccess* piProcedures = piTable(NQOSCHEMA_PROCEDURES, {});
    ASSERT_NE(piProcedures, nullptr);
    EXPECT_TRUE(tabLignes(piProcedures, {L"PROCEDURE_CAT", L"PROCEDURE_TYPE"}).empty());
    EXPECT_NE(AppelSlot<IItemData*>(piProcedures, 3, L"PROCEDURE_TYPE"), nullptr);
    piProcedures->dwRelease();
}

TEST_F(SchemaMoteur, FillsReadTheContext) {
    ASSERT_TRUE(NQO_bDecritSchema(m_pc, kvhost::Boutique(), &m_clErreur));
    ASSERT_NO_FATAL_FAILURE(DeclareClient());
    STConnexionSchema c;
    c.tabTables = {{0, L"Client"}, {1, L"V_Lyon"}};
    c.sCatalogue = L"/data";
    // The table name as the client gave it, its explicit length shorter
    // than its text.
    STParamRemplissageSchema r;
    ASSERT_TRUE(NQO_bTexteArgument(L"ClientXYZ", 6, r.clTable));
    std::vector<CLigneSchema> lignes;
    auto sColonne = [&](size_t n) {
        std::vector<std::wstring> v;
        for (const CLigneSchema& l : lignes) v.push_back(l[n].eGenre == V::ENTIER ? std::to_wstring(l[n].n) : l[n].s);
        return v;
    };
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_COLUMNS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_EQ(sColonne(3), (std::vector<std::wstring>{L"IDCLIENT", L"NOM", L"VILLE", L"SOLDE"}));
    // Written into the table and read back as a result.
    IDataAccess* pi = NQO_piGetDataAccessTableSchema(m_pc, m_clCache, CNQOLEDBSchema::gTabSchemas[2].clCle, true,
                                                     &m_clErreur, [&](IDataAccess* p, const STRemplissageTableSchema& t) {
                                                         return NQO_bEcritLignes(p, t, lignes, &m_clErreur);
                                                     });
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(tabLignes(pi, {L"TABLE_NAME", L"COLUMN_NAME", L"ORDINAL_POSITION", L"IS_NULLABLE"}),
              (std::vector<std::string>{"Client|IDCLIENT|1|YES", "Client|NOM|2|YES", "Client|VILLE|3|YES",
                                        "Client|SOLDE|4|YES"}));
    pi->dwRelease();

    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_PRIMARYKEYS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_EQ(sColonne(3), (std::vector<std::wstring>{L"IDCLIENT"}));
    r.nUnique = 0;
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_STATISTICS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_EQ(sColonne(8), (std::vector<std::wstring>{L"IDClient"}));
    r.nUnique = 1;
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_STATISTICS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_EQ(sColonne(8), (std::vector<std::wstring>{L"IDClient", L"Nom", L"Ville"}));
    EXPECT_EQ(sColonne(3), (std::vector<std::wstring>{L"0", L"1", L"1"}));
    r.nTypeIdentifiant = 1;
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_SPECIALCOLUMNS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_EQ(sColonne(1), (std::vector<std::wstring>{L"IDCLIENT"}));
    r.nTypeIdentifiant = 2;
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_SPECIALCOLUMNS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_TRUE(lignes.empty());
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_FOREIGNKEYS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_TRUE(lignes.empty());

    // A view of the list: COLUMNS fails; an unknown table: COLUMNS fails with
    // the engine's error, the keys are an empty result.
    ASSERT_TRUE(NQO_bTexteArgument(L"V_LYON", -3, r.clTable));
    EXPECT_FALSE(NQO_bLignesSchema(NQOSCHEMA_COLUMNS, m_pc, c, r, lignes, &m_clErreur));
    ASSERT_TRUE(NQO_bTexteArgument(L"Absente", -3, r.clTable));
    EXPECT_FALSE(NQO_bLignesSchema(NQOSCHEMA_COLUMNS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 70003u);
    ASSERT_TRUE(NQO_bLignesSchema(NQOSCHEMA_PRIMARYKEYS, m_pc, c, r, lignes, &m_clErreur));
    EXPECT_TRUE(lignes.empty());
    EXPECT_FALSE(NQO_bLignesSchema(NQOSCHEMA_COLUMNS, nullptr, c, r, lignes, &m_clErreur));
}

TEST_F(SchemaMoteur, RefusalsLeaveNoAccess) {
    // Before the description: no such file.
    EXPECT_EQ(piTable(NQOSCHEMA_TABLES, {}), nullptr);
    ASSERT_TRUE(NQO_bDecritSchema(m_pc, kvhost::Boutique(), &m_clErreur));
    // A fill that fails: no access, nothing cached.
    EXPECT_EQ(piTable(NQOSCHEMA_TABLES, {}, true, false), nullptr);
    // Nothing cached yet: a call without a request fills and caches.
    IDataAccess* pi = piTable(NQOSCHEMA_TABLES, {}, false, true);
    ASSERT_NE(pi, nullptr);
    pi->dwRelease();
    m_clCache.Vide();
    // A row of the wrong width is refused.
    EXPECT_EQ(piTable(NQOSCHEMA_TABLES, {{V::Texte(L"x")}}), nullptr);
    // An unknown key.
    STCleSchema cle = CNQOLEDBSchema::gTabSchemas[0].clCle;
    cle.dw1 ^= 1;
    EXPECT_EQ(NQO_piGetDataAccessTableSchema(m_pc, m_clCache, cle, true, &m_clErreur,
                                             [](IDataAccess*, const STRemplissageTableSchema&) { return true; }),
              nullptr);
    // No context; without a shop the context's own descriptions serve.
    EXPECT_FALSE(NQO_bDecritSchema(nullptr, kvhost::Boutique(), &m_clErreur));
    EXPECT_TRUE(NQO_bDecritSchema(m_pc, nullptr, &m_clErreur)) << m_pGestionnaire->Contexte().sDerniereErreur();
    // The shop without the item descriptions.
    kvhost::RetireService(kvhost::EFormeService::Interface, 75, 7);
    EXPECT_FALSE(NQO_bDecritSchema(m_pc, kvhost::Boutique(), &m_clErreur));
    kvhost::RetireService(kvhost::EFormeService::Interface, 75, 7, false);
}
