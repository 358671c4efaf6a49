// The date functions: TO_DATE's parser over a table of formats and texts,
// month arithmetic and part readers against python3's datetime and
// calendar over month ends and leap years, the edges of each function
// (NULLs, empty dates, unknown names, invalid parts), ISDATE over a table of
// values, the check's refusals and the SQL text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <sstream>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/platform/WinApi.h"
#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/fonctions/tests/FixtureDates.h"

namespace {

// These are operator codes that F casts to eOPEXPRESSION. The compiler checks nothing here, so
// each number has to stay equal to the enum's value; otherwise the tests would build a different
// function without a build error.
constexpr int SYSDATE = 97, ADD_MONTHS = 98, LAST_DAY = 99, MONTHS_BETWEEN = 100, NEXT_DAY = 101, NEW_TIME = 102,
              TO_DATE = 104, DAY = 159, DAYOFWEEK = 160, DAYOFMONTH = 161, DAYOFYEAR = 162,
              CURRENT_TIMESTAMP_N = 164, GETDATE = 165, ISDATE = 192, EOMONTH = 193, DATETIMEFROMPARTS = 197,
              DATEFROMPARTS = 198, MONTH = 200, YEAR = 201;

// "YYYYMMDD" or "YYYYMMDD hh:mm:ss.mmm" when the time is not 0.
std::string sDate(const CDateTime& dt) {
    // The time is a count of milliseconds since midnight: 10:30 is 37800000, so / 3600000 gives 10
    // and / 60000 % 60 gives 30. A date-time at midnight prints exactly like a plain date, so an
    // expected "20210430" also states that the time is 0.
    char sz[40];
    const uint32_t t = dt.m_dwHeure;
    if (t)
        std::snprintf(sz, sizeof sz, "%04u%02u%02u %02u:%02u:%02u.%03u", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(),
                      t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000);
    else
        std::snprintf(sz, sizeof sz, "%04u%02u%02u", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour());
    return sz;
}

// The local year is what ParseTable needs to work out its expected values, because a format with a
// short year or with no year is completed from today's date.
int nAnneeCourante() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return st.wYear;
}

}  // namespace

// The helpers build small expression trees: D, T and Nul make the leaves, F puts a date function
// over them, and sDateAny or sNombre turns the evaluated result into text. Comparing text lets a
// NULL, an empty date and a real date share one kind of assertion.
class FonctionDate : public CFixtureDates {
protected:
    using CFixtureDates::D;
    // The using declaration above is needed because a D declared in this class hides the base
    // class's overloads. Without it the one-argument call in this body would find no match.
    CFeuille* D(int y, int m, int d) { return D(DT(y, m, d)); }
    CFeuille* T(const wchar_t* psz) { return new CFeuille(Texte(psz), NQTYPE_TEXTE_UNICODE, &m_requete); }
    // The leaf holds a NULL value under a declared type, date-time by default. Tests pass
    // NQTYPE_I4 for a missing count and NQTYPE_TEXTE_UNICODE for a missing day name or text.
    CFeuille* Nul(eNQTYPES e = NQTYPE_DATEHEURE) { return new CFeuille(Null(), e, &m_requete); }
    // Operands left out stay null pointers, so one helper serves functions with zero to three
    // operands. DATETIMEFROMPARTS has seven and is built from CFonctionDate7 in the Edges test
    // instead.
    CFonctionDate* F(int eOp, COpExpression* a = nullptr, COpExpression* b = nullptr, COpExpression* c = nullptr) {
        return Garde(new CFonctionDate(static_cast<eOPEXPRESSION>(eOp), a, b, c, &m_requete));
    }
    // A date result as text ("NULL" for NULL).
    static std::string sDateAny(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        // The cast changes the value in place, so it works on a copy. It has to come before
        // nFillBuffer, which writes into a CDateTime and therefore needs a value of date-time
        // type; a return code below 100 counts as success.
        CAny c = cl;
        if (c.nGetTypeCode() != ANYTYPE_KLDATETIME) {
            EXPECT_LT(c.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0), 100);
        }
        CDateTime dt;
        dt.InitDate();
        c.nFillBuffer(&dt);
        return sDate(dt);
    }
    static std::string sNombre(const CAny& cl) {
        // The word NULL keeps a missing number apart from 0 and from an empty text in the
        // comparisons.
        if (cl.bIsNull()) return "NULL";
        return sEtroit(sTexte(cl));
    }
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags{}));
        // A string object may hand back a null pointer, and building a std::wstring from null is
        // undefined, so null becomes an empty text.
        return s.pszGet() ? s.pszGet() : L"";
    }
};

