// Currency, decimal, date, time, date-time and duration values through the
// stand-in virtual machine's real routines (rules in host/vm/HostValeurs.h):
// conversions, comparisons and arithmetic, with python3's decimal and
// datetime as peers for the arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/dates/Money.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "base/values/AnyCalc.h"

namespace {

using namespace kvhost;

// The subclass adds nothing to AnyVMTest. It gives the tests below a suite name of their own,
// while their set-up comes from the base class.
class AnyMonetaireDates : public AnyVMTest {};

// A value of type nType made from a text by the virtual machine.
CAny AnyDepuis(const wchar_t* psz, uint8_t nType) {
    // The cast works in place on the text value. A failure is reported without stopping the test
    // and the value is still returned, so a caller may go on with something that is not of type
    // nType; later failures in the same case can then be mere consequences of this one.
    CAny a = AnyW(psz);
    EXPECT_EQ(a.__nCastTo(nType, nullptr, 1), 0) << "from text to type " << int(nType);
    return a;
}
CAny AnyCY(const wchar_t* psz) { return AnyDepuis(psz, ANYTYPE_KLCY); }
CAny AnyDec(const wchar_t* psz) { return AnyDepuis(psz, ANYTYPE_KLDECIMAL); }
CAny AnyDate(const wchar_t* psz) { return AnyDepuis(psz, ANYTYPE_KLDATEW); }
CAny AnyDT(const wchar_t* psz) { return AnyDepuis(psz, ANYTYPE_KLDATETIME); }
// n is a count of milliseconds, stored as it is without a cast from text. That lets the tables
// reach the ends of the 64-bit range, such as INT64_MAX and INT64_MIN, without having to write
// them in the duration's text form.
CAny AnyDuree(int64_t n) { return AnyDe<int64_t>(ANYTYPE_KLDUREE, n); }

// The value's text as the virtual machine writes it.
std::wstring sEnTexte(const CAny& a) {
    // The cast changes the object it is called on, so it is done on a copy and the caller's value
    // keeps its type for later checks.
    CAny t = a;
    const int nStatus = t.__nCastTo(ANYTYPE_KLDSTRW, nullptr, 1);
    // Any status but 0 becomes a text in angle brackets, for example <105>, which no converted
    // value here looks like. The python script prints its failures in the same form, so that
    // results and failures can be compared as plain strings.
    return nStatus ? L"<" + std::to_wstring(nStatus) + L">" : sTexte(t);
}

// Each wide character is cut to one byte, which is right for ASCII only. The callers pass digits,
// signs, dots and bracketed statuses, so nothing is lost; a text with accents would need a real
// conversion.
std::string sEtroit(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// ---- Conversions ----

struct STCasConversionVM {
    const char* pszNom;
    // A function rather than a ready value: the source is built inside the running test, where the
    // virtual machine can be called and the EXPECT in AnyDepuis is reported under the right case.
    // The lambdas must capture nothing, or they would not convert to this pointer type.
    CAny (*pfnSource)();
    uint8_t nCible;
    // Statuses below 100 come with a converted value: 0, or a remark such as
    // KVHOST_REMARQUE_FRACTION when a fraction was cut off. From 100 up the cast has failed, and
    // pszTexte is then null because it is not looked at.
    int nStatus;
    const wchar_t* pszTexte;  // the result's text on success
};

// The source type decides how surplus decimals are treated. A text going to currency is cut,
// 1.2345679 giving 1.234567, whereas a real or a decimal is rounded half away from zero,
// -1.2345675 giving -1.234568. Going to an integer truncates toward zero: -2.5 gives -2 with a
// remark. A duration's text is days, then two digits each for hours, minutes and seconds, then
// three for milliseconds, so 86400001 ms reads 1000000001.
const STCasConversionVM gaConversions[] = {
    // Currency: texts as the currency reads them, numbers, rounding away.
    {"text to currency", [] { return AnyW(L" -12.345678 "); }, ANYTYPE_KLCY, 0, L"-12.345678"},
    {"currency drops the seventh decimal", [] { return AnyW(L"1.2345679"); }, ANYTYPE_KLCY, 0, L"1.234567"},
    {"an exponent is no currency text", [] { return AnyW(L"1e3"); }, ANYTYPE_KLCY, KVHOST_NON_CONVERTIBLE, nullptr},
    {"word to currency", [] { return AnyW(L"abc"); }, ANYTYPE_KLCY, KVHOST_NON_CONVERTIBLE, nullptr},
    {"currency text beyond range", [] { return AnyW(L"700000000000000000"); }, ANYTYPE_KLCY, KVHOST_DEPASSEMENT,
     nullptr},
    {"integer to currency", [] { return AnyI8(-604462909807LL); }, ANYTYPE_KLCY, 0, L"-604462909807"},
    {"text below the 64-bit integers", [] { return AnyW(L"-18446744073709551615"); }, ANYTYPE_KLCY,
     KVHOST_DEPASSEMENT, nullptr},
    {"8-byte integer beyond currency", [] { return AnyI8(INT64_MAX); }, ANYTYPE_KLCY, KVHOST_DEPASSEMENT, nullptr},
    {"real to currency", [] { return AnyR8(0.1); }, ANYTYPE_KLCY, 0, L"0.1"},
    {"real to currency rounds", [] { return AnyR8(2.0000005); }, ANYTYPE_KLCY, 0, L"2.000001"},
    {"huge real to currency", [] { return AnyR8(1e30); }, ANYTYPE_KLCY, KVHOST_DEPASSEMENT, nullptr},
    {"NaN to currency", [] { return AnyR8(NAN); }, ANYTYPE_KLCY, KVHOST_DEPASSEMENT, nullptr},
    {"currency to integer truncates", [] { return AnyCY(L"2.999999"); }, ANYTYPE_KLI4, KVHOST_REMARQUE_FRACTION,
     L"2"},
    {"negative currency to integer", [] { return AnyCY(L"-2.5"); }, ANYTYPE_KLI4, KVHOST_REMARQUE_FRACTION, L"-2"},
    {"whole currency to integer", [] { return AnyCY(L"3"); }, ANYTYPE_KLI8, 0, L"3"},
    {"currency beyond a 1-byte integer", [] { return AnyCY(L"300"); }, ANYTYPE_KLI1, KVHOST_DEPASSEMENT, nullptr},
    {"currency to real", [] { return AnyCY(L"0.1"); }, ANYTYPE_KLR8, 0, L"0.1"},
    {"currency to boolean", [] { return AnyCY(L"0.000001"); }, ANYTYPE_KLBOOL, 0, L"1"},
    {"currency to decimal", [] { return AnyCY(L"-1.5"); }, ANYTYPE_KLDECIMAL, 0, L"-1.5"},
    // Decimals: 38 digits, rounding half away from zero.
    {"text to decimal", [] { return AnyW(L"-0.000123"); }, ANYTYPE_KLDECIMAL, 0, L"-0.000123"},
    {"decimal with an exponent", [] { return AnyW(L"1.5e-3"); }, ANYTYPE_KLDECIMAL, 0, L"0.0015"},
    {"decimal drops trailing zeros", [] { return AnyW(L"2.500"); }, ANYTYPE_KLDECIMAL, 0, L"2.5"},
    {"38 digits", [] { return AnyW(L"99999999999999999999999999999999999999"); }, ANYTYPE_KLDECIMAL, 0,
     L"99999999999999999999999999999999999999"},
    {"39 digits", [] { return AnyW(L"999999999999999999999999999999999999999"); }, ANYTYPE_KLDECIMAL,
     KVHOST_DEPASSEMENT, nullptr},
    {"39 decimals round to 38", [] { return AnyW(L"0.123456789012345678901234567890123456785"); },
     ANYTYPE_KLDECIMAL, 0, L"0.12345678901234567890123456789012345679"},
    {"rounding carries", [] { return AnyW(L"9.999999999999999999999999999999999999999"); }, ANYTYPE_KLDECIMAL, 0,
     L"10"},
    {"a dot alone", [] { return AnyW(L"."); }, ANYTYPE_KLDECIMAL, KVHOST_NON_CONVERTIBLE, nullptr},
    {"real to decimal", [] { return AnyR8(0.1); }, ANYTYPE_KLDECIMAL, 0, L"0.1"},
    {"4-byte real to decimal", [] { return AnyDe<float>(ANYTYPE_KLR4, 0.1f); }, ANYTYPE_KLDECIMAL, 0, L"0.1"},
    {"infinity to decimal", [] { return AnyR8(INFINITY); }, ANYTYPE_KLDECIMAL, KVHOST_DEPASSEMENT, nullptr},
    {"integer to decimal", [] { return AnyI8(INT64_MIN); }, ANYTYPE_KLDECIMAL, 0, L"-9223372036854775808"},
    {"decimal to currency rounds away", [] { return AnyDec(L"-1.2345675"); }, ANYTYPE_KLCY, 0, L"-1.234568"},
    {"decimal beyond currency", [] { return AnyDec(L"1e20"); }, ANYTYPE_KLCY, KVHOST_DEPASSEMENT, nullptr},
    {"decimal to integer", [] { return AnyDec(L"-7.9"); }, ANYTYPE_KLI4, KVHOST_REMARQUE_FRACTION, L"-7"},
    {"decimal to real", [] { return AnyDec(L"0.3"); }, ANYTYPE_KLR8, 0, L"0.3"},
    // Dates and times: their stored texts.
    {"text to date", [] { return AnyW(L"20240229"); }, ANYTYPE_KLDATEW, 0, L"20240229"},
    {"text to 8-bit date", [] { return AnyW(L"15821015"); }, ANYTYPE_KLDATEA, 0, L"15821015"},
    {"no 29 February 2023", [] { return AnyW(L"20230229"); }, ANYTYPE_KLDATEW, KVHOST_NON_CONVERTIBLE, nullptr},
    {"year alone is no date", [] { return AnyW(L"2024"); }, ANYTYPE_KLDATEW, KVHOST_NON_CONVERTIBLE, nullptr},
    {"empty date", [] { return AnyW(L""); }, ANYTYPE_KLDATEW, 0, L""},
    {"integer to date", [] { return AnyI4(20240115); }, ANYTYPE_KLDATEW, 0, L"20240115"},
    {"hours and minutes to time", [] { return AnyW(L"1230"); }, ANYTYPE_KLTIMEW, 0, L"123000000"},
    {"hundredths to time", [] { return AnyW(L"12300050"); }, ANYTYPE_KLTIMEA, 0, L"123000500"},
    {"milliseconds to time", [] { return AnyW(L"235959999"); }, ANYTYPE_KLTIMEW, 0, L"235959999"},
    {"blank text is midnight", [] { return AnyW(L" "); }, ANYTYPE_KLTIMEW, 0, L"000000000"},
    {"minute 60", [] { return AnyW(L"1260"); }, ANYTYPE_KLTIMEW, KVHOST_NON_CONVERTIBLE, nullptr},
    {"odd length time", [] { return AnyW(L"123"); }, ANYTYPE_KLTIMEW, KVHOST_NON_CONVERTIBLE, nullptr},
    {"text to date-time", [] { return AnyW(L"20240115103000500"); }, ANYTYPE_KLDATETIME, 0, L"20240115103000500"},
    {"date alone to date-time", [] { return AnyW(L"20240115"); }, ANYTYPE_KLDATETIME, 0, L"20240115000000000"},
    {"date to date-time", [] { return AnyDate(L"20240115"); }, ANYTYPE_KLDATETIME, 0, L"20240115000000000"},
    {"month 13", [] { return AnyW(L"20241315"); }, ANYTYPE_KLDATETIME, KVHOST_NON_CONVERTIBLE, nullptr},
    {"date-time to date", [] { return AnyDT(L"20240115103000500"); }, ANYTYPE_KLDATEW, 0, L"20240115"},
    {"date-time to time", [] { return AnyDT(L"20240115103000500"); }, ANYTYPE_KLTIMEW, 0, L"103000500"},
    {"date-time to integer", [] { return AnyDT(L"20240115"); }, ANYTYPE_KLI4, KVHOST_NON_APPLICABLE, nullptr},
    // Durations: the stored form and milliseconds.
    {"text to duration", [] { return AnyW(L"0010203004"); }, ANYTYPE_KLDUREE, 0, L"0010203004"},
    {"negative duration", [] { return AnyW(L"-0000000001"); }, ANYTYPE_KLDUREE, 0, L"-0000000001"},
    {"nine characters", [] { return AnyW(L"123456789"); }, ANYTYPE_KLDUREE, KVHOST_NON_CONVERTIBLE, nullptr},
    {"milliseconds to duration", [] { return AnyI8(86400001); }, ANYTYPE_KLDUREE, 0, L"1000000001"},
    {"duration to milliseconds", [] { return AnyDuree(-3723004); }, ANYTYPE_KLI8, 0, L"-3723004"},
    {"duration to real", [] { return AnyDuree(1); }, ANYTYPE_KLR8, KVHOST_NON_APPLICABLE, nullptr},
    {"duration to boolean", [] { return AnyDuree(1); }, ANYTYPE_KLBOOL, KVHOST_NON_APPLICABLE, nullptr},
};

// Each case is judged by its status, by the type the value has afterwards and, on success, by its
// text. The text check goes through a second cast, to a string, so a fault in that direction would
// show up here as well.
TEST_F(AnyMonetaireDates, ConversionTable) {
    for (const auto& c : gaConversions) {
        SCOPED_TRACE(c.pszNom);
        CAny a = c.pfnSource();
        // Kept because the cast overwrites the value in place; after a failure the type must still
        // be this one, meaning that a refused cast does not leave a half-converted value behind.
        const uint8_t nAvant = a.nGetTypeCode();
        EXPECT_EQ(a.__nCastTo(c.nCible, nullptr, 1), c.nStatus);
        if (c.nStatus >= 100) {
            EXPECT_EQ(a.nGetTypeCode(), nAvant);
            // A failed case has no expected text, and comparing with its null pszTexte would not
            // be valid.
            continue;
        }
        EXPECT_EQ(a.nGetTypeCode(), c.nCible);
        // For a cast that ended with a remark this is the value after the loss: -7.9 as a 4-byte
        // integer must read -7.
        EXPECT_EQ(sEnTexte(a), c.pszTexte);
    }
}

// The decimal's data form: magnitude (16 bytes, little-endian), scale, sign.
TEST_F(AnyMonetaireDates, DecimalDataForm) {
    CAny d = AnyDec(L"-12.345");
    // 16 bytes of magnitude, one of scale and one of sign make 18, and nFillDataBuffer gets no
    // size, so the buffer must hold the whole form.
    uint8_t aby[18];
    // Fatal on failure, since the comparison and the changes below would otherwise work on bytes
    // that were never written.
    ASSERT_EQ(d.nFillDataBuffer(aby), 0);
    // -12.345 is the magnitude 12345 with scale 3. 12345 is 0x3039, stored low byte first as 0x39
    // 0x30, and the last byte, 0x80, marks the negative sign.
    const uint8_t abyAttendu[18] = {0x39, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0x80};
    EXPECT_EQ(std::memcmp(aby, abyAttendu, sizeof aby), 0);
    EXPECT_FALSE(d.bIsPositive());
    // Back from the form; copies are values of their own.
    CAny e;
    // The type is set before the bytes because SetValue receives just a pointer and a size; the
    // object must already know that they are a decimal.
    e.__SetType(ANYTYPE_KLDECIMAL);
    // Clearing the sign byte and nothing else turns -12.345 into 12.345, which shows that the sign
    // is held apart from the magnitude.
    aby[17] = 0;
    e.SetValue(aby, sizeof aby);
    // The copy is taken before e is overwritten. When f still reads 12.345 at the end, the copy is
    // proved not to share its storage with e.
    CAny f = e;
    EXPECT_EQ(sEnTexte(f), L"12.345");
    EXPECT_TRUE(f.bIsPositive());
    // A form that is none (a scale of 39) is refused.
    aby[16] = 39;
    e.SetValue(aby, sizeof aby);
    // The status of the bad form is observed when the value is cast to text: sEnTexte gives back
    // the bracketed status instead of digits.
    EXPECT_EQ(sEnTexte(e), L"<105>");
    EXPECT_EQ(sEnTexte(f), L"12.345");
}

// ---- Comparisons ----

struct STCasComparaison {
    const char* pszNom;
    CAny (*pfnA)();
    CAny (*pfnB)();
    // The same status is expected from nCompare and from nEgalite; whether two values can be
    // compared does not depend on which of the two is asked.
    int nStatus;
    // -1 when A is below B, 0 when they are equal, 1 when A is above B. It is checked for status 0
    // only, so failing cases just carry 0 here.
    int nSigne;
};

// Decimals are compared without passing through a real: 0.1 against the text
// 0.10000000000000000001 must give -1, though both would round to the same 8-byte real. With reals
// the range must not matter either, so 1e300 and minus infinity still have a place in the order,
// while NaN has none and is refused. A date-time equals the text of its year, 2024, yet 2024 is
// below a date-time in 2025.
const STCasComparaison gaComparaisons[] = {
    {"currency 0.1 and real 0.1", [] { return AnyCY(L"0.1"); }, [] { return AnyR8(0.1); }, 0, 0},
    {"currency and integer", [] { return AnyCY(L"2"); }, [] { return AnyI4(1); }, 0, 1},
    {"currency and text", [] { return AnyCY(L"1"); }, [] { return AnyW(L"1.000000"); }, 0, 0},
    {"currency and decimal", [] { return AnyCY(L"-1.5"); }, [] { return AnyDec(L"-1.50"); }, 0, 0},
    {"decimal and a longer text, exactly", [] { return AnyDec(L"0.1"); },
     [] { return AnyW(L"0.10000000000000000001"); }, 0, -1},
    {"decimal below a huge real", [] { return AnyDec(L"99999999999999999999999999999999999999"); },
     [] { return AnyR8(1e300); }, 0, -1},
    {"decimal above minus infinity", [] { return AnyDec(L"-1"); }, [] { return AnyR8(-INFINITY); }, 0, 1},
    {"decimal below a huge text", [] { return AnyDec(L"1"); }, [] { return AnyW(L"1e50"); }, 0, -1},
    {"currency and a 4-byte real", [] { return AnyCY(L"0.1"); }, [] { return AnyDe<float>(ANYTYPE_KLR4, 0.1f); },
     0, 0},
    {"decimal and NaN", [] { return AnyDec(L"1"); }, [] { return AnyR8(NAN); }, KVHOST_NON_APPLICABLE, 0},
    {"decimal and a word", [] { return AnyDec(L"1"); }, [] { return AnyW(L"un"); }, KVHOST_NON_CONVERTIBLE, 0},
    {"decimals of opposite signs", [] { return AnyDec(L"-0.5"); }, [] { return AnyDec(L"0.25"); }, 0, -1},
    {"date-time and date-time", [] { return AnyDT(L"20240115"); }, [] { return AnyDT(L"20240115000000001"); }, 0,
     -1},
    {"date-time and its year", [] { return AnyDT(L"20240115"); }, [] { return AnyW(L"2024"); }, 0, 0},
    {"year and a later date-time", [] { return AnyW(L"2024"); }, [] { return AnyDT(L"20250101"); }, 0, -1},
    {"date-time and integer", [] { return AnyDT(L"20240115"); }, [] { return AnyI4(1); }, KVHOST_NON_APPLICABLE, 0},
    {"dates as texts", [] { return AnyDate(L"20240115"); }, [] { return AnyDate(L"20231231"); }, 0, 1},
    {"durations", [] { return AnyDuree(-1); }, [] { return AnyDuree(0); }, 0, -1},
    {"duration and its text", [] { return AnyDuree(3600000); }, [] { return AnyW(L"0010000000"); }, 0, 0},
    {"duration and a word", [] { return AnyDuree(1); }, [] { return AnyW(L"une heure"); }, KVHOST_NON_CONVERTIBLE,
     0},
    {"duration and integer", [] { return AnyDuree(1); }, [] { return AnyI4(1); }, KVHOST_NON_APPLICABLE, 0},
};

TEST_F(AnyMonetaireDates, ComparisonTable) {
    for (const auto& c : gaComparaisons) {
        SCOPED_TRACE(c.pszNom);
        const CAny a = c.pfnA(), b = c.pfnB();
        // 7 is none of the expected answers, so a routine that reports success without writing its
        // result is caught. nEgal starts the same way.
        int nSigne = 7;
        EXPECT_EQ(nCompare(a, b, &nSigne, 0), c.nStatus);
        int nEgal = 7;
        EXPECT_EQ(nEgalite(a, b, &nEgal, 0), c.nStatus);
        // The outputs are left unchecked after a failure; the test asks nothing of them in that
        // case.
        if (c.nStatus == 0) {
            EXPECT_EQ(nSigne, c.nSigne);
            // The two routines answer the other way round for equal values: nCompare gives 0 where
            // nEgalite gives 1. Deriving one from the other keeps a single expected column in the
            // table.
            EXPECT_EQ(nEgal, c.nSigne == 0 ? 1 : 0);
        }
    }
}

TEST_F(AnyMonetaireDates, LooseEqualityTruthAndSearch) {
    int n = 7;
    // Almost equal with a real: within 1e-6 of the larger magnitude.
    EXPECT_EQ(nPresqueEgal(AnyCY(L"1000"), AnyR8(1000.0005), &n, 0), 0);
    // The difference is 0.0005, and the margin is 1e-6 times 1000.0005, about 0.001, so the two
    // count as equal.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(nPresqueEgal(AnyDec(L"1"), AnyDec(L"1.0000001"), &n, 0), 0);
    // The gap of 1e-7 would pass the margin used with reals, so this 0 shows that the margin is
    // not applied between decimals.
    EXPECT_EQ(n, 0) << "two decimals compare exactly";
    EXPECT_EQ(nPresqueEgal(AnyDuree(5), AnyDuree(5), &n, 0), 0);
    EXPECT_EQ(n, 1);
    // Truth values.
    EXPECT_EQ(nAnd(AnyCY(L"0.5"), AnyDec(L"-1"), &n, 0), 0);
    // 0.5 is true although truncating it to an integer would give 0, and a negative value is true
    // as well: what counts is being different from zero.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(nNot(AnyDec(L"0"), &n, 0), 0);
    EXPECT_EQ(n, 1);
    // A duration has no truth value, in line with its refused cast to boolean in the conversion
    // table. The true integer beside it does not rescue the result.
    EXPECT_EQ(nOr(AnyDuree(1), AnyI4(1), &n, 0), KVHOST_NON_APPLICABLE);
    // Searches read the values as their texts.
    EXPECT_EQ(nCommencePar(AnyDT(L"20240115"), AnyW(L"202401"), &n, 0), 0);
    // The text searched is the full stored form, 20240115000000000, so a year and month are a
    // valid prefix.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(nContient(AnyCY(L"-12.5"), AnyW(L"2.5"), &n, 0), 0);
    EXPECT_EQ(n, 1);
}

// ---- Arithmetic ----

struct STCasCalcul {
    const char* pszNom;
    CAny (*pfnA)();
    CAny (*pfnB)();
    // Also the index into gapfnCalcul and apszTypeSeul, so its numeric value matters and not just
    // its name.
    EOperationHote eOperation;
    int nStatus;
    // The expected type of the result, 0 for cases that fail. It is checked twice, against the
    // computed value and against the routine that answers with the type alone.
    uint8_t nType;
    const wchar_t* pszTexte;
};

// Traced examples: 1 March 1500 minus 28 February 1500 is 2 days, since the Julian calendar has a
// 29 February that year and the Gregorian rule does not. -1001 ms by 2 is -500.5 and rounds away
// from zero to -501. INT64_MAX / 2 + 1 is 2 to the 62nd, so doubling it passes the largest 64-bit
// integer by exactly one.
const STCasCalcul gaCalculs[] = {
    {"currency modulo", [] { return AnyCY(L"5"); }, [] { return AnyCY(L"2"); }, OP_MODULO, KVHOST_NON_APPLICABLE, 0,
     nullptr},
    {"currency and real give a real", [] { return AnyCY(L"0.5"); }, [] { return AnyR8(0.25); }, OP_ADDITION, 0,
     ANYTYPE_KLR8, L"0.75"},
    {"currency and decimal give a decimal", [] { return AnyCY(L"0.5"); }, [] { return AnyDec(L"1e-10"); },
     OP_ADDITION, 0, ANYTYPE_KLDECIMAL, L"0.5000000001"},
    {"currency times integer", [] { return AnyCY(L"1.25"); }, [] { return AnyI4(-3); }, OP_MULTIPLICATION, 0,
     ANYTYPE_KLCY, L"-3.75"},
    {"currency and text", [] { return AnyCY(L"1"); }, [] { return AnyW(L"1"); }, OP_ADDITION, KVHOST_NON_APPLICABLE,
     0, nullptr},
    {"decimal modulo", [] { return AnyDec(L"5"); }, [] { return AnyDec(L"2"); }, OP_MODULO, KVHOST_NON_APPLICABLE, 0,
     nullptr},
    {"date plus days", [] { return AnyDate(L"20240228"); }, [] { return AnyI4(2); }, OP_ADDITION, 0, ANYTYPE_KLDATEW,
     L"20240301"},
    {"days plus an 8-bit date", [] { return AnyI4(-1); }, [] { return AnyDepuis(L"20240301", ANYTYPE_KLDATEA); },
     OP_ADDITION, 0, ANYTYPE_KLDATEA, L"20240229"},
    {"days minus a date", [] { return AnyI4(1); }, [] { return AnyDate(L"20240301"); }, OP_SOUSTRACTION,
     KVHOST_NON_APPLICABLE, 0, nullptr},
    {"Julian 1500 is a leap year", [] { return AnyDate(L"15000301"); }, [] { return AnyDate(L"15000228"); },
     OP_SOUSTRACTION, 0, ANYTYPE_KLI4, L"2"},
    {"the empty date", [] { return AnyDate(L""); }, [] { return AnyI4(1); }, OP_ADDITION, KVHOST_NON_CONVERTIBLE, 0,
     nullptr},
    {"days beyond any calendar", [] { return AnyDate(L"20240101"); }, [] { return AnyI8(INT64_MAX); }, OP_ADDITION,
     KVHOST_DEPASSEMENT, 0, nullptr},
    {"date times days", [] { return AnyDate(L"20240101"); }, [] { return AnyI4(2); }, OP_MULTIPLICATION,
     KVHOST_NON_APPLICABLE, 0, nullptr},
    {"date plus text concatenates", [] { return AnyDate(L"20240101"); }, [] { return AnyW(L"!"); }, OP_ADDITION, 0,
     ANYTYPE_KLDSTRW, L"20240101!"},
    {"date-time plus integer", [] { return AnyDT(L"20240101"); }, [] { return AnyI4(1); }, OP_ADDITION,
     KVHOST_NON_APPLICABLE, 0, nullptr},
    {"empty date-time plus duration", [] { return AnyDe<uint64_t>(ANYTYPE_KLDATETIME, 0); },
     [] { return AnyDuree(1); }, OP_ADDITION, KVHOST_NON_CONVERTIBLE, 0, nullptr},
    {"duration beyond the calendar", [] { return AnyDT(L"20240101"); }, [] { return AnyDuree(INT64_MAX); },
     OP_ADDITION, KVHOST_DEPASSEMENT, 0, nullptr},
    {"duration plus date-time", [] { return AnyDuree(-1); }, [] { return AnyDT(L"20240101"); }, OP_ADDITION, 0,
     ANYTYPE_KLDATETIME, L"20231231235959999"},
    {"duration times real", [] { return AnyDuree(1000); }, [] { return AnyR8(2.5); }, OP_MULTIPLICATION, 0,
     ANYTYPE_KLDUREE, L"0000002500"},
    {"integer times duration", [] { return AnyI4(-2); }, [] { return AnyDuree(1000); }, OP_MULTIPLICATION, 0,
     ANYTYPE_KLDUREE, L"-0000002000"},
    {"duration halves round away", [] { return AnyDuree(-1001); }, [] { return AnyI4(2); }, OP_DIVISION, 0,
     ANYTYPE_KLDUREE, L"-0000000501"},
    {"duration by real rounds away", [] { return AnyDuree(5); }, [] { return AnyR8(-2); }, OP_DIVISION, 0,
     ANYTYPE_KLDUREE, L"-0000000003"},
    {"duration by zero", [] { return AnyDuree(5); }, [] { return AnyI4(0); }, OP_DIVISION, KVHOST_DIVISION_PAR_ZERO,
     0, nullptr},
    {"duration by a zero duration", [] { return AnyDuree(5); }, [] { return AnyDuree(0); }, OP_DIVISION,
     KVHOST_DIVISION_PAR_ZERO, 0, nullptr},
    {"duration by duration", [] { return AnyDuree(5); }, [] { return AnyDuree(2); }, OP_DIVISION, 0, ANYTYPE_KLR8,
     L"2.5"},
    {"duration sum overflows", [] { return AnyDuree(INT64_MAX); }, [] { return AnyDuree(1); }, OP_ADDITION,
     KVHOST_DEPASSEMENT, 0, nullptr},
    {"duration product overflows", [] { return AnyDuree(INT64_MAX / 2 + 1); }, [] { return AnyI4(2); },
     OP_MULTIPLICATION, KVHOST_DEPASSEMENT, 0, nullptr},
    {"duration times NaN", [] { return AnyDuree(1); }, [] { return AnyR8(NAN); }, OP_MULTIPLICATION,
     KVHOST_DEPASSEMENT, 0, nullptr},
    {"duration plus integer", [] { return AnyDuree(1); }, [] { return AnyI4(1); }, OP_ADDITION,
     KVHOST_NON_APPLICABLE, 0, nullptr},
    {"duration modulo", [] { return AnyDuree(5); }, [] { return AnyDuree(2); }, OP_MODULO, KVHOST_NON_APPLICABLE, 0,
     nullptr},
    {"time plus duration", [] { return AnyDepuis(L"1200", ANYTYPE_KLTIMEW); }, [] { return AnyDuree(1); },
     OP_ADDITION, KVHOST_NON_APPLICABLE, 0, nullptr},
};

using PFNCalcul = int (*)(const CAny&, const CAny&, CAny*, uint32_t);
constexpr PFNCalcul gapfnCalcul[] = {nAjoute, nSoustrait, nMultiplie, nDivise, nModulo};

// Every case runs through two routines: the one that computes the value and the one that only
// announces the type of the result. Both must agree on the type and on which pairs of types have
// no such operation.
TEST_F(AnyMonetaireDates, ArithmeticTable) {
    using PFNType = int (*)(const void*, uint8_t, const void*, uint8_t, void*, uint16_t*, uint32_t, void*);
    // Same order as gapfnCalcul, as both are indexed by the case's operation.
    const char* apszTypeSeul[] = {"wAjouteEx", "wSoustraitEx", "wMultiplieEx", "wDiviseEx", "wModuloEx"};
    for (const auto& c : gaCalculs) {
        SCOPED_TRACE(c.pszNom);
        const CAny a = c.pfnA(), b = c.pfnB();
        CAny r;
        EXPECT_EQ(gapfnCalcul[c.eOperation](a, b, &r, 0), c.nStatus);
        // The type alone, as the routines that give only the type answer it.
        uint16_t nType = 0;
        // The routine is found by its name, so the compiler cannot check the signature; PFNType
        // has to match it exactly.
        auto pfnType = pfnVM<PFNType>(apszTypeSeul[c.eOperation]);
        // The operands go in as a pointer to the raw value plus a type code, and nType is the sole
        // output asked for; the other two pointers are null.
        const int nStatusType = pfnType(a.pbyGetValeur(), a.nGetTypeCode(), b.pbyGetValeur(),
                                        b.nGetTypeCode(), nullptr, &nType, 0, nullptr);
        // That an operation does not apply follows from the operand types alone, so the type
        // routine must refuse it too.
        if (c.nStatus == KVHOST_NON_APPLICABLE) {
            EXPECT_EQ(nStatusType, KVHOST_NON_APPLICABLE);
            continue;
        }
        // Overflow, division by zero and an empty date depend on the values, which do not change
        // the type. For 5 ms divided by 0 the computation fails, yet the type routine still
        // answers 0.
        EXPECT_EQ(nStatusType, 0);
        // Past this point a result is needed, and r holds none to check when the computation has
        // failed.
        if (c.nStatus >= 100) continue;
        EXPECT_EQ(nType, c.nType);
        EXPECT_EQ(r.nGetTypeCode(), c.nType);
        EXPECT_EQ(sEnTexte(r), c.pszTexte);
    }
}

TEST_F(AnyMonetaireDates, Negation) {
    CAny r;
    EXPECT_EQ(nNegatif(AnyCY(L"1.5"), &r, 0), 0);
    EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLCY);
    EXPECT_EQ(sEnTexte(r), L"-1.5");
    CMoney stMin;
    // The most negative currency has no positive counterpart in its range, so negating it must
    // report an overflow rather than wrap round to itself. INT64_MIN as a duration is the same
    // case further down.
    SetMonetaireToMin(&stMin);
    EXPECT_EQ(nNegatif(AnyDe<CMoney>(ANYTYPE_KLCY, stMin), &r, 0), KVHOST_DEPASSEMENT);
    EXPECT_EQ(nNegatif(AnyDuree(-5), &r, 0), 0);
    EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLDUREE);
    EXPECT_EQ(sEnTexte(r), L"0000000005");
    EXPECT_EQ(nNegatif(AnyDuree(INT64_MIN), &r, 0), KVHOST_DEPASSEMENT);
    // Unlike the two overflows, this is refused for the type: no date-time has a negative,
    // whatever its value.
    EXPECT_EQ(nNegatif(AnyDT(L"20240101"), &r, 0), KVHOST_NON_APPLICABLE);
    // A decimal: into the object of the result, also when it is the operand.
    CAny d = AnyDec(L"2.5");
    // r comes to this call from its use with durations, so the routine has to give it the decimal
    // type as well as the value.
    EXPECT_EQ(nNegatif(d, &r, 0), 0);
    EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLDECIMAL);
    EXPECT_EQ(sEnTexte(r), L"-2.5");
    EXPECT_EQ(sEnTexte(d), L"2.5");
    // Operand and result are the same object here, so the routine must have read the operand
    // before it overwrites the result.
    EXPECT_EQ(nNegatif(d, &d, 0), 0);
    EXPECT_EQ(sEnTexte(d), L"-2.5");
}

