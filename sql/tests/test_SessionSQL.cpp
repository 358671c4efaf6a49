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

// Rights and views live on a database server: on the stand-in's local data
// files the module refuses them (SQL errors 67 and 73); WITH GRANT OPTION is
// refused by the parser (68).
TEST_F(SessionSQL, GrantAndViewsRefusedOnLocalDataFiles) {
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszCode;
    } tCas[] = {
        {L"GRANT SELECT ON Ville TO \"a b; c\"", L"67"},
        {L"REVOKE ALL FROM u", L"67"},
        {L"GRANT SELECT ON Ville TO u WITH GRANT OPTION", L"68"},
        {L"CREATE VIEW V AS SELECT Nom FROM Ville", L"73"},
        {L"CREATE MATERIALIZED VIEW M AS SELECT Nom FROM Ville", L"73"},
    };
    for (const auto& c : tCas) {
        kvhost::SResultatSQL r = m_pSession->Execute(c.pszTexte);
        EXPECT_FALSE(r.bOk) << testing::PrintToString(std::wstring(c.pszTexte));
        EXPECT_EQ(r.nCodeErreur, 28000002u);
        EXPECT_NE(r.sErreur.find(c.pszCode), std::wstring::npos) << testing::PrintToString(r.sErreur);
    }
}

TEST(SessionSQLOuverture, MissingFolderOrModuleIsRefused) {
    std::string sErr;
    EXPECT_EQ(kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, "/nonexistent/kvsql", sErr), nullptr);
    EXPECT_FALSE(sErr.empty());
}

}  // namespace