TEST_F(FonctionDate, ParseTable) {
    const int a = nAnneeCourante();
    // Short years are completed from the current century or decade. With 2024 as the current year,
    // "19" under YY gives 2024 - 24 + 19 = 2019, and "5" under Y gives 2024 - 4 + 5 = 2025.
    const std::string sAnnee19 = std::to_string(a - a % 100 + 19), sAnnee5 = std::to_string(a - a % 10 + 5);
    SYSTEMTIME st{};
    GetLocalTime(&st);
    char szMois[16];
    // Parts of the date that the format does not mention come from the first day of the current
    // month. In March 2024 this is "20240301", and szMois + 4 is the "0301" to append after a year
    // obtained another way.
    std::snprintf(szMois, sizeof szMois, "%04d%02d01", a, st.wMonth);
    struct SCas {
        const wchar_t* pszFormat;
        const wchar_t* pszTexte;
        std::string sAttendu;  // "" when the parse fails
    };
    // The rows fix these rules: a day from 1 to 31 that is too large for its month is brought back
    // to the month's end, while day 32 or month 13 fails. DD, MM and YYYY need their full width,
    // yet HH accepts one digit. A separator matches any character, and text after the last element
    // is ignored. A month name parses at the end of the text, in English or French, and fails when
    // a year follows it. Digits after the decimal point are a fraction: ".5" is 500 ms and ".05"
    // is 50 ms.
    const SCas tab[] = {
        {L"", L"n'importe quoi", szMois},
        {L"DD/MM/YYYY", L"31/04/2021", "20210430"},
        {L"DD/MM/YYYY", L"30/02/2024", "20240229"},
        {L"DD/MM/YYYY", L"30/02/2023", "20230228"},
        {L"DD/MM/YYYY", L"1/04/2021", ""},
        {L"YYYY-MM-DD", L"2021x05y07", "20210507"},
        {L"YYYY-MM-DD", L"2021-5-07", ""},
        {L"YYYY-MM-DD", L"2021-13-07", ""},
        {L"YYYY-MM-DD", L"2021-05-32", ""},
        {L"YYYY-MM-DD", L"2021-05-07 et la suite", "20210507"},
        {L"yyyy-mm-dd hh24:mi:ss", L"2021-05-07 10:20:30", "20210507 10:20:30.000"},
        {L"yyyy-mm-dd hh24:mi:ss", L"2021-05-07", ""},
        {L"yyyy-mm-dd hh24:mi:ss", L"2021-05-07 24:00:00", ""},
        {L"YYYY MONTH", L"2021 august", "20210801"},
        {L"YYYY MON", L"2021 Fevrier", "20210201"},
        {L"DD MON YYYY", L"07 dec 2021", ""},
        {L"MONTH YYYY", L"august 2021", ""},
        {L"HH12:MI AM", L"12:30 PM", std::to_string(a) + std::string(szMois + 4) + " 12:30:00.000"},
        {L"HH12:MI AM", L"01:15 PM", std::to_string(a) + std::string(szMois + 4) + " 13:15:00.000"},
        {L"HH12:MI AM", L"12:30 AM", std::to_string(a) + std::string(szMois + 4) + " 12:30:00.000"},
        {L"HH12:MI AM", L"13:30 PM", ""},
        {L"HH:MI", L"7:05", std::to_string(a) + std::string(szMois + 4) + " 07:05:00.000"},
        {L"YYYYMMDD HH24:MI:SS.MS", L"20210507 10:20:30.5", "20210507 10:20:30.500"},
        {L"YYYYMMDD HH24:MI:SS.MS", L"20210507 10:20:30.05", "20210507 10:20:30.050"},
        {L"YYYYMMDD HH24:MI:SS.MS", L"20210507 10:20:30.123", "20210507 10:20:30.123"},
        {L"YY", L"19", sAnnee19 + std::string(szMois + 4)},
        {L"Y", L"5", sAnnee5 + std::string(szMois + 4)},
        {L"YYYY", L"202", ""},
        {L"DD.MM.YYYY", L"29.02.2021", "20210228"},
    };
    for (const SCas& c : tab) {
        // The start value is a date that no row expects. A refused text must leave it as it was,
        // which the "19990909" check below proves.
        CDateTime dt = DT(1999, 9, 9);
        bool bDate = false, bHeure = false;
        const bool b = CFonctionDate::bParseDate(c.pszFormat, c.pszTexte, dt, &bDate, &bHeure);
        const std::string sCas = sEtroit(c.pszFormat) + " / " + sEtroit(c.pszTexte);
        // An empty expectation can safely mean refusal, since sDate prints at least eight digits
        // for any date.
        if (c.sAttendu.empty()) {
            EXPECT_FALSE(b) << sCas;
            EXPECT_EQ(sDate(dt), "19990909") << sCas;
        } else {
            EXPECT_TRUE(b) << sCas;
            EXPECT_EQ(sDate(dt), c.sAttendu) << sCas;
        }
    }
    // The presence flags follow the elements read.
    CDateTime dt;
    bool bDate = false, bHeure = false;
    ASSERT_TRUE(CFonctionDate::bParseDate(L"HH24:MI", L"10:20", dt, &bDate, &bHeure));
    EXPECT_FALSE(bDate);
    EXPECT_TRUE(bHeure);
    // The HH24:MI call left bHeure true. Clearing both flags makes the checks below describe the
    // YYYY call alone.
    bDate = bHeure = false;
    ASSERT_TRUE(CFonctionDate::bParseDate(L"YYYY", L"2021", dt, &bDate, &bHeure));
    EXPECT_TRUE(bDate);
    EXPECT_FALSE(bHeure);
}

