// Compiling path texts: the item trees of accepted paths (written back as
// text), the errors and columns of rejected ones, the nesting bound, and
// the same paths against PostgreSQL 15's jsonpath input where the two
// syntaxes agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/analyse/InfoToken.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/ParserJsonPath.h"
#include "sql/jsonpath/tests/CompileJsonPath.h"
#include "sql/jsonpath/tests/EcritJsonPath.h"
#include "sql/jsonpath/tests/FixtureJsonPath.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"

using kvtest::Compile;
using kvtest::SResultat;

// Accepted paths and their trees: steps in chain order, operators by
// precedence and associativity, signs folded into number literals,
// keywords as member names, escapes decoded into UTF-8.
TEST(ParserJsonPath, Accepted) {
    struct SCas {
        const char* pszTexte;
        const char* pszArbre;
    };
    const SCas tab[] = {
        {"$", "lax $"},
        {"$.a.b", "lax $.\"a\".\"b\""},
        {".a.b", "lax @.\"a\".\"b\""},
        {".a", "lax @.\"a\""},
        {"$.a[1].b", "lax $.\"a\"[1].\"b\""},
        {"strict $[1, 2 to 3]", "strict $[1,2 to 3]"},
        {"STRICT $", "strict $"},
        {"Lax $", "lax $"},
        {"{ \"a\" : 1, \"b\" : 2 }", "lax {\"a\": 1, \"b\": 2}"},
        {"{}", "lax {}"},
        {"{a: $.x, size: @ > 1}", "lax {\"a\": $.\"x\", \"size\": (@ > 1)}"},
        {"$.a, $.b", "lax ($.\"a\", $.\"b\")"},
        {"1, 2, 3", "lax (1, 2, 3)"},
        {"(1, 2).size()", "lax (1, 2).size()"},
        {"[]", "lax []"},
        {"[1, 2]", "lax [(1, 2)]"},
        {"[$[*]]", "lax [$[*]]"},
        // Signs over number literals are folded, accessors stay after them.
        {"-5", "lax -5"},
        {"- 2.5", "lax -2.5"},
        {"+5", "lax 5"},
        {"- -5", "lax 5"},
        {"-5.abs()", "lax -5.abs()"},
        {"-$.a", "lax (-$.\"a\")"},
        {"+$.a", "lax (+$.\"a\")"},
        {"1 - -2", "lax (1 - -2)"},
        // Precedence and associativity.
        {"1 + 2 * 3", "lax (1 + (2 * 3))"},
        {"(1 + 2) * 3", "lax ((1 + 2) * 3)"},
        {"1 - 2 - 3", "lax ((1 - 2) - 3)"},
        {"8 / 4 % 3 * 2", "lax (((8 / 4) % 3) * 2)"},
        {"-$.a * 2", "lax ((-$.\"a\") * 2)"},
        {"$.a + 1 > 2 * 3", "lax (($.\"a\" + 1) > (2 * 3))"},
        {"$ ? (@.a > 1 && @.b < 2 || @.c == 3)",
         "lax $?((((@.\"a\" > 1) && (@.\"b\" < 2)) || (@.\"c\" == 3)))"},
        {"$ ? (@ < 1 || @ >= 2 && @ <= 3)", "lax $?(((@ < 1) || ((@ >= 2) && (@ <= 3))))"},
        {"$ ? (@ != 1 && @ <> 2)", "lax $?(((@ != 1) && (@ != 2)))"},
        {"$ ? (!(@ == 1))", "lax $?(!((@ == 1)))"},
        {"$ ? (! exists (@.a))", "lax $?(!(exists (@.\"a\")))"},
        {"(@ > 1) is unknown", "lax (((@ > 1)) is unknown)"},
        {"exists($.a)", "lax exists ($.\"a\")"},
        {"$.a ? (@ == 1).b", "lax $.\"a\"?((@ == 1)).\"b\""},
        {"$ ? (@.a == 1) ? (@.b == 2)", "lax $?((@.\"a\" == 1))?((@.\"b\" == 2))"},
        {"($.a + 1).abs()", "lax ($.\"a\" + 1).abs()"},
        {"(@ == 1).type()", "lax (@ == 1).type()"},
        // Members, keywords as names, methods.
        {"$.size", "lax $.\"size\""},
        {"$.\"size\"", "lax $.\"size\""},
        {"$.SIZE", "lax $.\"SIZE\""},
        {"$.SIZE()", "lax $.size()"},
        {"$.true.null.last.like_regex.to.is.flag", "lax $.\"true\".\"null\".\"last\".\"like_regex\".\"to\".\"is\".\"flag\""},
        {"$.Strict.LAX.Exists.Datetime", "lax $.\"Strict\".\"LAX\".\"Exists\".\"Datetime\""},
        {"$.abs().ceiling().double().floor().keyvalue().size().type()",
         "lax $.abs().ceiling().double().floor().keyvalue().size().type()"},
        {"$.datetime()", "lax $.datetime()"},
        {"$.datetime(\"HH24:MI\")", "lax $.datetime(\"HH24:MI\")"},
        {"$.*", "lax $.*"},
        {"$[*]", "lax $[*]"},
        {"$[last - 1, 0 to last]", "lax $[(last - 1),0 to last]"},
        {"$[$.i]", "lax $[$.\"i\"]"},
        {"$.\u00e9t\u00e9", "lax $.\"\u00e9t\u00e9\""},
        {"$.a_b;c^d`e~f", "lax $.\"a_b;c^d`e~f\""},
        {"$.a\\u0062c", "lax $.\"abc\""},
        {"$.\\u0061b", "lax $.\"ab\""},
        {"$.\\\"x", "lax $.\"\\\"x\""},
        // Literals and variables.
        {"true", "lax true"},
        {"false", "lax false"},
        {"null", "lax null"},
        {"$x", "lax $\"x\""},
        {"$\"x y\"", "lax $\"x y\""},
        {"$\"a\\\"b\"", "lax $\"a\\\"b\""},
        {"$x1_\u00e9", "lax $\"x1_\u00e9\""},
        {"'single'", "lax \"single\""},
        {"\"\\u0041\\u00e9\"", "lax \"A\u00e9\""},
        {"\"\\ud83d\\ude00\"", "lax \"\U0001F600\""},
        {"\"a\\ud83db\\ude00c\"", "lax \"abc\""},
        {"\"\\U0041\\N\"", "lax \"A\\u000a\""},
        {"\"\\b\\f\\n\\r\\t\\v\\\"\\'\\\\\"", "lax \"\\u0008\\u000c\\u000a\\u000d\\u0009\\u000b\\\"'\\\\\""},
        {"'it\\'s'", "lax \"it's\""},
        {"\"a'b\"", "lax \"a'b\""},
        {"1.5", "lax 1.5"},
        {".5", "lax 0.5"},
        {"1e5", "lax 100000.0"},
        {"1.5E-1", "lax 0.14999999999999999"},
        {".5e1", "lax 5.0"},
        {"9223372036854775807", "lax 9223372036854775807"},
        {"9223372036854775808", "lax 9.2233720368547758e+18"},
        // Zero written with a large exponent is still zero.
        {"0e999", "lax 0.0"},
        {"0.000e-999", "lax 0.0"},
        {"$.a like_regex \"^x\"", "lax ($.\"a\" like_regex \"^x\")"},
        {"$.a like_regex \"^x\" flag \"iq\"", "lax ($.\"a\" like_regex \"^x\" flag \"i\")"},
        {"$.a like_regex \"^x\" flag \"mi\"", "lax ($.\"a\" like_regex \"^x\" flag \"im\")"},
        {"$.a like_regex \"^x\" flag \"nnx\"", "lax ($.\"a\" like_regex \"^x\" flag \"n\")"},
        {"$.a starts with \"x\"", "lax ($.\"a\" starts with \"x\")"},
        {"$ ? (@ starts with $v)", "lax $?((@ starts with $\"v\"))"},
        {" \t\r\n\f$ \n", "lax $"},
    };
    for (const SCas& c : tab) {
        const SResultat r = Compile(c.pszTexte);
        EXPECT_TRUE(r.bOk) << c.pszTexte << " " << std::string(r.sDebug.begin(), r.sDebug.end());
        EXPECT_EQ(r.sArbre, c.pszArbre) << c.pszTexte;
        // The tree written back reads back to the same tree.
        if (r.bOk) {
            EXPECT_EQ(Compile(r.sArbre).sArbre, r.sArbre) << c.pszTexte;
        }
    }
}

