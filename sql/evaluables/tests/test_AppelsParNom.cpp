// Calls by name of the module's own functions ("UPPER"(x), dbo.UPPER(x)),
// which the engine binds to no stored function, evaluated through the
// data layer's path (a stand-alone evaluable expression): each gives the
// value of the same function written as the module's own; a name the module
// does not build stays refused (34) and never reaches "not available".
#include <gtest/gtest.h>

#include <string>

#include "sql/analyse/ParserSql.h"
#include "sql/analyse/TypeRequete.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/evaluables/ExpEvaluableAutonome.h"
#include "sql/fonctions/StoredFunction.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/testing/CorrecteurSansTable.h"

namespace {

// Each SQL text is parsed as a lone expression, wrapped in an evaluable with no data source,
// checked with a corrector, then evaluated, and the outcome is flattened into this record. The
// test runs that path twice per table row, once for the call by name and once for the module's own
// spelling, and compares the two value texts. A last loop expects refusal for names or argument
// counts that are not built. Runs share no state, since each makes its own parser, error list and
// evaluable.
struct SResultat {
    bool bOk = false;
    // Also takes the evaluation error's user code when the check passes but evaluation fails. It
    // stays 0 for a text that does not parse, so bOk must be read with it.
    int nErreur = 0;  // the check's diagnostic
    std::wstring sValeur;
    // Stays -1 when parsing yields no expression.
    int eOp = -1;  // the parsed node's kind
};

SResultat EvalueParLaCoucheDonnees(const std::wstring& sTexte) {
    SResultat r;
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CExpEvaluableAutonome* pcl = nullptr;
    {
        // The parser lives only in this block, so the check and the evaluation below run after its
        // destruction; whatever is needed from it must be taken before the closing brace.
        CParserSql clParser(CXYString<wchar_t>(sTexte.c_str()), &clErreurs, 1);
        clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 1);
        // Nothing has been allocated yet, so this early return has no reference to give back.
        if (!SectionCritique_bParse(&clParser) || !clParser.pclGetExpressionSimple()) return r;
        r.eOp = clParser.pclGetExpressionSimple()->eGetOp();
        pcl = new CExpEvaluableAutonome(static_cast<INQDataSourceDescription*>(nullptr), nullptr,
                                        clParser.pclGetExpressionSimple(), false);
        // This reference is balanced by the single dwRelease at the end, which the refused, failed
        // and successful paths all reach.
        pcl->AddRef();
    }
    CCorrecteurSansTable clCorrecteur(&clErreurs);
    // Evaluation is attempted only once the check has passed; a refusal leaves its code in
    // clErreurs, whereas a failed evaluation is read from the evaluable itself.
    if (!pcl->bVerifieEtInitialise(&clCorrecteur, nullptr)) {
        r.nErreur = clErreurs.nGetDerniereErreur();
    } else {
        CAny v;
        r.bOk = pcl->bEvalue(&v);
        if (!r.bOk) {
            r.nErreur = static_cast<int>(pcl->vpclGetEvaluationError()->nGetUserErrorCode());
        } else if (v.bIsNull()) {
            // A null value gets a visible text, so it cannot pass for an empty string: "NULLIF"(1,
            // 1) must give NULL on both sides.
            r.sValeur = L"NULL";
        } else {
            CXYString<wchar_t> s;
            v.__nFillString(s, nullptr);
            // Building a std::wstring from a null pointer is undefined, hence the fallback to an
            // empty text.
            r.sValeur = s.pszGet() ? s.pszGet() : L"";
        }
    }
    pcl->dwRelease();
    return r;
}

class AppelsParNom : public CFixtureNoeuds {};