// Month ends, leap years and the part readers over a set of dates, against
// python3's calendar.
TEST_F(FonctionDate, AgainstPython) {
    // Each date is tested by itself and also with its successor by MONTHS_BETWEEN, so the order of
    // the rows matters. The first pair, 31 January and 28 February 2021, is two month ends and
    // gives exactly -1.
    const int tabDates[][3] = {
        {2021, 1, 31}, {2021, 2, 28}, {2020, 2, 29}, {2020, 1, 31}, {1900, 2, 28}, {2000, 2, 29}, {2021, 3, 15},
        {2021, 12, 31}, {2024, 1, 1}, {2021, 4, 30}, {1999, 12, 31}, {2016, 11, 30}, {2021, 5, 1}, {2100, 2, 28},
    };
    // The script repeats these counts as a literal tuple, so values and order must agree in both
    // places. -25 crosses more than one year: from 31 January 2021 it gives 31 December 2018.
    const int tabMois[] = {1, -1, 12, 13, -25};
    std::string sEntree;
    for (const auto& d : tabDates) sEntree += std::to_string(d[0]) + " " + std::to_string(d[1]) + " " + std::to_string(d[2]) + "\n";
    // For each date the script prints thirteen values, then one MONTHS_BETWEEN value per pair of
    // neighbours. Its add() holds the month-end rule: the last day of a month goes to the last day
    // of the target month, so 28 February 2021 plus 1 is 31 March, while other days are kept or
    // cut to the month's length. For NEXT_DAY, "or 7" moves a Monday a full week on instead of
    // leaving it where it is.
    const char* pszPython =
        "import sys, calendar, datetime\n"
        "fin = lambda y, m: calendar.monthrange(y, m)[1]\n"
        "def add(y, m, d, k):\n"
        "    t = y * 12 + m - 1 + k\n"
        "    y2, m2 = t // 12, t % 12 + 1\n"
        "    return '%04d%02d%02d' % (y2, m2, fin(y2, m2) if d == fin(y, m) else min(d, fin(y2, m2)))\n"
        "ds = [tuple(map(int, l.split())) for l in sys.stdin]\n"
        "for y, m, d in ds:\n"
        "    x = datetime.date(y, m, d)\n"
        "    out = ['%04d%02d%02d' % (y, m, fin(y, m))]\n"
        "    out += [add(y, m, d, k) for k in (1, -1, 12, 13, -25)]\n"
        "    out += [d, x.isoweekday() % 7 + 1, x.timetuple().tm_yday, m, y]\n"
        "    t = y * 12 + m\n"
        "    out.append('%04d%02d%02d' % (t // 12, t % 12 + 1, fin(t // 12, t % 12 + 1)))\n"
        "    n = (1 - x.isoweekday()) % 7 or 7\n"
        "    out.append((x + datetime.timedelta(days=n)).strftime('%Y%m%d'))\n"
        "    print(*out)\n"
        "for (y1, m1, d1), (y2, m2, d2) in zip(ds, ds[1:]):\n"
        "    v = (y1 - y2) * 12 + (m1 - m2)\n"
        "    if d1 != d2 and not (d1 == fin(y1, m1) and d2 == fin(y2, m2)): v += (d1 - d2) / 31.0\n"
        "    print(repr(float(v)))\n";
    std::string sSortie;
    // An ASSERT stops the test here, because the comparisons that follow take their expected
    // values from this output.
    ASSERT_TRUE(bPeerPythonEntree(pszPython, sEntree, sSortie));
    // Values are read one by one, separated by white space, so the reads below must follow the
    // script's print order exactly. One read too many or too few would shift every later
    // comparison.
    std::istringstream is(sSortie);
    for (const auto& d : tabDates) {
        const std::string sCas = std::to_string(d[0]) + "-" + std::to_string(d[1]) + "-" + std::to_string(d[2]);
        std::string s;
        is >> s;
        EXPECT_EQ(sDateAny(R(F(LAST_DAY, D(d[0], d[1], d[2])))), s) << "LAST_DAY " << sCas;
        for (int k : tabMois) {
            is >> s;
            EXPECT_EQ(sDateAny(R(F(ADD_MONTHS, D(d[0], d[1], d[2]), N(k)))), s) << "ADD_MONTHS " << k << " " << sCas;
        }
        // The order is that of the script's list: day, weekday, day of the year, month, year.
        // Weekdays count from Sunday = 1, hence isoweekday() % 7 + 1, which turns Python's Sunday,
        // 7, into 1.
        const int tabParts[] = {DAY, DAYOFWEEK, DAYOFYEAR, MONTH, YEAR};
        for (int e : tabParts) {
            is >> s;
            EXPECT_EQ(sNombre(R(F(e, D(d[0], d[1], d[2])))), s) << e << " " << sCas;
        }
        is >> s;
        // A count of 1 asks for the end of the following month. The script's y * 12 + m is already
        // that month counted from 0, so December 2021 gives January 2022 without a special case.
        EXPECT_EQ(sDateAny(R(F(EOMONTH, D(d[0], d[1], d[2]), N(1)))), s) << "EOMONTH " << sCas;
        is >> s;
        EXPECT_EQ(sDateAny(R(F(NEXT_DAY, D(d[0], d[1], d[2]), T(L"Monday")))), s) << "NEXT_DAY " << sCas;
    }
    // The pairs come after the rows of the single dates in the output, so this loop can start only
    // when the loop above has read every row.
    for (size_t i = 0; i + 1 < std::size(tabDates); ++i) {
        std::string s;
        is >> s;
        const auto& a = tabDates[i];
        const auto& b = tabDates[i + 1];
        CAny cl = R(F(MONTHS_BETWEEN, D(a[0], a[1], a[2]), D(b[0], b[1], b[2])));
        double x = 0;
        // The type is checked before the value is read as a double, and it must be the same for
        // whole and fractional results.
        ASSERT_EQ(cl.nGetTypeCode(), ANYTYPE_KLR8);
        cl.nGetREAL(&x);
        // Python's repr gives enough digits to restore the same double, so the comparison needs to
        // allow no more than a few units of rounding in the last place.
        EXPECT_DOUBLE_EQ(x, std::stod(s)) << "MONTHS_BETWEEN " << i;
    }
}