// Refused paths: error 28000022 at place 24.3 with the parser's text and the
// columns of the token where it stopped; scanning errors end there too (as
// LEX_ERROR); an empty text is place 24.4.
TEST(ParserJsonPath, Refused) {
    struct SCas {
        const char* pszTexte;
        const char* pszTexteErreur;  // the end of the debug message; null: place 24.4
        int nDebut;
        int nFin;
    };
    const SCas tab[] = {
        {"", nullptr, 0, 0},
        {" \t\n ", nullptr, 0, 0},
        // A mode needs an expression; null, true and false only in lower case.
        {"strict", "syntax error, unexpected $end", 6, 6},
        {"lax", "syntax error, unexpected $end", 3, 3},
        {"$ ? (@ == NULL)", "syntax error, unexpected IDENT", 10, 14},
        {"$ ? (@ == True)", "syntax error, unexpected IDENT", 10, 14},
        // Comparisons do not chain; "5." is 5 then a member dot.
        {"$ ? (@ == 1 == 2)", "syntax error, unexpected EQUAL, expecting OR or AND or ')'", 12, 14},
        {"$.a +", "syntax error, unexpected $end", 5, 5},
        {"5.", "syntax error, unexpected $end", 2, 2},
        {"12abc", "syntax error, unexpected IDENT", 0, 5},
        {"0x10", "syntax error, unexpected IDENT", 0, 4},
        {"$.a.b()", "syntax error, unexpected '(', expecting $end", 5, 6},
        // Characters that no rule of the grammar takes.
        {"$ = 1", "syntax error, unexpected $undefined, expecting $end", 2, 3},
        {"$ & 1", "syntax error, unexpected $undefined, expecting $end", 2, 3},
        {"$ # 1", "syntax error, unexpected $undefined, expecting $end", 2, 3},
        {"$ | 1", "syntax error, unexpected $undefined, expecting $end", 2, 3},
        {"$ $", "syntax error, unexpected '$', expecting $end", 2, 3},
        {"!$", "syntax error, unexpected '$', expecting EXISTS or '('", 1, 2},
        {"$[1,]", "syntax error, unexpected ']'", 4, 5},
        {"$.a like_regex $x", "syntax error, unexpected VARIABLE, expecting STRING", 15, 17},
        // Scanning errors: unknown escape, short \u, open strings, backslash
        // at the end or before a line feed.
        {"\"\\q\"", "syntax error, unexpected LEX_ERROR", 0, 3},
        {"\"a\\/b\"", "syntax error, unexpected LEX_ERROR", 0, 4},
        {"\"\\u12\"", "syntax error, unexpected LEX_ERROR", 0, 3},
        {"\"\\u12g4\"", "syntax error, unexpected LEX_ERROR", 0, 3},
        {"\"abc", "syntax error, unexpected LEX_ERROR", 0, 4},
        {"'abc", "syntax error, unexpected LEX_ERROR", 0, 4},
        {"$\"abc", "syntax error, unexpected LEX_ERROR", 0, 5},
        {"$.a\\", "syntax error, unexpected LEX_ERROR", 2, 4},
        {"\"a\\\nb\"", "syntax error, unexpected LEX_ERROR", 0, 4},
        // Numbers a real cannot hold: beyond its range, or non-zero but
        // read as zero.
        {"1e999", "syntax error, unexpected LEX_ERROR", 0, 5},
        {"$ ? (@ > -1.5e400)", "syntax error, unexpected LEX_ERROR", 10, 17},
        {"1e-999", "syntax error, unexpected LEX_ERROR", 0, 6},
        {"1.5e1000", "syntax error, unexpected LEX_ERROR", 0, 8},
    };
    for (const SCas& c : tab) {
        const SResultat r = Compile(c.pszTexte);
        ASSERT_FALSE(r.bOk) << c.pszTexte << " " << r.sArbre;
        EXPECT_EQ(r.nCode, 28000022u) << c.pszTexte;
        const std::string sDebug(r.sDebug.begin(), r.sDebug.end());
        if (!c.pszTexteErreur) {
            EXPECT_NE(sDebug.find("=24.4\r\n"), std::string::npos) << c.pszTexte << ": " << sDebug;
            continue;
        }
        EXPECT_NE(sDebug.find("=24.3\r\n"), std::string::npos) << c.pszTexte << ": " << sDebug;
        EXPECT_EQ(sDebug.substr(sDebug.rfind('\n') + 1), c.pszTexteErreur) << c.pszTexte;
        EXPECT_EQ(r.clPosition.m_nColonneDebut, c.nDebut) << c.pszTexte;
        EXPECT_EQ(r.clPosition.m_nColonneFin, c.nFin) << c.pszTexte;
    }
}

