// The SQL scanner through the parser's token source: each text's tokens
// with their values and positions, and the lexical errors with theirs.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "sql/analyse/tests/MotsClesTest.h"
#include "sql/analyse/tests/ParserTest.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// Feeds SQL texts to the parser and compares the tokens it recorded, or the error it stopped on,
// with expected values. Most checks go through nScanne, which builds a new error manager and
// parser for one text, runs the parse and hands back the tokens, the error index and, on request,
// the error position. Tests that need the message text or a hook build the parser themselves.
// Sizes are asserted before elements are read, so a wrong token count ends the test instead of
// reading out of range. The last tests scan texts in a row, since scanner state outlives a parse.
class ScannerSQL : public CFixtureServicesSQL {};

// Positions are zero-based character offsets into the text and nFin is inclusive: a one-character
// token has nDebut equal to nFin, and a token filling a text of n characters ends at n - 1.
struct STAttendu {
    int nToken;
    int nDebut, nFin;
    const wchar_t* pszValeur;  // null: not checked
};

// Copies each char into one wchar_t without decoding, so it suits ASCII text only. The length
// stays the same, which the nFin check on keywords relies on.
std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Scans the text; the error manager's diagnostic index (-1: none).
int nScanne(const std::wstring& s, std::vector<STTokenLu>& v, bool bCrochet = false, tagRECT* pstPosition = nullptr) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CParserScan p(s.c_str(), &cl);
    // Must be set before bParser, which does the scanning.
    p.m_bCrochetApresNom = bCrochet;
    const bool b = p.bParser();
    // The tokens are copied whether or not the parse succeeded, so a caller can still examine
    // those read before an error. The assignment also drops what an earlier scan left in v.
    v = p.m_vTokens;
    if (pstPosition) *pstPosition = cl.stGetPosition();
    // The parse result and the error manager must agree: false exactly when an error is pending.
    // Checking it here covers every text scanned through this helper.
    EXPECT_EQ(b, !cl.bErreurEnCours());
    return cl.bErreurEnCours() ? cl.nGetDerniereErreur() : -1;
}

