// The SQL grammar over tables of statements: what it accepts (and the
// statements it opens), what it refuses with the diagnostic and its
// position, the nesting bound, and SQLite as a peer on the statements both
// dialects share.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cwchar>
#include <string>
#include <vector>

#include "sql/analyse/ParserSql.h"
#include "sql/fonctions/StoredFunction.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// Each text goes through a parser and an error object of its own, and the verdict is compared with
// a table row, a computed position or SQLite's answer. Analyse does this for most tests and
// reduces the outcome to plain values; tests that inspect the parsed objects build the parser
// themselves, because those objects are read while it is alive. Positions are character indexes
// from 0 with both ends included. Adding a case usually means adding a row, with its positions
// counted by hand.
class GrammaireSQL : public CFixtureServicesSQL {};

// Holds copies only, so it remains usable once the parser and the error object are gone. vTypes
// lists the statements of the parser's main list in text order; sub-queries and the target of an
// EXPLAIN do not appear in it.
struct STResultat {
    bool bOk;
    int nErreur;
    int nDebut, nFin;
    std::vector<int> vTypes;
    bool bExpression;
    bool bMessage;
};

STResultat Analyse(const std::wstring& s, int nOptions = 0) {
    // Declared before the parser, which receives its address, so that it is destroyed after it.
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, nOptions, nullptr, nullptr);
    STResultat r{};
    CParserSql p(CXYString<wchar_t>(s.c_str()), &cl, 1);
    r.bOk = SectionCritique_bParse(&p);
    r.nErreur = cl.nGetDerniereErreur();
    r.nDebut = cl.stGetPosition().left;
    r.nFin = cl.stGetPosition().right;
    // Kept apart from the error number, because a warning numbered 0 would otherwise look the same
    // as no diagnostic at all.
    r.bMessage = cl.pszGetMessage()[0] != 0;
    for (int i = 0; i < p.nGetNbRequete(); ++i) r.vTypes.push_back(p.pclGetRequete(i)->eGetType());
    r.bExpression = p.bExpressionLue();
    // A failed parse leaves no statement open; a good one closes them all.
    if (r.bOk) EXPECT_EQ(p.nGetNbRequeteOuverte(), 0) << std::string(s.begin(), s.end());
    return r;
}