TEST_F(FonctionDate, Edges) {
    // LAST_DAY of the empty date and of NULL: the empty date, not NULL.
    CDateTime vide;
    // InitDate gives the empty date, printed as "00000000". The same value serves further down to
    // show that YEAR of an empty date is 0.
    vide.InitDate();
    EXPECT_EQ(sDateAny(R(F(LAST_DAY, D(vide)))), "00000000");
    EXPECT_EQ(sDateAny(R(F(LAST_DAY, Nul()))), "00000000");
    // The time of day is kept by the month arithmetic.
    EXPECT_EQ(sDateAny(R(F(ADD_MONTHS, D(DT(2021, 1, 31, 10, 30)), N(1)))), "20210228 10:30:00.000");
    // A NULL count or day: NULL, as any SQL function of a NULL, for a date
    // and a date-time; EOMONTH alone reads a NULL count as 0.
    {
        struct SCasNul {
            int eOp;
            COpExpression* pclDate;
            COpExpression* pclCompte;
            const char* pszAttendu;
        };
        // The row with a count of 0 returns its own date, which makes the NULL rows meaningful:
        // ADD_MONTHS does not simply read NULL as 0.
        const SCasNul tabNul[] = {
            {ADD_MONTHS, D(2021, 1, 15), Nul(NQTYPE_I4), "NULL"},
            {ADD_MONTHS, D(DT(2021, 1, 31, 10, 30)), Nul(NQTYPE_I4), "NULL"},
            {ADD_MONTHS, D(2021, 1, 15), N(0), "20210115"},
            {NEXT_DAY, D(2021, 5, 3), Nul(NQTYPE_TEXTE_UNICODE), "NULL"},
            {EOMONTH, D(2021, 1, 15), Nul(NQTYPE_I4), "20210131"},
        };
        for (const SCasNul& c : tabNul)
            EXPECT_EQ(sDateAny(R(F(c.eOp, c.pclDate, c.pclCompte))), c.pszAttendu) << c.eOp;
    }
    // NEXT_DAY: a Monday and Monday give the next Monday; 7 is Sunday; names
    // in French, English or three letters, any case; an unknown name throws.
    EXPECT_EQ(sDateAny(R(F(NEXT_DAY, D(2021, 5, 3), T(L"LUNDI")))), "20210510");
    // 3 May 2021 is a Monday, so the next Sunday is 9 May, six days later, and "sam" (samedi) is
    // Saturday 8 May.
    EXPECT_EQ(sDateAny(R(F(NEXT_DAY, D(2021, 5, 3), N(7)))), "20210509");
    EXPECT_EQ(sDateAny(R(F(NEXT_DAY, D(2021, 5, 3), T(L"sam")))), "20210508");
    try {
        // One letter too many must be refused, so a name is not accepted just because it begins
        // with a known day. ADD_FAILURE reports the case where nothing is thrown, and the handler
        // then checks the exact error code, which EXPECT_THROW would not do.
        R(F(NEXT_DAY, D(2021, 5, 3), T(L"mondays")));
        ADD_FAILURE();
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_NOM_JOUR);
    }
    // MONTHS_BETWEEN: two last days give a whole number.
    double x = 0;
    // March to February is 1 month. The days 31 and 28 would add 3 / 31 if they were not both
    // month ends, so the exact comparison with 1.0 proves that the fraction is dropped.
    R(F(MONTHS_BETWEEN, D(2021, 3, 31), D(2021, 2, 28))).nGetREAL(&x);
    EXPECT_EQ(x, 1.0);
    R(F(MONTHS_BETWEEN, D(2021, 3, 15), D(2021, 2, 1))).nGetREAL(&x);
    // One month comes from the month numbers and 14 / 31 from the days 15 and 1; the divisor is 31
    // whatever the month.
    EXPECT_DOUBLE_EQ(x, 1 + 14 / 31.0);
    // NEW_TIME: from EST to PST is three hours back; an unknown (lower-case)
    // zone has offset 0; an empty zone gives an empty text.
    EXPECT_EQ(sDateAny(R(F(NEW_TIME, D(DT(2021, 5, 7, 1, 0)), T(L"EST"), T(L"PST")))), "20210506 22:00:00.000");
    // The shift is the target offset minus the source offset. From 0 to IST, +5:30, 10:00 becomes
    // 15:30; from NFT, -3:30, to GMT, the minus signs cancel and 10:00 becomes 13:30.
    EXPECT_EQ(sDateAny(R(F(NEW_TIME, D(DT(2021, 5, 7, 10, 0)), T(L"est"), T(L"IST")))), "20210507 15:30:00.000");
    EXPECT_EQ(sDateAny(R(F(NEW_TIME, D(DT(2021, 5, 7, 10, 0)), T(L"NFT"), T(L"GMT")))), "20210507 13:30:00.000");
    const CAny clVide = R(F(NEW_TIME, D(2021, 5, 7), T(L""), T(L"GMT")));
    EXPECT_FALSE(clVide.bIsNull());
    EXPECT_EQ(clVide.nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(sTexte(clVide), L"");
    // Offsets are in minutes, which half-hour zones need: 10 h 30 is 630 and -2 h 30 is -150.
    EXPECT_EQ(CFonctionDate::s_nGetOffsetTimeZone(L"ACDT"), 630);
    EXPECT_EQ(CFonctionDate::s_nGetOffsetTimeZone(L"ZP6"), 360);
    EXPECT_EQ(CFonctionDate::s_nGetOffsetTimeZone(L"NDT"), -150);
    // The part readers: 30 February has no day; a day 0 keeps its month and
    // year; the empty date's year is 0; NULL stays NULL.
    CDateTime dt30;
    dt30.InitDate();
    // A date is packed with the day in the low byte, the month in the next one and the year from
    // bit 16. Writing the field directly is how the test gets 30 February, a date that the parser
    // would bring back to the month's end.
    dt30.m_dwDate = 30 | 2 << 8 | 2021 << 16;
    EXPECT_TRUE(R(F(DAY, D(dt30))).bIsNull());
    // The month 2 is there in the packed value, yet the result is NULL: an impossible day makes
    // the whole date unreadable, not just its day.
    EXPECT_TRUE(R(F(MONTH, D(dt30))).bIsNull());
    CDateTime dt0;
    dt0.InitDate();
    // Day 0 is treated differently from day 30 in February: the date counts as incomplete, and its
    // month and year can still be read.
    dt0.m_dwDate = 0 | 5 << 8 | 2021 << 16;
    EXPECT_EQ(sNombre(R(F(MONTH, D(dt0)))), "5");
    EXPECT_EQ(sNombre(R(F(YEAR, D(dt0)))), "2021");
    EXPECT_EQ(sNombre(R(F(YEAR, D(vide)))), "0");
    EXPECT_TRUE(R(F(DAYOFMONTH, Nul())).bIsNull());
    // EOMONTH: a NULL count is 0; a NULL date is NULL.
    EXPECT_EQ(sDateAny(R(F(EOMONTH, D(2020, 1, 15), N(1)))), "20200229");
    EXPECT_EQ(sDateAny(R(F(EOMONTH, D(2020, 1, 15), Nul(NQTYPE_I4)))), "20200131");
    EXPECT_TRUE(R(F(EOMONTH, Nul())).bIsNull());
    // DATEFROMPARTS and DATETIMEFROMPARTS.
    EXPECT_EQ(sDateAny(R(F(DATEFROMPARTS, N(2020), N(2), N(29)))), "20200229");
    // A missing part gives NULL and not the invalid-parts error tested next.
    EXPECT_TRUE(R(F(DATEFROMPARTS, Nul(NQTYPE_I4), N(2), N(29))).bIsNull());
    try {
        // Building a date from parts is strict: 29 February 2021 throws. TO_DATE is lenient with a
        // day past the month's end and turns 30/02/2021 into 28 February further down.
        R(F(DATEFROMPARTS, N(2021), N(2), N(29)));
        ADD_FAILURE();
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_DATE_PARTIES);
    }
    // The seven values run from year to millisecond and are all different, so two operands
    // exchanged by the constructor, the SQL text or the copy would show in the results.
    COpExpression* tab7[] = {Lit(Entier(2021)), Lit(Entier(5)), Lit(Entier(7)), Lit(Entier(23)), Lit(Entier(59)),
                             Lit(Entier(58)), Lit(Entier(999))};
    auto* pcl7 = Garde(new CFonctionDate7(static_cast<eOPEXPRESSION>(DATETIMEFROMPARTS), tab7, &m_requete));
    EXPECT_EQ(sDateAny(R(pcl7)), "20210507 23:59:58.999");
    EXPECT_EQ(sSQL(pcl7), L"DATETIMEFROMPARTS( 2021, 5, 7, 23, 59, 58, 999)");
    // Evaluating the duplicate shows that all seven operands were copied, since each one appears
    // in the expected text.
    EXPECT_EQ(sDateAny(R(Garde(pcl7->Duplique(0, 0)))), "20210507 23:59:58.999");
    // Hour 24 is the one part out of range here, so the error can come from nothing else.
    COpExpression* tab7Faux[] = {N(2021), N(5), N(7), N(24), N(0), N(0), N(0)};
    auto* pcl7Faux = Garde(new CFonctionDate7(static_cast<eOPEXPRESSION>(DATETIMEFROMPARTS), tab7Faux, &m_requete));
    try {
        R(pcl7Faux);
        ADD_FAILURE();
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_DATEHEURE_PARTIES);
    }
    // The NULL stands in the middle of valid parts, which shows that operands after the first are
    // tested for NULL too.
    COpExpression* tab7Nul[] = {N(2021), N(5), N(7), Nul(NQTYPE_I4), N(0), N(0), N(0)};
    EXPECT_TRUE(R(Garde(new CFonctionDate7(static_cast<eOPEXPRESSION>(DATETIMEFROMPARTS), tab7Nul, &m_requete))).bIsNull());
    // TO_DATE: a text that does not fit, or NULL, gives NULL.
    EXPECT_EQ(sDateAny(R(F(TO_DATE, T(L"30/02/2021"), T(L"DD/MM/YYYY")))), "20210228");
    EXPECT_TRUE(R(F(TO_DATE, T(L"2021"), T(L"DD/MM/YYYY"))).bIsNull());
    EXPECT_TRUE(R(F(TO_DATE, Nul(NQTYPE_TEXTE_UNICODE), T(L"YYYY"))).bIsNull());
    // The current date: CURRENT_TIMESTAMP(2) keeps hundredths, (4) is
    // refused at the check.
    for (int i = 0; i < 20; ++i) {
        // One reading of the clock could end in the right zeros by chance, one time in ten for
        // hundredths, so the test repeats it.
        CDateTime dt;
        dt.InitDate();
        R(F(CURRENT_TIMESTAMP_N, N(2))).nFillBuffer(&dt);
        // With two decimals the milliseconds must be a multiple of 10: 437 would be kept as 430.
        // With a precision of 0 they must be 0.
        EXPECT_EQ(dt.m_dwHeure % 10, 0u);
        R(F(CURRENT_TIMESTAMP_N, N(0))).nFillBuffer(&dt);
        EXPECT_EQ(dt.m_dwHeure % 1000, 0u);
    }
    EXPECT_EQ(nVerifie(F(CURRENT_TIMESTAMP_N, Lit(Entier(4)))), 85);
    // SYSDATE gives a different value from one moment to the next, so it is not deterministic.
    // Whether it counts as constant depends on the argument of vbConstant: yes for 1, no for 0.
    EXPECT_FALSE(F(SYSDATE)->vbOpDeterministic());
    EXPECT_TRUE(F(SYSDATE)->vbConstant(1));
    EXPECT_FALSE(F(SYSDATE)->vbConstant(0));
    // The check: MONTH of a number, DATEFROMPARTS of a text.
    EXPECT_EQ(nVerifie(F(MONTH, N(3))), 97);
    EXPECT_EQ(nVerifie(F(DATEFROMPARTS, N(2021), Lit(Texte(L"mai")), N(1))), 96);
}

