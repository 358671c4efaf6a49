// DATEADD, DATEDIFF, DATEDIFF_BIG and DATEPART against python3's datetime
// (part boundaries, Sunday weeks, ISO weeks, month ends), the 4-byte limit
// of DATEDIFF, times that wrap around midnight, the part names, the check's
// refusals and the SQL text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <sstream>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionDatePart.h"
#include "sql/fonctions/tests/FixtureDates.h"

namespace {

// The codes serve twice: F casts them to eOPEXPRESSION for the constructor, and s_eParseDatePart
// takes them because some part names depend on the function. They have to equal the enum's values.
constexpr int DATEADD = 194, DATEDIFF = 195, DATEDIFF_BIG = 196, DATEPART = 199;
using EDP = CFonctionDatePart::EDatePart;

// The time is always printed, even at midnight, and a T joins it to the date. The text is thus one
// word that >> reads whole and that the scripts can parse. The last millisecond of a day,
// 86399999, comes out as T23:59:59.999.
std::string sDateP(const CDateTime& dt) {
    char sz[40];
    const uint32_t t = dt.m_dwHeure;
    std::snprintf(sz, sizeof sz, "%04u%02u%02uT%02u:%02u:%02u.%03u", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(),
                  t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000);
    return sz;
}

}  // namespace

// Two F overloads build the same node, from a part value or from a part name, and sValeur gives
// every result a text form. Most tests use the names, so the name parser is exercised along with
// the calculation.
class FonctionDatePart : public CFixtureDates {
protected:
    CFonctionDatePart* F(int eOp, EDP e, COpExpression* a, COpExpression* b = nullptr) {
        return Garde(new CFonctionDatePart(static_cast<eOPEXPRESSION>(eOp), e, a, b, &m_requete));
    }
    // The name is resolved for the function that will use it. An unknown name fails the test
    // through an EXPECT, which does not stop it, so the node is still built and returned.
    CFonctionDatePart* F(int eOp, const wchar_t* pszPartie, COpExpression* a, COpExpression* b = nullptr) {
        const EDP e = CFonctionDatePart::s_eParseDatePart(pszPartie, eOp);
        EXPECT_NE(e, CFonctionDatePart::DP_AUCUNE) << sEtroit(pszPartie);
        return F(eOp, e, a, b);
    }
    // Results come in three forms: NULL, a date-time from DATEADD, and a number or a time, which
    // is shown through its text.
    static std::string sValeur(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        if (cl.nGetTypeCode() == ANYTYPE_KLDATETIME) {
            CDateTime dt;
            dt.InitDate();
            cl.nFillBuffer(&dt);
            return sDateP(dt);
        }
        return sEtroit(sTexte(cl));
    }
};