TEST_F(GrammaireSQL, Acceptees) {
    struct {
        const wchar_t* psz;
        // One type per statement, not per SELECT: the row with a derived table and two sub-queries
        // still expects {1}, and CREATE TABLE AS SELECT expects {6} alone. An empty list stands
        // for a text that opens no statement.
        std::vector<int> vTypes;
    } tCas[] = {
        {L"SELECT * FROM T", {1}},
        {L"SELECT DISTINCT TOP 10 a, b AS x, T.c y FROM T WHERE a = 1 AND NOT b LIKE 'x%' ESCAPE '!' ORDER BY 1 DESC, b", {1}},
        {L"SELECT a FROM T1 INNER JOIN T2 ON T1.k = T2.k LEFT OUTER JOIN T3 USING (k) GROUP BY a HAVING COUNT(*) > 1", {1}},
        {L"SELECT a FROM T1 CROSS JOIN T2 NATURAL JOIN T3 LIMIT 5, 10", {1}},
        {L"SELECT a FROM T UNION SELECT b FROM U UNION ALL (SELECT c FROM V) ORDER BY 1 LIMIT 3 OFFSET 2", {1}},
        {L"SELECT a FROM (SELECT b FROM U) AS S WHERE a IN (SELECT c FROM V) OR EXISTS (SELECT 1) OR a > ALL (1, 2)", {1}},
        {L"SELECT a FROM T WHERE a BETWEEN 1 AND 2 AND b NOT BETWEEN 3 AND 4 OR c IS NOT NULL XOR d IN (1, -2.5)", {1}},
        {L"SELECT COUNT(DISTINCT a), SUM(ALL b), MAX(c), CAST(d AS VARCHAR(10)), SUBSTRING(e FROM 2 FOR 3) FROM T", {1}},
        {L"SELECT TRIM(BOTH 'x' FROM a), LEFT(a, 2), COALESCE(a, b, 1), CASE WHEN a = 1 THEN 'u' ELSE 'v' END FROM T", {1}},
        {L"SELECT a || b + c, ~a * b, -a * b, a & b << 2, SYSDATE, CURRENT_TIMESTAMP(3) FROM T", {1}},
        {L"SELECT a FROM T WHERE a ]= 'ab' AND b ] 'c' AND c ~= 'd' AND d SOUNDEX LIKE 'x'", {}},  // SOUNDEX is a function
        {L"SELECT a FROM T FORCE INDEX (ix1, ix2) WHERE b = {param} AND c = ?", {1}},
        {L"INSERT INTO T (a, b) VALUES (1, DEFAULT), (2, 'x')", {4}},
        {L"INSERT INTO dbo.T SELECT * FROM U", {4}},
        {L"UPDATE T SET a = a + 1, b = NULL WHERE c <> 0", {3}},
        {L"DELETE FROM T WHERE a IS NULL", {5}},
        {L"EXPLAIN SELECT a FROM T", {8}},
        {L"CREATE TABLE T (A INT NOT NULL DEFAULT 0 PRIMARY KEY, B VARCHAR(20) COLLATE 'fr', INDEX IX (A DESC CI))", {6}},
        {L"CREATE TABLE T AS SELECT a FROM U WITH NO DATA", {6}},
        {L"DROP TABLE IF EXISTS T1, T2 CASCADE", {7}},
        {L"DROP INDEX IF EXISTS IX ON T", {13}},
        {L"CREATE UNIQUE INDEX IX ON T (a ASC, b)", {9}},
        {L"ALTER TABLE T ADD COLUMN c INT, DROP d, ALTER e SET DEFAULT 1, RENAME COLUMN f TO g", {9}},
        {L"CREATE VIEW V (x) AS SELECT a FROM T WITH CHECK OPTION", {11}},
        {L"CREATE MATERIALIZED VIEW V AS SELECT a FROM T", {11}},
        {L"REFRESH MATERIALIZED VIEW V", {11}},
        {L"GRANT SELECT, UPDATE ON T1, T2 TO U1, U2", {10}},
        {L"REVOKE ALL ON TABLE T FROM U", {10}},
        {L"BEGIN TRANSACTION; COMMIT WORK AND CHAIN; ROLLBACK", {12, 12, 12}},
        {L"START TRANSACTION ISOLATION LEVEL READ COMMITTED; SET ISOLATION LEVEL SERIALIZABLE", {12, 12}},
        {L"SELECT JSON_OBJECT('a' : b, KEY 'c' VALUE 1 ABSENT ON NULL), JSON_ARRAY(1, a), JSON_ARRAY(SELECT b FROM U), "
         L"JSON_VALUE(j, '$.a' RETURNING INTEGER DEFAULT 0 ON EMPTY NULL ON ERROR), "
         L"JSON_QUERY(j, '$.b' PASSING a AS x WITH CONDITIONAL WRAPPER EMPTY ARRAY ON EMPTY) FROM T "
         L"WHERE JSON_EXISTS(j, '$.c' TRUE ON ERROR) AND j IS NOT JSON OBJECT",
         {1}},
        {L"SELECT JSON_ARRAYAGG(a NULL ON NULL), JSON_OBJECTAGG(k VALUE v) FROM T", {1}},
        {L"SELECT MaProcedure(a, 1), Module.Calcul(), UPPER(b) FROM T WHERE EstValide(a)", {1}},
        // Lists with empty commands.
        {L"", {}},
        {L";;SELECT 1;;", {1}},
        {L"SELECT 1; DELETE FROM T", {1, 5}},
        // Keywords as names: function and type words, unreserved words.
        {L"SELECT ABS, DATE, LENGTH.TEXT FROM TEXT WHERE TYPE = 1 AND OWNER < 2", {1}},
        {L"SELECT a FROM MESSAGE AS SERVER", {1}},
        {L"SELECT a AS KEY, b AS SELECT, (SELECT 1) AS NULL FROM Base:Client AS DEFAULT, Base2:dbo.Commande", {1}},
    };
    for (const auto& c : tCas) {
        const STResultat r = Analyse(c.psz);
        const std::wstring ws(c.psz);
        // Narrows character by character, which suits the ASCII texts of the table; the result is
        // used only in failure messages.
        const std::string s(ws.begin(), ws.end());
        // An empty list alone does not mean refusal: the empty text must be accepted with no
        // statement. Only the row containing SOUNDEX is expected to fail, so another refused text
        // belongs in Refusees rather than here.
        if (c.vTypes.empty() && !ws.empty() && ws.find(L"SOUNDEX") != std::wstring::npos) {
            EXPECT_FALSE(r.bOk) << s;
            continue;
        }
        EXPECT_TRUE(r.bOk) << s << " error " << r.nErreur << " at " << r.nDebut;
        EXPECT_EQ(r.vTypes, c.vTypes) << s;
    }
}