TEST_F(FonctionDate, IsDate) {
    struct SCas {
        CAny cl;
        int n;
    };
    // A text passes as eight digits, or as fourteen with a time, and must name a real moment: 29
    // February 2021, hour 99 and year 0 fail. Seven digits or dashes fail as well. The integer
    // 20210507 gives 0 even though its digits form a date, while a true date value gives 1.
    const SCas tab[] = {
        {Texte(L"20200229"), 1},
        {Texte(L"20210229"), 0},
        {Texte(L"2021022"), 0},
        {Null(), 0},
        {Texte(L"20210507103000"), 1},
        {Texte(L"20210507993000"), 0},
        {Texte(L"00000101"), 0},
        {Texte(L"20210507", ANYTYPE_KLDSTRA), 1},
        {Texte(L"2021-05-07", ANYTYPE_KLDSTRA), 0},
        {ValeurDate(DT(2021, 5, 7)), 1},
        {Entier(20210507), 0},
    };
    int i = 0;
    for (const SCas& c : tab) {
        // Every leaf is declared without an SQL type, so the rows differ only by the value they
        // hold.
        CAny cl = R(F(ISDATE, new CFeuille(c.cl, NQTYPE_AUCUN, &m_requete)));
        // ISDATE answers 0 for NULL, unlike the part readers, which pass NULL on.
        EXPECT_FALSE(cl.bIsNull());
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
        EXPECT_EQ(sNombre(cl), std::to_string(c.n)) << "case " << i;
        ++i;
    }
}

