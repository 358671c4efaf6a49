// The numeric functions against python3's math and decimal: one table of
// real cases (ROUND halves, digits, FLOOR, CEILING, MOD and POWER with their
// integer second operand, LOG with one or two operands ...), currency and
// decimal rounding, NULLs, logarithms of 0 and negatives, RAND's range and
// seeds, UUID's form, types and SQL text.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionMath.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

// Numeric function nodes are built over literals, evaluated, and compared with Python's answers or
// with fixed values. F builds a node, Resultat checks and evaluates it, and dReel turns the result
// into a double so that integers, currency and decimals compare alike. In the two numeric tables
// the Python expressions go out in one run, one per line, and the answers are read back in the
// same order, so the sending and the reading loop must walk the same table. Date results are
// compared as text instead, and the tests of types and SQL text question the nodes without going
// through Resultat.
class FonctionMath : public CFixtureFonctions {
protected:
    // A null pointer stands for an absent operand: F(67) has no argument at all, and F(59, x) is a
    // ROUND without digits.
    CFonctionMath* F(int eOp, COpExpression* a = nullptr, COpExpression* b = nullptr) {
        return Garde(new CFonctionMath(static_cast<eOPEXPRESSION>(eOp), a, b, &m_requete));
    }
    // Each call runs the check again before evaluating, with a new error object, even on a node
    // already used; RandomsAndUuid does so a thousand times on one node. A refused check is
    // recorded as a failure but does not stop the evaluation.
    CAny Resultat(CFonctionMath* pcl) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        EXPECT_TRUE(pcl->bVerifie(&clCorrecteur, 0));
        CAny cl;
        pcl->Evalue(&cl);
        return cl;
    }
    static double dReel(const CAny& cl) {
        // The cast works on a copy because the argument is const. A return code below 100 is
        // accepted as success.
        CAny c = cl;
        double d = 0;
        EXPECT_LT(c.__nCastTo(ANYTYPE_KLR8, nullptr, 0), 100);
        c.nGetREAL(&d);
        return d;
    }
};