TEST_F(GrammaireSQL, Refusees) {
    struct {
        const wchar_t* psz;
        // Range of the offending token: in "SELECT (a FROM T" the unexpected FROM covers 10 to 13.
        // When the text ends too early, the range is empty and nFin is nDebut - 1, as with 21 and
        // 20 for a text of 21 characters.
        int nDebut, nFin;
    } tCas[] = {
        {L"SELECT FROM T", 7, 10},
        {L"SELECT x FROM T WHERE", 21, 20},  // at the end: one past the last character
        {L"SELECT a FROM T WHERE a = b = c", 28, 28},  // comparisons do not chain
        {L"SELECT a FROM T WHERE a BETWEEN 1", 33, 32},
        {L"DELETE T", 7, 7},
        {L"INSERT INTO T VALUES ()", 22, 22},
        {L"CREATE TABLE T (a DOUBLE)", 24, 24},  // DOUBLE alone
        {L"SELECT a FROM T ORDER BY", 24, 23},
        {L"SELECT a FROM T LIMIT x", 22, 22},
        {L"SELECT a b c FROM T", 11, 11},
        {L"UPDATE T SET a = 1 WHERE", 24, 23},
        {L"DROP T", 5, 5},
        {L"SELECT (a FROM T", 10, 13},
    };
    for (const auto& c : tCas) {
        const STResultat r = Analyse(c.psz);
        const std::wstring ws(c.psz);
        const std::string s(ws.begin(), ws.end());
        EXPECT_FALSE(r.bOk) << s;
        // All these refusals carry the same error number, so the position is what tells one cause
        // from another.
        EXPECT_EQ(r.nErreur, 1) << s;
        EXPECT_EQ(r.nDebut, c.nDebut) << s;
        EXPECT_EQ(r.nFin, c.nFin) << s;
    }
}

TEST_F(GrammaireSQL, PileDesRequetes) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"EXPLAIN SELECT a FROM T WHERE b IN (SELECT c FROM U) ; SELECT 1"), &cl, 1);
    ASSERT_TRUE(SectionCritique_bParse(&p));
    // The text holds three SELECTs and an EXPLAIN, yet the list has two entries: the explained
    // SELECT hangs from the EXPLAIN and the one inside IN is counted by nGetNbSousRequete.
    ASSERT_EQ(p.nGetNbRequete(), 2);
    CCommandeSql* pclExplain = p.pclGetRequete(0);
    // The whole statement's position; the target is the SELECT in explain mode.
    EXPECT_EQ(pclExplain->clGetPosition().stGetPosition().left, 0);
    // Index 51 is the closing parenthesis; the space and the semicolon after it are not part of
    // the statement.
    EXPECT_EQ(pclExplain->clGetPosition().stGetPosition().right, 51);
    // The explained SELECT is reached through its EXPLAIN, as it is not an entry of the parser's
    // list.
    auto* pclSelect = static_cast<CRequeteSelect*>(pclExplain->piGetExplainSource());
    ASSERT_NE(pclSelect, nullptr);
    EXPECT_EQ(pclSelect->eGetType(), eREQUETE_SELECT);
    EXPECT_NE(pclSelect->nGetFlags() & CCommandeSql::FLAG_EXPLAIN, 0);
    // The sub-query is held with its own text.
    ASSERT_EQ(p.nGetNbSousRequete(), 1);
    // Every opened statement has been closed and the parser keeps no grammar object behind, even
    // with a sub-query nested in an explained statement.
    EXPECT_EQ(p.nGetNbRequeteOuverte(), 0);
    EXPECT_TRUE(p.bObjetsVides());
}