TEST_F(FonctionDatePart, AgainstPython) {
    // Neighbouring entries are the DATEDIFF pairs, so their order matters. The first two are one
    // millisecond apart yet differ by 1 in year, quarter, month, day, hour, minute, second and
    // millisecond. Their week difference is 0, since Thursday and Friday share a Sunday week.
    // Entries that go back in time give negative differences.
    const CDateTime tab[] = {
        DT(2020, 12, 31, 23, 59, 59, 999), DT(2021, 1, 1),          DT(2021, 1, 31, 10, 59, 59, 999),
        DT(2021, 2, 1, 11, 0, 0, 0),       DT(2021, 3, 31),         DT(2021, 4, 1, 0, 0, 0, 1),
        DT(2022, 1, 1, 12, 30, 15, 250),   DT(2022, 1, 2),          DT(2021, 1, 9),
        DT(2021, 1, 10),                   DT(2024, 2, 29, 6, 7, 8, 9), DT(1999, 12, 26, 1, 2, 3, 4),
        DT(2027, 1, 1),                    DT(2020, 12, 28, 18),
    };
    // The names follow the order of the list returned by the script's part(), and they mix long
    // and short spellings. The two week parts really differ: Sunday 2 January 2022 is in week 2
    // when weeks start on Sunday and 1 January is in week 1, but in ISO week 52.
    const wchar_t* const tabParties[] = {L"year", L"qq", L"month", L"dayofyear", L"dd", L"week", L"ISO_WEEK",
                                         L"weekday", L"hour", L"mi", L"ss", L"ms"};
    std::string sEntree;
    for (const CDateTime& dt : tab) sEntree += sDateP(dt) + "\n";
    // diff() counts boundaries crossed, not time elapsed: both ends are cut down to the unit
    // before the subtraction. For weeks each date first goes back to its Sunday, so Saturday 1
    // January 2022 to the next day is 1 week. The part rows are printed first, then one row of ten
    // numbers per pair, with a 0 as a filler in the sixth place.
    const char* pszPython =
        "import sys, datetime\n"
        "f = '%Y%m%dT%H:%M:%S.%f'\n"
        "ds = [datetime.datetime.strptime(l.strip() + '000', f) for l in sys.stdin]\n"
        "def part(x):\n"
        "    j1 = datetime.date(x.year, 1, 1).isoweekday() % 7\n"
        "    doy = x.timetuple().tm_yday\n"
        "    return [x.year, (x.month - 1) // 3 + 1, x.month, doy, x.day, (j1 + doy - 1) // 7 + 1,\n"
        "            x.isocalendar()[1], x.isoweekday() % 7 + 1, x.hour, x.minute, x.second, x.microsecond // 1000]\n"
        "def trunc(x, u):\n"
        "    return {'h': x.replace(minute=0, second=0, microsecond=0), 'mi': x.replace(second=0, microsecond=0),\n"
        "            's': x.replace(microsecond=0), 'd': x.replace(hour=0, minute=0, second=0, microsecond=0)}[u]\n"
        "def ms(t): return (t.days * 86400 + t.seconds) * 1000 + t.microseconds // 1000\n"
        "def q(m): return (m - 1) // 3 * 3\n"
        "def diff(a, b):\n"
        "    sa = trunc(a, 'd') - datetime.timedelta(days=a.isoweekday() % 7)\n"
        "    sb = trunc(b, 'd') - datetime.timedelta(days=b.isoweekday() % 7)\n"
        "    tz = lambda v: int(v)\n"
        "    return [b.year - a.year, tz(((b.year - a.year) * 12 + q(b.month) - q(a.month)) / 3),\n"
        "            (b.year - a.year) * 12 + b.month - a.month, tz(ms(trunc(b, 'd') - trunc(a, 'd')) / 86400000),\n"
        "            tz((sb - sa).days / 7), 0, tz(ms(trunc(b, 'h') - trunc(a, 'h')) / 3600000),\n"
        "            tz(ms(trunc(b, 'mi') - trunc(a, 'mi')) / 60000), tz(ms(trunc(b, 's') - trunc(a, 's')) / 1000),\n"
        "            ms(b - a)]\n"
        "for x in ds: print(*part(x))\n"
        "for a, b in zip(ds, ds[1:]): print(*diff(a, b))\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(pszPython, sEntree, sSortie));
    std::istringstream is(sSortie);
    for (const CDateTime& dt : tab)
        for (const wchar_t* pszPartie : tabParties) {
            std::string s;
            is >> s;
            EXPECT_EQ(sValeur(R(F(DATEPART, pszPartie, D(dt)))), s) << sEtroit(pszPartie) << " " << sDateP(dt);
        }
    // ISO weeks are not in this list, because DATEDIFF refuses that part; dayofyear and weekday
    // are left out as well.
    const wchar_t* const tabDiff[] = {L"yyyy", L"quarter", L"mm", L"day", L"wk", L"hh", L"minute", L"s", L"millisecond"};
    for (size_t i = 0; i + 1 < std::size(tab); ++i) {
        std::string sLigne[10];
        // The ten numbers are read even though nine are used, so that the next pair starts at its
        // own row.
        for (std::string& s : sLigne) is >> s;
        // Index 5 is left out because that column is the script's filler.
        const int tabIndex[] = {0, 1, 2, 3, 4, 6, 7, 8, 9};
        for (size_t k = 0; k < std::size(tabDiff); ++k) {
            const std::string sCas = sEtroit(tabDiff[k]) + " " + sDateP(tab[i]) + " " + sDateP(tab[i + 1]);
            const long long n = std::stoll(sLigne[tabIndex[k]]);
            // The expected number itself decides which behaviour is tested. 1 January 2021 to 31
            // January 10:59:59.999 is 2631599999 ms, above 2147483647, so DATEDIFF must throw
            // there; DATEDIFF_BIG must give the number for every pair.
            if (n >= INT32_MIN && n <= INT32_MAX) {
                EXPECT_EQ(sValeur(R(F(DATEDIFF, tabDiff[k], D(tab[i]), D(tab[i + 1])))), sLigne[tabIndex[k]]) << sCas;
            } else {
                EXPECT_THROW(R(F(DATEDIFF, tabDiff[k], D(tab[i]), D(tab[i + 1]))), _CXErrorModule28) << sCas;
            }
            EXPECT_EQ(sValeur(R(F(DATEDIFF_BIG, tabDiff[k], D(tab[i]), D(tab[i + 1])))), sLigne[tabIndex[k]]) << sCas;
        }
    }
}