TEST_F(FonctionDate, SQLTextTypesAndCopies) {
    // The texts are compared whole, spaces included: SYSDATE ends with a space and GETDATE with
    // its parentheses.
    EXPECT_EQ(sSQL(F(SYSDATE)), L"SYSDATE ");
    EXPECT_EQ(sSQL(F(GETDATE)), L"GETDATE()");
    EXPECT_EQ(sSQL(F(ADD_MONTHS, Col(L"d", NQTYPE_DATEHEURE), Lit(Entier(1)))), L"ADD_MONTHS( d , 1 )");
    EXPECT_EQ(sNormalise(F(SYSDATE)), L" SYSDATE");
    // A date column keeps ADD_MONTHS a date; a date-time column a date-time.
    CFonctionDate* pcl = F(ADD_MONTHS, Col(L"d", NQTYPE_DATE), N(1));
    EXPECT_EQ(nVerifie(pcl), 0);
    EXPECT_EQ(pcl->eGetTypeNQ(), NQTYPE_DATE);
    // The two columns have the same name and differ in their declared type alone, so the result
    // type must come from the operand.
    CFonctionDate* pcl2 = F(ADD_MONTHS, Col(L"d", NQTYPE_DATEHEURE), N(1));
    EXPECT_EQ(nVerifie(pcl2), 0);
    EXPECT_EQ(pcl2->eGetTypeNQ(), NQTYPE_DATEHEURE);
    // NEW_TIME's three operands take part in walks and copies.
    CFonctionDate* pclNT = F(NEW_TIME, Lit(ValeurDate(DT(2021, 5, 7, 1, 0))), Lit(Texte(L"EST")), Lit(Texte(L"PST")));
    // vpclGetOperande moves n forward itself, which is why the loop only counts. It ends on the
    // null pointer returned after the third operand.
    unsigned n = 0, nOperandes = 0;
    while (pclNT->vpclGetOperande(n)) ++nOperandes;
    EXPECT_EQ(nOperandes, 3u);
    // The copy needs its third operand to give this value: 01:00 is 06:00 in GMT, and PST then
    // takes it back to 22:00 the day before.
    EXPECT_EQ(sDateAny(R(Garde(pclNT->Duplique(0, 0)))), "20210506 22:00:00.000");
}