TEST_F(FonctionMath, RealsAgainstPython) {
    // These are the values that F casts to eOPEXPRESSION. CEILING and CEIL are separate codes: the
    // table tries the first with a digit count and the second without.
    constexpr int ROUND = 59, SQRT = 60, ABS = 61, EXP = 62, FLOOR = 63, LN = 64, LOG = 65, MOD = 66, POWER = 68,
                  SIGN = 69, TRUNC = 70, LOG10 = 71, CEILING = 72, CEIL = 110, CBRT = 111, DEGREES = 112, DIV = 113,
                  RADIANS = 114, ATAN2 = 134, SIN = 34, ACOS = 37;
    struct SCas {
        int eOp;
        double x;
        // When false, the node gets no second operand and y is ignored.
        bool bDeux;
        double y;
        const char* pszPython;  // the same computation in python3
    };
    // Several expressions spell out the function's own rule where it differs from Python's. ROUND
    // with 15 digits is expected at 10 decimals, and with -1 digit as with none, so 7.5 gives 8.
    // POWER cuts its exponent to an integer: 2 to the 0.5 becomes 2 to the 0, which is 1. MOD cuts
    // 7.9 to 7 and gives 1. DIV by 0 gives 0. LOG with two operands takes the base first, so
    // LOG(10, 100) is 2.
    const SCas tab[] = {
        {ROUND, 2.5, false, 0, "float(D('2.5').quantize(D('1'), ROUND_HALF_UP))"},
        {ROUND, -2.5, false, 0, "float(D('-2.5').quantize(D('1'), ROUND_HALF_UP))"},
        {ROUND, 1.2345, true, 2, "float(D('1.2345').quantize(D('0.01'), ROUND_HALF_UP))"},
        {ROUND, 0.125, true, 2, "float(D('0.125').quantize(D('0.01'), ROUND_HALF_UP))"},
        {ROUND, 1.23456789012345, true, 15, "float(D('1.23456789012345').quantize(D('1e-10'), ROUND_HALF_UP))"},
        {ROUND, 7.5, true, -1, "float(D('7.5').quantize(D('1'), ROUND_HALF_UP))"},
        {FLOOR, -1.5, false, 0, "math.floor(-1.5)"},
        {CEILING, 1.01, true, 1, "math.ceil(1.01*10)/10"},
        {CEIL, -1.5, false, 0, "math.ceil(-1.5)"},
        {ABS, -3.25, false, 0, "abs(-3.25)"},
        {POWER, 2, true, 3, "2.0**3"},
        {POWER, 2, true, 0.5, "2.0**int(0.5)"},
        {POWER, 2, true, -2, "2.0**-2"},
        {MOD, 7.9, true, 3, "math.fmod(int(7.9), 3)"},
        {MOD, -7, true, 3, "math.fmod(-7, 3)"},
        {DIV, 1, true, 0, "0.0"},
        {DIV, 7, true, 2, "7/2"},
        {LOG, 100, false, 0, "math.log(100)"},
        {LOG, 10, true, 100, "math.log(100)/math.log(10)"},
        {LN, 2, false, 0, "math.log(2)"},
        {LOG10, 1000, false, 0, "math.log10(1000)"},
        {EXP, 1, false, 0, "math.exp(1)"},
        {SQRT, 2, false, 0, "math.sqrt(2)"},
        {CBRT, -27, false, 0, "-((27)**(1/3))"},
        {SIGN, -3.2, false, 0, "-1.0"},
        {TRUNC, -3.7, false, 0, "float(math.trunc(-3.7))"},
        {DEGREES, 1, false, 0, "math.degrees(1)"},
        {RADIANS, 180, false, 0, "math.radians(180)"},
        {ATAN2, 1, true, 2, "math.atan2(1, 2)"},
        {SIN, 1, false, 0, "math.sin(1)"},
        {ACOS, 0.5, false, 0, "math.acos(0.5)"},
    };
    std::string sEntree;
    for (const SCas& c : tab) sEntree += std::string(c.pszPython) + "\n";
    std::string sSortie;
    // The loop prints one line per line read, so answer n belongs to case n. repr keeps enough
    // digits for the double to be read back exactly.
    ASSERT_TRUE(bPeerPythonEntree("import sys, math\nfrom decimal import Decimal as D, ROUND_HALF_UP\n"
                                  "for l in sys.stdin:\n    print(repr(float(eval(l))))\n",
                                  sEntree, sSortie));
    std::istringstream is(sSortie);
    int nLigne = 0;
    for (const SCas& c : tab) {
        ++nLigne;
        // Declared inside the loop so that a missing answer leaves it empty and std::stod throws,
        // instead of the previous case's answer being used again.
        std::string s;
        is >> s;
        const double dAttendu = std::stod(s);
        CFonctionMath* pcl = F(c.eOp, Lit(Reel(c.x)), c.bDeux ? Lit(Reel(c.y)) : nullptr);
        const double d = dReel(Resultat(pcl));
        // The tolerance grows with the expected value: 1e-12 around 0, and 9e-12 for an expected
        // 8.
        EXPECT_NEAR(d, dAttendu, 1e-12 * (1 + std::fabs(dAttendu))) << "case " << nLigne;
    }
}

