// A connected universal replication over databases written by kvdbload, the
// master changed by kvsql through the SQL module (an UPDATE, an INSERT with
// an accented text and a NULL, a DELETE), the rows of both sides read back
// by kvsql: after initialisation and after each synchronisation the
// subscriber's rows are the master's.
#if defined(KV_KVDBLOAD_PATH) && defined(KV_KVSQL_PATH) && defined(KV_SQLMOD_PATH)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/testing/PeerTool.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/BaseRepliqueEssai.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/universal/tests/FixtureUniverselle.h"
#include "replication/universal/tests/MaitreServeurEssai.h"

namespace essai_kvsql {

namespace fs = std::filesystem;
using rplessai::sLarge;
// The script is looked for beside this source file, so the source tree must be there when the test
// runs.
const std::string kECRIVAIN = (fs::path(__FILE__).parent_path() / "ecrit_description.py").string();

class RplSynchroKvsql : public CFixtureUniverselle {
protected:
    // A failed ASSERT here leaves SetUp at once and the test body is skipped, but TearDown still
    // runs, so it has to cope with a fixture that is only partly built.
    void SetUp() override {
        CFixtureUniverselle::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        rplessai::OffreContextesMoteur();
        // The converter and the error factory are set on the class, not on one context, so they
        // outlast this test unless TearDown clears them.
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        kvdb::CContexteDB::SetFabriqueErreur(&kvhosttest::gstFabriqueErreurModule);
        // The schema and the master's rows, loaded by kvdbload.
        std::ofstream(m_sDir + "/schema.txt") << kszSchemaClientRPL;
        // Each of these streams is a temporary closed at the end of its statement, so the file is
        // complete before kvdbload reads it.
        std::ofstream(m_sDir + "/CLIENT.csv") << "IDClient,Nom\n1,Anne\n2,Bérénice\n3,Chloé\n";
        fs::create_directories(m_sDir + "/vide");
        // A header without rows: the subscriber starts empty, so any row found there later came
        // through the replication.
        std::ofstream(m_sDir + "/vide/CLIENT.csv") << "IDClient,Nom\n";
        // The same schema loads both databases and only the CSV folder differs: "maitre" gets the
        // three rows, "abonne" none.
        for (const auto& [sBase, sCSV] : {std::pair{"maitre", m_sDir}, std::pair{"abonne", m_sDir + "/vide"}}) {
            fs::create_directories(m_sDir + "/" + sBase);
            std::string out;
            ASSERT_TRUE(bPeerCommande(std::string(KV_KVDBLOAD_PATH) + " " + m_sDir + "/" + sBase + "/.kvdb " + m_sDir +
                                          "/schema.txt --csv " + sCSV,
                                      out))
                << out;
            // Each folder also gets a client.fic holding the header for CLIENT; this is the path
            // declared for the subscriber and named by the description for the master.
            std::ofstream(m_sDir + "/" + sBase + "/client.fic", std::ios::binary) << kvdb::sEnteteDonnees(L"CLIENT");
        }
        // The application works on the subscriber's database.
        m_pcAbonne.reset(kvdb::CContexteDB::pNouveauContexteLibre());
        ASSERT_TRUE(m_pcAbonne->vbHDeclareFichier(L"CLIENT", sLarge(m_sDir + "/abonne/client.fic").c_str(), L""));
        ASSERT_TRUE(m_pcAbonne->bSetClientServeur(L"CLIENT"));
        m_c.SetNQContext(m_pcAbonne.get());
        // "./client.fic" is relative to "rep", so the master's file is maitre/client.fic under the
        // test's folder.
        const std::string sJson = R"({"version": 2399, "texte": "Clients", "rep": ")" + m_sDir + R"(/maitre/",
            "tables": "CLIENT", "cnx": [{"nom": "Serveur", "provider": "KorvanClientServeurNQ"}],
            "files": [{"nom": "CLIENT", "phys": "./client.fic", "cnx": "Serveur"}]})";
        std::ofstream(m_sDir + "/desc.json") << sJson;
        std::string out;
        // Two steps that must run in this order: the JSON becomes d.bin, then d.bin becomes R.ker,
        // the description opened under the name "R".
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " desc " + m_sDir + "/desc.json " + m_sDir + "/d.bin", out));
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " ker " + m_sDir + "/d.bin " + m_sDir + "/R.ker", out));
    }
    // Undoes SetUp from the users down: the replication goes first, then the module lets go of the
    // context, and only then is the context released.
    void TearDown() override {
        m_c.clGetSynchros().Supprime(L"R");
        m_c.SetNQContext(nullptr);
        m_pcAbonne.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        kvdb::CContexteDB::SetFabriqueErreur(nullptr);
        rplessai::RetireContextesMoteur();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureUniverselle::TearDown();
    }
    // kvsql's output for a statement on one database.
    std::string Kvsql(const char* pszBase, const std::string& sSQL) {
        std::string out;
        // EXPECT and not ASSERT, because an ASSERT cannot return from a function that gives a
        // value. The statement sits between double quotes on the command line, so its own texts
        // must use single quotes.
        EXPECT_TRUE(bPeerCommande(std::string("TZ=UTC LC_ALL=C ") + KV_KVSQL_PATH + " " + KV_SQLMOD_PATH + " " + m_sDir +
                                      "/" + pszBase + "/.kvdb \"" + sSQL + "\"",
                                  out))
            << out;
        return out;
    }
    // The fixed order lets two databases be compared as plain text.
    std::string Lignes(const char* pszBase) { return Kvsql(pszBase, "SELECT IDClient, Nom FROM CLIENT ORDER BY IDClient"); }
    unsigned nErreur() { return m_c.pclGetError()->nGetUserErrorCode(); }

    CComposanteRPL m_c;
    // Contexts are given back with vdwRelease, so the unique_ptr must not use its default delete.
    struct SLibere {
        void operator()(kvdb::CContexteDB* p) const { p->vdwRelease(); }
    };
    std::unique_ptr<kvdb::CContexteDB, SLibere> m_pcAbonne;
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(RplSynchroKvsql, MasterChangedByKvsqlReachesTheSubscriber) {
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", sLarge(m_sDir).c_str())) << nErreur();
    ASSERT_TRUE(m_c.ReplicInitialise(L"R", 0, nullptr)) << nErreur();
    const std::string sApresInit = Lignes("abonne");
    EXPECT_EQ(sApresInit, Lignes("maitre"));
    // Equality alone would also hold for two empty outputs; finding a known accented name shows
    // that rows were read.
    EXPECT_NE(sApresInit.find("Bérénice"), std::string::npos) << sApresInit;
    // Changes through the SQL module, then a synchronisation.
    Kvsql("maitre", "UPDATE CLIENT SET Nom = 'Anne-Sophie' WHERE IDClient = 1");
    Kvsql("maitre", "INSERT INTO CLIENT (IDClient, Nom) VALUES (10, 'Zoé Ærø')");
    Kvsql("maitre", "INSERT INTO CLIENT (IDClient, Nom) VALUES (11, NULL)");
    Kvsql("maitre", "DELETE FROM CLIENT WHERE IDClient = 3");
    // Read before the synchronisation, so the final comparison also shows that the subscriber
    // matches the master as the SQL changes left it.
    const std::string sMaitre = Lignes("maitre");
    EXPECT_NE(sMaitre.find("Anne-Sophie"), std::string::npos) << sMaitre;
    ASSERT_TRUE(m_c.ReplicSynchronise(L"R", 1 | 8)) << nErreur();
    const std::string sAbonne = Lignes("abonne");
    EXPECT_EQ(sAbonne, sMaitre);
    EXPECT_NE(sAbonne.find("Zoé Ærø"), std::string::npos) << sAbonne;
    // The row arrived with the initialisation, so its absence shows that the delete was carried
    // over.
    EXPECT_EQ(sAbonne.find("Chloé"), std::string::npos) << sAbonne;
}

}  // namespace essai_kvsql
#endif