// Each keyword is tried as listed, in lower case, and with its spaces replaced by a run of mixed
// blanks. All three must give one token spanning the whole text.
TEST_F(ScannerSQL, EveryKeywordInAnyCaseAndMultiWordWithAnyBlanks) {
    for (const STMotCleTest& st : gastMotsClesTest) {
        std::string sMot = st.pszMot;
        std::string sBas = sMot;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and char may be signed.
        for (char& c : sBas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string sBlancs;
        // One space becomes five characters, so a two-word keyword of 9 characters grows to 13 and
        // its token must end at 12. A keyword without a space comes out unchanged.
        for (char c : sMot) sBlancs += (c == ' ') ? std::string(" \t\r\n ") : std::string(1, c);
        for (const std::string& s : {sMot, sBas, sBlancs}) {
            std::vector<STTokenLu> v;
            ASSERT_EQ(nScanne(sLarge(s), v), -1) << s;
            ASSERT_EQ(v.size(), 1u) << s;
            EXPECT_EQ(v[0].nToken, st.nToken) << s << " gives " << pszNomTokenSQL(v[0].nToken);
            EXPECT_EQ(v[0].nDebut, 0);
            EXPECT_EQ(v[0].nFin, static_cast<int>(s.size()) - 1) << s;
        }
    }
}

TEST_F(ScannerSQL, TokensValuesAndPositions) {
    struct Cas {
        const wchar_t* pszTexte;
        bool bCrochet;
        std::vector<STAttendu> v;
    } aCas[] = {
        {L"SELECTX", false, {{SQL_NAME, 0, 6, L"SELECTX"}}},
        {L"TRUE wrapper", false, {{SQL_NAME, 0, 3, L"TRUE"}, {SQL_NAME, 5, 11, L"wrapper"}}},
        {L"LEFT  OUTER\nJOIN T", false, {{SQL_LEFT_JOIN, 0, 15, nullptr}, {SQL_NAME, 17, 17, L"T"}}},
        {L"IS NOT NULL", false, {{SQL_IS, 0, 1, nullptr}, {SQL_NOT, 3, 5, nullptr}, {SQL_NULL, 7, 10, nullptr}}},
        {L"a.[b c]", false, {{SQL_NAME, 0, 0, L"a"}, {'.', 1, 1, nullptr}, {SQL_NAME, 2, 6, L"[b c]"}}},
        {L"[a\nb]", false, {{SQL_NAME, 0, 4, L"[a\nb]"}}},
        {L"col[3]", true, {{SQL_NAME, 0, 2, L"col"}, {L_BRA, 3, 3, nullptr}, {SQL_ENTIER, 4, 4, nullptr}, {R_BRA, 5, 5, nullptr}}},
        // Blanks skipped before a token keep the subscript flag of the name.
        {L"col \t[ 3 ]", true, {{SQL_NAME, 0, 2, L"col"}, {L_BRA, 5, 5, nullptr}, {SQL_ENTIER, 7, 7, nullptr}, {R_BRA, 9, 9, nullptr}}},
        {L"\"a\"\"b\"", false, {{SQL_NAME, 0, 5, L"\"a\"\"b\""}}},
        {L"'it''s' 'it\\'s'", false, {{SQL_STRING, 0, 6, L"'it''s'"}, {SQL_STRING, 8, 14, L"'it\\'s'"}}},
        {L"N'x'", false, {{SQL_NAME, 0, 0, L"N"}, {SQL_STRING, 1, 3, L"'x'"}}},
        // The prefixes are not part of the text but count in the columns.
        {L"L'\u00e9' u", false, {{SQL_STRINGW, 0, 3, L"'\u00e9'"}, {SQL_NAME, 5, 5, L"u"}}},
        {L"utf8'\u00e9' u", false, {{SQL_STRINGW, 0, 6, L"'\u00e9'"}, {SQL_NAME, 8, 8, L"u"}}},
        {L"X'0aFF' u", false, {{SQL_BINARYSTRING, 0, 6, nullptr}, {SQL_NAME, 8, 8, L"u"}}},
        // Characters beyond ASCII are one column each.
        {L"\u00e9t\u00e9 = \u4e2d", false, {{SQL_NAME, 0, 2, L"\u00e9t\u00e9"}, {COMP_EGAL, 4, 4, nullptr}, {SQL_NAME, 6, 6, L"\u4e2d"}}},
        {L"a#$%1", false, {{SQL_NAME, 0, 4, L"a#$%1"}}},
        {L"1. .5 1e5 1e", false, {{SQL_REEL, 0, 1, nullptr}, {'.', 3, 3, nullptr}, {SQL_ENTIER, 4, 4, nullptr},
                                   {SQL_REEL_EXP, 6, 8, nullptr}, {SQL_ENTIER, 10, 10, nullptr}, {SQL_NAME, 11, 11, L"e"}}},
        {L"-1.5E+300", false, {{'-', 0, 0, nullptr}, {SQL_REEL_EXP, 1, 8, nullptr}}},
        {L"{d '2024-02-30'}", false, {{SQL_ODBC_DATE, 0, 15, L"{d '2024-02-30'}"}}},
        {L"{t'23:59:58.250'}", false, {{SQL_ODBC_TIME, 0, 16, nullptr}}},
        {L"{ ts '2024-01-31  23:59:58' }", false, {{SQL_ODBC_DATETIME, 0, 28, nullptr}}},
        // A line feed inside braces or a binary string is skipped: the text
        // keeps what came before it and the columns still count it.
        {L"{a\nb} x", false, {{SQL_PARAM, 0, 4, L"{ab}"}, {SQL_NAME, 6, 6, L"x"}}},
        {L"X'0A\n0B' x", false, {{SQL_BINARYSTRING, 0, 7, nullptr}, {SQL_NAME, 9, 9, L"x"}}},
        {L"{name} ?", false, {{SQL_PARAM, 0, 5, L"{name}"}, {SQL_PARAM_ODBC, 7, 7, nullptr}}},
        {L"a==b<>c!=d<=e>=f~=g~]h~~i~j!~k||l&m|n^o<<p>>q:r %s(+)", false,
         {{SQL_NAME, 0, 0, nullptr}, {COMP_EGAL, 1, 2, nullptr}, {SQL_NAME, 3, 3, nullptr}, {COMP_DIF, 4, 5, nullptr},
          {SQL_NAME, 6, 6, nullptr}, {COMP_DIF, 7, 8, nullptr}, {SQL_NAME, 9, 9, nullptr}, {COMP_INFEGAL, 10, 11, nullptr},
          {SQL_NAME, 12, 12, nullptr}, {COMP_SUPEGAL, 13, 14, nullptr}, {SQL_NAME, 15, 15, nullptr},
          {COMP_ENVEGAL, 16, 17, nullptr}, {SQL_NAME, 18, 18, nullptr}, {COMP_ENVCONTIENT, 19, 20, nullptr},
          {SQL_NAME, 21, 21, nullptr}, {COMP_EGALSOUPLE, 22, 23, nullptr}, {SQL_NAME, 24, 24, nullptr},
          {SQL_REGEXP2, 25, 25, nullptr}, {SQL_NAME, 26, 26, nullptr}, {SQL_NOT_REGEXP2, 27, 28, nullptr},
          {SQL_NAME, 29, 29, nullptr}, {STRING_PLUS, 30, 31, nullptr}, {SQL_NAME, 32, 32, nullptr},
          {SQL_BITAND_OP, 33, 33, nullptr}, {SQL_NAME, 34, 34, nullptr}, {SQL_BITOR_OP, 35, 35, nullptr},
          {SQL_NAME, 36, 36, nullptr}, {SQL_BITXOR_OP, 37, 37, nullptr}, {SQL_NAME, 38, 38, nullptr},
          {SQL_BITSHITF_LEFT_OP, 39, 40, nullptr}, {SQL_NAME, 41, 41, nullptr}, {SQL_BITSHITF_RIGHT_OP, 42, 43, nullptr},
          {SQL_NAME, 44, 44, nullptr}, {SQL_COLON, 45, 45, nullptr}, {SQL_NAME, 46, 46, nullptr},
          {SQL_POURCENT, 48, 48, nullptr}, {SQL_NAME, 49, 49, nullptr}, {SQL_JOINPLUS, 50, 52, nullptr}}},
        // % continues a name.
        {L"r%s", false, {{SQL_NAME, 0, 2, L"r%s"}}},
        // Blanks and comments move the columns: a CR LF pair is one blank.
        {L"  \r\nSELECT 1\nFROM T", false, {{SQL_SELECT, 4, 9, nullptr}, {SQL_ENTIER, 11, 11, nullptr},
                                            {SQL_FROM, 13, 16, nullptr}, {SQL_NAME, 18, 18, L"T"}}},
        {L"a -- c\r\nb // d\nc", false, {{SQL_NAME, 0, 0, L"a"}, {SQL_NAME, 8, 8, L"b"}, {SQL_NAME, 15, 15, L"c"}}},
        {L"SELECT 1 -- the end", false, {{SQL_SELECT, 0, 5, nullptr}, {SQL_ENTIER, 7, 7, nullptr}}},
        {L"", false, {}},
        {L" \t\r\n", false, {}},
    };
    for (const Cas& c : aCas) {
        std::vector<STTokenLu> v;
        // c is a reference into aCas, so the pointer difference is the row number, which
        // identifies the failing case. Looping by value would break it.
        ASSERT_EQ(nScanne(c.pszTexte, v, c.bCrochet), -1) << static_cast<int>(&c - aCas);
        // Keeps c.v[i] in range below, and is the whole check for the rows that expect no token.
        ASSERT_EQ(v.size(), c.v.size()) << static_cast<int>(&c - aCas);
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].nToken, c.v[i].nToken) << static_cast<int>(&c - aCas) << " token " << i << ": "
                                                  << pszNomTokenSQL(v[i].nToken);
            EXPECT_EQ(v[i].nDebut, c.v[i].nDebut) << static_cast<int>(&c - aCas) << " token " << i;
            EXPECT_EQ(v[i].nFin, c.v[i].nFin) << static_cast<int>(&c - aCas) << " token " << i;
            // A null expected value must not reach the comparison, which would read through the
            // pointer.
            if (c.v[i].pszValeur) EXPECT_EQ(v[i].sValeur, c.v[i].pszValeur) << static_cast<int>(&c - aCas);
        }
    }
}