TEST_F(AppelsParNom, FonctionsDuModuleEvalueesIci) {
    struct {
        const wchar_t* pszParNom;
        const wchar_t* pszPropre;
    } tab[] = {
        {L"\"UPPER\"('abé')", L"UPPER('abé')"},
        {L"dbo.LOWER('ABC')", L"LOWER('ABC')"},
        {L"[SOUNDEX2]('Robert')", L"SOUNDEX2('Robert')"},
        {L"\"ROUND\"(1.256, 2)", L"ROUND(1.256, 2)"},
        {L"\"COALESCE\"(NULL, NULL, 3)", L"COALESCE(NULL, NULL, 3)"},
        {L"\"CONCAT\"('a', 'b', 'c')", L"CONCAT('a', 'b', 'c')"},
        {L"owner.MID('abcdef', 2, 3)", L"MID('abcdef', 2, 3)"},
        {L"\"REPLACE\"('abcabc', 'b', 'x')", L"REPLACE('abcabc', 'b', 'x')"},
        {L"\"NULLIF\"(1, 1)", L"NULLIF(1, 1)"},
        {L"\"BITAND\"(12, 10)", L"BITAND(12, 10)"},
        {L"\"EOMONTH\"('20240210')", L"EOMONTH('20240210')"},
        {L"\"INSTR\"('abcabc', 'c', 1, 2)", L"INSTR('abcabc', 'c', 1, 2)"},
        {L"\"UPPER\"(\"LOWER\"('AbC'))", L"UPPER(LOWER('AbC'))"},
        // One call of each family the module builds.
        {L"\"LEFT\"('abcdef', 2)", L"LEFT('abcdef', 2)"},
        {L"\"RIGHT\"('abcdef', 2)", L"RIGHT('abcdef', 2)"},
        {L"\"SUBSTR\"('abcdef', 2, 3)", L"SUBSTR('abcdef', 2, 3)"},
        {L"\"LPAD\"('ab', 5, '*')", L"LPAD('ab', 5, '*')"},
        {L"\"RPAD\"('ab', 5, '*')", L"RPAD('ab', 5, '*')"},
        {L"\"LTRIM\"('  ab ')", L"LTRIM('  ab ')"},
        {L"\"RTRIM\"('  ab ')", L"RTRIM('  ab ')"},
        {L"\"TRANSLATE\"('abc', 'ab', 'xy')", L"TRANSLATE('abc', 'ab', 'xy')"},
        {L"\"LENGTH\"('abcé')", L"LENGTH('abcé')"},
        {L"\"OCTET_LENGTH\"('abc')", L"OCTET_LENGTH('abc')"},
        {L"\"FIND_IN_SET\"('b', 'a,b,c')", L"FIND_IN_SET('b', 'a,b,c')"},
        {L"\"PATINDEX\"('%c%', 'abcd')", L"PATINDEX('%c%', 'abcd')"},
        {L"\"INITCAP\"('hello world')", L"INITCAP('hello world')"},
        {L"\"REVERSE\"('abc')", L"REVERSE('abc')"},
        {L"\"REPEAT\"('ab', 3)", L"REPEAT('ab', 3)"},
        {L"\"SPLIT_PART\"('a,b,c', ',', 2)", L"SPLIT_PART('a,b,c', ',', 2)"},
        {L"\"ASCII\"('A')", L"ASCII('A')"},
        {L"\"CHR\"(66)", L"CHR(66)"},
        {L"\"HEX\"(255)", L"HEX(255)"},
        {L"\"SPACE\"(3)", L"SPACE(3)"},
        {L"\"UNHEX\"('414243')", L"UNHEX('414243')"},
        {L"\"SOUNDEX\"('Robert')", L"SOUNDEX('Robert')"},
        {L"\"ABS\"(-4)", L"ABS(-4)"},
        {L"\"SQRT\"(16)", L"SQRT(16)"},
        {L"\"POWER\"(2, 10)", L"POWER(2, 10)"},
        {L"\"MOD\"(17, 5)", L"MOD(17, 5)"},
        {L"\"FLOOR\"(2.7)", L"FLOOR(2.7)"},
        {L"\"CEILING\"(2.1)", L"CEILING(2.1)"},
        {L"\"SIGN\"(-3)", L"SIGN(-3)"},
        {L"\"TRUNC\"(2.789, 1)", L"TRUNC(2.789, 1)"},
        {L"\"DEGREES\"(0)", L"DEGREES(0)"},
        {L"\"NVL\"(NULL, 5)", L"NVL(NULL, 5)"},
        {L"\"IFNULL\"(NULL, 6)", L"IFNULL(NULL, 6)"},
        {L"\"LEAST\"(3, 1, 2)", L"LEAST(3, 1, 2)"},
        {L"\"GREATEST\"(3, 1, 2)", L"GREATEST(3, 1, 2)"},
        {L"\"DECODE\"(2, 1, 'un', 2, 'deux', 'autre')", L"DECODE(2, 1, 'un', 2, 'deux', 'autre')"},
        {L"\"FIELD\"('b', 'a', 'b')", L"FIELD('b', 'a', 'b')"},
        {L"\"ELT\"(2, 'a', 'b')", L"ELT(2, 'a', 'b')"},
        {L"\"BITOR\"(12, 3)", L"BITOR(12, 3)"},
        {L"\"BITXOR\"(12, 10)", L"BITXOR(12, 10)"},
        {L"\"LAST_DAY\"('20240210')", L"LAST_DAY('20240210')"},
        {L"\"ADD_MONTHS\"('20240131', 1)", L"ADD_MONTHS('20240131', 1)"},
        {L"\"TO_CHAR\"(12.5, '999.99')", L"TO_CHAR(12.5, '999.99')"},
    };
    for (const auto& c : tab) {
        const std::string sNom = CWString_To_UTF8(c.pszParNom).pszGet();
        const SResultat a = EvalueParLaCoucheDonnees(c.pszParNom);
        const SResultat b = EvalueParLaCoucheDonnees(c.pszPropre);
        // Proves that the quoted or qualified spelling took the stored function route. Only the
        // outermost node is looked at, so in "UPPER"("LOWER"('AbC')) the inner call is covered by
        // the value alone.
        EXPECT_EQ(a.eOp, CStoredFunction::OPFONCTIONSTOCKEE_) << sNom;
        // The reference must succeed first: two failed runs would both leave an empty sValeur and
        // compare equal.
        ASSERT_TRUE(b.bOk) << sNom;
        EXPECT_TRUE(a.bOk) << sNom << " error " << a.nErreur;
        EXPECT_EQ(a.sValeur, b.sValeur) << sNom;
    }
    // Names the module does not build, and an aggregate called by name: the
    // call stays the server's (34 here).
    for (const wchar_t* psz : {L"\"MyFunc\"(1)", L"dbo.NOW()", L"\"COUNT\"(1)", L"\"LEFT\"('abc')"}) {
        const SResultat r = EvalueParLaCoucheDonnees(psz);
        EXPECT_FALSE(r.bOk) << CWString_To_UTF8(psz).pszGet();
        // The exact code matters, because a text that failed to parse would also give bOk false,
        // but with error 0. "LEFT"('abc') is refused for its single argument, while the
        // two-argument form in the table is accepted.
        EXPECT_EQ(r.nErreur, 34) << CWString_To_UTF8(psz).pszGet();
    }
}

}  // namespace
