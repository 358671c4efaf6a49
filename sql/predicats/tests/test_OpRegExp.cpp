// Regular-expression predicates: matching on the POSIX-extended subset
// against PostgreSQL 15 (a match anywhere in the text, as its ~ operator
// finds one; anchors ask for the whole text), with glibc's regcomp and
// regexec (through python3's ctypes) for rows outside what both share; the
// NULL rules, errors, the checks and the SQL texts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/operandes/OpParametre.h"
#include "sql/predicats/OpRegExp.h"

namespace {

// Keeps the low byte of each wide character, so a text survives only when it is plain ASCII. The
// rows of both tables are, which lets one row feed this engine and the outside programs alike.
std::string sEtroitRe(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// Quoted for PostgreSQL (standard strings: only quotes are doubled).
std::string sQuotePG(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

}  // namespace

// Builds nodes over literal operands and reduces each outcome to "t", "f" or "NULL", the form the
// outside engines' answers are also brought to.
class RegExp : public CFixtureNoeuds {
protected:
    RegExp() : m_erreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr), m_correcteur(&m_erreurs) {}
    static std::string sBooleen(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        int n = 0;
        cl.nGetI4(&n);
        return n ? "t" : "f";
    }
    // The operator travels as an int and is cast to the constructor's type. The node is a raw
    // pointer: every caller here hands it to Evalue or Garde.
    COpRegExp* Noeud(const CAny& clValeur, const CAny& clMotif, int eOp = COpRegExp::OPREGEXP, bool bNon = false) {
        return new COpRegExp(static_cast<eOPEXPRESSION>(eOp), Lit(clValeur), Lit(clMotif), bNon);
    }
    // Text first, pattern second; SLigneRe holds them the other way round, and a swapped call
    // would still compile.
    std::string sMatch(const std::wstring& sTexte, const std::wstring& sMotif) {
        return sBooleen(Evalue(Noeud(Texte(sTexte.c_str()), Texte(sMotif.c_str()))));
    }
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
        return s.pszGet();
    }
    // Declared before m_correcteur, which is built with its address: members are constructed in
    // declaration order and destroyed in reverse, so the errors outlive the corrector.
    CSqlErreur m_erreurs;
    CCorrecteurNoeuds m_correcteur;
};

namespace {

struct SLigneRe {
    const wchar_t* pszMotif;
    const wchar_t* pszTexte;
};

// The common POSIX-extended subset: literals, ., anchors, alternation,
// groups, the four repetitions, bounds, bracket expressions with ranges and
// negation.
const SLigneRe tabCommun[] = {
    {L"abc", L"abc"},      {L"abc", L"abcd"},       {L"a.c", L"axc"},        {L"a.c", L"ac"},
    {L"a|b", L"b"},        {L"a|b", L"ab"},         {L"(ab)+", L"ababab"},   {L"(ab)+", L""},
    {L"a*", L""},          {L"a*b", L"aaab"},       {L"a?b", L"b"},          {L"a?b", L"aab"},
    {L"a{2,3}", L"aa"},    {L"a{2,3}", L"aaaa"},    {L"a{2}", L"aa"},        {L"[a-c]+", L"abcabc"},
    {L"[a-c]+", L"abd"},   {L"[^0-9]*", L"abc"},    {L"[^0-9]*", L"ab1"},    {L"x(y|z)*w", L"xyzzyw"},
    {L"(a|ab)(c|bcd)", L"abcd"}, {L"^ab$", L"ab"},  {L".*b.*", L"aaabccc"},  {L"[.]", L"."},
    {L"[.]", L"a"},        {L"colou?r", L"color"},  {L"(x|y){3}", L"xyx"},   {L"a+b+", L"aabbb"},
    {L"b", L"abc"},        {L"^b", L"abc"},         {L"c$", L"abc"},         {L"^abc$", L"xabc"},
    {L"b+", L"xyz"},       {L"[0-9]+", L"12a"},     {L"", L"abc"},           {L"a{2}", L"xaay"},
};

}  // namespace