// Currency and decimals keep their own arithmetic: ROUND of a currency
// without digits is an 8-byte integer, with 6 digits or more unchanged.
TEST_F(FonctionMath, CurrencyAndDecimalAgainstPython) {
    struct SCas {
        int eOp;
        const wchar_t* pszValeur;
        uint16_t wType;
        int nDigits;  // -1: none
        uint16_t wTypeResultat;
        const char* pszPython;
    };
    // Halves go away from zero on both sides: 2.345 gives 2.35 and -2.5 gives -3. FLOOR and
    // CEILING keep their direction at the requested digit: -2.345 to one digit goes down to -2.4,
    // and 2.301 to two digits goes up to 2.31.
    const SCas tab[] = {
        {59, L"2.345", ANYTYPE_KLCY, 2, ANYTYPE_KLCY, "D('2.345').quantize(D('0.01'), ROUND_HALF_UP)"},
        {59, L"-2.5", ANYTYPE_KLCY, -1, ANYTYPE_KLI8, "D('-2.5').quantize(D('1'), ROUND_HALF_UP)"},
        {59, L"2.123456", ANYTYPE_KLCY, 6, ANYTYPE_KLCY, "D('2.123456')"},
        {59, L"2.123456", ANYTYPE_KLCY, 5, ANYTYPE_KLCY, "D('2.123456').quantize(D('0.00001'), ROUND_HALF_UP)"},
        {63, L"-2.345", ANYTYPE_KLCY, 1, ANYTYPE_KLCY, "D('-2.345').quantize(D('0.1'), ROUND_FLOOR)"},
        {72, L"2.301", ANYTYPE_KLCY, 2, ANYTYPE_KLCY, "D('2.301').quantize(D('0.01'), ROUND_CEILING)"},
        {59, L"1.2345", ANYTYPE_KLDECIMAL, 3, ANYTYPE_KLDECIMAL, "D('1.2345').quantize(D('0.001'), ROUND_HALF_UP)"},
        {59, L"-1.5", ANYTYPE_KLDECIMAL, -1, ANYTYPE_KLDECIMAL, "D('-1.5').quantize(D('1'), ROUND_HALF_UP)"},
        {63, L"-1.25", ANYTYPE_KLDECIMAL, 1, ANYTYPE_KLDECIMAL, "D('-1.25').quantize(D('0.1'), ROUND_FLOOR)"},
        {72, L"1.21", ANYTYPE_KLDECIMAL, 1, ANYTYPE_KLDECIMAL, "D('1.21').quantize(D('0.1'), ROUND_CEILING)"},
        {61, L"-3.50", ANYTYPE_KLDECIMAL, -1, ANYTYPE_KLDECIMAL, "abs(D('-3.50'))"},
        {61, L"-3.5", ANYTYPE_KLCY, -1, ANYTYPE_KLCY, "abs(D('-3.5'))"},
    };
    std::string sEntree;
    for (const SCas& c : tab) sEntree += std::string(c.pszPython) + "\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree("import sys\nfrom decimal import *\nD = Decimal\n"
                                  "for l in sys.stdin:\n    print(eval(l))\n",
                                  sEntree, sSortie));
    std::istringstream is(sSortie);
    int nLigne = 0;
    for (const SCas& c : tab) {
        ++nLigne;
        std::string s;
        is >> s;
        // Only a negative count leaves the operand out; a count of 0 would still be passed as a
        // literal.
        CFonctionMath* pcl =
            F(c.eOp, Lit(Valeur(c.pszValeur, c.wType)), c.nDigits >= 0 ? Lit(Entier(c.nDigits)) : nullptr);
        const CAny cl = Resultat(pcl);
        // The type is read on the result itself, before dReel converts a copy of it to a double.
        EXPECT_EQ(cl.nGetTypeCode(), c.wTypeResultat) << "case " << nLigne;
        // Compared as numbers: the text forms may differ in trailing zeros.
        EXPECT_EQ(dReel(cl), std::stod(s)) << "case " << nLigne << " " << sEtroit(sTexte(cl));
    }
}