TEST_F(AnyMonetaireDates, SteppingCurrencyAndDates) {
    CAny m = AnyCY(L"0.5");
    // The step is applied in place, and the variable keeps its own type: an integer step of 1 on
    // 0.5 leaves a currency of 1.5.
    EXPECT_EQ(nIncrementeNumerique(&m, AnyI4(1)), 0);
    EXPECT_EQ(m.nGetTypeCode(), ANYTYPE_KLCY);
    EXPECT_EQ(sEnTexte(m), L"1.5");
    CAny d = AnyDec(L"0.1");
    // 0.1 minus 0.3 is exactly -0.2 in decimal. The same subtraction in 8-byte reals would not
    // give the real nearest to -0.2, so a detour through reals would show.
    EXPECT_EQ(nDecrementeNumerique(&d, AnyDec(L"0.3")), 0);
    EXPECT_EQ(sEnTexte(d), L"-0.2");
    CAny j = AnyDate(L"20241231");
    // For a date, a step of 1 is one day, here carried over the end of the month and of the year.
    EXPECT_EQ(nIncrementeNumerique(&j, AnyI4(1)), 0);
    EXPECT_EQ(sEnTexte(j), L"20250101");
}

// ---- Arithmetic against python3's decimal and datetime ----

struct STCasPair {
    const char* pszGenre;  // "dec", "cy", "date", "dt"
    const wchar_t* pszA;
    char cOperation;       // + - * /
    // The length tells the two meanings apart: 8 characters with "date" or 17 with "dt" make it a
    // second date. A day count must therefore not be written with eight digits.
    const wchar_t* pszB;   // for "date" and "dt" with + or -, a number (days or ms)
};