TEST_F(ScannerSQL, BinaryStrings) {
    std::vector<STTokenLu> v;
    // The third literal starts at 12, after 7 characters, a blank, 3 characters and a blank. Its
    // two line feeds add no byte but count in the columns: X at 12, quote at 13, digits at 14 and
    // 15, line feeds at 16 and 17, digits at 18 and 19, closing quote at 20.
    ASSERT_EQ(nScanne(L"X'0aFF' x'' X'0A\n\n0B'", v), -1);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].sBinaire, std::string("\x0a\xff", 2));
    EXPECT_EQ(v[1].nToken, SQL_BINARYSTRING);
    // No digits is valid: the token exists and holds zero bytes.
    EXPECT_EQ(v[1].sBinaire, "");
    EXPECT_EQ(v[2].sBinaire, std::string("\x0a\x0b", 2));
    EXPECT_EQ(v[2].nDebut, 12);
    EXPECT_EQ(v[2].nFin, 20);
}

// For the quotes, brackets and braces left open, the checked position runs from the opening
// character to the end of the text: 7 to 10 in "SELECT 'abc". For a bad digit it is that character
// alone: in "ab X'0G'" the G is at 6. A line feed inside the literal still counts, which puts the
// G of "X'0\nG'" at 4.
TEST_F(ScannerSQL, LexicalErrorsEndTheParseAtTheirPosition) {
    struct Cas {
        const wchar_t* pszTexte;
        int nErreur;
        int nDebut, nFin;  // -1: not checked
    } aCas[] = {
        {L"SELECT 'abc", 2, 7, 10},
        {L"SELECT \"abc", 2, 7, 10},
        {L"SELECT [abc", 2, 7, 10},
        {L"SELECT {abc", 2, 7, 10},
        {L"SELECT X'00", 2, -1, -1},
        {L"a @b", 14, 2, 2},
        {L"#b", 14, 0, 0},
        {L"$b", 14, 0, 0},
        {L"`b`", 14, 0, 0},
        {L"a ! b", 14, 2, 2},
        {L"a \\ b", 14, 2, 2},
        {L"}", 14, 0, 0},
        {L"a\x7f", 14, 1, 1},
        {L"a\x01", 14, 1, 1},
        {L"{a b}", 14, -1, -1},
        {L"{d '2024-2-3'}", 14, -1, -1},
        {L"{d\t'2024-02-03'}", 14, -1, -1},
        {L"{KVMEMOBINAIRE x}", 39, -1, -1},
        {L"{kvMemoBinaire-", 39, -1, -1},
        {L"X'0A1'", 91, -1, -1},
        {L"ab X'0G'", 92, 6, 6},
        {L"X'0\nG'", 92, 4, 4},
        {L"X'0a\u00e9'", 92, 4, 4},
    };
    for (const Cas& c : aCas) {
        std::vector<STTokenLu> v;
        // Overwritten by nScanne with the error manager's position; a new one per row keeps rows
        // independent.
        tagRECT st{};
        EXPECT_EQ(nScanne(c.pszTexte, v, false, &st), c.nErreur) << static_cast<int>(&c - aCas);
        // A row with nDebut at -1 checks the error index alone.
        if (c.nDebut >= 0) {
            EXPECT_EQ(st.left, c.nDebut) << static_cast<int>(&c - aCas);
            EXPECT_EQ(st.right, c.nFin) << static_cast<int>(&c - aCas);
        }
    }
}