TEST_F(FonctionMath, NullsAndLimits) {
    EXPECT_TRUE(Resultat(F(134, Lit(Reel(1)), Lit(Null()))).bIsNull());
    // A NULL exponent does not make POWER NULL: the answer is 1, as for an exponent of 0. ATAN2
    // just above does become NULL.
    EXPECT_EQ(dReel(Resultat(F(68, Lit(Reel(2)), Lit(Null())))), 1.0);
    EXPECT_TRUE(Resultat(F(60, Lit(Null()))).bIsNull());
    const CAny clRound = Resultat(F(59, Lit(Null())));
    EXPECT_TRUE(clRound.bIsNull());
    // The NULL still carries a type, here the 8-byte real.
    EXPECT_EQ(clRound.nGetTypeCode(), ANYTYPE_KLR8);
    // Logarithms of 0 and of negatives are IEEE answers, not failures.
    EXPECT_TRUE(std::isinf(dReel(Resultat(F(65, Lit(Reel(0)))))));
    EXPECT_TRUE(std::isnan(dReel(Resultat(F(64, Lit(Reel(-1)))))));
    EXPECT_TRUE(std::isnan(dReel(Resultat(F(60, Lit(Reel(-4)))))));
    // Outside the 4-byte range and with a zero divisor MOD stays defined.
    EXPECT_TRUE(Resultat(F(66, Lit(Reel(7)), Lit(Reel(0)))).bIsNull());
    EXPECT_TRUE(Resultat(F(66, Lit(Reel(7)), Lit(Null()))).bIsNull());
    // The remainder is 0, but the quotient 2147483648 does not fit in a signed 4-byte integer, a
    // case C++ leaves undefined for the % operator.
    EXPECT_EQ(dReel(Resultat(F(66, Lit(Reel(-2147483648.0)), Lit(Reel(-1))))), 0.0);
    // A value far beyond the 4-byte range is held at the largest 4-byte integer.
    EXPECT_EQ(dReel(Resultat(F(70, Lit(Reel(1e300))))), 2147483647.0);
    // Operator 67 takes no operand and gives pi.
    EXPECT_NEAR(dReel(Resultat(F(67))), 3.141592653589793, 1e-15);
}

TEST_F(FonctionMath, RandomsAndUuid) {
    // One node serves all the draws, so the loop tests that the sequence moves on although the
    // check runs before each draw.
    CFonctionMath* pcl = F(170);
    std::set<double> vus;
    for (int i = 0; i < 1000; ++i) {
        const double d = dReel(Resultat(pcl));
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        vus.insert(d);
    }
    // A few repeats are tolerated. A node that went back to the same seed at each check would
    // leave a single value in the set.
    EXPECT_GT(vus.size(), 990u);
    // Two nodes checked separately, and a copy, draw from their own seeds.
    const double a = dReel(Resultat(F(115))), b = dReel(Resultat(F(115)));
    EXPECT_NE(a, b);
    // The copy is taken after a thousand draws: if it carried on from the original's state, both
    // could give the same next number.
    auto* pclCopie = static_cast<CFonctionMath*>(Garde(pcl->Duplique(0, 0)));
    EXPECT_NE(dReel(Resultat(pclCopie)), dReel(Resultat(pcl)));
    // The answer differs by function: a draw may change from one evaluation to the next, while
    // SQRT of a constant may not.
    EXPECT_FALSE(pcl->vbOpDeterministic());
    EXPECT_TRUE(F(60, Lit(Reel(1)))->vbOpDeterministic());

    const std::wstring s1 = sTexte(Resultat(F(116))), s2 = sTexte(Resultat(F(116)));
    ASSERT_EQ(s1.size(), 36u);
    EXPECT_NE(s1, s2);
    // The 36 characters are 32 lower-case hexadecimal digits and 4 hyphens, in groups of 8, 4, 4,
    // 4 and 12.
    for (size_t i = 0; i < s1.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(s1[i], L'-');
        else EXPECT_TRUE(std::iswxdigit(s1[i]) && !std::iswupper(s1[i])) << sEtroit(s1);
    }
    // One more than the 36 characters of the text.
    EXPECT_EQ(F(116)->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 37);
    // Without a table manager LAST_INSERT_ID is 0.
    EXPECT_EQ(dReel(Resultat(F(117))), 0.0);
}

