// The host's SQL session over the loaded module and a database folder of the
// engine stand-in: the module's answers as the kvsql command shows them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"

namespace {

class SessionSQL : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/kvsesXXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sDossier = sz;
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sSchema = "table Ville\nitem IDVille 25\nitem Nom 2 30\nkey IDVille unique\n";
        ch.mapCSV[L"Ville"] = "IDVille,Nom\n1,Lyon\n2,Nantes\n";
        std::string sErr;
        ASSERT_TRUE(kvdb::pCharge(ch, &sErr)) << sErr;
        m_pSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, ch.sDossier, sErr);
        ASSERT_TRUE(m_pSession) << sErr;
    }
    void TearDown() override {
        m_pSession.reset();
        std::filesystem::remove_all(m_sDossier);
    }
    std::string m_sDossier;
    std::unique_ptr<kvhost::CSessionSQL> m_pSession;
};

TEST_F(SessionSQL, ErrorsComeBackWithTheirCodeAndPosition) {
    kvhost::SResultatSQL r = m_pSession->Execute(L"SELECT Nom\nFROM Ville\nWHERE Nom = = 'x'");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.nCodeErreur, 28000002u);
    EXPECT_TRUE(r.sErreur.find(L"Ligne 3, colonne 13") != std::wstring::npos ||
                r.sErreur.find(L"Line 3, column 13") != std::wstring::npos)
        << testing::PrintToString(r.sErreur);
    EXPECT_EQ(kvhost::sFormate(r).rfind(L"error: ", 0), 0u);

    r = m_pSession->Execute(L"");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.nCodeErreur, 28000002u);
}

TEST(SessionSQLOuverture, MissingFolderOrModuleIsRefused) {
    std::string sErr;
    EXPECT_EQ(kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, "/nonexistent/kvsql", sErr), nullptr);
    EXPECT_FALSE(sErr.empty());
}

}  // namespace