TEST_F(ScannerSQL, ABadBinaryStringQuotesTheTokenBeforeIt) {
    // A binary string has no text of its own: its errors quote the text of
    // the token read before it, whatever kind that token was.
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszCite;
    } aCas[] = {
        {L"SELECT X'0A1'", L"<SELECT>"}, {L"ab X'0G'", L"<ab>"},  {L"'q' X'0G'", L"<'q'>"},
        {L"12 X'0A1'", L"<12>"},         {L"\u00e9t\u00e9 X'0G'", L"<\u00e9t\u00e9>"},
    };
    for (const auto& c : aCas) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(c.pszTexte), &cl, 1);
        EXPECT_FALSE(p.bParser());
        // Searches for the quoted token within the message, leaving the rest of its wording free.
        // The angle brackets in pszCite make the match cover the whole token: "<ab>" would not
        // match a longer text ending in "ab".
        EXPECT_NE(std::wstring(cl.pszGetMessage()).find(c.pszCite), std::wstring::npos) << cl.pszGetMessage() << ' '
            << static_cast<int>(&c - aCas);
    }
}

TEST_F(ScannerSQL, ScanAfterAnUnfinishedOneStartsAfresh) {
    // A scanner is kept from one parse to the next: whatever the last text
    // left (a quoted construct or a comment open at its end, an error, a
    // token cut short by the stop flag, the bracket flag set), the next
    // text is read from its start in the initial state.
    const wchar_t* apszAvant[] = {L"SELECT 'abc", L"SELECT [ab", L"x -- comment", L"SELECT {p",
                                  L"a @b",        L"X'0G'",     L"n[",           L"SELECT \"ab"};
    for (const wchar_t* psz : apszAvant) {
        std::vector<STTokenLu> v;
        // The result is ignored on purpose: some of these texts end in an error and others, such
        // as the one ending in a comment, do not. Passing true sets the bracket flag that the
        // later scan must not inherit.
        nScanne(psz, v, true);
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        CParserScan p(L"[a b]'x'", &cl);
        // The hook raises an error during the parse, so bParser returns false although the text
        // itself holds two well-formed tokens.
        p.m_pfnApres = [](CParserScan& q) { q.bLeveErreur(1); };
        EXPECT_FALSE(p.bParser());
        // Scanned with the bracket flag clear, so "[n]" must come back as one quoted name. State
        // left by either earlier parse would change the tokens, their count or their positions,
        // which restart at 0.
        ASSERT_EQ(nScanne(L"[n] 'q' 7", v), -1) << psz;
        ASSERT_EQ(v.size(), 3u) << psz;
        EXPECT_EQ(v[0].nToken, SQL_NAME);
        EXPECT_EQ(v[0].sValeur, L"[n]");
        EXPECT_EQ(v[1].nToken, SQL_STRING);
        EXPECT_EQ(v[1].nDebut, 4);
        EXPECT_EQ(v[1].nFin, 6);
        EXPECT_EQ(v[2].nToken, SQL_ENTIER);
        EXPECT_EQ(v[2].nDebut, 8);
    }
}