namespace {

std::string sRepete(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

}  // namespace

// The executor recurses on operands, filters and steps: a path nested deeper
// than the bound is a syntax error; one at the bound compiles. Parentheses
// alone add no depth but fill the parser's stack, which stops at 10000.
TEST(ParserJsonPath, NestingBound) {
    constexpr int N = CParserJsonPath::PROFONDEUR_MAX;
    struct SCas {
        std::string sTexte;
        bool bOk;
    };
    const SCas tab[] = {
        {sRepete("-(", N - 1) + "$" + sRepete(")", N - 1), true},
        {sRepete("-(", N) + "$" + sRepete(")", N), false},
        {"$" + sRepete(".a", N - 1), true},
        {"$" + sRepete(".a", N), false},
        {"1" + sRepete(" + 1", N - 1), true},
        {"1" + sRepete(" + 1", N), false},
        {"$ ? (@ == 1" + sRepete(" || @ == 1", N - 4) + ")", true},
        {"$ ? (@ == 1" + sRepete(" || @ == 1", N - 3) + ")", false},
        {"$" + sRepete(" ? (exists(@", 10) + " ? (@ == 1)" + sRepete("))", 10), true},
        {"$" + sRepete(" ? (exists(@", N) + " ? (@ == 1)" + sRepete("))", N), false},
        {"$" + sRepete("[", N) + "0" + sRepete("]", N), false},
        {sRepete("[", N) + "0" + sRepete("]", N), false},
        {sRepete("{a:", N) + "0" + sRepete("}", N), false},
        {sRepete("(", N) + "$" + sRepete(")", N), true},
    };
    for (const SCas& c : tab) {
        const SResultat r = Compile(c.sTexte);
        EXPECT_EQ(r.bOk, c.bOk) << c.sTexte.substr(0, 40) << " (" << c.sTexte.size() << " bytes)";
        if (!c.bOk) {
            EXPECT_EQ(r.nCode, 28000022u);
            EXPECT_NE(r.sDebug.find(L"=24.3\r\n"), std::wstring::npos);
            EXPECT_NE(r.sDebug.find(L"nested too deep"), std::wstring::npos) << c.sTexte.substr(0, 40);
        }
    }
    const SResultat r = Compile(sRepete("(", 20000) + "$" + sRepete(")", 20000));
    EXPECT_FALSE(r.bOk);
    EXPECT_NE(r.sDebug.find(L"\r\nmemory exhausted"), std::wstring::npos);
}

// The finished path: the subscript pairs in source order (an empty to slot
// passed over by the operand walk), no parse-time subscript items left, and
// a failed parse that leaves the path without a root.
TEST(ParserJsonPath, Items) {
    CJsonPath clPath;
    CXError clErreur(&gstMyModuleInfo28);
    CInfoToken clPosition;
    ASSERT_TRUE(clPath.bParse("strict $[1 to 3, 5]", clErreur, clPosition));
    EXPECT_FALSE(clPath.bLax());
    const CJsonPathItem* pclSub = clPath.pclGetRacine()->m_pclSuivant;
    ASSERT_EQ(pclSub->m_eType, CJsonPathItem::ARRAYSUBSCRIPTS);
    EXPECT_EQ(pclSub->m_arg1.nNombre, 2);
    std::vector<int64_t> v;
    int i = 0;
    while (const CJsonPathItem* p = pclSub->pclGetArg(i)) {
        EXPECT_EQ(p->m_eType, CJsonPathItem::INTEGER);
        v.push_back(p->m_arg1.nValeur);
    }
    EXPECT_EQ(v, (std::vector<int64_t>{1, 3, 5}));
    EXPECT_EQ(pclSub->m_arg2.ppclTableau[3], nullptr);

    CJsonPath clPath2;
    ASSERT_TRUE(clPath2.bParse("$.a like_regex \"x\" flag \"mi\"", clErreur, clPosition));
    EXPECT_EQ(clPath2.pclGetRacine()->m_eType, CJsonPathItem::LIKEREGEX);
    EXPECT_EQ(clPath2.pclGetRacine()->m_nFlags, CJsonPathItem::FLAG_I | CJsonPathItem::FLAG_M);
    EXPECT_STREQ(clPath2.pclGetRacine()->m_arg2.pszTexte, "x");

    CJsonPath clPath3;
    EXPECT_FALSE(clPath3.bParse("$.a ? (", clErreur, clPosition));
    EXPECT_EQ(clPath3.pclGetRacine(), nullptr);
    EXPECT_TRUE(clPath3.bLax());
}

// Texts that end inside a long UTF-8 sequence keep their bytes as they are,
// and are matched and decoded without reading past them: a member name cut
// that way matches neither the name before the cut nor the whole sequence,
// and a like_regex pattern cut that way compiles (ASan checks the bounds).
TEST(ParserJsonPath, CutSequences) {
    kvdb::CNQUtilDB clUtil;
    INQUtil* piAvant = CSQLManager::ms_piNQUtil;
    CSQLManager::ms_piNQUtil = &clUtil;
    const std::string tabCoupes[] = {"ab\xf8\x88", "ab\xfc\x84\x80\x80\x80"};
    for (const std::string& sCoupe : tabCoupes) {
        for (const std::string& sTexte : {"$.\"" + sCoupe + "\"", "$." + sCoupe}) {
            CJsonPath clPath;
            CXError clErreur(&gstMyModuleInfo28);
            CInfoToken clPosition;
            ASSERT_TRUE(clPath.bParse(sTexte.c_str(), clErreur, clPosition)) << sTexte;
            const CJsonPathItem* pclCle = clPath.pclGetRacine()->m_pclSuivant;
            ASSERT_EQ(pclCle->m_eType, CJsonPathItem::KEY);
            EXPECT_EQ(std::string(pclCle->m_arg1.pszTexte), sCoupe);
            CJsonAllocateur clAllocateur;
            const std::string sDocument = "{\"ab\": 1, \"ab\xf8\x88\x80\x80\x80\": 2, \"ab\xfc\x84\x80\x80\x80\x80\": 3}";
            auto* pclObjet = static_cast<CJsonNodeObject*>(JsonNodeParse(sDocument.c_str(), clErreur, clAllocateur));
            ASSERT_NE(pclObjet, nullptr);
            EXPECT_EQ(pclObjet->findMemberValue(pclCle->m_arg1.pszTexte), nullptr) << sTexte;
        }
        const std::string sRegex = "$ ? (@ like_regex \"" + sCoupe + "\" flag \"i\")";
        CJsonPath clPath;
        CXError clErreur(&gstMyModuleInfo28);
        CInfoToken clPosition;
        ASSERT_TRUE(clPath.bParse(sRegex.c_str(), clErreur, clPosition));
        const CJsonPathItem* pclRegex = clPath.pclGetRacine()->m_pclSuivant->m_arg1.pclItem;
        ASSERT_EQ(pclRegex->m_eType, CJsonPathItem::LIKEREGEX);
        clPath.piGetRegExp(pclRegex);
    }
    CSQLManager::ms_piNQUtil = piAvant;
}

namespace {

// Paths whose syntax PostgreSQL 15's jsonpath shares: accepted by both, or
// refused by both. (Ours alone: sequences, constructors, a leading ".",
// single-quoted strings, "5." as 5 then ".", escapes of any case, unknown
// escapes refused. Numbers too long for 64 bits are reals here; numbers a
// real cannot hold, which PostgreSQL keeps exact, are refused here.)
const char* const gtabCommunsPG[] = {
    "$", "$.a.b", "$.a[1].b", "strict $[1, 2 to 3]", "STRICT $", "Lax $", "-5", "- 2.5", "+5", "- -5", "-$.a",
    "+$.a", "1 - -2", "1 + 2 * 3", "(1 + 2) * 3", "1 - 2 - 3", "8 / 4 % 3 * 2", "-$.a * 2", "$.a + 1 > 2 * 3",
    "$ ? (@.a > 1 && @.b < 2 || @.c == 3)", "$ ? (@ < 1 || @ >= 2 && @ <= 3)", "$ ? (@ != 1 && @ <> 2)",
    "$ ? (!(@ == 1))", "$ ? (! exists (@.a))", "$ ? ((@ > 1) is unknown)", "exists($.a)", "$.a ? (@ == 1).b",
    "$ ? (@.a == 1) ? (@.b == 2)", "($.a + 1).abs()", "$.size", "$.\"size\"", "$.SIZE", "$.SIZE()",
    "$.true.null.last.like_regex.to.is.flag", "$.Strict.LAX.Exists.Datetime",
    "$.abs().ceiling().double().floor().keyvalue().size().type()", "$.datetime()", "$.datetime(\"HH24:MI\")",
    "$.*", "$[*]", "$[last - 1, 0 to last]", "$[$.i]", "$.\u00e9t\u00e9", "$.a_b;c^d`e~f", "$.a\\u0062c",
    "$.\\u0061b", "$.\\\"x", "true", "false", "null", "$x", "$\"x y\"", "$\"a\\\"b\"", "$x1_\u00e9",
    "\"\\u0041\\u00e9\"", "\"\\ud83d\\ude00\"", "\"\\b\\f\\n\\r\\t\\v\\\"\\'\\\\\"", "\"a'b\"", "1.5", ".5",
    "1e5", "1.5E-1", ".5e1", "9223372036854775807", "9223372036854775808", "$.a like_regex \"^x\"",
    "$.a like_regex \"^x\" flag \"iq\"", "$.a like_regex \"^x\" flag \"mi\"", "$.a starts with \"x\"",
    "$ ? (@ starts with $v)", " \t$ ", "$.a ? (@ like_regex \"a\" flag \"i\" && @ like_regex \"a\")",
    "$.a.datetime().type()", "$[1 to last].a", "$.a ? (@ == \"x\").b[0]", "$ ? (@.a == $.b)", "$.a[1,2,3][0]",
    // Refused by both.
    "", "strict", "lax", "$ ? (@ == NULL)", "$ ? (@ == True)", "$ ? (@ == 1 == 2)", "$.a +", "12abc", "0x10",
    "$.a.b()", "$ = 1", "$ & 1", "$ # 1", "$ | 1", "$ $", "!$", "$[1,]", "$.a like_regex $x", "\"\\u12\"",
    "\"\\u12g4\"", "\"abc", "'abc", "$\"abc", "$.a\\", "($.a, $.b,)",
};

}  // namespace

// Each path accepted or refused as PostgreSQL does; an accepted path gives
// the same tree as the text PostgreSQL writes for it (which makes its
// grouping explicit), numbers compared by value.
TEST(ParserJsonPathPG, CommonSyntax) {
    const std::string sPsql = kvtest::sPsqlJsonPath();
    if (sPsql.empty()) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.jsonpath.pg test)";
    std::string sSortie;
    std::string sSQL =
        "CREATE FUNCTION pg_temp.jp(t text) RETURNS text LANGUAGE plpgsql AS $f$ BEGIN RETURN t::jsonpath::text; "
        "EXCEPTION WHEN others THEN RETURN NULL; END $f$;\n"
        "SELECT n || ' ' || coalesce(encode(convert_to(pg_temp.jp(t), 'UTF8'), 'hex'), '-') FROM (VALUES ";
    const size_t nLignes = sizeof gtabCommunsPG / sizeof gtabCommunsPG[0];
    for (size_t i = 0; i < nLignes; ++i)
        sSQL += (i ? ", (" : "(") + std::to_string(i) + ", $q$" + gtabCommunsPG[i] + "$q$)";
    sSQL += ") AS v(n, t) ORDER BY n;\n";
    ASSERT_TRUE(bPeerCommandeSurFichier(sPsql + " -f", sSQL, sSortie)) << sSortie;
    const std::vector<std::string> mots = Mots(sSortie);
    ASSERT_EQ(mots.size(), 2 * nLignes) << sSortie;
    for (size_t i = 0; i < nLignes; ++i) {
        const char* pszTexte = gtabCommunsPG[i];
        ASSERT_EQ(mots[2 * i], std::to_string(i));
        const SResultat r = Compile(pszTexte, true);
        if (mots[2 * i + 1] == "-") {
            EXPECT_FALSE(r.bOk) << pszTexte << " refused by PostgreSQL, accepted as " << r.sArbre;
            continue;
        }
        const std::string sPG = sDepuisHex(mots[2 * i + 1]);
        EXPECT_TRUE(r.bOk) << pszTexte << " accepted by PostgreSQL as " << sPG;
        const SResultat rPG = Compile(sPG, true);
        EXPECT_TRUE(rPG.bOk) << sPG;
        EXPECT_EQ(r.sArbre, rPG.sArbre) << pszTexte << " / PostgreSQL: " << sPG;
    }
}