TEST_F(FonctionDatePart, AddAgainstPython) {
    struct SCas {
        const wchar_t* pszPartie;
        int n;
        CDateTime dt;
    };
    // Month shifts cut the day to the target month: 31 May less one quarter is 28 February in 2021
    // and 29 February in 2024. Other rows carry over midnight or the new year: 00:30 on 1 January
    // less 61 minutes is 23:29 on 31 December. Some names are easy to misread: "y" moves by days
    // and "yy" by years, "n" is minutes, and "weekday" also moves by days.
    const SCas tab[] = {
        {L"month", 1, DT(2021, 1, 31)},          {L"quarter", -1, DT(2021, 5, 31)},  {L"q", -1, DT(2024, 5, 31)},
        {L"yy", 1, DT(2020, 2, 29, 10)},         {L"week", 3, DT(2021, 12, 20)},     {L"dd", -366, DT(2021, 3, 1)},
        {L"hour", 25, DT(2021, 12, 31, 23)},     {L"n", -61, DT(2021, 1, 1, 0, 30)}, {L"second", 86400, DT(2021, 1, 1)},
        {L"ms", 1001, DT(2021, 1, 1, 23, 59, 59, 500)}, {L"weekday", 2, DT(2021, 2, 27)}, {L"y", 1, DT(2021, 12, 31)},
    };
    std::string sEntree;
    // The script splits each line on spaces into name, count and date, which works because sDateP
    // puts no space in its text.
    for (const SCas& c : tab) sEntree += sEtroit(c.pszPartie) + " " + std::to_string(c.n) + " " + sDateP(c.dt) + "\n";
    // Each rule is a lambda so that only the chosen one runs. Computing them all would fail on
    // valid rows: a count of 86400 is meant as seconds, but as years it goes past Python's last
    // year. The final [:-3] cuts microseconds to the three digits that sDateP prints.
    const char* pszPython =
        "import sys, datetime, calendar\n"
        "f = '%Y%m%dT%H:%M:%S.%f'\n"
        "def mois(x, k):\n"
        "    t = x.year * 12 + x.month - 1 + k\n"
        "    y, m = t // 12, t % 12 + 1\n"
        "    return x.replace(year=y, month=m, day=min(x.day, calendar.monthrange(y, m)[1]))\n"
        "D = datetime.timedelta\n"
        "for l in sys.stdin:\n"
        "    p, n, s = l.split(); n = int(n)\n"
        "    x = datetime.datetime.strptime(s + '000', f)\n"
        "    r = {'month': lambda: mois(x, n), 'quarter': lambda: mois(x, 3 * n), 'q': lambda: mois(x, 3 * n),\n"
        "         'yy': lambda: mois(x, 12 * n), 'week': lambda: x + D(weeks=n), 'dd': lambda: x + D(days=n),\n"
        "         'hour': lambda: x + D(hours=n), 'n': lambda: x + D(minutes=n), 'second': lambda: x + D(seconds=n),\n"
        "         'ms': lambda: x + D(milliseconds=n), 'weekday': lambda: x + D(days=n), 'y': lambda: x + D(days=n)}[p]()\n"
        "    print(r.strftime(f)[:-3])\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(pszPython, sEntree, sSortie));
    std::istringstream is(sSortie);
    for (const SCas& c : tab) {
        std::string s;
        is >> s;
        EXPECT_EQ(sValeur(R(F(DATEADD, c.pszPartie, N(c.n), D(c.dt)))), s) << sEtroit(c.pszPartie) << " " << c.n;
    }
}