// DATEFROMPARTS against PostgreSQL 15's make_date and EOMONTH against its
// month arithmetic, on the cluster of the sql.fonctions.pg test
// (KV_PG_PORT).
class DateFromPartsPG : public FonctionDate {};

TEST_F(DateFromPartsPG, MakeDateAndMonthEnds) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    // An unset variable and an empty one both skip the test, so a run without a server is not
    // reported as a failure.
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctions.pg test)";
    // 30 November 9999 puts the end of the following month on 31 December 9999, and 1 January of
    // year 1 shows that years are padded to four digits on both sides.
    const int tab[][3] = {{2020, 2, 29}, {2021, 1, 31}, {1900, 2, 28}, {2000, 12, 31}, {9999, 11, 30}, {1, 1, 1},
                          {2023, 4, 30}, {2024, 1, 15}};
    std::string sValeurs;
    // SQL does not promise to return rows in the order of VALUES, so each row carries its index
    // for the ORDER BY.
    for (size_t i = 0; i < std::size(tab); ++i)
        sValeurs += std::string(i ? ", " : "") + "(" + std::to_string(i) + ", " + std::to_string(tab[i][0]) + ", " +
                    std::to_string(tab[i][1]) + ", " + std::to_string(tab[i][2]) + ")";
    // Two months after the first of the month, less one day, is the end of the following month: 31
    // January 2021 goes to 1 January, 1 March, then 28 February. That is EOMONTH with a count of
    // 1.
    const std::string sRequete =
        "SELECT to_char(make_date(y, m, d), 'YYYYMMDD') || '|' || to_char((date_trunc('month', make_date(y, m, d)) + "
        "interval '2 month' - interval '1 day')::date, 'YYYYMMDD') FROM (VALUES " + sValeurs +
        ") v(n, y, m, d) ORDER BY n;\n";
    // The process id keeps two runs at the same time from sharing a file, and a file spares the
    // query's quotes from the command line.
    const std::string sFichier = "/tmp/kv_makedate_" + std::to_string(getpid()) + ".sql";
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(sRequete.c_str(), f);
    // Closing the file flushes the buffered text, which has to be on disk before psql opens it.
    std::fclose(f);
    std::string sSortie;
    const bool b = bPeerCommande("psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -At -f " + sFichier,
                                 sSortie);
    // The file is removed before the ASSERT, because a failed ASSERT leaves the test at once and
    // the file would stay behind.
    std::remove(sFichier.c_str());
    ASSERT_TRUE(b) << sSortie;
    std::istringstream is(sSortie);
    for (const auto& t : tab) {
        std::string s;
        std::getline(is, s);
        // Both results are joined with the same '|' as in the query, so one comparison covers the
        // two functions.
        const std::string sNotre = sDateAny(R(F(DATEFROMPARTS, N(t[0]), N(t[1]), N(t[2])))) + "|" +
                                   sDateAny(R(F(EOMONTH, D(t[0], t[1], t[2]), N(1))));
        EXPECT_EQ(sNotre, s);
    }
}
