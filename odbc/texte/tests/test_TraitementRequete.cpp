// The processing of an application's SQL text: catalogue qualifiers
// removed only where they qualify a name, markers and variables counted and
// replaced only outside literals.
#include <gtest/gtest.h>

#include <string>

#include "odbc/texte/TraitementRequete.h"

namespace {

TEST(TraitementRequete, QualificatifsDuCatalogue) {
    const struct {
        const wchar_t* pszCatalogue;
        const wchar_t* pszTexte;
        const wchar_t* pszAttendu;
    } aCas[] = {
        {L"Compta", L"SELECT * FROM Compta~Client", L"SELECT * FROM Client"},
        {L"Compta", L"SELECT * FROM Compta.Client, \"Compta\".Facture", L"SELECT * FROM Client, Facture"},
        {L"Compta", L"SELECT * FROM \"Compta\"~Client", L"SELECT * FROM Client"},
        // A leading "~" stays with the name before; a quote is never taken
        // away alone; a catalogue name with a quote is left alone.
        {L"Compta", L"SELECT * FROM Base~\"Compta\"~Client", L"SELECT * FROM Base~Client"},
        {L"Compta", L"SELECT \"a?\" FROM \"Compta~\"", L"SELECT \"a?\" FROM \"\""},
        {L"Com\"pta", L"SELECT * FROM Com\"pta~T", L"SELECT * FROM Com\"pta~T"},
        {L"Compta.2024", L"SELECT * FROM \"Compta\".2024~Client", L"SELECT * FROM Client"},
        // Data and other names stay.
        {L"Compta", L"SELECT 'Compta~Client' FROM Compta~T", L"SELECT 'Compta~Client' FROM T"},
        {L"Compta", L"SELECT * FROM ComptaBis~T, XCompta~T, T WHERE c = 'it''s Compta.x'",
         L"SELECT * FROM ComptaBis~T, XCompta~T, T WHERE c = 'it''s Compta.x'"},
        {L"Compta", L"SELECT Compta FROM T", L"SELECT Compta FROM T"},
        {L"Compta", L"SELECT * FROM T WHERE n = 'x' AND Compta~T.a = 1", L"SELECT * FROM T WHERE n = 'x' AND T.a = 1"},
        {L"", L"SELECT * FROM Compta~T", L"SELECT * FROM Compta~T"},
        {nullptr, L"Compta~T", L"Compta~T"},
    };
    for (const auto& c : aCas) {
        std::wstring s = c.pszTexte;
        g_ExtractAnaName(s, c.pszCatalogue);
        EXPECT_EQ(s, c.pszAttendu) << testing::PrintToString(std::wstring(c.pszTexte));
    }
    // M: the first 64 characters of a longer catalogue name.
    const std::wstring sLong(70, L'a');
    std::wstring s = L"SELECT * FROM \"" + sLong.substr(0, 64) + L"\"~T";
    g_ExtractAnaName(s, sLong.c_str());
    EXPECT_EQ(s, L"SELECT * FROM T");
}

TEST(TraitementRequete, MarqueursEtVariables) {
    EXPECT_EQ(nCompteMarqueurs(L"INSERT INTO T VALUES (?, '?', \"a?\", ?)"), 2u);
    EXPECT_EQ(nCompteMarqueurs(L"SELECT 'it''s ?' FROM T WHERE a = ?"), 1u);
    EXPECT_EQ(nCompteMarqueurs(L"SELECT '?"), 0u);
    EXPECT_EQ(nCompteMarqueurs(nullptr), 0u);

    std::wstring s = L"SELECT SQL.IdAuto, 'SQL.IdAuto', XSQL.IdAuto, SQL.IdAutoX FROM T WHERE id = SQL.IdAuto";
    EXPECT_EQ(nReplaceNQVariable(s, L"SQL.IdAuto", 42), 2u);
    EXPECT_EQ(s, L"SELECT 42, 'SQL.IdAuto', XSQL.IdAuto, SQL.IdAutoX FROM T WHERE id = 42");
    s = L"sql.idauto";
    EXPECT_EQ(nReplaceNQVariable(s, L"SQL.IdAuto", 1), 0u);
}

}  // namespace