TEST_F(FonctionDatePart, LimitsNullsAndTimes) {
    // Seconds over a century pass 2^31: DATEDIFF refuses, DATEDIFF_BIG counts.
    try {
        // The handler checks the error code as well, where the comparison with python3 above
        // checks only the type of the exception.
        R(F(DATEDIFF, L"second", D(DT(1920, 1, 1)), D(DT(2021, 1, 1))));
        ADD_FAILURE();
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_DATEDIFF);
    }
    const CAny clBig = R(F(DATEDIFF_BIG, L"second", D(DT(1920, 1, 1)), D(DT(2021, 1, 1))));
    EXPECT_EQ(clBig.nGetTypeCode(), ANYTYPE_KLI8);
    // The span is 101 years with 26 leap days, so 36891 days of 86400 seconds, about one and a
    // half times the 4-byte limit.
    EXPECT_EQ(sValeur(clBig), "3187382400");
    // The result is the second date minus the first, so going back one day is -1.
    EXPECT_EQ(sValeur(R(F(DATEDIFF, L"day", D(DT(2021, 1, 2)), D(DT(2021, 1, 1))))), "-1");
    // NULL anywhere gives NULL.
    CFeuille* pclNul = new CFeuille(Null(), NQTYPE_DATEHEURE, &m_requete);
    EXPECT_TRUE(R(F(DATEPART, L"year", pclNul)).bIsNull());
    EXPECT_TRUE(R(F(DATEADD, L"day", new CFeuille(Null(), NQTYPE_I4, &m_requete), D(DT(2021, 1, 1)))).bIsNull());
    // The three NULLs stand in different places: the single operand of DATEPART, the count of
    // DATEADD and the second date of DATEDIFF.
    EXPECT_TRUE(R(F(DATEDIFF, L"day", D(DT(2021, 1, 1)), new CFeuille(Null(), NQTYPE_DATEHEURE, &m_requete))).bIsNull());
    // A shift past the last day leaves the value as it was.
    EXPECT_EQ(sValeur(R(F(DATEADD, L"year", N(1), D(DT(9999, 6, 1))))), "99990601T00:00:00.000");
    // Adding hours can also carry the date past 31 December 9999, so the limit is tested for a
    // part below the day too. The result is neither NULL nor an error.
    EXPECT_EQ(sValeur(R(F(DATEADD, L"hour", N(24), D(DT(9999, 12, 31, 1))))), "99991231T01:00:00.000");
    // A date text has no time: a day later is at midnight, whatever the
    // memory the value was read into held.
    for (int i = 0; i < 3; ++i) {
        CFeuille* pclTexte = new CFeuille(Texte(L"20200101", ANYTYPE_KLDSTRA), NQTYPE_TEXTE, &m_requete);
        EXPECT_EQ(sValeur(R(F(DATEADD, L"day", N(1), pclTexte))), "20200102T00:00:00.000");
    }
    // A time wraps around midnight and stays a time.
    CFeuille* pclHeure = new CFeuille(Texte(L"230000000", ANYTYPE_KLDSTRA), NQTYPE_HEURE, &m_requete);
    // The node is kept in a variable because its result type is read after the evaluation. 23 + 2
    // is 25 hours, which becomes 01; the nine digits are hours, minutes, seconds and milliseconds,
    // and no day is carried anywhere.
    CFonctionDatePart* pclAjout = F(DATEADD, L"hour", N(2), pclHeure);
    const CAny clHeure = R(pclAjout);
    EXPECT_EQ(pclAjout->eGetTypeNQ(), NQTYPE_HEURE);
    EXPECT_EQ(clHeure.nGetTypeCode(), ANYTYPE_KLTIMEW);
    EXPECT_EQ(sTexte(clHeure), L"010000000");
}

