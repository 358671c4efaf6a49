// IS JSON: the kinds over texts and numbers, NULL, the negation and the
// text forms (the reader itself is tested with python3 in sql/json).
#include <gtest/gtest.h>

#include <string>

#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/predicats/OpIsJSON.h"

// Evaluates IS JSON nodes built over literals and compares the answers with a table of expected
// digits, then checks the node's two text forms, equality, copy and result type over a column. One
// helper reduces each result to "1", "0" or "NULL", so an unknown answer can't pass for false.
class IsJSON : public CFixtureNoeuds {
protected:
    std::string sTeste(const CAny& cl, eISJSON_TYPE e, int bNon = 0) {
        const CAny r = Evalue(new COpIsJSON(Lit(cl), bNon, e, &m_requete));
        // Tested before the integer is read, since n starts at 0 and a NULL would otherwise risk
        // reading as "0".
        if (r.bIsNull()) return "NULL";
        int n = 0;
        r.nGetI4(&n);
        return n ? "1" : "0";
    }
};

TEST_F(IsJSON, KindsOverTextsAndNumbers) {
    struct {
        CAny cl;
        const char* pszAttendu;  // none, VALUE, OBJECT, ARRAY, SCALAR
    } tab[] = {{Texte(L"{\"a\":1}"), "11100"}, {Texte(L"[1]", ANYTYPE_KLDSTRA), "11010"},
               {Texte(L"  \"x\"  "), "11001"}, {Texte(L"\"x\" y"), "00000"},
               {Texte(L""), "00000"},          {Texte(L"   "), "00000"},
               {Entier(42), "11001"},          {Reel(1.5), "11001"},
               {Texte(L"\"\u00e9t\u00e9\""), "11001"}};
    for (const auto& c : tab) {
        // The kind's number indexes the digit string, so the enum's order must match the table's
        // columns: "11010" for [1] expects true for none, VALUE and ARRAY.
        for (int e = 0; e <= 4; ++e) {
            const std::string sAttendu(1, c.pszAttendu[e]);
            EXPECT_EQ(sTeste(c.cl, static_cast<eISJSON_TYPE>(e)), sAttendu) << sTexte(c.cl).size() << " kind " << e;
            // These inputs are all non-null, so negation simply swaps the digit, even for empty
            // text.
            EXPECT_EQ(sTeste(c.cl, static_cast<eISJSON_TYPE>(e), 1), sAttendu == "1" ? "0" : "1");
        }
    }
    EXPECT_EQ(sTeste(Null(), ISJSON_AUCUN), "NULL");
    EXPECT_EQ(sTeste(Null(), ISJSON_OBJECT, 1), "NULL");
}

TEST_F(IsJSON, TextForms) {
    auto* pcl = Garde(new COpIsJSON(Col(L"j", NQTYPE_TEXTE), 1, ISJSON_SCALAR, &m_requete));
    CXYString<wchar_t> s;
    pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
    EXPECT_STREQ(s.pszGet(), L" j IS NOT JSON SCALAR ");
    EXPECT_EQ(sNormalise(pcl), L" [j] IS NOT JSON SCALAR");
    // Differs from the first node by its kind alone, so equality has to compare the kind.
    auto* pclAutre = Garde(new COpIsJSON(Col(L"j", NQTYPE_TEXTE), 1, ISJSON_ARRAY, &m_requete));
    EXPECT_FALSE(static_cast<const COpExpression&>(*pcl) == *pclAutre);
    COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
    EXPECT_TRUE(static_cast<const COpExpression&>(*pclCopie) == *pcl);
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_BOOLEEN);
}