TEST_F(FonctionMath, TypesAndText) {
    // The type announced before any check must match the value produced later: a currency rounded
    // without digits is an 8-byte integer in both, and with digits it stays a currency.
    EXPECT_EQ(F(59, Lit(Valeur(L"1.5", ANYTYPE_KLCY)))->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_I8);
    EXPECT_EQ(F(59, Lit(Valeur(L"1.5", ANYTYPE_KLCY)), Lit(Entier(1)))->eGetTypeNQ(nullptr, &m_requete, nullptr),
              NQTYPE_MONETAIRE);
    EXPECT_EQ(F(61, Lit(Valeur(L"1.5", ANYTYPE_KLDECIMAL)))->eGetTypeNQ(nullptr, &m_requete, nullptr),
              NQTYPE_NUMERIQUE);
    // Two integer operands still give a real.
    EXPECT_EQ(F(68, Lit(Entier(2)), Lit(Entier(3)))->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_R8);
    EXPECT_EQ(F(117)->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_I8);
    CFonctionMath* pcl = F(68, Lit(Entier(2)), Lit(Entier(3)));
    CXYString<wchar_t> s;
    pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
    // The two spaces before each operand and the one at the end are part of the expected text. The
    // normalised form below has its space in front instead.
    EXPECT_EQ(std::wstring(s.pszGet()), L"POWER(  2,  3) ");
    EXPECT_EQ(sNormalise(F(60, Lit(Entier(4)))).substr(0, 6), L" SQRT(");
}