TEST_F(FonctionDatePart, NamesCheckAndText) {
    struct SNom {
        const wchar_t* psz;
        int eOp;
        int e;
    };
    // Case is ignored, and -1 stands for a refused name, which includes a null pointer. iso_week
    // exists for DATEPART and is refused for DATEADD and DATEDIFF. Spellings of one part can have
    // values of their own, "w" 21 and "Dw" 22, so a node can remember which one was written.
    const SNom tab[] = {
        {L"YEAR", DATEADD, 0},       {L"w", DATEPART, 21},   {L"Dw", DATEDIFF, 22},      {L"iso_week", DATEPART, 18},
        {L"iso_week", DATEADD, -1},  {L"isowk", DATEDIFF, -1}, {L"MS", DATEDIFF_BIG, 32}, {L"semaine", DATEPART, -1},
        {nullptr, DATEPART, -1},     {L"n", DATEADD, 26},     {L"y", DATEPART, 10},
    };
    for (const SNom& c : tab)
        EXPECT_EQ(CFonctionDatePart::s_eParseDatePart(c.psz, c.eOp), c.e) << (c.psz ? sEtroit(c.psz) : "null");
    // Parts a value does not have.
    EXPECT_EQ(nVerifie(F(DATEPART, L"hour", Col(L"d", NQTYPE_DATE))), 99);
    EXPECT_EQ(nVerifie(F(DATEADD, L"mi", N(1), Col(L"d", NQTYPE_DATE))), 99);
    EXPECT_EQ(nVerifie(F(DATEPART, L"day", Col(L"d", NQTYPE_DATE))), 0);
    // Minutes are allowed with 4, milliseconds are refused with 6, and a day is refused even with
    // 9: a time has no day, however precise it is.
    EXPECT_FALSE(CFonctionDatePart::__bIsBadPartOfTime(CFonctionDatePart::DP_MINUTE, 4));
    EXPECT_TRUE(CFonctionDatePart::__bIsBadPartOfTime(CFonctionDatePart::DP_MS, 6));
    EXPECT_TRUE(CFonctionDatePart::__bIsBadPartOfTime(CFonctionDatePart::DP_DAY, 9));
    // Here the part is fine and the operand is not, so the code differs from the 99 of a part that
    // the value lacks.
    EXPECT_EQ(nVerifie(F(DATEPART, L"day", N(3))), 97);
    // Text.
    CXYString<wchar_t> s;
    // The part is given by its enum value so that the spelling in the SQL text depends on the node
    // alone and not on the name parser.
    F(DATEPART, CFonctionDatePart::DP_WEEKDAY, Col(L"d", NQTYPE_DATEHEURE))->vbGetSQL(&s, nullptr, CGetSqlFlags{});
    EXPECT_STREQ(s.pszGet(), L"DATEPART(weekday, d )");
    CXYString<wchar_t> s2;
    F(DATEDIFF, CFonctionDatePart::DP_DD, Col(L"a", NQTYPE_DATEHEURE), Col(L"b", NQTYPE_DATEHEURE))
        ->vbGetSQL(&s2, nullptr, CGetSqlFlags{});
    // The text gives back dd and not day, so the short spelling survives, and the two dates keep
    // their order, on which the sign of the result depends.
    EXPECT_STREQ(s2.pszGet(), L"DATEDIFF(dd, a , b )");
    // The part goes with duplicates.
    CFonctionDatePart* pclCopie =
        Garde(static_cast<CFonctionDatePart*>(F(DATEPART, L"qq", Lit(ValeurDate(DT(2021, 8, 1))))->Duplique(0, 0)));
    // The copy keeps the exact spelling DP_QQ, not just an equivalent quarter part. August then
    // gives quarter 3, as (8 - 1) / 3 + 1 in whole numbers.
    EXPECT_EQ(pclCopie->eGetPartie(), CFonctionDatePart::DP_QQ);
    EXPECT_EQ(sValeur(R(pclCopie)), "3");
}