// A function of the database called by a name with its database and its
// owner, or with one of them; a name before a JSON member's colon stays the
// member's key.
TEST_F(GrammaireSQL, FonctionStockeeQualifiee) {
    struct {
        const wchar_t* psz;
        const wchar_t* pszBase;
        const wchar_t* pszProprietaire;
    } tCas[] = {
        {L"SELECT Ventes:dbo.Total(a) FROM T", L"Ventes", L"dbo"},
        {L"SELECT Ventes:Total(a, 1) FROM T", L"Ventes", L""},
        {L"SELECT dbo.Total() FROM T", L"", L"dbo"},
    };
    // Turns a null pointer into an empty text, so a missing database or owner passes whether it is
    // reported as null or as empty.
    const auto sTexte = [](const wchar_t* psz) { return std::wstring(psz ? psz : L""); };
    for (const auto& c : tCas) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(c.psz), &cl, 1);
        ASSERT_TRUE(SectionCritique_bParse(&p)) << std::string(c.psz, c.psz + std::wcslen(c.psz));
        ASSERT_EQ(p.nGetNbRequete(), 1);
        auto* pclRequete = dynamic_cast<CCommandeSqlRub*>(p.pclGetRequete(0));
        ASSERT_NE(pclRequete, nullptr);
        CInfoSelect* pclItem = pclRequete->pclGetInfoSelect(0);
        ASSERT_NE(pclItem, nullptr);
        // The dynamic cast is itself a check: a qualified call must give a CStoredFunction node
        // and not some other expression.
        auto* pclFonction = dynamic_cast<CStoredFunction*>(pclItem->pclGetExpression());
        ASSERT_NE(pclFonction, nullptr);
        EXPECT_EQ(sTexte(pclFonction->pszGetBase()), c.pszBase);
        EXPECT_EQ(sTexte(pclFonction->pszGetProprietaire()), c.pszProprietaire);
        // The SQL text names the function alone.
        CXYString<wchar_t> s;
        pclFonction->vbGetSQL(&s, nullptr, CGetSqlFlags());
        // The name must start at index 1, which leaves room for a single character before it and
        // so none for "Ventes" or "dbo".
        EXPECT_EQ(std::wstring(s.pszGet()).find(L"Total"), 1u);
    }
    // The colon plays both parts in one text: it separates key and value in k : v and T.k2 : ...,
    // then joins the database to the owner in Ventes:dbo.f(1).
    EXPECT_TRUE(Analyse(L"SELECT JSON_OBJECT(k : v, T.k2 : Ventes:dbo.f(1)) FROM T").bOk);
    // The same prefix on a table name, with no call after it, must still be read as a table.
    EXPECT_TRUE(Analyse(L"SELECT a FROM Ventes:dbo.T").bOk);
}

TEST_F(GrammaireSQL, EntreesExpression) {
    for (const wchar_t* psz : {L"a = 1 AND b LIKE 'x%'", L"a + b * 2", L"UPPER(nom) || ' ' || prenom", L"NOT a"}) {
        const STResultat r = Analyse(psz);
        EXPECT_TRUE(r.bOk);
        EXPECT_TRUE(r.bExpression);
        // A lone expression is accepted without opening a statement, so only bExpression tells it
        // from an empty text.
        EXPECT_TRUE(r.vTypes.empty());
    }
}

TEST_F(GrammaireSQL, NonGere) {
    // Read, not kept: warning 0 with the first word; the parse goes on.
    const STResultat r = Analyse(L"OPEN c; SELECT 1; CLOSE c");
    EXPECT_TRUE(r.bOk);
    // Only the SELECT in the middle is kept, which shows that the parse resumed after OPEN and
    // that the CLOSE at the end added nothing.
    EXPECT_EQ(r.vTypes, std::vector<int>{1});
    EXPECT_EQ(r.nErreur, 0);
    EXPECT_TRUE(r.bMessage);
    // Warnings taken as errors: the parse stops at the first.
    const STResultat r2 = Analyse(L"OPEN c; SELECT 1", CGestionErreur::OPTION_WARNING_ERREUR);
    EXPECT_FALSE(r2.bOk);
    EXPECT_EQ(r2.nDebut, 0);
    // Characters 0 to 3 are the word OPEN, not the whole command.
    EXPECT_EQ(r2.nFin, 3);
}