// ROUND and TRUNC over date-times by format model: the worked examples, and
// the weeks checked against python3's datetime.
TEST_F(FonctionMath, DatesByFormatModel) {
    struct SCas {
        int eOp;
        const wchar_t* pszDate;    // YYYYMMDDHHMMSSmmm
        const wchar_t* pszFormat;  // null: none
        const wchar_t* pszAttendu;
    };
    // The rows on either side of a turning point fix where ROUND goes up: the 16th of a month for
    // MM, noon for DD, minute 31 for HH. For Q, 16 January stays in its quarter and 16 February
    // already goes to 1 April; for YYYY, 1 July goes to the next year. Rounding can carry through
    // every field, as 23:31 on 31 December shows. IYYY lands on 31 December, not 1 January. The
    // model may be in lower case, and an unknown or absent one cuts to the day.
    const SCas tab[] = {
        {70, L"20240517134500000", L"MM", L"20240501000000000"},
        {59, L"20240516000000000", L"MM", L"20240601000000000"},
        {59, L"20240515000000000", L"mm", L"20240501000000000"},
        {59, L"20240116000000000", L"Q", L"20240101000000000"},
        {59, L"20240216000000000", L"Q", L"20240401000000000"},
        {59, L"20240516120000000", L"DD", L"20240517000000000"},
        {59, L"20240516115959999", L"DD", L"20240516000000000"},
        {59, L"20240516103059000", L"HH", L"20240516100000000"},
        {59, L"20240516103100000", L"HH", L"20240516110000000"},
        {59, L"20241231233100000", L"HH", L"20250101000000000"},
        {59, L"20240516103031000", L"MI", L"20240516103100000"},
        {70, L"20240516103031000", L"MI", L"20240516103000000"},
        {70, L"20240516103031000", L"nonsense", L"20240516000000000"},
        {70, L"20240516103031000", nullptr, L"20240516000000000"},
        {59, L"20240701000000000", L"YYYY", L"20250101000000000"},
        {70, L"20240701000000000", L"YEAR", L"20240101000000000"},
        {70, L"20240716000000000", L"Q", L"20240701000000000"},
        {70, L"20240716000000000", L"CC", L"20010101000000000"},
        {59, L"20600101000000000", L"CC", L"21010101000000000"},
        {70, L"20240716000000000", L"IYYY", L"20231231000000000"},
        {59, L"20240716000000000", L"IYYY", L"20241231000000000"},
        {70, L"20240516000000000", L"D", L"20240513000000000"},  // a Thursday back to Monday
        {59, L"20240517000000000", L"DAY", L"20240520000000000"},  // a Friday on to Monday
        {70, L"20240519000000000", L"DY", L"20240513000000000"},  // a Sunday back 6 days
    };
    int nLigne = 0;
    for (const SCas& c : tab) {
        ++nLigne;
        // The operand is a leaf with a declared date-time type, which is enough for date mode even
        // in the row without a format.
        auto* pclDate = new CFeuille(Valeur(c.pszDate, ANYTYPE_KLDATETIME), NQTYPE_DATEHEURE, &m_requete);
        CFonctionMath* pcl = F(c.eOp, pclDate, c.pszFormat ? Lit(Texte(c.pszFormat, ANYTYPE_KLDSTRA)) : nullptr);
        const CAny cl = Resultat(pcl);
        EXPECT_TRUE(pcl->bModeDate());
        EXPECT_EQ(sTexte(cl), c.pszAttendu) << "case " << nLigne;
    }
    // Weeks (WW from January 1, IW from December 31 before, W from the
    // first of the month) against python3's datetime.
    std::string sSortie;
    // In semaine, g counts the days back to the last day with the same weekday as ref. For
    // Thursday 16 May 2024, WW counts from a Monday, so g is 3 and both functions give 13 May. IW
    // counts from a Sunday, so g is 4: TRUNC gives 12 May, and ROUND, which goes forward above 3,
    // gives 19 May.
    ASSERT_TRUE(bPeerPython(R"(
from datetime import date, timedelta
def semaine(d, ref, arrondi):
    g = (d.isoweekday() % 7 - ref.isoweekday() % 7 + 7) % 7
    r = d + timedelta(days=7 - g) if arrondi and g > 3 else d - timedelta(days=g)
    return r.strftime('%Y%m%d') + '000000000'
for (y, m, dd) in [(2024, 5, 16), (2024, 3, 3), (2023, 12, 30)]:
    d = date(y, m, dd)
    for arrondi in (0, 1):
        print(semaine(d, date(y, 1, 1), arrondi), semaine(d, date(y - 1, 12, 31), arrondi),
              semaine(d, date(y, m, 1), arrondi))
)", "", sSortie));
    std::istringstream is(sSortie);
    for (const wchar_t* psz : {L"20240516000000000", L"20240303000000000", L"20231230000000000"}) {
        // TRUNC comes before ROUND, as arrondi goes 0 then 1 in the script, and the formats below
        // follow the order of its print. Another nesting or order would pair answers with the
        // wrong cases.
        for (int eOp : {70, 59}) {
            for (const wchar_t* pszFormat : {L"WW", L"IW", L"W"}) {
                std::string s;
                is >> s;
                auto* pclDate = new CFeuille(Valeur(psz, ANYTYPE_KLDATETIME), NQTYPE_DATEHEURE, &m_requete);
                const CAny cl = Resultat(F(eOp, pclDate, Lit(Texte(pszFormat, ANYTYPE_KLDSTRA))));
                EXPECT_EQ(sEtroit(sTexte(cl)), s) << sEtroit(psz) << " " << eOp << " " << sEtroit(pszFormat);
            }
        }
    }
    // An 8-digit date text with a format is a date; without one TRUNC reads
    // a number.
    CFonctionMath* pclTexte = F(59, Lit(Texte(L"20240716", ANYTYPE_KLDSTRA)), Lit(Texte(L"YYYY", ANYTYPE_KLDSTRA)));
    // 16 July goes up to the next year, as 1 July does in the table.
    EXPECT_EQ(sTexte(Resultat(pclTexte)), L"20250101000000000");
    EXPECT_TRUE(pclTexte->bModeDate());
    CFonctionMath* pclTexteSeul = F(70, Lit(Texte(L"20240716", ANYTYPE_KLDSTRA)));
    EXPECT_EQ(dReel(Resultat(pclTexteSeul)), 20240716.0);
    EXPECT_FALSE(pclTexteSeul->bModeDate());
    // A number is no date: TRUNC of a real without a format stays numeric.
    CFonctionMath* pclNombre = F(70, Lit(Reel(2.7)));
    EXPECT_EQ(dReel(Resultat(pclNombre)), 2.0);
    EXPECT_FALSE(pclNombre->bModeDate());
}