// The parts and boundaries where PostgreSQL 15 has the same rule: extract
// (ISO weeks, Sunday = 1 weekdays) and date_trunc boundaries for DATEDIFF.
// Runs against the cluster of the sql.fonctions.pg test (KV_PG_PORT).
class DatePG : public FonctionDatePart {
protected:
    // psql's rows of a query, tab-separated columns.
    static bool bPG(const std::string& sRequete, std::vector<std::string>& tabLignes) {
        // Callers must have tested KV_PG_PORT first, since the port is made into a std::string
        // below and a null pointer is not allowed there.
        const char* pszPort = std::getenv("KV_PG_PORT");
        const std::string sFichier = "/tmp/kv_datepg_" + std::to_string(getpid()) + ".sql";
        FILE* f = std::fopen(sFichier.c_str(), "wb");
        if (!f) return false;
        std::fputs((sRequete + ";\n").c_str(), f);
        // The file has to be closed, and so flushed, before psql reads it.
        std::fclose(f);
        std::string sSortie;
        // These options make psql print bare rows, one per line, with '|' between the columns. The
        // test joins its own values with the same sign, so whole rows can be compared.
        const bool b = bPeerCommande(
            "psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -At -F '|' -f " + sFichier, sSortie);
        // The file is removed whether or not the command succeeded.
        std::remove(sFichier.c_str());
        std::istringstream is(sSortie);
        // Lines are added to what the vector already holds, so each query needs an empty one for
        // its row count to be right.
        for (std::string s; std::getline(is, s);) tabLignes.push_back(s);
        return b;
    }
    static std::string sTimestamp(const CDateTime& dt) {
        char sz[40];
        const uint32_t t = dt.m_dwHeure;
        // PostgreSQL gets a typed literal with dashes and three decimals, so no millisecond is
        // lost on the way to the server.
        std::snprintf(sz, sizeof sz, "timestamp '%04u-%02u-%02u %02u:%02u:%02u.%03u'", dt.nGetAnnee(), dt.nGetMois(),
                      dt.nGetJour(), t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000);
        return sz;
    }
};

