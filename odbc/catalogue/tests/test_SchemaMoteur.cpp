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

TEST_F(SchemaMoteur, ColumnsFromTheContextsItemList) {
    ASSERT_TRUE(NQO_bDecritSchema(m_pc, kvhost::Boutique(), &m_clErreur));
    // The fixture's Client file declared in the context, its items listed by 785.
    // (A data file's table lives in its folder's ".kvdb" environment: the
    // fixture's base.)
    std::filesystem::create_directory_symlink(m_sDossier + "/base", m_sDossier + "/.kvdb");
    const std::string sChemin = m_sDossier + "/client.fic";
    {
        std::ofstream f(sChemin, std::ios::binary);
        f << kvdb::sEnteteDonnees(L"Client");
    }
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    ASSERT_TRUE(m_pc->vbHDeclareFichier(L"Client", wChemin.c_str(), L"")) << m_pGestionnaire->Contexte().sDerniereErreur();
    wchar_t* psz = nullptr;
    ASSERT_TRUE((AppelSlot<bool, wchar_t**, const wchar_t*, int>(m_pc, 785, &psz, L"Client", 128)));
    const std::wstring sListe = psz ? psz : L"";
    AppelSlot<void, wchar_t*>(m_pc, 10, psz);
    STTypesSQL types;
    IDataAccess* pi = piTable(NQOSCHEMA_COLUMNS, NQO_LignesColonnes(L"Client", sListe, CTexteSchema{}, true, types));
    ASSERT_NE(pi, nullptr);
    const auto lignes = tabLignes(pi, {L"TABLE_NAME", L"COLUMN_NAME", L"ORDINAL_POSITION", L"IS_NULLABLE"});
    EXPECT_EQ(lignes, (std::vector<std::string>{"Client|IDCLIENT|1|YES", "Client|NOM|2|YES", "Client|VILLE|3|YES",
                                                "Client|SOLDE|4|YES"}));
    pi->dwRelease();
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
    // No shop, no context.
    EXPECT_FALSE(NQO_bDecritSchema(m_pc, nullptr, &m_clErreur));
    EXPECT_FALSE(NQO_bDecritSchema(nullptr, kvhost::Boutique(), &m_clErreur));
    // The shop without the item descriptions.
    kvhost::RetireService(kvhost::EFormeService::Interface, 75, 7);
    EXPECT_FALSE(NQO_bDecritSchema(m_pc, kvhost::Boutique(), &m_clErreur));
    kvhost::RetireService(kvhost::EFormeService::Interface, 75, 7, false);
}