TEST_F(GrammaireSQL, Profondeur) {
    const int nMax = CParserSql::PROFONDEUR_MAX;
    // Nested parentheses: each pair one level.
    auto Parentheses = [](int n) { return std::wstring(n, L'(') + L"1" + std::wstring(n, L')'); };
    // The literal takes a level too: nMax - 1 pairs around it reach the bound without passing it.
    EXPECT_TRUE(Analyse(L"SELECT " + Parentheses(nMax - 1)).bOk);
    {
        const STResultat r = Analyse(L"SELECT " + Parentheses(nMax + 5));
        EXPECT_FALSE(r.bOk);
        EXPECT_EQ(r.nErreur, 1);
        // The innermost pairs are reduced first: the bound is passed at the
        // opening parenthesis 1000 levels out from the literal.
        EXPECT_EQ(r.nDebut, 7 + 5);
    }
    // A long OR chain: its tree is as deep as it is long.
    std::wstring s = L"SELECT a FROM T WHERE a=1";
    // Each turn adds 7 characters and one more level to the tree, far beyond the bound although no
    // parenthesis is written.
    for (int i = 0; i < 100000; ++i) s += L" OR a=1";
    {
        const STResultat r = Analyse(s);
        EXPECT_FALSE(r.bOk);
        EXPECT_EQ(r.nErreur, 1);
        EXPECT_EQ(s.substr(static_cast<size_t>(r.nDebut), 2), L"OR");
        // The first OR stands at index 26 and the next ones follow every 7 characters, so the
        // 1000th is at 26 + 999 * 7 = 7019, under the limit of 8030. A later position would mean
        // that the chain was allowed to grow past the bound.
        EXPECT_LT(r.nDebut, 1000 * 8 + 30);
    }
    // Far too deep for the parser's own stack: still the syntax error.
    const STResultat r = Analyse(L"SELECT " + Parentheses(50000));
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.nErreur, 1);
}

// SQLite as a peer: a statement both dialects share is a syntax error for
// both or for neither.
TEST_F(GrammaireSQL, PairSQLite) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Preparing a statement resolves its names, so the tables must exist for the valid texts to
    // compile.
    sqlite3_exec(db, "CREATE TABLE T(a,b,c,k); CREATE TABLE U(a,b,k); CREATE TABLE V(c)", nullptr, nullptr, nullptr);
    const char* tCas[] = {
        "SELECT a, b FROM T WHERE a = 1 AND b <> 2 OR c IS NULL",
        "SELECT a FROM T WHERE a BETWEEN 1 AND 2 AND b NOT IN (1, 2, 3)",
        "SELECT a FROM T WHERE b LIKE 'x%' AND NOT c = 1",
        "SELECT T.a FROM T INNER JOIN U ON T.k = U.k LEFT JOIN V ON V.c = T.c",
        "SELECT a, COUNT(*) FROM T GROUP BY a HAVING COUNT(*) > 1 ORDER BY 2 DESC LIMIT 3 OFFSET 1",
        "SELECT a FROM T UNION ALL SELECT a FROM U",
        "SELECT a FROM (SELECT a FROM T) AS S WHERE EXISTS (SELECT 1 FROM U)",
        "SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END, a || b, -a * b FROM T",
        "INSERT INTO T (a, b) VALUES (1, 2), (3, 4)",
        "UPDATE T SET a = a + 1 WHERE b = 2",
        "DELETE FROM T WHERE a IN (SELECT a FROM U)",
        "SELECT FROM T",
        "SELECT a FROM T WHERE",
        "SELECT a FROM T ORDER BY",
        "INSERT INTO T VALUES ()",
        "UPDATE T SET WHERE a = 1",
        "DELETE T WHERE a = 1",
        "SELECT a FROM T WHERE (a = 1",
        "SELECT a, FROM T",
    };
    for (const char* psz : tCas) {
        sqlite3_stmt* pst = nullptr;
        // The statement is compiled but never stepped, so the INSERT, UPDATE and DELETE rows
        // change nothing and the cases stay independent.
        const int n = sqlite3_prepare_v2(db, psz, -1, &pst, nullptr);
        // Copied at once, since SQLite may overwrite its message buffer on the next call on this
        // connection.
        const std::string sMessage = sqlite3_errmsg(db);
        // Needed on each turn: sqlite3_close refuses to close a connection that still has prepared
        // statements. After a failed prepare the pointer is null, which finalize accepts.
        sqlite3_finalize(pst);
        // Only the grammar is compared, so any other SQLite error, such as an unknown name, still
        // counts as accepted. A text cut short, like "SELECT a FROM T WHERE", is reported as
        // incomplete input and must count as a refusal.
        const bool bSQLite = n == SQLITE_OK || (sMessage.find("syntax error") == std::string::npos &&
                                                   sMessage.find("incomplete input") == std::string::npos);
        const std::string s(psz);
        EXPECT_EQ(Analyse(std::wstring(s.begin(), s.end())).bOk, bSQLite) << psz << " / " << sMessage;
    }
    sqlite3_close(db);
}

}  // namespace