// Against PostgreSQL 15 when the fixture cluster runs (KV_PG_PORT).
TEST_F(RegExp, CommonSubsetAgainstPostgreSQL) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.predicats.pg test)";
    // One query carries the whole table: the first two rows give ('abc' ~ 'abc')::text || ' ' ||
    // ('abcd' ~ 'abc')::text, answered as "true true". The query sits between double quotes in the
    // command, so no row may contain one.
    std::string sRequete = "SELECT ";
    for (size_t i = 0; i < sizeof tabCommun / sizeof tabCommun[0]; ++i) {
        if (i) sRequete += " || ' ' || ";
        sRequete += "(" + sQuotePG(sEtroitRe(tabCommun[i].pszTexte)) + " ~ " +
                    sQuotePG(sEtroitRe(tabCommun[i].pszMotif)) + ")::text";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerCommande("psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -At -c \"" + sRequete +
                                  "\"",
                              sSortie))
        << sRequete;
    std::vector<std::string> tabPG;
    // With "true false\n", i = 0 and j = 4 give "true", i = 5 and j = 10 give "false", then i = 11
    // ends the loop. Empty pieces between separators are skipped.
    for (size_t i = 0, j; i < sSortie.size(); i = j + 1) {
        j = sSortie.find_first_of(" \n", i);
        if (j == std::string::npos) j = sSortie.size();
        if (j > i) tabPG.push_back(sSortie.substr(i, j - i) == "true" ? "t" : "f");
    }
    // Has to stop the test: answers and rows are paired by position alone, so a missing word would
    // shift the pairs and an extra one would index past tabCommun.
    ASSERT_EQ(tabPG.size(), sizeof tabCommun / sizeof tabCommun[0]) << sSortie;
    for (size_t i = 0; i < tabPG.size(); ++i)
        EXPECT_EQ(sMatch(tabCommun[i].pszTexte, tabCommun[i].pszMotif), tabPG[i])
            << sEtroitRe(tabCommun[i].pszTexte) << " ~ " << sEtroitRe(tabCommun[i].pszMotif);
}

// Rows outside what PostgreSQL's advanced expressions share with POSIX
// (backreferences, POSIX classes), against glibc's regcomp and regexec with
// REG_EXTENDED.
TEST_F(RegExp, OtherRowsAgainstGlibc) {
    const SLigneRe tab[] = {{L"[[:digit:]]+", L"123"}, {L"[[:alpha:]]+", L"ab1"}, {L"[[:space:]]", L" "},
                            {L"a\\.b", L"a.b"},       {L"a\\.b", L"axb"},      {L"[]a]+", L"]a]"},
                            {L"(a)\\1", L"xaay"},     {L"^(ab)\\1$", L"abab"}, {L"[[:digit:]]", L"ab1"}};
    std::string sEntree;
    // A row containing a tab or a newline would break the script's splitting. The final newline
    // leaves an empty last piece, which [:-1] drops.
    for (const auto& l : tab) sEntree += sEtroitRe(l.pszMotif) + "\t" + sEtroitRe(l.pszTexte) + "\n";
    // The word "error", printed for a refused pattern, equals none of sBooleen's answers, so such
    // a row fails instead of passing as "f". The continue also skips regexec and regfree, which
    // need a compiled pattern.
    const std::string sProgramme =
        "import ctypes, sys\n"
        "libc = ctypes.CDLL('libc.so.6')\n"
        "for l in sys.stdin.read().split('\\n')[:-1]:\n"
        "    p, t = l.split('\\t')\n"
        "    buf = ctypes.create_string_buffer(256)\n"
        "    if libc.regcomp(buf, p.encode(), 1 | 4) != 0:\n"
        "        print('error'); continue\n"
        "    print('t' if libc.regexec(buf, t.encode(), 0, None, 0) == 0 else 'f')\n"
        "    libc.regfree(buf)\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    size_t i = 0, k = 0;
    for (const auto& l : tab) {
        const size_t j = sSortie.find('\n', i);
        // Without this stop, j + 1 would wrap from npos to 0 and the next rows would be compared
        // with the start of the output again.
        ASSERT_NE(j, std::string::npos);
        EXPECT_EQ(sMatch(l.pszTexte, l.pszMotif), sSortie.substr(i, j - i))
            << sEtroitRe(l.pszTexte) << " ~ " << sEtroitRe(l.pszMotif) << " row " << k;
        i = j + 1;
        ++k;
    }
}