TEST_F(ScannerSQL, PositionsPastSixteenBits) {
    // A long text: positions keep counting past 65535 characters.
    std::wstring s = L"SELECT ";
    // Adds 14000 times 5, so 70000 characters. After the 7 of "SELECT ", offset 70007 is a blank,
    // 70008 is c, 70009 a blank, and FROM spans 70010 to 70013. A 16-bit count would wrap to 4474.
    for (int i = 0; i < 14000; ++i) s += L"abcd,";
    s += L" c FROM T WHERE @";
    std::vector<STTokenLu> v;
    tagRECT st{};
    EXPECT_EQ(nScanne(s, v, false, &st), 14);
    // The size is unsigned, so the subtraction below would wrap on a shorter vector.
    ASSERT_GE(v.size(), 4u);
    // The rejected @ yields no token, so the last three are FROM, T and WHERE.
    const STTokenLu& stFrom = v[v.size() - 3];
    EXPECT_EQ(stFrom.nToken, SQL_FROM);
    EXPECT_EQ(stFrom.nDebut, 7 + 70000 + 3);
    EXPECT_EQ(stFrom.nFin, 7 + 70000 + 6);
    // The @ is the last character of the text, and the error covers it alone.
    EXPECT_EQ(static_cast<size_t>(st.left), s.size() - 1);
    EXPECT_EQ(st.right, st.left);
}

TEST_F(ScannerSQL, TokensLongerThanTheInputBufferAndScansInARow) {
    // One token past the scanner's input buffer grows that buffer; the
    // scans after it (each reusing a freed buffer) read their own text only.
    const std::wstring sLong(3 * CSqlFlexLexerParser::nTAILLE_BUFFER, L'q');
    // The value of a name or a string is its text as written.
    const struct Cas {
        std::wstring sTexte;
        int nToken;
    } aCas[] = {
        {L"'" + sLong + L"'", SQL_STRING},
        {L"a" + sLong, SQL_NAME},
        {L"'x'", SQL_STRING},
        {L"zz", SQL_NAME},
    };
    // Repeating the rows puts long scans after short ones as well as short after long, so a
    // leftover from either would show in the value or the end position.
    for (int nTour = 0; nTour < 3; ++nTour)
        for (const Cas& c : aCas) {
            std::vector<STTokenLu> v;
            ASSERT_EQ(nScanne(c.sTexte, v), -1) << c.sTexte.size();
            ASSERT_EQ(v.size(), 1u) << c.sTexte.size();
            EXPECT_EQ(v[0].nToken, c.nToken);
            // A plain boolean check with the two sizes as message keeps a failure from printing
            // texts several buffers long.
            EXPECT_TRUE(v[0].sValeur == c.sTexte) << c.sTexte.size() << " / " << v[0].sValeur.size();
            EXPECT_EQ(v[0].nFin, static_cast<int>(c.sTexte.size()) - 1);
        }
}

}  // namespace