TEST_F(DatePG, ExtractAndTruncBoundaries) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    // GTEST_SKIP returns from the function it stands in, so it belongs in the test body, ahead of
    // any call to bPG.
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctions.pg test)";
    // Several dates lie where ISO weeks and calendar years disagree: 1 and 3 January 2021 and 3
    // January 2016 are all in week 53 of the year before, while Monday 4 January 2010 opens week
    // 1.
    const CDateTime tab[] = {
        DT(2021, 1, 1, 0, 0, 0, 1), DT(2021, 1, 3, 23, 59, 59, 999), DT(2020, 12, 31, 12, 30, 45, 500),
        DT(2024, 2, 29, 6, 7, 8, 9), DT(2027, 1, 1),                  DT(2016, 1, 3, 1),
        DT(1999, 12, 31, 23),        DT(2000, 3, 1, 0, 0, 59, 999),   DT(2010, 1, 4),
    };
    std::string sValeurs;
    for (size_t i = 0; i < std::size(tab); ++i)
        sValeurs += std::string(i ? ", " : "") + "(" + std::to_string(i) + ", " + sTimestamp(tab[i]) + ")";
    std::vector<std::string> tabExtract;
    // The floor calls matter because a cast to int rounds: 59.999 seconds would become 60.
    // PostgreSQL's milliseconds field includes the seconds, 59999 in that case, so % 1000 leaves
    // 999. isodow % 7 + 1 turns Sunday from 7 into 1.
    ASSERT_TRUE(bPG("SELECT extract(year from t)::int, extract(quarter from t)::int, extract(month from t)::int, "
                    "extract(doy from t)::int, extract(day from t)::int, extract(week from t)::int, "
                    "extract(isodow from t)::int % 7 + 1, extract(hour from t)::int, extract(minute from t)::int, "
                    "floor(extract(second from t))::int, floor(extract(milliseconds from t))::int % 1000 "
                    "FROM (VALUES " + sValeurs + ") v(n, t) ORDER BY n",
                    tabExtract));
    // The loop below indexes tabExtract by date, so a short answer has to stop the test here.
    ASSERT_EQ(tabExtract.size(), std::size(tab));
    // The names follow the columns of the SELECT one for one. The Sunday-based week is missing
    // because extract(week) gives the ISO week, which is compared with isowk.
    const wchar_t* const tabParties[] = {L"yy", L"q", L"m", L"dy", L"d", L"isowk", L"dw", L"hh", L"n", L"s", L"ms"};
    for (size_t i = 0; i < std::size(tab); ++i) {
        std::string s;
        for (const wchar_t* psz : tabParties) s += (s.empty() ? "" : "|") + sValeur(R(F(DATEPART, psz, D(tab[i]))));
        EXPECT_EQ(s, tabExtract[i]) << sDateP(tab[i]);
    }
    // DATEDIFF counts the boundaries date_trunc marks.
    std::string sPaires;
    // Each date is paired with the next, so there is one pair fewer than dates, and the index
    // again fixes the order of the rows.
    for (size_t i = 0; i + 1 < std::size(tab); ++i)
        sPaires += std::string(i ? ", " : "") + "(" + std::to_string(i) + ", " + sTimestamp(tab[i]) + ", " +
                   sTimestamp(tab[i + 1]) + ")";
    std::vector<std::string> tabDiff;
    // Both ends are truncated before the subtraction, which makes the divisions by 3600 and 60
    // exact. From 1 January 2021 00:00:00.001 to 3 January 23:59:59.999 the hours go from 0 to 71,
    // so the answer is 71 although almost 72 hours have passed.
    ASSERT_TRUE(bPG("SELECT extract(year from b)::int - extract(year from a)::int, "
                    "(extract(year from b)::int - extract(year from a)::int) * 12 + extract(month from b)::int - "
                    "extract(month from a)::int, date_trunc('day', b)::date - date_trunc('day', a)::date, "
                    "extract(epoch from date_trunc('hour', b) - date_trunc('hour', a))::bigint / 3600, "
                    "extract(epoch from date_trunc('minute', b) - date_trunc('minute', a))::bigint / 60, "
                    "extract(epoch from date_trunc('second', b) - date_trunc('second', a))::bigint "
                    "FROM (VALUES " + sPaires + ") v(n, a, b) ORDER BY n",
                    tabDiff));
    ASSERT_EQ(tabDiff.size(), std::size(tab) - 1);
    // These are the six units of the query, in its column order; weeks, quarters and milliseconds
    // are compared with python3 instead.
    const wchar_t* const tabDiffParties[] = {L"year", L"month", L"day", L"hour", L"minute", L"second"};
    for (size_t i = 0; i + 1 < std::size(tab); ++i) {
        std::string s;
        for (const wchar_t* psz : tabDiffParties)
            s += (s.empty() ? "" : "|") + sValeur(R(F(DATEDIFF_BIG, psz, D(tab[i]), D(tab[i + 1]))));
        // A failure prints both dates of the pair, since the row of numbers alone does not tell
        // which pair it belongs to.
        EXPECT_EQ(s, tabDiff[i]) << sDateP(tab[i]) << " " << sDateP(tab[i + 1]);
    }
}