// NULL value: NULL, negated too; NULL pattern and a refused pattern throw;
// nested repetitions end within the engine's budget, and a pattern the
// engine gives up on (a back reference defeats its pruning) fails the
// statement with the module's error instead of answering false.
TEST_F(RegExp, NullsErrorsAndBudget) {
    EXPECT_EQ(sBooleen(Evalue(Noeud(Null(), Texte(L"a")))), "NULL");
    EXPECT_EQ(sBooleen(Evalue(Noeud(Null(), Texte(L"a"), COpRegExp::OPTILDE, true))), "NULL");
    auto* pclNullMotif = Garde(Noeud(Texte(L"a"), Null()));
    CAny cl;
    EXPECT_THROW(pclNullMotif->Evalue(&cl), _CXErrorModule28);
    auto* pclMauvais = Garde(Noeud(Texte(L"a"), Texte(L"(a")));
    EXPECT_THROW(pclMauvais->Evalue(&cl), _CXErrorModule28);
    // The same refused pattern through the other entry point: bEvalue answers false where Evalue
    // throws.
    EXPECT_FALSE(pclMauvais->bEvalue());
    EXPECT_EQ(sBooleen(Evalue(Noeud(Texte(L"ab"), Texte(L"a."), COpRegExp::OPTILDE, true))), "f");
    const auto t0 = std::chrono::steady_clock::now();
    // The text has no b, so every attempt fails: (a*)* can cut the 40 letters into non-empty
    // pieces in 2^39 ways, too many for an engine that tries them one by one.
    const std::wstring sLong = std::wstring(40, L'a') + L"!";
    EXPECT_EQ(sMatch(sLong, L"(a*)*b"), "f");
    // Ordinary patterns over long texts answer instead of failing the
    // statement, wherever the match is.
    const std::wstring sA(100000, L'a');
    // Running from each start to the end of the text would take about 5 billion steps (100000 *
    // 100001 / 2); the time limit below is there to catch that.
    EXPECT_EQ(sMatch(sA, L".*x"), "f");
    EXPECT_EQ(sMatch(sA, L"(a*)*b"), "f");
    // The match begins at index 100001, after the run of a and the space, so the engine has to get
    // past the whole run to find it.
    EXPECT_EQ(sMatch(sA + L" jean@exemple", L"[a-z]+@[a-z]+"), "t");
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    // Both polarities matter: an abandoned search reported as false would turn into true once
    // negated.
    for (bool bNon : {false, true}) {
        auto* pclAbandon = Garde(Noeud(Texte(sLong.c_str()), Texte(L"(a*)*\\1b"), COpRegExp::OPREGEXP, bNon));
        try {
            pclAbandon->Evalue(&cl);
            ADD_FAILURE() << "no error, negated " << bNon;
        } catch (_CXErrorModule28& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_EXPRESSION_REGULIERE);
        }
    }
    // The same back reference with a match in reach: the group can take one a, \\1 the next, then
    // b follows. A back reference alone must not raise the error.
    EXPECT_EQ(sMatch(L"xaab", L"(a*)*\\1b"), "t");
}

// Text operands only (a parameter passes); errors 62 and 63.
TEST_F(RegExp, Checks) {
    auto* pclNombre = Garde(new COpRegExp(static_cast<eOPEXPRESSION>(COpRegExp::OPTILDE), Lit(Entier(1)),
                                          Lit(Texte(L"a")), false));
    EXPECT_FALSE(pclNombre->bVerifie(&m_correcteur, 0));
    EXPECT_TRUE(m_erreurs.bErreurEnCours());
    // Each check gets its own error object, because m_erreurs already has an error in progress
    // after the first one.
    CSqlErreur clErreurs2(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur2(&clErreurs2);
    auto* pclMotifNombre = Garde(new COpRegExp(static_cast<eOPEXPRESSION>(COpRegExp::OPREGEXP), Lit(Texte(L"a")),
                                               Lit(Entier(1)), false));
    EXPECT_FALSE(pclMotifNombre->bVerifie(&clCorrecteur2, 0));
    CSqlErreur clErreurs3(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur3(&clErreurs3);
    auto* pclParam = Garde(new COpRegExp(static_cast<eOPEXPRESSION>(COpRegExp::OPREGEXP),
                                         new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr), Lit(Texte(L"a")), false));
    pclParam->SetRequete(&m_requete);
    EXPECT_TRUE(pclParam->bVerifie(&clCorrecteur3, 0));
}

// Negation has three spellings: inside the operator for ~, before the call for REGEXP_LIKE, before
// the keyword for RLIKE. The first two nodes are built positive and flipped by vNegation, the
// third is built negated.
TEST_F(RegExp, SqlTexts) {
    auto* pclTilde = Garde(Noeud(Texte(L"a"), Texte(L"b"), COpRegExp::OPTILDE, false));
    pclTilde->vNegation();
    const std::wstring s = sSQL(pclTilde);
    EXPECT_NE(s.find(L"!~"), std::wstring::npos) << sEtroitRe(s);
    auto* pclLike = Garde(Noeud(Texte(L"a"), Texte(L"b"), COpRegExp::OPREGEXP_LIKE, false));
    pclLike->vNegation();
    // 17 is the length of the expected prefix (3 + 1 + 11 + 1 + 1), so the operands' own text
    // plays no part.
    EXPECT_EQ(sSQL(pclLike).substr(0, 17), L"NOT REGEXP_LIKE( ");
    auto* pclRlike = Garde(Noeud(Texte(L"a"), Texte(L"b"), COpRegExp::OPRLIKE, true));
    EXPECT_NE(sSQL(pclRlike).find(L"NOT RLIKE"), std::wstring::npos);
    COpExpression* pclCopie = Garde(pclRlike->Duplique(0, 0));
    EXPECT_EQ(sSQL(pclCopie), sSQL(pclRlike));
}