// Dates that give a result lie after the calendar change of 1582, because python's datetime
// applies the Gregorian rules to all years; Julian dates belong in gaCalculs. Many numbers sit on
// a limit: 38 nines plus 1 needs 39 digits and overflows, while 604462909807.314587 times 1000000,
// counted in millionths, stays just below 2 to the 79th and fits.
const STCasPair gaPairs[] = {
    {"dec", L"1.1", '+', L"2.25"},
    {"dec", L"0.1", '-', L"0.3"},
    {"dec", L"-123456789012345678901234567890.12345678", '*', L"1000.5"},
    {"dec", L"1.000000000000000000000000000000000001", '*', L"1.000000000000000000000000000000000001"},
    {"dec", L"0.00000000000000000001", '*', L"0.00000000000000000005"},
    {"dec", L"99999999999999999999999999999999999999", '+', L"1"},
    {"dec", L"12345678901234567890123456789012345678", '+', L"0.5"},
    {"dec", L"99999999999999999999999999999999999999", '*', L"-0.1"},
    {"dec", L"1", '/', L"3"},
    {"dec", L"2", '/', L"3"},
    {"dec", L"-1", '/', L"7"},
    {"dec", L"1", '/', L"0"},
    {"dec", L"0.000000000000000000000000000001", '/', L"3"},
    {"dec", L"0.000000000000000000000000000003", '/', L"0.000000000000000000000000000000000007"},
    {"dec", L"12345678901234567890", '/', L"0.0001"},
    {"dec", L"10000000000000000000000000000000000000", '/', L"0.1"},
    {"dec", L"0.00000000000000000000000000000000000001", '/', L"0.00000000000000000000000000000000000003"},
    {"dec", L"5", '/', L"0.00000000000000000000000000000000000007"},
    {"cy", L"1.5", '*', L"2.333333"},
    {"cy", L"-1.5", '*', L"2.333333"},
    {"cy", L"0.000001", '*', L"0.5"},
    {"cy", L"10", '/', L"3"},
    {"cy", L"-2", '/', L"3"},
    {"cy", L"1", '/', L"0"},
    {"cy", L"604462909807.314587", '*', L"1000000"},
    {"cy", L"604462909807", '+', L"604462909807"},
    {"cy", L"-604462909807", '-', L"0.5"},
    {"cy", L"0.000001", '/', L"0.000002"},
    {"cy", L"1000000000000", '/', L"0.000001"},
    {"cy", L"1000", '/', L"0.000001"},
    {"date", L"20240131", '+', L"30"},
    {"date", L"20000301", '-', L"1"},
    {"date", L"19000301", '-', L"1"},
    {"date", L"99991231", '+', L"1"},
    {"date", L"00010101", '-', L"1"},
    {"date", L"15830101", '+', L"3000000"},
    {"date", L"20240115", '-', L"19700101"},
    {"date", L"16000101", '-', L"99991231"},
    {"dt", L"20240228233000000", '+', L"3600000"},
    {"dt", L"20240101000000000", '-', L"1"},
    {"dt", L"19991231235959999", '+', L"86400001"},
    {"dt", L"99991231235959999", '+', L"1"},
    {"dt", L"20240115103000500", '-', L"20231231235959999"},
};

TEST_F(AnyMonetaireDates, ArithmeticMatchesPython) {
    // The script must print exactly one line per case, since answers are matched by position. It
    // works with 300 digits and rounds once at the end, as rounding twice could shift a half.
    // 1e-20 times 5e-20 is 5e-40, below the 38th decimal, and becomes 0. Decimal quotients keep 18
    // decimals: 2 / 3 gives 0.666666666666666667. The literal 106 and 107 must equal the statuses
    // the routines return for overflow and division by zero.
    const std::string kPython = R"PY(
import sys, datetime
from decimal import Decimal, Context, ROUND_HALF_UP, localcontext
def texte(d):
    if d == 0: return "0"
    return format(d.normalize(), "f")
def decimal(x, echelle=38):
    # 38 significant digits and at most echelle decimals, rounded once, half
    # away from zero.
    if x == 0: return "0"
    p = min(38, x.adjusted() + 1 + echelle)
    if p <= 0:
        return texte(x.quantize(Decimal(10) ** -echelle, rounding=ROUND_HALF_UP))
    y = Context(prec=p, rounding=ROUND_HALF_UP).plus(x)
    if y.adjusted() >= 38: return "<106>"
    return texte(y)
def jour(s): return datetime.date(int(s[0:4]), int(s[4:6]), int(s[6:8]))
def dt(s):
    return datetime.datetime(int(s[0:4]), int(s[4:6]), int(s[6:8]), int(s[8:10]), int(s[10:12]),
                             int(s[12:14]), int(s[14:17]) * 1000)
with localcontext() as c:
    c.prec = 300
    for ligne in sys.stdin:
        genre, a, op, b = ligne.split()
        try:
            if genre == "dec":
                x, y = Decimal(a), Decimal(b)
                if op == "/":
                    if y == 0: print("<107>"); continue
                    q = (x / y).quantize(Decimal(10) ** -19, rounding="ROUND_DOWN")
                    r = decimal(q, 18)
                else:
                    r = decimal({"+": x + y, "-": x - y, "*": x * y}[op])
                print(r)
            elif genre == "cy":
                x, y = Decimal(a), Decimal(b)
                if op == "/" and y == 0: print("<107>"); continue
                r = {"+": x + y, "-": x - y, "*": x * y, "/": x / y if y else 0}[op]
                r = r.quantize(Decimal("0.000001"), rounding=ROUND_HALF_UP)
                print("<106>" if abs(r) * 10**6 >= 2**79 else texte(r))
            elif genre == "date":
                if len(b) == 8:
                    print((jour(a) - jour(b)).days)
                else:
                    n = int(b) if op == "+" else -int(b)
                    print((jour(a) + datetime.timedelta(days=n)).strftime("%Y%m%d").zfill(8))
            else:
                if len(b) == 17:
                    d = dt(a) - dt(b)
                    print((d.days * 86400 + d.seconds) * 1000 + d.microseconds // 1000)
                else:
                    n = int(b) if op == "+" else -int(b)
                    r = dt(a) + datetime.timedelta(milliseconds=n)
                    print(r.strftime("%Y%m%d%H%M%S").zfill(14) + "%03d" % (r.microsecond // 1000))
        except (OverflowError, ValueError):
            print("<106>")
)PY";
    std::string sEntree;
    // Results are gathered first, so that python is started once for the whole table instead of
    // once per pair.
    std::vector<std::string> aObtenu;
    for (const auto& c : gaPairs) {
        const std::string sGenre = c.pszGenre;
        // The script splits each line on blanks into exactly four fields, so no field may be empty
        // or hold a blank.
        sEntree += sGenre + " " + sEtroit(c.pszA) + " " + c.cOperation + " " + sEtroit(c.pszB) + "\n";
        // The position in the string is the index into gapfnCalcul: '+' is 0 and '/' is 3.
        const int nOperation = std::string("+-*/").find(c.cOperation);
        CAny a, b;
        if (sGenre == "dec" || sGenre == "cy") {
            const uint8_t nType = sGenre == "dec" ? ANYTYPE_KLDECIMAL : ANYTYPE_KLCY;
            // Both operands get the same type, so the arithmetic is purely decimal or purely
            // currency; mixed pairs are left to gaCalculs.
            a = AnyDepuis(c.pszA, nType);
            b = AnyDepuis(c.pszB, nType);
        } else {
            // The same length test as in the script. If one side changed alone, a date would be
            // taken for a count on the other.
            const bool bDeuxDates = std::wcslen(c.pszB) == (sGenre == "date" ? 8u : 17u);
            a = sGenre == "date" ? AnyDate(c.pszA) : AnyDT(c.pszA);
            if (bDeuxDates) {
                b = sGenre == "date" ? AnyDate(c.pszB) : AnyDT(c.pszB);
            } else if (sGenre == "date") {
                b = AnyI4(std::stoi(c.pszB));
            } else {
                // With date-times the count is in milliseconds and goes in as a duration, because
                // a date-time plus a plain integer is refused.
                b = AnyDuree(std::stoll(c.pszB));
            }
        }
        CAny r;
        const int nStatus = gapfnCalcul[nOperation](a, b, &r, 0);
        std::string s = nStatus ? "<" + std::to_string(nStatus) + ">" : sEtroit(sEnTexte(r));
        // Two date-times subtracted give a duration, whose text is split into days, hours and so
        // on, whereas the script prints plain milliseconds. The raw count is used instead: the
        // last pair is 14 days, 10 h 30 min and 501 ms, or 1247400501.
        if (nStatus == 0 && r.nGetTypeCode() == ANYTYPE_KLDUREE) {
            int64_t n = 0;
            // Copying the bytes reads the integer without assuming that the value's buffer is
            // aligned for an int64_t.
            std::memcpy(&n, r.pbyGetValeur(), sizeof n);
            s = std::to_string(n);
        }
        aObtenu.push_back(s);
    }
    std::string out;
    // Fatal, because without the script's output each comparison below would fail and hide the
    // real cause.
    ASSERT_TRUE(bPeerPythonEntree(kPython, sEntree, out));
    std::istringstream lu(out);
    std::string sAttendu;
    for (size_t i = 0; i < aObtenu.size(); ++i) {
        std::getline(lu, sAttendu);
        // aObtenu, the script's lines and gaPairs all run in the same order, so index i names the
        // pair that failed.
        EXPECT_EQ(aObtenu[i], sAttendu) << gaPairs[i].pszGenre << " " << sEtroit(gaPairs[i].pszA) << " "
                                        << gaPairs[i].cOperation << " " << sEtroit(gaPairs[i].pszB);
    }
}

}  // namespace
